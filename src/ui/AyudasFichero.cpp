/*
 * Gives record windows their shared activation handling, toolbar hints, keyboard entry and list
 * set-up. ActivacionVentana filters its window's events until it finds an MDI frame, then follows
 * that frame's state instead. Gains and losses of activation are both handled through zero-delay
 * timers, so the callback runs after the event that caused it. The free functions keep no state
 * and work on the widgets passed in.
 */
#include "ui/AyudasFichero.h"

#include "core/RegistroVentanas.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "ui/ModeloListaFichero.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>

namespace brv {

// The watched window is also the QObject parent, so this helper is destroyed with it and needs no
// separate owner.
ActivacionVentana::ActivacionVentana(QWidget* ventana, std::function<void()> alActivar)
    : QObject(ventana), ventana_(ventana), alActivar_(std::move(alActivar))
{
    ventana_->installEventFilter(this);
}

bool ActivacionVentana::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != ventana_)
        return false;
    const QEvent::Type tipo = evento->type();
    // A window may be put in its frame before or after it is first shown, so both events are
    // tried; once marco_ is set, the connection is not made again.
    if ((tipo == QEvent::ParentChange || tipo == QEvent::Show) && !marco_) {
        // As a child of the main window's MDI area, the activation is that of its frame.
        if (auto* marco = qobject_cast<QMdiSubWindow*>(ventana_->parentWidget())) {
            marco_ = marco;
            connect(marco, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates antes, Qt::WindowStates ahora) {
                        // Only a change of the active bit counts: maximising a frame that is
                        // already active runs nothing.
                        if (!(antes & Qt::WindowActive) && (ahora & Qt::WindowActive))
                            activarEnCola();
                        else if ((antes & Qt::WindowActive) && !(ahora & Qt::WindowActive))
                            alDesactivar();
                    });
            // The frame may already be active when it is found, and no state change would then
            // report it.
            if (marco->windowState() & Qt::WindowActive)
                activarEnCola();
        }
    }
    if (tipo == QEvent::WindowActivate && !marco_) {
        // The flag is used up by one activation, so the next one counts again.
        if (volverDeCuadro_)
            volverDeCuadro_ = false;
        else
            activarEnCola();
    } else if (tipo == QEvent::WindowDeactivate) {
        alDesactivar();
    }
    return false;
}

void ActivacionVentana::activarEnCola()
{
    QTimer::singleShot(0, this, [this] {
        alActivar_();
        // What the last leaving was counts for this activation alone.
        vueltaDeDialogo_ = false;
    });
}

void ActivacionVentana::alDesactivar()
{
    // The box or dialog is up once the event is over.
    QTimer::singleShot(0, this, [this] {
        QWidget* otra = QApplication::activeModalWidget();
        // Within a frame volverDeCuadro_ stays false, so there a message box also sets
        // vueltaDeDialogo_.
        volverDeCuadro_ = !marco_ && otra && (qobject_cast<QMessageBox*>(otra) || otra->inherits("QInputDialog"));
        vueltaDeDialogo_ = otra && !volverDeCuadro_;
    });
}

void TeclearEnCampo(QLineEdit* campo)
{
    const std::optional<QString> texto = MostrarTeclado(2, campo->text());
    // No value leaves field and focus alone; an accepted empty text does clear the field.
    if (!texto)
        return;
    campo->setText(*texto);
    campo->setFocus();
    MoverFoco(campo, true);
}

void PistaBarraVentana(QWidget* ventana, QToolBar* barra, QObject* objeto, QEvent* evento)
{
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w || !(w == ventana || ventana->isAncestorOf(w)))
        return;
    if (objeto == barra && evento->type() == QEvent::MouseMove) {
        QAction* a = barra->actionAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
        if (a && !a->isSeparator() && !a->statusTip().isEmpty())
            MostrarMensajeEstado(a->statusTip());
        else
            BorrarMensajeEstado();
    } else if (evento->type() == QEvent::Enter) {
        // The bar's own buttons are left out, so entering one does not wipe its hint.
        if (w != barra && !barra->isAncestorOf(w))
            BorrarMensajeEstado();
    }
}

void PrepararListaFichero(QTableView* lista, ModeloListaFichero* modelo)
{
    lista->setObjectName(QStringLiteral("lvLista"));
    // setModel gives the view a new selection model, so connect to selectionModel() only after
    // this call.
    lista->setModel(modelo);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setAlternatingRowColors(true);
    lista->verticalHeader()->hide();
    lista->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Follows the font: a height of 16 gives rows of 24 pixels.
    lista->verticalHeader()->setDefaultSectionSize(lista->fontMetrics().height() + 8);
    lista->horizontalHeader()->setSectionsClickable(true);
    lista->horizontalHeader()->setStretchLastSection(true);
}

void SeleccionarFilaLista(QTableView* lista, ModeloListaFichero& modelo, const QVariant& clave)
{
    const int fila = modelo.filaDeClave(clave);
    if (fila < 0) {
        lista->clearSelection();
        return;
    }
    const QModelIndex i = modelo.index(fila, 0);
    lista->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lista->scrollTo(i);
}

} // namespace brv
