#pragma once
// The widget side of the options binder (company/EnlaceOpciones.h): the
// controls of one page's table, made from its rows and named by them, and
// the move of the values between them and the binder.
//
// A row makes the control its rule asks for: a check box for a switch
// (with the password box beside it for the company password), a drop-down
// list for a list, an editable list for a text whose control is named
// "cmb…", a drop-down list whose entries the window fills (printers, print
// formats) for a text whose control is named "com…", showing the entry of
// the stored text (the first entry for a text that names none), a pair of
// option buttons in one group with the list of printers for a connection,
// and a line box for any other text; the row's caption
// stands beside it as a label ("eti" + the control's name) and its length
// is the box's limit. A sealed secret and the company password show masked and never
// hold a stored value: the secret's box shows "(guardada)" as a faint hint
// while one is kept. Editing a control marks the window changed through
// `marcarCambio` unless its row says not: a click on a check box, a pick in
// a list (the same entry again too), any change of a box's text.

#include "company/EnlaceOpciones.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace brv {

class ControlesOpciones {
public:
    ControlesOpciones(const PaginaOpciones& pagina, QWidget* padre, std::function<void()> marcarCambio);

    const PaginaOpciones& pagina() const { return *pagina_; }
    // The control of a row (or the password box) by its name; null when the page has none.
    QWidget* control(const QString& nombre) const { return controles_.value(nombre); }
    QCheckBox* casilla(const QString& nombre) const;
    QLineEdit* caja(const QString& nombre) const;
    QComboBox* lista(const QString& nombre) const;
    QRadioButton* opcion(const QString& nombre) const;
    // The caption beside a box or list; null for a check box or a row without one.
    QLabel* etiqueta(const QString& nombre) const { return etiquetas_.value(nombre); }

    // Shows the values; the secret and password boxes count as untouched again.
    void mostrar(const ValoresOpciones& valores);
    ValoresOpciones leer() const;
    // The secret's or password's box holds a text typed anew (the password
    // frame writes the box as the user would).
    void marcarTecleado(const QString& control) { tecleados_.insert(control); }

private:
    void mostrarConexion(const ClaveOpcion& c, const ValorOpcion& v, QComboBox* com);

    const PaginaOpciones* pagina_;
    QHash<QString, QWidget*> controles_;
    QHash<QString, QLabel*> etiquetas_;
    QSet<QString> tecleados_;
    QSet<QString> guardados_;
};

} // namespace brv
