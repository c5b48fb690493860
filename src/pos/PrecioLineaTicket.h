#pragma once
// Pricing of an article entered on the ticket screen: the weighing-scale
// label, the offer in force, the VAT rate by the ticket's tax regime, the
// price with its offer and VAT, and the discount-grid field.
// Plain computations: the caller reads the records and hands their values.

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QString>

#include <optional>

namespace brv {

// The label layout of a weighing scale (section OpcionesTPV).
struct AjustesBascula {
    bool activa = false;
    int longitud = 0;        // whole label
    int posArticulo = 0;     // 1-based
    int longArticulo = 0;
    int posImporte = 0;      // 1-based
    int longImporte = 0;
    int decimales = 0;
    QStringList articulos;   // the article codes sold by weight
};

// A label decoded: the article code inside it and the amount (the line's
// unit price, VAT included).
struct EtiquetaBascula {
    QString articulo;
    double importe = 0;
};

// The label in `codigo`, or nothing when the code is not one (the scale is
// off, the length differs, or no weighed article has that code). A layout
// that cannot be read (a position below 1, more decimals than amount
// digits, parts beyond the label) is raised as an error with its message.
std::optional<EtiquetaBascula> LeerEtiquetaBascula(const QString& codigo, const AjustesBascula& ajustes);

// An offer as stored.
struct OfertaArticulo {
    bool validez = false;   // it holds between desde and hasta
    QDate desde, hasta;     // null when empty
    int diaSemana = 0;      // 0 any day, 1 Monday to 7 Sunday
    double importe = 0;     // fixed unit price without VAT, 0 none
    double cantidad1 = 0;   // cantidad1 units at the price of cantidad2
    double cantidad2 = 0;
    double descuento = 0;   // percent
};

// Whether the offer is in force at `ahora`. A dated offer holds from the
// start of its first day through the whole of its last day; an offer
// without both dates never holds. An undated offer holds on its weekday
// (every day with 0).
bool OfertaVigente(const OfertaArticulo& oferta, const QDateTime& ahora);

// The VAT rate of a line: 0 for an exempt ticket ("E"), else the rate of
// the article's tax type; nothing when the tax type is missing (the line
// is refused rather than priced at a made-up rate).
std::optional<double> TipoIvaLineaTicket(const QString& regimen, const std::optional<double>& ivaTipoImpuesto);

// The unit price with VAT of a new line: `pvp` of the level, the offer (when
// given and in force) for `cantidad` units, then `iva` percent added.
double PrecioConOfertaEIva(double pvp, const std::optional<OfertaArticulo>& oferta, const QDateTime& ahora,
                           double cantidad, double iva);

// The field of the discount grid for a customer row and an article column:
// "C" + row + column ("C25"). Both must be single digits 0 to 9; anything
// else is raised as an error with its message.
QString CampoTablaDescuentos(qint32 filaCliente, qint32 columnaArticulo);
// The check alone: raises that error unless both are single digits.
void ComprobarCeldaTablaDescuentos(qint32 filaCliente, qint32 columnaArticulo);

} // namespace brv
