#pragma once
// The print and drawer choices offered when a ticket is paid: the printer
// models and the computer's printers, the ticket print formats, and which
// entries and boxes the settings preselect.

#include <QList>
#include <QString>
#include <QStringList>

namespace dao {
class Database;
}

namespace brv {

// A built-in ticket printer model and the preset the options window's
// model list writes when it is chosen: the port, the characters per line
// and the nine control codes, in the order of their settings
// (TicketInicioDatos, TicketFinDatos, TicketCortePapel, TicketActivaGrande,
// TicketQuitaGrande, TicketActivaColor, TicketQuitaColor,
// TicketActivaSubrayado, TicketQuitaSubrayado); an empty code writes an
// empty text. Codes are kept exactly as written ("27,33,01").
struct ModeloImpresoraTicket {
    QString nombre, puerto, columnas;
    QStringList codigos;
};
const QList<ModeloImpresoraTicket>& PresetsImpresoraTicket();
// The settings keys of the nine codes, in the order of ModeloImpresoraTicket::codigos.
const QStringList& ClavesCodigosTicket();

// The built-in ticket printer models, then one entry per installed printer
// in the form the ticket print channel reads back from
// OpcionesTPV\TicketModelo and OpcionesTPV\ConexionTicket1.
QStringList ModelosImpresoraTicket();
// The entry of an installed printer: "[Windows]. " and the printer as the
// options list it (EntradaImpresora: its name, " en " and its device).
QString EntradaImpresoraSistema(const QString& impresora);
// How the list shows an entry: the PDF file as "Archivo PDF"; every other
// entry as it is stored.
QString TextoModeloImpresora(const QString& modelo);

// Why a ticket paid now with this printer entry and this format would not
// print, in one sentence; "" when nothing is missing. The entry is the one
// the payment stores (a "[Windows]" entry becomes the connection itself).
QString ProblemaImpresionTicketElegida(const QString& modelo, const QString& formato);

// The formats that print sales tickets, in code order, as "code - description".
// A failed query is raised.
QStringList FormatosTicketVenta(dao::Database& bd);

// The entry preselected in the model list: the one equal to
// OpcionesTPV\ConexionTicket1, or to OpcionesTPV\TicketModelo when that is
// empty; with no printer set up at all (no connection, model or port) the
// PDF file, so a new salon's first sale prints somewhere; the first otherwise.
int ModeloTicketPreferido(const QStringList& modelos);
// The entry preselected in the format list: the one equal to
// OpcionesTPV\FormatoImpresora1, else the first; -1 for an empty list.
int FormatoTicketPreferido(const QStringList& formatos);
// The defaults of the two boxes.
bool ImprimirTicketPorDefecto();
bool AbrirCajonPorDefecto();
// Whether the pole display shows the total on acceptance.
bool VisorActivado();

} // namespace brv
