/*
 * Edits the extra families of one article in a modal dialog whose grid has a code and a name
 * column. The constructor builds the controls and counts the table's rows; the first show reads
 * the article's families, so ArticuloPadre and DescripcionPadre must be set before then. Edits
 * raise modificado_, saving hands the codes of the rows to GuardarFamiliasArticulo, and both
 * saving and cancelling load the grid again from the database. While rellenando_ is above zero,
 * cell changes come from the code and are not validated. confirmar_ carries an Enter from the key
 * filter to the cell change that follows it.
 */
#include "masters/ventanas/frmArticulosFamilias.h"

#include "core/Dialogos.h"
#include "core/ImprimirListas.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/ListasVentana.h"
#include "core/ventanas/RejillaEditable.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "masters/OtrasFamiliasArticulo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace brv {

namespace {

const QString kFamPregunta =
    QString::fromUtf8("Los familias del artículo actual han sufrido modificaciones. ¿Desea guardar los cambios?");

} // namespace

frmArticulosFamilias::frmArticulosFamilias(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmArticulosFamilias"));
    setModal(true);
    auto* principal = new QVBoxLayout(this);

    // The texts "ayuda" and "salir" are compared again with the actions' object names in
    // CargarFamiliasArticulo, so a key renamed here must be renamed there and in the handler
    // below.
    toolFichero = CrearBarraFichero(
        this,
        {{"guardar", "Guardar", "Guardar (Ctrl+G)", "Guarda los datos del articulo actual en disco."},
         {"cancelar", "Cancelar", "Cancelar (Ctrl+C)", "Cancela el proceso de añadir o modificar un articulo "},
         {nullptr, nullptr, nullptr, nullptr},
         {"imprimir", "Imprimir", "Imprimir (Ctrl+I)", "Imprime la lista de otras familias del artículo."},
         {nullptr, nullptr, nullptr, nullptr},
         {"ayuda", "Ayuda", "Ayuda (F1)", "Ayuda."},
         {"salir", "Salir", "Salir (Ctrl+S)", "Cierra esta ventana."}},
        [this](const QString& clave) {
            if (clave == QLatin1String("guardar"))
                GuardarCambios();
            else if (clave == QLatin1String("cancelar"))
                CancelarCambios();
            else if (clave == QLatin1String("imprimir"))
                Imprimir();
            else if (clave == QLatin1String("ayuda"))
                MostrarAyuda(QStringLiteral("frmArticulosFamilias"));
            else if (clave == QLatin1String("salir"))
                CerrarVentana();
        });
    toolFichero->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolFichero->setStyleSheet(QStringLiteral("QToolButton { min-height: 40px; min-width: 80px; }"));
    principal->addWidget(toolFichero);

    auto* cabecera = new QGridLayout;
    for (size_t i = 0; i < 2; ++i) {
        etiNombre[i] = new QLabel(this);
        etiNombre[i]->setObjectName(QStringLiteral("etiNombre%1").arg(i));
        etiNombre[i]->setFrameShape(QFrame::Panel);
        etiNombre[i]->setFrameShadow(QFrame::Sunken);
        etiNombre[i]->setMinimumHeight(28);
    }
    cabecera->addWidget(new QLabel(QString::fromUtf8("Artículo:"), this), 0, 0);
    cabecera->addWidget(etiNombre[0], 0, 1);
    cabecera->addWidget(new QLabel(QString::fromUtf8("Descripción:"), this), 1, 0);
    cabecera->addWidget(etiNombre[1], 1, 1);
    cabecera->setColumnStretch(1, 1);
    principal->addLayout(cabecera);
    principal->addWidget(new QLabel(QStringLiteral("Otras Familias"), this));

    gridArticulos = new RejillaEditable({{QStringLiteral("Familia"), 1300, 4}, {QStringLiteral("Nombre"), 4000, 0}}, 1, this);
    gridArticulos->setObjectName(QStringLiteral("gridArticulos"));
    gridArticulos->setFlechasCambianFila(true);
    gridArticulos->verticalHeader()->setDefaultSectionSize(36);
    gridArticulos->horizontalHeader()->setSectionResizeMode(ColNombre, QHeaderView::Stretch);
    // 5300 is the sum of the two column widths given above, 1300 + 4000, so both fit before the
    // name column starts to stretch.
    gridArticulos->setMinimumSize(TwipsAPixeles(5300) + 24, 240);
    // With the filter on the grid, eventFilter sees F4 and the command keys before the grid can
    // use them itself.
    gridArticulos->installEventFilter(this);
    principal->addWidget(gridArticulos, 1);

    auto* pie = new QHBoxLayout;
    btnArtNuevo = new QPushButton(QStringLiteral("Nueva"), this);
    btnArtNuevo->setObjectName(QStringLiteral("btnArtNuevo"));
    btnArtNuevo->setToolTip(QStringLiteral("Nueva familia (Ctrl+N, F5, +)"));
    btnArtEliminar = new QPushButton(QStringLiteral("Elimina"), this);
    btnArtEliminar->setObjectName(QStringLiteral("btnArtEliminar"));
    btnArtEliminar->setToolTip(QStringLiteral("Elimina la familia (Ctrl+E, F11)"));
    for (QPushButton* b : {btnArtNuevo, btnArtEliminar}) {
        b->setMinimumSize(100, 44);
        // Without focus of their own, the buttons leave it in the grid when clicked, and moving
        // through the controls with Enter or Escape skips them.
        b->setFocusPolicy(Qt::NoFocus);
        pie->addWidget(b);
    }
    pie->addStretch(1);
    principal->addLayout(pie);

    timerBuscar = new QTimer(this);
    // The F4 hint is written again four times a second, and only while the family column is
    // current; the currentCellChanged handler below starts and stops it.
    timerBuscar->setInterval(250);
    connect(timerBuscar, &QTimer::timeout, this, [] { MostrarMensajeEstado(QStringLiteral("  F4 Buscar Familia ")); });
    connect(btnArtNuevo, &QPushButton::clicked, this, &frmArticulosFamilias::InsertarFila);
    connect(btnArtEliminar, &QPushButton::clicked, this, &frmArticulosFamilias::EliminarFila);
    // The editor exists only while a cell is being edited, so the key filter is attached from
    // here. Attaching it again at each change is harmless, because Qt keeps one entry per filter
    // object. Text equal to the cell's stored text does not count as a modification.
    connect(gridArticulos, &RejillaEditable::textoEditorCambiado, this, [this](const QString& texto) {
        if (QLineEdit* ed = gridArticulos->editor()) {
            ed->installEventFilter(this);
            const QModelIndex celda = gridArticulos->celdaEditada();
            if (celda.isValid() && texto != gridArticulos->textoCelda(celda.row(), celda.column()))
                marcarModificado();
        }
    });
    // Only an edit ended with Enter in the family column is looked up. confirmar_ is cleared
    // before the lookup, so one Enter validates once, even if the lookup shows a message or moves
    // the current cell.
    connect(gridArticulos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (rellenando_ == 0 && i->column() == ColFamilia && confirmar_) {
            confirmar_ = false;
            ValidarFamilia(i->row());
        }
    });
    connect(gridArticulos, &QTableWidget::currentCellChanged, this,
            [this](int, int columna) { columna == ColFamilia ? timerBuscar->start() : timerBuscar->stop(); });

    // This counts the whole table, not this article's rows. A failure here leaves cargado_ false,
    // which makes showEvent close the window and lets it close without a question.
    try {
        dao::Database bd = BaseDatosEmpresaAbierta;
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [%1]").arg(kTablaArticulosPorFamilias),
                                             dao::dbOpenForwardOnly);
        tablaConFilas_ = !rs.Eof() && rs.value(0).toLongLong() > 0;
        cargado_ = true;
    } catch (const std::exception& e) {
        cargado_ = false;
        MostrarError(e);
    }
    // The size is raised to at least 560x520 and then capped at 1024x740: a hint of 480x800 gives
    // 560x740.
    resize(sizeHint().expandedTo(QSize(560, 520)).boundedTo(QSize(1024, 740)));
}

