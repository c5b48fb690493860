/*
 * Writes a printable list to disk as a column-aligned ANSI text file or as an HTML page. Both
 * exports send their lines through Escritor, which encodes them and throws on failure, and build
 * their rows with lineaCeldas, which pads each cell to a width in characters. They differ in the
 * fill and in the escaping they hand to it. Errors end in a message box inside the export, so the
 * caller gets no result to check.
 */
#include "core/ExportarListas.h"

#include "core/CursorEspera.h"
#include "core/modErrores.h"
#include "core/Reloj.h"
#include "platform/Errores.h"
#include "platform/devices/Ansi.h"

#include <QFile>

#include <cmath>
#include <functional>

namespace brv {
namespace {

// The heading lines of the text file start at print position 4.
const QString Sangria = QStringLiteral("   ");

QString fecha()
{
    return QStringLiteral("Fecha: ") + Hoy().toString(QStringLiteral("dd-MM-yyyy"));
}

// The file being written, one line at a time; a failed write throws.
class Escritor {
public:
    Escritor(const QString& ruta, std::function<QByteArray(const QString&)> codificar)
        : fichero_(ruta), codificar_(std::move(codificar))
    {
        // Truncate empties an existing file at once, so an export that fails later leaves it
        // incomplete. Text mode is not set, so the "\r\n" of each line is written as it stands.
        if (!fichero_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fallo();
    }
    void linea(const QString& texto)
    {
        const QByteArray bytes = codificar_(texto) + "\r\n";
        if (fichero_.write(bytes) != bytes.size())
            fallo();
    }
    void cerrar()
    {
        // QFile buffers its writes, so a full disk may show only here; close() would ignore that
        // error.
        if (!fichero_.flush())
            fallo();
        fichero_.close();
    }

private:
    [[noreturn]] void fallo()
    {
        // Taken before close(), which can clear the error text.
        const QString texto = fichero_.errorString();
        fichero_.close();
        throw ErrorNumerado(75, QStringLiteral("Error de acceso a la ruta o el archivo %1: %2")
                                    .arg(fichero_.fileName(), texto));
    }
    QFile fichero_;
    std::function<QByteArray(const QString&)> codificar_;
};

// A line of padded cells; esc turns a text into what the file holds, and
// relleno is one character of fill.
QString lineaCeldas(const ListaImprimible& lista, const QStringList& textos, const QString& relleno,
                    const std::function<QString(const QString&)>& esc)
{
    QString linea;
    for (int j = 0; j < lista.columnas.size(); ++j) {
        // A row with fewer texts than columns gets blank cells; texts beyond the last column are
        // left out.
        const QString texto = j < textos.size() ? textos[j] : QString();
        // The fill is counted on the text before escaping: "A&B" in a column of 5 gets 2 fills,
        // although HTML stores it as "A&amp;B". A text longer than its column is not cut, and
        // pushes the rest of the line to the right.
        const QString fill = RepetirTexto(AnchoColumnaCaracteres(lista.columnas[j], lista.tamanoFuente) - int(texto.size()),
                                          relleno);
        linea += lista.columnas[j].alineacion == Alineacion::Derecha ? fill + esc(texto) : esc(texto) + fill;
    }
    return linea;
}

QString igual(const QString& t) { return t; }

// HTML text: the characters with a meaning in HTML escaped, and everything
// outside ASCII as a character reference, so the page reads right whatever
// character set a browser assumes.
QString html(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    // Whole code points, because a character outside the basic plane is two QChars and must give
    // one reference, not two. "ñ" becomes "&#241;".
    const auto puntos = texto.toUcs4();
    for (const char32_t c : puntos) {
        switch (c) {
        case U'<': r += QStringLiteral("&lt;"); break;
        case U'>': r += QStringLiteral("&gt;"); break;
        case U'&': r += QStringLiteral("&amp;"); break;
        case U'"': r += QStringLiteral("&quot;"); break;
        case U'\'': r += QStringLiteral("&#39;"); break;
        default:
            if (c < 128)
                r += QChar(char16_t(c));
            else
                r += QStringLiteral("&#%1;").arg(quint32(c));
        }
    }
    return r;
}

QByteArray enAscii(const QString& texto)
{
    // Loses nothing, since html() has already turned everything outside ASCII into references and
    // the fixed tags are ASCII.
    return texto.toLatin1();
}

} // namespace

QString TextoHtml(const QString& texto)
{
    return html(texto);
}

int AnchoColumnaCaracteres(const ColumnaLista& columna, double tamanoFuente)
{
    // Keeps a missing font size from dividing by zero; the columns then get no fill at all.
    if (tamanoFuente <= 0)
        return 0;
    // Rounded down: a width of 1500 at size 10 gives 12.5, so 12 characters.
    return int(std::floor(columna.ancho / tamanoFuente / 12));
}

QString RepetirTexto(int veces, const QString& texto)
{
    // A text wider than its column arrives here as a negative count and gets no fill.
    return veces > 0 ? texto.repeated(veces) : QString();
}

void ExportarListaTexto(const ListaImprimible& lista, const QString& ruta, const QString& titulo,
                        bool soloSeleccionados, const QString& subtitulo1, const QString& subtitulo2,
                        const QString& cierre1, const QString& cierre2, const ListaImprimible* segunda)
{
    CursorEspera espera;
    try {
        Escritor f(ruta, CodificarAnsi);
        const QString blanco = QStringLiteral(" ");
        f.linea({});
        f.linea(Sangria + titulo);
        f.linea({});
        // Empty subtitles still take a line here, so the heading keeps its height; the HTML page
        // leaves them out.
        f.linea(Sangria + subtitulo1);
        f.linea(Sangria + subtitulo2);
        f.linea({});
        f.linea(Sangria + fecha());
        f.linea({});
        f.linea(lineaCeldas(lista, lista.titulos(), blanco, igual));
        f.linea({});
        // Each list is laid out by its own columns, and the selection filter applies to both. An
        // empty list writes nothing, while one whose rows are all filtered out still writes the
        // closing blank line.
        const auto filas = [&](const ListaImprimible& l) {
            if (l.filas.isEmpty())
                return;
            for (const FilaLista& fila : l.filas)
                if (!soloSeleccionados || fila.seleccionada)
                    f.linea(lineaCeldas(l, fila.textos, blanco, igual));
            f.linea({});
        };
        filas(lista);
        // The second list follows without headings of its own.
        if (segunda)
            filas(*segunda);
        if (!cierre1.isEmpty())
            f.linea(cierre1);
        if (!cierre2.isEmpty())
            f.linea(cierre2);
        // Called explicitly so that a failed last write reaches the handler below; the destructor
        // would drop it silently.
        f.cerrar();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void ExportarListaHtml(const ListaImprimible& lista, const QString& ruta, const QString& titulo,
                       bool soloSeleccionados, const QString& subtitulo1, const QString& subtitulo2,
                       const QString& cierre1, const QString& cierre2)
{
    CursorEspera espera;
    try {
        Escritor f(ruta, enAscii);
        const QString sangria = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
        // Browsers collapse runs of ordinary spaces, so the padding must be non-breaking ones.
        const QString relleno = QStringLiteral("&nbsp;");
        f.linea(QStringLiteral("<html>"));
        f.linea(QStringLiteral("<head>"));
        f.linea(QStringLiteral("<title>") + html(titulo) + QStringLiteral("</title>"));
        f.linea(QStringLiteral("</head>"));
        f.linea(QStringLiteral("<body>"));
        // The padding lines up only in a fixed-width font.
        f.linea(QStringLiteral("<font face='Courier New' size='2'>"));
        f.linea(QStringLiteral("<p> </p>"));
        f.linea(QStringLiteral("<h2><center>") + html(titulo) + QStringLiteral("</center></h2>"));
        if (!subtitulo1.isEmpty())
            f.linea(QStringLiteral("<h4>") + sangria + html(subtitulo1) + QStringLiteral("</h4>"));
        if (!subtitulo2.isEmpty())
            f.linea(QStringLiteral("<h4>") + sangria + html(subtitulo2) + QStringLiteral("</h4>"));
        f.linea(QStringLiteral("<h4>") + sangria + html(fecha()) + QStringLiteral("</h4>"));
        // The titles go through the same cell widths as the rows, so they stand above their
        // columns.
        f.linea(QStringLiteral("<strong>") + lineaCeldas(lista, lista.titulos(), relleno, html)
                + QStringLiteral("</strong>"));
        f.linea(QStringLiteral("<br>"));
        if (!lista.filas.isEmpty()) {
            for (const FilaLista& fila : lista.filas)
                if (!soloSeleccionados || fila.seleccionada)
                    f.linea(lineaCeldas(lista, fila.textos, relleno, html) + QStringLiteral("<br>"));
            f.linea(QStringLiteral("<br>"));
        }
        // The closing lines are escaped but not padded, as they belong to no column.
        if (!cierre1.isEmpty())
            f.linea(html(cierre1) + QStringLiteral("<br>"));
        if (!cierre2.isEmpty())
            f.linea(html(cierre2) + QStringLiteral("<br>"));
        f.linea(QStringLiteral("</font>"));
        f.linea(QStringLiteral("</body>"));
        f.linea(QStringLiteral("</html>"));
        f.cerrar();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

} // namespace brv
