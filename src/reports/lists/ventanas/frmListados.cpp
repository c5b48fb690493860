/*
 * Runs the list window: construir makes the controls once, the first show loads a prepared
 * definition into them, and from then on they hold the user's choices. def_ keeps the definition
 * as loaded; definicion() lays the controls' state over a copy of it, for the build or a saved
 * custom list. listado_en_pantalla turns that copy into a query and hands the rows to modelo_ and
 * sumas_, the models behind the list and the sums strip. Printing and exporting read those models
 * through salida(), so their rows are the last built, whatever the controls say since.
 */
#include "reports/lists/ventanas/frmListados.h"

#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/ExportarListas.h"
#include "core/ImprimirListas.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/RejillaExcel.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/dao/Dao.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "platform/settings/Configuracion.h"
#include "printing/modImportes.h"
#include "reports/lists/FicheroPersonalizado.h"
#include "reports/lists/PreparaListado.h"
#include "reports/ventanas/AyudasInformes.h"
#include "ui/dialogs/ModCmnDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace brv {
namespace {

constexpr int kAltoControl = 40;
// Past this many rows the list shown is let go before the next is built.
constexpr int kFilasListaSustituida = 10000;

// The two header arrows: up for ascending, down for descending.
QIcon Flecha(bool arriba)
{
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(60, 60, 60));
    const QPolygonF punta = arriba ? QPolygonF({QPointF(1, 10), QPointF(11, 10), QPointF(6, 2)})
                                   : QPolygonF({QPointF(1, 2), QPointF(11, 2), QPointF(6, 10)});
    pintor.drawPolygon(punta);
    return QIcon(p);
}

QLabel* Etiqueta(const QString& texto, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setMinimumHeight(24);
    return l;
}

QComboBox* Combo(const QString& nombre, QWidget* padre, int ancho)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setMinimumHeight(kAltoControl);
    c->setMinimumWidth(ancho);
    c->setMaxVisibleItems(15);
    return c;
}

QLineEdit* Limite(const QString& nombre, QWidget* padre)
{
    auto* t = new QLineEdit(padre);
    t->setObjectName(nombre);
    t->setMinimumHeight(kAltoControl);
    // Room for a date or nine digits; what the bounds give up goes to the
    // row's field combo, whose names are longer.
    t->setFixedWidth(82);
    return t;
}

QCheckBox* Casilla(const QString& nombre, const QString& texto, QWidget* padre)
{
    auto* c = new QCheckBox(texto, padre);
    c->setObjectName(nombre);
    c->setMinimumHeight(32);
    return c;
}

// The field's DAO type, or text when it is not one of the table's.
int TipoDeCampo(const DefinicionListado& d, const QString& campo)
{
    // A null result means the definition holds no such field. Treating it as text has the callers
    // leave the bound alone: no key is filtered and nothing is reformatted on leaving.
    const CampoListado* c = d.campoDefinicion(campo);
    return c ? c->tipo : dao::dbText;
}

QTableView* VistaLista(const QString& nombre, QAbstractItemModel* modelo, QWidget* padre)
{
    auto* v = new QTableView(padre);
    v->setObjectName(nombre);
    v->setModel(modelo);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::ExtendedSelection);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(22);
    v->setWordWrap(false);
    v->setShowGrid(false);
    return v;
}

} // namespace

// The outside effects (printing, opening a file, choosing a font) sit in function members that the
// handlers call. abrirFichero and elegirFuente may be empty, as their callers test them first;
// imprimir is handed on untested and must hold a function before a print, since calling an empty
// std::function throws.
frmListados::frmListados(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("frmListados"));
    // Boxes a finger can tick.
    setStyleSheet(EstiloCasillasListado());
    imprimir = ImpresionListaPrograma();
    abrirFichero = [](const QString& ruta) { EjecutarShell(ruta, QStringLiteral("open")); };
    elegirFuente = [this](const QFont& actual) { return ElegirFuenteListado(this, actual); };
    construir();
}

frmListados::~frmListados()
{
    RestablecerPuntero();
}

