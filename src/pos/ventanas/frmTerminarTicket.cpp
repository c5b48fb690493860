/*
 * Builds the touch payment window and drives it: keys, clicks and timers change the PagoTicket
 * held in pago_, and Mostrar copies its figures back to the table and labels. The first show runs
 * Cargar, which creates pago_ from TotalTicket and the payment methods, so the inputs have to be
 * set before exec(). Accepting checks the payment, the printer and the customer in that order,
 * fills the results, works the display, the drawer and CashGuard, and closes. With Cashlogy a
 * separate button sends the charge first, and a timer reads the machine's reply before the same
 * acceptance runs. Cancelling empties the results.
 */
#include "pos/ventanas/frmTerminarTicket.h"

#include "cash/devices/Cajon.h"
#include "cash/devices/Cashlogy.h"
#include "cash/devices/ModCashGuard.h"
#include "cash/devices/Visor.h"
#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/UtilidadesSistema.h"
#include "core/modCantidadPrecio.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "platform/settings/Configuracion.h"
#include "pos/ImpresionTicketTpv.h"
#include "pos/ventanas/frmClienteTicket.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace brv {

namespace {

// A figure in large white digits on a dark background.
QLabel* ttCifra(QWidget* padre, const QString& nombre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumSize(220, 56);
    l->setStyleSheet(QStringLiteral("QLabel { background: #202830; color: white; padding: 2px 10px; }"));
    QFont f = l->font();
    f.setPointSize(24);
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A bold caption for a figure. It gets no object name: the captions the compact layout hides are
// reached through compactos_.
QLabel* ttRotulo(const QString& texto, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setPointSize(16);
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A setting is on when it holds exactly "Si"; an empty value, "si" or "1" reads as off.
bool ttAjusteSi(const QString& seccion, const QString& clave)
{
    return LeerConfiguracion(seccion, clave) == QLatin1String("Si");
}

constexpr int kAnchoTecla = 84;
constexpr int kAltoTecla = 62;

} // namespace

// Builds and wires the controls but reads no payment data: pago_ stays null until Cargar runs on
// the first show.
frmTerminarTicket::frmTerminarTicket(QWidget* padre) : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Terminar Ticket"));
    setModal(true);
    // The default chooser hands back the picker's Resultado1 as text; on_btnAceptar_Click takes an
    // empty one as declined.
    ElegirCliente = [this] {
        frmClienteTicket picker(this);
        picker.exec();
        return picker.Resultado1;
    };

    // Starts without rows: CargarListas sets their number once the payment methods are known.
    lvFormaPago = new QTableWidget(0, 2, this);
    lvFormaPago->setObjectName(QStringLiteral("lvFormaPago"));
    lvFormaPago->setHorizontalHeaderLabels({QStringLiteral("Forma Pago"), QStringLiteral("Importe")});
    lvFormaPago->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lvFormaPago->verticalHeader()->hide();
    lvFormaPago->verticalHeader()->setDefaultSectionSize(46);
    lvFormaPago->setColumnWidth(0, TwipsAPixeles(3250));
    lvFormaPago->horizontalHeader()->setStretchLastSection(true);
    lvFormaPago->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFormaPago->setSelectionMode(QAbstractItemView::SingleSelection);
    lvFormaPago->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Room for columns of 3250 and 2000 twips plus 24 pixels; the second column stretches and
    // takes whatever the table gains.
    lvFormaPago->setMinimumWidth(TwipsAPixeles(3250 + 2000) + 24);
    {
        QFont f = lvFormaPago->font();
        f.setPointSize(15);
        lvFormaPago->setFont(f);
        f.setPointSize(12);
        lvFormaPago->horizontalHeader()->setFont(f);
    }

    frmNumeros = new QFrame(this);
    frmNumeros->setObjectName(QStringLiteral("frmNumeros"));
    frmNumeros->setFrameShape(QFrame::StyledPanel);
    auto* teclas = new QGridLayout(frmNumeros);
    teclas->setSpacing(6);
    // Indices 0 to 9 are the digits and 10 the decimal point; on_btnNumero_Click and the layout
    // table below rely on this numbering. The index is captured by value, so each key sends its
    // own.
    for (int i = 0; i <= 10; ++i) {
        auto* b = CrearBotonTactil(i < 10 ? QString::number(i) : QStringLiteral("."), frmNumeros, kAnchoTecla,
                                   kAltoTecla);
        b->setObjectName(QStringLiteral("btnNumero_%1").arg(i));
        // Without focus of their own the keys leave it on the payment list when tapped.
        b->setFocusPolicy(Qt::NoFocus);
        btnNumero.push_back(b);
        connect(b, &QPushButton::clicked, this, [this, i] { on_btnNumero_Click(i); });
    }
    btnLimpiar = CrearBotonTactil(QStringLiteral("C"), frmNumeros, kAnchoTecla, kAltoTecla);
    btnLimpiar->setObjectName(QStringLiteral("btnLimpiar"));
    btnBorrar = CrearBotonTactil(QString(), frmNumeros, kAnchoTecla, kAltoTecla);
    btnBorrar->setObjectName(QStringLiteral("btnBorrar"));
    btnBorrar->setIcon(IconoTeclaBorrar());
    btnBorrar->setIconSize(QSize(48, 32));
    btnBorrar->setToolTip(QStringLiteral("Borrar"));
    cmdmenos = CrearBotonTactil(QStringLiteral("-"), frmNumeros, kAnchoTecla, kAltoTecla);
    cmdmenos->setObjectName(QStringLiteral("cmdmenos"));
    for (QPushButton* b : {btnLimpiar, btnBorrar, cmdmenos})
        b->setFocusPolicy(Qt::NoFocus);
    // 7 8 9 / 4 5 6 / 1 2 3 / 0 . C / - and backspace.
    const int orden[4][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}, {0, 10, -1}};
    // The -1 stands for btnLimpiar, which is not in btnNumero: the last row places button 0,
    // button 10 and then C.
    for (int fila = 0; fila < 4; ++fila)
        for (int col = 0; col < 3; ++col)
            teclas->addWidget(orden[fila][col] >= 0 ? btnNumero[size_t(orden[fila][col])] : btnLimpiar, fila, col);
    teclas->addWidget(cmdmenos, 4, 0);
    teclas->addWidget(btnBorrar, 4, 1, 1, 2);

