// The ticket screen's keyboard, header fields, line buttons and utility
// buttons, driven through the window offscreen: each key of the map with
// its guard and whether it stops at the window; Escape in the number field;
// the discount and tip derived from an amount; Ctrl+G storing the sale at
// its total, counted so by the cash closing; the operation-log rows of the
// line buttons and of the drawer; the station move; the print key.

#include "ApoyoEurosTicket.h"
#include "ApoyoPantallaTicket.h"
#include "Conductor.h"

#include "cash/CierreCaja.h"
#include "compliance/v10.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "core/ventanas/frmCantidadPrecio.h"
#include "platform/settings/Configuracion.h"
#include "pos/LineasTicket.h"
#include "pos/ventanas/frmTicket1024.h"
#include "schema/Pasos.h"
#include "ui/TobrelButton.h"
#include "ui/frmTeclado.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

using namespace brv;

namespace {

// Counts the key presses that reach a control.
class ReceptorTeclas : public QObject {
public:
    // Starts at zero with each recorder, and pulsar makes a new one per press, so any value above
    // zero means that this very press got through.
    int recibidas = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Returning true ends the press here, so the control under test never acts on it: the grid
        // does not move and a field does not take the character. Other events pass on untouched.
        if (e->type() == QEvent::KeyPress) {
            ++recibidas;
            return true;
        }
        return false;
    }
};

// The ticket-screen company with the article CHAMPU at 10 + 21 % VAT
// (12,10), the user "jefe" with the rights to open, change and delete
// tickets, and the questions of finishing and parking switched off.
class TeclasVentanaTicket : public pruebas::ConPantallaTicket {
protected:
    // The base class goes first because it provides the company used below. A failed ASSERT_TRUE
    // leaves this method at once; GoogleTest then skips the test body but still runs TearDown,
    // which therefore has to cope with a half-built fixture.
    void SetUp() override
    {
        ConPantallaTicket::SetUp();
        euros_ = std::make_unique<pruebas::EurosTicket>();
        ASSERT_TRUE(crearHistoricoLey());
        ASSERT_TRUE(compruLogUser());
        ASSERT_TRUE(crearBaseHistoricoLog());
        ASSERT_TRUE(comprueba_campos4());
        ASSERT_TRUE(CamposNumeroTBAI());
        empresa->usuario(QStringLiteral("jefe"), QString(), {"C62", "C63", "C64"});
        // This is a global, not a member of the window, so it outlives the test unless TearDown
        // clears it.
        UsuarioActual = QStringLiteral("jefe");
        // The article below has tax type 1, the first pair of this list, hence 21 %: 10 + 2,10 =
        // 12,10, the figure the Ctrl+G test looks for in the database.
        empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
        empresa->insertar(QStringLiteral("Articulos"), {{"Referencia", "CHAMPU"},
                                                        {"Descripcion", "Champú suave"},
                                                        {"Tipo Impuesto", 1},
                                                        {"PVP 1", 10},
                                                        {"Stock", 100}});
        for (const char* clave : {"NoPreguntarFinalizarTickets", "NoPreguntarContinuarTickets",
                                  "NoMostrarMensajesAplazados"})
            GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QString::fromLatin1(clave), QStringLiteral("Si"));
        // One of these keys holds an Ñ, which takes two bytes in UTF-8. Reading it with
        // fromLatin1, as in the loop above, would give a different key and the setting would be
        // written under a wrong name.
        for (const char* clave : {"NoAñadirAplazados", "ImprimirAplazados"})
            GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QString::fromUtf8(clave), QString());
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ActivarCashLogy"), QString());
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ActivarCashGuard"), QString());
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the global user and the euro helper go before the base class
        // takes the company down.
        UsuarioActual.clear();
        euros_.reset();
        ConPantallaTicket::TearDown();
    }
    // The screen on a till, on a stored ticket or (no number) a new one.
    static void abrir(frmTicket1024& p, qint32 caja, const QString& numero = QString())
    {
        // The till and the number are in place before Form_Load runs, because the load decides
        // from them which ticket is shown. Setting them afterwards would leave the window on
        // another ticket.
        p.NombreDocumento = QStringLiteral("Tickets de Venta");
        p.CajaActual = caja;
        p.CodigoBusqueda = numero;
        // The helper never shows the window, so both form steps are called by hand and in this
        // order.
        p.Form_Load();
        p.Form_Activate();
    }
    // Sends one key press to the control and tells whether it arrived there: false means that
    // something ahead of the control took it. With key code 0 and a text, only the character
    // counts, which is how the field filters are tested.
    static bool pulsar(QWidget* control, int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier,
                       const QString& texto = QString())
    {
        ReceptorTeclas receptor;
        // Qt asks the filter installed last on an object first, so the recorder runs before any
        // other filter on the control itself. Only something earlier, such as a filter on the
        // application, can keep a press from it.
        control->installEventFilter(&receptor);
        QKeyEvent e(QEvent::KeyPress, tecla, mods, texto);
        QApplication::sendEvent(control, &e);
        // The recorder lives on the stack of this call, so it is taken off the control before it
        // goes out of scope.
        control->removeEventFilter(&receptor);
        return receptor.recibidas > 0;
    }
    // Sends the focus-out event directly, so the leaving code of a field runs offscreen without
    // the field ever having had the real focus.
    static void salir(QWidget* control)
    {
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(control, &e);
    }
    // Gives the first column of the first row, or an invalid QVariant when no row matches. An
    // invalid value turns into 0, false or empty text, so a test that expects one of those also
    // needs another check that the row exists.
    QVariant valor(const QString& sql)
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(sql, dao::dbOpenSnapshot);
        const QVariant v = rs.Eof() ? QVariant() : rs.value(0);
        rs.Close();
        return v;
    }
    // The rows of the ticket-operation log as "op camarero ticket ref cantidad pvp modificado total".
    QStringList logTicket()
    {
        QStringList l;
        // Sorted by Id to give the rows a fixed order, since the tests compare the whole list and
        // not just its contents.
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT * FROM [Logusuarios] ORDER BY [Id]"), dao::dbOpenSnapshot);
        // The five texts go in through a single arg call, so a percent sign inside a reference is
        // not taken for a placeholder. An empty reference leaves two blanks in a row, as the
        // drawer test expects.
        for (; !rs.Eof(); rs.MoveNext())
            l << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(rs(QStringLiteral("Operacion")).toInt())
                     .arg(rs(QStringLiteral("Camarero")).toInt())
                     .arg(rs(QStringLiteral("Ticket")).toLongLong())
                     .arg(rs(QStringLiteral("Referencia")).toString().trimmed(),
                          FormatearValor(rs(QStringLiteral("Cantidad")).toDouble(), 2),
                          FormatearValor(rs(QStringLiteral("pvp")).toDouble(), 2),
                          FormatearValor(rs(QStringLiteral("Modificado")).toDouble(), 2),
                          FormatearValor(rs(QStringLiteral("Total")).toDouble(), 2));
        rs.Close();
        return l;
    }
    // Goes to line `fila` (from 1) of the grid.
    static void irALinea(frmTicket1024& p, int fila) { p.gridArticulos->setCurrentIndex(p.modeloLineas->index(fila - 1, 0)); }

