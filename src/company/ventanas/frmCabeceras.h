#pragma once
// "Datos de Cabecera de Listados": which lines of the company's data head
// printed lists when "Encabezar los listados con los Datos de Empresa." is
// on: five check boxes (the company's legal name, address, postal code with
// town and province, telephone and fax, tax number) over the settings of
// PaginaCabeceras() and "&Aceptar". A modal dialog opened from the options
// window's "General" page; nothing goes in or comes back. Every way of
// closing it writes all five settings ("Si" for a ticked line, the empty
// text for another), whatever the options window does afterwards; Enter and
// Escape move between the boxes, so no key closes it without storing.

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QPushButton;

namespace brv {

class ControlesOpciones;

class frmCabeceras : public QDialog {
public:
    explicit frmCabeceras(QWidget* padre = nullptr);
    ~frmCabeceras() override;

    std::vector<QCheckBox*> chkCabecera; // 0 to 4, the lines in order
    QPushButton* btnAceptar = nullptr;

    void on_btnAceptar_clicked();

protected:
    void done(int resultado) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void guardar();
    std::unique_ptr<ControlesOpciones> controles_;
    bool guardado_ = false;
};

} // namespace brv
