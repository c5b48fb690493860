#pragma once
// Small helpers between the program and the database layer: a recordset
// with an exact row count, a file opened as a connection of the caller's
// own, presence of tables and columns, and a month-first date.

#include "platform/dao/Dao.h"

#include <optional>

namespace brv {

// Runs a query and moves to its last row and back, so that RecordCount is
// exact. Gives nothing when the engine refuses the query (bad text, missing
// table or column) and an open, empty recordset when no row matches. The
// optional makes every caller look before it reads. A braced list is always
// the parameters, as in dao::Database::OpenRecordset.
std::optional<dao::Recordset> abrirRecordset(dao::Database& bd, const QString& sql,
                                             dao::TipoRecordset tipo = dao::dbOpenDynaset);
std::optional<dao::Recordset> abrirRecordset(dao::Database& bd, const QString& sql,
                                             const QVariantList& parametros,
                                             dao::TipoRecordset tipo = dao::dbOpenDynaset);
inline std::optional<dao::Recordset> abrirRecordset(dao::Database& bd, const QString& sql,
                                                    std::initializer_list<QVariant> parametros,
                                                    dao::TipoRecordset tipo = dao::dbOpenDynaset)
{
    return abrirRecordset(bd, sql, QVariantList(parametros), tipo);
}

// Opens a database file as a connection of the caller's own, always shared
// (the exclusive flag is cleared, in the caller's variable too). When the open
// fails it tries once more with no options at all; a second failure is thrown.
dao::Database abrirBaseDatos(const QString& fichero, bool& exclusivo, bool soloLectura = false,
                             const QString& conectar = QString());

// Whether the database file's table has the column; any failure reads as absent.
bool existeCampo(const QString& fichero, const QString& tabla, const QString& campo);
// Whether the database file has a table of exactly that name (case counts).
bool existeTabla(const QString& fichero, const QString& tabla);
// The same on the open company's file (FicheroEmpresa), through a connection
// of their own that lives only for the call; no company open reads as absent.
bool existeCampo(const QString& tabla, const QString& campo);
bool existeTabla(const QString& tabla);

// A day-first date text written "mm/dd/yyyy"; unreadable text throws error 13.
QString fechaMesDiaAnio(const QString& fecha);

} // namespace brv
