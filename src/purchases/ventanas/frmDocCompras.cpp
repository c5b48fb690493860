/*
 * Fits the shared document window to purchase documents by supplying their description for the
 * kind asked for and binding two header controls to members by name.
 */
#include "purchases/ventanas/frmDocCompras.h"

#include "core/ModGlobales.h"
#include "purchases/modDocCompras.h"

namespace brv {

frmDocCompras::frmDocCompras(QWidget* padre) : VentanaDocumento(padre)
{
    setObjectName(QStringLiteral("frmDocCompras"));
}

DescripcionDocumento frmDocCompras::descripcion(const QString& clase)
{
    return DescripcionDocCompras(clase, ModoBActivo);
}

void frmDocCompras::crearControles()
{
    chkFacturado = casilla(QStringLiteral("chkFacturado"));
    comPortes = lista(QStringLiteral("comPortes"));
}

} // namespace brv
