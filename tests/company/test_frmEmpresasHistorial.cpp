// The company window's statistics and accumulations offscreen: the thirty
// rows and their figures, the period, the other companies, the twelve
// monthly columns with "Suma" and "Media Mensual", the chart of the chosen
// series, the keys of each page, a fill that fails, the print titles, and
// the pages closed while a company is being created. The figures are those
// of ApoyoHistorialEmpresa.h.

#include "company/ApoyoHistorialEmpresa.h"
#include "company/AbrirVentanaEmpresas.h"
#include "company/ventanas/frmEmpresas.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "ui/GraficoAcumulados.h"
#include "ui/PestanasHistorial.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Shares one company window among the helpers. The base fixture provides `empresa`, abrir() fills
// `ventana`, and h(), cifra() and whatever reads the pages go through that pointer, so abrir()
// must come first in each test.
class PestanasEmpresa : public pruebas::ConHistorialEmpresa {
protected:
    void SetUp() override
    {
        ConHistorialEmpresa::SetUp();
        empresa->baseUsuarios();
        empresa->usuario("ana", QString(), {"C11", "C13", "C22"});
        // UsuarioActual is a global that outlives the test. It takes the name just added to the
        // user base, and TearDown clears it so that the next test does not inherit it.
        UsuarioActual = "ana";
    }
    void TearDown() override
    {
        // The window goes first, while the user and the company it was opened on are still there.
        // Left to the member's destructor, it would outlive the base's TearDown.
        ventana.reset();
        UsuarioActual.clear();
        ConHistorialEmpresa::TearDown();
    }
    frmEmpresas& abrir(const QString& altaRapida = QString())
    {
        return pruebas::AbrirVentanaEmpresas(ventana, altaRapida);
    }
    PestanasHistorial& h() const { return *ventana->historial; }
    // Reads the display text of the cell, so the tests compare figures as the user sees them, such
    // as "235,00" with its decimal comma. An index outside the model gives an empty string.
    static QString celda(const QTableView* v, int fila, int columna)
    {
        return v->model()->index(fila, columna).data().toString();
    }
    // The value shown beside a caption of the statistics.
    QString cifra(const QString& concepto) const
    {
        const QTableView* v = h().lvEstadisticas;
        for (int f = 0; f < v->model()->rowCount(); ++f)
            if (celda(v, f, 0) == concepto)
                return celda(v, f, 1);
        // A missing caption gives a text that no figure can equal, so the comparison fails and its
        // message says why.
        return QStringLiteral("<no row>");
    }
    void pulsar(QWidget* w, Qt::Key tecla) const
    {
        w->setFocus();
        QTest::keyClick(w, tecla);
    }
    std::unique_ptr<frmEmpresas> ventana;
};

