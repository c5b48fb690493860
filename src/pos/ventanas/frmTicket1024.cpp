/*
 * Builds and runs the touch counter screen, where a ticket is started, shown, parked and given its
 * customer, employee, station and price level. Form_Load prepares layout, wording, ticket set and
 * lists at the first show; each activation then runs Form_Activate, which shows a searched ticket
 * or starts the first new one. The ticket's state is shared between flags such as CreandoTicket
 * and TicketModificado, the status panels, which are also read back, and the line grid's model.
 * Choosing in a list runs handlers that change all of these, so code that fills a list has to mind
 * its signals.
 */
#include "pos/ventanas/frmTicket1024.h"

#include "cash/devices/Cashlogy.h"
#include "cash/devices/ModCashGuard.h"
#include "cash/devices/Visor.h"
#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/ModNumeracion.h"
#include "core/ModUsuarios.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/settings/Configuracion.h"
#include "pos/TecladoTicket.h"
#include "pos/ventanas/EditorLineasTicket.h"
#include "pos/EntradaArticuloTicket.h"
#include "pos/ventanas/frmCashkeeper.h"
#include "pos/ventanas/frmElegirPrecios.h"
#include "printing/TotalesEmpresaAbierta.h"
#include "ui/TobrelButton.h"
#include "ui/frmElegirEmpleado.h"
#include "ui/modElegirEmpleado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace brv {
namespace {

// The layout works in twips, taken here as 15 to a pixel: aPixeles(1000) rounds 66.67 to 67, and
// aTwips(1024) gives 15360.
int aPixeles(double twips) { return qRound(twips / 15.0); }
double aTwips(int pixeles) { return pixeles * 15.0; }

// Reads a setting by plain literals; fromLatin1 means that the names have to stay within Latin-1
// characters.
QString ajuste(const char* seccion, const char* clave)
{
    return LeerConfiguracion(QString::fromLatin1(seccion), QString::fromLatin1(clave));
}

// The name part of a list entry "code - name": from the second character
// after its first "-" (an entry without one loses its first character).
QString NombreDeEntrada(const QString& entrada) { return entrada.mid(entrada.indexOf(QLatin1Char('-')) + 2); }

// A style sheet fragment ending in a semicolon, so that it can go inside a selector or be followed
// by more properties.
QString colorFondo(int r, int g, int b)
{
    return QStringLiteral("background-color: rgb(%1, %2, %3);").arg(r).arg(g).arg(b);
}

} // namespace

// Creates what can exist before the company's data is read: helpers, controls, the employee
// picker's geometry and the cash machine. editorLineas_ is built from *this and so comes after
// crearControles. The tickets are opened later, in Form_Load.
frmTicket1024::frmTicket1024(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmTicket1024"));
    setWindowTitle(QStringLiteral("TPV Táctil"));
    setModal(true);
    // The whole counter screen (the layout sizes it to the screen), without
    // a title bar to push its bottom row off the screen.
    setWindowFlag(Qt::FramelessWindowHint);
    setMouseTracking(true);
    // Creation: the inputs' defaults, TicketBAI and the screen font.
    CajaActual = 0;
    PrimeraVez = true;
    NotasTicket.clear();
    TbaiActivo = ajuste("tBai", "Activar") == QLatin1String("1");
    FuentePantalla = QStringLiteral("MS Reference Sans Serif");
    lineas_ = CrearEntradaLineasTicket();
    botones_ = CrearBotonesTicket();
    crearControles();
    editorLineas_ = new EditorLineasTicket(*this);
    txtEdit = editorLineas_->Celda().Editor();

    // The employee picker stands under this screen's employee button.
    QPointer<frmTicket1024> esta(this);
    RegistrarGeometriaPantallaTicket([esta]() -> std::optional<GeometriaPantallaTicket> {
        if (!esta)
            return std::nullopt;
        GeometriaPantallaTicket g;
        g.izquierda = int(aTwips(esta->x()));
        g.arriba = int(aTwips(esta->y()));
        // The button sits inside tabLineas, so its own y would be relative to that panel; mapTo
        // gives it relative to the window, as the tabs' positions already are.
        g.arribaBotonEmpleado = int(aTwips(esta->btnEmpleado->mapTo(esta, QPoint(0, 0)).y()));
        g.izquierdaPestanas = int(aTwips(esta->tabArticulos->x()));
        g.anchoPestanas = int(aTwips(esta->tabArticulos->width()));
        return g;
    });

    // At most one cash machine: CashGuard wins when both are switched on.
    PasoPantalla("máquina de efectivo", [this] {
        if (ajuste("Opciones", "ActivarCashGuard") == QLatin1String("Si")) {
            // CashGuard gets an object owned by this window, released in cerrarPantalla; Cashlogy
            // is one shared instance and is merely connected.
            cashGuard_ = std::make_unique<frmCashGuard>();
            cashGuard_->cmdIniciarOcx_Click();
        } else if (ajuste("Opciones", "ActivarCashLogy") == QLatin1String("Si")) {
            fmCashLogy::instancia().bntConnect_Click();
        }
    });

    // Started at the end of Form_Load: three seconds later, once, the focus goes to the line grid.
    Timer1.setInterval(3000);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &frmTicket1024::on_Timer1_Timer);
}

// Undoes the installEventFilter at the end of crearControles; the application object outlives this
// window.
frmTicket1024::~frmTicket1024() { qApp->removeEventFilter(this); }

// --- controls ---------------------------------------------------------------

