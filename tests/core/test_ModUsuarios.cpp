/*
 * Checks user rights, the log-in dialog and the password hashing behind it. The fixture creates a
 * users database with three accounts: Ana without a password, Luis with a hashed one and Marta
 * with one in the clear. Dialog answers are queued before the call that will ask for them, and the
 * recorded questions are examined afterwards. A parameterised suite plays whole log-in
 * conversations, while other tests open USUARIOS.MDB themselves, with the password in
 * ClaveBaseUsuarios, to read or change what is stored.
 */
#include "core/ModUsuarios.h"

#include "apoyo/EmpresaPrueba.h"
#include "core/Contrasenas.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace brv;

namespace {

class Usuarios : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the lines below work through empresa.
        ConEmpresa::SetUp();
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("Ana"), QString(), {QStringLiteral("C61"), QStringLiteral("C63")});
        empresa->usuario(QStringLiteral("Luis"), CifrarContrasena(QStringLiteral("peine")), {});
        empresa->usuario(QStringLiteral("Marta"), QStringLiteral("peine"), {}); // stored in the clear
    }
    // Reads the password column as it is stored, without going through the log-in code. The user
    // must exist, since the first row is read without testing for an empty result.
    QString almacenada(const QString& usuario)
    {
        dao::Database bd = dao::Database::OpenDatabase(QStringLiteral("USUARIOS.MDB"), false, false,
                                                       QStringLiteral(";PWD=") + ClaveBaseUsuarios);
        auto rs = bd.OpenRecordset(QStringLiteral("SELECT [Contraseña] FROM [Usuarios] WHERE [Usuario]=?"), {usuario});
        return rs.value(0).toString();
    }
};

TEST_F(Usuarios, ElPermisoEsLaColumnaDelDerechoDelUsuario)
{
    // A right is true only for a user who has that column set: Ana holds C61 and C63 but not C62.
    // The user name matches whatever its case, as "ana" shows, and an unknown user is denied
    // without a message.
    const struct {
        const char* usuario;
        const char* codigo;
        bool esperado;
    } casos[] = {{"Ana", "C61", true}, {"Ana", "C62", false}, {"ana", "C63", true},
                 {"Luis", "C61", false}, {"Desconocido", "C61", false}};
    for (const auto& c : casos)
        EXPECT_EQ(ComprobarPermiso(QString::fromLatin1(c.usuario), QString::fromLatin1(c.codigo)), c.esperado)
            << c.usuario << " " << c.codigo;
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(Usuarios, UnDerechoSinColumnaOUnaBaseIlegibleMuestranElErrorYNiegan)
{
    // C99 has no column in the table, so the lookup fails; the error is shown once and the answer
    // is a refusal.
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ComprobarPermiso(QStringLiteral("Ana"), QStringLiteral("C99")));
    EXPECT_EQ(dialogos().preguntas().size(), 1u);

    // No longer the password the database was created with, so it cannot be opened. The questions
    // are not reset in between, which is why the count reaches 2.
    ClaveBaseUsuarios = QStringLiteral("otra");
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ComprobarPermiso(QStringLiteral("Ana"), QStringLiteral("C61")));
    EXPECT_EQ(dialogos().preguntas().size(), 2u);
}

TEST_F(Usuarios, UnDerechoCambiadoValeDesdeLaSiguienteComprobacion)
{
    // Asking before the change matters: an answer remembered from this call would make the last
    // check fail.
    ASSERT_FALSE(ComprobarPermiso(QStringLiteral("Ana"), QStringLiteral("C62")));
    dao::Database bd = dao::Database::OpenDatabase(QStringLiteral("USUARIOS.MDB"), false, false,
                                                   QStringLiteral(";PWD=") + ClaveBaseUsuarios);
    bd.Execute(QStringLiteral("UPDATE [Usuarios] SET [C62]=True WHERE [Usuario]='Ana'"));
    bd.Close();
    EXPECT_TRUE(ComprobarPermiso(QStringLiteral("Ana"), QStringLiteral("C62")));
}

