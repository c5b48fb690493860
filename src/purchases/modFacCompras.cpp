#include "purchases/modFacCompras.h"

#include "platform/Errores.h"
#include "purchases/EntradaArticulosCompra.h"
#include "purchases/modDocCompras.h"
#include "schema/ClasesDocumento.h"

#include <algorithm>

namespace brv {

std::array<QString, 16> PalabrasFacCompras(const QString& clase)
{
    const TextosClaseDocumento t = TextosDocumento(clase);
    std::array<QString, 16> p;
    for (int n = 1; n <= 10; ++n)
        p[size_t(n)] = t.texto(n);
    const bool factura = clase == kFacturasCompra || clase == kRectificativasCompra;
    if (factura || clase == kNotasCompra) {
        if (const ClaseDocumento* c = BuscarClaseDocumento(clase)) {
            p[11] = c->tablaEfectos;
            p[12] = c->claveEfectos;
        }
        p[13] = factura ? QStringLiteral("Nº Factura:") : QStringLiteral("Nº Nota:");
        p[14] = factura ? QStringLiteral("Su Nº Factura:") : QStringLiteral("Su Nº Nota:");
        p[15] = factura ? QStringLiteral("Su Factura") : QStringLiteral("Su Nota");
    }
    return p;
}

DescripcionDocumento DescripcionFacCompras(const QString& clase)
{
    const bool rectificativa = clase == kRectificativasCompra;
    if (clase != kFacturasCompra && clase != kNotasCompra && !rectificativa)
        throw ErrorNumerado(5, QStringLiteral("«") + clase + QStringLiteral("» no es una factura ni una nota de compra"));
    const std::array<QString, 16> p = PalabrasFacCompras(clase);
    // The purchase documents' header, with the supplier's own number of this
    // kind; an invoice or a note is invoiced by nobody, so it has no invoiced
    // box nor its document text, and its one page of fields holds them all.
    const ClaseDocCompras compras{clase, 0, {}, p[14], p[15]};
    std::vector<CampoDocumento> campos = CamposCabeceraCompras(compras);
    std::erase_if(campos, [](const CampoDocumento& c) {
        return c.nombre == QLatin1String("chkFacturado") || c.indice == 23;
    });
    for (CampoDocumento& c : campos) {
        if (c.zona == ZonaCampo::Pagina)
            c.pagina = 0;
        if (c.indice == 24)
            c.etiqueta = p[13];
    }
    DescripcionDocumento d;
    d.nombreVentana = QStringLiteral("frmFacCompras");
    d.preguntaModificado =
        QStringLiteral("La ") + p[2] + QStringLiteral(" actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    d.botones = std::vector<QString>(std::begin(kBotonesDocumentoEtiquetas), std::end(kBotonesDocumentoEtiquetas));
    d.campos = std::move(campos);
    d.pestanas = {QStringLiteral("&1. Datos Comerciales"), QStringLiteral("&2. Pagos")};
    d.paginaMoneda = 0;
    d.conNuevaTarifa = false;
    d.columnas = ColumnasLineasDocumento();
    d.reglaColumna = ReglaColumnaCompra;
    // Shared with the rectifying purchase invoices' window.
    d.sufijoAnchos = QStringLiteral("FacCompras");
    d.columnasLista = ColumnasListaCompras(compras);
    d.parte = ParteProveedor();
    d.derechos = {QStringLiteral("C82"), QStringLiteral("C83"), QStringLiteral("C84")};
    d.entrada = std::make_shared<EntradaArticulosCompra>();
    // Both kinds bring their articles' stock in and set their purchase prices.
    d.escritura = EscrituraDocCompras(clase);
    d.expandirAlbaranes = true;
    // A line entered on a shown document is priced for that document's supplier.
    d.preciosDelCliente = true;
    if (rectificativa) {
        // A rectifying invoice is numbered without series, the next number
        // of its own table, and listed with six digits; its lines are
        // entered by the article's reference alone.
        d.nombreVentana = QStringLiteral("frmFacRectificativasCompras");
        d.serieFija = QStringLiteral("00");
        for (CampoDocumento& c : d.campos)
            if (c.indice == 24)
                c.soloLectura = true;
        d.columnasLista.front().ceros = 6;
        d.entrada = std::make_shared<EntradaArticulosCompra>(true);
    }
    return d;
}

} // namespace brv
