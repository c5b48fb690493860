#include "printing/modLineasAlbaran.h"

#include "core/modErrores.h"
#include "printing/modTotales.h"
#include "schema/ClasesDocumento.h"

namespace brv {

bool EsLineaAlbaran(const QVariant& valor)
{
    if (valor.isNull())
        return false;
    return TipoLineaDocumento(valor.toString()) == QLatin1String("albaran");
}

bool DocumentoTieneAlbaranes(dao::Database& bd, const QString& tabla, qint32 numero)
{
    try {
        if (tabla.contains(QLatin1Char(']')))
            throw dao::ErrorDao(dao::errTablaNoEncontrada,
                                QStringLiteral("No se encuentra la tabla o consulta '%1'").arg(tabla));
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT [Articulo] FROM [%1] WHERE [Numero]=? ORDER BY [Linea]").arg(tabla), {numero},
            dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            if (EsLineaAlbaran(rs.value(0)))
                return true;
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    return false;
}

QStringList DocumentosConAlbaran(dao::Database& bd, const QString& claseAlbaran, qint32 numero)
{
    QStringList r;
    const ClaseDocumento* albaran = BuscarClaseDocumento(claseAlbaran);
    if (!albaran)
        return r;
    for (const ClaseDocumento& c : ClasesDocumento()) {
        if (c.lado != albaran->lado || c.tablaEfectos.isEmpty() || !bd.existeTabla(LineaDocumento(c.nombre)))
            continue;
        // The text compare of the layer ignores case; the reference's own
        // rule (TipoLineaDocumento) and its number decide.
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Numero], [Articulo] FROM [%1] WHERE [Articulo] "
                                                            "LIKE 'ALBARAN*' ORDER BY [Numero]")
                                                 .arg(LineaDocumento(c.nombre)),
                                             {}, dao::dbOpenForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString articulo = rs.value(1).toString();
            if (TipoLineaDocumento(articulo) != QLatin1String("albaran") || NumeroAlbaranReferenciado(articulo) != numero)
                continue;
            const QString texto = c.nombre + QStringLiteral(" nº ") + QString::number(rs.value(0).toLongLong());
            if (!r.contains(texto))
                r << texto;
        }
        rs.Close();
    }
    return r;
}

} // namespace brv
