#pragma once
// The sales breakdowns of a closing: by article ("Diario de Ventas"), by
// family ("Ventas por Familias") and by employee ("Ventas por Empleados"),
// printed from the closing window on the destination of the closing prints
// (InformesCierre.h).
//
// A breakdown covers exactly the tickets the closing counts (the selection
// of the closing model, without its parked tickets, which have not been
// paid), so its total is the closing's ticket total for the same tickets:
// every line of every counted ticket is in one row.
//
// - Articles: one grouped read of the lines by reference. An article sold
//   under two descriptions is one row; its text is the article's short
//   description, or the line's own description for a combined reference
//   ("001+007") or a reference the articles no longer hold.
// - Families: the article rows gathered by the family of their article (of
//   the leading article for a combined reference). Every family prints a
//   row, in code order; the lines whose article has no family are one last
//   row, "Sin familia", so that nothing drops out of the total.
// - Employees: one grouped read by the employee named on each line, the
//   same on every route; lines without an employee are the row "Sin empleado".
//
// Below the total each print leads to the closing's ticket takings (the
// figures of the Z report): the ticket discounts, the tips and what the
// tickets left owing, which the lines do not show.
//
// Amounts are converted into the main currency and rounded to its decimals
// row by row, and the total is the sum of the rows: the printed rows add up
// to the printed total. A row prints whatever its quantity (below one unit,
// zero after a refund), so no amount is left out of sight.

#include "cash/InformesCierre.h"
#include "printing/modTotales.h"

#include <QString>

#include <optional>
#include <vector>

namespace dao {
class Database;
}

namespace brv {

class ModeloCierreCaja;

// What separates a breakdown's total (the sum of its lines) from the
// closing's ticket takings, as the closing worked them out ticket by ticket.
struct ConciliacionVentasCierre {
    double descuentos = 0;  // ticket discounts taken off the lines
    double propinas = 0;    // tips paid on top of them
    double pendiente = 0;   // left owing (negative: credit paid on account)
    double recibosTarjeta = 0; // receipts collected by card, counted with the card tickets
    double totalCierre = 0; // the closing's cash and card tickets
};

// The tickets a breakdown covers: the internal numbers of the closing's
// ticket rows but the parked ones, each once, in ascending order, with the
// closing's figures.
struct SeleccionVentasCierre {
    std::vector<qint32> tickets;
    AjustesImportes ajustes;
    std::optional<ConciliacionVentasCierre> cierre;
};
SeleccionVentasCierre SeleccionDeCierre(const ModeloCierreCaja& modelo);

// One row of a breakdown.
struct FilaVentasCierre {
    QString texto;
    double cantidad = 0;   // units sold (returns subtract)
    double importe = 0;    // main currency, rounded to its decimals
};

struct VentasCierre {
    std::vector<FilaVentasCierre> filas;
    double total = 0;      // the sum of the rows' amounts
    AjustesImportes ajustes; // the company's currencies and decimals the rows were worked out with
    std::optional<ConciliacionVentasCierre> cierre; // of the selection

    void anotar(FilaVentasCierre fila);
};

// The lines printed below a breakdown's total that lead from it to the
// closing's ticket takings: the ticket discounts (negative), the tips, what
// was left owing (negative) or paid on account, the receipts collected by
// card that the card figure holds (only when there are any), the cents the
// rows' own rounding leaves (only when there are any) and the closing's
// total. Each figure is what is added to the line above; none without the
// closing's figures.
struct LineaConciliacionVentas {
    QString rotulo;
    double importe = 0;
};
std::vector<LineaConciliacionVentas> ConciliacionVentas(const VentasCierre& ventas);

// One article reference of the selection with its sums (amounts unrounded,
// in the main currency).
struct VentaArticuloCierre {
    QString referencia;
    QString descripcion;           // the short description, or the lines' own
    std::optional<qint32> familia; // of the article, or of the leading article of a combined reference
    double cantidad = 0;
    double importe = 0;
};
// The articles of the selection in reference order: one grouped read of the
// lines. Errors are thrown.
std::vector<VentaArticuloCierre> VentasPorArticuloCierre(dao::Database& bd, const SeleccionVentasCierre& seleccion);

// The three breakdowns. Errors are thrown.
VentasCierre VentasArticulosCierre(dao::Database& bd, const SeleccionVentasCierre& seleccion);
VentasCierre VentasFamiliasCierre(dao::Database& bd, const SeleccionVentasCierre& seleccion);
VentasCierre VentasEmpleadosCierre(dao::Database& bd, const SeleccionVentasCierre& seleccion);

enum class DesgloseCierre { Articulos, Familias, Empleados };

// A breakdown row: the text in the columns left of the figures, a blank, the
// quantity right-aligned in 6 (none for employees) and the amount in 9, in
// `ancho` characters. A figure wider than its column takes room from the
// text, which is cut; the figures are never cut.
QString FilaDesgloseCierre(const QString& texto, const QString& cantidad, const QString& importe, int ancho);

// The rows of a breakdown print for a destination.
TrabajoTicket TrabajoVentasCierre(const DestinoCierre& destino, const OpcionesImpresionCierre& opciones,
                                  const DatosInformeCierre& datos, DesgloseCierre clase, const VentasCierre& ventas);

// The prints of the closing window's buttons "4. Imprimir Diario de Ventas",
// "6. Diario Ventas por Familia" and "7. Ventas por Empleados", for the
// closing the model shows. The answer says whether everything went out; a
// breakdown that cannot be read prints nothing and says why.
ResultadoImpresion ImprimirVentasArticulos(dao::Database& bd, const ModeloCierreCaja& modelo, const QString& caja,
                                           const OpcionesImpresionCierre& opciones);
ResultadoImpresion ImprimirVentasFamilias(dao::Database& bd, const ModeloCierreCaja& modelo, const QString& caja,
                                          const OpcionesImpresionCierre& opciones);
ResultadoImpresion ImprimirVentasEmpleados(dao::Database& bd, const ModeloCierreCaja& modelo, const QString& caja,
                                           const OpcionesImpresionCierre& opciones);

} // namespace brv
