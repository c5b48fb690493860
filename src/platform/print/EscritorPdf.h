#pragma once
// A PDF document built page by page and written to a file once, at the end.
// Lengths are millimetres from the top left corner of the page; colours are
// red, green and blue bytes. The drawing keeps a current position, a current
// font and three colours (texts, lines and outlines, fills), which stay as
// set until they are set again.
//
// PdfWriter is what a document print draws on: EscritorPdfArchivo draws on a
// real PDF file through Qt; the tests record the calls instead.

#include <QColor>
#include <QImage>
#include <QString>

#include <memory>

class QBuffer;

namespace brv {

class SuperficieImpresion;

// How a text box places its text: from its left edge, or ending at its right edge.
inline constexpr int AlineacionPdfIzquierda = 0;
inline constexpr int AlineacionPdfDerecha = 2;
// The border of a text box: none, or its outline.
inline constexpr int BordePdfNinguno = 0;
inline constexpr int BordePdfContorno = 15;

class PdfWriter {
public:
    virtual ~PdfWriter() = default;

    // Starts a new page; what is drawn next goes on it.
    virtual void NewPage() = 0;
    // Makes the font name usable by the SelectFont that follows.
    virtual void DeclareFont(const QString& nombre) = 0;
    // The font of the texts drawn next: style is empty or holds some of the
    // letters "B" (bold), "I" (italic) and "U" (underlined), in that order.
    virtual void SelectFont(const QString& nombre, const QString& estilo, double puntos) = 0;
    // The colour of texts; of lines and box outlines; of box fills.
    virtual void SetFirstColour(int rojo, int verde, int azul) = 0;
    virtual void SetSecondColour(int rojo, int verde, int azul) = 0;
    virtual void SetThirdColour(int rojo, int verde, int azul) = 0;
    // The top left corner of the next box.
    virtual void SetPosition(double x, double y) = 0;
    // A box at the current position. Its text is drawn whole, starting at the
    // box's left edge or ending at its right edge, also when it is wider than
    // the box; BordePdfContorno draws the outline, `relleno` fills the box.
    // A negative width or height reaches left of or above the position.
    virtual void DrawTextBox(double ancho, double alto, const QString& texto, int borde, int alineacion,
                             bool relleno) = 0;
    // The two ends of the straight line that DrawLinePath draws.
    virtual void SetLinePoints(double x1, double x2, double y1, double y2) = 0;
    virtual void DrawLinePath() = 0;
    // The picture of the file scaled into the rectangle; false, drawing
    // nothing, when the file is no picture that can be read.
    virtual bool DrawImage(const QString& ruta, double x, double y, double ancho, double alto) = 0;
    // A picture made in memory (a QR code), scaled into the rectangle.
    virtual void DrawPicture(const QImage& imagen, double x, double y, double ancho, double alto) = 0;
    // Writes every page to the file, replacing a file of that name only once
    // the new one is whole. False when it could not be written: error() says
    // why, and no file of that name is left half written.
    virtual bool SaveToFile(const QString& ruta) = 0;
    virtual QString error() const = 0;
};

// The PDF file of a print run, drawn through Qt on pages of ancho × alto
// millimetres with no margins, kept in memory until SaveToFile.
class EscritorPdfArchivo : public PdfWriter {
public:
    EscritorPdfArchivo(double anchoMm, double altoMm);
    ~EscritorPdfArchivo() override;

    void NewPage() override;
    void DeclareFont(const QString& nombre) override;
    void SelectFont(const QString& nombre, const QString& estilo, double puntos) override;
    void SetFirstColour(int rojo, int verde, int azul) override;
    void SetSecondColour(int rojo, int verde, int azul) override;
    void SetThirdColour(int rojo, int verde, int azul) override;
    void SetPosition(double x, double y) override;
    void DrawTextBox(double ancho, double alto, const QString& texto, int borde, int alineacion, bool relleno) override;
    void SetLinePoints(double x1, double x2, double y1, double y2) override;
    void DrawLinePath() override;
    bool DrawImage(const QString& ruta, double x, double y, double ancho, double alto) override;
    void DrawPicture(const QImage& imagen, double x, double y, double ancho, double alto) override;
    bool SaveToFile(const QString& ruta) override;
    QString error() const override { return error_; }

    int paginas() const { return paginas_; }

private:
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<SuperficieImpresion> s_;
    int paginas_ = 0;
    double x_ = 0, y_ = 0;
    double lineaX1_ = 0, lineaX2_ = 0, lineaY1_ = 0, lineaY2_ = 0;
    QColor colorLinea_ = Qt::black, colorRelleno_ = Qt::black;
    QString rutaImagen_;
    QImage imagen_;
    QString error_;
};

} // namespace brv
