#include "apoyo/DialogosGuion.h"
#include "apoyo/Entorno.h"
#include "core/Secretos.h"
#include "core/ClavesInstalacion.h"
#include "core/Rutas.h"
#include "platform/dao/Dao.h"
#include "platform/settings/Configuracion.h"
#include "schema/BasesIniciales.h"
#include "schema/ModClaveUsuarios.h"
#include "schema/Esquema.h"

#include "core/modArranque.h"
#include "core/ModGlobales.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <optional>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

using namespace brv;

namespace {

void borrarBases()
{
    for (const char* f : {"MODELO.MDB", "USUARIOS.MDB", "AGENDA.MDB"})
        for (const char* resto : {"", "-wal", "-shm"})
            QFile::remove(RutaEnDatos(QString(f) + resto));
}

bool abre(const QString& fichero, const QString& clave)
{
    try {
        dao::Database bd = dao::Database::OpenDatabase(fichero, false, false, ";PWD=" + clave);
        bd.Close();
        return true;
    } catch (const dao::ErrorDao&) {
        return false;
    }
}

} // namespace

class BasesIniciales : public pruebas::ConDialogos {
protected:
    void SetUp() override
    {
        ConDialogos::SetUp();
        borrarBases();
        BorrarConfiguracion("Instalación");
    }
    void TearDown() override
    {
        borrarBases();
        ConDialogos::TearDown();
    }
};

TEST_F(BasesIniciales, AFreshDataFolderGetsTheTemplateUsersAndAgendaOnce)
{
    CrearBasesIniciales();
    for (const char* f : {"MODELO.MDB", "USUARIOS.MDB", "AGENDA.MDB"})
        EXPECT_TRUE(QFile::exists(RutaEnDatos(f))) << f;
    const QString clave = LeerSecreto("Instalación", "ClaveBaseUsuarios");
    EXPECT_GE(clave.size(), 16);
    EXPECT_TRUE(abre("USUARIOS.MDB", clave));
    EXPECT_FALSE(abre("USUARIOS.MDB", "otra"));

    dao::Database modelo = dao::Database::OpenDatabase("MODELO.MDB");
    for (const dao::TableDef& t : esquema::TablasEmpresa())
        EXPECT_TRUE(modelo.existeTabla(t.Name)) << t.Name.toStdString();
    EXPECT_TRUE(modelo.existeTabla("actualizaciones"));
    modelo.Execute("INSERT INTO actualizaciones ([Numero Actualizacion]) VALUES ('marca')");
    modelo.Close();

    CrearBasesIniciales(); // present files are not made again
    modelo = dao::Database::OpenDatabase("MODELO.MDB");
    dao::Recordset rs = modelo.OpenRecordset("SELECT * FROM actualizaciones");
    EXPECT_FALSE(rs.Eof());
    rs.Close();
    modelo.Close();
}

