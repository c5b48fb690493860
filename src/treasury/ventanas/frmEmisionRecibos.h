#pragma once
// The remittance window ("Emisión de Recibos"): the company's creditor data
// kept per company in the settings; the customer receipts selected by state
// and due date into a list where the user marks those the bank is to
// collect; the count and sum of the marked ones; the account change dialog
// on a receipt; the printed table; and the SEPA file of norm 19-14 written
// from the marked receipts by "&Procesar".
//
// The marks are kept by receipt number when the list is read again (after
// the account change, a state change or a new selection): a receipt new to
// the list is marked when it has bank data.

#include "treasury/Remesa.h"
#include "treasury/Sepa1914.h"
#include "ui/printing/RejillaFlex.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace brv {

class ModeloListaRemesa;

class frmEmisionRecibos : public QWidget {
    Q_OBJECT

public:
    explicit frmEmisionRecibos(QWidget* padre = nullptr);
    ~frmEmisionRecibos() override;

    // Controls, by the names of the form.
    QTabWidget* SSTab1 = nullptr;
    QComboBox* cmbFormato = nullptr;
    QDateEdit* txtFechaInicio = nullptr;
    QDateEdit* txtFechaFin = nullptr;
    QDateEdit* txtFechaVencimiento = nullptr;
    QLabel* lblFecha = nullptr;
    QPushButton* cmdMostrar = nullptr;
    QPushButton* cmdProcesar = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSalir = nullptr;
    QProgressBar* pbListados = nullptr;
    QListView* lstResultados = nullptr;
    QComboBox* comEstado = nullptr;
    QLineEdit* bdCampo = nullptr; // the folder of the bank file
    QPushButton* cmdExaminar = nullptr;
    QLineEdit* txtNumeroMarcados = nullptr;
    QLineEdit* txtImporteMarcados = nullptr;
    QLineEdit* txtIban = nullptr;
    QLineEdit* txtEntidad = nullptr;
    QLineEdit* txtSucursal = nullptr;
    QLineEdit* txtDC = nullptr;
    QLineEdit* txtCuenta = nullptr;
    QPushButton* cmdCalculoIban = nullptr;
    QLineEdit* txtNombreAcreedor = nullptr;
    QLineEdit* txtIdentificadorAcreedor = nullptr;
    QCheckBox* chkIdentificadorAcreedor = nullptr;
    QLineEdit* txtCodigoComercialAcreedor = nullptr;
    QCheckBox* chk_RellenarBic = nullptr;
    // The printed table, filled by RellenarRejillaListado before a print.
    std::optional<RejillaFlex> gridListados;

    // The window's state.
    ListaRecibosRemesa RecibosRemesa;  // row j of the list (from 1) shows element j − 1
    qint32 NumeroRecibosListados = 0;
    qint32 TotalRecibosMarcados = 0;
    qint64 TotalImporteMarcado = 0;    // in hundredths (whole pesetas in a company in currency 1)
    bool HayRecibosSinDatosBancarios = false;
    bool VentanaCargada = false;

    // Whether receipt i of RecibosRemesa is marked, and marking it.
    bool Marcado(int i) const;
    void Marcar(int i, bool marcado);
    // The marked receipts, in list order.
    ListaRecibosRemesa RecibosMarcados() const;
    // What the SEPA writer takes from the window about the creditor.
    AcreedorRemesa DatosAcreedor() const;

    // The handlers.
    void cmdMostrar_Click();
    void cmdProcesar_Click();
    void btnImprimir_Click();
    void cmdCalculoIban_Click();
    void cmdExaminar_Click();
    void chkIdentificadorAcreedor_Click();
    void txtCodigoComercialAcreedor_Change();
    void txtIdentificadorAcreedor_Change();
    void txtCuenta_LostFocus();
    void comEstado_Click();
    void lstResultados_Click(int fila);
    void lstResultados_DblClick(int fila);
    void RellenarRejillaListado();

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    ModeloListaRemesa* modelo_ = nullptr;
    std::vector<bool> marcas_;
    void construir();
    void cargarAjustes();
    void guardarAjustes();
    void calcularIdentificador();
    void seleccionar(const std::function<bool(const ReciboRemesa&)>& porDefecto);
    void mostrarTotales();
};

} // namespace brv
