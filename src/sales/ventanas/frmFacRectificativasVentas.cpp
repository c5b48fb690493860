#include "sales/ventanas/frmFacRectificativasVentas.h"

#include "core/ventanas/AyudasFormulario.h"
#include "printing/modLineasAlbaran.h"
#include "schema/ClasesDocumento.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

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
    // The invoice window's writes: its receipts under its own kind, the
    // delete that releases what it invoiced of its own kind.
    return frmFacVentas::descripcion(NombreDocumento);
}

void frmFacRectificativasVentas::crearControles()
{
    frmFacVentas::crearControles();
    // No legal series, no TicketBAI record, no public-sector e-invoice.
    cmdMandarTbai->hide();
    cmdSend->hide();
}

bool frmFacRectificativasVentas::DocumentoTieneAlbaranes()
{
    if (AnadiendoDocumento() || !HayDocumentos())
        return false;
    const qint32 numero = cabecera().valor(QStringLiteral("Numero")).toInt();
    return !AlbaranesReferenciados(bd_, LineaDocumento(NombreDocumento), numero).empty();
}

// ------------------------------------------------------------------ header and list entry

void frmFacRectificativasVentas::tabLista_Click(int pagina)
{
    if (pagina == 0)
        IrAFicha();
    else
        IrALista();
}

void frmFacRectificativasVentas::lvLista_ColumnClick(int columna) { OrdenarListaPorColumna(lvLista, columna); }

} // namespace brv
