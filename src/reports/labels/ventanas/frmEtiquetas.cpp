/*
 * Shows the label window and starts its print runs, in a form decided by tabla and
 * NombreDocumento: a range of records, the lines of a document, four free lines, or receipts for a
 * bank file. The constructor creates the controls for all forms, and the first show hides, renames
 * and sizes them, so both values must be set before the window is shown. Printing goes from
 * btnImprimir_Click, which checks the range, to imprimirTirada, which copies the controls into an
 * EntradaTirada, picks a printer or a PDF file and calls the matching run. While a run is under
 * way, imprimiendo_ blocks a second one and turns a request to close into cerrarAlTerminar_, which
 * is carried out at the end.
 */
#include "reports/labels/ventanas/frmEtiquetas.h"

#include "core/Dialogos.h"
#include "core/ImprimirListas.h"
#include "core/ModClaves.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Rutas.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "core/ventanas/frmCarpetas.h"
#include "platform/print/Superficie.h"
#include "platform/print/Impresoras.h"
#include "platform/settings/Configuracion.h"
#include "printing/CanalTicket.h"
#include "reports/labels/ventanas/frmOpcionesEtiquetas.h"
#include "ui/dialogs/ModCmnDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brv {

namespace {

constexpr int kAltoControlEtiquetas = 40;
// These texts are compared with tabla, and the one for receipts is also passed on as a table name
// to lookups, so they are data and not captions to reword.
const QString kModoArticulos = QStringLiteral("Articulos");
const QString kModoRecibos = QStringLiteral("Recibos de Clientes");
const QString kModoSolo = QStringLiteral("Solo");
// The first entry of both price lists. The run receives the chosen entry as text, not as an index.
const QString kNivelConIva = QStringLiteral("PVP1 con IVA");

QLabel* RotuloEtiquetas(const QString& texto, QWidget* padre, const QString& nombre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setMinimumHeight(24);
    return l;
}

// The index becomes part of the object name and is also the field's key in bdCampo. The length
// given here is a starting value for the range fields, as configura_modo() sets theirs again.
QLineEdit* CampoEtiquetas(QWidget* padre, int indice, int largo)
{
    auto* t = new QLineEdit(padre);
    t->setObjectName(QStringLiteral("bdCampo%1").arg(indice));
    t->setMaxLength(largo);
    t->setMinimumHeight(kAltoControlEtiquetas);
    return t;
}

QComboBox* ListaEtiquetas(QWidget* padre, const QString& nombre, int ancho)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setMinimumHeight(kAltoControlEtiquetas);
    c->setMinimumWidth(ancho);
    c->setMaxVisibleItems(15);
    return c;
}

// A width in twips as pixels, but never narrower than its text needs.
int AnchoEtiquetas(const QWidget* w, int twips, const QString& muestra)
{
    // The 18 pixels leave room for the frame and margins around the text. If the twips come to 94
    // pixels and the sample text measures 130, the result is 148.
    return std::max(TwipsAPixeles(twips), w->fontMetrics().horizontalAdvance(muestra) + 18);
}

} // namespace

frmEtiquetas::frmEtiquetas(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("frmEtiquetas"));
    setStyleSheet(QStringLiteral("QCheckBox, QRadioButton { min-height: 40px; } "
                                 "QCheckBox::indicator, QRadioButton::indicator { width: 24px; height: 24px; }"));
    // Only the controls are made here. What depends on tabla waits for the first show, when the
    // opener has had time to set it.
    construir();
}

frmEtiquetas::~frmEtiquetas()
{
    // Covers a window destroyed while the wait pointer is still showing.
    RestablecerPuntero();
}

