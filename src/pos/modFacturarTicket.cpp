#include "pos/modFacturarTicket.h"

#include "cash/CerrarCaja.h"
#include "cash/CierreCaja.h"
#include "compliance/LogUsuarios.h"
#include "compliance/historicoLey.h"
#include "compliance/v10.h"
#include "core/ModNumeracion.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "compliance/ServicioTicketBai.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"

#include <QVariantMap>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace brv {

namespace {

const QString kTablaEnlaceTickets = QStringLiteral("Tickets en Facturas de Venta");
const QString kTablaRecibos = QStringLiteral("Recibos de Clientes");

// The next key of a table numbered without series (its highest plus one),
// read inside the caller's transaction. A table that cannot be read is an
// error, never a made-up "1".
qint32 siguienteClaveFactTicket(dao::Database& bd, const QString& tabla)
{
    return SiguienteNumeroSerie(bd, tabla, 0, 99).toInt();
}

// Adds one row: the columns given, the table's defaults for the rest.
void anadirFilaFactTicket(dao::Database& bd, const QString& tabla, const QVariantMap& valores)
{
    dao::Recordset rs = bd.OpenRecordset(tabla, dao::dbOpenTable);
    rs.AddNew();
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        rs.setValue(it.key(), it.value());
    rs.Update();
    rs.Close();
}

struct LineaTicketFact {
    QVariantMap copiados; // Linea, Articulo, Descripcion, Coste, Talla, Color, Descuento, IVA, RE
    double Cantidad = 0;
    double Precio = 0;
    double IVA = 0;
};

std::vector<LineaTicketFact> leerLineasFactTicket(dao::Database& bd, qint32 ticket)
{
    std::vector<LineaTicketFact> lineas;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Lineas Tickets de Venta] WHERE [Numero]=? "
                                                        "ORDER BY [Linea]"),
                                         {ticket}, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaTicketFact l;
        for (const char* c : {"Linea", "Articulo", "Descripcion", "Coste", "Talla", "Color", "Descuento", "IVA", "RE"})
            l.copiados.insert(QString::fromLatin1(c), rs(QString::fromLatin1(c)));
        l.Cantidad = rs(QStringLiteral("Cantidad")).toDouble();
        l.Precio = rs(QStringLiteral("Precio")).toDouble();
        l.IVA = rs(QStringLiteral("IVA")).toDouble();
        lineas.push_back(l);
    }
    rs.Close();
    return lineas;
}

// The invoice that already holds the ticket: by its mark or by its link. 0
// when it is not invoiced; -1 when it is marked without a known invoice.
qint32 facturaDelTicket(dao::Database& bd, qint32 ticket, bool marcado)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Numero Factura] FROM [") + kTablaEnlaceTickets
                                             + QStringLiteral("] WHERE [Numero Ticket]=? ORDER BY [Numero Factura]"),
                                         {ticket}, dao::dbOpenSnapshot);
    const qint32 factura = rs.Eof() ? 0 : rs.value(0).toInt();
    rs.Close();
    if (factura != 0)
        return factura;
    return marcado ? -1 : 0;
}

QString poblacionEmpresaFactTicket(dao::Database& bd)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("Datos Empresa"), dao::dbOpenTable);
    const QString poblacion = rs.Eof() ? QString() : FormatearValor(rs(QStringLiteral("Poblacion")));
    rs.Close();
    return poblacion;
}

// A stored document's total in its own currency, to the decimals of
// document totals: the amount given back by the cancelling ticket and the
// receipt's amount, both kept in the ticket's currency.
double totalFactTicket(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero, const QString& clase)
{
    const TotalesDocumento t = CalcularTotalesDocumento(bd, numero, clase, ajustes);
    if (!t.existe)
        throw ErrorNumerado(dao::errNoHayRegistroActual, QStringLiteral("No se ha podido leer el documento nº ")
                                                             + QString::number(numero) + QStringLiteral(" de ") + clase
                                                             + QLatin1Char('.'));
    return Redondear(t.imp_total, ajustes.NumDecimalesTotalDocumento);
}

