// Legal series and issue numbers: the next number of a series, issuing once,
// the default series of a kind, the guard against a repeated number, the
// series that cannot be deleted and the upgrade step's default rows.

#include "apoyo/EmpresaPrueba.h"
#include "apoyo/ProcesosHijos.h"
#include "compliance/v10.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "schema/Pasos.h"


#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace brv;

namespace {

const QString kTickets = QStringLiteral("Tickets de Venta");
const QString kFacturas = QStringLiteral("Facturas de Venta");

// The helpers write rows straight into the tables, so each test sets the exact stored state
// without going through the numbering code under test.
class Series : public pruebas::ConEmpresa {
protected:
    void serie(const QString& codigo, const QString& documento, bool predeterminada)
    {
        empresa->insertar(kTablaSeries, {{QStringLiteral("SerieE"), codigo},
                                         {QStringLiteral("Descripcion"), QStringLiteral("Serie ") + codigo},
                                         {QStringLiteral("Documento"), documento},
                                         {QStringLiteral("Predeterminada"), predeterminada}});
    }
    // A header of the kind, issued when a series is given.
    void documento(const QString& clase, qint32 numero, const QString& serieE = QString(), QVariant numeroE = {})
    {
        // With no series the row carries just Numero, leaving SerieE, NumeroE and Emitida at the
        // table's defaults, which is how these tests express a document not yet issued.
        QVariantMap fila{{QStringLiteral("Numero"), numero}};
        if (!serieE.isEmpty()) {
            fila[QStringLiteral("SerieE")] = serieE;
            fila[QStringLiteral("NumeroE")] = numeroE;
            fila[QStringLiteral("Emitida")] = true;
        }
        empresa->insertar(QStringLiteral("Cabecera ") + clase, fila);
    }
    // Gives {SerieE, NumeroE, Emitida} as stored, or an empty list when no header has the number.
    // Reading value(0) of that empty list yields an invalid QVariant instead of failing.
    QVariantList emision(const QString& clase, qint32 numero)
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT [SerieE], [NumeroE], [Emitida] FROM [Cabecera ") + clase
                + QStringLiteral("] WHERE [Numero] = ?"),
            {numero});
        QVariantList r;
        if (!rs.Eof())
            r = {rs.value(0), rs.value(1), rs.value(2)};
        rs.Close();
        return r;
    }
};

TEST_F(Series, TheFirstDocumentOfASeriesGetsNumberOne)
{
    serie(QStringLiteral("FS24"), kTickets, true);
    documento(kTickets, 2400001);
    // An empty series argument asks for the kind's default, here FS24. Nothing is issued in it
    // yet, so numbering starts at 1.
    EXPECT_TRUE(asignarNumeroSerie(2400001, kTickets, QString()));
    EXPECT_EQ(emision(kTickets, 2400001), QVariantList({QStringLiteral("FS24"), 1, true}));
}

TEST_F(Series, TheNextNumberFollowsTheHighestAndLeavesGaps)
{
    documento(kFacturas, 2400001, QStringLiteral("F24"), 1);
    documento(kFacturas, 2400002, QStringLiteral("F24"), 2);
    // The jump from 2 to 5 tells the possible rules apart: filling the gap would give 3, counting
    // the documents plus one would give 4, and the highest plus one gives 6.
    documento(kFacturas, 2400003, QStringLiteral("F24"), 5);
    documento(kFacturas, 2400004);
    // No series row is inserted in this test: a series named by the caller is used without one.
    EXPECT_TRUE(asignarNumeroSerie(2400004, kFacturas, QStringLiteral("F24")));
    EXPECT_EQ(emision(kFacturas, 2400004).value(1), 6);
}

TEST_F(Series, AnIssuedDocumentIsNeverNumberedAgain)
{
    documento(kFacturas, 2400001, QStringLiteral("F24"), 3);
    // The three requests are the default, the document's own series and another series. The same
    // header serves them all and is read back after each call, so a write by one of them shows at
    // once.
    for (const QString& otra : {QString(), QStringLiteral("F24"), QStringLiteral("R24")}) {
        SCOPED_TRACE(otra.toStdString());
        EXPECT_FALSE(asignarNumeroSerie(2400001, kFacturas, otra));
        EXPECT_EQ(emision(kFacturas, 2400001), QVariantList({QStringLiteral("F24"), 3, true}));
    }
}

