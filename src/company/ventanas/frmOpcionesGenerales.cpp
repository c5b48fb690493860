/*
 * Builds the settings window and moves values between its controls and their stores page by page,
 * where a page's table says which control holds which setting. Loading goes from CargarOpciones
 * through mostrar to the controls; saving goes from leer through ComprobarOpciones to
 * GuardarOpciones, and the company page also uses the open company's record. The enabled state of
 * the toolbar's save button is the record of unsaved changes: marcar_cambio turns it on, a reload
 * or complete save turns it off. Page saves are refused while cargaCompleta_ is false. The
 * printer, drawer and display tests store their own page before they use the device.
 */
#include "company/ventanas/frmOpcionesGenerales.h"

#include "cash/devices/Cajon.h"
#include "cash/devices/Cashlogy.h"
#include "cash/devices/TicketPrueba.h"
#include "cash/devices/Visor.h"
#include "company/ConfiguracionesGuardadas.h"
#include "company/PaginasOpciones.h"
#include "company/ventanas/ControlesOpciones.h"
#include "company/ventanas/frmCabeceras.h"
#include "compliance/ventanas/FrmHistoricoLey.h"
#include "compliance/ventanas/frmHistoricoLog.h"
#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/MenusPrincipales.h"
#include "core/ModClaves.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/ImprimirListas.h"
#include "core/ModUsuarios.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/UtilidadesSistema.h"
#include "core/modAyuda.h"
#include "core/modCopiaSeguridad.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/DialogosQt.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "core/ventanas/frmCarpetas.h"
#include "platform/Errores.h"
#include "platform/dao/Dao.h"
#include "platform/print/Impresoras.h"
#include "pos/ImpresionTicketTpv.h"
#include "platform/settings/Configuracion.h"
#include "ui/ImagenesMoneda.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brv {
namespace {

const QString kPreguntaConfiguracion =
    QStringLiteral("La configuración actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
const QString kSeccionOpciones = QStringLiteral("Opciones");
const QString kSinLecturaCompleta =
    QStringLiteral("No se ha podido leer toda la configuración, así que no se guarda nada: se escribirían valores que "
                   "no se leyeron. Cierre la ventana y vuelva a abrirla.");
// The %1 takes the verb of the command, "cargar" or "eliminar".
const QString kSinSeleccion = QStringLiteral("Seleccione en la lista la configuración que desea %1.");
// The category list's width: its entries whole, and room for the pages.
constexpr int kAnchoCategorias = 160;
// Captions longer than this go on two lines, so two columns of switches fit.
constexpr int kRotuloEnUnaLinea = 60;
// Command buttons as high as a finger needs.
constexpr int kAltoBotonOpciones = kAltoBotonDialogo;

QPushButton* boton(const QString& texto, const QString& nombre, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumHeight(kAltoBotonOpciones);
    b->setAutoDefault(false);
    return b;
}

// The texts of the two currencies as the settings hold them.
QString textoMoneda(const char* clave, const char* porDefecto)
{
    // An empty stored text counts as not set and gives the default, so a blank setting does not
    // leave a currency without a name.
    const QString t = LeerConfiguracion(kSeccionOpciones, QString::fromLatin1(clave));
    return t.isEmpty() ? QString::fromUtf8(porDefecto) : t;
}
// Both names are read from the settings at each call, so the callers work with what is stored at
// that moment and not with a copy taken when the window opened.
QString textoMonedaPrincipal() { return textoMoneda("TextoMonedaPrincipal", "Euros"); }
QString textoMonedaSecundaria() { return textoMoneda("TextoMonedaSecundaria", "Pesetas"); }

// The company record, on its row when the table holds one.
dao::Recordset abrirDatosEmpresa()
{
    // MoveFirst on an empty table would raise an error, hence the test. Callers have to test Eof()
    // themselves, since an empty table still gives an open recordset, and have to close it.
    dao::Recordset rs = AbrirBaseDatosEmpresaAbierta().OpenRecordset(QStringLiteral("Datos Empresa"), dao::dbOpenTable);
    if (!rs.Eof())
        rs.MoveFirst();
    return rs;
}

// The master a code field names: the customers for 21 and 25, the tills for 22 and 23.
bool esCampoCliente(int i) { return i == 21 || i == 25; }
bool esCampoCodigo(int i) { return esCampoCliente(i) || i == 22 || i == 23; }
// This and nombreDeTabla answer for the tills whenever the index is not a customer field, so they
// mean something only for an index that esCampoCodigo accepts.
QString tablaDeCampo(int i) { return esCampoCliente(i) ? QStringLiteral("Clientes") : QStringLiteral("Cajas"); }
QString nombreDeTabla(int i) { return esCampoCliente(i) ? QStringLiteral("Razon Social") : QStringLiteral("Nombre"); }

// The caption broken at the blank nearest its middle when it is long.
QString enDosLineas(const QString& rotulo)
{
    if (rotulo.size() <= kRotuloEnUnaLinea)
        return rotulo;
    // For a caption of 70 characters the middle is 35; with blanks at 30 and 38 the distances are
    // 5 and 3, so the break goes to 38. At equal distance the earlier blank wins because the
    // comparison is strict. The blank itself is replaced by the line break, and a caption with no
    // blank stays on one line.
    const qsizetype mitad = rotulo.size() / 2;
    qsizetype corte = -1;
    for (qsizetype i = 0; i < rotulo.size(); ++i)
        if (rotulo[i] == QLatin1Char(' ') && (corte < 0 || qAbs(i - mitad) < qAbs(corte - mitad)))
            corte = i;
    if (corte < 0)
        return rotulo;
    return rotulo.left(corte) + QLatin1Char('\n') + rotulo.mid(corte + 1);
}

// The control always goes one column to the right of the caption's place, even when there is no
// caption, so controls stay aligned. Here ancho is a number of grid columns.
void colocar(QGridLayout* g, int fila, int columna, QWidget* etiqueta, QWidget* control, int ancho = 1)
{
    if (etiqueta)
        g->addWidget(etiqueta, fila, columna);
    g->addWidget(control, fila, columna + 1, 1, ancho);
}

// A caption and its control in a grid row, both moved into the grid's widget.
void colocarFila(QGridLayout* g, int fila, int columna, ControlesOpciones& c, const char* nombre,
                                      int ancho = 0)
{
    // Here ancho is a fixed width in pixels, unlike the column count of the same name in colocar;
    // 0 leaves the control its own width.
    const QString n = QString::fromUtf8(nombre);
    QWidget* control = c.control(n);
    if (ancho > 0)
        control->setFixedWidth(ancho);
    colocar(g, fila, columna, c.etiqueta(n), control);
}

// The four serial fields of a port, two by two, from the first one's index.
void colocarSerie(QGridLayout* g, int fila, ControlesOpciones& c, int primero)
{
    // With primero = 51, the fields 51 and 52 go on the first row and 53 and 54 on the second, the
    // captions in columns 0 and 2. The name is kept in a local byte array because colocarFila gets
    // a bare pointer into it.
    for (int i = 0; i < 4; ++i) {
        const QByteArray nombre = QStringLiteral("bdCampo%1").arg(primero + i).toUtf8();
        colocarFila(g, fila + i / 2, (i % 2) * 2, c, nombre.constData(), 72);
    }
}

} // namespace

// ---- load --------------------------------------------------------------------------------------

frmOpcionesGenerales::frmOpcionesGenerales(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("frmOpcionesGenerales"));
    setWindowTitle(QStringLiteral("Configuración"));
    // The vectors are addressed by the number in a control's name, so they reach the highest one
    // used: 302 for the fields, 25 for names and search buttons, 29 for folder buttons. Numbers
    // without a control stay null, which is why loops over these vectors test for null.
    bdCampo.assign(303, nullptr);
    etiCampo.assign(1, nullptr);
    etiNombre.assign(26, nullptr);
    btnBuscar.assign(26, nullptr);
    btnAbrir.assign(30, nullptr);
    // The pictures are numbered from 1 and the vector from 0, so position 0 holds picture 1;
    // paginaRegion pairs the positions with the entries of its list.
    for (int n = 1; n <= 8; ++n)
        listaimagenes.push_back(QPixmap::fromImage(ImagenMoneda(n, 16)));

    // The first text of an entry is the key that on_toolFichero_buttonClicked compares. Modificado
    // also looks for the action named "guardar", so renaming that key breaks both the command and
    // the check for unsaved changes.
    toolFichero = CrearBarraFichero(
        this,
        {{"guardar", "Guardar", "Guardar (Ctrl+G)", "Guarda la configuración."},
         {"cancelar", "Cancelar", "Cancelar (Ctrl+C)", "Deshace los cambios y vuelve a la configuración guardada."},
         {"ayuda", "Ayuda", "Ayuda (F1)", "Ayuda."},
         {"salir", "Salir", "Salir (Ctrl+S)", "Cierra esta ventana y vuelve al menu principal."}},
        [this](const QString& clave) { on_toolFichero_buttonClicked(clave); });
    toolFichero->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* a : toolFichero->actions())
        connect(a, &QAction::hovered, this, [a] { MostrarMensajeEstado(a->statusTip()); });

    auto* etiCategorias = new QLabel(QStringLiteral("Categorías:"), this);
    lvCategorias = new QTreeWidget(this);
    lvCategorias->setObjectName(QStringLiteral("lvCategorias"));
    lvCategorias->setRootIsDecorated(false);
    lvCategorias->setHeaderLabels({QStringLiteral("Categoria")});
    lvCategorias->setFixedWidth(kAnchoCategorias);
    lvCategorias->setStyleSheet(QStringLiteral("QTreeWidget::item { min-height: 34px; }"));
    // Both signals are needed: moving with the arrow keys changes the current item without a
    // click, and a click on the entry that is already current changes nothing but must still bring
    // its page back.
    connect(lvCategorias, &QTreeWidget::itemClicked, this, [this] { on_lvCategorias_itemClicked(); });
    connect(lvCategorias, &QTreeWidget::currentItemChanged, this, [this] { on_lvCategorias_itemClicked(); });
    frameAyuda = new QLabel(QStringLiteral("Seleccione la categoría deseada y ajuste la configuración."), this);
    frameAyuda->setObjectName(QStringLiteral("frameAyuda"));
    frameAyuda->setWordWrap(true);
    frameAyuda->setFrameShape(QFrame::StyledPanel);
    frameAyuda->setFixedWidth(kAnchoCategorias);
    btnTeclado = boton(QStringLiteral("Teclado"), QStringLiteral("btnTeclado"), this);
    btnTeclado->setToolTip(QStringLiteral("Activa la ventana del teclado en pantalla"));
    btnTeclado->setFocusPolicy(Qt::NoFocus);
    btnTeclado->setFixedWidth(kAnchoCategorias);
    connect(btnTeclado, &QPushButton::clicked, this, &frmOpcionesGenerales::btnTeclado_Click);

    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    // The tab bar is hidden, so the category list is how the user changes page. A row of the list
    // is used directly as a tab index, and the two must therefore keep the same order.
    tabFichero->tabBar()->hide();
    tabFichero->setDocumentMode(true);
    // Comes before the key handling and the load below, which use controls that are created in the
    // pages, such as etiCampo[0] and cmdContra.
    construirPaginas();

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(etiCategorias);
    izquierda->addWidget(lvCategorias, 1);
    izquierda->addWidget(frameAyuda);
    izquierda->addWidget(btnTeclado);
    auto* centro = new QHBoxLayout;
    centro->addLayout(izquierda);
    centro->addWidget(tabFichero, 1);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(6, 4, 6, 6);
    todo->addWidget(toolFichero);
    todo->addLayout(centro, 1);

    InstalarTeclasFormulario(this, true);
    new VistaPreviaTeclado(this, [this](QKeyEvent* e) { return teclaVentana(e); });
    BorrarMensajeEstadoAlPasar(this, {this, etiCampo[0]});

    // The load: each step that fails is passed over and the next one runs.
    cmdContra->setStyleSheet(QStringLiteral("QPushButton { background: rgb(2, 121, 41); color: white; }"));
    CmdConfirmar->setStyleSheet(QStringLiteral("QPushButton { background: rgb(2, 121, 41); color: white; }"));
    CmdCancelar->setStyleSheet(QStringLiteral("QPushButton { background: rgb(181, 26, 8); color: white; }"));
    // Fills the currency list and its captions before recarga_configuracion puts the stored values
    // in; run later, it would put the selection back to the first entry.
    try {
        inicia_configuracion();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    try {
        cargarRegistros();
    } catch (const std::exception&) {
        // The list stays empty; the commands say what they cannot do.
    }
    // The order of these steps counts: the categories must exist before a page is selected, and
    // the users are listed before the reload so that the stored mail user is set last. The reload
    // closes the sequence because it also clears the change mark that the earlier steps may have
    // set.
    carga_categorias();
    mostrarPagina(kPaginaGeneral);
    cargarUsuarios();
    recarga_configuracion();
    resize(1000, 690);
    CentrarFormulario(this);
}

frmOpcionesGenerales::~frmOpcionesGenerales() = default;

