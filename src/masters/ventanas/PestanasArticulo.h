#pragma once
// The article window's three history pages (statistics, monthly
// accumulations, documents): their captions and their building on the
// window's pages, reading the reference and description the window shows.

#include "ui/PestanasHistorial.h"

namespace brv {

class VentanaFichero;

// The captions of the three pages, in their order.
QStringList CaptionsPestanasArticulo();

// Builds the pages into the grids of the window's pages `primera` to
// `primera + 2`; the window owns what it answers.
PestanasHistorial* CrearPestanasArticulo(VentanaFichero& ventana, QGridLayout* estadisticas, QGridLayout* acumulados,
                                         QGridLayout* documentos, int primera);

} // namespace brv
