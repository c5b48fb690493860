/*
 * Keeps one service pointer and falls back to a service that does nothing, so issuers can call it
 * without a null test.
 */
#include "pos/ServicioTicketBai.h"

namespace brv {

namespace {

class TicketBaiSinServicio : public ServicioTicketBai {
public:
    void FacturaEmitida(dao::Database&, qint32, const QString&) override {}
};

TicketBaiSinServicio& sinServicioTicketBai()
{
    static TicketBaiSinServicio s;
    return s;
}

ServicioTicketBai* servicioTicketBaiRegistrado = nullptr;

} // namespace

ServicioTicketBai& ServicioTicketBaiActual()
{
    return servicioTicketBaiRegistrado ? *servicioTicketBaiRegistrado : sinServicioTicketBai();
}

// The pointer is not owned: the service must outlive its registration.
void RegistrarServicioTicketBai(ServicioTicketBai* servicio)
{
    servicioTicketBaiRegistrado = servicio;
}

} // namespace brv
