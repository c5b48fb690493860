#pragma once
// The cursor of a record or document window over its table: a table-type
// recordset on one of the table's indexes whose current record is the one
// shown. The moves stay on the end record past either end, and a key that
// is not there leaves the cursor where it was.

#include "platform/dao/Dao.h"

namespace brv {

enum class Movimiento { Primero, Ultimo, Anterior, Siguiente };

// To the first or the last record; false when the table has none.
bool IrAlExtremo(dao::Recordset& rs, bool primero);
// One move: before the first record it stays on the first, past the last on the last.
void MoverCursor(dao::Recordset& rs, Movimiento movimiento);
// Seeks the key on the current index; when no record has it, goes back to
// the bookmark `volver` (when there is one) and answers false.
bool BuscarEnCursor(dao::Recordset& rs, const QVariant& clave, const QByteArray& volver);

} // namespace brv
