#include "cash/ventanas/VentanaFicheroCaja.h"

#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace brv {

bool SaleDelCampo(QWidget* control)
{
    QWidget* nuevo = QApplication::focusWidget();
    return control->isVisible() && nuevo && nuevo != control && FormularioDe(nuevo) == FormularioDe(control);
}

VentanaFicheroCaja::VentanaFicheroCaja(DescripcionFichero descripcion, QWidget* padre)
    : VentanaFichero(std::move(descripcion), padre)
{
}

void VentanaFicheroCaja::crearNotas(int indice, QGridLayout* r, int fila)
{
    indiceNotas_ = indice;
    if (int(etiCampo.size()) <= indice)
        etiCampo.resize(size_t(indice + 1), nullptr);
    auto* eti = new QLabel(QStringLiteral("Observaciones:"), r->parentWidget());
    Observaciones = new QPlainTextEdit(r->parentWidget());
    Observaciones->setObjectName(QStringLiteral("bdCampo%1").arg(indice));
    Observaciones->setProperty("Index", indice);
    Observaciones->setProperty("Tag", QStringLiteral("ULTIMO"));
    Observaciones->setTabChangesFocus(true);
    Observaciones->setMinimumHeight(70);
    eti->setBuddy(Observaciones);
    etiCampo[size_t(indice)] = eti;
    r->addWidget(eti, fila, 0, Qt::AlignTop);
    r->addWidget(Observaciones, fila, 1, 1, r->columnCount() > 1 ? r->columnCount() - 1 : 1);
    connect(Observaciones, &QPlainTextEdit::textChanged, this, [this] { alCambiar(); });
    Observaciones->installEventFilter(this);
    vigilarFoco(Observaciones);
    for (QLineEdit* c : bdCampo)
        if (c)
            vigilarFoco(c);

    // The keyboard button works on the notes as well as on the line fields.
    if (btnTeclado) {
        disconnect(btnTeclado, &QPushButton::clicked, this, nullptr);
        connect(btnTeclado, &QPushButton::clicked, this, [this] { tecladoCaja(); });
    }
}

void VentanaFicheroCaja::leerNotas(const dao::Recordset& rs)
{
    Observaciones->setPlainText(FormatearValor(rs(QStringLiteral("Observaciones"))));
}

void VentanaFicheroCaja::escribirNotas(dao::Recordset& rs)
{
    rs.setValue(QStringLiteral("Observaciones"), Observaciones->toPlainText());
}

bool VentanaFicheroCaja::teclaNotas(QKeyEvent* evento)
{
    if (!Observaciones || QApplication::focusWidget() != Observaciones)
        return false;
    const int k = evento->key();
    if ((k != Qt::Key_Return && k != Qt::Key_Enter) || (evento->modifiers() & ~Qt::KeypadModifier))
        return false;
    // A written note takes the Enter as a new line, except in a quick add.
    if (!Observaciones->toPlainText().isEmpty() && AltaRapida.isEmpty()) {
        Observaciones->insertPlainText(QStringLiteral("\n"));
        return true;
    }
    if (estado().pendiente()
        && Mensaje(PreguntaGuardarDatos(descripcion().palabras), Botones::SiNo, Icono::Pregunta, windowTitle())
               == Respuesta::Si) {
        if (guarda_registro())
            despuesDeGuardarConIntro();
    }
    return true;
}

QWidget* VentanaFicheroCaja::controlDeCampo(int indice) const
{
    if (indice == indiceNotas_)
        return Observaciones;
    return campo(indice);
}

void VentanaFicheroCaja::tecladoCaja()
{
    QWidget* c = controlDeCampo(campoActual_);
    if (!c)
        return;
    const bool notas = c == Observaciones;
    const std::optional<QString> texto = MostrarTeclado(2, notas ? Observaciones->toPlainText() : TextoControl(c));
    if (!texto)
        return;
    if (notas)
        Observaciones->setPlainText(*texto);
    else
        FijarTextoControl(c, *texto);
    c->setFocus();
    MoverFoco(c, true);
}

namespace {
// The window sees every event twice (its filter is on the application and on
// the fields); the focus of the fields is watched by a filter of its own.
class FiltroFoco : public QObject {
public:
    FiltroFoco(QObject* padre, std::function<void(QWidget*, bool, Qt::FocusReason)> aviso)
        : QObject(padre), aviso_(std::move(aviso))
    {
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)
            if (auto* w = qobject_cast<QWidget*>(objeto))
                aviso_(w, evento->type() == QEvent::FocusIn, static_cast<QFocusEvent*>(evento)->reason());
        return false;
    }

private:
    std::function<void(QWidget*, bool, Qt::FocusReason)> aviso_;
};
} // namespace

void VentanaFicheroCaja::vigilarFoco(QWidget* control)
{
    if (!filtroFoco_)
        filtroFoco_ = new FiltroFoco(this, [this](QWidget* w, bool entra, Qt::FocusReason razon) {
            focoCampo(w, entra, razon);
        });
    control->installEventFilter(filtroFoco_);
}

void VentanaFicheroCaja::focoCampo(QWidget* w, bool entra, Qt::FocusReason razon)
{
    const QVariant indice = w->property("Index");
    if (!indice.isValid() || controlDeCampo(indice.toInt()) != w)
        return;
    if (entra) {
        campoActual_ = indice.toInt();
    } else if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && SaleDelCampo(w)
               && !cargando()) {
        campoAbandonado(indice.toInt());
    }
}

} // namespace brv
