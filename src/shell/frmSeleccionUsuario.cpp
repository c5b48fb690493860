/*
 * Lets a user log in by pressing a button, or creates the first user when the database has none.
 * exec() rebuilds the buttons from CargarUsuarios() before each modal run, and on_s_clicked()
 * closes the window only if EntrarComoUsuario() agrees. Any result other than Accepted passes
 * through done(), which cancels the selection. Creating the first user does not log in: the
 * buttons are loaded again and the new one has to be pressed.
 */
#include "shell/frmSeleccionUsuario.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "shell/IconosShell.h"
#include "shell/SalidaMedida.h"
#include "shell/Sesion.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace brv {

namespace {
constexpr int kPorFila = 5;
// At 15 twips to the pixel, 1590 / 15 = 106 and 1995 / 15 = 133.
constexpr int kAnchoBoton = 106;  // 1590 twips
constexpr int kAltoBoton = 133;   // 1995 twips

} // namespace

frmSeleccionUsuario::frmSeleccionUsuario(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmSeleccionUsuario"));
    setWindowTitle(QStringLiteral("Selección de Usuario"));
    // 8745 / 15 = 583 and 5775 / 15 = 385; the added 40 pixels each way give 623 by 425.
    resize(583 + 40, 385 + 40); // 8745 by 5775 twips, and room for the scroll bar

    zona_ = new QScrollArea(this);
    // The grid widget follows the width of the area, and the scroll bar appears once the rows need
    // more height than there is.
    zona_->setWidgetResizable(true);
    zona_->setFrameShape(QFrame::NoFrame);
    rejilla_ = new QWidget(zona_);
    distribucion_ = new QGridLayout(rejilla_);
    distribucion_->setHorizontalSpacing(7);
    distribucion_->setVerticalSpacing(12);
    distribucion_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    zona_->setWidget(rejilla_);

    btnPrimerUsuario = BotonCrearTactil(this, QStringLiteral("Crear el primer usuario"));
    btnPrimerUsuario->setObjectName(QStringLiteral("btnPrimerUsuario"));
    // Hidden until CargarBotonesUsuarios() has read the database and found it empty.
    btnPrimerUsuario->hide();
    btnCancelar = BotonSalirTactil(this);
    btnCancelar->installEventFilter(this);
    PieTactil(this, zona_, btnPrimerUsuario, btnCancelar);

    connect(btnCancelar, &QPushButton::clicked, this, [this] { on_btnCancelar_clicked(); });
    connect(btnPrimerUsuario, &QPushButton::clicked, this, [this] { on_btnPrimerUsuario_clicked(); });
}

int frmSeleccionUsuario::exec()
{
    CargarBotonesUsuarios();
    RestablecerPuntero();
    return QDialog::exec();
}

void frmSeleccionUsuario::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    CentrarFormulario(this);
    // The start-up benchmark measures the way to this window and ends here,
    // telling the resident memory of the moment.
    if (MidiendoArranque())
        QTimer::singleShot(0, [] { SalirMostrandoMemoria(); });
}

