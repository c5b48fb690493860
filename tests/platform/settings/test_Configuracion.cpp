#include "platform/settings/Configuracion.h"
#include "platform/Errores.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brv;

class Configuracion : public ::testing::Test {
protected:
    void SetUp() override { BorrarConfiguracion(QStringLiteral("Prueba")); }
};

TEST_F(Configuracion, AbsentKeyReadsEmptyOrDefault)
{
    EXPECT_EQ(LeerConfiguracion("Prueba", "NoExiste"), QString());
    EXPECT_EQ(LeerConfiguracion("Prueba", "NoExiste", "Si"), QString("Si"));
    EXPECT_EQ(LeerConfiguracion("SeccionQueNoExiste", "Clave"), QString());
}

TEST_F(Configuracion, SectionsAndKeysMatchWhateverTheirCase)
{
    GuardarConfiguracion("Prueba", "Debug", "1");
    EXPECT_EQ(LeerConfiguracion("prueba", "DEBUG"), QString("1"));
    // Writing with another spelling changes the same value, not a second one.
    GuardarConfiguracion("PRUEBA", "debug", "0");
    EXPECT_EQ(LeerConfiguracion("Prueba", "Debug"), QString("0"));
    EXPECT_EQ(LeerSeccionConfiguracion("Prueba").size(), 1);
}

TEST_F(Configuracion, NestedSectionsAndAccentedNames)
{
    GuardarConfiguracion("Prueba\\Instalación", "GraficoInicio", "inicio.png");
    GuardarConfiguracion("Prueba", "Contraseña", "a;b=c \"d\"");
    EXPECT_EQ(LeerConfiguracion("prueba\\INSTALACIÓN", "graficoinicio"), QString("inicio.png"));
    EXPECT_EQ(LeerConfiguracion("Prueba", "contraseña"), QString("a;b=c \"d\""));
    EXPECT_EQ(SubseccionesConfiguracion("Prueba"), QStringList{"Instalación"});
}

TEST_F(Configuracion, DeleteKeyAndSection)
{
    GuardarConfiguracion("Prueba", "A", "1");
    GuardarConfiguracion("Prueba", "B", "2");
    BorrarConfiguracion("prueba", "a");
    EXPECT_EQ(LeerConfiguracion("Prueba", "A"), QString());
    EXPECT_EQ(LeerConfiguracion("Prueba", "B"), QString("2"));
    BorrarConfiguracion("Prueba");
    EXPECT_EQ(LeerConfiguracion("Prueba", "B"), QString());
    BorrarConfiguracion("NoExiste", "X"); // nothing to delete: no error
}

TEST_F(Configuracion, TestsNeverWriteTheUsersOwnSettings)
{
    EXPECT_FALSE(FicheroConfiguracion().startsWith(QDir::homePath() + "/.config"));
    GuardarConfiguracion("Prueba", "A", "1");
    EXPECT_TRUE(QFile::exists(FicheroConfiguracion()));
}

// Settings that cannot be read or written are an error, never an empty
// file written back with one key, nor a write taken as done.
TEST_F(Configuracion, UnreadableOrUnwritableSettingsAreAnError)
{
    const QString carpeta = CarpetaConfiguracion();
    QTemporaryDir otra;
    ASSERT_TRUE(otra.isValid());
    // The file's place taken by a folder: it cannot be read.
    QDir().mkpath(otra.filePath("ilegible/Brinvaloto.ini"));
    // The folder's place taken by a file: nothing can be written there.
    QFile estorbo(otra.filePath("estorbo"));
    ASSERT_TRUE(estorbo.open(QIODevice::WriteOnly));
    estorbo.close();
    struct Caso { const char* nombre; QString carpeta; bool leeVacio; };
    const Caso casos[] = {{"ilegible", otra.filePath("ilegible"), false},
                          {"sin carpeta", otra.filePath("estorbo/config"), true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        UsarCarpetaConfiguracion(c.carpeta);
        if (c.leeVacio)
            EXPECT_EQ(LeerConfiguracion("Prueba", "A"), QString()); // no file: nothing set yet
        else
            EXPECT_THROW(LeerConfiguracion("Prueba", "A"), ErrorNumerado);
        EXPECT_THROW(GuardarConfiguracion("Prueba", "A", "1"), ErrorNumerado);
        if (!c.leeVacio)
            EXPECT_THROW(BorrarConfiguracion("Prueba", "A"), ErrorNumerado);
    }
    UsarCarpetaConfiguracion(carpeta);
    GuardarConfiguracion("Prueba", "A", "1");
    EXPECT_EQ(LeerConfiguracion("Prueba", "A"), QString("1"));
}
