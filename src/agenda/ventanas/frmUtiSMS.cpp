/*
 * Builds the SMS window and runs its requests. The constructor creates the controls, wires them
 * and loads the account; the first showing then queues Form_Activate, which either sends the user
 * to the settings and closes the window, or asks the balance and takes the initial recipient.
 * Sending and asking the balance follow one path: cuenta() gathers the credentials, a Peticion
 * object holds the window disabled, and the call runs with limites(). The flags mostrada_,
 * activada_, activando_, cerrando_ and enPeticion_ keep activation, requests and closing from
 * overlapping.
 */
#include "agenda/ventanas/frmUtiSMS.h"

#include "agenda/ventanas/ControlesAgenda.h"
#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/RegistroVentanas.h"
#include "core/Secretos.h"
#include "core/UtilidadesSistema.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/RejillaEditable.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/settings/Configuracion.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace brv {

namespace {

// The settings section for every value this window reads, the password included. The account has
// to be stored under these same names to be found.
const QString kOpciones = QStringLiteral("Opciones");
const QString kClaveContrasena = QStringLiteral("ContraseñaSMS");

} // namespace

frmUtiSMS::frmUtiSMS(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("frmUtiSMS"));
    setWindowTitle(QStringLiteral("Enviar SMS"));

    // The first string of each entry is the key that on_toolFichero_buttonClicked compares, so a
    // key renamed here must be renamed there too.
    toolFichero = CrearBarraFichero(
        this,
        {{"configuracion", "Config.", "Configuración", "Configuración para enviar SMS."},
         {"ayuda", "Ayuda", "Ayuda (F1)", "Ayuda."},
         {"salir", "Salir", "Salir (F8, Ctrl+S)", "Cierra esta ventana y vuelve al menu principal."}},
        [this](const QString& clave) { on_toolFichero_buttonClicked(clave); });
    toolFichero->setToolButtonStyle(Qt::ToolButtonTextOnly);
    AgrandarBotonesBarra(toolFichero);

    auto* etiTexto = new QLabel(QStringLiteral("Texto SMS"), this);
    bdCampoTexto = new QPlainTextEdit(this);
    bdCampoTexto->setObjectName(QStringLiteral("bdCampo_1"));
    bdCampoTexto->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The numbers are the indexes of bdCampo and also form the object names bdCampo_N and
    // etiRotulo_N. The same table drives the layout further down, so its order is the order of the
    // rows on screen.
    const std::pair<int, const char*> campos[] = {{2, "Usuario"}, {3, "Contraseña"}, {4, "Remitente"}};
    for (const auto& [i, rotulo] : campos) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("bdCampo_%1").arg(i));
        c->setMinimumHeight(36);
        bdCampo[i] = c;
        auto* e = new QLabel(QString::fromUtf8(rotulo), this);
        e->setObjectName(QStringLiteral("etiRotulo_%1").arg(i));
    }
    bdCampo[2]->setMaxLength(100);
    bdCampo[3]->setMaxLength(100);
    bdCampo[3]->setEchoMode(QLineEdit::Password);
    bdCampo[4]->setMaxLength(11);
    // These figures stand until the text first changes, when contadores() rewrites labels 6 to 10.
    // Label 11 changes when a balance arrives, and label 5 stays fixed.
    const std::pair<int, const char*> etiquetas[] = {{5, "Max. 11 Dígitos alfanuméricos."},
                                                     {6, "1000 caracteres totales restantes"},
                                                     {7, "0 caracteres totales"},
                                                     {8, "160 caracteres SMS restantes"},
                                                     {9, "0 caracteres SMS"},
                                                     {10, "0 mensajes SMS"},
                                                     {11, "Saldo SMS: 0"}};
    for (const auto& [i, texto] : etiquetas) {
        auto* e = new QLabel(QString::fromUtf8(texto), this);
        e->setObjectName(QStringLiteral("etiCampo_%1").arg(i));
        etiCampo[i] = e;
    }
    QFont negrita = etiCampo[11]->font();
    negrita.setBold(true);
    etiCampo[11]->setFont(negrita);
    etiCampo[10]->setFont(negrita);

    auto* etiDestinatarios = new QLabel(QStringLiteral("Destinatarios"), this);
    gridDestinatarios = new RejillaEditable({{QStringLiteral("Destinatarios"), 3400, 1000}}, 1, this);
    gridDestinatarios->setObjectName(QStringLiteral("gridDestinatarios"));
    gridDestinatarios->horizontalHeader()->hide();
    gridDestinatarios->verticalHeader()->hide();
    gridDestinatarios->horizontalHeader()->setStretchLastSection(true);
    gridDestinatarios->verticalHeader()->setDefaultSectionSize(28);
    // The in-cell editor: pale yellow inside an orange frame.
    gridDestinatarios->setStyleSheet(
        QStringLiteral("QLineEdit { background: #FFFFC0; border: 2px solid #FF8000; }"));

    btnSMS = BotonAgenda(QStringLiteral(" Enviar SMS"), QStringLiteral("btnSMS"), this);
    btnSaldo = BotonAgenda(QStringLiteral("Saldo"), QStringLiteral("btnSaldo"), this);
    btnLimpiar = BotonAgenda(QStringLiteral("Limpiar"), QStringLiteral("btnLimpiar"), this);
    btnLineaNueva = BotonAgenda(QStringLiteral(" Nueva Línea"), QStringLiteral("btnLineaNueva"), this);
    btnLineaNueva->setToolTip(QStringLiteral("Nueva Línea (F5)"));
    btnLineaBorrar = BotonAgenda(QStringLiteral(" Borrar Línea"), QStringLiteral("btnLineaBorrar"), this);
    cSMS = BotonAgenda(QStringLiteral("&Importar suscritos"), QStringLiteral("cSMS"), this);
    auto* recarga = new QLabel(QStringLiteral("      RECARGA"), this);
    recarga->setFont(negrita);
    Picture1 = BotonAgenda(QStringLiteral("Recargar saldo de SMS"), QStringLiteral("Picture1"), this);
    Picture1->setStyleSheet(QStringLiteral("QPushButton { background: #1F6FB2; color: white; font-weight: bold; }"));
    PanelFichero = new QStatusBar(this);
    PanelFichero->setObjectName(QStringLiteral("PanelFichero"));
    PanelFichero->setSizeGripEnabled(false);

    // Left: the text and its counters. Right: the account and the list.
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(etiTexto);
    izquierda->addWidget(bdCampoTexto, 1);
    for (int i : {10, 9, 8, 7, 6})
        izquierda->addWidget(etiCampo[i]);
    auto* botonesTexto = new QHBoxLayout;
    botonesTexto->addWidget(btnSMS);
    botonesTexto->addWidget(btnLimpiar);
    izquierda->addLayout(botonesTexto);

    auto* cuentaLayout = new QGridLayout;
    int fila = 0;
    for (const auto& [i, rotulo] : campos) {
        // The captions were not kept in a member, so they are found again by the object name given
        // at their creation. A changed name would make findChild return null here.
        cuentaLayout->addWidget(findChild<QLabel*>(QStringLiteral("etiRotulo_%1").arg(i)), fila, 0);
        cuentaLayout->addWidget(bdCampo[i], fila, 1);
        ++fila;
    }
    cuentaLayout->addWidget(etiCampo[5], fila++, 1);
    auto* saldo = new QHBoxLayout;
    saldo->addWidget(etiCampo[11], 1);
    saldo->addWidget(btnSaldo);
    auto* derecha = new QVBoxLayout;
    derecha->addLayout(cuentaLayout);
    derecha->addLayout(saldo);
    derecha->addWidget(etiDestinatarios);
    auto* lista = new QHBoxLayout;
    lista->addWidget(gridDestinatarios, 1);
    auto* botonesLista = new QVBoxLayout;
    for (QPushButton* b : {btnLineaNueva, btnLineaBorrar, cSMS}) {
        b->setFixedWidth(170);
        botonesLista->addWidget(b);
    }
    botonesLista->addStretch();
    botonesLista->addWidget(recarga);
    Picture1->setFixedWidth(170);
    botonesLista->addWidget(Picture1);
    lista->addLayout(botonesLista);
    derecha->addLayout(lista, 1);

    auto* centro = new QHBoxLayout;
    centro->addLayout(izquierda, 1);
    centro->addLayout(derecha, 1);
    // Built with this window as its parent, so it becomes the window's layout; the nested layouts
    // pass to it and the widgets are children of the window. None of them needs deleting by hand.
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(6, 6, 6, 0);
    todo->addWidget(toolFichero);
    todo->addLayout(centro, 1);
    todo->addWidget(PanelFichero);
    resize(900, 620);

    connect(bdCampoTexto, &QPlainTextEdit::textChanged, this, [this] { contadores(); });
    connect(btnSMS, &QPushButton::clicked, this, &frmUtiSMS::on_btnSMS_clicked);
    connect(btnSaldo, &QPushButton::clicked, this, &frmUtiSMS::on_btnSaldo_clicked);
    connect(btnLimpiar, &QPushButton::clicked, this, &frmUtiSMS::on_btnLimpiar_clicked);
    connect(btnLineaNueva, &QPushButton::clicked, this, &frmUtiSMS::nueva_linea);
    connect(btnLineaBorrar, &QPushButton::clicked, this, &frmUtiSMS::borra_linea);
    connect(cSMS, &QPushButton::clicked, this, &frmUtiSMS::on_cSMS_clicked);
    connect(Picture1, &QPushButton::clicked, this, &frmUtiSMS::on_Picture1_clicked);
    // ConfirmadoIntro goes true when the text of the cell editor changes, and back to false on
    // Enter in the last column or when nueva_linea() adds a row.
    connect(gridDestinatarios, &RejillaEditable::enterEnUltimaColumna, this, [this] { ConfirmadoIntro = false; });
    connect(gridDestinatarios, &RejillaEditable::textoEditorCambiado, this, [this] { ConfirmadoIntro = true; });
    // The toolbar's hints in the window's own status bar, cleared when the pointer leaves it.
    for (QAction* a : toolFichero->actions())
        connect(a, &QAction::hovered, this, [this, a] { PanelFichero->showMessage(a->statusTip()); });
    // Leave events of the toolbar reach eventFilter() through this, which is where the hint is
    // cleared.
    toolFichero->installEventFilter(this);
    // Keys pass through teclaPrevia(), which returns true for those it has acted on.
    new VistaPreviaTeclado(this, [this](QKeyEvent* t) { return teclaPrevia(t); });

    // Load: the grid with one empty row, the account from the settings.
    try {
        // The row has to exist before it can be made the current cell.
        gridDestinatarios->setRowCount(1);
        gridDestinatarios->setCurrentCell(0, 0);
        RestablecerPuntero();
        carga_datos_sms();
    } catch (const std::exception& e) {
        RestablecerPuntero();
        // A std::exception from the load is reported and not passed on, so the constructor still
        // completes and the window exists, with the fields it had time to fill.
        MostrarError(e);
    }
}

