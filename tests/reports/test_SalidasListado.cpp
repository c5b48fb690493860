// The outputs of a built list: the print calls per copy (the sums in the same
// job), the chosen rows, the print read back as PDF text, the text file with
// its sums, the escaped HTML page and the spreadsheet read back by openpyxl.

#include "ApoyoListados.h"

#include "apoyo/Entorno.h"
#include "core/RejillaExcel.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "reports/lists/SalidasListado.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QStringDecoder>

using namespace brv;

namespace {

// One print call as grabar() received it, cut down to what the tests compare. The calls are kept
// in the order they came, so a test can tell by position which copy a call belongs to.
struct Llamada {
    QString lista; // the first heading, telling the list from the sums
    bool solo, terminar, cabecera, empresa;
    QString s1, c1;
};

class SalidasDeListado : public pruebas::ConListados {
protected:
    // Builds the same small list for the tests: two rows, only the first selected, and sums that
    // are typed in rather than worked out (10,00 + 5,50 = 15,50). A test that needs another case
    // changes its own copy.
    SalidaListado salida()
    {
        SalidaListado s;
        s.lista.fuente = QStringLiteral("Courier New");
        s.lista.columnas = {{"Codigo", 900, Alineacion::Izquierda},
                            {"Razon Social", 3000, Alineacion::Izquierda},
                            {"Importe", 1500, Alineacion::Derecha}};
        FilaLista a;
        a.textos = QStringList{"1", "<Ana & Cía>", "10,00"};
        a.seleccionada = true;
        FilaLista b;
        b.textos = QStringList{"2", "Bernat", "5,50"};
        s.lista.filas = {a, b};
        // The copy is taken once the columns and font are set, so the sums line up under the list.
        // Only then are the first heading and the rows replaced; the heading "(sumas)" is what
        // lets grabar() tell the two apart.
        s.sumas = s.lista;
        s.sumas.columnas[0].titulo = QStringLiteral("(sumas)");
        FilaLista g, t;
        g.textos = QStringList{"", "", "---------------"};
        t.textos = QStringList{"", "", "15,50"};
        s.sumas.filas = {g, t};
        s.sumasVisibles = true;
        s.titulo = QStringLiteral("Listado de Clientes");
        s.lineaCuenta = QStringLiteral("Clientes listados: 2");
        s.lineaSeleccion = LineaSeleccionListado(true, "Codigo", "1", "2");
        s.cabeceraEmpresa = true;
        return s;
    }
    // Stands in for the printer: the returned function prints nothing and adds a Llamada to the
    // fixture. It captures this, so it must not outlive the test. value(0) gives an empty column
    // instead of failing when a list has no columns.
    ImpresionLista grabar()
    {
        return [this](const ListaImprimible& l, const QString&, bool solo, const QString& s1, const QString&,
                      const QString& c1, const QString&, bool terminar, bool cabecera, bool empresa) {
            llamadas.push_back({l.columnas.value(0).titulo, solo, terminar, cabecera, empresa, s1, c1});
        };
    }
    static QString leerAnsi(const QString& ruta)
    {
        QFile f(ruta);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns a QString.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringDecoder ansi("windows-1252");
        return ansi.decode(f.readAll());
    }
    // Grows over successive prints; grabar() does not empty it, so a test that prints twice clears
    // it in between.
    std::vector<Llamada> llamadas;
    pruebas::CarpetaTemporal carpeta;
};

TEST_F(SalidasDeListado, ThreeCopiesWithSumsAreThreeJobsEachEndingAfterTheSums)
{
    imprime_listado(salida(), 3, grabar());
    // Three copies of two calls each. It has to stop the test on failure, since the loop reads up
    // to index 5.
    ASSERT_EQ(llamadas.size(), 6u);
    for (size_t i = 0; i < 6; i += 2) {
        const Llamada& lista = llamadas[i];
        const Llamada& sumas = llamadas[i + 1];
        EXPECT_EQ(lista.lista, QStringLiteral("Codigo"));
        // The list leaves the job open and the sums close it, which keeps both in one job.
        // Headings go with the list only, so they are not repeated above the sums.
        EXPECT_FALSE(lista.terminar);
        EXPECT_TRUE(lista.cabecera);
        EXPECT_TRUE(lista.empresa);
        EXPECT_EQ(lista.s1, QStringLiteral("Codigo Desde:1 Hasta:2"));
        EXPECT_EQ(lista.c1, QStringLiteral("Clientes listados: 2"));
        EXPECT_EQ(sumas.lista, QStringLiteral("(sumas)"));
        EXPECT_TRUE(sumas.terminar);
        EXPECT_FALSE(sumas.cabecera);
        EXPECT_FALSE(sumas.empresa);
    }
    EXPECT_EQ(std::count_if(llamadas.begin(), llamadas.end(), [](const Llamada& l) { return l.terminar; }), 3);
}

TEST_F(SalidasDeListado, WithoutSumsEachCopyIsOneCallAndNoCopiesPrintNothing)
{
    SalidaListado s = salida();
    // The rows of the sums are still there; the flag alone decides that they are not printed.
    s.sumasVisibles = false;
    imprime_listado(s, 2, grabar());
    ASSERT_EQ(llamadas.size(), 2u);
    EXPECT_TRUE(llamadas[0].terminar && llamadas[1].terminar);
    llamadas.clear();
    imprime_listado(s, 0, grabar());
    imprime_seleccion(s, 0, grabar());
    EXPECT_TRUE(llamadas.empty());
}

TEST_F(SalidasDeListado, TheChosenRowsPrintWithNothingElse)
{
    imprime_seleccion(salida(), 2, grabar());
    // Two copies give two calls although salida() has its sums visible, so the chosen rows go out
    // without them. The choice itself travels as the "solo" flag.
    ASSERT_EQ(llamadas.size(), 2u);
    for (const Llamada& l : llamadas) {
        EXPECT_TRUE(l.solo);
        EXPECT_TRUE(l.terminar);
        EXPECT_FALSE(l.empresa);
        EXPECT_TRUE(l.s1.isEmpty());
        EXPECT_TRUE(l.c1.isEmpty());
    }
}

TEST_F(SalidasDeListado, RowZerosLineOnlyWhenTicked)
{
    EXPECT_EQ(LineaSeleccionListado(true, "Fecha", "01-01-2024", "31-12-2024"),
              QStringLiteral("Fecha Desde:01-01-2024 Hasta:31-12-2024"));
    EXPECT_TRUE(LineaSeleccionListado(false, "Fecha", "01-01-2024", "31-12-2024").isEmpty());
}

TEST_F(SalidasDeListado, ThePrintReadAsPdfTextCarriesTheListAndItsSums)
{
    const QString pdf = carpeta.ruta(QStringLiteral("listado.pdf"));
    // The PDF path is offered as the one printer name and then set as the program's printer, so
    // the real print function writes to a file.
    FijarConsultaImpresoras([pdf] { return QStringList{pdf}; });
    FijarImpresoraPrograma(SuperficieImpresion::EnPdf(pdf));
    SalidaListado s = salida();
    s.cabeceraEmpresa = false;
    imprime_listado(s, 1, ImpresionListaPrograma());
    // Both settings are put back before the first ASSERT, which could leave the test early and
    // pass them on to the tests that follow.
    FijarImpresoraPrograma(nullptr);
    FijarConsultaImpresoras({});
    QProcess p;
    // "-layout" keeps the columns where they stand on the page and "-" sends the text to standard
    // output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* parte : {"Listado de Clientes", "Codigo Desde:1 Hasta:2", "<Ana & Cía>", "Bernat",
                              "Clientes listados: 2", "15,50"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
    // The sums come after the rows.
    EXPECT_LT(texto.indexOf("Bernat"), texto.indexOf("15,50"));
}

TEST_F(SalidasDeListado, TheTextFileHasTheSumsOnlyWhileTheyAreShown)
{
    const QString ruta = carpeta.ruta(QStringLiteral("Listado de Clientes.txt"));
    listado_en_fichero(salida(), ruta);
    QString texto = leerAnsi(ruta);
    for (const char* parte : {"Listado de Clientes", "<Ana & Cía>", "Clientes listados: 2", "15,50", "-----"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte;
    SalidaListado s = salida();
    s.sumasVisibles = false;
    // Written over the same path, so the check for "15,50" also shows that the earlier content was
    // replaced. "Bernat" shows that the new file is not simply empty.
    listado_en_fichero(s, ruta);
    texto = leerAnsi(ruta);
    EXPECT_FALSE(texto.contains(QStringLiteral("15,50")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Bernat")));
}

TEST_F(SalidasDeListado, TheHtmlPageIsEscapedAndHasNoSums)
{
    const QString ruta = carpeta.ruta(QStringLiteral("Listado de Clientes.htm"));
    listado_en_web(salida(), ruta);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Reading as Latin-1 is enough here, because the escaped text looked for stops at the "C",
    // before the accented letter.
    const QString html = QString::fromLatin1(f.readAll());
    EXPECT_FALSE(html.contains(QStringLiteral("<Ana")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;Ana &amp; C")));
    EXPECT_TRUE(html.contains(QStringLiteral("Clientes listados: 2")));
    EXPECT_FALSE(html.contains(QStringLiteral("15,50")));
}

TEST_F(SalidasDeListado, TheSpreadsheetReadBackByOpenpyxl)
{
    SalidaListado s = salida();
    // Only the first row gets a text for the added column. The second keeps three texts under four
    // headings, and its last cell must read back as null.
    s.lista.columnas << ColumnaLista{"Fecha", 1200, Alineacion::Izquierda};
    s.lista.filas[0].textos << "10-01-2024";
    const QString ruta = carpeta.ruta(QStringLiteral("Listado de Clientes.xlsx"));
    ASSERT_TRUE(ExportarRejillaExcel(ruta, CeldasHojaListado(s.lista)));
    const QJsonArray filas = pruebas::LeerConPython(QStringLiteral("xlsx"), ruta).array();
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[0].toArray(), QJsonArray({"Codigo", "Razon Social", "Importe", "Fecha"}));
    // Codes and amounts as numbers, which a sum adds up: 10,00 + 5,50 = 15.5.
    EXPECT_EQ(filas[1].toArray(), QJsonArray({1, "<Ana & Cía>", 10, "10-01-2024"}));
    EXPECT_EQ(filas[2].toArray(), QJsonArray({2, "Bernat", 5.5, QJsonValue()}));
    EXPECT_DOUBLE_EQ(filas[1].toArray()[2].toDouble() + filas[2].toArray()[2].toDouble(), 15.5);
}

} // namespace
