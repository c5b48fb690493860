#pragma once
// The sales invoice window: sales invoices and sales notes, one kind per
// window (NombreDocumento), on the document-window base
// (ui/VentanaDocumento.h) with the description of sales/modFacVentas.h;
// the rectifying invoice window is built on it.
//
// Beside what the base does, the window shows the legal number of an
// issued invoice, a delivery note's lines under its reference line (shown
// only), the tickets an invoice took (page "&4.Cierre Caja", with the cash
// closing box), the receipts or collections of the document with their sum
// and what is pending (page "&5.Recibos" or "&5.Cobros"), and the caption of
// the issue button; an issued invoice is shown locked, with the reason in
// the status bar. F6 opens the selected receipt, F7 the selected ticket and
// F8 prints the selected receipt. The SMS button, the e-invoice button and
// the TicketBAI history open their windows through the window registry.
//
// While a document is written its receipts follow its payment terms, date,
// customer and total (modRecibosFormaPago.h); the save stores them with the
// document, and the delete releases what the document invoiced
// (sales/EscrituraFacVentas.h). The issue button offers the series of the
// kind in the frame FrmSerie; choosing one saves the document, gives it its
// legal number and, with TicketBAI on, its TicketBAI record, then sends it.

#include "sales/EscrituraFacVentas.h"
#include "sales/modFacVentas.h"
#include "ui/VentanaDocumento.h"

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace brv {

class frmFacVentas : public VentanaDocumento {
    Q_OBJECT
public:
    explicit frmFacVentas(QWidget* padre = nullptr);

    // Controls of the window, by the names the window gives them.
    QCheckBox* chkCierreCaja = nullptr; // invoices only
    QComboBox* comAplicar = nullptr;
    QComboBox* comPortes = nullptr;
    QTreeWidget* lvTickets = nullptr;   // the tickets an invoice took
    QLabel* etiTickets = nullptr;       // its caption "Tickets:"
    QTreeWidget* lvRecibos = nullptr;   // the receipts or collections
    QToolButton* btnSMS = nullptr;
    QPushButton* cmdMandarTbai = nullptr;
    QPushButton* cmdSend = nullptr;
    // The series frame of the issue, hidden until the issue button shows it.
    QGroupBox* FrmSerie = nullptr;
    QComboBox* cmbSerie = nullptr;
    QPushButton* btnSeleccionar = nullptr;
    QPushButton* btnCancelar = nullptr;

    // TicketBAI is switched on for this window (tBai\Activar "1" when it was created).
    bool TicketBaiActivo = false;
    // The kind's words, entries 0 to 11 (PalabrasFacVentas).
    QString PalabrasDocumento(int entrada) const;
    // The receipts or collections shown.
    const std::vector<ReciboDocumento>& Recibos() const { return recibos_; }

    // The members of the window under their own names, over the base's.
    void CalcularTotalesFactura() { CalcularTotalesVentana(); }
    void CalcularComision() { CalcularComisionVentana(); }
    void CargarLista() { CargarListaDocumentos(); }
    void PrepararRejillas();
    // The record commands under the window's names (the base's routines).
    void IrPrimerRegistro() { IrPrimerDocumento(); }
    void IrRegistroAnterior() { IrDocumentoAnterior(); }
    void IrRegistroSiguiente() { IrDocumentoSiguiente(); }
    void IrUltimoRegistro() { IrUltimoDocumento(); }
    void ActualizarDocumentos() { RefrescarDocumento(); }
    void CerrarFormulario() { SalirVentana(); }
    // Stores pending changes first (an issued document untold), then prints
    // the document with format `formato` ("code - description").
    void ImprimirDocumentoActual(const QString& formato) { ImprimirDocumentoVentana(formato); }
    void MostrarEditorCelda(int tecla) { EditarCeldaRejilla(tecla); }
    bool BuscarArticuloLinea(const QString& codigo) { return IntroducirArticuloLinea(codigo); }

    // The receipts of the payment terms for the document as it stands, in
    // lvRecibos (numbered from the next free receipt, provisionally); a
    // payment method that cannot make receipts leaves the list empty.
    void GenerarRecibosFormaPago();
    // The schedule already gives the last receipt what is left of the
    // total: this shows the sum.
    void AjustarUltimoRecibo() { MostrarSumaRecibos(); }
    // The sum of the receipts and what is pending of the total.
    void MostrarSumaRecibos();
    // Prints the receipt selected in lvRecibos with the receipts' first print format.
    void ImprimirReciboSeleccionado();

    // The buttons beside the code fields and the lists: 1 the selected
    // ticket, 4, 6 and 8 the customer, agent and payment-method searches,
    // 9 the selected receipt or collection, 10 its print.
    void btnBuscar_Click(int indice);
    // The side controls.
    void btnSMS_MouseDown();
    void lvTickets_DblClick();
    void lvRecibos_DblClick();
    void cmdMandarTbai_Click();
    void cmdSend_Click();
    void btnSeleccionar_Click();
    void btnCancelar_Click();
    // Saves the shown document, gives it its legal number in `serie` and,
    // with TicketBAI on, its record, sent at once.
    void EmitirDocumentoSerie(const QString& serie);

    bool GuardarDocumento() override;
    // avisar: an issued document's refusal is told.
    bool GuardarDocumento(bool avisar);
    void NuevoDocumento() override;
    void EliminarDocumento() override;
    void ImprimirDocumentoVentana(const QString& formato) override;

protected:
    DescripcionDocumento descripcion(const QString& clase) override;
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void despuesDeMostrar() override;
    void despuesDeTotales() override;
    bool teclaExtra(QKeyEvent* evento) override;
    QString motivoSoloLectura() const override;
    void alSalirCampo(int indice) override;
    bool confirmarEliminacion() override;
    void resizeEvent(QResizeEvent* evento) override;

protected:
    // The kind takes the tickets of a cash closing (invoices and rectifying
    // invoices; a sales note takes none).
    bool tomaTickets() const;
    // The kind is issued with a legal series and, with TicketBAI on, its
    // record: invoices and rectifying invoices (a sales note is not).
    bool conSerieLegal() const;
    // Puts widgets beside a header control, in its place of the layout.
    void ponerJunto(QWidget* control, std::initializer_list<QWidget*> junto);

private:
    bool esFactura() const;
    qint32 numeroMostrado() const;
    void prepararListas();
    void mostrarTickets(qint32 numero);
    void mostrarRecibos(qint32 numero);
    static QString textoSeleccionado(const QTreeWidget* lista);
    void abrirTicketSeleccionado();
    void abrirReciboSeleccionado();
    void mostrarHistorialTbai();
    void crearMarcoSerie();
    void colocarMarcoSerie();
    // Whether the stored document carries its legal number; a failed read is
    // shown and answers nothing.
    std::optional<bool> emitido();
    // The TicketBAI identifier of the stored invoice, as last shown.
    QString identificadorTbai();
    // Shows the TicketBAI history of an invoice that has its record; false when it has none.
    bool historialSiEnviada();
    // The payment terms' receipts for the header and totals shown. Thrown on a failed read.
    RecibosFormaPago recibosDeLaCabecera();
    // Fills what the save hands to its writes; false when it must not go on
    // (the user was told).
    bool prepararEscritura();
    void enviarTbai(qint32 numero);

    // Whether the save tells the refusal of an issued document (not while
    // printing, which saves first).
    bool avisarEmitido_ = true;
    std::array<QString, 12> palabras_;
    std::vector<ReciboDocumento> recibos_;
    std::shared_ptr<EstadoEscrituraFactura> escritura_ = std::make_shared<EstadoEscrituraFactura>();
};

} // namespace brv
