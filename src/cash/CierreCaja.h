#pragma once
// The closing list of a till and its figures: the tickets a closing takes
// (one row per payment split), the till's open money records (customer
// receipts, cash income, collections of sales notes, payments to
// suppliers, agents and employees, cash expenses, payments of purchase
// notes), the summary of cash and card, the tax bases per company rate,
// the persons served, the starting cash of the shift, the drawer total, the
// expected cash and the checks that allow the closing.
//
// Every figure is a value computed here and handed to the window, which
// only formats it; the closing run stores these values, never label texts.
// Every ticket of the selection is listed, and the figures are the sums of
// the rows (to the cent: each row amount is rounded to the main
// currency before it is added). Each amount is counted in the method it was
// taken in: a receipt the till collected by card is a card row, with the
// card takings and out of the drawer. A parked ticket has not been paid,
// whatever method and amount the screen gave it: it is listed, marked
// "APLAZADO. ", with no money, no base and no persons, and the closing
// leaves it pending, so it counts in the closing in which it is paid. A past
// closing shows again exactly the tickets it took: those it stamped with
// its number.
//
// The ticket totals come from the one totals engine, with the closing's own
// variant of it (OpcionesTotalesCierreCaja). A failure is thrown: the window
// shows it and keeps no half-built figures.

#include "platform/dao/Dao.h"
#include "printing/modTotales.h"
#include "printing/modTotalesDocumento.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace brv {

// ---- Document totals of the closing -----------------------------------------

// The closing's variant of the totals engine: line quantities rounded to the
// quantity decimals before the line amounts are worked out.
OpcionesTotales OpcionesTotalesCierreCaja(bool ticket_destacado = false);

// All totals of a stored document with the closing's variant (zeros for a
// document that is not found; a document that cannot be read throws).
TotalesDocumento calcula_documento_cierre_caja(dao::Database& bd, qint32 numero, const QString& cadena,
                                               const AjustesImportes& ajustes, const QString& fichero_mdb = {},
                                               bool ticket_destacado = false);
// One named total ("Total", "Total Destacado", "Base 21%", "IVA 10%", "Suma
// Neto", ...) of that computation, in the main currency, as display text:
// "Total" with the document-total decimals, the rest with the main
// currency's; "" when the main currency is neither 1 nor 2.
QString dime_total_documento_cierre_caja(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                                         const QString& cadena, const QString& fichero_mdb, const QString& dato);

// ---- Set-up of the closing window -------------------------------------------

struct PreparacionCierreCaja {
    QString caja;          // "code - name", or the code and the not-found mark
    QString fecha;         // today, "dd-mm-yyyy"
    QDate dia;             // the closing day
    QString textoDual;     // caption of the two-currency switch
    bool dualVisible = false;
    // "Ya existe un cierre de caja con fecha ..." when the day already has a
    // sales invoice written by a closing; empty otherwise.
    QString avisoFacturaCierre;
};
// Reads the till's name and the day's closing invoices from `bd`; errors are thrown.
PreparacionCierreCaja prepara_cierre_caja(dao::Database& bd, qint32 CajaActual, const AjustesImportes& ajustes);

// ---- The closing list -------------------------------------------------------

// Which tickets the list takes.
enum class ModoCierreCaja {
    Pendientes,   // the till's tickets that no closing has taken (the closing itself)
    Factura,      // the till's tickets turned into one invoice
    FranjaFechas, // the till's tickets of a range of days
    Dia,          // the till's tickets of the closing day
    Historico,    // the tickets and money records of a past closing
};

// What the window's controls and settings ask for, resolved into values.
struct EntradaCierreCaja {
    qint32 CajaActual = 0;
    qint32 ResultadoSeleccion = -1;       // 0 or more: a past closing
    bool chkFacturado = false;            // the read-only modes
    bool chkFac = false;
    QString txtNumFac;
    bool chkFranjaFecha = false;
    QString txtFecha1, txtFecha2;         // as typed
    QDate dia;                            // the closing day
    bool chkAplazados = false;            // leave deferred tickets out
    QString txtImporteCaja;               // the counted cash as typed
    // Settings and right, resolved once by the caller.
    bool figurasOcultas = false;          // MostrarDatosCierre "No" and no right C151
    bool obligaCuadre = false;            // ObligaCuadreCaja "Si"
    bool impedirAplazados = false;        // ImpedirCierresAplazados "Si"
    QString turno;                        // Tickets\UltimoTurno

