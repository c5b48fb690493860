/*
 * Lays text elements on a grid of character rows and turns the filled rows into a print job. Each
 * placement pads its row with blanks up to the wanted column and merges fonts and styles. Building
 * the job reads the row of the latest placement, so placement comes first.
 */
#include "printing/PaginaTicket.h"

#include "core/modFormatos.h"

#include <cmath>

namespace brv {
namespace {

// Whole numbers as the stored single-precision positions round: halves to even.
int entero(double valor)
{
    // Catches NaN and huge values before the cast to int; the 0 they become is outside the rows.
    if (!std::isfinite(valor) || std::abs(valor) > 1e6)
        return 0;
    return int(std::nearbyint(valor));
}

} // namespace

PaginaTicket::PaginaTicket(int filas) : filas_(std::max(filas, 0)) {}

void PaginaTicket::Colocar(const ElementoTicket& e)
{
    const int r = entero(e.vertical);
    ultima_ = r;
    if (r < 1 || r > filas())
        return;
    LineaTicket& fila = filas_[r - 1];
    const qsizetype h = entero(e.horizontal);
    const qsizetype l = fila.texto.size();
    const bool derecha = e.alineacion == QLatin1String("Derecha");
    QString t = e.texto;
    // With column 20, 5 characters held and a text of 4, 11 blanks go in front; the 15 characters
    // then end exactly in column 20.
    if (derecha && h - l - t.size() > 0)
        t.prepend(QString(h - l - t.size(), QLatin1Char(' ')));
    if (l < h) {
        const qsizetype blancos = h - l - (derecha ? t.size() : 1);
        if (blancos >= 0)
            fila.texto += QString(blancos, QLatin1Char(' ')) + t;
    }
    // Runs even when the text found no room above.
    fila.fuente = e.fuente;
    fila.tamano = entero(e.tamano);
    fila.negrita = fila.negrita || e.negrita;
    fila.cursiva = fila.cursiva || e.cursiva;
    fila.subrayado = fila.subrayado || e.subrayado;
    fila.color = fila.color || e.color != QLatin1String("Negro");
}

TrabajoTicket PaginaTicket::Trabajo(bool cabeceraReducida, qint64 numero, const QDateTime& fecha) const
{
    TrabajoTicket t;
    const int hasta = std::min(ultima_, filas());
    if (cabeceraReducida) {
        if (hasta >= 1) {
            LineaTicket l = filas_[0];
            l.sinCodigos = true;
            for (const QString& texto : {QString(),
                                         QStringLiteral("Numero: ") + QString::number(numero)
                                             + QStringLiteral("  Fecha: ") + FormatearValor(fecha),
                                         QString()}) {
                l.texto = texto;
                t.linea(l);
            }
        }
        return t;
    }
    for (int r = 1; r <= hasta; ++r)
        t.linea(filas_[r - 1]);
    return t;
}

} // namespace brv
