/*
 * Turns a number, or a text holding one, into fixed-point XML text. The short functions only
 * choose the count of decimals; formatearDecimalXmlDecimales rejects Null, converts, rounds and
 * prints.
 */
#include "compliance/facturae/moduloFace.h"

#include "core/modFormatos.h"
#include "platform/Errores.h"

namespace brv {

QString formatearDecimalXmlDecimales(const QVariant& valor, int decimales)
{
    if (!valor.isValid() || valor.isNull())
        throw ErrorNumerado(94, QStringLiteral("Uso no válido de Null"));
    double numero = 0;
    if (valor.typeId() == QMetaType::QString) {
        const std::optional<double> leido = LeerNumeroRegional(valor.toString());
        if (!leido)
            throw ErrorNumerado(13, QStringLiteral("No coinciden los tipos: «%1» no es un número.").arg(valor.toString()));
        numero = *leido;
    } else {
        bool convertido = false;
        numero = valor.toDouble(&convertido);
        if (!convertido)
            throw ErrorNumerado(13, QStringLiteral("No coinciden los tipos: el valor no es un número."));
    }
    // Rounded before printing: QString::number alone would turn 2.675 into "2.67", as its double
    // lies just under the half.
    const double redondeado = Redondear(numero, decimales);
    // Rounding may leave -0: it is written as 0.
    return QString::number(redondeado == 0 ? 0.0 : redondeado, 'f', decimales);
}

QString formatearDecimalXml(const QVariant& valor) { return formatearDecimalXmlDecimales(valor, 2); }

QString formatearDecimalXml4(const QVariant& valor) { return formatearDecimalXmlDecimales(valor, 4); }

QString formatearDecimalXml8(const QVariant& valor) { return formatearDecimalXmlDecimales(valor, 8); }

} // namespace brv
