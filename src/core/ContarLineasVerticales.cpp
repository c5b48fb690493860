/*
 * Gives the largest "Vertical" value among the rows of the query, and 1 when there are no rows or
 * none exceeds 1. A query that opens no recordset throws error 91.
 */
#include "core/ImprimirListas.h"

#include "core/ModBasedatos.h"
#include "platform/dao/Dao.h"

namespace brv {

int ContarLineasVerticales(dao::Database& base, const QString& sql)
{
    std::optional<dao::Recordset> rs = abrirRecordset(base, sql);
    if (!rs)
        throw ErrorNumerado(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
    int resultado = 1;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QVariant vertical = (*rs)(QStringLiteral("Vertical"));
        // Nulls are skipped: 2, null, 5 gives 5.
        if (!vertical.isNull() && vertical.toInt() > resultado)
            resultado = vertical.toInt();
    }
    rs->Close();
    return resultado;
}

} // namespace brv
