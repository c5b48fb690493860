#pragma once
// The line grid of a document window, as rules kept apart from the widgets:
// what each column does with a key, a double click, Enter, F4 and F12, how
// long a text its editor takes and which hint it shows; what the article
// entry and the quantity check of a line give back (the pricing itself is
// the document kind's, handed to the window by its description); and the
// price of an article at one of its nine rates, for re-pricing.

#include "ui/LogicaDocumento.h"

#include "core/LimitesValores.h"
#include "platform/dao/Dao.h"

#include <QDate>
#include <QString>

#include <optional>

namespace brv {

// ------------------------------------------------------------------ columns

// What Enter does on a column while its editor is closed.
enum class IntroColumna {
    Abrir,      // opens the editor on the cell's text
    Derecha,    // moves one column right
    BotonNuevo, // hands the focus to the "new line" button
    Nada,
};

// The behaviour of a column of the line grid, by what it holds.
struct ReglaColumnaLinea {
    int largo = 0;                // the editor's length (0: the editor never opens)
    bool abreAlTeclear = false;   // a typed key opens the editor
    bool filtroDecimal = false;   // typed keys go through the decimal filter (sign allowed)
    bool abreConDobleClic = false;
    IntroColumna intro = IntroColumna::Nada;
    bool f4 = false;              // F4 opens the editor and its search or picker
    bool f12 = false;             // F12 ends the line entry
    int temporizador = 0;         // the hint timer while current (9 to 12), 0 for none
    ClaseCifra clase = ClaseCifra::Importe; // the bound of a typed figure
    bool cifra = false;           // the column holds a typed figure
};
ReglaColumnaLinea ReglaColumnaDocumento(PapelColumna papel);

// The typed text of a figure column as the value its cell keeps: read in
// the number reader's forms and within the bound of its kind, rounded as
// the column shows it (quantities and discounts to their decimals, prices
// to those of `decimalesPrecio`; rates as typed). Nothing when the text is
// no such figure: the cell keeps its value. The empty text is 0.
std::optional<double> ValorCifraLinea(PapelColumna papel, const QString& texto, const AjustesImportes& ajustes,
                                      int decimalesPrecio);
// The refusal of such a text: "La cantidad de la línea 2 no es válida."
QString TextoCifraLineaNoValida(PapelColumna papel, int linea);

// ------------------------------------------------------------------ article entry

// The pricing terms of the document's party (its customer or supplier), as
// the party field last set them, and the document's date (offers hold by it).
struct ContextoPreciosDocumento {
    int TarifaCliente = 1;
    qint32 TablaDescuentoCliente = 1;
    QString RegimenImpuestosCliente = QStringLiteral("I");
    QDate fecha;
    qint32 CodigoParte = 0; // the party's code; 0 while the document has none that exists
};

// What the low-stock warning knows of the article last entered or checked.
struct DatosStockArticulo {
    bool AvisarStock = false;
    double MinimoVenderArticulo = 0;
    double MinimoComprarArticulo = 0;
    double StockMinimoArticulo = 0;
    double StockArticulo = 0;
};

// A line filled from its article, every figure as its cell keeps it.
struct ArticuloLineaDocumento {
    QString referencia;
    QString descripcion;
    double coste = 0, cantidad = 0, precio = 0, descuento = 0, iva = 0, recargo = 0;
    DatosStockArticulo stock;
    bool avisoStock = false; // the line takes the stock below its minimum
    QString tituloAviso;     // "Artículo " + reference + " - " + description
    QString aviso;           // what the user is told of how the line was filled ("" nothing)
};

// What the check of a typed quantity changes on its line.
struct CantidadLineaDocumento {
    std::optional<DatosStockArticulo> stock; // nothing when the reference names no article
    std::optional<double> cantidad;          // raised to the article's minimum sale quantity
    std::optional<double> precio;            // the price the article's quantity offer gives
    bool avisoStock = false;
    QString tituloAviso;
};

// The article entry of a document kind. A code that names no article gives
// nothing; a line that cannot be priced (its tax type is missing, the
// discount grid lacks its field) is thrown with its message.
class EntradaArticulosDocumento {
public:
    virtual ~EntradaArticulosDocumento() = default;
    // The article of a reference or a bar code, and its line for the customer.
    virtual std::optional<ArticuloLineaDocumento> Introducir(dao::Database& bd, const QString& codigo,
                                                             const ContextoPreciosDocumento& contexto) const = 0;
    // The check of the quantity typed on the line of article `referencia`.
    virtual CantidadLineaDocumento ComprobarCantidad(dao::Database& bd, const QString& referencia,
                                                     const QString& cantidad,
                                                     const ContextoPreciosDocumento& contexto) const = 0;
};

// ------------------------------------------------------------------ boxes

// The number-of-boxes prompt of a line's quantity: its question for an
// article of `unidades` units per box ("" when the line names no article).
QString PreguntaCajas(const QString& unidades);
// The message that asks the number again.
inline const QString kSoloValoresNumericos = QStringLiteral("Solo se permiten valores numéricos");
// Whether the answer is taken: a number, or "" (nothing is asked again).
bool RespuestaCajasValida(const QString& respuesta);
// The quantity of `cajas` boxes of `unidades` units each, both read as
// whole numbers (an empty text counts 0); nothing when the product is no
// quantity a line may hold.
std::optional<double> CantidadCajas(const QString& unidades, const QString& cajas);
// Why such a product is refused.
QString TextoCantidadCajasNoValida(const QString& unidades, const QString& cajas);

// ------------------------------------------------------------------ re-pricing

// The price "PVP <tarifa>" of the article of that reference; nothing when no
// article has it. A rate outside 1 to 9 is refused with its message.
std::optional<double> PrecioTarifaArticulo(dao::Database& bd, const QString& referencia, int tarifa);

} // namespace brv
