#pragma once
// The network workstation window: from here the installer for a further
// workstation of the salon's network is fetched (never started).

#include <QWidget>

namespace brv {

class TobrelButton;

class FrmPuestoRed : public QWidget {
public:
    explicit FrmPuestoRed(QWidget* padre = nullptr);

    TobrelButton* cmdIndicaciones;
    TobrelButton* cmdDescargarMultipuesto;
    TobrelButton* btnRegistrar;
    TobrelButton* btnSalir;

private:
    void on_cmdDescargarMultipuesto_clicked();
    void on_btnRegistrar_clicked();
    void on_btnSalir_clicked();
};

} // namespace brv
