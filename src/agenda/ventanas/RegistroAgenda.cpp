/*
 * Connects the agenda's windows and hooks to the parts of the program that open or notify them by
 * name or callback, so those parts need not include the agenda's window classes.
 */
#include "agenda/ventanas/RegistroAgenda.h"

#include "agenda/ventanas/FrmInformeControlPersonal.h"
#include "agenda/ventanas/frmControlPresencia.h"
#include "agenda/ventanas/frmUtiAgenda.h"
#include "agenda/ventanas/frmUtiSMS.h"
#include "agenda/modAgenda.h"
#include "company/PaginasOpciones.h"
#include "core/ventanas/AbrirFicha.h"
#include "masters/ventanas/frmClientes.h"

namespace brv {

void RegistrarVentanasAgenda()
{
    RegistrarFicha<frmUtiAgenda>(QStringLiteral("frmUtiAgenda"));
    RegistrarFicha<frmUtiSMS>(QStringLiteral("frmUtiSMS"));
    RegistrarFicha<frmControlPresencia>(QStringLiteral("frmControlPresencia"));
    RegistrarFicha<FrmInformeControlPersonal>(QStringLiteral("FrmInformeControlPersonal"));
    // The SMS buttons beside the customer's telephones open it modally on that number.
    RegistrarVentanaSms([](const QString& destinatario) {
        // The number travels inside the opening data. The name used below must match the one
        // registered above, and the lambda captures nothing, so it can outlive this function.
        AperturaVentana datos;
        datos.modal = true;
        datos.DestinatarioInicio = destinatario;
        AbrirVentanaRegistrada(QStringLiteral("frmUtiSMS"), datos);
    });
    RegistrarCambioHorasAgenda({MotivoHorasAgendaConfiguracion, CambiarHorasAgendaConfiguracion});
}

} // namespace brv
