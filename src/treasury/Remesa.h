#pragma once
// The direct-debit remittance of customer receipts: the selection of the
// receipts of "Recibos de Clientes" by state and due date, each as the
// remittance window lists it (a ReciboRemesa), the marks the list starts
// with, the totals of the marked receipts, and the printed table of them.
//
// A receipt of zero or negative amount (the refund of a rectifying
// invoice) is no debit, nor is one whose amount is no figure that can be
// collected (infinite, not a number, past the bound of an amount): the
// selection leaves both out and counts them, so the window can say so, and
// no such amount is ever turned into a count of cents. Amounts are added in
// hundredths of the company's currency, each receipt's own currency
// converted first.

#include "platform/dao/Dao.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace brv {

class RejillaFlex;

// A receipt as the remittance lists it: the texts of its fields as read
// (a field without value gives ""), and the figures they stand for.
struct ReciboRemesa {
    QString NumeroRecibo, Entidad, Sucursal, DC, Cuenta, Importe, Cliente, Factura, Vencimiento, Estado, IBAN;
    int Moneda = 2;       // the currency of Importe
    double importe = 0;   // Importe as stored
};
// The receipts of a selection, in list order (the window's RecibosRemesa).
using ListaRecibosRemesa = std::vector<ReciboRemesa>;

struct SeleccionRemesa {
    ListaRecibosRemesa recibos; // in the order the database gives them
    int sinImporte = 0;    // receipts of zero or negative amount left out
    QStringList noCobrables; // numbers of the receipts left out for an amount that is no figure
};

// Every receipt whose Estado is `estado` ("Todos": any) and whose due date
// lies from `inicio` to `fin`, both included. Errors reach the caller.
SeleccionRemesa SeleccionarRecibosRemesa(dao::Database& bd, const QString& estado, const QDate& inicio,
                                         const QDate& fin);
// The message about the receipts left out ("" for none).
QString TextoRecibosSinImporte(int cuantos);
// The message about the receipts left out for an amount that is no figure
// ("" for none), naming them.
QString TextoRecibosNoCobrables(const QStringList& numeros);

// The header row of the list and the row of a receipt, in fixed columns.
QString CabeceraListaRemesa();
QString FilaListaRemesa(const ReciboRemesa& r);

// Whether the receipt has any bank data (IBAN prefix, entity, branch,
// control digits or account): the list marks those it lists.
bool TieneDatosBancarios(const ReciboRemesa& r);
// The mark after the state combo changed: the receipt is of that state (or
// the combo reads "Todos") and has an account number.
bool MarcadoTrasCambioEstado(const ReciboRemesa& r, const QString& estado);
// The marks of a new selection: a receipt listed before keeps the mark the
// user left on it (by receipt number); the others take `porDefecto`.
std::vector<bool> MarcasTrasRecarga(const ListaRecibosRemesa& recibos, const QHash<QString, bool>& anteriores,
                                    const std::function<bool(const ReciboRemesa&)>& porDefecto);

// An amount held in currency `moneda` as a count of the smallest unit of
// currency `destino`: hundredths of a euro (2), or whole pesetas (1). An
// amount in the other currency is converted at the rate first (currency 1
// divided by it gives currency 2); halves are rounded away from zero.
// Nothing for an amount that is no figure within the bound of an amount.
std::optional<qint64> UnidadesDeImporte(double importe, int moneda, int destino, double cambio);
// The amount of a receipt in those units of the company's main currency.
std::optional<qint64> ImporteEnUnidades(const ReciboRemesa& r, int monedaPrincipal, double cambio);

struct TotalesRemesa {
    int numero = 0;
    qint64 unidades = 0; // in ImporteEnUnidades's units
    int noCobrables = 0; // marked receipts whose amount is no figure: counted, not added
};
TotalesRemesa TotalesMarcados(const ListaRecibosRemesa& recibos, const std::vector<bool>& marcas, int monedaPrincipal,
                              double cambio);
// A total as the window shows it, with the main currency's decimals.
QString TextoUnidades(qint64 unidades, int monedaPrincipal);

// Writes a corrected domestic account into the receipt: entity, branch,
// control digits and number as given, and the IBAN prefix of that account
// (in the country its prefix had, Spain when it had none), or none when the
// account is not whole; the rest of the receipt stays. False when there is
// no such receipt. Errors reach the caller.
bool CambiarCuentaRecibo(dao::Database& bd, qint32 recibo, const QString& entidad, const QString& sucursal,
                         const QString& dc, const QString& cuenta);

// The printed table of the marked receipts: a heading row, one row per
// marked receipt in list order (number, state, amount, customer, due date,
// invoice, account), and a row of totals.
RejillaFlex RellenarRejillaListado(const ListaRecibosRemesa& recibos, const std::vector<bool>& marcas,
                                   const TotalesRemesa& totales, int monedaPrincipal);

} // namespace brv
