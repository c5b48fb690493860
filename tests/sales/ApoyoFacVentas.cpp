/*
 * Builds the sales invoices and the sales note that the invoice window tests start from. SetUp
 * stores two tickets and has the program's own ticket invoicing turn them into invoices 1 and 2,
 * then writes invoice 3 and the note straight into the tables, with the delivery notes, receipts
 * and link that go with them. The two static helpers serve the tests afterwards: one types into a
 * window's header field, the other reads a side list back as text.
 */
#include "ApoyoFacVentas.h"

#include "compliance/ServicioTicketBai.h"
#include "pos/ApoyoFacturarTicket.h"
#include "pos/modFacturarTicket.h"
#include "printing/modImportes.h"
#include "schema/ClasesDocumento.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace pruebas {

namespace {
const QString kAlbaranes = QStringLiteral("Albaranes de Venta");
} // namespace

// Writes one header row and one row per quantity and price pair. Prices include VAT: 2 × 12,10 and
// 1 × 6,05 make 30,25, which is 25,00 net at 21 %.
void ConFacVentas::ticket(qint32 numero, const QVariantMap& cabecera, const std::vector<std::pair<double, double>>& lineas)
{
    QVariantMap c{{QStringLiteral("Numero"), numero},
                  {QStringLiteral("Fecha"), QDateTime(QDate(2024, 3, 14), QTime(0, 0))},
                  {QStringLiteral("Moneda"), 2},
                  {QStringLiteral("Cliente"), 1},
                  {QStringLiteral("Caja"), 2},
                  {QStringLiteral("Forma de Pago"), QStringLiteral("Efectivo")}};
    // QVariantMap::insert replaces the value of a key already there, so the caller's header can
    // override any default above as well as add fields such as "Entrega".
    for (auto it = cabecera.cbegin(); it != cabecera.cend(); ++it)
        c.insert(it.key(), it.value());
    empresa->insertar(brv::CabeceraDocumento(brv::kTicketsVenta), c);
    int n = 0;
    // Braced lists are evaluated left to right, so ++n in "Linea" has run before the article and
    // description read n: the first line is 1, "SERV1", "Servicio 1".
    for (const auto& [cantidad, precio] : lineas)
        empresa->insertar(brv::LineaDocumento(brv::kTicketsVenta),
                          {{QStringLiteral("Numero"), numero},
                           {QStringLiteral("Linea"), ++n},
                           {QStringLiteral("Articulo"), QStringLiteral("SERV%1").arg(n)},
                           {QStringLiteral("Descripcion"), QStringLiteral("Servicio %1").arg(n)},
                           {QStringLiteral("Cantidad"), cantidad},
                           {QStringLiteral("Precio"), precio},
                           {QStringLiteral("IVA"), 21},
                           {QStringLiteral("RE"), 0}});
}

