/*
 * Signs a record, sends the signed file, logs the answer and interprets it. enviarTbai writes the
 * row only after the library returns an answer, and hands back the raw text rather than the stored
 * form. LeerRespuestaTbai turns such a text into a RespuestaTbai without throwing on malformed
 * XML: whatever it cannot place leaves the state empty, which counts as neither accepted nor
 * refused. The motivo functions then word that result for the user.
 */
#include "compliance/tbai/EnvioTbai.h"

#include "platform/dao/Dao.h"
#include "platform/xml/DocumentoXml.h"

namespace brv {

QByteArray firmarXmlTbai(const firma::Certificado& certificado, const QByteArray& registro,
                         firma::Territorio territorio)
{
    return firma::FirmarXml(registro, certificado, firma::PoliticaTicketBai(territorio));
}

QString enviarTbai(dao::Database& bd, const firma::LibreriaFirma& libreria, const QString& certificado, const QString& contrasena,
                   const QString& ficheroFirmado, const QString& url, qint32 numero, const QString& clase)
{
    const QString respuesta = libreria.EnviarFichero(certificado, contrasena, ficheroFirmado, url);
    registrarRespuestaTbai(bd, url, numero, respuesta, clase);
    return respuesta;
}

QString RespuestaTbaiGuardada(const QString& respuesta)
{
    QString guardada = respuesta;
    // Both characters take one byte in UTF-8, so the size measured next equals that of the answer
    // as received.
    guardada.replace(QLatin1Char('\''), QChar(0x60));
    const QByteArray bytes = guardada.toUtf8();
    if (bytes.size() <= kMaximoRespuestaTbai)
        return guardada;
    // Cut at a character's first byte, never inside one.
    qsizetype corte = kMaximoRespuestaTbai;
    // The byte at corte is the first one dropped; if it continues a character, the cut moves back
    // to that character's start. An "ñ" on bytes 65535 and 65536 is thus left out whole. The index
    // is valid because the text is longer than the limit.
    while (corte > 0 && (uchar(bytes.at(corte)) & 0xC0) == 0x80)
        --corte;
    // The note comes on top of the limit, so the stored text can be slightly longer than
    // kMaximoRespuestaTbai.
    return QString::fromUtf8(bytes.left(corte)) + QStringLiteral("[respuesta recortada: %1 bytes]").arg(bytes.size());
}

void registrarRespuestaTbai(dao::Database& bd, const QString& url, qint32 numero, const QString& respuesta,
                            const QString& clase)
{
    const QString guardada = RespuestaTbaiGuardada(respuesta);
    bd.Execute(QStringLiteral("INSERT INTO [Historico_tbai] ([urlEnvio], [Numero], [Respuesta], [Clase]) "
                              "VALUES (?, ?, ?, ?)"),
               {url.left(255), numero, guardada, clase});
}

QString formatearXml(const QString& textoXml)
{
    // Parsed only for its exception: XmlParaMostrar relies on it to fall back to the plain text.
    xml::DocumentoXml::DesdeTexto(textoXml.toUtf8());
    return QString::fromUtf8(xml::SangrarXml(textoXml.toUtf8()));
}

QString RespuestaTbai::motivo() const
{
    QStringList partes;
    if (!descripcion.isEmpty())
        partes << descripcion;
    partes << resultados;
    return partes.join(QLatin1Char('\n'));
}

QString RespuestaTbai::motivoEspera() const
{
    // Ask aceptada and rechazada first: the last text below says the state is neither, without
    // checking for "00" or "01". The order matters too, as another record's identifier outweighs
    // whatever state came with it.
    if (!conEstado())
        return QStringLiteral("La respuesta de Hacienda no indica el estado del registro.");
    if (deOtroRegistro)
        return QStringLiteral("La respuesta de Hacienda es de otro registro (%1): este sigue pendiente de envío.")
            .arg(identificador);
    QString t = QStringLiteral("La respuesta de Hacienda da el estado «%1», que no es de aceptación ni de rechazo: el "
                               "registro sigue pendiente de envío.")
                    .arg(estado);
    const QString razones = motivo();
    if (!razones.isEmpty())
        t += QLatin1Char('\n') + razones;
    return t;
}

RespuestaTbai LeerRespuestaTbai(const QString& respuesta, const QString& identificadorRegistro)
{
    static const QString kEspacioTbai = QStringLiteral("urn:ticketbai:emision");
    // An element of the answer's own: unqualified, as the schema declares
    // the children, or in the TicketBAI namespace itself.
    auto propio = [](const xml::NodoXml& n) { return n.uriEspacio().isEmpty() || n.uriEspacio() == kEspacioTbai; };
    RespuestaTbai r;
    try {
        const xml::DocumentoXml d = xml::DocumentoXml::DesdeTexto(respuesta.toUtf8());
        // Set before the shape is checked, so XML of another kind returns with esXml true and no
        // state, which tells it from text that is not XML.
        r.esXml = true;
        // TicketBAIResponse.xsd: the root TicketBaiResponse holds one Salida,
        // and every value of the answer is a child of it. An answer of
        // another shape or namespace, or one naming its Salida or its Estado
        // twice, says nothing of the record.
        if (d.raiz().nombreLocal() != QLatin1String("TicketBaiResponse") || d.raiz().uriEspacio() != kEspacioTbai)
            return r;
        const xml::NodoXml salida = d.raiz().unico(QStringLiteral("Salida"));
        if (!salida || !propio(salida))
            return r;
        auto valor = [&](const char* nombre) {
            // A value that is missing, repeated or in a foreign namespace reads as "", so two
            // Estado elements leave the answer without a state.
            const xml::NodoXml n = salida.unico(QString::fromLatin1(nombre));
            return n && propio(n) ? n.texto().trimmed() : QString();
        };
        r.estado = valor("Estado");
        r.identificador = valor("IdentificadorTBAI");
        r.fechaRecepcion = valor("FechaRecepcion");
        r.descripcion = valor("Descripcion");
        // Only two identifiers that differ count as a mismatch; when either is missing, the answer
        // is taken as this record's.
        r.deOtroRegistro =
            !identificadorRegistro.isEmpty() && !r.identificador.isEmpty() && r.identificador != identificadorRegistro.trimmed();
        for (const xml::NodoXml& v : salida.hijos(QStringLiteral("ResultadosValidacion"))) {
            if (!propio(v))
                continue;
            const xml::NodoXml codigo = v.unico(QStringLiteral("Codigo"));
            const xml::NodoXml texto = v.unico(QStringLiteral("Descripcion"));
            const QPair<QString, QString> resultado{codigo ? codigo.texto().trimmed() : QString(),
                                                    texto ? texto.texto().trimmed() : QString()};
            // Both lists grow together, so the same index names the same result. A missing code or
            // description is kept as "" rather than dropping the result.
            r.validaciones << resultado;
            r.resultados << resultado.first + QStringLiteral(": ") + resultado.second;
        }
    } catch (const std::exception&) {
        // Drops everything read before the failure, esXml included, so no half-read answer can
        // pass for an accepted one.
        r = RespuestaTbai();
    }
    return r;
}

} // namespace brv
