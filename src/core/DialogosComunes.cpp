/*
 * Asks the masked question through the dialog module, and keeps the text and window of the wait
 * message. Both wait functions work on one shared Espera, whose text is updated whether or not a
 * window is installed.
 */
#include "core/DialogosComunes.h"

#include "core/Dialogos.h"
#include "core/modErrores.h"

namespace brv {
namespace {

struct Espera {
    std::unique_ptr<ProveedorMensajeEspera> proveedor;
    QString texto;
};

Espera& espera()
{
    static Espera e;
    return e;
}

} // namespace

QString PreguntarTexto(const QString& pregunta, const QString& titulo, const QString& defecto,
                       CierrePregunta* cierre)
{
    PeticionDialogo p;
    p.tipo = PeticionDialogo::Tipo::Texto;
    p.texto = pregunta;
    p.titulo = titulo;
    p.valorInicial = defecto;
    p.oculto = true;
    p.botones = Botones::AceptarCancelar;
    // Stands for any answer not handled below, and goes with an empty result.
    CierrePregunta como = CierrePregunta::CerrarVentana;
    QString resultado;
    try {
        const RespuestaDialogo r = MostrarDialogo(p);
        switch (r.boton) {
        case Respuesta::Aceptar:
        case Respuesta::Si:
            como = CierrePregunta::Aceptar;
            resultado = r.texto;
            break;
        case Respuesta::Cancelar:
            como = CierrePregunta::Cancelar;
            resultado = kRespuestaCancelada;
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        // A dialog that fails is reported here and then looks to the caller like one closed
        // through its close box.
        MostrarError(e);
        como = CierrePregunta::CerrarVentana;
        resultado.clear();
    }
    if (cierre)
        *cierre = como;
    return resultado;
}

std::unique_ptr<ProveedorMensajeEspera> InstalarMensajeEspera(std::unique_ptr<ProveedorMensajeEspera> nuevo)
{
    // Only the window changes hands: the kept text stays, and a new window is not told to show it
    // until the next MostrarMensajeEspera.
    std::swap(espera().proveedor, nuevo);
    return nuevo;
}

void MostrarMensajeEspera(const QString& texto)
{
    espera().texto = texto;
    if (espera().proveedor)
        espera().proveedor->mostrar(texto);
}

void OcultarMensajeEspera()
{
    espera().texto.clear();
    if (espera().proveedor)
        espera().proveedor->ocultar();
}

QString TextoMensajeEspera() { return espera().texto; }

} // namespace brv