// Runs once, from the constructor. It sets the three things the requests later depend on: the
// account boxes, the gateway choice and contrasenaGuardada_.
void frmUtiSMS::carga_datos_sms()
{
    bdCampo[2]->setText(LeerConfiguracion(kOpciones, QStringLiteral("UsuarioSMS")));
    bdCampo[4]->setText(LeerConfiguracion(kOpciones, QStringLiteral("RemitenteSMS")));
    // The gateway follows the account as stored, for the window's life.
    ProveedorLabsMobile = EsCuentaLabsMobile(bdCampo[2]->text());
    bdCampo[3]->clear();
    // The password is opened here just to learn whether there is one. Its characters are
    // overwritten before the string is released, and the box receives a placeholder, not the
    // value.
    QString guardada = LeerSecreto(kOpciones, kClaveContrasena);
    contrasenaGuardada_ = !guardada.isEmpty();
    guardada.fill(QChar(0));
    guardada.clear();
    bdCampo[3]->setPlaceholderText(contrasenaGuardada_ ? QStringLiteral("(guardada)") : QString());
}

// A request needs a sender and a password, either typed or stored. Form_Activate and
// on_btnSaldo_clicked ask this first.
bool frmUtiSMS::cuentaCompleta() const
{
    return (contrasenaGuardada_ || !bdCampo.at(3)->text().isEmpty()) && !bdCampo.at(4)->text().isEmpty();
}

