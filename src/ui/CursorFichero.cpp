/*
 * Moves a recordset's current record and brings it back to a real one when a step or a search runs
 * off: steps recover through IrAlExtremo, a failed Seek through the caller's bookmark.
 */
#include "ui/CursorFichero.h"

namespace brv {

bool IrAlExtremo(dao::Recordset& rs, bool primero)
{
    try {
        primero ? rs.MoveFirst() : rs.MoveLast();
        return !rs.Eof();
    } catch (const dao::ErrorDao& e) {
        // Only the error for a missing current record means an empty table; every other one goes
        // on to the caller.
        if (e.numero() != dao::errNoHayRegistroActual)
            throw;
        return false;
    }
}

void MoverCursor(dao::Recordset& rs, Movimiento movimiento)
{
    switch (movimiento) {
    case Movimiento::Primero: IrAlExtremo(rs, true); break;
    case Movimiento::Ultimo: IrAlExtremo(rs, false); break;
    case Movimiento::Anterior:
        rs.MovePrevious();
        if (rs.Bof())
            IrAlExtremo(rs, true);
        break;
    case Movimiento::Siguiente:
        rs.MoveNext();
        if (rs.Eof())
            IrAlExtremo(rs, false);
        break;
    }
}

bool BuscarEnCursor(dao::Recordset& rs, const QVariant& clave, const QByteArray& volver)
{
    rs.Seek(QStringLiteral("="), clave);
    if (!rs.NoMatch())
        return true;
    if (!volver.isEmpty())
        rs.setBookmark(volver);
    return false;
}

} // namespace brv
