#include "agenda/modAgenda.h"

#include "core/modFormatos.h"
#include "platform/dao/FechaHora.h"
#include "platform/settings/Configuracion.h"

#include <QRegularExpression>

namespace brv {

namespace {

const QString kOpciones = QStringLiteral("Opciones");

// The day as the half-open range of its moments, so that a time of day
// stored with a date by another program still belongs to it.
QVariantList rangoDia(const QDate& fecha)
{
    const QDateTime desde = dao::FechaHora(fecha);
    return {desde, desde.addDays(1)};
}

std::optional<QTime> leerHora(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const char* formato : {"H:mm", "H:mm:ss"}) {
        const QTime h = QTime::fromString(t, QString::fromLatin1(formato));
        if (h.isValid())
            return h;
    }
    return std::nullopt;
}

} // namespace

bool HuecoNoDisponible(const QString& texto) { return texto == kTextoNoDisponible; }

bool CeldaAgendaVacia(const QString& texto) { return texto.trimmed().isEmpty(); }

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

QString ComponerCita(const PartesCita& p)
{
    return p.descripcion + QLatin1Char('\n') + p.cliente + QLatin1Char('\n') + p.notas;
}

LecturaHorasAgenda HorasAgendaDe(const QString& inicio, const QString& fin, const QString& intervalo)
{
    LecturaHorasAgenda r;
    QStringList rechazados;
    HorasAgenda h;
    if (!intervalo.trimmed().isEmpty()) {
        bool numero = false;
        const int minutos = intervalo.trimmed().toInt(&numero);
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
            h.finMedianoche = *t == QTime(0, 0);
        } else {
            rechazados << QStringLiteral("la hora de fin «%1»").arg(fin);
        }
    }
    if (rechazados.isEmpty()) {
        r.horas = h;
        return r;
    }
    r.aviso = QStringLiteral("Las horas de la agenda de la configuración no son válidas (%1): se muestra la agenda "
                             "de 08:00 a 22:00 cada 15 minutos.")
                  .arg(rechazados.join(QStringLiteral(", ")));
    return r;
}

LecturaHorasAgenda LeerHorasAgenda()
{
    return HorasAgendaDe(LeerConfiguracion(kOpciones, QStringLiteral("AgendaHoraInicio")),
                         LeerConfiguracion(kOpciones, QStringLiteral("AgendaHorafin")),
                         LeerConfiguracion(kOpciones, QStringLiteral("AgendaIntervalo")));
}

QStringList EtiquetasHuecos(const HorasAgenda& h)
{
    // On a fixed day of reference, exact to the second; an end at midnight
    // is one minute past it, on the next day.
    const QDate referencia(1979, 8, 17);
    const QDateTime fin = h.finMedianoche ? QDateTime(referencia.addDays(1), QTime(0, 1), Qt::UTC)
                                          : QDateTime(referencia, h.fin, Qt::UTC);
    QStringList etiquetas;
    if (h.intervalo <= 0)
        return etiquetas;
    for (QDateTime t(referencia, h.inicio, Qt::UTC); t <= fin; t = t.addSecs(qint64(h.intervalo) * 60))
        etiquetas << t.time().toString(QStringLiteral("HH:mm"));
    return etiquetas;
}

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
    const QVariantList dia = rangoDia(fecha);
    agenda.Transaccion([&] {
        if (CeldaAgendaVacia(texto)) {
            agenda.Execute(QStringLiteral("DELETE FROM [Agenda] WHERE [Fecha] >= ? AND [Fecha] < ? "
                                          "AND [Empleado] = ? AND [Linea] = ?"),
                           dia + QVariantList{empleado, linea});
            return;
        }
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
    agenda.Transaccion([&] {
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
    texto.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    const QString quien = empleado.isEmpty() ? QStringLiteral("Empleado ") + FormatearValor(cita.empleado) : empleado;
    return quien + QStringLiteral(", ") + cuando + QStringLiteral(": ") + texto;
}

} // namespace brv
