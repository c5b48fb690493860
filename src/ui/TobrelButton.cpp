/*
 * Draws a push button by hand and turns mouse, key and Escape input into clicks. The setters and
 * input handlers here change fields and then call Refresh, which paints the whole face into an
 * image; paintEvent only copies that image, so a change without Refresh stays unseen. Layout,
 * border strokes and XP colours are calculated by helpers from the current state. Clicks from
 * every route meet in the clicked signal, which emits Click and then opens the URL.
 * LeerPropiedades and GuardarPropiedades restore and save the look as a map and must agree on the
 * defaults.
 */
#include "ui/TobrelButton.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QStyleOption>
#include <QUrl>
#include <QRegularExpression>

#include <optional>

namespace brv {
namespace {

// One player shared by all buttons, built on first use, so it can be set at any moment of
// start-up. While it is empty, tocar plays nothing.
TobrelButton::ReproductorSonido& reproductor()
{
    static TobrelButton::ReproductorSonido r;
    return r;
}

// Measuring and drawing share these flags; with different ones the caption could wrap at other
// places than the layout allowed for.
constexpr int kFlagsTexto = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

// The stored pointer shapes by number (0 is the window's own pointer).
std::optional<Qt::CursorShape> formaPuntero(int n)
{
    // Numbers without a case, such as 0 and 4, give no shape, and LeerPropiedades then removes the
    // button's own pointer.
    switch (n) {
    case 1: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    case 15: return Qt::SizeAllCursor;
    default: return std::nullopt;
    }
}

// One pixel wide, from (x1, y1) to (x2, y2) with both ends drawn.
void lineaPx(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c)
{
    // QRect built from two corner points includes both, so the far end is drawn too; min and max
    // let the ends come in either order.
    if (y1 == y2)
        p.fillRect(QRect(QPoint(std::min(x1, x2), y1), QPoint(std::max(x1, x2), y1)), c);
    else if (x1 == x2)
        p.fillRect(QRect(QPoint(x1, std::min(y1, y2)), QPoint(x1, std::max(y1, y2))), c);
    else {
        p.setPen(c);
        p.drawLine(x1, y1, x2, y2);
    }
}

} // namespace

void TobrelButton::EstablecerReproductorSonido(ReproductorSonido r)
{
    reproductor() = std::move(r);
}

TobrelButton::TobrelButton(QWidget* parent, const QString& nombre)
    : QPushButton(parent)
{
    if (!nombre.isEmpty())
        setObjectName(nombre);
    // Until a caption is set, the button shows its object name; an empty name given here leaves
    // the caption empty.
    caption_ = objectName();
    setAccessibleName(caption_);
    setAutoDefault(false);
    // Moves must arrive with no button held as well, because mouseMoveEvent starts and ends the
    // hover look.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The face covers the whole widget, so Qt need not erase the background before each painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A button never shrinks below 10 pixels either way.
    setMinimumSize(10, 10);
    // Mouse, keys, the Escape shortcut and calls to click() all reach alHacerClic through this one
    // connection.
    connect(this, &QAbstractButton::clicked, this, &TobrelButton::alHacerClic);
    Refresh();
}

TobrelButton::~TobrelButton() = default;

void TobrelButton::setCaption(const QString& v)
{
    caption_ = v;
    QString accesible = v;
    // Drops each & that no other & follows, which also halves a pair: "&Guardar && salir" becomes
    // "Guardar & salir". The replacement after it shortens pairs still left, as from "&&&x", which
    // passes through "&&x" to "&x".
    accesible.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    setAccessibleName(accesible.replace(QStringLiteral("&&"), QStringLiteral("&")));
    updateGeometry();
    Refresh();
}

void TobrelButton::setPicturePosition(int v)
{
    picturePosition_ = v;
    Refresh();
}

void TobrelButton::setPicture(const QPixmap& v)
{
    normalPicture_ = v;
    // The new picture shows at once, even during a hover; the hover picture returns with the next
    // entry of the pointer.
    currentPicture_ = v;
    // Size mode 2 follows the picture's own size; in the other modes the stored width and height
    // stay, and so they do for a null picture.
    if (pictureSize_ == 2 && !v.isNull()) {
        pictureWidth_ = v.width();
        pictureHeight_ = v.height();
    }
    updateGeometry();
    Refresh();
}

void TobrelButton::setPictureWidth(int v)
{
    pictureWidth_ = v;
    updateGeometry();
    Refresh();
}

void TobrelButton::setPictureHeight(int v)
{
    pictureHeight_ = v;
    updateGeometry();
    Refresh();
}

void TobrelButton::setPictureSize(int v)
{
    pictureSize_ = v;
    // Mode 0 sets 16 pixels, mode 1 sets 32, and mode 2 takes the picture's size, or 32 without
    // one. Any other value keeps the present width and height.
    if (v == 0) {
        pictureWidth_ = pictureHeight_ = 16;
    } else if (v == 1) {
        pictureWidth_ = pictureHeight_ = 32;
    } else if (v == 2) {
        pictureWidth_ = currentPicture_.isNull() ? 32 : currentPicture_.width();
        pictureHeight_ = currentPicture_.isNull() ? 32 : currentPicture_.height();
    }
    updateGeometry();
    Refresh();
}

void TobrelButton::setShowBorderOnFocus(bool v)
{
    showBorderOnFocus_ = v;
    Refresh();
}

void TobrelButton::setShowFocusRect(bool v)
{
    showFocusRect_ = v;
    Refresh();
}

void TobrelButton::setBorderEdged(bool v)
{
    borderEdged_ = v;
    Refresh();
}

void TobrelButton::setXPStyle(bool v)
{
    xpStyle_ = v;
    Refresh();
}

void TobrelButton::setBackColor(quint32 v)
{
    backColor_ = v;
    Refresh();
}

void TobrelButton::setForeColor(quint32 v)
{
    foreColor_ = v;
    Refresh();
}

void TobrelButton::setCancel(bool v)
{
    cancel_ = v;
    // The shortcut is created once, at the first true; later calls only switch it on or off, so
    // Escape never gets two shortcuts from the same button.
    if (v && !atajoCancelar_) {
        // Held by the button and active in its window while the button is
        // shown and enabled.
        atajoCancelar_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        atajoCancelar_->setContext(Qt::WindowShortcut);
        connect(atajoCancelar_, &QShortcut::activated, this, [this] {
            if (isEnabled())
                click();
        });
    }
    if (atajoCancelar_)
        atajoCancelar_->setEnabled(v);
}

QString TobrelButton::Version() const
{
    return QStringLiteral("1.0");
}

void TobrelButton::alHacerClic()
{
    // Click goes out before the URL is read, so a directly connected slot that changes the URL
    // decides what is opened.
    emit Click();
    GoToURL();
}

void TobrelButton::GoToURL()
{
    if (url_.isEmpty())
        return;
    // A mail address is parsed as written; other text goes through fromUserInput, which completes
    // a bare host name with a scheme.
    const QUrl destino = url_.left(7) == QLatin1String("mailto:") ? QUrl(url_) : QUrl::fromUserInput(url_);
    const QString esquema = destino.scheme().toLower();
    // Other schemes open nothing: a local path, for one, becomes a file URL and stops here.
    if (esquema == QLatin1String("http") || esquema == QLatin1String("https") || esquema == QLatin1String("mailto"))
        QDesktopServices::openUrl(destino);
}

void TobrelButton::ConvertRGB()
{
    if (cara_.isNull())
        return;
    // Takes the corner pixel of the face as last painted. The components are kept for the next
    // painting in XP style, which passes them to CalcularColoresXP.
    componentes_ = SepararComponentes(OleDesdeColor(QColor::fromRgb(cara_.pixel(0, 0))));
}

void TobrelButton::tocar(const QString& sonido) const
{
    if (!sonido.isEmpty() && reproductor())
        reproductor()(sonido);
}

bool TobrelButton::dentro(QPointF pos) const
{
    // The far edges are outside: in a button 100 wide, 99.5 is in and 100 is out.
    return pos.x() >= 0 && pos.x() < width() && pos.y() >= 0 && pos.y() < height();
}

void TobrelButton::Refresh()
{
    // The face is repainted at once, while update() only schedules its copy to the screen; later
    // events may join several copies into one.
    pintarCara();
    update();
}

QSize TobrelButton::medirTexto(int anchoMaximo) const
{
    const QFontMetrics fm(font());
    const int margen = fm.averageCharWidth();
    // The wrap width leaves an average character free on each side, and the huge height keeps the
    // text from being limited downwards. With a limit of 92 and an average of 6 the text wraps at
    // 80, and a result 50 wide is returned as 62. The floor of 1 keeps the width positive on tiny
    // buttons.
    const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, anchoMaximo - 2 * margen), 1 << 20), kFlagsTexto, caption_);
    return {r.width() + 2 * margen, r.height()};
}

