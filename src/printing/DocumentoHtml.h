#pragma once
// A stored document (or a receipt, payment, income or expense record) as an
// HTML page laid out like its printed page: every element of its print format
// becomes a block placed absolutely in centimetres, the header at its place,
// one row of detail elements per line below the header band, the footer in
// its band. The print dialog's e-mail command writes this page.
//
// The values come from the print formats' one catalogue (CamposDocumento.h)
// with the HTML page's switches (OpcionesCatalogo::Html()).

#include "printing/CamposDocumento.h"
#include "printing/TextosHtml.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

namespace brv {

// The printed width of a text in an element's font, in centimetres.
using MedidorTextoHtml = std::function<double(const QString& texto, const ElementoImpresion& e)>;
// The default: the text measured in the element's own font on a PDF page.
MedidorTextoHtml MedidorTextoPagina();

// The parts of an element's two lines that do not change from one write to
// the next, worked out once per element, in UTF-8.
struct EstiloHtml {
    QByteArray apertura;   // the font, style tags and the div up to its LEFT value
    QByteArray izquierda;  // the element's Horizontal as LEFT is written, and what follows up to TOP
    QByteArray cola;       // the div's style after its TOP value, and the line's end
    QByteArray cierre;     // the closing tags after the value, and the line's end
    bool derecha = false;
    // A right-aligned element's LEFT (as `izquierda`) for each text written so far.
    mutable QHash<QString, QByteArray> izquierdaDe;
};

// An element's text as its lines stand before and after its TOP value.
struct PiezasHtml {
    QByteArray antes;   // the opening line up to TOP
    QByteArray despues; // from after TOP to the end of the closing line
};

// The lines of a page being written, kept in memory until the page is whole.
class EscritorHtml {
public:
    // Lines and boxes are sized in pixels of 15 twips (96 dots per inch).
    static constexpr double TwipsPorPixel = 15;

    explicit EscritorHtml(MedidorTextoHtml medir = {});
    ~EscritorHtml();
    EscritorHtml(const EscritorHtml&) = delete;
    EscritorHtml& operator=(const EscritorHtml&) = delete;

    // Appends one line ended by a carriage return and a line feed.
    void Linea(const QString& linea);

    // EscribirElementoHtml: the element as two lines, the opening one (the
    // font face, bold, italic and underline, and a div placed at LEFT and
    // `top` in centimetres with the font size and colour) and the closing one
    // (the value and the tags closed in reverse order). A right-aligned text
    // ends at the element's Horizontal, measured in the element's font. A text
    // value is escaped; a `marcado` value (a line or a box) is our own markup.
    // Writes nothing when YaEscrito is set, and clears it either way.
    void EscribirElementoHtml(const ElementoImpresion& e, const QString& valor, const QString& top, bool marcado = false);
    // The same with the element's style worked out beforehand and TOP in UTF-8.
    void EscribirElementoHtml(const EstiloHtml& estilo, const ElementoImpresion& e, const QString& valor,
                              const QByteArray& top, bool marcado = false);

    // A text ending at the element's Horizontal: its LEFT already worked
    // out (IzquierdaDerecha) or the style's own, as `izquierda`.
    void EscribirTextoHtml(const EstiloHtml& estilo, const ElementoImpresion& e, const QString& valor,
                           const QByteArray& izquierda, const QByteArray& top);
    // What stands from LEFT up to TOP for a right-aligned text `ancho`
    // centimetres wide, in UTF-8.
    static QByteArray IzquierdaDerecha(const ElementoImpresion& e, double ancho);
    // A text's two lines but for its TOP, made once for a value that comes
    // back line after line; nothing when the text cannot be written (it is
    // then written by EscribirTextoHtml, which refuses it).
    static std::optional<PiezasHtml> Piezas(const EstiloHtml& estilo, const QString& valor, const QByteArray& izquierda);
    // Those lines at `top`; nothing when YaEscrito is set, which is cleared.
    void EscribirPiezas(const PiezasHtml& piezas, const QByteArray& top);

    static EstiloHtml Estilo(const ElementoImpresion& e);

    // The opening line of an element at LEFT `left`, with its own styles or
    // those given; the closing line of a value (escaped here).
    static QString LineaApertura(const ElementoImpresion& e, const QString& left, const QString& top);
    static QString LineaApertura(const ElementoImpresion& e, const QString& left, const QString& top, bool negrita,
                                 bool cursiva, bool subrayado);
    static QString LineaCierre(const ElementoImpresion& e, const QString& valor, bool marcado = false);

    // The picture at `ruta` placed at (izquierda, arriba), carried inside the
    // page as a data: address. False, writing nothing, when it cannot be read
    // or is no picture.
    bool EscribirImagen(const QString& ruta, double izquierda, double arriba);

    // A long text written one element per piece of at most `caracteres`
    // characters (PartirTextoMemo), piece j at `top(j)`, j from 1; then
    // YaEscrito is set, so that the element's own write that follows writes
    // nothing.
    void EscribirValorPartido(const ElementoImpresion& e, const QString& texto, int caracteres,
                              const std::function<QString(int j)>& top);

    bool YaEscrito = false;
    // The document line whose elements are being written (0 outside the
    // detail), for the refusal below.
    int LineaActual = 0;
    // A text that holds a character no page can hold (CaracterNoValido,
    // platform/CaracteresTexto.h) is not written, and the page may not be
    // saved: the refusal names the first such element and its line; empty
    // while every text was written whole.
    const QString& Rechazo() const { return rechazo_; }
    // The page so far, in UTF-8 and as text.
    const std::string& Bytes() const { return bytes_; }
    QString Texto() const { return QString::fromUtf8(bytes_.data(), qsizetype(bytes_.size())); }

private:
    void anadir(const QByteArray& b) { bytes_.append(b.constData(), size_t(b.size())); }
    void escribir(const EstiloHtml& estilo, const QString& valor, const QByteArray& izquierda, const QByteArray& top,
                  bool marcado);
    // False, noting the refusal, when the value cannot be written whole.
    bool escribible(const ElementoImpresion& e, const QString& valor);
    MedidorTextoHtml medir_;
    std::string bytes_;
    QString rechazo_;
};

// The value of the kinds the header and the footer share: "Texto Fijo" (its
// text), "Línea", "Cuadro" and "Cuadro Sombreado" (tables sized in pixels);
// nothing for any other name.
struct ValorHtml {
    QString texto;
    bool marcado = false; // markup of ours, written as it is
};
std::optional<ValorHtml> ValorElementoComun(const ElementoImpresion& e);

// What GenerarDocumentoHtml did.
struct ResultadoDocumentoHtml {
    QString ruta;          // the file written; empty when none was
    QString motivo;        // why no file was written
    QStringList omitidos;  // the steps that failed and were left out of the page
    bool escrito() const { return !ruta.isEmpty(); }
};

// Writes the page of record `codigoRegistro` with print format
// `codigoFormato` into the folder of prints (RutaEnImpresiones) as
// NombreFicheroHtml(kind, record), replacing a page of that name. A format
// that does not exist writes nothing; a page that cannot be written whole
// (a text that holds a character no page can hold, a failed write) leaves
// no file.
ResultadoDocumentoHtml GenerarDocumentoHtml(qint32 codigoFormato, qint32 codigoRegistro,
                                            const MedidorTextoHtml& medir = {});

} // namespace brv
