/*
 * Shows a chosen set of articles in a grid where description, stock and either price can be
 * edited, and saves the edits together. The option buttons and fields are read into a
 * SeleccionRegistros, which CargarArticulos uses to fill cargadas_, the rows as stored, and
 * actuales_, the copy being edited. A cell edit goes from the grid through celdaCambiada into
 * actuales_, and escribirFila writes the whole row back. The counter rellenando_ is raised around
 * writes made by the code, so that they are not taken for edits. GuardarCambios hands both lists
 * to the save and then loads again. Closing, Salir and Escape pass through
 * PreguntarGuardarCambios.
 */
#include "masters/ventanas/frmArticulosMantenimiento.h"

#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/RejillaEditable.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "masters/modArticulos.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace brv {

namespace {

const QString kMantPregunta =
    QString::fromUtf8("Los artículos actuales han sufrido modificaciones. ¿Desea guardar los cambios?");

// The toolbar belongs to the given parent, which deletes it. The object name is what a style sheet
// or findChild can address it by.
QToolBar* MantBarra(QWidget* padre, const QString& nombre)
{
    auto* b = new QToolBar(padre);
    b->setObjectName(nombre);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setStyleSheet(QStringLiteral("QToolButton { min-height: 40px; min-width: 90px; }"));
    return b;
}

// An absent value gives an empty cell and not a zero, so an article without stock or price can be
// told from one whose value is 0.
QString MantTextoNumero(const std::optional<double>& v, std::optional<int> tipo)
{
    return v ? FormatearValor(*v, tipo) : QString();
}

} // namespace

