#pragma once
// A sales invoice written as a Facturae 3.2.2 e-invoice for a public body,
// and signed with the company's certificate when one is configured.
//
// The file is "<internal number>.xml" in the folder "Face" of the company's
// own folder (two companies' invoice 1 never meet), and its signed copy the
// same name followed by "_signed.xsig". The invoice's figures come from the
// one totals computation of the document, so the file's totals are the
// invoice's: the prompt-payment discount as a general discount, expenses
// and carriage as general surcharges, the equivalence surcharge beside the
// VAT of its rate, and a total that is what those parts add up to.
//
// The build either ends with a file that is whole (and signed, with a
// certificate) or says why not: a value the format needs and the invoice,
// the company or the customer lacks, a text longer than the format holds,
// a public body without centres or with a centre not registered, a folder
// or file that cannot be written, a certificate or password that does not
// sign. Nothing is left half done under the final names: a signed copy of
// an earlier build is removed before the new file is written, so a signed
// file never stands beside a newer unsigned one.

#include <QString>

namespace brv {

// The folder of the Facturae files of the open company.
QString CarpetaFace();

struct ResultadoFacturae {
    bool correcto = false; // written and, with a certificate, signed
    QString motivo;        // why not, in Spanish
    QString fichero;       // the XML file, once written
    QString firmado;       // the signed copy, once signed
};

// Builds the file of the sales invoice with that internal number on the open
// company, saves it and signs it with Firma\FicheroFirma when that is set.
ResultadoFacturae generarFacturae(qint32 numero);

} // namespace brv