// A series keeps one correlative numbering whatever kind it numbers: a
// number it gave a ticket is never given to an invoice, nor the reverse.
TEST_F(Series, ASeriesNumbersOnceAcrossTicketsAndInvoices)
{
    struct Caso {
        const char* nombre;
        std::vector<std::pair<QString, int>> emitidos; // kind and number already issued in "A1"
        QString clase;                                  // the kind issued now
        int esperado;
    };
    const Caso casos[] = {
        {"tickets, then an invoice", {{kTickets, 7}}, kFacturas, 8},
        {"invoices, then a ticket", {{kFacturas, 3}}, kTickets, 4},
        {"both, the invoices higher", {{kTickets, 7}, {kFacturas, 9}}, kTickets, 10},
        {"none yet", {}, kFacturas, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both kinds are emptied before each case because the numbers would otherwise carry over.
        // The first case leaves an invoice numbered 8 in A1, so the second would answer 9 instead
        // of 4.
        for (const QString& clase : {kTickets, kFacturas})
            empresa->bd().Execute(QStringLiteral("DELETE FROM [Cabecera ") + clase + QLatin1Char(']'));
        qint32 numero = 0;
        // The headers take Numero 1, 2 and so on, well below the 100 of the document to be issued.
        // In the third case a count over tickets alone would give 8, while the invoice at 9 makes
        // it 10.
        for (const auto& [clase, numeroE] : c.emitidos)
            documento(clase, ++numero, QStringLiteral("A1"), numeroE);
        documento(c.clase, 100);
        EXPECT_TRUE(asignarNumeroSerie(100, c.clase, QStringLiteral("A1")));
        EXPECT_EQ(emision(c.clase, 100), QVariantList({QStringLiteral("A1"), c.esperado, true}));
    }
}

// A kind that has issued documents keeps numbering: with its default series
// gone, a document of it is not issued and the call fails, so the caller
// refuses it; a kind that never issued may stay unnumbered.
TEST_F(Series, AKindThatIssuedIsNeverLeftUnnumbered)
{
    // The series exists but is not marked as default, so an empty series argument finds none for
    // tickets.
    serie(QStringLiteral("FS24"), kTickets, false);
    documento(kTickets, 1, QStringLiteral("FS24"), 1);
    documento(kTickets, 2);
    documento(kFacturas, 3);
    // Ticket 2 and invoice 3 make the same request with no default series. Only the history
    // differs: ticket 1 was issued, so the ticket fails, while no invoice ever was, so the invoice
    // passes without a number.
    EXPECT_FALSE(asignarNumeroSerie(2, kTickets, QString()));
    // The text form is compared because a null and an empty SerieE both come out as an empty
    // string.
    EXPECT_EQ(emision(kTickets, 2).value(0).toString(), QString());
    EXPECT_TRUE(asignarNumeroSerie(3, kFacturas, QString()));
    EXPECT_EQ(emision(kFacturas, 3).value(0).toString(), QString());
}

// What a save of a stored series may change: a series that issued
// documents keeps its kind, and the default of a kind that issued documents
// is replaced only by marking another series.
TEST_F(Series, AUsedSeriesKeepsItsKindAndAUsedKindItsDefault)
{
    serie(QStringLiteral("FS24"), kTickets, true);
    serie(QStringLiteral("T1"), kTickets, false);
    serie(QStringLiteral("F24"), kFacturas, true);
    serie(QStringLiteral("F23"), kFacturas, false);
    // The issued ticket is in T1, not in the default FS24. FS24 is therefore held back by the
    // history of its kind, and T1 by its own.
    documento(kTickets, 1, QStringLiteral("T1"), 1); // tickets have issued; invoices have not
    const QString sinPredeterminada =
        QStringLiteral("La serie FS24 es la predeterminada de Tickets de Venta, que ya tiene documentos emitidos, y no "
                       "puede quedar sin serie predeterminada.\nMarque antes otra serie como predeterminada de Tickets "
                       "de Venta.");
    // An empty motivo means that the change is allowed; otherwise the whole message is compared,
    // series code and kind included.
    const struct {
        const char* nombre;
        const char* serie;
        QString clase;
        bool predeterminada;
        QString motivo;
    } casos[] = {
        {"untick the default of a kind that issued", "FS24", kTickets, false, sinPredeterminada},
        {"move that default to the other kind", "FS24", kFacturas, true, sinPredeterminada},
        {"move a series that issued", "T1", kFacturas, false,
         QStringLiteral("La serie T1 ya tiene documentos emitidos (Tickets de Venta): no se puede cambiar el documento "
                        "que numera.")},
        {"a series that issued, saved as it is", "T1", kTickets, false, QString()},
        {"the default of a kind that issued, kept", "FS24", kTickets, true, QString()},
        {"untick the default of a kind that never issued", "F24", kFacturas, false, QString()},
        {"move a series never used", "F23", kTickets, false, QString()},
        {"a series not stored yet", "N1", kFacturas, true, QString()},
    };
    // The cases share the stored rows and nothing is reset between them, so a new case must hold
    // against the same four series and single issued ticket.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(MotivoCambioSerie(empresa->bd(), QString::fromLatin1(c.serie), c.clase, c.predeterminada), c.motivo);
    }
}

