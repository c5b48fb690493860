#pragma once
// Building blocks of the calculated fields of master records: reading the
// documents of a record with their lines in one query, summing paid
// instalments in the main currency, the first and last document, and the
// result forms (amount, quantity, count, date).
//
// Every figure equals what the named totals give for each document
// (TotalDocumento, ImporteEnMonedaPrincipal): the documents go through the
// one totals engine, and each amount is rounded as its text shows it.

#include "platform/dao/Dao.h"
#include "printing/modTotales.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace brv::campos {

// The request: the open company database and its figures.
struct Contexto {
    dao::Database& bd;
    const AjustesImportes& aj;

    int decImporte() const { return aj.decimalesMoneda(aj.MonedaPrincipal); }
    // An amount as its display text reads back.
    double importe(double v) const { return Redondear(v, decImporte()); }
    double cantidad(double v) const { return Redondear(v, aj.NumDecimalesCantidades); }

    QString comoImporte(double v) const;
    // A quantity with the quantity decimals.
    QString comoCantidad(double v) const;
    // A number of units: plain digits when whole, as a count shows; a
    // fractional number keeps the quantity decimals rather than being cut
    // to whole units.
    QString comoUnidades(double v) const;
};

// A count: plain digits, "0" for zero.
QString ComoCuenta(qint64 n);
// A stored date as "dd-mm-yyyy"; null and the zero date give "".
QString ComoFecha(const QVariant& fecha);
// The date of a stored value (invalid for null and the zero date).
QDate FechaDe(const QVariant& fecha);
// A running quantity rounded to whole units, halves to the even number.
qint32 RedondearAPar(double v);

// A source of rows: the documents of kind `clase` (or the records of the
// table `clase`) whose row (alias M) satisfies `donde`, a condition with ?
// placeholders for `parametros`.
struct Seleccion {
    QString clase;
    QString donde;
    QVariantList parametros;
};

// Count and sums of the documents of each selection, each document totalled
// by the totals engine; all the selections are read in one query.
struct SumaDocumentos {
    qint32 cuenta = 0;
    double total = 0;      // sum of each document's "Total" in the main currency, as shown
    double comision = 0;   // sum of each document's agent commission in the main currency, as shown
    double cobrado = 0;    // tickets: sum of what each collected, in the main currency, as shown
};
std::vector<SumaDocumentos> SumarDocumentos(const Contexto& c, const std::vector<Seleccion>& selecciones);

// What a ticket collected, in the main currency: the amount handed over
// (held in the ticket's currency, rounded to it and converted), less the
// change given unless it was a payment on account. `totalPrincipal` is the
// ticket's "Total" in the main currency.
double CobradoTicket(const AjustesImportes& aj, double entrega, int moneda, bool aCuenta, double totalPrincipal);

// Count and sum, in the main currency, of the records of instalment or cash
// tables (`clase` names the table); each record's Importe is rounded to its
// own currency before it is converted. One query for all the selections.
struct SumaEfectos {
    qint32 cuenta = 0;
    double importe = 0;
};
std::vector<SumaEfectos> SumarEfectos(const Contexto& c, const std::vector<Seleccion>& selecciones);

// The first (earliest) or last (latest) document of a selection by date:
// its number and date; nothing when there is none.
struct DocumentoExtremo {
    qint32 numero = 0;
    QVariant fecha;
};
std::optional<DocumentoExtremo> DocumentoPorFecha(const Contexto& c, const Seleccion& s, bool ultimo);
// The "Total" of a stored document in the main currency, as shown.
double TotalDe(const Contexto& c, qint32 numero, const QString& clase);
double ComisionDe(const Contexto& c, qint32 numero, const QString& clase);

// Lines of an article, or of the articles of a family, on the documents of
// one kind: the FROM part over the lines (alias M), joined to the header
// (alias C) when `conCabecera`, to `Articulos` (alias A) and, for a family,
// to `Familias` (alias F); and the WHERE part with one ? for the key.
QString LineasDeArticulo(const QString& clase, bool conCabecera, bool porFamilia);

// The two sums of such lines: quantity and net amount (after the line
// discount, as stored: no VAT, no prompt-payment discount, no conversion).
struct SumaLineas {
    double cantidad = 0;
    double importe = 0;
};
SumaLineas SumarLineas(const Contexto& c, const QString& clase, bool porFamilia, const QVariant& clave);
// The sums of several kinds together: each kind's quantity rounded to the
// quantity decimals before it is added (never cut to whole units), the
// amounts added unrounded.
SumaLineas SumarGrupo(const Contexto& c, const std::vector<const char*>& clases, bool porFamilia,
                      const QVariant& clave);

// The latest line by its document's date, with its unit price.
struct UltimaLinea {
    bool hay = false;
    QDate fecha;
    double precio = 0;
};
UltimaLinea LineaMasReciente(const Contexto& c, const QString& clase, bool porFamilia, const QVariant& clave);
// The latest of an invoice line and a delivery-note line: the delivery note
// only when it is later by date, or when no invoice date is held.
UltimaLinea MasReciente(const UltimaLinea& factura, const UltimaLinea& albaran);

} // namespace brv::campos