void frmTicket1024::crearControles()
{
    // Helpers for the many controls that are alike. The object names matter: Control() finds
    // widgets by them and aplicarDisposicion places and sizes through it, so a control renamed
    // here alone drops out of the layout.
    auto panel = [this](const char* nombre) {
        auto* f = new QFrame(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->setFrameShape(QFrame::StyledPanel);
        return f;
    };
    // A coloured frame to lie behind a panel's buttons. The selector by name ties the colour to
    // this frame, and lower() puts it at the bottom of the stack.
    auto fondo = [](QWidget* dentro, const QString& nombre, const QString& estilo) {
        auto* f = new QFrame(dentro);
        f->setObjectName(nombre);
        f->setStyleSheet(QStringLiteral("QFrame#") + nombre + QStringLiteral(" {") + estilo + QStringLiteral("}"));
        f->lower();
        return f;
    };
    // The buttons take no focus, so a tap leaves it in the grid or field where it was and the
    // keyboard goes on working there.
    auto boton = [](QWidget* dentro, const QString& nombre, const QString& texto) {
        auto* b = new TobrelButton(dentro, nombre);
        b->setObjectName(nombre);
        b->setCaption(texto);
        b->setFocusPolicy(Qt::NoFocus);
        b->setRAISED(true);
        return b;
    };

    // Line grid.
    modeloLineas = new ModeloRejillaTicket({QStringLiteral("Ref."), QStringLiteral("Descripción"), QStringLiteral("Coste"),
                                            QStringLiteral("Empl."), QStringLiteral("Nombre"), QStringLiteral("Cant."),
                                            QStringLiteral("Precio"), QStringLiteral("Dto."), QStringLiteral("Importe"),
                                            QStringLiteral("IVA")},
                                           this);
    // The order of these columns is relied on by number elsewhere: 3 and 4 are the employee's code
    // and name, 5 the quantity, 6 the price, 7 the discount, 8 the amount and 9 the VAT. Moving
    // one means changing MostrarTicket, on_comEmpleado_Click and the widths saved in
    // cerrarPantalla too.
    gridArticulos = new QTableView(this);
    gridArticulos->setObjectName(QStringLiteral("gridArticulos"));
    gridArticulos->setModel(modeloLineas);
    gridArticulos->verticalHeader()->hide();
    gridArticulos->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridArticulos->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section {") + colorFondo(87, 239, 78)
                                                     + QStringLiteral("}"));

    // Line commands.
    tabLineas = panel("tabLineas");
    fondo(tabLineas, QStringLiteral("quitarfondoCentro"), colorFondo(236, 233, 216));
    btnArtEliminar = boton(tabLineas, QStringLiteral("btnArtEliminar"), QStringLiteral("Eliminar Línea"));
    btnArtDescripcion = boton(tabLineas, QStringLiteral("btnArtDescripcion"), QStringLiteral("Descripción"));
    btnEmpleado = boton(tabLineas, QStringLiteral("btnEmpleado"), QStringLiteral("Empleado"));
    btnSubirLinea = boton(tabLineas, QStringLiteral("btnSubirLinea"), QStringLiteral("Subir"));
    btnBajarLinea = boton(tabLineas, QStringLiteral("btnBajarLinea"), QStringLiteral("Bajar"));

    // Number display and keypad.
    etiNumero = new QLabel(this);
    etiNumero->setObjectName(QStringLiteral("etiNumero"));
    etiNumero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiNumero->setStyleSheet(QStringLiteral("background: #636361; color: white; border: 1px solid gray; font-size: 20pt;"));
    tabNumeros = panel("tabNumeros");
    fondo(tabNumeros, QStringLiteral("quitarfondoNumero"), colorFondo(236, 233, 216));
    // Ten digits and, at index 10, the decimal point; the index is what on_btnNumero_Click passes
    // to TeclaNumeroTicket.
    for (int i = 0; i <= 10; ++i)
        btnNumero.push_back(boton(tabNumeros, QStringLiteral("btnNumero(%1)").arg(i),
                                  i == 10 ? QStringLiteral(".") : QString::number(i)));
    btnArtCantidad = boton(tabNumeros, QStringLiteral("btnArtCantidad"), QStringLiteral("Cant."));
    btnArtPrecio = boton(tabNumeros, QStringLiteral("btnArtPrecio"), QStringLiteral("Precio"));
    btnLimpiar = boton(tabNumeros, QStringLiteral("btnLimpiar"), QStringLiteral("Lim"));
    btnBorrar = boton(tabNumeros, QStringLiteral("btnBorrar"), QStringLiteral("<-"));

    // Commands.
    tabComandos = panel("tabComandos");
    fondo(tabComandos, QStringLiteral("quitarfondo"), QString());
    ImgVelnor = new QLabel(tabComandos);
    ImgVelnor->setObjectName(QStringLiteral("ImgVelnor"));
    ImgVelnor->setAlignment(Qt::AlignCenter);
    ImgVelnor->setText(QStringLiteral("Brinvaloto"));
    ImgVelnor->setStyleSheet(QStringLiteral("color: rgb(0, 120, 170); font-weight: bold; font-size: 14pt;"));
    // Captions in the same seven rows of two as kBotonesComandos, which gives the object names.
    // Caption and name are joined by position alone, so the two tables have to change together.
    const char* textos[7][2] = {{"Terminar", "Imprimir"},      {"Puesto", "Cajón"},       {"Reservas", "Nuevo"},
                                {"Facturar", "Cliente"},       {"Cambiar Puesto", "Aplazar"}, {"Notas", "Ver Aplazados"},
                                {"Más Datos", "Salir"}};
    std::map<QString, TobrelButton*> comandos;
    for (int f = 0; f < 7; ++f)
        for (int c = 0; c < 2; ++c) {
            const QString n = QString::fromLatin1(kBotonesComandos[f][c]);
            comandos[n] = boton(tabComandos, n, QString::fromUtf8(textos[f][c]));
        }
    // operator[] gives a null button for a name it does not hold, so the names used here have to
    // match kBotonesComandos letter by letter.
    btnTerminar = comandos[QStringLiteral("btnTerminar")];
    btnImprimir = comandos[QStringLiteral("btnImprimir")];
    btnPuesto = comandos[QStringLiteral("btnPuesto")];
    btnCajon = comandos[QStringLiteral("btnCajon")];
    btnReservas = comandos[QStringLiteral("btnReservas")];
    btnNuevo = comandos[QStringLiteral("btnNuevo")];
    btnFacturarTicket = comandos[QStringLiteral("btnFacturarTicket")];
    btnCliente = comandos[QStringLiteral("btnCliente")];
    btnCalculadora = comandos[QStringLiteral("btnCalculadora")];
    btnAplazarTicket = comandos[QStringLiteral("btnAplazarTicket")];
    btnNotas = comandos[QStringLiteral("btnNotas")];
    btnVerAplazados = comandos[QStringLiteral("btnVerAplazados")];
    btnMasDatos = comandos[QStringLiteral("btnMasDatos")];
    btnSalir = comandos[QStringLiteral("btnSalir")];
    // A disabled twin of btnTerminar, which HabilitarTerminar shows and raises while the ticket
    // cannot be finished.
    btnTerminarNulo = boton(tabComandos, QStringLiteral("btnTerminarNulo"), QStringLiteral("Terminar"));
    btnTerminarNulo->setEnabled(false);

    etiCabeceraTicket = new QLabel(this);
    etiCabeceraTicket->setObjectName(QStringLiteral("etiCabeceraTicket"));
    etiCabeceraTicket->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold;"));
    etiCabeceraTicket->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Totals under the grid.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 20}) {
        // The keys are the numbers the rest of the code uses: 3 is the amount given, 8 the total,
        // 9 the change and 20 the line that echoes the last choice. All start as children of the
        // window; those added to the layout of tabOtros further down move into that panel, while 8
        // and 20 stay outside.
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("etiImportes(%1)").arg(i));
        etiImportes[i] = l;
    }
    etiImportes[8]->setStyleSheet(colorFondo(99, 99, 97) + QStringLiteral(" color: white; font-size: 18pt;"));
    etiImportes[8]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiImportes[20]->setStyleSheet(QStringLiteral("background: white; font-size: 14pt;"));

    // Families, articles, direct buttons, other functions.
    tabFamilias = new QTabWidget(this);
    tabFamilias->setObjectName(QStringLiteral("tabFamilias"));
    for (int i = 0; i < kPaginasFamilias; ++i) {
        // Created without a parent; addTab takes the page over.
        auto* pagina = new QWidget;
        fondo(pagina, QStringLiteral("quitarfondoFamilia(%1)").arg(i), colorFondo(255, 255, 255));
        tabFamilias->addTab(pagina, QString::number(i + 1));
    }
    tabArticulos = new QTabWidget(this);
    tabArticulos->setObjectName(QStringLiteral("tabArticulos"));
    for (int i = 0; i < kPaginasArticulos; ++i) {
        auto* pagina = new QWidget;
        fondo(pagina, QStringLiteral("quitarfondoArticulo(%1)").arg(i), colorFondo(192, 255, 255));
        tabArticulos->addTab(pagina, QString::number(i + 1));
    }
    tabDirecto = panel("tabDirecto");
    fondo(tabDirecto, QStringLiteral("quitarfondoDirecto"), colorFondo(236, 233, 216));
    btnPrecios = boton(tabDirecto, QStringLiteral("btnPrecios"), TextoNivelPrecio(1));
    btnComedor = boton(tabDirecto, QStringLiteral("btnComedor"), QStringLiteral("Salones"));

    // The ticket's header and the other functions share the articles' place.
    tabOtros = panel("tabOtros");
    tabOtros->hide();
    // Header fields on the left, the customer block and tax bases on the
    // right, the navigation and ticket buttons in two rows underneath.
    auto* columnaOtros = new QVBoxLayout(tabOtros);
    auto* arribaOtros = new QHBoxLayout;
    auto* rejilla = new QGridLayout;
    auto* derechaOtros = new QVBoxLayout;
    arribaOtros->addLayout(rejilla, 3);
    arribaOtros->addLayout(derechaOtros, 1);
    columnaOtros->addLayout(arribaOtros, 1);
    auto etiqueta = [this](const QString& texto) { return new QLabel(texto, tabOtros); };
    // Files each header field in bdCampo under its number: 0 is the ticket number, 20 and 21 the
    // discount's percentage and amount, 22 and 23 the tip's. The rest of the class reaches them by
    // these numbers.
    auto campo = [this](int i) {
        auto* e = new QLineEdit(tabOtros);
        e->setObjectName(QStringLiteral("bdCampo(%1)").arg(i));
        bdCampo[i] = e;
        return e;
    };
    // The grid row is counted by hand: fila++ stands at the last control of a row, so a control
    // added after it lands on the next one.
    int fila = 0;
    etiCampo[0] = etiqueta(QStringLiteral("Nº Ticket:"));
    etiCampo[0]->setObjectName(QStringLiteral("etiCampo(0)"));
    rejilla->addWidget(etiCampo[0], fila, 0);
    rejilla->addWidget(campo(0), fila, 1);
    etiNombre[1] = new QLabel(tabOtros);
    etiNombre[1]->setObjectName(QStringLiteral("etiNombre(1)"));
    rejilla->addWidget(etiNombre[1], fila++, 2);
    modeloClientes = new ModeloClientes(this);
    comCliente = CrearComboListaGrande(tabOtros, QStringLiteral("comCliente"), modeloClientes);
    txtCliente = new QLineEdit(tabOtros);
    txtCliente->setObjectName(QStringLiteral("txtCliente"));
    txtCliente->setReadOnly(true);
    btnBuscar = boton(tabOtros, QStringLiteral("btnBuscar"), QStringLiteral("&Buscar"));
    btnFicheroClientes = boton(tabOtros, QStringLiteral("btnFicheroClientes"), QStringLiteral("Clientes"));
    rejilla->addWidget(etiqueta(QStringLiteral("Cliente:")), fila, 0);
    rejilla->addWidget(comCliente, fila, 1);
    // The read-only field shares its cell with the list; Form_Load hides one of the two according
    // to OcultarListado.
    rejilla->addWidget(txtCliente, fila, 1);
    rejilla->addWidget(btnBuscar, fila, 2);
    rejilla->addWidget(btnFicheroClientes, fila++, 3);
    etiCliente = new QLabel(tabOtros);
    etiCliente->setObjectName(QStringLiteral("etiCliente"));
    etiCliente->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    etiCliente->setWordWrap(true);
    derechaOtros->addWidget(etiCliente, 1);
    comEmpleado = new QComboBox(tabOtros);
    comEmpleado->setObjectName(QStringLiteral("comEmpleado"));
    comPuesto = new QComboBox(tabOtros);
    comPuesto->setObjectName(QStringLiteral("comPuesto"));
    rejilla->addWidget(etiqueta(QStringLiteral("Empleado:")), fila, 0);
    rejilla->addWidget(comEmpleado, fila, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("Puesto:")), fila, 2);
    rejilla->addWidget(comPuesto, fila++, 3);
    const std::pair<int, const char*> cabecera[] = {
        {20, "% Dto:"}, {21, "Imp. Dto:"}, {22, "% Propina:"}, {23, "Imp. Propina:"}};
    // Two pairs of caption and field go in each row: col runs 0, 2 and, on reaching 4, returns to
    // 0 one row down. Fields 20 and 21 make the first row, 22 and 23 the second.
    int col = 0;
    for (const auto& [i, texto] : cabecera) {
        auto* l = etiqueta(QString::fromUtf8(texto));
        l->setObjectName(QStringLiteral("etiCampo(%1)").arg(i));
        etiCampo[i] = l;
        rejilla->addWidget(l, fila, col);
        rejilla->addWidget(campo(i), fila, col + 1);
        col += 2;
        if (col == 4) {
            col = 0;
            ++fila;
        }
    }
    chkCuenta = new QCheckBox(QStringLiteral("Entrega a &Cuenta"), tabOtros);
    chkCuenta->setObjectName(QStringLiteral("chkCuenta"));
    rejilla->addWidget(chkCuenta, fila++, 0, 1, 2);
    const std::pair<int, const char*> importes[] = {{1, "Suma Bruto:"}, {2, "Dtos. Lineales:"}, {7, "Total:"},
                                                    {3, "Entrega:"},    {9, "Cambio:"},         {4, "Pendiente:"}};
    // The same filling in pairs, now six figures in three rows. The number in the table is the key
    // in etiImportes, not a position.
    col = 0;
    for (const auto& [i, texto] : importes) {
        rejilla->addWidget(etiqueta(QString::fromUtf8(texto)), fila, col);
        rejilla->addWidget(etiImportes[i], fila, col + 1);
        col += 2;
        if (col == 4) {
            col = 0;
            ++fila;
        }
    }
    ++fila;
    // These captions and figures 5 and 6 are hidden again by PrepararPantallaTicket, and so are
    // captions 25 and 26, which are put in no layout.
    Label7 = etiqueta(QStringLiteral("Base IVA:"));
    Label1 = etiqueta(QStringLiteral("Imp. IVA:"));
    for (int i : {25, 26}) {
        etiCampo[i] = etiqueta(i == 25 ? QStringLiteral("Base:") : QStringLiteral("IVA:"));
        etiCampo[i]->setObjectName(QStringLiteral("etiCampo(%1)").arg(i));
    }
    rejilla->addWidget(Label7, fila, 0);
    rejilla->addWidget(etiImportes[5], fila, 1);
    rejilla->addWidget(Label1, fila, 2);
    rejilla->addWidget(etiImportes[6], fila++, 3);
    // Name and amount are matched by index: etiFP[i] belongs to texFP[i].
    for (int i = 0; i < 3; ++i) {
        auto* n = new QLabel(tabOtros);
        n->setObjectName(QStringLiteral("etiFP(%1)").arg(i));
        auto* t = new QLineEdit(tabOtros);
        t->setObjectName(QStringLiteral("texFP(%1)").arg(i));
        etiFP.push_back(n);
        texFP.push_back(t);
        derechaOtros->addWidget(n);
        derechaOtros->addWidget(t);
    }
    modeloBases = new ModeloRejillaTicket({QStringLiteral("Base"), QStringLiteral("% IVA"), QStringLiteral("Cuota")}, this);
    gridBases = new QTableView(tabOtros);
    gridBases->setObjectName(QStringLiteral("gridBases"));
    gridBases->setModel(modeloBases);
    gridBases->verticalHeader()->hide();
    ++fila;
    gridBases->setMinimumHeight(60);
    gridBases->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    rejilla->addWidget(gridBases, fila++, 0, 1, 4);
    auto* navegacion = new QGridLayout;
    btnPrimero = boton(tabOtros, QStringLiteral("btnPrimero"), QStringLiteral("|<"));
    btnAnterior = boton(tabOtros, QStringLiteral("btnAnterior"), QStringLiteral("<"));
    btnSiguiente = boton(tabOtros, QStringLiteral("btnSiguiente"), QStringLiteral(">"));
    btnUltimo = boton(tabOtros, QStringLiteral("btnUltimo"), QStringLiteral(">|"));
    btnCancelar = boton(tabOtros, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnEliminar = boton(tabOtros, QStringLiteral("btnEliminar"), QStringLiteral("Eliminar"));
    btnEncontrar = boton(tabOtros, QStringLiteral("btnEncontrar"), QStringLiteral("Buscar Ticket"));
    btnAbono = boton(tabOtros, QStringLiteral("btnAbono"), QStringLiteral("Abono"));
    btnAnadir = boton(tabOtros, QStringLiteral("btnAñadir"), QStringLiteral("Incluir Ticket"));
    btnDestacado = boton(tabOtros, QStringLiteral("btnDestacado"), QStringLiteral("Gasto"));
    btnArtNuevo = boton(tabOtros, QStringLiteral("btnArtNuevo"), QStringLiteral("F5 Nuevo Artículo"));
    btnAyuda = boton(tabOtros, QStringLiteral("btnAyuda"), QStringLiteral("Ayuda"));
    btnTeclado = boton(tabOtros, QStringLiteral("btnTeclado"), QStringLiteral("Teclado"));
    btnTeclado->setToolTip(QStringLiteral("Activa la ventana del teclado en pantalla"));
    cmdCalculadora = boton(tabOtros, QStringLiteral("cmdCalculadora"), QStringLiteral("Calculadora"));
    for (auto* b : {btnPrimero, btnAnterior, btnSiguiente, btnUltimo, btnCancelar, btnEliminar, btnEncontrar, btnAbono,
                    btnAnadir, btnDestacado, btnTeclado, cmdCalculadora, btnAyuda}) {
        b->setMinimumHeight(44);
        // count() is read before the button goes in, so it is the button's own position: the first
        // seven fill row 0, and btnAbono, with count 7, gives row 1 and column 0. The thirteen
        // buttons make rows of seven and six.
        navegacion->addWidget(b, navegacion->count() / 7, navegacion->count() % 7);
    }
    // The new-line button is never shown: its enabled state is what the
    // new-line keys test.
    btnArtNuevo->hide();
    btnAnterior->setStyleSheet(colorFondo(55, 186, 206));
    btnSiguiente->setStyleSheet(colorFondo(6, 135, 156));
    btnPrimero->setStyleSheet(colorFondo(93, 180, 206));
    btnUltimo->setStyleSheet(colorFondo(29, 107, 117));
    // fila is now the row below the tax bases; being empty, it takes the spare height and keeps
    // the fields together above it.
    rejilla->setRowStretch(fila, 1);
    columnaOtros->addLayout(navegacion);

    // Status bar of eleven panels.
    PanelTicket = new QStatusBar(this);
    PanelTicket->setObjectName(QStringLiteral("PanelTicket"));
    PanelTicket->setSizeGripEnabled(false);
    // Twelve slots for eleven panels: slot 0 stays null, so that Panel and setPanel can use the
    // panel numbers from 1 as they are.
    panelesTicket.assign(12, nullptr);
    for (int i = 1; i <= 11; ++i) {
        auto* l = new QLabel(PanelTicket);
        l->setObjectName(QStringLiteral("PanelTicket(%1)").arg(i));
        panelesTicket[size_t(i)] = l;
        // Panels 6 and 10 get twice the stretch of the others.
        PanelTicket->addWidget(l, i == 6 || i == 10 ? 2 : 1);
    }

    // The cover shown while the first-time set-up loads the buttons.
    picFondo = new QWidget(this);
    picFondo->setObjectName(QStringLiteral("picFondo"));
    picFondo->setAutoFillBackground(true);
    picFondo->setStyleSheet(QStringLiteral("background: white;"));
    picFondo->hide();
    Label16 = new QLabel(picFondo);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label17 = new QLabel(QStringLiteral("Espere un momento por favor ..."), picFondo);
    Label17->setObjectName(QStringLiteral("Label17"));
    imgStop = new QLabel(picFondo);
    imgStop->setObjectName(QStringLiteral("imgStop"));

    // Handlers.
    connect(comCliente, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Emptying a list or setting it to -1 also emits the signal; a negative index is no
        // choice.
        if (i >= 0)
            on_comCliente_Click();
    });
    connect(comEmpleado, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            on_comEmpleado_Click();
    });
    connect(comPuesto, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            on_comPuesto_Click();
    });
    // clicked and not toggled: when MostrarTicket or LimpiarTicket sets the box, the ticket must
    // not be marked as changed.
    connect(chkCuenta, &QCheckBox::clicked, this, &frmTicket1024::on_chkCuenta_Click);
    connect(btnEmpleado, &QPushButton::clicked, this, &frmTicket1024::on_btnEmpleado_Click);
    connect(btnPrecios, &QPushButton::clicked, this, &frmTicket1024::on_btnPrecios_Click);
    connect(btnCliente, &QPushButton::clicked, this, &frmTicket1024::on_btnCliente_Click);
    connect(btnNuevo, &QPushButton::clicked, this, &frmTicket1024::on_btnNuevo_Click);
    for (int i = 0; i <= 10; ++i)
        connect(btnNumero[size_t(i)], &QPushButton::clicked, this, [this, i] { on_btnNumero_Click(i); });
    connect(btnBorrar, &QPushButton::clicked, this, &frmTicket1024::on_btnBorrar_Click);
    connect(btnLimpiar, &QPushButton::clicked, this, &frmTicket1024::on_btnLimpiar_Click);
    ConectarGuardado();
    // The member has the same name as the class and hides it here, so the class needs its brv::
    // prefix.
    frmCashkeeper = new brv::frmCashkeeper(this);
    ConectarBotonesTicket();
    // A header field typed into marks a stored ticket changed.
    for (auto& [i, c] : bdCampo)
        connect(c, &QLineEdit::textEdited, this, [this] { empezarCambio(); });
    // The window sees its controls' keys before they do.
    qApp->installEventFilter(this);
    // Panel 1 follows the number field.
    connect(bdCampo[0], &QLineEdit::textChanged, this,
            [this](const QString& t) { setPanel(1, QStringLiteral("Numero: ") + t); });
}

