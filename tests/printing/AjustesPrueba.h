#pragma once
// Company figures of the totals tests: euros, two decimals, the usual rates.

#include "printing/modTotales.h"

namespace pruebas {

inline brv::AjustesImportes AjustesEuros()
{
    brv::AjustesImportes a;
    a.MonedaPrincipal = 2;
    a.TiposIVA = {0, 4, 10, 21, 0};
    a.TiposRecargo = {0, 0.5, 1.4, 5.2, 0};
    return a;
}

} // namespace pruebas
