/*
 * Lets an operator keep user records: login, rights grid and mail account, on top of the generic
 * record window. DescripcionUsuarios gives the base the plain fields, and crearControles adds the
 * password boxes, mail options, rights boxes and log panel. leerExtra, limpiarExtra and
 * escribirExtra move those extras between the record and the screen. They share the stored
 * passwords and two "typed in" flags, which decide at saving whether a password is kept or
 * replaced. The test mail runs on a worker thread under a nested event loop, with enviando_
 * holding off a second send and the closing of the window.
 */
#include "masters/ventanas/frmUsuarios.h"

#include "core/Contrasenas.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/Secretos.h"
#include "core/modErrores.h"
#include "schema/Esquema.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QToolBar>
#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <thread>

namespace brv {

namespace {

// Positions in bdCampo and etiCampo, also used to name the controls. Numbers 1 and 3, the
// passwords, are left out of DescripcionUsuarios and filled in by crearControles.
constexpr int kUsuario = 0, kContrasena = 1, kNombre = 2, kPassCorreo = 3, kSmtp = 4, kUsuarioCorreo = 5,
              kMail = 6, kPuerto = 7;

// What a password box shows for a stored password: a mask of its own, never
// the stored value, so that an untouched box is told apart from a typed one.
const QString kMascara = QString(8, QLatin1Char('*'));

const QString kNoBorrarseASiMismo =
    QStringLiteral("No te puedes borrar a ti mismo \r\nCambia antes de Usuario Por Favor");

} // namespace

// The order is fixed by the right codes: the caption at position n stands on grid row n + 1, which
// must be the area number inside the code. "Usuarios", at position 15, is area 16.
QStringList FilasDerechos()
{
    return {QStringLiteral("Datos de Empresa"),
            QStringLiteral("Crear y Eliminar Empresas"),
            QStringLiteral("Copias de Seguridad"),
            QStringLiteral("Artículos, Familias y Clientes"),
            QStringLiteral("Proveedores y Ficheros"),
            QStringLiteral("Tickets de Venta"),
            QStringLiteral("Facturas y Documentos de Venta"),
            QStringLiteral("Documentos de Compra"),
            QStringLiteral("Cajas y Tesorería"),
            QStringLiteral("Listados y Etiquetas"),
            QStringLiteral("Informes"),
            QStringLiteral("Modificaciones"),
            QStringLiteral("Formatos de Impresión"),
            QStringLiteral("Telefonos, Agenda y Utilidades"),
            QStringLiteral("Configuración"),
            QStringLiteral("Usuarios")};
}

// Ordered by the last digit of a right code: position 0 is operation 1, position 3 is operation 4.
QStringList ColumnasDerechos()
{
    return {QStringLiteral("Acceso y Consulta"), QStringLiteral("Añadir"), QStringLiteral("Modificar"),
            QStringLiteral("Eliminar")};
}

DescripcionFichero DescripcionUsuarios()
{
    DescripcionFichero d;
    d.tabla = QStringLiteral("Usuarios");
    d.titulo = QStringLiteral("Usuarios");
    d.nombreVentana = QStringLiteral("frmUsuarios");
    // The same area as the last row of the rights grid, so the rights edited there include those
    // over this window.
    d.areaPermiso = QStringLiteral("C16");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("usuario"), Genero::Masculino);
    d.preguntaGuardar = QStringLiteral("El usuario actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    // The key first and the full name second (the delete question names both);
    // the two password boxes are the window's own.
    d.campos = {{kUsuario, QStringLiteral("Usuario"), QStringLiteral("Usuario:"), 20, true},
                {kNombre, QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 50, true},
                {kSmtp, QStringLiteral("SMTP"), QStringLiteral("Servidor SMTP:"), 50},
                {kUsuarioCorreo, QStringLiteral("USUARIO CORREO"), QStringLiteral("Usuario:"), 50},
                {kMail, QStringLiteral("MAIL"), QStringLiteral("Dirección:"), 200},
                // Five digits: every port number fits.
                {kPuerto, QStringLiteral("PUERTO"), QStringLiteral("Puerto"), 5, false, true}};
    d.columnas = {{QStringLiteral("Usuario"), QStringLiteral("Usuario"), 1250},
                  {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 2450}};
    d.pestanas = {QStringLiteral("Usuario")};
    // The key is the login name, a text, so it is not handled as a number.
    d.codigoNumerico = false;
    d.duplicadoNumerico = false;
    d.botonTeclado = false;
    d.codigosProtegidos = {QStringLiteral("Supervisor")};
    d.codigoYaExiste = QStringLiteral("Este usuario ya existe.");
    d.pedirCodigo = QStringLiteral("Introduzca el nuevo usuario: ");
    return d;
}

frmUsuarios::frmUsuarios(QWidget* padre) : VentanaFichero(DescripcionUsuarios(), padre)
{
    setObjectName(QStringLiteral("frmUsuarios"));
    // Called here and not from the base constructor, because virtual calls reach this class's
    // overrides only once the base part is fully built.
    cargar();
}

frmUsuarios::~frmUsuarios() = default;

// Opens the users' database on first use and keeps the handle in base_, so later calls share one
// connection; a handle found closed is opened again.
dao::Database frmUsuarios::abrirBase()
{
    if (!base_.isOpen())
        base_ = dao::Database::OpenDatabase(QString::fromLatin1(kBaseUsuarios), false, false,
                                            QStringLiteral(";PWD=") + ClaveBaseUsuarios);
    return base_;
}

// The key is looked up among the users and not in the company file, where this table does not
// live.
bool frmUsuarios::existeClave(const QVariant& clave)
{
    return ExisteClaveUsuarios(QStringLiteral("Usuarios"), clave);
}

void frmUsuarios::crearControles()
{
    QGridLayout* r = rejilla();
    // The loop below deletes only the layout items. The widgets remain children of this page, so
    // par can place them again in their new cells.
    QWidget* pagina = r->parentWidget();
    // The fields go back in the order of the record: name, password, full
    // name, then the mail account and the rights.
    while (r->count() > 0)
        delete r->takeAt(0);

    // Builds a password box like the base's own boxes, with its index, caption and change notice,
    // and files it under the same index in bdCampo and etiCampo. It must run for both passwords
    // before par looks them up.
    auto caja = [&](int indice, const QString& etiqueta, int largo) {
        auto* ed = new QLineEdit(pagina);
        ed->setObjectName(QStringLiteral("bdCampo%1").arg(indice));
        ed->setProperty("Index", indice);
        ed->setMinimumHeight(32);
        ed->setMaxLength(largo);
        ed->setEchoMode(QLineEdit::Password);
        ed->installEventFilter(this);
        bdCampo[size_t(indice)] = ed;
        etiCampo[size_t(indice)] = new QLabel(etiqueta, pagina);
        etiCampo[size_t(indice)]->setBuddy(ed);
        connect(ed, &QLineEdit::textChanged, this, [this] { alCambiar(); });
        return ed;
    };
    // textEdited is emitted for the user's typing but not for setText, so showing the mask in
    // leerExtra does not count as a typed password. The textChanged connection made in caja fires
    // in both cases.
    connect(caja(kContrasena, QStringLiteral("Contraseña:"), 10), &QLineEdit::textEdited, this,
            [this] { contrasenaTocada_ = true; });
    connect(caja(kPassCorreo, QStringLiteral("Contraseña:"), 50), &QLineEdit::textEdited, this,
            [this] { correoTocado_ = true; });

    // Places a caption and, in the next column, its box. With ancho 3, as for the full name, the
    // caption takes column 0 and the box columns 1 to 3.
    auto par = [&](int fila, int columna, int indice, int ancho = 1) {
        r->addWidget(etiCampo[size_t(indice)], fila, columna);
        r->addWidget(bdCampo[size_t(indice)], fila, columna + 1, 1, ancho);
    };
    par(0, 0, kUsuario);
    par(0, 2, kContrasena);
    par(1, 0, kNombre, 3);

    auto* titulo = new QLabel(QStringLiteral("Configuración Cuenta de Correo ____________________________"), pagina);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold"));
    r->addWidget(titulo, 2, 0, 1, 4);
    par(3, 0, kSmtp);
    par(3, 2, kPuerto);
    par(4, 0, kUsuarioCorreo);
    par(4, 2, kPassCorreo);
    par(5, 0, kMail, 3);

    chkSSL = new QCheckBox(QStringLiteral("Use secure SSL/TLS"), pagina);
    chkSSL->setObjectName(QStringLiteral("chkSSL"));
    chkSSL->setMinimumHeight(32);
    r->addWidget(chkSSL, 6, 1);
    auto* etiTipo = new QLabel(QStringLiteral("Type"), pagina);
    r->addWidget(etiTipo, 6, 2);
    ddlAuthenticationType = new QComboBox(pagina);
    ddlAuthenticationType->setObjectName(QStringLiteral("ddlAuthenticationType"));
    // The position in this list is what the AUTH column stores and what the test mail casts to
    // AutenticacionSmtp. Reordering the entries would change the meaning of rows already saved.
    ddlAuthenticationType->addItems(TiposAutenticacionCorreo());
    ddlAuthenticationType->setCurrentIndex(0);
    ddlAuthenticationType->setMinimumHeight(32);
    etiTipo->setBuddy(ddlAuthenticationType);
    r->addWidget(ddlAuthenticationType, 6, 3);
    cmdProbarCorreo = new QPushButton(QStringLiteral("&Probar correo"), pagina);
    cmdProbarCorreo->setObjectName(QStringLiteral("cmdProbarCorreo"));
    cmdProbarCorreo->setMinimumHeight(40);
    r->addWidget(cmdProbarCorreo, 7, 3);
    // These two signals also fire when leerExtra sets a different value, so alCambiar runs then
    // too, not just on a user's change.
    connect(chkSSL, &QCheckBox::toggled, this, [this] { alCambiar(); });
    connect(ddlAuthenticationType, &QComboBox::currentIndexChanged, this, [this] { alCambiar(); });
    connect(cmdProbarCorreo, &QPushButton::clicked, this, [this] { cmdProbarCorreo_Click(); });

    // The rights: one row per area, one column per operation, a box only
    // where the code exists; thin lines part the rows and columns.
    auto* derechos = new QFrame(pagina);
    derechos->setObjectName(QStringLiteral("fraDerechos"));
    derechos->setFrameShape(QFrame::Box);
    auto* g = new QGridLayout(derechos);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(0);
    g->setHorizontalSpacing(0);
    const QStringList filas = FilasDerechos();
    const QStringList columnas = ColumnasDerechos();
    // A cell draws only its bottom and right edges; with the spacing at zero, neighbours share one
    // thin line instead of showing two.
    const QString linea = QStringLiteral("border-bottom: 1px solid #b0b0b0; border-right: 1px solid #b0b0b0;");
    for (int c = 0; c < columnas.size(); ++c) {
        auto* e = new QLabel(columnas[c], derechos);
        e->setAlignment(Qt::AlignCenter);
        e->setStyleSheet(linea + QStringLiteral("font-weight: bold; padding: 0 6px;"));
        g->addWidget(e, 0, c + 1);
    }
    for (int f = 0; f < filas.size(); ++f) {
        auto* e = new QLabel(filas[f], derechos);
        e->setStyleSheet(linea + QStringLiteral("padding-right: 6px;"));
        g->addWidget(e, f + 1, 0);
        for (int c = 0; c < columnas.size(); ++c) {
            // An empty label in every cell carries the lines, also where no right exists. A check
            // box added later to the same cell lies on top of it.
            auto* celda = new QLabel(derechos);
            celda->setStyleSheet(linea);
            g->addWidget(celda, f + 1, c + 1);
        }
    }
    const QStringList& codigos = esquema::CodigosPermiso();
    for (int i = 0; i < codigos.size(); ++i) {
        // A code is one letter, the area, then a single digit for the operation: "C51" gives area
        // 5 and operation 1, "C161" gives 16 and 1. Row 0 and column 0 hold the captions, so both
        // numbers serve directly as grid positions.
        const int area = codigos[i].mid(1, codigos[i].size() - 2).toInt();
        const int operacion = codigos[i].right(1).toInt();
        auto* chk = new QCheckBox(derechos);
        chk->setObjectName(QStringLiteral("chkUsuarios%1").arg(i));
        chk->setToolTip(codigos[i]);
        chk->setMinimumHeight(22);
        chk->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 20px; height: 20px; }"));
        g->addWidget(chk, area, operacion, Qt::AlignCenter);
        // clicked, unlike toggled, is not emitted by setChecked, so loading or clearing the rights
        // does not report a change.
        connect(chk, &QCheckBox::clicked, this, [this] { alCambiar(); });
        // Box i belongs to code i; leerExtra and escribirExtra rely on this shared order to find
        // the column of each box.
        chkUsuarios.push_back(chk);
    }
    r->addWidget(derechos, 8, 0, 1, 4);

