/*
 * Adds rectifying invoices to the invoices of the base fixture, sharing number 3 with an ordinary
 * sales invoice on purpose of comparison. Receipts and ticket links of both kinds lie in the same
 * tables, so the rows added here also carry the kind of their invoice.
 */
#include "ApoyoRectificativas.h"

#include "sales/modFacVentas.h"
#include "schema/ClasesDocumento.h"

namespace pruebas {

void ConFacRectificativas::SetUp()
{
    // Must run first: it stores sales invoice 3 with its receipts and link, the rows that those
    // added below have to be told apart from.
    ConFacVentas::SetUp();
    // Unlike the base's two delivery notes, this one is not marked as invoiced, although a
    // rectifying invoice below refers to it.
    documento(QStringLiteral("Albaranes de Venta"), kAlbaranRectificativa,
              {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-08 00:00:00")}},
              {{QStringLiteral("AMPOLLA"), 1, 10, 0, 21, 0, QStringLiteral("Ampolla")}});
    documento(brv::kRectificativasVenta, kRectificativaSimple,
              {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-01 00:00:00")}},
              {{QStringLiteral("CORTE"), 1, 20, 0, 21, 0, QStringLiteral("Corte")}});
    // The total of 8,09 includes the referenced note: 12,10 from the note, less 10,83 for the
    // return (8,95 + 1,88), plus 6,82 for the mask (6,20 + 0,62). The receipts below, 4,00 and
    // 4,09, add up to it.
    documento(brv::kRectificativasVenta, kRectificativa,
              {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-12 00:00:00")},
               {QStringLiteral("Forma de Pago"), 2}, {QStringLiteral("Cierre Caja"), true},
               {QStringLiteral("Domicilio"), QStringLiteral("Gran Vía 12")}, {QStringLiteral("Tipo Portes"), QStringLiteral("P")}},
              {{QStringLiteral("ALBARAN2400003"), 0, 0, 0, 0, 0, QString()},
               {QStringLiteral("TINTE04"), -1, 8.95, 0, 21, 0, QStringLiteral("Tinte castaño claro")},
               {QStringLiteral("MASCAR"), 1, 6.20, 0, 10, 0, QStringLiteral("Mascarilla hidratante")}});
    // Its receipts and its ticket link, in the tables it shares with the sales invoices.
    for (const auto& [recibo, importe] : {std::pair{301, 4.0}, std::pair{302, 4.09}})
        empresa->insertar(QStringLiteral("Recibos de Clientes"),
                          {{QStringLiteral("Numero Recibo"), recibo}, {QStringLiteral("Factura"), kRectificativa},
                           {brv::kCampoClaseFactura, brv::kRectificativasVenta}, {QStringLiteral("Importe"), importe},
                           {QStringLiteral("Moneda"), 2}, {QStringLiteral("Estado"), QStringLiteral("Pendiente")},
                           {QStringLiteral("Vencimiento"), QDateTime(QDate(2024, 4, 12), QTime(0, 0))}});
    // The base's link to ticket 20000300 has the same invoice number and is stored without a kind,
    // so only this field separates the two.
    empresa->insertar(QStringLiteral("Tickets en Facturas de Venta"),
                      {{QStringLiteral("Numero Factura"), kRectificativa}, {brv::kCampoClaseFactura, brv::kRectificativasVenta},
                       {QStringLiteral("Numero Ticket"), kTicketRectificativa}});
}

} // namespace pruebas
