#pragma once
// The family and article button grids of the ticket screen: the families
// on `tabFamilias`, the chosen family's articles on `tabArticulos`. A
// touched family loads its articles (starting at their first page); a
// touched article is added to the ticket through the screen's one road for
// every article, AgregarArticuloTicket.

#include "pos/ventanas/ColaboradoresTicket.h"
#include "ui/RejillaBotonesTactiles.h"

#include <memory>

namespace brv {

class BotonesTicketPos : public BotonesTicket {
public:
    void CargarBotonesFamilias(frmTicket1024& pantalla) override;
    void CargarBotonesArticulos(frmTicket1024& pantalla, const QString& familia, const QString& texto) override;

    // The grids, once the screen has loaded them (null before).
    RejillaBotonesTactiles* Familias() const { return familias_.get(); }
    RejillaBotonesTactiles* Articulos() const { return articulos_.get(); }

private:
    void Preparar(frmTicket1024& pantalla);

    std::unique_ptr<RejillaBotonesTactiles> familias_;
    std::unique_ptr<RejillaBotonesTactiles> articulos_;
};

} // namespace brv
