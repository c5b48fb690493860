/*
 * Converts the grid with ListaDeRejilla and hands it to the shared list printer, leaving that
 * printer's three further texts empty.
 */
#include "cash/ventanas/ImprimirCifrasCaja.h"

#include "core/ImprimirListas.h"
#include "core/ventanas/ListasVentana.h"

namespace brv {

void ImprimirCifrasCaja(const QTableWidget* lista, const QString& titulo, bool soloSeleccion,
                        const QString& subtitulo)
{
    ImprimirLista(ListaDeRejilla(lista), titulo, soloSeleccion, subtitulo, QString(), QString(), QString(), true,
                  true);
}

} // namespace brv
