#pragma once
// The scale label layout of the tests: 13 characters, the article code in
// characters 2 to 7, the amount in 8 to 12; article 123456 is weighed.

#include "pos/PrecioLineaTicket.h"

namespace pruebas {

inline brv::AjustesBascula BasculaDePrueba(int decimales = 2)
{
    brv::AjustesBascula a;
    a.activa = true;
    a.longitud = 13;
    a.posArticulo = 2;
    a.longArticulo = 6;
    a.posImporte = 8;
    a.longImporte = 5;
    a.decimales = decimales;
    a.articulos = {QStringLiteral("123456")};
    return a;
}

} // namespace pruebas
