// The shell's services without windows: the help menu's downloads and
// remote assistance, the splash's preparations and version, the
// second-series switch and the database repair.

#include "apoyo/DialogosGuion.h"
#include "apoyo/ServidorHttp.h"
#include "core/BasesEmpresa.h"
#include "core/MenusPrincipales.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "platform/net/Descarga.h"
#include "shell/ApoyoShell.h"
#include "shell/Comandos.h"
#include "shell/Reparacion.h"
#include "shell/guardainet.h"
#include "shell/modInicio.h"
#include "shell/modModoB.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <map>

using namespace brv;
using pruebas::AjusteTemporal;

namespace {

// SHA-256 of "abc", the standard's own example.
const QString kHuellaAbc = QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

// The assertion leaves only this helper, not the test that called it: after a failed open the test
// goes on and fails later at its own checks. The data reach the disk when f is destroyed at the
// end of the helper, so the file is complete for the next statement.
void escribirFichero(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

// A file that is missing or cannot be opened reads as an empty array, the same as an empty file.
// Checks that must tell the two apart use QFileInfo::exists instead.
QByteArray leerFichero(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The help services against a server on 127.0.0.1, online unless a test
// says otherwise, with every program start recorded instead of made.
class ServiciosAyuda : public pruebas::ConShell {
protected:
    void SetUp() override
    {
        ConShell::SetUp();
        // A switch for the whole process, so TearDown turns it off again before other tests run.
        net::PermitirHttpLocalEnPruebas(true);
        // Both assistance files hold the bytes "abc", so the digest setting alone decides whether
        // the check passes, and the two differ by nothing but their extension.
        servidor.fichero("/asistencia.bin", "abc");
        servidor.fichero("/asistencia.exe", "abc");
        servidor.fichero("/multi.bin", "instalador");
        servidor.fichero("/fondos/fondobrin10.jpg", "fondo nuevo");
        servidor.redirigir("/ultima", "/asistencia.bin");
        // The lambda reads enLinea on each call, so a test can go offline and back halfway
        // through. It holds this, as the launcher below does, so both must be uninstalled before
        // the fixture is destroyed.
        conexionAnterior = FijarComprobadorConexion([this] { return enLinea; });
        // Returning true makes the code under test see a start that worked; what it would have run
        // is kept for the checks.
        lanzadorAnterior = FijarLanzadorPrograma([this](const QString& p, const QStringList& a) {
            lanzados.emplace_back(p, a);
            return true;
        });
    }
    // Puts the previous hooks back while this object still exists, then removes what the tests may
    // have fetched. Removing a file that is not there just returns false, so the list can name
    // files a given test never touched.
    void TearDown() override
    {
        FijarComprobadorConexion(conexionAnterior);
        FijarLanzadorPrograma(lanzadorAnterior);
        net::PermitirHttpLocalEnPruebas(false);
        for (const char* f : {"asistencia.bin", "asistencia.exe", "multi.bin", "fondobrin10.jpg", "ultima"})
            QFile::remove(RutaEnDatos(QString::fromUtf8(f)));
        ConShell::TearDown();
    }

    pruebas::ServidorHttp servidor;
    bool enLinea = true;
    // Program path and arguments of each start, in order. Tests that loop over cases clear it for
    // each one.
    std::vector<std::pair<QString, QStringList>> lanzados;
    ComprobadorConexion conexionAnterior;
    LanzadorPrograma lanzadorAnterior;
};

// One row of the assistance test: the state of disk, settings and connection before the command,
// then what must come of it.
struct CasoAsistencia {
    const char* nombre;
    const char* ruta;        // the address's path on the server
    const char* enCarpeta;   // what the program folder already holds under its name ("" nothing)
    // Has no effect when huellaVacia is true, because the empty setting is chosen first.
    bool huellaCorrecta;     // the digest setting is that of "abc"
    bool huellaVacia;
    bool enLinea;
    bool arrancado;
    // A redirect counts as a request of its own, so "/ultima" costs 2: one for itself and one for
    // "/asistencia.bin".
    int peticiones;          // transfers asked of the server
    const char* aviso;       // a word of the message shown ("" none)
};

// Runs the menu command once per row and compares its answer, the requests made, the program
// started and the message shown.
TEST_F(ServiciosAyuda, RemoteAssistanceStartsOnlyAProgramWithTheExpectedDigest)
{
    // Some rows fix an order of decisions. "abd" on disk costs 0 requests: a changed file is
    // refused, not fetched again. Offline, a file with the right digest is already there and still
    // does not start. The ".exe" is fetched and has the right digest, yet it is refused with a
    // message about Windows.
    const CasoAsistencia casos[] = {
        {"fetched, digest matches", "/asistencia.bin", "", true, false, true, true, 1, ""},
        {"fetched through a redirect (two requests)", "/ultima", "", true, false, true, true, 2, ""},
        {"already there: no transfer", "/asistencia.bin", "abc", true, false, true, true, 0, ""},
        {"fetched, digest differs", "/asistencia.bin", "", false, false, true, false, 1, "no coincide"},
        {"already there but changed", "/asistencia.bin", "abd", true, false, true, false, 0, "no coincide"},
        {"no digest set", "/asistencia.bin", "", false, true, true, false, 1, "no indica su huella"},
        {"the server has no such file", "/ninguno.bin", "", true, false, true, false, 1, "404"},
        {"offline", "/asistencia.bin", "abc", true, false, false, false, 0, "conexión a Internet"},
        {"a Windows program", "/asistencia.exe", "", true, false, true, false, 1, "Windows"},
    };
    for (const CasoAsistencia& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString url = servidor.url(QString::fromUtf8(c.ruta));
        // The name comes from the address asked for, not from where a redirect leads: "/ultima" is
        // stored and started as "ultima", not as "asistencia.bin".
        const QString fichero = RutaEnDatos(net::NombreFicheroDeUrl(url));
        QFile::remove(fichero);
        if (*c.enCarpeta)
            escribirFichero(fichero, c.enCarpeta);
        AjusteTemporal u("Instalación", "UrlAsistenciaRemota", url);
        // The wrong digest is 64 equal digits, the length of a SHA-256 written in hexadecimal, so
        // it is refused for its value and not for its length.
        AjusteTemporal h("Instalación", "HuellaAsistenciaRemota",
                         c.huellaVacia ? QString() : c.huellaCorrecta ? kHuellaAbc : QString(64, QChar('0')));
        enLinea = c.enLinea;
        lanzados.clear();
        // The server's counter runs on from row to row, so each row compares the difference. After
        // the first two rows it stands at 3, and the third, which expects 0, must leave it there.
        const int antes = servidor.peticiones();
        // An answer is queued just for the rows that expect a message; the others check below that
        // nothing was asked.
        if (*c.aviso)
            dialogos().responder(Respuesta::Aceptar);

        EXPECT_EQ(EjecutarComando("mnuAyuConexion"), c.arrancado);

        EXPECT_EQ(servidor.peticiones() - antes, c.peticiones);
        if (c.arrancado) {
            // An ASSERT, because the next lines read element 0 and would run past the end of an
            // empty vector.
            ASSERT_EQ(lanzados.size(), 1u);
            EXPECT_EQ(lanzados[0].first, fichero);
            EXPECT_TRUE(lanzados[0].second.isEmpty());
            EXPECT_TRUE(dialogos().preguntas().empty());
        } else {
            EXPECT_TRUE(lanzados.empty());
            ASSERT_EQ(dialogos().preguntas().size(), 1u);
            EXPECT_TRUE(dialogos().preguntas()[0].texto.contains(QString::fromUtf8(c.aviso)))
                << dialogos().preguntas()[0].texto.toStdString();
        }
        // Clears the questions recorded, so that index 0 in the next row is that row's own
        // message.
        dialogos().reiniciar();
        QFile::remove(fichero);
    }
}

// No address is set here, unlike in the test above. The command is also called by its name with
// "_Click", which must reach the same service as "mnuAyuConexion".
TEST_F(ServiciosAyuda, RemoteAssistanceWithoutAnAddressSaysSoAndFetchesNothing)
{
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(EjecutarComando("mnuAyuConexion_Click"));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QString("La asistencia remota no está configurada en esta instalación."));
    EXPECT_EQ(servidor.peticiones(), 0);
    EXPECT_TRUE(lanzados.empty());
}

TEST_F(ServiciosAyuda, TheWorkstationInstallerIsFetchedOnceAndNeverStarted)
{
    AjusteTemporal u("Instalación", "UrlMultipuesto", servidor.url("/multi.bin"));
    // Missing: the notice, the transfer, then "Fichero Descargado".
    dialogos().responder(Respuesta::Aceptar);
    // The first answer is for the notice before the transfer, the second for the closing message.
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_TRUE(DescargarMultipuesto());
    EXPECT_EQ(dialogos().textos(),
              QStringList({"El fichero Comenzará a descargarse cuando pulse aceptar,\r\n espere a que finalice ",
                           "Fichero Descargado"}));
    EXPECT_EQ(dialogos().preguntas()[1].icono, Icono::Ninguno);
    EXPECT_EQ(leerFichero(RutaEnDatos("multi.bin")), QByteArray("instalador"));
    // The server belongs to the fixture, which is new for each test, so the plain total can be
    // compared here.
    EXPECT_EQ(servidor.peticiones(), 1);
    dialogos().reiniciar();
    // Present: no notice, no transfer.
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_TRUE(DescargarMultipuesto());
    EXPECT_EQ(dialogos().textos(), QStringList({"Fichero Descargado"}));
    // Still the 1 of the first call: the second found the file and asked the server for nothing.
    EXPECT_EQ(servidor.peticiones(), 1);
    EXPECT_TRUE(lanzados.empty());
}

// The notice comes before the transfer is tried, so a failure also shows two messages; the second
// tells of the error in place of "Fichero Descargado".
TEST_F(ServiciosAyuda, AFailedInstallerDownloadIsToldAndNotCalledDone)
{
    AjusteTemporal u("Instalación", "UrlMultipuesto", servidor.url("/no-hay.bin"));
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(DescargarMultipuesto());
    ASSERT_EQ(dialogos().textos().size(), 2);
    EXPECT_TRUE(dialogos().textos()[1].startsWith("No se pudo descargar el fichero."));
    EXPECT_FALSE(dialogos().textos().contains("Fichero Descargado"));
    // Nothing may stay under the final name: the next call would take a leftover for the installer
    // and skip the transfer.
    EXPECT_FALSE(QFileInfo::exists(RutaEnDatos("no-hay.bin")));
}

// Checks the decision first, over the rows, and then the transfer itself, offline and online.
TEST_F(ServiciosAyuda, TheBackgroundIsFetchedWhenMissingOrOnTheFirstOfTheMonth)
{
    const QString fondo = RutaEnDatos(FicheroFondo);
    struct Caso {
        const char* nombre;
        bool direccion;
        bool presente;
        // The day is passed in, so the result does not depend on when the test runs.
        QDate hoy;
        bool toca;
    };
    // In the first row the picture is missing and it is the first of the month, two reasons to
    // fetch it, and the lack of an address outweighs both.
    const Caso casos[] = {
        {"no address set", false, false, QDate(2026, 3, 1), false},
        {"missing on an ordinary day", true, false, QDate(2026, 3, 14), true},
        {"present on the first of the month", true, true, QDate(2026, 3, 1), true},
        {"present on an ordinary day", true, true, QDate(2026, 3, 14), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // This setting is a folder address, unlike the other downloads, which give the whole file;
        // the picture's name is added to it.
        AjusteTemporal u("Instalación", "UrlFondo", c.direccion ? servidor.url("/fondos/") : QString());
        QFile::remove(fondo);
        if (c.presente)
            escribirFichero(fondo, "fondo viejo");
        EXPECT_EQ(FondoPorDescargar(c.hoy), c.toca);
    }
    // Set again because the one inside the loop ended with its last row.
    AjusteTemporal u("Instalación", "UrlFondo", servidor.url("/fondos/"));
    escribirFichero(fondo, "fondo viejo");
    // Offline: nothing is asked of the server and the picture stays.
    enLinea = false;
    EXPECT_FALSE(DescargarFondoPantalla().descargado);
    // The total is still 0 after the four rows too, so FondoPorDescargar decides without asking
    // the server.
    EXPECT_EQ(servidor.peticiones(), 0);
    EXPECT_EQ(leerFichero(fondo), QByteArray("fondo viejo"));
    enLinea = true;
    // The picture is present and the day is whatever the test runs on, so the transfer must not
    // depend on FondoPorDescargar: a caller asks that first. The old file is replaced.
    EXPECT_TRUE(DescargarFondoPantalla().descargado);
    EXPECT_EQ(leerFichero(fondo), QByteArray("fondo nuevo"));
}

TEST_F(ServiciosAyuda, TheContactMessageNamesTheSupportTelephoneAndWeb)
{
    AjusteTemporal t("Instalación", "TelefonoSoporte", "943 000 000");
    AjusteTemporal w("Instalación", "PaginaSoporte", "https://soporte.example");
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_TRUE(EjecutarComando("mnuAyuContactar"));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    // The message is compared whole, its "\r\n" included, so a change of wording has to be made
    // here as well.
    EXPECT_EQ(dialogos().preguntas()[0].texto,
              QString("Si desea ser atentido remotamente, contacte con el Tlf: 943 000 000\r\n"
                      "Si desea hacer una consulta, acceda a la Web https://soporte.example, en el apartado Contacto"));
    EXPECT_EQ(dialogos().preguntas()[0].icono, Icono::Ninguno);
    EXPECT_EQ(dialogos().preguntas()[0].botones, Botones::Aceptar);
}

// ---- Splash -------------------------------------------------------------------

TEST(VersionDelPrograma, EachNumberIsWrittenWithoutLeadingZeros)
{
    const VersionPrograma v{10, 2309, 29};
    EXPECT_EQ(TextoVersionInicio(v), QString("Versión 10.2309.29"));
    EXPECT_EQ(TextoVersionAcerca(v), QString("Velnor V 10.2309.29."));
}

// Builds on the help fixture for its recorded program starts: the updater is started through the
// same hook.
class InicioPrograma : public ServiciosAyuda {
protected:
    void TearDown() override
    {
        // PrepararInicio sets this global, and left on it would change how later tests treat
        // errors.
        IgnorarErrores = false;
        QFile::remove(RutaEnDatos("actualiza.bin"));
        ServiciosAyuda::TearDown();
    }
    // Gives an empty string when no log has been written, which is what the rows without a failure
    // expect.
    QString lineasLog()
    {
        return QString::fromUtf8(leerFichero(RutaEnDatos("LOG")));
    }
};

TEST_F(InicioPrograma, TheUpdaterStartsOnlyWithErrorIgnoringAndItsDigest)
{
    struct Caso {
        const char* nombre;
        const char* oern;
        bool presente;
        bool huellaCorrecta;
        bool ignorar;
        bool arrancado;
        const char* enLog; // a word the action log gains ("" nothing)
    };
    // In the first two rows the updater is present with the right digest, so the setting alone
    // holds it back. In the last two, ignoring errors stays on although the updater does not
    // start.
    const Caso casos[] = {
        {"no setting", "", true, true, false, false, ""},
        {"switched off", "0", true, true, false, false, ""},
        {"switched on", "1", true, true, true, true, ""},
        {"switched on, updater missing", "1", false, true, true, false, "No se encuentra"},
        {"switched on, digest differs", "1", true, false, true, false, "no coincide"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AjusteTemporal o("Opciones", "OERN", c.oern);
        AjusteTemporal a("Instalación", "Actualizador", "actualiza.bin");
        AjusteTemporal h("Instalación", "HuellaActualizador", c.huellaCorrecta ? kHuellaAbc : QString(64, QChar('1')));
        QFile::remove(RutaEnDatos("actualiza.bin"));
        if (c.presente)
            escribirFichero(RutaEnDatos("actualiza.bin"), "abc");
        // The log is removed before each row, so what it holds afterwards was written by that row.
        QFile::remove(RutaEnDatos("LOG"));
        lanzados.clear();
        // Moves away from the data folder first; otherwise the folder check below would pass from
        // the second row on without PrepararInicio doing anything.
        QDir::setCurrent(QDir::tempPath());

        // A missing or altered updater must not stop the program from starting: it goes to the log
        // and not out as an exception.
        EXPECT_NO_THROW(PrepararInicio());

        EXPECT_EQ(IgnorarErrores, c.ignorar);
        // Canonical paths, so that a folder reached through a symbolic link still compares equal.
        EXPECT_EQ(QDir::current().canonicalPath(), QDir(CarpetaDatos()).canonicalPath());
        if (c.arrancado) {
            ASSERT_EQ(lanzados.size(), 1u);
            EXPECT_EQ(lanzados[0].first, RutaEnDatos("actualiza.bin"));
            // The updater receives the running program's file name without its folder.
            EXPECT_EQ(lanzados[0].second,
                      QStringList({QFileInfo(QCoreApplication::applicationFilePath()).fileName()}));
        } else {
            EXPECT_TRUE(lanzados.empty());
        }
        // Ignoring errors never hides them: the failure is in the log.
        if (*c.enLog)
            EXPECT_TRUE(lineasLog().contains(QString::fromUtf8(c.enLog))) << lineasLog().toStdString();
        else
            EXPECT_TRUE(lineasLog().isEmpty());
    }
}

// ---- Second series switch -----------------------------------------------------

// The main window's menus as the logic sees them: the visible items by name.
class MenusDePrueba : public MenusPrincipales {
public:
    QString Caption() const override { return caption; }
    void setCaption(const QString& t) override { caption = t; }
    // Keeps the last state set for each name. A name that is not in the map was never touched,
    // which is how the test finds missing and extra items.
    void setVisibleControl(const QString& nombre, bool visible) override { visibles[nombre] = visible; }
    QString caption = "Brinvaloto";
    std::map<QString, bool> visibles;
};

// Follows the switch through its three effects: the stored setting, the global ModoBActivo and the
// visibility of the menu items.
TEST_F(InicioPrograma, TheSwitchStoresItselfAndMovesOnlyTheTwelveSeriesItems)
{
    MenusDePrueba menus;
    // The global points at a local object, so it must be cleared before the test returns.
    MenusVentanaPrincipal = &menus;
    const QStringList doce = {"mnuFicCobrosNotas", "mnuFicPagosNotas", "mnuVenSepara2", "mnuVenNotas",
                              "mnuComSepara2", "mnuComNotas", "mnuLisNotasVenta", "mnuLisNotasCompra",
                              "mnuLisCobrosNotas", "mnuLisPagosNotas", "mnuInfVenNotasPend", "mnuInfComNotasPend"};
    struct Caso {
        const char* nombre;
        const char* guardado;
        bool marcado;   // the window opens ticked
        bool activar;   // what the user leaves ticked
        const char* escrito;
    };
    const Caso casos[] = {
        {"absent, left unticked", "", false, false, "No"},
        {"on, left ticked", "Si", true, true, "Si"},
        {"off, ticked", "No", false, true, "Si"},
        {"on, unticked", "Si", true, false, "No"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AjusteTemporal m("Opciones", "ModoB", c.guardado);
        menus.visibles.clear();
        // Read before GuardarModoB overwrites the setting, since this is the state in which the
        // window would open.
        EXPECT_EQ(ModoBMarcado(), c.marcado);
        GuardarModoB(c.activar);
        EXPECT_EQ(LeerConfiguracion("Opciones", "ModoB"), QString::fromUtf8(c.escrito));
        EXPECT_EQ(ModoBActivo, c.activar);
        QStringList tocados;
        for (const auto& [nombre, visible] : menus.visibles) {
            tocados << nombre;
            // The items follow the switch directly: on shows them and off hides them, with none
            // going the opposite way.
            EXPECT_EQ(visible, c.activar) << nombre.toStdString();
        }
        tocados.sort();
        QStringList esperados = doce;
        // The list above is in menu order and the map gives names in key order, so both are
        // sorted. The comparison then fails on a missing item as well as on one too many.
        esperados.sort();
        EXPECT_EQ(tocados, esperados);
    }
    // The checks above are EXPECTs, which do not leave the function, so a failed row still gets
    // here.
    MenusVentanaPrincipal = nullptr;
}

// ---- Database repair ----------------------------------------------------------

class RepararEmpresa : public pruebas::ConShell {
protected:
    // Counts over a connection of its own and closes it before returning. One left open would keep
    // the file in use, and the repair refuses a file in use.
    qint64 filasEventos()
    {
        dao::Database bd = dao::Database::OpenDatabase(FicheroEmpresa);
        dao::Recordset rs = bd.OpenRecordset("SELECT count(*) AS n FROM [LogControlModificaciones]");
        const qint64 n = rs("n").toLongLong();
        rs.Close();
        bd.Close();
        return n;
    }
};

TEST_F(RepararEmpresa, YesRepairsTheOpenCompanyAndKeepsItsRows)
{
    BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(FicheroEmpresa);
    // Ensures at least one row, so that equal counts before and after cannot just mean an empty
    // table.
    BaseDatosEmpresaAbierta.Execute(
        "INSERT INTO [LogControlModificaciones] ([Usuario],[accion]) VALUES ('ana','Entrada')");
    const qint64 antes = filasEventos();
    // Yes to the question, then Accept to the message with the result.
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::Aceptar);

    EXPECT_TRUE(EjecutarComando("mnuHerReparar"));

    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_EQ(dialogos().preguntas()[0].texto,
              QString("Este proceso puede llevar varios minutos.\n¿Quiere realmente reparar la Base de Datos?"));
    EXPECT_EQ(dialogos().preguntas()[0].botones, Botones::SiNoCancelar);
    EXPECT_EQ(dialogos().preguntas()[0].icono, Icono::Pregunta);
    EXPECT_EQ(dialogos().preguntas()[1].texto, QString("La base de datos se reparó con éxito."));
    // The repair closes the program's own connection and leaves it closed, so whoever needs the
    // company afterwards has to open it again.
    EXPECT_FALSE(BaseDatosEmpresaAbierta.isOpen());
    // The working copy must be gone once the repair has ended.
    EXPECT_FALSE(QFileInfo::exists(RutaEnDatos(kFicheroReparacion)));
    EXPECT_EQ(filasEventos(), antes);
}

// Two ways of not repairing. Refused at the question, repararBD returns false without a second
// message; without the right to the command, that question is never reached.
TEST_F(RepararEmpresa, NoOrCancelChangesNothingAndARefusedRightAsksNothing)
{
    for (Respuesta r : {Respuesta::No, Respuesta::Cancelar}) {
        dialogos().responder(r);
        EXPECT_FALSE(repararBD("Brinvaloto"));
        EXPECT_EQ(dialogos().preguntas().size(), 1u);
        EXPECT_FALSE(QFileInfo::exists(RutaEnDatos(kFicheroReparacion)));
        dialogos().reiniciar();
    }
    UsuarioActual = "luis";
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(EjecutarComando("mnuHerReparar"));
    // The single message is the refusal, so the question about repairing was not asked.
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QString("El usuario actual luis no tiene acceso a esta opción."));
}

TEST_F(RepararEmpresa, AFileStillInUseIsNotRepairedAndSaysWhy)
{
    // Stands for another user of the company file, and stays open during the whole attempt.
    dao::Database otra = dao::Database::OpenDatabase(FicheroEmpresa);
    const qint64 antes = filasEventos();
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(repararBD("Brinvaloto"));
    otra.Close();
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_TRUE(dialogos().preguntas()[1].texto.startsWith("No se ha podido reparar la base de datos"));
    // The message promises that the database is as it was; the row count and the missing working
    // file below hold it to that.
    EXPECT_TRUE(dialogos().preguntas()[1].texto.contains("sigue como estaba"));
    EXPECT_EQ(dialogos().preguntas()[1].icono, Icono::Critico);
    EXPECT_EQ(filasEventos(), antes);
    EXPECT_FALSE(QFileInfo::exists(RutaEnDatos(kFicheroReparacion)));
}

} // namespace
