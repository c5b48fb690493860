#pragma once
// The writes of a document window, each in one transaction: storing a
// document (its number, its header, the stock its stored lines gave back
// and its new lines take, the lines themselves, the kind's further rows and
// its snapshot) and deleting one (snapshot, stock given back, lines,
// header). Either the whole is stored or nothing is, and the failure
// reaches the caller with everything rolled back. Kept apart from the
// window, so the writes are tested without one.

#include "core/FilasHijas.h"
#include "printing/modLineasAlbaran.h"

#include "platform/Errores.h"
#include "platform/dao/Dao.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace brv {

// What a snapshot records.
enum class AccionEscritura { Creada, Modificacion, Eliminada };

// A document as the window stores it.
struct DocumentoAEscribir {
    QString clase;            // the kind, "Albaranes de Venta"
    qint32 numero = 0;        // its number (series × 100000 + counter)
    bool nuevo = false;
    // A new document whose counter is the one the window proposed: it takes
    // the next free counter of its series at the moment it is stored (another
    // workstation may have stored the proposed one meanwhile). A counter the
    // user typed is stored as typed or refused when it is taken.
    bool numeroPropuesto = false;
    // A new document that takes the next free number of its table at the
    // moment it is stored (`numero` is not read).
    bool numeroLibre = false;
    ValoresFila cabecera;     // the header columns written, the number apart
    std::vector<ValoresFila> lineas; // in grid order, blank rows left out; `Linea` is numbered here
};

// A line as the stock and the article's prices see it: its quantity as it
// moved the stock (rounded to the quantity decimals), its price and discount
// as stored.
struct LineaEscrita {
    QString articulo;
    double cantidad = 0;
    QString talla;
    QString color;
    double precio = 0;
    double descuento = 0;
};

// What differs between document kinds.
struct OpcionesEscrituraDocumento {
    // How the lines move the stock: "" not at all, "menos" they take it
    // (sales), "mas" they bring it (purchases). Stored lines give back the
    // opposite before they are replaced.
    QString stock;
    int decimalesCantidad = 2; // a line moves its quantity as shown
    // Run first inside the transaction, before anything is written: a
    // refusal thrown here (EscrituraRechazada) leaves everything as it was.
    std::function<void(dao::Database&, qint32 numero, AccionEscritura)> comprobar;
    // The articles' prices that the lines set, for a kind that moves stock:
    // called with the stored lines once their stock went back (`retiradas`,
    // on a save before they are replaced and on a deletion before they go)
    // and with the new lines once their stock moved.
    std::function<void(dao::Database&, qint32 numero, const std::vector<LineaEscrita>&, bool retiradas)> precios;
    // The kind's further rows (receipts), after the lines.
    std::function<void(dao::Database&, qint32 numero, AccionEscritura)> ademas;
    // The snapshot: after the lines on a save, before anything is deleted on
    // a deletion; its failure rolls the whole back.
    std::function<void(dao::Database&, qint32 numero, AccionEscritura)> instantanea;
    // A delivery note, which is not changed or deleted while it is invoiced
    // (MotivoAlbaranFacturado, modLineasAlbaran.h): checked inside the
    // transaction, before anything is written, from the invoices that name
    // it and its stored mark. The kind's writer turns it on.
    bool albaranFacturable = false;
    // The invoiced box of the window that writes it: unticked, the stored
    // mark alone refuses nothing (the user's way out); not given, the stored
    // mark refuses.
    std::optional<bool> casillaFacturado;
    // The refusals of an invoiced note, as the kind words them.
    QString rechazoModificar = QStringLiteral("Imposible modificar un albarán ya facturado.");
    QString rechazoEliminar = QStringLiteral("Imposible eliminar un albarán ya facturado.");
};

// A write refused for a reason the user is told as it stands ("Este número
// ya existe.", "Imposible modificar un albarán ya facturado."); nothing was
// written.
class EscrituraRechazada : public ErrorNumerado {
public:
    explicit EscrituraRechazada(const QString& mensaje, int numero = kNumero) : ErrorNumerado(numero, mensaje) {}
    static constexpr int kNumero = 3022; // duplicate key: the commonest refusal
};
// The counter typed for a new document is taken.
class NumeroDocumentoOcupado : public EscrituraRechazada {
public:
    NumeroDocumentoOcupado() : EscrituraRechazada(QStringLiteral("Este número ya existe.")) {}
};

// Stores the document in one transaction and gives the number it was stored
// under. The header of a stored document keeps every column not given; a
// stored document that no longer exists is refused. A figure of the header
// or of a line outside the program's bounds (CifrasDocumento.h), and a text
// with a character no text may hold (TextoValido, LimitesValores.h: a memo
// column keeps tabs and line breaks), are refused with DatoNoValido before
// anything is written, naming field and line. Throws with everything rolled
// back.
qint32 EscribirDocumentoEnBase(dao::Database& bd, const DocumentoAEscribir& documento,
                               const OpcionesEscrituraDocumento& opciones);

// The header texts of a document of kind `clase` held to what
// EscribirDocumentoEnBase lets into its table: a text with a character no
// text may hold is refused with DatoNoValido, naming its field. For a
// writer that stores part of a header on its own.
void ComprobarTextosCabecera(dao::Database& bd, const QString& clase, const ValoresFila& cabecera);

// Deletes the stored document in one transaction: the check, the snapshot,
// the stock of its lines given back, its lines, the record of how it was
// made (its number may be given again) and its header. A document that no
// longer exists is refused. Throws with everything rolled back.
void EliminarDocumentoDeBase(dao::Database& bd, const QString& clase, qint32 numero,
                             const OpcionesEscrituraDocumento& opciones);

} // namespace brv
