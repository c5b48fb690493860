#pragma once
// A page printer used as a drawing surface measured in centimetres: the
// printable area runs from (0, 0) at its top left to (ancho(), alto()).
// The surface keeps a current position and a current font; printing a text
// draws it with its top left corner at the current position and moves the
// position to the left edge of the next line. The document begins with the
// first thing drawn and stays open until terminarDocumento().
//
// The same surface draws on a printer or into a PDF file, so whatever prints
// can be checked as PDF text.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QPagedPaintDevice;
class QPageSize;
class QPrinter;

namespace brv {

inline constexpr double TwipsPorCentimetro = 567.0;
// The number of the error a print that cannot start is thrown with; its
// text names the printer or file it wanted.
inline constexpr int kErrorImpresoraNoEmpieza = 482;
// Centimetres of a length given in twips.
inline constexpr double CentimetrosDeTwips(double twips) { return twips / TwipsPorCentimetro; }

// The family a print draws text named `nombre` in. A fixed-pitch family
// the computer lacks ("Courier New", "Courier" or "Lucida Console" where only
// free fonts are installed) becomes FamiliaAnchoFijo(), so the columns of a
// ticket, a closing or a history stay aligned; any other family is as named
// (a missing one is substituted by the system as usual).
QString FamiliaImpresion(const QString& nombre);

// The family that stands in for a missing fixed-pitch one: the first of
// CandidatasAnchoFijo() that Qt confirms as fixed-pitch. Fontconfig may name
// as "monospace" a family Qt does not lay out as fixed-pitch ("Noto Sans
// Mono" under Qt 6.4), so the system's word alone is not taken. Worked out
// once per process.
QString FamiliaAnchoFijo();
// In order: the system's fixed font, "DejaVu Sans Mono" (which the
// installation brings), then every installed family.
QStringList CandidatasAnchoFijo();
// The first of `candidatas` that `confirmada` takes as fixed-pitch; the
// first candidate when none is (text still prints, only out of column).
QString PrimeraFamiliaAnchoFijo(const QStringList& candidatas,
                                const std::function<bool(const QString&)>& confirmada);
// Whether Qt lays `familia` out as fixed-pitch.
bool FamiliaConfirmadaAnchoFijo(const QString& familia);

class SuperficieImpresion {
public:
    // The named printer; "" is the default printer.
    static std::unique_ptr<SuperficieImpresion> EnImpresora(const QString& nombre = QString());
    // The named printer, prepared by ajustar (copies, paper, orientation…)
    // before the document starts.
    static std::unique_ptr<SuperficieImpresion> EnImpresora(const QString& nombre,
                                                            std::function<void(QPrinter&)> ajustar);
    // A PDF file on A4 paper with 5 mm margins; written when the document ends.
    static std::unique_ptr<SuperficieImpresion> EnPdf(const QString& ruta);
    // A PDF written into `destino` (which must outlive the document) on pages
    // of that size with no margins: (0, 0) is the page's top left corner.
    static std::unique_ptr<SuperficieImpresion> EnPdf(QIODevice* destino, const QPageSize& pagina);

    ~SuperficieImpresion();
    SuperficieImpresion(const SuperficieImpresion&) = delete;
    SuperficieImpresion& operator=(const SuperficieImpresion&) = delete;

    // The printer's name, or the PDF file's path.
    QString nombre() const { return nombre_; }
    // Whether the surface writes a PDF (a file or a device) rather than printing.
    bool esPdf() const { return pdf_; }
    // Why the printer of this surface cannot print, in a sentence naming
    // it: the default printer on a computer without any printer, a named
    // printer that is not installed. "" when it is there, and for a PDF.
    QString impresoraAusente() const;

    // Printable width and height.
    double ancho() const;
    double alto() const;

    QString fuenteNombre() const { return fuente_; }
    double fuenteTamano() const { return tamano_; }
    bool fuenteNegrita() const { return negrita_; }
    bool fuenteSubrayada() const { return subrayada_; }
    bool fuenteCursiva() const { return cursiva_; }
    void setFuenteCursiva(bool si) { cursiva_ = si; }
    // The colour of texts and lines (black at the start).
    QColor color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }
    void setFuenteNombre(const QString& nombre) { fuente_ = nombre; }
    void setFuenteTamano(double puntos) { tamano_ = puntos; }
    void setFuenteNegrita(bool si) { negrita_ = si; }
    void setFuenteSubrayada(bool si) { subrayada_ = si; }
    // The colour of the texts that imprimir() draws; black at first.
    QColor colorTexto() const { return color_; }
    void setColorTexto(const QColor& color) { color_ = color; }

