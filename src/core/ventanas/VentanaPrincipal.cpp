/*
 * Holds a guarded pointer to the application's main window and uses it to centre forms over its
 * client area and to write, read and clear its status line. Other functions bring a window to the
 * front or keep its size and position, frame included, within the screen's available area.
 * FijarFormularioPrincipal must come first: until then, and once that window is destroyed,
 * centring and status calls do nothing and the message reads as empty.
 */
#include "core/ventanas/VentanaPrincipal.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>

namespace brv {
namespace {

// Returned by reference so that the setter can assign to it. The QPointer turns null by itself
// when the window is destroyed.
QPointer<QMainWindow>& principal()
{
    static QPointer<QMainWindow> ventana;
    return ventana;
}

// Clears the message line as the pointer moves over the widgets it watches.
class BorradoAlPasar : public QObject {
public:
    using QObject::QObject;

protected:
    // Only observes: the base class returns false, so the watched widget still receives the event.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseMove || evento->type() == QEvent::Enter)
            BorrarMensajeEstado();
        return QObject::eventFilter(objeto, evento);
    }
};

} // namespace

void FijarFormularioPrincipal(QMainWindow* ventana)
{
    principal() = ventana;
}

QMainWindow* FormularioPrincipal()
{
    return principal();
}

int AnchoTituloVentana(const QString& titulo)
{
    QFont fuente = QApplication::font();
    // At least 11 points: 9 becomes 11 and 14 stays. A font sized in pixels reports -1 and so gets
    // 11 too.
    fuente.setPointSizeF(std::max(fuente.pointSizeF(), 11.0));
    fuente.setBold(true);
    return QFontMetrics(fuente).horizontalAdvance(titulo) + 100;
}

