#pragma once
// The picker of an article's prices, discounts or sizes and colours, opened
// by the line editors on F4. The opener sets modelo ("1" prices, "2"
// discounts, "3" sizes and colours), RefArticulo and, for discounts,
// CodCliente; runs exec(); and reads Eleccion, Resultado1 and Resultado2.

#include "pos/TarifaDescuento.h"

#include <QDialog>

#include <optional>
#include <utility>

class QKeyEvent;
class QPushButton;
class QTreeWidget;

namespace brv {

class frmTarifaDescuento : public QDialog {
    Q_OBJECT
public:
    explicit frmTarifaDescuento(QWidget* padre = nullptr);

    // Inputs.
    QString modelo;
    QString RefArticulo;
    qint32 CodCliente = 0;
    // The code is a supplier's (purchase windows): its own discount table applies.
    bool CodigoProveedor = false;

    // Results.
    QString Resultado1;
    QString Resultado2;
    bool Eleccion = false;

    // Controls.
    QTreeWidget* lvRegistros;
    QPushButton* btnSeleccionar;
    QPushButton* btnCancelar;

    // The column the list is sorted by, and whether descending.
    int ColumnaOrden() const { return columnaOrden_; }
    bool OrdenDescendente() const { return descendente_; }

public slots:
    void CargarFilas();
    void on_lvRegistros_ColumnClick(int columna);
    void on_btnSeleccionar_clicked();
    void on_btnCancelar_clicked();

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    void PrepararColumnas();
    void Ordenar();
    bool teclaPrevia(QKeyEvent* tecla);

    ListaTarifaDescuento lista_;
    int columnaOrden_ = 0;
    bool descendente_ = false;
    bool cargado_ = false;
    bool filasLeidas_ = true; // the rows were read: a failed read leaves nothing to choose
};

// Shows the picker for the article (modelo 1 prices, 2 the customer's
// discounts, or the supplier's with `proveedor`, 3 sizes and colours): the
// chosen row's two columns, nothing when cancelled.
std::optional<std::pair<QString, QString>> ElegirTarifaDescuento(QWidget* padre, int modelo, const QString& referencia,
                                                                 qint32 cliente, bool proveedor = false);
// The figure of the chosen row (its second column), for the document windows' line grid.
std::optional<QString> ElegirFiguraTarifa(QWidget* padre, int modelo, const QString& referencia, qint32 codigo,
                                          bool proveedor);

} // namespace brv
