#pragma once
// Small window helpers shared by the forms: toolbar groups, the button
// under the pointer, column sorting of lists, mandatory fields, text
// selection, the checks of typed dates, times and numbers, family colours,
// repaint and one-line wheel scrolling of grids.

#include "core/LimitesValores.h"

#include <QColor>
#include <QString>

#include <functional>

class QAbstractItemView;
class QAbstractScrollArea;
class QLabel;
class QLineEdit;
class QToolBar;
class QWidget;

namespace brv {

// The form that holds the control: its top-level window, or the widget
// inside an MDI child frame.
QWidget* FormularioDe(QWidget* control);
// The caption of that form (an MDI child's own title, not the main window's).
QString TituloDeVentana(QWidget* control);

// Group 1 switches "añadir", "ayuda" (unless mantenerAyuda) and "salir";
// group 2 "guardar" and "cancelar". Buttons are the toolbar's actions, told
// apart by their object name.
// The save question of a window whose grid has unsaved changes (Yes, No and
// Cancel, titled `titulo`): Yes runs `guardar`, which clears `modificado`
// when it stored everything; No drops the changes; Cancel keeps them. True
// when the window must stay open: after Cancel, or a save that did not go
// through. Nothing is asked while `modificado` is false.
bool PreguntarGuardarCambiosVentana(bool& modificado, const QString& pregunta, const QString& titulo,
                                    const std::function<void()>& guardar);
// Runs the save of a window's grid: `guardar` stores everything in one go and
// answers why it refused, or empty when it stored. A refusal is shown in a
// box titled `titulo`, an error as the program shows errors; either way
// nothing was stored and the rows stay on screen. True when it stored.
bool GuardarCambiosRejilla(const std::function<QString()>& guardar, const QString& titulo);
void HabilitarBotonesBarra(QToolBar* barra, int grupo, bool activo, bool mantenerAyuda = false);
// The position (from 1) of the first toolbar button whose horizontal span
// holds x (left < x <= right); 0 when none.
int BotonBajoPuntero(QToolBar* barra, int x);

// A click on a list's column header: ascending first, descending when the
// column already sorts ascending. Other columns lose their sort mark.
void OrdenarListaPorColumna(QAbstractItemView* lista, int columna);

// When the field is empty: tells "<label caption>. Campo a rellenar
// obligatorio.", puts the focus on the field and returns true.
bool ComprobarCampoObligatorio(QWidget* campo, QLabel* etiqueta, const QString& titulo);

// Selects the whole text of the focused control, if it holds text.
void SeleccionarTextoActivo();

// Tells what is wrong with a field in an information box titled with its
// window's caption and takes the user back to it; answers false.
bool RechazarCampo(QWidget* campo, const QString& mensaje);

// The checks of a field that has been left; each returns whether the text
// stands. A wrong text is told ("Hora incorrecta.", "Fecha incorrecta.",
// "Número incorrecto.") and the focus goes back to the field; an empty field
// is accepted. A wrong time or date stays as typed, to be put right.
// A time is rewritten "HH:mm:ss".
bool ValidarCampoHora(QLineEdit* campo);
// A date is rewritten "dd-mm-yyyy"; six or more digits typed without
// separators are read as ddmmyy or ddmmyyyy.
bool ValidarCampoFecha(QLineEdit* campo);
// A figure typed in the field must be a number within the bound of its kind
// (LeerCifraTecleada): any other text ("12abc", a number past the bound) is
// refused and the field takes back `anterior`, the value it held before.
bool ValidarCampoCifra(QLineEdit* campo, ClaseCifra clase, const QString& anterior);
// The same for a whole number of no particular kind (a code, a count): any
// number the reader takes.
bool ValidarCampoNumero(QLineEdit* campo, const QString& anterior);

// The family colour of that name, or the colour of button faces.
QColor ColorFamiliaPorNombre(const QString& nombre);

// Repaints the window and every control on it.
void RefrescarControles(QWidget* ventana);

// Each turn of the mouse wheel over the grid scrolls it by exactly one line.
void ActivarRuedaRaton(QAbstractScrollArea* rejilla);

} // namespace brv