// What a ticket brought in, by the cash closing's rule over its total with
// its tip, split into the sale's part (up to the ticket's total) and what
// came beyond it; and each payment split's part of that remainder, in
// proportion to what each split brought in, the last taking what is left,
// and of the sale (what the split brought in less its part of the remainder).
struct CobradoTicketFact {
    double venta = 0;
    double resto = 0;
    std::vector<PagoTicketCierre> partes;
    std::vector<double> restoPartes;
    std::vector<double> ventaPartes;
};
CobradoTicketFact cobradoTicketFact(double importeTicket, const PagoTicketFacturado& pago, int decimales)
{
    const auto redondo = [decimales](double v) { return Redondear(v, decimales); };
    CobradoTicketFact c;
    c.partes = PartesPagoTicket(pago.FormaPago, pago.Entrega, pago.FormasPago, pago.Entregas);
    c.restoPartes.assign(c.partes.size(), 0.0);
    c.ventaPartes.assign(c.partes.size(), 0.0);
    if (pago.Aplazado)
        return c;
    const RepartoTicketCierre reparto =
        RepartirTicketCierre(redondo(importeTicket + pago.Propina), pago.Entrega, pago.Cuenta, c.partes, decimales);
    c.venta = importeTicket > 0 ? std::clamp(reparto.cobrado, 0.0, redondo(importeTicket)) : reparto.cobrado;
    c.resto = redondo(reparto.cobrado - c.venta);
    double repartido = 0;
    for (size_t s = 0; s < c.partes.size(); ++s) {
        c.restoPartes[s] = s + 1 == c.partes.size() || reparto.cobrado == 0
                               ? redondo(c.resto - repartido)
                               : redondo(c.resto * reparto.importes[s] / reparto.cobrado);
        repartido += c.restoPartes[s];
        c.ventaPartes[s] = redondo(reparto.importes[s] - c.restoPartes[s]);
    }
    return c;
}

// The paid receipts of `pagado` (what came in towards the invoice): one per
// method the sale was paid with, each for that method's part of it, in the
// order the methods were used. The parts follow what each split brought in
// towards the sale; when the invoice takes less than that, the cash gives
// way first, as with change. Nothing paid gives no receipt.
std::vector<PagoTicketCierre> recibosPagadosFactTicket(const CobradoTicketFact& cobrado, double pagado, int decimales)
{
    std::vector<PagoTicketCierre> ventas;
    for (size_t s = 0; s < cobrado.partes.size(); ++s)
        ventas.push_back({cobrado.partes[s].forma, cobrado.ventaPartes[s]});
    const RepartoTicketCierre reparto = RepartirTicketCierre(pagado, 0, false, ventas, decimales);
    std::vector<PagoTicketCierre> recibos;
    for (size_t s = 0; s < ventas.size(); ++s) {
        if (reparto.importes[s] == 0)
            continue;
        const QString forma = ventas[s].forma.left(10);
        auto igual = std::find_if(recibos.begin(), recibos.end(),
                                  [&forma](const PagoTicketCierre& r) { return r.forma == forma; });
        if (igual == recibos.end())
            recibos.push_back({forma, reparto.importes[s]});
        else
            igual->entrega = Redondear(igual->entrega + reparto.importes[s], decimales);
    }
    return recibos;
}

ResultadoFacturarTicket rechazoFactTicket(ResultadoFacturarTicket::Estado estado, const QString& mensaje)
{
    ResultadoFacturarTicket r;
    r.estado = estado;
    r.mensaje = mensaje;
    return r;
}

} // namespace

