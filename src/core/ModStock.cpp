#include "core/ModStock.h"

#include "core/AyudasDao.h"
#include "core/ModBasedatos.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"

namespace brv {

namespace {

double mover(double actual, double cantidad, const QString& direccion)
{
    if (direccion == QLatin1String("mas"))
        return actual + cantidad;
    if (direccion == QLatin1String("menos"))
        return actual - cantidad;
    return actual;
}

dao::Recordset consulta(const QString& sql, const QVariantList& parametros)
{
    std::optional<dao::Recordset> rs = abrirRecordset(BaseDatosEmpresaAbierta, sql, parametros);
    if (!rs)
        throw dao::ErrorDao(dao::errTablaNoEncontrada, QStringLiteral("No se pudo leer: ") + sql);
    return *rs;
}

} // namespace

void ActualizarStockTallas(const QVariant& articulo, double cantidad, const QString& talla, const QString& color,
                           const QString& direccion)
{
    try {
        dao::Recordset rs = consulta(QStringLiteral("SELECT * FROM [Articulos por Tallas] WHERE [Articulo]=? "
                                                    "AND [Talla]=? AND [Color]=? ORDER BY [Linea]"),
                                     {articulo.toString(), talla, color});
        if (!rs.Eof()) {
            const QVariant actual = rs(QStringLiteral("Cantidad"));
            rs.Edit();
            rs.setValue(QStringLiteral("Cantidad"), mover(actual.toDouble(), cantidad, direccion));
            rs.Update();
        }
        rs.Close();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void ActualizarStockCompuesto(const QVariant& articulo, double cantidad, const QString& direccion)
{
    dao::Database& bd = BaseDatosEmpresaAbierta;
    bool enTransaccion = false;
    try {
        dao::Recordset articulos = bd.OpenRecordset(QStringLiteral("Articulos"), dao::dbOpenTable);
        articulos.setIndex(0);
        articulos.Seek(QStringLiteral("="), articulo.toString());
        if (articulos.NoMatch() || !articulos(QStringLiteral("Compuesto")).toBool()) {
            articulos.Close();
            return;
        }
        dao::Recordset componentes = consulta(
            QStringLiteral("SELECT * FROM [Articulos Compuestos] WHERE [Articulo]=? ORDER BY [Linea]"),
            {articulo.toString()});
        bd.BeginTrans();
        enTransaccion = true;
        for (; !componentes.Eof(); componentes.MoveNext()) {
            const double porUnidad = detalle::ValorRequerido(componentes, QStringLiteral("Cantidad")).toDouble();
            articulos.Seek(QStringLiteral("="), componentes(QStringLiteral("Referencia")).toString());
            if (articulos.NoMatch())
                continue;
            const double stock = articulos(QStringLiteral("Stock")).toDouble();
            articulos.Edit();
            articulos.setValue(QStringLiteral("Stock"), mover(stock, porUnidad * cantidad, direccion));
            articulos.Update();
        }
        bd.CommitTrans();
        enTransaccion = false;
        componentes.Close();
        articulos.Close();
    } catch (const std::exception& e) {
        if (enTransaccion) {
            try {
                bd.Rollback();
            } catch (const std::exception&) {
            }
        }
        MostrarError(e);
    }
}

} // namespace brv
