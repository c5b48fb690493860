#pragma once
// The parts of the ticket screen that other pieces of the point of sale
// fill in: the line entry (the line grid, the totals, adding and deleting
// lines), the family and article button loaders, and the customer picker.
// The screen calls them through these interfaces; each piece registers its
// own at start-up. Until one is registered, the screen uses the plain one
// below, which prepares the grids and otherwise does nothing.

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace brv {

class frmTicket1024;

class EntradaLineasTicket {
public:
    virtual ~EntradaLineasTicket() = default;
    // Headings, hidden columns and widths of the line and tax-bases grids.
    virtual void PrepararRejillasTicket(frmTicket1024& pantalla);
    // Line amounts, tax bases and the amount labels from the lines and header.
    virtual void CalcularTotalesTicket(frmTicket1024& pantalla);
    virtual void nuevo_articulo(frmTicket1024& pantalla, bool aunCerrado);
    // Row of the grid (0: the current one).
    virtual void eliminar_articulo(frmTicket1024& pantalla, qint32 fila);
    // Adds the article of a pressed button or of a typed or scanned code.
    virtual void AgregarArticuloTicket(frmTicket1024& pantalla, const QString& codigo);
    // Checks the quantity typed into the current line: minimum, offer, stock.
    virtual void busca_stock(frmTicket1024& pantalla, const QString& cantidad);
};

class BotonesTicket {
public:
    virtual ~BotonesTicket() = default;
    virtual void CargarBotonesFamilias(frmTicket1024& pantalla);
    virtual void CargarBotonesArticulos(frmTicket1024& pantalla, const QString& familia, const QString& texto);
};

using FabricaEntradaLineas = std::function<std::unique_ptr<EntradaLineasTicket>()>;
using FabricaBotonesTicket = std::function<std::unique_ptr<BotonesTicket>()>;
void RegistrarEntradaLineasTicket(FabricaEntradaLineas fabrica);
void RegistrarBotonesTicket(FabricaBotonesTicket fabrica);
std::unique_ptr<EntradaLineasTicket> CrearEntradaLineasTicket();
std::unique_ptr<BotonesTicket> CrearBotonesTicket();

// The customer picker of the ticket screen: the chosen customer's code as
// text, "" when cancelled. Without one registered the screen says the
// picker is not available and nothing is chosen.
using SelectorClienteTicket = std::function<QString(QWidget* padre)>;
void RegistrarSelectorClienteTicket(SelectorClienteTicket selector);
QString ElegirClienteTicket(QWidget* padre);

} // namespace brv
