// The two windows that invoice delivery notes, on the hand-worked notes of
// ApoyoFacturarAlbaranes.h: the bulk run customer by customer, the choice of
// one customer's notes, the creation report and its printing after the
// commit, the close box with an invoice in preparation, and both windows as
// they look on a 1024×768 screen.

#include "ApoyoFacturarAlbaranes.h"

#include "apoyo/ImprimirQt.h"
#include "apoyo/PantallaPrincipal.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/Reloj.h"
#include "core/RegistroVentanas.h"
#include "platform/dao/Dao.h"
#include "sales/ventanas/RegistroVentas.h"
#include "sales/ventanas/frmFacturarCliente.h"
#include "sales/ventanas/frmFacturarTodo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace brv;

namespace pruebas {
namespace {

// What the report adds before a print of an invoice not yet issued (no
// TicketBAI: the sales invoice window's button reads «Emitir Factura»).
const QString kBorrador = QStringLiteral(
    "Todavía no está emitida: hasta que se emita no tiene número de su serie de facturación y se imprime como "
    "«Borrador», que no vale como factura para el cliente. Se emite con «Emitir Factura» en Ventas > Facturas de "
    "Venta.");

// Fixture shared by the tests of both windows. It fixes the clock and the signed-in user, adds one
// print format, and puts a recorder in place of the window's print call, so a test can read which
// invoices would have been printed and when. The tests call the windows' slots directly or send
// them keys, queue the answers to the dialogs beforehand, and then compare labels, grids, dialog
// texts and table rows. Changing the customers, amounts or note numbers of the base fixture
// changes the literal figures expected here.
class VentanasFacturarAlbaranes : public ConAlbaranesPorFacturar {
protected:
    // The base fixture comes first because it provides the company that the users and the format
    // are inserted into. User ana gets the right C72 and luis gets none, so a test switches
    // between allowed and refused by changing UsuarioActual. The clock date reaches the expected
    // texts: 15-03-2024 is the invoice date the bulk window shows.
    void SetUp() override
    {
        ConAlbaranesPorFacturar::SetUp();
        FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("ana"), QString(), {QStringLiteral("C72")});
        empresa->usuario(QStringLiteral("luis"), QString(), {});
        UsuarioActual = QStringLiteral("ana");
        // The windows build their format entry from this row: code 4 and its description appear as
        // "4 - Factura A4", and the 4 comes back as the first half of each recorded print, as in
        // "4/1".
        empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                          {{QStringLiteral("Codigo"), 4}, {QStringLiteral("Fichero"), QStringLiteral("Facturas de Venta")},
                           {QStringLiteral("Descripcion"), QStringLiteral("Factura A4")}});
    }
    // Undone in the reverse order of SetUp: the clock and the current user first, then the company
    // of the base fixture.
    void TearDown() override
    {
        FijarReloj({});
        UsuarioActual.clear();
        ConAlbaranesPorFacturar::TearDown();
    }

    // Prints are recorded: the invoice and whether its transaction had
    // ended (no transaction is open on the connection).
    void grabarImpresiones(VentanaFacturarAlbaranes& v)
    {
        // The recorder captures the fixture, so the window it is given to must not outlive the
        // test; the windows here are locals of the test or are closed before it ends.
        v.imprimir = [this](qint32 formato, qint32 factura) {
            // Starts as true and is cleared by one outcome alone, the error that says there is no
            // transaction. A Rollback that succeeds, or one that fails for another reason, leaves
            // the print marked as made with the transaction open.
            bool abierta = true;
            try {
                // The probe is not passive: if a transaction were open, this would discard the
                // invoice being written, so the later checks on the tables would fail as well as
                // the mark.
                BaseDatosEmpresaAbierta.Rollback();
            } catch (const dao::ErrorDao& e) {
                abierta = e.numero() != dao::errSinTransaccion;
            }
            impresiones << QStringLiteral("%1/%2%3").arg(formato).arg(factura).arg(abierta ? QStringLiteral(" abierta") : QString());
        };
    }
    // Reads the first column from top to bottom, so comparisons check the order of the notes as
    // well as which ones are there. Each row must have an item in that column, because it is
    // dereferenced without a check.
    static QStringList numeros(const QTableWidget* g)
    {
        QStringList r;
        for (int f = 0; f < g->rowCount(); ++f)
            r << g->item(f, 0)->text();
        return r;
    }
    // One entry per copy, as format/invoice, with " abierta" added when the transaction had not
    // ended. A test that loops over cases has to empty it itself, since the fixture is new per
    // test and not per case.
    QStringList impresiones;
};

