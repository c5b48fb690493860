#pragma once
// The Spanish bank entities of table "BIC": the BIC and the bank's name by
// four-digit entity code, and the forms an entity code and a BIC must have
// before they are stored.

#include <QString>

namespace brv {

// The placeholder a lookup may answer for an entity that is not in the
// table: eleven X, the full width of a BIC. It is shown, never stored.
inline const QString kBicDesconocido = QStringLiteral("XXXXXXXXXXX");

// The BIC of the entity whose code equals `entidad` exactly (no padding, no
// trimming): "" when there is none, or the placeholder when `rellenarConX`.
// Reads the open company's file through a connection of its own; throws
// when the file or the table cannot be read, or the matched BIC is null.
QString BuscarBic(const QString& entidad, bool rellenarConX);

// The name of the entity whose code equals `entidad`, blanks as stored;
// "" when there is none or it was stored without a name. Throws as BuscarBic.
QString NombreBanco(const QString& entidad);

// An entity code is exactly four digits.
bool EsEntidadBancaria(const QString& codigo);

// A BIC as ISO 9362 writes it: four letters of the bank, two of the
// country, two letters or digits of the location and, optionally, three
// letters or digits of the branch, all in upper case. The placeholder is not one.
bool EsBic(const QString& bic);

} // namespace brv
