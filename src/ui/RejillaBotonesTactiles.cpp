/*
 * Fills the pages of a tab widget with touch buttons built from a list of looks, and adds arrow
 * buttons that turn the pages when the list needs more than one. A load hides what was on show,
 * fits the cells to the page, reads the looks through a callback, hands each look to a reused or
 * new button and then shows them together. A button keeps its face as an image, drawn once per
 * look and copied to the screen at each paint. A press travels as a signal from the button to the
 * grid, which passes on the button's tag or, for an arrow, turns the page.
 */
#include "ui/RejillaBotonesTactiles.h"

#include "core/modErrores.h"
#include "ui/DibujoTobrelButton.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTabWidget>
#include <QTimer>

namespace brv {
namespace {

// Fifteen twips make a pixel at 96 dots per inch (1440 twips to the inch), and the result is
// rounded to the nearest: 250 twips give 16.67, so 17 pixels.
int PixelesTactiles(int twips) { return qRound(twips / 15.0); }

// Position and size are rounded separately, so cells with the same width in twips get the same
// width in pixels, while a right edge can differ by a pixel from its own rounding: x 22 and width
// 22 give 1 + 1 = 2, though 44 twips alone would give 3.
QRect PixelesDeCajaTactil(const QRect& t)
{
    return QRect(PixelesTactiles(t.x()), PixelesTactiles(t.y()), PixelesTactiles(t.width()),
                 PixelesTactiles(t.height()));
}

// The smallest type a caption is shrunk to so that it is not cut.
constexpr double kTamanoMinimoTactil = 6;

// A caption wider than the button takes a smaller type rather than being
// cut at both sides.
QFont FuenteQueCabe(QFont fuente, const QString& linea1, const QString& linea2, int ancho)
{
    // The metrics are built anew at each call because the loop below changes the font between
    // calls.
    auto cabe = [&] {
        const QFontMetrics m(fuente);
        return m.horizontalAdvance(linea1) <= ancho && m.horizontalAdvance(linea2) <= ancho;
    };
    // Goes down in half points and stops at the minimum even if the caption is still too wide, so
    // a 9 point font takes at most six steps. A font that is already smaller than the minimum is
    // left as it is.
    while (!cabe() && fuente.pointSizeF() > kTamanoMinimoTactil)
        fuente.setPointSizeF(std::max(kTamanoMinimoTactil, fuente.pointSizeF() - 0.5));
    return fuente;
}

// Paints one or two caption lines on opaque bands of the back colour.
void EscribirLineasTactiles(QPainter& p, const QFont& fuente, const QColor& texto, const QColor* fondo,
                            const QString& linea1, const QString& linea2, int W, int H, bool centrada)
{
    p.setFont(fuente);
    const QFontMetricsF m(fuente);
    const bool dos = !linea2.isEmpty();
    const PosicionTextoBoton pos = ColocarTextoBoton(W, H, m.horizontalAdvance(linea1), m.height(),
                                                     m.horizontalAdvance(linea2), m.height(), dos, centrada);
    // Each band is exactly as wide as its line, so a picture stays visible around the text. A null
    // back colour means no band.
    auto escribir = [&](const QString& linea, double x, double y) {
        if (linea.isEmpty())
            return;
        if (fondo)
            p.fillRect(QRectF(x, y, m.horizontalAdvance(linea), m.height()), *fondo);
        p.setPen(texto);
        // drawText takes the baseline, not the top of the line, hence the ascent added to y.
        p.drawText(QPointF(x, y + m.ascent()), linea);
    };
    escribir(linea1, pos.x1, pos.y1);
    if (dos)
        escribir(linea2, pos.x2, pos.y2);
}

} // namespace

// --- one cell ---------------------------------------------------------------

BotonTactil::BotonTactil(const QString& nombre, QWidget* padre)
    : QWidget(padre), colorFondo_(ColoresOle::CaraBoton), fuente_(QStringLiteral("Arial"))
{
    // The button takes no focus, so touching it leaves the keyboard focus where it was. Opaque
    // painting means Qt does not clear the background first, so paintEvent has to cover the whole
    // rectangle.
    setObjectName(nombre);
    fuente_.setPointSizeF(9);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void BotonTactil::setBorderStyle(int b)
{
    borde_ = b;
    update();
}

// Only stores the look and leaves the button hidden; the caller shows it afterwards. Because
// buttons are reused from one load to the next, caption, picture, tag and tooltip are replaced
// even when they are empty.
void BotonTactil::Pintar(const AspectoBotonTactil& a, const QRect& caja, const QString& carpeta)
{
    hide();
    // A look field without a value keeps what the button had.
    if (a.colorFondo)
        colorFondo_ = *a.colorFondo;
    if (a.fuente && !a.fuente->isEmpty())
        fuente_.setFamily(*a.fuente);
    // A size of zero or less counts as no value, like an empty font name above, since a font
    // accepts only positive point sizes.
    if (a.tamano && *a.tamano > 0)
        fuente_.setPointSizeF(*a.tamano);
    if (a.negrita)
        fuente_.setBold(*a.negrita);
    if (a.cursiva)
        fuente_.setItalic(*a.cursiva);
    if (a.subrayado)
        fuente_.setUnderline(*a.subrayado);
    if (a.colorTexto)
        colorTexto_ = *a.colorTexto;
    setGeometry(caja);
    borde_ = 0;
    // A button without a caption shows none, never another button's.
    linea1_ = PrimeraLineaBoton(a.texto);
    linea2_ = SegundaLineaBoton(a.texto);
    // An empty picture name must stay empty: joined to the folder it would give the folder's own
    // path, which exists, and DibujarCara would then not centre the caption as it does for a
    // button without a picture.
    imagen_ = a.archivoImagen.isEmpty() ? QString() : QDir(carpeta).absoluteFilePath(a.archivoImagen);
    centradaRegistro_ = a.centrada;
    tag_ = a.etiqueta;
    setToolTip(a.ayuda);
    // The face itself is drawn when it is first needed: at once for the
    // buttons of the page on view, at the first showing for the others.
    pendiente_ = true;
    update();
}

// Draws the face into the image once and clears the pending mark, so the later calls from
// paintEvent return at once. The geometry must be set before, because the image takes the widget's
// current size.
void BotonTactil::DibujarCara() const
{
    if (!pendiente_)
        return;
    pendiente_ = false;
    const QColor fondo = ColorDesdeOle(colorFondo_, palette());
    cara_ = QImage(size(), QImage::Format_RGB32);
    cara_.fill(fondo);
    QPainter p(&cara_);
    centrado_ = false;
    if (imagen_.isEmpty()) {
        centrado_ = true;
    } else if (!QFileInfo::exists(imagen_)) {
        centrado_ = true; // no such file or folder: a plain button
    } else {
        // A file that is no readable picture leaves the caption at the bottom.
        const QImage imagen(imagen_);
        if (!imagen.isNull())
            p.drawImage(QRect(QPoint(0, 0), size()), imagen);
    }
    if (centradaRegistro_)
        centrado_ = true;
    // The shrunk font goes into its own field; shrinking fuente_ itself would carry the small type
    // over to the next, perhaps shorter, caption. The width passed leaves two pixels spare.
    fuenteTexto_ = FuenteQueCabe(fuente_, linea1_, linea2_, width() - 2);
    EscribirLineasTactiles(p, fuenteTexto_, ColorDesdeOle(colorTexto_, palette()), &fondo, linea1_, linea2_, width(),
                           height(), centrado_);
}

// Draws the arrow's face at once instead of leaving it pending. Clearing the pending mark matters:
// otherwise the next paint would run DibujarCara and replace the arrow with an ordinary face.
void BotonTactil::PintarFlecha(const QString& texto, const QRect& caja, int bandaTexto)
{
    hide();
    pendiente_ = false;
    setGeometry(caja);
    borde_ = 0;
    const QColor fondo = palette().color(QPalette::Button);
    cara_ = QImage(caja.size(), QImage::Format_RGB32);
    cara_.fill(fondo);
    QPainter p(&cara_);
    p.setRenderHint(QPainter::Antialiasing);

    // The arrow, drawn in the area above the caption band.
    const QRectF area(0, 0, caja.width(), std::max(1, caja.height() - bandaTexto));
    const double lado = std::min(area.width(), area.height()) * 0.6;
    const QPointF centro = area.center();
    // Just this exact caption points right; any other text gives an arrow to the left, the same
    // outline mirrored through s.
    const bool siguiente = texto == QLatin1String("Siguiente");
    const double s = siguiente ? 1 : -1;
    QPainterPath flecha;
    // The outline starts at the tip and runs round the head and shaft. In an area of 100 by 80,
    // lado is 48 and the centre is (50, 40): a right arrow has its tip at x 74, its tail at x 26,
    // its head from y 16 to 64 and its shaft from y 30.4 to 49.6.
    flecha.moveTo(centro + QPointF(s * lado / 2, 0));
    flecha.lineTo(centro + QPointF(0, -lado / 2));
    flecha.lineTo(centro + QPointF(0, -lado / 5));
    flecha.lineTo(centro + QPointF(-s * lado / 2, -lado / 5));
    flecha.lineTo(centro + QPointF(-s * lado / 2, lado / 5));
    flecha.lineTo(centro + QPointF(0, lado / 5));
    flecha.lineTo(centro + QPointF(0, lado / 2));
    flecha.closeSubpath();
    p.fillPath(flecha, QColor(0, 120, 170));

    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(9);
    linea1_ = texto;
    linea2_.clear();
    fuenteTexto_ = FuenteQueCabe(fuente, texto, QString(), caja.width() - 2);
    centrado_ = false;
    // Transparent text: no band behind the caption.
    EscribirLineasTactiles(p, fuenteTexto_, Qt::black, nullptr, texto, QString(), caja.width(), caja.height(), false);
    p.end();
    tag_ = texto;
    setToolTip(texto);
    update();
}

void BotonTactil::paintEvent(QPaintEvent*)
{
    // A face still pending is drawn here, which is how buttons on pages not yet visited get theirs
    // when first shown.
    DibujarCara();
    QPainter p(this);
    if (cara_.isNull())
        p.fillRect(rect(), palette().color(QPalette::Button));
    else
        p.drawImage(0, 0, cara_);
    if (borde_ == 1) {
        p.setPen(Qt::black);
        // A one pixel pen draws the right and bottom lines at x + width and y + height, so without
        // the adjustment they would fall outside the widget and be clipped.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void BotonTactil::mousePressEvent(QMouseEvent* e)
{
    pulsando_ = e->button() == Qt::LeftButton;
    e->accept();
}

void BotonTactil::mouseReleaseEvent(QMouseEvent* e)
{
    // The mark is cleared before the signal goes out, so a handler that reloads the grid finds the
    // button at rest. Sliding off the button before letting go cancels the press.
    const bool era = pulsando_;
    pulsando_ = false;
    e->accept();
    if (era && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit Pulsado();
}

// --- the grid ---------------------------------------------------------------

RejillaBotonesTactiles::RejillaBotonesTactiles(QTabWidget* pestanas, const GeometriaRejillaTactil& geometria,
                                               QString prefijo, QString prefijoSiguiente, QString prefijoAnterior,
                                               QObject* padre)
    : QObject(padre), pestanas_(pestanas), geometria_(geometria), prefijo_(std::move(prefijo)),
      prefijoSiguiente_(std::move(prefijoSiguiente)), prefijoAnterior_(std::move(prefijoAnterior))
{
}

// Just stores the wanted scale; boxes follow it once AjustarALaPagina has run, as it does in each
// load.
void RejillaBotonesTactiles::setFactores(double ancho, double alto)
{
    factorAncho_ = ancho;
    factorAlto_ = alto;
}

QRect RejillaBotonesTactiles::CajaPixeles(int fila, int columna) const
{
    return PixelesDeCajaTactil(CajaCeldaTactil(geometria_, efectivoAncho_, efectivoAlto_, fila, columna));
}

void RejillaBotonesTactiles::AjustarALaPagina()
{
    efectivoAncho_ = factorAncho_;
    efectivoAlto_ = factorAlto_;
    // Until the tab control is laid out on screen its pages have no size of their own.
    if (!pestanas_->isVisible() || pestanas_->count() == 0)
        return;
    // A page smaller than the cells at the screen's scale makes them
    // smaller, so that no row or column is cut off at the page's edge.
    const QSize pagina = pestanas_->widget(0)->size();
    // The design size spans both margins, the steps between the first and last cell, and one cell.
    // With margin 100, step 1500, 6 columns and width 1400 it is 200 + 7500 + 1400 = 9100 twips; a
    // page 455 pixels wide holds 6825, so the factor is at most 0.75. Each axis is limited on its
    // own, and never enlarged beyond the wanted factor.
    const double anchoDiseno = 2.0 * geometria_.margen + geometria_.pasoColumna * (geometria_.columnas - 1) + geometria_.ancho;
    const double altoDiseno = 2.0 * geometria_.margen + geometria_.pasoFila * (geometria_.filas - 1) + geometria_.alto;
    efectivoAncho_ = std::min(factorAncho_, pagina.width() * 15.0 / anchoDiseno);
    efectivoAlto_ = std::min(factorAlto_, pagina.height() * 15.0 / altoDiseno);
}

// Counts from 1 and gives null outside the buttons created so far. The list never shrinks, so
// after a shorter load a high number can still return a hidden button of an earlier one.
BotonTactil* RejillaBotonesTactiles::Boton(int k) const
{
    return k >= 1 && size_t(k) <= botones_.size() ? botones_[size_t(k - 1)] : nullptr;
}

BotonTactil* RejillaBotonesTactiles::FlechaSiguiente(int pagina) const
{
    return pagina >= 0 && size_t(pagina) < siguientes_.size() ? siguientes_[size_t(pagina)] : nullptr;
}

// Pages count from 0. The first page gives null, since Cargar creates these arrows from page 1 on.
BotonTactil* RejillaBotonesTactiles::FlechaAnterior(int pagina) const
{
    return pagina >= 0 && size_t(pagina) < anteriores_.size() ? anteriores_[size_t(pagina)] : nullptr;
}

QWidget* RejillaBotonesTactiles::Pagina(int pagina)
{
    // A further page looks like the first one: its background frame is copied.
    while (pestanas_->count() <= pagina) {
        auto* nueva = new QWidget;
        if (pestanas_->count() > 0)
            if (auto* plantilla = pestanas_->widget(0)->findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
                auto* fondo = new QFrame(nueva);
                // The style sheet may select the frame by its object name, so that name is
                // replaced in the copied text to match the name the new frame gets.
                fondo->setStyleSheet(plantilla->styleSheet().replace(plantilla->objectName(), QStringLiteral("fondoTactil")));
                fondo->setObjectName(QStringLiteral("fondoTactil"));
                fondo->setGeometry(plantilla->geometry());
                fondo->lower();
            }
        pestanas_->addTab(nueva, QString::number(pestanas_->count() + 1));
    }
    return pestanas_->widget(pagina);
}

BotonTactil* RejillaBotonesTactiles::Flecha(std::vector<BotonTactil*>& flechas, const QString& prefijo, int pagina,
                                            int paso)
{
    if (flechas.size() <= size_t(pagina))
        flechas.resize(size_t(pagina) + 1, nullptr);
    BotonTactil*& f = flechas[size_t(pagina)];
    if (!f) {
        f = new BotonTactil(prefijo + QStringLiteral("%1").arg(pagina, 2, 10, QLatin1Char('0')), Pagina(pagina));
        // The handler keeps the pointer itself rather than the slot, because a later resize can
        // move the slots of the vector.
        BotonTactil* esta = f;
        connect(f, &BotonTactil::Pulsado, this, [this, esta, paso] { Girar(esta, paso); });
    }
    return f;
}

void RejillaBotonesTactiles::PrepararFlecha(BotonTactil* flecha, const CeldaTactil& celda, const QString& texto)
{
    flecha->PintarFlecha(texto, CajaPixeles(celda.fila, celda.columna), PixelesTactiles(250));
    flecha->show();
    flecha->raise();
}

// Returns false, changing nothing, when called while a load is under way, for instance from within
// leer. A read that fails with a standard exception is reported and leaves the grid empty, yet the
// call still returns true.
bool RejillaBotonesTactiles::Cargar(const std::function<std::vector<AspectoBotonTactil>()>& leer)
{
    if (cargando_)
        return false;
    cargando_ = true;
    for (auto* lista : {&botones_, &siguientes_, &anteriores_})
        for (BotonTactil* b : *lista)
            if (b)
                b->hide();
    mostrados_ = 0;
    // Has to come before the first CajaPixeles of the load, which works with the factors set here.
    AjustarALaPagina();

    std::vector<AspectoBotonTactil> aspectos;
    try {
        aspectos = leer();
    } catch (const std::exception& e) {
        // Told, never shown as a list without buttons.
        aspectos.clear();
        MostrarError(e);
    }

    const int n = int(aspectos.size());
    if (botones_.size() < size_t(n))
        botones_.resize(size_t(n), nullptr);
    for (int k = 1; k <= n; ++k) {
        const CeldaTactil celda = CeldaBotonTactil(geometria_, k);
        // The first button of a further page brings both arrows: "Siguiente" on the page before
        // and "Anterior" on its own. A list that fits on one page therefore shows no arrows.
        if (celda.pagina > 0 && k == PrimerBotonPagina(geometria_, celda.pagina)) {
            PrepararFlecha(Flecha(siguientes_, prefijoSiguiente_, celda.pagina - 1, +1),
                           CeldaFlechaSiguiente(geometria_, celda.pagina - 1), QStringLiteral("Siguiente"));
            PrepararFlecha(Flecha(anteriores_, prefijoAnterior_, celda.pagina, -1),
                           CeldaFlechaAnterior(geometria_, celda.pagina), QStringLiteral("Anterior"));
        }
        BotonTactil*& b = botones_[size_t(k - 1)];
        if (!b) {
            b = new BotonTactil(prefijo_ + QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0')), Pagina(celda.pagina));
            BotonTactil* este = b;
            // Connected once, when the button is created; the tag is read at the moment of the
            // press, so a reused button reports its current one. Presses during a load are
            // dropped, as the tags are then being replaced.
            connect(b, &BotonTactil::Pulsado, this, [this, este] {
                if (!cargando_)
                    emit Pulsado(este->Tag());
            });
        }
        b->Pintar(aspectos[size_t(k - 1)], CajaPixeles(celda.fila, celda.columna), carpeta_);
    }
    // Painted while hidden, shown together.
    for (int k = 1; k <= n && k <= geometria_.celdas() - 1; ++k)
        botones_[size_t(k - 1)]->DibujarCara();
    // Buttons on pages out of view are shown too; they appear when their page does, and their
    // first paint draws the face.
    for (int k = 1; k <= n; ++k) {
        botones_[size_t(k - 1)]->show();
        botones_[size_t(k - 1)]->raise();
    }
    mostrados_ = n;
    pestanas_->setCurrentIndex(0);
    cargando_ = false;
    return true;
}

void RejillaBotonesTactiles::Girar(BotonTactil* flecha, int paso)
{
    // The pressed look stays for 80 ms, then the page turns; touches of an
    // arrow meanwhile are not turned twice.
    if (girando_)
        return;
    girando_ = true;
    flecha->setBorderStyle(1);
    // Passing this as context drops the timer if the grid is destroyed meanwhile. The target is
    // worked out from the page current when the time is up, and the border and the mark are reset
    // even when there is no such page.
    QTimer::singleShot(80, this, [this, flecha, paso] {
        const int destino = pestanas_->currentIndex() + paso;
        if (destino >= 0 && destino < pestanas_->count())
            pestanas_->setCurrentIndex(destino);
        flecha->setBorderStyle(0);
        girando_ = false;
    });
}

} // namespace brv
