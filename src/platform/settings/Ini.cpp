#include "platform/settings/Ini.h"

#include "platform/Errores.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

#include <optional>
#include <utility>

namespace brv {
namespace {

[[noreturn]] void errorAcceso(const QString& fichero)
{
    throw ErrorNumerado(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(fichero));
}

// Whether the bytes can be an INI file: text, without the control bytes
// that only other kinds of file hold (tabs, line ends, form feeds and the
// old end-of-file mark aside).
bool esTexto(const QByteArray& bytes)
{
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != 0x1a)
            return false;
    }
    return true;
}

// The lines of the file; none when it does not exist. A file that exists
// but cannot be read, or is not text, is an error: taken for an empty file,
// a write would replace it with one key.
QStringList leerLineas(const QString& fichero)
{
    QFile f(fichero);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        errorAcceso(fichero);
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        errorAcceso(fichero);
    if (!esTexto(bytes))
        throw ErrorNumerado(321, QStringLiteral("Formato de archivo no válido: %1 no es un archivo de texto").arg(fichero));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError()) {
        QStringDecoder ansi("windows-1252");
        texto = ansi.isValid() ? QString(ansi.decode(bytes)) : QString::fromLatin1(bytes);
    }
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lineas = texto.split(QLatin1Char('\n'));
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}

[[noreturn]] void nombreNoValido(const char* que, const char* motivo)
{
    throw ErrorNumerado(5, QStringLiteral("Llamada a procedimiento o argumento no válidos: %1 de un archivo INI %2")
                               .arg(QString::fromUtf8(que), QString::fromUtf8(motivo)));
}

// A section, key or value that would break its line in two: written as it
// is, it would start another key or section of its own.
void comprobarUnaLinea(const QString& texto, const char* que)
{
    for (const QChar c : texto)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            nombreNoValido(que, "no puede tener saltos de línea");
}

// A section or key that the reader would not find again once written: a
// section ends at its first "]"; a key ends at its first "=", and a line
// that starts with ";" is a comment and one that starts with "[" a section.
void comprobarNombres(const QString& seccion, const QString& clave)
{
    comprobarUnaLinea(seccion, "la sección");
    comprobarUnaLinea(clave, "la clave");
    if (seccion.contains(QLatin1Char(']')))
        nombreNoValido("la sección", "no puede contener \"]\"");
    if (clave.contains(QLatin1Char('=')))
        nombreNoValido("la clave", "no puede contener \"=\"");
    const QString t = clave.trimmed();
    if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('[')))
        nombreNoValido("la clave", "no puede empezar por \";\" ni por \"[\"");
}

// The section named by a "[name]" line, or nothing for any other line.
std::optional<QString> nombreSeccion(const QString& linea)
{
    const QString t = linea.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const int fin = t.indexOf(QLatin1Char(']'));
    return (fin < 0 ? t.mid(1) : t.mid(1, fin - 1)).trimmed();
}

// The key and value of a "key=value" line; nothing for comments and other lines.
std::optional<std::pair<QString, QString>> claveValor(const QString& linea)
{
    const QString t = linea.trimmed();
    if (t.startsWith(QLatin1Char(';')))
        return std::nullopt;
    const int igual = t.indexOf(QLatin1Char('='));
    if (igual < 0)
        return std::nullopt;
    return std::make_pair(t.left(igual).trimmed(), t.mid(igual + 1).trimmed());
}

