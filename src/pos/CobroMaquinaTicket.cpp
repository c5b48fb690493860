/*
 * Tracks what the machine has taken for one sale and decides, at each press and each reply,
 * whether to charge, wait or accept. A press computes the difference between the cash row and the
 * amount already taken; a successful reply adds the pending charge to that amount. With 5000 cents
 * taken, a row of 6000 charges 1000, 5000 accepts at once and 4000 is refused.
 */
#include "pos/CobroMaquinaTicket.h"

#include "core/ModGlobales.h"
#include "core/modFormatos.h"

namespace brv {

CobroCashlogyTicket::Orden CobroCashlogyTicket::Pulsar(bool preparado, qint64 centimosEfectivo)
{
    if (!preparado)
        return Orden::NoPreparado;
    // A charge in flight is replaced only after the machine said it was busy.
    if (esperando_ && !ocupada_)
        return Orden::Esperando;
    // Nothing in cash (or a negative amount) and nothing taken yet: no machine.
    if (cobrado_ == 0 && centimosEfectivo <= 0) {
        esperando_ = false;
        return Orden::Aceptar;
    }
    const qint64 falta = centimosEfectivo - cobrado_;
    if (falta < 0)
        return Orden::Reducido;
    if (falta == 0) {
        esperando_ = false;
        return Orden::Aceptar;
    }
    pendiente_ = falta;
    esperando_ = true;
    // Clearing the busy mark makes further presses wait until this new charge gets its own reply.
    ocupada_ = false;
    return Orden::Cobrar;
}

CobroCashlogyTicket::Accion CobroCashlogyTicket::Respuesta(const QString& estado)
{
    if (!esperando_)
        return Accion::Detener;
    if (estado.isEmpty())
        return Accion::Seguir;
    if (estado == QLatin1String("ER:BUSY")) {
        // The charge stays awaited, so polling goes on, but the next press may now replace it.
        ocupada_ = true;
        return Accion::Ocupada;
    }
    esperando_ = false;
    ocupada_ = false;
    if (estado == QLatin1String("0") || estado == QLatin1String("WR:LEVEL")) {
        cobrado_ += pendiente_;
        pendiente_ = 0;
        return Accion::Aceptar;
    }
    // Nothing was added to the amount taken, so the next press computes the same difference again.
    pendiente_ = 0;
    if (estado == QLatin1String("ER:GENERIC"))
        return Accion::Fallida;
    return Accion::Detener;
}

QString CobroCashlogyTicket::TextoFallida()
{
    return QStringLiteral("El cajón no ha completado el cobro. Compruebe el efectivo entregado y devuelto "
                          "antes de volver a cobrar; el ticket sigue sin cobrar.");
}

QString CobroCashlogyTicket::TextoEsperando()
{
    return QStringLiteral("El cajón está cobrando este ticket. Espere su respuesta.");
}

QString CobroCashlogyTicket::TextoReducido(qint64 cobrado)
{
    return QStringLiteral("El cajón ya ha cobrado ") + FormatearValor(double(cobrado) / 100.0, MonedaPrincipal) +
           QStringLiteral(" de este ticket: el efectivo no puede ser menor.");
}

} // namespace brv
