// Secrets kept encrypted in the settings, and the installation's passwords
// that use them.

#include "core/ClavesInstalacion.h"
#include "core/Secretos.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"

#include <gtest/gtest.h>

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
};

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
    BorrarConfiguracion("Instalación", "ClaveSecretos"); // a new key is made: the old value cannot be opened
    EXPECT_THROW(LeerSecreto("Correo", "Clave"), ErrorNumerado);
}

TEST_F(Secretos, InstallationPasswordsAreKeptEncrypted)
{
    const QString clave = LeerClaveBaseUsuarios();
    EXPECT_EQ(clave.size(), 24);
    EXPECT_EQ(LeerClaveBaseUsuarios(), clave);
    EXPECT_FALSE(LeerConfiguracion("Instalación", "ClaveBaseUsuarios").contains(clave));
    const QString empleados = ClaveInicialEmpleados();
    EXPECT_EQ(empleados.size(), 4);
    EXPECT_TRUE(LeerConfiguracion("Instalación", "ClaveInicialEmpleados").startsWith("secreto:v1:"));

    // Passwords an earlier installation wrote in the clear are kept, sealed.
    GuardarConfiguracion("Instalación", "ClaveBaseUsuarios", "de-antes");
    GuardarConfiguracion("Instalación", "ClaveBaseUsuariosAnterior", "mas-antigua");
    EXPECT_EQ(LeerClaveBaseUsuarios(), QString("de-antes"));
    EXPECT_EQ(LeerClaveAnteriorBaseUsuarios(), QString("mas-antigua"));
    EXPECT_TRUE(LeerConfiguracion("Instalación", "ClaveBaseUsuarios").startsWith("secreto:v1:"));
    EXPECT_TRUE(LeerConfiguracion("Instalación", "ClaveBaseUsuariosAnterior").startsWith("secreto:v1:"));
    EXPECT_EQ(LeerClaveBaseUsuarios(), QString("de-antes"));
}