    ModoCierreCaja modo() const;
    // The settings and the current user's right, read from the store.
    void leerAjustes();
};

// The kinds of row of the list: tickets, then the kinds of money record.
// The collections of sales notes and the payments of purchase notes are
// cash that enters and leaves the drawer like any other record: they are
// listed, counted in the drawer, stored with the closing and stamped by it.
enum class ClaseFilaCierre {
    Ticket, ReciboCliente, Ingreso, PagoProveedor, PagoRepresentante, PagoEmpleado, Gasto, CobroNotaVenta,
    PagoNotaCompra
};
inline constexpr int kClasesRegistroCierre = 8; // the money record kinds
// The slot of a money record kind in CifrasCierreCaja::registros.
inline constexpr size_t RegistroDeClase(ClaseFilaCierre c) { return size_t(c) - 1; }

struct FilaCierreCaja {
    ClaseFilaCierre clase = ClaseFilaCierre::Ticket;
    QString formaPago;     // tickets: the method of the row; a receipt: the method it was taken with
    qint32 numero = 0;     // the internal ticket number, or the record's key
    QDate fecha;
    double importe = 0;    // main currency, rounded to its decimals
    QString descripcion;
    bool efectivo = false; // a row paid with "Efectivo" (a money record that names no method too)
    // A parked ticket: its one row carries no amount, base or persons, and
    // is in no count; `sinCobrar` is what the ticket asks for (its total
    // with its tip), which it has not been paid.
    bool aplazado = false;
    double sinCobrar = 0;
    // Ticket rows: this row's part of the ticket's tax base at each company
    // rate (slots as AjustesImportes::TiposIVA), main currency, rounded.
    std::array<double, 5> bases{};

    QString documento() const; // "Ticket de Venta", "Recibo de Cliente", ...
};

// One kind of money record: its sum and count.
struct CifraRegistrosCierre {
    double suma = 0;
    qint32 cuenta = 0;
};

struct CifrasCierreCaja {
    double SumaTicketsEfectivo = 0, SumaTicketsTarjeta = 0;
    qint32 NumTicketsEfectivo = 0, NumTicketsTarjeta = 0; // rows
    std::array<double, 5> BasesEfectivo{}, BasesTarjeta{};
    // The sales of the counted tickets at each company rate (slots as
    // BasesEfectivo), VAT included, ticket by ticket: each rate's base with
    // its VAT, the ticket's last rate taking what is left of its total, so
    // a ticket's rates add up to its total.
    std::array<double, 5> VentasTipo{};
    qint32 TotalPersonas = 0;
    bool HayTicketsAplazados = false;
    // Lowest and highest internal number of the cash and of the card rows.
    std::optional<qint32> PrimerTicketEfectivo, UltimoTicketEfectivo, PrimerTicketTarjeta, UltimoTicketTarjeta;
    // Receipts, income, supplier, agent and employee payments, expenses,
    // sales-note collections and purchase-note payments (RegistroDeClase).
    std::array<CifraRegistrosCierre, kClasesRegistroCierre> registros{};
    // What separates the lines of the listed tickets from their takings
    // (SumaTicketsEfectivo + SumaTicketsTarjeta), each summed ticket by
    // ticket in the main currency: the ticket discounts taken off the lines,
    // the tips added to them, and what the tickets left owing (their total
    // less what they brought in; a credit entry, which sells nothing, leaves
    // its whole amount as a negative figure here).
    double DescuentosTickets = 0, Propinas = 0, PendienteCuenta = 0;
    // Money records taken with a method other than cash (receipts the till
    // collected by card): card rows of the list, counted in
    // SumaTicketsTarjeta and NumTicketsTarjeta, and kept out of their kind's
    // sum and of the drawer.
    double RegistrosTarjeta = 0;
    double SaldoInicial = 0;       // the starting cash
    double Total = 0;              // the drawer: cash tickets, records and starting cash (card out)
    double DineroContabilizado = 0; // the expected takings: the total plus the card tickets

    double efectivoMasTarjeta() const { return SumaTicketsEfectivo + SumaTicketsTarjeta; }
};

// One payment split of a ticket: its method and what was given with it,
// in the main currency. A ticket paid with one method is one split.
struct PagoTicketCierre {
    QString forma;
    double entrega = 0;
};
// The splits of a ticket's payment columns: the first method, then the
// second and the third where they are named (a third without a second is
// the second split); a ticket paid with one method (none of the other two
// named) is one split of its method and amount given. The amounts as given.
std::vector<PagoTicketCierre> PartesPagoTicket(const QString& forma, double entrega,
                                               const std::array<QString, 3>& formas,
                                               const std::array<double, 3>& entregas);