    // The users have no search (it would look in the company file).
    for (QAction* a : toolFichero->actions())
        if (a->objectName() == QLatin1String("buscar"))
            a->setVisible(false);
    r->setColumnStretch(3, 1);

    // Tab order: the record, the mail account, the test button, then the rights.
    QList<QWidget*> orden = {bdCampo[kUsuario], bdCampo[kContrasena], bdCampo[kNombre], bdCampo[kSmtp],
                             bdCampo[kUsuarioCorreo], bdCampo[kMail], bdCampo[kPassCorreo], chkSSL,
                             bdCampo[kPuerto], ddlAuthenticationType, cmdProbarCorreo};
    for (QCheckBox* c : chkUsuarios)
        orden << c;
    // setTabOrder links just two widgets, so the chain is built from consecutive pairs: first to
    // second, second to third, and so on.
    for (int i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    // The status panel of a test mail, over the working area while shown.
    p = new QFrame(this);
    // A child of the window placed in no layout, so that it can cover the tabs; colocarPanel has
    // to give it its size and position.
    p->setObjectName(QStringLiteral("p"));
    p->setFrameShape(QFrame::StyledPanel);
    // Without a filled background the tabs underneath would show through the panel.
    p->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(p);
    txtStatus = new QPlainTextEdit(p);
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    txtStatus->setReadOnly(true);
    v->addWidget(txtStatus, 1);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), p);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setMinimumSize(120, 48);
    v->addWidget(cmdAceptar, 0, Qt::AlignRight);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmUsuarios::cmdAceptar_Click);
    p->hide();
}

