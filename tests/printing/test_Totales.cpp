// The totals engine over plain headers and lines: every expected figure is
// worked out by hand in the test, never by calling the engine again.

#include "apoyo/Azar.h"
#include "printing/modImportes.h"
#include "printing/modTotales.h"

#include "printing/AjustesPrueba.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>

using namespace brv;

namespace {

AjustesImportes Euros() { return pruebas::AjustesEuros(); }

LineaTotales Linea(double cantidad, double precio, double dto, double iva, double re = 0,
                   const QVariant& articulo = QStringLiteral("A1"))
{
    return {articulo, cantidad, precio, dto, iva, re};
}

DocumentoTotales Documento(std::vector<LineaTotales> lineas, double pp = 0, double gastos = 0,
                           double portes = 0, int moneda = 2)
{
    DocumentoTotales d;
    d.Numero = 1;
    d.cabecera.Moneda = moneda;
    d.cabecera.DescuentoPP = pp;
    d.cabecera.Gastos = gastos;
    d.cabecera.Portes = portes;
    d.lineas = std::move(lineas);
    return d;
}

constexpr double kCentimo = 1e-9;

} // namespace

TEST(CalcularTotales, FacturaConDescuentoProntoPagoYPortes)
{
    // 3 × 10,00 with 10 % off at VAT 21, 2 % prompt payment, carriage 5,00.
    const TotalesDocumento t =
        CalcularTotales(Documento({Linea(3, 10, 10, 21)}, 2, 0, 5), "Facturas de Venta", Euros());
    EXPECT_NEAR(t.imp_bruto, 30, kCentimo);
    EXPECT_NEAR(t.imp_dtoslin, 3, kCentimo);
    EXPECT_NEAR(t.imp_dtopp, 0.54, kCentimo);
    EXPECT_NEAR(t.imp_neto, 26.46, kCentimo);
    EXPECT_NEAR(t.imp_baseim, 26.46, kCentimo);
    // 26,46 × 21 % = 5,5566, an amount of cents: 5,56.
    EXPECT_NEAR(t.imp_iva, 5.56, kCentimo);
    EXPECT_DOUBLE_EQ(t.imp_total, 37.02);
    ASSERT_EQ(t.desglose.iva.size(), 1u);
    EXPECT_EQ(t.desglose.iva[0].tipo, 21);
    EXPECT_NEAR(t.desglose.iva[0].cuota, 5.56, kCentimo);
}

TEST(CalcularTotales, GastosPortesYComision)
{
    // Two lines at 21 %, expenses 3,50 and carriage 6,25, agent 5 % of the base.
    DocumentoTotales d = Documento({Linea(2, 12.345, 0, 21), Linea(1, 7.5, 20, 21)}, 0, 3.5, 6.25);
    d.cabecera.Comision = 5;
    const double bruto = 2 * 12.35 + 7.5;      // the price is rounded to cents first
    const double neto = bruto - 1.5;
    const double iva = neto * 0.21;
    const TotalesDocumento t = CalcularTotales(d, "Presupuestos de Venta", Euros());
    EXPECT_NEAR(t.imp_bruto, bruto, kCentimo);
    EXPECT_NEAR(t.imp_neto, 30.70, kCentimo);
    EXPECT_NEAR(t.imp_gastos, 3.5, kCentimo);
    EXPECT_NEAR(t.imp_portes, 6.25, kCentimo);
    EXPECT_DOUBLE_EQ(t.imp_total, Redondear(neto + 3.5 + 6.25 + iva, 2));
    EXPECT_DOUBLE_EQ(t.imp_comision, Redondear(neto * 0.05, 2));

    d.cabecera.AplicarComision = "Total";
    EXPECT_DOUBLE_EQ(CalcularTotales(d, "Presupuestos de Venta", Euros()).imp_comision,
                     Redondear(t.imp_total * 0.05, 2));
    d.cabecera.AplicarComision = "total"; // only the exact word bases it on the total
    EXPECT_DOUBLE_EQ(CalcularTotales(d, "Presupuestos de Venta", Euros()).imp_comision, t.imp_comision);
}

