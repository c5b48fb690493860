#pragma once
// A short request to a web service over HTTPS (an SMS gateway, say): a GET
// whose answer is kept in memory. The server's certificate and host name
// are always verified, as for downloads. The address may carry credentials
// in its query, so no redirect is followed (a redirect is an answer that is
// not accepted) and no text this routine gives back ever holds the address:
// a failure names the host alone.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

namespace brv::net {

struct PeticionHttp {
    QUrl url;
    int segundosConexion = 10;
    int segundosSinAvance = 20;
    QString ficheroCA;     // authorities to trust instead of the system's; empty: the system's
};

struct ResultadoHttp {
    bool respondido = false;  // the server answered (whatever its status)
    int codigoHttp = 0;       // its status, 0 when it never answered
    QByteArray cuerpo;        // its answer (a GET keeps the first 64 KiB)
    QList<QPair<QByteArray, QByteArray>> cabecerasRespuesta;  // a POST's answer headers, names in lower case
    QString descripcion;      // why there is no answer, in Spanish, without the address
    bool aceptado() const { return respondido && codigoHttp >= 200 && codigoHttp < 300; }
};

// Sends the GET synchronously on the calling thread.
ResultadoHttp ConsultarHttp(const PeticionHttp& peticion);

// Runs `trabajo` on a thread of its own while the calling thread keeps
// serving its events (windows keep painting, local peers keep answering),
// and returns once it has ended.
void EsperarAtendiendoEventos(const std::function<void()>& trabajo);

} // namespace brv::net
