#pragma once
// "Facturar un cliente": the chosen unbilled delivery notes of one customer
// become one sales invoice with one reference line per note, or, with
// "Hacer una Factura por cada Artículo" ticked, one invoice per article
// found in their lines. The customer's notes are listed as available; the
// base's move buttons take them into the chosen grid and back.

#include "sales/ventanas/VentanaFacturarVentas.h"

namespace brv {

class frmFacturarCliente : public VentanaFacturarVentas {
    Q_OBJECT
public:
    explicit frmFacturarCliente(QWidget* padre = nullptr);

    QCheckBox* chkArticulo = nullptr;

    bool CrearFactura() override;

protected:
    void construirCentro(QVBoxLayout* centro) override;
};

} // namespace brv
