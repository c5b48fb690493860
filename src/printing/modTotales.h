#pragma once
// The one totals engine of documents: gross, line discounts, prompt-payment
// discount, net, expenses, carriage, taxable base, VAT, equivalence
// surcharge, total and agent commission, with the tax breakdown by rate.
//
// CalcularTotales is a plain computation over a header and its lines with
// the company figures passed in; CalcularTotalesDocumento
// (modTotalesDocumento.h) reads a stored document and runs it.
// The breakdown is part of the returned value: nothing is left behind in
// shared state between two calls.
//
// Every figure is an amount of the document's currency, so that every
// printed row adds up to the cent. Each line's gross amount and its amount
// after its discount are rounded on their own, and its line discount is the
// difference: the gross sum less the line discounts is the lines' sum, and
// less the prompt-payment discount the net sum, exactly as printed.
//
// Every document but a ticket: each rate's base is rounded after the line
// and prompt-payment discounts, and the bases (with the net of any line that
// takes no VAT slot) add up to the net sum, the cents of rounding going to
// the largest base; each rate's VAT and surcharge are worked from its
// rounded base and rounded; the total is the net sum, every VAT and
// surcharge amount, expenses and carriage. Ticket prices include VAT: a
// ticket's total is the sum of its prices, and its breakdown is worked back
// from it: each rate's share of the total after the prompt-payment discount
// (the cents on the largest share), its base without its rates and its
// surcharge in cents, and its VAT what is left of the share, so that each
// row's base, VAT and surcharge add up to its share and the rows to the
// total. Every reader (windows, print, receipts, snapshots, tax files,
// statistics) takes these figures, so they all agree.

