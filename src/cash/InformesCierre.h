#pragma once
// What the closing prints of a till share: the X and Z closing report
// (ImprimirCierreCaja.h) and the cash diary and summaries (ResumenCaja.h).
//
// - DatosInformeCierre: the closing as the window shows it (the list's rows,
//   the captions of its figures, the company heading), taken once from the
//   closing model; a print reads nothing else.
// - DestinoCierre: where a print goes and how wide it is, resolved once
//   from OpcionesTPV:
//     ConexionTicket1 empty: the ticket printer's own port; "COM 1" to
//       "COM 8" are written through the serial port (lines end in 10 13,
//       start and end codes sent), any other port as a device file (lines
//       end in 13 10, no start or end codes);
//     ConexionTicket1 "[Windows]. <name>": the last installed printer whose
//       name begins <name> becomes the program's printer (and stays so);
//       any other connection keeps the program's printer. With
//       UsarCodigosControlTicket1 "Si" the text goes as a raw job on it,
//       otherwise it is drawn row by row in the window's font;
//     cierre58 "1": the narrow layout, rules of 27 characters and bodies of
//       26 instead of 40 and 33.
// - ComposicionCierre: the rows of one print for its destination, composed
//   before anything is sent, so a print is a list of rows and bytes.
// - ImprimirInformeCierre: the port check, then one job through the ticket
//   print channel; the answer says what happened.
//
// A value wider than its column is cut to the column, never left out with
// its field.

#include "printing/CanalTicket.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace dao {
class Database;
}

namespace brv {

class ModeloCierreCaja;

// One row of the closing list, as the list shows it.
struct FilaInformeCierre {
    QString documento; // "Ticket de Venta", "Recibo de Cliente", ...
    QString formaPago; // "Efectivo" or another method
    QString numero;
    QString importe;   // may end in the other currency's amount in parentheses
    bool aplazado = false; // a parked ticket: printed with the list's mark, no money
};

// The window's label indexes the prints read: 0 the till, 1 the date, 2 to
// 11, 16 and 17 the totals, 12 the persons (13 to 15 are not printed).
inline constexpr int kEtiquetasInformeCierre = 18;
// The totals in the order the reports print them: the tickets, the money
// records (in, then out), the starting cash and the drawer.
inline constexpr int kTotalesTicketsCierre[] = {2, 3};
inline constexpr int kTotalesRegistrosCierre[] = {4, 5, 16, 6, 7, 8, 9, 17, 10, 11};

// The closing as the prints read it.
struct DatosInformeCierre {
    QStringList empresa; // heading lines of the company; none without a company record
    // The window's captions and figures by label index.
    std::array<QString, kEtiquetasInformeCierre> etiCampo, etiNombre;
    std::vector<FilaInformeCierre> filas;
    QString totalTickets; // cash plus card tickets, in the main currency
};

// The closing the model shows, with `caja` the till as the window shows it
// ("code - name"); the company heading is read from `bd` ("Datos Empresa").
// Errors are thrown.
DatosInformeCierre DatosDeCierre(dao::Database& bd, const ModeloCierreCaja& modelo, const QString& caja);

// Prints the closing the model shows with `imprimir`. The closing that
// cannot be read is not printed: the answer says why.
ResultadoImpresion ImprimirDesdeCierre(dao::Database& bd, const ModeloCierreCaja& modelo, const QString& caja,
                                       const std::function<ResultadoImpresion(const DatosInformeCierre&)>& imprimir);

// The font of the drawn route, from the closing window.
struct OpcionesImpresionCierre {
    QString fuente; // "" keeps the printer's font
    int tamano = 0; // points; 0 keeps the printer's size
    // The window's printer box chose the PDF file: what would be drawn on
    // the program's printer goes to a new PDF file instead.
    bool archivoPdf = false;
};

struct DestinoCierre {
    ImpresoraTicket impresora; // the route, the port and its codes
    bool estrecho = false;     // cierre58
    // Why the print goes to a PDF file in place of the program's printer,
    // which cannot print (a computer without any printer): the sentence
    // that names it. "" when the print goes where the settings say.
    QString sinImpresora;

    bool enPuerto() const;
    int anchoRegla() const { return estrecho ? 27 : 40; }
    int anchoCuerpo() const { return estrecho ? 26 : 33; }

    // Reads the settings; chooses the program's printer for a "[Windows]"
    // connection. A print to be drawn on the program's printer goes to the
    // PDF printer instead when the window chose the PDF file, or when that
    // printer is not there (sinImpresora then says so).
    static DestinoCierre De(const OpcionesImpresionCierre& opciones = {});
};

// A text right-aligned in `ancho` characters; a wider one is cut to its
// first `ancho` characters.
QString ADerechaCierre(const QString& texto, int ancho);
// A caption and a figure that ends in column `ancho`. When both do not fit,
// the caption gives way to the figure; a figure wider than the line is cut.
QString LineaTotalCierre(const QString& etiqueta, const QString& valor, int ancho);
// A document row: the kind's label, the number right-aligned in 9, a blank
// and the amount (without its other-currency part) right-aligned in `anchoImporte`.
// A parked ticket's row carries the list's mark "APLAZADO. " in place of the
// label (it was not paid with the method it names), the mark taking the
// room the number leaves blank.
QString FilaDocumentoCierre(const QString& etiqueta, const FilaInformeCierre& fila, int anchoImporte);

// The rows of one closing print, for its destination.
class ComposicionCierre {
public:
    ComposicionCierre(const DestinoCierre& destino, const OpcionesImpresionCierre& opciones, int anchoRegla);

    void linea(const QString& texto);
    void lineas(int cuantas, const QString& texto);
    void regla(QChar caracter);
    // The title: on the port `blancos` blanks and the text between the
    // underline codes; on a page printer the blanks and the text, in bold
    // when drawn.
    void titulo(int blancos, const QString& texto);
    // The heading of every closing print: the company between two rules,
    // the title, the till line and the date line with the time of now.
    void cabecera(const DatosInformeCierre& datos, int blancosTitulo, const QString& titulo);

    const TrabajoTicket& trabajo() const { return t_; }

private:
    LineaTicket fila(const QString& texto) const;

    RutaTicket ruta_;
    QString fuente_;
    int tamano_ = 0;
    int anchoRegla_ = 40;
    TrabajoTicket t_;
};

// The message of a ticket port that fails its check.
inline const QString AvisoImpresoraTicketDesconectada =
    QStringLiteral("Impresora de tickets no conectada o fuera de línea.");

// Sends a composed closing print. On the port the port is checked first:
// when it fails, its warnings and AvisoImpresoraTicketDesconectada are shown
// and nothing is sent. A drawn print is ended (or, after a failure,
// abandoned) and the printer gets its former font back.
// A printer that is missing (ProblemaImpresoraTicket) is said and nothing is
// sent. The PDF printer writes a new file named after `documento` and
// answers its path, and why it stands for the program's printer
// (DestinoCierre::sinImpresora).
ResultadoImpresion ImprimirInformeCierre(const DestinoCierre& destino, const TrabajoTicket& trabajo,
                                         const QString& documento = QStringLiteral("Cierre de caja"));

} // namespace brv