// Reads the boxes at the moment of the request, so what is typed counts at once, without saving.
// The caller receives an open password and wipes it after use.
CuentaSms frmUtiSMS::cuenta() const
{
    CuentaSms c;
    // Decided when the account was loaded. Typing another user in the box changes c.usuario but
    // not the gateway.
    c.labsMobile = ProveedorLabsMobile;
    c.usuario = bdCampo.at(2)->text();
    c.remitente = bdCampo.at(4)->text();
    c.contrasena = bdCampo.at(3)->text();
    // A typed password wins over the stored one, which is read from the settings just when the box
    // is empty.
    if (c.contrasena.isEmpty())
        c.contrasena = LeerSecreto(kOpciones, kClaveContrasena);
    return c;
}

// Built anew for each request, so a change to segundosSinRespuesta or ficheroCA applies from the
// next one.
net::LimitesSms frmUtiSMS::limites() const
{
    net::LimitesSms l;
    l.segundosSinAvance = segundosSinRespuesta;
    l.ficheroCA = ficheroCA;
    return l;
}

// One entry per row, from top to bottom, with blank rows included as empty strings. A cell still
// being edited should be confirmed first, as on_btnSMS_clicked does.
QStringList frmUtiSMS::Destinatarios() const
{
    QStringList r;
    for (int f = 0; f < gridDestinatarios->rowCount(); ++f)
        r << gridDestinatarios->textoCelda(f, 0);
    return r;
}