void frmEtiquetas::construir()
{
    // Field numbers do not follow the rows of the grid: 6 to 9 are the free lines in rows 0 to 3,
    // 1 and 2 the range in rows 4 and 5, 5 the folder in row 8, 3 and 4 the start place in row 9,
    // and 0 the copies in row 10.
    rejilla_ = new QGridLayout;
    rejilla_->setHorizontalSpacing(6);
    rejilla_->setVerticalSpacing(4);
    // The column of the names beside the codes takes the spare width when the window grows.
    rejilla_->setColumnStretch(2, 1);

    // The four lines of a single label.
    for (int i = 6; i <= 9; ++i) {
        // Field 6 is captioned "Linea 1:" and sits in row 0, field 9 is "Linea 4:" in row 3.
        etiCampo[i] = RotuloEtiquetas(QStringLiteral("Linea %1:").arg(i - 5), this, QStringLiteral("etiCampo%1").arg(i));
        bdCampo[i] = CampoEtiquetas(this, i, 40);
        rejilla_->addWidget(etiCampo[i], i - 6, 0);
        rejilla_->addWidget(bdCampo[i], i - 6, 1, 1, 3);
    }
    // The range rows.
    for (int i = 1; i <= 2; ++i) {
        etiCampo[i] = RotuloEtiquetas(QString(), this, QStringLiteral("etiCampo%1").arg(i));
        bdCampo[i] = CampoEtiquetas(this, i, 6);
        etiNombre[i] = RotuloEtiquetas(QString(), this, QStringLiteral("etiNombre%1").arg(i));
        etiNombre[i]->setFrameShape(QFrame::StyledPanel);
        etiNombre[i]->setMinimumHeight(kAltoControlEtiquetas);
        btnBuscar[i] = new QPushButton(QStringLiteral("..."), this);
        btnBuscar[i]->setObjectName(QStringLiteral("btnBuscar%1").arg(i));
        btnBuscar[i]->setToolTip(QStringLiteral("Buscar (F4)"));
        btnBuscar[i]->setFixedSize(48, kAltoControlEtiquetas);
        // Without focus of its own, the button leaves the cursor in the code field when clicked,
        // so the field's lost-focus lookup does not run before the search opens.
        btnBuscar[i]->setFocusPolicy(Qt::NoFocus);
        rejilla_->addWidget(etiCampo[i], 3 + i, 0);
        rejilla_->addWidget(bdCampo[i], 3 + i, 1);
        rejilla_->addWidget(etiNombre[i], 3 + i, 2);
        rejilla_->addWidget(btnBuscar[i], 3 + i, 3);
        connect(btnBuscar[i], &QPushButton::clicked, this, [this, i] { btnBuscar_Click(i); });
    }
    // One search hint for both range fields.
    timerBuscar[1] = new QTimer(this);
    // The timer repeats until it is stopped, so the F4 hint comes back within a quarter of a
    // second after a mouse movement has cleared the status bar.
    timerBuscar[1]->setInterval(250);
    connect(timerBuscar[1], &QTimer::timeout, this, [this] { timerBuscar_Timer(1); });

    chkDatosEnvio = new QCheckBox(QStringLiteral("Usar Datos de Envío"), this);
    chkDatosEnvio->setObjectName(QStringLiteral("chkDatosEnvio"));
    // Stays hidden unless configura_modo() finds the customers' table. entradaTirada() checks that
    // visibility too, so a hidden tick has no effect.
    chkDatosEnvio->setVisible(false);
    rejilla_->addWidget(chkDatosEnvio, 6, 1, 1, 3);

    // The bank-file rows.
    etiCampo[11] = RotuloEtiquetas(QStringLiteral("Estado:"), this, QStringLiteral("etiCampo11"));
    comEstado = ListaEtiquetas(this, QStringLiteral("comEstado"), 150);
    etiCampo[10] = RotuloEtiquetas(QStringLiteral("Moneda:"), this, QStringLiteral("etiCampo10"));
    etiNombre[0] = RotuloEtiquetas(QString(), this, QStringLiteral("etiNombre0"));
    auto* estado = new QHBoxLayout;
    estado->addWidget(comEstado);
    estado->addSpacing(20);
    estado->addWidget(etiCampo[10]);
    estado->addSpacing(6);
    estado->addWidget(etiNombre[0]);
    estado->addStretch();
    rejilla_->addWidget(etiCampo[11], 7, 0);
    rejilla_->addLayout(estado, 7, 1, 1, 3);
    etiCampo[61] = RotuloEtiquetas(QStringLiteral("Carpeta Destino:"), this, QStringLiteral("etiCampo61"));
    // A folder path as long as the system allows: a longer default never gets cut.
    bdCampo[5] = CampoEtiquetas(this, 5, 32767);
    btnAbrir[5] = new QPushButton(QStringLiteral("..."), this);
    btnAbrir[5]->setObjectName(QStringLiteral("btnAbrir5"));
    btnAbrir[5]->setToolTip(QStringLiteral("Elegir la carpeta"));
    btnAbrir[5]->setFixedSize(48, kAltoControlEtiquetas);
    connect(btnAbrir[5], &QPushButton::clicked, this, [this] { btnAbrir_Click(5); });
    rejilla_->addWidget(etiCampo[61], 8, 0);
    rejilla_->addWidget(bdCampo[5], 8, 1, 1, 2);
    rejilla_->addWidget(btnAbrir[5], 8, 3);
    // The bank-file controls start hidden, and the receipts mode shows this same set again. A
    // control added to these rows belongs in both lists.
    for (QWidget* w : std::initializer_list<QWidget*>{etiCampo[11], comEstado, etiCampo[10], etiNombre[0],
                                                      etiCampo[61], bdCampo[5], btnAbrir[5]})
        w->setVisible(false);

    // Where the first label goes.
    etiCampo[80] = RotuloEtiquetas(QStringLiteral("Empezar a imprimir desde:"), this, QStringLiteral("etiCampo80"));
    etiCampo[3] = RotuloEtiquetas(QStringLiteral("FILA:"), this, QStringLiteral("etiCampo3"));
    etiCampo[4] = RotuloEtiquetas(QStringLiteral("COLUMNA:"), this, QStringLiteral("etiCampo4"));
    // Two characters are enough for the start place, which also caps a typed row or column at 99.
    bdCampo[3] = CampoEtiquetas(this, 3, 2);
    bdCampo[4] = CampoEtiquetas(this, 4, 2);
    bdCampo[3]->setFixedWidth(56);
    bdCampo[4]->setFixedWidth(56);
    auto* inicio = new QHBoxLayout;
    inicio->addWidget(etiCampo[3]);
    inicio->addWidget(bdCampo[3]);
    inicio->addSpacing(16);
    inicio->addWidget(etiCampo[4]);
    inicio->addWidget(bdCampo[4]);
    inicio->addStretch();
    rejilla_->addWidget(etiCampo[80], 9, 0);
    rejilla_->addLayout(inicio, 9, 1, 1, 3);

    // Copies and printer.
    etiCampo[5] = RotuloEtiquetas(QStringLiteral("Copias:"), this, QStringLiteral("etiCampo5"));
    bdCampo[0] = CampoEtiquetas(this, 0, 2);
    bdCampo[0]->setFixedWidth(56);
    // The step is added first and the result then held within the limits: at 99 a step up leaves
    // 99, and at 1 a step down leaves 1. A number typed outside the range is brought back inside
    // by the next step.
    UpDown1 = CrearFlechasCampo(this, QStringLiteral("UpDown1"), kAltoControlEtiquetas, [this](int paso) {
        const int n = std::clamp(ConvertirTextoAInteger(bdCampo[0]->text()) + paso, 1, kMaximoCopiasEtiquetas);
        bdCampo[0]->setText(QString::number(n));
    });
    etiCampo[60] = RotuloEtiquetas(QStringLiteral("Impresora:"), this, QStringLiteral("etiCampo60"));
    comImpresora = ListaEtiquetas(this, QStringLiteral("comImpresora"), 200);
    btnPropiedades = new QPushButton(QStringLiteral("..."), this);
    btnPropiedades->setObjectName(QStringLiteral("btnPropiedades"));
    btnPropiedades->setToolTip(QStringLiteral("Propiedades de la impresora"));
    btnPropiedades->setFixedSize(48, kAltoControlEtiquetas);
    btnPropiedades->setEnabled(false);
    auto* copias = new QHBoxLayout;
    copias->addWidget(bdCampo[0]);
    copias->addWidget(UpDown1);
    copias->addSpacing(16);
    copias->addWidget(etiCampo[60]);
    copias->addWidget(comImpresora, 1);
    copias->addWidget(btnPropiedades);
    rejilla_->addWidget(etiCampo[5], 10, 0);
    rejilla_->addLayout(copias, 10, 1, 1, 3);

    btnImprimir = CrearBotonTactil(QStringLiteral("&Imprimir"), this, 120, 48);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnOpciones = CrearBotonTactil(QStringLiteral("&Opciones ..."), this, 120, 48);
    btnOpciones->setObjectName(QStringLiteral("btnOpciones"));
    btnTeclado = CrearBotonTactil(QStringLiteral("Teclado"), this, 120, 48);
    btnTeclado->setObjectName(QStringLiteral("btnTeclado"));
    btnTeclado->setToolTip(QStringLiteral("Activa la ventana del teclado en pantalla"));
    btnSalir = CrearBotonTactil(QStringLiteral("&Salir"), this, 120, 48);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnImprimir);
    botones->addWidget(btnOpciones);
    botones->addWidget(btnTeclado);
    botones->addStretch();
    botones->addWidget(btnSalir);

    // The label models, with the price levels beside models 2 and 3.
    bandaModelos = new QFrame(this);
    bandaModelos->setObjectName(QStringLiteral("bandaModelos"));
    bandaModelos->setFrameShape(QFrame::StyledPanel);
    auto* modelos = new QGridLayout(bandaModelos);
    modelos->setVerticalSpacing(0);
    etiCampo[0] = RotuloEtiquetas(QStringLiteral("Modelo de etiquetas:"), bandaModelos, QStringLiteral("etiCampo0"));
    // The four buttons share bandaModelos as parent, and Qt treats radio buttons with one parent
    // as an exclusive group, so choosing one releases the others.
    optModelo1 = new QRadioButton(QStringLiteral("&Codigo Barras, Referencia y Descripción"), bandaModelos);
    optModelo2 = new QRadioButton(QStringLiteral("Codigo &Barras, Referencia, Descripción y Precio"), bandaModelos);
    optModelo3 = new QRadioButton(QStringLiteral("&Referencia, Descripción y Precio"), bandaModelos);
    optModelo4 = new QRadioButton(QStringLiteral("Referencia y &Descripción"), bandaModelos);
    optModelo2->setChecked(true);
    // The models fill rows 1 to 4 of the band under its title, which is why the price lists placed
    // below in rows 2 and 3 line up with models 2 and 3.
    QRadioButton* opciones[4] = {optModelo1, optModelo2, optModelo3, optModelo4};
    for (int i = 0; i < 4; ++i) {
        opciones[i]->setObjectName(QStringLiteral("optModelo%1").arg(i + 1));
        modelos->addWidget(opciones[i], i + 1, 0);
    }
    comPVP2 = ListaEtiquetas(bandaModelos, QStringLiteral("comPVP2"), 160);
    comPVP3 = ListaEtiquetas(bandaModelos, QStringLiteral("comPVP3"), 160);
    chkDual = new QCheckBox(bandaModelos);
    chkDual->setObjectName(QStringLiteral("chkDual"));
    modelos->addWidget(etiCampo[0], 0, 0, 1, 2);
    modelos->addWidget(comPVP2, 2, 1);
    modelos->addWidget(comPVP3, 3, 1);
    modelos->addWidget(chkDual, 4, 1);
    modelos->setColumnStretch(2, 1);

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(10, 8, 10, 8);
    todo->setSpacing(8);
    todo->addLayout(rejilla_);
    todo->addLayout(botones);
    todo->addWidget(bandaModelos);
    todo->addStretch();

    // This loop must follow the creation of the last field, because it reaches just what bdCampo
    // holds by then. The filter brings focus, keys and mouse movement to eventFilter().
    for (auto& [i, c] : bdCampo) {
        c->installEventFilter(this);
        c->setMouseTracking(true);
    }
    // Without mouse tracking Qt reports movement only while a button is held, and the hints in the
    // status bar would not follow the pointer.
    for (QWidget* b : {static_cast<QWidget*>(btnImprimir), static_cast<QWidget*>(btnSalir)}) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    // The background and the captions are watched as well, so that moving off a button onto them
    // clears its hint.
    std::vector<QWidget*> zonas{this, bandaModelos};
    for (auto& [i, l] : etiCampo)
        zonas.push_back(l);
    for (auto& [i, l] : etiNombre)
        zonas.push_back(l);
    for (QWidget* z : zonas) {
        z->setMouseTracking(true);
        z->installEventFilter(this);
    }

    connect(btnImprimir, &QPushButton::clicked, this, &frmEtiquetas::btnImprimir_Click);
    connect(btnOpciones, &QPushButton::clicked, this, &frmEtiquetas::btnOpciones_Click);
    connect(btnTeclado, &QPushButton::clicked, this, &frmEtiquetas::btnTeclado_Click);
    connect(btnSalir, &QPushButton::clicked, this, &frmEtiquetas::btnSalir_Click);
    connect(btnPropiedades, &QPushButton::clicked, this, &frmEtiquetas::btnPropiedades_Click);
    // activated is sent for a choice made by the user and not for an index set in code, so filling
    // the list does not change the program's printer.
    connect(comImpresora, &QComboBox::activated, this, &frmEtiquetas::comImpresora_Change);
    // Offers the window's keys to teclaVentana(), whose true answer means that the key has been
    // used up.
    teclas_ = new VistaPreviaTeclado(this, [this](QKeyEvent* e) { return teclaVentana(e); });
}

