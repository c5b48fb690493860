// The session without windows: log-in, company list, opening, putting a
// company aside, creating one from the template, the day's agenda, exit.

#include "apoyo/DialogosGuion.h"
#include "core/ClavesInstalacion.h"
#include "core/Contrasenas.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/VentanaFalsa.h"
#include "core/Rutas.h"
#include "platform/settings/Configuracion.h"
#include "schema/BasesIniciales.h"
#include "schema/Esquema.h"
#include "schema/Pasos.h"
#include "shell/ApoyoShell.h"
#include "shell/Sesion.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace brv;
using pruebas::AjusteTemporal;

namespace {

// Runs the session functions with scripted answers in place of windows, over the company, users
// and settings the base fixture prepares. The session's state lives in globals, mainly
// UsuarioActual and FicheroEmpresa, so a test sets those first, queues the answers in the order
// the boxes will ask for them, and only then makes the call. The outcome is read back from the
// same globals, the files in the data folder, the recorded questions and the event log.
class Sesion : public pruebas::ConShell {
protected:
    void SetUp() override
    {
        // The base goes first, so a user it leaves active is cleared here and every test starts
        // with nobody logged in.
        ConShell::SetUp();
        UsuarioActual.clear();
    }
    // A second company file with its record.
    void otraEmpresa(const QString& fichero, int codigo, const QString& nombre, int anio, const QString& clave = {})
    {
        // Builds a complete file on disk without opening it as the session's company: the tables,
        // one company record and four tax types.
        pruebas::CrearBaseDatos(fichero, esquema::TablasEmpresa());
        dao::Database bd = dao::Database::OpenDatabase(fichero);
        pruebas::Insertar(bd, "Datos Empresa",
                          {{"Codigo", codigo}, {"Nombre", nombre}, {"Año", anio}, {"Contraseña", clave},
                           {"Decimales Pesetas", 0}, {"Decimales Euros", 2}, {"Decimales Cantidades", 2},
                           {"Decimales Descuento", 2}, {"Moneda Principal", 2}, {"Cliente Tickets", 0},
                           {"Cliente Tarjeta", 0}, {"Caja Recibos", 0}, {"Caja Pagos", 0}, {"Estado", "Pendiente"},
                           {"Carpeta Imagenes", ""}});
        for (int i = 1; i <= 4; ++i)
            pruebas::Insertar(bd, "Tipos de Impuestos", {{"Codigo", i}, {"Nombre", "T"}, {"IVA", 21}, {"Recargo", 0}});
        // Closed before compruLogUser, which gets to the file through the global name and not
        // through this handle.
        bd.Close();
        // compruLogUser takes no argument, so FicheroEmpresa points at the new file just for that
        // call and is then put back. The caller's open company is the same before and after.
        const QString abierta = FicheroEmpresa;
        FicheroEmpresa = fichero;
        compruLogUser();
        FicheroEmpresa = abierta;
    }
};

TEST_F(Sesion, UsersWithTheFourUserRightsComeFirstEachGroupByName)
{
    // Added out of alphabetical order, "zoe" before "bea", so that the expected list cannot come
    // from the order of insertion.
    empresa->usuario("zoe", QString(), {"C161", "C162", "C163", "C164"});
    empresa->usuario("bea", QString(), {"C161", "C162", "C163", "C164"});
    // Three of the four rights do not count as the group: by name alone "carla" would stand before
    // "zoe", yet she opens the second group.
    empresa->usuario("carla", QString(), {"C161", "C162", "C163"});
    QStringList orden;
    for (const UsuarioBoton& u : CargarUsuarios())
        orden << u.Usuario;
    // "ana" holds every right (fixture); "luis" and "carla" lack some.
    EXPECT_EQ(orden, QStringList({"ana", "bea", "zoe", "carla", "luis"}));
}

TEST_F(Sesion, LogInWithoutPasswordSetsTheUserAndTheCaption)
{
    // With no company open the caption ends at the user; the company part is checked where a
    // company is opened.
    FicheroEmpresa.clear();
    EXPECT_TRUE(EntrarComoUsuario("ana"));
    EXPECT_EQ(UsuarioActual, QString("ana"));
    EXPECT_EQ(CaptionSesion(), TituloAplicacion() + ". Usuario: ana");
    {
        // The setting replaces the program's name only inside this block, and the caption follows
        // it at once because it is built on each call.
        const AjusteTemporal nombre("Instalación", "NombrePrograma", "Salón Lucía");
        EXPECT_EQ(CaptionSesion(), QString("Salón Lucía. Usuario: ana"));
    }
    // A user without a password is let in without any box at all.
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(Sesion, AWrongPasswordAsksAgainAndACancelKeepsThePreviousUser)
{
    FicheroEmpresa.clear();
    // The stored password is the encrypted one, while the scripted answers below are what the user
    // types.
    empresa->usuario("marta", CifrarContrasena("tijeras"), {});
    // Three answers for one call: the wrong password, the button of the error box, then the right
    // password at the second asking.
    dialogos().responderTexto("peine");
    dialogos().responder(Respuesta::Aceptar); // "Contraseña de usuario incorrecta."
    dialogos().responderTexto("tijeras");
    EXPECT_TRUE(EntrarComoUsuario("marta"));
    EXPECT_EQ(UsuarioActual, QString("marta"));
    EXPECT_TRUE(dialogos().textos().contains("Contraseña de usuario incorrecta."));

    // Drops what the first half recorded and queued, so the cancel below answers the first
    // password box of a new attempt.
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Cancelar);
    // Set by hand to stand for someone already logged in; the refused change must leave this value
    // alone.
    UsuarioActual = "ana";
    EXPECT_FALSE(EntrarComoUsuario("marta"));
    EXPECT_EQ(UsuarioActual, QString("ana"));
}

TEST_F(Sesion, AChangeOfUserWithACompanyOpenWritesBothEventsEvenWhenRefused)
{
    empresa->usuario("marta", CifrarContrasena("tijeras"), {});
    UsuarioActual = "ana";
    // A repeated log-in succeeds without an exit and entry pair, so the log shows changes of user
    // and not every pass through the log-in.
    EXPECT_TRUE(EntrarComoUsuario("ana")); // the same user: nothing written
    EXPECT_TRUE(eventos().empty());
    EXPECT_TRUE(EntrarComoUsuario("luis"));
    // Only "marta" has a password, so this answer is still waiting when her box comes up; the
    // change to "luis" uses none.
    dialogos().responder(Respuesta::Cancelar);
    EXPECT_FALSE(EntrarComoUsuario("marta"));
    EXPECT_EQ(UsuarioActual, QString("luis"));
    // The last pair is there although "marta" was refused and "luis" stayed active. An "Entrada"
    // in this log therefore records an attempt, not proof that the user got in.
    const std::vector<std::pair<QString, QString>> esperados = {
        {"ana", "Salida"}, {"luis", "Entrada"}, {"luis", "Salida"}, {"marta", "Entrada"}};
    EXPECT_EQ(eventos(), esperados);
}

TEST_F(Sesion, CancellingTheFirstLogInLeavesNoUserActive)
{
    // SetUp left the user empty, which is what makes this the first log-in: the cancel then sets
    // kNingunUsuario. With "ana" active the same call changes nothing.
    CancelarSeleccionUsuario();
    EXPECT_EQ(UsuarioActual, kNingunUsuario);
    UsuarioActual = "ana";
    CancelarSeleccionUsuario();
    EXPECT_EQ(UsuarioActual, QString("ana"));
}

TEST_F(Sesion, TheFirstUserGetsEveryRightOnlyInAnEmptyUsersDatabase)
{
    // The fixture's users database already has users, so the call must throw instead of handing
    // every right to a newcomer.
    EXPECT_THROW(CrearPrimerUsuario("eva", "Eva", "x"), std::exception);
    for (const char* resto : {"", "-wal", "-shm"})
        QFile::remove(RutaEnDatos(QString("USUARIOS.MDB") + resto));
    // The old file went together with its SQLite side files, since a leftover journal must not be
    // met by a new database of the same name.
    empresa->baseUsuarios(LeerClaveBaseUsuarios()); // a fresh one, without users
    CrearPrimerUsuario("eva", "Eva Ruiz", "peine");
    // Fatal on purpose: the next line reads element 0, which an empty list does not have.
    ASSERT_EQ(CargarUsuarios().size(), 1u);
    EXPECT_EQ(CargarUsuarios()[0].Nombre, QString("Eva Ruiz"));
    dialogos().responderTexto("peine");
    EXPECT_TRUE(EntrarComoUsuario("eva"));
    // Goes through the schema's own list of rights, so a right added there later is checked here
    // without touching the test.
    for (const QString& derecho : esquema::CodigosPermiso())
        EXPECT_TRUE(ComprobarPermiso("eva", derecho)) << derecho.toStdString();
    // The user just created is enough to close the door again: the rule is an empty database, not
    // a first call.
    EXPECT_THROW(CrearPrimerUsuario("otro", "Otro", ""), std::exception);
}

TEST_F(Sesion, CompaniesSortByFileNameOrByYearNewestFirst)
{
    // The years run out of step with the file names (01 is 2024, 02 is 2023, 03 is 2025), so the
    // two orders give different lists and cannot be mistaken for each other.
    otraEmpresa("02.MDB", 2, "Salón Norte", 2023);
    otraEmpresa("03.MDB", 3, "Salón Sur", 2025);
    auto ficheros = [](const std::vector<FilaEmpresa>& filas) {
        QStringList v;
        for (const FilaEmpresa& f : filas)
            v << f.Fichero;
        return v;
    };
    // By file name the order is descending too: the highest number comes first.
    EXPECT_EQ(ficheros(ListarEmpresas(false)), QStringList({"03.MDB", "02.MDB", "01.MDB"}));
    // 01.MDB is the fixture's company of 2024.
    EXPECT_EQ(ficheros(ListarEmpresas(true)), QStringList({"03.MDB", "01.MDB", "02.MDB"}));
    const std::vector<FilaEmpresa> filas = ListarEmpresas(false);
    EXPECT_EQ(filas[1].Nombre, QString("Salón Norte"));
    EXPECT_EQ(filas[1].Codigo, QString("2"));
    EXPECT_EQ(filas[1].Anio, QString("2023"));

    // A plain global, which AjusteTemporal does not restore; it is kept here and put back at the
    // end for the tests that follow.
    const bool antes = PedirEmpresaAlIniciar;
    {
        // Sorting by year needs both conditions: the setting at "No" and no request for the
        // company at start. After the block the global is still false but the setting is gone, and
        // the order returns to file name.
        const AjusteTemporal ajuste("OpcionesTPV", "NoMostrarSeleccionEmpresa", "No");
        PedirEmpresaAlIniciar = true;
        EXPECT_FALSE(OrdenarEmpresasPorAnio());
        PedirEmpresaAlIniciar = false;
        EXPECT_TRUE(OrdenarEmpresasPorAnio());
    }
    EXPECT_FALSE(OrdenarEmpresasPorAnio());
    PedirEmpresaAlIniciar = antes;
}

TEST_F(Sesion, AnUnreadableCompanyFileGivesAnEmptyRow)
{
    QFile basura(RutaEnDatos("04.MDB"));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("no es una base de datos");
    // Closed so the text is on disk before the list tries to read it as a database.
    basura.close();
    const std::vector<FilaEmpresa> filas = ListarEmpresas(false);
    // The broken file keeps its row, with only the file name filled in, and does not stop the
    // readable company from being listed.
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].Fichero, QString("04.MDB"));
    EXPECT_TRUE(filas[0].Codigo.isEmpty());
    EXPECT_TRUE(filas[0].Nombre.isEmpty());
}

