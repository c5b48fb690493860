/*
 * Shows the line selection in a window: range rows, options and printer above a table, count and
 * sums below it. The constructor creates the widgets; columns, captions, database and printers
 * wait for the first show, so tipo, modelo and clase must be set before that. Toolbar clicks and
 * shortcut keys both end in toolListados_ButtonClick. A build packs the widgets into
 * EntradasSeleccion, gets a SeleccionConstruida back and moves its rows into modelo_, which
 * printing, export and double click then read. construyendo_ keeps a second command out while a
 * build lets events run.
 */
#include "reports/selection/ventanas/frmSeleccionVentas.h"

#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/ExportarListas.h"
#include "core/ImprimirListas.h"
#include "core/ModEmpresa.h"
#include "core/RegistroVentanas.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/print/Superficie.h"
#include "platform/settings/Configuracion.h"
#include "printing/modImportes.h"
#include "reports/lists/FicheroPersonalizado.h"
#include "reports/ventanas/AyudasInformes.h"
#include "ui/dialogs/ModCmnDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brv {
namespace {

constexpr int kAltoSeleccion = 40;
// Longest text each pair of bounds accepts, indexed by FilaRango: the article takes 13 characters
// and the date 10, enough for dd/mm/yyyy.
constexpr int kLongitudes[6] = {6, 13, 10, 20, 6, 6};
// Also indexed by FilaRango. prepara_ventana rewrites entry 0 according to tipo, and entry 1 when
// modelo names another field.
const char* const kCaptions[6] = {"Cliente", "Artículo", "Fecha", "Hora", "Caja", "Empleado"};

QLabel* EtiquetaSeleccion(const QString& texto, QWidget* padre, const QString& nombre = QString())
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setMinimumHeight(24);
    return l;
}

QCheckBox* CasillaSeleccion(const QString& nombre, const QString& texto, QWidget* padre)
{
    auto* c = new QCheckBox(texto, padre);
    c->setObjectName(nombre);
    c->setMinimumHeight(kAltoSeleccion);
    return c;
}

} // namespace

frmSeleccionVentas::frmSeleccionVentas(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("frmSeleccionVentas"));
    setStyleSheet(EstiloCasillasListado());
    // imprimir must keep a target, because the print methods call it without testing it; an empty
    // elegirFuente merely counts as a cancelled choice.
    imprimir = ImpresionListaPrograma();
    elegirFuente = [this](const QFont& actual) { return ElegirFuenteListado(this, actual); };
    construir();
}

frmSeleccionVentas::~frmSeleccionVentas()
{
    RestablecerPuntero();
}

