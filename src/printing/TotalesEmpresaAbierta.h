#pragma once
// The totals, named totals, amounts and calculated fields as the windows
// call them: on the open company's shared connection (opened when no window
// has opened it yet) with the open company's figures. Each one runs the form
// of the same name that takes the connection and the figures explicitly.

#include "printing/modCamposCalculados.h"
#include "printing/modTotalesDocumento.h"

namespace brv {

// Without an open company, or for a document that cannot be read, the error
// reaches the caller: a figure is never made up.
TotalesDocumento CalcularTotalesDocumento(qint32 numero, const QString& cadena, const QString& fichero_mdb = {},
                                          bool ticket_destacado = false);
QString TotalDocumento(qint32 numero, const QString& cadena, const QString& fichero_mdb, const QString& nombre);
QString ComisionDocumentoMonedaPrincipal(qint32 numero, const QString& cadena, const QString& fichero_mdb);
QString ImporteEnMonedaPrincipal(qint32 numero, const QString& tabla, const QString& fichero_mdb);
QString PrecioEnMonedaPrincipal(qint32 numero, const QString& tabla, const QString& fichero_mdb);
QString FormatearImporteMonedas(double valor);

// Errors of the database, a company that cannot be opened among them, reach
// the caller.
QString CalcularCampoCalculado(const QString& tabla, const QVariant& clave, const QString& campo);

} // namespace brv
