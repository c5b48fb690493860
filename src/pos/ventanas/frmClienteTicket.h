#pragma once
// The customer picker of the point of sale. The opener creates it, runs
// exec() and reads Resultado1: the chosen customer's code as decimal text,
// or "" when none was chosen. Every customer can be reached by typing part
// of its code or name in the search box (the list below narrows at each
// key), by the search dialog, or by creating one; the customer last
// confirmed is offered first the next time (Tickets\UltimoCliente).

#include <QDialog>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace brv {

class ModeloClientesTicket;

class frmClienteTicket : public QDialog {
    Q_OBJECT
public:
    explicit frmClienteTicket(QWidget* padre = nullptr);

    // Result.
    QString Resultado1;

    // Controls.
    QLabel* etiCampo;
    QLabel* comCliente;     // the customer shown: "code - name"
    QLineEdit* texBuscar;   // narrows the list
    QPushButton* btnTeclado; // the on-screen keyboard for the search box
    QListView* lvClientes;
    QPushButton* btnFicheroClientes;
    QPushButton* btnBuscar;
    QPushButton* cmdHistorial;
    QPushButton* btnAceptar;
    QPushButton* btnCancelar;

    ModeloClientesTicket& Clientes() { return *modelo_; }
    // The position among all customers of the one shown; -1 for none.
    int Mostrado() const { return mostrado_; }
    // Shows the customer at that position; with aviso, its warning too.
    void MostrarCliente(int posicion, bool aviso);

public slots:
    void on_texBuscar_textChanged(const QString& texto);
    void on_btnTeclado_clicked();
    void on_lvClientes_clicked(int fila);
    void on_btnBuscar_clicked();
    void on_btnFicheroClientes_clicked();
    void on_cmdHistorial_clicked();
    void on_btnAceptar_clicked();
    void on_btnCancelar_clicked();

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    void Cargar();
    void SeleccionarUltimoCliente();
    void GuardarUltimoCliente(qint32 codigo);
    qint32 CodigoMostrado() const;

    ModeloClientesTicket* modelo_;
    int mostrado_ = -1;
    bool cargado_ = false;
    bool cargaCorrecta_ = true;
};

} // namespace brv
