#pragma once
// The purchase document window: orders to suppliers and purchase delivery
// notes, one kind per window (NombreDocumento), on the document-window base
// (ui/VentanaDocumento.h) with the description of purchases/modDocCompras.h.
//
// The base's routines under their own names: the kind's texts
// ConfigurarClaseDocumento, showing MostrarDocumento, the grids' set-up
// PrepararRejillasDocumento, the totals CalcularTotalesVentana, the refresh
// RefrescarDocumento, closing SalirVentana, the cell editor
// EditarCeldaRejilla, the article of a line IntroducirArticuloLinea, the
// minimum purchase quantity busca_stock, the move after Enter
// AvanzarColumna, the minimum of the line last handled
// DatosStock().MinimoComprarArticulo.

#include "ui/VentanaDocumento.h"

class QCheckBox;
class QComboBox;

namespace brv {

class frmDocCompras : public VentanaDocumento {
    Q_OBJECT
public:
    explicit frmDocCompras(QWidget* padre = nullptr);

    // The header's list and check box controls, by the names the window gives them.
    QCheckBox* chkFacturado = nullptr;
    QComboBox* comPortes = nullptr;

    // The supplier's terms that the lines are priced with (the base keeps
    // them as the party's).
    qint32 TablaDescuentoProveedor() const { return TablaDescuentoCliente; }
    QString ImpuestosProveedor() const { return RegimenImpuestosCliente; }

protected:
    DescripcionDocumento descripcion(const QString& clase) override;
    void crearControles() override;
};

} // namespace brv