// Follows a whole bulk run over customers 7, 12 and 20, taken in ascending code: 7 is invoiced, 12
// skipped, 20 invoiced, 12 offered again and skipped.
TEST_F(VentanasFacturarAlbaranes, LaFacturacionGeneralRecorreLosClientesYImprimeTrasGuardar)
{
    frmFacturarTodo v;
    grabarImpresiones(v);
    // With "Si" the print follows the report without a question, so one Aceptar per invoice is
    // enough below.
    v.comOpcionesImpresion->setCurrentText(QStringLiteral("Si"));
    EXPECT_EQ(v.comFormatoImpresion->currentText(), QStringLiteral("4 - Factura A4"));
    EXPECT_TRUE(v.btnIniciar->isEnabled());
    EXPECT_FALSE(v.btnFacturar->isEnabled());

    v.on_btnIniciar_clicked();
    EXPECT_EQ(v.bdCampo[4]->text(), QStringLiteral("7"));
    EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(v.bdCampo[1]->text(), QStringLiteral("15-03-2024"));
    EXPECT_EQ(v.bdCampo[11]->text(), QStringLiteral("Salón Marta"));
    EXPECT_EQ(v.bdCampo[13]->text(), QStringLiteral("48990"));
    EXPECT_EQ(v.comPortes->currentText(), QStringLiteral("Pagados"));
    EXPECT_EQ(numeros(v.gridAlbaranesSeleccionados), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
    // The figures tie together: 61,00 and 12,26 make the total of 73,26, which is split into two
    // receipts of 36,63.
    EXPECT_EQ(v.etiImportes[3]->text(), QStringLiteral("61,00"));
    EXPECT_EQ(v.etiImportes[4]->text(), QStringLiteral("12,26"));
    EXPECT_EQ(v.etiImportes[8]->text(), QStringLiteral("73,26"));
    // An ASSERT because the next lines dereference the second item, which would be null with fewer
    // receipts.
    ASSERT_EQ(v.lvRecibos->topLevelItemCount(), 2);
    // The second receipt falls 60 days after the invoice date: 16 days to the end of March, 30 of
    // April and 14 of May.
    EXPECT_EQ(v.lvRecibos->topLevelItem(1)->text(1), QStringLiteral("14-05-2024"));
    EXPECT_EQ(v.lvRecibos->topLevelItem(1)->text(2), QStringLiteral("36,63"));
    EXPECT_EQ(v.etiImportes[9]->text(), QStringLiteral("73,26"));
    EXPECT_EQ(v.etiImportes[10]->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(v.btnIniciar->isEnabled());

    // Written, told, printed twice (the customer's copies) once committed;
    // then the next customer.
    dialogos().responder(Respuesta::Aceptar);
    v.on_btnFacturar_clicked();
    // The whole list is compared, so this also proves that no other dialog came up during the
    // write.
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Factura nº 1 creada correctamente.\n") + kBorrador});
    EXPECT_EQ(impresiones, (QStringList{QStringLiteral("4/1"), QStringLiteral("4/1")}));
    EXPECT_EQ(v.bdCampo[4]->text(), QStringLiteral("12"));
    // The number is only proposed at this point. Customer 12 is skipped next, and the same 2 goes
    // to customer 20.
    EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(v.etiImportes[2]->text(), QStringLiteral("98,00"));
    EXPECT_EQ(v.etiImportes[6]->text(), QStringLiteral("3,00"));
    EXPECT_EQ(v.etiImportes[8]->text(), QStringLiteral("116,19"));
    EXPECT_EQ(v.bdCampo[12]->text(), QStringLiteral("Almacén Norte 9"));

    // Customer 12 skipped: customer 20; once it is written the run starts
    // again from the lowest code, 12, and skipping it ends the run.
    dialogos().reiniciar();
    v.on_btnNoFacturar_clicked();
    EXPECT_EQ(v.bdCampo[4]->text(), QStringLiteral("20"));
    EXPECT_EQ(v.etiImportes[8]->text(), QStringLiteral("30,58"));
    dialogos().responder(Respuesta::Aceptar);
    v.on_btnFacturar_clicked();
    // The list was emptied before customer 12 was skipped, so a single text here also shows that
    // skipping raised no dialog.
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Factura nº 2 creada correctamente.\n") + kBorrador});
    EXPECT_EQ(v.bdCampo[4]->text(), QStringLiteral("12"));
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    v.on_btnNoFacturar_clicked();
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Proceso terminado.")});
    // Numbers 1 and 2 are consecutive although a customer was skipped between them: a skipped
    // preparation uses up no number.
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero], [Cliente] FROM [Cabecera Facturas de Venta] ORDER BY [Numero]")),
              (QStringList{QStringLiteral("1|7"), QStringLiteral("2|20")}));
    EXPECT_TRUE(v.btnIniciar->isEnabled());
    EXPECT_FALSE(v.CreandoFactura);
    // Two copies of invoice 1 for customer 7 and one of invoice 2 for customer 20.
    EXPECT_EQ(impresiones.size(), 3);
    EXPECT_FALSE(impresiones.join(QLatin1Char(',')).contains(QStringLiteral("abierta")));
}