// Loads what the base does not know of: the passwords, the rights and the mail options. The stored
// passwords go to members and the boxes get only the mask, or nothing when none is stored, so an
// empty box tells that there is no password.
void frmUsuarios::leerExtra(const dao::Recordset& rs)
{
    contrasenaGuardada_ = rs(QStringLiteral("Contraseña")).toString();
    correoGuardado_ = rs(QStringLiteral("PASS CORREO")).toString();
    contrasenaTocada_ = correoTocado_ = false;
    bdCampo[kContrasena]->setText(contrasenaGuardada_.isEmpty() ? QString() : kMascara);
    bdCampo[kPassCorreo]->setText(correoGuardado_.isEmpty() ? QString() : kMascara);
    const QStringList& codigos = esquema::CodigosPermiso();
    for (size_t i = 0; i < chkUsuarios.size(); ++i)
        chkUsuarios[i]->setChecked(rs(codigos[int(i)]).toBool());
    // A row without these values shows them off and "None".
    chkSSL->setChecked(rs(QStringLiteral("SSL")).toInt() == 1);
    // A null reads as 0, the first type. A number outside the list, such as -1, also falls back to
    // 0, and a later save then writes that 0.
    const int tipo = rs(QStringLiteral("AUTH")).toInt();
    ddlAuthenticationType->setCurrentIndex(tipo >= 0 && tipo < ddlAuthenticationType->count() ? tipo : 0);
}

