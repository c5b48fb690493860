/*
 * Drives editing inside the ticket's line grid. The constructor hooks grid and editor events to
 * the handlers here: a key or double click opens the editor according to the column's rule, keys
 * inside it confirm, cancel, move or call a picker, and leaving it commits the text as its column
 * requires. Pickers mostly put their choice into the open editor, so that it follows the same exit
 * as typed text. The EdicionConfirmada flag, shared with the screen, tells an edit ended with
 * Enter from one left otherwise. The event handlers catch exceptions themselves, because Qt does
 * not support throwing through its event loop.
 */
#include "pos/ventanas/EditorLineasTicket.h"

#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModEmpresa.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"
#include "pos/ColumnasEditorTicket.h"
#include "pos/LineasTicket.h"
#include "pos/ventanas/frmTarifaDescuento.h"
#include "pos/ventanas/frmTicket1024.h"
#include "ui/TobrelButton.h"
#include "ui/frmBuscar.h"
#include "ui/frmElegirEmpleado.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace brv {
namespace {

SelectoresEditorTicket SelectoresPorDefecto()
{
    SelectoresEditorTicket s;
    s.articulos = BuscarVariosArticulos;
    s.tarifa = [](QWidget* padre, int modelo, const QString& referencia, qint32 cliente) {
        return ElegirTarifaDescuento(padre, modelo, referencia, cliente);
    };
    s.empleado = [](QWidget* padre) -> std::optional<qint32> {
        frmElegirEmpleado d(padre);
        d.exec();
        if (!d.Eleccion)
            return std::nullopt;
        return ConvertirTextoALong(d.Resultado);
    };
    return s;
}

// The name of an employee, or nothing when no employee has that code.
std::optional<QString> NombreEmpleadoEditor(const QString& codigo)
{
    // Empty or non-numeric text is turned away before the query, since the code is bound as a
    // number.
    bool numero = false;
    const qint64 c = codigo.toLongLong(&numero);
    if (!numero)
        return std::nullopt;
    dao::Recordset rs = AbrirBaseDatosEmpresaAbierta().OpenRecordset(
        QStringLiteral("SELECT [Nombre] FROM [Empleados] WHERE [Codigo]=?"), {c}, dao::dbOpenSnapshot);
    if (rs.Eof())
        return std::nullopt;
    // An employee whose name is null gives an empty text, not nothing; both callers here show the
    // two cases alike.
    return rs.value(0).toString();
}

} // namespace

// One set of pickers shared by all editors, filled with the defaults on the first call. It is
// returned by reference, so replacing a picker changes it for every editor from then on.
SelectoresEditorTicket& SelectoresEditor()
{
    static SelectoresEditorTicket s = SelectoresPorDefecto();
    return s;
}

EditorLineasTicket::EditorLineasTicket(frmTicket1024& pantalla) : QObject(&pantalla), p_(pantalla), celda_(pantalla.gridArticulos, this)
{
    // A figure that is no number within its bound is said, and the cell keeps its value.
    celda_.textoCelda = [this](const QModelIndex& celda, const QString& texto) {
        const std::optional<QString> t = TextoCeldaEditorTicket(celda.column(), texto);
        if (!t)
            Mensaje(TextoCeldaNoValidaTicket(celda.column(), celda.row() + 1), Botones::Aceptar, Icono::Exclamacion,
                    p_.windowTitle());
        return t;
    };
    celda_.teclaRejilla = [this](QKeyEvent* t) { return alTeclearRejilla(t); };
    celda_.dobleClicRejilla = [this] { alDobleClic(); };
    celda_.focoRejilla = [this] { alEntrarRejilla(); };
    celda_.teclaEditor = [this](QKeyEvent* t) { return ProcesarTeclaEditor(t->key()); };
    celda_.filtroEditor = [this](int tecla, const QString& texto) {
        return FiltrarTeclaEditorTicket(Columna(), tecla, texto);
    };
    celda_.cambioEditor = [this] { alCambiarEditor(); };
    celda_.salidaEditor = [this] { alSalirEditor(); };
}

// With no current cell the reference column is assumed, as Fila assumes the first row, so the
// handlers have a position to work from.
int EditorLineasTicket::Columna() const
{
    const QModelIndex i = p_.gridArticulos->currentIndex();
    return i.isValid() ? i.column() : ColArticulo;
}

// Rows are counted from 1 here and in the calls to setCelda and Celda, while the view's indexes
// start at 0.
int EditorLineasTicket::Fila() const
{
    const QModelIndex i = p_.gridArticulos->currentIndex();
    return i.isValid() ? i.row() + 1 : 1;
}

