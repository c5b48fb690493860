// Transactions over the connection that every handle of one file shares,
// and a process killed in the middle of one.

#include "BaseDePrueba.h"
#include "apoyo/ProcesosHijos.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <sqlite3.h>

#include <functional>

using namespace pruebas;

class Transacciones : public ConBase {
protected:
    // The writes that must move the data version: through the connection,
    // and a commit of another connection, met on the connection's next read.
    struct Escritura {
        const char* nombre;
        std::function<void()> escribir;
        bool porEstaConexion;
    };
    std::vector<Escritura> escrituras()
    {
        return {
            {"a row written here", [this] { bd.Execute("UPDATE [Clientes] SET [Saldo]=1 WHERE [Codigo]=1"); }, true},
            {"a write rolled back",
             [this] {
                 bd.BeginTrans();
                 bd.Execute("DELETE FROM [Tickets]");
                 bd.Rollback();
             },
             true},
            {"a column added", [this] { bd.Execute("ALTER TABLE [Tickets] ADD COLUMN [Nueva] long"); }, true},
            {"a commit by another connection",
             [this] {
                 sqlite3* otra = nullptr;
                 ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &otra), SQLITE_OK);
                 EXPECT_EQ(sqlite3_exec(otra, "UPDATE Clientes SET Saldo=2 WHERE Codigo=2", nullptr, nullptr, nullptr),
                           SQLITE_OK);
                 sqlite3_close(otra);
             },
             false},
        };
    }
};

TEST_F(Transacciones, UnaTransaccionAbarcaDosManejadoresYSeDeshace)
{
    dao::Database segunda = dao::Database::OpenDatabase(ruta);
    bd.BeginTrans();
    bd.Execute("UPDATE [Clientes] SET [Saldo]=0");
    dao::Recordset rs = segunda.OpenRecordset("SELECT * FROM [Tickets]");
    rs.AddNew();
    rs.setValue("Cliente", 5);
    rs.Update();
    segunda.Execute("DELETE FROM [Clientes] WHERE [Codigo]=4");
    // Inside, each handle sees what the other wrote.
    EXPECT_EQ(columna("SELECT Count(*) AS N FROM [Tickets]", "N"), QVariantList({4}));
    bd.Rollback();
    EXPECT_EQ(columna("SELECT Count(*) AS N FROM [Tickets]", "N"), QVariantList({3}));
    EXPECT_EQ(columna("SELECT Sum([Saldo]) AS S FROM [Clientes]", "S"), QVariantList({114.25}));
    dao::Recordset t = segunda.OpenRecordset("SELECT Count(*) AS N FROM [Clientes]");
    EXPECT_EQ(t("N").toInt(), 5);
}

TEST_F(Transacciones, TransaccionAnidadaYPlantillaTransaccion)
{
    bd.BeginTrans();
    bd.Execute("DELETE FROM [Tickets] WHERE [Id]=1");
    bd.BeginTrans();
    bd.Execute("DELETE FROM [Tickets] WHERE [Id]=2");
    bd.Rollback(); // only the inner one
    bd.CommitTrans();
    EXPECT_EQ(columna("SELECT * FROM [Tickets] ORDER BY [Id]", "Id"), QVariantList({2, 3}));

    EXPECT_THROW(bd.Transaccion([&] {
        bd.Execute("DELETE FROM [Tickets]");
        bd.Execute("INSERT INTO [Clientes] ([Codigo]) VALUES (1)"); // duplicate: everything undone
    }),
                 dao::ErrorDao);
    EXPECT_EQ(columna("SELECT * FROM [Tickets] ORDER BY [Id]", "Id"), QVariantList({2, 3}));
    const long n = bd.Transaccion([&] { return bd.Execute("DELETE FROM [Tickets]"); });
    EXPECT_EQ(n, 2);
}

TEST_F(Transacciones, UnRecorridoSigueIgualSiSeEscribeDuranteEl)
{
    // Rows written while a dynaset is being walked do not join it, and none is visited twice.
    dao::Recordset rs = bd.OpenRecordset("SELECT * FROM [Clientes] ORDER BY [Codigo]");
    QVariantList vistos;
    for (; !rs.Eof(); rs.MoveNext()) {
        vistos << rs("Codigo");
        bd.Execute("INSERT INTO [Clientes] ([Codigo],[Nombre]) VALUES (?, 'copia')", {rs("Codigo").toInt() + 100});
    }
    EXPECT_EQ(vistos, QVariantList({1, 2, 3, 4, 5}));
}

TEST_F(Transacciones, CerrarElUltimoManejadorDeshaceLoPendiente)
{
    dao::Database otra = dao::Database::OpenDatabase(ruta);
    bd.Close();
    otra.BeginTrans();
    otra.Execute("DELETE FROM [Clientes]");
    otra.Close();
    bd = dao::Database::OpenDatabase(ruta);
    EXPECT_EQ(columna("SELECT Count(*) AS N FROM [Clientes]", "N"), QVariantList({5}));
}

