/*
 * Dialog that asks which documents to print, on which printer and in how many copies, and then
 * prints them, writes a PDF or sends that PDF by mail. The constructor builds the widgets, and the
 * caller then sets the table, format and record before the first show, when Form_Load fills the
 * lists from them. Printing gathers the whole screen into one request through Peticion; the PDF
 * and mail buttons use the current record alone, through crearPdf. The three output buttons raise
 * a shared busy state while they work, and their outcome is written in the label above the
 * buttons.
 */
#include "printing/ventanas/frmImprimirDocumentos.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "printing/DocumentoHtml.h"
#include "printing/DocumentoPdf.h"
#include "printing/ventanas/frmCorreos.h"
#include "printing/ventanas/BotonImpresion.h"

#include <QButtonGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace brv {
namespace {

// Panel that belongs to padre. Controls created inside it are enabled and disabled along with it,
// which the mode handlers below rely on.
QFrame* marco(QWidget* padre, const char* nombre)
{
    auto* f = new QFrame(padre);
    f->setObjectName(QString::fromLatin1(nombre));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

} // namespace

// Builds the controls and connects them, but reads nothing about the table or record, because the
// caller assigns those members after construction. Texts and lists that depend on them are left to
// Form_Load; until then the four mode buttons have no caption and the combos are empty.
frmImprimirDocumentos::frmImprimirDocumentos(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmImprimirDocumentos"));
    setModal(true);

    etiFormato1 = new QLabel(QStringLiteral("Formato:"), this);
    etiFormato1->setObjectName(QStringLiteral("etiFormato1"));
    etiFormato2 = new QLabel(QStringLiteral("Formato de Prueba"), this);
    etiFormato2->setObjectName(QStringLiteral("etiFormato2"));
    etiFormato2->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* filaFormato = new QHBoxLayout;
    filaFormato->addWidget(etiFormato1);
    filaFormato->addWidget(etiFormato2, 1);

    // ---- the four ways of choosing records
    auto* registros = new QGroupBox(QStringLiteral("Registros"), this);
    optActual = new QRadioButton(registros);
    optSeleccion = new QRadioButton(registros);
    optBusqueda = new QRadioButton(registros);
    optTodos = new QRadioButton(registros);
    // The group makes the four modes exclusive and numbers them 0 to 3 in the order listed.
    // Peticion asks the buttons themselves which one is checked, not the group's numbers.
    auto* modos = new QButtonGroup(this);
    int n = 0;
    for (auto [o, nombre] : {std::pair{optActual, "optActual"}, std::pair{optSeleccion, "optSeleccion"},
                             std::pair{optBusqueda, "optBusqueda"}, std::pair{optTodos, "optTodos"}}) {
        o->setObjectName(QString::fromLatin1(nombre));
        modos->addButton(o, n++);
    }
    optActual->setChecked(true);

    frameSeleccion = marco(registros, "frameSeleccion");
    auto* rejillaSel = new QGridLayout(frameSeleccion);
    comOperador2 = new QComboBox(frameSeleccion);
    comOperador2->setObjectName(QStringLiteral("comOperador2"));
    // Two condition rows with the same four controls. Just the tick box is visible at first;
    // on_chkSeleccion_clicked shows the rest of a row when it is ticked.
    for (int i = 0; i < 2; ++i) {
        chkSeleccion[size_t(i)] = new QCheckBox(QStringLiteral("Condición %1").arg(i + 1), frameSeleccion);
        chkSeleccion[size_t(i)]->setObjectName(QStringLiteral("chkSeleccion%1").arg(i));
        comCampoSeleccion[size_t(i)] = new QComboBox(frameSeleccion);
        comCampoSeleccion[size_t(i)]->setObjectName(QStringLiteral("comCampoSeleccion%1").arg(i));
        comOperador1[size_t(i)] = new QComboBox(frameSeleccion);
        comOperador1[size_t(i)]->setObjectName(QStringLiteral("comOperador1%1").arg(i));
        texSeleccion[size_t(i)] = new QLineEdit(frameSeleccion);
        texSeleccion[size_t(i)]->setObjectName(QStringLiteral("texSeleccion%1").arg(i));
        rejillaSel->addWidget(chkSeleccion[size_t(i)], i, 0);
        rejillaSel->addWidget(comCampoSeleccion[size_t(i)], i, 1);
        rejillaSel->addWidget(comOperador1[size_t(i)], i, 2);
        rejillaSel->addWidget(texSeleccion[size_t(i)], i, 3);
        comCampoSeleccion[size_t(i)]->setMinimumWidth(170);
        comCampoSeleccion[size_t(i)]->hide();
        comOperador1[size_t(i)]->hide();
        texSeleccion[size_t(i)]->hide();
    }
    // The Y/O operator sits at the end of the first row and joins the two conditions. It is shown
    // and hidden with the first tick box.
    rejillaSel->addWidget(comOperador2, 0, 4);
    rejillaSel->setColumnStretch(3, 1);
    comOperador2->hide();

    frameBusqueda = marco(registros, "frameBusqueda");
    comCampoBusqueda = new QComboBox(frameBusqueda);
    comCampoBusqueda->setObjectName(QStringLiteral("comCampoBusqueda"));
    comCampoBusqueda->setMinimumWidth(170);
    texBusqueda = new QLineEdit(frameBusqueda);
    texBusqueda->setObjectName(QStringLiteral("texBusqueda"));
    // These three are exclusive among themselves because they share frameBusqueda as parent, so
    // choosing one does not disturb the record mode chosen in the outer group.
    optBusEmpieza = new QRadioButton(QStringLiteral("Empieza por"), frameBusqueda);
    optBusContiene = new QRadioButton(QStringLiteral("Contiene"), frameBusqueda);
    optBusTermina = new QRadioButton(QStringLiteral("Termina por"), frameBusqueda);
    chkBusMayusculas = new QCheckBox(QStringLiteral("Mayus/Minus"), frameBusqueda);
    optBusEmpieza->setObjectName(QStringLiteral("optBusEmpieza"));
    optBusContiene->setObjectName(QStringLiteral("optBusContiene"));
    optBusTermina->setObjectName(QStringLiteral("optBusTermina"));
    chkBusMayusculas->setObjectName(QStringLiteral("chkBusMayusculas"));
    optBusEmpieza->setChecked(true);
    auto* rejillaBus = new QGridLayout(frameBusqueda);
    rejillaBus->addWidget(comCampoBusqueda, 0, 0);
    rejillaBus->addWidget(texBusqueda, 0, 1, 1, 3);
    rejillaBus->addWidget(optBusEmpieza, 1, 0);
    rejillaBus->addWidget(optBusContiene, 1, 1);
    rejillaBus->addWidget(optBusTermina, 1, 2);
    rejillaBus->addWidget(chkBusMayusculas, 1, 3);
    rejillaBus->setColumnStretch(1, 1);

    auto* columna = new QVBoxLayout(registros);
    columna->addWidget(optActual);
    columna->addWidget(optSeleccion);
    columna->addWidget(frameSeleccion);
    columna->addWidget(optBusqueda);
    columna->addWidget(frameBusqueda);
    columna->addWidget(optTodos);

    // ---- printer and copies
    Label1 = new QLabel(QStringLiteral("Impresora"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    comImpresora = new QComboBox(this);
    comImpresora->setObjectName(QStringLiteral("comImpresora"));
    // The width follows the minimum length of 30 characters instead of the longest printer name,
    // so a long network name cannot stretch the dialog.
    comImpresora->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    comImpresora->setMinimumContentsLength(30);
    btnPropiedades = new QPushButton(QStringLiteral("Propiedades…"), this);
    btnPropiedades->setObjectName(QStringLiteral("btnPropiedades"));
    btnPropiedades->setToolTip(QStringLiteral("Propiedades de la impresora"));
    etiCampo = new QLabel(QStringLiteral("Copias:"), this);
    etiCampo->setObjectName(QStringLiteral("etiCampo"));
    texCopias = new QLineEdit(this);
    texCopias->setObjectName(QStringLiteral("texCopias"));
    texCopias->setMaximumWidth(60);
    // Digits alone reach the box.
    texCopias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), texCopias));
    // Routes the box's events through eventFilter, which selects its text on focus.
    texCopias->installEventFilter(this);
    updownCopiasMas = new QToolButton(this);
    updownCopiasMas->setObjectName(QStringLiteral("updownCopiasMas"));
    updownCopiasMas->setArrowType(Qt::UpArrow);
    updownCopiasMenos = new QToolButton(this);
    updownCopiasMenos->setObjectName(QStringLiteral("updownCopiasMenos"));
    updownCopiasMenos->setArrowType(Qt::DownArrow);
    auto* filaImpresora = new QHBoxLayout;
    filaImpresora->addWidget(Label1);
    filaImpresora->addWidget(comImpresora, 1);
    filaImpresora->addWidget(btnPropiedades);
    filaImpresora->addSpacing(12);
    filaImpresora->addWidget(etiCampo);
    filaImpresora->addWidget(texCopias);
    filaImpresora->addWidget(updownCopiasMas);
    filaImpresora->addWidget(updownCopiasMenos);