// ---- Load, mode and activation --------------------------------------------------

void frmEtiquetas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Loading happens on the first show alone, while activation follows each one. The flag goes up
    // before the call, so a show event arriving during the load cannot start a second one.
    if (!cargaHecha_) {
        cargaHecha_ = true;
        Form_Load();
    }
    Form_Activate();
}

void frmEtiquetas::Form_Load()
{
    try {
        // Goes first because the sizing and centring below depend on which controls the mode
        // leaves visible.
        configura_modo();
        // The window's size follows its mode; then it goes to the middle of the main window.
        adjustSize();
        if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()))
            marco->adjustSize();
        CentrarFormulario(this);
        // Set before the database is opened; a failure from here on turns it back to false, and
        // Form_Activate() then closes the window instead of offering it half loaded.
        CargaCorrecta = true;
        // 99 stands for no field visited yet, and the keyboard button does nothing while it lasts.
        CampoActual = 99;
        AbrirBaseDatosEmpresaAbierta();
        // Clears the fields before the three starting values of 1 are written; the other way round
        // they would be lost.
        limpia_formulario();
        bdCampo[0]->setText(QStringLiteral("1"));
        bdCampo[3]->setText(QStringLiteral("1"));
        bdCampo[4]->setText(QStringLiteral("1"));
        llenarImpresoras();
    } catch (const std::exception& e) {
        CargaCorrecta = false;
        MostrarError(e);
    }
}

