#include "core/ModNumeracion.h"

#include "core/modFormatos.h"
#include "core/ModBasedatos.h"
#include "core/ModGlobales.h"

#include <cmath>

namespace brv {

namespace {

const QString kTablaTickets = QStringLiteral("Cabecera Tickets de Venta");

// Reads a key as a number by the program's regional rules, the way the key
// was written by FormatearValor: "1.234" with a thousands point is 1234.
std::optional<double> comoNumero(const QString& texto)
{
    return LeerNumeroRegional(texto);
}

// "########0": whole, no leading zeros, no grouping; halves away from zero.
QString enteroSinCeros(double x) { return QString::number(qint64(std::round(x))); }

dao::Recordset abrirPorPrimerIndice(dao::Database& bd, const QString& tabla)
{
    dao::Recordset rs = bd.OpenRecordset(tabla, dao::dbOpenTable);
    rs.setIndex(0);
    return rs;
}

// The number after the last one of a table open by its first index.
QString siguienteEn(dao::Recordset& rs)
{
    // Straight to the last record (the first is never read); an empty
    // table has none to go to.
    try {
        rs.MoveLast();
    } catch (const dao::ErrorDao& e) {
        if (e.numero() != dao::errNoHayRegistroActual || !(rs.Bof() && rs.Eof()))
            throw;
        return QStringLiteral("1");
    }
    const QString ultimo = FormatearValor(rs.value(0));
    if (const std::optional<double> n = comoNumero(ultimo))
        return enteroSinCeros(*n + 1);
    return ultimo;
}

QString siguienteSinSerie(dao::Database& bd, const QString& tabla, qint32 salto)
{
    dao::Recordset rs = abrirPorPrimerIndice(bd, tabla);
    const QString resultado = salto == 0 ? siguienteEn(rs) : QStringLiteral("1");
    rs.Close();
    return resultado;
}

// The column that holds a table's number: the first column of its first index.
QString columnaClave(dao::Database& bd, const QString& tabla)
{
    const std::shared_ptr<const dao::TableDef> d = bd.Definicion(tabla);
    const dao::TableDef& def = *d;
    if (def.Indexes.empty() || def.Indexes.front().Fields.isEmpty())
        throw dao::ErrorDao(dao::errElementoNoEncontrado, QStringLiteral("La tabla ") + tabla
                                                                + QStringLiteral(" no tiene índice."));
    QString campo = def.Indexes.front().Fields.front();
    if (campo.startsWith(QLatin1Char('-')))
        campo.remove(0, 1);
    return campo;
}

bool esNumerico(int tipo)
{
    switch (tipo) {
    case dao::dbByte:
    case dao::dbInteger:
    case dao::dbLong:
    case dao::dbCurrency:
    case dao::dbSingle:
    case dao::dbDouble:
        return true;
    default:
        return false;
    }
}

} // namespace

QString SiguienteNumeroDocumento(dao::Database& bd, const QString& tabla, qint32 salto)
{
    try {
        return siguienteSinSerie(bd, tabla, salto);
    } catch (const std::exception&) {
        return QStringLiteral("1");
    }
}

QString SiguienteNumeroSerie(dao::Database& bd, const QString& tabla, qint32 salto, qint32 serie)
{
    if (serie == 99)
        return siguienteSinSerie(bd, tabla, salto);

    dao::Recordset tablaAbierta = abrirPorPrimerIndice(bd, tabla);
    tablaAbierta.Close();
    if (salto != 0)
        return QStringLiteral("1");

    const qint64 desde = qint64(serie) * 100000;
    std::optional<dao::Recordset> rs = abrirRecordset(
        bd, QStringLiteral("SELECT [Numero] FROM [") + tabla + QStringLiteral("] WHERE [Numero] Between ? And ? ORDER BY [Numero]"),
        {desde, desde + 99999});
    if (!rs)
        throw dao::ErrorDao(dao::errTablaNoEncontrada, QStringLiteral("No se pudo leer la tabla ") + tabla + QLatin1Char('.'));
    QString resultado = QStringLiteral("00001");
    if (!rs->Eof()) {
        rs->MoveLast();
        const QString numero = QStringLiteral("%1").arg(rs->value(0).toLongLong(), 7, 10, QLatin1Char('0'));
        bool ok = false;
        const int contador = numero.right(5).toInt(&ok);
        if (ok)
            resultado = QStringLiteral("%1").arg(contador + 1, 5, 10, QLatin1Char('0'));
    }
    rs->Close();
    // The counter after 99999 would be the first number of the next
    // series (a till's invoices would land in another till's range).
    if (resultado.size() > 5)
        throw ErrorNumerado(6, QStringLiteral("La serie %1 de %2 ya tiene 99999 documentos: no cabe ninguno más en su "
                                              "numeración.")
                                   .arg(serie)
                                   .arg(tabla));
    return resultado;
}

namespace {

// The next ticket of the series; a failed read reaches the caller, and the
// number after the last of the range is refused: it would be the first of
// another series' range.
QString siguienteTicket(dao::Database& bd, const QString& serie)
{
    const QString primero = serie + QStringLiteral("0000001");
    bool ok1 = false, ok2 = false;
    const qint64 desde = (serie + QStringLiteral("0000000")).toLongLong(&ok1);
    const qint64 hasta = (serie + QStringLiteral("9999999")).toLongLong(&ok2);
    if (!ok1 || !ok2)
        return primero;
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT Max([Numero]) AS Numero FROM [Cabecera Tickets de Venta] WHERE [Numero] Between ? And ?"),
        {desde, hasta}, dao::dbOpenSnapshot);
    const QVariant maximo = rs.Eof() ? QVariant() : rs.value(0);
    rs.Close();
    if (maximo.isNull())
        return primero;
    if (maximo.toLongLong() >= hasta)
        throw ErrorNumerado(6, QStringLiteral("La serie de tickets %1 ya tiene 9999999 tickets: no cabe ninguno más en "
                                              "su numeración.")
                                   .arg(serie));
    return QString::number(maximo.toLongLong() + 1);
}

} // namespace

