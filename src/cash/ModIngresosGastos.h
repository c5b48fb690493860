#pragma once
// Cash income and cash expenses: two tables with the same columns, kept by
// one code path. The kind is resolved once, from the window's
// NombreDocumento, into a ClaseMovimientoCaja that carries the table, its
// key column and the words of its sentences.
//
// A movement that a cash closing has counted (Historico other than -1) is
// part of that closing's history: it is neither changed nor deleted, so the
// stored closings keep adding up.

#include "platform/dao/Dao.h"
#include "printing/modImportes.h" // the currency names and the amount in the other currency

#include <QString>
#include <QStringList>

#include <optional>

namespace brv {

struct ClaseMovimientoCaja {
    QString tabla;      // "Ingresos", "Gastos": also the window's caption
    QString clave;      // "Numero Ingreso", "Numero Gasto"
    QString sustantivo; // "ingreso", "gasto"
    int temaAyuda = 0;  // help topic

    // Nothing for a name that is neither kind.
    static std::optional<ClaseMovimientoCaja> DeNombre(const QString& nombreDocumento);
};

const ClaseMovimientoCaja& ClaseIngresos();
const ClaseMovimientoCaja& ClaseGastos();

// Historico of a movement that no closing has counted yet.
inline constexpr qint32 kMovimientoAbierto = -1;

// The closing that counted the movement; nothing while it is open or when
// there is no such movement. Errors reach the caller.
std::optional<qint32> CierreDeMovimiento(dao::Database& bd, const ClaseMovimientoCaja& clase, qint32 numero);
// Why a counted movement may not be changed (eliminar false) or deleted.
QString TextoMovimientoCerrado(const ClaseMovimientoCaja& clase, qint32 numero, qint32 cierre, bool eliminar);
// The same check for a movement by number: "" when it may be changed or deleted.
QString MotivoMovimientoCerrado(dao::Database& bd, const ClaseMovimientoCaja& clase, qint32 numero, bool eliminar);

// Why a movement with this amount and date, as typed, may not be stored:
// "" when it may. The amount must be a number within the bound of an amount
// (an empty one counts 0), the date a date within the program's range.
QString MotivoMovimientoNoValido(const ClaseMovimientoCaja& clase, const QString& importe, const QString& fecha);

// The number a new movement is stored under, taken inside the save's
// transaction: the number proposed to the user is taken afresh from the
// numbering service (another workstation may have used it meanwhile); a
// number the user typed himself is kept, and the table's unique key refuses
// it if it was used meanwhile.
QString NumeroMovimientoNuevo(dao::Database& bd, const ClaseMovimientoCaja& clase, const QString& tecleado,
                              const QString& propuesto);

// The print formats of the table, each as "code - description", in code
// order. A company without the print-format table has none.
QStringList FormatosImpresion(dao::Database& bd, const QString& tabla);
// Printing asked while a new movement is being entered.
QString TextoImprimirEnAlta(const ClaseMovimientoCaja& clase);

// The currency a movement is stored in: a new one in the company's main
// currency; a stored one keeps its own (the amount on screen is in it), so
// a save never relabels an amount in another currency without converting
// it. A stored currency that is neither 1 nor 2 takes the main one.
int MonedaMovimientoAlGuardar(bool alta, int monedaGuardada, int monedaPrincipal);

} // namespace brv
