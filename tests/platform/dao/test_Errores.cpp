// The numbered errors that callers react to, and that nothing is written
// when one is raised.

#include "BaseDePrueba.h"

using namespace pruebas;

// Provokes errors on a small database and checks both the number raised and that no data changed.
// The fixture turns the contents of two tables into one text. The first test takes that text once,
// runs a table of failing operations against the same open database, and compares number and text
// after each. The second builds a table with its own rules on empty and required values, and reads
// back which inserts left a row.
class ErroresDao : public ConBase {
protected:
    // Joins every value of both tables, row by row, with a '|' after each, so that "ab","c" and
    // "a","bc" give different texts.
    QString huella()
    {
        QString r;
        // Only these two tables count, so the table [Cortos] that one case creates does not alter
        // the text.
        for (const char* t : {"Clientes", "Tickets"}) {
            dao::Recordset rs = bd.OpenRecordset(QString("SELECT * FROM [%1]").arg(t));
            for (; !rs.Eof(); rs.MoveNext())
                for (int i = 0; i < rs.FieldCount(); ++i)
                    r += rs.value(i).toString() + '|';
        }
        return r;
    }
};

TEST_F(ErroresDao, CadaErrorConSuNumeroYNadaEscrito)
{
    // Taken once, before the first case: a write left behind by one case also shows in those after
    // it.
    const QString antes = huella();
    struct Caso {
        const char* que;
        // The number depends on where the mistake is met: an unknown column is
        // errElementoNoEncontrado when asked of an open recordset, but errPocosParametros inside
        // SQL, where an unknown name counts as a parameter without a value.
        int numero;
        std::function<void(dao::Database&)> fn;
    };
    // [Nombre] holds 20 characters. The update of all rows adds 14: "GARCÍA" reaches 20 and fits,
    // "O'Brien" reaches 21 and does not, so the rows that fit must stay unchanged too.
    const std::vector<Caso> casos = {
        {"text too long by SQL", dao::errCampoDemasiadoPequeno,
         [](dao::Database& b) { b.Execute("UPDATE [Clientes] SET [Nombre]='123456789012345678901' WHERE [Codigo]=1"); }},
        {"text too long, one row of many", dao::errCampoDemasiadoPequeno,
         [](dao::Database& b) { b.Execute("UPDATE [Clientes] SET [Nombre]=[Nombre] & 'xxxxxxxxxxxxxx'"); }},
        {"text too long through a recordset", dao::errCampoDemasiadoPequeno,
         [](dao::Database& b) {
             dao::Recordset rs = b.OpenRecordset("Clientes", dao::dbOpenTable);
             rs.Edit();
             rs.setValue("Nombre", QString(21, 'x'));
             rs.Update();
         }},
        {"duplicate key by SQL", dao::errClaveDuplicada,
         [](dao::Database& b) { b.Execute("INSERT INTO [Clientes] ([Codigo],[Nombre]) VALUES (3, 'Otro')"); }},
        {"duplicate key through AddNew", dao::errClaveDuplicada,
         [](dao::Database& b) {
             dao::Recordset rs = b.OpenRecordset("SELECT * FROM [Clientes]");
             rs.AddNew();
             rs.setValue("Codigo", 1);
             rs.Update();
         }},
        {"duplicate key through Edit", dao::errClaveDuplicada,
         [](dao::Database& b) {
             dao::Recordset rs = b.OpenRecordset("SELECT * FROM [Clientes] WHERE [Codigo]=2");
             rs.Edit();
             // Customer 1 exists, so renumbering customer 2 collides with another row, not with
             // itself.
             rs.setValue("Codigo", 1);
             rs.Update();
         }},
        {"missing column in a recordset", dao::errElementoNoEncontrado,
         [](dao::Database& b) { b.OpenRecordset("Clientes")("NoExiste"); }},
        {"missing column assigned", dao::errElementoNoEncontrado,
         [](dao::Database& b) {
             dao::Recordset rs = b.OpenRecordset("Clientes");
             rs.Edit();
             // No Update follows: the assignment itself has to raise the error.
             rs.setValue("NoExiste", 1);
         }},
        {"missing column in a query", dao::errPocosParametros,
         [](dao::Database& b) { b.OpenRecordset("SELECT [NoExiste] FROM [Clientes]"); }},
        {"no current record", dao::errNoHayRegistroActual,
         [](dao::Database& b) { b.OpenRecordset("SELECT * FROM [Clientes] WHERE [Codigo]=0")("Nombre"); }},
        {"no current record to edit", dao::errNoHayRegistroActual,
         [](dao::Database& b) {
             dao::Recordset rs = b.OpenRecordset("SELECT * FROM [Clientes] WHERE [Codigo]=0");
             rs.Edit();
         }},
        {"missing table", dao::errTablaNoEncontrada,
         [](dao::Database& b) { b.OpenRecordset("SELECT * FROM [NoHay]"); }},
        {"missing table-type table", dao::errTablaNoEncontrada,
         [](dao::Database& b) { b.OpenRecordset("NoHay", dao::dbOpenTable); }},
        {"syntax", dao::errSintaxis, [](dao::Database& b) { b.Execute("UPDATE [Clientes] SET WHERE"); }},
        {"Update without Edit", dao::errActualizacionSinEdit,
         [](dao::Database& b) { b.OpenRecordset("Clientes").Update(); }},
        {"commit without transaction", dao::errSinTransaccion, [](dao::Database& b) { b.CommitTrans(); }},
        {"seek without index", dao::errSinIndice,
         [](dao::Database& b) { b.OpenRecordset("Tickets", dao::dbOpenTable).Seek("=", 1); }},
        {"unknown index", dao::errNoEsIndice,
         [](dao::Database& b) { b.OpenRecordset("Tickets", dao::dbOpenTable).setIndex("Nada"); }},
        {"number into a short field", dao::errDesbordamiento,
         [](dao::Database& b) {
             b.Execute("CREATE TABLE [Cortos] ([N] byte)");
             dao::Recordset rs = b.OpenRecordset("Cortos");
             rs.AddNew();
             // A byte ends at 255, so 300 must be refused here, before any Update.
             rs.setValue("N", 300);
         }},
        {"text into a number", dao::errConversion,
         [](dao::Database& b) {
             dao::Recordset rs = b.OpenRecordset("Clientes");
             rs.Edit();
             rs.setValue("Saldo", "mucho");
         }},
        {"Execute of a select", dao::errNoEjecutable, [](dao::Database& b) { b.Execute("SELECT * FROM [Clientes]"); }},
    };
    for (const Caso& c : casos) {
        // The checks below are the same lines for all cases; this names the failing one.
        SCOPED_TRACE(c.que);
        EXPECT_EQ(numeroDe([&] { c.fn(bd); }), c.numero);
        EXPECT_EQ(huella(), antes);
    }
}

