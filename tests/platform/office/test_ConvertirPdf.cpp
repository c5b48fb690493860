// A Word document to PDF: with LibreOffice when this computer has it, and
// with small programs in its place for what a converter can do wrong.

#include "platform/office/ConvertirPdf.h"
#include "platform/office/DocumentoDocx.h"
#include "platform/Errores.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribir(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

class ConvertirPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The document the conversions start from. Its accented name and decimal comma are what
        // the real conversion later looks for in the PDF's text.
        brv::EscribirDocxTabla(dir.filePath("cartas.docx"), {{"Cliente", "Importe"}, {"Lola Pérez", "24,20"}});
    }
    // converter() sets the program outside the fixture. Without this reset, later tests would be
    // pointed at a script in a folder that has already been deleted.
    void TearDown() override { brv::FijarProgramaConversionPdf(QString()); }
    // A program in LibreOffice's place that runs this shell text; $out is
    // the folder it was asked to write in, $base the document's name
    // without its extension.
    void converter(const QByteArray& cuerpo)
    {
        const QString ruta = dir.filePath("convertidor.sh");
        // The loop remembers the previous argument, so out takes the one after --outdir, and src
        // is overwritten until it holds the last argument, the document. From a path ending in
        // cartas.docx, basename and the cut at the last dot leave base as "cartas".
        escribir(ruta, "#!/bin/sh\nout=\"\"; prev=\"\"\nfor a in \"$@\"; do [ \"$prev\" = \"--outdir\" ] && out=\"$a\"; "
                       "prev=\"$a\"; src=\"$a\"; done\nbase=$(basename \"$src\"); base=\"${base%.*}\"\n"
                           + cuerpo + "\n");
        // A newly written file has no execute permission, and without it the script could not be
        // started.
        QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ExeOwner);
        brv::FijarProgramaConversionPdf(ruta);
    }
    QTemporaryDir dir;
};

TEST(DocumentoDocx, UnaCeldaQueElDocumentoNoPuedeLlevarEnteraNoDejaFichero)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("etiquetas.docx");
    try {
        // A NUL character cannot appear in XML, not even escaped. The heading counts as row 1, so
        // the cell with "Champú" is reported as row 2, column 2.
        brv::EscribirDocxTabla(ruta, {{"Referencia", "Nombre"}, {"CHAMPU", QStringLiteral("Champú") + QChar(0) + "suave"}});
        ADD_FAILURE() << "written";
    } catch (const brv::ErrorNumerado& e) {
        EXPECT_EQ(e.descripcion(),
                  QStringLiteral("El texto de la fila 2, columna 2, tiene un carácter que no se puede escribir en el "
                                 "documento de Word."));
    }
    // The refusal must leave no file, since a half-written document could be taken for a good one.
    EXPECT_FALSE(QFile::exists(ruta));
}

TEST_F(ConvertirPdf, ConLibreOfficeElPdfLlevaElTextoDelDocumento)
{
    // This test and the next have opposite conditions, so on a given computer one of them is
    // skipped: the real conversion needs LibreOffice, and the message about its absence needs it
    // missing.
    if (brv::ProgramaConversionPdf().isEmpty())
        GTEST_SKIP() << "LibreOffice no está instalado en este equipo: no se prueba la conversión real.";
    QString motivo;
    const QString pdf = dir.filePath("cartas.pdf");
    ASSERT_TRUE(brv::convertirWordPdf(dir.filePath("cartas.docx"), pdf, &motivo)) << motivo.toStdString();
    QProcess p;
    // The "-" sends the text to standard output instead of a file. If pdftotext is not installed,
    // waitForFinished returns false and the test fails here rather than being skipped.
    p.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("Lola Pérez")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("24,20")) << texto.toStdString();
}

TEST_F(ConvertirPdf, SinLibreOfficeFalsoConElMotivo)
{
    if (!brv::ProgramaConversionPdf().isEmpty())
        GTEST_SKIP() << "LibreOffice está instalado: su falta no se puede probar aquí.";
    QString motivo;
    EXPECT_FALSE(brv::convertirWordPdf(dir.filePath("cartas.docx"), dir.filePath("cartas.pdf"), &motivo));
    EXPECT_TRUE(motivo.contains("LibreOffice no está instalado")) << motivo.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("cartas.pdf")));
}

struct CasoConvertidor {
    const char* nombre;
    const char* cuerpo;     // what the program in LibreOffice's place does
    const char* origen;     // in the test folder
    const char* destino;    // in the test folder
    int milisegundos;
    bool convertido;
    const char* motivo;     // a part of the reason, when not
};

// Joins the fixture's folder and reset with the table's parameter, so each case runs as a test of
// its own with a fresh folder.
class Convertidor : public ConvertirPdf, public ::testing::WithParamInterface<CasoConvertidor> {};

TEST_P(Convertidor, VerdaderoSoloConElPdfEscrito)
{
    const CasoConvertidor& c = GetParam();
    converter(c.cuerpo);
    const QString destino = dir.filePath(c.destino);
    // Leaves an older PDF in place where possible, so a success has to replace it. In the case
    // with a missing destination folder, escribir would fail its own assertion, so it is not
    // called.
    if (QFileInfo(destino).dir().exists())
        escribir(destino, "anterior");
    QString motivo;
    EXPECT_EQ(brv::convertirWordPdf(dir.filePath(c.origen), destino, &motivo, std::chrono::milliseconds(c.milisegundos)),
              c.convertido)
        << motivo.toStdString();
    if (c.convertido) {
        EXPECT_EQ(leer(destino), "%PDF-1.4 falso");
        EXPECT_TRUE(motivo.isEmpty());
    } else {
        // The expected text is only part of the reason, as the full message may carry paths or the
        // program's output.
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivo))) << motivo.toStdString();
    }
    // The working name beside the destination must be gone whatever the outcome, the timeout
    // included.
    EXPECT_FALSE(QFile::exists(destino + ".convirtiendo"));
}

// NoEscribeNada ends with exit code 0 but writes no PDF, so success must depend on the file, with
// the program's output quoted as the reason. In NoTermina, exec replaces the shell with sleep, so
// the process being stopped is the one that waits; its 300 ms are reported as "0,3 segundos".
// SinDocumento and the missing folder use a program that works, so their failures come from the
// paths. In printf, %% prints a single %.
INSTANTIATE_TEST_SUITE_P(
    Casos, Convertidor,
    ::testing::Values(
        CasoConvertidor{"EscribeElPdf", "printf '%%PDF-1.4 falso' > \"$out/$base.pdf\"", "cartas.docx", "cartas.pdf",
                        20000, true, ""},
        CasoConvertidor{"NoEscribeNada", "echo 'Error: source file could not be loaded'", "cartas.docx", "cartas.pdf",
                        20000, false, "LibreOffice no pudo convertir cartas.docx a PDF. Error: source file"},
        CasoConvertidor{"NoTermina", "exec sleep 30", "cartas.docx", "cartas.pdf", 300, false,
                        "no terminó en 0,3 segundos y se ha detenido"},
        CasoConvertidor{"SinDocumento", "printf '%%PDF-1.4 falso' > \"$out/$base.pdf\"", "no-existe.docx", "cartas.pdf",
                        20000, false, "No existe el documento"},
        CasoConvertidor{"CarpetaDeDestinoQueNoExiste", "printf '%%PDF-1.4 falso' > \"$out/$base.pdf\"", "cartas.docx",
                        "no-existe/cartas.pdf", 20000, false, "No se pudo escribir el fichero PDF"}),
    [](const auto& i) { return std::string(i.param.nombre); });

} // namespace