TEST_F(Sesion, OpeningACompanyWritesTheEntryTheLastCompanyAndTheCaption)
{
    otraEmpresa("02.MDB", 2, "Salón Norte", 2023);
    UsuarioActual = "ana";
    // No company is open beforehand, so there is none to leave and the log must hold a single
    // "Entrada".
    FicheroEmpresa.clear();
    // Has to exist before the company is opened, because it is what receives the main window's
    // caption.
    const pruebas::VentanaFalsa principal;
    EXPECT_TRUE(AbrirEmpresa({"2", "Salón Norte", "2023", "02.MDB"}, "Selección de Empresa"));
    EXPECT_EQ(FicheroEmpresa, QString("02.MDB"));
    EXPECT_EQ(CodigoEmpresa, QString("2"));
    EXPECT_EQ(principal.caption.toStdString(), (TituloAplicacion() + ". Usuario: ana. Empresa: 2 - Salón Norte").toStdString());
    EXPECT_EQ(LeerConfiguracion("Empresa", "ultima"), QString("02.MDB"));
    EXPECT_EQ(eventos(), (std::vector<std::pair<QString, QString>>{{"ana", "Entrada"}}));
    // AbrirEmpresa stored this setting itself, so no AjusteTemporal undoes it; it is emptied by
    // hand.
    GuardarConfiguracion("Empresa", "ultima", QString());
}

