/*
 * Turns a variant into JSON text by recursion: JsonFromValue picks the form by the kind of value,
 * and lista and objeto call it again one level deeper for what they hold. An empty text passed
 * back up means there was nothing to write, and each container settles what to do with it.
 * Contenedor keeps the brackets, commas and indentation that both share. Dates go through
 * ConvertToIso, which rests on ConvertToUtc, and each of these wraps an ErrorNumerado from the
 * step below in one with its own number.
 */
#include "compliance/tbai/encoding/JsonConverter.h"

#include "compliance/tbai/encoding/Dictionary.h"
#include "platform/Errores.h"

#include <cmath>

namespace brv {

namespace {

const QString kFinLinea = QStringLiteral("\r\n");

// The inside of a JSON string.
void escapar(QString& out, const QString& texto)
{
    static const char hex[] = "0123456789ABCDEF";
    out.reserve(out.size() + texto.size() + 2);
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\b': out += QLatin1String("\\b"); break;
        case u'\f': out += QLatin1String("\\f"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            if ((u < 0x20 || u >= 0x7F) && u != u'ñ') {
                out += QLatin1String("\\u");
                // Four bits at a time, highest first: for U+20AC the shifts by 12, 8, 4 and 0 pick
                // 2, 0, A and C.
                out += QLatin1Char(hex[(u >> 12) & 15]);
                out += QLatin1Char(hex[(u >> 8) & 15]);
                out += QLatin1Char(hex[(u >> 4) & 15]);
                out += QLatin1Char(hex[u & 15]);
            } else {
                out += c;
            }
        }
    }
}

QString cadena(const QString& texto)
{
    QString s(QLatin1Char('"'));
    escapar(s, texto);
    s += QLatin1Char('"');
    return s;
}

// Empty, or an object reference to nothing.
bool indefinido(const QVariant& v)
{
    if (!v.isValid())
        return true;
    return v.metaType() == QMetaType::fromType<ObjetoDiccionario>() && !v.value<ObjetoDiccionario>();
}

// The indentation of one line. The number 2 at level 3 gives six blanks, and a tab text at level 2
// gives two tabs. A negative number counts as 0, and an empty text indents nothing, though
// Contenedor still breaks the lines because the variant is valid.
QString sangriaDe(const QVariant& sangria, qint32 nivel)
{
    if (!sangria.isValid() || nivel <= 0)
        return QString();
    if (sangria.typeId() == QMetaType::QString) {
        const QString t = sangria.toString();
        return t.isEmpty() ? QString() : QString(nivel, t.at(0));
    }
    return QString(qsizetype(qMax(0, sangria.toInt())) * nivel, QLatin1Char(' '));
}

QString numero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double: {
        const double d = v.toDouble();
        // JSON has no word for these.
        if (!std::isfinite(d))
            return QStringLiteral("null");
        // Fifteen significant digits hide the binary tail of a double: 0.1 + 0.2 is written 0.3,
        // not 0.30000000000000004.
        return QString::number(d, 'g', 15);
    }
    case QMetaType::Float: {
        const float f = v.toFloat();
        if (!std::isfinite(f))
            return QStringLiteral("null");
        // A float carries about seven good digits. Widened to double, 0.1f would show as
        // 0.100000001490116 with fifteen; with seven it is 0.1.
        return QString::number(double(f), 'g', 7);
    }
    default:
        return v.toString();
    }
}

// An array or object being written: its opening bracket, a comma and (when
// indented) a new line before each entry but the first, and its closing
// bracket on a line of its own.
class Contenedor {
public:
    Contenedor(QChar abre, const QVariant& sangria, qint32 nivel) : sangria_(sangria), nivel_(nivel), s_(abre) {}
    // Writes the comma at once and returns the buffer for the caller to append to, so call it only
    // when an entry is certain to follow.
    QString& siguiente()
    {
        if (!primero_)
            s_ += QLatin1Char(',');
        primero_ = false;
        if (sangria_.isValid()) {
            s_ += kFinLinea;
            s_ += sangriaDe(sangria_, nivel_ + 1);
        }
        return s_;
    }
    QString cerrar(QChar cierra)
    {
        if (sangria_.isValid()) {
            s_ += kFinLinea;
            s_ += sangriaDe(sangria_, nivel_);
        }
        s_ += cierra;
        return s_;
    }

private:
    // Held by reference: the caller's variant must outlive the container, as the parameter of
    // lista and objeto does.
    const QVariant& sangria_;
    qint32 nivel_;
    QString s_;
    bool primero_ = true;
};