// Builds the controls first, then connects them, then reads the field names, and only at the end
// clears the grid and resets the state. That order matters: limpia_todo needs the grid,
// RestablecerEstado needs toolFichero, and opcionElegida needs both groups and both combos.
frmArticulosMantenimiento::frmArticulosMantenimiento(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmArticulosMantenimiento"));
    setWindowTitle(QString::fromUtf8("Mantenimiento de Stock y Precios de Artículos"));
    setModal(true);
    auto* principal = new QVBoxLayout(this);

    auto* arriba = new QGridLayout;
    optTodos = new QRadioButton(QString::fromUtf8("&Todos los Artículos"), this);
    optTodos->setObjectName(QStringLiteral("optTodos"));
    optSeleccion = new QRadioButton(QString::fromUtf8("&Selección de Artículos"), this);
    optSeleccion->setObjectName(QStringLiteral("optSeleccion"));
    optBusqueda = new QRadioButton(QString::fromUtf8("&Busqueda de Artículos"), this);
    optBusqueda->setObjectName(QStringLiteral("optBusqueda"));
    optTodos->setChecked(true);

    frameSeleccion = new QGroupBox(this);
    frameSeleccion->setObjectName(QStringLiteral("frameSeleccion"));
    auto* gs = new QGridLayout(frameSeleccion);
    comCampoSeleccion = new QComboBox(frameSeleccion);
    comCampoSeleccion->setObjectName(QStringLiteral("comCampoSeleccion"));
    gs->addWidget(comCampoSeleccion, 0, 0, 1, 4);
    // Each pass fills two grid columns: Desde takes columns 0 and 1, Hasta takes 2 and 3. This is
    // why the combo above spans four columns.
    for (int i = 0; i < 2; ++i) {
        etiCampo[size_t(i)] = new QLabel(i == 0 ? QStringLiteral("Desde:") : QStringLiteral("Hasta:"), frameSeleccion);
        texSeleccion[size_t(i)] = new QLineEdit(frameSeleccion);
        texSeleccion[size_t(i)]->setObjectName(QStringLiteral("texSeleccion%1").arg(i));
        gs->addWidget(etiCampo[size_t(i)], 1, i * 2);
        gs->addWidget(texSeleccion[size_t(i)], 1, i * 2 + 1);
    }
    frameBusqueda = new QGroupBox(this);
    frameBusqueda->setObjectName(QStringLiteral("frameBusqueda"));
    auto* gb = new QGridLayout(frameBusqueda);
    comCampoBusqueda = new QComboBox(frameBusqueda);
    comCampoBusqueda->setObjectName(QStringLiteral("comCampoBusqueda"));
    texBusqueda = new QLineEdit(frameBusqueda);
    texBusqueda->setObjectName(QStringLiteral("texBusqueda"));
    optBusEmpieza = new QRadioButton(QStringLiteral("&Empieza por"), frameBusqueda);
    optBusContiene = new QRadioButton(QStringLiteral("&Contiene"), frameBusqueda);
    optBusTermina = new QRadioButton(QStringLiteral("&Termina por"), frameBusqueda);
    optBusContiene->setChecked(true);
    gb->addWidget(comCampoBusqueda, 0, 0, 1, 3);
    gb->addWidget(texBusqueda, 1, 0, 1, 3);
    gb->addWidget(optBusEmpieza, 2, 0);
    gb->addWidget(optBusContiene, 2, 1);
    gb->addWidget(optBusTermina, 2, 2);
    arriba->addWidget(optTodos, 0, 0);
    arriba->addWidget(optSeleccion, 1, 0);
    arriba->addWidget(frameSeleccion, 2, 0);
    arriba->addWidget(optBusqueda, 0, 1);
    arriba->addWidget(frameBusqueda, 1, 1, 2, 1);
    toolLista = MantBarra(this, QStringLiteral("toolLista"));
    toolLista->setOrientation(Qt::Vertical);
    QAction* actualizar = toolLista->addAction(QStringLiteral("F5 Actualizar"));
    actualizar->setObjectName(QStringLiteral("actualizar"));
    actualizar->setToolTip(QString::fromUtf8("Actualiza Lista de Artíuclos (F5)"));
    QAction* limpiar = toolLista->addAction(QStringLiteral("F10 Limpiar"));
    limpiar->setObjectName(QStringLiteral("limpiar"));
    limpiar->setToolTip(QString::fromUtf8("Limpia Lista de Artículos"));
    arriba->addWidget(toolLista, 0, 2, 3, 1);
    principal->addLayout(arriba);

    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    // The order of these columns must match the Columna enum, because each cell is addressed
    // through it: Referencia is ColReferencia (0) and the price with VAT is ColPrecioIva (4). A
    // column put in between needs its place in the enum too.
    gridArticulos = new RejillaEditable({{QStringLiteral("Referencia"), 1500, 0},
                                         {QString::fromUtf8("Descripción"), 3000, 40},
                                         {QStringLiteral("Stock"), 1000, 14, derecha},
                                         {QStringLiteral("Pr. 1 sin IVA"), 1200, 14, derecha},
                                         {QStringLiteral("Pr. 1 con IVA"), 1200, 14, derecha}},
                                        1, this);
    gridArticulos->setObjectName(QStringLiteral("gridArticulos"));
    gridArticulos->setFlechasCambianFila(true);
    gridArticulos->verticalHeader()->setDefaultSectionSize(34);
    gridArticulos->horizontalHeader()->setSectionResizeMode(ColDescripcion, QHeaderView::Stretch);
    gridArticulos->setMinimumSize(TwipsAPixeles(8310), 240);
    principal->addWidget(gridArticulos, 1);

    // The first string of each button is the key handed to the function below; the entry of null
    // pointers carries no key. A new button needs a branch there, since an unknown key does
    // nothing.
    toolFichero = CrearBarraFichero(
        this,
        {{"guardar", "Guardar", "Guardar (Ctrl+G)", "Guarda los datos del articulo actual en disco."},
         {"cancelar", "Cancelar", "Cancelar (Ctrl+C)", "Cancela el proceso de añadir o modificar un articulo "},
         {nullptr, nullptr, nullptr, nullptr},
         {"salir", "Salir", "Salir (Ctrl+S)", "Cierra esta ventana."}},
        [this](const QString& clave) {
            if (clave == QLatin1String("guardar"))
                GuardarCambios();
            else if (clave == QLatin1String("cancelar"))
                CancelarCambios();
            else if (clave == QLatin1String("salir"))
                CerrarVentana();
        });
    toolFichero->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolFichero->setStyleSheet(QStringLiteral("QToolButton { min-height: 40px; min-width: 90px; }"));
    principal->addWidget(toolFichero);

    connect(actualizar, &QAction::triggered, this, &frmArticulosMantenimiento::CargarArticulos);
    connect(limpiar, &QAction::triggered, this, &frmArticulosMantenimiento::limpia_todo);
    // The signal clicked comes only from the user's action, not from setChecked, so a choice made
    // by code has to call opcionElegida itself, as the constructor does further down.
    for (QRadioButton* o : {optTodos, optSeleccion, optBusqueda})
        connect(o, &QRadioButton::clicked, this, &frmArticulosMantenimiento::opcionElegida);
    connect(texBusqueda, &QLineEdit::returnPressed, this, &frmArticulosMantenimiento::CargarArticulos);
    connect(texSeleccion[1], &QLineEdit::returnPressed, this, &frmArticulosMantenimiento::CargarArticulos);
    // The window counts as modified from the first keystroke that makes the editor differ from the
    // cell, before the cell is committed. This is the only place that calls marcarModificado, so
    // values written by code do not enable the save. An editor opened and left with the same text
    // changes nothing.
    connect(gridArticulos, &RejillaEditable::textoEditorCambiado, this, [this](const QString& texto) {
        const QModelIndex celda = gridArticulos->celdaEditada();
        if (celda.isValid() && texto != gridArticulos->textoCelda(celda.row(), celda.column()))
            marcarModificado();
    });
    // Cells written by limpia_todo, escribirFila and CargarArticulos raise this same signal.
    // Without the test on rellenando_, each write would come back as an edit, and escribirFila
    // would start itself again through celdaCambiada.
    connect(gridArticulos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (rellenando_ == 0)
            celdaCambiada(i->row(), i->column());
    });

    // Both combos offer the column names of the articles table. If the names cannot be read, or
    // there are none, cargado_ stays false and showEvent closes the window again.
    try {
        const QStringList campos = CamposTabla(kTablaArticulos);
        comCampoSeleccion->addItems(campos);
        comCampoBusqueda->addItems(campos);
        // Index 1 is the second column, so it is chosen only when there are at least two; with a
        // single column the combos keep their own default.
        if (campos.size() > 1) {
            comCampoSeleccion->setCurrentIndex(1);
            comCampoBusqueda->setCurrentIndex(1);
        }
        cargado_ = !campos.isEmpty();
    } catch (const std::exception& e) {
        cargado_ = false;
        MostrarError(e);
    }
    opcionElegida();
    // With "all articles" chosen, opcionElegida leaves the search group alone, so at the start it
    // has to be disabled here.
    frameBusqueda->setEnabled(false);
    limpia_todo();
    RestablecerEstado();
    // The size is the layout's own hint, raised to at least 820 × 620 and then cut to at most 1024
    // × 740. A hint of 700 × 800 becomes 820 × 800 and ends as 820 × 740.
    resize(sizeHint().expandedTo(QSize(820, 620)).boundedTo(QSize(1024, 740)));
}

