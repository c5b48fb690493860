#pragma once
// Single fields of single records of the company tables, by key, on the
// shared connection: whether a key exists, the display text of a column,
// one column written back, the article that a supplier's reference stands
// for, and a table's column names. Each call opens the table, seeks the key
// on the table's first index (the key of its code column) and closes it.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace brv {

// The mark shown beside a code that does not exist.
inline const QString kNoExiste = QStringLiteral(" ¡¡ NO EXISTE !! ");

// Whether a row with that key exists (first, respectively second, index).
// Errors show the error box and answer False.
bool ExisteClave(const QString& tabla, const QVariant& clave);
bool ExisteClaveSegundoIndice(const QString& tabla, const QVariant& clave);
// The column of the row with that key, as display text; with conCodigo the
// key, " - " and the text. Not found: "" or the key, and with marcarFalta the
// " ¡¡ NO EXISTE !! " mark. Never fails: an error gives what was built so far.
QString LeerCampoTabla(const QString& tabla, const QVariant& clave, const QString& campo, bool conCodigo,
                       bool marcarFalta);
// Writes the column of the row with that key. A key without a row, or any
// error, shows the error box and answers False; nothing is written then.
bool GuardarCampoTabla(const QString& tabla, const QVariant& clave, const QString& campo, const QVariant& valor);
// The article reference for a code typed where an article is expected: the
// code itself when it is a reference, else the reference of the article whose
// supplier reference it is, else the code unchanged ("" after an error).
QString BuscarReferenciaArticulo(const QString& codigo);
// The table's column names in column order (empty after an error, which the
// error box shows).
QStringList CamposTabla(const QString& tabla);

} // namespace brv
