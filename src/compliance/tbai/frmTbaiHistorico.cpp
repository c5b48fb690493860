/*
 * Shows the tax office answers and the kept XML of one document, and runs the commands that issue,
 * show, send or rebuild its record. The opener sets the document kind and number, then calls
 * Form_Load, then shows the window; the store is read by open database, clase() and number.
 * Answers go from the log into the list, the chosen one is read again by its id into txtRespuesta,
 * and the processed page is parsed from that box. The commands on the record reload the list when
 * they finish, so a new answer, the state label and the regenerate button follow the stored data.
 * Which buttons are enabled marks how far the record has come: generate, then sign, then send.
 */
#include "compliance/tbai/frmTbaiHistorico.h"

#include "compliance/tbai/AlmacenTbai.h"
#include "compliance/tbai/ControlesTbai.h"
#include "compliance/tbai/EnvioTbai.h"
#include "compliance/tbai/LogicaHistoricoTbai.h"
#include "compliance/tbai/RegistroTbai.h"
#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace brv {

namespace {

constexpr int kAltoOrden = 40;

// Makes a command button whose object name matches its member. The parent owns the button, so the
// caller keeps a plain pointer; the name is read as Latin-1 and should stay plain ASCII.
QPushButton* orden(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumHeight(kAltoOrden);
    return b;
}

} // namespace

// The controls must exist before conectar, which connects their pointers. No data is read here,
// because the inputs are set after construction and Form_Load uses them.
frmTbaiHistorico::frmTbaiHistorico(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmTbaiHistorico"));
    setWindowTitle(QStringLiteral("Historico Envio Ticket Bai"));
    setModal(true);
    crearControles();
    conectar();
    resize(940, 600);
}

