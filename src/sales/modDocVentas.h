#pragma once
// The four kinds of the sales document window frmDocVentas (quotes, pro
// forma invoices, customer orders and delivery notes): what differs between
// them, and the window's description for each (its header fields, line
// columns, pages and list, the pricing of its lines and how it is
// written), on the document-window base.

#include "printing/modConversion.h"
#include "ui/VentanaDocumento.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace brv {

struct ClaseDocVentas {
    QString nombre;         // the kind, NombreDocumento
    QString menu;           // the main menu's command that opens it
    int ayuda = 0;          // help context
    QStringList destinos;   // the kinds it converts into, in the order offered
    QString textoConvertir; // the caption of the convert button
};

// The four kinds, in menu order.
const std::vector<ClaseDocVentas>& ClasesDocVentas();
// The kind of that exact name, or nullptr.
const ClaseDocVentas* BuscarClaseDocVentas(const QString& nombre);

// The conversion targets offered for a kind, each resolved once to the
// conversion's own target: the kind's, then "Notas de Venta" while the
// second document series is on.
std::vector<const DestinoConversion*> DestinosDocVentas(const ClaseDocVentas& clase, bool modoB);

// The header fields of the sales windows for a kind: the same controls in
// both windows; the invoice windows ("Facturas de Venta", "Notas de Venta",
// "Facturas Rectificativas de Venta") limit their text fields to their
// columns and show the legal number, invoices and rectifying invoices have
// the cash-closing box, a rectifying invoice the invoice it rectifies
// (bdCampo(3)) and the reason (comMotivo); the document window has the
// invoiced box and the document a delivery note came from.
std::vector<CampoDocumento> CamposCabeceraVentas(const QString& clase);
// The entries of the reason of a rectifying invoice, storing "R1" to "R4"
// in order, and a last one, "Sin indicar", for a stored reason of none.
QStringList EntradasMotivoRectificacion();
// The eleven columns of the sales windows' line grid.
std::vector<ColumnaLinea> ColumnasLineasVentas();
// The columns of the sales windows' list: number, then `emitida` when
// given, date, customer with its name, address.
std::vector<ColumnaFichero> ColumnasListaVentas(const std::optional<ColumnaFichero>& emitida);

// How a sales document of the kind is written: delivery notes, invoices and
// sales notes take the stock of their lines; an invoiced delivery note is
// refused, changed or deleted (OpcionesEscrituraDocumento::albaranFacturable);
// every save and deletion leaves its snapshot in the same transaction.
OpcionesEscrituraDocumento EscrituraDocVentas(const QString& clase);

// The description of the window for a kind; an unknown kind is thrown
// ("... no es un documento de venta"), so the window does not open on it.
DescripcionDocumento DescripcionDocVentas(const QString& clase, bool modoB);

} // namespace brv
