/*
 * Shows the notes of one record as rows of date and text, and writes the whole grid back at once.
 * The first show event places the window and loads the rows; typing in a cell, deleting a row or
 * using the on-screen keyboard raises modificado_, which turns on Guardar and Cancelar. A
 * successful save and a cancel both end in CargarAnotaciones, so the grid again shows what the
 * table holds. Toolbar, buttons and the shortcuts in teclaPrevia lead to the same methods. Those
 * that read or change rows first call confirmarEdicion, so that an open cell editor is settled
 * before its row is used.
 */
#include "core/ventanas/frmAnotaciones.h"

#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/modAnotaciones.h"
#include "core/modAyuda.h"
#include "core/ImprimirListas.h"
#include "core/modErrores.h"
#include "core/ventanas/ListasVentana.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/RejillaEditable.h"
#include "core/ventanas/VentanaPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace brv {

// The record is not known yet, since the caller sets fichero and codigo on the finished object.
// Only controls and connections are made here; whatever depends on the record waits for showEvent.
frmAnotaciones::frmAnotaciones(QWidget* padre) : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Anotaciones"));
    setModal(true);
    toolFichero = CrearBarraFichero(
        this,
        {{"guardar", "Guardar", "Guardar (Ctrl+G)", "Guarda los datos de la anotacion  actual en disco."},
         {"cancelar", "Cancelar", "Cancelar (Ctrl+C)", "Cancela el proceso de añadir o modificar una anotacion "},
         {"imprimir", "Imprimir", "Imprimir", "Imprime las anotaciones de la pantalla."},
         {"ayuda", "Ayuda", "Ayuda (F1)", "Ayuda."},
         {"salir", "Salir", "Salir (Ctrl+S)", "Cierra esta ventana."}},
        [this](const QString& clave) { on_toolFichero_buttonClicked(clave); });

    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("etiNombre_%1").arg(i));
        etiNombre.push_back(l);
    }
    gridArticulos = new RejillaEditable({{QStringLiteral("Fecha"), 1500, 20},
                                         {QStringLiteral("Descripción"), 4000, 250}},
                                        1, this);
    gridArticulos->setObjectName(QStringLiteral("gridArticulos"));
    gridArticulos->setFlechasCambianFila(true);
    gridArticulos->horizontalHeader()->setStretchLastSection(true);

    btnArtNuevo = CrearBotonTactil(QStringLiteral("Nueva"), this, 110, 56);
    btnArtNuevo->setObjectName(QStringLiteral("btnArtNuevo"));
    btnArtNuevo->setToolTip(QStringLiteral("Nueva Anotación (Ctrl+N, F5, +)"));
    btnArtEliminar = CrearBotonTactil(QStringLiteral("Eliminar"), this, 110, 56);
    btnArtEliminar->setObjectName(QStringLiteral("btnArtEliminar"));
    btnArtEliminar->setToolTip(QStringLiteral("Eliminar Anotación (Ctrl+E, F11)"));
    btnTeclado = CrearBotonTactil(QStringLiteral("Teclado"), this, 110, 56);
    btnTeclado->setObjectName(QStringLiteral("btnTeclado"));
    btnTeclado->setToolTip(QStringLiteral("Activa la ventana del teclado en pantalla"));
    // In a QDialog push buttons are auto-default, so Enter could click one of them. That is turned
    // off because Enter serves to move through the grid and the controls.
    for (QPushButton* b : {btnArtNuevo, btnArtEliminar, btnTeclado})
        b->setAutoDefault(false);

    auto* datos = new QGridLayout;
    datos->addWidget(Label2, 0, 0);
    datos->addWidget(etiNombre[0], 0, 1);
    datos->addWidget(Label3, 1, 0);
    datos->addWidget(etiNombre[1], 1, 1);
    datos->setColumnStretch(1, 1);
    auto* lado = new QVBoxLayout;
    lado->addWidget(btnArtNuevo);
    lado->addWidget(btnArtEliminar);
    lado->addStretch();
    lado->addWidget(btnTeclado);
    auto* centro = new QHBoxLayout;
    centro->addWidget(gridArticulos, 1);
    centro->addLayout(lado);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(toolFichero);
    todo->addLayout(datos);
    todo->addLayout(centro, 1);
    // The width repeats the two column widths given to the grid above, 1500 and 4000, plus 200
    // pixels for the button column and margins. Change them together.
    resize(TwipsAPixeles(1500 + 4000) + 200, 460);

    connect(btnArtNuevo, &QPushButton::clicked, this, &frmAnotaciones::on_btnArtNuevo_clicked);
    connect(btnArtEliminar, &QPushButton::clicked, this, &frmAnotaciones::on_btnArtEliminar_clicked);
    connect(btnTeclado, &QPushButton::clicked, this, &frmAnotaciones::on_btnTeclado_clicked);
    connect(gridArticulos, &QTableWidget::cellClicked, this, &frmAnotaciones::on_gridArticulos_cellClicked);
    // Each change in the cell editor arrives here, so the window counts as modified while the user
    // is still typing, before the cell is confirmed.
    connect(gridArticulos, &RejillaEditable::textoEditorCambiado, this, &frmAnotaciones::MarcarModificado);
    connect(gridArticulos, &RejillaEditable::enterEnUltimaColumna, this, [this] { btnArtNuevo->setFocus(); });
    new VistaPreviaTeclado(this, [this](QKeyEvent* t) { return teclaPrevia(t); });
    BorrarMensajeEstadoAlPasar(this, {this, gridArticulos});
    connect(gridArticulos, &QTableWidget::currentCellChanged, this, [] { BorrarMensajeEstado(); });
}

