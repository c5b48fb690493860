/*
 * Records the making of composite articles on top of the shared record window, whose hooks it
 * fills in. The save is spread over several of them: the date is checked, a change first gives
 * back the stock of the stored record, the new movement is made once the record is written, and
 * the user is told last. movimiento_ and movioAlGuardar_ carry the result of the movement from the
 * writing step to the telling step. The article's description is not part of the record; it is
 * looked up from the reference whenever a record is read or the reference box is left.
 */
#include "masters/ventanas/frmFabricaciones.h"

#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "masters/ventanas/NotasMaestro.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace brv {

namespace {

// Field numbers shared by the description and campo(). The notes box is named bdCampo4 but is
// built by hand and has no entry here.
constexpr int kFaNumero = 0, kFaFecha = 1, kFaArticulo = 2, kFaCantidad = 3;

// Watches the fields whose leaving has work of its own, once per focus change.
class FiltroCamposFabricacion : public QObject {
public:
    FiltroCamposFabricacion(QObject* padre, std::function<void(QObject*, bool)> alCambiarFoco)
        : QObject(padre), alCambiarFoco_(std::move(alCambiarFoco))
    {
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn)
            alCambiarFoco_(objeto, true);
        if (evento->type() == QEvent::FocusOut) {
            // Focus lost to another window or to a popup is not a leave: the user is still on the
            // field, so the description is not looked up and the quantity is not rewritten. Coming
            // back does report an entry, which just sets the status message again.
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
                alCambiarFoco_(objeto, false);
        }
        // The event is watched, not consumed; the field must still get it to move its cursor and
        // repaint.
        return false;
    }

private:
    std::function<void(QObject*, bool)> alCambiarFoco_;
};

} // namespace

DescripcionFichero DescripcionFabricaciones()
{
    DescripcionFichero d;
    d.tabla = kTablaFabricaciones;
    d.titulo = kTituloFabricaciones;
    d.nombreVentana = QStringLiteral("frmFabricaciones");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("fabricacion"), Genero::Femenino);
    // The reference holds a whole article reference (25 characters), so every
    // composite can be made.
    d.campos = {{kFaNumero, QStringLiteral("Numero Fabricacion"), QStringLiteral("Num. Fabricación:"), 6, false, true},
                {kFaFecha, QStringLiteral("Fecha"), QStringLiteral("Fecha:"), 10, true},
                {kFaArticulo, QStringLiteral("Articulo"), QStringLiteral("Referencia Artículo:"), 25, true},
                {kFaCantidad, QStringLiteral("Cantidad"), QStringLiteral("Cantidad a Fabricar:"), 14, true}};
    d.duplicar = false;
    d.botonTeclado = false;
    return d;
}

frmFabricaciones::frmFabricaciones(QWidget* padre) : VentanaFichero(DescripcionFabricaciones(), padre)
{
    setObjectName(QStringLiteral("frmFabricaciones"));
    // Called from this constructor's body, when the object already is a frmFabricaciones, so
    // virtual hooks reached from here run this class's versions.
    cargar();
}

frmFabricaciones::~frmFabricaciones() = default;

bool frmFabricaciones::tienePermiso(const QString&)
{
    // The menu command checks its right before the window opens; the window has none of its own.
    return true;
}

void frmFabricaciones::crearControles()
{
    QGridLayout* r = rejilla(0);
    QWidget* p = r->parentWidget();
    // The window keeps no record list: its records are browsed and searched.
    lvLista->hide();
    if (etiCampo.size() > 17 && etiCampo[17])
        etiCampo[17]->hide();

    // The article: its reference, the search button and its description.
    QLineEdit* articulo = campo(kFaArticulo);
    // The row is read before the box leaves the grid, since a removed widget has no position any
    // more. The box, its button and the description then go back to that same row, in column 1.
    int fila = 0, col = 0, ext = 0, ext2 = 0;
    r->getItemPosition(r->indexOf(articulo), &fila, &col, &ext, &ext2);
    r->removeWidget(articulo);
    auto* linea = new QHBoxLayout;
    articulo->setMaximumWidth(260);
    linea->addWidget(articulo);
    btnBuscar2 = new QPushButton(QStringLiteral("..."), p);
    btnBuscar2->setObjectName(QStringLiteral("btnBuscar2"));
    btnBuscar2->setToolTip(QStringLiteral("Buscar Artículos Compuestos (F4)"));
    btnBuscar2->setMinimumSize(48, 36);
    // Without focus of its own, a click on the button leaves the cursor in the reference box, so
    // the click does not count as leaving it.
    btnBuscar2->setFocusPolicy(Qt::NoFocus);
    linea->addWidget(btnBuscar2);
    etiNombre2 = new QLabel(p);
    etiNombre2->setObjectName(QStringLiteral("etiNombre2"));
    etiNombre2->setFrameShape(QFrame::Panel);
    etiNombre2->setFrameShadow(QFrame::Sunken);
    etiNombre2->setMinimumHeight(36);
    linea->addWidget(etiNombre2, 1);
    r->addLayout(linea, fila, 1);
    connect(btnBuscar2, &QPushButton::clicked, this, &frmFabricaciones::BuscarCompuesto);
    campo(kFaNumero)->setMaximumWidth(120);
    campo(kFaFecha)->setMaximumWidth(160);
    campo(kFaCantidad)->setMaximumWidth(200);

    auto* filtro = new FiltroCamposFabricacion(this, [this](QObject* objeto, bool entra) {
        if (objeto == campo(kFaArticulo)) {
            if (entra) {
                MostrarMensajeEstado(QStringLiteral("  F4 Buscar Artículos"));
            } else {
                mostrarArticulo();
                BorrarMensajeEstado();
            }
        } else if (objeto == campo(kFaCantidad) && !entra && !textoCampo(kFaCantidad).isEmpty()) {
            // An emptied quantity stays empty instead of turning into a zero. Anything else is
            // rewritten in the format leerExtra uses, so typed and stored quantities look alike.
            campo(kFaCantidad)->setText(FormatearValor(ConvertirTextoADouble(textoCampo(kFaCantidad)), 3));
        }
    });
    for (int i : {kFaArticulo, kFaCantidad})
        campo(i)->installEventFilter(filtro);
    // The date is completed and checked on leaving; the quantity takes
    // digits, one decimal comma and a minus sign.
    InstalarFiltroCampo(campo(kFaFecha), TipoCampo::Fecha);
    InstalarFiltroCampo(campo(kFaCantidad), TipoCampo::DecimalConSigno);

    // The notes, the last field.
    const int filaNotas = filaLibre(0);
    auto* etiNotas = new QLabel(QStringLiteral("Observaciones:"), p);
    Observaciones = new QPlainTextEdit(p);
    Observaciones->setObjectName(QStringLiteral("bdCampo4"));
    Observaciones->setMinimumHeight(120);
    etiNotas->setBuddy(Observaciones);
    r->addWidget(etiNotas, filaNotas, 0, Qt::AlignTop);
    r->addWidget(Observaciones, filaNotas, 1);
    r->setRowStretch(filaNotas, 1);
    // The notes are not among the described fields, so their edits are reported by hand.
    connect(Observaciones, &QPlainTextEdit::textChanged, this, [this] { alCambiar(); });
}

