/*
 * Edits the components of one composite article, with their quantities and prices and three
 * options, in a modal dialog. The first show reads the lines and options of ArticuloPadre into the
 * grid, so ArticuloPadre and DescripcionPadre must be set before then. A change in a cell comes
 * back through itemChanged to celdaCambiada, which formats it or looks the article up, and then
 * works the totals out again. Saving hands the grid's lines to GuardarCompuesto and reads the
 * record back. Three members steer this: rellenando_ mutes the handlers while code fills controls,
 * modificado_ opens the way to saving, and confirmar_ marks a reference confirmed with Enter.
 */
#include "masters/ventanas/frmArticulosCompuestos.h"

#include "core/Dialogos.h"
#include "core/ImprimirListas.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/ListasVentana.h"
#include "core/ventanas/RejillaEditable.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "masters/modArticulos.h"
#include "masters/ventanas/frmArticulos.h"
#include "ui/frmBuscar.h"
#include "ui/modBuscar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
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

const QString kPreguntaCompuesto =
    QString::fromUtf8("El artículo compuesto actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
const QString kPistaBuscarComponente = QStringLiteral("  F4  Buscar Referencia");

// The quantity the user typed as a number, or nothing when it is none.
bool EsCantidadValida(const QString& texto)
{
    return LeerNumeroRegional(texto).has_value();
}

} // namespace