void frmOpcionesGenerales::construirPaginas()
{
    // Each page's controls get this callback to report an edit, which turns the save button on.
    const auto marcar = [this] { marcar_cambio(); };
    // controles_ is addressed by page number, so one entry is made for each page, in order. The
    // loop after it files the text boxes by the digits that follow the seven letters of "bdCampo":
    // "bdCampo17" goes to position 17, and a number above 302 would make at() throw.
    for (int i = 0; i < kNumeroPaginasConfiguracion; ++i)
        controles_.push_back(std::make_unique<ControlesOpciones>(PaginaConfiguracionEn(i), this, marcar));
    // The fields of the tables by their index, the rest by their names.
    for (const auto& c : controles_)
        for (const ClaveOpcion& clave : c->pagina().claves)
            for (const QString& nombre : {clave.control, clave.companero})
                if (nombre.startsWith(QLatin1String("bdCampo")))
                    bdCampo.at(size_t(nombre.mid(7).toInt())) = c->caja(nombre);
    // These shorten the lookups by page and name. The names have to match the page tables exactly,
    // accents included, because the members filled here are used below without a test for null.
    const auto chk = [this](int p, const char* n) { return controles(p).casilla(QString::fromUtf8(n)); };
    const auto com = [this](int p, const char* n) { return controles(p).lista(QString::fromUtf8(n)); };
    chkCabecera = chk(kPaginaGeneral, "chkCabecera");
    chkCopiasSeguridad = chk(kPaginaGeneral, "chkCopiasSeguridad");
    chkEnvioCorreoCierre = chk(kPaginaGeneral, "chkEnvioCorreoCierre");
    chkOcultarListado = chk(kPaginaGeneral, "chkOcultarListado");
    txtNumeroCopias = controles(kPaginaGeneral).caja(QStringLiteral("txtNumeroCopias"));
    cmbUsuarios = com(kPaginaGeneral, "cmbUsuarios");
    chkRegional = chk(kPaginaRegion, "chkRegional");
    imagenSecundaria = com(kPaginaRegion, "imagenSecundaria");
    TxtHi[0] = controles(kPaginaRegion).caja(QStringLiteral("TxtHi0"));
    TxtHi[1] = controles(kPaginaRegion).caja(QStringLiteral("TxtHi1"));
    txtIntervalo = controles(kPaginaRegion).caja(QStringLiteral("txtIntervalo"));
    comMonedaPrincipal = com(kPaginaEmpresa, "comMonedaPrincipal");
    comEstado = com(kPaginaEmpresa, "comEstado");
    chkDual = chk(kPaginaEmpresa, "chkDual");
    chkRiesgo = chk(kPaginaEmpresa, "chkRiesgo");
    chkBeneficio = chk(kPaginaEmpresa, "chkBeneficio");
    chkContraseña = chk(kPaginaEmpresa, "chkContraseña");
    ChkLeyEsp = chk(kPaginaEmpresa, "ChkLeyEsp");

    const auto opt = [this](int p, const char* n) { return controles(p).opcion(QString::fromUtf8(n)); };
    optTicket1Directo = opt(kPaginaImpresoraTickets, "optTicket1Directo");
    optTicket1Windows = opt(kPaginaImpresoraTickets, "optTicket1Windows");
    comTicket1Controlador = com(kPaginaImpresoraTickets, "comTicket1Controlador");
    chkImpre58 = chk(kPaginaImpresoraTickets, "chkImpre58");
    chkCodigosControlTicket1 = chk(kPaginaImpresoraTickets, "chkCodigosControlTicket1");
    comTicketPuerto = com(kPaginaImpresoraTickets, "comTicketPuerto");
    comTicketModelo = com(kPaginaImpresoraTickets, "comTicketModelo");
    comFormato1 = com(kPaginaImpresoraTickets, "comFormato1");
    comImprimirTickets = com(kPaginaImpresoraTickets, "comImprimirTickets");
    chkImprimirAplazados = chk(kPaginaImpresoraTickets, "chkImprimirAplazados");
    chkTicketInmediato = chk(kPaginaImpresoraTickets, "chkTicketInmediato");
    optCajonDirecto = opt(kPaginaCajon, "optCajonDirecto");
    optCajonWindows = opt(kPaginaCajon, "optCajonWindows");
    comCajonControlador = com(kPaginaCajon, "comCajonControlador");
    chkCodigosControlCajon = chk(kPaginaCajon, "chkCodigosControlCajon");
    comPuerto = com(kPaginaCajon, "comPuerto");
    comModelo = com(kPaginaCajon, "comModelo");
    chkAbrirTickets = chk(kPaginaCajon, "chkAbrirTickets");
    chkVisor = chk(kPaginaVisor, "chkVisor");
    comVisorModelo = com(kPaginaVisor, "comVisorModelo");
    comVisor = com(kPaginaVisor, "comVisor");
    chkActivarControlPuerto = chk(kPaginaAutoCobro, "chkActivarControlPuerto");
    chkActivarBusquedaRazonSocial = chk(kPaginaAutoCobro, "chkActivarBusquedaRazonSocial");
    chkcashLogy = chk(kPaginaAutoCobro, "chkcashLogy");
    chkCashGuard = chk(kPaginaAutoCobro, "chkCashGuard");

    // The tabs are added in the order of the page constants, since mostrarPagina uses a constant
    // as tab index. The members above have to be filled by now, because the page builders place
    // those controls in their layouts.
    tabFichero->addTab(paginaGeneral(), QString());
    tabFichero->addTab(paginaRegion(), QString());
    tabFichero->addTab(paginaEmpresa(), QString());
    tabFichero->addTab(paginaImpresoraTickets(), QString());
    tabFichero->addTab(paginaCajon(), QString());
    tabFichero->addTab(paginaVisor(), QString());
    tabFichero->addTab(paginaAutoCobro(), QString());
    tabFichero->addTab(paginaSms(), QString());
    tabFichero->addTab(paginaConfiguraciones(), QString());

    // The events of the fields.
    for (size_t i = 0; i < bdCampo.size(); ++i) {
        // This runs after the pages are built, so it also reaches the boxes 300 to 302 that
        // paginaEmpresa creates by hand. Numbers without a control are passed over.
        QLineEdit* c = bdCampo[i];
        if (!c)
            continue;
        c->setProperty("Index", int(i));
        // The window itself watches the fields; campoEntra and campoSale are reached from its
        // eventFilter.
        c->installEventFilter(this);
    }
    for (int i : {17, 18, 19, 20, 21, 22, 23, 25, 27, 28})
        InstalarFiltroCampo(bdCampo[size_t(i)], TipoCampo::Numerico);
    InstalarFiltroCampo(bdCampo[11], TipoCampo::DecimalConSigno);
    InstalarFiltroCampo(txtIntervalo, TipoCampo::Numerico);
    // The agenda's hours are not part of bdCampo, so the loop above misses them and they are
    // watched separately.
    for (QLineEdit* h : TxtHi)
        h->installEventFilter(this);
    // A code field with the focus shows its F4 hint again every 250 ms, so the hint comes back
    // after another status message. Field 25 has no timer here because campoEntra starts the one
    // of field 21 for it.
    for (int i : {21, 22, 23}) {
        timerBuscar[size_t(i)] = new QTimer(this);
        timerBuscar[size_t(i)]->setInterval(250);
        connect(timerBuscar[size_t(i)], &QTimer::timeout, this, [this, i] { timerBuscar_Timer(i); });
    }
    // activated and clicked report the user's action and not a value set from code. Loading
    // therefore does not run these handlers, and the load functions have to set the dependent
    // state themselves.
    connect(comMonedaPrincipal, &QComboBox::activated, this, &frmOpcionesGenerales::comMonedaPrincipal_Click);
    connect(chkContraseña, &QCheckBox::clicked, this, &frmOpcionesGenerales::chkContraseña_Click);

    // The device pages: digits only in the serial numbers, the width and the
    // display's composition; the steps of the models, ports and options.
    for (int i : {31, 32, 33, 38, 39, 41, 42, 43, 50, 51, 52, 53})
        InstalarFiltroCampo(bdCampo[size_t(i)], TipoCampo::Numerico);
    // As above, choosing a model sets the port from code without reaching the port's handler,
    // which is why the model handlers call pasoPuerto on their own.
    connect(comTicketModelo, &QComboBox::activated, this, &frmOpcionesGenerales::comTicketModelo_Click);
    connect(comTicketPuerto, &QComboBox::activated, this, &frmOpcionesGenerales::comTicketPuerto_Click);
    connect(optTicket1Directo, &QRadioButton::clicked, this, &frmOpcionesGenerales::optTicket1Directo_Click);
    connect(optTicket1Windows, &QRadioButton::clicked, this, &frmOpcionesGenerales::optTicket1Windows_Click);
    connect(comModelo, &QComboBox::activated, this, &frmOpcionesGenerales::comModelo_Click);
    connect(comPuerto, &QComboBox::activated, this, &frmOpcionesGenerales::comPuerto_Click);
    connect(optCajonDirecto, &QRadioButton::clicked, this, &frmOpcionesGenerales::optCajonDirecto_Click);
    connect(optCajonWindows, &QRadioButton::clicked, this, &frmOpcionesGenerales::optCajonWindows_Click);
    // The drawer's options are watched for the focus, which eventFilter passes on to the list of
    // the chosen option.
    for (QRadioButton* o : {optCajonDirecto, optCajonWindows})
        o->installEventFilter(this);
    connect(comVisorModelo, &QComboBox::activated, this, &frmOpcionesGenerales::comVisorModelo_Click);
    // The machines' switches act on every change of their value, the
    // loader's too, as each unticks the other.
    connect(chkcashLogy, &QCheckBox::toggled, this, &frmOpcionesGenerales::chkcashLogy_Click);
    connect(chkCashGuard, &QCheckBox::toggled, this, &frmOpcionesGenerales::chkCashGuard_Click);
}

QWidget* frmOpcionesGenerales::paginaGeneral()
{
    auto* pagina = new QWidget(tabFichero);
    ControlesOpciones& c = controles(kPaginaGeneral);
    etiCampo[0] = new QLabel(QStringLiteral("<a href=\"#\">Configuración ...</a>"), pagina);
    etiCampo[0]->setObjectName(QStringLiteral("etiCampo0"));
    connect(etiCampo[0], &QLabel::linkActivated, this, [this] { etiCampo_Click(0); });
    auto* g = new QGridLayout;
    g->setVerticalSpacing(2);
    // The switches in two columns, in the order of the table; the number of
    // copies beside the backup switch, the mail user beside the mail switch,
    // the list headers' link beside their switch.
    std::vector<QCheckBox*> casillas;
    // casilla gives null for a key whose control is not a check box, which leaves the copies box
    // and the user list out of the two columns; they are placed by hand below.
    for (const ClaveOpcion& clave : c.pagina().claves)
        if (QCheckBox* chk = c.casilla(clave.control))
            casillas.push_back(chk);
    // Rounded up, so an odd number puts the extra switch on the left: 11 switches give 6, the left
    // column holding 0 to 5 and the right one 6 to 10. Switch 7 then goes to row 1 of column 1.
    const int mitad = int(casillas.size() + 1) / 2;
    for (int i = 0; i < int(casillas.size()); ++i) {
        QCheckBox* chk = casillas[size_t(i)];
        chk->setParent(pagina);
        chk->setText(enDosLineas(chk->text()));
        auto* fila = new QHBoxLayout;
        fila->addWidget(chk);
        if (chk == chkCabecera)
            fila->addWidget(etiCampo[0]);
        if (chk == chkCopiasSeguridad) {
            txtNumeroCopias->setParent(pagina);
            txtNumeroCopias->setFixedWidth(56);
            fila->addWidget(txtNumeroCopias);
        }
        fila->addStretch(1);
        g->addLayout(fila, i % mitad, i / mitad);
        if (chk == chkEnvioCorreoCierre) {
            cmbUsuarios->setParent(pagina);
            cmbUsuarios->setMinimumWidth(220);
            auto* usuario = new QHBoxLayout;
            usuario->addSpacing(24);
            usuario->addWidget(new QLabel(QStringLiteral("Usuario:"), pagina));
            usuario->addWidget(cmbUsuarios);
            usuario->addStretch(1);
            // The switches take rows 0 to mitad - 1 in both columns, so row mitad is free
            // whichever column the mail switch falls in.
            g->addLayout(usuario, mitad, i / mitad);
        }
    }
    auto* v = new QVBoxLayout(pagina);
    v->addLayout(g);
    v->addStretch(1);
    return pagina;
}

