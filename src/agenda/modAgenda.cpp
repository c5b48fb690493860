/*
 * Stores the agenda's appointments and tasks by day and converts between a slot's line number and
 * its time. A line has a time only through the hours in force on its day, so the agenda records
 * from which day on which hours apply, with the settings' hours as the fallback. Changing the
 * hours first works out where the appointments from today on would land, refuses if one would lose
 * its time, and then moves them and records the new hours in one transaction. The functions at the
 * end tie this to the options screen, checking first and saving afterwards.
 */
#include "agenda/modAgenda.h"

#include "core/LimitesValores.h"
#include "core/ModEmpresa.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/modFormatos.h"
#include "core/modTelefonos.h"
#include "platform/dao/FechaHora.h"
#include "platform/settings/Configuracion.h"
#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"

#include <QFile>
#include <QHash>

#include <optional>

namespace brv {

namespace {

const QString kOpciones = QStringLiteral("Opciones");
const QString kTablaHoras = QStringLiteral("HorasAgenda");
constexpr qint64 kSegundosDia = 24 * 60 * 60;
// The first slots listed when a change of the hours is refused, and the
// characters of each line: the box stays within the screen.
constexpr size_t kCitasListadas = 10;
constexpr qsizetype kLargoLineaCita = 90;

// The day as the half-open range of its moments, so that a time of day
// stored with a date by another program still belongs to it.
QVariantList rangoDia(const QDate& fecha)
{
    // For 5 March the range runs from 5 March 00:00 up to, but not including, 6 March 00:00. The
    // two values fill the pair of date placeholders in the queries below.
    const QDateTime desde = dao::FechaHora(fecha);
    return {desde, desde.addDays(1)};
}

// An hour as the settings keep it, its seconds only when it has them.
QString textoHora(const QTime& t)
{
    return t.toString(t.second() != 0 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

std::optional<QTime> leerHora(const QString& texto)
{
    // Accepts texts such as "9:30" or "9:30:15", with blanks around them. Anything else, "24:00"
    // included, gives no value.
    const QString t = texto.trimmed();
    for (const char* formato : {"H:mm", "H:mm:ss"}) {
        const QTime h = QTime::fromString(t, QString::fromLatin1(formato));
        if (h.isValid())
            return h;
    }
    return std::nullopt;
}

// One period of hours: it applies from its day until the day of the next entry.
struct HorasDesde {
    QDate desde;
    HorasAgenda horas;
};

// The hours recorded, from the earliest day; none while the table is
// missing (an agenda of an earlier version) or empty.
std::vector<HorasDesde> leerHorasRegistradas(dao::Database& agenda)
{
    std::vector<HorasDesde> r;
    if (!agenda.existeTabla(kTablaHoras))
        return r;
    // The order by day matters, because horasEn takes the last entry that is not later than the
    // date.
    agenda.CadaFila(QStringLiteral("SELECT [Desde], [Inicio], [Fin], [Intervalo] FROM [HorasAgenda] ORDER BY [Desde]"),
                    {}, [&r](const dao::FilaLeida& f) {
                        const QDate desde = f.value(0).toDateTime().date();
                        // Stored hours pass through the same parser as the settings. That also
                        // restores the midnight mark of the end hour, which is not a column of its
                        // own. The interval is read as a number and turned back into text for it.
                        const LecturaHorasAgenda l =
                            HorasAgendaDe(f.texto(1), f.texto(2), QString::number(qint64(f.doble(3))));
                        // Unreadable stored hours stop the read. Falling back to default hours
                        // would give the appointments of those days other times than they were
                        // made for.
                        if (!l.rechazados.isEmpty())
                            throw DatoNoValido(QStringLiteral("Las horas que la agenda guarda desde el %1 no son "
                                                              "válidas (%2).")
                                                   .arg(FormatearValor(desde), l.rechazados.join(QStringLiteral(", "))));
                        r.push_back({desde, l.horas});
                    });
    return r;
}

const HorasAgenda& horasEn(const std::vector<HorasDesde>& registradas, const QDate& fecha,
                           const HorasAgenda& configuradas)
{
    // With entries from 1 January and 1 June, 10 March takes the first and 1 June already the
    // second; a date before both takes the settings' hours. The result refers into the arguments,
    // so they must outlive it.
    const HorasAgenda* h = &configuradas;
    for (const HorasDesde& r : registradas)
        if (r.desde <= fecha)
            h = &r.horas;
    return *h;
}

void registrarHoras(dao::Database& agenda, const QDate& desde, const HorasAgenda& h)
{
    agenda.Execute(QStringLiteral("INSERT INTO [HorasAgenda] ([Desde], [Inicio], [Fin], [Intervalo]) VALUES (?, ?, ?, ?)"),
                   {dao::FechaHora(desde), textoHora(h.inicio), textoHora(h.fin), h.intervalo});
}

// The hours recorded; an agenda that recorded none records now that every
// day stood on the settings' hours until then. Inside the caller's
// transaction.
std::vector<HorasDesde> horasRegistradas(dao::Database& agenda, const HorasAgenda& configuradas)
{
    pasos::CrearTablaSiFalta(agenda, esquema::TablaHorasAgenda());
    std::vector<HorasDesde> registradas = leerHorasRegistradas(agenda);
    if (registradas.empty()) {
        registrarHoras(agenda, FechaMinimaValida(), configuradas);
        // Mirrors the row just inserted, so the table need not be read again.
        registradas.push_back({FechaMinimaValida(), configuradas});
    }
    return registradas;
}

} // namespace

bool HuecoNoDisponible(const QString& texto) { return texto == kTextoNoDisponible; }

bool CeldaAgendaVacia(const QString& texto) { return texto.trimmed().isEmpty(); }

// The text is description, client and notes, split at the first two line breaks; later breaks stay
// in the notes. "Corte\nCliente 7\nNota" gives those three parts. Without a break all parts are
// empty, and with just one the description alone is filled.
PartesCita PartesDeCita(const QString& texto)
{
    PartesCita p;
    const qsizetype primero = texto.indexOf(QLatin1Char('\n'));
    if (primero < 0)
        return p;
    p.descripcion = texto.left(primero);
    const QString resto = texto.mid(primero + 1);
    const qsizetype segundo = resto.indexOf(QLatin1Char('\n'));
    if (segundo >= 0) {
        p.cliente = resto.left(segundo);
        p.notas = resto.mid(segundo + 1);
    }
    return p;
}

// The inverse of PartesDeCita as long as description and client contain no line break. Both breaks
// are written even when the parts are empty.
QString ComponerCita(const PartesCita& p)
{
    return p.descripcion + QLatin1Char('\n') + p.cliente + QLatin1Char('\n') + p.notas;
}

LecturaHorasAgenda HorasAgendaDe(const QString& inicio, const QString& fin, const QString& intervalo)
{
    LecturaHorasAgenda r;
    QStringList rechazados;
    HorasAgenda h;
    // A blank setting is not an error: the default of HorasAgenda stays. The same holds for the
    // start and the end below.
    if (!intervalo.trimmed().isEmpty()) {
        bool numero = false;
        const int minutos = intervalo.trimmed().toInt(&numero);
        // Zero and negative intervals are refused because the line arithmetic divides by the
        // interval.
        if (!numero || minutos <= 0)
            rechazados << QStringLiteral("el intervalo «%1»").arg(intervalo);
        else
            h.intervalo = minutos;
    }
    if (!inicio.trimmed().isEmpty()) {
        if (const auto t = leerHora(inicio))
            h.inicio = *t;
        else
            rechazados << QStringLiteral("la hora de inicio «%1»").arg(inicio);
    }
    if (!fin.trimmed().isEmpty()) {
        if (const auto t = leerHora(fin)) {
            h.fin = *t;
            // An end of 00:00 is taken as the midnight that closes the day, not the one that opens
            // it; FilasHuecos reads this mark.
            h.finMedianoche = *t == QTime(0, 0);
        } else {
            rechazados << QStringLiteral("la hora de fin «%1»").arg(fin);
        }
    }
    // All or nothing: one rejected value discards the others as well, and r.horas keeps its
    // defaults. The rejections are gathered first, so the notice names them together with the
    // hours used instead.
    if (rechazados.isEmpty()) {
        r.horas = h;
        return r;
    }
    r.rechazados = rechazados;
    r.aviso = AvisoHorasAgenda(rechazados, r.horas);
    return r;
}

QString AvisoHorasAgenda(const QStringList& rechazados, const HorasAgenda& mostradas)
{
    return QStringLiteral("Las horas de la agenda de la configuración no son válidas (%1): se muestra la agenda %2.")
        .arg(rechazados.join(QStringLiteral(", ")), TextoHorasAgenda(mostradas));
}

QString TextoHorasAgenda(const HorasAgenda& h)
{
    return QStringLiteral("de %1 a %2 cada %3 minutos").arg(textoHora(h.inicio), textoHora(h.fin)).arg(h.intervalo);
}

LecturaHorasAgenda LeerHorasAgenda()
{
    return HorasAgendaDe(LeerConfiguracion(kOpciones, QStringLiteral("AgendaHoraInicio")),
                         LeerConfiguracion(kOpciones, QStringLiteral("AgendaHorafin")),
                         LeerConfiguracion(kOpciones, QStringLiteral("AgendaIntervalo")));
}

int FilasHuecos(const HorasAgenda& h)
{
    // Exact to the second from the day's midnight; an end at midnight is one
    // minute past it, on the next day.
    if (h.intervalo <= 0)
        return 0;
    const qint64 inicio = h.inicio.msecsSinceStartOfDay() / 1000;
    // From 9:00 to midnight every 30 minutes: 86400 + 60 - 32400 = 54060 seconds, 54060 / 1800 =
    // 30, plus 1 gives 31 lines, the last one at midnight itself.
    const qint64 fin = h.finMedianoche ? kSegundosDia + 60 : h.fin.msecsSinceStartOfDay() / 1000;
    // An end before the start gives no lines; an end equal to it gives one.
    if (fin < inicio)
        return 0;
    // The 1 counts the slot at the start: 9:00 to 20:00 every 30 minutes is 39600 / 1800 + 1 = 23
    // lines. A remainder is cut off, so no slot lies beyond the end.
    return int((fin - inicio) / (qint64(h.intervalo) * 60) + 1);
}

qint64 SegundosDeLinea(const HorasAgenda& h, int linea)
{
    return h.inicio.msecsSinceStartOfDay() / 1000 + qint64(linea - 1) * h.intervalo * 60;
}

int LineaDeSegundos(const HorasAgenda& h, qint64 segundos)
{
    if (h.intervalo <= 0)
        return 0;
    const qint64 desdeInicio = segundos - h.inicio.msecsSinceStartOfDay() / 1000;
    const qint64 paso = qint64(h.intervalo) * 60;
    if (desdeInicio < 0 || desdeInicio % paso != 0)
        return 0;
    const qint64 linea = desdeInicio / paso + 1;
    // A time that falls on the step but past the last slot has no line either.
    return linea <= FilasHuecos(h) ? int(linea) : 0;
}

QStringList EtiquetasHuecos(const HorasAgenda& h)
{
    QStringList etiquetas;
    const int filas = FilasHuecos(h);
    // The remainder by the day's seconds turns a slot at 86400 into "00:00".
    for (int linea = 1; linea <= filas; ++linea)
        etiquetas << QTime(0, 0).addSecs(int(SegundosDeLinea(h, linea) % kSegundosDia)).toString(QStringLiteral("HH:mm"));
    return etiquetas;
}

// A stored width below the minimum is replaced by a default, not raised to the minimum: 150
// becomes 600 for column 0 and 2500 for the others.
int AnchoColumnaAgenda(int columna)
{
    const int ancho = ConvertirTextoALong(
        LeerConfiguracion(kOpciones, QStringLiteral("AnchoCol%1Agenda").arg(columna)));
    if (columna == 0)
        return ancho < 160 ? 600 : ancho;
    return ancho < 200 ? 2500 : ancho;
}

void GuardarAnchoColumnaAgenda(int columna, int twips)
{
    GuardarConfiguracion(kOpciones, QStringLiteral("AnchoCol%1Agenda").arg(columna), FormatearValor(twips));
}

std::vector<EmpleadoAgenda> LeerEmpleadosAgenda(dao::Database& empresa)
{
    std::vector<EmpleadoAgenda> r;
    empresa.CadaFila(QStringLiteral("SELECT [Codigo], [Nombre] FROM [Empleados] ORDER BY [Codigo]"), {},
                     [&r](const dao::FilaLeida& f) {
                         const QVariant codigo = f.value(0);
                         r.push_back({qint32(codigo.toLongLong()),
                                      FormatearValor(codigo) + QStringLiteral(" - ") + FormatearValor(f.value(1))});
                     });
    return r;
}

// The query sets no order, so the callback must not depend on the sequence in which slots arrive.
void RecorrerCitasDia(dao::Database& agenda, const QDate& fecha,
                      const std::function<void(qint32 empleado, int linea, const QString& texto)>& cada)
{
    agenda.CadaFila(QStringLiteral("SELECT [Empleado], [Linea], [Texto] FROM [Agenda] "
                                   "WHERE [Fecha] >= ? AND [Fecha] < ?"),
                    rangoDia(fecha), [&cada](const dao::FilaLeida& f) {
                        cada(qint32(f.doble(0)), int(f.doble(1)), f.texto(2));
                    });
}

std::vector<CitaGuardada> LeerCitasDia(dao::Database& agenda, const QDate& fecha)
{
    std::vector<CitaGuardada> r;
    RecorrerCitasDia(agenda, fecha,
                     [&r](qint32 empleado, int linea, const QString& texto) { r.push_back({empleado, linea, texto}); });
    return r;
}

void GuardarHueco(dao::Database& agenda, const QDate& fecha, qint32 empleado, int linea, const QString& texto)
{
    if (!FechaValida(fecha))
        throw DatoNoValido(QStringLiteral("La fecha de la cita no es válida."));
    ExigirTexto(texto, QStringLiteral("El texto de la cita"), true);
    const QVariantList dia = rangoDia(fecha);
    // The check runs inside the transaction because horasRegistradas may itself create the table
    // and record the first hours; those writes belong with the slot's.
    agenda.Transaccion([&] {
        // Only a row of the day's grid: any other would be shown at no time.
        // The hours the row stands on are on record from the first slot on.
        const HorasAgenda configuradas = LeerHorasAgenda().horas;
        const int filas = FilasHuecos(horasEn(horasRegistradas(agenda, configuradas), fecha, configuradas));
        // A line past the end of the grid is refused for a text but allowed for an empty one, so
        // that an appointment left outside the day's hours can still be deleted.
        if (linea < 1 || (linea > filas && !CeldaAgendaVacia(texto)))
            throw DatoNoValido(QStringLiteral("La línea de la cita (%1) no es válida: la agenda de ese día tiene las "
                                              "líneas de la 1 a la %2.")
                                   .arg(linea)
                                   .arg(filas));
        // An empty cell has no row in the table, so saving a blank text deletes the slot;
        // BorrarHueco is built on this.
        if (CeldaAgendaVacia(texto)) {
            agenda.Execute(QStringLiteral("DELETE FROM [Agenda] WHERE [Fecha] >= ? AND [Fecha] < ? "
                                          "AND [Empleado] = ? AND [Linea] = ?"),
                           dia + QVariantList{empleado, linea});
            return;
        }
        // Updates first and inserts when no row was there. The search goes by the day's range, so
        // a row stored with a time of day is updated and does not get a second one beside it. The
        // values follow the order of the placeholders: text, range, employee, line.
        const long cambiadas =
            agenda.Execute(QStringLiteral("UPDATE [Agenda] SET [Texto] = ? WHERE [Fecha] >= ? AND [Fecha] < ? "
                                          "AND [Empleado] = ? AND [Linea] = ?"),
                           QVariantList{texto} + dia + QVariantList{empleado, linea});
        if (cambiadas == 0)
            agenda.Execute(QStringLiteral("INSERT INTO [Agenda] ([Fecha], [Empleado], [Linea], [Texto]) "
                                          "VALUES (?, ?, ?, ?)"),
                           {dao::FechaHora(fecha), empleado, linea, texto});
    });
}

void BorrarHueco(dao::Database& agenda, const QDate& fecha, qint32 empleado, int linea)
{
    GuardarHueco(agenda, fecha, empleado, linea, QString());
}

QStringList LeerTareasDia(dao::Database& agenda, const QDate& fecha)
{
    QStringList r;
    agenda.CadaFila(QStringLiteral("SELECT [Texto] FROM [Tareas] WHERE [Fecha] >= ? AND [Fecha] < ? ORDER BY [Linea]"),
                    rangoDia(fecha), [&r](const dao::FilaLeida& f) { r << f.texto(0); });
    return r;
}

void GuardarTareasDia(dao::Database& agenda, const QDate& fecha, const QStringList& tareas)
{
    if (!FechaValida(fecha))
        throw DatoNoValido(QStringLiteral("La fecha de las tareas no es válida."));
    // The texts are checked before the transaction starts, so a bad one is reported before the
    // day's tasks are deleted. The position passed along counts from 1.
    for (qsizetype i = 0; i < tareas.size(); ++i)
        ExigirTexto(tareas.at(i), QStringLiteral("La tarea"), true, int(i + 1));
    agenda.Transaccion([&] {
        // The day's tasks are replaced as a whole, so a task taken off the list also disappears
        // from the table.
        agenda.Execute(QStringLiteral("DELETE FROM [Tareas] WHERE [Fecha] >= ? AND [Fecha] < ?"), rangoDia(fecha));
        int linea = 0;
        for (const QString& t : tareas)
            if (!CeldaAgendaVacia(t))
                agenda.Execute(QStringLiteral("INSERT INTO [Tareas] ([Fecha], [Linea], [Texto]) VALUES (?, ?, ?)"),
                               {dao::FechaHora(fecha), linea++, t});
    });
}

void BorrarDiaAgenda(dao::Database& agenda, const QDate& fecha)
{
    // Appointments and tasks go in one transaction, so a day is not left half deleted.
    agenda.Transaccion([&] {
        agenda.Execute(QStringLiteral("DELETE FROM [Agenda] WHERE [Fecha] >= ? AND [Fecha] < ?"), rangoDia(fecha));
        agenda.Execute(QStringLiteral("DELETE FROM [Tareas] WHERE [Fecha] >= ? AND [Fecha] < ?"), rangoDia(fecha));
    });
}

QString DescribirCitaFuera(const CitaGuardada& cita, const QString& empleado, const HorasAgenda& horas)
{
    QString cuando = QStringLiteral("línea %1").arg(cita.linea);
    if (cita.linea >= 1) {
        const QTime hora = horas.inicio.addSecs(qint64(cita.linea - 1) * horas.intervalo * 60);
        cuando = hora.toString(QStringLiteral("HH:mm")) + QStringLiteral(" (") + cuando + QLatin1Char(')');
    }
    QString texto = cita.texto.trimmed();
    // Line breaks between the parts become slashes, so that an appointment takes up one line in a
    // list.
    texto.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    const QString quien = empleado.isEmpty() ? QStringLiteral("Empleado ") + FormatearValor(cita.empleado) : empleado;
    return quien + QStringLiteral(", ") + cuando + QStringLiteral(": ") + texto;
}

// ---- the hours the days are laid out on -------------------------------------------

namespace {

// A slot that moves: its day as stored, its employee, its row and the new one.
struct Traslado {
    // Kept as read from the table, not cut to the day, because trasladar finds the row again by
    // equality with this value.
    QVariant fecha;
    qint32 empleado = 0;
    int de = 0;
    int a = 0;
};

struct PlanCambio {
    std::vector<Traslado> traslados;
    std::vector<CitaDia> sinHueco;
    bool cambian = false; // whether some day from today on stands on other hours
};

PlanCambio planCambio(dao::Database& agenda, const std::vector<HorasDesde>& registradas,
                      const HorasAgenda& configuradas, const HorasAgenda& nuevas, const QDate& hoy)
{
    PlanCambio plan;
    // The days that matter are today, under the hours in force on it, and later periods already on
    // record. If they stand on the new hours there is nothing to move and the plan stays empty.
    plan.cambian = !(horasEn(registradas, hoy, configuradas) == nuevas);
    for (const HorasDesde& r : registradas)
        plan.cambian = plan.cambian || (r.desde > hoy && !(r.horas == nuevas));
    if (!plan.cambian)
        return plan;
    agenda.CadaFila(QStringLiteral("SELECT [Fecha], [Empleado], [Linea], [Texto] FROM [Agenda] WHERE [Fecha] >= ? "
                                   "ORDER BY [Fecha], [Empleado], [Linea]"),
                    {dao::FechaHora(hoy)}, [&](const dao::FilaLeida& f) {
                        const QDate dia = f.value(0).toDateTime().date();
                        const CitaGuardada cita{qint32(f.doble(1)), int(f.doble(2)), f.texto(3)};
                        const HorasAgenda& antes = horasEn(registradas, dia, configuradas);
                        // Days already laid out on the new hours keep their lines, and lines below
                        // 1 have no time to preserve.
                        if (antes == nuevas || cita.linea < 1)
                            return;
                        const int nueva = LineaDeSegundos(nuevas, SegundosDeLinea(antes, cita.linea));
                        if (nueva == 0) {
                            // One the agenda shows must keep its time; one it cannot
                            // show already stays where it is.
                            if (cita.linea <= FilasHuecos(antes))
                                plan.sinHueco.push_back({dia, cita, antes});
                            return;
                        }
                        // A slot whose number does not change is left out, so it costs no write.
                        if (nueva != cita.linea)
                            plan.traslados.push_back({f.value(0), cita.empleado, cita.linea, nueva});
                    });
    return plan;
}

void trasladar(dao::Database& agenda, const std::vector<Traslado>& traslados)
{
    // Each slot first to the negative of its new row, then to the row
    // itself, so that no two slots meet on one row on the way.
    const QString sql = QStringLiteral("UPDATE [Agenda] SET [Linea] = ? WHERE [Fecha] = ? AND [Empleado] = ? "
                                       "AND [Linea] = ?");
    for (const Traslado& t : traslados)
        agenda.Execute(sql, {-t.a, t.fecha, t.empleado, t.de});
    for (const Traslado& t : traslados)
        agenda.Execute(sql, {t.a, t.fecha, t.empleado, -t.a});
}

} // namespace

HorasAgenda HorasAgendaDia(dao::Database& agenda, const QDate& fecha, const HorasAgenda& configuradas)
{
    // Returned by value, because horasEn gives a reference into a list that ends with this
    // statement. This read does not create the table, unlike horasRegistradas.
    return horasEn(leerHorasRegistradas(agenda), fecha, configuradas);
}

std::vector<CitaDia> CitasSinHueco(dao::Database& agenda, const HorasAgenda& configuradas, const HorasAgenda& nuevas,
                                   const QDate& hoy)
{
    // Works out the same plan as the change itself but writes nothing, so it can serve as a check
    // beforehand.
    return planCambio(agenda, leerHorasRegistradas(agenda), configuradas, nuevas, hoy).sinHueco;
}

QString ListaCitasSinHueco(const std::vector<CitaDia>& citas, const NombreEmpleadoAgenda& nombre)
{
    QStringList lineas;
    for (size_t i = 0; i < citas.size() && i < kCitasListadas; ++i) {
        const CitaDia& c = citas[i];
        // The function for names may be empty; the description then falls back on the employee's
        // code.
        QString linea = FormatearValor(c.fecha) + QStringLiteral(", ") +
                        DescribirCitaFuera(c.cita, nombre ? nombre(c.cita.empleado) : QString(), c.horas);
        // Cut to 89 characters plus the ellipsis, which makes exactly 90.
        if (linea.size() > kLargoLineaCita)
            linea = linea.left(kLargoLineaCita - 1) + QStringLiteral("…");
        lineas << linea;
    }
    // With 13 appointments the first 10 are listed and this line announces the other 3.
    if (citas.size() > kCitasListadas)
        lineas << QStringLiteral("… y %1 citas más.").arg(citas.size() - kCitasListadas);
    return lineas.join(QLatin1Char('\n'));
}

namespace {

QString textoCambioRechazado(const HorasAgenda& nuevas, const std::vector<CitaDia>& sinHueco,
                             const NombreEmpleadoAgenda& nombre)
{
    return QStringLiteral("No se pueden cambiar las horas de la agenda a las %1: estas citas de hoy en adelante no "
                          "tendrían su hora en ella. Cámbielas de hora o bórrelas en la agenda antes de cambiar las "
                          "horas.\n\n")
               .arg(TextoHorasAgenda(nuevas)) +
           ListaCitasSinHueco(sinHueco, nombre);
}

} // namespace

void CambiarHorasAgenda(dao::Database& agenda, const HorasAgenda& configuradas, const HorasAgenda& nuevas,
                        const QDate& hoy, const NombreEmpleadoAgenda& nombre, const std::function<void()>& guardar)
{
    agenda.Transaccion([&] {
        // Makes sure the old hours are on record before new ones are added, so past days do not
        // slide onto the new settings.
        const std::vector<HorasDesde> registradas = horasRegistradas(agenda, configuradas);
        const PlanCambio plan = planCambio(agenda, registradas, configuradas, nuevas, hoy);
        // Refused before a single slot has moved.
        if (!plan.sinHueco.empty())
            throw DatoNoValido(textoCambioRechazado(nuevas, plan.sinHueco, nombre));
        if (plan.cambian) {
            trasladar(agenda, plan.traslados);
            // Periods from today on give way to one that starts today; earlier ones stay, so past
            // days keep their times. The deletion comes first because an entry for today may
            // already exist.
            agenda.Execute(QStringLiteral("DELETE FROM [HorasAgenda] WHERE [Desde] >= ?"), {dao::FechaHora(hoy)});
            registrarHoras(agenda, hoy, nuevas);
        }
        // Called even when no day changes its hours. It runs inside the transaction, so an
        // exception from it makes the whole change fail along with it.
        if (guardar)
            guardar();
    });
}

namespace {

// The hours typed in the options, when the agenda has anything to do with
// them: they read as hours and differ from the settings'.
std::optional<HorasAgenda> horasTecleadas(const QString& inicio, const QString& fin, const QString& intervalo)
{
    // No value means that the agenda has no part in the change: the texts do not read as hours,
    // they equal the settings, or there is no agenda file. The callers open the agenda after this
    // test has passed.
    const LecturaHorasAgenda nuevas = HorasAgendaDe(inicio, fin, intervalo);
    if (!nuevas.rechazados.isEmpty() || nuevas.horas == LeerHorasAgenda().horas ||
        !QFile::exists(RutaEnDatos(kBaseAgenda)))
        return std::nullopt;
    return nuevas.horas;
}

// Runs `fn` on "AGENDA.MDB", closed again on every way out.
void conAgenda(const std::function<void(dao::Database&)>& fn)
{
    dao::Database agenda = AbrirBaseAgenda();
    try {
        fn(agenda);
    } catch (...) {
        agenda.Close();
        throw;
    }
    agenda.Close();
}

NombreEmpleadoAgenda nombresEmpresa()
{
    QHash<qint32, QString> nombres;
    try {
        for (const EmpleadoAgenda& e : LeerEmpleadosAgenda(AbrirBaseDatosEmpresaAbierta()))
            nombres.insert(e.codigo, e.cabecera);
    } catch (const std::exception&) {
        // Named by their codes alone.
    }
    // The table of names is copied into the function, so it stays usable after the company's
    // database is done with. An unknown code gives an empty name, which DescribirCitaFuera
    // replaces with the code.
    return [nombres](qint32 codigo) { return nombres.value(codigo); };
}

} // namespace

QString MotivoHorasAgendaConfiguracion(const QString& inicio, const QString& fin, const QString& intervalo)
{
    const std::optional<HorasAgenda> nuevas = horasTecleadas(inicio, fin, intervalo);
    // An empty result means that there is no objection to the change, not that it has been made.
    if (!nuevas)
        return QString();
    std::vector<CitaDia> sinHueco;
    try {
        // Read-only check against the hours still in the settings; CambiarHorasAgenda repeats it
        // when the change is really made.
        conAgenda([&](dao::Database& agenda) { sinHueco = CitasSinHueco(agenda, LeerHorasAgenda().horas, *nuevas, Hoy()); });
    } catch (const ErrorNumerado& e) {
        return QStringLiteral("No se pueden cambiar las horas de la agenda: no se han podido leer sus citas (%1).")
            .arg(e.descripcion());
    } catch (const std::exception&) {
        return QStringLiteral("No se pueden cambiar las horas de la agenda: no se han podido leer sus citas.");
    }
    return sinHueco.empty() ? QString() : textoCambioRechazado(*nuevas, sinHueco, nombresEmpresa());
}

void CambiarHorasAgendaConfiguracion(const QString& inicio, const QString& fin, const QString& intervalo,
                                     const std::function<void()>& guardar)
{
    const std::optional<HorasAgenda> nuevas = horasTecleadas(inicio, fin, intervalo);
    // With nothing to do in the agenda the settings are saved directly. The function must not be
    // empty here, whereas CambiarHorasAgenda accepts an empty one.
    if (!nuevas) {
        guardar();
        return;
    }
    conAgenda([&](dao::Database& agenda) {
        // The old hours are read before the call, hence before guardar can replace them in the
        // settings.
        CambiarHorasAgenda(agenda, LeerHorasAgenda().horas, *nuevas, Hoy(), nombresEmpresa(), guardar);
    });
}

} // namespace brv