// Paints back to front: background, picture, focus rectangle, caption and border, so the border
// lies over everything else. It reads only fields and widget state, so these must be set before
// the call.
void TobrelButton::pintarCara()
{
    const int W = width();
    const int H = height();
    const qreal dpr = devicePixelRatioF();
    // The image has device pixels but is drawn on in widget units: a button of 100 by 30 at ratio
    // 2 gets 200 by 60 pixels and stays sharp.
    cara_ = QImage(QSize(W, H) * dpr, QImage::Format_ARGB32_Premultiplied);
    cara_.setDevicePixelRatio(dpr);

    const QPalette& paleta = palette();
    QColor fondo = ColorDesdeOle(backColor_, paleta);
    QColor trazo = ColorDesdeOle(foreColor_, paleta);
    // In XP style the calculated pair replaces both colours, so picture background, caption and
    // focus rectangle follow the hover and pressed states too.
    if (xpStyle_) {
        const ColoresXP c = CalcularColoresXP(
            {backColor_, foreColor_, xpColorHover_, xpColorPressed_, xpDefaultColors_, isPressed_, isHovering_}, paleta,
            componentes_);
        fondo = c.fondo;
        trazo = c.trazo;
    }
    cara_.fill(fondo);

    // Layout.
    DatosDisposicion d;
    d.W = W;
    d.H = H;
    d.hayImagen = !currentPicture_.isNull();
    d.hayTexto = !caption_.isEmpty();
    d.PictureWidth = pictureWidth_;
    d.PictureHeight = pictureHeight_;
    d.PicturePosition = picturePosition_;
    // The rectangle of the previous painting is an input of the new layout, so it has to be read
    // before disposicion_ is replaced below.
    d.PictureRectAnterior = disposicion_.PictureRect;
    if (d.hayTexto) {
        const QSize t = medirTexto(W - 8);
        d.TW = t.width();
        d.TH = t.height();
    }
    disposicion_ = CalcularDisposicion(d);

    QPainter p(&cara_);
    // Only picture and caption take this shift of the pressed look; focus rectangle and border
    // stay where they are.
    const int desplazamiento = isPressed_ ? 1 : 0;

    // Picture: drawn at its own size on the background (so transparent parts
    // show it), in the disabled look when disabled, then scaled into place.
    if (d.hayImagen) {
        QPixmap imagen = currentPicture_;
        if (!isEnabled()) {
            QStyleOption opcion;
            opcion.initFrom(this);
            imagen = style()->generatedIconPixmap(QIcon::Disabled, imagen, &opcion);
        }
        QImage buffer(currentPicture_.size(), QImage::Format_ARGB32_Premultiplied);
        buffer.fill(fondo);
        {
            // The inner block ends this painter before the buffer is drawn as a source; an image
            // should not be read while a painter is still active on it.
            QPainter pb(&buffer);
            pb.drawPixmap(0, 0, imagen);
        }
        const RectPx r = disposicion_.PictureRect.desplazado(desplazamiento);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(r.Left, r.Top, r.ancho(), r.alto()), buffer);
    }

    // The dotted focus rectangle on (2, 2, W - 2, H - 2): every other pixel,
    // from the corner on.
    if (hasFocus_ && showFocusRect_) {
        // With W = 20 the dots fall on 2, 4 and so on up to 18, which is also the right-hand
        // column, W - 2.
        for (int x = 2; x <= W - 2; x += 2) {
            p.fillRect(x, 2, 1, 1, trazo);
            p.fillRect(x, H - 2, 1, 1, trazo);
        }
        for (int y = 2; y <= H - 2; y += 2) {
            p.fillRect(2, y, 1, 1, trazo);
            p.fillRect(W - 2, y, 1, 1, trazo);
        }
    }

    // Caption, drawn inside its margins so that it wraps as it was measured.
    if (d.hayTexto) {
        p.setFont(font());
        // The same margin that medirTexto added is taken off again here; change both together.
        const int margen = QFontMetrics(font()).averageCharWidth();
        const RectPx r = disposicion_.CaptionRect.desplazado(desplazamiento);
        const QRect caja(r.Left + margen, r.Top, std::max(1, r.ancho() - 2 * margen), r.alto());
        if (isEnabled()) {
            p.setPen(trazo);
            p.drawText(caja, kFlagsTexto, caption_);
        } else {
            // The disabled caption is drawn twice, a light copy one pixel down and right and the
            // shadow colour over it, which gives an engraved look. The order matters, since the
            // second covers the first.
            p.setPen(ColorDesdeOle(ColoresOle::LuzBoton, paleta));
            p.drawText(caja.translated(1, 1), kFlagsTexto, caption_);
            p.setPen(ColorDesdeOle(ColoresOle::SombraBoton, paleta));
            p.drawText(caja, kFlagsTexto, caption_);
        }
    }

    // Border.
    EstadoBorde e;
    e.XPStyle = xpStyle_;
    e.BorderEdged = borderEdged_;
    e.RAISED = raised_;
    e.ShowBorderOnFocus = showBorderOnFocus_;
    e.HasFocus = hasFocus_;
    e.IsPressed = isPressed_;
    e.IsHovering = isHovering_;
    e.predeterminado = isDefault();
    // TrazosBorde decides which strokes this state needs; here each one only gets its colour and
    // is drawn in the order given, so later strokes cover earlier ones.
    for (const TrazoBorde& t : TrazosBorde(e, W, H)) {
        QColor c;
        switch (t.color) {
        case ColorBorde::SombraBoton: c = ColorDesdeOle(ColoresOle::SombraBoton, paleta); break;
        case ColorBorde::LuzBoton: c = ColorDesdeOle(ColoresOle::LuzBoton, paleta); break;
        case ColorBorde::Luz3D: c = ColorDesdeOle(ColoresOle::Luz3D, paleta); break;
        case ColorBorde::SombraOscura3D: c = ColorDesdeOle(ColoresOle::SombraOscura3D, paleta); break;
        case ColorBorde::ColorTrazo: c = trazo; break;
        }
        // A stroke is either one line between its two points or a rectangle with those points as
        // opposite corners, drawn as four sides.
        if (t.linea) {
            lineaPx(p, t.x1, t.y1, t.x2, t.y2, c);
        } else {
            lineaPx(p, t.x1, t.y1, t.x2, t.y1, c);
            lineaPx(p, t.x1, t.y2, t.x2, t.y2, c);
            lineaPx(p, t.x1, t.y1, t.x1, t.y2, c);
            lineaPx(p, t.x2, t.y1, t.x2, t.y2, c);
        }
    }
}

void TobrelButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, cara_);
}

void TobrelButton::resizeEvent(QResizeEvent* e)
{
    QPushButton::resizeEvent(e);
    Refresh();
}

void TobrelButton::changeEvent(QEvent* e)
{
    QPushButton::changeEvent(e);
    // The face depends on each of these, the palette included, because the colours are resolved
    // through it; without a new painting the old look would stay on screen.
    switch (e->type()) {
    case QEvent::EnabledChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        Refresh();
        break;
    default:
        break;
    }
}

void TobrelButton::focusInEvent(QFocusEvent* e)
{
    QPushButton::focusInEvent(e);
    hasFocus_ = true;
    Refresh();
}

void TobrelButton::focusOutEvent(QFocusEvent* e)
{
    QPushButton::focusOutEvent(e);
    hasFocus_ = false;
    // Losing the focus also ends the pressed look, since the release of a held Space then goes to
    // another widget.
    isPressed_ = false;
    Refresh();
}

void TobrelButton::pulsar(Qt::MouseButton boton, Qt::KeyboardModifiers shift, QPointF pos)
{
    // Kept for two later uses: a double click presses again with these values, and MouseOut
    // reports the modifiers.
    lastButton_ = boton;
    lastShift_ = shift;
    lastPos_ = pos;
    // The right button never presses or clicks, but its MouseDown is still emitted.
    if (boton != Qt::RightButton) {
        isPressed_ = true;
        Refresh();
    }
    emit MouseDown(boton, shift, pos);
}

