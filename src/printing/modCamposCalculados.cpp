/*
 * Works out display figures such as cost, profit, amounts collected or pending and total quantity
 * for a stored document. CalcularCampoCalculado maps the table name to a branch, checks that the
 * branch answers the field, and only then builds a Peticion, whose methods run the queries that
 * CampoDeDocumento combines and formats. A table or field outside those branches goes on to
 * CalcularCampoMaestro. Amounts are rounded to the decimals of the main currency before they are
 * subtracted, so a difference agrees with the figures shown beside it.
 */
#include "printing/modCamposCalculados.h"

#include "printing/CamposCalculadosComun.h"
#include "printing/CamposCalculadosMaestros.h"
#include "printing/modLineasAlbaran.h"
#include "schema/ClasesDocumento.h"

namespace brv {
namespace {

enum class Rama { Ninguna, Comunes, Tickets, FacturasVenta, NotasVenta, FacturasCompra, NotasCompra };

// The comparison is exact, capitals included, so a table name spelled differently gives Ninguna
// and is handled as a master table.
Rama RamaDeTabla(const QString& tabla)
{
    for (const char* t : {"Cabecera Presupuestos de Venta", "Cabecera Facturas ProForma",
                          "Cabecera Pedidos de Clientes", "Cabecera Albaranes de Venta"})
        if (tabla == QLatin1String(t))
            return Rama::Comunes;
    if (tabla == QLatin1String("Cabecera Tickets de Venta"))
        return Rama::Tickets;
    if (tabla == QLatin1String("Cabecera Facturas de Venta"))
        return Rama::FacturasVenta;
    if (tabla == QLatin1String("Cabecera Notas de Venta"))
        return Rama::NotasVenta;
    if (tabla == QLatin1String("Cabecera Facturas de Compra"))
        return Rama::FacturasCompra;
    if (tabla == QLatin1String("Cabecera Notas de Compra"))
        return Rama::NotasCompra;
    return Rama::Ninguna;
}

} // namespace

// Goes through the text of the key, so a number and its text form are treated alike: " 12 " gives
// 12. An empty or null key, "12.5", "A1" and a number too large for 32 bits all throw, and the
// message quotes the key as it came, untrimmed.
qint32 ClaveNumerica(const QVariant& clave)
{
    bool ok = false;
    const qint32 n = clave.toString().trimmed().toInt(&ok);
    if (!ok)
        throw dao::ErrorDao(dao::errSintaxis,
                            QStringLiteral("Error de sintaxis en la expresión de consulta '[Numero]=%1'")
                                .arg(clave.toString()));
    return n;
}

namespace {

// A sum read from its alias; a sum over no rows counts as 0.
double Suma(dao::Database& bd, const QString& sql, qint32 clave)
{
    dao::Recordset rs = bd.OpenRecordset(sql, {clave}, dao::dbOpenSnapshot);
    if (rs.Eof())
        return 0;
    // An aggregate without GROUP BY still returns one row when nothing matches, with a null in it,
    // so the null has to be tested besides Eof.
    const QVariant v = rs.value(0);
    return v.isNull() ? 0 : v.toDouble();
}

// One request for a document's figures. It holds references to the connection and the settings, so
// it must not outlive the call that supplied them.
struct Peticion {
    dao::Database& bd;
    const AjustesImportes& aj;
    QString tabla;
    QString clase;   // the kind: the table name without "Cabecera "
    qint32 clave;

    int decImporte() const { return aj.decimalesMoneda(aj.MonedaPrincipal); }
    double importe(double v) const { return Redondear(v, decImporte()); }

