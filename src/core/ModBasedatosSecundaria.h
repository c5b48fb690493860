#pragma once
// A connection of its own to the open company's file, beside the shared
// one, with small services on it: action queries, the rows of a query for a
// grid, the entries of a combo box from a table, and a list written to a
// spreadsheet file. Text that reaches SQL from outside goes as parameters.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QAbstractItemModel;

namespace brv {

// Opens the module's connection unless it is already open on the open
// company's file; a change of company reopens it. A failed open is thrown.
void ConectarBaseDatos();
// Runs an action query on the module's connection; "" only connects. Errors
// are thrown.
void EjecutarSql(const QString& consulta, const QVariantList& parametros = {});
// Runs an action query on a connection opened for it alone. Shows nothing;
// answers whether the query ran.
bool EjecutarSqlAparte(const QString& consulta, const QVariantList& parametros = {});
// The rows of a query for a grid whose header cells name the query's
// columns: one text per header, "" for a header that names no column. A
// date shows as "dd-mm-yyyy", a time of day (a date column holding only a
// time) as "hh:mm:ss", and both when it holds both. A query that fails is
// thrown, never taken for a query without rows.
QList<QStringList> FilasConsultaRejilla(const QString& consulta, const QStringList& cabeceras,
                                        const QVariantList& parametros = {});
// The entries "code - name" of the table's rows whose code is neither 0 nor
// empty, after "0 - [Sin Seleccionar]" when conNinguno. The filter follows
// WHERE (it may end in an ORDER BY) and takes its values as parameters.
// The filter is SQL text and must be written by the program itself, never
// taken from what a user typed: any value from outside goes in `parametros`.
// A table or filter that fails is thrown, never taken for an empty table.
QStringList EntradasComboTabla(const QString& tabla, const QString& campoCodigo, const QString& campoNombre,
                               bool conNinguno, const QString& filtro = QString(),
                               const QVariantList& parametros = {});

// Writes the list into a new spreadsheet file (.xlsx): the header texts in
// row 1, then one row per list row, the first column as text and the others
// as numbers or dates when they read as such (dates day first), in the one
// sheet of a new workbook. Answers False when the file was not written.
// `progreso` (optional) gets (rows done, total rows) as it goes, and (0, 0)
// at the end.
bool ExportarListaExcel(const QString& ruta, const QAbstractItemModel& lista,
                        const std::function<void(int, int)>& progreso = {}, int hoja = 1);

} // namespace brv
