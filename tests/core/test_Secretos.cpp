// Secrets kept encrypted in the settings, and the installation's passwords
// that use them.

#include "apoyo/Entorno.h"
#include "core/ClavesInstalacion.h"
#include "core/Secretos.h"
#include "platform/dao/Dao.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>

using namespace brv;

namespace {

class Secretos : public ::testing::Test {
protected:
    void SetUp() override
    {
        BorrarConfiguracion("Correo");
        BorrarConfiguracion("Instalación");
    }
    void TearDown() override
    {
        BorrarConfiguracion("Correo");
        BorrarConfiguracion("Instalación");
    }
    static QString guardado() { return LeerConfiguracion("Correo", "Clave"); }
    static QString ficheroClave() { return CarpetaConfiguracion() + "/Brinvaloto.clave"; }
    static QByteArray contenido(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

constexpr QFileDevice::Permissions kAjenos = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

} // namespace

TEST_F(Secretos, RoundTripWithoutTheSecretInTheSettings)
{
    for (const QString& secreto : {QString("Tijeras-7 ñ€"), QString("corta1"), QString(300, 'a')}) {
        GuardarSecreto("Correo", "Clave", secreto);
        EXPECT_EQ(LeerSecreto("Correo", "Clave"), secreto);
        EXPECT_FALSE(guardado().contains(secreto));
        EXPECT_TRUE(guardado().startsWith("secreto:v1:"));
    }
    // A fresh nonce each time: the same secret never reads the same twice.
    GuardarSecreto("Correo", "Clave", "igual");
    const QString primero = guardado();
    GuardarSecreto("Correo", "Clave", "igual");
    EXPECT_NE(guardado(), primero);
    EXPECT_EQ(LeerSecreto("Correo", "Otra"), QString());
}

TEST_F(Secretos, AClearValueIsReadOnceAndStoredEncrypted)
{
    GuardarConfiguracion("Correo", "Clave", "antigua");
    EXPECT_EQ(LeerSecreto("Correo", "Clave"), QString("antigua"));
    EXPECT_TRUE(guardado().startsWith("secreto:v1:"));
    EXPECT_FALSE(guardado().contains("antigua"));
    EXPECT_EQ(LeerSecreto("Correo", "Clave"), QString("antigua"));
}

TEST_F(Secretos, AChangedValueOrAnotherKeyIsRefused)
{
    GuardarSecreto("Correo", "Clave", "secreta");
    QString cambiado = guardado();
    const qsizetype medio = cambiado.size() / 2 + 6;
    cambiado[medio] = cambiado[medio] == 'A' ? 'B' : 'A';
    GuardarConfiguracion("Correo", "Clave", cambiado);
    EXPECT_THROW(LeerSecreto("Correo", "Clave"), ErrorNumerado);

    GuardarSecreto("Correo", "Clave", "secreta");
    QFile::remove(ficheroClave()); // a new key is made: the old value cannot be opened
    EXPECT_THROW(LeerSecreto("Correo", "Clave"), ErrorNumerado);
}

TEST_F(Secretos, InstallationPasswordsAreKeptEncrypted)
{
    const QString clave = LeerClaveBaseUsuarios();
    EXPECT_EQ(clave.size(), 20); // the longest the database layer accepts
    EXPECT_EQ(LeerClaveBaseUsuarios(), clave);
    EXPECT_FALSE(LeerConfiguracion("Instalación", "ClaveBaseUsuarios").contains(clave));

    // Passwords an earlier installation wrote in the clear are kept, sealed.
    GuardarConfiguracion("Instalación", "ClaveBaseUsuarios", "de-antes");
    GuardarConfiguracion("Instalación", "ClaveBaseUsuariosAnterior", "mas-antigua");
    EXPECT_EQ(LeerClaveBaseUsuarios(), QString("de-antes"));
    EXPECT_EQ(LeerClavesAnterioresBaseUsuarios(), QStringList({"mas-antigua"}));
    EXPECT_TRUE(LeerConfiguracion("Instalación", "ClaveBaseUsuarios").startsWith("secreto:v1:"));
    EXPECT_TRUE(LeerConfiguracion("Instalación", "ClaveBaseUsuariosAnterior").startsWith("secreto:v1:"));
    EXPECT_EQ(LeerClaveBaseUsuarios(), QString("de-antes"));
}

// The key that seals the secrets never sits in the settings file beside them:
// it has a file of its own, and both files are the user's alone.
TEST_F(Secretos, TheKeyHasAFileOfItsOwnThatOnlyTheUserCanRead)
{
    GuardarSecreto("Correo", "Clave", "secreta");
    EXPECT_EQ(LeerConfiguracion("Instalación", "ClaveSecretos"), QString());
    const QByteArray clave = contenido(ficheroClave());
    EXPECT_EQ(QByteArray::fromBase64(clave).size(), 32);
    EXPECT_FALSE(contenido(FicheroConfiguracion()).contains(clave));
    EXPECT_EQ(QFile::permissions(ficheroClave()) & kAjenos, QFileDevice::Permissions());
    EXPECT_EQ(QFile::permissions(FicheroConfiguracion()) & kAjenos, QFileDevice::Permissions());
    EXPECT_TRUE(QFile::permissions(FicheroConfiguracion()) & QFileDevice::WriteOwner);
}

TEST_F(Secretos, AKeyThatAnEarlierVersionKeptInTheSettingsIsMovedOnce)
{
    GuardarSecreto("Correo", "Clave", "secreta");
    const QByteArray clave = contenido(ficheroClave());
    // As an earlier version left it: the key in the settings, no key file.
    QFile::remove(ficheroClave());
    GuardarConfiguracion("Instalación", "ClaveSecretos", QString::fromLatin1(clave));

    EXPECT_EQ(LeerSecreto("Correo", "Clave"), QString("secreta"));
    EXPECT_EQ(contenido(ficheroClave()), clave);
    EXPECT_EQ(QFile::permissions(ficheroClave()) & kAjenos, QFileDevice::Permissions());
    EXPECT_EQ(LeerConfiguracion("Instalación", "ClaveSecretos"), QString());
    EXPECT_EQ(LeerSecreto("Correo", "Clave"), QString("secreta"));
}

// An earlier version chose a users-database password longer than the
// database layer takes: it is replaced, and kept among the former ones so
// that the re-keying at start can still open a database locked with it.
TEST_F(Secretos, AnOverlongUsersPasswordIsReplacedAndKeptAsAFormerOne)
{
    const QString larga = "abcdefghijkmnopqrstuvwxy"; // 24
    GuardarSecreto("Instalación", "ClaveBaseUsuarios", larga);
    GuardarSecreto("Instalación", "ClaveBaseUsuariosAnterior", "mas-antigua");
    const QString nueva = LeerClaveBaseUsuarios();
    EXPECT_EQ(nueva.size(), 20);
    EXPECT_EQ(LeerClaveBaseUsuarios(), nueva);
    EXPECT_EQ(LeerClavesAnterioresBaseUsuarios(), QStringList({"mas-antigua", larga}));
}

// Settings that cannot be written: no password is made up and used without
// having been stored.
TEST_F(Secretos, NoPasswordIsUsedWhenTheSettingsCannotBeWritten)
{
    pruebas::ConfiguracionNoEscribible bloqueada;
    struct Caso { const char* nombre; std::function<void()> paso; };
    const Caso casos[] = {
        {"users password", [] { LeerClaveBaseUsuarios(); }},
        {"a secret", [] { GuardarSecreto("Correo", "Clave", "x"); }},
        {"a setting", [] { GuardarConfiguracion("Opciones", "Debug", "1"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_THROW(c.paso(), ErrorNumerado);
    }
}

// Read before the program has set anything up, the users password as stored
// is only read: what the start-up would still change (a clear value to seal,
// a former password to re-key from, an over-long one) gives "" and the
// settings stay as they were.
TEST_F(Secretos, TheUsersPasswordReadAheadChangesNothing)
{
    struct Caso { const char* nombre; std::function<void()> preparar; bool daLaClave; };
    const Caso casos[] = {
        {"nothing stored", [] {}, false},
        {"sealed", [] { GuardarSecreto("Instalación", "ClaveBaseUsuarios", "Ab3dEf6hJk9mNp2qRs5t"); }, true},
        {"in the clear", [] { GuardarConfiguracion("Instalación", "ClaveBaseUsuarios", "Ab3dEf6hJk9mNp2qRs5t"); }, false},
        {"a former one kept",
         [] {
             GuardarSecreto("Instalación", "ClaveBaseUsuarios", "Ab3dEf6hJk9mNp2qRs5t");
             GuardarSecreto("Instalación", "ClaveBaseUsuariosAnterior", "antigua");
         },
         false},
        {"over-long", [] { GuardarSecreto("Instalación", "ClaveBaseUsuarios", "abcdefghijkmnopqrstuvwxy"); }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        BorrarConfiguracion("Instalación");
        c.preparar();
        const QByteArray antes = contenido(FicheroConfiguracion());
        EXPECT_EQ(ClaveBaseUsuariosSinCambios(), c.daLaClave ? QString("Ab3dEf6hJk9mNp2qRs5t") : QString());
        EXPECT_EQ(contenido(FicheroConfiguracion()), antes);
    }
}

// Only a password of the shape this installation generates is taken as
// generated (and hashed with the least work); one kept from an older
// installation is taken as chosen.
TEST_F(Secretos, OnlyAGeneratedUsersPasswordIsTakenAsGenerated)
{
    struct Caso { const char* clave; dao::OrigenClave origen; };
    const Caso casos[] = {
        {"Ab3dEf6hJk9mNp2qRs5t", dao::OrigenClave::Generada},
        {"salon123", dao::OrigenClave::Elegida},
        {"Ab3dEf6hJk9mNp2qRs5", dao::OrigenClave::Elegida},   // 19 characters
        {"Ab3dEf6hJk9mNp2qRs5l", dao::OrigenClave::Elegida},  // "l" is not in the alphabet
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        EXPECT_EQ(OrigenClaveBaseUsuarios(c.clave), c.origen);
    }
    EXPECT_EQ(OrigenClaveBaseUsuarios(LeerClaveBaseUsuarios()), dao::OrigenClave::Generada);
}
