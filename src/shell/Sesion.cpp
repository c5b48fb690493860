/*
 * Runs the log-in, the choice and upkeep of companies, the day's agenda and the exit without
 * owning a window. Its steps share global state: UsuarioActual, FicheroEmpresa, CodigoEmpresa and
 * the shared connection BaseDatosEmpresaAbierta. A user has to be set before a company is opened,
 * because AbrirEmpresa logs the entry under UsuarioActual. The log-in and the opening change the
 * globals first, check the password next, and put the former values back on a refusal. Failures of
 * the user log and of the agenda at opening are shown and passed over, while errors in the users
 * database or in creating a company reach the caller.
 */
#include "shell/Sesion.h"


#include "company/modCrearEmpresa.h"
#include "compliance/LogUsuarios.h"
#include "core/AyudasDao.h"
#include "core/BasesEmpresa.h"
#include "core/Contrasenas.h"
#include "core/Dialogos.h"
#include "core/DialogosComunes.h"
#include "core/MenusPrincipales.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/Rutas.h"
#include "core/modCopiaSeguridad.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "schema/DatosIniciales.h"
#include "schema/Esquema.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace brv {
namespace {

// Settings section read both for the order of the company list and for the agenda at opening.
const QString kTpv = QStringLiteral("OpcionesTPV");

// Opens the users database shared and writable, with its password in the connect string. The
// caller gets a connection of its own and closes it when done.
dao::Database abrirUsuarios()
{
    return dao::Database::OpenDatabase(QString::fromLatin1(kBaseUsuarios), false, false,
                                       QStringLiteral(";PWD=") + ClaveBaseUsuarios);
}

// Writes one user event; a failure is shown and the caller goes on, since
// the log-in or exit it accompanies must not be stopped by the log.
void registrarEvento(const QString& usuario, const QString& accion)
{
    try {
        // The name is passed in because EntrarComoUsuario logs the former user's exit when
        // UsuarioActual already holds the new one.
        registrarLogUsuario(usuario, kEventoLogin, accion, QString());
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// A company file's code, name or year; "" when the file cannot be read.
QString descripcion(const QString& fichero, qint16 campo)
{
    // The file name in parentheses is taken as the mark of an unreadable file: for X.MDB the
    // answer "(X.MDB)" becomes an empty text.
    const QString texto = LeerDescripcionEmpresa(fichero, false, campo);
    return texto == QLatin1Char('(') + fichero + QLatin1Char(')') ? QString() : texto;
}

// The three files of a database: the file and its journal companions.
const QStringList& companeros()
{
    // The empty suffix stands for the database itself and comes first. EliminarEmpresa also uses
    // it to tell the file that must exist from the companions that may be absent.
    static const QStringList c = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};
    return c;
}

} // namespace

// ---- Log-in -------------------------------------------------------------

std::vector<UsuarioBoton> CargarUsuarios()
{
    dao::Database bd = abrirUsuarios();
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("Usuarios"), dao::dbOpenTable);
    // The rows come in the order of this index. Appending them to two lists keeps that order, so
    // neither group needs sorting.
    rs.setIndex(0);
    std::vector<UsuarioBoton> admins, otros;
    static const char* derechos[] = {"C161", "C162", "C163", "C164"};
    for (; !rs.Eof(); rs.MoveNext()) {
        // One missing right out of the four is enough to place the user in the second group.
        bool todos = true;
        for (const char* d : derechos)
            todos = todos && rs(QString::fromLatin1(d)).toBool();
        UsuarioBoton u{rs(QStringLiteral("Usuario")).toString(), rs(QStringLiteral("Nombre")).toString()};
        (todos ? admins : otros).push_back(u);
    }
    detalle::CerrarSinError(rs, &bd);
    admins.insert(admins.end(), otros.begin(), otros.end());
    return admins;
}

bool EntrarComoUsuario(const QString& usuario)
{
    const QString previo = UsuarioActual;
    // The new name is already in place while the events are written and the password is asked,
    // hence the copy in `previo`.
    UsuarioActual = usuario;
    // Without an open company no event is written here; AbrirEmpresa writes the entry later.
    // Choosing the same user again writes none either.
    if (!FicheroEmpresa.isEmpty() && usuario != previo) {
        registrarEvento(previo, kAccionSalida);
        registrarEvento(usuario, kAccionEntrada);
    }
    if (!ComprobarClaveUsuario(usuario)) {
        UsuarioActual = previo;
        return false;
    }
    if (MenusVentanaPrincipal)
        MenusVentanaPrincipal->setCaption(CaptionSesion());
    return true;
}