frmArticulosFamilias::~frmArticulosFamilias() = default;

void frmArticulosFamilias::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!cargado_) {
        // The zero timer lets the show event finish before the dialog is closed; closing from
        // inside it would end a window that is still being shown.
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        return;
    }
    // The families are read on the first show only, so hiding and showing the window again does
    // not overwrite edits in the grid.
    if (!leido_) {
        leido_ = true;
        CargarFamiliasArticulo();
    }
    gridArticulos->setFocus();
}

// Writes a cell without waking the validation in the itemChanged handler. rellenando_ is a
// counter, not a flag, so a write made inside a larger fill does not end the protection early.
void frmArticulosFamilias::escribirCelda(int fila, int columna, const QString& texto)
{
    ++rellenando_;
    gridArticulos->fijarTextoCelda(fila, columna, texto);
    --rellenando_;
}

void frmArticulosFamilias::CargarFamiliasArticulo()
{
    // With no row in the whole table, only help and exit stay enabled at this point.
    if (!tablaConFilas_)
        for (QAction* a : toolFichero->actions())
            a->setEnabled(a->objectName() == QLatin1String("ayuda") || a->objectName() == QLatin1String("salir"));
    etiNombre[0]->setText(ArticuloPadre);
    etiNombre[1]->setText(DescripcionPadre);
    setWindowTitle(QString::fromUtf8("Otras Familias del Artículo ") + ArticuloPadre + QStringLiteral(" - ")
                   + DescripcionPadre);
    std::vector<FamiliaExtra> familias;
    try {
        dao::Database bd = BaseDatosEmpresaAbierta;
        familias = LeerFamiliasArticulo(bd, ArticuloPadre);
    } catch (const std::exception& e) {
        // The grid is never shown without the families it could not read: a
        // save would write the article's families from it and lose them.
        MostrarError(e);
        // With the flag down GuardarCambios returns at once, so closing cannot write the grid that
        // was not filled.
        modificado_ = false;
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        return;
    }
    // The counter goes up before the open edit is confirmed, so text left in an editor is not
    // validated just before it is wiped.
    ++rellenando_;
    gridArticulos->confirmarEdicion();
    // At least one row is kept, so there is a cell to type in: no families give one empty row,
    // three give three.
    gridArticulos->setRowCount(std::max(1, int(familias.size())));
    gridArticulos->vaciar();
    for (size_t i = 0; i < familias.size(); ++i) {
        gridArticulos->fijarTextoCelda(int(i), ColFamilia, FormatearValor(familias[i].codigo));
        gridArticulos->fijarTextoCelda(int(i), ColNombre, familias[i].nombre);
    }
    gridArticulos->setCurrentCell(0, ColFamilia);
    --rellenando_;
    // This comes after the fill, so nothing that happened during it leaves the window marked as
    // modified.
    modificado_ = false;
    HabilitarBotonesBarra(toolFichero, 2, false);
}

