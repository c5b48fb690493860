/*
 * Builds the time clock report and serves it to a table view. LeerInformePersonal reads the
 * clockings sorted by employee and moment, emparejar walks them once to put hours on exits and the
 * "sin salida" mark on entries, and the total is summed from the rows that stay.
 * TextosFilaInformePersonal alone turns a row into text, so the list and CeldasInformePersonal
 * agree. ModeloInformePersonal keeps the report and its texts side by side, row for row.
 */
#include "agenda/modInformeControlPersonal.h"

#include "agenda/modControlPresencia.h"
#include "core/Reloj.h"
#include "core/modFormatos.h"
#include "platform/dao/FechaHora.h"

#include <QBrush>
#include <QColor>

namespace brv {

namespace {

QDateTime momentoDe(const FilaInformePersonal& fila) { return dao::FechaHora(fila.fecha, fila.hora); }

// The pairs, in one pass over the clockings sorted by employee and moment.
void emparejar(std::vector<FilaInformePersonal>& filas, const QDateTime& ahora)
{
    // The entry still waiting for its exit, or null. It points into filas, so the vector must not
    // grow or shrink while the loop runs.
    FilaInformePersonal* entrada = nullptr;
    // For an entry overtaken by another clocking of the same employee: it is marked whatever the
    // time is now.
    const auto salidaOlvidada = [&entrada] {
        if (entrada)
            entrada->sinSalida = true;
        entrada = nullptr;
    };
    // The employee's last entry, when its exit can no longer come.
    const auto ultimaEntrada = [&entrada, &ahora] {
        // An entry at 08:00 stays unmarked in a report read at 12:00, as the employee may still be
        // at work; read at 23:00, fifteen hours later, it is marked.
        if (entrada && SalidaOlvidada(momentoDe(*entrada), ahora))
            entrada->sinSalida = true;
        entrada = nullptr;
    };
    for (FilaInformePersonal& fila : filas) {
        // Closes the previous employee before this row is looked at; otherwise this employee's
        // exit could take the other's entry.
        if (entrada && entrada->personal != fila.personal)
            ultimaEntrada();
        if (fila.accion == kAccionEntrada) {
            salidaOlvidada();
            entrada = &fila;
        } else if (fila.accion == kAccionSalida) {
            if (entrada && SalidaDeLaEntrada(momentoDe(*entrada), momentoDe(fila))) {
                fila.horas = HorasEntreFichajes(entrada->fecha, entrada->hora, fila.fecha, fila.hora);
                entrada = nullptr;
            } else {
                // Reached with an entry this exit does not close, or with none waiting, when the
                // call does nothing.
                salidaOlvidada();
            }
        }
    }
    // The loop closes an employee only when the next one begins, so the last one is closed here.
    ultimaEntrada();
}

} // namespace

double HorasEntreFichajes(const QDate& fechaEntrada, const QTime& horaEntrada, const QDate& fechaSalida,
                          const QTime& horaSalida)
{
    return double(MinutosEntreFichajes(dao::FechaHora(fechaEntrada, horaEntrada),
                                       dao::FechaHora(fechaSalida, horaSalida))) /
           60.0;
}

InformePersonal LeerInformePersonal(dao::Database& empresa, const FiltroInformePersonal& filtro)
{
    QString sql = QStringLiteral(
        "SELECT [ControlPersonal].[ID], [ControlPersonal].[accion], [Empleados].[Nombre], [ControlPersonal].[fecha], "
        "[ControlPersonal].[Hora], [ControlPersonal].[Observaciones], [ControlPersonal].[Personal] "
        "FROM [Empleados] INNER JOIN [ControlPersonal] ON [Empleados].[Codigo] = [ControlPersonal].[Personal] "
        "WHERE [ControlPersonal].[fecha] >= ? AND [ControlPersonal].[fecha] < ?");
    // Both kinds: the day after the range too, for the exits of its last entries.
    const bool emparejados = filtro.accion.isEmpty();
    // The upper bound is exclusive. For a range ending on the 10th, one kind reads through the
    // 10th and both kinds through the 11th, so an entry at 22:00 on the 10th meets its exit at
    // 06:00 and is not marked.
    QVariantList parametros{dao::FechaHora(filtro.desde), dao::FechaHora(filtro.hasta.addDays(emparejados ? 2 : 1))};
    if (filtro.empleado != 0) {
        sql += QStringLiteral(" AND [ControlPersonal].[Personal] = ?");
        parametros << filtro.empleado;
    }
    if (!filtro.accion.isEmpty()) {
        sql += QStringLiteral(" AND [ControlPersonal].[accion] = ?");
        parametros << filtro.accion;
    }
    // emparejar relies on this order: each employee in one block, moments rising. The ID settles
    // two clockings of the same moment.
    sql += QStringLiteral(" ORDER BY [Empleados].[Codigo], [ControlPersonal].[fecha], [ControlPersonal].[Hora], "
                          "[ControlPersonal].[ID]");
    InformePersonal r;
    empresa.CadaFila(sql, parametros, [&r](const dao::FilaLeida& f) {
        FilaInformePersonal fila;
        fila.id = qint32(f.doble(0));
        fila.accion = f.texto(1);
        fila.nombre = f.texto(2);
        fila.fecha = f.value(3).toDateTime().date();
        fila.hora = f.value(4).toDateTime().time();
        fila.observaciones = f.texto(5);
        fila.personal = qint32(f.doble(6));
        r.filas.push_back(std::move(fila));
    });
    if (emparejados) {
        emparejar(r.filas, Ahora());
        std::erase_if(r.filas, [&filtro](const FilaInformePersonal& f) { return f.fecha > filtro.hasta; });
    }
    // Summed after the extra day's rows are gone, so the total is that of the listed rows; a row
    // without hours adds 0.
    for (const FilaInformePersonal& fila : r.filas)
        r.total += fila.horas.value_or(0.0);
    // A pair within one minute gives 0 hours, so a report can hold pairs and still get no total
    // rows. The first row has no hours and shows dashes; the second carries the sum.
    if (r.total > 0) {
        FilaInformePersonal raya;
        raya.total = true;
        FilaInformePersonal suma;
        suma.total = true;
        suma.horas = r.total;
        r.filas.push_back(raya);
        r.filas.push_back(suma);
    }
    return r;
}

const QStringList& CabecerasInformePersonal()
{
    static const QStringList c{QStringLiteral("ID"),   QStringLiteral("Accion"),  QStringLiteral("Nombre"),
                               QStringLiteral("fecha"), QStringLiteral("Hora"),   QStringLiteral("Calculo"),
                               QStringLiteral("Observaciones")};
    return c;
}

QStringList TextosFilaInformePersonal(const FilaInformePersonal& fila)
{
    // The hours are tested first because the sum row has both horas and total set and must show
    // its number, not the dashes.
    const QString calculo = fila.horas      ? FormatearValor(*fila.horas, 2)
                            : fila.sinSalida ? QStringLiteral("sin salida")
                            : fila.total     ? QStringLiteral("--------")
                                             : QString();
    if (fila.total)
        return {QString(), QString(), QString(), QString(), QString(), calculo, QString()};
    return {FormatearValor(fila.id), fila.accion, fila.nombre, FormatearValor(fila.fecha),
            fila.hora.toString(QStringLiteral("HH:mm:ss")), calculo, fila.observaciones};
}

QList<QStringList> CeldasInformePersonal(const InformePersonal& informe)
{
    QList<QStringList> celdas{CabecerasInformePersonal()};
    for (const FilaInformePersonal& f : informe.filas)
        celdas << TextosFilaInformePersonal(f);
    return celdas;
}

ModeloInformePersonal::ModeloInformePersonal(QObject* padre) : QAbstractTableModel(padre) {}

void ModeloInformePersonal::mostrar(InformePersonal informe)
{
    // rowCount counts textos_ while data() reads informe_.filas by the same row number, so both
    // are replaced inside one reset.
    beginResetModel();
    informe_ = std::move(informe);
    textos_.clear();
    textos_.reserve(informe_.filas.size());
    for (const FilaInformePersonal& f : informe_.filas)
        textos_.push_back(TextosFilaInformePersonal(f));
    endResetModel();
}

int ModeloInformePersonal::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(textos_.size());
}

int ModeloInformePersonal::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : kColumnasInformePersonal;
}

QVariant ModeloInformePersonal::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid())
        return {};
    const FilaInformePersonal& f = informe_.filas.at(size_t(indice.row()));
    switch (rol) {
    case Qt::DisplayRole:
        return textos_.at(size_t(indice.row())).value(indice.column());
    case Qt::BackgroundRole:
        // Tested before the action: a total row has an empty accion and would otherwise turn green
        // like an entry.
        if (f.total)
            return QBrush(QColor(15, 0, 0));
        return QBrush(f.accion == kAccionSalida ? QColor(128, 0, 0) : QColor(0, 128, 0));
    case Qt::ForegroundRole:
        return QBrush(QColor(255, 255, 255));
    case Qt::TextAlignmentRole:
        return indice.column() == 5 ? QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter))
                                    : QVariant();
    default:
        return {};
    }
}

QVariant ModeloInformePersonal::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole)
        return QAbstractTableModel::headerData(seccion, orientacion, rol);
    return CabecerasInformePersonal().value(seccion);
}

} // namespace brv
