/*
 * Fills the window registry with the windows the shell provides and runs the main window.
 * Registration has to come before a command opens one of these windows, because commands look
 * windows up by name in that registry and answer with a "not available" message when the name is
 * missing.
 */
#include "shell/Arranque.h"

#include "compliance/facturae/Face.h"
#include "compliance/frmSerieFacturas.h"
#include "compliance/tbai/VentanasTbai.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/frmTelefonos.h"
#include "compliance/ventanas/FrmHistoricoEntrada.h"
#include "shell/DialogoDescarga.h"
#include "shell/FrmPuestoRed.h"
#include "shell/frmAcercaFinal.h"
#include "shell/frmBrinvaloto.h"
#include "shell/frmModoB.h"
#include "shell/frmSeleccionEmpresa.h"

#include <QApplication>

namespace brv {

void RegistrarVentanasShell()
{
    // The text is the key that the command table uses as its window name, so both spellings must
    // agree.
    RegistrarFicha<frmSeleccionEmpresa>(QStringLiteral("frmSeleccionEmpresa"));
    RegistrarFicha<frmTelefonos>(QStringLiteral("frmTelefonos"));
    RegistrarFicha<frmSerieFacturas>(QStringLiteral("frmSerieFacturas"));
    RegistrarFicha<frmModoB>(QStringLiteral("frmModoB"));
    RegistrarFicha<FrmPuestoRed>(QStringLiteral("FrmPuestoRed"));
    RegistrarFicha<FrmHistoricoEntrada>(QStringLiteral("FrmHistoricoEntrada"));
    RegistrarVentanaFace();
    RegistrarVentanasTbai();
    // Registered as a plain function because it takes no opening data; the argument is ignored.
    RegistrarVentana(QStringLiteral("frmAcercaFinal"), [](const AperturaVentana&) { MostrarAcercaDe(); });
    InstalarDialogoDescarga();
}

int EjecutarVentanaPrincipal()
{
    // The window is a local object, so it lives until the event loop ends and is destroyed before
    // the exit code reaches the caller. A QApplication must exist already.
    frmBrinvaloto ventana;
    ventana.show();
    return QApplication::exec();
}

} // namespace brv
