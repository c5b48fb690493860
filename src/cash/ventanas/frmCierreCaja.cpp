/*
 * Runs the window that closes a till: it lists the entries, shows the figures, takes the counted
 * cash and starts the reports and the closing. The first showing runs Form_Load; MostrarCierreCaja
 * then turns the filters into an input object, has calcula_cierre_caja work out the result, fills
 * the list and labels, and keeps the result in ultimo_ for the cash difference. Reports and
 * closing steps are called through function members that may be empty, and noDisponible then tells
 * the user. The Cashlogy closing waits on a polling timer before it joins the ordinary one in
 * cerrarCaja.
 */
#include "cash/ventanas/frmCierreCaja.h"

#include "cash/AvisosCierre.h"
#include "cash/devices/Cajon.h"
#include "cash/devices/Cashlogy.h"
#include "cash/ventanas/frmArqueo.h"
#include "cash/ventanas/frmHistoricos.h"
#include "core/Dialogos.h"
#include "core/ExportarListas.h"
#include "core/ImprimirListas.h"
#include "core/ModClaves.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/UtilidadesSistema.h"
#include "core/modCopiaSeguridad.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/ListasVentana.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "core/ventanas/frmCantidadPrecio.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "platform/settings/Configuracion.h"
#include "printing/CanalTicket.h"
#include "printing/modImportes.h"
#include "ui/TobrelButton.h"
#include "ui/dialogs/ModCmnDlg.h"
#include "ui/frmElegirEmpleado.h"
#include "ui/modElegirEmpleado.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace brv {
namespace {

// This prompt is real text in the field, not a Qt placeholder. txtImporteCaja_Click removes it by
// comparing with this constant, and mostrarDiferencia passes it along with the field's text.
const QString kPromptImporteCaja = QStringLiteral("Introduzca importe caja");

// The commands: caption and tooltip, by index.
struct OrdenCierre {
    const char* caption;
    const char* tooltip;
};
// The position is the command's number in btnCierre and in the switch of btnCierre_Click, so
// entries must keep their places; the order on screen is set by kOrdenPaso2 and the layouts.
// Entries 1 and 13 share a caption because Form_Load leaves just one of them visible.
constexpr OrdenCierre kOrdenesCierre[14] = {
    {"&Mostrar Cierre de Caja", "Mostrar Cierre de Caja (F5)"},
    {"&Cerrar Caja y Salir", ""},
    {"&Salir", "Salir"},
    {"1. Imprimir Cierre de Caja", ""},
    {"3. Imprimir Diario de Caja", ""},
    {"4. Imprimir Diario de Ventas", ""},
    {"5. Imprimir Resumen Cierre Caja", ""},
    {"2. Imprimir Resumen Diario ", ""},
    {"9. Volcado Total Tickets", ""},
    {"6. Diario Ventas por Familia", ""},
    {"8. Imprimir Resumen Completo", ""},
    {"7. Ventas por Empleados", ""},
    {"Copia de Seguridad y Salir", "Salir"},
    {"&Cerrar Caja y Salir", ""},
};
// The print commands of "Paso 2" in the order their captions number them.
constexpr int kOrdenPaso2[9] = {3, 7, 4, 5, 6, 9, 11, 10, 8};

// The captions of the figure rows and where their values stand, top to bottom.
struct FilaFiguraCierre {
    // Key of the caption in etiCampo. construir also puts captions 13, 14, 27 and 70 in that map,
    // so a new row must not reuse those numbers.
    int campo;
    const char* caption;
    // Key of the value in etiNombre. It equals campo in every row but "Efectivo+Tarjeta:", which
    // is caption 15 and value 13; code that handles both maps must test each with its own number.
    int nombre;
};
constexpr FilaFiguraCierre kFigurasCierre[] = {
    {0, "Caja:", 0},
    {1, "Fecha:", 1},
    {2, "Suma Tickets Efectivo:", 2},
    {3, "Suma Tickets Tarjeta:", 3},
    {15, "Efectivo+Tarjeta:", 13},
    {4, "Suma Recibos Clientes:", 4},
    {5, "Suma Ingresos:", 5},
    {16, "Suma Cobros N. Venta:", 16},
    {6, "Suma Pagos Proveed.:", 6},
    {7, "Suma Pagos Repre.:", 7},
    {8, "Suma Pagos Empl.:", 8},
    {9, "Suma Gastos:", 9},
    {17, "Suma Pagos N. Compra:", 17},
    {10, "Saldo Inicial Caja:", 10},
    {12, "Total Personas:", 12},
    {11, "Total:", 11},
};

// Widths of the list's columns in twips: the seven shown, then the hidden ones.
constexpr int kAnchosColumnasCierre[kColumnasCierre] = {2000, 1500, 900, 1400, 1300, 2600, 1300, 1300,
                                                         0,    0,    0,   0,    0};

// Touch size of the window's buttons, in pixels.
constexpr int kAltoBotonCierre = 48;

QPushButton* BotonCierre(const QString& nombre, const QString& texto, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumHeight(kAltoBotonCierre);
    return b;
}

QLineEdit* CampoCierre(const QString& nombre, QWidget* padre)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setMinimumHeight(34);
    return c;
}

} // namespace

// construir comes first because the event filters and the helpers below need the widgets it
// creates. The data waits for Form_Load on the first showing, which gives the opener time to set
// CajaActual and ResultadoSeleccion.
frmCierreCaja::frmCierreCaja(QWidget* padre) : QWidget(padre), modelo_(this)
{
    setObjectName(QStringLiteral("frmCierreCaja"));
    setWindowTitle(QStringLiteral("Cierre de Caja"));
    // Form_Initialize: no till until the opener sets one.
    CajaActual = 0;
    construir();
    ConectarProcesosCierre();
    new VistaPreviaTeclado(this, [this](QKeyEvent* t) { return teclaPrevia(t); });
    // eventFilter has a branch for each of these objects. A field that needs such handling must be
    // added in both places.
    for (QObject* o : std::initializer_list<QObject*>{TxtFecha, txtFecha1, txtFecha2, txtImporteCaja, bdCampo[1], Frame[1]})
        o->installEventFilter(this);
    BorrarMensajeEstadoAlPasar(this, {this, lvListados});
}

frmCierreCaja::~frmCierreCaja() { tmrCashlogy.stop(); }

