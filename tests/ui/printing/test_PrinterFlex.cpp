// Grids printed with their heading and closing lines into a PDF file and
// read back; how a grid fills the printable table.

#include "core/impresion/Impresion.h"

#include "core/Rutas.h"
#include "platform/Errores.h"
#include "platform/print/Superficie.h"
#include "ui/printing/PrinterFlex.h"
#include "ui/printing/RejillaFlex.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace brv;
using pruebas::lineas;

namespace {

const QFont Fuente(QStringLiteral("DejaVu Sans"), 9);

// A cash-closing history: one fixed row and n rows.
RejillaFlex historico(int n)
{
    // One row more than n: row 0 holds the titles and is the fixed one, so the data rows run from
    // 1 to n.
    RejillaFlex g(n + 1, 3, 1, Fuente);
    const QStringList titulos{"Fecha", "Concepto", "Importe"};
    for (int c = 0; c < 3; ++c)
        g.setTextMatrix(0, c, titulos[c]);
    for (int f = 1; f <= n; ++f) {
        // The day stays between 1 and 28, valid in March, however many rows are asked for. Row 1
        // gives 02, row 27 gives 28 and row 28 starts again at 01.
        g.setTextMatrix(f, 0, QStringLiteral("%1-03-2024").arg(f % 28 + 1, 2, 10, QLatin1Char('0')));
        g.setTextMatrix(f, 1, QStringLiteral("Cierre %1").arg(f));
        g.setTextMatrix(f, 2, QStringLiteral("%1,00").arg(f * 10));
    }
    g.setColWidth(0, 1500);
    g.setColWidth(1, 3000);
    g.setColWidth(2, 1500);
    // Grid alignment 7 becomes alignment 2 in the printed table; the test of AlineacionTabla below
    // has the whole mapping.
    g.setColAlignment(2, 7);
    return g;
}

class GridEnPdf : public pruebas::ConImpresora {};

TEST_F(GridEnPdf, EncabezadosTablaYCierre)
{
    PrinterFlex flex;
    flex.TextEncabezado1 = "Cierres de caja";
    flex.SizeEncabezado1 = 14;
    // The line break inside the second heading has to come out as two printed lines, which is why
    // the page below has three lines before the table.
    flex.TextEncabezado2 = "Desde 01-03-2024\nHasta 15-03-2024";
    flex.SizeEncabezado2 = 12;
    flex.TextPiePagina = "Fecha: 15/03/24";
    flex.SizePiePagina = 10;
    // This closes the job after the grid. The PDF is read back straight afterwards, so it must be
    // finished by then.
    flex.FinDocumento = true;
    flex.ImprimirFlexGrid(historico(3));
    EXPECT_TRUE(dialogos().preguntas().empty());
    const QStringList paginas = paginasPdf();
    ASSERT_EQ(paginas.size(), 1);
    // A grid row is read back as one line with its cells joined by a blank. The first data row
    // shows 02-03-2024 because its day is 1 % 28 + 1.
    EXPECT_EQ(lineas(paginas[0]), (QStringList{
                                       "Cierres de caja",
                                       "Desde 01-03-2024",
                                       "Hasta 15-03-2024",
                                       "Fecha Concepto Importe",
                                       "02-03-2024 Cierre 1 10,00",
                                       "03-03-2024 Cierre 2 20,00",
                                       "04-03-2024 Cierre 3 30,00",
                                       "Fecha: 15/03/24",
                                   }));
}

TEST_F(GridEnPdf, LaCabeceraDeLaTablaEnCadaPaginaYElCierreUnaVez)
{
    PrinterFlex flex;
    flex.TextEncabezado1 = "Cierres";
    flex.TextPiePagina = "Fin";
    flex.FinDocumento = true;
    // 150 rows are meant to exceed one page; the assertion on two pages below stops the test if
    // they do not, as the repeated heading would then go unproved.
    flex.ImprimirFlexGrid(historico(150));
    const QStringList paginas = paginasPdf();
    ASSERT_GE(paginas.size(), 2);
    int filas = 0;
    for (int i = 0; i < paginas.size(); ++i) {
        const QStringList l = lineas(paginas[i]);
        const int cabecera = i == 0 ? 1 : 0; // the heading line, first page only
        ASSERT_GT(l.size(), cabecera);
        EXPECT_EQ(l[cabecera], "Fecha Concepto Importe");
        // On the first page the heading line and the table's title row are taken off, on later
        // pages only the title row. What remains adds up to 151 only if no row is lost or printed
        // twice at a page break.
        filas += int(l.size()) - cabecera - 1;
    }
    EXPECT_EQ(filas, 150 + 1); // the rows and the closing line
    EXPECT_EQ(textoPdf().count("Fin"), 1);
    EXPECT_EQ(lineas(paginas.last()).last(), "Fin");
}

TEST_F(GridEnPdf, OrientacionYCentradoDelPrimerEncabezado)
{
    // The printable width is the A4 page less 5 mm at each side; a centred
    // line has its middle at the middle of the page: 105 mm on portrait
    // paper, 148.5 mm on landscape paper.
    const std::vector<std::pair<int, double>> casos{{0, 105}, {1, 105}, {2, 148.5}, {-1, 148.5}};
    // Orientations 0 and 1 both print on portrait paper, while 2 and -1 both print on landscape.
    for (const auto& [orientacion, centroMm] : casos) {
        SCOPED_TRACE(orientacion);
        // A new surface for each turn, so that the paper orientation and the document of the
        // previous turn do not carry over.
        FijarImpresoraPrograma(SuperficieImpresion::EnPdf(pdf()));
        PrinterFlex flex;
        flex.Orientacion = orientacion;
        flex.TextEncabezado1 = "Cierres";
        flex.FinDocumento = true;
        flex.ImprimirFlexGrid(historico(2));
        const QRectF caja = cajaPalabra("Cierres");
        ASSERT_FALSE(caja.isEmpty());
        // The position is worked out in PDF points, 72 to the inch: 105 mm is 10.5 cm, about 297.6
        // points from the left edge. One point of difference is allowed for rounding.
        EXPECT_NEAR(caja.center().x(), centroMm / 10 * pruebas::PuntosPorCm, 1.0);
    }
}

TEST_F(GridEnPdf, SegundoEncabezadoCentradoOAlMargen)
{
    // The first position is the left margin, the second the middle of the 21 cm wide A4 page.
    const std::vector<std::pair<bool, double>> casos{{false, pruebas::MargenCm}, {true, 10.5}};
    for (const auto& [centrar, posicionCm] : casos) {
        SCOPED_TRACE(centrar);
        FijarImpresoraPrograma(SuperficieImpresion::EnPdf(pdf()));
        PrinterFlex flex;
        flex.TextEncabezado1 = "Cierres de caja del salon";
        // The word Marzo appears nowhere else on the page, as the grid writes its months in
        // digits, so the box found is that of the second heading.
        flex.TextEncabezado2 = "Marzo";
        flex.CentrarEncabezado2 = centrar;
        flex.FinDocumento = true;
        flex.ImprimirFlexGrid(historico(1));
        const QRectF caja = cajaPalabra("Marzo");
        ASSERT_FALSE(caja.isEmpty());
        // A centred line is measured at its middle and a line at the margin by its left edge,
        // because only those points do not depend on the width of the word.
        const double medido = centrar ? caja.center().x() : caja.left();
        EXPECT_NEAR(medido, posicionCm * pruebas::PuntosPorCm, 1.5);
    }
}

// Without FinDocumento the job is left open after the grid, and whoever started it has to end it.
// The test does so itself before reading the file.
TEST_F(GridEnPdf, SinFinDocumentoElTrabajoQuedaAbierto)
{
    PrinterFlex flex;
    flex.ImprimirFlexGrid(historico(2));
    EXPECT_TRUE(ImpresoraPrograma().documentoAbierto());
    ASSERT_TRUE(ImpresoraPrograma().terminarDocumento());
    EXPECT_TRUE(textoPdf().contains("Cierre 2"));
}

TEST_F(GridEnPdf, UnTrabajoFallidoSeCierraYSeAvisa)
{
    // The path lies in a folder that does not exist, so the job cannot write its file.
    FijarImpresoraPrograma(SuperficieImpresion::EnPdf(carpeta_->ruta("no-existe/salida.pdf")));
    // The error box appears inside ImprimirFlexGrid, so its answer has to be waiting beforehand.
    dialogos().responder(Respuesta::Aceptar);
    PrinterFlex flex;
    flex.FinDocumento = true;
    flex.ImprimirFlexGrid(historico(2));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].titulo, "Error");
    EXPECT_EQ(dialogos().preguntas()[0].icono, Icono::Critico);
    // The box names the file the print wanted.
    EXPECT_TRUE(dialogos().preguntas()[0].texto.contains("No se puede escribir el archivo PDF «"
                                                          + carpeta_->ruta("no-existe/salida.pdf") + "»."))
        << dialogos().preguntas()[0].texto.toStdString();
    // The failure must not leave the job open, or the next print on the program's printer would
    // continue a broken document.
    EXPECT_FALSE(ImpresoraPrograma().documentoAbierto());
    // The surface keeps working for the next print.
    EXPECT_EQ(ImpresoraPrograma().colorTexto(), QColor(Qt::black));
}

