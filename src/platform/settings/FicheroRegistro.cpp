/*
 * Converts between the program's settings, a list of registry keys and the bytes of a .reg file.
 * Saving goes through ClavesDeConfiguracion and then TextoFicheroRegistro; loading goes through
 * LeerTextoFicheroRegistro and then ValoresDeClaves, whose result has the form
 * GuardarValoresConfiguracion takes. The parser knows only the file format, and the check that a
 * key belongs to the program comes afterwards. A refused line, key or value is thrown as
 * ErrorNumerado 5 before a result is returned, so the caller gets no partial list.
 */
#include "platform/settings/FicheroRegistro.h"

#include "platform/Errores.h"

#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace brv {
namespace {

const QString kCabeceraReg5 = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kCabeceraReg4 = QStringLiteral("REGEDIT4");
const QString kRaizLarga = QStringLiteral("HKEY_CURRENT_USER\\");
const QString kRaizCorta = QStringLiteral("HKCU\\");
// Hex values are wrapped after this many characters, as the registry editor does.
constexpr int kAnchoLineaHex = 76;

[[noreturn]] void rechazarLinea(int linea, const QString& motivo)
{
    throw ErrorNumerado(5, QStringLiteral("El fichero de registro no es válido (línea %1): %2.").arg(linea).arg(motivo));
}

QString entreComillas(const QString& texto)
{
    QString r;
    r.reserve(texto.size() + 2);
    r += QLatin1Char('"');
    for (const QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            r += QLatin1Char('\\');
        r += c;
    }
    r += QLatin1Char('"');
    return r;
}

// A text that a quoted string of the file holds as it is.
bool cabeEntreComillas(const QString& texto)
{
    for (const QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

// Works on UTF-16 code units, low byte first: A gives 41 00, and a character outside the basic
// plane gives its two surrogates, four bytes.
QByteArray utf16le(const QString& texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size() * 2);
    for (const QChar c : texto) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// The text's REG_SZ bytes (UTF-16LE with its closing zero) as "hex(1):41,00,...",
// wrapped with "\" as the registry editor wraps them.
QString textoEnHex(const QString& prefijo, const QString& texto)
{
    QByteArray bytes = utf16le(texto);
    bytes.append('\0');
    bytes.append('\0');
    QString r = prefijo + QStringLiteral("hex(1):");
    // The width counts the name as well. After "a"=hex(1): (11 characters) the first line holds 21
    // bytes and ends at 74 plus its backslash; later lines start at 2 and hold 24.
    int ancho = int(r.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const QString par = QStringLiteral("%1").arg(uchar(bytes[i]), 2, 16, QLatin1Char('0'));
        if (ancho + 3 > kAnchoLineaHex) {
            r += QStringLiteral("\\\r\n  ");
            ancho = 2;
        }
        r += par;
        ancho += 2;
        if (i + 1 < bytes.size()) {
            r += QLatin1Char(',');
            ++ancho;
        }
    }
    return r;
}

QString descodificar(const QByteArray& bytes)
{
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff") || bytes.startsWith("\xef\xbb\xbf")) {
        auto codificacion = QStringDecoder::encodingForData(bytes);
        QStringDecoder d(codificacion.value_or(QStringDecoder::Utf8), QStringDecoder::Flag::Default);
        return d.decode(bytes);
    }
    // A file without a mark: UTF-16 shows as a zero beside each letter of
    // the header; otherwise UTF-8, or Latin-1 for a text that is no UTF-8.
    if (bytes.size() >= 2 && bytes[1] == '\0')
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes);
    if (bytes.size() >= 2 && bytes[0] == '\0')
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion happens when the result becomes a QString, so hasError means something only
    // after this line. Stateless makes a sequence cut off at the end count as an error instead of
    // waiting for more input.
    const QString texto = utf8.decode(bytes);
    if (!utf8.hasError())
        return texto;
    return QString::fromLatin1(bytes);
}

// A quoted string starting at `desde` (on its opening quote): its text, and
// `desde` moved past its closing quote.
std::optional<QString> leerComillas(const QString& linea, qsizetype& desde)
{
    if (desde >= linea.size() || linea[desde] != QLatin1Char('"'))
        return std::nullopt;
    QString r;
    for (qsizetype i = desde + 1; i < linea.size(); ++i) {
        const QChar c = linea[i];
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= linea.size())
                return std::nullopt;
            // The character after a backslash is taken as it stands, so \n reads as the letter n
            // and not as a line break.
            r += linea[++i];
        } else if (c == QLatin1Char('"')) {
            desde = i + 1;
            return r;
        } else {
            r += c;
        }
    }
    return std::nullopt;
}

