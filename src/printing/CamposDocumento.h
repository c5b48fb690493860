#pragma once
// The one catalogue of a print format's named values, shared by every engine
// that prints a stored document from its format: the page printer and the
// ticket printer (ImprimirDocumento.h), the HTML page for e-mail
// (DocumentoHtml.h) and the PDF file.
//
// A print format is a list of elements (rows of "Campos Impresion
// Documentos") in three sections: the header ("Cabecera"), the detail
// ("Detalle", once per document line) and the footer ("Pie"). Each element
// names in its "Campo" either a drawing kind that the engine draws itself
// ("Texto Fijo", "Línea", "Cuadro", "Cuadro Sombreado", the QR codes of a
// ticket) or a value. This catalogue turns a value's name into its text:
//
//   header  TextoCampoCabecera: the company, the till, the customer and the
//           supplier, the names of the employee, agent, payment method, work
//           type and table, the document's number, time, page, carriage and
//           postal code, the amount of a receipt or payment in figures, in
//           words and in the other currency; any other name is the header
//           record's column of that name.
//   detail  TextoCampoDetalle: quantities, prices, discounts and amounts of a
//           line, the article's and the family's fields, the line's times;
//           any other name is the line's column of that name.
//           LeerAlbaranReferido, LeerLineasAlbaran, TextoResumenAlbaran: a
//           delivery note that an invoice lists by reference, its lines, and
//           its one summary row.
//   footer  CatalogoPie::Texto: the sums and the tax breakdown from one totals
//           computation per document, the total in the other currency, the
//           amount given and the change, the payment method, the customer and
//           the agent; any other name is the header record's column.
//           ConReglaCero: the footer's tail that empties a value reading 0.
//
// The names a format designer offers come from here too, in six ordered
// groups (NombresCamposEmpresa ... NombresCamposTotales), with the values a
// format's columns take (sections, alignments; the colours are
// NombresColoresImpresion in ControlImpresora.h).
//
// Beside the names stand the records every engine reads the same way: the
// format row (LeerFormatoImpresion), its elements (LeerElementosFormato,
// LeerSeccionesFormato) and the company and header records
// (AbrirRegistrosCabecera).
//
// Names compare exactly: letter case, accents and blanks count, and the first
// name that matches decides. A value that cannot be read is the empty text;
// the engines go on with the next element. What an engine draws itself
// (lines, boxes, pictures, QR codes), where it puts each element, how it
// wraps a long text (PartirTextoMemo, CabeceraDocumento.h) and how it writes
// it stay with the engine.
//
// The engines differ in a few names and rules; OpcionesCatalogo holds one
// switch per difference, and its presets give each engine's set:
// Impresora(false) the page printer, Impresora(true) the ticket printer,
// Html() the HTML page, Pdf() the PDF file (DocumentoPdf.h). A new engine
// starts from the preset nearest to it and adds a switch for each rule of its
// own (a switch's default is what the printers do, so that they keep printing
// what they print).
//
// Texts are plain texts: an engine that writes markup escapes them itself.

#include "platform/dao/Dao.h"
#include "printing/modTotales.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace brv {

struct ElementoTicket;

// The page being printed, 1 for the first page: the print run keeps it.
inline qint16 PaginaActual = 1;

// ---- the values a format's columns take --------------------------------------

// The sections of a format ("Ubicacion"), in print order.
inline const QStringList kSeccionesFormato{QStringLiteral("Cabecera"), QStringLiteral("Detalle"),
                                           QStringLiteral("Pie")};
// The alignments ("Alineacion") a designer offers; an engine right-aligns an
// element whose text is exactly "Derecha" and left-aligns every other.
inline const QString kAlineacionDerecha = QStringLiteral("Derecha");
inline const QStringList kAlineacionesFormato{QStringLiteral("Izquierda"), kAlineacionDerecha};
// The colours are NombresColoresImpresion (ControlImpresora.h), in palette order.

