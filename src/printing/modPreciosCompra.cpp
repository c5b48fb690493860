/*
 * Writes the purchase figures of articles straight into [Articulos], line by line. The article is
 * read again before each line, so the average one line leaves is where the next one starts. The
 * stock is only read here, and callers must have moved it already; the stock around each line is
 * rebuilt from running sums of quantities per article. Taking a document back undoes the average
 * in reverse line order and then looks up the last price among the purchase kinds that have a
 * table.
 */
#include "printing/modPreciosCompra.h"

#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "printing/modImportes.h"
#include "schema/ClasesDocumento.h"

#include <QDate>
#include <QStringList>

#include <map>
#include <optional>

namespace brv {
namespace {

// What the prices read of an article.
struct ArticuloCompra {
    bool mueveStock = false;
    double stock = 0;
    double medio = 0;
    qint32 proveedores[3] = {};
    double margenes[9] = {};
};

// The reader takes these columns by position: 0 to 2 the mark, stock and average, 3 to 5 the
// suppliers, 6 to 14 the margins. A column added in the middle shifts all that follow.
const QString kLeerArticulo = QStringLiteral(
    "SELECT [No Actualizar Stock], [Stock], [Precio Medio Compra], [Proveedor 1], [Proveedor 2], [Proveedor 3], "
    "[Beneficio PVP 1], [Beneficio PVP 2], [Beneficio PVP 3], [Beneficio PVP 4], [Beneficio PVP 5], "
    "[Beneficio PVP 6], [Beneficio PVP 7], [Beneficio PVP 8], [Beneficio PVP 9] FROM [Articulos] "
    "WHERE [Referencia]=?");

std::optional<ArticuloCompra> LeerArticuloCompra(dao::Database& bd, const QString& referencia)
{
    // A line without a reference costs no query, and its callers skip it as they do an article
    // that is not found.
    if (referencia.isEmpty())
        return std::nullopt;
    std::optional<ArticuloCompra> r;
    bd.PrimeraFila(kLeerArticulo, {referencia}, [&r](const dao::FilaLeida& f) {
        ArticuloCompra a;
        // An unset mark keeps the stock, as the stock moves read it.
        a.mueveStock = !f.siNo(0);
        a.stock = f.doble(1);
        a.medio = f.doble(2);
        for (int i = 0; i < 3; ++i)
            a.proveedores[i] = qint32(f.doble(3 + i));
        for (int i = 0; i < 9; ++i)
            a.margenes[i] = f.doble(6 + i);
        r = a;
    });
    return r;
}

// The column of the price of a supplier slot (0 to 2).
QString ColumnaPrecioProveedor(int slot)
{
    // Slot 0 has no number in its column name; slot 1 gives "Precio Compra Proveedor 2".
    return slot == 0 ? QStringLiteral("Precio Compra Proveedor") : QStringLiteral("Precio Compra Proveedor %1").arg(slot + 1);
}

int Decimales(const AjustesPreciosCompra& a) { return a.importes.decimalesMoneda(a.importes.MonedaPrincipal); }

// The purchase kinds whose lines hold articles bought: delivery notes,
// purchase invoices, purchase notes and rectifying purchase invoices (those
// the company's file has).
QStringList ClasesDeCompra(dao::Database& bd)
{
    // A kind without its line table is left out, since UltimaCompra would query that table. The
    // order also matters: it settles ties between kinds on the same date.
    QStringList r;
    for (const QString& c : {QStringLiteral("Albaranes de Compra"), QStringLiteral("Facturas de Compra"),
                             QStringLiteral("Notas de Compra"), QStringLiteral("Facturas Rectificativas de Compra")})
        if (bd.existeTabla(LineaDocumento(c)))
            r << c;
    return r;
}

// The net unit price, in the main currency, of the latest purchase line of
// the article outside the given document, among the kinds given.
std::optional<double> UltimaCompra(dao::Database& bd, const QStringList& clases, const QString& referencia,
                                   const QString& clase, qint32 numero, const AjustesPreciosCompra& ajustes)
{
    std::optional<double> precio;
    QDate fecha;
    for (const QString& otra : clases) {
        // Numbers are told apart by kind, so the given number is excluded only in its own kind;
        // elsewhere -1 stands for no exclusion.
        const qint32 excluido = otra == clase ? numero : -1;
        bd.PrimeraFila(QStringLiteral("SELECT L.[Precio], L.[Descuento], C.[Moneda], C.[Fecha] FROM [%1] AS L "
                                      "INNER JOIN [%2] AS C ON C.[Numero]=L.[Numero] "
                                      "WHERE L.[Articulo]=? AND L.[Numero]<>? "
                                      "ORDER BY C.[Fecha] DESC, C.[Numero] DESC, L.[Linea] DESC")
                           .arg(LineaDocumento(otra), CabeceraDocumento(otra)),
                       {referencia, excluido}, [&](const dao::FilaLeida& f) {
                           const QDate dia = f.value(3).toDate();
                           // Only a strictly later date replaces the price found so far, so on
                           // equal dates the kind listed first wins.
                           if (precio && !(dia > fecha))
                               return;
                           const int moneda = f.esNulo(2) ? ajustes.importes.MonedaPrincipal : int(f.doble(2));
                           // The discount comes off first, then the exchange is applied, and
                           // rounding comes last, so no rounding error is carried through the
                           // conversion.
                           precio = Redondear(ImporteAMonedaPrincipal(ajustes.importes,
                                                                      PrecioNetoCompra(f.doble(0), f.doble(1)), moneda),
                                              Decimales(ajustes));
                           fecha = dia;
                       });
    }
    return precio;
}

} // namespace

AjustesPreciosCompra AjustesPreciosCompraEmpresa()
{
    AjustesPreciosCompra a;
    a.preciosVenta = ActualizarPreciosVenta;
    a.importes = AjustesImportesEmpresa();
    return a;
}

// A price of 12.50 with a discount of 20 gives 10.00; nothing is rounded here.
double PrecioNetoCompra(double precio, double descuento) { return precio - precio * descuento / 100.0; }

void AplicarPreciosCompra(dao::Database& bd, qint32 proveedor, const std::vector<CompraLinea>& lineas,
                          const AjustesPreciosCompra& ajustes)
{
    const int dec = Decimales(ajustes);
    // What the later lines of each article brought in: the stock before a
    // line is the stock now less that and its own quantity.
    std::map<QString, double> posterior;
    for (const CompraLinea& l : lineas)
        posterior[l.articulo] += l.cantidad;
    for (const CompraLinea& l : lineas) {
        posterior[l.articulo] -= l.cantidad;
        const std::optional<ArticuloCompra> a = LeerArticuloCompra(bd, l.articulo);
        if (!a)
            continue;
        // The rounded price goes to the last, slot and sale prices; the average below works from
        // the unrounded l.neto.
        const double neto = Redondear(l.neto, dec);
        QStringList columnas{QStringLiteral("[Ultimo Precio Compra]=?")};
        QVariantList valores{neto};
        // Supplier 0 means none and must not match a slot that holds 0. A supplier found in two
        // slots gets both prices written.
        if (proveedor != 0)
            for (int s = 2; s >= 0; --s)
                if (a->proveedores[s] == proveedor) {
                    columnas << QLatin1Char('[') + ColumnaPrecioProveedor(s) + QStringLiteral("]=?");
                    valores << neto;
                }
        if (a->mueveStock && l.cantidad != 0) {
            // With 30 in stock now, an average of 2 and lines of 10 at 5 and 5 at 8, the first
            // line sees 25 after and 15 before: (15*2 + 10*5) / 25 = 3.2. The second sees 30 and
            // 25: (25*3.2 + 5*8) / 30 = 4.
            const double tras = a->stock - posterior[l.articulo];
            const double antes = tras - l.cantidad;
            // No stock left gives 0 and avoids the division; a stored average of 0 counts as none
            // yet and takes the line's price whole.
            const double medio = tras == 0        ? 0.0
                                 : a->medio == 0 ? l.neto
                                                 : (antes * a->medio + l.neto * l.cantidad) / tras;
            columnas << QStringLiteral("[Precio Medio Compra]=?");
            valores << medio;
        }
        if (ajustes.preciosVenta && neto != 0)
            for (int n = 1; n <= 9; ++n) {
                columnas << QStringLiteral("[PVP %1]=?").arg(n);
                // The margin is a percentage on top of the cost: 10.00 with 35 gives 13.50.
                valores << Redondear(neto + neto * a->margenes[n - 1] / 100.0, dec);
            }
        // The values follow the order of the question marks, so the reference for the WHERE has to
        // come last.
        valores << l.articulo;
        bd.Execute(QStringLiteral("UPDATE [Articulos] SET %1 WHERE [Referencia]=?").arg(columnas.join(QLatin1Char(','))),
                   valores);
    }
}

void RetirarPreciosCompra(dao::Database& bd, const QString& clase, qint32 numero,
                          const std::vector<CompraLinea>& lineas, const AjustesPreciosCompra& ajustes)
{
    // What the earlier lines of each article took back: the stock after a
    // line went out is the stock now plus those.
    std::map<QString, double> anterior;
    for (const CompraLinea& l : lineas)
        anterior[l.articulo] += l.cantidad;
    // Backwards, because each step needs the average its line left. Undoing the example above from
    // a stock of 15: (30*4 - 5*8) / 25 = 3.2, then (25*3.2 - 10*5) / 15 = 2.
    for (auto l = lineas.rbegin(); l != lineas.rend(); ++l) {
        anterior[l->articulo] -= l->cantidad;
        const std::optional<ArticuloCompra> a = LeerArticuloCompra(bd, l->articulo);
        if (!a || !a->mueveStock)
            continue;
        const double sin = a->stock + anterior[l->articulo];
        const double medio = sin == 0 ? 0.0 : ((sin + l->cantidad) * a->medio - l->neto * l->cantidad) / sin;
        bd.Execute(QStringLiteral("UPDATE [Articulos] SET [Precio Medio Compra]=? WHERE [Referencia]=?"),
                   {medio, l->articulo});
    }
    // The last price depends on the article and not on the line, so an article repeated in the
    // document is looked up once. Articles that keep no stock are included here, though the
    // average skipped them.
    std::map<QString, bool> vistos;
    const QStringList clases = ClasesDeCompra(bd);
    for (const CompraLinea& l : lineas) {
        if (l.articulo.isEmpty() || vistos[l.articulo])
            continue;
        vistos[l.articulo] = true;
        if (const std::optional<double> ultimo = UltimaCompra(bd, clases, l.articulo, clase, numero, ajustes))
            bd.Execute(QStringLiteral("UPDATE [Articulos] SET [Ultimo Precio Compra]=? WHERE [Referencia]=?"),
                       {*ultimo, l.articulo});
    }
}

} // namespace brv
