#pragma once
// "Hacer nuevo abono": records an amount a customer pays on account. The
// window lists the customers (a view over one model read once, so a long
// customer file opens at once), the tills, the payment methods of the point
// of sale and the nine rates; "&Aceptar" stores the entry through
// AbonosClientes and closes. It takes nothing from its opener and gives
// nothing back.

#include <QDialog>

#include <functional>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brv {

class ModeloClientes;

class frmBono : public QDialog {
    Q_OBJECT
public:
    explicit frmBono(QWidget* padre = nullptr);
    ~frmBono() override;

    // Controls.
    QComboBox* comCliente;
    QComboBox* comCaja;
    QComboBox* comFormaPago;
    QComboBox* comTarifa;
    std::map<int, QLineEdit*> bdCampo; // 4 the amount
    std::map<int, QLabel*> etiCampo;   // 4 "Importe:"
    QLabel *etiCliente, *etiCaja, *etiFormaPago, *etiTarifa;
    QPushButton *btnAceptar, *btnBuscar, *btnFicheroClientes, *btnTeclado, *btnCancelar;
    ModeloClientes* modeloClientes;

    // Fills the lists and preselects the customer and till used last; false
    // when it failed (the window then closes as soon as it shows).
    bool Form_Load();
    // Selects the customer of Tickets\UltimoCliente and the till of
    // Tickets\UltimaCaja ("1" when empty); without a match the last entry stays.
    void SeleccionarUltimoClienteCaja();

    enum class ResultadoAbono { Guardado, FaltaImporte, ImporteNoValido, Fallido };
    // Stores the entry; the mandatory-amount message, and the refusal of an
    // amount that is no number within bounds, keep the window open.
    ResultadoAbono GuardarAbono();

    // Seam: the customer search (the chosen code, "" when none).
    std::function<QString(frmBono&)> BuscarCliente;

    // The customer of the list entry selected (0 when none).
    qint32 ClienteElegido() const;

public slots:
    void on_comCliente_Click();
    void on_btnAceptar_clicked();
    void on_btnBuscar_clicked();
    void on_btnFicheroClientes_clicked();
    void on_btnTeclado_clicked();
    void on_btnCancelar_clicked();
    // The amount shown with the currency's decimals; one that is no number
    // within bounds is refused, the field takes back its last accepted value
    // and the answer is false.
    bool on_bdCampo_LostFocus(int indice);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void seleccionarCliente(qint32 codigo);
    bool cargada_ = false;
    QString importeAceptado_; // the amount's last accepted text
};

} // namespace brv
