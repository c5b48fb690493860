#include "printing/modLineasAlbaran.h"

#include "core/modErrores.h"
#include "printing/modTotales.h"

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

} // namespace brv
