/*
 * Gives a window its save and cancel toolbar, tracks unsaved changes and guards the closing. The
 * derived class fills its fields with cargando_ raised, sets cargaCorrecta_ and calls
 * sinCambios(); edits then arrive through alCambiar(). Activation either closes a window whose
 * load failed or runs alActivar().
 */
#include "masters/ventanas/VentanaGuardarSalir.h"

#include "core/modAyuda.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/AyudasVentanas.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "ui/AyudasFichero.h"

#include <QAction>
#include <QCloseEvent>
#include <QToolBar>

namespace brv {

VentanaGuardarSalir::VentanaGuardarSalir(const QString& nombre, const Textos& textos, QWidget* padre)
    : QWidget(padre), textos_(textos)
{
    setObjectName(nombre);
    setWindowTitle(textos.titulo);
    toolFichero = CrearBarraFichero(this,
                                    {{"guardar", "Guardar", textos.guardar, nullptr},
                                     {"cancelar", "Cancelar", textos.cancelar, nullptr},
                                     {nullptr, nullptr, nullptr, nullptr},
                                     {"ayuda", "Ayuda", "Ayuda (F1)", "Ayuda."},
                                     {"salir", "Salir", textos.salir, "Cierra esta ventana y vuelve al menu principal."}},
                                    [this](const QString& clave) { on_toolFichero_buttonClicked(clave); });
    toolFichero->setToolButtonStyle(Qt::ToolButtonTextOnly);
    AplicarFuenteBarraHerramientas(toolFichero, QFont(QStringLiteral("Tahoma"), 8));
    // Buttons a finger can hit on the salon's touch screen.
    for (QAction* a : toolFichero->actions())
        if (QWidget* b = toolFichero->widgetForAction(a); b && !a->isSeparator())
            b->setMinimumSize(64, 48);
    new ActivacionVentana(this, [this] { activar(); });
    BorrarMensajeEstadoAlPasar(this, {this});
}

// A counter above 0 means the window is filling its own fields, which is no user edit. Later
// changes return at once because the buttons are already on.
void VentanaGuardarSalir::alCambiar()
{
    if (cargando_ > 0 || modificado_)
        return;
    modificado_ = true;
    HabilitarBotonesBarra(toolFichero, 2, true);
}

void VentanaGuardarSalir::sinCambios()
{
    modificado_ = false;
    HabilitarBotonesBarra(toolFichero, 2, false);
}

void VentanaGuardarSalir::on_toolFichero_buttonClicked(const QString& clave)
{
    if (clave == QLatin1String("guardar"))
        guardar();
    else if (clave == QLatin1String("cancelar"))
        cancelar();
    else if (clave == QLatin1String("ayuda"))
        MostrarAyuda(objectName());
    else if (clave == QLatin1String("salir"))
        close();
}

// cargaCorrecta_ starts false, so a derived window that does not set it before its first
// activation closes itself here.
void VentanaGuardarSalir::activar()
{
    if (!cargaCorrecta_) {
        close();
        return;
    }
    alActivar();
}

void VentanaGuardarSalir::closeEvent(QCloseEvent* evento)
{
    // After a failed load the && skips the question, since there is nothing to save. A true answer
    // means the window must stay, so the event is ignored.
    if (cargaCorrecta_
        && PreguntarGuardarCambiosVentana(modificado_, textos_.pregunta, textos_.titulo, [this] { guardar(); })) {
        evento->ignore();
        return;
    }
    BorrarMensajeEstado();
    evento->accept();
}

} // namespace brv
