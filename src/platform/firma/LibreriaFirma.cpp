/*
 * Joins certificates, signing and HTTPS sending into the operations that callers use. Each signing
 * call opens the certificate through AbrirCertificado, picks a policy and lets FirmarFichero write
 * the signed file beside the original; EnviarFichero lends the same kind of certificate to a POST
 * as client identity. ComprobarFirma runs the signing path in memory on a small built-in record
 * and turns failures into a reason. Nothing is kept between calls except the public limits and
 * authorities of LibreriaFirma, which EnviarFichero reads.
 */
#include "platform/firma/LibreriaFirma.h"

#include "platform/Errores.h"
#include "platform/net/EnvioHttps.h"
#include "platform/settings/Configuracion.h"

#include <QFile>
#include <QUrl>

#include <array>

namespace brv::firma {

namespace {

// The CRC-8 table of the polynomial 0x07, most significant bit first.
constexpr std::array<unsigned char, 256> tablaCrc8()
{
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) {
        unsigned c = unsigned(i);
        // Each round shifts out one bit and applies the polynomial when that bit was set. For i =
        // 1, seven shifts give 0x80 and the eighth gives 0x100 ^ 0x07, cut to 0x07.
        for (int b = 0; b < 8; ++b)
            c = (c & 0x80) ? ((c << 1) ^ 0x07) & 0xFF : (c << 1) & 0xFF;
        t[std::size_t(i)] = static_cast<unsigned char>(c);
    }
    return t;
}

constexpr std::array<unsigned char, 256> kTablaCrc8 = tablaCrc8();

QString firmarTbai(const QString& certificado, const QString& password, const QString& fichero, Territorio territorio)
{
    const Certificado c = AbrirCertificado(certificado, password);
    // The suffix is added to the whole name, so "a.xml" becomes "a.xml_signed.xml".
    const QString firmado = fichero + QStringLiteral("_signed.xml");
    FirmarFichero(fichero, firmado, c, PoliticaTicketBai(territorio));
    return firmado;
}

// A small record of the TicketBAI kind, for the check of the set-up.
const char kRegistroPrueba[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<T:TicketBai xmlns:T=\"urn:ticketbai:emision\"><Cabecera><IDVersionTBAI>1.2</IDVersionTBAI></Cabecera>"
    "<Sujetos><Emisor><NIF>00000000T</NIF><ApellidosNombreRazonSocial>Comprobación &amp; firma"
    "</ApellidosNombreRazonSocial></Emisor></Sujetos></T:TicketBai>";

} // namespace

int Crc8TicketBai(const QByteArray& bytes)
{
    unsigned char crc = 0;
    // char may be signed; without the cast a byte above 0x7F would turn into an index outside the
    // table. An empty input gives 0.
    for (const char b : bytes)
        crc = kTablaCrc8[std::size_t(crc ^ static_cast<unsigned char>(b))];
    return crc;
}

QString LibreriaFirma::CalcularCrc(const QString& texto) const
{
    // Padded with zeros to three digits: "A" is byte 0x41, whose table entry is 0xC0, so the
    // result is "192"; an empty text gives "000".
    return QStringLiteral("%1").arg(Crc8TicketBai(texto.toUtf8()), 3, 10, QLatin1Char('0'));
}

Certificado AbrirCertificado(const QString& certificado, const QString& password)
{
    const QString ruta = RutaCertificado(certificado);
    // The password object is a temporary, so its bytes are wiped as soon as this statement ends.
    Certificado c = Certificado::CargarPkcs12(ruta, ClaveCertificado(password));
    c.comprobarVigencia(QDateTime::currentDateTimeUtc());
    return c;
}

QString LibreriaFirma::EnviarFichero(const QString& certificado, const QString& password, const QString& fichero,
                                     const QString& endpoint) const
{
    const QUrl url(endpoint, QUrl::StrictMode);
    // The address is checked before the file or the certificate is opened, so a plain http address
    // fails without using the password.
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || url.host().isEmpty())
        throw ErrorNumerado(kErrorEnvio,
                            QStringLiteral("La dirección de envío «%1» no es válida: debe ser una dirección https.")
                                .arg(endpoint));
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorNumerado(kErrorEnvio,
                            QStringLiteral("No se puede leer el fichero que se debe enviar '%1': %2").arg(fichero, f.errorString()));
    const Certificado c = AbrirCertificado(certificado, password);
    net::PeticionPost p;
    p.url = url;
    p.cuerpo = f.readAll();
    // The identity is only lent: c has to stay alive until EnviarPost returns.
    p.identidad = c.identidad();
    p.ficheroCA = AutoridadesServidor;
    p.segundosConexion = SegundosConexion;
    p.segundosSinAvance = SegundosSinAvance;
    p.segundosTotal = SegundosTotal;
    const net::ResultadoHttp r = net::EnviarPost(p);
    if (!r.aceptado()) {
        QString motivo = r.descripcion;
        // When the server did answer, the first 500 bytes of its body follow the description,
        // since they may hold its reason for refusing.
        if (r.respondido && !r.cuerpo.isEmpty())
            motivo += QLatin1Char('\n') + QString::fromUtf8(r.cuerpo.left(500));
        throw ErrorNumerado(kErrorEnvio, motivo);
    }
    return QString::fromUtf8(r.cuerpo);
}

QString LibreriaFirma::FirmarTbai(const QString& certificado, const QString& password, const QString& fichero) const
{
    const Territorio t = TerritorioDeAjuste(LeerConfiguracion(QStringLiteral("tBai"), QStringLiteral("foral")));
    return firmarTbai(certificado, password, fichero, t);
}

QString LibreriaFirma::ListarCertificados() const { return ListarFicherosCertificado().join(QLatin1Char('|')); }

// The file comes first here, unlike in the TicketBAI calls. All three arguments are QString, so a
// swapped order still compiles.
QString LibreriaFirma::FirmarFacturae(const QString& fichero, const QString& certificado, const QString& password) const
{
    const Certificado c = AbrirCertificado(certificado, password);
    const QString firmado = fichero + QStringLiteral("_signed.xsig");
    FirmarFichero(fichero, firmado, c, PoliticaFacturae());
    return firmado;
}

QString LibreriaFirma::FirmarTbaiTerritorio(const QString& certificado, const QString& password, const QString& fichero,
                                            int territorio) const
{
    // Passing the number through text reuses the range check of TerritorioDeCodigo: 3 throws error
    // 9 and names the territory code.
    return firmarTbai(certificado, password, fichero,
                      TerritorioDeCodigo(QString::number(territorio), QStringLiteral("El código de territorio")));
}

ResultadoComprobacion ComprobarFirma(const QString& certificado, const QString& password)
{
    ResultadoComprobacion r;
    try {
        const Certificado c = AbrirCertificado(certificado, password);
        // Stored before the trial signature, so holder and expiry stay filled in if signing fails.
        // An expired certificate already throws in AbrirCertificado and leaves them empty.
        r.titular = c.nombreComun();
        r.caducidad = c.validoHasta();
        // The policy is fixed to Araba, so the outcome does not depend on the setting tBai\foral.
        const QByteArray firmado =
            FirmarXml(QByteArray(kRegistroPrueba), c, PoliticaTicketBai(Territorio::Araba));
        const ResultadoVerificacion v = VerificarFirmaXml(firmado, c);
        r.correcto = v.valida;
        r.motivo = v.motivo;
    } catch (const ErrorNumerado& e) {
        r.motivo = e.descripcion();
    } catch (const std::exception& e) {
        r.motivo = QString::fromUtf8(e.what());
    }
    return r;
}

} // namespace brv::firma
