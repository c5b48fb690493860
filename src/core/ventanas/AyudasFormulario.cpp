/*
 * Gives forms their shared behaviour for toolbars, lists, saving, field checks and scrolling. It
 * keeps no state of its own: each helper works on the widgets, flags and callbacks it is given.
 * The field checks follow one path: read the text, let a parser accept or refuse it, and on
 * refusal go through RechazarCampo, which shows the message and sends the focus back. The meaning
 * of true differs: from a field check it means the text stands, from the mandatory-field and
 * unsaved-changes helpers it means the caller must stop.
 */
#include "core/ventanas/AyudasFormulario.h"

#include "core/Dialogos.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QWheelEvent>

namespace brv {
namespace {

// Tries the supported control types in turn. Any other widget, or null, gives an empty string,
// which ComprobarCampoObligatorio then treats as an unfilled field.
QString textoDeControl(QWidget* campo)
{
    if (auto* l = qobject_cast<QLineEdit*>(campo))
        return l->text();
    if (auto* c = qobject_cast<QComboBox*>(campo))
        return c->currentText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(campo))
        return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(campo))
        return t->toPlainText();
    // This text includes the prefix and suffix, so a spin box with either does not count as empty.
    if (auto* s = qobject_cast<QAbstractSpinBox*>(campo))
        return s->text();
    return QString();
}

// Replaces a grid's own wheel handling with one scroll bar step per wheel event. The grid is its
// parent and deletes it, so the stored pointer does not outlive the grid.
class RuedaUnaLinea : public QObject {
public:
    explicit RuedaUnaLinea(QAbstractScrollArea* rejilla) : QObject(rejilla), rejilla_(rejilla) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::Wheel)
            return false;
        const int giro = static_cast<QWheelEvent*>(evento)->angleDelta().y();
        // A purely horizontal turn has no vertical part and is left to the grid.
        if (giro == 0)
            return false;
        // Only the sign counts: -120 and -15 both move one step down. The step equals a line when
        // the grid scrolls by items.
        rejilla_->verticalScrollBar()->triggerAction(giro < 0 ? QAbstractSlider::SliderSingleStepAdd
                                                               : QAbstractSlider::SliderSingleStepSub);
        // Consuming the event keeps the grid from adding its own scrolling.
        return true;
    }

private:
    QAbstractScrollArea* rejilla_;
};

} // namespace

// The walk stops at the child of an MDI frame before it can reach the main window, which is the
// top-level window there. A null control gives null.
QWidget* FormularioDe(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w;
    return nullptr;
}

QString TituloDeVentana(QWidget* control)
{
    QWidget* formulario = FormularioDe(control);
    return formulario ? formulario->windowTitle() : QString();
}

void HabilitarBotonesBarra(QToolBar* barra, int grupo, bool activo, bool mantenerAyuda)
{
    // For a group other than 1 or 2 the list stays empty and no button changes.
    QStringList claves;
    if (grupo == 1) {
        claves << QStringLiteral("añadir") << QStringLiteral("salir");
        if (!mantenerAyuda)
            claves << QStringLiteral("ayuda");
    } else if (grupo == 2) {
        claves << QStringLiteral("guardar") << QStringLiteral("cancelar");
    }
    for (QAction* a : barra->actions())
        if (claves.contains(a->objectName()))
            a->setEnabled(activo);
}

// Hidden buttons are passed over but still take a number, as do separators, so the result matches
// the action's index plus one. With visible buttons at 0 and 30, each 30 wide, x = 30 gives 1 and
// x = 31 gives 2.
int BotonBajoPuntero(QToolBar* barra, int x)
{
    const QList<QAction*> acciones = barra->actions();
    for (int i = 0; i < acciones.size(); ++i) {
        const QWidget* boton = barra->widgetForAction(acciones.at(i));
        if (boton && boton->isVisible() && boton->x() < x && x <= boton->x() + boton->width())
            return i + 1;
    }
    return 0;
}

void OrdenarListaPorColumna(QAbstractItemView* lista, int columna)
{
    QHeaderView* cabecera = nullptr;
    if (auto* t = qobject_cast<QTableView*>(lista))
        cabecera = t->horizontalHeader();
    else if (auto* a = qobject_cast<QTreeView*>(lista))
        cabecera = a->header();
    if (!cabecera)
        return;
    // Must be read before the indicator is switched on below: a hidden indicator can still hold a
    // column and order that say nothing about the list. Repeated clicks on one column alternate
    // ascending, descending, ascending.
    const bool yaAscendente = cabecera->isSortIndicatorShown() && cabecera->sortIndicatorSection() == columna
                              && cabecera->sortIndicatorOrder() == Qt::AscendingOrder;
    const Qt::SortOrder orden = yaAscendente ? Qt::DescendingOrder : Qt::AscendingOrder;
    cabecera->setSortIndicatorShown(true);
    cabecera->setSortIndicator(columna, orden);
    if (lista->model())
        lista->model()->sort(columna, orden);
}

