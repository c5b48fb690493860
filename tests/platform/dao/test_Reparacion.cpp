// Repair of a database file: the compacted copy replaces the file only once
// it is checked; any failure on the way leaves the file as it was.

#include "BaseDePrueba.h"

#include <QFile>
#include <QFileInfo>

using namespace pruebas;

namespace {

// Checks the repair from outside, through the names in Clientes, file sizes and which files exist.
// The fixture fixes the path of the copy, and each test closes the shared handle bd before
// repairing, because a file still open makes the repair fail with errEnUso. Afterwards nombres()
// reopens the file, so a comparison sees what is on disk and not what an older handle held.
class Reparacion : public ConBase {
protected:
    void SetUp() override
    {
        ConBase::SetUp();
        copia = carpeta.ruta("REPARA.MDB");
    }
    QStringList nombres()
    {
        // Uses a handle of its own because bd is closed in most callers. It must be closed again
        // before returning: the failure test repairs the same file on its next pass, and a handle
        // left open would fail that with errEnUso.
        dao::Database b = dao::Database::OpenDatabase(ruta);
        QStringList v;
        dao::Recordset rs = b.OpenRecordset("SELECT [Nombre] FROM [Clientes] ORDER BY [Codigo]");
        for (; !rs.Eof(); rs.MoveNext())
            v << rs("Nombre").toString();
        rs.Close();
        b.Close();
        return v;
    }
    QString copia;
};

TEST_F(Reparacion, KeepsEveryRowAndIndexAndTakesTheFreeSpaceBack)
{
    // Rows written and deleted leave free pages that the repair gives back.
    for (int i = 0; i < 400; ++i)
        bd.Execute("INSERT INTO [Tickets] ([Cliente],[Fecha],[Importe],[Texto]) VALUES (?, #03/07/2024#, 1, 'relleno')",
                   {100 + i});
    // The filler rows use clients 100 to 499, so this removes all 400 and leaves the fixture's
    // three tickets.
    bd.Execute("DELETE FROM [Tickets] WHERE [Cliente] >= 100");
    bd.Close();
    // Measured after the delete and the close, so the size still includes the pages the deleted
    // rows left free.
    const qint64 antes = QFileInfo(ruta).size();

    dao::Database::RepairDatabase(ruta, copia);

    EXPECT_FALSE(QFileInfo::exists(copia));
    EXPECT_FALSE(QFileInfo::exists(ruta + "-wal"));
    EXPECT_LT(QFileInfo(ruta).size(), antes);
    EXPECT_EQ(nombres(), QStringList({"GARCÍA", "Muñoz", "Nuñez", "O'Brien", "Álvarez"}));
    bd = dao::Database::OpenDatabase(ruta);
    dao::Recordset t = bd.OpenRecordset("SELECT * FROM [Tickets]");
    // In DAO the count covers only the rows visited so far, hence the move to the end first.
    t.MoveLast();
    EXPECT_EQ(t.RecordCount(), 3);
    t.Close();
    // The index by name still answers in the program's collation.
    dao::Recordset rs = bd.OpenRecordset("Clientes", dao::dbOpenTable);
    rs.setIndex("Nombre");
    // Lower case and no accent, yet it must find GARCÍA, code 1.
    rs.Seek("=", QVariant("garcia"));
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs("Codigo").toInt(), 1);
    rs.Close();
    // The repaired file takes new rows as before.
    bd.Execute("INSERT INTO [Clientes] ([Codigo],[Nombre]) VALUES (6, 'Nuevo')");
}

TEST_F(Reparacion, ALeftoverRepairCopyNeverTakesTheFilesPlace)
{
    bd.Close();
    {
        // The leftover is a valid database with its own Clientes table, so if it were swapped in,
        // nombres() would return only "Ajeno".
        dao::Database otra = dao::Database::CreateDatabase(copia);
        otra.Execute("CREATE TABLE [Clientes] ([Codigo] long, [Nombre] text(20))");
        otra.Execute("INSERT INTO [Clientes] VALUES (9, 'Ajeno')");
        otra.Close();
    }
    dao::Database::RepairDatabase(ruta, copia);
    EXPECT_EQ(nombres(), QStringList({"GARCÍA", "Muñoz", "Nuñez", "O'Brien", "Álvarez"}));
    EXPECT_FALSE(QFileInfo::exists(copia));
}

struct CasoFallo {
    const char* nombre;
    bool dejarAbierta;                              // a handle on the file stays open
    // Receives the path of the copy; left empty when the case needs no interference.
    std::function<void(const QString&)> trasCopia;  // what happens to the copy
    int numero;                                     // the error raised (0: any)
};

TEST_F(Reparacion, AFailureOnTheWayLeavesTheFileAsItWasAndNoCopy)
{
    const CasoFallo casos[] = {
        {"the file is still open", true, {}, dao::errEnUso},
        {"the copy is damaged before its check", false,
         [](const QString& c) {
             QFile f(c);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // The first 4096 bytes stay intact, SQLite's header among them, and the rest becomes
             // 0xFF: a copy of 40960 bytes has 36864 overwritten. Leaving the lambda closes f,
             // which flushes the damage to disk before the check reads it.
             f.seek(4096);
             f.write(QByteArray(int(f.size() - 4096), '\xFF'));
         },
         0},
        {"the repair stops right after the copy", false,
         [](const QString&) { throw dao::ErrorDao(dao::errDisco, "disco lleno"); }, dao::errDisco},
    };
    bd.Close();
    for (const CasoFallo& c : casos) {
        SCOPED_TRACE(c.nombre);
        dao::Database abierta;
        if (c.dejarAbierta)
            abierta = dao::Database::OpenDatabase(ruta);
        // Tells a repair that threw from one that returned normally, which would otherwise pass
        // unnoticed.
        bool fallo = false;
        try {
            dao::Database::RepairDatabase(ruta, copia, c.trasCopia);
        } catch (const dao::ErrorDao& e) {
            fallo = true;
            if (c.numero) {
                EXPECT_EQ(e.numero(), c.numero);
            }
        }
        // Released before the next pass, where the file must be free for the repair to reach the
        // hook.
        abierta.Close();
        EXPECT_TRUE(fallo);
        EXPECT_FALSE(QFileInfo::exists(copia));
        EXPECT_EQ(nombres(), QStringList({"GARCÍA", "Muñoz", "Nuñez", "O'Brien", "Álvarez"}));
    }
}

TEST_F(Reparacion, AMissingFileIsReportedAndNothingIsWritten)
{
    EXPECT_EQ(numeroDe([&] { dao::Database::RepairDatabase(carpeta.ruta("99.MDB"), copia); }),
              dao::errFicheroNoEncontrado);
    EXPECT_FALSE(QFileInfo::exists(copia));
}

} // namespace