void frmArticulosFamilias::marcarModificado()
{
    if (modificado_)
        return;
    modificado_ = true;
    HabilitarBotonesBarra(toolFichero, 2, true);
}

// Looks up the row's code in Familias and fills in the name, returning true only if it was found.
// An unknown code is erased with its name and the cursor returns to the cell; after a database
// error the typed code stays, since nothing is known about it.
bool frmArticulosFamilias::ValidarFamilia(int fila)
{
    const QString codigo = gridArticulos->textoCelda(fila, ColFamilia).trimmed();
    if (codigo.isEmpty())
        return false;
    try {
        dao::Database bd = BaseDatosEmpresaAbierta;
        bool ok = false;
        const qint32 n = codigo.toInt(&ok);
        QString nombre;
        bool existe = false;
        // Text that is no 32-bit number is never queried: "12a" or "3000000000" leaves ok and
        // existe false and ends in the same message as an unknown code.
        if (ok) {
            dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Nombre] FROM [Familias] WHERE [Codigo]=?"), {n},
                                                 dao::dbOpenForwardOnly);
            existe = !rs.Eof();
            if (existe)
                nombre = rs.texto(QStringLiteral("Nombre"));
        }
        if (existe) {
            escribirCelda(fila, ColNombre, nombre);
            return true;
        }
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
    escribirCelda(fila, ColFamilia, QString());
    escribirCelda(fila, ColNombre, QString());
    QApplication::beep();
    Mensaje(QStringLiteral("Esta Familia no existe."), Botones::Aceptar, Icono::Informacion, windowTitle());
    gridArticulos->setCurrentCell(fila, ColFamilia);
    gridArticulos->setFocus();
    return false;
}

