#pragma once
// "Facturar un Ticket": the user names a stored ticket and a customer, and
// the OK button turns that ticket into a sales invoice with its paid
// receipt. Two twins: frmFacturarTicket, a child window of the main window
// opened from the sales menu (the OK button asks for right C72), and
// frmFacturarTicket2, a modal dialog opened by the ticket screen (no right
// check, its own ticket search and a customer-file button). Both stay open,
// emptied, for the next ticket.

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace brv {

struct FacturaDeTicket;

class frmFacturarTicket : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int CreandoAlta MEMBER CreandoAlta)
public:
    explicit frmFacturarTicket(QWidget* padre = nullptr);

    // Index of the field that gets the focus at the next activation (0: none).
    int CreandoAlta = 0;
    bool CargaCorrecta = false;
    int CampoActual = 1;

    // Controls; the arrays have the members 1 and 5 only.
    std::vector<QLabel*> etiCampo;
    std::vector<QLineEdit*> bdCampo;
    std::vector<QPushButton*> btnBuscar;
    std::vector<QLabel*> etiNombre;
    std::vector<QTimer*> timerBuscar;
    QLabel* Label4;
    QComboBox* comOpcionesImpresion;
    QLabel* Label5;
    QComboBox* comFormatoImpresion;
    QPushButton* btnTeclado;
    QPushButton* btnFicheroClientes = nullptr; // the ticket-screen window only
    QPushButton* btnAceptar;
    QPushButton* btnCancelar;

    void LimpiarCampos();

public slots:
    void on_btnAceptar_clicked();
    void on_btnCancelar_clicked();
    void on_btnBuscar_clicked(int indice);
    void on_btnTeclado_clicked();
    virtual void on_btnFicheroClientes_clicked() {}

protected:
    // The ticket-screen twin: no right check on OK, its own ticket search.
    explicit frmFacturarTicket(bool desdeTicket, QWidget* padre);
    virtual void BuscarTicket();

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void reject() override;

    void ResumenTicket();

    bool desdeTicket_ = false;
    bool VueltaBusqueda = false;

private:
    void construir();
    void cargar();
    bool teclaVentana(QKeyEvent* evento);
    void campoEntra(int indice);
    void campoSale(int indice);
    // Asks for the NIF of a customer who has none and stores it; false
    // when none was given (nothing is invoiced then).
    bool pedirNifCliente(qint32 cliente);
    void imprimirFactura(const FacturaDeTicket& factura);
    bool activado_ = false;
};

class frmFacturarTicket2 : public frmFacturarTicket {
    Q_OBJECT
public:
    explicit frmFacturarTicket2(QWidget* padre = nullptr);

public slots:
    void on_btnFicheroClientes_clicked() override;

protected:
    void BuscarTicket() override;
};

} // namespace brv
