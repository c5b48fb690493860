#pragma once
// What every HTTP(S) transfer of the program shares: the library started
// once, the addresses it may reach (HTTPS; plain HTTP to 127.0.0.1 only in
// tests), and a handle that verifies the server's certificate and host
// name, follows no redirect to a plain address and gives up when it cannot
// connect or stalls. Internal to this folder.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace brv::net::interno {

struct LiberarCurl {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
using Curl = std::unique_ptr<CURL, LiberarCurl>;

struct LiberarLista {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using ListaCurl = std::unique_ptr<curl_slist, LiberarLista>;

// A new handle, the library started first; empty when it cannot be made.
Curl NuevoCurl();

// HTTPS, or (tests only) plain HTTP to 127.0.0.1.
bool DireccionAdmitida(const QUrl& url);

struct AjustesTransferencia {
    QByteArray url;           // encoded address
    QByteArray ficheroCA;     // encoded path of the authorities to trust; empty: the system's
    int segundosConexion = 20;
    int segundosSinAvance = 30;
};

// Sets the address and the safety options on the handle (the library keeps
// its own copies of the texts); `error` (CURL_ERROR_SIZE bytes) must outlive
// the transfer.
void PrepararTransferencia(CURL* c, const AjustesTransferencia& a, char* error);

// Checks the address and makes a prepared handle for it. Empty, with the
// Spanish reason in `descripcion`, when the address is not admitted (with
// `soloHttps`, not even the tests' plain loopback) or no handle can be made.
Curl IniciarConsulta(const QUrl& url, const AjustesTransferencia& a, char* error, QString& descripcion,
                     bool soloHttps = false);

// The Spanish reason of a transfer that got no answer, naming the host
// alone; `detalle` is the library's own text of the failure.
QString DescripcionFallo(CURLcode rc, const QString& host, const QString& detalle);

} // namespace brv::net::interno
