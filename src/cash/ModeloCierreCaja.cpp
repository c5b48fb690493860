/*
 * Turns a computed closing into the texts the closing window shows, both the cells of its list and
 * its figure labels. The model keeps its own result together with the currency settings and the
 * dual flag, and formats a cell each time it is asked for. The labels do not pass through the
 * model: TextosEtiquetasCierre builds them in one call from a result and settings given to it.
 * Both ways share TextoImporteCierre, so an amount in the list and a total under it follow the
 * same currency rule.
 */
#include "cash/ModeloCierreCaja.h"

#include "core/modFormatos.h"
#include "printing/modImportes.h"

namespace brv {

QString TextoImporteCierre(double importe, const AjustesImportes& ajustes, bool dual)
{
    if (dual)
        return FormatearImporteMonedas(ajustes, importe);
    return FormatearImporte(importe, ajustes.decimalesMoneda(ajustes.MonedaPrincipal));
}

ModeloCierreCaja::ModeloCierreCaja(QObject* padre) : QAbstractTableModel(padre) {}

void ModeloCierreCaja::mostrar(const ResultadoCierreCaja& resultado, const AjustesImportes& ajustes, bool dual)
{
    // The result, the settings and the flag change together inside the reset, because a cell's
    // text depends on all three. The reset also makes the attached views drop their old indexes
    // and row count.
    beginResetModel();
    r_ = resultado;
    aj_ = ajustes;
    dual_ = dual;
    endResetModel();
}

void ModeloCierreCaja::vaciar()
{
    beginResetModel();
    // Only the result is emptied; the settings and the dual flag stay as the last mostrar left
    // them.
    r_ = {};
    endResetModel();
}

int ModeloCierreCaja::rowCount(const QModelIndex& padre) const
{
    // A table has no child rows, so a valid parent answers 0, as Qt expects of a table model.
    return padre.isValid() ? 0 : int(r_.filas.size());
}

int ModeloCierreCaja::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : kColumnasCierre; }

// Relies on the order of ColumnaCierre: everything from ccBase1 on is hidden, ccOculta included,
// so a column added at the end would be hidden too.
bool ModeloCierreCaja::ColumnaOculta(int columna) { return columna >= ccBase1; }

QString ModeloCierreCaja::texto(int fila, int columna) const
{
    // Callers may pass a row straight from outside the model, so one out of range gives an empty
    // text instead of reading past the list.
    if (fila < 0 || fila >= int(r_.filas.size()))
        return {};
    const FilaCierreCaja& f = r_.filas[size_t(fila)];
    const bool ticket = f.clase == ClaseFilaCierre::Ticket;
    switch (columna) {
    case ccDocumento: return f.documento();
    case ccFormaPago: return f.formaPago;
    case ccNumero: return FormatearValor(f.numero);
    case ccFecha: return FormatearValor(f.fecha);
    case ccImporte: return TextoImporteCierre(f.importe, aj_, dual_);
    case ccDescripcion: return f.descripcion;
    case ccBase0:
    case ccBase1:
    case ccBase2:
    case ccBase3:
    case ccBase4:
        // The bases follow each other in the enum, so the difference is the index: ccBase2 minus
        // ccBase0 reads bases[2]. Rows that are not tickets leave these cells empty rather than
        // showing a zero.
        return ticket ? FormatearImporte(f.bases[size_t(columna - ccBase0)], aj_.decimalesMoneda(aj_.MonedaPrincipal))
                      : QString();
    default: return {};
    }
}

