// The printable table: its storage rules, and what it draws on a surface
// whose text heights are known (every line 220 twips high).

#include "SalidaFalsa.h"

#include "apoyo/ImprimirQt.h"
#include "platform/Errores.h"
#include "ui/printing/clsTablePrint.h"

#include <gtest/gtest.h>

using namespace brv;
using pruebas::SalidaFalsa;

namespace {

// Checks the printable table in two halves: the rules by which it stores its data, then what it
// draws. Storage tests write through the setters and read back, with numeroError turning a thrown
// ErrorNumerado into its number, or 0 if nothing was thrown. Drawing tests build a table with
// tablaDeFilas or tablaDeTextos, draw it on a SalidaFalsa and compare the texts, lines and
// pictures recorded there with positions in twips. Counts and the footer flag are set before any
// content, because setting a count empties the table.
int numeroError(const std::function<void()>& accion)
{
    try {
        accion();
    } catch (const ErrorNumerado& e) {
        return e.numero();
    }
    return 0;
}

// ---- Storage ----

TEST(clsTablePrintDatos, UnaTablaNuevaTieneCincoFilasDosColumnasYPie)
{
    clsTablePrint t;
    EXPECT_EQ(t.Rows(), 5);
    EXPECT_EQ(t.Cols(), 2);
    EXPECT_EQ(t.HeaderRows(), 1);
    EXPECT_TRUE(t.HasFooter());
    EXPECT_EQ(t.ColWidth(0), 15);
    EXPECT_EQ(t.ColWidth(1), 15);
    EXPECT_EQ(t.TextMatrix(4, 1), "");
    EXPECT_EQ(t.FooterText(1), "");
    EXPECT_EQ(t.LineThickness, 1);
    EXPECT_EQ(t.HeaderLineThickness, 1);
    EXPECT_EQ(t.FooterLineThickness, 1);
}

// Zero rows is a valid count that leaves no body cell, so even a write with -1 for both indices
// raises 9. The header is stored apart and stays readable.
TEST(clsTablePrintDatos, SinFilasNoHayCuerpo)
{
    clsTablePrint t;
    t.setRows(0);
    EXPECT_EQ(numeroError([&] { t.TextMatrix(0, 0); }), 9);
    EXPECT_EQ(numeroError([&] { t.ColFont(0); }), 9);
    EXPECT_EQ(numeroError([&] { t.setTextMatrix(-1, -1, "x"); }), 9);
    EXPECT_EQ(t.HeaderText(0, 0), "");
}

// Setting any of the three counts puts the table back to its defaults. RowsConElMismoValor sets 5
// on a table that already has 5 rows, so the reset does not depend on the value changing.
TEST(clsTablePrintDatos, CambiarUnRecuentoVaciaTodosLosDatos)
{
    const std::vector<std::pair<const char*, std::function<void(clsTablePrint&)>>> cambios{
        {"Cols", [](clsTablePrint& t) { t.setCols(3); }},
        {"RowsConElMismoValor", [](clsTablePrint& t) { t.setRows(5); }},
        {"HeaderRows", [](clsTablePrint& t) { t.setHeaderRows(1); }},
    };
    for (const auto& [nombre, cambiar] : cambios) {
        SCOPED_TRACE(nombre);
        clsTablePrint t;
        t.setTextMatrix(1, 1, "texto");
        t.setHeaderText(0, 1, "cabecera");
        t.setFontMatrix(1, 1, std::make_shared<QFont>("Arial"));
        t.setPictureMatrix(1, 1, QImage(2, 2, QImage::Format_RGB32));
        t.setColWidth(1, 2000);
        t.setColAlignment(1, 2);
        t.setMergeCol(1, true);
        t.setMergeRow(1, true);
        t.setFooterText(1, "pie");
        cambiar(t);
        EXPECT_EQ(t.TextMatrix(1, 1), "");
        EXPECT_EQ(t.HeaderText(0, 1), "");
        EXPECT_EQ(t.FontMatrix(1, 1), nullptr);
        EXPECT_TRUE(t.PictureMatrix(1, 1).isNull());
        EXPECT_EQ(t.ColWidth(1), 15);
        EXPECT_EQ(t.ColAlignment(1), 0);
        EXPECT_FALSE(t.MergeCol(1));
        EXPECT_FALSE(t.MergeRow(1));
        EXPECT_EQ(t.FooterText(1), "");
    }
}

// HasFooter takes effect when the storage is sized. Turning it off keeps the old cells until
// setRows(3); turning it on again gives no footer until setCols(2), which resizes although there
// are already 2 columns.
TEST(clsTablePrintDatos, ElPieSigueALaBanderaAlDimensionar)
{
    clsTablePrint t;
    t.setHasFooter(false);
    EXPECT_EQ(t.FooterText(0), ""); // still stored until the next count change
    t.setRows(3);
    EXPECT_EQ(numeroError([&] { t.FooterText(0); }), 9);
    EXPECT_EQ(numeroError([&] { t.setFooterFont(0, nullptr); }), 9);
    t.setHasFooter(true);
    EXPECT_EQ(numeroError([&] { t.setFooterText(0, "x"); }), 9);
    t.setCols(2);
    t.setFooterText(0, "x");
    EXPECT_EQ(t.FooterText(0), "x");
}

TEST(clsTablePrintDatos, MenosUnoEscribeTodaLaDimension)
{
    clsTablePrint t;
    t.setRows(3);
    t.setCols(3);
    t.setTextMatrix(-1, -1, "todo");
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(t.TextMatrix(f, c), "todo");
    t.setTextMatrix(-1, 1, "columna");
    t.setTextMatrix(2, -1, "fila");
    EXPECT_EQ(t.TextMatrix(0, 1), "columna");
    EXPECT_EQ(t.TextMatrix(0, 0), "todo");
    EXPECT_EQ(t.TextMatrix(2, 1), "fila");
    t.setColWidth(-1, 1000);
    EXPECT_EQ(t.ColWidth(0), 1000);
    EXPECT_EQ(t.ColWidth(2), 1000);
    const FuenteCelda negrita = std::make_shared<QFont>("Arial", 10, QFont::Bold);
    // Setting a column font writes it to the cells of that column. EXPECT_EQ compares the shared
    // pointers by address, so the cells must hold this same QFont, not an equal copy.
    t.setColFont(2, negrita);
    EXPECT_EQ(t.FontMatrix(0, 2), negrita);
    EXPECT_EQ(t.FontMatrix(2, 2), negrita);
    EXPECT_EQ(t.ColFont(2), negrita);
    EXPECT_EQ(t.FontMatrix(0, 1), nullptr);
}

TEST(clsTablePrintDatos, IndicesYValoresNoValidos)
{
    struct Caso {
        const char* nombre;
        std::function<void(clsTablePrint&)> accion;
        int error;
    };
    // A count below its minimum raises 380, an index out of range 9. Rows may be 0, but Cols and
    // HeaderRows start at 1. The wildcard -1 works for writes such as setTextMatrix; the merge
    // flag setters and the TextMatrix reader reject it.
    const std::vector<Caso> casos{
        {"RowsNegativo", [](clsTablePrint& t) { t.setRows(-1); }, 380},
        {"ColsCero", [](clsTablePrint& t) { t.setCols(0); }, 380},
        {"HeaderRowsCero", [](clsTablePrint& t) { t.setHeaderRows(0); }, 380},
        {"MergeRowMenosUno", [](clsTablePrint& t) { t.setMergeRow(-1, true); }, 9},
        {"MergeColMenosUno", [](clsTablePrint& t) { t.setMergeCol(-1, true); }, 9},
        {"LeerConMenosUno", [](clsTablePrint& t) { t.TextMatrix(-1, 0); }, 9},
        {"FilaFuera", [](clsTablePrint& t) { t.setTextMatrix(5, 0, "x"); }, 9},
        {"ColumnaFuera", [](clsTablePrint& t) { t.setColWidth(2, 1); }, 9},
        {"FilaDeCabeceraFuera", [](clsTablePrint& t) { t.setHeaderText(1, 0, "x"); }, 9},
        {"ColumnaMenosDos", [](clsTablePrint& t) { t.setTextMatrix(0, -2, "x"); }, 9},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        clsTablePrint t;
        t.setTextMatrix(0, 0, "queda");
        EXPECT_EQ(numeroError([&] { c.accion(t); }), c.error);
        // A rejected call changes nothing: the counts stay as they were and the text written
        // before is still there, so no reset took place either.
        EXPECT_EQ(t.Rows(), 5);
        EXPECT_EQ(t.Cols(), 2);
        EXPECT_EQ(t.HeaderRows(), 1);
        EXPECT_EQ(t.TextMatrix(0, 0), "queda");
    }
}

// ---- Drawing ----

// A table of n rows "F0"… in one 3000-twip column, header "Cab", footer "Pie",
// no offsets, no margins.
clsTablePrint tablaDeFilas(int n, bool conPie = true)
{
    // The order matters. The next count setter reads the footer flag to decide whether footer
    // cells exist, and both counts come before the width and the texts, which they would wipe.
    clsTablePrint t;
    t.setHasFooter(conPie);
    t.setCols(1);
    t.setRows(n);
    t.setColWidth(0, 3000);
    t.setHeaderText(0, 0, "Cab");
    for (int f = 0; f < n; ++f)
        t.setTextMatrix(f, 0, QStringLiteral("F%1").arg(f));
    if (conPie)
        t.setFooterText(0, "Pie");
    return t;
}

// Draws the table on the surface; the NewPage handler starts a page and
// notes the last printed row it was given.
QList<int> dibujar(clsTablePrint& t, SalidaFalsa& s, int desde = 0, int paginaInicial = 1)
{
    // Each entry is the zero-based index of the last row printed before a break, or -1 if there
    // was none. With 25 rows and 10 to a page the list is {9, 19}; no break follows the last page.
    QList<int> avisos;
    t.NewPage = [&](SalidaTabla&, bool&, bool&, int ultima) {
        avisos << ultima;
        s.nuevaPagina();
    };
    t.DrawTable(s, desde, paginaInicial);
    return avisos;
}

// Which page each body text "F…" was drawn on, in drawing order.
QList<int> paginasDeFilas(const SalidaFalsa& s)
{
    // Rows are told from header and footer by their first letter alone, so those texts must not
    // begin with F. Pages count from 0 here, while the page number given to DrawTable starts at 1.
    QList<int> r;
    for (const auto& t : s.textos)
        if (t.texto.startsWith('F'))
            r << t.pagina;
    return r;
}

TEST(clsTablePrintDibujo, AltoDeFilaConMinimoYDesplazamiento)
{
    // RowHeightMin 200 with CellYOffset 30 and a text 220 high: rows of
    // 220 + 2 × 30 = 280.
    clsTablePrint t = tablaDeFilas(3);
    t.RowHeightMin = 200;
    t.CellYOffset = 30;
    SalidaFalsa s(100000);
    dibujar(t, s);
    // One line is drawn at the top of each row, so the gap between two lines is a row's height.
    // The minimum of 200 has no effect because 280 already exceeds it.
    ASSERT_EQ(s.lineas.size(), 3);
    EXPECT_DOUBLE_EQ(s.lineas[1].y - s.lineas[0].y, 280);
    EXPECT_DOUBLE_EQ(s.lineas[2].y - s.lineas[1].y, 280);
    EXPECT_DOUBLE_EQ(s.buscar("F1")[0].rectangulo.height(), 280);
}

// Only whole rows count: room for 9.99 gives 9. With the header on the first page only, later
// pages hold 11 rows, so the breaks report 9 and 9 + 11 = 20. Starting on page 2 there is no
// header, which gives 10 and 21. In the last case 20 rows would fill two pages exactly, but the
// footer needs 220 as well, so row 19 moves with it to a third page and the second break reports
// 18.
TEST(clsTablePrintDibujo, FilasPorPagina)
{
    struct Caso {
        const char* nombre;
        int filas;
        double altoPagina;
        bool cabeceraEnCadaPagina;
        int paginaInicial;
        QList<int> avisos; // last printed row at each NewPage
    };
    // Header 220, rows 220, footer 220; a page of 2420 takes the header and
    // 10 rows, or 11 rows without the header.
    const std::vector<Caso> casos{
        {"VeinticincoFilasDiezPorPagina", 25, 2420, true, 1, {9, 19}},
        {"NueveConNoventaYNueveSeRedondeaAbajo", 25, 220 + 9.99 * 220, true, 1, {8, 17}},
        {"CabeceraSoloEnLaPrimera", 25, 2420, false, 1, {9, 20}},
        {"EmpezandoEnLaPaginaDosSinCabecera", 25, 2420, false, 2, {10, 21}},
        {"UltimaPaginaJustaSinSitioParaElPie", 20, 2420, true, 1, {9, 18}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        clsTablePrint t = tablaDeFilas(c.filas);
        t.PrintHeaderOnEveryPage = c.cabeceraEnCadaPagina;
        SalidaFalsa s(c.altoPagina);
        EXPECT_EQ(dibujar(t, s, 0, c.paginaInicial), c.avisos);
        // Every row once, in order.
        QStringList filas;
        for (const auto& tx : s.textos)
            if (tx.texto.startsWith('F'))
                filas << tx.texto;
        ASSERT_EQ(filas.size(), c.filas);
        EXPECT_EQ(filas.last(), QStringLiteral("F%1").arg(c.filas - 1));
        // The footer once, on the last page.
        ASSERT_EQ(s.buscar("Pie").size(), 1);
        EXPECT_EQ(s.buscar("Pie")[0].pagina, s.pagina);
    }
}

// By default the header goes on page 1 only, judged by the page number passed to DrawTable. The
// third table starts at 2 and gets none, even on the first sheet it draws.
TEST(clsTablePrintDibujo, CabeceraSegunLaPagina)
{
    clsTablePrint t = tablaDeFilas(25);
    SalidaFalsa s(2420);
    dibujar(t, s);
    ASSERT_EQ(s.buscar("Cab").size(), 1);
    EXPECT_EQ(s.buscar("Cab")[0].pagina, 0);

    clsTablePrint t2 = tablaDeFilas(25);
    t2.PrintHeaderOnEveryPage = true;
    SalidaFalsa s2(2420);
    dibujar(t2, s2);
    ASSERT_EQ(s2.buscar("Cab").size(), 3);
    EXPECT_EQ(s2.buscar("Cab")[2].pagina, 2);

    clsTablePrint t3 = tablaDeFilas(25);
    SalidaFalsa s3(2420);
    dibujar(t3, s3, 0, 2);
    EXPECT_TRUE(s3.buscar("Cab").isEmpty());
}

// The break comes before the header too: nothing is drawn on page 0, the handler is told -1, and
// the header goes to page 1 with the rows although it is not set to repeat.
TEST(clsTablePrintDibujo, SinSitioParaUnaFilaLaPaginaQuedaVacia)
{
    clsTablePrint t = tablaDeFilas(3);
    t.MarginTop = 100;
    SalidaFalsa s(2420);
    s.setCurrentY(2300); // 120 left: less than a row
    EXPECT_EQ(dibujar(t, s), QList<int>{-1});
    EXPECT_EQ(paginasDeFilas(s), (QList<int>{1, 1, 1}));
    // The next page starts at the top margin.
    EXPECT_DOUBLE_EQ(s.buscar("Cab")[0].rectangulo.top(), 100);
}

TEST(clsTablePrintDibujo, CancelarDetieneLaImpresion)
{
    clsTablePrint t = tablaDeFilas(25);
    SalidaFalsa s(2420);
    // Setting the third argument makes DrawTable return after the 10 rows that fit under the
    // header, leaving out the other 15 and the footer.
    t.NewPage = [](SalidaTabla&, bool&, bool& cancelar, int) { cancelar = true; };
    t.DrawTable(s, 0, 1);
    EXPECT_EQ(paginasDeFilas(s).size(), 10);
    EXPECT_TRUE(s.buscar("Pie").isEmpty());
}

// When the handler sets margen to true, the table goes on from the position the handler left, 500;
// otherwise it moves to MarginTop, 300. F10 is the first row of the second page, and with no
// repeated header its top is that position.
TEST(clsTablePrintDibujo, ElManejadorPuedeFijarLaAlturaDeLaPagina)
{
    const std::vector<std::tuple<const char*, bool, double>> casos{
        {"MargenPropio", true, 500},
        {"MargenSuperior", false, 300},
    };
    for (const auto& [nombre, propio, arriba] : casos) {
        SCOPED_TRACE(nombre);
        clsTablePrint t = tablaDeFilas(15);
        t.MarginTop = 300;
        SalidaFalsa s(2420);
        // Before C++20 a lambda cannot capture a structured binding, so the init-capture makes a
        // plain copy of propio.
        t.NewPage = [&, propio = propio](SalidaTabla& salida, bool& margen, bool&, int) {
            s.nuevaPagina();
            if (propio) {
                salida.setCurrentY(500);
                margen = true;
            }
        };
        t.DrawTable(s, 0, 1);
        EXPECT_DOUBLE_EQ(s.buscar("F10")[0].rectangulo.top(), arriba);
    }
}

TEST(clsTablePrintDibujo, ElPieSoloConHasFooter)
{
    clsTablePrint t = tablaDeFilas(3, false);
    SalidaFalsa s(100000);
    dibujar(t, s);
    EXPECT_TRUE(s.buscar("Pie").isEmpty());
    // The position ends below the last row: header 220 + 3 × 220.
    EXPECT_DOUBLE_EQ(s.CurrentY(), 880);

    clsTablePrint t2 = tablaDeFilas(3);
    SalidaFalsa s2(100000);
    dibujar(t2, s2);
    ASSERT_EQ(s2.buscar("Pie").size(), 1);
    EXPECT_DOUBLE_EQ(s2.buscar("Pie")[0].rectangulo.top(), 880);
    // The footer is one row high here, so the position ends at 880 + 220 = 1100, just below the
    // table.
    EXPECT_DOUBLE_EQ(s2.CurrentY(), 1100);
}

// Lines belong to the body rows, so without rows there are none. Header and footer are still drawn
// and no page break is asked for.
TEST(clsTablePrintDibujo, UnaTablaSinFilasImprimeSuCabecera)
{
    clsTablePrint t = tablaDeFilas(0);
    SalidaFalsa s(2420);
    EXPECT_TRUE(dibujar(t, s).isEmpty());
    EXPECT_EQ(s.buscar("Cab").size(), 1);
    EXPECT_EQ(s.buscar("Pie").size(), 1);
    EXPECT_TRUE(s.lineas.isEmpty());
}

TEST(clsTablePrintDibujo, UnaFilaMasAltaQueLaPaginaSeCortaYTermina)
{
    // The middle row holds 20 lines (4400 twips) on pages of 2420: every
    // row is then 4400 high and none fits on a page. Each row goes alone on
    // a fresh page, cut at its foot, and printing ends.
    clsTablePrint t = tablaDeFilas(3);
    t.setTextMatrix(1, 0, QStringLiteral("F1") + QStringLiteral("\nlinea").repeated(19));
    t.PrintHeaderOnEveryPage = true;
    SalidaFalsa s(2420);
    const QList<int> avisos = dibujar(t, s);
    // The -1 is the break taken before any row is printed; the others follow rows 0 and 1. None
    // follows row 2, so the footer asks for no further page even though that row has used up its
    // own.
    EXPECT_EQ(avisos, (QList<int>{-1, 0, 1}));
    // Page 0 stays empty; then one row per page.
    EXPECT_EQ(paginasDeFilas(s), (QList<int>{1, 2, 3}));
    for (const auto& tx : s.textos) {
        if (tx.texto.startsWith('F')) {
            EXPECT_LE(tx.rectangulo.bottom(), 2420);
        }
    }
    EXPECT_EQ(s.buscar("Pie").size(), 1);
}

TEST(clsTablePrintDibujo, UnaCabeceraQueLlenaLaPaginaNoDejaDeImprimir)
{
    clsTablePrint t = tablaDeFilas(2);
    t.setHeaderRows(12); // 12 × 220 = 2640 > 2420
    // setHeaderRows has emptied the table, so the row texts are written again; the header and
    // footer texts stay blank.
    t.setTextMatrix(0, 0, "F0");
    t.setTextMatrix(1, 0, "F1");
    t.PrintHeaderOnEveryPage = true;
    SalidaFalsa s(2420);
    dibujar(t, s);
    // The repeated header alone is higher than the page, so waiting for a page with enough room
    // would never end. Each row is placed on a new page of its own instead, starting above the
    // page's foot.
    EXPECT_EQ(paginasDeFilas(s), (QList<int>{1, 2}));
    for (const auto& tx : s.textos) {
        if (tx.texto.startsWith('F')) {
            EXPECT_LT(tx.rectangulo.top(), 2420);
        }
    }
}

TEST(clsTablePrintDibujo, LineasEncimaDeCadaFilaConElGrosorDelCuerpo)
{
    clsTablePrint t = tablaDeFilas(2);
    t.setCols(2);
    t.setRows(2);
    t.MarginLeft = 567;
    t.setColWidth(0, 1000);
    t.setColWidth(1, 2000);
    t.LineThickness = 2;
    SalidaFalsa s(100000);
    dibujar(t, s);
    ASSERT_EQ(s.lineas.size(), 2);
    // A line runs from MarginLeft across the sum of the column widths: 567 + 1000 + 2000 = 3567.
    EXPECT_DOUBLE_EQ(s.lineas[0].x1, 567);
    EXPECT_DOUBLE_EQ(s.lineas[0].x2, 3567);
    EXPECT_EQ(s.lineas[0].grosor, 2);
    EXPECT_EQ(clsTablePrint::ColorLineas(), QColor(35, 122, 8));
}

TEST(clsTablePrintDibujo, ElTextoVaEntreLosDesplazamientosDeLaCelda)
{
    clsTablePrint t;
    t.setRows(1);
    t.setCols(2);
    t.setColWidth(-1, 1000);
    t.MarginLeft = 500;
    t.CellXOffset = 60;
    t.setTextMatrix(0, 1, "B");
    t.setColAlignment(1, 2);
    SalidaFalsa s(100000);
    dibujar(t, s);
    const auto b = s.buscar("B");
    ASSERT_EQ(b.size(), 1);
    // Column 1 spans 1500 to 2500, and CellXOffset takes 60 from both sides, giving 1560 and 2440.
    // The alignment code reaches the surface unchanged.
    EXPECT_DOUBLE_EQ(b[0].rectangulo.left(), 1560);
    EXPECT_DOUBLE_EQ(b[0].rectangulo.right(), 2440);
    EXPECT_EQ(b[0].alineacion, 2);
}

// ---- Merged cells ----

// A table of three 1000-twip columns whose header row and body rows hold
// the given texts.
clsTablePrint tablaDeTextos(const QStringList& cabecera, const QList<QStringList>& filas)
{
    // The column count follows cabecera, so no row may hold more texts than it does. An empty
    // filas gives a table with a header alone.
    clsTablePrint t;
    t.setHasFooter(false);
    t.setCols(int(cabecera.size()));
    t.setRows(int(filas.size()));
    t.setColWidth(-1, 1000);
    for (int c = 0; c < cabecera.size(); ++c)
        t.setHeaderText(0, c, cabecera[c]);
    for (int f = 0; f < filas.size(); ++f)
        for (int c = 0; c < filas[f].size(); ++c)
            t.setTextMatrix(f, c, filas[f][c]);
    return t;
}

// Neighbouring header cells with equal text become one cell as wide as the run, drawn once.
// CenterMergedHeader changes the alignment to 1 for merged cells only; a single "b" keeps the 2 of
// its column. The comparison respects case, so "a" and "A" stay apart.
TEST(clsTablePrintCombinadas, CabeceraCombinadaHorizontalmente)
{
    struct Celda {
        QString texto;
        double izquierda, derecha;
        int alineacion;
    };
    struct Caso {
        const char* nombre;
        QStringList cabecera;
        bool centrar;
        QList<Celda> esperadas;
    };
    const std::vector<Caso> casos{
        {"DosIgualesYUnaDistintaCentrada", {"a", "a", "b"}, true, {{"a", 0, 2000, 1}, {"b", 2000, 3000, 2}}},
        {"DosIgualesSinCentrar", {"a", "a", "b"}, false, {{"a", 0, 2000, 2}, {"b", 2000, 3000, 2}}},
        {"DosParejas", {"a", "a", "b", "b"}, true, {{"a", 0, 2000, 1}, {"b", 2000, 4000, 1}}},
        {"MayusculasNoSeCombinan", {"a", "A", "b"}, true, {{"a", 0, 1000, 2}, {"A", 1000, 2000, 2}, {"b", 2000, 3000, 2}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        clsTablePrint t = tablaDeTextos(c.cabecera, {});
        t.setColAlignment(-1, 2);
        t.setMergeHeaderRow(0, true);
        t.CenterMergedHeader = c.centrar;
        SalidaFalsa s(100000);
        dibujar(t, s);
        ASSERT_EQ(s.textos.size(), c.esperadas.size());
        for (int i = 0; i < c.esperadas.size(); ++i) {
            EXPECT_EQ(s.textos[i].texto, c.esperadas[i].texto);
            EXPECT_DOUBLE_EQ(s.textos[i].rectangulo.left(), c.esperadas[i].izquierda);
            EXPECT_DOUBLE_EQ(s.textos[i].rectangulo.right(), c.esperadas[i].derecha);
            EXPECT_EQ(s.textos[i].alineacion, c.esperadas[i].alineacion);
        }
    }
}

TEST(clsTablePrintCombinadas, CabeceraCombinadaVerticalmente)
{
    clsTablePrint t;
    t.setHasFooter(false);
    t.setCols(2);
    t.setRows(0);
    t.setHeaderRows(2);
    t.setColWidth(-1, 1000);
    t.setHeaderText(0, 0, "Zona");
    t.setHeaderText(1, 0, "Zona");
    t.setHeaderText(0, 1, "Total");
    t.setHeaderText(1, 1, "Euros");
    // Only column 0 is flagged, so its two equal texts share a cell 2 × 220 = 440 high. Column 1
    // keeps two cells, and "Euros" still starts at 1000, beside the merged one.
    t.setMergeHeaderCol(0, true);
    SalidaFalsa s(100000);
    dibujar(t, s);
    const auto zona = s.buscar("Zona");
    ASSERT_EQ(zona.size(), 1);
    EXPECT_DOUBLE_EQ(zona[0].rectangulo.top(), 0);
    EXPECT_DOUBLE_EQ(zona[0].rectangulo.bottom(), 440);
    EXPECT_DOUBLE_EQ(s.buscar("Euros")[0].rectangulo.left(), 1000);
}

TEST(clsTablePrintCombinadas, ColumnaCombinadaEnElCuerpo)
{
    clsTablePrint t = tablaDeTextos({"Poblacion", "Cliente"}, {{"Bilbao", "Ana"}, {"Bilbao", "Eva"}, {"Getxo", "Ion"}});
    t.setMergeCol(0, true);
    SalidaFalsa s(100000);
    dibujar(t, s);
    // Header 220; the two Bilbao rows run from 220 to 660 in one cell.
    const auto bilbao = s.buscar("Bilbao");
    ASSERT_EQ(bilbao.size(), 1);
    EXPECT_DOUBLE_EQ(bilbao[0].rectangulo.top(), 220);
    EXPECT_DOUBLE_EQ(bilbao[0].rectangulo.bottom(), 660);
    ASSERT_EQ(s.buscar("Getxo").size(), 1);
    EXPECT_DOUBLE_EQ(s.buscar("Getxo")[0].rectangulo.top(), 660);
    EXPECT_EQ(s.buscar("Ana").size(), 1);
    EXPECT_EQ(s.buscar("Eva").size(), 1);
}

// A merged cell covers just the rows on its own page, so the text is drawn again after the break:
// twice for four equal rows, two to a page.
TEST(clsTablePrintCombinadas, LaCombinacionVerticalNoPasaElSaltoDePagina)
{
    clsTablePrint t = tablaDeTextos({"Poblacion"}, {{"Bilbao"}, {"Bilbao"}, {"Bilbao"}, {"Bilbao"}});
    t.setMergeCol(0, true);
    SalidaFalsa s(220 + 2 * 220); // header and two rows
    dibujar(t, s);
    const auto bilbao = s.buscar("Bilbao");
    ASSERT_EQ(bilbao.size(), 2);
    EXPECT_EQ(bilbao[0].pagina, 0);
    EXPECT_EQ(bilbao[1].pagina, 1);
    EXPECT_DOUBLE_EQ(bilbao[0].rectangulo.height(), 440);
}

TEST(clsTablePrintCombinadas, FilaCombinadaEnElCuerpo)
{
    struct Caso {
        const char* nombre;
        QStringList fila;
        bool combinar;
        int veces;      // times "Total" is drawn
        double izquierda; // left edge of the last one
    };
    const std::vector<Caso> casos{
        {"UltimasDosColumnasIguales", {"Marzo", "Total", "Total"}, true, 1, 1000},
        {"SinLaBanderaDeLaFila", {"Marzo", "Total", "Total"}, false, 2, 2000},
        {"DistintasEnMayusculas", {"Marzo", "Total", "TOTAL"}, true, 1, 1000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        clsTablePrint t = tablaDeTextos({"", "", ""}, {c.fila});
        t.setColAlignment(2, 2);
        t.setMergeRow(0, c.combinar);
        SalidaFalsa s(100000);
        dibujar(t, s);
        const auto total = s.buscar("Total");
        ASSERT_EQ(total.size(), c.veces);
        EXPECT_DOUBLE_EQ(total.last().rectangulo.left(), c.izquierda);
        // The merged cell covers columns 1 and 2, from 1000 to 3000. Its alignment is the 2 set on
        // the last column of the run, not the default 0 of the first.
        if (c.combinar && c.veces == 1 && c.fila[2] == "Total") {
            EXPECT_DOUBLE_EQ(total[0].rectangulo.right(), 3000);
            EXPECT_EQ(total[0].alineacion, 2);
        }
    }
}

// ---- Cell pictures ----

// A picture of ancho × alto centimetres (100 pixels per centimetre).
QImage imagenCm(double ancho, double alto)
{
    QImage i(int(ancho * 100), int(alto * 100), QImage::Format_RGB32);
    i.fill(Qt::red);
    // The resolution gives the picture its physical size: at 100 pixels per centimetre, 50 pixels
    // are 0.5 cm, or 283.5 twips.
    i.setDotsPerMeterX(10000);
    i.setDotsPerMeterY(10000);
    return i;
}

// A picture larger than its cell is cut in that direction only: 2 cm (1134 twips) become 567 in
// width or 300 in height. A lower one is centred vertically, (300 − 113.4) / 2 = 93.3 below the
// row's top. The column's alignment places it horizontally: 0 left, 1 centre, 2 right. With
// ResizeCellsToPicHeight the row grows to 1134 instead.
TEST(clsTablePrintImagenes, LaImagenSeRecortaNoSeEscala)
{
    struct Caso {
        const char* nombre;
        double anchoCm, altoCm;
        int alineacion;
        bool ajustarAlto;
        double x, y, ancho, alto; // twips
    };
    // One 567-twip (1 cm) column at the left margin 1000, CellXOffset 0,
    // header 220, rows of 300 unless raised by the picture.
    const std::vector<Caso> casos{
        {"MasAnchaQueLaColumna", 2, 0.2, 0, false, 1000, 220 + (300 - 113.4) / 2, 567, 113.4},
        {"MasAltaQueLaFila", 0.5, 2, 0, false, 1000, 220, 283.5, 300},
        {"CentradaEnLaColumna", 0.5, 0.2, 1, false, 1000 + (567 - 283.5) / 2, 220 + (300 - 113.4) / 2, 283.5, 113.4},
        {"ALaDerecha", 0.5, 0.2, 2, false, 1567 - 283.5, 220 + (300 - 113.4) / 2, 283.5, 113.4},
        {"LaFilaCreceConLaImagen", 0.5, 2, 0, true, 1000, 220, 283.5, 1134},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        clsTablePrint t = tablaDeTextos({"Foto"}, {{""}});
        t.MarginLeft = 1000;
        t.setColWidth(0, 567);
        // The minimum raises body rows but not the header, which stays 220 high: the tall picture
        // is expected at y = 220.
        t.RowHeightMin = 300;
        t.setColAlignment(0, c.alineacion);
        t.ResizeCellsToPicHeight = c.ajustarAlto;
        t.setPictureMatrix(0, 0, imagenCm(c.anchoCm, c.altoCm));
        SalidaFalsa s(100000);
        dibujar(t, s);
        ASSERT_EQ(s.imagenes.size(), 1);
        EXPECT_NEAR(s.imagenes[0].x, c.x, 1e-6);
        EXPECT_NEAR(s.imagenes[0].y, c.y, 1e-6);
        EXPECT_NEAR(s.imagenes[0].ancho, c.ancho, 1e-6);
        EXPECT_NEAR(s.imagenes[0].alto, c.alto, 1e-6);
    }
}

TEST(clsTablePrintDibujo, FilasPorPaginaCalculadas)
{
    // Page 5000, margins 567 + 1134: 3299 of room; header 220, footer 220.
    clsTablePrint t = tablaDeFilas(40);
    t.MarginTop = 567;
    t.MarginBottom = 1134;
    SalidaFalsa s(5000);
    // The second argument reserves room for the header and the third for the footer, which is also
    // counted when the argument is left out. The quotient is cut to whole rows.
    EXPECT_EQ(t.CalcNumRowsPerPage(s, false, false), 14); // 3299 / 220 = 14.99
    EXPECT_EQ(t.CalcNumRowsPerPage(s, true, false), 13);  // 3079 / 220
    EXPECT_EQ(t.CalcNumRowsPerPage(s, true), 12);         // with the footer: 2859 / 220 = 12.99
}

} // namespace
