#include "core/ventanas/VentanaPrincipal.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>

namespace brv {
namespace {

QPointer<QMainWindow>& principal()
{
    static QPointer<QMainWindow> ventana;
    return ventana;
}

} // namespace

void FijarFormularioPrincipal(QMainWindow* ventana)
{
    principal() = ventana;
}

QMainWindow* FormularioPrincipal()
{
    return principal();
}

void CentrarFormulario(QWidget* ventana, bool centrar)
{
    QMainWindow* p = principal();
    if (!centrar || !p || !ventana)
        return;
    auto* mdi = qobject_cast<QMdiArea*>(p->centralWidget());
    QWidget* cliente = mdi ? mdi->viewport() : p->centralWidget() ? p->centralWidget() : p;
    // An MDI child moves its frame inside the MDI area; any other form moves
    // on the screen over the client area.
    QWidget* marco = qobject_cast<QMdiSubWindow*>(ventana->parentWidget());
    QWidget* mover = marco ? marco : ventana;
    const QSize tam = mover->frameGeometry().size();
    QPoint sitio((cliente->width() - tam.width()) / 2, (cliente->height() - tam.height()) / 2);
    sitio = QPoint(std::max(0, sitio.x()), std::max(0, sitio.y()));
    if (!marco && mover->isWindow())
        sitio = cliente->mapToGlobal(sitio);
    mover->move(sitio);
}

void MostrarMensajeEstado(const QString& texto)
{
    if (QMainWindow* p = principal())
        p->statusBar()->showMessage(texto);
}

void BorrarMensajeEstado()
{
    if (QMainWindow* p = principal())
        p->statusBar()->clearMessage();
}

QString MensajeEstado()
{
    QMainWindow* p = principal();
    return p ? p->statusBar()->currentMessage() : QString();
}

} // namespace brv