QLineEdit* frmAnotaciones::txtEdit() const { return gridArticulos->editor(); }

// Looks the action up by object name among the toolbar's children and gives null for an unknown
// key. The callers use the result without a test, so the keys "guardar", "cancelar", "ayuda" and
// "salir" must stay in the list passed to CrearBarraFichero.
QAction* frmAnotaciones::boton(const QString& clave) const
{
    return toolFichero->findChild<QAction*>(clave);
}

void frmAnotaciones::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // A window can get several show events, for example when hidden and shown again. Loading twice
    // would replace unsaved rows, so the work below runs once per object.
    if (mostrada_)
        return;
    mostrada_ = true;
    // Load.
    filaRecordada_ = 0;
    columnaRecordada_ = 0;
    PrepararTextosAnotaciones();
    // Centred in the main window, then moved to its lower right corner,
    // above its status bar.
    CentrarFormulario(this);
    if (QMainWindow* principal = FormularioPrincipal()) {
        const QRect g = principal->geometry();
        const int barra = principal->statusBar() ? principal->statusBar()->height() : 0;
        // The offset is taken from the main window's far edges. With a main window at x 0 and 1000
        // wide and this form 600 wide, the form starts at 400 less the margin; vertically the
        // status bar's height is taken off too.
        move(g.x() + g.width() - (width() + TwipsAPixeles(200)),
             g.y() + g.height() - (height() + barra + TwipsAPixeles(200)));
    } else if (QWidget* p = parentWidget()) {
        const QRect g = p->window()->geometry();
        move(g.right() - (width() + TwipsAPixeles(200)), g.bottom() - (height() + TwipsAPixeles(200)));
    }
    // Raised before the table is opened and lowered again if that fails. reject() asks about
    // unsaved notes only while it is true.
    cargado_ = true;
    try {
        dao::Recordset tabla = AbrirBaseDatosEmpresaAbierta().OpenRecordset(QStringLiteral("Anotaciones"),
                                                                            dao::dbOpenTable);
        tabla.setIndex(0);
        // Eof straight after opening means that the table has no rows at all, for any record. A
        // record without notes in a table that has others still counts as true here.
        tablaConFilas_ = !tabla.Eof();
        tabla.Close();
        PrepararRejillaAnotaciones();
    } catch (const std::exception& e) {
        cargado_ = false;
        MostrarError(e);
        // The dialog is still inside its show event, so closing waits for the next turn of the
        // event loop. The base class's reject is called directly, which skips the question about
        // saving.
        QTimer::singleShot(0, this, [this] { QDialog::reject(); });
        return;
    }
    CargarAnotaciones();
    gridArticulos->setFocus();
}

