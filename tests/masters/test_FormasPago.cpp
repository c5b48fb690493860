// The rules of payment methods without a window: the last instalment
// squared so that the plan adds up to 100 (sums in cents), the plan a
// writer may store, the lowest free two-digit code, and who pays with a
// method, read in code order.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModNumeracion.h"
#include "masters/PersonasDeCodigo.h"
#include "masters/modFormasPago.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Worked by hand: the percentages of instalments 1 to n as typed; whether
// they add up to 100 to the cent, and the last one that makes them.
TEST(PorcentajesPagos, TheLastInstalmentTakesWhatMakesAHundred)
{
    // cuadraba tells whether the percentages as typed already add up; ultimo is the last one
    // needed in either case, so it equals the typed one when they do.
    struct Caso {
        const char* nombre;
        std::vector<double> porcentajes;
        bool cuadraba;
        double ultimo;
    };
    // Parentheses, not braces: eleven values of 8,33 rather than the two values 11 and 8,33.
    const std::vector<double> onceDe833(11, 8.33);
    std::vector<double> doce = onceDe833;
    doce.push_back(8.37);
    const Caso casos[] = {
        {"33,33 33,33 33,34", {33.33, 33.33, 33.34}, true, 33.34},
        {"33,33 three times", {33.33, 33.33, 33.33}, false, 33.34},
        {"30 and 30", {30, 30}, false, 70},
        {"one empty", {0}, false, 100},
        // 11 × 8,33 = 91,63; 91,63 + 8,37 = 100 exactly, in cents.
        {"8,33 eleven times and 8,37", doce, true, 8.37},
        {"25 four times", {25, 25, 25, 25}, true, 25},
        {"50 and 50", {50, 50}, true, 50},
        {"10 ten times", std::vector<double>(10, 10), true, 10},
        // 60 + 60 before the last leaves -20 for it; two of 60 square to 60 and 40.
        {"60 and 60 before the last", {60, 60, 0}, false, -20},
        {"60 and 60", {60, 60}, false, 40},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The last value is 100 less all those before it, whatever was typed in its place: 33,33
        // twice leaves 33,34. It is not kept within 0 to 100; refusing a result such as -20 is
        // left to MotivoPlanPagosNoValido.
        const CuadrePorcentajes r = ComprobarPorcentajes(c.porcentajes);
        EXPECT_EQ(r.cuadraba, c.cuadraba);
        EXPECT_DOUBLE_EQ(r.ultimo, c.ultimo);
    }
}

