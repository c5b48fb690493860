/*
 * Imports one sheet of an Excel workbook into a table of the open company. The chosen kind of data
 * decides which fields the mapping grid lists, and the loaded sheet decides which columns can be
 * assigned to them. A single combo box serves as the editor of the mapping: it is laid over the
 * current cell, and its choice goes into the grid when it is accepted. The run takes the sheet
 * held by the preview's model, not the file, so a sheet has to be loaded first. Exceptions from
 * loading and importing are caught here and shown, so the form stays usable after a failure.
 */
#include "accounting/ventanas/frmImportarExternos.h"

#include "accounting/import/ModeloHojaOrigen.h"
#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/DialogosComunes.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "ui/SinRepintar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace brv {
namespace {

const QString kTituloImportacion = QStringLiteral("Importación de Datos Externos");
const QString kNinguno = QStringLiteral("[Ninguno]");
// Written once a run has finished without row errors and read back by PrepararImportacion, so the
// next opening of the form proposes the same sheet name.
const QString kClaveHoja = QStringLiteral("HojaImportarDatosExternos");
constexpr int kAltoBotonImportacion = 48;
// Integer division: 2500 / 15 gives 166 pixels. The mapping grid's least width follows from it, 2
// * 166 + 24 = 356.
constexpr int kAnchoColumna = 2500 / 15; // twips

void informar(const QString& texto, Icono icono = Icono::Informacion) { Mensaje(texto, Botones::Aceptar, icono, kTituloImportacion); }

} // namespace