// Covers two refusals: a user without the right, and a run with no pending notes.
TEST_F(VentanasFacturarAlbaranes, SinDerechoNiAlbaranesNoSeFactura)
{
    frmFacturarTodo v;
    // The user changes after the window is built, so the refusal below shows that the right is
    // looked up when invoicing and not when the window was created. Preparing the invoice raises
    // no objection for luis.
    UsuarioActual = QStringLiteral("luis");
    v.on_btnIniciar_clicked();
    dialogos().responder(Respuesta::Aceptar);
    v.on_btnFacturar_clicked();
    EXPECT_EQ(dialogos().textos(), QStringList{TextoSinPermiso(QStringLiteral("luis"))});
    // The refusal leaves the preparation as it was, still on customer 7, with nothing written.
    EXPECT_EQ(v.bdCampo[4]->text(), QStringLiteral("7"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM [Cabecera Facturas de Venta]")), QStringLiteral("0"));

    dialogos().reiniciar();
    // Leaves the prepared invoice before starting again, so that the next start has to search for
    // notes afresh.
    v.on_btnCancelar_clicked();
    // Marking the notes as invoiced leaves the search empty; the window then says so and stays
    // ready for another start.
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Albaranes de Venta] SET [Facturado]=True"));
    dialogos().responder(Respuesta::Aceptar);
    v.on_btnIniciar_clicked();
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("No hay ningún albarán pendiente de facturar.")});
    EXPECT_TRUE(v.btnIniciar->isEnabled());
}

TEST_F(VentanasFacturarAlbaranes, CerrarConUnaFacturaPreparadaPregunta)
{
    // Each case gives the answer to the closing question, whether close() should succeed, and the
    // number of invoices afterwards, held as text because valor returns a string.
    struct Caso {
        Respuesta respuesta;
        bool cerrada;
        const char* facturas;
    };
    // Cancel keeps the window and its invoice, No drops the invoice and closes, and Yes writes it
    // and then closes.
    const Caso casos[] = {
        {Respuesta::Cancelar, false, "0"},
        {Respuesta::No, true, "0"},
        {Respuesta::Si, true, "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.respuesta));
        dialogos().reiniciar();
        // Each pass puts back the starting state, so the count expected at the end belongs to that
        // case alone and the order of the cases does not matter.
        empresa->bd().Execute(QStringLiteral("DELETE * FROM [Cabecera Facturas de Venta]"));
        empresa->bd().Execute(QStringLiteral("DELETE * FROM [Lineas Facturas de Venta]"));
        // Note 103 is left out so that it keeps the state the base fixture gave it. Reopening it
        // could change which notes the run picks up, and customer 7 is expected to have two.
        empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Albaranes de Venta] SET [Facturado]=False WHERE [Numero]<>103"));
        auto v = std::make_unique<frmFacturarTodo>();
        grabarImpresiones(*v);
        // With "No" the creation report asks nothing about printing, so Aceptar is the right
        // answer to it in the Yes case.
        v->comOpcionesImpresion->setCurrentText(QStringLiteral("No"));
        v->show();
        v->on_btnIniciar_clicked();
        // Answers are used in the order they are queued: first the one for the closing question,
        // then, when the invoice is written, the Aceptar for its report.
        dialogos().responder(c.respuesta);
        if (c.respuesta == Respuesta::Si)
            dialogos().responder(Respuesta::Aceptar);
        EXPECT_EQ(v->close(), c.cerrada);
        // value(0) gives an empty string if no dialog came up, so a missing question fails the
        // comparison instead of reading past the list.
        EXPECT_EQ(dialogos().textos().value(0), v->TextoPreguntaModificado);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM [Cabecera Facturas de Venta]")), QString::fromLatin1(c.facturas));
        // After Cancel the work must be intact, with customer 7's two notes, 101 and 102, still
        // chosen.
        if (!c.cerrada) {
            EXPECT_TRUE(v->CreandoFactura);
            EXPECT_EQ(v->gridAlbaranesSeleccionados->rowCount(), 2);
        }
    }
}