void TobrelButton::mousePressEvent(QMouseEvent* e)
{
    // The base class is not called: it would track the press itself and click on release, in
    // addition to the click made in mouseReleaseEvent.
    e->accept();
    pulsar(e->button(), e->modifiers(), e->position());
}

void TobrelButton::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double click presses again as the first did, so
    // the release that follows clicks again.
    e->accept();
    pulsar(lastButton_, lastShift_, lastPos_);
}

void TobrelButton::empezarHover(Qt::KeyboardModifiers shift)
{
    // Both enterEvent and every move inside come here; the guard lets only the first emit MouseIn
    // and play the sound.
    if (isHovering_)
        return;
    isHovering_ = true;
    // Without a hover picture the normal one stays, and terminarHover can restore normalPicture_
    // in either case.
    if (!pictureHover_.isNull())
        currentPicture_ = pictureHover_;
    emit MouseIn(shift);
    Refresh();
    tocar(soundOver_);
}

void TobrelButton::terminarHover()
{
    if (!isHovering_)
        return;
    isHovering_ = false;
    currentPicture_ = normalPicture_;
    // A leave event carries no modifiers, so those of the last press are sent.
    emit MouseOut(lastShift_);
    Refresh();
    // Still pressed, but drawn released while the pointer is away; it is
    // drawn pressed again when the pointer comes back.
    if (isPressed_) {
        // The flag is lowered only for this painting. It must be raised again, or the painting in
        // empezarHover would show a returning pointer over a released button.
        isPressed_ = false;
        Refresh();
        isPressed_ = true;
    }
}