bool PreguntarGuardarCambiosVentana(bool& modificado, const QString& pregunta, const QString& titulo,
                                    const std::function<void()>& guardar)
{
    if (!modificado)
        return false;
    switch (Mensaje(pregunta, Botones::SiNoCancelar, Icono::Pregunta, titulo)) {
    case Respuesta::Si:
        guardar();
        // The callback must clear the same variable that was passed as `modificado`. If it leaves
        // it true, the save counts as failed and the window stays open.
        return modificado;
    case Respuesta::No:
        modificado = false;
        return false;
    // Any answer other than Yes or No counts as Cancel, so changes are not lost by dismissing the
    // box.
    default:
        return true;
    }
}

bool GuardarCambiosRejilla(const std::function<QString()>& guardar, const QString& titulo)
{
    try {
        const QString motivo = guardar();
        if (motivo.isEmpty())
            return true;
        // Refusals and exceptions both run on to the final return false, after the user has been
        // told.
        Mensaje(motivo, Botones::Aceptar, Icono::Exclamacion, titulo);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    return false;
}

bool ComprobarCampoObligatorio(QWidget* campo, QLabel* etiqueta, const QString& titulo)
{
    // Spaces count as content, since the text is not trimmed.
    if (!textoDeControl(campo).isEmpty())
        return false;
    Mensaje(etiqueta->text() + QStringLiteral(". Campo a rellenar obligatorio."), Botones::Aceptar,
            Icono::Informacion, titulo);
    campo->setFocus(Qt::OtherFocusReason);
    return true;
}

void SeleccionarTextoActivo()
{
    // For an editable combo box or a spin box Qt reports the outer control as focused, not its
    // inner line edit, so each type is handled here. A combo box that cannot be edited has no line
    // edit and is skipped.
    QWidget* activo = QApplication::focusWidget();
    if (auto* l = qobject_cast<QLineEdit*>(activo))
        l->selectAll();
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(activo))
        s->selectAll();
    else if (auto* c = qobject_cast<QComboBox*>(activo); c && c->lineEdit())
        c->lineEdit()->selectAll();
}

bool RechazarCampo(QWidget* campo, const QString& mensaje)
{
    Mensaje(mensaje, Botones::Aceptar, Icono::Informacion, TituloDeVentana(campo));
    // The check usually runs while the focus is leaving the field: the
    // focus returns once that move has finished.
    QPointer<QWidget> volver(campo);
    // The zero delay queues the call until control is back in the event loop. With `campo` as
    // context, the timer is dropped if the field is deleted first.
    QTimer::singleShot(0, campo, [volver] {
        if (volver)
            volver->setFocus(Qt::OtherFocusReason);
    });
    // The fixed result lets a check end with `return RechazarCampo(...)`.
    return false;
}

bool ValidarCampoHora(QLineEdit* campo)
{
    const QString texto = campo->text();
    if (texto.isEmpty())
        return true;
    const std::optional<QTime> hora = LeerHoraRegional(texto);
    if (!hora)
        return RechazarCampo(campo, QStringLiteral("Hora incorrecta."));
    // Rewriting gives one form whatever was typed: five past nine becomes 09:05:00. Since setText
    // emits textChanged, listeners to that signal also run here.
    campo->setText(hora->toString(QStringLiteral("HH:mm:ss")));
    return true;
}

bool ValidarCampoFecha(QLineEdit* campo)
{
    const QString texto = campo->text();
    if (texto.isEmpty())
        return true;
    const std::optional<QDate> fecha = LeerFechaTecleada(texto);
    if (!fecha)
        return RechazarCampo(campo, QStringLiteral("Fecha incorrecta."));
    campo->setText(FormatearValor(*fecha));
    return true;
}

bool ValidarCampoCifra(QLineEdit* campo, ClaseCifra clase, const QString& anterior)
{
    // An accepted figure stays exactly as typed. Empty text is not tested here, so
    // LeerCifraTecleada decides on it.
    if (LeerCifraTecleada(campo->text(), clase))
        return true;
    // Restored before the box opens, so the refused text is already gone while the message is
    // showing: with `anterior` "5", a typed "12abc" turns back into "5".
    campo->setText(anterior);
    return RechazarCampo(campo, QStringLiteral("Número incorrecto."));
}

bool ValidarCampoNumero(QLineEdit* campo, const QString& anterior)
{
    const QString texto = campo->text();
    // Empty text is accepted before the parser sees it, unlike in ValidarCampoCifra.
    if (texto.isEmpty() || LeerNumeroRegional(texto))
        return true;
    campo->setText(anterior);
    return RechazarCampo(campo, QStringLiteral("Número incorrecto."));
}

QColor ColorFamiliaPorNombre(const QString& nombre)
{
    if (const std::optional<ColorFamilia> c = ColorFamiliaDeNombre(nombre))
        return QColor(c->rojo, c->verde, c->azul);
    // An unknown name takes the colour from the current palette, so it follows the desktop theme.
    return QApplication::palette().color(QPalette::Button);
}

// update() only schedules painting, so the new look appears once the event loop runs. The search
// takes in nested children at every depth.
void RefrescarControles(QWidget* ventana)
{
    for (QWidget* w : ventana->findChildren<QWidget*>())
        w->update();
    ventana->update();
}

void ActivarRuedaRaton(QAbstractScrollArea* rejilla)
{
    // Wheel events reach the viewport, not the grid itself. A second call would add another
    // filter, but the wheel still moves one step, because the filter installed last consumes the
    // event.
    rejilla->viewport()->installEventFilter(new RuedaUnaLinea(rejilla));
}

} // namespace brv