// Each change of scope (period, dates, other companies, record shown again) must leave zero rows,
// so that old figures never stand beside new conditions. A fresh calculation then has to bring the
// figures of the new scope.
TEST_F(PestanasEmpresa, TheStatisticsShowThirtyRowsAndEmptyOnEveryChangeOfWhatTheyCover)
{
    // The second company exists from the start but its box is not ticked yet, so the first figures
    // cover one company alone: 235,00 here against 345,00 once it is included.
    segundaEmpresa();
    frmEmpresas& v = abrir();
    ASSERT_EQ(v.tabFichero->count(), 3);
    EXPECT_EQ(v.tabFichero->tabText(1), QStringLiteral("&Estadísticas"));
    EXPECT_EQ(v.tabFichero->tabText(2), QStringLiteral("&Acumulados"));
    v.tabFichero->setCurrentIndex(1);
    // Nothing until asked for.
    EXPECT_EQ(h().lvEstadisticas->model()->rowCount(), 0);
    pulsar(h().lvEstadisticas, Qt::Key_F5);
    ASSERT_EQ(h().lvEstadisticas->model()->rowCount(), 30);
    EXPECT_EQ(h().lvEstadisticas->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Concepto"));
    EXPECT_EQ(h().lvEstadisticas->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Importe"));
    struct Fila {
        const char* concepto;
        const char* valor;
    };
    // Ten of the thirty rows, looked up by caption and not by position. The three sales invoices
    // are 121,00, 50,00 and the last one of 70,00, which gives 241,00.
    const Fila todas[] = {{"Saldo Actual", "235,00"},
                          {"Saldo Tesoreria", "99,00"},
                          {"Fecha Ultima Factura", "02-04-2024"},
                          {"Importe Ultima Factura", "70,00"},
                          {"Nº Total Facturas Venta", "3"},
                          {"Importe Total Facturas Venta", "241,00"},
                          {"Nº Total Recibos", "2"},
                          {"Importe Total Recibos", "120,00"},
                          {"Nº Total Notas Venta", "2"},
                          {"Importe Total Pagos Notas Compra", "15,00"}};
    for (const Fila& f : todas)
        EXPECT_EQ(cifra(QString::fromUtf8(f.concepto)), QString::fromUtf8(f.valor)) << f.concepto;
    EXPECT_EQ(celda(h().lvEstadisticas, 29, 0), QStringLiteral("Importe Total Pagos Notas Compra"));

    // The period: ticking it empties the list and enables the two dates.
    h().chkFecha[1]->click();
    EXPECT_EQ(h().lvEstadisticas->model()->rowCount(), 0);
    EXPECT_TRUE(h().DTPicker1[2]->isEnabled());
    // On this page the period is tick box 1 with date pickers 2 (from) and 3 (to). The last day
    // counts: the period ends on 29-02-2024 and the last invoice found bears that very date.
    h().DTPicker1[2]->setDate(QDate(2024, 1, 5));
    h().DTPicker1[3]->setDate(QDate(2024, 2, 29));
    h().CalcularEstadisticas();
    EXPECT_EQ(cifra(QStringLiteral("Saldo Actual")), QStringLiteral("45,00"));
    EXPECT_EQ(cifra(QStringLiteral("Fecha Ultima Factura")), QStringLiteral("29-02-2024"));
    // Editing a date empties it again.
    h().DTPicker1[3]->setDate(QDate(2024, 3, 31));
    EXPECT_EQ(h().lvEstadisticas->model()->rowCount(), 0);
    h().CalcularEstadisticas();
    EXPECT_EQ(cifra(QStringLiteral("Nº Total Presupuestos")), QStringLiteral("1"));

    // Both companies, the period off.
    h().chkFecha[1]->click();
    // With the period off, the second company's share is the difference from the first figures:
    // 345,00 - 235,00 = 110,00 for the balance and 121,00 - 99,00 = 22,00 for the treasury. The
    // last invoice moves from 2 to 5 April.
    h().chkIncluir[0]->click();
    EXPECT_EQ(h().lvEstadisticas->model()->rowCount(), 0);
    h().CalcularEstadisticas();
    EXPECT_EQ(cifra(QStringLiteral("Saldo Actual")), QStringLiteral("345,00"));
    EXPECT_EQ(cifra(QStringLiteral("Saldo Tesoreria")), QStringLiteral("121,00"));
    EXPECT_EQ(cifra(QStringLiteral("Fecha Ultima Factura")), QStringLiteral("05-04-2024"));

    // Showing the record again empties the list.
    v.toolFichero->findChild<QAction*>(QStringLiteral("actualizar"))->trigger();
    EXPECT_EQ(h().lvEstadisticas->model()->rowCount(), 0);
}

// The table is filled once and the chart is then read against it: same months, same values, but no
// "Suma" or "Media Mensual". The second half widens the scope and repeats the calculation.
TEST_F(PestanasEmpresa, TheMonthsShowTwelveColumnsWithSumAndMeanAndChartTheChosenSeries)
{
    frmEmpresas& v = abrir();
    v.tabFichero->setCurrentIndex(2);
    const QTableView* lista = h().lvAcumulados;
    ASSERT_EQ(lista->model()->columnCount(), 13);
    EXPECT_EQ(lista->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Mes y Año"));
    EXPECT_EQ(lista->model()->headerData(12, Qt::Horizontal).toString(), QStringLiteral("Pagos de Notas Compra"));
    // The box lists the twelve series without the month column, so entry i belongs to table column
    // i + 1: "Recibos" is entry 2 here and column 3 below.
    ASSERT_EQ(h().comAcumulados1->count(), 12);
    EXPECT_EQ(h().comAcumulados1->itemText(2), QStringLiteral("Recibos"));
    EXPECT_EQ(h().comAcumulados2->currentText(), QStringLiteral("B. Verticales"));

    pulsar(h().lvAcumulados, Qt::Key_F5);
    // December to March, then the two closing rows.
    ASSERT_EQ(lista->model()->rowCount(), 6);
    const QStringList meses{QStringLiteral("diciembre 2023"), QStringLiteral("enero 2024"), QStringLiteral("febrero 2024"),
                            QStringLiteral("marzo 2024"), QStringLiteral("Suma"), QStringLiteral("Media Mensual")};
    // Sales invoices, receipts, expenses and sales notes, month by month.
    const QStringList facturas{"121,00", "0,00", "50,00", "0,00", "171,00", "42,75"};
    // The last two values of each list are the sum and the mean. The mean divides by all four
    // months, those at zero included: 171,00 / 4 = 42,75 for invoices and 100,00 / 4 = 25,00 for
    // receipts.
    const QStringList recibos{"0,00", "100,00", "0,00", "0,00", "100,00", "25,00"};
    const QStringList gastos{"0,00", "0,00", "8,00", "5,00", "13,00", "3,25"};
    const QStringList notas{"0,00", "40,00", "0,00", "10,00", "50,00", "12,50"};
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(celda(lista, f, 0), meses[f]);
        EXPECT_EQ(celda(lista, f, 1), facturas[f]) << f;
        EXPECT_EQ(celda(lista, f, 3), recibos[f]) << f;
        EXPECT_EQ(celda(lista, f, 8), gastos[f]) << f;
        EXPECT_EQ(celda(lista, f, 9), notas[f]) << f;
    }

    // The chart: the chosen series month by month, without the closing rows.
    pulsar(h().lvAcumulados, Qt::Key_F3);
    EXPECT_TRUE(h().graAcumulados->isVisible());
    EXPECT_FALSE(h().lvAcumulados->isVisible());
    EXPECT_EQ(h().graAcumulados->valores(), (std::vector<double>{121, 0, 50, 0}));
    h().comAcumulados1->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it by hand.
    emit h().comAcumulados1->activated(2);
    EXPECT_EQ(h().graAcumulados->valores(), (std::vector<double>{0, 100, 0, 0}));
    EXPECT_EQ(h().graAcumulados->etiquetas().size(), 4);
    h().comAcumulados2->setCurrentIndex(1);
    emit h().comAcumulados2->activated(1);
    // The type is not the position in the box: entry 1 gives type 3. Changing the type must also
    // keep the chosen series, so the receipts are compared again.
    EXPECT_EQ(h().graAcumulados->tipo(), 3);
    EXPECT_EQ(h().graAcumulados->valores(), (std::vector<double>{0, 100, 0, 0}));
    pulsar(h().graAcumulados, Qt::Key_F2);
    EXPECT_TRUE(h().lvAcumulados->isVisible());

    // Another company file in the folder: ticking the box empties table and chart.
    segundaEmpresa();
    // Box 1 belongs to this page and box 0 to the statistics. The second company's file was
    // created with the window already open, and the calculation below must still take it in.
    h().chkIncluir[1]->click();
    EXPECT_EQ(lista->model()->rowCount(), 0);
    EXPECT_TRUE(h().graAcumulados->valores().empty());
    h().CalcularAcumulados();
    // Five months and the two closing rows, since the range now begins in November. The sum grows
    // from 171,00 to 191,00, and the mean divides by five: 191,00 / 5 = 38,20.
    ASSERT_EQ(lista->model()->rowCount(), 7);
    EXPECT_EQ(celda(lista, 0, 0), QStringLiteral("noviembre 2023"));
    EXPECT_EQ(celda(lista, 5, 1), QStringLiteral("191,00"));
    EXPECT_EQ(celda(lista, 6, 1), QStringLiteral("38,20"));
}

TEST_F(PestanasEmpresa, AFillThatFailsShowsTheErrorAndNoFigure)
{
    segundaEmpresa();
    // Without its "Ingresos" table the second company cannot be read. The open company stays
    // whole, so the failure comes only when the other companies are included.
    pruebas::RenombrarTabla(empresa->ruta(QStringLiteral("02.MDB")), QStringLiteral("Ingresos"),
                            QStringLiteral("Otros"));
    abrir();
    for (int pagina : {1, 2}) {
        ventana->tabFichero->setCurrentIndex(pagina);
        h().chkIncluir[size_t(pagina - 1)]->click();
        // The answer is queued before the key is pressed, because the error box opens while the
        // fill is still running.
        dialogos().responder(Respuesta::Aceptar);
        QTableView* lista = pagina == 1 ? h().lvEstadisticas : h().lvAcumulados;
        pulsar(lista, Qt::Key_F5);
        EXPECT_EQ(lista->model()->rowCount(), 0) << pagina;
        // The recorded boxes are not reset between pages, so the count must be 1 after the first
        // and 2 after the second: one box for each failed fill.
        ASSERT_EQ(dialogos().preguntas().size(), size_t(pagina));
        EXPECT_TRUE(dialogos().preguntas().back().texto.contains(QStringLiteral("02.MDB")));
    }
}

TEST_F(PestanasEmpresa, PrintingGivesTheCompanysNameAndThePeriodInTheHeading)
{
    QTemporaryDir carpeta;
    // The list of printers is replaced by a fixed one, so the test does not depend on those of the
    // machine. The empty function at the end removes the replacement.
    FijarConsultaImpresoras([] { return QStringList{QStringLiteral("PDF")}; });
    frmEmpresas& v = abrir();
    // Prints one page to its own PDF and returns the text in it. The conditions are set before F5,
    // because changing them empties the list, and F8 prints what F5 has filled.
    const auto imprimir = [&](int pagina, const std::function<void()>& preparar) {
        const QString pdf = carpeta.filePath(QStringLiteral("p%1.pdf").arg(pagina));
        FijarImpresoraPrograma(SuperficieImpresion::EnPdf(pdf));
        v.tabFichero->setCurrentIndex(pagina);
        preparar();
        QTableView* lista = pagina == 1 ? h().lvEstadisticas : h().lvAcumulados;
        pulsar(lista, Qt::Key_F5);
        pulsar(lista, Qt::Key_F8);
        FijarImpresoraPrograma(nullptr);
        QProcess p;
        // The closing "-" sends the text to standard output, and -layout keeps captions and
        // figures on their lines. The pdftotext program must be installed; if it cannot start,
        // waitForFinished returns false and the expectation fails.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString estadisticas = imprimir(1, [&] {
        h().chkFecha[1]->click();
        h().DTPicker1[2]->setDate(QDate(2024, 1, 5));
        h().DTPicker1[3]->setDate(QDate(2024, 2, 29));
    });
    EXPECT_EQ(estadisticas.count(QStringLiteral("Estadísticas de la empresa : Salon Centro")), 1)
        << estadisticas.toStdString();
    EXPECT_TRUE(estadisticas.contains(QStringLiteral("Desde 05-01-2024 Hasta 29-02-2024")));
    EXPECT_TRUE(estadisticas.contains(QStringLiteral("Importe Total Facturas Venta")));
    const QString acumulados = imprimir(2, [] {});
    EXPECT_EQ(acumulados.count(QStringLiteral("Acumulados de la empresa : Salon Centro")), 1)
        << acumulados.toStdString();
    EXPECT_TRUE(acumulados.contains(QStringLiteral("Media Mensual")));
    FijarConsultaImpresoras({});
}

TEST_F(PestanasEmpresa, CreatingACompanyClosesBothPages)
{
    // A non-empty argument opens the window with a company being created. Both history pages must
    // then be disabled.
    frmEmpresas& v = abrir(QStringLiteral("5"));
    EXPECT_FALSE(v.tabFichero->isTabEnabled(1));
    EXPECT_FALSE(v.tabFichero->isTabEnabled(2));
}

} // namespace
