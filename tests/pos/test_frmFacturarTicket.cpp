// The ticket invoicing windows: the OK button's right and field checks, a
// conversion with its print question asked after the commit, a refused
// second attempt, and the ticket summary shown on leaving the field.

#include "ApoyoFacturarTicket.h"
#include "core/RegistroVentanas.h"
#include "pos/ventanas/frmFacturarTicket.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Ticket 20000100 (till 2 "Cabina", customer 1 "Ane Goñi", 2 × 12,10 at 21 %) and
// customer 7 with his NIF; the default invoice series "F24"; the user "ana" with right
// C72 unless a test takes it away.
class VentanaFacturar : public pruebas::ConEmpresa {
protected:
    // The base SetUp comes first because the later lines write through empresa, which the base
    // class provides. The rows describe one world shared by the tests: till, customers, ticket and
    // line must agree with the texts the tests expect, so changing a name, date or price here
    // changes the expected summaries and amounts further down.
    void SetUp() override
    {
        ConEmpresa::SetUp();
        pruebas::PrepararFacturacion(*empresa);
        empresa->datosEmpresa();
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("ana"), QString(), {QStringLiteral("C72")});
        empresa->usuario(QStringLiteral("luis"), QString(), {});
        // MonedaPrincipal is a global that outlives the test, so its former value is kept for
        // TearDown to put back. The value set here matches the Moneda of the ticket inserted
        // below.
        monedaAnterior_ = MonedaPrincipal;
        MonedaPrincipal = 2;
        empresa->insertar(QStringLiteral("Cajas"), {{"Codigo", 2}, {"Nombre", "Cabina"}});
        empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 1}, {"Razon Social", "Ane Goñi"}});
        // Customer 7 has a NIF, so the tests that invoice to him get no NIF question. The ticket
        // itself belongs to customer 1, so those tests also show that the invoice can go to a
        // customer other than the ticket's.
        empresa->insertar(QStringLiteral("Clientes"),
                          {{"Codigo", 7}, {"Razon Social", "Jon Etxeberria"}, {"NIF", "12345678Z"}});
        // Hora carries the date 1899-12-30, the zero day of Access dates, so the value stands for
        // a time of day alone. The summary test expects it back as 18:05:09 beside the date taken
        // from Fecha.
        empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"),
                          {{"Numero", 20000100}, {"Fecha", QDateTime(QDate(2024, 3, 14), QTime(0, 0))},
                           {"Hora", QDateTime(QDate(1899, 12, 30), QTime(18, 5, 9))}, {"Moneda", 2}, {"Cliente", 1},
                           {"Caja", 2}});
        // The price includes the VAT: 12.10 is 10.00 net plus 21 %, and two units make 24.20. Both
        // the receipt check and the summary's "Importe: 24,20" rest on this line.
        empresa->insertar(QStringLiteral("Lineas Tickets de Venta"),
                          {{"Numero", 20000100}, {"Linea", 1}, {"Cantidad", 2.0}, {"Precio", 12.10}, {"IVA", 21.0}});
    }
    // Empty functions replace the search and keyboard that some tests register. One of those
    // lambdas holds a reference to a local of its test, so it must not stay registered afterwards.
    // The base TearDown runs last, mirroring SetUp.
    void TearDown() override
    {
        MonedaPrincipal = monedaAnterior_;
        RegistrarBuscador({});
        RegistrarTeclado({});
        pruebas::OlvidarFacturacion();
        ConEmpresa::TearDown();
    }
    int monedaAnterior_ = 0;
    // The brackets let table names with spaces go into the SQL. Count(*) gives one row even for an
    // empty table, so the value is read without first checking that a row came back.
    int filas(const QString& tabla)
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT Count(*) FROM [") + tabla + QLatin1Char(']'));
        const int n = rs.value(0).toInt();
        rs.Close();
        return n;
    }
    // setText sends no key events, so the values go in exactly as given, past whatever the fields
    // do with typed keys. Field 1 takes the ticket number and field 5 the customer.
    static void rellenar(frmFacturarTicket& w, const QString& ticket, const QString& cliente)
    {
        w.bdCampo[1]->setText(ticket);
        w.bdCampo[5]->setText(cliente);
    }
};

