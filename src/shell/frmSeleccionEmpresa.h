#pragma once
// The company selection window: the list of company files of the data
// folder, a picture button for each of the first ten, a button to create a
// company from the template and "Salir". In deletion mode (modelo 1) the
// chosen company's file is put aside under a new name instead of opened.

#include "shell/Sesion.h"

#include <QDialog>

#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace brv {

class frmSeleccionEmpresa : public QDialog {
public:
    explicit frmSeleccionEmpresa(QWidget* padre = nullptr);

    int modelo = 0; // 1: deletion mode

    // The load (list, buttons, the automatic opening), then the window
    // modally unless the automatic opening already opened a company.
    int exec() override;

    QTreeWidget* lvEmpresas;
    std::vector<QToolButton*> s; // the buttons of the first ten rows
    std::vector<QLabel*> l;      // the company name under each
    QPushButton* btnNueva;       // a new company from the template (selection mode)
    QPushButton* btnCancelar;

    void on_lvEmpresas_doubleClicked();
    void on_s_clicked(int fila);
    void on_btnNueva_clicked();
    // The rows in list order.
    const std::vector<FilaEmpresa>& filas() const { return filas_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;
    // Over the window's free area the status hint goes.
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void Form_Load();
    void cargarLista();
    void accionFila(int fila);
    std::vector<FilaEmpresa> filas_;
    QGridLayout* botones_;
    bool cerradaEnCarga_ = false;
};

} // namespace brv