    // The paper's orientation for the pages still to start.
    void setOrientacion(QPageLayout::Orientation orientacion);

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double x) { x_ = x; }
    void setY(double y) { y_ = y; }
    void setPosicion(double x, double y) { x_ = x; y_ = y; }

    // The printed width and height of a text in the current font.
    double anchoTexto(const QString& texto) const;
    // The printed width of a text in the given font.
    double medirTexto(const QString& texto, const QString& fuente, double tamano, bool negrita,
                      bool subrayada) const;
    double altoTexto() const;
    // The widest advance of a character of the given font, in centimetres,
    // for a caller that measures many texts: a text of n characters of the
    // font's own (none drawn from a fallback font) is at most n times as wide.
    double anchoMaximoCaracter(const QString& fuente, double tamano, bool negrita, bool subrayada) const;

    // Draws the text at the current position, then moves to the next line.
    // Throws brv::ErrorNumerado (kErrorImpresoraNoEmpieza) when the printer
    // cannot start the document.
    void imprimir(const QString& texto);
    // Draws a picture at its natural size with its top left corner at (x, y).
    void dibujarImagen(const QImage& imagen, double x, double y);
    // Draws a picture at its natural size with its top left corner at (x, y),
    // cropped to ancho × alto from its top left corner.
    void dibujarImagenRecortada(const QImage& imagen, double x, double y, double ancho, double alto);
    // A straight line grosor centimetres wide.
    void dibujarLinea(double x1, double y1, double x2, double y2, double grosor, const QColor& color);
    // Draws a picture scaled into the rectangle (centimetres).
    void dibujarImagen(const QImage& imagen, const QRectF& destino);
    // A text inside a rectangle, in the given font: alineacion is a
    // combination of Qt::Alignment flags; line breaks in the text give
    // several lines, no word wraps, and nothing is drawn outside the
    // rectangle. An ampersand prints as itself.
    void dibujarTexto(const QRectF& rectangulo, const QString& texto, const QFont& fuente, int alineacion,
                      const QColor& color = Qt::black);
    // The width and height of a text of one or more lines in the given font.
    QSizeF medirTexto(const QString& texto, const QFont& fuente) const;

    // A line of the printer's thinnest width in the current colour.
    void dibujarLinea(double x1, double y1, double x2, double y2);
    // The outline of the rectangle with those corners, or the rectangle
    // filled solid, in the given colour; the outline is grosor centimetres
    // wide (0: the device's thinnest line).
    void dibujarCuadro(double x1, double y1, double x2, double y2, const QColor& color, bool relleno,
                       double grosor = 0);
    // Starts the document now, before anything is drawn on its first page.
    void empezarDocumento();
    void nuevaPagina();
    // Ends the document (the printer prints it, the PDF file is written).
    // False when the document could not be completed.
    bool terminarDocumento();
    bool documentoAbierto() const;
    // Abandons the document after a failure: a printer job is cancelled, a
    // PDF file is not left half written. Nothing happens without a document.
    void cancelarDocumento();

private:
    using Creador = std::function<std::unique_ptr<QPagedPaintDevice>()>;
    SuperficieImpresion(QString nombre, Creador crear, bool pdf);
    QPagedPaintDevice& dispositivo() const;
    void empezar();
    double puntosPorCm() const;
    double puntosPorCmY() const;

    QString nombre_;
    Creador crear_;
    bool pdf_ = false;
    QString fuente_ = QStringLiteral("Arial");
    double tamano_ = 10;
    bool negrita_ = false;
    bool subrayada_ = false;
    bool cursiva_ = false;
    QColor color_ = Qt::black;
    double x_ = 0;
    double y_ = 0;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The program's printer: every list, window and picture print draws on it.
// It starts as the default printer.
SuperficieImpresion& ImpresoraPrograma();
// Makes another surface the program's printer (a printer chosen by the user,
// a PDF file); returns the one it replaces.
std::unique_ptr<SuperficieImpresion> FijarImpresoraPrograma(std::unique_ptr<SuperficieImpresion> nueva);

} // namespace brv
