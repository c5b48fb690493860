#pragma once
// The component lines of a composite article and its three options, apart
// from the composite-article window so they are tested without it: reading
// them, the components a composite may hold (never itself, never another
// composite), writing lines and options together in one transaction, and the
// totals of the lines in both currencies.

#include "platform/dao/Dao.h"

#include <QString>

#include <vector>

namespace brv {

inline constexpr int kLargoReferenciaComponente = 25;

// One line of the grid: a component article, or only a text.
struct LineaCompuesto {
    QString referencia, descripcion;
    double cantidad = 0, precio = 0;
    bool vacia() const { return referencia.isEmpty() && descripcion.isEmpty(); }
};

// A stored line with its number (numbers may have gaps).
struct LineaCompuestoGuardada {
    int linea = 0;
    LineaCompuesto datos;
};

struct OpcionesCompuesto {
    bool detalleComponentes = false, precioPorArticulo = false, actualizarPrecioPorArticulo = false;
    bool operator==(const OpcionesCompuesto&) const = default;
};

// The composite's lines in line order.
std::vector<LineaCompuestoGuardada> LeerLineasCompuesto(dao::Database& bd, const QString& compuesto);
// Its options; all clear when the article does not exist.
OpcionesCompuesto LeerOpcionesCompuesto(dao::Database& bd, const QString& compuesto);

// Why the article cannot be a component of the composite: it is the
// composite itself, or it is a composite article. Empty when it can.
QString MotivoComponenteRechazado(dao::Database& bd, const QString& compuesto, const QString& referencia);

// Writes the options and replaces the lines in one transaction: grid row i
// (from 1) is stored as line i, a line without reference and description is
// skipped. Every component is checked first: the first refused one's reason
// is returned and nothing is written. Empty when stored; a database error
// raises and the transaction leaves everything as it was.
QString GuardarCompuesto(dao::Database& bd, const QString& compuesto, const std::vector<LineaCompuesto>& filas,
                      const OpcionesCompuesto& opciones);

struct TotalesCompuesto {
    std::vector<double> importes; // quantity × price, line by line
    double cantidad = 0, importe = 0;
    QString textoCantidad, textoImporte, textoSegundaMoneda;
};

// The amounts and totals; the second currency is computed from the total as
// shown (rounded to the main currency's decimals).
TotalesCompuesto CalcularTotalesCompuesto(const std::vector<LineaCompuesto>& filas);

// A quantity in the grid's format: four decimals with thousands grouping.
QString FormatoCantidadCompuesto(double cantidad);

} // namespace brv
