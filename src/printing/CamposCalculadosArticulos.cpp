// Calculated fields of articles: what was sold and bought on the documents'
// lines, the profit, the sales through composite articles, the latest sale
// and purchase, the stock valuation and the sale prices with VAT.
//
// Quantities keep their decimals from one kind to the next and inside
// composites: a fractional quantity is never cut to whole units.

#include "printing/CamposCalculadosMaestros.h"

#include "printing/CamposCalculadosComun.h"

namespace brv {
namespace {

using namespace campos;

// Ties two field names, one for the quantity and one for the amount, to the document kinds whose
// lines are added up for both. The names are matched exactly against the requested field, so
// changing one changes which field is answered.
struct Grupo {
    const char* cantidad;
    const char* importe;
    std::vector<const char*> clases;
};

const Grupo kVentas{"Stock Vendido", "Importe Total Ventas", {"Facturas de Venta", "Albaranes de Venta", "Tickets de Venta"}};
const Grupo kCompras{"Stock Comprado", "Importe Total Compras", {"Facturas de Compra", "Albaranes de Compra"}};
const Grupo kNotasVenta{"Stock Notas Venta", "Importe Notas Venta", {"Notas de Venta"}};
const Grupo kNotasCompra{"Stock Notas Compra", "Importe Notas Compra", {"Notas de Compra"}};

bool Es(const QString& campo, const char* nombre) { return campo == QString::fromUtf8(nombre); }

// Answers one field for one article. It keeps the context by reference, so the context has to
// outlive it; CalcularCampoArticulo keeps both within a single call.
class PeticionArticulo {
public:
    PeticionArticulo(const Contexto& c, const QString& referencia) : c_(c), ref_(referencia) {}

    // Tries the group fields first, then profit, composites and latest lines, and leaves the rest
    // to valoracion(). Queries run only in the branch whose name matches, and an unknown name ends
    // as empty text.
    QString campo(const QString& campo) const
    {
        for (const Grupo* g : {&kVentas, &kCompras, &kNotasVenta, &kNotasCompra}) {
            if (Es(campo, g->cantidad))
                return c_.comoUnidades(grupo(*g).cantidad);
            if (Es(campo, g->importe))
                return c_.comoImporte(grupo(*g).importe);
        }
        // Each sum goes through importe() before it is combined. Sales of 100, purchases of 60,
        // sales notes of 10 and purchase notes of 5 give 100 - 60 + 10 - 5 = 45.
        if (campo == QLatin1String("Beneficio Actual"))
            return c_.comoImporte(c_.importe(grupo(kVentas).importe) - c_.importe(grupo(kCompras).importe) +
                                  c_.importe(grupo(kNotasVenta).importe) - c_.importe(grupo(kNotasCompra).importe));
        if (campo == QLatin1String("Stock Vendido en Compuestos"))
            return c_.comoCantidad(compuestos().cantidad);
        if (campo == QLatin1String("Importe Ventas en Compuestos"))
            return c_.comoImporte(compuestos().importe);
        const bool venta = campo == QLatin1String("Fecha Ultima Venta") || campo == QLatin1String("Ultimo Precio Venta");
        const bool compra =
            campo == QLatin1String("Fecha Ultima Compra") || campo == QLatin1String("Ultimo Precio Compra");
        // The invoice goes in as the first argument because MasReciente keeps the first one when
        // both dates are equal.
        if (venta || compra) {
            const UltimaLinea l = venta ? MasReciente(ultima("Facturas de Venta"), ultima("Albaranes de Venta"))
                                        : MasReciente(ultima("Facturas de Compra"), ultima("Albaranes de Compra"));
            // Without a line both the date and the price are empty text, not a zero.
            if (!l.hay)
                return {};
            // A line can exist without a usable date; the date field is then empty while the price
            // field still shows its value.
            if (campo.startsWith(QLatin1String("Fecha")))
                return l.fecha.isValid() ? l.fecha.toString(QStringLiteral("dd-MM-yyyy")) : QString();
            return c_.comoImporte(l.precio);
        }
        return valoracion(campo);
    }

private:
    SumaLineas grupo(const Grupo& g) const { return SumarGrupo(c_, g.clases, false, ref_); }

