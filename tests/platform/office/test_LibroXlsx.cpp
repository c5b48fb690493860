// Reading .xlsx workbooks written by libxlsxwriter: the sheets in workbook
// order, each cell's typed value (texts keep their zeros, dates are dates),
// the used range of a sheet that does not start at A1, shared and inline
// strings alike, and files or sheets that are not there; and an older
// workbook turned into .xlsx by the converter, or why it could not be.
// Workbooks written by hand: a cell in the sheet's last corner read with
// little memory (in a child process whose memory is held), references past
// the sheet refused by name, date serials no calendar holds kept as numbers.

#include "apoyo/LibroPrueba.h"
#include "apoyo/LimiteMemoria.h"
#include "apoyo/ProcesosHijos.h"
#include "platform/Errores.h"
#include "platform/office/ConvertirPdf.h"
#include "platform/office/HojaXlsx.h"
#include "platform/office/LibroXlsx.h"
#include "platform/zip/Zip.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using brv::xlsx::Celda;
using brv::xlsx::LibroXlsx;

namespace {

class LeerLibro : public ::testing::Test {
protected:
    QString ruta(const QString& nombre) const { return dir.filePath(nombre); }
    QTemporaryDir dir;
};

// A workbook of one sheet "Hoja1" whose cells are `celdas` (the inside of
// <sheetData>), with cell style 1 a date's (built-in format 14).
void LibroAMano(const QString& ruta, const QString& celdas)
{
    // Holds the parts as loose files until CrearZip has packed them; the folder is deleted when
    // the function returns.
    QTemporaryDir partes;
    // Writes one part to disk and returns its zip entry. Slashes become underscores in the file's
    // name only, so "xl/styles.xml" is stored as "xl_styles.xml" and no subfolders are needed,
    // while the entry keeps the real path. The file is closed, and so complete, when the lambda
    // returns. EXPECT_TRUE is used because ASSERT_TRUE cannot be used where a value is returned.
    const auto parte = [&](const char* nombre, const QString& texto) {
        QFile f(partes.filePath(QString::fromLatin1(nombre).replace(QLatin1Char('/'), QLatin1Char('_'))));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        return brv::zip::Entrada{QString::fromLatin1(nombre), f.fileName()};
    };
    const QString principal = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    const QString tipos = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    // The parts refer to one another: the workbook names the sheet by rId1, and the relationships
    // turn that into worksheets/sheet1.xml. These four parts are all the package has, with no
    // content types or root relationships, and they are enough for LibroXlsx. In the last part
    // both arguments go to a single arg call, which replaces them in one pass, so a %1 within the
    // cells would be left alone.
    brv::zip::CrearZip(
        ruta,
        {parte("xl/workbook.xml",
               QStringLiteral("<workbook xmlns=\"%1\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                              "relationships\"><sheets><sheet name=\"Hoja1\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
                              "</workbook>")
                   .arg(principal)),
         parte("xl/_rels/workbook.xml.rels",
               QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                              "<Relationship Id=\"rId1\" Type=\"%1worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                              "<Relationship Id=\"rId2\" Type=\"%1styles\" Target=\"styles.xml\"/></Relationships>")
                   .arg(tipos)),
         parte("xl/styles.xml", QStringLiteral("<styleSheet xmlns=\"%1\"><cellXfs count=\"2\"><xf numFmtId=\"0\"/>"
                                               "<xf numFmtId=\"14\"/></cellXfs></styleSheet>")
                                    .arg(principal)),
         parte("xl/worksheets/sheet1.xml",
               QStringLiteral("<worksheet xmlns=\"%1\"><sheetData>%2</sheetData></worksheet>").arg(principal, celdas))});
}

// The names follow the order of Celda::Tipo, whose value is the index. A type added or moved there
// needs the same change here, or the name would be wrong or read past the end of the array.
QString tipo(const Celda& c)
{
    static const char* const nombres[] = {"vacía", "texto", "número", "fecha", "lógico", "error"};
    return QString::fromUtf8(nombres[int(c.tipo)]);
}