// Finds a control by its object name, the window itself included, and gives null when there is
// none. The cast is needed because the method is const while its callers change the widget.
QWidget* frmTicket1024::Control(const QString& nombre) const
{
    if (nombre == objectName())
        return const_cast<frmTicket1024*>(this);
    return findChild<QWidget*>(nombre);
}

// Gives the wanted family when it is installed, whatever its upper and lower case, and otherwise
// the system's general font.
QString frmTicket1024::FuenteDisponible(const QString& deseada)
{
    if (QFontDatabase::families().contains(deseada, Qt::CaseInsensitive))
        return deseada;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// Valid numbers are 1 to 11: at() throws beyond the last slot, and slot 0 holds no label.
QString frmTicket1024::Panel(int numero) const { return panelesTicket.at(size_t(numero))->text(); }

// The panels are more than display: Estado reads panel 4 back, and the header above the grid is
// built from panels 1 and 6. Write them through here, or the header stays behind.
void frmTicket1024::setPanel(int numero, const QString& texto)
{
    panelesTicket.at(size_t(numero))->setText(texto);
    // Panels 1 and 6 hold the number and the customer's code: the header
    // above the grid says them in words.
    if (numero != 1 && numero != 6)
        return;
    // Takes the fixed prefix off by its length, so "Numero: 125" gives 125; callers have to write
    // panels 1 and 6 with exactly these prefixes. A panel still empty gives an empty text, and its
    // part is left out of the header.
    const QString numeroTicket = Panel(1).mid(QStringLiteral("Numero: ").size()).trimmed();
    const QString cliente = Panel(6).mid(QStringLiteral("Cliente: ").size()).trimmed();
    QString nombre;
    if (!cliente.isEmpty())
        nombre = LeerCampoTabla(QStringLiteral("Clientes"), ConvertirTextoALong(cliente), QStringLiteral("Razon Social"),
                                false, false);
    etiCabeceraTicket->setText(
        (numeroTicket.isEmpty() ? QString() : QStringLiteral("Ticket nº ") + numeroTicket)
        + (nombre.isEmpty() ? QString() : QStringLiteral("    Cliente: ") + nombre));
}

// The state is stored as the text of panel 4, so it has to be written through setEstado, whose
// wording this turns back into a state.
EstadoTicket frmTicket1024::Estado() const { return EstadoDeTexto(Panel(4)); }

void frmTicket1024::setEstado(EstadoTicket estado) { setPanel(4, TextoEstadoTicket(estado)); }

// --- layout -----------------------------------------------------------------

void frmTicket1024::aplicarDisposicion()
{
    // Falls back from the window's screen to the primary one and, with neither, to 1024 by 768, so
    // that a layout can be worked out in any case.
    QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize tamano = pantalla ? pantalla->geometry().size() : QSize(1024, 768);
    disposicion_ = ajustarDimensiones(aTwips(tamano.width()), aTwips(tamano.height()));
    FactorAncho = disposicion_.FactorAncho;
    FactorAlto = disposicion_.FactorAlto;
    // The positions come in twips under object names. A name without a control is passed over, and
    // the window itself is resized but not moved: Form_Load does that afterwards.
    for (const auto& [nombre, c] : disposicion_.controles) {
        QWidget* w = Control(nombre);
        if (!w)
            continue;
        if (w == this) {
            resize(aPixeles(c.ancho), aPixeles(c.alto));
            continue;
        }
        w->setGeometry(aPixeles(c.izquierda), aPixeles(c.arriba), aPixeles(c.ancho), aPixeles(c.alto));
    }
    const QString fuente = FuenteDisponible(FuentePantalla);
    for (const auto& [nombre, puntos] : disposicion_.tamanoFuente)
        if (QWidget* w = Control(nombre)) {
            // btnVerAplazados keeps the family it has; the other controls take the screen font.
            QFont f(nombre.startsWith(QLatin1String("btnVerAplazados")) ? w->font().family() : fuente);
            f.setPointSizeF(puntos);
            w->setFont(f);
        }
    // On a screen narrower than the design the tab rows scroll rather than wrap.
    for (QTabWidget* t : {tabFamilias, tabArticulos}) {
        t->setUsesScrollButtons(disposicion_.estrecha);
        t->tabBar()->setExpanding(!disposicion_.estrecha);
    }
    // Runs after the loop above because it uses the window's new size: the bar takes the bottom 24
    // pixels.
    PanelTicket->setGeometry(0, height() - 24, width(), 24);
    // The header takes the band between the top of the screen and the grid.
    etiCabeceraTicket->setGeometry(gridArticulos->x() + 6, 0, gridArticulos->width() - 6, gridArticulos->y());
    // A caption wider than its button takes a smaller type rather than
    // being cut.
    for (TobrelButton* b : findChildren<TobrelButton*>()) {
        QFont f = b->font();
        // Each word has to fit by itself in the button's width less 8 pixels; the caption is not
        // measured as a whole. The lambda holds f by reference, so it sees each smaller size tried
        // below.
        auto cabe = [&] {
            const QFontMetrics m(f);
            for (const QString& palabra : b->Caption().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (m.horizontalAdvance(palabra) > b->width() - 8)
                    return false;
            return true;
        };
        // Goes down half a point at a time and stops at 6 points or just under, so a word too long
        // for its button cannot keep the loop going.
        while (!cabe() && f.pointSizeF() > 6)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        b->setFont(f);
    }
    ImgVelnor->raise();
}

// --- life cycle -------------------------------------------------------------

void frmTicket1024::Form_Load()
{
    // showEvent calls this at each show, and the flag lets the load run once. Its order counts:
    // PrepararPantallaTicket builds Palabras, whose table name opens the ticket set, and the lists
    // are filled before the grids are prepared.
    if (cargada_)
        return;
    cargada_ = true;
    try {
        PanelTicket->setStyleSheet(colorFondo(0, 168, 226));
        CambioUsuario = true;
        if (TbaiActivo)
            btnEliminar->setCaption(QStringLiteral("Estado Tbai"));
        EdicionConfirmada = false;
        PrepararPantallaTicket();
        if (QScreen* s = screen())
            move(s->geometry().x() + (s->geometry().width() - width()) / 2, s->geometry().y());
        // True from here on, and lowered again by the catch below or by clientes() when a read
        // fails; Form_Activate then closes the window.
        PantallaCargada = true;
        CampoActual = 99;
        dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
        RegimenImpuestos = RegimenImpuestosCliente(bd, CodigoClienteTickets);
        ConjuntoTickets.Abrir(bd, Palabras.TablaCabecera, CajaActual);
        HayTickets = ConjuntoTickets.HayTickets();
        FormatoTicket = ElegirFormatoTicket(bd, NombreDocumento, ajuste("OpcionesTPV", "FormatoImpresora1"));
        cargarListas();
        PrepararRejillasTicket();
        EditandoCelda = false;
        NivelPrecio = 1;
        MostrarNivelPrecio();
        TablaDescuentoCliente = 0;
        RestablecerPuntero();
        if (HayTickets)
            ConjuntoTickets.MoverUltimo();
        Control(QStringLiteral("quitarfondo"))->setStyleSheet(QStringLiteral("background: palette(window);"));
        ListaClientesOculta = ajuste("OpcionesTPV", "OcultarListado") == QLatin1String("Si");
        // With the list hidden no choice in it can bring in the customer, so the last one used, or
        // customer 1 when none is saved, is applied by hand. Otherwise clientes() loads the list
        // and the choice made there applies the customer.
        if (ListaClientesOculta) {
            comCliente->hide();
            QString codigo = ajuste("Tickets", "UltimoCliente");
            if (codigo.isEmpty())
                codigo = QStringLiteral("1");
            txtCliente->setText(LeerCampoTabla(QStringLiteral("clientes"), ConvertirTextoALong(codigo),
                                               QStringLiteral("Razon social"), true, true));
            ClienteActual = ConvertirTextoALong(codigo);
            AplicarClienteTicket();
        } else {
            txtCliente->hide();
            clientes();
        }
    } catch (const std::exception& e) {
        // A load that failed part way leaves nothing usable: the window
        // reports it and closes at its activation.
        PantallaCargada = false;
        MostrarError(e);
    }
    Timer1.start();
}

void frmTicket1024::cargarListas()
{
    dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
    const QStringList empleados = LeerListaCodigos(
        bd, QStringLiteral("SELECT [Codigo], [Nombre] FROM [Empleados] WHERE [No Mostrar en Tickets] = 0 ORDER BY [Codigo]"));
    const QStringList puestos =
        LeerListaCodigos(bd, QStringLiteral("SELECT [Codigo], [Nombre] FROM [Puestos] ORDER BY [Codigo]"));
    {
        // addItems on an empty list selects its first entry by itself, which would run the
        // handlers half way. The index is put back to -1 so that choosing entry 0 below is a real
        // change and runs them once.
        const QSignalBlocker a(comEmpleado);
        const QSignalBlocker b(comPuesto);
        comEmpleado->clear();
        comEmpleado->addItems(empleados);
        comEmpleado->setCurrentIndex(-1);
        comPuesto->clear();
        comPuesto->addItems(puestos);
        comPuesto->setCurrentIndex(-1);
    }
    // The first entry becomes the list's text, which counts as its selection.
    if (!empleados.isEmpty())
        comEmpleado->setCurrentIndex(0);
    if (!puestos.isEmpty())
        comPuesto->setCurrentIndex(0);
}

// Three cases in order: a failed load closes the window, a CodigoBusqueda shows that ticket, and
// otherwise the first activation opens a new ticket and loads the buttons. CrearTicket lowers
// PrimeraVez once it goes ahead, so later activations end at that test.
void frmTicket1024::Form_Activate()
{
    if (!PantallaCargada) {
        // Queued and not done at once, so that the current call finishes before the window closes.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    if (!CodigoBusqueda.isEmpty()) {
        bool numero = false;
        const qint64 n = CodigoBusqueda.toLongLong(&numero);
        bool encontrado = false;
        // A code that is not a number is not looked up and is told as not found. A read that fails
        // leaves here, before that message, because nothing is known about the ticket then.
        if (!PasoLectura([&] { encontrado = numero && ConjuntoTickets.Buscar(n); }))
            return;
        if (encontrado) {
            MostrarTicket();
            QApplication::processEvents();
            gridArticulos->setCurrentIndex(modeloLineas->index(modeloLineas->rowCount() - 1, 0));
            gridArticulos->setFocus();
        } else {
            Mensaje(QStringLiteral("No se encontró ") + Palabras.PalabraEl + Palabras.NombreSingular
                        + QStringLiteral(" con número ") + CodigoBusqueda,
                    Botones::Aceptar, Icono::Informacion, windowTitle());
        }
        return;
    }
    if (!PrimeraVez)
        return;
    PasoPantalla("ticket nuevo", [this] { CrearTicket(); });
    // The cover with its wait texts while the buttons load.
    Label16->setText(QStringLiteral("Inicializando Terminal ..."));
    Label16->adjustSize();
    Label17->adjustSize();
    picFondo->setGeometry(0, 0, width(), height());
    // Label16 ends 67 pixels (1000 twips) above the middle of the window, and Label17 starts half
    // its own height below that point. Both share the left edge that centres Label16.
    Label16->move((width() - Label16->width()) / 2, height() / 2 - Label16->height() - aPixeles(1000));
    Label17->move(Label16->x(), height() / 2 + Label17->height() / 2 - aPixeles(1000));
    picFondo->show();
    picFondo->raise();
    PasoPantalla("botones de familias", [this] { CargarBotonesFamilias(); });
    PasoPantalla("botones de artículos", [this] {
        // The first family button decides which articles are shown at the start, through the
        // family in its Tag property. With no such button, or a hidden one, no articles are
        // loaded.
        QWidget* primera = Control(QStringLiteral("btnFamilia001"));
        if (primera && primera->isVisible())
            CargarBotonesArticulos(primera->property("Tag").toString(), QString());
    });
    QApplication::processEvents();
    picFondo->hide();
    update();
}

bool frmTicket1024::event(QEvent* evento)
{
    // Form_Activate can open messages and make a ticket, so it runs from the event loop and not
    // inside the event. cerrada_ is tested when the call arrives, since the window may have closed
    // meanwhile; with this as context the call is dropped if the window is destroyed.
    if (evento->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, [this] {
            if (!cerrada_)
                Form_Activate();
        });
    return QDialog::event(evento);
}

// Loads first, so that the controls are placed and filled before the base class handles the show.
void frmTicket1024::showEvent(QShowEvent* evento)
{
    Form_Load();
    QDialog::showEvent(evento);
}

void frmTicket1024::closeEvent(QCloseEvent* evento)
{
    // The window's close box leaves as the exit button does: a pending
    // ticket is parked first, never dropped.
    if (!saliendo_ && PantallaCargada && !cerrada_) {
        // A false answer keeps the window open with its ticket. saliendo_ and cerrada_ keep a
        // closing already under way from parking the ticket a second time.
        if (!AplazarAlSalir()) {
            evento->ignore();
            return;
        }
        saliendo_ = true;
    }
    cerrarPantalla();
    QDialog::closeEvent(evento);
}

void frmTicket1024::cerrarPantalla()
{
    // The body runs once, whoever calls it. The flag also goes up after a failed load, where there
    // are no widths or ticket set worth keeping, and it stops an activation still queued.
    if (cerrada_)
        return;
    cerrada_ = true;
    if (!PantallaCargada)
        return;
    PasoPantalla("máquina CashGuard", [this] {
        // The machine is told to close while its object still exists; releasing it comes after.
        if (cashGuard_ && ajuste("Opciones", "ActivarCashGuard") == QLatin1String("Si")) {
            cashGuard_->cmdSalirOcx_Click();
            cashGuard_.reset();
        }
    });
    PasoPantalla("anchos de columna", [this] {
        // Widths are saved in twips, so a column of 100 pixels is stored as 1500 under a name such
        // as AnchoCol0Ticket. Columns 2, 7 and 9 are not saved.
        for (int c : {0, 1, 3, 4, 5, 6, 8})
            GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("AnchoCol%1Ticket").arg(c),
                                 FormatearValor(qint32(aTwips(gridArticulos->columnWidth(c)))));
    });
    ConjuntoTickets.Cerrar();
}

// Moving the pointer over the window clears the status message; the mouse tracking set in the
// constructor brings these events without a button held down.
void frmTicket1024::mouseMoveEvent(QMouseEvent* evento)
{
    BorrarMensajeEstado();
    QDialog::mouseMoveEvent(evento);
}

void frmTicket1024::on_Timer1_Timer()
{
    gridArticulos->setFocus();
    Timer1.stop();
}

// The number typed so far is kept in the label itself: the key helper takes its text and gives
// back the new one.
void frmTicket1024::on_btnNumero_Click(int indice)
{
    etiNumero->setText(TeclaNumeroTicket(etiNumero->text(), indice, SeparadorTecladoTicket()));
}

void frmTicket1024::on_btnBorrar_Click() { etiNumero->setText(TeclaMenosTicket(etiNumero->text())); }

void frmTicket1024::on_btnLimpiar_Click() { etiNumero->clear(); }

// --- wording and button sets ------------------------------------------------

void frmTicket1024::PrepararPantallaTicket()
{
    aplicarDisposicion();
    setPanel(11, QStringLiteral("Efectivo"));
    // Supplies the table names and wording that Form_Load and MostrarTicket use, so it has to be
    // ready before the ticket set is opened.
    Palabras = ConstruirPalabrasDocumento(NombreDocumento);
    for (QWidget* w : {static_cast<QWidget*>(Label7), static_cast<QWidget*>(etiImportes[5]),
                       static_cast<QWidget*>(etiCampo[25]), static_cast<QWidget*>(Label1),
                       static_cast<QWidget*>(etiImportes[6]), static_cast<QWidget*>(etiCampo[26])})
        w->hide();
    VisorActivo = ajuste("OpcionesTPV", "ActivarVisor") == QLatin1String("Si");
    if (VisorActivo)
        IniciarVisor();
    // Empty settings fall back on Pesetas and Euros. CrearTicket and MostrarTicket show one of the
    // two names beside the ticket number.
    NombreMonedaSecundaria = ajuste("Opciones", "TextoMonedaSecundaria");
    if (NombreMonedaSecundaria.isEmpty())
        NombreMonedaSecundaria = QStringLiteral("Pesetas");
    NombreMonedaPrincipal = ajuste("Opciones", "TextoMonedaPrincipal");
    if (NombreMonedaPrincipal.isEmpty())
        NombreMonedaPrincipal = QStringLiteral("Euros");
}

// The finishing button is switched here together with its twin: when it is off, btnTerminarNulo is
// shown and raised over its place. Enabling btnTerminar directly would leave the twin on top.
void frmTicket1024::HabilitarTerminar(bool habilitado)
{
    btnTerminar->setEnabled(habilitado);
    btnTerminarNulo->setVisible(!habilitado);
    if (!habilitado)
        btnTerminarNulo->raise();
}

void frmTicket1024::habilita_botones_generales()
{
    HabilitarTerminar(true);
    for (QWidget* w : {btnCancelar, btnNuevo, btnEliminar, btnEncontrar, btnPrimero, btnAnterior, btnSiguiente,
                       btnUltimo, btnImprimir, btnCajon, btnCliente, btnAbono, btnAyuda, btnSalir})
        w->setEnabled(true);
}

// Names the same buttons as habilita_botones_generales; one added to a single list would stay in
// the wrong state after being switched off and on.
void frmTicket1024::inhabilita_botones_generales()
{
    HabilitarTerminar(false);
    for (QWidget* w : {btnCancelar, btnNuevo, btnEliminar, btnEncontrar, btnPrimero, btnAnterior, btnSiguiente,
                       btnUltimo, btnImprimir, btnCajon, btnCliente, btnAbono, btnAyuda, btnSalir})
        w->setEnabled(false);
}

namespace {
// Switches the editing controls, as against the general buttons above. One list serves both
// directions, so habilita_todo and inhabilita_todo cannot drift apart here.
void fijarEdicion(frmTicket1024& v, bool si)
{
    for (auto& [i, c] : v.bdCampo)
        c->setEnabled(si);
    for (auto& [i, l] : v.etiNombre)
        l->setEnabled(si);
    for (QWidget* w : std::initializer_list<QWidget*>{
             v.comEmpleado, v.comPuesto, v.chkCuenta, v.gridArticulos, v.gridBases, v.btnArtNuevo, v.btnArtEliminar,
             v.btnAplazarTicket, v.btnVerAplazados, v.btnArtCantidad, v.btnArtPrecio, v.btnSubirLinea,
             v.btnBajarLinea, v.btnEmpleado, v.btnPuesto, v.btnAnadir, v.btnDestacado, v.btnFacturarTicket})
        w->setEnabled(si);
}
} // namespace

void frmTicket1024::habilita_todo()
{
    habilita_botones_generales();
    fijarEdicion(*this, true);
}

void frmTicket1024::inhabilita_todo()
{
    inhabilita_botones_generales();
    fijarEdicion(*this, false);
}

void frmTicket1024::limpia_bases() { modeloBases->Limpiar(); }

// Clears what the screen shows of a ticket. Emptying field 0 also empties the number in panel 1,
// through textChanged, and so in the header. The flags, the state in panel 4 and NotasTicket are
// left to the caller.
void frmTicket1024::LimpiarTicket()
{
    for (auto& [i, c] : bdCampo)
        c->clear();
    for (auto& [i, l] : etiNombre)
        l->clear();
    etiCliente->clear();
    setPanel(11, QStringLiteral("Efectivo"));
    chkCuenta->setChecked(false);
    modeloLineas->Limpiar();
    gridArticulos->setCurrentIndex(modeloLineas->index(0, 0));
    limpia_bases();
    for (auto& [i, l] : etiImportes)
        l->clear();
    for (auto* t : texFP)
        t->clear();
    for (auto* l : etiFP)
        l->clear();
}

void frmTicket1024::DejarTicketActual()
{
    // A new or changed ticket is parked before the screen shows another.
    if (CreandoTicket || TicketModificado)
        AplazarTicketEnCurso();
}

// --- new ticket -------------------------------------------------------------

void frmTicket1024::CrearTicket()
{
    // A second press while a new ticket is open does nothing, so that ticket is not lost. The
    // permission is tested before the current ticket is parked, so a refusal leaves the screen as
    // it was.
    if (CreandoTicket)
        return;
    if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C62"))) {
        Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
        return;
    }
    PasoPantalla("dejar el ticket", [this] { DejarTicketActual(); });
    PasoPantalla("botones", [this] {
        // With no stored tickets MostrarTicket switches the controls off, and a new ticket needs
        // them on again.
        if (!HayTickets)
            habilita_todo();
    });
    PasoPantalla("limpiar", [this] { LimpiarTicket(); });
    // Raised before the lists below are set: their handlers call empezarCambio, which returns at
    // once for a new ticket. Set later, the screen's own choices would mark the ticket as changed.
    CreandoTicket = true;
    PrimeraVez = false;
    PasoPantalla("botones", [this] {
        bdCampo[0]->setEnabled(true);
        HabilitarTerminar(false);
        btnCancelar->setEnabled(true);
    });
    TablaDescuentoCliente = 0;
    // A number that cannot be given (the tickets cannot be read, or the
    // till's range is full) is told; the field stays empty and the ticket is
    // not stored without one.
    bdCampo[0]->clear();
    PasoLectura([this] {
        bdCampo[0]->setText(SiguienteNumeroTicketComprobado(AbrirBaseDatosEmpresaAbierta(), QString::number(CajaActual)));
    });
    etiNombre[1]->setText(MonedaPrincipal == 1 ? NombreMonedaSecundaria : NombreMonedaPrincipal);
    PasoPantalla("puesto", [this] {
        if (comPuesto->count() > 0) {
            // Choosing entry 0 when it is already current emits no signal, so the handler is
            // called directly; either way it fills the station's panels.
            if (comPuesto->currentIndex() == 0)
                on_comPuesto_Click();
            else
                comPuesto->setCurrentIndex(0);
        } else {
            // With no stations to choose from, an entry is made up from the last station saved in
            // the settings.
            seleccionarEnLista(comPuesto, 0, true, ajuste("Tickets", "UltimoPuesto"));
        }
    });
    // Back to level 1 before the customer is applied further down, because aplicarCliente then
    // puts the customer's own level in its place if there is one.
    NivelPrecio = 1;
    MostrarNivelPrecio();
    setPanel(5, QStringLiteral(" "));
    NotasTicket.clear();
    // Set before the customer is chosen below: on_comCliente_Click applies no customer while panel
    // 4 still says that the ticket is closed.
    setEstado(EstadoTicket::Abierto);
    const QDateTime ahora = Ahora();
    setPanel(2, FormatearValor(ahora.date()));
    setPanel(3, ahora.time().toString(QStringLiteral("HH:mm:ss")));
    setPanel(7, QStringLiteral("Caja: ") + FormatearValor(CajaActual));
    setPanel(6, QStringLiteral("Cliente: ") + FormatearValor(CodigoClienteTickets));
    PasoPantalla("cliente", [this] {
        // Choosing the entry already chosen still counts as choosing it.
        const int fila = modeloClientes->FilaDeCodigo(CodigoClienteTickets);
        if (fila >= 0 && !ListaClientesOculta) {
            if (comCliente->currentIndex() == fila)
                on_comCliente_Click();
            else
                comCliente->setCurrentIndex(fila);
        }
    });
    // Read here as well, because with the list hidden, or the customer missing from it, no handler
    // has filled the block.
    etiCliente->clear();
    PasoLectura([this] {
        etiCliente->setText(LeerClienteTicket(AbrirBaseDatosEmpresaAbierta(), CodigoClienteTickets).bloque);
    });
    PasoPantalla("visor", [this] {
        if (VisorActivo) {
            MostrarEnVisor(QStringLiteral("Gracias"), 1);
            MostrarEnVisor(QStringLiteral("Siguiente cliente"), 2);
        }
    });
    gridArticulos->setFocus();
    gridArticulos->setCurrentIndex(modeloLineas->index(0, 0));
}

