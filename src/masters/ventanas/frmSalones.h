#pragma once
// The salons window: each room of the business (code, name, notes), the
// stations it holds, and its history tabs (statistics and monthly
// accumulations of the tickets rung up on its stations). Salon 0 is never
// deleted; deleting a salon that stations still name warns how many do.

#include "ui/VentanaFichero.h"

class QPlainTextEdit;
class QTableView;
class QToolBar;

namespace brv {

class ModeloHistorial;
class PestanasHistorial;

class frmSalones : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmSalones(QWidget* padre = nullptr);
    ~frmSalones() override;

    QPlainTextEdit* Observaciones = nullptr; // bdCampo(3), the last field
    QToolBar* toolPuestos = nullptr;
    QTableView* lvPuestos = nullptr;
    PestanasHistorial* historial = nullptr;

    // The stations tab: filled on request, emptied whenever a salon is shown.
    void CargarPuestosSalon();
    void LimpiarPuestosSalon();
    void AbrirPuestoSalon();
    void ImprimirPuestosSalon(bool soloSeleccion);

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void escribirExtra(dao::Recordset& rs) override;
    QString avisoEliminar(const QVariant& clave) override;
    void despuesDeLeer() override;
    bool teclaExtra(QKeyEvent* evento) override;

private:
    ModeloHistorial* modeloPuestos_ = nullptr;
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionSalones();

} // namespace brv