TEST_F(LeerLibro, UnaCeldaConFormatoGuardaSuNumeroOSuFechaYElTextoSigueSiendoTexto)
{
    const QString libro = ruta("formatos.xlsx");
    QString error;
    // Formatted number and dates stand next to plain values. The empty QVariant sits before the
    // last cell, so it has to count as a column of the row without shifting the 7.0 that follows.
    ASSERT_TRUE(brv::EscribirHojaXlsx(
        libro,
        {{QVariant::fromValue(brv::CeldaConFormato(1234.5, "#,##0.00")),
          QVariant::fromValue(brv::CeldaConFormato(QDate(2023, 12, 31), "mm/dd/yyyy")),
          QVariant::fromValue(brv::CeldaConFormato(QDate(2024, 1, 2), "dd/mm/yyyy")), QStringLiteral("1-2-3"), QVariant(),
          7.0}},
        &error))
        << error.toStdString();
    // The sheet is asked for by the name the workbook itself gives. value(0) yields an empty
    // string if there are no sheets, so that case ends in an error from leerHoja and not in an
    // access out of range.
    const auto hoja = LibroXlsx::Abrir(libro).leerHoja(LibroXlsx::Abrir(libro).hojas().value(0));
    ASSERT_EQ(hoja.filas(), 1);
    ASSERT_EQ(hoja.columnas(), 6);
    const std::vector<Celda> fila = hoja.fila(0);
    EXPECT_EQ(tipo(fila[0]), "número");
    EXPECT_EQ(fila[0].valor.toDouble(), 1234.5);
    EXPECT_EQ(tipo(fila[1]), "fecha");
    // The cells are written with month first and day first, but the format only affects how they
    // are shown: the dates read back are the ones written.
    EXPECT_EQ(fila[1].valor.toDateTime().date(), QDate(2023, 12, 31));
    EXPECT_EQ(fila[2].valor.toDateTime().date(), QDate(2024, 1, 2));
    EXPECT_EQ(tipo(fila[3]), "texto");
    // It looks like a date, yet it was written as a text and must come back as one.
    EXPECT_EQ(fila[3].valor, QStringLiteral("1-2-3"));
    EXPECT_EQ(tipo(fila[4]), "vacía");
    EXPECT_EQ(tipo(fila[5]), "número");
}

