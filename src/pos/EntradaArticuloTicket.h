#pragma once
// An article entered on the ticket screen by code: the code resolved (scale
// label, reference, then bar code), the article read once, and the line it
// makes worked out whole before the screen writes any cell, so an entry
// that fails leaves no half-filled line. The sales document windows enter
// their lines by the same rules, with the context's options for a document
// (prices without VAT, the equivalence surcharge, the documents' quantity
// decimals, the long description, the discount grid only between classes).

#include "platform/dao/Dao.h"
#include "pos/PrecioLineaTicket.h"

#include <array>
#include <optional>

namespace brv {

// The fields of an article that the entry uses.
struct ArticuloTicket {
    QString referencia, descripcionCorta, descripcion;
    double precioMedioCompra = 0, ultimoPrecioCompra = 0, minimoVender = 0, stock = 0, stockMinimo = 0;
    bool avisarStock = true, preguntarPrecio = false;
    qint32 tipoImpuesto = 0, oferta = 0, tablaDescuento = 0;
    std::array<double, 9> pvp{};
    // Read with the article: the VAT and surcharge percents of its tax type
    // and its offer, each nothing when the code names no record.
    std::optional<double> ivaTipoImpuesto;
    std::optional<double> recargoTipoImpuesto;
    std::optional<OfertaArticulo> ofertaArticulo;
};

// Whether selling `cantidad` takes the article's stock below its minimum:
// the quantity counts as the grid shows it (with the decimals of the
// formatter's kind `tipoCantidad`: 6 ticket quantities, 3 document
// quantities), and an article that asks for no warning never warns.
bool StockBajoMinimo(const ArticuloTicket& articulo, double cantidad, int tipoCantidad = 6);
// The title of the low-stock warning: "Artículo " + reference + " - " + description.
QString TituloAvisoStock(const ArticuloTicket& articulo);
// The tax regime of a customer ("Impuestos"): "I" when empty or when there
// is no such customer.
QString RegimenImpuestosCliente(dao::Database& bd, qint32 cliente);

// The article of that reference, with its tax type's VAT and its offer read
// in the same query; nothing when there is none.
std::optional<ArticuloTicket> LeerArticuloTicket(dao::Database& bd, const QString& referencia);
// The article of a bar code (the lowest reference when several share it).
std::optional<QString> ArticuloDeCodigoBarras(dao::Database& bd, const QString& codigo);
// The percent of the discount grid for a customer row and article column;
// 0 while the grid has no row yet. A grid without that field is raised as
// an error with its message. A figure read before is given again while the
// connection's data version stays (dao::Database::VersionLeida), so the
// caller reads the file first, as an entry reads its article, to meet what
// other stations wrote.
double DescuentoTablaDescuentos(dao::Database& bd, qint32 filaCliente, qint32 columnaArticulo);

// What the ticket brings to an entry.
struct ContextoEntradaTicket {
    int nivelPrecio = 1;
    qint32 filaDescuentoCliente = 0;
    QString regimen = QStringLiteral("I");
    QDateTime ahora;
    AjustesBascula bascula;
    int monedaPrincipal = 2;
    // What a document's line takes instead of a ticket's.
    bool preciosConIva = true;     // false: the unit price is written without VAT
    bool conRecargo = false;       // regime "R" takes the tax type's surcharge too
    int tipoCantidad = 6;          // the formatter's kind of the line's quantity
    bool descripcionCorta = true;  // false: the article's long description
    bool descuentoSinClase = true; // false: no discount unless both classes are set
    bool costeUltimaCompra = false; // the cost is the last purchase price, not the average one
};

// The code resolved to an article: through a scale label (with its amount)
// or as a reference, then as a bar code.
struct CodigoResuelto {
    ArticuloTicket articulo;
    std::optional<double> importeBascula;
};
std::optional<CodigoResuelto> ResolverCodigoTicket(dao::Database& bd, const QString& codigo,
                                                  const AjustesBascula& bascula);

// The texts of a line ready to be written, and what the screen does next.
struct LineaArticuloPreparada {
    QString referencia, descripcion, coste, cantidad, precio, descuento, iva, recargo;
    double precioValor = 0;  // the unit price (with VAT on a ticket: the pole display shows it)
    // The figures the texts show, rounded as shown.
    double costeValor = 0, cantidadValor = 0, descuentoValor = 0, ivaValor = 0, recargoValor = 0;
    bool avisoStock = false; // the sale takes the stock below its minimum
    bool preguntarPrecio = false;
};
// The line for the article, for `cantidadEnCelda` (the quantity already in
// the line, "" for a new line) and `precioEnCelda` (kept when not empty).
// A tax type that is not there is refused with a message; so are a
// discount grid without its field and an unreadable scale layout.
LineaArticuloPreparada PrepararLineaArticulo(dao::Database& bd, const CodigoResuelto& codigo,
                                             const QString& cantidadEnCelda, const QString& precioEnCelda,
                                             const ContextoEntradaTicket& contexto);

// What the check of a typed quantity does to its line.
struct ComprobacionCantidadLinea {
    std::optional<ArticuloTicket> articulo; // nothing when the reference names no article
    std::optional<QString> cantidad;        // the quantity raised to the minimum sale quantity
    std::optional<QString> precio;          // the unit price the quantity offer gives, VAT included
    std::optional<double> cantidadValor;    // the figures of those two texts, rounded as shown
    std::optional<double> precioValor;
    bool avisoStock = false;                // the sale takes the stock below its minimum
};
// The check of the quantity typed for a line of article `referencia` whose
// VAT rate is `ivaLinea`: the quantity is raised to the article's minimum
// sale quantity; when the article has a quantity offer in force, the unit
// price follows the quantity through the same pricing as the entry (the
// offer price from "Cantidad 1" units, the usual price again below it), VAT
// included (a document passes 0 as `ivaLinea`: its prices are without
// VAT); and the stock warning is worked out on the resulting quantity.
ComprobacionCantidadLinea ComprobarCantidadLinea(dao::Database& bd, const QString& referencia,
                                                 const QString& cantidadTecleada, double ivaLinea,
                                                 const ContextoEntradaTicket& contexto);

} // namespace brv