void CancelarSeleccionUsuario()
{
    // The placeholder is not empty, so the main window's activation, which asks for a user when
    // the name is empty, can tell a cancelled log-in from one not yet asked.
    if (UsuarioActual.isEmpty())
        UsuarioActual = kNingunUsuario;
}

void CrearPrimerUsuario(const QString& usuario, const QString& nombre, const QString& contrasena)
{
    if (usuario.trimmed().isEmpty())
        throw ErrorNumerado(3315, QStringLiteral("El nombre del usuario no puede estar vacío"));
    dao::Database bd = abrirUsuarios();
    // The count and the insert share one transaction, so the check that the table is empty belongs
    // to the same unit of work as the new row.
    bd.Transaccion([&] {
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM [Usuarios]"));
        const bool hay = rs(QStringLiteral("N")).toInt() > 0;
        // Closed before the possible throw, so the recordset is done with on both paths.
        rs.Close();
        if (hay)
            throw ErrorNumerado(3022, QStringLiteral("Ya hay usuarios: el primero solo se crea en una base vacía"));
        QStringList columnas = {QStringLiteral("[Usuario]"), QStringLiteral("[Nombre]"), QStringLiteral("[Contraseña]")};
        QVariantList valores = {usuario.trimmed(), nombre.trimmed(),
                                contrasena.isEmpty() ? QString() : CifrarContrasena(contrasena)};
        // The rights come from the schema's own list, so a right added there is granted here with
        // no change. Columns and values must grow together, because the values are bound by
        // position.
        for (const QString& codigo : esquema::CodigosPermiso()) {
            columnas << QLatin1Char('[') + codigo + QLatin1Char(']');
            valores << true;
        }
        QStringList marcas;
        // One mark for each column: the three fixed ones and, say, two rights give "?,?,?,?,?".
        for (qsizetype i = 0; i < columnas.size(); ++i)
            marcas << QStringLiteral("?");
        bd.Execute(QStringLiteral("INSERT INTO [Usuarios] (") + columnas.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                       + marcas.join(QLatin1Char(',')) + QLatin1Char(')'),
                   valores);
    });
    bd.Close();
}

// ---- Companies ----------------------------------------------------------

bool OrdenarEmpresasPorAnio()
{
    return LeerConfiguracion(kTpv, QStringLiteral("NoMostrarSeleccionEmpresa")) == QLatin1String("No")
           && !PedirEmpresaAlIniciar;
}

std::vector<FilaEmpresa> ListarEmpresas(bool porAnio)
{
    std::vector<FilaEmpresa> filas;
    // SiguienteBaseEmpresa takes no argument and keeps its place in this global; setting it to 0
    // starts the walk at the first file. An empty name ends it.
    IndiceBasesEmpresa = 0;
    for (QString fichero = SiguienteBaseEmpresa(); !fichero.isEmpty(); fichero = SiguienteBaseEmpresa())
        filas.push_back({descripcion(fichero, 1), descripcion(fichero, 2), descripcion(fichero, 3), fichero});
    // The comparison is between texts, descending: "2024" comes before "2023", but "9" would come
    // before "10". Unreadable files have an empty year and fall to the end of the list by year.
    // Equal years keep the order in which the files were found.
    std::stable_sort(filas.begin(), filas.end(), [porAnio](const FilaEmpresa& a, const FilaEmpresa& b) {
        return porAnio ? a.Anio > b.Anio : a.Fichero > b.Fichero;
    });
    return filas;
}

bool AbrirEmpresa(const FilaEmpresa& fila, const QString& tituloVentana)
{
    const QString previo = FicheroEmpresa;
    const QString codigoPrevio = CodigoEmpresa;
    // The shared connection still points to the former company, so it is closed before the globals
    // name another one.
    if (BaseDatosEmpresaAbierta.isOpen())
        BaseDatosEmpresaAbierta.Close();
    FicheroEmpresa = fila.Fichero;
    CodigoEmpresa = fila.Codigo;
    // Takes no arguments, so both globals must be set before the call; the same holds for the
    // reload after a refusal.
    CargarDatosEmpresa();
    if (!ComprobarClaveEmpresa()) {
        Mensaje(QStringLiteral("Contraseña de empresa incorrecta."), Botones::Aceptar, Icono::Informacion, tituloVentana);
        FicheroEmpresa = previo;
        CodigoEmpresa = codigoPrevio;
        // At the first selection there is no former company, and so nothing to load again.
        if (!previo.isEmpty())
            CargarDatosEmpresa();
        // The caption names the company that stays open, not the refused one.
        if (MenusVentanaPrincipal)
            MenusVentanaPrincipal->setCaption(CaptionSesion());
        QCoreApplication::processEvents();
        return false;
    }
    // Reached only once the password is accepted, so a refused company is neither logged nor
    // remembered as the last one.
    registrarEvento(UsuarioActual, kAccionEntrada);
    GuardarConfiguracion(QStringLiteral("Empresa"), QStringLiteral("ultima"), fila.Fichero);
    if (MenusVentanaPrincipal)
        MenusVentanaPrincipal->setCaption(CaptionSesion());
    AbrirBaseDatosEmpresaAbierta();
    if (LeerConfiguracion(kTpv, QStringLiteral("MostrarAgendaInicio")) == QLatin1String("Si"))
        chequea_agenda_dia();
    return true;
}

