#include "shell/frmBrinvaloto.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/modArranque.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/Errores.h"

#include <QAction>
#include <QMdiArea>
#include <QStatusBar>

namespace brv {

frmBrinvaloto::frmBrinvaloto(QWidget* padre) : QMainWindow(padre)
{
    setObjectName(QStringLiteral("frmBrinvaloto"));
    mdiArea = new QMdiArea(this);
    setCentralWidget(mdiArea);
    statusBar()->setObjectName(QStringLiteral("PanelMensaje"));
    setWindowTitle(TituloAplicacion());
    resize(1024, 768);

    IniciarAplicacion();
    FijarFormularioPrincipal(this);
    MenusVentanaPrincipal = this;
}

frmBrinvaloto::~frmBrinvaloto()
{
    if (MenusVentanaPrincipal == this)
        MenusVentanaPrincipal = nullptr;
}

QString frmBrinvaloto::Caption() const { return windowTitle(); }

void frmBrinvaloto::setCaption(const QString& texto) { setWindowTitle(texto); }

void frmBrinvaloto::setVisibleControl(const QString& nombre, bool visible)
{
    if (QAction* accion = findChild<QAction*>(nombre)) {
        accion->setVisible(visible);
        return;
    }
    if (QWidget* control = findChild<QWidget*>(nombre)) {
        control->setVisible(visible);
        return;
    }
    throw ErrorNumerado(730, QStringLiteral("El control '") + nombre + QStringLiteral("' no existe."));
}

} // namespace brv
