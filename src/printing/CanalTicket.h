#pragma once
// The ticket print channel: how the text of a ticket printer reaches it.
//
// A caller resolves the printer once from the settings (ImpresoraTicket::De),
// composes its output as a TrabajoTicket (rows of text with their style,
// and control codes where it wants them: a paper cut, a drawer kick, a feed)
// and sends it with ImprimirTicket, which answers what happened. One of four
// routes carries it:
//  A: drawn on a page printer, row by row in each row's font; codes are not
//     sent;
//  B: a raw job on a printer queue: start codes, each row with its style
//     codes and the line end 10 13, end codes;
//  C: a serial port: as B, with the port delay after each row;
//  D: a device file (a parallel port): each row with its style codes and the
//     line end 13 10, the port delay after each row; no start or end codes.
// Only one ticket print runs at a time; a second one started while the
// first is still sending (from a window event) is refused.

#include "core/ImprimirListas.h" // the folder of prints and the PDF way out
#include "platform/devices/Salida.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace brv {

class SuperficieImpresion;

enum class RutaTicket { Dibujada, Cruda, Serie, Dispositivo };

// The control codes that frame a row of a given style.
struct CodigosEstilo {
    QByteArray activaGrande, quitaGrande;
    QByteArray activaSubrayado, quitaSubrayado;
    QByteArray activaColor, quitaColor;
};

// One ticket printer, resolved from its settings.
struct ImpresoraTicket {
    RutaTicket ruta = RutaTicket::Dispositivo;
    QString impresora;      // A and B: the page printer's name ("" = the program's printer)
    QString puerto;         // C and D: the port as set ("Impresora" already read as "LPT1")
    QString dispositivo;    // C and D: the device file behind the port ("" = none usable)
    QString ajustesSerie;   // C: "speed,parity,data bits,stop bits"
    QByteArray inicio;      // start codes (B and C)
    QByteArray fin;         // end codes (B and C)
    QByteArray cortePapel;  // the paper cut, for the callers that end a ticket
    CodigosEstilo estilo;
    int retardoMs = 100;    // C and D: pause after each row

    // Printer 1 or 2 from the section OpcionesTPV.
    static ImpresoraTicket De(bool segundaImpresora);
    // The same printer reached on its own port (route C for "COM 1" to
    // "COM 8", D for any other port), whatever its connection or model
    // says: for the prints that go to the port whenever the connection is
    // empty.
    static ImpresoraTicket DelPuerto(bool segundaImpresora);
};

// A row of a ticket: its text and the style of its elements.
struct LineaTicket {
    QString texto;
    QString fuente = QStringLiteral("Courier New");
    int tamano = 8;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    bool color = false;
    bool sinCodigos = false; // routes B, C and D send the text without style codes
};

// What a ticket print sends, in order. A feed is an empty row; a paper cut
// or a drawer kick is the printer's codes (ImpresoraTicket::cortePapel, ...)
// added where the caller wants them.
class TrabajoTicket {
public:
    struct Pieza {
        bool esLinea = true;
        LineaTicket linea;  // a row
        QByteArray codigos; // or control codes sent as they are (routes B, C and D)
    };
    void linea(const LineaTicket& linea) { piezas_.push_back({true, linea, {}}); }
    void linea(const QString& texto) { linea(LineaTicket{texto}); }
    void codigos(const QByteArray& bytes) { piezas_.push_back({false, {}, bytes}); }
    const QList<Pieza>& piezas() const { return piezas_; }
    bool vacio() const { return piezas_.isEmpty(); }

    // Routes B and C send the printer's start codes first and its end codes
    // last (the usual frame of a print); a caller that sends bare codes
    // (a drawer kick) clears it.
    bool conInicioYFin = true;

private:
    QList<Pieza> piezas_;
};

// The answer of a print.
struct ResultadoImpresion {
    bool abierta = false;  // the output was opened (the page printer started)
    qint64 bytes = 0;      // bytes written (routes B, C and D)
    int lineas = 0;        // rows sent
    QString error;         // why it failed; empty when everything went out
    QString fichero;       // the PDF file written, when the print went to one
    QString sinImpresora;  // why it went to that file in place of its printer ("" when a PDF was asked for)
    bool avisado = false;  // the user has already been told why it failed
    bool correcta() const { return abierta && error.isEmpty(); }
};

// The printer that stands for a PDF file in the data folder, offered beside
// the computer's own printers ("[Windows]. Archivo PDF" in the settings).
inline const QString ImpresoraArchivoPdf = QStringLiteral("Archivo PDF");
// Whether a drawn print goes to a PDF file.
bool EsImpresoraPdf(const ImpresoraTicket& impresora);
// The route to the system printer `nombre` when the settings ask for its
// control codes (`usarCodigos`: a raw job) or not (a drawn page). The PDF
// file is always drawn: control codes mean nothing to a file.
RutaTicket RutaImpresoraSistema(const QString& nombre, bool usarCodigos);
// What keeps the printer from printing, in one sentence the user can act on;
// "" when nothing is known to be missing. A port that is not set or has no
// device here, and a page printer that is not installed, are missing.
QString ProblemaImpresoraTicket(const ImpresoraTicket& impresora);

// The line end of routes B and C: line feed, then carriage return.
inline const QByteArray FinLineaTicket = QByteArrayLiteral("\n\r");
// The line end of route D.
inline const QByteArray FinLineaDispositivo = QByteArrayLiteral("\r\n");

// A row's text in the ticket printer's code page inside its style codes:
// colour, underline and large print (a size above 10), in that nesting.
QByteArray CodificarLineaTicket(const LineaTicket& linea, const CodigosEstilo& codigos);
// The whole byte stream of routes B, C (line end 10 13) and D (13 10).
QByteArray BytesTrabajoTicket(const ImpresoraTicket& impresora, const TrabajoTicket& trabajo);

// Sends the print. Route A draws on the given page printer (by default the
// program's printer) and leaves its document open for the caller to end. A
// failure is written to the action log and answered, never passed over.
ResultadoImpresion ImprimirTicket(const ImpresoraTicket& impresora, const TrabajoTicket& trabajo,
                                  SuperficieImpresion* pagina = nullptr);

// Seams: where routes B, C and D write (by default a raw printer job, the
// serial port and the device file) and how the port delay waits (by default
// PausaDispositivo, which never freezes the windows). Empty functions restore
// the defaults.
using FabricaSalidaTicket = std::function<std::unique_ptr<SalidaBruta>(const ImpresoraTicket&)>;
void FijarFabricaSalidaTicket(FabricaSalidaTicket fabrica);
void FijarEsperaPuertoTicket(std::function<void(int)> espera);
// Waits as the port delay waits (the same seam).
void EsperarTicket(int ms);
// Writes a failed print to the action log (and the program's warnings).
void AnotarFalloImpresion(const QString& donde, const QString& error);
// True while a ticket print is sending.
bool ImpresionTicketEnCurso();

} // namespace brv
