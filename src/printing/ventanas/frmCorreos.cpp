/*
 * Composes one message in a modal window and sends it through the account read when the window is
 * first shown. The caller's globals are read at that same moment, so they must be set before the
 * window appears. Sending copies the fields into plain structures, hands them to the mail code and
 * waits while window events keep running; enviando_ guards that wait against a second send and
 * against closing. Progress, errors and the reason for a missing account all end up in the status
 * box through estado.
 */
#include "printing/ventanas/frmCorreos.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/modErrores.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/net/ConsultaHttp.h"
#include "printing/ventanas/BotonImpresion.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace brv {
namespace {

QLineEdit* caja(QWidget* padre, const char* nombre)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

} // namespace

// Builds and connects the controls but reads no data; that waits for Form_Load. The raw pointers
// need no delete, because each widget has the window or one of its group boxes as parent.
frmCorreos::frmCorreos(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmCorreos"));
    setWindowTitle(QStringLiteral("Envío de E-mails"));
    setModal(true);

    // The account's fields: held, never shown.
    txtServer = caja(this, "txtServer");
    txtFrom = caja(this, "txtFrom");
    txtUserName = caja(this, "txtUserName");
    ddlAuthenticationType = new QComboBox(this);
    ddlAuthenticationType->setObjectName(QStringLiteral("ddlAuthenticationType"));
    chkSSL = new QCheckBox(QStringLiteral("Use secure SSL/TLS"), this);
    chkSSL->setObjectName(QStringLiteral("chkSSL"));
    // These stay out of the layouts too. The SSL box and the authentication list still take part
    // in sending, where their values replace those of the account.
    for (QWidget* w : std::initializer_list<QWidget*>{txtServer, txtFrom, txtUserName, ddlAuthenticationType, chkSSL})
        w->hide();

    auto* envio = new QGroupBox(QStringLiteral("Datos de Envío"), this);
    lblTo = etiqueta(envio, "lblTo", QStringLiteral("Para"));
    txtTo = caja(envio, "txtTo");
    lblAttach = etiqueta(envio, "lblAttach", QStringLiteral("Adjunto"));
    txtAttach = caja(envio, "txtAttach");
    cmdBrowse = BotonImpresion(envio, "cmdBrowse", QStringLiteral("..."));
    // BotonImpresion asks for at least 110 pixels; lowering that to the button height of 40 lets
    // the three dots take a narrow column.
    cmdBrowse->setMinimumWidth(kAltoBotonImpresion);
    auto* rejillaEnvio = new QGridLayout(envio);
    rejillaEnvio->addWidget(lblTo, 0, 0);
    rejillaEnvio->addWidget(txtTo, 0, 1, 1, 2);
    rejillaEnvio->addWidget(lblAttach, 1, 0);
    rejillaEnvio->addWidget(txtAttach, 1, 1);
    rejillaEnvio->addWidget(cmdBrowse, 1, 2);
    rejillaEnvio->setColumnStretch(1, 1);

    auto* mensaje = new QGroupBox(QStringLiteral("Mensaje"), this);
    lblSubject = etiqueta(mensaje, "lblSubject", QStringLiteral("Asunto:"));
    txtSubject = caja(mensaje, "txtSubject");
    Label18 = etiqueta(mensaje, "Label18", QStringLiteral("CC:"));
    txtCC = caja(mensaje, "txtCC");
    Label3 = etiqueta(mensaje, "Label3", QStringLiteral("BCC:"));
    txtBCC = caja(mensaje, "txtBCC");
    lblMsg = etiqueta(mensaje, "lblMsg", QStringLiteral("Mensaje"));
    txtMsg = new QPlainTextEdit(mensaje);
    txtMsg->setObjectName(QStringLiteral("txtMsg"));
    auto* rejillaMensaje = new QGridLayout(mensaje);
    rejillaMensaje->addWidget(lblSubject, 0, 0);
    rejillaMensaje->addWidget(txtSubject, 0, 1);
    rejillaMensaje->addWidget(Label18, 1, 0);
    rejillaMensaje->addWidget(txtCC, 1, 1);
    rejillaMensaje->addWidget(Label3, 2, 0);
    rejillaMensaje->addWidget(txtBCC, 2, 1);
    rejillaMensaje->addWidget(lblMsg, 3, 0, Qt::AlignTop);
    rejillaMensaje->addWidget(txtMsg, 3, 1);
    rejillaMensaje->setRowStretch(3, 1);

    Label6 = etiqueta(this, "Label6", QStringLiteral("Estado"));
    txtStatus = new QPlainTextEdit(this);
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    txtStatus->setReadOnly(true);
    txtStatus->setMaximumHeight(110);

    cmdSend = BotonImpresion(this, "cmdSend", QStringLiteral("&E-Mail"));
    cmdExit = BotonImpresion(this, "cmdExit", QStringLiteral("&Salir"));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdSend);
    botones->addWidget(cmdExit);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(envio);
    todo->addWidget(mensaje, 1);
    todo->addWidget(Label6);
    todo->addWidget(txtStatus);
    todo->addLayout(botones);
    resize(640, 560);

    connect(cmdBrowse, &TobrelButton::Click, this, &frmCorreos::on_cmdBrowse_clicked);
    // The slot's bool result serves direct callers; the click has no use for it.
    connect(cmdSend, &TobrelButton::Click, this, [this] { on_cmdSend_clicked(); });
    connect(cmdExit, &TobrelButton::Click, this, &frmCorreos::on_cmdExit_clicked);
}