// The ticket is typed with an extra leading zero and must still be found as 20000100, so the
// number is compared by value and not by its spelling.
TEST_F(VentanaFacturar, OkInvoicesAndAsksAboutPrintingOnceItIsWritten)
{
    frmFacturarTicket w;
    w.show();
    EXPECT_EQ(w.comOpcionesImpresion->currentText(), QStringLiteral("Preguntar"));
    rellenar(w, QStringLiteral("020000100"), QStringLiteral("7"));
    // The reply has to be queued before the click: mouseClick returns after the button's handler
    // has run, and by then the print question has already been asked and answered.
    dialogos().responder(Respuesta::No);
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    // ASSERT and not EXPECT, because the next lines read element 0 and would go out of range if no
    // question had been asked.
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QStringLiteral("Factura nº 1 creada correctamente.\n¿Desea imprimirla ahora?"));
    EXPECT_EQ(dialogos().preguntas()[0].titulo, QStringLiteral("Facturar un Ticket"));
    // The print question was answered No, yet the invoice exists: declining to print does not undo
    // it.
    EXPECT_EQ(filas(QStringLiteral("Cabecera Facturas de Venta")), 1);
    dao::Recordset rc = empresa->bd().OpenRecordset(QStringLiteral("SELECT [Importe] FROM [Recibos de Clientes]"));
    EXPECT_DOUBLE_EQ(rc.value(0).toDouble(), 24.20); // 2 × 10,00 net, plus 21 % VAT
    rc.Close();
    EXPECT_EQ(w.bdCampo[1]->text(), QString());
    EXPECT_EQ(w.bdCampo[5]->text(), QString());
    EXPECT_TRUE(w.isVisible()) << "the window stays open for the next ticket";
}

TEST_F(VentanaFacturar, ACustomerWithoutNifIsAskedForItAndKeepsIt)
{
    empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 9}, {"Razon Social", "Miren Arana"}});
    const QString pregunta =
        QStringLiteral("El cliente 9 - Miren Arana no tiene NIF y la factura debe llevarlo.\nEscriba su NIF:");
    frmFacturarTicket w;
    w.show();
    w.comOpcionesImpresion->setCurrentIndex(1); // "No": only the message

    // Left without a NIF: nothing is invoiced.
    rellenar(w, QStringLiteral("20000100"), QStringLiteral("9"));
    // Replies are used in the order they are queued: Cancelar answers the NIF question, and
    // Aceptar then closes the message saying that no invoice was made.
    dialogos().responder(Respuesta::Cancelar);
    dialogos().responder(Respuesta::Aceptar);
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    EXPECT_EQ(dialogos().textos(),
              QStringList({pregunta, QStringLiteral("No se ha hecho la factura: el cliente no tiene NIF.")}));
    EXPECT_EQ(filas(QStringLiteral("Cabecera Facturas de Venta")), 0);
    // Resetting drops the texts recorded so far, so the list compared after the second click
    // starts again with the NIF question.
    dialogos().reiniciar();

    // Given: kept on the customer, and the ticket is invoiced.
    dialogos().responderTexto(QStringLiteral(" 11111111h "));
    dialogos().responder(Respuesta::Aceptar);
    // The fields are not filled in again before this click, so the test also needs the window to
    // have kept ticket and customer after the cancelled question.
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    EXPECT_EQ(dialogos().textos(), QStringList({pregunta, QStringLiteral("Factura nº 1 creada correctamente.")}));
    EXPECT_EQ(filas(QStringLiteral("Cabecera Facturas de Venta")), 1);
    // The NIF was given as " 11111111h " and must be stored as "11111111H": spaces at both ends
    // removed and the letter in upper case.
    dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT [NIF] FROM [Clientes] WHERE [Codigo]=9"));
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("11111111H"));
    rs.Close();
}