QWidget* frmOpcionesGenerales::paginaRegion()
{
    auto* pagina = new QWidget(tabFichero);
    ControlesOpciones& c = controles(kPaginaRegion);
    // Moves a control onto the page, so that it is shown and hidden together with the tab. Null is
    // let through, for a control that has no caption.
    const auto adoptar = [pagina](QWidget* w) {
        if (w)
            w->setParent(pagina);
        return w;
    };
    // Stops at the shorter of the two, so entries beyond the pictures simply have no icon.
    for (int n = 0; n < imagenSecundaria->count() && n < int(listaimagenes.size()); ++n)
        imagenSecundaria->setItemIcon(n, QIcon(listaimagenes[size_t(n)]));

    auto* textos = new QGridLayout;
    textos->addWidget(adoptar(chkRegional), 0, 0, 1, 2);
    int fila = 1;
    for (const char* nombre : {"bdCampo7", "bdCampo8", "bdCampo9", "bdCampo10", "bdCampo11", "imagenSecundaria"}) {
        const QString n = QString::fromUtf8(nombre);
        colocar(textos, fila++, 0, adoptar(c.etiqueta(n)), adoptar(c.control(n)));
    }
    textos->setColumnStretch(1, 1);

    Frame5 = new QGroupBox(QStringLiteral("Agenda"), pagina);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    auto* aviso = new QLabel(QStringLiteral("Cambiar cualquier valor aqui afectara a la agenda\n"
                                            "incluso cambiar las citas o eliminarses"),
                             Frame5);
    aviso->setStyleSheet(QStringLiteral("QLabel { color: rgb(181, 26, 8); font-weight: bold; }"));
    Check1 = new QCheckBox(QStringLiteral("Aceptar"), Frame5);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setMinimumHeight(32);
    connect(Check1, &QCheckBox::clicked, this, &frmOpcionesGenerales::Check1_Click);
    auto* agenda = new QGridLayout(Frame5);
    agenda->addWidget(aviso, 0, 0, 1, 2);
    agenda->addWidget(Check1, 1, 0, 1, 2);
    int filaAgenda = 2;
    for (const char* nombre : {"TxtHi0", "TxtHi1", "txtIntervalo"}) {
        const QString n = QString::fromUtf8(nombre);
        QWidget* caja = c.control(n);
        caja->setParent(Frame5);
        caja->setFixedWidth(90);
        // Locked until the user accepts the warning with Check1. Check1_Click unlocks the three
        // boxes, and unticking it afterwards does not lock them again.
        caja->setEnabled(false);
        c.etiqueta(n)->setParent(Frame5);
        colocar(agenda, filaAgenda++, 0, c.etiqueta(n), caja);
    }
    agenda->setColumnStretch(2, 1);

    auto* arriba = new QHBoxLayout;
    arriba->addLayout(textos, 1);
    arriba->addWidget(Frame5, 1, Qt::AlignTop);

    cmdExaminar = boton(QStringLiteral("..."), QStringLiteral("cmdExaminar"), pagina);
    cmdExaminar->setFixedWidth(56);
    cmdExaminar->setToolTip(QStringLiteral("Busca la carpeta de las copias en la nube"));
    cmdExaminar->setFocusPolicy(Qt::NoFocus);
    connect(cmdExaminar, &QPushButton::clicked, this, &frmOpcionesGenerales::cmdExaminar_Click);
    auto* nube = new QHBoxLayout;
    nube->addWidget(adoptar(c.etiqueta(QStringLiteral("bdCampo1"))));
    nube->addWidget(adoptar(bdCampo[1]), 1);
    nube->addWidget(cmdExaminar);

    // The three windows this one opens.
    cmd_log = boton(QStringLiteral("Mostrar LOG"), QStringLiteral("cmd_log"), pagina);
    cmdTransaciones = boton(QStringLiteral("Log Transacciones"), QStringLiteral("cmdTransaciones"), pagina);
    cMDFacturaElectro = boton(QStringLiteral("Configuración Factura Electronica"), QStringLiteral("cMDFacturaElectro"),
                              pagina);
    connect(cmd_log, &QPushButton::clicked, this, &frmOpcionesGenerales::cmd_log_Click);
    connect(cmdTransaciones, &QPushButton::clicked, this, &frmOpcionesGenerales::cmdTransaciones_Click);
    connect(cMDFacturaElectro, &QPushButton::clicked, this, &frmOpcionesGenerales::cMDFacturaElectro_Click);
    auto* ventanas = new QHBoxLayout;
    for (QPushButton* b : {cmd_log, cmdTransaciones, cMDFacturaElectro}) {
        b->setMinimumWidth(150);
        ventanas->addWidget(b);
    }
    ventanas->addStretch(1);

    auto* v = new QVBoxLayout(pagina);
    v->addLayout(arriba);
    v->addSpacing(12);
    v->addLayout(nube);
    v->addSpacing(12);
    v->addLayout(ventanas);
    v->addStretch(1);
    return pagina;
}