// Moves customer 20's notes between the two grids, then tries a taken number, then splits by
// article. The grids and the invoice carry over from one stage to the next, so the stages depend
// on their order.
TEST_F(VentanasFacturarAlbaranes, FacturarUnClienteEligeSusAlbaranes)
{
    frmFacturarCliente v;
    grabarImpresiones(v);
    v.comOpcionesImpresion->setCurrentText(QStringLiteral("No"));
    EXPECT_FALSE(v.bdCampo[4]->isEnabled());
    v.NuevaFactura();
    ASSERT_TRUE(v.CreandoFactura);
    v.bdCampo[4]->setText(QStringLiteral("20"));
    // Called by hand because setText does not emit editingFinished, the signal a user would cause
    // by leaving the field.
    v.ComprobarCliente();
    EXPECT_EQ(numeros(v.gridAlbaranesDisponibles), (QStringList{QStringLiteral("301"), QStringLiteral("302")}));
    EXPECT_EQ(v.etiImportes[1]->text(), QStringLiteral("30,58"));
    EXPECT_TRUE(v.btnAgregar->isEnabled());
    EXPECT_FALSE(v.btnQuitar->isEnabled());

    // The second note first: the totals are those of the chosen ones.
    v.gridAlbaranesDisponibles->setCurrentCell(1, 0);
    v.on_btnAgregar_clicked();
    EXPECT_EQ(numeros(v.gridAlbaranesSeleccionados), QStringList{QStringLiteral("302")});
    // Label 1 follows the notes still available and label 8 the chosen ones. Moving 302 takes its
    // 12,43 from 30,58 and leaves the 18,15 of note 301.
    EXPECT_EQ(v.etiImportes[1]->text(), QStringLiteral("18,15"));
    EXPECT_EQ(v.etiImportes[8]->text(), QStringLiteral("12,43"));
    EXPECT_TRUE(v.btnQuitar->isEnabled());
    v.on_btnAgregarTodos_clicked();
    // Adding the rest appends to what was already chosen, so 302 stays ahead of 301; the grid is
    // not sorted by number.
    EXPECT_EQ(numeros(v.gridAlbaranesSeleccionados), (QStringList{QStringLiteral("302"), QStringLiteral("301")}));
    EXPECT_EQ(v.etiImportes[8]->text(), QStringLiteral("30,58"));
    EXPECT_FALSE(v.btnAgregar->isEnabled());
    v.on_btnQuitarTodos_clicked();
    // Taking them all out keeps the order they were chosen in, so the available notes do not
    // return to 301, 302.
    EXPECT_EQ(numeros(v.gridAlbaranesDisponibles), (QStringList{QStringLiteral("302"), QStringLiteral("301")}));
    // With nothing chosen the total is blank, not 0,00.
    EXPECT_TRUE(v.etiImportes[8]->text().isEmpty());
    v.on_btnAgregarTodos_clicked();

    // A number typed that is taken: told, the next free one offered, nothing written.
    documento(QStringLiteral("Facturas de Venta"), 8, {{QStringLiteral("Cliente"), 1}}, {});
    v.bdCampo[0]->setText(QStringLiteral("8"));
    dialogos().responder(Respuesta::Aceptar);
    // A taken number makes the write fail but keeps the invoice in preparation, with the field
    // moved from 8 to 9, so the same window can try again below.
    EXPECT_FALSE(v.CrearFactura());
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Este número ya existe.")});
    EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("9"));
    EXPECT_TRUE(v.CreandoFactura);

    // One invoice per article: three, each reported; the window empties.
    dialogos().reiniciar();
    v.chkArticulo->setChecked(true);
    for (int i = 0; i < 3; ++i)
        dialogos().responder(Respuesta::Aceptar);
    EXPECT_TRUE(v.CrearFactura());
    // Numbering carries on from the 9 just offered. The texts lack the draft sentence because the
    // print option is "No".
    EXPECT_EQ(dialogos().textos(), (QStringList{QStringLiteral("Factura nº 9 creada correctamente."),
                                                QStringLiteral("Factura nº 10 creada correctamente."),
                                                QStringLiteral("Factura nº 11 creada correctamente.")}));
    EXPECT_TRUE(impresiones.isEmpty());
    EXPECT_FALSE(v.CreandoFactura);
    EXPECT_EQ(v.gridAlbaranesSeleccionados->rowCount(), 0);
    // Three invoices came out of two notes, and both notes end up marked once the split is
    // complete.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM [Cabecera Albaranes de Venta] WHERE [Documento]='FACTURADO'")),
              QStringLiteral("2"));
}

