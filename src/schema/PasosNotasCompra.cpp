// Upgrade step of the purchase notes: a note keeps the supplier's own note
// number ("Su Nota"), as a purchase invoice keeps the supplier's invoice
// number. Notes stored before have none.

#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

namespace brv {

void AnadirSuNota(dao::Database& bd)
{
    const QString notas = QStringLiteral("Cabecera Notas de Compra");
    if (pasos::HayTabla(bd, notas))
        pasos::AnadirColumna(bd, notas, esquema::Texto(QStringLiteral("Su Nota"), 25));
}

bool campoSuNota()
{
    return EjecutarPaso({QStringLiteral("campoSuNota"), ModoPaso::Seguir, true,
                         [](dao::Database& bd) { AnadirSuNota(bd); }});
}

} // namespace brv
