#include "pos/ColumnasEditorTicket.h"

#include "core/AjustesFormato.h"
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
        return {T::Nada, T::Nada, 0, 0, F::Decimal};
    case ColImporte:
        return {T::BotonNuevo, T::Nada, 0, 0, F::Todas};
    case ColIva:
        return {T::BotonNuevo, T::Abre, 14, 14, F::Decimal};
    default:
        return {};
    }
}

QString TextoCeldaEditorTicket(int columna, const QString& texto)
{
    switch (columna) {
    case ColCantidad:
        return FormatearValor(ConvertirTextoASingle(texto), 6);
    case ColPrecio:
        return FormatearValor(ConvertirTextoASingle(texto), MonedaPrincipal);
    case ColDescuento:
        return FormatearValor(ConvertirTextoASingle(texto), 4);
    case ColIva:
        return FormatearValor(ConvertirTextoASingle(texto));
    default:
        return texto;
    }
}

int FiltrarTeclaEditorTicket(int columna, int tecla, const QString& textoSinSeleccion)
{
    switch (ReglaColumnaEditorTicket(columna, true).filtro) {
    case FiltroEditorTicket::Digitos:
        return FiltrarTeclaNumerica(tecla);
    case FiltroEditorTicket::Decimal:
        return FiltrarTeclaDecimal(tecla, true, textoSinSeleccion);
    default:
        return tecla;
    }
}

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

} // namespace brv
