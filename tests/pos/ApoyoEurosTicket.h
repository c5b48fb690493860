#pragma once
// A company in euros with two decimals for amounts, totals, discounts and
// ticket quantities, "," for decimals, and the point-of-sale windows
// registered; the formats are put back when the object goes.

#include "core/AjustesFormato.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "pos/ventanas/RegistroPos.h"

#include <type_traits>

namespace pruebas {

class EurosTicket {
public:
    EurosTicket() : formato_(brv::AjustesFormato())
    {
        brv::AjustesFormato().separadorDecimal = QLatin1Char(',');
        brv::MonedaPrincipal = 2;
        brv::NumDecimalesEuros = 2;
        brv::NumDecimalesTotalDocumento = 2;
        brv::NumDecimalesDescuento = 2;
        brv::NumDecimalesCantidadTicket = 2;
        brv::OlvidarVentanas();
        brv::RegistrarVentanasPos();
    }
    ~EurosTicket() { brv::AjustesFormato() = formato_; }
    EurosTicket(const EurosTicket&) = delete;
    EurosTicket& operator=(const EurosTicket&) = delete;

private:
    std::remove_reference_t<decltype(brv::AjustesFormato())> formato_;
};

} // namespace pruebas
