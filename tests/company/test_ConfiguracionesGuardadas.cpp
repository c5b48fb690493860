// Saved configurations: a configuration saved in the data folder's "cnfg"
// and loaded into another installation's settings folder brings every value
// but the installation's own, sealed secrets travel sealed, a file naming a
// key that is not the program's is refused with the settings unchanged, and
// names a file cannot have are refused.

#include "apoyo/Entorno.h"
#include "company/ConfiguracionesGuardadas.h"
#include "core/Rutas.h"
#include "core/Secretos.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "platform/settings/FicheroRegistro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brv;

namespace {

QString textoDe(const QString& fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray b = f.readAll();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2);
}

// Two installations side by side: the settings point at the first, or the
// second, each a folder of its own.
class Configuraciones : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior_ = CarpetaConfiguracion();
        UsarCarpetaConfiguracion(primera.ruta());
        QDir(CarpetaConfiguraciones()).removeRecursively();
    }
    void TearDown() override
    {
        QDir(CarpetaConfiguraciones()).removeRecursively();
        UsarCarpetaConfiguracion(anterior_);
    }
    pruebas::CarpetaTemporal primera, segunda;

private:
    QString anterior_;
};

TEST_F(Configuraciones, ASavedConfigurationLoadedElsewhereBringsEveryValueButTheInstallationsOwn)
{
    GuardarValoresConfiguracion({{"Opciones", "ComprobarNIF", "Si"},
                                 {"Opciones", "TextoImpuesto1", "IGIC"},
                                 {"OpcionesTPV", "TicketPuerto", "COM 1"},
                                 {"Instalación", "NombrePrograma", "Salón Ana"}});
    GuardarSecreto("Opciones", "ContraseñaSMS", "clave-sms-9");
    const QString selladaAqui = LeerConfiguracion("Opciones", "ContraseñaSMS");

    const QString fichero = GuardarConfiguracionComo(QStringLiteral("2023-12-19"));
    EXPECT_EQ(QFileInfo(fichero).absoluteFilePath(), QDir(CarpetaDatos()).filePath("cnfg/2023-12-19.reg"));
    EXPECT_EQ(ConfiguracionesGuardadas(), QStringList{"2023-12-19.reg"});
    const QString texto = textoDe(fichero);
    EXPECT_TRUE(texto.startsWith("Windows Registry Editor Version 5.00\r\n"));
    EXPECT_TRUE(texto.contains("[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Brinvaloto\\Opciones]\r\n"
                               "\"ComprobarNIF\"=\"Si\"\r\n"));
    // The secret travels as it is stored: sealed, never in the clear.
    EXPECT_TRUE(texto.contains(selladaAqui));
    EXPECT_FALSE(texto.contains("clave-sms-9"));

    UsarCarpetaConfiguracion(segunda.ruta());
    GuardarValoresConfiguracion({{"Opciones", "TextoImpuesto1", "IVA"},
                                 {"Opciones", "Propia", "queda"},
                                 {"Instalación", "NombrePrograma", "Otra instalación"}});
    CargarConfiguracionGuardada(fichero);
    EXPECT_EQ(LeerConfiguracion("Opciones", "ComprobarNIF"), "Si");
    EXPECT_EQ(LeerConfiguracion("Opciones", "TextoImpuesto1"), "IGIC");
    EXPECT_EQ(LeerConfiguracion("OpcionesTPV", "TicketPuerto"), "COM 1");
    EXPECT_EQ(LeerConfiguracion("Opciones", "ContraseñaSMS"), selladaAqui);
    // What the file does not name stays, and so does the installation's own section.
    EXPECT_EQ(LeerConfiguracion("Opciones", "Propia"), "queda");
    EXPECT_EQ(LeerConfiguracion("Instalación", "NombrePrograma"), "Otra instalación");

    // Back in the first installation, the sealed secret opens again.
    UsarCarpetaConfiguracion(primera.ruta());
    CargarConfiguracionGuardada(fichero);
    EXPECT_EQ(LeerSecreto("Opciones", "ContraseñaSMS"), "clave-sms-9");

    EliminarConfiguracionGuardada(fichero);
    EXPECT_FALSE(QFileInfo::exists(fichero));
    EXPECT_EQ(ConfiguracionesGuardadas(), QStringList());
    EXPECT_THROW(EliminarConfiguracionGuardada(fichero), ErrorNumerado);
}

TEST_F(Configuraciones, AFileNamingAnythingButTheProgramsOwnKeysIsRefusedWithTheSettingsUnchanged)
{
    GuardarValoresConfiguracion({{"Opciones", "ComprobarNIF", "No"}, {"Opciones", "TextoImpuesto1", "IVA"}});
    const QList<ValorConfiguracion> antes = LeerTodaConfiguracion();
    QDir().mkpath(CarpetaConfiguraciones());
    const QString raiz = RaizConfiguracion();
    const struct {
        const char* nombre;
        QList<ClaveRegistro> claves;
    } casos[] = {
        {"another root after a key of the program",
         {{raiz + "\\Opciones", {{"ComprobarNIF", "Si"}}},
          {"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", {{"Programa", "c:\\x.exe"}}}}},
        {"another program", {{"HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Otro", {{"A", "1"}}}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString fichero = QDir(CarpetaConfiguraciones()).filePath("ajena.reg");
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TextoFicheroRegistro(c.claves));
        f.close();
        EXPECT_THROW(CargarConfiguracionGuardada(fichero), ErrorNumerado);
        EXPECT_EQ(LeerTodaConfiguracion(), antes);
    }
    // A file that is no registry file, or is not there.
    const QString roto = QDir(CarpetaConfiguraciones()).filePath("rota.reg");
    QFile f(roto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("REGEDIT4\n[" + raiz.toUtf8() + "\\Opciones]\n\"ComprobarNIF\"=dword:00000001\n");
    f.close();
    EXPECT_THROW(CargarConfiguracionGuardada(roto), ErrorNumerado);
    EXPECT_THROW(CargarConfiguracionGuardada(QDir(CarpetaConfiguraciones()).filePath("falta.reg")), ErrorNumerado);
    EXPECT_EQ(LeerTodaConfiguracion(), antes);
}

TEST_F(Configuraciones, NamesAFileCannotHaveAreRefusedAndNothingIsWritten)
{
    const struct {
        const char* nombre;
        bool vale;
    } casos[] = {
        {"2023-12-19", true}, {"Salón de Ana", true}, {"a/b", false}, {"a\\b", false}, {"c:d", false},
        {"a*", false},        {"¿qué?", false},       {"\"x\"", false}, {"<x>", false}, {"a|b", false},
        {"..", false},        {" . ", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString nombre = QString::fromUtf8(c.nombre);
        EXPECT_EQ(MotivoNombreConfiguracion(nombre).isEmpty(), c.vale);
        if (!c.vale)
            EXPECT_THROW(GuardarConfiguracionComo(nombre), ErrorNumerado);
    }
    EXPECT_EQ(ConfiguracionesGuardadas(), QStringList());
}

} // namespace
