// The customer credit entry "Hacer nuevo abono", driven through the window
// offscreen: the credit row numbered in the chosen till's range, the
// customer's rate rewritten, the lists and their preselection, the
// mandatory amount, the customer's warning and the customer-file right.

#include "ApoyoPantallaTicket.h"

#include "core/AjustesFormato.h"
#include "core/LimitesValores.h"
#include "core/ModGlobales.h"
#include "platform/settings/Configuracion.h"
#include "pos/AbonosClientes.h"
#include "pos/modTicketPantalla.h"
#include "pos/ventanas/frmBono.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>
#include <functional>

using namespace brv;

namespace {

// The ticket-screen company (tickets 10000001 of till 1, 20000001 and
// 20000003 of till 2, customers 1, 2 and 777 "PELUQUERIA SOL" at rate 5)
// with tills 1, 2 and 3, the payment methods "Bizum" (shown at the point of
// sale) and "Cheque" (not shown), and customer 778 with a warning.
class BonoVentana : public pruebas::ConPantallaTicket {
protected:
    void SetUp() override
    {
        // Comes first because it sets up the company that the lines below fill.
        ConPantallaTicket::SetUp();
        // Saved before any test can change it, and put back in TearDown.
        formato_ = AjustesFormato();
        MonedaPrincipal = 2;
        NumDecimalesEuros = 2;
        // Clears the tills already there, so that exactly 1, 2 and 3 exist. The tests rely on till
        // 9 being absent and on till 3 being the last in the list.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Cajas]"));
        const std::pair<int, const char*> cajas[] = {{1, "Recepción"}, {2, "Cabinas"}, {3, "Tienda"}};
        for (const auto& [codigo, nombre] : cajas)
            empresa->insertar(QStringLiteral("Cajas"), {{"Codigo", codigo}, {"Nombre", QString::fromUtf8(nombre)}});
        // The two methods differ in the flag that decides whether the window lists them, so one
        // must appear and the other must not.
        empresa->insertar(QStringLiteral("Formas de Pago"), {{"Codigo", 1}, {"Nombre", "Bizum"}, {"Mostrar en TPV", true}});
        empresa->insertar(QStringLiteral("Formas de Pago"), {{"Codigo", 2}, {"Nombre", "Cheque"}, {"Mostrar en TPV", false}});
        empresa->insertar(QStringLiteral("Clientes"),
                          {{"Codigo", 778}, {"Razon Social", "ANA RUIZ"}, {"Aviso", QString::fromUtf8("Debe 20 €")}});
    }
    // Undoes the set-up in reverse order: the format first, then the company.
    void TearDown() override
    {
        AjustesFormato() = formato_;
        ConPantallaTicket::TearDown();
    }
    // Returns the first column of the first row, or an empty value when there is no row. The empty
    // value turns into 0, an empty text or false, so a check that expects one of these does not
    // prove that the row exists.
    QVariant valor(const QString& sql)
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(sql, dao::dbOpenSnapshot);
        const QVariant v = rs.Eof() ? QVariant() : rs.value(0);
        rs.Close();
        return v;
    }
    // The field name is put between brackets because several contain spaces, such as "Forma de
    // Pago".
    QVariant campoAbono(qint64 numero, const char* campo)
    {
        return valor(QStringLiteral("SELECT [%1] FROM [Cabecera Tickets de Venta] WHERE [Numero]=%2")
                         .arg(QString::fromUtf8(campo))
                         .arg(numero));
    }
    // Counts the tickets of all tills. Taken before and after a refused save, it shows that no row
    // was added under any number.
    int tickets() { return valor(QStringLiteral("SELECT COUNT(*) FROM [Cabecera Tickets de Venta]")).toInt(); }
    // Writes the customer and the till that the window preselects. The window reads them while it
    // is being built, so this has to be called before frmBono is created.
    static void recordar(const char* cliente, const char* caja)
    {
        GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"), QString::fromUtf8(cliente));
        GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja"), QString::fromUtf8(caja));
    }

private:
    std::remove_reference_t<decltype(AjustesFormato())> formato_;
};

