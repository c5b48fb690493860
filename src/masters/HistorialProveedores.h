#pragma once
// The history of a supplier: the purchase documents and payments that carry
// the supplier's code, each with its amount in the main currency, described
// for the history tabs of the supplier window (statistics with the balance
// and the first and last invoice, monthly accumulations with their chart,
// documents with the running balance).
//
// Every kind is read and counted whatever the second-series mode says: the
// purchase notes and their payments are always listed, counted and in the
// balance. Rectifying purchase invoices enter the balance (their payments
// are supplier payments, which count already) and are listed among the
// documents. Orders and delivery notes are listed with their totals and owe
// nothing. Payments count in the statistics and the months only when
// "Pagado", by their due date; the documents list every payment.

#include "masters/HistorialTerceros.h"
#include "printing/modTotales.h"
#include "ui/HistorialFichero.h"

namespace brv {

// The kinds of the documents tab, in the chooser's order.
const QStringList& ClasesDocumentosProveedor();

// The documents of one kind of the supplier in one company file, highest
// number first: purchase documents with their total (figure 0), payments
// with the ValorEfectoTercero figures.
std::vector<DocumentoHistorial> LeerDocumentosProveedor(dao::Database& bd, const AjustesImportes& aj,
                                                        const QString& clase, const FiltroHistorial& filtro);

// The statistics rows, in list order.
enum FilaEstadisticaProveedor {
    epSaldo = etSaldo, epNumFacturas = etNumFacturas, epImporteFacturas = etImporteFacturas,
    epNumPagos = etNumEfectos, epImportePagos = etImporteEfectos, epNumNotas = etNumNotas,
    epImporteNotas = etImporteNotas, epNumPagosNotas = etNumEfectosNotas, epImportePagosNotas = etImporteEfectosNotas,
    epFechaUltimaFactura = etFechaUltimaFactura, epImporteUltimaFactura = etImporteUltimaFactura,
    epFechaPrimeraFactura = etFechaPrimeraFactura, epImportePrimeraFactura = etImportePrimeraFactura,
    epFilas = etFilas
};
// The statistics over the companies, every pass added; the invoice dates
// as Julian days, NaN (with their amounts) when there is no invoice. The
// balance is invoices + notes + rectifying invoices − paid payments − paid
// payments of notes. With `leidos` (the window's, DescripcionHistorial::leidos)
// the documents are taken from and kept there, for the months and the
// documents tab.
std::vector<double> CalcularEstadisticasProveedor(const AjustesImportes& aj,
                                                  const std::vector<EmpresaRecorrida>& empresas,
                                                  const FiltroHistorial& filtro,
                                                  DocumentosLeidosHistorial* leidos = nullptr);

DescripcionHistorial DescripcionHistorialProveedor(const AjustesImportes& aj);

} // namespace brv