// One answer to the password box: the button that closed it and the text.
struct Contestacion {
    Respuesta boton;
    QString texto;
};
Contestacion Tecleada(const QString& texto) { return {Respuesta::Aceptar, texto}; }
const Contestacion Cancelada{Respuesta::Cancelar, QString()};
// Closing the box is not the same as cancelling: it counts as a wrong password, so an error
// message and a new question follow.
const Contestacion CerradaConSuCasilla{Respuesta::Cerrar, QString()};

// Log-in: the answers given in turn and the outcome.
struct CasoAcceso {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* nombre;
    const char* usuario;
    // Empty when the password box must not appear at all.
    std::vector<Contestacion> respuestas;
    bool esperado;
    size_t mensajesError;
};

class AccesoUsuario : public Usuarios, public ::testing::WithParamInterface<CasoAcceso> {};

TEST_P(AccesoUsuario, PideLaContrasenaHastaAcertarOCancelar)
{
    const CasoAcceso& c = GetParam();
    // Every answer but the last is wrong and its message is acknowledged.
    for (size_t i = 0; i < c.respuestas.size(); ++i) {
        dialogos().responder(c.respuestas[i].boton, c.respuestas[i].texto);
        // A wrong answer brings up an error box that needs its own reply before the password is
        // asked again. For "FallaYAcierta" the queue is therefore "PEINE", accept, "peine". The
        // last answer ends the log-in, so nothing follows it.
        if (i + 1 < c.respuestas.size())
            dialogos().responder(Respuesta::Aceptar);
    }

    EXPECT_EQ(ComprobarClaveUsuario(QString::fromLatin1(c.usuario)), c.esperado);

    size_t preguntas = 0, errores = 0;
    for (const PeticionDialogo& p : dialogos().preguntas()) {
        // Text boxes are the password questions, and they must hide what is typed; whatever else
        // was shown has to be the wrong-password message.
        if (p.tipo == PeticionDialogo::Tipo::Texto) {
            ++preguntas;
            EXPECT_TRUE(p.oculto);
            EXPECT_EQ(p.texto, QStringLiteral("Introduzca la contraseña para el usuario ") + QString::fromLatin1(c.usuario)
                                   + QLatin1Char(':'));
        } else {
            ++errores;
            EXPECT_EQ(p.texto, QStringLiteral("Contraseña de usuario incorrecta."));
            EXPECT_EQ(p.titulo, QStringLiteral("Contraseña Incorrecta"));
        }
    }
    // Each scripted answer is used exactly once: an extra question or an early exit would make the
    // counts differ.
    EXPECT_EQ(preguntas, c.respuestas.size());
    EXPECT_EQ(errores, c.mensajesError);
}