TEST_F(Sesion, ARefusedCompanyPasswordKeepsThePreviousCompany)
{
    otraEmpresa("02.MDB", 2, "Salón Norte", 2023, CifrarContrasena("secreta"));
    UsuarioActual = "ana";
    const pruebas::VentanaFalsa principal;
    // One wrong text and the button of the error box are all that is queued. Unlike a user's
    // password, a company's is not asked again: the error box is the last question and the call
    // answers false.
    dialogos().responderTexto("otra");
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(AbrirEmpresa({"2", "Salón Norte", "2023", "02.MDB"}, "Selección de Empresa"));
    EXPECT_EQ(FicheroEmpresa, QString("01.MDB"));
    // The title names the company that stays open, and still the user.
    EXPECT_EQ(principal.caption.toStdString(), (TituloAplicacion() + ". Usuario: ana. Empresa: 1 - Salon Centro").toStdString());
    EXPECT_EQ(dialogos().preguntas().back().texto, QString("Contraseña de empresa incorrecta."));
    EXPECT_EQ(dialogos().preguntas().back().titulo, QString("Selección de Empresa"));
    // A refused company leaves no trace in the log: neither an exit from the open one nor an entry
    // to the other.
    EXPECT_TRUE(eventos().empty());
}

TEST_F(Sesion, APutAsideNameCarriesTheMomentWithoutLeadingZeros)
{
    // Year, month, day, hour, minute and second are joined unpadded: 2024, 5, 3, 9, 5, 7 give
    // 202453957, then an underscore and the old file name.
    EXPECT_EQ(NombreEmpresaApartada("01.MDB", QDateTime(QDate(2024, 5, 3), QTime(9, 5, 7))),
              QString("202453957_01.MDB"));
    // A zero minute still leaves its digit: 2025, 11, 30, 23, 0, 59 give 2025113023059.
    EXPECT_EQ(NombreEmpresaApartada("12.MDB", QDateTime(QDate(2025, 11, 30), QTime(23, 0, 59))),
              QString("2025113023059_12.MDB"));
}