QWidget* frmOpcionesGenerales::paginaEmpresa()
{
    auto* pagina = new QWidget(tabFichero);
    ControlesOpciones& c = controles(kPaginaEmpresa);
    // Same as on the region page, with the addition that a control can go into a group box of the
    // page, so that the box's state and frame apply to it.
    const auto adoptar = [pagina](QWidget* w, QWidget* padre = nullptr) {
        if (w)
            w->setParent(padre ? padre : pagina);
        return w;
    };
    const auto n = [](const char* nombre) { return QString::fromUtf8(nombre); };

    // Left: decimals, currency, switches and the password.
    auto* decimales = new QGroupBox(QStringLiteral("Decimales"), pagina);
    auto* gd = new QGridLayout(decimales);
    const char* const cajas[] = {"bdCampo17", "bdCampo18", "bdCampo19", "bdCampo20", "bdCampo27", "bdCampo28"};
    // Two captioned boxes to a row: i = 3 is bdCampo20 on row 1, column 2, and i = 4 is bdCampo27
    // on row 2, column 0.
    for (int i = 0; i < 6; ++i) {
        QWidget* caja = adoptar(c.control(n(cajas[i])), decimales);
        caja->setFixedWidth(48);
        colocar(gd, i / 2, (i % 2) * 2, adoptar(c.etiqueta(n(cajas[i])), decimales), caja);
    }
    gd->setColumnStretch(4, 1);
    auto* moneda = new QHBoxLayout;
    moneda->addWidget(adoptar(c.etiqueta(n("comMonedaPrincipal"))));
    moneda->addWidget(adoptar(comMonedaPrincipal), 1);

    cmdContra = boton(QStringLiteral("Establecer Contraseña"), QStringLiteral("cmdContra"), pagina);
    connect(cmdContra, &QPushButton::clicked, this, &frmOpcionesGenerales::cmdContra_Click);
    auto* clave = new QHBoxLayout;
    clave->addWidget(adoptar(chkContraseña));
    clave->addWidget(adoptar(bdCampo[26]), 1);
    clave->addWidget(cmdContra);

    // The two boxes of this frame are made by hand and are unknown to the page's table, so what is
    // typed in them is neither loaded nor stored. CmdConfirmar_Click copies an accepted password
    // to bdCampo[26], which does belong to the page.
    frmCambioContra = new QGroupBox(QStringLiteral(" Contraseña "), pagina);
    frmCambioContra->setObjectName(QStringLiteral("frmCambioContra"));
    txtContra1 = new QLineEdit(frmCambioContra);
    txtContra1->setObjectName(QStringLiteral("txtContra1"));
    txtContra2 = new QLineEdit(frmCambioContra);
    txtContra2->setObjectName(QStringLiteral("txtContra2"));
    for (QLineEdit* e : {txtContra1, txtContra2}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(25);
        e->setMinimumHeight(32);
    }
    etiContra2 = new QLabel(QStringLiteral("Confirmar Contraseña"), frmCambioContra);
    ChkMostrar = new QCheckBox(QStringLiteral("Mostrar Contraseña"), frmCambioContra);
    ChkMostrar->setObjectName(QStringLiteral("ChkMostrar"));
    CmdConfirmar = boton(QStringLiteral("Confirmar"), QStringLiteral("CmdConfirmar"), frmCambioContra);
    CmdCancelar = boton(QStringLiteral("Cancelar"), QStringLiteral("CmdCancelar"), frmCambioContra);
    connect(ChkMostrar, &QCheckBox::clicked, this, &frmOpcionesGenerales::ChkMostrar_Click);
    connect(CmdConfirmar, &QPushButton::clicked, this, &frmOpcionesGenerales::CmdConfirmar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &frmOpcionesGenerales::CmdCancelar_Click);
    auto* gc = new QGridLayout(frmCambioContra);
    gc->addWidget(new QLabel(QStringLiteral("Contraseña"), frmCambioContra), 0, 0);
    gc->addWidget(txtContra1, 0, 1);
    gc->addWidget(etiContra2, 1, 0);
    gc->addWidget(txtContra2, 1, 1);
    gc->addWidget(ChkMostrar, 2, 0, 1, 2);
    auto* botonesClave = new QHBoxLayout;
    botonesClave->addWidget(CmdConfirmar);
    botonesClave->addWidget(CmdCancelar);
    gc->addLayout(botonesClave, 3, 0, 1, 2);
    // Hidden until cmdContra_Click opens it; both of its buttons can hide it again.
    frmCambioContra->hide();

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(decimales);
    izquierda->addLayout(moneda);
    for (QCheckBox* chk : {chkDual, chkRiesgo, chkBeneficio})
        izquierda->addWidget(adoptar(chk));
    izquierda->addLayout(clave);
    izquierda->addWidget(frmCambioContra);
    izquierda->addStretch(1);

    // Right: the default customers and tills, the receipts' state, the
    // pictures folder and the minimum invoice amounts.
    auto* codigos = new QGridLayout;
    int fila = 0;
    // The order is that of the screen, customers first and tills after, not that of the numbers.
    // Field 25 shares its table with 21.
    for (int i : {21, 25, 22, 23}) {
        const QString nombre = QStringLiteral("bdCampo%1").arg(i);
        QLineEdit* caja = bdCampo[size_t(i)];
        adoptar(caja)->setFixedWidth(64);
        btnBuscar[size_t(i)] = boton(QStringLiteral("..."), QStringLiteral("btnBuscar%1").arg(i), pagina);
        btnBuscar[size_t(i)]->setFixedWidth(48);
        btnBuscar[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        btnBuscar[size_t(i)]->setToolTip(esCampoCliente(i) ? QStringLiteral("Busca un cliente")
                                                           : QStringLiteral("Busca una caja"));
        // The index is captured by value, since the handler runs long after this loop has ended.
        connect(btnBuscar[size_t(i)], &QPushButton::clicked, this, [this, i] { btnBuscar_Click(i); });
        etiNombre[size_t(i)] = new QLabel(pagina);
        etiNombre[size_t(i)]->setObjectName(QStringLiteral("etiNombre%1").arg(i));
        etiNombre[size_t(i)]->setFrameShape(QFrame::StyledPanel);
        // A long name takes two lines beside the button rather than being cut.
        etiNombre[size_t(i)]->setMinimumWidth(110);
        etiNombre[size_t(i)]->setWordWrap(true);
        etiNombre[size_t(i)]->setFixedHeight(kAltoBotonOpciones);
        codigos->addWidget(adoptar(c.etiqueta(nombre)), fila, 0);
        codigos->addWidget(caja, fila, 1);
        codigos->addWidget(btnBuscar[size_t(i)], fila, 2);
        codigos->addWidget(etiNombre[size_t(i)], fila, 3);
        ++fila;
    }
    codigos->addWidget(adoptar(c.etiqueta(n("comEstado"))), fila, 0);
    codigos->addWidget(adoptar(comEstado), fila++, 1, 1, 3);
    btnAbrir[29] = boton(QStringLiteral("..."), QStringLiteral("btnAbrir29"), pagina);
    btnAbrir[29]->setFixedWidth(48);
    btnAbrir[29]->setFocusPolicy(Qt::NoFocus);
    btnAbrir[29]->setToolTip(QStringLiteral("Busca una carpeta para imágenes"));
    connect(btnAbrir[29], &QPushButton::clicked, this, [this] { btnAbrir_Click(29); });
    codigos->addWidget(adoptar(c.etiqueta(n("bdCampo29"))), fila, 0);
    auto* carpeta = new QHBoxLayout;
    carpeta->addWidget(adoptar(bdCampo[29]), 1);
    carpeta->addWidget(btnAbrir[29]);
    codigos->addLayout(carpeta, fila, 1, 1, 3);
    codigos->setColumnStretch(3, 1);

    FrmLeyesp = new QGroupBox(pagina);
    FrmLeyesp->setObjectName(QStringLiteral("FrmLeyesp"));
    auto* gl = new QGridLayout(FrmLeyesp);
    int filaLey = 0;
    for (const char* nombre : {"bdCampo200", "bdCampo0"}) {
        QWidget* caja = adoptar(c.control(n(nombre)), FrmLeyesp);
        caja->setFixedWidth(90);
        c.etiqueta(n(nombre))->setWordWrap(true);
        colocar(gl, filaLey++, 0, adoptar(c.etiqueta(n(nombre)), FrmLeyesp), caja);
    }
    const char* const prefijos[] = {"Prefijo de serie para facturas generales:", "Prefijo de serie para grandes facturas:",
                                    "Prefijo de serie para facturas rectificativas:"};
    // Gives "00", "01" and "02" in the fields 300, 301 and 302. They are made here and not by the
    // page's table, so a page save does not read them, and they are disabled because they only
    // inform.
    for (int i = 0; i < 3; ++i) {
        auto* caja = new QLineEdit(QStringLiteral("0%1").arg(i), FrmLeyesp);
        caja->setObjectName(QStringLiteral("bdCampo%1").arg(300 + i));
        caja->setMaxLength(2);
        caja->setFixedWidth(48);
        caja->setMinimumHeight(32);
        caja->setEnabled(false);
        bdCampo[size_t(300 + i)] = caja;
        auto* rotulo = new QLabel(QString::fromUtf8(prefijos[i]), FrmLeyesp);
        rotulo->setWordWrap(true);
        colocar(gl, filaLey++, 0, rotulo, caja);
    }
    gl->setColumnStretch(2, 1);

    auto* derecha = new QVBoxLayout;
    derecha->addLayout(codigos);
    derecha->addSpacing(6);
    derecha->addWidget(adoptar(ChkLeyEsp));
    derecha->addWidget(FrmLeyesp);
    derecha->addStretch(1);

    auto* h = new QHBoxLayout(pagina);
    h->addLayout(izquierda, 1);
    h->addSpacing(12);
    h->addLayout(derecha, 1);
    return pagina;
}

QWidget* frmOpcionesGenerales::paginaSms()
{
    auto* pagina = new QWidget(tabFichero);
    ControlesOpciones& c = controles(kPaginaSms);
    auto* g = new QGridLayout;
    int fila = 0;
    // The rows follow the page's table, so a key added there appears here without a change,
    // provided that it has both a caption and a control.
    for (const ClaveOpcion& clave : c.pagina().claves) {
        c.etiqueta(clave.control)->setParent(pagina);
        c.control(clave.control)->setParent(pagina);
        colocar(g, fila++, 0, c.etiqueta(clave.control), c.control(clave.control));
    }
    g->setColumnStretch(1, 1);
    btnUsuarioContraseña = boton(QStringLiteral("Obtener Usuario y Contraseña ..."), QStringLiteral("btnUsuarioContraseña"),
                                 pagina);
    connect(btnUsuarioContraseña, &QPushButton::clicked, this, &frmOpcionesGenerales::btnUsuarioContraseña_Click);
    auto* v = new QVBoxLayout(pagina);
    auto* h = new QHBoxLayout;
    h->addLayout(g, 2);
    h->addStretch(1);
    v->addLayout(h);
    auto* b = new QHBoxLayout;
    b->addWidget(btnUsuarioContraseña);
    b->addStretch(1);
    v->addLayout(b);
    v->addStretch(1);
    return pagina;
}

QWidget* frmOpcionesGenerales::paginaConfiguraciones()
{
    auto* pagina = new QWidget(tabFichero);
    FileRegistro = new QListWidget(pagina);
    FileRegistro->setObjectName(QStringLiteral("FileRegistro"));
    FileRegistro->setStyleSheet(QStringLiteral("QListWidget::item { min-height: 32px; }"));
    // A double click takes the same way as the load button, with its check of rights and its
    // question.
    connect(FileRegistro, &QListWidget::itemDoubleClicked, this, &frmOpcionesGenerales::CmdCargarConf_Click);
    CmdGuardarConf = boton(QStringLiteral("Guardar Configuración"), QStringLiteral("CmdGuardarConf"), pagina);
    CmdCargarConf = boton(QStringLiteral("Cargar Configuración"), QStringLiteral("CmdCargarConf"), pagina);
    CmdEliminarConf = boton(QStringLiteral("Eliminar Configuración"), QStringLiteral("CmdEliminarConf"), pagina);
    connect(CmdGuardarConf, &QPushButton::clicked, this, &frmOpcionesGenerales::CmdGuardarConf_Click);
    connect(CmdCargarConf, &QPushButton::clicked, this, &frmOpcionesGenerales::CmdCargarConf_Click);
    connect(CmdEliminarConf, &QPushButton::clicked, this, &frmOpcionesGenerales::CmdEliminarConf_Click);
    auto* botones = new QVBoxLayout;
    for (QPushButton* b : {CmdGuardarConf, CmdCargarConf, CmdEliminarConf}) {
        b->setMinimumWidth(220);
        botones->addWidget(b);
    }
    botones->addStretch(1);
    auto* h = new QHBoxLayout(pagina);
    h->addWidget(FileRegistro, 1);
    h->addLayout(botones);
    return pagina;
}

QWidget* frmOpcionesGenerales::paginaImpresoraTickets()
{
    auto* pagina = new QWidget(tabFichero);
    ControlesOpciones& c = controles(kPaginaImpresoraTickets);

    frameTicket1Controlador = new QGroupBox(pagina);
    frameTicket1Controlador->setObjectName(QStringLiteral("frameTicket1Controlador"));
    auto* gw = new QGridLayout(frameTicket1Controlador);
    colocarFila(gw, 0, 0, c, "comTicket1Controlador");
    // With this policy the list asks for room for 24 characters and an icon whatever it holds, so
    // a long printer name does not widen the whole page.
    comTicket1Controlador->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    comTicket1Controlador->setMinimumContentsLength(24);
    auto* casillas = new QHBoxLayout;
    casillas->addWidget(chkImpre58);
    casillas->addWidget(chkCodigosControlTicket1);
    casillas->addStretch(1);
    gw->addLayout(casillas, 1, 0, 1, 2);
    gw->setColumnStretch(1, 1);

    frameComTicket = new QGroupBox(pagina);
    frameComTicket->setObjectName(QStringLiteral("frameComTicket"));
    auto* gp = new QGridLayout(frameComTicket);
    colocarFila(gp, 0, 0, c, "comTicketPuerto", 110);
    // Fields 51 to 54 on rows 1 and 2, below the port. conexionTicket gathers the same four
    // numbers, so the two places must agree.
    colocarSerie(gp, 1, c, 51);
    gp->setColumnStretch(4, 1);

    auto* otros = new QGridLayout;
    colocarFila(otros, 0, 0, c, "bdCampo50", 72);
    colocarFila(otros, 1, 0, c, "comFormato1");
    comFormato1->setMinimumWidth(260);
    colocarFila(otros, 2, 0, c, "comImprimirTickets", 140);
    otros->addWidget(chkImprimirAplazados, 3, 0, 1, 2);
    otros->addWidget(chkTicketInmediato, 4, 0, 1, 2);
    otros->setColumnStretch(2, 1);

    auto* izquierda = new QVBoxLayout;
    // The two options are placed in the page's own layout and not inside the group boxes they
    // govern. They then share one parent, which Qt's automatic exclusion of radio buttons needs,
    // and disabling a group leaves its option free to be chosen.
    izquierda->addWidget(optTicket1Windows);
    izquierda->addWidget(frameTicket1Controlador);
    izquierda->addWidget(optTicket1Directo);
    izquierda->addWidget(frameComTicket);
    izquierda->addLayout(otros);
    izquierda->addStretch(1);

    frameTicket = new QGroupBox(QStringLiteral("Códigos de Control para Impresora de Tickets"), pagina);
    frameTicket->setObjectName(QStringLiteral("frameTicket"));
    auto* gc = new QGridLayout(frameTicket);
    gc->setVerticalSpacing(3);
    colocarFila(gc, 0, 0, c, "comTicketModelo");
    // The nine control codes, fields 55 to 63, on rows 1 to 9. comTicketModelo_Click fills the
    // same nine from the chosen model.
    for (int i = 0; i < 9; ++i)
        colocarFila(gc, 1 + i, 0, c, QStringLiteral("bdCampo%1").arg(55 + i).toUtf8().constData());
    gc->setColumnStretch(1, 1);

    btnProbarImpresora = boton(QStringLiteral("Probar Impresora"), QStringLiteral("btnProbarImpresora"), pagina);
    btnProbarImpresora->setToolTip(QStringLiteral("Pinche aquí para probar la impresora de tickets"));
    btnProbarImpresora->setMinimumWidth(170);
    connect(btnProbarImpresora, &QPushButton::clicked, this, &frmOpcionesGenerales::btnProbarImpresora_Click);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(frameTicket);
    derecha->addWidget(btnProbarImpresora, 0, Qt::AlignRight);
    derecha->addStretch(1);

    auto* h = new QHBoxLayout(pagina);
    h->addLayout(izquierda, 1);
    h->addSpacing(8);
    h->addLayout(derecha, 1);
    return pagina;
}

QWidget* frmOpcionesGenerales::paginaCajon()
{
    auto* pagina = new QWidget(tabFichero);
    ControlesOpciones& c = controles(kPaginaCajon);

    // Built like the ticket printer's page, one group for the printer and one for the port with an
    // option above each, so that both pages can share pasoConexion and mostrarConexion.
    frameCajonControlador = new QGroupBox(pagina);
    frameCajonControlador->setObjectName(QStringLiteral("frameCajonControlador"));
    auto* gw = new QGridLayout(frameCajonControlador);
    colocarFila(gw, 0, 0, c, "comCajonControlador");
    comCajonControlador->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    comCajonControlador->setMinimumContentsLength(24);
    gw->addWidget(chkCodigosControlCajon, 1, 0, 1, 2);
    gw->setColumnStretch(1, 1);

    frameComCajon = new QGroupBox(pagina);
    frameComCajon->setObjectName(QStringLiteral("frameComCajon"));
    auto* gp = new QGridLayout(frameComCajon);
    colocarFila(gp, 0, 0, c, "comPuerto", 110);
    // Fields 41 to 44, the same four that conexionCajon gathers.
    colocarSerie(gp, 1, c, 41);
    gp->setColumnStretch(4, 1);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(optCajonWindows);
    izquierda->addWidget(frameCajonControlador);
    izquierda->addWidget(optCajonDirecto);
    izquierda->addWidget(frameComCajon);
    izquierda->addStretch(1);

    frameCajon = new QGroupBox(QStringLiteral("Códigos de control para Cajón"), pagina);
    frameCajon->setObjectName(QStringLiteral("frameCajon"));
    auto* gc = new QGridLayout(frameCajon);
    colocarFila(gc, 0, 0, c, "comModelo");
    colocarFila(gc, 1, 0, c, "bdCampo40");
    gc->setColumnStretch(1, 1);

    btnProbar = boton(QStringLiteral("&Probar Cajón"), QStringLiteral("btnProbar"), pagina);
    btnProbar->setToolTip(QStringLiteral("Pinche aquí para probar la apertura del cajón"));
    btnProbar->setMinimumWidth(170);
    connect(btnProbar, &QPushButton::clicked, this, &frmOpcionesGenerales::btnProbar_Click);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(frameCajon);
    derecha->addWidget(chkAbrirTickets);
    derecha->addWidget(btnProbar, 0, Qt::AlignRight);
    derecha->addStretch(1);

    auto* h = new QHBoxLayout(pagina);
    h->addLayout(izquierda, 1);
    h->addSpacing(8);
    h->addLayout(derecha, 1);
    return pagina;
}

QWidget* frmOpcionesGenerales::paginaVisor()
{
    auto* pagina = new QWidget(tabFichero);
    ControlesOpciones& c = controles(kPaginaVisor);

    btnVisor = boton(QStringLiteral("Probar Visor"), QStringLiteral("btnVisor"), pagina);
    btnVisor->setMinimumWidth(170);
    connect(btnVisor, &QPushButton::clicked, this, &frmOpcionesGenerales::btnVisor_Click);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(chkVisor);
    arriba->addSpacing(24);
    arriba->addWidget(c.etiqueta(QStringLiteral("comVisorModelo")));
    comVisorModelo->setMinimumWidth(200);
    arriba->addWidget(comVisorModelo);
    arriba->addStretch(1);
    arriba->addWidget(btnVisor);

    // The display has a port but no printer alternative, so this page has no pair of options and
    // its port group is not switched by pasoConexion.
    frameComVisor = new QGroupBox(QStringLiteral("Comunicación"), pagina);
    frameComVisor->setObjectName(QStringLiteral("frameComVisor"));
    auto* gp = new QGridLayout(frameComVisor);
    colocarFila(gp, 0, 0, c, "comVisor", 110);
    colocarSerie(gp, 1, c, 31);
    gp->setColumnStretch(4, 1);

    frameVisor = new QGroupBox(QStringLiteral("Códigos de control para Visor "), pagina);
    frameVisor->setObjectName(QStringLiteral("frameVisor"));
    auto* gc = new QGridLayout(frameVisor);
    int fila = 0;
    // Not consecutive numbers: 71 belongs with 35 to 37 here, and comVisorModelo_Click names the
    // same four first in its list of fields.
    for (const char* n : {"bdCampo35", "bdCampo36", "bdCampo37", "bdCampo71"})
        colocarFila(gc, fila++, 0, c, n);
    gc->setColumnStretch(1, 1);

    frameComposicionVisor = new QGroupBox(QStringLiteral("Composición del Visor "), pagina);
    frameComposicionVisor->setObjectName(QStringLiteral("frameComposicionVisor"));
    auto* gm = new QGridLayout(frameComposicionVisor);
    colocarFila(gm, 0, 0, c, "bdCampo38", 72);
    colocarFila(gm, 0, 2, c, "bdCampo39", 72);
    colocarFila(gm, 1, 0, c, "bdCampo72");
    colocarFila(gm, 1, 2, c, "bdCampo73");
    gm->setColumnStretch(1, 1);
    gm->setColumnStretch(3, 1);

    auto* medio = new QHBoxLayout;
    medio->addWidget(frameComVisor, 1, Qt::AlignTop);
    medio->addWidget(frameVisor, 1, Qt::AlignTop);
    auto* v = new QVBoxLayout(pagina);
    v->addLayout(arriba);
    v->addLayout(medio);
    v->addWidget(frameComposicionVisor);
    v->addStretch(1);
    return pagina;
}

QWidget* frmOpcionesGenerales::paginaAutoCobro()
{
    auto* pagina = new QWidget(tabFichero);
    ControlesOpciones& c = controles(kPaginaAutoCobro);

    auto* puertoImpresion = new QHBoxLayout;
    puertoImpresion->addWidget(c.etiqueta(QStringLiteral("bdCampo100")));
    bdCampo[100]->setFixedWidth(72);
    puertoImpresion->addWidget(bdCampo[100]);
    puertoImpresion->addStretch(1);

    frmcashLogy = new QGroupBox(pagina);
    frmcashLogy->setObjectName(QStringLiteral("frmcashLogy"));
    auto* gl = new QGridLayout(frmcashLogy);
    // Placed inside the frame that it belongs to, so when the other machine is chosen and this
    // frame is disabled, the switch cannot be ticked either.
    gl->addWidget(chkcashLogy, 0, 0, 1, 2);
    colocarFila(gl, 1, 0, c, "bdCampo45");
    colocarFila(gl, 2, 0, c, "bdCampo46", 90);
    cmdConectarCashlogy = boton(QStringLiteral("Conectar cajon"), QStringLiteral("cmdConectarCashlogy"), frmcashLogy);
    cmdBackOfiicelogy = boton(QStringLiteral("backoffice"), QStringLiteral("cmdBackOfiicelogy"), frmcashLogy);
    connect(cmdConectarCashlogy, &QPushButton::clicked, this, &frmOpcionesGenerales::cmdConectarCashlogy_Click);
    connect(cmdBackOfiicelogy, &QPushButton::clicked, this, &frmOpcionesGenerales::cmdBackOfiicelogy_Click);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdConectarCashlogy);
    botones->addWidget(cmdBackOfiicelogy);
    gl->addLayout(botones, 3, 0, 1, 2);
    gl->setColumnStretch(1, 1);

    frmCashGuard = new QGroupBox(pagina);
    frmCashGuard->setObjectName(QStringLiteral("frmCashGuard"));
    auto* gg = new QGridLayout(frmCashGuard);
    gg->addWidget(chkCashGuard, 0, 0, 1, 2);
    colocarFila(gg, 1, 0, c, "bdCampo2", 120);
    colocarFila(gg, 2, 0, c, "bdCampo12", 120);
    colocarFila(gg, 3, 0, c, "bdCampo13", 120);
    gg->setColumnStretch(2, 1);

    auto* maquinas = new QHBoxLayout;
    maquinas->addWidget(frmcashLogy, 1, Qt::AlignTop);
    maquinas->addWidget(frmCashGuard, 1, Qt::AlignTop);
    auto* v = new QVBoxLayout(pagina);
    v->addWidget(chkActivarControlPuerto);
    v->addLayout(puertoImpresion);
    v->addWidget(chkActivarBusquedaRazonSocial);
    v->addSpacing(12);
    v->addLayout(maquinas);
    v->addStretch(1);
    return pagina;
}

