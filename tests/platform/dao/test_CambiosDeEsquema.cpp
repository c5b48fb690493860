// A recordset opened after a table's definition changes sees the table as
// it now is, whether the change came through a DAO object, a statement,
// a column rebuilt in place, or another connection on the same file.

#include "BaseDePrueba.h"

#include <sqlite3.h>

using namespace pruebas;

// Runs three tests on the small database that the fixture creates afresh for each one. The first
// combines every kind of column change with both recordset types, inside and outside a
// transaction, and with an earlier recordset open or closed, then proves each by writing a value
// and reading it back. The second undoes an added column by rolling back, and the third alters the
// file through plain SQLite. Each opens the table before the change, so column data kept from that
// first read would show up as stale.
class CambiosDeEsquema : public ConBase {};

namespace {

dao::Field campoTexto(const QString& nombre, int tamano)
{
    dao::Field f;
    f.Name = nombre;
    f.Type = dao::dbText;
    f.Size = tamano;
    f.AllowZeroLength = true;
    return f;
}

// Writes valor into the column through a fresh recordset on the table and reads it back.
void escribirYLeer(dao::Database& bd, const QString& tabla, dao::TipoRecordset tipo, const QString& columna,
                   const QString& valor)
{
    // The table type gets the bare name and the dynaset a SELECT, so both ways of naming a source
    // are exercised.
    const QString fuente = tipo == dao::dbOpenTable ? tabla : "SELECT * FROM [" + tabla + "]";
    dao::Recordset rs = bd.OpenRecordset(fuente, tipo);
    // Edit needs a current row, so the table must already hold one. A failed ASSERT leaves only
    // this helper; the calling test goes on.
    ASSERT_FALSE(rs.Eof());
    rs.Edit();
    rs.setValue(columna, valor);
    rs.Update();
    rs.Close();
    // A second recordset makes the value come from the table, not from the first one's edit
    // buffer.
    dao::Recordset leido = bd.OpenRecordset(fuente, tipo);
    EXPECT_EQ(leido(columna).toString(), valor);
}

} // namespace

TEST_F(CambiosDeEsquema, UnRecordsetNuevoVeLaColumnaNuevaOCambiada)
{
    struct Cambio {
        const char* nombre;
        const char* columna;
        const char* valor;
        std::function<void(dao::Database&, const QString&)> hacer;
    };
    // Each value must fit only after its change: the 19 characters for Nombre exceed the original
    // text(5) but fit text(30).
    const Cambio cambios[] = {
        {"AppendField", "X", "v", [](dao::Database& bd, const QString& t) { bd.AppendField(t, campoTexto("X", 11)); }},
        {"ADD COLUMN", "X", "v",
         [](dao::Database& bd, const QString& t) { bd.Execute("ALTER TABLE [" + t + "] ADD COLUMN [X] text(11)"); }},
        // The table is written again with the wider column.
        {"ALTER COLUMN", "Nombre", "un nombre más largo",
         [](dao::Database& bd, const QString& t) { bd.Execute("ALTER TABLE [" + t + "] ALTER COLUMN [Nombre] text(30)"); }},
    };
    // The changes last, so every combination gets its own table: 3 changes x 2 types x 2 x 2 gives
    // T1 to T24.
    int n = 0;
    for (const Cambio& c : cambios)
        for (dao::TipoRecordset tipo : {dao::dbOpenTable, dao::dbOpenDynaset})
            for (bool enTransaccion : {false, true})
                for (bool abiertoDurante : {false, true}) {
                    SCOPED_TRACE(QString("%1, tipo %2, transacción %3, abierto durante el cambio %4")
                                     .arg(c.nombre)
                                     .arg(tipo)
                                     .arg(enTransaccion)
                                     .arg(abiertoDurante)
                                     .toStdString());
                    const QString t = QString("T%1").arg(++n);
                    bd.Execute("CREATE TABLE [" + t + "] ([Codigo] long, [Nombre] text(5), "
                               "CONSTRAINT [PrimaryKey] PRIMARY KEY ([Codigo]))");
                    bd.Execute("INSERT INTO [" + t + "] ([Codigo],[Nombre]) VALUES (1,'a')");
                    // The table is read once before the change, as the program does on start.
                    const QString fuente = tipo == dao::dbOpenTable ? t : "SELECT * FROM [" + t + "]";
                    dao::Recordset antes = bd.OpenRecordset(fuente, tipo);
                    // Nombre exists from the start, so only the added column can be checked as
                    // absent.
                    if (QString(c.columna) == "X") {
                        EXPECT_FALSE(antes.hasField("X"));
                    }
                    if (!abiertoDurante)
                        antes.Close();
                    auto paso = [&] {
                        c.hacer(bd, t);
                        // When abiertoDurante is false this is a second Close, which must raise
                        // nothing for the expected 0 to hold.
                        antes.Close();
                        escribirYLeer(bd, t, tipo, c.columna, c.valor);
                    };
                    EXPECT_EQ(numeroDe([&] {
                                  if (enTransaccion)
                                      bd.Transaccion(paso);
                                  else
                                      paso();
                              }),
                              0);
                    // Read again once paso is over, so in the transaction cases the value must
                    // have outlived the transaction.
                    EXPECT_EQ(bd.OpenRecordset(fuente, tipo)(c.columna).toString(), QString(c.valor));
                }
}