TEST(CalcularTotales, TresTiposDeIVAConRecargo)
{
    // Lines at 21 % + 5,2 %, 10 % + 1,4 % and 4 % + 0,5 %, another 21 % line,
    // and a 5 % prompt-payment discount.
    const TotalesDocumento t = CalcularTotales(
        Documento({Linea(2, 50, 0, 21, 5.2), Linea(1, 80, 10, 10, 1.4), Linea(4, 2.5, 0, 4, 0.5),
                   Linea(1, 20, 0, 21, 5.2)},
                  5),
        "Facturas de Venta", Euros());
    // Net 202 less 10,10: 191,90; bases 120, 72 and 10 less 5 %.
    ASSERT_EQ(t.desglose.iva.size(), 3u);
    EXPECT_EQ(t.desglose.iva[0].tipo, 21); // slots in order of first appearance
    EXPECT_EQ(t.desglose.iva[1].tipo, 10);
    EXPECT_EQ(t.desglose.iva[2].tipo, 4);
    EXPECT_NEAR(t.desglose.iva[0].base, 114.00, kCentimo);
    EXPECT_NEAR(t.desglose.iva[1].base, 68.40, kCentimo);
    EXPECT_NEAR(t.desglose.iva[2].base, 9.50, kCentimo);
    EXPECT_NEAR(t.desglose.iva[0].cuota, 23.94, kCentimo);
    EXPECT_NEAR(t.desglose.iva[1].cuota, 6.84, kCentimo);
    EXPECT_NEAR(t.desglose.iva[2].cuota, 0.38, kCentimo);
    // Surcharges 5,928, 0,9576 and 0,0475, each in cents.
    ASSERT_EQ(t.desglose.recargo.size(), 3u);
    EXPECT_NEAR(t.desglose.recargo[0].cuota, 5.93, kCentimo);
    EXPECT_NEAR(t.desglose.recargo[1].cuota, 0.96, kCentimo);
    EXPECT_NEAR(t.desglose.recargo[2].cuota, 0.05, kCentimo);
    // The surcharge bases are the VAT bases again: the taxable base is not inflated.
    EXPECT_NEAR(t.imp_baseim, 191.90, kCentimo);
    EXPECT_NEAR(t.imp_iva, 31.16, kCentimo);
    EXPECT_NEAR(t.imp_re, 6.94, kCentimo);
    EXPECT_NEAR(t.imp_neto, 191.90, kCentimo);
    // 191,90 + 31,16 + 6,94: the rows as printed, not 229,99 from the
    // unrounded amounts.
    EXPECT_DOUBLE_EQ(t.imp_total, 230.00);
    EXPECT_TRUE(ComprobarTramosImpuestos(t).isEmpty());
}

TEST(CalcularTotales, RecargoSinTramoDeIVACuentaComoBase)
{
    // A line marked with the free-slot rate takes no VAT slot; its surcharge
    // base is taxable base of its own.
    const TotalesDocumento t =
        CalcularTotales(Documento({Linea(1, 100, 0, 21, 5.2), Linea(1, 40, 0, 888, 1.4)}), "Facturas de Venta",
                        Euros());
    ASSERT_EQ(t.desglose.iva.size(), 1u);
    EXPECT_NEAR(t.imp_baseim, 140, kCentimo);
    EXPECT_NEAR(t.imp_iva, 21, kCentimo);
    EXPECT_NEAR(t.imp_re, 5.2 + 0.56, kCentimo);
    EXPECT_DOUBLE_EQ(t.imp_total, 140 + 21 + 5.76);
}

