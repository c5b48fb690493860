#pragma once
// The closing report of a till: the X report (a reading of the till, which
// stays open) and the Z report (printed after the closing, with its number).
// It prints the company heading, the title "Cierre de Caja" and the report's
// letter, the closing's number (Z), the listed documents with their numbers
// and amounts (left out of a summary), and the ten totals the window shows
// (only when the list has rows), on the destination of the closing prints
// (InformesCierre.h).
//
// On the ticket printer's port the title carries the underline codes, the
// column header and the document rows keep their normal widths in the
// narrow layout (only the rules and the totals narrow), and the tickets are
// labelled "Ticket Efec." and "Tarjeta     ". On a page printer the narrow
// layout narrows the title, the header and the rows too, and the tickets
// are labelled "FS Efectivo." and " FS Tarjeta.".

#include "cash/InformesCierre.h"

namespace brv {

// The rows of the report for a destination.
TrabajoTicket TrabajoCierreCaja(const DestinoCierre& destino, const OpcionesImpresionCierre& opciones,
                                const DatosInformeCierre& datos, bool SoloResumen, const QString& TipoCierre,
                                qint32 NumeroCierre);

// Prints the report on the destination the settings give. `TipoCierre` is
// "X" or "Z"; any letter but "X" prints the closing's number. The answer
// says whether everything went out.
ResultadoImpresion ImprimirCierreCaja(const DatosInformeCierre& datos, const OpcionesImpresionCierre& opciones,
                                      bool SoloResumen, const QString& TipoCierre, qint32 NumeroCierre = 0);
// The same for the closing the model shows (DatosDeCierre), as the closing
// window and the closing run call it.
ResultadoImpresion ImprimirCierreCaja(dao::Database& bd, const ModeloCierreCaja& modelo, const QString& caja,
                                      const OpcionesImpresionCierre& opciones, bool SoloResumen,
                                      const QString& TipoCierre, qint32 NumeroCierre = 0);

} // namespace brv