QString lista(const QVariantList& elementos, const QVariant& sangria, qint32 nivel)
{
    Contenedor c(QLatin1Char('['), sangria, nivel);
    for (const QVariant& e : elementos) {
        QString convertido;
        // When the conversion throws, convertido is never assigned and stays empty, which becomes
        // null below. objeto has no such catch, so a member that fails inside an object turns that
        // whole element into null.
        try {
            convertido = JsonFromValue(e, sangria, nivel + 1);
        } catch (const std::exception&) {
            // An element that cannot be written stands as null; the rest goes on.
        }
        // Undefined, or nothing to write: null keeps the array whole.
        c.siguiente() += convertido.isEmpty() ? QStringLiteral("null") : convertido;
    }
    return c.cerrar(QLatin1Char(']'));
}

QString objeto(const Dictionary& d, const QVariant& sangria, qint32 nivel)
{
    Contenedor c(QLatin1Char('{'), sangria, nivel);
    for (const QVariant& clave : d.Keys()) {
        const QVariant valor = d.Item(clave);
        // Converted before siguiente is called, so a member left out leaves no stray comma: a = 1,
        // b = Empty, c = 2 gives {"a":1,"c":2}.
        const QString convertido = JsonFromValue(valor, sangria, nivel + 1);
        // The empty text alone does not decide: a valid value whose text is empty keeps its
        // member, written as null.
        if (convertido.isEmpty() && indefinido(valor))
            continue;
        QString& s = c.siguiente();
        // The key escaped as any text, so that no key can break the object.
        s += cadena(clave.toString());
        s += sangria.isValid() ? QLatin1String(": ") : QLatin1String(":");
        s += convertido.isEmpty() ? QStringLiteral("null") : convertido;
    }
    return c.cerrar(QLatin1Char('}'));
}

} // namespace

QString JsonFromValue(const QVariant& valor, const QVariant& sangria, qint32 nivel)
{
    if (!valor.isValid())
        return QString();
    if (EsNulo(valor))
        return QStringLiteral("null");
    if (valor.metaType() == QMetaType::fromType<CampoReferencia>()) {
        // The column counts as the value it holds now.
        const CampoReferencia campo = valor.value<CampoReferencia>();
        const QVariant actual = campo.leer ? campo.leer() : QVariant();
        // A column holding nothing gives null, not the empty text a plain Empty gives, so its
        // member stays in the object.
        if (!actual.isValid() || actual.isNull())
            return QStringLiteral("null");
        return JsonFromValue(actual, sangria, nivel);
    }
    if (valor.metaType() == QMetaType::fromType<ObjetoDiccionario>()) {
        const ObjetoDiccionario d = valor.value<ObjetoDiccionario>();
        return d ? objeto(*d, sangria, nivel) : QString();
    }
    switch (valor.typeId()) {
    case QMetaType::QDateTime:
        return QLatin1Char('"') + ConvertToIso(valor.toDateTime()) + QLatin1Char('"');
    case QMetaType::QDate:
        // The day starts at local midnight, so in a zone one hour ahead of UTC the text reads
        // 23:00:00 of the day before.
        return QLatin1Char('"') + ConvertToIso(valor.toDate().startOfDay()) + QLatin1Char('"');
    case QMetaType::QString:
        return cadena(valor.toString());
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        break;
    }
    if (EsListaVariante(valor))
        return lista(valor.toList(), sangria, nivel);
    if (EsNumeroVariante(valor))
        return numero(valor);
    // Anything else: its own text, when it has one.
    if (valor.canConvert<QString>())
        return valor.toString();
    return QString();
}

QDateTime ConvertToUtc(const QDateTime& fecha, const QTimeZone& zona)
{
    try {
        if (!fecha.isValid())
            throw ErrorNumerado(13, QStringLiteral("La fecha no es válida"));
        const QTime hora(fecha.time().hour(), fecha.time().minute(), fecha.time().second());
        // A local date lends only its clock digits, read again in zona: 10:30 in a zone one hour
        // ahead becomes 09:30 UTC, whatever the system's own zone is.
        const QDateTime local = fecha.timeSpec() == Qt::LocalTime ? QDateTime(fecha.date(), hora, zona)
                                                                  : QDateTime(fecha.date(), hora, fecha.timeZone());
        const QDateTime utc = local.toUTC();
        if (!utc.isValid())
            throw ErrorNumerado(5, QStringLiteral("La zona horaria no convierte la fecha"));
        return utc;
    } catch (const ErrorNumerado& e) {
        throw ErrorNumerado(kErrorConversionUtc, QStringLiteral("UTC conversion error: %1 - %2")
                                                     .arg(e.numero())
                                                     .arg(e.descripcion()));
    }
}

QString ConvertToIso(const QDateTime& fecha, const QTimeZone& zona)
{
    try {
        // The zeros and the Z are literal text, which holds because ConvertToUtc has dropped the
        // milliseconds and returns UTC.
        return ConvertToUtc(fecha, zona).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'.000Z'"));
    } catch (const ErrorNumerado& e) {
        throw ErrorNumerado(kErrorConversionIso, QStringLiteral("ISO 8601 conversion error: %1 - %2")
                                                     .arg(e.numero())
                                                     .arg(e.descripcion()));
    }
}

} // namespace brv
