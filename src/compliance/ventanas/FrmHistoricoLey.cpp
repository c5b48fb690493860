/*
 * Builds the document list and passes the ID of the double-clicked row to abrirVisor, a
 * replaceable function.
 */
#include "compliance/ventanas/FrmHistoricoLey.h"

#include "compliance/ModeloLista.h"
#include "compliance/ventanas/frmHistoricoLeyVisor.h"

#include <QTableView>

namespace brv {

FrmHistoricoLey::FrmHistoricoLey(QWidget* padre) : VentanaHistorico(ClaseHistorico::Documentos, padre)
{
    abrirVisor = [this](qint32 id) { MostrarVisorHistorico(id, this); };
    inicio_formulario();
}

void FrmHistoricoLey::on_gridListados_doubleClicked()
{
    // The row is -1 when no cell is current; column 0 holds the ID.
    const int fila = gridListados->currentIndex().row();
    if (modelo->rowCount() == 0 || fila < 0)
        return;
    const qint32 id = modelo->texto(fila, 0).toInt();
    if (abrirVisor)
        abrirVisor(id);
}

} // namespace brv
