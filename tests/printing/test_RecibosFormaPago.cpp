// The receipts of a sales document from its payment terms, on a small
// company: instalments, due dates on the customer's payment days, the last
// receipt taking the difference, refusals; and the receipts written, counted
// and deleted by the document's own kind in the table sales invoices and
// rectifying invoices share.

#include "apoyo/EmpresaPrueba.h"
#include "printing/modRecibosFormaPago.h"
#include "schema/ClasesDocumento.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kRectificativas = QStringLiteral("Facturas Rectificativas de Venta");

// Gives each test its own setup of two customers and five payment terms, with helpers to generate
// receipts and to read tables back. The terms are chosen by their defects: 1 adds up to 100 %, 2
// falls short, 3 has no payments, 4 has too many and 5 goes over 100 %.
class RecibosFormaPagoPrueba : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        // Must come first, because the inserts below go through empresa, which this class gets
        // from its base.
        ConEmpresa::SetUp();
        // Customer 7 pays on the 5th and the 20th; customer 8 on any day.
        empresa->insertar("Clientes", {{"Codigo", 7},
                                       {"Razon Social", "Ana Pérez"},
                                       {"Dia Pago 1", 5},
                                       {"Dia Pago 2", 20},
                                       {"Banco", "Banco Norte"},
                                       {"Domicilio Banco", "Gran Vía 1"},
                                       {"Entidad", "2095"},
                                       {"Sucursal", "0001"},
                                       {"DC", "12"},
                                       {"Cuenta", "1234567890"}});
        empresa->insertar("Clientes", {{"Codigo", 8}, {"Razon Social", "Luis Gil"}, {"Dia Pago 1", 0}, {"Dia Pago 2", 0}});
        formaPago(1, 3, {{30, 33.33}, {60, 33.33}, {90, 33.34}});
        formaPago(2, 2, {{0, 50}, {30, 40}});
        formaPago(3, 0, {});
        // The count says 13 while only two instalments are filled in, so the refusal has to come
        // from Numero Pagos and not from the instalments found.
        formaPago(4, 13, {{30, 50}, {60, 50}});
        formaPago(5, 3, {{0, 70}, {0, 70}, {0, 70}});
    }
    // Each pair is days and percentage, stored in columns numbered from 1, so the first pair fills
    // Dias Pago 1 and Porcentaje Pago 1. The number of payments is passed apart from the pairs so
    // that a test can make the two disagree.
    void formaPago(int codigo, int pagos, const std::vector<std::pair<int, double>>& plazos)
    {
        QVariantMap f = {{"Codigo", codigo}, {"Nombre", "Plazos"}, {"Numero Pagos", pagos}};
        for (size_t i = 0; i < plazos.size(); ++i) {
            f.insert(QStringLiteral("Dias Pago %1").arg(i + 1), plazos[i].first);
            f.insert(QStringLiteral("Porcentaje Pago %1").arg(i + 1), plazos[i].second);
        }
        empresa->insertar("Formas de Pago", f);
    }
    RecibosFormaPago generar(qint32 forma, qint32 cliente, QDate fecha, double total)
    {
        PeticionRecibosFormaPago p;
        p.formaPago = forma;
        p.cliente = cliente;
        p.fecha = fecha;
        p.total = total;
        p.decimales = 2;
        return GenerarRecibosFormaPago(empresa->bd(), p);
    }
    // Copies each record into a map keyed by field name, so the values can still be read once the
    // recordset has moved on. Rows keep the order of the query, and no match gives an empty
    // vector, so callers must check the size before indexing unless a row is certain.
    std::vector<QVariantMap> filas(const QString& sql)
    {
        std::vector<QVariantMap> r;
        dao::Recordset rs = empresa->bd().OpenRecordset(sql);
        for (; !rs.Eof(); rs.MoveNext()) {
            QVariantMap f;
            for (const QString& c : rs.FieldNames())
                f.insert(c, rs(c));
            r.push_back(f);
        }
        return r;
    }
};

