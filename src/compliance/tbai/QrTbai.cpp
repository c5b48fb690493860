/*
 * Takes a few values out of a record's XML, joins them into the TicketBAI identifier and the QR
 * link, each closed by its own CRC, and stores both in the document's header row. generarQrTbai
 * runs the whole path: read, build, then one UPDATE. Reading and building touch no database, so
 * they can be used alone. The identifier has to exist before the link, which carries it as its
 * first parameter.
 */
#include "compliance/tbai/QrTbai.h"

#include "compliance/tbai/AjustesTbai.h"
#include "compliance/tbai/RegistroTbai.h"
#include "platform/Errores.h"
#include "platform/dao/Dao.h"
#include "platform/firma/LibreriaFirma.h"
#include "platform/xml/DocumentoXml.h"

#include <QUrl>

namespace brv {

namespace {

// The text of the last child of that local name of any element of that
// local name; `falta` when there is no such child.
QString valorDe(const xml::DocumentoXml& d, const QString& padre, const QString& hijo, bool& falta)
{
    QString valor;
    bool hallado = false;
    for (const xml::NodoXml& p : d.porNombreLocal(padre))
        for (const xml::NodoXml& h : p.hijos())
            if (h.nombreLocal() == hijo) {
                valor = h.texto();
                hallado = true;
            }
    // Tells an absent child from an empty one: a child that is there without text gives an empty
    // value and falta false, so obligatorio lets it through.
    falta = !hallado;
    return valor;
}

QString obligatorio(const xml::DocumentoXml& d, const QString& padre, const QString& hijo)
{
    bool falta = false;
    const QString v = valorDe(d, padre, hijo, falta);
    if (falta)
        throw ErrorNumerado(kErrorTbai, QStringLiteral("El registro TicketBAI no tiene el elemento %1 dentro de %2.")
                                            .arg(hijo, padre));
    return v;
}

// The encoded text is plain ASCII, so reading it as Latin-1 loses nothing; a series A&B goes in as
// A%26B and cannot start a parameter of its own.
QString codificar(const QString& valor) { return QString::fromLatin1(QUrl::toPercentEncoding(valor)); }

} // namespace

IdentificacionTbai IdentificarTbai(const DatosIdentificacionTbai& d, firma::Territorio territorio, const QString& baseQr)
{
    IdentificacionTbai r;
    r.firma = d.firma;
    const QString serie = d.serie == QLatin1String("0") ? QString() : d.serie;
    // "dd-mm-yyyy" as ddmmyy.
    const QString ddmmyy = d.fecha.left(2) + d.fecha.mid(3, 2) + d.fecha.mid(8, 2);
    const firma::LibreriaFirma libreria;
    // With tax number B12345678 and date 05-03-2024 this is TBAI-B12345678-050324-, then 13
    // signature characters and a hyphen: 36 characters, the last hyphen being part of what the CRC
    // covers.
    const QString sinCrc = QStringLiteral("TBAI-") + d.nif + QLatin1Char('-') + ddmmyy + QLatin1Char('-')
                           + d.firma.left(13) + QLatin1Char('-');
    r.identificador = sinCrc + libreria.CalcularCrc(sinCrc);

    QString qr = baseQr + QStringLiteral("?id=") + codificar(r.identificador);
    if (!serie.isEmpty())
        qr += QStringLiteral("&s=") + codificar(serie);
    else if (territorio == firma::Territorio::Bizkaia)
        qr += QStringLiteral("&s=");
    qr += QStringLiteral("&nf=") + codificar(d.numero) + QStringLiteral("&i=") + codificar(d.importe);
    r.qr = qr + QStringLiteral("&cr=") + libreria.CalcularCrc(qr);
    return r;
}

IdentificacionTbai IdentificarRegistroTbai(const QByteArray& registro, firma::Territorio territorio,
                                           const QString& baseQr)
{
    const xml::DocumentoXml d = xml::DocumentoXml::DesdeTexto(registro);
    DatosIdentificacionTbai datos;
    bool sinSerie = false;
    // The series is optional: sinSerie is not looked at, and a missing one stays empty, which
    // IdentificarTbai takes as none.
    datos.serie = valorDe(d, QStringLiteral("CabeceraFactura"), QStringLiteral("SerieFactura"), sinSerie);
    datos.numero = obligatorio(d, QStringLiteral("CabeceraFactura"), QStringLiteral("NumFactura"));
    datos.fecha = obligatorio(d, QStringLiteral("CabeceraFactura"), QStringLiteral("FechaExpedicionFactura"));
    datos.nif = obligatorio(d, QStringLiteral("Emisor"), QStringLiteral("NIF"));
    datos.importe = obligatorio(d, QStringLiteral("DatosFactura"), QStringLiteral("ImporteTotalFactura"));
    const xml::NodoXml valorFirma = d.primeroPorNombreLocal(QStringLiteral("SignatureValue"));
    // The signature text may be broken over lines: simplified turns each run of white space into
    // one blank and remove takes those out, so line breaks do not count among the first 13
    // characters.
    datos.firma = valorFirma ? valorFirma.texto().simplified().remove(QLatin1Char(' ')) : QString();
    return IdentificarTbai(datos, territorio, baseQr);
}

IdentificacionTbai generarQrTbai(dao::Database& bd, const QByteArray& registro, qint32 numero, const QString& clase,
                                 firma::Territorio territorio)
{
    const IdentificacionTbai r = IdentificarRegistroTbai(registro, territorio, urlTbai(QStringLiteral("QR")));
    GuardarIdentificacionTbai(bd, r, numero, clase);
    return r;
}

void GuardarIdentificacionTbai(dao::Database& bd, const IdentificacionTbai& r, qint32 numero, const QString& clase)
{
    // The kind becomes part of the table name, which a parameter cannot carry, so clase must be
    // one of the document kinds.
    bd.Execute(QStringLiteral("UPDATE [Cabecera ") + clase
                   + QStringLiteral("] SET [QrLabel]=?, [QrContenido]=?, [SignatureValue]=? WHERE [Numero]=?"),
               {r.identificador, r.qr, r.firma.left(250), numero});
}

} // namespace brv
