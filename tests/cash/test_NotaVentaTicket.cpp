// Moving a ticket's lines from the second on into a new sales note: the
// note's header and lines, prices out of VAT, the ticket keeping its first
// line, every moved line on the ticket-operation log, and the tickets it
// must not touch.

#include "cash/NotaVentaTicket.h"

#include "apoyo/EmpresaPrueba.h"
#include "core/Reloj.h"
#include "schema/Pasos.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Runs PasarTicketANotaVenta on tickets written straight into the tables, then reads the notes,
// the remaining ticket lines and the log back with SQL. The fixture prepares the tables, fixes the
// clock and fills the amount settings that each call receives. Tests build their data with
// ticket() and compare rows as plain text through filas(), while estado() condenses the row counts
// to show that a refused ticket left them unchanged.
class NotaVentaTicket : public pruebas::ConEmpresa {
protected:
    AjustesImportes aj;

    void SetUp() override
    {
        ConEmpresa::SetUp();
        // A failed ASSERT in SetUp ends it at once and the test body does not run, so no test
        // works on tables that were not prepared. TearDown still runs.
        ASSERT_TRUE(comprueba_campos4());
        ASSERT_TRUE(crearBaseHistoricoLog());
        FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(20, 0)));
        aj.MonedaPrincipal = 2;
        // Two decimals are what turn the price 3,333 into 3,33 in the note.
        aj.NumDecimalesEuros = 2;
    }
    void TearDown() override
    {
        // Replaces the fixed moment with a null QDateTime, so that the evening of March 2024 does
        // not outlive this test.
        FijarReloj(QDateTime());
        ConEmpresa::TearDown();
    }

    struct Linea {
        int linea;
        const char* articulo;
        double precio, iva;
    };
    // Every line has quantity 2, discount 5 and cost 1; only number, article, price and VAT vary.
    // The caller gives the line numbers, so a ticket can have gaps.
    void ticket(int numero, const std::vector<Linea>& lineas, const QVariantMap& extra = {})
    {
        QVariantMap cab{{"Numero", numero}, {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())}, {"Caja", 1},
                        {"Facturado", 0},   {"Aplazado", -1}};
        // QVariantMap::insert replaces the value of a key already there, so an extra Facturado of
        // -1 overrides the default 0, while new keys such as Emitida are simply added.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            cab.insert(it.key(), it.value());
        empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"), cab);
        for (const Linea& l : lineas)
            empresa->insertar(QStringLiteral("Lineas Tickets de Venta"),
                              {{"Numero", numero}, {"Linea", l.linea}, {"Articulo", l.articulo},
                               {"Descripcion", QStringLiteral("Artículo ") + QString::fromUtf8(l.articulo)},
                               {"Coste", 1}, {"Cantidad", 2}, {"Precio", l.precio}, {"Descuento", 5}, {"IVA", l.iva}});
    }
    // Gives one string per row, with the columns joined by a blank, and an empty list when there
    // are no rows. Row order is that of the SQL, so a query over several rows needs its own ORDER
    // BY.
    QStringList filas(const QString& sql)
    {
        QStringList r;
        dao::Recordset rs = empresa->bd().OpenRecordset(sql, {}, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.FieldCount(); ++i)
                campos << rs.value(i).toString();
            r << campos.join(QLatin1Char(' '));
        }
        return r;
    }
    // What the operation may write, as one text.
    QString estado()
    {
        // Only row counts are compared: an added or deleted row changes the text, an edited value
        // does not.
        return QStringList{filas(QStringLiteral("SELECT COUNT(*) FROM [Cabecera Notas de Venta]")).join(','),
                           filas(QStringLiteral("SELECT COUNT(*) FROM [Lineas Notas de Venta]")).join(','),
                           filas(QStringLiteral("SELECT COUNT(*) FROM [Lineas Tickets de Venta]")).join(','),
                           filas(QStringLiteral("SELECT COUNT(*) FROM [Logusuarios]")).join(',')}
            .join('|');
    }
};

