/*
 * Lists CUPS queues and streams raw bytes to one of them. The name questions all go through
 * ImpresorasInstaladas(), which asks the function a test has set or else CUPS, afresh on each call
 * and without a cache. Stored entries are turned back into printer names by comparing them with
 * that live list. A job runs abrir(), escribir() as often as needed, then cerrar(), on a
 * connection of its own; destroying the object before cerrar() cancels the job.
 */
#include "platform/print/Impresoras.h"

#include <cups/cups.h>

namespace brv {
namespace {

// Built on first use and empty until set; an empty function is what sends ImpresorasInstaladas()
// to CUPS.
std::function<QStringList()>& consultaFijada()
{
    static std::function<QStringList()> f;
    return f;
}

std::function<QString(const QString&)>& dispositivosFijados()
{
    static std::function<QString(const QString&)> f;
    return f;
}

const QString kEn = QStringLiteral(" en ");

QStringList consultarCups()
{
    cups_dest_t* destinos = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    QStringList nombres;
    for (int i = 0; i < n; ++i) {
        const QString nombre = QString::fromUtf8(destinos[i].name);
        // An instance is a saved set of options for a queue, not another printer, so only the
        // plain queue is listed, and once.
        if (destinos[i].instance || nombres.contains(nombre))
            continue;
        // Callers take the first name as the default printer. When no queue is marked, that is the
        // first one CUPS lists.
        if (destinos[i].is_default)
            nombres.prepend(nombre);
        else
            nombres.append(nombre);
    }
    cupsFreeDests(n, destinos);
    return nombres;
}

} // namespace

QStringList ImpresorasInstaladas()
{
    return consultaFijada() ? consultaFijada()() : consultarCups();
}

QString ImpresoraPredeterminada()
{
    const QStringList todas = ImpresorasInstaladas();
    return todas.isEmpty() ? QString() : todas.first();
}

bool HayImpresorasInstaladas()
{
    return !ImpresorasInstaladas().isEmpty();
}

QString DispositivoImpresora(const QString& nombre)
{
    if (dispositivosFijados())
        return dispositivosFijados()(nombre);
    // With a fixed list but no fixed devices the answer is empty, so invented names are never
    // looked up in CUPS.
    if (consultaFijada())
        return QString();
    cups_dest_t* destinos = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    QString puerto;
    // An option that is absent gives a null pointer, which becomes an empty string. The text is
    // copied here because cupsFreeDests() releases the options.
    if (cups_dest_t* d = cupsGetDest(nombre.toUtf8().constData(), nullptr, n, destinos))
        puerto = QString::fromUtf8(cupsGetOption("device-uri", d->num_options, d->options));
    cupsFreeDests(n, destinos);
    return puerto;
}

void FijarConsultaImpresoras(std::function<QStringList()> consulta)
{
    consultaFijada() = std::move(consulta);
}

void FijarDispositivosImpresoras(std::function<QString(const QString&)> consulta)
{
    dispositivosFijados() = std::move(consulta);
}

QString EntradaImpresora(const QString& nombre)
{
    const QString dispositivo = DispositivoImpresora(nombre);
    return dispositivo.isEmpty() ? nombre : nombre + kEn + dispositivo;
}

QString ImpresoraDeEntrada(const QString& entrada)
{
    const QString texto = entrada.trimmed();
    QString elegida;
    for (const QString& nombre : ImpresorasInstaladas()) {
        // The name followed by " en " is enough, so an entry stored before the printer's address
        // changed still finds it.
        const bool nombrada = texto == nombre || texto.startsWith(EntradaImpresora(nombre))
                              || texto.startsWith(nombre + kEn);
        if (nombrada && nombre.size() > elegida.size())
            elegida = nombre;
    }
    return elegida.isEmpty() ? texto : elegida;
}

int PosicionEntradaImpresora(const QStringList& entradas, const QString& guardada)
{
    if (const int exacta = int(entradas.indexOf(guardada)); exacta >= 0)
        return exacta;
    if (guardada.trimmed().isEmpty())
        return -1;
    const QString impresora = ImpresoraDeEntrada(guardada);
    // ImpresoraDeEntrada() gives back the text itself when nothing matches, so its result must be
    // checked against the list before it counts as a printer.
    if (!ImpresorasInstaladas().contains(impresora))
        return -1;
    for (int i = 0; i < entradas.size(); ++i)
        if (ImpresoraDeEntrada(entradas[i]) == impresora)
            return i;
    return -1;
}

// The job counts as open only while http and trabajo are both set; abrir() on failure and cerrar()
// clear the two together.
struct SalidaCups::Impl {
    http_t* http = nullptr;
    int trabajo = 0;
    QByteArray impresora;
};

SalidaCups::SalidaCups(QString impresora, QString documento)
    : impresora_(std::move(impresora)), documento_(std::move(documento))
{
}

SalidaCups::~SalidaCups()
{
    if (d) {
        if (d->trabajo)
            cupsCancelJob2(d->http, d->impresora.constData(), d->trabajo, 0);
        if (d->http)
            httpClose(d->http);
        delete d;
    }
}

bool SalidaCups::abrir()
{
    if (abierta())
        return true;
    if (!d)
        d = new Impl;
    // The name is settled once per opening and kept, so every later call addresses the same queue
    // even if the default printer changes.
    d->impresora = (impresora_.isEmpty() ? ImpresoraPredeterminada() : impresora_).toUtf8();
    if (d->impresora.isEmpty()) {
        error_ = QStringLiteral("No hay ninguna impresora.");
        return false;
    }
    d->http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!d->http) {
        error_ = QStringLiteral("No se puede contactar con el sistema de impresión.");
        return false;
    }
    const QByteArray titulo = documento_.toUtf8();
    d->trabajo = cupsCreateJob(d->http, d->impresora.constData(), titulo.constData(), 0, nullptr);
    if (d->trabajo == 0
        || cupsStartDocument(d->http, d->impresora.constData(), d->trabajo, titulo.constData(),
                             CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
        // Read before cancelling, since the cancel request is a CUPS call too and would replace
        // the last error.
        error_ = QString::fromUtf8(cupsLastErrorString());
        if (d->trabajo)
            cupsCancelJob2(d->http, d->impresora.constData(), d->trabajo, 0);
        d->trabajo = 0;
        httpClose(d->http);
        d->http = nullptr;
        return false;
    }
    return true;
}

bool SalidaCups::escribir(const QByteArray& bytes)
{
    if (!abierta()) {
        error_ = QStringLiteral("El trabajo de impresión no está abierto.");
        return false;
    }
    if (bytes.isEmpty())
        return true;
    if (cupsWriteRequestData(d->http, bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE) {
        error_ = QString::fromUtf8(cupsLastErrorString());
        return false;
    }
    return true;
}

bool SalidaCups::cerrar()
{
    if (!abierta())
        return true;
    const bool bien = cupsFinishDocument(d->http, d->impresora.constData()) == IPP_STATUS_OK;
    if (!bien)
        error_ = QString::fromUtf8(cupsLastErrorString());
    // Cleared whatever the result, so the destructor does not cancel a job already handed over and
    // abrir() can start another.
    d->trabajo = 0;
    httpClose(d->http);
    d->http = nullptr;
    return bien;
}

bool SalidaCups::abierta() const
{
    return d && d->http && d->trabajo;
}

} // namespace brv
