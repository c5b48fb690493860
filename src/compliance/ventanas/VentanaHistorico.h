#pragma once
// The one design of the three history list windows: a range of days, one or
// two filters, the list (a table view over its model), the log's total, and
// the buttons that reload, print, export and close. frmHistoricoLog,
// FrmHistoricoLey and FrmHistoricoEntrada say what differs.

#include "compliance/HistoricosListas.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace brv {

class ModeloLista;

class VentanaHistorico : public QDialog {
public:
    QDateEdit* txtFechaInicio;
    QDateEdit* txtFechaFin;
    QLabel* etiTipo;
    QComboBox* cmbtipo;
    QLabel* etiSegundo;
    QComboBox* cmdCamareros = nullptr;  // ticket-operation list
    QLineEdit* txtDocumento = nullptr;  // snapshot list
    QComboBox* cmbUser = nullptr;       // user-access list
    QTableView* gridListados;
    ModeloLista* modelo;
    QLineEdit* txtTotal;
    QPushButton* btnActualizar;
    QPushButton* cmdImprimir;
    QPushButton* cmdExcel;
    QPushButton* cmdSalir;

    // False while the window sets itself up: a load asked for then does nothing.
    bool Cargado = false;

    // Fills the filters, sets the current month and loads the list once.
    void inicio_formulario();
    // Reads the list for the range and the filters (only once Cargado).
    void Cargar_Consulta();
    // The filters as the controls stand.
    FiltroHistorico filtro() const;

    // The printer choice before a print: true to print. The program's printer
    // dialog by default; tests answer it themselves.
    std::function<bool()> elegirImpresora;
    // Where the export writes: the data folder, the caption and ".xlsx".
    QString rutaExportacion() const;

    void on_btnActualizar_clicked();
    void on_cmdImprimir_clicked();
    void on_cmdExcel_clicked();
    void on_cmdSalir_clicked();
    void on_cmbtipo_activated(int indice);
    void on_txtDocumento_editingFinished();
    void on_txtFechaInicio_dateChanged();
    void on_txtFechaFin_dateChanged();
    virtual void on_gridListados_doubleClicked();

protected:
    explicit VentanaHistorico(ClaseHistorico clase, QWidget* padre = nullptr);
    ClaseHistorico clase_;

private:
    void llenarFiltros();
    bool recargaAlFiltrar() const;
};

} // namespace brv
