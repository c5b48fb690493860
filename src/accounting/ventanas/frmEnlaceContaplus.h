#pragma once
// "Enlace Contable": the ContaPlus link window. It keeps the link's
// configuration (the link folder, the account roots, the subaccount level
// and three fixed subaccounts, section "ContaPlus" of the settings), lets
// the user choose a kind of document and a range of numbers with a summary
// of its first and last document, and runs the transfer into the package's
// journal and subaccount files (accounting/contaplus/EnlaceContaplus.h).
// A modeless child of the main window; closing it saves nothing.
//
// The two data-source controls of the package's files are the check of
// the load (ComprobarFicherosTrabajo): both working files must be there
// with their fields, or the window tells why and closes.

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace brv {

class frmEnlaceContaplus : public QWidget {
    Q_OBJECT

public:
    explicit frmEnlaceContaplus(QWidget* padre = nullptr);
    ~frmEnlaceContaplus() override;

    // Controls, by the names of the form: the arrays indexed as the fields.
    std::vector<QLineEdit*> bdCampo;     // 0 the link folder, 1 to 9 the accounts, 10 and 11 the range
    std::vector<QLabel*> etiCampo;       // their captions (0 has none: its frame names it)
    std::vector<QLabel*> etiNombre;      // 10 and 11: the summary of the range's ends
    std::vector<QPushButton*> btnBuscar; // 10 and 11
    std::vector<QPushButton*> btnAbrir;  // 0 "&Examinar ..."
    std::vector<QTimer*> timerBuscar;    // 1: the search hint while a range field has the focus
    QComboBox* comFichero = nullptr;
    QPushButton* btnProcesar = nullptr;
    QPushButton* btnSalir = nullptr;

    // Whether the load succeeded; a window whose load failed closes at its activation.
    bool CargaCorrecta() const { return cargaCorrecta_; }

    void CargarOpcionesEnlace();
    void GuardarOpcionesEnlace();

    void on_btnAbrir_clicked(int indice);
    void on_btnBuscar_clicked(int indice);
    void on_btnProcesar_clicked();
    void on_btnSalir_clicked();
    void on_bdCampo_gotFocus(int indice);
    void on_bdCampo_lostFocus(int indice);
    void on_timerBuscar_timeout();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    bool teclaVentana(QKeyEvent* evento);
    void cargar();

    bool cargaCorrecta_ = false;
    int limiteSubcuentas_ = 12; // what fields 7 to 9 take, set by the level
};

} // namespace brv
