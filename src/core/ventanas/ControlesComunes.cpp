/*
 * Builds the small widgets that several windows share and reads, writes or steers them without the
 * caller knowing their exact kind. For printers, MostrarImpresorasVentana fills its list through
 * LlenarComboImpresoras and, when the program's printer is not in it, hands the selected entry to
 * FijarImpresoraDeLista, which changes the program's printer. For keys, VistaPreviaTeclado filters
 * the events of the whole application and asks EntregaTeclaVentana which delivery to pass to its
 * handler. The widgets made here belong to the parent they are given, so callers do not delete
 * them.
 */
#include "core/ventanas/ControlesComunes.h"

#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"

#include <QApplication>

#include <algorithm>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QHBoxLayout>
#include <QToolBar>
#include <QToolButton>

namespace brv {

QComboBox* CrearComboListaGrande(QWidget* padre, const QString& nombre, QAbstractItemModel* modelo, int caracteres)
{
    auto* combo = new QComboBox(padre);
    combo->setObjectName(nombre);
    auto* vista = new QListView(combo);
    // With uniform sizes the view takes one row's height for the whole list instead of asking the
    // model about every row.
    vista->setUniformItemSizes(true);
    combo->setView(vista);
    combo->setModel(modelo);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(caracteres);
    combo->setMaxVisibleItems(15);
    return combo;
}

QPushButton* CrearBotonTactil(const QString& texto, QWidget* padre, int ancho, int alto)
{
    auto* b = new QPushButton(texto, padre);
    b->setMinimumSize(ancho, alto);
    QFont f = b->font();
    f.setPointSize(16);
    b->setFont(f);
    return b;
}

QIcon IconoTeclaBorrar()
{
    QPixmap p(48, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.moveTo(2, 16);
    forma.lineTo(14, 3);
    forma.lineTo(45, 3);
    forma.lineTo(45, 29);
    forma.lineTo(14, 29);
    forma.closeSubpath();
    g.setPen(QPen(Qt::black, 2));
    g.drawPath(forma);
    g.drawLine(22, 10, 36, 22);
    g.drawLine(36, 10, 22, 22);
    return QIcon(p);
}

QString TextoControl(const QWidget* c)
{
    // The kinds are tried in turn. QAbstractButton covers push, tool, check and radio buttons
    // alike.
    if (auto* l = qobject_cast<const QLabel*>(c))
        return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(c))
        return e->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(c))
        return b->text();
    if (auto* k = qobject_cast<const QComboBox*>(c))
        return k->currentText();
    return QString();
}

// A widget of another kind is left alone. In a combo box that is not editable, a text that matches
// no entry leaves the selection as it was.
void FijarTextoControl(QWidget* c, const QString& texto)
{
    if (auto* l = qobject_cast<QLabel*>(c))
        l->setText(texto);
    else if (auto* e = qobject_cast<QLineEdit*>(c))
        e->setText(texto);
    else if (auto* b = qobject_cast<QAbstractButton*>(c))
        b->setText(texto);
    else if (auto* k = qobject_cast<QComboBox*>(c))
        k->setCurrentText(texto);
}

QToolBar* CrearBarraFichero(QWidget* padre, std::initializer_list<BotonBarra> botones,
                            std::function<void(const QString&)> pulsado)
{
    auto* barra = new QToolBar(padre);
    barra->setObjectName(QStringLiteral("toolFichero"));
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const BotonBarra& b : botones) {
        if (!b.clave) {
            barra->addSeparator();
            continue;
        }
        QAction* a = barra->addAction(QString::fromUtf8(b.texto));
        a->setObjectName(QString::fromUtf8(b.clave));
        a->setToolTip(QString::fromUtf8(b.consejo));
        a->setStatusTip(QString::fromUtf8(b.pista));
        // The lambda keeps its own copies of the callback and the key, because the list of buttons
        // is gone by the time one is pressed. With the bar as context, the connection ends when
        // the bar is destroyed.
        QObject::connect(a, &QAction::triggered, barra, [pulsado, clave = a->objectName()] { pulsado(clave); });
        // A button a finger can hit on the salon's touch screen, as those of the record windows.
        if (QWidget* boton = barra->widgetForAction(a))
            boton->setMinimumSize(56, 48);
    }
    return barra;
}