void TobrelButton::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    // While a button is held, Qt keeps sending moves from outside the widget, so the position
    // decides whether the hover goes on.
    if (dentro(e->position()))
        empezarHover(e->modifiers());
    else
        terminarHover();
    emit MouseMove(e->buttons(), e->modifiers(), e->position());
}

void TobrelButton::enterEvent(QEnterEvent* e)
{
    QPushButton::enterEvent(e);
    empezarHover(e->modifiers());
}

void TobrelButton::leaveEvent(QEvent* e)
{
    QPushButton::leaveEvent(e);
    terminarHover();
}

void TobrelButton::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    // Cleared before click(), so the slots it runs find the button already released.
    isPressed_ = false;
    if (e->button() != Qt::RightButton) {
        Refresh();
        // Releasing outside cancels the click, but MouseUp is still emitted, after any click has
        // finished.
        if (dentro(e->position())) {
            tocar(soundClick_);
            click();
        }
    }
    emit MouseUp(e->button(), e->modifiers(), e->position());
}

void TobrelButton::keyPressEvent(QKeyEvent* e)
{
    const int tecla = e->key();
    const bool propia = tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space;
    // A held key clicks once: its repeats click no more until a key is up.
    if (!keyHeld_) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            click();
        } else if (tecla == Qt::Key_Space) {
            // Space clicks on the way down, unlike the mouse; its release only removes the pressed
            // look.
            isPressed_ = true;
            Refresh();
            click();
        }
    }
    keyHeld_ = true;
    // Comes after the click, and for repeats as well. KeyPress follows only for keys that produce
    // text, so an arrow key gives KeyDown alone.
    emit KeyDown(tecla, e->modifiers());
    if (!e->text().isEmpty())
        emit KeyPress(e->text());
    // The clicking keys stop here, so that Enter does not go on to a dialog's default button.
    // Other keys go to QWidget, past the key handling of QPushButton, and from there on to the
    // parent.
    if (propia)
        e->accept();
    else
        QWidget::keyPressEvent(e);
}