ClienteFactura LeerClienteFactura(dao::Database& bd, qint32 cliente)
{
    ClienteFactura c;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Clientes] WHERE [Codigo]=?"), {cliente},
                                         dao::dbOpenSnapshot);
    const bool hay = !rs.Eof();
    auto texto = [&](const char* campo) {
        return hay ? rs(QString::fromLatin1(campo)).toString() : QString();
    };
    auto largo = [&](const char* campo) { return ConvertirTextoALong(texto(campo)); };
    c.cabecera = {
        {QStringLiteral("Forma de Pago"), largo("Forma de Pago")},
        {QStringLiteral("Razon Social"), texto("Razon Social")},
        {QStringLiteral("Domicilio"), texto("Domicilio")},
        {QStringLiteral("Codigo Postal"), largo("Codigo Postal")},
        {QStringLiteral("Poblacion"), texto("Poblacion")},
        {QStringLiteral("Provincia"), texto("Provincia")},
        {QStringLiteral("Pais"), texto("Pais")},
        {QStringLiteral("Telefono"), texto("Telefono 1")},
    };
    const int copias = ConvertirTextoAInteger(texto("Copias"));
    c.Copias = copias > 0 ? copias : 1;
    rs.Close();
    return c;
}

double PrecioSinIvaFactura(double precioConIva, double iva, int decimales)
{
    return Redondear(precioConIva / (1.0 + iva / 100.0), decimales);
}

qint32 AnadirReciboFactura(dao::Database& bd, qint32 factura, int orden, qint32 cliente, const QVariant& caja,
                           const QDateTime& hoy, double importe, int moneda, bool pagado, const QString& formaCobro)
{
    const qint32 recibo = siguienteClaveFactTicket(bd, kTablaRecibos);
    anadirFilaFactTicket(
        bd, kTablaRecibos,
        {{QStringLiteral("Numero Recibo"), recibo},
         {QStringLiteral("Factura"), factura},
         {QStringLiteral("Orden"), orden},
         {QStringLiteral("Cliente"), cliente},
         {QStringLiteral("Caja"), caja},
         {QStringLiteral("Lugar Libramiento"), poblacionEmpresaFactTicket(bd)},
         {QStringLiteral("Fecha Libramiento"), hoy},
         {QStringLiteral("Descripcion"), QStringLiteral("Cobro Factura nº ") + QString::number(factura)
                                             + QStringLiteral(" del ") + hoy.toString(QStringLiteral("dd-MM-yyyy"))},
         {QStringLiteral("Clausulas"), QStringLiteral(" ")},
         {QStringLiteral("Vencimiento"), hoy},
         {QStringLiteral("Importe"), importe},
         {QStringLiteral("Estado"), pagado ? QStringLiteral("Pagado") : QStringLiteral("Pendiente")},
         {QStringLiteral("Forma de Cobro"), pagado ? formaCobro : QString()},
         {QStringLiteral("Moneda"), moneda},
         {kCampoClaseFactura, kClaseFacturaDefecto}});
    return recibo;
}