void frmSeleccionVentas::construir()
{
    // The first text of each entry is the key that toolListados_ButtonClick compares, so the two
    // places must change together. The null entries only divide the groups.
    toolListados = CrearBarraFichero(
        this,
        {{"pantalla", "Pantalla", "Imprimir en Pantalla (F5)", "Muestra la selección en pantalla."},
         {"impresora", "Impresora", "Imprimir en Impresora (F8)", "Imprime la selección."},
         {"archivo", "Archivo", "Imprimir en archivo", "Guarda la selección en un archivo de texto."},
         {nullptr, nullptr, nullptr, nullptr},
         {"fuente", "Fuente", "Tipo de letra", "Elige el tipo de letra de la lista."},
         {"seleccion", "Selección", "Imprimir Selección (F9)", "Imprime las filas elegidas."},
         {nullptr, nullptr, nullptr, nullptr},
         {"salir", "Salir", "salir", "Cierra esta ventana."}},
        [this](const QString& clave) { toolListados_ButtonClick(clave); });
    toolListados->setObjectName(QStringLiteral("toolListados"));
    toolListados->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolListados->setStyleSheet(QStringLiteral("QToolButton { min-height: 44px; min-width: 76px; }"));

    // The six range rows, three beside three.
    auto* filas = new QGridLayout;
    filas->setHorizontalSpacing(4);
    filas->setVerticalSpacing(2);
    for (int i = 0; i < 6; ++i) {
        const QString n = QString::number(i);
        chkSeleccion[size_t(i)] = CasillaSeleccion(QStringLiteral("chkSeleccion") + n, QString(), this);
        chkSeleccion[size_t(i)]->setFixedSize(kAltoSeleccion, kAltoSeleccion);
        txtSeleccion[size_t(i)] = EtiquetaSeleccion(QString::fromUtf8(kCaptions[i]), this, QStringLiteral("txtSeleccion") + n);
        txtSeleccion[size_t(i)]->setMinimumWidth(70);
        etiDesde[size_t(i)] = EtiquetaSeleccion(QStringLiteral("Desde:"), this, QStringLiteral("etiDesde") + n);
        etiHasta[size_t(i)] = EtiquetaSeleccion(QStringLiteral("Hasta:"), this, QStringLiteral("etiHasta") + n);
        // Each pair holds the address of a member slot, so assigning through t fills txtDesde and
        // txtHasta with one body. The bounds start hidden and appear when their row is ticked.
        for (auto [t, nombre] : {std::pair{&txtDesde[size_t(i)], QStringLiteral("txtDesde")},
                                 std::pair{&txtHasta[size_t(i)], QStringLiteral("txtHasta")}}) {
            *t = new QLineEdit(this);
            (*t)->setObjectName(nombre + n);
            (*t)->setMinimumHeight(kAltoSeleccion);
            (*t)->setFixedWidth(i == kRangoHora ? 120 : 104);
            (*t)->setMaxLength(kLongitudes[i]);
            (*t)->setVisible(false);
            (*t)->installEventFilter(this);
            // Party and employee bounds get the numeric filter. Article bounds stay free text
            // here, and date and time are checked when the focus leaves them.
            if (i == kRangoTercero || i == kRangoEmpleado)
                InstalarFiltroCampo(*t, TipoCampo::Numerico);
        }
        etiDesde[size_t(i)]->setVisible(false);
        etiHasta[size_t(i)]->setVisible(false);
        // Rows run down and then across, seven grid columns to a block. The till, row 4, gets f =
        // 1 and c = 7, so its check box sits in column 7 and its upper bound in column 12.
        const int f = i % 3, c = (i / 3) * 7;
        filas->addWidget(chkSeleccion[size_t(i)], f, c);
        filas->addWidget(txtSeleccion[size_t(i)], f, c + 1);
        filas->addWidget(etiDesde[size_t(i)], f, c + 2);
        filas->addWidget(txtDesde[size_t(i)], f, c + 3);
        filas->addWidget(etiHasta[size_t(i)], f, c + 4);
        filas->addWidget(txtHasta[size_t(i)], f, c + 5);
        filas->setRowMinimumHeight(f, kAltoSeleccion);
        // setChecked does not emit clicked, so code that ticks a row must also call
        // chkSeleccion_Click to bring up its bounds.
        connect(chkSeleccion[size_t(i)], &QCheckBox::clicked, this, [this, i] { chkSeleccion_Click(i); });
    }
    // Column 6 holds no widget and serves as the gap between the blocks; column 13, just past the
    // last field, takes the spare width so that the fields stay together on the left.
    filas->setColumnMinimumWidth(6, 24);
    filas->setColumnStretch(13, 1);

    // Options, copies and printer in one row under the ranges.
    etiCampo[4] = EtiquetaSeleccion(QStringLiteral("Opciones:"), this, QStringLiteral("etiCampo4"));
    chkSubtotales = CasillaSeleccion(QStringLiteral("chkSubtotales"), QStringLiteral("Solo Subtotales"), this);
    chkEmpleados = CasillaSeleccion(QStringLiteral("chkEmpleados"), QStringLiteral("Recuento por Empleados"), this);
    chkCabecera = CasillaSeleccion(QStringLiteral("chkCabecera"), QStringLiteral("Cabecera Emp."), this);
    for (QCheckBox* c : {chkSubtotales, chkEmpleados, chkCabecera})
        c->setMinimumWidth(c->sizeHint().width());
    etiCampo[3] = EtiquetaSeleccion(QStringLiteral("Copias:"), this, QStringLiteral("etiCampo3"));
    bdCampo[0] = new QLineEdit(QStringLiteral("1"), this);
    bdCampo[0]->setObjectName(QStringLiteral("bdCampo0"));
    // One character limits the copies to 9, the same ceiling the step buttons use.
    bdCampo[0]->setMaxLength(1);
    bdCampo[0]->setFixedSize(44, kAltoSeleccion);
    bdCampo[0]->setAlignment(Qt::AlignCenter);
    InstalarFiltroCampo(bdCampo[0], TipoCampo::Numerico);
    UpDown1 = new QWidget(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    auto* flechas = new QHBoxLayout(UpDown1);
    flechas->setContentsMargins(0, 0, 0, 0);
    flechas->setSpacing(2);
    for (int paso : {-1, 1}) {
        auto* b = new QToolButton(UpDown1);
        b->setText(paso < 0 ? QStringLiteral("−") : QStringLiteral("+"));
        b->setFixedSize(48, kAltoSeleccion);
        flechas->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, paso] {
            // Stepping stays within what the field can hold: 9 plus 1 remains 9, and 0 minus 1
            // remains 0. Zero is a valid value and makes the print loops run no times.
            const int n = std::clamp(ConvertirTextoAInteger(bdCampo[0]->text()) + paso, 0, 9);
            bdCampo[0]->setText(QString::number(n));
        });
    }
    comImpresora = new QComboBox(this);
    comImpresora->setObjectName(QStringLiteral("comImpresora"));
    comImpresora->setMinimumSize(150, kAltoSeleccion);
    btnPropiedades = new QPushButton(QStringLiteral("..."), this);
    btnPropiedades->setObjectName(QStringLiteral("btnPropiedades"));
    btnPropiedades->setToolTip(QStringLiteral("Propiedades de la impresora"));
    btnPropiedades->setFixedSize(48, kAltoSeleccion);
    btnPropiedades->setEnabled(false);
    auto* opciones = new QHBoxLayout;
    opciones->setSpacing(10);
    opciones->addWidget(etiCampo[4]);
    opciones->addWidget(chkSubtotales);
    opciones->addWidget(chkEmpleados);
    opciones->addWidget(chkCabecera);
    opciones->addSpacing(10);
    opciones->addWidget(etiCampo[3]);
    opciones->addWidget(bdCampo[0]);
    opciones->addWidget(UpDown1);
    opciones->addSpacing(10);
    opciones->addWidget(comImpresora, 1);
    opciones->addWidget(btnPropiedades);

    lvListados = new QTableView(this);
    lvListados->setObjectName(QStringLiteral("lvListados"));
    // The view does not own modelo_, which is a member of this window. The same object serves
    // every build; only its contents are replaced.
    lvListados->setModel(&modelo_);
    lvListados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvListados->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvListados->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvListados->verticalHeader()->hide();
    lvListados->verticalHeader()->setDefaultSectionSize(22);
    lvListados->setWordWrap(false);
    lvListados->setShowGrid(false);
    lvListados->horizontalHeader()->setSectionsClickable(true);

    // Count, progress and the two sums at the foot.
    etiCampo[5] = EtiquetaSeleccion(QStringLiteral("Registros listados:"), this, QStringLiteral("etiCampo5"));
    pbListados = new QProgressBar(this);
    pbListados->setObjectName(QStringLiteral("pbListados"));
    pbListados->setRange(0, 100);
    pbListados->setMaximumHeight(16);
    pbListados->hide();
    auto* pie = new QHBoxLayout;
    pie->addWidget(etiCampo[5]);
    pie->addWidget(pbListados, 1);
    pie->addStretch();
    // 50 is the quantity and 51 the amount; construirLista and imprime_listado look the labels up
    // by these same numbers.
    for (int k : {50, 51}) {
        etiCampo[k] = EtiquetaSeleccion(k == 50 ? QStringLiteral("Suma Cantidad:") : QStringLiteral("Suma Importe:"), this,
                               QStringLiteral("etiCampo%1").arg(k));
        etiNombre[k] = EtiquetaSeleccion(QString(), this, QStringLiteral("etiNombre%1").arg(k));
        etiNombre[k]->setMinimumWidth(110);
        etiNombre[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etiNombre[k]->setFrameShape(QFrame::StyledPanel);
        pie->addWidget(etiCampo[k]);
        pie->addWidget(etiNombre[k]);
    }

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(6, 0, 6, 4);
    todo->setSpacing(4);
    todo->addWidget(toolListados);
    todo->addLayout(filas);
    todo->addLayout(opciones);
    todo->addWidget(lvListados, 1);
    todo->addLayout(pie);

    // The starting font goes through the same method as a later choice, so fuente_, which lista()
    // hands on for printing and export, agrees with the table from the beginning.
    aplicarFuente(QFont(FamiliaImpresion(fuente_.nombre), 9), palette().color(QPalette::Text));

    connect(lvListados->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &frmSeleccionVentas::lvListados_ColumnClick);
    connect(lvListados, &QTableView::doubleClicked, this, &frmSeleccionVentas::lvListados_DblClick);
    // activated answers only to a choice by the user, so filling the combo from code during the
    // load does not set the printer.
    connect(comImpresora, &QComboBox::activated, this, &frmSeleccionVentas::comImpresora_Click);
    connect(btnPropiedades, &QPushButton::clicked, this, &frmSeleccionVentas::btnPropiedades_Click);
    // Shortcut keys are turned into the toolbar's own keys, so both routes share the checks in
    // toolListados_ButtonClick.
    teclas_ = new VistaPreviaTeclado(this, [this](QKeyEvent* e) {
        return TeclaVentanaListado(e, this, [this](const QString& clave) { toolListados_ButtonClick(clave); });
    });
    BorrarMensajeEstadoAlPasar(this, {this, lvListados});
}

