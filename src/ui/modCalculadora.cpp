/*
 * Turns key presses into a display text and works out each operation when the next operator
 * arrives. Digits and the separator build the display; Operador counts a typed number as an
 * operand and, once it has two, applies the operator stored by the previous press, so 2 + 3 X 4 =
 * gives 20. The kind of the last key, held in ultima_, decides whether a digit extends the display
 * or starts a new number. Typed operands stay text until they are computed, while results are kept
 * as doubles.
 */
#include "ui/modCalculadora.h"

#include "core/AjustesFormato.h"
#include "core/modFormatos.h"

#include <cmath>

namespace brv {

QChar Calculadora::ds() const { return AjustesFormato().separadorDecimal; }

void Calculadora::Iniciar()
{
    hayDecimales_ = false;
    operandos_ = 0;
    ultima_ = QStringLiteral("NONE");
    pendiente_ = QStringLiteral(" ");
    pantalla_ = QStringLiteral("0") + ds();
    enEuros_ = false;
}

// Up to 15 significant digits, the decimal separator, no grouping and no
// separator after a whole number.
QString Calculadora::Texto(double v) const
{
    QString t = QString::number(v, 'g', 15);
    t.replace(QLatin1Char('.'), ds());
    return t;
}

std::optional<double> Calculadora::Numero(const QVariant& v) const
{
    if (!v.isValid() || v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::Double)
        return v.toDouble();
    QString t = v.toString().trimmed();
    if (t.isEmpty())
        return 0.0;
    // A whole number is displayed with a closing separator, as in "12,", which is dropped before
    // the text is read.
    if (t.endsWith(ds()))
        t.chop(1);
    const auto n = LeerNumeroRegional(t);
    if (!n || !std::isfinite(*n))
        return std::nullopt;
    return *n;
}

QString Calculadora::TextoOperando(const QVariant& v) const
{
    return v.typeId() == QMetaType::Double ? Texto(v.toDouble()) : v.toString();
}

void Calculadora::Digito(int d)
{
    // Unless a number is being typed, the display restarts from the bare separator, which marks
    // where whole digits go: 1 then 2 gives "1," and then "12,".
    if (ultima_ != QLatin1String("NUMS")) {
        pantalla_ = QString(ds());
        hayDecimales_ = false;
    }
    if (hayDecimales_)
        pantalla_ += QString::number(d);
    else
        pantalla_ = pantalla_.left(pantalla_.indexOf(ds())) + QString::number(d) + ds();
    if (ultima_ == QLatin1String("NEG"))
        pantalla_.prepend(QLatin1Char('-'));
    ultima_ = QStringLiteral("NUMS");
}

void Calculadora::Decimal()
{
    if (ultima_ == QLatin1String("NEG"))
        pantalla_ = QStringLiteral("-0") + ds();
    else if (ultima_ != QLatin1String("NUMS"))
        pantalla_ = QStringLiteral("0") + ds();
    // A number being typed already holds its separator, so only this flag changes and the next
    // digit lands after it.
    hayDecimales_ = true;
    ultima_ = QStringLiteral("NUMS");
}

std::optional<QString> Calculadora::Operador(const QString& op)
{
    std::optional<QString> aviso;
    anterior_ = pantalla_;
    if (ultima_ == QLatin1String("NUMS"))
        ++operandos_;
    if (operandos_ == 0) {
        if (op == QLatin1String("-") && ultima_ != QLatin1String("NEG")) {
            pantalla_.prepend(QLatin1Char('-'));
            ultima_ = QStringLiteral("NEG");
        }
    } else if (operandos_ == 1) {
        primero_ = pantalla_;
        // A minus straight after another operator is the sign of the next number: 5 X - 3 = gives
        // -15. After "=" it subtracts from the result instead.
        if (op == QLatin1String("-") && ultima_ != QLatin1String("NUMS") && pendiente_ != QLatin1String("=")) {
            pantalla_ = QStringLiteral("-");
            ultima_ = QStringLiteral("NEG");
        }
    } else if (operandos_ == 2) {
        segundo_ = anterior_;
        const auto a = Numero(primero_), b = Numero(segundo_);
        const bool opera = pendiente_ != QLatin1String(" ");
        if (opera && (!a || !b)) {
            aviso = TextoNoNumero();
            if (!a)
                primero_ = 0.0;
        } else if (opera) {
            double r = *a;
            if (pendiente_ == QLatin1String("+"))
                r = *a + *b;
            else if (pendiente_ == QLatin1String("-"))
                r = *a - *b;
            else if (pendiente_ == QLatin1String("X") || pendiente_ == QLatin1String("%"))
                r = *a * *b;
            else if (pendiente_ == QLatin1String("="))
                r = *b;
            // Zero is tested before dividing; otherwise the infinite quotient would be reported as
            // out of range.
            if (pendiente_ == QLatin1String("/") && *b == 0)
                aviso = TextoDivisionCero();
            else if (pendiente_ == QLatin1String("/"))
                r = *a / *b;
            if (!aviso && !std::isfinite(r))
                aviso = TextoFueraRango();
            if (!aviso)
                primero_ = r;
        }
        pantalla_ = TextoOperando(primero_);
        operandos_ = 1;
    }
    // While a sign waits for its digits the earlier operator stays pending, so the X of 5 X - 3 is
    // not replaced by the minus.
    if (ultima_ != QLatin1String("NEG")) {
        ultima_ = QStringLiteral("OPS");
        pendiente_ = op;
    }
    return aviso;
}

std::optional<QString> Calculadora::Porcentaje()
{
    const auto v = Numero(pantalla_);
    if (!v)
        return TextoNoNumero();
    pantalla_ = Texto(*v / 100.0);
    // The pending operation becomes a multiplication. The operand is counted here because OPS
    // keeps Operador from counting it: 200 X 10 % = multiplies 200 by 0.1 and shows 20.
    pendiente_ = QStringLiteral("%");
    ultima_ = QStringLiteral("OPS");
    ++operandos_;
    return std::nullopt;
}

void Calculadora::BorrarEntrada()
{
    pantalla_ = QStringLiteral("0") + ds();
    hayDecimales_ = false;
    // The next digit starts afresh, while the first operand and the pending operator are left
    // alone: 5 + 3 CE 4 = gives 9.
    ultima_ = QStringLiteral("CE");
}

void Calculadora::Borrar()
{
    primero_ = 0.0;
    segundo_ = 0.0;
    Iniciar();
}

void Calculadora::Retroceso()
{
    QString t = pantalla_;
    const bool conSeparador = t.endsWith(ds());
    if (conSeparador)
        t.chop(1);
    t.chop(1);
    if (t.isEmpty())
        pantalla_ = QStringLiteral("0") + ds();
    else
        pantalla_ = conSeparador ? t + ds() : t;
}

void Calculadora::Euros()
{
    // A second press must not convert the amount again.
    if (enEuros_)
        return;
    enEuros_ = true;
    pantalla_ = FormatearValor(ConvertirTextoADouble(pantalla_) / AjustesFormato().CambioMonedaSecundaria, 2);
}

void Calculadora::Pesetas()
{
    if (!enEuros_)
        return;
    enEuros_ = false;
    pantalla_ = FormatearValor(ConvertirTextoADouble(pantalla_) * AjustesFormato().CambioMonedaSecundaria, 1) + ds();
}

} // namespace brv
