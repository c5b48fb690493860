/*
 * Runs a modal search over one table: the caller fills in the public fields, calls exec() and
 * reads the choice afterwards. The first show event turns those fields into columns, captions and
 * field lists, then applies any preset range and, if asked, loads the rows. Each load gathers the
 * state of the controls into one set of criteria, has a query prepared from it and fills the row
 * model that the list shows. Key presses, buttons and double clicks end in the same few slots, so
 * a choice or a cancel takes one path however it was made. The end of the code registers this
 * dialog and the on-screen keyboard for routines that cannot name them directly.
 */
#include "ui/frmBuscar.h"

#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/RegistroVentanas.h"
#include "core/modErrores.h"
#include "core/modTelefonos.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/settings/Configuracion.h"
#include "core/ventanas/AbrirFicha.h"
#include "ui/ListaBusqueda.h"
#include "ui/frmTeclado.h"
#include "ui/frmUtiCalculadora.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace brv {
namespace {

// The phone book is the exception in three places: it is read from its own database, its first
// field is preselected, and its second result comes from another column.
const QString kTelefonos = QStringLiteral("Telefonos");

// Design size of the dialog and of its buttons, in pixels (1 px = 15 twips),
// the buttons a little larger than designed so a finger hits them.
constexpr int kAncho = 6915 / 15 + 260;
constexpr int kAlto = 5970 / 15 + 140;

// The panel belongs to padre through Qt's parent link, so nobody deletes it by hand.
QFrame* Marco(QWidget* padre)
{
    auto* f = new QFrame(padre);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

} // namespace

// Only builds and wires the controls. The caller sets tabla, modelo and the other inputs after
// this returns, so nothing here may depend on them; the captions that name records are provisional
// until PrepararLista replaces them.
frmBuscar::frmBuscar(QWidget* padre) : DialogoEleccion(padre)
{
    setWindowTitle(QStringLiteral("Buscar Registros"));
    modeloFilas_ = new ModeloBusqueda(this);

    optTodos = new QRadioButton(QStringLiteral("&Todos los registros"), this);
    optSeleccion = new QRadioButton(QStringLiteral("&Selección de registros"), this);
    optBusqueda = new QRadioButton(QStringLiteral("&Busqueda de registros"), this);
    // Keeps the three search modes exclusive among themselves. The three match options further
    // down have frameBusqueda as parent and exclude each other there, so one choice of each kind
    // can stand at the same time.
    auto* modos = new QButtonGroup(this);
    for (QRadioButton* o : {optTodos, optSeleccion, optBusqueda})
        modos->addButton(o);
    optBusqueda->setChecked(true);

    frameSeleccion = Marco(this);
    comCampoSeleccion = new QComboBox(frameSeleccion);
    etiCampo[0] = new QLabel(QStringLiteral("Desde:"), frameSeleccion);
    etiCampo[1] = new QLabel(QStringLiteral("Hasta:"), frameSeleccion);
    texSeleccion[0] = new QLineEdit(frameSeleccion);
    texSeleccion[1] = new QLineEdit(frameSeleccion);
    auto* filaSel = new QHBoxLayout(frameSeleccion);
    filaSel->addWidget(comCampoSeleccion, 2);
    filaSel->addWidget(etiCampo[0]);
    filaSel->addWidget(texSeleccion[0], 1);
    filaSel->addWidget(etiCampo[1]);
    filaSel->addWidget(texSeleccion[1], 1);

    frameBusqueda = Marco(this);
    comCampoBusqueda = new QComboBox(frameBusqueda);
    optBusEmpieza = new QRadioButton(QStringLiteral("&Empieza por"), frameBusqueda);
    optBusContiene = new QRadioButton(QStringLiteral("&Contiene"), frameBusqueda);
    optBusTermina = new QRadioButton(QStringLiteral("&Termina por"), frameBusqueda);
    optBusContiene->setChecked(true);
    texBusqueda = new QLineEdit(frameBusqueda);
    auto* como = new QVBoxLayout;
    como->setSpacing(2);
    for (QRadioButton* o : {optBusEmpieza, optBusContiene, optBusTermina})
        como->addWidget(o);
    auto* filaBus = new QHBoxLayout(frameBusqueda);
    filaBus->addWidget(comCampoBusqueda, 2);
    filaBus->addLayout(como);
    filaBus->addWidget(texBusqueda, 2);

    lista_ = new ListaBusqueda(this, modeloFilas_);
    lvRegistros = lista_->vista();

    etiCampo[5] = new QLabel(QStringLiteral("Registros mostrados:"), this);
    etiCampo[5]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Stays hidden until a load has a count to show.
    etiCampo[5]->hide();
    chkCaja = new QCheckBox(QStringLiteral("Mostrar Solo Caja Actual"), this);
    chkCaja->hide();

    btnSeleccionar = CrearBotonTactil(QStringLiteral("&Seleccionar"), this, 120, 56);
    btnSeleccionar->setToolTip(QStringLiteral("Selecciona el elemento resaltado de la lista"));
    btnCancelar = CrearBotonTactil(QStringLiteral("&Cancelar"), this, 120, 56);
    btnCancelar->setToolTip(QStringLiteral("Abandona esta ventana sin seleccionar ningún elemento"));
    btnActualizar = CrearBotonTactil(QStringLiteral("&Actualizar (F5)"), this, 150, 56);
    btnActualizar->setToolTip(QStringLiteral("Actualiza el contenido de la lista - F5"));
    btnActualizar->setDefault(true);
    btnTeclado = CrearBotonTactil(QStringLiteral("Teclado"), this, 100, 56);
    btnTeclado->setToolTip(QStringLiteral("Activa la ventana del teclado en pantalla"));
    for (QPushButton* b : {btnSeleccionar, btnCancelar, btnActualizar, btnTeclado}) {
        QFont f = b->font();
        f.setPointSize(11);
        b->setFont(f);
    }

    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(optTodos);
    cabeza->addStretch();
    auto* pie = new QHBoxLayout;
    pie->addWidget(btnSeleccionar);
    pie->addWidget(btnCancelar);
    pie->addWidget(btnActualizar);
    pie->addWidget(chkCaja);
    pie->addStretch();
    pie->addWidget(btnTeclado);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cabeza);
    todo->addWidget(optSeleccion);
    todo->addWidget(frameSeleccion);
    todo->addWidget(optBusqueda);
    todo->addWidget(frameBusqueda);
    todo->addWidget(lvRegistros, 1);
    todo->addWidget(etiCampo[5]);
    todo->addLayout(pie);
    resize(kAncho, kAlto);