    // Only sales invoices need the line by line reading; the other kinds get one sum over their
    // own lines. The result is not rounded here, so callers that subtract it pass it through
    // importe first.
    double coste() const
    {
        if (clase != QLatin1String("Facturas de Venta"))
            return Suma(bd,
                        QStringLiteral("SELECT Sum(M.[Cantidad]*M.[Coste]) AS SumaCoste FROM [%1] AS M "
                                       "WHERE M.[Numero]=?")
                            .arg(LineaDocumento(clase)),
                        clave);
        // An invoice counts the cost of the delivery notes it references.
        double suma = 0;
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT M.[Articulo], M.[Cantidad]*M.[Coste] AS SumaCoste FROM [Lineas Facturas de Venta] "
                           "AS M WHERE M.[Numero]=? ORDER BY M.[Linea]"),
            {clave}, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant articulo = rs.value(0);
            if (EsLineaAlbaran(articulo)) {
                bool ok = false;
                // "ALBARAN" has 7 letters, so mid(7) of "ALBARAN125" leaves "125". A text with no
                // readable number is looked up as document 0.
                const qint32 nota = articulo.toString().mid(7).trimmed().toInt(&ok);
                const Peticion anidada{bd, aj, QStringLiteral("Cabecera Albaranes de Venta"),
                                       QStringLiteral("Albaranes de Venta"), ok ? nota : 0};
                // The nested request is for a delivery note, which takes the plain sum above, so
                // the recursion goes one level deep. Each note is rounded before it is added: with
                // 2 decimals, notes costing 10.004 and 5.004 add 10.00 + 5.00 = 15.00, not the
                // 15.01 that rounding their joint sum would give.
                suma += anidada.importe(anidada.coste());
            } else {
                const QVariant v = rs.value(1);
                suma += v.isNull() ? 0 : v.toDouble();
            }
        }
        return suma;
    }

    double totalNombrado(const QString& nombre) const
    {
        return ValorTotalDocumento(bd, aj, clave, clase, QString(), nombre);
    }

    // The paid instalments of the document, each converted from its own
    // currency to the main one before they are added.
    double sumaEfectos() const
    {
        // The alias M given to EfectosDeDocumento must be the one used in the added Estado
        // condition. One filter goes in, so the first result is the one read.
        const campos::Contexto c{bd, aj};
        const FilasDeDocumento f = EfectosDeDocumento(clase, clave, QStringLiteral("M"));
        return campos::SumarEfectos(c, {{f.tabla, f.donde + QStringLiteral(" AND M.[Estado]='Pagado'"), f.parametros}})
            .front()
            .importe;
    }

    // Unlike the sums, which answer 0 for a document without rows, this throws when the ticket
    // does not exist.
    double cobradoTicket() const
    {
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT M.[Cuenta], M.[Entrega], M.[Moneda] FROM [Cabecera Tickets de Venta] AS M "
                           "WHERE M.[Numero]=?"),
            {clave}, dao::dbOpenSnapshot);
        if (rs.Eof())
            throw dao::ErrorDao(dao::errNoHayRegistroActual, QStringLiteral("No hay un registro actual"));
        const bool cuenta = rs.value(0).toBool() || rs.value(0).toInt() != 0;
        const double entrega = rs.value(1).isNull() ? 0.0 : rs.value(1).toDouble();
        const int moneda = rs.value(2).toInt();
        rs.Close();
        // A ticket on account passes 0 as its total, which saves calculating a figure only the
        // other tickets need.
        return campos::CobradoTicket(aj, entrega, moneda, cuenta, cuenta ? 0.0 : totalNombrado(QStringLiteral("Total")));
    }

    // Gives the ticket numbers in one text without spaces, such as "12,15", or the empty text when
    // the invoice has none.
    QString ticketsIncluidos() const
    {
        QStringList numeros;
        const FilasDeDocumento f = TicketsDeFactura(clase, clave, QStringLiteral("M"));
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT * FROM [Tickets en Facturas de Venta] AS M WHERE ") + f.donde
                + QStringLiteral(" ORDER BY [Numero Ticket]"),
            f.parametros, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            numeros << rs(QStringLiteral("Numero Ticket")).toString();
        return numeros.join(QLatin1Char(','));
    }

    QString comoImporte(double v) const { return FormatearImporte(v, decImporte()); }
};

