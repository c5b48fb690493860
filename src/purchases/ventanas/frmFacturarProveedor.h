#pragma once
// "Registrar Albaranes de un Proveedor": the chosen unbilled delivery notes
// of one supplier become one purchase invoice with its payment schedule.
// The window is the invoicing windows' base (ui/VentanaFacturarAlbaranes.h)
// on the purchase side: the supplier is its party, the payments its
// instalments; the totals, the schedule and the writing are
// purchases/modFacturarProveedor.

#include "purchases/modFacturarProveedor.h"
#include "ui/VentanaFacturarAlbaranes.h"

namespace brv {

class frmFacturarProveedor : public VentanaFacturarAlbaranes {
    Q_OBJECT
public:
    explicit frmFacturarProveedor(QWidget* padre = nullptr);

    // The base's names for the window state and controls. Of the routines:
    // textos_documento is PrepararClaseDocumento, PalabrasDocumento
    // TextosDocumento, PreguntaModificada TextoPreguntaModificado,
    // CalcularTotalesFactura CalcularTotalesSeleccion, CalcularVencimientos
    // with AjustarUltimoPago and SumarPagos CalcularRecibos, PrepararListaPagos
    // PrepararListaRecibos.
    bool& ModificandoFactura = FacturaModificada;
    bool& VentanaCargada = FormularioCargado;
    QTreeWidget*& lvPagos = lvPlazos;
    QPlainTextEdit* txtObservaciones = nullptr; // bdCampo(5), of several lines

    // Registers the invoice in preparation (the base's CrearFactura); false
    // when nothing was written (a check refused, or the write failed and was told).
    bool RegistrarFactura() { return CrearFactura(); }
    bool CrearFactura() override;
    void SalirFactura() { SalirFormulario(); }
    void LimpiarFactura() { LimpiarFormulario(); }

    // Loads the supplier typed (the base's party check): its name, notice,
    // risk, carriage, payment method and unbilled notes.
    void ComprobarProveedor();
    void ComprobarTercero() override { ComprobarProveedor(); }

    CabeceraFacturaProveedor Cabecera() const;

protected:
    void construirCentro(QVBoxLayout* centro) override;
    void limpiarPropios() override { proveedorCargado_ = 0; }
    TotalesFacturaAlbaranes totalizar(const std::vector<qint32>& elegidos) override;
    RecibosFormaPago plazos() override;
    void informarFactura(qint32 numero) override;

private:
    qint32 proveedorCargado_ = 0;
};

} // namespace brv