    // The mode buttons are wired to clicked, which a user's click raises but setChecked does not.
    // Code that changes the mode by itself must therefore call the matching slot too, as Activar
    // does.
    connect(btnSeleccionar, &QPushButton::clicked, this, &frmBuscar::on_btnSeleccionar_clicked);
    connect(btnCancelar, &QPushButton::clicked, this, &frmBuscar::on_btnCancelar_clicked);
    connect(btnActualizar, &QPushButton::clicked, this, &frmBuscar::CargarLista);
    connect(btnTeclado, &QPushButton::clicked, this, &frmBuscar::on_btnTeclado_clicked);
    connect(optBusqueda, &QRadioButton::clicked, this, &frmBuscar::on_optBusqueda_clicked);
    connect(optSeleccion, &QRadioButton::clicked, this, &frmBuscar::on_optSeleccion_clicked);
    connect(optTodos, &QRadioButton::clicked, this, &frmBuscar::on_optTodos_clicked);
    connect(lvRegistros, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            on_btnSeleccionar_clicked();
    });

    // Entering a box tells the keyboard button which box to fill.
    for (QWidget* w : {static_cast<QWidget*>(texSeleccion[0]), static_cast<QWidget*>(texSeleccion[1]),
                       static_cast<QWidget*>(texBusqueda), static_cast<QWidget*>(comCampoBusqueda),
                       static_cast<QWidget*>(comCampoSeleccion), static_cast<QWidget*>(optBusEmpieza),
                       static_cast<QWidget*>(optBusContiene), static_cast<QWidget*>(optBusTermina)})
        w->installEventFilter(this);
    // Keys go to teclaPrevia first; its return value tells whether the key has been dealt with.
    new VistaPreviaTeclado(this, [this](QKeyEvent* t) { return teclaPrevia(t); });
}