// When CamposDeFichero knows nothing of the table, both captions stay blank and the window goes on
// working.
void frmAnotaciones::PrepararTextosAnotaciones()
{
    if (const auto campos = CamposDeFichero(fichero)) {
        Label2->setText(campos->clave + QStringLiteral(":"));
        Label3->setText(campos->nombre + QStringLiteral(":"));
    }
}

// Leaves one blank row, the least the grid shows, so there is a cell to type in even before any
// note exists.
void frmAnotaciones::PrepararRejillaAnotaciones()
{
    gridArticulos->setRowCount(1);
    gridArticulos->vaciar();
}

// Blanks the record's labels as well as the grid; CargarAnotaciones fills the labels again right
// after calling it.
void frmAnotaciones::limpia_todo()
{
    for (QLabel* l : etiNombre)
        l->clear();
    gridArticulos->confirmarEdicion();
    gridArticulos->setRowCount(1);
    gridArticulos->vaciar();
    gridArticulos->setCurrentCell(0, 0);
}

void frmAnotaciones::HabilitarGuardarCancelar(bool si)
{
    boton(QStringLiteral("guardar"))->setEnabled(si);
    boton(QStringLiteral("cancelar"))->setEnabled(si);
}

// Runs on every keystroke, but only the first change since the last load or save touches the
// toolbar.
void frmAnotaciones::MarcarModificado()
{
    if (!modificado_) {
        modificado_ = true;
        HabilitarGuardarCancelar(true);
    }
}