frmImportarExternos::frmImportarExternos(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("frmImportarExternos"));
    setWindowTitle(kTituloImportacion);
    // A child of the form, so Qt deletes it with the form and modelo_ needs no cleanup.
    modelo_ = new importacion::ModeloHojaOrigen(this);

    auto* principal = new QVBoxLayout(this);
    // What to import, and from which workbook and sheet.
    auto* origen = new QGridLayout;
    origen->addWidget(new QLabel(QStringLiteral("Datos a Importar:"), this), 0, 0);
    comFichero = new QComboBox(this);
    comFichero->setObjectName(QStringLiteral("comFichero"));
    comFichero->setMinimumHeight(kAltoBotonImportacion);
    origen->addWidget(comFichero, 0, 1);
    origen->addWidget(new QLabel(QStringLiteral("Hoja:"), this), 0, 2, Qt::AlignRight);
    cmdHojas = new QComboBox(this);
    cmdHojas->setObjectName(QStringLiteral("cmdHojas"));
    cmdHojas->setEditable(false); // only a listed name, or the one remembered
    cmdHojas->setMinimumHeight(kAltoBotonImportacion);
    origen->addWidget(cmdHojas, 0, 3, 1, 2);
    origen->addWidget(new QLabel(QStringLiteral("Fichero Origen:"), this), 1, 0);
    // The edit must be in the vector before any event filter is installed, because eventFilter
    // reads bdCampo[0] for whatever object it is called on.
    bdCampo.push_back(new QLineEdit(this));
    bdCampo[0]->setObjectName(QStringLiteral("bdCampo0"));
    bdCampo[0]->setMinimumHeight(36);
    bdCampo[0]->installEventFilter(this);
    origen->addWidget(bdCampo[0], 1, 1, 1, 3);
    btnExaminar = new QPushButton(QStringLiteral("Examinar ..."), this);
    btnExaminar->setObjectName(QStringLiteral("btnExaminar"));
    btnExaminar->setMinimumSize(120, kAltoBotonImportacion);
    origen->addWidget(btnExaminar, 1, 4);
    origen->setColumnStretch(1, 1);
    origen->setColumnStretch(3, 1);
    principal->addLayout(origen);

    // The preview beside the mapping.
    auto* centro = new QHBoxLayout;
    gridListados = new QTableView(this);
    gridListados->setObjectName(QStringLiteral("gridListados"));
    gridListados->setModel(modelo_);
    gridListados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridListados->verticalHeader()->setDefaultSectionSize(24);
    centro->addWidget(gridListados, 1);
    auto* asignacion = new QVBoxLayout;
    asignacion->addWidget(new QLabel(QStringLiteral("Asignación de Campos a Columnas:"), this));
    gridFormato = new QTableWidget(0, 2, this);
    gridFormato->setObjectName(QStringLiteral("gridFormato"));
    gridFormato->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Columna Fichero Origen")});
    QFont negrita = gridFormato->horizontalHeader()->font();
    negrita.setBold(true);
    gridFormato->horizontalHeader()->setFont(negrita);
    gridFormato->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    gridFormato->verticalHeader()->hide();
    gridFormato->setColumnWidth(0, kAnchoColumna);
    gridFormato->setColumnWidth(1, kAnchoColumna);
    // With the grid's own editing off, a double click or Enter leads to the column picker, and a
    // cell can hold nothing but what the picker or the Delete key put there.
    gridFormato->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridFormato->setSelectionMode(QAbstractItemView::SingleSelection);
    gridFormato->setMinimumWidth(2 * kAnchoColumna + 24);
    gridFormato->installEventFilter(this);
    asignacion->addWidget(gridFormato, 1);
    centro->addLayout(asignacion);
    principal->addLayout(centro, 1);

    // The picker of a sheet column, over the cell being assigned.
    comColumna = new QComboBox(gridFormato->viewport());
    comColumna->setObjectName(QStringLiteral("comColumna"));
    comColumna->setFont(gridFormato->font());
    comColumna->hide();
    // The picker takes the exact size of a cell, so a row must be at least as high as the combo
    // box wants to be. With a hint of 30 the default height is max(48 - 8, 30) = 40.
    gridFormato->verticalHeader()->setMinimumSectionSize(comColumna->sizeHint().height());
    gridFormato->verticalHeader()->setDefaultSectionSize(std::max(kAltoBotonImportacion - 8, comColumna->sizeHint().height()));

    auto* pie = new QHBoxLayout;
    auto* opciones = new QGroupBox(QStringLiteral("Opciones"), this);
    auto* rejilla = new QGridLayout(opciones);
    rejilla->addWidget(new QLabel(QStringLiteral("Sobreescribir si el código del fichero de origen coincide:"), opciones), 0, 0);
    comSobreescribir = new QComboBox(opciones);
    comSobreescribir->setObjectName(QStringLiteral("comSobreescribir"));
    comSobreescribir->setMinimumHeight(kAltoBotonImportacion);
    rejilla->addWidget(comSobreescribir, 0, 1);
    chkPrecios = new QCheckBox(QStringLiteral("Solo actualizar Precios de Venta"), opciones);
    chkPrecios->setObjectName(QStringLiteral("chkPrecios"));
    chkResumen = new QCheckBox(QStringLiteral("Mostrar resumen al finalizar"), opciones);
    chkResumen->setObjectName(QStringLiteral("chkResumen"));
    // A finger hits the whole row of a box, its text included.
    for (QCheckBox* c : {chkPrecios, chkResumen})
        c->setMinimumHeight(kAltoBotonImportacion);
    rejilla->addWidget(chkPrecios, 1, 0, 1, 2);
    rejilla->addWidget(chkResumen, 2, 0, 1, 2);
    pie->addWidget(opciones, 1);
    auto* botones = new QVBoxLayout;
    pbTraspaso = new QProgressBar(this);
    pbTraspaso->setObjectName(QStringLiteral("pbTraspaso"));
    // The progress callback of the run passes its figure straight to setValue, so this range is
    // the scale it has to use.
    pbTraspaso->setRange(0, 100);
    pbTraspaso->hide();
    botones->addWidget(pbTraspaso);
    botones->addStretch(1);
    auto* filaBotones = new QHBoxLayout;
    btnProcesar = new QPushButton(QStringLiteral("&Procesar"), this);
    btnProcesar->setObjectName(QStringLiteral("btnProcesar"));
    btnCerrar = new QPushButton(QStringLiteral("Salir"), this);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    for (QPushButton* b : {btnProcesar, btnCerrar, btnExaminar}) {
        // Raises btnExaminar from the 120 pixels set above to 130, the least width shared by the
        // three buttons.
        b->setMinimumSize(std::max(130, b->minimumWidth()), kAltoBotonImportacion);
        b->setAutoDefault(false);
    }
    filaBotones->addWidget(btnProcesar);
    filaBotones->addWidget(btnCerrar);
    botones->addLayout(filaBotones);
    pie->addLayout(botones);
    principal->addLayout(pie);

    // The activated signal comes from a choice by the user, not from setCurrentIndex. Code that
    // selects an entry itself has to call the matching step afterwards, as PrepararImportacion and
    // on_btnExaminar_clicked do.
    connect(comFichero, &QComboBox::activated, this, &frmImportarExternos::on_comFichero_activated);
    connect(btnExaminar, &QPushButton::clicked, this, &frmImportarExternos::on_btnExaminar_clicked);
    connect(cmdHojas, &QComboBox::activated, this, &frmImportarExternos::on_cmdHojas_activated);
    connect(btnProcesar, &QPushButton::clicked, this, &frmImportarExternos::on_btnProcesar_clicked);
    connect(btnCerrar, &QPushButton::clicked, this, &frmImportarExternos::on_btnCerrar_clicked);
    connect(gridFormato, &QTableWidget::cellDoubleClicked, this, [this] { EditarAsignacionColumna(); });
    connect(gridFormato, &QTableWidget::currentCellChanged, this, [this] { AceptarAsignacionColumna(); });
    // Giving the grid the focus already accepts the choice through eventFilter, and the call after
    // it then finds the picker hidden and returns. It does the work itself when no focus event
    // arrives.
    connect(comColumna, &QComboBox::activated, this, [this] { gridFormato->setFocus(); AceptarAsignacionColumna(); });

    InstalarTeclasFormulario(this, true);
    new VistaPreviaTeclado(this, [this](QKeyEvent* e) { return teclaVentana(e); });

    // Set before the steps that can fail and withdrawn in the catch. The constructor does not
    // rethrow, so this flag is how the failure reaches showEvent and callers of CargaCorrecta.
    cargaCorrecta_ = true;
    try {
        CentrarFormulario(this);
        if (!FicheroEmpresa.isEmpty())
            AbrirBaseDatosEmpresaAbierta();
        PrepararImportacion();
        ActivarRuedaRaton(gridFormato);
    } catch (const std::exception& e) {
        // The pointer is restored before the error box opens, so the user does not answer it under
        // a wait cursor.
        RestablecerPuntero();
        MostrarError(e);
        cargaCorrecta_ = false;
    }
    RestablecerPuntero();
}

