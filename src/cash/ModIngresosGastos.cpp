/*
 * Holds the rules for storing, changing and deleting a cash income or expense, written once for
 * both kinds. The kind arrives as a ClaseMovimientoCaja, whose table and key names build the
 * queries and whose noun fills the sentences. A check answers with the text that refuses the
 * operation, or with an empty text when it may go on. Database errors are left to reach the
 * caller, except the one that says the print-format table does not exist.
 */
#include "cash/ModIngresosGastos.h"

#include "core/LimitesValores.h"
#include "core/ModBasedatos.h"
#include "core/ModGlobales.h"
#include "core/ModNumeracion.h"
#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"

namespace brv {

const ClaseMovimientoCaja& ClaseIngresos()
{
    static const ClaseMovimientoCaja c{QStringLiteral("Ingresos"), QStringLiteral("Numero Ingreso"),
                                       QStringLiteral("ingreso"), 6003};
    return c;
}

const ClaseMovimientoCaja& ClaseGastos()
{
    static const ClaseMovimientoCaja c{QStringLiteral("Gastos"), QStringLiteral("Numero Gasto"),
                                       QStringLiteral("gasto"), 6008};
    return c;
}

std::optional<ClaseMovimientoCaja> ClaseMovimientoCaja::DeNombre(const QString& nombreDocumento)
{
    // The name is compared with the table names without regard to case, so "GASTOS" finds the
    // expenses. The answer is a copy, independent of the shared static object.
    for (const ClaseMovimientoCaja* c : {&ClaseIngresos(), &ClaseGastos()})
        if (nombreDocumento.compare(c->tabla, Qt::CaseInsensitive) == 0)
            return *c;
    return std::nullopt;
}

std::optional<qint32> CierreDeMovimiento(dao::Database& bd, const ClaseMovimientoCaja& clase, qint32 numero)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Historico] FROM [") + clase.tabla
                                             + QStringLiteral("] WHERE [") + clase.clave + QStringLiteral("] = ?"),
                                         {numero}, dao::dbOpenSnapshot);
    // Stays empty both for an open movement and for a number with no row, so the caller cannot
    // tell the two apart. Any stored value but -1 counts as a closing, 0 included: Historico 12
    // answers 12.
    std::optional<qint32> cierre;
    if (!rs.Eof()) {
        const QVariant h = rs.value(0);
        // A row written before the closing mark existed holds Null: not closed.
        if (!h.isNull() && h.toInt() != kMovimientoAbierto)
            cierre = h.toInt();
    }
    rs.Close();
    return cierre;
}

QString TextoMovimientoCerrado(const ClaseMovimientoCaja& clase, qint32 numero, qint32 cierre, bool eliminar)
{
    return QStringLiteral("El ") + clase.sustantivo + QLatin1Char(' ') + QString::number(numero) + QStringLiteral(" ya está incluido en el cierre de caja número ")
           + QString::number(cierre) + QStringLiteral(" y no se puede ")
           + (eliminar ? QStringLiteral("eliminar") : QStringLiteral("modificar"))
           + QStringLiteral(": el histórico de cierres debe seguir cuadrando.\nPara corregirlo, registre otro ")
           + clase.sustantivo + QStringLiteral(" o un movimiento contrario.");
}

QString MotivoMovimientoCerrado(dao::Database& bd, const ClaseMovimientoCaja& clase, qint32 numero, bool eliminar)
{
    // The closing is read at the moment of the call, so a closing made after this check is not
    // noticed here.
    const std::optional<qint32> cierre = CierreDeMovimiento(bd, clase, numero);
    return cierre ? TextoMovimientoCerrado(clase, numero, *cierre, eliminar) : QString();
}

QString NumeroMovimientoNuevo(dao::Database& bd, const ClaseMovimientoCaja& clase, const QString& tecleado,
                              const QString& propuesto)
{
    // Blanks around the numbers do not count: with "15" proposed, " 15 " still takes a fresh
    // number, while "20" is returned just as typed. Without a proposal there is nothing to compare
    // with, so the typed text is kept even when it is empty too.
    if (tecleado.trimmed() != propuesto.trimmed() || propuesto.trimmed().isEmpty())
        return tecleado;
    // Series 99: the table's last number plus one, with any failure raised.
    return SiguienteNumeroSerie(bd, clase.tabla, 0, 99);
}

QStringList FormatosImpresion(dao::Database& bd, const QString& tabla)
{
    QStringList formatos;
    const QString fuente = QStringLiteral("Formatos Impresion Documentos");
    // A file made before the table has no formats. Its definition, which
    // the connection keeps, says so without a walk of the file's tables.
    try {
        bd.Definicion(fuente);
    } catch (const dao::ErrorDao& e) {
        // Only a missing table means that there are no formats. Any other error is thrown again,
        // so that a failed read is not shown as an empty list.
        if (e.numero() == dao::errElementoNoEncontrado)
            return formatos;
        throw;
    }
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Codigo], [Descripcion] FROM [") + fuente
                                             + QStringLiteral("] WHERE [Fichero] = ? ORDER BY [Codigo]"),
                                         {tabla}, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        formatos << FormatearValor(rs.value(0)) + QStringLiteral(" - ") + FormatearValor(rs.value(1));
    rs.Close();
    return formatos;
}

QString TextoImprimirEnAlta(const ClaseMovimientoCaja& clase)
{
    const QString n = clase.sustantivo + QLatin1Char(' ');
    return QStringLiteral("No existe ninguna ") + n + QStringLiteral("activa.\nDebe de guardar la ") + n
           + QStringLiteral("que se está creando.");
}

int MonedaMovimientoAlGuardar(bool alta, int monedaGuardada, int monedaPrincipal)
{
    // A new movement ignores monedaGuardada. With main currency 1, a stored 2 stays 2 on a change,
    // while a stored 0 becomes 1.
    if (alta || (monedaGuardada != 1 && monedaGuardada != 2))
        return monedaPrincipal;
    return monedaGuardada;
}

QString MotivoMovimientoNoValido(const ClaseMovimientoCaja& clase, const QString& importe, const QString& fecha)
{
    // The amount is checked before the date, so when both are wrong only the amount is told.
    if (!LeerCifraTecleada(importe, ClaseCifra::Importe))
        return TextoCifraNoValida(QStringLiteral("El importe del ") + clase.sustantivo, false);
    if (!LeerFechaRegional(fecha))
        return QStringLiteral("La fecha del ") + clase.sustantivo + QStringLiteral(" no es válida.");
    return QString();
}

} // namespace brv
