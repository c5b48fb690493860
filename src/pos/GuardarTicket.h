#pragma once
// Storing the ticket of the touch screen: the checks that refuse what may
// not be stored, and the save itself, which writes the header, the lines,
// the stock they move, the legal series number, the document snapshot and
// the TicketBAI hand-off in one immediate transaction. A failure anywhere
// rolls every write back and reaches the caller, so nothing is printed for
// a sale that was not stored.
//
// When the total reaches the company's limit for tickets the sale is stored
// instead as an issued sales invoice, with the customer's data, its
// receipts in the till (paid for what the sale brought in, which the
// closing counts, and pending for the rest), the tip on a ticket of its own
// and, when the ticket on screen was stored before (parked), the link from
// that ticket to the invoice.
//
// The screen hands the ticket over as one typed object, resolved once from
// its controls; nothing here reads a control or a setting.

#include "pos/IncluirTicket.h"
#include "printing/modTotales.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace dao {
class Database;
class Recordset;
}

namespace brv {

class ServicioTicketBai;

inline const QString kTicketsDeVenta = QStringLiteral("Tickets de Venta");

// One line of the grid that holds an article code or a description.
struct LineaTicketAGuardar {
    int Fila = 0;              // its grid row (1 the first line)
    qint32 LineaGuardada = 0;  // the stored line it was shown from; 0 for a new line
    QString Articulo, Descripcion, Nombre;
    double Coste = 0, Cantidad = 0, Precio = 0, Descuento = 0, IVA = 0;
    qint32 Empleado = 0;
};

// The ticket on screen.
struct TicketAGuardar {
    qint64 Numero = 0;         // 0: the number field is empty
    bool Nuevo = false;        // a new ticket, not stored yet
    bool Modificado = false;   // a stored ticket that was changed
    bool Aplazado = false;     // stored as parked
    QDateTime Momento;         // now: the ticket's date and time
    int Moneda = 2;
    qint32 Cliente = 0, Caja = 0, Puesto = 0;
    bool Cuenta = false;       // the amount given is a payment on account
    QString FormaPago;
    double Entrega = 0;
    std::array<QString, 3> FormasPago;
    std::array<double, 3> Entregas{};
    QString Notas;
    double DescuentoPP = 0, PorcentajePropina = 0, ImportePropina = 0;
    double Total = 0;          // tip included: what the account limit looks at
    std::vector<LineaTicketAGuardar> Lineas;
    // Stored tickets whose lines were copied onto this one: reduced by the
    // save, in its transaction.
    std::vector<TicketAIncluir> Incluidos;
};

// The company's and the workstation's rules, resolved once by the caller.
struct ReglasGuardarTicket {
    bool LimiteFactura = true;         // Opciones\ChkLeyEsp is not "1"
    double ImporteMinimoFactura = 3000;
    bool SoloArticulosNuevos = false;  // OpcionesTPV\SoloArticulosNuevos is "Si"
    bool TbaiActivo = false;
    bool PermisoModificar = false;     // the user holds the right to change a stored ticket
    int DecimalesCantidadTicket = 0;
    AjustesImportes Importes;          // the invoice's receipt is its total
};

// Why a ticket is not stored.
enum class RechazoTicket {
    Ninguno,
    SinNumero,       // a new ticket with an empty number
    Emitido,         // the stored ticket carries a legal series
    SinPermiso,      // a change without the right
    Facturado,       // a change to an invoiced ticket
    NadaQueGuardar,  // neither new nor changed
    DatoNoValido,    // a figure, the date, the number, a code or the lines (Motivo says which)
};

enum class CaminoTicket { Ticket, Factura };

// Whether the sale is stored as a ticket or, reaching the limit, as an invoice.
CaminoTicket CaminoDelTicket(const TicketAGuardar& ticket, const ReglasGuardarTicket& reglas);

// What the save did.
struct ResultadoGuardarTicket {
    RechazoTicket rechazo = RechazoTicket::Ninguno;
    QString Motivo;             // the message of a DatoNoValido refusal
    CaminoTicket camino = CaminoTicket::Ticket;
    qint64 Numero = 0;          // the ticket stored (its number may have moved on)
    bool NumeroCambiado = false;
    qint32 Factura = 0;         // the invoice stored instead, on that path
    qint32 Recibo = 0;          // on that path: its first receipt (paid, or pending when nothing was paid)
    qint32 ReciboPendiente = 0; // and the receipt of what was left unpaid (0: none)
    qint64 TicketPropina = 0;   // the ticket that carries the tip of that invoice to the closing (0: none)
    QString SerieE;             // the legal series and number given ("" for a parked ticket)
    qint32 NumeroE = 0;
    qint32 UltimoEmpleado = 0;  // the employee of the last line written
    bool guardado() const { return rechazo == RechazoTicket::Ninguno; }
    // The stored document that prints: the invoice on that path, else the ticket.
    qint64 DocumentoImpreso() const { return camino == CaminoTicket::Factura ? Factura : Numero; }
};

// Checks and stores the ticket in one immediate transaction of `bd`. A
// refusal writes nothing. Any failure rolls everything back and is thrown.
ResultadoGuardarTicket GuardarTicket(dao::Database& bd, const TicketAGuardar& ticket, const ReglasGuardarTicket& reglas,
                                     ServicioTicketBai& ticketBai);

// Marks the stored ticket invoiced in the sales invoice and links it to it
// (the invoice now holds its sale). Inside the caller's transaction.
void EnlazarTicketFactura(dao::Database& bd, qint64 ticket, qint64 factura);

// The parked ticket of the station that a new ticket is told about (the
// newest stored with that station, not invoiced); nothing when there is none.
std::optional<qint64> TicketAplazadoDelPuesto(dao::Database& bd, qint32 puesto);

// Moves the stock of one ticket line: an article code "A+B" moves both
// articles by the whole quantity; any other code moves its article and its
// row of the size and colour. Articles marked "No Actualizar Stock", and
// codes that are no article, keep their stock; a composite article moves
// its components too. Inside the caller's transaction; errors reach it.
void MoverStockLineaTicket(dao::Database& bd, const QString& articulo, double cantidad, const QString& talla,
                           const QString& color, bool devolver);

// The same for the many lines of one save. What decides how a code moves
// (whether it is an article whose stock is kept, whether it is composite,
// its row of the size and colour) is read once per code, size and colour,
// since storing a ticket changes only quantities; and the moves are summed,
// so that Aplicar() writes each article's stock, each size row and each
// composite's components once, by the sum of the lines that move them (an
// article given back and sold again in one save is written once). Lives no
// longer than the caller's transaction; nothing is written until Aplicar().
class StockLineasTicket {
public:
    explicit StockLineasTicket(dao::Database& bd) : bd_(bd) {}

