#pragma once
// The history of an article: its statistics (units and amounts sold,
// bought and in notes, its sales inside composite articles, the profit and
// its last sale and purchase), its monthly accumulations and the document
// lines that carry it, as a description of the history tabs.
//
// Every figure follows the same rules:
// - the sales are the lines of sales invoices, sales delivery notes and
//   tickets; the purchases those of purchase invoices and purchase delivery
//   notes; the sales and purchase notes always count, whatever series is
//   shown;
// - a delivery note that has been invoiced ("Facturado") counts through
//   its invoice only, since the invoice holds the same lines, and so does a
//   ticket an invoice took (with the ticket that cancels it); a ticket a
//   cash closing took counts; every one is still listed among the
//   article's documents;
// - a line's amount is quantity × price less its discount (a ticket's
//   price includes its VAT, which is taken out), converted to the main
//   currency from its document's currency;
// - quantities add exactly, never rounded to whole units;
// - in each company file a line counts only when that file's article table
//   holds the reference; every company read adds up.

#include "printing/modTotales.h"
#include "ui/HistorialFichero.h"

namespace brv {

// The kinds of documents of an article, in the order of the documents
// chooser; their position is the kind's number in the description.
const QStringList& ClasesDocumentosArticulo();
// Whether the kind is a purchase (its party is a supplier; it counts
// negative under "[Todos]").
bool EsClaseCompraArticulo(const QString& clase);

// The figures of one document line of the article (DocumentoHistorial::valores).
enum ValorLineaArticulo {
    kLineaCantidad = 0, // the line's quantity, as listed
    kLineaPrecio,       // its unit price without VAT, in the main currency
    kLineaCantidadCifra, // what the quantity adds to the figures (0 when it counts through its invoice)
    kLineaImporteCifra,  // what the amount adds to the figures (likewise)
};

// The article's lines of one kind in one company file, highest number
// first, each with its figures, its date and its customer or supplier
// ("code - name", looked up in the same file). Reference and dates bound.
std::vector<DocumentoHistorial> LeerLineasArticulo(dao::Database& bd, const AjustesImportes& ajustes,
                                                   const QString& clase, const FiltroHistorial& filtro);

// Units and amount of the article's lines of one kind in one company file
// (the invoiced rule applied), summed by the database.
struct SumaArticulo {
    double cantidad = 0;
    double importe = 0;
};
SumaArticulo SumarLineasArticulo(dao::Database& bd, const AjustesImportes& ajustes, const QString& clase,
                                 const FiltroHistorial& filtro);
// Units sold of an article in one company file over every date.
double UnidadesVendidasArticulo(dao::Database& bd, const AjustesImportes& ajustes, const QString& referencia);

// The rows of the statistics, in list order.
enum FilaEstadisticaArticulo {
    kEstBeneficio = 0,
    kEstStockVendido,
    kEstImporteVentas,
    kEstStockCompuestos,
    kEstImporteCompuestos,
    kEstStockComprado,
    kEstImporteCompras,
    kEstStockNotasVenta,
    kEstImporteNotasVenta,
    kEstStockNotasCompra,
    kEstImporteNotasCompra,
    kEstFechaUltimaVenta, // a Julian day; NaN when no sale
    kEstPrecioUltimaVenta,
    kEstFechaUltimaCompra,
    kEstPrecioUltimaCompra,
    kFilasEstadisticaArticulo
};

// The statistics of the article over the companies read. The sales inside
// composite articles come from the open company over every date: each
// composite line that holds the article, its quantity (and its quantity ×
// its price) times the composite's units sold.
std::vector<double> CalcularEstadisticasArticulo(const AjustesImportes& ajustes,
                                                 const std::vector<EmpresaRecorrida>& empresas,
                                                 const FiltroHistorial& filtro);

// The description of the article's history tabs.
DescripcionHistorial DescripcionHistorialArticulo(const AjustesImportes& ajustes);

// The monthly accumulations of the article, from the month of its first
// sale (invoice, ticket or sales note) to the current month.
AcumuladosHistorial CalcularAcumuladosArticulo(const AjustesImportes& ajustes,
                                               const std::vector<EmpresaRecorrida>& empresas,
                                               const QString& referencia, const QDate& hoy);
// The article's document lines of one kind (-1: every kind) with their
// running quantity: purchases negative under every kind.
ListaDocumentosHistorial CargarDocumentosArticulo(const AjustesImportes& ajustes,
                                                  const std::vector<EmpresaRecorrida>& empresas,
                                                  const FiltroHistorial& filtro, int clase);
// The quantity of some of those rows, by the same rule.
double SumarSeleccionDocumentosArticulo(const std::vector<const FilaDocumentoHistorial*>& filas, bool todas);

} // namespace brv