void TobrelButton::keyReleaseEvent(QKeyEvent* e)
{
    // The key's own repeat is no release.
    if (e->isAutoRepeat()) {
        e->accept();
        return;
    }
    const int tecla = e->key();
    if (tecla == Qt::Key_Space) {
        isPressed_ = false;
        Refresh();
    }
    keyHeld_ = false;
    emit KeyUp(tecla, e->modifiers());
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space)
        e->accept();
    else
        QWidget::keyReleaseEvent(e);
}

QSize TobrelButton::sizeHint() const
{
    const QSize t = caption_.isEmpty() ? QSize() : medirTexto(1 << 20);
    const bool imagen = !currentPicture_.isNull();
    const int pw = imagen ? pictureWidth_ : 0;
    const int ph = imagen ? pictureHeight_ : 0;
    // The gap of 4 counts only between a picture and a caption.
    const int hueco = imagen && !caption_.isEmpty() ? 4 : 0;
    QSize s;
    // Positions 0 and 3 stack picture and caption, the others put them side by side. A 32 by 32
    // picture beside a 40 by 14 text needs 32 + 4 + 40 = 76 by 32, and the border of 12 makes it
    // 88 by 44; smaller results grow to 75 by 28.
    if (picturePosition_ == 0 || picturePosition_ == 3)
        s = QSize(std::max(pw, t.width()), ph + hueco + t.height());
    else
        s = QSize(pw + hueco + t.width(), std::max(ph, t.height()));
    return (s + QSize(12, 12)).expandedTo(QSize(75, 28));
}

QSize TobrelButton::minimumSizeHint() const
{
    return QSize(10, 10);
}