// The calculated names a format designer offers, in six groups, each in the
// order it lists them: the company (CamposCabecera.cpp), the document's
// customer and supplier (likewise), the line's article and the line itself
// (CamposDetalle.cpp) and the totals (CamposPie.cpp). The engines print
// each: the catalogue resolves it, or it is a column of the line ("Articulo",
// "Descripcion") or a QR code the engine draws ("Qr", "Qr Tbai").
QStringList NombresCamposEmpresa();
QStringList NombresCamposCliente();
QStringList NombresCamposProveedor();
QStringList NombresCamposArticulo();
QStringList NombresCamposLinea();
QStringList NombresCamposTotales();

// ---- the records an engine prints from -------------------------------------

// One element of a print format, read once into typed values.
struct ElementoImpresion {
    QString campo;             // a drawing kind or the name of a value
    QString texto;             // the fixed text of a "Texto Fijo", as shown
    QString alineacion;        // "Derecha" ends the element at `horizontal`
    QString color;             // a colour name (ColorImpresionPorNombre)
    QString fuente;            // font face, empty when none is given
    double tamano = 0;         // font size in points, 0 when none is given
    double horizontal = 0, vertical = 0, finHorizontal = 0, finVertical = 0; // centimetres
    bool negrita = false, cursiva = false, subrayado = false;

    bool derecha() const { return alineacion == kAlineacionDerecha; }
};

// The elements of a format's section ("Cabecera", "Detalle" or "Pie") in the
// order of their line number. The format code is a bound parameter.
std::vector<ElementoImpresion> LeerElementosFormato(dao::Database& bd, qint32 codigoFormato, const QString& ubicacion);

// Every element of a format by section, each section in the order of its
// line numbers: one read for an engine that shows all three.
struct SeccionesFormato {
    std::vector<ElementoImpresion> cabecera, detalle, pie;
};
SeccionesFormato LeerSeccionesFormato(dao::Database& bd, qint32 codigoFormato);

// The element placed on a ticket page with that text.
ElementoTicket ElementoTicketDe(const ElementoImpresion& e, const QString& texto);

// A format row, read once. Columns an older file lacks read as empty.
struct FormatoImpresion {
    QString fichero;                  // the document kind (or table) the format prints
    bool ticket = false;              // laid out for the ticket printer
    bool paginaPredeterminada = true;
    double ancho = 0, alto = 0, altoCabecera = 0, altoPie = 0; // centimetres
    bool detalle = false;             // list the lines of referenced delivery notes
    bool sinCabecera = false;         // ... without their title row
    int longitudDescripcion = 16;     // a ticket's description is cut to this
    QString archivoImagen;            // the format's picture, as stored
    double horizontalImagen = 0, verticalImagen = 0;
    bool urlQr = false;
    int urlQrSize = 0;
    double urlQrMargen = 0;
    int urlQrCorte = 35;
};

// The format of that code, or nothing when there is none.
std::optional<FormatoImpresion> LeerFormatoImpresion(dao::Database& bd, qint32 codigoFormato);

// The records a section prints from, open while it prints.
struct RegistrosCabecera {
    QString fichero;                       // the format's document kind or table
    bool ticket = false;                   // the format is made for the ticket printer
    qint32 numeroDocumento = 0;
    std::optional<dao::Recordset> empresa;  // on the first row of "Datos Empresa", when there is one
    std::optional<dao::Recordset> cabecera; // on the document's header record, when it was found

    bool cabeceraEncontrada() const { return cabecera.has_value(); }
    // The header record's column; null when the record or the column is missing.
    QVariant campo(const QString& nombre) const;
    // The header's "Moneda": the formatting kind of its amounts (0 when none).
    int moneda() const;
};

// The table whose record a format of that kind prints from: "Cabecera " and
// the kind for a document kind, the named table itself when the company
// database has it, and nothing for any other name.
std::optional<QString> TablaCabeceraFormato(const QString& fichero);

// Opens the company record and the header record of the document numero of
// a format of that kind (or table); either is left out when it cannot be
// found or read.
RegistrosCabecera AbrirRegistrosCabecera(const QString& fichero, bool ticket, qint32 numero);
// The same with the header table chosen by the caller (none: no header record).
RegistrosCabecera AbrirRegistrosCabecera(const QString& fichero, bool ticket, qint32 numero,
                                         const std::optional<QString>& tablaCabecera);