void frmCierreCaja::construir()
{
    // ---- Commands
    for (int i = 0; i < 14; ++i) {
        btnCierre[size_t(i)] = BotonCierre(QStringLiteral("btnCierre_%1").arg(i),
                                           QString::fromUtf8(kOrdenesCierre[i].caption), this);
        btnCierre[size_t(i)]->setToolTip(QString::fromUtf8(kOrdenesCierre[i].tooltip));
        // Until a list is shown, just Mostrar, Salir and the backup exit can be pressed.
        // MostrarCierreCaja enables 3 to 11 and lets fijarCierreHabilitado decide on 1 and 13.
        btnCierre[size_t(i)]->setEnabled(i == 0 || i == 2 || i == 12);
        connect(btnCierre[size_t(i)], &QPushButton::clicked, this, [this, i] { btnCierre_Click(i); });
    }
    btnCierre[13]->hide();
    const char* const pasos[3] = {"Paso 1", "Paso 2", "Paso 3"};
    for (int i = 0; i < 3; ++i) {
        // The array counts from 0 and the object names from 1: Frame[1] is "Paso 2", is named
        // Frame2 and is served by Frame2_Click.
        Frame[size_t(i)] = new QGroupBox(QString::fromUtf8(pasos[i]), this);
        Frame[size_t(i)]->setObjectName(QStringLiteral("Frame%1").arg(i + 1));
    }
    auto* paso1 = new QVBoxLayout(Frame[0]);
    paso1->addWidget(btnCierre[0]);
    auto* paso2 = new QVBoxLayout(Frame[1]);
    // Twelve touch buttons down the right side: close together, so the
    // column fits a 768-pixel screen under the window's title bar.
    for (QVBoxLayout* l : {paso1, paso2}) {
        l->setSpacing(2);
        l->setContentsMargins(4, 4, 4, 4);
    }
    for (int i : kOrdenPaso2)
        paso2->addWidget(btnCierre[size_t(i)]);
    chk_ImprimirZ = new QCheckBox(QStringLiteral("Imprimir Z al Cerrar Caja."), Frame[2]);
    chk_ImprimirZ->setObjectName(QStringLiteral("chk_ImprimirZ"));
    chk_ImprimirZ->setMinimumHeight(32);
    auto* paso3 = new QVBoxLayout(Frame[2]);
    paso3->addWidget(chk_ImprimirZ);
    // The Cashlogy closing stands in the very place of the ordinary one.
    paso3->addWidget(btnCierre[1]);
    paso3->addWidget(btnCierre[13]);
    paso3->addWidget(btnCierre[2]);
    paso3->addWidget(btnCierre[12]);
    paso3->setSpacing(2);
    paso3->setContentsMargins(4, 4, 4, 4);

    // ---- Figures
    auto* figuras = new QGridLayout;
    figuras->setVerticalSpacing(2);
    int fila = 0;
    for (const FilaFiguraCierre& f : kFigurasCierre) {
        auto* c = new QLabel(QString::fromUtf8(f.caption), this);
        c->setObjectName(QStringLiteral("etiCampo_%1").arg(f.campo));
        auto* n = new QLabel(this);
        n->setObjectName(QStringLiteral("etiNombre_%1").arg(f.nombre));
        n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etiCampo[f.campo] = c;
        etiNombre[f.nombre] = n;
        figuras->addWidget(c, fila, 0);
        figuras->addWidget(n, fila, 1);
        ++fila;
    }
    // The till and the date are texts, so they leave the right alignment given to the amounts.
    etiNombre[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    etiNombre[1]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    {
        QFont grande = etiNombre[11]->font();
        // The size grows from the inherited one: a 10-point font becomes 16 points.
        grande.setPointSizeF(grande.pointSizeF() * 1.6);
        grande.setBold(true);
        etiNombre[11]->setFont(grande);
        // A plain label does not fill its background; without this the green set in the palette
        // would not be seen.
        etiNombre[11]->setAutoFillBackground(true);
        QPalette p = etiNombre[11]->palette();
        p.setColor(QPalette::Window, QColor(0, 192, 0));
        etiNombre[11]->setPalette(p);
        etiNombre[11]->setMinimumHeight(32);
    }
    // The caption is also entered in etiCampo, so that a text returned by TextosEtiquetasCierre
    // under this number can reach it.
    const auto etiqueta = [this](int k, const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QStringLiteral("etiCampo_%1").arg(k));
        etiCampo[k] = l;
        return l;
    };
    TxtFecha = CampoCierre(QStringLiteral("TxtFecha"), this);
    txtImporteCaja = CampoCierre(QStringLiteral("txtImporteCaja"), this);
    // Set before textChanged is connected further down, so the prompt does not set off
    // mostrarDiferencia while the window is being built.
    txtImporteCaja->setText(kPromptImporteCaja);
    txtEmpleado = CampoCierre(QStringLiteral("txtEmpleado"), this);
    comEmpleado = new QComboBox(this);
    comEmpleado->setObjectName(QStringLiteral("comEmpleado"));
    comEmpleado->setMinimumHeight(34);
    btnElegirEmpleado = BotonCierre(QStringLiteral("btnElegirEmpleado"), QStringLiteral("Empleados"), this);
    // Each field beside its caption, the difference under the counted cash:
    // the column stays short enough for a screen of 768 pixels with its title bar.
    auto* rejillaCampos = new QGridLayout;
    rejillaCampos->setSpacing(2);
    auto* fecha = new QLabel(QStringLiteral("Fecha cierre:"), this);
    etiDiferencia = new QLabel(this);
    etiDiferencia->setObjectName(QStringLiteral("etiDiferencia"));
    etiDiferencia->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // The counted cash keeps the whole width for its prompt.
    rejillaCampos->addWidget(fecha, 0, 0);
    rejillaCampos->addWidget(TxtFecha, 0, 1);
    rejillaCampos->addWidget(etiqueta(13, QStringLiteral("Dinero en Cajón:")), 1, 0, 1, 2);
    rejillaCampos->addWidget(txtImporteCaja, 2, 0, 1, 2);
    rejillaCampos->addWidget(etiDiferencia, 3, 0, 1, 2);
    rejillaCampos->addWidget(etiqueta(14, QStringLiteral("Empleado:")), 4, 0);
    rejillaCampos->addWidget(txtEmpleado, 4, 1);
    auto* campos = new QVBoxLayout;
    campos->setSpacing(2);
    campos->addLayout(rejillaCampos);
    auto* empleado = new QHBoxLayout;
    empleado->addWidget(comEmpleado, 1);
    empleado->addWidget(btnElegirEmpleado);
    campos->addLayout(empleado);

    // ---- Side commands
    cmdHistoricos = BotonCierre(QStringLiteral("cmdHistoricos"), QStringLiteral("Mostrar Históricos"), this);
    const auto tobrel = [this](const QString& nombre, const QString& texto) {
        auto* b = new TobrelButton(this, nombre);
        b->setCaption(texto);
        b->setMinimumHeight(kAltoBotonCierre + 4);
        // Raised, so that the cash count button, which has no colour of its
        // own, does not read as a plain caption beside the others.
        b->setRAISED(true);
        return b;
    };
    cmdArqueo = tobrel(QStringLiteral("cmdArqueo"), QStringLiteral("Arqueo de Caja"));
    cmdAbrirCajon = tobrel(QStringLiteral("cmdAbrirCajon"), QStringLiteral("Abrir Cajon"));
    btnTeclado = tobrel(QStringLiteral("btnTeclado"), QStringLiteral("Teclado"));
    auto* laterales = new QGridLayout;
    laterales->addWidget(cmdHistoricos, 0, 0);
    laterales->addWidget(cmdArqueo, 0, 1);
    laterales->addWidget(cmdAbrirCajon, 1, 0);
    laterales->addWidget(btnTeclado, 1, 1);

    // ---- The list
    lblMensDatos = new QLabel(QStringLiteral("EL USUARIO NO TIENE PERMISO PARA MOSTRAR DATOS NI IMPORTES."), this);
    lblMensDatos->setObjectName(QStringLiteral("lblMensDatos"));
    lblMensDatos->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    lblMensDatos->setWordWrap(true);
    lblMensDatos->hide();
    etiAplazados = new QLabel(this);
    etiAplazados->setObjectName(QStringLiteral("etiAplazados"));
    etiAplazados->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    etiAplazados->setWordWrap(true);
    etiAplazados->hide();
    // The view works on pantalla_, not on modelo_ itself. Row numbers of the view must go through
    // filaFuente before they are used on modelo_ or its result.
    pantalla_ = new ListaCierrePantalla(&modelo_, this);
    lvListados = new QTableView(this);
    lvListados->setObjectName(QStringLiteral("lvListados"));
    lvListados->setModel(pantalla_);
    lvListados->setFont(QFont(FamiliaImpresion(QStringLiteral("Courier New")), 9));
    lvListados->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvListados->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvListados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvListados->verticalHeader()->hide();
    lvListados->verticalHeader()->setDefaultSectionSize(22);
    lvListados->setWordWrap(false);
    // A click on a heading goes to lvListados_ColumnClick, which does the sorting. The indicator
    // stays hidden until the first such click because the list starts in the order of the
    // calculation.
    lvListados->horizontalHeader()->setSectionsClickable(true);
    lvListados->horizontalHeader()->setSortIndicatorShown(false);
    for (int c = 0; c < kColumnasCierre; ++c) {
        lvListados->setColumnHidden(c, ModeloCierreCaja::ColumnaOculta(c));
        // Fifteen twips make one pixel at 96 dots per inch: the first width, 2000, becomes 133
        // pixels.
        lvListados->setColumnWidth(c, kAnchosColumnasCierre[c] / 15);
    }
    // A till's ticket numbers have eight digits: their column shows them whole.
    lvListados->setColumnWidth(ccNumero, std::max(lvListados->columnWidth(ccNumero),
                                                  lvListados->fontMetrics().horizontalAdvance(QStringLiteral("00000000"))
                                                      + 2 * lvListados->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8));
    lstOcultaDatos = new QListWidget(this);
    lstOcultaDatos->setObjectName(QStringLiteral("lstOcultaDatos"));
    // Two pages share one place. ocultarFiguras brings lstOcultaDatos forward so that the rows of
    // lvListados are not seen.
    pilaLista_ = new QStackedWidget(this);
    pilaLista_->addWidget(lvListados);
    pilaLista_->addWidget(lstOcultaDatos);
    pbListados = new QProgressBar(this);
    pbListados->setObjectName(QStringLiteral("pbListados"));
    pbListados->setMaximumHeight(12);
    pbListados->setTextVisible(false);

    // ---- Filters, printer and font
    const auto casilla = [this](const QString& nombre, const QString& texto) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(nombre);
        c->setMinimumHeight(30);
        return c;
    };
    chkFacturado = casilla(QStringLiteral("chkFacturado"), QStringLiteral("Mostrar Cierres Facturados"));
    chkAplazados = casilla(QStringLiteral("chkAplazados"), QStringLiteral("No Mostrar Tickets Aplazados"));
    chkDual = casilla(QStringLiteral("chkDual"), QStringLiteral("Importes en Pts. y Euros"));
    chkFac = casilla(QStringLiteral("chkFac"), QStringLiteral("Factura nº:"));
    chkFranjaFecha = casilla(QStringLiteral("chkFranjaFecha"), QStringLiteral("Franja de Fechas"));
    txtNumFac = CampoCierre(QStringLiteral("txtNumFac"), this);
    txtNumFac->setMaximumWidth(110);
    lblFecha1 = new QLabel(QStringLiteral("Fecha desde:"), this);
    lblFecha2 = new QLabel(QStringLiteral("hasta:"), this);
    txtFecha1 = CampoCierre(QStringLiteral("txtFecha1"), this);
    txtFecha2 = CampoCierre(QStringLiteral("txtFecha2"), this);
    txtFecha1->setMaximumWidth(110);
    txtFecha2->setMaximumWidth(110);
    cmdElegirFacturacion = new QComboBox(this);
    cmdElegirFacturacion->setObjectName(QStringLiteral("cmdElegirFacturacion"));
    cmdElegirFacturacion->addItems({QStringLiteral("Facturas de Venta"), QStringLiteral("Notas")});
    cmdElegirFacturacion->setMinimumHeight(30);
    // These filters belong to invoiced closings: chkFacturado brings up the two check boxes, and
    // each of those brings up its own fields.
    for (QWidget* w : std::initializer_list<QWidget*>{chkFac, chkFranjaFecha, txtNumFac, lblFecha1, lblFecha2,
                                                      txtFecha1, txtFecha2})
        w->hide();
    auto* opciones = new QGridLayout;
    opciones->setVerticalSpacing(0);
    opciones->addWidget(etiqueta(70, QStringLiteral("Opciones:")), 0, 0);
    opciones->addWidget(chkFacturado, 0, 1);
    opciones->addWidget(chkAplazados, 0, 2);
    opciones->addWidget(chkDual, 1, 1);
    opciones->addWidget(cmdElegirFacturacion, 1, 2, Qt::AlignLeft);
    auto* subfiltros = new QHBoxLayout;
    subfiltros->addWidget(chkFac);
    subfiltros->addWidget(txtNumFac);
    subfiltros->addWidget(chkFranjaFecha);
    subfiltros->addWidget(lblFecha1);
    subfiltros->addWidget(txtFecha1);
    subfiltros->addWidget(lblFecha2);
    subfiltros->addWidget(txtFecha2);
    subfiltros->addStretch();
    opciones->addLayout(subfiltros, 2, 1, 1, 2);
    opciones->setColumnStretch(3, 1);

    comImpresora = new QComboBox(this);
    comImpresora->setObjectName(QStringLiteral("comImpresora"));
    comImpresora->setMinimumSize(120, 34);
    btnPropiedades = BotonCierre(QStringLiteral("btnPropiedades"), QStringLiteral("..."), this);
    btnPropiedades->setToolTip(QStringLiteral("Propiedades de la impresora"));
    btnPropiedades->setFixedWidth(kAltoBotonCierre + 4);
    // Stays off until InicializarCierreCaja finds an installed printer.
    btnPropiedades->setEnabled(false);
    comFuente = new QComboBox(this);
    comFuente->setObjectName(QStringLiteral("comFuente"));
    comFuente->setMinimumSize(120, 34);
    bdCampo[1] = CampoCierre(QStringLiteral("bdCampo_1"), this);
    bdCampo[1]->setMaximumWidth(48);
    // Serves for its arrows: its own number is drawn transparent, and each new value is copied
    // into bdCampo[1] through the connection at the end of construir.
    updownTamano = new QSpinBox(this);
    updownTamano->setObjectName(QStringLiteral("updownTamano"));
    updownTamano->setRange(1, 99);
    updownTamano->setMinimumHeight(34);
    updownTamano->setMaximumWidth(24);
    updownTamano->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    updownTamano->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));
    // The printer on one row, the font of the prints and its size on the
    // next, so that a long printer or font name shows whole beside them.
    auto* impresora = new QGridLayout;
    impresora->addWidget(new QLabel(QStringLiteral("Impresora:"), this), 0, 0);
    auto* filaImpresora = new QHBoxLayout;
    filaImpresora->addWidget(comImpresora, 1);
    filaImpresora->addWidget(btnPropiedades);
    impresora->addLayout(filaImpresora, 0, 1);
    auto* filaFuente = new QHBoxLayout;
    filaFuente->addWidget(comFuente, 1);
    filaFuente->addWidget(etiqueta(27, QStringLiteral("Tamaño:")));
    filaFuente->addWidget(bdCampo[1]);
    filaFuente->addWidget(updownTamano);
    impresora->addLayout(filaFuente, 1, 1);
    impresora->setColumnStretch(1, 1);

    // ---- Whole window
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Frame[0]);
    izquierda->addLayout(figuras);
    izquierda->addLayout(campos);
    izquierda->addStretch();
    izquierda->addLayout(laterales);
    auto* centro = new QVBoxLayout;
    centro->addWidget(lblMensDatos);
    centro->addWidget(etiAplazados);
    centro->addWidget(pilaLista_, 1);
    centro->addWidget(pbListados);
    centro->addLayout(opciones);
    centro->addLayout(impresora);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(Frame[1]);
    derecha->addStretch();
    derecha->addWidget(Frame[2]);
    auto* todo = new QHBoxLayout(this);
    todo->addLayout(izquierda);
    todo->addLayout(centro, 1);
    todo->addLayout(derecha);
    izquierda->setContentsMargins(0, 0, 0, 0);
    Frame[1]->setFixedWidth(236);
    Frame[2]->setFixedWidth(236);
    resize(1024, 740);

    // The timer is a member object that also has a parent. It is destroyed with the other members,
    // before the QWidget base deletes its children, and leaves the parent's list then, so it is
    // not deleted twice.
    tmrCashlogy.setParent(this);
    connect(&tmrCashlogy, &QTimer::timeout, this, &frmCierreCaja::tmrCashlogy_Timer);
    // clicked answers to the user, while toggled on the next two boxes also fires when code
    // changes them. chkFacturado_Click and the mutual exclusion of the two filters depend on that
    // difference.
    connect(chkFacturado, &QCheckBox::clicked, this, &frmCierreCaja::chkFacturado_Click);
    connect(chkFac, &QCheckBox::toggled, this, &frmCierreCaja::chkFac_Click);
    connect(chkFranjaFecha, &QCheckBox::toggled, this, &frmCierreCaja::chkFranjaFecha_Click);
    // This signal also fires when code moves the index. Form_Load and ElegirEmpleadoCierre rely on
    // it to fill in the employee's name.
    connect(comEmpleado, &QComboBox::currentIndexChanged, this, &frmCierreCaja::comEmpleado_Click);
    connect(btnElegirEmpleado, &QPushButton::clicked, this, &frmCierreCaja::btnElegirEmpleado_Click);
    // activated fires for a choice made by the user, not for setCurrentIndex, so filling the box
    // in InicializarCierreCaja does not change the program's printer.
    connect(comImpresora, &QComboBox::activated, this, &frmCierreCaja::comImpresora_Click);
    connect(lvListados->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmCierreCaja::lvListados_ColumnClick);
    connect(btnTeclado, &TobrelButton::Click, this, &frmCierreCaja::btnTeclado_Click);
    connect(cmdAbrirCajon, &TobrelButton::Click, this, &frmCierreCaja::cmdAbrirCajon_Click);
    connect(cmdArqueo, &TobrelButton::Click, this, &frmCierreCaja::cmdArqueo_Click);
    connect(cmdHistoricos, &QPushButton::clicked, this, &frmCierreCaja::cmdHistoricos_Click);
    connect(btnPropiedades, &QPushButton::clicked, this, &frmCierreCaja::btnPropiedades_Click);
    // The label follows the field letter by letter, before ValidarCampoFecha sees the text on
    // leaving it.
    connect(TxtFecha, &QLineEdit::textChanged, this, [this](const QString& t) { etiNombre[1]->setText(t); });
    connect(txtImporteCaja, &QLineEdit::textChanged, this, &frmCierreCaja::mostrarDiferencia);
    connect(updownTamano, &QSpinBox::valueChanged, this,
            [this](int v) { bdCampo[1]->setText(QString::number(v)); });
}

