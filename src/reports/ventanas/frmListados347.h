#pragma once
// The annual listing of large operations ("Listados de Registros"): the
// customers ("Grandes Clientes") or suppliers ("Grandes Proveedores") whose
// operations of a year reach a minimum, with name, tax number, yearly total
// and quarters, computed into the grid and printed or written to a
// spreadsheet, a text file or a web page. One instance serves both menu
// commands; a command that finds it open brings it forward with its inputs.
// The figures are reports/Operaciones347.h.

#include "reports/ventanas/VentanaRejillaInforme.h"

#include <map>

class QLabel;
class QLineEdit;

namespace brv {

class frmListados347 : public VentanaRejillaInforme {
    Q_OBJECT

public:
    explicit frmListados347(QWidget* padre = nullptr);

    // Inputs, set before the window is shown.
    QString tipo;        // "Cliente" or "Proveedor"
    QString CompraVenta; // "Venta" or "Compra"

    QLineEdit* txtAnyo = nullptr;
    QLineEdit* txtBaseImponible = nullptr;
    std::map<int, QLabel*> etiCampo; // 0 "Año:", 1 "Importe mínimo:"

    void CalcularListadoOperaciones();
    // Before any run the title row follows the inputs.
    void mostrarEntradas();

protected:
    void showEvent(QShowEvent* evento) override;
    void pantalla() override { CalcularListadoOperaciones(); }
    QString encabezado1() const override;
    QString encabezado2() const override;
    QString ficheroExportado(const QString& extension) const override;

private:
    void titulos(const QString& tipoTitulo);
    // The side of the listing the grid shows: its exports are named after it.
    QString tipoMostrado_;
    int anyoMostrado_ = 0;
};

// Registers the window under "frmListados347" with its one shared instance.
void RegistrarListados347();

} // namespace brv
