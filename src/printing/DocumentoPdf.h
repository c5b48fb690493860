#pragma once
// Stored documents of one kind drawn with one print format into a single PDF
// file: every document starts a page with the format's header block, goes on
// with its detail lines (a page that fills up ends with a continuation note
// and the next starts with the header block again) and ends with its
// footer. The file is saved once, in the folder of prints
// ("Impresiones", RutaEnImpresiones), under the name
// nombreFicheroPdf gives; the print dialog and the print-format designer
// open or attach the file whose path the run answers.
//
// Positions come from the format in centimetres and are drawn in
// millimetres from the top left corner of a page of the format's width and
// height (A4 when either is 0). A detail row is "Tamaño" × 28 / 567 cm high.
// A ticket format places its texts on a character grid whose cell is
// 12 × "Tamaño" twips wide and 18 × "Tamaño" twips high.
//
// The values come from the print formats' one catalogue (CamposDocumento.h)
// with the PDF's switches (OpcionesCatalogo::Pdf()).

#include <QString>
#include <QStringList>

namespace brv {

class PdfWriter;

// What one run did.
struct ResultadoDocumentoPdf {
    QString ruta;          // the file written; empty when none was
    QString motivo;        // why no file was written
    QStringList omitidos;  // what the file leaves out: keys that are no numbers,
                           // documents that do not exist, steps that failed
    int documentos = 0;    // documents drawn
    int paginas = 0;       // pages drawn
    bool escrito() const { return !ruta.isEmpty(); }
};

// Draws the documents whose keys (the document numbers, as the record list
// holds them) are marked, in their order, with print format codigoFormato,
// and saves the file named after the format's kind and numeroFichero. No
// file is written when no key is marked or none is a number, when the
// format does not exist, when the setting Opciones\ALTO_PIE is no number
// (nothing is drawn then), when a text holds a character no file can show
// (CaracterNoValido, platform/CaracteresTexto.h: the field, its line and its
// document are named) or when the file cannot be saved (a file of that
// name from an earlier run is then gone too); `motivo` says which, and the
// empty path keeps every caller from opening an older file. `escritor`
// draws instead of a PDF file of the run's own (the tests record the calls).
// One run at a time: a second call meanwhile is refused.
ResultadoDocumentoPdf imprimirDocumentoPdf(qint32 codigoFormato, qint32 numeroFichero, const QStringList& marcadas,
                                           PdfWriter* escritor = nullptr);

// The message when Opciones\ALTO_PIE holds no number.
QString TextoAltoPieNoNumerico(const QString& valor);

} // namespace brv
