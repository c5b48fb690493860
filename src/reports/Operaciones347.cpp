/*
 * Adds up a year's document totals per customer or supplier, split by quarter, and lays the result
 * out as text rows for a grid. Each sum goes through CadaDocumento, which turns a kind of
 * document, a date range and an optional party into a selection for the totals engine and hands
 * each result to a callback. The per-party functions add those results into one figure, while
 * CalcularListadoOperaciones groups them by party code, drops parties below the minimum and only
 * then looks up names. RejillaOperaciones formats the rows it returns. No state is kept between
 * calls.
 */
#include "reports/Operaciones347.h"

#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"

#include <map>

namespace brv {
namespace {

enum class Documentos { Facturas, Rectificativas, Notas };

// Builds the kind name the totals engine is asked for, so `compraVenta` goes in verbatim: Notas
// with "Venta" gives "Notas de Venta".
QString ClaseDe(Documentos d, const QString& compraVenta)
{
    switch (d) {
    case Documentos::Facturas: return QStringLiteral("Facturas de ") + compraVenta;
    case Documentos::Rectificativas: return QStringLiteral("Facturas Rectificativas de ") + compraVenta;
    case Documentos::Notas: return QStringLiteral("Notas de ") + compraVenta;
    }
    // Reached only by a value outside the enum.
    return {};
}

// The party column of the headers, checked against the two the program knows.
QString ColumnaTercero(const EntradasOperaciones& e)
{
    // Any other text falls to "Proveedor", so only these two literals can reach the SQL this name
    // is pasted into.
    return e.tipo == QLatin1String("Cliente") ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
}

// Hands every document of the kind dated from `desde` to `hasta` (of one
// party when given) to `cada` with its party code as shown, its date and
// its total in the main currency.
void CadaDocumento(dao::Database& bd, const AjustesImportes& ajustes, const EntradasOperaciones& e, Documentos d,
                   const QDate& desde, const QDate& hasta, const std::optional<QString>& tercero,
                   const std::function<void(const QString&, const QDate&, double)>& cada)
{
    const QString columna = ColumnaTercero(e);
    SeleccionDocumentos s;
    // The upper bound is the midnight after `hasta`, left out, so a document stamped at any hour
    // of the last day still counts. For 1 January to 31 December 2023 it is 1 January 2024, 00:00.
    s.donde = QStringLiteral("M.[Fecha] >= ? AND M.[Fecha] < ?");
    s.parametros = {QDateTime(desde, QTime(0, 0)), QDateTime(hasta.addDays(1), QTime(0, 0))};
    if (tercero) {
        // An absent `tercero` means no filter, but an empty one selects the documents without a
        // party; those need IS NULL, as "= ?" never matches a null.
        if (tercero->isEmpty()) {
            s.donde += QStringLiteral(" AND M.[") + columna + QStringLiteral("] IS NULL");
        } else {
            s.donde += QStringLiteral(" AND M.[") + columna + QStringLiteral("] = ?");
            // Appended after the two dates because parameters bind by position, and this is the
            // third "?".
            s.parametros << QVariant(ConvertirTextoALong(*tercero));
        }
    }
    // The callback below reads these by index: 0 is the party, 1 the date.
    s.columnas = {columna, QStringLiteral("Fecha")};
    CalcularTotalesDocumentos(bd, ClaseDe(d, e.CompraVenta), ajustes, s, [&](const TotalesSeleccionado& t) {
        const ImporteMostrado total = TotalNombrado(t.totales, QStringLiteral("Total"), ajustes);
        cada(FormatearValor(t.columna(0)), t.columna(1).toDateTime().date(), total.valor);
    });
}

// `iCliente` always becomes a filter here: an empty code sums the documents without a party, not
// those of every party.
double ImportePeriodo(dao::Database& bd, const AjustesImportes& ajustes, const EntradasOperaciones& e, Documentos d,
                      const QString& iCliente, const QDate& desde, const QDate& hasta)
{
    double suma = 0;
    CadaDocumento(bd, ajustes, e, d, desde, hasta, iCliente,
                  [&](const QString&, const QDate&, double total) { suma += total; });
    return suma;
}

} // namespace

int Trimestre(const QDate& fecha)
{
    // Integer division groups the months in threes: March gives 2 / 3 + 1 = 1, April 3 / 3 + 1 =
    // 2, December 11 / 3 + 1 = 4.
    return (fecha.month() - 1) / 3 + 1;
}

double DevolverImporteTrimestral(dao::Database& bd, const AjustesImportes& ajustes, const EntradasOperaciones& e,
                                 const QString& iCliente, const QDate& desde, const QDate& hasta)
{
    return ImportePeriodo(bd, ajustes, e, Documentos::Facturas, iCliente, desde, hasta);
}

double DevolverImporteTrimestralRec(dao::Database& bd, const AjustesImportes& ajustes, const EntradasOperaciones& e,
                                    const QString& iCliente, const QDate& desde, const QDate& hasta)
{
    return ImportePeriodo(bd, ajustes, e, Documentos::Rectificativas, iCliente, desde, hasta);
}

double DevolverImporteTrimestralNotas(dao::Database& bd, const AjustesImportes& ajustes,
                                      const EntradasOperaciones& e, const QString& iCliente, const QDate& desde,
                                      const QDate& hasta)
{
    return ImportePeriodo(bd, ajustes, e, Documentos::Notas, iCliente, desde, hasta);
}

std::vector<FilaOperaciones> CalcularListadoOperaciones(dao::Database& bd, const AjustesImportes& ajustes,
                                                        const EntradasOperaciones& e,
                                                        const AvanceOperaciones& avance)
{
    // Parties by code: numbers in their order, documents without one first.
    const auto antes = [](const QString& a, const QString& b) {
        // Comparing as numbers puts "9" before "10", and the lowest qint64 puts the empty code
        // first. Codes of equal value fall back to their text, so "7" and "07" remain separate
        // keys.
        const qint64 na = a.isEmpty() ? std::numeric_limits<qint64>::min() : a.toLongLong();
        const qint64 nb = b.isEmpty() ? std::numeric_limits<qint64>::min() : b.toLongLong();
        return na != nb ? na < nb : a < b;
    };
    std::map<QString, FilaOperaciones, decltype(antes)> terceros(antes);
    const QDate desde(e.anyo, 1, 1), hasta(e.anyo, 12, 31);
    const Documentos clases[] = {Documentos::Facturas, Documentos::Rectificativas, Documentos::Notas};
    // Each kind is one pass over the whole year for all parties, reported as 0, 30 and 60 before
    // it starts; 90 and 100 frame the name lookups.
    for (int k = 0; k < 3; ++k) {
        if (avance)
            avance(k * 30);
        CadaDocumento(bd, ajustes, e, clases[k], desde, hasta, std::nullopt,
                      [&](const QString& codigo, const QDate& fecha, double total) {
                          // The first document of a party creates its row with zeroed amounts;
                          // later ones, of whichever kind, add to the same row.
                          FilaOperaciones& f = terceros[codigo];
                          f.codigo = codigo;
                          f.trimestres[size_t(Trimestre(fecha) - 1)] += total;
                          f.total += total;
                      });
    }
    if (avance)
        avance(90);

    const int decimales = ajustes.decimalesMoneda(ajustes.MonedaPrincipal);
    const QString tabla = e.tipo == QLatin1String("Cliente") ? QStringLiteral("Clientes") : QStringLiteral("Proveedores");
    std::vector<FilaOperaciones> r;
    for (auto& [codigo, f] : terceros) {
        // Both sides are rounded alike so that binary residue in the sum can't drop a party
        // sitting exactly on the minimum: 3005.0599999 against 3005.06 is kept with two decimals.
        if (Redondear(f.total, decimales) < Redondear(e.minimo, decimales))
            continue;
        // Runs only for parties that passed the minimum, one query each. The row without a code
        // has nobody to look up and keeps its name and tax identifier blank.
        if (!codigo.isEmpty())
            bd.PrimeraFila(QStringLiteral("SELECT [Razon Social], [NIF] FROM [") + tabla +
                               QStringLiteral("] WHERE [Codigo] = ?"),
                           {QVariant(ConvertirTextoALong(codigo))}, [&f](const dao::FilaLeida& fila) {
                               f.razonSocial = fila.texto(0);
                               f.nif = fila.texto(1);
                           });
        r.push_back(f);
    }
    if (avance)
        avance(100);
    return r;
}

QList<QStringList> RejillaOperaciones(const QString& tipo, const std::vector<FilaOperaciones>& filas,
                                      const AjustesImportes& ajustes)
{
    QList<QStringList> r;
    // The data rows below follow this column order, so a column added or moved here must change
    // there too.
    r << QStringList{QStringLiteral("ID ") + tipo,        QStringLiteral("Razón Social"),
                     QStringLiteral("NIF/CIF"),           QStringLiteral("Total"),
                     QStringLiteral("1er Trimestre"),     QStringLiteral("2º Trimestre"),
                     QStringLiteral("3er Trimestre"),     QStringLiteral("4º Trimestre")};
    const int decimales = ajustes.decimalesMoneda(ajustes.MonedaPrincipal);
    for (const FilaOperaciones& f : filas) {
        QStringList fila{f.codigo, f.razonSocial, f.nif, FormatearDecimales(f.total, decimales)};
        for (double t : f.trimestres)
            fila << FormatearDecimales(t, decimales);
        r << fila;
    }
    return r;
}

QString NombreFicheroOperaciones(const QString& tipo, const QString& extension)
{
    // `extension` is appended as given, so the caller includes the dot.
    return QStringLiteral("Listados de Registros - ") +
           (tipo == QLatin1String("Cliente") ? QStringLiteral("Clientes") : QStringLiteral("Proveedores")) + extension;
}

} // namespace brv