// Builds the controls and layouts and connects the views' signals near the end, once both views
// and their scroll bars exist. No list data is read here; that waits for Form_Load, so tabla and
// modelo can be set after the window is made.
void frmListados::construir()
{
    // The first text of an entry is the key that toolListados_ButtonClick compares, capitals
    // included ("Excel"), so a key has to change in both places; one it does not know does
    // nothing.
    toolListados = CrearBarraFichero(
        this,
        {{"pantalla", "Pantalla", "Imprimir en Pantalla (F5)", "Muestra el listado en pantalla."},
         {"impresora", "Impresora", "Imprimir en Impresora (F8)", "Imprime el listado."},
         {"archivo", "Archivo", "Imprimir en archivo", "Guarda el listado en un archivo de texto."},
         {"Excel", "Excel", "Excel", "Guarda el listado en una hoja de cálculo y la abre."},
         {"web", "Web", "Imprimir en página web", "Guarda el listado como página web."},
         {"guardar", "Guardar", "Guardar en listados personalizados", "Guarda este listado como personalizado."},
         {nullptr, nullptr, nullptr, nullptr},
         {"fuente", "Fuente", "Tipo de letra", "Elige el tipo de letra del listado."},
         {"seleccion", "Selección", "Imprimir Selección (F9)", "Imprime las filas elegidas."},
         {nullptr, nullptr, nullptr, nullptr},
         {"salir", "Salir", "salir", "Cierra esta ventana."}},
        [this](const QString& clave) { toolListados_ButtonClick(clave); });
    toolListados->setObjectName(QStringLiteral("toolListados"));
    toolListados->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolListados->setStyleSheet(QStringLiteral("QToolButton { min-height: 44px; min-width: 76px; }"));

    // Other methods reach these labels by index: 1 and 5 get new text from the definition, 2 is
    // greyed with the order, 5 becomes the count after a build and 6 heads row 3. fromUtf8 is
    // needed for the accents.
    const char* titulos[] = {"Campos a listar:", "Selección de Registros:", "Orden:", "Copias:", "Opciones:",
                             "Registros listados:", "Calculados:"};
    for (int i = 0; i < 7; ++i) {
        etiCampo[i] = Etiqueta(QString::fromUtf8(titulos[i]), this);
        etiCampo[i]->setObjectName(QStringLiteral("etiCampo%1").arg(i));
    }

    listaCampos = new QListWidget(this);
    listaCampos->setObjectName(QStringLiteral("listaCampos"));
    listaCampos->setSelectionMode(QAbstractItemView::MultiSelection);
    // Wide enough for the longest names the catalogues offer
    // ("Importe Total Pagos a Representantes").
    listaCampos->setFixedWidth(250);

    auto* filas = new QGridLayout;
    filas->setHorizontalSpacing(2);
    filas->setVerticalSpacing(2);
    filas->addWidget(etiCampo[1], 0, 0, 1, 6);
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i);
        chkSeleccion[size_t(i)] = Casilla(QStringLiteral("chkSeleccion") + n, QString(), this);
        chkSeleccion[size_t(i)]->setFixedSize(kAltoControl, kAltoControl);
        comSeleccion[size_t(i)] = Combo(QStringLiteral("comSeleccion") + n, this, 176);
        etiDesde[size_t(i)] = Etiqueta(QStringLiteral("Desde:"), this);
        etiHasta[size_t(i)] = Etiqueta(QStringLiteral("Hasta:"), this);
        txtDesde[size_t(i)] = Limite(QStringLiteral("txtDesde") + n, this);
        txtHasta[size_t(i)] = Limite(QStringLiteral("txtHasta") + n, this);
        // Grid row 0 holds the heading and grid row 4 the label over the calculated row. Rows 0 to
        // 2 therefore land on 1 to 3, and row 3 on 3 + 1 + 1 = 5.
        const int f = i + 1 + (i == 3 ? 1 : 0);
        filas->addWidget(chkSeleccion[size_t(i)], f, 0);
        filas->addWidget(comSeleccion[size_t(i)], f, 1);
        filas->addWidget(etiDesde[size_t(i)], f, 2);
        filas->addWidget(txtDesde[size_t(i)], f, 3);
        filas->addWidget(etiHasta[size_t(i)], f, 4);
        filas->addWidget(txtHasta[size_t(i)], f, 5);
        for (QLineEdit* t : {txtDesde[size_t(i)], txtHasta[size_t(i)]})
            t->installEventFilter(this);
        for (QWidget* w : std::initializer_list<QWidget*>{comSeleccion[size_t(i)], etiDesde[size_t(i)],
                                                          txtDesde[size_t(i)], etiHasta[size_t(i)], txtHasta[size_t(i)]})
            w->setVisible(false);
        // clicked and activated come from the user, not from setChecked or setCurrentIndex, so
        // loading a definition does not run these handlers.
        connect(chkSeleccion[size_t(i)], &QCheckBox::clicked, this, [this, i] { chkSeleccion_Click(i); });
        connect(comSeleccion[size_t(i)], &QComboBox::activated, this, [this, i] { comSeleccion_Click(i); });
    }
    filas->addWidget(etiCampo[6], 4, 0, 1, 6);
    // The rows keep their places whether their controls show or not.
    for (int f = 1; f <= 5; ++f)
        filas->setRowMinimumHeight(f, f == 4 ? 18 : kAltoControl);
    filas->setColumnStretch(1, 1);
    filas->setRowStretch(6, 1);
    comOrden = Combo(QStringLiteral("comOrden"), this, 150);

    // The options in a row under the selection and the printer.
    chkCabecera = Casilla(QStringLiteral("chkCabecera"), QStringLiteral("Cabecera Emp."), this);
    chkAsociados = Casilla(QStringLiteral("chkAsociados"), QStringLiteral("Mostrar campos asociados"), this);
    chkSumas = Casilla(QStringLiteral("chkSumas"), QStringLiteral("Mostrar sumas"), this);
    chkDual = Casilla(QStringLiteral("chkDual"), QStringLiteral("Importes en Pts. y Euros"), this);
    auto* opciones = new QGridLayout;
    opciones->setHorizontalSpacing(16);
    opciones->setVerticalSpacing(0);
    opciones->addWidget(etiCampo[4], 0, 0);
    opciones->addWidget(chkCabecera, 0, 1);
    opciones->addWidget(chkSumas, 0, 2);
    opciones->addWidget(chkAsociados, 0, 3);
    opciones->addWidget(chkDual, 1, 1, 1, 2);
    opciones->setColumnStretch(4, 1);

    // Copies, printer and keyboard on the right.
    bdCampo[0] = new QLineEdit(QStringLiteral("1"), this);
    bdCampo[0]->setObjectName(QStringLiteral("bdCampo0"));
    bdCampo[0]->setMaxLength(1);
    bdCampo[0]->setFixedSize(44, kAltoControl);
    bdCampo[0]->setAlignment(Qt::AlignCenter);
    bdCampo[0]->installEventFilter(this);
    UpDown1 = CrearFlechasCampo(this, QStringLiteral("UpDown1"), kAltoControl, [this](int paso) {
        // From 9 a step of 1 gives clamp(10, 0, 9) = 9, and from 0 a step of -1 stays at 0, so the
        // result fits the field's single character.
        const int n = std::clamp(ConvertirTextoAInteger(bdCampo[0]->text()) + paso, 0, 9);
        bdCampo[0]->setText(QString::number(n));
    });
    comImpresora = Combo(QStringLiteral("comImpresora"), this, 120);
    btnPropiedades = new QPushButton(QStringLiteral("..."), this);
    btnPropiedades->setObjectName(QStringLiteral("btnPropiedades"));
    btnPropiedades->setToolTip(QStringLiteral("Propiedades de la impresora"));
    btnPropiedades->setFixedSize(48, kAltoControl);
    btnPropiedades->setEnabled(false);
    btnTeclado = CrearBotonTactil(QStringLiteral("Teclado"), this, 110, 48);
    btnTeclado->setObjectName(QStringLiteral("btnTeclado"));
    btnTeclado->setToolTip(QStringLiteral("Activa la ventana del teclado en pantalla"));

    auto* derecha = new QVBoxLayout;
    derecha->setSpacing(2);
    derecha->addWidget(etiCampo[2]);
    derecha->addWidget(comOrden);
    derecha->addWidget(etiCampo[3]);
    auto* copias = new QHBoxLayout;
    copias->addWidget(bdCampo[0]);
    copias->addWidget(UpDown1);
    copias->addStretch();
    derecha->addLayout(copias);
    auto* impresora = new QHBoxLayout;
    impresora->addWidget(comImpresora, 1);
    impresora->addWidget(btnPropiedades);
    derecha->addSpacing(4);
    derecha->addLayout(impresora);
    derecha->addSpacing(4);
    derecha->addWidget(btnTeclado, 0, Qt::AlignLeft);
    derecha->addStretch();

    auto* campos = new QVBoxLayout;
    campos->addWidget(etiCampo[0]);
    campos->addWidget(listaCampos, 1);

    auto* arriba = new QGridLayout;
    arriba->setHorizontalSpacing(10);
    arriba->setVerticalSpacing(2);
    arriba->addLayout(campos, 0, 0, 2, 1);
    arriba->addLayout(filas, 0, 1);
    arriba->addLayout(derecha, 0, 2);
    arriba->addLayout(opciones, 1, 1, 1, 2);
    arriba->setColumnStretch(1, 1);

    lvListados = VistaLista(QStringLiteral("lvListados"), &modelo_, this);
    lvListados->horizontalHeader()->setSectionsClickable(true);
    lvSumas = VistaLista(QStringLiteral("lvSumas"), &sumas_, this);
    lvSumas->horizontalHeader()->hide();
    lvSumas->setFixedHeight(TwipsAPixeles(600));
    // The strip has no bars to show; its horizontal position is set from the list's scroll bar, so
    // the sums stay under their columns. Without focus it also leaves the keyboard to the list.
    lvSumas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lvSumas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lvSumas->setFocusPolicy(Qt::NoFocus);
    lvSumas->hide();
    modelo_.fijarIconos(Flecha(true), Flecha(false));
    pbListados = new QProgressBar(this);
    pbListados->setObjectName(QStringLiteral("pbListados"));
    pbListados->setRange(0, 100);
    pbListados->setMaximumHeight(16);
    pbListados->hide();

    auto* pie = new QHBoxLayout;
    pie->addWidget(etiCampo[5]);
    pie->addWidget(pbListados, 1);

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(6, 0, 6, 4);
    todo->setSpacing(4);
    todo->addWidget(toolListados);
    todo->addLayout(arriba);
    todo->addWidget(lvListados, 1);
    todo->addWidget(lvSumas);
    todo->addLayout(pie);

    aplicarFuente(QFont(FamiliaImpresion(fuente_.nombre), 9), palette().color(QPalette::Text));

    connect(lvListados->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmListados::lvListados_ColumnClick);
    connect(lvListados->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int c, int, int ancho) { lvSumas->setColumnWidth(c, ancho); });
    connect(lvListados->horizontalScrollBar(), &QScrollBar::valueChanged, lvSumas->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(comImpresora, &QComboBox::activated, this, &frmListados::comImpresora_Click);
    connect(btnPropiedades, &QPushButton::clicked, this, &frmListados::btnPropiedades_Click);
    connect(btnTeclado, &QPushButton::clicked, this, &frmListados::btnTeclado_Click);
    teclas_ = new VistaPreviaTeclado(this, [this](QKeyEvent* e) { return teclaVentana(e); });
    BorrarMensajeEstadoAlPasar(this, {this, listaCampos, lvListados, lvSumas});
}