// Runs once, from the constructor. The widgets get a Qt parent that deletes them, so the member
// pointers are not owning and must not be deleted. The page order matters: other methods select
// pages by index, 0 for "Respuesta" and 1 for "Fichero XML".
void frmTbaiHistorico::crearControles()
{
    auto* capa = new QVBoxLayout(this);
    tabXml = new QTabWidget(this);
    tabXml->setObjectName(QStringLiteral("tabXml"));
    capa->addWidget(tabXml);

    // Respuesta.
    auto* respuesta = new QWidget(tabXml);
    auto* rr = new QVBoxLayout(respuesta);
    auto* arriba = new QHBoxLayout;
    cmbEnvio = new QComboBox(respuesta);
    cmbEnvio->setObjectName(QStringLiteral("cmbEnvio"));
    cmbEnvio->setEditable(true);
    // The box is editable, but a text typed in it does not become a list entry, so the list holds
    // only logged answers.
    cmbEnvio->setInsertPolicy(QComboBox::NoInsert);
    cmbEnvio->setMinimumHeight(32);
    cmbEnvio->setMinimumWidth(420);
    arriba->addWidget(cmbEnvio, 1);
    LblTickets = new QLabel(respuesta);
    LblTickets->setObjectName(QStringLiteral("LblTickets"));
    // Works on a copy, since a widget's font changes only through setFont. The size follows the
    // style's own font: 9 points become 14.4.
    QFont grande = LblTickets->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    LblTickets->setFont(grande);
    arriba->addWidget(LblTickets);
    rr->addLayout(arriba);
    lblEstadoRegistro = new QLabel(respuesta);
    lblEstadoRegistro->setObjectName(QStringLiteral("lblEstadoRegistro"));
    lblEstadoRegistro->setWordWrap(true);
    rr->addWidget(lblEstadoRegistro);
    SSTab1 = new QTabWidget(respuesta);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* procesada = new QWidget(SSTab1);
    auto* rp = new QGridLayout(procesada);
    txtIdentificador = CampoLectura(procesada, "txtIdentificador");
    TxtFecha = CampoLectura(procesada, "TxtFecha");
    TxtEstado = CampoLectura(procesada, "TxtEstado");
    txtDescripcion = CampoLectura(procesada, "txtDescripcion");
    rp->addWidget(new QLabel(QStringLiteral("Identificador TBAI:"), procesada), 0, 0);
    rp->addWidget(txtIdentificador, 0, 1, 1, 3);
    rp->addWidget(new QLabel(QStringLiteral("Fecha Recepcion:"), procesada), 1, 0);
    rp->addWidget(TxtFecha, 1, 1);
    rp->addWidget(new QLabel(QStringLiteral("Estado:"), procesada), 1, 2);
    rp->addWidget(TxtEstado, 1, 3);
    rp->addWidget(new QLabel(QStringLiteral("Descripcion:"), procesada), 2, 0);
    rp->addWidget(txtDescripcion, 2, 1, 1, 3);
    rp->addWidget(new QLabel(QStringLiteral("Resultados Validacion:"), procesada), 3, 0, 1, 4);
    gridResultados = new QTableWidget(0, 2, procesada);
    gridResultados->setObjectName(QStringLiteral("gridResultados"));
    gridResultados->setHorizontalHeaderLabels({QStringLiteral("codigo"), QStringLiteral("Descripcion")});
    gridResultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridResultados->verticalHeader()->setVisible(false);
    // At 96 dots per inch a pixel is 15 twips, so 900 / 15 gives 60.
    gridResultados->setColumnWidth(0, 60);  // 900 twips
    gridResultados->horizontalHeader()->setStretchLastSection(true);
    rp->addWidget(gridResultados, 4, 0, 1, 4);
    cmdRegenerar = orden(procesada, "cmdRegenerar", QStringLiteral("Regenerar y Enviar TBAI"));
    // Stays hidden until CargaGridRespuestas has found answers and none of them, nor the record
    // itself, counts as accepted.
    cmdRegenerar->setVisible(false);
    rp->addWidget(cmdRegenerar, 5, 3, Qt::AlignRight);
    rp->setColumnStretch(1, 1);
    rp->setColumnStretch(3, 1);
    SSTab1->addTab(procesada, QStringLiteral("Respuesta Procesada"));
    auto* original = new QWidget(SSTab1);
    auto* ro = new QVBoxLayout(original);
    txtRespuesta = VistaXml(original, "txtRespuesta");
    ro->addWidget(txtRespuesta);
    SSTab1->addTab(original, QStringLiteral("Respuesta Original"));
    rr->addWidget(SSTab1, 1);
    tabXml->addTab(respuesta, QStringLiteral("Respuesta"));

    // Fichero XML.
    auto* fichero = new QWidget(tabXml);
    auto* rf = new QVBoxLayout(fichero);
    TabFicheros = new QTabWidget(fichero);
    TabFicheros->setObjectName(QStringLiteral("TabFicheros"));
    auto* generado = new QWidget(TabFicheros);
    (new QVBoxLayout(generado))->addWidget(txtGenerado = VistaXml(generado, "txtGenerado"));
    TabFicheros->addTab(generado, QStringLiteral("XML Generado"));
    auto* firmado = new QWidget(TabFicheros);
    (new QVBoxLayout(firmado))->addWidget(txtEnvio = VistaXml(firmado, "txtEnvio"));
    TabFicheros->addTab(firmado, QStringLiteral("XML Firmado"));
    rf->addWidget(TabFicheros, 1);
    auto* botones = new QHBoxLayout;
    CmdGenerar = orden(fichero, "CmdGenerar", QStringLiteral("Generar XML"));
    CmdFirmar = orden(fichero, "CmdFirmar", QStringLiteral("Firmar XML"));
    cmdEnviar = orden(fichero, "cmdEnviar", QStringLiteral("Enviar de Nuevo"));
    CmdGenerarMultiples = orden(fichero, "CmdGenerarMultiples", QStringLiteral("Generar Desde"));
    cmdEnviarLore = orden(fichero, "cmdEnviarLore", QStringLiteral("Enviar Lore"));
    for (QPushButton* b : {CmdGenerar, CmdFirmar, cmdEnviar, CmdGenerarMultiples, cmdEnviarLore})
        botones->addWidget(b);
    // These three depend on the state of this document's record, so Form_Load and the handlers
    // enable them step by step. The other two do not use the record shown and stay enabled.
    for (QPushButton* b : {CmdGenerar, CmdFirmar, cmdEnviar})
        b->setEnabled(false);
    rf->addLayout(botones);
    tabXml->addTab(fichero, QStringLiteral("Fichero XML"));
}

// QComboBox::activated fires when the user picks an entry, not on setCurrentIndex, so code that
// selects an entry has to call on_cmbEnvio_activated itself.
void frmTbaiHistorico::conectar()
{
    connect(cmbEnvio, &QComboBox::activated, this, &frmTbaiHistorico::on_cmbEnvio_activated);
    connect(CmdGenerar, &QPushButton::clicked, this, &frmTbaiHistorico::on_CmdGenerar_clicked);
    connect(CmdFirmar, &QPushButton::clicked, this, &frmTbaiHistorico::on_CmdFirmar_clicked);
    connect(cmdEnviar, &QPushButton::clicked, this, &frmTbaiHistorico::on_cmdEnviar_clicked);
    connect(cmdRegenerar, &QPushButton::clicked, this, &frmTbaiHistorico::on_cmdRegenerar_clicked);
    connect(CmdGenerarMultiples, &QPushButton::clicked, this, &frmTbaiHistorico::on_CmdGenerarMultiples_clicked);
    connect(cmdEnviarLore, &QPushButton::clicked, this, &frmTbaiHistorico::on_cmdEnviarLore_clicked);
}

