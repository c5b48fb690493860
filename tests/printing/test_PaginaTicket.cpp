/*
 * Checks how a ticket page turns placed elements into rows and print work. Elements go to Colocar
 * one at a time, and the outcome is read through fila or from the pieces Trabajo returns. The page
 * keeps state between calls, so their order matters in several tests. The last test checks only
 * how style codes wrap a line.
 */
#include "apoyo/ImprimirQt.h"
#include "printing/PaginaTicket.h"

#include <gtest/gtest.h>

namespace {

// Black is the colour that leaves a row unmarked, so tests about other things get no colour flag.
// Size, bold and underline keep their defaults.
brv::ElementoTicket elemento(const QString& texto, double h, double v, const QString& alineacion = QString())
{
    brv::ElementoTicket e;
    e.texto = texto;
    e.horizontal = h;
    e.vertical = v;
    e.alineacion = alineacion;
    e.fuente = "Courier New";
    e.color = "Negro";
    return e;
}

struct CasoColocacion {
    const char* nombre;
    const char* filaAntes;
    const char* texto;
    double horizontal;
    const char* alineacion;
    const char* filaDespues;
};

class Colocacion : public ::testing::TestWithParam<CasoColocacion> {};

TEST_P(Colocacion, ElTextoCaeEnSuColumna)
{
    const CasoColocacion& c = GetParam();
    brv::PaginaTicket p(1);
    if (*c.filaAntes)
        p.Colocar(elemento(c.filaAntes, 1, 1));
    p.Colocar(elemento(c.texto, c.horizontal, 1, c.alineacion));
    EXPECT_EQ(p.fila(1).texto, QString::fromUtf8(c.filaDespues));
}

// Columns count from 1: abc fills 1 to 3, so X at 10 follows six spaces. Right-aligned text ends
// at its column: xyz ending at 8 starts at 6. Text that does not fit is dropped whole, as 123456
// cannot end at 5.
INSTANTIATE_TEST_SUITE_P(
    Casos, Colocacion,
    ::testing::Values(CasoColocacion{"IzquierdaTrasTresCaracteres", "abc", "X", 10, "", "abc      X"},
                      CasoColocacion{"DerechaTerminaEnSuColumna", "", "12,50", 30, "Derecha",
                                     "                         12,50"},
                      CasoColocacion{"DerechaQueNoCabeNoSeColoca", "", "123456", 5, "Derecha", ""},
                      CasoColocacion{"ColumnaYaOcupadaNoSeColoca", "abcd", "X", 4, "Izquierda", "abcd"},
                      CasoColocacion{"IzquierdaEnColumnaUno", "", "Hola", 1, "Izquierda", "Hola"},
                      CasoColocacion{"DerechaTrasTexto", "ab", "xyz", 8, "Derecha", "ab   xyz"},
                      CasoColocacion{"NoSeCortaNunca", "", "un texto bastante largo", 2, "", " un texto bastante largo"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(PaginaTicket, FilaFueraDeLaPaginaNoCambiaNada)
{
    brv::PaginaTicket p(2);
    // Rows count from 1, so 0 is off the page. Size and bold are set to show that a dropped
    // element leaves no style behind.
    brv::ElementoTicket e = elemento("X", 1, 0);
    e.tamano = 14;
    e.negrita = true;
    p.Colocar(e);
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(p.fila(r).texto, "");
        EXPECT_EQ(p.fila(r).tamano, 8);
        EXPECT_FALSE(p.fila(r).negrita);
    }
    EXPECT_TRUE(p.Trabajo().vacio());
}

TEST(PaginaTicket, ElUltimoElementoDecideTamanoYLosEstilosSeSuman)
{
    brv::PaginaTicket p(1);
    brv::ElementoTicket grande = elemento("A", 1, 1);
    grande.tamano = 12;
    grande.subrayado = true;
    brv::ElementoTicket normal = elemento("B", 5, 1);
    normal.tamano = 8;
    normal.fuente = "Arial";
    p.Colocar(grande);
    p.Colocar(normal);
    EXPECT_EQ(p.fila(1).tamano, 8);
    EXPECT_EQ(p.fila(1).fuente, "Arial");
    EXPECT_TRUE(p.fila(1).subrayado);
    EXPECT_FALSE(p.fila(1).color);

    // The reverse order gives 12, so the last call decides, not the larger size or the column
    // further right.
    brv::PaginaTicket q(1);
    q.Colocar(normal);
    q.Colocar(grande);
    EXPECT_EQ(q.fila(1).tamano, 12);
}

TEST(PaginaTicket, ColorMarcaLaFilaSalvoNegro)
{
    const std::pair<const char*, bool> casos[] = {{"Negro", false}, {"", true}, {"Azul", true}};
    for (const auto& [color, marcada] : casos) {
        brv::PaginaTicket p(1);
        brv::ElementoTicket e = elemento("X", 1, 1);
        e.color = color;
        p.Colocar(e);
        EXPECT_EQ(p.fila(1).color, marcada) << color;
    }
}

TEST(PaginaTicket, SeEscribeHastaLaFilaDelUltimoElemento)
{
    // The element placed last sets where the work ends, not the lowest one on the page: row 2
    // comes after row 5, so two pieces come out and "cinco" is not among them.
    brv::PaginaTicket p(5);
    p.Colocar(elemento("cinco", 1, 5));
    p.Colocar(elemento("dos", 1, 2));
    const brv::TrabajoTicket t = p.Trabajo();
    ASSERT_EQ(t.piezas().size(), 2);
    EXPECT_EQ(t.piezas()[0].linea.texto, "");
    EXPECT_EQ(t.piezas()[1].linea.texto, "dos");
}

TEST(PaginaTicket, CabeceraReducidaSoloNumeroYFecha)
{
    brv::PaginaTicket p(2);
    brv::ElementoTicket e = elemento("SALON", 1, 1);
    e.tamano = 12;
    e.subrayado = true;
    p.Colocar(e);
    p.Colocar(elemento("otra", 1, 2));
    const brv::TrabajoTicket t = p.Trabajo(true, 2400015, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    ASSERT_EQ(t.piezas().size(), 3);
    EXPECT_EQ(t.piezas()[0].linea.texto, "");
    EXPECT_EQ(t.piezas()[1].linea.texto, "Numero: 2400015  Fecha: 05-03-2024");
    EXPECT_EQ(t.piezas()[2].linea.texto, "");
    // Row 1 was large and underlined; with both opening codes set, any style carried over to the
    // reduced header would show in the encoded text.
    brv::CodigosEstilo c;
    c.activaGrande = "<G>";
    c.activaSubrayado = "<S>";
    EXPECT_EQ(brv::CodificarLineaTicket(t.piezas()[1].linea, c), "Numero: 2400015  Fecha: 05-03-2024");

    brv::PaginaTicket vacia(2);
    vacia.Colocar(elemento("nada", 1, 0));
    EXPECT_TRUE(vacia.Trabajo(true, 1, {}).vacio());
}

TEST(LineaTicket, CodigosDeEstiloAnidados)
{
    brv::CodigosEstilo c{"<G>", "</G>", "<S>", "</S>", "<C>", "</C>"};
    brv::LineaTicket l;
    l.texto = "Hola";
    l.tamano = 11;
    l.subrayado = true;
    l.color = true;
    l.negrita = true;
    // Colour goes outermost, then underline, then size. Size 11 gets the large code and 10 does
    // not; bold is on in both checks and adds no code.
    EXPECT_EQ(brv::CodificarLineaTicket(l, c), "<C><S><G>Hola</G></S></C>");
    l.tamano = 10;
    l.subrayado = false;
    EXPECT_EQ(brv::CodificarLineaTicket(l, c), "<C>Hola</C>");
}

} // namespace
