#pragma once
// What invoicing delivery notes is on either side, sales or purchases: the
// condition that a note is not invoiced yet, the chosen notes read in one
// pass and totalled exactly as the invoice that names them will be, the
// check made again inside the writing transaction that each note is still
// free, and the marks left on the notes. The kind-specific writers of such
// invoices (sales/modFacturarAlbaranes.h, purchases/modFacturarProveedor.h)
// are built on these.

#include "printing/modTotales.h"

#include <QString>
#include <QVariantList>

#include <map>
#include <vector>

namespace dao {
class Database;
}

namespace brv {

// What differs between the two sides.
struct LadoFacturacion {
    QString albaranes;      // the delivery-note kind, "Albaranes de Venta"
    QString facturas;       // the invoice kind the notes make
    QString columnaTercero; // the notes' party column, "Cliente" or "Proveedor"
    QString ningunAlbaran;  // the refusal of an invoice without notes
    QString deOtro;         // " es de otro cliente.": a note of another party
};
const LadoFacturacion& LadoFacturacionVentas();
const LadoFacturacion& LadoFacturacionCompras();

// The totals of the invoice that the chosen notes make, worked out exactly
// as the stored invoice will be totalled: the notes' lines through its
// reference lines, under a header carrying the notes' currency, their
// prompt-payment discount, the sum of their charges and carriage, and the
// commission given. The notes are read in one pass.
struct TotalesFacturaAlbaranes {
    TotalesDocumento totales;
    int moneda = 0;
    double descuentoPP = 0;
    double gastos = 0;
    double portes = 0;
    // Why these notes cannot make one invoice ("" when they can): a note
    // that no longer exists, a figure of a note outside the program's bounds
    // (CifrasDocumento.h), notes in different currencies or with different
    // prompt-payment discounts.
    QString rechazo;
};

// The condition that a delivery-note header (alias M) of the side is not
// invoiced yet: its stored mark is clear and no line of a kind of its side
// with instalments names it.
QString CondicionSinFacturar(const LadoFacturacion& lado);

// "?,?,?" for n values, and the numbers as parameters.
QString Marcadores(size_t n);
QVariantList Parametros(const std::vector<qint32>& numeros);

// The chosen notes read in one pass: each one's document (header and
// lines), by number; those of a condition on the header (alias M), or of
// the numbers given.
struct NotaLeida {
    DocumentoTotales documento;
};
std::map<qint32, NotaLeida> LeerNotasDonde(dao::Database& bd, const LadoFacturacion& lado, const AjustesImportes& aj,
                                           const QString& donde, const QVariantList& parametros);
std::map<qint32, NotaLeida> LeerNotas(dao::Database& bd, const LadoFacturacion& lado, const AjustesImportes& aj,
                                      const std::vector<qint32>& numeros);

// What the notes give the invoice's header and totals.
TotalesFacturaAlbaranes Totalizar(const LadoFacturacion& lado, const AjustesImportes& aj,
                                  const std::vector<qint32>& albaranes, const std::map<qint32, NotaLeida>& notas,
                                  double comision, const QString& aplicarComision);

// The chosen notes checked inside the writing transaction: each exists, is
// the party's, its stored mark is clear and no line of an invoice or note
// of its side names it. The first that fails is refused (EscrituraRechazada), named.
void ComprobarAlbaranesLibres(dao::Database& bd, const LadoFacturacion& lado, qint32 tercero,
                              const std::vector<qint32>& albaranes);

// The notes marked in one statement; only notes still unmarked are marked,
// and the invoice is refused unless every one was.
void MarcarAlbaranes(dao::Database& bd, const LadoFacturacion& lado, const std::vector<qint32>& albaranes,
                     const QString& documento);

// The delivery notes of the side named by the reference lines of document
// `numero` of kind `clase`, each released (no longer invoiced, no document
// named) unless another document of the side still names it. Run by a
// deletion inside its transaction, before the document's lines go.
void LiberarAlbaranes(dao::Database& bd, const LadoFacturacion& lado, const QString& clase, qint32 numero);

} // namespace brv
