/*
 * Turns a sales ticket into an invoice for a customer, then prints it and sends the pending
 * TicketBAI records. The user fills a ticket field and a customer field; leaving the ticket field
 * shows its summary, and leaving the customer field offers to add an unknown code. Accepting runs
 * in a set order: permission, required fields, ticket check, customer's NIF, the write, printing,
 * sending. The controls sit in vectors indexed by field number, 1 for the ticket and 5 for the
 * customer, which CampoActual and CreandoAlta also use. The variant for the ticket screen has its
 * own ticket search and a button to the customers' window.
 */
#include "pos/ventanas/frmFacturarTicket.h"

#include "compliance/v10.h"
#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "compliance/ServicioTicketBai.h"
#include "pos/modFacturarTicket.h"
#include "printing/CanalTicket.h"
#include "printing/ImprimirDocumento.h"
#include "printing/TotalesEmpresaAbierta.h"
#include "printing/modImportes.h"
#include "schema/ClasesDocumento.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brv {

namespace {

const QString kTituloFacturarTicket = QStringLiteral("Facturar un Ticket");
// Both the text in the print list and the value imprimirFactura compares with, so the two cannot
// drift apart.
const QString kOpcionPreguntar = QStringLiteral("Preguntar");

// Hands out the shared company database, opening it on first use. With no company file named it
// comes back as it is, still closed.
dao::Database& baseFacturarTicket()
{
    if (!BaseDatosEmpresaAbierta.isOpen() && !FicheroEmpresa.isEmpty())
        BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(FicheroEmpresa);
    return BaseDatosEmpresaAbierta;
}

// "code - name" of the row of that code, or the code marked as missing, as
// the summary shows it; a read that fails is thrown, never shown as no name.
QString codigoYNombre(dao::Database& bd, const QString& tabla, const QString& columna, const QString& codigo)
{
    QString nombre;
    // hallado keeps a missing row apart from a row whose name is empty: code 3 without a row gives
    // "3 - " and kNoExiste, while an empty name gives just "3 - ".
    const bool hallado = bd.PrimeraFila(QStringLiteral("SELECT [") + columna + QStringLiteral("] FROM [") + tabla
                                            + QStringLiteral("] WHERE [Codigo]=?"),
                                        {ConvertirTextoALong(codigo)},
                                        [&nombre](const dao::FilaLeida& f) { nombre = FormatearValor(f.value(0)); });
    return codigo + QStringLiteral(" - ") + (hallado ? nombre : kNoExiste);
}

QPushButton* botonBuscarFactTicket(const QString& consejo, QWidget* padre)
{
    auto* b = new QPushButton(QStringLiteral("..."), padre);
    b->setToolTip(consejo);
    b->setFixedSize(48, 40);
    // Without a focus policy a click leaves the cursor in the field, so pressing the button does
    // not set off campoSale and its summary or quick-add offer.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

frmFacturarTicket::frmFacturarTicket(QWidget* padre) : frmFacturarTicket(false, padre) {}

// desdeTicket_ is set before the body runs because construir reads it to decide whether the
// customers button exists. cargar comes last, as it fills the lists construir creates.
frmFacturarTicket::frmFacturarTicket(bool desdeTicket, QWidget* padre) : QDialog(padre), desdeTicket_(desdeTicket)
{
    setObjectName(desdeTicket ? QStringLiteral("frmFacturarTicket2") : QStringLiteral("frmFacturarTicket"));
    setWindowTitle(kTituloFacturarTicket);
    construir();
    cargar();
}

void frmFacturarTicket::construir()
{
    // Six slots so that 1 and 5 can be used directly as indexes. The other slots stay null, which
    // is why the loops over fields name {1, 5} and do not run through the whole vector.
    etiCampo.assign(6, nullptr);
    bdCampo.assign(6, nullptr);
    btnBuscar.assign(6, nullptr);
    etiNombre.assign(6, nullptr);
    timerBuscar.assign(6, nullptr);

    // Set before the controls are created, so they inherit the size and the label heights below
    // are measured with it.
    QFont grande = font();
    grande.setPointSizeF(12);
    setFont(grande);

    auto* rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(8);
    rejilla->setVerticalSpacing(10);
    // One row per field: index, caption, longest input, tooltip of the search button and number of
    // text lines its label must hold. The ticket gets four lines because ResumenTicket writes
    // four. Nine digits reach 999999999 at most, which still fits the qint32 used for the number.
    const struct {
        int i;
        const char* caption;
        int largo;
        const char* consejo;
        int lineas;
    } campos[] = {{1, "Num. Ticket:", 9, "Busca un ticket", 4}, {5, "Cliente:", 6, "Busca un cliente", 1}};
    int fila = 0;
    for (const auto& c : campos) {
        etiCampo[c.i] = new QLabel(QString::fromUtf8(c.caption), this);
        bdCampo[c.i] = new QLineEdit(this);
        bdCampo[c.i]->setObjectName(QStringLiteral("bdCampo%1").arg(c.i));
        bdCampo[c.i]->setProperty("Index", c.i);
        bdCampo[c.i]->setMaxLength(c.largo);
        bdCampo[c.i]->setFixedWidth(150);
        bdCampo[c.i]->setMinimumHeight(40);
        bdCampo[c.i]->installEventFilter(this);
        btnBuscar[c.i] = botonBuscarFactTicket(QString::fromUtf8(c.consejo), this);
        etiNombre[c.i] = new QLabel(this);
        etiNombre[c.i]->setObjectName(QStringLiteral("etiNombre%1").arg(c.i));
        etiNombre[c.i]->setFrameShape(QFrame::StyledPanel);
        etiNombre[c.i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        etiNombre[c.i]->setMinimumWidth(380);
        // With a line spacing of 20 pixels the ticket label gets 4 * 20 + 10 = 90 pixels, so the
        // form does not jump when the summary appears.
        etiNombre[c.i]->setMinimumHeight(c.lineas * etiNombre[c.i]->fontMetrics().lineSpacing() + 10);
        timerBuscar[c.i] = new QTimer(this);
        // The timer repeats, so while the field has the focus its hint is written again four times
        // a second. campoEntra starts it and campoSale stops it.
        timerBuscar[c.i]->setInterval(250);
        // The lambdas run long after campos has gone, so they capture this copy and not the loop's
        // reference.
        const int i = c.i;
        connect(timerBuscar[i], &QTimer::timeout, this, [i] {
            MostrarMensajeEstado(i == 1 ? QStringLiteral("  F4 Buscar Ticket de Venta ")
                                        : QStringLiteral("  F4 Buscar Cliente "));
        });
        connect(btnBuscar[i], &QPushButton::clicked, this, [this, i] { on_btnBuscar_clicked(i); });
        rejilla->addWidget(etiCampo[i], fila, 0, Qt::AlignTop | Qt::AlignRight);
        auto* campo = new QHBoxLayout;
        campo->addWidget(bdCampo[i]);
        campo->addWidget(btnBuscar[i]);
        campo->addStretch();
        rejilla->addLayout(campo, fila, 1);
        rejilla->addWidget(etiNombre[i], fila + 1, 1);
        // A field takes two grid rows, the input and the label under it. After both fields fila is
        // 4, so the print options land on rows 4 and 5.
        fila += 2;
    }
    InstalarFiltroCampo(bdCampo[5], TipoCampo::Numerico);

    Label4 = new QLabel(QStringLiteral("Imprimir tras facturar:"), this);
    comOpcionesImpresion = new QComboBox(this);
    comOpcionesImpresion->setMinimumHeight(40);
    comOpcionesImpresion->setMinimumWidth(150);
    Label5 = new QLabel(QStringLiteral("Formato de Impresión:"), this);
    comFormatoImpresion = new QComboBox(this);
    comFormatoImpresion->setMinimumHeight(40);
    comFormatoImpresion->setMinimumWidth(300);
    rejilla->addWidget(Label4, fila, 0, Qt::AlignRight);
    rejilla->addWidget(comOpcionesImpresion, fila, 1, Qt::AlignLeft);
    rejilla->addWidget(Label5, fila + 1, 0, Qt::AlignRight);
    rejilla->addWidget(comFormatoImpresion, fila + 1, 1, Qt::AlignLeft);

    btnTeclado = CrearBotonTactil(QStringLiteral("Teclado"), this);
    // Exists only when opened from the ticket screen; the layout and the tab order below test the
    // pointer before using it.
    if (desdeTicket_) {
        btnFicheroClientes = CrearBotonTactil(QStringLiteral(" Fichero Clientes"), this, 150);
        btnFicheroClientes->setToolTip(QStringLiteral("Cambiar cliente (Ctrl+F5)"));
        connect(btnFicheroClientes, &QPushButton::clicked, this, &frmFacturarTicket::on_btnFicheroClientes_clicked);
    }
    btnAceptar = CrearBotonTactil(QStringLiteral("&Aceptar"), this);
    btnCancelar = CrearBotonTactil(QStringLiteral("&Salir"), this);
    btnAceptar->setDefault(true);
    btnAceptar->setAutoDefault(true);
    connect(btnTeclado, &QPushButton::clicked, this, &frmFacturarTicket::on_btnTeclado_clicked);
    connect(btnAceptar, &QPushButton::clicked, this, &frmFacturarTicket::on_btnAceptar_clicked);
    connect(btnCancelar, &QPushButton::clicked, this, &frmFacturarTicket::on_btnCancelar_clicked);

    auto* botones = new QHBoxLayout;
    botones->addWidget(btnTeclado);
    botones->addStretch();
    if (btnFicheroClientes)
        botones->addWidget(btnFicheroClientes);
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(rejilla);
    todo->addStretch();
    todo->addLayout(botones);

    QWidget* orden[] = {bdCampo[1], bdCampo[5], comOpcionesImpresion, comFormatoImpresion, btnTeclado};
    // setTabOrder links one pair at a time, so the pairs must be made from first to last for the
    // chain to hold.
    for (size_t k = 1; k < std::size(orden); ++k)
        setTabOrder(orden[k - 1], orden[k]);
    QWidget* ultimo = btnTeclado;
    // Carries the chain on from the keyboard button and steps over the customers button when there
    // is none.
    for (QWidget* w : {static_cast<QWidget*>(btnFicheroClientes), static_cast<QWidget*>(btnAceptar),
                       static_cast<QWidget*>(btnCancelar)})
        if (w) {
            setTabOrder(ultimo, w);
            ultimo = w;
        }

    // Key presses go to teclaVentana, whose result says whether it dealt with the key.
    new VistaPreviaTeclado(this, [this](QKeyEvent* e) { return teclaVentana(e); });
    BorrarMensajeEstadoAlPasar(this, {this});
    resize(640, 440);
}

// Runs inside the constructor, so a failure is shown and remembered in CargaCorrecta instead of
// thrown; showEvent then closes the window.
void frmFacturarTicket::cargar()
{
    CargaCorrecta = true;
    VueltaBusqueda = false;
    try {
        CentrarFormulario(this, true);
        dao::Database& bd = baseFacturarTicket();
        comOpcionesImpresion->addItems({QStringLiteral("Si"), QStringLiteral("No"), kOpcionPreguntar});
        // Position 2 is "Preguntar", so the order of the items above matters.
        comOpcionesImpresion->setCurrentIndex(2);
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT [Codigo], [Descripcion] FROM [Formatos Impresion Documentos] WHERE [Fichero]=? "
                           "ORDER BY [Codigo]"),
            {kFacturasVenta}, dao::dbOpenSnapshot);
        // The text is "code - description"; imprimirFactura gets the code back from it with
        // ExtraerCodigo, so the code must stay in front.
        for (; !rs.Eof(); rs.MoveNext())
            comFormatoImpresion->addItem(FormatearValor(rs.value(0)) + QStringLiteral(" - ") + FormatearValor(rs.value(1)));
        rs.Close();
        // With no formats the list has no current item and its text is empty, which
        // imprimirFactura takes as nothing to print with.
        comFormatoImpresion->setCurrentIndex(comFormatoImpresion->count() > 0 ? 0 : -1);
        LimpiarCampos();
    } catch (const std::exception& e) {
        CargaCorrecta = false;
        MostrarError(e);
    }
}

void frmFacturarTicket::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!CargaCorrecta) {
        // Closing waits for the event loop, because the window is still in the middle of being
        // shown here.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // Only the first showing puts the focus on the ticket; later ones leave it where it was unless
    // a search or a quick add is pending.
    if (!activado_) {
        activado_ = true;
        bdCampo[1]->setFocus();
    }
    if (VueltaBusqueda) {
        VueltaBusqueda = false;
        bdCampo[1]->setFocus();
    }
    // Comes after the other two cases so that the field a quick add started from wins the focus.
    // Setting it to 0 makes the return count once, whether this or changeEvent sees it first.
    if (CreandoAlta == 1 || CreandoAlta == 5) {
        bdCampo[CreandoAlta]->setFocus();
        CreandoAlta = 0;
    }
}

