#include "apoyo/Entorno.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "platform/Errores.h"
#include "core/Rutas.h"
#include "core/modCopiaSeguridad.h"
#include "platform/dao/Dao.h"
#include "platform/zip/Zip.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace brv;

class CopiaSeguridad : public ::testing::Test {
protected:
    void SetUp() override
    {
        CarpetaCopias = carpeta_.ruta("COPIAS");
        CopiasAConservar = 5;
        FijarReloj(QDateTime(QDate(2024, 3, 5), QTime(21, 7)));
        QFile::remove(RutaEnDatos("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(RutaEnDatos("01.MDB"));
        bd.Execute("CREATE TABLE Clientes (Codigo Long, Nombre VarChar(40))");
        bd.Execute("INSERT INTO Clientes (Codigo, Nombre) VALUES (1, 'Ana')");
        bd.Close();
        escribirLog("acción 1\r\n");
    }
    void TearDown() override
    {
        FijarReloj({});
        QFile::remove(RutaEnDatos("LOG"));
        QFile::remove(RutaEnDatos("01.MDB"));
        CarpetaCopias.clear();
    }
    static void escribirLog(const QByteArray& texto)
    {
        QFile f(RutaEnDatos("LOG"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    }
    QStringList archivos() const
    {
        QStringList l = QDir(CarpetaCopias).entryList(QDir::Files, QDir::Name);
        return l;
    }
    void crearArchivoAntiguo(const QString& nombre, int diasAtras)
    {
        QDir().mkpath(CarpetaCopias);
        QFile f(QDir(CarpetaCopias).filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.setFileTime(QDateTime::currentDateTime().addDays(-diasAtras), QFileDevice::FileModificationTime);
    }

    // The database stored in the archive, written out and opened.
    dao::Database restaurar(const QString& zip)
    {
        const QString restaurada = carpeta_.ruta("restaurada.MDB");
        QFile f(restaurada);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zip::LeerEntradaZip(zip, "01.MDB"));
        f.close();
        return dao::Database::OpenDatabase(restaurada);
    }

    pruebas::CarpetaTemporal carpeta_;
};

TEST_F(CopiaSeguridad, TheArchiveHoldsTheDatabaseAndTheLogWhichIsThenDeleted)
{
    ASSERT_TRUE(HacerCopiaSeguridad("01.MDB"));
    EXPECT_EQ(archivos(), QStringList({"01_05032024_2107.ZIP"}));
    const QString zip = QDir(CarpetaCopias).filePath("01_05032024_2107.ZIP");
    EXPECT_EQ(zip::EntradasZip(zip), QStringList({"01.MDB", "LOG"}));
    EXPECT_EQ(zip::LeerEntradaZip(zip, "LOG"), QByteArray("acción 1\r\n"));
    EXPECT_FALSE(QFile::exists(RutaEnDatos("LOG")));

    // The stored database opens and holds the data.
    dao::Database bd = restaurar(zip);
    dao::Recordset rs = bd.OpenRecordset("SELECT Nombre FROM Clientes");
    EXPECT_EQ(rs("Nombre").toString(), "Ana");
    rs.Close();
    bd.Close();
}

// Two backups in the same minute: both archives stay, each with the log
// lines written before it.
TEST_F(CopiaSeguridad, TwoBackupsInOneMinuteKeepBothArchivesAndBothLogs)
{
    ASSERT_TRUE(HacerCopiaSeguridad("01.MDB"));
    escribirLog("acción 2\r\n");
    ASSERT_TRUE(HacerCopiaSeguridad("01.MDB"));
    EXPECT_EQ(archivos(), QStringList({"01_05032024_2107.ZIP", "01_05032024_2107_2.ZIP"}));
    EXPECT_EQ(zip::LeerEntradaZip(QDir(CarpetaCopias).filePath("01_05032024_2107.ZIP"), "LOG"), QByteArray("acción 1\r\n"));
    EXPECT_EQ(zip::LeerEntradaZip(QDir(CarpetaCopias).filePath("01_05032024_2107_2.ZIP"), "LOG"), QByteArray("acción 2\r\n"));
    EXPECT_FALSE(QFile::exists(RutaEnDatos("LOG")));
}

// A line another till writes while the backup runs (once the archive is
// made, before the archived log is deleted) is neither archived nor lost: it
// starts the next log. Should that backup fail, the log it set aside waits
// for the next one, in front of the newer lines.
TEST_F(CopiaSeguridad, ALogLineWrittenDuringTheBackupIsKept)
{
    const auto otraCaja = [](const QByteArray& linea) {
        QFile f(RutaEnDatos("LOG"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write(linea);
    };
    FijarPasoTrasArchivarCopia([&] { otraCaja("acción 2\r\n"); });
    ASSERT_TRUE(HacerCopiaSeguridad("01.MDB"));
    FijarPasoTrasArchivarCopia({});
    EXPECT_EQ(zip::LeerEntradaZip(QDir(CarpetaCopias).filePath("01_05032024_2107.ZIP"), "LOG"), QByteArray("acción 1\r\n"));
    QFile log(RutaEnDatos("LOG"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), QByteArray("acción 2\r\n"));
    log.close();

    // The next backup fails after a line was written meanwhile: its piece
    // stays set aside and the one after archives both, oldest first.
    FijarPasoTrasArchivarCopia([&] {
        otraCaja("acción 3\r\n");
        throw ErrorNumerado(75, "disco lleno");
    });
    ASSERT_FALSE(HacerCopiaSeguridad("01.MDB"));
    FijarPasoTrasArchivarCopia({});
    FijarReloj(QDateTime(QDate(2024, 3, 5), QTime(21, 9)));
    ASSERT_TRUE(HacerCopiaSeguridad("01.MDB"));
    const QByteArray archivado = zip::LeerEntradaZip(QDir(CarpetaCopias).filePath("01_05032024_2109.ZIP"), "LOG");
    EXPECT_TRUE(archivado.startsWith("acción 2\r\nacción 3\r\n")) << archivado.toStdString();
    EXPECT_TRUE(archivado.contains("disco lleno")) << "the failure was logged and archived too";
    EXPECT_FALSE(QFile::exists(RutaEnDatos("LOG")));
    EXPECT_TRUE(QDir(RutaEnDatos("")).entryList({"LOG.*"}, QDir::Files).isEmpty());
}

// When the finished archive cannot be put in place (here every name of the
// minute is taken), nothing there is deleted or replaced, the log stays,
// and no temporary file is left behind.
TEST_F(CopiaSeguridad, AnArchiveThatCannotBePutInPlaceReplacesNothing)
{
    QDir().mkpath(CarpetaCopias);
    QStringList ocupados;
    for (int n = 1; n <= 99; ++n) {
        const QString nombre = n == 1 ? QString("01_05032024_2107.ZIP") : QString("01_05032024_2107_%1.ZIP").arg(n);
        QFile f(QDir(CarpetaCopias).filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(n));
        ocupados << nombre;
    }
    ASSERT_FALSE(HacerCopiaSeguridad("01.MDB"));
    ocupados.sort();
    EXPECT_EQ(archivos(), ocupados);
    QFile primero(QDir(CarpetaCopias).filePath("01_05032024_2107.ZIP"));
    ASSERT_TRUE(primero.open(QIODevice::ReadOnly));
    EXPECT_EQ(primero.readAll(), QByteArray("1"));
    QFile log(RutaEnDatos("LOG"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().startsWith("acción 1"));
}

TEST_F(CopiaSeguridad, TheOpenCompanyIsCopiedWithItsCommittedDataOnly)
{
    dao::Database abierta = dao::Database::OpenDatabase(RutaEnDatos("01.MDB"));
    abierta.BeginTrans();
    abierta.Execute("INSERT INTO Clientes (Codigo, Nombre) VALUES (2, 'Sin confirmar')");
    ASSERT_TRUE(HacerCopiaSeguridad("01.MDB"));
    abierta.Rollback();
    abierta.Close();

    const QString zip = QDir(CarpetaCopias).filePath("01_05032024_2107.ZIP");
    dao::Database bd = restaurar(zip);
    dao::Recordset rs = bd.OpenRecordset("SELECT Count(*) AS N FROM Clientes");
    EXPECT_EQ(rs("N").toInt(), 1);
    rs.Close();
    bd.Close();
}

TEST_F(CopiaSeguridad, AFailedBackupKeepsTheLogAndTheOlderArchives)
{
    for (int i = 1; i <= 5; ++i)
        crearArchivoAntiguo(QString("02_0%1032024_1000.ZIP").arg(i), 10 - i);
    ASSERT_FALSE(HacerCopiaSeguridad("02.MDB")); // no such database
    EXPECT_EQ(archivos().size(), 5);
    EXPECT_TRUE(QFile::exists(RutaEnDatos("LOG")));
    QFile log(RutaEnDatos("LOG"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLocal8Bit(log.readAll());
    EXPECT_TRUE(texto.startsWith("acción 1")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("02.MDB"));
}

TEST_F(CopiaSeguridad, TheOldestArchiveGoesOnceTheNumberToKeepIsReached)
{
    struct Caso { int conservar; int presentes; int quedan; };
    // A number below 1 keeps the default five: keeping none would delete an archive at every backup.
    const Caso casos[] = {{5, 4, 5}, {5, 5, 5}, {1, 1, 1}, {0, 2, 3}, {0, 5, 5}, {-2, 4, 5}, {3, 5, 5}};
    for (const Caso& c : casos) {
        QDir(CarpetaCopias).removeRecursively();
        escribirLog("x\r\n");
        CopiasAConservar = c.conservar;
        for (int i = 0; i < c.presentes; ++i)
            crearArchivoAntiguo(QString("01_0%1012024_1000.ZIP").arg(i + 1), 30 - i); // the first is the oldest
        crearArchivoAntiguo("03_01012020_1000.ZIP", 400); // another company's: never counted nor deleted
        ASSERT_TRUE(HacerCopiaSeguridad("01.MDB"));
        const QStringList quedan = archivos();
        EXPECT_EQ(quedan.size(), c.quedan + 1) << c.conservar << " " << c.presentes;
        EXPECT_TRUE(quedan.contains("03_01012020_1000.ZIP"));
        EXPECT_TRUE(quedan.contains("01_05032024_2107.ZIP"));
        if (c.presentes >= CopiasAConservarValidas(c.conservar) && c.presentes > 0) {
            EXPECT_FALSE(quedan.contains("01_01012024_1000.ZIP"));
        }
    }
}

// With the number to keep unset (the global's value before any company is
// loaded, or a setting of 0), three backups in a row keep three archives.
TEST_F(CopiaSeguridad, BackupsWithoutANumberToKeepKeepTheDefault)
{
    CopiasAConservar = 0;
    for (int minuto : {7, 8, 9}) {
        FijarReloj(QDateTime(QDate(2024, 3, 5), QTime(21, minuto)));
        escribirLog("x\r\n");
        ASSERT_TRUE(HacerCopiaSeguridad("01.MDB"));
    }
    EXPECT_EQ(archivos(), QStringList({"01_05032024_2107.ZIP", "01_05032024_2108.ZIP", "01_05032024_2109.ZIP"}));
}