// Opens the database that holds tabla. CargarCampos and CargarLista both come through here, so the
// field lists and the rows are read from the same place.
dao::Database frmBuscar::BaseDeLaTabla()
{
    if (tabla == kTelefonos)
        return AbrirBaseAgenda();
    return AbrirBaseDatosEmpresaAbierta();
}

void frmBuscar::showEvent(QShowEvent* evento)
{
    DialogoEleccion::showEvent(evento);
    // The set-up waits for the first show because the inputs are known only then. The flag is
    // raised before Cargar, which may open a message box, so that another show event meanwhile
    // cannot start the set-up again.
    if (!cargada_) {
        cargada_ = true;
        Cargar();
    }
    Activar();
}

void frmBuscar::changeEvent(QEvent* evento)
{
    DialogoEleccion::changeEvent(evento);
    // Coming back from the keyboard or an error box is an activation too,
    // but only the variants' presets run again then.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && cargada_ && EsVarianteEspecial(modelo)) {
        // Only the title is put back. The range, the mode and the rows stay as they are, since
        // Activar runs from showEvent and not from here.
        setWindowTitle(entrada_.tituloVariante);
    }
}

// The centring comes first because the enlarged layout, applied inside PrepararLista, sets its own
// size and place and must have the last word. With a 721 x 538 dialog, rect().center() is (360,
// 268), so a parent centred on (960, 540) puts the corner at (600, 272). Without a parent the
// place is left to Qt and the window system.
void frmBuscar::Cargar()
{
    // Centred over the main window (or the screen).
    if (QWidget* p = parentWidget() ? parentWidget()->window() : nullptr)
        move(p->geometry().center() - rect().center());
    PrepararLista();
    // 99 stands for no box: the keyboard button does nothing until a box, a field list or a match
    // option has had the focus.
    destinoTeclado_ = 99;
    CargarCampos();
}

// Looks up the catalogue entry for this table and variant, on which the later steps rely:
// CargarLista builds its query from entrada_ and Activar takes the preset range from it. It must
// run before either of them.
void frmBuscar::PrepararLista()
{
    entrada_ = EntradaBusqueda(tabla, modelo, Campo1, Campo2);
    modeloFilas_->Preparar(entrada_.columnas, SeleccionMultiple);
    std::vector<int> anchos;
    for (const ColumnaBusqueda& c : entrada_.columnas)
        anchos.push_back(c.anchoTwips);
    lista_->PermitirMarcas(SeleccionMultiple);
    lista_->ReiniciarOrden();
    if (entrada_.ampliada)
        AplicarDisposicionAmpliada();
    // The widths are handed over after the enlarged layout, which changes the size of the dialog
    // and the font of the list.
    lista_->FijarAnchos(anchos);
    const QString nombre = entrada_.nombreMostrado;
    setWindowTitle(QStringLiteral("Buscar ") + nombre);
    optSeleccion->setText(QStringLiteral("&Selección de ") + nombre);
    optBusqueda->setText(QStringLiteral("&Búsqueda de ") + nombre);
    optTodos->setText((entrada_.masculino ? QStringLiteral("&Todos los ") : QStringLiteral("&Todas las ")) + nombre);
}

