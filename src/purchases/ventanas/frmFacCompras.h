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
// RegimenImpuestosCliente.

#include "ui/EfectosDocumento.h"
#include "ui/VentanaDocumento.h"

#include <array>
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

protected:
    DescripcionDocumento descripcion(const QString& clase) override;
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void despuesDeTotales() override;
    bool teclaExtra(QKeyEvent* evento) override;

private:
    void abrirPagoSeleccionado();

    std::array<QString, 16> palabras_;
    std::vector<ReciboDocumento> pagos_;
};

} // namespace brv
