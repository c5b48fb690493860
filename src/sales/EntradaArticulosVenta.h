#pragma once
// The article entry of the sales documents' lines: the ticket screen's
// rules (code, bar code, price level, offers by the document's date,
// discount grid, tax regime, minimum quantity, stock warning) with the
// options of a document's line: prices without VAT, the equivalence
// surcharge of regime "R", the documents' quantity decimals, the long
// description, and a discount only between a customer's and an article's
// class.

#include "pos/EntradaArticuloTicket.h"
#include "ui/LineasDocumento.h"

namespace brv {

// The ticket's entry context for a document's line, from the customer's
// terms and the document's date.
ContextoEntradaTicket ContextoEntradaDocumento(const ContextoPreciosDocumento& contexto);

class EntradaArticulosVenta : public EntradaArticulosDocumento {
public:
    std::optional<ArticuloLineaDocumento> Introducir(dao::Database& bd, const QString& codigo,
                                                     const ContextoPreciosDocumento& contexto) const override;
    CantidadLineaDocumento ComprobarCantidad(dao::Database& bd, const QString& referencia, const QString& cantidad,
                                             const ContextoPreciosDocumento& contexto) const override;
};

} // namespace brv