// Characters per line of the long texts a section wraps: the setting
// Opciones\ImprimirCaracteresLinea (or the one named), 70 when it is empty.
int CaracteresLineaPartida(const QString& clave = QStringLiteral("ImprimirCaracteresLinea"));

// ---- what each engine does its own way ---------------------------------------

struct OpcionesCabecera {
    // "Numero" (series and number, "Borrador" before it is issued, or the
    // number as nn/nnnnn) and "Hora" are the document's own names; off, they
    // are the header's columns.
    bool numeroYHora = true;
    // "Numero (3 digitos)" and "Nombre Mesa", the ticket's names; off, they
    // are the header's columns.
    bool nombresTicket = true;
    // "Nombre Empleado": the name of the header's Empleado.
    bool nombreEmpleado = true;
    // "Titular Cliente": the customer's Titular.
    bool titularCliente = false;
    // "Nombre Obra" and "Observaciones Obra" (wrapped) from the table "Obras".
    bool obra = false;
    // "Registro Mercantil Empres" (the name cut to the 25 characters a
    // format's "Campo" holds) as "Registro Mercantil Empresa".
    bool aliasRegistroMercantil = false;
    // "Reg. Mercantil Empresa" as "Registro Mercantil Empresa".
    bool aliasRegMercantil = false;
    // "Importe en Euros" first takes the amount from the record's own
    // currency to the main one, then to the other; off, the amount is taken
    // as if it were in the main currency.
    bool importeEnEurosDesdeSuMoneda = false;
    // The names of a party that stand for none print nothing: a till, a
    // customer's or supplier's name, a supplier's holder, a zone, the
    // employee, work type and agent named "[Ninguno]" or "[Ninguna]".
    bool blanquearNinguno = false;
    // In a ticket format "Razon Social Cliente" is cut to 20 characters.
    bool razonSocialCortada = true;
    // "Codigo Postal Empresa" is written with five digits; off, as stored.
    bool codigoPostalEmpresaCinco = true;
    // "IBAN Banco Cliente" (country and check digits) and "CC Para Imprimir
    // Cliente" (the whole account in groups of four).
    bool cuentaBancaria = false;
    // "Campo Libre 1 cliente" to "Campo Libre 3 cliente": the customer's free fields.
    bool camposLibresCliente = false;
    // "Saldo Fidelizacion": the customer's loyalty balance, when the
    // customers' table keeps one.
    bool saldoFidelizacion = false;
    // "Titular Proveedor": the supplier's Titular.
    bool titularProveedor = false;
    // "Nombre Dependiente": the name of the header's Dependiente (of the
    // table "Dependientes" when the company has one, else of the employees).
    bool nombreDependiente = false;
    // "Imagen Cliente", "Imagen Proveedor", "Imagen Dependiente" and "Imagen
    // Representante": the party's picture, which the engine draws itself.
    bool imagenes = false;
};

struct OpcionesDetalle {
    // The ticket's rules: quantities with the ticket decimals (the quantity
    // not yet printed when OpcionesTPV\SoloArticulosNuevos is "Si"), the
    // description cut to `longitudDescripcion`, "Nombre Empleado" from the
    // line's Nombre, and no article fields.
    bool ticket = false;
    int longitudDescripcion = 16;
    // "Nombre Empleado" is the printers' name (empty on a page); off, the
    // line's column of that name.
    bool nombreEmpleado = true;
    // "Precio" is empty when the quantity is 0; off, when the price is 0.
    bool precioVacioSinCantidad = false;
    // Line amounts in double precision; off, in single precision as the
    // printers compute them.
    bool importesEnDoble = false;
    // "Precio Base" and "Importe Base" (without VAT), on a document's own lines.
    bool importesBase = true;
    // "Cantidad Cajas", "Importe con IVA", "Notas Articulo", and "Hora Inicio"
    // and "Hora Fin" on a document's own lines.
    bool cantidadCajas = false;
    bool importeConIva = false;
    bool notasArticulo = false;
    bool horas = false;
    // "Descripcion" is cut to `longitudDescripcion` without the ticket's
    // other rules (a ticket format drawn on a PDF page).
    bool descripcionCortada = false;
    // "Precio Base" and "Importe Base" are "Precio" and "Importe".
    bool baseComoImporte = false;
    // "Precio con IVA" and "Precio con DTO": the price as it is shown with its
    // VAT added, or its discount taken off.
    bool preciosConIvaYDto = false;
    // Line amounts from the quantity, price and discount as stored, in double
    // precision; off, from them as they are shown.
    bool importesComoGuardados = false;
    // "Nombre Familia Articulo" prints nothing for the family that stands for
    // none ("[Ninguno]" or "[Ninguna]").
    bool familiaNingunaVacia = false;
    // "Ref. Proveedor Actual": the reference of the first of the article's
    // supplier slots (1, 2, 3) that holds the document's supplier (the first
    // slot on a document without a supplier), and the article's code when
    // none holds it or the reference is empty; off, the last slot that holds
    // it and nothing otherwise.
    bool referenciaOCodigo = false;
};