void frmFabricaciones::leerExtra(const dao::Recordset& rs)
{
    // The quantity is a described field, but it is set again here to give it its decimals.
    // mostrarArticulo reads the reference from its box, so that box must be filled before this
    // runs.
    campo(kFaCantidad)->setText(FormatearValor(rs(QStringLiteral("Cantidad")), 3));
    Observaciones->setPlainText(FormatearValor(rs(QStringLiteral("Observaciones"))));
    mostrarArticulo();
}

void frmFabricaciones::limpiarExtra()
{
    Observaciones->clear();
    etiNombre2->clear();
}

void frmFabricaciones::habilitarExtra(bool activo)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Observaciones, etiNombre2, btnBuscar2})
        w->setEnabled(activo);
}

void frmFabricaciones::valoresPorDefecto()
{
    campo(kFaFecha)->setText(FormatearValor(Hoy()));
}

bool frmFabricaciones::comprobarAntesDeGuardar()
{
    // A date that is no date is said before anything is written.
    return ValidarCampoFecha(campo(kFaFecha));
}

double frmFabricaciones::cantidadTecleada() const
{
    return ConvertirTextoADouble(textoCampo(kFaCantidad));
}

void frmFabricaciones::antesDeEscribir(dao::Database& bd)
{
    // Lowered before anything moves: if this save fails, the message of an earlier one cannot be
    // told again.
    movioAlGuardar_ = false;
    // A change gives back what the stored record moved, with its own lines.
    if (!EnAlta())
        DeshacerFabricacion(bd, ConvertirTextoALong(textoCampo(kFaNumero)));
}

void frmFabricaciones::escribirExtra(dao::Recordset& rs)
{
    rs.setValue(QStringLiteral("Observaciones"), Observaciones->toPlainText());
}

void frmFabricaciones::despuesDeEscribir(dao::Database& bd, const QVariant& clave)
{
    // Uses the same database handle as the write, so the movement belongs to the same transaction.
    // The flag is raised after the call returns; if it throws, nothing is announced.
    movimiento_ = MoverFabricacion(bd, clave.toInt(), textoCampo(kFaArticulo), cantidadTecleada());
    movioAlGuardar_ = true;
}

void frmFabricaciones::despuesDeGuardar()
{
    // Told once the record and every stock it moved are stored together.
    const QString texto = movioAlGuardar_ ? MensajeMovimiento(movimiento_) : QString();
    if (!texto.isEmpty())
        Mensaje(texto, Botones::Aceptar, Icono::Informacion, kTituloFabricaciones);
}

void frmFabricaciones::antesDeEliminar(dao::Database& bd, const QVariant& clave)
{
    // The stock is given back on the handle used for the deletion, so both stand or fall together.
    DeshacerFabricacion(bd, clave.toInt());
}

bool frmFabricaciones::teclaExtra(QKeyEvent* evento)
{
    // F4 searches while the reference box has the focus; elsewhere the key goes on to the handling
    // of the notes.
    if (evento->type() == QEvent::KeyPress && evento->key() == Qt::Key_F4
        && QApplication::focusWidget() == campo(kFaArticulo)) {
        BuscarCompuesto();
        return true;
    }
    return TeclaNotasMaestro(*this, Observaciones, evento);
}

void frmFabricaciones::BuscarCompuesto()
{
    AbrirBusqueda(campo(kFaArticulo), etiNombre2, QStringLiteral("Articulos"), QStringLiteral("Referencia"),
                  QStringLiteral("Descripcion"), false, QStringLiteral("Descripcion"), false, true);
}

void frmFabricaciones::mostrarArticulo()
{
    // An empty reference blanks the label without asking the database.
    const QString ref = textoCampo(kFaArticulo);
    etiNombre2->setText(ref.isEmpty() ? QString()
                                      : LeerCampoTabla(QStringLiteral("Articulos"), ref, QStringLiteral("Descripcion"),
                                                       false, true));
}

} // namespace brv
