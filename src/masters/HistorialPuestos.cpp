#include "masters/HistorialPuestos.h"

#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"

#include <QDateTime>

namespace brv {

namespace {

const QString kTicketsVenta = QStringLiteral("Tickets de Venta");

} // namespace

std::vector<DocumentoHistorial> LeerTicketsPuesto(dao::Database& bd, const AjustesImportes& aj,
                                                  const FiltroHistorial& filtro, bool porSalon)
{
    QString sql = porSalon
                      ? QStringLiteral("SELECT M.[Numero], M.[Fecha] FROM [Cabecera Tickets de Venta] AS M "
                                       "INNER JOIN [Puestos] AS E ON M.[Puesto]=E.[Codigo] "
                                       "INNER JOIN [Salones] AS S ON E.[Salon]=S.[Codigo] WHERE S.[Codigo]=?")
                      : QStringLiteral("SELECT M.[Numero], M.[Fecha] FROM [Cabecera Tickets de Venta] AS M "
                                       "WHERE M.[Puesto]=?");
    QVariantList p{filtro.codigo.toInt()};
    // The period as a half-open range, so a date with a time of day on the
    // last day still counts.
    if (filtro.desde) {
        sql += QStringLiteral(" AND M.[Fecha]>=?");
        p << QDateTime(*filtro.desde, QTime(0, 0));
    }
    if (filtro.hasta) {
        sql += QStringLiteral(" AND M.[Fecha]<?");
        p << QDateTime(filtro.hasta->addDays(1), QTime(0, 0));
    }
    sql += QStringLiteral(" ORDER BY M.[Numero] DESC");
    std::vector<DocumentoHistorial> r;
    {
        dao::Recordset rs = bd.OpenRecordset(sql, p, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            DocumentoHistorial d;
            d.numero = rs.value(0).toInt();
            d.fecha = rs.value(1).toDate();
            r.push_back(std::move(d));
        }
    }
    if (r.empty())
        return r;
    // One run of the engine over the numbers selected; both lists are in
    // number order, one descending and one ascending.
    const auto totales = CalcularTotalesDocumentos(bd, kTicketsVenta, aj, r.back().numero, r.front().numero);
    auto t = totales.rbegin();
    for (DocumentoHistorial& d : r) {
        while (t != totales.rend() && t->first > d.numero)
            ++t;
        if (t == totales.rend() || t->first != d.numero)
            throw dao::ErrorDao(dao::errGeneral, QStringLiteral("No se pudo calcular el ticket nº %1.").arg(d.numero));
        d.valores = {TotalNombrado(t->second, QStringLiteral("Total"), aj).valor};
    }
    return r;
}

namespace {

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
    d.series = {{kTicketsVenta, 1}};
    return d;
}

qint64 Contar(dao::Database& bd, const QString& sql, qint32 codigo)
{
    dao::Recordset rs = bd.OpenRecordset(sql, {codigo}, dao::dbOpenSnapshot);
    return rs.Eof() ? 0 : rs.value(0).toLongLong();
}

} // namespace

DescripcionHistorial DescripcionHistorialPuesto(const AjustesImportes& aj)
{
    DescripcionHistorial d = DescripcionTickets(aj, false);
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

DescripcionHistorial DescripcionHistorialSalon(const AjustesImportes& aj)
{
    DescripcionHistorial d = DescripcionTickets(aj, true);
    d.nombreRegistro = QStringLiteral("salon ");
    d.nombreDocumentos = QStringLiteral("Salon");
    return d;
}

qint64 TicketsDelPuesto(dao::Database& bd, qint32 puesto)
{
    return Contar(bd, QStringLiteral("SELECT Count(*) FROM [Cabecera Tickets de Venta] AS M WHERE M.[Puesto]=?"),
                  puesto);
}

qint64 PuestosDelSalon(dao::Database& bd, qint32 salon)
{
    return Contar(bd, QStringLiteral("SELECT Count(*) FROM [Puestos] AS M WHERE M.[Salon]=?"), salon);
}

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
