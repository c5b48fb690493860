/*
 * Keeps a grid in memory as cells stored row by row, with separate lists for widths, alignments
 * and merge flags, and builds such a grid from a printable list. The counts are fixed at
 * construction, so every list keeps its length and a check against the counts is enough before
 * indexing. RejillaDeLista fills its grid through the same checked setters that other callers use.
 */
#include "ui/printing/RejillaFlex.h"

#include "core/ListaImprimible.h"
#include "platform/Errores.h"

#include <algorithm>

namespace brv {
namespace {

void comprobar(bool dentro)
{
    if (!dentro)
        throw ErrorNumerado(9, QStringLiteral("El subíndice está fuera del intervalo"));
}

} // namespace

// Negative counts become 0 and the fixed rows are held between 0 and the row count: 3 fixed rows
// in a grid of 2 become 2. The lists are sized from filas_ and columnas_, already corrected, which
// works because the class declares those members first.
RejillaFlex::RejillaFlex(int filas, int columnas, int filasFijas, const QFont& fuente)
    : filas_(std::max(filas, 0)), columnas_(std::max(columnas, 0)), filasFijas_(std::clamp(filasFijas, 0, filas_)),
      celdas_(std::size_t(filas_) * std::size_t(columnas_), CeldaRejilla{QString(), fuente, QImage()}),
      anchos_(std::size_t(columnas_), 1440), alineaciones_(std::size_t(columnas_), 0),
      mergeCol_(std::size_t(columnas_), false), mergeRow_(std::size_t(filas_), false)
{
}

const CeldaRejilla& RejillaFlex::Celda(int fila, int columna) const
{
    comprobar(fila >= 0 && fila < filas_ && columna >= 0 && columna < columnas_);
    return celdas_[std::size_t(fila) * std::size_t(columnas_) + std::size_t(columna)];
}

CeldaRejilla& RejillaFlex::Celda(int fila, int columna)
{
    // Shares the check and the index of the const overload; casting const away is valid because
    // this overload runs only on a non-const grid.
    return const_cast<CeldaRejilla&>(std::as_const(*this).Celda(fila, columna));
}

double RejillaFlex::ColWidth(int columna) const
{
    comprobar(columna >= 0 && columna < columnas_);
    return anchos_[std::size_t(columna)];
}

void RejillaFlex::setColWidth(int columna, double twips)
{
    comprobar(columna >= 0 && columna < columnas_);
    // A negative width is stored as 0, which hides the column.
    anchos_[std::size_t(columna)] = std::max(twips, 0.0);
}

int RejillaFlex::ColAlignment(int columna) const
{
    comprobar(columna >= 0 && columna < columnas_);
    return alineaciones_[std::size_t(columna)];
}

void RejillaFlex::setColAlignment(int columna, int alineacion)
{
    comprobar(columna >= 0 && columna < columnas_);
    alineaciones_[std::size_t(columna)] = alineacion;
}

bool RejillaFlex::MergeCol(int columna) const
{
    comprobar(columna >= 0 && columna < columnas_);
    return mergeCol_[std::size_t(columna)];
}

void RejillaFlex::setMergeCol(int columna, bool si)
{
    comprobar(columna >= 0 && columna < columnas_);
    mergeCol_[std::size_t(columna)] = si;
}

bool RejillaFlex::MergeRow(int fila) const
{
    comprobar(fila >= 0 && fila < filas_);
    return mergeRow_[std::size_t(fila)];
}

void RejillaFlex::setMergeRow(int fila, bool si)
{
    comprobar(fila >= 0 && fila < filas_);
    mergeRow_[std::size_t(fila)] = si;
}

RejillaFlex RejillaDeLista(const ListaImprimible& lista)
{
    QFont fuente(lista.fuente);
    fuente.setPointSizeF(lista.tamanoFuente > 0 ? lista.tamanoFuente : 8);
    const int columnas = int(lista.columnas.size());
    RejillaFlex g(int(lista.filas.size()) + 1, columnas, 1, fuente);
    for (int c = 0; c < columnas; ++c) {
        const ColumnaLista& columna = lista.columnas[c];
        g.setTextMatrix(0, c, columna.titulo);
        g.setColWidth(c, columna.ancho);
        // The grid's values for left, centred and right, at the centre.
        g.setColAlignment(c, columna.alineacion == Alineacion::Derecha ? 7
                                 : columna.alineacion == Alineacion::Centro ? 4 : 1);
    }
    // Row 0 holds the titles, so list row f goes to grid row f + 1.
    for (int f = 0; f < lista.filas.size(); ++f)
        for (int c = 0; c < columnas; ++c)
            g.setTextMatrix(f + 1, c, lista.filas[f].texto(c));
    return g;
}

} // namespace brv