frmArticulosMantenimiento::~frmArticulosMantenimiento() = default;

// When the constructor could not load the field names, the dialog is closed through a queued call.
// That call runs once control is back in the event loop, so the dialog is not ended in the middle
// of its own show event.
void frmArticulosMantenimiento::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!cargado_) {
        QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
        return;
    }
    gridArticulos->setFocus();
}

// Enables the group that belongs to the option chosen and moves the focus to its field list. The
// groups are enabled before the focus moves because a disabled widget cannot take it.
void frmArticulosMantenimiento::opcionElegida()
{
    const bool seleccion = optSeleccion->isChecked(), busqueda = optBusqueda->isChecked();
    frameSeleccion->setEnabled(seleccion);
    // Going back to all articles leaves the search group as it was.
    if (seleccion || busqueda)
        frameBusqueda->setEnabled(busqueda);
    if (seleccion)
        comCampoSeleccion->setFocus();
    else if (busqueda)
        comCampoBusqueda->setFocus();
}

// Translates the controls into the selection for the load. With "all articles" the result keeps
// its default values. A range carries one field and its two ends as typed, empty ones included,
// and a search counts as "contains" unless one of the other two buttons is checked.
SeleccionRegistros frmArticulosMantenimiento::seleccion() const
{
    SeleccionRegistros s;
    if (optSeleccion->isChecked()) {
        s.modo = ModoBusqueda::Seleccion;
        s.rangos.push_back({comCampoSeleccion->currentText(), texSeleccion[0]->text(), texSeleccion[1]->text()});
    } else if (optBusqueda->isChecked()) {
        s.modo = ModoBusqueda::Busqueda;
        s.campoBusqueda = comCampoBusqueda->currentText();
        s.texto = texBusqueda->text();
        s.coincidencia = optBusEmpieza->isChecked()   ? Coincidencia::Empieza
                         : optBusTermina->isChecked() ? Coincidencia::Termina
                                                      : Coincidencia::Contiene;
    }
    return s;
}