void frmEtiquetas::configura_modo()
{
    // The two currency names come from the settings, and an empty one falls back to a fixed word.
    // They are used for the caption of chkDual only.
    QString a = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaPrincipal"));
    QString b = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaSecundaria"));
    if (a.isEmpty())
        a = QStringLiteral("Euros");
    if (b.isEmpty())
        b = QStringLiteral("Pesetas");
    comEstado->clear();
    comEstado->addItems({QStringLiteral("Todos"), QStringLiteral("Pagado"), QStringLiteral("Pendiente")});
    comEstado->setCurrentIndex(0);
    // This is more than a caption: btnImprimir_Click() compares it with "Pesetas" to decide the
    // currency of the bank file. It therefore uses fixed words and not the names read from the
    // settings.
    etiNombre[0]->setText(MonedaPrincipal == 1 ? QStringLiteral("Pesetas") : QStringLiteral("Euros"));
    // Each list ends up with ten entries: the price with tax at index 0, then "PVP 1" to "PVP 9"
    // at the index of their number.
    for (QComboBox* c : {comPVP2, comPVP3}) {
        c->clear();
        c->addItem(kNivelConIva);
        for (int i = 1; i <= 9; ++i)
            c->addItem(QStringLiteral("PVP %1").arg(i));
        c->setCurrentIndex(0);
    }
    // The order of the names turns with MonedaPrincipal. With both settings empty, 1 gives
    // "Precios en Pesetas y Euros" and other values give "Precios en Euros y Pesetas".
    chkDual->setText(MonedaPrincipal == 1 ? QStringLiteral("&Precios en ") + b + QStringLiteral(" y ") + a
                                          : QStringLiteral("&Precios en ") + a + QStringLiteral(" y ") + b);
    chkDual->setChecked(MonedaDual);

    // Fits the two range rows to the kind of key. The sample text stands for the widest entry
    // expected, so 13 letters M make room for a reference and six digits for a code, even when the
    // twip width is too small for the font.
    const auto rangos = [this](const QString& desde, const QString& hasta, int largo, int anchoTitulo,
                               int anchoCampo, const QString& muestra) {
        etiCampo[1]->setText(desde);
        etiCampo[2]->setText(hasta);
        for (int i = 1; i <= 2; ++i) {
            etiCampo[i]->setMinimumWidth(AnchoEtiquetas(etiCampo[i], anchoTitulo, etiCampo[i]->text()));
            bdCampo[i]->setMaxLength(largo);
            bdCampo[i]->setFixedWidth(AnchoEtiquetas(bdCampo[i], anchoCampo, muestra));
            etiNombre[i]->setMinimumWidth(260);
        }
    };
    const auto lineas = [this](bool visibles) {
        for (int i = 6; i <= 9; ++i) {
            etiCampo[i]->setVisible(visibles);
            bdCampo[i]->setVisible(visibles);
        }
    };
    // The free lines were created visible, so they are hidden here for all modes and shown again
    // in the single-label one.
    lineas(false);
    if (tabla == kModoArticulos) {
        setWindowTitle(QStringLiteral("Etiquetas de Artículos"));
        rangos(QStringLiteral("Desde Referencia:"), QStringLiteral("Hasta Referencia:"), 13, 1365, 1410,
               QStringLiteral("MMMMMMMMMMMMM"));
        bandaModelos->setVisible(true);
        // A document has no range to type. The first row goes, and the caption of the second
        // becomes a heading that names the document.
        if (!NombreDocumento.isEmpty()) {
            mostrarFila(1, false);
            for (QWidget* w : std::initializer_list<QWidget*>{bdCampo[2], etiNombre[2], btnBuscar[2]})
                w->setVisible(false);
            etiCampo[2]->setText(QStringLiteral("Etiquetas del ") + PasarASingular(NombreDocumento)
                                 + QStringLiteral(" número ") + NumeroDocumento);
            QFont negrita = etiCampo[2]->font();
            negrita.setPointSize(10);
            negrita.setBold(true);
            etiCampo[2]->setFont(negrita);
            etiCampo[2]->setMinimumSize(TwipsAPixeles(6800), TwipsAPixeles(360));
            // Adding the caption again moves it from its single cell to the full width of row 5,
            // whose other controls have just been hidden.
            rejilla_->addWidget(etiCampo[2], 5, 0, 1, 4);
        }
    } else if (tabla == kModoRecibos) {
        setWindowTitle(QStringLiteral("Disco para Bancos según norma 19"));
        rangos(QStringLiteral("Desde Recibo Nº:"), QStringLiteral("Hasta Recibo Nº:"), 6, 1365, 870,
               QStringLiteral("999999"));
        bandaModelos->setVisible(false);
        for (QWidget* w : std::initializer_list<QWidget*>{etiCampo[11], comEstado, etiCampo[10], etiNombre[0],
                                                          etiCampo[61], bdCampo[5], btnAbrir[5]})
            w->setVisible(true);
        // The receipts go to a file, so the start place, copies, printer and label options have no
        // use here. The same button then starts the bank file under another caption.
        for (QWidget* w : std::initializer_list<QWidget*>{etiCampo[5], bdCampo[0], UpDown1, etiCampo[80],
                                                          etiCampo[3], etiCampo[4], bdCampo[3], bdCampo[4],
                                                          etiCampo[60], comImpresora, btnPropiedades, btnOpciones})
            w->setVisible(false);
        btnImprimir->setText(QStringLiteral("&Procesar"));
    } else if (tabla == kModoSolo) {
        setWindowTitle(QStringLiteral("Etiquetas"));
        // Both range rows go, and with them the required-field checks, which btnImprimir_Click()
        // skips for this mode.
        mostrarFila(1, false);
        mostrarFila(2, false);
        lineas(true);
        bandaModelos->setVisible(false);
        // The start place a little lower, under the lines.
        rejilla_->setRowMinimumHeight(4, TwipsAPixeles(255));
    } else {
        setWindowTitle(QStringLiteral("Etiquetas de ") + tabla);
        // Other tables are keyed by a number of up to six digits. The model band is hidden for
        // them, though its default choice still travels in the EntradaTirada.
        rangos(QStringLiteral("Desde Código:"), QStringLiteral("Hasta Código:"), 6, 1050, 870, QStringLiteral("999999"));
        bandaModelos->setVisible(false);
        chkDatosEnvio->setVisible(tabla == QLatin1String("Clientes"));
    }

    // The tab order: the lines of a single label, or the range, first.
    std::vector<QWidget*> orden;
    // The free lines enter the order in the one mode that shows them. Hidden controls can stay in
    // the list below, because Tab passes over them.
    if (tabla == kModoSolo)
        for (int i = 6; i <= 9; ++i)
            orden.push_back(bdCampo[i]);
    orden.insert(orden.end(), {bdCampo[1], bdCampo[2], chkDatosEnvio, comEstado, bdCampo[5], btnAbrir[5], bdCampo[3],
                               bdCampo[4], bdCampo[0], comImpresora, btnPropiedades, btnImprimir, btnOpciones,
                               btnTeclado, btnSalir, optModelo1, optModelo2, comPVP2, optModelo3, comPVP3, optModelo4,
                               chkDual});
    // setTabOrder() links one pair at a time, so the pairs must be joined from first to last for
    // the chain to hold.
    for (size_t i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);
}

