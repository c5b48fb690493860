/*
 * Gathers the TicketBAI settings and answers what depends on them: service addresses, tax code,
 * software version and the state of the signing certificate. AjustesTbai::Leer takes a fresh copy
 * of the settings, and the member functions work on that copy. The address tables are globals that
 * cargarUrlsTbai has to fill before urlTbai can draw on them. The certificate password stays out
 * of AjustesTbai and is handed out only through UsarClaveCertificado.
 */
#include "compliance/tbai/AjustesTbai.h"

#include "compliance/facturae/LogicaFace.h"
#include "core/Secretos.h"
#include "core/modErrores.h"
#include "platform/firma/LibreriaFirma.h"
#include "platform/settings/Configuracion.h"

namespace brv {

// Empty until cargarUrlsTbai runs; before that, urlTbai can give only the alternative addresses
// from the settings.
TablaUrlsTbai UrlsTbaiProduccion;
TablaUrlsTbai UrlsTbaiPruebas;
QString LicenciaTbaiProduccion;

namespace {

// Section names of the stored settings. Changing one would leave the values already saved under it
// unread.
const QString kTbai = QStringLiteral("tBai");
const QString kFace = QStringLiteral("face");
const QString kFirma = QStringLiteral("Firma");

// The published services of each tax office, by territory (Araba, Bizkaia,
// Gipuzkoa) and operation (submission, cancellation, QR base).
const TablaUrlsTbai kProduccion = {{
    {QStringLiteral("https://ticketbai.araba.eus/TicketBAI/v1/facturas/"),
     QStringLiteral("https://sarrerak.bizkaia.eus/N3B4000M/aurkezpena"),
     QStringLiteral("https://tbai-z.egoitza.gipuzkoa.eus/sarrerak/alta")},
    {QStringLiteral("https://ticketbai.araba.eus/TicketBAI/v1/anulaciones/"),
     QStringLiteral("https://sarrerak.bizkaia.eus/N3B4001M/kontsulta"),
     QStringLiteral("https://tbai-z.egoitza.gipuzkoa.eus/sarrerak/baja")},
    {QStringLiteral("https://ticketbai.araba.eus/tbai/qrtbai/"), QStringLiteral("https://batuz.eus/QRTBAI/"),
     QStringLiteral("https://tbai.egoitza.gipuzkoa.eus/qr/")},
}};

// Same layout as kProduccion, rows by operation and columns by territory, since urlTbai indexes
// both tables alike. The QR base of Bizkaia is the same in both.
const TablaUrlsTbai kPruebas = {{
    {QStringLiteral("https://pruebas-ticketbai.araba.eus/TicketBAI/v1/facturas/"),
     QStringLiteral("https://pruesarrerak.bizkaia.eus/N3B4000M/aurkezpena"),
     QStringLiteral("https://tbai-prep.egoitza.gipuzkoa.eus/WAS/HACI/HTBRecepcionFacturasWEB/rest/recepcionFacturas/alta")},
    {QStringLiteral("https://pruebas-ticketbai.araba.eus/TicketBAI/v1/anulaciones/"),
     QStringLiteral("https://pruesarrerak.bizkaia.eus/N3B4001M/kontsulta"),
     QStringLiteral("https://tbai-prep.egoitza.gipuzkoa.eus/WAS/HACI/HTBRecepcionFacturasWEB/rest/recepcionFacturas/"
                    "anulacion")},
    {QStringLiteral("https://pruebas-ticketbai.araba.eus/tbai/qrtbai/"), QStringLiteral("https://batuz.eus/QRTBAI/"),
     QStringLiteral("https://tbai.prep.gipuzkoa.eus/qr/")},
}};

QString leerTbai(const QString& clave) { return LeerConfiguracion(kTbai, clave); }

} // namespace

// Copies the licence as it is at this moment: a later change to the setting shows in
// AjustesTbai::Leer but not in LicenciaTbaiProduccion until this runs again.
void cargarUrlsTbai()
{
    LicenciaTbaiProduccion = leerTbai(QStringLiteral("LicenciaTbai"));
    UrlsTbaiProduccion = kProduccion;
    UrlsTbaiPruebas = kPruebas;
}

QString urlTbai(const QString& operacion)
{
    // Tested first so that an unknown operation reads no settings. The names are case sensitive
    // ("alta" gives an empty text) and must match those of the other overload, or a new operation
    // would be turned away here.
    const bool conocida = operacion == QLatin1String("Alta") || operacion == QLatin1String("anulacion")
                          || operacion == QLatin1String("QR");
    return conocida ? urlTbai(AjustesTbai::Leer(), operacion) : QString();
}

QString urlTbai(const AjustesTbai& a, const QString& operacion)
{
    OperacionTbai op;
    if (operacion == QLatin1String("Alta"))
        op = OperacionTbai::Alta;
    else if (operacion == QLatin1String("anulacion"))
        op = OperacionTbai::Anulacion;
    else if (operacion == QLatin1String("QR"))
        op = OperacionTbai::Qr;
    else
        return QString();
    // Used below as the table column, so the enumerators of firma::Territorio must count from 0 in
    // the order Araba, Bizkaia, Gipuzkoa. Those of OperacionTbai pick the row: 0 submission, 1
    // cancellation, 2 QR.
    const int territorio = int(a.territorio());
    const QString& alternativa = op == OperacionTbai::Alta ? a.tbaiAlt : op == OperacionTbai::Anulacion ? a.tbaiAnu : a.tbaiQr;
    // An address in the settings wins for its own operation, whatever the territory and in both
    // test and production mode.
    if (!alternativa.isEmpty())
        return alternativa;
    const TablaUrlsTbai& tabla = a.pruebas() ? UrlsTbaiPruebas : UrlsTbaiProduccion;
    return tabla[std::size_t(op)][std::size_t(territorio)];
}

// Reads the settings again on each call, so a caller needing consistent values should keep one
// copy. The values come from three sections: the signature name is under "face", but the
// certificate file is under "Firma".
AjustesTbai AjustesTbai::Leer()
{
    AjustesTbai a;
    a.Activar = leerTbai(QStringLiteral("Activar"));
    a.Pre = leerTbai(QStringLiteral("Pre"));
    a.foral = leerTbai(QStringLiteral("foral"));
    a.tbaiAlt = leerTbai(QStringLiteral("tbaiAlt"));
    a.tbaiAnu = leerTbai(QStringLiteral("tbaiAnu"));
    a.tbaiQr = leerTbai(QStringLiteral("tbaiQr"));
    a.NumSerieDispositivo = leerTbai(QStringLiteral("NumSerieDispositivo"));
    a.Epigrafe = leerTbai(QStringLiteral("Epigrafe"));
    a.LicenciaTbai = leerTbai(QStringLiteral("LicenciaTbai"));
    a.LicenciaTbaiPruebas = leerTbai(QStringLiteral("LicenciaTbaiPruebas"));
    a.LicenciaTbaiPruebasGipuzkoa = leerTbai(QStringLiteral("LicenciaTbaiPruebasGipuzkoa"));
    a.NifDesarrolladora = leerTbai(QStringLiteral("NifDesarrolladora"));
    a.NifDesarrolladoraPruebas = leerTbai(QStringLiteral("NifDesarrolladoraPruebas"));
    a.NombreSoftware = leerTbai(QStringLiteral("NombreSoftware"));
    a.NombreSoftwarePruebas = leerTbai(QStringLiteral("NombreSoftwarePruebas"));
    a.VersionSoftware = leerTbai(QStringLiteral("VersionSoftware"));
    a.VersionSoftwarePruebas = leerTbai(QStringLiteral("VersionSoftwarePruebas"));
    a.UrlDescargaLibreria = leerTbai(QStringLiteral("UrlDescargaLibreria"));
    a.Persona = LeerConfiguracion(kFace, QStringLiteral("Persona"));
    a.Impuesto = LeerConfiguracion(kFace, QStringLiteral("Impuesto"));
    a.NombreFirma = LeerConfiguracion(kFace, QStringLiteral("NombreFirma"));
    a.FicheroFirma = LeerConfiguracion(kFirma, QStringLiteral("FicheroFirma"));
    return a;
}

firma::Territorio AjustesTbai::territorio() const
{
    return firma::TerritorioDeAjuste(foral);
}

bool AjustesTbai::personaFisica(const QString& nifEmpresa) const { return EmisorPersonaFisica(Persona, nifEmpresa); }

QString AjustesTbai::impuesto() const
{
    // An entry below kImpuestoPersonalizado gives the code of that list entry; from there on the
    // stored text itself is the code.
    const int entrada = EntradaDeCodigoImpuesto(Impuesto);
    return entrada < kImpuestoPersonalizado ? CodigoEntradaImpuesto(entrada) : Impuesto;
}

QString LugarCertificadoTbai()
{
    return QStringLiteral("El certificado de firma se indica en la pestaña «Certificado» de la ventana «Configuración "
                          "Factura Electronica», que se abre con su botón en la página «Región / País» de "
                          "Utilidades > Configuración.");
}

QString VersionProgramaTbai()
{
    return QStringLiteral("%1.%2.%3").arg(BRV_VERSION_MAYOR).arg(BRV_VERSION_MENOR).arg(BRV_VERSION_REVISION);
}

// A version in the settings takes precedence; otherwise the program's own is used, for example
// "3.1.4" for major 3, minor 1 and revision 4.
QString AjustesTbai::versionSoftware() const
{
    return VersionSoftware.isEmpty() ? VersionProgramaTbai() : VersionSoftware;
}

void GuardarClaveCertificado(const QString& clave) { GuardarSecreto(kFirma, QStringLiteral("FicheroPass"), clave); }

// Lends the password to the callback for the length of the call. The reference points to a local
// variable, so it must not be kept after the callback returns.
void UsarClaveCertificado(const std::function<void(const QString& clave)>& uso)
{
    QString clave = LeerSecreto(kFirma, QStringLiteral("FicheroPass"));
    try {
        uso(clave);
    } catch (...) {
        // The password is wiped on this way out too, and the rethrow lets the caller see the
        // original failure.
        firma::BorrarTexto(clave);
        throw;
    }
    firma::BorrarTexto(clave);
}

// Checks the certificate named in the settings. Exceptions from reading the password or from the
// check become a failed result with their description, so the caller can show r.mensaje either
// way; one thrown while reading the settings still gets out.
ComprobacionLibreria ComprobarLibreriaTbai()
{
    const AjustesTbai a = AjustesTbai::Leer();
    ComprobacionLibreria r;
    try {
        UsarClaveCertificado([&](const QString& clave) { r = ComprobarLibreriaTbai(a.FicheroFirma, clave); });
    } catch (const std::exception& e) {
        r.instalada = false;
        r.mensaje = QStringLiteral("Hay alguna incidencia instalacion manual") + QLatin1Char('\n') + DescripcionError(e);
    }
    return r;
}

ComprobacionLibreria ComprobarLibreriaTbai(const QString& certificado, const QString& clave)
{
    const firma::ResultadoComprobacion c = firma::ComprobarFirma(certificado, clave);
    ComprobacionLibreria r;
    r.instalada = c.correcto;
    // Both values go into one arg call, so a "%2" inside the holder's name is not taken for a
    // placeholder. The text says UTC and toString converts nothing, so c.caducidad has to be in
    // UTC already.
    r.mensaje = c.correcto ? QStringLiteral("Libreria Instalada\nCertificado de «%1», válido hasta el %2 (UTC).")
                                 .arg(c.titular, c.caducidad.toString(QStringLiteral("dd-MM-yyyy HH:mm")))
                           : QStringLiteral("Hay alguna incidencia instalacion manual") + QLatin1Char('\n') + c.motivo;
    return r;
}

} // namespace brv
