#pragma once
// Totals and named totals of documents stored in a company database, and
// amounts of receipts, payments and cash records in the main currency.
// A document that is not found totals zero; one that is there but cannot
// be read (its header or its lines) is an error and is thrown.

#include "platform/dao/Dao.h"
#include "printing/modImportes.h"

#include <functional>

namespace brv {

// Totals of a stored document. `fichero_mdb` is empty for `bd` itself or
// " IN '<file>' " for another company database (an apostrophe in the path
// may come alone or doubled). A document that is not found gives zeros; a
// failure to read it is thrown.
TotalesDocumento CalcularTotalesDocumento(dao::Database& bd, qint32 numero, const QString& cadena,
                                          const AjustesImportes& ajustes, const QString& fichero_mdb = {},
                                          bool ticket_destacado = false);
// The same with a variant of the engine (the cash closing's, for one).
TotalesDocumento CalcularTotalesDocumento(dao::Database& bd, qint32 numero, const QString& cadena,
                                          const AjustesImportes& ajustes, const OpcionesTotales& opciones,
                                          const QString& fichero_mdb = {});

// The totals of every document of the kind numbered from `desde` to `hasta`,
// in ascending number, read in one pass as a selection (below). Either
// every document of the range is there or the call throws, naming the
// document that could not be totalled.
std::vector<std::pair<qint32, TotalesDocumento>> CalcularTotalesDocumentos(dao::Database& bd, const QString& cadena,
                                                                         const AjustesImportes& ajustes,
                                                                         qint32 desde, qint32 hasta);

// A selection of stored documents of one kind: the headers (alias M) that
// satisfy `donde`, a condition with ? placeholders for `parametros`, and the
// header columns the caller wants back beside each document's totals.
struct SeleccionDocumentos {
    QString donde;
    QVariantList parametros;
    QStringList columnas;
    // Further figures worked out by the database on each selected header
    // (SQL over alias M), read after `columnas` as if they followed them.
    QStringList expresiones;
    // True: the columns are read only when the caller asks for them
    // (TotalesSeleccionado::columna), for columns that most documents never need.
    bool columnasAlPedirlas = false;
    // True: headers and lines read in one walk (each header joined to its
    // lines), so `donde` is worked out once per header; for a kind whose
    // header numbers are unique. The documents then come in the order their
    // headers were stored, and the columns are read with each header
    // (columnasAlPedirlas is not taken).
    bool enUnaLectura = false;
    // True: the caller wants the documents (TotalesSeleccionado::documento),
    // not their totals, which are left empty.
    bool sinTotales = false;
    // True: the caller reads each document's total alone (imp_total, and
    // the gross, discounts and net it is made of). Tickets, whose prices
    // make their total whatever the rates, are then totalled as their lines
    // are read, without reading the rates: their breakdown (and what is
    // worked from it: base, VAT, surcharge) is left empty and no document is
    // handed (TotalesSeleccionado::documento). Any other kind is totalled whole.
    bool soloTotal = false;
};
struct TotalesSeleccionado {
    qint32 numero = 0;
    TotalesDocumento totales;
    QVariantList columnas; // the selection's `columnas` then `expresiones` of this header (empty when read on demand)
    // Column i of the selection's `columnas` then `expresiones` of this header, either way.
    QVariant columna(int i) const
    {
        return origen ? origen->value(posiciones[size_t(i)]) : columnas.value(i);
    }
    // The same column as columna(i).toDouble(), .toInt() and .toDate(), read
    // from the row without making a QVariant while the columns are read on demand.
    double doble(int i) const
    {
        return origen ? origen->doble(posiciones[size_t(i)]) : columnas.value(i).toDouble();
    }
    int entero(int i) const
    {
        return origen ? origen->entero(posiciones[size_t(i)]) : columnas.value(i).toInt();
    }
    QDate fecha(int i) const
    {
        return origen ? origen->dia(posiciones[size_t(i)]) : columnas.value(i).toDate();
    }
    const dao::Recordset* origen = nullptr; // while the columns are read on demand
    std::vector<int> posiciones;
    // The header and lines the totals were worked from, while `cada` runs
    // (for a caller that totals these documents again in another one); a
    // ticket's lines carry no reference unless the selection is sinTotales.
    const DocumentoTotales* documento = nullptr;
};
// Totals every document of the selection, in ascending number, and hands
// each to `cada` as it is totalled (the value handed is reused for the next
// document: copy what is kept). The selected headers and their lines are
// read in one walk each, side by side, with the columns the totals need and
// nothing else. Either every selected document is handed over or the
// call throws, naming the document that could not be totalled.
void CalcularTotalesDocumentos(dao::Database& bd, const QString& cadena, const AjustesImportes& ajustes,
                               const SeleccionDocumentos& seleccion,
                               const std::function<void(const TotalesSeleccionado&)>& cada,
                               const OpcionesTotales& opciones = {});

// Header columns that the totals read, in this order.
inline constexpr const char* kColumnasCabecera[] = {"Moneda",   "Descuento PP",     "Gastos",  "Portes",
                                                    "Comision", "Aplicar Comision", "Entrega", "Cuenta"};
enum ColumnaCabecera { cMoneda, cDescuentoPP, cGastos, cPortes, cComision, cAplicarComision, cEntrega, cCuenta };
// Whether the header table of a kind has that column (none for a kind the program does not know).
bool TieneColumnaCabecera(const QString& clase, int columna);

// Reads a stored document's header and lines (nothing when it does not exist).
std::optional<DocumentoTotales> LeerDocumentoTotales(dao::Database& bd, qint32 numero, const QString& cadena,
                                                     const QString& fichero_mdb = {});

// The external-database clause ready for a query: empty for `bd` itself, or
// " IN '<file>'" rebuilt through the layer's quoting once the file named by
// `fichero_mdb` (" IN '<file>' ") is attached; nothing when it is not such a
// clause or the file cannot be attached.
std::optional<QString> ClausulaFicheroExterno(dao::Database& bd, const QString& fichero_mdb);

// The named total of a stored document, as text.
QString TotalDocumento(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero, const QString& cadena,
                       const QString& fichero_mdb, const QString& nombre);
// Its value as the text shows it (what a caller reading the text back gets).
double ValorTotalDocumento(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                           const QString& cadena, const QString& fichero_mdb, const QString& nombre);

// The agent commission of computed totals in the main currency: the
// engine's commission, held in the document's currency, converted and
// rounded to the main currency's decimals. What
// ComisionDocumentoMonedaPrincipal shows, for readers that totalled the
// document themselves (a bulk selection).
ImporteMostrado ComisionEnMonedaPrincipal(const AjustesImportes& ajustes, const TotalesDocumento& totales);
// The agent commission of a stored document in the main currency.
QString ComisionDocumentoMonedaPrincipal(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                                         const QString& cadena, const QString& fichero_mdb);

// An `Importe` held in `moneda` by a receipt or payment row, in the main
// currency: rounded to its own currency's decimals, then converted and
// rounded to the main currency's (an empty amount is 0). What
// ImporteEnMonedaPrincipal shows, for readers that have the row at hand.
ImporteMostrado ImporteEfectoEnMonedaPrincipal(const AjustesImportes& ajustes, const QVariant& importe, int moneda);

// `Importe` of the record numbered `numero` of `tabla` (first column its key,
// with `Importe` and `Moneda`), in the main currency.
QString ImporteEnMonedaPrincipal(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                                 const QString& tabla, const QString& fichero_mdb);
// `Precio` × `Horas` of such a record, in the main currency.
QString PrecioEnMonedaPrincipal(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                                const QString& tabla, const QString& fichero_mdb);

} // namespace brv
