/*
 * Runs the time clock window, from the typed code to the recorded clocking.
 * PrepararPaginasEmpleados reads the employees into two parallel lists and MostrarPaginaEmpleados
 * turns one page of them into buttons. A touch on a name reaches on_s_clicked, which checks the
 * code, fixes the moment and has ControlOperaciones choose the operation; on_CmdOperacion_clicked
 * then records it and closes the window. EmpleadoSeleccionado and MomentoIdentificacion carry the
 * identification from one step to the next, so they must be set before the operations panel is
 * shown.
 */
#include "agenda/ventanas/frmControlPresencia.h"

#include "agenda/ventanas/FrmInformeControlPersonal.h"
#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesDatos.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "masters/modEmpleados.h"
#include "ui/TobrelButton.h"
#include "ui/frmTeclado.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brv {

namespace {

constexpr int kLadoBoton = 120; // an employee button, in pixels
const QColor kVerde(0, 128, 0);
const QColor kGranate(128, 0, 0);
const QColor kGrisFlecha(224, 224, 224);

// Creates a touch button with a bold white caption at a fixed place. The parent owns it, and
// callers that need another text colour, such as the page arrows, set it afterwards.
TobrelButton* botonTactil(const QString& texto, const QString& nombre, QWidget* padre, const QColor& fondo,
                          const QRect& caja)
{
    auto* b = new TobrelButton(padre, nombre);
    b->setCaption(texto);
    b->setBackColor(fondo);
    b->setForeColor(QColor(Qt::white));
    b->setGeometry(caja);
    QFont f = b->font();
    f.setBold(true);
    f.setPointSize(11);
    b->setFont(f);
    return b;
}

// The label belongs to its parent, so callers may drop the returned pointer when the text does not
// change later.
QLabel* rotuloPresencia(const QString& texto, QWidget* padre, const QRect& caja, int puntos, bool negrita)
{
    auto* l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setPointSize(puntos);
    f.setBold(negrita);
    l->setFont(f);
    l->setGeometry(caja);
    return l;
}

} // namespace