// One font and colour for both views, and a copy of the font in fuente_, which the column meter
// and the printed or exported list use. Changing the views without fuente_ would measure widths
// for one font and draw another.
void frmListados::aplicarFuente(const QFont& fuente, const QColor& color)
{
    for (QTableView* v : {lvListados, lvSumas}) {
        v->setFont(fuente);
        QPalette p = v->palette();
        p.setColor(QPalette::Text, color);
        v->setPalette(p);
        v->viewport()->update();
    }
    // The cached heading widths were measured with the former font and would be wrong for this
    // one.
    anchoCabecera_.clear();
    fuente_.nombre = fuente.family();
    fuente_.tamano = fuente.pointSizeF() > 0 ? fuente.pointSizeF() : 9;
    fuente_.negrita = fuente.bold();
    fuente_.subrayada = fuente.underline();
}

// ---- Load and activation ------------------------------------------------------

void frmListados::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A show event comes each time the window is shown again, and a message shown during the load
    // runs the event loop. The flag is set before Form_Load so that the load happens once,
    // whatever arrives meanwhile.
    if (!cargaHecha_) {
        cargaHecha_ = true;
        Form_Load();
    }
    // Activation: a window whose load failed closes itself.
    if (!cargado) {
        // Closing waits for the event loop, because the window is still in the middle of being
        // shown here.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    QTimer::singleShot(0, this, [this] {
        if (listaCampos)
            listaCampos->setFocus();
    });
}