private:
    // Held by pointer because it must be built after the base SetUp and dropped before the base
    // TearDown, which a plain member could not do.
    std::unique_ptr<pruebas::EurosTicket> euros_;
};

// --- the key map --------------------------------------------------------------

struct CasoTecla {
    // Goes into SCOPED_TRACE, so a failure inside the loop names the case and not only the line of
    // the check.
    const char* nombre;
    int tecla;
    Qt::KeyboardModifiers mods;
    bool lineasActivas; // btnArtNuevo, btnArtEliminar and btnTerminar enabled
    // nullopt means that no operation at all may run for the key.
    std::optional<AccionTeclaTicket> accion;
    // Independent of the operation: F3 runs Cantidad and still reaches the grid, while F5 runs
    // NuevaLinea and stops at the window.
    bool llegaAlControl;
};

// Sends each case to the grid of one shared window and compares two things: the operations
// reported through AlTeclaTicket and whether the press got as far as the grid.
TEST_F(TeclasVentanaTicket, EachKeyOfTheMapRunsItsOperationWhenItsGuardHolds)
{
    using A = AccionTeclaTicket;
    const auto ctrl = Qt::ControlModifier;
    const auto ctrlMay = Qt::ControlModifier | Qt::ShiftModifier;
    const auto may = Qt::ShiftModifier;
    const auto nada = Qt::NoModifier;
    // Both plus keys have the code Key_Plus; this modifier is all that tells the keypad one apart.
    const auto teclado = Qt::KeypadModifier;
    // Neighbouring rows differ in one modifier or in the guard, so a loose comparison shows up. F8
    // and Shift+F8 open the drawer, for example, but Ctrl+F8 must give Abonar. A key whose guard
    // fails is not swallowed: Ctrl+N with the button off runs nothing and reaches the grid.
    // Ctrl+F5 runs in both states of the guard.
    const CasoTecla casos[] = {
        {"Ctrl+G stores closed", Qt::Key_G, ctrl, true, A::GuardarCerrado, false},
        {"Ctrl+Shift+G is left alone", Qt::Key_G, ctrlMay, true, std::nullopt, true},
        {"G alone is typed", Qt::Key_G, nada, true, std::nullopt, true},
        {"Ctrl+C cancels", Qt::Key_C, ctrl, true, A::Cancelar, false},
        {"Ctrl+D new ticket", Qt::Key_D, ctrl, true, A::Crear, false},
        {"F2 new ticket", Qt::Key_F2, nada, true, A::Crear, false},
        {"Shift+F2 new ticket", Qt::Key_F2, may, true, A::Crear, false},
        {"Ctrl+Shift+F2 new ticket", Qt::Key_F2, ctrlMay, true, A::Crear, false},
        {"Ctrl+F2 floor plan", Qt::Key_F2, ctrl, true, A::RecuperarPuesto, false},
        {"Ctrl+M deletes the ticket", Qt::Key_M, ctrl, true, A::Eliminar, false},
        {"Ctrl+Left previous", Qt::Key_Left, ctrl, true, A::Anterior, false},
        {"Ctrl+Shift+Left first", Qt::Key_Left, ctrlMay, true, A::Primero, false},
        {"Ctrl+Right next", Qt::Key_Right, ctrl, true, A::Siguiente, false},
        {"Ctrl+Shift+Right last", Qt::Key_Right, ctrlMay, true, A::Ultimo, false},
        {"Left alone moves in the control", Qt::Key_Left, nada, true, std::nullopt, true},
        {"Alt+Right is left alone", Qt::Key_Right, Qt::AltModifier, true, std::nullopt, true},
        {"Ctrl+N new line", Qt::Key_N, ctrl, true, A::NuevaLinea, false},
        {"Ctrl+N without the new-line button", Qt::Key_N, ctrl, false, std::nullopt, true},
        {"keypad + new line", Qt::Key_Plus, teclado, true, A::NuevaLinea, false},
        {"keypad + without the new-line button", Qt::Key_Plus, teclado, false, std::nullopt, true},
        {"the other + is typed", Qt::Key_Plus, nada, true, std::nullopt, true},
        {"F5 new line", Qt::Key_F5, nada, true, A::NuevaLinea, false},
        {"F5 without the new-line button", Qt::Key_F5, nada, false, std::nullopt, true},
        {"Ctrl+F5 new line and customer", Qt::Key_F5, ctrl, true, A::NuevaLineaYCliente, false},
        {"Ctrl+F5 customer alone", Qt::Key_F5, ctrl, false, A::NuevaLineaYCliente, false},
        {"Ctrl+E deletes the line", Qt::Key_E, ctrl, true, A::EliminarLinea, false},
        {"Ctrl+E without the delete button", Qt::Key_E, ctrl, false, std::nullopt, true},
        {"F11 deletes the line", Qt::Key_F11, nada, true, A::EliminarLinea, false},
        {"Ctrl+B search", Qt::Key_B, ctrl, true, A::Buscar, false},
        {"Ctrl+I print", Qt::Key_I, ctrl, true, A::Imprimir, false},
        {"Ctrl+S exit", Qt::Key_S, ctrl, true, A::Salir, false},
        {"F7 park", Qt::Key_F7, nada, true, A::Aplazar, false},
        {"F6 parked tickets", Qt::Key_F6, nada, true, A::VerAplazados, false},
        {"F3 quantity goes on", Qt::Key_F3, nada, true, A::Cantidad, true},
        {"Ctrl+F3 description goes on", Qt::Key_F3, ctrl, true, A::Descripcion, true},
        {"F10 price goes on", Qt::Key_F10, nada, true, A::Precio, true},
        {"Ctrl+F10 station move goes on", Qt::Key_F10, ctrl, true, A::CambiarPuesto, true},
        {"F8 drawer", Qt::Key_F8, nada, true, A::AbrirCajon, false},
        {"Shift+F8 drawer", Qt::Key_F8, may, true, A::AbrirCajon, false},
        {"Ctrl+F8 refunds, not the drawer", Qt::Key_F8, ctrl, true, A::Abonar, false},
        {"F12 finish goes on", Qt::Key_F12, nada, true, A::Terminar, true},
        {"F12 with finishing off", Qt::Key_F12, nada, false, std::nullopt, true},
        {"F9 is not in the map", Qt::Key_F9, nada, true, std::nullopt, true},
    };
    frmTicket1024 p;
    abrir(p, 1);
    // A list and not a single value, so that a key running two operations fails the comparison
    // too.
    std::vector<AccionTeclaTicket> hechas;
    p.AlTeclaTicket = [&hechas](AccionTeclaTicket a) { hechas.push_back(a); };
    for (const CasoTecla& c : casos) {
        SCOPED_TRACE(c.nombre);
        hechas.clear();
        // Set anew for each case, whether on or off, because all cases share the window and the
        // one before may have left the buttons in the other state.
        p.btnArtNuevo->setEnabled(c.lineasActivas);
        p.btnArtEliminar->setEnabled(c.lineasActivas);
        p.HabilitarTerminar(c.lineasActivas);
        const bool llega = pulsar(p.gridArticulos, c.tecla, c.mods);
        EXPECT_EQ(llega, c.llegaAlControl);
        if (c.accion)
            EXPECT_EQ(hechas, std::vector<AccionTeclaTicket>{*c.accion});
        else
            EXPECT_TRUE(hechas.empty());
    }
}

