/*
 * Turns stored document lines into IDDetalleFactura nodes. generarDetallesFactura walks the lines
 * in order; anadirLineas replaces a delivery-note reference by the note's own lines, read from the
 * database and walked recursively, and anadirLinea computes and writes each remaining one. The
 * same rules object goes down every level, so a note's lines take the discount and decimals of the
 * document that refers to them. The rounding functions below serve the amounts, and their
 * treatment of halves decides the last cent.
 */
#include "compliance/tbai/DetallesTbai.h"

#include "compliance/facturae/moduloFace.h"
#include "core/AjustesFormato.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "printing/modLineasAlbaran.h"

#include <cmath>
#include <set>

namespace brv {

namespace {

const QString kLineasAlbaranes = QStringLiteral("Lineas Albaranes de Venta");

double potenciaDiez(int decimales) { return std::pow(10.0, decimales); }

// The number of the delivery note a reference line names: the text after
// its first seven characters; 0 when that is no number.
qint32 numeroAlbaran(const QString& articulo) { return ConvertirTextoALong(articulo.mid(7).trimmed()); }

// The text a line's details are described by: its description cleaned,
// else its article code cleaned, else the code as it stands.
QString descripcionDetalle(const LineaDetalleTbai& l)
{
    QString d = limpiarDescripcion(l.Descripcion).trimmed();
    if (d.isEmpty())
        d = limpiarDescripcion(l.Articulo).trimmed();
    if (d.isEmpty())
        d = l.Articulo.trimmed();
    return d.left(250);
}

void anadirLinea(const LineaDetalleTbai& l, xml::NodoXml& detalles, const ReglasDetallesTbai& r)
{
    // The test is on the raw description, before cleaning, so a line described only by symbols is
    // still written, under its article code.
    if (l.Descripcion.trimmed().isEmpty())
        return;
    const double q = l.Cantidad;
    double u, p;
    if (r.esTicket) {
        // A ticket price includes VAT, so the unit price is taken out of it: 12.10 at 21 % gives u
        // = 10 and p stays 12.10.
        u = valorRedondeadoDecimales(l.Precio / ((l.IVA + 100) / 100), 8);
        p = l.Precio;
    } else {
        u = valorRedondeadoDecimales(l.Precio, 8);
        // An invoice price excludes VAT, so VAT is added to the rounded price: 10 at 21 % gives p
        // = 12.10.
        const double e = Redondear(l.Precio, r.decimalesEuros);
        p = e + e * l.IVA / 100;
    }
    // This discount must come before the line's own, which is taken on the reduced u and p. With u
    // = 10 and 5 %, u becomes 9.50.
    if (r.descuentoPP != 0) {
        u -= valorRedondeadoDecimales(u * r.descuentoPP / 100, 2);
        p -= valorRedondeadoDecimales(p * r.descuentoPP / 100, 2);
    }
    double d = 0;
    if (l.Descuento != 0) {
        // The unit discount is rounded before multiplying, and u itself stays undiscounted because
        // d is written apart. With q = 3, u = 10, p = 12.10 and 10 %, d = 3 and p = 10.89, so the
        // total is 32.67.
        d = q * valorRedondeadoDecimales(u * l.Descuento / 100, 2);
        p -= valorRedondeadoDecimales(p * l.Descuento / 100, 2);
    }
    const double t = q * p;

    xml::NodoXml detalle = detalles.anadir(QStringLiteral("IDDetalleFactura"));
    detalle.anadir(QStringLiteral("DescripcionDetalle"), descripcionDetalle(l));
    detalle.anadir(QStringLiteral("Cantidad"), formatearDecimalXml(q));
    detalle.anadir(QStringLiteral("ImporteUnitario"), formatearDecimalXml8(u));
    if (d != 0)
        detalle.anadir(QStringLiteral("Descuento"), formatearDecimalXml(d));
    detalle.anadir(QStringLiteral("ImporteTotal"), formatearDecimalXml(t));
}

void anadirLineas(dao::Database& bd, const std::vector<LineaDetalleTbai>& lineas, xml::NodoXml& detalles,
                  const ReglasDetallesTbai& r, std::set<qint32>& enCurso)
{
    for (const LineaDetalleTbai& l : lineas) {
        if (!r.esTicket && EsLineaAlbaran(l.Articulo)) {
            const qint32 albaran = numeroAlbaran(l.Articulo);
            // enCurso holds the notes open on the current path. A failed insert means this note is
            // already being expanded above, and going on would never end.
            if (!enCurso.insert(albaran).second)
                continue;
            anadirLineas(bd, LeerLineasTbai(bd, kLineasAlbaranes, albaran), detalles, r, enCurso);
            // Taking the note out again lets a later line that names it, outside this expansion,
            // expand it once more.
            enCurso.erase(albaran);
            continue;
        }
        anadirLinea(l, detalles, r);
    }
}

} // namespace

double valorRedondeadoDecimales(double valor, int decimales)
{
    // floor(valor·10^d + 0.5) of the exact product: a product that rounds up
    // onto a half (2.345·100, held as 234.4999…97, rounds to 234.5) is
    // taken back below it, so the value the double holds decides.
    const double escala = potenciaDiez(decimales);
    const double producto = valor * escala;
    // fma rounds only once, so this is the exact product minus the rounded one; a negative value
    // means producto was rounded up.
    const double error = std::fma(valor, escala, -producto);
    double entero = std::floor(producto + 0.5);
    // Equality means producto sits exactly on a half. For 2.345 the sum is 235 and the error
    // negative, so 234 remains and 2.34 results; 2.125 gives 212.5 with no error and stays 2.13.
    if (producto + 0.5 == entero && error < 0)
        entero -= 1;
    return entero / escala;
}

QString redondearDecimales(double valor, int decimales)
{
    // Adding zero turns a negative zero into zero: no "-0.00".
    QString texto = QString::number(valorRedondeadoDecimales(valor, decimales) + 0.0, 'f', decimales);
    // The point stands just before the decimals: in "2.34" at 4 - 2 - 1 = 1. With no decimals
    // there is no point to replace.
    if (decimales > 0)
        texto.replace(texto.size() - decimales - 1, 1, AjustesFormato().separadorDecimal);
    return texto;
}

QString limpiarDescripcion(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u' ')
            r += c;
    }
    return r;
}

std::vector<LineaDetalleTbai> LeerLineasTbai(dao::Database& bd, const QString& tablaLineas, qint32 numero)
{
    std::vector<LineaDetalleTbai> lineas;
    // A parameter cannot stand for a table name, so it is joined into the text and must come from
    // a constant of the program; the number is bound. The column order must match the fields of
    // LineaDetalleTbai, which are filled by position.
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Articulo], [Descripcion], [Cantidad], [Precio], [IVA], "
                                                        "[Descuento] FROM [")
                                             + tablaLineas + QStringLiteral("] WHERE [Numero]=? ORDER BY [Linea]"),
                                         {numero}, dao::dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext())
        lineas.push_back({rs.texto(0), rs.texto(1), rs.doble(2), rs.doble(3), rs.doble(4), rs.doble(5)});
    rs.Close();
    return lineas;
}

void generarDetallesFactura(dao::Database& bd, const std::vector<LineaDetalleTbai>& lineas, xml::NodoXml detalles,
                            const ReglasDetallesTbai& reglas)
{
    std::set<qint32> enCurso;
    anadirLineas(bd, lineas, detalles, reglas, enCurso);
}

} // namespace brv