// cargado becomes true after the last step, so a throw anywhere before it leaves the window marked
// as failed and showEvent closes it. A refused custom list shows its own message as a warning;
// other standard exceptions go to MostrarError.
void frmListados::Form_Load()
{
    try {
        const CursorEspera espera;
        prepara_listado();
        // The screen less 200 twips across and 1900 down, in the main window's middle.
        if (const QScreen* s = screen()) {
            const QRect r = s->availableGeometry();
            // Inside the main window the frame to size is the MDI subwindow; on its own, the
            // widget itself. At 96 pixels an inch 200 twips are about 13 pixels and 1900 about
            // 127, so a 1920 by 1040 area gives roughly 1907 by 913.
            QWidget* marco = qobject_cast<QMdiSubWindow*>(parentWidget());
            (marco ? marco : static_cast<QWidget*>(this))
                ->resize(r.width() - TwipsAPixeles(200), r.height() - TwipsAPixeles(1900));
        }
        CentrarFormulario(this);
        cargado = true;
    } catch (const FicheroListadoRechazado& e) {
        cargado = false;
        RestablecerPuntero();
        Mensaje(e.mensaje(), Botones::Aceptar, Icono::Exclamacion, windowTitle());
    } catch (const std::exception& e) {
        cargado = false;
        MostrarError(e);
    }
    RestablecerPuntero();
}

// Turns the window's inputs into a definition and shows it. The lists are emptied first, so rows
// built for an earlier definition do not stay under the new one. The free function of the same
// name needs its brv:: prefix, because this method hides it.
void frmListados::prepara_listado()
{
    modelo_.vaciar();
    sumas_.vaciar();
    const EntradasListado e{tabla, tabla2, modelo, ficheropersonalizado};
    // The file is applied once, whatever comes of it; afterwards the rows
    // behave as in any list.
    const struct Olvidar {
        // Clearing in a destructor covers a throw as well as a normal return. Until then the name
        // is not empty, and chkSeleccion_Click returns at once because of it.
        QString& fichero;
        ~Olvidar() { fichero.clear(); }
    } olvidar{ficheropersonalizado};
    DefinicionListado d = brv::prepara_listado(AbrirBaseDatosEmpresaAbierta(), e, EntornoListado::Empresa());
    tabla = d.tabla;
    tabla2 = d.tabla2;
    bdCampo[0]->setText(QStringLiteral("1"));
    llenarImpresoras();
    mostrarMonedas();
    mostrarDefinicion(d);
}

// The way from a definition to the controls; definicion() is the way back, and a control added to
// one belongs in the other. def_ is replaced first, as the bounds' filters and formats look up
// field types in it.
void frmListados::mostrarDefinicion(const DefinicionListado& d)
{
    def_ = d;
    setWindowTitle(d.caption);
    etiCampo[1]->setText(d.etiquetaSeleccion);
    etiCampo[5]->setText(d.etiquetaRegistros);
    const QSignalBlocker b1(listaCampos);
    listaCampos->clear();
    for (qsizetype i = 0; i < d.catalogo.size(); ++i) {
        // The item joins the list before setSelected, which needs the list's selection to work on.
        // Items follow the catalogue's order, so item i pairs with elegidos[i], and definicion()
        // reads them back by the same index.
        auto* item = new QListWidgetItem(d.catalogo[i], listaCampos);
        item->setSelected(d.elegidos[size_t(i)]);
    }
    for (int i = 0; i < 4; ++i) {
        QComboBox* c = comSeleccion[size_t(i)];
        const QSignalBlocker b(c);
        c->clear();
        c->addItems(i == 3 ? d.calculados : d.camposTabla);
        const FilaSeleccion& f = d.filas[size_t(i)];
        // An unknown field gives -1 from findText, and max(0, -1) picks the first entry.
        c->setCurrentIndex(std::max(0, int(c->findText(f.campo, Qt::MatchExactly))));
        // The limit goes before the texts: setText cuts at the current maxLength, so a limit left
        // by an earlier definition could shorten the new bounds.
        fijarLongitud(i, f.longitud);
        txtDesde[size_t(i)]->setText(f.desde);
        txtHasta[size_t(i)]->setText(f.hasta);
        // setChecked does not raise clicked, so the row's controls are shown or hidden here and
        // not by chkSeleccion_Click.
        const QSignalBlocker bc(chkSeleccion[size_t(i)]);
        chkSeleccion[size_t(i)]->setChecked(f.activa);
        for (QWidget* w : std::initializer_list<QWidget*>{c, etiDesde[size_t(i)], txtDesde[size_t(i)],
                                                          etiHasta[size_t(i)], txtHasta[size_t(i)]})
            w->setVisible(f.activa);
    }
    // Row 3 is there only when the table offers something to range over.
    const bool fila3 = !d.calculados.isEmpty();
    etiCampo[6]->setVisible(fila3);
    chkSeleccion[3]->setVisible(fila3);
    // Disabling matters besides hiding: definicion() takes a row as active only if its box is both
    // ticked and enabled.
    chkSeleccion[3]->setEnabled(fila3);
    {
        const QSignalBlocker b(comOrden);
        comOrden->clear();
        comOrden->addItems(d.camposTabla);
        comOrden->setCurrentIndex(std::max(0, int(comOrden->findText(d.orden, Qt::MatchExactly))));
    }
    etiCampo[2]->setEnabled(!d.ordenFijo);
    comOrden->setEnabled(!d.ordenFijo);
    chkCabecera->setChecked(d.cabecera);
    chkAsociados->setChecked(d.asociados);
    chkSumas->setChecked(d.sumas);
    chkDual->setChecked(d.dual);
}

