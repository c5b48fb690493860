#pragma once
// The shared design of the windows that turn unbilled delivery notes into
// invoices, on the sales side (frmFacturarTodo, frmFacturarCliente) and the
// purchase side (frmFacturarProveedor): the window state, the header fields
// on their tabs as each window lists them, the search buttons with their
// status-bar hints, the grid of chosen notes and, in the windows that pick
// notes, the grid of available ones with the move buttons, the totals row
// with the total in the other currency, the list of instalments with its
// sums, the window's keys, starting, cancelling and leaving an invoice, and
// the write run with the window closed to commands.
//
// Each side hooks in what is its own: the party (customer or supplier) and
// what its check loads, the totals of the chosen notes, the instalments
// (receipts or payments), the writer, and what follows a written invoice
// (the sales side prints it).

#include "printing/modRecibosFormaPago.h"
#include "ui/FacturaDeAlbaranes.h"

#include <QVariant>
#include <QWidget>

#include <array>
#include <exception>
#include <functional>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolBar;
class QTreeWidget;
class QVBoxLayout;

namespace brv {

// A header field of an invoicing window: its index in `bdCampo`, the index
// of its caption, the caption, the tab it stands on, how it is typed and
// its column's length. A field with a search names its table and columns,
// the status-bar hint shown while it has the focus and the button's tooltip.
struct CampoFacturar {
    enum Tipo { Texto, Numero, Fecha, Decimal, Multilinea, Portes };
    int indice;
    int indiceEtiqueta;
    const char* caption;
    int pestana;
    Tipo tipo;
    int largo = 0;
    int columna = 0; // 0, or 2 for the second column of a tab
    const char* tabla = nullptr;
    const char* columnaNombre = nullptr;
    const char* campoBusqueda = nullptr;
    bool actualiza = false;
    const char* pista = nullptr;
    const char* consejo = nullptr;
};

// The carriage list `comPortes` stands in the field list under this index.
inline constexpr int kCampoPortes = -1;

// One delivery note in a grid: number, date, the text of column 3 (the
// supplier's own note number on the purchase side), currency and total.
struct AlbaranFacturable {
    qint32 numero = 0;
    QVariant fecha;
    QString referencia;
    int moneda = 0;
    double total = 0; // in its own currency
};

// What a window is: names, fields, tabs and the words of its side.
struct DisenoFacturar {
    QString nombre;         // the window's name, "frmFacturarProveedor"
    QString titulo;         // its caption
    QString documento;      // the invoice kind, "Facturas de Compra"
    std::vector<CampoFacturar> campos;
    QStringList pestanas;   // captions; the last one holds the instalments
    bool separadorAyuda = false; // a separator between "añadir" and "ayuda"
    QString listaPlazos;    // the instalments list's name, "lvRecibos" or "lvPagos"
    QString pendiente;      // "Pte. Cobro:" or "Pte. Pago:"
    QString columnaReferencia; // the title of grid column 3 ("" hides it)
    QString derechoNuevo;   // the right a new invoice needs ("" none)
    QString ningunAlbaran;  // the refusal of an invoice without notes
    // The party: its table and word ("Clientes", "Cliente").
    QString tablaTercero;
    QString palabraTercero;
};

class VentanaFacturarAlbaranes : public QWidget {
    Q_OBJECT
public:
    // The document kind of the invoices, set before the window loads.
    QString NombreDocumento;

    // Window state.
    std::array<QString, 13> TextosDocumento; // entries 1 to 12
    QString TextoPreguntaModificado;
    QString NombreMonedaPrincipal;
    QString NombreMonedaSecundaria;
    bool CreandoFactura = false;
    bool FacturaModificada = false;
    bool FormularioCargado = false;

    // Controls: the arrays are indexed as the fields are numbered.
    QToolBar* toolFichero = nullptr;
    QTabWidget* tabFichero = nullptr;
    std::vector<QLineEdit*> bdCampo;
    std::vector<QPlainTextEdit*> txtCampo; // the fields of several lines, by the same numbers
    std::vector<QLabel*> etiCampo;
    std::vector<QLabel*> etiNombre;
    std::vector<QPushButton*> btnBuscar;
    std::vector<QTimer*> timerBuscar;
    std::vector<QLabel*> etiImportes; // 1 available, 2 to 8 the totals row, 9 and 10 the instalments
    std::vector<QLabel*> etiEuro;
    std::vector<QLabel*> picEuro;
    std::vector<QLabel*> picPts;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* etiAviso = nullptr; // why the chosen notes cannot make one invoice
    QComboBox* comPortes = nullptr;
    QTableWidget* gridAlbaranesDisponibles = nullptr; // windows that pick notes
    QTableWidget* gridAlbaranesSeleccionados = nullptr;
    QPushButton* btnAgregar = nullptr;
    QPushButton* btnAgregarTodos = nullptr;
    QPushButton* btnQuitar = nullptr;
    QPushButton* btnQuitarTodos = nullptr;
    QTreeWidget* lvPlazos = nullptr; // the instalments: the receipts or the payments