// Meant for rows 1 and 2, the ones that construir() gives a name label and a search button as well
// as a field.
void frmEtiquetas::mostrarFila(int indice, bool visible)
{
    for (QWidget* w : std::initializer_list<QWidget*>{etiCampo[indice], bdCampo[indice], etiNombre[indice],
                                                      btnBuscar[indice]})
        w->setVisible(visible);
}

void frmEtiquetas::limpia_formulario()
{
    for (auto& [i, c] : bdCampo)
        c->clear();
    // etiNombre[0] is left out on purpose of the clearing: it holds the currency that
    // configura_modo() wrote just before.
    etiNombre[1]->clear();
    etiNombre[2]->clear();
}

void frmEtiquetas::Form_Activate()
{
    if (!CargaCorrecta) {
        // Closing waits for the event loop, because this code runs inside the show event of the
        // very window to be closed.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    try {
        // Read at each show, so the stored folder replaces whatever the field held; without a
        // stored one the data folder is proposed.
        const QString carpeta = LeerConfiguracion(QStringLiteral("Empresa"), QStringLiteral("CarpetaBanco"));
        bdCampo[5]->setText(carpeta.isEmpty() ? CarpetaDatos() : carpeta);
    } catch (const std::exception&) {
        // The folder is only a proposal: the field keeps what it had.
    }
    QTimer::singleShot(0, this, [this] {
        QWidget* primero = tabla == kModoSolo ? bdCampo[6] : NombreDocumento.isEmpty() ? bdCampo[1] : bdCampo[0];
        if (primero && primero->isVisible())
            primero->setFocus();
    });
}

