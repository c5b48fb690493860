/*
 * Works out the receipts of a document from its payment method, stores them, and later counts or
 * deletes them. GenerarRecibosFormaPago only reads: its result carries the state, the bank and the
 * instalments, and the caller hands it to GrabarRecibosDocumento to be written. The functions on
 * stored receipts get their table, condition and parameters from EfectosDeDocumento, and an empty
 * table name means the kind has no receipts, so they do nothing. Deletion first asks
 * CierreDeRecibosDocumento and throws if a cash closing holds any of the rows.
 */
#include "printing/modRecibosFormaPago.h"

#include "core/ModNumeracion.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "platform/dao/FechaHora.h"
#include "printing/modConversion.h"
#include "schema/ClasesDocumento.h"

#include <QVariant>

#include <cmath>
#include <optional>

namespace brv {

namespace {

// What the schedule reads of a payment method: its number of payments, then
// the days and percentage of each of the instalments the table holds.
const QString& SqlFormaPago()
{
    // Built once, on the first call. Column 0 is the number of payments and each instalment n then
    // takes columns 2n-1 (days) and 2n (percentage), an order GenerarRecibosFormaPago relies on.
    // Raising kMaximoPagosFormaPago makes this ask for columns the table must have.
    static const QString sql = [] {
        QString s = QStringLiteral("SELECT [Numero Pagos]");
        for (int i = 1; i <= kMaximoPagosFormaPago; ++i)
            s += QStringLiteral(", [Dias Pago %1], [Porcentaje Pago %1]").arg(i);
        return s + QStringLiteral(" FROM [Formas de Pago] WHERE [Codigo]=?");
    }();
    return sql;
}

// What it reads of the customer: the fixed payment days and the bank.
struct ClienteRecibos {
    // Kept as QVariant so that an unset day can be told from a stored 0.
    QVariant diaPago1, diaPago2;
    BancoRecibo banco;
};

// Gives nothing both for a missing customer and for an unset day, so the due date calculation
// needs no case of its own for either. The member pointer picks which of the two days to read.
std::optional<int> DiaPago(const std::optional<ClienteRecibos>& cliente, QVariant ClienteRecibos::*campo)
{
    if (!cliente || ((*cliente).*campo).isNull())
        return std::nullopt;
    return ((*cliente).*campo).toInt();
}

std::optional<ClienteRecibos> LeerClienteRecibos(dao::Database& bd, const QString& tabla, qint32 codigo)
{
    // Only the two party tables reach the SQL text.
    if (tabla != QLatin1String("Clientes") && tabla != QLatin1String("Proveedores"))
        throw dao::ErrorDao(dao::errTablaNoEncontrada, QStringLiteral("No se reconoce la tabla de titulares '%1'").arg(tabla));
    // Companies upgraded before the IBAN check columns lack that column.
    const bool conIban = bd.Definicion(tabla)->campo(QStringLiteral("IBAN")) != nullptr;
    // [IBAN] goes last so that the positions of the other columns are the same with or without it.
    const QString sql = QStringLiteral(
        "SELECT [Dia Pago 1], [Dia Pago 2], [Banco], [Domicilio Banco], [Codigo Postal Banco], [Poblacion Banco], "
        "[Provincia Banco], [Entidad], [Sucursal], [DC], [Cuenta]%1 FROM [%2] WHERE [Codigo]=?")
                            .arg(conIban ? QStringLiteral(", [IBAN]") : QString(), tabla);
    std::optional<ClienteRecibos> r;
    bd.PrimeraFila(sql, {codigo}, [&r, conIban](const dao::FilaLeida& f) {
        const auto t = [&f](int i) { return FormatearValor(f.value(i)); };
        ClienteRecibos c;
        c.diaPago1 = f.value(0);
        c.diaPago2 = f.value(1);
        BancoRecibo& b = c.banco;
        b.banco = t(2);
        b.domicilioBanco = t(3);
        b.codigoPostalBanco = t(4);
        b.poblacionBanco = t(5);
        b.provinciaBanco = t(6);
        b.entidad = t(7);
        b.sucursal = t(8);
        b.dc = t(9);
        b.cuenta = t(10);
        // Without the column, the IBAN gets the text of an empty value, and index 11 is not
        // touched because the query did not select it.
        b.iban = conIban ? t(11) : FormatearValor(QVariant());
        r = std::move(c);
    });
    return r;
}

} // namespace

double RecibosFormaPago::suma() const
{
    // A plain sum of doubles, 0 without instalments. Compare it with a total through a tolerance:
    // three instalments of 0.1 do not add up to exactly 0.3.
    double s = 0;
    for (const PlazoRecibo& p : plazos)
        s += p.importe;
    return s;
}

RecibosFormaPago GenerarRecibosFormaPago(dao::Database& bd, const PeticionRecibosFormaPago& peticion)
{
    using Estado = RecibosFormaPago::Estado;
    // The state starts as SinFormaPago, so returning at once for code 0 already reports the right
    // reason.
    RecibosFormaPago r;
    if (peticion.formaPago == 0)
        return r;
    int pagos = 0;
    std::vector<QVariant> plan;
    const bool existe = bd.PrimeraFila(SqlFormaPago(), {peticion.formaPago}, [&](const dao::FilaLeida& f) {
        pagos = f.value(0).toInt();
        // The number of payments in column 0 is left out, so the plan starts with the days of the
        // first instalment.
        for (int i = 1; i < f.FieldCount(); ++i)
            plan.push_back(f.value(i));
    });
    // Checked apart from the number of payments, because pagos is also 0 when no row was found and
    // the two cases report different states.
    if (!existe) {
        r.estado = Estado::FormaPagoNoExiste;
        return r;
    }
    if (pagos <= 0) {
        r.estado = Estado::SinPagos;
        return r;
    }
    // This must come before the loop below: the plan holds two values for each of 12 instalments,
    // 24 in all, and a 13th would read past its end.
    if (pagos > kMaximoPagosFormaPago) {
        r.estado = Estado::DemasiadosPagos;
        r.motivo = QStringLiteral("La forma de pago %1 tiene %2 pagos y solo se pueden hacer %3 recibos: "
                                  "corrija el número de pagos de la forma de pago.")
                       .arg(peticion.formaPago)
                       .arg(pagos)
                       .arg(kMaximoPagosFormaPago);
        return r;
    }

    std::vector<int> dias;
    std::vector<double> porcentajes;
    for (int i = 0; i < pagos; ++i) {
        // Days and percentages alternate: the third instalment (i = 2) has its days at 4 and its
        // percentage at 5. Unset values count as 0.
        dias.push_back(plan[size_t(2 * i)].toInt());
        porcentajes.push_back(plan[size_t(2 * i + 1)].toDouble());
        r.sumaPorcentajes += porcentajes.back();
    }

    const std::optional<ClienteRecibos> cliente =
        peticion.cliente == 0 ? std::nullopt : LeerClienteRecibos(bd, peticion.tablaTitular, peticion.cliente);
    // False both when no customer was given and when the code was not found; the bank then stays
    // empty and the schedule is still worked out.
    r.clienteExiste = cliente.has_value();
    if (cliente)
        r.banco = cliente->banco;
    const std::optional<int> dia1 = DiaPago(cliente, &ClienteRecibos::diaPago1);
    const std::optional<int> dia2 = DiaPago(cliente, &ClienteRecibos::diaPago2);

    const std::vector<double> importes = RepartirPlazos(peticion.total, porcentajes, peticion.decimales);
    // The place in the document counts from 1, while the three lists are indexed from 0.
    for (int i = 0; i < pagos; ++i)
        r.plazos.push_back({i + 1, VencimientoPlazo(peticion.fecha, dias[size_t(i)], dia1, dia2), importes[size_t(i)]});
    // The tolerance keeps rounding noise in sums such as 33.33 + 33.33 + 33.34 from raising the
    // notice. With 33, 33 and 33 the sum is 99 and the notice is set, but it does not refuse
    // anything: the state is still Generados.
    if (std::fabs(r.sumaPorcentajes - 100.0) > 1e-6)
        r.aviso = QStringLiteral("Los porcentajes de los pagos de la forma de pago %1 suman %2%, no el 100%: "
                                 "el último recibo recoge la diferencia con el total.")
                      .arg(peticion.formaPago)
                      .arg(FormatearValor(Redondear(r.sumaPorcentajes, 6)));
    r.estado = Estado::Generados;
    return r;
}

QString DescripcionRecibos(const QString& clase, const QString& numero, const QString& fecha)
{
    const ClaseDocumento* c = BuscarClaseDocumento(clase);
    // A kind that is not found counts as sales, so its text starts with "Cobro".
    const bool compras = c && c->lado == LadoDocumento::Compras;
    // Any kind that does not start with "Notas" is called "Factura", rectifying invoices included.
    const QString palabra = clase.startsWith(QLatin1String("Notas")) ? QStringLiteral("Nota") : QStringLiteral("Factura");
    // A supplier's payment: "Pago Factura Compra nº 125 del 05-03-2024".
    return (compras ? QStringLiteral("Pago ") : QStringLiteral("Cobro ")) + palabra
           + (compras ? QStringLiteral(" Compra") : QString()) + QStringLiteral(" nº ") + numero + QStringLiteral(" del ")
           + fecha;
}

QString LugarLibramientoEmpresa(dao::Database& bd)
{
    // Stays empty when the company table has no row.
    QString lugar;
    bd.PrimeraFila(QStringLiteral("SELECT [Poblacion] FROM [Datos Empresa]"), {},
                   [&lugar](const dao::FilaLeida& f) { lugar = FormatearValor(f.value(0)); });
    return lugar;
}

std::vector<qint32> GrabarRecibosDocumento(dao::Database& bd, const QString& clase, qint32 numero,
                                           const RecibosFormaPago& recibos, const EmisionRecibos& e)
{
    std::vector<qint32> claves;
    const FilasDeDocumento filas = EfectosDeDocumento(clase, numero);
    // Leaves before the table definition is looked up by an empty name and before any key is
    // taken.
    if (filas.tabla.isEmpty() || recibos.plazos.empty())
        return claves;
    // Where kinds share a table, the document number alone does not say whose receipt it is, so
    // the kind is stored beside it.
    const bool conClase = TablaConClaseFactura(filas.tabla);
    // Companies upgraded before the IBAN check columns lack that column.
    const bool conIban = bd.Definicion(filas.tabla)->campo(QStringLiteral("IBAN")) != nullptr;
    const BancoRecibo& b = recibos.banco;
    // Each receipt under the next free key, one after the other.
    const std::vector<QString> tomadas =
        TomarNumerosDocumento(bd, filas.tabla, int(recibos.plazos.size()), [&](dao::Recordset& rs, int i) {
            const PlazoRecibo& p = recibos.plazos[size_t(i)];
            rs.setValue(QStringLiteral("Factura"), numero);
            rs.setValue(QStringLiteral("Orden"), p.orden);
            rs.setValue(QStringLiteral("Maquina"), e.maquina);
            // Without a party its column is left unset instead of storing a code of 0.
            if (e.cliente != 0)
                rs.setValue(e.columnaTitular, e.cliente);
            rs.setValue(QStringLiteral("Caja"), e.caja);
            rs.setValue(QStringLiteral("Lugar Libramiento"), e.lugar);
            rs.setValue(QStringLiteral("Fecha Libramiento"), dao::FechaHora(e.fechaLibramiento));
            rs.setValue(QStringLiteral("Descripcion"), e.descripcion);
            rs.setValue(QStringLiteral("Clausulas"), QStringLiteral(" "));
            rs.setValue(QStringLiteral("Estado"), e.estado);
            rs.setValue(QStringLiteral("Vencimiento"), dao::FechaHora(p.vencimiento));
            rs.setValue(QStringLiteral("Banco"), b.banco);
            rs.setValue(QStringLiteral("Domicilio Banco"), b.domicilioBanco);
            // The "0" needs both conditions: no customer was read and the caller asked for it.
            // Otherwise the bank's own postal code is written, even if empty.
            rs.setValue(QStringLiteral("Codigo Postal Banco"),
                        !recibos.clienteExiste && e.codigoPostalCero ? QStringLiteral("0") : b.codigoPostalBanco);
            rs.setValue(QStringLiteral("Poblacion Banco"), b.poblacionBanco);
            rs.setValue(QStringLiteral("Provincia Banco"), b.provinciaBanco);
            rs.setValue(QStringLiteral("Entidad"), b.entidad);
            rs.setValue(QStringLiteral("Sucursal"), b.sucursal);
            rs.setValue(QStringLiteral("DC"), b.dc);
            rs.setValue(QStringLiteral("Cuenta"), b.cuenta);
            if (conIban)
                rs.setValue(QStringLiteral("IBAN"), b.iban);
            rs.setValue(QStringLiteral("Importe"), p.importe);
            rs.setValue(QStringLiteral("Moneda"), e.moneda);
            if (conClase)
                rs.setValue(kCampoClaseFactura, clase);
        });
    // The keys come back as text and are returned as numbers.
    for (const QString& clave : tomadas)
        claves.push_back(ConvertirTextoALong(clave));
    return claves;
}

bool ReciboCobradoORemesado(const QString& estado)
{
    // Spaces around the state and its capitals do not matter: " pagado " counts as collected. Any
    // other text, the empty one included, counts as still pending.
    const QString e = estado.trimmed();
    return e.compare(QStringLiteral("Pagado"), Qt::CaseInsensitive) == 0 ||
           e.compare(QStringLiteral("Remesa"), Qt::CaseInsensitive) == 0;
}

RecibosGuardados ContarRecibosDocumento(dao::Database& bd, const QString& clase, qint32 numero)
{
    RecibosGuardados r;
    const FilasDeDocumento filas = EfectosDeDocumento(clase, numero);
    if (filas.tabla.isEmpty())
        return r;
    bd.CadaFila(QStringLiteral("SELECT [Estado] FROM [%1] WHERE %2").arg(filas.tabla, filas.donde), filas.parametros,
                [&r](const dao::FilaLeida& f) {
                    ++r.total;
                    // The states are judged here and not in the SQL, so that the count follows the
                    // same rule as ReciboCobradoORemesado.
                    if (ReciboCobradoORemesado(f.value(0).toString()))
                        ++r.cobrados;
                });
    return r;
}

std::optional<qint32> CierreDeRecibosDocumento(dao::Database& bd, const QString& clase, qint32 numero)
{
    const FilasDeDocumento filas = EfectosDeDocumento(clase, numero);
    if (filas.tabla.isEmpty())
        return std::nullopt;
    // The brackets around the condition keep the closing test applied to all of it, whatever
    // operators it holds. Unset and negative values of [Historico] are not closings, but 0 is.
    // With closings 7 and 5 the answer is 5.
    dao::Recordset tomado = bd.OpenRecordset(
        QStringLiteral("SELECT Min([Historico]) FROM [%1] WHERE (%2) AND [Historico]>=0").arg(filas.tabla, filas.donde),
        filas.parametros, dao::dbOpenSnapshot);
    // Min over no rows still yields a row with a null in it, so the null check below is what tells
    // that no closing took a receipt. The value is copied out before the recordset is closed.
    const QVariant cierre = tomado.Eof() ? QVariant() : tomado.value(0);
    tomado.Close();
    if (cierre.isNull())
        return std::nullopt;
    return qint32(cierre.toLongLong());
}

QString TextoRecibosEnCierre(const QString& clase, qint32 numero, qint32 cierre)
{
    const ClaseDocumento* c = BuscarClaseDocumento(clase);
    const bool compras = c && c->lado == LadoDocumento::Compras;
    // The kinds with instalments are all feminine plurals in "-as" before
    // " de ": "Facturas Rectificativas de Compra" is "la factura
    // rectificativa de compra".
    const qsizetype de = clase.indexOf(QLatin1String(" de "));
    // Only the words before " de " lose their final "s"; a name without " de " is treated whole.
    QStringList palabras = clase.left(de < 0 ? clase.size() : de).toLower().split(QLatin1Char(' '));
    for (QString& p : palabras)
        if (p.endsWith(QLatin1Char('s')))
            p.chop(1);
    // The tail keeps its leading space, so "factura rectificativa" and " de compra" join without
    // adding one.
    const QString singular = palabras.join(QLatin1Char(' ')) + (de < 0 ? QString() : clase.mid(de).toLower());
    return QStringLiteral("Imposible eliminar la %1 nº %2: el cierre de caja nº %3 ya cuenta uno de sus %4.")
        .arg(singular)
        .arg(numero)
        .arg(cierre)
        .arg(compras ? QStringLiteral("pagos") : QStringLiteral("cobros"));
}

void BorrarRecibosDocumento(dao::Database& bd, const QString& clase, qint32 numero)
{
    // The same condition and parameters serve the closing check and the DELETE, so the check looks
    // at exactly the rows that would go.
    const FilasDeDocumento filas = EfectosDeDocumento(clase, numero);
    if (filas.tabla.isEmpty())
        return;
    // A receipt or payment that a cash closing took stays: the closing's
    // figures are worked out again from the records it stamped, so the
    // deletion is refused whole.
    if (const std::optional<qint32> cierre = CierreDeRecibosDocumento(bd, clase, numero))
        throw RecibosEnCierre(TextoRecibosEnCierre(clase, numero, *cierre));
    bd.Execute(QStringLiteral("DELETE FROM [%1] WHERE %2").arg(filas.tabla, filas.donde), filas.parametros);
}

} // namespace brv
