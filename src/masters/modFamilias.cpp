/*
 * Gathers what a family's window shows or asks: colour names, the font to select, the delete
 * warning and the family's articles. The delete question takes two steps: UsoDeFamilia counts with
 * two queries, then AvisoEliminarFamilia turns those counts into text without touching the
 * database. The queries open snapshots and nothing here writes.
 */
#include "masters/modFamilias.h"

#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"

namespace brv {

namespace {

// The query needs one "?" for the family code and its count in the first column; no row, or a Null
// there, gives 0.
qint64 ContarFamilia(dao::Database& bd, const QString& sql, qint32 familia)
{
    dao::Recordset rs = bd.OpenRecordset(sql, {familia}, dao::dbOpenSnapshot);
    return rs.Eof() || rs.value(0).isNull() ? 0 : rs.value(0).toLongLong();
}

} // namespace

QStringList ListaColoresFamilia()
{
    return QStringList{QStringLiteral("[Defecto]")} + NombresColoresFamilia();
}

int PosicionFuenteFamilia(const QStringList& fuentes, const QString& guardada)
{
    if (fuentes.isEmpty())
        return -1;
    // indexOf gives -1 for a missing name, which falls back to entry 0. In {"Arial", "Verdana"},
    // "Verdana" gives 1 but "verdana" gives 0.
    const int i = int(fuentes.indexOf(guardada));
    return guardada.isEmpty() || i < 0 ? 0 : i;
}

QString FuenteAMostrarFamilia(const QString& guardada)
{
    return guardada.isEmpty() ? QStringLiteral("Arial") : guardada;
}

UsoFamilia UsoDeFamilia(dao::Database& bd, qint32 familia)
{
    UsoFamilia u;
    u.articulos = ContarFamilia(bd, QStringLiteral("SELECT Count(*) FROM [Articulos] AS A WHERE A.[Familia]=?"), familia);
    // An article whose own family is also among its further ones counts in both figures, so their
    // sum is not a number of articles.
    u.familiasExtra = ContarFamilia(
        bd, QStringLiteral("SELECT Count(*) FROM [Articulos por Familias] AS X WHERE X.[Familia]=?"), familia);
    return u;
}

QString AvisoEliminarFamilia(const UsoFamilia& uso)
{
    if (!uso.usada())
        return QString();
    QString texto = QStringLiteral("\n\nEsta familia está en uso:");
    if (uso.articulos > 0)
        texto += QStringLiteral("\n- %1 artículo(s) la tienen como familia.").arg(uso.articulos);
    if (uso.familiasExtra > 0)
        texto += QStringLiteral("\n- %1 artículo(s) la tienen entre sus familias adicionales.").arg(uso.familiasExtra);
    return texto + QStringLiteral("\nConservarán el código de la familia eliminada.");
}

std::vector<ArticuloFamilia> ArticulosDeFamilia(dao::Database& bd, qint32 familia)
{
    std::vector<ArticuloFamilia> r;
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT A.[Referencia], A.[Descripcion] FROM [Articulos] AS A WHERE A.[Familia]=? "
                       "ORDER BY A.[Referencia]"),
        {familia}, dao::dbOpenSnapshot);
    // The values are copied out as text, so the list stays usable after the recordset is gone.
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({FormatearValor(rs.value(0)), FormatearValor(rs.value(1))});
    return r;
}

QString TituloArticulosFamilia(const QString& codigo, const QString& nombre)
{
    return QStringLiteral("Artículos de la Familia: ") + codigo + QStringLiteral(" - ") + nombre;
}

} // namespace brv
