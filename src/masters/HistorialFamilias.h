#pragma once
// The history of a family: what its articles sold and bought, in total
// (statistics) and month by month (monthly accumulations), as a description
// of the history tabs.
//
// Every figure follows the same rules:
// - a line belongs to the family through its article: the line's article
//   is in that company file's article table and its own family is the
//   family's code, and that file holds the family (the same code in another
//   company); an article's further families do not count;
// - the sales are the lines of sales invoices, sales delivery notes and
//   tickets, the purchases those of purchase invoices and purchase delivery
//   notes, each summed whatever the state of its document; the sales and
//   purchase notes always count, in their own rows and columns and in the
//   balance, whatever series is shown;
// - a line's amount is quantity × price less its discount, without VAT (a
//   ticket's price includes its VAT, which is taken out) and before any
//   discount of the whole document, converted to the main currency from its
//   document's currency;
// - the quantity of each kind is summed by the database and rounded to the
//   company's quantity decimals once per kind, company file and (monthly)
//   month; amounts are summed unrounded;
// - every company read adds up; a file that cannot be read stops the run
//   with its name.

#include "printing/modTotales.h"
#include "ui/HistorialFichero.h"

namespace brv {

// The kinds of documents a family's figures read, in the order they are summed.
const QStringList& ClasesFamilia();

// Quantity, amount and latest document date of the family's lines of one
// kind in one company file, in one grouped query (code and dates bound).
struct SumaFamilia {
    double cantidad = 0; // rounded to the quantity decimals
    double importe = 0;
    QDate ultima; // invalid when no dated document matched
};
SumaFamilia SumarLineasFamilia(dao::Database& bd, const AjustesImportes& ajustes, const QString& clase,
                               const FiltroHistorial& filtro);

// The family's lines of one kind in one company file summed by month, in
// one grouped query: one entry per month with lines, dated on its earliest
// document, its figures the month's quantity (rounded) and amount. Lines of
// documents without a date belong to no month.
enum ValorMesFamilia { kMesCantidad = 0, kMesImporte };
std::vector<DocumentoHistorial> LeerMesesFamilia(dao::Database& bd, const AjustesImportes& ajustes,
                                                 const QString& clase, const FiltroHistorial& filtro);

// The rows of the statistics, in list order.
enum FilaEstadisticaFamilia {
    kFamSaldo = 0, // (sold + sales notes) − bought − purchase notes
    kFamStockVendido,
    kFamImporteVendido,
    kFamStockComprado,
    kFamImporteComprado,
    kFamStockNotasVenta,
    kFamImporteNotasVenta,
    kFamStockNotasCompra,
    kFamImporteNotasCompra,
    kFamFechaUltimaVenta,  // a Julian day; NaN when there is no sale
    kFamFechaUltimaCompra, // likewise for purchases
    kFilasEstadisticaFamilia
};

std::vector<double> CalcularEstadisticasFamilia(const AjustesImportes& ajustes,
                                                const std::vector<EmpresaRecorrida>& empresas,
                                                const FiltroHistorial& filtro);

// The description of the family's statistics and monthly accumulations
// (the family has no documents tab). The months open at the earliest sales
// invoice or sales note.
DescripcionHistorial DescripcionHistorialFamilia(const AjustesImportes& ajustes);

// The monthly columns, in table order.
enum ColumnaAcumuladoFamilia {
    kAcuStockVentas = 0,
    kAcuImporteVentas,
    kAcuStockCompras,
    kAcuImporteCompras,
    kAcuStockNotasVenta,
    kAcuImporteNotasVenta,
    kAcuStockNotasCompra,
    kAcuImporteNotasCompra,
};
AcumuladosHistorial CalcularAcumuladosFamilia(const AjustesImportes& ajustes,
                                              const std::vector<EmpresaRecorrida>& empresas, qint32 familia,
                                              const QDate& hoy);

} // namespace brv
