// Upgrade step of the article window: the extra bar codes of an article hold
// its whole reference (25 characters), a code of 25 and a description of 60,
// as the window lets them be typed, so no stored line loses part of what it
// showed; and the articles get their index by description, second in the
// table's list, which the window walks in its order by description.

#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

#include <algorithm>

namespace brv {

void AmpliarBarrasArticulos(dao::Database& bd)
{
    const QString barras = QStringLiteral("Articulos por Codigos de Barras");
    if (bd.existeTabla(barras)) {
        pasos::CambiarAnchoColumna(bd, barras, QStringLiteral("Articulo"), 25);
        pasos::CambiarAnchoColumna(bd, barras, QStringLiteral("Codigo Barras"), 25);
        pasos::CambiarAnchoColumna(bd, barras, QStringLiteral("Descripcion"), 60);
    }
    const QString articulos = QStringLiteral("Articulos");
    if (!bd.existeTabla(articulos))
        return;
    const dao::TableDef t = bd.TableDefinition(articulos);
    // A table of an earlier form, without the description, waits for the step that adds it.
    if (!t.campo(QStringLiteral("Descripcion")))
        return;
    const bool porDescripcion = t.Indexes.size() > 1 && t.Indexes[1].Fields.size() == 1
                                && t.Indexes[1].Fields.front().compare(QStringLiteral("Descripcion"), Qt::CaseInsensitive) == 0;
    if (porDescripcion)
        return;
    // Every index after the key is built again behind the one by description.
    std::vector<dao::Index> despues;
    for (size_t i = 1; i < t.Indexes.size(); ++i) {
        if (t.Indexes[i].Name.compare(QStringLiteral("ART_DES"), Qt::CaseInsensitive) != 0)
            despues.push_back(t.Indexes[i]);
        bd.Execute(QStringLiteral("DROP INDEX [%1] ON [Articulos]").arg(t.Indexes[i].Name));
    }
    dao::Index des;
    des.Name = QStringLiteral("ART_DES");
    des.Fields = {QStringLiteral("Descripcion")};
    bd.AppendIndex(articulos, des);
    for (const dao::Index& x : despues)
        bd.AppendIndex(articulos, x);
}

bool ampliaBarrasArticulos()
{
    return EjecutarPaso({QStringLiteral("ampliaBarrasArticulos"), ModoPaso::Seguir, true, [](dao::Database& bd) {
                      AmpliarBarrasArticulos(bd);
                  }});
}

// The manufacturings of composite articles and the component lines each one
// moved; a table of an earlier form gets the mark of whether its stock was
// moved (left empty on its rows: they are undone with the composite's
// lines of the day, all that is known of them).
void CrearFabricaciones(dao::Database& bd)
{
    pasos::CrearTablaSiFalta(bd, esquema::TablaFabricaciones());
    pasos::AnadirColumna(bd, QStringLiteral("Fabricaciones"), esquema::SiNo(QStringLiteral("Stock Movido")));
    pasos::CrearTablaSiFalta(bd, esquema::TablaComponentesFabricaciones());
}

bool crearFabricaciones()
{
    return EjecutarPaso({QStringLiteral("crearFabricaciones"), ModoPaso::Seguir, true, [](dao::Database& bd) {
                      CrearFabricaciones(bd);
                  }});
}

} // namespace brv

namespace brv {

// The further families of articles, and the articles indexed by their own
// family: the ticket screen's family button lists both, for a company made
// before the table existed as for a new one.
void CrearArticulosPorFamilias(dao::Database& bd)
{
    pasos::CrearTablaSiFalta(bd, esquema::TablaArticulosPorFamilias());
    const QString articulos = QStringLiteral("Articulos");
    if (!bd.existeTabla(articulos))
        return;
    const dao::TableDef t = bd.TableDefinition(articulos);
    if (!t.campo(QStringLiteral("Familia")))
        return;
    for (const dao::Index& x : t.Indexes)
        if (x.Fields.size() == 1 && x.Fields.front().compare(QStringLiteral("Familia"), Qt::CaseInsensitive) == 0)
            return;
    dao::Index fam;
    fam.Name = QStringLiteral("ART_FAM");
    fam.Fields = {QStringLiteral("Familia")};
    bd.AppendIndex(articulos, fam);
}

bool crearArticulosPorFamilias()
{
    return EjecutarPaso({QStringLiteral("crearArticulosPorFamilias"), ModoPaso::Seguir, true,
                         [](dao::Database& bd) { CrearArticulosPorFamilias(bd); }});
}

} // namespace brv
