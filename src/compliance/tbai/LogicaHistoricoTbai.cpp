/*
 * Reads back what was sent and answered, for showing it, and regenerates records for a run of
 * tickets. Stored answers go from Historico_tbai through LeerRespuestaHistorico to a line of text.
 * Batches are found on disk: LotesLroe orders the folders, FicheroEnvioDeLote finds the request in
 * one, LeerFicheroLote loads it and FilasEnvioLroe decodes each embedded record into a row through
 * leerXmlTbai. Failures differ by level: an unreadable record becomes a marked or blank row, while
 * a request that does not parse throws.
 */
#include "compliance/tbai/LogicaHistoricoTbai.h"

#include "compliance/tbai/LoteLroe.h"
#include "compliance/tbai/RegistroTbai.h"
#include "compliance/tbai/encoding/Base64Coder.h"
#include "core/ModNumeracion.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "platform/dao/Dao.h"
#include "platform/xml/DocumentoXml.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace brv {

namespace {

// A number written with at least `cifras` digits; a text that is no whole
// number stays as it is.
QString conCifras(const QString& texto, int cifras)
{
    // At least one digit is needed, so an empty text stays empty instead of becoming zeros: with 5
    // digits "7" gives "00007", "A7" stays "A7".
    static const QRegularExpression numero(QStringLiteral("^[0-9]+$"));
    return numero.match(texto).hasMatch() ? texto.rightJustified(cifras, QLatin1Char('0')) : texto;
}

// The moment of a batch named "ddMMyyyyHHmmss", or "ddMMyyyyHHmmss_k".
QDateTime momentoLote(const QString& nombre)
{
    // The first 14 characters leave out any "_k"; a name of another form gives an invalid moment,
    // which LotesLroe sorts last.
    return QDateTime::fromString(nombre.left(14), QStringLiteral("ddMMyyyyHHmmss"));
}

} // namespace

std::vector<EnvioHistoricoTbai> LeerHistoricoTbai(dao::Database& bd, qint32 numero, const QString& clase)
{
    std::vector<EnvioHistoricoTbai> r;
    // Rows with no class are listed under every class but the corrective invoices. Both conditions
    // hold one placeholder, so the same parameters fit either.
    const QString deClase = clase == kClaseRectificativasTbai ? QStringLiteral("[Clase]=?")
                                                              : QStringLiteral("([Clase]=? OR [Clase] IS NULL)");
    bd.CadaFila(QStringLiteral("SELECT [ID], [Numero], [Respuesta] FROM [Historico_tbai] WHERE [Numero]=? AND ")
                    + deClase + QStringLiteral(" ORDER BY [ID] DESC"),
                {numero, clase}, [&](const dao::FilaLeida& f) {
                    r.push_back({qint32(f.doble(0)), qint32(f.doble(1)), f.texto(2)});
                });
    return r;
}

std::optional<EnvioHistoricoTbai> LeerEnvioHistoricoTbai(dao::Database& bd, qint32 id)
{
    std::optional<EnvioHistoricoTbai> r;
    bd.PrimeraFila(QStringLiteral("SELECT [ID], [Numero], [Respuesta] FROM [Historico_tbai] WHERE [ID]=?"), {id},
                   [&](const dao::FilaLeida& f) { r = EnvioHistoricoTbai{id, qint32(f.doble(1)), f.texto(2)}; });
    return r;
}

QString QuitaRama(const QString& texto, const QString& rama)
{
    const QString nombre = QRegularExpression::escape(rama);
    // The branch matches only with a carriage return after the opening tag and another before the
    // closing one, line feeds being optional, and with a value made of the listed characters
    // alone. Otherwise the text comes back unchanged; only the first match is cut.
    const QRegularExpression patron(QStringLiteral("<") + nombre + QStringLiteral(">{1}\r\n*[0-9a-zA-Z:\\/\\.-]*\r\n*</")
                                    + nombre + QStringLiteral(">{1}"));
    const QRegularExpressionMatch m = patron.match(texto);
    if (!m.hasMatch())
        return texto;
    return texto.left(m.capturedStart()) + texto.mid(m.capturedEnd());
}