bool mismoNombre(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Index of the first "[section]" line, -1 when absent.
int buscarSeccion(const QStringList& lineas, const QString& seccion)
{
    for (int i = 0; i < lineas.size(); ++i) {
        const auto nombre = nombreSeccion(lineas[i]);
        if (nombre && mismoNombre(*nombre, seccion))
            return i;
    }
    return -1;
}

// Index of the line after the last line of the section that starts at inicio.
int finSeccion(const QStringList& lineas, int inicio)
{
    int i = inicio + 1;
    while (i < lineas.size() && !nombreSeccion(lineas[i]))
        ++i;
    return i;
}

QString quitarComillas(const QString& valor)
{
    if (valor.size() >= 2) {
        const QChar c = valor.front();
        if ((c == QLatin1Char('"') || c == QLatin1Char('\'')) && valor.back() == c)
            return valor.mid(1, valor.size() - 2);
    }
    return valor;
}

// Writes the lines as the whole file, through a file saved aside and put in
// its place once complete.
void guardarLineas(const QString& fichero, const QStringList& lineas)
{
    QSaveFile f(fichero);
    if (!f.open(QIODevice::WriteOnly))
        errorAcceso(fichero);
    f.write((lineas.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8());
    if (!f.commit())
        errorAcceso(fichero);
}

} // namespace

QString LeerIni(const QString& fichero, const QString& seccion, const QString& clave, const QString& porDefecto)
{
    const QStringList lineas = leerLineas(fichero);
    const int inicio = buscarSeccion(lineas, seccion);
    if (inicio < 0)
        return porDefecto;
    const int fin = finSeccion(lineas, inicio);
    for (int i = inicio + 1; i < fin; ++i) {
        const auto kv = claveValor(lineas[i]);
        if (kv && mismoNombre(kv->first, clave)) {
            const QString valor = quitarComillas(kv->second).left(LongitudMaximaValorIni);
            return valor.isEmpty() ? porDefecto : valor;
        }
    }
    return porDefecto;
}

void EscribirIni(const QString& fichero, const QString& seccion, const QString& clave, const QString& valor)
{
    comprobarNombres(seccion, clave);
    comprobarUnaLinea(valor, "el valor");
    // Read, change and write under a lock of the file, so that two processes
    // writing keys at once each keep the other's.
    QLockFile cerrojo(fichero + QStringLiteral(".lock"));
    if (!cerrojo.tryLock(30000))
        errorAcceso(fichero);
    QStringList lineas = leerLineas(fichero);
    const QString nueva = clave.trimmed() + QLatin1Char('=') + valor;
    int inicio = buscarSeccion(lineas, seccion);
    if (inicio < 0) {
        lineas << QLatin1Char('[') + seccion.trimmed() + QLatin1Char(']') << nueva;
    } else {
        const int fin = finSeccion(lineas, inicio);
        int ultimaClave = inicio;
        bool hecho = false;
        for (int i = inicio + 1; i < fin && !hecho; ++i) {
            const auto kv = claveValor(lineas[i]);
            if (!kv)
                continue;
            if (mismoNombre(kv->first, clave)) {
                lineas[i] = kv->first + QLatin1Char('=') + valor;
                hecho = true;
            }
            ultimaClave = i;
        }
        if (!hecho)
            lineas.insert(ultimaClave + 1, nueva);
    }

    guardarLineas(fichero, lineas);
}

QStringList ClavesIni(const QString& fichero, const QString& seccion)
{
    const QStringList lineas = leerLineas(fichero);
    const int inicio = buscarSeccion(lineas, seccion);
    if (inicio < 0)
        return {};
    QStringList claves;
    const int fin = finSeccion(lineas, inicio);
    for (int i = inicio + 1; i < fin; ++i) {
        const auto kv = claveValor(lineas[i]);
        if (!kv)
            continue;
        bool vista = false;
        for (const QString& c : claves)
            vista = vista || mismoNombre(c, kv->first);
        if (!vista)
            claves << kv->first;
    }
    return claves;
}

void EscribirIniCompleto(const QString& fichero, const std::vector<SeccionIni>& secciones)
{
    QStringList lineas;
    for (const SeccionIni& s : secciones) {
        if (s.claves.empty())
            continue;
        lineas << QLatin1Char('[') + s.nombre.trimmed() + QLatin1Char(']');
        for (const auto& [clave, valor] : s.claves) {
            comprobarNombres(s.nombre, clave);
            comprobarUnaLinea(valor, "el valor");
            lineas << clave.trimmed() + QLatin1Char('=') + valor;
        }
    }
    QLockFile cerrojo(fichero + QStringLiteral(".lock"));
    if (!cerrojo.tryLock(30000))
        errorAcceso(fichero);
    guardarLineas(fichero, lineas);
}

} // namespace brv