TEST_F(BonoVentana, ACreditTakesTheNextNumberOfTheChosenTill)
{
    // The next ticket of each till's range, not the table's highest number
    // plus one (20000004 for all three).
    const std::pair<const char*, qint64> casos[] = {{"1", 10000002}, {"2", 20000004}, {"3", 30000001}};
    // The three saves go to the same company, one after another. Each till has its own range, so a
    // credit stored for one does not move the next number of another; till 3 has no tickets and
    // starts at 30000001.
    for (const auto& [caja, numero] : casos) {
        SCOPED_TRACE(caja);
        recordar("777", caja);
        frmBono v;
        v.bdCampo[4]->setText(QStringLiteral("25"));
        // The answer is prepared before the save, which shows a message and needs someone to close
        // it.
        dialogos().responder(Respuesta::Aceptar);
        ASSERT_EQ(v.GuardarAbono(), frmBono::ResultadoAbono::Guardado);
        EXPECT_EQ(dialogos().textos().last(), QStringLiteral("Abono realizado correctamente."));
        // The row is looked up by the expected number, so this checks the number and the till at
        // once.
        EXPECT_EQ(campoAbono(numero, "Caja").toInt(), QString::fromUtf8(caja).toInt());
    }
}

// A credit is kept in the ticket table as money given on account: the amount is in "Entrega" and
// "Cuenta" is set, with no article lines behind it. Code that adds up tickets can recognise it by
// these fields and by the note "Abono".
TEST_F(BonoVentana, TheCreditRowIsAnOnAccountTicketWithoutLines)
{
    recordar("777", "1");
    frmBono v;
    v.bdCampo[4]->setText(QStringLiteral("25"));
    dialogos().responder(Respuesta::Aceptar);
    ASSERT_EQ(v.GuardarAbono(), frmBono::ResultadoAbono::Guardado);

    EXPECT_EQ(campoAbono(10000002, "Cliente").toInt(), 777);
    EXPECT_DOUBLE_EQ(campoAbono(10000002, "Entrega").toDouble(), 25);
    EXPECT_TRUE(campoAbono(10000002, "Cuenta").toBool());
    EXPECT_FALSE(campoAbono(10000002, "Aplazado").toBool());
    EXPECT_EQ(campoAbono(10000002, "Notas").toString(), QStringLiteral("Abono"));
    EXPECT_EQ(campoAbono(10000002, "Forma de Pago").toString(), QStringLiteral("Efectivo"));
    EXPECT_EQ(campoAbono(10000002, "Puesto").toInt(), 0);
    EXPECT_EQ(campoAbono(10000002, "Personas").toInt(), 1);
    // Only the day is compared; the time stored with it is left open.
    EXPECT_EQ(campoAbono(10000002, "Fecha").toDateTime().date(), QDate(2024, 3, 15));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM [Lineas Tickets de Venta] WHERE [Numero]=10000002").toInt(), 0);
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente")), QStringLiteral("777"));
}

// The rate list does not follow the chosen customer: it opens at 1 although customer 777 has rate
// 5. Saving writes whatever the list shows, so a credit saved without touching the list changes
// the customer's rate to 1.
TEST_F(BonoVentana, TheCustomersRateBecomesTheChosenOneEvenWhenLeftAtOne)
{
    recordar("777", "1");
    frmBono v;
    // The test makes sense only if the list really opens at 1, so it stops here otherwise.
    ASSERT_EQ(v.comTarifa->currentText(), QStringLiteral("1"));
    v.bdCampo[4]->setText(QStringLiteral("10"));
    dialogos().responder(Respuesta::Aceptar);
    ASSERT_EQ(v.GuardarAbono(), frmBono::ResultadoAbono::Guardado);

    // Rate 5 before; the list left at "1" writes 1.
    EXPECT_EQ(valor("SELECT [Tarifa] FROM [Clientes] WHERE [Codigo]=777").toInt(), 1);
}

TEST_F(BonoVentana, ANegativeAmountByCardIsShownWithTheCurrencyDecimalsAndStoredNegative)
{
    recordar("777", "1");
    frmBono v;
    v.comFormaPago->setCurrentText(QStringLiteral("Tarjeta"));
    v.comTarifa->setCurrentText(QStringLiteral("3"));
    // Typed with one decimal. The save rewrites the field with the two decimals of the currency,
    // as "-12,50", and stores the number -12.5 with its sign.
    v.bdCampo[4]->setText(QStringLiteral("-12,5"));
    dialogos().responder(Respuesta::Aceptar);
    ASSERT_EQ(v.GuardarAbono(), frmBono::ResultadoAbono::Guardado);

    EXPECT_EQ(v.bdCampo[4]->text(), QStringLiteral("-12,50"));
    EXPECT_DOUBLE_EQ(campoAbono(10000002, "Entrega").toDouble(), -12.5);
    EXPECT_EQ(campoAbono(10000002, "Forma de Pago").toString(), QStringLiteral("Tarjeta"));
    EXPECT_EQ(valor("SELECT [Tarifa] FROM [Clientes] WHERE [Codigo]=777").toInt(), 3);
}

