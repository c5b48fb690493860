// The receipts and payments window, over its six kinds: the words and
// captions of each kind, the list with the parties' names, the record
// shown and written whole, the copy of a party's bank data, the kind of
// invoice of a customer receipt, the print menu and the bank file, the
// records a cash closing counted, and the window on a 1024×768 screen.

#include "ApoyoTesoreria.h"
#include "apoyo/PantallaPrincipal.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "apoyo/ImprimirQt.h"
#include "ui/LogicaFichero.h"
#include "ui/ModeloListaFichero.h"
#include "printing/ImprimirDocumento.h"
#include "treasury/ventanas/RegistroTesoreria.h"
#include "treasury/ventanas/frmRecibosPagos.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>

using namespace brv;

namespace {

// Opens a receipts and payments window over a test company, types into its fields by index and
// reads back both the screen and the stored table. The fixture holds one window at a time in
// `ventana`, and its helpers act on that one, so a test must call `abrir` or `abrirVisible` before
// them. Dialogs are answered ahead: a test queues replies with `dialogos().responder` before the
// call that raises them, then checks the texts shown. `filas` reads the table itself, which shows
// what was written as against what the window displays.
class VentanaRecibos : public pruebas::ConTesoreria {
protected:
    // The window goes first, while the company data under it still exists. The printer is then
    // cleared because the one a test registers captures a local variable by reference, which has
    // ended by now.
    void TearDown() override
    {
        ventana.reset();
        RegistrarImpresorDocumentos({});
        ConTesoreria::TearDown();
    }
    frmRecibosPagos& abrir(const QString& clase = QStringLiteral("Recibos de Clientes"))
    {
        // The new window is built before the assignment destroys the former one, so a reference
        // returned by an earlier call dangles from here on.
        ventana = std::make_unique<frmRecibosPagos>(clase);
        return *ventana;
    }
    // For tests that depend on focus or on keys: Qt gives keyboard focus to widgets of the active
    // window, so leaving a field has no effect in a window that was just built. `abrir` is enough
    // when a test calls the window's methods directly.
    frmRecibosPagos& abrirVisible(const QString& clase = QStringLiteral("Recibos de Clientes"))
    {
        abrir(clase);
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        QApplication::processEvents();
        return *ventana;
    }
    // No null check is made here, and `bdCampo` can hold empty slots, so `i` must be a field that
    // exists.
    QString texto(int i) const { return ventana->bdCampo[size_t(i)]->text(); }
    // setText sends no key presses and skips any validator, so a test can put in text that the
    // keyboard would not let through. It moves no focus either: what happens on leaving a field
    // needs `salir`.
    void poner(int i, const QString& t) { ventana->bdCampo[size_t(i)]->setText(t); }
    // Leaves field `i` for the next field, as a Tab does.
    void salir(int i, int siguiente)
    {
        // The field must hold the focus before it can lose it. Events are processed after each
        // move so that anything queued by the first is done before the second.
        ventana->bdCampo[size_t(i)]->setFocus();
        QApplication::processEvents();
        ventana->bdCampo[size_t(siguiente)]->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    QStringList lista() const
    {
        QStringList r;
        const ModeloListaFichero& m = ventana->modeloLista();
        // Joins the first four columns as displayed, for instance "000001|150,00|7. Ana
        // García|20-01-2025", so that one comparison covers number, amount, party and date.
        for (int i = 0; i < m.rowCount(); ++i)
            r << m.texto(i, 0) + '|' + m.texto(i, 1) + '|' + m.texto(i, 2) + '|' + m.texto(i, 3);
        return r;
    }
    QStringList banco() const
    {
        QStringList r;
        // Fields 12 to 21 run from the bank's name to the account number. The IBAN is field 48,
        // away from that run, and is put last.
        for (int i : {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 48})
            r << texto(i);
        return r;
    }
    std::unique_ptr<frmRecibosPagos> ventana;
};

// ------------------------------------------------------------------ the kinds

TEST_F(VentanaRecibos, EachKindHasItsWordsCaptionsAndBankButton)
{
    struct Caso {
        const char* clase; const char* clave; const char* titular; const char* documento; bool banco;
        const char* pregunta;
    };
    // Accented words are held as UTF-8 bytes, which is why each use goes through fromUtf8. `banco`
    // stands for two things at once: the bank button being visible and the invoice kind box
    // existing.
    const Caso casos[] = {
        {"Recibos de Clientes", "Numero Recibo:", "Cliente:", "Factura:", true,
         "El recibo actual ha sufrido modificaciones. ¿Desea guardar los cambios?"},
        {"Cobros de Notas de Venta", "Numero Cobro:", "Cliente:", "Factura:", false,
         "El cobro actual ha sufrido modificaciones. ¿Desea guardar los cambios?"},
        {"Pagos a Proveedores", "Numero Pago:", "Proveedor:", "Factura:", false,
         "El pago actual ha sufrido modificaciones. ¿Desea guardar los cambios?"},
        {"Pagos de Notas de Compra", "Numero Pago:", "Proveedor:", "Factura:", false,
         "El pago actual ha sufrido modificaciones. ¿Desea guardar los cambios?"},
        {"Pagos a Representantes", "Numero Pago:", "Representante:", "Factura:", false,
         "El pago actual ha sufrido modificaciones. ¿Desea guardar los cambios?"},
        {"Pagos a Empleados", "Numero Pago:", "Empleado:", "P.Trabajo:", false,
         "El pago actual ha sufrido modificaciones. ¿Desea guardar los cambios?"},
    };
    for (const Caso& c : casos) {
        // Each round replaces the window, so `v` is good for this round alone. The last kind,
        // payments to employees, stays open for the check after the loop.
        frmRecibosPagos& v = abrir(QString::fromUtf8(c.clase));
        SCOPED_TRACE(c.clase);
        EXPECT_TRUE(v.CargaCorrecta());
        EXPECT_EQ(v.windowTitle(), QString::fromUtf8(c.clase));
        EXPECT_EQ(v.etiTitulo->text(), QString::fromUtf8(c.clase));
        EXPECT_EQ(v.etiCampo[0]->text(), QString::fromUtf8(c.clave));
        EXPECT_EQ(v.etiCampo[3]->text(), QString::fromUtf8(c.titular));
        EXPECT_EQ(v.etiCampo[8]->text(), QString::fromUtf8(c.documento));
        // The list heading is the caption without its colon: "Cliente:" loses one character and
        // becomes "Cliente".
        EXPECT_EQ(v.modeloLista().headerData(2, Qt::Horizontal).toString(), QString::fromUtf8(c.titular).chopped(1));
        EXPECT_EQ(PreguntaGuardarCompuesta(v.descripcion().palabras), QString::fromUtf8(c.pregunta));
        QAction* banco = v.toolFichero->findChild<QAction*>("banco");
        // An assertion that stops the test, because the next line dereferences the action. For the
        // other five kinds the action still exists but is hidden.
        ASSERT_NE(banco, nullptr);
        EXPECT_EQ(banco->isVisible(), c.banco);
        EXPECT_EQ(v.comClase != nullptr, c.banco); // the kind of invoice, of customer receipts alone
        EXPECT_EQ(v.toolFichero->findChild<QAction*>("duplicar"), nullptr);
    }
    // `ventana` still holds the last kind of the table, hence "pago" in the hint.
    EXPECT_EQ(TextosBotonFichero("guardar", ventana->descripcion().palabras).pista,
              "Guarda los datos del pago actual en disco.");
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(abrir("Recibos").CargaCorrecta()); // no such kind: no table, told
}

// ------------------------------------------------------------------ showing

TEST_F(VentanaRecibos, OpensOnTheLastReceiptWithEachPartyNamedInTheList)
{
    // Parties 7 and 12 exist and 99 does not. Receipt 12 is in currency 1, pesetas, and its postal
    // code is stored without the leading zero.
    recibo(1, 150, 7, 20);
    recibo(12, 2053, 12, 25, QStringLiteral("Pagado"), {{"Moneda", 1}, {"Codigo Postal Banco", "8001"}});
    recibo(42, 30.5, 99, 31, QStringLiteral("Remesa"));
    frmRecibosPagos& v = abrir();
    // Numbers are padded to six digits. 2053 pesetas show no decimals while the euro amounts show
    // two, and a party that is not found gets the mark in place of a name, spaces included.
    EXPECT_EQ(lista(), (QStringList{"000001|150,00|7. Ana García|20-01-2025",
                                    "000012|2.053|12. Íñigo Pérez|25-01-2025",
                                    "000042|30,50|99.  ¡¡ NO EXISTE !! |31-01-2025"}));
    EXPECT_EQ(texto(0), "42");
    EXPECT_EQ(v.etiNombre[3]->text(), " ¡¡ NO EXISTE !! ");
    EXPECT_EQ(v.comEstado->currentText(), "Remesa");
    // Rows count from zero, so row 2 is the third and last receipt, the one the window opens on.
    EXPECT_EQ(v.lvLista->currentIndex().row(), 2);
    v.IrRegistroAnterior();
    // A receipt in pesetas in a company in euros: its decimals and its label.
    EXPECT_EQ(texto(1), "2.053");
    EXPECT_EQ(v.etiNombre[1]->text(), "Pesetas");
    // At the fixed rate of 166.386 pesetas to the euro, 2053 / 166.386 = 12.339, shown as 12,34.
    EXPECT_EQ(v.etiEuro1->text(), "12,34");
    // The stored 8001 is shown with five digits, as Spanish postal codes have.
    EXPECT_EQ(texto(14), "08001");
    EXPECT_EQ(v.etiNombre[3]->text(), "Íñigo Pérez");
    EXPECT_EQ(v.etiNombre[4]->text(), "Mostrador");
    // Saving a change of its state keeps its currency and amount.
    v.comEstado->setCurrentText("Pendiente");
    // setCurrentText does not emit `activated`, which Qt sends when a user picks an entry. It is
    // emitted by hand so that the window sees the change as a user's.
    v.comEstado->activated(1);
    ASSERT_TRUE(v.Modificado());
    ASSERT_TRUE(v.guarda_registro());
    EXPECT_EQ(filas("Recibos de Clientes", {"Numero Recibo", "Moneda", "Importe", "Estado"}).at(1), "12|1|2.053|Pendiente");
}

// ------------------------------------------------------------------ adding and saving

TEST_F(VentanaRecibos, ANewReceiptIsWrittenWholeUnderTheNextNumber)
{
    recibo(4, 10, 7, 20);
    frmRecibosPagos& v = abrir();
    v.nuevo_registro();
    // The highest stored number is 4, so the new receipt takes 5. Issue date and due date both
    // start on the same day.
    EXPECT_EQ(texto(0), "5");
    EXPECT_EQ(texto(5), "15-01-2025");
    EXPECT_EQ(texto(6), "15-01-2025");
    EXPECT_EQ(v.comEstado->currentText(), "Pendiente");
    EXPECT_EQ(v.etiNombre[1]->text(), "Euros");
    // Pairs of field index and text. Number, currency and issue date are left out on purpose: the
    // row checked below must carry what `nuevo_registro` put there.
    const std::pair<int, const char*> valores[] = {
        {1, "1.234,56"}, {3, "7"}, {4, "1"}, {6, "28-02-2025"}, {7, "Bilbao"}, {8, "77"}, {9, "2"},
        {10, "Segundo plazo"}, {11, "Sin gastos"}, {12, "Banco"}, {13, "Plaza 1"}, {14, "48001"}, {15, "Bilbao"},
        {16, "Vizcaya"}, {17, "España"}, {18, "2100"}, {19, "0418"}, {20, "45"}, {21, "0200051332"}, {48, "es91"}};
    for (const auto& [i, t] : valores)
        poner(i, QString::fromUtf8(t));
    v.Observaciones->setPlainText("Llamar antes.");
    // Entry 1 is the rectifying invoice. The box shows a short name, "Rectificativa", while the
    // table stores "Facturas Rectificativas de Venta".
    v.comClase->setCurrentIndex(1);
    ASSERT_TRUE(v.guarda_registro());
    // The whole row is compared. "1.234,56" comes back as 1234,56, so the dot was read as a
    // thousands separator; "es91" is stored in capitals; the final -1 in Historico marks a receipt
    // that no closing has counted.
    EXPECT_EQ(filas("Recibos de Clientes",
                    {"Numero Recibo", "Importe", "Moneda", "Cliente", "Caja", "Fecha Libramiento", "Vencimiento",
                     "Estado", "Lugar Libramiento", "Factura", "Orden", "Descripcion", "Clausulas", "Banco",
                     "Domicilio Banco", "Codigo Postal Banco", "Poblacion Banco", "Provincia Banco", "Pais Banco",
                     "Entidad", "Sucursal", "DC", "Cuenta", "IBAN", "Observaciones", "Clase Documento", "Historico"})
                  .last(),
              "5|1234,56|2|7|1|15-01-2025|28-02-2025|Pendiente|Bilbao|77|2|Segundo plazo|Sin gastos|Banco|Plaza 1|"
              "48001|Bilbao|Vizcaya|España|2100|0418|45|0200051332|ES91|Llamar antes.|Facturas Rectificativas de "
              "Venta|-1");
    // The list already has the new receipt, with no reopening of the window.
    EXPECT_EQ(lista().last(), "000005|1.234,56|7. Ana García|28-02-2025");
}

TEST_F(VentanaRecibos, ATextThatDoesNotConvertIsRefusedWithItsFieldAndNothingIsWritten)
{
    recibo(1, 10, 7, 20);
    frmRecibosPagos& v = abrir();
    const QStringList antes = filas("Recibos de Clientes", {"Numero Recibo", "Importe", "Vencimiento", "Orden"});
    struct Caso { int campo; const char* texto; const char* aviso; };
    // Each case spoils one field of a good record and names the message expected. 31-02-2025 has
    // the shape of a date but no such day exists; 1e308 is a finite double, so conversion alone
    // would accept it and a limit on the amount has to refuse it; 02000513 has eight of the
    // account's ten digits.
    const Caso casos[] = {
        {1, "12,3x", "«Importe» no es un número válido."},
        {6, "31-02-2025", "«Vencimiento» no es una fecha válida."},
        {9, "9x", "«Orden» no es un número válido."}, // pasted: the keys let no letter in
        {48, "ZZZZ", "El IBAN debe ser el código del país y sus dos dígitos de control (por ejemplo ES91). Pulse "
                      "\"Calcular IBAN\" o déjelo vacío."},
        {1, "1e308", "«Importe» no es un número válido."}, // no amount that can be collected
        // 2100 0418 46 0200051332: the control digits of 2100 0418 and of
        // 0200051332 are 4 and 5.
        {20, "46", "Error, el dígito de control no es correcto. Revise todos los campos bancarios."},
        {21, "02000513", "La cuenta bancaria está incompleta: entidad (4 cifras), sucursal (4 cifras), D.C. (2 "
                         "cifras) y cuenta (10 cifras)."},
        // ES29 is the IBAN of 2100 0418 46 0200051332, not of this account's 45.
        {48, "ES29", "El IBAN no corresponde con la cuenta bancaria. Pulse \"Calcular IBAN\"."},
    };
    for (const Caso& c : casos) {
        // Reads the saved record again, so that no case inherits what the one before it typed.
        v.actualiza_tabla();
        const QString valido = texto(c.campo);
        poner(c.campo, QString::fromUtf8(c.texto));
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(v.guarda_registro()) << c.texto;
        ASSERT_FALSE(dialogos().textos().isEmpty()) << c.texto;
        // The last message is searched for the text, not compared whole, so a case can name just
        // the part that matters.
        EXPECT_TRUE(dialogos().textos().last().contains(QString::fromUtf8(c.aviso))) << dialogos().textos().last().toStdString();
        EXPECT_EQ(texto(c.campo), QString::fromUtf8(c.texto)) << "the typing stays";
        EXPECT_EQ(filas("Recibos de Clientes", {"Numero Recibo", "Importe", "Vencimiento", "Orden"}), antes);
        // The save question's Yes with a save refused stays on the record, as typed.
        dialogos().reiniciar();
        // Replies are queued in the order the dialogs come: Yes to the save question, then
        // acceptance of the refusal that the save raises.
        dialogos().responder(Respuesta::Si);
        dialogos().responder(Respuesta::Aceptar);
        v.IrPrimerRegistro();
        EXPECT_TRUE(v.Modificado()) << c.texto;
        EXPECT_EQ(texto(c.campo), QString::fromUtf8(c.texto));
        // Cancelling brings back the saved value, and leaves the record unmodified for the next
        // case.
        v.cancela_registro();
        EXPECT_EQ(texto(c.campo), valido);
    }
    // An empty due date blocks the save, as the name of other records does.
    poner(6, "");
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(v.guarda_registro());
    // The full list of texts is compared, so the missing date must raise exactly one message.
    EXPECT_EQ(dialogos().textos(), QStringList{"Vencimiento:. Campo a rellenar obligatorio."});
}

// ------------------------------------------------------------------ the party's bank

TEST_F(VentanaRecibos, LeavingThePartyBringsItsBankDataAndAsksBeforeReplacingWhatWasTyped)
{
    frmRecibosPagos& v = abrirVisible();
    v.nuevo_registro();
    poner(3, "7");
    salir(3, 4);
    // The bank fields of a new receipt are empty, so there is nothing to lose and the copy is made
    // without a question.
    EXPECT_EQ(banco(), (QStringList{"Banco de Bilbao", "Plaza 1", "08001", "Bilbao", "Vizcaya", "España", "2100",
                                    "0418", "45", "0200051332", "ES91"}));
    EXPECT_EQ(v.etiNombre[3]->text(), "Ana García");
    EXPECT_TRUE(dialogos().preguntas().empty());
    // The same party left again changes nothing.
    poner(12, "Otro banco");
    // The party is still 7, so leaving its field does not copy again over the bank name just
    // typed.
    salir(3, 4);
    EXPECT_EQ(texto(12), "Otro banco");
    // Another party: what was typed is replaced only when the user says so.
    poner(3, "12");
    // With No, the new party 12 stays beside the former bank data: the typed name, and 2100 from
    // party 7.
    dialogos().responder(Respuesta::No);
    salir(3, 4);
    // No reset was made since the test began, so this also proves that the earlier departures
    // asked nothing.
    EXPECT_EQ(dialogos().textos(), QStringList{"Los datos bancarios del recibo no son los del cliente.\n¿Desea "
                                               "sustituirlos por los del cliente?"});
    EXPECT_EQ(texto(12), "Otro banco");
    EXPECT_EQ(texto(18), "2100");
    dialogos().reiniciar();
    ventana->cancela_registro();
    v.nuevo_registro();
    // One typed field is enough to bring the question. After Yes, the eleven bank fields all come
    // from the new party.
    poner(12, "Otro banco");
    poner(3, "12");
    dialogos().responder(Respuesta::Si);
    salir(3, 4);
    EXPECT_EQ(banco(), (QStringList{"Banco de Vitoria", "Plaza 1", "08001", "Vitoria", "Álava", "España", "0182",
                                    "2370", "44", "0201234567", "ES80"}));
}

TEST_F(VentanaRecibos, APaymentToAnAgentKeepsTheProvinceAndCountryItsAgentDoesNotHave)
{
    frmRecibosPagos& v = abrirVisible("Pagos a Representantes");
    v.nuevo_registro();
    // Province and country are typed before the agent is chosen. The copy must fill the other bank
    // fields and leave these two as they are.
    poner(16, "Madrid");
    poner(17, "España");
    poner(3, "3");
    salir(3, 4);
    EXPECT_EQ(banco(), (QStringList{"Banco Agente", "Calle Uno", "28001", "Madrid", "Madrid", "España", "2100", "0418",
                                    "45", "0200051332", "ES91"}));
    // The two typed values do not count as a conflict, since the agent has nothing to replace them
    // with.
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(VentanaRecibos, TheIbanButtonTakesTheCountryAndNeverStoresTheFailureMark)
{
    frmRecibosPagos& v = abrir();
    v.nuevo_registro();
    for (const auto& [i, t] : {std::pair{18, "2100"}, {19, "0418"}, {20, "45"}, {21, "0200051332"}})
        poner(i, t);
    // Cancelling the request for the country leaves the IBAN empty.
    dialogos().responder(Respuesta::Cancelar);
    v.cmdCalculoIban_Click();
    EXPECT_EQ(texto(48), "");
    // The country may be typed in small letters. For ES, 142800 is added to 21000418450200051332;
    // the remainder by 97 is 7, and 98 - 7 gives 91.
    dialogos().responderTexto("es");
    v.cmdCalculoIban_Click();
    EXPECT_EQ(texto(48), "ES91");
    poner(21, "02000513AB"); // letters would be read as nothing
    // The country is asked first and the failure told after it, so both replies are queued. The
    // ES91 from the step before must survive the failed attempt.
    dialogos().responderTexto("ES");
    dialogos().responder(Respuesta::Aceptar);
    v.cmdCalculoIban_Click();
    EXPECT_EQ(texto(48), "ES91");
    EXPECT_EQ(dialogos().textos().last(), "No se puede calcular el IBAN de esta cuenta. Revise todos los campos bancarios.");
}

// ------------------------------------------------------------------ the kind of invoice

TEST_F(VentanaRecibos, AnInvoicesAndARectifyingInvoicesReceiptOfOneNumberAreKeptApart)
{
    // Two receipts share invoice number 5, one for 50 and the other for -50. What tells their
    // invoices apart is the Clase Documento column.
    recibo(10, 50, 7, 20, QStringLiteral("Pendiente"), {{"Factura", 5}});
    recibo(11, -50, 7, 20, QStringLiteral("Pendiente"),
           {{"Factura", 5}, {"Clase Documento", "Facturas Rectificativas de Venta"}});
    frmRecibosPagos& v = abrir();
    EXPECT_EQ(v.comClase->currentText(), "Rectificativa");
    v.comEstado->setCurrentText("Pagado");
    v.comEstado->activated(0);
    // The window opened on receipt 11, so this save must mark 11 as paid and leave 10 pending,
    // although both carry the same invoice number.
    ASSERT_TRUE(v.guarda_registro());
    v.IrRegistroAnterior();
    EXPECT_EQ(v.comClase->currentText(), "Factura de venta");
    EXPECT_EQ(texto(8), "5");
    EXPECT_EQ(filas("Recibos de Clientes", {"Numero Recibo", "Factura", "Clase Documento", "Estado"}),
              (QStringList{"10|5|Facturas de Venta|Pendiente", "11|5|Facturas Rectificativas de Venta|Pagado"}));
}

// ------------------------------------------------------------------ closings, deleting

TEST_F(VentanaRecibos, AReceiptCountedInAClosingIsNeitherChangedNorDeleted)
{
    // Historico holds the number of the cash closing that counted the receipt, here 3.
    recibo(12, 150, 7, 20, QStringLiteral("Pagado"), {{"Historico", 3}});
    frmRecibosPagos& v = abrir();
    EXPECT_EQ(v.etiCerrado->text(), "En el cierre de caja nº 3");
    poner(1, "99");
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(v.guarda_registro());
    EXPECT_TRUE(dialogos().textos().last().startsWith("El recibo 12 ya está incluido en el cierre de caja número 3"));
    v.cancela_registro();
    // Clears the texts of the refused save, so that the message checked next can come from the
    // deletion alone.
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    v.elimina_registro();
    EXPECT_TRUE(dialogos().textos().last().startsWith("El recibo 12 ya está incluido en el cierre de caja número 3"));
    EXPECT_EQ(filas("Recibos de Clientes", {"Numero Recibo", "Importe"}), QStringList{"12|150"});

    // Open, the confirmation names the receipt by its number and amount.
    empresa->bd().Execute("UPDATE [Recibos de Clientes] SET [Historico] = -1");
    // The column was changed directly in the database, behind the window. Without this reading the
    // window would still hold closing 3.
    v.actualiza_tabla();
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Si);
    v.elimina_registro();
    EXPECT_EQ(dialogos().textos(), QStringList{"Confirma la eliminación del recibo \n12 - 150,00"});
    EXPECT_TRUE(filas("Recibos de Clientes", {"Numero Recibo"}).isEmpty());
}

// ------------------------------------------------------------------ printing and the bank file

TEST_F(VentanaRecibos, TheButtonPrintsWithTheLowestFormatAndTheMenuOffersEach)
{
    recibo(1, 10, 7, 20);
    // Inserted with 6 before 4 to show that the menu is ordered by code and not by insertion.
    // Format 5 belongs to another table and must stay out of it.
    for (const auto& [codigo, nombre] : {std::pair{6, "Recibo bancario"}, {4, "Recibo simple"}})
        empresa->insertar("Formatos Impresion Documentos",
                          {{"Codigo", codigo}, {"Descripcion", nombre}, {"Fichero", "Recibos de Clientes"}});
    empresa->insertar("Formatos Impresion Documentos", {{"Codigo", 5}, {"Descripcion", "Pago"}, {"Fichero", "Pagos a Proveedores"}});
    frmRecibosPagos& v = abrir();
    QStringList menu;
    for (QAction* a : v.menuImprimir->actions())
        menu << a->text();
    EXPECT_EQ(menu, (QStringList{"4 - Recibo simple", "6 - Recibo bancario"}));
    PeticionImpresionDocumento pedida;
    RegistrarImpresorDocumentos([&](const PeticionImpresionDocumento& p) { pedida = p; });
    v.ejecutarBoton("imprimir");
    EXPECT_EQ(pedida.tabla, "Recibos de Clientes");
    EXPECT_EQ(pedida.CodigoFormato, 4);
    EXPECT_EQ(pedida.CodigoRegistro, "1");
    // Picking the second entry must ask for that format, 6, and not for the lowest, which is what
    // the button uses.
    v.menuImprimir->actions().at(1)->trigger();
    EXPECT_EQ(pedida.CodigoFormato, 6);
    EXPECT_EQ(pedida.etiFormato2, "6 - Recibo bancario");
    v.nuevo_registro();
    // Emptied so that a format code of 0 at the end proves that no print request was made for the
    // unsaved receipt.
    pedida = {};
    dialogos().responder(Respuesta::Aceptar);
    v.ejecutarBoton("imprimir");
    EXPECT_EQ(dialogos().textos(), QStringList{"No existe ninguna recibo activa.\nDebe de guardar la recibo que se "
                                               "está creando."});
    EXPECT_EQ(pedida.CodigoFormato, 0);
}

TEST_F(VentanaRecibos, CtrlNineOpensTheBankFileOfCustomerReceiptsAlone)
{
    recibo(1, 10, 7, 20);
    QString abierta;
    frmRecibosPagos& v = abrirVisible();
    // The labels window is not there yet: the user is told.
    dialogos().responder(Respuesta::Aceptar);
    QTest::keyClick(v.bdCampo[1], Qt::Key_9, Qt::ControlModifier);
    EXPECT_EQ(dialogos().textos(), QStringList{"La ventana de etiquetas y disco para bancos todavía no está disponible "
                                               "en esta versión del programa."});
    // Once a window is registered under this name, the same key opens it in place of the message.
    // The table handed over tells it which records to take.
    RegistrarVentana("frmEtiquetas", [&](const AperturaVentana& a) { abierta = a.tabla; });
    QTest::keyClick(v.bdCampo[1], Qt::Key_9, Qt::ControlModifier);
    EXPECT_EQ(abierta, "Recibos de Clientes");
    abierta.clear();
    v.ejecutarBoton("banco");
    EXPECT_EQ(abierta, "Recibos de Clientes");
    abierta.clear();
    // This destroys the receipts window, so `v` must not be used below. `abierta` was emptied
    // first: for payments, neither the button nor the key may fill it.
    frmRecibosPagos& pagos = abrirVisible("Pagos a Proveedores");
    pagos.ejecutarBoton("banco");
    QTest::keyClick(pagos.bdCampo[1], Qt::Key_9, Qt::ControlModifier);
    EXPECT_EQ(abierta, "");
}

// ------------------------------------------------------------------ the record opener

TEST_F(VentanaRecibos, TheRecordOpenerShowsTheAskedReceiptOfItsKind)
{
    recibo(1, 10, 7, 20);
    recibo(2, 20, 7, 20);
    RegistrarVentanasTesoreria();
    // A window opened plainly would stand on the last receipt, 2. Asking for 1 shows that the
    // opener moves to the record it is given.
    AbrirFichaRegistro("frmRecibosPagos", "1", "Recibos de Clientes");
    frmRecibosPagos* v = nullptr;
    // The opener does not hand back its window, so it is looked for among the visible top-level
    // ones.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<frmRecibosPagos*>(w); c && c->isVisible())
            v = c;
    ASSERT_NE(v, nullptr);
    QTest::qWaitForWindowActive(v);
    QApplication::processEvents();
    EXPECT_EQ(v->NombreDocumento, "Recibos de Clientes");
    EXPECT_EQ(v->bdCampo[0]->text(), "1");
    // This window was not opened through the fixture, so TearDown does not reach it and the test
    // closes it itself.
    v->close();
    QApplication::processEvents();
}

TEST_F(VentanaRecibos, TheWindowFitsTheSalonScreenWithEveryFieldAndButtonWhole)
{
    recibo(1, 150, 7, 20);
    recibo(2, 30.5, 12, 25, QStringLiteral("Pagado"));
    RegistrarVentanasTesoreria();
    pruebas::PantallaPrincipal pantalla;
    AperturaVentana a;
    a.NombreDocumento = QStringLiteral("Recibos de Clientes");
    // Opened through the register, as a child of the main window, because the space that counts is
    // what the main window's own parts leave free.
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmRecibosPagos"), a));
    QApplication::processEvents();
    QMdiSubWindow* marco = pantalla.area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    auto* v = qobject_cast<frmRecibosPagos*>(marco->widget());
    ASSERT_NE(v, nullptr);
    // The frame, borders included, must lie inside the visible area, with no scrolling needed to
    // reach a part of it.
    EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry()));
    // Some slots of `bdCampo` are null, so each is tested before use.
    for (QLineEdit* c : v->bdCampo)
        if (c) {
            SCOPED_TRACE(c->objectName().toStdString());
            EXPECT_TRUE(c->isVisible());
            // A field's position is relative to its parent. mapTo turns it into window coordinates
            // before the comparison, which also covers fields nested in other widgets.
            EXPECT_TRUE(v->rect().contains(QRect(c->mapTo(v, QPoint(0, 0)), c->size())));
        }
    for (QWidget* b : std::initializer_list<QWidget*>{v->cmdCalculoIban, v->btnBuscar[3], v->btnBuscar[4]}) {
        // At least 40 pixels high, and whole inside the window.
        EXPECT_GE(b->height(), 40);
        EXPECT_TRUE(v->rect().contains(QRect(b->mapTo(v, QPoint(0, 0)), b->size())));
    }
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    // A picture of the screen is saved when the variable names a folder; when it is unset or empty
    // nothing is written. The result of the save is not checked.
    if (!carpeta.isEmpty())
        pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("recibos-pagos.png")));
    marco->close();
    QApplication::processEvents();
}

} // namespace