TEST_F(TeclasVentanaTicket, EscapeInTheNumberFieldCancelsTheNewTicketAndEnterMovesOn)
{
    frmTicket1024 p;
    abrir(p, 1);
    ASSERT_TRUE(p.CreandoTicket);
    // The new ticket takes the number after the stored 10000001, and Escape below goes back to
    // showing that one.
    ASSERT_EQ(p.bdCampo[0]->text(), QStringLiteral("10000002"));
    EXPECT_FALSE(pulsar(p.bdCampo[0], Qt::Key_Escape));
    EXPECT_FALSE(p.CreandoTicket);
    EXPECT_EQ(p.bdCampo[0]->text(), QStringLiteral("10000001"));
    // Enter in a header field stays at the window; in the grid it reaches the grid.
    EXPECT_FALSE(pulsar(p.bdCampo[20], Qt::Key_Return));
    EXPECT_TRUE(pulsar(p.gridArticulos, Qt::Key_Return));
}

TEST_F(TeclasVentanaTicket, TheHeaderFieldsTakeOnlyTheirCharacters)
{
    frmTicket1024 p;
    abrir(p, 1);
    p.bdCampo[0]->clear();
    p.bdCampo[20]->clear();
    // The key code is 0, so no entry of the key map can match and only the character decides what
    // happens to the press.
    for (const char* t : {"1", "a", "-", "2"})
        pulsar(p.bdCampo[0], 0, Qt::NoModifier, QString::fromLatin1(t));
    for (const char* t : {"1", "a", "-", "2"})
        pulsar(p.bdCampo[20], 0, Qt::NoModifier, QString::fromLatin1(t));
    // The recorder stops what passes the filter, so only the replaced or
    // refused characters show in the field: none for these.
    EXPECT_TRUE(p.bdCampo[0]->text().isEmpty());
    // One accepted and one refused character for each field: a digit passes in the number field, a
    // minus passes in field 20, and the letter is stopped in both.
    EXPECT_TRUE(pulsar(p.bdCampo[0], 0, Qt::NoModifier, QStringLiteral("7")));
    EXPECT_FALSE(pulsar(p.bdCampo[0], 0, Qt::NoModifier, QStringLiteral("x")));
    EXPECT_TRUE(pulsar(p.bdCampo[20], 0, Qt::NoModifier, QStringLiteral("-")));
    EXPECT_FALSE(pulsar(p.bdCampo[20], 0, Qt::NoModifier, QStringLiteral("x")));
}

