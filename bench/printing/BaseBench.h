#pragma once
// What the printing benchmarks share: the company figures (euros, the usual
// VAT rates) and a company database in a temporary folder.

#include "printing/modTotales.h"
#include "platform/dao/Dao.h"
#include "schema/Esquema.h"

#include <QTemporaryDir>

namespace bench {

inline brv::AjustesImportes AjustesEuros()
{
    brv::AjustesImportes a;
    a.MonedaPrincipal = 2;
    a.TiposIVA = {0, 4, 10, 21, 0};
    return a;
}

// A company database "01.MDB" with these tables, removed with the object.
struct BaseBench {
    QTemporaryDir carpeta;
    dao::Database bd;

    explicit BaseBench(const std::vector<dao::TableDef>& tablas)
    {
        bd = dao::Database::CreateDatabase(carpeta.filePath(QStringLiteral("01.MDB")));
        brv::esquema::CrearTablas(bd, tablas);
    }
};

} // namespace bench