    // Prints one copy of an invoice with a print format; the sales windows
    // set the program's print run, a test may put a recorder here.
    std::function<void(qint32 formato, qint32 factura)> imprimir;

    // Commands shared by every window.
    void NuevaFactura();
    void CancelarFactura();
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
    // The party typed: its check and what it loads.
    virtual void ComprobarTercero() = 0;
    // The payment method typed: its name, then the instalments.
    void ComprobarFormaPago();
    void CalcularTotalesSeleccion();
    void CalcularRecibos();

    // The grids of the windows that pick notes.
    void ActualizarBotonAgregar();
    void ActualizarBotonAgregarTodos();
    void ActualizarBotonQuitar();
    void ActualizarBotonQuitarTodos();
    void SumarAlbaranesDisponibles();

    // The chosen notes, in grid order (what the invoice will hold).
    std::vector<qint32> AlbaranesElegidos() const;

public slots:
    void on_btnAgregar_clicked();
    void on_btnAgregarTodos_clicked();
    void on_btnQuitar_clicked();
    void on_btnQuitarTodos_clicked();

protected:
    VentanaFacturarAlbaranes(DisenoFacturar diseno, QWidget* padre);

    // The window's own part of the layout, between the tabs and the totals.
    virtual void construirCentro(QVBoxLayout* centro) = 0;
    // The toolbar: by default "guardar", "cancelar", "añadir", "ayuda", "salir".
    virtual QToolBar* crearBarra();
    // After each field is placed (a side's own controls beside it).
    virtual void trasCampo(int /*indice*/, QWidget* /*pagina*/, QGridLayout* /*rejilla*/, int /*fila*/) {}
    // After every field is placed: the tabs' grids and their next free rows.
    virtual void completarPestanas(const std::vector<QGridLayout*>& /*rejillas*/, const std::vector<int>& /*filas*/) {}
    // The footer's left column, above the warning.
    virtual void construirPie(QVBoxLayout* /*izquierda*/) {}
    // Once at load, after the words: the side's own lists.
    virtual void cargarPropios() {}
    // The side's own controls cleared, enabled or disabled with the fields.
    virtual void limpiarPropios() {}
    virtual void habilitarPropios(bool /*activo*/) {}
    // Leaving a field this base does not check (0, 1, 4 and 8 are its own).
    virtual void campoSalePropio(int /*indice*/) {}
    // The totals of the chosen notes (never empty); a failed read is thrown.
    virtual TotalesFacturaAlbaranes totalizar(const std::vector<qint32>& elegidos) = 0;
    // After the totals are shown.
    virtual void trasTotales() {}
    // The instalments of the invoice in preparation; a failed read is thrown.
    virtual RecibosFormaPago plazos() = 0;
    // The report of one written invoice, after its transaction has ended.
    virtual void informarFactura(qint32 numero) = 0;
    // Empties the grids.
    virtual void vaciarRejillas();

    void construir();
    void cargar();
    // The two grids of available and chosen notes with the move buttons
    // between them, and `bajoSeleccionados` (if any) under the chosen one.
    void construirDosRejillas(QVBoxLayout* centro, const QString& disponibles, const QString& seleccionados,
                              QWidget* bajoSeleccionados = nullptr);
    // The toolbar of the window at rest: "añadir", "ayuda" and "salir".
    void BarraEnReposo();
    // Fills the available grid with the party's notes.
    void cargarAlbaranes(const std::vector<AlbaranFacturable>& albaranes);
    // The party's notice and, with AvisarRiesgo, its balance over its risk
    // limit, each told once; the invoice goes on.
    void AvisarTercero(qint32 codigo, const QString& nombre, const QString& aviso, double riesgo);
    // The mandatory fields and an empty selection; false when one refused
    // (told, focus on the field).
    bool ComprobarAntesDeCrear();
    // Runs the write with the window blocked and the hourglass; a write
    // that fails is told (a taken number gets the next free one) and
    // answers false.
    bool Escribir(const std::function<void()>& escribir);
    // After invoices were written: each reported, then the window back to
    // no invoice in preparation.
    void TrasCrear(const std::vector<qint32>& numeros);
    void InformarFallo(const std::exception& e);
    // The next free invoice number.
    QString SiguienteNumero() const;

    QTableWidget* crearRejilla(const QString& nombre);
    void escribirFila(QTableWidget* g, int fila, const AlbaranFacturable& a);
    static qint32 NumeroFila(const QTableWidget* g, int fila);

    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    const DisenoFacturar diseno_;
    bool cerrando_ = false;
    bool escribiendo_ = false;
    TotalesFacturaAlbaranes totales_;

private:
    void PrepararClaseDocumento();
    void PrepararListaRecibos();
    void Mover(QTableWidget* origen, QTableWidget* destino);
    void Recalcular();
    bool teclaVentana(QKeyEvent* evento);
    void campoEntra(int indice);
    void campoSale(int indice);
    void campoCambia();
    void Buscar(int indice);
    void pestanaElegida(int pestana);
    const CampoFacturar* campo(int indice) const;
    bool activado_ = false;
    bool rellenando_ = false;
};

} // namespace brv