// --- header amounts -----------------------------------------------------------

struct CasoCabecera {
    const char* nombre;
    const char* precio;
    const char* descuentoLinea;
    int campo;          // the amount typed into: 21 or 23
    const char* importe;
    const char* porcentaje; // what the percentage field then shows
};

// Each case writes one line into the grid, types an amount and leaves the field. The percentage
// must then appear in the field just before it: 20 for the discount in 21, 22 for the tip in 23.
TEST_F(TeclasVentanaTicket, AnAmountLeftBecomesItsPercentage)
{
    const CasoCabecera casos[] = {
        // 10 × 100 / (200 − 0) = 5.
        {"discount on 200", "200", "0", 21, "10", "5,00"},
        // 10 × 100 / (250 − 50) = 5: a line of 250 with 20 % off.
        {"discount on 250 less 50", "250", "20", 21, "10", "5,00"},
        // 3 × 100 / 60 = 5.
        {"tip on 60", "60", "0", 23, "3", "5,00"},
    };
    for (const CasoCabecera& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmTicket1024 p;
        abrir(p, 1);
        ModeloRejillaTicket& m = *p.modeloLineas;
        m.setCelda(1, ColArticulo, QStringLiteral("X"));
        m.setCelda(1, ColDescripcion, QStringLiteral("Servicio"));
        m.setCelda(1, ColCantidad, QStringLiteral("1"));
        m.setCelda(1, ColPrecio, QString::fromLatin1(c.precio));
        m.setCelda(1, ColDescuento, QString::fromLatin1(c.descuentoLinea));
        // With no VAT the price and the total agree, so the sums in the table above can be done on
        // the price alone.
        m.setCelda(1, ColIva, QStringLiteral("0"));
        // Both percentages start empty, so no earlier rate changes the total on which the new one
        // is worked out.
        p.bdCampo[20]->clear();
        p.bdCampo[22]->clear();
        // The cells were written straight into the model, so the totals are brought up to date
        // before the amount is typed.
        p.CalcularTotalesTicket();
        p.bdCampo[c.campo]->setText(QString::fromLatin1(c.importe));
        salir(p.bdCampo[c.campo]);
        EXPECT_EQ(p.bdCampo[c.campo - 1]->text(), QString::fromUtf8(c.porcentaje));
        // Recomputed from the percentage just derived.
        EXPECT_EQ(ConvertirTextoADouble(p.bdCampo[c.campo]->text()), ConvertirTextoADouble(QString::fromLatin1(c.importe)));
        // A derivation that works must not put any message box on the screen.
        EXPECT_TRUE(dialogos().preguntas().empty());
    }
}