// ---- Load, activation, unload ---------------------------------------------

void frmCierreCaja::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Show events come each time the window is shown, but the data is loaded once. The flag is set
    // before Form_Load because that method opens a dialog and processes events, and a show event
    // arriving meanwhile must not start a second load.
    if (cargado_)
        return;
    cargado_ = true;
    Form_Load();
}

// Loads in two stages: first the till, the settings and the employees, ending with the employee
// picker; then the fonts and the position on the screen. A failure in the first stage skips the
// second. Either failure leaves FormularioCargado false, and closeEvent then saves nothing.
void frmCierreCaja::Form_Load()
{
    try {
        cmdAbrirCajon->setBackColor(QColor(180, 57, 147));
        btnTeclado->setBackColor(QColor(14, 82, 137));
        cmdAbrirCajon->setForeColor(quint32(0xFFFFFF));
        btnTeclado->setForeColor(quint32(0xFFFFFF));
        InicializarCierreCaja();
        // The value 9999 is set apart from ordinary selections: Form_Activate does not list for it
        // and MostrarCierreCaja passes it on as -1.
        if (ResultadoSeleccion == 9999)
            btnCierre[0]->setEnabled(false);
        // A throwaway input object, filled by the same leerAjustes that MostrarCierreCaja uses.
        // Just the right to see the figures is taken from it, before any figure is calculated.
        EntradaCierreCaja derecho;
        derecho.leerAjustes();
        figurasOcultas_ = derecho.figurasOcultas;
        chk_ImprimirZ->setChecked(ImprimirZInicial(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ImprimirZ"))));
        if (LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ActivarCashLogy")) == QLatin1String("Si")) {
            btnCierre[1]->hide();
            btnCierre[13]->show();
        }
        // While the entries are added, signals stay blocked, or the first one would already look
        // up an employee. The index is put at -1 so that the later move to 0, with signals back
        // on, is a real change and runs comEmpleado_Click once.
        comEmpleado->blockSignals(true);
        comEmpleado->clear();
        for (const EmpleadoTactil& e : LeerEmpleadosTactiles(AbrirBaseDatosEmpresaAbierta()))
            comEmpleado->addItem(FormatearValor(e.codigo) + QStringLiteral(" - ") + FormatearValor(e.nombre));
        comEmpleado->setCurrentIndex(-1);
        comEmpleado->blockSignals(false);
        if (comEmpleado->count() > 0)
            comEmpleado->setCurrentIndex(0);
        // The picker opens as part of loading. If the user leaves it without choosing, the first
        // employee set above stays.
        btnElegirEmpleado_Click();
    } catch (const std::exception& e) {
        FormularioCargado = false;
        RestablecerPuntero();
        // The figures stay hidden whenever the right was not read.
        if (figurasOcultas_)
            ocultarFiguras();
        MostrarError(e);
        return;
    }
    if (figurasOcultas_)
        ocultarFiguras();
    try {
        comFuente->clear();
        const QStringList fuentes = QFontDatabase::families();
        comFuente->addItems(fuentes);
        if (!fuentes.isEmpty())
            comFuente->setCurrentIndex(0);
        QApplication::processEvents();
        // The reports are laid out in columns: "Courier New", or where it is
        // not installed the system's fixed-pitch family.
        const int courier = comFuente->findText(FamiliaImpresion(QStringLiteral("Courier New")), Qt::MatchExactly);
        if (courier >= 0)
            comFuente->setCurrentIndex(courier);
        bdCampo[1]->setText(QStringLiteral("8"));
        // The field has just received the same 8, so the arrows need not write it a second time.
        updownTamano->blockSignals(true);
        updownTamano->setValue(8);
        updownTamano->blockSignals(false);
        // Centred on the screen unless it fills it already.
        if (isWindow() && !isMaximized() && !isFullScreen()) {
            if (const QScreen* s = screen()) {
                const QRect r = s->availableGeometry();
                // The frame size counts the title bar and borders: on a screen 1920 pixels wide, a
                // frame of 1024 gets a left margin of (1920 - 1024) / 2 = 448.
                move(r.left() + (r.width() - frameGeometry().width()) / 2,
                     r.top() + (r.height() - frameGeometry().height()) / 2);
            }
        }
        FormularioCargado = true;
    } catch (const std::exception& e) {
        FormularioCargado = false;
        MostrarError(e);
    }
    RestablecerPuntero();
}

// Empties the list and prepares the texts for the till in CajaActual; the entries themselves are
// worked out later, by MostrarCierreCaja. The invoice notice is kept in avisoFacturaCierre_ for
// that method to show when there are pending rows.
void frmCierreCaja::InicializarCierreCaja()
{
    modelo_.vaciar();
    aj_ = AjustesImportesEmpresa();
    const PreparacionCierreCaja p = prepara_cierre_caja(AbrirBaseDatosEmpresaAbierta(), CajaActual, aj_);
    etiNombre[0]->setText(p.caja);
    TxtFecha->setText(p.fecha);
    etiNombre[1]->setText(p.fecha);
    comImpresora->clear();
    const QStringList impresoras = ImpresorasInstaladas();
    // Each printer carries its name as item data as well as text. The PDF entry added below
    // carries no name, and that is how enArchivoPdf and comImpresora_Click tell it apart.
    for (const QString& impresora : impresoras)
        comImpresora->addItem(impresora, impresora);
    // After the computer's printers, the PDF printer: the window's prints in
    // a file of the data folder. It is the one entry of a computer without any.
    comImpresora->addItem(ImpresoraArchivoPdf, QString());
    const int enUso = impresoras.indexOf(ImpresoraPrograma().nombre());
    // indexOf gives -1 when the program's printer is not installed. Entry 0 is then shown, which
    // is the PDF entry if there are no printers at all.
    comImpresora->setCurrentIndex(enUso >= 0 ? enUso : 0);
    btnPropiedades->setEnabled(!impresoras.isEmpty());
    chkDual->setText(p.textoDual);
    chkDual->setVisible(p.dualVisible);
    avisoFacturaCierre_ = p.avisoFacturaCierre;
}

// Captions and values are tested by their own keys, so the cash plus card row goes as caption 15
// and value 13. Caption 11, the total's, is left in place because MostrarCierreCaja may show its
// value again when the result allows it.
void frmCierreCaja::ocultarFiguras()
{
    // The figures and every print of them are kept from a user who may not
    // see them; the cash plus card sum is a figure as well.
    for (auto& [k, l] : etiCampo)
        if ((k <= 12 && k != 11) || k == 15)
            l->hide();
    for (auto& [k, l] : etiNombre)
        if (k <= 13)
            l->hide();
    lblMensDatos->show();
    pilaLista_->setCurrentWidget(lstOcultaDatos);
    // These are the print buttons of "Paso 2". The keys F8 and F9 do not pass through them, so
    // teclaPrevia tests figurasOcultas_ for itself.
    for (int i = 3; i <= 11; ++i)
        btnCierre[size_t(i)]->hide();
    chkFacturado->hide();
    chkAplazados->hide();
    chkDual->hide();
    TxtFecha->setReadOnly(true);
}

// WindowActivate arrives each time the window becomes the active one, not just on opening, so
// whatever Form_Activate does must bear repeating.
bool frmCierreCaja::event(QEvent* e)
{
    const bool r = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return r;
}

// With a selection of 0 or more, the list is shown without the user pressing a button. closeEvent
// puts back -1, which switches this off.
void frmCierreCaja::Form_Activate()
{
    if (ResultadoSeleccion >= 0 && ResultadoSeleccion != 9999)
        MostrarCierreCaja();
}

void frmCierreCaja::closeEvent(QCloseEvent* e)
{
    // The wait for the Cashlogy machine ends with the window: no closing follows.
    tmrCashlogy.stop();
    ResultadoSeleccion = -1;
    // After a failed load the check box may not reflect the stored setting, and saving it would
    // overwrite that setting with a value the user did not choose.
    if (FormularioCargado)
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ImprimirZ"),
                             chk_ImprimirZ->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    e->accept();
    RestablecerPuntero();
}

// ---- Keys and fields ---------------------------------------------------------

bool frmCierreCaja::teclaPrevia(QKeyEvent* t)
{
    // The keypad flag is masked out, so a key that carries it still matches the tests for Control
    // alone or for no modifier.
    const Qt::KeyboardModifiers mods = t->modifiers() & ~Qt::KeypadModifier;
    const int k = t->key();
    // Ctrl+F is reported as handled although nothing is done with it.
    if (mods == Qt::ControlModifier && k == Qt::Key_F)
        return true;
    if (mods == Qt::ControlModifier && k == Qt::Key_S) {
        close();
        return true;
    }
    if (mods == Qt::NoModifier) {
        switch (k) {
        case Qt::Key_F5: MostrarCierreCaja(); return true;
        // F8 prints the whole list and F9 the selected rows. With the figures hidden neither
        // prints, but the key still counts as handled.
        case Qt::Key_F8:
            if (!figurasOcultas_)
                ImprimirListaCierre();
            return true;
        case Qt::Key_F9:
            if (!figurasOcultas_)
                ImprimirSeleccionCierre();
            return true;
        case Qt::Key_F12:
            if (ModoBActivo)
                DestacarTicket();
            return true;
        default: break;
        }
    }
    // This test and the next ignore the modifiers, unlike the ones above. The numbers 13 and 27
    // are the ASCII codes of Return and Escape.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        ConvertirTeclaEnTabulador(13);
        return true;
    }
    if (k == Qt::Key_Escape) {
        ConvertirTeclaEnTabulador(27);
        return true;
    }
    return false;
}

// Adds behaviour to the watched fields. Most events return false and go on to the control; true is
// kept for typed characters that must not reach the field.
bool frmCierreCaja::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (objeto == Frame[1] && tipo == QEvent::MouseButtonPress) {
        Frame2_Click();
        return false;
    }
    if (tipo == QEvent::FocusOut) {
        // The field just left becomes the target of the on-screen keypad, because the focus may
        // already be elsewhere when btnTeclado_Click runs. The closing date is checked here but is
        // not made a target.
        if (objeto == TxtFecha)
            ValidarCampoFecha(TxtFecha);
        else if (objeto == txtFecha1 || objeto == txtFecha2) {
            ValidarCampoFecha(static_cast<QLineEdit*>(objeto));
            campoTeclado_ = static_cast<QLineEdit*>(objeto);
        } else if (objeto == txtImporteCaja)
            campoTeclado_ = txtImporteCaja;
        return false;
    }
    if (tipo == QEvent::KeyPress) {
        const QString texto = static_cast<QKeyEvent*>(evento)->text();
        if (objeto == txtImporteCaja && texto == QLatin1String(".")) {
            // The full stop is taken as the decimal comma.
            txtImporteCaja->insert(QStringLiteral(","));
            return true;
        }
        if (objeto == bdCampo[1] && !texto.isEmpty()) {
            const ushort c = texto.at(0).unicode();
            // Codes 32 to 47 and those above 57 are refused, which leaves the digits, 48 to 57.
            // "5" is 53 and passes; "," is 44 and does not. Control codes below 32, such as
            // Backspace, pass too, so the field can still be edited.
            return (c >= 32 && c <= 47) || c > 57; // whole digits only
        }
        return false;
    }
    if (objeto == bdCampo[1] && tipo == QEvent::FocusIn) {
        // The selection waits for the next turn of the event loop, since the mouse press that
        // brought the focus would otherwise place the cursor and undo it. With the field as
        // context, the call is dropped if the field is destroyed first.
        QTimer::singleShot(0, bdCampo[1], [c = bdCampo[1]] { c->selectAll(); });
        return false;
    }
    if (objeto == txtImporteCaja && tipo == QEvent::MouseButtonRelease) {
        txtImporteCaja_Click();
        return false;
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmCierreCaja::Frame2_Click()
{
    if (!Frame[1]->isEnabled())
        Mensaje(QStringLiteral("Pulse en el botón MOSTRAR CIERRE DE CAJA"), Botones::Aceptar, Icono::Ninguno);
}

// A click on the counted cash opens the keypad straight away. The prompt has to go first, because
// btnTeclado_Click starts the keypad with the field's text.
void frmCierreCaja::txtImporteCaja_Click()
{
    if (txtImporteCaja->text() == kPromptImporteCaja)
        txtImporteCaja->clear();
    campoTeclado_ = txtImporteCaja;
    btnTeclado_Click();
}

// Opens the keypad for the field noted in campoTeclado_ and writes the result back if the user
// accepts. With no field noted the keypad still opens, empty, and its result goes nowhere.
void frmCierreCaja::btnTeclado_Click()
{
    // Copied before the dialog opens, since focus changes in the meantime can alter campoTeclado_
    // through eventFilter.
    QLineEdit* campo = campoTeclado_;
    {
        frmCantidadPrecio teclado(this);
        teclado.modelo = QStringLiteral("2");
        // Named by what is typed.
        if (campo == txtImporteCaja)
            teclado.Titulo = QStringLiteral("Importe contado en caja");
        teclado.etiNumero->setText(campo ? campo->text() : QString());
        teclado.exec();
        if (teclado.Eleccion && campo) {
            campo->setText(teclado.Resultado1);
            campo->setFocus();
        }
    }
    // The target serves one use: the next one needs a field to be left or clicked again.
    campoTeclado_ = nullptr;
}

void frmCierreCaja::lvListados_ColumnClick(int columna)
{
    // The direction for this click is settled first, so that the sort and the indicator read the
    // same value.
    orden_.pulsar(columna);
    pantalla_->sort(columna, orden_.orden);
    lvListados->horizontalHeader()->setSortIndicatorShown(true);
    lvListados->horizontalHeader()->setSortIndicator(columna, orden_.orden);
}

// ---- The list ----------------------------------------------------------------

void frmCierreCaja::MostrarCierreCaja()
{
    // The calculation gets the state of the filters through this object instead of reading the
    // widgets. A new filter needs a field here and a line that fills it.
    EntradaCierreCaja e;
    e.CajaActual = CajaActual;
    // A negative selection and 9999 both become -1, while a value such as 7 is passed on
    // unchanged.
    e.ResultadoSeleccion = ResultadoSeleccion >= 0 && ResultadoSeleccion != 9999 ? ResultadoSeleccion : -1;
    e.chkFacturado = chkFacturado->isChecked();
    e.chkFac = chkFac->isChecked();
    e.txtNumFac = txtNumFac->text();
    e.chkFranjaFecha = chkFranjaFecha->isChecked();
    e.txtFecha1 = txtFecha1->text();
    e.txtFecha2 = txtFecha2->text();
    e.dia = ConvertirTextoAFecha(TxtFecha->text()).date();
    // A date that cannot be read is replaced by today's, and TxtFecha is rewritten from the result
    // further down.
    if (!e.dia.isValid())
        e.dia = Hoy();
    e.chkAplazados = chkAplazados->isChecked();
    e.txtImporteCaja = txtImporteCaja->text();
    e.leerAjustes();
    ResultadoCierreCaja r;
    // A range of 0 to 0 makes Qt draw a busy bar, as the length of the calculation is not known.
    // The error path and the normal one both restore a range of 0 to 1.
    pbListados->setRange(0, 0);
    try {
        // Read again for each listing. The model, the labels and later DestacarTicket format
        // amounts with this same copy, so they agree with each other.
        aj_ = AjustesImportesEmpresa();
        r = calcula_cierre_caja(AbrirBaseDatosEmpresaAbierta(), e, aj_);
    } catch (const std::exception& ex) {
        pbListados->setRange(0, 1);
        pbListados->reset();
        MostrarError(ex);
        // Nothing on screen has been replaced yet: the earlier list, its labels and ultimo_ stay
        // together as they were.
        return;
    }
    pbListados->setRange(0, 1);
    pbListados->setValue(1);
    const bool dual = chkDual->isChecked();
    modelo_.mostrar(r, aj_, dual);
    const TextosCierreCaja textos = TextosEtiquetasCierre(r, aj_, dual);
    // Labels are looked up by number, and a number that has no label in this window is passed
    // over.
    for (auto it = textos.etiNombre.cbegin(); it != textos.etiNombre.cend(); ++it)
        if (auto l = etiNombre.find(it.key()); l != etiNombre.end())
            l->second->setText(it.value());
    for (auto it = textos.etiCampo.cbegin(); it != textos.etiCampo.cend(); ++it)
        if (auto l = etiCampo.find(it.key()); l != etiCampo.end())
            l->second->setText(it.value());
    TxtFecha->setText(textos.TxtFecha);
    // When the result carries a closing, its counted cash and employee replace the contents of the
    // fields. Otherwise what the user has typed is left alone.
    if (r.cierre) {
        txtImporteCaja->setText(textos.txtImporteCaja);
        txtEmpleado->setText(textos.txtEmpleado);
    }
    // Keys 0 and 1, the till and the date, keep their texts.
    if (r.filas.empty()) {
        // An empty list has no figures of its own: none of an earlier list stays on screen.
        for (auto& [k, l] : etiNombre)
            if (k >= 2)
                l->clear();
    }
    for (int i = 3; i <= 11; ++i)
        btnCierre[size_t(i)]->setEnabled(true);
    // Closing needs both a list of pending entries and a result marked cerrable. A listing in
    // another mode turns the closing buttons off.
    fijarCierreHabilitado(r.modo == ModoCierreCaja::Pendientes && r.cerrable);
    // ocultarFiguras has hidden the total, but the result can grant it even to this user.
    if (figurasOcultas_)
        etiNombre[11]->setVisible(r.mostrarTotal);
    // Stored before mostrarDiferencia, which compares the counted cash with ultimo_. The messages
    // come after this, when the window behind them already shows the new list.
    ultimo_ = r;
    mostrarDiferencia();
    // Parked tickets are unpaid, yet their cash method puts them in the
    // drawer's figures: said on screen and once as a warning.
    const QString aplazados =
        r.modo == ModoCierreCaja::Pendientes ? AvisoTicketsAplazados(TicketsAplazadosDe(r)) : QString();
    etiAplazados->setText(aplazados);
    etiAplazados->setVisible(!aplazados.isEmpty());
    if (!aplazados.isEmpty())
        Mensaje(aplazados, Botones::Aceptar, Icono::Exclamacion);
    if (r.modo == ModoCierreCaja::Pendientes && !avisoFacturaCierre_.isEmpty() && !r.filas.empty())
        Mensaje(avisoFacturaCierre_, Botones::Aceptar, Icono::Informacion);
    if (!r.MensajeCierre.isEmpty())
        Mensaje(r.MensajeCierre, Botones::Aceptar, Icono::Informacion);
    for (const QString& aviso : r.avisos)
        Mensaje(aviso, Botones::Aceptar, Icono::Exclamacion);
}

// Runs both when the counted cash changes and after each listing, since the difference depends on
// the two.
void frmCierreCaja::mostrarDiferencia()
{
    // A blind count (figures hidden from this user) shows no difference: it
    // would give the expected total away.
    etiDiferencia->setText(
        figurasOcultas_ ? QString() : TextoDiferenciaCaja(DiferenciaCaja(ultimo_, txtImporteCaja->text(), kPromptImporteCaja)));
}

// Sets the ordinary and the Cashlogy button alike, so callers need not know which of them is
// visible.
void frmCierreCaja::fijarCierreHabilitado(bool habilitado)
{
    btnCierre[1]->setEnabled(habilitado);
    btnCierre[13]->setEnabled(habilitado);
}

ListaImprimible frmCierreCaja::listaImprimible() const
{
    // The layout and the selection of the list on screen, with the closing's
    // own texts in every cell: a highlight never reaches a print or a file.
    ListaImprimible lista = ListaDeVista(lvListados);
    QList<int> visibles;
    for (int c = 0; c < pantalla_->columnCount(); ++c)
        if (!lvListados->isColumnHidden(c))
            visibles << c;
    for (int f = 0; f < lista.filas.size(); ++f) {
        // After a sort, a row of the view and a row of modelo_ differ: if view row 0 shows source
        // row 4, the texts are taken from row 4. Without this step they would land beside another
        // entry's selection.
        const int fuente = pantalla_->filaFuente(f);
        QStringList textos;
        for (int c : visibles)
            textos << modelo_.texto(fuente, c);
        lista.filas[f].textos = textos;
    }
    return lista;
}

void frmCierreCaja::ImprimirListaCierre()
{
    imprimirLista(false);
}

void frmCierreCaja::ImprimirSeleccionCierre()
{
    imprimirLista(true);
}

void frmCierreCaja::imprimirLista(bool soloSeleccion)
{
    // The PDF file chosen in the printer box stands for the program's
    // printer while the list prints.
    std::optional<ImpresoraProgramaEnPdf> pdf;
    // The optional is declared outside this block so that the PDF output lasts until ImprimirLista
    // has finished; it ends when the method returns.
    if (enArchivoPdf())
        pdf.emplace(PdfEnLugarDeImpresora{RutaPdfImpresion(windowTitle()), QString()}, windowTitle());
    ImprimirLista(listaImprimible(), windowTitle(), soloSeleccion, {}, {}, {}, {}, true, true);
}

// Takes its rows from listaImprimible, as the prints do, so file and paper carry the same texts.
// Without a path nothing is written.
void frmCierreCaja::GuardarListaCierreEnFichero()
{
    const QString ruta = ElegirFicheroGuardar(QStringLiteral("Listado en Fichero"),
                                              QStringLiteral("CierreCaja ") + etiNombre[1]->text() + QStringLiteral(".txt"),
                                              QStringLiteral("Archivos de texto (*.txt)"));
    if (ruta.isEmpty())
        return;
    ExportarListaTexto(listaImprimible(), ruta, windowTitle(), false, {}, {}, {}, {});
}

// Asks for the font and then the colour. Cancelling the font ends the method before the colour is
// asked for; leaving the colour empty keeps the new font with the old colour.
void frmCierreCaja::ElegirFuenteListaCierre()
{
    bool aceptada = false;
    const QFont fuente = QFontDialog::getFont(&aceptada, lvListados->font(), this, QStringLiteral("Fuente"));
    if (!aceptada)
        return;
    lvListados->setFont(fuente);
    const QString color = ElegirColorDialogo(QStringLiteral("Color"),
                                             lvListados->palette().color(QPalette::Text).name());
    if (!color.isEmpty()) {
        QPalette p = lvListados->palette();
        p.setColor(QPalette::Text, QColor(color));
        lvListados->setPalette(p);
    }
    lvListados->viewport()->update();
    lvListados->setFocus();
}

// Switches the mark of one ticket on or off. Taking it off needs no database. To set it, the
// ticket must pass MotivoNoDestacar and its total is worked out for the occasion; a refusal or an
// error leaves the row unmarked.
void frmCierreCaja::DestacarTicket()
{
    if (modelo_.rowCount() == 0)
        return;
    // The current row when it is selected, else the first selected one;
    // with no row chosen there is nothing to mark.
    const QModelIndexList elegidas = lvListados->selectionModel()->selectedRows();
    if (elegidas.isEmpty())
        return;
    // Qt keeps the current cell apart from the selection, so the current row can be one that was
    // just deselected with Ctrl and a click. Hence the separate test.
    const QModelIndex actual = lvListados->currentIndex();
    const bool actualElegida = actual.isValid() && lvListados->selectionModel()->isRowSelected(actual.row(), {});
    const int fila = pantalla_->filaFuente(actualElegida ? actual.row() : elegidas.first().row());
    // A negative row must not reach the cast to size_t below, where it would become a huge index.
    if (fila < 0)
        return;
    if (pantalla_->destacada(fila)) {
        pantalla_->destacar(fila, {});
        return;
    }
    const FilaCierreCaja& f = modelo_.resultado().filas[size_t(fila)];
    QString texto;
    try {
        dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
        const QString motivo = MotivoNoDestacar(bd, f);
        if (!motivo.isEmpty()) {
            Mensaje(motivo, Botones::Aceptar, Icono::Informacion);
            return;
        }
        const double total = TotalDestacadoTicket(bd, f.numero, aj_);
        texto = TextoImporteCierre(total, aj_, chkDual->isChecked());
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    pantalla_->destacar(fila, texto);
    // The total's column is widened to its text and half a centimetre; never narrowed.
    const int ancho = lvListados->fontMetrics().horizontalAdvance(texto) + qRound(0.5 * logicalDpiX() / 2.54);
    // At 96 dots per inch the added half centimetre is 19 pixels: 0.5 * 96 / 2.54 = 18.9, rounded.
    if (ancho > lvListados->columnWidth(ccBase0))
        lvListados->setColumnWidth(ccBase0, ancho);
}

// ---- Filters and choices -----------------------------------------------------

void frmCierreCaja::chkFacturado_Click()
{
    // Ticking swaps the choice of invoice type for the two filters of invoiced closings. Unticking
    // hides and resets them and turns closing off until a new listing allows it, because the list
    // on screen may still come from the other setting.
    const bool marcado = chkFacturado->isChecked();
    cmdElegirFacturacion->setVisible(!marcado);
    if (marcado) {
        chkFranjaFecha->show();
        chkFac->show();
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{chkFranjaFecha, lblFecha1, lblFecha2, txtFecha1, txtFecha2,
                                                      txtNumFac, chkFac})
        w->hide();
    // Each change runs its own handler through toggled. With the tick gone, those handlers just
    // hide their fields, so they agree with the loop above.
    chkFac->setChecked(false);
    chkFranjaFecha->setChecked(false);
    fijarCierreHabilitado(false);
}

// The invoice number and the date range exclude each other. Ticking this box unticks the other,
// whose handler runs at once with its tick gone, hides the date fields and changes no further box,
// so the calls end there.
void frmCierreCaja::chkFac_Click()
{
    if (chkFac->isChecked()) {
        txtNumFac->show();
        chkFranjaFecha->setChecked(false);
    } else {
        txtNumFac->hide();
    }
}

void frmCierreCaja::chkFranjaFecha_Click()
{
    const bool marcado = chkFranjaFecha->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lblFecha1, lblFecha2, txtFecha1, txtFecha2})
        w->setVisible(marcado);
    // The number is wiped as well as hidden, so an earlier one does not come back when chkFac is
    // ticked again.
    if (marcado) {
        txtNumFac->hide();
        txtNumFac->clear();
        chkFac->setChecked(false);
    }
}

// The entries were built in Form_Load as code, dash and name. The code is taken from that text and
// the name is read from the Empleados table, so the format and ExtraerCodigo must fit together.
void frmCierreCaja::comEmpleado_Click()
{
    const qint32 codigo = ExtraerCodigo(comEmpleado->currentText());
    txtEmpleado->setText(LeerCampoTabla(QStringLiteral("Empleados"), codigo, QStringLiteral("Nombre"), false, false));
}

void frmCierreCaja::btnElegirEmpleado_Click()
{
    Esperar(50);
    ElegirEmpleadoCierre();
}

// The picker lives in an inner block and is gone before the combo box changes; its answer is
// copied out first. Nothing changes if the user cancels or if no entry has the chosen code.
void frmCierreCaja::ElegirEmpleadoCierre()
{
    std::optional<qint32> elegido;
    {
        frmElegirEmpleado picker(this);
        picker.exec();
        if (picker.Eleccion)
            elegido = ConvertirTextoALong(picker.Resultado);
        QApplication::processEvents();
    }
    if (!elegido)
        return;
    // The entry of exactly that code: code 1 never picks the entry of code 12.
    for (int i = 0; i < comEmpleado->count(); ++i)
        if (ExtraerCodigo(comEmpleado->itemText(i)) == *elegido) {
            // Setting the index that is already current emits no signal, so the handler is called
            // directly. It puts the employee's name back even if the text field was edited in
            // between.
            if (comEmpleado->currentIndex() == i)
                comEmpleado_Click();
            else
                comEmpleado->setCurrentIndex(i);
            return;
        }
}

// Needs the last entry to be current, to carry no printer name and not to be alone. With two
// printers the box has three entries, and index 2 gives true.
bool frmCierreCaja::enArchivoPdf() const
{
    // Chosen among printers: the one entry of a computer without any is no
    // choice, and its prints say which printer they could not reach.
    return comImpresora && comImpresora->count() > 1 && comImpresora->currentIndex() == comImpresora->count() - 1
           && comImpresora->currentData().toString().isEmpty();
}

void frmCierreCaja::comImpresora_Click()
{
    // The PDF file leaves the program's printer as it is, and has no properties.
    const QString nombre = comImpresora->currentData().toString();
    if (!nombre.isEmpty())
        FijarImpresoraPrograma(SuperficieImpresion::EnImpresora(nombre));
    btnPropiedades->setEnabled(!nombre.isEmpty());
}

// ---- Side commands -----------------------------------------------------------

void frmCierreCaja::cmdAbrirCajon_Click()
{
    AbrirCajon();
    Esperar(100);
    QApplication::processEvents();
}

// With Cashlogy active the request goes to the machine and the field is left as it is. Otherwise
// the count is made by hand in frmArqueo, whose mode "2" starts from the field's text, and an
// accepted total replaces it.
void frmCierreCaja::cmdArqueo_Click()
{
    if (LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ActivarCashLogy")) == QLatin1String("Si")) {
        EnviarGestionReducidaCashlogy();
        return;
    }
    bool aceptado = false;
    QString cifra;
    {
        // The dialog ends with this block, so its answer is copied to the two locals before that.
        frmArqueo arqueo(this);
        arqueo.modelo = QStringLiteral("2");
        arqueo.TextoInicial = txtImporteCaja->text();
        arqueo.exec();
        aceptado = arqueo.Eleccion;
        cifra = arqueo.Resultado1;
    }
    if (!aceptado)
        return;
    txtImporteCaja->setText(cifra);
    // The field must have the focus before Tab is sent: leaving it is what makes eventFilter note
    // it in campoTeclado_.
    txtImporteCaja->setFocus();
    // Leaving the field as the user would: the keypad then writes to it.
    EnviarTeclas(QStringLiteral("{TAB}"), true);
}

void frmCierreCaja::cmdHistoricos_Click()
{
    frmHistoricos historicos(this);
    // The till's code is read back from the label, so the text InicializarCierreCaja puts there
    // must keep a form that ExtraerCodigo can read.
    historicos.caja = QString::number(ExtraerCodigo(etiNombre[0]->text()));
    historicos.exec();
}

void frmCierreCaja::btnPropiedades_Click()
{
    EleccionImpresora eleccion;
    eleccion.impresora = ImpresoraPrograma().nombre();
    if (!mostrarDialogoImpresora(0, 1, eleccion))
        return;
    // The function captures the choice by value because it is handed to the printer object and
    // must not depend on a local variable of this method.
    FijarImpresoraPrograma(SuperficieImpresion::EnImpresora(
        eleccion.impresora, [eleccion](QPrinter& p) { AplicarEleccionImpresora(p, eleccion); }));
}

// ---- Commands ----------------------------------------------------------------

void frmCierreCaja::noDisponible(const QString& orden)
{
    // Works from the caption of a button: the ampersand of its shortcut and the outer blanks go,
    // so "2. Imprimir Resumen Diario " is quoted without its last blank.
    QString descripcion = orden;
    descripcion.remove(QLatin1Char('&'));
    Mensaje(QStringLiteral("«") + descripcion.trimmed() +
                QStringLiteral("» todavía no está disponible en esta versión del programa."),
            Botones::Aceptar, Icono::Informacion);
}

// Commands 0, 1, 2, 12 and 13 are dealt with in the switch and return from there. The rest, 3 to
// 11, leave it and look up their function in imprimirListado under the same number.
void frmCierreCaja::btnCierre_Click(int Index)
{
    if (Index < 0 || Index > 13)
        return;
    switch (Index) {
    case 0: MostrarCierreCaja(); return;
    case 1: {
        if (Mensaje(TextoConfirmarCierre(), Botones::AceptarCancelar, Icono::Pregunta, kTituloConfirmarCierre) !=
            Respuesta::Aceptar)
            return;
        cerrarCaja(false);
        return;
    }
    case 2: close(); return;
    case 12: {
        // close() runs closeEvent and comes back, so the method goes on after it. With automatic
        // copies set to "No" it ends there; otherwise the copy is made and the main window is
        // closed as well.
        close();
        if (LeerConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("CopiasSeguridadAutomaticas")) ==
            QLatin1String("No"))
            return;
        CopiaSeguridadAutomatica();
        if (QMainWindow* principal = FormularioPrincipal())
            principal->close();
        return;
    }
    case 13: {
        // If the machine is not ready, this press just reports it and starts the connection. The
        // closing is not queued: the user has to press again.
        if (!CashlogyPreparado) {
            Mensaje(kCashlogyNoIniciado, Botones::Aceptar, Icono::Ninguno);
            ConectarCashlogy();
            return;
        }
        // The old reply is wiped before the order is sent, so that the timer cannot take it for
        // the answer to this closing. The clock for the time limit starts next, and the reply is
        // then polled every 100 ms.
        fmCashLogy::instancia().txtRespuesta.clear();
        EnviarCierreCashlogy();
        esperaCashlogy_.start();
        tmrCashlogy.start(100);
        return;
    }
    default: break;
    }
    // The prints of "Paso 2".
    const auto imprimir = imprimirListado.find(Index);
    // An entry can exist and still hold an empty function, and calling that would throw. Both
    // cases end in noDisponible.
    if (imprimir != imprimirListado.end() && imprimir->second)
        imprimir->second();
    else
        noDisponible(btnCierre[size_t(Index)]->text());
    QApplication::processEvents();
}

