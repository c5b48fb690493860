/*
 * Describes the sales document window as data: which kinds exist, what each converts into, which
 * header fields and list columns it shows, and how its documents are written. DescripcionDocVentas
 * looks the kind up in one fixed table and assembles the whole description from the other
 * functions here. The header fields, list columns and write options also serve the invoice
 * windows, whose kinds are absent from that table, so these functions compare the kind's name
 * themselves. A change to them therefore reaches both windows.
 */
#include "sales/modDocVentas.h"

#include "compliance/historicoLey.h"
#include "compliance/v10.h"
#include "platform/Errores.h"
#include "printing/modImportes.h"
#include "sales/EntradaArticulosVenta.h"
#include "schema/ClasesDocumento.h"

#include <stdexcept>

namespace brv {

// The table is built on the first call and never changed afterwards, so references to it and
// pointers to its entries stay valid for the life of the program.
const std::vector<ClaseDocVentas>& ClasesDocVentas()
{
    const QString pedidosProveedor = QStringLiteral("Pedidos a Proveedores");
    const QString proForma = QStringLiteral("Facturas ProForma");
    const QString pedidos = QStringLiteral("Pedidos de Clientes");
    const QString albaranes = QStringLiteral("Albaranes de Venta");
    const QString facturas = QStringLiteral("Facturas de Venta");
    const QString convertir = QStringLiteral("Convertir");
    // Entries follow the order of the sales flow: a kind converts only into kinds further along,
    // plus the supplier order for the first three. A delivery note can only become an invoice,
    // hence its own button caption.
    static const std::vector<ClaseDocVentas> clases = {
        {QStringLiteral("Presupuestos de Venta"), QStringLiteral("mnuVenPresupuestos"), 4001,
         {pedidosProveedor, proForma, pedidos, albaranes, facturas}, convertir},
        {proForma, QStringLiteral("mnuVenProForma"), 4002, {pedidosProveedor, pedidos, albaranes, facturas}, convertir},
        {pedidos, QStringLiteral("mnuVenPedidos"), 4003, {pedidosProveedor, albaranes, facturas}, convertir},
        {albaranes, QStringLiteral("mnuVenAlbaranes"), 4004, {facturas}, QStringLiteral("Facturar")},
    };
    return clases;
}

// The comparison is exact, case and accents included. The pointer returned points into the shared
// table, so the caller must not delete it; a name outside the four kinds, such as "Facturas de
// Venta", gives nullptr.
const ClaseDocVentas* BuscarClaseDocVentas(const QString& nombre)
{
    for (const ClaseDocVentas& c : ClasesDocVentas())
        if (c.nombre == nombre)
            return &c;
    return nullptr;
}

// Keeps the order of the table. For "Albaranes de Venta" with modoB on, the result is "Facturas de
// Venta" and then "Notas de Venta"; with it off, only the first.
std::vector<const DestinoConversion*> DestinosDocVentas(const ClaseDocVentas& clase, bool modoB)
{
    // A copy: appending the sales notes here must not reach the shared table, which does not
    // depend on modoB.
    QStringList nombres = clase.destinos;
    if (modoB)
        nombres << QStringLiteral("Notas de Venta");
    std::vector<const DestinoConversion*> r;
    for (const QString& n : nombres) {
        const DestinoConversion* d = BuscarDestinoConversion(n);
        // A name the conversion does not know is a mistake in the table, not in the user's data,
        // so it is thrown instead of skipped. Callers can therefore use each pointer without
        // testing it.
        if (!d)
            throw std::logic_error(("La conversión no conoce el destino " + n).toStdString());
        r.push_back(d);
    }
    return r;
}

std::vector<CampoDocumento> CamposCabeceraVentas(const QString& clase)
{
    using Z = ZonaCampo;
    using F = FormatoCampo;
    const FiltroCampo decimal = FiltroCampo::DecimalConSigno;
    // The invoice windows (invoices, sales notes, rectifying invoices) limit
    // their text fields to their columns; invoices and notes show the legal
    // number; a document window shows its invoiced mark and the document it
    // came from.
    const bool legal = clase == QLatin1String("Facturas de Venta") || clase == QLatin1String("Notas de Venta");
    const bool rectificativa = clase == QLatin1String("Facturas Rectificativas de Venta");
    const bool factura = legal || rectificativa;
    std::vector<CampoDocumento> c;
    // Acts on the field pushed last, so each call must directly follow the push it belongs to; a
    // field inserted between the two would take the limit instead. For the document window's kinds
    // it does nothing.
    const auto largo = [&c, factura](int n) {
        if (factura)
            c.back().largo = n;
    };
    // Above the lines: the number (series and counter), the date, the customer, the observations.
    c.push_back(CampoTexto(24, "Numero", factura ? QStringLiteral("Número:") : QStringLiteral("Numero:"), Z::Arriba, 0,
                      F::Codigo, FiltroCampo::Numerico));
    // A rectifying invoice has no series to type: its number's is shown only.
    c.back().soloLectura = rectificativa;
    c.push_back(CampoTexto(0, "Numero", QString(), Z::Arriba, 0, F::Codigo, FiltroCampo::Numerico));
    c.push_back(CampoTexto(1, "Fecha", QStringLiteral("Fecha:"), Z::Arriba, 0, F::Fecha));
    largo(10);
    if (factura) {
        // The legal series and number, as the issue gave them: shown, never typed.
        CampoDocumento emitida = CampoTexto(2, "", QStringLiteral("Factura:"), Z::Arriba);
        emitida.soloLectura = true;
        c.push_back(emitida);
    }
    if (rectificativa) {
        // The sales invoice it rectifies (its number), and why.
        c.push_back(CampoTexto(3, kColFacturaRectificada, QStringLiteral("Rectifica:"), Z::Arriba, 0, F::Codigo,
                               FiltroCampo::Numerico));
        // Nine digits give at most 999999999, which still fits the 32-bit integer used for
        // document numbers; ten digits could exceed it.
        largo(9);
        CampoDocumento motivo =
            CampoLista(QStringLiteral("comMotivo"), kColMotivoRectificacion, QStringLiteral("Motivo:"), 0,
                       EntradasMotivoRectificacion(), QStringList(MotivosRectificacion()) << QString(), 4);
        // CampoLista is given no zone, so the field is moved above the lines before it is pushed.
        motivo.zona = Z::Arriba;
        c.push_back(motivo);
    }
    c.push_back(CampoCodigo(4, "Cliente", QStringLiteral("Cliente:"), Z::Arriba, 0, "Clientes", "Razon Social",
                       QStringLiteral("Busca un cliente"), false, QStringLiteral("Razon Social")));
    largo(6);
    CampoDocumento obs = CampoTexto(5, "Observaciones", QStringLiteral("Obser.:"), Z::Arriba);
    obs.control = ControlCampo::Memo;
    c.push_back(obs);
    // 1. Shipping data.
    c.push_back(CampoTexto(11, "Razon Social", QStringLiteral("Razón Social:"), Z::Pagina, 0));
    largo(40);
    c.push_back(CampoTexto(12, "Domicilio", QStringLiteral("Domicilio:"), Z::Pagina, 0));
    largo(40);
    c.push_back(CampoTexto(13, "Codigo Postal", QStringLiteral("Cod. Postal:"), Z::Pagina, 0, F::CincoDigitos,
                      FiltroCampo::Numerico));
    largo(5);
    c.push_back(CampoTexto(14, "Poblacion", QStringLiteral("Población:"), Z::Pagina, 0));
    largo(40);
    c.push_back(CampoTexto(15, "Provincia", QStringLiteral("Provincia:"), Z::Pagina, 0));
    largo(25);
    c.push_back(CampoTexto(16, "Pais", QStringLiteral("Pais:"), Z::Pagina, 0));
    largo(25);
    c.push_back(CampoTexto(17, "Telefono", QStringLiteral("Tlf:"), Z::Pagina, 0));
    largo(17);
    // 2. Commercial data.
    c.push_back(CampoCodigo(6, "Representante", QStringLiteral("Representante:"), Z::Pagina, 1, "Representantes", "Nombre",
                       QStringLiteral("Busca un representante"), true));
    largo(6);
    c.push_back(CampoTexto(7, "Comision", QStringLiteral("Comisión:"), Z::Pagina, 1, F::Descuento, decimal));
    largo(10);
    c.push_back(CampoLista("comAplicar", "Aplicar Comision", QStringLiteral("% sobre"), 1,
                      {QStringLiteral("Total"), QStringLiteral("Base Imponible")},
                      {QStringLiteral("Total"), QStringLiteral("Base Imponible")}, 1));
    c.push_back(CampoCodigo(8, "Forma de Pago", QStringLiteral("Forma de Pago:"), Z::Pagina, 1, "Formas de Pago", "Nombre",
                       QStringLiteral("Busca una forma de pago"), true));
    largo(2);
    if (!factura) {
        c.push_back(CampoCasilla("chkFacturado", "Facturado", QStringLiteral("Facturado"), 1));
        c.push_back(CampoTexto(23, "Documento", QString(), Z::Pagina, 1));
    }
    // 3. Other data.
    c.push_back(CampoTexto(9, "Fecha Caducidad", QStringLiteral("F. Caducidad:"), Z::Pagina, 2, F::Fecha));
    largo(10);
    c.push_back(CampoTexto(10, "Realizado por", QStringLiteral("Realizado por:"), Z::Pagina, 2));
    largo(40);
    c.push_back(CampoTexto(18, "Notas", QStringLiteral("Notas:"), Z::Pagina, 2));
    largo(17);
    c.push_back(CampoTexto(19, "Transportista", QStringLiteral("Transportista:"), Z::Pagina, 2));
    largo(17);
    // Texts and stored values pair by position: "Debidos" is kept as "D" and "Pagados" as "P".
    // Reordering one list without the other would change the meaning of stored documents.
    c.push_back(CampoLista("comPortes", "Tipo Portes", QStringLiteral("Portes:"), 2,
                      {QStringLiteral("Debidos"), QStringLiteral("Pagados")}, {QStringLiteral("D"), QStringLiteral("P")},
                      1));
    // 4. The cash closing: the invoice covers the tickets it lists.
    if (clase == QLatin1String("Facturas de Venta") || rectificativa)
        c.push_back(CampoCasilla("chkCierreCaja", "Cierre Caja", QStringLiteral("Cierre de Caja"), 3));
    // The totals area.
    c.push_back(CampoTexto(20, "Descuento PP", QStringLiteral("% Dto. P. Pago:"), Z::Totales, 0, F::Descuento, decimal));
    largo(6);
    c.push_back(CampoTexto(21, "Gastos", QStringLiteral("Gastos:"), Z::Totales, 0, F::Moneda, decimal));
    largo(14);
    CampoDocumento portes = CampoTexto(22, "Portes", QStringLiteral("Portes:"), Z::Totales, 0, F::Moneda, decimal);
    // Set before the push, because the vector receives a copy; the length limit that follows works
    // on that copy.
    portes.ultimo = true;
    c.push_back(portes);
    largo(14);
    return c;
}

// The order must match the stored values the reason field is built with: the codes of
// MotivosRectificacion and then an empty string, which pairs with "Sin indicar".
QStringList EntradasMotivoRectificacion()
{
    return {QStringLiteral("R1 - Error o devolución"), QStringLiteral("R2 - Concurso del cliente"),
            QStringLiteral("R3 - Crédito incobrable"), QStringLiteral("R4 - Otras causas"),
            QStringLiteral("Sin indicar")};
}

std::vector<ColumnaLinea> ColumnasLineasVentas() { return ColumnasLineasDocumento(); }

// Without `emitida` the order is number, date, customer, address. DescripcionFacVentas relies on
// it for rectifying invoices: it inserts their issued column at position 2, right after the date,
// so moving these columns would misplace that one.
std::vector<ColumnaFichero> ColumnasListaVentas(const std::optional<ColumnaFichero>& emitida)
{
    ColumnaFichero cliente{QStringLiteral("Cliente"), QStringLiteral("Cliente"), 2400};
    cliente.tablaNombre = QStringLiteral("Clientes");
    cliente.campoNombre = QStringLiteral("Razon Social");
    std::vector<ColumnaFichero> r{{QStringLiteral("Num."), QStringLiteral("Numero"), 900, 7}};
    if (emitida)
        r.push_back(*emitida);
    r.push_back({QStringLiteral("Fecha"), QStringLiteral("Fecha"), 1100});
    r.push_back(cliente);
    r.push_back({QStringLiteral("Domicilio"), QStringLiteral("Domicilio"), 2400});
    return r;
}

// Quotes, pro forma invoices and customer orders leave the stock option at its default. The
// invoice windows start from these options too, which is why their kinds are tested here.
OpcionesEscrituraDocumento EscrituraDocVentas(const QString& clase)
{
    OpcionesEscrituraDocumento op;
    // Delivery notes, invoices, sales notes and rectifying invoices move
    // stock: their lines take it (a return is typed as a negative quantity).
    if (clase == QLatin1String("Albaranes de Venta") || clase == QLatin1String("Facturas de Venta")
        || clase == QLatin1String("Notas de Venta") || clase == QLatin1String("Facturas Rectificativas de Venta"))
        op.stock = QStringLiteral("menos");
    // An invoiced delivery note is neither changed nor deleted, whoever writes it.
    op.albaranFacturable = clase == QLatin1String("Albaranes de Venta");
    // The kind is captured by value because the function runs long after this call has returned.
    // The company's amount settings are read at each write, not when the window opens.
    op.instantanea = [clase](dao::Database& bd, qint32 numero, AccionEscritura accion) {
        // Whatever is neither a creation nor a modification is recorded as a deletion, so a new
        // value of AccionEscritura needs its own case here.
        const AccionHistorico a = accion == AccionEscritura::Creada        ? AccionHistorico::Creada
                                  : accion == AccionEscritura::Modificacion ? AccionHistorico::Modificacion
                                                                            : AccionHistorico::Eliminada;
        guardarHistoricoLey(bd, numero, clase, a, AjustesImportesEmpresa());
    };
    return op;
}

DescripcionDocumento DescripcionDocVentas(const QString& clase, bool modoB)
{
    const ClaseDocVentas* c = BuscarClaseDocVentas(clase);
    // Checked before anything is built, and `c` is dereferenced below. The invoice kinds are
    // refused too, although the field and write functions accept them.
    if (!c)
        throw ErrorNumerado(5, QStringLiteral("«") + clase + QStringLiteral("» no es un documento de venta"));
    DescripcionDocumento d;
    d.nombreVentana = QStringLiteral("frmDocVentas");
    d.campos = CamposCabeceraVentas(clase);
    d.pestanas = {QStringLiteral("&1. Datos de Envío"), QStringLiteral("&2. Datos Comerciales"),
                  QStringLiteral("&3. Varios"), QStringLiteral("&4. Utiles")};
    // Pages count from 0, as in the header fields: 3 is "&4. Utiles" and 2 is "&3. Varios". A tab
    // added before them shifts both numbers and the page given to each field.
    d.paginaUtiles = 3;
    d.paginaMoneda = 2;
    d.columnas = ColumnasLineasVentas();
    d.sufijoAnchos = QStringLiteral("DocVentas");
    d.columnasLista = ColumnasListaVentas(std::nullopt);
    // The targets are fixed when the description is built, so a later change of modoB shows only
    // in a new description.
    for (const DestinoConversion* destino : DestinosDocVentas(*c, modoB))
        d.destinos << destino->clase;
    d.textoConvertir = c->textoConvertir;
    d.ayuda = c->ayuda;
    d.entrada = std::make_shared<EntradaArticulosVenta>();
    d.escritura = EscrituraDocVentas(clase);
    // The same test sets the flag of the same name in the write options; the two must keep naming
    // the same kind.
    d.albaranFacturable = clase == QLatin1String("Albaranes de Venta");
    return d;
}

} // namespace brv
