#pragma once
// The print run of one stored document (or one record of any table a print
// format prints) with a user print format: header, detail lines, footer,
// on a page printer or on ticket printer 1 or 2.
//
// Record windows that want the print dialog call the request form; the
// dialog registers itself here at start-up. Until it does, the request is
// printed at once with its chosen format.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace dao {
class Database;
}

namespace brv {

class SuperficieImpresion;

// What one print run did. A failing element or step is written to the
// action log and the run goes on; the status names each one.
struct EstadoImpresionDocumento {
    bool impreso = false;   // the run reached the printer (header, lines or footer)
    QString motivo;         // why nothing was printed (no format, no printer, port off)
    bool motivoMostrado = false; // the run has already told the user the motivo
    QStringList fallos;     // the steps that failed while printing
    int paginas = 1;        // pages drawn on a page printer
    int lineasSegunda = 0;  // lines sent to the second printer (and marked)
    QString fichero;        // the PDF file written, when the print went to one
    QString sinImpresora;   // why it went there: the sentence naming the printer ("" when the file was chosen)
    bool correcto() const { return impreso && motivo.isEmpty() && fallos.isEmpty(); }
};

// Prints the document numeroDocumento with the print format codigoFormato.
// sinCabecera leaves the header out of the first page; segundaImpresora
// prints on ticket printer 2 (only the lines not yet printed there, and
// marks them once they were written); sinCortePapel sends no paper cut;
// cabeceraReducida asks the first ticket header for its short form. Page
// formats and tickets drawn on a printer go to `pagina` (by default the
// program's printer), whose document is ended at the end of the run; when
// that printer cannot print they go to a PDF file under "Impresiones",
// named in `fichero` (and the printer in `sinImpresora`), as the PDF ticket
// printer's do.
EstadoImpresionDocumento ImprimirDocumento(qint32 codigoFormato, qint32 numeroDocumento, bool sinCabecera = false,
                                           bool segundaImpresora = false, bool sinCortePapel = false,
                                           bool cabeceraReducida = false, SuperficieImpresion* pagina = nullptr);

// The text of the footer element named `campo` for the document numero of
// that kind, as a page footer (ticket false, before its zero rule) or a
// ticket footer prints it.
QString TextoCampoPie(const QString& clase, qint32 numero, const QString& campo, bool ticket);

// The QR of a text as an ESC/POS raster image (GS v 0), `modulo` dots per
// module with a quiet zone of four modules.
QByteArray RasterQrEscPos(const QByteArray& texto, int modulo);
// The picture a GS v 0 raster stands for (black on white); a null image when
// the bytes are no such raster.
QImage ImagenRasterEscPos(const QByteArray& bytes);

// The print format of the document kind: the first by code, or the one the
// setting names (code " - " name) when it is of that kind; 0 when the kind
// has none.
// The message of a print format that is missing: `codigo` 0 (none chosen)
// names the kind that has none; both say where formats are made.
QString TextoFaltaFormato(const QString& clase, qint32 codigo);

qint32 ElegirFormatoTicket(dao::Database& bd, const QString& nombreDocumento, const QString& formatoAjustes);

struct PeticionImpresionDocumento {
    QString tabla;          // the table of the record ("Ingresos", "Gastos", ...)
    qint32 CodigoFormato = 0;
    QString CodigoRegistro; // the key of the record to print
    QString etiFormato2;    // the chosen format as the dialog shows it: "code - description"
};

using ImpresorDocumentos = std::function<void(const PeticionImpresionDocumento&)>;
void RegistrarImpresorDocumentos(ImpresorDocumentos impresor);

// Opens the print dialog on the record when one is registered; otherwise
// prints the record with the chosen format and tells what failed.
void ImprimirDocumento(const PeticionImpresionDocumento& peticion);

} // namespace brv
