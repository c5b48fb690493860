#pragma once
// The journal entries and subaccount rows that the ContaPlus link writes for
// one document: a customer receipt or supplier payment (two rows against the
// treasury subaccount), or a sales or purchase invoice (the party, the sales
// or purchase account, and one VAT row and one surcharge row per tax rate,
// from the totals engine's breakdown). Rows go into the journal XDIARIO and
// the subaccount file XSUBCTA held in memory (TablaDbase); the run writes
// the files once every document of its range is in.
//
// Amounts: the euro columns take the amounts as the document holds them,
// to the cent; the peseta columns their value in pesetas (Pesetas). An
// invoice's entry must balance: what rounding each figure to the cent
// leaves (at most half a cent per figure) is squared on the entry's last
// row, and its pesetas likewise; any larger difference (charges or
// carriage that no tax row carries, a VAT rate that no tax type has) is
// refused naming the invoice, so an unbalanced entry never reaches the
// package.

#include "accounting/contaplus/TablaDbase.h"
#include "printing/modTotales.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace brv::contaplus {

// The account definitions of the link window (its fields 1 to 9).
struct CuentasEnlace {
    QString clientes = QStringLiteral("430");
    QString proveedores = QStringLiteral("400");
    QString ivaRepercutido = QStringLiteral("477");
    QString ivaSoportado = QStringLiteral("472");
    QString recargo = QStringLiteral("475");
    QString nivel = QStringLiteral("7");
    QString ventas = QStringLiteral("7000001");
    QString compras = QStringLiteral("6000001");
    QString tesoreria = QStringLiteral("5700001");
};

// The subaccount of a code under an account root: the root, then as many
// "0" as fill it to `nivel` digits, then the code. A code that does not fit
// (root and code longer than the level, or a level that is no number) is
// refused, naming them.
QString FormarSubcuenta(const QString& raiz, const QString& nivel, const QString& codigo);

// An amount in pesetas: times CambioMonedaSecundaria, rounded to the
// company's peseta decimals.
double Pesetas(double importe, const AjustesImportes& ajustes);

// The columns of a customer's or supplier's subaccount row, as the master
// record holds them.
struct PersonaEnlace {
    QVariant razonSocial, nif, domicilio, poblacion, provincia, codigoPostal;
};
// Finds a customer (proveedor false) or supplier by code; nothing when it is not there.
using BuscarPersona = std::function<std::optional<PersonaEnlace>(bool proveedor, const QVariant& codigo)>;

// A row of "Tipos de Impuestos", in the order of its first index.
struct TipoImpuestoEnlace {
    QVariant codigo;
    double iva = 0;
    double recargo = 0;
};

// A receipt or payment as the run reads it.
struct EfectoEnlace {
    qint32 numero = 0;
    QVariant persona;   // "Cliente" or "Proveedor"
    QDate vencimiento;
    double importe = 0;
    QVariant clausulas; // receipts: a subaccount that takes the treasury's place
};

// An invoice header with its totals.
struct FacturaEnlace {
    qint32 numero = 0;
    QDate fecha;
    QVariant persona;   // "Cliente" or "Proveedor"
    TotalesDocumento totales;
};

// The journal's fields that the entries write, those of invoices included
// or not, and the subaccount file's.
QStringList CamposDiario(bool facturas);
QStringList CamposSubcuentas();

class AsientosContaplus {
public:
    AsientosContaplus(dbase::TablaDbase& diario, dbase::TablaDbase& subcuentas, CuentasEnlace cuentas,
                      const AjustesImportes& ajustes, BuscarPersona buscar, std::vector<TipoImpuestoEnlace> tipos);

    void recibo(const EfectoEnlace& e, int asiento);
    void pago(const EfectoEnlace& e, int asiento);
    void facturaVenta(const FacturaEnlace& f, int asiento);
    void facturaCompra(const FacturaEnlace& f, int asiento);

private:
    struct Apunte;
    void anadir(const Apunte& a);
    void subcuentaPersona(bool proveedor, const QString& subcuenta, const QVariant& codigo);
    void subcuentaFija(const QString& subcuenta, const QString& titulo);
    void efecto(const EfectoEnlace& e, int asiento, bool pago);
    void factura(const FacturaEnlace& f, int asiento, bool compra);
    double euros(double importe) const;

    dbase::TablaDbase& diario_;
    dbase::TablaDbase& subcuentas_;
    CuentasEnlace cuentas_;
    AjustesImportes ajustes_;
    BuscarPersona buscar_;
    std::vector<TipoImpuestoEnlace> tipos_;
};

} // namespace brv::contaplus