QString NombreEmpresaApartada(const QString& fichero, const QDateTime& momento)
{
    // Only the year is padded. For X.MDB on 5 March 2024 at 09:07:02 the parts are 2024, 3, 5, 9,
    // 7 and 2, which gives "202435972_X.MDB".
    const QDate d = momento.date();
    const QTime t = momento.time();
    return QString::number(d.year()).rightJustified(4, QLatin1Char('0')) + QString::number(d.month())
           + QString::number(d.day()) + QString::number(t.hour()) + QString::number(t.minute())
           + QString::number(t.second()) + QLatin1Char('_') + fichero;
}

ResultadoEliminar EliminarEmpresa(const FilaEmpresa& fila, const QString& tituloVentana)
{
    if (Mensaje(QStringLiteral("¿Está seguro de que desea borrar la empresa? Una vez que haya sido eliminada los "
                               "cambios no podrán deshacerse."),
                Botones::SiNo, Icono::Exclamacion)
        != Respuesta::Si)
        return ResultadoEliminar::NoConfirmado;
    // Case is ignored, so the open company is recognised even if its name is written with other
    // capitals.
    if (fila.Fichero.compare(FicheroEmpresa, Qt::CaseInsensitive) == 0) {
        Mensaje(QStringLiteral("Imposible eliminar la empresa activa."), Botones::Aceptar, Icono::Informacion,
                tituloVentana);
        return ResultadoEliminar::EmpresaActiva;
    }
    // Taken once, before the loop, so the database and its journals keep a common name; SQLite
    // finds the journals by the database's name plus the suffix.
    const QString nuevo = NombreEmpresaApartada(fila.Fichero, QDateTime::currentDateTime());
    for (const QString& resto : companeros()) {
        const QString origen = RutaEnDatos(fila.Fichero + resto);
        // Only a companion may be missing. A missing database goes on to the rename, which fails
        // and throws.
        if (!resto.isEmpty() && !QFile::exists(origen))
            continue;
        // QFile::rename does not overwrite: it also fails when the target name already exists.
        if (!QFile::rename(origen, RutaEnDatos(nuevo + resto)))
            throw ErrorNumerado(75, QStringLiteral("No se puede cambiar el nombre del fichero ") + fila.Fichero);
    }
    Mensaje(QStringLiteral("Empresa ") + fila.Codigo + QStringLiteral(" - ") + fila.Nombre
                + QStringLiteral(" eliminada correctamente."),
            Botones::Aceptar, Icono::Informacion, tituloVentana);
    return ResultadoEliminar::Eliminada;
}

