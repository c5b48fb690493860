/*
 * Counts the customers that name a zone and turns a count into warning text; neither calls the
 * other, so the caller passes the count on.
 */
#include "masters/modZonas.h"

namespace brv {

qint64 ClientesDeZona(dao::Database& bd, qint32 zona)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [Clientes] AS C WHERE C.[Zona]=?"),
                                         {zona}, dao::dbOpenSnapshot);
    // No row or a null count both read as zero customers.
    return rs.Eof() || rs.value(0).isNull() ? 0 : rs.value(0).toLongLong();
}

QString AvisoEliminarZona(qint64 clientes)
{
    if (clientes <= 0)
        return QString();
    return QStringLiteral("\n\nEsta zona está en uso: %1 cliente(s) la tienen como zona.\n"
                          "Conservarán el código de la zona eliminada.")
        .arg(clientes);
}

} // namespace brv
