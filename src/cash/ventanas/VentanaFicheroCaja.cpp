/*
 * Gives the cash record windows a notes field, focus tracking, a second-currency display and
 * printing by format. Focus events travel from a dedicated filter to focoCampo, which remembers
 * the current field for the on-screen keyboard and reports fields that were left through
 * campoAbandonado. A derived window should create its line fields before calling crearNotas,
 * because that call hooks the fields existing at that moment. The currency display needs both
 * crearEtiquetasImporte and prepararImporteYNumero, and stays idle until both have run.
 */
#include "cash/ventanas/VentanaFicheroCaja.h"

#include "cash/ModIngresosGastos.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/modErrores.h"
#include "printing/ImprimirDocumento.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace brv {

bool SaleDelCampo(QWidget* control)
{
    // When a field receives its FocusOut, Qt already names the new control here, or null if no
    // widget of the application has the focus. A hidden control does not count as left, for
    // instance while its window closes.
    QWidget* nuevo = QApplication::focusWidget();
    return control->isVisible() && nuevo && nuevo != control && FormularioDe(nuevo) == FormularioDe(control);
}

VentanaFicheroCaja::VentanaFicheroCaja(DescripcionFichero descripcion, QWidget* padre)
    : VentanaFichero(std::move(descripcion), padre)
{
}

// Left to its QObject parent, the filter would be deleted only after this class's own part of the
// window is gone, while its callback still points here.
VentanaFicheroCaja::~VentanaFicheroCaja()
{
    // The focus watcher goes first: the window's closing moves the focus out
    // of its fields, and no focus event may reach the window once it is
    // being taken apart.
    delete filtroFoco_;
    filtroFoco_ = nullptr;
}

void VentanaFicheroCaja::crearNotas(int indice, QGridLayout* r, int fila)
{
    // Set first, because controlDeCampo uses this index to tell the notes from the line fields.
    indiceNotas_ = indice;
    // Indexes may have gaps: with 10 captions and index 12 the list grows to 13, the new places
    // holding null until filled.
    if (int(etiCampo.size()) <= indice)
        etiCampo.resize(size_t(indice + 1), nullptr);
    auto* eti = new QLabel(QStringLiteral("Observaciones:"), r->parentWidget());
    Observaciones = new QPlainTextEdit(r->parentWidget());
    Observaciones->setObjectName(QStringLiteral("bdCampo%1").arg(indice));
    // focoCampo identifies a field by this property; without it the notes would never become the
    // current field.
    Observaciones->setProperty("Index", indice);
    Observaciones->setProperty("Tag", QStringLiteral("ULTIMO"));
    // Tab leaves the notes as it leaves a line field, instead of typing a tab character.
    Observaciones->setTabChangesFocus(true);
    Observaciones->setMinimumHeight(70);
    eti->setBuddy(Observaciones);
    etiCampo[size_t(indice)] = eti;
    r->addWidget(eti, fila, 0, Qt::AlignTop);
    // The notes take every column after the caption: in a grid of four columns they span three.
    r->addWidget(Observaciones, fila, 1, 1, r->columnCount() > 1 ? r->columnCount() - 1 : 1);
    connect(Observaciones, &QPlainTextEdit::textChanged, this, [this] { alCambiar(); });
    Observaciones->installEventFilter(this);
    vigilarFoco(Observaciones);
    // Unused indexes hold null and are skipped. Line fields added after this call must be passed
    // to vigilarFoco separately.
    for (QLineEdit* c : bdCampo)
        if (c)
            vigilarFoco(c);

    // The keyboard button works on the notes as well as on the line fields.
    if (btnTeclado) {
        // The earlier connection to this window is dropped first, otherwise one click would run
        // two handlers.
        disconnect(btnTeclado, &QPushButton::clicked, this, nullptr);
        connect(btnTeclado, &QPushButton::clicked, this, [this] { tecladoCaja(); });
    }
}

void VentanaFicheroCaja::leerNotas(const dao::Recordset& rs)
{
    // Filling the notes fires textChanged, so alCambiar() runs on loading as it does on typing.
    Observaciones->setPlainText(FormatearValor(rs(QStringLiteral("Observaciones"))));
}

void VentanaFicheroCaja::escribirNotas(dao::Recordset& rs)
{
    rs.setValue(QStringLiteral("Observaciones"), Observaciones->toPlainText());
}

bool VentanaFicheroCaja::teclaNotas(QKeyEvent* evento)
{
    if (!Observaciones || QApplication::focusWidget() != Observaciones)
        return false;
    const int k = evento->key();
    // The keypad modifier is ignored so that the keypad's Enter counts too; with Shift, Ctrl or
    // Alt the key is left to others.
    if ((k != Qt::Key_Return && k != Qt::Key_Enter) || (evento->modifiers() & ~Qt::KeypadModifier))
        return false;
    // A written note takes the Enter as a new line, except in a quick add.
    if (!Observaciones->toPlainText().isEmpty() && AltaRapida.isEmpty()) {
        Observaciones->insertPlainText(QStringLiteral("\n"));
        return true;
    }
    // Reached with empty notes, or with any notes in a quick add. The key counts as used even if
    // nothing is pending, the answer is no or the save fails.
    if (estado().pendiente()
        && Mensaje(PreguntaGuardarDatos(descripcion().palabras), Botones::SiNo, Icono::Pregunta, windowTitle())
               == Respuesta::Si) {
        if (guarda_registro())
            despuesDeGuardarConIntro();
    }
    return true;
}