void frmListados::llenarImpresoras()
{
    MostrarImpresorasVentana(comImpresora, btnPropiedades);
}

void frmListados::mostrarMonedas()
{
    QString principal = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaPrincipal"));
    QString secundaria = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaSecundaria"));
    if (principal.isEmpty())
        principal = QStringLiteral("Euros");
    if (secundaria.isEmpty())
        secundaria = QStringLiteral("Pts.");
    chkDual->setVisible(MonedaDual);
    // With the default names, MonedaPrincipal 1 gives "Importes en Pts. y Euros" and another value
    // "Importes en Euros y Pts.".
    chkDual->setText(MonedaPrincipal == 1 ? QStringLiteral("Importes en ") + secundaria + QStringLiteral(" y ") + principal
                                          : QStringLiteral("Importes en ") + principal + QStringLiteral(" y ") + secundaria);
}

// ---- The definition ------------------------------------------------------------

DefinicionListado frmListados::definicion() const
{
    // Starting from def_ carries over what the controls do not show, such as the tables and the
    // field types; the rest is overwritten with the window's present state. def_ itself stays as
    // it was.
    DefinicionListado d = def_;
    for (int i = 0; i < listaCampos->count() && size_t(i) < d.elegidos.size(); ++i)
        d.elegidos[size_t(i)] = listaCampos->item(i)->isSelected();
    for (int i = 0; i < 4; ++i) {
        FilaSeleccion& f = d.filas[size_t(i)];
        f.activa = chkSeleccion[size_t(i)]->isChecked() && chkSeleccion[size_t(i)]->isEnabled();
        f.campo = comSeleccion[size_t(i)]->currentText();
        f.desde = txtDesde[size_t(i)]->text();
        f.hasta = txtHasta[size_t(i)]->text();
        f.longitud = txtDesde[size_t(i)]->maxLength();
    }
    d.orden = comOrden->currentText();
    d.cabecera = chkCabecera->isChecked();
    d.asociados = chkAsociados->isChecked();
    d.sumas = chkSumas->isChecked();
    // isHidden tells whether the box itself was hidden; isVisible would also be false while the
    // window is not on screen and would lose the tick.
    d.dual = chkDual->isChecked() && !chkDual->isHidden();
    d.caption = windowTitle();
    return d;
}

void frmListados::anade_campos_calculados()
{
    for (const QString& c : CamposCalculadosTabla(def_.tabla))
        anade_campo_calculado(c);
}

void frmListados::anade_campo_calculado(const QString& nombre)
{
    // The definition, the field list and row 3's combo grow together. The new name goes at the end
    // of the list, and definicion() pairs items with elegidos by index, so an insertion elsewhere
    // would shift the choices.
    def_.anade_campo_calculado(nombre);
    new QListWidgetItem(nombre, listaCampos);
    comSeleccion[3]->addItem(nombre);
}

bool frmListados::es_campo_calculado(int indice) const
{
    return definicion().es_campo_calculado(indice);
}

QString frmListados::tipo_campo_calculado(const QString& nombre) const
{
    return def_.tipo_campo_calculado(nombre);
}

// ---- Selection rows ------------------------------------------------------------

void frmListados::fijarLongitud(int fila, int longitud)
{
    // 0 or less means no limit of its own and gives 32767, QLineEdit's default. setMaxLength also
    // cuts a longer text already in the bound: a limit of 5 leaves "12345" of "12345678".
    const int l = longitud > 0 ? longitud : 32767;
    txtDesde[size_t(fila)]->setMaxLength(l);
    txtHasta[size_t(fila)]->setMaxLength(l);
}

void frmListados::chkSeleccion_Click(int indice)
{
    // While a custom list is being applied the file sets the rows itself.
    if (!ficheropersonalizado.isEmpty())
        return;
    const bool activa = chkSeleccion[size_t(indice)]->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{comSeleccion[size_t(indice)], etiDesde[size_t(indice)],
                                                      txtDesde[size_t(indice)], etiHasta[size_t(indice)],
                                                      txtHasta[size_t(indice)]})
        w->setVisible(activa);
    if (activa && modelo == 0)
        txtDesde[size_t(indice)]->setFocus();
}

void frmListados::comSeleccion_Click(int indice)
{
    // The length is worked out on a copy, so def_ keeps the definition as loaded; the combo's
    // choice reaches a build through definicion(). The bounds' texts stay, cut if the new field is
    // shorter.
    DefinicionListado d = def_;
    d.filas[size_t(indice)].campo = comSeleccion[size_t(indice)]->currentText();
    fijarLongitud(indice, d.longitudDeFila(indice));
}

