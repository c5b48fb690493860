#pragma once
// The plan SQLite makes for a statement on a database file, read on a raw
// connection of its own (the data layer runs no EXPLAIN) with the layer's
// Spanish collation, which the text columns use, and its Jet functions: one
// line per step, or the engine's message when the statement cannot be
// prepared.

#include "platform/dao/Interno.h"

#include <QString>

#include <sqlite3.h>

namespace pruebas {

inline QString PlanDeConsulta(const QString& fichero, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(fichero.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    dao::interno::registrarFunciones(db);
    sqlite3_stmt* st = nullptr;
    QString plan;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + QLatin1Char('\n');
    else
        plan = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return plan;
}

} // namespace pruebas
