/*
 * Reads and writes shift rows and their employee assignments through DAO recordsets and plain SQL.
 * Whole shift rows pass through filaDe, and textoDe turns null text columns into empty strings, so
 * callers get plain values. The reading functions open a recordset, copy what they need and close
 * it before returning. AbrirTurno finds the row, checks its state and writes the opening columns
 * on one dynaset within a transaction, then returns the row read back from the table.
 */
#include "pos/modTurnos.h"

#include "core/FilasHijas.h"
#include "core/Reloj.h"
#include "core/modFormatos.h"

namespace brv {

namespace {

QString textoDe(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Copies the recordset's current row, so callers must have ruled out Eof first. A null code or
// starting cash comes out as 0.
FilaTurno filaDe(const dao::Recordset& rs)
{
    FilaTurno f;
    f.codigo = rs(QStringLiteral("Codigo")).toInt();
    f.nombre = textoDe(rs(QStringLiteral("Nombre")));
    f.estado = textoDe(rs(QStringLiteral("Estado")));
    f.empleado = textoDe(rs(QStringLiteral("Empleado")));
    f.caja = textoDe(rs(QStringLiteral("Caja")));
    f.saldoInicial = rs(QStringLiteral("Saldo Inicial")).toDouble();
    return f;
}

const QString kSelectTurno = QStringLiteral("SELECT * FROM [Turnos] WHERE [Codigo]=?");

} // namespace

bool EstadoAbierto(const QString& estado)
{
    return estado.compare(kTurnoAbierto, Qt::CaseSensitive) == 0;
}

qint32 FilaTurno::codigoCaja() const
{
    return ExtraerCodigo(caja);
}

std::vector<TurnoTactil> LeerTurnosTactiles(dao::Database& bd)
{
    std::vector<TurnoTactil> turnos;
    // A table-type recordset is walked in the order of its current index, so setIndex has to come
    // before the loop for the shifts to arrive in code order.
    dao::Recordset rs = bd.OpenRecordset(kTablaTurnos, dao::dbOpenTable);
    rs.setIndex(0);
    // Bof and Eof both hold only on an empty table, where MoveFirst would raise an error.
    if (!(rs.Bof() && rs.Eof()))
        rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext())
        turnos.push_back({rs(QStringLiteral("Codigo")).toInt(), textoDe(rs(QStringLiteral("Nombre"))),
                          textoDe(rs(QStringLiteral("Estado")))});
    rs.Close();
    return turnos;
}

std::optional<FilaTurno> LeerTurno(dao::Database& bd, qint32 codigo)
{
    dao::Recordset rs = bd.OpenRecordset(kSelectTurno, QVariantList{codigo}, dao::dbOpenSnapshot);
    std::optional<FilaTurno> fila;
    if (!rs.Eof())
        fila = filaDe(rs);
    rs.Close();
    return fila;
}

bool TurnoTieneEmpleados(dao::Database& bd, qint32 turno)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Turno] FROM [Empleados a Turnos] WHERE [Turno]=?"),
                                         QVariantList{turno}, dao::dbOpenSnapshot);
    const bool hay = !rs.Eof();
    rs.Close();
    return hay;
}

bool EmpresaTieneEmpleados(dao::Database& bd)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT TOP 1 [Codigo] FROM [Empleados]"), dao::dbOpenSnapshot);
    const bool hay = !rs.Eof();
    rs.Close();
    return hay;
}

std::set<qint32> EmpleadosDelTurno(dao::Database& bd, qint32 turno)
{
    // The set drops repeated assignments and hands the employees back in ascending code order.
    std::set<qint32> empleados;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Empleado] FROM [Empleados a Turnos] WHERE [Turno]=?"),
                                         QVariantList{turno}, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        empleados.insert(rs(QStringLiteral("Empleado")).toInt());
    rs.Close();
    return empleados;
}

void GuardarEmpleadosDelTurno(dao::Database& bd, qint32 turno, const std::vector<qint32>& empleados)
{
    // One child row is built per element, repeats included; the shift's code travels apart, as the
    // key of the rows being replaced. An empty vector passes no new rows.
    std::vector<ValoresFila> filas;
    filas.reserve(empleados.size());
    for (qint32 e : empleados)
        filas.push_back({{QStringLiteral("Empleado"), e}});
    ReemplazarFilasHijas(bd, kTablaEmpleadosTurnos, {{QStringLiteral("Turno"), turno}}, filas);
}

void BorrarEmpleadosDelTurno(dao::Database& bd, qint32 turno)
{
    bd.Execute(QStringLiteral("DELETE * FROM [Empleados a Turnos] WHERE [Turno]=?"), {turno});
}

std::optional<ResultadoApertura> AbrirTurno(dao::Database& bd, qint32 codigo, const AperturaTurno& apertura)
{
    return bd.Transaccion([&]() -> std::optional<ResultadoApertura> {
        // A dynaset, because the row may be edited; the snapshot LeerTurno uses is read-only.
        dao::Recordset rs = bd.OpenRecordset(kSelectTurno, QVariantList{codigo}, dao::dbOpenDynaset);
        if (rs.Eof()) {
            rs.Close();
            return std::nullopt;
        }
        ResultadoApertura r;
        r.yaEstabaAbierto = EstadoAbierto(textoDe(rs(QStringLiteral("Estado"))));
        if (!r.yaEstabaAbierto) {
            // The clock is read once for both columns, so an opening at midnight cannot pair one
            // day's date with the next day's hour.
            const QDateTime ahora = Ahora();
            rs.Edit();
            rs.setValue(QStringLiteral("Estado"), kTurnoAbierto);
            // Date and hour are stored apart: an opening on 5 March at 14:30 writes 5 March 00:00
            // here and FechaCero with 14:30 below.
            rs.setValue(QStringLiteral("Fecha"), QDateTime(ahora.date(), QTime(0, 0)));
            rs.setValue(QStringLiteral("Hora"), QDateTime(FechaCero(), ahora.time()));
            rs.setValue(QStringLiteral("Empleado"), apertura.empleado);
            rs.setValue(QStringLiteral("Saldo Inicial"), apertura.saldoInicial);
            rs.Update();
            // Runs the query again so that filaDe below reads the row as stored, from the first
            // record of the new result.
            rs.Requery();
        }
        r.fila = filaDe(rs);
        rs.Close();
        return r;
    });
}

} // namespace brv
