/*
 * Gives tickets, sales invoices and rectifying invoices their legal series and number, and answers
 * the questions that guard that numbering. asignarNumeroSerie does the issuing: in one transaction
 * it makes sure the header has no series yet, settles which series to use, takes the next number
 * and writes both. MotivoCambioSerie and MotivoSerieNoEliminable search the same header tables to
 * refuse a change or a deletion that would break a numbering already begun. No state is kept here;
 * the overloads without a database argument work on BaseDatosEmpresaAbierta.
 */
#include "compliance/v10.h"

#include "core/ModGlobales.h"
#include "schema/ClasesDocumento.h"

#include <algorithm>

namespace brv {

namespace {

// Attempts to issue when another writer took the same number in between
// (only possible where the engine lets two writers in at once).
constexpr int kIntentosEmision = 3;

QString cabecera(const QString& Documento) { return CabeceraDocumento(Documento); }

// Whether a header of the kind matches the condition on its series.
bool hayCabecera(dao::Database& bd, const QString& Documento, const QString& condicion, const QVariantList& parametros)
{
    // A table name cannot be bound as a parameter, so table and condition are joined into the
    // text, while the values travel apart in `parametros`. One row is enough to answer.
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT TOP 1 [Numero] FROM [") + cabecera(Documento)
                                             + QStringLiteral("] WHERE ") + condicion,
                                         parametros);
    const bool hay = !rs.Eof();
    rs.Close();
    return hay;
}

// The kind whose headers carry the series; "" when none does.
QString claseQueUsaSerie(dao::Database& bd, const QString& serie)
{
    // The search stops at the first kind found, in the order of ClasesConSerieEmision: a series
    // carried by both tickets and invoices is reported as tickets.
    for (const QString& clase : ClasesConSerieEmision())
        if (hayCabecera(bd, clase, QStringLiteral("[SerieE] = ?"), {serie}))
            return clase;
    return QString();
}

// The next number of the series: one correlative numbering over every
// header table that takes a legal number.
qint32 siguienteNumeroEmision(dao::Database& bd, const QString& serie)
{
    qint32 mayor = 0;
    for (const QString& clase : ClasesConSerieEmision()) {
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT Max([NumeroE]) FROM [") + cabecera(clase) + QStringLiteral("] WHERE [SerieE] = ?"),
            {serie});
        // Max over no rows still returns one row, holding Null, so such a kind leaves `mayor` as
        // it was. With 12 as the highest ticket and 15 as the highest invoice the next number is
        // 16; a series never used starts at 1.
        if (!rs.Eof() && !rs.value(0).isNull())
            mayor = std::max(mayor, rs.value(0).toInt());
        rs.Close();
    }
    return mayor + 1;
}

} // namespace

// claseQueUsaSerie and siguienteNumeroEmision walk this list, so a kind added here joins the
// shared numbering, and its header table then needs SerieE, NumeroE and Emitida.
const QStringList& ClasesConSerieEmision()
{
    static const QStringList clases{kTicketsVenta, kFacturasVenta, kRectificativasVenta};
    return clases;
}

bool ClaseConSerieEmision(const QString& Documento) { return ClasesConSerieEmision().contains(Documento); }

bool ClaseConDocumentosEmitidos(dao::Database& bd, const QString& Documento)
{
    // The kind is tested first, so the header table of a kind without a legal series is not
    // queried for that field.
    return ClaseConSerieEmision(Documento)
           && hayCabecera(bd, Documento, QStringLiteral("[SerieE] IS NOT NULL AND [SerieE] <> ''"), {});
}

QString TextoSinSeriePredeterminada(const QString& Documento)
{
    return QStringLiteral("No hay una serie predeterminada de ") + Documento
           + QStringLiteral(": el documento no se puede emitir sin número legal.\n"
                            "Marque una serie predeterminada en Serie Facturación.");
}

