#pragma once
// Totals and named totals of documents stored in a company database, and
// amounts of receipts, payments and cash records in the main currency.
// A document that is not found totals zero; one that is there but cannot
// be read (its header or its lines) is an error and is thrown.

#include "platform/dao/Dao.h"
#include "printing/modImportes.h"

namespace brv {

// Totals of a stored document. `fichero_mdb` is empty for `bd` itself or
// " IN '<file>' " for another company database (an apostrophe in the path
// may come alone or doubled). A document that is not found gives zeros; a
// failure to read it is thrown.
TotalesDocumento CalcularTotalesDocumento(dao::Database& bd, qint32 numero, const QString& cadena,
                                          const AjustesImportes& ajustes, const QString& fichero_mdb = {},
                                          bool ticket_destacado = false);

// The totals of every document of the kind numbered from `desde` to `hasta`,
// in ascending number, read with one query for the headers and one for the
// lines (statistics and lists that total many documents at once). Either
// every document of the range is there or the call throws, naming the
// document that could not be totalled.
std::vector<std::pair<qint32, TotalesDocumento>> CalcularTotalesDocumentos(dao::Database& bd, const QString& cadena,
                                                                         const AjustesImportes& ajustes,
                                                                         qint32 desde, qint32 hasta);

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

// The agent commission of a stored document in the main currency.
QString ComisionDocumentoMonedaPrincipal(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                                         const QString& cadena, const QString& fichero_mdb);

// `Importe` of the record numbered `numero` of `tabla` (first column its key,
// with `Importe` and `Moneda`), in the main currency.
QString ImporteEnMonedaPrincipal(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                                 const QString& tabla, const QString& fichero_mdb);
// `Precio` × `Horas` of such a record, in the main currency.
QString PrecioEnMonedaPrincipal(dao::Database& bd, const AjustesImportes& ajustes, qint32 numero,
                                const QString& tabla, const QString& fichero_mdb);

} // namespace brv
