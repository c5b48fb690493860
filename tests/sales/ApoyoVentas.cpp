/*
 * Adds to the base company the rows that the sales fixtures refer to by code: customer 1, agent 3
 * and payment method 2. Changing a code here breaks the documents that name it.
 */
#include "ApoyoVentas.h"

namespace pruebas {

void ConDocVentas::SetUp()
{
    ConDocumentos::SetUp();
    empresa->insertar(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1},
                                                  {QStringLiteral("Razon Social"), QStringLiteral("Peluquería Ana S.L.")}});
    empresa->insertar(QStringLiteral("Representantes"),
                      {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Nombre"), QStringLiteral("Luis Ortega")}});
    empresa->insertar(QStringLiteral("Formas de Pago"),
                      {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Nombre"), QStringLiteral("Contado")}});
}

} // namespace pruebas
