#include "compliance/v10.h"

#include "core/ModGlobales.h"
#include "schema/ClasesDocumento.h"

namespace brv {

namespace {

// Attempts to issue when another writer took the same number in between
// (only possible where the engine lets two writers in at once).
constexpr int kIntentosEmision = 3;

QString cabecera(const QString& Documento) { return CabeceraDocumento(Documento); }

} // namespace

bool ClaseConSerieEmision(const QString& Documento)
{
    return Documento == kTicketsVenta || Documento == kFacturasVenta;
}

bool serieDocumento(dao::Database& bd, qint32 Numero, const QString& Documento)
{
    if (!ClaseConSerieEmision(Documento))
        return false;
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [SerieE] FROM [") + cabecera(Documento) + QStringLiteral("] WHERE [Numero] = ?"),
        {Numero});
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

bool asignarNumeroSerie(dao::Database& bd, qint32 Numero, const QString& Documento, const QString& Serie)
{
    if (!ClaseConSerieEmision(Documento))
        return false;
    const QString tabla = cabecera(Documento);
    for (int intento = 1;; ++intento) {
        try {
            // The check, the number and the write form one immediate
            // transaction: no other process can issue in between.
            return bd.Transaccion([&] {
                if (serieDocumento(bd, Numero, Documento))
                    return false;
                const QString serie = Serie.isEmpty() ? seriePredeterminada(bd, Documento) : Serie;
                if (serie.isEmpty())
                    return true;
                dao::Recordset rs = bd.OpenRecordset(
                    QStringLiteral("SELECT Max([NumeroE]) FROM [") + tabla + QStringLiteral("] WHERE [SerieE] = ?"),
                    {serie});
                const QVariant maximo = rs.Eof() ? QVariant() : rs.value(0);
                rs.Close();
                const qint32 numero = maximo.isNull() ? 1 : maximo.toInt() + 1;
                bd.Execute(QStringLiteral("UPDATE [") + tabla
                               + QStringLiteral("] SET [NumeroE] = ?, [SerieE] = ?, [Emitida] = True WHERE [Numero] = ?"),
                           {numero, serie, Numero});
                return true;
            });
        } catch (const dao::ErrorDao& e) {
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

QString MotivoSerieNoEliminable(dao::Database& bd, const QString& serie)
{
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Documento], [Predeterminada] FROM [SeriesFacturacion] WHERE [SerieE] = ?"), {serie});
    if (!rs.Eof() && rs.value(1).toBool()) {
        const QString clase = rs.value(0).toString();
        rs.Close();
        return QStringLiteral("No se puede eliminar la serie ") + serie + QStringLiteral(": es la predeterminada de ")
               + clase + QStringLiteral(".\nMarque antes otra serie como predeterminada.");
    }
    rs.Close();
    for (const QString& clase : {kTicketsVenta, kFacturasVenta}) {
        dao::Recordset usados = bd.OpenRecordset(
            QStringLiteral("SELECT TOP 1 [Numero] FROM [") + cabecera(clase) + QStringLiteral("] WHERE [SerieE] = ?"),
            {serie});
        const bool usada = !usados.Eof();
        usados.Close();
        if (usada)
            return QStringLiteral("No se puede eliminar la serie ") + serie
                   + QStringLiteral(": hay documentos emitidos en ella (") + clase + QStringLiteral(").");
    }
    return QString();
}

} // namespace brv
