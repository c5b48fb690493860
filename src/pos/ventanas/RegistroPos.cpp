#include "pos/ventanas/RegistroPos.h"

#include "core/ventanas/AbrirFicha.h"
#include "pos/ventanas/frmInicioTicket.h"
#include "pos/ventanas/frmBono.h"
#include "pos/ventanas/frmComedor.h"
#include "pos/ventanas/frmFacturarTicket.h"
#include "pos/ventanas/frmNotas.h"
#include "pos/ventanas/frmTicket1024.h"
#include "pos/ventanas/frmTurnos.h"
#include "core/RegistroVentanas.h"
#include "pos/ventanas/ColaboradoresTicket.h"
#include "pos/ventanas/EntradaLineasPos.h"
#include "pos/ventanas/BotonesTicketPos.h"
#include "pos/ventanas/frmClienteTicket.h"
#include "pos/ventanas/frmTarifaDescuento.h"

namespace brv {

void RegistrarVentanasPos()
{
    RegistrarFicha<frmInicioTicket>(QStringLiteral("frmInicioTicket"));
    RegistrarFicha<frmTurnos>(QStringLiteral("frmTurnos"));
    RegistrarFicha<frmNotas>(QStringLiteral("frmNotas"));
    RegistrarFicha<frmFacturarTicket>(QStringLiteral("frmFacturarTicket"));
    RegistrarFicha<frmFacturarTicket2>(QStringLiteral("frmFacturarTicket2"));
    RegistrarFicha<frmComedor>(QStringLiteral("frmComedor"));
    RegistrarFicha<frmBono>(QStringLiteral("frmBono"));
    // The pickers are modal: a caller that names them gets Eleccion back
    // through Entrada; callers that need the results create them directly.
    // The payment window is not opened by name: only the ticket screen opens
    // it, with the ticket's number, total and customer.
    RegistrarVentana(QStringLiteral("frmClienteTicket"), [](const AperturaVentana& datos) {
        frmClienteTicket v;
        v.exec();
        if (datos.Entrada)
            *datos.Entrada = !v.Resultado1.isEmpty();
    });
    RegistrarVentana(QStringLiteral("frmTarifaDescuento"), [](const AperturaVentana& datos) {
        frmTarifaDescuento v;
        v.modelo = QString::number(datos.modelo);
        v.RefArticulo = datos.CodigoBusqueda;
        v.exec();
        if (datos.Entrada)
            *datos.Entrada = v.Eleccion;
    });
    RegistrarFicha<frmTicket1024>(QStringLiteral("frmTicket1024"));
    RegistrarEntradaLineasTicket([] { return std::make_unique<EntradaLineasPos>(); });
    RegistrarBotonesTicket([] { return std::make_unique<BotonesTicketPos>(); });
    // The ticket screen's customer picker.
    RegistrarSelectorClienteTicket([](QWidget* padre) {
        frmClienteTicket d(padre);
        d.exec();
        return d.Resultado1;
    });
}

} // namespace brv
