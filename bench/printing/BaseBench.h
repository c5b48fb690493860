#pragma once
// What the printing benchmarks share: the company figures of the printing
// tests (euros, the usual rates), a company database in a temporary folder,
// and the same file opened through the raw sqlite3 C API for the floors.

#include "Proporcion.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Interno.h" // the collation, so that the raw connection reads the same tables
#include "printing/AjustesPrueba.h"
#include "schema/Esquema.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <stdexcept>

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

// The company file opened past our layer, with the text collation its tables name.
class Crudo {
public:
    explicit Crudo(const BaseBench& base)
    {
        const QByteArray ruta = base.carpeta.filePath(QStringLiteral("01.MDB")).toUtf8();
        if (sqlite3_open_v2(ruta.constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("the company file cannot be opened");
        sqlite3_create_collation(db_, "ESPANOL", SQLITE_UTF8, nullptr,
                                 [](void*, int na, const void* a, int nb, const void* b) {
                                     return dao::interno::compararTexto(static_cast<const char*>(a), na,
                                                                        static_cast<const char*>(b), nb);
                                 });
    }
    ~Crudo() { sqlite3_close_v2(db_); }
    Crudo(const Crudo&) = delete;
    Crudo& operator=(const Crudo&) = delete;
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// A statement prepared on the raw connection, finalized with the object.
class Preparada {
public:
    Preparada(const Crudo& c, const char* sql)
    {
        if (sqlite3_prepare_v2(c.get(), sql, -1, &st_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(c.get()));
    }
    ~Preparada() { sqlite3_finalize(st_); }
    Preparada(const Preparada&) = delete;
    Preparada& operator=(const Preparada&) = delete;
    sqlite3_stmt* get() const { return st_; }

private:
    sqlite3_stmt* st_ = nullptr;
};

} // namespace bench
