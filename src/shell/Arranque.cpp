#include "shell/Arranque.h"

#include "compliance/frmSerieFacturas.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/frmTelefonos.h"
#include "shell/frmBrinvaloto.h"
#include "shell/frmSeleccionEmpresa.h"

#include <QApplication>

namespace brv {

void RegistrarVentanasShell()
{
    RegistrarFicha<frmSeleccionEmpresa>(QStringLiteral("frmSeleccionEmpresa"));
    RegistrarFicha<frmTelefonos>(QStringLiteral("frmTelefonos"));
    RegistrarFicha<frmSerieFacturas>(QStringLiteral("frmSerieFacturas"));
}

int EjecutarVentanaPrincipal()
{
    frmBrinvaloto ventana;
    ventana.show();
    return QApplication::exec();
}

} // namespace brv