// The opener is kept apart from the Qt parent because btnAjustar_Click hands it a price. It may be
// null, and then that button passes nothing on. The article's data are not read here but at the
// first show.
frmArticulosCompuestos::frmArticulosCompuestos(frmArticulos* abridor, QWidget* padre)
    : QDialog(padre ? padre : abridor), abridor_(abridor)
{
    setObjectName(QStringLiteral("frmArticulosCompuestos"));
    setModal(true);
    auto* principal = new QVBoxLayout(this);

    toolFichero = new QToolBar(this);
    toolFichero->setObjectName(QStringLiteral("toolFichero"));
    toolFichero->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolFichero->setStyleSheet(QStringLiteral("QToolButton { min-height: 40px; min-width: 80px; }"));
    struct Boton {
        const char* clave;
        const char* texto;
        const char* pista;
        void (frmArticulosCompuestos::*orden)();
    };
    // A row without a key becomes a separator, and a row without a method becomes the help button,
    // whose handler is a lambda and not a member of this class.
    const Boton botones[] = {
        {"guardar", "Guardar", "Guardar (Ctrl+G)", &frmArticulosCompuestos::guarda_registro},
        {"cancelar", "Cancelar", "Cancelar (Ctrl+C)", &frmArticulosCompuestos::cancela_registro},
        {nullptr, nullptr, nullptr, nullptr},
        {"imprimir", "Imprimir", "Imprimir (Ctrl+I)", &frmArticulosCompuestos::imprimir},
        {nullptr, nullptr, nullptr, nullptr},
        {"ayuda", "Ayuda", "Ayuda (F1)", nullptr},
        {"salir", "Salir", "Salir (Ctrl+S)", &frmArticulosCompuestos::cierra_ventana},
    };
    for (const Boton& b : botones) {
        if (!b.clave) {
            toolFichero->addSeparator();
            continue;
        }
        QAction* a = toolFichero->addAction(QString::fromUtf8(b.texto));
        // The key becomes the action's object name, which lee_registro compares with "ayuda" and
        // "salir" to choose what stays enabled. A key renamed here must be renamed there too.
        a->setObjectName(QString::fromUtf8(b.clave));
        a->setToolTip(QString::fromUtf8(b.pista));
        if (b.orden)
            connect(a, &QAction::triggered, this, b.orden);
        else
            connect(a, &QAction::triggered, this, [] { MostrarAyuda(QStringLiteral("frmArticulosCompuestos")); });
    }
    principal->addWidget(toolFichero);

    auto* cabecera = new QGridLayout;
    // Just the indexes 0, 1, 2 and 7 get a label, so the loops over etiNombre name these and no
    // others. 0 and 1 show the article and its description in the header; 2 and 7 show the summed
    // quantities and the total and are laid out in the footer further down.
    for (int i : {0, 1, 2, 7}) {
        etiNombre[size_t(i)] = new QLabel(this);
        etiNombre[size_t(i)]->setObjectName(QStringLiteral("etiNombre%1").arg(i));
        etiNombre[size_t(i)]->setFrameShape(QFrame::Panel);
        etiNombre[size_t(i)]->setFrameShadow(QFrame::Sunken);
        etiNombre[size_t(i)]->setMinimumHeight(28);
    }
    cabecera->addWidget(new QLabel(QString::fromUtf8("Artículo:"), this), 0, 0);
    cabecera->addWidget(etiNombre[0], 0, 1);
    cabecera->addWidget(new QLabel(QString::fromUtf8("Descripción:"), this), 0, 2);
    cabecera->addWidget(etiNombre[1], 0, 3);
    cabecera->setColumnStretch(1, 1);
    cabecera->setColumnStretch(3, 3);
    principal->addLayout(cabecera);

    principal->addWidget(new QLabel(QString::fromUtf8("Composición"), this));
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    gridArticulos = new RejillaEditable({{QStringLiteral("Referencia"), 1500, kLargoReferenciaComponente},
                                         {QString::fromUtf8("Descripción"), 2800, 40},
                                         {QStringLiteral("Cantidad"), 1000, 14, derecha},
                                         {QStringLiteral("Precio"), 1000, 14, derecha},
                                         {QStringLiteral("Importe"), 1000, 0, derecha}},
                                        1, this);
    gridArticulos->setObjectName(QStringLiteral("gridArticulos"));
    gridArticulos->setFlechasCambianFila(true);
    gridArticulos->verticalHeader()->setDefaultSectionSize(36);
    gridArticulos->horizontalHeader()->setSectionResizeMode(ColDescripcion, QHeaderView::Stretch);
    // 7300 is the sum of the five column widths given above: 1500 + 2800 + 3 x 1000. A column made
    // wider there needs the same change here.
    gridArticulos->setMinimumSize(TwipsAPixeles(7300) + 24, 260);
    // The filter gives this window the keys before the grid handles them. The cell editor is a
    // separate widget and gets its own filter once it reports a text.
    gridArticulos->installEventFilter(this);
    principal->addWidget(gridArticulos, 1);

    auto* pie = new QHBoxLayout;
    btnArtNuevo = new QPushButton(QStringLiteral("Nueva"), this);
    btnArtNuevo->setObjectName(QStringLiteral("btnArtNuevo"));
    btnArtEliminar = new QPushButton(QStringLiteral("Elimina"), this);
    btnArtEliminar->setObjectName(QStringLiteral("btnArtEliminar"));
    for (QPushButton* b : {btnArtNuevo, btnArtEliminar}) {
        b->setMinimumSize(100, 44);
        // Without focus of their own, the two buttons leave it in the grid when clicked, so the
        // line they act on is the one the user was working on.
        b->setFocusPolicy(Qt::NoFocus);
        pie->addWidget(b);
    }
    pie->addStretch(1);
    pie->addWidget(new QLabel(QStringLiteral("Cantidades:"), this));
    pie->addWidget(etiNombre[2]);
    pie->addWidget(new QLabel(QStringLiteral("TOTAL:"), this));
    pie->addWidget(etiNombre[7]);
    etiEuro7 = new QLabel(this);
    etiEuro7->setObjectName(QStringLiteral("etiEuro7"));
    pie->addWidget(etiEuro7);
    // The second currency's sign beside its total.
    picMoneda7 = new QLabel(MonedaPrincipal == 1 ? QString::fromUtf8("€") : QStringLiteral("Pts"), this);
    picMoneda7->setObjectName(QStringLiteral("picMoneda7"));
    pie->addWidget(picMoneda7);
    for (int i : {2, 7}) {
        etiNombre[size_t(i)]->setMinimumWidth(110);
        etiNombre[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    etiEuro7->setMinimumWidth(90);
    etiEuro7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    principal->addLayout(pie);

    auto* ajuste = new QHBoxLayout;
    btnAjustar = new QPushButton(QStringLiteral("&Ajustar Precio"), this);
    btnAjustar->setObjectName(QStringLiteral("btnAjustar"));
    btnAjustar->setMinimumSize(140, 44);
    comPVP = new QComboBox(this);
    comPVP->setObjectName(QStringLiteral("comPVP"));
    comPVP->setMinimumHeight(40);
    // btnAjustar_Click reads the price number from the last character of the item, so these texts
    // must end in a single digit from 1 to 9.
    for (int n = 1; n <= 9; ++n)
        comPVP->addItem(QStringLiteral("PVP %1").arg(n));
    ajuste->addWidget(btnAjustar);
    ajuste->addWidget(comPVP);
    ajuste->addWidget(new QLabel(QString::fromUtf8("según Total."), this));
    ajuste->addStretch(1);
    principal->addLayout(ajuste);

    chkDetalle = new QCheckBox(QStringLiteral("Mostrar Detalle de Componentes en Ventas"), this);
    Chk_PrecioPorArticulo = new QCheckBox(QStringLiteral("Especificar Precios Por Articulos."), this);
    Chk_ActualizarPrecioPorArticulo = new QCheckBox(QString::fromUtf8("Actualizar Precio del Artículo."), this);
    for (QCheckBox* c : {chkDetalle, Chk_PrecioPorArticulo, Chk_ActualizarPrecioPorArticulo}) {
        c->setMinimumHeight(32);
        principal->addWidget(c);
        // lee_registro also sets these boxes, with rellenando_ raised, so only a change by the
        // user marks the record as modified.
        connect(c, &QCheckBox::toggled, this, [this] {
            if (rellenando_ == 0)
                marcarModificado();
        });
    }
    chkDetalle->setObjectName(QStringLiteral("chkDetalle"));
    Chk_PrecioPorArticulo->setObjectName(QStringLiteral("Chk_PrecioPorArticulo"));
    Chk_ActualizarPrecioPorArticulo->setObjectName(QStringLiteral("Chk_ActualizarPrecioPorArticulo"));

    // While the reference column is current the hint is written again four times a second, so it
    // comes back after another status message has replaced it.
    timerBuscar = new QTimer(this);
    timerBuscar->setInterval(250);
    connect(timerBuscar, &QTimer::timeout, this, [] { MostrarMensajeEstado(kPistaBuscarComponente); });

    connect(btnArtNuevo, &QPushButton::clicked, this, &frmArticulosCompuestos::nueva_linea);
    connect(btnArtEliminar, &QPushButton::clicked, this, &frmArticulosCompuestos::borra_linea);
    connect(btnAjustar, &QPushButton::clicked, this, &frmArticulosCompuestos::btnAjustar_Click);
    // Typing marks the record as modified at once, before the cell is confirmed. The text is
    // compared with the one stored in the cell, so an editor opened and left as it was changes
    // nothing. Installing the filter again for the same editor is harmless: Qt keeps a single
    // entry and moves it to the front.
    connect(gridArticulos, &RejillaEditable::textoEditorCambiado, this, [this](const QString& texto) {
        if (QLineEdit* ed = gridArticulos->editor()) {
            ed->installEventFilter(this);
            const QModelIndex celda = gridArticulos->celdaEditada();
            if (celda.isValid() && texto != gridArticulos->textoCelda(celda.row(), celda.column()))
                marcarModificado();
        }
    });
    // Every write made by code must raise rellenando_ first. Otherwise the formatted text that
    // celdaCambiada puts back would call it again.
    connect(gridArticulos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (rellenando_ == 0)
            celdaCambiada(i->row(), i->column());
    });
    // Leaving the reference column shows the hint for the lookup and quantity keys, and a move
    // between other columns clears the message. A previous column of -1 means that no cell was
    // current, so there is nothing to clear.
    connect(gridArticulos, &QTableWidget::currentCellChanged, this, [this](int, int columna, int, int anterior) {
        if (anterior == ColReferencia && columna != ColReferencia)
            MostrarMensajeEstado(QStringLiteral("F4  Buscar Referencia   F9  Cantidad"));
        else if (anterior >= 0 && anterior != columna)
            BorrarMensajeEstado();
        columna == ColReferencia ? timerBuscar->start() : timerBuscar->stop();
    });

    // A first query on the components table decides whether the window can be used. If it fails,
    // cargado_ stays false, showEvent closes the dialog and the save question is skipped.
    // teniaFilas_ records whether the table held any row at this moment.
    try {
        dao::Database bd = BaseDatosEmpresaAbierta;
        dao::Recordset rs =
            bd.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [%1]").arg(kTablaCompuestos), dao::dbOpenForwardOnly);
        teniaFilas_ = !rs.Eof() && rs.value(0).toLongLong() > 0;
        cargado_ = true;
    } catch (const std::exception& e) {
        cargado_ = false;
        MostrarError(e);
    }
    etiEuro7->setVisible(MonedaDual);
    picMoneda7->setVisible(MonedaDual);
    // The lower bound is applied before the upper one. A size hint of 700 x 800 grows to 760 x 800
    // and is then cut to 760 x 740.
    resize(sizeHint().expandedTo(QSize(760, 560)).boundedTo(QSize(1024, 740)));
}

frmArticulosCompuestos::~frmArticulosCompuestos() = default;

// A dialog cannot be rejected cleanly in the middle of being shown, so after a failed start the
// reject waits for the event loop. leido_ keeps a later show from reading the record again over
// the user's edits.
void frmArticulosCompuestos::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!cargado_) {
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    if (!leido_) {
        leido_ = true;
        lee_registro();
    }
    gridArticulos->setFocus();
}