TEST(CalcularTotales, EachRowIsInCentsAndTheRowsAddUpToTheTotal)
{
    // Every figure worked by hand: each base after the discounts, in cents,
    // the cents its rounding leaves against "Suma Neto" on the largest base;
    // each VAT and surcharge from its rounded base, in cents; the total the
    // net plus every row, expenses and carriage.
    struct Fila {
        double base, iva, re;
    };
    struct Caso {
        const char* nombre;
        DocumentoTotales documento;
        double neto;
        std::vector<Fila> filas; // VAT slots in order, each with its surcharge
        double baseImponible, iva, re, total;
    };
    const Caso casos[] = {
        // VAT 0,2058 and 0,098: 0,21 + 0,10, total 1,96 + 0,31.
        {"two rates", Documento({Linea(1, 0.98, 0, 21), Linea(1, 0.98, 0, 10)}), 1.96,
         {{0.98, 0.21, 0}, {0.98, 0.10, 0}}, 1.96, 0.31, 0, 2.27},
        // VAT 0,105 and surcharge 0,026: 0,50 + 0,11 + 0,03.
        {"surcharge", Documento({Linea(1, 0.50, 0, 21, 5.2)}), 0.50, {{0.50, 0.11, 0.03}}, 0.50, 0.11, 0.03, 0.64},
        // 5,25 less 0,105 → 0,11 is 5,14; bases 0,98 and 4,165 → 4,17 make
        // 5,15, so the larger gives its cent: 4,16. VAT 0,2058 and 0,416.
        {"prompt payment over two rates", Documento({Linea(1, 1.00, 0, 21), Linea(1, 4.25, 0, 10)}, 2), 5.14,
         {{0.98, 0.21, 0}, {4.16, 0.42, 0}}, 5.14, 0.63, 0, 5.77},
        // 45,08 and 43,00 less 10 %, 2 % prompt payment (1,6756 → 1,68):
        // 82,10; bases 44,1784 → 44,18 and 37,926 → 37,93 make 82,11, so
        // 44,17. VAT 9,2757 and 3,793.
        {"the 82,10 invoice", Documento({Linea(2, 22.54, 0, 21), Linea(1, 43.00, 10, 10)}, 2), 82.10,
         {{44.17, 9.28, 0}, {37.93, 3.79, 0}}, 82.10, 13.07, 0, 95.17},
        // A customer with surcharge: 37,20 at 21 % + 5,2 % and 16,70 less
        // 4 % (16,032) at 10 % + 1,4 %, 2 % prompt payment (1,06464 → 1,06),
        // carriage 4,50. Bases 36,456 → 36,46 and 15,71136 → 15,71 (52,17);
        // VAT 7,6566 and 1,571; surcharges 1,89592 and 0,21994.
        {"surcharge customer with carriage",
         Documento({Linea(3, 12.40, 0, 21, 5.2), Linea(2, 8.35, 4, 10, 1.4)}, 2, 0, 4.50), 52.17,
         {{36.46, 7.66, 1.90}, {15.71, 1.57, 0.22}}, 52.17, 9.23, 2.12, 68.02},
        // A line outside the VAT slots keeps its net: 1,00 and 4,25 less 2 %
        // are 0,98 and 4,165 → 4,17, one cent over 5,14, which the larger
        // part, the line without a slot, gives; the VAT base stays 0,98.
        {"a line without a VAT slot", Documento({Linea(1, 1.00, 0, 21), Linea(1, 4.25, 0, 888)}, 2), 5.14,
         {{0.98, 0.21, 0}}, 0.98, 0.21, 0, 5.35},
        // The same with the slot the larger: 4,25 at 21 % gives the cent.
        {"a smaller line without a VAT slot", Documento({Linea(1, 4.25, 0, 21), Linea(1, 1.00, 0, 888)}, 2), 5.14,
         {{4.16, 0.87, 0}}, 4.16, 0.87, 0, 6.01},
        // Charges and carriage take no VAT: 10,00 + 2,10 + 1,50 + 2,25.
        {"charges and carriage", Documento({Linea(1, 10, 0, 21)}, 0, 1.50, 2.25), 10, {{10, 2.10, 0}}, 10, 2.10, 0,
         15.85},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const TotalesDocumento t = CalcularTotales(c.documento, "Facturas de Venta", Euros());
        EXPECT_NEAR(t.imp_neto, c.neto, kCentimo);
        ASSERT_EQ(t.desglose.iva.size(), c.filas.size());
        for (size_t k = 0; k < c.filas.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(t.desglose.iva[k].base, c.filas[k].base, kCentimo);
            EXPECT_NEAR(t.desglose.iva[k].cuota, c.filas[k].iva, kCentimo);
            const TramoRecargo* re = nullptr;
            for (const FilaDesglose& f : FilasDesglose(t.desglose))
                if (f.iva == &t.desglose.iva[k])
                    re = f.recargo;
            EXPECT_NEAR(re ? re->cuota : 0, c.filas[k].re, kCentimo);
            if (re) // the surcharge beside its VAT slot has that slot's base
                EXPECT_NEAR(re->base, c.filas[k].base, kCentimo);
        }
        EXPECT_NEAR(t.imp_baseim, c.baseImponible, kCentimo);
        EXPECT_NEAR(t.imp_iva, c.iva, kCentimo);
        EXPECT_NEAR(t.imp_re, c.re, kCentimo);
        EXPECT_DOUBLE_EQ(t.imp_total, c.total);
    }
}

TEST(CalcularTotales, ANegativeDocumentGivesItsCentsToTheLargestBaseToo)
{
    // A refund of the 82,10 invoice, every figure with the opposite sign.
    const TotalesDocumento t = CalcularTotales(Documento({Linea(-2, 22.54, 0, 21), Linea(-1, 43.00, 10, 10)}, 2),
                                               "Facturas Rectificativas de Venta", Euros());
    EXPECT_NEAR(t.imp_neto, -82.10, kCentimo);
    ASSERT_EQ(t.desglose.iva.size(), 2u);
    EXPECT_NEAR(t.desglose.iva[0].base, -44.17, kCentimo);
    EXPECT_NEAR(t.desglose.iva[1].base, -37.93, kCentimo);
    EXPECT_DOUBLE_EQ(t.imp_total, -95.17);
}

TEST(CalcularTotales, Tickets)
{
    struct Caso {
        const char* nombre;
        std::vector<LineaTotales> lineas;
        double pp;
        double base, iva, re, total;
    };
    const Caso casos[] = {
        // 1 × 12,10 at 21 %: the VAT is inside the price, not added again.
        {"un tipo", {Linea(1, 12.10, 0, 21)}, 0, 10.00, 2.10, 0, 12.10},
        // 12,62 at 21 % + 5,2 %: both come out of the price; the total stays 12,62.
        {"con recargo", {Linea(1, 12.62, 0, 21, 5.2)}, 0, 10.00, 2.10, 0.52, 12.62},
        // 2 × 11,00 at 10 % with 10 % prompt payment: base 20 less 2,00.
        {"pronto pago", {Linea(2, 11, 0, 10)}, 10, 18.00, 1.80, 0, 19.80},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const TotalesDocumento t = CalcularTotales(Documento(c.lineas, c.pp), "Tickets de Venta", Euros());
        EXPECT_NEAR(t.imp_baseim, c.base, kCentimo);
        EXPECT_NEAR(t.imp_iva, c.iva, kCentimo);
        EXPECT_NEAR(t.imp_re, c.re, kCentimo);
        EXPECT_DOUBLE_EQ(t.imp_total, c.total);
        EXPECT_NEAR(t.imp_baseim + t.imp_iva + t.imp_re, t.imp_total, 0.005);
    }
}

