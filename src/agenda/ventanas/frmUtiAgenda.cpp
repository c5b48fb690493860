/*
 * Shows one day of an appointment book at a time and lets the user change its slots and its task
 * list. A calendar choice runs inicio_entradas, which fixes the rows, and then muestra_dia, which
 * fills them; cargar does the same for today after opening the database. Typing in a box goes into
 * the model cell through compone_cita, and guardarCitaEn writes that cell under FechaActual while
 * it is still pending, so saving has to come before a change of day, a reload or the close.
 * diaLeido_ locks a day that could not be read, and mostrandoCita_ tells filling the boxes from
 * typing in them.
 */
#include "agenda/ventanas/frmUtiAgenda.h"

#include "agenda/ventanas/ControlesAgenda.h"
#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/modTelefonos.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/settings/Configuracion.h"
#include "pos/ventanas/frmClienteTicket.h"
#include "pos/ventanas/frmTicket1024.h"
#include "ui/TobrelButton.h"
#include "ui/frmBuscar.h"
#include "ui/frmTeclado.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace brv {

namespace {

constexpr int kAltoBoton = 48; // as BotonAgenda

QLabel* etiquetaAgenda(const QString& texto, const QString& nombre, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

QLineEdit* cajaAgenda(const QString& nombre, QWidget* padre)
{
    auto* t = new QLineEdit(padre);
    t->setObjectName(nombre);
    t->setMinimumHeight(36);
    return t;
}

} // namespace

// The controls have to exist before cargar fills them. cargar catches standard exceptions itself,
// so after a failed load the window is still built, with CargaCorrecta false, and showEvent then
// dismisses it.
frmUtiAgenda::frmUtiAgenda(QWidget* padre) : QDialog(padre)
{
    construir();
    cargar();
}

frmUtiAgenda::~frmUtiAgenda()
{
    // Nothing is stored while the controls go away.
    for (QObject* o : std::initializer_list<QObject*>{txtDescripcion, txtCliente, txtNotas, gridTareas, txtEdit})
        o->removeEventFilter(this);
    // The members, the model among them, are destroyed before the QDialog base deletes the child
    // controls. A late currentChanged would reach guardarCitaEn with the model already gone.
    disconnect(gridAgenda->selectionModel(), nullptr, this, nullptr);
    if (agenda_.isOpen())
        agenda_.Close();
}

// Creates the controls as children of the window, lays them out and connects the signals last, so
// that none of the setup above runs a handler.
void frmUtiAgenda::construir()
{
    setObjectName(QStringLiteral("frmUtiAgenda"));
    setWindowTitle(QStringLiteral("Agenda"));

    gridAgenda = new QTableView(this);
    gridAgenda->setObjectName(QStringLiteral("gridAgenda"));
    // setModel creates the view's selection model. The connection to currentChanged further down
    // and the blocker in inicio_entradas both work on that object, so the model has to be set
    // first and not replaced later.
    gridAgenda->setModel(&modelo_);
    gridAgenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridAgenda->setSelectionMode(QAbstractItemView::SingleSelection);
    gridAgenda->setSelectionBehavior(QAbstractItemView::SelectItems);
    gridAgenda->setWordWrap(true);
    gridAgenda->verticalHeader()->setMinimumSectionSize(TwipsAPixeles(600));
    gridAgenda->verticalHeader()->setDefaultSectionSize(TwipsAPixeles(900));
    gridAgenda->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridAgenda->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    gridAgenda->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    gridAgenda->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    ActivarRuedaRaton(gridAgenda);

    mvAgenda = new QCalendarWidget(this);
    mvAgenda->setObjectName(QStringLiteral("mvAgenda"));
    mvAgenda->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    mvAgenda->setGridVisible(true);
    mvAgenda->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    mvAgenda->setFixedHeight(172);
    etiFecha = etiquetaAgenda(QString(), QStringLiteral("etiFecha"), this);
    etiFecha->setAlignment(Qt::AlignCenter);
    QFont negrita = etiFecha->font();
    negrita.setBold(true);
    etiFecha->setFont(negrita);

    etiCita = etiquetaAgenda(QStringLiteral("Cita"), QStringLiteral("etiCita"), this);
    etiCita->setFont(negrita);
    etiDescripcion = etiquetaAgenda(QStringLiteral("Descripción:"), QStringLiteral("etiDescripcion"), this);
    etiCliente = etiquetaAgenda(QStringLiteral("Cliente:"), QStringLiteral("etiCliente"), this);
    etiNotas = etiquetaAgenda(QStringLiteral("Notas:"), QStringLiteral("etiNotas"), this);
    txtDescripcion = cajaAgenda(QStringLiteral("txtDescripcion"), this);
    txtCliente = cajaAgenda(QStringLiteral("txtCliente"), this);
    txtNotas = cajaAgenda(QStringLiteral("txtNotas"), this);
    btnCliente = BotonAgenda(QStringLiteral("Asignar Cliente"), QStringLiteral("btnCliente"), this);
    btnArticulo = BotonAgenda(QStringLiteral("Asignar Artículo"), QStringLiteral("btnArticulo"), this);
    btnNotas = BotonAgenda(QStringLiteral("Asignar Notas"), QStringLiteral("btnNotas"), this);
    btnTeclado = BotonAgenda(QStringLiteral("Teclado"), QStringLiteral("btnTeclado"), this);
    btnCitaBorrar = BotonAgenda(QStringLiteral("Borrar Cita"), QStringLiteral("btnCitaBorrar"), this);
    btnDisponible = BotonAgenda(QStringLiteral("Cita Disponible"), QStringLiteral("btnDisponible"), this);
    btnNoDisponible = BotonAgenda(QStringLiteral("Cita No Disponible"), QStringLiteral("btnNoDisponible"), this);

    etiTareas = etiquetaAgenda(QStringLiteral("Tareas Generales"), QStringLiteral("etiTareas"), this);
    etiTareas->setFont(negrita);
    gridTareas = new QTableWidget(1, 1, this);
    gridTareas->setObjectName(QStringLiteral("gridTareas"));
    gridTareas->horizontalHeader()->hide();
    gridTareas->verticalHeader()->hide();
    gridTareas->horizontalHeader()->setStretchLastSection(true);
    gridTareas->verticalHeader()->setMinimumSectionSize(TwipsAPixeles(270));
    gridTareas->verticalHeader()->setDefaultSectionSize(28);
    gridTareas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridTareas->setSelectionMode(QAbstractItemView::SingleSelection);
    gridTareas->setWordWrap(true);
    gridTareas->setMinimumHeight(84);
    // The editor is a child of the viewport, not of the table, so the rectangle visualRect gives
    // in MSFlexGridEdit can be used as its geometry without conversion.
    txtEdit = new QLineEdit(gridTareas->viewport());
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->hide();
    btnTareaNueva = BotonAgenda(QStringLiteral(" Nueva Tarea"), QStringLiteral("btnTareaNueva"), this);
    btnTareaBorrar = BotonAgenda(QStringLiteral(" Borrar Tarea"), QStringLiteral("btnTareaBorrar"), this);

    btnGenerarTicket = BotonAgenda(QStringLiteral("&Recepcionar"), QStringLiteral("btnGenerarTicket"), this);
    cmdRecargar = BotonAgenda(QStringLiteral("Recargar"), QStringLiteral("cmdRecargar"), this);
    btnSalir = new TobrelButton(this, QStringLiteral("btnSalir"));
    btnSalir->setCaption(QStringLiteral("Salir"));
    btnSalir->setRAISED(true);
    btnSalir->setMinimumSize(96, kAltoBoton);
    btnSalir->Refresh();
    // The first text of each entry is the key that on_toolFichero_buttonClicked compares, so a new
    // button needs a branch there too.
    toolFichero = CrearBarraFichero(
        this,
        {{"ayuda", "Ayuda", "Ayuda (F1)", "Ayuda."},
         {"salir", "Salir", "Salir (Ctrl+S)", "Cierra esta ventana y vuelve al menu principal."}},
        [this](const QString& clave) { on_toolFichero_buttonClicked(clave); });
    toolFichero->setToolButtonStyle(Qt::ToolButtonTextOnly);
    AgrandarBotonesBarra(toolFichero);

    // The right-hand side: a column as wide as a box and its button.
    auto* derecha = new QVBoxLayout;
    derecha->setSpacing(4);
    derecha->addWidget(mvAgenda);
    derecha->addWidget(etiFecha);
    derecha->addWidget(etiCita);
    auto* cita = new QGridLayout;
    cita->setHorizontalSpacing(4);
    cita->setVerticalSpacing(2);
    const std::array<std::tuple<QLabel*, QLineEdit*, QPushButton*>, 3> filas{
        {{etiDescripcion, txtDescripcion, btnArticulo}, {etiCliente, txtCliente, btnCliente},
         {etiNotas, txtNotas, btnNotas}}};
    // Each tuple becomes one grid row: label in column 0, box in column 1, button in column 2. The
    // article button therefore stands beside the description, which is the box asigna_articulo
    // fills.
    for (int f = 0; f < 3; ++f) {
        const auto& [e, t, b] = filas[size_t(f)];
        cita->addWidget(e, f, 0);
        cita->addWidget(t, f, 1);
        cita->addWidget(b, f, 2);
        b->setFixedWidth(150);
    }
    derecha->addLayout(cita);
    auto* comandos = new QGridLayout;
    comandos->setSpacing(4);
    comandos->addWidget(btnTeclado, 0, 0);
    comandos->addWidget(btnCitaBorrar, 0, 1);
    comandos->addWidget(btnDisponible, 1, 0);
    comandos->addWidget(btnNoDisponible, 1, 1);
    derecha->addLayout(comandos);
    derecha->addWidget(etiTareas);
    auto* tareas = new QHBoxLayout;
    tareas->addWidget(gridTareas, 1);
    auto* botonesTareas = new QVBoxLayout;
    btnTareaNueva->setFixedWidth(150);
    btnTareaBorrar->setFixedWidth(150);
    botonesTareas->addWidget(btnTareaNueva);
    botonesTareas->addWidget(btnTareaBorrar);
    botonesTareas->addStretch();
    tareas->addLayout(botonesTareas);
    derecha->addLayout(tareas, 1);
    auto* pie = new QHBoxLayout;
    pie->addWidget(btnGenerarTicket, 1);
    pie->addWidget(cmdRecargar, 1);
    pie->addWidget(btnSalir, 1);
    derecha->addLayout(pie);
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    barra->addWidget(toolFichero);
    derecha->addLayout(barra);

    auto* panel = new QWidget(this);
    panel->setLayout(derecha);
    // The panel keeps its 420 pixels and the grid, with the only stretch factor in this layout,
    // takes up whatever width the window gains.
    panel->setFixedWidth(420);
    auto* todo = new QHBoxLayout(this);
    todo->setContentsMargins(6, 6, 6, 6);
    todo->addWidget(gridAgenda, 1);
    todo->addWidget(panel);
    resize(1010, 730);

    // When this signal arrives the current index has already moved, so the cell being left is only
    // known from the second argument. Saving through currentIndex() here would look at the newly
    // chosen cell instead.
    connect(gridAgenda->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex&, const QModelIndex& anterior) {
                guardarCitaEn(anterior);
                mostrarCitaSeleccionada();
            });
    for (QLineEdit* t : {txtDescripcion, txtCliente, txtNotas}) {
        // textChanged also fires for setText, unlike textEdited. That is how text put in by the
        // customer, article, notes and keyboard buttons reaches the cell without a call of its
        // own.
        connect(t, &QLineEdit::textChanged, this, [this] { compone_cita(); });
        t->installEventFilter(this);
    }
    gridTareas->installEventFilter(this);
    txtEdit->installEventFilter(this);
    // 32 falls in the range that opens the editor with the task's present text, so a double click
    // edits the task instead of replacing it.
    connect(gridTareas, &QTableWidget::cellDoubleClicked, this, [this](int, int columna) {
        if (columna == 0)
            MSFlexGridEdit(32);
    });
    connect(mvAgenda, &QCalendarWidget::selectionChanged, this, &frmUtiAgenda::on_mvAgenda_selectionChanged);
    connect(btnCliente, &QPushButton::clicked, this, &frmUtiAgenda::asigna_cliente);
    connect(btnArticulo, &QPushButton::clicked, this, &frmUtiAgenda::asigna_articulo);
    connect(btnNotas, &QPushButton::clicked, this, &frmUtiAgenda::asigna_notas);
    connect(btnTeclado, &QPushButton::clicked, this, &frmUtiAgenda::on_btnTeclado_clicked);
    connect(btnCitaBorrar, &QPushButton::clicked, this, &frmUtiAgenda::borra_cita);
    // marca_no_disponible changes only the cell in the model, so the store has to follow it.
    // marca_disponible needs no such step because it deletes the stored slot itself.
    connect(btnNoDisponible, &QPushButton::clicked, this, [this] {
        marca_no_disponible();
        guardarCita();
    });
    connect(btnDisponible, &QPushButton::clicked, this, &frmUtiAgenda::marca_disponible);
    connect(btnTareaNueva, &QPushButton::clicked, this, &frmUtiAgenda::nueva_tarea);
    // Here 0 stands for the selected task, not for the first row; see borra_tarea.
    connect(btnTareaBorrar, &QPushButton::clicked, this, [this] { borra_tarea(0); });
    connect(btnGenerarTicket, &QPushButton::clicked, this, &frmUtiAgenda::on_btnGenerarTicket_clicked);
    connect(cmdRecargar, &QPushButton::clicked, this, &frmUtiAgenda::on_cmdRecargar_clicked);
    connect(btnSalir, &TobrelButton::Click, this, &frmUtiAgenda::salir);
    // The toolbar's hints in the main window's status line, cleared elsewhere.
    for (QAction* a : toolFichero->actions())
        connect(a, &QAction::hovered, this, [a] { MostrarMensajeEstado(a->statusTip()); });
    new VistaPreviaTeclado(this, [this](QKeyEvent* t) { return teclaPrevia(t); });
    BorrarMensajeEstadoAlPasar(this, {this, gridAgenda, gridTareas});
}