// ---- activation -----------------------------------------------------------------

void frmUtiSMS::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Qt sends a show event on each showing, for instance after hiding the window; mostrada_ lets
    // the first one alone start the activation.
    if (mostrada_)
        return;
    mostrada_ = true;
    // A zero timer puts the activation off until the event loop runs again, so its dialogs and its
    // request do not run inside the show event.
    QTimer::singleShot(0, this, &frmUtiSMS::Form_Activate);
}

bool frmUtiSMS::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == toolFichero && evento->type() == QEvent::Leave)
        PanelFichero->clearMessage();
    // The event goes on to the base class, so the toolbar still handles the Leave itself.
    return QWidget::eventFilter(objeto, evento);
}

// Dialogs opened by Form_Activate take the activation away and give it back when they close. The
// test of activando_ keeps those changes from queuing another round.
void frmUtiSMS::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    // Each return to the window after its first activation, which its showing makes.
    if (evento->type() == QEvent::ActivationChange && activada_ && isActiveWindow() && !activando_)
        QTimer::singleShot(0, this, &frmUtiSMS::Form_Activate);
}

// Runs after the first showing and on each later return to the window. Without a complete account
// it leads to the settings and then closes; otherwise it refreshes the balance and takes over a
// pending DestinatarioInicio.
void frmUtiSMS::Form_Activate()
{
    // A call queued earlier may arrive while another is still running or once the closing has been
    // decided; both are dropped.
    if (activando_ || cerrando_)
        return;
    activando_ = true;
    activada_ = true;
    if (!cuentaCompleta()) {
        Mensaje(QStringLiteral("     Para acceder a la utilidad\rcree su Usuario y Contraseña en\r   "
                               "Utilidades/Configuración/SMS "),
                Botones::Aceptar, Icono::Informacion);
        // The settings window opens modal here, unlike from the toolbar, so the closing that
        // follows waits for it.
        AperturaVentana opciones;
        opciones.modal = true;
        opciones.modeloTexto = QStringLiteral("SMS");
        try {
            AbrirVentanaRegistrada(QStringLiteral("frmOpcionesGenerales"), opciones);
        } catch (const std::exception& e) {
            MostrarError(e);
        }
        activando_ = false;
        // The window closes whatever was saved in the settings, since the account is read just
        // once, at construction. cerrando_ is raised before the timer so that an activation
        // arriving in between does not show the message again.
        cerrando_ = true;
        QTimer::singleShot(0, this, &frmUtiSMS::salir);
        return;
    }
    on_btnSaldo_clicked();
    // The opener can set the number after construction, since this runs later, from the event
    // loop.
    if (!DestinatarioInicio.isEmpty()) {
        gridDestinatarios->confirmarEdicion();
        // Reduces the list to a single row, so the number replaces whatever recipients were there.
        gridDestinatarios->setRowCount(1);
        gridDestinatarios->fijarTextoCelda(0, 0, DestinatarioInicio);
        gridDestinatarios->setCurrentCell(0, 0);
        // Emptied once used. Otherwise the next return to the window would overwrite the list the
        // user has been editing.
        DestinatarioInicio.clear();
        bdCampoTexto->setFocus();
    }
    activando_ = false;
}

// ---- the text ------------------------------------------------------------------------