bool serieDocumento(dao::Database& bd, qint32 Numero, const QString& Documento)
{
    if (!ClaseConSerieEmision(Documento))
        return false;
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [SerieE] FROM [") + cabecera(Documento) + QStringLiteral("] WHERE [Numero] = ?"),
        {Numero});
    // A missing header, a Null and a series of blanks all count as not issued.
    const bool emitido = !rs.Eof() && !rs.value(0).toString().trimmed().isEmpty();
    rs.Close();
    return emitido;
}

bool serieDocumento(qint32 Numero, const QString& Documento)
{
    return serieDocumento(BaseDatosEmpresaAbierta, Numero, Documento);
}

QString seriePredeterminada(dao::Database& bd, const QString& Documento)
{
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [SerieE] FROM [SeriesFacturacion] WHERE [Documento] = ? AND [Predeterminada] = True"),
        {Documento});
    const QString serie = rs.Eof() ? QString() : rs.value(0).toString();
    rs.Close();
    return serie;
}

QString seriePredeterminada(const QString& Documento)
{
    return seriePredeterminada(BaseDatosEmpresaAbierta, Documento);
}

EmisionDocumento LeerEmisionDocumento(dao::Database& bd, qint32 Numero, const QString& Documento)
{
    // When there is no such header the callback does not run and the defaults stand: `existe`
    // false, no series, number 0.
    EmisionDocumento e;
    bd.PrimeraFila(QStringLiteral("SELECT [SerieE], [NumeroE], [Fecha] FROM [") + cabecera(Documento)
                       + QStringLiteral("] WHERE [Numero] = ?"),
                   {Numero}, [&e](const dao::FilaLeida& f) {
                       e.existe = true;
                       e.serie = f.value(0).toString().trimmed();
                       e.numero = f.value(1).toInt();
                       e.fecha = f.value(2).toDateTime();
                   });
    // emitido() looks at the series alone, so a series without a number (Null or 0) is dropped
    // here for the document to count as not issued.
    if (e.numero == 0)
        e.serie.clear();
    return e;
}

FacturaRectificada LeerFacturaRectificada(dao::Database& bd, qint32 factura)
{
    FacturaRectificada r;
    // 0 means that no invoice was named, which is answered without a query.
    if (factura == 0) {
        r.motivo = QStringLiteral("Indique la factura que se rectifica: su número en Facturas de Venta.");
        return r;
    }
    r.emision = LeerEmisionDocumento(bd, factura, kFacturasVenta);
    // Existence is tested first: a header that was not found has an empty series too, and would
    // otherwise be reported as not issued.
    if (!r.emision.existe)
        r.motivo = QStringLiteral("La factura nº %1 que se rectifica no existe en Facturas de Venta.").arg(factura);
    else if (!r.emision.emitido())
        r.motivo = QStringLiteral("La factura nº %1 que se rectifica no está emitida: solo se rectifica una factura "
                                  "emitida.")
                       .arg(factura);
    return r;
}

const QStringList& MotivosRectificacion()
{
    static const QStringList motivos{QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3"),
                                     QStringLiteral("R4")};
    return motivos;
}

