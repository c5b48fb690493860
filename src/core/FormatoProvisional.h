#pragma once
// Display text of a stored value, as the universal formatter gives it
// without a kind: whole numbers in plain digits, dates as dd-mm-yyyy (the
// zero date empty), yes/no as "Si"/"No", null as "".
// TODO(FormatearValor): every call site goes through TextoValor; switch its
// body to FormatearValor(valor) when the formatter is in place.

#include <QDateTime>
#include <QVariant>

#include <cmath>

namespace brv::detalle {

inline QString TextoValor(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("Si") : QStringLiteral("No");
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QDate d = valor.toDate();
        return (!d.isValid() || d == QDate(1899, 12, 30)) ? QString() : d.toString(QStringLiteral("dd-MM-yyyy"));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double x = valor.toDouble();
        if (std::isfinite(x) && x == std::floor(x) && std::fabs(x) < 1e15)
            return QString::number(qint64(x));
        return QString::number(x, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    default:
        return valor.toString();
    }
}

} // namespace brv::detalle
