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
