/*
 * Reads the sales tickets of a station, or of all the stations of a salon, and describes them for
 * the history tabs. Both cases share LeerTicketsPuesto and DescripcionTickets, and the porSalon
 * flag changes only the condition that selects the tickets. The two public descriptions start from
 * the shared one and then set their own names, formats and columns. The remaining functions are
 * small direct queries that count tickets or stations and list a salon's stations.
 */
#include "masters/HistorialPuestos.h"

#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"

#include <QDateTime>

#include <algorithm>

namespace brv {

namespace {

// Serves as the kind handed to the totals engine, the name of the only document kind and the
// chart's title.
const QString kTicketsVenta = QStringLiteral("Tickets de Venta");

} // namespace

// Builds the selection first, lets the totals engine walk it and turns each ticket into one
// history entry. The code is the first bound value in both forms of the condition, so the dates
// can be appended after it in either case.
std::vector<DocumentoHistorial> LeerTicketsPuesto(dao::Database& bd, const AjustesImportes& aj,
                                                  const FiltroHistorial& filtro, bool porSalon)
{
    // The station (or the salon's stations) and the dates lead, so that the
    // station-and-date index finds the tickets and their numbers.
    SeleccionDocumentos seleccion{porSalon ? QStringLiteral("M.[Puesto] IN (SELECT E.[Codigo] FROM [Puestos] AS E "
                                                            "INNER JOIN [Salones] AS S ON E.[Salon]=S.[Codigo] "
                                                            "WHERE S.[Codigo]=?)")
                                           : QStringLiteral("M.[Puesto]=?"),
                                  {filtro.codigo.toInt()},
                                  {QStringLiteral("Fecha")}};
    // The period as a half-open range, so a date with a time of day on the
    // last day still counts.
    if (filtro.desde) {
        seleccion.donde += QStringLiteral(" AND M.[Fecha]>=?");
        seleccion.parametros << QDateTime(*filtro.desde, QTime(0, 0));
    }
    if (filtro.hasta) {
        // With 31 March as the last day the test is below 1 April at 00:00, so a ticket of 31
        // March at 18:30 is in and one of 1 April at midnight is out.
        seleccion.donde += QStringLiteral(" AND M.[Fecha]<?");
        seleccion.parametros << QDateTime(filtro.hasta->addDays(1), QTime(0, 0));
    }
    // One run of the engine over the tickets selected, handed in ascending
    // number; the history lists them highest first. Each ticket's total is
    // all the history shows of it.
    seleccion.soloTotal = true;
    seleccion.columnasAlPedirlas = true; // the date read straight from the row
    std::vector<DocumentoHistorial> r;
    CalcularTotalesDocumentos(bd, kTicketsVenta, aj, seleccion, [&](const TotalesSeleccionado& t) {
        DocumentoHistorial d;
        d.numero = t.numero;
        // Position 0 is Fecha, the first and only column asked for in the selection; a column put
        // before it there would shift this index.
        d.fecha = t.fecha(0);
        // The total is the only figure, at position 0, where the amount row and the amount columns
        // below look for it.
        d.valores = {TotalNombrado(t.totales, QStringLiteral("Total"), aj).valor};
        r.push_back(std::move(d));
    });
    // Turns the engine's ascending order round: tickets 7, 8 and 12 are returned as 12, 8 and 7.
    std::reverse(r.begin(), r.end());
    return r;
}

namespace {

// Holds what stations and salons have in common. There is a single kind, so every row and column
// refers to kind 0, with -1 to count the tickets and 0 to add up their totals.
DescripcionHistorial DescripcionTickets(const AjustesImportes& aj, bool porSalon)
{
    DescripcionHistorial d;
    ClaseHistorial c;
    c.nombre = kTicketsVenta;
    c.ventana = QStringLiteral("frmTicket1024");
    c.leer = [aj, porSalon](dao::Database& bd, const FiltroHistorial& f) { return LeerTicketsPuesto(bd, aj, f, porSalon); };
    d.clases = {c};
    d.estadisticas = {{QStringLiteral("Nº Total Tickets"), 0, -1, FormatoCifra::Cuenta},
                      {QStringLiteral("Importe Total Tickets"), 0, 0, FormatoCifra::Importe}};
    d.acumulados = {{QStringLiteral("Nº Tickets"), 1100, 0, -1, FormatoCifra::Cuenta},
                    {QStringLiteral("Importe Tickets"), 2300, 0, 0, FormatoCifra::Importe}};
    // The 1 is the position of the amount column in d.acumulados, so the chart draws amounts and
    // not counts.
    d.series = {{kTicketsVenta, 1}};
    return d;
}

// Expects a statement with exactly one placeholder, for the code, and the count in its first
// column; an empty result counts as 0.
qint64 Contar(dao::Database& bd, const QString& sql, qint32 codigo)
{
    dao::Recordset rs = bd.OpenRecordset(sql, {codigo}, dao::dbOpenSnapshot);
    return rs.Eof() ? 0 : rs.value(0).toLongLong();
}

} // namespace

DescripcionHistorial DescripcionHistorialPuesto(const AjustesImportes& aj)
{
    DescripcionHistorial d = DescripcionTickets(aj, false);
    // Reaches the count row by position, so DescripcionTickets must keep it first. The salon
    // leaves that row in the Cuenta format.
    d.estadisticas[0].formato = FormatoCifra::Entero; // a station's count in plain digits (1234)
    d.nombreRegistro = QStringLiteral("puesto ");
    d.nombreDocumentos = QStringLiteral("Puesto");
    d.documentos = {{QStringLiteral("Documento"), 1800, false, OrigenColumna::Clase},
                    {QStringLiteral("Numero"), 850, true, OrigenColumna::Numero},
                    {QStringLiteral("Fecha"), 1450, false, OrigenColumna::Fecha},
                    {QStringLiteral("Importe"), aj.MonedaDual ? 2100 : 1100, true, OrigenColumna::Valor, 0,
                     FormatoCifra::Importe}};
    return d;
}

// Unlike the station, it sets no document columns.
DescripcionHistorial DescripcionHistorialSalon(const AjustesImportes& aj)
{
    DescripcionHistorial d = DescripcionTickets(aj, true);
    d.nombreRegistro = QStringLiteral("salon ");
    d.nombreDocumentos = QStringLiteral("Salon");
    return d;
}

// Counts the ticket headers of the station whatever their date, with no period applied.
qint64 TicketsDelPuesto(dao::Database& bd, qint32 puesto)
{
    return Contar(bd, QStringLiteral("SELECT Count(*) FROM [Cabecera Tickets de Venta] AS M WHERE M.[Puesto]=?"),
                  puesto);
}

// Looks only at the salon code stored in the station and does not require the salon's own record,
// whereas the ticket selection by salon joins that table.
qint64 PuestosDelSalon(dao::Database& bd, qint32 salon)
{
    return Contar(bd, QStringLiteral("SELECT Count(*) FROM [Puestos] AS M WHERE M.[Salon]=?"), salon);
}

// Uses the same condition as PuestosDelSalon, in code order. A null name or location becomes an
// empty text.
std::vector<PuestoDeSalon> LeerPuestosSalon(dao::Database& bd, qint32 salon)
{
    std::vector<PuestoDeSalon> r;
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT M.[Codigo], M.[Nombre], M.[Ubicacion] FROM [Puestos] AS M WHERE M.[Salon]=? "
                       "ORDER BY M.[Codigo]"),
        {salon}, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs.value(0).toInt(), rs.value(1).toString(), rs.value(2).toString()});
    return r;
}

} // namespace brv
