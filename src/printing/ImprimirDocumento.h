#pragma once
// The print run of one stored document with a chosen print format: the
// print dialog frmImprimirDocumentos fills its inputs and prints, mails or
// saves the document as PDF. Record windows of every area call it through
// ImprimirDocumento; the dialog registers itself here at start-up. Until it
// does, asking to print says plainly that it is not available yet.

#include <QString>

#include <functional>

namespace brv {

struct PeticionImpresionDocumento {
    QString tabla;          // the table of the record ("Ingresos", "Gastos", ...)
    qint32 CodigoFormato = 0;
    QString CodigoRegistro; // the key of the record to print
    QString etiFormato2;    // the chosen format as the dialog shows it: "code - description"
};

using ImpresorDocumentos = std::function<void(const PeticionImpresionDocumento&)>;
void RegistrarImpresorDocumentos(ImpresorDocumentos impresor);

// Opens the print dialog on the record, or tells that it is not available yet.
void ImprimirDocumento(const PeticionImpresionDocumento& peticion);

inline const QString kImpresionNoDisponible = QStringLiteral(
    "La impresión de documentos todavía no está disponible en esta versión del programa.");

} // namespace brv
