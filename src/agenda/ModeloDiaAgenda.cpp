/*
 * Holds one day of the agenda in two flat lists of texts, one as shown and one as stored, and
 * serves the first to Qt's views. Setting the employees or the slot times resizes and empties both
 * lists, so the grid has to be laid out before a day is loaded. Loading fills both lists alike; an
 * edit changes the shown text alone, and the difference marks the cell as pending. Saving a whole
 * day goes the other way, from the shown texts to the store.
 */
#include "agenda/ModeloDiaAgenda.h"

#include <QBrush>
#include <QColor>
#include <QHash>

namespace brv {

QColor ColorFondoHuecoLibre() { return QColor(0xF0, 0xF0, 0xC0); }
QColor ColorFondoHuecoNoDisponible() { return QColor(0x80, 0x80, 0x80); }
QColor ColorTextoHuecoNoDisponible() { return QColor(0x00, 0x00, 0x80); }

ModeloDiaAgenda::ModeloDiaAgenda(QObject* padre) : QAbstractTableModel(padre) {}

// Cells lie row after row: with 3 employees, row 2 and column 1 give 2 * 3 + 1 = 7. Nothing is
// checked here, so callers must pass a position inside the grid.
size_t ModeloDiaAgenda::posicion(int fila, int columna) const
{
    return size_t(fila) * empleados_.size() + size_t(columna);
}

void ModeloDiaAgenda::fijarEmpleados(std::vector<EmpleadoAgenda> empleados)
{
    beginResetModel();
    empleados_ = std::move(empleados);
    // The size is the product of both counts, so employees and slot times can be set in either
    // order; until both are there the list is empty.
    textos_.assign(size_t(etiquetas_.size()) * empleados_.size(), QString());
    guardados_ = textos_;
    endResetModel();
}

void ModeloDiaAgenda::fijarHuecos(const QStringList& etiquetas)
{
    beginResetModel();
    etiquetas_ = etiquetas;
    textos_.assign(size_t(etiquetas_.size()) * empleados_.size(), QString());
    guardados_ = textos_;
    endResetModel();
}

void ModeloDiaAgenda::vaciar()
{
    beginResetModel();
    for (QString& t : textos_)
        t.clear();
    for (QString& t : guardados_)
        t.clear();
    endResetModel();
}

std::vector<CitaGuardada> ModeloDiaAgenda::mostrarDia(dao::Database& agenda, const QDate& fecha)
{
    // Maps an employee's code to a column. Should a code appear twice, the later column gets the
    // slots.
    QHash<qint32, int> columnaDe;
    for (size_t c = 0; c < empleados_.size(); ++c)
        columnaDe.insert(empleados_[c].codigo, int(c));
    std::vector<CitaGuardada> fuera;
    // From here on the reset must be ended on every way out, which is why the read below is
    // wrapped in a catch that ends it and rethrows.
    beginResetModel();
    for (QString& t : textos_)
        t.clear();
    try {
        RecorrerCitasDia(agenda, fecha, [&](qint32 empleado, int linea, const QString& texto) {
            const auto c = columnaDe.constFind(empleado);
            // Slots without a cell are handed back to the caller instead of being dropped, so that
            // they can be reported.
            if (c == columnaDe.constEnd() || linea < 1 || linea > etiquetas_.size()) {
                fuera.push_back({empleado, linea, texto});
                return;
            }
            textos_[posicion(linea - 1, *c)] = texto;
        });
    } catch (...) {
        // Rows read before the failure are wiped too, so half a day is not taken for a whole one.
        for (QString& t : textos_)
            t.clear();
        guardados_ = textos_;
        endResetModel();
        throw;
    }
    guardados_ = textos_;
    endResetModel();
    return fuera;
}

QString ModeloDiaAgenda::cabeceraEmpleado(qint32 codigo) const
{
    for (const EmpleadoAgenda& e : empleados_)
        if (e.codigo == codigo)
            return e.cabecera;
    return QString();
}

QString ModeloDiaAgenda::texto(int fila, int columna) const
{
    if (fila < 0 || columna < 0 || fila >= filas() || columna >= columnas())
        return QString();
    return textos_[posicion(fila, columna)];
}

void ModeloDiaAgenda::fijarTexto(int fila, int columna, const QString& texto)
{
    if (fila < 0 || columna < 0 || fila >= filas() || columna >= columnas())
        return;
    QString& t = textos_[posicion(fila, columna)];
    // An unchanged text emits no signal, so views do not repaint for nothing.
    if (t == texto)
        return;
    t = texto;
    const QModelIndex i = index(fila, columna);
    emit dataChanged(i, i);
}

QString ModeloDiaAgenda::guardado(int fila, int columna) const
{
    if (fila < 0 || columna < 0 || fila >= filas() || columna >= columnas())
        return QString();
    return guardados_[posicion(fila, columna)];
}

void ModeloDiaAgenda::marcarGuardado(int fila, int columna)
{
    if (fila < 0 || columna < 0 || fila >= filas() || columna >= columnas())
        return;
    // An empty cell has no row: what is stored for it is nothing.
    const QString& t = textos_[posicion(fila, columna)];
    guardados_[posicion(fila, columna)] = CeldaAgendaVacia(t) ? QString() : t;
}

int ModeloDiaAgenda::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : filas(); }

int ModeloDiaAgenda::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : columnas(); }

QVariant ModeloDiaAgenda::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid())
        return {};
    // Relies on the index being one of this model's own, since posicion does not check ranges.
    const QString& t = textos_[posicion(indice.row(), indice.column())];
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return t;
    case Qt::BackgroundRole:
        return QBrush(HuecoNoDisponible(t) ? ColorFondoHuecoNoDisponible() : ColorFondoHuecoLibre());
    case Qt::ForegroundRole:
        // An empty value leaves the text colour of other cells to the view.
        return HuecoNoDisponible(t) ? QVariant(QBrush(ColorTextoHuecoNoDisponible())) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
    default:
        return {};
    }
}

QVariant ModeloDiaAgenda::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion == Qt::Horizontal) {
        if (seccion < 0 || seccion >= columnas())
            return {};
        if (rol == Qt::DisplayRole)
            return empleados_[size_t(seccion)].cabecera;
        if (rol == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return {};
    }
    if (seccion < 0 || seccion >= filas())
        return {};
    switch (rol) {
    case Qt::DisplayRole:
        return etiquetas_.at(seccion);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::BackgroundRole:
        return QBrush(ColorFondoHuecoLibre());
    default:
        return {};
    }
}

void GuardarDiaAgenda(dao::Database& agenda, const QDate& fecha, const ModeloDiaAgenda& modelo,
                      const QStringList& tareas)
{
    agenda.Transaccion([&] {
        // Empty cells are passed over, not deleted: a row already stored for a cell emptied since
        // then stays unless it was removed beforehand. Model rows count from 0 and stored lines
        // from 1, hence f + 1.
        for (int c = 0; c < modelo.columnas(); ++c)
            for (int f = 0; f < modelo.filas(); ++f)
                if (!CeldaAgendaVacia(modelo.texto(f, c)))
                    GuardarHueco(agenda, fecha, modelo.empleado(c), f + 1, modelo.texto(f, c));
        GuardarTareasDia(agenda, fecha, tareas);
    });
}

} // namespace brv