void TraerAlFrente(QWidget* ventana, QWidget* foco)
{
    if (!ventana)
        return;
    // Starts at the window itself, so it works for an MDI frame as well as for the form inside
    // one.
    for (QWidget* w = ventana; w; w = w->parentWidget())
        if (auto* marco = qobject_cast<QMdiSubWindow*>(w)) {
            if (QMdiArea* area = marco->mdiArea())
                area->setActiveSubWindow(marco);
            marco->raise();
            break;
        }
    ventana->raise();
    ventana->activateWindow();
    // A control that is disabled, hidden or outside the window is ignored, and the focus is chosen
    // as if none had been given.
    if (foco && ventana->isAncestorOf(foco) && foco->isEnabled() && foco->isVisible()) {
        foco->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Focus already on a control inside is left alone. The window is not its own ancestor, so
    // focus on the window itself still goes on to the search.
    QWidget* actual = QApplication::focusWidget();
    if (actual && ventana->isAncestorOf(actual))
        return;
    // The focus chain is a ring that can run through other forms of the same top-level window,
    // hence the ancestor test and the stop on returning to the start.
    for (QWidget* w = ventana->nextInFocusChain(); w && w != ventana; w = w->nextInFocusChain())
        if (ventana->isAncestorOf(w) && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

// Gives the width and height the frame adds. A window not yet shown reports no frame, so the
// constants stand in for it, except on a frameless window, where zero is the true answer.
QSize MarcoVentanaLibre(const QWidget* ventana)
{
    const QSize marco = ventana->frameGeometry().size() - ventana->size();
    if (marco.height() > 0 || (ventana->windowFlags() & Qt::FramelessWindowHint))
        return marco;
    return QSize(2 * kBordeVentana, kAltoBarraTitulo + kBordeVentana);
}

QSize TamanoEnPantalla(const QWidget* ventana, QSize tam)
{
    // Each dimension is limited on its own: 2000 x 500 with room for 1900 x 1000 becomes 1900 x
    // 500.
    if (const QScreen* s = ventana->screen())
        tam = tam.boundedTo(s->availableGeometry().size() - MarcoVentanaLibre(ventana));
    return tam;
}

void ColocarEnPantalla(QWidget* ventana, QPoint sitio)
{
    if (const QScreen* s = ventana->screen()) {
        const QRect pantalla = s->availableGeometry();
        const QSize marco = ventana->size() + MarcoVentanaLibre(ventana);
        const int derecha = pantalla.left() + pantalla.width() - marco.width();
        const int abajo = pantalla.top() + pantalla.height() - marco.height();
        // On a screen 1920 wide starting at 0, a framed width of 800 limits x to 1120. A width of
        // 2000 would give -80; the inner max raises that to 0, keeping std::clamp's bounds in
        // order and the left edge visible.
        sitio = QPoint(std::clamp(sitio.x(), pantalla.left(), std::max(pantalla.left(), derecha)),
                       std::clamp(sitio.y(), pantalla.top(), std::max(pantalla.top(), abajo)));
    }
    ventana->move(sitio);
}

void CentrarFormulario(QWidget* ventana, bool centrar)
{
    QMainWindow* p = principal();
    if (!centrar || !p || !ventana)
        return;
    auto* mdi = qobject_cast<QMdiArea*>(p->centralWidget());
    // An MDI area places its children in viewport coordinates. Failing that, the central widget
    // serves, or the main window itself.
    QWidget* cliente = mdi ? mdi->viewport() : p->centralWidget() ? p->centralWidget() : p;
    // An MDI child moves its frame inside the MDI area; any other form moves
    // on the screen over the client area.
    QWidget* marco = qobject_cast<QMdiSubWindow*>(ventana->parentWidget());
    QWidget* mover = marco ? marco : ventana;
    // A child larger than the work area is made to fit it (its pages scroll
    // or its layout gives way), so its frame and buttons stay in reach.
    if (marco && !mover->size().boundedTo(cliente->size()).isEmpty() && mover->size() != mover->size().boundedTo(cliente->size()))
        mover->resize(mover->size().boundedTo(cliente->size()));
    // Measured after any resize above, so the reduced size is what gets centred.
    const QSize tam = mover->frameGeometry().size();
    QPoint sitio((cliente->width() - tam.width()) / 2, (cliente->height() - tam.height()) / 2);
    sitio = QPoint(std::max(0, sitio.x()), std::max(0, sitio.y()));
    if (!marco && mover->isWindow()) {
        sitio = cliente->mapToGlobal(sitio);
        // A form as tall or as wide as the client area rises over the main
        // window's bars rather than leave the screen. Before its first
        // showing its frame is not known: room is kept for a title bar.
        const QScreen* s = mover->screen();
        const QRect pantalla = s ? s->availableGeometry() : QRect();
        const int alto = tam.height() > mover->height() ? tam.height() : mover->height() + kAltoBarraTitulo;
        // QRect::right() is left + width - 1, hence the + 1. The same holds for bottom(): with
        // 1040 available from 0 and a height of 1000, a y of 80 rises to 40.
        if (s && tam.width() >= cliente->width())
            sitio.setX(std::clamp(sitio.x(), pantalla.left(), std::max(pantalla.left(), pantalla.right() + 1 - tam.width())));
        if (s && alto >= cliente->height())
            sitio.setY(std::clamp(sitio.y(), pantalla.top(), std::max(pantalla.top(), pantalla.bottom() + 1 - alto)));
    }
    mover->move(sitio);
}

void MostrarMensajeEstado(const QString& texto)
{
    // Shown without a timeout, so the text stays until it is replaced or cleared.
    if (QMainWindow* p = principal())
        p->statusBar()->showMessage(texto);
}

void BorrarMensajeEstado()
{
    if (QMainWindow* p = principal())
        p->statusBar()->clearMessage();
}

// The watcher belongs to dueno, and the clearing stops when that object is destroyed. Null zones
// are skipped.
void BorrarMensajeEstadoAlPasar(QObject* dueno, std::initializer_list<QWidget*> zonas)
{
    auto* vigia = new BorradoAlPasar(dueno);
    for (QWidget* zona : zonas) {
        if (!zona)
            continue;
        // Without tracking, Qt sends mouse moves only while a button is held down.
        zona->setMouseTracking(true);
        zona->installEventFilter(vigia);
        // In a scroll area the pointer is over the viewport, a separate widget that needs its own
        // tracking and filter.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(zona)) {
            area->viewport()->setMouseTracking(true);
            area->viewport()->installEventFilter(vigia);
        }
    }
}

QString MensajeEstado()
{
    QMainWindow* p = principal();
    return p ? p->statusBar()->currentMessage() : QString();
}

} // namespace brv
