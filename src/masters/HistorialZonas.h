#pragma once
// The figures of a sales zone: the sales invoices, the paid customer
// receipts, the sales notes and the paid collections of notes of the
// customers whose `Zona` is the zone's code, each with its amount in the
// main currency, described for the statistics and monthly accumulations
// tabs of the zone window.
//
// A document belongs to the zone when its customer's `Zona` holds the
// zone's code and the zone has a row in `Zonas` of the same company file:
// in another company's file the zone is matched by its code alone, whatever
// it is called there, and a file without that zone adds nothing. The zone's
// code is always bound, never written into SQL.
//
// Every kind is read and counted whatever the second-series mode says: the
// sales notes and their collections are always in the figures and in the
// balance. Receipts and collections count only when "Pagado", by their due
// date; invoice and note totals come from the totals engine, in the main
// currency.

#include "masters/HistorialTerceros.h"
#include "printing/modTotales.h"
#include "ui/HistorialFichero.h"

namespace brv {

// The kinds the zone's figures read, in the description's order.
const QStringList& ClasesZona();

// The condition that keeps the rows (alias M) whose `Cliente` is a customer
// of the zone: one value, the zone's code.
CondicionTercero CondicionClientesZona(qint32 zona);

// The documents of one kind of the zone's customers in one company file,
// highest number first: invoices and notes with their total (figure 0),
// receipts and collections with the ValorEfectoTercero figures.
std::vector<DocumentoHistorial> LeerDocumentosZona(dao::Database& bd, const AjustesImportes& aj, const QString& clase,
                                                   const FiltroHistorial& filtro);

// The statistics rows, in list order.
enum FilaEstadisticaZona {
    ezSaldo = etSaldo, ezNumFacturas = etNumFacturas, ezImporteFacturas = etImporteFacturas,
    ezNumRecibos = etNumEfectos, ezImporteRecibos = etImporteEfectos, ezNumNotas = etNumNotas,
    ezImporteNotas = etImporteNotas, ezNumCobrosNotas = etNumEfectosNotas, ezImporteCobrosNotas = etImporteEfectosNotas,
    ezFechaUltimaFactura = etFechaUltimaFactura, ezImporteUltimaFactura = etImporteUltimaFactura,
    ezFechaPrimeraFactura = etFechaPrimeraFactura, ezImportePrimeraFactura = etImportePrimeraFactura,
    ezFilas = etFilas
};
// The statistics of the zone over the companies, every pass added; the
// invoice dates as Julian days, NaN (with their amounts) when there is no
// invoice; on equal dates the company read first keeps its invoice. The
// balance is invoices + notes − paid receipts − paid collections. With
// `leidos` (the window's, DescripcionHistorial::leidos) the documents are
// taken from and kept there, for the months.
std::vector<double> CalcularEstadisticasZona(const AjustesImportes& aj, const std::vector<EmpresaRecorrida>& empresas,
                                             const FiltroHistorial& filtro,
                                             DocumentosLeidosHistorial* leidos = nullptr);

// The monthly accumulations of the zone: from the month of its earliest
// invoice or note (over every company read; the current month when there is
// none) to the month of `hoy`, each kind read once per company and each
// document placed in its month; columns in the order of the description's
// `acumulados`. This is what the window's accumulations tab computes on the
// zone's description (CalcularAcumuladosHistorial).
AcumuladosHistorial CalcularAcumuladosZona(const AjustesImportes& aj, const std::vector<EmpresaRecorrida>& empresas,
                                           qint32 zona, const QDate& hoy);

DescripcionHistorial DescripcionHistorialZona(const AjustesImportes& aj);

} // namespace brv
