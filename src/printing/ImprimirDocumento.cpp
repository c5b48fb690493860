#include "printing/ImprimirDocumento.h"

#include "core/Dialogos.h"

namespace brv {

namespace {
ImpresorDocumentos& impresor()
{
    static ImpresorDocumentos i;
    return i;
}
} // namespace

void RegistrarImpresorDocumentos(ImpresorDocumentos nuevo) { impresor() = std::move(nuevo); }

void ImprimirDocumento(const PeticionImpresionDocumento& peticion)
{
    if (!impresor()) {
        Mensaje(kImpresionNoDisponible, Botones::Aceptar, Icono::Informacion);
        return;
    }
    impresor()(peticion);
}

} // namespace brv