TEST_F(GridEnPdf, LaImpresoraElegidaNoCambiaLaDelPrograma)
{
    // The chosen printer does not exist here: that print goes to a PDF
    // file of its own and says so, and the program's printer is still the
    // one it was.
    dialogos().responder(Respuesta::Aceptar);
    PrinterFlex flex;
    // The first heading also names the substitute file, as the path below shows.
    flex.TextEncabezado1 = "Cierres de caja";
    EleccionImpresora eleccion;
    eleccion.impresora = "Impresora de otra sala";
    flex.Impresora = eleccion;
    // FinDocumento is not set, yet the file can be read below: a print that goes to a printer of
    // its own is finished without it, since no later print will continue that job.
    flex.ImprimirFlexGrid(historico(2));
    const QString ruta = RutaEnDatos("Impresiones/Cierres de caja.pdf");
    EXPECT_EQ(dialogos().textos(),
              QStringList{"No se puede imprimir en la impresora «Impresora de otra sala»: no está instalada en este "
                          "equipo.\nSe ha guardado la impresión en el archivo:\n" + QDir::toNativeSeparators(ruta)});
    QProcess lector;
    lector.start("pdftotext", {"-layout", ruta, "-"});
    // The text is extracted by the external program pdftotext, so this test fails on a computer
    // that cannot run it.
    ASSERT_TRUE(lector.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(lector.readAllStandardOutput()).contains("Cierre 2"));
    // Removed once read, so that a later run cannot mistake this copy for its own.
    QFile::remove(ruta);
    EXPECT_EQ(ImpresoraPrograma().nombre(), pdf());

    // No printer is chosen this time, so the print has to land in the program's own PDF file.
    PrinterFlex siguiente;
    siguiente.FinDocumento = true;
    siguiente.ImprimirFlexGrid(historico(2));
    EXPECT_TRUE(textoPdf().contains("Cierre 2"));
}