// Turns the dialog into a plain large-type list by hiding the mode, range and text controls. They
// keep their values and CargarLista still reads them, which is how a preset range works without
// being seen.
void frmBuscar::AplicarDisposicionAmpliada()
{
    for (QWidget* w : {static_cast<QWidget*>(btnTeclado), static_cast<QWidget*>(frameBusqueda),
                       static_cast<QWidget*>(optBusqueda), static_cast<QWidget*>(frameSeleccion),
                       static_cast<QWidget*>(optSeleccion), static_cast<QWidget*>(optTodos),
                       static_cast<QWidget*>(etiCampo[5])})
        w->hide();
    // The box is ticked whenever it is shown, so the first load is already limited to the current
    // till; where it is hidden it is unticked and sets no such limit.
    chkCaja->setVisible(entrada_.mostrarCaja);
    chkCaja->setChecked(entrada_.mostrarCaja);
    QFont f = lvRegistros->font();
    f.setPointSize(24);
    lvRegistros->setFont(f);
    // The row height is worked out from the new font, because the default section size is a fixed
    // number of pixels that would cut the larger text.
    lvRegistros->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 8);
    QFont fc = chkCaja->font();
    fc.setPointSize(14);
    chkCaja->setFont(fc);
    for (QPushButton* b : {btnSeleccionar, btnCancelar, btnActualizar})
        b->setMinimumHeight(64);
    // Wider and taller by the designed amounts and 1500 twips below the top
    // of the window it is opened from, as far as the screen allows: its
    // frame and its buttons always lie whole on the till's screen.
    resize(TamanoEnPantalla(this, QSize(kAncho + TwipsAPixeles(entrada_.ensancheTwips), kAlto + TwipsAPixeles(3000))));
    // The resize above must come before this, since width() is used to centre the dialog. The
    // reference is the parent's window, then the screen, then the dialog's own geometry. At 15
    // twips to the pixel, 1500 twips put it 100 px below the top of the reference.
    const QWidget* p = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect sobre = p ? p->geometry() : screen() ? screen()->availableGeometry() : geometry();
    ColocarEnPantalla(this, QPoint(sobre.center().x() - width() / 2, sobre.top() + TwipsAPixeles(1500)));
}

