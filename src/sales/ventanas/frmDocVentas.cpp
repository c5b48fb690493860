/*
 * Fits the shared document window to sales documents by supplying their description, which depends
 * on the class asked for and on ModoBActivo, and by fetching three header controls by name.
 */
#include "sales/ventanas/frmDocVentas.h"

#include "core/ModGlobales.h"
#include "sales/modDocVentas.h"

namespace brv {

frmDocVentas::frmDocVentas(QWidget* padre) : VentanaDocumento(padre)
{
    setObjectName(QStringLiteral("frmDocVentas"));
}

DescripcionDocumento frmDocVentas::descripcion(const QString& clase)
{
    return DescripcionDocVentas(clase, ModoBActivo);
}

void frmDocVentas::crearControles()
{
    chkFacturado = casilla(QStringLiteral("chkFacturado"));
    comAplicar = lista(QStringLiteral("comAplicar"));
    comPortes = lista(QStringLiteral("comPortes"));
}

} // namespace brv