// Makes one check of the machine's reply. While it is classed as Esperando and the limit has not
// passed, the method returns and the timer goes on. After that, just the class Cerrar leads to
// cerrarCaja; another reply, or none in time, ends in a message and the closing is not run.
void frmCierreCaja::tmrCashlogy_Timer()
{
    const QString respuesta = fmCashLogy::cargada() ? fmCashLogy::instancia().txtRespuesta : QString();
    const RespuestaCierreCashlogy clase = ClasificarRespuestaCierreCashlogy(respuesta);
    if (clase == RespuestaCierreCashlogy::Esperando) {
        // A positive esperaCierreCashlogyMs takes precedence. Otherwise five seconds are added to
        // gestionMs: a value of 60000 would give a limit of 65000 ms.
        const int limite = esperaCierreCashlogyMs > 0 ? esperaCierreCashlogyMs : Tiempos().gestionMs + 5000;
        if (esperaCashlogy_.elapsed() < limite)
            return;
    }
    // Stopped before acting on the reply, because cerrarCaja processes events and another tick
    // would act on the same reply again.
    tmrCashlogy.stop();
    if (clase == RespuestaCierreCashlogy::Cerrar) {
        cerrarCaja(true);
        return;
    }
    Mensaje(TextoCierreCashlogyNoHecho(respuesta), Botones::Aceptar, Icono::Exclamacion);
}

