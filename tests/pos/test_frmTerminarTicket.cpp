// The payment window driven as the cashier drives it: rows touched, the
// keypad, OK and Cancel, Enter and Escape, the customer picker, the print
// and drawer panel, the pole display, and both cash machines (a simulated
// CashGuard control and a fake Cashlogy connector on 127.0.0.1).

#include "ApoyoPos.h"
#include "apoyo/MaquinasFalsas.h"
#include "apoyo/Pseudoterminal.h"
#include "cash/devices/Cashlogy.h"
#include "cash/devices/ModCashGuard.h"
#include "cash/devices/Visor.h"
#include "platform/print/Impresoras.h"
#include "platform/settings/Configuracion.h"
#include "pos/ventanas/frmTerminarTicket.h"
#include "printing/CanalTicket.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace brv;
using pruebas::esperarHasta;

namespace {

// Common ground for the payment window tests: abrir() builds and shows a window, teclear() and
// clicFila() act on it as the cashier would, and importes(), repartos() and resultadosVacios()
// turn its state into values that one assertion can compare. The two cash machine fixtures below
// build on it.
class Pago : public pruebas::ConPuntoVenta {
protected:
    // Ticket data goes in before show(), because the window takes it up while opening: its total
    // label, rows and error dialogs are checked right after this call. A cliente of 0 stands for
    // no customer chosen, and modelo "100" selects the compact layout.
    std::unique_ptr<frmTerminarTicket> abrir(const char* total, qint32 cliente = 0, bool cuenta = false,
                                             const QString& modelo = QString())
    {
        auto v = std::make_unique<frmTerminarTicket>();
        v->modelo = modelo;
        v->NumeroTicket = QStringLiteral("T-77");
        v->TotalTicket = QString::fromUtf8(total);
        v->ClienteTicket = cliente;
        v->EntregaCuenta = cuenta;
        // A scripted queue stands in for the customer picker. A call takes the next answer from
        // the front, and an empty queue answers with an empty string, which the window treats as a
        // declined choice. The lambda captures the fixture, so the window must not outlive the
        // test body.
        v->ElegirCliente = [this] {
            ++llamadasSelector;
            return respuestasSelector.isEmpty() ? QString() : respuestasSelector.takeFirst();
        };
        v->show();
        v->activateWindow();
        // EXPECT and not ASSERT, since a fatal gtest assertion returns without a value and cannot
        // be used in a function that returns the window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(v.get()));
        return v;
    }
    // Finds the row by the text of column 0 and clicks the middle of that cell on the table's
    // viewport, where a Qt item view receives its mouse events. The click thus goes through the
    // real selection handling, and a misspelt name fails the test instead of passing silently.
    static void clicFila(frmTerminarTicket& v, const QString& nombre)
    {
        for (int i = 0; i < v.lvFormaPago->rowCount(); ++i)
            if (v.lvFormaPago->item(i, 0)->text() == nombre) {
                const QRect r = v.lvFormaPago->visualRect(v.lvFormaPago->model()->index(i, 0));
                QTest::mouseClick(v.lvFormaPago->viewport(), Qt::LeftButton, {}, r.center());
                return;
            }
        ADD_FAILURE() << "no row " << nombre.toStdString();
    }
    // Keypad buttons: digits, "." the separator, "C" clear, "<" backspace, "-" minus.
    static void teclear(frmTerminarTicket& v, const QString& teclas)
    {
        // A digit indexes btnNumero by its own value, and entry 10 is the separator, so "12.5"
        // presses 1, 2, separator, 5 and the row shows "12,5". Characters outside this list are
        // skipped without a failure, a comma included.
        for (const QChar c : teclas) {
            if (c.isDigit())
                v.btnNumero[size_t(c.digitValue())]->click();
            else if (c == QLatin1Char('.'))
                v.btnNumero[10]->click();
            else if (c == QLatin1Char('C'))
                v.btnLimpiar->click();
            else if (c == QLatin1Char('<'))
                v.btnBorrar->click();
            else if (c == QLatin1Char('-'))
                v.cmdmenos->click();
        }
    }
    // Joins the rows in table order as name=amount, for example "Efectivo=12,5|Tarjeta=37,50".
    // Comparing the whole string also catches a row that changed when it should not have.
    static QString importes(const frmTerminarTicket& v)
    {
        QStringList r;
        for (int i = 0; i < v.lvFormaPago->rowCount(); ++i)
            r << v.lvFormaPago->item(i, 0)->text() + QLatin1Char('=') + v.lvFormaPago->item(i, 1)->text();
        return r.join(QLatin1Char('|'));
    }
    // Lays the three name and amount pairs out as six fields. Unused pairs stay as empty fields,
    // so a sale paid one way reads "Efectivo|20,00||||" and an untouched window reads as five bare
    // separators.
    static QString repartos(const frmTerminarTicket& v)
    {
        return QStringList{v.NombreFP1, v.ImporteFP1, v.NombreFP2, v.ImporteFP2, v.NombreFP3, v.ImporteFP3}.join(
            QLatin1Char('|'));
    }
    // True while nothing has been handed back to the caller: no acceptance, customer, payment
    // split or print choice. A refused or cancelled sale must satisfy it, since a single leftover
    // field could be taken for a paid ticket.
    static bool resultadosVacios(const frmTerminarTicket& v)
    {
        return !v.Eleccion && v.Resultado1.isEmpty() && v.FormaPago.isEmpty() && v.ImporteEntrega.isEmpty() &&
               repartos(v) == QStringLiteral("|||||") && !v.ImprimirTicket1 && v.ImprimirModelo1.isEmpty() &&
               v.ImprimirFormato1.isEmpty();
    }

