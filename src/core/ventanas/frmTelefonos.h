#pragma once
// The phone book window: twelve tabs by initial letters, each a grid of 50
// entries typed straight into the cells. Leaving a tab and closing the
// window rewrite the tab concerned in "AGENDA.MDB" as a whole.

#include "platform/dao/Dao.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace brv {

class RejillaEditable;

class frmTelefonos : public QWidget {

public:
    explicit frmTelefonos(QWidget* padre = nullptr);
    ~frmTelefonos() override;

    QTabWidget* tabFichero;
    std::vector<RejillaEditable*> gridTelefonos;
    QPushButton* btnTeclado;
    QToolBar* toolFichero;
    // The in-cell editor while a cell is being edited, else nullptr.
    QLineEdit* txtEdit() const;

    void inicio_personales();
    void muestra_personales(int indice);
    // Rewrites the stored entries of the tab from its grid in one transaction;
    // false (after the standard error box) when the write failed.
    bool guarda_tab(int indice);
    void MostrarTodasLasLetras();
    void BuscarTelefono();
    bool cargado() const { return cargado_; }

public slots:
    void on_tabFichero_currentChanged(int indice);
    void on_btnTeclado_clicked();
    void on_toolFichero_buttonClicked(const QString& clave);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool teclaPrevia(QKeyEvent* tecla);
    RejillaEditable* rejillaActual() const;
    dao::Database agenda_;
    bool cargado_ = false;
    bool cerrado_ = false;
    bool centrada_ = false; // centred in the main window at its first showing
    int pestanaAnterior_ = 0;
    QString ultimoTextoEditor_;
};

} // namespace brv