    auto* rotEntrega = ttRotulo(QStringLiteral("Entrega:"), this);
    etiEntrega = ttCifra(this, QStringLiteral("etiEntrega"));
    // Mostrar keeps the amount given up to date, but caption and figure stay hidden; the result
    // ImporteEntrega is taken from pago_, not from this label.
    rotEntrega->hide();
    etiEntrega->hide();
    auto* rotCambio = ttRotulo(QStringLiteral("Cambio:"), this);
    etiCambio = ttCifra(this, QStringLiteral("etiCambio"));
    auto* rotTotal = ttRotulo(QStringLiteral("Total:"), this);
    etiTotal = ttCifra(this, QStringLiteral("etiTotal"));

    chkImpresora1 = new QCheckBox(QStringLiteral("Imprimir en Impresora Tickets"), this);
    chkImpresora1->setObjectName(QStringLiteral("chkImpresora1"));
    auto* rotModelo = new QLabel(QStringLiteral("Modelo:"), this);
    comTicketModelo1 = new QComboBox(this);
    comTicketModelo1->setObjectName(QStringLiteral("comTicketModelo1"));
    auto* rotFormato = new QLabel(QStringLiteral("Formato Impresión:"), this);
    comTicketFormato1 = new QComboBox(this);
    comTicketFormato1->setObjectName(QStringLiteral("comTicketFormato1"));
    chkCajon = new QCheckBox(QStringLiteral("Abrir Cajón Portamonedas"), this);
    chkCajon->setObjectName(QStringLiteral("chkCajon"));
    // The list type is spelled out because the elements are of different widget classes, and a
    // bare braced list could not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{chkImpresora1, rotModelo, comTicketModelo1, rotFormato,
                                                      comTicketFormato1, chkCajon}) {
        QFont f = w->font();
        f.setPointSize(13);
        w->setFont(f);
        w->setMinimumHeight(44);
    }
    for (QCheckBox* c : {chkImpresora1, chkCajon})
        c->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 28px; height: 28px; }"));

    btnAceptar = CrearBotonTactil(QStringLiteral("&Aceptar"), this, 170, 64);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    // Takes the place of btnAceptar when ActivarCashLogy is on. It is hidden here because
    // teclaPrevia looks at isHidden() to decide which of the two Enter presses.
    cmdlogyc = CrearBotonTactil(QStringLiteral("&Aceptar"), this, 170, 64);
    cmdlogyc->setObjectName(QStringLiteral("cmdlogyc"));
    cmdlogyc->hide();
    btnCancelar = CrearBotonTactil(QStringLiteral("&Cancelar"), this, 170, 64);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Enter and Escape are handled by the window itself (teclaPrevia).
    for (QPushButton* b : {btnAceptar, cmdlogyc, btnCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // Timer1 polls the CashGuard amount every 100 ms; tmrlogyc gets its interval when a Cashlogy
    // charge is sent. Neither is started here.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    tmrlogyc = new QTimer(this);
    tmrlogyc->setObjectName(QStringLiteral("tmrlogyc"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(lvFormaPago, 1);
    arriba->addWidget(frmNumeros);
    auto* cifras = new QHBoxLayout;
    cifras->addWidget(rotEntrega);
    cifras->addWidget(etiEntrega);
    cifras->addWidget(rotCambio);
    cifras->addWidget(etiCambio, 1);
    cifras->addSpacing(20);
    cifras->addWidget(rotTotal);
    cifras->addWidget(etiTotal, 1);
    auto* impresion = new QGridLayout;
    impresion->addWidget(chkImpresora1, 0, 0, 1, 2);
    impresion->addWidget(rotModelo, 1, 0);
    impresion->addWidget(comTicketModelo1, 1, 1);
    impresion->addWidget(rotFormato, 2, 0);
    impresion->addWidget(comTicketFormato1, 2, 1);
    impresion->addWidget(chkCajon, 3, 0, 1, 2);
    impresion->setColumnStretch(1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(btnAceptar);
    botones->addWidget(cmdlogyc);
    botones->addWidget(btnCancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba, 1);
    todo->addLayout(cifras);
    todo->addLayout(impresion);
    todo->addLayout(botones);

    // The captions are local variables, so AplicarDisposicionCompacta reaches them later through
    // this list.
    compactos_ = {lvFormaPago, rotTotal, etiTotal, rotEntrega, etiEntrega, rotCambio, etiCambio, btnLimpiar, btnBorrar};
    for (QPushButton* b : btnNumero)
        compactos_.push_back(b);

    // A row reached by the keys or by a click on another row runs the row
    // logic when it becomes current; a click on the row already selected
    // runs it on the click.
    lvFormaPago->viewport()->installEventFilter(this);
    // A move to another column of the same row gives fila equal to anterior and is ignored, and so
    // is -1, which means no current cell.
    connect(lvFormaPago, &QTableWidget::currentCellChanged, this, [this](int fila, int, int anterior, int) {
        if (fila >= 0 && fila != anterior)
            alCambiarFila(fila);
    });
    // filaAlPulsar_ holds the row that was current at the mouse press. With row 1 current, a click
    // on row 2 notes 1 and currentCellChanged does the work; a click on row 1 notes 1 and is
    // handled here. Either way the row logic runs once.
    connect(lvFormaPago, &QTableWidget::cellClicked, this, [this](int fila, int) {
        if (fila == filaAlPulsar_)
            alCambiarFila(fila);
        filaAlPulsar_ = -1;
    });
    connect(btnLimpiar, &QPushButton::clicked, this, &frmTerminarTicket::on_btnLimpiar_Click);
    connect(btnBorrar, &QPushButton::clicked, this, &frmTerminarTicket::on_btnBorrar_Click);
    connect(cmdmenos, &QPushButton::clicked, this, &frmTerminarTicket::on_cmdmenos_Click);
    connect(btnAceptar, &QPushButton::clicked, this, &frmTerminarTicket::on_btnAceptar_Click);
    connect(btnCancelar, &QPushButton::clicked, this, &frmTerminarTicket::on_btnCancelar_Click);
    connect(cmdlogyc, &QPushButton::clicked, this, &frmTerminarTicket::on_cmdlogyc_Click);
    connect(Timer1, &QTimer::timeout, this, &frmTerminarTicket::on_Timer1_Timer);
    connect(tmrlogyc, &QTimer::timeout, this, &frmTerminarTicket::on_tmrlogyc_Timer);

    new VistaPreviaTeclado(this, [this](QKeyEvent* t) { return teclaPrevia(t); });
}

frmTerminarTicket::~frmTerminarTicket() = default;

// Read from the settings at each call and not kept, so loading, row clicks and acceptance each see
// the value of that moment.
bool frmTerminarTicket::cashGuardActivo() const
{
    return ttAjusteSi(QStringLiteral("Opciones"), QStringLiteral("ActivarCashGuard"));
}

// cargado_ makes the load run on the first show alone: a window hidden and shown again keeps its
// payment as it stood.
void frmTerminarTicket::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!cargado_) {
        cargado_ = true;
        Cargar();
    }
    lvFormaPago->setFocus();
}

// Notes the row before the table handles the press and moves its current cell.
bool frmTerminarTicket::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == lvFormaPago->viewport() && evento->type() == QEvent::MouseButtonPress)
        filaAlPulsar_ = lvFormaPago->currentRow();
    return QDialog::eventFilter(objeto, evento);
}

