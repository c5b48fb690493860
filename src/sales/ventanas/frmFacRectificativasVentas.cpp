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
    crearBotonesRecibos();
}

bool frmFacRectificativasVentas::DocumentoTieneAlbaranes()
{
    if (AnadiendoDocumento() || !HayDocumentos())
        return false;
    const qint32 numero = cabecera().valor(QStringLiteral("Numero")).toInt();
    return !AlbaranesReferenciados(bd_, LineaDocumento(NombreDocumento), numero).empty();
}

// ------------------------------------------------------------------ header and list entry

void frmFacRectificativasVentas::crearBotonesRecibos()
{
    QGridLayout* recibos = rejillaPagina(4);
    QWidget* pagina = recibos->parentWidget();
    const auto boton = [&](int indice, const QString& texto, const QString& consejo) {
        auto* b = new QPushButton(texto, pagina);
        b->setObjectName(QStringLiteral("btnBuscar%1").arg(indice));
        b->setToolTip(consejo);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(30);
        btnBuscar[size_t(indice)] = b;
        connect(b, &QPushButton::clicked, this, [this, indice] { btnBuscar_Click(indice); });
        return b;
    };
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(boton(9, QStringLiteral("Ver recibo"), QStringLiteral("Muestra el recibo seleccionado (F6)")));
    botones->addWidget(boton(10, QStringLiteral("Imprimir recibo"), QStringLiteral("Imprime el recibo seleccionado (F8)")));
    // Under the sums, on a row of their own, so their captions show whole.
    const int fila = recibos->rowCount();
    recibos->addLayout(botones, fila, 0, 1, recibos->columnCount());
    recibos->setRowStretch(fila, 0);
}

void frmFacRectificativasVentas::btnBuscar_Click(int indice)
{
    switch (indice) {
    case 1: lvTickets_DblClick(); break;
    case 4:
    case 6:
    case 8: AbrirBusquedaCampo(indice, false); break;
    case 9: lvRecibos_DblClick(); break;
    case 10: ImprimirRecibo(); break;
    default: break;
    }
}

void frmFacRectificativasVentas::tabLista_Click(int pagina)
{
    if (pagina == 0)
        IrAFicha();
    else
        IrALista();
}

void frmFacRectificativasVentas::lvLista_ColumnClick(int columna) { OrdenarListaPorColumna(lvLista, columna); }

} // namespace brv
