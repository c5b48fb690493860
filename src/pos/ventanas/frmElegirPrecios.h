#pragma once
// The chooser of the nine sale prices: nine picture buttons in two rows of
// five with the exit button last. Shown modally by the ticket screen's
// prices button, beside that button; `Eleccion` tells whether a price was
// pressed and `Resultado` holds its level, "1" to "9".

#include "ui/DialogoEleccion.h"

#include <vector>

namespace brv {

class TobrelButton;

class frmElegirPrecios : public DialogoEleccion {
    Q_OBJECT
public:
    // `ancla` is the ticket screen's prices button, which the chooser stands beside.
    explicit frmElegirPrecios(QWidget* ancla = nullptr, QWidget* padre = nullptr);

    QString Resultado;
    std::vector<TobrelButton*> imagenes; // 1 to 9; element 0 unused
    TobrelButton* btnSalir;

public slots:
    void on_imagenes_Click(int indice);
    void on_btnSalir_Click();
};

} // namespace brv