void frmSeleccionUsuario::CargarBotonesUsuarios()
{
    // This takes the labels in l as well, including the notice that an earlier load without users
    // may have put there.
    BorrarBotones(s, l);
    std::vector<UsuarioBoton> usuarios;
    // Tells a failed read from an empty database, since both leave the vector empty. Only an empty
    // one offers to create the first user; each case has its own notice.
    bool leidos = true;
    try {
        usuarios = CargarUsuarios();
    } catch (const std::exception& e) {
        // An unreadable users database is told and leaves only "Salir": it
        // is no empty one, so the first user is not offered either.
        leidos = false;
        MostrarError(e);
    }
    const QIcon icono = IconoShell(QStringLiteral("usuario"));
    for (size_t i = 0; i < usuarios.size(); ++i) {
        auto [b, etiqueta] = BotonConEtiqueta(distribucion_, int(i), kPorFila, usuarios[i].Usuario, icono,
                                              QSize(kAnchoBoton, kAltoBoton), 72, usuarios[i].Nombre);
        const int indice = int(i);
        connect(b, &QToolButton::clicked, this, [this, indice] { on_s_clicked(indice); });
        s.push_back(b);
        l.push_back(etiqueta);
    }
    btnPrimerUsuario->setVisible(leidos && usuarios.empty());
    if (usuarios.empty()) {
        auto* aviso = new QLabel(leidos ? QStringLiteral("Todavía no hay ningún usuario.\nPulse «Crear el primer usuario» "
                                                         "para dar de alta al administrador del salón.")
                                        : QStringLiteral("No se ha podido leer la base de datos de usuarios.\n"
                                                         "Pulse «Salir» y avise al responsable del programa."),
                                 rejilla_);
        aviso->setWordWrap(true);
        aviso->setStyleSheet(QStringLiteral("font-size: 12pt;"));
        distribucion_->addWidget(aviso, 0, 0, 1, kPorFila);
        // The notice is kept in l so that the next load removes it with the other labels. In this
        // state l has one entry and s has none, so the two vectors match in length only when there
        // are users.
        l.push_back(aviso);
    }
}

void frmSeleccionUsuario::on_s_clicked(int indice)
{
    if (indice < 0 || size_t(indice) >= s.size())
        return;
    // The login name is taken back from the text of the button, so that text has to remain the
    // plain Usuario value. A refused login leaves the window open for another choice.
    if (EntrarComoUsuario(s[size_t(indice)]->text()))
        accept();
}

void frmSeleccionUsuario::on_btnCancelar_clicked() { reject(); }

void frmSeleccionUsuario::done(int resultado)
{
    // The cancel comes before the base call, which hides the window and ends exec(). A successful
    // login skips it, so the user just set is kept.
    if (resultado != QDialog::Accepted)
        CancelarSeleccionUsuario();
    QDialog::done(resultado);
}

void frmSeleccionUsuario::on_btnPrimerUsuario_clicked()
{
    const std::optional<QString> usuario = PedirTextoDialogo(QStringLiteral("Nombre de usuario del primer usuario "
                                                                             "(tendrá todos los permisos):"),
                                                             windowTitle());
    // A missing value ends the dialogue at every step without creating anything. A blank user name
    // does so too, whereas a blank full name or password is accepted.
    if (!usuario || usuario->trimmed().isEmpty())
        return;
    // The full name is offered with the user name already filled in.
    const std::optional<QString> nombre = PedirTextoDialogo(QStringLiteral("Nombre completo:"), windowTitle(), *usuario);
    if (!nombre)
        return;
    const std::optional<QString> clave =
        PedirTextoDialogo(QStringLiteral("Contraseña (vacía: sin contraseña):"), windowTitle(), QString(), true);
    if (!clave)
        return;
    const std::optional<QString> repetida =
        PedirTextoDialogo(QStringLiteral("Repita la contraseña:"), windowTitle(), QString(), true);
    if (!repetida)
        return;
    // Two empty entries are equal, which is how a user without a password passes this check.
    if (*repetida != *clave) {
        Mensaje(QStringLiteral("Las dos contraseñas no coinciden. El usuario no se ha creado."), Botones::Aceptar,
                Icono::Exclamacion, windowTitle());
        return;
    }
    try {
        CrearPrimerUsuario(*usuario, *nombre, *clave);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    // Runs after a failure too, so the window shows what the database really holds. After a
    // success the new user has a button and "Crear el primer usuario" disappears.
    CargarBotonesUsuarios();
}

bool frmSeleccionUsuario::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == btnCancelar && evento->type() == QEvent::Enter)
        MostrarMensajeEstado(QStringLiteral("Finaliza este cuadro de diálogo sin seleccionar ningún usuario."));
    return QDialog::eventFilter(objeto, evento);
}

} // namespace brv
