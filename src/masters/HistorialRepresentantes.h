#pragma once
// The history of a sales agent: the sales invoices and sales notes that
// carry the agent, each with its commission and its total in the main
// currency, and the payments made to the agent, described for the history
// tabs of the agent window (statistics with the commission balance and the
// newest invoice, monthly accumulations, documents with the running
// balance of commissions less payments).
//
// Every figure follows the same rules:
// - a document's commission is the totals engine's, on its total when its
//   "Aplicar Comision" is "Total", on its taxable base otherwise, converted
//   to the main currency (ComisionEnMonedaPrincipal); its total is the
//   engine's "Total"; every document of a selection is totalled in one bulk
//   pass (CalcularTotalesDocumentos), never one at a time;
// - the sales notes and their commissions are always listed, counted and
//   in "Saldo Actual", whatever the second-series mode says;
// - a payment counts in the statistics and the months only when "Pagado",
//   by its due date; the documents list every payment, paid or pending, and
//   their balance takes every one listed off; its amount is converted to the
//   main currency from its own currency before it is added;
// - a period selects documents by their date and payments by their due date;
// - every company read adds up; the newest invoice is the newest over every
//   company (within a company, of one day, the highest number), a later
//   company replacing it only with a strictly later day.

#include "printing/modTotales.h"
#include "ui/HistorialFichero.h"

namespace brv {

// The kinds of the documents tab, in the chooser's order.
const QStringList& ClasesDocumentosRepresentante();

// The figures each kind's reader gives a document (DocumentoHistorial::valores).
enum ValorDocumentoRepresentante {
    vrImporte = 0,       // "Importe": a document's commission, a payment's amount
    vrTotal = 1,         // "Imp. Total": a document's total, a payment's amount
    vrPorcentaje = 2,    // "% Comisión": the header's percentage; NaN for a payment
    vrPagado = 3,        // a payment's alone: 1 when "Pagado", else 0
    vrImportePagado = 4, // a payment's alone: its amount when "Pagado", else 0
};

// The agent's documents of one kind in one company file, highest number
// first. Code and dates bound; a failure is thrown.
std::vector<DocumentoHistorial> LeerDocumentosRepresentante(dao::Database& bd, const AjustesImportes& ajustes,
                                                            const QString& clase, const FiltroHistorial& filtro);

// The statistics rows, in list order.
enum FilaEstadisticaRepresentante {
    erSaldo,
    erNumFacturas, erImporteFacturas, erComisionFacturas,
    erNumPagos, erImportePagos,
    erNumNotas, erImporteNotas, erComisionNotas,
    erFechaUltimaFactura, erImporteUltimaFactura, erComisionUltimaFactura,
    erFilas
};
// The statistics over the companies, every pass added; the newest invoice's
// date as a Julian day, NaN (with its amounts) when there is none. With
// `leidos` (the window's, DescripcionHistorial::leidos) the documents are
// taken from and kept there, for the months and the documents tab.
std::vector<double> CalcularEstadisticasRepresentante(const AjustesImportes& ajustes,
                                                      const std::vector<EmpresaRecorrida>& empresas,
                                                      const FiltroHistorial& filtro,
                                                      DocumentosLeidosHistorial* leidos = nullptr);
// The monthly accumulations, from the month of the agent's first invoice or
// sales note (over every company read; payments do not move it) to the
// month of `hoy`.
AcumuladosHistorial CalcularAcumuladosRepresentante(const AjustesImportes& ajustes,
                                                    const std::vector<EmpresaRecorrida>& empresas,
                                                    qint32 representante, const QDate& hoy);
// The documents of one kind (-1: every kind, in the chooser's order, in each
// company pass) with their running figure: under every kind the commissions
// less the payments, under one kind its plain sum.
ListaDocumentosHistorial CargarDocumentosRepresentante(const AjustesImportes& ajustes,
                                                       const std::vector<EmpresaRecorrida>& empresas,
                                                       const FiltroHistorial& filtro, int clase);

DescripcionHistorial DescripcionHistorialRepresentante(const AjustesImportes& ajustes);

} // namespace brv