    // A stored line of a ticket: what its stock gives back.
    struct LineaGuardada {
        QString Articulo, Talla, Color;
        double Cantidad = 0;
    };
    // The stored lines of ticket `numero` by line number, read together with
    // how their codes move, so that moving them (or the same codes on the
    // screen) reads nothing more.
    std::map<qint32, LineaGuardada> LineasGuardadas(qint64 numero);

    void Mover(const QString& articulo, double cantidad, const QString& talla, const QString& color, bool devolver);
    void Aplicar();

private:
    struct Movimiento {
        bool mueve = false;
        bool compuesto = false;
        bool conFila = false;  // it has a row of that size and colour
        qint64 fila = 0;
    };
    struct Suma {
        double cantidad = 0;   // added to the stock: given back minus taken
        bool compuesto = false;
    };
    static Movimiento movimientoDe(const dao::Recordset& rs, int primera);
    Movimiento consultar(const QString& articulo, const QString& talla, const QString& color);
    void moverArticulo(const QString& codigo, double cantidad, const Movimiento& m);

    dao::Database& bd_;
    std::map<std::array<QString, 3>, Movimiento> leidos_;  // by code, size and colour
    std::map<QString, Suma> articulos_;                    // by code
    std::map<std::pair<QString, qint64>, double> filas_;   // by code and size row
};

// A stored quantity as the ticket shows it: rounded to the ticket-quantity
// decimals. What a stored line gives back to stock.
double CantidadTicketMostrada(double cantidad, int decimales);

} // namespace brv