TEST(CalcularTotales, TicketRowsAreWorkedBackFromWhatTheCustomerPays)
{
    // Each rate's share is its lines' amount less the ticket discount, in
    // cents, the cents left against the net on the largest share; its base
    // is its lines' base scaled to the share, its surcharge the base by its
    // rate, and its VAT what is left of the share.
    struct Fila {
        double base, iva, re;
    };
    struct Caso {
        const char* nombre;
        std::vector<LineaTotales> lineas;
        double pp;
        double bruto, dtoslin, dtopp, total;
        std::vector<Fila> filas;
    };
    const Caso casos[] = {
        // 5 % of 23,10 is 1,155 → 1,16: 21,94. Shares 12,10 − 0,605 →
        // 11,50 and 11,00 − 0,55 = 10,45 make 21,95: the larger gives its
        // cent, 11,49. Bases 10,00 × 11,49 / 12,10 = 9,4959 → 9,50 and
        // 10,00 × 10,45 / 11,00 = 9,50; VAT 1,99 and 0,95.
        {"ticket discount over two rates", {Linea(1, 12.10, 0, 21), Linea(1, 11.00, 0, 10)}, 5, 23.10, 0, 1.16, 21.94,
         {{9.50, 1.99, 0}, {9.50, 0.95, 0}}},
        // 3 × 9,95 = 29,85 less 15 % is 25,3725 → 25,37 (discount 4,48);
        // 4,99 less 10 % is 4,491 → 4,49 (0,50). Bases 25,37 / 1,21 =
        // 20,9669 → 20,97 and 4,49 / 1,10 = 4,0818 → 4,08; VAT the rest.
        {"line discounts", {Linea(3, 9.95, 15, 21), Linea(1, 4.99, 10, 10)}, 0, 34.84, 4.98, 0, 29.86,
         {{20.97, 4.40, 0}, {4.08, 0.41, 0}}},
        // 10 % of 12,62 is 1,262 → 1,26: 11,36. Base 10,00 × 11,36 / 12,62
        // = 9,0016 → 9,00; surcharge 9,00 × 5,2 % = 0,468 → 0,47; VAT
        // 11,36 − 9,00 − 0,47 = 1,89.
        {"surcharge and ticket discount", {Linea(1, 12.62, 0, 21, 5.2)}, 10, 12.62, 0, 1.26, 11.36, {{9.00, 1.89, 0.47}}},
        // The first case refunded: every figure with the opposite sign.
        {"a refund", {Linea(-1, 12.10, 0, 21), Linea(-1, 11.00, 0, 10)}, 5, -23.10, 0, -1.16, -21.94,
         {{-9.50, -1.99, 0}, {-9.50, -0.95, 0}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const TotalesDocumento t = CalcularTotales(Documento(c.lineas, c.pp), "Tickets de Venta", Euros());
        EXPECT_NEAR(t.imp_bruto, c.bruto, kCentimo);
        EXPECT_NEAR(t.imp_dtoslin, c.dtoslin, kCentimo);
        EXPECT_NEAR(t.imp_dtopp, c.dtopp, kCentimo);
        EXPECT_NEAR(t.imp_neto, c.total, kCentimo);
        EXPECT_NEAR(t.imp_total, c.total, kCentimo);
        const std::vector<FilaDesglose> filas = FilasDesglose(t.desglose, false);
        ASSERT_EQ(filas.size(), c.filas.size());
        for (size_t k = 0; k < filas.size(); ++k) {
            SCOPED_TRACE(k);
            ASSERT_TRUE(filas[k].iva);
            EXPECT_NEAR(filas[k].base, c.filas[k].base, kCentimo);
            EXPECT_NEAR(filas[k].iva->cuota, c.filas[k].iva, kCentimo);
            EXPECT_NEAR(filas[k].recargo ? filas[k].recargo->cuota : 0, c.filas[k].re, kCentimo);
        }
    }
}

TEST(CalcularTotales, ASweepOfDiscountedTicketsWhoseRowsAddUpToWhatWasPaid)
{
    // Tickets of one to four lines at the three rates, with line discounts,
    // a ticket discount and, for a customer with surcharge, the surcharge of
    // each rate on every line or on some; refunds among them. Checked in
    // cents: the gross less the discounts is the net the customer pays,
    // each row's base, VAT and surcharge make its share and the rows make
    // the total; each base is its share without its rates, each surcharge
    // its base by its rate, each VAT within a cent of its base by its rate.
    const auto c = [](double v) { return std::llround(v * 100); };
    struct Par {
        double iva, re;
    };
    const Par pares[] = {{21, 5.2}, {10, 1.4}, {4, 0.5}};
    const double descuentos[] = {0, 0, 5, 12.5, 15, 33};
    const double prontoPago[] = {0, 2, 3, 5, 7.5, 10};
    pruebas::Azar azar(20260106);
    for (int n = 0; n < 400; ++n) {
        SCOPED_TRACE(n);
        const int recargo = int(azar(3)); // none, on every line, on some
        const double signo = azar(8) == 0 ? -1 : 1;
        std::vector<LineaTotales> lineas;
        for (quint32 i = 0, lineasTicket = 1 + azar(4); i < lineasTicket; ++i) {
            const Par& par = pares[azar(3)];
            const bool conRe = recargo == 1 || (recargo == 2 && azar(2) == 0);
            lineas.push_back(Linea(signo * double(1 + azar(3)), double(1 + azar(9999)) / 100, descuentos[azar(6)],
                                   par.iva, conRe ? par.re : 0));
        }
        const TotalesDocumento t =
            CalcularTotales(Documento(lineas, prontoPago[azar(6)]), "Tickets de Venta", Euros());
        EXPECT_EQ(c(t.imp_bruto) - c(t.imp_dtoslin) - c(t.imp_dtopp), c(t.imp_neto));
        EXPECT_EQ(c(t.imp_total), c(t.imp_neto));
        long long partes = 0;
        for (const FilaDesglose& f : FilasDesglose(t.desglose, false)) {
            ASSERT_TRUE(f.iva) << "every surcharge sits beside its VAT row";
            const long long re = f.recargo ? c(f.recargo->cuota) : 0;
            EXPECT_EQ(c(f.base) + c(f.iva->cuota) + re, c(f.iva->importe));
            partes += c(f.iva->importe);
            if (f.recargo)
                EXPECT_EQ(re, c(Redondear(f.recargo->base * f.recargo->tipo / 100, 2)));
            EXPECT_LE(std::llabs(c(f.iva->cuota) - c(Redondear(f.base * f.iva->tipo / 100, 2))), 1);
            if (!f.recargo || f.recargo->base == f.base)
                EXPECT_LE(std::llabs(c(f.base) - c(f.iva->importe / (1 + (f.iva->tipo + (f.recargo ? f.recargo->tipo : 0)) / 100))),
                          1);
        }
        EXPECT_EQ(partes, c(t.imp_total));
        EXPECT_EQ(c(t.imp_baseim) + c(t.imp_iva) + c(t.imp_re), c(t.imp_total));
    }
}

TEST(CalcularTotales, EachLinesAmountsAreCentsAndTheSumsAddUpAsPrinted)
{
    // Each line's gross and its amount after its discount rounded on their
    // own, the discount their difference: the gross sum less the line
    // discounts and the prompt-payment discount is the net, to the cent.
    struct Caso {
        const char* nombre;
        std::vector<LineaTotales> lineas;
        double pp;
        double bruto, dtoslin, dtopp, neto;
    };
    const Caso casos[] = {
        // 3 × 0,15 = 0,45 less 10 % is 0,405 → 0,41: a discount of 0,04.
        {"a half-cent discount", {Linea(3, 0.15, 10, 21)}, 0, 0.45, 0.04, 0, 0.41},
        // 1,5 × 6,67 = 10,005 → 10,01, and less 10 % 9,0045 → 9,00.
        {"a half-cent gross", {Linea(1.5, 6.67, 0, 21), Linea(1.5, 6.67, 10, 21)}, 0, 20.02, 1.01, 0, 19.01},
        // Three times 9,95 less 15 %: 8,4575 → 8,46 each (discount 1,49):
        // gross 29,85, discounts 4,47, 25,38; 2 % of it 0,5076 → 0,51.
        {"three discounted lines and prompt payment",
         {Linea(1, 9.95, 15, 21), Linea(1, 9.95, 15, 21), Linea(1, 9.95, 15, 21)}, 2, 29.85, 4.47, 0.51, 24.87},
    };
    for (const char* cadena : {"Facturas de Venta", "Tickets de Venta"})
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(cadena) + ": " + k.nombre);
            const TotalesDocumento t = CalcularTotales(Documento(k.lineas, k.pp), cadena, Euros());
            EXPECT_NEAR(t.imp_bruto, k.bruto, kCentimo);
            EXPECT_NEAR(t.imp_dtoslin, k.dtoslin, kCentimo);
            EXPECT_NEAR(t.imp_dtopp, k.dtopp, kCentimo);
            EXPECT_NEAR(t.imp_neto, k.neto, kCentimo);
        }
}