RespuestaTbai LeerRespuestaHistorico(const QString& respuesta)
{
    // No record identifier is passed, so deOtroRegistro stays false for answers read from the
    // history.
    return LeerRespuestaTbai(QuitaRama(respuesta, QStringLiteral("UrlEnvio")));
}

QString TextoEntradaHistorico(const RespuestaTbai& respuesta)
{
    return respuesta.fechaRecepcion + QStringLiteral(" - ") + respuesta.descripcion;
}

QString TextoEstadoRegistroTbai(const std::optional<RegistroTbaiGuardado>& r)
{
    if (!r)
        return QStringLiteral("Sin registro TicketBAI");
    QString t;
    if (r->estado == kTbaiAceptado) {
        t = QStringLiteral("Registro TicketBAI aceptado por Hacienda");
        if (!r->motivo.isEmpty())
            t += QStringLiteral(" (") + r->motivo + QLatin1Char(')');
        return t;
    }
    if (r->estado == kTbaiRechazado)
        return QStringLiteral("Registro TicketBAI rechazado: ") + r->motivo;
    // Every state other than accepted or refused ends here as pending. The number of tries shows
    // only once there has been one: "(1 intento)", "(3 intentos)".
    t = QStringLiteral("Registro TicketBAI pendiente de envío");
    if (r->intentos > 0)
        t += QStringLiteral(" (%1 %2)").arg(r->intentos).arg(r->intentos == 1 ? QStringLiteral("intento")
                                                                               : QStringLiteral("intentos"));
    if (!r->motivo.isEmpty())
        t += QStringLiteral(": ") + r->motivo;
    return t;
}

QString SerieTicketInicial(const QString& numero)
{
    if (numero.size() < 8)
        return QStringLiteral("0");
    // Eight digits carry a one-digit series and longer numbers a two-digit one: "10000123" gives
    // "1", "120000123" gives "12". Anything shorter belongs to series "0".
    return numero.left(numero.size() == 8 ? 1 : 2);
}

ResultadoGenerarDesde GenerarTbaiDesde(dao::Database& bd, qint32 desde)
{
    const QString texto = QString::number(desde);
    const QString serie = QString::number(ConvertirTextoALong(SerieTicketInicial(texto)));
    // The last ticket is the one before the next free number of the same series, so the run never
    // enters another series. If desde lies beyond it, the loop does nothing and the result is
    // empty.
    const qint64 ultimo = SiguienteNumeroTicketComprobado(bd, serie).toLongLong() - 1;
    ResultadoGenerarDesde r;
    for (qint64 n = desde; n <= ultimo; ++n) {
        const bool hay = bd.PrimeraFila(QStringLiteral("SELECT [Numero] FROM [Cabecera Tickets de Venta] WHERE [Numero]=?"),
                                        {qint32(n)}, [](const dao::FilaLeida&) {});
        if (!hay) {
            // A gap in the numbering is noted and the run goes on.
            r.sinTicket << qint32(n);
            continue;
        }
        // Cancellation tickets are passed over and appear neither in sinTicket nor in generados.
        if (EsTicketAnulacionTbai(bd, qint32(n)))
            continue;
        // An exception here ends the run and reaches the caller, who then gets no counts.
        generarXmlTbai(bd, kClaseTicketsTbai, qint32(n), false);
        ++r.generados;
    }
    return r;
}

