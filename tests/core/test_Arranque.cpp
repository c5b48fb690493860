/*
 * Runs the start-up code in a scratch working folder and checks the globals it leaves behind. The
 * fixture moves the process into a temporary folder and clears the "Opciones" settings before and
 * after each test. Most tests then follow one path: write a file or a setting, call
 * LeerFicheroVersion(), Main() or IniciarAplicacion(), and read globals such as DescripcionVersion
 * or CarpetaCopias. The test of the step order passes callbacks to Main() and queues a dialog
 * answer instead.
 */
#include "apoyo/DialogosGuion.h"
#include "apoyo/Entorno.h"
#include "core/ModGlobales.h"
#include "core/modArranque.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"

#include <QDir>
#include <QFile>

using namespace brv;

class Arranque : public pruebas::ConDialogos {
protected:
    void SetUp() override
    {
        ConDialogos::SetUp();
        anterior_ = QDir::currentPath();
        QDir::setCurrent(carpeta_.ruta());
        BorrarConfiguracion("Opciones");
    }
    void TearDown() override
    {
        // The working folder belongs to the whole process, so it is put back here, before carpeta_
        // is destroyed along with the fixture.
        QDir::setCurrent(anterior_);
        BorrarConfiguracion("Opciones");
        ConDialogos::TearDown();
    }
    void escribirVersion(const QByteArray& contenido)
    {
        QFile f(carpeta_.ruta("version.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }

    pruebas::CarpetaTemporal carpeta_;
    QString anterior_;
};

TEST_F(Arranque, TheEditionFileChoosesTheTitleByItsFirstLineOnly)
{
    const QString estandar = QString::fromUtf8(TituloEdicionEstandar);
    struct Caso { const char* contenido; QString titulo; };
    // The first line is compared as exact text, not read as a number: " 2" and "02" both give the
    // standard title, while "2\r\n" followed by more lines still counts as "2".
    const Caso casos[] = {
        {nullptr, estandar},                                  // no file
        {"1", QString::fromUtf8(TituloEdicionUno)},
        {"2\r\nmás líneas\r\n", QString::fromUtf8(TituloEdicionDos)},
        {" 2", estandar},
        {"02", estandar},
        {"", estandar},                                       // empty: the standard title, not an error
    };
    for (const Caso& c : casos) {
        QFile::remove(carpeta_.ruta("version.txt"));
        if (c.contenido)
            escribirVersion(c.contenido);
        LeerFicheroVersion();
        // The description has a fixed width of 30 characters, so the title is compared after
        // trimming.
        EXPECT_EQ(DescripcionVersion.size(), 30);
        EXPECT_EQ(DescripcionVersion.trimmed(), c.titulo) << (c.contenido ? c.contenido : "(none)");
    }
    EXPECT_LE(QString::fromUtf8(TituloEdicionEstandar).size(), 30);
}

TEST_F(Arranque, TheBackupFolderIsTheCloudFolderOnlyWhenItExists)
{
    struct Caso { QString nube; QString carpeta; };
    const Caso casos[] = {
        {"", "COPIAS"},
        {carpeta_.ruta("no-existe"), "COPIAS"},
        {carpeta_.ruta(), carpeta_.ruta()},
    };
    for (const Caso& c : casos) {
        GuardarConfiguracion("Opciones", "DirectorioNube", c.nube);
        ASSERT_TRUE(Main({}));
        EXPECT_EQ(CarpetaCopias, c.carpeta);
    }
}

TEST_F(Arranque, TheUsersPasswordComesFromTheSettingsAndIsChosenOnce)
{
    // The fixture clears only "Opciones", so this key has to be removed here to make the first
    // Main() choose a password. The second Main() must then find the stored one and keep it.
    BorrarConfiguracion("Instalación", "ClaveBaseUsuarios");
    ASSERT_TRUE(Main({}));
    const QString primera = ClaveBaseUsuarios;
    EXPECT_FALSE(primera.isEmpty());
    EXPECT_EQ(LeerConfiguracion("Instalación", "ClaveBaseUsuarios"), primera);
    ASSERT_TRUE(Main({}));
    EXPECT_EQ(ClaveBaseUsuarios, primera);
}

TEST_F(Arranque, StepsRunInOrderAndAnErrorShowsTheBoxAndEndsTheStart)
{
    QStringList orden;
    PasosArranque pasos;
    pasos.cargarUrlsTbai = [&] { orden << "urls"; };
    pasos.cambiarClaveUsuarios = [&] {
        orden << "clave";
        EXPECT_FALSE(CarpetaCopias.isEmpty());
    };
    pasos.prepararBasesDatos = [&] { orden << "bases"; };
    pasos.mostrarInicio = [&] { orden << "inicio"; };
    EXPECT_TRUE(Main(pasos));
    EXPECT_EQ(orden, QStringList({"urls", "clave", "bases", "inicio"}));

    orden.clear();
    // This replacement throws without recording anything, so "bases" is missing from the order as
    // well as "inicio". The answer is queued before the call because a dialog with no prepared
    // answer fails the test.
    pasos.prepararBasesDatos = [] { throw ErrorNumerado(3051, "No se puede abrir el archivo"); };
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(Main(pasos));
    EXPECT_EQ(orden, QStringList({"urls", "clave"}));
    EXPECT_EQ(dialogos().textos(), QStringList({"Se ha producido el error nº 3051.\nNo se puede abrir el archivo."}));
}

TEST_F(Arranque, InitialisationGivesTheStartValues)
{
    struct Caso { QString modoB; bool activo; };
    // An empty setting counts as on, and the comparison is case-sensitive: "Si" turns the mode on,
    // "si" does not.
    const Caso casos[] = {{"", true}, {"Si", true}, {"No", false}, {"si", false}};
    for (const Caso& c : casos) {
        GuardarConfiguracion("Opciones", "ModoB", c.modoB);
        // Starts as the opposite of the expected value, so the check below also fails if the
        // callback is never called.
        bool mostrado = !c.activo;
        IniciarAplicacion([&](bool mostrar) { mostrado = mostrar; });
        EXPECT_EQ(ModoBActivo, c.activo) << c.modoB.toStdString();
        EXPECT_EQ(mostrado, c.activo);
    }
    EXPECT_DOUBLE_EQ(CambioMonedaSecundaria, 166.386);
    EXPECT_EQ(NumDecimalesEuros, 2);
    EXPECT_EQ(NumDecimalesPesetas, 0);
    EXPECT_EQ(NumDecimalesCantidades, 2);
    EXPECT_EQ(NumDecimalesDescuento, 2);
    EXPECT_EQ(NumDecimalesTotalDocumento, 2);
    EXPECT_EQ(NumDecimalesCantidadTicket, 0);
    EXPECT_TRUE(MonedaDual);
    EXPECT_TRUE(PedirEmpresaAlIniciar);
    EXPECT_EQ(ResultadoSeleccion, -1);
    EXPECT_FALSE(RutaAplicacion.isEmpty());
    EXPECT_FALSE(ListaFuentes.isEmpty());
}
