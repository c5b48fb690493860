#include "sales/ventanas/frmFacRectificativasVentas.h"

#include <QPushButton>

namespace brv {

frmFacRectificativasVentas::frmFacRectificativasVentas(QWidget* padre) : frmFacVentas(padre)
{
    setObjectName(QStringLiteral("frmFacRectificativasVentas"));
    NombreDocumento = kRectificativasVenta;
    // A rectifying invoice is sent to no tax office from here.
    TicketBaiActivo = false;
}

DescripcionDocumento frmFacRectificativasVentas::descripcion(const QString&)
{
    // The window is of one kind only, whatever an opener handed it.
    NombreDocumento = kRectificativasVenta;
    return DescripcionFacVentas(NombreDocumento);
}

void frmFacRectificativasVentas::crearControles()
{
    frmFacVentas::crearControles();
    // No legal series, no TicketBAI record, no public-sector e-invoice.
    cmdMandarTbai->hide();
    cmdSend->hide();
}

} // namespace brv
