#pragma once
// The SMS window without its window: the counters of a text, the list of
// recipients as the gateways take it, the choice of gateway, the sending
// and the balance, and the subscribers of the customer file.
//
// A user name with an at sign is a LabsMobile account, any other an APIv2
// one. Sending refuses an empty text, an empty sender and a list without a
// number before any request leaves. "Mensaje Enviado" is said only when the
// gateway's answer says it took the message: LabsMobile's answer holds
// response/code 0; the APIv2 gateway answers with a success status.
// Anything else gives the reason, never the password.

#include "platform/dao/Dao.h"
#include "platform/net/ClienteSms.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace brv {

// The text's limit, in characters.
inline constexpr int kMaximoTextoSms = 1000;

// The counters of a text of `longitud` characters (line breaks counted): a
// first message holds 160 characters and each further one 153.
struct ContadoresSms {
    int mensajes = 1;
    int caracteres = 0;        // in the last message
    int restantes = 160;       // left in the last message
    int totales = 0;
    int totalesRestantes = kMaximoTextoSms;
    bool operator==(const ContadoresSms&) const = default;
};
ContadoresSms ContarSms(int longitud);

// The digits of a telephone, in order ("+34 600.11-22" gives "346001122").
QString SoloDigitos(const QString& texto);

// Whether the account user names a LabsMobile account.
bool EsCuentaLabsMobile(const QString& usuario);

// The recipient list of the gateway: the rows that hold something, as they
// stand, joined by ","; for LabsMobile a number of nine digits takes the
// country prefix "34" in front. Empty rows are passed over.
QString ListaDestinatariosSms(const QStringList& filas, bool labsMobile);

// The account of one request. The password is given by the caller for this
// request only.
struct CuentaSms {
    bool labsMobile = false;
    QString usuario;
    QString contrasena;
    QString remitente;
};
// The gateway's address: Opciones\ServidorLabsMobile or Opciones\ServidorSMS.
QString ServidorSms(bool labsMobile);

struct ResultadoEnvioSms {
    bool pedido = false;   // a request left (false: refused before)
    bool enviado = false;  // the gateway took the message
    QString motivo;        // why not, in Spanish
};
ResultadoEnvioSms EnviarSms(const CuentaSms& cuenta, const QString& texto, const QStringList& destinatarios,
                            const net::LimitesSms& limites = {});

// The balance as the gateway writes it; nothing when it cannot be asked or
// its answer does not hold it (LabsMobile: response/messages; APIv2: the
// fourth of the fields separated by "|").
std::optional<QString> PedirSaldoSms(const CuentaSms& cuenta, const net::LimitesSms& limites = {});

// How the gateways' answers are read.
ResultadoEnvioSms LeerEnvioLabsMobile(const net::ResultadoHttp& respuesta);
ResultadoEnvioSms LeerEnvioApiv2(const net::ResultadoHttp& respuesta);
std::optional<QString> LeerSaldoLabsMobile(const net::ResultadoHttp& respuesta);
std::optional<QString> LeerSaldoApiv2(const net::ResultadoHttp& respuesta);

// The second telephone of every customer who accepts publicity, digits
// only, in the order read; a telephone without a digit is passed over. A
// read that fails reaches the caller.
QStringList TelefonosSuscritosSms(dao::Database& empresa);

} // namespace brv