// ---- Filling the table from the grid ----

TEST(LlenarTablaDesdeGrid, AjusteDeColumnas)
{
    struct Caso {
        const char* nombre;
        int filasFijas;
        std::vector<double> anchos;
        double ancho;
        std::vector<double> esperados;
    };
    // Each width is multiplied by the wanted total over the sum of the widths. In the first case
    // 8000 / (1000 + 3000 + 0) = 2, so 1000 becomes 2000, 3000 becomes 6000 and the hidden column
    // stays at 0. A total of -1 means no adjustment, and a sum of 0 must not be divided by.
    const std::vector<Caso> casos{
        {"ProporcionalConColumnaOculta", 1, {1000, 3000, 0}, 8000, {2000, 6000, 0}},
        {"SinAjusteQuedanLosDeLaRejilla", 1, {1000, 3000, 0}, -1, {1000, 3000, 0}},
        {"SinFilasFijasTambienSeAjusta", 0, {1000, 1000, 2000}, 6000, {1500, 1500, 3000}},
        {"TodasOcultasNoDivideEntreCero", 0, {0, 0, 0}, 6000, {0, 0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        RejillaFlex g(3, 3, c.filasFijas);
        for (int j = 0; j < 3; ++j)
            g.setColWidth(j, c.anchos[std::size_t(j)]);
        clsTablePrint t;
        LlenarTablaDesdeGrid(t, g, c.ancho);
        for (int j = 0; j < 3; ++j)
            EXPECT_DOUBLE_EQ(t.ColWidth(j), c.esperados[std::size_t(j)]);
    }
}

// Grid rows 0 and 1 are fixed and become header rows 0 and 1; grid rows 2 and 3 become body rows 0
// and 1. A body index is therefore the grid row less FixedRows, and the font, the picture and the
// row merging must follow the same shift.
TEST(LlenarTablaDesdeGrid, FilasFijasComoCabeceraYCeldasDelCuerpo)
{
    RejillaFlex g(4, 2, 2, Fuente);
    g.setTextMatrix(0, 0, "Zona");
    g.setTextMatrix(1, 1, "Total");
    g.setTextMatrix(2, 0, "Norte");
    g.setTextMatrix(3, 1, "12,50");
    QFont cursiva = Fuente;
    cursiva.setItalic(true);
    g.Celda(3, 1).fuente = cursiva;
    QImage foto(10, 10, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    g.Celda(2, 1).imagen = foto;
    g.setMergeRow(0, true);
    g.setMergeRow(3, true);
    g.setMergeCol(1, true);
    g.GridLineWidth = 2;
    g.RowHeightMin = 300;

    clsTablePrint t;
    LlenarTablaDesdeGrid(t, g, -1);
    EXPECT_EQ(t.HeaderRows(), 2);
    EXPECT_EQ(t.Rows(), 2);
    EXPECT_FALSE(t.HasFooter());
    EXPECT_EQ(t.HeaderText(0, 0), "Zona");
    EXPECT_EQ(t.HeaderText(1, 1), "Total");
    // Header cells are printed in bold through a copy of the font. The table hands out its own
    // font, so the grid on screen does not change when it is printed.
    EXPECT_TRUE(t.HeaderFont(1, 1)->bold());
    EXPECT_FALSE(g.Celda(1, 1).fuente.bold()); // the grid keeps its own font
    EXPECT_EQ(t.TextMatrix(0, 0), "Norte");
    EXPECT_EQ(t.TextMatrix(1, 1), "12,50");
    EXPECT_TRUE(t.FontMatrix(1, 1)->italic());
    EXPECT_FALSE(t.FontMatrix(0, 0)->bold());
    EXPECT_FALSE(t.PictureMatrix(0, 1).isNull());
    EXPECT_TRUE(t.PictureMatrix(0, 0).isNull());
    EXPECT_TRUE(t.MergeHeaderRow(0));
    EXPECT_FALSE(t.MergeHeaderRow(1));
    EXPECT_FALSE(t.MergeRow(0));
    // Merging was set on grid row 3, which is body row 3 - 2 = 1; the same mark on grid row 0 went
    // to the header.
    EXPECT_TRUE(t.MergeRow(1));
    // Column merging has no such split: one mark on the grid's column applies to the body and to
    // the header.
    EXPECT_TRUE(t.MergeCol(1));
    EXPECT_TRUE(t.MergeHeaderCol(1));
    EXPECT_FALSE(t.MergeCol(0));
    EXPECT_EQ(t.LineThickness, 2);
    EXPECT_EQ(t.HeaderLineThickness, 4);
    EXPECT_EQ(t.RowHeightMin, 300);
    EXPECT_EQ(t.HeaderRowHeightMin, 300);
    EXPECT_EQ(t.CellXOffset, 60);
    EXPECT_EQ(t.CellYOffset, 30);
    EXPECT_TRUE(t.ResizeCellsToPicHeight);
    EXPECT_TRUE(t.PrintHeaderOnEveryPage);
    EXPECT_FALSE(t.CenterMergedHeader);
}

// With one row, and that one fixed, there is nothing left for the body: 1 - 1 = 0 rows, and the
// header is still filled.
TEST(LlenarTablaDesdeGrid, SoloFilasFijasDaUnaTablaSinCuerpo)
{
    RejillaFlex g(1, 2, 1);
    clsTablePrint t;
    LlenarTablaDesdeGrid(t, g, -1);
    EXPECT_EQ(t.Rows(), 0);
    EXPECT_EQ(t.HeaderRows(), 1);
}

TEST(LlenarTablaDesdeGrid, AlineacionDeLasColumnas)
{
    // From 0 to 8 the table's value is the grid's divided by 3 without remainder, so 7 gives 2.
    // The value 9 does not follow this and gives 0. Values outside 0 to 9 have no equivalent and
    // give nullopt.
    const std::vector<std::pair<int, std::optional<int>>> casos{
        {0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 2}, {9, 0}, {10, std::nullopt}, {-1, std::nullopt},
    };
    for (const auto& [rejilla, tabla] : casos) {
        SCOPED_TRACE(rejilla);
        EXPECT_EQ(AlineacionTabla(rejilla), tabla);
    }
    RejillaFlex g(2, 2, 1);
    g.setColAlignment(0, 7);
    // 12 has no equivalent, so the column is skipped and keeps the value the table began with.
    g.setColAlignment(1, 12);
    clsTablePrint t;
    LlenarTablaDesdeGrid(t, g, -1);
    EXPECT_EQ(t.ColAlignment(0), 2);
    EXPECT_EQ(t.ColAlignment(1), 0); // left as the table starts
}

TEST(RejillaDeLista, TitulosFilasAnchosYAlineaciones)
{
    // The second row brings one cell for two columns; the missing one must come out as an empty
    // text and not shift or stop the filling.
    const ListaImprimible lista = pruebas::listaDe({{"Codigo", 1200, false}, {"Saldo", 1500, true}},
                                                   {{"C1", "1,50"}, {"C2"}});
    const RejillaFlex g = RejillaDeLista(lista);
    // One title row is added to the two rows of the list, so list row 0 is grid row 1.
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.TextMatrix(0, 1), "Saldo");
    EXPECT_EQ(g.TextMatrix(1, 1), "1,50");
    EXPECT_EQ(g.TextMatrix(2, 1), "");
    EXPECT_EQ(g.ColWidth(0), 1200);
    EXPECT_EQ(AlineacionTabla(g.ColAlignment(0)), 0);
    // The column declared with true ends with alignment 2 in the table and the one with false with
    // 0. The check goes through AlineacionTabla, so it does not depend on which grid code of each
    // group was used.
    EXPECT_EQ(AlineacionTabla(g.ColAlignment(1)), 2);
    EXPECT_EQ(g.Celda(2, 0).fuente.family(), "DejaVu Sans");
    EXPECT_EQ(g.Celda(2, 0).fuente.pointSizeF(), 8);
}

} // namespace
