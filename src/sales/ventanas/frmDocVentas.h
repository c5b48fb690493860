#pragma once
// The sales document window: quotes, pro forma invoices, customer orders
// and delivery notes, one kind per window (NombreDocumento), on the
// document-window base (ui/VentanaDocumento.h) with the description of
// sales/modDocVentas.h.

#include "ui/VentanaDocumento.h"

class QCheckBox;
class QComboBox;

namespace brv {

class frmDocVentas : public VentanaDocumento {
    Q_OBJECT
public:
    explicit frmDocVentas(QWidget* padre = nullptr);

    // The header's list and check box controls, by the names the window gives them.
    QCheckBox* chkFacturado = nullptr;
    QComboBox* comAplicar = nullptr;
    QComboBox* comPortes = nullptr;

protected:
    DescripcionDocumento descripcion(const QString& clase) override;
    void crearControles() override;
};

} // namespace brv