// The child side of the test below: runs only when started by it.
TEST(TransaccionesHijo, EscribeSinConfirmarYEspera)
{
    const QString ruta = qEnvironmentVariable("BRV_DAO_HIJO");
    if (ruta.isEmpty())
        GTEST_SKIP() << "started by MatarElProcesoEnMitadDeUnaTransaccion";
    dao::Database bd = dao::Database::OpenDatabase(ruta);
    bd.BeginTrans();
    bd.Execute("DELETE FROM [Tickets]");
    dao::Recordset rs = bd.OpenRecordset("Clientes", dao::dbOpenTable);
    for (int i = 0; i < 2000; ++i) {
        rs.AddNew();
        rs.setValue("Codigo", 1000 + i);
        rs.setValue("Nombre", "Hijo");
        rs.Update();
    }
    QFile marca(ruta + ".listo");
    marca.open(QIODevice::WriteOnly);
    marca.close();
    const int confirmarTras = qEnvironmentVariableIntValue("BRV_DAO_HIJO_CONFIRMA_TRAS");
    if (confirmarTras > 0) {
        QThread::sleep(confirmarTras);
        rs.Close();
        bd.CommitTrans();
        return;
    }
    QThread::sleep(60); // killed before this ends
}

// Another process keeps the file for a write longer than a few seconds (a
// till saving a long ticket on a slow disk): a write here waits for it
// instead of failing, and then goes on.
TEST_F(Transacciones, UnaEscrituraEsperaAQueOtroProcesoSuelteElFichero)
{
    bd.Close();
    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("BRV_DAO_HIJO", ruta);
    entorno.insert("BRV_DAO_HIJO_CONFIRMA_TRAS", "7");
    hijo.setProcessEnvironment(entorno);
    hijo.setProcessChannelMode(QProcess::MergedChannels);
    hijo.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TransaccionesHijo.EscribeSinConfirmarYEspera"});
    ASSERT_TRUE(hijo.waitForStarted());
    for (int i = 0; i < 300 && !QFile::exists(ruta + ".listo"); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(ruta + ".listo")) << hijo.readAll().toStdString();

    bd = dao::Database::OpenDatabase(ruta);
    EXPECT_EQ(pruebas::numeroDe([&] {
                  bd.Transaccion([&] { bd.Execute("INSERT INTO [Clientes] ([Codigo], [Nombre]) VALUES (9999, 'Espera')"); });
              }),
              0);
    ASSERT_TRUE(hijo.waitForFinished(60000));
    EXPECT_EQ(hijo.exitCode(), 0) << hijo.readAll().toStdString();
    EXPECT_EQ(columna("SELECT Count(*) AS N FROM [Clientes]", "N"), QVariantList({5 + 2000 + 1}));
}

TEST_F(Transacciones, MatarElProcesoEnMitadDeUnaTransaccionDejaElFicheroComoEstaba)
{
    bd.Close();
    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("BRV_DAO_HIJO", ruta);
    hijo.setProcessEnvironment(entorno);
    hijo.start(QCoreApplication::applicationFilePath(),
               {"--gtest_filter=TransaccionesHijo.EscribeSinConfirmarYEspera"});
    ASSERT_TRUE(hijo.waitForStarted());
    for (int i = 0; i < 300 && !QFile::exists(ruta + ".listo"); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(ruta + ".listo")) << hijo.readAll().toStdString();
    hijo.kill();
    hijo.waitForFinished();

    bd = dao::Database::OpenDatabase(ruta);
    EXPECT_EQ(columna("SELECT Count(*) AS N FROM [Clientes]", "N"), QVariantList({5}));
    EXPECT_EQ(columna("SELECT Count(*) AS N FROM [Tickets]", "N"), QVariantList({3}));
    // And the file takes writes again.
    EXPECT_EQ(bd.Execute("DELETE FROM [Tickets] WHERE [Id]=1"), 1);
}

