#pragma once
// Sending a document to a web service over HTTPS with a POST, the client
// proving who it is with a certificate (the tax offices' TicketBAI and LROE
// services).
//
// The certificate and its private key are handed over in memory, as the
// OpenSSL objects the signing layer loaded from the PKCS#12 file: no
// password, key or certificate file is ever written for the transfer, and
// the transfer library never sees the password.
//
// The server is checked as every transfer of the program checks it: its
// certificate must chain to a trusted authority (the system's, or the file
// the caller names) and name the host. No redirect is followed: an answer
// with a 3xx status is an answer that is not accepted. A transfer that
// cannot connect, stalls, or takes longer than its limit is a failure with
// its reason, never an empty answer.

#include "platform/net/ConsultaHttp.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

struct evp_pkey_st;
struct x509_st;
struct stack_st_X509;

namespace brv::net {

// The client's certificate: OpenSSL objects lent for the call (the caller
// keeps them alive and frees them). An empty identity sends no certificate.
struct IdentidadCliente {
    evp_pkey_st* clave = nullptr;         // the private key
    x509_st* certificado = nullptr;       // its certificate
    stack_st_X509* cadena = nullptr;      // intermediate authorities to send with it, or none
    bool vacia() const { return !clave || !certificado; }
};

struct PeticionPost {
    QUrl url;                                             // https://...
    QByteArray cuerpo;                                    // sent as it is
    QByteArray tipoContenido = "application/xml;charset=UTF-8";
    QList<QPair<QByteArray, QByteArray>> cabeceras;       // further request headers (name, value)
    bool comprimirGzip = false;                           // the body goes gzip-compressed ("Content-Encoding: gzip")
    IdentidadCliente identidad;
    int segundosConexion = 20;                            // to connect, TLS handshake included
    int segundosSinAvance = 60;                           // nothing received for this long: given up
    int segundosTotal = 300;                              // the whole transfer at most
    qsizetype maximoRespuesta = 32 * 1024 * 1024;         // a longer answer is a failure
    QString ficheroCA;                                    // authorities to trust instead of the system's
};

// Sends synchronously on the calling thread. `respondido` is true once the
// server answered, whatever its status; `cabecerasRespuesta` holds the
// answer's headers (names in lower case); `descripcion` says in Spanish
// why there is no accepted answer, naming the host but never the path.
ResultadoHttp EnviarPost(const PeticionPost& peticion);

} // namespace brv::net
