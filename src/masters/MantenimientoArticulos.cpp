/*
 * Loads the chosen articles into plain rows and later saves the differences between the loaded and
 * the edited copies. The caller keeps both copies, because the loaded one supplies the old values
 * that each UPDATE demands in its WHERE. The save sorts the articles it could not write into
 * changed and deleted ones, and AvisoGuardadoMantenimiento turns those two lists into a message.
 */
#include "masters/MantenimientoArticulos.h"

#include "masters/modArticulos.h"

#include <map>

namespace brv {

namespace {

// Keeps Null apart from 0, which the save needs to choose between IS NULL and a comparison.
std::optional<double> MantNumero(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toDouble();
}

// The reverse of MantNumero: an empty optional becomes a Null of type double, which the save both
// binds and recognises with isNull.
QVariant MantValor(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

} // namespace

std::vector<FilaMantenimiento> CargarArticulosMantenimiento(dao::Database& bd, const SeleccionRegistros& seleccion)
{
    const dao::TableDef def = bd.TableDefinition(kTablaArticulos);
    // The selection's values travel as parameters beside the text, so both must go to
    // OpenRecordset together.
    const CondicionSql condicion = CondicionSeleccion(def, seleccion);
    QString sql = QStringLiteral("SELECT [Referencia],[Descripcion],[Stock],[PVP 1],[Tipo Impuesto] FROM [Articulos]");
    if (!condicion.texto.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicion.texto;
    sql += QStringLiteral(" ORDER BY [Referencia]");
    std::vector<FilaMantenimiento> filas;
    // Rates already looked up, by tax type: 1,000 articles of 3 types call IvaDeTipo 3 times. A
    // Null type is looked up as 0.
    std::map<qint32, double> ivas;
    dao::Recordset rs = bd.OpenRecordset(sql, condicion.parametros, dao::dbOpenSnapshot);
    while (!rs.Eof()) {
        FilaMantenimiento f;
        f.referencia = rs.texto(QStringLiteral("Referencia"));
        f.descripcion = rs.texto(QStringLiteral("Descripcion"));
        f.stock = MantNumero(rs(QStringLiteral("Stock")));
        f.pvp1 = MantNumero(rs(QStringLiteral("PVP 1")));
        const qint32 tipo = rs(QStringLiteral("Tipo Impuesto")).toInt();
        auto it = ivas.find(tipo);
        if (it == ivas.end())
            it = ivas.emplace(tipo, IvaDeTipo(bd, tipo)).first;
        f.iva = it->second;
        filas.push_back(std::move(f));
        rs.MoveNext();
    }
    return filas;
}

ResultadoGuardadoMantenimiento GuardarArticulosMantenimiento(dao::Database& bd,
                                                             const std::vector<FilaMantenimiento>& cargadas,
                                                             const std::vector<FilaMantenimiento>& editadas)
{
    ResultadoGuardadoMantenimiento r;
    bd.Transaccion([&] {
        // Rows are paired by position; any surplus in the longer list is ignored.
        const size_t n = std::min(cargadas.size(), editadas.size());
        for (size_t i = 0; i < n; ++i) {
            const FilaMantenimiento& antes = cargadas[i];
            const FilaMantenimiento& ahora = editadas[i];
            if (antes.referencia.isEmpty() || antes == ahora)
                continue;
            // Each changed column is written only where it still holds what was loaded.
            QStringList asignaciones, condiciones{QStringLiteral("[Referencia]=?")};
            // The article is found by the reference it was loaded with, whatever the edited row
            // holds.
            QVariantList valores, claves{antes.referencia};
            // Adds one assignment and one condition for a changed column. In SQL "=?" never
            // matches a Null, so an old Null is tested with IS NULL and binds nothing, which keeps
            // claves in step with the question marks.
            auto columna = [&](const char* nombre, const QVariant& viejo, const QVariant& nuevo) {
                const QString c = QLatin1Char('[') + QString::fromUtf8(nombre) + QLatin1Char(']');
                asignaciones << c + QStringLiteral("=?");
                valores << nuevo;
                if (viejo.isNull()) {
                    condiciones << c + QStringLiteral(" IS NULL");
                } else {
                    condiciones << c + QStringLiteral("=?");
                    claves << viejo;
                }
            };
            if (ahora.descripcion != antes.descripcion)
                columna("Descripcion", antes.descripcion, ahora.descripcion);
            if (ahora.stock != antes.stock)
                columna("Stock", MantValor(antes.stock), MantValor(ahora.stock));
            if (ahora.pvp1 != antes.pvp1)
                columna("PVP 1", MantValor(antes.pvp1), MantValor(ahora.pvp1));
            // Rows can differ only in reference or VAT rate, which are not written; without this
            // check the UPDATE would have an empty SET.
            if (asignaciones.isEmpty())
                continue;
            // The SET values are bound before the WHERE ones, as their question marks come first.
            // For a stock loaded as 10 and edited to 8, the statement sets 8 where the stock is
            // still 10; if a sale left 9, no row matches. One column changed elsewhere holds back
            // the article's other edits too.
            const long hechas = bd.Execute(QStringLiteral("UPDATE [Articulos] SET ") + asignaciones.join(QLatin1Char(','))
                                               + QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND ")),
                                           valores + claves);
            if (hechas > 0) {
                ++r.escritos;
                continue;
            }
            // No row was written, so the reference alone is searched: found means another value
            // changed, not found means the article was deleted.
            dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [Articulos] WHERE [Referencia]=?"),
                                                 {antes.referencia}, dao::dbOpenForwardOnly);
            (rs.value(0).toLongLong() > 0 ? r.cambiadosFuera : r.borrados) << antes.referencia;
        }
    });
    return r;
}

QString AvisoGuardadoMantenimiento(const ResultadoGuardadoMantenimiento& r)
{
    // Each non-empty list gives one paragraph, with a blank line between the two; with both lists
    // empty the join yields an empty text.
    QStringList partes;
    if (!r.cambiadosFuera.isEmpty())
        partes << QString::fromUtf8("Estos artículos han cambiado desde que se cargaron (una venta, otra ventana) y "
                                    "no se han sobrescrito: ")
                      + r.cambiadosFuera.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!r.borrados.isEmpty())
        partes << QString::fromUtf8("Estos artículos se han borrado desde que se cargaron y no se han vuelto a crear: ")
                      + r.borrados.join(QStringLiteral(", ")) + QLatin1Char('.');
    return partes.join(QStringLiteral("\n\n"));
}

} // namespace brv