void frmUsuarios::limpiarExtra()
{
    // The password boxes were emptied with the fields; a new user has none stored.
    contrasenaGuardada_.clear();
    // Forgetting the previous row matters: with both flags off, escribirExtra writes these
    // members, so a new user would otherwise inherit the passwords of the last one shown.
    correoGuardado_.clear();
    contrasenaTocada_ = correoTocado_ = false;
    for (QCheckBox* c : chkUsuarios)
        c->setChecked(false);
}

void frmUsuarios::habilitarExtra(bool activo)
{
    for (QCheckBox* c : chkUsuarios)
        c->setEnabled(activo);
}

void frmUsuarios::escribirExtra(dao::Recordset& rs)
{
    // A typed password is stored hashed; an untouched one keeps what is
    // stored, hashed now if an earlier version kept it in the clear.
    const QString& contrasena = contrasenaTocada_ ? bdCampo[kContrasena]->text() : contrasenaGuardada_;
    // Three cases: an untouched hash is written back as it is, since hashing it again would make
    // the password fail; an untouched clear text is hashed; a typed text is always hashed, even if
    // it looks like a hash already.
    rs.setValue(QStringLiteral("Contraseña"),
                !contrasenaTocada_ && EsContrasenaCifrada(contrasena) ? contrasena : CifrarContrasena(contrasena));
    // The same three cases, but sealed instead of hashed, because the mail password has to be
    // recovered with AbrirSecreto to log in on the server.
    const QString& correo = correoTocado_ ? bdCampo[kPassCorreo]->text() : correoGuardado_;
    rs.setValue(QStringLiteral("PASS CORREO"),
                !correoTocado_ && EsSecretoSellado(correo) ? correo : SellarSecreto(correo));
    // The codes double as column names of the users table, one yes/no column per right.
    const QStringList& codigos = esquema::CodigosPermiso();
    for (size_t i = 0; i < chkUsuarios.size(); ++i)
        rs.setValue(codigos[int(i)], chkUsuarios[i]->isChecked());
    rs.setValue(QStringLiteral("SSL"), chkSSL->isChecked() ? 1 : 0);
    rs.setValue(QStringLiteral("AUTH"), ddlAuthenticationType->currentIndex());
}