TEST_F(Sesion, DeletionRefusesTheOpenCompanyAndPutsAnotherAside)
{
    otraEmpresa("02.MDB", 2, "Salón Norte", 2023);
    dialogos().responder(Respuesta::No);
    EXPECT_EQ(EliminarEmpresa({"2", "Salón Norte", "2023", "02.MDB"}, "Eliminar Empresa"), ResultadoEliminar::NoConfirmado);
    // The confirmation comes before the check for the open company, so even the refused deletion
    // uses two answers: Si, then the button of the refusal.
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_EQ(EliminarEmpresa({"1", "Salon Centro", "2024", "01.MDB"}, "Eliminar Empresa"), ResultadoEliminar::EmpresaActiva);
    EXPECT_EQ(dialogos().textos().last(), QString("Imposible eliminar la empresa activa."));
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_EQ(EliminarEmpresa({"2", "Salón Norte", "2023", "02.MDB"}, "Eliminar Empresa"), ResultadoEliminar::Eliminada);
    EXPECT_EQ(dialogos().textos().last(), QString("Empresa 2 - Salón Norte eliminada correctamente."));
    EXPECT_FALSE(QFile::exists(RutaEnDatos("02.MDB")));
    // The file is renamed, not erased. The prefix depends on the moment of the call, hence the
    // pattern in place of a fixed name.
    const QStringList apartadas = QDir(CarpetaDatos()).entryList({"*_02.MDB"});
    ASSERT_EQ(apartadas.size(), 1);
    // The renamed file no longer counts as a company: only the fixture's 01.MDB is listed.
    EXPECT_EQ(ListarEmpresas(false).size(), 1u);
}