// The key this installation generated is hashed with the least work (no
// guessing reaches it), a password kept from an older installation with the
// interactive work of a chosen one; either opens the users database.
TEST_F(BasesIniciales, TheUsersDatabaseHashWorksAsHardAsItsPasswordNeeds)
{
    struct Caso { const char* nombre; const char* guardada; const char* parametros; };
    const Caso casos[] = {
        {"generated", nullptr, "$argon2id$v=19$m=8,t=1,p=1$"},
        {"kept from an older installation", "salon123", "$argon2id$v=19$m=65536,t=2,p=1$"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        borrarBases();
        BorrarConfiguracion("Instalación");
        if (c.guardada)
            GuardarSecreto("Instalación", "ClaveBaseUsuarios", c.guardada);
        CrearBasesIniciales();
        QFile f(RutaEnDatos("USUARIOS.MDB"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains(c.parametros));
        EXPECT_TRUE(abre("USUARIOS.MDB", LeerClaveBaseUsuarios()));
    }
}

TEST_F(BasesIniciales, TheUsersDatabaseMovesFromTheFormerPasswordToTheCurrentOneOnce)
{
    GuardarConfiguracion("Instalación", "ClaveBaseUsuariosAnterior", "antigua");
    GuardarConfiguracion("Instalación", "ClaveBaseUsuarios", "nueva");
    dao::Database bd = dao::Database::CreateDatabase(RutaEnDatos("USUARIOS.MDB"), "antigua");
    bd.Close();

    CambiarClaveUsuarios();
    EXPECT_TRUE(abre("USUARIOS.MDB", "nueva"));
    EXPECT_FALSE(abre("USUARIOS.MDB", "antigua"));

    CambiarClaveUsuarios(); // already carries the current one: nothing happens, nothing is shown
    EXPECT_TRUE(abre("USUARIOS.MDB", "nueva"));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

// The former password on the users database and, from an earlier version,
// a current password longer than the database layer takes: the database
// ends on a new current password that the layer accepts.
TEST_F(BasesIniciales, AUsersDatabaseOnItsFormerPasswordIsReKeyedEvenAfterAnOverlongPassword)
{
    GuardarSecreto("Instalación", "ClaveBaseUsuariosAnterior", "antigua");
    GuardarSecreto("Instalación", "ClaveBaseUsuarios", "abcdefghijkmnopqrstuvwxy"); // 24 characters
    dao::Database bd = dao::Database::CreateDatabase(RutaEnDatos("USUARIOS.MDB"), "antigua");
    bd.Close();

    CambiarClaveUsuarios();
    const QString actual = LeerSecreto("Instalación", "ClaveBaseUsuarios");
    EXPECT_LE(actual.size(), dao::LongitudMaximaClave);
    EXPECT_TRUE(abre("USUARIOS.MDB", actual));
    EXPECT_FALSE(abre("USUARIOS.MDB", "antigua"));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(BasesIniciales, NoUsersDatabaseIsNotAnError)
{
    GuardarConfiguracion("Instalación", "ClaveBaseUsuariosAnterior", "antigua");
    CambiarClaveUsuarios();
    EXPECT_FALSE(QFile::exists(RutaEnDatos("USUARIOS.MDB")));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

// Files that an earlier version left, or that were damaged, at a start.
TEST_F(BasesIniciales, AStartingDatabaseWithoutTablesIsMadeAgainAndAnEmptyOneIsReported)
{
    // A users database that a first start stopped part-way left with its
    // password and no table: it holds nothing and is made again.
    dao::Database::CreateDatabase(RutaEnDatos("USUARIOS.MDB"), LeerClaveBaseUsuarios()).Close();
    CrearBasesIniciales();
    dao::Database usuarios = dao::Database::OpenDatabase("USUARIOS.MDB", false, false, ";PWD=" + LeerClaveBaseUsuarios());
    EXPECT_TRUE(usuarios.existeTabla("Usuarios"));
    usuarios.Close();

    // An empty file is damaged: said so, and left for the user to see to.
    for (const char* nombre : {"MODELO.MDB", "AGENDA.MDB"}) {
        SCOPED_TRACE(nombre);
        QFile::remove(RutaEnDatos(nombre));
        QFile vacio(RutaEnDatos(nombre));
        ASSERT_TRUE(vacio.open(QIODevice::WriteOnly));
        vacio.close();
        try {
            CrearBasesIniciales();
            ADD_FAILURE() << "no error";
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.numero(), dao::errFormatoNoReconocido);
            EXPECT_TRUE(e.descripcion().contains(nombre)) << e.descripcion().toStdString();
            EXPECT_TRUE(e.descripcion().contains("dañada")) << e.descripcion().toStdString();
        }
        EXPECT_EQ(QFileInfo(RutaEnDatos(nombre)).size(), 0);
        QFile::remove(RutaEnDatos(nombre));
        CrearBasesIniciales();
    }
}

// A first start where the settings cannot be written: the start says so and
// ends, and no database is locked with a password that was never stored.
TEST_F(BasesIniciales, AFirstStartWhoseSettingsCannotBeWrittenSaysSoAndStops)
{
    std::optional<pruebas::ConfiguracionNoEscribible> bloqueada(std::in_place);
    const QString estorbo = bloqueada->estorbo();
    PasosArranque pasos;
    pasos.cambiarClaveUsuarios = CambiarClaveUsuarios;
    pasos.prepararBasesDatos = CrearBasesIniciales;
    bool inicio = false;
    pasos.mostrarInicio = [&] { inicio = true; };
    dialogos().responder(Respuesta::Aceptar);
    const bool sigue = Main(pasos);
    bloqueada.reset();

    EXPECT_FALSE(sigue);
    EXPECT_FALSE(inicio);
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].contains("estorbo")) << dialogos().textos()[0].toStdString();
    EXPECT_FALSE(QFile::exists(RutaEnDatos("USUARIOS.MDB")));
}

namespace {

const char* const kVariableCarpeta = "BRV_PRUEBA_PRIMER_ARRANQUE";

// The data and settings folders of a first start, inside one folder.
void usarCarpetas(const QString& carpeta)
{
    qputenv("BRINVALOTO_DATA", QDir(carpeta).filePath("datos").toUtf8());
    UsarCarpetaConfiguracion(QDir(carpeta).filePath("config"));
}

} // namespace

TEST(PrimerArranque, DISABLED_PreparaLasBasesParaOtroProceso)
{
    const QString carpeta = qEnvironmentVariable(kVariableCarpeta);
    if (carpeta.isEmpty())
        GTEST_SKIP();
    usarCarpetas(carpeta);
    CrearBasesIniciales();
}

// The first start killed at random moments, again and again, then a normal
// start: the three databases are there, complete, and the users database
// opens with the password stored in the settings.
TEST_F(BasesIniciales, AFirstStartKilledAtRandomMomentsLeavesNoHalfBuiltDatabase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir().mkpath(dir.filePath("datos"));
    const QString datosAntes = qEnvironmentVariable("BRINVALOTO_DATA");
    const QString configAntes = CarpetaConfiguracion();

    auto arrancar = [&](int matarTrasMs) {
        QProcess hijo;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QString::fromLatin1(kVariableCarpeta), dir.path());
        hijo.setProcessEnvironment(entorno);
        hijo.setProcessChannelMode(QProcess::MergedChannels);
        hijo.start(QCoreApplication::applicationFilePath(),
                   {"--gtest_also_run_disabled_tests", "--gtest_filter=PrimerArranque.DISABLED_PreparaLasBasesParaOtroProceso"});
        EXPECT_TRUE(hijo.waitForStarted());
        QElapsedTimer reloj;
        reloj.start();
        if (matarTrasMs >= 0 && !hijo.waitForFinished(matarTrasMs))
            hijo.kill();
        hijo.waitForFinished(120000);
        return reloj.elapsed();
    };
    auto borrarDatos = [&] {
        QDir(dir.filePath("datos")).removeRecursively();
        QDir(dir.filePath("config")).removeRecursively();
        QDir().mkpath(dir.filePath("datos"));
    };
    // How long a whole first start takes here, to kill the others within it.
    const qint64 entera = arrancar(-1);
    borrarDatos();

    for (int vez = 0; vez < 12; ++vez) {
        const int ms = int(QRandomGenerator::global()->bounded(qint64(entera) + 1));
        SCOPED_TRACE(QString("muerto a los %1 ms de %2").arg(ms).arg(entera).toStdString());
        arrancar(ms);
        if (vez % 3 == 2) {
            // A second start killed too, before the normal one.
            arrancar(int(QRandomGenerator::global()->bounded(qint64(entera) + 1)));
        }
        usarCarpetas(dir.path());
        try {
            CrearBasesIniciales();
            const QString clave = LeerClaveBaseUsuarios();
            struct Caso { const char* fichero; QString tabla; QString clave; };
            for (const Caso& c : {Caso{"MODELO.MDB", "actualizaciones", QString()}, Caso{"USUARIOS.MDB", "Usuarios", clave},
                                  Caso{"AGENDA.MDB", esquema::TablasAgenda().back().Name, QString()}}) {
                dao::Database bd = dao::Database::OpenDatabase(c.fichero, false, false, ";PWD=" + c.clave);
                EXPECT_TRUE(bd.existeTabla(c.tabla)) << c.fichero;
                bd.Close();
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        qputenv("BRINVALOTO_DATA", datosAntes.toUtf8());
        UsarCarpetaConfiguracion(configAntes);
        borrarDatos();
    }
}