int frmListados::filaDeLimite(const QObject* objeto) const
{
    for (int i = 0; i < 4; ++i)
        if (objeto == txtDesde[size_t(i)] || objeto == txtHasta[size_t(i)])
            return i;
    return -1;
}

// Returns true when the key is dealt with here and false to let the line edit handle it. Numeric
// fields are filtered as typed; a text, date or time passes through, and the last two are checked
// by salirDeLimite on leaving.
bool frmListados::filtrarTeclaLimite(QLineEdit* limite, int fila, QKeyEvent* tecla)
{
    const QString texto = tecla->text();
    if (texto.size() != 1 || texto.at(0).unicode() < 32 || (tecla->modifiers() & Qt::ControlModifier))
        return false;
    const QString campo = comSeleccion[size_t(fila)]->currentText();
    bool decimal = false, entero = false;
    if (fila == 3) {
        const QString t = def_.tipo_campo_calculado(campo);
        decimal = t == QLatin1String("cantidad") || t == QLatin1String("importe");
    } else {
        const int tipo = TipoDeCampo(def_, campo);
        decimal = tipo == dao::dbSingle || tipo == dao::dbDouble;
        entero = tipo == dao::dbInteger || tipo == dao::dbLong;
    }
    if (!decimal && !entero)
        return false;
    const int codigo = texto.at(0).unicode();
    // The key will replace the selected text, so the filter is given what remains without it: with
    // "12,5" wholly selected, it judges a comma against an empty text and not against the comma
    // about to go.
    QString sinSeleccion = limite->text();
    if (limite->hasSelectedText())
        sinSeleccion.remove(limite->selectionStart(), limite->selectedText().size());
    const int queda = entero ? FiltrarTeclaNumerica(codigo) : FiltrarTeclaDecimal(codigo, true, sinSeleccion);
    // An unchanged code is left for the line edit to type. Another code other than 0 is inserted
    // in the key's place, over the selection, and 0 drops the key; both count as handled.
    if (queda == codigo)
        return false;
    if (queda != 0)
        limite->insert(QString(QChar(queda)));
    return true;
}

void frmListados::salirDeLimite(QLineEdit* limite, int fila)
{
    // Remembered for btnTeclado_Click: once the button has taken the focus the bound no longer has
    // it, so the on-screen keyboard finds its target here.
    campo_activo = limite;
    try {
        const QString campo = comSeleccion[size_t(fila)]->currentText();
        enum class Forma { Nada, Numero, Fecha, Hora } forma = Forma::Nada;
        if (fila == 3) {
            const QString t = def_.tipo_campo_calculado(campo);
            // In row 3 whatever is neither a date nor a time is formatted as a number, while in
            // the other rows integers and texts stay as typed.
            forma = t == QLatin1String("fecha") ? Forma::Fecha : t == QLatin1String("hora") ? Forma::Hora : Forma::Numero;
        } else {
            const int tipo = TipoDeCampo(def_, campo);
            if (tipo == dao::dbSingle || tipo == dao::dbDouble)
                forma = Forma::Numero;
            else if (tipo == dao::dbDate)
                forma = campo == QLatin1String("Hora") ? Forma::Hora : Forma::Fecha;
        }
        switch (forma) {
        case Forma::Numero:
            if (!limite->text().isEmpty())
                limite->setText(FormatearValor(QVariant(float(ConvertirTextoASingle(limite->text())))));
            break;
        case Forma::Fecha: ValidarCampoFecha(limite); break;
        case Forma::Hora: ValidarCampoHora(limite); break;
        case Forma::Nada: break;
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    RestablecerPuntero();
}

// ---- Keys ----------------------------------------------------------------------

bool frmListados::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == bdCampo[0] && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const QString t = k->text();
        // True swallows the key: a printable character that the numeric filter turns into 0 does
        // not reach the copies field, while Backspace and the arrows do.
        return t.size() == 1 && t.at(0).unicode() >= 32 && FiltrarTeclaNumerica(t.at(0).unicode()) == 0;
    }
    const int fila = filaDeLimite(objeto);
    if (fila < 0)
        return QWidget::eventFilter(objeto, evento);
    auto* limite = static_cast<QLineEdit*>(objeto);
    switch (evento->type()) {
    case QEvent::KeyPress: return filtrarTeclaLimite(limite, fila, static_cast<QKeyEvent*>(evento));
    case QEvent::FocusIn:
        // Selecting at once would be undone by a mouse click, whose press places the cursor after
        // the focus arrives. The timer runs after that, and the focus is checked again in case it
        // has moved on.
        QTimer::singleShot(0, limite, [limite] {
            if (limite->hasFocus())
                limite->selectAll();
        });
        break;
    case QEvent::FocusOut: salirDeLimite(limite, fila); break;
    default: break;
    }
    return QWidget::eventFilter(objeto, evento);
}

bool frmListados::teclaVentana(QKeyEvent* tecla)
{
    return TeclaVentanaListado(tecla, this, [this](const QString& clave) { toolListados_ButtonClick(clave); });
}

// ---- Toolbar -------------------------------------------------------------------

void frmListados::toolListados_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("pantalla"))
        listado_en_pantalla();
    else if (clave == QLatin1String("impresora"))
        imprime_listado();
    else if (clave == QLatin1String("archivo"))
        listado_en_fichero();
    else if (clave == QLatin1String("Excel"))
        listado_en_excel();
    else if (clave == QLatin1String("web"))
        listado_en_web();
    else if (clave == QLatin1String("guardar"))
        guarda_fichero_personalizado();
    else if (clave == QLatin1String("fuente"))
        elige_fuente();
    else if (clave == QLatin1String("seleccion"))
        imprime_seleccion();
    else if (clave == QLatin1String("salir"))
        close();
}