// Fills the grid from the table and drops whatever was in it, so callers must have saved or given
// up the changes first. A failed read is shown in the error box and the window stays open.
void frmAnotaciones::CargarAnotaciones()
{
    try {
        if (!tablaConFilas_) {
            limpia_todo();
            // With an empty table every action goes off, and then help and exit come back. Guardar
            // and Cancelar return with the first change, through MarcarModificado. The code then
            // carries on below and ends with one blank row to write in.
            for (QAction* a : toolFichero->actions())
                a->setEnabled(false);
            boton(QStringLiteral("ayuda"))->setEnabled(true);
            boton(QStringLiteral("salir"))->setEnabled(true);
            modificado_ = false;
        }
        etiNombre[0]->setText(codigo + QStringLiteral(" "));
        etiNombre[1]->setText(NombreRegistroAnotado(fichero, codigo, false) + QStringLiteral(" "));
        setWindowTitle(QStringLiteral("Anotaciones de ") + fichero + QStringLiteral(": ")
                       + NombreRegistroAnotado(fichero, codigo, true));
        const std::vector<Anotacion> notas = LeerAnotaciones(BaseDatosEmpresaAbierta, fichero, codigo);
        // The editor is closed before the rows change under it. If this raises modificado_, the
        // reset at the end of the block lowers it again, which is why that reset comes last.
        gridArticulos->confirmarEdicion();
        // Never fewer than one row: no notes give 1 blank row, three notes give 3.
        gridArticulos->setRowCount(notas.empty() ? 1 : int(notas.size()));
        gridArticulos->vaciar();
        for (size_t i = 0; i < notas.size(); ++i) {
            gridArticulos->fijarTextoCelda(int(i), 0, notas[i].Fecha);
            gridArticulos->fijarTextoCelda(int(i), 1, notas[i].Descripcion);
        }
        // The cursor goes to the last note, row 2 of three, so that a new line is added after it.
        gridArticulos->setCurrentCell(gridArticulos->rowCount() - 1, 0);
        modificado_ = false;
        HabilitarGuardarCancelar(false);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Passes on all the rows in screen order, blank ones included, and leaves modificado_ alone;
// GuardarCambiosAnotaciones lowers it on success. A grid without rows writes nothing and counts as
// success.
bool frmAnotaciones::GuardarAnotaciones()
{
    gridArticulos->confirmarEdicion();
    if (gridArticulos->rowCount() < 1)
        return true;
    std::vector<Anotacion> filas;
    for (int f = 0; f < gridArticulos->rowCount(); ++f)
        filas.push_back({gridArticulos->textoCelda(f, 0), gridArticulos->textoCelda(f, 1)});
    try {
        // The brv:: prefix is needed: inside the class the plain name finds this method, which
        // takes no arguments, and hides the free function.
        brv::GuardarAnotaciones(BaseDatosEmpresaAbierta, fichero, codigo, filas);
        return true;
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
}

void frmAnotaciones::GuardarCambiosAnotaciones()
{
    // Confirmed before the flag is tested, so a change that only shows when the editor closes is
    // not missed.
    gridArticulos->confirmarEdicion();
    if (!modificado_)
        return;
    // A failed write keeps the notes on screen and still pending.
    if (!GuardarAnotaciones())
        return;
    modificado_ = false;
    HabilitarGuardarCancelar(false);
    CargarAnotaciones();
}

void frmAnotaciones::CancelarCambiosAnotaciones()
{
    if (!modificado_)
        return;
    modificado_ = false;
    CargarAnotaciones();
}

// Adds a blank line below the current one: from row 2 the new one is row 3, and with no current
// row (-1) it is row 0. An added line does not count as a change until something is typed in it.
void frmAnotaciones::InsertarLineaAnotacion()
{
    gridArticulos->confirmarEdicion();
    const int nueva = gridArticulos->currentRow() + 1;
    gridArticulos->insertRow(nueva);
    gridArticulos->fijarTextoCelda(nueva, 0, QString());
    gridArticulos->fijarTextoCelda(nueva, 1, QString());
    gridArticulos->setCurrentCell(nueva, 0);
    gridArticulos->setFocus();
}

void frmAnotaciones::EliminarLineaAnotacion()
{
    gridArticulos->confirmarEdicion();
    const int recordada = gridArticulos->currentRow();
    const int ultima = gridArticulos->rowCount() - 1;
    // The only row is blanked instead of removed, so the grid keeps a cell to type in.
    if (recordada == ultima && ultima == 0) {
        gridArticulos->fijarTextoCelda(0, 0, QString());
        gridArticulos->fijarTextoCelda(0, 1, QString());
    } else if (recordada >= 0) {
        gridArticulos->removeRow(recordada);
    }
    // The cursor stays at the same position, or moves up when the last row went. Deleting row 2 of
    // three leaves two rows, and min(2, 1) puts it on row 1; a current row of -1 goes to 0.
    gridArticulos->setCurrentCell(std::min(std::max(recordada, 0), gridArticulos->rowCount() - 1), 0);
    gridArticulos->setFocus();
    MarcarModificado();
}

// True means that the window may close: nothing was pending, the save worked, or the user answered
// No.
bool frmAnotaciones::PreguntarGuardarAnotaciones()
{
    gridArticulos->confirmarEdicion();
    if (!modificado_)
        return true;
    const Respuesta r = Mensaje(
        QStringLiteral("La anotación actual ha sufrido modificaciones. ¿Desea guardar los cambios?"),
        Botones::SiNoCancelar, Icono::Pregunta, windowTitle());
    if (r == Respuesta::Si) {
        GuardarCambiosAnotaciones();
        // A save that failed keeps the window open with the notes on screen.
        if (modificado_)
            return false;
        return true;
    }
    modificado_ = false;
    return r == Respuesta::No;
}

// Also reached from the window's close box, because QDialog turns a close into a reject. The
// question is therefore asked whichever way the user leaves.
void frmAnotaciones::reject()
{
    if (cargado_ && !PreguntarGuardarAnotaciones())
        return;
    QDialog::reject();
}

void frmAnotaciones::on_toolFichero_buttonClicked(const QString& clave)
{
    if (clave == QLatin1String("guardar"))
        GuardarCambiosAnotaciones();
    else if (clave == QLatin1String("cancelar"))
        CancelarCambiosAnotaciones();
    else if (clave == QLatin1String("imprimir"))
        ImprimirListaAuxiliar(ListaDeVista(gridArticulos), QStringLiteral("Anotaciones de ") + fichero,
                              Label2->text() + QStringLiteral(" ") + etiNombre[0]->text(),
                              Label3->text() + QStringLiteral(" ") + etiNombre[1]->text(), QString(), QString(),
                              true, true);
    else if (clave == QLatin1String("ayuda"))
        MostrarAyuda(QStringLiteral("frmAnotaciones"));
    else if (clave == QLatin1String("salir"))
        reject();
}

void frmAnotaciones::on_btnArtNuevo_clicked() { InsertarLineaAnotacion(); }
void frmAnotaciones::on_btnArtEliminar_clicked() { EliminarLineaAnotacion(); }

// Keeps the last cell clicked for the Teclado button. Moving with the arrow keys does not change
// it, and before any click it is the first cell.
void frmAnotaciones::on_gridArticulos_cellClicked(int fila, int columna)
{
    filaRecordada_ = fila;
    columnaRecordada_ = columna;
}

void frmAnotaciones::on_btnTeclado_clicked()
{
    gridArticulos->confirmarEdicion();
    // The remembered row may have been deleted, or dropped by a reload, since it was clicked.
    if (filaRecordada_ >= gridArticulos->rowCount())
        return;
    // No value means that the keyboard gave no text, and the cell stays as it is. An empty text is
    // a value and blanks the cell.
    const auto texto = MostrarTeclado(2, gridArticulos->textoCelda(filaRecordada_, columnaRecordada_));
    if (!texto)
        return;
    gridArticulos->fijarTextoCelda(filaRecordada_, columnaRecordada_, *texto);
    gridArticulos->setCurrentCell(filaRecordada_, columnaRecordada_);
    MarcarModificado();
}

// Returns true for a key dealt with here and false to let it go on to the control. F1 opens the
// help and still returns false.
bool frmAnotaciones::teclaPrevia(QKeyEvent* t)
{
    const int k = t->key();
    // The keypad flag is taken out so that a shortcut compares equal wherever its key sits. The
    // plus key below reads the unfiltered modifiers, because only the keypad's plus adds a line;
    // the main one can be typed in a note.
    const auto m = t->modifiers() & ~Qt::KeypadModifier;
    const bool soloCtrl = m == Qt::ControlModifier;
    if (soloCtrl && k == Qt::Key_G) {
        GuardarCambiosAnotaciones();
        return true;
    }
    if (soloCtrl && k == Qt::Key_C) {
        CancelarCambiosAnotaciones();
        return true;
    }
    if (soloCtrl && k == Qt::Key_S) {
        reject();
        return true;
    }
    if (k == Qt::Key_F1 && m == Qt::NoModifier) {
        MostrarAyuda(QStringLiteral("frmAnotaciones"));
        return false;
    }
    const bool tecladoMas = k == Qt::Key_Plus && (t->modifiers() & Qt::KeypadModifier);
    if ((soloCtrl && k == Qt::Key_N) || k == Qt::Key_F5 || tecladoMas) {
        if (!btnArtNuevo->isEnabled())
            return false;
        InsertarLineaAnotacion();
        return true;
    }
    if ((soloCtrl && k == Qt::Key_E) || k == Qt::Key_F11) {
        if (!btnArtEliminar->isEnabled())
            return false;
        EliminarLineaAnotacion();
        return true;
    }
    QWidget* foco = QApplication::focusWidget();
    // The test for a focus widget comes first because, with no focus and no editor, two null
    // pointers would compare equal.
    const bool enEditor = foco && foco == gridArticulos->editor();
    // In the grid or its editor Enter is left to the grid. Elsewhere it moves the focus, and
    // Escape below does so with the opposite flag rather than closing the window.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !enEditor && foco != gridArticulos) {
        MoverFoco(foco, true);
        return true;
    }
    if (k == Qt::Key_Escape && !enEditor) {
        MoverFoco(foco ? foco : gridArticulos, false);
        return true;
    }
    return false;
}

} // namespace brv