// The text of a hex(1) or hex(2) value: its UTF-16LE bytes, the closing zero dropped.
std::optional<QString> textoDeHex(const QString& datos)
{
    QByteArray bytes;
    const QString limpio = QString(datos).remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    if (!limpio.isEmpty()) {
        // An empty item fails the number conversion, so 41,00, with a trailing comma is refused,
        // while no data at all reads as an empty text.
        for (const QString& par : limpio.split(QLatin1Char(','))) {
            bool ok = false;
            const uint b = par.toUInt(&ok, 16);
            if (!ok || par.size() > 2 || b > 0xff)
                return std::nullopt;
            bytes.append(char(b));
        }
    }
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QString r;
    // Pairs are joined low byte first: 41,00 gives 0x0041. The uchar casts stop bytes from 0x80 up
    // from being sign-extended.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        r += QChar(char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8)));
    // Takes off every trailing zero, so data with no terminator or with several is accepted too.
    while (r.endsWith(QChar(0)))
        r.chop(1);
    return r;
}

QString sinBarraFinal(QString ruta)
{
    while (ruta.endsWith(QLatin1Char('\\')))
        ruta.chop(1);
    return ruta;
}

// The path with its root written whole.
QString rutaLarga(const QString& ruta)
{
    if (ruta.startsWith(kRaizCorta, Qt::CaseInsensitive))
        return kRaizLarga + ruta.mid(kRaizCorta.size());
    return ruta;
}

} // namespace

QByteArray TextoFicheroRegistro(const QList<ClaveRegistro>& claves)
{
    QString texto = kCabeceraReg5 + QStringLiteral("\r\n\r\n");
    for (const ClaveRegistro& c : claves) {
        texto += QLatin1Char('[') + c.ruta + QStringLiteral("]\r\n");
        for (const auto& [nombre, valor] : c.valores) {
            const QString prefijo = (nombre.isEmpty() ? QStringLiteral("@") : entreComillas(nombre)) + QLatin1Char('=');
            texto += cabeEntreComillas(valor) ? prefijo + entreComillas(valor) : textoEnHex(prefijo, valor);
            texto += QStringLiteral("\r\n");
        }
        texto += QStringLiteral("\r\n");
    }
    return QByteArray("\xff\xfe", 2) + utf16le(texto);
}

// Goes through the lines once; conCabecera tells whether the header has passed, and the last
// element of claves is the key that receives the values.
QList<ClaveRegistro> LeerTextoFicheroRegistro(const QByteArray& contenido)
{
    QString texto = descodificar(contenido);
    // A mark left in the text would make the exact header comparison fail.
    if (texto.startsWith(QChar(0xfeff)))
        texto.remove(0, 1);
    // CRLF must go first: replacing lone CRs before it would turn one line end into two and shift
    // the reported line numbers.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lineas = texto.split(QLatin1Char('\n'));

    QList<ClaveRegistro> claves;
    bool conCabecera = false;
    for (qsizetype n = 0; n < lineas.size(); ++n) {
        // Taken before the continuation loop moves n, so an error in a wrapped value names its
        // first line.
        const int numero = int(n + 1);
        QString linea = lineas[n].trimmed();
        // A hex value goes on in the next lines while a line ends with "\".
        while (linea.endsWith(QLatin1Char('\\')) && linea.contains(QStringLiteral("=hex"), Qt::CaseInsensitive)
               && n + 1 < lineas.size()) {
            linea.chop(1);
            linea += lineas[++n].trimmed();
        }
        if (linea.isEmpty() || linea.startsWith(QLatin1Char(';')))
            continue;
        if (!conCabecera) {
            if (linea != kCabeceraReg5 && linea != kCabeceraReg4)
                rechazarLinea(numero, QStringLiteral("falta la cabecera «%1»").arg(kCabeceraReg5));
            conCabecera = true;
            continue;
        }
        if (linea.startsWith(QLatin1Char('['))) {
            if (!linea.endsWith(QLatin1Char(']')) || linea.size() < 3)
                rechazarLinea(numero, QStringLiteral("la clave no se cierra con «]»"));
            if (linea.startsWith(QStringLiteral("[-")))
                rechazarLinea(numero, QStringLiteral("borra una clave"));
            claves.append({linea.mid(1, linea.size() - 2).trimmed(), {}});
            continue;
        }
        // Guards claves.last() below, which needs a key to exist.
        if (claves.isEmpty())
            rechazarLinea(numero, QStringLiteral("un valor fuera de cualquier clave"));
        QString nombre;
        qsizetype pos = 0;
        if (linea.startsWith(QLatin1Char('@'))) {
            pos = 1;
        } else {
            const auto n2 = leerComillas(linea, pos);
            if (!n2)
                rechazarLinea(numero, QStringLiteral("no se lee el nombre del valor"));
            nombre = *n2;
        }
        while (pos < linea.size() && linea[pos].isSpace())
            ++pos;
        if (pos >= linea.size() || linea[pos] != QLatin1Char('='))
            rechazarLinea(numero, QStringLiteral("falta «=» tras el nombre del valor"));
        ++pos;
        while (pos < linea.size() && linea[pos].isSpace())
            ++pos;
        const QString datos = linea.mid(pos);
        std::optional<QString> valor;
        if (datos.startsWith(QLatin1Char('"'))) {
            qsizetype p = 0;
            valor = leerComillas(datos, p);
            // p ends just past the closing quote; anything after it, even a comment, makes the
            // value unreadable.
            if (valor && p != datos.size())
                valor.reset();
        } else if (datos.startsWith(QStringLiteral("hex(1):"), Qt::CaseInsensitive)
                   || datos.startsWith(QStringLiteral("hex(2):"), Qt::CaseInsensitive)) {
            // Both prefixes are 7 characters long. A hex(2) value becomes plain text, its %...%
            // variables left unexpanded.
            valor = textoDeHex(datos.mid(7));
        } else if (datos == QLatin1String("-")) {
            rechazarLinea(numero, QStringLiteral("borra el valor «%1»").arg(nombre));
        } else {
            rechazarLinea(numero, QStringLiteral("el valor «%1» no es un texto").arg(nombre));
        }
        if (!valor)
            rechazarLinea(numero, QStringLiteral("no se lee el texto del valor «%1»").arg(nombre));
        claves.last().valores.append({nombre, *valor});
    }
    if (!conCabecera)
        rechazarLinea(1, QStringLiteral("falta la cabecera «%1»").arg(kCabeceraReg5));
    return claves;
}

