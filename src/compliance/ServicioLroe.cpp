#include "compliance/ServicioLroe.h"

#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"

namespace brv {

namespace {

class LroeSinServicio : public ServicioLroe {
public:
    void prepararLore(bool) override {}
    bool activo() const override { return false; }
};

LroeSinServicio& sinServicioLroe()
{
    static LroeSinServicio s;
    return s;
}

ServicioLroe* servicioLroeRegistrado = nullptr;

} // namespace

ServicioLroe& ServicioLroeActual() { return servicioLroeRegistrado ? *servicioLroeRegistrado : sinServicioLroe(); }

void RegistrarServicioLroe(ServicioLroe* servicio) { servicioLroeRegistrado = servicio; }

bool LroeDeTicketsActivo()
{
    // Written as a number by the TicketBAI settings; a text that is no number counts as 0.
    return ConvertirTextoALong(LeerConfiguracion(QStringLiteral("tBai"), QStringLiteral("foral"))) == 1;
}

} // namespace brv
