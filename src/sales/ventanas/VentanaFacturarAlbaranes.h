#pragma once
// The shared design of the two windows that invoice sales delivery notes,
// frmFacturarTodo (every unbilled note, customer by customer) and
// frmFacturarCliente (the chosen notes of one customer): the window state,
// the header fields on four tabs, the grid of chosen notes, the totals, the
// receipts list, the print choices, the customer check that loads a
// customer's notes, and the creation report with its printing. Each window
// adds its own commands; the writing itself is sales/modFacturarAlbaranes.

#include "sales/modFacturarAlbaranes.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolBar;
class QTreeWidget;
class QVBoxLayout;

namespace brv {

class VentanaFacturarAlbaranes : public QWidget {
    Q_OBJECT
public:
    // The document kind of the invoices ("Facturas de Venta"), set before the window loads.
    QString NombreDocumento = kFacturasDeVenta;

    // Window state.
    std::array<QString, 13> TextosDocumento; // entries 1 to 12
    QString TextoPreguntaModificado;
    QString NombreMonedaPrincipal;
    QString NombreMonedaSecundaria;
    bool CreandoFactura = false;
    bool FacturaModificada = false;
    bool FormularioCargado = false;

    // Controls: the arrays are indexed as the fields are numbered (0, 1, 4 to 19).
    QToolBar* toolFichero = nullptr;
    QTabWidget* tabFichero = nullptr;
    std::vector<QLineEdit*> bdCampo;
    std::vector<QLabel*> etiCampo;
    std::vector<QLabel*> etiNombre;
    std::vector<QPushButton*> btnBuscar;
    std::vector<QTimer*> timerBuscar;
    std::vector<QLabel*> etiImportes; // 0 to 10
    std::vector<QLabel*> etiEuro;     // 8 and 9
    std::vector<QLabel*> picEuro;     // 8 and 9
    std::vector<QLabel*> picPts;      // 8 and 9
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* etiFacturado = nullptr;
    QLabel* etiAviso = nullptr; // why the chosen notes cannot make one invoice
    QComboBox* comAplicar = nullptr;
    QComboBox* comPortes = nullptr;
    QComboBox* comOpcionesImpresion = nullptr;
    QComboBox* comFormatoImpresion = nullptr;
    QTableWidget* gridAlbaranesSeleccionados = nullptr;
    QTreeWidget* lvRecibos = nullptr;

    // Prints one copy of an invoice with a print format; the program's print
    // run unless a test puts a recorder here.
    std::function<void(qint32 formato, qint32 factura)> imprimir;

    // Commands shared by both windows.
    virtual void NuevaFactura();
    virtual void CancelarFactura();
    // Writes the invoice in preparation; false when nothing was written
    // (a check refused, or the write failed and was told).
    virtual bool CrearFactura() = 0;
    void SalirFormulario();

    // The routines of the fields.
    void HabilitarCampos();
    void InhabilitarCampos();
    void LimpiarFormulario();
    // True when the caller must stop (the user cancelled).
    bool PreguntarGuardarCambios();
    void ComprobarCliente();
    void CalcularTotalesSeleccion();
    void actualiza_comision();
    void CalcularRecibos();

    // The chosen notes, in grid order (what the invoice will hold).
    std::vector<qint32> AlbaranesElegidos() const;
    // The header as the fields give it.
    CabeceraFacturaAlbaranes Cabecera() const;

protected:
    VentanaFacturarAlbaranes(const QString& nombre, const QString& titulo, bool dosRejillas, QWidget* padre);

    // The window's own part of the layout, between the tabs and the totals.
    virtual void construirCentro(QVBoxLayout* centro) = 0;
    // The toolbar of the window.
    virtual QToolBar* crearBarra() = 0;
    // Loads the customer's notes into the window's grid(s).
    virtual void cargarAlbaranes(const std::vector<AlbaranPendiente>& albaranes) = 0;
    // Empties the window's grid(s).
    virtual void vaciarRejillas();
    // A field changed while no invoice is being prepared.
    virtual void alModificar() {}

    void construir();
    void cargar();
    // The mandatory fields, a taken number and an empty selection; false
    // when one refused (told, focus on the field).
    bool ComprobarAntesDeCrear();
    // The creation report of invoice `numero`: the box and the printing.
    void InformarFactura(qint32 numero, int copias);
    // Runs the write with the window blocked and the hourglass; a write
    // that fails is told (a taken number gets the next free one) and
    // answers false.
    bool Escribir(const std::function<void()>& escribir);
    // After invoices were written: each reported and printed, then the
    // window back to no invoice in preparation.
    void TrasCrear(const std::vector<FacturaEscrita>& escritas, qint32 cliente);
    void InformarFallo(const std::exception& e);
    // The next free invoice number.
    QString SiguienteNumero() const;

    QTableWidget* crearRejilla(const QString& nombre);
    void escribirFila(QTableWidget* g, int fila, const AlbaranPendiente& a);
    static qint32 NumeroFila(const QTableWidget* g, int fila);

    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    bool dosRejillas_ = false;
    bool cerrando_ = false;
    bool escribiendo_ = false;
    TotalesFacturaAlbaranes totales_;

private:
    void PrepararClaseDocumento();
    void PrepararListaRecibos();
    bool teclaVentana(QKeyEvent* evento);
    void campoEntra(int indice);
    void campoSale(int indice);
    void campoCambia();
    void Buscar(int indice);
    void pestanaElegida(int pestana);
    bool activado_ = false;
    bool rellenando_ = false;
};

} // namespace brv