// Gives a reason only for the user at work; an empty text means no objection from here.
// "Supervisor" is covered apart, by codigosProtegidos in the description.
QString frmUsuarios::motivoNoEliminar(const QVariant& clave)
{
    return clave.toString() == UsuarioActual ? kNoBorrarseASiMismo : QString();
}

// insertPlainText writes at the cursor, which a click in the log may have moved, so the cursor
// goes to the end first; the second move keeps the new line in sight. It touches a widget, so it
// must run on the window's thread.
void frmUsuarios::anotar(const QString& texto)
{
    txtStatus->moveCursor(QTextCursor::End);
    txtStatus->insertPlainText(texto + QStringLiteral("\r\n"));
    txtStatus->moveCursor(QTextCursor::End);
}

void frmUsuarios::colocarPanel()
{
    // A resize can arrive before crearControles has made these controls, hence the test.
    if (p && tabFichero)
        p->setGeometry(tabFichero->geometry());
}

void frmUsuarios::resizeEvent(QResizeEvent* evento)
{
    VentanaFichero::resizeEvent(evento);
    colocarPanel();
}

// Answers true for the search key alone, whose button crearControles hides; other keys are left to
// the base.
bool frmUsuarios::teclaExtra(QKeyEvent* evento)
{
    // The search key does nothing here.
    return AccionDeTecla(evento->key(), evento->modifiers()) == AccionTecla::Buscar;
}