    // Starts at zero for every test because gtest builds a new fixture each time. A test that
    // loops over cases has to reset it itself.
    int llamadasSelector = 0;
    QStringList respuestasSelector;
};

// Follows a total of 50,00 split three ways. Leaving cash at 12,5 gives the card 50 - 12,5 =
// 37,50; lowering the card to 30 leaves 50 - 12,5 - 30 = 7,50 for Bizum. Typed amounts keep the
// text as typed, while computed ones carry two decimals.
TEST_F(Pago, PagoEnTresFormasConLasFilasDelPuntoDeVenta)
{
    auto v = abrir("50,00");
    EXPECT_EQ(importes(*v), QStringLiteral("Efectivo=|Tarjeta=|Bizum=|Cheque="));
    EXPECT_EQ(v->etiTotal->text(), QStringLiteral("50,00"));
    EXPECT_FALSE(v->etiEntrega->isVisible());

    teclear(*v, QStringLiteral("12.5"));
    clicFila(*v, QStringLiteral("Tarjeta"));
    EXPECT_EQ(importes(*v), QStringLiteral("Efectivo=12,5|Tarjeta=37,50|Bizum=0|Cheque=0"));
    teclear(*v, QStringLiteral("C30"));
    clicFila(*v, QStringLiteral("Bizum"));
    EXPECT_EQ(importes(*v), QStringLiteral("Efectivo=12,5|Tarjeta=30|Bizum=7,50|Cheque=0"));
    EXPECT_EQ(v->etiCambio->text(), QStringLiteral("0,00"));

    v->btnAceptar->click();
    EXPECT_TRUE(v->Eleccion);
    EXPECT_FALSE(v->isVisible());
    // With no customer given, a sale that is fully paid comes back with a generic code: 9001 here,
    // where card and Bizum take part, and 9000 in the tests that pay in cash alone.
    EXPECT_EQ(v->Resultado1, QStringLiteral("9001"));
    EXPECT_EQ(v->FormaPago, QStringLiteral("Bizum"));
    EXPECT_EQ(v->ImporteEntrega, QStringLiteral("50,00"));
    EXPECT_EQ(repartos(*v), QStringLiteral("Efectivo|12,5|Tarjeta|30|Bizum|7,50"));
    EXPECT_TRUE(v->ImprimirTicket1);
    // Nothing set up: the PDF file is the printer offered.
    EXPECT_EQ(v->ImprimirModelo1, QStringLiteral("[Windows]. Archivo PDF"));
    EXPECT_EQ(v->ImprimirFormato1, QStringLiteral("1 - Ticket estrecho"));
    EXPECT_TRUE(dialogos().textos().isEmpty());
    EXPECT_EQ(llamadasSelector, 0);
}

// Payment methods that cannot be read are told, and the sale is not taken
// from what was read in part: neither Aceptar nor the cash machine's button
// accepts it; Cancel leaves it unpaid.
TEST_F(Pago, FormasDePagoQueNoSePuedenLeerNoCobran)
{
    // The table is renamed before the window opens, because the payment methods are read during
    // opening. From then on the window has to remember that the reading failed, even though it
    // stays on screen.
    pruebas::RenombrarTabla(empresa->ruta(QStringLiteral("01.MDB")), QStringLiteral("Formas de Pago"),
                            QStringLiteral("Formas apartadas"));
    // Queued ahead of abrir(), since the error dialog appears inside that call and needs its
    // answer ready.
    dialogos().responder(Respuesta::Aceptar);
    auto v = abrir("20,00");
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Se ha producido el error")));
    // Clears the opening error from the record, so that the list compared below holds just the two
    // refusals.
    dialogos().reiniciar();

    teclear(*v, QStringLiteral("20"));
    dialogos().responder(Respuesta::Aceptar);
    v->btnAceptar->click();
    dialogos().responder(Respuesta::Aceptar);
    // click() fires an enabled button whether or not it is shown, so the cash machine path can be
    // tried with no machine set up. It has to refuse with the same text as Aceptar.
    v->cmdlogyc->click();
    const QString rechazo = QStringLiteral("No se han podido leer las formas de pago: el ticket no se cobra.\n"
                                           "Cancele y vuelva a intentarlo.");
    EXPECT_EQ(dialogos().textos(), QStringList({rechazo, rechazo}));
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(resultadosVacios(*v));
    v->btnCancelar->click();
    EXPECT_TRUE(resultadosVacios(*v));
}

// A real customer is required when the payment is short of the total or the sale is on account,
// even if an on-account sale is paid in full. Codes 0 and 9000 both count as generic. The total is
// 20,00 in each case, so "5" is short and "20" is not.
TEST_F(Pago, ClienteDeUnPagoCortoOACuenta)
{
    const QString aviso = QStringLiteral("Tiene que asignar un cliente para este ticket.");
    const QString corto = QStringLiteral("La cantidad entregada es menor que el total.");
    // The selector list holds the picker's answers in order, and its length is also the number of
    // times the picker must open. The mensajes list likewise sets how many dialog answers are
    // queued.
    struct Caso {
        const char* nombre;
        const char* teclas;
        qint32 cliente;
        bool cuenta;
        QStringList selector;
        bool aceptado;
        const char* resultado;
        QStringList mensajes;
    };
    // Messages carry the reason on the first line and the request for a customer on the second. An
    // on-account sale that is fully paid has no reason to give, so its text begins with the line
    // break. Picking 9000 brings a second message, not a second picker.
    const Caso casos[] = {
        {"corto_con_cliente_real", "5", 25, false, {}, true, "25", {}},
        {"corto_generico_elige_cliente", "5", 0, false, {QStringLiteral("37")}, true, "37",
         {corto + QLatin1Char('\n') + aviso}},
        {"corto_generico_sin_elegir", "5", 9000, false, {QString()}, false, "", {corto + QLatin1Char('\n') + aviso}},
        {"corto_generico_elige_otro_generico", "5", 0, false, {QStringLiteral("9000")}, false, "",
         {corto + QLatin1Char('\n') + aviso,
          QStringLiteral("El cliente elegido es un cliente genérico.") + QLatin1Char('\n') + aviso}},
        {"a_cuenta_pagado_con_generico", "20", 0, true, {QStringLiteral("37")}, true, "37", {QLatin1Char('\n') + aviso}},
        {"a_cuenta_con_cliente_real", "20", 25, true, {}, true, "25", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Dialog record, call counter and picker answers belong to the fixture and survive from
        // case to case, so they are reset before the window opens.
        dialogos().reiniciar();
        for (qsizetype i = 0; i < c.mensajes.size(); ++i)
            dialogos().responder(Respuesta::Aceptar);
        llamadasSelector = 0;
        respuestasSelector = c.selector;
        auto v = abrir("20,00", c.cliente, c.cuenta);
        teclear(*v, QString::fromUtf8(c.teclas));
        v->btnAceptar->click();
        EXPECT_EQ(v->Eleccion, c.aceptado);
        EXPECT_EQ(v->isVisible(), !c.aceptado);
        EXPECT_EQ(v->Resultado1, QString::fromUtf8(c.resultado));
        EXPECT_EQ(dialogos().textos(), c.mensajes);
        // Catches both a picker that opens when a real customer is already set and one that opens
        // again after a bad choice.
        EXPECT_EQ(llamadasSelector, int(c.selector.size()));
        if (!c.aceptado)
            EXPECT_TRUE(resultadosVacios(*v));
    }
}

// Both ways out are tried with a payment already entered and moved to the card row, so the empty
// results show that nothing typed reaches the caller.
TEST_F(Pago, CancelarYEscapeDejanTodoVacio)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "escape" : "cancelar");
        auto v = abrir("20,00");
        teclear(*v, QStringLiteral("20"));
        clicFila(*v, QStringLiteral("Tarjeta"));
        // Escape goes to the table and not to the window itself, because the cashier's last click
        // was on a row and the key has to work from there.
        if (escape)
            QTest::keyClick(v->lvFormaPago, Qt::Key_Escape);
        else
            v->btnCancelar->click();
        EXPECT_FALSE(v->isVisible());
        EXPECT_TRUE(resultadosVacios(*v));
    }
}