TEST_F(Sesion, ANewCompanyComesFromTheTemplateUnderTheFirstFreeCode)
{
    // CrearEmpresa works from a template, which has to be in the data folder first.
    CrearBasesIniciales();
    QString fichero;
    {
        // The upgrade of the new file may ask about columns the template
        // does not have yet; any such question is accepted here.
        const pruebas::DialogosAceptarTodo aceptar;
        fichero = CrearEmpresa("  Salón Lucía ", 2026);
    }
    // 01 is taken by the fixture's company, so the first free code is 2, which gives both the file
    // name and the record's code.
    EXPECT_EQ(fichero, QString("02.MDB"));
    // No file under this provisional name may remain once the company is created.
    EXPECT_FALSE(QFile::exists(RutaEnDatos("nueva_02.MDB")));
    const std::vector<FilaEmpresa> filas = ListarEmpresas(false);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].Codigo, QString("2"));
    // The blanks typed around the name are trimmed before it is stored.
    EXPECT_EQ(filas[0].Nombre, QString("Salón Lucía"));
    EXPECT_EQ(filas[0].Anio, QString("2026"));
    UsuarioActual = "ana";
    EXPECT_TRUE(AbrirEmpresa(filas[0], "Selección de Empresa"));
    // Opening the company loads its tax types into these globals, so the values show that the
    // template's rates reached the new file.
    EXPECT_EQ(TiposIVA[3], 21.0);
    EXPECT_NEAR(TiposRecargo[3], 5.2, 1e-6);
    EXPECT_EQ(TiposIVA[2], 10.0);
    // Questions of the creation went to the accepting provider in the block above; an empty record
    // here means that opening the new company asked nothing.
    EXPECT_TRUE(dialogos().preguntas().empty());
    // A name of blanks alone is empty once trimmed, and that is refused by an exception.
    EXPECT_THROW(CrearEmpresa("   ", 2026), std::exception);
    GuardarConfiguracion("Empresa", "ultima", QString());
}

// What a new company holds for its first sale, read from its file.
struct InicioEmpresa {
    QString caja;                 // till 1 as the closing names it
    QStringList formatos;         // "kind:ticket?" of every format, by code
    qint32 clienteTickets = -1;   // the company's ticket customer
    QString nombreClienteTickets;
};