// ---- life cycle --------------------------------------------------------------

void frmUtiAgenda::cargar()
{
    // Load and reload: the agenda database anew, today, the columns, the
    // slots and the day.
    CargaCorrecta = true;
    try {
        if (agenda_.isOpen())
            agenda_.Close();
        agenda_ = AbrirBaseAgenda();
        CampoActivo = 99;
        const QDate hoy = Hoy();
        {
            // After a reload from another day this selection would otherwise run
            // on_mvAgenda_selectionChanged, which would save and show a day in the middle of the
            // load.
            const QSignalBlocker b(mvAgenda);
            mvAgenda->setSelectedDate(hoy);
        }
        FechaActual = mvAgenda->selectedDate();
        inicio_rejilla();
        ajustarHoras();
        inicio_entradas();
        QApplication::processEvents();
        // The pointer is restored before muestra_dia, which can stop at a message box, and again
        // in the handler below for a failure in an earlier step.
        RestablecerPuntero();
        muestra_dia(FechaActual);
    } catch (const std::exception& e) {
        RestablecerPuntero();
        CargaCorrecta = false;
        MostrarError(e);
    }
}

void frmUtiAgenda::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The zero timer puts the rejection off until control is back in the event loop, so the dialog
    // is not dismissed from inside its own show event.
    if (!CargaCorrecta)
        QTimer::singleShot(0, this, &QDialog::reject);
}