// Amount keys count when they carry the keypad modifier, while Backspace, C and Return act without
// it. The 7 sent without the modifier must leave "12,5" unchanged. The keypad's period is entered
// as a comma.
TEST_F(Pago, TeclasDelTecladoNumericoYEnter)
{
    auto v = abrir("20,00");
    QTest::keyClick(v->lvFormaPago, Qt::Key_1, Qt::KeypadModifier);
    QTest::keyClick(v->lvFormaPago, Qt::Key_2, Qt::KeypadModifier);
    QTest::keyClick(v->lvFormaPago, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(v->lvFormaPago, Qt::Key_5, Qt::KeypadModifier);
    // The digits of the main keyboard are not amounts.
    QTest::keyClick(v->lvFormaPago, Qt::Key_7);
    EXPECT_EQ(v->Pago().Filas()[0].importe, QStringLiteral("12,5"));
    // Removes one character of the text, so "12,5" becomes "12," with the separator left hanging.
    // C then sets the row to "0" and not to an empty text.
    QTest::keyClick(v->lvFormaPago, Qt::Key_Backspace);
    EXPECT_EQ(v->Pago().Filas()[0].importe, QStringLiteral("12,"));
    QTest::keyClick(v->lvFormaPago, Qt::Key_C);
    EXPECT_EQ(v->Pago().Filas()[0].importe, QStringLiteral("0"));
    teclear(*v, QStringLiteral("25"));
    QTest::keyClick(v->lvFormaPago, Qt::Key_Return);
    EXPECT_TRUE(v->Eleccion);
    EXPECT_EQ(v->Resultado1, QStringLiteral("9000"));
    // The amount handed over is reported as given, 25,00 against a total of 20,00; it is not cut
    // down to what was owed.
    EXPECT_EQ(v->ImporteEntrega, QStringLiteral("25,00"));
}

// Moving to another row depends on what the old row holds. A row that covers the whole total is
// emptied and its payment moves along; a row that falls short keeps its amount and the new row
// gets the rest, as 5 on the card leaves 15,00 for Bizum.
TEST_F(Pago, ClicEnLaFilaSeleccionadaYFlechas)
{
    auto v = abrir("20,00");
    teclear(*v, QStringLiteral("5"));
    // A click on the row already selected puts what is owed on it.
    clicFila(*v, QStringLiteral("Efectivo"));
    EXPECT_EQ(importes(*v), QStringLiteral("Efectivo=20,00|Tarjeta=0|Bizum=0|Cheque=0"));
    // The arrow keys move the payment as a click does.
    QTest::keyClick(v->lvFormaPago, Qt::Key_Down);
    EXPECT_EQ(importes(*v), QStringLiteral("Efectivo=0|Tarjeta=20,00|Bizum=0|Cheque=0"));
    teclear(*v, QStringLiteral("C5"));
    clicFila(*v, QStringLiteral("Tarjeta"));
    EXPECT_EQ(importes(*v), QStringLiteral("Efectivo=0|Tarjeta=20,00|Bizum=0|Cheque=0"));
    teclear(*v, QStringLiteral("C5"));
    clicFila(*v, QStringLiteral("Bizum"));
    EXPECT_EQ(importes(*v), QStringLiteral("Efectivo=0|Tarjeta=5|Bizum=15,00|Cheque=0"));
}

// With this setting the first row opens already holding the total, so a sale can be accepted with
// no key pressed.
TEST_F(Pago, EntregaAsignadaYDisposicionCompacta)
{
    ajuste("OpcionesTPV", "AsignarImporteEntrega", QStringLiteral("Si"));
    {
        auto v = abrir("20,00");
        EXPECT_EQ(v->Pago().Filas()[0].importe, QStringLiteral("20,00"));
        EXPECT_EQ(v->etiCambio->text(), QStringLiteral("0,00"));
        // The first digit replaces the assigned amount instead of being added to it: "20,00"
        // becomes "5", not "20,005".
        teclear(*v, QStringLiteral("5"));
        EXPECT_EQ(v->Pago().Filas()[0].importe, QStringLiteral("5"));
        EXPECT_EQ(v->etiCambio->text(), QStringLiteral("0"));
    }
    // Model "100" is the compact layout. The payment table, totals and digit buttons are hidden,
    // while the minus button and the print box stay.
    auto v = abrir("20,00", 0, false, QStringLiteral("100"));
    for (QWidget* w : std::initializer_list<QWidget*>{v->lvFormaPago, v->etiTotal, v->etiCambio, v->etiEntrega,
                                                      v->btnLimpiar, v->btnBorrar})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    for (QPushButton* b : v->btnNumero)
        EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(v->frmNumeros->isVisible());
    EXPECT_TRUE(v->cmdmenos->isVisible());
    EXPECT_TRUE(v->chkImpresora1->isVisible());
    // Accepted without touching a row. It relies on the assigned amount covering the total in
    // cash, which is why the split holds one pair and the customer is the generic 9000.
    v->btnAceptar->click();
    EXPECT_TRUE(v->Eleccion);
    EXPECT_EQ(v->FormaPago, QStringLiteral("Efectivo"));
    EXPECT_EQ(repartos(*v), QStringLiteral("Efectivo|20,00||||"));
    EXPECT_EQ(v->Resultado1, QStringLiteral("9000"));
}

// ---------------------------------------------------------------- print and drawer panel

TEST_F(Pago, ModeloYFormatoPreseleccionados)
{
    // Stored settings go in through conexion, modelo and formato; what the two lists must then
    // show follows. The entry count is eight models, the installed printers and the PDF file: two
    // printers give 8 + 2 + 1 = 11, none gives 9.
    struct Caso {
        const char* nombre;
        QStringList impresoras;
        const char *conexion, *modelo, *formato;
        const char *modeloElegido, *formatoElegido;
        int entradas;
    };
    // A remembered system printer that is still installed wins over the stored model. A port
    // connection, or a printer that is gone while others are installed, falls back to "Epson
    // TM-U200", and an unknown format falls back to the narrow one.
    const Caso casos[] = {
        // The eight models, the installed printers and the PDF file; with
        // nothing set up the PDF file is chosen, shown by its name.
        {"sin_impresoras_los_ocho_modelos_y_el_pdf", {}, "", "", "", "Archivo PDF", "1 - Ticket estrecho", 9},
        {"impresora_recordada", {QStringLiteral("Oficina"), QStringLiteral("Recepcion")}, "[Windows]. Recepcion",
         "BPM", "2 - Ticket ancho", "[Windows]. Recepcion", "2 - Ticket ancho", 11},
        {"conexion_a_un_puerto", {QStringLiteral("Oficina")}, "COM 1", "BPM", "", "Epson TM-U200",
         "1 - Ticket estrecho", 10},
        {"modelo_sin_conexion", {}, "", "BPM", "", "BPM", "1 - Ticket estrecho", 9},
        {"impresora_y_formato_que_ya_no_existen", {QStringLiteral("Oficina")}, "[Windows]. Vieja", "",
         "9 - Borrado", "Epson TM-U200", "1 - Ticket estrecho", 10},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Replaces the system's printer query, so the list does not depend on the machine that
        // runs the tests. It is set before abrir(), as the window fills its list while opening.
        FijarConsultaImpresoras([&] { return c.impresoras; });
        ajuste("OpcionesTPV", "ConexionTicket1", QLatin1String(c.conexion));
        ajuste("OpcionesTPV", "TicketModelo", QLatin1String(c.modelo));
        ajuste("OpcionesTPV", "FormatoImpresora1", QLatin1String(c.formato));
        auto v = abrir("10,00");
        EXPECT_EQ(v->comTicketModelo1->count(), c.entradas);
        EXPECT_EQ(v->comTicketModelo1->currentText(), QLatin1String(c.modeloElegido));
        EXPECT_EQ(v->comTicketFormato1->count(), 2);
        EXPECT_EQ(v->comTicketFormato1->currentText(), QLatin1String(c.formatoElegido));
    }
}

// Checks that the text the window hands back is one that the ticket channel can read, and that a
// later window recognises it as the remembered printer.
TEST_F(Pago, LaImpresoraElegidaLlegaAlCanalDeTickets)
{
    FijarConsultaImpresoras([] { return QStringList{QStringLiteral("Oficina"), QStringLiteral("Recepcion")}; });
    auto v = abrir("10,00");
    teclear(*v, QStringLiteral("10"));
    // Entries 0 to 7 are the models, 8 is Oficina and 9 is Recepcion. The assertion after
    // accepting stops the test if that order ever changes.
    v->comTicketModelo1->setCurrentIndex(9);
    v->btnAceptar->click();
    ASSERT_EQ(v->ImprimirModelo1, QStringLiteral("[Windows]. Recepcion"));
    // What the ticket screen stores after printing is what the channel reads.
    ajuste("OpcionesTPV", "TicketModelo", v->ImprimirModelo1);
    ajuste("OpcionesTPV", "ConexionTicket1", v->ImprimirModelo1);
    // The channel has to strip the "[Windows]. " prefix and keep the bare printer name.
    EXPECT_EQ(ImpresoraTicket::De(false).impresora, QStringLiteral("Recepcion"));
    auto otra = abrir("10,00");
    EXPECT_EQ(otra->comTicketModelo1->currentText(), QStringLiteral("[Windows]. Recepcion"));
}

// A sale that cannot be printed is refused before it is taken, with a message saying what to
// change. Clearing the print box has to lift the refusal in the same window, without starting the
// payment again.
TEST_F(Pago, UnaImpresoraOUnFormatoQueFaltanSeDicenAntesDeCobrarYSinImprimirSeCobra)
{
    const QString elegir = " Elija al cobrar un ticket una impresora del sistema o «Archivo PDF». O desmarque «Imprimir "
                           "en Impresora Tickets» para cobrar sin imprimir.";
    struct Caso {
        const char* nombre;
        int modelo;        // the entry chosen; -1 the one preselected
        const char* puerto;
        bool sinFormatos;  // the company has no ticket format: none can be chosen
        QString aviso;     // "" when the sale is accepted
    } casos[] = {
        {"modelo_sin_puerto", 0, "", false, "No hay ninguna impresora de tickets configurada." + elegir},
        {"puerto_sin_dispositivo", 0, "COM 7", false,
         "La impresora de tickets del puerto COM 7 no está conectada a este equipo." + elegir},
        {"el_pdf_siempre_esta", -1, "", false, ""},
        // Said with the kind and where formats are made, whatever the printer.
        {"ningun_formato_de_tickets", -1, "", true,
         "No hay ningún formato de impresión de Tickets de Venta. Los formatos se hacen en Utilidades > Formatos de "
         "Impresión de Documentos. O desmarque «Imprimir en Impresora Tickets» para cobrar sin imprimir."},
    };
    FijarConsultaImpresoras([] { return QStringList(); });
    // Maps the port name to a device path that does not exist, so COM 7 is configured yet not
    // connected. An empty port leads to the other message, that no printer is configured.
    ajuste("Puertos", "COM 7", "/no-existe/tty-brinvaloto");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ajuste("OpcionesTPV", "TicketPuerto", QLatin1String(c.puerto));
        // The deletion is not undone between cases, so the case without formats has to stay last
        // in the table.
        if (c.sinFormatos)
            empresa->bd().Execute(
                QStringLiteral("DELETE FROM [Formatos Impresion Documentos] WHERE [Fichero]='Tickets de Venta'"));
        auto v = abrir("10,00");
        if (c.sinFormatos)
            EXPECT_EQ(v->comTicketFormato1->count(), 0);
        teclear(*v, QStringLiteral("10"));
        if (c.modelo >= 0)
            v->comTicketModelo1->setCurrentIndex(c.modelo);
        if (!c.aviso.isEmpty())
            dialogos().responder(Respuesta::Aceptar);
        // The refusal must come out of this click with Eleccion still false, otherwise the ticket
        // would count as paid while its printing was impossible.
        v->btnAceptar->click();
        EXPECT_EQ(dialogos().textos(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso})
            << dialogos().textos().join('|').toStdString();
        EXPECT_EQ(v->Eleccion, c.aviso.isEmpty());
        // The window stays open after a refusal with the amount still entered, which is what lets
        // a second click accept the sale.
        if (!c.aviso.isEmpty()) {
            // Without printing the sale goes on.
            v->chkImpresora1->setChecked(false);
            v->btnAceptar->click();
            EXPECT_TRUE(v->Eleccion);
            EXPECT_FALSE(v->ImprimirTicket1);
        }
        dialogos().reiniciar();
    }
    // Empties the port mapping, so the broken device does not reach tests that run later.
    ajuste("Puertos", "COM 7", QString());
}

