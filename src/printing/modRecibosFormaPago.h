#pragma once
// The receipts of a sales document from its payment terms: one schedule
// that the invoice window shows while a document is written, its save
// stores, the conversion into an invoice writes, and every other writer of
// a sales invoice's receipts (delivery notes invoiced, rectifying
// invoices) uses, so that the same document always gets the same receipts.
//
// The schedule: the payment method's instalments ("Numero Pagos", "Dias
// Pago n", "Porcentaje Pago n" of "Formas de Pago"); each instalment's due
// date is the base date plus its days, moved onto the customer's fixed
// payment days ("Dia Pago 1", "Dia Pago 2" of "Clientes"); each amount is
// its percentage of the total rounded to the main currency, and the last
// takes whatever is left, so the receipts add up to the total exactly, also
// when the percentages do not add up to 100 (RepartirPlazos). No
// instalment takes the opposite sign of the total.

#include "platform/Errores.h"
#include "platform/dao/Dao.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace brv {

// "Formas de Pago" holds the days and percentages of 12 instalments.
inline constexpr int kMaximoPagosFormaPago = 12;

// The customer's bank as a receipt carries it (all empty when the customer
// does not exist).
struct BancoRecibo {
    QString banco, domicilioBanco, codigoPostalBanco, poblacionBanco, provinciaBanco;
    QString entidad, sucursal, dc, cuenta, iban;
};

// One instalment of the schedule.
struct PlazoRecibo {
    int orden = 0;     // 1 to n, its place in the document
    QDate vencimiento; // due date
    double importe = 0; // main currency, to its decimals
};

// What the schedule is worked from.
struct PeticionRecibosFormaPago {
    qint32 formaPago = 0; // code of the payment method; 0 for none
    qint32 cliente = 0;   // code of the customer (or supplier); 0 for none
    QDate fecha;          // the date the days count from (the document's)
    double total = 0;     // the document total in the main currency
    int decimales = 2;    // decimals of the main currency
    // The party's table, whose payment days and bank the schedule takes:
    // "Clientes", or "Proveedores" for a supplier's payments.
    QString tablaTitular = QStringLiteral("Clientes");
};

struct RecibosFormaPago {
    enum class Estado {
        SinFormaPago,      // no payment method given: no receipts
        FormaPagoNoExiste, // no payment method of that code: no receipts
        SinPagos,          // the method has 0 instalments: no receipts
        DemasiadosPagos,   // more instalments than the table holds: refused, `motivo` says why
        Generados,         // `plazos` holds the receipts
    };
    Estado estado = Estado::SinFormaPago;
    QString motivo;         // the reason of a refusal, to show as it stands
    QString aviso;          // the percentages do not add up to 100: the last receipt took the difference
    double sumaPorcentajes = 0;
    bool clienteExiste = false;
    BancoRecibo banco;
    std::vector<PlazoRecibo> plazos;

    bool rechazado() const { return estado == Estado::DemasiadosPagos; }
    double suma() const;
};

// The schedule of a document. Reads "Formas de Pago" and "Clientes"; a
// failed read is thrown.
RecibosFormaPago GenerarRecibosFormaPago(dao::Database& bd, const PeticionRecibosFormaPago& peticion);

// The columns every receipt of one document shares.
struct EmisionRecibos {
    QString maquina;
    qint32 cliente = 0;        // the party, in `columnaTitular`
    QString columnaTitular = QStringLiteral("Cliente"); // "Proveedor" for a supplier's payments
    qint32 caja = 0;           // the company's till for receipts (CodigoCajaRecibos)
    QString lugar;             // "Lugar Libramiento": the company's town
    QDate fechaLibramiento;
    QString descripcion;       // DescripcionRecibos
    QString estado;            // the company's initial state (EstadoInicialRecibos)
    int moneda = 2;            // the main currency
    bool codigoPostalCero = false; // a customer that does not exist leaves postal code "0"
};

// "Cobro Factura nº 2400012 del 15-03-2024"; a sales note's "Cobro Nota ...";
// a purchase invoice's payment "Pago Factura Compra nº 125 del 05-03-2024".
QString DescripcionRecibos(const QString& clase, const QString& numero, const QString& fecha);
// The company's town ("Poblacion" of "Datos Empresa"), as receipts carry it.
QString LugarLibramientoEmpresa(dao::Database& bd);

// Writes the schedule's receipts of document `numero` of kind `clase` into
// the kind's instalment table, each with the next free key taken as it is
// written (call it inside the caller's transaction), the document kind in
// the table sales and rectifying invoices share, and the bank of the
// schedule. Returns the keys written. An error is thrown.
std::vector<qint32> GrabarRecibosDocumento(dao::Database& bd, const QString& clase, qint32 numero,
                                           const RecibosFormaPago& recibos, const EmisionRecibos& emision);

// The stored receipts of a document, as far as a rewrite of it cares.
struct RecibosGuardados {
    int total = 0;      // how many the document has
    int cobrados = 0;   // collected ("Pagado") or remitted ("Remesa")
    bool todosPendientes() const { return cobrados == 0; }
};
RecibosGuardados ContarRecibosDocumento(dao::Database& bd, const QString& clase, qint32 numero);
// Whether a receipt in that state has been collected or remitted.
bool ReciboCobradoORemesado(const QString& estado);

// The cash closing that counted a receipt or payment of document `numero`
// of kind `clase` (the first, when several did); nothing when none did or
// the kind has none. A failed read is thrown.
std::optional<qint32> CierreDeRecibosDocumento(dao::Database& bd, const QString& clase, qint32 numero);
// Why such a document cannot be deleted, naming the closing: "Imposible
// eliminar la factura de compra nº 12: el cierre de caja nº 5 ya cuenta
// uno de sus pagos." ("cobros" on the sales side).
QString TextoRecibosEnCierre(const QString& clase, qint32 numero, qint32 cierre);
// The refusal of a deletion of receipts that a closing counted, told as it
// stands (TextoRecibosEnCierre); nothing was deleted.
class RecibosEnCierre : public ErrorNumerado {
public:
    explicit RecibosEnCierre(const QString& texto) : ErrorNumerado(dao::errGeneral, texto) {}
};

// Deletes the receipts of a document of that kind, and no other kind's;
// refused whole (RecibosEnCierre) when a cash closing took one of them.
void BorrarRecibosDocumento(dao::Database& bd, const QString& clase, qint32 numero);

} // namespace brv
