/*
 * Turns drawing calls in centimetres into QPainter calls in device dots, on a printer or a PDF.
 * Each surface holds a recipe for its device: dispositivo() builds it when a measure or drawing
 * first needs it, and ending or cancelling an open document discards it, so the next document gets
 * a new one. Drawing methods call empezar(), which opens the document if needed and throws when it
 * cannot. Measuring uses the same device but opens no document. Font, colour and position belong
 * to the surface; font and colour last from one document to the next.
 */
#include "platform/print/Superficie.h"

#include "platform/Errores.h"
#include "platform/print/Impresoras.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace brv {
namespace {

constexpr double CmPorPulgada = 2.54;
constexpr int ResolucionPdf = 600;

} // namespace

// The painter is declared after the device so that it is destroyed first; a QPainter must not
// outlive the device it draws on.
struct SuperficieImpresion::Impl {
    std::unique_ptr<QPagedPaintDevice> dispositivo;
    QPainter pintor;
    bool paginaEmpezada = false;
};

SuperficieImpresion::SuperficieImpresion(QString nombre, Creador crear, bool pdf)
    : nombre_(std::move(nombre)), crear_(std::move(crear)), pdf_(pdf), d(std::make_unique<Impl>())
{
}

// A document still open is completed, not abandoned; call cancelarDocumento() first to drop it.
SuperficieImpresion::~SuperficieImpresion()
{
    if (d->pintor.isActive())
        d->pintor.end();
}

std::unique_ptr<SuperficieImpresion> SuperficieImpresion::EnImpresora(const QString& nombre)
{
    return EnImpresora(nombre, {});
}

std::unique_ptr<SuperficieImpresion> SuperficieImpresion::EnImpresora(const QString& nombre,
                                                                      std::function<void(QPrinter&)> ajustar)
{
    // The lambda holds copies because it runs later, once for each device built. The constructor
    // is private, so std::make_unique could not call it.
    return std::unique_ptr<SuperficieImpresion>(new SuperficieImpresion(nombre, [nombre, ajustar] {
        auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!nombre.isEmpty())
            impresora->setPrinterName(nombre);
        // Runs after the printer is named, so its settings apply to the chosen printer, and runs
        // again for every new document.
        if (ajustar)
            ajustar(*impresora);
        return std::unique_ptr<QPagedPaintDevice>(std::move(impresora));
    }, false));
}

std::unique_ptr<SuperficieImpresion> SuperficieImpresion::EnPdf(const QString& ruta)
{
    // The path doubles as the surface's name, which is how cancelarDocumento() knows what file to
    // remove.
    return std::unique_ptr<SuperficieImpresion>(new SuperficieImpresion(ruta, [ruta] {
        auto pdf = std::make_unique<QPdfWriter>(ruta);
        pdf->setResolution(ResolucionPdf);
        pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
        return std::unique_ptr<QPagedPaintDevice>(std::move(pdf));
    }, true));
}

