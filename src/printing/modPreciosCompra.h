#pragma once
// The article prices that purchase lines set, written by every path that
// brings purchases in (a purchase delivery note saved in its window, a
// document converted into a purchase kind): the last purchase price, the
// price of the document's supplier in the article's supplier slots, the
// weighted average purchase price and, when the company asks for it, the
// nine sale prices from their margins. A line taken back (a note saved
// again or deleted) is taken out of the average the way it went in, so an
// unchanged save again leaves every figure as it was.

#include "platform/dao/Dao.h"
#include "printing/modTotales.h"

#include <QString>

#include <vector>

namespace brv {

// One purchase line as the prices see it.
struct CompraLinea {
    QString articulo;
    double cantidad = 0; // as it moved the stock (rounded to the quantity decimals)
    double neto = 0;     // net unit price in the main currency: price less the line's discount
};

struct AjustesPreciosCompra {
    bool preciosVenta = false; // the company's ActualizarPreciosVenta
    // The main currency and its decimals (last, slot and sale prices are
    // rounded to them) and the exchange a line of another currency goes by.
    AjustesImportes importes;
};
// The figures of the open company.
AjustesPreciosCompra AjustesPreciosCompraEmpresa();

// The net unit price of a line: price less its discount percent.
double PrecioNetoCompra(double precio, double descuento);

// The prices of the lines, in order, once the stock of all of them has been
// brought in: each line sets the last purchase price and the supplier's slot
// prices (every slot holding `proveedor`; none filled), takes part in the
// average (articles that keep stock, lines that brought some in; the stock before the line is the
// stock now less this and the later lines of the article) and, when asked,
// sets the sale prices. A net price of 0 changes no sale price.
void AplicarPreciosCompra(dao::Database& bd, qint32 proveedor, const std::vector<CompraLinea>& lineas,
                          const AjustesPreciosCompra& ajustes);

// The lines of the stored document `clase` nº `numero`, once their stock
// has been taken back: each goes out of its article's average, the last one
// first, and the article's last purchase price is taken from the latest
// purchase line of another document (delivery notes, purchase invoices,
// purchase notes and rectifying purchase invoices, by date), or kept when
// there is none.
void RetirarPreciosCompra(dao::Database& bd, const QString& clase, qint32 numero,
                          const std::vector<CompraLinea>& lineas, const AjustesPreciosCompra& ajustes);

} // namespace brv