void frmUtiSMS::contadores()
{
    // The field's limit: what goes past it is cut.
    if (bdCampoTexto->toPlainText().size() > kMaximoTextoSms) {
        // Replacing the text would emit textChanged and call this method again. The blocker lasts
        // until the end of this block, and the counters below are then worked out from the cut
        // text.
        const QSignalBlocker b(bdCampoTexto);
        bdCampoTexto->setPlainText(bdCampoTexto->toPlainText().left(kMaximoTextoSms));
        // setPlainText leaves the cursor at the start, so it is moved to the end, where the user
        // can go on typing.
        bdCampoTexto->moveCursor(QTextCursor::End);
    }
    const ContadoresSms c = ContarSms(int(bdCampoTexto->toPlainText().size()));
    etiCampo[10]->setText(FormatearValor(c.mensajes) + QStringLiteral(" mensajes SMS"));
    etiCampo[9]->setText(FormatearValor(c.caracteres) + QStringLiteral(" caracteres SMS"));
    etiCampo[8]->setText(FormatearValor(c.restantes) + QStringLiteral(" caracteres SMS restantes"));
    etiCampo[7]->setText(FormatearValor(c.totales) + QStringLiteral(" caracteres totales"));
    etiCampo[6]->setText(FormatearValor(c.totalesRestantes) + QStringLiteral(" caracteres totales restantes"));
}

void frmUtiSMS::on_btnLimpiar_clicked()
{
    bdCampoTexto->clear();
    bdCampoTexto->setFocus();
}

// ---- the list -----------------------------------------------------------------------------

