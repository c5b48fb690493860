#pragma once
// Stand-ins for the universal formatter and the text-to-number conversion
// that the windows of this folder call, until the shared formatter module is
// merged. Every call site goes through these names; when the formatter lands
// their bodies become calls to FormatearValor, ConvertirTextoASingle and the
// format settings.
// TODO(FormatearValor): replace the bodies with the shared formatter.

#include <QDateTime>
#include <QVariant>

#include <cmath>
#include <optional>

namespace brv::pendiente {

// The decimal separator in use inside the program.
inline QChar SeparadorDecimal() { return QLatin1Char(','); }

// Which currency (1 or 2) is the company's own; 2 (euros) until the company
// settings are loaded.
inline int MonedaPrincipal() { return 2; }

inline int DecimalesDeTipo(int tipo)
{
    switch (tipo) {
    case 1: return 0;
    case 2: case 3: case 4: case 5: return 2;
    case 6: return 0;
    default: return -1;
    }
}

inline QString FormatearValor(const QVariant& valor, std::optional<int> tipo = std::nullopt)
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
        const int dec = tipo ? DecimalesDeTipo(*tipo) : -1;
        QString t;
        if (dec >= 0) {
            const double f = std::pow(10.0, dec);
            t = QString::number(std::round(x * f) / f, 'f', dec); // halves away from zero
        } else if (x == std::floor(x) && std::fabs(x) < 1e15) {
            t = QString::number(qint64(x));
        } else {
            return QString::number(x, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
        }
        // "," for decimals, "." between thousands.
        const qsizetype punto = t.indexOf(QLatin1Char('.'));
        QString entera = punto < 0 ? t : t.left(punto);
        const QString decimales = punto < 0 ? QString() : QLatin1Char(',') + t.mid(punto + 1);
        const qsizetype inicio = entera.startsWith(QLatin1Char('-')) ? 1 : 0;
        for (qsizetype i = entera.size() - 3; i > inicio; i -= 3)
            entera.insert(i, QLatin1Char('.'));
        return entera + decimales;
    }
    default:
        return valor.toString();
    }
}

// Empty or unreadable text gives 0.
inline double ConvertirTextoASingle(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(SeparadorDecimal(), QLatin1Char('.'));
    bool ok = false;
    const double x = t.toDouble(&ok);
    return ok ? x : 0.0;
}

} // namespace brv::pendiente
