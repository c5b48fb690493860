#pragma once
// The sales invoice window: sales invoices and sales notes, one kind per
// window (NombreDocumento), on the document-window base
// (ui/VentanaDocumento.h) with the description of sales/modFacVentas.h.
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
// Saving, adding, deleting and issuing are not built yet: they say so and
// change nothing.

#include "sales/modFacVentas.h"
#include "ui/VentanaDocumento.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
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
    void ImprimirDocumentoActual(const QString& formato) { ImprimirDocumentoVentana(formato); }
    void MostrarEditorCelda(int tecla) { EditarCeldaRejilla(tecla); }
    bool BuscarArticuloLinea(const QString& codigo) { return IntroducirArticuloLinea(codigo); }

    // The sum of the receipts and what is pending of the total.
    void MostrarSumaRecibos();
    // Prints the receipt selected in lvRecibos with the receipts' first print format.
    void ImprimirReciboSeleccionado();

    // The side controls.
    void btnSMS_MouseDown();
    void lvTickets_DblClick();
    void lvRecibos_DblClick();
    void cmdMandarTbai_Click();
    void cmdSend_Click();

    // Not built yet: each says so and changes nothing.
    bool GuardarDocumento() override;
    void NuevoDocumento() override;
    void EliminarDocumento() override;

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

protected:
    // The kind takes the tickets of a cash closing (invoices and rectifying
    // invoices; a sales note takes none).
    bool tomaTickets() const;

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
    // Puts widgets beside a header control, in its place of the layout.
    void ponerJunto(QWidget* control, std::initializer_list<QWidget*> junto);

    std::array<QString, 12> palabras_;
    std::vector<ReciboDocumento> recibos_;
};

} // namespace brv
