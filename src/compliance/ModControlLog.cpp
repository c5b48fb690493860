#include "compliance/ModControlLog.h"

#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "platform/dao/Dao.h"

namespace brv {
namespace {

// A handle on the open company's file for one write. Every handle on the
// file shares the connection the program already holds, so this costs no
// file open, and nothing stays open on the file once the write is done (a
// repair or a restore can take the file for itself).
dao::Database abrirBaseLog()
{
    if (FicheroEmpresa.isEmpty())
        throw dao::ErrorDao(dao::errObjetoNoValido, QStringLiteral("No hay ninguna empresa abierta"));
    return dao::Database::OpenDatabase(FicheroEmpresa);
}

FilaLogTicket fila(OperacionTicket operacion, qint32 camarero, qint32 ticket, const QString& referencia,
                   const QString& descripcion, double cantidad, double pvp, double modificado, double total)
{
    return {operacion, camarero, ticket, referencia, descripcion, cantidad, pvp, modificado, total};
}

} // namespace

FilaLogTicket LogTicketEliminado(qint32 camarero, qint32 ticket, double totalTicket)
{
    return fila(OperacionTicket::EliminarTicket, camarero, ticket, QStringLiteral(" "), QStringLiteral(" "), 1, 0, 0,
                totalTicket);
}

FilaLogTicket LogLineaEliminada(qint32 camarero, qint32 ticket, const QString& referencia,
                                const QString& descripcion, double pvp, double importe)
{
    return fila(OperacionTicket::EliminarLinea, camarero, ticket, referencia, descripcion, 0, pvp, importe, importe);
}

std::optional<FilaLogTicket> LogUnidadesCambiadas(qint32 camarero, qint32 ticket, const QString& referencia,
                                                  const QString& descripcion, double actual, double nueva,
                                                  double pvp)
{
    if (!(nueva < actual))
        return std::nullopt;
    const double quitadas = actual - nueva;
    return fila(OperacionTicket::CambiarUnidades, camarero, ticket, referencia, descripcion, quitadas, pvp, pvp,
                quitadas * pvp);
}

std::optional<FilaLogTicket> LogPrecioCambiado(qint32 camarero, qint32 ticket, const QString& referencia,
                                               const QString& descripcion, double cantidad, double anterior,
                                               double nuevo)
{
    if (!(nuevo < anterior))
        return std::nullopt;
    return fila(OperacionTicket::CambiarPrecio, camarero, ticket, referencia, descripcion, cantidad, anterior, nuevo,
                (anterior - nuevo) * cantidad);
}

FilaLogTicket LogCajonAbierto(qint32 camarero, qint32 ticket)
{
    return fila(OperacionTicket::Varios, camarero, ticket, QStringLiteral(" "), QStringLiteral("Abrir Cajon"), 0, 0, 0,
                0);
}

void registrarLogTicket(const FilaLogTicket& f)
{
    dao::Database bd = abrirBaseLog();
    const QDateTime ahora = Ahora();
    const QTime hora(ahora.time().hour(), ahora.time().minute(), ahora.time().second());
    bd.Execute(QStringLiteral("INSERT INTO [Logusuarios] ([Fecha], [Hora], [Operacion], [Camarero], [Ticket], "
                              "[Referencia], [Descripcion], [Cantidad], [pvp], [Modificado], [Total]) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {QDateTime(ahora.date(), QTime(0, 0)), QDateTime(QDate(1899, 12, 30), hora),
                static_cast<int>(f.Operacion), f.Camarero, f.Ticket, f.Referencia, f.Descripcion, f.Cantidad, f.pvp,
                f.Modificado, f.Total});
}

} // namespace brv
