#pragma once
// The company window as the menu opens it in a test: shown, active, and
// through its activation (where a creation mode starts).

#include "company/ventanas/frmEmpresas.h"

#include <QApplication>

#include <memory>

namespace pruebas {

inline brv::frmEmpresas& AbrirVentanaEmpresas(std::unique_ptr<brv::frmEmpresas>& ventana,
                                              const QString& altaRapida = QString())
{
    ventana = std::make_unique<brv::frmEmpresas>();
    ventana->AltaRapida = altaRapida;
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    ventana->activar();
    QApplication::processEvents();
    return *ventana;
}

} // namespace pruebas
