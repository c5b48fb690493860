#pragma once
// The line details of a TicketBAI record: for each line of the ticket or
// invoice its description, quantity, unit price without VAT, discount and
// total with VAT, as the tax offices ask for them.
//
// The amounts of a line, in double precision, R2 and R8 being
// redondearDecimales to 2 and 8 decimals:
//   ticket:  U = R8(Precio / ((IVA + 100) / 100)), P = Precio
//   invoice: U = R8(Precio), P = E + E·IVA/100 with E the price rounded to
//            the company's amount decimals
//   prompt-payment discount p: U -= R2(U·p/100), P -= R2(P·p/100)
//   line discount d: D = Q·R2(U·d/100), P -= R2(P·d/100)
//   total T = Q·P
//
// A delivery-note reference line of an invoice ("ALBARAN" and the note's
// number) stands for the note's own lines, which come in its place; a note
// already being expanded further up (a note that leads back to itself) adds
// nothing more. A ticket line is never such a reference, as the totals
// engine counts it. A line whose description is blank writes nothing; one
// whose description cleans to nothing carries its article code instead, as
// the schema refuses a blank description.

#include "platform/xml/DocumentoXml.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace dao {
class Database;
}

namespace brv {

// One stored line as the details read it (a Null number reads as 0, as
// the totals engine reads it).
struct LineaDetalleTbai {
    QString Articulo;
    QString Descripcion;
    double Cantidad = 0;
    double Precio = 0;
    double IVA = 0;
    double Descuento = 0;
};

// valor·10^decimales + 0.5 rounded down, divided back: halves go up
// (2.125 → 2.13, −2.125 → −2.12), and a value held just under a half in
// binary goes down (2.345 → 2.34). As text with the user's decimal
// separator and exactly that many decimals.
QString redondearDecimales(double valor, int decimales);
// The numeric value of that text.
double valorRedondeadoDecimales(double valor, int decimales);

// Keeps only A-Z, a-z, 0-9 and the space: "Peinado señora (2)" gives
// "Peinado seora 2".
QString limpiarDescripcion(const QString& texto);

// The lines of document `numero` of a lines table, in line order.
std::vector<LineaDetalleTbai> LeerLineasTbai(dao::Database& bd, const QString& tablaLineas, qint32 numero);

// What the details of one document are computed with.
struct ReglasDetallesTbai {
    double descuentoPP = 0;  // the header's prompt-payment discount, percent
    bool esTicket = false;
    int decimalesEuros = 2;  // the company's amount decimals
};

// Appends one IDDetalleFactura per line to `detalles`. Reads the lines of
// referenced delivery notes through `bd`; errors reach the caller.
void generarDetallesFactura(dao::Database& bd, const std::vector<LineaDetalleTbai>& lineas, xml::NodoXml detalles,
                            const ReglasDetallesTbai& reglas);

} // namespace brv