// With no stored password the user enters unasked, and an unknown user is refused without a
// question. "PEINE" fails because case matters, and accepting an empty box is a wrong answer, not
// a cancel. Cancelling ends the log-in with a refusal and no message of its own.
INSTANTIATE_TEST_SUITE_P(
    Casos, AccesoUsuario,
    ::testing::Values(CasoAcceso{"SinContrasena", "Ana", {}, true, 0},
                      CasoAcceso{"Desconocido", "Nadie", {}, false, 0},
                      CasoAcceso{"Correcta", "Luis", {Tecleada("peine")}, true, 0},
                      CasoAcceso{"FallaYAcierta", "Luis", {Tecleada("PEINE"), Tecleada("peine")}, true, 1},
                      CasoAcceso{"Cancelada", "Luis", {Cancelada}, false, 0},
                      CasoAcceso{"AceptadaSinTexto", "Luis", {Tecleada(QString()), Tecleada("peine")}, true, 1},
                      CasoAcceso{"CerradaConSuCasilla", "Luis", {CerradaConSuCasilla, Tecleada("peine")}, true, 1},
                      CasoAcceso{"CerradaYLuegoCancelada", "Luis", {CerradaConSuCasilla, Cancelada}, false, 1},
                      CasoAcceso{"EnClaroCorrecta", "Marta", {Tecleada("peine")}, true, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Usuarios, UnaContrasenaEnClaroQuedaCifradaTrasEntrar)
{
    dialogos().responderTexto(QStringLiteral("peine"));
    ASSERT_TRUE(ComprobarClaveUsuario(QStringLiteral("Marta")));
    // The log-in that succeeded has replaced the clear text with its hash, which still accepts
    // "peine" and still minds the case.
    const QString guardada = almacenada(QStringLiteral("Marta"));
    EXPECT_TRUE(EsContrasenaCifrada(guardada));
    EXPECT_TRUE(ContrasenaCorrecta(guardada, QStringLiteral("peine")));
    EXPECT_FALSE(ContrasenaCorrecta(guardada, QStringLiteral("Peine")));
}

// The hashed form cannot be stored (here the column is too narrow for it):
// the user still gets in, the failure goes to the log, and the password,
// still in the clear, is stored hashed at the next log-in.
TEST_F(Usuarios, UnaContrasenaEnClaroQueNoSePuedeCifrarSeAnotaYSeCifraEnLaSiguienteEntrada)
{
    auto anchoContrasena = [](int ancho) {
        dao::Database bd = dao::Database::OpenDatabase(QStringLiteral("USUARIOS.MDB"), false, false,
                                                       QStringLiteral(";PWD=") + ClaveBaseUsuarios);
        bd.Execute(QStringLiteral("DELETE FROM [Usuarios] WHERE [Usuario]='Luis'")); // a hash would not fit
        bd.Execute(QStringLiteral("ALTER TABLE [Usuarios] ALTER COLUMN [Contraseña] TEXT(%1)").arg(ancho));
        bd.Close();
    };
    // Starts from no log, so what is read below was written by this log-in.
    QFile::remove(RutaEnDatos(QStringLiteral("LOG")));
    // Ten characters hold the five of "peine" but not its hash, so the user can be checked while
    // the rewrite fails.
    anchoContrasena(10);
    dialogos().responderTexto(QStringLiteral("peine"));
    ASSERT_TRUE(ComprobarClaveUsuario(QStringLiteral("Marta")));
    EXPECT_EQ(almacenada(QStringLiteral("Marta")), QStringLiteral("peine"));
    QFile log(RutaEnDatos(QStringLiteral("LOG")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    log.close();
    EXPECT_TRUE(texto.contains(QStringLiteral("Marta"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("3163"))) << texto.toStdString();
    // The log names the user but must not reveal the password.
    EXPECT_FALSE(texto.contains(QStringLiteral("peine"))) << texto.toStdString();
    EXPECT_EQ(dialogos().textos().filter(QStringLiteral("error")), QStringList()); // nothing but the question

    // Wide enough for a hash, so the next log-in can finish what the first one could not.
    anchoContrasena(128);
    dialogos().responderTexto(QStringLiteral("peine"));
    ASSERT_TRUE(ComprobarClaveUsuario(QStringLiteral("Marta")));
    EXPECT_TRUE(EsContrasenaCifrada(almacenada(QStringLiteral("Marta"))));
}

TEST_F(Usuarios, ExisteClaveUsuarios)
{
    EXPECT_TRUE(ExisteClaveUsuarios(QStringLiteral("Usuarios"), QStringLiteral("Luis")));
    EXPECT_FALSE(ExisteClaveUsuarios(QStringLiteral("Usuarios"), QStringLiteral("Pedro")));
}

TEST(Contrasenas, CadaHashLlevaSuSalYSeDistingueDeUnTextoEnClaro)
{
    const QString a = CifrarContrasena(QStringLiteral("secreta"));
    const QString b = CifrarContrasena(QStringLiteral("secreta"));
    // The salt makes two hashes of the same text differ, so a stored password has to be checked
    // with ContrasenaCorrecta and not by comparing hashes.
    EXPECT_NE(a, b);
    EXPECT_TRUE(EsContrasenaCifrada(a));
    EXPECT_FALSE(EsContrasenaCifrada(QStringLiteral("secreta")));
    EXPECT_FALSE(a.contains(QStringLiteral("secreta")));
    // An empty password stays empty instead of becoming a hash, which keeps "no password"
    // recognisable.
    EXPECT_EQ(CifrarContrasena(QString()), QString());
    // The same 128 characters as the widened column above.
    EXPECT_LE(a.size(), 128);
}

} // namespace
