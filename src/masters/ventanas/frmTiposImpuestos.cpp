/*
 * Edits four tax rows together, each with a name, a tax percentage and an equivalence surcharge.
 * The three field vectors run in parallel, and filas() and CargarTiposImpuestos move their texts
 * to and from a TiposImpuestos by row number. A save checks the right, stores the rows and loads
 * them again; a cancel is a reload when something was modified. Apart from this, the event filter
 * remembers the last field focused, so that the on-screen keyboard button knows where to type.
 */
#include "masters/ventanas/frmTiposImpuestos.h"

#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/RegistroVentanas.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "ui/AyudasFichero.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brv {

frmTiposImpuestos::frmTiposImpuestos(QWidget* padre)
    : VentanaGuardarSalir(QStringLiteral("frmTiposImpuestos"),
                          {QStringLiteral("Tipos de Impuestos"),
                           QStringLiteral("El tipo de impuesto actual ha sufrido modificaciones. ¿Desea guardar los "
                                          "cambios?"),
                           "Guardar (F9, Ctrl+G)", "Cancelar (F10, Ctrl+C)", "Salir (F8, Ctrl+S)"},
                          padre)
{
    auto* titulo = new QLabel(windowTitle(), this);
    QFont ft = titulo->font();
    ft.setPointSize(ft.pointSize() + 4);
    ft.setBold(true);
    titulo->setFont(ft);
    // etiCampo gathers labels in the order they are made: the title at 0, the headings at 1 to 3,
    // then the percent signs row by row.
    etiCampo.push_back(titulo);
    auto* rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(10);
    const char* cabeceras[] = {"DESCRIPCIÓN", "IMPUESTO", "RECARGO EQUIVALENCIA"};
    for (int c = 0; c < 3; ++c) {
        auto* l = new QLabel(QString::fromUtf8(cabeceras[c]), this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        etiCampo.push_back(l);
        // The name heading covers column 0. The other two span a box and its percent sign: columns
        // 1 and 2 for the tax, 3 and 4 for the surcharge.
        rejilla->addWidget(l, 0, c == 0 ? 0 : 2 * c - 1, 1, c == 0 ? 1 : 2);
    }
    // Makes one field and names it by its row, such as bdCampoIVA2 for the third. tipo separates
    // the narrow, right-aligned percentages, which get an input filter, from the wide name field.
    const auto caja = [this](const char* nombre, int fila, int largo, bool tipo) {
        auto* ed = new QLineEdit(this);
        ed->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(nombre)).arg(fila));
        ed->setMaxLength(largo);
        ed->setMinimumHeight(36);
        if (tipo) {
            ed->setAlignment(Qt::AlignRight);
            ed->setFixedWidth(90);
            InstalarFiltroCampo(ed, TipoCampo::DecimalConSigno);
        } else {
            ed->setMinimumWidth(320);
        }
        connect(ed, &QLineEdit::textChanged, this, [this] { alCambiar(); });
        // The keyboard types into the field that had the focus last.
        ed->installEventFilter(this);
        return ed;
    };
    // Each pass adds one field to each vector, which keeps them in step. The loops elsewhere run
    // to the size of TiposImpuestos, so it must not exceed the four rows built here.
    for (int fila = 0; fila < 4; ++fila) {
        bdCampoNombre.push_back(caja("bdCampoNombre", fila, 40, false));
        bdCampoIVA.push_back(caja("bdCampoIVA", fila, 6, true));
        bdCampoRE.push_back(caja("bdCampoRE", fila, 6, true));
        rejilla->addWidget(bdCampoNombre.back(), fila + 1, 0);
        int columna = 1;
        for (QLineEdit* tipo : {bdCampoIVA.back(), bdCampoRE.back()}) {
            auto* porciento = new QLabel(QStringLiteral("%"), this);
            etiCampo.push_back(porciento);
            rejilla->addWidget(tipo, fila + 1, columna);
            rejilla->addWidget(porciento, fila + 1, columna + 1);
            columna += 2;
        }
    }
    // The empty column after the last percent sign takes the spare width.
    rejilla->setColumnStretch(5, 1);

    btnTeclado = new QPushButton(QStringLiteral("Teclado"), this);
    btnTeclado->setObjectName(QStringLiteral("btnTeclado"));
    btnTeclado->setToolTip(QStringLiteral("Activa la ventana del teclado en pantalla"));
    // A click must not take the focus from the field being edited.
    btnTeclado->setFocusPolicy(Qt::NoFocus);
    btnTeclado->setMinimumSize(110, 48);
    connect(btnTeclado, &QPushButton::clicked, this, &frmTiposImpuestos::on_btnTeclado_clicked);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(toolFichero);
    todo->addSpacing(8);
    todo->addWidget(titulo);
    todo->addSpacing(8);
    todo->addLayout(rejilla);
    todo->addStretch(1);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(btnTeclado);
    todo->addLayout(pie);

    // F1 is the only key of its own: the keys the tooltips name are not bound.
    new VistaPreviaTeclado(this, [this](QKeyEvent* t) {
        // Returning false passes the other keys on.
        if (t->key() != Qt::Key_F1)
            return false;
        MostrarAyuda(objectName());
        return true;
    });

    // Comes after the fields are built because it writes into them.
    cargaCorrecta_ = CargarTiposImpuestos();
    // The window opens at 720 by 380 or larger, as its contents need.
    resize(sizeHint().expandedTo(QSize(720, 380)));
    CentrarFormulario(this);
}

