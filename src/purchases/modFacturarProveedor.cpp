/*
 * Turns a supplier's chosen delivery notes into one purchase invoice with its payments. The
 * preview and the write total the notes through the same reading and totalling calls, so both give
 * the same figures while the notes do not change. The write runs as one transaction: check the
 * notes, total them, store header and reference lines, then mark the notes and store the payments
 * from a callback that knows the final number. A refusal at any of these steps is thrown, which
 * undoes the earlier ones.
 */
#include "purchases/modFacturarProveedor.h"

#include "platform/dao/Dao.h"
#include "platform/dao/FechaHora.h"
#include "printing/modImportes.h"
#include "ui/EscrituraDocumento.h"


namespace brv {

namespace {

// Plain digits without grouping or padding, so note 1200015 is referenced as "ALBARAN1200015".
QString Digitos(qint32 n) { return QString::number(n); }

} // namespace

// Reads without checking that the notes are still free; that happens in EscribirFacturaCompra.
// Notes that cannot be invoiced together come back as a text in rechazo, not as an exception, so
// the caller must look at it.
TotalesFacturaAlbaranes CalcularTotalesSeleccionCompra(dao::Database& bd, const AjustesImportes& ajustes,
                                                       const std::vector<qint32>& albaranes)
{
    const LadoFacturacion& lado = LadoFacturacionCompras();
    return Totalizar(lado, ajustes, albaranes, LeerNotas(bd, lado, ajustes, albaranes), 0, QStringLiteral("Total"));
}

// The total is converted to the main currency before it is split, and the instalments use that
// currency's decimals. A refused schedule is returned, not thrown, so callers must test
// rechazado().
RecibosFormaPago PagosFacturaCompra(dao::Database& bd, const AjustesImportes& ajustes,
                                    const CabeceraFacturaProveedor& cabecera, const TotalesDocumento& totales)
{
    const ImporteMostrado total = EnMonedaPrincipal(ajustes, totales.imp_total, totales.moneda_documento);
    PeticionRecibosFormaPago p;
    p.formaPago = cabecera.formaPago;
    // Holds the supplier's code: the table named on the next line decides whose payment days and
    // bank apply.
    p.cliente = cabecera.proveedor;
    p.tablaTitular = QStringLiteral("Proveedores");
    p.fecha = cabecera.fecha;
    p.total = total.valor;
    p.decimales = ajustes.decimalesMoneda(ajustes.MonedaPrincipal);
    return GenerarRecibosFormaPago(bd, p);
}

FacturaCompraEscrita EscribirFacturaCompra(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                                           const CabeceraFacturaProveedor& c, const std::vector<qint32>& albaranes,
                                           const EmisionPagosCompra& emision)
{
    const LadoFacturacion& lado = LadoFacturacionCompras();
    return bd.Transaccion([&] {
        // Inside the transaction, before anything is written: the notes are
        // still free and make one invoice.
        ComprobarAlbaranesLibres(bd, lado, c.proveedor, albaranes);
        // Read again inside the transaction, so the header amounts come from the notes as just
        // checked and not from an earlier preview.
        const TotalesFacturaAlbaranes t =
            Totalizar(lado, ajustes, albaranes, LeerNotas(bd, lado, ajustes, albaranes), 0, QStringLiteral("Total"));
        if (!t.rechazo.isEmpty())
            throw EscrituraRechazada(t.rechazo, 5);

        DocumentoAEscribir d;
        d.clase = kFacturasDeCompra;
        d.nuevo = true;
        d.numero = numero;
        // Zero asks for the next free number, while 125 insists on exactly 125.
        d.numeroLibre = numero == 0;
        // The header carries what the notes carried beside their lines, so
        // the invoice totals what its notes total.
        d.cabecera = {{QStringLiteral("Fecha"), c.fecha.isValid() ? dao::FechaHora(c.fecha) : QDateTime()},
                      {QStringLiteral("Moneda"), t.moneda},
                      {QStringLiteral("Proveedor"), c.proveedor},
                      {QStringLiteral("Su Factura"), c.suFactura},
                      {QStringLiteral("Observaciones"), c.observaciones},
                      {QStringLiteral("Forma de Pago"), c.formaPago},
                      {QStringLiteral("Transportista"), c.transportista},
                      {QStringLiteral("Tipo Portes"), c.tipoPortes},
                      {QStringLiteral("Descuento PP"), t.descuentoPP},
                      {QStringLiteral("Gastos"), t.gastos},
                      {QStringLiteral("Portes"), t.portes}};
        // One line per note in the order chosen, carrying the reference alone. The amounts stay in
        // the notes.
        for (qint32 n : albaranes)
            d.lineas.push_back({{QStringLiteral("Articulo"), QStringLiteral("ALBARAN") + Digitos(n)}});

        FacturaCompraEscrita f;
        f.total = t.totales.imp_total;
        f.moneda = t.totales.moneda_documento;
        OpcionesEscrituraDocumento op;
        // Runs inside EscribirDocumentoEnBase and receives the number really given, which `numero`
        // does not tell when it is 0. The marks and the payment description need that number.
        op.ademas = [&](dao::Database& b, qint32 n, AccionEscritura) {
            MarcarAlbaranes(b, lado, albaranes, QStringLiteral("En Factura Compra nº ") + Digitos(n));
            // The payments square the total the invoice's lines give.
            const RecibosFormaPago pagos = PagosFacturaCompra(b, ajustes, c, t.totales);
            // By now the invoice and the marks are written, so refusing has to throw: returning
            // normally would commit an invoice without payments.
            if (pagos.rechazado())
                throw EscrituraRechazada(pagos.motivo, 5);
            EmisionRecibos e;
            e.cliente = c.proveedor;
            e.columnaTitular = QStringLiteral("Proveedor");
            e.caja = emision.caja;
            e.lugar = LugarLibramientoEmpresa(b);
            e.fechaLibramiento = c.fecha;
            e.descripcion =
                DescripcionRecibos(kFacturasDeCompra, Digitos(n), c.fecha.toString(QStringLiteral("dd-MM-yyyy")));
            e.estado = emision.estado;
            // Matches the conversion made in PagosFacturaCompra. The total returned in `f` stays
            // in the document's own currency.
            e.moneda = ajustes.MonedaPrincipal;
            f.pagos = int(GrabarRecibosDocumento(b, kFacturasDeCompra, n, pagos, e).size());
        };
        // The callback has already filled in f.pagos through its reference when this assignment is
        // made.
        f.numero = EscribirDocumentoEnBase(bd, d, op);
        return f;
    });
}

QString TextoFacturaCompraCreada(qint32 numero)
{
    return QStringLiteral("Factura de Compra nº ") + Digitos(numero) + QStringLiteral(" creada correctamente.");
}

} // namespace brv
