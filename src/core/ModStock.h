#pragma once
// The stock that moves with an article besides its own `Stock`: its row of
// the size and colour, and the stock of its components when it is a
// composite article. Direction "mas" adds, "menos" subtracts; any other word
// is an error and leaves every figure as it was.

#include "platform/dao/Dao.h"

#include <QString>
#include <QVariant>

namespace brv {

// The first row (in `Linea` order) of "Articulos por Tallas" with that
// article, size and colour gets its quantity moved; no row: nothing happens.
// Errors show the error box.
void ActualizarStockTallas(const QVariant& articulo, double cantidad, const QString& talla, const QString& color,
                           const QString& direccion);
// When the article exists and is composite, the stock of each component
// article moves by the component's quantity times `cantidad`; missing
// components are skipped. The composite's own stock is the caller's. All
// the components move or none: an error rolls every change back and shows
// the error box.
void ActualizarStockCompuesto(const QVariant& articulo, double cantidad, const QString& direccion);
// The same inside the caller's own transaction: each component's stock is
// moved in place (Stock = Stock - n), never read and written back, and any
// error reaches the caller, who rolls back. Shows nothing.
void MoverStockCompuesto(dao::Database& bd, const QVariant& articulo, double cantidad, const QString& direccion);
// The whole stock move of one document line inside the caller's own
// transaction: an article whose "No Actualizar Stock" is off moves its own
// `Stock` in place, its components when it is composite, and its row of the
// size and colour. A code that names no article, or an article whose stock
// is not kept (the mark set; an empty mark is an unset one), moves nothing.
// Any error reaches the caller. Shows nothing.
void MoverStockArticulo(dao::Database& bd, const QString& articulo, double cantidad, const QString& talla,
                        const QString& color, const QString& direccion);

// The same for the many lines of one document, its two writes prepared once
// for all of them: the article's stock, and the first row (in `Linea`
// order) of its size and colour, the row without size or colour for a line
// without them (ActualizarStockTallas in the caller's transaction). Lives
// no longer than the caller's transaction.
class StockLineasDocumento {
public:
    explicit StockLineasDocumento(dao::Database& bd);
    void Mover(const QString& articulo, double cantidad, const QString& talla, const QString& color,
               const QString& direccion);

private:
    dao::Database& bd_;
    dao::InstruccionPreparada stock_;
    dao::InstruccionPreparada talla_;
};

} // namespace brv
