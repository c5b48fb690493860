#pragma once
// "Registrar Albaranes de un Proveedor": the chosen unbilled delivery notes
// of one supplier become one purchase invoice with its payment schedule.
// The supplier's notes are listed as available; the move buttons take them
// into the chosen grid and back. The totals, the schedule and the writing
// are purchases/modFacturarProveedor.

#include "purchases/modFacturarProveedor.h"

#include <QWidget>

#include <map>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QTreeWidget;

namespace brv {

class frmFacturarProveedor : public QWidget {
    Q_OBJECT
public:
    explicit frmFacturarProveedor(QWidget* padre = nullptr);

    // The document kind of the invoices, set before the window is shown.
    QString NombreDocumento = kFacturasDeCompra;

    bool CreandoFactura = false;
    bool ModificandoFactura = false;
    bool VentanaCargada = false;

    QToolBar* toolFichero = nullptr;
    QTabWidget* tabFichero = nullptr;
    // The header fields by their numbers: 0, 1, 3, 4, 8 and 19 (5 is txtObservaciones).
    std::map<int, QLineEdit*> bdCampo;
    QPlainTextEdit* txtObservaciones = nullptr;
    std::map<int, QLabel*> etiNombre; // 1 currency, 4 supplier, 8 payment method
    QComboBox* comPortes = nullptr;
    QTreeWidget* lvPagos = nullptr;
    std::map<int, QLabel*> etiImportes; // 0 net, 1 VAT, 2 RE, 3 total, 9 payments' sum, 10 left to pay
    QLabel* etiAviso = nullptr;         // why the chosen notes cannot make one invoice
    QTableWidget* gridAlbaranesDisponibles = nullptr;
    QTableWidget* gridAlbaranesSeleccionados = nullptr;
    QPushButton* btnAgregar = nullptr;
    QPushButton* btnAgregarTodos = nullptr;
    QPushButton* btnQuitar = nullptr;
    QPushButton* btnQuitarTodos = nullptr;

    void NuevaFactura();
    void CancelarFactura();
    // Registers the invoice in preparation; false when nothing was written
    // (a check refused, or the write failed and was told).
    bool RegistrarFactura();
    void SalirFactura();
    void LimpiarFactura();

    // Loads the supplier typed: its name and its unbilled notes.
    void ComprobarProveedor();
    void ComprobarFormaPago();
    void CalcularTotalesSeleccion();

    std::vector<qint32> AlbaranesElegidos() const;
    CabeceraFacturaProveedor Cabecera() const;

public slots:
    void on_btnAgregar_clicked();
    void on_btnAgregarTodos_clicked();
    void on_btnQuitar_clicked();
    void on_btnQuitarTodos_clicked();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void construir();
    void HabilitarCampos(bool activo);
    void BarraEnReposo();
    void Mover(QTableWidget* origen, QTableWidget* destino);
    void ActualizarBotones();
    void Modificado();
    QString NombreDe(const QString& sql, qint32 codigo);

    TotalesFacturaAlbaranes totales_;
    RecibosFormaPago pagos_;
    qint32 proveedorCargado_ = 0;
    bool cerrando_ = false;
};

} // namespace brv