struct OpcionesPie {
    // The ticket's rules: no tax breakdown names, "Entrega1" to "Entrega3",
    // totals in the main currency's decimals and only six customer names.
    bool ticket = false;
    // "Entrega", "Entrega Euros", "Cambio", "Cambio Euros" and "Total con
    // Propina"; off, the header's columns.
    bool cobro = true;
    // "Suma Trabajos" and "Suma Materiales": the sums of a work part's work
    // and material lines.
    bool sumasPartes = false;
    // "Bruto menos Dto.Lin.": the gross less the line discounts.
    bool brutoMenosDtoLin = false;
    // "Dto. PP. Calculado": the prompt-payment discount's amount.
    bool dtoPPCalculado = false;
    // "% IRPF" (the header's Gastos) and "Importe IRPF" (its Portes).
    bool irpf = false;
    // "Tipo Portes": "PAGADOS" or "DEBIDOS".
    bool tipoPortes = false;
    // "Nombre Representante": the agent's name.
    bool nombreRepresentante = false;
    // The zero rule leaves a fixed text "0" as it is.
    bool ceroEnTextoFijo = false;
    // "Total" of a ticket loses its minus sign when OpcionesTPV\chkvale is
    // "Si" (a refund printed as a voucher); other kinds keep it.
    bool totalValeSinSigno = false;
    // The five tax slots are the rows of FilasDesglose with each surcharge
    // beside the VAT slot its lines took ("RE n" is the surcharge of VAT slot
    // n), and a 0 % VAT slot prints its base; off, "RE n" is the n-th
    // surcharge rate found and a 0 % slot prints no base.
    bool tramosConSuRecargo = false;
    // "Importe Retencion" is a second name of "Importe IRPF".
    bool importeRetencion = false;
    // "Numero Lineas", "Numero Articulos" and the four names of each of six
    // receipts ("Numero 1º Recibo" ... "Vencimiento 6º Recibo") are the
    // document's calculated fields of those names.
    bool contadoresYRecibos = false;
    // "Numero": the TicketBAI number when there is one (tBai\Activar "1"),
    // else the number as nn/nnnnn.
    bool numeroInterno = false;
    // "Cambio" in double precision: the amount given, brought to the main
    // currency, less the total; never below 0, and 0 only for a sale on
    // account ("Cuenta" ticked). "Entrega Euros" and "Cambio Euros" go to
    // the other currency from the main one. Off, as the printers do it: in
    // single precision, 0 also when "Cuenta" is empty.
    bool cobroEnDoble = false;
    // The company's names (not "Observaciones Empresa") as stored, the postal
    // code without its five digits.
    bool empresa = false;
    // The customer's "Campo Libre 1 cliente" to "Campo Libre 3 cliente" and
    // "Saldo Fidelizacion", and the employee's "Nombre Dependiente" (none on
    // a purchase rectifying invoice), as the header reads them.
    bool partesComoCabecera = false;
    // "Razon Social Cliente" is never cut, not even in a ticket format.
    bool razonSocialEntera = false;
};

struct OpcionesCatalogo {
    OpcionesCabecera cabecera;
    OpcionesDetalle detalle;
    OpcionesPie pie;

