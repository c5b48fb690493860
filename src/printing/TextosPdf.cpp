/*
 * Prepares names, colours and grouped text for PDF output. Naming a sales invoice reads the open
 * company database, while other kinds are named from their arguments alone. Both colour routines
 * unpack the same palette value, one as hexadecimal text and one as separate bytes.
 */
#include "printing/TextosPdf.h"

#include "core/ModGlobales.h"
#include "core/modFicheros.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "printing/ControlImpresora.h"
#include "printing/TextosHtml.h"

namespace brv {
namespace {

QString sinCaracteresProhibidos(const QString& texto)
{
    // The hyphen is not in this set, so the one joining series and legal number survives.
    static const QString prohibidos = QStringLiteral("{}[]!#$%&/()=?¡'¿|*+¨´:.;,<>\"\\");
    return quitarCaracteres(texto, prohibidos);
}

} // namespace

QString nombreFicheroPdf(const QString& clase, const QString& numero)
{
    const QString raiz = RaizNombreFichero(clase);
    if (clase != QLatin1String("Facturas de Venta"))
        return raiz + sinCaracteresProhibidos(numero) + QStringLiteral(".pdf");
    QString serie, numeroLegal;
    dao::Recordset rs = BaseDatosEmpresaAbierta.OpenRecordset(
        QStringLiteral("SELECT [SerieE], [NumeroE] FROM [Cabecera Facturas de Venta] WHERE [Numero]=?"),
        {ConvertirTextoALong(numero)}, dao::dbOpenSnapshot);
    // Without a row both texts stay empty, which leads to the draft name below.
    if (!rs.Eof()) {
        serie = FormatearValor(rs.value(0));
        numeroLegal = FormatearValor(rs.value(1));
    }
    // One of the two is enough. Series "A/1" and number "25" give "factura_A1-25.pdf".
    if (!serie.isEmpty() || !numeroLegal.isEmpty())
        return raiz + QLatin1Char('_') + sinCaracteresProhibidos(serie + QLatin1Char('-') + numeroLegal)
               + QStringLiteral(".pdf");
    return raiz + QStringLiteral("_Borrador_") + sinCaracteresProhibidos(numero) + QStringLiteral(".pdf");
}

QString colorPorNombre(const QString& nombre)
{
    // The palette keeps red in the lowest byte: its six digits read blue, green, red.
    return QString::number(ColorImpresionPorNombre(nombre), 16).toUpper().rightJustified(6, QLatin1Char('0'));
}

ColorPdf ColorPdfPorNombre(const QString& nombre)
{
    // Red is the lowest byte: "Rojo", 000080 in hexadecimal, gives 128, 0, 0.
    const quint32 c = ColorImpresionPorNombre(nombre);
    return {int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff)};
}

QString agruparCuatro(const QString& texto)
{
    QString r;
    // Ten characters start groups at 0, 4 and 8; blanks already in the text count as characters.
    for (qsizetype i = 0; i < texto.size(); i += 4) {
        if (i > 0)
            r += QLatin1Char(' ');
        r += texto.mid(i, 4);
    }
    return r;
}

} // namespace brv
