// The rules of the touch button grids: the cell of each button over the
// pages (past the pages a tab control starts with), the cell geometry at
// two scales, the caption split and where the caption lines are printed.

#include "ui/modBotonesTactiles.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// One row of the cell table: button `k` of a grid, counted from 1, and the cell it must land on.
// `nombre` becomes the suffix of the generated test, so it has to be unique in its table and made
// of ASCII letters and digits, as GoogleTest requires.
struct CasoCelda {
    const char* nombre;
    const GeometriaRejillaTactil* rejilla;
    int k;
    // Page, row and column, in that order. Pages and rows count from 0 but columns from 1, so {0,
    // 0, 1} is the top left cell of the first page.
    CeldaTactil esperada;
};

class CeldaDeBoton : public ::testing::TestWithParam<CasoCelda> {};

TEST_P(CeldaDeBoton, EachButtonHasItsPageRowAndColumn)
{
    const CasoCelda& c = GetParam();
    EXPECT_EQ(CeldaBotonTactil(*c.rejilla, c.k), c.esperada);
}

// An article page has 4 rows of 7 cells. The last cell is left for the next arrow and, from page 1
// on, the first for the previous arrow, hence 27 and then 26 buttons. Article 34 comes 6 after
// article 28, the first of page 1; one more for the arrow makes 7 = 1 × 7 + 0, so row 1, column 1.
INSTANTIATE_TEST_SUITE_P(
    Botones, CeldaDeBoton,
    ::testing::Values(
        // Articles: 27 on page 0, then 26 a page after its "Anterior" cell.
        CasoCelda{"articulo1", &kRejillaArticulos, 1, {0, 0, 1}},
        CasoCelda{"articulo7", &kRejillaArticulos, 7, {0, 0, 7}},
        CasoCelda{"articulo8", &kRejillaArticulos, 8, {0, 1, 1}},
        CasoCelda{"articulo22", &kRejillaArticulos, 22, {0, 3, 1}},
        CasoCelda{"articulo27", &kRejillaArticulos, 27, {0, 3, 6}},
        CasoCelda{"articulo28", &kRejillaArticulos, 28, {1, 0, 2}},
        CasoCelda{"articulo29", &kRejillaArticulos, 29, {1, 0, 3}},
        CasoCelda{"articulo34", &kRejillaArticulos, 34, {1, 1, 1}},
        CasoCelda{"articulo53", &kRejillaArticulos, 53, {1, 3, 6}},
        CasoCelda{"articulo54", &kRejillaArticulos, 54, {2, 0, 2}},
        CasoCelda{"articulo79", &kRejillaArticulos, 79, {2, 3, 6}},
        CasoCelda{"articulo80", &kRejillaArticulos, 80, {3, 0, 2}},
        CasoCelda{"articulo314", &kRejillaArticulos, 314, {12, 0, 2}},
        CasoCelda{"articulo339", &kRejillaArticulos, 339, {12, 3, 6}},
        // Past the thirteenth page the pages go on by the same rule.
        CasoCelda{"articulo340", &kRejillaArticulos, 340, {13, 0, 2}},
        CasoCelda{"articulo365", &kRejillaArticulos, 365, {13, 3, 6}},
        CasoCelda{"articulo366", &kRejillaArticulos, 366, {14, 0, 2}},
        // Families: 11 on page 0, then 10 a page.
        CasoCelda{"familia1", &kRejillaFamilias, 1, {0, 0, 1}},
        CasoCelda{"familia8", &kRejillaFamilias, 8, {0, 1, 4}},
        CasoCelda{"familia11", &kRejillaFamilias, 11, {0, 2, 3}},
        CasoCelda{"familia12", &kRejillaFamilias, 12, {1, 0, 2}},
        CasoCelda{"familia21", &kRejillaFamilias, 21, {1, 2, 3}},
        CasoCelda{"familia62", &kRejillaFamilias, 62, {6, 0, 2}},
        CasoCelda{"familia71", &kRejillaFamilias, 71, {6, 2, 3}},
        CasoCelda{"familia72", &kRejillaFamilias, 72, {7, 0, 2}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The first button of a page, the page count and the arrow cells must agree with the cells above:
// if one of them counted a boundary differently, a button could fall under an arrow or on a page
// that is never counted.
TEST(PaginasDeBotones, TheArrowsOfAPageBoundaryComeWithItsFirstButton)
{
    EXPECT_EQ(PrimerBotonPagina(kRejillaArticulos, 1), 28);
    // 28 + 11 × 26 = 314: page 1 starts at 28 and eleven full pages lie between it and page 12.
    EXPECT_EQ(PrimerBotonPagina(kRejillaArticulos, 12), 314);
    EXPECT_EQ(PrimerBotonPagina(kRejillaFamilias, 1), 12);
    EXPECT_EQ(PrimerBotonPagina(kRejillaFamilias, 6), 62);
    // Pairs of button count and pages needed. No buttons still give one page, and a full page
    // opens no further one: 339 fill 13 pages, 340 need 14. For 400, the 373 past page 0 take 15
    // pages of 26, so 16 in all.
    const std::pair<int, int> articulos[] = {{0, 1}, {27, 1}, {28, 2}, {54, 3}, {339, 13}, {340, 14}, {400, 16}};
    for (const auto& [n, paginas] : articulos)
        EXPECT_EQ(PaginasBotonesTactiles(kRejillaArticulos, n), paginas) << n << " artículos";
    const std::pair<int, int> familias[] = {{11, 1}, {12, 2}, {71, 7}, {72, 8}, {80, 8}, {82, 9}};
    for (const auto& [n, paginas] : familias)
        EXPECT_EQ(PaginasBotonesTactiles(kRejillaFamilias, n), paginas) << n << " familias";
    // The next arrow sits in the last cell of its page and the previous one in the first, whatever
    // the grid. The parentheses around the braces keep the macro from taking the commas as its own
    // argument separators.
    EXPECT_EQ(CeldaFlechaSiguiente(kRejillaArticulos, 3), (CeldaTactil{3, 3, 7}));
    EXPECT_EQ(CeldaFlechaAnterior(kRejillaFamilias, 4), (CeldaTactil{4, 0, 1}));
    EXPECT_EQ(CeldaFlechaSiguiente(kRejillaFamilias, 0), (CeldaTactil{0, 2, 4}));
}

// Expected box of a cell. The one `factor` is passed for both scale arguments, so these cases
// stretch width and height alike.
struct CasoCaja {
    const char* nombre;
    const GeometriaRejillaTactil* rejilla;
    double factor;
    int fila, columna;
    QRect esperada;
};

class CajaDeCelda : public ::testing::TestWithParam<CasoCaja> {};

TEST_P(CajaDeCelda, DistancesAreCutToWholeTwipsBeforeTheyAreMultiplied)
{
    const CasoCaja& c = GetParam();
    EXPECT_EQ(CajaCeldaTactil(*c.rejilla, c.factor, c.factor, c.fila, c.columna), c.esperada);
}

// At scale 1 an article cell lies 1170 right of its neighbour and 1380 below the one above: column
// 7 starts at 60 + 6 × 1170 = 7080 and row 3 at 60 + 3 × 1380 = 4200. At 1.25 the margin is 75, so
// column 2 starts at 75 + 1462 = 1537.
INSTANTIATE_TEST_SUITE_P(
    Celdas, CajaDeCelda,
    ::testing::Values(CasoCaja{"articuloPrimera", &kRejillaArticulos, 1.0, 0, 1, QRect(60, 60, 1100, 1300)},
                      CasoCaja{"articuloUltima", &kRejillaArticulos, 1.0, 3, 7, QRect(7080, 4200, 1100, 1300)},
                      // 1170 × 1.25 = 1462.5 is cut to 1462 before it is multiplied.
                      CasoCaja{"articuloEscala125", &kRejillaArticulos, 1.25, 1, 2, QRect(1537, 1800, 1375, 1625)},
                      CasoCaja{"familiaFila2Columna4", &kRejillaFamilias, 1.0, 2, 4, QRect(3540, 2620, 1100, 1200)},
                      CasoCaja{"familia8", &kRejillaFamilias, 1.0, 1, 4, QRect(3540, 1340, 1100, 1200)}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoTexto {
    const char* nombre;
    const char* texto;
    const char* linea1;
    const char* linea2;
};

class DivisionTexto : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(DivisionTexto, TheCaptionSplitsAfterTheLastBlankOfItsFirstTwelve)
{
    const CasoTexto& c = GetParam();
    const QString texto = QString::fromUtf8(c.texto);
    EXPECT_EQ(PrimeraLineaBoton(texto), QString::fromUtf8(c.linea1));
    EXPECT_EQ(SegundaLineaBoton(texto), QString::fromUtf8(c.linea2));
    // The split loses nothing: the blank it cuts after stays at the end of the first line, so the
    // two lines joined give back the caption.
    EXPECT_EQ(PrimeraLineaBoton(texto) + SegundaLineaBoton(texto), texto);
}

// Up to twelve characters stay on one line even with a blank among them, as "MECHAS RUBIO" does. A
// longer caption without a blank in its first twelve is cut hard after the twelfth; a blank in
// thirteenth place comes too late and opens the second line.
INSTANTIATE_TEST_SUITE_P(
    Textos, DivisionTexto,
    ::testing::Values(CasoTexto{"vacio", "", "", ""},
                      CasoTexto{"doceCaracteres", "MECHAS RUBIO", "MECHAS RUBIO", ""},
                      CasoTexto{"corteDePelo", "CORTE DE PELO", "CORTE DE ", "PELO"},
                      CasoTexto{"quinceSinBlanco", "PERMANENTEXXYYZ", "PERMANENTEXX", "YYZ"},
                      CasoTexto{"treceSinBlanco", "ABCDEFGHIJKLM", "ABCDEFGHIJKL", "M"},
                      CasoTexto{"blancoEnLaTrece", "ABCDEFGHIJKL XY", "ABCDEFGHIJKL", " XY"},
                      CasoTexto{"treceConBlancoFinal", "ABCDEFGHIJKL ", "ABCDEFGHIJKL", " "},
                      CasoTexto{"blancosEnSeisYNueve", "ABCDE FG HIJKLMNOPQRSTU", "ABCDE FG ", "HIJKLMNOPQRSTU"},
                      CasoTexto{"soloBlancoPrimero", " ABCDEFGHIJKLMN", " ", "ABCDEFGHIJKLMN"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(TextoDeBoton, LinesAreCentredAroundTheMiddleOrEndOnTheBottomEdge)
{
    // A button 1100 × 1300, lines 195 high; one line 600 wide.
    const PosicionTextoBoton unaCentrada = ColocarTextoBoton(1100, 1300, 600, 195, 0, 0, false, true);
    // (1100 - 600) / 2 = 250 across and (1300 - 195) / 2 = 552.5 down. The halves are kept, not
    // rounded.
    EXPECT_DOUBLE_EQ(unaCentrada.x1, 250);
    EXPECT_DOUBLE_EQ(unaCentrada.y1, 552.5);
    EXPECT_DOUBLE_EQ(ColocarTextoBoton(1100, 1300, 600, 195, 0, 0, false, false).y1, 1105);
    // Two lines are centred as one block 390 high: (1300 - 390) / 2 = 455, and the second follows
    // 195 lower. Each line is still centred across by its own width.
    const PosicionTextoBoton dosCentradas = ColocarTextoBoton(1100, 1300, 600, 195, 300, 195, true, true);
    EXPECT_DOUBLE_EQ(dosCentradas.y1, 455);
    EXPECT_DOUBLE_EQ(dosCentradas.y2, 650);
    EXPECT_DOUBLE_EQ(dosCentradas.x2, 400);
    const PosicionTextoBoton dosAbajo = ColocarTextoBoton(1100, 1300, 600, 195, 300, 195, true, false);
    EXPECT_DOUBLE_EQ(dosAbajo.y1, 910);
    EXPECT_DOUBLE_EQ(dosAbajo.y2, 1105);
}

} // namespace
