#pragma once
// The rectifying purchase invoice window: the rectifying invoices that
// suppliers send ("Facturas Rectificativas de Compra"), on the purchase
// invoice window (frmFacCompras) with its kind fixed, and through it on the
// document-window base (ui/VentanaDocumento.h). It shows, adds, changes,
// prints and deletes them as the purchase invoice window does its invoices:
// the same header fields, line grid (with the grid widths
// Opciones\AnchoCol0..10FacCompras the two windows share), totals and
// payments to the supplier (page "&2. Pagos", rows of "Pagos a
// Proveedores" of this kind only).
//
// A rectifying invoice is numbered without series: its number is the next
// of its own table (the series box shows "00" and takes no typing), and the
// list shows it with six digits. Its lines are entered by the article's
// reference alone. A return is typed with negative quantities: the stock
// moves as for a purchase. Nothing links it to the invoice it corrects.
//
// The window's routines are the base's or frmFacCompras's, one member each:
// inicio_textos ConfigurarClaseDocumento, ajusta_altura
// AjustarAlturaVentana, inicio_rejillas PrepararRejillasDocumento,
// limpia_todo LimpiarVentana, muestra_documento MostrarDocumento,
// actualiza_lista ActualizarFilaListaDocumentos, calcula_totales
// CalcularTotalesVentana, pregunta_guardar PreguntarGuardarCambios,
// nuevo_documento NuevoDocumento, guarda_documento GuardarDocumento,
// escribe_documento EscribirDocumento, cancela_cambios CancelarEdicion,
// elimina_documento EliminarDocumento, ir_primero to ir_ultimo
// IrPrimerDocumento to IrUltimoDocumento, actualiza_tabla
// RefrescarDocumento, busca_documento BuscarDocumento, imprime_documento
// ImprimirDocumentoVentana, cierra_ventana SalirVentana, abre_etiquetas
// imprime_etiquetas_documento, carga_lista CargarListaDocumentos,
// teclas_editor ProcesarTeclaEditor, edita_celda EditarCeldaRejilla,
// busca_articulo IntroducirArticuloLinea, busca_stock busca_stock,
// MinimoComprarArticulo DatosStock().MinimoComprarArticulo, the header
// fields' exits bdCampo_LostFocus; calcula_vencimientos,
// ajusta_ultimo_pago cuadra_vencimientos, suma_pagos and imprime_pago are
// frmFacCompras's, and escribe_documento writes through its
// EscrituraFacCompras; TablaDocumentos is RecordsetCabecera, CreandoNuevo
// AnadiendoDocumento, Modificando DocumentoModificado.

#include "purchases/ventanas/frmFacCompras.h"

namespace brv {

class frmFacRectificativasCompras : public frmFacCompras {
    Q_OBJECT
public:
    explicit frmFacRectificativasCompras(QWidget* padre = nullptr);

    // The header field that last had the focus, which the on-screen keyboard
    // edits; 99 until one has.
    int CampoActivo() const { return UltimoCampoConFoco(); }

protected:
    DescripcionDocumento descripcion(const QString& clase) override;
};

} // namespace brv