// Checks the port and opens the password before anything is shown, so those early returns have no
// panel or flag to undo. Then it sends from a worker thread and waits in a nested event loop,
// returning only when the send has ended.
bool frmUsuarios::cmdProbarCorreo_Click()
{
    // The nested loop below keeps delivering clicks, so the button can be pressed again while a
    // mail is on its way.
    if (enviando_)
        return false;
    const std::optional<int> puerto = PuertoCorreo(textoCampo(kPuerto));
    if (!puerto) {
        Mensaje(kPuertoNoValido, Botones::Aceptar, Icono::Exclamacion, descripcion().titulo);
        bdCampo[kPuerto]->setFocus();
        return false;
    }
    // The account is copied from the controls here, as typed and perhaps not yet saved, because
    // the worker thread must not read widgets.
    net::CuentaCorreo cuenta;
    cuenta.servidor = textoCampo(kSmtp);
    cuenta.puerto = *puerto;
    cuenta.ssl = chkSSL->isChecked();
    cuenta.autenticacion = net::AutenticacionSmtp(ddlAuthenticationType->currentIndex());
    cuenta.usuario = textoCampo(kUsuarioCorreo);
    cuenta.ficheroCA = ficheroCA;
    try {
        // The stored password is opened only here, to log in on the server.
        cuenta.contrasena = correoTocado_ ? bdCampo[kPassCorreo]->text() : AbrirSecreto(correoGuardado_);
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
    // The test mail is built from the user's own address as the window shows it.
    const net::MensajeCorreo mensaje = MensajePrueba(textoCampo(kMail).trimmed());

    colocarPanel();
    p->show();
    p->raise();
    enviando_ = true;
    // Keeps the log from being emptied and hidden before the send ends.
    cmdAceptar->setEnabled(false);
    // The mail goes on a thread of its own so that the window keeps painting;
    // its progress comes back to the log in order, before its end.
    QEventLoop bucle;
    // Written by the worker and read only after join, so it needs no lock.
    net::ResultadoCorreo r;
    // The lambda captures this function's locals by reference, so the function must not return
    // before the thread has ended.
    std::thread hilo([&] {
        // Progress arrives on the worker thread; the queued call carries its own copy of the text
        // over to the window's thread, where anotar may write it.
        r = net::EnviarCorreo(cuenta, mensaje, [this](const QString& texto) {
            QMetaObject::invokeMethod(this, [this, texto] { anotar(texto); }, Qt::QueuedConnection);
        });
        // Queued, so that a send that ends before exec starts is not missed: the request waits and
        // stops the loop once it runs, while a direct quit would be lost. Being posted after the
        // progress lines, it is also handled after them.
        QMetaObject::invokeMethod(&bucle, &QEventLoop::quit, Qt::QueuedConnection);
    });
    bucle.exec();
    // Needed even though the loop has ended: the thread may still be leaving its last call, and
    // destroying a std::thread that was not joined terminates the program.
    hilo.join();
    enviando_ = false;
    cmdAceptar->setEnabled(true);

    if (r.enviado) {
        Mensaje(QStringLiteral("Mensaje enviado satisfactoriamente"), Botones::Aceptar, Icono::Informacion);
        return true;
    }
    // Called directly, being on the window's thread again; the progress lines are already in the
    // log, so the error comes last. The panel stays open until cmdAceptar is pressed.
    anotar(LineaErrorCorreo(r));
    Mensaje(QStringLiteral("Compruebe los datos. El mensaje no pudo enviarse."), Botones::Aceptar, Icono::Exclamacion);
    return false;
}

void frmUsuarios::cmdAceptar_Click()
{
    txtStatus->clear();
    p->hide();
}

// The nested loop of the test mail also delivers close requests, so one can arrive while
// cmdProbarCorreo_Click is still running.
void frmUsuarios::closeEvent(QCloseEvent* evento)
{
    // A mail on its way keeps the window (and what the send reads) alive.
    if (enviando_) {
        evento->ignore();
        return;
    }
    VentanaFichero::closeEvent(evento);
}

} // namespace brv