TEST(CalcularTotales, TicketDestacadoDejaFueraLaPrimeraLinea)
{
    const DocumentoTotales d = Documento({Linea(1, 50, 0, 21), Linea(1, 12.10, 0, 21)});
    OpcionesTotales op;
    op.ticket_destacado = true;
    const TotalesDocumento t = CalcularTotales(d, "Tickets de Venta", Euros(), op);
    EXPECT_DOUBLE_EQ(t.imp_total, 12.10);
    EXPECT_NEAR(t.imp_baseim, 10, kCentimo);
}

TEST(CalcularTotales, DocumentoSinLineas)
{
    const TotalesDocumento t = CalcularTotales(Documento({}, 3, 1.234, 2.345), "Facturas de Venta", Euros());
    EXPECT_EQ(t.imp_bruto, 0);
    EXPECT_EQ(t.imp_neto, 0);
    EXPECT_EQ(t.imp_baseim, 0);
    EXPECT_TRUE(t.desglose.iva.empty());
    EXPECT_DOUBLE_EQ(t.imp_total, 1.23 + 2.35);
}

TEST(CalcularTotales, PesetasSinDecimales)
{
    // 3 × 333,4 pts at 16 %: prices, bases and amounts are whole pesetas.
    const TotalesDocumento t =
        CalcularTotales(Documento({Linea(3, 333.4, 0, 16)}, 2.5, 0, 0, 1), "Facturas de Venta", Euros());
    EXPECT_EQ(t.imp_bruto, 999);
    EXPECT_EQ(t.imp_dtopp, 25);                 // 24,975 → 25
    EXPECT_EQ(t.imp_neto, 974);
    EXPECT_EQ(t.imp_baseim, 974);               // 974,025 → 974
    EXPECT_EQ(t.imp_iva, 156);                  // 155,84 → 156
    EXPECT_EQ(t.imp_total, 974 + 156);
}

