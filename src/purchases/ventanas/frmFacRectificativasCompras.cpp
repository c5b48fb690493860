#include "purchases/ventanas/frmFacRectificativasCompras.h"

#include "purchases/modFacCompras.h"

namespace brv {

frmFacRectificativasCompras::frmFacRectificativasCompras(QWidget* padre) : frmFacCompras(padre)
{
    setObjectName(QStringLiteral("frmFacRectificativasCompras"));
    NombreDocumento = kRectificativasCompra;
    // No header field has had the focus: the keyboard button edits none.
    FijarCampoActivo(99);
}

DescripcionDocumento frmFacRectificativasCompras::descripcion(const QString&)
{
    // The window is of one kind only, whatever an opener handed it.
    NombreDocumento = kRectificativasCompra;
    return frmFacCompras::descripcion(NombreDocumento);
}

} // namespace brv
