/*
 * Builds the F4 lists on an article in two steps: PrepararListaTarifa sets the caption and columns
 * for a list number, and CargarFilasTarifa reads the matching rows from the database into the same
 * structure. Both choose by the same modelo text, and the cells of a row follow the order of the
 * columns, so a change to one needs the same change in the other. A list that ends up empty gets a
 * single placeholder row.
 */
#include "pos/TarifaDescuento.h"

#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"

namespace brv {

namespace {

// The discount table (1 to 9) of a customer or supplier; 1 for none or 0.
int tablaDescuentoDe(dao::Database& bd, qint32 codigo, bool proveedor)
{
    const QString sql = proveedor
                            ? QStringLiteral("SELECT [Tabla Descuento] FROM [Proveedores] WHERE [Codigo]=?")
                            : QStringLiteral("SELECT [Tabla Descuento] FROM [Clientes] WHERE [Codigo]=?");
    dao::Recordset rs = bd.OpenRecordset(sql, {codigo}, dao::dbOpenDynaset);
    const int tabla = rs.Eof() ? 0 : ConvertirTextoALong(FormatearValor(rs(QStringLiteral("Tabla Descuento"))));
    // The result becomes a digit of a field name in the discount grid, so anything outside 1 to 9
    // is brought back to table 1.
    return tabla >= 1 && tabla <= 9 ? tabla : 1;
}

// The article's discount type; 0 when the article does not exist.
int tipoDescuentoArticulo(dao::Database& bd, const QString& ref)
{
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Tabla Descuento] FROM [Articulos] WHERE [Referencia]=?"), {ref}, dao::dbOpenDynaset);
    return rs.Eof() ? 0 : ConvertirTextoALong(FormatearValor(rs(QStringLiteral("Tabla Descuento"))));
}

} // namespace

// An unknown list number is not an error: it returns an empty caption and no columns.
ListaTarifaDescuento PrepararListaTarifa(const QString& modelo)
{
    ListaTarifaDescuento l;
    if (modelo == QLatin1String("1")) {
        l.prefijoTitulo = QStringLiteral("Tarifa del artículo ");
        l.columnas = {{QStringLiteral("Tarifa"), 900, false}, {QStringLiteral("Precio"), 1500, true}};
    } else if (modelo == QLatin1String("2")) {
        l.prefijoTitulo = QStringLiteral("Descuentos del artículo ");
        l.columnas = {{QStringLiteral("Tipo"), 1000, false}, {QStringLiteral("% Descuento"), 1400, true}};
    } else if (modelo == QLatin1String("3")) {
        l.prefijoTitulo = QStringLiteral("Tallas y Colores del artículo ");
        l.columnas = {{QStringLiteral("Talla"), 950, false},
                      {QStringLiteral("Color"), 950, false},
                      {QStringLiteral("Cantidad"), 900, true},
                      {QStringLiteral("Notas"), 1500, false}};
    }
    return l;
}

// Rows and preselection are reset first, so the same list can be loaded again; caption and columns
// are left alone. An unknown modelo reads nothing and ends with the placeholder row.
void CargarFilasTarifa(dao::Database& bd, const QString& modelo, const QString& refArticulo, qint32 codigo,
                       bool codigoProveedor, ListaTarifaDescuento& lista)
{
    lista.filas.clear();
    lista.preseleccion = -1;
    if (modelo == QLatin1String("1")) {
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Articulos] WHERE [Referencia]=?"),
                                             {refArticulo}, dao::dbOpenDynaset);
        // An article that is not found adds no rows here, and the placeholder is added at the end.
        if (!rs.Eof())
            for (int n = 1; n <= 9; ++n) {
                const QString campo = QStringLiteral("PVP %1").arg(n);
                lista.filas.push_back({campo, FormatearValor(rs(campo), MonedaPrincipal)});
            }
    } else if (modelo == QLatin1String("2")) {
        const int tipo = tipoDescuentoArticulo(bd, refArticulo);
        const int tabla = tablaDescuentoDe(bd, codigo, codigoProveedor);
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Tabla Descuentos]"), dao::dbOpenDynaset);
        // Only the first record is read: the grid keeps its percentages side by side as fields of
        // one record.
        if (!rs.Eof()) {
            for (int n = 1; n <= 5; ++n) {
                // The first digit is the customer's or supplier's table and the second the
                // article's discount type: table 2 and type 3 read "C23".
                const QString campo = QStringLiteral("C%1%2").arg(tabla).arg(n);
                lista.filas.push_back({QString::number(n), FormatearValor(rs(campo), 4)});
            }
            // Types count from 1 and rows from 0, so type 3 selects row 2. Another type, or a
            // missing article with its type 0, leaves -1 and nothing selected.
            if (tipo >= 1 && tipo <= 5)
                lista.preseleccion = tipo - 1;
        }
    } else if (modelo == QLatin1String("3")) {
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT * FROM [Articulos por Tallas] WHERE [Articulo]=? ORDER BY [Linea]"), {refArticulo},
            dao::dbOpenDynaset);
        // One row per size and colour record, in the order of its line number.
        for (; !rs.Eof(); rs.MoveNext())
            lista.filas.push_back({FormatearValor(rs(QStringLiteral("Talla"))),
                                   FormatearValor(rs(QStringLiteral("Color"))),
                                   FormatearValor(rs(QStringLiteral("Cantidad")), 3),
                                   FormatearValor(rs(QStringLiteral("Notas")))});
    }
    CompletarListaVacia(lista);
}

// Does nothing when there are rows, so calling it again after an error or a normal load adds no
// second placeholder. That row has one cell whatever the number of columns, so a reader must not
// expect the others.
void CompletarListaVacia(ListaTarifaDescuento& lista)
{
    if (lista.filas.empty())
        lista.filas.push_back({FilaNinguno});
}

} // namespace brv
