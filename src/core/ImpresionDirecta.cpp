/*
 * Keeps one raw output channel for the whole program and sends it ANSI-encoded text. Opening
 * builds the channel from the configured destination or the default CUPS job; a write in the other
 * mode closes that job and opens a new one first.
 */
#include "core/ImpresionDirecta.h"

#include "core/Dialogos.h"
#include "platform/devices/Ansi.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"

#include <QCoreApplication>

namespace brv {
namespace {

struct Estado {
    std::unique_ptr<SalidaBruta> salida;
    long trabajo = 0;
    long ultimoTrabajo = 0;
    bool modoTexto = false;
    DestinoImpresoraDirecta destino;
};

Estado& estado()
{
    static Estado e;
    return e;
}

std::unique_ptr<SalidaBruta> destinoPorDefecto()
{
    return std::make_unique<SalidaCups>(ImpresoraPrograma().nombre(), TituloAplicacion());
}

} // namespace

long ImpresoraDirecta()
{
    return estado().trabajo;
}

bool ModoTextoImpresoraDirecta()
{
    return estado().modoTexto;
}

void AbrirImpresoraDirecta(bool /*modoTexto*/)
{
    Estado& e = estado();
    // A job still open is ended properly before its channel is replaced.
    if (e.salida && e.salida->abierta())
        CerrarImpresoraDirecta();
    e.salida = e.destino ? e.destino() : destinoPorDefecto();
    if (!e.salida || !e.salida->abrir()) {
        e.salida.reset();
        e.trabajo = 0;
        Mensaje(QStringLiteral("Controlador de Impresora no reconocido."));
        return;
    }
    // The counter outlives the jobs: open, close, open gives 1, 0, 2.
    e.trabajo = ++e.ultimoTrabajo;
}

bool ImprimirDirecto(const QString& texto, bool modoTexto)
{
    Estado& e = estado();
    // The mode starts as raw, so a first write in text mode also closes the job just opened and
    // starts another.
    if (modoTexto != e.modoTexto) {
        e.modoTexto = modoTexto;
        CerrarImpresoraDirecta();
        QCoreApplication::processEvents();
        AbrirImpresoraDirecta(modoTexto);
        QCoreApplication::processEvents();
    }
    if (!e.salida || e.trabajo == 0)
        return false;
    const QString pieza = modoTexto ? texto + QStringLiteral("\r\n") : texto;
    return e.salida->escribir(CodificarAnsi(pieza));
}

bool CerrarImpresoraDirecta()
{
    Estado& e = estado();
    bool bien = true;
    // Closing with nothing open counts as success.
    if (e.salida)
        bien = e.salida->cerrar();
    e.salida.reset();
    e.trabajo = 0;
    return bien;
}

void FijarDestinoImpresoraDirecta(DestinoImpresoraDirecta destino)
{
    // Takes effect at the next open; a job under way keeps its channel.
    estado().destino = std::move(destino);
}

} // namespace brv
