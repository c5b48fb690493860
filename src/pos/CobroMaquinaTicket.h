#pragma once
// The Cashlogy charge of a ticket's cash, as the payment window drives it:
// what a press of the charge button does and what each reply of the machine
// means for the sale.
//
// The machine takes money for real, so the rules guard the sale on both
// sides: only a reply that says the cash was taken counts as paid; a charge
// that the machine has taken is never sent again (a press after it, for
// instance after the customer picker was declined, charges only what the
// cash row grew by, or nothing); and no second charge is sent while one
// awaits its reply, unless the machine said it was busy.

#include <QString>

namespace brv {

class CobroCashlogyTicket {
public:
    enum class Orden {
        Aceptar,     // nothing (more) to charge: run the acceptance
        Cobrar,      // send a charge of centimos()
        NoPreparado, // the machine has not reported ready
        Esperando,   // a charge awaits its reply
        Reducido,    // the cash row fell below what the machine has taken
    };
    enum class Accion {
        Seguir,   // no reply yet: keep polling
        Aceptar,  // the cash was taken: run the acceptance; polling stops
        Ocupada,  // the machine is busy: tell the cashier, keep polling
        Fallida,  // the charge did not complete: tell the cashier; polling stops
        Detener,  // any other reply: polling stops, nothing is accepted
    };

    // A press of the charge button with the cash row's amount in cents.
    Orden Pulsar(bool preparado, qint64 centimosEfectivo);
    // The charge sent by the last Pulsar that answered Cobrar.
    qint64 centimos() const { return pendiente_; }
    // A reply status read while polling.
    Accion Respuesta(const QString& estado);

    bool esperando() const { return esperando_; }
    // What the machine has taken for this sale so far.
    qint64 cobrado() const { return cobrado_; }

    // The messages of the window.
    static QString TextoNoPreparado() { return QStringLiteral("Cajón No iniciado Espere"); }
    static QString TextoOcupada() { return QStringLiteral("Maquina Ocupada intentelo de nuevo"); }
    static QString TextoFallida();
    static QString TextoEsperando();
    static QString TextoReducido(qint64 cobrado);

private:
    qint64 cobrado_ = 0;
    qint64 pendiente_ = 0;
    bool esperando_ = false;
    bool ocupada_ = false;
};

} // namespace brv