TEST(CalcularTotales, NingunTipoSePierde)
{
    // Six distinct rates: each keeps its base and VAT in the total, and the
    // document is refused for saving with a clear message.
    std::vector<LineaTotales> lineas;
    const double tipos[] = {21, 10, 4, 0, 7, 16};
    for (double tipo : tipos)
        lineas.push_back(Linea(1, 100, 0, tipo));
    const TotalesDocumento t = CalcularTotales(Documento(lineas), "Facturas de Venta", Euros());
    EXPECT_EQ(t.desglose.iva.size(), 6u);
    EXPECT_NEAR(t.imp_iva, 21 + 10 + 4 + 0 + 7 + 16, kCentimo);
    EXPECT_DOUBLE_EQ(t.imp_total, 600 + 58);
    EXPECT_EQ(ComprobarTramosImpuestos(t),
              "El documento tiene 6 tipos de IVA distintos y solo se pueden guardar 5. "
              "Reparta las líneas en varios documentos.");
    EXPECT_TRUE(ComprobarTramosImpuestos(t, 10).isEmpty());
}

TEST(CalcularTotales, LineasDeAlbaran)
{
    // Invoice: one ordinary line, then references to two delivery notes and
    // one to a note that does not exist. Note 7 has 2 % prompt payment.
    std::map<std::pair<QString, qint32>, DocumentoTotales> notas;
    DocumentoTotales n7 = Documento({Linea(10, 5, 10, 21), Linea(2, 25, 0, 10)}, 2);
    n7.Numero = 7;
    DocumentoTotales n8 = Documento({Linea(1, 100, 0, 21, 5.2)});
    n8.Numero = 8;
    notas[{"Albaranes de Venta", 7}] = n7;
    notas[{"Albaranes de Venta", 8}] = n8;
    int lecturas = 0;
    auto fuente = [&](const QString& clase, qint32 n) -> std::optional<DocumentoTotales> {
        ++lecturas;
        auto it = notas.find({clase, n});
        if (it == notas.end())
            return std::nullopt;
        return it->second;
    };
    DocumentoTotales factura = Documento({Linea(1, 10, 0, 21), Linea(99, 99, 0, 4, 0, "ALBARAN7"),
                                          Linea(1, 1, 0, 4, 0, "Albaran 8"), Linea(1, 1, 0, 4, 0, "ALBARAN999")},
                                         1);
    const TotalesDocumento t = CalcularTotales(factura, "Facturas de Venta", Euros(), {}, fuente);
    EXPECT_EQ(lecturas, 3);
    // The reference lines' own quantity and price count nowhere.
    EXPECT_NEAR(t.imp_bruto, 10 + (50 + 50) + 100, kCentimo);
    EXPECT_NEAR(t.imp_dtoslin, 5, kCentimo);
    ASSERT_EQ(t.desglose.iva.size(), 2u);
    // 21 %: the invoice's own 10, note 7's 45, note 8's 100, less the
    // invoice's 1 % once: note 7's own 2 % does not count on the invoice, so
    // the bases agree with the prompt-payment discount and the net below.
    const double b21 = 155 * 0.99; // 153,45
    const double b10 = 50 * 0.99;  // 49,50
    EXPECT_NEAR(t.desglose.iva[0].base, b21, kCentimo);
    EXPECT_NEAR(t.desglose.iva[1].base, b10, kCentimo);
    EXPECT_NEAR(t.desglose.recargo[0].base, 100 * 0.99, kCentimo);
    EXPECT_NEAR(t.imp_baseim, b21 + b10, kCentimo);
    EXPECT_NEAR(t.imp_dtopp, 2.05, kCentimo);
    EXPECT_NEAR(t.imp_neto, 202.95, kCentimo);

    // A purchase note references purchase delivery notes.
    QString pedida;
    CalcularTotales(Documento({Linea(1, 1, 0, 21, 0, "ALBARAN7")}), "Notas de Compra", Euros(), {},
                    [&](const QString& clase, qint32) -> std::optional<DocumentoTotales> {
                        pedida = clase;
                        return std::nullopt;
                    });
    EXPECT_EQ(pedida, "Albaranes de Compra");
}

