#pragma once
// What the printing benchmarks share: the company figures of the printing
// tests (euros, the usual rates) and a company database in a temporary folder.

#include "platform/dao/Dao.h"
#include "printing/AjustesPrueba.h"
#include "schema/Esquema.h"

#include <QTemporaryDir>

namespace bench {

using pruebas::AjustesEuros;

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
