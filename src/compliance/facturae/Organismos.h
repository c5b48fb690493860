#pragma once
// The public bodies a sales invoice is addressed to: the administrative
// centres of table ORGANISMOS (code, name and address), the lookup the
// Facturae file makes of each centre, and the reads and writes of the
// public-sector e-invoice window.
//
// The table has no key: one code may stand in several rows, and whichever
// row the database gives first is the one read. Codes and names travel as
// parameters, so a quote in them is stored and found like any other text.

#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace brv {

inline const QString kTablaOrganismos = QStringLiteral("ORGANISMOS");

// The seven columns of a centre, in their order.
const QStringList& ColumnasOrganismo();

// One centre: the values of ColumnasOrganismo(), in that order ("" for Null).
struct Organismo {
    QString CentreCode, Name, Address, PostCode, Town, Province, CountryCode;
};

// The value of one column of the centre with that code, in upper case
// (accented letters included); "" when no centre has the code, the column
// does not exist, the value is Null or anything fails.
QString leerDatoOrganismo(const QString& codigo, const QString& columna);
QString leerDatoOrganismo(dao::Database& bd, const QString& codigo, const QString& columna);

// The centre with that code as stored; nothing when there is none. A
// failed read is thrown.
std::optional<Organismo> LeerOrganismo(dao::Database& bd, const QString& codigo);

// Every centre as (code, name), in the order the table gives them, leaving
// out rows whose code is empty, Null or "0". A failed read is thrown.
std::vector<std::pair<QString, QString>> ListaOrganismos(dao::Database& bd);

// Updates the rows of the centre's code with its seven values, or adds a row
// when no row has that code. Throws ErrorNumerado with the reason when the
// code is empty or the write fails.
void GuardarOrganismo(dao::Database& bd, const Organismo& o);

} // namespace brv