// Sets the starting values that do not come from a page's load. The currency names are read from
// the settings here, while carga_region later captions the two decimals boxes again from its own
// fields.
void frmOpcionesGenerales::inicia_configuracion()
{
    // The second currency's pictures, "Pesetas" shown; the receipts' state.
    imagenSecundaria->setCurrentIndex(1);
    comEstado->setCurrentIndex(0);
    // The main currency: entry 1 the currency-1 text, entry 2 the currency-2
    // text, each captioning its decimals.
    const QString secundaria = textoMonedaSecundaria();
    const QString principal = textoMonedaPrincipal();
    comMonedaPrincipal->clear();
    // The second currency comes first, at index 0, and the main one at index 1.
    // comMonedaPrincipal_Click depends on this order.
    comMonedaPrincipal->addItems({secundaria, principal});
    controles(kPaginaEmpresa).etiqueta(QStringLiteral("bdCampo17"))->setText(secundaria + QLatin1Char(':'));
    controles(kPaginaEmpresa).etiqueta(QStringLiteral("bdCampo18"))->setText(principal + QLatin1Char(':'));
    // Selecting from code does not emit activated, so this does not run comMonedaPrincipal_Click.
    comMonedaPrincipal->setCurrentIndex(0);
    chkDual->setText(QStringLiteral("Información Dual (%1 y %2)").arg(principal, secundaria));
}

// The rows follow PaginasConfiguracion(), because a row number is used as the page number; sorting
// this list would open the wrong pages.
void frmOpcionesGenerales::carga_categorias()
{
    lvCategorias->clear();
    lvCategorias->setHeaderLabels({QStringLiteral("Categoria")});
    for (const PaginaOpciones& p : PaginasConfiguracion())
        lvCategorias->addTopLevelItem(new QTreeWidgetItem(QStringList{p.categoria}));
}

void frmOpcionesGenerales::mostrarPagina(int pagina)
{
    // A page outside the tabs is ignored, which covers a category name that showEvent cannot
    // place.
    if (pagina < 0 || pagina >= tabFichero->count())
        return;
    // Selecting the item also changes the tab through currentItemChanged. The tab is set again
    // below for the case in which the item is already current or the list has no such row.
    if (QTreeWidgetItem* item = lvCategorias->topLevelItem(pagina); item && lvCategorias->currentItem() != item)
        lvCategorias->setCurrentItem(item);
    tabFichero->setCurrentIndex(pagina);
}

// There is no current item after the list is cleared, and the page then stays as it is.
void frmOpcionesGenerales::on_lvCategorias_itemClicked()
{
    if (QTreeWidgetItem* item = lvCategorias->currentItem())
        tabFichero->setCurrentIndex(lvCategorias->indexOfTopLevelItem(item));
}

void frmOpcionesGenerales::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // The page asked for in modelo is opened on the first show only; a later show keeps the page
    // the user was on. The opener therefore has to set modelo before showing the window.
    if (mostrada_)
        return;
    mostrada_ = true;
    if (!modelo.isEmpty())
        mostrarPagina(PosicionCategoria(modelo));
}

// The users whose mail account may send the cash closing. Without a users
// database the list keeps only the stored name.
void frmOpcionesGenerales::cargarUsuarios()
{
    // A failure here is kept silent because the list is a help and not a condition: the mail user
    // stored in the settings is still shown as text.
    try {
        dao::Database bd = dao::Database::OpenDatabase(QString::fromLatin1(kBaseUsuarios), false, false,
                                                       QStringLiteral(";PWD=") + ClaveBaseUsuarios);
        QStringList nombres;
        bd.CadaFila(QStringLiteral("SELECT [Nombre] FROM [Usuarios]"), {},
                    [&](const dao::FilaLeida& f) { nombres << FormatearValor(f.value(0)); });
        bd.Close();
        if (!nombres.isEmpty()) {
            // Clearing and filling the list changes its text, so the text is kept aside and put
            // back; it may be a name that is no longer among the users. When no names are read the
            // list is not touched.
            const QString texto = cmbUsuarios->currentText();
            cmbUsuarios->clear();
            cmbUsuarios->addItems(nombres);
            cmbUsuarios->setEditText(texto);
        }
    } catch (const std::exception&) {
    }
}

// ---- reload, save, change check -------------------------------------------------------------

void frmOpcionesGenerales::recarga_configuracion()
{
    // Stays false unless every page loads. The first page that throws stops the loop, the pages
    // after it keep what they showed before, and a save is refused until a later reload succeeds.
    cargaCompleta_ = false;
    try {
        for (int i = 0; i < kNumeroPaginasConfiguracion; ++i)
            cargarPagina(i);
        cargaCompleta_ = true;
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    // Cleared at the end because the loading itself sets the mark, for example through
    // comMonedaPrincipal_Click on the company page. It is cleared after a failed load too.
    HabilitarBotonesBarra(toolFichero, 2, false);
}

// Pages with work beyond their table have a function of their own. guardarPagina has the same
// cases, and a page added to one has to be added to the other.
void frmOpcionesGenerales::cargarPagina(int pagina)
{
    switch (pagina) {
    case kPaginaGeneral: carga_opciones_generales(); break;
    case kPaginaRegion: carga_region(); break;
    case kPaginaEmpresa: carga_datos_empresa(); break;
    case kPaginaSms: carga_sms(); break;
    case kPaginaImpresoraTickets: carga_impresora_tickets(); break;
    case kPaginaCajon: carga_cajon(); break;
    case kPaginaVisor: carga_visor(); break;
    case kPaginaAutoCobro: carga_opciones_tpv(); break;
    // A page without such a function goes by its table alone. The page of saved configurations has
    // no settings to show, so a table without keys is skipped.
    default:
        if (!PaginaConfiguracionEn(pagina).claves.empty())
            controles(pagina).mostrar(CargarOpciones(PaginaConfiguracionEn(pagina), nullptr));
        break;
    }
}

// Writes without asking for rights and without checking values, so it is called only after guardar
// or guardarPaginaSola has done both. Errors are left to those callers.
void frmOpcionesGenerales::guardarPagina(int pagina)
{
    switch (pagina) {
    case kPaginaGeneral: guarda_opciones_generales(); break;
    case kPaginaRegion: guarda_region(); break;
    case kPaginaEmpresa: guarda_datos_empresa(); break;
    case kPaginaSms: guarda_sms(); break;
    case kPaginaImpresoraTickets: guarda_impresora_tickets(); break;
    case kPaginaCajon: guarda_cajon(); break;
    case kPaginaVisor: guarda_visor(); break;
    case kPaginaAutoCobro: guarda_opciones_tpv(); break;
    default:
        if (!PaginaConfiguracionEn(pagina).claves.empty())
            GuardarOpciones(PaginaConfiguracionEn(pagina), controles(pagina).leer(), nullptr);
        break;
    }
}

// True for a complete save alone; a missing right and a refused value both give false.
// comprueba_cambios needs to tell these two apart and therefore calls guardar directly.
bool frmOpcionesGenerales::guarda_configuracion() { return guardar() == Resultado::Guardado; }

// The tests go from the right to save, through the complete load, to the values of each page, and
// only then is anything written. A missing right has its own result because closing treats it
// differently from a refused value.
frmOpcionesGenerales::Resultado frmOpcionesGenerales::guardar()
{
    if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C153"))) {
        Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
        return Resultado::SinPermiso;
    }
    if (!cargaCompleta_) {
        Mensaje(kSinLecturaCompleta, Botones::Aceptar, Icono::Exclamacion, windowTitle());
        return Resultado::Rechazado;
    }
    // Every page is checked before any is stored, so a refusal stores nothing.
    for (int i = 0; i < kNumeroPaginasConfiguracion; ++i) {
        const QString motivo = ComprobarOpciones(PaginaConfiguracionEn(i), controles(i).leer());
        if (!motivo.isEmpty()) {
            // The page at fault is brought to the front before the message, so the user sees the
            // fields that it speaks of.
            mostrarPagina(i);
            Mensaje(motivo, Botones::Aceptar, Icono::Exclamacion, windowTitle());
            return Resultado::Rechazado;
        }
    }
    // A page that fails stops the save: the pages before it stay stored and
    // the window stays marked changed.
    try {
        for (int i = 0; i < kNumeroPaginasConfiguracion; ++i)
            guardarPagina(i);
    } catch (const std::exception& e) {
        MostrarError(e);
        return Resultado::Rechazado;
    }
    HabilitarBotonesBarra(toolFichero, 2, false);
    return Resultado::Guardado;
}

// True means that the caller must stop: the window stays open or the loading of a configuration is
// dropped. Without changes, or after the answer No, it is false and the edits are simply left
// behind.
bool frmOpcionesGenerales::comprueba_cambios()
{
    if (!Modificado())
        return false;
    switch (Mensaje(kPreguntaConfiguracion, Botones::SiNoCancelar, Icono::Pregunta, windowTitle())) {
    case Respuesta::Si:
        // Without the right nothing is stored and the window closes; a value
        // refused or a failed write keeps it open with what was typed.
        return guardar() == Resultado::Rechazado;
    case Respuesta::No: return false;
    default: return true;
    }
}

void frmOpcionesGenerales::marcar_cambio() { HabilitarBotonesBarra(toolFichero, 2, true); }

// Reads the save button and keeps no flag of its own. Disabling that button for some other reason
// would therefore also make the window close without asking about the changes.
bool frmOpcionesGenerales::Modificado() const
{
    for (QAction* a : toolFichero->actions())
        if (a->objectName() == QLatin1String("guardar"))
            return a->isEnabled();
    return false;
}

// Goes through closeEvent, so the toolbar's exit asks about unsaved changes just as the window's
// own close button does.
void frmOpcionesGenerales::cerrar_configuracion() { close(); }

void frmOpcionesGenerales::closeEvent(QCloseEvent* evento)
{
    if (comprueba_cambios()) {
        evento->ignore();
        return;
    }
    // Closing may only hide the window, and a hint timer still running would go on writing to the
    // status bar. When the close is refused the timers are left alone, since the field may still
    // have the focus.
    for (QTimer* t : timerBuscar)
        if (t)
            t->stop();
    evento->accept();
}

// ---- pages -------------------------------------------------------------------------------------

void frmOpcionesGenerales::carga_opciones_generales()
{
    // The null argument stands where the company page passes its record: this page's values come
    // from the settings alone.
    controles(kPaginaGeneral).mostrar(CargarOpciones(PaginaConfiguracionEn(kPaginaGeneral), nullptr));
}

void frmOpcionesGenerales::guarda_opciones_generales()
{
    GuardarOpciones(PaginaConfiguracionEn(kPaginaGeneral), controles(kPaginaGeneral).leer(), nullptr);
    // The number of copies in use is refreshed at once, so it applies without a restart. It is
    // read back from the settings after the write and passed through CopiasAConservarValidas,
    // since a text that is no number would give 0.
    CopiasAConservar = qint16(CopiasAConservarValidas(
        LeerConfiguracion(kSeccionOpciones, QStringLiteral("num_copias_automaticas")).toInt()));
}