// Sets font and colour on the table and copies the font into fuente_. The two have to change
// together, or the outputs would no longer match the screen. The colour stays in the palette
// alone.
void frmSeleccionVentas::aplicarFuente(const QFont& fuente, const QColor& color)
{
    lvListados->setFont(fuente);
    QPalette p = lvListados->palette();
    p.setColor(QPalette::Text, color);
    lvListados->setPalette(p);
    lvListados->viewport()->update();
    fuente_.nombre = fuente.family();
    // pointSizeF gives -1 for a font sized in pixels; 9 points then stands in, so the stored size
    // is always positive.
    fuente_.tamano = fuente.pointSizeF() > 0 ? fuente.pointSizeF() : 9;
    fuente_.negrita = fuente.bold();
    fuente_.subrayada = fuente.underline();
}

// ---- Load ------------------------------------------------------------------------

void frmSeleccionVentas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A window gets a show event each time it is shown again, but the load must run once. The flag
    // is set before Form_Load so that a show event arriving during the load cannot start another.
    if (!cargaHecha_) {
        cargaHecha_ = true;
        Form_Load();
    }
    // Activation: a window whose load failed closes itself.
    if (!cargado)
        QTimer::singleShot(0, this, &QWidget::close);
}

// Catches the failure itself and leaves the outcome in cargado, which showEvent reads straight
// afterwards. cargado becomes true only when every step has passed.
void frmSeleccionVentas::Form_Load()
{
    try {
        prepara_ventana();
        // The screen less 200 twips across and 1900 down, in the main window's
        // middle, once the frame around the window has taken its own size.
        const auto medir = [this] {
            if (const QScreen* s = screen()) {
                const QRect r = s->availableGeometry();
                // Inside an MDI area the frame is what has to be resized; without one the window
                // resizes itself.
                QWidget* marco = qobject_cast<QMdiSubWindow*>(parentWidget());
                (marco ? marco : static_cast<QWidget*>(this))
                    ->resize(r.width() - TwipsAPixeles(200), r.height() - TwipsAPixeles(1900));
            }
            CentrarFormulario(this);
        };
        medir();
        QTimer::singleShot(0, this, medir);
        cargado = true;
    } catch (const std::exception& e) {
        cargado = false;
        MostrarError(e);
    }
    RestablecerPuntero();
}

