#pragma once
// The day grid of the agenda as a table model: one row per time slot (the
// slot times are the vertical header), one column per employee (the
// employee's "code - name" is the horizontal header), each cell the text of
// that employee's slot. Row r is the slot whose stored `Linea` is r + 1.
//
// Beside each cell's text the model keeps the text the store holds for it,
// so that a cell left as it was is never written again. A cell is painted
// grey with dark blue text when it holds exactly the blocked mark, and pale
// yellow otherwise, as are the slot times.

#include "agenda/modAgenda.h"

#include <QAbstractTableModel>

#include <vector>

namespace brv {

class ModeloDiaAgenda : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloDiaAgenda(QObject* padre = nullptr);

    // The columns; every cell is emptied.
    void fijarEmpleados(std::vector<EmpleadoAgenda> empleados);
    // The rows, one per slot time; every cell is emptied.
    void fijarHuecos(const QStringList& etiquetas);
    // Every cell empty, nothing stored.
    void vaciar();
    // Fills the cells with the day's stored slots and gives those that have
    // no cell: a row outside the day's slots, or an employee without a
    // column. Read failures reach the caller, with the cells left empty.
    std::vector<CitaGuardada> mostrarDia(dao::Database& agenda, const QDate& fecha);

    int filas() const { return int(etiquetas_.size()); }
    int columnas() const { return int(empleados_.size()); }
    const std::vector<EmpleadoAgenda>& empleados() const { return empleados_; }
    const QStringList& etiquetas() const { return etiquetas_; }
    qint32 empleado(int columna) const { return empleados_.at(size_t(columna)).codigo; }
    // The header of an employee by code ("" when the employee has no column).
    QString cabeceraEmpleado(qint32 codigo) const;

    QString texto(int fila, int columna) const;
    void fijarTexto(int fila, int columna, const QString& texto);
    // What the store holds for the cell, as far as the model knows.
    QString guardado(int fila, int columna) const;
    void marcarGuardado(int fila, int columna);
    bool pendiente(int fila, int columna) const { return texto(fila, columna) != guardado(fila, columna); }

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

private:
    size_t posicion(int fila, int columna) const;
    std::vector<EmpleadoAgenda> empleados_;
    QStringList etiquetas_;
    std::vector<QString> textos_;
    std::vector<QString> guardados_;
};

// Colours of the day grid.
QColor ColorFondoHuecoLibre();
QColor ColorFondoHuecoNoDisponible();
QColor ColorTextoHuecoNoDisponible();

// Writes the day from the model and the task list: every cell that is not
// empty, and the tasks, in one transaction (borra_dia first rewrites the
// day from the screen).
void GuardarDiaAgenda(dao::Database& agenda, const QDate& fecha, const ModeloDiaAgenda& modelo,
                      const QStringList& tareas);

} // namespace brv
