/*
 * Holds the keypad's logic as functions that take the current display text and return the new one,
 * so the window keeps the state. Digits, separator and deletion edit the text without judging its
 * value. When the user accepts, TecladoMotivoNoValido tells whether the number may be used and
 * TecladoResultado formats it. The mode is compared as text, and the company's format settings
 * supply the decimal separator and the currency.
 */
#include "core/modCantidadPrecio.h"

#include "core/LimitesValores.h"

#include "core/AjustesFormato.h"
#include "core/modFormatos.h"

namespace brv {

QString TecladoPulsarDigito(const QString& pantalla, int digito)
{
    const QString d = QString::number(digito);
    // Pressing 5 on "0" gives "5", but on "0," it gives "0,5", since the zero is replaced when it
    // stands alone.
    return pantalla == QLatin1String("0") ? d : pantalla + d;
}

QString TecladoPulsarDecimal(const QString& pantalla, QChar separador)
{
    // With a comma as separator, "12" becomes "12," and a further press leaves it unchanged, so
    // the number cannot get two separators.
    return pantalla.contains(separador) ? pantalla : pantalla + separador;
}

QString TecladoBorrarUltimo(const QString& pantalla)
{
    // Going back to "0" instead of an empty text keeps a number on the display, and the next digit
    // then replaces that zero.
    return pantalla.size() < 2 ? QStringLiteral("0") : pantalla.left(pantalla.size() - 1);
}

std::optional<QString> TecladoTitulo(const QString& modelo, const QString& ref)
{
    if (modelo == QLatin1String("1"))
        return QStringLiteral("Cantidad. ") + ref;
    if (modelo == QLatin1String("2"))
        return QStringLiteral("Precio. ") + ref;
    if (modelo == QLatin1String("3"))
        return QStringLiteral("Entrega ") + ref;
    if (modelo == QLatin1String("4"))
        return QStringLiteral("Saldo Inicial");
    return std::nullopt;
}

int TecladoDesplazamientoTwips(const QString& modelo)
{
    return modelo == QLatin1String("4") ? 1000 : 0;
}

std::optional<QString> TecladoResultado(const QString& modelo, const QString& pantalla)
{
    // Quantities use format type 3, while the three amount modes take the type from the main
    // currency in the settings. This function does not check the bounds; that answer comes from
    // TecladoMotivoNoValido.
    int tipo = 0;
    if (modelo == QLatin1String("1"))
        tipo = 3;
    else if (modelo == QLatin1String("2") || modelo == QLatin1String("3") || modelo == QLatin1String("4"))
        tipo = AjustesFormato().MonedaPrincipal;
    else
        return std::nullopt;
    return FormatearValor(ConvertirTextoASingle(pantalla), tipo);
}

std::optional<QString> TecladoMotivoNoValido(const QString& modelo, const QString& pantalla)
{
    // An empty result means the display is acceptable. Quantities and amounts are read as
    // different classes of figure, and each has its own message.
    if (modelo == QLatin1String("1"))
        return LeerCifraTecleada(pantalla, ClaseCifra::Cantidad) ? std::nullopt
                                                                   : std::optional(TextoCifraNoValida(QStringLiteral("La cantidad"), true));
    if (modelo == QLatin1String("2") || modelo == QLatin1String("3") || modelo == QLatin1String("4"))
        return LeerCifraTecleada(pantalla, ClaseCifra::Importe) ? std::nullopt
                                                                  : std::optional(TextoCifraNoValida(QStringLiteral("El importe"), false));
    return std::nullopt;
}

QChar TecladoSeparadorDecimal() { return AjustesFormato().separadorDecimal; }

} // namespace brv