// Printing starts ticked unless the setting says "No", so an absent value and "Preguntar" both
// tick it. The drawer works the other way round and needs an explicit "Si".
TEST_F(Pago, CasillasPorDefecto)
{
    struct Caso {
        const char* imprimir;
        const char* abrir;
        bool imprime, abre;
    };
    const Caso casos[] = {
        {nullptr, nullptr, true, false},
        {"Preguntar", "No", true, false},
        {"Si", "Si", true, true},
        {"No", "Si", false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.imprimir ? c.imprimir : "ausente");
        // Both settings are removed first, so that a null in the table really means absent and not
        // the value of the previous case.
        BorrarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("ImprimirTickets"));
        BorrarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("AbrirTickets"));
        if (c.imprimir)
            ajuste("OpcionesTPV", "ImprimirTickets", QLatin1String(c.imprimir));
        if (c.abrir)
            ajuste("OpcionesTPV", "AbrirTickets", QLatin1String(c.abrir));
        auto v = abrir("10,00");
        teclear(*v, QStringLiteral("10"));
        EXPECT_EQ(v->chkImpresora1->isChecked(), c.imprime);
        EXPECT_EQ(v->chkCajon->isChecked(), c.abre);
        // Unticks the drawer before accepting, so that the click leaves just the print choice to
        // be checked.
        v->chkCajon->setChecked(false);
        v->btnAceptar->click();
        EXPECT_EQ(v->ImprimirTicket1, c.imprime);
    }
}

