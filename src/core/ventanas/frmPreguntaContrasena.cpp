/*
 * Asks one question with a masked answer and leaves the outcome in public fields. The caller sets
 * the inputs before showing the dialog, since the first show event copies them into the controls;
 * a button handler then fills in the result and closes it. Both buttons end through accept(), so
 * the flags, not the dialog code, tell an answer from a cancellation. A key preview and an event
 * filter replace the usual handling of Enter, Escape and focus.
 */
#include "core/ventanas/frmPreguntaContrasena.h"

#include "core/RegistroVentanas.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/VentanaPrincipal.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brv {

frmPreguntaContrasena::frmPreguntaContrasena(QWidget* padre) : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Pregunta Contraseña"));
    setModal(true);
    etiPregunta = new QLabel(this);
    etiPregunta->setObjectName(QStringLiteral("etiPregunta"));
    etiPregunta->setWordWrap(true);
    QFont f = etiPregunta->font();
    f.setPointSize(14);
    etiPregunta->setFont(f);
    texRespuesta = new QLineEdit(this);
    texRespuesta->setObjectName(QStringLiteral("texRespuesta"));
    texRespuesta->setEchoMode(QLineEdit::Password);
    texRespuesta->setMinimumHeight(48);
    texRespuesta->setFont(f);
    texRespuesta->installEventFilter(this);
    BorrarMensajeEstadoAlPasar(this, {etiPregunta, texRespuesta});
    btnAceptar = CrearBotonTactil(QStringLiteral("&Aceptar"), this, 130, 64);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnCancelar = CrearBotonTactil(QStringLiteral("&Cancelar"), this, 130, 64);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnTeclado = CrearBotonTactil(QStringLiteral("&Teclado"), this, 130, 64);
    btnTeclado->setObjectName(QStringLiteral("btnTeclado"));
    // Push buttons in a QDialog are auto-default, so Enter in the answer could press one of them
    // by itself; with that off, teclaPrevia alone decides what Enter does.
    for (QPushButton* b : {btnAceptar, btnCancelar, btnTeclado})
        b->setAutoDefault(false);

    auto* botones = new QHBoxLayout;
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    botones->addWidget(btnTeclado);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(etiPregunta);
    todo->addWidget(texRespuesta);
    todo->addLayout(botones);
    setTabOrder(texRespuesta, btnAceptar);
    setTabOrder(btnAceptar, btnCancelar);
    setTabOrder(btnCancelar, btnTeclado);

    connect(btnAceptar, &QPushButton::clicked, this, &frmPreguntaContrasena::on_btnAceptar_clicked);
    connect(btnCancelar, &QPushButton::clicked, this, &frmPreguntaContrasena::on_btnCancelar_clicked);
    connect(btnTeclado, &QPushButton::clicked, this, &frmPreguntaContrasena::on_btnTeclado_clicked);
    new VistaPreviaTeclado(this, [this](QKeyEvent* t) { return teclaPrevia(t); });
}

void frmPreguntaContrasena::limpia_todo()
{
    etiPregunta->clear();
    texRespuesta->clear();
}

void frmPreguntaContrasena::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Loads once: a later show event, for instance after the dialog was hidden, would otherwise
    // wipe what has been typed.
    if (cargado_)
        return;
    cargado_ = true;
    limpia_todo();
    etiPregunta->setText(pregunta);
    setWindowTitle(titulo);
    // Sized to the question it shows, so a question of two lines leaves the
    // buttons whole, and wide enough for its title; then centred.
    setMinimumWidth(AnchoTituloVentana(titulo));
    adjustSize();
    CentrarFormulario(this);
    texRespuesta->setText(defecto);
    texRespuesta->setFocus();
    texRespuesta->selectAll();
}

void frmPreguntaContrasena::on_btnAceptar_clicked()
{
    // Taken exactly as typed: an empty answer is accepted too, without trimming or checks.
    Resultado1 = texRespuesta->text();
    Eleccion = true;
    Cancelada = false;
    accept();
}

void frmPreguntaContrasena::on_btnCancelar_clicked()
{
    // A user could type this same word, so Cancelada is the field that tells a cancellation from
    // an answer.
    Resultado1 = QStringLiteral("esnulo");
    Eleccion = true;
    Cancelada = true;
    accept();
    // One Tab keystroke for whichever window has the focus once the dialog is gone.
    QTimer::singleShot(0, qApp, [] {
        // The focus is looked up when the timer fires, and nothing of the dialog is used, so the
        // dialog may already be destroyed by then.
        if (QWidget* w = QApplication::focusWidget())
            MoverFoco(w, true);
    });
}

void frmPreguntaContrasena::on_btnTeclado_clicked()
{
    // No text back from the keyboard leaves the answer as it was. Either way the focus goes to the
    // accept button, so a following Enter accepts.
    if (const auto texto = MostrarTeclado(1, texRespuesta->text()))
        texRespuesta->setText(*texto);
    btnAceptar->setFocus();
}

bool frmPreguntaContrasena::eventFilter(QObject* objeto, QEvent* evento)
{
    // Deferred until the current event is over: a mouse press that gives the focus would go on to
    // place the cursor and undo the selection. With the field as context, the call is dropped if
    // the field is destroyed first.
    if (objeto == texRespuesta && evento->type() == QEvent::FocusIn)
        QTimer::singleShot(0, texRespuesta, [this] { texRespuesta->selectAll(); });
    return QDialog::eventFilter(objeto, evento);
}

bool frmPreguntaContrasena::teclaPrevia(QKeyEvent* t)
{
    switch (t->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused button takes Enter as a press; in the answer Enter
        // accepts what was typed, as every password box does.
        if (auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget()); b && b->window() == this) {
            b->click();
            return true;
        }
        if (QApplication::focusWidget() == texRespuesta) {
            btnAceptar->click();
            return true;
        }
        // With the focus on anything else, Enter only moves on to the next control.
        MoverFoco(QApplication::focusWidget(), true);
        return true;
    case Qt::Key_Escape:
        // Escape moves back; it neither cancels nor closes.
        MoverFoco(QApplication::focusWidget(), false);
        return true;
    default:
        return false;
    }
}

} // namespace brv
