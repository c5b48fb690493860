#pragma once
// The purchase invoice window: purchase invoices and purchase notes, one
// kind per window (NombreDocumento), on the document-window base
// (ui/VentanaDocumento.h) with the description of purchases/modFacCompras.h.
//
// Beside what the base does, the window lists the payments owed to the
// supplier for the shown document (page "&2. Pagos"), read by kind, with
// their sum and what is left to pay; F6 and a double click open the selected
// payment, F8 prints it.
//
// While a document is written its payments follow its payment method,
// date, supplier and total (calcula_vencimientos, on the one schedule of
// printing/modRecibosFormaPago.h with the supplier's payment days and
// bank); the save stores them with the document, and the delete releases
// the delivery notes it was made from (purchases/EscrituraFacCompras.h). A
// stored document made from delivery notes takes only four header fields
// unless the company allows more (Opciones\ModificarFacturasAlbaranes).
//
// The base's routines under their own names: the kind's texts
// ConfigurarClaseDocumento, the save question PreguntarGuardarCambios (asked
// for a changed stored invoice too, and before every print), clearing
// LimpiarVentana, LimpiarRejillaLineas and LimpiarTotales, showing
// MostrarDocumento, the list's row of a saved document
// ActualizarFilaListaDocumentos, the grids' set-up PrepararRejillasDocumento,
// the totals CalcularTotalesVentana, the refresh RefrescarDocumento, the
// search BuscarDocumento, the list CargarListaDocumentos, the moves
// IrPrimerDocumento to IrUltimoDocumento, closing SalirVentana, the
// document's print ImprimirDocumentoVentana, the labels ImprimirEtiquetas,
// the supplier's discount row and tax regime TablaDescuentoCliente and
// RegimenImpuestosCliente, the height fit ajusta_altura AjustarAlturaVentana,
// the new, save, cancel and delete commands NuevoDocumento,
// GuardarDocumento, CancelarEdicion and EliminarDocumento (the writer
// escribe_registro is EscribirDocumentoEnBase with EscrituraFacCompras),
// the cell editor edita_celda EditarCeldaRejilla and tecla_editor
// ProcesarTeclaEditor, the article lookup busca_articulo
// IntroducirArticuloLinea (busca_stock keeps its name).

#include "purchases/EscrituraFacCompras.h"
#include "ui/EfectosDocumento.h"
#include "ui/VentanaDocumento.h"

#include <array>
#include <memory>
#include <vector>

class QComboBox;
class QTreeWidget;

namespace brv {

class frmFacCompras : public VentanaDocumento {
    Q_OBJECT
public:
    explicit frmFacCompras(QWidget* padre = nullptr);

    // Controls of the window, by the names the window gives them.
    QComboBox* comPortes = nullptr;
    QTreeWidget* lvPagos = nullptr; // the payments of the shown document

    // The kind's words, elements 1 to 15 (PalabrasFacCompras).
    QString PalabrasDocumento(int elemento) const;
    // The payments listed.
    const std::vector<ReciboDocumento>& Pagos() const { return pagos_; }

    // The payments of the payment method for the document as it stands, in
    // lvPagos (numbered from the next free payment, provisionally), then
    // cuadra_vencimientos. No method, an unknown one or one of 0 payments
    // leaves the list empty. A stored document whose payments are no longer
    // all pending keeps showing them: they are not replaced.
    void calcula_vencimientos();
    // The schedule already gives the last payment what is left of the
    // total (percentages not adding up to 100 included): this shows the sum.
    void cuadra_vencimientos() { suma_pagos(); }
    // The sum of the listed payments (etiImportes 9, "Suma:") and what is
    // left to pay of the total (etiImportes 10, "Pte. Pago:").
    void suma_pagos();
    // Prints the payment selected in lvPagos with the first print format of
    // the kind's payments table.
    void imprime_pago();
    // The labels of the stored document's articles (the label window).
    void imprime_etiquetas_documento() { ImprimirEtiquetas(); }

    // The buttons under the payments: 9 opens the selected payment, 10 prints it.
    void btnBuscar_Click(int indice);
    void lvPagos_DblClick();

    // The save: a new document and its payments, or a stored one rewritten
    // whole; a stored one made from delivery notes, unless the company allows
    // it, takes only its supplier's number, payment method, carrier and
    // carriage (one transaction), and is shown again as stored.
    bool GuardarDocumento() override;
    void EliminarDocumento() override;

protected:
    DescripcionDocumento descripcion(const QString& clase) override;
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void despuesDeTotales() override;
    bool teclaExtra(QKeyEvent* evento) override;
    void alSalirCampo(int indice) override;
    bool confirmarEliminacion() override;

    // For a window of another purchase kind built on this one.
    qint32 numeroMostrado() const;
    // The payment method's schedule for the header and totals shown. Thrown on a failed read.
    RecibosFormaPago pagosDeLaCabecera();
    // Fills what the save hands to its writes; false when it must not go on
    // (the user was told).
    bool prepararEscritura();
    // What one save or deletion hands to the writes (EscrituraFacCompras).
    const std::shared_ptr<EstadoEscrituraFacCompras>& estadoEscritura() const { return escritura_; }

private:
    void abrirPagoSeleccionado();
    // The stored document made from delivery notes takes four header fields.
    bool guardarCabeceraConAlbaranes();

    std::array<QString, 16> palabras_;
    std::vector<ReciboDocumento> pagos_;
    std::shared_ptr<EstadoEscrituraFacCompras> escritura_ = std::make_shared<EstadoEscrituraFacCompras>();
};

} // namespace brv
