// Pricing of an entered article: scale labels, offers in force, the VAT
// rate by tax regime, the price with offer and VAT, the discount-grid field.

#include "BasculaPrueba.h"
#include "pos/PrecioLineaTicket.h"
#include "pos/modTicketPantalla.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Short form for the scale settings of the tests, with two decimals in the amount unless a case
// asks for others.
AjustesBascula Bascula(int decimales = 2) { return pruebas::BasculaDePrueba(decimales); }

// In 2123456012349 the article 123456 follows the leading 2, and the digits 01234 after it are the
// amount: 12.34 with two decimals, 1.234 with three and 1234 with none.
TEST(EtiquetaBasculaTicket, LabelsAreDecodedOnlyWhenTheyFit)
{
    struct Caso {
        const char* nombre;
        QString codigo;
        AjustesBascula ajustes;
        std::optional<double> importe; // nothing: not a label
    };
    // A copy with the scale switched off, so the same code that is a label in the first case must
    // come back as no label.
    AjustesBascula apagada = Bascula();
    apagada.activa = false;
    // A code that is no label gives an empty result and not an error, so that it can still be
    // treated as an ordinary article code.
    const Caso casos[] = {
        {"label of a weighed article", "2123456012349", Bascula(), 12.34},
        {"three decimals", "2123456012349", Bascula(3), 1.234},
        {"no decimals", "2123456012349", Bascula(0), 1234},
        {"another length", "212345601234", Bascula(), std::nullopt},
        {"article not weighed", "2999999012349", Bascula(), std::nullopt},
        {"scale off", "2123456012349", apagada, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto e = LeerEtiquetaBascula(c.codigo, c.ajustes);
        // Stops the test when only one side has a value, because the block below reads both.
        ASSERT_EQ(e.has_value(), c.importe.has_value());
        if (e) {
            EXPECT_EQ(e->articulo, QStringLiteral("123456"));
            EXPECT_NEAR(e->importe, *c.importe, 1e-9);
        }
    }
}

// Unlike a code that is no label, settings that cannot describe one must throw. A position of 0
// and six decimals are refused, and so is an amount of nine digits, which would run past the end
// of the 13-digit code.
TEST(EtiquetaBasculaTicket, AnUnreadableLayoutIsReported)
{
    AjustesBascula posicionCero = Bascula();
    posicionCero.posImporte = 0;
    AjustesBascula demasiadosDecimales = Bascula(6);
    AjustesBascula fuera = Bascula();
    fuera.longImporte = 9;
    for (const AjustesBascula& a : {posicionCero, demasiadosDecimales, fuera})
        EXPECT_THROW(LeerEtiquetaBascula(QStringLiteral("2123456012349"), a), std::exception);
}

TEST(OfertaTicket, OfferInForce)
{
    const QDate hoy(2025, 3, 12); // a Wednesday
    const QDateTime ahora(hoy, QTime(18, 30));
    struct Caso {
        const char* nombre;
        OfertaArticulo oferta;
        QDateTime cuando;
        bool vigente;
    };
    // Builds an offer limited by dates only; setting validez is what makes the two dates count.
    const auto fechada = [](QDate d, QDate h) {
        OfertaArticulo o;
        o.validez = true;
        o.desde = d;
        o.hasta = h;
        return o;
    };
    // Leaves the dates out of use, so the weekday alone decides.
    const auto semanal = [](int dia) {
        OfertaArticulo o;
        o.diaSemana = dia;
        return o;
    };
    // The last day counts in full: an offer up to 13 March holds at 21:00 that day and ends at
    // 00:00 on the 14th. With dates in use but empty the offer is not in force. Weekdays run as in
    // QDate, from 1 for Monday, so 3 is Wednesday, and 0 stands for any day.
    const Caso casos[] = {
        {"from today to tomorrow, today", fechada(hoy, hoy.addDays(1)), ahora, true},
        {"from today to tomorrow, all of tomorrow", fechada(hoy, hoy.addDays(1)),
         QDateTime(hoy.addDays(1), QTime(21, 0)), true},
        {"from today to tomorrow, the day after", fechada(hoy, hoy.addDays(1)), QDateTime(hoy.addDays(2), QTime(0, 0)),
         false},
        {"from and to today, in the evening", fechada(hoy, hoy), ahora, true},
        {"starting tomorrow", fechada(hoy.addDays(1), hoy.addDays(5)), ahora, false},
        {"dates empty", fechada(QDate(), QDate()), ahora, false},
        {"any weekday", semanal(0), ahora, true},
        {"Wednesdays on a Wednesday", semanal(3), ahora, true},
        {"Wednesdays on a Thursday", semanal(3), ahora.addDays(1), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(OfertaVigente(c.oferta, c.cuando), c.vigente);
    }
}

TEST(PrecioTicket, PriceWithOfferAndVat)
{
    const QDateTime ahora(QDate(2025, 3, 12), QTime(10, 0));
    // A fixed price takes the place of the article's own, so the 25 in the first case plays no
    // part; the 10 % then comes off the 10.
    OfertaArticulo importeYDto;
    importeYDto.importe = 10;
    importeYDto.descuento = 10;
    // Three units are charged as two, so the price of each is 9 × 2 / 3 = 6. Below three units the
    // price stays at 9.
    OfertaArticulo tresPorDos;
    tresPorDos.cantidad1 = 3;
    tresPorDos.cantidad2 = 2;
    // Copied after the price and discount are filled in, so it differs only by its past dates. If
    // it were still applied, the case would give 9.90 and not 11.
    OfertaArticulo caducada = importeYDto;
    caducada.validez = true;
    caducada.desde = QDate(2025, 1, 1);
    caducada.hasta = QDate(2025, 1, 31);
    struct Caso {
        const char* nombre;
        double pvp;
        std::optional<OfertaArticulo> oferta;
        double cantidad, iva, precio;
    };
    const Caso casos[] = {
        // 10 less 10 % = 9, plus 21 % = 10.89.
        {"fixed price and discount at 21 %", 25, importeYDto, 1, 21, 10.89},
        {"no offer", 10, std::nullopt, 1, 21, 12.10},
        {"three for two below three units", 9, tresPorDos, 1, 0, 9},
        {"three for two at three units", 9, tresPorDos, 3, 0, 6},
        {"offer out of its dates", 10, caducada, 1, 10, 11},
        {"exempt ticket", 10, std::nullopt, 1, 0, 10},
        {"a rate of 16 %", 10, std::nullopt, 1, 16, 11.60},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Compared with a tolerance, since figures such as 10.89 have no exact binary form.
        EXPECT_NEAR(PrecioConOfertaEIva(c.pvp, c.oferta, ahora, c.cantidad, c.iva), c.precio, 1e-9);
    }
}

// A level outside 1 to 9 falls back to the first price, so 0 and 10 both read "PVP 1".
TEST(PrecioTicket, LevelRegimeAndDiscountField)
{
    for (const auto& [nivel, campo] : std::vector<std::pair<int, QString>>{
             {0, "PVP 1"}, {1, "PVP 1"}, {5, "PVP 5"}, {9, "PVP 9"}, {10, "PVP 1"}})
        EXPECT_EQ(CampoPrecioNivel(nivel), campo) << nivel;

    // Regimes "I" and "R" use the rate of the article. "E" is always 0, even when no rate is
    // known, because the rate is not needed there.
    EXPECT_EQ(TipoIvaLineaTicket(QStringLiteral("I"), 21.0), 21.0);
    EXPECT_EQ(TipoIvaLineaTicket(QStringLiteral("R"), 21.0), 21.0);
    EXPECT_EQ(TipoIvaLineaTicket(QStringLiteral("E"), 21.0), 0.0);
    EXPECT_EQ(TipoIvaLineaTicket(QStringLiteral("E"), std::nullopt), 0.0);
    // A missing tax type is refused, never priced at a rate made up here.
    EXPECT_EQ(TipoIvaLineaTicket(QStringLiteral("I"), std::nullopt), std::nullopt);

    // The field name is a C followed by one digit for each index. An index of 12 would need a
    // third digit and -1 a sign, so both must throw rather than name another field.
    EXPECT_EQ(CampoTablaDescuentos(2, 5), QStringLiteral("C25"));
    EXPECT_EQ(CampoTablaDescuentos(0, 0), QStringLiteral("C00"));
    EXPECT_THROW(CampoTablaDescuentos(12, 5), std::exception);
    EXPECT_THROW(CampoTablaDescuentos(2, -1), std::exception);
}

} // namespace
