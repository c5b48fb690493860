// Upgrade steps of the till and station figures and of the cash closings.
//
// The till and station figures: the indexes by till and date
// that a new company's tables carry (tickets by till and date, receipts and
// payments by till and due date, cash income and expenses by till; tickets by
// station and date) are added to a company
// made before them, so a till's documents of a period are found through the
// index instead of a scan of the whole table. The indexes are taken from the
// base schema itself, so a new company and an upgraded one have the same; an
// index of the same name on other columns (an earlier form) is replaced.
// The same addition serves any later step that brings indexes of the base
// schema to older companies.
//
// The cash closings: the indexes through which a closing finds its rows
// without walking the till's history. The tickets by the closing that took
// them (a past closing shown again, the closing history) and a till's
// tickets that no closing has taken (the closing of the till); the customer
// receipts, the collections of sales notes, the payments to suppliers,
// agents and employees, the payments of purchase notes, the cash income and
// the expenses by the closing that took them and their till, which also
// finds a till's records still open (closing -1); the closings by their
// date; and a ticket's links to invoices with the invoice's number, which
// every figure that leaves out the tickets an invoice took reads for each
// ticket (the earlier form of that index, on the ticket alone, is replaced);
// and the ticket lines with every column their totals read, so that the
// tickets of a closing, a station or a customer are totalled from that
// index alone.
//
// A customer's tickets: by customer, number and date with the header
// columns the customer's figures read, so that the walk-in customer's
// history reads its tickets (and the numbers of their lines) from the index
// alone; a later step widens the earlier three-column form.
//
// A station's tickets: by station, date and number with the currency and
// the prompt-payment discount, the header columns a ticket's total reads,
// so that the station and salon histories total a station's tickets from
// that index and the lines' own.

#include "schema/Esquema.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

#include <algorithm>

namespace brv {

namespace {

// By till (_CAJ) and by station (_PUE).
bool EsIndiceDeCaja(const dao::Index& x)
{
    return x.Name.endsWith(QLatin1String("_CAJ"), Qt::CaseInsensitive) ||
           x.Name.endsWith(QLatin1String("_PUE"), Qt::CaseInsensitive);
}

// By the closing that took the row (_HIS), a till's pending tickets, a
// ticket's links to invoices, and the ticket lines' columns the totals read.
bool EsIndiceDeCierre(const dao::Index& x)
{
    return x.Name.endsWith(QLatin1String("_HIS"), Qt::CaseInsensitive) ||
           x.Name.compare(QLatin1String("CTV_PEN"), Qt::CaseInsensitive) == 0 ||
           x.Name.compare(QLatin1String("TFV_TIC"), Qt::CaseInsensitive) == 0 ||
           x.Name.compare(QLatin1String("LTV_TOT"), Qt::CaseInsensitive) == 0;
}

} // namespace

void AnadirIndicesEsquema(dao::Database& bd, const std::function<bool(const dao::Index&)>& cuales)
{
    for (const dao::TableDef& modelo : esquema::TablasEmpresa()) {
        if (std::none_of(modelo.Indexes.begin(), modelo.Indexes.end(), cuales) || !bd.existeTabla(modelo.Name))
            continue;
        const dao::TableDef tabla = bd.TableDefinition(modelo.Name);
        for (const dao::Index& x : modelo.Indexes) {
            if (!cuales(x))
                continue;
            // An older table without one of the columns gets no index.
            const bool tieneCampos = std::all_of(x.Fields.begin(), x.Fields.end(),
                                                 [&tabla](const QString& f) { return tabla.campo(f) != nullptr; });
            if (!tieneCampos)
                continue;
            const auto previo = std::find_if(tabla.Indexes.begin(), tabla.Indexes.end(), [&x](const dao::Index& i) {
                return i.Name.compare(x.Name, Qt::CaseInsensitive) == 0;
            });
            if (previo != tabla.Indexes.end()) {
                const bool igual = previo->Fields.size() == x.Fields.size() &&
                                   std::equal(x.Fields.begin(), x.Fields.end(), previo->Fields.begin(),
                                              [](const QString& a, const QString& b) {
                                                  return a.compare(b, Qt::CaseInsensitive) == 0;
                                              });
                if (igual)
                    continue;
                // An earlier form of the index under the same name gives way to this one.
                bd.Execute(QStringLiteral("DROP INDEX [%1] ON [%2]").arg(previo->Name, tabla.Name));
            }
            bd.AppendIndex(tabla.Name, x);
        }
    }
}

void AnadirIndicesCaja(dao::Database& bd)
{
    AnadirIndicesEsquema(bd, EsIndiceDeCaja);
}

bool indicesCaja()
{
    return EjecutarPaso({QStringLiteral("IndicesCaja"), ModoPaso::Seguir, true, AnadirIndicesCaja});
}

void AnadirIndicesCierres(dao::Database& bd)
{
    AnadirIndicesEsquema(bd, EsIndiceDeCierre);
    // The closings of a period (the closing history): the table comes with
    // an upgrade step of its own, without indexes but its key.
    const QString cierres = QStringLiteral("Histórico Cierres Caja");
    if (!bd.existeTabla(cierres))
        return;
    const dao::TableDef tabla = bd.TableDefinition(cierres);
    const bool hay = std::any_of(tabla.Indexes.begin(), tabla.Indexes.end(), [](const dao::Index& x) {
        return x.Name.compare(QLatin1String("HCC_FEC"), Qt::CaseInsensitive) == 0;
    });
    if (!hay && tabla.campo(QStringLiteral("Fecha")))
        bd.AppendIndex(cierres, esquema::Indice(QStringLiteral("HCC_FEC"), {QStringLiteral("Fecha")}));
}

bool indicesCierres()
{
    return EjecutarPaso({QStringLiteral("indicesCierres"), ModoPaso::Seguir, true, AnadirIndicesCierres});
}

void AnadirIndicesTicketsCliente(dao::Database& bd)
{
    // The earlier forms (on the customer alone; on the customer, number and
    // date) give way to the schema's.
    AnadirIndicesEsquema(bd, [](const dao::Index& x) {
        return x.Name.compare(QLatin1String("CTV_CLI"), Qt::CaseInsensitive) == 0;
    });
}

bool indicesTicketsCliente()
{
    return EjecutarPaso({QStringLiteral("indicesTicketsCliente"), ModoPaso::Seguir, true, AnadirIndicesTicketsCliente});
}

void AnadirIndicesTicketsPuesto(dao::Database& bd)
{
    // The earlier form, on the station, the date and the number, gives way.
    AnadirIndicesEsquema(bd, [](const dao::Index& x) {
        return x.Name.compare(QLatin1String("CTV_PUE"), Qt::CaseInsensitive) == 0;
    });
}

bool indicesTicketsClienteCifras()
{
    return EjecutarPaso(
        {QStringLiteral("indicesTicketsClienteCifras"), ModoPaso::Seguir, true, AnadirIndicesTicketsCliente});
}

bool indicesTicketsPuesto()
{
    return EjecutarPaso({QStringLiteral("indicesTicketsPuesto"), ModoPaso::Seguir, true, AnadirIndicesTicketsPuesto});
}

} // namespace brv
