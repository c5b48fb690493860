// The header and line tables of the thirteen document kinds, their
// instalment tables and the link of tickets included in sales invoices.

#include "schema/ClasesDocumento.h"
#include "schema/Esquema.h"

namespace brv::esquema {
namespace {

dao::Field Cero(dao::Field f) { return ConDefecto(std::move(f), QStringLiteral("0")); }

// Index name stem of each kind; the rectifying kinds keep their known names.
QString CodigoIndice(const QString& clase)
{
    static const QHash<QString, QString> codigos = {
        {"Tickets de Venta", "TV"},          {"Presupuestos de Venta", "PV"},
        {"Facturas ProForma", "FP"},         {"Pedidos de Clientes", "PC"},
        {"Albaranes de Venta", "AV"},        {"Facturas de Venta", "FAV"},
        {"Notas de Venta", "NV"},            {"Facturas Rectificativas de Venta", "FV"},
        {"Pedidos a Proveedores", "PP"},     {"Albaranes de Compra", "AC"},
        {"Facturas de Compra", "FAC"},       {"Notas de Compra", "NC"},
        {"Facturas Rectificativas de Compra", "FC"},
    };
    return codigos.value(clase);
}

std::vector<dao::Field> CamposCabecera(const ClaseDocumento& c)
{
    const QString& k = c.nombre;
    const bool ticket = k == kTicketsVenta;
    const bool ventas = c.lado == LadoDocumento::Ventas && !ticket;
    const bool compras = c.lado == LadoDocumento::Compras;

    std::vector<dao::Field> f = {Cero(Largo("Numero")), Fecha("Fecha")};
    if (!compras)
        f.push_back(Cero(Largo("Cliente")));
    if (compras)
        f.push_back(Cero(Largo("Proveedor")));
    f.push_back(Memo("Observaciones"));
    if (ventas) {
        f.push_back(Cero(Largo("Representante")));
        f.push_back(Cero(Simple("Comision")));
        f.push_back(Texto("Aplicar Comision", 15));
    }
    // The ticket screen stores the name of the payment method; the other
    // kinds store its code.
    f.push_back(ticket ? Texto("Forma de Pago", 10) : Cero(Largo("Forma de Pago")));
    if (ventas) {
        f.push_back(Fecha("Fecha Caducidad"));
        f.push_back(Texto("Realizado por", 40));
    }
    f.push_back(SiNo("Facturado"));
    f.push_back(Texto("Documento", 40));
    if (ventas) {
        for (const char* n : {"Razon Social", "Domicilio", "Poblacion"})
            f.push_back(Texto(n, 40));
        f.push_back(Cero(Largo("Codigo Postal")));
        f.push_back(Texto("Provincia", 25));
        f.push_back(Texto("Pais", 25));
        f.push_back(Texto("Telefono", 17));
    }
    if (!compras)
        f.push_back(Texto("Notas", 40));
    if (!ticket) {
        f.push_back(Texto("Transportista", 40));
        f.push_back(Texto("Tipo Portes", 1));
    }
    f.push_back(Cero(Simple("Descuento PP")));
    if (!ticket) {
        f.push_back(Cero(Simple("Gastos")));
        f.push_back(Cero(Simple("Portes")));
    }
    f.push_back(ConDefecto(Entero("Moneda"), "1"));
    if (ventas) {
        f.push_back(Cero(Largo("Pedido Servido")));
        f.push_back(Largo("Dependiente"));
    }
    if (compras)
        f.push_back(Cero(Largo("Pedido Recibido")));
    if (k == "Facturas de Venta" || k == "Notas de Venta" || k == "Facturas Rectificativas de Venta")
        f.push_back(SiNo("Cierre Caja"));
    if (k == kRectificativasVenta) {
        // The invoice it rectifies, and why.
        f.push_back(Cero(Largo(kColFacturaRectificada)));
        f.push_back(Texto(kColSerieFacturaRectificada, 6));
        f.push_back(Largo(kColNumeroEFacturaRectificada));
        f.push_back(Fecha(kColFechaFacturaRectificada));
        f.push_back(Texto(kColMotivoRectificacion, 2));
    }
    if (k == "Facturas de Compra" || k == "Facturas Rectificativas de Compra") {
        f.push_back(Texto("Su Factura", 25));
        f.push_back(SiNo("Actualizar Precio Venta"));
    }
    if (k == "Albaranes de Compra")
        f.push_back(Texto("Su Albaran", 25));
    if (k == "Pedidos a Proveedores")
        f.push_back(Texto("Su Pedido", 25));
    if (k == "Notas de Compra")
        f.push_back(Texto("Su Nota", 25));
    if (ticket) {
        // Point-of-sale columns of the ticket screen.
        f.push_back(Fecha("Hora"));
        f.push_back(Cero(Largo("Caja")));
        f.push_back(Cero(Largo("Puesto")));
        f.push_back(Cero(Largo("Empleado")));
        f.push_back(Cero(Largo("Mesa")));
        f.push_back(SiNo("Aplazado"));
        for (const char* n : {"FormaPago1", "FormaPago2", "FormaPago3"})
            f.push_back(Texto(n, 10));
        for (const char* n : {"Entrega", "Entrega1", "Entrega2", "Entrega3"})
            f.push_back(Cero(Simple(n)));
        f.push_back(SiNo("Cuenta"));
        f.push_back(Cero(Entero("Personas")));
        f.push_back(Cero(Simple("Porcentaje Propina")));
        f.push_back(Cero(Simple("Importe Propina")));
        // The number of the cash closing that took the ticket; -1 while none has.
        f.push_back(ConDefecto(Largo("Historico"), "-1"));
    }
    return f;
}

std::vector<dao::Field> CamposLineas(const ClaseDocumento& c)
{
    std::vector<dao::Field> f = {
        Cero(Largo("Numero")),    Cero(Largo("Linea")),      Texto("Articulo", 25),
        Texto("Descripcion", 60), Cero(Simple("Coste")),     Texto("Talla", 15),
        Texto("Color", 15),       Cero(Simple("Cantidad")),  Cero(Simple("Precio")),
        Cero(Simple("Descuento")), Cero(Simple("IVA")),      Cero(Simple("RE")),
    };
    if (c.lado == LadoDocumento::Ventas)
        f.push_back(Cero(Largo("Empleado")));
    f.push_back(Texto("Numero Serie", 30));
    if (c.nombre == kTicketsVenta) {
        f.push_back(Cero(Simple("Comision")));
        f.push_back(Cero(Largo("id_invitacion")));
        f.push_back(MarcaSegundaImpresora());
        f.push_back(CantidadSegundaImpresora());
    }
    return f;
}

// A receipt or payment table: one row per instalment of a document (or of an
// agent or employee), keyed by its own number.
dao::TableDef TablaEfectos(const QString& nombre, const QString& clave, const QString& tercero,
                           const QString& indice)
{
    return Tabla(nombre,
                   {Cero(Largo(clave)), Cero(Largo("Factura")), Cero(Entero("Orden")), Texto("Maquina", 50),
                    Cero(Largo(tercero)), Cero(Largo("Caja")), Texto("Lugar Libramiento", 40),
                    Fecha("Fecha Libramiento"), Texto("Descripcion", 60), Texto("Clausulas", 255),
                    Texto("Estado", 15), Fecha("Vencimiento"), Texto("Banco", 40), Texto("Domicilio Banco", 40),
                    Texto("Codigo Postal Banco", 10), Texto("Poblacion Banco", 40), Texto("Provincia Banco", 25),
                    Texto("Entidad", 4), Texto("Sucursal", 4), Texto("DC", 2), Texto("Cuenta", 10),
                    Cero(Simple("Importe")), ConDefecto(Entero("Moneda"), "1"), Texto("Pais Banco", 25),
                    Memo("Observaciones"),
                    // The number of the cash closing that took the row; -1 while none has.
                    ConDefecto(Largo("Historico"), "-1")},
                   {Clave(indice + "_NUM", {clave}), Indice(indice + "_FAC", {"Factura"}),
                    Indice(indice + "_TER", {tercero}), Indice(indice + "_CAJ", {"Caja", "Vencimiento"}),
                    // The rows a closing took, and a till's still open (-1).
                    Indice(indice + "_HIS", {"Historico", "Caja"})});
}

} // namespace

dao::Field NumeroRemesaRecibo() { return Largo("Numero Remesa"); }

// One row per bank file of a remittance: the file's full path, when its
// receipts were taken for it, the collection date, a SHA-256 digest of the
// bytes it was to hold (to know it again whole), and how its run ended:
// "En curso" from the moment its receipts are taken until they are marked,
// "Generada" once the file stands and they are marked, "Interrumpida" when
// the run stopped and no whole file of it was found.
dao::TableDef TablaRemesasBancarias()
{
    return Tabla("Remesas Bancarias",
                 {Cero(Largo("Numero")), Memo("Fichero"), Fecha("Fecha"), Fecha("Fecha Cobro"), Texto("Huella", 64),
                  Texto("Situacion", 20)},
                 {Clave("RBA_NUM", {"Numero"}), Indice("RBA_SIT", {"Situacion"})});
}

dao::Field MarcaSegundaImpresora() { return ConDefecto(SiNo("Impreso2"), "No"); }
dao::Field CantidadSegundaImpresora() { return Cero(Simple("CantidadImpresa2")); }
dao::Field ClaseFactura(const QString& defecto)
{
    return ConDefecto(Texto(kCampoClaseFactura, kAnchoClaseFactura, false), QLatin1Char('"') + defecto + QLatin1Char('"'));
}

std::vector<dao::TableDef> TablasDocumentos()
{
    std::vector<dao::TableDef> r;
    for (const ClaseDocumento& c : ClasesDocumento()) {
        const QString codigo = CodigoIndice(c.nombre);
        // The customer's or supplier's documents and an article's lines are
        // looked up by those columns (balances, statistics, histories).
        const bool compras = c.lado == LadoDocumento::Compras;
        const bool tickets = c.nombre == QLatin1String("Tickets de Venta");
        // A customer's tickets (the walk-in customer's run to hundreds of
        // thousands) in number order with their dates and the header columns
        // the customer's figures read (currency, prompt-payment discount, the
        // amount given, the invoiced mark and its text): a customer's tickets
        // of a period are totalled without reading their headers.
        std::vector<dao::Index> indices{
            Clave("C" + codigo + "_NUM", {"Numero"}),
            Indice("C" + codigo + (compras ? "_PRO" : "_CLI"),
                   tickets ? QStringList{"Cliente", "Numero", "Fecha", "Moneda", "Descuento PP", "Entrega", "Facturado",
                                         "Documento"}
                           : QStringList{compras ? "Proveedor" : "Cliente"})};
        // A till's tickets of a period (the till window's figures).
        if (tickets) {
            indices.push_back(Indice("C" + codigo + "_CAJ", {"Caja", "Fecha", "Numero"}));
            // A station's tickets of a period (the station and salon
            // histories), with the header columns their totals read, so that
            // a station's tickets are totalled without reading its headers.
            indices.push_back(Indice("C" + codigo + "_PUE", {"Puesto", "Fecha", "Numero", "Moneda", "Descuento PP"}));
            // The ticket numbers of a period (an employee's lines of a period).
            indices.push_back(Indice("C" + codigo + "_FEC", {"Fecha", "Numero"}));
            // The tickets a cash closing took, in number order (a past
            // closing, the closing history).
            indices.push_back(Indice("C" + codigo + "_HIS", {"Historico", "Numero"}));
            // A till's tickets no closing has taken yet (the closing of the
            // till): as many as are pending, whatever the till's age.
            indices.push_back(Indice("C" + codigo + "_PEN", {"Caja", "Facturado", "Numero"}));
        }
        // A sales agent's invoices and notes in number order (the agent's
        // statistics, commissions and documents).
        if (c.nombre == QLatin1String("Facturas de Venta") || c.nombre == QLatin1String("Notas de Venta"))
            indices.push_back(Indice("C" + codigo + "_REP", {"Representante", "Numero"}));
        std::vector<dao::Index> indicesLineas{Clave("L" + codigo + "_NUM", {"Numero", "Linea"}),
                                              Indice("L" + codigo + "_ART", {"Articulo"})};
        // The lines an employee served, by ticket (the employee's statistics,
        // commissions and documents).
        if (c.nombre == QLatin1String("Tickets de Venta")) {
            indicesLineas.push_back(Indice("L" + codigo + "_EMP", {"Empleado", "Numero"}));
            // Every column the totals take from a line, in the key's order:
            // the tickets of a closing, a station or a customer are totalled
            // from the index alone, without a visit to each line's row
            // (scattered over the file, a ticket's lines among the others').
            indicesLineas.push_back(Indice("L" + codigo + "_TOT", {"Numero", "Linea", "Articulo", "Cantidad",
                                                                   "Precio", "Descuento", "IVA", "RE"}));
        }
        r.push_back(Tabla(CabeceraDocumento(c.nombre), CamposCabecera(c), indices));
        r.push_back(Tabla(LineaDocumento(c.nombre), CamposLineas(c), indicesLineas));
    }
    r.push_back(TablaEfectos("Recibos de Clientes", "Numero Recibo", "Cliente", "RCL"));
    // A receipt the till collected keeps the method it was taken with, so
    // the till's closing counts it in the drawer or with the card.
    r.back().Fields.push_back(Texto("Forma de Cobro", 10));
    r.back().Fields.push_back(ClaseFactura(kClaseFacturaDefecto));
    r.back().Fields.push_back(NumeroRemesaRecibo());
    r.push_back(TablaEfectos("Cobros de Notas de Venta", "Numero Cobro", "Cliente", "CNV"));
    r.push_back(TablaEfectos("Pagos a Proveedores", "Numero Pago", "Proveedor", "PPR"));
    r.back().Fields.push_back(ClaseFactura(kClaseFacturaCompraDefecto));
    r.push_back(TablaEfectos("Pagos de Notas de Compra", "Numero Pago", "Proveedor", "PNC"));
    r.push_back(TablaEfectos("Pagos a Representantes", "Numero Pago", "Representante", "PRE"));
    r.push_back(TablaEfectos("Pagos a Empleados", "Numero Pago", "Empleado", "PEM"));
    // A payment to an employee refers to a work report, not to an invoice.
    r.back().Fields.push_back(Cero(Largo("Parte Trabajo")));
    r.push_back(Tabla("Tickets en Facturas de Venta",
                        {Cero(Largo("Numero Factura")), Cero(Largo("Numero Ticket")), ClaseFactura(kClaseFacturaDefecto)},
                        {Clave("TFV_CLAVE", {"Numero Factura", kCampoClaseFactura, "Numero Ticket"}),
                         Indice("TFV_FAC", {"Numero Factura"}),
                         // A ticket's links, and whether one is to an invoice, from the index
                         // alone: every figure that leaves out the tickets an invoice took asks.
                         Indice("TFV_TIC", {"Numero Ticket", "Numero Factura"})}));
    return r;
}

} // namespace brv::esquema