QString SiguienteNumeroTicketComprobado(dao::Database& bd, const QString& serie) { return siguienteTicket(bd, serie); }

QString SiguienteNumeroTicket(dao::Database& bd, const QString& serie)
{
    // A table that cannot be read gives the first number; a full range is
    // refused, never answered with another series' number.
    try {
        return siguienteTicket(bd, serie);
    } catch (const dao::ErrorDao&) {
        return serie + QStringLiteral("0000001");
    }
}

QString SiguienteNumeroSerie(const QString& tabla, qint32 salto, qint32 serie)
{
    return SiguienteNumeroSerie(BaseDatosEmpresaAbierta, tabla, salto, serie);
}
QString SiguienteCodigoHasta(dao::Database& bd, const QString& tabla, int cifras)
{
    const QString siguiente = siguienteSinSerie(bd, tabla, 0);
    if (siguiente.size() <= cifras)
        return siguiente;
    // The last code is the largest the field holds: the first gap from 1 up.
    const qint64 maximo = qint64(std::pow(10.0, cifras)) - 1;
    const QString campo = columnaClave(bd, tabla);
    qint64 libre = 1;
    bd.CadaFila(QStringLiteral("SELECT [%1] FROM [%2] WHERE [%1] Between 1 And ? ORDER BY [%1]").arg(campo, tabla),
                {maximo}, [&libre](const dao::FilaLeida& f) {
                    if (qint64(f.doble(0)) == libre)
                        ++libre;
                });
    return libre > maximo ? QString() : QString::number(libre);
}

QString SiguienteNumeroDocumento(const QString& tabla, qint32 salto)
{
    return SiguienteNumeroDocumento(BaseDatosEmpresaAbierta, tabla, salto);
}
QString SiguienteNumeroTicket(const QString& serie) { return SiguienteNumeroTicket(BaseDatosEmpresaAbierta, serie); }

QString TomarNumeroYGuardar(dao::Database& bd, const QString& tabla, const std::function<QString()>& siguiente,
                            const RellenarRegistro& rellenar)
{
    return bd.Transaccion([&] {
        const QString campo = columnaClave(bd, tabla);
        const QString numero = siguiente();
        dao::Recordset rs = bd.OpenRecordset(tabla, dao::dbOpenTable);
        rs.AddNew();
        if (esNumerico(rs.FieldInfo(campo).Type))
            rs.setValue(campo, numero.toLongLong());
        else
            rs.setValue(campo, numero);
        if (rellenar)
            rellenar(rs);
        rs.Update();
        rs.Close();
        return numero;
    });
}

QString TomarNumeroSerie(dao::Database& bd, const QString& tabla, qint32 serie, const RellenarRegistro& rellenar)
{
    return TomarNumeroYGuardar(
        bd, tabla,
        [&] {
            const QString contador = SiguienteNumeroSerie(bd, tabla, 0, serie);
            if (serie == 99)
                return contador;
            return QString::number(qint64(serie) * 100000 + contador.toLongLong());
        },
        rellenar);
}

QString TomarNumeroDocumento(dao::Database& bd, const QString& tabla, const RellenarRegistro& rellenar)
{
    const std::vector<QString> n =
        TomarNumerosDocumento(bd, tabla, 1, [&rellenar](dao::Recordset& rs, int) {
            if (rellenar)
                rellenar(rs);
        });
    return n.front();
}

std::vector<QString> TomarNumerosDocumento(dao::Database& bd, const QString& tabla, int cuantos,
                                           const std::function<void(dao::Recordset&, int)>& rellenar)
{
    return bd.Transaccion([&] {
        std::vector<QString> numeros;
        if (cuantos <= 0)
            return numeros;
        const QString campo = columnaClave(bd, tabla);
        // One open of the table: its last key read through the first index
        // (inside the transaction a failure must not turn into "1": it is
        // passed on), the records added on it.
        dao::Recordset rs = abrirPorPrimerIndice(bd, tabla);
        const bool numerico = esNumerico(rs.FieldInfo(campo).Type);
        for (int i = 0; i < cuantos; ++i) {
            // A number just stored is the table's last one: the next is the
            // one after it, as the table would give it read again.
            const std::optional<double> anterior =
                numerico && !numeros.empty() ? comoNumero(numeros.back()) : std::nullopt;
            const QString numero = anterior ? enteroSinCeros(*anterior + 1) : siguienteEn(rs);
            rs.AddNew();
            if (numerico)
                rs.setValue(campo, numero.toLongLong());
            else
                rs.setValue(campo, numero);
            if (rellenar)
                rellenar(rs, i);
            rs.Update();
            numeros.push_back(numero);
        }
        rs.Close();
        return numeros;
    });
}

QString TomarNumeroTicket(dao::Database& bd, const QString& serie, const RellenarRegistro& rellenar)
{
    return TomarNumeroYGuardar(bd, kTablaTickets, [&] { return siguienteTicket(bd, serie); }, rellenar);
}

} // namespace brv