// One expected outcome. The amounts and due dates run in parallel and must have the same length,
// since one index walks both; aviso says only whether a notice is expected, not its text.
struct CasoPlazos {
    const char* caso;
    qint32 forma, cliente;
    QDate fecha;
    double total;
    std::vector<double> importes;
    std::vector<QDate> vencimientos;
    bool aviso;
};

// Days count from the document date: 15 March plus 30 is 14 April, which customer 7's payment days
// move to the 20th. The last receipt ignores its own percentage and takes what is left: with 50 %
// and 40 % of 200 it is 100, not 80.
TEST_F(RecibosFormaPagoPrueba, InstalmentsDueDatesAndTheLastTakingTheDifference)
{
    const QDate d15(2024, 3, 15), d25(2024, 3, 25);
    const CasoPlazos casos[] = {
        // 10,00 in thirds: 3,33 + 3,33 and the last 3,34; 30, 60 and 90 days on.
        {"thirds, any payment day", 1, 8, d15, 10.0, {3.33, 3.33, 3.34},
         {QDate(2024, 4, 14), QDate(2024, 5, 14), QDate(2024, 6, 13)}, false},
        // The same dates moved onto the 20th, the first payment day on or after them.
        {"thirds, paid on the 5th and 20th", 1, 7, d15, 100.0, {33.33, 33.33, 33.34},
         {QDate(2024, 4, 20), QDate(2024, 5, 20), QDate(2024, 6, 20)}, false},
        // 50 % and 40 %: the last takes the missing 10 %; past the 20th the
        // dates go to the 5th of the next month.
        {"percentages short of 100", 2, 7, d25, 200.0, {100.0, 100.0}, {QDate(2024, 4, 5), QDate(2024, 5, 5)}, true},
        {"a customer that does not exist", 2, 99, d25, 200.0, {100.0, 100.0}, {d25, QDate(2024, 4, 24)}, true},
        // A credit: every receipt negative, none turning positive.
        {"negative total", 1, 8, d15, -10.0, {-3.33, -3.33, -3.34},
         {QDate(2024, 4, 14), QDate(2024, 5, 14), QDate(2024, 6, 13)}, false},
        // 70 % three times: 70, then the 30 left, then nothing; none below zero.
        {"percentages above 100", 5, 8, d15, 100.0, {70.0, 30.0, 0.0}, {d15, d15, d15}, true},
        {"a total of nothing", 1, 8, d15, 0.0, {0.0, 0.0, 0.0},
         {QDate(2024, 4, 14), QDate(2024, 5, 14), QDate(2024, 6, 13)}, false},
    };
    for (const CasoPlazos& c : casos) {
        SCOPED_TRACE(c.caso);
        const RecibosFormaPago r = generar(c.forma, c.cliente, c.fecha, c.total);
        ASSERT_EQ(r.estado, RecibosFormaPago::Estado::Generados);
        // A fatal check, because the loop below uses the index of each generated receipt on the
        // expected vectors too.
        ASSERT_EQ(r.plazos.size(), c.importes.size());
        for (size_t i = 0; i < r.plazos.size(); ++i) {
            EXPECT_EQ(r.plazos[i].orden, int(i + 1));
            EXPECT_NEAR(r.plazos[i].importe, c.importes[i], 1e-9) << i;
            EXPECT_EQ(r.plazos[i].vencimiento, c.vencimientos[i]) << i;
        }
        // Holds whatever the percentages add up to: three times 70 % of 100 gives 70 + 30 + 0,
        // still 100.
        EXPECT_NEAR(r.suma(), c.total, 1e-9);
        EXPECT_EQ(!r.aviso.isEmpty(), c.aviso) << r.aviso.toStdString();
    }
}