void ConFacVentas::SetUp()
{
    // The base goes first: everything below works on its company, and the documents belong to its
    // customer 1.
    ConDocVentas::SetUp();
    PrepararFacturacion(*empresa);
    empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
    ajustes = brv::AjustesImportesEmpresa();
    // Both lists are matched by position, with zero at index 0 and the company's four pairs after
    // it in the same order: index 1 joins 21 with 5,2, index 2 joins 10 with 1,4.
    ajustes.TiposIVA = {0, 21, 10, 4, 0};
    ajustes.TiposRecargo = {0, 5.2, 1.4, 0.5, 0};

    // Two tickets invoiced by the ticket invoicing.
    ticket(20000100, {{QStringLiteral("Entrega"), 50.0}}, {{2, 12.10}, {1, 6.05}});
    ticket(20000110, {{QStringLiteral("Entrega"), 10.0}, {QStringLiteral("Cuenta"), true}}, {{1, 30.25}});
    // The order matters: the first ticket becomes invoice 1 and the second invoice 2, as
    // kFacturaTicket and kFacturaCuenta expect. Invoice 3 is inserted below under a fixed number,
    // so a third ticket here would take it.
    for (const qint32 t : {20000100, 20000110}) {
        const brv::ResultadoFacturarTicket r = brv::FacturarTicket(
            empresa->bd(), ajustes, {t, 1, QStringLiteral("ana"), brv::Ahora()}, brv::ServicioTicketBaiActual());
        // A fatal failure leaves this function at once, so none of the documents below would be
        // stored; the message says why the invoicing refused.
        ASSERT_TRUE(r.facturado()) << r.mensaje.toStdString();
    }

    // An invoice of two delivery notes and a line of its own.
    documento(kAlbaranes, 2400001, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Facturado"), true}},
              {{QStringLiteral("TINTE04"), 2, 8.95, 0, 21, 0, QStringLiteral("Tinte castaño claro")},
               {QStringLiteral("CHAMP01"), 1, 12.50, 0, 21, 0, QStringLiteral("Champú reparador")}});
    documento(kAlbaranes, 2400002,
              {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-06 00:00:00")},
               {QStringLiteral("Facturado"), true}},
              {{QStringLiteral("LIBRO"), 1, 24, 0, 4, 0, QStringLiteral("Manual de color")}});
    // Each reference line names its delivery note inside the article code and carries no quantity,
    // price or rate; the amounts stay in the note's own lines.
    documento(QStringLiteral("Facturas de Venta"), kFacturaAlbaranes,
              {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-10 00:00:00")},
               {QStringLiteral("Forma de Pago"), 2}, {QStringLiteral("Domicilio"), QStringLiteral("Gran Vía 12")},
               {QStringLiteral("Tipo Portes"), QStringLiteral("D")}},
              {{QStringLiteral("ALBARAN2400001"), 0, 0, 0, 0, 0, QString()},
               {QStringLiteral("ALBARAN2400002"), 0, 0, 0, 0, 0, QString()},
               {QStringLiteral("MASCAR"), 1, 6.20, 0, 10, 0, QStringLiteral("Mascarilla hidratante")}});
    // The two receipts add up to the invoice total of 68,56: 30,40 + 6,38 at 21 %, 24,00 + 0,96 at
    // 4 % and 6,20 + 0,62 at 10 %.
    for (const auto& [recibo, importe] : {std::pair{101, 30.0}, std::pair{102, 38.56}})
        empresa->insertar(QStringLiteral("Recibos de Clientes"),
                          {{QStringLiteral("Numero Recibo"), recibo}, {QStringLiteral("Factura"), kFacturaAlbaranes},
                           {QStringLiteral("Importe"), importe}, {QStringLiteral("Moneda"), 2},
                           {QStringLiteral("Estado"), QStringLiteral("Pendiente")},
                           {QStringLiteral("Vencimiento"), QDateTime(QDate(2024, 4, 10), QTime(0, 0))}});
    empresa->insertar(QStringLiteral("Tickets en Facturas de Venta"),
                      {{QStringLiteral("Numero Factura"), kFacturaAlbaranes}, {QStringLiteral("Numero Ticket"), 20000300}});

    // A sales note of the same number, with its collection.
    documento(QStringLiteral("Notas de Venta"), kNota, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-11 00:00:00")}},
              {{QStringLiteral("A"), 1, 10, 0, 21, 0, QStringLiteral("Corte")}});
    // The collection points to the note through the field "Factura", and its amount is the note's
    // whole total, 10,00 + 2,10.
    empresa->insertar(QStringLiteral("Cobros de Notas de Venta"),
                      {{QStringLiteral("Numero Cobro"), 501}, {QStringLiteral("Factura"), kNota},
                       {QStringLiteral("Importe"), 12.10}, {QStringLiteral("Moneda"), 2},
                       {QStringLiteral("Estado"), QStringLiteral("Pendiente")}});
}

// Reads top-level rows only, in the order shown; an empty list gives an empty result. The columns
// come out in the order asked for, and an empty cell keeps its place, as in "a||c".
QStringList ConFacVentas::filasLista(const QTreeWidget* l, std::initializer_list<int> columnas)
{
    QStringList r;
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        QStringList f;
        for (int c : columnas)
            f << l->topLevelItem(i)->text(c);
        r << f.join(QLatin1Char('|'));
    }
    return r;
}

// Setting the text from code moves no focus, so the handler for leaving the field is called by
// hand, after the text is in place for it to read.
void ConFacVentas::escribir(brv::VentanaDocumento& v, int campo, const QString& texto)
{
    v.campo(campo)->setText(texto);
    v.bdCampo_LostFocus(campo);
}

// Undoes SetUp in reverse: the invoicing set up here goes before the base takes down its own part.
void ConFacVentas::TearDown()
{
    OlvidarFacturacion();
    ConDocVentas::TearDown();
}

} // namespace pruebas