// Fills both field lists from the table's definition. A missing table is reported once here and
// remembered, so that CargarLista skips the query and shows just the placeholder. After an error
// the lists hold whatever names had been read, possibly none.
void frmBuscar::CargarCampos()
{
    QStringList campos;
    tablaInexistente_ = false;
    try {
        dao::Database bd = BaseDeLaTabla();
        if (!bd.existeTabla(tabla, Qt::CaseSensitive)) {
            tablaInexistente_ = true;
            Mensaje(TextoTablaInexistente(tabla), Botones::Aceptar, Icono::Exclamacion);
        } else {
            for (const dao::Field& f : bd.TableDefinition(tabla).Fields)
                campos << f.Name;
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    for (QComboBox* c : {comCampoBusqueda, comCampoSeleccion}) {
        c->clear();
        c->addItems(campos);
        // The second field, or the first in the phone book.
        c->setCurrentIndex(tabla == kTelefonos ? 0 : (campos.size() > 1 ? 1 : 0));
        // CampoBusqueda replaces the default in both lists, but only if the table has a field of
        // that name; otherwise the default stands.
        if (!CampoBusqueda.isEmpty() && c->findText(CampoBusqueda) >= 0)
            c->setCurrentIndex(c->findText(CampoBusqueda));
    }
    // The field last searched in this table wins.
    if (!tabla.isEmpty()) {
        // The setting is kept per table, with the table's name as key, and is written by
        // on_btnSeleccionar_clicked. It affects the search list only; the range list keeps the
        // field chosen above.
        const QString recordado = LeerConfiguracion(QStringLiteral("Empresa"), tabla);
        if (!recordado.isEmpty() && comCampoBusqueda->findText(recordado) >= 0)
            comCampoBusqueda->setCurrentIndex(comCampoBusqueda->findText(recordado));
    }
}

// Runs at each show, after Cargar has filled entrada_ and the field lists. The presets of the
// special variants go in before the load, so that the first query already uses them.
void frmBuscar::Activar()
{
    if (EsVarianteEspecial(modelo)) {
        setWindowTitle(entrada_.tituloVariante);
        optSeleccion->setChecked(true);
        // Called by hand because setChecked does not raise clicked; without it the two panels
        // would not follow the mode.
        on_optSeleccion_clicked();
        const int i = comCampoSeleccion->findText(entrada_.campoRango);
        if (i >= 0)
            comCampoSeleccion->setCurrentIndex(i);
        texSeleccion[0]->setText(entrada_.desde);
        texSeleccion[1]->setText(entrada_.hasta);
    }
    // Actualiza is used up by the first load, so showing the dialog again does not query again.
    // primeraCarga_ is true only during this one call, which lets the query tell the opening load
    // from those the user asks for.
    if (Actualiza) {
        primeraCarga_ = true;
        CargarLista();
        primeraCarga_ = false;
        Actualiza = false;
        // CargarLista ends by giving the focus to the search text when it can be used; a dialog
        // that opens already filled starts in the list instead.
        lvRegistros->setFocus();
    } else if (tabla != QLatin1String("Zonas") && texBusqueda->isVisibleTo(this) && texBusqueda->isEnabled()) {
        texBusqueda->setFocus();
    }
}

// Replaces the rows on show. A missing table, an error before the first row or a search without
// matches ends with the placeholder, so there is a row to highlight in those cases too.
void frmBuscar::CargarLista()
{
    modeloFilas_->Vaciar();
    if (!tablaInexistente_) {
        CriteriosBusqueda k;
        k.tabla = tabla;
        k.Campo1 = Campo1;
        k.Campo2 = Campo2;
        k.modelo = modelo;
        k.caja = caja;
        k.primeraCarga = primeraCarga_;
        k.modo = optTodos->isChecked() ? ModoBusqueda::Todos
                 : optSeleccion->isChecked() ? ModoBusqueda::Seleccion
                                             : ModoBusqueda::Busqueda;
        k.campoSeleccion = comCampoSeleccion->currentText();
        k.desde = texSeleccion[0]->text();
        k.hasta = texSeleccion[1]->text();
        k.campoBusqueda = comCampoBusqueda->currentText();
        k.texto = texBusqueda->text();
        k.coincidencia = optBusEmpieza->isChecked() ? Coincidencia::Empieza
                         : optBusTermina->isChecked() ? Coincidencia::Termina
                                                      : Coincidencia::Contiene;
        k.NoCompuestos = NoCompuestos;
        k.SoloCompuestos = SoloCompuestos;
        k.soloCajaActual = chkCaja->isChecked();
        if (modelo == 100)
            k.ultimaCaja = LeerConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja"));
        try {
            dao::Database bd = BaseDeLaTabla();
            const ConsultaBusqueda consulta = PrepararConsultaBusqueda(bd.TableDefinition(tabla), entrada_, k);
            modeloFilas_->Cargar(bd, entrada_, consulta);
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    }
    if (modeloFilas_->rowCount() == 0)
        modeloFilas_->AnadirMarcador();
    else
        lista_->AplicarOrden();
    // The highlight is set after the sort order has been applied, so it lands on the row at the
    // top.
    lvRegistros->setCurrentIndex(modeloFilas_->index(0, 0));
    lista_->AjustarAnchos();
    etiCampo[5]->setText(QStringLiteral("Registros mostrados: ") + QString::number(modeloFilas_->filasDeTabla()));
    // The enlarged layout hid this label before the load, so its visibility has to be decided here
    // and not simply switched on.
    etiCampo[5]->setVisible(!entrada_.ampliada);
    // isVisibleTo also answers correctly while the dialog is still on its way to the screen. The
    // text box fails the test when its panel is hidden by the enlarged layout or disabled by the
    // range mode, and the list gets the focus.
    if (texBusqueda->isVisibleTo(this) && texBusqueda->isEnabled())
        texBusqueda->setFocus();
    else
        lvRegistros->setFocus();
}

// Whatever the branch, the search field is remembered and accept() closes the dialog. Callers must
// therefore look at Eleccion and not at the result of exec().
void frmBuscar::on_btnSeleccionar_clicked()
{
    const int fila = lista_->FilaResaltada();
    if (modeloFilas_->rowCount() == 0 || fila < 0) {
        NoElegir(false);
    } else if (modeloFilas_->esMarcador(fila)) {
        // Confirming the placeholder counts as a choice with two empty texts, so Eleccion alone
        // does not mean that a record was found.
        Resultado1.clear();
        Resultado2.clear();
        Eleccion = true;
    } else {
        if (SeleccionMultiple)
            SeleccionBusqueda = modeloFilas_->Seleccion(fila);
        Resultado1 = modeloFilas_->texto(fila, 0);
        // The phone book gives back its fourth column as the second result; the other tables give
        // their second.
        Resultado2 = modeloFilas_->texto(fila, tabla == kTelefonos ? 3 : 1);
        Eleccion = true;
    }
    if (!tabla.isEmpty() && !comCampoBusqueda->currentText().isEmpty())
        GuardarConfiguracion(QStringLiteral("Empresa"), tabla, comCampoBusqueda->currentText());
    accept();
}

void frmBuscar::on_btnCancelar_clicked() { NoElegir(true); }

// QDialog calls this when the window is closed from its frame, so that way out is treated like the
// Cancel button.
void frmBuscar::reject() { on_btnCancelar_clicked(); }

void frmBuscar::on_btnTeclado_clicked()
{
    // The target is the box last entered and not the focused widget, because pressing the button
    // can itself take the focus.
    QLineEdit* destino = destinoTeclado_ == 0   ? texSeleccion[0]
                         : destinoTeclado_ == 1 ? texSeleccion[1]
                         : destinoTeclado_ == 2 ? texBusqueda
                                                : nullptr;
    if (!destino)
        return;
    if (const auto texto = MostrarTeclado(2, destino->text()))
        destino->setText(*texto);
    // A new search text is searched at once, and the list is also reloaded when the keyboard was
    // cancelled. A range box only receives its text; the load waits for F5, Enter or the button.
    if (destino == texBusqueda)
        CargarLista();
}

void frmBuscar::on_optBusqueda_clicked()
{
    // Enabling comes before setFocus, which has no effect on a disabled widget.
    for (QWidget* w : {static_cast<QWidget*>(frameBusqueda), static_cast<QWidget*>(comCampoBusqueda),
                       static_cast<QWidget*>(optBusEmpieza), static_cast<QWidget*>(optBusContiene),
                       static_cast<QWidget*>(optBusTermina), static_cast<QWidget*>(texBusqueda)})
        w->setEnabled(true);
    frameSeleccion->setEnabled(false);
    texBusqueda->setFocus();
}

void frmBuscar::on_optSeleccion_clicked()
{
    frameSeleccion->setEnabled(true);
    // Disabling the panel disables the text box inside it, and that is what sends the focus to the
    // list at the end of CargarLista.
    frameBusqueda->setEnabled(false);
    if (!EsVarianteEspecial(modelo))
        comCampoSeleccion->setFocus();
}

void frmBuscar::on_optTodos_clicked() { frameSeleccion->setEnabled(false); }

// Only watches; the event still goes on to the widget. Each field list points the keyboard at the
// box it belongs to: the search field at the text, the range field at "Desde".
bool frmBuscar::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == texSeleccion[0] || objeto == texSeleccion[1]) {
            destinoTeclado_ = objeto == texSeleccion[0] ? 0 : 1;
            static_cast<QLineEdit*>(objeto)->selectAll();
        } else if (objeto == texBusqueda) {
            destinoTeclado_ = 2;
            texBusqueda->selectAll();
        } else if (objeto == comCampoBusqueda) {
            destinoTeclado_ = 2;
        } else if (objeto == comCampoSeleccion) {
            destinoTeclado_ = 0;
        } else if (auto* o = qobject_cast<QRadioButton*>(objeto)) {
            // A match option that gets the focus is chosen, and typing goes on in the text.
            o->setChecked(true);
            // This raises a FocusIn for the text box that passes through this same filter, which
            // sets destinoTeclado_ to 2 and selects the text.
            texBusqueda->setFocus();
        }
    }
    return DialogoEleccion::eventFilter(objeto, evento);
}

