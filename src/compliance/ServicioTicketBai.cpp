/*
 * Holds the TicketBAI service that issuing code calls, falling back to a built-in one that records
 * nothing, and words the rejections of a send for the user.
 */
#include "compliance/ServicioTicketBai.h"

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

// Not owned: nothing here deletes it, so a service must outlive its registration, or be replaced
// with nullptr first.
ServicioTicketBai* servicioTicketBaiRegistrado = nullptr;

} // namespace

ServicioTicketBai& ServicioTicketBaiActual()
{
    return servicioTicketBaiRegistrado ? *servicioTicketBaiRegistrado : sinServicioTicketBai();
}

QString AvisoEnvioTbai(const ResultadoEnvioTbai& resultado)
{
    if (resultado.rechazos.isEmpty())
        return QString();
    return QStringLiteral("Hacienda ha rechazado el registro TicketBAI:\n") + resultado.rechazos.join(QLatin1Char('\n'))
           + QStringLiteral("\nQueda guardado con su motivo en el histórico de envíos TicketBAI.");
}

void RegistrarServicioTicketBai(ServicioTicketBai* servicio)
{
    servicioTicketBaiRegistrado = servicio;
}

} // namespace brv
