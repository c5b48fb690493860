#pragma once
// The rectifying sales invoice window: the rectifying invoices of customers
// ("Facturas Rectificativas de Venta"), on the sales invoice window
// (frmFacVentas) and through it on the document-window base
// (ui/VentanaDocumento.h). It shows, adds, changes, prints and deletes them
// as the invoice window does its invoices: the same header fields and line
// grid (with the grid widths the two windows share), the tickets of a cash
// closing (page "&4.Cierre Caja"), the receipts with their sum and what is
// pending (page "&5.Recibos"), the SMS button, the side keys F6, F7 and F8.
//
// A rectifying invoice names the sales invoice it rectifies ("Rectifica:",
// bdCampo(3), with that invoice's legal number and date beside it) and the
// reason ("Motivo:", comMotivo, R1 to R4). It is issued as an invoice is:
// the issue button offers the series of rectifying invoices and gives it
// its legal number (shown in "Factura:") and, with TicketBAI on, its
// TicketBAI record, sent or queued for the LROE batch as an invoice's; an
// issued one is shown locked. The save refuses an invoice that does not
// exist or is not issued, the issue one that names none or gives no reason.
// It has no e-invoice button. A return is typed with negative quantities:
// the stock moves as for a sale.
//
// The members below carry the window's own names over the base's routines
// (PrepararTextos is the base's ConfigurarClaseDocumento, MostrarDocumento
// and LimpiarVentana are the base's, CalcularTotales its
// CalcularTotalesVentana, and so on); the commands stay the base's virtual
// ones, so the toolbar, the keys and the save question reach them.

#include "sales/ventanas/frmFacVentas.h"

namespace brv {

class frmFacRectificativasVentas : public frmFacVentas {
    Q_OBJECT
public:
    explicit frmFacRectificativasVentas(QWidget* padre = nullptr);

    // The window's words, at load.
    void PrepararTextos() { ConfigurarClaseDocumento(); }
    void AjustarAltura() { AjustarAlturaVentana(); }
    // The totals of the lines shown, then the commission and the receipts' sums.
    void CalcularTotales() { CalcularTotalesVentana(); }
    // Prints the receipt selected in lvRecibos (F8).
    void ImprimirRecibo() { ImprimirReciboSeleccionado(); }
    // Emptying the window by parts: the header, the lines, the amounts.
    void LimpiarCampos() { LimpiarCabecera(); }
    void LimpiarLineas() { LimpiarRejillaLineas(); }
    void LimpiarImportes() { LimpiarTotales(); }

    // The receipts of the payment terms for the document as it stands, on
    // the invoice window's schedule: while a document is written they follow
    // its date, customer, payment method and total; a stored one shows its own.
    void CalcularRecibos() { GenerarRecibosFormaPago(); }
    // The schedule gives the last receipt what the others leave of the
    // total as it builds them: what is left here is showing their sum.
    void CuadrarRecibos() { AjustarUltimoRecibo(); }
    // Whether the stored document holds delivery-note reference lines (such
    // a document is rewritten only with Opciones\ModificarFacturasAlbaranes
    // "Si"; the write checks it again inside its transaction). A failed
    // read is thrown.
    bool DocumentoTieneAlbaranes();

    // The record commands under the window's names.
    bool GuardarCambios() { return GuardarDocumento(); }
    void AnadirDocumento() { NuevoDocumento(); }
    void IrAlPrimero() { IrPrimerDocumento(); }
    void IrAlAnterior() { IrDocumentoAnterior(); }
    void IrAlSiguiente() { IrDocumentoSiguiente(); }
    void IrAlUltimo() { IrUltimoDocumento(); }
    void ActualizarDocumentos() { RefrescarDocumento(); }
    void ImprimirConFormato(const QString& formato) { ImprimirDocumentoVentana(formato); }
    void CerrarVentana() { SalirVentana(); }

    // The entry of the header and of the lines, under the window's names
    // (the base's routines; IntroPulsado is the base's AvanzarColumna).
    // The header field that last had the focus (the on-screen keyboard edits it).
    int CampoActivo() const { return UltimoCampoConFoco(); }
    // The article of a reference into the current line; true when found.
    bool busca_articulo(const QString& referencia) { return IntroducirArticuloLinea(referencia); }
    // Opens the editor over the current cell (a code from 0 to 32 on the cell's text).
    void SituarEditor(int tecla) { EditarCeldaRejilla(tecla); }
    // Page 0 the record, page 1 the list (filled the first time).
    void tabLista_Click(int pagina);
    // Sorts the list by a column, ascending first and then alternating.
    void lvLista_ColumnClick(int columna);

    // The label beside "Rectifica:": the legal number and date of the
    // invoice it names, or why that invoice cannot be rectified.
    QLabel* etiFacturaRectificada = nullptr;
    QComboBox* comMotivo = nullptr;

protected:
    DescripcionDocumento descripcion(const QString& clase) override;
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void alSalirCampo(int indice) override;

private:
    static constexpr int kRectifica = 3;
    // The label from the invoice typed in "Rectifica:".
    void mostrarFacturaRectificada();
    void ponerFacturaRectificada(const QString& texto);
};

} // namespace brv