// The ticket has no lines, so the total is 0 and 10 × 100 / 0 has no answer. The percentage typed
// before has to stay as it was, for the discount and for the tip, and no message may appear.
TEST_F(TeclasVentanaTicket, AnAmountOverNothingLeavesThePercentageWithoutABox)
{
    frmTicket1024 p;
    abrir(p, 1);
    p.bdCampo[20]->setText(QStringLiteral("2,50"));
    p.bdCampo[21]->setText(QStringLiteral("10"));
    salir(p.bdCampo[21]);
    EXPECT_EQ(p.bdCampo[20]->text(), QStringLiteral("2,50"));
    p.bdCampo[22]->setText(QStringLiteral("4,00"));
    p.bdCampo[23]->setText(QStringLiteral("3"));
    salir(p.bdCampo[23]);
    EXPECT_EQ(p.bdCampo[22]->text(), QStringLiteral("4,00"));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

// A header figure that is no number within its bound is said on leaving,
// and the field takes back what it held when it was entered.
TEST_F(TeclasVentanaTicket, AHeaderFigureThatIsNoNumberIsSaidAndTheFieldKeepsItsValue)
{
    struct Caso {
        const char* nombre;
        // Index into bdCampo: 20 and 22 hold rates, 21 and 23 amounts.
        int campo;
        const char* tecleado;
    };
    // Each text fails in its own way. "12abc" would pass as 12 in a parser that stops at the first
    // letter, and "nan" is text that number parsers, Qt's among them, can accept as a
    // floating-point value.
    const Caso casos[] = {
        {"discount rate with letters", 20, "12abc"},
        {"discount rate past 100", 20, "150"},
        {"discount amount past the bound", 21, "99999999999"},
        {"tip rate below 0", 22, "-5"},
        {"tip amount that is no number", 23, "nan"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmTicket1024 p;
        abrir(p, 1);
        // A line gives the ticket a total other than zero, so the comparison at the end can notice
        // a wrong figure that slipped into the sum.
        p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
        QLineEdit* campo = p.bdCampo[c.campo];
        campo->setText(QStringLiteral("2,00"));
        // Sent after 2,00 is in the field, because entering is the moment that fixes which value
        // comes back. Sent earlier, it would restore the previous text.
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &entra);
        const QString total = p.etiImportes[8]->text();
        campo->setText(QString::fromLatin1(c.tecleado));
        // The answer is queued before the field is left, since the message box comes up during
        // that call and needs its reply then.
        dialogos().responder(Respuesta::Aceptar);
        salir(campo);
        EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Número incorrecto.")});
        EXPECT_EQ(campo->text(), QStringLiteral("2,00"));
        EXPECT_EQ(p.etiImportes[8]->text(), total);
        // Clears the recorded texts; otherwise the next case would find two messages where it
        // expects exactly one.
        dialogos().reiniciar();
    }
}

// --- Ctrl+G -------------------------------------------------------------------

TEST_F(TeclasVentanaTicket, CtrlGStoresTheSaleAtItsTotalAndTheClosingCountsIt)
{
    // Follows one sale from the key to the cash closing: the window stores it, the header row is
    // read back with SQL, and the closing is then calculated from the database and not from the
    // window.
    frmTicket1024 p;
    abrir(p, 1);
    ASSERT_EQ(p.bdCampo[0]->text(), QStringLiteral("10000002"));
    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    // An amount given shown from before (as a recalled parked ticket shows it).
    p.etiImportes[3]->setText(QStringLiteral("5,00"));
    // The 5,00 set above must not end up in the stored sale: the header has to hold 12,10 as the
    // amount given.
    EXPECT_FALSE(pulsar(p.gridArticulos, Qt::Key_G, Qt::ControlModifier));

    // The placeholder takes the column name, so each check reads one column of the row that this
    // sale has just created.
    const QString cabecera = QStringLiteral("SELECT [%1] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002");
    EXPECT_EQ(valor(cabecera.arg(QStringLiteral("Forma de Pago"))).toString(), QStringLiteral("Efectivo"));
    // The total, 10 + 21 % = 12,10, given.
    EXPECT_DOUBLE_EQ(valor(cabecera.arg(QStringLiteral("Entrega"))).toDouble(), 12.1);
    EXPECT_FALSE(valor(cabecera.arg(QStringLiteral("Aplazado"))).toBool());
    EXPECT_EQ(p.Panel(4), QStringLiteral("Cerrado"));

    EntradaCierreCaja e;
    e.CajaActual = 1;
    e.dia = QDate(2024, 3, 15);
    AjustesImportes aj;
    aj.MonedaPrincipal = 2;
    aj.NumDecimalesEuros = 2;
    aj.TiposIVA = {21, 10, 4, 0, 0};
    const ResultadoCierreCaja r = calcula_cierre_caja(empresa->bd(), e, aj);
    // Keeps only the rows of this ticket, as the closing may list others. Comparing the whole list
    // with a single entry shows that the sale counts once, as cash and at its full total.
    QStringList filas;
    for (const FilaCierreCaja& f : r.filas)
        if (f.clase == ClaseFilaCierre::Ticket && f.numero == 10000002)
            filas << QStringLiteral("%1 %2").arg(f.formaPago).arg(f.importe, 0, 'f', 2);
    EXPECT_EQ(filas, QStringList{"Efectivo 12.10"});
}

TEST_F(TeclasVentanaTicket, CtrlGOnAStoredTicketLeftAsItWasStoresNothing)
{
    frmTicket1024 p;
    abrir(p, 2, QStringLiteral("20000003"));
    // Read before the key and compared afterwards, so the test does not depend on which amount the
    // stored ticket carries.
    const QVariant antes = valor(QStringLiteral("SELECT [Entrega] FROM [Cabecera Tickets de Venta] WHERE [Numero]=20000003"));
    pulsar(p.gridArticulos, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(valor(QStringLiteral("SELECT [Entrega] FROM [Cabecera Tickets de Venta] WHERE [Numero]=20000003")), antes);
    EXPECT_FALSE(p.TicketModificado);
}

// --- line buttons and their log -------------------------------------------------

TEST_F(TeclasVentanaTicket, LineButtonsLogWhatLeavesTheTicket)
{
    // A parked ticket of till 2, lines CORTE 15, TINTE 30 and PEINADO 2 × 12,50.
    ticket(20000005, 777, true);
    linea(20000005, 1, QStringLiteral("CORTE"), 1, 15);
    linea(20000005, 2, QStringLiteral("TINTE"), 1, 30);
    linea(20000005, 3, QStringLiteral("PEINADO"), 2, 12.5);
    frmTicket1024 p;
    abrir(p, 2, QStringLiteral("20000005"));
    ASSERT_EQ(p.Panel(4), QStringLiteral("Aplazado"));
    // Taken from the window and not written as a fixed number, because the log rows must carry the
    // employee selected there.
    const qint32 camarero = ExtraerCodigo(p.comEmpleado->currentText());

    // PEINADO from 2 to 1: 1 removed at 12,50.
    irALinea(p, 3);
    // The number shown here is the operand of the line buttons: first choose the line, then set
    // the number, then click.
    p.etiNumero->setText(QStringLiteral("1"));
    p.btnArtCantidad->click();
    EXPECT_EQ(p.modeloLineas->Celda(3, ColCantidad), QStringLiteral("1,00"));
    // The click uses the number up, so the next button cannot apply it a second time by accident.
    EXPECT_TRUE(p.etiNumero->text().isEmpty());
    // TINTE from 30 to 25 on 1 unit: (30 − 25) × 1 = 5.
    irALinea(p, 2);
    p.etiNumero->setText(QStringLiteral("25"));
    p.btnArtPrecio->click();
    // A raise leaves no record.
    p.etiNumero->setText(QStringLiteral("40"));
    // The current line is still TINTE, now at 25, so 40 is a raise and must add nothing to the
    // log.
    p.btnArtPrecio->click();
    // CORTE deleted: its price and amount, 15.
    irALinea(p, 1);
    p.btnArtEliminar->click();
    EXPECT_EQ(p.modeloLineas->Celda(1, ColArticulo), QStringLiteral("TINTE"));

    const QString c = QString::number(camarero);
    // Rows come in the order of the clicks: 3 for the quantity, 4 for the price, 2 for the
    // deletion. PEINADO loses 1 × 12,50 = 12,50 and TINTE 5,00. The deletion is logged with
    // quantity 0,00 and the full 15,00 as its total.
    EXPECT_EQ(logTicket(), (QStringList{"3 " + c + " 20000005 PEINADO 1,00 12,50 12,50 12,50",
                                        "4 " + c + " 20000005 TINTE 1,00 30,00 25,00 5,00",
                                        "2 " + c + " 20000005 CORTE 0,00 15,00 15,00 15,00"}));
}

TEST_F(TeclasVentanaTicket, ARefusedLineDeletionWritesNoRow)
{
    // A closed ticket, and a parked one already issued.
    frmTicket1024 cerrado;
    abrir(cerrado, 2, QStringLiteral("20000003"));
    irALinea(cerrado, 1);
    cerrado.btnArtEliminar->click();
    EXPECT_EQ(cerrado.modeloLineas->Celda(1, ColArticulo), QStringLiteral("CORTE"));

    ticket(20000006, 777, true);
    linea(20000006, 1, QStringLiteral("CORTE"), 1, 15);
    // Written straight into the table before the window opens, so the ticket loads as already
    // issued although it is still parked.
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [SerieE]='T24', [NumeroE]=1 "
                                         "WHERE [Numero]=20000006"));
    frmTicket1024 emitido;
    abrir(emitido, 2, QStringLiteral("20000006"));
    irALinea(emitido, 1);
    dialogos().responder(Respuesta::Aceptar);
    emitido.btnArtEliminar->click();
    EXPECT_EQ(dialogos().textos(), QStringList{"Este documento ya ha sido emitido, no se puede alterar"});
    EXPECT_EQ(emitido.modeloLineas->Celda(1, ColArticulo), QStringLiteral("CORTE"));
    // Both windows write to the same log, so this one check at the end covers the two refusals.
    EXPECT_TRUE(logTicket().isEmpty());
}