// Brings the widgets into line with tipo, modelo and clase. The columns are set first because the
// widths further down are read back from the model. Errors are left to Form_Load.
void frmSeleccionVentas::prepara_ventana()
{
    modelo_.fijar(ColumnasSeleccion(tipo), CeldasListado(11));
    const bool ventas = tipo == QLatin1String("Ventas");
    txtSeleccion[kRangoTercero]->setText(ventas ? QStringLiteral("Cliente") : QStringLiteral("Prov."));
    if (!ventas)
        chkEmpleados->setChecked(false);
    // Only sales tickets can be listed by employee, so for purchases the box is cleared and
    // locked.
    chkEmpleados->setEnabled(ventas);
    if (!modelo.isEmpty())
        txtSeleccion[kRangoArticulo]->setText(modelo);
    setWindowTitle(QStringLiteral("Selección de ") + tipo);
    // Comes after the general settings because it overrides the title and the tick. Nothing is
    // listed yet: the tick only makes the next "pantalla" command build by employee.
    if (clase == QLatin1String("Empleados")) {
        chkEmpleados->setChecked(true);
        setWindowTitle(QStringLiteral("Tickets por Empleado"));
    }
    bdCampo[0]->setText(QStringLiteral("1"));
    for (int c = 0; c < 11; ++c)
        lvListados->setColumnWidth(c, TwipsAPixeles(modelo_.columnas()[size_t(c)].ancho));
    // The returned database is not used here. Opening it now lets an error show up during the
    // load, which closes the window, rather than at the first build.
    AbrirBaseDatosEmpresaAbierta();
    MostrarImpresorasVentana(comImpresora, btnPropiedades);
    // Only the exact text "Si" ticks the box; any other value leaves it clear.
    chkCabecera->setChecked(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("CabeceraEmpresa")) ==
                            QLatin1String("Si"));
}

