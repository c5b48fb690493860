#include "reports/ventanas/RegistroInformes.h"

#include "core/ventanas/AbrirFicha.h"
#include "reports/labels/ventanas/frmEtiquetas.h"
#include "reports/lists/ventanas/frmListados.h"
#include "reports/ventanas/Frm_historicoClientes.h"
#include "reports/ventanas/frm_Documentos.h"

namespace brv {

void RegistrarVentanasInformes()
{
    RegistrarFicha<frmListados>(QStringLiteral("frmListados"));
    RegistrarFicha<frmEtiquetas>(QStringLiteral("frmEtiquetas"));
    RegistrarHistoricoClientes();
    RegistrarDocumentosRegistro();
}

} // namespace brv
