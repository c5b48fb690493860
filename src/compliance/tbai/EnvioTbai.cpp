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
                   const QString& ficheroFirmado, const QString& url, qint32 numero)
{
    const QString respuesta = libreria.EnviarFichero(certificado, contrasena, ficheroFirmado, url);
    registrarRespuestaTbai(bd, url, numero, respuesta);
    return respuesta;
}

void registrarRespuestaTbai(dao::Database& bd, const QString& url, qint32 numero, const QString& respuesta)
{
    QString guardada = respuesta;
    guardada.replace(QLatin1Char('\''), QChar(0x60));
    bd.Execute(QStringLiteral("INSERT INTO [Historico_tbai] ([urlEnvio], [Numero], [Respuesta]) VALUES (?, ?, ?)"),
               {url.left(255), numero, guardada});
}

QString formatearXml(const QString& textoXml)
{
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

RespuestaTbai LeerRespuestaTbai(const QString& respuesta)
{
    RespuestaTbai r;
    try {
        const xml::DocumentoXml d = xml::DocumentoXml::DesdeTexto(respuesta.toUtf8());
        auto primero = [&](const QString& nombre) {
            const xml::NodoXml n = d.primeroPorNombreLocal(nombre);
            return n ? n.texto().trimmed() : QString();
        };
        r.esXml = true;
        r.estado = primero(QStringLiteral("Estado"));
        r.identificador = primero(QStringLiteral("IdentificadorTBAI"));
        r.fechaRecepcion = primero(QStringLiteral("FechaRecepcion"));
        // The answer's own description, not those of its validation results.
        const xml::NodoXml salida = d.primeroPorNombreLocal(QStringLiteral("Salida"));
        const xml::NodoXml descripcion = salida ? salida.hijo(QStringLiteral("Descripcion")) : xml::NodoXml();
        r.descripcion = descripcion ? descripcion.texto().trimmed() : primero(QStringLiteral("Descripcion"));
        for (const xml::NodoXml& v : d.porNombreLocal(QStringLiteral("ResultadosValidacion"))) {
            const xml::NodoXml codigo = v.hijo(QStringLiteral("Codigo"));
            const xml::NodoXml texto = v.hijo(QStringLiteral("Descripcion"));
            const QPair<QString, QString> resultado{codigo ? codigo.texto().trimmed() : QString(),
                                                    texto ? texto.texto().trimmed() : QString()};
            r.validaciones << resultado;
            r.resultados << resultado.first + QStringLiteral(": ") + resultado.second;
        }
    } catch (const std::exception&) {
        r = RespuestaTbai();
    }
    return r;
}

} // namespace brv