// Half of the key of every record and log read here, together with NumeroTickets. A ticket ignores
// claseFactura.
QString frmTbaiHistorico::clase() const { return esTicket ? kClaseTicketsTbai : claseFactura; }

// Needs esTicket, claseFactura and NumeroTickets already set. It loads the answers first, then
// decides from the kept record which views are filled and which command is enabled.
void frmTbaiHistorico::Form_Load()
{
    RutaXml = RutaRegistroTbai(BaseDatosEmpresaAbierta, clase(), NumeroTickets);
    // With no answers to show, the window opens on "Fichero XML", where the repair commands are.
    if (!CargaGridRespuestas())
        tabXml->setCurrentIndex(1);
    std::optional<RegistroTbaiGuardado> r;
    // Number 0 skips the read. In that case, and after a failed read, r stays empty and the window
    // goes on as for a document without a record.
    try {
        if (NumeroTickets != 0)
            r = LeerRegistroTbai(BaseDatosEmpresaAbierta, clase(), NumeroTickets);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    // A kept record is signed at its issue: both views, and it can be sent.
    if (r) {
        MostrarXmlGenerado();
        MostrarXmlFirmado();
        cmdEnviar->setEnabled(true);
    } else {
        CmdGenerar->setEnabled(true);
        SSTab1->setCurrentIndex(0);
    }
    // CargaGridRespuestas returns before its own refresh of the label when the number is 0 or the
    // log cannot be read; this call covers those cases.
    mostrarEstadoRegistro();
}

// Called at opening and again after the commands. When it returns false the list, the page and the
// regenerate button are left as they were.
bool frmTbaiHistorico::CargaGridRespuestas()
{
    if (NumeroTickets == 0)
        return false;
    std::vector<EnvioHistoricoTbai> envios;
    try {
        envios = LeerHistoricoTbai(BaseDatosEmpresaAbierta, NumeroTickets, clase());
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
    // Comes before the empty check so that a record just issued, which has no answer yet, still
    // updates the label.
    mostrarEstadoRegistro();
    if (envios.empty())
        return false;
    cmbEnvio->clear();
    // The id must stay at the front of the entry, because on_cmbEnvio_activated takes it back from
    // the text: the entry of answer 37 starts "37 - ". devolverFecha also updates
    // RespuestaAceptada, so this loop has to finish before the flag is used below.
    for (const EnvioHistoricoTbai& e : envios)
        cmbEnvio->addItem(QString::number(e.id) + QStringLiteral(" - ") + devolverFecha(e.respuesta));
    tabXml->setCurrentIndex(0);
    cmbEnvio->setCurrentIndex(0);
    // Selecting the entry in code raises no activated signal, so the handler is called directly to
    // load the newest answer.
    on_cmbEnvio_activated();
    // Regenerating is offered while nothing accepted the record.
    bool aceptado = RespuestaAceptada;
    // Acceptance in either place is enough: an answer in the log or the state kept in the record.
    try {
        const auto r = LeerRegistroTbai(BaseDatosEmpresaAbierta, clase(), NumeroTickets);
        aceptado = aceptado || (r && r->estado == kTbaiAceptado);
    } catch (const std::exception&) {
        // Read already said above when it fails; the log decides alone.
    }
    cmdRegenerar->setVisible(!aceptado);
    return true;
}

// Besides building the text, it raises RespuestaAceptada on state "00" and never lowers it. With
// one answer "00" and another with a different state the flag ends true, whichever is read first.
QString frmTbaiHistorico::devolverFecha(const QString& respuesta)
{
    const RespuestaTbai r = LeerRespuestaHistorico(respuesta);
    if (!RespuestaAceptada)
        RespuestaAceptada = r.estado == QLatin1String("00");
    return TextoEntradaHistorico(r);
}

// Reads the answer again by the id in the box instead of keeping the loaded list, so nothing has
// to be held in step with the entries.
void frmTbaiHistorico::on_cmbEnvio_activated()
{
    const qint32 id = ExtraerCodigo(cmbEnvio->currentText());
    std::optional<EnvioHistoricoTbai> e;
    try {
        e = LeerEnvioHistoricoTbai(BaseDatosEmpresaAbierta, id);
    } catch (const std::exception& error) {
        MostrarError(error);
        return;
    }
    // An id that is not in the log shows the kNoExiste text in both places instead of an answer.
    txtRespuesta->setPlainText(e ? e->respuesta : kNoExiste);
    LblTickets->setText(e ? QString::number(e->numero) : kNoExiste);
    ProcesarRespuesta();
}

// Parses the text in txtRespuesta, so that box has to be filled before the call.
void frmTbaiHistorico::ProcesarRespuesta()
{
    const RespuestaTbai r = LeerRespuestaHistorico(txtRespuesta->toPlainText());
    if (!r.esXml)
        return;
    TxtEstado->setText(r.estado);
    TxtFecha->setText(r.fechaRecepcion);
    // The identifier is shown only for state "00"; with any other state the field is emptied, even
    // if the answer carries one.
    txtIdentificador->setText(r.estado == QLatin1String("00") ? r.identificador : QString());
    txtDescripcion->setText(r.descripcion);
    // Rows are appended at the current count, so those of the answer shown before are removed
    // first.
    gridResultados->setRowCount(0);
    for (const auto& [codigo, descripcion] : r.validaciones) {
        const int fila = gridResultados->rowCount();
        gridResultados->insertRow(fila);
        // The table takes ownership of the items.
        gridResultados->setItem(fila, 0, new QTableWidgetItem(codigo));
        gridResultados->setItem(fila, 1, new QTableWidgetItem(descripcion));
    }
}

// Shows the bytes kept in the store, not the file on disk. Without a record the box keeps its
// text.
void frmTbaiHistorico::MostrarXmlGenerado()
{
    try {
        if (const auto r = LeerRegistroTbai(BaseDatosEmpresaAbierta, clase(), NumeroTickets))
            txtGenerado->setPlainText(XmlParaMostrar(QString::fromUtf8(r->registro)));
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Same path as MostrarXmlGenerado, for the signed bytes of the same record.
void frmTbaiHistorico::MostrarXmlFirmado()
{
    try {
        if (const auto r = LeerRegistroTbai(BaseDatosEmpresaAbierta, clase(), NumeroTickets))
            txtEnvio->setPlainText(XmlParaMostrar(QString::fromUtf8(r->firmado)));
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// A failed read is written in the label, not raised as an error box, so callers that report their
// own read errors do not show a second box from here. Number 0 gives the text for no record
// without touching the store.
void frmTbaiHistorico::mostrarEstadoRegistro()
{
    try {
        lblEstadoRegistro->setText(
            TextoEstadoRegistroTbai(NumeroTickets == 0 ? std::nullopt
                                                       : LeerRegistroTbai(BaseDatosEmpresaAbierta, clase(), NumeroTickets)));
    } catch (const std::exception& e) {
        lblEstadoRegistro->setText(QStringLiteral("No se ha podido leer el registro TicketBAI: ")
                                   + DescripcionError(e));
    }
}

void frmTbaiHistorico::on_CmdGenerar_clicked()
{
    if (NumeroTickets == 0)
        return;
    try {
        // The last argument is false here and in on_CmdFirmar_clicked; only
        // on_cmdRegenerar_clicked passes true, to build the record again.
        const QString ruta = generarXmlTbai(BaseDatosEmpresaAbierta, clase(), NumeroTickets, false);
        // The next step opens only when the file is really on disk. Otherwise the buttons stay as
        // they are and the command can be repeated.
        if (!ruta.isEmpty() && QFileInfo::exists(ruta)) {
            CmdGenerar->setEnabled(false);
            CmdFirmar->setEnabled(true);
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    CargaGridRespuestas();
    MostrarXmlGenerado();
}

void frmTbaiHistorico::on_CmdFirmar_clicked()
{
    // Returns silently when there is no document or the settings hold no certificate.
    if (NumeroTickets == 0 || !AjustesTbai::Leer().hayCertificado())
        return;
    try {
        // The record was signed at its issue: its signed file is written
        // (when missing) and shown, never signed again here.
        const QString ruta = generarXmlTbai(BaseDatosEmpresaAbierta, clase(), NumeroTickets, false);
        // The suffix goes after the whole returned path: a path ending in "T12" is looked up as
        // "T12_signed.xml". Sending is enabled only when that file exists.
        if (QFileInfo::exists(ruta + QStringLiteral("_signed.xml"))) {
            CmdFirmar->setEnabled(false);
            cmdEnviar->setEnabled(true);
            TabFicheros->setCurrentIndex(1);
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    CargaGridRespuestas();
    MostrarXmlFirmado();
}

// Each way of failing shows its own message before returning false, so callers need not report
// anything.
bool frmTbaiHistorico::enviar()
{
    try {
        // The settings are read on every attempt. When they ask for LROE batches, the record is
        // not sent singly and the user is pointed to the batch command.
        if (AjustesTbai::Leer().porLotesLroe()) {
            Mensaje(QStringLiteral("En Bizkaia los registros se envían en los lotes LROE: use «Enviar Lore»."));
            return false;
        }
        QString motivo;
        if (!EnviarRegistroTbai(BaseDatosEmpresaAbierta, libreria, clase(), NumeroTickets, &motivo)) {
            MostrarError(firma::kErrorEnvio, motivo);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
}

void frmTbaiHistorico::on_cmdEnviar_clicked()
{
    // The result is not needed: enviar has already told the user, and the list is reloaded either
    // way.
    enviar();
    CargaGridRespuestas();
}

void frmTbaiHistorico::on_cmdRegenerar_clicked()
{
    try {
        generarXmlTbai(BaseDatosEmpresaAbierta, clase(), NumeroTickets, true);
    } catch (const std::exception& e) {
        // Refused (chained to, or accepted) or failed: nothing is sent.
        MostrarError(e);
        CargaGridRespuestas();
        return;
    }
    // Both texts changed with the rebuild, so both are read again before sending.
    MostrarXmlGenerado();
    MostrarXmlFirmado();
    // Same button state as Form_Load gives a document with a kept record.
    CmdGenerar->setEnabled(false);
    CmdFirmar->setEnabled(false);
    cmdEnviar->setEnabled(true);
    enviar();
    CargaGridRespuestas();
}

void frmTbaiHistorico::on_CmdGenerarMultiples_clicked()
{
    const std::optional<QString> respuesta = PedirTextoDialogo(QStringLiteral("Introduzca Ticket Inicial:"), windowTitle());
    static const QRegularExpression cifras(QStringLiteral("^[0-9]+$"));
    // Accepts digits only, after trimming: " 120 " starts at 120, while "12a", "-5" and an empty
    // text end the command without a message.
    if (!respuesta || !cifras.match(respuesta->trimmed()).hasMatch())
        return;
    const qint32 desde = ConvertirTextoALong(respuesta->trimmed());
    ResultadoGenerarDesde r;
    try {
        // Works from the number typed, not from the document of this window, so the list and the
        // views are not reloaded afterwards.
        r = GenerarTbaiDesde(BaseDatosEmpresaAbierta, desde);
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    if (r.sinTicket.isEmpty())
        return;
    QStringList numeros;
    // Lists at most 20 numbers to keep the message short; with 23 skipped it names 20 and ends " y
    // 3 más".
    for (qsizetype i = 0; i < r.sinTicket.size() && i < 20; ++i)
        numeros << QString::number(r.sinTicket[i]);
    QString texto = QStringLiteral("No hay ticket con estos números, que se han saltado: ") + numeros.join(QStringLiteral(", "));
    if (r.sinTicket.size() > 20)
        texto += QStringLiteral(" y %1 más").arg(r.sinTicket.size() - 20);
    Mensaje(texto + QLatin1Char('.'));
}

void frmTbaiHistorico::on_cmdEnviarLore_clicked()
{
    AperturaVentana datos;
    // Passes the ticket kind even when this window shows an invoice.
    datos.NombreDocumento = kClaseTicketsTbai;
    datos.modal = true;
    AbrirVentanaRegistrada(QStringLiteral("frmtbaiLore"), datos);
}

void RegistrarVentanaTbaiHistorico()
{
    // Each opening builds its own window on the stack, and exec returns only once it is closed, so
    // no state passes from one opening to the next.
    RegistrarVentana(QStringLiteral("frmTbaiHistorico"), [](const AperturaVentana& datos) {
        frmTbaiHistorico v;
        // A kind that is not an invoice counts as a ticket; claseFactura then keeps its default,
        // which clase() does not use.
        v.esTicket = !EsClaseFacturaTbai(datos.NombreDocumento);
        if (!v.esTicket)
            v.claseFactura = datos.NombreDocumento;
        v.NumeroTickets = ConvertirTextoALong(datos.CodigoBusqueda);
        v.Form_Load();
        v.exec();
    });
}

} // namespace brv