// Empties the two fields and their labels but leaves the print choice and format, so they carry
// over to the next ticket.
void frmFacturarTicket::LimpiarCampos()
{
    for (int i : {1, 5}) {
        bdCampo[i]->clear();
        etiNombre[i]->clear();
    }
}

// Only watches the focus of the two fields. The event still goes on to the base class, so the line
// edits handle their own focus as usual.
bool frmFacturarTicket::eventFilter(QObject* objeto, QEvent* evento)
{
    for (int i : {1, 5}) {
        if (objeto != bdCampo[i])
            continue;
        if (evento->type() == QEvent::FocusIn)
            campoEntra(i);
        else if (evento->type() == QEvent::FocusOut)
            campoSale(i);
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmFacturarTicket::campoEntra(int indice)
{
    bdCampo[indice]->selectAll();
    // Remembered because the on-screen keyboard's button may take the focus, and
    // on_btnTeclado_clicked must still know which field to fill.
    CampoActual = indice;
    timerBuscar[indice]->start();
}

void frmFacturarTicket::campoSale(int indice)
{
    // Stopped before anything else: a dialog opened below runs its own event loop, in which the
    // timer would keep writing the hint.
    timerBuscar[indice]->stop();
    if (indice == 1) {
        ResumenTicket();
    } else {
        OfrecerAltaCodigo(baseFacturarTicket(), bdCampo[5], etiNombre[5], QStringLiteral("Clientes"),
                          QStringLiteral("Razon Social"));
    }
    BorrarMensajeEstado();
}

void frmFacturarTicket::ResumenTicket()
{
    // What the ticket is, so the user sees he named the right one; the OK
    // button decides whether it can be invoiced.
    try {
        dao::Database& bd = baseFacturarTicket();
        const qint32 numero = ConvertirTextoALong(bdCampo[1]->text());
        // Reads the ticket's header by number; the number is bound as a parameter and not joined
        // into the SQL.
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Fecha], [Hora], [Caja], [Cliente] FROM [")
                                                 + CabeceraDocumento(kTicketsVenta)
                                                 + QStringLiteral("] WHERE [Numero]=?"),
                                             {numero}, dao::dbOpenSnapshot);
        // An unknown number is only marked in the label. Leaving the field is never blocked, and
        // the message comes when the user accepts.
        if (rs.Eof()) {
            rs.Close();
            etiNombre[1]->setText(kNoExiste);
            return;
        }
        // The values are copied out before the recordset is closed, because the text below runs
        // further queries for the names and the total.
        const QString fecha = FormatearValor(rs.value(0));
        const QString hora = rs.value(1).toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
        const QString caja = FormatearValor(rs.value(2));
        const QString cliente = FormatearValor(rs.value(3));
        rs.Close();
        // Four lines: date and time, till, customer and amount. The till and customer names are
        // looked up now, so a deleted one shows as missing beside its code.
        etiNombre[1]->setText(
            QStringLiteral("Fecha: ") + fecha + QStringLiteral("  Hora: ") + hora + QLatin1Char('\n')
            + QStringLiteral("Caja: ") + codigoYNombre(bd, QStringLiteral("Cajas"), QStringLiteral("Nombre"), caja)
            + QLatin1Char('\n') + QStringLiteral("Cliente: ")
            + codigoYNombre(bd, QStringLiteral("Clientes"), QStringLiteral("Razon Social"), cliente)
            + QLatin1Char('\n') + QStringLiteral("Importe: ")
            + TotalDocumento(numero, kTicketsVenta, QString(), QStringLiteral("Total")));
    } catch (const std::exception& e) {
        // The summary of another ticket never stays beside this number.
        etiNombre[1]->clear();
        MostrarError(e);
    }
}

bool frmFacturarTicket::teclaVentana(QKeyEvent* e)
{
    // F4 searches for whichever of the two fields has the focus. With the focus elsewhere it
    // returns false and the key is left unhandled.
    if (e->key() == Qt::Key_F4) {
        for (int i : {1, 5})
            if (bdCampo[i]->hasFocus()) {
                on_btnBuscar_clicked(i);
                return true;
            }
        return false;
    }
    // The modifiers must be exactly Ctrl once the keypad flag is removed, so Ctrl+Shift+S does not
    // close the window.
    if (e->key() == Qt::Key_S && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        on_btnCancelar_clicked();
        return true;
    }
    return false;
}

void frmFacturarTicket::on_btnBuscar_clicked(int indice)
{
    // The customer search is the same in both windows, while the ticket search sits in its own
    // method because the ticket-screen window does it differently.
    if (indice == 5) {
        AbrirBusqueda(bdCampo[5], etiNombre[5], QStringLiteral("Clientes"), QStringLiteral("Codigo"),
                      QStringLiteral("Razon Social"), false, QStringLiteral("Razon Social"));
        return;
    }
    BuscarTicket();
}

void frmFacturarTicket::BuscarTicket()
{
    AbrirBusqueda(bdCampo[1], etiNombre[1], CabeceraDocumento(kTicketsVenta), QStringLiteral("Numero"),
                  QStringLiteral("Fecha"), false);
}

void frmFacturarTicket::on_btnTeclado_clicked()
{
    // Anything other than 5 means the ticket, so the keyboard has a field to fill even before one
    // has been entered.
    QLineEdit* campo = bdCampo[CampoActual == 5 ? 5 : 1];
    if (const std::optional<QString> texto = MostrarTeclado(2, campo->text())) {
        // Cuts to the same lengths construir sets on the fields: six characters for the customer
        // and nine for the ticket. If no text comes back, the field keeps what it had.
        campo->setText(campo == bdCampo[5] ? texto->left(6) : texto->left(9));
        campo->setFocus();
    }
    QApplication::processEvents();
}

void frmFacturarTicket::on_btnAceptar_clicked()
{
    // The permission is checked here only for the window opened on its own; from the ticket screen
    // this step is skipped.
    if (!desdeTicket_ && !ComprobarPermiso(UsuarioActual, QStringLiteral("C72"))) {
        Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
        return;
    }
    // True means a field is missing. The customer is looked at only once the ticket is filled, so
    // the user gets one complaint at a time.
    if (ComprobarCampoObligatorio(bdCampo[1], etiCampo[1], windowTitle())
        || ComprobarCampoObligatorio(bdCampo[5], etiCampo[5], windowTitle()))
        return;

    // The check, the write and the refusal message all work from this one reading of the field.
    const QString tecleado = bdCampo[1]->text();
    // Shared by the early check and the write itself. A ticket not found is reported with the
    // number as typed; other refusals bring their own text in mensaje.
    const auto rechazado = [&](const ResultadoFacturarTicket& r) {
        if (r.estado == ResultadoFacturarTicket::Estado::NoEncontrado)
            Mensaje(QStringLiteral("No se han encontrado el ticket num. ") + tecleado, Botones::Aceptar,
                    Icono::Informacion, windowTitle());
        else
            Mensaje(r.mensaje, Botones::Aceptar, Icono::Exclamacion, windowTitle());
    };
    // The ticket is checked before the customer is asked anything.
    try {
        // An empty result means the ticket can be invoiced. A refusal clears both fields for
        // another ticket, while an error in the check leaves them as typed so the user can try
        // again.
        if (const std::optional<ResultadoFacturarTicket> rechazo =
                RechazoFacturarTicket(baseFacturarTicket(), ConvertirTextoALong(tecleado))) {
            rechazado(*rechazo);
            LimpiarCampos();
            bdCampo[1]->setFocus();
            return;
        }
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    // Stops without clearing the fields, so the user can correct the customer or give the NIF and
    // accept again.
    if (!pedirNifCliente(ConvertirTextoALong(bdCampo[5]->text())))
        return;
    // Stays empty if the write throws. Neither branch below runs then, so nothing is printed or
    // sent, but the fields are still cleared.
    std::optional<ResultadoFacturarTicket> r;
    {
        // The inner block ends the wait cursor before the result messages and the printing below.
        CursorEspera espera;
        try {
            // Everything is written and committed here; nothing is asked or
            // printed while the transaction is open.
            r = FacturarTicket(baseFacturarTicket(), AjustesImportesEmpresa(),
                               {ConvertirTextoALong(tecleado), ConvertirTextoALong(bdCampo[5]->text()), UsuarioActual,
                                Ahora()},
                               ServicioTicketBaiActual());
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    }
    // The write can still refuse a ticket that passed the early check, since time goes by while
    // the NIF is being asked for.
    if (r && !r->facturado())
        rechazado(*r);
    else if (r) {
        imprimirFactura(r->factura);
        // The invoice's TicketBAI record goes to the tax office once printed.
        const QString aviso = AvisoEnvioTbai(ServicioTicketBaiActual().EnviarPendientes(baseFacturarTicket()));
        // An empty text means there is nothing to tell the user about the sending.
        if (!aviso.isEmpty())
            Mensaje(aviso, Botones::Aceptar, Icono::Exclamacion, windowTitle());
    }
    LimpiarCampos();
    // After the report and the printing question the window stays in front.
    TraerAlFrente(this, bdCampo[1]);
}

// Returns true when invoicing may go on. It runs before FacturarTicket, so a NIF typed here stays
// on the customer's record even if the invoice is then refused.
bool frmFacturarTicket::pedirNifCliente(qint32 cliente)
{
    // A walk-in customer may have given no NIF; an invoice names the
    // customer's, so it is asked for once and kept on the customer's record.
    // The generic ticket customers stand for nobody in particular.
    if (cliente == CodigoClienteTickets || cliente == CodigoClienteTarjeta)
        return true;
    // A NIF made only of spaces counts as none.
    if (!LeerCampoTabla(QStringLiteral("Clientes"), cliente, QStringLiteral("NIF"), false, false).trimmed().isEmpty())
        return true;
    const QString nombre = LeerCampoTabla(QStringLiteral("Clientes"), cliente, QStringLiteral("Razon Social"), false, false);
    const std::optional<QString> nif =
        PedirTextoDialogo(QStringLiteral("El cliente ") + QString::number(cliente) + QStringLiteral(" - ") + nombre
                              + QStringLiteral(" no tiene NIF y la factura debe llevarlo.\nEscriba su NIF:"),
                          windowTitle());
    // Cancelling the question and answering it with blanks are treated alike: no invoice is made.
    if (!nif || nif->trimmed().isEmpty()) {
        Mensaje(QStringLiteral("No se ha hecho la factura: el cliente no tiene NIF."), Botones::Aceptar,
                Icono::Informacion, windowTitle());
        return false;
    }
    // Stored without outer spaces, in capitals and cut to 15 characters: " 12345678z " is kept as
    // "12345678Z". The result of the save is returned, so if it fails the invoice is not made.
    return GuardarCampoTabla(QStringLiteral("Clientes"), cliente, QStringLiteral("NIF"), nif->trimmed().toUpper().left(15));
}

// Tells the user the invoice exists and prints it if wanted. The invoice is already committed by
// now, so nothing that happens here undoes it.
void frmFacturarTicket::imprimirFactura(const FacturaDeTicket& factura)
{
    const QString opcion = comOpcionesImpresion->currentText();
    bool imprimir = false;
    // "Si" and "No" both announce the invoice with a plain message; they differ only in whether
    // printing follows. "Preguntar" puts the announcement and the question in one dialog.
    if (opcion == QLatin1String("Si") || opcion == QLatin1String("No")) {
        Mensaje(TextoFacturaCreada(factura), Botones::Aceptar, Icono::Informacion, windowTitle());
        imprimir = opcion == QLatin1String("Si");
    } else if (opcion == kOpcionPreguntar) {
        imprimir = Mensaje(TextoFacturaCreada(factura) + QStringLiteral("\n¿Desea imprimirla ahora?"), Botones::SiNo,
                           Icono::Pregunta, windowTitle())
                   == Respuesta::Si;
    }
    const QString formato = comFormatoImpresion->currentText();
    // Tested after the messages, so the user hears of the invoice even when there is no format to
    // print it with.
    if (!imprimir || formato.isEmpty())
        return;
    QStringList fallos;
    QString fichero, sinImpresora;
    // Copias is the number of printing rounds. With 2, a printer gets two calls, while output to a
    // file stops after the first; with 0 nothing is printed and no message follows.
    for (int copia = 0; copia < factura.Copias; ++copia) {
        const EstadoImpresionDocumento estado = ImprimirDocumento(ExtraerCodigo(formato), factura.Factura);
        // A general reason and the list of single failures go into the same list, gathered over
        // the copies. Two copies failing alike leave one line after the duplicates are removed.
        if (!estado.motivo.isEmpty())
            fallos << estado.motivo;
        fallos << estado.fallos;
        // A file is the one copy the customer needs.
        fichero = estado.fichero;
        sinImpresora = estado.sinImpresora;
        if (!fichero.isEmpty())
            break;
    }
    // The invoice stands whatever the printer did; the user learns what failed,
    // or where the invoice's PDF file is.
    fallos.removeDuplicates();
    // Failures come before the file message: if one copy failed and a later one went to a file,
    // the user is told of the failure.
    if (!fallos.isEmpty())
        Mensaje(QStringLiteral("La factura nº ") + QString::number(factura.Factura)
                    + QStringLiteral(" está creada, pero no se ha podido imprimir:\n") + fallos.join(QLatin1Char('\n')),
                Botones::Aceptar, Icono::Exclamacion, windowTitle());
    else if (!fichero.isEmpty())
        Mensaje(TextoImpresoEnPdf(fichero, sinImpresora), Botones::Aceptar, Icono::Informacion, windowTitle());
}

void frmFacturarTicket::on_btnCancelar_clicked()
{
    close();
}

void frmFacturarTicket::reject()
{
    // Escape and the close box end the window whether it runs modally or
    // inside the main window.
    QDialog::reject();
    // QDialog::reject only hides the dialog and sets its result, so close() is needed for the
    // close event itself. The window is already hidden by then, so QDialog's close handling does
    // not call reject again.
    close();
}

void frmFacturarTicket::changeEvent(QEvent* evento)
{
    QDialog::changeEvent(evento);
    // ActivationChange also comes when the window loses activation, hence the isActiveWindow test.
    // A window whose load failed is about to close and is left alone.
    if (evento->type() != QEvent::ActivationChange || !isActiveWindow() || !CargaCorrecta)
        return;
    // Back from the quick add of a customer: the field it started from.
    if (CreandoAlta == 1 || CreandoAlta == 5) {
        bdCampo[CreandoAlta]->setFocus();
        CreandoAlta = 0;
    }
}

// -- The ticket-screen twin -----------------------------------------------------

frmFacturarTicket2::frmFacturarTicket2(QWidget* padre) : frmFacturarTicket(true, padre) {}

// Runs the search itself and fills the field from the result, where the base window hands its
// field and label to AbrirBusqueda.
void frmFacturarTicket2::BuscarTicket()
{
    PeticionBusqueda p;
    p.tabla = CabeceraDocumento(kTicketsVenta);
    p.Campo1 = QStringLiteral("Numero");
    p.Campo2 = QStringLiteral("Fecha");
    p.Actualiza = false;
    // Set before the search opens, so if this window is shown again on the way back, showEvent
    // returns the focus to the ticket field.
    VueltaBusqueda = true;
    const ResultadoBusqueda r = MostrarBusqueda(p);
    // Events left over from the closed search are handled first, so they cannot take away the
    // focus set next.
    QApplication::processEvents();
    bdCampo[1]->setFocus();
    // Leaving the search without a choice keeps the number and summary that were there.
    if (!r.Eleccion)
        return;
    bdCampo[1]->setText(r.Resultado1);
    etiNombre[1]->setText(r.Resultado2);
    // The summary shows at once; the focus stays on the ticket field with
    // its hint off until it is left and entered again.
    ResumenTicket();
    // Setting the focus above may have started the hint timer through campoEntra, so it is stopped
    // here.
    timerBuscar[1]->stop();
}

void frmFacturarTicket2::on_btnFicheroClientes_clicked()
{
    // Opening the customers' window needs a permission of its own, separate from the one
    // on_btnAceptar_clicked checks.
    if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C51"))) {
        Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
        return;
    }
    // The customers' window, modally, on a new customer.
    AperturaVentana datos;
    datos.modal = true;
    datos.AltaRapida = QString();
    AbrirVentanaRegistrada(QStringLiteral("frmClientes"), datos);
}

} // namespace brv