TEST_F(Series, ALowerCaseSeriesCountsWithTheStoredCode)
{
    documento(kFacturas, 1, QStringLiteral("F24"), 4);
    documento(kFacturas, 2);
    // The series is asked for as f24 while the stored code is F24. A comparison that minded case
    // would find nothing issued and answer 1 instead of 5.
    EXPECT_TRUE(asignarNumeroSerie(2, kFacturas, QStringLiteral("f24")));
    EXPECT_EQ(emision(kFacturas, 2).value(1), 5);
}

TEST_F(Series, NothingToIssueAnswersTrueAndWritesNothing)
{
    // No default series for invoices, and a number that matches no header.
    serie(QStringLiteral("FS24"), kTickets, true);
    documento(kFacturas, 10);
    // The FS24 default belongs to tickets and must not be borrowed for an invoice. With no invoice
    // issued before, the call succeeds and leaves the header blank.
    EXPECT_TRUE(asignarNumeroSerie(10, kFacturas, QString()));
    EXPECT_TRUE(emision(kFacturas, 10).value(0).toString().isEmpty());
    // Here tickets do have a default, but no header is numbered 99. That also counts as nothing to
    // issue, so the answer is true.
    EXPECT_TRUE(asignarNumeroSerie(99, kTickets, QString()));
    EXPECT_FALSE(serieDocumento(99, kTickets));
}

TEST_F(Series, KindsWithoutSeriesAreNeverIssued)
{
    EXPECT_FALSE(serieDocumento(1, QStringLiteral("Albaranes de Venta")));
    // A kind outside the numbering answers false even with a series named, unlike a missing header
    // of a numbered kind, which answers true.
    EXPECT_FALSE(asignarNumeroSerie(1, QStringLiteral("Albaranes de Venta"), QStringLiteral("F24")));
}

TEST_F(Series, WhetherADocumentIsIssued)
{
    documento(kTickets, 1, QStringLiteral("FS24"), 1);
    documento(kTickets, 2);
    // Plain SQL is needed because documento() leaves SerieE out when it is empty. Header 3 stores
    // an empty string where header 2 stores nothing, and both must count as not issued; number 4
    // has no header at all.
    empresa->bd().Execute(QStringLiteral("INSERT INTO [Cabecera Tickets de Venta] ([Numero], [SerieE]) VALUES (3, '')"));
    const struct { qint32 numero; bool emitido; } casos[] = {{1, true}, {2, false}, {3, false}, {4, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(serieDocumento(c.numero, kTickets), c.emitido);
    }
}

TEST_F(Series, TheDefaultSeriesOfAKind)
{
    serie(QStringLiteral("FS24"), kTickets, true);
    // F23 goes in before F24, so taking the first series of the kind without looking at its mark
    // would return the wrong one.
    serie(QStringLiteral("F23"), kFacturas, false);
    serie(QStringLiteral("F24"), kFacturas, true);
    EXPECT_EQ(seriePredeterminada(kTickets), QStringLiteral("FS24"));
    EXPECT_EQ(seriePredeterminada(kFacturas), QStringLiteral("F24"));
    EXPECT_EQ(seriePredeterminada(QStringLiteral("Notas de Venta")), QString());
}

TEST_F(Series, TheIndexRefusesARepeatedNumberInOneSeries)
{
    documento(kTickets, 1, QStringLiteral("FS24"), 1);
    // Two headers without a number have to be stored side by side: unissued documents must not
    // count as repeats of each other.
    documento(kTickets, 2);
    documento(kTickets, 3);
    try {
        // The update bypasses asignarNumeroSerie, so the database alone can refuse it. Writing
        // fs24 also checks that the index treats it as the stored FS24.
        empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [SerieE] = 'fs24', [NumeroE] = 1 "
                                             "WHERE [Numero] = 2"));
        FAIL() << "a repeated legal number was stored";
    } catch (const dao::ErrorDao& e) {
        EXPECT_EQ(e.numero(), dao::errClaveDuplicada);
    }
}

