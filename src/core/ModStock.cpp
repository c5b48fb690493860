#include "core/ModStock.h"

#include "core/AyudasDao.h"
#include "core/ModBasedatos.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"
#include "platform/Errores.h"

namespace brv {

namespace {

// The sign of a move by its direction word: "mas" adds, "menos" subtracts.
// Any other word is refused before anything is read or written, so a
// mistyped word can neither rewrite a figure nor turn a Null stock into 0.
double signoDireccion(const QString& direccion)
{
    if (direccion == QLatin1String("mas"))
        return 1.0;
    if (direccion == QLatin1String("menos"))
        return -1.0;
    throw ErrorNumerado(5, QStringLiteral("Dirección de movimiento de existencias desconocida: \"") + direccion
                               + QStringLiteral("\" (se esperaba \"mas\" o \"menos\")."));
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
        const double signo = signoDireccion(direccion);
        dao::Recordset rs = consulta(QStringLiteral("SELECT * FROM [Articulos por Tallas] WHERE [Articulo]=? "
                                                    "AND [Talla]=? AND [Color]=? ORDER BY [Linea]"),
                                     {articulo.toString(), talla, color});
        if (!rs.Eof()) {
            const QVariant actual = rs(QStringLiteral("Cantidad"));
            rs.Edit();
            rs.setValue(QStringLiteral("Cantidad"), (actual.isNull() ? 0.0 : actual.toDouble()) + signo * cantidad);
            rs.Update();
        }
        rs.Close();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void MoverStockCompuesto(dao::Database& bd, const QVariant& articulo, double cantidad, const QString& direccion)
{
    const double signo = signoDireccion(direccion);
    dao::Recordset compuesto = bd.OpenRecordset(
        QStringLiteral("SELECT [Compuesto] FROM [Articulos] WHERE [Referencia]=?"), {articulo.toString()},
        dao::dbOpenSnapshot);
    const bool esCompuesto = !compuesto.Eof() && compuesto(QStringLiteral("Compuesto")).toBool();
    compuesto.Close();
    if (!esCompuesto)
        return;
    dao::Recordset componentes = bd.OpenRecordset(
        QStringLiteral("SELECT [Referencia], [Cantidad] FROM [Articulos Compuestos] WHERE [Articulo]=? ORDER BY [Linea]"),
        {articulo.toString()}, dao::dbOpenSnapshot);
    for (; !componentes.Eof(); componentes.MoveNext()) {
        const double porUnidad = detalle::ValorRequerido(componentes, QStringLiteral("Cantidad")).toDouble();
        // A component that is no article matches no row and is skipped.
        bd.Execute(QStringLiteral("UPDATE [Articulos] SET [Stock]=Nz([Stock],0)+? WHERE [Referencia]=?"),
                   {signo * porUnidad * cantidad, componentes(QStringLiteral("Referencia")).toString()});
    }
    componentes.Close();
}

namespace {

const QString kMoverStock = QStringLiteral("UPDATE [Articulos] SET [Stock]=Nz([Stock],0)+? WHERE [Referencia]=?");
// The first row of the article's size and colour, in `Linea` order; an
// empty size or colour is the row without one.
const QString kMoverTalla =
    QStringLiteral("UPDATE [Articulos por Tallas] SET [Cantidad]=Nz([Cantidad],0)+? WHERE [Articulo]=? AND [Linea]="
                   "(SELECT TOP 1 t.[Linea] FROM [Articulos por Tallas] AS t WHERE t.[Articulo]=? AND "
                   "Nz(t.[Talla],'')=? AND Nz(t.[Color],'')=? ORDER BY t.[Linea])");

} // namespace

void MoverStockArticulo(dao::Database& bd, const QString& articulo, double cantidad, const QString& talla,
                        const QString& color, const QString& direccion)
{
    StockLineasDocumento(bd).Mover(articulo, cantidad, talla, color, direccion);
}

StockLineasDocumento::StockLineasDocumento(dao::Database& bd)
    : bd_(bd), stock_(bd.Preparar(kMoverStock)), talla_(bd.Preparar(kMoverTalla))
{
}

void StockLineasDocumento::Mover(const QString& articulo, double cantidad, const QString& talla, const QString& color,
                                 const QString& direccion)
{
    const double signo = signoDireccion(direccion);
    if (articulo.isEmpty())
        return;
    // Whether the article keeps its stock and is composite, in one keyed
    // read. An empty mark is an unset one, as a yes/no column holds it (the
    // ticket's save reads it so too).
    bool mueve = false, compuesto = false;
    bd_.PrimeraFila(QStringLiteral("SELECT [No Actualizar Stock], [Compuesto] FROM [Articulos] WHERE [Referencia]=?"),
                    {articulo}, [&](const dao::FilaLeida& f) {
                        mueve = !f.siNo(0);
                        compuesto = f.siNo(1);
                    });
    if (!mueve)
        return;
    stock_.Execute({signo * cantidad, articulo});
    if (compuesto)
        MoverStockCompuesto(bd_, articulo, cantidad, direccion);
    talla_.Execute({signo * cantidad, articulo, articulo, talla, color});
}

void ActualizarStockCompuesto(const QVariant& articulo, double cantidad, const QString& direccion)
{
    dao::Database& bd = BaseDatosEmpresaAbierta;
    try {
        bd.Transaccion([&] { MoverStockCompuesto(bd, articulo, cantidad, direccion); });
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

} // namespace brv
