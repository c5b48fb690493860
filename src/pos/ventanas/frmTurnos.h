#pragma once
// The shifts master: one shift at a time (code, name, till and the
// employees who work in it) with the list of every shift. The state, hour,
// employee and starting cash of the shift's last opening are shown but
// belong to the shift opening and the cash closing: a save here writes the
// code, name and till (and the employees, all in one transaction), never
// those, so a window left open cannot undo an opening or a closing made
// meanwhile. Shift 0 and the last remaining shift are never deleted;
// deleting a shift removes its employees with it.

#include "ui/VentanaFichero.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;

namespace brv {

class frmTurnos : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmTurnos(QWidget* padre = nullptr);

    QListWidget* lstEmpleados = nullptr; // every employee, checked when he works in the shift
    QComboBox* cmbCaja = nullptr;        // every till, "code - name"

    // The employees checked, in list order.
    std::vector<qint32> EmpleadosMarcados() const;

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void valoresPorDefecto() override;
    bool comprobarAntesDeGuardar() override;
    void escribirExtra(dao::Recordset& rs) override;
    void despuesDeEscribir(dao::Database& bd, const QVariant& clave) override;
    QString motivoNoEliminar(const QVariant& clave) override;
    void antesDeEliminar(dao::Database& bd, const QVariant& clave) override;
    bool teclaExtra(QKeyEvent* evento) override;

private:
    void cargarListas();
    void alternarEmpleado(QListWidgetItem* item);
    bool listasLeidas_ = false;    // the employee and till lists were read whole
    bool empleadosLeidos_ = true;  // the shown shift's employees were read
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionTurnos();

} // namespace brv
