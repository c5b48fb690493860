// Table definitions: created through DAO objects or by statements, read
// back with their Jet types, and changed (added and altered columns).

#include "BaseDePrueba.h"

using namespace pruebas;

// Checks that a table definition comes back from the database as it was given, whether it was
// built from DAO objects or written as a CREATE TABLE or ALTER TABLE statement. A test changes the
// schema through bd, reads it again with TableDefinition and compares types, sizes, positions and
// indexes. Rows are then written and read, through a recordset or columna, to show that defaults,
// keys and stored data follow the definition. The tests on existing tables rely on the Clientes
// and Tickets that the ConBase fixture provides.
class Definiciones : public ConBase {};

TEST_F(Definiciones, TablaCreadaConObjetosSeLeeIgual)
{
    dao::TableDef t = bd.CreateTableDef("Cabecera Tickets de Venta");
    dao::Field numero = t.CreateField("Numero", dao::dbLong);
    dao::Field estado = t.CreateField("Estado", dao::dbText, 10);
    // The default is an expression, so a text needs its own quotes inside the string. The
    // definition reads back with them, while a new row gets plain Abierto.
    estado.DefaultValue = "\"Abierto\"";
    estado.AllowZeroLength = true;
    dao::Field emitida = t.CreateField("Emitida", dao::dbBoolean);
    emitida.DefaultValue = "No";
    dao::Field id = t.CreateField("Id", dao::dbLong);
    id.Attributes |= dao::dbAutoIncrField;
    // The order of this list becomes OrdinalPosition, from 0 for Numero to 10 for Precio, whatever
    // the order of the CreateField calls.
    t.Fields = {numero, estado, emitida, id, t.CreateField("Fecha", dao::dbDate), t.CreateField("Total", dao::dbCurrency),
                t.CreateField("Linea", dao::dbInteger), t.CreateField("Peso", dao::dbSingle), t.CreateField("Notas", dao::dbMemo),
                t.CreateField("Tipo", dao::dbByte), t.CreateField("Precio", dao::dbDouble)};
    dao::Index clave = t.CreateIndex("PrimaryKey");
    clave.Fields = {"Numero"};
    clave.Primary = true;
    dao::Index porFecha = t.CreateIndex("PorFecha");
    // The leading minus is DAO's mark for a descending field, and it must survive the round trip
    // as part of the field text.
    porFecha.Fields = {"-Fecha", "Numero"};
    t.Indexes = {clave, porFecha};
    bd.AppendTableDef(t);

    // Looked up in lower case on purpose: the search ignores case, but Name must return the
    // spelling used at creation.
    const dao::TableDef l = bd.TableDefinition("cabecera tickets de venta");
    EXPECT_EQ(l.Name, QString("Cabecera Tickets de Venta"));
    // Fatal, because the loop below indexes l.Fields by the size of t.Fields and would run past
    // the end of a shorter list.
    ASSERT_EQ(l.Fields.size(), t.Fields.size());
    for (size_t i = 0; i < t.Fields.size(); ++i) {
        SCOPED_TRACE(t.Fields[i].Name.toStdString());
        EXPECT_EQ(l.Fields[i].Name, t.Fields[i].Name);
        EXPECT_EQ(l.Fields[i].Type, t.Fields[i].Type);
        EXPECT_EQ(l.Fields[i].Size, t.Fields[i].Size);
        EXPECT_EQ(l.Fields[i].OrdinalPosition, int(i));
        // Only the autoincrement bit is compared, so a difference in other attribute bits does not
        // fail the test.
        EXPECT_EQ(l.Fields[i].Attributes & dao::dbAutoIncrField, t.Fields[i].Attributes & dao::dbAutoIncrField);
    }
    EXPECT_TRUE(l.campo("Estado")->AllowZeroLength);
    EXPECT_FALSE(l.campo("Numero")->AllowZeroLength);
    EXPECT_EQ(l.campo("Estado")->DefaultValue, QString("\"Abierto\""));
    ASSERT_EQ(l.Indexes.size(), 2u);
    EXPECT_EQ(l.Indexes[0].Name, QString("PrimaryKey"));
    EXPECT_TRUE(l.Indexes[0].Primary);
    EXPECT_EQ(l.Indexes[1].Fields, QStringList({"-Fecha", "Numero"}));

    // Defaults fill a new row.
    dao::Recordset rs = bd.OpenRecordset("Cabecera Tickets de Venta", dao::dbOpenTable);
    rs.AddNew();
    // The default must already be visible in the pending row, before Update stores it.
    EXPECT_EQ(rs("Estado").toString(), QString("Abierto"));
    rs.setValue("Numero", 1);
    rs.Update();
    rs.MoveFirst();
    EXPECT_EQ(rs("Estado").toString(), QString("Abierto"));
    EXPECT_EQ(rs("Emitida"), QVariant(false));
    // A statement that leaves Estado out must get the same default as AddNew.
    bd.Execute("INSERT INTO [Cabecera Tickets de Venta] ([Numero]) VALUES (2)");
    EXPECT_EQ(columna("SELECT * FROM [Cabecera Tickets de Venta] WHERE [Numero]=2", "Estado"), QVariantList({"Abierto"}));
}

TEST_F(Definiciones, TablasEnOrdenDeCreacionSinLasPrivadas)
{
    QStringList nombres;
    for (const dao::TableDef& t : bd.TableDefs())
        nombres << t.Name;
    // The whole list is compared, so an internal table showing up in TableDefs would fail here.
    EXPECT_EQ(nombres, QStringList({"Clientes", "Tickets"}));
    EXPECT_TRUE(bd.existeTabla("clientes"));
    EXPECT_FALSE(bd.existeTabla("clientes", Qt::CaseSensitive));
    bd.DeleteTableDef("Tickets");
    EXPECT_FALSE(bd.existeTabla("Tickets"));
    EXPECT_THROW(bd.TableDefinition("Tickets"), dao::ErrorDao);
}

