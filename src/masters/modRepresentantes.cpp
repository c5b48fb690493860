/*
 * Counts the records that carry an agent's code and words the delete warning from them.
 * UsosDelRepresentante pairs each label with its table, runs one count per table and keeps those
 * above 0; AvisoUsosRepresentante only joins the result, so the order of the pairs is the order
 * the user reads.
 */
#include "masters/modRepresentantes.h"

#include "schema/ClasesDocumento.h"

namespace brv {

const QStringList& EntradasAplicarComision()
{
    // Built on the first call and kept, so the returned reference stays valid afterwards.
    static const QStringList e{QStringLiteral("Total"), QStringLiteral("Base Imponible")};
    return e;
}

std::vector<std::pair<QString, qint64>> UsosDelRepresentante(dao::Database& bd, qint32 representante)
{
    // Every table whose rows name an agent: the customers, the headers of
    // the sales kinds but the ticket, and the payments to agents.
    std::vector<std::pair<QString, QString>> fuentes{{QStringLiteral("Clientes"), QStringLiteral("Clientes")}};
    // A sales kind added to the shared list is counted with no change here, but its header table
    // must have a Representante column.
    for (const ClaseDocumento& c : ClasesDocumento())
        if (c.lado == LadoDocumento::Ventas && c.nombre != kTicketsVenta)
            fuentes.emplace_back(c.nombre, CabeceraDocumento(c.nombre));
    fuentes.emplace_back(QStringLiteral("Pagos a Representantes"), QStringLiteral("Pagos a Representantes"));
    std::vector<std::pair<QString, qint64>> r;
    for (const auto& [nombre, tabla] : fuentes) {
        // A table name cannot be a bound parameter, so it goes into the text in brackets; only the
        // agent's code is bound.
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [%1] WHERE [Representante]=?").arg(tabla),
                                             {representante}, dao::dbOpenSnapshot);
        const qint64 n = rs.Eof() ? 0 : rs.value(0).toLongLong();
        if (n > 0)
            r.emplace_back(nombre, n);
    }
    return r;
}

QString AvisoUsosRepresentante(const std::vector<std::pair<QString, qint64>>& usos)
{
    if (usos.empty())
        return QString();
    QStringList partes;
    // Counts of 3 and 2 read as "Clientes: 3, Pagos a Representantes: 2".
    for (const auto& [nombre, n] : usos)
        partes << QStringLiteral("%1: %2").arg(nombre).arg(n);
    return QStringLiteral("\n\nLlevan este representante %1. Seguirán guardados con su código y contando en sus cifras.")
        .arg(partes.join(QStringLiteral(", ")));
}

} // namespace brv
