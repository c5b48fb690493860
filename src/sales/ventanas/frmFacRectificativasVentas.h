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
// A rectifying invoice is given no legal series and no TicketBAI record:
// the window has no issue button, no e-invoice button and no legal number,
// and a stored rectifying invoice is never locked by an issue. A return is
// typed with negative quantities: the stock moves as for a sale.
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

protected:
    DescripcionDocumento descripcion(const QString& clase) override;
    void crearControles() override;
    QString motivoSoloLectura() const override { return {}; }
};

} // namespace brv
