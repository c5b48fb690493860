/*
 * Reads the instalments stored for a document, adds them up against its total, compares them with
 * a payment schedule, and lays out a schedule as instalments not yet stored. The comparison reads
 * through RecibosDocumento, while the sum and the proposal work on values handed to them. An
 * amount stays in its own currency until it is summed or compared; EnMonedaPrincipal converts it
 * then.
 */
#include "ui/EfectosDocumento.h"

#include "core/modFormatos.h"
#include "printing/modImportes.h"
#include "schema/ClasesDocumento.h"

#include <cmath>

namespace brv {

namespace {

// A column of a row by name, "" when the table has no such column.
QString TextoColumna(const dao::Recordset& rs, const QStringList& nombres, const QString& columna)
{
    // The query takes every column, so tables with different columns share one reader: a missing
    // name gives -1 here and an empty text, not an error.
    const qsizetype i = nombres.indexOf(columna);
    return i < 0 ? QString() : FormatearValor(rs.value(int(i)));
}

} // namespace

std::vector<ReciboDocumento> RecibosDocumento(dao::Database& bd, const QString& clase, qint32 numero)
{
    std::vector<ReciboDocumento> r;
    const FilasDeDocumento filas = EfectosDeDocumento(clase, numero);
    // Leaves before the kind's entry is dereferenced below: no table of instalments means an empty
    // list and no query.
    if (filas.tabla.isEmpty())
        return r;
    const QString clave = BuscarClaseDocumento(clase)->claveEfectos;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [") + filas.tabla + QStringLiteral("] WHERE ")
                                             + filas.donde + QStringLiteral(" ORDER BY [") + clave + QLatin1Char(']'),
                                         filas.parametros, dao::dbOpenForwardOnly);
    const QStringList nombres = rs.FieldNames();
    // Holds the recordset by reference, so each call reads the row the cursor stands on.
    const auto texto = [&](const char* columna) { return TextoColumna(rs, nombres, QString::fromUtf8(columna)); };
    for (; !rs.Eof(); rs.MoveNext()) {
        ReciboDocumento d;
        d.numero = rs(clave).toString();
        d.vencimiento = texto("Vencimiento");
        d.importe = rs(QStringLiteral("Importe")).toDouble();
        d.moneda = rs(QStringLiteral("Moneda")).toInt();
        d.estado = texto("Estado");
        d.banco = texto("Banco");
        d.domicilioBanco = texto("Domicilio Banco");
        d.entidad = texto("Entidad");
        d.sucursal = texto("Sucursal");
        d.dc = texto("DC");
        d.cuenta = texto("Cuenta");
        d.iban = texto("IBAN");
        r.push_back(std::move(d));
    }
    rs.Close();
    return r;
}

SumaRecibos SumarRecibos(const std::vector<ReciboDocumento>& recibos, double total, int monedaDocumento,
                         const AjustesImportes& ajustes)
{
    SumaRecibos s;
    const int decimales = ajustes.decimalesMoneda(ajustes.MonedaPrincipal);
    for (const ReciboDocumento& r : recibos)
        s.suma += EnMonedaPrincipal(ajustes, r.importe, r.moneda).valor;
    // Rounded once, after adding, and the pending amount is taken from the rounded sum so that
    // both figures agree: with two decimals, 33.33 + 33.33 against 100 gives 66.66 and 33.34.
    // Instalments above the total give a negative pending amount.
    s.suma = Redondear(s.suma, decimales);
    s.pendiente = Redondear(EnMonedaPrincipal(ajustes, total, monedaDocumento).valor - s.suma, decimales);
    return s;
}

bool RecibosCoincidenConPlazos(dao::Database& bd, const QString& clase, qint32 numero, const RecibosFormaPago& recibos)
{
    const std::vector<ReciboDocumento> guardados = RecibosDocumento(bd, clase, numero);
    // Equal sizes make the index below valid in both lists, which are compared position by
    // position; due dates and banks are not looked at.
    if (guardados.size() != recibos.plazos.size())
        return false;
    const AjustesImportes aj = AjustesImportesEmpresa();
    // Half a cent of tolerance: 33.333 against 33.33 passes, 33.34 against 33.33 does not.
    for (size_t i = 0; i < guardados.size(); ++i)
        if (std::fabs(EnMonedaPrincipal(aj, guardados[i].importe, guardados[i].moneda).valor - recibos.plazos[i].importe)
            > 0.005)
            return false;
    return true;
}

std::vector<ReciboDocumento> EfectosPropuestos(const RecibosFormaPago& r, qint32 primero, int moneda,
                                               const QString& estado)
{
    std::vector<ReciboDocumento> efectos;
    for (const PlazoRecibo& p : r.plazos) {
        ReciboDocumento d;
        // Order 1 takes `primero` itself: from 501, the third instalment is numbered 503.
        d.numero = QString::number(primero + p.orden - 1);
        d.vencimiento = FormatearValor(QVariant(p.vencimiento));
        d.importe = p.importe;
        d.moneda = moneda;
        // Without a party, the state and the bank fields stay empty.
        if (r.clienteExiste) {
            d.estado = estado;
            d.banco = r.banco.banco;
            d.domicilioBanco = r.banco.domicilioBanco;
            d.entidad = r.banco.entidad;
            d.sucursal = r.banco.sucursal;
            d.dc = r.banco.dc;
            d.cuenta = r.banco.cuenta;
            d.iban = r.banco.iban;
        }
        efectos.push_back(std::move(d));
    }
    return efectos;
}

} // namespace brv