TEST_F(CambiosDeEsquema, UnaColumnaDeshechaConLaTransaccionDesapareceDelRecordset)
{
    bd.OpenRecordset("Tickets", dao::dbOpenTable).Close();
    bd.BeginTrans();
    bd.AppendField("Tickets", campoTexto("Extra", 5));
    // The temporary recordset is gone by the end of the statement, so none is open at the
    // rollback.
    EXPECT_TRUE(bd.OpenRecordset("Tickets", dao::dbOpenTable).hasField("Extra"));
    bd.Rollback();
    for (dao::TipoRecordset tipo : {dao::dbOpenTable, dao::dbOpenDynaset}) {
        dao::Recordset rs = bd.OpenRecordset("Tickets", tipo);
        EXPECT_FALSE(rs.hasField("Extra"));
        rs.Edit();
        // Edit is already in force, so the error concerns the missing column and not a missing
        // Edit.
        EXPECT_EQ(numeroDe([&] { rs.setValue("Extra", "x"); }), dao::errElementoNoEncontrado);
        rs.CancelUpdate();
    }
}

// Another program on the same file (another workstation) adds a column.
TEST_F(CambiosDeEsquema, UnaColumnaAnadidaPorOtraConexionSeVe)
{
    for (dao::TipoRecordset tipo : {dao::dbOpenTable, dao::dbOpenDynaset}) {
        // One table per type, since adding Y twice to the same table would fail.
        const QString t = tipo == dao::dbOpenTable ? "Otra1" : "Otra2";
        bd.Execute("CREATE TABLE [" + t + "] ([Codigo] long, CONSTRAINT [PrimaryKey] PRIMARY KEY ([Codigo]))");
        bd.Execute("INSERT INTO [" + t + "] ([Codigo]) VALUES (1)");
        bd.OpenRecordset(t, tipo).Close();

        sqlite3* otra = nullptr;
        // Without the create flag, a wrong path fails here instead of making an empty file.
        ASSERT_EQ(sqlite3_open_v2(ruta.toUtf8().constData(), &otra, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // Waits up to five seconds for a lock held by bd rather than failing at once.
        sqlite3_busy_timeout(otra, 5000);
        // Goes straight to SQLite, so no call on bd announces the new column.
        const QByteArray sql = QString("ALTER TABLE \"%1\" ADD COLUMN \"Y\" LONG").arg(t).toUtf8();
        EXPECT_EQ(sqlite3_exec(otra, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(otra);
        sqlite3_close_v2(otra);

        dao::Recordset rs = bd.OpenRecordset(t, tipo);
        // Codigo plus Y; the table definition must be up to date as well as the recordset.
        EXPECT_EQ(bd.TableDefinition(t).Fields.size(), 2u);
        ASSERT_TRUE(rs.hasField("Y"));
        rs.Edit();
        rs.setValue("Y", 7);
        rs.Update();
        EXPECT_EQ(bd.OpenRecordset(t, tipo)("Y").toInt(), 7);
    }
}