// The common end of both closings: it runs the closing, then the Z report, then the ticket step,
// and closes the window. The order matters because the report depends on the answer of
// ejecutarCierreZ; without that function cerrada stays false and no report follows.
void frmCierreCaja::cerrarCaja(bool secuenciaCashlogy)
{
    bool cerrada = false;
    if (ejecutarCierreZ)
        cerrada = ejecutarCierreZ();
    else
        noDisponible(QStringLiteral("Cerrar Caja"));
    // A failed run has said why; no Z report stands for a closing that did not happen.
    const bool imprimirZ = chk_ImprimirZ->isChecked() && (!secuenciaCashlogy || !figurasOcultas_);
    // In the Cashlogy sequence a user with hidden figures gets no Z report, even with the box
    // ticked. In the ordinary one, the box alone decides once the closing is done.
    if (cerrada && imprimirZ) {
        if (imprimirInformeCierre)
            imprimirInformeCierre(true);
        else
            noDisponible(QStringLiteral("Imprimir Z"));
    }
    // This step belongs to the ordinary closing; the Cashlogy sequence passes it by.
    // PasoLroeTickets decides from the stored "foral" setting whether it applies.
    if (!secuenciaCashlogy && PasoLroeTickets(LeerConfiguracion(QStringLiteral("tBai"), QStringLiteral("foral")))) {
        if (prepararLoreTickets)
            prepararLoreTickets();
        else
            noDisponible(QStringLiteral("Envío LROE"));
    }
    QApplication::processEvents();
    // Goes through closeEvent, which also saves the state of the Z box for the next opening.
    close();
}

} // namespace brv
