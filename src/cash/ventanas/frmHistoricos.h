#pragma once
// The history of cash closings ("Históricos de Cierres de Caja"): the
// closings of a range of days, of one till or of all, with their figures;
// the listing printed on a printer chosen for this print alone, exported to
// a spreadsheet in the data folder, and a closing handed back to the cash
// closing window by a double-click (ResultadoSeleccion).

#include "cash/HistoricoCierres.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace brv {

class frmHistoricos : public QDialog {
    Q_OBJECT

public:
    explicit frmHistoricos(QWidget* padre = nullptr);

    // Input: the till proposed when the window opens.
    QString caja;

    std::array<QLabel*, 3> Label1{};
    QDateEdit* txtFechaInicio = nullptr;
    QDateEdit* txtFechaFin = nullptr;
    QGroupBox* frmcajas = nullptr;
    std::array<QRadioButton*, 2> optCajas{};
    QLineEdit* txtCaja = nullptr;
    QPushButton* cmdMostrar = nullptr;
    QPushButton* cmdExcell = nullptr;
    QPushButton* btnImprimir = nullptr;
    QComboBox* comImpresora = nullptr;
    QPushButton* Command1 = nullptr;
    QTableView* lvListados = nullptr;

    // Opens the exported file (the desktop's "open"); tests replace it.
    std::function<void(const QString&)> abrirFichero;

    ModeloHistoricos& modelo() { return modelo_; }
    // The printer chosen for the print; none: the program's printer.
    const std::optional<QString>& impresoraElegida() const { return impresora_; }

    void on_cmdMostrar_clicked();
    void on_cmdExcell_clicked();
    void on_btnImprimir_clicked();
    void on_comImpresora_activated(int indice);
    void on_lvListados_doubleClicked(const QModelIndex& indice);
    void on_Command1_clicked();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void iniciar_lst();
    QString lineaEmpresa(bool impresa) const;
    ModeloHistoricos modelo_;
    AjustesImportes aj_;
    std::optional<QString> impresora_;
    bool iniciada_ = false;
};

} // namespace brv
