/*
 * Builds a page's widgets from its rows in the constructor, then moves values both ways: mostrar
 * fills the widgets, leer gathers them. Widgets are found by name in controles_, and the kind
 * found there decides how a value is shown or read. Whether a value was stored and whether it was
 * typed anew cannot be seen in a widget, so two sets of row names keep that: mostrar rebuilds them
 * and leer copies them out. The parent window owns the widgets; this object must stay alive at its
 * address while they can emit, as some of their signals write into it.
 */
#include "company/ventanas/ControlesOpciones.h"

#include "platform/print/Impresoras.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace brv {
namespace {

using R = ReglaOpcion;

// Controls as high as a finger needs on the touch screens of a salon.
constexpr int kAltoControl = 32;

// Tested before esLista in the constructor, so a row with one of these rules becomes a check box
// whatever its control is called.
bool esInterruptor(R r)
{
    return r == R::Si || r == R::No || r == R::Uno || r == R::Lleno || r == R::Campo || r == R::Contrasena;
}
// The rule or the name's prefix is enough: a plain text row whose control starts with "cmb" or
// "com" gets a list too.
bool esLista(const ClaveOpcion& c)
{
    return c.regla == R::Posicion || c.regla == R::Lista || c.regla == R::Conexion
           || c.control.startsWith(QLatin1String("cmb"))
           || c.control.startsWith(QLatin1String("com"));
}
// A list whose text is typed as well as picked: a text row named "cmb…".
bool esEditable(const ClaveOpcion& c)
{
    return c.control.startsWith(QLatin1String("cmb")) && c.regla != R::Posicion && c.regla != R::Lista;
}

// A length of 0 sets no limit and leaves Qt's own default for the box.
QLineEdit* nuevaCaja(const QString& nombre, int longitud, bool oculta, QWidget* padre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setMinimumHeight(kAltoControl);
    if (longitud > 0)
        e->setMaxLength(longitud);
    if (oculta)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

} // namespace

ControlesOpciones::ControlesOpciones(const PaginaOpciones& pagina, QWidget* padre, std::function<void()> marcarCambio)
    : pagina_(&pagina)
{
    for (const ClaveOpcion& c : pagina.claves) {
        // Copies the row and the callback, since the lambda outlives the loop. The callback may be
        // empty, as when frmCabeceras passes nullptr.
        const auto marcar = [c, marcarCambio] {
            if (c.marcaCambio && marcarCambio)
                marcarCambio();
        };
        if (esInterruptor(c.regla)) {
            auto* chk = new QCheckBox(c.rotulo, padre);
            chk->setObjectName(c.control);
            chk->setMinimumHeight(kAltoControl);
            // clicked comes from the user and not from setChecked, so filling the page in mostrar
            // does not count as a change.
            QObject::connect(chk, &QCheckBox::clicked, chk, marcar);
            controles_.insert(c.control, chk);
            if (c.regla == R::Contrasena) {
                QLineEdit* caja = nuevaCaja(c.companero, c.longitud, true, padre);
                // textChanged also fires for setText and clear, so mostrar calls marcarCambio when
                // it alters the text of a box whose row marks changes.
                QObject::connect(caja, &QLineEdit::textChanged, caja, marcar);
                // textEdited fires for typing but not for setText, which keeps loaded values out
                // of tecleados_. The name stored is the row's control, not the password box's,
                // because leer looks it up by row.
                QObject::connect(caja, &QLineEdit::textEdited, caja, [this, c] { tecleados_.insert(c.control); });
                controles_.insert(c.companero, caja);
            }
            continue;
        }
        if (c.regla == R::Conexion) {
            // The two options, one group, and the printer list below.
            auto* grupo = new QButtonGroup(padre);
            // The group of its own keeps this pair exclusive. Without it Qt would make all option
            // buttons under one parent exclude each other, and two connections on a page would
            // share a single choice.
            for (const auto& [nombre, rotulo] : {std::pair{c.opcionDirecta, c.rotuloDirecta},
                                                 std::pair{c.companero, c.rotuloCompanero}}) {
                auto* opt = new QRadioButton(rotulo, padre);
                opt->setObjectName(nombre);
                opt->setMinimumHeight(kAltoControl);
                grupo->addButton(opt);
                QObject::connect(opt, &QRadioButton::clicked, opt, marcar);
                controles_.insert(nombre, opt);
            }
        }
        if (!c.rotulo.isEmpty()) {
            auto* eti = new QLabel(c.rotulo, padre);
            eti->setObjectName(QStringLiteral("eti") + c.control);
            etiquetas_.insert(c.control, eti);
        }
        if (esLista(c)) {
            auto* com = new QComboBox(padre);
            com->setObjectName(c.control);
            com->setMinimumHeight(kAltoControl);
            const bool editable = esEditable(c);
            com->setEditable(editable);
            // lineEdit() is null on a list that is not editable, hence the test before the limit
            // is set.
            if (editable && c.longitud > 0)
                com->lineEdit()->setMaxLength(c.longitud);
            com->addItems(c.opciones);
            // activated fires on a user's pick, the same entry included, and not when mostrar sets
            // the index.
            QObject::connect(com, &QComboBox::activated, com, marcar);
            if (c.regla == R::Conexion) {
                // A printer's entry may be longer than the list is wide: whole in its hint.
                QObject::connect(com, &QComboBox::currentTextChanged, com, [com](const QString& texto) {
                    com->setToolTip(texto);
                });
            }
            controles_.insert(c.control, com);
            if (auto* eti = etiquetas_.value(c.control))
                eti->setBuddy(com);
            continue;
        }
        QLineEdit* caja = nuevaCaja(c.control, c.longitud, c.regla == R::Secreto, padre);
        QObject::connect(caja, &QLineEdit::textChanged, caja, marcar);
        if (c.regla == R::Secreto)
            QObject::connect(caja, &QLineEdit::textEdited, caja, [this, c] { tecleados_.insert(c.control); });
        controles_.insert(c.control, caja);
        if (auto* eti = etiquetas_.value(c.control))
            eti->setBuddy(caja);
    }
}

// These lookups give null both for an unknown name and for a control of another kind; mostrar and
// leer rely on that to try check box, list and line box in turn.
QCheckBox* ControlesOpciones::casilla(const QString& nombre) const { return qobject_cast<QCheckBox*>(control(nombre)); }
QLineEdit* ControlesOpciones::caja(const QString& nombre) const { return qobject_cast<QLineEdit*>(control(nombre)); }
QComboBox* ControlesOpciones::lista(const QString& nombre) const { return qobject_cast<QComboBox*>(control(nombre)); }
QRadioButton* ControlesOpciones::opcion(const QString& nombre) const
{
    return qobject_cast<QRadioButton*>(control(nombre));
}

// Ticked means the companion option, whose printer is v.texto; otherwise the direct option is set
// and the first printer, if any, is merely shown.
void ControlesOpciones::mostrarConexion(const ClaveOpcion& c, const ValorOpcion& v, QComboBox* com)
{
    opcion(v.marcado ? c.companero : c.opcionDirecta)->setChecked(true);
    QStringList entradas;
    // An entry's data, where it has some, stands in for its caption, so a "(no instalada)" entry
    // added by an earlier call is compared by its stored text rather than by its prefixed caption.
    for (int i = 0; i < com->count(); ++i)
        entradas << (com->itemData(i).isValid() ? com->itemData(i).toString() : com->itemText(i));
    int posicion = v.marcado ? PosicionEntradaImpresora(entradas, v.texto) : -1;
    if (posicion < 0 && v.marcado && !v.texto.trimmed().isEmpty()) {
        // Kept as stored and said, rather than replaced by another printer
        // at the next save.
        com->addItem(QStringLiteral("(no instalada) ") + v.texto, v.texto);
        // With three printers listed and a stored one not found, the added entry makes the count 4
        // and its position 3.
        posicion = com->count() - 1;
    }
    com->setCurrentIndex(posicion >= 0 ? posicion : (com->count() > 0 ? 0 : -1));
}

void ControlesOpciones::mostrar(const ValoresOpciones& valores)
{
    tecleados_.clear();
    guardados_.clear();
    for (const ClaveOpcion& c : pagina_->claves) {
        const auto i = valores.find(c.control);
        // A row missing from the values is shown as a default ValorOpcion, not left with its
        // former content.
        const ValorOpcion v = i == valores.end() ? ValorOpcion{} : i->second;
        if (v.guardado)
            guardados_.insert(c.control);
        if (QCheckBox* chk = casilla(c.control)) {
            chk->setChecked(v.marcado);
            if (c.regla == R::Contrasena)
                caja(c.companero)->clear();
        } else if (QComboBox* com = lista(c.control)) {
            // Positions count from 1 while Qt's indexes count from 0: position 1 selects entry 0,
            // and position 0 gives -1, no selection.
            if (c.regla == R::Conexion)
                mostrarConexion(c, v, com);
            else if (c.regla == R::Posicion)
                com->setCurrentIndex(v.posicion - 1);
            else if (com->isEditable())
                com->setEditText(v.texto);
            else
                // A text that names no entry leaves the first entry shown.
                com->setCurrentIndex(std::max(com->findText(v.texto), com->count() > 0 ? 0 : -1));
        } else if (QLineEdit* e = caja(c.control)) {
            e->setText(v.texto);
            if (c.regla == R::Secreto)
                e->setPlaceholderText(v.guardado ? QStringLiteral("(guardada)") : QString());
        }
    }
    // Cleared once more so that a mark set by code reacting to the boxes' signals during the
    // filling does not survive it.
    tecleados_.clear();
}

ValoresOpciones ControlesOpciones::leer() const
{
    // Each row of the page gets a value, keyed by its control's name.
    ValoresOpciones valores;
    for (const ClaveOpcion& c : pagina_->claves) {
        ValorOpcion v;
        v.guardado = guardados_.contains(c.control);
        v.tecleado = tecleados_.contains(c.control);
        if (QCheckBox* chk = casilla(c.control)) {
            v.marcado = chk->isChecked();
            if (c.regla == R::Contrasena)
                v.texto = caja(c.companero)->text();
        } else if (QComboBox* com = lista(c.control)) {
            // The inverse of mostrar: entry 0 gives position 1, and no selection (-1) gives 0.
            v.posicion = com->currentIndex() + 1;
            // An entry may stand for a stored text other than its caption (a
            // printer no longer installed).
            const QVariant dato = com->currentData();
            v.texto = dato.isValid() ? dato.toString() : com->currentText();
            if (c.regla == R::Conexion)
                v.marcado = opcion(c.companero) && opcion(c.companero)->isChecked();
        } else if (QLineEdit* e = caja(c.control)) {
            v.texto = e->text();
        }
        valores[c.control] = v;
    }
    return valores;
}

} // namespace brv
