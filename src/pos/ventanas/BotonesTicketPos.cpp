/*
 * Builds the two touch-button grids of the ticket screen on the first load and refills them on
 * request. Both loaders go through Preparar, which brings scale and picture folder up to date
 * before any buttons are loaded. Touches travel back through the screen, so a pressed family
 * returns here as a call to CargarBotonesArticulos.
 */
#include "pos/ventanas/BotonesTicketPos.h"

#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "pos/LecturaBotonesTicket.h"
#include "pos/ventanas/frmTicket1024.h"

#include <QPointer>
#include <QTabWidget>

namespace brv {

void BotonesTicketPos::Preparar(frmTicket1024& p)
{
    // Grids and connections are made once and kept; connecting again on a later load would handle
    // each touch twice.
    if (!familias_) {
        familias_ = std::make_unique<RejillaBotonesTactiles>(p.tabFamilias, kRejillaFamilias, QStringLiteral("btnFamilia"),
                                                             QStringLiteral("btnFamSiguiente"),
                                                             QStringLiteral("btnFamAnterior"));
        articulos_ = std::make_unique<RejillaBotonesTactiles>(p.tabArticulos, kRejillaArticulos,
                                                              QStringLiteral("btnArticulo"),
                                                              QStringLiteral("btnFlechaSiguiente"),
                                                              QStringLiteral("btnFlechaAnterior"));
        // The pointer turns null when the screen is destroyed, and the handlers test it before
        // use.
        QPointer<frmTicket1024> pantalla(&p);
        QObject::connect(familias_.get(), &RejillaBotonesTactiles::Pulsado, &p, [pantalla](const QString& familia) {
            if (pantalla)
                pantalla->CargarBotonesArticulos(familia, QString());
        });
        QObject::connect(articulos_.get(), &RejillaBotonesTactiles::Pulsado, &p, [pantalla](const QString& referencia) {
            if (pantalla)
                pantalla->AgregarArticuloTicket(referencia);
        });
    }
    // The scale is the screen's at this load; pictures come from the program folder.
    for (RejillaBotonesTactiles* r : {familias_.get(), articulos_.get()}) {
        r->setFactores(p.FactorAncho, p.FactorAlto);
        r->setCarpetaImagenes(RutaAplicacion);
    }
}

void BotonesTicketPos::CargarBotonesFamilias(frmTicket1024& p)
{
    Preparar(p);
    familias_->Cargar([] { return LeerBotonesFamilias(AbrirBaseDatosEmpresaAbierta()); });
}

void BotonesTicketPos::CargarBotonesArticulos(frmTicket1024& p, const QString& familia, const QString&)
{
    Preparar(p);
    // The options are read afresh on each load, so a changed setting takes effect with the next
    // family. The loader below holds them and the family by reference, so it is valid only during
    // this call.
    const OpcionesBotonesArticulos opciones = LeerOpcionesBotonesArticulos();
    articulos_->Cargar([&] { return LeerBotonesArticulos(AbrirBaseDatosEmpresaAbierta(), familia, opciones); });
}

} // namespace brv
