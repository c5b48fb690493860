#include "ui/CampoFecha.h"

#include "core/modFormatos.h"
#include "core/ventanas/AyudasFormulario.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace brv {

namespace {

// A key that goes into a typed date: a digit or a date separator, without
// a command modifier (Shift gives "/" on a Spanish keyboard).
bool teclaDeFecha(const QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString t = e->text();
    return t.size() == 1 && ((t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9')) || t[0] == QLatin1Char('-') ||
                             t[0] == QLatin1Char('/') || t[0] == QLatin1Char('.'));
}

// The keys that edit the typed text itself, and those that only change
// what the next key gives (Shift on its own, before the "/").
bool teclaDelTecleo(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
        return !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    default:
        return teclaDeFecha(e);
    }
}

} // namespace

CampoFecha::CampoFecha(QWidget* padre) : CampoFecha(QDate(2000, 1, 1), padre) {}

CampoFecha::CampoFecha(const QDate& fecha, QWidget* padre) : QDateEdit(fecha, padre)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    // A calendar a finger can use on the salon's touch screen: days and
    // month arrows of a finger's size.
    QCalendarWidget* calendario = calendarWidget();
    calendario->setMinimumSize(kAnchoCalendario, kAltoCalendario);
    for (const char* nombre : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"})
        if (auto* flecha = calendario->findChild<QToolButton*>(QLatin1String(nombre))) {
            flecha->setIconSize(QSize(32, 32));
            flecha->setMinimumSize(kLadoFlecha, kLadoFlecha);
        }
}

CampoFecha::~CampoFecha()
{
    if (tecleando_)
        qApp->removeEventFilter(this);
}

void CampoFecha::mostrar(const QString& texto)
{
    // Written past the picker's own reading of its text, which would put
    // its date back at every key.
    const QSignalBlocker sinAvisos(lineEdit());
    lineEdit()->setText(texto);
}

void CampoFecha::empezarTecleo()
{
    tecleando_ = true;
    // A click anywhere else reads the typed date before it acts, even on a
    // button that takes no focus (a toolbar's).
    qApp->installEventFilter(this);
}

QString CampoFecha::dejarTecleo()
{
    tecleando_ = false;
    qApp->removeEventFilter(this);
    const QString texto = lineEdit()->text();
    mostrar(textFromDateTime(dateTime()));
    return texto;
}

bool CampoFecha::terminarTecleo()
{
    if (!tecleando_)
        return true;
    const QString texto = dejarTecleo();
    if (texto.isEmpty())
        return true;
    const std::optional<QDate> fecha = LeerFechaTecleada(texto);
    if (!fecha || *fecha < minimumDate() || *fecha > maximumDate())
        return RechazarCampo(this, QStringLiteral("Fecha incorrecta."));
    setDate(*fecha);
    return true;
}

QValidator::State CampoFecha::validate(QString& texto, int& posicion) const
{
    // A typed text is read when it is left, not key by key.
    if (tecleando_)
        return QValidator::Intermediate;
    return QDateEdit::validate(texto, posicion);
}

void CampoFecha::stepBy(int pasos)
{
    if (terminarTecleo())
        QDateEdit::stepBy(pasos);
}

bool CampoFecha::event(QEvent* evento)
{
    // A key that a command may take (Ctrl+S, F5...) first makes the typed
    // date the box's; when it is no date the command does not run.
    if (evento->type() == QEvent::ShortcutOverride && tecleando_) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Enter and Tab end the typing themselves, as keys of the box.
        const bool deLaCaja = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter ||
                              tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab;
        if (deLaCaja)
            return QDateEdit::event(evento);
        if (teclaDelTecleo(tecla) || !terminarTecleo()) {
            evento->accept();
            return true;
        }
    }
    return QDateEdit::event(evento);
}

bool CampoFecha::eventFilter(QObject* objeto, QEvent* evento)
{
    if (tecleando_ && (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick)) {
        auto* w = qobject_cast<QWidget*>(objeto);
        if (w && w != this && !isAncestorOf(w) && !terminarTecleo())
            return true; // the click is not acted on while the box shows no date
    }
    return QDateEdit::eventFilter(objeto, evento);
}

void CampoFecha::keyPressEvent(QKeyEvent* evento)
{
    if (teclaDeFecha(evento)) {
        if (!tecleando_) {
            mostrar(QString());
            empezarTecleo();
        }
        mostrar(lineEdit()->text() + evento->text());
        evento->accept();
        return;
    }
    if (tecleando_ && teclaDelTecleo(evento)) {
        if (evento->key() == Qt::Key_Escape) {
            dejarTecleo();
        } else if (evento->key() == Qt::Key_Backspace) {
            QString texto = lineEdit()->text();
            texto.chop(1);
            mostrar(texto);
        }
        evento->accept();
        return;
    }
    const bool tecleado = tecleando_;
    if (!terminarTecleo()) {
        evento->accept();
        return;
    }
    // Enter after a typed date: the date is taken already, so it is not
    // told again; the key goes on to the window (a dialog's default button).
    if (tecleado && (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)) {
        emit editingFinished();
        evento->ignore();
        return;
    }
    QDateEdit::keyPressEvent(evento);
}

void CampoFecha::focusOutEvent(QFocusEvent* evento)
{
    // The window or a menu that takes the focus for a while leaves the
    // typing as it is, to go on when the focus comes back.
    if (tecleando_ && (evento->reason() == Qt::ActiveWindowFocusReason || evento->reason() == Qt::PopupFocusReason))
        return;
    terminarTecleo();
    QDateEdit::focusOutEvent(evento);
}

void CampoFecha::mousePressEvent(QMouseEvent* evento)
{
    if (!terminarTecleo()) {
        evento->accept();
        return;
    }
    QDateEdit::mousePressEvent(evento);
}

bool CampoFecha::focusNextPrevChild(bool siguiente)
{
    if (!terminarTecleo())
        return true;
    return QWidget::focusNextPrevChild(siguiente);
}

} // namespace brv
