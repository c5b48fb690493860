// What the sales invoice window reads beside the lines, without a window:
// the words of each kind, the tickets an invoice took (what was handed over
// for a ticket on account, its total otherwise), the receipts or
// collections of each document read by its own kind, their sum and what is
// pending in the main currency, and the caption of the issue button.

#include "ApoyoFacVentas.h"
#include "apoyo/ImprimirQt.h"

#include "core/ModGlobales.h"
#include "sales/modFacVentas.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

const QString kClaseFacturas = QStringLiteral("Facturas de Venta");
const QString kClaseNotas = QStringLiteral("Notas de Venta");

class FacVentasSinVentana : public pruebas::ConFacVentas {};

TEST_F(FacVentasSinVentana, EachKindHasItsWordsAndItsReceiptsTable)
{
    struct Caso {
        QString clase;
        QString sustantivo;
        QString tabla;
        QString clave;
    };
    const Caso casos[] = {
        {kClaseFacturas, QStringLiteral("Factura de Venta"), QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo")},
        {kClaseNotas, QStringLiteral("Nota de Venta"), QStringLiteral("Cobros de Notas de Venta"), QStringLiteral("Numero Cobro")},
        // Any other kind keeps the words, and has no receipts here.
        {QStringLiteral("Albaranes de Venta"), QStringLiteral("Albaran de Venta"), QString(), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(qPrintable(c.clase));
        const std::array<QString, 12> p = PalabrasFacVentas(c.clase);
        EXPECT_EQ(p[0], QStringLiteral("Cabecera ") + c.clase);
        EXPECT_EQ(p[1], c.sustantivo);
        EXPECT_EQ(QStringList({p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]}),
                  QStringList({"del ", "un ", "el ", "mostrado ", "primer ", "ultimo ", "nuevo ", "Numero"}));
        EXPECT_EQ(p[10], c.tabla);
        EXPECT_EQ(p[11], c.clave);
    }
    EXPECT_EQ(PreguntaModificadoFacVentas(QStringLiteral("Nota de Venta")),
              QStringLiteral("La Nota de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
    EXPECT_THROW(DescripcionFacVentas(QStringLiteral("Albaranes de Venta")), ErrorNumerado);
}

TEST_F(FacVentasSinVentana, AnInvoiceListsTheTicketsItTookWithWhatEachBroughtIn)
{
    const auto tickets = [&](qint32 factura) {
        QStringList r;
        for (const TicketFactura& t : TicketsFactura(empresa->bd(), factura, ajustes))
            r << QString::number(t.numero) + QLatin1Char('|') + t.fecha + QLatin1Char('|')
                     + FormatearValor(t.importe, 2);
        return r;
    };
    // A ticket paid at once shows its total; one on account what was handed
    // over; one that is gone, no date and nothing.
    EXPECT_EQ(tickets(kFacturaTicket), QStringList{"20000100|14-03-2024|30,25"});
    EXPECT_EQ(tickets(kFacturaCuenta), QStringList{"20000110|14-03-2024|10,00"});
    EXPECT_EQ(tickets(kFacturaAlbaranes), QStringList{"20000300||0,00"});
    EXPECT_TRUE(tickets(99).isEmpty());

    // A rectifying invoice of the same number keeps its own links.
    empresa->insertar(QStringLiteral("Tickets en Facturas de Venta"),
                      {{"Numero Factura", kFacturaTicket},
                       {"Numero Ticket", 20000110},
                       {"Clase Documento", "Facturas Rectificativas de Venta"}});
    EXPECT_EQ(tickets(kFacturaTicket), QStringList{"20000100|14-03-2024|30,25"});
    const std::vector<TicketFactura> rectificativa =
        TicketsFactura(empresa->bd(), kFacturaTicket, ajustes, QStringLiteral("Facturas Rectificativas de Venta"));
    ASSERT_EQ(rectificativa.size(), 1u);
    EXPECT_EQ(rectificativa[0].numero, 20000110);
}

TEST_F(FacVentasSinVentana, EachDocumentListsOnlyItsOwnReceiptsOfItsKind)
{
    const auto recibos = [&](const QString& clase, qint32 numero) {
        QStringList r;
        for (const ReciboDocumento& d : RecibosDocumento(empresa->bd(), clase, numero))
            r << d.numero + QLatin1Char('|') + FormatearValor(d.importe, 2) + QLatin1Char('|') + d.estado;
        return r;
    };
    // Invoice 3, note 3 and rectifying invoice 3 share a number, never their receipts.
    empresa->insertar(QStringLiteral("Recibos de Clientes"), {{"Numero Recibo", 103},
                                                              {"Factura", kFacturaAlbaranes},
                                                              {"Importe", -5},
                                                              {"Estado", "Pendiente"},
                                                              {"Clase Documento", "Facturas Rectificativas de Venta"}});
    EXPECT_EQ(recibos(kClaseFacturas, kFacturaAlbaranes), QStringList({"101|30,00|Pendiente", "102|38,56|Pendiente"}));
    EXPECT_EQ(recibos(QStringLiteral("Facturas Rectificativas de Venta"), kFacturaAlbaranes),
              QStringList{"103|-5,00|Pendiente"});
    EXPECT_EQ(recibos(kClaseNotas, kNota), QStringList{"501|12,10|Pendiente"});
    // The ticket invoicing paid invoice 1 in full; invoice 2 took 10,00 and left 20,25 pending.
    double pagado = 0, pendiente = 0;
    for (const ReciboDocumento& d : RecibosDocumento(empresa->bd(), kClaseFacturas, kFacturaCuenta))
        (d.estado == QLatin1String("Pagado") ? pagado : pendiente) += d.importe;
    EXPECT_DOUBLE_EQ(pagado, 10.0);
    EXPECT_DOUBLE_EQ(pendiente, 20.25);
    const std::vector<ReciboDocumento> primera = RecibosDocumento(empresa->bd(), kClaseFacturas, kFacturaTicket);
    ASSERT_EQ(primera.size(), 1u);
    EXPECT_DOUBLE_EQ(primera[0].importe, 30.25);
}

TEST_F(FacVentasSinVentana, TheReceiptsSumAndWhatIsPendingAreInTheMainCurrency)
{
    const auto recibo = [](double importe, int moneda) {
        ReciboDocumento r;
        r.importe = importe;
        r.moneda = moneda;
        return r;
    };
    struct Caso {
        const char* nombre;
        std::vector<ReciboDocumento> recibos;
        double total;
        int moneda;
        double suma, pendiente;
    };
    // 1.000 pesetas are 1000 / 166,386 = 6,0101… euros: 6,01.
    const Caso casos[] = {
        {"all collected", {recibo(30, 2), recibo(38.56, 2)}, 68.56, 2, 68.56, 0},
        {"none yet", {}, 30.25, 2, 0, 30.25},
        {"a receipt in pesetas", {recibo(1000, 1)}, 10, 2, 6.01, 3.99},
        {"a total in pesetas", {recibo(6.01, 2)}, 1000, 1, 6.01, 0},
        {"more than the total", {recibo(8, 2), recibo(4, 2)}, 10, 2, 12, -2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const SumaRecibos s = SumarRecibos(c.recibos, c.total, c.moneda, ajustes);
        EXPECT_DOUBLE_EQ(s.suma, c.suma);
        EXPECT_DOUBLE_EQ(s.pendiente, c.pendiente);
    }
}

TEST_F(FacVentasSinVentana, TheIssueButtonTellsTheDocumentsState)
{
    struct Caso {
        QString clase;
        bool tbai;
        QString qr;
        bool emitido;
        QString texto;
    };
    const QString qr = QStringLiteral("TBAI-12345678Z-150324-ABCDEFGHIJKLM-123");
    const Caso casos[] = {
        {kClaseFacturas, true, QString(), false, QStringLiteral("Mandar Tbai")},
        {kClaseFacturas, true, QString(), true, QStringLiteral("Mandar Tbai")},
        {kClaseFacturas, true, qr, true, QStringLiteral("Mostrar Tbai")},
        {kClaseFacturas, false, QString(), false, QStringLiteral("Emitir Factura")},
        {kClaseFacturas, false, qr, true, QStringLiteral("Factura Emitida")},
        // A sales note has no TicketBAI record, whatever an invoice of its number holds.
        {kClaseNotas, true, qr, false, QStringLiteral("Emitir Factura")},
        {kClaseNotas, false, QString(), false, QStringLiteral("Emitir Factura")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoBotonTbai(c.clase, c.tbai, c.qr, c.emitido), c.texto)
            << qPrintable(c.clase) << c.tbai << qPrintable(c.qr) << c.emitido;
}

} // namespace