    // What the page printer (ticket false) and the ticket printer print.
    static OpcionesCatalogo Impresora(bool ticket);
    // What the HTML page shows.
    static OpcionesCatalogo Html();
    // What the PDF file shows.
    static OpcionesCatalogo Pdf();
};

// ---- header --------------------------------------------------------------------

struct TextoCampo {
    QString texto;
    // The text is a long text (a memo column, the work site's observations)
    // that a page wraps at CaracteresLineaPartida() characters.
    bool memo = false;
    // A picture field: the path of the party's picture (as stored; empty
    // when it has none), which the engine draws at the element's place.
    std::optional<QString> imagen;
};

// The internal number nnnnnnn of a document as "nn/nnnnn": its first two
// and last five digits (series 24, counter 15: "24/00015").
QString NumeroInterno(const QVariant& numero);
// The document's TicketBAI number when TicketBAI is on (tBai\Activar "1")
// and the header holds one.
std::optional<QString> NumeroTicketBai(const RegistrosCabecera& registros);

// The text of a header element whose "Campo" is nombre.
TextoCampo TextoCampoCabecera(const RegistrosCabecera& registros, const QString& nombre,
                              const OpcionesCabecera& opciones = {});

// ---- detail ---------------------------------------------------------------------

// A line being printed and what its names read beside it.
struct LineaImpresa {
    const dao::Recordset& linea;  // positioned on the line
    int moneda = 0;               // its header's "Moneda": the kind of prices and amounts
    qint32 proveedor = 0;         // the supplier of "Ref. Proveedor Actual" (0: none)
    bool deAlbaran = false;       // listed from a delivery note the document refers to
    double pendiente = 0;         // ticket printer 2: the quantity it has not printed yet
    bool sinProveedor = false;    // the document's kind has no supplier (a sales kind)
};

// The text of a detail element for that line.
QString TextoCampoDetalle(const ElementoImpresion& e, const LineaImpresa& l, const OpcionesDetalle& opciones = {});

// A format's detail elements made ready for the lines of one recordset: each
// element's name is looked up in the catalogue once and the columns it reads
// are found once, so that a long document's lines are read by position.
// Texto(i, l) is TextoCampoDetalle(detalle[i], l, opciones) for any line of
// that recordset (l.linea); the elements must outlive it.
class CamposDetalleLineas {
public:
    CamposDetalleLineas(const std::vector<ElementoImpresion>& detalle, const dao::Recordset& lineas,
                        const OpcionesDetalle& opciones);
    ~CamposDetalleLineas();
    CamposDetalleLineas(const CamposDetalleLineas&) = delete;
    CamposDetalleLineas& operator=(const CamposDetalleLineas&) = delete;

    QString Texto(size_t i, const LineaImpresa& l) const;

    // The names of the line's columns that the elements may read: those the
    // catalogue reads for its names, and each element's own name. A read of
    // the lines that takes at least these (those of them the table has)
    // gives every element its text.
    static QStringList Columnas(const std::vector<ElementoImpresion>& detalle);

    struct Elemento;

private:
    const std::vector<ElementoImpresion>& detalle_;
    OpcionesDetalle opciones_;
    std::vector<Elemento> elementos_;
};

// A number as a print shows it with a formatting kind, read back in single
// precision: the value rounded to the decimals it is shown with.
float ValorVisible(const QVariant& valor, std::optional<int> tipo);

// The delivery-note kind whose notes a format's document refers to: "Albaranes
// de Venta" for a kind ending in "ta", "Albaranes de Compra" otherwise.
QString ClaseAlbaranDeFormato(const QString& fichero);
// "Albarán nº <number> del <date>".
QString TituloAlbaran(qint32 nota, const QVariant& fecha);
// A delivery note that a document line refers to (its Articulo holds
// "Albaran" and the note's number), read once.
struct AlbaranReferido {
    qint32 numero = 0;
    QString clase;            // ClaseAlbaranDeFormato of the document's format
    dao::Recordset cabecera;  // the note's header record
    QString titulo;           // TituloAlbaran of the note
    int moneda = 0;           // the note's "Moneda"
    qint32 proveedor = 0;     // the supplier of a purchase note (0 on a sales note)
};
// The note the line refers to; nothing when no note has that number.
std::optional<AlbaranReferido> LeerAlbaranReferido(const QString& ficheroFormato, const dao::Recordset& linea);
// The note's lines in their order, read forward.
dao::Recordset LeerLineasAlbaran(const AlbaranReferido& albaran);
// The summary row of a referenced delivery note: the title under
// "Descripcion", the note's total under "Importe", fixed texts, nothing else.
QString TextoResumenAlbaran(const ElementoImpresion& e, const QString& titulo, qint32 nota,
                            const QString& claseAlbaran);