// One empty row is left, because the editing methods expect a line to stand on. The changes are
// muted so that clearing does not count as an edit.
void frmArticulosCompuestos::limpia_todo()
{
    ++rellenando_;
    for (int i : {0, 1, 2, 7})
        etiNombre[size_t(i)]->clear();
    etiEuro7->clear();
    gridArticulos->setRowCount(1);
    gridArticulos->vaciar();
    gridArticulos->setCurrentCell(0, ColReferencia);
    --rellenando_;
    timerBuscar->stop();
    BorrarMensajeEstado();
}

// Fills the grid with the stored lines, keeping one blank row when there are none: max(1, 0) is 1.
// The amount column stays empty here and is written by calcula_totales, which the caller runs
// afterwards.
void frmArticulosCompuestos::ponerLineas(const std::vector<LineaCompuestoGuardada>& lineas)
{
    ++rellenando_;
    gridArticulos->setRowCount(std::max(1, int(lineas.size())));
    gridArticulos->vaciar();
    for (size_t i = 0; i < lineas.size(); ++i) {
        const LineaCompuesto& l = lineas[i].datos;
        const int f = int(i);
        gridArticulos->fijarTextoCelda(f, ColReferencia, l.referencia);
        gridArticulos->fijarTextoCelda(f, ColDescripcion, l.descripcion);
        gridArticulos->fijarTextoCelda(f, ColCantidad, FormatoCantidadCompuesto(l.cantidad));
        gridArticulos->fijarTextoCelda(f, ColPrecio, FormatearValor(l.precio, MonedaPrincipal));
    }
    --rellenando_;
}