QStringList LotesLroe(const QString& carpetaLotes)
{
    QStringList lotes = QDir(carpetaLotes).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    // The name is the moment the batch was made, day first: newest first.
    std::stable_sort(lotes.begin(), lotes.end(), [](const QString& a, const QString& b) {
        const QDateTime ma = momentoLote(a), mb = momentoLote(b);
        // Names that hold no date go after all those that do.
        if (ma.isValid() != mb.isValid())
            return ma.isValid();
        if (ma != mb)
            return ma > mb;
        // Within one second the longer name wins, then the greater one, so "_10" comes before "_9"
        // and both before the name without a suffix. Comparing text alone would put "_9" ahead of
        // "_10".
        return a.size() != b.size() ? a.size() > b.size() : a > b;
    });
    return lotes;
}

QByteArray LeerFicheroLote(const QString& ruta)
{
    QFile f(ruta);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray b = f.readAll();
    // The UTF-8 byte order mark is removed so that the content starts at its first real character.
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    return b;
}

QString FicheroEnvioDeLote(const QString& carpetaLote)
{
    // The 140 file is looked for first, so it is the one returned if a folder holds both; "" means
    // neither exists.
    for (const char* modelo : {"140", "240"}) {
        const QString ruta = carpetaLote + QStringLiteral("/Envio/") + FicheroEnvioLroe(QString::fromLatin1(modelo));
        if (QFile::exists(ruta))
            return ruta;
    }
    return QString();
}

QString leerXmlTbai(const QByteArray& registro, const QString& elemento)
{
    try {
        const xml::DocumentoXml doc = xml::DocumentoXml::DesdeTexto(registro);
        auto primero = [&](const QString& ruta) {
            // The path is searched at any depth and the first match taken, so elemento may itself
            // hold steps, as in "IDDestinatario//NIF". No match gives "".
            const QList<xml::NodoXml> n = doc.seleccionar(QStringLiteral("//") + ruta);
            return n.isEmpty() ? QString() : n.front().texto();
        };
        // This name is not looked up but composed from two elements: series "1" and number "123"
        // give "0100123".
        if (elemento == QLatin1String("NumeroFactura"))
            return conCifras(primero(QStringLiteral("SerieFactura")), 2) + conCifras(primero(QStringLiteral("NumFactura")), 5);
        return primero(elemento);
    } catch (const ErrorNumerado&) {
        return QString();
    }
}

QList<FilaEnvioLroe> FilasEnvioLroe(const QByteArray& peticion)
{
    QList<FilaEnvioLroe> filas;
    // Outside any try: a request that is not XML throws to the caller instead of giving an empty
    // list.
    const xml::DocumentoXml doc = xml::DocumentoXml::DesdeTexto(peticion);
    for (const xml::NodoXml& ingreso :
         doc.seleccionar(QStringLiteral("//Ingresos//Ingreso | //FacturasEmitidas//FacturaEmitida"))) {
        QByteArray registro;
        try {
            registro = BytesFromBase64(ingreso.hijo(QStringLiteral("TicketBai")).texto().trimmed());
        } catch (const ErrorNumerado&) {
            // The row is kept so that an undecodable record still shows in the list, in its place
            // among the others.
            filas << FilaEnvioLroe{QStringLiteral("Registro ilegible"), QString(), QString(), QString(), QString()};
            continue;
        }
        // Each call parses the record anew and gives "" on failure, so a decoded record that is
        // not XML yields a row that is blank but for the space between date and time.
        filas << FilaEnvioLroe{leerXmlTbai(registro, QStringLiteral("NumeroFactura")),
                               leerXmlTbai(registro, QStringLiteral("FechaExpedicionFactura")) + QLatin1Char(' ')
                                   + leerXmlTbai(registro, QStringLiteral("HoraExpedicionFactura")),
                               leerXmlTbai(registro, QStringLiteral("IDDestinatario//ApellidosNombreRazonSocial")),
                               leerXmlTbai(registro, QStringLiteral("IDDestinatario//NIF")),
                               leerXmlTbai(registro, QStringLiteral("ImporteTotalFactura"))};
    }
    return filas;
}

} // namespace brv