// Whether the branch of a document kind answers that field (nothing is
// queried for one it does not).
bool CampoDeRama(Rama rama, const QString& campo)
{
    // These groups are repeated in CampoDeDocumento and must change together. A field accepted
    // only here would come out as empty text, and one handled only there would never be reached.
    const bool ventas = rama == Rama::Comunes || rama == Rama::Tickets || rama == Rama::FacturasVenta ||
                        rama == Rama::NotasVenta;
    const bool cobros = rama == Rama::Tickets || rama == Rama::FacturasVenta || rama == Rama::NotasVenta;
    const bool pagos = rama == Rama::FacturasCompra || rama == Rama::NotasCompra;
    if (campo == QLatin1String("Coste") || campo == QLatin1String("Beneficio") ||
        campo == QLatin1String("Total Cantidad"))
        return ventas;
    if (campo == QLatin1String("Total Cobrado") || campo == QLatin1String("Pendiente Cobro"))
        return cobros;
    if (campo == QLatin1String("Total Pagado") || campo == QLatin1String("Pendiente Pago"))
        return pagos;
    return rama == Rama::FacturasVenta && campo == QLatin1String("Tickets Incluidos");
}

// Expects a pair of branch and field that CampoDeRama has accepted; any other pair falls through
// to the empty text.
QString CampoDeDocumento(const Peticion& p, Rama rama, const QString& campo)
{
    const bool ventas = rama == Rama::Comunes || rama == Rama::Tickets || rama == Rama::FacturasVenta ||
                        rama == Rama::NotasVenta;
    const bool cobros = rama == Rama::Tickets || rama == Rama::FacturasVenta || rama == Rama::NotasVenta;
    const bool pagos = rama == Rama::FacturasCompra || rama == Rama::NotasCompra;

    auto totalCobrado = [&]() -> double {
        if (rama == Rama::Tickets)
            return p.cobradoTicket();
        return p.sumaEfectos();
    };
    auto totalPagado = [&]() -> double {
        return p.sumaEfectos();
    };

    if (ventas && campo == QLatin1String("Coste"))
        return p.comoImporte(p.coste());
    // Both sides are at currency precision: a net sum of 100.00 and a cost of 60.004 with 2
    // decimals give 100.00 - 60.00 = 40.00.
    if (ventas && campo == QLatin1String("Beneficio"))
        return p.comoImporte(p.totalNombrado(QStringLiteral("Suma Neto")) - p.importe(p.coste()));
    if (cobros && campo == QLatin1String("Total Cobrado"))
        return p.comoImporte(totalCobrado());
    if (cobros && campo == QLatin1String("Pendiente Cobro"))
        return p.comoImporte(p.totalNombrado(QStringLiteral("Total")) - p.importe(totalCobrado()));
    if (pagos && campo == QLatin1String("Total Pagado"))
        return p.comoImporte(totalPagado());
    if (pagos && campo == QLatin1String("Pendiente Pago"))
        return p.comoImporte(p.totalNombrado(QStringLiteral("Total")) - p.importe(totalPagado()));
    // A quantity is not money, so it takes the decimals set for quantities rather than those of
    // the currency.
    if (ventas && campo == QLatin1String("Total Cantidad"))
        return FormatearImporte(Suma(p.bd,
                                     QStringLiteral("SELECT Sum(M.[Cantidad]) AS SumaCantidad FROM [%1] AS M "
                                                    "WHERE M.[Numero]=?")
                                         .arg(LineaDocumento(p.clase)),
                                     p.clave),
                                p.aj.NumDecimalesCantidades);
    if (rama == Rama::FacturasVenta && campo == QLatin1String("Tickets Incluidos"))
        return p.ticketsIncluidos();
    return {};
}

} // namespace

QString CalcularCampoCalculado(dao::Database& bd, const AjustesImportes& ajustes, const QString& tabla,
                               const QVariant& clave, const QString& campo)
{
    const Rama rama = RamaDeTabla(tabla);
    // The field is checked before the key is converted, so a master record with a key that is not
    // a number never reaches ClaveNumerica from here.
    if (rama != Rama::Ninguna && CampoDeRama(rama, campo)) {
        // "Cabecera " is 9 characters long, so mid(9) leaves the kind: "Cabecera Notas de Venta"
        // becomes "Notas de Venta".
        const Peticion p{bd, ajustes, tabla, tabla.mid(9), ClaveNumerica(clave)};
        return CampoDeDocumento(p, rama, campo);
    }
    return CalcularCampoMaestro(bd, ajustes, tabla, clave, campo);
}

} // namespace brv
