/*
 * Checks the file helpers: existence tests with patterns, dates prepared for spreadsheets,
 * separator counting, character removal and the debug message box. Files are created in a
 * temporary folder or in the data folder, where relative paths are looked up. The debug test goes
 * through the saved setting and the scripted dialogs, so it deletes its key at the end.
 */
#include "apoyo/ImprimirQt.h"
#include "apoyo/DialogosGuion.h"
#include "apoyo/Entorno.h"
#include "core/Rutas.h"
#include "core/modFicheros.h"
#include "platform/settings/Configuracion.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace brv;
using pruebas::ConDialogos;

namespace {

// A failed ASSERT leaves only this function; the calling test goes on and fails at its own checks.
void crear(const QString& ruta)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

TEST(Ficheros, FilesFoldersAndPatterns)
{
    pruebas::CarpetaTemporal c;
    QDir().mkpath(c.ruta("sub"));
    crear(c.ruta("nota.txt"));
    crear(c.ruta(".oculto"));

    // ExisteFichero also accepts folders and hidden entries, while ExisteFicheroDir wants a
    // visible file. "s?b" matches only the folder "sub", so the two differ there too.
    const struct {
        QString ruta;
        bool fichero, ficheroDir;
    } casos[] = {
        {c.ruta("sub"), true, false},
        {c.ruta("nota.txt"), true, true},
        {c.ruta(".oculto"), true, false},
        {c.ruta("falta.txt"), false, false},
        {c.ruta("*.txt"), true, true},
        {c.ruta("s?b"), true, false},
        {c.ruta("*.pdf"), false, false},
        {QString(), false, false},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(ExisteFichero(k.ruta), k.fichero) << k.ruta.toStdString();
        EXPECT_EQ(ExisteFicheroDir(k.ruta), k.ficheroDir) << k.ruta.toStdString();
    }
}

TEST(Ficheros, RelativePathsLiveInTheDataFolder)
{
    crear(RutaEnDatos("relativo.txt"));
    EXPECT_TRUE(ExisteFicheroDir("relativo.txt"));
    QFile::remove(RutaEnDatos("relativo.txt"));
    EXPECT_FALSE(ExisteFichero("relativo.txt"));
}

TEST(Ficheros, DatesForSpreadsheets)
{
    // Day and month change places only in a text of three numbers joined by hyphens; other values
    // come back unchanged.
    EXPECT_EQ(FechaParaExcel(QStringLiteral("05-03-2024")), QVariant(QStringLiteral("03/05/2024")));
    EXPECT_EQ(FechaParaExcel(QDate(2024, 3, 5)), QVariant(QStringLiteral("03/05/2024")));
    EXPECT_EQ(FechaParaExcel(QStringLiteral("05/03/2024")), QVariant(QStringLiteral("05/03/2024")));
    EXPECT_EQ(FechaParaExcel(12.5), QVariant(12.5));
    EXPECT_EQ(FechaParaExcel(QStringLiteral("1-2-3-4")), QVariant(QStringLiteral("1-2-3-4")));
    EXPECT_EQ(FechaParaExcel(QStringLiteral("A-B-C")), QVariant(QStringLiteral("A-B-C")));
}

TEST(Ficheros, SeparatorsAndCharacters)
{
    EXPECT_EQ(ContarSeparadores("a-b-c", "-"), 2);
    EXPECT_EQ(ContarSeparadores("abc", "-"), 0);
    // The count is pieces minus one, and an empty text has no pieces, hence -1 and not 0.
    EXPECT_EQ(ContarSeparadores("", "-"), -1);
    EXPECT_EQ(ContarSeparadores("a;;b", ";;"), 1);
    // The second argument is a set of characters, not a substring: "/" and ":" are removed
    // separately.
    EXPECT_EQ(quitarCaracteres("F/2024:001", "/:"), QStringLiteral("F2024001"));
    EXPECT_EQ(quitarCaracteres("abc", "xyz"), QStringLiteral("abc"));
}

class MensajesDepuracion : public ConDialogos {};

TEST_F(MensajesDepuracion, OnlyDebugOneShowsTheBox)
{
    // No answer is scripted here, since none of these values may open a box; "Si" does not switch
    // it on either.
    for (const char* valor : {"Si", "", "0"}) {
        GuardarConfiguracion("Opciones", "Debug", QString::fromUtf8(valor));
        MensajeDepuracion("traza");
    }
    EXPECT_TRUE(dialogos().preguntas().empty());
    GuardarConfiguracion("Opciones", "Debug", "1");
    dialogos().responder(Respuesta::Aceptar);
    MensajeDepuracion("traza");
    EXPECT_EQ(dialogos().textos(), QStringList{"traza"});
    BorrarConfiguracion("Opciones", "Debug");
}
