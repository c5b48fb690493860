#pragma once
// The figures of the company window's statistics and monthly accumulations:
// every sales and purchase invoice and note (amounts through the totals
// engine, read in bulk), the quotes, the customer receipts, supplier, agent
// and employee payments and the collections and payments of notes that are
// paid (placed by their due date), and the cash income and expenses (by
// their date), each in the main currency; over the open company or every
// company file of the data folder, one file at a time on its own connection.
//
// Every document of both series counts, whatever the second-series mode
// says: the notes and their collections and payments always have their rows
// and columns, enter both balances and open the first month. Tickets are in
// none of these figures (the statistics and months of the company count
// documents, receipts and cash records only).
//
// The window's routines map onto the history tabs (ui/PestanasHistorial.h):
// CabecerasEstadisticasEmpresa → PestanasHistorial::crear with the rows of
// this description; ActivarFechasEstadisticasEmpresa →
// ActivarFechasEstadisticas; ImprimirEstadisticasEmpresa →
// ImprimirEstadisticas; CabecerasAcumuladosEmpresa → crear with the columns
// and series below; LimpiarAcumuladosEmpresa → LimpiarAcumulados; the
// figures themselves are CalcularEstadisticasEmpresa and
// CalcularAcumuladosEmpresa.

#include "printing/modTotales.h"
#include "ui/HistorialFichero.h"

namespace brv {

// The kinds read, in the order of the monthly columns (the quotes, in the
// statistics alone, last).
enum ClaseEmpresa {
    kFacturasVentaEmpresa, kFacturasCompraEmpresa, kRecibosEmpresa, kIngresosEmpresa, kPagosProveedoresEmpresa,
    kPagosRepresentantesEmpresa, kPagosEmpleadosEmpresa, kGastosEmpresa, kNotasVentaEmpresa, kNotasCompraEmpresa,
    kCobrosNotasEmpresa, kPagosNotasEmpresa, kPresupuestosEmpresa, kClasesEmpresa
};

// The statistics rows, in order.
enum FilaEstadisticaEmpresa {
    eeSaldoActual, eeSaldoTesoreria, eeFechaUltimaFactura, eeImporteUltimaFactura,
    eeNumPresupuestos, eeImportePresupuestos, eeNumFacturasVenta, eeImporteFacturasVenta,
    eeNumFacturasCompra, eeImporteFacturasCompra, eeNumRecibos, eeImporteRecibos, eeNumIngresos, eeImporteIngresos,
    eeNumPagosProveedores, eeImportePagosProveedores, eeNumPagosRepresentantes, eeImportePagosRepresentantes,
    eeNumPagosEmpleados, eeImportePagosEmpleados, eeNumGastos, eeImporteGastos, eeNumNotasVenta, eeImporteNotasVenta,
    eeNumNotasCompra, eeImporteNotasCompra, eeNumCobrosNotas, eeImporteCobrosNotas, eeNumPagosNotas,
    eeImportePagosNotas, eeFilasEmpresa
};

// What each kind reads: the document kind or table, its number column and
// the column that dates it (Vencimiento for receipts and payments, which
// count only when paid).
struct LecturaClaseEmpresa {
    QString nombre;  // "Facturas de Venta", "Recibos de Clientes", ...
    bool documento;  // read with its totals
    QString numero;  // "Numero", "Numero Recibo", ...
    QString fecha;   // "Fecha" or "Vencimiento"
    bool soloPagados;
};
const LecturaClaseEmpresa& LecturaEmpresa(int clase);

// The kind's records in one company file (documents in the order they were
// stored, receipts, payments and cash records by number), each with its
// amount in the main currency as its one figure. Dates are bound; a
// failure is thrown.
std::vector<DocumentoHistorial> LeerClaseEmpresa(dao::Database& bd, const AjustesImportes& aj, int clase,
                                                 const FiltroHistorial& filtro);

// The statistics over the companies, every pass added: counts and sums of
// each kind, the two balances from the sums, and the latest sales invoice
// (date as a Julian day and its amount; the latest date wins, within a file
// the highest number on the same day, across files the file walked first).
// No invoice: its date and amount are NaN; no company walked at all: every
// figure is NaN. With `leidos` the documents are taken from and kept there,
// for the months.
std::vector<double> CalcularEstadisticasEmpresa(const AjustesImportes& aj, const std::vector<EmpresaRecorrida>& empresas,
                                                const FiltroHistorial& filtro,
                                                DocumentosLeidosHistorial* leidos = nullptr);

// The monthly accumulations: from the month of the earliest sales invoice or
// note (over every company walked) to the month of `hoy`, one amount per
// kind of the first twelve, with their sums.
AcumuladosHistorial CalcularAcumuladosEmpresa(const AjustesImportes& aj, const std::vector<EmpresaRecorrida>& empresas,
                                              const QDate& hoy,
                                              std::shared_ptr<DocumentosLeidosHistorial> leidos = nullptr);

// The description the company window's two tabs show.
DescripcionHistorial DescripcionHistorialEmpresa(const AjustesImportes& aj);

} // namespace brv
