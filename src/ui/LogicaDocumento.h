#pragma once
// The rules of the document window (ui/VentanaDocumento.h), kept apart from
// the widgets so they are tested without one: the texts of a document kind,
// the document number split into series and counter, the toolbar and its
// hints, the window's key map, the height fit, the currency picture number,
// the description of the header fields and of the line grid's columns, the
// widths kept in the settings, and the words and figures of the totals area.
//
// The record states, the save question and the words composed from a noun
// are the record window's (ui/LogicaFichero.h): a document window is a
// record window whose record is a document.

#include "ui/LogicaFichero.h"
#include "ui/ModeloListaFichero.h"

#include "printing/modTotales.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <vector>

namespace brv {

// ------------------------------------------------------------------ the kind

// The texts of a document kind, numbered 1 to 10 as the messages use them:
// 1 the header table, 2 the kind's noun in the singular (no trailing
// blank), 3 "del ", 4 "un ", 5 "el ", 6 "mostrado ", 7 "primer ",
// 8 "ultimo ", 9 "nuevo ", 10 the key column "Numero". Every kind takes the
// masculine forms.
struct TextosClaseDocumento {
    QString clase;
    PalabrasRegistro palabras; // texts 3 to 9, and the noun with its blank
    QString texto(int numero) const; // "" outside 1 to 10
};
TextosClaseDocumento TextosDocumento(const QString& clase);

// "No se encontró el Albaran de Venta con número 123".
QString DocumentoNoEncontrado(const TextosClaseDocumento& t, const QString& numero);

// ------------------------------------------------------------------ the number

// A document number is its series times 100000 plus a five-digit counter.
// Shown in two fields: the first two and the last five of its seven digits.
struct PartesNumero {
    QString serie;    // "05"
    QString contador; // "00043"
};
// The seven digits of a number ("0500043"), as the list shows it.
QString TextoNumeroDocumento(qint32 numero);
PartesNumero SepararNumero(qint32 numero);
// The series text (two digits) followed by the counter text (five digits),
// each padded with zeros when typed shorter, read as a whole number (0 when
// that is no number).
qint32 UnirNumero(const QString& serie, const QString& contador);

// ------------------------------------------------------------------ toolbar and keys

// The toolbar keys of the document window in toolbar order; "" marks a separator.
inline constexpr const char* kBotonesDocumento[] = {
    "guardar", "cancelar", "", "añadir", "eliminar", "", "primero", "anterior", "siguiente", "ultimo", "",
    "actualizar", "buscar", "", "imprimir", "", "ayuda", "salir"};
// The same with the labels of the document's articles beside printing.
inline constexpr const char* kBotonesDocumentoEtiquetas[] = {
    "guardar", "cancelar", "", "añadir", "eliminar", "", "primero", "anterior", "siguiente", "ultimo", "",
    "actualizar", "buscar", "", "imprimir", "etiquetas", "", "ayuda", "salir"};

// Caption, tooltip and status-bar hint of a document window's button: the
// record window's, with "imprimir" and "etiquetas" added; a hint that names
// the document ends with its noun or the piece after it, never with a blank.
TextosBoton TextosBotonDocumento(const QString& clave, const PalabrasRegistro& p);

// The window-level keys of a document window. Etiquetas acts only in a
// window whose toolbar has the "etiquetas" button.
enum class AccionDocumento {
    Ninguna, Ayuda, Guardar, Cancelar, Anadir, Eliminar, Primero, Anterior, Siguiente, Ultimo,
    NuevaLinea, EliminarLinea, Actualizar, Buscar, Imprimir, Etiquetas, Salir, BuscarCampo, Ficha, Lista,
};
// Ctrl combinations act with exactly Ctrl held (Ctrl and Shift for first
// and last); F1, F4, F5, F11, F12 and the keypad's + with any modifier.
AccionDocumento AccionDeTeclaDocumento(int tecla, Qt::KeyboardModifiers modificadores);
// Whether the window consumes the key once it has acted on it: every key
// but F1, F4, F11 and F12, which go on to the focused control too.
bool TeclaConsumida(AccionDocumento accion);

// The status-bar hint of the timer that watches a field or the line grid
// (4 customer, 6 agent, 8 payment method, 9 to 12 and 14 the line grid); ""
// for any other index. A code field may name its own (CampoDocumento::pista).
QString PistaTemporizador(int indice);
inline constexpr int kIndicesTemporizador[] = {4, 6, 8, 9, 10, 11, 12, 14};
// The timers of the line grid's columns.
inline constexpr int kTemporizadoresLineas[] = {9, 10, 11, 12, 14};

// ------------------------------------------------------------------ window, pictures, widths

// The height the window grows by, in twips, to fill the main window: its
// height less the window's less 1700, when that is more than 200; else 0.
int GananciaAltura(int alturaPrincipalTwips, int alturaVentanaTwips);

// The currency picture that the setting names ("" or a number that is no
// picture of the `cuantas` gives picture 1).
int NumeroImagenMoneda(const QString& ajuste, int cuantas);

// The widths in twips of a grid's columns from the settings
// Opciones\AnchoCol<n><sufijo>: an empty setting gives the column's
// default, any other its whole value (a text that is no number gives 0,
// which hides the column).
std::vector<int> AnchosColumnas(const QString& sufijo, const std::vector<int>& defecto);
// Writes them back, each as plain digits.
void GuardarAnchosColumnas(const QString& sufijo, const std::vector<int>& anchos);

// ------------------------------------------------------------------ header fields and line columns

// How a value is shown: as text, a date, a code, five digits, quantity or
// discount decimals, the decimals of the document's currency, or a plain
// number (a whole rate without decimals).
enum class FormatoCampo { Texto, Fecha, Codigo, CincoDigitos, Cantidad, Descuento, Moneda, Plano };
// The text of a value in that format; `moneda` is the document's currency code.
QString TextoValor(const QVariant& valor, FormatoCampo formato, int moneda);
// A typed text as the value of that format: numbers for the numeric
// formats (a text that is no number gives 0), the text itself otherwise.
QVariant ValorDeTexto(const QString& texto, FormatoCampo formato);

// A usual figure of that format, for the width a column needs ("" for text).
QString MuestraFormato(FormatoCampo formato);

// The keys a header field lets through.
enum class FiltroCampo { Ninguno, Numerico, DecimalConSigno };

enum class ZonaCampo {
    Arriba,  // above the line grid: number, date, customer, observations
    Pagina,  // on a page of the inner tab control
    Totales, // in the totals area (prompt-payment discount 20, expenses 21, carriage 22)
};
enum class ControlCampo { Texto, Memo, Lista, Casilla };

// A control of the header bound to one column of the header table.
struct CampoDocumento {
    int indice = -1;      // bdCampo(indice) for a text field; -1 for a list or a check box
    QString nombre;       // the control's name for a list or a check box ("comPortes")
    QString columna;      // the header column it shows
    QString etiqueta;     // its caption, "" for none
    ZonaCampo zona = ZonaCampo::Pagina;
    int pagina = 0;       // the page of the inner tab control
    ControlCampo control = ControlCampo::Texto;
    FormatoCampo formato = FormatoCampo::Texto;
    FiltroCampo filtro = FiltroCampo::Ninguno;
    // A code field: its name label etiNombre(indice) shows `columnaNombre`
    // of the row of `tablaNombre` with that code ("Codigo"), and its search
    // button and F4 search that table.
    QString tablaNombre;
    QString columnaNombre;
    QString consejoBusqueda;   // the search button's tooltip
    bool listaAlAbrir = false; // F4 fills the search list on opening
    QString columnaBusqueda;   // the column preset for searching
    QString pista;             // the status-bar hint while it has the focus ("" PistaTemporizador's)
    // A list: its entries, the stored value of each, and the entry shown
    // for a stored value that is none of them.
    QStringList entradas;
    QStringList valores;
    int entradaOtros = 0;
    bool ultimo = false;  // the document's last field: Enter asks to save
    int largo = 0;        // the most characters a text field takes (0: no limit)
    bool soloLectura = false; // shown, never typed in (the window fills it)
};
// The entry of a list for a stored value (values compare exactly).
int EntradaDeValor(const CampoDocumento& campo, const QVariant& valor);

// The controls of a kind's header, as its description lists them: a text
// field bdCampo(indice) of a header column; a code field with the name of
// its code in `tabla` beside it, its search button and its F4 search
// (`listaAlAbrir`: F4 fills the search list at once); a list control of
// `entradas` storing `valores` (a stored value that is none of them shows
// entry `entradaOtros`); a check box.
CampoDocumento CampoTexto(int indice, const QString& columna, const QString& etiqueta, ZonaCampo zona, int pagina = 0,
                          FormatoCampo formato = FormatoCampo::Texto, FiltroCampo filtro = FiltroCampo::Ninguno);
CampoDocumento CampoCodigo(int indice, const QString& columna, const QString& etiqueta, ZonaCampo zona, int pagina,
                           const QString& tabla, const QString& nombre, const QString& consejo, bool listaAlAbrir,
                           const QString& columnaBusqueda = QString());
CampoDocumento CampoLista(const QString& nombre, const QString& columna, const QString& etiqueta, int pagina,
                          const QStringList& entradas, const QStringList& valores, int entradaOtros);
CampoDocumento CampoCasilla(const QString& nombre, const QString& columna, const QString& etiqueta, int pagina);

// ------------------------------------------------------------------ the party

// Who the documents of a kind are made out to: the customer of the sales
// kinds, the supplier of the purchase kinds. The header field whose code
// searches `tabla` is the party's: it is required to save, and leaving it
// fills the document from the party's record (its notice, the risk warning
// against its "Saldo Actual", carriage, prompt-payment discount, payment
// method and the pricing terms of the lines; a customer also the addressee,
// the price rate and the agent with the commission).
struct ParteDocumento {
    QString tabla;          // "Clientes", "Proveedores"
    QString nombre;         // in messages: "cliente", "proveedor"
    bool direccion = false; // fills the addressee (name, shipping address, telephone)
    bool tarifa = false;    // has a price rate for the lines ("Tarifa")
    bool representante = false; // brings its agent and the commission
    bool proveedor = false; // the discount picker reads a supplier's discount row

