#pragma once
// The payment window of the touch point of sale. The ticket screen creates
// it, sets the ticket's number, total, customer and on-account flag, runs
// exec() and reads the results: whether the sale was paid, by which
// methods (at most three carry an amount), the amount given, the customer
// of the sale and the print choice. On acceptance it writes the total on
// the pole display, opens the drawer and hands the cash to CashGuard; with
// Cashlogy the charge button sends the cash to the machine and the machine's
// reply accepts the sale. The payment rules live in PagoTicket.

#include "pos/CobroMaquinaTicket.h"
#include "pos/PagoTicket.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace brv {

class frmTerminarTicket : public QDialog {
    Q_OBJECT
public:
    explicit frmTerminarTicket(QWidget* padre = nullptr);
    ~frmTerminarTicket() override;

    // Inputs.
    QString modelo;        // "100": the compact layout
    QString NumeroTicket;
    QString TotalTicket;
    qint32 ClienteTicket = 0;
    bool EntregaCuenta = false;
    bool PrimeraVez = true;

    // Results: empty and false until the payment is accepted.
    bool Eleccion = false;
    QString Resultado1;
    QString FormaPago;
    QString ImporteEntrega;
    QString NombreFP1, ImporteFP1;
    QString NombreFP2, ImporteFP2;
    QString NombreFP3, ImporteFP3;
    bool ImprimirTicket1 = false;
    QString ImprimirModelo1;
    QString ImprimirFormato1;

    // Chooses the customer of a sale that needs one: the customer picker by
    // default; gives its Resultado1 ("" when declined). Tests replace it.
    std::function<QString()> ElegirCliente;

    // Controls.
    QTableWidget* lvFormaPago;
    QFrame* frmNumeros;
    std::vector<QPushButton*> btnNumero; // 0 to 9 the digits, 10 the decimal separator
    QPushButton* btnLimpiar;
    QPushButton* btnBorrar;
    QPushButton* cmdmenos;
    QLabel* etiEntrega;
    QLabel* etiTotal;
    QLabel* etiCambio;
    QCheckBox* chkImpresora1;
    QComboBox* comTicketModelo1;
    QComboBox* comTicketFormato1;
    QCheckBox* chkCajon;
    QPushButton* btnAceptar;
    QPushButton* btnCancelar;
    QPushButton* cmdlogyc;
    QTimer* Timer1;
    QTimer* tmrlogyc;

    // The payment as it stands (for the view and for tests).
    const PagoTicket& Pago() const { return *pago_; }

public slots:
    void on_lvFormaPago_ItemClick(int fila);
    void on_btnNumero_Click(int indice);
    void on_btnLimpiar_Click();
    void on_btnBorrar_Click();
    void on_cmdmenos_Click();
    void on_btnAceptar_Click();
    void on_btnCancelar_Click();
    void on_cmdlogyc_Click();
    void on_Timer1_Timer();
    void on_tmrlogyc_Timer();

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Cargar();
    void CargarListas();
    void AplicarDisposicionCompacta();
    void Mostrar();
    void LimpiarResultados();
    bool teclaPrevia(QKeyEvent* tecla);
    void alCambiarFila(int fila);
    bool cashGuardActivo() const;

    std::unique_ptr<PagoTicket> pago_;
    CobroCashlogyTicket cobroCashlogy_;
    std::vector<QWidget*> compactos_; // hidden by the compact layout
    bool cargado_ = false;
    bool FormasDePagoLeidas();
    bool formasLeidas_ = true; // the payment methods were read; without them the sale is not taken
    int filaAlPulsar_ = -1; // the row selected when the mouse went down on the list
};

} // namespace brv