// Empties the grid and both row lists together, so that no grid row points at an article that is
// gone. One blank row stays in the grid; celdaCambiada ignores it because actuales_ is empty.
void frmArticulosMantenimiento::limpia_todo()
{
    ++rellenando_;
    // An open editor is closed while rellenando_ is raised, so its text is dropped with the old
    // rows and not stored in actuales_.
    gridArticulos->confirmarEdicion();
    gridArticulos->setRowCount(1);
    gridArticulos->vaciar();
    gridArticulos->setCurrentCell(0, ColReferencia);
    --rellenando_;
    cargadas_.clear();
    actuales_.clear();
    BorrarMensajeEstado();
}

// Copies one row from actuales_ to the grid, so the cells show the stored values in their proper
// format and not the text typed. The row must exist in actuales_, since the index is not checked
// here.
void frmArticulosMantenimiento::escribirFila(int fila)
{
    const FilaMantenimiento& f = actuales_[size_t(fila)];
    ++rellenando_;
    gridArticulos->fijarTextoCelda(fila, ColReferencia, f.referencia);
    gridArticulos->fijarTextoCelda(fila, ColDescripcion, f.descripcion);
    gridArticulos->fijarTextoCelda(fila, ColStock, MantTextoNumero(f.stock, 3));
    gridArticulos->fijarTextoCelda(fila, ColPrecio, MantTextoNumero(f.pvp1, std::nullopt));
    // The price with VAT is not kept in the row: it is worked out from pvp1 each time. A missing
    // pvp1 counts as 0 here, while the cell without VAT stays empty.
    gridArticulos->fijarTextoCelda(fila, ColPrecioIva,
                                   FormatearValor(PrecioConIva(f.pvp1.value_or(0), f.iva), MonedaPrincipal));
    --rellenando_;
}