TEST_F(VentanasFacturarAlbaranes, TeclasYNumeroOcupadoDeFacturarUnCliente)
{
    frmFacturarCliente v;
    v.show();
    QApplication::setActiveWindow(&v);
    // Without an active window focusWidget() can be null, and the key presses below are sent to
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    // Puts the focus on the tabs, so the shortcut is typed in a child widget and still has to
    // reach the window's command.
    v.tabFichero->setFocus();
    // Ctrl with Shift is no command; Ctrl+D starts an invoice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(v.CreandoFactura);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(v.CreandoFactura);
    EXPECT_EQ(QApplication::focusWidget(), v.bdCampo[0]);

    // A number that exists, left: asked, and on Yes the next free one; the
    // invoice stays in preparation.
    documento(QStringLiteral("Facturas de Venta"), 1, {{QStringLiteral("Cliente"), 1}}, {});
    // Invoice 1 is inserted after the preparation began, so the window meets it only when the
    // field is left.
    v.bdCampo[0]->setText(QStringLiteral("1"));
    dialogos().responder(Respuesta::Si);
    QTest::keyClick(v.bdCampo[0], Qt::Key_Return);
    EXPECT_EQ(dialogos().textos(),
              QStringList{QStringLiteral("La factura de venta nº 1 ya existe.\n¿Desea tomar el siguiente número libre (2)?")});
    EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("2"));
    EXPECT_TRUE(v.CreandoFactura);

    // Escape in the number field drops the invoice.
    v.bdCampo[0]->setFocus();
    QTest::keyClick(v.bdCampo[0], Qt::Key_Escape);
    EXPECT_FALSE(v.CreandoFactura);
    EXPECT_TRUE(v.bdCampo[0]->text().isEmpty());
}

// The print of an invoice just written, not yet issued: the report says it
// prints as a draft before it goes out, and asks about the draft; only the
// answer or the choice "Si" prints it, and "No" prints nothing.
TEST_F(VentanasFacturarAlbaranes, LaImpresionAntesDeEmitirLaFacturaDiceQueEsUnBorrador)
{
    const QString creada = QStringLiteral("Factura nº 1 creada correctamente.");
    // The expected text and copies depend on the option and the answer together. Customer 20 takes
    // one copy, so copias is 1 or 0.
    struct Caso {
        const char* opcion;
        Respuesta respuesta;
        QString texto;
        int copias;
    } casos[] = {
        {"Si", Respuesta::Aceptar, creada + QLatin1Char('\n') + kBorrador, 1},
        {"Preguntar", Respuesta::Si, creada + QLatin1Char('\n') + kBorrador + QStringLiteral("\n¿Desea imprimir el borrador ahora?"), 1},
        {"Preguntar", Respuesta::No, creada + QLatin1Char('\n') + kBorrador + QStringLiteral("\n¿Desea imprimir el borrador ahora?"), 0},
        {"No", Respuesta::Aceptar, creada, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.opcion) + " " + std::to_string(int(c.respuesta)));
        dialogos().reiniciar();
        impresiones.clear();
        // Emptying the invoices makes each case start at number 1, which the expected text names.
        // The notes are reopened below because the previous case invoiced them.
        empresa->bd().Execute(QStringLiteral("DELETE * FROM [Cabecera Facturas de Venta]"));
        empresa->bd().Execute(QStringLiteral("DELETE * FROM [Lineas Facturas de Venta]"));
        empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Albaranes de Venta] SET [Facturado]=False, [Documento]=''"));
        frmFacturarCliente v;
        grabarImpresiones(v);
        v.comOpcionesImpresion->setCurrentText(QString::fromUtf8(c.opcion));
        v.NuevaFactura();
        v.bdCampo[4]->setText(QStringLiteral("20"));
        v.ComprobarCliente();
        v.on_btnAgregarTodos_clicked();
        // One answer is enough even with "Preguntar", since the report and the print question are
        // the same dialog.
        dialogos().responder(c.respuesta);
        ASSERT_TRUE(v.CrearFactura());
        EXPECT_EQ(dialogos().textos(), QStringList{c.texto});
        EXPECT_EQ(impresiones.size(), c.copias);
    }
}

