#pragma once
// The dialog in which the user corrects the domestic bank account of one
// customer receipt ("Cambio de número de cuenta"), opened by the remittance
// window on a receipt row. The caller sets Recibo and fills the four boxes
// (an empty part is left empty, its width shown in grey); "&Aceptar"
// checks the control digits, writes the four parts into the receipt with
// the IBAN prefix of the account written, and closes; "&Cancelar" closes
// without writing.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace brv {

class frmCambioCuenta : public QDialog {
    Q_OBJECT

public:
    explicit frmCambioCuenta(QWidget* padre = nullptr);

    qint32 Recibo = 0; // the receipt whose account is changed

    QLineEdit* txtEntidadFila = nullptr;
    QLineEdit* txtSucursalFila = nullptr;
    QLineEdit* txtDCFila = nullptr;
    QLineEdit* txtCuentaFila = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;

    void on_btnAceptar_clicked();
};

} // namespace brv
