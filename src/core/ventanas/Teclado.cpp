/*
 * Keystrokes become focus moves, filtered characters and field checks here. One event filter,
 * shared by a whole window, makes Enter and Escape move the focus and selects a field's text on
 * entry. Another, one per line field, vets each typed character, remembers the text held on entry
 * and checks the field when the focus goes elsewhere in the same form. Both filters are children
 * of the widget they are made for and are destroyed with it. Separately, a string of key codes is
 * parsed into press and release events for the focused widget, which pass through the same filters
 * when it has them.
 */
#include "core/ventanas/Teclado.h"

#include "core/modRutinasGenerales.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/ControlesComunes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace brv {
namespace {

// Looks a name up without regard to case and gives 0 for an unknown one, which EnviarTeclas takes
// as nothing to send.
int teclaConNombre(const QString& nombre)
{
    static const QHash<QString, int> kNombres = {
        {QStringLiteral("TAB"), Qt::Key_Tab},         {QStringLiteral("ENTER"), Qt::Key_Return},
        {QStringLiteral("ESC"), Qt::Key_Escape},      {QStringLiteral("ESCAPE"), Qt::Key_Escape},
        {QStringLiteral("BS"), Qt::Key_Backspace},    {QStringLiteral("BKSP"), Qt::Key_Backspace},
        {QStringLiteral("BACKSPACE"), Qt::Key_Backspace},
        {QStringLiteral("DEL"), Qt::Key_Delete},      {QStringLiteral("DELETE"), Qt::Key_Delete},
        {QStringLiteral("INS"), Qt::Key_Insert},      {QStringLiteral("INSERT"), Qt::Key_Insert},
        {QStringLiteral("UP"), Qt::Key_Up},           {QStringLiteral("DOWN"), Qt::Key_Down},
        {QStringLiteral("LEFT"), Qt::Key_Left},       {QStringLiteral("RIGHT"), Qt::Key_Right},
        {QStringLiteral("HOME"), Qt::Key_Home},       {QStringLiteral("END"), Qt::Key_End},
        {QStringLiteral("PGUP"), Qt::Key_PageUp},     {QStringLiteral("PGDN"), Qt::Key_PageDown},
    };
    const QString n = nombre.toUpper();
    // Function keys are computed, since Qt numbers them in sequence: "F5" gives Qt::Key_F1 + 4. A
    // name such as "F13" falls through to the table and ends as 0.
    if (n.size() >= 2 && n.size() <= 3 && n.at(0) == QLatin1Char('F')) {
        bool ok = false;
        const int f = n.mid(1).toInt(&ok);
        if (ok && f >= 1 && f <= 12)
            return Qt::Key_F1 + f - 1;
    }
    return kNombres.value(n, 0);
}

// Qt names a printable key by its upper-case character.
int teclaDeCaracter(QChar c)
{
    // For 'a' this gives 0x41, which is Qt::Key_A; the case as typed travels in the event's text
    // instead.
    return c.toUpper().unicode();
}

// Delivers one press and release to the focused widget, or to the active window when no widget has
// the focus. With neither, the key is dropped.
void enviarTecla(int tecla, const QString& texto, Qt::KeyboardModifiers modificadores, bool esperar)
{
    QWidget* destino = QApplication::focusWidget();
    if (!destino)
        destino = QApplication::activeWindow();
    if (!destino)
        return;
    // Qt reports Shift+Tab as its own key, so handlers that look for Key_Backtab recognise the
    // sent one too.
    if (tecla == Qt::Key_Tab && (modificadores & Qt::ShiftModifier))
        tecla = Qt::Key_Backtab;
    auto pulsar = new QKeyEvent(QEvent::KeyPress, tecla, modificadores, texto);
    auto soltar = new QKeyEvent(QEvent::KeyRelease, tecla, modificadores, texto);
    // Ownership differs between the branches: sendEvent leaves the events to the caller, who
    // deletes them, while postEvent hands them to Qt's queue, which deletes them after delivery.
    if (esperar) {
        QApplication::sendEvent(destino, pulsar);
        QApplication::sendEvent(destino, soltar);
        delete pulsar;
        delete soltar;
    } else {
        QApplication::postEvent(destino, pulsar);
        QApplication::postEvent(destino, soltar);
    }
}

// Controls that keep their own Enter: buttons click, multi-line text takes
// a new line, and grids and their in-cell editors commit.
bool guardaSuIntro(QWidget* w)
{
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
        return true;
    // The walk goes up through the parents because an in-cell editor is a descendant of its view,
    // not a view itself.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p))
            return true;
    return false;
}

// The field is the timer's context, so the call is dropped if it is destroyed first.
// SeleccionarTextoActivo is given no field, hence the check that the focus has not moved on in the
// meantime.
void seleccionarAlEntrar(QWidget* w)
{
    QPointer<QWidget> campo(w);
    // After the event: a mouse click places the cursor once focus is in.
    QTimer::singleShot(0, w, [campo] {
        if (campo && campo->hasFocus())
            SeleccionarTextoActivo();
    });
}

class FiltroTeclasFormulario : public QObject {
public:
    FiltroTeclasFormulario(QWidget* ventana, bool escapeAtras) : QObject(ventana), escapeAtras_(escapeAtras) {}

