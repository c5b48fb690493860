#include "core/ImprimirListas.h"

#include "platform/dao/Dao.h"

namespace brv {

int ContarLineasVerticales(dao::Database& base, const QString& sql)
{
    dao::Recordset rs = base.OpenRecordset(sql, dao::dbOpenDynaset);
    int resultado = 1;
    while (!rs.Eof()) {
        const QVariant vertical = rs(QStringLiteral("Vertical"));
        if (!vertical.isNull() && vertical.toInt() > resultado)
            resultado = vertical.toInt();
        rs.MoveNext();
    }
    rs.Close();
    return resultado;
}

} // namespace brv
