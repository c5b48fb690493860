#pragma once
// "Parte Diario Resumen de Ventas": the sales summary of a date, for the
// day, its month and its year, kind by kind (quotes, orders, delivery
// notes, invoices, tickets and sales notes): documents, amounts, bases and,
// where they apply, costs, profit and profit percentage; computed on
// "&Mostrar" and printed as one table. Shown modally. The figures are
// reports/ParteDiario.h.

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace brv {

class PrinterFlex;
class RejillaFlex;

class frmParteDiario : public QDialog {
    Q_OBJECT

public:
    explicit frmParteDiario(QWidget* padre = nullptr);

    // One box per kind (Presupuestos, Pedidos, Albaranes, Facturas, Tickets,
    // Notas); the cost boxes are null for the first two.
    using Cajas = std::array<QLineEdit*, 6>;

    QDateEdit* TxtFecha = nullptr;
    QPushButton* cmdMostrar = nullptr;
    QCheckBox* chkOmitir = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSalir = nullptr;
    Cajas txtCantidadDia{}, txtCantidadMes{}, txtCantidadAnyo{};
    Cajas txtCantidadesDia{}, txtCantidadesMes{}, txtCantidadesAnyo{};
    Cajas txtBasesDia{}, txtBasesMes{}, txtBasesAnyo{};
    Cajas txtCostesDia{}, txtCostesMes{}, txtCostesAnyo{};
    Cajas txtBeneficiosDia{}, txtBeneficiosMes{}, txtBeneficiosAnyo{};
    Cajas txtPorcentajeDia{}, txtPorcentajeMes{}, txtPorcentajeAnyo{};
    QProgressBar* pbListados = nullptr;
    QProgressBar* pbListadosGeneral = nullptr;

    // The print of the grid; tests put their own in its place.
    std::function<void(PrinterFlex& flex, const RejillaFlex& rejilla)> imprimirRejilla;

    void cmdMostrar_Click();
    void btnImprimir_Click();
    // The print copy of the figures: what the boxes show.
    QList<QStringList> gridListados() const { return rejilla_; }

private:
    // The boxes of a figure (0 Cantidad … 5 % Ben.) and period, one per kind.
    Cajas& figura(int figura, int periodo);
    // The six boxes of a kind and period, in the order of the grid's columns.
    std::array<QLineEdit*, 6> cajas(int clase, int periodo);
    void colorPorcentaje(QLineEdit* caja, int periodo);

    QList<QStringList> rejilla_;
};

} // namespace brv
