/*
 * Answers, for a column of the line grid, how the editor opens, which keys it accepts and what
 * text ends up in the cell. Typed characters pass the column's filter first; the finished text is
 * then read as a figure of the column's kind and written back formatted, or refused with a message
 * naming the line. Columns without a kind of figure keep their text as typed. No state is kept
 * between calls.
 */
#include "pos/ColumnasEditorTicket.h"

#include "core/AjustesFormato.h"
#include "core/LimitesValores.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"
#include "pos/LineasTicket.h"

namespace brv {

ReglaColumnaTicket ReglaColumnaEditorTicket(int columna, bool preguntarPrecio)
{
    using T = TeclaRejillaTicket;
    using F = FiltroEditorTicket;
    switch (columna) {
    case ColArticulo:
        // The values are, in order, the action of Enter, the action of other keys, the length when
        // a key opens the editor, the length on a double click, and the filter.
        return {T::Abre, T::Abre, 13, 25, F::Todas};
    case ColDescripcion:
    case ColCoste:
        return {T::Derecha, T::Nada, 0, 0, F::Todas};
    case ColEmpleado:
        return {T::Abre, T::Abre, 6, 6, F::Digitos};
    case ColNombre:
        return {T::Abre, T::Abre, 40, 40, F::Todas};
    case ColCantidad:
    case ColDescuento:
        return {T::Abre, T::Abre, 14, 14, F::Decimal};
    case ColPrecio:
        if (preguntarPrecio)
            return {T::Abre, T::Abre, 14, 14, F::Decimal};
        // A price that may not be asked for opens by no route: both key actions are nothing and
        // the double click length is 0.
        return {T::Nada, T::Nada, 0, 0, F::Decimal};
    case ColImporte:
        return {T::BotonNuevo, T::Nada, 0, 0, F::Todas};
    case ColIva:
        // Enter leaves for the new-line button here, while any other key opens the editor.
        return {T::BotonNuevo, T::Abre, 14, 14, F::Decimal};
    default:
        return {};
    }
}

namespace {

// The kind of figure a column holds; nothing for a column of text.
std::optional<ClaseCifra> claseColumna(int columna)
{
    // Must agree with the formatting and refusal switches below: a column given a kind here but no
    // case there would be treated as the VAT rate.
    switch (columna) {
    case ColCantidad:
        return ClaseCifra::Cantidad;
    case ColPrecio:
        return ClaseCifra::Importe;
    case ColDescuento:
    case ColIva:
        return ClaseCifra::Porcentaje;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<QString> TextoCeldaEditorTicket(int columna, const QString& texto)
{
    const std::optional<ClaseCifra> clase = claseColumna(columna);
    if (!clase)
        return texto;
    // Read as the single-precision fields read it: "-" alone is 0 and a
    // leading "--" goes.
    const QString t = texto == QLatin1String("-")     ? QString()
                      : texto.startsWith(QLatin1String("--")) ? texto.mid(2)
                                                              : texto;
    // By now "--5" has become "5" and a lone "-" an empty text.
    const std::optional<double> valor = LeerCifraTecleada(t, *clase);
    if (!valor)
        return std::nullopt;
    switch (columna) {
    case ColCantidad:
        return FormatearValor(*valor, 6);
    case ColPrecio:
        return FormatearValor(*valor, MonedaPrincipal);
    case ColDescuento:
        return FormatearValor(*valor, 4);
    default:
        return FormatearValor(*valor);
    }
}

QString TextoCeldaNoValidaTicket(int columna, int fila)
{
    switch (columna) {
    case ColCantidad:
        return TextoCifraNoValida(QStringLiteral("La cantidad"), true, fila);
    case ColPrecio:
        return TextoCifraNoValida(QStringLiteral("El precio"), false, fila);
    case ColDescuento:
        return TextoCifraNoValida(QStringLiteral("El descuento"), false, fila);
    default:
        return TextoCifraNoValida(QStringLiteral("El IVA"), false, fila);
    }
}

int FiltrarTeclaEditorTicket(int columna, int tecla, const QString& textoSinSeleccion)
{
    // The price column has the decimal filter whether or not its price is asked for, so the flag
    // passed here does not affect the result.
    switch (ReglaColumnaEditorTicket(columna, true).filtro) {
    case FiltroEditorTicket::Digitos:
        return FiltrarTeclaNumerica(tecla);
    case FiltroEditorTicket::Decimal:
        return FiltrarTeclaDecimal(tecla, true, textoSinSeleccion);
    default:
        return tecla;
    }
}

// Checks form only, not size. With a comma as separator "-1,5" and "5," pass; "1,5,2" has a second
// separator, "+-5" a second sign and "-" no digit, so they fail.
bool EsCantidadTicket(const QString& texto)
{
    const QChar separador = AjustesFormato().separadorDecimal;
    QString t = texto.trimmed();
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    bool digito = false;
    bool decimal = false;
    for (QChar c : t) {
        if (c.isDigit())
            digito = true;
        else if (c == separador && !decimal)
            decimal = true;
        else
            return false;
    }
    return digito;
}

bool CantidadTicketEnLimites(const QString& texto)
{
    return LeerCifraTecleada(texto, ClaseCifra::Cantidad).has_value();
}

} // namespace brv