QString CrearEmpresa(const QString& nombre, int anio)
{
    const QString limpio = nombre.trimmed();
    if (limpio.isEmpty())
        throw ErrorNumerado(3315, QStringLiteral("El nombre de la empresa no puede estar vacío"));
    const int codigo = SiguienteCodigoEmpresa().toInt();
    // A proposed code that is already in use means that no free one was left.
    if (ExisteBaseEmpresa(codigo))
        throw ErrorNumerado(58, QStringLiteral("Ya existen todas las empresas posibles (01 a 99)"));
    return CrearFicheroEmpresa(kPlantillaEmpresa, codigo, [&](dao::Database& bd) {
        // The six marks take, in order, the code, the name twice (also as company name for
        // invoices), the year, and the general customer for tickets and for card sales. Names are
        // cut to 40 characters.
        bd.Execute(QStringLiteral("INSERT INTO [Datos Empresa] ([Codigo], [Nombre], [Razon Social], [Año], "
                                  "[Decimales Pesetas], [Decimales Euros], [Decimales Cantidades], "
                                  "[Decimales Descuento], [Moneda Principal], [Dual], [Avisar Riesgo], "
                                  "[Actualizar PVP], [Contraseña], [Carpeta Imagenes], [Cliente Tickets], "
                                  "[Cliente Tarjeta], [Caja Recibos], [Caja Pagos], [Estado], "
                                  "[Importe minimo Fac Simpl], [Importe minimo Fac]) "
                                  "VALUES (?, ?, ?, ?, 0, 2, 2, 2, 2, False, False, False, '', '', ?, ?, 0, 0, "
                                  "'Pendiente', 400, 3000)"),
                   {codigo, limpio.left(40), limpio.left(40), anio, esquema::kClienteVarios, esquema::kClienteVarios});
        // The Spanish VAT rates with their equivalence surcharges.
        const struct {
            int codigo;
            const char* nombre;
            // Both are percentages: under code 1 a base of 100 carries 21 of tax and 5.2 of
            // surcharge.
            double iva, recargo;
        } tipos[] = {{1, "General", 21, 5.2}, {2, "Reducido", 10, 1.4}, {3, "Superreducido", 4, 0.5}, {4, "Exento", 0, 0}};
        for (const auto& t : tipos)
            bd.Execute(QStringLiteral("INSERT INTO [Tipos de Impuestos] ([Codigo], [Nombre], [IVA], [Recargo]) "
                                      "VALUES (?, ?, ?, ?)"),
                       {t.codigo, QString::fromUtf8(t.nombre), t.iva, t.recargo});
    });
}

QString TextoAgendaDia(const QDate& dia)
{
    QString lineas;
    dao::Database bd = dao::Database::OpenDatabase(QStringLiteral("AGENDA.MDB"));
    // A date between # signs is read month first: 5 March 2024 must be written #03/05/2024#,
    // whatever the computer's regional format.
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Agenda] WHERE [Fecha]=#")
                                         + dia.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("# ORDER BY [Linea]"));
    // Each appointment starts with its own line break. The title ends with another, which leaves a
    // blank line between title and list.
    for (; !rs.Eof(); rs.MoveNext())
        lineas += QLatin1Char('\n') + FormatearValor(rs(QStringLiteral("Hora"))) + QStringLiteral("  ")
                  + FormatearValor(rs(QStringLiteral("Texto")));
    rs.Close();
    bd.Close();
    return lineas.isEmpty() ? QString() : QStringLiteral("AGENDA DEL DIA:\n") + lineas;
}

void chequea_agenda_dia()
{
    // An agenda that cannot be read is told, never shown as a day without
    // appointments.
    QString texto;
    // Caught here so that AbrirEmpresa, which calls this as its last step, still answers true for
    // a company that is already open.
    try {
        texto = TextoAgendaDia(QDate::currentDate());
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    if (!texto.isEmpty())
        Mensaje(texto, Botones::Aceptar, Icono::Informacion);
}

// ---- Exit ---------------------------------------------------------------

bool SecuenciaSalida(const PasosSalida& pasos)
{
    registrarEvento(UsuarioActual, kAccionSalida);
    // Any value other than "1", a missing one included, asks the question; a restart skips it
    // because the user has already confirmed the change of company.
    const bool preguntar = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("Atajo")) != QLatin1String("1")
                           && !pasos.SalirRegistro;
    if (preguntar && Mensaje(QStringLiteral("¿Está seguro de que quiere\nabandonar la aplicación?"), Botones::SiNo,
                             Icono::Pregunta)
                         != Respuesta::Si)
        return false;
    // Each child window is asked through its own close, so each one asks
    // its save question; one that stays open stops the exit.
    if (pasos.cerrarVentanas && !pasos.cerrarVentanas())
        return false;
    // Past the windows nothing cancels the exit any more: a failure of the cash machine is shown
    // and the sequence goes on.
    if (LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ActivarCashLogy")) == QLatin1String("Si")
        && pasos.cerrarCashlogy) {
        try {
            pasos.cerrarCashlogy();
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    }
    // Comes after the windows have closed, so they have saved their changes, and before `despues`,
    // which may start another copy of the program.
    CopiaSeguridadAutomatica();
    if (pasos.despues)
        pasos.despues();
    return true;
}

QString TextoCambioEmpresa()
{
    // Shown by the main window with accept and cancel; accepting restarts the program.
    return QStringLiteral("    Puede cerrar esta empresa y abrir una nueva, o puede mantenerla abierta y abrir otra vez "
                          "el programa, eligiendo otra empresa diferente. \r\n\r\n¿Desea que cerremos el programa?");
}

} // namespace brv