// A pseudoterminal takes the place of the display's serial port, and the bytes written when the
// sale is accepted are compared exactly.
TEST_F(Pago, ElVisorMuestraElTotalAlAceptar)
{
    pruebas::Pseudoterminal pty;
    ASSERT_TRUE(pty.valido());
    ASSERT_TRUE(AplicarModeloVisor(QStringLiteral("Visor BPM 2 líneas")));
    ajuste("Puertos", "COM 2", pty.nombre());
    ajuste("OpcionesTPV", "ActivarVisor", QStringLiteral("Si"));
    IniciarVisor();
    // Takes the 11 bytes sent at start-up off the line. Left there, they would come first in the
    // next read and shift the comparison.
    pty.leer(11);
    auto v = abrir("20,00");
    teclear(*v, QStringLiteral("20"));
    v->btnAceptar->click();
    EXPECT_TRUE(v->Eleccion);
    // Line 1 (4,1,80,49,23) then line 2 (4,1,80,69,23), each padded to 20 characters.
    const QByteArray linea1 = QByteArray("\x04\x01\x50\x31\x17") + "TOTAL               ";
    // Command bytes and text are separate literals on purpose: written together, the "20" after
    // \x17 would be read as further hexadecimal digits. Five command bytes and 20 characters make
    // 25 bytes a line, 50 in all.
    const QByteArray linea2 = QByteArray("\x04\x01\x50\x45\x17") + "20,00               ";
    EXPECT_EQ(pty.leer(int(linea1.size() + linea2.size())), linea1 + linea2);
}