// The order of the tests decides what Enter does: in the list it chooses, in "Desde" or a field
// list it moves on, and elsewhere, as in "Hasta" or the search text, it loads. The modifier test
// applies to the load only, so Shift+Enter in the list still chooses. The keypad's own modifier is
// not in the mask, so its Enter counts as plain.
bool frmBuscar::teclaPrevia(QKeyEvent* t)
{
    const bool sinModificador = !(t->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    const bool intro = t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter;
    QWidget* foco = QApplication::focusWidget();
    if (t->key() == Qt::Key_Escape) {
        on_btnCancelar_clicked();
        return true;
    }
    if (intro && foco == lvRegistros) {
        on_btnSeleccionar_clicked();
        return true;
    }
    if (intro && (foco == texSeleccion[0] || foco == comCampoSeleccion || foco == comCampoBusqueda)) {
        ConvertirTeclaEnTabulador(13);
        return true;
    }
    if ((intro || t->key() == Qt::Key_F5) && sinModificador) {
        CargarLista();
        return true;
    }
    return false;
}

std::optional<QStringList> BuscarVariosArticulos(QWidget* padre)
{
    frmBuscar d(padre);
    d.tabla = QStringLiteral("Articulos");
    d.Campo1 = QStringLiteral("Referencia");
    d.Campo2 = QStringLiteral("Descripcion");
    d.CampoBusqueda = QStringLiteral("Descripcion");
    // The dialog opens without rows and waits for the user's search instead of listing all the
    // articles.
    d.Actualiza = false;
    d.SeleccionMultiple = true;
    d.exec();
    if (!d.Eleccion)
        return std::nullopt;
    // Several ticked rows come in the shared list; one row is the result.
    QStringList elegidas = SeleccionBusqueda.size() > 1 ? SeleccionBusqueda : QStringList{d.Resultado1};
    // The shared list goes back to one empty entry, after the copy, so that the size test of a
    // later search cannot pick up these rows.
    SeleccionBusqueda = QStringList{QString()};
    return elegidas;
}

void InstalarDialogosBusqueda()
{
    // The dialog lives only inside this call, so the choice is copied into the returned value.
    // NoCompuestos, modelo and caja are not part of what is passed on and keep their defaults,
    // which means the special variants are not opened this way.
    RegistrarBuscador([](const PeticionBusqueda& p) {
        frmBuscar d(QApplication::activeWindow());
        d.tabla = p.tabla;
        d.Campo1 = p.Campo1;
        d.Campo2 = p.Campo2;
        d.Actualiza = p.Actualiza;
        d.CampoBusqueda = p.CampoBusqueda;
        d.SeleccionMultiple = p.SeleccionMultiple;
        d.SoloCompuestos = p.SoloCompuestos;
        d.exec();
        return ResultadoBusqueda{d.Eleccion, d.Resultado1, d.Resultado2};
    });
    // The return type is written out because nullopt and a QString do not deduce to one type. A
    // cancelled keyboard gives nullopt, which callers can tell from a text confirmed empty.
    RegistrarTeclado([](int modo, const QString& textoInicial) -> std::optional<QString> {
        frmTeclado t(QApplication::activeWindow());
        t.modelo = QString::number(modo);
        t.TextoInicial = textoInicial;
        t.exec();
        if (!t.Eleccion)
            return std::nullopt;
        return t.Resultado1;
    });
    // A new calculator each time, as a child of the main window.
    RegistrarVentana(QStringLiteral("frmUtiCalculadora"),
                     [](const AperturaVentana&) { MostrarFichaNoModal(new frmUtiCalculadora); });
}

} // namespace brv