QList<ClaveRegistro> ClavesDeConfiguracion(const QString& raiz)
{
    // claves and secciones run in parallel: index i is the same section in both, and index 0 is
    // the root with the empty section. Adding to one without the other would file values under the
    // wrong key.
    QList<ClaveRegistro> claves{{raiz, {}}};
    QStringList secciones{QString()};
    for (const ValorConfiguracion& v : LeerTodaConfiguracion()) {
        qsizetype i = secciones.indexOf(v.seccion);
        if (i < 0) {
            // Each section's key comes after the keys of the sections that hold it.
            const QStringList partes = v.seccion.split(QLatin1Char('\\'));
            // For A\B with nothing seen yet this adds A and then A\B; A gets a key even when it
            // holds no values of its own.
            for (qsizetype n = 1; n <= partes.size(); ++n) {
                const QString s = partes.mid(0, n).join(QLatin1Char('\\'));
                if (!secciones.contains(s)) {
                    secciones.append(s);
                    claves.append({raiz + QLatin1Char('\\') + s, {}});
                }
            }
            i = secciones.indexOf(v.seccion);
        }
        claves[i].valores.append({v.clave, v.valor});
    }
    return claves;
}

QList<ValorConfiguracion> ValoresDeClaves(const QList<ClaveRegistro>& claves, const QString& raiz)
{
    const QString propia = sinBarraFinal(rutaLarga(raiz));
    QList<ValorConfiguracion> valores;
    for (const ClaveRegistro& c : claves) {
        const QString ruta = sinBarraFinal(rutaLarga(c.ruta));
        QString seccion;
        if (ruta.compare(propia, Qt::CaseInsensitive) != 0) {
            // The added backslash keeps a sibling out: with root ...\App, the key ...\App2 starts
            // with the same letters but does not lie below it.
            if (!ruta.startsWith(propia + QLatin1Char('\\'), Qt::CaseInsensitive))
                throw ErrorNumerado(5, QStringLiteral("La clave «%1» no es de la configuración de este programa.").arg(c.ruta));
            seccion = ruta.mid(propia.size() + 1);
            // The settings code splits sections at / as well and drops empty parts, so A/B or A\\B
            // would land in the same section as A\B.
            if (seccion.contains(QLatin1Char('/')) || seccion.split(QLatin1Char('\\')).contains(QString()))
                throw ErrorNumerado(5, QStringLiteral("La clave «%1» no puede ser una sección de la configuración.").arg(c.ruta));
        }
        for (const auto& [nombre, valor] : c.valores) {
            // The unnamed default value has no counterpart in the settings, and a slash in a key
            // would be taken by QSettings as a group separator.
            if (nombre.isEmpty() || nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\')))
                throw ErrorNumerado(5, QStringLiteral("El valor «%1» de la clave «%2» no puede ser una clave de la "
                                                      "configuración.")
                                           .arg(nombre.isEmpty() ? QStringLiteral("@") : nombre, c.ruta));
            valores.append({seccion, nombre, valor});
        }
    }
    return valores;
}

} // namespace brv
