#pragma once
// The about box: the program's title, description and version, the
// supplier's contact lines and what the computer tells of itself. Shown
// modally by the help menu; one shared instance.

#include <QDialog>

class QLabel;

namespace brv {

class TobrelButton;

class frmAcercaFinal : public QDialog {
public:
    explicit frmAcercaFinal(QWidget* padre = nullptr);

    QLabel* picLogo;
    QLabel* lblDescription;
    QLabel* lblVersion;
    QLabel* Text1;      // postal address
    QLabel* Text2;      // telephone, fax and e-mail
    QLabel* Label1;     // web site
    QLabel* lblSistema; // the operating system, kernel, processor and Qt
    TobrelButton* cmdSalir;

    // The load: centred, caption, description, version, contact texts.
    void Form_Load();

private:
    void on_cmdSalir_clicked();
};

// Shows the shared instance modally (the help menu's "&2. Acerca de").
void MostrarAcercaDe();

} // namespace brv