TEST_F(TeclasVentanaTicket, TheDrawerButtonLogsTheOpening)
{
    frmTicket1024 p;
    abrir(p, 1);
    const qint32 camarero = ExtraerCodigo(p.comEmpleado->currentText());
    // No drawer is configured on this machine: the drawer says so, and both
    // records are written all the same.
    dialogos().responder(Respuesta::Aceptar);
    p.btnCajon->click();
    // Only the number of messages is checked, not their wording.
    EXPECT_EQ(dialogos().textos().size(), 1);
    // Operation 5 belongs to no line, so the reference is empty and all amounts are zero. The
    // number is that of the new ticket on the screen, which has not been stored yet.
    EXPECT_EQ(logTicket(), QStringList{QStringLiteral("5 %1 10000002  0,00 0,00 0,00 0,00").arg(camarero)});
    EXPECT_EQ(valor(QStringLiteral("SELECT [Descripcion] FROM [Logusuarios]")).toString(), QStringLiteral("Abrir Cajon"));
}

// --- utility buttons ------------------------------------------------------------

TEST_F(TeclasVentanaTicket, TheStationMoveChangesOnlyTheStoredTicketOnAChoice)
{
    // Reads the station of the same stored ticket all through the test, also while the second
    // window works on a new one.
    const QString sql = QStringLiteral("SELECT [Puesto] FROM [Cabecera Tickets de Venta] WHERE [Numero]=20000003");
    frmTicket1024 p;
    abrir(p, 2, QStringLiteral("20000003"));
    ASSERT_EQ(valor(sql).toInt(), 2);
    // The hook stands in for the floor plan. An empty text means that nothing was chosen, and the
    // station must stay at 2.
    p.ElegirPuestoComedor = [](frmTicket1024&) { return QString(); };
    p.btnCalculadora->click();
    EXPECT_EQ(valor(sql).toInt(), 2);
    p.ElegirPuestoComedor = [](frmTicket1024&) { return QStringLiteral("1"); };
    p.btnCalculadora->click();
    EXPECT_EQ(valor(sql).toInt(), 1);
    // A global flag: left raised, it would still apply to windows opened later.
    EXPECT_FALSE(CambiandoPuesto);

    // A new ticket is not stored: no stored ticket changes.
    frmTicket1024 nuevo;
    abrir(nuevo, 2);
    ASSERT_TRUE(nuevo.CreandoTicket);
    // The stored ticket is at station 1 by now, so a choice of 2 that reached it by mistake would
    // show in the last check.
    nuevo.ElegirPuestoComedor = [](frmTicket1024&) { return QStringLiteral("2"); };
    nuevo.btnCalculadora->click();
    EXPECT_EQ(valor(sql).toInt(), 1);
}