frmControlPresencia::frmControlPresencia(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmControlPresencia"));
    setWindowTitle(QStringLiteral("Control de Personal"));
    // The controls are placed by absolute coordinates, so the window must not be resized. The size
    // is also needed at once, since the panel below is centred from width().
    setFixedSize(1000, 720);

    // The employee buttons: seven by two, 120 pixels each.
    p = new QFrame(this);
    p->setObjectName(QStringLiteral("p"));
    // Seven columns of 120 pixels make 840, which leaves a margin of (1000 - 840) / 2 = 80 on each
    // side.
    p->setGeometry((width() - kColumnasBotonesFichaje * kLadoBoton) / 2, 16, kColumnasBotonesFichaje * kLadoBoton,
                   kFilasBotonesFichaje * kLadoBoton);
    p->setAutoFillBackground(true);
    // Both arrows get a provisional place here. MostrarPaginaEmpleados moves them over the slot
    // that holds "<" or ">" and shows them only then.
    cmdAtras = botonTactil(QStringLiteral("Anterior"), QStringLiteral("cmdAtras"), p, kGrisFlecha,
                           QRect(0, 0, kLadoBoton, kLadoBoton));
    cmdAdelante = botonTactil(QStringLiteral("Siguiente"), QStringLiteral("cmdAdelante"), p, kGrisFlecha,
                              QRect(0, 0, kLadoBoton, kLadoBoton));
    for (TobrelButton* b : {cmdAtras, cmdAdelante})
        b->setForeColor(QColor(Qt::black));

    // The keypad, at left 335, top 325.
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setGeometry(335, 280, 330, 400);
    t = new QLineEdit(Picture1);
    t->setObjectName(QStringLiteral("t"));
    t->setEchoMode(QLineEdit::Password);
    // The limit also holds for setText(), which the digit keys use: an eleventh digit is cut off.
    t->setMaxLength(10);
    t->setAlignment(Qt::AlignCenter);
    QFont grande = t->font();
    grande.setPointSize(20);
    t->setFont(grande);
    t->setGeometry(10, 10, 310, 56);
    // Sized beforehand because the keys are stored by digit and not in order of creation; the
    // first one made is 7.
    btnNumero.resize(10);
    const int orden[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    const auto tecla = [&](const QString& texto, const QString& nombre, const QRect& caja) {
        auto* b = new QPushButton(texto, Picture1);
        b->setObjectName(nombre);
        b->setFont(grande);
        b->setGeometry(caja);
        // Without focus on the keys, a touch leaves the cursor in the code field and a physical
        // keyboard goes on working.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    for (int fila = 0; fila < 3; ++fila)
        for (int col = 0; col < 3; ++col) {
            const int d = orden[fila][col];
            // Keys of 98 by 74 pixels on steps of 104 by 80 leave gaps of 6. The third row ends at
            // 76 + 160 + 74 = 310, so the row with 0 and C starts at 316.
            btnNumero[size_t(d)] = tecla(QString::number(d), QStringLiteral("btnNumero_%1").arg(d),
                                         QRect(10 + col * 104, 76 + fila * 80, 98, 74));
        }
    btnNumero[0] = tecla(QStringLiteral("0"), QStringLiteral("btnNumero_0"), QRect(10, 316, 202, 74));
    btnLimpiar = tecla(QStringLiteral("C"), QStringLiteral("btnLimpiar"), QRect(218, 316, 98, 74));

    // The operations, hidden until an employee is identified.
    frmAlta = new QFrame(this);
    frmAlta->setObjectName(QStringLiteral("frmAlta"));
    frmAlta->setFrameShape(QFrame::StyledPanel);
    frmAlta->setGeometry(40, 280, 760, 400);
    rotuloPresencia(QStringLiteral("EMPLEADO"), frmAlta, QRect(20, 16, 200, 24), 11, true);
    lblEmpleado = rotuloPresencia(QString(), frmAlta, QRect(20, 44, 480, 40), 18, true);
    lblEmpleado->setObjectName(QStringLiteral("lblEmpleado"));
    rotuloPresencia(QStringLiteral("HORA"), frmAlta, QRect(20, 96, 200, 24), 11, true);
    lblHora = rotuloPresencia(QString(), frmAlta, QRect(20, 124, 300, 40), 18, true);
    lblHora->setObjectName(QStringLiteral("lblHora"));
    // Both operations in one place, "Entrada" over "Salida".
    CmdOperacion.push_back(botonTactil(kAccionEntrada, QStringLiteral("CmdOperacion_0"), frmAlta, kVerde,
                                       QRect(520, 24, 220, 140)));
    CmdOperacion.push_back(botonTactil(kAccionSalida, QStringLiteral("CmdOperacion_1"), frmAlta, kGranate,
                                       QRect(520, 24, 220, 140)));
    CmdOperacion[0]->raise();
    rotuloPresencia(QStringLiteral("Observaciones"), frmAlta, QRect(20, 184, 300, 24), 11, true);
    txtObservaciones = new QLineEdit(frmAlta);
    txtObservaciones->setObjectName(QStringLiteral("txtObservaciones"));
    // on_btnTeclado_clicked reads this limit back to cut the text from the on-screen keyboard.
    txtObservaciones->setMaxLength(250);
    txtObservaciones->setGeometry(20, 212, 560, 48);
    btnTeclado = botonTactil(QStringLiteral("Teclado"), QStringLiteral("btnTeclado"), frmAlta, QColor(31, 111, 178),
                             QRect(590, 212, 150, 48));
    cmdPlantilla = new QComboBox(frmAlta);
    cmdPlantilla->setObjectName(QStringLiteral("cmdPlantilla"));
    cmdPlantilla->setGeometry(20, 280, 560, 48);
    cmdAgregar = botonTactil(QStringLiteral("+"), QStringLiteral("cmdAgregar"), frmAlta, kVerde, QRect(590, 280, 72, 48));
    cmdEliminar =
        botonTactil(QStringLiteral("-"), QStringLiteral("cmdEliminar"), frmAlta, kGranate, QRect(668, 280, 72, 48));
    frmAlta->hide();

    // The banner.
    frameMensaje = new QFrame(this);
    frameMensaje->setObjectName(QStringLiteral("frameMensaje"));
    frameMensaje->setGeometry(200, 300, 600, 90);
    // The selector names the frame because QLabel is itself a QFrame: a plain QFrame rule would
    // give the label inside a border too.
    frameMensaje->setStyleSheet(QStringLiteral("QFrame#frameMensaje { background: #800000; border: 2px solid white; }"));
    lblTexto = rotuloPresencia(QString(), frameMensaje, QRect(10, 10, 580, 70), 16, true);
    lblTexto->setObjectName(QStringLiteral("lblTexto"));
    lblTexto->setAlignment(Qt::AlignCenter);
    lblTexto->setWordWrap(true);
    lblTexto->setStyleSheet(QStringLiteral("color: white;"));
    frameMensaje->hide();
    tmrMensaje.setSingleShot(true);
    connect(&tmrMensaje, &QTimer::timeout, this, [this] { frameMensaje->hide(); });

    cmdInforme = botonTactil(QStringLiteral("Informe"), QStringLiteral("cmdInforme"), this, QColor(31, 111, 178),
                             QRect(830, 520, 150, 72));
    cmdSalir = botonTactil(QStringLiteral("Salir"), QStringLiteral("cmdSalir"), this, QColor(96, 96, 96),
                           QRect(830, 608, 150, 72));

    // The index is captured by value, so each key keeps its own digit after the loop has ended.
    for (int i = 0; i < 10; ++i)
        connect(btnNumero[size_t(i)], &QPushButton::clicked, this, [this, i] { on_btnNumero_clicked(i); });
    connect(btnLimpiar, &QPushButton::clicked, this, &frmControlPresencia::on_btnLimpiar_clicked);
    connect(cmdAtras, &TobrelButton::Click, this, &frmControlPresencia::on_cmdAtras_clicked);
    connect(cmdAdelante, &TobrelButton::Click, this, &frmControlPresencia::on_cmdAdelante_clicked);
    for (int i = 0; i < 2; ++i)
        connect(CmdOperacion[size_t(i)], &TobrelButton::Click, this, [this, i] { on_CmdOperacion_clicked(i); });
    // activated is emitted for a choice by the user, even of the item already selected, so the
    // same reason can be copied again.
    connect(cmdPlantilla, &QComboBox::activated, this, &frmControlPresencia::on_cmdPlantilla_activated);
    connect(cmdAgregar, &TobrelButton::Click, this, &frmControlPresencia::on_cmdAgregar_clicked);
    connect(cmdEliminar, &TobrelButton::Click, this, &frmControlPresencia::on_cmdEliminar_clicked);
    connect(btnTeclado, &TobrelButton::Click, this, &frmControlPresencia::on_btnTeclado_clicked);
    connect(cmdInforme, &TobrelButton::Click, this, &frmControlPresencia::on_cmdInforme_clicked);
    connect(cmdSalir, &TobrelButton::Click, this, &frmControlPresencia::on_cmdSalir_clicked);

    // Opening: the reasons, then the first page of employees.
    CentrarFormulario(this, true);
    llenarMotivos();
    PaginaEmpleados = 0;
    // The lists must be filled before the page is drawn, and the operation buttons must exist by
    // now because ColorFondo takes its colours from them.
    PrepararPaginasEmpleados();
    MostrarPaginaEmpleados();
    txtObservaciones->clear();
    copiarMotivo_ = true;
}

// ---- employee pages -------------------------------------------------------------

void frmControlPresencia::PrepararPaginasEmpleados()
{
    // Cleared before the read, so after a failure the window shows no employees instead of an
    // outdated list. Both lists share one index: the text and the code of a button stand at the
    // same position.
    TextosBotones.clear();
    CodigosBotones.clear();
    try {
        // The brv:: prefix selects the free function that splits the employees into pages; without
        // it the name would find this method.
        const PaginasEmpleados paginas = brv::PrepararPaginasEmpleados(LeerEmpleadosFichaje(AbrirBaseDatosEmpresaAbierta()));
        TextosBotones = paginas.TextosBotones;
        CodigosBotones = paginas.CodigosBotones;
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Rebuilds the buttons of the current page. The arrows are entries of the text list and take up
// slots like employees, with cmdAtras or cmdAdelante laid over them. Those two are kept while the
// slots are deleted, so a page turn started from them does not destroy the button that is still
// emitting its signal.
void frmControlPresencia::MostrarPaginaEmpleados()
{
    for (TobrelButton* b : s)
        delete b;
    s.clear();
    cmdAtras->hide();
    cmdAdelante->hide();
    // -1 stands for no next page until a ">" turns up in the loop.
    huecoAdelante_ = -1;
    // With 14 buttons a page, page 1 starts at entry 14. The second condition ends the loop early
    // on a last page that is not full.
    const int primero = kBotonesPaginaFichaje * PaginaEmpleados;
    for (int i = 0; i < kBotonesPaginaFichaje && primero + i < TextosBotones.size(); ++i) {
        const QString texto = TextosBotones.at(primero + i);
        const QString codigo = CodigosBotones.at(primero + i);
        // Slots run left to right and then down: slot 9 is column 9 % 7 = 2 and row 9 / 7 = 1, so
        // its corner is at (240, 120).
        const QRect caja((i % kColumnasBotonesFichaje) * kLadoBoton, (i / kColumnasBotonesFichaje) * kLadoBoton,
                         kLadoBoton, kLadoBoton);
        auto* b = botonTactil(texto, QStringLiteral("s_%1").arg(i), p, QColor(), caja);
        b->setRAISED(true); // a thin edge between buttons of one colour
        // Replaces the empty colour passed on creation. ColorFondo looks up the last clocking, so
        // drawing a page costs one query for each employee on it.
        b->setBackColor(ColorFondo(texto, codigo));
        // The code is kept on the button for actualizarPausas and on_s_clicked, which get it back
        // from here.
        b->setProperty("Tag", codigo);
        connect(b, &TobrelButton::Click, this, [this, i] { on_s_clicked(i); });
        s.push_back(b);
        // A child added to a parent that is already visible stays hidden until it is shown, which
        // happens on each page turn.
        b->show();
        if (texto == QLatin1String("<")) {
            huecoAtras_ = i;
            cmdAtras->setGeometry(caja);
            cmdAtras->show();
            cmdAtras->raise();
        } else if (texto == QLatin1String(">")) {
            huecoAdelante_ = i;
            cmdAdelante->setGeometry(caja);
            cmdAdelante->show();
            cmdAdelante->raise();
        }
    }
    // New buttons start enabled, so running pauses have to be applied to them again.
    actualizarPausas();
}

// Gives a slot its background: grey for an arrow, otherwise the colour of one of the two operation
// buttons. It starts from the exit colour and changes to the entry colour only if the next
// operation would be an exit.
quint32 frmControlPresencia::ColorFondo(const QString& textoboton, const QString& id)
{
    if (textoboton == QLatin1String("<") || textoboton == QLatin1String(">"))
        return OleDesdeColor(kGrisFlecha);
    quint32 color = CmdOperacion[1]->BackColor();
    try {
        // Green while the employee is in: an exit is what the clock offers.
        if (OperacionPermitida(UltimoFichajeDe(AbrirBaseDatosEmpresaAbierta(), ConvertirTextoALong(id)), Ahora()) ==
            kAccionSalida)
            color = CmdOperacion[0]->BackColor();
    } catch (const std::exception&) {
        // The colour of an exit stays.
    }
    return color;
}

void frmControlPresencia::actualizarPausas()
{
    // Sets each button both ways, so the same call starts a pause on screen and lifts one that has
    // run out. A button without a code stays enabled.
    for (TobrelButton* b : s) {
        const QString codigo = b->property("Tag").toString();
        b->setEnabled(codigo.isEmpty() || !intentos_.pausado(ConvertirTextoALong(codigo)));
    }
}

void frmControlPresencia::on_cmdAtras_clicked() { on_s_clicked(huecoAtras_); }

void frmControlPresencia::on_cmdAdelante_clicked()
{
    if (huecoAdelante_ >= 0)
        on_s_clicked(huecoAdelante_);
}

// ---- keypad and identification --------------------------------------------------------

void frmControlPresencia::on_btnNumero_clicked(int indice) { t->setText(t->text() + QString::number(indice)); }

void frmControlPresencia::on_btnLimpiar_clicked() { t->clear(); }

// Handles a touch on any slot. An arrow only turns the page; a name starts the identification,
// which passes through the pause, the code and the last clocking in that order and stops at the
// first that fails.
void frmControlPresencia::on_s_clicked(int indice)
{
    if (indice < 0 || indice >= int(s.size()))
        return;
    const QString texto = s[size_t(indice)]->Caption();
    if (texto == QLatin1String(">") || texto == QLatin1String("<")) {
        // The new page is within the list because an arrow appears only where the page entries
        // contain one.
        PaginaEmpleados += texto == QLatin1String(">") ? 1 : -1;
        MostrarPaginaEmpleados();
        return;
    }
    EmpleadoSeleccionado = s[size_t(indice)]->property("Tag").toString();
    const qint32 empleado = ExtraerCodigo(texto);
    // A paused button is normally disabled already; this check also covers a call that does not
    // come from a touch on it. It comes before the code is compared, so a correct code does not
    // end the pause.
    if (intentos_.pausado(empleado)) {
        mensaje(QStringLiteral("Demasiadas claves erróneas: espere %1 segundos.").arg(intentos_.segundosPausa(empleado)));
        return;
    }
    bool correcto = false;
    try {
        correcto = CodigoFichajeCorrecto(AbrirBaseDatosEmpresaAbierta(), empleado, t->text());
    } catch (const std::exception&) {
        // A code that cannot be read matches no entry.
    }
    if (!correcto) {
        Picture1->show();
        frmAlta->hide();
        // fallo() counts the wrong code and answers true when the pause begins, which selects the
        // longer message and disables the button.
        if (intentos_.fallo(empleado)) {
            mensaje(QStringLiteral("Clave Erronea. Demasiados intentos: espere %1 segundos.")
                        .arg(IntentosFichaje::kSegundosPausa));
            actualizarPausas();
            // With a pause of 30 seconds the timer runs 30100 ms: the extra 100 ms let the pause
            // expire before the buttons are checked again. Passing this as context drops the call
            // if the window is destroyed first.
            QTimer::singleShot(IntentosFichaje::kSegundosPausa * 1000 + 100, this,
                               &frmControlPresencia::actualizarPausas);
        } else {
            mensaje(QStringLiteral("Clave Erronea"));
        }
        return;
    }
    intentos_.acierto(empleado);
    // Date and time of one moment, recorded together.
    MomentoIdentificacion = Ahora();
    if (!ControlOperaciones()) {
        Picture1->show();
        frmAlta->hide();
        return;
    }
    Picture1->hide();
    // Cuts the name out of the caption: in "12 - Ana" the separator is at 2, so the text from
    // position 5 is "Ana".
    lblEmpleado->setText(texto.mid(texto.indexOf(QStringLiteral(" - ")) + 3));
    lblHora->setText(MomentoIdentificacion.time().toString(QStringLiteral("HH:mm:ss")));
    frmAlta->show();
}

bool frmControlPresencia::ControlOperaciones()
{
    UltimoFichaje ultimo;
    try {
        ultimo = UltimoFichajeDe(AbrirBaseDatosEmpresaAbierta(), ConvertirTextoALong(EmpleadoSeleccionado));
    } catch (const std::exception& e) {
        // Without the last clocking no operation can be told apart.
        MostrarError(e);
        return false;
    }
    // The same rule that colours the button in ColorFondo decides here, so a green name normally
    // leads to "Salida". The two buttons share one place, and this comparison leaves visible the
    // one that applies.
    const QString operacion = OperacionPermitida(ultimo, MomentoIdentificacion);
    CmdOperacion[0]->setVisible(operacion == kAccionEntrada);
    CmdOperacion[1]->setVisible(operacion == kAccionSalida);
    return true;
}

void frmControlPresencia::on_CmdOperacion_clicked(int indice)
{
    // The caption is also the value recorded, so changing the text on the button would change what
    // goes into the database.
    const QString accion = CmdOperacion[size_t(indice)]->Caption();
    try {
        RegistrarFichaje(AbrirBaseDatosEmpresaAbierta(), accion, ConvertirTextoALong(EmpleadoSeleccionado),
                         MomentoIdentificacion, txtObservaciones->text());
    } catch (const std::exception& e) {
        // Nothing is said as recorded: the employee may try again.
        MostrarError(e);
        return;
    }
    // Reached only once the clocking is recorded; accept() then closes the window, so the next
    // employee starts from a new identification.
    Mensaje(TextoFichajeRealizado(accion), Botones::Aceptar, Icono::Ninguno);
    accept();
}

// ---- observations and reasons -----------------------------------------------------------

void frmControlPresencia::llenarMotivos()
{
    // The flag keeps changes made while filling from being copied into the observation. The list
    // is read again from the table, so additions and removals show up with their IDs.
    copiarMotivo_ = false;
    LlenarComboTabla(*cmdPlantilla, QStringLiteral("MotivoSalidas"), QStringLiteral("ID"), QStringLiteral("Motivo"),
                     false);
    copiarMotivo_ = true;
}

// Copies the chosen reason without its ID. In "3 - Médico" the separator is at 1 and the text
// starts at 4; only the first separator counts, so a reason may contain another. Without one, the
// observation is emptied.
void frmControlPresencia::on_cmdPlantilla_activated(int indice)
{
    if (!copiarMotivo_ || indice < 0)
        return;
    const QString item = cmdPlantilla->itemText(indice);
    const qsizetype corte = item.indexOf(QStringLiteral(" - "));
    txtObservaciones->setText(corte < 0 ? QString() : item.mid(corte + 3));
}

void frmControlPresencia::on_cmdAgregar_clicked()
{
    // An empty observation would add a blank reason, so it is ignored silently.
    if (txtObservaciones->text().isEmpty())
        return;
    try {
        AnadirMotivoSalida(AbrirBaseDatosEmpresaAbierta(), txtObservaciones->text());
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    // The list is refilled only after a successful insert; on failure it keeps its items and no
    // confirmation appears.
    llenarMotivos();
    Mensaje(QStringLiteral("Agregado"), Botones::Aceptar, Icono::Informacion);
}

void frmControlPresencia::on_cmdEliminar_clicked()
{
    // With no items there is no current text to take an ID from.
    if (cmdPlantilla->count() == 0)
        return;
    try {
        // The reason is deleted by the ID at the start of the selected item, not by its wording,
        // so equal texts are told apart.
        BorrarMotivoSalida(AbrirBaseDatosEmpresaAbierta(), ExtraerCodigo(cmdPlantilla->currentText()));
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    llenarMotivos();
    Mensaje(QStringLiteral("Eliminado"), Botones::Aceptar, Icono::Informacion);
}

void frmControlPresencia::on_btnTeclado_clicked()
{
    frmTeclado teclado(this);
    teclado.modelo = QStringLiteral("2");
    // The keyboard opens with the current observation, so the user edits it instead of starting
    // again.
    teclado.TextoInicial = txtObservaciones->text();
    teclado.exec();
    // Without a confirmed choice the observation stays as it was.
    if (!teclado.Eleccion)
        return;
    // The text is cut to the field's 250 characters before it is set.
    txtObservaciones->setText(teclado.Resultado1.left(txtObservaciones->maxLength()));
    txtObservaciones->setFocus();
}

// ---- banner and the other buttons ----------------------------------------------------------

void frmControlPresencia::mensaje(const QString& texto)
{
    lblTexto->setText(texto);
    frameMensaje->show();
    // Lifts the banner above the keypad and the operations panel, whose area it overlaps.
    frameMensaje->raise();
    // Starting a running timer restarts it, so a second message gets its full 1.5 seconds and is
    // not hidden by the first one's timeout.
    tmrMensaje.start(1500);
}

void frmControlPresencia::on_cmdInforme_clicked()
{
    // The report lives on the stack, which works because exec() returns only when it is closed;
    // the time clock waits behind it meanwhile.
    FrmInformeControlPersonal informe(this);
    informe.exec();
}

void frmControlPresencia::on_cmdSalir_clicked() { close(); }

} // namespace brv