TEST(PorcentajesPagos, OnlyAPlanThatAddsUpWithinTwelveInstalmentsCanBeStored)
{
    struct Caso {
        const char* nombre;
        int numeroPagos;
        std::vector<double> porcentajes;
        const char* motivo;
    };
    // The order of the checks shows in the messages: 60 and -20 miss the hundred too, but the
    // percentage out of range is what gets reported. 120 and -20 do add up to 100, so only the
    // range check can stop them, and the first one outside it is named, counting from 1. A plan
    // without instalments has no sum to meet.
    const Caso casos[] = {
        {"no instalments", 0, {}, ""},
        {"three adding up", 3, {33.33, 33.33, 33.34}, ""},
        {"thirteen", 13, std::vector<double>(13, 100.0 / 13), "El número de pagos ha de estar entre 0 y 12."},
        {"short of a hundred", 2, {30, 30}, "Los porcentajes de los pagos han de sumar el 100%."},
        {"a negative one", 2, {120, -20}, "El porcentaje del pago 1 ha de estar entre 0 y 100."},
        {"negative last", 2, {60, -20}, "El porcentaje del pago 2 ha de estar entre 0 y 100."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // An empty text means that the plan can be stored; QString compares null and empty as
        // equal.
        EXPECT_EQ(MotivoPlanPagosNoValido(c.numeroPagos, c.porcentajes), QString::fromUtf8(c.motivo));
    }
}

class DatosFormasPago : public pruebas::ConEmpresa {};

TEST_F(DatosFormasPago, TheNextTwoDigitCodeIsTheLowestFreeOnceNinetyNineIsTaken)
{
    dao::Database& bd = empresa->bd();
    // Asks again on each call, so every check sees the rows inserted just before it.
    const auto codigo = [&] { return SiguienteCodigoHasta(bd, QStringLiteral("Formas de Pago"), 2); };
    EXPECT_EQ(codigo(), QStringLiteral("1"));
    empresa->insertar(QStringLiteral("Formas de Pago"), {{"Codigo", 5}, {"Nombre", "Giro"}});
    // The highest code plus one, not the lowest gap: 1 to 4 are free but are passed over while 99
    // is not taken.
    EXPECT_EQ(codigo(), QStringLiteral("6"));
    // Leaves 3 and 40 as the only gaps; 5 is skipped because it is stored already.
    for (int c = 1; c <= 99; ++c)
        if (c != 5 && c != 3 && c != 40)
            empresa->insertar(QStringLiteral("Formas de Pago"), {{"Codigo", c}, {"Nombre", "F"}});
    EXPECT_EQ(codigo(), QStringLiteral("3"));
    empresa->insertar(QStringLiteral("Formas de Pago"), {{"Codigo", 3}, {"Nombre", "F"}});
    EXPECT_EQ(codigo(), QStringLiteral("40"));
    empresa->insertar(QStringLiteral("Formas de Pago"), {{"Codigo", 40}, {"Nombre", "F"}});
    // With all 99 codes taken there is none to offer, and the result is an empty text.
    EXPECT_EQ(codigo(), QString());
}

TEST_F(DatosFormasPago, WhoPaysWithAMethodComesInCodeOrderWithItsSixColumns)
{
    const auto cliente = [&](int codigo, const char* nombre, int forma, const QVariant& telefono) {
        empresa->insertar(QStringLiteral("Clientes"),
                          {{"Codigo", codigo}, {"Razon Social", QString::fromUtf8(nombre)}, {"Domicilio", "Mayor 1"},
                           {"Telefono 1", telefono}, {"Codigo Postal", 48001}, {"Poblacion", "Bilbao"},
                           {"Forma de Pago", forma}});
    };
    // Inserted out of code order, so the order found below comes from the reading; customer 7 pays
    // with another method and must not appear.
    cliente(12, "Zuriñe", 3, QStringLiteral("944000001"));
    cliente(2, "Ana", 3, QVariant());
    cliente(7, "Otra forma", 4, QStringLiteral("1"));
    cliente(30, "Zuriñe", 3, QVariant()); // a Null after a telephone shows empty, a name repeated shows whole
    const auto leer = [&](const char* tabla) {
        std::vector<PersonaDeCodigo> r;
        // Each person arrives as an rvalue and is moved into the vector, which keeps the rows once
        // the walk ends.
        RecorrerPersonasDeCodigo(empresa->bd(), QString::fromUtf8(tabla), QStringLiteral("Forma de Pago"), 3,
                                 [&r](PersonaDeCodigo&& p) { r.push_back(std::move(p)); });
        return r;
    };
    const std::vector<PersonaDeCodigo> filas = leer("Clientes");
    // Stops the test if the count differs, since the lines below index the rows.
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].codigo, 2);
    EXPECT_EQ(filas[0].textos, QStringList({"2", "Ana", "Mayor 1", "", "48001", "Bilbao"}));
    EXPECT_EQ(filas[1].textos, QStringList({"12", "Zuriñe", "Mayor 1", "944000001", "48001", "Bilbao"}));
    EXPECT_EQ(filas[2].textos, QStringList({"30", "Zuriñe", "Mayor 1", "", "48001", "Bilbao"}));
    EXPECT_TRUE(leer("Proveedores").empty());
    EXPECT_EQ(TituloPersonasDeCodigo(QStringLiteral("Clientes de la Forma de Pago: "), QStringLiteral("3"),
                                     QStringLiteral("Giro 30")),
              QStringLiteral("Clientes de la Forma de Pago: 3 - Giro 30"));
}

} // namespace
