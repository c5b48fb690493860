#pragma once
// The time clock report ("Informe Control Personal"), shown modally from the
// time clock: the clockings between two days, of every employee or one, of
// entries, exits or both, with the hours of each entry and its exit and
// their total; every change of a filter reads the list again. "Imprimir"
// prints it as a landscape table on the printer chosen for this print;
// "Excell" writes it to a spreadsheet in the data folder and opens it.

#include "agenda/modInformeControlPersonal.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QPushButton;
class QTableView;

namespace brv {

class FrmInformeControlPersonal : public QDialog {
    Q_OBJECT
public:
    explicit FrmInformeControlPersonal(QWidget* padre = nullptr);

    QDateEdit* txtFechaInicio;
    QDateEdit* txtFechaFin;
    QComboBox* cmbCamareros;
    QComboBox* cmbEstado;
    QTableView* msfInforme;
    QPushButton* cmdImprimir;
    QPushButton* cmdExcell;
    QPushButton* cmdSalir;

    // Opens the exported file (the desktop's "open"); tests replace it.
    std::function<void(const QString&)> abrirFichero;

    ModeloInformePersonal& modelo() { return modelo_; }
    // The spreadsheet the list is exported to, in the data folder.
    static QString FicheroExcel();

    void CargarConsulta();

public slots:
    void on_cmdImprimir_clicked();
    void on_cmdExcell_clicked();
    void on_cmdSalir_clicked();

private:
    ModeloInformePersonal modelo_;
};

} // namespace brv