void frmOpcionesGenerales::carga_region()
{
    controles(kPaginaRegion).mostrar(CargarOpciones(PaginaConfiguracionEn(kPaginaRegion), nullptr));
    // The captions are crossed on purpose of the numbering: with "Euros" in field 9 and "Pesetas"
    // in field 10, bdCampo17 is captioned "Pesetas:" and bdCampo18 "Euros:", the same pairing as
    // in inicia_configuracion. They change when the page loads, not while the names are typed.
    controles(kPaginaEmpresa).etiqueta(QStringLiteral("bdCampo17"))->setText(bdCampo[10]->text() + QLatin1Char(':'));
    controles(kPaginaEmpresa).etiqueta(QStringLiteral("bdCampo18"))->setText(bdCampo[9]->text() + QLatin1Char(':'));
}

void frmOpcionesGenerales::guarda_region()
{
    // The agenda's appointments keep their time of day through a change of its hours.
    const ValoresOpciones valores = controles(kPaginaRegion).leer();
    // The write is handed over as a function, so the agenda's own handling and the page's storing
    // belong to one operation. It refers to valores by reference and must not be kept beyond this
    // call.
    GuardarPaginaHorasAgenda(valores, [&valores] { GuardarOpciones(PaginaConfiguracionEn(kPaginaRegion), valores, nullptr); });
}

void frmOpcionesGenerales::carga_datos_empresa()
{
    dao::Recordset rs = abrirDatosEmpresa();
    // With no row in the company table the null leaves just the settings to read from. The
    // recordset is closed as soon as the values are copied out, before any control changes.
    const ValoresOpciones valores = CargarOpciones(PaginaConfiguracionEn(kPaginaEmpresa), rs.Eof() ? nullptr : &rs);
    rs.Close();
    controles(kPaginaEmpresa).mostrar(valores);
    // After mostrar, because the names are looked up from the codes that are now in the fields.
    for (int i : {21, 25, 22, 23})
        nombreDeCodigo(i);
    // Ticking from code does not run chkContraseña_Click, so the password box has to be opened or
    // locked here to agree with the loaded switch.
    bdCampo[26]->setEnabled(chkContraseña->isChecked());
    FrmLeyesp->setEnabled(!ChkLeyEsp->isChecked());
    // Rewrites the caption of the dual switch for the loaded currency. It also marks the window
    // changed, which recarga_configuracion clears once the pages are loaded.
    comMonedaPrincipal_Click();
}

void frmOpcionesGenerales::guarda_datos_empresa()
{
    dao::Recordset rs = abrirDatosEmpresa();
    const bool hayRegistro = !rs.Eof();
    // The recordset is closed on a failure as well, and the exception goes on to guardar or
    // guardarPaginaSola, which shows it and reports the save as not done.
    try {
        GuardarOpciones(PaginaConfiguracionEn(kPaginaEmpresa), controles(kPaginaEmpresa).leer(),
                        hayRegistro ? &rs : nullptr);
    } catch (...) {
        rs.Close();
        throw;
    }
    rs.Close();
    // The company's shared options from the row just stored; without a row
    // there is nothing to read.
    if (hayRegistro)
        RecargarDatosEmpresa();
}

void frmOpcionesGenerales::carga_sms()
{
    controles(kPaginaSms).mostrar(CargarOpciones(PaginaConfiguracionEn(kPaginaSms), nullptr));
}

void frmOpcionesGenerales::guarda_sms()
{
    GuardarOpciones(PaginaConfiguracionEn(kPaginaSms), controles(kPaginaSms).leer(), nullptr);
}

void frmOpcionesGenerales::nombreDeCodigo(int indice)
{
    // Puts the name that belongs to the field's code in the label beside it. The index has to be
    // 21, 22, 23 or 25, as there are no name labels for the others. An edited code is dealt with
    // in campoSale instead.
    etiNombre[size_t(indice)]->setText(LeerCampoTabla(tablaDeCampo(indice),
                                                      ConvertirTextoALong(bdCampo[size_t(indice)]->text()),
                                                      nombreDeTabla(indice), false, true));
}

// ---- handlers ----------------------------------------------------------------------------------

void frmOpcionesGenerales::on_toolFichero_buttonClicked(const QString& clave)
{
    // The toolbar and the keyboard shortcuts share these commands. "cancelar" loads the stored
    // values over whatever was typed, without asking.
    if (clave == QLatin1String("guardar"))
        guarda_configuracion();
    else if (clave == QLatin1String("cancelar"))
        recarga_configuracion();
    else if (clave == QLatin1String("ayuda"))
        MostrarAyuda(objectName());
    else if (clave == QLatin1String("salir"))
        cerrar_configuracion();
}

bool frmOpcionesGenerales::teclaVentana(QKeyEvent* evento)
{
    // The keypad flag is removed so that a key pressed on the numeric pad compares equal to the
    // same key without a modifier.
    const Qt::KeyboardModifiers mods = evento->modifiers() & ~Qt::KeypadModifier;
    const int tecla = evento->key();
    if (tecla == Qt::Key_F1 && mods == Qt::NoModifier) {
        on_toolFichero_buttonClicked(QStringLiteral("ayuda"));
        return true;
    }
    // Ctrl+C is the cancel command in this window, as its tooltip says, and is claimed here
    // instead of being left to the fields as copy.
    if (mods == Qt::ControlModifier && (tecla == Qt::Key_G || tecla == Qt::Key_C || tecla == Qt::Key_S)) {
        on_toolFichero_buttonClicked(tecla == Qt::Key_G   ? QStringLiteral("guardar")
                                     : tecla == Qt::Key_C ? QStringLiteral("cancelar")
                                                          : QStringLiteral("salir"));
        return true;
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && tecla == Qt::Key_F10) {
        AperturaVentana datos;
        datos.modal = true;
        try {
            AbrirVentanaRegistrada(QStringLiteral("frmModoB"), datos);
        } catch (const std::exception& e) {
            MostrarError(e);
        }
        return true;
    }
    // F4 is claimed in a code field alone. Elsewhere false is returned, which leaves the key to
    // the control that has the focus, such as a list that opens with it.
    if (tecla == Qt::Key_F4 && mods == Qt::NoModifier) {
        const int i = indiceCampo(QApplication::focusWidget());
        if (esCampoCodigo(i)) {
            btnBuscar_Click(i);
            return true;
        }
        return false;
    }
    // Enter and Escape both act as a move between fields, so Escape does not close the window. The
    // numbers are the character codes of the two keys, 27 for Escape and 13 for Enter.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Escape) {
        ConvertirTeclaEnTabulador(tecla == Qt::Key_Escape ? 27 : 13);
        return true;
    }
    return false;
}

// Gives -1 for an object that is not one of the fields. The test of the stored pointer is needed
// because the focus widget may be null, and would otherwise match the first number without a
// control.
int frmOpcionesGenerales::indiceCampo(QObject* objeto) const
{
    for (size_t i = 0; i < bdCampo.size(); ++i)
        if (bdCampo[i] && bdCampo[i] == objeto)
            return int(i);
    return -1;
}

bool frmOpcionesGenerales::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    // The drawer's selected option hands the focus on to its group's list.
    if (tipo == QEvent::FocusIn && (objeto == optCajonDirecto || objeto == optCajonWindows)) {
        auto* opcion = static_cast<QRadioButton*>(objeto);
        if (opcion->isChecked()) {
            QWidget* siguiente = opcion == optCajonDirecto ? static_cast<QWidget*>(comPuerto) : comCajonControlador;
            // The focus is handed on only to a list that can take it, and through a zero timer, so
            // that the change of focus now in progress ends before the next one starts.
            if (siguiente->isEnabled())
                QTimer::singleShot(0, siguiente, [siguiente] { siguiente->setFocus(); });
        }
    }
    if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        // Leaving for another window or a list's popup is not leaving the field.
        const bool haciaOtra = razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason;
        // Field events are sorted by index: gaining the focus always counts as entering, losing it
        // counts as leaving only when the user really moves on. Otherwise a message box or an
        // opened list would set off the check of a code that is still being typed.
        if (const int i = indiceCampo(objeto); i >= 0) {
            if (tipo == QEvent::FocusIn)
                campoEntra(i);
            else if (!haciaOtra)
                campoSale(i);
        } else if (tipo == QEvent::FocusOut && !haciaOtra) {
            for (int h = 0; h < 2; ++h)
                if (objeto == TxtHi[size_t(h)])
                    horaSale(h);
        }
    } else if (tipo == QEvent::KeyPress) {
        // The agenda's hours take digits, ":" and control keys only.
        for (QLineEdit* h : TxtHi) {
            if (objeto != h)
                continue;
            // Keys such as the arrows carry no text and pass. For a single character
            // FiltrarTeclaHora gives 0 when it is refused, and returning true then keeps the key
            // from reaching the box.
            const QString texto = static_cast<QKeyEvent*>(evento)->text();
            if (texto.size() == 1 && FiltrarTeclaHora(texto.at(0).unicode()) == 0)
                return true;
        }
    }
    // Focus events are passed on even after they have been handled, as the controls need them for
    // their own cursor and selection.
    return QWidget::eventFilter(objeto, evento);
}

void frmOpcionesGenerales::campoEntra(int indice)
{
    // Both customer fields run on timer 21, so 25 becomes 21 while 22 and 23 keep their own. For
    // other fields esCampoCodigo fails first, and timerBuscar is not addressed with their larger
    // numbers.
    const int temporizador = esCampoCliente(indice) ? 21 : indice;
    if (esCampoCodigo(indice) && timerBuscar[size_t(temporizador)])
        timerBuscar[size_t(temporizador)]->start();
}