TEST_F(ErroresDao, CadenaVaciaSoloDondeSePermite)
{
    dao::TableDef t = bd.CreateTableDef("Estrictos");
    dao::Field si = t.CreateField("ConVacio", dao::dbText, 10);
    si.AllowZeroLength = true;
    dao::Field no = t.CreateField("SinVacio", dao::dbText, 10);
    dao::Field req = t.CreateField("Requerido", dao::dbLong);
    req.Required = true;
    // Lets an insert leave out this required column: the row then gets 0.
    req.DefaultValue = "0";
    // The flags are set before the fields join the list, and the list is complete before the table
    // is appended.
    t.Fields = {si, no, req};
    bd.AppendTableDef(t);
    EXPECT_EQ(bd.Execute("INSERT INTO [Estrictos] ([ConVacio],[SinVacio]) VALUES ('', 'x')"), 1);
    // [Requerido] is left out here too, but its default covers it, so only the empty text can be
    // at fault.
    EXPECT_EQ(numeroDe([&] { bd.Execute("INSERT INTO [Estrictos] ([SinVacio]) VALUES ('')"); }), dao::errCadenaVacia);
    // An explicit Null is not replaced by the default.
    EXPECT_EQ(numeroDe([&] { bd.Execute("INSERT INTO [Estrictos] ([Requerido]) VALUES (Null)"); }), dao::errCampoRequerido);
    // A single 0: the first insert's row with its default, and nothing from the two that failed.
    EXPECT_EQ(columna("SELECT * FROM [Estrictos]", "Requerido"), QVariantList({0}));
}