#include "core/modFormatos.h" // Redondear: the program's one rounding
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace brv {

// The company figures that totals and named totals work with (the shared
// state of the open company fills them).
struct AjustesImportes {
    int MonedaPrincipal = 2;               // 1 pesetas, 2 euros
    bool MonedaDual = false;
    double CambioMonedaSecundaria = 166.386; // currency-1 units in one currency-2 unit
    int NumDecimalesPesetas = 0;
    int NumDecimalesEuros = 2;
    int NumDecimalesCantidades = 2;
    int NumDecimalesDescuento = 2;
    int NumDecimalesTotalDocumento = 2;
    std::array<double, 5> TiposIVA{};      // index 0 always 0
    std::array<double, 5> TiposRecargo{};
    QString TextoMonedaPrincipal;          // label of currency 2 ("" gives "euros")
    QString TextoMonedaSecundaria;         // label of currency 1 ("" gives "pts.")

    // Decimals of an amount held in that currency (1 or 2; any other code
    // rounds to whole units, as the formatter does for an unknown kind).
    int decimalesMoneda(int moneda) const;
};

// Variants of the engine that the point-of-sale screen and the cash closing use.
struct OpcionesTotales {
    double MarcaTipoVacio = 888;       // a line whose VAT rate is this takes no VAT slot
    bool tiposCeroOcupanTramo = true;  // a 0 % VAT line takes a slot of its own
    bool redondearTotal = true;        // round the total to the document currency
    bool ticket_destacado = false;     // leave the document's first line out
    bool redondearCantidades = false;  // round line quantities to the quantity decimals
};

// Number of tax slots a stored document keeps.
constexpr int kTramosGuardados = 5;

struct LineaTotales {
    QVariant Articulo;     // article reference, or "ALBARAN" + number (never on a ticket)
    double Cantidad = 0;
    double Precio = 0;     // VAT included for tickets
    double Descuento = 0;  // percent
    double IVA = 0;        // percent
    double RE = 0;         // percent, 0 when the line carries none
};

struct CabeceraTotales {
    int Moneda = 0;
    double DescuentoPP = 0;
    double Gastos = 0;
    double Portes = 0;
    double Comision = 0;
    QString AplicarComision;
};

struct DocumentoTotales {
    qint32 Numero = 0;
    CabeceraTotales cabecera;
    std::vector<LineaTotales> lineas;  // in ascending Linea order
};

struct TramoIVA {
    double tipo = 0;
    double base = 0;   // after the prompt-payment discount, rounded
    double cuota = 0;  // rounded: on a ticket, what is left of its share
    // On a ticket, what its lines were sold for with VAT and surcharge: the
    // sum of their amounts while lines are added, the slot's share of the
    // total after the prompt-payment discount once closed. 0 on any other
    // document.
    double importe = 0;
};

struct TramoRecargo {
    double tipo = 0;
    double base = 0;
    double cuota = 0;
    double baseSinIVA = 0;  // part of the base from lines that took no VAT slot
    // The VAT rate whose slot every line of this surcharge took, when they
    // all took the same one: the surcharge belongs beside that VAT slot.
    // Empty when its lines took different VAT slots, or a line took none.
    std::optional<double> tipoIVA{};
    bool ivaComun = true;   // no line has yet taken another VAT slot, or none
};

// Tax breakdown of one document: slots in the order their rates first
// appear among the lines. Every rate is kept, however many there are.
struct DesgloseImpuestos {
    std::vector<TramoIVA> iva;
    std::vector<TramoRecargo> recargo;

    const TramoIVA* TramoDeIVA(double tipo) const;         // nullptr when no slot has it
    const TramoRecargo* TramoDeRecargo(double tipo) const;
};

// A row of a tax breakdown as the windows show it: a VAT slot with the
// surcharge that goes with it, or a surcharge in a row of its own.
struct FilaDesglose {
    double base = 0;
    const TramoIVA* iva = nullptr;
    const TramoRecargo* recargo = nullptr;
};
// Every slot in a row: first the VAT slots in the order their rates appear,
// each with the surcharge whose lines are exactly that slot's lines (every
// line of the surcharge took that VAT slot, and every line of the slot
// carries the surcharge: the two bases are one); then, each in a row of its
// own with its base, the surcharges that belong beside no VAT slot.
// With `mismaBase` false a surcharge goes beside the VAT slot that every one
// of its lines took, also when other lines of that slot carry none.
std::vector<FilaDesglose> FilasDesglose(const DesgloseImpuestos& desglose, bool mismaBase = true);

struct TotalesDocumento {
    bool existe = false;   // the header was found
    double imp_bruto = 0;
    double imp_dtoslin = 0;
    double por_dtopp = 0;
    double imp_dtopp = 0;
    double imp_neto = 0;
    double imp_baseim = 0;
    double imp_gastos = 0;
    double imp_portes = 0;
    double imp_total = 0;
    double imp_comision = 0;
    double imp_iva = 0;
    double imp_re = 0;
    int moneda_documento = 0;
    DesgloseImpuestos desglose;
};

// Reads a referenced delivery note of the given kind, or nothing.
using FuenteAlbaranes = std::function<std::optional<DocumentoTotales>(const QString& clase, qint32 numero)>;

// Totals of a document of kind `cadena`. Reference lines are replaced by the
// totals of the delivery notes that `albaranes` gives.
TotalesDocumento CalcularTotales(const DocumentoTotales& documento, const QString& cadena,
                                 const AjustesImportes& ajustes, const OpcionesTotales& opciones = {},
                                 const FuenteAlbaranes& albaranes = {});

// The engine's running sums over the lines of a document of kind `cadena`
// in currency `moneda`, for a caller that totals the same lines again and
// again while only the last ones change (the ticket screen): it keeps a copy
// of the sums after the lines that stay and adds the rest to that copy.
// Adding the lines one by one in their order and closing gives exactly what
// CalcularTotales gives over the same lines. Delivery-note reference lines
// are not resolved here: every line counts as an ordinary one.
class SumaLineasTotales {
public:
    SumaLineasTotales(const QString& cadena, int moneda, const AjustesImportes& ajustes,
                      const OpcionesTotales& opciones = {});
    // Whether sums begun with these arguments would add lines the same way,
    // so that kept sums can go on under them.
    bool MismasReglas(const QString& cadena, int moneda, const AjustesImportes& ajustes,
                      const OpcionesTotales& opciones = {}) const;
    // Adds the next line; `ajustes` are those the sums were begun with.
    void Sumar(const LineaTotales& linea, const AjustesImportes& ajustes);
    // For a caller that reads only the total: on a ticket, whose prices
    // make its total whatever their rates, adds the next line's gross and
    // line discount alone, leaving its VAT and surcharge out of the
    // breakdown; any other document's line is added whole, as Sumar does.
    void SumarImportes(const LineaTotales& linea, const AjustesImportes& ajustes);
    // The totals of the lines added so far under the header's discount,
    // expenses, carriage and commission (its currency is the sums' own).
    TotalesDocumento Cerrar(const CabeceraTotales& cabecera, const AjustesImportes& ajustes) const&;
    // The same, closing these sums themselves instead of a copy.
    TotalesDocumento Cerrar(const CabeceraTotales& cabecera, const AjustesImportes& ajustes) &&;

private:
    bool ticket_;
    int moneda_, decimales_, decimalesDescuento_, decimalesCantidades_;
    OpcionesTotales opciones_;
    int lineas_ = 0;
    TotalesDocumento suma_;
};

// "albaran" for a delivery-note reference text, "normal" otherwise.
QString TipoLineaDocumento(const QString& articulo);
// The delivery note a reference text names: the number after its first
// seven characters ("ALBARAN 12" names 12); 0 when none reads there.
qint32 NumeroAlbaranReferenciado(const QString& articulo);

// The message that refuses to save a document whose distinct VAT or
// surcharge rates do not fit in the stored slots; empty when they fit.
QString ComprobarTramosImpuestos(const TotalesDocumento& totales, int tramos = kTramosGuardados);


} // namespace brv