    // Covers the widget and its descendants at any depth. Installing the same filter again on a
    // widget only moves it to the front, so a repeated visit does not handle an event twice.
    void vigilar(QWidget* w)
    {
        w->installEventFilter(this);
        for (QWidget* hijo : w->findChildren<QWidget*>())
            hijo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        switch (evento->type()) {
        // The new child may still be under construction, with its final class not yet known. It is
        // therefore only watched here, and its class is tested when a key or focus event arrives.
        case QEvent::ChildAdded: {
            QObject* hijo = static_cast<QChildEvent*>(evento)->child();
            if (hijo->isWidgetType())
                vigilar(static_cast<QWidget*>(hijo));
            break;
        }
        case QEvent::KeyPress: {
            auto* w = qobject_cast<QWidget*>(objeto);
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (!w || guardaSuIntro(w))
                break;
            // Key_Return is the main key and Key_Enter the keypad's. Returning true consumes the
            // press, so it reaches neither the field nor a dialog's default button.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                ConvertirTeclaEnTabulador(13);
                return true;
            }
            // Without escapeAtras_ Escape goes on to the widget, so a dialog can still close on
            // it.
            if (tecla == Qt::Key_Escape && escapeAtras_) {
                ConvertirTeclaEnTabulador(27);
                return true;
            }
            break;
        }
        // Fields inside an item view are passed over, so an in-cell editor keeps the caret where
        // it was put.
        case QEvent::FocusIn: {
            auto* w = qobject_cast<QWidget*>(objeto);
            if (w && !guardaSuIntro(w)
                && (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)))
                seleccionarAlEntrar(w);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    bool escapeAtras_;
};

class FiltroCampo : public QObject {
public:
    FiltroCampo(QLineEdit* campo, TipoCampo tipo) : QObject(campo), tipo_(tipo) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // Looked up at each event: while the field is being destroyed it is no
        // longer a line field, and nothing of it is touched.
        auto* campo = qobject_cast<QLineEdit*>(objeto);
        if (!campo)
            return false;
        if (evento->type() == QEvent::KeyPress)
            return filtrar(campo, static_cast<QKeyEvent*>(evento));
        // What the field held before it was worked in: a refused number goes back to it.
        if (evento->type() == QEvent::FocusIn && !comprobando_)
            anterior_ = campo->text();
        // The check may show a message or move the focus, raising further focus events on this
        // field. While comprobando_ is set these neither start a second check nor replace
        // anterior_ with the text being refused.
        if (evento->type() == QEvent::FocusOut && !comprobando_ && saleDelCampo(campo)) {
            comprobando_ = true;
            comprobar(campo);
            comprobando_ = false;
        }
        return false;
    }

private:
    // The field is left for another control of its own form. Switching to
    // another window, opening a menu or closing the form is no leaving.
    static bool saleDelCampo(QLineEdit* campo)
    {
        // When FocusOut arrives Qt has already recorded the new focus widget; it is null when the
        // focus went outside the application.
        QWidget* nuevo = QApplication::focusWidget();
        return campo->isVisible() && nuevo && nuevo != campo && FormularioDe(nuevo) == FormularioDe(campo);
    }

    // Returns true when the key must not reach the field. Keys whose text is not exactly one
    // character, such as arrows, pass untouched, and so does everything typed in a date field.
    bool filtrar(QLineEdit* campo, QKeyEvent* evento)
    {
        const QString texto = evento->text();
        if (texto.size() != 1 || tipo_ == TipoCampo::Fecha)
            return false;
        const int tecla = texto.at(0).unicode();
        int queda = tecla;
        switch (tipo_) {
        case TipoCampo::Numerico: queda = FiltrarTeclaNumerica(tecla); break;
        case TipoCampo::Hora: queda = FiltrarTeclaHora(tecla); break;
        case TipoCampo::Decimal:
        case TipoCampo::DecimalConSigno: {
            // Typing replaces the selection, so the key is judged against what will remain: "-12"
            // with "-1" selected is passed as "2".
            QString fuera = campo->text();
            if (campo->hasSelectedText())
                fuera.remove(campo->selectionStart(), campo->selectedText().size());
            queda = FiltrarTeclaDecimal(tecla, tipo_ == TipoCampo::DecimalConSigno, fuera);
            break;
        }
        case TipoCampo::Fecha: break;
        }
        if (queda == tecla)
            return false;
        // A changed character is inserted in place of the typed one, replacing any selection; were
        // 46 to come back as 44, the field would get a comma. 0 inserts nothing.
        if (queda != 0)
            campo->insert(QString(QChar(queda)));
        return true;
    }