// ---- The build -----------------------------------------------------------------

void frmListados::anchosColumnas(const ResultadoListado& r)
{
    // The measured width, and room for the heading's sort arrow. A heading
    // is measured once for the window's font: the next build of the same
    // list finds it.
    QHeaderView* cabecera = lvListados->horizontalHeader();
    for (int c = 0; c < int(r.columnas.size()); ++c) {
        const ColumnaListado& col = r.columnas[size_t(c)];
        // The sort mark is part of the key ("1|Nombre") because an arrow makes the same heading
        // wider.
        const QString clave = QString::number(col.icono) + QLatin1Char('|') + col.titulo;
        auto hallado = anchoCabecera_.constFind(clave);
        // sectionSizeHint asks the model for heading c, so modelo_ must already hold these
        // columns; mostrarResultado sets them before calling.
        if (hallado == anchoCabecera_.cend())
            hallado = anchoCabecera_.insert(clave, cabecera->sectionSizeHint(c));
        // The wider of the two wins: 1500 twips are 100 pixels at 96 an inch, so a 120 pixel
        // heading makes the column 120.
        lvListados->setColumnWidth(c, std::max(TwipsAPixeles(col.ancho), *hallado));
    }
}

void frmListados::mostrarResultado(ResultadoListado& r, bool completo)
{
    // The columns are copied, as the widths and the sums below still need them; the rows are
    // moved, so r.filas is spent after this.
    modelo_.fijar(r.columnas, std::move(r.filas));
    anchosColumnas(r);
    // A build that threw stops here: the count label keeps its text, and the caller empties the
    // strip.
    if (!completo)
        return;
    etiCampo[5]->setText(r.cuenta);
    if (r.conSumas) {
        std::vector<ColumnaListado> columnas = r.columnas;
        for (ColumnaListado& c : columnas) {
            c.icono = 0;
            c.suma = false;
        }
        CeldasListado filas(int(columnas.size()));
        for (const QStringList* fila : {&r.separador, &r.filaSumas})
            for (const QString& t : *fila)
                filas.anadir(t, {});
        sumas_.fijar(std::move(columnas), std::move(filas));
        // The resize signals sent by anchosColumnas may have come before sumas_ had these columns,
        // and a header ignores a width for a column it lacks, so the widths are copied again now.
        for (int c = 0; c < int(r.columnas.size()); ++c)
            lvSumas->setColumnWidth(c, lvListados->columnWidth(c));
        lvSumas->horizontalScrollBar()->setValue(lvListados->horizontalScrollBar()->value());
        if (lvSumas->isHidden())
            lvSumas->show();
    } else {
        // Hiding the strip is also what tells salida() to leave the sums out.
        sumas_.vaciar();
        lvSumas->hide();
    }
}

void frmListados::listado_en_pantalla()
{
    CursorEspera espera;
    // The list shown goes when the next one is set in its place (one reset
    // of the view), a long one before the build, for its memory; a build
    // that stops leaves the list views empty.
    if (modelo_.rowCount() > kFilasListaSustituida)
        modelo_.vaciar();
    const DefinicionListado d = definicion();
    const ConsultaListado c = ConsultaDeListado(d);
    if (c.fallo != FalloConsulta::Ninguno) {
        modelo_.vaciar();
        sumas_.vaciar();
    }
    if (c.fallo == FalloConsulta::SinCampos) {
        RestablecerPuntero();
        Mensaje(QStringLiteral("Debe seleccionar algún campo para listar."), Botones::Aceptar, Icono::Informacion,
                windowTitle());
        return;
    }
    if (c.fallo == FalloConsulta::Rellene) {
        RestablecerPuntero();
        Mensaje(QStringLiteral("Rellene los Campos de Busqueda"), Botones::Aceptar, Icono::Ninguno);
        return;
    }
    ResultadoListado r;
    pbListados->setValue(0);
    pbListados->show();
    try {
        const MedidorColumnas medidor(fuente_);
        // The currency labels are read from the settings only for a list
        // that shows its amounts in both currencies.
        brv::listado_en_pantalla(AbrirBaseDatosEmpresaAbierta(), d, c,
                                 d.dual ? AjustesImportesEmpresa() : AjustesCifrasEmpresa(), medidor, r,
                                 [this](int p) {
                                     if (p != pbListados->value())
                                         pbListados->setValue(p);
                                 });
        mostrarResultado(r, true);
        lvListados->setFocus();
    } catch (const std::exception& e) {
        // The views are brought to a settled state before MostrarError, since a message runs the
        // event loop and the views repaint behind it.
        mostrarResultado(r, false);
        sumas_.vaciar();
        MostrarError(e);
    }
    pbListados->hide();
    RestablecerPuntero();
}

