#pragma once
// Printing of lists and grids on the program's printer as paginated tables
// whose columns keep their on-screen widths, with a heading on every page
// (title centred, optional company lines, two subtitles, the date, the page
// number and the underlined column headers); and the printer utilities that
// every printing routine uses.
//
// The print document stays open across calls until a call that ends it, so
// a second list can follow the first on the same page.
//
// Nothing needs a printer: a print whose printer cannot print (a computer
// without any printer, a printer no longer installed) is drawn into a new PDF
// file under "Impresiones" in the data folder, and the user is told, in one
// message, which printer it wanted and where the file is. Every print drawn
// on a page printer decides so through PdfSiFaltaImpresora.

#include "core/ListaImprimible.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace dao { class Database; }

namespace brv {

class SuperficieImpresion;

// True when at least one printer is installed.
bool HayImpresoras();
// "No existe ninguna impresora instalada en este equipo." For the jobs that
// cannot go to a file (raw bytes for a device).
void AvisarSinImpresoras();

// The file `nombre` in the folder of prints, "<data folder>/Impresiones"
// (created when missing): where every print that goes to a file is written.
QString RutaEnImpresiones(const QString& nombre);
// A new file for a print of `documento` ("Ticket 10000001", "Cierre Z 3"):
// "<data folder>/Impresiones/<documento>.pdf", numbered " (2)", " (3)" ...
// when that name is taken, so no earlier print is overwritten.
QString RutaPdfImpresion(const QString& documento);
// What the user is told once a print has gone to a PDF file: where it is,
// after `sinImpresora`, the sentence that names the printer it could not
// reach, when it went there in that printer's place.
QString TextoImpresoEnPdf(const QString& ruta, const QString& sinImpresora = QString());
// The same for the files of one command: each named when there are a few,
// else how many and their folder, so that the message stays inside the screen.
QString TextoImpresoEnPdf(const QStringList& rutas, const QString& sinImpresora = QString());

// A PDF file that takes a printer's place.
struct PdfEnLugarDeImpresora {
    QString ruta;         // the new file
    QString sinImpresora; // why: the sentence naming the printer ("" when the file was chosen)
};
// Whether a print meant for `impresora` goes to a PDF file instead: when
// that printer cannot print (SuperficieImpresion::impresoraAusente), a new
// file named after `documento` (RutaPdfImpresion); nothing when it can, and
// for a surface that is itself a PDF.
std::optional<PdfEnLugarDeImpresora> PdfSiFaltaImpresora(const SuperficieImpresion& impresora,
                                                         const QString& documento);
// The information box of TextoImpresoEnPdf.
void AvisarImpresoEnPdf(const PdfEnLugarDeImpresora& pdf, const QString& titulo = QString());

// While it lives, the program's printer is the PDF file `pdf.ruta`, so a
// print that measures and draws on the program's printer (a list) goes
// there. terminar() (or the end of its life) puts the former printer back
// and, when the document was written whole, tells the user where it is; a
// document left open (a print that failed) is abandoned and no file stays.
class ImpresoraProgramaEnPdf {
public:
    explicit ImpresoraProgramaEnPdf(PdfEnLugarDeImpresora pdf, QString titulo = QString());
    ~ImpresoraProgramaEnPdf();
    ImpresoraProgramaEnPdf(const ImpresoraProgramaEnPdf&) = delete;
    ImpresoraProgramaEnPdf& operator=(const ImpresoraProgramaEnPdf&) = delete;

    const PdfEnLugarDeImpresora& pdf() const { return pdf_; }
    // True when the file was written and the user told.
    bool terminar();

private:
    PdfEnLugarDeImpresora pdf_;
    QString titulo_;
    std::unique_ptr<SuperficieImpresion> anterior_;
    bool terminada_ = false;
};

// Gives the measuring label the printer's current font and the text; its
// width is then the text's printed width in centimetres.
void PrepararMedidaTexto(const QString& texto);

// The company fields of the optional heading lines, as they are shown.
struct DatosCabeceraEmpresa {
    QString razonSocial, domicilio, codigoPostal, poblacion, provincia, telefono1, fax, nif;
};
// The company lines switched on ("Si") in the settings Opciones\…CabeceraEmpresa.
QStringList LineasCabeceraEmpresa(const DatosCabeceraEmpresa& datos);
// The company's name and data from the first record of "Datos Empresa",
// shown as the heading shows them (the postal code with five digits).
// Errors are thrown.
DatosCabeceraEmpresa LeerDatosCabeceraEmpresa(dao::Database& bd);

// Prints a list. With lineasEmpresa the heading carries the company lines,
// read from the open company's "Datos Empresa". With cabeceraPrimeraPagina
// false the rows follow on from the current position of a document already
// in progress. When the program's printer cannot print, the document (from
// the call that starts it to the one that ends it) goes to a PDF file named
// after the title, and the call that ends it says where.
void ImprimirLista(const ListaImprimible& lista, const QString& titulo, bool soloSeleccionados,
                   const QString& subtitulo1, const QString& subtitulo2, const QString& cierre1,
                   const QString& cierre2, bool terminarDocumento, bool cabeceraPrimeraPagina,
                   bool lineasEmpresa = false);

// Prints a grid: the same as ImprimirLista, but every row prints, the heading
// has no company lines and a right-aligned text ends exactly at its column's
// right edge.
void ImprimirListaAuxiliar(const ListaImprimible& rejilla, const QString& titulo, const QString& subtitulo1,
                           const QString& subtitulo2, const QString& cierre1, const QString& cierre2,
                           bool terminarDocumento, bool cabeceraPrimeraPagina);

// The page headings, at the printer's current position.
void ImprimirCabeceraLista(const ListaImprimible& lista, const QString& titulo, int pagina,
                           const QString& subtitulo1, const QString& subtitulo2, bool lineasEmpresa = false);
void ImprimirCabeceraRejilla(const ListaImprimible& rejilla, const QString& titulo, int pagina,
                             const QString& subtitulo1, const QString& subtitulo2);

// The number of print rows of one section of a user print format: the
// highest "Vertical" of the rows the query selects, never less than 1. A
// query that cannot be opened throws.
int ContarLineasVerticales(dao::Database& base, const QString& sql);

} // namespace brv