// ---- Range rows and keys ---------------------------------------------------------

void frmSeleccionVentas::chkSeleccion_Click(int indice)
{
    const bool activa = chkSeleccion[size_t(indice)]->isChecked();
    // Unticking hides the fields but keeps their text, which returns with the next tick. The text
    // of row 0 goes into the printed filter line even while hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{etiDesde[size_t(indice)], txtDesde[size_t(indice)],
                                                      etiHasta[size_t(indice)], txtHasta[size_t(indice)]})
        w->setVisible(activa);
    if (activa)
        txtDesde[size_t(indice)]->setFocus();
}

bool frmSeleccionVentas::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* t = qobject_cast<QLineEdit*>(objeto);
    if (!t)
        return QWidget::eventFilter(objeto, evento);
    if (evento->type() == QEvent::FocusIn) {
        // Selecting waits for the event loop, since the mouse press that gave the focus would
        // otherwise place the cursor and undo it. By then the focus may have moved on, hence the
        // second test; with t as context, the call is dropped if the field is gone.
        QTimer::singleShot(0, t, [t] {
            if (t->hasFocus())
                t->selectAll();
        });
    } else if (evento->type() == QEvent::FocusOut) {
        const bool fecha = t == txtDesde[kRangoFecha] || t == txtHasta[kRangoFecha];
        const bool hora = t == txtDesde[kRangoHora] || t == txtHasta[kRangoHora];
        // Errors are shown here because an exception must not pass through Qt's event delivery.
        try {
            if (fecha)
                ValidarCampoFecha(t);
            else if (hora)
                ValidarCampoHora(t);
        } catch (const std::exception& e) {
            MostrarError(e);
        }
        RestablecerPuntero();
    }
    // Focus events go on to the field even after a failed check, because QLineEdit needs them for
    // its own cursor handling.
    return QWidget::eventFilter(objeto, evento);
}

void frmSeleccionVentas::toolListados_ButtonClick(const QString& clave)
{
    // Shortcut keys do not depend on the toolbar being enabled, so the flag is tested here as
    // well.
    if (construyendo_)
        return;
    if (clave == QLatin1String("pantalla")) {
        if (chkEmpleados->isChecked())
            lista_por_empleado();
        else
            lista_por_articulo();
    } else if (clave == QLatin1String("impresora")) {
        imprime_listado();
    } else if (clave == QLatin1String("archivo")) {
        exporta_texto();
    } else if (clave == QLatin1String("fuente")) {
        elige_fuente();
    } else if (clave == QLatin1String("seleccion")) {
        imprime_seleccion();
    } else if (clave == QLatin1String("salir")) {
        close();
    }
}

// ---- The builds ------------------------------------------------------------------

EntradasSeleccion frmSeleccionVentas::entradas() const
{
    EntradasSeleccion e;
    e.tipo = tipo;
    e.modelo = modelo;
    // Unticked rows are passed too, with activa false. Bounds travel as typed text, and the build
    // reads them as their types and throws if one does not fit.
    for (size_t i = 0; i < 6; ++i)
        e.rangos[i] = {chkSeleccion[i]->isChecked(), txtDesde[i]->text(), txtHasta[i]->text()};
    e.soloSubtotales = chkSubtotales->isChecked();
    return e;
}

void frmSeleccionVentas::lista_por_articulo()
{
    construirLista(false);
}

void frmSeleccionVentas::lista_por_empleado()
{
    construirLista(true);
}

