#pragma once
// The log-in window: one picture button per user of the users database
// (administrators first), in rows of five that scroll past ten users, and
// "Salir". A fresh users database without users offers to create the
// first one instead. Shown modally; its result is UsuarioActual.

#include <QDialog>

#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace brv {

class frmSeleccionUsuario : public QDialog {
public:
    explicit frmSeleccionUsuario(QWidget* padre = nullptr);

    // Loads the users afresh and shows the window modally.
    int exec() override;

    std::vector<QToolButton*> s;  // the user buttons, in order
    std::vector<QLabel*> l;       // the full name under each button
    QPushButton* btnCancelar;
    QPushButton* btnPrimerUsuario; // only while there is no user

    void on_s_clicked(int indice);
    void on_btnCancelar_clicked();
    void on_btnPrimerUsuario_clicked();

protected:
    // Every way of closing without a log-in (Salir, Escape, the close box) is a cancel.
    void done(int resultado) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;

private:
    void CargarBotonesUsuarios();
    QScrollArea* zona_;
    QWidget* rejilla_;
    QGridLayout* distribucion_;
};

} // namespace brv