TEST_F(TeclasVentanaTicket, ThePrintKeyPrintsOnlyClosedTickets)
{
    ticket(20000005, 777, true);
    // Shared by both halves: the single entry expected at the end also proves that the parked
    // ticket printed nothing.
    QStringList impresos;
    {
        // The block closes the parked ticket's window before the closed one opens, so only one of
        // them is alive to receive the second key.
        frmTicket1024 aplazado;
        abrir(aplazado, 2, QStringLiteral("20000005"));
        aplazado.ImprimirTicket = [&](qint32 f, qint64 n) { impresos << QStringLiteral("%1:%2").arg(f).arg(n); };
        dialogos().responder(Respuesta::Aceptar);
        pulsar(aplazado.gridArticulos, Qt::Key_I, Qt::ControlModifier);
        EXPECT_EQ(dialogos().textos(), QStringList{"Solo se pueden imprimir tickets cerrados."});
    }
    frmTicket1024 cerrado;
    abrir(cerrado, 2, QStringLiteral("20000003"));
    cerrado.ImprimirTicket = [&](qint32 f, qint64 n) { impresos << QStringLiteral("%1:%2").arg(f).arg(n); };
    pulsar(cerrado.gridArticulos, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(impresos, QStringList{QStringLiteral("%1:20000003").arg(cerrado.FormatoTicket)});
}

TEST_F(TeclasVentanaTicket, OtherDataSwitchesTwice)
{
    frmTicket1024 p;
    abrir(p, 1);
    p.btnMasDatos->click();
    EXPECT_EQ(p.btnMasDatos->Caption(), QStringLiteral("Ver TPV Táctil"));
    // isHidden tells whether the control itself was hidden. isVisible would be false in any case
    // here, because the window around it is never shown.
    EXPECT_TRUE(p.tabArticulos->isHidden());
    p.btnMasDatos->click();
    EXPECT_EQ(p.btnMasDatos->Caption(), QStringLiteral("Ver Otros Datos"));
    EXPECT_FALSE(p.tabArticulos->isHidden());
}

} // namespace