// Used for the first load, after a save and to cancel, so what it shows is what the database
// holds. It sets modificado_ to false only after the controls are filled.
void frmArticulosCompuestos::lee_registro()
{
    // With no row in the whole components table when the window was built, the window is blanked
    // and only help and exit stay enabled. The method then goes on, so the headings and the
    // options are still filled in.
    if (!teniaFilas_) {
        limpia_todo();
        for (QAction* a : toolFichero->actions())
            a->setEnabled(a->objectName() == QLatin1String("ayuda") || a->objectName() == QLatin1String("salir"));
    }
    etiNombre[0]->setText(ArticuloPadre);
    etiNombre[1]->setText(DescripcionPadre);
    setWindowTitle(QString::fromUtf8("Composición del Artículo ") + ArticuloPadre + QStringLiteral(" - ")
                   + DescripcionPadre);
    try {
        dao::Database bd = BaseDatosEmpresaAbierta;
        const OpcionesCompuesto o = LeerOpcionesCompuesto(bd, ArticuloPadre);
        // Raised only after the options have been read, so a read that throws does not leave the
        // counter up and the change handlers mute.
        ++rellenando_;
        chkDetalle->setChecked(o.detalleComponentes);
        Chk_PrecioPorArticulo->setChecked(o.precioPorArticulo);
        Chk_ActualizarPrecioPorArticulo->setChecked(o.actualizarPrecioPorArticulo);
        --rellenando_;
        const std::vector<LineaCompuestoGuardada> lineas = LeerLineasCompuesto(bd, ArticuloPadre);
        ponerLineas(lineas);
        // An article without components shows blank totals instead of formatted zeros.
        if (lineas.empty()) {
            for (int i : {2, 7})
                etiNombre[size_t(i)]->clear();
            etiEuro7->clear();
        } else {
            calcula_totales();
        }
    } catch (const std::exception& e) {
        // A composition that could not be read is never shown in part: a
        // save would write the article's components from it and lose them.
        MostrarError(e);
        // reject passes this flag to the save question, so it is cleared before the queued call
        // runs. The reject is queued because this method can be running inside showEvent.
        modificado_ = false;
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    gridArticulos->setCurrentCell(0, ColReferencia);
    modificado_ = false;
    HabilitarBotonesBarra(toolFichero, 2, false);
}

// Blank rows are kept, so position f in the result is row f of the grid. calcula_totales relies on
// that to write the amounts back beside their lines.
std::vector<LineaCompuesto> frmArticulosCompuestos::Lineas() const
{
    std::vector<LineaCompuesto> lineas;
    for (int f = 0; f < gridArticulos->rowCount(); ++f)
        lineas.push_back({gridArticulos->textoCelda(f, ColReferencia).trimmed(),
                          gridArticulos->textoCelda(f, ColDescripcion),
                          ConvertirTextoASingle(gridArticulos->textoCelda(f, ColCantidad)),
                          ConvertirTextoASingle(gridArticulos->textoCelda(f, ColPrecio))});
    return lineas;
}

OpcionesCompuesto frmArticulosCompuestos::Opciones() const
{
    return {chkDetalle->isChecked(), Chk_PrecioPorArticulo->isChecked(), Chk_ActualizarPrecioPorArticulo->isChecked()};
}

// Only the first change does any work; later ones return at once. It takes lee_registro, run after
// a save or a cancel, to arm it again.
void frmArticulosCompuestos::marcarModificado()
{
    if (modificado_)
        return;
    modificado_ = true;
    HabilitarBotonesBarra(toolFichero, 2, true);
}

// The open editor is confirmed first, or the text still being typed would be missing from
// Lineas(). When the save does not succeed, modificado_ stays true and the grid keeps its
// contents, so the user can try again.
void frmArticulosCompuestos::guarda_registro()
{
    gridArticulos->confirmarEdicion();
    if (!modificado_)
        return;
    const bool guardado = GuardarCambiosRejilla(
        [&] {
            dao::Database bd = BaseDatosEmpresaAbierta;
            return GuardarCompuesto(bd, ArticuloPadre, Lineas(), Opciones());
        },
        windowTitle());
    if (!guardado)
        return;
    modificado_ = false;
    lee_registro();
}

// Confirming closes the open editor before the grid is refilled. The edits are then dropped by
// reading the stored composition again.
void frmArticulosCompuestos::cancela_registro()
{
    gridArticulos->confirmarEdicion();
    if (!modificado_)
        return;
    modificado_ = false;
    lee_registro();
}

void frmArticulosCompuestos::cierra_ventana()
{
    close();
}

// Returns true when the window must stay open; closeEvent and reject both stop on it. The open
// editor is confirmed first so that a text being typed is among the changes asked about.
bool frmArticulosCompuestos::PreguntarGuardarCambios()
{
    gridArticulos->confirmarEdicion();
    return PreguntarGuardarCambiosVentana(modificado_, kPreguntaCompuesto, windowTitle(), [this] { guarda_registro(); });
}

void frmArticulosCompuestos::closeEvent(QCloseEvent* evento)
{
    // After a failed start there is no composition to save, so the question is skipped and the
    // window can close.
    if (cargado_ && PreguntarGuardarCambios()) {
        evento->ignore();
        return;
    }
    timerBuscar->stop();
    BorrarMensajeEstado();
    QDialog::closeEvent(evento);
}

void frmArticulosCompuestos::reject()
{
    // Escape and the title bar's close go through the same question.
    if (cargado_ && PreguntarGuardarCambios())
        return;
    timerBuscar->stop();
    QDialog::reject();
}

// Confirming first puts the text still in the editor into its cell, from which the printed list is
// built.
void frmArticulosCompuestos::imprimir()
{
    gridArticulos->confirmarEdicion();
    ImprimirListaAuxiliar(ListaDeRejilla(gridArticulos), QString::fromUtf8("Composición de Artículos"),
                          QString::fromUtf8("Artículo: ") + etiNombre[0]->text(),
                          QString::fromUtf8("Descripción: ") + etiNombre[1]->text(), QString(),
                          QStringLiteral("Cantidades: ") + etiNombre[2]->text() + QStringLiteral(".  Total: ")
                              + etiNombre[7]->text(),
                          true, true);
}

// Hands the total to the article window as the new text of the chosen price. "PVP 3" ends in 3, so
// the total goes to ActualizaPVP[2]. The article window writes it into its box later, and nothing
// is stored here.
void frmArticulosCompuestos::btnAjustar_Click()
{
    gridArticulos->confirmarEdicion();
    // The total is worked out again from the lines as they stand, after the open editor has been
    // confirmed.
    calcula_totales();
    const QString texto = comPVP->currentText();
    const int n = ConvertirTextoAInteger(texto.right(1));
    if (n < 1 || n > 9 || !abridor_)
        return;
    abridor_->ActualizaPVP[size_t(n - 1)] = etiNombre[7]->text();
}

// ------------------------------------------------------------------ the grid

void frmArticulosCompuestos::escribirCelda(int fila, int columna, const QString& texto)
{
    ++rellenando_;
    gridArticulos->fijarTextoCelda(fila, columna, texto);
    --rellenando_;
}

// Runs only for changes made outside the muted sections. The quantity and price are turned into
// numbers and written back in their format through escribirCelda, which keeps this method from
// being called again.
void frmArticulosCompuestos::celdaCambiada(int fila, int columna)
{
    const QString texto = gridArticulos->textoCelda(fila, columna);
    switch (columna) {
    case ColReferencia: {
        // The flag is taken and cleared in one go, so one Enter allows one lookup. A reference
        // changed without Enter is left as typed, with no lookup.
        const bool buscar = confirmar_;
        confirmar_ = false;
        if (buscar && busca_articulo(texto))
            calcula_totales();
        break;
    }
    case ColCantidad:
        escribirCelda(fila, columna, FormatoCantidadCompuesto(ConvertirTextoASingle(texto)));
        calcula_totales();
        break;
    case ColPrecio:
        escribirCelda(fila, columna, FormatearValor(ConvertirTextoASingle(texto), MonedaPrincipal));
        calcula_totales();
        break;
    default:
        break;
    }
}

// Fills the current line with the article's description and price, and returns true only when it
// has done so. It works on the grid's current row, or row 0 when there is none, so a caller must
// make the right line current first.
bool frmArticulosCompuestos::busca_articulo(const QString& referencia)
{
    if (referencia.isEmpty())
        return false;
    const int fila = gridArticulos->currentRow() < 0 ? 0 : gridArticulos->currentRow();
    try {
        if (!ExisteClave(kTablaArticulos, referencia)) {
            QApplication::beep();
            return false;
        }
        dao::Database bd = BaseDatosEmpresaAbierta;
        // A composite holds neither itself nor another composite.
        const QString motivo = MotivoComponenteRechazado(bd, ArticuloPadre, referencia);
        if (!motivo.isEmpty()) {
            Mensaje(motivo, Botones::Aceptar, Icono::Exclamacion, windowTitle());
            // A rejected component loses its reference, while one that does not exist only beeps
            // and keeps the typed text for the user to correct.
            escribirCelda(fila, ColReferencia, QString());
            return false;
        }
        // The component's description and price, read so that a failure
        // stops here instead of writing an empty name and a price of 0.
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT [Descripcion], [PVP 1] FROM [") + kTablaArticulos + QStringLiteral("] WHERE [Referencia]=?"),
            {referencia}, dao::dbOpenSnapshot);
        if (rs.Eof()) {
            rs.Close();
            QApplication::beep();
            return false;
        }
        const QString descripcion = FormatearValor(rs.value(0));
        const QString pvp = FormatearValor(rs.value(1));
        rs.Close();
        escribirCelda(fila, ColReferencia, referencia);
        escribirCelda(fila, ColDescripcion, descripcion);
        // A quantity already typed survives a change of article; only an empty one becomes 1.
        if (gridArticulos->textoCelda(fila, ColCantidad).isEmpty())
            escribirCelda(fila, ColCantidad, QStringLiteral("1"));
        escribirCelda(fila, ColPrecio, FormatearValor(ConvertirTextoASingle(pvp), MonedaPrincipal));
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
    gridArticulos->setCurrentCell(fila, ColReferencia);
    return true;
}

// Adds a line below the current one and moves to it. A current line with neither reference nor
// description is used as it is, so blank lines do not pile up. BuscarComponentes depends on the
// new line becoming the current one.
void frmArticulosCompuestos::nueva_linea()
{
    gridArticulos->confirmarEdicion();
    const int fila = std::max(0, gridArticulos->currentRow());
    if (gridArticulos->textoCelda(fila, ColReferencia).isEmpty()
        && gridArticulos->textoCelda(fila, ColDescripcion).isEmpty())
        return;
    ++rellenando_;
    gridArticulos->insertRow(fila + 1);
    for (int c = 0; c < gridArticulos->columnCount(); ++c)
        gridArticulos->fijarTextoCelda(fila + 1, c, QString());
    --rellenando_;
    gridArticulos->setCurrentCell(fila + 1, ColReferencia);
    gridArticulos->setFocus();
    marcarModificado();
}

// The last remaining line is emptied and not removed, so the grid never runs out of rows here.
// After a removal the cursor stays at the same position or moves to the new last line: deleting
// row 2 of three leaves two rows, and min(2, 1) selects row 1.
void frmArticulosCompuestos::borra_linea()
{
    gridArticulos->confirmarEdicion();
    const int fila = std::max(0, gridArticulos->currentRow());
    ++rellenando_;
    if (gridArticulos->rowCount() <= 1) {
        gridArticulos->vaciar();
    } else {
        gridArticulos->removeRow(fila);
    }
    --rellenando_;
    gridArticulos->setCurrentCell(std::min(fila, gridArticulos->rowCount() - 1), ColReferencia);
    gridArticulos->setFocus();
    marcarModificado();
}

// Writes one amount per line and the three totals. It is called after quantity, price or component
// changes, and its own writes are muted, so it does not set itself off again.
void frmArticulosCompuestos::calcula_totales()
{
    const TotalesCompuesto t = CalcularTotalesCompuesto(Lineas());
    for (size_t f = 0; f < t.importes.size(); ++f)
        escribirCelda(int(f), ColImporte, FormatearValor(t.importes[f], MonedaPrincipal));
    etiNombre[2]->setText(t.textoCantidad);
    etiNombre[7]->setText(t.textoImporte);
    etiEuro7->setText(t.textoSegundaMoneda);
}

void frmArticulosCompuestos::BuscarComponentes()
{
    confirmar_ = false;
    if (gridArticulos->currentColumn() != ColReferencia)
        return;
    frmBuscar buscar(this);
    buscar.tabla = kTablaArticulos;
    buscar.Campo1 = QStringLiteral("Referencia");
    buscar.Campo2 = QStringLiteral("Descripcion");
    buscar.CampoBusqueda = QStringLiteral("Descripcion");
    buscar.Actualiza = false;
    buscar.SeleccionMultiple = true;
    buscar.NoCompuestos = true;
    buscar.exec();
    if (!buscar.Eleccion)
        return;
    QStringList elegidos;
    for (const QString& r : SeleccionBusqueda)
        if (!r.isEmpty())
            elegidos << r;
    // SeleccionBusqueda is shared beyond this window, so once the choice is copied it is reset to
    // a single empty text, the kind of entry the loop above skips.
    SeleccionBusqueda = QStringList{QString()};
    if (elegidos.size() <= 1) {
        // One article: it waits in the editor for Enter to confirm it.
        if (QLineEdit* ed = gridArticulos->editor())
            ed->setText(elegidos.isEmpty() ? buscar.Resultado1 : elegidos.front());
        else
            gridArticulos->abrirEditor(elegidos.isEmpty() ? buscar.Resultado1 : elegidos.front());
        return;
    }
    // Several: the first on this line, each further one on a new line below.
    if (QLineEdit* ed = gridArticulos->editor()) {
        ++rellenando_;
        // The editor is closed with its text discarded, or the half-typed reference could later
        // overwrite the first chosen article. The counter is raised so that closing it starts no
        // lookup.
        emit gridArticulos->itemDelegate()->closeEditor(ed, QAbstractItemDelegate::RevertModelCache);
        --rellenando_;
    }
    gridArticulos->setCurrentCell(gridArticulos->currentRow(), ColReferencia);
    for (int i = 0; i < elegidos.size(); ++i) {
        if (i > 0) {
            // If the previous article was rejected and its line is still without a description,
            // nueva_linea adds nothing and the next article takes that same line. With A, B and C
            // chosen on an empty line and B rejected, the result is two lines, A and C.
            nueva_linea();
        }
        const int fila = gridArticulos->currentRow();
        escribirCelda(fila, ColReferencia, elegidos[i]);
        confirmar_ = true;
        busca_articulo(elegidos[i]);
    }
    confirmar_ = false;
    calcula_totales();
    marcarModificado();
}

// Asks again until the text is a number; cancelling or leaving it empty changes nothing. The row
// is taken before the editor is confirmed, so the quantity goes to the line the key was pressed
// on.
void frmArticulosCompuestos::PedirCantidad()
{
    const int fila = gridArticulos->currentRow();
    if (fila < 0)
        return;
    gridArticulos->confirmarEdicion();
    for (;;) {
        const std::optional<QString> respuesta =
            PedirTextoDialogo(QStringLiteral("Introduzca Cantidad: "), windowTitle());
        if (!respuesta || respuesta->isEmpty())
            return;
        // Only the first nine characters count, both for the check and for the value: "1234567890"
        // is taken as 123456789.
        const QString texto = respuesta->left(9);
        if (EsCantidadValida(texto)) {
            // Shown and totalled as any quantity typed into its cell.
            escribirCelda(fila, ColCantidad, FormatoCantidadCompuesto(ConvertirTextoASingle(texto)));
            calcula_totales();
            marcarModificado();
            gridArticulos->setFocus();
            return;
        }
        Mensaje(QString::fromUtf8("Solo se permiten números"), Botones::Aceptar, Icono::Informacion, windowTitle());
    }
}

bool frmArticulosCompuestos::teclaEditor(QKeyEvent* evento)
{
    // Enter on the numeric keypad arrives with KeypadModifier, so that modifier is let through;
    // with any other the key is left to the editor.
    if (evento->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (evento->key()) {
    case Qt::Key_F4:
        BuscarComponentes();
        return true;
    case Qt::Key_F9:
        PedirCantidad();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is only noted here, and false lets the editor confirm the cell itself. The change
        // that follows reaches celdaCambiada, which finds the flag and looks the article up.
        confirmar_ = gridArticulos->currentColumn() == ColReferencia;
        return false;
    default:
        return false;
    }
}

bool frmArticulosCompuestos::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // The window's own keys come first, in the grid and in its editor too.
        if ((objeto == gridArticulos || objeto == gridArticulos->editor()) && teclaVentana(tecla))
            return true;
        if (gridArticulos->editor() && objeto == gridArticulos->editor())
            return teclaEditor(tecla);
        if (objeto == gridArticulos && !gridArticulos->editor() && gridArticulos->currentColumn() == ColReferencia
            && (tecla->key() == Qt::Key_F4 || tecla->key() == Qt::Key_F9) && tecla->modifiers() == Qt::NoModifier) {
            // In a reference cell with no editor, F4 and F9 open one first, so that a single
            // article chosen in the search can wait there for Enter.
            gridArticulos->abrirEditor();
            return teclaEditor(tecla);
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Called from the event filter for the grid and its editor, and from keyPressEvent for the other
// controls. Because it runs first, Ctrl+C cancels the edit even inside the editor, where it would
// otherwise copy. Ctrl+N and Ctrl+E count as handled even when their button is disabled, so they
// go no further.
bool frmArticulosCompuestos::teclaVentana(QKeyEvent* evento)
{
    const int k = evento->key();
    if (k == Qt::Key_F1 && evento->modifiers() == Qt::NoModifier) {
        MostrarAyuda(QStringLiteral("frmArticulosCompuestos"));
        return true;
    }
    if (evento->modifiers() != Qt::ControlModifier)
        return false;
    switch (k) {
    case Qt::Key_G: guarda_registro(); return true;
    case Qt::Key_C: cancela_registro(); return true;
    case Qt::Key_I: imprimir(); return true;
    case Qt::Key_N:
        if (btnArtNuevo->isEnabled())
            nueva_linea();
        return true;
    case Qt::Key_E:
        if (btnArtEliminar->isEnabled())
            borra_linea();
        return true;
    case Qt::Key_S: cierra_ventana(); return true;
    default: return false;
    }
}

// Plain Enter and Escape return before QDialog sees them, since it would press a default button on
// the one and close the dialog on the other.
void frmArticulosCompuestos::keyPressEvent(QKeyEvent* evento)
{
    const int k = evento->key();
    if (teclaVentana(evento))
        return;
    // Enter and Escape move between the controls (the grid and its editor keep theirs).
    if (!(evento->modifiers() & ~Qt::KeypadModifier)) {
        if (k == Qt::Key_Escape) {
            focusPreviousChild();
            return;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(evento);
}

} // namespace brv
