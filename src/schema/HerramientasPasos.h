#pragma once
// The small operations every upgrade step is made of. Each looks before it
// changes anything, so running a step twice changes nothing the second time.
// Table and column names compare without regard to letter case, as the
// database engine compares them.

#include "platform/dao/Dao.h"

namespace brv::pasos {

// Whether the table exists; whether it exists and has the column.
bool HayTabla(dao::Database& bd, const QString& tabla);
bool HayColumna(dao::Database& bd, const QString& tabla, const QString& columna);

// Appends the column when the table lacks it; a missing table is an error.
// True when the column was added now.
bool AnadirColumna(dao::Database& bd, const QString& tabla, const dao::Field& campo);

// Runs the data-definition statement when the table lacks the column (a
// missing table makes the statement fail). True when it ran.
bool EjecutarSiFaltaColumna(dao::Database& bd, const QString& tabla, const QString& columna, const QString& sql);
// Runs the statement when the table does not exist. True when it ran.
bool EjecutarSiFaltaTabla(dao::Database& bd, const QString& tabla, const QString& sql);
// Appends the table definition when the table does not exist. True when created now.
bool CrearTablaSiFalta(dao::Database& bd, const dao::TableDef& tabla);

// Rebuilds a text column at a new size, keeping its name and values, as
// Text(tamano) with the empty text as default and the empty text allowed, at
// the given 0-based position. Nothing happens when the table is missing or
// the column already has that size. A column left behind under the
// temporary name by an earlier, interrupted widening is folded in: its
// values are used when the column itself is gone, and it is dropped. The
// table is rebuilt through a copy, so inside the caller's transaction a
// failure leaves the table exactly as it was.
void AmpliarColumnaTexto(dao::Database& bd, const QString& tabla, const QString& columna, int tamano,
                         const QString& temporal, int posicion);

// Changes a text column's width with the engine's ALTER COLUMN statement
// when the table has the column at another width.
void CambiarAnchoColumna(dao::Database& bd, const QString& tabla, const QString& columna, int tamano);

} // namespace brv::pasos
