#pragma once
// The floor's side of a benchmark on a company file: a raw sqlite3
// connection with the layer's Spanish collation registered (the text
// columns and indexes use it), and statements prepared or the run stopped.

#include "platform/dao/Interno.h"

#include <QDate>
#include <QString>

#include <sqlite3.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

// Opens the file read-write in WAL with synchronous=FULL, as the layer does.
inline sqlite3* AbrirCrudoEscritura(const QString& fichero)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(fichero.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_create_collation(db, "ESPANOL", SQLITE_UTF8, nullptr,
                             [](void*, int na, const void* a, int nb, const void* b) {
                                 return dao::interno::compararTexto(static_cast<const char*>(a), na,
                                                                    static_cast<const char*>(b), nb);
                             });
    return db;
}

// Opens the file read-only, the collation registered, for a floor that
// only reads.
inline sqlite3* AbrirCrudoLectura(const QString& fichero)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(fichero.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_create_collation(db, "ESPANOL", SQLITE_UTF8, nullptr,
                             [](void*, int na, const void* a, int nb, const void* b) {
                                 return dao::interno::compararTexto(static_cast<const char*>(a), na,
                                                                    static_cast<const char*>(b), nb);
                             });
    return db;
}

inline sqlite3_stmt* PrepararCrudo(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", sql, sqlite3_errmsg(db));
        std::abort();
    }
    return st;
}

// The count a prepared "SELECT Count(*)" gives, run again from the start.
inline std::size_t CuentaCruda(sqlite3_stmt* cuenta)
{
    sqlite3_reset(cuenta);
    return sqlite3_step(cuenta) == SQLITE_ROW ? std::size_t(sqlite3_column_int64(cuenta, 0)) : 0;
}

// The first column of the first row of a query, as a number.
inline double UnoCrudo(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = PrepararCrudo(db, sql);
    sqlite3_step(st);
    const double v = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    return v;
}

// Whether the plan of `sql` (a query, without EXPLAIN) names the index `indice`.
inline bool UsaIndiceCrudo(sqlite3* db, const char* sql, const char* indice)
{
    const std::string plan = std::string("EXPLAIN QUERY PLAN ") + sql;
    sqlite3_stmt* st = PrepararCrudo(db, plan.c_str());
    bool usa = false;
    while (sqlite3_step(st) == SQLITE_ROW)
        usa = usa || std::strstr(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)), indice) != nullptr;
    sqlite3_finalize(st);
    return usa;
}

// A text bound to a statement's parameter (copied).
inline void TextoCrudo(sqlite3_stmt* st, int i, const QString& t)
{
    const QByteArray b = t.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// A statement run to its end and made ready again.
inline void PasoCrudo(sqlite3_stmt* st)
{
    while (sqlite3_step(st) == SQLITE_ROW) {
    }
    sqlite3_reset(st);
}

// A document's snapshot as the floors take it: its total by `totales`
// (the number bound first), its header copied by `cabecera` (moment,
// total, number), its lines by `lineas` under the header row's ID.
inline void InstantaneaCruda(sqlite3* db, sqlite3_stmt* totales, sqlite3_stmt* cabecera, sqlite3_stmt* lineas,
                             qint64 numero, const QString& momento)
{
    sqlite3_bind_int64(totales, 1, numero);
    sqlite3_step(totales);
    const double total = sqlite3_column_double(totales, 0);
    sqlite3_reset(totales);
    TextoCrudo(cabecera, 1, momento);
    sqlite3_bind_double(cabecera, 2, total);
    sqlite3_bind_int64(cabecera, 3, numero);
    PasoCrudo(cabecera);
    sqlite3_bind_int64(lineas, 1, sqlite3_last_insert_rowid(db));
    sqlite3_bind_int64(lineas, 2, numero);
    PasoCrudo(lineas);
}

// The instalments of one party (`columna` = `codigo`) in a receipts or
// payments table: how many are "Pagado", their amount, and the amount of
// every one, each amount rounded to cents.
inline std::vector<double> EfectosCrudos(sqlite3* db, const char* tabla, const char* columna, int codigo)
{
    sqlite3_stmt* st = PrepararCrudo(db, (std::string("SELECT Total(Estado='Pagado'), Total(CASE WHEN Estado='Pagado' "
                                                      "THEN round(Importe,2) END), Total(round(Importe,2)) FROM [") +
                                          tabla + "] WHERE [" + columna + "]=?1")
                                             .c_str());
    sqlite3_bind_int(st, 1, codigo);
    sqlite3_step(st);
    std::vector<double> r{sqlite3_column_double(st, 0), sqlite3_column_double(st, 1), sqlite3_column_double(st, 2)};
    sqlite3_finalize(st);
    return r;
}

// The date of a stored "yyyy-MM-dd HH:mm:ss" text, read digit by digit.
inline QDate FechaCruda(const unsigned char* t, int n)
{
    if (!t || n < 10)
        return {};
    const auto num = [t](int desde, int cuantos) {
        int v = 0;
        for (int i = desde; i < desde + cuantos; ++i)
            v = v * 10 + (t[i] - '0');
        return v;
    };
    return QDate(num(0, 4), num(5, 2), num(8, 2));
}

// A document line's stock move as the floors make it: one read tells
// whether the article moves; then its stock and its first size row of that
// size and colour move, by statements prepared once.
class StockCrudo {
public:
    explicit StockCrudo(sqlite3* db)
        : marca_(PrepararCrudo(db, "SELECT [No Actualizar Stock], [Compuesto] FROM [Articulos] WHERE [Referencia]=?")),
          stock_(PrepararCrudo(db, "UPDATE [Articulos] SET [Stock]=IFNULL([Stock],0)+? WHERE [Referencia]=?")),
          stockTalla_(PrepararCrudo(
              db, "UPDATE [Articulos por Tallas] SET [Cantidad]=IFNULL([Cantidad],0)+? WHERE [Articulo]=? AND [Linea]="
                  "(SELECT t.[Linea] FROM [Articulos por Tallas] AS t WHERE t.[Articulo]=? AND IFNULL(t.[Talla],'')=? "
                  "AND IFNULL(t.[Color],'')=? ORDER BY t.[Linea] LIMIT 1)"))
    {
    }
    ~StockCrudo()
    {
        for (sqlite3_stmt* st : {marca_, stock_, stockTalla_})
            sqlite3_finalize(st);
    }
    StockCrudo(const StockCrudo&) = delete;
    StockCrudo& operator=(const StockCrudo&) = delete;

    void mover(const QString& articulo, double cantidad, const QString& talla, const QString& color)
    {
        TextoCrudo(marca_, 1, articulo);
        const bool mueve = sqlite3_step(marca_) == SQLITE_ROW && sqlite3_column_int(marca_, 0) == 0;
        sqlite3_reset(marca_);
        if (!mueve)
            return;
        sqlite3_bind_double(stock_, 1, cantidad);
        TextoCrudo(stock_, 2, articulo);
        PasoCrudo(stock_);
        sqlite3_bind_double(stockTalla_, 1, cantidad);
        TextoCrudo(stockTalla_, 2, articulo);
        TextoCrudo(stockTalla_, 3, articulo);
        TextoCrudo(stockTalla_, 4, talla);
        TextoCrudo(stockTalla_, 5, color);
        PasoCrudo(stockTalla_);
    }

private:
    sqlite3_stmt* marca_;
    sqlite3_stmt* stock_;
    sqlite3_stmt* stockTalla_;
};

} // namespace bench
