#pragma once
// The article entry of the purchase documents' lines: a code is an
// article's reference, else one of its bar codes (the lowest reference
// when several articles share it; a kind entered by reference alone takes
// no bar codes); the line takes the article's
// description, its last purchase price as the cost, its minimum purchase
// quantity (else 1), the price of the document's supplier among the
// article's three supplier slots (else the last purchase price), the
// discount of the discount grid for the supplier's and the article's
// discount tables, and the VAT and surcharge that the supplier's tax regime
// calls for. A typed quantity below the article's minimum purchase quantity
// is raised to it.

#include "ui/LineasDocumento.h"

#include <array>
#include <optional>

namespace brv {

// What the entry reads of an article.
struct ArticuloCompra {
    QString referencia;
    QString descripcion;
    double ultimoPrecioCompra = 0;
    double minimoComprar = 0;
    std::array<qint32, 3> proveedores{};   // "Proveedor 1" to "Proveedor 3"
    std::array<double, 3> preciosProveedor{}; // "Precio Compra Proveedor", "... 2", "... 3"
    qint32 tablaDescuento = 0;
    qint32 tipoImpuesto = 0;
    std::optional<double> iva, recargo; // of its tax type; nothing when the type does not exist
};
// The article of that reference, with its tax type's rates read in the same
// query; nothing when there is none.
std::optional<ArticuloCompra> LeerArticuloCompra(dao::Database& bd, const QString& referencia);

// The purchase price of the article for the supplier: the price of each slot
// that names the supplier, looked at from the third to the first (so the
// first slot's wins, even at 0); the last purchase price when no slot names
// it, when there is no supplier (0) or when that price is 0.
double PrecioCompraArticulo(const ArticuloCompra& articulo, qint32 proveedor);

class EntradaArticulosCompra : public EntradaArticulosDocumento {
public:
    // soloReferencia: a code is an article's reference only, never a bar code.
    explicit EntradaArticulosCompra(bool soloReferencia = false) : soloReferencia_(soloReferencia) {}
    std::optional<ArticuloLineaDocumento> Introducir(dao::Database& bd, const QString& codigo,
                                                     const ContextoPreciosDocumento& contexto) const override;
    CantidadLineaDocumento ComprobarCantidad(dao::Database& bd, const QString& referencia, const QString& cantidad,
                                             const ContextoPreciosDocumento& contexto) const override;

private:
    bool soloReferencia_;
};

} // namespace brv
