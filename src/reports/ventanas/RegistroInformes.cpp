#include "reports/ventanas/RegistroInformes.h"

#include "core/ventanas/AbrirFicha.h"
#include "reports/lists/ventanas/frmListados.h"
#include "reports/ventanas/Frm_historicoClientes.h"
#include "reports/ventanas/frm_Documentos.h"

namespace brv {

void RegistrarVentanasInformes()
{
    RegistrarFicha<frmListados>(QStringLiteral("frmListados"));
    RegistrarHistoricoClientes();
    RegistrarDocumentosRegistro();
}

} // namespace brv