CobroFacturaTicket CobrarFacturaDeTicket(dao::Database& bd, const AjustesImportes& ajustes, qint32 factura,
                                         double importeFactura, double importeTicket, const PagoTicketFacturado& pago,
                                         qint32 cliente, qint32 caja, int moneda, const QDateTime& momento,
                                         const QString& origen)
{
    const int decimales = ajustes.decimalesMoneda(moneda);
    const CobradoTicketFact cobrado = cobradoTicketFact(importeTicket, pago, decimales);
    const QDateTime hoy(momento.date(), QTime(0, 0));

    // The receipts: paid for what came in towards the sale, one per method
    // it came in with (the closing counts each in the drawer or with the
    // card), pending for the rest.
    CobroFacturaTicket c;
    c.Pagado = importeFactura > 0 ? std::clamp(cobrado.venta, 0.0, importeFactura) : importeFactura;
    const double pendiente = Redondear(importeFactura - c.Pagado, decimales);
    std::vector<PagoTicketCierre> pagados = recibosPagadosFactTicket(cobrado, c.Pagado, decimales);
    if (pagados.empty() && pendiente == 0)
        pagados.push_back({cobrado.partes.empty() ? pago.FormaPago.left(10) : cobrado.partes[0].forma.left(10), 0.0});
    int orden = 0;
    for (const PagoTicketCierre& p : pagados) {
        const qint32 recibo =
            AnadirReciboFactura(bd, factura, ++orden, cliente, caja, hoy, p.entrega, moneda, true, p.forma);
        if (c.Recibo == 0)
            c.Recibo = recibo;
    }
    if (pendiente != 0) {
        c.ReciboPendiente = AnadirReciboFactura(bd, factura, ++orden, cliente, caja, hoy, pendiente, moneda, false);
        if (c.Recibo == 0)
            c.Recibo = c.ReciboPendiente;
    }

    // The tip and whatever else came in beyond the sale: its own ticket of
    // the till, which the till's next closing counts. A tip not paid stays
    // on account, owed as on any ticket.
    if (pago.Propina == 0 && cobrado.resto == 0)
        return c;
    c.TicketPropina = SiguienteNumeroTicketComprobado(bd, QString::number(caja)).toInt();
    QVariantMap propina{{QStringLiteral("Numero"), c.TicketPropina},
                        {QStringLiteral("Fecha"), hoy},
                        {QStringLiteral("Hora"), QDateTime(FechaCero(), momento.time())},
                        {QStringLiteral("Moneda"), moneda},
                        {QStringLiteral("Cliente"), cliente},
                        {QStringLiteral("Caja"), caja},
                        {QStringLiteral("Cuenta"), pago.Cuenta || cobrado.resto < pago.Propina},
                        {QStringLiteral("Forma de Pago"), pago.FormaPago.left(10)},
                        {QStringLiteral("Entrega"), cobrado.resto},
                        {QStringLiteral("Importe Propina"), pago.Propina},
                        {QStringLiteral("Aplazado"), false},
                        {QStringLiteral("Facturado"), false},
                        {QStringLiteral("Observaciones"), QStringLiteral("Propina ") + origen + QStringLiteral(" (factura nº ")
                                                              + QString::number(factura) + QStringLiteral(").")}};
    // The splits keep their methods, each with its part of what came in.
    if (cobrado.partes.size() > 1)
        for (size_t s = 0; s < cobrado.partes.size(); ++s) {
            propina.insert(QStringLiteral("FormaPago%1").arg(s + 1), cobrado.partes[s].forma.left(10));
            propina.insert(QStringLiteral("Entrega%1").arg(s + 1), cobrado.restoPartes[s]);
        }
    anadirFilaFactTicket(bd, CabeceraDocumento(kTicketsVenta), propina);
    return c;
}

QString TextoFacturaCreada(const FacturaDeTicket& factura)
{
    return QStringLiteral("Factura nº ") + QString::number(factura.Factura) + QStringLiteral(" creada correctamente.");
}

std::optional<ResultadoFacturarTicket> RechazoFacturarTicket(dao::Database& bd, qint32 numero)
{
    using Estado = ResultadoFacturarTicket::Estado;
    dao::Recordset t = bd.OpenRecordset(QStringLiteral("SELECT [Facturado], [Documento] FROM [")
                                            + CabeceraDocumento(kTicketsVenta) + QStringLiteral("] WHERE [Numero]=?"),
                                        {numero}, dao::dbOpenSnapshot);
    const bool existe = !t.Eof();
    const bool marcado = existe && t.value(0).toBool();
    const QString documento = existe ? FormatearValor(t.value(1)) : QString();
    t.Close();
    if (!existe)
        return rechazoFactTicket(Estado::NoEncontrado,
                                 QStringLiteral("No se han encontrado el ticket num. ") + QString::number(numero));

    const qint32 previa = facturaDelTicket(bd, numero, marcado);
    // A ticket that a cash closing took is marked too, but it is not
    // invoiced: the user is told which closing holds it.
    const QString diaCierre = previa < 0 ? DiaCierreCajaDeDocumento(documento) : QString();
    if (!diaCierre.isEmpty())
        return rechazoFactTicket(Estado::EnCierre, QStringLiteral("El ticket num. ") + QString::number(numero)
                                                       + QStringLiteral(" está incluido en el cierre de caja del ")
                                                       + diaCierre + QStringLiteral(".\nNo se puede facturar."));
    if (previa != 0)
        return rechazoFactTicket(Estado::YaFacturado,
                                 QStringLiteral("El ticket num. ") + QString::number(numero)
                                     + QStringLiteral(" ya está facturado")
                                     + (previa > 0 ? QStringLiteral(" en la factura nº ") + QString::number(previa)
                                                   : QString())
                                     + QStringLiteral(".\nNo se puede facturar de nuevo."));

    if (seriePredeterminada(bd, kFacturasVenta).isEmpty())
        return rechazoFactTicket(Estado::SinSerie,
                                 QStringLiteral("No hay una serie predeterminada de Facturas de Venta.\n"
                                                "Indíquela en las series de facturación antes de facturar el ticket."));
    return std::nullopt;
}

