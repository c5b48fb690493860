#pragma once
// The TicketBAI, LROE and Facturae settings (sections tBai, face and Firma)
// read through one typed object, the certificate's sealed password, and
// the endpoints of the three Basque tax offices.
//
// Settings are read afresh at every AjustesTbai::Leer(), so a change made
// in the settings window applies to the next record at once. Absent keys
// read as "" and the accessors below apply the defaults.
//
// Endpoints: two tables of three operations by three territories, one for
// production and one for test mode, filled once at start-up by
// cargarUrlsTbai() with the tax offices' published services. urlTbai()
// gives the endpoint of an operation for the configured territory and
// mode; an endpoint stored in the settings (tBai\tbaiAlt, tbaiAnu, tbaiQr)
// takes precedence and is given as stored: whoever uses it refuses an
// address that is not https (the sending layer does).
//
// The certificate's password (Firma\FicheroPass) is stored sealed through
// the secrets store; a value an older version left in the clear is read
// once and sealed at that moment. Readers take it only for the call that
// needs it (UsarClaveCertificado), and it is wiped afterwards.

#include "platform/firma/FirmaXades.h"

#include <QString>

#include <array>
#include <functional>

namespace brv {

// Column of the endpoint tables: the operation.
enum class OperacionTbai { Alta = 0, Anulacion = 1, Qr = 2 };

// [operation][territory]: territory 0 Araba, 1 Bizkaia, 2 Gipuzkoa.
using TablaUrlsTbai = std::array<std::array<QString, 3>, 3>;

// Filled by cargarUrlsTbai(); nothing else writes them.
extern TablaUrlsTbai UrlsTbaiProduccion;
extern TablaUrlsTbai UrlsTbaiPruebas;
// The software licence of production records, from tBai\LicenciaTbai.
extern QString LicenciaTbaiProduccion;

// Start-up: loads LicenciaTbaiProduccion and fills both tables.
void cargarUrlsTbai();

// The endpoint of "Alta", "anulacion" or "QR" (exactly so written) for the
// configured territory and mode; "" for any other operation text. Throws
// ErrorNumerado (13 or 9, the message naming tBai\foral) when the
// territory setting is not 0, 1 or 2.
QString urlTbai(const QString& operacion);
// The same with the settings already read.
struct AjustesTbai;
QString urlTbai(const AjustesTbai& ajustes, const QString& operacion);

struct AjustesTbai {
    // tBai
    QString Activar;                 // "1" on
    QString Pre;                     // "1" test mode
    QString foral;                   // territory code, "" for Araba
    QString tbaiAlt, tbaiAnu, tbaiQr;  // endpoint overrides
    QString NumSerieDispositivo;
    QString Epigrafe;
    QString LicenciaTbai;
    QString LicenciaTbaiPruebas;
    QString LicenciaTbaiPruebasGipuzkoa;
    QString NifDesarrolladora;
    QString NifDesarrolladoraPruebas;
    QString NombreSoftware;
    QString NombreSoftwarePruebas;
    QString VersionSoftware;
    QString VersionSoftwarePruebas;
    QString UrlDescargaLibreria;
    // face
    QString Persona;                 // "Fisica" or "Juridica"
    QString Impuesto;                // Facturae tax type code
    QString NombreFirma;             // copy of the settings window's certificate box
    // Firma
    QString FicheroFirma;            // .pfx path, or a name from ListarCertificados

    static AjustesTbai Leer();

    bool activo() const { return Activar == QLatin1String("1"); }
    bool pruebas() const { return Pre == QLatin1String("1"); }
    // The territory; throws as urlTbai does for a value that is not 0 to 2.
    firma::Territorio territorio() const;
    // Records go in LROE batches instead of one by one (Bizkaia).
    bool porLotesLroe() const { return territorio() == firma::Territorio::Bizkaia; }
    // The issuer is a natural person: "Fisica" chosen, or, while no person
    // type was chosen, a company tax number that is not a legal entity's
    // (EmisorPersonaFisica). The TicketBAI record, the LROE batch and the
    // Facturae file all read it so.
    bool personaFisica(const QString& nifEmpresa) const;
    // The Facturae tax type code: "01" when none is stored, a listed code
    // written with its two digits ("3" is "03"), any other as stored.
    QString impuesto() const;
    // The production version of the software block: the setting, or the
    // running program's version "major.minor.revision".
    QString versionSoftware() const;
    // Empty certificate: nothing is signed and no record is sent.
    bool hayCertificado() const { return !FicheroFirma.isEmpty(); }
};

// Where the user sets the signing certificate, told with every refusal of
// a missing or unusable one: the "Certificado" tab of the electronic
// invoicing settings window, which the options window opens.
QString LugarCertificadoTbai();

// Version of the running program, "major.minor.revision".
QString VersionProgramaTbai();

// Stores the certificate's password sealed ("" removes nothing: it stores "").
void GuardarClaveCertificado(const QString& clave);
// Runs `uso` with the certificate's password, read for that call alone and
// wiped when it returns (or throws).
void UsarClaveCertificado(const std::function<void(const QString& clave)>& uso);

// The check behind the settings window's "Comprobar libreria": with the
// configured certificate and password, the certificate opens, is valid
// today, signs a small record and the signature verifies.
struct ComprobacionLibreria {
    bool instalada = false;
    // "Libreria Instalada" and, on a second line, the certificate's holder
    // and the end of its validity; or the incident message and its reason.
    QString mensaje;
};
ComprobacionLibreria ComprobarLibreriaTbai();
// The same check with a certificate and password not stored yet (the
// settings window's boxes).
ComprobacionLibreria ComprobarLibreriaTbai(const QString& certificado, const QString& clave);

} // namespace brv