// A display that cannot be opened fails twice, once at start-up with an exception and again on
// accepting with a message. Neither may stop the sale, so Eleccion is true although the total was
// not shown.
TEST_F(Pago, UnVisorQueFallaNoImpideLaVenta)
{
    ASSERT_TRUE(AplicarModeloVisor(QStringLiteral("Visor BPM 2 líneas")));
    ajuste("Puertos", "COM 2", QStringLiteral("/nonexistent/visor"));
    ajuste("OpcionesTPV", "ActivarVisor", QStringLiteral("Si"));
    EXPECT_THROW(IniciarVisor(), ErrorVisor);
    dialogos().responder(Respuesta::Aceptar);
    auto v = abrir("20,00");
    teclear(*v, QStringLiteral("20"));
    v->btnAceptar->click();
    EXPECT_TRUE(v->Eleccion);
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().first().startsWith(QStringLiteral("No se ha podido mostrar el total en el visor")));
}

// ---------------------------------------------------------------- CashGuard

class PagoCashGuard : public Pago {
protected:
    // The simulator is handed over to the shared CashGuard window, and sim keeps a plain pointer
    // to it, taken before the move. The machine has to be in place before a payment window opens.
    void SetUp() override
    {
        Pago::SetUp();
        ajuste("Opciones", "ActivarCashGuard", QStringLiteral("Si"));
        auto s = std::make_unique<pruebas::SimuladorCashGuard>();
        sim = s.get();
        FijarCashGuardCompartido(std::make_unique<frmCashGuard>(std::move(s)));
    }
    // Releases the shared window and the simulator it owns, then zeroes the global amount so the
    // next test does not start with this one's cash. After this sim must not be used.
    void TearDown() override
    {
        FijarCashGuardCompartido(nullptr);
        ImporteCashGuard = 0;
        Pago::TearDown();
    }
    // The machine reports an amount and the window's poll shows it.
    void maquina(frmTerminarTicket& v, qint32 centimos)
    {
        // Amounts are in cents, so 1250 is 12,50. The window reads them by polling, so the helper
        // waits until the figure has arrived; checking straight away would still see the old one.
        sim->alImporte(centimos);
        ASSERT_TRUE(esperarHasta([&] { return v.Pago().CentimosEfectivo() == centimos; }));
    }
    pruebas::SimuladorCashGuard* sim = nullptr;
};

// The keypad is off while the machine counts the cash. Accepting stays closed at 10,00 of 12,50
// and opens at 12,50, and Enter must obey the same limit as the disabled button.
TEST_F(PagoCashGuard, EnterNoAceptaHastaCubrirElTotal)
{
    ImporteCashGuard = 777; // left by the sale before
    auto v = abrir("12,50");
    EXPECT_FALSE(v->frmNumeros->isEnabled());
    // Waits for the first poll to fill the row. It must show 0 and not the 7,77 left in the global
    // by an earlier sale.
    ASSERT_TRUE(esperarHasta([&] { return !v->Pago().Filas()[0].importe.isEmpty(); }));
    EXPECT_EQ(v->Pago().Filas()[0].importe, QStringLiteral("0"));
    EXPECT_FALSE(v->btnAceptar->isEnabled());
    QTest::keyClick(v->lvFormaPago, Qt::Key_Return);
    EXPECT_FALSE(v->Eleccion);
    EXPECT_TRUE(v->isVisible());

    maquina(*v, 1000);
    EXPECT_FALSE(v->btnAceptar->isEnabled());
    maquina(*v, 1250);
    EXPECT_EQ(v->Pago().Filas()[0].importe, QStringLiteral("12,5"));
    EXPECT_TRUE(v->btnAceptar->isEnabled());
    QTest::keyClick(v->lvFormaPago, Qt::Key_Return);
    EXPECT_TRUE(v->Eleccion);
    // A single logged call also proves that the refused Enter asked nothing of the machine.
    EXPECT_EQ(sim->llamadas, QStringList{QStringLiteral("amountDueCG(1250,T-77,0,) con importe 0")});
}

