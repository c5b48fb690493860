// Document snapshots: what a snapshot holds, and that a save and its
// snapshot stand or fall together.

#include "ApoyoRegistros.h"

#include "compliance/historicoLey.h"
#include "core/ModGlobales.h"
#include "platform/dao/Dao.h"

using namespace brv;
using pruebas::linea;

namespace {

// Runs guardarHistoricoLey against the company database that the base fixture provides and checks
// the result through plain SQL. A test stores a document with documento(), calls
// guardarHistoricoLey with its number, class and action, then reads Historico_Cabecera and
// Historico_Lineas back. The returned id ties the two tables together: one header row, and the
// line rows that carry the same ID. The class text also names the source tables, "Cabecera" and
// "Lineas" followed by the class, which the tests change directly when they need another state.
// The later tests put the call inside Transaccion or break a table to see what is left after a
// failure.
class HistoricoLey : public pruebas::ConRegistros {
protected:
    // A quote of two lines: 2 × 10 at 21 % and 1 × 50 less 10 % at 10 %.
    // Net 20 + 45 = 65, VAT 4,20 + 4,50 = 8,70, total 73,70.
    void presupuesto(qint32 numero)
    {
        // Source columns are spelled with spaces here, while the snapshot's are not: "Razon
        // Social" is read back as RazonSocial, "Tipo Portes" as TipoPortes. No total is stored in
        // this header.
        documento("Presupuestos de Venta", numero,
                  {{"Fecha", QDateTime(QDate(2024, 3, 14), QTime(0, 0))},
                   {"Cliente", 7},
                   {"Observaciones", "Mechas y corte"},
                   {"Razon Social", "Lucía Pérez"},
                   {"Codigo Postal", 1005},
                   {"Tipo Portes", "D"},
                   {"Facturado", false},
                   {"Moneda", 2}},
                  {linea(2, 10, 0, 21, 0, "TINTE"), linea(1, 50, 10, 10, 0, "MECHAS")});
    }
};

// The user and the moment of the snapshot are not set here, so ANA and 15 March 2024 10:30 depend
// on what the fixture has set up. The document's own date, 14 March, differs on purpose from
// FechaMod so that a mix-up of the two would show.
TEST_F(HistoricoLey, SavingAQuoteKeepsItsHeaderLinesUserAndTotal)
{
    presupuesto(2400001);
    const qint32 id = guardarHistoricoLey(2400001, "Presupuestos de Venta", AccionHistorico::Creada);
    ASSERT_GT(id, 0);

    dao::Recordset h = empresa->bd().OpenRecordset("SELECT * FROM Historico_Cabecera");
    ASSERT_FALSE(h.Eof());
    EXPECT_EQ(h("ID").toInt(), id);
    EXPECT_EQ(h("TipoDocumento").toString(), "Presupuestos de Venta");
    EXPECT_EQ(h("Usuario").toString(), "ANA");
    EXPECT_EQ(h("accion").toString(), "Creada");
    EXPECT_EQ(h("FechaMod").toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    // The header written by presupuesto() has no total, so this figure has to be worked out from
    // the lines, discount and VAT included.
    EXPECT_DOUBLE_EQ(h("TotalDocumento").toDouble(), 73.70);
    EXPECT_EQ(h("Numero").toInt(), 2400001);
    EXPECT_EQ(h("fecha").toDateTime().date(), QDate(2024, 3, 14));
    EXPECT_EQ(h("ClienteProveedor").toInt(), 7);
    EXPECT_EQ(h("Observaciones").toString(), "Mechas y corte");
    EXPECT_EQ(h("RazonSocial").toString(), "Lucía Pérez");
    EXPECT_EQ(h("CodigoPostal").toInt(), 1005);
    EXPECT_EQ(h("TipoPortes").toString(), "D");
    EXPECT_EQ(h("Moneda").toInt(), 2);

    dao::Recordset l = empresa->bd().OpenRecordset("SELECT * FROM Historico_Lineas ORDER BY Linea");
    QStringList articulos;
    // If no lines were copied the loop body never runs; the comparison of the article list after
    // it is what catches that case.
    for (; !l.Eof(); l.MoveNext()) {
        EXPECT_EQ(l("ID").toInt(), id);
        EXPECT_EQ(l("Numero").toInt(), 2400001);
        articulos << l("Articulo").toString();
    }
    EXPECT_EQ(articulos, QStringList({"TINTE", "MECHAS"}));
}

TEST_F(HistoricoLey, ASecondSaveAddsASnapshotAndLeavesTheFirstAlone)
{
    presupuesto(2400001);
    const qint32 primero = guardarHistoricoLey(2400001, "Presupuestos de Venta", AccionHistorico::Creada);
    // The change goes straight to the stored line, 2 to 3 units of TINTE, so the second snapshot
    // is right only if it reads the tables again.
    empresa->bd().Execute("UPDATE [Lineas Presupuestos de Venta] SET Cantidad = 3 WHERE Linea = 1");
    const qint32 segundo = guardarHistoricoLey(2400001, "Presupuestos de Venta", AccionHistorico::Modificacion);
    EXPECT_NE(primero, segundo);

    // Reading in ID order expects the later snapshot to have the higher ID.
    dao::Recordset h = empresa->bd().OpenRecordset("SELECT ID, accion, TotalDocumento FROM Historico_Cabecera ORDER BY ID");
    EXPECT_EQ(h("accion").toString(), "Creada");
    EXPECT_DOUBLE_EQ(h("TotalDocumento").toDouble(), 73.70);
    h.MoveNext();
    EXPECT_EQ(h("accion").toString(), "Modificacion");
    // 3 × 10 at 21 %: 30 + 6,30; the other line 45 + 4,50.
    EXPECT_DOUBLE_EQ(h("TotalDocumento").toDouble(), 85.80);
    dao::Recordset l = empresa->bd().OpenRecordset(
        "SELECT Cantidad FROM Historico_Lineas WHERE ID = ? AND Linea = 1", {primero});
    EXPECT_DOUBLE_EQ(l("Cantidad").toDouble(), 2);
}

TEST_F(HistoricoLey, WhatEachDocumentGivesByCase)
{
    struct Caso {
        const char* nombre;
        const char* clase;
        bool conLineas;
        bool existe;
        int cabeceras;
        int lineas;
    };
    const Caso casos[] = {
        {"a document without lines gives a header alone", "Albaranes de Venta", false, true, 1, 0},
        {"a number without a document gives nothing", "Facturas de Venta", true, false, 0, 0},
        {"an invoice with lines", "Facturas de Venta", true, true, 1, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Emptying both history tables first lets each case state its row counts as absolute
        // numbers.
        empresa->bd().Execute("DELETE FROM Historico_Cabecera");
        empresa->bd().Execute("DELETE FROM Historico_Lineas");
        // When the document is not to exist nothing is stored, and conLineas has no effect.
        if (c.existe)
            documento(c.clase, 2400009, {{"Cliente", 1}},
                      c.conLineas ? std::vector<QVariantMap>{linea(1, 10, 0, 21), linea(1, 5, 0, 10)}
                                  : std::vector<QVariantMap>{});
        const qint32 id = guardarHistoricoLey(2400009, c.clase, AccionHistorico::Eliminada);
        // A missing document is reported by an id that is not positive, not by an exception.
        EXPECT_EQ(id > 0, c.existe);
        EXPECT_EQ(filas("Historico_Cabecera"), c.cabeceras);
        EXPECT_EQ(filas("Historico_Lineas"), c.lineas);
        // The cases share one number, and two share a class, so the source rows must go or a
        // "missing" document could be found.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Cabecera %1]").arg(c.clase));
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Lineas %1]").arg(c.clase));
    }
}

TEST_F(HistoricoLey, ATicketsPaymentMethodIsCopiedOnlyWhenItIsACode)
{
    // A ticket stores the name of its payment method: the snapshot's column
    // holds a code, so only a whole number written as text is copied.
    struct Caso {
        const char* nombre;
        const char* formaPago;
        // A null QVariant means the snapshot's column is expected to be NULL.
        QVariant copiada;
    };
    const Caso casos[] = {
        {"a name stays empty", "Efectivo", QVariant()},
        {"a whole number is the code", "3", 3},
        {"a number with decimals is no code", "3.5", QVariant()},
        {"a number followed by text is no code", "3 tarjeta", QVariant()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        empresa->bd().Execute("DELETE FROM [Cabecera Tickets de Venta]");
        documento("Tickets de Venta", 2400010, {{"Cliente", 1}, {"Forma de Pago", c.formaPago}}, {linea(1, 10, 0, 21)});
        const qint32 id = guardarHistoricoLey(2400010, "Tickets de Venta", AccionHistorico::Creada);
        ASSERT_GT(id, 0);
        const QVariant v =
            empresa->bd().OpenRecordset("SELECT FormaDePago FROM Historico_Cabecera WHERE ID = ?", {id}).value(0);
        // Nullness is compared first because toInt() turns a null into 0, which would hide a
        // stored 0 where NULL is expected.
        EXPECT_EQ(v.isNull(), c.copiada.isNull());
        if (!c.copiada.isNull()) {
            EXPECT_EQ(v.toInt(), c.copiada.toInt());
        }
        // Snapshots of earlier cases stay in the table, so the count is taken by id. One line
        // shows that the ticket is still copied whole when its payment method is not.
        EXPECT_EQ(empresa->bd().OpenRecordset("SELECT COUNT(*) FROM Historico_Lineas WHERE ID = ?", {id}).value(0).toInt(),
                  1);
        empresa->bd().Execute("DELETE FROM [Lineas Tickets de Venta]");
    }
}

TEST_F(HistoricoLey, OnlyAnOrderCopiesTheCustomersOwnReference)
{
    // Both classes get the column, so a NULL in the invoice's snapshot comes from its class and
    // not from a missing source column.
    for (const char* clase : {"Pedidos de Clientes", "Facturas de Venta"})
        empresa->bd().Execute(QStringLiteral("ALTER TABLE [Cabecera %1] ADD COLUMN SuDocumento text(25)").arg(clase));
    documento("Pedidos de Clientes", 2400002, {{"SuDocumento", "PED-77"}}, {linea(1, 10, 0, 21)});
    documento("Facturas de Venta", 2400002, {{"SuDocumento", "FAC-77"}}, {linea(1, 10, 0, 21)});
    const qint32 pedido = guardarHistoricoLey(2400002, "Pedidos de Clientes", AccionHistorico::Creada);
    const qint32 factura = guardarHistoricoLey(2400002, "Facturas de Venta", AccionHistorico::Creada);

    auto su = [&](qint32 id) {
        return empresa->bd().OpenRecordset("SELECT SuDocumento FROM Historico_Cabecera WHERE ID = ?", {id}).value(0);
    };
    EXPECT_EQ(su(pedido).toString(), "PED-77");
    EXPECT_TRUE(su(factura).isNull());
}

TEST_F(HistoricoLey, AColumnAddedToTheHeaderAfterASnapshotIsCopiedByTheNext)
{
    documento("Pedidos de Clientes", 2400003, {{"Cliente", 7}}, {linea(1, 10, 0, 21)});
    // Taken while the source header has no SuDocumento column: the snapshot must succeed without
    // it. A column list kept from this call would make the next one miss PED-78.
    const qint32 antes = guardarHistoricoLey(2400003, "Pedidos de Clientes", AccionHistorico::Creada);
    empresa->bd().Execute(QStringLiteral("ALTER TABLE [Cabecera Pedidos de Clientes] ADD COLUMN SuDocumento text(25)"));
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Pedidos de Clientes] SET SuDocumento='PED-78' "
                                         "WHERE Numero=2400003"));
    const qint32 despues = guardarHistoricoLey(2400003, "Pedidos de Clientes", AccionHistorico::Modificacion);

