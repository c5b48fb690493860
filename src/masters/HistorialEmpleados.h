#pragma once
// The history of an employee: the ticket lines the employee served, with
// their amount and commission, and the payments made to the employee,
// described for the history tabs of the employee window (statistics,
// monthly accumulations, documents with the balance of commission earned
// less payments made).
//
// Every figure follows the same rules:
// - a line belongs to the employee named on the line itself, whoever is on
//   its ticket's header, so a ticket served by several employees credits
//   each with their own lines;
// - a line's amount is quantity × price less its own discount percentage,
//   and its commission that amount × the percentage stored in the line when
//   the ticket was saved (the employee's present percentage changes no line
//   already saved); no discount or charge of the ticket's header enters;
// - quantities add exactly, never rounded to whole units;
// - a payment counts in the statistics and the months only when "Pagado",
//   by its due date, its amount converted to the main currency from its own
//   currency as ImporteEnMonedaPrincipal converts it; the documents list
//   every payment, paid or pending;
// - a period selects the lines by their ticket's date (a line whose ticket
//   header is missing has no date: it counts only without a period);
// - every company read adds up.

#include "printing/modTotales.h"
#include "ui/HistorialFichero.h"

namespace brv {

// The kinds of the documents tab, in the chooser's order.
const QStringList& ClasesDocumentosEmpleado();

// The figures each kind's reader gives a document (DocumentoHistorial::valores).
// The first three are the documents' columns "Importe", "Comisión" and
// "Imp. Com."; a payment has no commission (NaN: the cells stay empty).
enum ValorLineaEmpleado {
    vlImporte = 0,          // the line's amount
    vlPorcentaje = 1,       // the commission percentage stored in the line
    vlComision = 2,         // the commission on the amount
    vlCantidad = 3,         // the quantity
};
enum ValorPagoEmpleado {
    vpImporte = 0,          // the payment's amount in the main currency
    vpPagado = 3,           // 1 when "Pagado", else 0
    vpImportePagado = 4,    // the amount when "Pagado", else 0
};

// The employee's ticket lines in one company file, highest ticket number
// first, each with its ticket's date, its customer ("code - name", looked up
// in the same file, " ¡¡ NO EXISTE !! " for a missing one; empty when the
// ticket header is missing) and its description as texts.
std::vector<DocumentoHistorial> LeerLineasEmpleado(dao::Database& bd, const FiltroHistorial& filtro);
// The employee's ticket lines of one company file dated up to the filter's
// last day, by month: one entry per month, dated its earliest ticket, with
// the month's amount, commission and quantity in the lines' positions,
// summed by the database (the monthly accumulations).
std::vector<DocumentoHistorial> LeerMesesEmpleado(dao::Database& bd, const FiltroHistorial& filtro);
// The statement LeerMesesEmpleado runs, its values appended to `valores`.
QString SentenciaMesesEmpleado(const FiltroHistorial& filtro, QVariantList& valores);
// The payments to the employee in one company file, paid or pending,
// highest number first, by due date.
std::vector<DocumentoHistorial> LeerPagosEmpleado(dao::Database& bd, const AjustesImportes& ajustes,
                                                  const FiltroHistorial& filtro);

// Quantity, amount and commission of the employee's lines in one company
// file, summed by the database.
struct SumaLineasEmpleado {
    double cantidad = 0;
    double importe = 0;
    double comision = 0;
};
SumaLineasEmpleado SumarLineasEmpleado(dao::Database& bd, const FiltroHistorial& filtro);

// The statistics rows, in list order.
enum FilaEstadisticaEmpleado {
    eeArticulos = 0,  // quantity sold
    eeImporte,        // its amount
    eeComision,       // the commission on it
    eeNumPagos,       // paid payments
    eeImportePagos,   // their amount in the main currency
    eeFilas
};
// The statistics over the companies read, every pass added.
std::vector<double> CalcularEstadisticasEmpleado(const AjustesImportes& ajustes,
                                                 const std::vector<EmpresaRecorrida>& empresas,
                                                 const FiltroHistorial& filtro);

// The description of the employee's history tabs.
DescripcionHistorial DescripcionHistorialEmpleado(const AjustesImportes& ajustes);

} // namespace brv
