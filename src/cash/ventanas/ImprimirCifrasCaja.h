#pragma once
// Prints one of the till window's figure lists through the shared list
// printer (kept apart from the window's header: the record-window base and
// the list printer each declare a list column type of the same name).

#include <QString>

class QTableWidget;

namespace brv {

// The list, whole or only its selected rows, under the title and subtitle
// (a PDF file when there is no printer to print on).
void ImprimirCifrasCaja(const QTableWidget* lista, const QString& titulo, bool soloSeleccion,
                        const QString& subtitulo);

} // namespace brv