// The ticket is checked before the customer is asked for a NIF: a ticket
// that cannot be invoiced is said at once, and nothing is asked or stored.
TEST_F(VentanaFacturar, ATicketThatCannotBeInvoicedIsSaidBeforeTheNifIsAsked)
{
    empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 9}, {"Razon Social", "Miren Arana"}});
    // This ticket is marked Facturado, but its Documento names a till closing instead of an
    // invoice. The expected message takes the date 14-03-2024 from that text. Compare the
    // second-invoice test, where the message names an invoice number.
    empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"),
                      {{"Numero", 20000101}, {"Caja", 2}, {"Facturado", true}, {"Documento", "Cierre caja 14-03-2024"}});
    struct Caso {
        const char* nombre;
        const char* ticket;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"a ticket that does not exist", "0999", "No se han encontrado el ticket num. 0999"},
        {"a ticket a closing took", "20000101",
         "El ticket num. 20000101 está incluido en el cierre de caja del 14-03-2024.\nNo se puede facturar."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmFacturarTicket w;
        w.show();
        rellenar(w, QString::fromLatin1(c.ticket), QStringLiteral("9"));
        dialogos().responder(Respuesta::Aceptar);
        QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
        // Comparing the whole list is what proves the order of the checks: a NIF question asked
        // before or after the message would add a second entry.
        EXPECT_EQ(dialogos().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(filas(QStringLiteral("Cabecera Facturas de Venta")), 0);
        dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT [NIF] FROM [Clientes] WHERE [Codigo]=9"));
        // A NIF that was never stored is null in the table, and toString turns that into an empty
        // string.
        EXPECT_EQ(rs.value(0).toString(), QString());
        rs.Close();
        dialogos().reiniciar();
    }
}

// The same window invoices the same ticket twice. The second attempt must be stopped by what the
// first one wrote, and the refusal names that invoice, number 1.
TEST_F(VentanaFacturar, ASecondInvoiceOfTheSameTicketIsRefused)
{
    frmFacturarTicket2 w;
    w.show();
    w.comOpcionesImpresion->setCurrentIndex(1); // "No": only the message
    rellenar(w, QStringLiteral("20000100"), QStringLiteral("7"));
    dialogos().responder(Respuesta::Aceptar);
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    // The fields are filled in again because a successful invoice empties them. Without this the
    // second click would stop at the empty ticket number and not reach the check under test.
    rellenar(w, QStringLiteral("20000100"), QStringLiteral("7"));
    dialogos().responder(Respuesta::Aceptar);
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    EXPECT_EQ(dialogos().textos(),
              QStringList({QStringLiteral("Factura nº 1 creada correctamente."),
                           QStringLiteral("El ticket num. 20000100 ya está facturado en la factura nº 1.\n"
                                          "No se puede facturar de nuevo.")}));
    EXPECT_EQ(filas(QStringLiteral("Cabecera Facturas de Venta")), 1);
}

// Shows the order of the checks by giving luis, who lacks C72, to both windows. The menu window
// stops him although both fields are filled in; the ticket-screen window lets him through to the
// field check, which the empty ticket number then reveals.
TEST_F(VentanaFacturar, OkChecksTheRightAndTheFieldsFirst)
{
    struct Caso {
        const char* nombre;
        const char* usuario;
        bool menu;
        const char* ticket;
        const char* cliente;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"the menu window needs right C72", "luis", true, "20000100", "7",
         "El usuario actual luis no tiene acceso a esta opción."},
        {"the ticket-screen window does not", "luis", false, "", "7", "Num. Ticket:. Campo a rellenar obligatorio."},
        {"an empty ticket number", "ana", true, "", "7", "Num. Ticket:. Campo a rellenar obligatorio."},
        {"an empty customer", "ana", true, "20000100", "", "Cliente:. Campo a rellenar obligatorio."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        UsuarioActual = QString::fromLatin1(c.usuario);
        // frmFacturarTicket2 derives from frmFacturarTicket, so one base pointer serves both kinds
        // and the rest of the loop is shared.
        std::unique_ptr<frmFacturarTicket> w(c.menu ? new frmFacturarTicket : new frmFacturarTicket2);
        w->show();
        rellenar(*w, QString::fromLatin1(c.ticket), QString::fromLatin1(c.cliente));
        dialogos().responder(Respuesta::Aceptar);
        QTest::mouseClick(w->btnAceptar, Qt::LeftButton);
        // A single message is expected per case, so the first check that fails must end the
        // attempt.
        EXPECT_EQ(dialogos().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(w->bdCampo[1]->text(), QString::fromLatin1(c.ticket)) << "the fields keep what was typed";
        EXPECT_EQ(filas(QStringLiteral("Cabecera Facturas de Venta")), 0);
        dialogos().reiniciar();
    }
}

// The message must repeat "0999" with its zero, as typed, and not the 999 it amounts to.
TEST_F(VentanaFacturar, ATicketNotFoundIsNamedAsTyped)
{
    frmFacturarTicket w;
    w.show();
    rellenar(w, QStringLiteral("0999"), QStringLiteral("7"));
    dialogos().responder(Respuesta::Aceptar);
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("No se han encontrado el ticket num. 0999")});
    // An unknown ticket number is cleared from the field, whereas a refusal over an empty field or
    // a missing right leaves the typed values in place.
    EXPECT_EQ(w.bdCampo[1]->text(), QString());
}

