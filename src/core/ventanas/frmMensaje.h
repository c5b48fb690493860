#pragma once
// The wait window: a small modeless window with a fixed line, the caller's
// message and a picture, shown while a long operation keeps the program
// busy. One shared instance, reached through MostrarMensajeEspera and
// OcultarMensajeEspera (core/DialogosComunes.h) once InstalarVentanasComunes
// has run.

#include <QWidget>

class QLabel;

namespace brv {

class frmMensaje : public QWidget {
    Q_OBJECT
public:
    explicit frmMensaje(QWidget* padre = nullptr);

    QLabel* Label1; // the caller's message
    QLabel* Label2; // "Espere un momento por favor ..."
    QLabel* Image1;

    // The shared instance while it exists.
    static frmMensaje* instancia();
};

// Installs the wait window behind MostrarMensajeEspera. (The question dialog
// and the folder picker come through the dialog module, DialogosQt.)
void InstalarVentanasComunes();

} // namespace brv