    // Only the number checks take anterior_, the value to go back to; times and dates are checked
    // on the field alone.
    void comprobar(QLineEdit* campo)
    {
        switch (tipo_) {
        case TipoCampo::Hora: ValidarCampoHora(campo); break;
        case TipoCampo::Fecha: ValidarCampoFecha(campo); break;
        case TipoCampo::Numerico: ValidarCampoNumero(campo, anterior_); break;
        // Amounts and quantities: within the larger bound, that of an amount.
        case TipoCampo::Decimal:
        case TipoCampo::DecimalConSigno: ValidarCampoCifra(campo, ClaseCifra::Importe, anterior_); break;
        }
    }

    TipoCampo tipo_;
    // True only while comprobar runs.
    bool comprobando_ = false;
    QString anterior_;
};

} // namespace

// Modifiers gather until a key uses them: "+{TAB}%s" sends Tab with shift, then S with alt alone.
void EnviarTeclas(const QString& teclas, bool esperar)
{
    Qt::KeyboardModifiers modificadores;
    for (qsizetype i = 0; i < teclas.size(); ++i) {
        const QChar c = teclas.at(i);
        if (c == QLatin1Char('+')) {
            modificadores |= Qt::ShiftModifier;
            continue;
        }
        if (c == QLatin1Char('^')) {
            modificadores |= Qt::ControlModifier;
            continue;
        }
        if (c == QLatin1Char('%')) {
            modificadores |= Qt::AltModifier;
            continue;
        }
        if (c == QLatin1Char('~')) {
            enviarTecla(Qt::Key_Return, QStringLiteral("\r"), modificadores, esperar);
        } else if (c == QLatin1Char('{')) {
            // "{}}" names the brace itself, so the name runs to the next "}" after one character.
            const qsizetype fin = teclas.indexOf(QLatin1Char('}'), i + 2);
            // An unclosed brace ends the call; the keys before it have already been sent or
            // queued.
            if (fin < 0)
                return;
            const QString nombre = teclas.mid(i + 1, fin - i - 1);
            i = fin;
            if (nombre.size() == 1) {
                // A single character in braces is sent literally, so "{+}" types a plus instead of
                // setting shift.
                enviarTecla(teclaDeCaracter(nombre.at(0)), nombre, modificadores, esperar);
            } else if (const int tecla = teclaConNombre(nombre)) {
                // Named keys other than these three carry no text, so FiltroCampo lets a sent
                // "{BS}" or "{DEL}" through unfiltered.
                const QString texto = tecla == Qt::Key_Tab ? QStringLiteral("\t")
                                      : tecla == Qt::Key_Return ? QStringLiteral("\r")
                                      : tecla == Qt::Key_Escape ? QStringLiteral("\x1b")
                                      : QString();
                enviarTecla(tecla, texto, modificadores, esperar);
            }
        } else {
            enviarTecla(teclaDeCaracter(c), QString(c), modificadores, esperar);
        }
        // Reached after unknown names too, so their modifiers do not spill onto the next key.
        modificadores = {};
    }
}

void ConvertirTeclaEnTabulador(int tecla)
{
    // The comparison doubles as the direction: 13 passes true, for forward, and 27 false.
    if (tecla == 13 || tecla == 27)
        MoverFoco(QApplication::focusWidget(), tecla == 13);
}

// Each call creates another filter, so one call per window is enough; controls added later are
// picked up through ChildAdded.
void InstalarTeclasFormulario(QWidget* ventana, bool escapeAtras)
{
    auto* filtro = new FiltroTeclasFormulario(ventana, escapeAtras);
    filtro->vigilar(ventana);
}

// The property is the mark TieneFiltroCampo reads, as Qt offers no way to list an object's
// filters. A second call is not refused and would stack another filter.
void InstalarFiltroCampo(QLineEdit* campo, TipoCampo tipo)
{
    campo->installEventFilter(new FiltroCampo(campo, tipo));
    campo->setProperty("brvFiltroCampo", true);
}

bool TieneFiltroCampo(const QLineEdit* campo)
{
    // A property never set reads as an invalid QVariant, which converts to false.
    return campo->property("brvFiltroCampo").toBool();
}

} // namespace brv
