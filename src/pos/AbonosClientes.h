#pragma once
// The customer credit entry: an amount a customer pays on account, sold
// nothing for. It is stored as a ticket header without lines, with the
// amount in Entrega, the on-account mark set, "Abono" in its notes and
// Facturado written as No, so every list and closing that reads tickets
// counts it. Its number is the
// next ticket number of the chosen till, taken through the numbering
// service in the same transaction that stores it, so it never collides with
// a ticket the till numbers itself. The same save sets the customer's price
// level to the rate chosen in the window.
//
// Nothing here reads a control or a setting: the window hands over the
// entry resolved once.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace dao {
class Database;
}

namespace brv {

// The fixed entries that open the list of payment methods.
inline const QString kFormaPagoEfectivo = QStringLiteral("Efectivo");
inline const QString kFormaPagoTarjeta = QStringLiteral("Tarjeta");

struct AbonoCliente {
    qint32 Cliente = 0;
    qint32 Caja = 0;
    QString FormaPago;
    double Importe = 0;  // may be negative
    int Tarifa = 1;      // the customer's price level after the save, 1 to 9
    int Moneda = 2;      // the company's main currency
    QDateTime Momento;   // now: the entry's date and time of day
};

// The tills as the window lists them: code " - " name, by code.
QStringList CajasAbono(dao::Database& bd);
// "Efectivo", "Tarjeta", then the names of the payment methods shown at the
// point of sale, by code.
QStringList FormasPagoAbono(dao::Database& bd);
// The code a remembered setting preselects: the setting as a number, 1 when
// it is empty.
qint32 CodigoRecordadoAbono(const QString& ajuste);
// The warning text of the customer ("" when none or no such customer).
QString AvisoClienteAbono(dao::Database& bd, qint32 codigo);

// Stores the entry in one immediate transaction: the credit row numbered in
// the till's range and the customer's new price level. Returns the number
// stored. An amount that is no number within bounds, a date out of range, or
// a till or customer that does not exist is refused with DatoNoValido
// before anything is written; any failure rolls both back and is thrown.
qint64 GuardarAbonoCliente(dao::Database& bd, const AbonoCliente& abono);

} // namespace brv
