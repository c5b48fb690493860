/*
 * Turns drawing calls given in millimetres into calls on a SuperficieImpresion that works in
 * centimetres and writes its PDF into a memory buffer. NewPage comes before any drawing, and
 * SaveToFile ends the document and copies the buffer to disk. The font and text colour go straight
 * to the surface; the position, line ends and other two colours wait in members until a draw call
 * uses them.
 */
#include "platform/print/EscritorPdf.h"

#include "platform/print/Superficie.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QSaveFile>

namespace brv {
namespace {

// Lines and box outlines are 0.2 mm wide.
constexpr double GrosorLineaCm = 0.02;

} // namespace

EscritorPdfArchivo::EscritorPdfArchivo(double anchoMm, double altoMm) : buffer_(std::make_unique<QBuffer>())
{
    buffer_->open(QIODevice::WriteOnly);
    // ExactMatch keeps the size asked for; by default Qt takes a size close to a standard one as
    // that standard size.
    s_ = SuperficieImpresion::EnPdf(buffer_.get(),
                                    QPageSize(QSizeF(anchoMm, altoMm), QPageSize::Millimeter, QString(),
                                              QPageSize::ExactMatch));
}

EscritorPdfArchivo::~EscritorPdfArchivo()
{
    // The surface ends its document before the buffer it writes into goes.
    s_.reset();
}

void EscritorPdfArchivo::NewPage()
{
    // Starting the document stands for its first page: three calls make one empezarDocumento and
    // two nuevaPagina.
    if (paginas_ == 0)
        s_->empezarDocumento();
    else
        s_->nuevaPagina();
    ++paginas_;
}

void EscritorPdfArchivo::DeclareFont(const QString&)
{
    // Qt finds a font by its name when it is selected.
}

void EscritorPdfArchivo::SelectFont(const QString& nombre, const QString& estilo, double puntos)
{
    s_->setFuenteNombre(nombre);
    s_->setFuenteTamano(puntos);
    // Each flag is set on every call, so an earlier style does not carry over: "BU" gives bold and
    // underlined and clears italic.
    s_->setFuenteNegrita(estilo.contains(QLatin1Char('B')));
    s_->setFuenteCursiva(estilo.contains(QLatin1Char('I')));
    s_->setFuenteSubrayada(estilo.contains(QLatin1Char('U')));
}

void EscritorPdfArchivo::SetFirstColour(int rojo, int verde, int azul) { s_->setColorTexto(QColor(rojo, verde, azul)); }

void EscritorPdfArchivo::SetSecondColour(int rojo, int verde, int azul) { colorLinea_ = QColor(rojo, verde, azul); }

void EscritorPdfArchivo::SetThirdColour(int rojo, int verde, int azul) { colorRelleno_ = QColor(rojo, verde, azul); }

void EscritorPdfArchivo::SetPosition(double x, double y)
{
    x_ = x;
    y_ = y;
}

void EscritorPdfArchivo::DrawTextBox(double ancho, double alto, const QString& texto, int borde, int alineacion,
                                     bool relleno)
{
    const double x = x_ / 10, y = y_ / 10, w = ancho / 10, h = alto / 10;
    // The fill goes first, so the outline and the text lie over it.
    if (relleno)
        s_->dibujarCuadro(x, y, x + w, y + h, colorRelleno_, true);
    if (borde == BordePdfContorno)
        s_->dibujarCuadro(x, y, x + w, y + h, colorLinea_, false, GrosorLineaCm);
    if (texto.isEmpty())
        return;
    // With the box at 10 cm and 5 wide, a right-aligned text 2 wide starts at 13; one 6 wide
    // starts at 9, left of the box.
    const double izquierda = alineacion == AlineacionPdfDerecha ? x + w - s_->anchoTexto(texto) : x;
    s_->setPosicion(izquierda, y);
    s_->imprimir(texto);
}

// Both x values come first here, while dibujarLinea takes x and y point by point.
void EscritorPdfArchivo::SetLinePoints(double x1, double x2, double y1, double y2)
{
    lineaX1_ = x1;
    lineaX2_ = x2;
    lineaY1_ = y1;
    lineaY2_ = y2;
}

void EscritorPdfArchivo::DrawLinePath()
{
    s_->dibujarLinea(lineaX1_ / 10, lineaY1_ / 10, lineaX2_ / 10, lineaY2_ / 10, GrosorLineaCm, colorLinea_);
}

bool EscritorPdfArchivo::DrawImage(const QString& ruta, double x, double y, double ancho, double alto)
{
    // A logo is drawn on every page: the file is read once.
    if (ruta != rutaImagen_) {
        // The path is kept even when loading fails, so an unreadable file is not tried again on
        // the next page.
        rutaImagen_ = ruta;
        imagen_ = QImage(ruta);
    }
    if (imagen_.isNull())
        return false;
    DrawPicture(imagen_, x, y, ancho, alto);
    return true;
}

void EscritorPdfArchivo::DrawPicture(const QImage& imagen, double x, double y, double ancho, double alto)
{
    s_->dibujarImagen(imagen, QRectF(x / 10, y / 10, ancho / 10, alto / 10));
}

bool EscritorPdfArchivo::SaveToFile(const QString& ruta)
{
    error_.clear();
    if (paginas_ == 0) {
        error_ = QStringLiteral("El documento no tiene ninguna página.");
        return false;
    }
    // The surface has to end the document before the buffer is read, or the bytes would lack the
    // end of the PDF.
    if (!s_->terminarDocumento()) {
        error_ = QStringLiteral("No se pudo completar el documento PDF.");
        return false;
    }
    // Written under a temporary name beside the file and renamed once whole:
    // a failure leaves neither half a file nor the file of an earlier print.
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) {
        error_ = f.errorString();
        QFile::remove(ruta);
        return false;
    }
    const QByteArray& bytes = buffer_->data();
    // commit runs only after a full write; without it QSaveFile discards its temporary file.
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        error_ = f.errorString();
        QFile::remove(ruta);
        return false;
    }
    return true;
}

} // namespace brv
