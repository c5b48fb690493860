/*
 * Turns stored customer receipts into the working list of a remittance and into its figures.
 * SeleccionarRecibosRemesa reads the rows once and sorts out those that cannot be debited; the
 * list that results is then passed around with a separate vector of marks, matched to it by
 * position. Totals go through UnidadesDeImporte, so sums are made on whole numbers instead of on
 * doubles, and the printed table takes its size from those totals. CambiarCuentaRecibo is the one
 * function here that writes to the database.
 */
#include "treasury/Remesa.h"

#include "core/LimitesValores.h"
#include "core/modFormatos.h"
#include "schema/iban.h"
#include "treasury/CuentaBancaria.h"
#include "ui/printing/RejillaFlex.h"

#include <cmath>

namespace brv {

namespace {

// Neither helper cuts: a text longer than its width is kept whole and pushes the columns after it
// to the right.
QString derecha(const QString& t, int ancho) { return t.rightJustified(ancho, QLatin1Char(' ')); }
QString izquierda(const QString& t, int ancho) { return t.leftJustified(ancho, QLatin1Char(' ')); }

} // namespace

SeleccionRemesa SeleccionarRecibosRemesa(dao::Database& bd, const QString& estado, const QDate& inicio,
                                         const QDate& fin)
{
    SeleccionRemesa s;
    QString sql = QStringLiteral(
        "SELECT [Numero Recibo], [Entidad], [Sucursal], [DC], [Cuenta], [Importe], [Cliente], [Factura], "
        "[Vencimiento], [Estado], [IBAN], [Moneda] FROM [Recibos de Clientes] "
        "WHERE [Vencimiento] >= ? AND [Vencimiento] < ?");
    // The upper bound is midnight of the day after `fin`, excluded, so a due date stored with a
    // time of day on the last day is still found. For 1 to 31 March the range runs from 1 March
    // 00:00 up to, but not including, 1 April 00:00.
    QVariantList parametros{QDateTime(inicio, QTime(0, 0)), QDateTime(fin.addDays(1), QTime(0, 0))};
    if (estado != QLatin1String("Todos")) {
        sql += QStringLiteral(" AND [Estado] = ?");
        parametros << estado;
    }
    sql += QStringLiteral(" ORDER BY [Numero Recibo]");
    dao::Recordset rs = bd.OpenRecordset(sql, parametros, dao::dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        ReciboRemesa r;
        r.importe = rs.value(5).toDouble();
        // A receipt without currency is taken as currency 2, the same default that ReciboRemesa
        // has.
        r.Moneda = rs.value(11).isNull() ? 2 : rs.value(11).toInt();
        // This test comes before the sign test so that a damaged amount is reported by its receipt
        // number and not merely counted among the zero or negative ones.
        if (!CifraValida(r.importe, ClaseCifra::Importe)) {
            s.noCobrables << FormatearValor(rs.value(0));
            continue;
        }
        if (!(r.importe > 0)) {
            ++s.sinImporte;
            continue;
        }
        r.NumeroRecibo = FormatearValor(rs.value(0));
        r.Entidad = FormatearValor(rs.value(1));
        r.Sucursal = FormatearValor(rs.value(2));
        r.DC = FormatearValor(rs.value(3));
        r.Cuenta = FormatearValor(rs.value(4));
        // Currency 1 is shown with one kind of format and every other value with that of currency
        // 2, the same two-way split UnidadesDeImporte makes.
        r.Importe = FormatearValor(r.importe, r.Moneda == 1 ? 1 : 2);
        r.Cliente = FormatearValor(rs.value(6));
        r.Factura = FormatearValor(rs.value(7));
        r.Vencimiento = FormatearValor(rs.value(8));
        r.Estado = FormatearValor(rs.value(9));
        r.IBAN = FormatearValor(rs.value(10));
        s.recibos.push_back(std::move(r));
    }
    rs.Close();
    return s;
}

QString TextoRecibosSinImporte(int cuantos)
{
    if (cuantos <= 0)
        return QString();
    return (cuantos == 1 ? QStringLiteral("Un recibo se ha dejado fuera porque su importe es cero o negativo")
                         : QStringLiteral("%1 recibos se han dejado fuera porque su importe es cero o negativo").arg(cuantos))
           + QStringLiteral(" (el abono de una factura rectificativa): no se puede cobrar por domiciliación.");
}

QString TextoRecibosNoCobrables(const QStringList& numeros)
{
    if (numeros.isEmpty())
        return QString();
    return (numeros.size() == 1 ? QStringLiteral("El recibo %1 se ha dejado fuera porque su importe no es una cifra "
                                                 "válida")
                                : QStringLiteral("Los recibos %1 se han dejado fuera porque su importe no es una cifra "
                                                 "válida"))
               .arg(numeros.join(QStringLiteral(", ")))
           + QStringLiteral(": no se puede cobrar. Corrija el importe en la ventana de recibos.");
}

QString CabeceraListaRemesa()
{
    // The blanks are counted so that each heading ends where its column ends in FilaListaRemesa:
    // up to "Importe" the header takes 9+2+6+8+7 = 32 characters and the row 9+2+9+12 = 32.
    // Changing a width in one means changing the other.
    const auto blancos = [](int n) { return QString(n, QLatin1Char(' ')); };
    return QStringLiteral("N. Recibo") + blancos(2) + QStringLiteral("Estado") + blancos(8) + QStringLiteral("Importe")
           + blancos(3) + QStringLiteral("Cliente") + blancos(2) + QStringLiteral("Vencimiento") + blancos(3)
           + QStringLiteral("Factura") + blancos(10) + QStringLiteral("Número de cuenta");
}

QString FilaListaRemesa(const ReciboRemesa& r)
{
    return derecha(r.NumeroRecibo, 9) + QStringLiteral("  ") + izquierda(r.Estado, 9) + derecha(r.Importe, 12)
           + QStringLiteral("  ") + derecha(r.Cliente, 8) + QStringLiteral("  ") + derecha(r.Vencimiento, 11)
           + QStringLiteral("  ") + derecha(r.Factura, 8) + QStringLiteral("      ") + r.IBAN + r.Entidad + r.Sucursal
           + r.DC + r.Cuenta;
}

bool TieneDatosBancarios(const ReciboRemesa& r)
{
    return !(r.IBAN.isEmpty() && r.Entidad.isEmpty() && r.Sucursal.isEmpty() && r.DC.isEmpty() && r.Cuenta.isEmpty());
}

// Stricter than TieneDatosBancarios: an entity or an IBAN prefix without an account number is not
// enough for a mark here.
bool MarcadoTrasCambioEstado(const ReciboRemesa& r, const QString& estado)
{
    return (estado == QLatin1String("Todos") || r.Estado == estado) && !r.Cuenta.isEmpty();
}

// Gives one mark per receipt in the order of `recibos`, which TotalesMarcados and
// RellenarRejillaListado rely on. `porDefecto` is called only for receipts absent from
// `anteriores`, so a mark the user removed stays removed after a reload.
std::vector<bool> MarcasTrasRecarga(const ListaRecibosRemesa& recibos, const QHash<QString, bool>& anteriores,
                                    const std::function<bool(const ReciboRemesa&)>& porDefecto)
{
    std::vector<bool> marcas;
    marcas.reserve(recibos.size());
    for (const ReciboRemesa& r : recibos) {
        const auto it = anteriores.constFind(r.NumeroRecibo);
        marcas.push_back(it != anteriores.constEnd() ? *it : porDefecto(r));
    }
    return marcas;
}

std::optional<qint64> UnidadesDeImporte(double importe, int moneda, int destino, double cambio)
{
    // No count of cents stands for an infinite or damaged amount.
    if (!CifraValida(importe, ClaseCifra::Importe))
        return std::nullopt;
    // Any code other than 1 counts as 2, so the conversion below has two cases to deal with.
    moneda = moneda == 1 ? 1 : 2;
    destino = destino == 1 ? 1 : 2;
    // With a rate of 166.386, 1000 in currency 1 becomes 6.0101... in currency 2 and is returned
    // as 601 hundredths; 10 in currency 2 becomes 1663.86 and is returned as 1664 units. The test
    // on `cambio` also keeps a zero rate out of the division.
    if (moneda != destino && cambio > 0)
        importe = moneda == 1 ? importe / cambio : importe * cambio;
    // A finite amount can still overflow in the conversion, and llround has no defined result for
    // an infinite value.
    if (!std::isfinite(importe))
        return std::nullopt;
    // Rounded to the currency's units first (half away from zero, on the
    // decimal value), so a stored 0,285 gives 29 hundredths, not 28.
    return destino == 1 ? qint64(std::llround(Redondear(importe, 0))) : qint64(std::llround(Redondear(importe, 2) * 100.0));
}

std::optional<qint64> ImporteEnUnidades(const ReciboRemesa& r, int monedaPrincipal, double cambio)
{
    return UnidadesDeImporte(r.importe, r.Moneda, monedaPrincipal, cambio);
}

TotalesRemesa TotalesMarcados(const ListaRecibosRemesa& recibos, const std::vector<bool>& marcas, int monedaPrincipal,
                              double cambio)
{
    TotalesRemesa t;
    // Stops at the shorter of the two lists, so a missing mark reads as unmarked.
    for (size_t i = 0; i < recibos.size() && i < marcas.size(); ++i)
        if (marcas[i]) {
            // Every marked receipt is counted, even one whose amount cannot be added;
            // RellenarRejillaListado sizes its table by this number.
            ++t.numero;
            if (const std::optional<qint64> u = ImporteEnUnidades(recibos[i], monedaPrincipal, cambio))
                t.unidades += *u;
            else
                ++t.noCobrables;
        }
    return t;
}

QString TextoUnidades(qint64 unidades, int monedaPrincipal)
{
    return monedaPrincipal == 1 ? FormatearValor(double(unidades), 1) : FormatearValor(double(unidades) / 100.0, 2);
}

bool CambiarCuentaRecibo(dao::Database& bd, qint32 recibo, const QString& entidad, const QString& sucursal,
                         const QString& dc, const QString& cuenta)
{
    // Reading the old prefix and writing the new one share one transaction, so the country kept is
    // that of the row being rewritten.
    return bd.Transaccion([&] {
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Recibos de Clientes] WHERE [Numero Recibo] = ?"),
                                             {recibo}, dao::dbOpenDynaset);
        if (rs.Eof()) {
            rs.Close();
            return false;
        }
        const CuentaBancaria c{entidad, sucursal, dc, cuenta};
        // Read before the edit because only the country of the old prefix survives: with "PT50"
        // stored, the new prefix is computed for PT.
        const QString antes = FormatearValor(rs(QStringLiteral("IBAN"))).toUpper();
        const QString pais = EsPrefijoIban(antes) ? antes.left(2) : QStringLiteral("ES");
        // The prefix is worked out only for an account that has a number and passes
        // ErrorCuentaBancaria. Otherwise it stays empty and clears the stored one, so a prefix of
        // the former account never remains beside the new digits.
        const bool entera = !c.sinNumero() && ErrorCuentaBancaria(c).isEmpty();
        const QString prefijo = entera ? CalcularControlIban(c.completa(), pais) : QString();
        rs.Edit();
        rs.setValue(QStringLiteral("Entidad"), entidad);
        rs.setValue(QStringLiteral("Sucursal"), sucursal);
        rs.setValue(QStringLiteral("DC"), dc);
        rs.setValue(QStringLiteral("Cuenta"), cuenta);
        // The failure mark of the computation is never stored.
        rs.setValue(QStringLiteral("IBAN"), EsPrefijoIban(prefijo) ? prefijo : QString());
        rs.Update();
        rs.Close();
        return true;
    });
}