// Saved with Ctrl+G while the caret is in "Nº Factura", on screen, where the
// report takes the focus from that field: the number the invoice now holds
// is not taken for one the user typed, so no "ya existe" question follows.
TEST_F(VentanasFacturarAlbaranes, GuardarConElCursorEnElNumeroNoPreguntaSiYaExiste)
{
    frmFacturarCliente v;
    grabarImpresiones(v);
    v.comOpcionesImpresion->setCurrentText(QStringLiteral("Preguntar"));
    v.show();
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    v.NuevaFactura();
    v.bdCampo[4]->setText(QStringLiteral("20"));
    v.ComprobarCliente();
    v.on_btnAgregarTodos_clicked();
    v.bdCampo[0]->setFocus();
    QApplication::processEvents();
    // If the caret were elsewhere the save would pass without exercising the number field, so the
    // test stops here.
    ASSERT_EQ(QApplication::focusWidget(), v.bdCampo[0]);
    dialogos().enPantalla(true);
    // No answers the print question. It is the only answer queued, because no second dialog is
    // expected.
    dialogos().responder(Respuesta::No);
    QTest::keyClick(v.bdCampo[0], Qt::Key_G, Qt::ControlModifier);
    // Lets pending focus changes arrive before the texts are read, so that a late question would
    // show up in the list.
    QApplication::processEvents();
    dialogos().enPantalla(false);
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Factura nº 1 creada correctamente.\n") + kBorrador
                                               + QStringLiteral("\n¿Desea imprimir el borrador ahora?")});
    EXPECT_FALSE(v.CreandoFactura);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM [Cabecera Facturas de Venta]")), QStringLiteral("1"));
}

// The window that wrote an invoice and asked about printing it is the one in
// front afterwards: the shortcut panel beside it (a frameless window with
// buttons that take the focus, opened first) does not come over it while
// the window is closed to commands during the write.
TEST_F(VentanasFacturarAlbaranes, TrasLaPreguntaDeImprimirLaVentanaSigueDelante)
{
    // The window is opened by name further down, so the sales windows have to be registered first.
    RegistrarVentanasVentas();
    pruebas::PantallaPrincipal pantalla;
    auto* panel = new QWidget;
    auto* atajos = new QVBoxLayout(panel);
    for (const char* texto : {"Clientes", "Artículos"})
        atajos->addWidget(new QPushButton(QString::fromUtf8(texto), panel));
    // The subwindow takes ownership of the panel and the area that of the subwindow, which is why
    // the panel is created with a plain new and not deleted here.
    QMdiSubWindow* marcoPanel = pantalla.area->addSubWindow(panel, Qt::SubWindow | Qt::FramelessWindowHint);
    marcoPanel->setGeometry(0, 0, 160, 500);
    marcoPanel->show();
    QApplication::setActiveWindow(&pantalla.principal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pantalla.principal));
    AperturaVentana datos;
    datos.NombreDocumento = QStringLiteral("Facturas de Venta");
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmFacturarCliente"), datos));
    QApplication::processEvents();
    QMdiSubWindow* marco = pantalla.area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    auto* v = qobject_cast<frmFacturarCliente*>(marco->widget());
    ASSERT_NE(v, nullptr);
    grabarImpresiones(*v);
    v->comOpcionesImpresion->setCurrentText(QStringLiteral("Preguntar"));
    v->NuevaFactura();
    v->bdCampo[4]->setText(QStringLiteral("20"));
    v->ComprobarCliente();
    v->on_btnAgregarTodos_clicked();
    // The focus starts inside the invoicing window, so the write has a focus to disturb and the
    // check at the end means something.
    v->bdCampo[4]->setFocus();
    QApplication::processEvents();
    dialogos().responder(Respuesta::No);
    ASSERT_TRUE(v->CrearFactura());
    // Activation and focus changes may still be queued after the write; they are let through
    // before asking which window is in front.
    QApplication::processEvents();
    EXPECT_EQ(dialogos().textos().size(), 1);
    EXPECT_EQ(pantalla.area->activeSubWindow(), marco);
    // isAncestorOf gives false for a null widget, so losing the focus altogether fails too, and
    // the message then reads "no focus".
    EXPECT_TRUE(marco->isAncestorOf(QApplication::focusWidget()))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
    marco->close();
    QApplication::processEvents();
}