void frmEtiquetas::llenarImpresoras()
{
    MostrarImpresorasVentana(comImpresora, btnPropiedades);
    // After the computer's printers, the PDF printer: the sheet in a file
    // of the data folder. It is the one entry of a computer without any.
    comImpresora->addItem(ImpresoraArchivoPdf, QString());
    // A list of one entry means that no printer was found, so the PDF entry is chosen at once and
    // the user need not pick it.
    if (comImpresora->count() == 1)
        comImpresora->setCurrentIndex(0);
}

// Two things identify the PDF entry: llenarImpresoras() adds it last, and with empty data. An
// entry added after it would break this test.
bool frmEtiquetas::enArchivoPdf() const
{
    return comImpresora && comImpresora->currentIndex() == comImpresora->count() - 1
           && comImpresora->currentData().toString().isEmpty();
}

void frmEtiquetas::comImpresora_Change()
{
    FijarImpresoraDeLista(comImpresora);
    // A file has no printer properties.
    btnPropiedades->setEnabled(!enArchivoPdf() && HayImpresorasInstaladas());
}

void frmEtiquetas::btnPropiedades_Click()
{
    // The list shows the printer the set-up chose.
    if (ElegirImpresoraPrograma())
        llenarImpresoras();
}

// ---- Fields, searches, keyboard ----------------------------------------------------

int frmEtiquetas::indiceCampo(const QObject* objeto) const
{
    // Gives -1 for an object that is not a field, which lets one event filter serve fields,
    // buttons and captions.
    for (const auto& [i, c] : bdCampo)
        if (c == objeto)
            return i;
    return -1;
}

void frmEtiquetas::bdCampo_GotFocus(int indice)
{
    // Deferred because a mouse click places the cursor after the focus arrives, which would undo a
    // selection made right now.
    QTimer::singleShot(0, bdCampo[indice], &QLineEdit::selectAll);
    if (indice == 1 || indice == 2)
        timerBuscar[1]->start();
    // Kept after the focus has left, so that the on-screen keyboard's button, which takes the
    // focus when clicked, still knows which field to fill.
    CampoActual = qint16(indice);
}

void frmEtiquetas::bdCampo_LostFocus(int indice)
{
    // Only the two range fields have a name beside them and a search hint to switch off.
    if (indice != 1 && indice != 2)
        return;
    try {
        const QString texto = bdCampo[indice]->text();
        if (tabla == kModoRecibos) {
            const qint32 numero = ConvertirTextoALong(texto);
            // Each call reads one column of the same receipt; the customer number found this way
            // then leads to the customer's name in a second table.
            const auto campo = [numero](const char* nombre) {
                return LeerCampoTabla(kModoRecibos, numero, QString::fromUtf8(nombre), false, false);
            };
            const QString importe = FormatearValor(ConvertirTextoADouble(campo("Importe")), MonedaPrincipal);
            const QString cliente = LeerCampoTabla(QStringLiteral("Clientes"), ConvertirTextoALong(campo("Cliente")),
                                                   QStringLiteral("Razon Social"), true, true);
            etiNombre[indice]->setText(QStringLiteral("Vcto: ") + campo("Vencimiento") + QStringLiteral(" Importe: ")
                                       + importe + QStringLiteral(" Cliente: ") + cliente);
        } else {
            const QString nombre = tabla == kModoArticulos ? QStringLiteral("Descripcion")
                                   : tabla == QLatin1String("Clientes") || tabla == QLatin1String("Proveedores")
                                       ? QStringLiteral("Razon Social")
                                       : QStringLiteral("Nombre");
            // References are looked up as text and other codes as numbers, the same split that
            // imprime_registros() makes for its range.
            const QVariant clave = tabla == kModoArticulos ? QVariant(texto) : QVariant(ConvertirTextoALong(texto));
            etiNombre[indice]->setText(LeerCampoTabla(tabla, clave, nombre, false, true));
        }
    } catch (const std::exception&) {
        // The name beside a code is only a help: the print run decides.
    }
    // Stands after the try block so that the hint also ends when the lookup fails. The timer is
    // stopped before the message is cleared, or it could write it again.
    timerBuscar[1]->stop();
    BorrarMensajeEstado();
}

void frmEtiquetas::timerBuscar_Timer(int indice)
{
    if (indice == 1)
        MostrarMensajeEstado(QStringLiteral("  F4 Buscar ") + tabla);
}

// Picks the key and name columns that the search needs for the table in use. Articles and receipts
// replace both, customers and suppliers the name alone, and tables not named here keep Codigo and
// Nombre.
void frmEtiquetas::btnBuscar_Click(int indice)
{
    QString codigo = QStringLiteral("Codigo");
    QString nombre = QStringLiteral("Nombre");
    bool actualiza = false;
    if (tabla == kModoArticulos) {
        codigo = QStringLiteral("Referencia");
        nombre = QStringLiteral("Descripcion");
    } else if (tabla == kModoRecibos) {
        codigo = QStringLiteral("Numero Recibo");
        nombre = QStringLiteral("Importe");
    } else if (tabla == QLatin1String("Clientes") || tabla == QLatin1String("Proveedores")) {
        nombre = QStringLiteral("Razon Social");
    } else {
        actualiza = true;
    }
    AbrirBusqueda(bdCampo[indice], etiNombre[indice], tabla, codigo, nombre, actualiza);
}

void frmEtiquetas::btnAbrir_Click(int indice)
{
    ElegirCarpeta(bdCampo[indice]);
}