TEST_F(Series, SeriesThatMayNotBeDeleted)
{
    // Each series isolates one answer: FS24 is a default without documents, F23 has a document but
    // is no default, and T2 is neither, so its reason is empty and it may go.
    serie(QStringLiteral("FS24"), kTickets, true);
    serie(QStringLiteral("F23"), kFacturas, false);
    serie(QStringLiteral("T2"), kTickets, false);
    documento(kFacturas, 1, QStringLiteral("F23"), 1);
    EXPECT_EQ(MotivoSerieNoEliminable(empresa->bd(), QStringLiteral("FS24")),
              QStringLiteral("No se puede eliminar la serie FS24: es la predeterminada de Tickets de Venta.\n"
                             "Marque antes otra serie como predeterminada."));
    EXPECT_EQ(MotivoSerieNoEliminable(empresa->bd(), QStringLiteral("F23")),
              QStringLiteral("No se puede eliminar la serie F23: hay documentos emitidos en ella (Facturas de Venta)."));
    EXPECT_EQ(MotivoSerieNoEliminable(empresa->bd(), QStringLiteral("T2")), QString());
}

TEST_F(Series, TheUpgradeStepGivesANewCompanyItsTwoSeries)
{
    // The codes and descriptions take their year from the clock, so it is fixed in 2024 before the
    // step runs to get F24 and FS24. It is released right after, so that the fixed time does not
    // reach later tests.
    FijarReloj(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    comprueba_LAF1();
    FijarReloj({});
    // The order makes the comparison independent of how rows are stored: F24 comes before FS24
    // because the digit sorts before the letter.
    dao::Recordset rs = empresa->bd().OpenRecordset(
        QStringLiteral("SELECT [SerieE], [Descripcion], [Documento], [Predeterminada] FROM [SeriesFacturacion] "
                       "ORDER BY [SerieE]"));
    QList<QVariantList> filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas.append({rs.value(0), rs.value(1), rs.value(2), rs.value(3)});
    rs.Close();
    EXPECT_EQ(filas, (QList<QVariantList>{
                         {QStringLiteral("F24"), QStringLiteral("Facutra año 2024"), kFacturas, true},
                         {QStringLiteral("FS24"), QStringLiteral("Facutra Simplificada año 2024"), kTickets, true}}));
}

// Two processes issue numbers in one series at the same time.
constexpr int kPorProceso = 40;
constexpr const char* kVariableFichero = "BRV_PRUEBA_EMISION";

// This is the body of a child process, not a test in its own right. The DISABLED_ prefix keeps it
// out of a normal run, and the test below launches it by name with the two environment variables
// it needs.
TEST(SeriesProcesos, DISABLED_EmiteDocumentosParaOtroProceso)
{
    const QString fichero = qEnvironmentVariable(kVariableFichero);
    ASSERT_FALSE(fichero.isEmpty());
    dao::Database bd = dao::Database::OpenDatabase(fichero);
    // A missing or non-numeric variable reads as 0, which the next check rejects.
    const qint32 base = qEnvironmentVariableIntValue("BRV_PRUEBA_EMISION_BASE");
    ASSERT_GT(base, 0);
    for (int i = 0; i < kPorProceso; ++i) {
        // With bases 1000 and 2000 the children insert headers 1000 to 1039 and 2000 to 2039.
        // Their Numero values never meet, so the series number is all they compete for.
        bd.Execute(QStringLiteral("INSERT INTO [Cabecera Tickets de Venta] ([Numero]) VALUES (?)"), {base + i});
        ASSERT_TRUE(asignarNumeroSerie(bd, base + i, kTickets, QStringLiteral("FS24")));
    }
    bd.Close();
}

TEST_F(Series, TwoProcessesNeverIssueTheSameNumber)
{
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    // The parent closes its own connection before the children open the file, and reads the table
    // again after they have been run.
    empresa->bd().Close();
    std::vector<pruebas::VariablesEntorno> entornos;
    for (int i = 1; i <= 2; ++i)
        entornos.push_back({{QString::fromLatin1(kVariableFichero), fichero},
                            {QStringLiteral("BRV_PRUEBA_EMISION_BASE"), QString::number(i * 1000)}});
    pruebas::EjecutarEnProcesos(QStringLiteral("SeriesProcesos.DISABLED_EmiteDocumentosParaOtroProceso"), entornos);
    dao::Recordset rs = empresa->bd().OpenRecordset(
        QStringLiteral("SELECT [NumeroE] FROM [Cabecera Tickets de Venta] WHERE [SerieE] = 'FS24'"));
    // The multiset keeps repeats that a set would hide. The set must equal 1 to 80, which rules
    // out gaps, and the size must be 80, which rules out a number given twice.
    std::multiset<int> numeros;
    for (; !rs.Eof(); rs.MoveNext())
        numeros.insert(rs.value(0).toInt());
    rs.Close();
    std::set<int> esperados;
    for (int n = 1; n <= 2 * kPorProceso; ++n)
        esperados.insert(n);
    EXPECT_EQ(std::set<int>(numeros.begin(), numeros.end()), esperados);
    EXPECT_EQ(numeros.size(), size_t(2 * kPorProceso));
}

} // namespace