static InicioEmpresa leerInicio(const QString& fichero)
{
    InicioEmpresa r;
    dao::Database bd = dao::Database::OpenDatabase(fichero);
    dao::Recordset caja = bd.OpenRecordset("SELECT [Codigo], [Nombre] FROM [Cajas]", {}, dao::dbOpenSnapshot);
    // Joined without a separator: a second till would lengthen the text and fail the comparison
    // with the single expected one.
    for (; !caja.Eof(); caja.MoveNext())
        r.caja += caja.value(0).toString() + " - " + caja.value(1).toString();
    dao::Recordset f = bd.OpenRecordset("SELECT [Fichero], [Ticket] FROM [Formatos Impresion Documentos] ORDER BY [Codigo]",
                                        {}, dao::dbOpenSnapshot);
    for (; !f.Eof(); f.MoveNext())
        r.formatos << f.value(0).toString() + (f.value(1).toBool() ? ":ticket" : ":pagina");
    dao::Recordset e = bd.OpenRecordset("SELECT [Cliente Tickets], [Cliente Tarjeta] FROM [Datos Empresa]", {},
                                        dao::dbOpenSnapshot);
    r.clienteTickets = e.value(0).toInt();
    // The card customer has to be the same as the ticket customer; checked here since the
    // structure carries just one of them.
    EXPECT_EQ(e.value(1).toInt(), r.clienteTickets);
    dao::Recordset c = bd.OpenRecordset("SELECT [Razon Social] FROM [Clientes] WHERE [Codigo]=?", {r.clienteTickets},
                                        dao::dbOpenSnapshot);
    // A code that points to no customer leaves the name empty, and the caller's comparison then
    // reports it.
    if (!c.Eof())
        r.nombreClienteTickets = c.value(0).toString();
    return r;
}

TEST_F(Sesion, ANewCompanyHasItsTillItsWalkInCustomerAndAFormatForEveryPrintOfTheFirstDay)
{
    // Every sales document kind on a page, besides the ticket and the cash records.
    const QStringList documentos = {"Albaranes de Venta:pagina", "Facturas Rectificativas de Venta:pagina",
                                    "Notas de Venta:pagina",     "Presupuestos de Venta:pagina",
                                    "Facturas ProForma:pagina",  "Pedidos de Clientes:pagina"};
    // The order matters: the formats are read by code and compared as a whole list, so a missing,
    // extra or misplaced one fails.
    const QStringList formatos =
        QStringList{"Tickets de Venta:ticket", "Facturas de Venta:pagina", "Ingresos:pagina", "Gastos:pagina"} + documentos;
    struct Caso {
        const char* nombre;
        // What an earlier version left in the template.
        std::function<void(dao::Database&)> plantilla;
        QString caja;
        QStringList formatos;
    } casos[] = {
        {"ATemplateOfThisVersion", [](dao::Database&) {}, "1 - Caja Principal", formatos},
        {"ATemplateWithoutThem",
         [](dao::Database& m) {
             // Empties the tables in the template, so whatever the new company holds of them must
             // have been supplied by its creation.
             for (const char* t : {"Cajas", "Clientes", "Formatos Impresion Documentos", "Campos Impresion Documentos"})
                 m.Execute(QString("DELETE FROM [%1]").arg(t));
         },
         "1 - Caja Principal", formatos},
        // What the salon already made is kept: no second ticket format.
        {"ATemplateWithItsOwnTicketFormat",
         [](dao::Database& m) {
             m.Execute("DELETE FROM [Cajas]");
             m.Execute("INSERT INTO [Cajas] ([Codigo], [Nombre]) VALUES (7, 'Mostrador')");
             m.Execute("DELETE FROM [Formatos Impresion Documentos] WHERE [Codigo]<>1");
             // The one format kept is made a page format on purpose. If creation failed to
             // recognise it as the ticket's, a "Tickets de Venta:ticket" would turn up as an extra
             // entry.
             m.Execute("UPDATE [Formatos Impresion Documentos] SET [Fichero]='Tickets de Venta', [Ticket]=False");
         },
         "7 - Mostrador",
         QStringList{"Tickets de Venta:pagina", "Facturas de Venta:pagina", "Ingresos:pagina", "Gastos:pagina"} + documentos},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh template for each case, changed as the case says.
        for (const QString& f : QDir(CarpetaDatos()).entryList({"MODELO.MDB*"}))
            QFile::remove(RutaEnDatos(f));
        CrearBasesIniciales();
        {
            dao::Database modelo = dao::Database::OpenDatabase("MODELO.MDB");
            c.plantilla(modelo);
            // Closed so the changes are complete in the file before CrearEmpresa starts from it.
            modelo.Close();
        }
        QString fichero;
        {
            const pruebas::DialogosAceptarTodo aceptar;
            // Companies of earlier cases stay in the folder, so each case gets another code; the
            // returned name is used for that reason.
            fichero = CrearEmpresa("Salón Lucía", 2026);
        }
        const InicioEmpresa inicio = leerInicio(fichero);
        EXPECT_EQ(inicio.caja, c.caja);
        EXPECT_EQ(inicio.formatos, c.formatos);
        EXPECT_EQ(inicio.clienteTickets, 1);
        EXPECT_EQ(inicio.nombreClienteTickets, QString("Clientes varios"));
    }
}