    // "Cliente " + code + ". " + name: the title of its notice and risk warning.
    QString titulo(const QString& codigo, const QString& nombreParte) const;
    // The columns of its record that the header takes, in one read.
    QStringList columnas() const;
    // "Riesgo máximo superado." with the limit and the balance, each in the
    // main currency's decimals.
    QString textoRiesgo(double limite, double saldo) const;
};
ParteDocumento ParteCliente();
ParteDocumento ParteProveedor();

// The rights a kind's window asks for: to add, to change and to delete a document.
struct DerechosDocumento {
    QString anadir = QStringLiteral("C72");
    QString modificar = QStringLiteral("C73");
    QString eliminar = QStringLiteral("C74");
};

// What a column of the line grid holds.
enum class PapelColumna { Articulo, Descripcion, Coste, Talla, Color, Cantidad, Precio, Descuento, Importe, IVA, RE, Otro };
struct ColumnaLinea {
    QString titulo;
    int anchoDefecto = 1000; // twips
    bool izquierda = false;
    PapelColumna papel = PapelColumna::Otro;
    FormatoCampo formato = FormatoCampo::Texto;
    QString columna;         // the lines table's column ("" for the computed amount)
};

// The eleven columns of a document's line grid, as every kind has them:
// article, description, the hidden cost, size and colour, quantity, price,
// discount, the computed amount, VAT and surcharge.
std::vector<ColumnaLinea> ColumnasLineasDocumento();

// ------------------------------------------------------------------ totals area

// The texts of the totals area, all from the engine's figures of the
// document (never from a shown text): etiImportes(0) the commission,
// (1) gross, (2) line discounts, (3) prompt-payment discount, (4) net,
// (5) sum of bases, (6) VAT, (7) surcharge, (8) total; etiEuro(8) the total
// in the other currency; and the rows of the tax breakdown (base, VAT rate,
// VAT, surcharge rate, surcharge) as FilasDesglose (printing/modTotales.h)
// lays them out.
struct TextosTotales {
    std::array<QString, 9> etiImportes;
    QString etiEuro8;
    std::vector<std::array<QString, 5>> filasBases;
};

// Amounts in the decimals of the document's currency (in which the engine
// rounds them), the total in the document totals' decimals, rates in their
// plain form; the other currency's total as ImporteEnOtraMoneda gives it.
TextosTotales TextosTotalesDocumento(const TotalesDocumento& totales, const AjustesImportes& ajustes, int moneda);

} // namespace brv