// ---- footer ---------------------------------------------------------------------

// The footer of one document: its totals are computed once, on the first
// name that needs them, and every name reads them.
class CatalogoPie {
public:
    // `clase` is the document kind whose totals the footer shows.
    CatalogoPie(const RegistrosCabecera& registros, QString clase, const OpcionesCatalogo& opciones);

    // The text of a footer element, before the zero rule. Throws when the
    // document's totals cannot be read.
    TextoCampo Texto(const ElementoImpresion& e);
    // The document's totals (zeros for a document that does not exist).
    const TotalesDocumento& Totales();

private:
    QString total(const QString& nombre);
    QString sumaPartes(const QString& tipo);
    std::optional<QString> tramoConSuRecargo(const QString& nombre, int moneda);
    QString cambio(std::optional<int> tipo);
    std::optional<QString> cobro(const QString& nombre);
    const RegistrosCabecera& r_;
    QString clase_;
    OpcionesCatalogo o_;
    AjustesImportes ajustes_;
    std::optional<TotalesDocumento> totales_;
};

// ---- QR codes ---------------------------------------------------------------------

// The QR code of an element "Qr Tbai" (the document's TicketBAI code, its
// header's QrContenido, with its identifier QrLabel as the caption) or "Qr"
// (the element's text, else the setting OpcionesTPV\TextoQrPredeterminado,
// which is its own caption).
struct QrElemento {
    bool ticketBai = false;
    QString contenido; // what the code holds; empty: there is nothing to draw
    QString leyenda;
};
// Nothing for an element of any other name.
std::optional<QrElemento> QrDeElemento(const ElementoImpresion& e, const RegistrosCabecera& registros);
// The side of the code's picture in pixels, and the length past which its
// caption is printed in rows of 22 characters.
int LadoQrPixeles(bool ticketBai, const FormatoImpresion& formato);
int CorteLeyendaQr(bool ticketBai, const FormatoImpresion& formato);
QStringList FilasLeyendaQr(const QString& leyenda, int corte);
// The picture of a QR element's code on a page and the side it is drawn at:
// the code with its quiet zone of four modules fills a square of
// LadoQrPixeles pixels at 96 per inch (never less than a pixel a module),
// the picture whole pixels a module. A null picture when the text does not
// fit in a code.
struct ImagenQr {
    QImage imagen;
    double ladoCm = 0;
};
ImagenQr ImagenQrElemento(const QrElemento& qr, const FormatoImpresion& formato);

// A document issued under TicketBAI (its header keeps the QR link of its
// record, QrContenido, made when it was issued) prints its QR and its
// identifier whatever its format: a format without a "Qr Tbai" element in
// any section gets one at its foot. On a ticket format it is a footer row
// of its own, column 1, two rows below the footer's last row; on a page, a
// block of the code with its caption under it, 4,5 cm from the right edge,
// ending just above the footer (`AltoBloqueQrTbai` above it). Nothing for a format
// that has the element, or for a document without a record.
inline constexpr double AltoBloqueQrTbai = 4.6;  // cm: the code (3,44) and two caption rows
bool DocumentoConRegistroTbai(const RegistrosCabecera& registros);
std::optional<ElementoImpresion> QrTbaiAlPie(const FormatoImpresion& formato, const SeccionesFormato& secciones,
                                             const RegistrosCabecera& registros);

// True when the text reads as the number 0 ("0", "0,00", "-0", "00000").
bool EsTextoCero(const QString& texto);
// The footer's zero rule: the text, or the empty text when it reads as 0.
QString ConReglaCero(const ElementoImpresion& e, const QString& texto, const OpcionesPie& opciones);

} // namespace brv
