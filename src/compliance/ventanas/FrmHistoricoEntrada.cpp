/*
 * Builds the shared history window for accesses and loads it.
 */
#include "compliance/ventanas/FrmHistoricoEntrada.h"

namespace brv {

FrmHistoricoEntrada::FrmHistoricoEntrada(QWidget* padre) : VentanaHistorico(ClaseHistorico::Accesos, padre)
{
    inicio_formulario();
}

} // namespace brv
