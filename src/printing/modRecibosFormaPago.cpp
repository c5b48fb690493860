#include "printing/modRecibosFormaPago.h"

#include "core/ModNumeracion.h"
#include "core/modFormatos.h"
#include "printing/modConversion.h"
#include "schema/ClasesDocumento.h"

#include <QVariantMap>

#include <cmath>
#include <optional>

namespace brv {

namespace {

// The first row the statement gives, every column by name; none when it gives none.
std::optional<QVariantMap> PrimeraFilaPorNombre(dao::Database& bd, const QString& sql, const QVariantList& parametros)
{
    dao::Recordset rs = bd.OpenRecordset(sql, parametros, dao::dbOpenSnapshot);
    std::optional<QVariantMap> fila;
    if (!rs.Eof()) {
        fila.emplace();
        for (const QString& campo : rs.FieldNames())
            fila->insert(campo, rs(campo));
    }
    rs.Close();
    return fila;
}

std::optional<int> DiaPago(const std::optional<QVariantMap>& cliente, const QString& campo)
{
    if (!cliente || cliente->value(campo).isNull())
        return std::nullopt;
    return cliente->value(campo).toInt();
}

BancoRecibo BancoCliente(const QVariantMap& c)
{
    const auto t = [&c](const char* campo) { return FormatearValor(c.value(QString::fromLatin1(campo))); };
    BancoRecibo b;
    b.banco = t("Banco");
    b.domicilioBanco = t("Domicilio Banco");
    b.codigoPostalBanco = t("Codigo Postal Banco");
    b.poblacionBanco = t("Poblacion Banco");
    b.provinciaBanco = t("Provincia Banco");
    b.entidad = t("Entidad");
    b.sucursal = t("Sucursal");
    b.dc = t("DC");
    b.cuenta = t("Cuenta");
    b.iban = t("IBAN");
    return b;
}

} // namespace

double RecibosFormaPago::suma() const
{
    double s = 0;
    for (const PlazoRecibo& p : plazos)
        s += p.importe;
    return s;
}

RecibosFormaPago GenerarRecibosFormaPago(dao::Database& bd, const PeticionRecibosFormaPago& peticion)
{
    using Estado = RecibosFormaPago::Estado;
    RecibosFormaPago r;
    if (peticion.formaPago == 0)
        return r;
    const std::optional<QVariantMap> forma =
        PrimeraFilaPorNombre(bd, QStringLiteral("SELECT * FROM [Formas de Pago] WHERE [Codigo]=?"), {peticion.formaPago});
    if (!forma) {
        r.estado = Estado::FormaPagoNoExiste;
        return r;
    }
    const int pagos = forma->value(QStringLiteral("Numero Pagos")).toInt();
    if (pagos <= 0) {
        r.estado = Estado::SinPagos;
        return r;
    }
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
    for (int i = 1; i <= pagos; ++i) {
        dias.push_back(forma->value(QStringLiteral("Dias Pago %1").arg(i)).toInt());
        porcentajes.push_back(forma->value(QStringLiteral("Porcentaje Pago %1").arg(i)).toDouble());
        r.sumaPorcentajes += porcentajes.back();
    }

    const std::optional<QVariantMap> cliente =
        peticion.cliente == 0
            ? std::nullopt
            : PrimeraFilaPorNombre(bd, QStringLiteral("SELECT * FROM [Clientes] WHERE [Codigo]=?"), {peticion.cliente});
    r.clienteExiste = cliente.has_value();
    if (cliente)
        r.banco = BancoCliente(*cliente);
    const std::optional<int> dia1 = DiaPago(cliente, QStringLiteral("Dia Pago 1"));
    const std::optional<int> dia2 = DiaPago(cliente, QStringLiteral("Dia Pago 2"));

    const std::vector<double> importes = RepartirPlazos(peticion.total, porcentajes, peticion.decimales);
    for (int i = 0; i < pagos; ++i)
        r.plazos.push_back({i + 1, VencimientoPlazo(peticion.fecha, dias[size_t(i)], dia1, dia2), importes[size_t(i)]});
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
    const QString palabra = clase == QLatin1String("Notas de Venta") ? QStringLiteral("Nota") : QStringLiteral("Factura");
    return QStringLiteral("Cobro ") + palabra + QStringLiteral(" nº ") + numero + QStringLiteral(" del ") + fecha;
}

QString LugarLibramientoEmpresa(dao::Database& bd)
{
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
    if (filas.tabla.isEmpty() || recibos.plazos.empty())
        return claves;
    const bool conClase = TablaConClaseFactura(filas.tabla);
    // Companies upgraded before the IBAN check columns lack that column.
    const bool conIban = bd.TableDefinition(filas.tabla).campo(QStringLiteral("IBAN")) != nullptr;
    const BancoRecibo& b = recibos.banco;
    for (const PlazoRecibo& p : recibos.plazos) {
        const QString clave = TomarNumeroDocumento(bd, filas.tabla, [&](dao::Recordset& rs) {
            rs.setValue(QStringLiteral("Factura"), numero);
            rs.setValue(QStringLiteral("Orden"), p.orden);
            rs.setValue(QStringLiteral("Maquina"), e.maquina);
            if (e.cliente != 0)
                rs.setValue(QStringLiteral("Cliente"), e.cliente);
            rs.setValue(QStringLiteral("Caja"), e.caja);
            rs.setValue(QStringLiteral("Lugar Libramiento"), e.lugar);
            rs.setValue(QStringLiteral("Fecha Libramiento"), QDateTime(e.fechaLibramiento, QTime(0, 0)));
            rs.setValue(QStringLiteral("Descripcion"), e.descripcion);
            rs.setValue(QStringLiteral("Clausulas"), QStringLiteral(" "));
            rs.setValue(QStringLiteral("Estado"), e.estado);
            rs.setValue(QStringLiteral("Vencimiento"), QDateTime(p.vencimiento, QTime(0, 0)));
            rs.setValue(QStringLiteral("Banco"), b.banco);
            rs.setValue(QStringLiteral("Domicilio Banco"), b.domicilioBanco);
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
        claves.push_back(ConvertirTextoALong(clave));
    }
    return claves;
}

bool ReciboCobradoORemesado(const QString& estado)
{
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
                    if (ReciboCobradoORemesado(f.value(0).toString()))
                        ++r.cobrados;
                });
    return r;
}

void BorrarRecibosDocumento(dao::Database& bd, const QString& clase, qint32 numero)
{
    const FilasDeDocumento filas = EfectosDeDocumento(clase, numero);
    if (!filas.tabla.isEmpty())
        bd.Execute(QStringLiteral("DELETE FROM [%1] WHERE %2").arg(filas.tabla, filas.donde), filas.parametros);
}

} // namespace brv
