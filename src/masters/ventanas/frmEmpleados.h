#pragma once
// The employees window: each employee's record (contact, tax and bank data,
// commission percentage, hourly price, notes, picture, the flag that keeps
// the employee off the touch ticket screen, and the clock code), checked
// before it is stored with the checks the customer window shares. The clock
// code is never shown: the window tells only whether one is set, and writes
// one only when a new code is typed; a copy made by "duplicar" gets none.
// Employee 0 is never deleted; deleting an employee that tickets or
// payments carry warns how many do. The history tabs show the employee's
// sales and commissions, month by month, and the lines and payments behind
// them with the balance of commission earned less payments made.

#include "ui/VentanaFichero.h"

#include <QImage>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace brv {

class PestanasHistorial;

class frmEmpleados : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmEmpleados(QWidget* padre = nullptr);
    ~frmEmpleados() override;

    QLineEdit* txtContrados = nullptr;       // bdCampo(2): a new clock code, masked
    QLabel* etiContrados = nullptr;          // whether a code is set
    QCheckBox* chkNoMostrar = nullptr;
    QPlainTextEdit* Observaciones = nullptr; // bdCampo(19)
    QLabel* ImagenEmpleado = nullptr;
    QPushButton* btnAbrir = nullptr;         // the picture of bdCampo(18): choose, open, remove
    QPushButton* btnEditar = nullptr;
    QPushButton* btnBorrar = nullptr;
    QPushButton* btnAnotaciones = nullptr;
    QLabel* etiEuro16 = nullptr;             // the hourly price in the other currency
    PestanasHistorial* historial = nullptr;  // statistics, accumulations and documents

    void btnAnotaciones_Click();
    void btnAbrir_Click();
    void btnEditar_Click();
    void btnBorrar_Click();
    void PlantillaDocumento();
    // The picture named in bdCampo(18); false (after telling) when it cannot be loaded.
    bool CargarImagen();
    const QImage& imagen() const { return imagen_; }
    // What leaving a field does (completions and checks).
    void salirDeCampo(int indice);

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void valoresPorDefecto() override;
    bool comprobarAntesDeGuardar() override;
    void escribirExtra(dao::Recordset& rs) override;
    QString avisoEliminar(const QVariant& clave) override;
    bool teclaExtra(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void botonExtra(const QString& clave) override;
    void despuesDeLeer() override;

private:
    QImage imagen_;
    bool hayCodigo_ = false; // the shown employee has a clock code stored
    QLineEdit* ultimoCampo_ = nullptr; // the field that last had the focus
    void mostrarImagen();
    void mostrarOtraMoneda();
    void mostrarEstadoCodigo();
    void salirCuentaEmpleado();
    void tecladoEmpleado();
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionEmpleados();

} // namespace brv