void TobrelButton::LeerPropiedades(const QVariantMap& p)
{
    // A key missing from the map gives its default, so every property read here is reset even by
    // an empty map.
    auto leer = [&p](const char* clave, const QVariant& porDefecto) {
        const auto it = p.constFind(QLatin1String(clave));
        return it == p.constEnd() ? porDefecto : it.value();
    };
    // Fields are filled directly rather than through the setters: setPictureSize, for one, would
    // overwrite the width and height just read.
    backColor_ = leer("BackColor", ColoresOle::CaraBoton).toUInt();
    foreColor_ = leer("ForeColor", ColoresOle::TextoBoton).toUInt();
    showFocusRect_ = leer("ShowFocusRect", false).toBool();
    showBorderOnFocus_ = leer("ShowBorderOnFocus", false).toBool();
    caption_ = leer("Caption", objectName()).toString();
    picturePosition_ = leer("PicturePosition", 1).toInt();
    currentPicture_ = leer("Picture", QVariant::fromValue(QPixmap())).value<QPixmap>();
    pictureWidth_ = leer("PictureWidth", 32).toInt();
    pictureHeight_ = leer("PictureHeight", 32).toInt();
    pictureSize_ = leer("PictureSize", 1).toInt();
    setFont(leer("Font", QVariant::fromValue(font())).value<QFont>());
    pictureHover_ = leer("PictureHover", QVariant::fromValue(QPixmap())).value<QPixmap>();
    // The picture read becomes the normal one as well, so that the end of a hover restores it.
    normalPicture_ = currentPicture_;
    const QPixmap icono = leer("MouseIcon", QVariant::fromValue(QPixmap())).value<QPixmap>();
    const int puntero = leer("MousePointer", 0).toInt();
    // Number 99 asks for the picture in "MouseIcon"; without one, formaPuntero knows no 99 and the
    // pointer is unset.
    if (puntero == 99 && !icono.isNull())
        setCursor(QCursor(icono));
    else if (const auto forma = formaPuntero(puntero))
        setCursor(*forma);
    else
        unsetCursor();
    // "Enabled" has no default: a description without it is disabled.
    setEnabled(leer("Enabled", false).toBool());
    raised_ = leer("Raised", false).toBool();
    borderEdged_ = leer("BorderEdged", false).toBool();
    url_ = leer("URL", QString()).toString();
    xpStyle_ = leer("XPStyle", false).toBool();
    xpColorPressed_ = leer("XPColor_Pressed", ColoresOle::LuzBoton).toUInt();
    xpColorHover_ = leer("XPColor_Hover", ColoresOle::Luz3D).toUInt();
    xpDefaultColors_ = leer("XPDefaultColors", false).toBool();
    soundOver_ = leer("SoundOver", QStringLiteral("over.wav")).toString();
    soundClick_ = leer("SoundClick", QStringLiteral("click.wav")).toString();
    // Last on purpose: it derives the accessible name and repaints with all the values in place.
    setCaption(caption_);
}

QVariantMap TobrelButton::GuardarPropiedades() const
{
    QVariantMap p;
    // Only values that differ from their default are written, so each default must equal the one
    // in LeerPropiedades, or an omitted value would come back changed.
    auto guardar = [&p](const char* clave, const QVariant& valor, const QVariant& porDefecto) {
        if (valor != porDefecto)
            p.insert(QLatin1String(clave), valor);
    };
    // A caption equal to the object name is left out, and on reading takes the name of the button
    // that reads it.
    guardar("Caption", caption_, objectName());
    guardar("PicturePosition", picturePosition_, 1);
    // QPixmap has no comparison by content, so a null picture stands for the default instead of
    // going through guardar.
    if (!currentPicture_.isNull())
        p.insert(QStringLiteral("Picture"), QVariant::fromValue(currentPicture_));
    guardar("PictureWidth", pictureWidth_, 32);
    guardar("PictureHeight", pictureHeight_, 32);
    guardar("PictureSize", pictureSize_, 1);
    if (!pictureHover_.isNull())
        p.insert(QStringLiteral("PictureHover"), QVariant::fromValue(pictureHover_));
    // The button's own state, not that inherited from a disabled window.
    p.insert(QStringLiteral("Enabled"), !testAttribute(Qt::WA_ForceDisabled));
    // A font of its own; otherwise it takes its window's.
    if (testAttribute(Qt::WA_SetFont))
        p.insert(QStringLiteral("Font"), QVariant::fromValue(font()));
    guardar("ShowBorderOnFocus", showBorderOnFocus_, false);
    guardar("ShowFocusRect", showFocusRect_, false);
    guardar("Raised", raised_, false);
    guardar("BorderEdged", borderEdged_, false);
    guardar("URL", url_, QString());
    guardar("XPStyle", xpStyle_, false);
    guardar("XPColor_Pressed", xpColorPressed_, ColoresOle::LuzBoton);
    guardar("XPColor_Hover", xpColorHover_, ColoresOle::Luz3D);
    guardar("XPDefaultColors", xpDefaultColors_, false);
    guardar("BackColor", backColor_, ColoresOle::CaraBoton);
    guardar("ForeColor", foreColor_, ColoresOle::TextoBoton);
    guardar("SoundOver", soundOver_, QStringLiteral("over.wav"));
    guardar("SoundClick", soundClick_, QStringLiteral("click.wav"));
    return p;
}

} // namespace brv
