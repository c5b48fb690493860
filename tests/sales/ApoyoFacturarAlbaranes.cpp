/*
 * Sets up customers, payment methods and delivery notes whose totals can be checked by hand, for
 * the tests that invoice those notes. SetUp writes them on top of the base sales company, grouped
 * by customer so that each group brings its own case: mixed rates and discounts, prompt-payment
 * discount with charges, or missing and differently written articles. Tests then look at what was
 * stored through valor, which reads a single value by SQL.
 */
#include "ApoyoFacturarAlbaranes.h"

#include "core/ModGlobales.h"
#include "printing/modImportes.h"
#include "schema/ClasesDocumento.h"
#include "schema/Pasos.h"

#include <gtest/gtest.h>

namespace pruebas {

// The customers' codes tie the rows together: each note names its customer, and customer 7 names
// payment method 5 and the base's agent 3, so a changed code must be changed in both places.
void ConAlbaranesPorFacturar::SetUp()
{
    ConDocVentas::SetUp();
    // Checked fatally, so that no test goes on with half of its data if this step fails.
    ASSERT_TRUE(brv::crearHistoricoLey());
    // These two are program globals rather than rows of the test company; they are set before any
    // test makes receipts.
    brv::EstadoInicialRecibos = QStringLiteral("Pendiente");
    brv::CodigoCajaRecibos = 1;
    ajustes = brv::AjustesCifrasEmpresa();
    empresa->datosEmpresa({{QStringLiteral("Poblacion"), QStringLiteral("Bilbao")}});
    empresa->insertar(QStringLiteral("Formas de Pago"),
                      {{QStringLiteral("Codigo"), 5}, {QStringLiteral("Nombre"), QStringLiteral("30 y 60 días")},
                       {QStringLiteral("Numero Pagos"), 2}, {QStringLiteral("Dias Pago 1"), 30},
                       {QStringLiteral("Porcentaje Pago 1"), 50}, {QStringLiteral("Dias Pago 2"), 60},
                       {QStringLiteral("Porcentaje Pago 2"), 50}});
    // The last share is 33,34 so that the three add up to exactly 100.
    empresa->insertar(QStringLiteral("Formas de Pago"),
                      {{QStringLiteral("Codigo"), 6}, {QStringLiteral("Nombre"), QStringLiteral("Tres tercios")},
                       {QStringLiteral("Numero Pagos"), 3}, {QStringLiteral("Dias Pago 1"), 0},
                       {QStringLiteral("Porcentaje Pago 1"), 33.33}, {QStringLiteral("Dias Pago 2"), 30},
                       {QStringLiteral("Porcentaje Pago 2"), 33.33}, {QStringLiteral("Dias Pago 3"), 60},
                       {QStringLiteral("Porcentaje Pago 3"), 33.34}});
    // Only the number of payments is given: no days or percentages are stored for any of the
    // thirteen.
    empresa->insertar(QStringLiteral("Formas de Pago"),
                      {{QStringLiteral("Codigo"), 8}, {QStringLiteral("Nombre"), QStringLiteral("Trece plazos")},
                       {QStringLiteral("Numero Pagos"), 13}});
    empresa->insertar(QStringLiteral("Clientes"),
                      {{QStringLiteral("Codigo"), 7}, {QStringLiteral("Razon Social"), QStringLiteral("Salón Marta")},
                       {QStringLiteral("Domicilio"), QStringLiteral("Calle Mayor 1")},
                       {QStringLiteral("Poblacion"), QStringLiteral("Getxo")}, {QStringLiteral("Codigo Postal"), 48990},
                       {QStringLiteral("Portes"), QStringLiteral("P")}, {QStringLiteral("Forma de Pago"), 5},
                       {QStringLiteral("Representante"), 3}, {QStringLiteral("Copias"), 2},
                       {QStringLiteral("Banco"), QStringLiteral("Banco Norte")}});
    // Has a shipping address besides the main one, and no payment method, agent or carriage,
    // unlike customer 7.
    empresa->insertar(QStringLiteral("Clientes"),
                      {{QStringLiteral("Codigo"), 12}, {QStringLiteral("Razon Social"), QStringLiteral("Estética Luz")},
                       {QStringLiteral("Domicilio"), QStringLiteral("Calle Sur 2")},
                       {QStringLiteral("Domicilio Envio"), QStringLiteral("Almacén Norte 9")}});
    empresa->insertar(QStringLiteral("Clientes"),
                      {{QStringLiteral("Codigo"), 20}, {QStringLiteral("Razon Social"), QStringLiteral("Barbería Sol")}});
    const QString albaranes = QStringLiteral("Albaranes de Venta");
    // Makes the smallest header a note needs here, customer and date; the day is given as text and
    // midnight is added to it.
    const auto cab = [](int cliente, const QString& fecha) {
        return QVariantMap{{QStringLiteral("Cliente"), cliente}, {QStringLiteral("Fecha"), fecha + QStringLiteral(" 00:00:00")}};
    };
    // Two rates in one note: 20,00 + 4,20 at 21 % and 5,00 + 0,50 at 10 % make 29,70.
    documento(albaranes, 101, cab(7, QStringLiteral("2024-03-01")),
              {{QStringLiteral("A1"), 2, 10, 0, 21, 0, QStringLiteral("Champú")},
               {QStringLiteral("B2"), 1, 5, 0, 10, 0, QStringLiteral("Peine")}});
    // The fourth value of a line is its discount: 40,00 less 10 % is 36,00, and 7,56 of VAT gives
    // 43,56.
    documento(albaranes, 102, cab(7, QStringLiteral("2024-03-02")),
              {{QStringLiteral("A1"), 1, 40, 10, 21, 0, QStringLiteral("Champú grande")}});
    // Same customer as 101 and 102 but already marked as invoiced, so a run that wrongly took it
    // in would show 99,00 too much net.
    QVariantMap facturada = cab(7, QStringLiteral("2024-02-01"));
    facturada.insert(QStringLiteral("Facturado"), true);
    facturada.insert(QStringLiteral("Documento"), QStringLiteral("En Factura nº 90"));
    documento(albaranes, 103, facturada, {{QStringLiteral("A1"), 1, 99, 0, 21, 0}});
    QVariantMap pp = cab(12, QStringLiteral("2024-03-03"));
    pp.insert(QStringLiteral("Descuento PP"), 2);
    documento(albaranes, 201, pp, {{QStringLiteral("C3"), 1, 50, 0, 21, 0}});
    // The map is reused after note 201 has been written, so 202 keeps the customer, date and 2 %
    // discount and only adds the charges: 50,00 less 1,00, plus 4,90 of VAT and 3,00, is 56,90.
    pp.insert(QStringLiteral("Gastos"), 3);
    documento(albaranes, 202, pp, {{QStringLiteral("D4"), 2, 25, 0, 10, 0}});
    // "a1" here and "A1" in note 302 differ only in case, and the two lines have different
    // descriptions and prices.
    documento(albaranes, 301, cab(20, QStringLiteral("2024-03-04")),
              {{QStringLiteral("B2"), 1, 12, 0, 21, 0, QStringLiteral("Tinte")},
               {QStringLiteral("a1"), 1, 3, 0, 21, 0, QStringLiteral("Champú muestra")}});
    documento(albaranes, 302, cab(20, QStringLiteral("2024-03-05")),
              {{QString(), 1, 8, 0, 10, 0, QStringLiteral("Servicio")},
               {QStringLiteral("A1"), 2, 1.5, 0, 21, 0, QStringLiteral("Champú")}});
    // The line without article holds no value at all.
    empresa->bd().Execute(QStringLiteral("UPDATE [Lineas Albaranes de Venta] SET [Articulo]=Null WHERE [Numero]=302 AND [Linea]=1"));
}

// Returns the first column of the first row as text. A Null value and a query that finds no row
// both come back as an empty string, so a test cannot tell them apart by this alone.
QString ConAlbaranesPorFacturar::valor(const QString& sql)
{
    QString r;
    empresa->bd().PrimeraFila(sql, QVariantList{}, [&r](const dao::FilaLeida& f) { r = f.value(0).toString(); });
    return r;
}

} // namespace pruebas