int LlenarComboImpresoras(QComboBox* combo)
{
    combo->clear();
    const QStringList impresoras = ImpresorasInstaladas();
    const QString actual = ImpresoraPrograma().nombre();
    // Each printer adds exactly one item, so its index in the list of names is also its position
    // in the combo.
    int posicion = -1;
    for (int i = 0; i < impresoras.size(); ++i) {
        const QString puerto = DispositivoImpresora(impresoras[i]);
        combo->addItem(puerto.isEmpty() ? impresoras[i] : impresoras[i] + QStringLiteral(" en ") + puerto,
                       impresoras[i]);
        if (impresoras[i] == actual)
            posicion = i;
    }
    return posicion;
}

QWidget* CrearFlechasCampo(QWidget* padre, const QString& nombre, int alto, std::function<void(int paso)> paso)
{
    auto* flechas = new QWidget(padre);
    flechas->setObjectName(nombre);
    auto* fila = new QHBoxLayout(flechas);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(2);
    for (int p : {-1, 1}) {
        auto* b = new QToolButton(flechas);
        b->setText(p < 0 ? QStringLiteral("−") : QStringLiteral("+"));
        b->setFixedSize(48, alto);
        b->setFocusPolicy(Qt::NoFocus);
        fila->addWidget(b);
        QObject::connect(b, &QToolButton::clicked, flechas, [paso, p] { paso(p); });
    }
    return flechas;
}

void MostrarImpresorasVentana(QComboBox* lista, QWidget* propiedades)
{
    lista->clear();
    // Disabled before the check, so that leaving early without printers keeps it so.
    propiedades->setEnabled(false);
    if (!HayImpresorasInstaladas())
        return;
    const int posicion = LlenarComboImpresoras(lista);
    // Position 2 selects entry 2; position -1 selects entry 0, and the call below then makes that
    // printer the program's.
    lista->setCurrentIndex(std::max(posicion, 0));
    if (posicion < 0)
        FijarImpresoraDeLista(lista);
    propiedades->setEnabled(true);
}

void FijarImpresoraDeLista(const QComboBox* lista)
{
    // An empty list has no current data and gives an empty name, which changes nothing. Nor does
    // choosing the printer already in use.
    const QString nombre = lista->currentData().toString();
    if (!nombre.isEmpty() && nombre != ImpresoraPrograma().nombre())
        FijarImpresoraPrograma(SuperficieImpresion::EnImpresora(nombre));
}

VistaPreviaTeclado::VistaPreviaTeclado(QWidget* ventana, std::function<bool(QKeyEvent*)> manejador)
    : QObject(ventana), ventana_(ventana), manejador_(std::move(manejador))
{
    // A filter on the application object sees an event before the widget it is meant for does,
    // which is what puts the handler ahead of the controls.
    qApp->installEventFilter(this);
}

VistaPreviaTeclado::~VistaPreviaTeclado()
{
    qApp->removeEventFilter(this);
}

bool VistaPreviaTeclado::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    // Every event of the application's main thread comes through here, so the type is tested
    // first; the cast below also relies on it. ventana_ becomes null once the window is destroyed.
    if (tipo != QEvent::KeyPress || !ventana_ || !EntregaTeclaVentana(ventana_, objeto))
        return false;
    return manejador_(static_cast<QKeyEvent*>(evento));
}

bool EntregaTeclaVentana(const QWidget* ventana, const QObject* objeto)
{
    // isAncestorOf stops at a window boundary, so keys typed in a separate dialog opened over this
    // window do not count as inside it.
    const auto dentro = [ventana](const QWidget* w) { return w && (w == ventana || ventana->isAncestorOf(w)); };
    const auto* w = qobject_cast<const QWidget*>(objeto);
    if (!dentro(w))
        return false;
    const QWidget* foco = QApplication::focusWidget();
    // With the focus in a line edit, the delivery to that edit passes, and the same key travelling
    // up to the window is refused because w is no longer the focused widget.
    return dentro(foco) ? w == foco : w == ventana;
}

void MoverFoco(QWidget* desde, bool siguiente)
{
    if (!desde)
        return;
    // The focus chain is a ring, so the walk ends at a suitable control or back at the start, in
    // which case the focus stays put. Skipped are controls that Tab does not reach, hidden or
    // disabled ones and those of another window.
    QWidget* w = desde;
    do {
        w = siguiente ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w && w != desde
             && (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(desde->window()) || !w->isEnabled()
                 || w->window() != desde->window()));
    if (w && w != desde)
        w->setFocus(Qt::TabFocusReason);
}

} // namespace brv
