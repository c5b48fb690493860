/*
 * Runs the clocking-in of employees: lays them out on pages of buttons, works out whether the next
 * clocking is an entry or an exit, and stores it in ControlPersonal. LeerEmpleadosFichaje feeds
 * PrepararPaginasEmpleados; UltimoFichajeDe feeds OperacionPermitida, whose answer can be given to
 * RegistrarFichaje, which does not itself compare it with the previous clocking. IntentosFichaje
 * separately counts failures per employee in memory and imposes a pause.
 */
#include "agenda/modControlPresencia.h"

#include "core/LimitesValores.h"
#include "core/Reloj.h"
#include "core/modFormatos.h"
#include "platform/dao/FechaHora.h"

#include <QRegularExpression>

namespace brv {

int HuecosBotonesEmpleados(int n)
{
    // The formula below fails for these counts: 1 would give -1 and 2 would give 0. A negative
    // count becomes 0.
    if (n <= 2)
        return std::max(n, 0);
    // The 12 is a page less its two arrows, so the sum balances with 14 buttons a page. 15
    // employees give paginas 1, resto 2 and 17 slots: 13 employees, ">", "<" and 2 employees.
    const int paginas = (n - 1) / 12;
    int resto = (n - 1) % 12;
    // With one or two employees over, the last page's final slot takes an employee instead of ">",
    // and no new page opens: 13 employees need 13 slots, 14 need 14.
    if (resto == 0)
        resto = -2;
    else if (resto == 1)
        resto = -1;
    return kBotonesPaginaFichaje * paginas + resto + 1;
}

PaginasEmpleados PrepararPaginasEmpleados(const std::vector<std::pair<qint32, QString>>& empleados)
{
    PaginasEmpleados p;
    const int huecos = HuecosBotonesEmpleados(int(empleados.size()));
    size_t siguiente = 0;
    for (int h = 0; h < huecos; ++h) {
        const int enPagina = h % kBotonesPaginaFichaje;
        // The last slot always holds an employee.
        if (h != huecos - 1 && enPagina == kBotonesPaginaFichaje - 1) {
            p.TextosBotones << QStringLiteral(">");
            p.CodigosBotones << QString();
        } else if (h != huecos - 1 && enPagina == 0 && h > 0) {
            p.TextosBotones << QStringLiteral("<");
            p.CodigosBotones << QString();
        } else {
            // Each slot that is not an arrow uses up one employee, so the slot count must match
            // the list: one slot too many makes at() throw, one too few drops an employee.
            const auto& [codigo, nombre] = empleados.at(siguiente++);
            p.TextosBotones << FormatearValor(codigo) + QStringLiteral(" - ") + nombre;
            p.CodigosBotones << FormatearValor(codigo);
        }
    }
    return p;
}

std::vector<std::pair<qint32, QString>> LeerEmpleadosFichaje(dao::Database& empresa)
{
    std::vector<std::pair<qint32, QString>> r;
    empresa.CadaFila(QStringLiteral("SELECT [Codigo], [Nombre] FROM [Empleados] ORDER BY [Codigo]"), {},
                     [&r](const dao::FilaLeida& f) { r.emplace_back(qint32(f.doble(0)), f.texto(1)); });
    return r;
}

namespace {

// Cuts the seconds off, so differences count clock minutes: 08:00:59 to 08:01:00 is one minute.
QDateTime alMinuto(const QDateTime& momento)
{
    return dao::FechaHora(momento.date(), QTime(momento.time().hour(), momento.time().minute()));
}

} // namespace

qint64 MinutosEntreFichajes(const QDateTime& desde, const QDateTime& hasta)
{
    return alMinuto(desde).secsTo(alMinuto(hasta)) / 60;
}

bool SalidaDeLaEntrada(const QDateTime& entrada, const QDateTime& salida)
{
    // A negative difference, an exit before its entry, is refused too; at exactly
    // kHorasEsperaSalida hours the entry no longer accepts an exit and SalidaOlvidada turns true.
    const qint64 minutos = MinutosEntreFichajes(entrada, salida);
    return minutos >= 0 && minutos < kHorasEsperaSalida * 60;
}

bool SalidaOlvidada(const QDateTime& entrada, const QDateTime& ahora)
{
    return MinutosEntreFichajes(entrada, ahora) >= kHorasEsperaSalida * 60;
}

UltimoFichaje UltimoFichajeDe(dao::Database& empresa, qint32 empleado)
{
    // The latest clocking is the one with the highest ID, not the latest date. Day and time come
    // from separate columns and are joined here.
    UltimoFichaje u;
    empresa.PrimeraFila(QStringLiteral("SELECT TOP 1 [accion], [fecha], [Hora] FROM [ControlPersonal] "
                                       "WHERE [Personal] = ? ORDER BY [ID] DESC"),
                        {empleado}, [&u](const dao::FilaLeida& f) {
                            u.accion = f.texto(0);
                            u.momento = dao::FechaHora(f.value(1).toDateTime().date(), f.value(2).toDateTime().time());
                        });
    return u;
}

QString OperacionPermitida(const UltimoFichaje& ultimo, const QDateTime& ahora)
{
    // The time is measured only after an entry; after an exit, no clocking or an entry too old,
    // the next one is an entry.
    return ultimo.accion == kAccionEntrada && SalidaDeLaEntrada(ultimo.momento, ahora) ? kAccionSalida
                                                                                         : kAccionEntrada;
}

void RegistrarFichaje(dao::Database& empresa, const QString& accion, qint32 empleado, const QDateTime& momento,
                      const QString& observaciones)
{
    // The refused text is quoted in the message, so its control characters are removed first.
    if (accion != kAccionEntrada && accion != kAccionSalida)
        throw DatoNoValido(QStringLiteral("La acción del fichaje («%1») no es válida: un fichaje es una «Entrada» o "
                                          "una «Salida».")
                               .arg(QString(accion).remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")))));
    if (!momento.isValid() || !FechaValida(momento.date()))
        throw DatoNoValido(QStringLiteral("La fecha del fichaje no es válida."));
    ExigirTexto(observaciones, QStringLiteral("El texto de las observaciones"));
    // Milliseconds are dropped but seconds are kept; the day goes to its own column.
    const QTime hora(momento.time().hour(), momento.time().minute(), momento.time().second());
    empresa.Transaccion([&] {
        // Checked inside the transaction, together with the insert, so an unknown code throws
        // before a row is written.
        if (!ExisteCodigo(empresa, QStringLiteral("Empleados"), empleado))
            throw DatoNoValido(QStringLiteral("El empleado %1 no existe: no se puede registrar su fichaje.")
                                   .arg(FormatearValor(empleado)));
        empresa.Execute(QStringLiteral("INSERT INTO [ControlPersonal] ([accion], [Personal], [fecha], [Hora], "
                                       "[Observaciones]) VALUES (?, ?, ?, ?, ?)"),
                        {accion, empleado, dao::FechaHora(momento.date()), hora, observaciones});
    });
}

QString TextoFichajeRealizado(const QString& accion)
{
    return (accion == kAccionSalida ? QStringLiteral("Ha Realizado la Salida") : QStringLiteral("Ha Realizado la Entrada")) +
           QStringLiteral("\r\n") + QString(14, QLatin1Char(' ')) + QStringLiteral("Con Exito");
}

void AnadirMotivoSalida(dao::Database& empresa, const QString& motivo)
{
    empresa.Execute(QStringLiteral("INSERT INTO [MotivoSalidas] ([Motivo]) VALUES (?)"), {motivo});
}

void BorrarMotivoSalida(dao::Database& empresa, qint32 id)
{
    empresa.Execute(QStringLiteral("DELETE FROM [MotivoSalidas] WHERE [ID] = ?"), {id});
}

bool IntentosFichaje::fallo(qint32 empleado)
{
    // A reference into the map: an employee without failures starts at 0, and the increment is
    // stored directly.
    int& n = fallos_[empleado];
    if (++n < kMaximo)
        return false;
    // The count restarts as the pause begins, so another pause takes kMaximo further failures.
    // True is returned only for the failure that starts one.
    n = 0;
    hasta_.insert(empleado, Ahora().addSecs(kSegundosPausa));
    return true;
}

void IntentosFichaje::acierto(qint32 empleado)
{
    fallos_.remove(empleado);
    hasta_.remove(empleado);
}

bool IntentosFichaje::pausado(qint32 empleado) const { return segundosPausa(empleado) > 0; }

int IntentosFichaje::segundosPausa(qint32 empleado) const
{
    const auto h = hasta_.constFind(empleado);
    if (h == hasta_.constEnd())
        return 0;
    // An expired pause stays in the map until a success removes it or a new one replaces it; its
    // negative remainder reads as 0.
    return int(std::max<qint64>(0, Ahora().secsTo(*h)));
}

} // namespace brv