// The machine is asked for the sale's total, 1250 cents, however much was put in: giving 20,00 or
// 500,00 does not raise the request. The 50000 cents exceed 32767, the largest signed 16-bit
// value.
TEST_F(PagoCashGuard, ImporteQueSePideALaMaquina)
{
    struct Caso {
        const char* nombre;
        qint32 centimos;
        QStringList llamadas;
    };
    const Caso casos[] = {
        {"efectivo_exacto", 1250, {QStringLiteral("amountDueCG(1250,T-77,0,) con importe 0")}},
        {"con_cambio_se_pide_el_total", 2000, {QStringLiteral("amountDueCG(1250,T-77,0,) con importe 0")}},
        {"por_encima_de_327_67", 50000, {QStringLiteral("amountDueCG(1250,T-77,0,) con importe 0")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The simulator is shared by all the cases, so its log is emptied to keep the previous
        // request out of the comparison.
        sim->llamadas.clear();
        auto v = abrir("12,50");
        maquina(*v, c.centimos);
        v->btnAceptar->click();
        EXPECT_TRUE(v->Eleccion);
        EXPECT_EQ(sim->llamadas, c.llamadas);
    }
}

// Choosing another row fixes the cash counted so far, gives the card 20 - 8 = 12,00 and turns the
// keypad back on. The machine is then asked for the 800 cents of cash and not for the total.
TEST_F(PagoCashGuard, ParteEnEfectivoYParteConTarjeta)
{
    auto v = abrir("20,00");
    maquina(*v, 800);
    clicFila(*v, QStringLiteral("Tarjeta"));
    EXPECT_TRUE(v->btnAceptar->isEnabled());
    EXPECT_TRUE(v->frmNumeros->isEnabled());
    EXPECT_EQ(importes(*v), QStringLiteral("Efectivo=8|Tarjeta=12,00|Bizum=0|Cheque=0"));
    // The poll has stopped: a later figure of the machine changes nothing.
    sim->alImporte(900);
    // Gives a poll that was still running the time to show the 9,00, so the unchanged 8 means that
    // it stopped.
    pruebas::pausa(250);
    EXPECT_EQ(v->Pago().Filas()[0].importe, QStringLiteral("8"));
    v->btnAceptar->click();
    EXPECT_TRUE(v->Eleccion);
    EXPECT_EQ(sim->llamadas, QStringList{QStringLiteral("amountDueCG(800,T-77,0,) con importe 0")});
}

// With no cash entered, the click puts the whole total on the card, and accepting must not call
// the machine.
TEST_F(PagoCashGuard, PagoConTarjetaNoUsaLaMaquina)
{
    auto v = abrir("20,00");
    clicFila(*v, QStringLiteral("Tarjeta"));
    v->btnAceptar->click();
    EXPECT_TRUE(v->Eleccion);
    EXPECT_EQ(v->Resultado1, QStringLiteral("9001"));
    EXPECT_TRUE(sim->llamadas.isEmpty());
}

// ---------------------------------------------------------------- Cashlogy

class PagoCashlogy : public Pago {
protected:
    // CashlogyPreparado is a global, so it is cleared here and again in TearDown. A test starts
    // with the machine unprepared and calls conectarPreparado() if it needs it ready.
    void SetUp() override
    {
        Pago::SetUp();
        pruebas::prepararEnlaceCashlogy(peer, 2000);
        ajuste("Opciones", "ActivarCashLogy", QStringLiteral("Si"));
        CashlogyPreparado = false;
    }
    void TearDown() override
    {
        pruebas::soltarEnlaceCashlogy();
        CashlogyPreparado = false;
        Pago::TearDown();
    }
    void conectarPreparado() { pruebas::conectarCashlogyPreparado(peer); }
    // Builds the exact charge request the connector must receive, with the amount in cents in its
    // fourth field: 12,50 gives "#C#1700001#1#1250#0#0#0#0#0#1#0#0#".
    static QByteArray cobro(qint64 centimos)
    {
        return "#C#1700001#1#" + QByteArray::number(centimos) + "#0#0#0#0#0#1#0#0#";
    }

    pruebas::ConectorFalso peer;
};

// With this machine, the charge button replaces Aceptar and takes over its caption. The sale is
// accepted when the machine answers, not when the button is pressed.
TEST_F(PagoCashlogy, ElBotonDeCobroOcupaElLugarDeAceptar)
{
    conectarPreparado();
    auto v = abrir("12,50");
    EXPECT_TRUE(v->cmdlogyc->isVisible());
    EXPECT_FALSE(v->btnAceptar->isVisible());
    EXPECT_EQ(v->cmdlogyc->text(), QStringLiteral("&Aceptar"));
    teclear(*v, QStringLiteral("12.5"));
    // Enter presses the charge button: the machine is asked, not bypassed.
    QTest::keyClick(v->lvFormaPago, Qt::Key_Return);
    ASSERT_TRUE(esperarHasta([&] { return peer.recibio(cobro(1250)); }));
    // The request is out but the connector has not replied, so the sale must still be open.
    // Accepting here would count cash that the machine may fail to take.
    EXPECT_FALSE(v->Eleccion);
    peer.enviar("#0#1250#0#0#0#");
    ASSERT_TRUE(esperarHasta([&] { return v->Eleccion; }));
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(v->FormaPago, QStringLiteral("Efectivo"));
    EXPECT_EQ(v->Resultado1, QStringLiteral("9000"));
    EXPECT_TRUE(dialogos().textos().isEmpty());
}

// Four outcomes of a charge: a low-level warning still counts as paid, a generic error refuses
// with a message, busy warns and goes on waiting for the next reply, and another error ends the
// wait without paying or saying anything.
TEST_F(PagoCashlogy, RespuestasDeLaMaquina)
{
    struct Caso {
        const char* nombre;
        QList<QByteArray> respuestas;
        bool aceptado;
        QStringList mensajes;
    };
    const Caso casos[] = {
        {"nivel_bajo_es_cobro", {"#WR:LEVEL#1250#0#0#0#"}, true, {}},
        {"error_generico_no_es_cobro", {"#ER:GENERIC#1250#0#0#0#"}, false, {CobroCashlogyTicket::TextoFallida()}},
        {"ocupada_avisa_una_vez_y_sigue_esperando", {"#ER:BUSY#", "#0#1250#0#0#0#"}, true,
         {CobroCashlogyTicket::TextoOcupada()}},
        {"otra_respuesta_no_cobra", {"#ER:NOTE#1250#0#0#0#"}, false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Drops the cash window of the previous case, so that each reply is tried on a new
        // connection. The matching cut on the connector's side is at the end of the loop.
        fmCashLogy::Descargar();
        conectarPreparado();
        for (qsizetype i = 0; i < c.mensajes.size(); ++i)
            dialogos().responder(Respuesta::Aceptar);
        auto v = abrir("12,50");
        teclear(*v, QStringLiteral("12.5"));
        v->cmdlogyc->click();
        ASSERT_TRUE(esperarHasta([&] { return peer.recibio(cobro(1250)); }));
        for (const QByteArray& r : c.respuestas) {
            peer.enviar(r);
            // Leaves time for a reply to be read before the next one is sent. The busy warning has
            // to be handled on its own before the success that follows it.
            pruebas::pausa(300);
        }
        EXPECT_EQ(v->Eleccion, c.aceptado);
        EXPECT_EQ(v->isVisible(), !c.aceptado);
        // Whatever the final answer was, the waiting timer must have stopped.
        EXPECT_FALSE(v->tmrlogyc->isActive());
        EXPECT_EQ(dialogos().textos(), c.mensajes);
        dialogos().reiniciar();
        peer.cortar();
    }
}

// Once the machine has taken the cash, a sale held up by the missing customer must be finished
// without charging again. The picker is declined the first time and gives customer 37 the second.
TEST_F(PagoCashlogy, TrasCobrarNoSeCobraOtraVezAlRepetir)
{
    conectarPreparado();
    const QString mensaje = QStringLiteral("La cantidad entregada es menor que el total.\n"
                                           "Tiene que asignar un cliente para este ticket.");
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    respuestasSelector = {QString(), QStringLiteral("37")};
    auto v = abrir("20,00");
    teclear(*v, QStringLiteral("5"));
    v->cmdlogyc->click();
    // The charge is for the 5,00 entered in cash, 500 cents, not for the total of 20,00.
    ASSERT_TRUE(esperarHasta([&] { return peer.recibio(cobro(500)); }));
    peer.enviar("#0#500#0#0#0#");
    // The machine has taken 5,00; the picker is declined and the window stays.
    ASSERT_TRUE(esperarHasta([&] { return llamadasSelector == 1; }));
    EXPECT_FALSE(v->Eleccion);
    EXPECT_TRUE(v->isVisible());
    // Empties the connector's record, so that anything found in it after the second click would be
    // a second charge.
    peer.recibido.clear();

    v->cmdlogyc->click();
    pruebas::pausa(200);
    EXPECT_TRUE(peer.recibido.isEmpty());
    EXPECT_EQ(llamadasSelector, 2);
    EXPECT_TRUE(v->Eleccion);
    EXPECT_EQ(v->Resultado1, QStringLiteral("37"));
    EXPECT_EQ(dialogos().textos(), (QStringList{mensaje, mensaje}));
}

TEST_F(PagoCashlogy, ImportesGrandesYSinEfectivo)
{
    conectarPreparado();
    {
        // Above 327,67 the whole amount is charged.
        auto v = abrir("500,00");
        teclear(*v, QStringLiteral("500"));
        v->cmdlogyc->click();
        ASSERT_TRUE(esperarHasta([&] { return peer.recibio(cobro(50000)); }));
        peer.enviar("#0#50000#0#0#0#");
        ASSERT_TRUE(esperarHasta([&] { return v->Eleccion; }));
    }
    // Forgets the 500,00 charge, so the emptiness checked at the end speaks for the card payment
    // alone.
    peer.recibido.clear();
    // A card payment accepts at once, without the machine.
    auto v = abrir("20,00");
    clicFila(*v, QStringLiteral("Tarjeta"));
    v->cmdlogyc->click();
    EXPECT_TRUE(v->Eleccion);
    EXPECT_EQ(v->FormaPago, QStringLiteral("Tarjeta"));
    // A request would take a moment to arrive over the socket, so the pause comes before
    // concluding that none was sent.
    pruebas::pausa(100);
    EXPECT_TRUE(peer.recibido.isEmpty());
}

// Nothing calls conectarPreparado(), so the click has to end in one message, with no sale accepted
// and no timer left waiting for a reply.
TEST_F(PagoCashlogy, MaquinaNoPreparada)
{
    dialogos().responder(Respuesta::Aceptar);
    auto v = abrir("12,50");
    teclear(*v, QStringLiteral("12.5"));
    v->cmdlogyc->click();
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Cajón No iniciado Espere")});
    EXPECT_FALSE(v->Eleccion);
    EXPECT_FALSE(v->tmrlogyc->isActive());
}

} // namespace
