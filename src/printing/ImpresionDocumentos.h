#pragma once
// The print dialog's rules, apart from its window (frmImprimirDocumentos):
// the texts its captions take from the table printed, the copies to start
// with and the copies typed, the record a print run prints (the current
// one, those that meet one or two conditions, those whose column holds a
// text, or all), the run itself on the printer chosen, the PDF file of the
// current record and the receiver of its mail.
//
// A run prints every copy of a record before the next record, through
// ImprimirDocumento on a surface of the chosen printer that holds the run's
// printer settings; the chosen printer is the run's alone (the program's
// printer stays as it was). One run at a time: a second one meanwhile is
// refused. Nothing lets window events run inside it.
//
// The table must be one a print format prints from: the header table of a
// document kind, or one of the nine record tables. Its column names come
// from its definition alone, and a value typed for a condition reaches the
// query as a parameter of the column's type.

#include "printing/ImprimirDocumento.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QPrinter;

namespace brv {

class SuperficieImpresion;

// The noun of a table: the document kind of a header table ("Cabecera
// Albaranes de Venta" gives "Albaranes de Venta"), any other table itself.
QString NombreRegistroImpresion(const QString& tabla);

// A record's key as the number it prints by: whole digits (blanks around
// allowed), nothing otherwise.
std::optional<qint32> NumeroRegistroImpresion(const QString& clave);

// The window's captions for that table.
struct TextosImpresion {
    QString titulo;    // "Imprimir " + noun
    QString actual;    // noun + " actual"
    QString seleccion; // "Selección de " + noun in lower case
    QString busqueda;  // "Búsqueda de " + noun in lower case
    QString todos;     // "Todos los " or "Todas las " + noun in lower case
};
TextosImpresion TextosDialogoImpresion(const QString& tabla);

// Whether the table is one a print format prints from (and the open company has it).
bool TablaImprimible(const QString& tabla);
// Why a table cannot be printed from.
QString TextoTablaNoImprimible(const QString& tabla);

// The copies of the copies box: an empty box or "0" print one copy; 1 to 99
// print that many; anything else (00, a number over 99, a text) is refused
// with the reason.
struct CopiasImpresion {
    int copias = 0;   // 0 when refused
    QString motivo;
    bool valido() const { return copias > 0; }
};
CopiasImpresion LeerCopiasImpresion(const QString& texto);
inline constexpr int kMaximoCopias = 99;

// The copies to start with: the customer's "Copias" for a quote, pro forma,
// order, delivery note, invoice or note of a customer, at least 1; else 1.
int CopiasIniciales(const QString& tabla, const QString& codigoRegistro);

// The receiver of the record's mail: the supplier's address for a purchase
// order, the customer's for any other document, the record's own for a
// customer, supplier or employee; "" when there is none.
QString DestinatarioCorreoRegistro(const QString& tabla, const QString& codigoRegistro);

enum class ModoImpresion { Actual, Seleccion, Busqueda, Todos };
enum class PosicionBusqueda { Empieza, Contiene, Termina };

// The comparisons of a condition, in the order the window lists them.
const QStringList& OperadoresImpresion();

struct CondicionImpresion {
    bool activa = false;
    QString campo;
    QString operador = QStringLiteral("=");
    QString valor;
};

// Whether a column's text matches the search text: at its start, anywhere
// or at its end, telling capitals apart only when asked.
bool CoincideBusqueda(const QString& valor, const QString& texto, PosicionBusqueda posicion, bool mayusculas);

struct PeticionImpresionDocumentos {
    QString tabla;
    qint32 CodigoFormato = 0;
    QString CodigoRegistro;
    ModoImpresion modo = ModoImpresion::Actual;
    std::array<CondicionImpresion, 2> condiciones;
    bool unirConY = true; // the second condition joins with AND ("Y"), else OR ("O")
    QString campoBusqueda;
    QString textoBusqueda;
    PosicionBusqueda posicion = PosicionBusqueda::Empieza;
    bool mayusculas = false;
    QString copias = QStringLiteral("1");
    QString impresora; // the printer chosen; "" is the default printer
    // What the printer's properties dialog set (paper, orientation, sides),
    // applied before the run's own settings.
    std::function<void(QPrinter&)> propiedades;
};

// What a run printed and what failed.
struct ResultadoImpresionDocumentos {
    QString motivo;          // why nothing was printed (the run was refused or stopped)
    bool motivoMostrado = false; // a print already told the user the motivo
    QList<qint32> impresos;  // the records printed, once each, in their order
    int copias = 0;          // the copies of each
    QStringList fallos;      // what failed, each with its record
    QStringList ficheros;    // PDF files written in place of a printer
    QString sinImpresora;    // why they took its place: the sentence naming the printer
    bool correcto() const { return motivo.isEmpty() && fallos.isEmpty(); }
};

// One copy of one record: the default calls ImprimirDocumento with the
// surface given (none for a ticket format, which goes to the ticket printer).
using ImprimirRegistro =
    std::function<EstadoImpresionDocumento(qint32 codigoFormato, qint32 numero, SuperficieImpresion* impresora)>;

ResultadoImpresionDocumentos ImprimirDocumentos(const PeticionImpresionDocumentos& peticion,
                                                const ImprimirRegistro& imprimir = {});

// The sentence the window shows for a run's result ("" when all went well
// and there is nothing to add).
QString TextoResultadoImpresion(const ResultadoImpresionDocumentos& r);
// What the window says when the computer has no printer: a page format's
// copies go to PDF files, and the PDF button makes the document and opens it.
QString TextoSinImpresoraDocumentos();

} // namespace brv