frmCorreos::~frmCorreos() = default;

void frmCorreos::showEvent(QShowEvent* evento)
{
    // Hiding and showing the window again brings another show event. The flag lets the load run
    // once, so a later one cannot overwrite what the user has typed.
    if (!cargado_) {
        cargado_ = true;
        Form_Load();
    }
    QDialog::showEvent(evento);
}

void frmCorreos::Form_Load()
{
    // The order of this list must match the values of net::AutenticacionSmtp: the index is cast
    // from that type below and back to it when sending.
    ddlAuthenticationType->addItems(TiposAutenticacionCorreo());
    ddlAuthenticationType->setCurrentIndex(0);
    try {
        // Without an account cuenta_ stays empty and sinCuenta_ holds the text to show. An
        // exception leads to the same state, so the window opens either way and only sending is
        // refused.
        cuenta_ = CuentaCorreoActual(sinCuenta_);
    } catch (const std::exception& e) {
        sinCuenta_ = QStringLiteral("No se pudo leer la cuenta de correo del usuario: ") + DescripcionError(e);
    }
    if (cuenta_) {
        txtServer->setText(cuenta_->cuenta.servidor);
        txtFrom->setText(cuenta_->direccion);
        txtUserName->setText(cuenta_->cuenta.usuario);
        chkSSL->setChecked(cuenta_->cuenta.ssl);
        ddlAuthenticationType->setCurrentIndex(int(cuenta_->cuenta.autenticacion));
    } else {
        estado(sinCuenta_);
    }
    txtAttach->setText(CorreoAdjunto);
    txtTo->setText(CorreoDestinatario);
    CentrarFormulario(this);
}

void frmCorreos::estado(const QString& linea)
{
    txtStatus->appendPlainText(linea);
}

void frmCorreos::on_cmdBrowse_clicked()
{
    const QStringList rutas = ElegirFicherosAbrir(
        QStringLiteral("Select File Attachment(s)"), CarpetaDatos(),
        QStringLiteral("All Files (*.*);;HTML Files (*.htm *.html *.shtml);;Images (*.bmp *.jpg *.gif)"));
    if (!rutas.isEmpty())
        txtAttach->setText(AnadirAdjuntosCorreo(txtAttach->text(), rutas));
}

// Returns true only after the mail has gone and the dialog has been accepted. A failure leaves the
// window open with its fields as they were, so the user can correct them and try again.
bool frmCorreos::on_cmdSend_clicked()
{
    // The wait further down keeps handling events, so this slot can be entered again before the
    // first send has ended.
    if (enviando_)
        return false;
    txtStatus->clear();
    if (!cuenta_) {
        estado(sinCuenta_);
        Mensaje(sinCuenta_, Botones::Aceptar, Icono::Exclamacion, windowTitle());
        return false;
    }
    // The widgets are read here, on the window's thread, because they must not be touched from the
    // one that sends.
    CorreoDocumento correo;
    correo.para = txtTo->text();
    correo.copia = txtCC->text();
    correo.copiaOculta = txtBCC->text();
    correo.asunto = txtSubject->text();
    correo.mensaje = txtMsg->toPlainText();
    correo.adjuntos = txtAttach->text();
    // The account as the window holds it.
    CuentaCorreoUsuario cuenta = *cuenta_;
    cuenta.cuenta.ssl = chkSSL->isChecked();
    // A list with nothing selected gives index -1, which max turns into 0, the first type.
    cuenta.cuenta.autenticacion = net::AutenticacionSmtp(std::max(0, ddlAuthenticationType->currentIndex()));

    enviando_ = true;
    cmdSend->setEnabled(false);
    cmdExit->setEnabled(false);
    net::ResultadoCorreo r;
    // The mail goes on a thread of its own; its progress comes back in order.
    try {
        net::EsperarAtendiendoEventos([&] {
            // The lambda works on this method's own variables by reference, which holds because
            // the wait ends before they go out of scope.
            r = EnviarCorreoDocumento(cuenta, correo,
                                      [this](const QString& texto) {
                                          // Queued, so that the line is added by the window's
                                          // thread whichever thread reports it. The text is
                                          // captured by value, as it must outlive the callback.
                                          QMetaObject::invokeMethod(this, [this, texto] { estado(texto); },
                                                                    Qt::QueuedConnection);
                                      },
                                      ficheroCA);
        });
    } catch (const std::exception& e) {
        // Turns the exception into an ordinary failed result, so the buttons come back and the
        // error is reported by the same path as any other.
        r.enviado = false;
        r.descripcion = DescripcionError(e);
    }
    // Delivers the progress lines still waiting for this window, so that they stand before the
    // error line and are not left behind when the dialog closes.
    QCoreApplication::sendPostedEvents(this);
    enviando_ = false;
    cmdSend->setEnabled(true);
    cmdExit->setEnabled(true);
    if (!r.enviado) {
        estado(LineaErrorCorreo(r));
        return false;
    }
    Mensaje(QStringLiteral("Mensaje enviado satisfactoriamente"), Botones::Aceptar, Icono::Informacion);
    accept();
    return true;
}

void frmCorreos::on_cmdExit_clicked()
{
    reject();
}

// The Exit button, Escape and the title bar's close button all come through here, so this one test
// keeps the window alive while a send is using it.
void frmCorreos::reject()
{
    if (!enviando_)
        QDialog::reject();
}

} // namespace brv