TEST_F(VentanasFacturarAlbaranes, AmbasVentanasCabenEnLaPantalla)
{
    RegistrarVentanasVentas();
    pruebas::PantallaPrincipal pantalla;
    // Screenshots are optional: with the variable unset the string is empty and nothing is saved.
    // The folder must already exist, since saving does not create it and the result is not
    // checked.
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    for (const char* nombre : {"frmFacturarTodo", "frmFacturarCliente"}) {
        AperturaVentana datos;
        datos.NombreDocumento = QStringLiteral("Facturas de Venta");
        ASSERT_TRUE(AbrirVentanaRegistrada(QString::fromLatin1(nombre), datos));
        QApplication::processEvents();
        QMdiSubWindow* marco = pantalla.area->activeSubWindow();
        ASSERT_NE(marco, nullptr);
        auto* v = qobject_cast<VentanaFacturarAlbaranes*>(marco->widget());
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->FormularioCargado);
        // A subwindow's geometry is relative to the area's viewport, so both rectangles are in the
        // same coordinates.
        EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry())) << nombre;
        // A customer's invoice in preparation, as the user sees it.
        if (auto* todo = qobject_cast<frmFacturarTodo*>(v)) {
            // Both windows end up with customer 7: the bulk run starts on that code, and the other
            // window has it typed in. The width checks thus run on labels filled with real
            // amounts.
            todo->on_btnIniciar_clicked();
        } else if (auto* cliente = qobject_cast<frmFacturarCliente*>(v)) {
            cliente->NuevaFactura();
            cliente->bdCampo[4]->setText(QStringLiteral("7"));
            cliente->ComprobarCliente();
            cliente->on_btnAgregar_clicked();
            for (QPushButton* b : {cliente->btnAgregar, cliente->btnQuitarTodos})
                EXPECT_GE(b->width(), b->sizeHint().width());
        }
        QApplication::processEvents();
        // A label narrower than its size hint would cut its figure. The array has places without a
        // label, hence the null check.
        for (QLabel* l : v->etiImportes)
            if (l)
                EXPECT_GE(l->width(), l->sizeHint().width()) << nombre;
        // Toolbar buttons a finger can hit.
        for (QAction* a : v->toolFichero->actions())
            if (!a->isSeparator())
                EXPECT_GE(v->toolFichero->widgetForAction(a)->height(), 48) << nombre << " " << a->text().toStdString();
        if (!carpeta.isEmpty()) {
            const QString base = QString::fromLatin1(nombre);
            pantalla.principal.grab().save(QDir(carpeta).filePath(base + QStringLiteral(".png")));
            // The first picture shows the tab open at the time; the following ones go through tabs
            // 1 to 3 and carry the index in their file names.
            for (int p = 1; p < 4; ++p) {
                v->tabFichero->setCurrentIndex(p);
                pantalla.principal.grab().save(QDir(carpeta).filePath(base + QStringLiteral("-%1.png").arg(p)));
            }
        }
        // Dropped before closing because, with an invoice in preparation, closing would bring up
        // the question and could leave the window open for the next pass.
        v->CancelarFactura();
        marco->close();
        QApplication::processEvents();
    }
}

} // namespace
} // namespace pruebas