// Runs either build from start to finish: lock the window, empty the list, build into r, then fill
// table and sums. The table is filled only after the build returns, so a failure leaves it empty.
void frmSeleccionVentas::construirLista(bool porEmpleado)
{
    if (construyendo_)
        return;
    // Set before anything else, because the progress callback runs the event loop and could lead
    // back in here.
    construyendo_ = true;
    CursorEspera espera;
    // Every build starts from an empty list, sorting off.
    modelo_.fijar(ColumnasSeleccion(tipo), CeldasListado(11));
    lvListados->horizontalHeader()->setSortIndicatorShown(false);
    etiNombre[50]->clear();
    etiNombre[51]->clear();
    pbListados->setValue(0);
    pbListados->show();
    // The window takes no other command while the build runs.
    for (QWidget* w : std::initializer_list<QWidget*>{toolListados, lvListados})
        w->setEnabled(false);
    SeleccionConstruida r;
    try {
        const AvanceSeleccion avance = [this](int p) {
            pbListados->setValue(p);
            // Lets the progress bar repaint between steps. Clicks and keys are held back, not
            // discarded, and arrive once the build is over.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        // The brv:: prefix is needed: inside the class the bare names mean the methods without
        // parameters, which call this one.
        if (porEmpleado)
            brv::lista_por_empleado(AbrirBaseDatosEmpresaAbierta(), entradas(), AjustesImportesEmpresa(), r, avance);
        else
            brv::lista_por_articulo(AbrirBaseDatosEmpresaAbierta(), entradas(), AjustesImportesEmpresa(), r, avance);
        const std::vector<bool> subtotal = r.subtotal;
        // Must precede the selection below, since the model gives valid indexes only for rows it
        // already holds.
        modelo_.fijar(ColumnasSeleccion(tipo), std::move(r.filas));
        // Subtotal rows come selected.
        QItemSelection elegidas;
        // With subtotal = {false, false, true}, row 2 is selected from column 0 to column 10. The
        // full width matters: lista() asks isRowSelected, which is false for a partly selected
        // row. Printing the selection right after a build therefore takes the subtotal rows.
        for (size_t f = 0; f < subtotal.size(); ++f)
            if (subtotal[f])
                elegidas.select(modelo_.index(int(f), 0), modelo_.index(int(f), 10));
        lvListados->selectionModel()->select(elegidas, QItemSelectionModel::ClearAndSelect);
        etiNombre[50]->setText(r.sumaCantidad);
        etiNombre[51]->setText(r.sumaImporte);
        etiCampo[5]->setText(r.cuenta);
    } catch (const std::exception& e) {
        // The window is unlocked before the message appears, so it is not left disabled while the
        // user reads it.
        pbListados->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{toolListados, lvListados})
            w->setEnabled(true);
        construyendo_ = false;
        MostrarError(e);
        RestablecerPuntero();
        return;
    }
    pbListados->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{toolListados, lvListados})
        w->setEnabled(true);
    construyendo_ = false;
    // Disabling a widget takes its focus away, so the table is given it again.
    lvListados->setFocus();
}

void frmSeleccionVentas::lvListados_ColumnClick(int columna)
{
    if (columna < 0 || columna >= modelo_.columnCount())
        return;
    // Clearing the other columns makes a column start ascending again when the user comes back to
    // it.
    for (int c = 0; c < modelo_.columnCount(); ++c)
        if (c != columna)
            modelo_.fijarIcono(c, 0);
    // The icon holds the state: 0 unsorted, 1 ascending, 2 descending. The first click on a column
    // turns 0 into 1 and sorts upwards, the second turns 1 into 2 and sorts downwards, the third
    // goes back to 1.
    const bool descendente = modelo_.icono(columna) == 1;
    modelo_.fijarIcono(columna, descendente ? 2 : 1);
    const Qt::SortOrder orden = descendente ? Qt::DescendingOrder : Qt::AscendingOrder;
    modelo_.sort(columna, orden);
    lvListados->horizontalHeader()->setSortIndicatorShown(true);
    lvListados->horizontalHeader()->setSortIndicator(columna, orden);
}

void frmSeleccionVentas::lvListados_DblClick()
{
    abre_documento();
}

// Opens the document of the current row: column 0 gives its kind, which also picks the form, and
// column 1 identifies the record. Both are read from the model at that row, so the result holds
// after sorting too. The local clase hides the member of that name.
void frmSeleccionVentas::abre_documento()
{
    const QModelIndex actual = lvListados->currentIndex();
    if (modelo_.rowCount() == 0 || !actual.isValid())
        return;
    const QString clase = modelo_.texto(actual.row(), 0);
    if (!EsClaseDocumentoSeleccion(clase))
        return; // a subtotal row
    AbrirFichaRegistro(FormularioDeDocumento(clase), modelo_.texto(actual.row(), 1), clase);
}