    auto su = [&](qint32 id) {
        return empresa->bd().OpenRecordset("SELECT SuDocumento FROM Historico_Cabecera WHERE ID = ?", {id}).value(0);
    };
    EXPECT_TRUE(su(antes).isNull());
    EXPECT_EQ(su(despues).toString(), "PED-78");
}

TEST_F(HistoricoLey, ASnapshotInsideASaveThatRollsBackLeavesNothing)
{
    dao::Database& bd = empresa->bd();
    EXPECT_THROW(bd.Transaccion([&] {
        presupuesto(2400003);
        // Shows that the snapshot was really written before the throw; without it, the zero counts
        // below would prove nothing.
        EXPECT_GT(guardarHistoricoLey(2400003, "Presupuestos de Venta", AccionHistorico::Creada), 0);
        throw std::runtime_error("the save fails after the snapshot");
    }),
                 std::runtime_error);
    EXPECT_EQ(filas("Historico_Cabecera"), 0);
    EXPECT_EQ(filas("Historico_Lineas"), 0);
    EXPECT_EQ(filas("Cabecera Presupuestos de Venta"), 0);
}

TEST_F(HistoricoLey, ASnapshotThatFailsRollsTheSaveBackAndLeavesNoHeaderWithoutLines)
{
    presupuesto(2400004);
    // Lines that cannot be copied: the snapshot fails after its header row.
    empresa->bd().Execute("DROP TABLE Historico_Lineas");
    // The table is recreated with too few columns rather than just dropped, so that filas() can
    // still count its rows at the end.
    empresa->bd().Execute("CREATE TABLE Historico_Lineas (ID Long, Numero Long)");

    // Inside a save: the save is undone with it.
    dao::Database& bd = empresa->bd();
    EXPECT_THROW(bd.Transaccion([&] {
        bd.Execute("UPDATE [Cabecera Presupuestos de Venta] SET Cliente = 99");
        guardarHistoricoLey(2400004, "Presupuestos de Venta", AccionHistorico::Modificacion);
    }),
                 std::exception);
    // Customer 7 is the value from presupuesto(); finding it again instead of 99 shows that the
    // update was undone.
    EXPECT_EQ(bd.OpenRecordset("SELECT Cliente FROM [Cabecera Presupuestos de Venta]").value(0).toInt(), 7);
    EXPECT_EQ(filas("Historico_Cabecera"), 0);

    // Alone (a deletion's snapshot): the header row goes with the lines.
    EXPECT_THROW(guardarHistoricoLey(2400004, "Presupuestos de Venta", AccionHistorico::Eliminada), std::exception);
    // The count was already 0 before this call, so a row here could only be a header left behind
    // by it.
    EXPECT_EQ(filas("Historico_Cabecera"), 0);
    EXPECT_EQ(filas("Historico_Lineas"), 0);
}

TEST_F(HistoricoLey, RefusesWhatItCannotWrite)
{
    // The class becomes part of bracketed table names, and a "]" inside it would end the name
    // early. ErrorDao is expected here, whereas a valid class with an unknown number just returns
    // no id.
    EXPECT_THROW(guardarHistoricoLey(1, "Presupuestos] ; DROP TABLE [Clientes", AccionHistorico::Creada),
                 dao::ErrorDao);
    // Cleared only after the first check, so that the first refusal can be put down to the class
    // name and this one, with a valid class, to FicheroEmpresa.
    FicheroEmpresa.clear();
    EXPECT_THROW(guardarHistoricoLey(1, "Facturas de Venta", AccionHistorico::Creada), dao::ErrorDao);
}

} // namespace
