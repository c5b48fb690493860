#pragma once
// The switch of the second document series, "Documentos serie B": one
// check box and "&Aceptar". Closing it, by "&Aceptar" or its close box,
// stores the switch and shows or hides the twelve menu items of the series
// (modModoB.h); no document leaves any list or figure.

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace brv {

class frmModoB : public QDialog {
public:
    explicit frmModoB(QWidget* padre = nullptr);

    QCheckBox* chkModoB;
    QPushButton* btnAceptar;

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int resultado) override;

private:
    void on_btnAceptar_clicked();
    void guardar();
    bool guardado_ = false;
};

} // namespace brv