QVariant ModeloCierreCaja::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid())
        return {};
    if (rol == Qt::DisplayRole)
        return texto(indice.row(), indice.column());
    if (rol == Qt::TextAlignmentRole) {
        const int c = indice.column();
        const bool derecha = c == ccNumero || c == ccImporte || c == ccBase0;
        return QVariant::fromValue(Qt::Alignment((derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    return {};
}

QVariant ModeloCierreCaja::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole)
        return QAbstractTableModel::headerData(seccion, orientacion, rol);
    static const char* const titulos[kColumnasCierre] = {
        "Documento", "Forma de Pago", "Numero", "Fecha", "Importe", "Descripción", "          ", "           ",
        "", "", "", "", ""};
    return seccion >= 0 && seccion < kColumnasCierre ? QString::fromUtf8(titulos[seccion]) : QString();
}

TextosCierreCaja TextosEtiquetasCierre(const ResultadoCierreCaja& r, const AjustesImportes& aj, bool dual)
{
    TextosCierreCaja t;
    const CifrasCierreCaja& c = r.cifras;
    const int dec = aj.decimalesMoneda(aj.MonedaPrincipal);
    const auto importe = [&aj, dec](double v) { return FormatearImporte(v, dec); };
    t.TxtFecha = r.TxtFecha;
    if (r.cierre) {
        t.etiNombre[0] = r.cajaCierre;
        t.txtImporteCaja = importe(r.cierre->importeCaja);
        t.txtEmpleado = r.cierre->empleado;
    }
    t.etiNombre[2] = TextoImporteCierre(c.SumaTicketsEfectivo, aj, dual);
    t.etiNombre[3] = TextoImporteCierre(c.SumaTicketsTarjeta, aj, dual);
    // Each number is the label of the cash base, and the one after it belongs to the card base:
    // the third rate (k = 2) fills labels 70 and 71.
    const int etiquetasBases[5] = {30, 40, 70, 160, 220};
    for (size_t k = 0; k < 5; ++k) {
        t.etiNombre[etiquetasBases[k]] = importe(c.BasesEfectivo[k]);
        t.etiNombre[etiquetasBases[k] + 1] = importe(c.BasesTarjeta[k]);
    }
    t.etiNombre[13] = FormatearDecimales(c.efectivoMasTarjeta(), 2);
    t.etiCampo[2] = FormatearValor(c.NumTicketsEfectivo) + QStringLiteral(" Tickets Efectivo:");
    t.etiCampo[3] = FormatearValor(c.NumTicketsTarjeta) + QStringLiteral(" Tickets Tarjeta:");
    t.etiNombre[80] = FormatearValor(c.NumTicketsEfectivo);
    t.etiNombre[81] = FormatearValor(c.NumTicketsTarjeta);
    t.etiNombre[12] = FormatearValor(c.TotalPersonas);
    // With no ticket of that method there is no first or last number, and the label gets an empty
    // text, not 0.
    const auto numero = [](const std::optional<qint32>& n) { return n ? FormatearValor(*n) : QString(); };
    t.etiNombre[82] = numero(c.PrimerTicketEfectivo);
    t.etiNombre[83] = numero(c.UltimoTicketEfectivo);
    t.etiNombre[84] = numero(c.PrimerTicketTarjeta);
    t.etiNombre[85] = numero(c.UltimoTicketTarjeta);
    // Leaving here puts no entry in the maps for the money records, nor for labels 10 and 11.
    // Whoever reads the maps must allow for a missing index.
    if (!r.hayRegistros)
        return t;
    for (const FiguraRegistroCierre& g : kFigurasRegistrosCierre) {
        const CifraRegistrosCierre& cifra = c.registros[RegistroDeClase(g.clase)];
        t.etiNombre[g.etiqueta] = TextoImporteCierre(cifra.suma, aj, dual);
        // The caption's text brings its own leading blank: a count of 3 for label 5 gives "3
        // Ingresos:".
        t.etiCampo[g.etiqueta] = FormatearValor(cifra.cuenta) + QString::fromUtf8(g.cuenta);
    }
    // The starting cash and the drawer total are filled only when the result has its final totals
    // or comes from a stored closing.
    if (r.totalesFinales || r.cierre) {
        t.etiNombre[10] = importe(c.SaldoInicial);
        t.etiNombre[11] = importe(c.Total);
    }
    return t;
}

} // namespace brv