TEST_F(LeerLibro, CadaCeldaTraeSuValorConSuTipo)
{
    // Both ways of writing the workbook must read back the same. Each has its own file name, and
    // the messages print the flag to tell which round failed.
    for (const bool constante : {false, true}) {
        const QString libro = ruta(constante ? "constante.xlsx" : "libro.xlsx");
        ASSERT_TRUE(pruebas::EscribirLibroPrueba(
            libro, {{"Artículos",
                     {{"Referencia", "Descripción", "PVP 1", "Fecha Alta", "Compuesto"},
                      {"007", QStringLiteral("Champú «Suave» & más"), 12.5, QDate(2024, 3, 15), true},
                      {"A-2", QVariant(), 3, QDateTime(QDate(1999, 12, 31), QTime(18, 30)), false}}},
                    {"Vacía", {}}},
            constante));
        const LibroXlsx l = LibroXlsx::Abrir(libro);
        EXPECT_EQ(l.hojas(), (QStringList{QStringLiteral("Artículos"), QStringLiteral("Vacía")})) << constante;
        const brv::xlsx::CeldasHoja f = l.leerHoja(QStringLiteral("Artículos"));
        // An assertion, because the cells are then read by position, which makes no sense if the
        // range is smaller.
        ASSERT_EQ(f.filas(), 3) << constante;
        ASSERT_EQ(f.columnas(), 5);
        struct Caso {
            // Positions count from zero within the range read, headings included: row 0 is the
            // headings and row 1 the article "007".
            int fila, columna;
            const char* tipo;
            QVariant valor;
        };
        // The integer 3 comes back as 3.0, as a sheet's numbers are all read as doubles, and a
        // date without a time comes back as a QDateTime at midnight. "007" must stay a text, or
        // its zeros would be lost.
        const Caso casos[] = {
            {0, 2, "texto", QStringLiteral("PVP 1")},
            {1, 0, "texto", QStringLiteral("007")},
            {1, 1, "texto", QStringLiteral("Champú «Suave» & más")},
            {1, 2, "número", 12.5},
            {1, 3, "fecha", QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
            {1, 4, "lógico", true},
            {2, 1, "vacía", QVariant()},
            {2, 2, "número", 3.0},
            {2, 3, "fecha", QDateTime(QDate(1999, 12, 31), QTime(18, 30))},
            {2, 4, "lógico", false},
        };
        for (const Caso& c : casos) {
            const Celda& celda = f.celda(c.fila, c.columna);
            EXPECT_EQ(tipo(celda), QString::fromUtf8(c.tipo)) << c.fila << "," << c.columna << " " << constante;
            EXPECT_EQ(celda.valor, c.valor) << c.fila << "," << c.columna << " " << constante;
        }
        // A sheet with no cells is a valid one: it reads as an empty range and does not throw.
        EXPECT_TRUE(l.leerHoja(QStringLiteral("Vacía")).empty());
    }
}

TEST_F(LeerLibro, UnaHojaQueNoEmpiezaEnA1DaSuRangoUsado)
{
    // The last two numbers place the block at row 2, column 1, and come back as primeraFila and
    // primeraColumna. Inside the block there are an empty column, an empty row and a last row with
    // a single cell.
    pruebas::HojaPrueba h{"Hoja1", {{"Codigo", QVariant(), "Nombre"}, {1, QVariant(), "Ana"}, {}, {2}}, 2, 1};
    ASSERT_TRUE(pruebas::EscribirLibroPrueba(ruta("rango.xlsx"), {h}));
    const brv::xlsx::CeldasHoja f = LibroXlsx::Abrir(ruta("rango.xlsx")).leerHoja("Hoja1");
    EXPECT_EQ(f.primeraFila(), 2);
    EXPECT_EQ(f.primeraColumna(), 1);
    ASSERT_EQ(f.filas(), 4);
    EXPECT_EQ(f.columnas(), 3);
    // Rows are as wide as the whole range, whatever cells they hold, so a caller can index any
    // column of any row.
    EXPECT_EQ(f.fila(1).size(), 3u);
    // Positions are relative to the start of the range, not to A1: "Codigo" is (0, 0) wherever the
    // block lies in the sheet.
    EXPECT_EQ(f.celda(0, 0).valor, QStringLiteral("Codigo"));
    EXPECT_EQ(f.celda(0, 2).valor, QStringLiteral("Nombre"));
    EXPECT_EQ(f.celda(1, 2).valor, QStringLiteral("Ana"));
    EXPECT_EQ(f.celda(2, 0).tipo, Celda::Tipo::Vacia) << "an empty row inside the range stays";
    EXPECT_EQ(f.celda(3, 0).valor, 2.0);
}

TEST_F(LeerLibro, LoQueNoEsUnLibroOUnaHojaQueFaltaSeDiceConSuNombre)
{
    ASSERT_TRUE(pruebas::EscribirLibroPrueba(ruta("bueno.xlsx"), {{"Hoja1", {{"a"}}}}));
    // Plain text under an .xlsx name: the content decides, not the extension.
    QFile texto(ruta("nota.xlsx"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("Referencia;Descripcion\n1;Champú\n");
    texto.close();
    struct Caso {
        QString fichero, hoja;
        const char* dice;
    };
    // The first two cases name no sheet, as opening the file is expected to fail already. The
    // third opens well and fails in leerHoja.
    const Caso casos[] = {
        {ruta("nota.xlsx"), {}, "El fichero nota.xlsx no es un libro de Excel (.xlsx)"},
        {ruta("no-existe.xlsx"), {}, "No existe el libro"},
        {ruta("bueno.xlsx"), "Clientes", "El libro bueno.xlsx no tiene la hoja «Clientes»"},
    };
    for (const Caso& c : casos) {
        try {
            const LibroXlsx l = LibroXlsx::Abrir(c.fichero);
            l.leerHoja(c.hoja);
            ADD_FAILURE() << c.dice;
        } catch (const brv::ErrorNumerado& e) {
            // Callers can recognise any of these failures by one number, and the description tells
            // them apart.
            EXPECT_EQ(e.numero(), brv::xlsx::kErrorLibro);
            EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(c.dice))) << e.descripcion().toStdString();
        }
    }
}

TEST_F(LeerLibro, UnLibroXlsSeConvierteConElConvertidorOSeDiceQueFalta)
{
    // A program in LibreOffice's place that hands back a workbook already made.
    ASSERT_TRUE(pruebas::EscribirLibroPrueba(ruta("hecho.xlsx"), {{"Hoja1", {{"Referencia"}, {"007"}}}}));
    QFile antiguo(ruta("tarifa.xls"));
    ASSERT_TRUE(antiguo.open(QIODevice::WriteOnly));
    antiguo.write("\xD0\xCF\x11\xE0 un libro antiguo");
    antiguo.close();
    const QString programa = ruta("convertidor.sh");
    QFile p(programa);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    // Besides --outdir, this script takes the argument after --convert-to as the extension to
    // write. For tarifa.xls with format xlsx it copies the prepared workbook to tarifa.xlsx in the
    // folder asked for. arg fills in %1 only; the % in ${base%.*} has no digit after it and stays.
    p.write(QStringLiteral("#!/bin/sh\nout=\"\"; prev=\"\"\nfor a in \"$@\"; do [ \"$prev\" = \"--outdir\" ] && out=\"$a\"; "
                           "[ \"$prev\" = \"--convert-to\" ] && formato=\"$a\"; prev=\"$a\"; src=\"$a\"; done\n"
                           "base=$(basename \"$src\"); base=\"${base%.*}\"\ncp '%1' \"$out/$base.$formato\"\n")
                .arg(ruta("hecho.xlsx"))
                .toUtf8());
    // The script must be closed before it is run: its text may still be in the buffer, and Linux
    // refuses to execute a file that is open for writing.
    p.close();
    QFile::setPermissions(programa, QFile::permissions(programa) | QFileDevice::ExeOwner);
    // The same setting serves PDF and workbook conversion.
    brv::FijarProgramaConversionPdf(programa);
    QString motivo;
    EXPECT_TRUE(brv::convertirHojaXlsx(ruta("tarifa.xls"), ruta("tarifa.xlsx"), &motivo)) << motivo.toStdString();
    // The old file holds no real workbook, so reading "007" shows that the result is the one the
    // converter handed back.
    EXPECT_EQ(LibroXlsx::Abrir(ruta("tarifa.xlsx")).leerHoja("Hoja1").celda(1, 0).valor, QStringLiteral("007"));
    // The converter is still in place here, so the failure can only be put down to the missing
    // workbook.
    EXPECT_FALSE(brv::convertirHojaXlsx(ruta("no-existe.xls"), ruta("otra.xlsx"), &motivo));
    EXPECT_TRUE(motivo.contains("No existe el libro")) << motivo.toStdString();
    // This fixture has no TearDown to undo the setting, and the script is deleted with the folder.
    // Clearing it also brings back the search for an installed LibreOffice, on which the next
    // check depends.
    brv::FijarProgramaConversionPdf(QString());
    // Runs only where no LibreOffice is found. The message must then also offer the user a way
    // out: saving the workbook as .xlsx.
    if (brv::ProgramaConversionPdf().isEmpty()) {
        EXPECT_FALSE(brv::convertirHojaXlsx(ruta("tarifa.xls"), ruta("tarifa2.xlsx"), &motivo));
        EXPECT_TRUE(motivo.contains("LibreOffice no está instalado")) << motivo.toStdString();
        EXPECT_TRUE(motivo.contains("guarde el libro como .xlsx")) << motivo.toStdString();
    }
}

// The two corners of the sheet read in a process whose memory may grow by
// 256 MiB: a range of 1,048,576 rows by 16,384 columns held whole would
// take gigabytes; read sparse it is the two cells it holds. The cell
// "ZZZZZ1", 12,356,630 columns in, is refused by its name.
TEST_F(LeerLibro, UnaCeldaEnLaUltimaEsquinaSeLeeConPocaMemoria)
{
    // The reading is done in a child process because a memory limit set here would weigh on the
    // tests that run afterwards. The variable is what tells the child test that it was started
    // from here.
    pruebas::EjecutarEnProcesos(QStringLiteral("LeerLibroHijo.DISABLED_LeeLasEsquinasConLaMemoriaLimitada"),
                                {{{QStringLiteral("BRV_LIBRO_HIJO"), QStringLiteral("1")}}});
}

// The DISABLED_ prefix keeps this test out of ordinary runs, and the variable checked first skips
// it even when disabled tests are asked for. Without both, it could limit the memory of a process
// full of other tests.
TEST(LeerLibroHijo, DISABLED_LeeLasEsquinasConLaMemoriaLimitada)
{
    if (qEnvironmentVariableIsEmpty("BRV_LIBRO_HIJO"))
        GTEST_SKIP();
    QTemporaryDir dir;
    const QString esquina = dir.filePath("esquina.xlsx"), lejana = dir.filePath("lejana.xlsx");
    // Two cells at opposite corners give a range of 1,048,576 × 16,384, over 17,000 million
    // positions, so even one byte for each would far exceed the limit.
    LibroAMano(esquina, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Referencia</t></is></c></row>"
                        "<row r=\"1048576\"><c r=\"XFD1048576\"><v>7</v></c></row>");
    LibroAMano(lejana, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Referencia</t></is></c>"
                       "<c r=\"ZZZZZ1\"><v>7</v></c></row>");
    // Set after both workbooks are written, so that only the reading is held to it. 256 << 20 is
    // 268,435,456 bytes.
    ASSERT_TRUE(pruebas::LimitarMemoria(qint64(256) << 20)) << "the memory of this process cannot be held";
    try {
        const brv::xlsx::CeldasHoja h = LibroXlsx::Abrir(esquina).leerHoja("Hoja1");
        EXPECT_EQ(h.filas(), 1048576);
        EXPECT_EQ(h.columnas(), 16384);
        EXPECT_EQ(h.celda(0, 0).valor, QStringLiteral("Referencia"));
        EXPECT_EQ(h.celda(1048575, 16383).valor, 7.0);
        // A position inside the range that holds no cell is answered as empty, without being
        // stored.
        EXPECT_EQ(h.celda(500000, 16383).tipo, Celda::Tipo::Vacia);
        // The way to go through a sparse sheet: it gives only the rows that hold cells, 2 here,
        // where counting up to filas() would take over a million steps.
        EXPECT_EQ(h.filasConCeldas().size(), 2u);
        EXPECT_THROW(LibroXlsx::Abrir(lejana).leerHoja("Hoja1"), brv::ErrorNumerado);
        try {
            // Read a second time because EXPECT_THROW checks the type but does not hand over the
            // exception, whose text is needed here. If nothing is thrown, the line above has
            // already reported it.
            LibroXlsx::Abrir(lejana).leerHoja("Hoja1");
        } catch (const brv::ErrorNumerado& e) {
            EXPECT_TRUE(e.descripcion().contains("la celda ZZZZZ1 está fuera de la hoja")) << e.descripcion().toStdString();
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory surfaces as bad_alloc, which is turned into a failure that says
        // what went wrong.
        FAIL() << "the read took more than 256 MiB";
    }
}

// References past the sheet's last column (XFD) or row (1048576), however
// many letters or digits they have, are refused naming them, and a sheet
// that is no XML with the parser's line; a date serial past 31-12-9999, or
// no number at all, stays the number it is; a text in runs reads whole.
TEST_F(LeerLibro, LoQueQuedaFueraDeLaHojaSeRechazaYUnaFechaImposibleSigueSiendoNumero)
{
    struct Caso {
        const char* celdas;
        const char* dice; // the refusal; empty: read
    };
    // Column XFD is 24 × 676 + 6 × 26 + 4 = 16,384, so XFE is the first one outside. The
    // references with twenty letters or digits would overflow an integer if converted without a
    // check. A cell without a reference takes the place after the previous one: following XFD1 it
    // falls off the sheet, and in row 1048577 it is the row that is refused. In the last case,
    // style 1 marks the first five cells as dates.
    const Caso casos[] = {
        {"<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>", "la celda XFE1 está fuera de la hoja"},
        {"<row r=\"1\"><c r=\"A1048577\"><v>1</v></c></row>", "la celda A1048577 está fuera de la hoja"},
        {"<row r=\"1\"><c r=\"AAAAAAAAAAAAAAAAAAAA1\"><v>1</v></c></row>",
         "la celda AAAAAAAAAAAAAAAAAAAA1 está fuera de la hoja"},
        {"<row r=\"1\"><c r=\"A99999999999999999999\"><v>1</v></c></row>",
         "la celda A99999999999999999999 está fuera de la hoja"},
        {"<row r=\"1048577\"><c><v>1</v></c></row>", "la fila 1048577 está fuera de la hoja"},
        {"<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>", "la fila 1 tiene celdas más allá de la columna XFD"},
        {"<row r=\"1\"><c r=\"A1\"><v>1</v></row>", "(línea 1)"}, // a sheet that is no XML
        {"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>1e308</v></c><c r=\"B1\" s=\"1\"><v>2958465</v></c>"
         "<c r=\"C1\" s=\"1\"><v>2958466</v></c><c r=\"D1\" s=\"1\"><v>-1</v></c><c r=\"E1\" s=\"1\"><v>nan</v></c>"
         "<c r=\"F1\" t=\"inlineStr\"><is><r><t>Cham</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">pú </t></r>"
         "<rPh sb=\"0\" eb=\"1\"><t>fonética</t></rPh></is></c></row>",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.celdas);
        const QString libro = ruta("mano.xlsx");
        // Every case uses the same file name, so the previous workbook is removed first and cannot
        // be read in place of the new one.
        QFile::remove(libro);
        LibroAMano(libro, QString::fromUtf8(c.celdas));
        // An empty text marks the case that must be read; the others must be refused and go on to
        // the next one without reaching the value checks below.
        if (*c.dice) {
            try {
                LibroXlsx::Abrir(libro).leerHoja("Hoja1");
                ADD_FAILURE() << "read";
            } catch (const brv::ErrorNumerado& e) {
                EXPECT_EQ(e.numero(), brv::xlsx::kErrorLibro);
                // The start is the same for every refusal and names the sheet and the workbook;
                // what follows it says which cell, row or line is at fault.
                EXPECT_TRUE(e.descripcion().startsWith("No se puede leer la hoja «Hoja1» del libro mano.xlsx: "))
                    << e.descripcion().toStdString();
                EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(c.dice))) << e.descripcion().toStdString();
            }
            continue;
        }
        const brv::xlsx::CeldasHoja h = LibroXlsx::Abrir(libro).leerHoja("Hoja1");
        EXPECT_EQ(tipo(h.celda(0, 0)), "número");
        // Far too large for any calendar, so despite its date style the cell keeps its number
        // exactly.
        EXPECT_EQ(h.celda(0, 0).valor.toDouble(), 1e308);
        // 2958465 days after 30-12-1899 is the last day a date may carry.
        EXPECT_EQ(h.celda(0, 1).valor, QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
        // 2958466 is one day more than the cell before it, which would fall in the year 10000, so
        // it stays a number.
        EXPECT_EQ(tipo(h.celda(0, 2)), "número");
        EXPECT_EQ(h.celda(0, 3).valor.toDouble(), -1.0);
        // A NaN is not equal even to itself, so a comparison with EXPECT_EQ could never pass.
        EXPECT_TRUE(std::isnan(h.celda(0, 4).valor.toDouble()));
        // A text in runs is their texts, its blanks kept, without the phonetic guide.
        EXPECT_EQ(h.celda(0, 5).valor, QStringLiteral("Champú "));
    }
}

} // namespace
