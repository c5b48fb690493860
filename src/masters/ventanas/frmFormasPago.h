#pragma once
// The payment methods window: each payment method (code, number of
// instalments, name, whether the point of sale offers it) with its plan of
// up to twelve instalments of days and percent, whose percentages always
// add up to 100 when it is saved; the list of every method; and two tabs
// that list, on request, the customers and the suppliers that pay with the
// method shown. The method with code 0 is never deleted.
//
// The record-window base (ui/VentanaFichero.h) runs the commands; the
// record's own routines map onto its hooks: lee_registro is leerExtra,
// escribe_registro escribirExtra, comprueba_porcentajes runs from
// comprobarAntesDeGuardar, limpia_todo is limpiarExtra, habilita_controles
// and deshabilita_controles are habilitarExtra.

#include "ui/VentanaFichero.h"

#include <vector>

class QCheckBox;
class QLabel;
class QTableView;
class QToolBar;

namespace brv {

class PestanaPersonas;

class frmFormasPago : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmFormasPago(QWidget* padre = nullptr);
    ~frmFormasPago() override;

    QCheckBox* ChkMostrar = nullptr;
    std::vector<QLabel*> Label23; // the "%" beside each percentage, Label23(k - 1) for instalment k
    // The customers and suppliers tabs.
    QToolBar* toolClientes = nullptr;
    QTableView* lvClientes = nullptr;
    QToolBar* toolProveedores = nullptr;
    QTableView* lvProveedores = nullptr;

    // Enables instalment rows 1 to numeroPagos and empties and disables the others.
    void habilita_pagos(int numeroPagos);
    // Squares the last instalment's percentage before a save: false (after
    // telling why) when the plan cannot be stored as it stands.
    bool comprueba_porcentajes();

    void CabecerasClientesFormaPago();
    void CabecerasProveedoresFormaPago();
    void LimpiarClientesFormaPago();
    void LimpiarProveedoresFormaPago();
    void CargarClientesFormaPago();
    void CargarProveedoresFormaPago();
    void AbrirClienteFormaPago();
    void AbrirProveedorFormaPago();
    void ImprimirClientesFormaPago(bool soloSeleccion);
    void ImprimirProveedoresFormaPago(bool soloSeleccion);
    // A tab chosen: the first instalment's days on the record's tab, the list on the others.
    void tabFichero_Click(int pestana);

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void valoresPorDefecto() override;
    bool comprobarAntesDeGuardar() override;
    void escribirExtra(dao::Recordset& rs) override;
    void despuesDeLeer() override;
    bool teclaExtra(QKeyEvent* evento) override;

private:
    PestanaPersonas* clientes_ = nullptr;
    PestanaPersonas* proveedores_ = nullptr;
    void crearPlan();
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionFormasPago();

} // namespace brv
