#include "printing/CamposCalculadosComun.h"

#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"

#include <cmath>

namespace brv::campos {

QString Contexto::comoImporte(double v) const { return FormatearImporte(v, decImporte()); }

QString Contexto::comoCantidad(double v) const { return FormatearImporte(v, aj.NumDecimalesCantidades); }

QString Contexto::comoUnidades(double v) const
{
    const double q = cantidad(v);
    if (q == std::trunc(q) && std::fabs(q) < 2147483648.0)
        return ComoCuenta(static_cast<qint64>(q));
    return comoCantidad(q);
}

QString ComoCuenta(qint64 n) { return QString::number(n); }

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

qint32 RedondearAPar(double v) { return static_cast<qint32>(std::nearbyint(v)); }

namespace {

// Header columns that the totals engine reads, as each kind's header has them.
QStringList ColumnasCabecera(const QString& clase)
{
    QStringList c{QStringLiteral("Moneda"), QStringLiteral("Descuento PP")};
    const ClaseDocumento* k = BuscarClaseDocumento(clase);
    if (clase == kTicketsVenta) {
        c << QStringLiteral("Entrega") << QStringLiteral("Cuenta");
    } else if (k) {
        c << QStringLiteral("Gastos") << QStringLiteral("Portes");
        if (k->lado == LadoDocumento::Ventas)
            c << QStringLiteral("Comision") << QStringLiteral("Aplicar Comision");
    }
    return c;
}

double Numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

} // namespace

SumaDocumentos SumarDocumentos(const Contexto& c, const Seleccion& s)
{
    const QStringList columnas = ColumnasCabecera(s.clase);
    QString select = QStringLiteral("SELECT M.[Numero], L.[Numero] AS [LNumero], L.[Articulo], L.[Cantidad], "
                                    "L.[Precio], L.[Descuento], L.[IVA], L.[RE]");
    for (const QString& col : columnas)
        select += QStringLiteral(", M.[%1]").arg(col);
    const QString sql = select + QStringLiteral(" FROM [%1] AS M LEFT JOIN [%2] AS L ON L.[Numero]=M.[Numero] "
                                                "WHERE %3 ORDER BY M.[Numero], L.[Linea]")
                                     .arg(CabeceraDocumento(s.clase), LineaDocumento(s.clase), s.donde);
    constexpr int kPrimeraCabecera = 8;
    const auto cabecera = [&](const dao::Recordset& rs, const char* nombre) -> QVariant {
        const int i = columnas.indexOf(QLatin1String(nombre));
        return i < 0 ? QVariant() : rs.value(kPrimeraCabecera + i);
    };

    SumaDocumentos r;
    dao::Recordset rs = c.bd.OpenRecordset(sql, s.parametros, dao::dbOpenSnapshot);
    const FuenteAlbaranes albaranes = [&c](const QString& clase, qint32 n) {
        return LeerDocumentoTotales(c.bd, n, clase);
    };
    while (!rs.Eof()) {
        DocumentoTotales doc;
        doc.Numero = rs.value(0).toInt();
        CabeceraTotales& h = doc.cabecera;
        h.Moneda = static_cast<int>(Numero(cabecera(rs, "Moneda")));
        h.DescuentoPP = Numero(cabecera(rs, "Descuento PP"));
        h.Gastos = Numero(cabecera(rs, "Gastos"));
        h.Portes = Numero(cabecera(rs, "Portes"));
        h.Comision = Numero(cabecera(rs, "Comision"));
        h.AplicarComision = cabecera(rs, "Aplicar Comision").toString();
        const double entrega = Numero(cabecera(rs, "Entrega"));
        const QVariant cuenta = cabecera(rs, "Cuenta");
        const bool aCuenta = cuenta.toBool() || cuenta.toInt() != 0;
        // The rows of one document follow each other in line order.
        for (; !rs.Eof() && rs.value(0).toInt() == doc.Numero; rs.MoveNext()) {
            if (rs.value(1).isNull())
                continue;  // a header without lines
            LineaTotales l;
            l.Articulo = rs.value(2);
            l.Cantidad = Numero(rs.value(3));
            l.Precio = Numero(rs.value(4));
            l.Descuento = Numero(rs.value(5));
            l.IVA = Numero(rs.value(6));
            l.RE = Numero(rs.value(7));
            doc.lineas.push_back(l);
        }
        const TotalesDocumento t = CalcularTotales(doc, s.clase, c.aj, {}, albaranes);
        const double total = TotalNombrado(t, QStringLiteral("Total"), c.aj).valor;
        ++r.cuenta;
        r.total += total;
        r.comision += EnMonedaPrincipal(c.aj, t.imp_comision, t.moneda_documento).valor;
        // What a ticket collected: the amount handed over, in the main
        // currency, less the change given unless it was a payment on account.
        const double entregado =
            EnMonedaPrincipal(c.aj, RedondearDecimales(entrega, c.aj.decimalesMoneda(h.Moneda)), h.Moneda).valor;
        r.cobrado += (!aCuenta && entregado > total) ? total : entregado;
    }
    return r;
}

SumaEfectos SumarEfectos(const Contexto& c, const QString& tabla, const QString& donde,
                         const QVariantList& parametros)
{
    SumaEfectos r;
    dao::Recordset rs = c.bd.OpenRecordset(
        QStringLiteral("SELECT M.[Importe], M.[Moneda] FROM [%1] AS M WHERE %2").arg(tabla, donde), parametros,
        dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int moneda = rs.value(1).toInt();
        const double importe = RedondearDecimales(Numero(rs.value(0)), c.aj.decimalesMoneda(moneda));
        ++r.cuenta;
        r.importe += EnMonedaPrincipal(c.aj, importe, moneda).valor;
    }
    return r;
}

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

double ComisionDe(const Contexto& c, qint32 numero, const QString& clase)
{
    const TotalesDocumento t = CalcularTotalesDocumento(c.bd, numero, clase, c.aj);
    return EnMonedaPrincipal(c.aj, t.imp_comision, t.moneda_documento).valor;
}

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
        total.cantidad += c.cantidad(s.cantidad);
        total.importe += s.importe;
    }
    return total;
}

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

UltimaLinea MasReciente(const UltimaLinea& factura, const UltimaLinea& albaran)
{
    if (albaran.hay && (!factura.fecha.isValid() || albaran.fecha > factura.fecha))
        return albaran;
    return factura;
}

} // namespace brv::campos
