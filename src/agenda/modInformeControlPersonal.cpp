#include "agenda/modInformeControlPersonal.h"

#include "agenda/modControlPresencia.h"
#include "core/modFormatos.h"
#include "platform/dao/FechaHora.h"

#include <QBrush>
#include <QColor>

namespace brv {

namespace {

QDateTime alMinuto(const QDate& fecha, const QTime& hora)
{
    return dao::FechaHora(fecha, QTime(hora.hour(), hora.minute()));
}

} // namespace

double HorasEntreFichajes(const QDate& fechaEntrada, const QTime& horaEntrada, const QDate& fechaSalida,
                          const QTime& horaSalida)
{
    const qint64 minutos = alMinuto(fechaEntrada, horaEntrada).secsTo(alMinuto(fechaSalida, horaSalida)) / 60;
    return double(minutos) / 60.0;
}

InformePersonal LeerInformePersonal(dao::Database& empresa, const FiltroInformePersonal& filtro)
{
    QString sql = QStringLiteral(
        "SELECT [ControlPersonal].[ID], [ControlPersonal].[accion], [Empleados].[Nombre], [ControlPersonal].[fecha], "
        "[ControlPersonal].[Hora], [ControlPersonal].[Observaciones], [ControlPersonal].[Personal] "
        "FROM [Empleados] INNER JOIN [ControlPersonal] ON [Empleados].[Codigo] = [ControlPersonal].[Personal] "
        "WHERE [ControlPersonal].[fecha] >= ? AND [ControlPersonal].[fecha] < ?");
    QVariantList parametros{dao::FechaHora(filtro.desde), dao::FechaHora(filtro.hasta.addDays(1))};
    if (filtro.empleado != 0) {
        sql += QStringLiteral(" AND [ControlPersonal].[Personal] = ?");
        parametros << filtro.empleado;
    }
    if (!filtro.accion.isEmpty()) {
        sql += QStringLiteral(" AND [ControlPersonal].[accion] = ?");
        parametros << filtro.accion;
    }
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
    // The pairs, in one pass over the sorted rows.
    const FilaInformePersonal* entrada = nullptr;
    for (FilaInformePersonal& fila : r.filas) {
        if (entrada && fila.personal == entrada->personal && fila.accion == kAccionSalida &&
            entrada->accion == kAccionEntrada) {
            fila.horas = HorasEntreFichajes(entrada->fecha, entrada->hora, fila.fecha, fila.hora);
            r.total += *fila.horas;
        } else {
            entrada = &fila;
        }
    }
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
    const QString calculo = fila.horas ? FormatearValor(*fila.horas, 2)
                                       : (fila.total ? QStringLiteral("--------") : QString());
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