void frmUtiSMS::on_cSMS_clicked()
{
    gridDestinatarios->confirmarEdicion();
    // The old list goes before the customers are read, so if the reading fails the grid stays
    // empty.
    gridDestinatarios->setRowCount(0);
    QStringList telefonos;
    try {
        telefonos = TelefonosSuscritosSms(AbrirBaseDatosEmpresaAbierta());
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    for (const QString& t : telefonos) {
        // The row count is read again on each pass, so each number goes after the last row present
        // at that moment.
        const int fila = gridDestinatarios->rowCount();
        gridDestinatarios->insertRow(fila);
        gridDestinatarios->fijarTextoCelda(fila, 0, t);
        // Lets pending events run between rows, so the grid can repaint as a long list fills.
        QApplication::processEvents();
    }
    if (gridDestinatarios->rowCount() > 0)
        gridDestinatarios->setCurrentCell(0, 0);
}

void frmUtiSMS::nueva_linea()
{
    gridDestinatarios->confirmarEdicion();
    // The new row goes under the current one: with row 2 current it is inserted at 3. With no
    // current row, currentRow() is -1 and the result is 0, the top.
    const int fila = gridDestinatarios->rowCount() == 0 ? 0 : gridDestinatarios->currentRow() + 1;
    gridDestinatarios->insertRow(fila);
    gridDestinatarios->fijarTextoCelda(fila, 0, QString());
    gridDestinatarios->setCurrentCell(fila, 0);
    gridDestinatarios->scrollToItem(gridDestinatarios->item(fila, 0), QAbstractItemView::PositionAtTop);
    ConfirmadoIntro = false;
    gridDestinatarios->setFocus();
}

// Removes the current row, except that a sole remaining row is blanked instead, so there is still
// one to type in.
void frmUtiSMS::borra_linea()
{
    gridDestinatarios->confirmarEdicion();
    const int filas = gridDestinatarios->rowCount();
    const int actual = gridDestinatarios->currentRow();
    if (filas == 0 || actual < 0)
        return;
    if (filas == 1) {
        gridDestinatarios->fijarTextoCelda(0, 0, QString());
    } else {
        gridDestinatarios->removeRow(actual);
        // filas is the count before the removal, so filas - 2 is the last row now. Of 3 rows,
        // removing row 2 selects min(2, 1) = 1, while removing row 0 selects the row that moved up
        // into 0.
        gridDestinatarios->setCurrentCell(std::min(actual, filas - 2), 0);
    }
    gridDestinatarios->setFocus();
}

// ---- requests -------------------------------------------------------------------------------

// While a request waits, the window paints but takes no command, and it
// cannot be closed under the request.
frmUtiSMS::Peticion::Peticion(frmUtiSMS& v) : v_(v)
{
    // The object's lifetime is the duration of the request: declare it just before the call, in
    // the narrowest scope that holds it.
    v_.enPeticion_ = true;
    v_.setEnabled(false);
}

// Also runs when the request throws, as the stack unwinds, so the window is usable again before
// the handler shows its error.
frmUtiSMS::Peticion::~Peticion()
{
    v_.setEnabled(true);
    v_.enPeticion_ = false;
}

void frmUtiSMS::closeEvent(QCloseEvent* evento)
{
    // Disabling the window does not stop a close coming from its frame or from code. Ignoring the
    // event keeps the object alive while the request still uses it.
    if (enPeticion_) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

// Sends the text to the rows of the list and reports one of three outcomes: sent, asked but not
// sent, or not asked at all, where r.motivo alone explains why.
void frmUtiSMS::on_btnSMS_clicked()
{
    gridDestinatarios->confirmarEdicion();
    ResultadoEnvioSms r;
    try {
        CuentaSms c = cuenta();
        // Destroyed at the end of the try block, so the result messages below appear with the
        // window enabled.
        const Peticion en(*this);
        r = EnviarSms(c, bdCampoTexto->toPlainText(), Destinatarios(), limites());
        c.contrasena.fill(QChar(0));
        c.contrasena.clear();
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    if (r.enviado)
        Mensaje(QStringLiteral("Mensaje Enviado"), Botones::Aceptar, Icono::Informacion);
    else if (r.pedido)
        Mensaje(QStringLiteral("No se ha enviado el mensaje SMS.\n") + r.motivo, Botones::Aceptar, Icono::Exclamacion);
    else
        Mensaje(r.motivo, Botones::Aceptar, Icono::Exclamacion);
    // Once a request has gone out the balance is asked again, even if the message was not sent.
    // When nothing was asked there is nothing to refresh.
    if (r.pedido)
        on_btnSaldo_clicked();
}

// Called by the button, by each activation and after a send. An incomplete account returns
// silently, because Form_Activate is the one that tells the user.
void frmUtiSMS::on_btnSaldo_clicked()
{
    if (!cuentaCompleta())
        return;
    // A balance that cannot be asked leaves the label as it was.
    std::optional<QString> saldo;
    try {
        CuentaSms c = cuenta();
        const Peticion en(*this);
        saldo = PedirSaldoSms(c, limites());
        c.contrasena.fill(QChar(0));
        c.contrasena.clear();
    } catch (const std::exception&) {
    }
    if (saldo)
        etiCampo[11]->setText(QStringLiteral("Saldo SMS: ") + *saldo);
}

// ---- keys, toolbar, banner --------------------------------------------------------------------

bool frmUtiSMS::teclaPrevia(QKeyEvent* tecla)
{
    const int k = tecla->key();
    // Other modifier bits, such as the keypad's, are masked out so that they do not spoil the
    // comparisons below.
    const auto mods = tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (k == Qt::Key_F1 && mods == Qt::NoModifier) {
        MostrarAyuda(QStringLiteral("frmUtiSMS"));
        return true;
    }
    // isEnabled() is also false while the whole window is disabled, so F5 adds no row during a
    // request.
    if (k == Qt::Key_F5 && btnLineaNueva->isEnabled()) {
        nueva_linea();
        return true;
    }
    if ((k == Qt::Key_S && mods == Qt::ControlModifier) || (k == Qt::Key_F8 && mods == Qt::NoModifier)) {
        salir();
        return true;
    }
    return false;
}

void frmUtiSMS::on_toolFichero_buttonClicked(const QString& clave)
{
    if (clave == QLatin1String("configuracion")) {
        AperturaVentana opciones;
        opciones.libre = true;
        try {
            AbrirVentanaRegistrada(QStringLiteral("frmOpcionesGenerales"), opciones);
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    } else if (clave == QLatin1String("ayuda")) {
        MostrarAyuda(QStringLiteral("frmUtiSMS"));
    } else if (clave == QLatin1String("salir")) {
        salir();
    }
}

void frmUtiSMS::on_Picture1_clicked()
{
    // Only a web page is opened, never a program or a file.
    if (!AbrirDireccionWeb(LeerConfiguracion(kOpciones, QStringLiteral("PaginaSMS"))))
        Mensaje(QStringLiteral("La página de recarga de SMS de la configuración (Opciones\\PaginaSMS) no es una "
                               "dirección web."),
                Botones::Aceptar, Icono::Exclamacion);
}

// Goes through closeEvent(), so the button, F8 and Ctrl+S are refused during a request just like
// the window frame.
void frmUtiSMS::salir() { close(); }

} // namespace brv
