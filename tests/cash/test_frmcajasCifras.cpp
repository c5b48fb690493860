// The till window's figure tabs and the cash-count window: the figures shown
// come from the till's documents, a document of another company is never
// opened as the open company's one, and the count hands back a clean number.

#include "ApoyoCaja.h"
#include "apoyo/EmpresaPrueba.h"
#include "apoyo/SinImpresora.h"
#include "cash/ventanas/frmArqueo.h"
#include "cash/ventanas/frmcajas.h"
#include "core/ModGlobales.h"
#include "schema/Esquema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace brv;

namespace {

// Opens the window on till 3 for each test and calls the figure methods directly. The expected
// numbers follow from the few documents the base fixture stores, so a document added there changes
// them.
class CifrasVentanaCajas : public pruebas::ConCaja {
protected:
    void TearDown() override
    {
        ventana.reset();
        ConCaja::TearDown();
    }
    // The window on till 3, whose only document is income 7 of 100 euros.
    frmcajas& abrir()
    {
        ventana = std::make_unique<frmcajas>();
        // The window starts on the highest code. The tests below count on that being till 3, so a
        // change in the stored tills shows up here first.
        EXPECT_EQ(ventana->bdCampo[0]->text(), QStringLiteral("3"));
        return *ventana;
    }
    std::unique_ptr<frmcajas> ventana;
};

TEST_F(CifrasVentanaCajas, StatisticsShowTheTillsRowsAndBalance)
{
    abrir();
    ventana->CalcularEstadisticasCaja();
    QTableWidget* l = ventana->lvEstadisticas;
    ASSERT_EQ(l->rowCount(), 19); // the balance, then a count and an amount for each of the nine kinds
    EXPECT_EQ(l->item(0, 0)->text(), QStringLiteral("Saldo Actual"));
    // Kind k, counted from 0, has its count in row 1 + 2k and its amount in the row after it.
    // Income is kind 2, hence row 5; row 1 is the count of the first kind, which has no documents
    // here.
    EXPECT_EQ(l->item(5, 0)->text(), QStringLiteral("Nº Total Ingresos"));
    EXPECT_EQ(l->item(5, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(l->item(1, 1)->text(), QStringLiteral("0"));
    // The 100 is income 7. The 1.200 stored as the till's own balance is not added to it. Only the
    // start is compared, because more text may follow the number.
    EXPECT_TRUE(l->item(0, 1)->text().startsWith(QStringLiteral("100"))) << l->item(0, 1)->text().toStdString();
    // Figures worked out for one choice of dates do not stay on screen under another: they have to
    // be computed again.
    ventana->chkFecha[1]->click(); // a click empties the figures
    EXPECT_EQ(l->rowCount(), 0);
}

// The statistics printed on a computer without printers: a PDF file.
TEST_F(CifrasVentanaCajas, WithoutAPrinterTheStatisticsGoToAPdf)
{
    abrir();
    ventana->CalcularEstadisticasCaja();
    const pruebas::ImpresoSinImpresora impreso =
        pruebas::ImprimirSinImpresora([&] { ventana->ImprimirCifras(1, false); });
    for (const char* t : {"Estadísticas de la caja : 3", "Saldo Actual", "Nº Total Ingresos"})
        EXPECT_TRUE(impreso.texto.contains(QString::fromUtf8(t))) << t << "\n" << impreso.texto.toStdString();
}

// The second-series switch shows or hides menu items only: the till's figures
// count the notes' collections and payments either way.
TEST_F(CifrasVentanaCajas, TheSecondSeriesSwitchChangesNoFigure)
{
    // A paid collection of 6 euros on till 3, the one document whose count could differ with the
    // switch.
    empresa->insertar(QStringLiteral("Cobros de Notas de Venta"),
                      {{"Numero Cobro", 1}, {"Caja", 3}, {"Vencimiento", QDateTime(QDate(2024, 3, 11), QTime())},
                       {"Importe", 6.0}, {"Moneda", 2}, {"Estado", "Pagado"}});
    const bool antes = ModoBActivo;
    // Sets the switch before building a new window, so that it is in force both when the window is
    // made and when the figures are computed. Each row becomes "label=value", so one comparison
    // covers labels, counts, amounts and order.
    auto filas = [this](bool modoB) {
        ModoBActivo = modoB;
        ventana = std::make_unique<frmcajas>();
        ventana->CalcularEstadisticasCaja();
        QStringList r;
        for (int i = 0; i < ventana->lvEstadisticas->rowCount(); ++i)
            r << ventana->lvEstadisticas->item(i, 0)->text() + QLatin1Char('=') + ventana->lvEstadisticas->item(i, 1)->text();
        return r;
    };
    const QStringList sinNotas = filas(false);
    const QStringList conNotas = filas(true);
    // The switch is a global that later tests share, so it goes back to what it was.
    ModoBActivo = antes;
    EXPECT_EQ(sinNotas, conNotas);
    // Two lists that both left the collection out would also be equal, so its presence is checked
    // on its own.
    EXPECT_TRUE(sinNotas.contains(QStringLiteral("Nº Total Cobros Notas Venta=1"))) << sinNotas.join(u'|').toStdString();
}

TEST_F(CifrasVentanaCajas, MonthlyRowsEndWithSumAndAverage)
{
    abrir();
    ventana->CalcularAcumuladosCaja();
    QTableWidget* l = ventana->lvAcumulados;
    ASSERT_EQ(l->rowCount(), 3); // March 2024 (no ticket nor receipt: the current month), Suma, Media Mensual
    EXPECT_EQ(l->columnCount(), 19); // the month, then a count and an amount for each of the nine kinds
    EXPECT_EQ(l->item(0, 0)->text(), QStringLiteral("marzo 2024")); // in Spanish on any machine
    EXPECT_EQ(l->item(1, 0)->text(), QStringLiteral("Suma"));
    EXPECT_EQ(l->item(2, 0)->text(), QStringLiteral("Media Mensual"));
    // The statistics' layout turned on its side: column 0 is the month and kind k has its count in
    // column 1 + 2k, so income is column 5. Row 1 is the sum.
    EXPECT_EQ(l->item(1, 5)->text(), QStringLiteral("1")); // one income
    EXPECT_NEAR(ventana->acumulados().suma[2].importe, 100, 1e-9);
}

TEST_F(CifrasVentanaCajas, EachTabsDatePickersFollowItsBetweenDatesBox)
{
    abrir();
    // casilla is the box's place in chkFecha and desde that of the first date in DTPicker1, with
    // the last date right after it: box 0 goes with pickers 0 and 1, box 1 with 2 and 3.
    struct Caso {
        const char* nombre;
        size_t casilla, desde;
    };
    const Caso casos[] = {{"documents", 0, 0}, {"statistics", 1, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QCheckBox* entreFechas = ventana->chkFecha[c.casilla];
        ASSERT_FALSE(entreFechas->isChecked());
        // The first false needs no click and checks the state the window opens in; the other two
        // check the change in both directions.
        for (bool marcada : {false, true, false}) {
            // click() sends the same signal as a user's click, while setChecked() would send
            // toggled but not clicked.
            if (entreFechas->isChecked() != marcada)
                entreFechas->click();
            EXPECT_EQ(ventana->DTPicker1[c.desde]->isEnabled(), marcada);
            EXPECT_EQ(ventana->DTPicker1[c.desde + 1]->isEnabled(), marcada);
        }
    }
}

TEST_F(CifrasVentanaCajas, DocumentsBalanceAndSelectedSumComeFromTheRows)
{
    abrir();
    // The figures follow the code in the field, not the record loaded: the window opened on till 3
    // and typing 1 is enough to get the documents of till 1.
    ventana->bdCampo[0]->setText(QStringLiteral("1")); // till 1: income 20 and 12,5, expenses 8,4 and 30
    ventana->CalcularDocumentosCaja();
    QTableWidget* l = ventana->lvDocumentos;
    ASSERT_EQ(l->rowCount(), 4);
    EXPECT_EQ(l->item(0, 0)->text(), QStringLiteral("Ingresos"));
    EXPECT_EQ(l->item(0, 1)->text(), QStringLiteral("2"));
    // 20 + 12,5 − 8,4 − 30 = −5,9: with every type listed, income adds and expenses take.
    EXPECT_NEAR(ventana->documentos().cifra, -5.9, 1e-9);
    EXPECT_NEAR(ventana->cifraSeleccionados(), 12.5, 1e-9); // the first row is selected
    l->selectRow(3);
    EXPECT_NEAR(ventana->cifraSeleccionados(), -8.4, 1e-9); // an expense under [Todos] takes
    // Another type empties the rows until they are computed again. With a single type the figure
    // is a plain sum, so the expenses count as positive: 8,4 + 30 = 38,4.
    ventana->comTipDocumentos->setCurrentText(QStringLiteral("Gastos"));
    EXPECT_EQ(l->rowCount(), 0);
    EXPECT_EQ(ventana->Label50->text(), QStringLiteral("Suma:"));
    ventana->CalcularDocumentosCaja();
    EXPECT_NEAR(ventana->documentos().cifra, 38.4, 1e-9);
}

TEST_F(CifrasVentanaCajas, ATillWithoutDocumentsListsNoneAndViewOpensNothing)
{
    abrir();
    ventana->bdCampo[0]->setText(QStringLiteral("0"));
    ventana->CalcularDocumentosCaja();
    // An empty result still has one row, a placeholder, so the row count alone does not tell
    // whether there are documents. View has to do nothing on that row, not even ask.
    ASSERT_EQ(ventana->lvDocumentos->rowCount(), 1);
    EXPECT_EQ(ventana->lvDocumentos->item(0, 0)->text(), QStringLiteral("[Ninguno]"));
    ventana->lvDocumentos->selectRow(0);
    ventana->VerDocumentoCaja();
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(CifrasVentanaCajas, ViewOnAnotherCompanysRowSaysSoInsteadOfOpeningTheSameNumberHere)
{
    // The other company gets an income with the same number, 7, and the same till, 3, as the open
    // one. Going by number alone would bring up the wrong document without any sign of it.
    pruebas::CrearBaseDatos(QStringLiteral("02.MDB"), esquema::TablasEmpresa());
    {
        dao::Database otra = dao::Database::OpenDatabase(QStringLiteral("02.MDB"));
        pruebas::Insertar(otra, "Ingresos", {{"Numero Ingreso", 7}, {"Caja", 3}, {"Importe", 40.0}, {"Moneda", 2},
                                             {"Fecha", QDateTime(QDate(2024, 3, 1), QTime())}});
        // Closed before the window opens, so the calculation reads the file through a handle of
        // its own.
        otra.Close();
    }
    abrir();
    // This box brings the other company's documents in: two rows and 100 + 40 = 140, with the open
    // company's row first.
    ventana->chkIncluir[2]->click();
    ventana->CalcularDocumentosCaja();
    ASSERT_EQ(ventana->lvDocumentos->rowCount(), 2);
    EXPECT_NEAR(ventana->documentos().cifra, 140, 1e-9);
    ventana->lvDocumentos->selectRow(1);
    ventana->lvDocumentos->setCurrentCell(1, 0);
    dialogos().responder(Respuesta::Aceptar);
    ventana->VerDocumentoCaja();
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().textos().first().contains(QStringLiteral("pertenece a otra empresa")));
    EXPECT_TRUE(dialogos().textos().first().contains(QStringLiteral("02.MDB")));
}

// The count window works on what is typed into it, so this fixture has the canned dialogs and no
// company.
class VentanaArqueo : public pruebas::ConDialogos {};

TEST_F(VentanaArqueo, AStartingAmountIsKeptUntilACountChangesIt)
{
    frmArqueo v;
    v.modelo = QStringLiteral("2");
    v.TextoInicial = QStringLiteral("150");
    v.show();
    EXPECT_EQ(v.etiNumero->text(), QStringLiteral("150"));
    v.Aceptar();
    EXPECT_TRUE(v.Eleccion);
    EXPECT_EQ(v.Resultado1, QStringLiteral("150"));

    frmArqueo w;
    w.modelo = QStringLiteral("2");
    w.TextoInicial = QStringLiteral("150");
    w.show();
    // The first count replaces the starting 150 instead of adding to it: the total is 5, not 155.
    w.cmdSuma[8]->click(); // one 5 euro note
    EXPECT_EQ(w.etiNumero->text(), QStringLiteral("5"));
    w.Aceptar();
    EXPECT_EQ(w.Resultado1, QStringLiteral("5"));
}

TEST_F(VentanaArqueo, EraseSpaceAndEnterLeaveACleanNumber)
{
    frmArqueo v;
    v.show();
    // Row 3 counts ten-cent coins, so 125 of them make 12,5 and 7 make 0,7. The click makes it the
    // row that the number buttons write to.
    QTest::mouseClick(v.txtCantidad[3], Qt::LeftButton);
    QTest::keyClicks(v.txtCantidad[3], QStringLiteral("1a2,5")); // letters and commas never get in
    EXPECT_EQ(v.txtCantidad[3]->text(), QStringLiteral("125"));
    EXPECT_EQ(v.etiNumero->text(), QStringLiteral("12,5"));
    // Backspace empties the whole field, not just its last digit: 125 becomes nothing, not 12.
    QTest::keyClick(v.txtCantidad[3], Qt::Key_Backspace);
    EXPECT_EQ(v.txtCantidad[3]->text(), QString());
    EXPECT_EQ(v.lblCantidad[3]->text(), QStringLiteral("0"));
    EXPECT_EQ(v.etiNumero->text(), QStringLiteral("0"));
    QTest::keyClick(v.txtCantidad[3], Qt::Key_Backspace); // already empty: the total stays whole
    EXPECT_EQ(v.etiNumero->text(), QStringLiteral("0"));
    v.btnNumero[7]->click();
    QTest::keyClick(v.txtCantidad[3], Qt::Key_Space);
    EXPECT_EQ(v.etiNumero->text(), QStringLiteral("0,7"));
    // Enter accepts the count just as Aceptar() does, with the space before it having left no
    // trace in the number.
    QTest::keyClick(v.txtCantidad[3], Qt::Key_Return);
    EXPECT_TRUE(v.Eleccion);
    EXPECT_EQ(v.Resultado1, QStringLiteral("0,7"));
}

TEST_F(VentanaArqueo, CancellingHandsBackNothing)
{
    frmArqueo v;
    v.modelo = QStringLiteral("1");
    v.show();
    // One of each note and coin: 885 in notes, 3 in one and two euro coins and 0,88 in cents,
    // which makes 888,88.
    for (int i = 0; i < Arqueo::kFilas; ++i)
        v.cmdSuma[size_t(i)]->click();
    EXPECT_EQ(v.etiNumero->text(), QStringLiteral("888,88"));
    EXPECT_EQ(v.etiContrasena->text(), QStringLiteral("******"));
    v.Cancelar();
    EXPECT_FALSE(v.Eleccion);
    // The count on screen is not handed over on cancelling, so a caller looks at Eleccion before
    // using the result.
    EXPECT_EQ(v.Resultado1, QString());
}

} // namespace

TEST_F(CifrasVentanaCajas, EachTabsToolbarIsPicturesNamedByTheirTooltips)
{
    abrir();
    auto* tabs = ventana->findChild<QTabWidget*>();
    const struct {
        int pestana;
        std::vector<const char*> consejos; // in the toolbar's order
    } barras[] = {
        {1, {"Actualizar (F5)", "Imprimir (F8)", "Imprimir Selección  (F9)"}},
        {2, {"Tabla (F2)", "Gráfico (F3)", "Actualizar (F5)", "Imprimir (F8)", "Imprimir Selección (F9)"}},
        {3, {"Actualizar (F5)", "Ver Documento (F6)", "Imprimir  (F8)", "Imprimir Selección (F9)"}},
    };
    for (const auto& b : barras) {
        SCOPED_TRACE(b.pestana);
        std::vector<QPushButton*> botones;
        // The buttons come in the order in which they were added to their parent, so the lists
        // above also fix that order. Those without a tooltip are left out. The tooltips are
        // compared exactly, doubled spaces included.
        for (QPushButton* p : tabs->widget(b.pestana)->findChildren<QPushButton*>())
            if (!p->toolTip().isEmpty())
                botones.push_back(p);
        // Stops here on a different number, because the loop below uses one index for both lists.
        ASSERT_EQ(botones.size(), b.consejos.size());
        for (size_t i = 0; i < botones.size(); ++i) {
            EXPECT_EQ(botones[i]->toolTip(), QString::fromUtf8(b.consejos[i]));
            EXPECT_FALSE(botones[i]->icon().isNull());
            EXPECT_TRUE(botones[i]->text().isEmpty());
            EXPECT_GE(botones[i]->height(), 40); // a finger hits it
        }
    }
    // The pictures drive their tab: the statistics' first one computes.
    ventana->toolEstadisticasActualizar->click();
    EXPECT_EQ(ventana->lvEstadisticas->rowCount(), 19);
}