QSize frmImportarExternos::sizeHint() const
{
    // Room for the preview and the mapping on the salon's screen.
    return QWidget::sizeHint().expandedTo(QSize(960, 610));
}

frmImportarExternos::~frmImportarExternos() = default;

const importacion::HojaOrigen& frmImportarExternos::hojaMostrada() const { return modelo_->hoja(); }

void frmImportarExternos::showEvent(QShowEvent* evento)
{
    // A form whose load failed closes itself as soon as it is shown. The close is queued with a
    // zero timer because the widget is still in the middle of being shown here.
    QWidget::showEvent(evento);
    if (!cargaCorrecta_)
        QTimer::singleShot(0, this, &QWidget::close);
}

// ---- Set-up and kinds --------------------------------------------------------------

void frmImportarExternos::PrepararImportacion()
{
    // The remembered name is the sole entry until a workbook is browsed. A path typed by hand is
    // loaded with whatever name is current here, since typing does not list the workbook's sheets.
    const QString hoja = LeerConfiguracion(QStringLiteral("Opciones"), kClaveHoja);
    cmdHojas->clear();
    if (!hoja.isEmpty())
        cmdHojas->addItem(hoja);
    comFichero->clear();
    for (const importacion::ClaseImportacion& c : importacion::ClasesImportacion())
        comFichero->addItem(c.texto);
    comFichero->setCurrentIndex(0);
    comSobreescribir->clear();
    // These texts double as values: on_btnProcesar_clicked turns the chosen one back into a mode
    // with SobreescrituraDeTexto, so a change of wording has to be made on both sides.
    comSobreescribir->addItems({QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Preguntar")});
    comSobreescribir->setCurrentIndex(0);
    chkResumen->setChecked(true);
    // Selecting the first kind above emits no activated signal, so its fields are loaded by hand.
    camposDeClase();
}

void frmImportarExternos::camposDeClase()
{
    // Closes an open picker while the row it belongs to still exists; the rows are rebuilt next
    // and the assignments made so far are lost with them.
    AceptarAsignacionColumna();
    // Emptied before the fields are read: if that read throws, the grid shows no fields instead of
    // those of the previous kind.
    gridFormato->setRowCount(0);
    const QStringList campos = importacion::CamposAsignables(AbrirBaseDatosEmpresaAbierta(), comFichero->currentText());
    gridFormato->setRowCount(int(campos.size()));
    for (int i = 0; i < campos.size(); ++i) {
        gridFormato->setItem(i, 0, new QTableWidgetItem(campos[i]));
        // An empty item is created even though nothing is assigned yet, because accepting a
        // choice, the Delete key and the run all use item(row, 1) without a null check.
        gridFormato->setItem(i, 1, new QTableWidgetItem(QString()));
    }
    // The lookup can give null, and then the price option counts as not offered.
    const importacion::ClaseImportacion* c = importacion::ClaseImportacionDeTexto(comFichero->currentText());
    const bool precios = c && c->precios;
    // Unticked before it is disabled, so that a tick made for another kind does not show on a box
    // the user cannot change.
    if (!precios)
        chkPrecios->setChecked(false);
    chkPrecios->setEnabled(precios);
}

void frmImportarExternos::on_comFichero_activated()
{
    try {
        // The kind is read again from the combo box inside; a failure is shown here so that it
        // does not escape into Qt's signal dispatch.
        camposDeClase();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// ---- The workbook and its sheet ----------------------------------------------------

const importacion::LibroOrigen& frmImportarExternos::libro(const QString& ruta)
{
    // The modification time tells a workbook saved again under the same path from the one already
    // open.
    const qint64 marca = QFileInfo(ruta).lastModified().toMSecsSinceEpoch();
    if (!libro_ || rutaLibro_ != ruta || marcaLibro_ != marca) {
        // If opening throws, libro_ stays empty and the next call tries again, even for the same
        // path. Path and time are recorded after the opening has succeeded. The reference returned
        // lasts until a later call opens another workbook.
        libro_.reset();
        libro_.emplace(ruta);
        rutaLibro_ = ruta;
        marcaLibro_ = marca;
    }
    return *libro_;
}

void frmImportarExternos::on_btnExaminar_clicked()
{
    const QString ruta = ElegirFicheroAbrir(QStringLiteral(" Seleccionar archivo Excel para cargar"), QString(),
                                            QStringLiteral("Archivos Excel (*.xlsx *.xls)"));
    // A file dialog can change the process's current directory. It is put back before the test for
    // a cancelled dialog, so that both outcomes restore it.
    if (!RutaAplicacion.isEmpty())
        QDir::setCurrent(RutaAplicacion);
    if (ruta.isEmpty())
        return;
    bdCampo[0]->setText(ruta);
    const SinRepintar sinRepintar(gridListados);
    cmdHojas->clear();
    // Disabled while the list is empty and being read; the success path and the catch both enable
    // it again.
    cmdHojas->setEnabled(false);
    try {
        // This opens the workbook and keeps it in libro_, so loading the first sheet below does
        // not open it a second time unless the file changed in between.
        const QStringList hojas = libro(ruta).hojas();
        cmdHojas->addItems(hojas);
        cmdHojas->setEnabled(true);
    } catch (const std::exception& e) {
        cmdHojas->setEnabled(true);
        MostrarError(e);
        return;
    }
    if (cmdHojas->count() > 0) {
        cmdHojas->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the sheet is loaded by a direct call.
        on_cmdHojas_activated();
    }
}

void frmImportarExternos::on_cmdHojas_activated()
{
    // Without a path there is nothing to load and the preview keeps what it has.
    if (!bdCampo[0]->text().isEmpty())
        CargarHojaOrigen(bdCampo[0]->text(), cmdHojas->currentText());
    if (!RutaAplicacion.isEmpty())
        QDir::setCurrent(RutaAplicacion);
}

void frmImportarExternos::on_bdCampo_lostFocus()
{
    on_cmdHojas_activated();
}

void frmImportarExternos::CargarHojaOrigen(const QString& ruta, const QString& hoja)
{
    MostrarMensajeEspera(QStringLiteral("Cargando fichero de origen"));
    try {
        // The sheet is read in full into a local value before the model is touched. A failure
        // therefore leaves the previous preview, and the columns offered for it, as they were.
        importacion::HojaOrigen h = importacion::CargarHojaOrigen(libro(ruta), hoja);
        {
            // The inner block ends the guard's life before the viewport is asked to repaint below.
            const SinRepintar sinRepintar(gridListados);
            modelo_->mostrar(std::move(h));
        }
        gridListados->viewport()->update();
        // Stays empty for a sheet without columns or rows, and EditarAsignacionColumna then
        // refuses to open the picker. The assignments already in the grid are not touched by a
        // change of sheet.
        comColumna->clear();
        const importacion::HojaOrigen& cargada = modelo_->hoja();
        if (!cargada.columnas.isEmpty() && cargada.numeroFilas() > 0) {
            // Comes first, so index 0 means no assignment; EditarAsignacionColumna relies on that
            // position.
            comColumna->addItem(kNinguno);
            comColumna->addItems(cargada.columnas);
        }
    } catch (const std::exception& e) {
        OcultarMensajeEspera();
        MostrarError(e);
        return;
    }
    OcultarMensajeEspera();
}

// ---- The mapping ---------------------------------------------------------------------

void frmImportarExternos::EditarAsignacionColumna()
{
    // The picker opens just for the second column, on a real row, and once a sheet has supplied
    // columns.
    if (gridFormato->currentColumn() != 1 || gridFormato->currentRow() < 0 || comColumna->count() == 0)
        return;
    comColumna->setCurrentIndex(0);
    const QTableWidgetItem* celda = gridFormato->item(gridFormato->currentRow(), 1);
    if (celda && !celda->text().isEmpty()) {
        // A column name assigned from an earlier sheet may be missing in this one. The picker then
        // stays on "[Ninguno]", and accepting it clears the assignment.
        const int i = comColumna->findText(celda->text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0)
            comColumna->setCurrentIndex(i);
    }
    MostrarSelectorColumna();
}

void frmImportarExternos::MostrarSelectorColumna()
{
    const QRect celda = gridFormato->visualRect(gridFormato->currentIndex());
    comColumna->setGeometry(celda);
    comColumna->show();
    comColumna->raise();
    // With the focus here the grid no longer has it, so teclaVentana leaves Enter and Delete to
    // the combo box.
    comColumna->setFocus();
}

void frmImportarExternos::AceptarAsignacionColumna()
{
    // Several events lead here for one choice: the combo box, the grid's focus, a change of cell,
    // the start of a run. The first one hides the picker and the others return at this test.
    if (!comColumna->isVisible())
        return;
    const int fila = gridFormato->currentRow();
    comColumna->hide();
    if (fila < 0)
        return;
    const QString texto = comColumna->currentText();
    // "[Ninguno]" is stored as an empty text, so a cell holds either a column name or nothing.
    gridFormato->item(fila, 1)->setText(texto == kNinguno ? QString() : texto);
}

// ---- Keys ----------------------------------------------------------------------------

bool frmImportarExternos::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaving the box with a path in it loads the sheet. The load is queued with a zero timer so
    // that the focus change is over before a wait message or an error box can appear.
    if (objeto == bdCampo[0]) {
        if (evento->type() == QEvent::FocusIn)
            SeleccionarTextoActivo();
        else if (evento->type() == QEvent::FocusOut && !bdCampo[0]->text().isEmpty())
            QTimer::singleShot(0, this, &frmImportarExternos::on_bdCampo_lostFocus);
    } else if (objeto == gridFormato && evento->type() == QEvent::FocusIn) {
        // A click on another cell gives the grid the focus before the click is handled, so the
        // current row is still the one the choice was made for.
        AceptarAsignacionColumna();
    }
    return QWidget::eventFilter(objeto, evento);
}

bool frmImportarExternos::teclaVentana(QKeyEvent* e)
{
    // The keypad flag is masked out so that it cannot spoil the exact comparison with Ctrl. A
    // result of true means that the key has been dealt with.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (e->key() == Qt::Key_S && mods == Qt::ControlModifier) {
        on_btnCerrar_clicked();
        return true;
    }
    if (gridFormato->hasFocus()) {
        // Key_Return is the main key and Key_Enter the one on the keypad; both open the picker.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            EditarAsignacionColumna();
            return true;
        }
        if (e->key() == Qt::Key_Delete && gridFormato->currentRow() >= 0) {
            gridFormato->item(gridFormato->currentRow(), 1)->setText(QString());
            return true;
        }
    }
    return false;
}

void frmImportarExternos::on_btnCerrar_clicked() { close(); }

// ---- The run -------------------------------------------------------------------------

void frmImportarExternos::on_btnProcesar_clicked()
{
    // Takes in a choice still showing in an open picker, which would otherwise be missing from the
    // assignments collected below.
    AceptarAsignacionColumna();
    if (bdCampo[0]->text().isEmpty()) {
        informar(QStringLiteral("Debe elegir alguna fichero externo de origen para importar."));
        return;
    }
    const SinRepintar sinRepintar(gridListados);
    importacion::OpcionesImportacion o;
    o.clase = comFichero->currentText();
    // Unassigned fields are passed as well, with an empty column name.
    for (int i = 0; i < gridFormato->rowCount(); ++i)
        o.asignaciones.push_back({gridFormato->item(i, 0)->text(), gridFormato->item(i, 1)->text()});
    // A text that is not recognised counts as "Si", that is, existing records are overwritten.
    o.modo = SobreescrituraDeTexto(comSobreescribir->currentText()).value_or(Sobreescritura::Si);
    o.soloPrecios = chkPrecios->isEnabled() && chkPrecios->isChecked();
    o.preguntar = [](const QString& clave) { return PreguntaSiNo(PreguntaSobreescribir(clave), kTituloImportacion); };
    o.progreso = [this](int p) {
        pbTraspaso->setValue(p);
        // The import runs inside this slot and does not return to the event loop, so a plain
        // update would not be painted in time; repaint draws the bar at once.
        pbTraspaso->repaint();
    };
    try {
        const QString clave = importacion::CampoClave(AbrirBaseDatosEmpresaAbierta(), o.clase);
        // A negative result means that no column serves as the key field. This is checked before
        // the user is asked to confirm, so an incomplete mapping never starts a run.
        if (importacion::ColumnaDeClave(modelo_->hoja(), o, clave) < 0) {
            informar(QStringLiteral("Debe de elegir alguna columna del fichero de origen como campo ") + clave);
            return;
        }
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    if (!PreguntaSiNo(QStringLiteral("¿Confirma el inicio del proceso?"), kTituloImportacion))
        return;

    importacion::ResultadoImportacion r;
    pbTraspaso->setValue(0);
    pbTraspaso->show();
    MostrarMensajeEstado(QStringLiteral("Importando ") + o.clase + QStringLiteral(" ... "));
    // Both outcomes call this before they open a message box, so no progress bar or busy pointer
    // stays behind the box.
    auto terminar = [this] {
        BorrarMensajeEstado();
        pbTraspaso->hide();
        RestablecerPuntero();
    };
    try {
        // Lives just within the try block, so it is gone before either outcome calls terminar.
        const CursorEspera espera;
        r = importacion::ImportarHoja(FicheroEmpresa, modelo_->hoja(), o);
    } catch (const std::exception& e) {
        terminar();
        // Keeps the number of the original error and adds to its text that the data is unchanged.
        MostrarError(NumeroError(e),
                     DescripcionError(e) + QStringLiteral(".\nNo se ha importado nada: los datos siguen como estaban"));
        return;
    }
    terminar();
    // Rows with bad data come back in the result, not as an exception. Returning here also leaves
    // the remembered sheet name as it was.
    if (!r.errores.empty()) {
        informar(QStringLiteral("No se ha importado nada: estas filas tienen datos que no sirven.\n") +
                     importacion::TextoErrores(r.errores),
                 Icono::Exclamacion);
        return;
    }
    try {
        // A failure to remember the sheet is shown, but the closing message still follows because
        // the import itself is done.
        GuardarConfiguracion(QStringLiteral("Opciones"), kClaveHoja, cmdHojas->currentText());
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    QString texto = QStringLiteral("Importación finalizada correctamente.");
    if (chkResumen->isChecked())
        texto += QStringLiteral("\nTotal de ") + o.clase + QStringLiteral(" importados: ") + FormatearValor(r.importados);
    // The tick box governs the total alone; skipped rows are reported regardless. With 120
    // imported, 3 unknown and none without a key, the message has the total and the unknown line.
    if (r.desconocidos > 0)
        texto += QStringLiteral("\nCódigos que no existen y no se han importado: ") + FormatearValor(r.desconocidos);
    if (r.sinClave > 0)
        texto += QStringLiteral("\nFilas sin código que no se han importado: ") + FormatearValor(r.sinClave);
    informar(texto);
}

} // namespace brv