// The summary is filled in when the focus leaves the ticket field, so each case focuses the field,
// sets the text and moves the focus to the print options. An empty field and letters both count as
// a ticket that does not exist.
TEST_F(VentanaFacturar, LeavingTheTicketFieldShowsWhatTicketItIs)
{
    struct Caso {
        const char* nombre;
        const char* ticket;
        const char* resumen;
    };
    const Caso casos[] = {
        {"a ticket", "20000100",
         "Fecha: 14-03-2024  Hora: 18:05:09\nCaja: 2 - Cabina\nCliente: 1 - Ane Goñi\nImporte: 24,20"},
        {"no ticket", "", " ¡¡ NO EXISTE !! "},
        {"letters", "abc", " ¡¡ NO EXISTE !! "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmFacturarTicket w;
        w.show();
        // Qt gives the keyboard focus to a widget of the active window. Without this line the
        // setFocus calls would not bring the focus changes that the summary depends on.
        QApplication::setActiveWindow(&w);
        w.bdCampo[1]->setFocus();
        w.bdCampo[1]->setText(QString::fromLatin1(c.ticket));
        w.comOpcionesImpresion->setFocus();
        EXPECT_EQ(w.etiNombre[1]->text().toStdString(), std::string(c.resumen));
    }
}

// Each read of the summary made to fail (its table renamed) is told with the
// standard error box, and no summary, of this ticket or of another, stays
// beside the number; nothing is written.
TEST_F(VentanaFacturar, ASummaryThatCannotBeReadIsToldAndShowsNothing)
{
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    const QStringList tablas = {"Cabecera Tickets de Venta", "Lineas Tickets de Venta", "Cajas", "Clientes"};
    // Counts the rows of the four tables the summary reads and of the two invoice tables. It can
    // run only while the tables have their own names, since counting a renamed one would fail.
    const auto cuentas = [this, &tablas] {
        QList<int> n;
        for (const QString& t : tablas + QStringList{"Cabecera Facturas de Venta", "Lineas Facturas de Venta"})
            n << filas(t);
        return n;
    };
    const QList<int> antes = cuentas();
    for (const QString& tabla : tablas) {
        SCOPED_TRACE(tabla.toStdString());
        frmFacturarTicket w;
        w.show();
        QApplication::setActiveWindow(&w);
        w.bdCampo[1]->setFocus();
        w.bdCampo[1]->setText(QStringLiteral("20000100"));
        w.comOpcionesImpresion->setFocus();
        // A summary must be showing before the table is taken away. Otherwise the empty label
        // checked later would not prove that the old text had been removed.
        ASSERT_TRUE(w.etiNombre[1]->text().startsWith(QStringLiteral("Fecha: ")));
        pruebas::RenombrarTabla(empresa->bd(), fichero, tabla, tabla + QStringLiteral(" fuera"));
        dialogos().responder(Respuesta::Aceptar);
        // Going back into the field and out again reads the ticket anew, though its number has not
        // changed, and this time one of the four reads fails.
        w.bdCampo[1]->setFocus();
        w.comOpcionesImpresion->setFocus();
        ASSERT_EQ(dialogos().textos().size(), 1) << dialogos().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Se ha producido el error")))
            << dialogos().textos()[0].toStdString();
        EXPECT_EQ(w.etiNombre[1]->text(), QString());
        // The table gets its name back before the rows are counted, and before the next turn of
        // the loop, which needs a readable summary to start from.
        pruebas::RenombrarTabla(empresa->bd(), fichero, tabla + QStringLiteral(" fuera"), tabla);
        EXPECT_EQ(cuentas(), antes);
        dialogos().reiniciar();
    }
}

// Uses the ticket-screen window and leaves it once with the button and once with Escape pressed in
// the ticket field. Neither way may ask for confirmation.
TEST_F(VentanaFacturar, SalirAndEscapeCloseWithoutAsking)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "escape" : "salir");
        frmFacturarTicket2 w;
        w.show();
        QApplication::setActiveWindow(&w);
        if (escape)
            QTest::keyClick(w.bdCampo[1], Qt::Key_Escape);
        else
            QTest::mouseClick(w.btnCancelar, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(dialogos().preguntas().empty());
    }
}