    // Never added to a layout and kept hidden: it serves as a checked list of record codes, filled
    // with one row by Form_Load and read by crearPdf.
    lvRegistros = new QListWidget(this);
    lvRegistros->setObjectName(QStringLiteral("lvRegistros"));
    lvRegistros->hide();

    etiResultado = new QLabel(this);
    etiResultado->setObjectName(QStringLiteral("etiResultado"));
    etiResultado->setWordWrap(true);
    // Lets the user select and copy the message, for instance the path of the PDF just written.
    etiResultado->setTextInteractionFlags(Qt::TextSelectableByMouse);

    btnImprimir = BotonImpresion(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnEmail = BotonImpresion(this, "btnEmail", QStringLiteral("&E-Mail"));
    btnWeb = BotonImpresion(this, "btnWeb", QStringLiteral("Crear PDF"));
    btnSalir = BotonImpresion(this, "btnSalir", QStringLiteral("&Salir"));
    btnSalir->setCancel(true);
    auto* filaBotones = new QHBoxLayout;
    filaBotones->addWidget(btnImprimir);
    filaBotones->addWidget(btnEmail);
    filaBotones->addWidget(btnWeb);
    filaBotones->addStretch(1);
    filaBotones->addWidget(btnSalir);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(filaFormato);
    todo->addWidget(registros);
    todo->addLayout(filaImpresora);
    todo->addWidget(etiResultado);
    todo->addLayout(filaBotones);

    // The clicked signal comes from the user's action and not from setChecked. Code that changes
    // the mode itself must therefore call the matching handler afterwards, or the panels keep
    // their old state.
    connect(optActual, &QRadioButton::clicked, this, &frmImprimirDocumentos::on_optActual_clicked);
    connect(optSeleccion, &QRadioButton::clicked, this, &frmImprimirDocumentos::on_optSeleccion_clicked);
    connect(optBusqueda, &QRadioButton::clicked, this, &frmImprimirDocumentos::on_optBusqueda_clicked);
    connect(optTodos, &QRadioButton::clicked, this, &frmImprimirDocumentos::on_optTodos_clicked);
    for (int i = 0; i < 2; ++i)
        connect(chkSeleccion[size_t(i)], &QCheckBox::clicked, this, [this, i] { on_chkSeleccion_clicked(i); });
    connect(btnPropiedades, &QPushButton::clicked, this, &frmImprimirDocumentos::on_btnPropiedades_clicked);
    // Properties belong to the printer they were chosen for. Changing the printer drops them, so a
    // page layout set for one is not applied to another.
    connect(comImpresora, &QComboBox::currentIndexChanged, this, [this] { propiedades_.reset(); });
    connect(updownCopiasMas, &QToolButton::clicked, this, [this] { on_updownCopias_change(1); });
    connect(updownCopiasMenos, &QToolButton::clicked, this, [this] { on_updownCopias_change(-1); });
    connect(btnImprimir, &TobrelButton::Click, this, &frmImprimirDocumentos::on_btnImprimir_clicked);
    connect(btnEmail, &TobrelButton::Click, this, &frmImprimirDocumentos::on_btnEmail_clicked);
    connect(btnWeb, &TobrelButton::Click, this, &frmImprimirDocumentos::on_btnWeb_clicked);
    connect(btnSalir, &TobrelButton::Click, this, &frmImprimirDocumentos::on_btnSalir_clicked);
    // Brings the panels into line with the initial mode: optActual is checked, so optSeleccion is
    // not and both panels start disabled.
    on_optSeleccion_clicked();
}

frmImprimirDocumentos::~frmImprimirDocumentos() = default;

// Loads once, on the first show, when the caller has already set the table and record. The flag
// matters because Form_Load appends to the combos without clearing them, so a second run would
// duplicate their entries. Loading comes before the base handler so that the texts are in place
// when the dialog appears.
void frmImprimirDocumentos::showEvent(QShowEvent* evento)
{
    if (!cargado_) {
        cargado_ = true;
        Form_Load();
    }
    QDialog::showEvent(evento);
}

// Fills what depends on the table, the record and the installed printers. A failure to read the
// columns is shown and the rest still loads, so the dialog opens with the current record available
// even if the column lists are empty.
void frmImprimirDocumentos::Form_Load()
{
    lvRegistros->clear();
    const TextosImpresion t = TextosDialogoImpresion(tabla);
    setWindowTitle(t.titulo);
    optActual->setText(t.actual);
    optSeleccion->setText(t.seleccion);
    optBusqueda->setText(t.busqueda);
    optTodos->setText(t.todos);

    // The column lists: the table's columns, the second one shown; a table
    // that is not one of the formats' is said once and lists nothing.
    if (TablaImprimible(tabla)) {
        try {
            QStringList columnas;
            for (const dao::Field& f : BaseDatosEmpresaAbierta.TableDefinition(tabla).Fields)
                columnas << f.Name;
            for (QComboBox* c : {comCampoSeleccion[0], comCampoSeleccion[1], comCampoBusqueda}) {
                // With columns A, B and C the combo shows B. A table with a single column keeps
                // the combo's own choice, since index 1 would not exist.
                c->addItems(columnas);
                if (columnas.size() > 1)
                    c->setCurrentIndex(1);
            }
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    } else {
        resultado(TextoTablaNoImprimible(tabla));
    }
    for (QComboBox* c : comOperador1) {
        c->addItems(OperadoresImpresion());
        c->setCurrentIndex(0);
    }
    comOperador2->addItems({QStringLiteral("Y"), QStringLiteral("O")});
    comOperador2->setCurrentIndex(0);

    // The installed printers, the program's own shown.
    btnPropiedades->setEnabled(false);
    const int posicion = LlenarComboImpresoras(comImpresora);
    if (comImpresora->count() > 0) {
        // A negative position, meaning no match in the list, becomes 0 and shows the first
        // printer. The properties button was disabled above and is enabled here because there is
        // now a printer to open it for.
        comImpresora->setCurrentIndex(std::max(posicion, 0));
        btnPropiedades->setEnabled(true);
    } else {
        resultado(TextoSinImpresoraDocumentos());
    }

    // The current record is the one row of the hidden list and starts checked, so crearPdf passes
    // exactly its code as marked.
    auto* fila = new QListWidgetItem(CodigoRegistro, lvRegistros);
    fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
    fila->setCheckState(Qt::Checked);

    texCopias->setText(QString::number(CopiasIniciales(tabla, CodigoRegistro)));
    CentrarFormulario(this);
}

// The selection waits for a zero timer because a mouse click gives the focus first and places the
// cursor afterwards, which would undo a selection made at once. The box is the timer's context, so
// nothing runs if it has been destroyed. The event itself goes on to the base class.
bool frmImprimirDocumentos::eventFilter(QObject* objeto, QEvent* evento)
{
    // The copies box selects its whole text when it gets the focus.
    if (objeto == texCopias && evento->type() == QEvent::FocusIn)
        QTimer::singleShot(0, texCopias, [this] { texCopias->selectAll(); });
    return QDialog::eventFilter(objeto, evento);
}

// Shares the selection handler, which reads optSeleccion: with another mode checked it finds false
// and disables both panels.
void frmImprimirDocumentos::on_optActual_clicked() { on_optSeleccion_clicked(); }

void frmImprimirDocumentos::on_optTodos_clicked() { on_optSeleccion_clicked(); }

// Serves three modes: it enables the conditions when optSeleccion is checked and always disables
// the search.
void frmImprimirDocumentos::on_optSeleccion_clicked()
{
    const bool si = optSeleccion->isChecked();
    frameSeleccion->setEnabled(si);
    for (QCheckBox* c : chkSeleccion)
        c->setEnabled(si);
    frameBusqueda->setEnabled(false);
    // A child disabled explicitly stays disabled when its parent is enabled again, so each control
    // listed here must also be in the list of on_optBusqueda_clicked. The Mayus/Minus box is not
    // listed, but goes grey with its frame.
    for (QWidget* w : std::initializer_list<QWidget*>{comCampoBusqueda, optBusEmpieza, optBusContiene, optBusTermina,
                                                      texBusqueda})
        w->setEnabled(false);
}

// Counterpart of on_optSeleccion_clicked: enables the search controls one by one, since they were
// disabled one by one, and switches the conditions off.
void frmImprimirDocumentos::on_optBusqueda_clicked()
{
    const bool si = optBusqueda->isChecked();
    frameBusqueda->setEnabled(si);
    for (QWidget* w : std::initializer_list<QWidget*>{comCampoBusqueda, optBusEmpieza, optBusContiene, optBusTermina,
                                                      texBusqueda, chkBusMayusculas})
        w->setEnabled(si);
    frameSeleccion->setEnabled(false);
    for (QCheckBox* c : chkSeleccion)
        c->setEnabled(false);
}

// Shows or hides the rest of condition i (0 or 1). Ticking it resets its column and operator to
// the first entry, replacing the second column that Form_Load had shown, while the text typed
// earlier is kept. Unticking hides the controls without clearing them; Peticion passes the tick
// along with their contents.
void frmImprimirDocumentos::on_chkSeleccion_clicked(int i)
{
    const size_t k = size_t(i);
    const bool si = chkSeleccion[k]->isChecked();
    if (si) {
        // An empty column list gets -1, no selection, instead of an index that does not exist.
        comCampoSeleccion[k]->setCurrentIndex(comCampoSeleccion[k]->count() > 0 ? 0 : -1);
        comOperador1[k]->setCurrentIndex(0);
        if (i == 0)
            comOperador2->setCurrentIndex(0);
    }
    comCampoSeleccion[k]->setVisible(si);
    comOperador1[k]->setVisible(si);
    texSeleccion[k]->setVisible(si);
    if (i == 0)
        comOperador2->setVisible(si);
}

void frmImprimirDocumentos::on_btnPropiedades_clicked()
{
    // The paper, orientation and sides set here hold for this dialog's
    // prints on the printer shown.
    auto impresora = std::make_shared<QPrinter>();
    // Reopening starts from the page layout accepted before. The work is done on a new QPrinter,
    // so cancelling the dialog leaves the earlier choice untouched.
    if (propiedades_)
        impresora->setPageLayout(propiedades_->pageLayout());
    impresora->setPrinterName(comImpresora->currentData().toString());
    // When this callback is set it takes the place of the system dialog, and whatever it leaves in
    // the printer is kept without asking for acceptance.
    if (mostrarPropiedades) {
        mostrarPropiedades(*impresora);
        propiedades_ = impresora;
        return;
    }
    QPrintDialog d(impresora.get(), this);
    d.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (d.exec() == QDialog::Accepted)
        propiedades_ = impresora;
}

// Moves the copies by paso and keeps the result between 0 and kMaximoCopias: at 0, the down arrow
// stays at 0. An empty box reads as 0, so the up arrow gives 1. Typed numbers are not limited
// here; Peticion hands over the text as it stands.
void frmImprimirDocumentos::on_updownCopias_change(int paso)
{
    const int actual = texCopias->text().toInt();
    texCopias->setText(QString::number(std::clamp(actual + paso, 0, kMaximoCopias)));
}

// Takes a snapshot of the screen without checking it. Controls of the modes not chosen are copied
// too, with modo telling which of them was chosen; if none of the other three is checked, the mode
// is the current record.
PeticionImpresionDocumentos frmImprimirDocumentos::Peticion() const
{
    PeticionImpresionDocumentos p;
    p.tabla = tabla;
    p.CodigoFormato = CodigoFormato;
    p.CodigoRegistro = CodigoRegistro;
    p.modo = optSeleccion->isChecked()  ? ModoImpresion::Seleccion
             : optBusqueda->isChecked() ? ModoImpresion::Busqueda
             : optTodos->isChecked()    ? ModoImpresion::Todos
                                        : ModoImpresion::Actual;
    // Each condition goes as tick, column, operator and text, in that order, whether ticked or
    // not.
    for (size_t i = 0; i < 2; ++i)
        p.condiciones[i] = {chkSeleccion[i]->isChecked(), comCampoSeleccion[i]->currentText(),
                            comOperador1[i]->currentText(), texSeleccion[i]->text()};
    // Anything but O joins with Y, including an empty combo.
    p.unirConY = comOperador2->currentText() != QLatin1String("O");
    p.campoBusqueda = comCampoBusqueda->currentText();
    p.textoBusqueda = texBusqueda->text();
    p.posicion = optBusContiene->isChecked()  ? PosicionBusqueda::Contiene
                 : optBusTermina->isChecked() ? PosicionBusqueda::Termina
                                              : PosicionBusqueda::Empieza;
    p.mayusculas = chkBusMayusculas->isChecked();
    p.copias = texCopias->text();
    p.impresora = comImpresora->currentData().toString();
    // Without chosen properties the member is not assigned. Otherwise the function holds its own
    // shared pointer, so the request keeps its settings even if a printer change resets
    // propiedades_ in the meantime.
    if (const std::shared_ptr<QPrinter> elegidas = propiedades_) {
        p.propiedades = [elegidas](QPrinter& i) {
            i.setPageLayout(elegidas->pageLayout());
            i.setDuplex(elegidas->duplex());
        };
    }
    return p;
}

// Sets the flag and the four buttons together. The handlers also test the flag, so a click or call
// that arrives while work is under way does nothing. It is a plain switch, not a counter, so one
// call with false ends the busy state.
void frmImprimirDocumentos::ocupado(bool si)
{
    ocupado_ = si;
    for (QWidget* b : std::initializer_list<QWidget*>{btnImprimir, btnEmail, btnWeb, btnSalir})
        b->setEnabled(!si);
}

void frmImprimirDocumentos::resultado(const QString& texto)
{
    etiResultado->setText(texto);
}

// Prints the request and reports it in one of three ways: a reason or failures, nothing printed,
// or a success summary. The busy state ends before any message box opens. Records may have been
// printed even when the first way is taken, since failures are tested before the printed list.
void frmImprimirDocumentos::on_btnImprimir_clicked()
{
    if (ocupado_)
        return;
    ocupado(true);
    const ResultadoImpresionDocumentos r = ImprimirDocumentos(Peticion(), imprimir);
    ocupado(false);
    const QString texto = TextoResultadoImpresion(r);
    if (!r.motivo.isEmpty() || !r.fallos.isEmpty()) {
        resultado(texto);
        // A reason already shown during printing is not shown in a second box, but it is still
        // written in the label. If records failed, the box appears in any case.
        if (!r.motivoMostrado || !r.fallos.isEmpty())
            Mensaje(texto, Botones::Aceptar, Icono::Exclamacion, windowTitle());
        return;
    }
    if (r.impresos.isEmpty()) {
        resultado(texto);
        Mensaje(texto, Botones::Aceptar, Icono::Informacion, windowTitle());
        return;
    }
    // Printing only number 125 gives "Impreso el nº 125."; three records at two copies give
    // "Impresos 3 registros, 2 copias de cada uno." Any further text from the result follows on a
    // second line.
    QString hecho = r.impresos.size() == 1
                        ? QStringLiteral("Impreso el nº %1").arg(r.impresos.front())
                        : QStringLiteral("Impresos %1 registros").arg(r.impresos.size());
    if (r.copias > 1)
        hecho += QStringLiteral(", %1 copias de cada uno").arg(r.copias);
    resultado(hecho + QLatin1Char('.') + (texto.isEmpty() ? QString() : QLatin1Char('\n') + texto));
}

// Writes the PDF of the current record, whatever mode is chosen, and returns its path. An empty
// return means failure and that the user has already been told, so callers just stop. ficheroPdf_
// changes on success alone.
QString frmImprimirDocumentos::crearPdf()
{
    const std::optional<qint32> numero = NumeroRegistroImpresion(CodigoRegistro);
    if (!numero) {
        const QString t =
            QStringLiteral("El registro actual («%1») no tiene un número con el que crear el PDF.").arg(CodigoRegistro);
        resultado(t);
        Mensaje(t, Botones::Aceptar, Icono::Exclamacion, windowTitle());
        return QString();
    }
    QStringList marcadas;
    for (int i = 0; i < lvRegistros->count(); ++i)
        if (lvRegistros->item(i)->checkState() == Qt::Checked)
            marcadas << lvRegistros->item(i)->text();
    const ResultadoDocumentoPdf r = imprimirDocumentoPdf(CodigoFormato, *numero, marcadas);
    if (!r.escrito()) {
        resultado(r.motivo);
        Mensaje(r.motivo, Botones::Aceptar, Icono::Exclamacion, windowTitle());
        return QString();
    }
    ficheroPdf_ = r.ruta;
    QString t = QStringLiteral("PDF creado: %1").arg(r.ruta);
    // Parts left out do not make the PDF fail: it is still returned, with those parts named in the
    // label.
    if (!r.omitidos.isEmpty())
        t += QStringLiteral("\nNo se incluyó: ") + r.omitidos.join(QStringLiteral("; "));
    resultado(t);
    return r.ruta;
}

void frmImprimirDocumentos::on_btnWeb_clicked()
{
    if (ocupado_)
        return;
    ocupado(true);
    const QString ruta = crearPdf();
    ocupado(false);
    if (!ruta.isEmpty())
        EjecutarShell(ruta, QStringLiteral("open"));
}

// Writes the HTML page and the PDF, then opens the mail window. A record without a number skips
// the page silently, because crearPdf then reports that same problem once and ends the action.
void frmImprimirDocumentos::on_btnEmail_clicked()
{
    if (ocupado_)
        return;
    ocupado(true);
    // The page of the document for a mail reader; the mail carries the PDF
    // written now, never an older one.
    if (const std::optional<qint32> n = NumeroRegistroImpresion(CodigoRegistro))
        GenerarDocumentoHtml(CodigoFormato, *n);
    const QString ruta = crearPdf();
    ocupado(false);
    if (ruta.isEmpty())
        return;
    // The mail window is given no arguments, so recipient and attachment must be set in these
    // variables before it opens, by either route below.
    CorreoDestinatario = DestinatarioCorreoRegistro(tabla, CodigoRegistro);
    CorreoAdjunto = ruta;
    if (abrirCorreo) {
        abrirCorreo();
        return;
    }
    frmCorreos correo(this);
    correo.exec();
}

// Leaves through reject, and not while work is under way.
void frmImprimirDocumentos::on_btnSalir_clicked()
{
    if (!ocupado_)
        reject();
}

// Registers the function that opens this dialog when a document is to be printed. The members must
// be set before exec, because showing the dialog runs Form_Load, which reads them. The dialog is
// local and modal, so the call returns when the user closes it, and each request starts with a
// fresh one.
void RegistrarDialogoImpresion()
{
    RegistrarImpresorDocumentos([](const PeticionImpresionDocumento& p) {
        frmImprimirDocumentos d(QApplication::activeWindow());
        d.tabla = p.tabla;
        d.CodigoFormato = p.CodigoFormato;
        d.CodigoRegistro = p.CodigoRegistro;
        d.etiFormato2->setText(p.etiFormato2);
        d.exec();
    });
}

} // namespace brv
