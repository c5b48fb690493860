#pragma once
// The SMS gateways the program talks to, and the one way it talks to them:
// a GET over HTTPS (ConsultarHttp: the certificate and host name checked,
// no redirect followed) with time limits, made on a thread of its own while
// the calling window keeps painting.
//
// Two gateways take the same kind of request, each value under its key in
// a fixed order: the APIv2 gateway ("/APIv2/sendsms.php" to send,
// "/APIv2/quotesms.php" for the balance) and the LabsMobile service
// ("/get/send.php", "/get/balance.php"). Every value is percent-encoded
// whole as UTF-8 (letters, digits, "-", ".", "_" and "~" stay as they are,
// and so do the commas between the numbers of a recipient list), so that
// "&", "#", "+" or a line break reach the gateway as part of that value.
//
// The address of a gateway is its scheme and host ("https://host[:port]"),
// as the settings keep it; anything else (a path, a query, no host) gives
// no request. A request may carry the account's password: the address is
// never logged, kept or shown, and no text given back holds it.

#include "platform/net/ConsultaHttp.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace brv::net {

struct PeticionSms {
    QString servidor;                            // "https://host[:port]"
    QByteArray ruta;                             // "/APIv2/sendsms.php"
    QList<QPair<QByteArray, QString>> valores;   // key and value, in order
    QByteArray claveLista;                       // the key of the recipient list, whose commas stay
};

// The requests of the two gateways.
PeticionSms PeticionEnvioApiv2(const QString& servidor, const QString& usuario, const QString& contrasena,
                               const QString& remitente, const QString& mensaje, const QString& destino);
// The balance request carries a fixed test text and test number.
PeticionSms PeticionSaldoApiv2(const QString& servidor, const QString& usuario, const QString& contrasena);
PeticionSms PeticionEnvioLabsMobile(const QString& servidor, const QString& usuario, const QString& contrasena,
                                    const QString& mensaje, const QString& msisdn, const QString& remitente);
PeticionSms PeticionSaldoLabsMobile(const QString& servidor, const QString& usuario, const QString& contrasena);

// The request's address; invalid when the gateway's address is not a
// scheme and a host alone.
QUrl UrlPeticionSms(const PeticionSms& peticion);

// The time limits of a request and the authorities trusted for it.
struct LimitesSms {
    int segundosConexion = 10;
    int segundosSinAvance = 20;
    QString ficheroCA;  // empty: the system's
};

// Makes the request while the calling thread keeps serving its events. An
// invalid address, or one that is not HTTPS, is refused before anything
// leaves, with the reason in the result.
ResultadoHttp ConsultarPasarelaSms(const QUrl& url, const LimitesSms& limites = {});

} // namespace brv::net