// An empty field has its own result, FaltaImporte, apart from ImporteNoValido for a text that is
// no valid amount.
TEST_F(BonoVentana, AnEmptyAmountIsAskedForAndNothingIsStored)
{
    recordar("777", "1");
    const int antes = tickets();
    frmBono v;
    dialogos().responder(Respuesta::Aceptar);

    EXPECT_EQ(v.GuardarAbono(), frmBono::ResultadoAbono::FaltaImporte);

    // Exactly one message: the request for the amount, with no "saved" message after it.
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QStringLiteral("Importe:. Campo a rellenar obligatorio."));
    EXPECT_EQ(dialogos().preguntas()[0].titulo, QStringLiteral("Hacer nuevo abono"));
    EXPECT_EQ(tickets(), antes);
    // The rate must still be 5. The window opens with 1 in its list, so writing the rate before
    // checking the amount would show up here.
    EXPECT_EQ(valor("SELECT [Tarifa] FROM [Clientes] WHERE [Codigo]=777").toInt(), 5);
}

// An amount typed that is no number within bounds is refused: the field
// takes back the amount it showed before, nothing is stored, the window stays.
TEST_F(BonoVentana, AnAmountThatIsNoNumberWithinBoundsIsRefusedAndTheFieldKeepsItsValue)
{
    recordar("777", "1");
    const int antes = tickets();
    for (const QString& tecleado : {QStringLiteral("12abc"), QString(308, QLatin1Char('9')),
                                    QStringLiteral("1.000.000.001"), QStringLiteral("-")}) {
        SCOPED_TRACE(tecleado.left(20).toStdString());
        frmBono v;
        v.bdCampo[4]->setText(QStringLiteral("25"));
        // Leaving the field accepts the 25 and shows it as "25,00". That is the value the refused
        // text must give way to.
        v.on_bdCampo_LostFocus(4);
        v.bdCampo[4]->setText(tecleado);
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_EQ(v.GuardarAbono(), frmBono::ResultadoAbono::ImporteNoValido);
        EXPECT_EQ(dialogos().textos(), QStringList{"Número incorrecto."});
        EXPECT_EQ(v.bdCampo[4]->text(), QStringLiteral("25,00"));
        EXPECT_EQ(tickets(), antes);
        // Clears the messages of this pass, since the check above expects the list to hold exactly
        // one.
        dialogos().reiniciar();
    }
}

// The save itself refuses what is no credit, whoever calls it, and writes nothing.
TEST_F(BonoVentana, TheSaveRefusesWhatIsNoCreditAndWritesNothing)
{
    struct Caso {
        const char* mensaje;
        // Spoils one field of an otherwise valid credit, so the message can only come from that
        // field.
        std::function<void(AbonoCliente&)> estropear;
    };
    // The amount is refused when it is not a number, when it is infinite and when it is finite but
    // far out of bounds. The date is refused when empty and when it lies in the year 100. Till 9
    // and customer 999 are well-formed codes that are not in the company.
    const Caso casos[] = {
        {"El importe del abono no es válido.", [](AbonoCliente& a) { a.Importe = std::nan(""); }},
        {"El importe del abono no es válido.", [](AbonoCliente& a) { a.Importe = -HUGE_VAL; }},
        {"El importe del abono no es válido.", [](AbonoCliente& a) { a.Importe = 1e308; }},
        {"La fecha del abono no es válida.", [](AbonoCliente& a) { a.Momento = QDateTime(); }},
        {"La fecha del abono no es válida.", [](AbonoCliente& a) { a.Momento = QDateTime(QDate(100, 1, 1), QTime(9, 0)); }},
        {"La caja 9 no existe.", [](AbonoCliente& a) { a.Caja = 9; }},
        {"El cliente 999 no existe.", [](AbonoCliente& a) { a.Cliente = 999; }},
    };
    const int antes = tickets();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        AbonoCliente a;
        a.Cliente = 777;
        a.Caja = 1;
        a.FormaPago = QStringLiteral("Efectivo");
        a.Importe = 25;
        // Differs from the stored rate of 5, so a rate written before the refusal would be noticed
        // below.
        a.Tarifa = 2;
        a.Momento = QDateTime(QDate(2024, 3, 15), QTime(10, 30));
        c.estropear(a);
        // Caught by hand because the message is compared as well. Reaching the line after the call
        // means that the credit was stored, which is a failure.
        try {
            GuardarAbonoCliente(empresa->bd(), a);
            ADD_FAILURE() << "stored";
        } catch (const DatoNoValido& e) {
            EXPECT_EQ(e.descripcion(), QString::fromUtf8(c.mensaje));
        }
        // Checked after each case: neither the ticket nor the rate may be left half written.
        EXPECT_EQ(tickets(), antes);
        EXPECT_EQ(valor("SELECT [Tarifa] FROM [Clientes] WHERE [Codigo]=777").toInt(), 5);
    }
}

