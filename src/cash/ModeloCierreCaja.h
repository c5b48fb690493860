#pragma once
// The closing list as a model for the closing window's list view, and the
// texts of the window's figure labels: the binding between the computed
// closing (CierreCaja.h) and the window. Figures stay values in the
// ResultadoCierreCaja; this file only formats them for display.

#include "cash/CierreCaja.h"

#include <QAbstractTableModel>
#include <QMap>

namespace brv {

// Columns of the closing list.
enum ColumnaCierre {
    ccDocumento, ccFormaPago, ccNumero, ccFecha, ccImporte, ccDescripcion, ccVacia, ccBase0,
    ccBase1, ccBase2, ccBase3, ccBase4, ccOculta, kColumnasCierre
};

class ModeloCierreCaja : public QAbstractTableModel {
public:
    explicit ModeloCierreCaja(QObject* padre = nullptr);

    // Shows a computed closing; `dual` shows amounts in both currencies.
    void mostrar(const ResultadoCierreCaja& resultado, const AjustesImportes& ajustes, bool dual);
    void vaciar();
    const ResultadoCierreCaja& resultado() const { return r_; }
    const AjustesImportes& ajustes() const { return aj_; }
    bool dual() const { return dual_; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

    // The text of a cell as the list shows it.
    QString texto(int fila, int columna) const;
    // Columns the list keeps hidden (the bases of the second to fifth rate and the last).
    static bool ColumnaOculta(int columna);

private:
    ResultadoCierreCaja r_;
    AjustesImportes aj_;
    bool dual_ = false;
};

// The labels of the money record kinds: the index of the label pair
// (etiCampo and etiNombre) that shows each kind's count and sum, the
// count's caption and the window's caption before a list is built, in the
// order the window and the prints show them.
struct FiguraRegistroCierre {
    ClaseFilaCierre clase;
    int etiqueta;
    const char* cuenta;
    const char* rotulo;
};
inline constexpr FiguraRegistroCierre kFigurasRegistrosCierre[kClasesRegistroCierre] = {
    {ClaseFilaCierre::ReciboCliente, 4, " Recibos Clientes:", "Suma Recibos Clientes:"},
    {ClaseFilaCierre::Ingreso, 5, " Ingresos:", "Suma Ingresos:"},
    {ClaseFilaCierre::CobroNotaVenta, 16, " Cobros N. Venta:", "Suma Cobros N. Venta:"},
    {ClaseFilaCierre::PagoProveedor, 6, " Pagos Prov.:", "Suma Pagos Proveed.:"},
    {ClaseFilaCierre::PagoRepresentante, 7, " Pagos Repr.:", "Suma Pagos Repre.:"},
    {ClaseFilaCierre::PagoEmpleado, 8, " Pagos Dep.:", "Suma Pagos Empl.:"},
    {ClaseFilaCierre::Gasto, 9, " Gastos: ", "Suma Gastos:"},
    {ClaseFilaCierre::PagoNotaCompra, 17, " Pagos N. Compra:", "Suma Pagos N. Compra:"},
};

// The texts of the closing window's labels for a computed closing, by the
// index of each label in its array.
struct TextosCierreCaja {
    QMap<int, QString> etiNombre;
    QMap<int, QString> etiCampo;
    QString TxtFecha;
    QString txtImporteCaja, txtEmpleado; // historic mode only
};
TextosCierreCaja TextosEtiquetasCierre(const ResultadoCierreCaja& r, const AjustesImportes& ajustes, bool dual);

// An amount as the closing shows it: both currencies with `dual`, else the main one.
QString TextoImporteCierre(double importe, const AjustesImportes& ajustes, bool dual);

} // namespace brv