TEST_F(RecibosFormaPagoPrueba, TheCustomersBankGoesWithTheReceiptsWhenTheCustomerExists)
{
    const RecibosFormaPago con = generar(2, 7, QDate(2024, 3, 1), 10);
    EXPECT_TRUE(con.clienteExiste);
    EXPECT_EQ(con.banco.banco, "Banco Norte");
    EXPECT_EQ(con.banco.domicilioBanco, "Gran Vía 1");
    EXPECT_EQ(con.banco.entidad + con.banco.sucursal + con.banco.dc + con.banco.cuenta, "20950001121234567890");

    // An unknown customer is no refusal: the receipts are generated as usual, as the table of
    // cases above shows, but the bank details stay empty.
    const RecibosFormaPago sin = generar(2, 99, QDate(2024, 3, 1), 10);
    EXPECT_FALSE(sin.clienteExiste);
    EXPECT_TRUE(sin.banco.banco.isEmpty());
    EXPECT_TRUE(sin.banco.cuenta.isEmpty());
}

TEST_F(RecibosFormaPagoPrueba, NoReceiptsWithoutTermsAndARefusalAboveTwelvePayments)
{
    using E = RecibosFormaPago::Estado;
    // Terms 0 means none were given, 77 is not in the table, 3 has a count of zero and 4 has
    // thirteen payments. All four give no receipts, but only the last counts as a refusal; the
    // others are ordinary outcomes for a document.
    const struct {
        qint32 forma;
        E estado;
    } casos[] = {{0, E::SinFormaPago}, {77, E::FormaPagoNoExiste}, {3, E::SinPagos}, {4, E::DemasiadosPagos}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma);
        const RecibosFormaPago r = generar(c.forma, 7, QDate(2024, 3, 1), 100);
        EXPECT_EQ(r.estado, c.estado);
        EXPECT_TRUE(r.plazos.empty());
        EXPECT_EQ(r.rechazado(), c.estado == E::DemasiadosPagos);
    }
    EXPECT_TRUE(generar(4, 7, QDate(2024, 3, 1), 100).motivo.contains("13 pagos"));
}