TEST(CalcularTotales, AlbaranQueSeNombraASiMismoNoRecursa)
{
    DocumentoTotales nota = Documento({Linea(1, 10, 0, 21), Linea(1, 1, 0, 21, 0, "ALBARAN5")});
    nota.Numero = 5;
    const TotalesDocumento t = CalcularTotales(nota, "Albaranes de Venta", Euros(), {},
                                               [&](const QString&, qint32) { return std::optional(nota); });
    EXPECT_NEAR(t.imp_bruto, 10, kCentimo);
}

TEST(TipoLineaDocumento, Referencias)
{
    struct Caso {
        QString articulo;
        bool referencia;
    };
    const Caso casos[] = {
        {"ALBARAN12345", true}, {"Albaran 12345", true}, {"ALBARAN", true},   {"Albaran", true},
        {"albaran12345", false}, {"ALBARA", false},      {"", false},         {"AlbarÁn1", false},
        {"ALBARANES", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TipoLineaDocumento(c.articulo), c.referencia ? "albaran" : "normal") << c.articulo.toStdString();
}

TEST(RedondearImportes, MitadesLejosDeCero)
{
    struct Caso {
        double valor;
        int decimales;
        double esperado;
    };
    const Caso casos[] = {{37.0166, 2, 37.02}, {2.675, 2, 2.68}, {-2.675, 2, -2.68}, {0.125, 2, 0.13},
                          {1663.86, 0, 1664}, {16638.6, 0, 16639}, {24.975, 0, 25}, {33.335, 2, 33.34},
                          {-0.5, 0, -1},      {1234567.125, 2, 1234567.13}};
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(Redondear(c.valor, c.decimales), c.esperado) << c.valor;
}

namespace {

// Every figure of two totals, bit for bit: the running sums must give the
// very numbers the engine gives, not merely close ones.
void MismosTotales(const TotalesDocumento& a, const TotalesDocumento& b)
{
    const auto bits = [](double v) { return std::bit_cast<quint64>(v); };
    EXPECT_EQ(a.existe, b.existe);
    for (auto campo : {&TotalesDocumento::imp_bruto, &TotalesDocumento::imp_dtoslin, &TotalesDocumento::por_dtopp,
                       &TotalesDocumento::imp_dtopp, &TotalesDocumento::imp_neto, &TotalesDocumento::imp_baseim,
                       &TotalesDocumento::imp_gastos, &TotalesDocumento::imp_portes, &TotalesDocumento::imp_total,
                       &TotalesDocumento::imp_comision, &TotalesDocumento::imp_iva, &TotalesDocumento::imp_re})
        EXPECT_EQ(bits(a.*campo), bits(b.*campo));
    EXPECT_EQ(a.moneda_documento, b.moneda_documento);
    ASSERT_EQ(a.desglose.iva.size(), b.desglose.iva.size());
    for (size_t k = 0; k < a.desglose.iva.size(); ++k) {
        EXPECT_EQ(bits(a.desglose.iva[k].tipo), bits(b.desglose.iva[k].tipo));
        EXPECT_EQ(bits(a.desglose.iva[k].base), bits(b.desglose.iva[k].base));
        EXPECT_EQ(bits(a.desglose.iva[k].cuota), bits(b.desglose.iva[k].cuota));
        EXPECT_EQ(bits(a.desglose.iva[k].importe), bits(b.desglose.iva[k].importe));
    }
    ASSERT_EQ(a.desglose.recargo.size(), b.desglose.recargo.size());
    for (size_t k = 0; k < a.desglose.recargo.size(); ++k) {
        EXPECT_EQ(bits(a.desglose.recargo[k].base), bits(b.desglose.recargo[k].base));
        EXPECT_EQ(bits(a.desglose.recargo[k].baseSinIVA), bits(b.desglose.recargo[k].baseSinIVA));
        EXPECT_EQ(bits(a.desglose.recargo[k].cuota), bits(b.desglose.recargo[k].cuota));
    }
}

} // namespace

TEST(SumaLineasTotales, LineByLineAndFromAKeptCopyGivesWhatTheEngineGives)
{
    struct Caso {
        const char* nombre;
        const char* cadena;
        DocumentoTotales documento;
        OpcionesTotales opciones;
    };
    DocumentoTotales conComision = Documento({Linea(2, 12.345, 0, 21), Linea(1, 7.5, 20, 21)}, 0, 3.5, 6.25);
    conComision.cabecera.Comision = 5;
    conComision.cabecera.AplicarComision = "Total";
    OpcionesTotales destacado;
    destacado.ticket_destacado = true;
    OpcionesTotales cantidades;
    cantidades.redondearCantidades = true;
    const Caso casos[] = {
        {"ticket with three rates, surcharge, line and ticket discounts", "Tickets de Venta",
         Documento({Linea(2, 12.10, 0, 21), Linea(1, 5.50, 20, 10), Linea(1, 12.62, 0, 21, 5.2),
                    Linea(-1, 3.63, 0, 21), Linea(3, 10.40, 7.5, 4)},
                   10),
         {}},
        {"invoice with prompt payment, expenses, carriage and commission on the total", "Facturas de Venta",
         conComision, {}},
        {"invoice with a line outside the VAT slots", "Facturas de Venta",
         Documento({Linea(1, 100, 0, 21, 5.2), Linea(1, 40, 0, 888, 1.4), Linea(2, 0.333, 0, 10)}, 2), {}},
        {"ticket whose first line stays out", "Tickets de Venta",
         Documento({Linea(1, 50, 0, 21), Linea(2, 12.10, 0, 21), Linea(1, 11, 0, 10)}), destacado},
        {"quantities rounded to their decimals", "Tickets de Venta",
         Documento({Linea(1.005, 10, 0, 21), Linea(2.3333, 3.30, 0, 10)}), cantidades},
        {"pesetas", "Tickets de Venta", Documento({Linea(3, 1234, 0, 16), Linea(1, 99, 0, 7)}, 0, 0, 0, 1), {}},
    };
    const AjustesImportes aj = Euros();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const TotalesDocumento motor = CalcularTotales(c.documento, c.cadena, aj, c.opciones);
        // Every split point: the sums kept after the first `k` lines, copied,
        // and the rest added to the copy.
        for (size_t k = 0; k <= c.documento.lineas.size(); ++k) {
            SCOPED_TRACE(k);
            SumaLineasTotales guardada(c.cadena, c.documento.cabecera.Moneda, aj, c.opciones);
            for (size_t i = 0; i < k; ++i)
                guardada.Sumar(c.documento.lineas[i], aj);
            SumaLineasTotales copia = guardada;
            for (size_t i = k; i < c.documento.lineas.size(); ++i)
                copia.Sumar(c.documento.lineas[i], aj);
            MismosTotales(copia.Cerrar(c.documento.cabecera, aj), motor);
            MismosTotales(std::move(copia).Cerrar(c.documento.cabecera, aj), motor);
        }
    }
}