// ---- Printer and font -------------------------------------------------------------

void frmSeleccionVentas::comImpresora_Click()
{
    FijarImpresoraDeLista(comImpresora);
}

void frmSeleccionVentas::btnPropiedades_Click()
{
    if (ElegirImpresoraPrograma())
        QApplication::processEvents();
}

void frmSeleccionVentas::elige_fuente()
{
    // A cancelled dialog changes nothing, and the colour is asked for only once a font has been
    // accepted.
    const std::optional<QFont> fuente = elegirFuente ? elegirFuente(lvListados->font()) : std::nullopt;
    if (!fuente)
        return;
    const QString color = ElegirColorDialogo(QStringLiteral("Color"), lvListados->palette().color(QPalette::Text).name());
    // An empty text means no colour was chosen; the current one is then kept and the new font
    // still applies.
    aplicarFuente(*fuente, color.isEmpty() ? lvListados->palette().color(QPalette::Text) : QColor(color));
    lvListados->setFocus();
}

// ---- Outputs ---------------------------------------------------------------------

int frmSeleccionVentas::copias() const
{
    return ConvertirTextoAInteger(bdCampo.at(0)->text());
}

// Snapshot of the table for the outputs, in the order now on screen. Row f of the list is row f of
// the model, which is what lets the selection marks be copied by position.
ListaImprimible frmSeleccionVentas::lista() const
{
    ListaImprimible l = modelo_.lista(fuente_);
    if (const QItemSelectionModel* elegidas = lvListados->selectionModel())
        for (int f = 0; f < l.filas.size(); ++f)
            l.filas[f].seleccionada = elegidas->isRowSelected(f, {});
    return l;
}

int frmSeleccionVentas::copiasAImprimir() const
{
    return std::max(copias(), 0);
}

void frmSeleccionVentas::imprime_listado()
{
    const int n = copiasAImprimir();
    const QString cantidad = etiCampo.at(50)->text() + QStringLiteral(" ") + etiNombre.at(50)->text();
    const QString importe = etiCampo.at(51)->text() + QStringLiteral(" ") + etiNombre.at(51)->text();
    const QString filtro =
        LineaFiltroSeleccion(txtSeleccion[kRangoTercero]->text(), txtDesde[kRangoTercero]->text(),
                             txtHasta[kRangoTercero]->text());
    // The fitted list is made once, before the loop, so all copies are alike. The printer's width
    // is passed as centimetres, the unit AjustarListaAlAncho works in.
    const ListaImprimible l = AjustarListaAlAncho(lista(), ImpresoraPrograma().ancho());
    for (int i = 0; i < n; ++i)
        imprimir(l, windowTitle(), false, filtro, QString(), cantidad, importe, true, true, chkCabecera->isChecked());
}

// Same route as imprime_listado, but the third argument limits the print to marked rows. Filter
// line, sums and company heading are left out, as the sums describe the full list.
void frmSeleccionVentas::imprime_seleccion()
{
    const int n = copiasAImprimir();
    const ListaImprimible l = AjustarListaAlAncho(lista(), ImpresoraPrograma().ancho());
    for (int i = 0; i < n; ++i)
        imprimir(l, windowTitle(), true, QString(), QString(), QString(), QString(), true, true, false);
}

void frmSeleccionVentas::exporta_texto()
{
    // isHidden is true only for a label hidden on purpose; isVisible would also fail when the
    // window itself is not showing, and the summary would be lost.
    const QString resumen = etiCampo.at(5)->isHidden() ? QString() : etiCampo.at(5)->text();
    const QString ruta = ElegirFicheroGuardar(QStringLiteral("Listado en Fichero"), NombreFicheroSeleccion(tipo),
                                              QStringLiteral("Archivos de texto (*.txt)"));
    // An empty path means the dialog was cancelled, and nothing is written. The list goes out
    // without fitting, since a text file has no page margin.
    if (!ruta.isEmpty())
        ExportarListaTexto(lista(), ruta, windowTitle(), false, QString(), QString(), resumen, QString());
    // Also runs after a cancel, because the dialog may have changed the current folder either way.
    VolverACarpetaPrograma();
}

} // namespace brv
