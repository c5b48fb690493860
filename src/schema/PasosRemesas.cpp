// Upgrade step of the direct-debit remittances: the table of the bank files
// written, and the column of a customer receipt that names the remittance
// whose file holds it, so that a receipt goes into one bank file and a run
// stopped halfway is found and told by the next one. Receipts sent before
// name none; the notes in their remarks stay as they were.

#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

namespace brv {

void AnadirRemesasBancarias(dao::Database& bd)
{
    pasos::CrearTablaSiFalta(bd, esquema::TablaRemesasBancarias());
    const QString recibos = QStringLiteral("Recibos de Clientes");
    if (pasos::HayTabla(bd, recibos))
        pasos::AnadirColumna(bd, recibos, esquema::NumeroRemesaRecibo());
}

bool remesasBancarias()
{
    return EjecutarPaso({QStringLiteral("remesasBancarias"), ModoPaso::Seguir, true,
                         [](dao::Database& bd) { AnadirRemesasBancarias(bd); }});
}

} // namespace brv