TEST_F(Definiciones, InstruccionesDeDefinicionDeJet)
{
    bd.Execute("CREATE TABLE LogControlModificaciones ( ID AUTOINCREMENT, Usuario VarChar(40), Fecha date, "
               "Evento VarChar(50), Hecho yesno, Veces Integer, Peso Single, Detalle Memo, PRIMARY KEY (ID))");
    // Nothing reads this table back; the check is that the statement runs with no space before the
    // bracket and with Name as an unquoted column.
    bd.Execute("CREATE TABLE ORGANISMOS(CentreCode TEXT(200),Name TEXT(200))");
    const dao::TableDef t = bd.TableDefinition("LogControlModificaciones");
    struct Esperado { const char* nombre; int tipo; int tamano; };
    // Integer in a Jet statement means a 4-byte dbLong, not dbInteger, as Veces shows. A memo has
    // no fixed length and reports size 0.
    const Esperado campos[] = {{"ID", dao::dbLong, 4},     {"Usuario", dao::dbText, 40}, {"Fecha", dao::dbDate, 8},
                               {"Evento", dao::dbText, 50}, {"Hecho", dao::dbBoolean, 1}, {"Veces", dao::dbLong, 4},
                               {"Peso", dao::dbSingle, 4},  {"Detalle", dao::dbMemo, 0}};
    ASSERT_EQ(t.Fields.size(), std::size(campos));
    for (size_t i = 0; i < std::size(campos); ++i) {
        EXPECT_EQ(t.Fields[i].Name, QString(campos[i].nombre));
        EXPECT_EQ(t.Fields[i].Type, campos[i].tipo) << campos[i].nombre;
        EXPECT_EQ(t.Fields[i].Size, campos[i].tamano) << campos[i].nombre;
    }
    EXPECT_TRUE(t.Fields[0].Attributes & dao::dbAutoIncrField);
    EXPECT_TRUE(t.Fields[1].AllowZeroLength); // a text column made by a statement takes ""
    bd.Execute("INSERT INTO LogControlModificaciones (Usuario, Fecha, Evento) VALUES ('', #1/2/2024#, 'alta')");
    // ID was left out of the INSERT, so 1 is the counter's first value.
    EXPECT_EQ(columna("SELECT * FROM LogControlModificaciones", "ID"), QVariantList({1}));
    // A memo keeps "0123" as text.
    bd.Execute("UPDATE LogControlModificaciones SET Detalle='0123'");
    EXPECT_EQ(columna("SELECT * FROM LogControlModificaciones", "Detalle"), QVariantList({"0123"}));
}

TEST_F(Definiciones, AnadirYAlterarColumnasConservaDatosEIndices)
{
    bd.Execute("ALTER TABLE [Clientes] ADD COLUMN [Emitida] yesno");
    bd.Execute("ALTER TABLE [Clientes] ADD [NombreF] text(100)");
    bd.Execute("ALTER TABLE [Clientes] ADD COLUMN [NumeroE] long");
    try {
        bd.Execute("ALTER TABLE [Clientes] ADD COLUMN [Emitida] yesno");
        // Reached only if the repeated column is accepted without an error.
        FAIL();
    } catch (const dao::ErrorDao& e) {
        EXPECT_EQ(e.numero(), dao::errCampoYaExiste);
    }
    // The text has 30 letters and the column still holds 20, so the update is refused.
    EXPECT_THROW(bd.Execute("UPDATE [Clientes] SET [Nombre]='Nombre de más de veinte letras'"), dao::ErrorDao);
    bd.Execute("ALTER TABLE [Clientes] ALTER COLUMN [Nombre]  VarChar(40)");
    // These 23 letters fit only after the change to 40. Just client 1 is renamed, which leaves
    // Nuñez in place for the Seek below.
    EXPECT_EQ(bd.Execute("UPDATE [Clientes] SET [Nombre]='Nombre de más de veinte' WHERE [Codigo]=1"), 1);
    const dao::TableDef t = bd.TableDefinition("Clientes");
    EXPECT_EQ(t.campo("Nombre")->Size, 40);
    // The altered column keeps its place instead of moving behind the three added ones.
    EXPECT_EQ(t.campo("Nombre")->OrdinalPosition, 1);
    EXPECT_EQ(t.campo("NumeroE")->Type, dao::dbLong);
    ASSERT_EQ(t.Indexes.size(), 2u);
    EXPECT_EQ(columna("SELECT * FROM [Clientes] ORDER BY [Codigo]", "Codigo"), QVariantList({1, 2, 3, 4, 5}));
    // The key is still unique and the name index still seeks without regard to case.
    EXPECT_THROW(bd.Execute("INSERT INTO [Clientes] ([Codigo]) VALUES (2)"), dao::ErrorDao);
    dao::Recordset rs = bd.OpenRecordset("Clientes", dao::dbOpenTable);
    // Seek works on the current index, so it has to be chosen first; Nombre here names an index,
    // not the column.
    rs.setIndex("Nombre");
    rs.Seek("=", QVariant("NUÑEZ"));
    EXPECT_FALSE(rs.NoMatch());
    // An altered column inside a transaction that is rolled back leaves the table as it was.
    bd.BeginTrans();
    bd.Execute("ALTER TABLE [Clientes] ALTER COLUMN [Nombre] text(60)");
    bd.Rollback();
    // The 40 comes from the ALTER made before BeginTrans. Getting 60 would mean that the rollback
    // missed the schema or that a stale definition was returned.
    EXPECT_EQ(bd.TableDefinition("Clientes").campo("Nombre")->Size, 40);
}
