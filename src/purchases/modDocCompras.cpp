/*
 * Describes the purchase document window for supplier orders and purchase delivery notes, and says
 * how purchase documents are written. DescripcionDocCompras looks the kind up in a static table
 * and hands the entry to the builders of header fields, list columns and conversion targets.
 * EscrituraDocCompras takes only the kind's name, so it also serves the invoice kinds that are not
 * in the table. What it returns holds a callback that runs later, during the write, once the
 * header is stored. The purchase invoice window reuses the field and list builders and then
 * adjusts their result.
 */
#include "purchases/modDocCompras.h"

#include "platform/Errores.h"
#include "printing/modConversion.h"
#include "printing/modImportes.h"
#include "printing/modLineasAlbaran.h"
#include "schema/ClasesDocumento.h"
#include "purchases/EntradaArticulosCompra.h"

#include <stdexcept>

namespace brv {

namespace {

const QString kAlbaranesCompra = QStringLiteral("Albaranes de Compra");

// The kinds whose lines bring their articles in: delivery notes, purchase
// invoices, purchase notes and rectifying purchase invoices (a return is
// typed with negative quantities). Orders bring nothing.
bool TraeArticulos(const QString& clase)
{
    // The match is exact, and any other name gives false. "Pedidos a Proveedores", or a misspelt
    // kind, is therefore written without stock or price handling rather than refused.
    return clase == kAlbaranesCompra || clase == QLatin1String("Facturas de Compra")
           || clase == QLatin1String("Notas de Compra") || clase == QLatin1String("Facturas Rectificativas de Compra");
}

} // namespace

// The table is built on the first call and lives until the program ends, so pointers into it stay
// valid.
const std::vector<ClaseDocCompras>& ClasesDocCompras()
{
    const QString facturas = QStringLiteral("Facturas de Compra");
    static const std::vector<ClaseDocCompras> clases = {
        {QStringLiteral("Pedidos a Proveedores"), 5001, {kAlbaranesCompra, facturas},
         QStringLiteral("Su Nº Pedido:"), QStringLiteral("Su Pedido")},
        {kAlbaranesCompra, 5002,
         {facturas, QStringLiteral("Albaranes de Venta"), QStringLiteral("Facturas de Venta")},
         QStringLiteral("Su Nº Albarán:"), QStringLiteral("Su Albaran")},
    };
    return clases;
}

// The pointer leads into the static table, so the caller must not delete it. "Facturas de Compra"
// gives nullptr: it appears in the table only as a conversion target, not as a kind.
const ClaseDocCompras* BuscarClaseDocCompras(const QString& nombre)
{
    for (const ClaseDocCompras& c : ClasesDocCompras())
        if (c.nombre == nombre)
            return &c;
    return nullptr;
}

// With modoB on, an order yields "Albaranes de Compra", "Facturas de Compra" and "Notas de
// Compra", in that order. The check covers the appended kind too, so a target without a conversion
// throws while the window is being described, not when the user picks it.
QStringList DestinosDocCompras(const ClaseDocCompras& clase, bool modoB)
{
    // A copy, because the append below must not reach the shared table.
    QStringList r = clase.destinos;
    if (modoB)
        r << QStringLiteral("Notas de Compra");
    for (const QString& n : r)
        if (!BuscarDestinoConversion(n))
            throw std::logic_error(("La conversión no conoce el destino " + n).toStdString());
    return r;
}

// Field indices and names are relied on elsewhere: the purchase invoice window drops
// "chkFacturado" and index 23, and recaptions index 24. Changing one of them here means changing
// it in DescripcionFacCompras as well.
std::vector<CampoDocumento> CamposCabeceraCompras(const ClaseDocCompras& clase)
{
    using Z = ZonaCampo;
    using F = FormatoCampo;
    const FiltroCampo decimal = FiltroCampo::DecimalConSigno;
    std::vector<CampoDocumento> c;
    // Sets the length of the field pushed last, so each call has to follow its own push_back
    // directly. A field inserted between the two would take the length instead.
    const auto largo = [&c](int n) { c.back().largo = n; };
    // Above the lines: the number (series and counter), the date, the supplier, the observations.
    c.push_back(CampoTexto(24, QStringLiteral("Numero"), QStringLiteral("Número:"), Z::Arriba, 0, F::Codigo,
                           FiltroCampo::Numerico));
    // Bound to the same column as index 24 but without a caption. The invoice window's changes of
    // caption and read-only state go to index 24 alone.
    c.push_back(CampoTexto(0, QStringLiteral("Numero"), QString(), Z::Arriba, 0, F::Codigo, FiltroCampo::Numerico));
    c.push_back(CampoTexto(1, QStringLiteral("Fecha"), QStringLiteral("Fecha:"), Z::Arriba, 0, F::Fecha));
    largo(10);
    c.push_back(CampoCodigo(4, QStringLiteral("Proveedor"), QStringLiteral("Proveedor:"), Z::Arriba, 0,
                            QStringLiteral("Proveedores"), QStringLiteral("Razon Social"),
                            QStringLiteral("Busca un proveedor"), false, QStringLiteral("Razon Social")));
    // Reaches the supplier field through back(), so it must stay ahead of the next push_back.
    c.back().pista = QStringLiteral("  F4 Buscar Proveedor ");
    largo(6);
    // Built apart so that its control can be changed to a memo before it is pushed. It gets no
    // length here.
    CampoDocumento obs = CampoTexto(5, QStringLiteral("Observaciones"), QStringLiteral("Obser.:"), Z::Arriba);
    obs.control = ControlCampo::Memo;
    c.push_back(obs);
    // 1. Commercial data.
    c.push_back(CampoTexto(3, clase.columnaNumero, clase.etiquetaNumero, Z::Pagina, 0));
    largo(25);
    c.push_back(CampoCodigo(8, QStringLiteral("Forma de Pago"), QStringLiteral("Forma Pago:"), Z::Pagina, 0,
                            QStringLiteral("Formas de Pago"), QStringLiteral("Nombre"),
                            QStringLiteral("Busca una forma de pago"), true));
    largo(2);
    c.push_back(CampoCasilla(QStringLiteral("chkFacturado"), QStringLiteral("Facturado"), QStringLiteral("Facturado"), 0));
    c.push_back(CampoTexto(23, QStringLiteral("Documento"), QString(), Z::Pagina, 0));
    largo(40);
    // 2. Shipping data (and the document's currency, which the page names).
    c.push_back(CampoTexto(19, QStringLiteral("Transportista"), QStringLiteral("Transportista:"), Z::Pagina, 1));
    largo(17);
    // Captions and stored codes pair by position: "Debidos" stores "D" and "Pagados" stores "P".
    // Reordering one list without the other would swap the meaning of the stored values.
    c.push_back(CampoLista(QStringLiteral("comPortes"), QStringLiteral("Tipo Portes"), QStringLiteral("Portes:"), 1,
                           {QStringLiteral("Debidos"), QStringLiteral("Pagados")},
                           {QStringLiteral("D"), QStringLiteral("P")}, 1));
    // The totals area.
    c.push_back(CampoTexto(20, QStringLiteral("Descuento PP"), QStringLiteral("% Dto. P. Pago:"), Z::Totales, 0,
                           F::Descuento, decimal));
    largo(6);
    c.push_back(CampoTexto(21, QStringLiteral("Gastos"), QStringLiteral("Gastos:"), Z::Totales, 0, F::Moneda, decimal));
    largo(14);
    CampoDocumento portes =
        CampoTexto(22, QStringLiteral("Portes"), QStringLiteral("Portes:"), Z::Totales, 0, F::Moneda, decimal);
    portes.ultimo = true;
    c.push_back(portes);
    // Acts on the copy just pushed into the vector, not on the local variable.
    largo(14);
    return c;
}

// The number must remain the first column, because the rectifying invoices' window sets its zero
// padding through front(). The last column follows the kind: a delivery note shows "Su Albaran"
// under "Su Nº Albarán:".
std::vector<ColumnaFichero> ColumnasListaCompras(const ClaseDocCompras& clase)
{
    ColumnaFichero proveedor{QStringLiteral("Proveedor"), QStringLiteral("Proveedor"), 2400};
    proveedor.tablaNombre = QStringLiteral("Proveedores");
    proveedor.campoNombre = QStringLiteral("Razon Social");
    return {{QStringLiteral("Num."), QStringLiteral("Numero"), 900},
            {QStringLiteral("Fecha"), QStringLiteral("Fecha"), 1100},
            proveedor,
            {clase.etiquetaNumero, clase.columnaNumero, 2400}};
}

// Starts from the shared rule and overrides single settings, so a role without a case here behaves
// as in the other documents.
ReglaColumnaLinea ReglaColumnaCompra(PapelColumna papel)
{
    ReglaColumnaLinea r = ReglaColumnaDocumento(papel);
    switch (papel) {
    case PapelColumna::Talla:
    case PapelColumna::Color:
        r.temporizador = 12;
        break;
    case PapelColumna::Cantidad:
        // F4 asks how many boxes of the article's units.
        r.f4 = true;
        r.temporizador = 14;
        break;
    case PapelColumna::Precio:
        // F4 and the timer are both cleared, since the shared rule may have set either of them for
        // the price.
        r.f4 = false;
        r.temporizador = 0;
        break;
    case PapelColumna::RE:
        r.abreAlTeclear = true;
        r.intro = IntroColumna::Abrir;
        break;
    default:
        break;
    }
    return r;
}

// The callback outlives this call, so it captures the kind and the price settings by value.
// Capturing them by reference would leave it reading destroyed objects, above all when the
// settings come from the default argument.
OpcionesEscrituraDocumento EscrituraDocCompras(const QString& clase, const AjustesPreciosCompra& precios)
{
    OpcionesEscrituraDocumento op;
    if (TraeArticulos(clase)) {
        op.stock = QStringLiteral("mas");
        op.precios = [clase, precios](dao::Database& bd, qint32 numero, const std::vector<LineaEscrita>& lineas,
                                      bool retiradas) {
            // The supplier and the currency of the document as stored (its
            // header is written before its lines).
            qint32 proveedor = 0;
            // Stays the main currency when the header's currency is null or no header row is
            // found, and the supplier then remains 0 if there was no row.
            int moneda = precios.importes.MonedaPrincipal;
            bd.PrimeraFila(QStringLiteral("SELECT [Proveedor], [Moneda] FROM [") + CabeceraDocumento(clase)
                               + QStringLiteral("] WHERE [Numero]=?"),
                           {numero}, [&](const dao::FilaLeida& f) {
                               proveedor = qint32(f.doble(0));
                               if (!f.esNulo(1))
                                   moneda = int(f.doble(1));
                           });
            std::vector<CompraLinea> compras;
            compras.reserve(lineas.size());
            // The discount comes off first and the net price is then converted from the document's
            // currency, so the price routines receive main currency amounts whatever the document
            // was written in.
            for (const LineaEscrita& l : lineas)
                compras.push_back({l.articulo, l.cantidad,
                                   ImporteAMonedaPrincipal(precios.importes, PrecioNetoCompra(l.precio, l.descuento),
                                                           moneda)});
            // True when stored lines are being taken back. That path identifies the document by
            // kind and number, while applying new prices needs the supplier read above.
            if (retiradas)
                RetirarPreciosCompra(bd, clase, numero, compras, precios);
            else
                AplicarPreciosCompra(bd, proveedor, compras, precios);
        };
    }
    // An invoiced delivery note is neither changed nor deleted, whoever writes it.
    op.albaranFacturable = clase == kAlbaranesCompra;
    // Both texts are filled in for every kind, but the flag above is true for delivery notes
    // alone.
    op.rechazoModificar = TextoAlbaranFacturado(kAlbaranesCompra, RechazoAlbaran::Modificar);
    op.rechazoEliminar = TextoAlbaranFacturado(kAlbaranesCompra, RechazoAlbaran::Eliminar);
    return op;
}

// The unknown kind is rejected before anything is built, so the lookup result can be dereferenced
// freely below.
DescripcionDocumento DescripcionDocCompras(const QString& clase, bool modoB)
{
    const ClaseDocCompras* c = BuscarClaseDocCompras(clase);
    if (!c)
        throw ErrorNumerado(5, QStringLiteral("«") + clase + QStringLiteral("» no es un documento de compra"));
    DescripcionDocumento d;
    d.nombreVentana = QStringLiteral("frmDocCompras");
    d.botones = std::vector<QString>(std::begin(kBotonesDocumentoEtiquetas), std::end(kBotonesDocumentoEtiquetas));
    d.campos = CamposCabeceraCompras(*c);
    d.pestanas = {QStringLiteral("&1. Datos Comerciales"), QStringLiteral("&2. Datos de Envío"),
                  QStringLiteral("&3. Utiles")};
    // Page numbers count from zero in the list of tabs above: 2 is "&3. Utiles" and 1 is "&2.
    // Datos de Envío". Adding or moving a tab means adjusting these and the page given to each
    // header field.
    d.paginaUtiles = 2;
    d.paginaMoneda = 1;
    d.conNuevaTarifa = false;
    d.columnas = ColumnasLineasDocumento();
    d.reglaColumna = ReglaColumnaCompra;
    d.sufijoAnchos = QStringLiteral("DocCompras");
    d.columnasLista = ColumnasListaCompras(*c);
    d.destinos = DestinosDocCompras(*c, modoB);
    d.ayuda = c->ayuda;
    d.parte = ParteProveedor();
    d.derechos = {QStringLiteral("C82"), QStringLiteral("C83"), QStringLiteral("C84")};
    d.entrada = std::make_shared<EntradaArticulosCompra>();
    // Called without price settings, so the company's are fetched now and kept in the callback.
    // Settings changed later do not reach a description already built.
    d.escritura = EscrituraDocCompras(clase);
    d.albaranFacturable = clase == kAlbaranesCompra;
    // A line entered on a shown document is priced for that document's supplier.
    d.preciosDelCliente = true;
    return d;
}

} // namespace brv
