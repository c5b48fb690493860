#pragma once
// Keyboard behaviour shared by every data window: Enter moves to the next
// field and, where the window wants it, Escape to the previous one; a
// field's text is selected when it gets the focus; key filters keep letters
// out of code, time and amount fields; typed dates, times and numbers are
// checked when the field is left. Each is installed with one call.

#include <QString>

class QLineEdit;
class QWidget;

namespace brv {

// Sends keystrokes to the focused control of the active window: plain
// characters, "~" for Enter, "{TAB}", "{ENTER}", "{ESC}", "{BS}", "{DEL}",
// "{UP}", "{DOWN}", "{LEFT}", "{RIGHT}", "{HOME}", "{END}", "{PGUP}",
// "{PGDN}", "{INS}", "{F1}" to "{F12}", "{+}" and the like for a literal,
// each optionally after "+" (shift), "^" (control) or "%" (alt). With
// esperar the keys are handled before the call returns; otherwise they are
// queued behind the events already waiting.
void EnviarTeclas(const QString& teclas, bool esperar = false);

// Enter (13) moves the focus to the next control, Escape (27) to the
// previous one, as Tab and Shift+Tab would (MoverFoco); any other key does
// nothing. The caller drops the key.
void ConvertirTeclaEnTabulador(int tecla);

// Installs the form's keyboard behaviour on the window and every control it
// holds now or later: Enter moves to the next control (buttons, multi-line
// text and grids keep their own Enter), Escape to the previous one when
// escapeAtras is true, and a line field selects its whole text when it gets
// the focus.
void InstalarTeclasFormulario(QWidget* ventana, bool escapeAtras = false);

enum class TipoCampo {
    Numerico,         // digits only (codes, counts)
    Hora,             // digits and ":", checked and completed on leaving
    Fecha,            // checked and completed on leaving
    Decimal,          // amounts and quantities, no sign
    DecimalConSigno,  // amounts that may be negative
};

// Installs the key filter and the check on leaving that suit the field. A
// number field whose text is no number (pasted letters, a lone "-"), or for
// an amount or quantity no number within the bound of an amount (three
// hundred nines), tells the user and takes back the value it held when it
// was entered, instead of being read later as 0 or stored as a number no
// column holds.
void InstalarFiltroCampo(QLineEdit* campo, TipoCampo tipo);
// Whether the field has such a filter already.
bool TieneFiltroCampo(const QLineEdit* campo);

} // namespace brv