void frmListados::lvListados_ColumnClick(int columna)
{
    if (columna < 0 || columna >= modelo_.columnCount())
        return;
    for (int c = 0; c < modelo_.columnCount(); ++c)
        if (c != columna && modelo_.icono(c) != 0)
            modelo_.fijarIcono(c, 0);
    // Mark 0 or 2 turns into 1, ascending, and mark 1 into 2, descending, so repeated clicks
    // alternate.
    const bool descendente = modelo_.icono(columna) == 1;
    modelo_.fijarIcono(columna, descendente ? 2 : 1);
    modelo_.sort(columna, descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// ---- Printer, font and keyboard -------------------------------------------------

void frmListados::comImpresora_Click()
{
    FijarImpresoraDeLista(comImpresora);
}

void frmListados::btnPropiedades_Click()
{
    if (ElegirImpresoraPrograma())
        QApplication::processEvents();
}

void frmListados::elige_fuente()
{
    const std::optional<QFont> fuente = elegirFuente ? elegirFuente(lvListados->font()) : std::nullopt;
    if (!fuente)
        return;
    const QString color = ElegirColorDialogo(QStringLiteral("Color"), lvListados->palette().color(QPalette::Text).name());
    // A cancelled colour dialog gives an empty text: the new font is applied all the same, in the
    // present colour.
    aplicarFuente(*fuente, color.isEmpty() ? lvListados->palette().color(QPalette::Text) : QColor(color));
    lvListados->setFocus();
}

void frmListados::btnTeclado_Click()
{
    const std::optional<QString> texto = MostrarTeclado(2, campo_activo ? campo_activo->text() : QString());
    if (!texto || !campo_activo)
        return;
    campo_activo->setText(*texto);
    campo_activo->setFocus();
    // The Tab takes the focus out of the bound, which runs salirDeLimite and so formats the text
    // as if it had been typed. setFocus has to come first, or the Tab would start from the button.
    EnviarTeclas(QStringLiteral("{TAB}"));
}

// ---- Outputs -------------------------------------------------------------------

int frmListados::copias() const
{
    return ConvertirTextoAInteger(bdCampo.at(0)->text());
}

SalidaListado frmListados::salida() const
{
    SalidaListado s;
    s.lista = modelo_.lista(fuente_);
    // lista() gives the rows in the order shown, so its row f is the view's row f even after a
    // sort. isRowSelected wants the whole row chosen, which SelectRows ensures.
    if (const QItemSelectionModel* elegidas = lvListados->selectionModel())
        for (int f = 0; f < s.lista.filas.size(); ++f)
            s.lista.filas[f].seleccionada = elegidas->isRowSelected(f, {});
    s.sumas = sumas_.lista(fuente_);
    // The strip takes the list's widths so that the sums line up under their columns on paper; the
    // second test covers a strip with no columns.
    for (int c = 0; c < s.lista.columnas.size() && c < s.sumas.columnas.size(); ++c)
        s.sumas.columnas[c].ancho = s.lista.columnas[c].ancho;
    s.sumasVisibles = !lvSumas->isHidden();
    s.titulo = windowTitle();
    s.lineaCuenta = etiCampo.at(5)->isHidden() ? QString() : etiCampo.at(5)->text();
    // The selection line and the company heading follow the controls as they are now, whereas the
    // rows are those of the last build.
    s.lineaSeleccion = LineaSeleccionListado(chkSeleccion[0]->isChecked(), comSeleccion[0]->currentText(),
                                             txtDesde[0]->text(), txtHasta[0]->text());
    s.cabeceraEmpresa = chkCabecera->isChecked();
    return s;
}

void frmListados::imprime_listado()
{
    const int n = copias();
    if (n <= 0)
        return;
    brv::imprime_listado(salida(), n, imprimir);
}

void frmListados::imprime_seleccion()
{
    const int n = copias();
    if (n < 1)
        return;
    brv::imprime_seleccion(salida(), n, imprimir);
}

void frmListados::listado_en_fichero()
{
    const QString ruta = ElegirFicheroGuardar(QStringLiteral("Listado en Fichero"),
                                              NombrePropuestoListado(def_, QStringLiteral(".txt")),
                                              QStringLiteral("Archivos de texto (*.txt)"));
    if (!ruta.isEmpty())
        brv::listado_en_fichero(salida(), ruta);
    // Done after a cancelled dialog as well, since a Windows file dialog can change the current
    // folder.
    VolverACarpetaPrograma();
}

void frmListados::listado_en_web()
{
    const QString ruta = ElegirFicheroGuardar(QStringLiteral("Listado en Pagina Web"),
                                              NombrePropuestoListado(def_, QStringLiteral(".htm")),
                                              QStringLiteral("Archivos HTML (*.htm)"));
    if (!ruta.isEmpty())
        brv::listado_en_web(salida(), ruta);
    VolverACarpetaPrograma();
}

void frmListados::listado_en_excel()
{
    // No dialog here: the name comes from the caption, so "Listado de Clientes" goes to "Listado
    // de Clientes.xlsx" and exporting it again uses the same path.
    const QString ruta = RutaEnDatos(windowTitle() + QStringLiteral(".xlsx"));
    if (!ExportarRejillaExcel(ruta, CeldasHojaListado(salida().lista)))
        return;
    Mensaje(TextoListadoExportado(ruta), Botones::Aceptar, Icono::Informacion, windowTitle());
    if (abrirFichero)
        abrirFichero(ruta);
}

void frmListados::guarda_fichero_personalizado()
{
    const QString ruta = ElegirFicheroGuardar(QStringLiteral("Guardar listado personalizado"),
                                              NombrePropuestoListado(def_, QStringLiteral(".ini")),
                                              QStringLiteral("Listados personalizados (*.ini)"));
    if (!ruta.isEmpty()) {
        try {
            // Saves the choices, not the rows: definicion() reads the controls, so the list need
            // not have been built. A failure is shown here and the folder is still restored below.
            brv::guarda_fichero_personalizado(ruta, definicion());
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    }
    VolverACarpetaPrograma();
}

} // namespace brv