void frmUtiAgenda::changeEvent(QEvent* evento)
{
    QDialog::changeEvent(evento);
    // After a failed reload the window closes when it is next activated.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && !CargaCorrecta)
        QTimer::singleShot(0, this, &QDialog::reject);
}

// Stores what is pending while the old connection is still open, since cargar closes it. The
// reload ends on today, whichever day was shown before.
void frmUtiAgenda::on_cmdRecargar_clicked()
{
    cerrarEditorTarea();
    guardarCitaEn(gridAgenda->currentIndex());
    cargar();
}

void frmUtiAgenda::on_mvAgenda_selectionChanged()
{
    const QDate elegida = mvAgenda->selectedDate();
    // The calendar can report a selection without a new day. Going on would only read the same day
    // again and lose the selected slot.
    if (!elegida.isValid() || elegida == FechaActual)
        return;
    // Whatever is still being typed belongs to the day being left.
    cerrarEditorTarea();
    guardarCitaEn(gridAgenda->currentIndex());
    // The date moves only after both saves, because the task list and the slot are written under
    // FechaActual. Set earlier, the text of the day being left would be stored on the day just
    // chosen.
    FechaActual = elegida;
    try {
        inicio_entradas();
    } catch (const std::exception& e) {
        // Without the day's hours its rows mean no time: nothing is shown
        // and nothing can be changed.
        MostrarError(e);
        modelo_.vaciar();
        diaLeido_ = false;
        etiFecha->setText(FormatearValor(FechaActual));
        return;
    }
    QApplication::processEvents();
    muestra_dia(FechaActual);
}