TEST_F(Sesion, TheDaysAgendaListsItsSlotsInOrder)
{
    CrearBasesIniciales();
    dao::Database agenda = dao::Database::OpenDatabase("AGENDA.MDB");
    const QDate hoy(2026, 3, 9);
    // The later slot goes in first, and the third entry belongs to the next day: the text must put
    // 09:00 before 10:30 and leave out 08:30.
    pruebas::Insertar(agenda, "Agenda", {{"Fecha", QDateTime(hoy, QTime())}, {"Empleado", 1}, {"Linea", 5}, {"Hora", "10:30"}, {"Texto", "Mechas Rosa"}});
    pruebas::Insertar(agenda, "Agenda", {{"Fecha", QDateTime(hoy, QTime())}, {"Empleado", 1}, {"Linea", 2}, {"Hora", "09:00"}, {"Texto", "Corte Juan"}});
    pruebas::Insertar(agenda, "Agenda", {{"Fecha", QDateTime(hoy.addDays(1), QTime())}, {"Empleado", 1}, {"Linea", 1}, {"Hora", "08:30"}, {"Texto", "Otro día"}});
    agenda.Close();
    EXPECT_EQ(TextoAgendaDia(hoy), QString("AGENDA DEL DIA:\n\n09:00  Corte Juan\n10:30  Mechas Rosa"));
    // A day without entries gives no text at all, not even the heading.
    EXPECT_EQ(TextoAgendaDia(hoy.addDays(2)), QString());

    // An agenda that cannot be read is told, never shown as a free day.
    pruebas::RenombrarTabla(RutaEnDatos("AGENDA.MDB"), "Agenda", "Agenda fuera");
    EXPECT_THROW(TextoAgendaDia(hoy), std::exception);
    // The same failure through the caller: chequea_agenda_dia lets no exception out and shows one
    // error box, which needs this answer.
    dialogos().responder(Respuesta::Aceptar);
    chequea_agenda_dia();
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].startsWith("Se ha producido el error")) << dialogos().textos()[0].toStdString();
}

// One exit: the two settings and the flag that go in, then whether the question and the backup are
// expected. An empty text in "copias" still makes a backup; only "No" among these cases prevents
// it.
struct CasoSalida {
    const char* nombre;
    const char* atajo;
    bool salirRegistro;
    const char* copias;
    bool pregunta;
    bool copia;
};

