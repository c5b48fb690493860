#pragma once
// The two kinds of the purchase document window frmDocCompras (orders to
// suppliers and purchase delivery notes): what differs between them, and
// the window's description for each (its header fields, line columns,
// pages and list, the supplier as the party of its documents, the rights,
// the pricing of its lines and how it is written), on the document-window
// base.

#include "printing/modPreciosCompra.h"
#include "ui/VentanaDocumento.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace brv {

struct ClaseDocCompras {
    QString nombre;          // the kind, NombreDocumento
    int ayuda = 0;           // help context
    QStringList destinos;    // the kinds it converts into, in the order offered
    QString etiquetaNumero;  // the caption of the supplier's own number ("Su Nº Pedido:")
    QString columnaNumero;   // the header column that holds it ("Su Pedido")
};

// The two kinds, in menu order.
const std::vector<ClaseDocCompras>& ClasesDocCompras();
// The kind of that exact name, or nullptr.
const ClaseDocCompras* BuscarClaseDocCompras(const QString& nombre);

// The conversion targets offered for a kind: its own, then "Notas de
// Compra" while the second document series is on; each a target the
// conversion knows.
QStringList DestinosDocCompras(const ClaseDocCompras& clase, bool modoB);

// The header fields of the purchase document window for a kind.
std::vector<CampoDocumento> CamposCabeceraCompras(const ClaseDocCompras& clase);
// The columns of its list: number, date, supplier with its name, the supplier's own number.
std::vector<ColumnaFichero> ColumnasListaCompras(const ClaseDocCompras& clase);
// What the line grid's columns do: the shared rules, with F4 on the
// quantity asking for boxes, no price list on the price and the surcharge
// typed in as any rate.
ReglaColumnaLinea ReglaColumnaCompra(PapelColumna papel);

// How a purchase document of the kind is written: the lines of a delivery
// note, a purchase invoice or a purchase note bring their stock in and set
// their articles' purchase prices (and sale prices when the company asks
// for it), a document saved again or deleted takes its stored lines back
// out of the stock and the average first, and an invoiced delivery note is
// refused. Orders move no stock and change no price.
OpcionesEscrituraDocumento EscrituraDocCompras(const QString& clase,
                                               const AjustesPreciosCompra& precios = AjustesPreciosCompraEmpresa());

// The description of the window for a kind; an unknown kind is thrown
// ("... no es un documento de compra"), so the window does not open on it.
DescripcionDocumento DescripcionDocCompras(const QString& clase, bool modoB);

} // namespace brv
