#pragma once
// Fetching a file over HTTPS into a folder of ours. The server's
// certificate and host name are always verified, a redirect may lead only
// to another HTTPS address, and a transfer that cannot connect or stalls is
// given up after its time-outs. The file lands under its final name only
// when it is complete: a failed transfer leaves the file that was there
// before, if any, untouched.
//
// A downloaded program is run only when its SHA-256 digest is the one the
// installation expects (HuellaCoincide).

#include <QString>
#include <QUrl>

#include <functional>

namespace brv::net {

struct PeticionDescarga {
    QUrl url;
    QString destino;               // full path of the file to write
    int segundosConexion = 20;     // to reach the server
    int segundosSinAvance = 30;    // a transfer that receives nothing for this long is given up
    // Certificate authorities to trust instead of the system's; empty: the system's.
    QString ficheroCA;
};

struct ResultadoDescarga {
    bool descargado = false;
    int codigoHttp = 0;    // the last HTTP status seen (404, 200 ...), 0 when none
    QString descripcion;   // why it was not downloaded, in Spanish
};

// Called as bytes arrive (on the thread that downloads): received so far and
// the total when the server told it (0 when not). Answering false cancels.
using AvanceDescarga = std::function<bool(qint64 recibidos, qint64 total)>;

// Downloads synchronously on the calling thread.
ResultadoDescarga DescargarFichero(const PeticionDescarga& peticion, const AvanceDescarga& avance = {});

// The SHA-256 digest of a file in lower-case hexadecimal; "" when it cannot be read.
QString HuellaSha256(const QString& fichero);
// True when the file exists and its digest equals `esperada` (64 hexadecimal
// digits, letter case ignored). An empty or malformed `esperada` never matches.
bool HuellaCoincide(const QString& fichero, const QString& esperada);

// The last path segment of an address: the file name a download is kept
// under; "" when the address names no file.
QString NombreFicheroDeUrl(const QString& url);

// Tests only: lets plain HTTP reach the loopback address 127.0.0.1 (a test
// server), and nothing else. Production downloads are HTTPS.
void PermitirHttpLocalEnPruebas(bool permitir);

} // namespace brv::net