struct RepartoTicketCierre {
    double cobrado = 0;            // what the ticket brought in
    std::vector<double> importes;  // each split's part of it, in the splits' order; they add up to it
};
// What a ticket that asks for `debido` (its total with its tip) brings in,
// and each split's part of it. What was given is the splits' amounts (with
// none, the ticket's `entrega`). On account the ticket brings in exactly
// what was given, nothing when nothing was; otherwise what was given up to
// what was asked, and a ticket with nothing recorded as given was paid
// whole. Change comes out of what was given in cash first ("Efectivo",
// from the last such split back), then out of the other methods, so the
// card keeps what it was charged.
RepartoTicketCierre RepartirTicketCierre(double debido, double entrega, bool cuenta,
                                         const std::vector<PagoTicketCierre>& partes, int decimales);

// Why the counted cash typed in the closing is refused: its digits make no
// amount within bounds ("El importe contado en caja no es válido."). A text
// without a digit (the prompt, nothing typed) is not refused: it is not a
// count. The closing's checks and its run read the count alike.
std::optional<QString> MotivoImporteContadoNoValido(const QString& texto);

// The stored closing shown in the historic mode.
struct CierreGuardado {
    qint32 numero = 0;
    qint32 caja = 0;
    QDate fecha;
    double saldoInicial = 0, total = 0, importeCaja = 0;
    QString empleado;
    std::optional<qint32> primerEfectivo, ultimoEfectivo, primerTarjeta, ultimoTarjeta;
};
// The closing of that number; nothing when there is none. Range texts that
// hold no whole number throw.
std::optional<CierreGuardado> LeerCierreGuardado(dao::Database& bd, qint32 numero);

struct ResultadoCierreCaja {
    ModoCierreCaja modo = ModoCierreCaja::Pendientes;
    qint32 caja = 0;              // the till listed
    QDate fecha;                  // the closing day: the day the list was built (a past closing: its own)
    std::vector<FilaCierreCaja> filas;
    CifrasCierreCaja cifras;
    QString TxtFecha;             // the date or dates of the list
    QString MensajeCierre;        // "No existe ningún ticket pendiente..." when the selection is empty
    bool hayRegistros = false;    // the money records were read (not after an empty selection)
    bool totalesFinales = false;  // the starting cash and the total were worked out
    std::optional<CierreGuardado> cierre; // the past closing shown
    QString cajaCierre;           // its till, "code - name"
    bool cerrable = false;        // the till may be closed with these figures
    bool mostrarTotal = false;    // the hidden total is shown (the counted cash matches)
    QStringList avisos;           // messages of the checks, in order
};

// The closing list and its figures. Errors (a query that cannot run, a
// past closing that does not exist, a date that is no date) are thrown.
ResultadoCierreCaja calcula_cierre_caja(dao::Database& bd, const EntradaCierreCaja& entrada,
                                        const AjustesImportes& ajustes);

// The selection of the tickets of a closing list, the headers under the
// alias M: a till's pending tickets, those of an invoice, of some days, or
// those a past closing (`cierre`) stamped.
SeleccionDocumentos SeleccionTicketsCierre(const EntradaCierreCaja& entrada,
                                           const std::optional<CierreGuardado>& cierre);
// The statement that reads the money records of kind `clase` (not Ticket)
// that `donde` picks (a condition on the record's table, ? for its values),
// in the order of their keys; `pendientes`: a till's open records, without
// those invoiced elsewhere. Empty for Ticket.
QString SentenciaRegistrosCierre(dao::Database& bd, ClaseFilaCierre clase, const QString& donde, bool pendientes);

// A past closing and the figures its list gives (calcula_cierre_caja for
// that closing; its rows are not kept).
struct CierreCalculado {
    CierreGuardado cierre;
    CifrasCierreCaja cifras;
};
// The past closings that `donde` picks (a condition on "Histórico Cierres
// Caja" under the alias H, its ? bound to `parametros`), in number order,
// with their figures: each closing's tickets found through their stamp and
// the money records of all of them read in one walk per kind, each handed
// to its own closing, so the cost follows the closings' own tickets and
// records, not the tills' history. Errors are thrown.
std::vector<CierreCalculado> CalcularCierresGuardados(dao::Database& bd, const QString& donde,
                                                      const QVariantList& parametros, const AjustesImportes& ajustes);

} // namespace brv