frmTiposImpuestos::~frmTiposImpuestos() = default;

// Gives the texts exactly as they stand in the fields; nothing is trimmed, checked or turned into
// a number at this point.
TiposImpuestos frmTiposImpuestos::filas() const
{
    TiposImpuestos t;
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = {bdCampoNombre[i]->text(), bdCampoIVA[i]->text(), bdCampoRE[i]->text()};
    return t;
}

// Reads into a local copy first, so a failed read leaves the fields and any unsaved typing as they
// were.
bool frmTiposImpuestos::CargarTiposImpuestos()
{
    TiposImpuestos t;
    try {
        t = LeerTiposImpuestos(AbrirBaseDatosEmpresaAbierta());
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
    // Raised while setText fires alCambiar, so that alCambiar can tell a load from typing.
    ++cargando_;
    for (size_t i = 0; i < t.size(); ++i) {
        bdCampoNombre[i]->setText(t[i].nombre);
        bdCampoIVA[i]->setText(t[i].iva);
        bdCampoRE[i]->setText(t[i].recargo);
    }
    --cargando_;
    sinCambios();
    return true;
}

// True means nothing is left to store, which includes the case of no changes; the right is not
// checked then. On a refusal or an error the typed texts stay and the changes remain pending.
bool frmTiposImpuestos::GuardarTiposImpuestos()
{
    if (!modificado_)
        return true;
    if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C53"))) {
        Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
        return false;
    }
    try {
        // The brv:: is needed: inside the class the plain name finds this method, which takes no
        // arguments and hides the free function.
        brv::GuardarTiposImpuestos(AbrirBaseDatosEmpresaAbierta(), filas());
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
    // Done before the reload: the rows are already stored, so a reload that fails shows its error
    // but leaves no changes pending.
    sinCambios();
    CargarTiposImpuestos();
    return true;
}

// With nothing modified the database is not read again.
void frmTiposImpuestos::CancelarTiposImpuestos()
{
    if (modificado_)
        CargarTiposImpuestos();
}

void frmTiposImpuestos::SalirTiposImpuestos()
{
    close();
}

// Editing starts at the tax percentage of the first row, not at its name.
void frmTiposImpuestos::alActivar()
{
    bdCampoIVA[0]->setFocus();
}

// Until a field has had the focus there is nowhere to type, and the button does nothing.
void frmTiposImpuestos::on_btnTeclado_clicked()
{
    if (ultimoCampo_)
        TeclearEnCampo(ultimoCampo_);
}

// Losing the focus does not clear the remembered field, so it is still known when the button is
// pressed. False lets the field handle the event as usual.
bool frmTiposImpuestos::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn)
        if (auto* ed = qobject_cast<QLineEdit*>(objeto))
            ultimoCampo_ = ed;
    return false;
}

} // namespace brv
