// A write held up by another process's lock on the file: the wait window
// says so while the screen keeps painting, the write goes through once the
// lock is released, and after the whole wait the refusal comes as before.
// The other till is a plain SQLite connection of the test holding a write
// transaction open.

#include "apoyo/Entorno.h"
#include "core/DialogosComunes.h"
#include "core/EsperaBloqueo.h"
#include "platform/dao/Dao.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace brv;

namespace {

class Pintada : public QWidget {
public:
    int pintadas = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++pintadas; }
};

class EsperaDeBloqueo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ruta_ = carpeta_.ruta("01.MDB");
        bd = dao::Database::CreateDatabase(ruta_);
        bd.Execute("CREATE TABLE [T] ([X] long)");
        ASSERT_EQ(sqlite3_open_v2(ruta_.toUtf8().constData(), &otra_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(otra_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void TearDown() override
    {
        sqlite3_close_v2(otra_);
        bd.Close();
    }
    void soltar() { sqlite3_exec(otra_, "COMMIT", nullptr, nullptr, nullptr); }
    int filas()
    {
        dao::Recordset rs = bd.OpenRecordset("SELECT COUNT(*) FROM [T]", dao::dbOpenSnapshot);
        const int n = rs.value(0).toInt();
        rs.Close();
        return n;
    }
    void escribir()
    {
        bd.Transaccion([&] { bd.Execute("INSERT INTO [T] ([X]) VALUES (1)"); });
    }

    pruebas::CarpetaTemporal carpeta_;
    QString ruta_;
    sqlite3* otra_ = nullptr;
    dao::Database bd;
};

TEST_F(EsperaDeBloqueo, TheWaitIsShownTheScreenPaintsAndTheWriteGoesThroughOnceReleased)
{
    Pintada pantalla;
    pantalla.show();
    QTimer repintar;
    QObject::connect(&repintar, &QTimer::timeout, &pantalla, [&] { pantalla.update(); });
    repintar.start(20);
    QString avisoDurante;
    int pintadasAntes = -1;
    QTimer::singleShot(400, [&] {
        avisoDurante = TextoMensajeEspera();
        pintadasAntes = pantalla.pintadas;
        soltar();
    });
    const int alEmpezar = pantalla.pintadas;

    EsperarBloqueo([&] { escribir(); });

    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(avisoDurante, QString::fromUtf8(kTextoEsperaBloqueo));
    EXPECT_EQ(TextoMensajeEspera(), QString());
    // Painted several times while the write waited.
    EXPECT_GE(pintadasAntes - alEmpezar, 3);
}

TEST_F(EsperaDeBloqueo, ALockHeldPastTheWholeWaitIsRefusedAsBeforeAndNothingIsWritten)
{
    try {
        EsperarBloqueo([&] { escribir(); }, std::chrono::milliseconds(600));
        ADD_FAILURE() << "written under another process's lock";
    } catch (const dao::ErrorDao& e) {
        EXPECT_EQ(e.numero(), dao::errBloqueado);
    }
    EXPECT_EQ(TextoMensajeEspera(), QString());
    soltar();
    EXPECT_EQ(filas(), 0);
}

} // namespace