// Text still in an open editor is not yet in its cell, so the edit is confirmed before the flag is
// tested and the codes are collected.
void frmArticulosFamilias::GuardarCambios()
{
    gridArticulos->confirmarEdicion();
    if (!modificado_)
        return;
    // There is one entry per row, blank ones included: rows 5, blank and 9 give "5", "" and "9".
    // The names are not passed on.
    QStringList codigos;
    for (int f = 0; f < gridArticulos->rowCount(); ++f)
        codigos << gridArticulos->textoCelda(f, ColFamilia);
    const bool guardado = GuardarCambiosRejilla(
        [&] {
            dao::Database bd = BaseDatosEmpresaAbierta;
            return GuardarFamiliasArticulo(bd, ArticuloPadre, codigos);
        },
        windowTitle());
    // After a failed save modificado_ stays true and the grid keeps its rows, so the user can try
    // again or cancel.
    if (!guardado)
        return;
    modificado_ = false;
    CargarFamiliasArticulo();
}

// Drops the edits without asking and reads the stored families again; with nothing modified it
// leaves the grid alone.
void frmArticulosFamilias::CancelarCambios()
{
    gridArticulos->confirmarEdicion();
    if (!modificado_)
        return;
    modificado_ = false;
    CargarFamiliasArticulo();
}

void frmArticulosFamilias::CerrarVentana()
{
    close();
}

// Prints the grid as it stands, so changes not yet saved appear in the list.
void frmArticulosFamilias::Imprimir()
{
    gridArticulos->confirmarEdicion();
    ImprimirListaAuxiliar(ListaDeRejilla(gridArticulos), QString::fromUtf8("Otras Familias del Artículo"),
                          QString::fromUtf8("Artículo: ") + etiNombre[0]->text(),
                          QString::fromUtf8("Descripción: ") + etiNombre[1]->text(), QString(), QString(), true, true);
}

void frmArticulosFamilias::InsertarFila()
{
    gridArticulos->confirmarEdicion();
    // The new row goes below the current one: current row 2 gives 3. With no current row (-1) it
    // gives 1, which is valid because the grid keeps at least one row.
    const int fila = std::max(0, gridArticulos->currentRow()) + 1;
    ++rellenando_;
    gridArticulos->insertRow(fila);
    gridArticulos->fijarTextoCelda(fila, ColFamilia, QString());
    gridArticulos->fijarTextoCelda(fila, ColNombre, QString());
    --rellenando_;
    gridArticulos->setCurrentCell(fila, ColFamilia);
    gridArticulos->setFocus();
}

void frmArticulosFamilias::EliminarFila()
{
    gridArticulos->confirmarEdicion();
    const int fila = std::max(0, gridArticulos->currentRow());
    ++rellenando_;
    // The last remaining row is emptied, not removed, which keeps the one-row minimum InsertarFila
    // relies on.
    if (gridArticulos->rowCount() <= 1)
        gridArticulos->vaciar();
    else
        gridArticulos->removeRow(fila);
    --rellenando_;
    // The cursor stays at the same position or moves up to the new last row: removing row 3 of
    // rows 0 to 3 leaves three rows, and min(3, 2) selects row 2.
    gridArticulos->setCurrentCell(std::min(fila, gridArticulos->rowCount() - 1), ColFamilia);
    marcarModificado();
    gridArticulos->setFocus();
}

void frmArticulosFamilias::BuscarFamilia()
{
    // An Enter remembered from before must not validate a change caused by the search.
    confirmar_ = false;
    if (gridArticulos->currentColumn() != ColFamilia)
        return;
    PeticionBusqueda p;
    p.tabla = QStringLiteral("Familias");
    p.Campo1 = QStringLiteral("Codigo");
    p.Campo2 = QStringLiteral("Nombre");
    p.CampoBusqueda = QStringLiteral("Nombre");
    p.Actualiza = true;
    const ResultadoBusqueda r = MostrarBusqueda(p);
    if (!r.Eleccion)
        return;
    // The chosen code goes into the editor, not the cell, so it follows the same path as a typed
    // one: Enter then validates it and fills in the name.
    if (QLineEdit* ed = gridArticulos->editor())
        ed->setText(r.Resultado1);
    else
        gridArticulos->abrirEditor(r.Resultado1);
}

