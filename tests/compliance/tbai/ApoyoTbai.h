#pragma once
// A company issuing with TicketBAI, for the tests of its records: the
// TicketBAI columns and tables, the company "Peluquería Centro S.L." with
// NIF B12345678, the default series "FS24" of tickets and "F24" of
// invoices, the clock on 15-03-2024 10:30, the software block of
// production, and a signing certificate of a test authority in a PKCS#12
// file, with its password sealed in the settings. TicketBAI is on, in
// Araba.

#include "apoyo/CertificadosPrueba.h"
#include "apoyo/EmpresaPrueba.h"
#include "apoyo/ServidorTls.h"
#include "platform/firma/LibreriaFirma.h"

#include <memory>

#include <QVariantMap>

namespace pruebas {

// Made once for the binary: making RSA keys takes a moment.
struct MaterialTbai {
    AutoridadPrueba autoridad{QStringLiteral("Autoridad TicketBAI de pruebas")};
    CertificadoEmitido firmante = autoridad.emitir(QStringLiteral("Peluquería Centro SL"));
    CertificadoEmitido servidor = autoridad.emitir(QStringLiteral("hacienda local"), true);
};
MaterialTbai& Material();

class ConEmpresaTbai : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    static void ajuste(const char* seccion, const char* clave, const QString& valor);
    // A stored ticket header with its lines: each line article, description,
    // quantity, price, VAT, discount.
    struct Linea {
        QString articulo, descripcion;
        double cantidad, precio, iva, descuento = 0, re = 0;
    };
    void documento(const QString& clase, qint32 numero, const QVariantMap& cabecera, const std::vector<Linea>& lineas);
    QVariant valor(const QString& sql, const QVariantList& parametros = {});
    // Ticket FS24/numeroE of 15-03-2024 at 09:15:07, one cut at 12,25 with
    // 21 % VAT; with `emitido`, its record issued as at the ticket's save.
    void ticketTbai(qint32 numero, qint32 numeroE, bool emitido = true);
    // Issues the record of a stored document now, in a transaction of its own.
    void emitirTbai(const QString& clase, qint32 numero);
    // A loopback tax office presenting the test authority's server certificate.
    static std::unique_ptr<ServidorTls> ServidorHacienda();
    // The sending library trusting only the test authority, with short limits.
    brv::firma::LibreriaFirma LibreriaPruebas() const;

    QString autoridadPem;  // file of the test authority
    QString certificado;   // file of the signing certificate
    static const QString kClave;
};

} // namespace pruebas