TEST(SumaLineasTotales, KeptSumsServeOnlyUnderTheRulesTheyWereBegunWith)
{
    const AjustesImportes aj = Euros();
    const SumaLineasTotales suma("Tickets de Venta", 2, aj);
    EXPECT_TRUE(suma.MismasReglas("Tickets de Venta", 2, aj));

    struct Caso {
        const char* nombre;
        std::function<void(QString&, int&, AjustesImportes&, OpcionesTotales&)> cambio;
    };
    const Caso casos[] = {
        {"another kind of document", [](QString& c, int&, AjustesImportes&, OpcionesTotales&) { c = "Facturas de Venta"; }},
        {"another currency", [](QString&, int& m, AjustesImportes&, OpcionesTotales&) { m = 1; }},
        {"other currency decimals", [](QString&, int&, AjustesImportes& a, OpcionesTotales&) { a.NumDecimalesEuros = 3; }},
        {"other discount decimals", [](QString&, int&, AjustesImportes& a, OpcionesTotales&) { a.NumDecimalesDescuento = 0; }},
        {"other quantity decimals", [](QString&, int&, AjustesImportes& a, OpcionesTotales&) { a.NumDecimalesCantidades = 4; }},
        {"another empty-rate mark", [](QString&, int&, AjustesImportes&, OpcionesTotales& o) { o.MarcaTipoVacio = 999; }},
        {"zero rates without a slot", [](QString&, int&, AjustesImportes&, OpcionesTotales& o) { o.tiposCeroOcupanTramo = false; }},
        {"first line left out", [](QString&, int&, AjustesImportes&, OpcionesTotales& o) { o.ticket_destacado = true; }},
        {"quantities rounded", [](QString&, int&, AjustesImportes&, OpcionesTotales& o) { o.redondearCantidades = true; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QString cadena = "Tickets de Venta";
        int moneda = 2;
        AjustesImportes otros = aj;
        OpcionesTotales opciones;
        c.cambio(cadena, moneda, otros, opciones);
        EXPECT_FALSE(suma.MismasReglas(cadena, moneda, otros, opciones));
    }
}