    // Units sold as components of composite articles, and their value at the
    // component prices.
    SumaLineas compuestos() const
    {
        SumaLineas r;
        dao::Recordset rs = c_.bd.OpenRecordset(QStringLiteral("SELECT M.[Articulo], M.[Cantidad], M.[Precio] FROM "
                                                               "[Articulos Compuestos] AS M WHERE M.[Referencia]=? "
                                                               "ORDER BY M.[Articulo]"),
                                                {ref_}, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            // With 2 units per composite at 1.50 and 4 composites sold, this row adds 2 * 4 = 8
            // units and 4 * (2 * 1.50) = 12. Only direct sales of the composite count: a composite
            // sold inside another one is not followed.
            const double q = c_.cantidad(rs.value(1).toDouble());
            const double p = c_.importe(rs.value(2).toDouble());
            const double s = c_.cantidad(SumarGrupo(c_, kVentas.clases, false, rs.value(0)).cantidad);
            r.cantidad += q * s;
            r.importe += s * (q * p);
        }
        return r;
    }

    UltimaLinea ultima(const char* clase) const
    {
        return LineaMasReciente(c_, QString::fromUtf8(clase), false, ref_);
    }

    // Amount bought divided by quantity bought: 300 for 40 units gives 7.5. A quantity of zero
    // gives 0 instead of a division by zero. The quotient is returned as it comes, so callers pass
    // it through importe() or comoImporte().
    double costePromedio() const
    {
        const SumaLineas compras = grupo(kCompras);
        const double cantidad = c_.cantidad(compras.cantidad);
        return cantidad == 0 ? 0 : c_.importe(compras.importe) / cantidad;
    }

    // Valuation and prices with VAT; the empty text for a name of no field.
    QString valoracion(const QString& campo) const
    {
        // Column names cannot travel as query parameters, so the name is put into the SQL text; it
        // can only be one of the fixed forms built here. "PVP3 con IVA" has 12 characters and its
        // digit at index 3, which gives "PVP 3". The length is tested first so that at(3) exists.
        QString columna;
        if (campo == QLatin1String("PVP Barra"))
            columna = QStringLiteral("PVP 1");
        else if (campo == QLatin1String("PVP Mesa"))
            columna = QStringLiteral("PVP 2");
        else if (campo == QLatin1String("PVP Terraza"))
            columna = QStringLiteral("PVP 3");
        else if (campo.size() == 12 && campo.startsWith(QLatin1String("PVP")) && campo.at(3) >= QLatin1Char('1') &&
                 campo.at(3) <= QLatin1Char('9') && campo.mid(4) == QLatin1String(" con IVA"))
            columna = QStringLiteral("PVP ") + campo.at(3);
        const bool precio = !columna.isEmpty();
        if (!precio && campo != QLatin1String("Valor Ultimo") && campo != QLatin1String("Coste Promedio") &&
            campo != QLatin1String("Valor Promedio"))
            return {};
        // Answered before the query because it depends on purchase lines alone, not on the
        // article's own row.
        if (campo == QLatin1String("Coste Promedio"))
            return c_.comoImporte(costePromedio());

        // The left join keeps an article whose tax type is not found; its VAT is then Null and
        // counts as 0 below. For "Valor Ultimo" and "Valor Promedio", "PVP 1" merely fills the
        // third column so the positions stay the same.
        dao::Recordset rs = c_.bd.OpenRecordset(
            QStringLiteral("SELECT A.[Stock], A.[Ultimo Precio Compra], A.[%1], T.[IVA] FROM [Articulos] AS A "
                           "LEFT JOIN [Tipos de Impuestos] AS T ON A.[Tipo Impuesto]=T.[Codigo] "
                           "WHERE A.[Referencia]=?")
                .arg(precio ? columna : QStringLiteral("PVP 1")),
            {ref_}, dao::dbOpenSnapshot);
        if (rs.Eof())
            return c_.comoImporte(0);
        const double stock = rs.value(0).toDouble();
        if (campo == QLatin1String("Valor Ultimo"))
            return c_.comoImporte(c_.importe(rs.value(1).toDouble()) * stock);
        // The stock is already copied out, so the recordset can be closed before costePromedio()
        // opens its own.
        if (campo == QLatin1String("Valor Promedio")) {
            rs.Close();
            return c_.comoImporte(stock * c_.importe(costePromedio()));
        }
        // The price plus its VAT, worked in double precision and rounded once,
        // when it is shown (5,50 at 21 % is 6,655 and shows 6,66).
        const double p = rs.value(2).isNull() ? 0.0 : rs.value(2).toDouble();
        const double r = rs.value(3).isNull() ? 0.0 : rs.value(3).toDouble();
        return c_.comoImporte(p + r * p / 100.0);
    }

    const Contexto& c_;
    QString ref_;
};

} // namespace

QString CalcularCampoArticulo(dao::Database& bd, const AjustesImportes& ajustes, const QString& referencia,
                              const QString& campo)
{
    const Contexto c{bd, ajustes};
    return PeticionArticulo(c, referencia).campo(campo);
}

} // namespace brv
