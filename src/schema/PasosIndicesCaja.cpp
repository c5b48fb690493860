// Upgrade step of the till and station figures: the indexes by till and date
// that a new company's tables carry (tickets by till and date, receipts and
// payments by till and due date, cash income and expenses by till; tickets by
// station and date) are added to a company
// made before them, so a till's documents of a period are found through the
// index instead of a scan of the whole table. The indexes are taken from the
// base schema itself, so a new company and an upgraded one have the same; an
// index of the same name on other columns (an earlier form) is replaced.
// The same addition serves any later step that brings indexes of the base
// schema to older companies.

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

} // namespace brv