TEST_F(Sesion, TheExitAsksWritesTheEventAndBacksUpAsTheSettingsSay)
{
    const CasoSalida casos[] = {
        {"normal", "", false, "", true, true},
        {"sin copia", "", false, "No", true, false},
        {"copia con Si", "", false, "Si", true, true},
        {"atajo", "1", false, "", false, true},
        {"reinicio", "", true, "", false, true},
    };
    UsuarioActual = "ana";
    for (const CasoSalida& c : casos) {
        dialogos().reiniciar();
        // Backups of the previous case would otherwise be taken for this one's.
        QDir(RutaEnDatos("COPIAS")).removeRecursively();
        const AjusteTemporal atajo("Opciones", "Atajo", c.atajo);
        const AjusteTemporal copias("OpcionesTPV", "CopiasSeguridadAutomaticas", c.copias);
        // An answer is queued only where the question is due, so none is left over from a case
        // that exits without asking.
        if (c.pregunta)
            dialogos().responder(Respuesta::Si);
        bool despues = false, copiaAntes = false;
        PasosSalida pasos;
        pasos.SalirRegistro = c.salirRegistro;
        // Looks for the ZIP at the very moment the last step runs, which proves the order: the
        // backup is finished before "despues", not merely by the end.
        pasos.despues = [&] {
            despues = true;
            copiaAntes = !QDir(RutaEnDatos("COPIAS")).entryList({"*.ZIP", "*.zip"}).isEmpty();
        };
        EXPECT_TRUE(SecuenciaSalida(pasos)) << c.nombre;
        EXPECT_EQ(!dialogos().preguntas().empty(), c.pregunta) << c.nombre;
        if (c.pregunta) {
            EXPECT_EQ(dialogos().preguntas()[0].texto, QString("¿Está seguro de que quiere\nabandonar la aplicación?"));
        }
        EXPECT_TRUE(despues) << c.nombre;
        EXPECT_EQ(copiaAntes, c.copia) << c.nombre;
    }
    // The log is not emptied between cases, so five exits leave five events, with or without a
    // question.
    EXPECT_EQ(eventos().size(), std::size(casos));
}

TEST_F(Sesion, NoToTheQuestionOrAWindowThatStaysOpenCancelsTheExit)
{
    UsuarioActual = "ana";
    int cerradas = 0;
    PasosSalida pasos;
    // Answering false stands for a window that refuses to close; the counter shows whether the
    // sequence got that far.
    pasos.cerrarVentanas = [&] { ++cerradas; return false; };
    pasos.despues = [] { ADD_FAILURE() << "the exit went on"; };
    dialogos().responder(Respuesta::No);
    EXPECT_FALSE(SecuenciaSalida(pasos));
    // A No stops the exit before any window is told to close.
    EXPECT_EQ(cerradas, 0);
    dialogos().responder(Respuesta::Si);
    EXPECT_FALSE(SecuenciaSalida(pasos));
    EXPECT_EQ(cerradas, 1);
    // The backup comes after the windows, so an exit stopped by one of them makes none.
    EXPECT_FALSE(QDir(RutaEnDatos("COPIAS")).exists());
    // The log-out was written both times, before the question.
    const std::vector<std::pair<QString, QString>> esperados = {{"ana", "Salida"}, {"ana", "Salida"}};
    EXPECT_EQ(eventos(), esperados);
}

TEST_F(Sesion, WithoutACompanyTheExitWritesNothingAndMakesNoBackup)
{
    FicheroEmpresa.clear();
    UsuarioActual = "ana";
    dialogos().responder(Respuesta::Si);
    // Steps left unset are skipped: the sequence completes with no callback given.
    EXPECT_TRUE(SecuenciaSalida({}));
    EXPECT_FALSE(QDir(RutaEnDatos("COPIAS")).exists());
    // Put back before the log is read, so the check looks at the fixture's company and finds that
    // nothing was written there.
    FicheroEmpresa = "01.MDB";
    EXPECT_TRUE(eventos().empty());
}

} // namespace