RejillaFlex RellenarRejillaListado(const ListaRecibosRemesa& recibos, const std::vector<bool>& marcas,
                                   const TotalesRemesa& totales, int monedaPrincipal)
{
    // The two extra rows are the heading and the totals. `totales` must come from TotalesMarcados
    // over these same receipts and marks, since its count fixes the number of rows that the loop
    // below fills.
    RejillaFlex g(totales.numero + 2, 7);
    const char* titulos[] = {"N. recibo", "Estado", "Importe", "Cliente", "Vencimiento", "Factura", "Número de cuenta"};
    for (int c = 0; c < 7; ++c)
        g.setTextMatrix(0, c, QString::fromUtf8(titulos[c]));
    int fila = 1;
    for (size_t i = 0; i < recibos.size() && i < marcas.size(); ++i) {
        if (!marcas[i])
            continue;
        const ReciboRemesa& r = recibos[i];
        const QString celdas[] = {r.NumeroRecibo, r.Estado,      r.Importe, r.Cliente,
                                  r.Vencimiento,  r.Factura, r.Entidad + r.Sucursal + r.DC + r.Cuenta};
        for (int c = 0; c < 7; ++c)
            g.setTextMatrix(fila, c, celdas[c]);
        ++fila;
    }
    // After the loop `fila` points just past the last receipt: with three marked receipts the
    // table has five rows and the totals go in row 4.
    g.setTextMatrix(fila, 0, QStringLiteral("Total Recibos: ") + QString::number(totales.numero));
    g.setTextMatrix(fila, 2, QStringLiteral("Total Importe: ") + TextoUnidades(totales.unidades, monedaPrincipal));
    for (int c : {2, 3, 5})
        g.setColAlignment(c, 7); // figures to the right
    return g;
}

} // namespace brv
