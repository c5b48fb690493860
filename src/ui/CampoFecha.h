#pragma once
// The program's date box: a date picker shown "dd-mm-yyyy" with its
// calendar below, that also takes a date typed whole, as a user types one
// in any date field ("31-01-2027", "31/1/27", "31012027", or "5-6" for this
// year). The first digit or separator typed starts a text of the user's
// own, shown as typed; leaving it (Tab, Enter, a click anywhere else, the
// calendar, the arrow keys, a key of a command) reads it by the regional
// rules (LeerFechaTecleada), and the box takes that date, once, so a
// window that reacts to a new date reacts once and every command reads the
// date the user sees. A text that is no date, or a date outside the box's
// range, is told ("Fecha incorrecta.") and the box shows its date again,
// with the focus back on it; Esc drops what was typed. Tab and Enter leave
// the box instead of walking its day, month and year; the arrow keys still
// step the part under the cursor. Its calendar is sized for a finger.

#include <QDateEdit>

namespace brv {

class CampoFecha : public QDateEdit {
    Q_OBJECT
public:
    // The calendar below the box: seven columns of days a finger can hit,
    // and its month arrows.
    static constexpr int kAnchoCalendario = 392;
    static constexpr int kAltoCalendario = 320;
    static constexpr int kLadoFlecha = 44;

    explicit CampoFecha(QWidget* padre = nullptr);
    explicit CampoFecha(const QDate& fecha, QWidget* padre = nullptr);
    ~CampoFecha() override;

    // Whether a typed text waits to be read.
    bool tecleando() const { return tecleando_; }
    // Reads the typed text, if any: false when it was no date (the user has
    // been told and the box shows its date again).
    bool terminarTecleo();

    QValidator::State validate(QString& texto, int& posicion) const override;
    void stepBy(int pasos) override;

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    bool focusNextPrevChild(bool siguiente) override;

private:
    void empezarTecleo();
    // Ends the typing without reading it: the box shows its date again.
    // Answers what was typed.
    QString dejarTecleo();
    void mostrar(const QString& texto);
    bool tecleando_ = false;
};

} // namespace brv