// Takes the row as Fila gives it: row 1 is index 0 of the model. Moving the current cell can also
// end an open edit, so callers that need the old position must read it first.
void EditorLineasTicket::IrA(int fila, int columna)
{
    p_.gridArticulos->setCurrentIndex(p_.modeloLineas->index(fila - 1, columna));
}

// Gives true when the key has been dealt with and the grid must not act on it, false to let the
// grid have it. On a closed ticket only the arrows and the page keys get through.
bool EditorLineasTicket::alTeclearRejilla(QKeyEvent* t)
{
    try {
        const int columna = Columna();
        // A closed ticket is corrected by a rectifying document, never by
        // editing its lines: the editor does not open on it.
        if (p_.Estado() == EstadoTicket::Cerrado)
            return t->key() != Qt::Key_Up && t->key() != Qt::Key_Down && t->key() != Qt::Key_Left &&
                   t->key() != Qt::Key_Right && t->key() != Qt::Key_PageUp && t->key() != Qt::Key_PageDown;
        // F4 and F9 open the editor on the cell's text and act in it.
        const bool f4 = t->key() == Qt::Key_F4;
        const bool f9 = t->key() == Qt::Key_F9;
        // Both keys work on the reference, only F4 on price and discount. Elsewhere they carry no
        // text and are left to the grid by the length test further down.
        if ((columna == ColArticulo && (f4 || f9)) || ((columna == ColPrecio || columna == ColDescuento) && f4)) {
            // The editor has to be open before the key is processed, because the pickers put their
            // choice into it.
            celda_.Abrir(32, columna == ColArticulo ? 13 : 14);
            ProcesarTeclaEditor(t->key());
            return true;
        }
        const ReglaColumnaTicket regla = ReglaColumnaEditorTicket(columna, p_.PreguntarPrecioArticulo);
        if (t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter) {
            switch (regla.enter) {
            case TeclaRejillaTicket::Abre:
                celda_.Abrir(13, regla.largoTecla);
                break;
            case TeclaRejillaTicket::Derecha:
                // Looks for the next column that is shown: with column 2 hidden, a move from
                // column 1 lands on 3. With none left on the right, the current cell stays where
                // it is.
                for (int c = columna + 1; c < kColumnasLineaTicket; ++c)
                    if (!p_.gridArticulos->isColumnHidden(c)) {
                        IrA(Fila(), c);
                        break;
                    }
                break;
            case TeclaRejillaTicket::BotonNuevo:
                p_.btnArtNuevo->setFocus();
                break;
            case TeclaRejillaTicket::Nada:
                break;
            }
            // Enter is used up whatever the rule says, so the grid adds no movement of its own.
            return true;
        }
        const QString texto = t->text();
        // Ctrl combinations may also carry a single control character as text, so length alone
        // would not tell them from typing.
        if (texto.size() != 1 || (t->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false; // arrows and other keys move around the grid
        if (regla.otras == TeclaRejillaTicket::Abre)
            celda_.Abrir(FiltrarTeclaEditorTicket(columna, texto.at(0).unicode(), QString()), regla.largoTecla);
        // A character is used up even where the column does not open, since the view would
        // otherwise take it as a keyboard search and could move the current cell.
        return true;
    } catch (const std::exception& e) {
        MostrarError(e);
        return true;
    }
}

void EditorLineasTicket::alDobleClic()
{
    try {
        if (p_.Estado() == EstadoTicket::Cerrado)
            return;
        const ReglaColumnaTicket regla = ReglaColumnaEditorTicket(Columna(), p_.PreguntarPrecioArticulo);
        // A length of 0 marks a column that does not open on a double click.
        if (regla.largoDoble > 0)
            celda_.Abrir(32, regla.largoDoble);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Runs when the grid takes the focus and leaves the current cell on the reference column of the
// same row. The row is read first, because the move may commit an edit and change the position.
void EditorLineasTicket::alEntrarRejilla()
{
    try {
        const int fila = Fila();
        IrA(fila, ColArticulo); // commits an edit open on another column
        // Moving to the reference column is no move at all when the edit was already there, so
        // that editor can still be open at this point and is closed by hand below.
        if (!celda_.Abierto())
            return;
        // Still open on the reference column: its text, as typed, into the cell.
        const QString texto = celda_.Editor()->text();
        // The flag is lowered and the editor hidden before the text is stored, so the write does
        // not pass for an edit ended with Enter.
        p_.EdicionConfirmada = false;
        celda_.Ocultar();
        p_.modeloLineas->setCelda(fila, ColArticulo, texto);
        IrA(fila, ColArticulo);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void EditorLineasTicket::alCambiarEditor()
{
    try {
        p_.empezarCambio();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Commits the edit when the editor is left, by column. Reference, employee and quantity have
// follow-up work; price, discount and VAT rate only need the totals again.
void EditorLineasTicket::alSalirEditor()
{
    try {
        // Column and text are taken before anything else, because committing and the calls after
        // it can move the current cell or change the editor.
        const int columna = Columna();
        const QString texto = celda_.Editor()->text();
        switch (columna) {
        case ColArticulo: {
            QString codigo = texto;
            // With this setting the typed code goes through BuscarReferenciaArticulo first, and
            // the result replaces it in the editor and in what is added.
            if (LeerConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("UsarRefProveedor")) == QLatin1String("Si")) {
                codigo = BuscarReferenciaArticulo(codigo);
                celda_.Editor()->setText(codigo);
            }
            if (!codigo.isEmpty()) {
                // Hidden before the article is added: if the grid takes the focus meanwhile,
                // alEntrarRejilla finds no open editor and does not write the text into the cell
                // again.
                celda_.Ocultar();
                p_.AgregarArticuloTicket(codigo);
            }
            break;
        }
        case ColEmpleado:
            celda_.Confirmar(p_.gridArticulos->currentIndex());
            MostrarNombreEmpleado(texto);
            break;
        case ColCantidad:
            // The typed quantity is committed by the check's first move of
            // the current cell, then raised to the minimum, priced by the
            // offer and checked against the stock.
            celda_.Confirmar(p_.gridArticulos->currentIndex());
            p_.busca_stock(texto);
            p_.CalcularTotalesTicket();
            break;
        case ColPrecio:
        case ColDescuento:
        case ColIva:
            celda_.Confirmar(p_.gridArticulos->currentIndex());
            p_.CalcularTotalesTicket();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void EditorLineasTicket::MostrarNombreEmpleado(const QString& codigo)
{
    // The row is kept because both moves below must stay on the line that was edited.
    const int fila = Fila();
    // The name is looked up only after Enter with a code present. Otherwise the line keeps the
    // name it had, and in both cases the current cell goes on to the price.
    if (!codigo.isEmpty() && p_.EdicionConfirmada) {
        // A code that names no employee leaves the line without a name.
        IrA(fila, ColNombre);
        p_.modeloLineas->setCelda(fila, ColNombre, NombreEmpleadoEditor(codigo).value_or(QString()));
    }
    IrA(fila, ColPrecio);
}

// Handles the keys of the open editor and gives true for those it used. alTeclearRejilla also
// calls it, right after opening the editor for F4 or F9.
bool EditorLineasTicket::ProcesarTeclaEditor(int tecla)
{
    try {
        switch (tecla) {
        case Qt::Key_F4:
            // Lowered so that an earlier Enter does not count for the text the picker is about to
            // bring.
            p_.EdicionConfirmada = false;
            switch (Columna()) {
            case ColArticulo:
                BuscarArticulos();
                break;
            case ColEmpleado:
            case ColNombre:
                ElegirEmpleado(Columna());
                break;
            case ColPrecio:
                ElegirTarifa(1);
                break;
            case ColDescuento:
                ElegirTarifa(2);
                break;
            default:
                break;
            }
            return true;
        case Qt::Key_F9:
            PedirCantidad();
            return true;
        case Qt::Key_Escape:
            // Hidden before the focus moves, so that alEntrarRejilla finds it closed and the typed
            // text is dropped instead of stored.
            celda_.Ocultar();
            p_.gridArticulos->setFocus();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Raised before the focus moves, since the exit this sets off reads it in
            // MostrarNombreEmpleado.
            p_.EdicionConfirmada = true;
            p_.gridArticulos->setFocus();
            return true;
        case Qt::Key_Up:
            // The focus goes first, to end the edit; row and column are then read again, as ending
            // it may have changed them.
            p_.gridArticulos->setFocus();
            if (Fila() > 1)
                IrA(Fila() - 1, Columna());
            return true;
        case Qt::Key_Down:
            p_.gridArticulos->setFocus();
            // With Rows() at 4, row 2 still moves down to 3, while row 3 stays where it is.
            if (Fila() < p_.modeloLineas->Rows() - 1)
                IrA(Fila() + 1, Columna());
            return true;
        default:
            return false;
        }
    } catch (const std::exception& e) {
        // A picker or the grid failed: what was written before stays.
        qWarning("Editor de líneas: %s", e.what());
        return true;
    }
}

void EditorLineasTicket::BuscarArticulos()
{
    // A cancelled search and an empty choice both leave the editor and its text as they were.
    const std::optional<QStringList> elegidas = SelectoresEditor().articulos(&p_);
    if (!elegidas || elegidas->isEmpty())
        return;
    if (elegidas->size() == 1) {
        // Entered when the edit ends, as if typed.
        celda_.MostrarTexto(elegidas->front());
        return;
    }
    // The flag is up while several articles are added and then goes back to what it was, so this
    // detour does not alter the state of the edit.
    const bool confirmada = p_.EdicionConfirmada;
    p_.EdicionConfirmada = true;
    // Closed before the grid takes the focus, so the half-typed reference is not entered besides
    // the chosen articles.
    celda_.Ocultar();
    p_.gridArticulos->setFocus();
    // Each article takes the one road of every article, in the order chosen.
    for (const QString& referencia : *elegidas)
        p_.AgregarArticuloTicket(referencia);
    p_.EdicionConfirmada = confirmada;
    p_.CalcularTotalesTicket();
}

// The field being edited gets its value through the editor, the other one straight in the grid.
// Choosing employee 7 from the code column writes the name into its cell and shows "7" in the
// editor, to be committed on exit.
void EditorLineasTicket::ElegirEmpleado(int columna)
{
    const std::optional<qint32> codigo = SelectoresEditor().empleado(&p_);
    if (!codigo)
        return;
    const QString texto = FormatearValor(*codigo);
    const QString nombre = NombreEmpleadoEditor(texto).value_or(QString());
    // Only the employee's fields: the code on one column, the name on the other.
    if (columna == ColEmpleado) {
        p_.modeloLineas->setCelda(Fila(), ColNombre, nombre);
        celda_.MostrarTexto(texto);
    } else {
        p_.modeloLineas->setCelda(Fila(), ColEmpleado, texto);
        celda_.MostrarTexto(nombre);
    }
}

void EditorLineasTicket::ElegirTarifa(int modelo)
{
    const QString referencia = p_.modeloLineas->Celda(Fila(), ColArticulo);
    // The customer goes along only for a discount (2), taken from the text of the screen's panel;
    // for a price (1) it is 0.
    const qint32 cliente = modelo == 2 ? ExtraerNumeroTrasDosPuntos(p_.Panel(6)) : 0;
    const auto elegida = SelectoresEditor().tarifa(&p_, modelo, referencia, cliente);
    // The choice only fills the editor; alSalirEditor commits it and totals the ticket.
    if (elegida)
        celda_.MostrarTexto(elegida->second);
}

// Asks for a quantity until it is valid or left empty, then applies it through the open quantity
// editor or directly to the line.
void EditorLineasTicket::PedirCantidad()
{
    QString respuesta;
    for (;;) {
        // Cancelling counts as an empty answer. The text is cut before it is checked, so
        // "1234567890" is judged and used as "123456789".
        respuesta = PedirTextoDialogo(QStringLiteral("Introduzca Cantidad: "), p_.windowTitle()).value_or(QString()).left(9);
        if (respuesta.isEmpty() || (EsCantidadTicket(respuesta) && CantidadTicketEnLimites(respuesta)))
            break;
        Mensaje(EsCantidadTicket(respuesta) ? QStringLiteral("La cantidad no es válida.")
                                            : QStringLiteral("Solo se permiten números"),
                Botones::Aceptar, Icono::Informacion, p_.windowTitle());
    }
    // The reference the editor was opened on is already the line's: it is
    // not entered a second time when the grid takes the focus.
    if (Columna() == ColArticulo && celda_.Editor()->text() == p_.modeloLineas->Celda(Fila(), ColArticulo))
        celda_.Ocultar();
    if (!respuesta.isEmpty()) {
        if (!p_.txtEdit->isHidden() && Columna() == ColCantidad) {
            // The quantity being edited becomes the answer: the editor's
            // exit commits it, checks the stock and totals it.
            celda_.Editor()->setText(respuesta);
        } else {
            // Remembered because the stock check and the totals may move the current cell.
            const int columna = Columna();
            p_.modeloLineas->setCelda(Fila(), ColCantidad, TextoCeldaEditorTicket(ColCantidad, respuesta).value_or(QString()));
            p_.busca_stock(respuesta);
            p_.CalcularTotalesTicket();
            IrA(Fila(), columna); // the column the prompt was asked from
        }
    }
    // Comes last and for an empty answer too: it ends a quantity edit still open, whose exit then
    // commits the text set above.
    p_.gridArticulos->setFocus();
}

} // namespace brv
