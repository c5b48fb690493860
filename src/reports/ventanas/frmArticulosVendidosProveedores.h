#pragma once
// "Artículos según Proveedor": what was sold at the point of sale of one
// supplier's articles over a range of days, one row per article and a total
// row, computed into the grid and printed or written to a text file or a
// web page. The figures are reports/ArticulosProveedor.h.

#include "reports/ventanas/VentanaRejillaInforme.h"

#include <map>

class QLabel;
class QLineEdit;

namespace brv {

class frmArticulosVendidosProveedores : public VentanaRejillaInforme {
    Q_OBJECT

public:
    explicit frmArticulosVendidosProveedores(QWidget* padre = nullptr);

    QLineEdit* txtProveedor = nullptr;
    QLineEdit* txtFechaInicial = nullptr;
    QLineEdit* txtFechaFinal = nullptr;
    std::map<int, QLabel*> etiCampo; // 0 supplier, 1 first day, 2 last day

    void ListarArticulosVendidos();

protected:
    void pantalla() override { ListarArticulosVendidos(); }
    QString encabezado1() const override;
    QString encabezado2() const override;
};

} // namespace brv