ResultadoFacturarTicket FacturarTicket(dao::Database& bd, const AjustesImportes& ajustes,
                                       const PeticionFacturarTicket& peticion, ServicioTicketBai& ticketBai)
{
    using Estado = ResultadoFacturarTicket::Estado;
    const QString cabTickets = CabeceraDocumento(kTicketsVenta);
    const QString linTickets = LineaDocumento(kTicketsVenta);
    const QString cabFacturas = CabeceraDocumento(kFacturasVenta);
    const QString linFacturas = LineaDocumento(kFacturasVenta);
    const QDateTime hoy(peticion.Momento.date(), QTime(0, 0));
    const QDateTime hora(FechaCero(), peticion.Momento.time());

    return bd.Transaccion([&]() -> ResultadoFacturarTicket {
        if (std::optional<ResultadoFacturarTicket> rechazo = RechazoFacturarTicket(bd, peticion.Ticket))
            return *rechazo;
        // The source ticket: read, and later only marked.
        dao::Recordset t = bd.OpenRecordset(QStringLiteral("SELECT * FROM [") + cabTickets
                                                + QStringLiteral("] WHERE [Numero]=?"),
                                            {peticion.Ticket}, dao::dbOpenSnapshot);
        if (t.Eof())
            throw ErrorNumerado(dao::errNoHayRegistroActual, QStringLiteral("El ticket nº ")
                                                                 + QString::number(peticion.Ticket)
                                                                 + QStringLiteral(" ya no existe."));
        QVariantMap ticket;
        for (const QString& c : t.FieldNames())
            ticket.insert(c, t(c));
        t.Close();
        const QString serie = seriePredeterminada(bd, kFacturasVenta);

        const int moneda = ticket.value(QStringLiteral("Moneda")).toInt();
        const std::vector<LineaTicketFact> lineas = leerLineasFactTicket(bd, peticion.Ticket);
        FacturaDeTicket f;

        // 1. The cancelling ticket: a new ticket in the same till whose lines
        //    take back the source's quantities and whose amount given returns
        //    its total. It takes the next number of that till's own range, so
        //    it never lands among another till's tickets. It is marked
        //    invoiced too, so that it is never invoiced on its own.
        f.TicketAnulacion = SiguienteNumeroTicketComprobado(
                                bd, QString::number(ticket.value(QStringLiteral("Caja")).toLongLong()))
                                .toInt();
        const double totalTicket = totalFactTicket(bd, ajustes, peticion.Ticket, kTicketsVenta);
        // How the ticket was paid, and what it brought in towards its sale:
        // what the cancelling ticket gives back.
        const auto importe = [&](const char* c) {
            return Redondear(ticket.value(QString::fromLatin1(c)).toDouble(), ajustes.decimalesMoneda(moneda));
        };
        const auto texto = [&](const char* c) { return ticket.value(QString::fromLatin1(c)).toString(); };
        PagoTicketFacturado pago;
        pago.Aplazado = ticket.value(QStringLiteral("Aplazado")).toBool();
        pago.Cuenta = ticket.value(QStringLiteral("Cuenta")).toBool();
        pago.FormaPago = texto("Forma de Pago");
        pago.Entrega = importe("Entrega");
        pago.FormasPago = {texto("FormaPago1"), texto("FormaPago2"), texto("FormaPago3")};
        pago.Entregas = {importe("Entrega1"), importe("Entrega2"), importe("Entrega3")};
        pago.Propina = importe("Importe Propina");
        const CobradoTicketFact cobradoPartes = cobradoTicketFact(totalTicket, pago, ajustes.decimalesMoneda(moneda));
        const double cobrado = cobradoPartes.venta;
        f.Factura = siguienteClaveFactTicket(bd, cabFacturas);
        QVariantMap anulacion{{QStringLiteral("Numero"), f.TicketAnulacion},
                              {QStringLiteral("Fecha"), hoy},
                              {QStringLiteral("Hora"), hora},
                              {QStringLiteral("Entrega"), 0.0 - cobrado},
                              {QStringLiteral("Aplazado"), false},
                              {QStringLiteral("Facturado"), true},
                              {QStringLiteral("Documento"), kDocumentoAnulaTicket + QString::number(peticion.Ticket)}};
        for (const char* c : {"Moneda", "Cliente", "Caja", "Cuenta", "Forma de Pago", "Observaciones", "Descuento PP"})
            anulacion.insert(QString::fromLatin1(c), ticket.value(QString::fromLatin1(c)));
        // A sale paid in splits is given back in the same splits, each for
        // what it brought in towards the sale, so that in every view of the
        // till that lists both tickets each method nets to nothing (the
        // invoice's receipts carry the money, one per method).
        if (cobradoPartes.partes.size() > 1)
            for (size_t s = 0; s < cobradoPartes.partes.size(); ++s) {
                anulacion.insert(QStringLiteral("FormaPago%1").arg(s + 1), cobradoPartes.partes[s].forma.left(10));
                anulacion.insert(QStringLiteral("Entrega%1").arg(s + 1), 0.0 - cobradoPartes.ventaPartes[s]);
            }
        anadirFilaFactTicket(bd, cabTickets, anulacion);
        for (const LineaTicketFact& l : lineas) {
            QVariantMap fila = l.copiados;
            fila.insert(QStringLiteral("Numero"), f.TicketAnulacion);
            fila.insert(QStringLiteral("Cantidad"), -Redondear(l.Cantidad, ajustes.NumDecimalesCantidades));
            fila.insert(QStringLiteral("Precio"), l.Precio);
            anadirFilaFactTicket(bd, linTickets, fila);
        }

        // 2. The invoice, with the ticket's lines at prices net of VAT.
        const ClienteFactura cliente = LeerClienteFactura(bd, peticion.Cliente);
        f.Copias = cliente.Copias;
        QVariantMap factura = cliente.cabecera;
        factura.insert({{QStringLiteral("Numero"), f.Factura},
                        {QStringLiteral("Fecha"), hoy},
                        {QStringLiteral("Moneda"), moneda},
                        {QStringLiteral("Cliente"), peticion.Cliente},
                        {QStringLiteral("Observaciones"), ticket.value(QStringLiteral("Observaciones"))},
                        {QStringLiteral("Representante"), 0},
                        {QStringLiteral("Comision"), 0.0},
                        {QStringLiteral("Aplicar Comision"), QStringLiteral("Total")},
                        {QStringLiteral("Fecha Caducidad"), QDateTime(FechaCero(), QTime(0, 0))},
                        {QStringLiteral("Realizado por"), QString()},
                        {QStringLiteral("Notas"), QString()},
                        {QStringLiteral("Transportista"), QString()},
                        {QStringLiteral("Tipo Portes"), QStringLiteral("D")},
                        {QStringLiteral("Descuento PP"), ticket.value(QStringLiteral("Descuento PP"))},
                        {QStringLiteral("Gastos"), 0.0},
                        {QStringLiteral("Portes"), 0.0}});
        anadirFilaFactTicket(bd, cabFacturas, factura);
        const int decimalesPrecio = ajustes.decimalesMoneda(moneda);
        for (const LineaTicketFact& l : lineas) {
            QVariantMap fila = l.copiados;
            fila.insert(QStringLiteral("Numero"), f.Factura);
            fila.insert(QStringLiteral("Cantidad"), l.Cantidad);
            fila.insert(QStringLiteral("Precio"), PrecioSinIvaFactura(l.Precio, l.IVA, decimalesPrecio));
            anadirFilaFactTicket(bd, linFacturas, fila);
        }

        // 3. The source ticket is marked invoiced and linked to its invoice;
        //    nothing else of it changes. The mark is the one the ticket
        //    screen writes for a ticket stored as an invoice, which the
        //    cash closing's invoice view looks for. The link is there
        //    before the invoice's TicketBAI record is made: the record names
        //    the ticket it replaces.
        bd.Execute(QStringLiteral("UPDATE [") + cabTickets
                       + QStringLiteral("] SET [Facturado]=True, [Documento]=? WHERE [Numero]=?"),
                   {QStringLiteral("En Factura nº ") + QString::number(f.Factura), peticion.Ticket});
        anadirFilaFactTicket(bd, kTablaEnlaceTickets,
                             {{QStringLiteral("Numero Factura"), f.Factura},
                              {QStringLiteral("Numero Ticket"), peticion.Ticket},
                              {kCampoClaseFactura, kClaseFacturaDefecto}});

        // Issued: its legal series and number, its snapshot, its TicketBAI
        // record (which declares that it replaces the ticket; the
        // cancelling ticket gets none).
        if (!asignarNumeroSerie(bd, f.Factura, kFacturasVenta, serie))
            throw ErrorNumerado(dao::errGeneral, QStringLiteral("No se ha podido asignar el número de la serie ")
                                                     + serie + QStringLiteral(" a la factura."));
        dao::Recordset e = bd.OpenRecordset(QStringLiteral("SELECT [SerieE], [NumeroE] FROM [") + cabFacturas
                                                + QStringLiteral("] WHERE [Numero]=?"),
                                            {f.Factura}, dao::dbOpenSnapshot);
        f.SerieE = e.Eof() ? QString() : e.value(0).toString();
        f.NumeroE = e.Eof() ? 0 : e.value(1).toInt();
        e.Close();
        if (f.SerieE.isEmpty())
            throw ErrorNumerado(dao::errGeneral, QStringLiteral("La factura no ha quedado emitida en la serie ") + serie
                                                     + QLatin1Char('.'));
        guardarHistoricoLey(bd, f.Factura, kFacturasVenta, AccionHistorico::Creada);
        ticketBai.FacturaEmitida(bd, f.Factura, kFacturasVenta);

        // 4. The receipts of the invoice's total in the ticket's till: paid
        //    for what the ticket brought in (the closing counts it), pending
        //    for the rest; the tip on a ticket of its own.
        f.Importe = totalFactTicket(bd, ajustes, f.Factura, kFacturasVenta);
        const CobroFacturaTicket cobro = CobrarFacturaDeTicket(
            bd, ajustes, f.Factura, f.Importe, totalTicket, pago, peticion.Cliente,
            ticket.value(QStringLiteral("Caja")).toInt(), moneda, peticion.Momento,
            QStringLiteral("del ticket nº ") + QString::number(peticion.Ticket));
        f.Recibo = cobro.Recibo;
        f.ReciboPendiente = cobro.ReciboPendiente;
        f.Pagado = cobro.Pagado;
        f.TicketPropina = cobro.TicketPropina;

        registrarLogUsuario(peticion.Usuario, QStringLiteral("Facturar Ticket"), QStringLiteral("Factura"),
                            QStringLiteral("Ticket nº ") + QString::number(peticion.Ticket)
                                + QStringLiteral(" en la factura nº ") + QString::number(f.Factura)
                                + QStringLiteral(" (") + f.SerieE + QLatin1Char('/') + QString::number(f.NumeroE)
                                + QStringLiteral("), anulado por el ticket nº ")
                                + QString::number(f.TicketAnulacion));

        ResultadoFacturarTicket r;
        r.estado = Estado::Facturado;
        r.factura = f;
        return r;
    });
}

} // namespace brv