// Returns true when the window must stay open. Confirming the edit first lets a code still being
// typed count as a change.
bool frmArticulosFamilias::PreguntarGuardarCambios()
{
    gridArticulos->confirmarEdicion();
    return PreguntarGuardarCambiosVentana(modificado_, kFamPregunta, windowTitle(), [this] { GuardarCambios(); });
}

void frmArticulosFamilias::closeEvent(QCloseEvent* evento)
{
    if (cargado_ && PreguntarGuardarCambios()) {
        evento->ignore();
        return;
    }
    timerBuscar->stop();
    BorrarMensajeEstado();
    QDialog::closeEvent(evento);
}

// Dialog exits that call reject() do not go through the question in closeEvent by themselves, so
// it is asked here too.
void frmArticulosFamilias::reject()
{
    if (cargado_ && PreguntarGuardarCambios())
        return;
    timerBuscar->stop();
    QDialog::reject();
}

// Handles the command keys for both eventFilter and keyPressEvent; true means the key is used up
// and goes no further.
bool frmArticulosFamilias::teclaVentana(QKeyEvent* evento)
{
    const int k = evento->key();
    const auto m = evento->modifiers();
    if (k == Qt::Key_F1) {
        MostrarAyuda(QStringLiteral("frmArticulosFamilias"));
        return false;
    }
    // Only the keypad's plus inserts a row; the one on the main keyboard remains ordinary input.
    if (k == Qt::Key_F5 || (k == Qt::Key_Plus && (m & Qt::KeypadModifier))) {
        InsertarFila();
        return true;
    }
    if (k == Qt::Key_F11) {
        EliminarFila();
        return true;
    }
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+G is not taken as a save. In the grid and
    // its filtered editor, Ctrl+C cancels the changes instead of copying.
    if (m != Qt::ControlModifier)
        return false;
    switch (k) {
    case Qt::Key_G: GuardarCambios(); return true;
    case Qt::Key_C: CancelarCambios(); return true;
    case Qt::Key_N: InsertarFila(); return true;
    case Qt::Key_E: EliminarFila(); return true;
    case Qt::Key_S: CerrarVentana(); return true;
    default: return false;
    }
}

bool frmArticulosFamilias::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if ((objeto == gridArticulos || objeto == gridArticulos->editor()) && teclaVentana(tecla))
            return true;
        // Keypad keys carry KeypadModifier, so it is masked out; otherwise the keypad's Enter
        // would not count as a plain Enter.
        const bool sinModificador = !(tecla->modifiers() & ~Qt::KeypadModifier);
        if (objeto == gridArticulos->editor() && sinModificador) {
            if (tecla->key() == Qt::Key_F4) {
                BuscarFamilia();
                return true;
            }
            // Enter is only noted here and still reaches the editor, whose committed text then
            // arrives at the itemChanged handler that reads confirmar_.
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
                confirmar_ = gridArticulos->currentColumn() == ColFamilia;
        }
        if (objeto == gridArticulos && !gridArticulos->editor() && gridArticulos->currentColumn() == ColFamilia
            && tecla->key() == Qt::Key_F4 && sinModificador) {
            // The editor is opened before the search so that the cell is already being edited when
            // the result comes back.
            gridArticulos->abrirEditor();
            BuscarFamilia();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Receives keys the focused control left unused. Plain Escape and Enter move the focus back and
// forward, which keeps QDialog from closing the window or pressing a default button.
void frmArticulosFamilias::keyPressEvent(QKeyEvent* evento)
{
    if (teclaVentana(evento))
        return;
    if (!(evento->modifiers() & ~Qt::KeypadModifier)) {
        if (evento->key() == Qt::Key_Escape) {
            focusPreviousChild();
            return;
        }
        if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
            focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(evento);
}

} // namespace brv