// The order counts: CargarListas creates pago_, the flags are set on it before its amounts are
// worked out, and Mostrar draws the result last.
void frmTerminarTicket::Cargar()
{
    CargarListas();
    // Sized once the lists are filled and the compact parts hidden, so that the centring uses that
    // size: 800 pixels on a 1280 wide area leave 240 on each side.
    adjustSize();
    if (QScreen* pantalla = screen()) {
        const QRect r = pantalla->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    if (ttAjusteSi(QStringLiteral("Opciones"), QStringLiteral("ActivarCashLogy"))) {
        btnAceptar->hide();
        cmdlogyc->show();
    }
    pago_->PrimeraVez = PrimeraVez;
    pago_->EntregaCuenta = EntregaCuenta;
    pago_->AsignarImporteEntrega = ttAjusteSi(QStringLiteral("OpcionesTPV"), QStringLiteral("AsignarImporteEntrega"));
    if (pago_->AsignarImporteEntrega)
        pago_->AsignarTotalAlCargar();
    else
        pago_->RecalcularImportes();
    // With CashGuard the window starts on row 0, the cash row, with the keypad off: the amount
    // comes from the machine through Timer1, not from typed digits.
    if (cashGuardActivo()) {
        // The machine's figure of an earlier sale is not this sale's cash.
        ImporteCashGuard = 0;
        Timer1->start();
        frmNumeros->setEnabled(false);
        pago_->Seleccionar(0);
    } else {
        Timer1->stop();
        frmNumeros->setEnabled(true);
    }
    Mostrar();
}

// Builds pago_ and fills the table and the print choices. A failed read is reported and the window
// still opens; without payment methods pago_ is built from an empty list, and formasLeidas_ makes
// accepting and charging refuse later.
void frmTerminarTicket::CargarListas()
{
    if (modelo == QLatin1String("100"))
        AplicarDisposicionCompacta();
    QStringList formas;
    try {
        formas = FormasPagoTpv(AbrirBaseDatosEmpresaAbierta());
        formasLeidas_ = true;
    } catch (const std::exception& e) {
        formasLeidas_ = false;
        MostrarError(e);
    }
    pago_ = std::make_unique<PagoTicket>(TotalTicket, formas);
    // The rows come from PagoTicket, and both items of each are created now because Mostrar writes
    // to them without testing for null.
    lvFormaPago->setRowCount(int(pago_->Filas().size()));
    for (int i = 0; i < lvFormaPago->rowCount(); ++i) {
        lvFormaPago->setItem(i, 0, new QTableWidgetItem);
        auto* importe = new QTableWidgetItem;
        importe->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lvFormaPago->setItem(i, 1, importe);
    }

    // Each entry keeps the form the settings store; the list shows the
    // PDF file by its name.
    const QStringList modelos = ModelosImpresoraTicket();
    comTicketModelo1->clear();
    for (const QString& m : modelos)
        comTicketModelo1->addItem(TextoModeloImpresora(m), m);
    comTicketModelo1->setCurrentIndex(ModeloTicketPreferido(modelos));
    comTicketFormato1->clear();
    // A failure to read the formats is reported and the load goes on with the remaining choices.
    try {
        const QStringList formatos = FormatosTicketVenta(AbrirBaseDatosEmpresaAbierta());
        comTicketFormato1->addItems(formatos);
        comTicketFormato1->setCurrentIndex(FormatoTicketPreferido(formatos));
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    chkImpresora1->setChecked(ImprimirTicketPorDefecto());
    chkCajon->setChecked(AbrirCajonPorDefecto());
}

void frmTerminarTicket::AplicarDisposicionCompacta()
{
    // The hidden parts leave no room behind: the layouts move the print
    // choices and the buttons up and the window shrinks to fit.
    for (QWidget* w : compactos_)
        w->hide();
}

// Copies the state of pago_ to the widgets, and the handlers call it after each change. It counts
// on the table having one row per entry of Filas(), as CargarListas leaves it.
void frmTerminarTicket::Mostrar()
{
    const auto& filas = pago_->Filas();
    for (int i = 0; i < int(filas.size()); ++i) {
        lvFormaPago->item(i, 0)->setText(filas[size_t(i)].nombre);
        lvFormaPago->item(i, 1)->setText(filas[size_t(i)].importe);
    }
    // Moving the current cell would emit currentCellChanged and run the row logic; the blocker
    // keeps a redraw from counting as a click.
    if (lvFormaPago->currentRow() != pago_->Seleccionada()) {
        QSignalBlocker bloqueo(lvFormaPago);
        lvFormaPago->setCurrentCell(pago_->Seleccionada(), 0);
    }
    etiTotal->setText(pago_->TotalTexto());
    etiEntrega->setText(pago_->EntregaTexto());
    etiCambio->setText(pago_->CambioTexto());
}

void frmTerminarTicket::alCambiarFila(int fila)
{
    on_lvFormaPago_ItemClick(fila);
}

// With CashGuard on, row 0 belongs to the machine: Timer1 polls it, the keypad is off, and Aceptar
// waits for a tick that allows it. The other rows are typed by hand, so the polling stops and both
// come back.
void frmTerminarTicket::on_lvFormaPago_ItemClick(int fila)
{
    if (cashGuardActivo()) {
        const bool efectivo = fila == 0;
        Timer1->setInterval(100);
        if (efectivo)
            Timer1->start();
        else
            Timer1->stop();
        btnAceptar->setEnabled(!efectivo);
        frmNumeros->setEnabled(!efectivo);
    }
    pago_->ClicFila(fila);
    Mostrar();
}

// Index 10 adds the decimal separator and 0 to 9 a digit; other values change nothing. When
// PagoTicket refuses the key, the message is shown and Mostrar redraws the amount that PagoTicket
// holds.
void frmTerminarTicket::on_btnNumero_Click(int indice)
{
    bool aceptada = true;
    if (indice == 10)
        aceptada = pago_->PulsarDecimal(TecladoSeparadorDecimal());
    else if (indice >= 0 && indice <= 9)
        aceptada = pago_->PulsarDigito(indice);
    if (!aceptada)
        Mensaje(PagoTicket::TextoImporteNoValido(), Botones::Aceptar, Icono::Exclamacion, windowTitle());
    Mostrar();
}

void frmTerminarTicket::on_btnLimpiar_Click()
{
    pago_->Limpiar();
    Mostrar();
}

void frmTerminarTicket::on_btnBorrar_Click()
{
    pago_->Borrar();
    Mostrar();
}

void frmTerminarTicket::on_cmdmenos_Click()
{
    pago_->Menos();
    Mostrar();
}

// Puts the results back to an unpaid sale, on cancelling and when CashGuard refuses. ClienteTicket
// is an input and keeps its value, even one chosen during the acceptance.
void frmTerminarTicket::LimpiarResultados()
{
    Eleccion = false;
    for (QString* s : {&Resultado1, &FormaPago, &ImporteEntrega, &NombreFP1, &ImporteFP1, &NombreFP2, &ImporteFP2,
                       &NombreFP3, &ImporteFP3, &ImprimirModelo1, &ImprimirFormato1})
        s->clear();
    ImprimirTicket1 = false;
}

bool frmTerminarTicket::FormasDePagoLeidas()
{
    // A list of payment methods read only in part is no list to pay from.
    if (formasLeidas_)
        return true;
    Mensaje(QStringLiteral("No se han podido leer las formas de pago: el ticket no se cobra.\n"
                           "Cancele y vuelva a intentarlo."),
            Botones::Aceptar, Icono::Critico, windowTitle());
    return false;
}

// Each check that fails returns with the window open and before the result fields are written. The
// devices come after the results, and closing comes last.
void frmTerminarTicket::on_btnAceptar_Click()
{
    if (!FormasDePagoLeidas())
        return;
    // An amount no sale can carry is not handed on.
    if (const std::optional<QString> motivo = pago_->MotivoNoAceptable()) {
        Mensaje(*motivo, Botones::Aceptar, Icono::Exclamacion, windowTitle());
        return;
    }
    // A printer that is not there is said now, while the sale can still be
    // printed elsewhere or left unprinted, not after it is stored.
    if (chkImpresora1->isChecked()) {
        // A non-empty text is the reason why the chosen model and format cannot print. With the
        // box unchecked the printer is not looked at.
        const QString problema =
            ProblemaImpresionTicketElegida(comTicketModelo1->currentData().toString(), comTicketFormato1->currentText());
        if (!problema.isEmpty()) {
            Mensaje(problema + QStringLiteral(" O desmarque «Imprimir en Impresora Tickets» para cobrar sin imprimir."),
                    Botones::Aceptar, Icono::Exclamacion, windowTitle());
            return;
        }
    }
    // Says whether the payment can keep ClienteTicket or needs another customer. With no chooser
    // set, or an empty answer from it, the sale goes back to the window unaccepted.
    const DecisionCliente decision = pago_->DecidirCliente(ClienteTicket);
    qint32 cliente = decision.cliente;
    if (decision.necesitaCliente) {
        Mensaje(decision.mensaje, Botones::Aceptar, Icono::Informacion, windowTitle());
        const QString elegido = ElegirCliente ? ElegirCliente() : QString();
        if (elegido.isEmpty())
            return;
        const qint32 codigo = ConvertirTextoALong(elegido);
        // A short or on-account sale stays with a real customer: choosing a
        // generic one again is no choice.
        if (PagoTicket::EsClienteGenerico(codigo)) {
            Mensaje(QStringLiteral("El cliente elegido es un cliente genérico.") + QLatin1Char('\n') +
                        QStringLiteral("Tiene que asignar un cliente para este ticket."),
                    Botones::Aceptar, Icono::Informacion, windowTitle());
            return;
        }
        // Kept in the input as well, so that a second try after a CashGuard refusal starts from
        // this customer.
        ClienteTicket = codigo;
        cliente = codigo;
    }

    Resultado1 = FormatearValor(cliente);
    // Seleccionada() is used as an index into Filas(), so a row has to be selected by now.
    FormaPago = pago_->Filas()[size_t(pago_->Seleccionada())].nombre;
    ImporteEntrega = pago_->EntregaTexto();
    ImprimirTicket1 = chkImpresora1->isChecked();
    ImprimirModelo1 = comTicketModelo1->currentData().toString();
    ImprimirFormato1 = comTicketFormato1->currentText();
    const auto repartos = pago_->Repartos();
    NombreFP1 = repartos[0].nombre;
    ImporteFP1 = repartos[0].importe;
    NombreFP2 = repartos[1].nombre;
    ImporteFP2 = repartos[1].importe;
    NombreFP3 = repartos[2].nombre;
    ImporteFP3 = repartos[2].importe;
    Eleccion = true;

    // A display that fails is reported and the acceptance goes on: the payment does not depend on
    // it.
    if (VisorActivado()) {
        try {
            MostrarEnVisor(QStringLiteral("TOTAL"), 1);
            MostrarEnVisor(pago_->TotalTexto(), 2);
        } catch (const std::exception& e) {
            Mensaje(QStringLiteral("No se ha podido mostrar el total en el visor: ") + DescripcionError(e),
                    Botones::Aceptar, Icono::Exclamacion, windowTitle());
        }
        QApplication::processEvents();
    }
    if (chkCajon->isChecked()) {
        AbrirCajon();
        Esperar(100);
        QApplication::processEvents();
    }
    // Row 0 is the cash row; with no cash in it the machine is not called. cmdPagar_Click takes no
    // arguments, so the debt and the ticket number go into the shared form's fields first.
    if (cashGuardActivo() && pago_->Filas().front().valor > 0) {
        frmCashGuard& cg = CashGuardCompartido();
        cg.TxtDeuda = QString::number(pago_->DeudaCashGuard());
        cg.txtNumFactura = NumeroTicket;
        cg.txtMensaje.clear();
        // The machine was not asked for the cash: the sale is not paid and
        // the window stays open (the host has said why).
        if (!cg.cmdPagar_Click()) {
            // Eleccion is already true at this point and has to be taken back.
            LimpiarResultados();
            return;
        }
    }
    // Both polls end before the dialog closes, so that no tick works on an accepted payment.
    Timer1->stop();
    tmrlogyc->stop();
    accept();
}

// Calls QDialog::reject by its full name, because the overridden reject() comes back here and
// would recurse.
void frmTerminarTicket::on_btnCancelar_Click()
{
    LimpiarResultados();
    Timer1->stop();
    tmrlogyc->stop();
    QDialog::reject();
}

// Closing the window from its title bar also arrives here, so it cancels as the button does, with
// the results emptied.
void frmTerminarTicket::reject()
{
    on_btnCancelar_Click();
}

// First step of a Cashlogy payment. cobroCashlogy_ decides what this press means from the
// machine's readiness and the cash in cents: Cobrar alone goes on to send a charge, and Aceptar
// runs the acceptance at once.
void frmTerminarTicket::on_cmdlogyc_Click()
{
    // No cash is taken in for a sale that cannot be accepted.
    if (!FormasDePagoLeidas())
        return;
    using Orden = CobroCashlogyTicket::Orden;
    switch (cobroCashlogy_.Pulsar(CashlogyPreparado, pago_->CentimosEfectivo())) {
    case Orden::NoPreparado:
        QApplication::processEvents();
        Mensaje(CobroCashlogyTicket::TextoNoPreparado(), Botones::Aceptar, Icono::Ninguno);
        return;
    case Orden::Esperando:
        Mensaje(CobroCashlogyTicket::TextoEsperando(), Botones::Aceptar, Icono::Informacion, windowTitle());
        return;
    case Orden::Reducido:
        Mensaje(CobroCashlogyTicket::TextoReducido(cobroCashlogy_.cobrado()), Botones::Aceptar, Icono::Exclamacion,
                windowTitle());
        return;
    case Orden::Aceptar:
        on_btnAceptar_Click();
        return;
    case Orden::Cobrar:
        break;
    }
    // Emptied before sending, so that on_tmrlogyc_Timer does not take an earlier reply for the
    // answer to this charge.
    fmCashLogy::instancia().txtRespuesta.clear();
    if (!CobrarCashlogy(QStringLiteral("1700001"), QStringLiteral("1"), cobroCashlogy_.centimos())) {
        // The charge was not sent and the timer is not started, so cobroCashlogy_ is told here
        // that the link is lost.
        cobroCashlogy_.Respuesta(EstadoEnlacePerdido);
        Mensaje(QStringLiteral("No se ha podido enviar el cobro al cajón: no hay conexión con la máquina."),
                Botones::Aceptar, Icono::Exclamacion, windowTitle());
        return;
    }
    tmrlogyc->setInterval(100);
    tmrlogyc->start();
}

// Second step of a Cashlogy payment: each tick lets cobroCashlogy_ interpret the reply text.
// Seguir and Ocupada leave the timer running; the other outcomes stop it.
void frmTerminarTicket::on_tmrlogyc_Timer()
{
    using Accion = CobroCashlogyTicket::Accion;
    // A reference to the shared form's field and not a copy, so that clear() below empties the
    // field itself.
    QString& respuesta = fmCashLogy::instancia().txtRespuesta;
    switch (cobroCashlogy_.Respuesta(respuesta)) {
    case Accion::Seguir:
        return;
    case Accion::Ocupada:
        // Shown once for this reply: the next one is read afresh.
        respuesta.clear();
        Mensaje(CobroCashlogyTicket::TextoOcupada(), Botones::Aceptar, Icono::Ninguno);
        return;
    case Accion::Aceptar:
        // Stopped before the acceptance, whose messages run an event loop of their own: further
        // ticks in it could accept a second time.
        tmrlogyc->stop();
        on_btnAceptar_Click();
        return;
    case Accion::Fallida:
        tmrlogyc->stop();
        Mensaje(CobroCashlogyTicket::TextoFallida(), Botones::Aceptar, Icono::Exclamacion, windowTitle());
        return;
    case Accion::Detener:
        tmrlogyc->stop();
        return;
    }
}

// Hands the machine's latest figure to pago_ and enables Aceptar according to what the payment
// then allows.
void frmTerminarTicket::on_Timer1_Timer()
{
    pago_->AplicarImporteCashGuard(ImporteCashGuard);
    btnAceptar->setEnabled(pago_->AceptarPermitidoCashGuard());
    Mostrar();
}

// True means the key is used up. Digits count when they come from the numeric keypad; those of the
// main row pass through. Subtracting Key_0 turns Key_7 into index 7.
bool frmTerminarTicket::teclaPrevia(QKeyEvent* tecla)
{
    const int k = tecla->key();
    const bool teclado = tecla->modifiers() & Qt::KeypadModifier;
    if (teclado && k >= Qt::Key_0 && k <= Qt::Key_9) {
        on_btnNumero_Click(k - Qt::Key_0);
        return true;
    }
    // The keypad's decimal key arrives as a period, a comma or, with Num Lock off, as Delete; all
    // three become index 10.
    if (teclado && (k == Qt::Key_Period || k == Qt::Key_Comma || k == Qt::Key_Delete)) {
        on_btnNumero_Click(10);
        return true;
    }
    // Ctrl+C and Alt+C pass through; the second is the mnemonic in the &Cancelar caption.
    if (k == Qt::Key_C && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        on_btnLimpiar_Click();
        return true;
    }
    if (k == Qt::Key_Backspace) {
        on_btnBorrar_Click();
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // Enter presses the button in OK's place, and only while it can be pressed.
        QPushButton* boton = cmdlogyc->isHidden() ? btnAceptar : cmdlogyc;
        if (boton->isEnabled())
            boton->click();
        // Also true when the button is disabled, so that Enter does nothing else.
        return true;
    }
    if (k == Qt::Key_Escape) {
        on_btnCancelar_Click();
        return true;
    }
    return false;
}

} // namespace brv
