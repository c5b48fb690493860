/*
 * Holds the registered factories and customer picker of the ticket screen, and the plain behaviour
 * used while none is registered. The Crear functions ask the factory first and fall back to the
 * base class.
 */
#include "pos/ventanas/ColaboradoresTicket.h"

#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"
#include "pos/ventanas/frmTicket1024.h"

#include <QHeaderView>
#include <QTableView>

namespace brv {
namespace {

// A static local is built on first use, so registering works even while other static objects are
// still being initialised.
FabricaEntradaLineas& fabricaLineas()
{
    static FabricaEntradaLineas f;
    return f;
}
FabricaBotonesTicket& fabricaBotones()
{
    static FabricaBotonesTicket f;
    return f;
}
SelectorClienteTicket& selectorCliente()
{
    static SelectorClienteTicket s;
    return s;
}

} // namespace

void EntradaLineasTicket::PrepararRejillasTicket(frmTicket1024& pantalla)
{
    // Cost, discount and VAT rate are kept in the grid but not shown.
    for (int c : {2, 7, 9})
        pantalla.gridArticulos->setColumnHidden(c, true);
    // The description column takes the width the fixed columns leave free.
    pantalla.gridArticulos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Columns 0 and 4 get 90 pixels; 3, 5, 6 and 8 get 60.
    for (int c : {0, 3, 4, 5, 6, 8})
        pantalla.gridArticulos->setColumnWidth(c, c == 0 || c == 4 ? 90 : 60);
}

// Empty bodies rather than pure virtuals, so that the base class can be created as the fallback.
void EntradaLineasTicket::CalcularTotalesTicket(frmTicket1024&) {}
void EntradaLineasTicket::nuevo_articulo(frmTicket1024&, bool) {}
void EntradaLineasTicket::eliminar_articulo(frmTicket1024&, qint32) {}
void EntradaLineasTicket::AgregarArticuloTicket(frmTicket1024&, const QString&) {}
void EntradaLineasTicket::busca_stock(frmTicket1024&, const QString&) {}
void BotonesTicket::CargarBotonesFamilias(frmTicket1024&) {}
void BotonesTicket::CargarBotonesArticulos(frmTicket1024&, const QString&, const QString&) {}

// A later registration replaces the earlier one, but objects already created stay as they are.
void RegistrarEntradaLineasTicket(FabricaEntradaLineas fabrica) { fabricaLineas() = std::move(fabrica); }
void RegistrarBotonesTicket(FabricaBotonesTicket fabrica) { fabricaBotones() = std::move(fabrica); }

std::unique_ptr<EntradaLineasTicket> CrearEntradaLineasTicket()
{
    // An empty std::function tests false, and calling it would throw; the first pair of brackets
    // fetches the factory, the second runs it.
    return fabricaLineas() ? fabricaLineas()() : std::make_unique<EntradaLineasTicket>();
}

std::unique_ptr<BotonesTicket> CrearBotonesTicket()
{
    return fabricaBotones() ? fabricaBotones()() : std::make_unique<BotonesTicket>();
}

void RegistrarSelectorClienteTicket(SelectorClienteTicket selector) { selectorCliente() = std::move(selector); }

QString ElegirClienteTicket(QWidget* padre)
{
    // The empty text returned here is the same answer as a cancelled choice, so callers handle
    // both alike.
    if (!selectorCliente()) {
        Mensaje(TextoVentanaNoDisponible(QStringLiteral("frmClienteTicket")));
        return QString();
    }
    return selectorCliente()(padre);
}

} // namespace brv