namespace {

TEST_F(TeclasVentanaTicket, ANumberTypedIntoANewTicketShowsThatStoredTicket)
{
    frmTicket1024 p;
    abrir(p, 2);
    ASSERT_TRUE(p.CreandoTicket);
    // Setting the text looks nothing up by itself; the stored ticket is loaded when the field is
    // left.
    p.bdCampo[0]->setText(QStringLiteral("20000003"));
    salir(p.bdCampo[0]);
    EXPECT_FALSE(p.CreandoTicket);
    EXPECT_EQ(p.modeloLineas->Celda(1, ColArticulo), QStringLiteral("CORTE"));
    // A ticket of another till is left alone: the new ticket stays.
    frmTicket1024 otra;
    abrir(otra, 2);
    // This ticket belongs to till 1 while the window works on till 2.
    otra.bdCampo[0]->setText(QStringLiteral("10000001"));
    salir(otra.bdCampo[0]);
    EXPECT_TRUE(otra.CreandoTicket);
}

TEST_F(TeclasVentanaTicket, TypingIntoAHeaderFieldMarksTheStoredTicketChanged)
{
    frmTicket1024 p;
    abrir(p, 2, QStringLiteral("20000003"));
    ASSERT_FALSE(p.TicketModificado);
    ASSERT_FALSE(p.btnTerminar->isEnabled());
    // The field is enabled by hand because Qt does not give the focus or key presses to a disabled
    // control.
    p.bdCampo[20]->setEnabled(true);
    p.bdCampo[20]->setFocus();
    // Sent without pulsar, whose recorder would swallow the press before the field could take the
    // character. It has to be a real key, since QLineEdit signals typed edits separately from text
    // set by the program.
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QApplication::sendEvent(p.bdCampo[20], &tecla);
    EXPECT_TRUE(p.TicketModificado);
    // While changes are pending the number field is locked, so another ticket cannot be called up
    // over them.
    EXPECT_FALSE(p.bdCampo[0]->isEnabled());
    EXPECT_TRUE(p.btnTerminar->isEnabled());
    EXPECT_TRUE(p.btnCancelar->isEnabled());
}

TEST_F(TeclasVentanaTicket, TheKeypadButtonFillsTheAmountFieldLastUsed)
{
    frmTicket1024 p;
    abrir(p, 1);
    {
        // Right after opening no amount field had the focus: nothing opens.
        pruebas::Conductor nada;
        p.btnTeclado->click();
    }
    // Entering a field is what makes it the target of the keypad button, kept in CampoActual.
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(p.bdCampo[22], &entra);
    ASSERT_EQ(p.CampoActual, 22);
    {
        pruebas::Conductor conductor;
        // Registered before the click because the keypad opens during it; the handler presses 8
        // and accepts, which gives 8,00 in the tip rate.
        conductor.cuando<frmCantidadPrecio>([](frmCantidadPrecio& k) {
            k.on_btnNumero_clicked(8);
            k.on_btnAceptar_clicked();
        });
        p.btnTeclado->click();
    }
    EXPECT_EQ(p.bdCampo[22]->text(), QStringLiteral("8,00"));
}

TEST_F(TeclasVentanaTicket, EditingTheFirstDescriptionHighlightsTheLastLine)
{
    frmTicket1024 p;
    abrir(p, 2, QStringLiteral("20000003"));
    irALinea(p, 1);
    {
        pruebas::Conductor conductor;
        conductor.cuando<frmTeclado>([](frmTeclado& t) {
            t.on_btnNumero_clicked(0); // a blank
            t.on_btnAceptar_clicked();
        });
        p.btnArtDescripcion->click();
    }
    EXPECT_EQ(p.modeloLineas->Celda(1, ColDescripcion), QStringLiteral("CORTE servicio "));
    EXPECT_EQ(p.gridArticulos->currentIndex().row() + 1, 3);
}

} // namespace