// Loads the articles of the current selection and discards the rows held until then, edits
// included, without asking. The old rows go first, so a failed load leaves a blank grid and not
// the rows of an earlier selection.
void frmArticulosMantenimiento::CargarArticulos()
{
    limpia_todo();
    try {
        dao::Database bd = BaseDatosEmpresaAbierta;
        cargadas_ = CargarArticulosMantenimiento(bd, seleccion());
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    // Both lists start equal and keep the same order. Edits touch only actuales_, so cargadas_
    // remains the reference the save compares with.
    actuales_ = cargadas_;
    ++rellenando_;
    // The grid keeps at least one row even when no article is found, so that the cell selected
    // below exists.
    gridArticulos->setRowCount(std::max(1, int(actuales_.size())));
    --rellenando_;
    for (size_t i = 0; i < actuales_.size(); ++i)
        escribirFila(int(i));
    gridArticulos->setCurrentCell(0, ColReferencia);
    gridArticulos->setFocus();
}

// Takes an edited cell into actuales_ and repaints the row, which brings the other price up to
// date. Rows beyond actuales_, such as the blank row of an empty grid, are ignored, and so is the
// reference column.
void frmArticulosMantenimiento::celdaCambiada(int fila, int columna)
{
    if (fila < 0 || size_t(fila) >= actuales_.size())
        return;
    FilaMantenimiento& f = actuales_[size_t(fila)];
    // The text is read before escribirFila rewrites the cell, because the typed price with VAT is
    // needed again at the end.
    const QString texto = gridArticulos->textoCelda(fila, columna);
    switch (columna) {
    case ColDescripcion:
        f.descripcion = texto;
        break;
    case ColStock:
        f.stock = ConvertirTextoADouble(texto);
        break;
    case ColPrecio:
        f.pvp1 = ConvertirTextoASingle(texto);
        break;
    case ColPrecioIva:
        // The price without VAT is worked out from the price with VAT as typed, at full precision.
        try {
            f.pvp1 = PrecioSinIva(ConvertirTextoASingle(texto), f.iva);
        } catch (const std::exception& e) {
            MostrarError(e);
        }
        break;
    default:
        return;
    }
    escribirFila(fila);
    // escribirFila has just filled this cell by working back from the price without VAT, where
    // rounding could shift the last decimal. The amount typed is put back so the user sees what
    // was entered: with 21 % VAT, 10 typed gives about 8.2645 without VAT, and the cell still
    // shows 10.
    if (columna == ColPrecioIva) {
        ++rellenando_;
        gridArticulos->fijarTextoCelda(fila, ColPrecioIva, FormatearValor(ConvertirTextoASingle(texto), MonedaPrincipal));
        --rellenando_;
    }
}

// Runs on each keystroke that alters a cell, so it returns at once when the window is already
// marked and touches the toolbar only on the first change.
void frmArticulosMantenimiento::marcarModificado()
{
    if (modificado_)
        return;
    modificado_ = true;
    HabilitarBotonesBarra(toolFichero, 2, true);
}

void frmArticulosMantenimiento::RestablecerEstado()
{
    modificado_ = false;
    HabilitarBotonesBarra(toolFichero, 2, false);
}

// The open cell is committed first, so that its value reaches actuales_ through celdaCambiada
// before the lists are handed over. If the save throws, modificado_ stays true and the rows stay
// as they were.
void frmArticulosMantenimiento::GuardarCambios()
{
    gridArticulos->confirmarEdicion();
    if (!modificado_)
        return;
    ResultadoGuardadoMantenimiento r;
    try {
        dao::Database bd = BaseDatosEmpresaAbierta;
        r = GuardarArticulosMantenimiento(bd, cargadas_, actuales_);
    } catch (const std::exception& e) {
        // Nothing was stored: the edits stay on screen to be saved again.
        MostrarError(e);
        return;
    }
    // An empty text means there is nothing to tell about the save. Otherwise it is shown before
    // the reload replaces the rows.
    const QString aviso = AvisoGuardadoMantenimiento(r);
    if (!aviso.isEmpty())
        Mensaje(aviso, Botones::Aceptar, Icono::Exclamacion, windowTitle());
    // The grid shows what is stored now.
    CargarArticulos();
    // The reload uses the selection controls as they stand at that moment. If the user changed
    // them after the last load, the grid comes back with the new selection.
    RestablecerEstado();
}

// Undoes the edits by loading from the database again. The editor is closed first, so no pending
// text is committed over the fresh rows.
void frmArticulosMantenimiento::CancelarCambios()
{
    gridArticulos->confirmarEdicion();
    CargarArticulos();
    if (modificado_)
        RestablecerEstado();
}

// Only asks Qt to close; the question about unsaved changes is put in closeEvent.
void frmArticulosMantenimiento::CerrarVentana()
{
    close();
}

// Commits the open cell before asking, so that an answer of yes saves that value too. The save
// itself is passed as a function to the shared dialog.
bool frmArticulosMantenimiento::PreguntarGuardarCambios()
{
    gridArticulos->confirmarEdicion();
    return PreguntarGuardarCambiosVentana(modificado_, kMantPregunta, windowTitle(), [this] { GuardarCambios(); });
}

// No question is put when the window never loaded its fields, or when reject has already asked and
// set cerrando_. Ignoring the event keeps the window open.
void frmArticulosMantenimiento::closeEvent(QCloseEvent* evento)
{
    if (cargado_ && !cerrando_ && PreguntarGuardarCambios()) {
        evento->ignore();
        return;
    }
    BorrarMensajeEstado();
    QDialog::closeEvent(evento);
}

void frmArticulosMantenimiento::reject()
{
    if (cargado_ && PreguntarGuardarCambios())
        return;
    // Set before the base class ends the dialog, so that a close event raised from there does not
    // ask a second time.
    cerrando_ = true;
    QDialog::reject();
}

// Returns true when the key has been dealt with. F1 opens the help whatever the modifiers and
// returns false, so the dialog still receives it.
bool frmArticulosMantenimiento::teclaVentana(QKeyEvent* evento)
{
    const int k = evento->key();
    // Keys from the numeric keypad carry a modifier of their own, which is removed so that they
    // compare equal to the plain ones.
    const auto m = evento->modifiers() & ~Qt::KeypadModifier;
    if (k == Qt::Key_F1) {
        MostrarAyuda(QStringLiteral("frmArticulosMantenimiento"));
        return false;
    }
    if (m == Qt::NoModifier && k == Qt::Key_F5) {
        CargarArticulos();
        return true;
    }
    if (m == Qt::NoModifier && k == Qt::Key_F10) {
        limpia_todo();
        return true;
    }
    // Only Ctrl alone counts: Ctrl+Shift+G is left to the dialog. Qt gives the key to the focused
    // control first, so these shortcuts run for keys that the control did not take.
    if (m != Qt::ControlModifier)
        return false;
    switch (k) {
    case Qt::Key_G: GuardarCambios(); return true;
    case Qt::Key_C: CancelarCambios(); return true;
    case Qt::Key_S: CerrarVentana(); return true;
    default: return false;
    }
}

void frmArticulosMantenimiento::keyPressEvent(QKeyEvent* evento)
{
    if (teclaVentana(evento))
        return;
    QDialog::keyPressEvent(evento);
}

} // namespace brv