// A remembered code that is no longer in its list leaves the last entry selected. This differs
// from having none remembered, which gives customer 1 and till 1.
TEST_F(BonoVentana, ListsAndTheirPreselection)
{
    struct Caso {
        const char *nombre, *cliente, *caja, *clienteElegido, *cajaElegida;
    };
    const Caso casos[] = {
        {"RememberedCustomerAndTill", "777", "2", "777 - PELUQUERIA SOL", "2 - Cabinas"},
        // No customer remembered: customer 1. A till gone: the last till stays.
        {"NothingRememberedTakesCustomerOne", "", "9", "1 - CLIENTE CONTADO", "3 - Tienda"},
        // A remembered customer gone: the last customer stays.
        {"ACustomerGoneLeavesTheLast", "555", "", "778 - ANA RUIZ", "1 - Recepción"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        recordar(c.cliente, c.caja);
        frmBono v;
        EXPECT_EQ(v.comCliente->currentText(), QString::fromUtf8(c.clienteElegido));
        EXPECT_EQ(v.comCaja->currentText(), QString::fromUtf8(c.cajaElegida));
        EXPECT_EQ(v.comFormaPago->currentText(), QStringLiteral("Efectivo"));
        QStringList formas;
        for (int i = 0; i < v.comFormaPago->count(); ++i)
            formas << v.comFormaPago->itemText(i);
        // Cash and card come first, followed by the methods marked for the point of sale, so
        // "Cheque" must be missing.
        EXPECT_EQ(formas, (QStringList{"Efectivo", "Tarjeta", "Bizum"}));
        EXPECT_EQ(v.comTarifa->count(), 9);
    }
    // The third case opens on customer 778, who has a warning. Being preselected must not show it;
    // only a search does, as the next test checks.
    EXPECT_TRUE(dialogos().preguntas().empty());
}

// The warning belongs to the search: it appears when the search button brings back a customer who
// has one.
TEST_F(BonoVentana, ACustomerFoundWithAWarningShowsItEveryTime)
{
    recordar("1", "1");
    frmBono v;
    QString buscado = QStringLiteral("778");
    // Takes the place of the search window and returns the code found. It reads the variable by
    // reference, so a new value below changes what the second search finds.
    v.BuscarCliente = [&](frmBono&) { return buscado; };
    dialogos().responder(Respuesta::Aceptar);
    v.on_btnBuscar_clicked();
    EXPECT_EQ(v.ClienteElegido(), 778);
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QString::fromUtf8("AVISO: Debe 20 €"));
    EXPECT_EQ(dialogos().preguntas()[0].titulo, QStringLiteral("Cliente 778 - ANA RUIZ"));

    // A customer without a warning says nothing.
    buscado = QStringLiteral("777");
    v.on_btnBuscar_clicked();
    EXPECT_EQ(v.ClienteElegido(), 777);
    // Still the one message from the first search, so choosing 777 added none.
    EXPECT_EQ(dialogos().preguntas().size(), 1u);
}

// The user "ana" lacks the right to the customer file, so the button only shows the refusal, and
// the customer chosen in the window stays as it was.
TEST_F(BonoVentana, TheCustomerFileNeedsItsRight)
{
    recordar("777", "1");
    frmBono v;
    dialogos().responder(Respuesta::Aceptar);
    v.on_btnFicheroClientes_clicked();
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto,
              QString::fromUtf8("El usuario actual ana no tiene acceso a esta opción."));
    EXPECT_EQ(v.ClienteElegido(), 777);
}

} // namespace