TEST_F(RecibosFormaPagoPrueba, EachKindWritesCountsAndDeletesOnlyItsOwnReceipts)
{
    dao::Database& bd = empresa->bd();
    // Belongs to another invoice and leaves its kind out. It sets the number the new receipts
    // continue from, shows which kind the table fills in, and must survive the deletion at the
    // end.
    empresa->insertar("Recibos de Clientes", {{"Numero Recibo", 40}, {"Factura", 9}, {"Importe", 1}});
    const RecibosFormaPago r = generar(1, 7, QDate(2024, 3, 15), 10);
    EmisionRecibos e;
    e.cliente = 7;
    e.caja = 2;
    e.lugar = "Bilbao";
    e.fechaLibramiento = QDate(2024, 3, 15);
    e.descripcion = DescripcionRecibos(kFacturas, "5", "15-03-2024");
    e.estado = "Pendiente";
    e.moneda = 2;

    // Sales invoice 5 and rectifying invoice 5, each with its three receipts.
    bd.Transaccion([&] {
        // Numbering is shared by both kinds: it goes on from 40, and the second call already
        // counts the rows written by the first inside the same transaction, hence 44. Both calls
        // get the same r and e, so only the kind passed in tells the two sets apart.
        EXPECT_EQ(GrabarRecibosDocumento(bd, kFacturas, 5, r, e), (std::vector<qint32>{41, 42, 43}));
        EXPECT_EQ(GrabarRecibosDocumento(bd, kRectificativas, 5, r, e), (std::vector<qint32>{44, 45, 46}));
    });
    // The number 5 alone matches both documents, so six rows come back: 0 to 2 are the sales
    // invoice's and 3 to 5 the rectifying invoice's.
    const auto recibos = filas("SELECT * FROM [Recibos de Clientes] WHERE [Factura]=5 ORDER BY [Numero Recibo]");
    ASSERT_EQ(recibos.size(), 6u);
    EXPECT_EQ(recibos[0].value("Descripcion").toString(), "Cobro Factura nº 5 del 15-03-2024");
    EXPECT_EQ(recibos[2].value("Orden").toInt(), 3);
    EXPECT_DOUBLE_EQ(recibos[2].value("Importe").toDouble(), 3.34);
    // 90 days after 15 March is 13 June, moved on to the customer's next payment day, the 20th.
    EXPECT_EQ(recibos[2].value("Vencimiento").toDate(), QDate(2024, 6, 20));
    EXPECT_EQ(recibos[2].value("Banco").toString(), "Banco Norte");
    EXPECT_EQ(recibos[2].value("Clase Documento").toString(), kFacturas);
    EXPECT_EQ(recibos[3].value("Clase Documento").toString(), kRectificativas);
    EXPECT_EQ(filas("SELECT * FROM [Recibos de Clientes] WHERE [Numero Recibo]=40")[0].value("Clase Documento").toString(),
              kFacturas)
        << "a writer that leaves the kind out writes a sales invoice's receipt";

    // One collected and one remitted, both of the rectifying invoice.
    bd.Execute("UPDATE [Recibos de Clientes] SET [Estado]='Pagado' WHERE [Numero Recibo]=44");
    // A remitted receipt counts as collected along with the paid one, which is why cobrados is 2
    // below.
    bd.Execute("UPDATE [Recibos de Clientes] SET [Estado]='remesa' WHERE [Numero Recibo]=45");
    const RecibosGuardados fv = ContarRecibosDocumento(bd, kFacturas, 5);
    const RecibosGuardados rv = ContarRecibosDocumento(bd, kRectificativas, 5);
    EXPECT_EQ(fv.total, 3);
    EXPECT_TRUE(fv.todosPendientes());
    EXPECT_EQ(rv.total, 3);
    EXPECT_EQ(rv.cobrados, 2);

    // Removes 41 to 43 only. Receipts 44 to 46 share the invoice number, so a deletion by number
    // without the kind would take them as well.
    BorrarRecibosDocumento(bd, kFacturas, 5);
    EXPECT_EQ(ContarRecibosDocumento(bd, kFacturas, 5).total, 0);
    EXPECT_EQ(ContarRecibosDocumento(bd, kRectificativas, 5).total, 3);
    EXPECT_EQ(filas("SELECT * FROM [Recibos de Clientes] WHERE [Numero Recibo]=40").size(), 1u);
}

// The kind of document also chooses the table. Collections of a sales note are numbered on their
// own, 1 and 2 here, and the receipts table stays empty; counting with the same kind finds them
// again in their own table.
TEST_F(RecibosFormaPagoPrueba, ASalesNoteKeepsItsCollectionsInItsOwnTable)
{
    dao::Database& bd = empresa->bd();
    const RecibosFormaPago r = generar(2, 8, QDate(2024, 3, 15), 20);
    EmisionRecibos e;
    e.descripcion = DescripcionRecibos(QStringLiteral("Notas de Venta"), "3", "15-03-2024");
    bd.Transaccion([&] { GrabarRecibosDocumento(bd, QStringLiteral("Notas de Venta"), 3, r, e); });
    const auto cobros = filas("SELECT * FROM [Cobros de Notas de Venta] ORDER BY [Numero Cobro]");
    ASSERT_EQ(cobros.size(), 2u);
    EXPECT_EQ(cobros[1].value("Numero Cobro").toInt(), 2);
    EXPECT_EQ(cobros[1].value("Descripcion").toString(), "Cobro Nota nº 3 del 15-03-2024");
    EXPECT_TRUE(filas("SELECT * FROM [Recibos de Clientes]").empty());
    EXPECT_EQ(ContarRecibosDocumento(bd, QStringLiteral("Notas de Venta"), 3).total, 2);
}

} // namespace