// Goes through close() so that closeEvent stores the pending text and the column widths.
void frmUtiAgenda::salir() { close(); }

void frmUtiAgenda::closeEvent(QCloseEvent* evento)
{
    // cerrada_ keeps a second close event from storing again once the database is closed. After a
    // failed load nothing is written, neither appointments nor widths. An error in here is shown
    // but does not keep the window open.
    if (!cerrada_ && CargaCorrecta) {
        cerrarEditorTarea();
        guardarCitaEn(gridAgenda->currentIndex());
        try {
            guardarAnchos();
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    }
    cerrada_ = true;
    try {
        if (agenda_.isOpen())
            agenda_.Close();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    QDialog::closeEvent(evento);
}

void frmUtiAgenda::guardarAnchos()
{
    // Widths are kept in twips, at 15 to the pixel, and position 0 belongs to the row header, so
    // model column c is kept under c + 1. Model column 2 at 120 pixels is stored under 3 as 1800;
    // inicio_rejilla reads with the same shift.
    GuardarAnchoColumnaAgenda(0, gridAgenda->verticalHeader()->width() * 15);
    for (int c = 0; c < modelo_.columnas(); ++c)
        GuardarAnchoColumnaAgenda(c + 1, gridAgenda->columnWidth(c) * 15);
}

// ---- the day grid ---------------------------------------------------------------

void frmUtiAgenda::inicio_rejilla()
{
    gridAgenda->verticalHeader()->setFixedWidth(TwipsAPixeles(AnchoColumnaAgenda(0)));
    // Read on the company's connection as it stands: the agenda never
    // reopens or replaces it.
    modelo_.fijarEmpleados(LeerEmpleadosAgenda(AbrirBaseDatosEmpresaAbierta()));
    for (int c = 0; c < modelo_.columnas(); ++c)
        gridAgenda->setColumnWidth(c, TwipsAPixeles(AnchoColumnaAgenda(c + 1)));
    gridTareas->setRowCount(1);
    gridTareas->setColumnCount(1);
    // The table takes ownership of the item and deletes the one it replaces, so nothing has to be
    // freed here or at the other setItem calls.
    gridTareas->setItem(0, 0, new QTableWidgetItem());
}

// Tries to bring the agenda onto the configured hours. Hours with rejected values change nothing
// here; hours that would strand an appointment are reported in a message, and the agenda stays as
// it is.
void frmUtiAgenda::ajustarHoras()
{
    // Hours the settings got by other means than the options window (a
    // saved configuration loaded, a change cut short) are taken here as the
    // options take them; while they would leave a slot without its time the
    // agenda keeps the hours it has.
    const LecturaHorasAgenda lectura = LeerHorasAgenda();
    if (!lectura.rechazados.isEmpty())
        return;
    // Gives the heading of an employee's column from the code. It reads the model, so
    // fijarEmpleados must already have run.
    const NombreEmpleadoAgenda nombre = [this](qint32 codigo) { return modelo_.cabeceraEmpleado(codigo); };
    const std::vector<CitaDia> sinHueco = CitasSinHueco(agenda_, lectura.horas, lectura.horas, Hoy());
    if (sinHueco.empty()) {
        // There is no comparison with the present hours here: the call is made at each load in
        // which no appointment stands in the way.
        CambiarHorasAgenda(agenda_, lectura.horas, lectura.horas, Hoy(), nombre);
        return;
    }
    // The first placeholder takes the configured hours that cannot be applied yet, the second the
    // hours in force today.
    Mensaje(QStringLiteral("La agenda no toma todavía las horas de la configuración (%1): estas citas de hoy en "
                           "adelante no tendrían su hora en ellas. Sigue con sus horas (%2) hasta que las cambie de "
                           "hora o las borre.\n\n")
                    .arg(TextoHorasAgenda(lectura.horas), TextoHorasAgenda(HorasAgendaDia(agenda_, Hoy(), lectura.horas))) +
                ListaCitasSinHueco(sinHueco, nombre),
            Botones::Aceptar, Icono::Exclamacion);
}

// Prepares an empty day for FechaActual: its hours, the slot labels, one blank task row and no
// selection. It does not catch what the reads throw; both callers do, and
// on_mvAgenda_selectionChanged locks the day in that case.
void frmUtiAgenda::inicio_entradas()
{
    // The rows of the day on the hours its slots were stored on.
    const LecturaHorasAgenda lectura = LeerHorasAgenda();
    horas_ = HorasAgendaDia(agenda_, FechaActual, lectura.horas);
    modelo_.fijarHuecos(EtiquetasHuecos(horas_));
    // The warning once for as long as the hours stay the same.
    const QString aviso = lectura.rechazados.isEmpty() ? QString() : AvisoHorasAgenda(lectura.rechazados, horas_);
    // avisoHoras_ holds the last text shown. Moving from one day to the next with the same
    // rejected values and hours builds the same text and stays silent; once the settings read well
    // it becomes empty, so a later rejection is told again.
    if (!aviso.isEmpty() && aviso != avisoHoras_)
        Mensaje(aviso, Botones::Aceptar, Icono::Exclamacion);
    avisoHoras_ = aviso;
    gridTareas->setRowCount(1);
    gridTareas->setItem(0, 0, new QTableWidgetItem());
    // Clearing the selection would otherwise emit currentChanged, and its handler would try to
    // store the old cell under FechaActual, which is already the new day. With the signal blocked,
    // the boxes have to be emptied by the explicit call below.
    const QSignalBlocker b(gridAgenda->selectionModel());
    gridAgenda->setCurrentIndex(QModelIndex());
    mostrarCitaSeleccionada();
}

void frmUtiAgenda::muestra_dia(const QDate& fecha)
{
    etiFecha->setText(FormatearValor(fecha));
    // The day counts as read only after both the slots and the tasks have come back. A failure in
    // either one leaves it locked, and diaModificable then refuses to write it.
    diaLeido_ = false;
    std::vector<CitaGuardada> fuera;
    QStringList tareas;
    try {
        // Fills the cells and hands back the stored appointments that have no cell in this grid;
        // they are listed at the end of the method.
        fuera = modelo_.mostrarDia(agenda_, fecha);
        tareas = LeerTareasDia(agenda_, fecha);
        diaLeido_ = true;
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    // With no stored tasks the single blank row left by inicio_entradas stays, so there is still a
    // row to type in.
    if (!tareas.isEmpty()) {
        gridTareas->setRowCount(int(tareas.size()));
        for (int f = 0; f < tareas.size(); ++f)
            gridTareas->setItem(f, 0, new QTableWidgetItem(tareas.at(f)));
    }
    gridTareas->setCurrentCell(0, 0);
    // Scrolled to the first slot of the current hour.
    const QString hora = Ahora().time().toString(QStringLiteral("HH"));
    for (int f = 0; f < modelo_.filas(); ++f) {
        // Compares the first two characters of the label with the present hour, whatever day is
        // shown. At 09:40 the text is "09", so the first label starting with "09" is chosen, not
        // the slot nearest to 09:40. When no label matches, nothing is selected and the boxes stay
        // empty.
        if (modelo_.etiquetas().at(f).left(2) != hora)
            continue;
        gridAgenda->scrollTo(modelo_.index(f, 0), QAbstractItemView::PositionAtTop);
        if (modelo_.columnas() > 0)
            gridAgenda->setCurrentIndex(modelo_.index(f, 0));
        break;
    }
    // Lets the filled grid be painted before the message below can cover it.
    QApplication::processEvents();
    if (!fuera.empty()) {
        QStringList lineas;
        for (const CitaGuardada& c : fuera)
            lineas << DescribirCitaFuera(c, modelo_.cabeceraEmpleado(c.empleado), horas_);
        Mensaje(QStringLiteral("Estas citas de este día están guardadas fuera de las horas o de los empleados que "
                               "muestra la agenda, que no las puede enseñar:\n\n") +
                    lineas.join(QLatin1Char('\n')),
                Botones::Aceptar, Icono::Exclamacion);
    }
}

void frmUtiAgenda::borra_dia(const QDate& fecha)
{
    try {
        BorrarDiaAgenda(agenda_, fecha);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Writes the whole day in one go, cells and tasks. The cells are marked as stored only after the
// write has returned, so a failure leaves the pending ones pending.
void frmUtiAgenda::guarda_dia(const QDate& fecha)
{
    try {
        GuardarDiaAgenda(agenda_, fecha, modelo_, Tareas());
        for (int c = 0; c < modelo_.columnas(); ++c)
            for (int f = 0; f < modelo_.filas(); ++f)
                modelo_.marcarGuardado(f, c);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Besides answering, this tells the user why nothing happens, so callers just return. In
// conditions it stands last, so that the message appears only when there was really something to
// write.
bool frmUtiAgenda::diaModificable()
{
    if (diaLeido_)
        return true;
    Mensaje(QStringLiteral("No se puede cambiar la agenda de este día: no se ha podido leer. Vuelva a mostrarlo con "
                           "«Recargar»."),
            Botones::Aceptar, Icono::Exclamacion);
    return false;
}

// ---- appointments -----------------------------------------------------------------

bool frmUtiAgenda::seleccionEnHueco() const
{
    const QModelIndex i = gridAgenda->currentIndex();
    return i.isValid() && i.row() < modelo_.filas() && i.column() < modelo_.columnas();
}

void frmUtiAgenda::mostrarCitaSeleccionada()
{
    const QModelIndex i = gridAgenda->currentIndex();
    const PartesCita p = i.isValid() ? PartesDeCita(modelo_.texto(i.row(), i.column())) : PartesCita{};
    // Showing a cell writes nothing into it.
    mostrandoCita_ = true;
    // Each setText fires textChanged. Without the flag, the first one would make compone_cita join
    // the new description with the customer and notes of the previous slot and put that into the
    // cell just selected.
    txtDescripcion->setText(p.descripcion);
    txtCliente->setText(p.cliente);
    txtNotas->setText(p.notas);
    mostrandoCita_ = false;
}

// Rebuilds the text of the selected cell from all three boxes at each change. Only the model is
// touched; the database is written later, when the box or the cell is left.
void frmUtiAgenda::compone_cita()
{
    if (mostrandoCita_ || !seleccionEnHueco())
        return;
    const QModelIndex i = gridAgenda->currentIndex();
    // A blocked slot is never overwritten from the boxes.
    if (HuecoNoDisponible(modelo_.texto(i.row(), i.column())))
        return;
    modelo_.fijarTexto(i.row(), i.column(),
                       ComponerCita({txtDescripcion->text(), txtCliente->text(), txtNotas->text()}));
}

void frmUtiAgenda::guardarCita() { guardarCitaEn(gridAgenda->currentIndex()); }

// Takes the cell as an argument because the one to store is often no longer the current one. An
// index that does not fit the present grid is ignored.
void frmUtiAgenda::guardarCitaEn(const QModelIndex& celda)
{
    if (!celda.isValid() || celda.row() >= modelo_.filas() || celda.column() >= modelo_.columnas())
        return;
    const int fila = celda.row(), columna = celda.column();
    // A cell left as it is stored is not written again.
    if (!modelo_.pendiente(fila, columna) || !diaModificable())
        return;
    try {
        // Slots are numbered from 1 and rows from 0, so the top row is stored as slot 1.
        // BorrarHueco is given the same numbering.
        GuardarHueco(agenda_, FechaActual, modelo_.empleado(columna), fila + 1, modelo_.texto(fila, columna));
        // Reached only when the write did not throw. After an error the cell stays pending and is
        // tried again the next time it is left.
        modelo_.marcarGuardado(fila, columna);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmUtiAgenda::borra_cita()
{
    // Both checks come before the question, so nobody is asked to confirm a deletion that could
    // not be carried out.
    if (!seleccionEnHueco() || !diaModificable())
        return;
    if (Mensaje(QStringLiteral("¿Está seguro de que desea borrar esta cita?"), Botones::SiNo, Icono::Exclamacion) !=
        Respuesta::Si)
        return;
    vaciarHuecoSeleccionado();
}

// Needs a valid selection and a day that was read; both callers check this. The stored slot goes
// first, so if the deletion fails the cell still shows its text.
void frmUtiAgenda::vaciarHuecoSeleccionado()
{
    const QModelIndex i = gridAgenda->currentIndex();
    try {
        BorrarHueco(agenda_, FechaActual, modelo_.empleado(i.column()), i.row() + 1);
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    // The cell shows what is stored: nothing.
    modelo_.fijarTexto(i.row(), i.column(), QString());
    // Emptying the cell is itself a change. Marked as stored, it is not written again when the
    // selection moves on.
    modelo_.marcarGuardado(i.row(), i.column());
    mostrarCitaSeleccionada();
}

// Puts the mark into the cell and refreshes the boxes from it. From then on compone_cita leaves
// the cell alone until the slot is freed or deleted.
void frmUtiAgenda::marca_no_disponible()
{
    if (!seleccionEnHueco())
        return;
    const QModelIndex i = gridAgenda->currentIndex();
    modelo_.fijarTexto(i.row(), i.column(), kTextoNoDisponible);
    mostrarCitaSeleccionada();
}

void frmUtiAgenda::marca_disponible()
{
    if (!seleccionEnHueco())
        return;
    const QModelIndex i = gridAgenda->currentIndex();
    // Only the blocked mark itself frees: an appointment that merely
    // mentions it is an appointment.
    if (!HuecoNoDisponible(modelo_.texto(i.row(), i.column())) || !diaModificable())
        return;
    vaciarHuecoSeleccionado();
}

void frmUtiAgenda::asigna_cliente()
{
    frmClienteTicket picker(this);
    picker.exec();
    if (picker.Resultado1.isEmpty())
        return;
    const QString nombre =
        LeerCampoTabla(QStringLiteral("Clientes"), ConvertirTextoALong(picker.Resultado1), QStringLiteral("Razon Social"),
                       false, false);
    // The name is added after what the box already holds, with one blank between: "Urgente" and a
    // name X give "Urgente X". An empty box takes the name alone.
    txtCliente->setText(txtCliente->text().isEmpty() ? nombre : txtCliente->text() + QLatin1Char(' ') + nombre);
    // With the focus in the box, leaving it raises the FocusOut that stores the slot. The text is
    // in the cell by now, but not yet in the database.
    txtCliente->setFocus();
}

void frmUtiAgenda::asigna_articulo()
{
    const QStringList campos = CamposTabla(QStringLiteral("Articulos"));
    // The search works on the first two columns of the table by position, so a list with fewer
    // than two gives it nothing to search.
    if (campos.size() < 2)
        return;
    frmBuscar busqueda(this);
    busqueda.tabla = QStringLiteral("Articulos");
    busqueda.Campo1 = campos.at(0);
    busqueda.Campo2 = campos.at(1);
    busqueda.Actualiza = true;
    busqueda.modelo = 200;
    busqueda.exec();
    if (!busqueda.Eleccion)
        return;
    txtDescripcion->setText(txtDescripcion->text().isEmpty()
                                ? busqueda.Resultado2
                                : txtDescripcion->text() + QLatin1Char(' ') + busqueda.Resultado2);
    txtDescripcion->setFocus();
}

void frmUtiAgenda::asigna_notas()
{
    frmTeclado teclado(this);
    teclado.modelo = QStringLiteral("2");
    teclado.TextoInicial = txtNotas->text();
    teclado.VerDetalles = true;
    teclado.exec();
    if (!teclado.Eleccion)
        return;
    txtNotas->setText(txtNotas->text().isEmpty() ? teclado.Resultado1
                                                 : txtNotas->text() + QLatin1Char(' ') + teclado.Resultado1);
    txtNotas->setFocus();
}

// Opens the on-screen keyboard for the input that last had the focus, which eventFilter keeps in
// CampoActivo. Unlike the assign buttons, the text that comes back replaces the old one. With 99,
// when no input has been entered since the load, nothing happens.
void frmUtiAgenda::on_btnTeclado_clicked()
{
    QLineEdit* cajas[] = {txtDescripcion, txtCliente, txtNotas};
    if (CampoActivo == 4) {
        const int fila = gridTareas->currentRow();
        if (fila < 0)
            return;
        frmTeclado teclado(this);
        teclado.modelo = QStringLiteral("2");
        teclado.TextoInicial = gridTareas->item(fila, 0) ? gridTareas->item(fila, 0)->text() : QString();
        teclado.exec();
        if (!teclado.Eleccion)
            return;
        // setItem does not pass through the floating editor, so the list has to be stored
        // explicitly afterwards.
        gridTareas->setItem(fila, 0, new QTableWidgetItem(teclado.Resultado1));
        guardarTareas();
        gridTareas->setFocus();
        MoverFoco(gridTareas, true);
        return;
    }
    if (CampoActivo < 1 || CampoActivo > 3)
        return;
    // CampoActivo counts from 1 and the array from 0: 2 gives cajas[1], the customer box.
    QLineEdit* t = cajas[CampoActivo - 1];
    frmTeclado teclado(this);
    teclado.modelo = QStringLiteral("2");
    teclado.TextoInicial = t->text();
    teclado.exec();
    if (!teclado.Eleccion)
        return;
    // This has to come before guardarCita: setText brings the text into the cell through
    // compone_cita, and guardarCita writes the cell, not the box.
    t->setText(teclado.Resultado1);
    t->setFocus();
    // As if the box were left: the appointment is stored.
    guardarCita();
    MoverFoco(t, true);
}

// ---- tasks --------------------------------------------------------------------------

QStringList frmUtiAgenda::Tareas() const
{
    QStringList r;
    // A row without an item counts as an empty task, so the position in the result is still the
    // row number.
    for (int f = 0; f < gridTareas->rowCount(); ++f)
        r << (gridTareas->item(f, 0) ? gridTareas->item(f, 0)->text() : QString());
    return r;
}

void frmUtiAgenda::guardarTareas()
{
    if (!diaModificable())
        return;
    try {
        GuardarTareasDia(agenda_, FechaActual, Tareas());
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmUtiAgenda::nueva_tarea()
{
    // The open editor belongs to a row number. It is closed before the insertion moves the rows
    // below and FilaEditada would point at another task.
    cerrarEditorTarea();
    // The new task goes below the selected one: row 2 gives row 3. Without a current row, -1 + 1
    // puts it at the top. The blank row is not stored by this method; that happens with the next
    // change of the list.
    const int fila = gridTareas->currentRow() + 1;
    gridTareas->insertRow(fila);
    gridTareas->setItem(fila, 0, new QTableWidgetItem());
    gridTareas->setCurrentCell(fila, 0);
    gridTareas->setFocus();
}

// A row other than 0 is selected first and then deleted; 0 deletes whichever row is selected.
// Closing the editor first stores its text before the rows move.
void frmUtiAgenda::borra_tarea(int fila)
{
    cerrarEditorTarea();
    if (fila != 0)
        gridTareas->setCurrentCell(fila, 0);
    const int elegida = gridTareas->currentRow();
    if (elegida < 0)
        return;
    // The last remaining row is emptied instead of removed, so the list keeps a row to type in.
    if (gridTareas->rowCount() == 1)
        gridTareas->setItem(0, 0, new QTableWidgetItem());
    else
        gridTareas->removeRow(elegida);
    // Selects the task that moved up into the gap, or the new last one. With four rows and row 3
    // deleted, three remain and min(3, 2) selects row 2.
    gridTareas->setCurrentCell(std::min(elegida, gridTareas->rowCount() - 1), 0);
    gridTareas->setFocus();
    guardarTareas();
}

void frmUtiAgenda::MSFlexGridEdit(int KeyAscii)
{
    const int fila = gridTareas->currentRow();
    if (fila < 0 || gridTareas->currentColumn() != 0)
        return;
    // Remembered because the current row can change while the editor is open; cerrarEditorTarea
    // writes to this row, not to the selected one.
    FilaEditada = fila;
    const QString actual = gridTareas->item(fila, 0) ? gridTareas->item(fila, 0)->text() : QString();
    // Typing "a" arrives as 97 and starts the editor with "a" in place of the old task; a space
    // arrives as 32 and keeps the old text for editing.
    txtEdit->setText(KeyAscii >= 0 && KeyAscii <= 32 ? actual : QString(QChar(KeyAscii)));
    QRect celda = gridTareas->visualRect(gridTareas->model()->index(fila, 0));
    celda.setWidth(gridTareas->viewport()->width() - TwipsAPixeles(90));
    txtEdit->setGeometry(celda);
    txtEdit->show();
    txtEdit->setFocus();
    // Puts the cursor at the end with nothing selected, so the next key adds to the character that
    // opened the editor instead of replacing it.
    txtEdit->end(false);
}

void frmUtiAgenda::cerrarEditorTarea()
{
    // isHidden looks at the editor's own state. isVisible would also be false while the window
    // around it is hidden, and the typed text would then be skipped.
    if (txtEdit->isHidden())
        return;
    // Whatever the way out, the typed text goes into the row it was opened on.
    const QString texto = txtEdit->text();
    // Hiding the focused editor can raise its FocusOut, which leads back here through eventFilter.
    // That inner call finds the editor hidden and returns, and the text is already held in the
    // local copy.
    txtEdit->hide();
    txtEdit->clear();
    // The list may have fewer rows than when the editor was opened; its text then has no row to go
    // to.
    if (FilaEditada < 0 || FilaEditada >= gridTareas->rowCount())
        return;
    const QString antes = gridTareas->item(FilaEditada, 0) ? gridTareas->item(FilaEditada, 0)->text() : QString();
    gridTareas->setItem(FilaEditada, 0, new QTableWidgetItem(texto));
    // Storing rewrites the day's whole list, so it is left out when the text is the same as
    // before.
    if (texto != antes)
        guardarTareas();
}

// ---- keys, focus, toolbar -------------------------------------------------------------

bool frmUtiAgenda::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    if (tipo == QEvent::FocusIn) {
        // The floating editor has no number of its own. While it has the focus, CampoActivo keeps
        // the value it had, which is 4 when the user came from the task list.
        if (objeto == txtDescripcion)
            CampoActivo = 1;
        else if (objeto == txtCliente)
            CampoActivo = 2;
        else if (objeto == txtNotas)
            CampoActivo = 3;
        else if (objeto == gridTareas)
            CampoActivo = 4;
    } else if (tipo == QEvent::FocusOut) {
        // Leaving any of the three boxes stores the whole slot, because the cell holds the three
        // texts together. guardarCitaEn drops the call when nothing changed.
        if (objeto == txtDescripcion || objeto == txtCliente || objeto == txtNotas)
            guardarCita();
        else if (objeto == txtEdit)
            cerrarEditorTarea();
    } else if (tipo == QEvent::KeyPress && objeto == gridTareas) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        // Keys without text, such as the arrows, stay with the table for moving about, and so do
        // combinations with Ctrl or Alt.
        if (!texto.isEmpty() && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            MSFlexGridEdit(texto.at(0).unicode());
            // The character is already in the editor, so the table must not act on the same key as
            // well.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Deals with the window's shortcuts and returns true for the keys it has handled. Enter and Escape
// count as handled even when no control has the focus.
bool frmUtiAgenda::teclaPrevia(QKeyEvent* tecla)
{
    const int k = tecla->key();
    // Only these three modifiers are compared. The Enter of the numeric keypad carries a keypad
    // modifier too, and without the mask it would not match.
    const auto mods = tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (k == Qt::Key_F1 && mods == Qt::NoModifier) {
        MostrarAyuda(QStringLiteral("frmUtiAgenda"));
        return true;
    }
    if (k == Qt::Key_S && mods == Qt::ControlModifier) {
        salir();
        return true;
    }
    QWidget* foco = QApplication::focusWidget();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier) {
        // After the notes, the last of the three boxes, Enter goes back to the grid. Moving the
        // focus is also what stores the slot, through FocusOut.
        if (foco == txtNotas)
            gridAgenda->setFocus();
        else if (foco == txtEdit)
            gridTareas->setFocus();
        else if (foco)
            MoverFoco(foco, true);
        return true;
    }
    if (k == Qt::Key_Escape && mods == Qt::NoModifier) {
        // Leaving the task editor with Escape keeps the typed text just as Enter does, since both
        // end in cerrarEditorTarea when the focus goes.
        if (foco == txtEdit)
            gridTareas->setFocus();
        else if (foco)
            MoverFoco(foco, false);
        return true;
    }
    return false;
}

void frmUtiAgenda::on_toolFichero_buttonClicked(const QString& clave)
{
    if (clave == QLatin1String("ayuda"))
        MostrarAyuda(QStringLiteral("frmUtiAgenda"));
    else if (clave == QLatin1String("salir"))
        salir();
}

// ---- the ticket screen --------------------------------------------------------------------

void frmUtiAgenda::on_btnGenerarTicket_clicked()
{
    if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C61"))) {
        Mensaje(QStringLiteral("El usuario actual ") + UsuarioActual + QStringLiteral(" no tiene acceso a esta opción."),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    PantallaTicketsAbierta = true;
    AperturaVentana turno;
    turno.modal = true;
    bool entrada = false;
    // The dialog reports through a pointer to a local of this method, so it has to be finished
    // before the method returns; the modal flag above asks for that.
    turno.Entrada = &entrada;
    if (!AbrirVentanaRegistrada(QStringLiteral("frmInicioTicket"), turno))
        return;
    // Opening the dialog is not enough: it must also have set entrada, and the global selection
    // result must not be 9999.
    if (!entrada || ResultadoSeleccion == 9999)
        return;
    frmTicket1024 pantalla;
    pantalla.NombreDocumento = QStringLiteral("Tickets de Venta");
    // The register is taken from the settings and set, like the other two values, before Form_Load
    // runs.
    pantalla.CajaActual = ConvertirTextoALong(LeerConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja")));
    pantalla.PrimeraVez = true;
    // The list of customers exists once the screen is loaded; with fewer
    // than four entries the screen keeps the customer it chose itself.
    pantalla.Form_Load();
    if (pantalla.comCliente->count() > 3) {
        {
            // Index 3 is the fourth entry, hence the count above 3. The signal is blocked and the
            // handler called by hand afterwards, so it runs once through this path, even if the
            // fourth entry was already selected and no change would have been signalled.
            const QSignalBlocker b(pantalla.comCliente);
            pantalla.comCliente->setCurrentIndex(3);
        }
        pantalla.on_comCliente_Click();
    }
    pantalla.exec();
}

} // namespace brv
