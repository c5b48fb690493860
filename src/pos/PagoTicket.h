#pragma once
// The rules of paying a ticket at the point of sale, kept apart from the
// payment window so they are tested without it: the payment rows and their
// amounts, the keypad, the limit of three methods carrying an amount, the
// change, who the customer of the sale is, the splits handed back, and the
// figures the two cash machines work with.
//
// Amounts are kept as the text each row shows (what the cashier typed) and
// as its number, which is resolved from the text once, whenever the text
// changes. The amount given, the change and every decision read the
// numbers, never a label.

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

namespace brv {

// The two rows every payment list starts with.
inline const QString FilaEfectivo = QStringLiteral("Efectivo");
inline const QString FilaTarjeta = QStringLiteral("Tarjeta");

// The names of the payment methods offered at the point of sale, in code
// order, after "Efectivo" and "Tarjeta". A failed query is raised.
QStringList FormasPagoTpv(dao::Database& bd);

struct FilaPago {
    QString nombre;
    QString importe; // as shown; empty until the row is first touched
    double valor = 0;
};

// One of the (at most three) payment methods handed back with the sale.
struct RepartoPago {
    QString nombre;
    QString importe;
};

// What the acceptance does with the sale's customer.
struct DecisionCliente {
    bool necesitaCliente = false; // the sale is short or on account and the customer is generic
    qint32 cliente = 0;           // the customer of the sale when it goes on
    QString mensaje;              // the message shown before asking for one
};

class PagoTicket {
public:
    // Loads the rows: "Efectivo", "Tarjeta", then the methods given; the
    // first row is selected and every amount is empty.
    PagoTicket(const QString& totalTicket, const QStringList& otrasFormas);

    // Inputs.
    bool EntregaCuenta = false;
    bool AsignarImporteEntrega = false; // OpcionesTPV\AsignarImporteEntrega is "Si"
    bool PrimeraVez = true;

    const std::vector<FilaPago>& Filas() const { return filas_; }
    int Seleccionada() const { return seleccionada_; }
    void Seleccionar(int fila);
    QString TotalTexto() const { return totalTexto_; }
    double Total() const { return total_; }

    // The amount given and the change, as shown, and as numbers.
    QString EntregaTexto() const { return entregaTexto_; }
    double Entrega() const { return entrega_; }
    QString CambioTexto() const { return cambioTexto_; }
    double Cambio() const;

    // At load with the amount given filled in: the cash row takes the total.
    void AsignarTotalAlCargar();
    // The amount given, the three-method limit and the change, after any
    // change of an amount.
    void RecalcularImportes();
    // A click on a row: the row is selected and what is still owed lands on it.
    void ClicFila(int fila);

    // The keys, on the selected row. A key that would make the row's amount
    // no number within the bound of an amount, or give it more decimals than
    // the main currency has, is refused: the row keeps its amount and the
    // answer is false (the window says so).
    bool PulsarDigito(int digito);
    bool PulsarDecimal(QChar separador);
    void Limpiar();
    void Borrar();
    void Menos();
    // The refusal of a key or of the payment.
    static QString TextoImporteNoValido() { return QStringLiteral("El importe no es válido."); }
    // Why the payment may not be accepted: a row's amount, or the amount
    // given, that is no number within bounds; nothing when it may.
    std::optional<QString> MotivoNoAceptable() const;

    // The sale is short: the total is above the amount given.
    bool Corto() const;
    // Who the customer of the sale is, and whether one must be chosen first.
    DecisionCliente DecidirCliente(qint32 cliente) const;
    // Whether a customer chosen in the picker may carry a short or
    // on-account sale: a generic customer may not.
    static bool EsClienteGenerico(qint32 cliente);
    // The rows carrying an amount, in list order, at most three.
    std::array<RepartoPago, 3> Repartos() const;

    // Cash machines. The cash row's amount in whole cents (halves to even).
    qint64 CentimosEfectivo() const;
    // CashGuard reported an amount: the selected row shows it, unless it is
    // past the bound of an amount (false; the row keeps its amount).
    bool AplicarImporteCashGuard(qint64 centimos);
    // Whether OK may be pressed while CashGuard counts: the amount given
    // reaches the total.
    bool AceptarPermitidoCashGuard() const;
    // The amount due handed to CashGuard on acceptance, in cents: the cash
    // row without change, the total with change.
    qint64 DeudaCashGuard() const;

    // Sets a row's amount text and resolves its number.
    void FijarImporte(int fila, const QString& texto);

private:
    FilaPago& actual() { return filas_[size_t(seleccionada_)]; }
    bool teclaEnFila(const QString& texto);

    std::vector<FilaPago> filas_;
    int seleccionada_ = 0;
    QString totalTexto_;
    double total_ = 0;
    double entrega_ = 0;
    QString entregaTexto_;
    QString cambioTexto_;
};

// The amount in cents as plain decimal text with the separator given and no
// trailing zeros: 1250 gives "12,5", 1200 "12", 5 "0,05".
QString TextoCentimos(qint64 centimos, QChar separador);

// The decimals of an amount of the main currency.
int DecimalesMonedaPrincipal();

} // namespace brv
