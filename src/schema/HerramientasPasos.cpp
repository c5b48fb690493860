/*
 * Applies small schema changes to an open database, consulting its current tables and columns
 * before running a statement or appending a definition. The additive helpers return false when
 * they find the item already there, which is what makes a repeated run harmless. Widening a text
 * column at a chosen position is the long path: the rows go to a plain copy, the table is dropped
 * and recreated, and the rows come back. No transaction is opened here, so atomicity rests with
 * the caller.
 */
#include "schema/HerramientasPasos.h"

#include "schema/Esquema.h"

namespace brv::pasos {
namespace {

// Brackets let names with spaces into the SQL, such as [Codigo Barras].
QString corchetes(const QString& nombre)
{
    return QLatin1Char('[') + nombre + QLatin1Char(']');
}

// Keeps the order of the vector, because INSERT and SELECT pair their columns by position.
QString listaColumnas(const std::vector<dao::Field>& campos)
{
    QStringList nombres;
    for (const dao::Field& f : campos)
        nombres << corchetes(f.Name);
    return nombres.join(QLatin1Char(','));
}

} // namespace

bool HayTabla(dao::Database& bd, const QString& tabla)
{
    return bd.existeTabla(tabla);
}

bool HayColumna(dao::Database& bd, const QString& tabla, const QString& columna)
{
    // The existence test comes first so that the definition of a missing table is not requested.
    return HayTabla(bd, tabla) && bd.TableDefinition(tabla).campo(columna) != nullptr;
}

bool AnadirColumna(dao::Database& bd, const QString& tabla, const dao::Field& campo)
{
    if (bd.TableDefinition(tabla).campo(campo.Name))
        return false;
    bd.AppendField(tabla, campo);
    return true;
}

bool EjecutarSiFaltaColumna(dao::Database& bd, const QString& tabla, const QString& columna, const QString& sql)
{
    if (HayColumna(bd, tabla, columna))
        return false;
    bd.Execute(sql);
    return true;
}

bool EjecutarSiFaltaTabla(dao::Database& bd, const QString& tabla, const QString& sql)
{
    if (HayTabla(bd, tabla))
        return false;
    bd.Execute(sql);
    return true;
}

bool CrearTablaSiFalta(dao::Database& bd, const dao::TableDef& tabla)
{
    if (HayTabla(bd, tabla.Name))
        return false;
    bd.AppendTableDef(tabla);
    return true;
}

void AmpliarColumnaTexto(dao::Database& bd, const QString& tabla, const QString& columna, int tamano,
                         const QString& temporal, int posicion)
{
    if (!HayTabla(bd, tabla))
        return;
    const dao::TableDef antes = bd.TableDefinition(tabla);
    const dao::Field* actual = antes.campo(columna);
    const dao::Field* sobrante = antes.campo(temporal);
    // A leftover temporary column forces the rebuild even when the width is already right, since
    // the rebuild is what drops it.
    if (actual && actual->Size == tamano && !sobrante)
        return;
    if (!actual && !sobrante)
        throw dao::ErrorDao(dao::errElementoNoEncontrado,
                            QStringLiteral("No se encuentra el campo '") + columna + QStringLiteral("' en la tabla '")
                                + tabla + QStringLiteral("'"));
    // When both columns exist, the values of the real one win and those of the temporary one are
    // discarded.
    const QString origen = actual ? actual->Name : sobrante->Name;

    // The table after the change: every other column as it was, the widened
    // one at its position, the indexes as they were.
    dao::TableDef despues = antes;
    despues.Fields.clear();
    for (const dao::Field& f : antes.Fields)
        if (f.Name.compare(columna, Qt::CaseInsensitive) != 0 && f.Name.compare(temporal, Qt::CaseInsensitive) != 0)
            despues.Fields.push_back(f);
    dao::Field nuevo = esquema::ConDefecto(esquema::Texto(columna, tamano, true), QStringLiteral("\"\""));
    // Clamps the position to the remaining columns: with 5 left, -1 becomes 0 and 99 becomes 5,
    // the end.
    const auto sitio = std::min<std::size_t>(std::size_t(std::max(posicion, 0)), despues.Fields.size());
    despues.Fields.insert(despues.Fields.begin() + std::ptrdiff_t(sitio), nuevo);
    for (std::size_t i = 0; i < despues.Fields.size(); ++i)
        despues.Fields[i].OrdinalPosition = int(i);

    // A plain copy of every column and row, without keys or counters.
    dao::TableDef copia;
    copia.Name = tabla + QStringLiteral(" (copia de ampliación)");
    for (dao::Field f : antes.Fields) {
        // As a plain number, the column takes the existing counter values unchanged.
        f.Attributes &= ~int(dao::dbAutoIncrField);
        f.Required = false;
        f.AllowZeroLength = true;
        f.DefaultValue.clear();
        copia.Fields.push_back(f);
    }
    // A copy left by an earlier run would clash with the new one.
    if (HayTabla(bd, copia.Name))
        bd.DeleteTableDef(copia.Name);
    bd.AppendTableDef(copia);
    const QString todas = listaColumnas(antes.Fields);
    bd.Execute(QStringLiteral("INSERT INTO ") + corchetes(copia.Name) + QStringLiteral(" (") + todas
               + QStringLiteral(") SELECT ") + todas + QStringLiteral(" FROM ") + corchetes(tabla));
    bd.DeleteTableDef(tabla);
    bd.AppendTableDef(despues);
    QStringList fuentes;
    // Parallel to the target list: if only the temporary column T survived for column C, [C] is
    // filled from [T].
    for (const dao::Field& f : despues.Fields)
        fuentes << corchetes(f.Name.compare(columna, Qt::CaseInsensitive) == 0 ? origen : f.Name);
    bd.Execute(QStringLiteral("INSERT INTO ") + corchetes(tabla) + QStringLiteral(" (") + listaColumnas(despues.Fields)
               + QStringLiteral(") SELECT ") + fuentes.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
               + corchetes(copia.Name));
    bd.DeleteTableDef(copia.Name);
}

void CambiarAnchoColumna(dao::Database& bd, const QString& tabla, const QString& columna, int tamano)
{
    if (!HayTabla(bd, tabla))
        return;
    const dao::TableDef def = bd.TableDefinition(tabla);
    const dao::Field* c = def.campo(columna);
    // Any other width triggers the change, narrower or wider, as does a column that is not text.
    if (!c || (c->Type == dao::dbText && c->Size == tamano))
        return;
    bd.Execute(QStringLiteral("ALTER TABLE ") + corchetes(tabla) + QStringLiteral(" ALTER COLUMN ")
               + corchetes(columna) + QStringLiteral("  VarChar(") + QString::number(tamano) + QStringLiteral(")"));
}

} // namespace brv::pasos