std::unique_ptr<SuperficieImpresion> SuperficieImpresion::EnPdf(QIODevice* destino, const QPageSize& pagina)
{
    // The empty name marks a PDF without a file. Only the pointer is captured, so `destino` must
    // still exist whenever a document is started.
    return std::unique_ptr<SuperficieImpresion>(new SuperficieImpresion(QString(), [destino, pagina] {
        auto pdf = std::make_unique<QPdfWriter>(destino);
        pdf->setResolution(ResolucionPdf);
        pdf->setCreator(QStringLiteral("Brinvaloto"));
        pdf->setPageLayout(QPageLayout(pagina, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        return std::unique_ptr<QPagedPaintDevice>(std::move(pdf));
    }, true));
}

// Const, yet it may build the device: measuring before the document starts must use the very
// device that will then be drawn on.
QPagedPaintDevice& SuperficieImpresion::dispositivo() const
{
    if (!d->dispositivo)
        d->dispositivo = crear_();
    return *d->dispositivo;
}

// Dots per centimetre across. At the PDF resolution, 600 / 2.54 = 236.2, so x = 2 falls 472.4 dots
// from the left.
double SuperficieImpresion::puntosPorCm() const
{
    return dispositivo().logicalDpiX() / CmPorPulgada;
}

double SuperficieImpresion::puntosPorCmY() const
{
    return dispositivo().logicalDpiY() / CmPorPulgada;
}

// On the A4 PDF the margins leave 210 - 10 = 200 mm, so this gives about 20.
double SuperficieImpresion::ancho() const
{
    return dispositivo().width() / puntosPorCm();
}

double SuperficieImpresion::alto() const
{
    return dispositivo().height() / puntosPorCmY();
}

QString FamiliaImpresion(const QString& nombre)
{
    if (nombre.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) != 0
        && nombre.compare(QLatin1String("Courier"), Qt::CaseInsensitive) != 0
        && nombre.compare(QLatin1String("Lucida Console"), Qt::CaseInsensitive) != 0)
        return nombre;
    // Asked once per name: the font database is read for every text measured.
    thread_local QHash<QString, QString> resueltas;
    // The key keeps the caller's spelling, so "Courier" and "COURIER" are resolved separately. The
    // cache belongs to the thread and needs no lock; a font installed later is not noticed for a
    // name already resolved.
    const auto it = resueltas.constFind(nombre);
    if (it != resueltas.constEnd())
        return *it;
    const QString familia =
        QFontDatabase::hasFamily(nombre) && FamiliaConfirmadaAnchoFijo(nombre) ? nombre : FamiliaAnchoFijo();
    resueltas.insert(nombre, familia);
    return familia;
}

bool FamiliaConfirmadaAnchoFijo(const QString& familia)
{
    if (familia.isEmpty() || !QFontDatabase::hasFamily(familia))
        return false;
    const QFontInfo info{QFont(familia)};
    // QFontInfo describes the font Qt really picked. Comparing the family rejects a fixed-pitch
    // substitute that answers in place of the one asked for.
    return info.fixedPitch() && info.family().compare(familia, Qt::CaseInsensitive) == 0;
}

// The order matters twice: the first confirmed family wins, and the very first entry is used when
// none is confirmed.
QStringList CandidatasAnchoFijo()
{
    QStringList candidatas{QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family(),
                           QStringLiteral("DejaVu Sans Mono")};
    candidatas += QFontDatabase::families();
    return candidatas;
}

QString PrimeraFamiliaAnchoFijo(const QStringList& candidatas, const std::function<bool(const QString&)>& confirmada)
{
    for (const QString& familia : candidatas)
        if (confirmada(familia))
            return familia;
    // value(0) gives an empty name for an empty list, where first() would be invalid.
    return candidatas.value(0);
}

QString FamiliaAnchoFijo()
{
    thread_local const QString familia = PrimeraFamiliaAnchoFijo(CandidatasAnchoFijo(), FamiliaConfirmadaAnchoFijo);
    return familia;
}

// Builds the font for both measuring and drawing, so widths agree with what is printed. Italics
// are not covered: callers that want them set them afterwards.
static QFont fuenteDe(const QString& nombre, double tamano, bool negrita, bool subrayada)
{
    QFont f(FamiliaImpresion(nombre));
    // Qt refuses a point size of zero or less, so such sizes become 1.
    f.setPointSizeF(tamano > 0 ? tamano : 1);
    f.setBold(negrita);
    f.setUnderline(subrayada);
    return f;
}

double SuperficieImpresion::anchoTexto(const QString& texto) const
{
    QFont f = fuenteDe(fuente_, tamano_, negrita_, subrayada_);
    f.setItalic(cursiva_);
    // Passing the device gives metrics in its own dots; screen metrics divided by the device's
    // dots per centimetre would come out wrong.
    const QFontMetricsF m(f, &dispositivo());
    return m.horizontalAdvance(texto) / puntosPorCm();
}

double SuperficieImpresion::medirTexto(const QString& texto, const QString& fuente, double tamano, bool negrita,
                                       bool subrayada) const
{
    const QFontMetricsF m(fuenteDe(fuente, tamano, negrita, subrayada), &dispositivo());
    return m.horizontalAdvance(texto) / puntosPorCm();
}

double SuperficieImpresion::anchoMaximoCaracter(const QString& fuente, double tamano, bool negrita,
                                                bool subrayada) const
{
    const QFontMetricsF m(fuenteDe(fuente, tamano, negrita, subrayada), &dispositivo());
    return m.maxWidth() / puntosPorCm();
}

double SuperficieImpresion::altoTexto() const
{
    const QFontMetricsF m(fuenteDe(fuente_, tamano_, negrita_, subrayada_), &dispositivo());
    return m.height() / puntosPorCmY();
}

// empezar() uses this to explain a failed start, but it can be asked at any time and opens
// nothing.
QString SuperficieImpresion::impresoraAusente() const
{
    if (pdf_)
        return QString();
    if (nombre_.isEmpty())
        return HayImpresorasInstaladas()
                   ? QString()
                   : QStringLiteral("No se puede imprimir en la impresora predeterminada: no hay ninguna impresora "
                                    "instalada en este equipo.");
    return ImpresorasInstaladas().contains(nombre_)
               ? QString()
               : QStringLiteral("No se puede imprimir en la impresora «%1»: no está instalada en este equipo.")
                     .arg(nombre_);
}

void SuperficieImpresion::empezar()
{
    if (d->pintor.isActive())
        return;
    if (!d->pintor.begin(&dispositivo())) {
        // The failed device is dropped so that a later attempt builds a new one, for instance
        // after the printer has been installed.
        d->dispositivo.reset();
        // Which printer (or file) the print wanted, in a sentence the user can act on.
        QString motivo = impresoraAusente();
        if (motivo.isEmpty() && pdf_)
            motivo = nombre_.isEmpty() ? QStringLiteral("No se puede escribir el documento PDF.")
                                       : QStringLiteral("No se puede escribir el archivo PDF «%1».")
                                             .arg(QDir::toNativeSeparators(nombre_));
        // Reached only for a printer that is installed but refused the document; the two cases
        // above have already filled in the sentence.
        if (motivo.isEmpty())
            motivo = QStringLiteral("No se puede imprimir en la impresora «%1»: el sistema de impresión no ha "
                                    "aceptado el documento.")
                         .arg(nombre_.isEmpty() ? ImpresoraPredeterminada() : nombre_);
        throw ErrorNumerado(kErrorImpresoraNoEmpieza, motivo);
    }
}

// An empty text draws nothing but still opens the document and moves down one line, so it serves
// as a blank line.
void SuperficieImpresion::imprimir(const QString& texto)
{
    empezar();
    QFont f = fuenteDe(fuente_, tamano_, negrita_, subrayada_);
    f.setItalic(cursiva_);
    const QFontMetricsF m(f, &dispositivo());
    if (!texto.isEmpty()) {
        d->pintor.setFont(f);
        d->pintor.setPen(color_);
        // drawText() takes the baseline, so the ascent is added to make y_ the top of the text.
        d->pintor.drawText(QPointF(x_ * puntosPorCm(), y_ * puntosPorCmY() + m.ascent()),
                           texto);
    }
    x_ = 0;
    y_ += altoTexto();
}

void SuperficieImpresion::dibujarImagen(const QImage& imagen, double x, double y)
{
    empezar();
    // Natural size: the picture's own resolution decides how large it prints.
    const double dpmX = imagen.dotsPerMeterX() > 0 ? imagen.dotsPerMeterX() : 96 / 0.0254;
    // A picture without a resolution counts as 96 dots per inch: 96 pixels / 3779.5 per metre *
    // 100 = 2.54 cm.
    const double dpmY = imagen.dotsPerMeterY() > 0 ? imagen.dotsPerMeterY() : 96 / 0.0254;
    const QRectF destino(x * puntosPorCm(), y * puntosPorCmY(),
                         imagen.width() / dpmX * 100 * puntosPorCm(),
                         imagen.height() / dpmY * 100 * puntosPorCmY());
    d->pintor.drawImage(destino, imagen);
}

// Width and height are scaled separately, so the picture is stretched when the rectangle has other
// proportions.
void SuperficieImpresion::dibujarImagen(const QImage& imagen, const QRectF& r)
{
    empezar();
    d->pintor.drawImage(QRectF(r.x() * puntosPorCm(), r.y() * puntosPorCmY(), r.width() * puntosPorCm(),
                               r.height() * puntosPorCmY()),
                        imagen);
}

void SuperficieImpresion::dibujarImagenRecortada(const QImage& imagen, double x, double y, double ancho,
                                                 double alto)
{
    // Checked before empezar(), so a crop with nothing to show does not open a document.
    if (ancho <= 0 || alto <= 0 || imagen.isNull())
        return;
    empezar();
    const double dpmX = imagen.dotsPerMeterX() > 0 ? imagen.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = imagen.dotsPerMeterY() > 0 ? imagen.dotsPerMeterY() : 96 / 0.0254;
    // The part of the picture that covers ancho × alto at natural size.
    const QRectF origen(0, 0, std::min(double(imagen.width()), ancho / 100 * dpmX),
                        std::min(double(imagen.height()), alto / 100 * dpmY));
    // Sized from the part taken, not from ancho × alto, so a small picture is not enlarged: 96
    // pixels at 96 dpi in a 5 cm width take min(96, 189) = 96 pixels and print 2.54 cm wide.
    const QRectF destino(x * puntosPorCm(), y * puntosPorCmY(), origen.width() / dpmX * 100 * puntosPorCm(),
                         origen.height() / dpmY * 100 * puntosPorCmY());
    d->pintor.drawImage(destino, imagen, origen);
}

void SuperficieImpresion::dibujarLinea(double x1, double y1, double x2, double y2, double grosor,
                                       const QColor& color)
{
    empezar();
    QPen pluma(color);
    // A negative width counts as 0, which Qt draws one device dot wide; 0.05 cm at 600 dpi is 11.8
    // dots.
    pluma.setWidthF(std::max(grosor, 0.0) * puntosPorCm());
    d->pintor.setPen(pluma);
    d->pintor.drawLine(QPointF(x1 * puntosPorCm(), y1 * puntosPorCmY()), QPointF(x2 * puntosPorCm(), y2 * puntosPorCmY()));
}

void SuperficieImpresion::dibujarTexto(const QRectF& r, const QString& texto, const QFont& fuente, int alineacion,
                                       const QColor& color)
{
    empezar();
    // Comes after empezar(), so even an empty text opens the document.
    if (texto.isEmpty() || r.width() <= 0 || r.height() <= 0)
        return;
    const QRectF destino(r.x() * puntosPorCm(), r.y() * puntosPorCmY(), r.width() * puntosPorCm(),
                         r.height() * puntosPorCmY());
    // Without save() and restore() the clip would stay on and cut off whatever is drawn next.
    d->pintor.save();
    d->pintor.setClipRect(destino);
    // Ties the point size to the device's resolution. The family is used as given, without
    // FamiliaImpresion(), just as the medirTexto() that takes a QFont does.
    d->pintor.setFont(QFont(fuente, &dispositivo()));
    d->pintor.setPen(color);
    d->pintor.drawText(destino, alineacion, texto);
    d->pintor.restore();
}

QSizeF SuperficieImpresion::medirTexto(const QString& texto, const QFont& fuente) const
{
    const QFontMetricsF m(fuente, &dispositivo());
    // An empty text is one line high, as a line of the font is.
    const QRectF caja = m.boundingRect(QRectF(0, 0, 1e9, 1e9), Qt::AlignLeft | Qt::AlignTop,
                                       texto.isEmpty() ? QStringLiteral(" ") : texto);
    return {texto.isEmpty() ? 0.0 : caja.width() / puntosPorCm(), caja.height() / puntosPorCmY()};
}

// The setting lives in the device, so it may come before the document starts, but it goes when the
// document ends and must be set again for the next.
void SuperficieImpresion::setOrientacion(QPageLayout::Orientation orientacion)
{
    dispositivo().setPageOrientation(orientacion);
}

void SuperficieImpresion::dibujarLinea(double x1, double y1, double x2, double y2)
{
    empezar();
    // Width 0 is Qt's cosmetic pen, one device dot wide at any resolution.
    d->pintor.setPen(QPen(color_, 0));
    d->pintor.drawLine(QPointF(x1 * puntosPorCm(), y1 * puntosPorCmY()), QPointF(x2 * puntosPorCm(), y2 * puntosPorCmY()));
}

void SuperficieImpresion::dibujarCuadro(double x1, double y1, double x2, double y2, const QColor& color, bool relleno,
                                        double grosor)
{
    empezar();
    // Normalised so the corners may come in any order: (5, 4)-(1, 2) is the same box as (1, 2)-(5,
    // 4).
    const QRectF caja = QRectF(QPointF(x1 * puntosPorCm(), y1 * puntosPorCmY()),
                               QPointF(x2 * puntosPorCm(), y2 * puntosPorCmY())).normalized();
    if (relleno) {
        d->pintor.fillRect(caja, color);
        return;
    }
    d->pintor.setPen(QPen(color, std::max(grosor, 0.0) * puntosPorCm()));
    // The painter keeps its brush between calls, and drawRect() would fill the outline with it.
    d->pintor.setBrush(Qt::NoBrush);
    d->pintor.drawRect(caja);
}

void SuperficieImpresion::empezarDocumento() { empezar(); }

// The document is opened first, so calling this before anything is drawn leaves a blank first
// page. Only the position goes back to the start.
void SuperficieImpresion::nuevaPagina()
{
    empezar();
    dispositivo().newPage();
    x_ = 0;
    y_ = 0;
}

bool SuperficieImpresion::terminarDocumento()
{
    // Without an open document this succeeds and leaves the position and any device built for
    // measuring as they are.
    if (!d->pintor.isActive())
        return true;
    const bool bien = d->pintor.end();
    // Dropped only after the painter has ended; the next use builds a new device from crear_.
    d->dispositivo.reset();
    x_ = 0;
    y_ = 0;
    return bien;
}

bool SuperficieImpresion::documentoAbierto() const
{
    return d->pintor.isActive();
}

void SuperficieImpresion::cancelarDocumento()
{
    if (!d->pintor.isActive())
        return;
    // Aborting comes before end(), which would otherwise complete the job and let it print.
    if (auto* impresora = dynamic_cast<QPrinter*>(d->dispositivo.get()))
        impresora->abort();
    if (d->pintor.isActive())
        d->pintor.end();
    // Worked out before the device goes; the file is removed after that, once the writer has let
    // go of it.
    const bool pdf = dynamic_cast<QPdfWriter*>(d->dispositivo.get()) != nullptr;
    d->dispositivo.reset();
    // A PDF written into a file is removed; one written into a device has no file.
    if (pdf && !nombre_.isEmpty())
        QFile::remove(nombre_);
    x_ = 0;
    y_ = 0;
}

static std::unique_ptr<SuperficieImpresion>& impresoraPrograma()
{
    static std::unique_ptr<SuperficieImpresion> s;
    return s;
}

// Builds a surface for the default printer on first use, or after FijarImpresoraPrograma() was
// given null. The reference is good only while that surface exists.
SuperficieImpresion& ImpresoraPrograma()
{
    if (!impresoraPrograma())
        impresoraPrograma() = SuperficieImpresion::EnImpresora();
    return *impresoraPrograma();
}

// Returns null when no surface had been set or built yet. The old surface is neither ended nor
// cancelled here: the caller owns it and can put it back later, while dropping it completes its
// open document.
std::unique_ptr<SuperficieImpresion> FijarImpresoraPrograma(std::unique_ptr<SuperficieImpresion> nueva)
{
    std::swap(impresoraPrograma(), nueva);
    return nueva;
}

} // namespace brv
