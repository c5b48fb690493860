/*
 * Turns stored values into display text and adds up documents, payment items and article lines for
 * the calculated fields. Document sums go through one union query whose rows are regrouped into
 * documents, handed to the totals engine and added per source. Article sums share one FROM and
 * WHERE builder, so the same key can be an article or a family. Amounts of documents and payment
 * items are brought to the main currency before they are added, and Null numbers read from the
 * rows count as zero.
 */
#include "printing/CamposCalculadosComun.h"

#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"

#include <cmath>

namespace brv::campos {

QString Contexto::comoImporte(double v) const { return FormatearImporte(v, decImporte()); }

QString Contexto::comoCantidad(double v) const { return FormatearImporte(v, aj.NumDecimalesCantidades); }

// A whole quantity is shown as a plain count and the rest with the configured decimals: 12.0 gives
// "12", while 12.5 goes to comoCantidad. Values of 2147483648 or more in size also take the
// decimal form.
QString Contexto::comoUnidades(double v) const
{
    const double q = cantidad(v);
    if (q == std::trunc(q) && std::fabs(q) < 2147483648.0)
        return ComoCuenta(static_cast<qint64>(q));
    return comoCantidad(q);
}

QString ComoCuenta(qint64 n) { return QString::number(n); }

// Gives an invalid date for Null, for unreadable values and for 30 December 1899, the zero day of
// Access dates, which here means that no date was entered. If the direct conversion fails, the
// first ten characters are read as yyyy-MM-dd, which drops a time that follows.
QDate FechaDe(const QVariant& fecha)
{
    if (fecha.isNull())
        return {};
    QDate d = fecha.toDateTime().date();
    if (!d.isValid())
        d = QDate::fromString(fecha.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    if (d == QDate(1899, 12, 30))
        return {};
    return d;
}

QString ComoFecha(const QVariant& fecha)
{
    const QDate d = FechaDe(fecha);
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
// The result has to fit in 32 bits.
qint32 RedondearAPar(double v) { return static_cast<qint32>(std::nearbyint(v)); }

namespace {

// Header columns that the totals engine reads, in the order the queries
// below select them.
const char* const kColumnasCabecera[] = {"Moneda",   "Descuento PP",     "Gastos",  "Portes",
                                         "Comision", "Aplicar Comision", "Entrega", "Cuenta"};
// The values index kColumnasCabecera, so both lists must change together. The queries put ten
// columns, 0 to 9, before the header ones, hence kPrimeraCabecera; "Cuenta" is read at 10 + 7 =
// 17.
enum { cMoneda, cDescuentoPP, cGastos, cPortes, cComision, cAplicarComision, cEntrega, cCuenta, kPrimeraCabecera = 10 };

// Whether the header of a kind has that column.
bool TieneColumna(const QString& clase, int columna)
{
    if (columna == cMoneda || columna == cDescuentoPP)
        return true;
    if (clase == kTicketsVenta)
        return columna == cEntrega || columna == cCuenta;
    const ClaseDocumento* k = BuscarClaseDocumento(clase);
    if (!k || columna == cEntrega || columna == cCuenta)
        return false;
    return columna == cGastos || columna == cPortes || k->lado == LadoDocumento::Ventas;
}

double Numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

} // namespace

// Returns one sum per selection, in the same order; a selection that matches no document keeps its
// initial entry. At least one selection is needed, since an empty list would leave a query without
// a SELECT.
std::vector<SumaDocumentos> SumarDocumentos(const Contexto& c, const std::vector<Seleccion>& selecciones)
{
    // One query for every source: the headers of each with their lines,
    // each document's lines together and in line order.
    QStringList partes;
    QVariantList parametros;
    for (size_t i = 0; i < selecciones.size(); ++i) {
        // Only the first part of a union names the columns.
        const Seleccion& s = selecciones[i];
        const bool nombres = i == 0;
        const auto como = [nombres](const char* alias) {
            return nombres ? QStringLiteral(" AS [%1]").arg(QLatin1String(alias)) : QString();
        };
        // The selection's index is written as the constant F, which later tells whose row it is.
        // The number is selected from both sides of the join: N is there even without lines, while
        // LN is Null in that case.
        QString select = QStringLiteral("SELECT %1").arg(i) + como("F") + QStringLiteral(", M.[Numero]") + como("N") +
                         QStringLiteral(", L.[Linea]") + como("L") + QStringLiteral(", L.[Numero]") + como("LN") +
                         QStringLiteral(", L.[Articulo], L.[Cantidad], L.[Precio], L.[Descuento], L.[IVA], L.[RE]");
        // A column the kind lacks is replaced by Null, because all parts of a union need the same
        // number of columns and the reading below goes by position.
        for (int col = 0; col < int(std::size(kColumnasCabecera)); ++col)
            select += TieneColumna(s.clase, col) ? QStringLiteral(", M.[%1]").arg(QLatin1String(kColumnasCabecera[col]))
                                                 : QStringLiteral(", Null");
        partes << select + QStringLiteral(" FROM [%1] AS M LEFT JOIN [%2] AS L ON L.[Numero]=M.[Numero] WHERE %3")
                               .arg(CabeceraDocumento(s.clase), LineaDocumento(s.clase), s.donde);
        // Parameters are matched by position, so they are appended in the order of the parts.
        parametros << s.parametros;
    }
    const QString sql =
        partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY [F], [N], [L]");

    std::vector<SumaDocumentos> r(selecciones.size());
    dao::Recordset rs = c.bd.OpenRecordset(sql, parametros, dao::dbOpenSnapshot);
    const FuenteAlbaranes albaranes = [&c](const QString& clase, qint32 n) {
        return LeerDocumentoTotales(c.bd, n, clase);
    };
    // Each pass handles one document. The inner loop does the advancing, so the header values have
    // to be taken from the first row before it starts.
    while (!rs.Eof()) {
        const int fuente = rs.value(0).toInt();
        const QString& clase = selecciones.at(fuente).clase;
        const auto cabecera = [&rs](int col) { return rs.value(kPrimeraCabecera + col); };
        DocumentoTotales doc;
        doc.Numero = rs.value(1).toInt();
        CabeceraTotales& h = doc.cabecera;
        h.Moneda = static_cast<int>(Numero(cabecera(cMoneda)));
        h.DescuentoPP = Numero(cabecera(cDescuentoPP));
        h.Gastos = Numero(cabecera(cGastos));
        h.Portes = Numero(cabecera(cPortes));
        h.Comision = Numero(cabecera(cComision));
        h.AplicarComision = cabecera(cAplicarComision).toString();
        const double entrega = Numero(cabecera(cEntrega));
        const QVariant cuenta = cabecera(cCuenta);
        const bool aCuenta = cuenta.toBool() || cuenta.toInt() != 0;
        // The rows of one document follow each other in line order.
        for (; !rs.Eof() && rs.value(0).toInt() == fuente && rs.value(1).toInt() == doc.Numero; rs.MoveNext()) {
            // The continue still runs MoveNext, and the document is totalled and counted with no
            // lines.
            if (rs.value(3).isNull())
                continue;  // a header without lines
            LineaTotales l;
            l.Articulo = rs.value(4);
            l.Cantidad = Numero(rs.value(5));
            l.Precio = Numero(rs.value(6));
            l.Descuento = Numero(rs.value(7));
            l.IVA = Numero(rs.value(8));
            l.RE = Numero(rs.value(9));
            doc.lineas.push_back(l);
        }
        const TotalesDocumento t = CalcularTotales(doc, clase, c.aj, {}, albaranes);
        const double total = TotalNombrado(t, QStringLiteral("Total"), c.aj).valor;
        SumaDocumentos& suma = r[fuente];
        ++suma.cuenta;
        suma.total += total;
        suma.comision += EnMonedaPrincipal(c.aj, t.imp_comision, t.moneda_documento).valor;
        suma.cobrado += CobradoTicket(c.aj, entrega, h.Moneda, aCuenta, total);
    }
    return r;
}

// Unless the payment is on account, money handed over beyond the total is change and is not
// counted. For a total of 18 and 20 delivered the result is 18, or 20 when aCuenta is set. The
// delivered amount is rounded in its own currency before conversion, so the comparison is made in
// the main one.
double CobradoTicket(const AjustesImportes& aj, double entrega, int moneda, bool aCuenta, double totalPrincipal)
{
    const double entregado = EnMonedaPrincipal(aj, Redondear(entrega, aj.decimalesMoneda(moneda)), moneda).valor;
    return (!aCuenta && entregado > totalPrincipal) ? totalPrincipal : entregado;
}

// Here clase is used directly as the table name, unlike in SumarDocumentos, which looks up the
// header table. No ordering is needed because every row carries the index of its selection. The
// list must not be empty here either.
std::vector<SumaEfectos> SumarEfectos(const Contexto& c, const std::vector<Seleccion>& selecciones)
{
    QStringList partes;
    QVariantList parametros;
    for (size_t i = 0; i < selecciones.size(); ++i) {
        partes << QStringLiteral("SELECT %1 AS [Fuente], M.[Importe] AS [Importe], M.[Moneda] AS [Moneda] FROM [%2] "
                                 "AS M WHERE %3")
                      .arg(i)
                      .arg(selecciones[i].clase, selecciones[i].donde);
        parametros << selecciones[i].parametros;
    }
    std::vector<SumaEfectos> r(selecciones.size());
    dao::Recordset rs = c.bd.OpenRecordset(partes.join(QStringLiteral(" UNION ALL ")), parametros,
                                           dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        SumaEfectos& suma = r.at(rs.value(0).toInt());
        const int moneda = rs.value(2).toInt();
        // Rounded with the decimals of the item's own currency first, then converted, so the sum
        // is built from the rounded amounts.
        const double importe = Redondear(Numero(rs.value(1)), c.aj.decimalesMoneda(moneda));
        ++suma.cuenta;
        suma.importe += EnMonedaPrincipal(c.aj, importe, moneda).valor;
    }
    return r;
}

// Takes the newest document when ultimo is set and the oldest otherwise, or nothing if none
// matches. Only the date orders them, so the choice among documents of one day is left to the
// database.
std::optional<DocumentoExtremo> DocumentoPorFecha(const Contexto& c, const Seleccion& s, bool ultimo)
{
    dao::Recordset rs = c.bd.OpenRecordset(QStringLiteral("SELECT TOP 1 M.[Numero], M.[Fecha] FROM [%1] AS M "
                                                          "WHERE %2 ORDER BY M.[Fecha] %3")
                                               .arg(CabeceraDocumento(s.clase), s.donde,
                                                    ultimo ? QStringLiteral("DESC") : QStringLiteral("ASC")),
                                           s.parametros, dao::dbOpenSnapshot);
    if (rs.Eof())
        return std::nullopt;
    return DocumentoExtremo{rs.value(0).toInt(), rs.value(1)};
}

double TotalDe(const Contexto& c, qint32 numero, const QString& clase)
{
    return ValorTotalDocumento(c.bd, c.aj, numero, clase, QString(), QStringLiteral("Total"));
}

// Converts the commission as SumarDocumentos does, but for a single document read by its number.
double ComisionDe(const Contexto& c, qint32 numero, const QString& clase)
{
    const TotalesDocumento t = CalcularTotalesDocumento(c.bd, numero, clase, c.aj);
    return EnMonedaPrincipal(c.aj, t.imp_comision, t.moneda_documento).valor;
}

// The text holds exactly one parameter: the family code or the article reference. Callers may use
// M for the lines, and C only with conCabecera. The joins are nested in parentheses as Access SQL
// requires. The inner join leaves out lines whose article is not in the catalogue.
QString LineasDeArticulo(const QString& clase, bool conCabecera, bool porFamilia)
{
    QString desde = QStringLiteral("[%1] AS M").arg(LineaDocumento(clase));
    if (conCabecera)
        desde = QStringLiteral("(%1 LEFT JOIN [%2] AS C ON M.[Numero]=C.[Numero])").arg(desde, CabeceraDocumento(clase));
    desde = QStringLiteral("(%1 INNER JOIN [Articulos] AS A ON M.[Articulo]=A.[Referencia])").arg(desde);
    if (porFamilia)
        desde = QStringLiteral("(%1 INNER JOIN [Familias] AS F ON A.[Familia]=F.[Codigo])").arg(desde);
    return QStringLiteral(" FROM %1 WHERE %2").arg(desde, porFamilia ? QStringLiteral("F.[Codigo]=?")
                                                                    : QStringLiteral("M.[Articulo]=?"));
}

// The amount is net of the line discount and without VAT: 3 units at 10 with 10 % off add 27. A
// sum over no lines still returns a row, holding Nulls, which Numero turns into zeros.
SumaLineas SumarLineas(const Contexto& c, const QString& clase, bool porFamilia, const QVariant& clave)
{
    dao::Recordset rs = c.bd.OpenRecordset(
        QStringLiteral("SELECT Sum(M.[Cantidad]) AS SumaStock, "
                       "Sum(M.[Cantidad]*M.[Precio]*(1-M.[Descuento]/100.0)) AS SumaImporte") +
            LineasDeArticulo(clase, false, porFamilia),
        {clave}, dao::dbOpenSnapshot);
    if (rs.Eof())
        return {};
    return {Numero(rs.value(0)), Numero(rs.value(1))};
}

SumaLineas SumarGrupo(const Contexto& c, const std::vector<const char*>& clases, bool porFamilia,
                      const QVariant& clave)
{
    SumaLineas total;
    for (const char* clase : clases) {
        const SumaLineas s = SumarLineas(c, QString::fromUtf8(clase), porFamilia, clave);
        // Quantities pass through cantidad() per kind before being added, while amounts are added
        // as they come and left for the caller to round.
        total.cantidad += c.cantidad(s.cantidad);
        total.importe += s.importe;
    }
    return total;
}

// The header is joined because the date is read from there. A result with hay set may still have
// an invalid date.
UltimaLinea LineaMasReciente(const Contexto& c, const QString& clase, bool porFamilia, const QVariant& clave)
{
    dao::Recordset rs = c.bd.OpenRecordset(QStringLiteral("SELECT TOP 1 M.[Precio], C.[Fecha]") +
                                               LineasDeArticulo(clase, true, porFamilia) +
                                               QStringLiteral(" ORDER BY C.[Fecha] DESC"),
                                           {clave}, dao::dbOpenSnapshot);
    if (rs.Eof())
        return {};
    return {true, FechaDe(rs.value(1)), Numero(rs.value(0))};
}

// The second line wins only if it exists and is strictly later, or if the first has no valid date.
// With both on 5 March the first is returned; when neither exists the result has hay unset, which
// callers must test.
UltimaLinea MasReciente(const UltimaLinea& factura, const UltimaLinea& albaran)
{
    if (albaran.hay && (!factura.fecha.isValid() || albaran.fecha > factura.fecha))
        return albaran;
    return factura;
}

} // namespace brv::campos