void frmOpcionesGenerales::campoSale(int indice)
{
    ultimoCampo_ = indice;
    // A number that can be read is rewritten in the program's format when the field is left. Text
    // that cannot be read stays as typed, and an empty field stays empty.
    if (indice == 11 && !bdCampo[11]->text().trimmed().isEmpty())
        if (const std::optional<double> v = LeerNumeroRegional(bdCampo[11]->text()))
            bdCampo[11]->setText(FormatearValor(*v, 9));
    if (!esCampoCodigo(indice))
        return;
    try {
        OfrecerAltaCodigo(AbrirBaseDatosEmpresaAbierta(), bdCampo[size_t(indice)], etiNombre[size_t(indice)],
                          tablaDeCampo(indice), nombreDeTabla(indice));
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    // This runs after an error too, so the hint does not go on once the field is left. All the
    // timers are stopped and not just the one of this index, because field 25 runs on the timer of
    // 21.
    for (QTimer* t : timerBuscar)
        if (t)
            t->stop();
    BorrarMensajeEstado();
}

// Only warns: the typed text stays and the focus goes where the user sent it.
void frmOpcionesGenerales::horaSale(int indice)
{
    if (!LeerHoraRegional(TxtHi[size_t(indice)]->text()))
        Mensaje(QStringLiteral("Introduce una hora valida 08:00"), Botones::Aceptar, Icono::Ninguno);
}

// Index 21 speaks for both customer fields; the other two timers are those of the tills.
void frmOpcionesGenerales::timerBuscar_Timer(int indice)
{
    MostrarMensajeEstado(indice == 21 ? QStringLiteral("  F4 Buscar Cliente ") : QStringLiteral("  F4 Buscar Caja "));
}

// Reached from the button beside the field and from F4 while the field has the focus. The guard
// matters because etiNombre has labels for the code fields alone.
void frmOpcionesGenerales::btnBuscar_Click(int indice)
{
    if (!esCampoCodigo(indice))
        return;
    AbrirBusqueda(bdCampo[size_t(indice)], etiNombre[size_t(indice)], tablaDeCampo(indice), QStringLiteral("Codigo"),
                  nombreDeTabla(indice), true);
}

void frmOpcionesGenerales::btnAbrir_Click(int indice)
{
    if (indice == 29)
        ElegirCarpeta(bdCampo[29]);
}

void frmOpcionesGenerales::btnTeclado_Click()
{
    try {
        QLineEdit* campo = ultimoCampo_ >= 0 ? bdCampo[size_t(ultimoCampo_)] : nullptr;
        const std::optional<QString> texto = MostrarTeclado(2, campo ? campo->text() : QString());
        if (!texto || !campo)
            return;
        campo->setText(*texto);
        campo->setFocus();
        EnviarTeclas(QStringLiteral("{TAB}"));
    } catch (const std::exception&) {
    }
}

void frmOpcionesGenerales::comMonedaPrincipal_Click()
{
    // The chosen currency is named first. With the default names, entry 0 gives "Información Dual
    // (Pesetas y Euros)" and entry 1 "Información Dual (Euros y Pesetas)"; with nothing selected
    // the caption stays as it was.
    const QString principal = textoMonedaPrincipal();
    const QString secundaria = textoMonedaSecundaria();
    if (comMonedaPrincipal->currentIndex() == 0)
        chkDual->setText(QStringLiteral("Información Dual (%1 y %2)").arg(secundaria, principal));
    else if (comMonedaPrincipal->currentIndex() == 1)
        chkDual->setText(QStringLiteral("Información Dual (%1 y %2)").arg(principal, secundaria));
    if (!Modificado())
        marcar_cambio();
}

void frmOpcionesGenerales::chkContraseña_Click()
{
    // Ticking opens the box with whatever it holds; the password itself is not asked for here.
    if (chkContraseña->isChecked()) {
        bdCampo[26]->setEnabled(true);
        return;
    }
    // Unticked, the box is emptied: ticking it again and saving stores what
    // is typed then, the empty text too.
    bdCampo[26]->clear();
    bdCampo[26]->setEnabled(false);
    // The box was emptied from code, so the page's controls are told explicitly that this key has
    // been changed by the user.
    controles(kPaginaEmpresa).marcarTecleado(QStringLiteral("chkContraseña"));
}

void frmOpcionesGenerales::Check1_Click()
{
    if (!Check1->isChecked())
        return;
    for (QLineEdit* e : {TxtHi[0], TxtHi[1], txtIntervalo})
        e->setEnabled(true);
}

void frmOpcionesGenerales::etiCampo_Click(int indice)
{
    if (indice != 0)
        return;
    // Runs modally on its own; this window neither passes values to it nor takes any back.
    frmCabeceras cabeceras(this);
    cabeceras.exec();
}

void frmOpcionesGenerales::btnUsuarioContraseña_Click()
{
    if (!AbrirDireccionWeb(LeerConfiguracion(kSeccionOpciones, QStringLiteral("PaginaSMS"))))
        Mensaje(QStringLiteral("La página del servicio de SMS de la configuración (Opciones\\PaginaSMS) no es una "
                               "dirección web."),
                Botones::Aceptar, Icono::Exclamacion);
}

void frmOpcionesGenerales::cmdExaminar_Click()
{
    const QString carpeta = ElegirCarpetaDialogo(QStringLiteral("Seleccione una carpeta:"), bdCampo[1]->text());
    // A cancelled dialog leaves the field, the backup folder and the setting as they were.
    if (carpeta.isEmpty())
        return;
    bdCampo[1]->setText(carpeta);
    // The chosen folder is stored at once and does not wait for the save button. Without the right
    // it stays in the field alone, and the later save asks for the same right again.
    if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C153")))
        return;
    try {
        // The setting is written before CarpetaCopias changes, so if the write fails the backups
        // go on using the old folder.
        GuardarConfiguracion(kSeccionOpciones, QStringLiteral("DirectorioNube"), carpeta);
        CarpetaCopias = carpeta;
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// ---- the company password frame ------------------------------------------------------------

void frmOpcionesGenerales::cmdContra_Click()
{
    // The boxes are emptied each time the frame opens, so nothing typed in an earlier attempt is
    // confirmed by accident.
    txtContra1->clear();
    txtContra2->clear();
    frmCambioContra->show();
    txtContra1->setFocus();
}

void frmOpcionesGenerales::ChkMostrar_Click()
{
    // With the password in sight there is no need to type it twice, so the second box is emptied,
    // disabled and hidden along with its caption. Hiding the password again brings that box back
    // empty, and the confirmation has to be typed anew.
    const bool enClaro = ChkMostrar->isChecked();
    txtContra1->setEchoMode(enClaro ? QLineEdit::Normal : QLineEdit::Password);
    txtContra2->setEchoMode(QLineEdit::Password);
    if (enClaro)
        txtContra2->clear();
    txtContra2->setEnabled(!enClaro);
    txtContra2->setVisible(!enClaro);
    etiContra2->setVisible(!enClaro);
}

void frmOpcionesGenerales::CmdConfirmar_Click()
{
    // A visible password is accepted without confirmation unless it is empty; otherwise the two
    // texts must be equal. Hidden, "abc" with "abd" is refused, while two empty boxes are equal
    // and so give an empty password.
    const bool aceptada = (ChkMostrar->isChecked() && !txtContra1->text().isEmpty())
                          || txtContra1->text() == txtContra2->text();
    if (!aceptada) {
        Mensaje(QStringLiteral("No Coinciden las contraseñas"), Botones::Aceptar, Icono::Ninguno);
        txtContra1->clear();
        txtContra2->clear();
        return;
    }
    // Ticking the switch from code does not run chkContraseña_Click, so the box is enabled by
    // hand. The new password goes into the page's field and is stored with the next save of the
    // page.
    chkContraseña->setChecked(true);
    bdCampo[26]->setEnabled(true);
    bdCampo[26]->setText(txtContra1->text());
    // The change comes from code and not from typing, so the page's controls and the window are
    // both told of it here; without the second call the save button would depend on the controls'
    // own signals.
    controles(kPaginaEmpresa).marcarTecleado(QStringLiteral("chkContraseña"));
    marcar_cambio();
    txtContra1->clear();
    txtContra2->clear();
    frmCambioContra->hide();
    Mensaje(QStringLiteral("La contraseña ha sido modificada"), Botones::Aceptar, Icono::Ninguno);
}

void frmOpcionesGenerales::CmdCancelar_Click()
{
    // This button does more than close the frame: it turns the password off on the page and marks
    // the change, so saving afterwards stores the page without it. The toolbar's cancel brings the
    // stored state back.
    chkContraseña->setChecked(false);
    bdCampo[26]->clear();
    bdCampo[26]->setEnabled(false);
    controles(kPaginaEmpresa).marcarTecleado(QStringLiteral("chkContraseña"));
    marcar_cambio();
    frmCambioContra->hide();
}

// ---- saved configurations --------------------------------------------------------------------

void frmOpcionesGenerales::cargarRegistros()
{
    FileRegistro->clear();
    FileRegistro->addItems(ConfiguracionesGuardadas());
}

QString frmOpcionesGenerales::ficheroElegido() const
{
    const QListWidgetItem* item = FileRegistro->currentItem();
    // The current item is not enough, as an entry can be current without being selected, for
    // instance after the list has just received the focus. An empty result tells the callers that
    // nothing is chosen.
    return item && item->isSelected() ? QDir(CarpetaConfiguraciones()).filePath(item->text()) : QString();
}

void frmOpcionesGenerales::CmdGuardarConf_Click()
{
    // The proposed name is today's date, such as 2024-03-15, which sorts by date in the list. A
    // cancelled box and an emptied one both end the command.
    const std::optional<QString> nombre = PedirTextoDialogo(
        QStringLiteral("Nombre Configuracion"), QStringLiteral("Nombre Configuracion"), Hoy().toString(QStringLiteral("yyyy-MM-dd")));
    if (!nombre || nombre->isEmpty())
        return;
    // The name is checked before it is used to build a path, and the question about replacing
    // comes only after that.
    if (const QString motivo = MotivoNombreConfiguracion(*nombre); !motivo.isEmpty()) {
        Mensaje(motivo, Botones::Aceptar, Icono::Exclamacion);
        return;
    }
    if (QFileInfo::exists(FicheroConfiguracionGuardada(*nombre))
        && !PreguntaSiNo(QStringLiteral("Ya existe la configuración «%1». ¿Desea reemplazarla?").arg(*nombre)))
        return;
    QString fichero;
    try {
        const CursorEspera espera;
        // It is given nothing but the name, so edits still waiting in this window are not part of
        // the saved configuration.
        fichero = GuardarConfiguracionComo(*nombre);
    } catch (const ErrorNumerado& e) {
        RestablecerPuntero();
        Mensaje(e.descripcion(), Botones::Aceptar, Icono::Ninguno);
        return;
    }
    Mensaje(QStringLiteral("Archivo reg creado en :") + QDir::toNativeSeparators(fichero), Botones::Aceptar,
            Icono::Informacion);
    cargarRegistros();
}

void frmOpcionesGenerales::CmdCargarConf_Click()
{
    // The steps go from the cheapest refusal to the irreversible one: a selection, the right to
    // change settings, the question, the window's own edits, and only then the load.
    const QString fichero = ficheroElegido();
    if (fichero.isEmpty()) {
        Mensaje(kSinSeleccion.arg(QStringLiteral("cargar")), Botones::Aceptar, Icono::Exclamacion);
        return;
    }
    if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C153"))) {
        Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
        return;
    }
    if (Mensaje(QStringLiteral("¿Desea Cargar esta configuración?\r\nSe cerrara el programa para cargar la nueva "
                               "configuración"),
                Botones::AceptarCancelar, Icono::Pregunta)
        != Respuesta::Aceptar)
        return;
    // The window's own edits are saved or dropped first, so that nothing is
    // written over the loaded configuration as the program closes.
    if (comprueba_cambios())
        return;
    // After the answer No the change mark is still set. Clearing it here keeps the close at the
    // end from asking the same question again.
    HabilitarBotonesBarra(toolFichero, 2, false);
    try {
        const CursorEspera espera;
        CargarConfiguracionGuardada(fichero);
    } catch (const ErrorNumerado& e) {
        RestablecerPuntero();
        Mensaje(e.descripcion() + QStringLiteral("\nNo se ha cargado nada de la configuración."), Botones::Aceptar,
                Icono::Critico);
        return;
    }
    // The loaded configuration takes effect at the next start.
    if (MenusVentanaPrincipal)
        MenusVentanaPrincipal->SalirPrograma();
    // Queued so that the window closes after this handler has returned. Without a main menu object
    // this is the only thing that happens after the load.
    QTimer::singleShot(0, this, &frmOpcionesGenerales::cerrar_configuracion);
}

void frmOpcionesGenerales::CmdEliminarConf_Click()
{
    const QString fichero = ficheroElegido();
    if (fichero.isEmpty()) {
        Mensaje(kSinSeleccion.arg(QStringLiteral("eliminar")), Botones::Aceptar, Icono::Exclamacion);
        return;
    }
    if (Mensaje(QStringLiteral("¿Desea Eliminar la configuración?"), Botones::AceptarCancelar, Icono::Pregunta)
        != Respuesta::Aceptar)
        return;
    try {
        EliminarConfiguracionGuardada(fichero);
    } catch (const ErrorNumerado& e) {
        Mensaje(e.descripcion(), Botones::Aceptar, Icono::Critico);
    }
    // The list is read again even after a failed deletion, so it shows what the folder really
    // holds.
    cargarRegistros();
}

// ---- the device pages ----------------------------------------------------------------------------

void frmOpcionesGenerales::llenarImpresoras(QComboBox* lista)
{
    // Shared by the printer and drawer pages and run before their stored values are shown, since
    // refilling the list drops its selection. Without printers the list is left empty with index
    // -1.
    lista->clear();
    if (HayImpresoras())
        for (const QString& impresora : ImpresorasInstaladas())
            lista->addItem(EntradaImpresora(impresora));
    lista->setCurrentIndex(lista->count() > 0 ? 0 : -1);
}

frmOpcionesGenerales::GruposConexion frmOpcionesGenerales::conexionTicket() const
{
    const ControlesOpciones& c = *controles_.at(kPaginaImpresoraTickets);
    // Gathers the page's controls under the roles that pasoPuerto, pasoConexion and
    // mostrarConexion work with, so that the same rules serve the printer and the drawer. It holds
    // pointers only and is built anew at each use, so there is nothing to keep up to date.
    GruposConexion g;
    g.directo = optTicket1Directo;
    g.windows = optTicket1Windows;
    g.puerto = {frameComTicket, comTicketPuerto, c.etiqueta(QStringLiteral("comTicketPuerto"))};
    g.impresora = {frameTicket1Controlador, comTicket1Controlador, c.etiqueta(QStringLiteral("comTicket1Controlador"))};
    g.codigos = chkCodigosControlTicket1;
    g.lista = comTicketPuerto;
    // Each field goes in with its caption, eight controls in all, so that both are greyed
    // together.
    for (int i = 51; i <= 54; ++i)
        g.serie.insert(g.serie.end(), {bdCampo[size_t(i)], c.etiqueta(QStringLiteral("bdCampo%1").arg(i))});
    return g;
}

frmOpcionesGenerales::GruposConexion frmOpcionesGenerales::conexionCajon() const
{
    const ControlesOpciones& c = *controles_.at(kPaginaCajon);
    // The drawer's counterpart of conexionTicket, with the serial fields 41 to 44. Its lists must
    // name the same roles, or a rule would act on one page and not on the other.
    GruposConexion g;
    g.directo = optCajonDirecto;
    g.windows = optCajonWindows;
    g.puerto = {frameComCajon, comPuerto, c.etiqueta(QStringLiteral("comPuerto"))};
    g.impresora = {frameCajonControlador, comCajonControlador, c.etiqueta(QStringLiteral("comCajonControlador"))};
    g.codigos = chkCodigosControlCajon;
    g.lista = comPuerto;
    for (int i = 41; i <= 44; ++i)
        g.serie.insert(g.serie.end(), {bdCampo[size_t(i)], c.etiqueta(QStringLiteral("bdCampo%1").arg(i))});
    return g;
}

// The serial fields are for a serial port only; the parallel ports take none.
void frmOpcionesGenerales::pasoPuerto(const GruposConexion& g)
{
    const QString puerto = g.lista->currentText();
    // Any other text counts as a serial port, an empty selection included.
    const bool serie = puerto != QLatin1String("LPT1") && puerto != QLatin1String("LPT2");
    for (QWidget* w : g.serie)
        w->setEnabled(serie);
}

// An option clicked: the direct option enables the port group, the printer
// option the printer group; either clears "Usar Códigos de Control", which
// only the printer option leaves to be ticked again.
void frmOpcionesGenerales::pasoConexion(const GruposConexion& g, QRadioButton* boton)
{
    const bool elegido = boton->isChecked();
    const auto habilitar = [](const std::vector<QWidget*>& grupo, bool activo) {
        for (QWidget* w : grupo)
            w->setEnabled(activo);
    };
    // The two branches differ in one point: choosing the port also disables the switch for control
    // codes, while choosing the printer unticks it but leaves it open.
    if (boton == g.directo) {
        habilitar(g.puerto, elegido);
        if (elegido) {
            habilitar(g.impresora, false);
            g.codigos->setChecked(false);
            g.codigos->setEnabled(false);
        }
    } else {
        habilitar(g.impresora, elegido);
        if (elegido)
            habilitar(g.puerto, false);
        g.codigos->setChecked(false);
        g.codigos->setEnabled(elegido);
    }
    // Enabling the port's frame also brings back the controls inside it that are not disabled
    // themselves, so the serial fields are set once more according to the selected port.
    if (elegido && boton == g.directo)
        pasoPuerto(g);
    marcar_cambio();
}

// The groups as the loaded options say, the stored "Usar Códigos de
// Control" kept.
void frmOpcionesGenerales::mostrarConexion(const GruposConexion& g)
{
    // Used after a load, so unlike pasoConexion it neither unticks the control codes nor marks a
    // change; it only brings the groups into line with the loaded option.
    const bool directo = g.directo->isChecked();
    for (QWidget* w : g.puerto)
        w->setEnabled(directo);
    for (QWidget* w : g.impresora)
        w->setEnabled(!directo);
    g.codigos->setEnabled(!directo);
    // Harmless when the printer option is chosen: the serial fields may be enabled in themselves,
    // but their disabled frame still keeps them locked.
    pasoPuerto(g);
}

void frmOpcionesGenerales::habilita_puerto_ticket(bool habilitado)
{
    const ControlesOpciones& c = controles(kPaginaImpresoraTickets);
    // The casts are there because a braced list needs a single type and these are three different
    // classes.
    for (QWidget* w : {static_cast<QWidget*>(frameComTicket), static_cast<QWidget*>(comTicketPuerto),
                       static_cast<QWidget*>(frameTicket)})
        w->setEnabled(habilitado);
    c.etiqueta(QStringLiteral("comTicketPuerto"))->setEnabled(habilitado);
    // One loop covers two neighbouring ranges, the serial fields 51 to 54 and the nine control
    // codes 55 to 63, each with its caption.
    for (int i = 51; i <= 63; ++i) {
        bdCampo[size_t(i)]->setEnabled(habilitado);
        c.etiqueta(QStringLiteral("bdCampo%1").arg(i))->setEnabled(habilitado);
    }
}

void frmOpcionesGenerales::carga_impresora_tickets()
{
    // The printers and the ticket formats are listed first so that the stored ones can be selected
    // among them; the groups come last because they follow the loaded option. The formats are read
    // from the open company's database, so a failure there stops the whole reload.
    llenarImpresoras(comTicket1Controlador);
    comFormato1->clear();
    comFormato1->addItems(FormatosTicketVenta(AbrirBaseDatosEmpresaAbierta()));
    comFormato1->setCurrentIndex(comFormato1->count() > 0 ? 0 : -1);
    controles(kPaginaImpresoraTickets)
        .mostrar(CargarOpciones(PaginaConfiguracionEn(kPaginaImpresoraTickets), nullptr));
    mostrarConexion(conexionTicket());
}

void frmOpcionesGenerales::guarda_impresora_tickets()
{
    GuardarOpciones(PaginaConfiguracionEn(kPaginaImpresoraTickets), controles(kPaginaImpresoraTickets).leer(), nullptr);
}

void frmOpcionesGenerales::carga_cajon()
{
    // Same order as on the printer page: fill the list, show the stored values, then set the
    // groups by the loaded option.
    llenarImpresoras(comCajonControlador);
    controles(kPaginaCajon).mostrar(CargarOpciones(PaginaConfiguracionEn(kPaginaCajon), nullptr));
    mostrarConexion(conexionCajon());
}

void frmOpcionesGenerales::guarda_cajon()
{
    GuardarOpciones(PaginaConfiguracionEn(kPaginaCajon), controles(kPaginaCajon).leer(), nullptr);
}

void frmOpcionesGenerales::carga_visor()
{
    controles(kPaginaVisor).mostrar(CargarOpciones(PaginaConfiguracionEn(kPaginaVisor), nullptr));
}

void frmOpcionesGenerales::guarda_visor()
{
    GuardarOpciones(PaginaConfiguracionEn(kPaginaVisor), controles(kPaginaVisor).leer(), nullptr);
}

void frmOpcionesGenerales::carga_opciones_tpv()
{
    // No extra step is needed for the two machines: their switches react to toggled, so showing a
    // stored tick already locks the other machine's frame.
    controles(kPaginaAutoCobro).mostrar(CargarOpciones(PaginaConfiguracionEn(kPaginaAutoCobro), nullptr));
}

void frmOpcionesGenerales::guarda_opciones_tpv()
{
    GuardarOpciones(PaginaConfiguracionEn(kPaginaAutoCobro), controles(kPaginaAutoCobro).leer(), nullptr);
}

void frmOpcionesGenerales::comTicketModelo_Click()
{
    marcar_cambio();
    // A model is a preset found by its name. It overwrites the port, the columns and the nine
    // codes; a name that is not among the presets leaves the fields as they are.
    for (const ModeloImpresoraTicket& m : PresetsImpresoraTicket()) {
        if (m.nombre != comTicketModelo->currentText())
            continue;
        habilita_puerto_ticket(true);
        // A port that is not in the list gives -1 and leaves nothing selected. Setting it from
        // code does not run comTicketPuerto_Click, so the serial fields are adjusted by the call
        // that follows.
        comTicketPuerto->setCurrentIndex(comTicketPuerto->findText(m.puerto));
        pasoPuerto(conexionTicket());
        bdCampo[50]->setText(m.columnas);
        // Code 0 goes to field 55 and code 8 to field 63. A model with fewer than nine codes gives
        // empty texts for the rest, which clears what the previous model had left there.
        for (int i = 0; i < 9; ++i)
            bdCampo[size_t(55 + i)]->setText(m.codigos.value(i));
        return;
    }
}

void frmOpcionesGenerales::comTicketPuerto_Click()
{
    marcar_cambio();
    pasoPuerto(conexionTicket());
}

void frmOpcionesGenerales::optTicket1Directo_Click() { pasoConexion(conexionTicket(), optTicket1Directo); }
void frmOpcionesGenerales::optTicket1Windows_Click() { pasoConexion(conexionTicket(), optTicket1Windows); }

void frmOpcionesGenerales::comModelo_Click()
{
    marcar_cambio();
    // The same way as for the ticket printer, but a drawer model has just a port and a single
    // text, for field 40. An unknown name changes nothing beyond the mark.
    for (const ModeloCajon& m : ModelosCajon()) {
        if (m.nombre != comModelo->currentText())
            continue;
        comPuerto->setCurrentIndex(comPuerto->findText(m.puerto));
        pasoPuerto(conexionCajon());
        bdCampo[40]->setText(m.texto);
        return;
    }
}

void frmOpcionesGenerales::comPuerto_Click()
{
    marcar_cambio();
    pasoPuerto(conexionCajon());
}

void frmOpcionesGenerales::optCajonDirecto_Click() { pasoConexion(conexionCajon(), optCajonDirecto); }
void frmOpcionesGenerales::optCajonWindows_Click() { pasoConexion(conexionCajon(), optCajonWindows); }

void frmOpcionesGenerales::comVisorModelo_Click()
{
    for (const ModeloVisor& m : ModelosVisor()) {
        if (m.nombre != comVisorModelo->currentText())
            continue;
        comVisor->setCurrentIndex(comVisor->findText(m.puerto));
        // This list and the one of field numbers below are read in parallel, so their order must
        // stay the same: juegoCaracteres, the fourth value, goes to field 71 and numLineas, the
        // fifth, to field 38.
        const QString valores[] = {m.inicioDatos, m.finDatos, m.borrado, m.juegoCaracteres,
                                   m.numLineas,   m.caracteresLinea, m.posicionar1, m.posicionar2};
        const int campos[] = {35, 36, 37, 71, 38, 39, 72, 73};
        for (int i = 0; i < 8; ++i)
            bdCampo[size_t(campos[i])]->setText(valores[i]);
        return;
    }
}

bool frmOpcionesGenerales::guardarPaginaSola(int pagina)
{
    // The same tests as guardar, in the same order, but for a single page. The complete load is
    // still required, even if it was another page that failed.
    if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C153"))) {
        Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
        return false;
    }
    if (!cargaCompleta_) {
        Mensaje(kSinLecturaCompleta, Botones::Aceptar, Icono::Exclamacion, windowTitle());
        return false;
    }
    if (const QString motivo = ComprobarOpciones(PaginaConfiguracionEn(pagina), controles(pagina).leer());
        !motivo.isEmpty()) {
        Mensaje(motivo, Botones::Aceptar, Icono::Exclamacion, windowTitle());
        return false;
    }
    try {
        // The page is stored for good at this point; a device test that fails afterwards does not
        // take it back.
        guardarPagina(pagina);
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
    // Only this page is stored: the change mark stays for the others.
    QApplication::processEvents();
    return true;
}

void frmOpcionesGenerales::btnProbarImpresora_Click()
{
    // The test takes no values from the window, so the page is stored first; a refused save ends
    // the test before anything is printed.
    if (!guardarPaginaSola(kPaginaImpresoraTickets))
        return;
    ImprimirTicketPrueba();
    QApplication::processEvents();
}

void frmOpcionesGenerales::btnProbar_Click()
{
    // As for the printer, what is on the page has to be stored before the drawer is tried, so that
    // the test does not run on older values.
    if (!guardarPaginaSola(kPaginaCajon))
        return;
    AbrirCajon();
    QApplication::processEvents();
}

void frmOpcionesGenerales::btnVisor_Click()
{
    if (!guardarPaginaSola(kPaginaVisor))
        return;
    try {
        // A display that does not answer gets a message of its own, so the catch for ErrorVisor
        // has to stay ahead of the general one.
        ProbarVisor();
    } catch (const ErrorVisor& e) {
        RestablecerPuntero();
        Mensaje(QStringLiteral("El visor no ha mostrado la prueba: ") + QString::fromStdString(e.what()),
                Botones::Aceptar, Icono::Exclamacion);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    QApplication::processEvents();
}

// One machine ticked unticks the other and locks its frame, switch and
// all; unticked, it frees the other's frame again.
void frmOpcionesGenerales::maquinaCobro(QCheckBox* propia, QCheckBox* otra, QGroupBox* marcoOtra)
{
    marcar_cambio();
    if (propia->isChecked()) {
        // If the other machine was ticked, this runs its handler at once, which finds it unticked
        // and enables this machine's frame. That inner call takes the else branch, so the two
        // switches do not go on calling each other. The other frame is locked only afterwards,
        // which is the state that remains.
        otra->setChecked(false);
        marcoOtra->setEnabled(false);
    } else {
        marcoOtra->setEnabled(true);
    }
}

void frmOpcionesGenerales::chkcashLogy_Click() { maquinaCobro(chkcashLogy, chkCashGuard, frmCashGuard); }
void frmOpcionesGenerales::chkCashGuard_Click() { maquinaCobro(chkCashGuard, chkcashLogy, frmcashLogy); }

void frmOpcionesGenerales::cmdConectarCashlogy_Click()
{
    // The notice comes first because connecting can take minutes. Unlike the tests on the other
    // device pages, this does not store the page beforehand.
    Mensaje(QStringLiteral("El cajón Tarda unos minutos en iniciarse\r\n Espere a que salga el mensaje de confirmación"),
            Botones::Aceptar, Icono::Ninguno);
    ConectarCashlogy();
}

void frmOpcionesGenerales::cmdBackOfiicelogy_Click()
{
    // The machine's own management can be opened only once the connection is ready; before that
    // the user is told to wait.
    if (CashlogyPreparado)
        EnviarGestionCompletaCashlogy();
    else
        Mensaje(QStringLiteral("Cajón no activo espere a que se conecte"), Botones::Aceptar, Icono::Ninguno);
}

void frmOpcionesGenerales::abrirModal(QDialog& ventana)
{
    // Returns when the window is closed, which is what lets the callers keep the dialog as a local
    // object.
    ventana.exec();
}

void frmOpcionesGenerales::cmd_log_Click()
{
    // The construction stands inside the try block together with the run, so an error while the
    // dialog loads its data is shown like any other and this window stays open.
    try {
        frmHistoricoLog ventana(this);
        abrirModal(ventana);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmOpcionesGenerales::cmdTransaciones_Click()
{
    try {
        FrmHistoricoLey ventana(this);
        abrirModal(ventana);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmOpcionesGenerales::cMDFacturaElectro_Click()
{
    AperturaVentana datos;
    datos.modal = true;
    try {
        // Opened by its registered name, so this code does not depend on the window's class. It is
        // asked for as modal, like the two logs.
        AbrirVentanaRegistrada(QStringLiteral("frmFacElectrCon"), datos);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

} // namespace brv
