/*
 * Keeps the single host object in a static pointer that is filled on demand, and measures text by
 * passing the label's font to the program's printer. A reference taken from instancia() is valid
 * until Descargar() destroys the object.
 */
#include "core/frmAcerca.h"

#include "platform/print/Superficie.h"

#include <memory>

namespace brv {
namespace {

std::unique_ptr<frmAcerca>& unica()
{
    static std::unique_ptr<frmAcerca> f;
    return f;
}

} // namespace

double EtiquetaMedida::Width() const
{
    return ImpresoraPrograma().medirTexto(Caption, FontName, FontSize, FontBold, FontUnderline);
}

double EtiquetaMedida::AnchoMaximoCaracter() const
{
    return ImpresoraPrograma().anchoMaximoCaracter(FontName, FontSize, FontBold, FontUnderline);
}

frmAcerca& frmAcerca::instancia()
{
    if (!unica())
        unica().reset(new frmAcerca);
    return *unica();
}

bool frmAcerca::cargada()
{
    return unica() != nullptr;
}

void frmAcerca::Descargar()
{
    // Tests the pointer instead of calling instancia(), which would create a host just to unload
    // it.
    if (!unica())
        return;
    unica()->comImpresora.setPortOpen(false);
    unica()->comVisor.setPortOpen(false);
    unica()->comTicket.setPortOpen(false);
    unica().reset();
}

} // namespace brv
