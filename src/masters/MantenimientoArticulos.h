#pragma once
// The stock and price grid of articles, apart from its window: the chosen
// articles read with their description, stock, first price and VAT rate, and
// the save that writes only what the user changed, in one transaction, each
// change only where the stored value is still the one the grid loaded (a
// sale that moved the stock meanwhile is never overwritten), at full
// precision. An article deleted meanwhile is reported and not re-created.

#include "masters/ModificarRegistros.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace brv {

// One article of the grid as values.
struct FilaMantenimiento {
    QString referencia, descripcion;
    std::optional<double> stock, pvp1; // nothing for a null column
    double iva = 0;                    // the rate of its tax type, 0 without one
    bool operator==(const FilaMantenimiento&) const = default;
};

// The chosen articles in reference order. A field name that is not one of
// `Articulos`, or a bound that is no value of its type, throws ErrorNumerado.
std::vector<FilaMantenimiento> CargarArticulosMantenimiento(dao::Database& bd, const SeleccionRegistros& seleccion);

struct ResultadoGuardadoMantenimiento {
    int escritos = 0;           // articles changed
    QStringList cambiadosFuera; // changed by someone else since the load: kept as they are now
    QStringList borrados;       // deleted since the load: not created again
};

// Writes, for each article whose row differs from what was loaded, the
// columns that differ, inside one transaction; `cargadas` and `editadas`
// go row by row. Any database error rolls everything back and is thrown.
ResultadoGuardadoMantenimiento GuardarArticulosMantenimiento(dao::Database& bd,
                                                             const std::vector<FilaMantenimiento>& cargadas,
                                                             const std::vector<FilaMantenimiento>& editadas);

// The message that tells what the save did not write; "" when it wrote everything.
QString AvisoGuardadoMantenimiento(const ResultadoGuardadoMantenimiento& r);

} // namespace brv