// A record window keeps its table open on a record while another workstation
// saves: its own save afterwards must wait its turn and then write, not fail
// because the table was read before the other commit.
TEST_F(Transacciones, UnaEscrituraTrasElCommitDeOtroPuestoConUnaTablaAbierta)
{
    struct Caso {
        const char* nombre;
        std::function<void(dao::Database&, dao::Recordset&)> escribir;
    };
    const Caso casos[] = {
        {"TransaccionYEjecutar",
         [](dao::Database& bd, dao::Recordset&) {
             bd.Transaccion([&] { bd.Execute("UPDATE [Clientes] SET [Saldo]=1 WHERE [Codigo]=1"); });
         }},
        {"EditarElRegistroAbierto",
         [](dao::Database&, dao::Recordset& rs) {
             rs.Edit();
             rs.setValue("Saldo", 1);
             rs.Update();
         }},
        {"EditarDentroDeUnaTransaccion",
         [](dao::Database& bd, dao::Recordset& rs) {
             bd.Transaccion([&] {
                 rs.Edit();
                 rs.setValue("Saldo", 1);
                 rs.Update();
             });
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        bd.Execute("UPDATE [Clientes] SET [Saldo]=0");
        dao::Recordset rs = bd.OpenRecordset("Clientes", dao::dbOpenTable);
        rs.setIndex("PrimaryKey");
        rs.Seek("=", QVariant(1));
        ASSERT_FALSE(rs.NoMatch());
        EXPECT_EQ(rs("Nombre").toString(), "GARCÍA");

        sqlite3* otra = nullptr;
        ASSERT_EQ(sqlite3_open_v2(ruta.toUtf8().constData(), &otra, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_busy_timeout(otra, 5000);
        EXPECT_EQ(sqlite3_exec(otra, "UPDATE \"Clientes\" SET \"Saldo\"=50 WHERE \"Codigo\"=2", nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(otra);
        sqlite3_close_v2(otra);

        EXPECT_EQ(numeroDe([&] { caso.escribir(bd, rs); }), 0);
        EXPECT_EQ(bd.OpenRecordset("SELECT [Saldo] FROM [Clientes] WHERE [Codigo]=1").value(0).toDouble(), 1.0);
        EXPECT_EQ(bd.OpenRecordset("SELECT [Saldo] FROM [Clientes] WHERE [Codigo]=2").value(0).toDouble(), 50.0);
    }
}

// The data version tells figures computed from the file whether they still
// hold: it moves with every row written, here or by another connection, and
// with a table changed; reading leaves it where it was.
TEST_F(Transacciones, LaVersionDeLosDatosSigueCadaEscrituraYNoLasLecturas)
{
    const dao::VersionDatos inicial = bd.Version();
    columna("SELECT * FROM [Tickets]", "Id");
    EXPECT_EQ(bd.Version(), inicial) << "a reading changes nothing";
    EXPECT_EQ(dao::Database::OpenDatabase(ruta).Version(), inicial) << "every handle shares the connection";

    for (const Escritura& c : escrituras()) {
        const dao::VersionDatos antes = bd.Version();
        c.escribir();
        EXPECT_FALSE(bd.Version() == antes) << c.nombre;
    }

    // A file opened again is another connection: nothing read before counts.
    const dao::VersionDatos abierta = bd.Version();
    bd.Close();
    bd = dao::Database::OpenDatabase(ruta);
    EXPECT_FALSE(bd.Version() == abierta);
}

// The version as the connection last read the file costs no statement: it
// follows every write made here at once, and a commit of another connection
// from the next read of the file on.
TEST_F(Transacciones, LaVersionLeidaSigueLasEscriturasYLoQueTraeCadaLectura)
{
    const auto leer = [&] { columna("SELECT * FROM [Clientes]", "Codigo"); };
    leer();
    const dao::VersionDatos inicial = bd.VersionLeida();
    leer();
    EXPECT_EQ(bd.VersionLeida(), inicial) << "a reading of an unchanged file";
    EXPECT_EQ(dao::Database::OpenDatabase(ruta).VersionLeida(), inicial) << "every handle shares the connection";
    EXPECT_FALSE(bd.Version() == inicial) << "the two kinds of reading are never equal";

    for (const Escritura& c : escrituras()) {
        SCOPED_TRACE(c.nombre);
        leer();
        const dao::VersionDatos antes = bd.VersionLeida();
        c.escribir();
        EXPECT_EQ(bd.VersionLeida() == antes, !c.porEstaConexion) << "before any read";
        leer();
        EXPECT_FALSE(bd.VersionLeida() == antes);
    }

    // A file opened again is another connection: nothing read before counts.
    leer();
    const dao::VersionDatos abierta = bd.VersionLeida();
    bd.Close();
    bd = dao::Database::OpenDatabase(ruta);
    leer();
    EXPECT_FALSE(bd.VersionLeida() == abierta);
}

// A connection kept in an object of static duration, as the open company's
// is, closes after the layer's own statics at the end of the process.
namespace {
dao::Database conexionEstatica;
}

TEST(TransaccionesHijo, DISABLED_SaleConUnaConexionEstaticaAbierta)
{
    const QString ruta = qEnvironmentVariable("BRV_DAO_HIJO_ESTATICA");
    if (ruta.isEmpty())
        GTEST_SKIP();
    conexionEstatica = dao::Database::OpenDatabase(ruta);
    dao::Recordset rs = conexionEstatica.OpenRecordset("SELECT [Nombre] FROM [Clientes] WHERE [Codigo] = 1");
    EXPECT_EQ(rs("Nombre").toString(), QString("GARCÍA"));
}

TEST_F(Transacciones, UnProcesoQueTerminaConLaEmpresaAbiertaSaleSinFallo)
{
    bd.Close();
    pruebas::EjecutarEnProcesos("TransaccionesHijo.DISABLED_SaleConUnaConexionEstaticaAbierta",
                                {{{"BRV_DAO_HIJO_ESTATICA", ruta}}});
}
