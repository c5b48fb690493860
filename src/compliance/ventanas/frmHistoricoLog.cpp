/*
 * Sets up the LogTickets window: the base constructor must supply the buttons before they are
 * coloured, and inicio_formulario() loads the list last.
 */
#include "compliance/ventanas/frmHistoricoLog.h"

#include <QPushButton>

namespace brv {

frmHistoricoLog::frmHistoricoLog(QWidget* padre) : VentanaHistorico(ClaseHistorico::LogTickets, padre)
{
    cmdImprimir->setStyleSheet(QStringLiteral("background-color: rgb(128, 71, 150); color: white;"));
    cmdSalir->setStyleSheet(QStringLiteral("background-color: rgb(181, 26, 8); color: white;"));
    inicio_formulario();
}

} // namespace brv
