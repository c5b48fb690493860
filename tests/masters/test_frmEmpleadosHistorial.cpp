// The employee window's history pages offscreen, through their toolbars and
// keys: the five statistics rows, the months, the lines and payments with
// the balance, "Suma Tickets" and the selected rows' figure; another
// company's row is refused and each key acts once. The figures are those
// worked out in ApoyoEmpleados.h.

#include "ApoyoEmpleados.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "masters/ventanas/frmEmpleados.h"
#include "ui/GraficoAcumulados.h"
#include "ui/PestanasHistorial.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

using namespace brv;

namespace {

// Reads the displayed text, so the comparisons also cover the format: decimal comma, two decimals,
// dates and the percent sign.
QString CeldaEmpleado(const QTableView* v, int fila, int columna)
{
    return v->model()->index(fila, columna).data().toString();
}

// Presses the toolbar's button of that key, as a click does.
void PulsarBotonHistorial(QToolBar* barra, const char* clave)
{
    // Buttons are found by object name, so neither their order nor their caption matters, and a
    // missing one fails the test. QAction::trigger does nothing on a disabled action.
    for (QAction* a : barra->actions())
        if (a->objectName() == QLatin1String(clave)) {
            a->trigger();
            return;
        }
    ADD_FAILURE() << "no button " << clave;
}

class HistorialVentanaEmpleados : public pruebas::ConEmpleados {
protected:
    void SetUp() override
    {
        ConEmpleados::SetUp();
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("ana"), QString(),
                         {QStringLiteral("C51"), QStringLiteral("C52"), QStringLiteral("C53"), QStringLiteral("C54")});
        UsuarioActual = QStringLiteral("ana");
        RegistrarVentana(QStringLiteral("frmTicket1024"),
                         [this](const AperturaVentana& a) { abiertos << QStringLiteral("ticket ") + a.CodigoBusqueda; });
        RegistrarVentana(QStringLiteral("frmRecibosPagos"),
                         [this](const AperturaVentana& a) { abiertos << QStringLiteral("pago ") + a.CodigoBusqueda; });
        ventana = std::make_unique<frmEmpleados>();
        EXPECT_TRUE(ventana->buscarYMostrar(QStringLiteral("3")));
    }
    void TearDown() override
    {
        ventana.reset();
        OlvidarVentanas();
        UsuarioActual.clear();
        ConEmpleados::TearDown();
    }
    QStringList abiertos;
    std::unique_ptr<frmEmpleados> ventana;
};

TEST_F(HistorialVentanaEmpleados, TheStatisticsAndTheMonthsShowTheLinesOwnCommissionsAndThePaidPayments)
{
    PestanasHistorial& h = *ventana->historial;
    ventana->tabFichero->setCurrentIndex(1);
    // The figures are asked for with the button, as a user would do after changing to the page.
    PulsarBotonHistorial(h.toolEstadisticas, "actualizar");
    const QTableView* e = h.lvEstadisticas;
    ASSERT_EQ(e->model()->rowCount(), 5);
    const QStringList titulos{QStringLiteral("Nº Articulos Vendidos"), QStringLiteral("Importe Articulos Vendidos"),
                              QStringLiteral("Importe Comisiones"), QStringLiteral("Nº Total Pagos"),
                              QStringLiteral("Importe Total Pagos")};
    // 5,75 articles, never rounded; the record's 99 % enters no line.
    const QStringList valores{QStringLiteral("5,75"), QStringLiteral("65,00"), QStringLiteral("4,85"),
                              QStringLiteral("2"), QStringLiteral("4,00")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(CeldaEmpleado(e, i, 0), titulos[i]);
        EXPECT_EQ(CeldaEmpleado(e, i, 1), valores[i]);
    }
    // Every figure is kept as a number beside its text.
    EXPECT_NEAR(h.estadisticas()[2], 4.85, 1e-9);

    ventana->tabFichero->setCurrentIndex(2);
    PulsarBotonHistorial(h.toolAcumulados, "actualizar");
    const QTableView* a = h.lvAcumulados;
    ASSERT_EQ(a->model()->rowCount(), 5); // January to March, "Suma", "Media Mensual"
    EXPECT_EQ(CeldaEmpleado(a, 1, 1), QStringLiteral("1,75"));
    // The months need not agree with the statistics: they add up to 4,75 articles and 55,00,
    // against 5,75 and 65,00 there, while the payments are the same 2 and 4,00.
    const QStringList suma{QStringLiteral("Suma"), QStringLiteral("4,75"), QStringLiteral("55,00"),
                           QStringLiteral("3,85"), QStringLiteral("2"), QStringLiteral("4,00")};
    for (int c = 0; c < suma.size(); ++c)
        EXPECT_EQ(CeldaEmpleado(a, 3, c), suma[c]) << c;
    // The chart draws the articles' amount of each month.
    const std::vector<double> grafico{47, 8, 0};
    ASSERT_EQ(h.graAcumulados->valores().size(), grafico.size());
    for (size_t i = 0; i < grafico.size(); ++i)
        EXPECT_NEAR(h.graAcumulados->valores()[i], grafico[i], 1e-9) << i;

    // Showing another employee empties both pages.
    ventana->IrRegistroSiguiente();
    EXPECT_EQ(e->model()->rowCount(), 0);
    EXPECT_EQ(a->model()->rowCount(), 0);
}