// A list entry chosen by its code; with none, optionally an entry for the
// missing code (its text `respaldo` when given) is added and chosen.
void frmTicket1024::seleccionarEnLista(QComboBox* lista, qint32 codigo, bool anadirSiFalta, const QString& respaldo)
{
    // Compares the code at the start of each entry, not its text. Moving to another entry runs the
    // list's handler; a missing code with anadirSiFalta false leaves the list as it was.
    for (int i = 0; i < lista->count(); ++i)
        if (ExtraerCodigo(lista->itemText(i)) == codigo) {
            lista->setCurrentIndex(i);
            return;
        }
    if (!anadirSiFalta)
        return;
    // Tests isNull and not isEmpty: the null text that MostrarTicket passes means the code itself,
    // while an empty text that is not null would be kept.
    lista->addItem((respaldo.isNull() ? FormatearValor(codigo) : respaldo) + QStringLiteral(" - ") + kNoExiste);
    lista->setCurrentIndex(lista->count() - 1);
}

// --- stored ticket ----------------------------------------------------------

void frmTicket1024::MostrarTicket()
{
    // The lists' handlers must not take the screen's own filling for the
    // user's choice (a closed ticket would refuse its own customer).
    const bool cambioUsuario = CambioUsuario;
    CambioUsuario = false;
    // Restores the flag on each way out: the early return without tickets, an exception and the
    // normal end.
    const auto restablecer = qScopeGuard([&] { CambioUsuario = cambioUsuario; });
    try {
        // With no tickets the screen is cleared and switched off, and then Nuevo, Ayuda and Salir
        // come back so that the user can go on.
        if (!HayTickets) {
            LimpiarTicket();
            inhabilita_todo();
            TicketModificado = false;
            CreandoTicket = false;
            btnNuevo->setEnabled(true);
            btnAyuda->setEnabled(true);
            btnSalir->setEnabled(true);
            return;
        }
        const QVariantMap r = ConjuntoTickets.Fila();
        auto v = [&r](const char* campo) { return r.value(QString::fromLatin1(campo)); };
        LimpiarTicket();
        const qint64 numero = v("Numero").toLongLong();
        bdCampo[0]->setText(QString::number(numero));
        const int moneda = v("Moneda").toInt();
        etiNombre[1]->setText(moneda == 1 ? NombreMonedaSecundaria : NombreMonedaPrincipal);
        const qint32 puesto = v("Puesto").toInt();
        // A station no longer in the list gets an entry of its own, so the ticket still shows its
        // code.
        seleccionarEnLista(comPuesto, puesto, true, QString());
        NivelPrecio = 1;
        MostrarNivelPrecio();
        setPanel(5, v("SerieE").isNull() || v("SerieE").toString().isEmpty()
                        ? QString()
                        : QStringLiteral("F. Sim: ") + v("SerieE").toString() + QStringLiteral(" - ")
                              + FormatearValor(v("NumeroE")));
        // A stored ticket is shown as parked or closed; the open state belongs to CrearTicket. It
        // is set before the customer list moves, because that list's handler asks for the state.
        const bool aplazado = v("Aplazado").toInt() != 0;
        setEstado(aplazado ? EstadoTicket::Aplazado : EstadoTicket::Cerrado);
        NotasTicket = FormatearValor(v("Notas"));
        setPanel(2, FormatearValor(v("Fecha")));
        setPanel(3, v("Hora").toDateTime().time().toString(QStringLiteral("HH:mm:ss")));
        setPanel(7, QStringLiteral("Caja: ") + FormatearValor(v("Caja")));
        const qint32 cliente = v("Cliente").toInt();
        setPanel(6, QStringLiteral("Cliente: ") + FormatearValor(cliente));
        if (!ListaClientesOculta) {
            const int fila = modeloClientes->FilaDeCodigo(cliente);
            if (fila >= 0)
                comCliente->setCurrentIndex(fila);
        }
        dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
        const ClienteTicket datos = LeerClienteTicket(bd, cliente);
        etiCliente->setText(datos.bloque);
        // Level 1 is already in place, and 0 counts as none: a customer with Tarifa 3 gives level
        // 3, one with Tarifa 0 ends at 1.
        if (datos.Tarifa != 1)
            NivelPrecio = datos.Tarifa;
        if (NivelPrecio == 0)
            NivelPrecio = 1;
        MostrarNivelPrecio();
        chkCuenta->setChecked(v("Cuenta").toInt() != 0);
        // Written after the customer is chosen, because for a parked ticket that choice runs
        // aplicarCliente, which puts the customer's own discount and tip in these fields. The
        // ticket's stored figures have to win.
        bdCampo[20]->setText(FormatearValor(v("Descuento PP").toDouble(), 4));
        bdCampo[22]->setText(FormatearValor(v("Porcentaje Propina").toDouble(), 4));
        bdCampo[23]->setText(FormatearValor(v("Importe Propina").toDouble(), 5));

        // Lines go in their order, one grid row each, every row keeping its
        // stored line number: gaps in the numbering lose no line.
        const std::vector<LineaTicketGuardada> lineas = LeerLineasTicket(bd, Palabras.TablaLineas, numero);
        if (lineas.empty()) {
            modeloLineas->setRows(2);
        } else {
            // Lines go in from row 1, so the number asked for is one more than the lines: three
            // lines ask for 4 and fill rows 1 to 3.
            modeloLineas->setRows(int(lineas.size()) + 1);
            int fila = 1;
            for (const LineaTicketGuardada& l : lineas) {
                modeloLineas->setLineaGuardada(fila, l.Linea);
                modeloLineas->setCelda(fila, 0, l.Articulo);
                modeloLineas->setCelda(fila, 1, l.Descripcion);
                modeloLineas->setCelda(fila, 2, FormatearValor(l.Coste, moneda));
                modeloLineas->setCelda(fila, 3, FormatearValor(l.Empleado));
                modeloLineas->setCelda(fila, 4, l.Nombre);
                modeloLineas->setCelda(fila, 5, FormatearValor(l.Cantidad, 6));
                modeloLineas->setCelda(fila, 6, FormatearValor(l.Precio, moneda));
                modeloLineas->setCelda(fila, 7, FormatearValor(l.Descuento, 4));
                modeloLineas->setCelda(fila, 9, FormatearValor(l.IVA));
                ++fila;
            }
            // The loop leaves column 8, the amount, alone; the totals are worked out once, when
            // all the lines are in place.
            CalcularTotalesTicket();
        }
        setPanel(11, v("Forma de Pago").toString());
        etiImportes[3]->setText(FormatearValor(v("Entrega").toDouble(), 5));
        // CalcularTotalesTicket has already worked out the change, but before the amount given was
        // in its label, so it is done again.
        CalcularPendienteTicket();
        gridArticulos->setCurrentIndex(modeloLineas->index(0, 0));
        MarcaTicket = QString::number(numero);

        // Lowered at the end because the station list's handler may have called empezarCambio
        // while the screen was being filled.
        TicketModificado = false;
        CreandoTicket = false;
        bdCampo[0]->setEnabled(false);
        HabilitarTerminar(false);
        btnCancelar->setEnabled(false);
        // A parked ticket opens ready to go on: it counts as changed, so it can be finished or
        // cancelled, and DejarTicketActual parks it again when the screen moves on. A closed one
        // keeps both buttons off until empezarCambio. PrimeraVez holds this back until the first
        // new ticket has been made.
        if (Estado() == EstadoTicket::Aplazado && !PrimeraVez) {
            TicketModificado = true;
            HabilitarTerminar(true);
            btnCancelar->setEnabled(true);
            gridArticulos->setCurrentIndex(modeloLineas->index(modeloLineas->rowCount() - 1, 0));
        }
        PuestoElegido = puesto;
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Reads total and amount given back from labels 8 and 3, so both have to be up to date, and writes
// the change in label 9: 20 given for 12 shows 8, and 12 given for 20 shows 0. A sale on account
// gives no change, whatever the figures.
void frmTicket1024::CalcularPendienteTicket()
{
    const double total = ConvertirTextoASingle(etiImportes[8]->text());
    const double entrega = ConvertirTextoASingle(etiImportes[3]->text());
    if (total <= entrega)
        etiImportes[9]->setText(FormatearValor(entrega - total, 5));
    else
        etiImportes[9]->setText(FormatearValor(0, 5));
    if (chkCuenta->isChecked())
        etiImportes[9]->setText(QStringLiteral("0"));
}

// --- customer ---------------------------------------------------------------

void frmTicket1024::clientes()
{
    // Reloads the customers with the list's signals blocked and then lets mostrarcliente choose,
    // so the handler runs for that choice and not for the reload. A failed read lowers the flag
    // again, and the next activation closes the window.
    PantallaCargada = true;
    try {
        dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
        {
            const QSignalBlocker b(comCliente);
            modeloClientes->Cargar(bd);
            // With no entry current, choosing the same customer again is a change and runs the
            // handler.
            comCliente->setCurrentIndex(-1);
        }
        RestablecerPuntero();
        mostrarcliente();
    } catch (const std::exception& e) {
        RestablecerPuntero();
        PantallaCargada = false;
        MostrarError(e);
    }
}

// Moves the list to the customer that aplicarCliente saved last, or to customer 1 when none is
// saved. The handler runs if the row changes; a code missing from the list leaves it where it is.
void frmTicket1024::mostrarcliente()
{
    QString r = ajuste("Tickets", "UltimoCliente");
    if (r.isEmpty())
        r = QStringLiteral("1");
    const int fila = modeloClientes->FilaDeCodigo(ConvertirTextoALong(r));
    if (fila >= 0)
        comCliente->setCurrentIndex(fila);
}

// ClienteActual and the risk notice follow the list whatever the ticket's state, but the customer
// is applied just to a ticket that is not closed. While MostrarTicket fills the screen
// CambioUsuario is false, and the refusal is not shown.
void frmTicket1024::on_comCliente_Click()
{
    ClienteActual = ExtraerCodigo(comCliente->currentText());
    ComprobarRiesgoCliente(ClienteActual);
    if (Estado() != EstadoTicket::Cerrado)
        aplicarCliente(ClienteActual, true);
    else if (CambioUsuario)
        Mensaje(QStringLiteral("Imposible cambiar el cliente a un ticket cerrado.(1)"), Botones::Aceptar,
                Icono::Informacion, windowTitle());
}

void frmTicket1024::AplicarClienteTicket() { aplicarCliente(ClienteActual, true); }

// Brings in all that depends on the customer: panel, data block, price level, discount table and
// header percentages, and after them the totals. A Tarifa of 0 leaves the level as it was. The
// code is saved as UltimoCliente, from which mostrarcliente and the next load start.
void frmTicket1024::aplicarCliente(qint32 codigo, bool cambiarEmpleado)
{
    const ClienteTicket c = LeerClienteTicket(AbrirBaseDatosEmpresaAbierta(), codigo);
    setPanel(6, QStringLiteral("Cliente: ") + FormatearValor(codigo));
    etiCliente->setText(c.bloque);
    if (c.Tarifa != 0)
        NivelPrecio = c.Tarifa;
    TablaDescuentoCliente = c.TablaDescuento;
    MostrarNivelPrecio();
    bdCampo[20]->setText(FormatearValor(c.DescuentoPP, 4));
    bdCampo[22]->setText(FormatearValor(c.Propina, 4));
    CalcularTotalesTicket();
    GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"), QString::number(codigo));
    QApplication::processEvents();
    // Despite the parameter's name the employee stays the same: the button's caption is written
    // again from the list.
    if (cambiarEmpleado)
        btnEmpleado->setCaption(NombreDeEntrada(comEmpleado->currentText()));
}

void frmTicket1024::CambiarClienteTicket()
{
    if (Estado() == EstadoTicket::Cerrado) {
        Mensaje(QStringLiteral("Imposible cambiar el cliente a un ticket cerrado.(2)"), Botones::Aceptar,
                Icono::Informacion, windowTitle());
        return;
    }
    const QString elegido = ElegirClienteTicket(this);
    if (!elegido.isEmpty()) {
        if (ListaClientesOculta)
            txtCliente->setText(LeerCampoTabla(QStringLiteral("Clientes"), ConvertirTextoALong(elegido),
                                               QStringLiteral("Razon Social"), true, true));
        else
            clientes();
        // Set after clientes(), whose reload runs on_comCliente_Click and writes the last saved
        // customer into ClienteActual.
        ClienteActual = ConvertirTextoALong(elegido);
        aplicarCliente(ClienteActual, false);
    }
    // aplicarCliente has just saved the chosen customer as the last one, so this brings the list
    // to it; after a cancelled choice the list goes to the one saved before.
    mostrarcliente();
    gridArticulos->setFocus();
}

void frmTicket1024::on_btnCliente_Click()
{
    if (!ListaClientesOculta)
        clientes();
    CambiarClienteTicket();
}

void frmTicket1024::ComprobarRiesgoCliente(qint32 codigo)
{
    // brv:: reaches the free function, whose name this method hides. It is given a function for
    // the balance and returns a notice or nothing; the notice informs and does not stop the
    // choice.
    const auto aviso = brv::ComprobarRiesgoCliente(AbrirBaseDatosEmpresaAbierta(), codigo, [](qint32 c) {
        return ConvertirTextoASingle(CalcularCampoCalculado(QStringLiteral("Clientes"), c, QStringLiteral("Saldo Actual")));
    });
    if (aviso)
        Mensaje(aviso->texto, Botones::Aceptar, Icono::Informacion, aviso->titulo);
}

// --- employee, station, price level -----------------------------------------

void frmTicket1024::empezarCambio()
{
    // Turns a stored ticket into a changed one: its number is locked, and finishing and cancelling
    // become possible. A new or already changed ticket returns at once, so handlers can call this
    // without looking at the state.
    if (CreandoTicket || TicketModificado)
        return;
    TicketModificado = true;
    bdCampo[0]->setEnabled(false);
    HabilitarTerminar(true);
    btnCancelar->setEnabled(true);
}

void frmTicket1024::on_chkCuenta_Click() { empezarCambio(); }

void frmTicket1024::on_comEmpleado_Click()
{
    empezarCambio();
    const qint32 e = ExtraerCodigo(comEmpleado->currentText());
    const QModelIndex actual = gridArticulos->currentIndex();
    // The model counts its lines from 1 and the view from 0, so view row 2 is model row 3. With no
    // current row the first line takes the employee.
    const int fila = actual.isValid() ? actual.row() + 1 : 1;
    // The line takes the employee and the name read with it; a name that
    // cannot be read is told and the line keeps its employee, never stored
    // with an empty name.
    PasoLectura([&] {
        dao::Recordset rs = AbrirBaseDatosEmpresaAbierta().OpenRecordset(
            QStringLiteral("SELECT [Nombre] FROM [Empleados] WHERE [Codigo]=?"), {e}, dao::dbOpenSnapshot);
        const QString nombre = rs.Eof() ? QString() : FormatearValor(rs.value(0));
        rs.Close();
        modeloLineas->setCelda(fila, 3, FormatearValor(e));
        GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleado"), modeloLineas->Celda(fila, 3));
        modeloLineas->setCelda(fila, 4, nombre);
    });
    // The selection goes to the last row, whichever line took the employee.
    gridArticulos->setCurrentIndex(modeloLineas->index(modeloLineas->rowCount() - 1, 0));
    gridArticulos->selectRow(modeloLineas->rowCount() - 1);
    gridArticulos->setFocus();
    setPanel(10, QStringLiteral(" "));
    etiImportes[20]->setText(QStringLiteral("Empleado: ") + FormatearValor(e));
    btnEmpleado->setCaption(NombreDeEntrada(comEmpleado->currentText()));
}

// A station puts the price level back to 1 and fills panels 8 and 9 with itself and its room.
// CrearTicket counts on this, and so calls it even when the list's choice does not change.
void frmTicket1024::on_comPuesto_Click()
{
    empezarCambio();
    const qint32 p = ExtraerCodigo(comPuesto->currentText());
    NivelPrecio = 1;
    MostrarNivelPrecio();
    setPanel(8, QStringLiteral("Puesto: ") + FormatearValor(p));
    setPanel(9, QStringLiteral("Salón: ") + LeerCampoTabla(QStringLiteral("Puestos"), p, QStringLiteral("Salon"), false, false));
    etiImportes[20]->setText(QStringLiteral("Puesto: ") + FormatearValor(p));
}

void frmTicket1024::ElegirEmpleadoTicket()
{
    frmElegirEmpleado picker(this);
    picker.exec();
    if (picker.Eleccion) {
        // The entry of exactly that code: a code that is the start of
        // another ("1" and "12") never picks the wrong employee.
        const qint32 codigo = ConvertirTextoALong(picker.Resultado);
        for (int i = 0; i < comEmpleado->count(); ++i)
            if (ExtraerCodigo(comEmpleado->itemText(i)) == codigo) {
                // Choosing the current entry again emits nothing, so the handler is called
                // directly: the same employee chosen for another line still has to be written
                // there.
                if (comEmpleado->currentIndex() == i)
                    on_comEmpleado_Click();
                else
                    comEmpleado->setCurrentIndex(i);
                btnEmpleado->setCaption(NombreDeEntrada(comEmpleado->currentText()));
                break;
            }
    }
    QApplication::processEvents();
}

void frmTicket1024::MostrarNivelPrecio() { btnPrecios->setCaption(TextoNivelPrecio(NivelPrecio)); }

// Changes the level and its caption and touches no line, so lines already on the ticket keep their
// prices. A cancelled choice leaves the level as it was.
void frmTicket1024::ElegirNivelPrecio()
{
    frmElegirPrecios chooser(btnPrecios, this);
    chooser.exec();
    if (chooser.Eleccion) {
        NivelPrecio = ConvertirTextoAInteger(chooser.Resultado);
        MostrarNivelPrecio();
        etiImportes[20]->setText(btnPrecios->Caption());
    }
    QApplication::processEvents();
    gridArticulos->setFocus();
}

// --- collaborators ----------------------------------------------------------

void frmTicket1024::PrepararRejillasTicket() { lineas_->PrepararRejillasTicket(*this); }

// The change depends on the total the helper works out, so it follows at once. Code that writes
// the amount given afterwards has to call CalcularPendienteTicket again, as MostrarTicket does.
void frmTicket1024::CalcularTotalesTicket()
{
    lineas_->CalcularTotalesTicket(*this);
    CalcularPendienteTicket();
}

// The work on lines and on family and article buttons is done by lineas_ and botones_, which get
// this window as an argument; these methods let the rest of the screen call them without knowing
// the helpers.
void frmTicket1024::nuevo_articulo(bool aunCerrado) { lineas_->nuevo_articulo(*this, aunCerrado); }
void frmTicket1024::eliminar_articulo(qint32 fila) { lineas_->eliminar_articulo(*this, fila); }
void frmTicket1024::AgregarArticuloTicket(const QString& codigo) { lineas_->AgregarArticuloTicket(*this, codigo); }
void frmTicket1024::busca_stock(const QString& cantidad) { lineas_->busca_stock(*this, cantidad); }
void frmTicket1024::CargarBotonesFamilias() { botones_->CargarBotonesFamilias(*this); }
void frmTicket1024::CargarBotonesArticulos(const QString& familia, const QString& texto)
{
    botones_->CargarBotonesArticulos(*this, familia, texto);
}

} // namespace brv