// The log keeps the ticket's own figures and not those of the note: VAT stays in the price and the
// 5 % discount is not taken off. So B gives 2 × 12,10 = 24,20, and D gives 2 × 3,333 = 6,666,
// stored as 6,67.
TEST_F(NotaVentaTicket, MovesTheLinesFromTheSecondOnWithTheirPricesOutOfVat)
{
    // Ticket lines 1, 2, 5 and 9: the note gets 1, 2 and 3.
    // 12,10 / 1,21 = 10; 10,00 at 0 % stays 10; 3,333 rounds to 3,33 first.
    ticket(20, {{1, "A", 5, 21}, {2, "B", 12.10, 21}, {5, "C", 10, 0}, {9, "D", 3.333, 0}});
    const ResultadoNotaVenta r = PasarTicketANotaVenta(empresa->bd(), 20, 7, QDate(2024, 3, 15), aj);
    ASSERT_TRUE(r.hecho) << r.mensaje.toStdString();
    EXPECT_EQ(r.nota, 1); // the first note of an empty table
    EXPECT_EQ(r.lineas, 3);

    // Read the expected text by column: number 1, customer 7, the remark "Procede del ticket nº
    // 20", commission on "Total", carriage "D", currency 2 and not invoiced.
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero],[Cliente],[Observaciones],[Aplicar Comision],[Tipo Portes],[Moneda],"
                                   "[Facturado] FROM [Cabecera Notas de Venta]")),
              QStringList({"1 7 Procede del ticket nº 20 Total D 2 false"}));
    // Keeps the ten characters of the date and drops any time. value(0) gives an empty string when
    // there is no row, so the check fails without a crash.
    EXPECT_EQ(filas(QStringLiteral("SELECT [Fecha] FROM [Cabecera Notas de Venta]")).value(0).left(10),
              QStringLiteral("2024-03-15"));
    dao::Recordset ln = empresa->bd().OpenRecordset(
        QStringLiteral("SELECT [Linea],[Articulo],[Cantidad],[Precio],[Descuento],[IVA],[RE] FROM [Lineas Notas de Venta] "
                       "WHERE [Numero]=1 ORDER BY [Linea]"),
        {}, dao::dbOpenSnapshot);
    const std::tuple<int, const char*, double, double> esperado[] = {{1, "B", 10, 21}, {2, "C", 10, 0}, {3, "D", 3.33, 0}};
    for (const auto& [linea, articulo, precio, iva] : esperado) {
        // Fatal on purpose: with a line missing, the reads below would have no current row.
        ASSERT_FALSE(ln.Eof());
        EXPECT_EQ(ln.value(0).toInt(), linea);
        EXPECT_EQ(ln.value(1).toString(), QString::fromUtf8(articulo));
        EXPECT_EQ(ln.value(2).toDouble(), 2);
        // 12,10 / 1,21 need not be exactly 10 in binary floating point, hence the tolerance.
        EXPECT_NEAR(ln.value(3).toDouble(), precio, 1e-9) << articulo;
        EXPECT_EQ(ln.value(4).toDouble(), 5);
        EXPECT_EQ(ln.value(5).toDouble(), iva);
        EXPECT_EQ(ln.value(6).toDouble(), 0);
        ln.MoveNext();
    }
    // Nothing may follow the third line, so article A, which stays on the ticket, was not copied
    // too.
    EXPECT_TRUE(ln.Eof());
    ln.Close();

    EXPECT_EQ(filas(QStringLiteral("SELECT [Linea] FROM [Lineas Tickets de Venta] WHERE [Numero]=20")), QStringList({"1"}));
    // Each moved line on the log as a line deleted from ticket 20: its unit
    // price and its amount (2 × price).
    EXPECT_EQ(filas(QStringLiteral("SELECT [Operacion],[Ticket],[Referencia],[pvp],[Total] FROM [Logusuarios] ORDER BY "
                                   "[Id]")),
              QStringList({"2 20 B 12.1 24.2", "2 20 C 10 20", "2 20 D 3.333 6.67"}));

    // The next note takes the next number.
    ticket(21, {{1, "A", 5, 21}, {2, "B", 1, 0}});
    EXPECT_EQ(PasarTicketANotaVenta(empresa->bd(), 21, 7, QDate(2024, 3, 15), aj).nota, 2);
}

TEST_F(NotaVentaTicket, ATicketWithItsFirstLineOnlyGetsANoteWithoutLines)
{
    ticket(20, {{1, "A", 5, 21}});
    // The date passed is an invalid QDate and the call must still succeed; the note's date is not
    // checked here.
    const ResultadoNotaVenta r = PasarTicketANotaVenta(empresa->bd(), 20, 7, QDate(), aj);
    ASSERT_TRUE(r.hecho);
    EXPECT_EQ(r.lineas, 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM [Cabecera Notas de Venta]")), QStringList({"1"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM [Lineas Notas de Venta]")), QStringList({"0"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT [Linea] FROM [Lineas Tickets de Venta] WHERE [Numero]=20")), QStringList({"1"}));
}

TEST_F(NotaVentaTicket, RefusesTicketsItMustNotTouchAndWritesNothing)
{
    // Both tickets have a second line that could be moved, so the refusal can only come from their
    // state: issued for 30, taken by a closing for 31.
    ticket(30, {{1, "A", 5, 21}, {2, "B", 12.10, 21}}, {{"Emitida", -1}, {"SerieE", "T"}, {"NumeroE", 5}});
    ticket(31, {{1, "A", 5, 21}, {2, "B", 12.10, 21}}, {{"Facturado", -1}, {"Documento", "Cierre caja 14-03-2024"}});
    struct Caso {
        const char* nombre;
        int ticket;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"no such ticket", 99, "No existe el ticket nº 99"},
        {"an issued ticket", 30, "está emitido"},
        {"a ticket taken by a closing", 31, "ya está incluido en un cierre de caja"},
    };
    // Taken once, after both tickets are in, and compared after each case, so a row added or
    // removed by one refusal shows up in that very case.
    const QString antes = estado();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const ResultadoNotaVenta r = PasarTicketANotaVenta(empresa->bd(), c.ticket, 7, QDate(2024, 3, 15), aj);
        EXPECT_FALSE(r.hecho);
        EXPECT_TRUE(r.mensaje.contains(QString::fromUtf8(c.mensaje))) << r.mensaje.toStdString();
        EXPECT_EQ(estado(), antes);
    }
}

} // namespace