TEST_F(HistorialVentanaEmpleados, TheDocumentsGiveTheBalanceTheTicketsSumAndTheSelectedRows)
{
    PestanasHistorial& h = *ventana->historial;
    ventana->tabFichero->setCurrentIndex(3);
    PulsarBotonHistorial(h.toolDocumentos, "actualizar");
    const QTableView* l = h.lvDocumentos;
    // Five ticket lines come first, in rows 0 to 4, then three payments in rows 5 to 7.
    ASSERT_EQ(l->model()->rowCount(), 8);
    ASSERT_EQ(l->model()->columnCount(), 8);
    // The commission is worked out from the line's own rate: 12,5 % of 4,00 is 0,50.
    const QStringList linea{QStringLiteral("Tickets de Venta"), QStringLiteral("3"), QStringLiteral("01-02-2024"),
                            QStringLiteral("5 - Lucía"), QStringLiteral("Champú"), QStringLiteral("4,00"),
                            QStringLiteral("12,5 %"), QStringLiteral("0,50")};
    // A payment fills only kind, number, date and amount; the columns that belong to a ticket line
    // stay empty.
    const QStringList pago{QStringLiteral("Pagos a Empleados"), QStringLiteral("2"), QStringLiteral("15-02-2024"),
                           QString(), QString(), QStringLiteral("3,00"), QString(), QString()};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(CeldaEmpleado(l, 1, c), linea[c]) << c;
        EXPECT_EQ(CeldaEmpleado(l, 6, c), pago[c]) << c;
    }
    EXPECT_EQ(h.Label50->text(), QStringLiteral("Saldo:"));
    // Commissions less all payments, the pending one included: 4,85 − 7,00 = −2,15. The 7,00 is
    // the 4,00 paid plus the 3,00 pending.
    EXPECT_EQ(h.etiNombre[0]->text(), QStringLiteral("-2,15"));
    EXPECT_EQ(h.Label52->text(), QStringLiteral("Suma Tickets:"));
    EXPECT_EQ(h.etiNombre52->text(), QStringLiteral("65,00"));

    // Ticket 2's line and the pending payment: 1,35 − 3,00.
    l->selectionModel()->clearSelection();
    for (int fila : {3, 6})
        l->selectionModel()->select(l->model()->index(fila, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(h.etiNombre[1]->text(), QStringLiteral("-1,65"));

    // One kind: its plain sum; "Suma Tickets" whatever the kind.
    struct Caso {
        const char* nombre;
        int indice;
        const char* rotulo;
        const char* suma;
        const char* tickets;
    };
    // With a single kind there is nothing to set off, so the label changes from "Saldo:" to
    // "Suma:" and payments show as a positive 7,00.
    const Caso casos[] = {{"Tickets de Venta", 1, "Suma:", "4,85", "65,00"},
                          {"Pagos a Empleados", 2, "Suma:", "7,00", "0,00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        h.comTipDocumentos->setCurrentIndex(c.indice);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it.
        emit h.comTipDocumentos->activated(c.indice);
        // Changing the kind clears the rows and the tickets' sum at once, so figures of the former
        // kind do not stay beside the new choice until the refresh.
        EXPECT_EQ(l->model()->rowCount(), 0);
        EXPECT_TRUE(h.etiNombre52->text().isEmpty());
        PulsarBotonHistorial(h.toolDocumentos, "actualizar");
        EXPECT_EQ(h.Label50->text(), QString::fromUtf8(c.rotulo));
        EXPECT_EQ(h.etiNombre[0]->text(), QString::fromUtf8(c.suma));
        EXPECT_EQ(h.etiNombre52->text(), QString::fromUtf8(c.tickets));
    }
}

TEST_F(HistorialVentanaEmpleados, AnotherCompanysRowIsRefusedAndEachKeyActsOnce)
{
    segundaEmpresa();
    PestanasHistorial& h = *ventana->historial;
    ventana->show();
    // The key tests depend on focus, and setFocus gives a widget the focus only in the active
    // window.
    QApplication::setActiveWindow(ventana.get());

    // F5 on the statistics with the other companies: every pass adds up.
    ventana->tabFichero->setCurrentIndex(1);
    // click() also emits clicked, which setChecked would not. Each page has its own box: 0 for the
    // statistics and 2 for the documents.
    h.chkIncluir[0]->click();
    h.lvEstadisticas->setFocus();
    QTest::keyClick(h.lvEstadisticas, Qt::Key_F5);
    ASSERT_EQ(h.lvEstadisticas->model()->rowCount(), 5);
    // The second company adds 2,00 articles, 2,50 of commission and 2,50 paid: 5,75 + 2,00 = 7,75,
    // then 4,85 + 2,50 = 7,35 and 4,00 + 2,50 = 6,50.
    EXPECT_EQ(CeldaEmpleado(h.lvEstadisticas, 0, 1), QStringLiteral("7,75"));
    EXPECT_EQ(CeldaEmpleado(h.lvEstadisticas, 2, 1), QStringLiteral("7,35"));
    EXPECT_EQ(CeldaEmpleado(h.lvEstadisticas, 4, 1), QStringLiteral("6,50"));

    ventana->tabFichero->setCurrentIndex(3);
    h.chkIncluir[2]->click();
    h.lvDocumentos->setFocus();
    QTest::keyClick(h.lvDocumentos, Qt::Key_F5);
    QTableView* l = h.lvDocumentos;
    // The open company's 8 rows, then 02.MDB's line and payment, each named by its company.
    ASSERT_EQ(l->model()->rowCount(), 10);
    // The ninth column, which names the company, is there only when other companies are included;
    // the same list had eight before.
    ASSERT_EQ(l->model()->columnCount(), 9);
    EXPECT_TRUE(CeldaEmpleado(l, 8, 8).startsWith(QStringLiteral("2 - Segunda"))) << CeldaEmpleado(l, 8, 8).toStdString();
    // 4,85 + 2,50 earned less 7,00 + 2,50 paid or owed.
    EXPECT_EQ(h.etiNombre[0]->text(), QStringLiteral("-2,15"));
    // The balance equals that of one company, because the second adds 2,50 to both sides. The row
    // count and this sum, 65,00 + 25,00, are what show that its rows were counted.
    EXPECT_EQ(h.etiNombre52->text(), QStringLiteral("90,00"));

    struct Caso {
        const char* nombre;
        int fila;
        QStringList abiertos;
        bool aviso;
    };
    // Rows 8 and 4 are both a ticket number 1, in different companies. Going by the number alone,
    // F6 on row 8 would open the open company's ticket instead.
    const Caso casos[] = {
        {"02.MDB's ticket 1 is refused and its company named", 8, {}, true},
        {"the open company's ticket 1 opens once", 4, {QStringLiteral("ticket 1")}, false},
        {"the open company's payment 3 opens once", 5, {QStringLiteral("pago 3")}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        abiertos.clear();
        dialogos().reiniciar();
        // An answer is queued only where a notice is due, and the number of recorded dialogs is
        // checked in every case.
        if (c.aviso)
            dialogos().responder(Respuesta::Aceptar);
        l->selectionModel()->setCurrentIndex(l->model()->index(c.fila, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        l->setFocus();
        QTest::keyClick(l, Qt::Key_F6);
        // Comparing the whole list catches a key handled twice as well as one that opens nothing.
        EXPECT_EQ(abiertos, c.abiertos);
        ASSERT_EQ(dialogos().preguntas().size(), c.aviso ? 1u : 0u);
        if (c.aviso)
            EXPECT_TRUE(dialogos().textos().join(' ').contains(QStringLiteral("2 - Segunda")));
    }
}

} // namespace
