#pragma once
// Next numbers of the company tables: a five-digit counter inside a
// two-digit document series, the next ticket of a ticket series, and the
// next code of a table numbered without series.
//
// The Siguiente* routines only read: nothing reserves the number they give.
// Code that stores a new numbered record uses the Tomar* routines, which
// take the number and add the record with it inside one immediate
// transaction, so that two processes on one data folder never store the
// same number; the table's unique key guards it as well.

#include "platform/dao/Dao.h"

#include <QString>

#include <functional>
#include <vector>

namespace brv {

// Series 99 asks for the table's last key plus one; any other series s gives
// the next five-digit counter of the numbers s × 100000 + counter, and a
// series whose counter reached 99999 is refused with an error (its next
// number would be another series'). A skip value other than 0 gives "1".
// Errors reach the caller.
QString SiguienteNumeroSerie(const QString& tabla, qint32 salto, qint32 serie);
// The table's last key (first column, in the order of its first index) plus
// one, "1" for an empty table; a key that is no number comes back unchanged.
// Never fails: an unreadable table gives "1".
QString SiguienteNumeroDocumento(const QString& tabla, qint32 salto);
// The next ticket number of the series (the series digits followed by seven
// digits); the first of the series when it has none or its table cannot be
// read. A series whose range is full is refused with an error.
QString SiguienteNumeroTicket(const QString& serie);

// The same on a given connection (the routines above use the shared one).
QString SiguienteNumeroSerie(dao::Database& bd, const QString& tabla, qint32 salto, qint32 serie);
QString SiguienteNumeroDocumento(dao::Database& bd, const QString& tabla, qint32 salto);
// The next code of a table whose numeric codes have at most `cifras`
// digits: the last code plus one while it has no more, else the lowest
// number from 1 that no record holds; "" when every one is taken. A table
// that cannot be read is an error.
QString SiguienteCodigoHasta(dao::Database& bd, const QString& tabla, int cifras);
QString SiguienteNumeroTicket(dao::Database& bd, const QString& serie);
// The same, for code that stores the ticket in its own transaction: a
// table that cannot be read is an error too, never the first number.
QString SiguienteNumeroTicketComprobado(dao::Database& bd, const QString& serie);

// Fills the other columns of the new record (the recordset is in AddNew).
using RellenarRegistro = std::function<void(dao::Recordset&)>;

// Inside one immediate transaction: takes the number that `siguiente` gives,
// adds a record to the table with it in the key column (the first column of
// the table's first index), lets `rellenar` fill the rest and stores it.
// Returns the number stored. Any error rolls the whole back and is thrown.
QString TomarNumeroYGuardar(dao::Database& bd, const QString& tabla, const std::function<QString()>& siguiente,
                            const RellenarRegistro& rellenar);
// A document of series s: stores s × 100000 + the next counter.
QString TomarNumeroSerie(dao::Database& bd, const QString& tabla, qint32 serie, const RellenarRegistro& rellenar);
// A record of a table numbered without series.
QString TomarNumeroDocumento(dao::Database& bd, const QString& tabla, const RellenarRegistro& rellenar);
// Several records of a table numbered without series, in one transaction:
// `cuantos` consecutive numbers from the next free one, each stored as
// TomarNumeroDocumento stores one (`rellenar` gets the record's place, 0
// first). Gives the numbers stored, in order.
std::vector<QString> TomarNumerosDocumento(dao::Database& bd, const QString& tabla, int cuantos,
                                           const std::function<void(dao::Recordset&, int)>& rellenar);
// A ticket of the series, in "Cabecera Tickets de Venta".
QString TomarNumeroTicket(dao::Database& bd, const QString& serie, const RellenarRegistro& rellenar);

} // namespace brv
