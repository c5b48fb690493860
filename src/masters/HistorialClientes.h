#pragma once
// The history of a customer: the sales documents, receipts and note
// collections that carry the customer's code, each with its amount in the
// main currency, described for the history tabs of the customer window
// (statistics with the balance and the first and last invoice, monthly
// accumulations, documents with the running balance).
//
// Every kind is read and counted whatever the second-series mode says: the
// sales notes and their collections are always listed and always in the
// figures. A ticket whose amount handed over is empty counts as handed
// nothing; an amount handed over in the other currency is converted before
// it is compared or added; a ticket paid with more than its total counts
// its total as paid (the change went back), in the balances and in the
// amount collected alike.

#include "masters/HistorialTerceros.h"
#include "ui/HistorialFichero.h"
#include "printing/modTotales.h"

#include <cmath>
#include <limits>

namespace brv {

// The kinds of the documents tab, in the chooser's order.
const QStringList& ClasesDocumentosCliente();

// The figures each kind's reader gives a document.
// (The "Entrega" cell comes last: a kind with fewer figures leaves it empty.)
// A ticket an invoice took (and the ticket that cancels it) is listed with
// its total and what was handed over, but counts through the invoice: it
// adds nothing to the balance, the counts or the sums.
enum ValorTicketCliente {
    vtTotal = 0,      // the ticket's total
    vtCobrado = 1,    // what was paid on it (never more than its total); 0 when it does not count
    vtPendiente = 2,  // what enters the balance: the total less what was paid on it; 0 when it does not count
    vtEntrega = 3,    // the "Entrega" cell: nothing, the total or what was handed over
    vtCuenta = 4,     // 1 when the ticket counts in the figures, else 0
    vtTotalCifra = 5, // the total when it counts, else 0
};
// Receipts and collections of notes carry the ValorEfectoTercero figures.

// What a ticket contributes: the total, what was handed over (already in
// the main currency), and the rule of the documents list.
struct EntregaTicket {
    double celda = 0;     // shown in "Entrega"
    double cobrado = 0;   // subtracted from the balance
    double pendiente = 0; // total − cobrado
};
EntregaTicket ReglaEntrega(double total, double entrega, int decimalesTotal);

// An amount handed over or an instalment held in `moneda`, rounded to that
// currency's decimals and converted to the main currency.
double ImporteClienteEnMonedaPrincipal(const AjustesImportes& aj, const QVariant& importe, int moneda);

// The documents of one kind of the customer in one company file, highest
// number first, with their figures (amounts through the totals engine).
std::vector<DocumentoHistorial> LeerDocumentosCliente(dao::Database& bd, const AjustesImportes& aj,
                                                      const QString& clase, const FiltroHistorial& filtro);

// The statistics rows, in order.
enum FilaEstadisticaCliente {
    ecSaldo, ecNumFacturas, ecImporteFacturas, ecNumRecibos, ecImporteRecibos, ecNumNotas, ecImporteNotas,
    ecNumCobrosNotas, ecImporteCobrosNotas, ecNumTickets, ecImporteTickets, ecCobradoTickets,
    ecFechaUltimaFactura, ecImporteUltimaFactura, ecFechaPrimeraFactura, ecImportePrimeraFactura, ecFilas
};
// The statistics over the companies, every pass added; the invoice dates
// as Julian days, NaN (with their amounts) when there is no invoice. With
// `leidos` (the window's, DescripcionHistorial::leidos) the documents are
// taken from and kept there, for the months and the documents tab.
std::vector<double> CalcularEstadisticasCliente(const AjustesImportes& aj, const std::vector<EmpresaRecorrida>& empresas,
                                                const FiltroHistorial& filtro,
                                                DocumentosLeidosHistorial* leidos = nullptr);

DescripcionHistorial DescripcionHistorialCliente(const AjustesImportes& aj);

} // namespace brv
