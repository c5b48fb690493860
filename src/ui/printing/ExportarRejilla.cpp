/*
 * Builds the whole output in memory from the grid's cell texts, as delimited lines or as HTML, and
 * hands the encoded bytes to one shared writer. That writer also shows any error, so callers need
 * only the returned result.
 */
#include "ui/printing/ExportarRejilla.h"

#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/ExportarListas.h"
#include "platform/devices/Ansi.h"
#include "ui/printing/RejillaFlex.h"

#include <QSaveFile>

namespace brv {
namespace {

// The file is opened without text translation, so these two characters are written unchanged on
// every platform.
const QString FinLinea = QStringLiteral("\r\n");

// Writes the whole file at once; on a failure the box says why.
bool escribir(const QString& ruta, const QByteArray& contenido)
{
    QSaveFile fichero(ruta);
    // QSaveFile writes to a temporary file and puts it in place only at commit. A failed open, a
    // short write or a failed commit therefore leaves the former file untouched.
    if (fichero.open(QIODevice::WriteOnly) && fichero.write(contenido) == contenido.size() && fichero.commit())
        return true;
    Mensaje(QStringLiteral("Error de acceso a la ruta o el archivo %1: %2").arg(ruta, fichero.errorString()),
            Botones::Aceptar, Icono::Critico);
    return false;
}

} // namespace

bool ExportarRejillaTexto(const RejillaFlex& rejilla, const QString& ruta, const QString& separador)
{
    QString texto;
    for (int r = 0; r < rejilla.Rows(); ++r) {
        for (int c = 0; c < rejilla.Cols(); ++c) {
            // The separator goes between cells only: three columns give two separators and none at
            // the line's end.
            if (c > 0)
                texto += separador;
            texto += rejilla.TextMatrix(r, c);
        }
        texto += FinLinea;
    }
    return escribir(ruta, CodificarAnsi(texto));
}

bool ExportarRejillaHtml(const QString& ruta, const RejillaFlex& rejilla)
{
    CursorEspera espera;
    QString pagina;
    const auto linea = [&pagina](const QString& texto) { pagina += texto + FinLinea; };
    linea(QStringLiteral("<HTML><HEAD></HEAD><BODY BGCOLOR=#999999>"));
    linea(QStringLiteral("<TABLE width=100% BORDER=0>"));
    linea(QStringLiteral("<TR bgcolor=#0000FF> "));
    // A grid without rows has no row 0 to read, so its heading row is left empty.
    if (rejilla.Rows() > 0)
        for (int c = 0; c < rejilla.Cols(); ++c)
            linea(QStringLiteral(" <TH><font color=#FFFFFF>") + TextoHtml(rejilla.TextMatrix(0, c))
                  + QStringLiteral("</TH>"));
    linea(QStringLiteral("</TR>"));
    // Only row 0 is the heading; further fixed rows are written as ordinary ones.
    for (int r = 1; r < rejilla.Rows(); ++r) {
        linea(QStringLiteral("<TR bgcolor=#F9FADA > "));
        for (int c = 0; c < rejilla.Cols(); ++c)
            linea(QStringLiteral(" <td><font color=#000000>") + TextoHtml(rejilla.TextMatrix(r, c))
                  + QStringLiteral("</TD>"));
        linea(QStringLiteral("</TR>"));
    }
    linea(QStringLiteral("</BODY></HTML>"));
    // Escaped text is plain ASCII.
    return escribir(ruta, pagina.toLatin1());
}

} // namespace brv