bool asignarNumeroSerie(dao::Database& bd, qint32 Numero, const QString& Documento, const QString& Serie)
{
    if (!ClaseConSerieEmision(Documento))
        return false;
    const QString tabla = cabecera(Documento);
    // The loop ends only through a return: a pass either settles the matter or, after a duplicate
    // key, gives way to a new transaction.
    for (int intento = 1;; ++intento) {
        try {
            // The check, the number and the write form one immediate
            // transaction: no other process can issue in between.
            return bd.Transaccion([&] {
                // Tested inside the transaction, since another workstation may have issued the
                // header a moment before. A second call for an issued header ends here and keeps
                // its number.
                if (serieDocumento(bd, Numero, Documento))
                    return false;
                const QString serie = Serie.isEmpty() ? seriePredeterminada(bd, Documento) : Serie;
                // A kind that never issued may stay unnumbered; one that did
                // may not stop numbering.
                if (serie.isEmpty())
                    return !ClaseConDocumentosEmitidos(bd, Documento);
                const qint32 numero = siguienteNumeroEmision(bd, serie);
                // Number, series and the Emitida mark go in a single UPDATE, so no header is left
                // with only some of them.
                bd.Execute(QStringLiteral("UPDATE [") + tabla
                               + QStringLiteral("] SET [NumeroE] = ?, [SerieE] = ?, [Emitida] = True WHERE [Numero] = ?"),
                           {numero, serie, Numero});
                return true;
            });
        } catch (const dao::ErrorDao& e) {
            // A duplicate key means that the number was taken in between, so the next pass reads
            // the maximum again. The first two such errors lead to another attempt; the third
            // returns false, as any other database error does at once.
            if (e.numero() != dao::errClaveDuplicada || intento >= kIntentosEmision)
                return false;
        } catch (const std::exception&) {
            return false;
        }
    }
}

bool asignarNumeroSerie(qint32 Numero, const QString& Documento, const QString& Serie)
{
    return asignarNumeroSerie(BaseDatosEmpresaAbierta, Numero, Documento, Serie);
}

QString MotivoCambioSerie(dao::Database& bd, const QString& serie, const QString& Documento, bool predeterminada)
{
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Documento], [Predeterminada] FROM [SeriesFacturacion] WHERE [SerieE] = ?"), {serie});
    // A series not stored yet has no earlier kind or default flag to protect.
    if (rs.Eof()) {
        rs.Close();
        return QString();
    }
    const QString antes = rs.value(0).toString();
    const bool eraPredeterminada = rs.value(1).toBool();
    rs.Close();
    const bool otraClase = Documento.compare(antes, Qt::CaseInsensitive) != 0;
    if (otraClase) {
        const QString usada = claseQueUsaSerie(bd, serie);
        if (!usada.isEmpty())
            return QStringLiteral("La serie ") + serie + QStringLiteral(" ya tiene documentos emitidos (") + usada
                   + QStringLiteral("): no se puede cambiar el documento que numera.");
    }
    // A kind loses its default when the series moves to another kind or when its flag is cleared.
    // If series A is the default of tickets and tickets were issued, saving it for tickets with
    // the flag off is refused, and with the flag on it passes. The kind checked is `antes`, the
    // one that would be left without a default.
    if (eraPredeterminada && (otraClase || !predeterminada) && ClaseConDocumentosEmitidos(bd, antes))
        return QStringLiteral("La serie ") + serie + QStringLiteral(" es la predeterminada de ") + antes
               + QStringLiteral(", que ya tiene documentos emitidos, y no puede quedar sin serie predeterminada.\n"
                                "Marque antes otra serie como predeterminada de ")
               + antes + QLatin1Char('.');
    return QString();
}

QString MotivoSerieNoEliminable(dao::Database& bd, const QString& serie)
{
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Documento], [Predeterminada] FROM [SeriesFacturacion] WHERE [SerieE] = ?"), {serie});
    // The default flag alone forbids the deletion, even when nothing was issued. A code not found
    // among the stored series still goes on to the search of the headers.
    if (!rs.Eof() && rs.value(1).toBool()) {
        const QString clase = rs.value(0).toString();
        rs.Close();
        return QStringLiteral("No se puede eliminar la serie ") + serie + QStringLiteral(": es la predeterminada de ")
               + clase + QStringLiteral(".\nMarque antes otra serie como predeterminada.");
    }
    rs.Close();
    const QString usada = claseQueUsaSerie(bd, serie);
    if (!usada.isEmpty())
        return QStringLiteral("No se puede eliminar la serie ") + serie
               + QStringLiteral(": hay documentos emitidos en ella (") + usada + QStringLiteral(").");
    return QString();
}

} // namespace brv