QAction* VentanaFicheroCaja::crearBotonImprimir(const QString& antes)
{
    // If no action has that name this is null, and Qt then appends the button and its separator at
    // the end of the toolbar.
    QAction* siguiente = toolFichero->findChild<QAction*>(antes);
    auto* imprimir = new QAction(QStringLiteral("Imprimir"), toolFichero);
    imprimir->setObjectName(QStringLiteral("imprimir"));
    imprimir->setToolTip(QStringLiteral("Imprimir (Ctrl+I)"));
    imprimir->setStatusTip(QStringLiteral("Imprime el ") + descripcion().palabras.Sustantivo
                           + QStringLiteral("según el formato de impresión elegido."));
    menuImprimir = new QMenu(this);
    imprimir->setMenu(menuImprimir);
    toolFichero->insertAction(siguiente, imprimir);
    toolFichero->insertSeparator(siguiente);
    if (auto* boton = qobject_cast<QToolButton*>(toolFichero->widgetForAction(imprimir))) {
        // The button itself prints at once, while its arrow opens the menu of formats.
        boton->setPopupMode(QToolButton::MenuButtonPopup);
        boton->setMinimumSize(56, 48);
        if (QWidget* otro = toolFichero->widgetForAction(toolFichero->actions().constFirst()))
            boton->setFont(otro->font());
    }
    // Both ways of printing go through ejecutarBoton: the bare key "imprimir" for the button, and
    // the key followed by a colon and the format text for a menu entry.
    connect(imprimir, &QAction::triggered, this, [this] { ejecutarBoton(QStringLiteral("imprimir")); });
    connect(menuImprimir, &QMenu::triggered, this, [this](QAction* a) {
        // An entry's text is that of the format it stands for.
        ejecutarBoton(QStringLiteral("imprimir:") + a->text());
    });
    // A failure to read the formats is shown but does not stop the window: the button stays, with
    // the entries added so far. With no company database open the menu is empty.
    try {
        if (BaseDatosEmpresaAbierta.isOpen())
            for (const QString& f : FormatosImpresion(BaseDatosEmpresaAbierta, descripcion().tabla))
                menuImprimir->addAction(f);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    return imprimir;
}

QString VentanaFicheroCaja::primerFormato() const
{
    return menuImprimir && !menuImprimir->actions().isEmpty() ? menuImprimir->actions().constFirst()->text()
                                                              : QString();
}

void VentanaFicheroCaja::imprimirConFormato(const QString& formato, const QString& textoEnAlta)
{
    if (formato.isEmpty())
        return;
    // Tested before the save question, so a record still being entered is told the message and
    // never asked about.
    if (estado().EnAlta) {
        Mensaje(textoEnAlta, Botones::Aceptar, Icono::Informacion, windowTitle());
        return;
    }
    // A true answer cancels the printing.
    if (comprueba_cambios())
        return;
    PeticionImpresionDocumento p;
    p.tabla = descripcion().tabla;
    p.CodigoFormato = ExtraerCodigo(formato);
    // The record is identified by the text of the first field in the window's description, read
    // after the pending changes have been dealt with.
    p.CodigoRegistro = textoCampo(descripcion().campos.front().indice);
    p.etiFormato2 = formato;
    ImprimirDocumento(p);
}

QLabel* VentanaFicheroCaja::Recuadro(QWidget* pagina, const QString& nombre)
{
    auto* l = new QLabel(pagina);
    l->setObjectName(nombre);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumHeight(32);
    return l;
}

// The labels are created as children of the page but not placed; the caller must lay them out.
// They exist without dual currency too, only hidden, so the pointers can be used either way.
void VentanaFicheroCaja::crearEtiquetasImporte(QWidget* pagina, int ancho)
{
    etiEuro1 = Recuadro(pagina, QStringLiteral("etiEuro1"));
    etiEuro1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiEuro1->setMinimumWidth(ancho);
    picMoneda1 = new QLabel(pagina);
    picMoneda1->setObjectName(QStringLiteral("picMoneda1"));
    etiEuro1->setVisible(MonedaDual);
    picMoneda1->setVisible(MonedaDual);
    etiCerrado = new QLabel(pagina);
    etiCerrado->setObjectName(QStringLiteral("etiCerrado"));
    QPalette rojo = etiCerrado->palette();
    rojo.setColor(QPalette::WindowText, QColor(0xa0, 0, 0));
    etiCerrado->setPalette(rojo);
    QFont negrita = etiCerrado->font();
    negrita.setBold(true);
    etiCerrado->setFont(negrita);
    etiCerrado->setWordWrap(true);
}

void VentanaFicheroCaja::prepararImporteYNumero(int numero, int importe)
{
    indiceImporte_ = importe;
    campo(importe)->setAlignment(Qt::AlignRight);
    InstalarFiltroCampo(campo(importe), TipoCampo::DecimalConSigno);
    // Runs on every change of the text, loaded or typed, so the second currency never lags behind
    // the amount.
    connect(campo(importe), &QLineEdit::textChanged, this, [this] { mostrarOtraMoneda(); });
    connect(campo(numero), &QLineEdit::textChanged, this, [this](const QString& t) {
        // Text that arrives while loading comes from the window itself; what the user types later
        // leaves the proposal as it was, so the two can be compared.
        if (cargando())
            numeroPropuesto = t;
    });
}

void VentanaFicheroCaja::mostrarOtraMoneda()
{
    // The amount may change before the labels exist or an amount field is chosen; nothing is shown
    // until then.
    if (etiEuro1 && picMoneda1 && indiceImporte_ >= 0)
        MostrarEnOtraMoneda(etiEuro1, picMoneda1, textoCampo(indiceImporte_), monedaMostrada);
}

void VentanaFicheroCaja::MostrarEnOtraMoneda(QLabel* valor, QLabel* nombre, const QString& importe, int moneda)
{
    if (!MonedaDual)
        return;
    // An empty amount clears the figure instead of showing a zero, but the currency name is still
    // written. Currency 1 is labelled with the name of 2, and any other value with the name of 1.
    valor->setText(importe.isEmpty() ? QString() : ImporteEnOtraMoneda(ConvertirTextoASingle(importe), moneda));
    nombre->setText(TextoDeMoneda(moneda == 1 ? 2 : 1));
}

void VentanaFicheroCaja::FormatearImporteAlSalir(QLineEdit* importe, int moneda)
{
    // Empty text and text that does not read as a number are left exactly as typed.
    if (!importe->text().isEmpty() && LeerNumeroRegional(importe->text()))
        importe->setText(FormatearValor(ConvertirTextoASingle(importe->text()), moneda == 1 ? 1 : 2));
}

QWidget* VentanaFicheroCaja::controlDeCampo(int indice) const
{
    // The notes are a QPlainTextEdit, kept apart from the line fields, so their index is resolved
    // before asking campo().
    if (indice == indiceNotas_)
        return Observaciones;
    return campo(indice);
}

void VentanaFicheroCaja::tecladoCaja()
{
    QWidget* c = controlDeCampo(campoActual_);
    if (!c)
        return;
    const bool notas = c == Observaciones;
    const std::optional<QString> texto = MostrarTeclado(2, notas ? Observaciones->toPlainText() : TextoControl(c));
    // No value means the keyboard gave no text back and the field is kept; an empty text is a real
    // answer and clears it.
    if (!texto)
        return;
    if (notas)
        Observaciones->setPlainText(*texto);
    else
        FijarTextoControl(c, *texto);
    // The focus returns to the field first, so that MoverFoco starts from there and not from the
    // keyboard.
    c->setFocus();
    MoverFoco(c, true);
}

namespace {
// The window sees every event twice (its filter is on the application and on
// the fields); the focus of the fields is watched by a filter of its own.
class FiltroFoco : public QObject {
public:
    FiltroFoco(QObject* padre, std::function<void(QWidget*, bool, Qt::FocusReason)> aviso)
        : QObject(padre), aviso_(std::move(aviso))
    {
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)
            if (auto* w = qobject_cast<QWidget*>(objeto))
                aviso_(w, evento->type() == QEvent::FocusIn, static_cast<QFocusEvent*>(evento)->reason());
        // The event is only observed; false lets the field handle its focus as usual.
        return false;
    }

private:
    std::function<void(QWidget*, bool, Qt::FocusReason)> aviso_;
};
} // namespace

void VentanaFicheroCaja::vigilarFoco(QWidget* control)
{
    // One filter, made on first use, serves every watched control. Qt does not install the same
    // filter twice on an object, so watching a control again does not double its notices.
    if (!filtroFoco_)
        filtroFoco_ = new FiltroFoco(this, [this](QWidget* w, bool entra, Qt::FocusReason razon) {
            focoCampo(w, entra, razon);
        });
    control->installEventFilter(filtroFoco_);
}

void VentanaFicheroCaja::focoCampo(QWidget* w, bool entra, Qt::FocusReason razon)
{
    const QVariant indice = w->property("Index");
    // The index must lead back to this same widget, which discards other controls that merely
    // carry an "Index" property.
    if (!indice.isValid() || controlDeCampo(indice.toInt()) != w)
        return;
    if (entra) {
        campoActual_ = indice.toInt();
    } else if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && SaleDelCampo(w)
               && !cargando()) {
        campoAbandonado(indice.toInt());
    }
}

} // namespace brv
