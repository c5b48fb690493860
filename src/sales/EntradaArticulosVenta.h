#pragma once
// The article entry of the sales documents' lines: the ticket screen's
// rules (code, bar code, price level, offers by the document's date,
// discount grid, tax regime, minimum quantity, stock warning) with the
// options of a document's line: prices without VAT, the equivalence
// surcharge of regime "R", the documents' quantity decimals, the long
// description, and a discount only between a customer's and an article's
// class. A kind may take its lines by reference only and cost them at the
// last purchase price (OpcionesEntradaVenta).

#include "pos/EntradaArticuloTicket.h"
#include "ui/LineasDocumento.h"

namespace brv {

// Where the kinds' entries differ.
struct OpcionesEntradaVenta {
    bool soloReferencia = false;    // a code is an article's reference only, never a bar code
    bool costeUltimaCompra = false; // the cost is the article's last purchase price, not its average one
};

// The ticket's entry context for a document's line, from the customer's
// terms and the document's date.
ContextoEntradaTicket ContextoEntradaDocumento(const ContextoPreciosDocumento& contexto,
                                               const OpcionesEntradaVenta& opciones = {});

class EntradaArticulosVenta : public EntradaArticulosDocumento {
public:
    explicit EntradaArticulosVenta(OpcionesEntradaVenta opciones = {}) : opciones_(opciones) {}

    std::optional<ArticuloLineaDocumento> Introducir(dao::Database& bd, const QString& codigo,
                                                     const ContextoPreciosDocumento& contexto) const override;
    CantidadLineaDocumento ComprobarCantidad(dao::Database& bd, const QString& referencia, const QString& cantidad,
                                             const ContextoPreciosDocumento& contexto) const override;

private:
    OpcionesEntradaVenta opciones_;
};

} // namespace brv