void frmEtiquetas::btnTeclado_Click()
{
    // The count() test also matters because indexing bdCampo with an unknown number must not be
    // attempted.
    if (CampoActual == 99 || !bdCampo.count(CampoActual))
        return;
    try {
        QLineEdit* campo = bdCampo[CampoActual];
        // No value means that the keyboard was dismissed, and the field then stays as it was; an
        // empty text is a real answer and clears it.
        const std::optional<QString> texto = MostrarTeclado(2, campo->text());
        if (!texto)
            return;
        campo->setText(*texto);
        // The field takes the focus back before the Tab is sent, so the Tab leaves from it and its
        // lost-focus lookup refreshes the name beside the code.
        campo->setFocus();
        EnviarTeclas(QStringLiteral("{TAB}"));
    } catch (const std::exception&) {
        // The keyboard is a help; the field keeps what it had.
    }
}

void frmEtiquetas::btnOpciones_Click()
{
    frmOpcionesEtiquetas opciones(this);
    opciones.exec();
}

// True means that the key is to be swallowed. References may contain letters, so with articles
// just the copies, row and column are held to digits; elsewhere the range fields 1 and 2 are too.
// The folder and the free lines accept any text.
bool frmEtiquetas::filtrarTecla(int indice, QKeyEvent* tecla)
{
    const bool cifras = tabla == kModoArticulos ? (indice == 0 || indice == 3 || indice == 4) : (indice >= 0 && indice <= 4);
    // Keys without text, such as the arrows, and combinations with Ctrl or Alt pass through, which
    // keeps movement and shortcuts like copy and paste working.
    if (!cifras || tecla->text().isEmpty() || tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    return FiltrarTeclaNumerica(tecla->text().at(0).unicode()) == 0;
}

// Watches events without consuming them: a rejected key is the one case that returns true here,
// and the rest goes on to the base class so that the controls behave as usual.
bool frmEtiquetas::eventFilter(QObject* objeto, QEvent* evento)
{
    const int i = indiceCampo(objeto);
    switch (evento->type()) {
    case QEvent::FocusIn:
        if (i >= 0)
            bdCampo_GotFocus(i);
        break;
    case QEvent::FocusOut:
        if (i >= 0)
            bdCampo_LostFocus(i);
        break;
    case QEvent::KeyPress:
        if (i >= 0 && filtrarTecla(i, static_cast<QKeyEvent*>(evento)))
            return true;
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
        // The hint follows the object under the pointer, and anything other than these two buttons
        // clears the status bar.
        if (objeto == btnImprimir)
            MostrarMensajeEstado(tabla == kModoRecibos
                                     ? QStringLiteral("Inicia el proceso de obtención de fichero para banco según norma 19.")
                                     : QStringLiteral("Pinchar aquí para iniciar el proceso de impresión de etiquetas."));
        else if (objeto == btnSalir)
            MostrarMensajeEstado(QStringLiteral("Pincha aquí para salir de esta ventana."));
        else
            BorrarMensajeEstado();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

bool frmEtiquetas::teclaVentana(QKeyEvent* tecla)
{
    const int k = tecla->key();
    // The keypad flag is removed so that Enter on the numeric keypad counts as a key without
    // modifiers in the test below.
    const Qt::KeyboardModifiers m = tecla->modifiers() & ~Qt::KeypadModifier;
    if (k == Qt::Key_S && m == Qt::ControlModifier) {
        close();
        return true;
    }
    if (k == Qt::Key_Escape) {
        btnSalir->click();
        return true;
    }
    if (k == Qt::Key_F4) {
        QWidget* activo = QApplication::focusWidget();
        if (activo == bdCampo[1] || activo == bdCampo[2])
            btnBuscar_Click(activo == bdCampo[1] ? 1 : 2);
        // F4 is used up even when the focus is outside the range fields, so no other control
        // reacts to it.
        return true;
    }
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && m == Qt::NoModifier) {
        // A button keeps its Enter; anywhere else Enter moves on.
        if (qobject_cast<QPushButton*>(QApplication::focusWidget()))
            return false;
        ConvertirTeclaEnTabulador(13);
        return true;
    }
    return false;
}

// ---- Closing --------------------------------------------------------------------

void frmEtiquetas::btnSalir_Click()
{
    close();
}

void frmEtiquetas::closeEvent(QCloseEvent* evento)
{
    // A run under way stops at its next label, then the window closes.
    if (imprimiendo_) {
        // The callback given to etiquetas_documento() reads this flag after each label and line,
        // and imprimirTirada() reads it again once the run is over.
        cerrarAlTerminar_ = true;
        evento->ignore();
        return;
    }
    // After a failed load the folder field may be blank, and saving it would overwrite the stored
    // folder. The flag goes up before the attempt, so a save that fails shows its message once and
    // the window still closes.
    if (CargaCorrecta && !guardadoAlCerrar_) {
        guardadoAlCerrar_ = true;
        try {
            GuardarConfiguracion(QStringLiteral("Empresa"), QStringLiteral("CarpetaBanco"), bdCampo[5]->text());
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    }
    BorrarMensajeEstado();
    evento->accept();
}

// ---- The print run ----------------------------------------------------------------

EntradaTirada frmEtiquetas::entradaTirada() const
{
    // Takes a copy of all that the run needs, so controls changed while events are processed do
    // not affect labels still to come.
    EntradaTirada e;
    EstadoEtiquetas& s = e.etiquetas;
    s.tabla = tabla;
    // isVisibleTo() asks whether the box is shown within this window, so the answer does not
    // depend on the window itself being on screen.
    s.datosEnvio = chkDatosEnvio->isVisibleTo(const_cast<frmEtiquetas*>(this)) && chkDatosEnvio->isChecked();
    for (int i = 0; i < 4; ++i)
        s.lineas[size_t(i)] = bdCampo.at(6 + i)->text();
    // The models are numbered from 1 in the order of the buttons; 0 is left for the case in which
    // none is checked.
    s.modelo = optModelo1->isChecked() ? 1 : optModelo2->isChecked() ? 2 : optModelo3->isChecked() ? 3
               : optModelo4->isChecked()                             ? 4
                                                                     : 0;
    s.pvp2 = comPVP2->currentText();
    s.pvp3 = comPVP3->currentText();
    s.dual = chkDual->isChecked();
    // The figures go as typed; the run converts them and refuses those out of range with its own
    // message.
    e.desde = bdCampo.at(1)->text();
    e.hasta = bdCampo.at(2)->text();
    e.copias = bdCampo.at(0)->text();
    e.fila = bdCampo.at(3)->text();
    e.columna = bdCampo.at(4)->text();
    e.NombreDocumento = NombreDocumento;
    e.NumeroDocumento = NumeroDocumento;
    e.titulo = windowTitle();
    return e;
}

void frmEtiquetas::btnImprimir_Click()
{
    // A document run processes events between labels, so a second request could arrive here before
    // the first has ended.
    if (imprimiendo_)
        return;
    const QString titulo = windowTitle();
    // A document and a free label have no visible range, and asking for one would leave the user
    // unable to print.
    if (NombreDocumento.isEmpty() && tabla != kModoSolo) {
        if (ComprobarCampoObligatorio(bdCampo[1], etiCampo[1], titulo))
            return;
        if (ComprobarCampoObligatorio(bdCampo[2], etiCampo[2], titulo))
            return;
        // Codes are compared as numbers, because as text 10 would come before 9. Equal ends pass,
        // so 5 to 5 prints one record. References are text and are not compared here.
        if (tabla != kModoArticulos && ConvertirTextoALong(bdCampo[2]->text()) < ConvertirTextoALong(bdCampo[1]->text())) {
            Mensaje(QStringLiteral("El número final ha de ser mayor que el número inicial."), Botones::Aceptar,
                    Icono::Informacion, titulo);
            return;
        }
    }
    if (tabla == kModoRecibos) {
        PeticionNorma19 p;
        p.desde = bdCampo[1]->text();
        p.hasta = bdCampo[2]->text();
        p.estado = comEstado->currentText();
        p.carpeta = bdCampo[5]->text();
        // Taken from the caption that configura_modo() filled with one of two fixed words.
        p.pesetas = etiNombre[0]->text() == QLatin1String("Pesetas");
        p.titulo = titulo;
        genera_disco_norma19(p);
        // Receipts end here and never reach the label run, whose copies and start place are hidden
        // in this mode.
        return;
    }
    imprimirTirada();
}

void frmEtiquetas::imprimirTirada()
{
    imprimiendo_ = true;
    btnImprimir->setEnabled(false);
    // Held here for the whole run, because the run keeps a reference into it and the boxes at the
    // end use its title.
    const EntradaTirada e = entradaTirada();
    // Becomes null if the window is destroyed while the run processes events, which no plain
    // pointer would reveal.
    const QPointer<frmEtiquetas> viva(this);
    // The PDF printer, when chosen among the computer's printers or when the
    // program's printer is not there (a computer without any printer, where
    // the list offers nothing else): the sheet goes to a new file.
    SuperficieImpresion* s = &ImpresoraPrograma();
    // With printers installed and the PDF entry chosen, a path is made from the title. In the
    // other cases PdfSiFaltaImpresora() decides, and an empty result means that the program's
    // printer is used.
    const std::optional<PdfEnLugarDeImpresora> enPdf =
        enArchivoPdf() && HayImpresorasInstaladas()
            ? std::optional<PdfEnLugarDeImpresora>(PdfEnLugarDeImpresora{RutaPdfImpresion(e.titulo), QString()})
            : PdfSiFaltaImpresora(*s, e.titulo);
    // Owns the PDF surface while s merely points to it, so it must stay declared outside the if
    // block and live until the run is over.
    std::unique_ptr<SuperficieImpresion> pdf;
    if (enPdf) {
        pdf = SuperficieImpresion::EnPdf(enPdf->ruta);
        s = pdf.get();
    }
    // Starts with impresa false, so an exception caught below also suppresses the PDF notice.
    ResultadoTirada r;
    try {
        if (!NombreDocumento.isEmpty()) {
            dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
            r = etiquetas_documento(bd, *s, e, [viva] {
                QApplication::processEvents();
                // The window is tested before its flag is read, since the events just processed
                // may have destroyed it. Either case answers false and the document is abandoned.
                return viva && !viva->cerrarAlTerminar_;
            });
        } else if (tabla == kModoSolo) {
            r = imprime_etiqueta_sola(*s, e);
        } else {
            r = imprime_registros(AbrirBaseDatosEmpresaAbierta(), *s, e);
        }
    } catch (const std::exception& error) {
        MostrarError(error);
    }
    // The notice needs a completed document as well as the file on disk. It uses local values
    // only, because the window may already be gone.
    if (enPdf && r.impresa && QFileInfo::exists(enPdf->ruta))
        AvisarImpresoEnPdf(*enPdf, e.titulo);
    // From here on members are touched, which is possible only while the window exists.
    if (!viva)
        return;
    imprimiendo_ = false;
    btnImprimir->setEnabled(true);
    // Carries out the close that closeEvent() put off. imprimiendo_ is already false, so this time
    // the event is accepted; waiting for the event loop lets this method return first.
    if (cerrarAlTerminar_)
        QTimer::singleShot(0, this, &QWidget::close);
}

} // namespace brv