// F4 in the ticket field opens the registered search, and the number chosen must bring its summary
// in both windows. In the ticket-screen window the focus stays in the field, so there the summary
// cannot depend on leaving it.
TEST_F(VentanaFacturar, ATicketChosenInTheSearchShowsItsSummary)
{
    struct Caso {
        const char* nombre;
        bool menu;
        bool focoEnTicket;
    };
    const Caso casos[] = {
        {"the menu window moves on to the customer", true, false},
        {"the ticket-screen window stays on the ticket", false, true},
    };
    PeticionBusqueda pedida;
    // Stands in for the search window: it keeps the request for the checks below and answers at
    // once as if ticket 20000100 had been chosen.
    RegistrarBuscador([&pedida](const PeticionBusqueda& p) {
        pedida = p;
        return ResultadoBusqueda{true, QStringLiteral("20000100"), QStringLiteral("14-03-2024")};
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::unique_ptr<frmFacturarTicket> w(c.menu ? new frmFacturarTicket : new frmFacturarTicket2);
        w->show();
        QApplication::setActiveWindow(w.get());
        w->bdCampo[1]->setFocus();
        QTest::keyClick(w->bdCampo[1], Qt::Key_F4);
        EXPECT_EQ(pedida.tabla, QStringLiteral("Cabecera Tickets de Venta"));
        EXPECT_EQ(pedida.Campo1, QStringLiteral("Numero"));
        EXPECT_EQ(w->bdCampo[1]->text(), QStringLiteral("20000100"));
        EXPECT_TRUE(w->etiNombre[1]->text().startsWith(QStringLiteral("Fecha: 14-03-2024  Hora: 18:05:09\n")));
        EXPECT_EQ(w->bdCampo[1]->hasFocus(), c.focoEnTicket);
    }
}

TEST_F(VentanaFacturar, TheKeyboardEditsTheFieldThatLastHadTheFocus)
{
    RegistrarTeclado([](int modelo, const QString& inicial) -> std::optional<QString> {
        EXPECT_EQ(modelo, 2);
        return inicial + QStringLiteral("7");
    });
    frmFacturarTicket w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.bdCampo[5]->setFocus();
    w.bdCampo[5]->setText(QStringLiteral("1"));
    dialogos().responder(Respuesta::No); // "El código 17 no existe. ¿Desea darlo de alta?" on leaving it
    QTest::mouseClick(w.btnTeclado, Qt::LeftButton);
    EXPECT_EQ(w.bdCampo[5]->text(), QStringLiteral("17"));
    EXPECT_EQ(w.bdCampo[1]->text(), QString());
    EXPECT_TRUE(w.bdCampo[5]->hasFocus());
    // Leaving the customer field checks its code. Customer 17 does not exist and the offer to
    // create it gets the queued No, so the label beside the field says so.
    w.bdCampo[1]->setFocus();
    EXPECT_EQ(w.etiNombre[5]->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
}

// Real key events are needed here, because the filter works on typed keys. "7a-1" leaves "71",
// while the ticket field keeps "12b" whole; a number with letters is reported there as not
// existing.
TEST_F(VentanaFacturar, TheCustomerFieldTakesDigitsOnly)
{
    frmFacturarTicket w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.bdCampo[5]->setFocus();
    QTest::keyClicks(w.bdCampo[5], QStringLiteral("7a-1"));
    EXPECT_EQ(w.bdCampo[5]->text(), QStringLiteral("71"));
    QTest::keyClicks(w.bdCampo[1], QStringLiteral("12b"));
    EXPECT_EQ(w.bdCampo[1]->text(), QStringLiteral("12b"));
}

} // namespace
