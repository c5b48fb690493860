/*
 * Sums the ticket lines of a cash closing by article, family or employee and lays the result out
 * as a print. The selection carries the ticket numbers, the currency settings and the closing's
 * figures; a calculation turns it into rows through one grouped read, and the composer adds the
 * frame, the total and the lines that lead to the closing's takings. The family breakdown is
 * gathered from the article one, while the employee one reads the lines itself. Rounding and
 * formatting use the settings that travel with the result, so both work to the same decimals.
 */
#include "cash/VentasCierre.h"

#include "cash/ModeloCierreCaja.h"
#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"
#include "platform/Errores.h"
#include "platform/dao/Dao.h"
#include "printing/modImportes.h"

#include <QMap>

#include <algorithm>
#include <cmath>
#include <functional>

namespace brv {
namespace {

// Ticket numbers bound per statement: well under the engine's limit of
// parameters, so even a closing of a whole year is read in a few statements.
constexpr size_t kTicketsPorLecturaVentas = 20000;

// The amount of a ticket line, VAT included; a line without a discount
// counts whole.
const char* const kImporteLineaVentas = "M.[Cantidad]*M.[Precio]*(1-Nz(M.[Descuento],0)/100)";

// "?,?,...,?" with n marks.
QString MarcasVentas(size_t n)
{
    QString marcas;
    // The n marks and n-1 commas take 2n-1 characters, so the text grows within one allocation; n
    // = 3 gives "?,?,?" and n = 0 an empty text.
    marcas.reserve(int(2 * n));
    for (size_t i = 0; i < n; ++i)
        marcas += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    return marcas;
}

// The condition on M.[Numero] that picks the tickets [desde, hasta) of the
// selection, with its parameters. Tickets whose numbers run with few gaps
// (a till's tickets since its last closing) go as the range less its gaps,
// which the engine walks along the index instead of looking each number up;
// any others as the list of their numbers. Both pick the same lines, in the
// same order.
QString CondicionTicketsVentas(const std::vector<qint32>& tickets, size_t desde, size_t hasta, QVariantList& parametros)
{
    // Works on a sorted copy without repeats, so the slice may come in any order. It must hold at
    // least one ticket, because front() and back() are read below; the caller's loop never passes
    // an empty slice.
    std::vector<qint32> numeros(tickets.begin() + qsizetype(desde), tickets.begin() + qsizetype(hasta));
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    // The numbers missing between the lowest and the highest ticket: 100, 101, 103, 104, 105 span
    // 6 numbers and hold 5, so there is 1 gap. The sum is done in 64 bits because a wide span
    // could overflow qint32.
    const qint64 huecos = qint64(numeros.back()) - numeros.front() + 1 - qint64(numeros.size());
    // The range binds its two limits and one parameter per gap, the list one per ticket, so the
    // range is used only when it needs fewer. The five tickets above need 3 against 5 and go as a
    // range; 10 and 20 alone have 9 gaps, 11 against 2, and go as a list. The test also keeps the
    // gaps below the slice's size, however far apart the numbers lie.
    if (huecos + 2 >= qint64(numeros.size())) {
        // Marks and parameters are both counted on the slice as it came, not on the copy without
        // repeats, so they match even if a number is there twice.
        parametros.reserve(qsizetype(hasta - desde));
        for (size_t i = desde; i < hasta; ++i)
            parametros.push_back(tickets[i]);
        return QStringLiteral("M.[Numero] IN (") + MarcasVentas(hasta - desde) + QLatin1Char(')');
    }
    // Parameters are bound by position: the two limits first, then the gaps, in the order their
    // marks stand in the condition.
    parametros << numeros.front() << numeros.back();
    QString condicion = QStringLiteral("M.[Numero] BETWEEN ? AND ?");
    if (huecos == 0)
        return condicion;
    // Binds the numbers strictly between each pair of neighbours: 101 and 103 bind 102,
    // consecutive numbers bind nothing.
    for (size_t i = 1; i < numeros.size(); ++i)
        for (qint32 n = numeros[i - 1] + 1; n < numeros[i]; ++n)
            parametros.push_back(n);
    return condicion + QStringLiteral(" AND M.[Numero] NOT IN (") + MarcasVentas(size_t(huecos)) + QLatin1Char(')');
}

// The one grouped read of the breakdowns: the selection's lines summed by
// `clave` and the ticket's currency (quantity, and amount in the main
// currency), the lines' first description (column 4) and the `extra`
// columns of the master joined by `maestro` (from column 5). The numbers are
// bound in slices, each with its condition.
void LeerVentasAgrupadas(dao::Database& bd, const SeleccionVentasCierre& s, const char* clave, const char* extra,
                         const char* maestro,
                         const std::function<void(dao::Recordset& rs, double cantidad, double importe)>& fila)
{
    // An empty selection runs no statement and never calls `fila`. Each slice is grouped on its
    // own, so one key can reach `fila` several times, once per currency and per slice: callers
    // have to add up, not expect one row per key. With 45000 tickets the slices start at 0, 20000
    // and 40000.
    for (size_t desde = 0; desde < s.tickets.size(); desde += kTicketsPorLecturaVentas) {
        const size_t hasta = std::min(s.tickets.size(), desde + kTicketsPorLecturaVentas);
        // A new list for each slice, since the condition appends to it and the parameters must
        // match the marks of this statement alone.
        QVariantList numeros;
        const QString condicion = CondicionTicketsVentas(s.tickets, desde, hasta, numeros);
        // The lines are grouped first and the master is looked up once per group.
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT G.[Clave], G.[Moneda], G.[SumaStock], G.[SumaImporte], G.[DeLinea], %3 "
                           "FROM (SELECT %1 AS [Clave], C.[Moneda] AS [Moneda], SUM(M.[Cantidad]) AS [SumaStock], "
                           "SUM(%2) AS [SumaImporte], MIN(M.[Descripcion]) AS [DeLinea] "
                           "FROM [Lineas Tickets de Venta] AS M INNER JOIN [Cabecera Tickets de Venta] AS C "
                           "ON M.[Numero]=C.[Numero] WHERE %5 GROUP BY %1, C.[Moneda]) AS G "
                           "LEFT JOIN %4 ORDER BY G.[Clave]")
                .arg(QLatin1String(clave), QLatin1String(kImporteLineaVentas), QLatin1String(extra),
                     QLatin1String(maestro), condicion),
            numeros, dao::dbOpenForwardOnly);
        // The sums are still in each ticket's own currency, which is why the currency is part of
        // the grouping: each is converted here before a caller adds it to others. The LEFT JOIN
        // keeps groups whose key the master lacks, with the columns from 5 on null, and the
        // callers test for that.
        for (; !rs.Eof(); rs.MoveNext())
            fila(rs, rs.value(2).toDouble(),
                 ImporteAMonedaPrincipal(s.ajustes, rs.value(3).toDouble(), rs.value(1).toInt()));
    }
}

// Both the calculations and the print take their decimals from here, so a row is printed with the
// decimals it was rounded to.
int DecimalesPrincipalVentas(const AjustesImportes& aj)
{
    return aj.decimalesMoneda(aj.MonedaPrincipal);
}

// A quantity as the breakdowns show it: to the quantity decimals, then to a
// whole number, halves to the even neighbour.
QString TextoCantidadVentas(double cantidad, const AjustesImportes& aj)
{
    // The two roundings can add up: with two quantity decimals 1.499 becomes 1.5 and prints as 2,
    // while 2.499 becomes 2.5 and also prints as 2. Only the text is affected, the row keeps its
    // exact quantity.
    const double entera = std::nearbyint(Redondear(cantidad, aj.NumDecimalesCantidades));
    return QString::number(qint64(entera));
}

// What each print puts around its rows.
struct MarcoVentasCierre {
    const char* titulo;
    // Blanks before the title: the second for the drawn route, the third for the raw one, the
    // first for any other.
    int blancosPuerto, blancosDibujada, blancosCruda;
    const char* finTituloDibujada; // after the title drawn on a page printer
    bool estrechaEnPagina;         // cierre58 narrows the rules and the title on a page printer
    const char* columnas;
    // Characters of a row, of the total and of the lines below it. Of 34, the figures take 15 and
    // the blank before them 1, which leaves 18 for the text.
    int ancho;
    // Lines fed after the last rule; the second figure is for the device route only.
    int avance, avanceDispositivo;
};
const MarcoVentasCierre& MarcoVentasDe(DesgloseCierre clase)
{
    static const MarcoVentasCierre articulos{"Diario de Ventas", 12, 12, 13, "", false,
                                             "Articulo            Cant.   Importe", 34, 12, 12};
    static const MarcoVentasCierre familias{"Ventas por Familias", 10, 11, 11, "", true,
                                            "Familia             Cant.   Importe", 34, 12, 12};
    static const MarcoVentasCierre empleados{"Ventas por Empleados", 12, 7, 13, " ", false,
                                             "Empleado                    Importe", 35, 14, 16};
    // Employees leave the switch and share the final return, so a value added to the enum without
    // its own case would be printed with the employees' frame.
    switch (clase) {
    case DesgloseCierre::Articulos: return articulos;
    case DesgloseCierre::Familias: return familias;
    case DesgloseCierre::Empleados: break;
    }
    return empleados;
}

using CalculoVentasCierre = VentasCierre (*)(dao::Database&, const SeleccionVentasCierre&);

// The common path of the three prints. The breakdown is worked out inside the callback and before
// any job is composed, so a failed read sends no half print: the error becomes the answer's text
// and is noted under the print's title. Only ErrorNumerado is turned into an answer; any other
// exception goes on to the caller.
ResultadoImpresion ImprimirVentasDeCierre(dao::Database& bd, const ModeloCierreCaja& modelo, const QString& caja,
                                          const OpcionesImpresionCierre& opciones, DesgloseCierre clase,
                                          CalculoVentasCierre calcular)
{
    return ImprimirDesdeCierre(bd, modelo, caja, [&](const DatosInformeCierre& datos) {
        VentasCierre ventas;
        try {
            ventas = calcular(bd, SeleccionDeCierre(modelo));
        } catch (const ErrorNumerado& e) {
            ResultadoImpresion r;
            r.error = e.descripcion();
            AnotarFalloImpresion(QString::fromUtf8(MarcoVentasDe(clase).titulo), r.error);
            return r;
        }
        const DestinoCierre d = DestinoCierre::De(opciones);
        return ImprimirInformeCierre(d, TrabajoVentasCierre(d, opciones, datos, clase, ventas));
    });
}

} // namespace

SeleccionVentasCierre SeleccionDeCierre(const ModeloCierreCaja& modelo)
{
    SeleccionVentasCierre s;
    s.ajustes = modelo.ajustes();
    // A parked ticket has not been paid: no breakdown counts it.
    for (const FilaCierreCaja& f : modelo.resultado().filas)
        if (f.clase == ClaseFilaCierre::Ticket && !f.aplazado)
            s.tickets.push_back(f.numero);
    // Sorting has to come first, because std::unique drops only neighbouring repeats. A number
    // left twice could fall into two slices and have its lines summed twice. The order also makes
    // each slice a compact run of numbers, which suits the range condition.
    std::sort(s.tickets.begin(), s.tickets.end());
    s.tickets.erase(std::unique(s.tickets.begin(), s.tickets.end()), s.tickets.end());
    const CifrasCierreCaja& c = modelo.resultado().cifras;
    // Filled by position, so the order must follow the fields of ConciliacionVentasCierre; they
    // are all doubles, and two swapped figures would compile unnoticed.
    s.cierre = ConciliacionVentasCierre{c.DescuentosTickets, c.Propinas, c.PendienteCuenta, c.RegistrosTarjeta,
                                        c.efectivoMasTarjeta()};
    return s;
}

std::vector<LineaConciliacionVentas> ConciliacionVentas(const VentasCierre& v)
{
    if (!v.cierre)
        return {};
    const ConciliacionVentasCierre& c = *v.cierre;
    const int decimales = DecimalesPrincipalVentas(v.ajustes);
    // Subtracting from 0.0 turns a zero figure into plain zero, where a bare minus sign would give
    // negative zero, which can be formatted with a sign.
    std::vector<LineaConciliacionVentas> l{{QStringLiteral("Dtos. tickets:"), 0.0 - c.descuentos},
                                           {QStringLiteral("Propinas:"), c.propinas},
                                           {QStringLiteral("Pendiente/a cuenta:"), 0.0 - c.pendiente}};
    if (c.recibosTarjeta != 0)
        l.push_back({QStringLiteral("Recibos tarjeta:"), c.recibosTarjeta});
    double suma = v.total;
    for (const LineaConciliacionVentas& x : l)
        suma += x.importe;
    // What the figures above leave unexplained, whatever its size. Rows of 100.00, discounts of
    // 5.00, tips of 2.00 and 10.00 owing lead to 87.00; a closing of 87.01 adds a line of 0.01.
    // Rounding the difference first drops the tiny remainders of floating-point sums, which would
    // otherwise print a line of zero.
    const double redondeo = Redondear(c.totalCierre - suma, decimales);
    if (redondeo != 0)
        l.push_back({QStringLiteral("Redondeo:"), redondeo});
    // Added after the sum is taken, because it is the result of the lines above and not one more
    // amount to add.
    l.push_back({QStringLiteral("Total cierre:"), c.totalCierre});
    return l;
}

void VentasCierre::anotar(FilaVentasCierre fila)
{
    // Rows have to enter through here for the total to stay the sum of the rows, and with their
    // amount already rounded: three rows of 0.333 come in as 0.33 and total 0.99, as the paper
    // shows, not 1.00. The amount is read before the row is moved away.
    total += fila.importe;
    filas.push_back(std::move(fila));
}

std::vector<VentaArticuloCierre> VentasPorArticuloCierre(dao::Database& bd, const SeleccionVentasCierre& s)
{
    std::vector<VentaArticuloCierre> r;
    // Rows of one reference come together (one per currency, and one per
    // slice of a very long selection); the key joins them as the column's
    // collation does, without letter case.
    QMap<QString, size_t> porClave;
    // The engine orders the rows within one statement only, so several slices need the sort
    // further down.
    const bool variosTramos = s.tickets.size() > kTicketsPorLecturaVentas;
    LeerVentasAgrupadas(
        bd, s, "M.[Articulo]", "A.[Descripcion Corta], A.[Familia], A.[Referencia]",
        "[Articulos] AS A ON A.[Referencia]=G.[Clave]", [&](dao::Recordset& rs, double cantidad, double importe) {
            const QString referencia = rs.value(0).toString();
            const QString clave = referencia.toCaseFolded();
            const auto hallada = porClave.constFind(clave);
            // The first row of a reference settles its text and family; later ones, from another
            // currency or slice, only add their sums.
            if (hallada != porClave.cend()) {
                r[*hallada].cantidad += cantidad;
                r[*hallada].importe += importe;
                return;
            }
            VentaArticuloCierre v;
            v.referencia = referencia;
            v.cantidad = cantidad;
            v.importe = importe;
            const QString deLinea = rs.value(4).toString();
            // Column 7 is the article's own reference, null when the join found no article. A
            // combined reference takes the line's text even if the join found something, and gets
            // its family in the loop below.
            if (!TieneSignoMas(referencia) && !rs.value(7).isNull()) {
                const QString corta = rs.value(5).toString();
                v.descripcion = corta.isEmpty() ? deLinea : corta;
                // An article without a family leaves the field empty, which the family breakdown
                // tells apart from a family with code 0.
                if (!rs.value(6).isNull())
                    v.familia = rs.value(6).toInt();
            } else {
                v.descripcion = deLinea;
            }
            // The map keeps positions in `r`, not pointers, because the vector moves its elements
            // as it grows. The size is taken before the push, so it is the place the new row is
            // about to get.
            porClave.insert(clave, r.size());
            r.push_back(std::move(v));
        });
    // A reference first sold in the second slice was appended after all those of the first;
    // sorting by the same folded key restores one order over the whole selection.
    if (variosTramos)
        std::stable_sort(r.begin(), r.end(), [](const VentaArticuloCierre& a, const VentaArticuloCierre& b) {
            return a.referencia.toCaseFolded() < b.referencia.toCaseFolded();
        });
    // A combined reference belongs to the family of its leading article.
    for (VentaArticuloCierre& v : r) {
        if (!TieneSignoMas(v.referencia))
            continue;
        // For "001+007" the family is that of 001. If nothing stands before the sign, or the
        // article is unknown or has no family, the field stays empty and the amount ends in "Sin
        // familia".
        const QString cabeza = ExtraerAntesDeMas(v.referencia);
        if (cabeza.isEmpty())
            continue;
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Familia] FROM [Articulos] WHERE [Referencia]=?"),
                                             {cabeza}, dao::dbOpenForwardOnly);
        if (!rs.Eof() && !rs.value(0).isNull())
            v.familia = rs.value(0).toInt();
    }
    return r;
}

VentasCierre VentasArticulosCierre(dao::Database& bd, const SeleccionVentasCierre& s)
{
    VentasCierre v;
    v.ajustes = s.ajustes;
    v.cierre = s.cierre;
    const int decimales = DecimalesPrincipalVentas(s.ajustes);
    // Each article is rounded once, after its currencies and slices have been added together, so
    // these partial sums bring no rounding of their own.
    for (const VentaArticuloCierre& a : VentasPorArticuloCierre(bd, s))
        v.anotar({a.descripcion, a.cantidad, Redondear(a.importe, decimales)});
    return v;
}

VentasCierre VentasFamiliasCierre(dao::Database& bd, const SeleccionVentasCierre& s)
{
    struct Suma {
        double cantidad = 0, importe = 0;
    };
    QMap<qint32, Suma> porFamilia;
    Suma sinFamilia;
    // Kept apart from the sums because a sale and its refund can add up to zero, and the row has
    // to be printed even then.
    bool haySinFamilia = false;
    for (const VentaArticuloCierre& a : VentasPorArticuloCierre(bd, s)) {
        Suma* destino = &sinFamilia;
        if (a.familia)
            destino = &porFamilia[*a.familia];
        else
            haySinFamilia = true;
        destino->cantidad += a.cantidad;
        destino->importe += a.importe;
    }
    VentasCierre v;
    v.ajustes = s.ajustes;
    v.cierre = s.cierre;
    const int decimales = DecimalesPrincipalVentas(s.ajustes);
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Codigo], [Nombre] FROM [Familias] ORDER BY [Codigo]"),
                                         {}, dao::dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 codigo = rs.value(0).toInt();
        // take() removes the sums from the map and gives zeros for a code it does not hold. So a
        // family without sales still prints a row, and what is left after the loop belongs to
        // codes without a family record: with sums for 1, 2 and 9 and families 1 to 3, family 3
        // prints zero and 9 remains.
        const Suma suma = porFamilia.take(codigo);
        v.anotar({rs.value(1).toString(), suma.cantidad, Redondear(suma.importe, decimales)});
    }
    // Articles whose family code names no family are sold all the same.
    for (const Suma& suma : std::as_const(porFamilia)) {
        sinFamilia.cantidad += suma.cantidad;
        sinFamilia.importe += suma.importe;
        haySinFamilia = true;
    }
    // Printed after the named families, and rounded once over everything gathered in it.
    if (haySinFamilia)
        v.anotar({QStringLiteral("Sin familia"), sinFamilia.cantidad, Redondear(sinFamilia.importe, decimales)});
    return v;
}

VentasCierre VentasEmpleadosCierre(dao::Database& bd, const SeleccionVentasCierre& s)
{
    struct Suma {
        double cantidad = 0, importe = 0;
        QString nombre;
        bool existe = false;
    };
    // By the employee named on each line; a line without one counts as 0.
    QMap<qint32, Suma> porEmpleado;
    LeerVentasAgrupadas(bd, s, "Nz(M.[Empleado],0)", "E.[Nombre], E.[Codigo]",
                        "[Empleados] AS E ON E.[Codigo]=G.[Clave]",
                        [&](dao::Recordset& rs, double cantidad, double importe) {
                            // The entry is created with zeros on first use, and the rows of other
                            // currencies and slices add to it.
                            Suma& suma = porEmpleado[rs.value(0).toInt()];
                            suma.cantidad += cantidad;
                            suma.importe += importe;
                            // Column 6 is the employee's own code, null when the join found
                            // nobody; testing it rather than the name keeps an employee with an
                            // empty name among the existing ones.
                            if (!rs.value(6).isNull()) {
                                suma.existe = true;
                                suma.nombre = FormatearValor(rs.value(5));
                            }
                        });
    VentasCierre v;
    v.ajustes = s.ajustes;
    v.cierre = s.cierre;
    const int decimales = DecimalesPrincipalVentas(s.ajustes);
    // The map runs in ascending code order, so the rows come out sorted however many slices were
    // read.
    for (auto it = porEmpleado.cbegin(); it != porEmpleado.cend(); ++it) {
        QString texto;
        // The record is looked at before the code, so if an employee with code 0 exists the row
        // carries that name and not "Sin empleado". A code without a record prints as the bare
        // number, and its sales stay in the total.
        if (it->existe)
            texto = FormatearValor(it.key()) + QStringLiteral(" - ") + it->nombre;
        else if (it.key() == 0)
            texto = QStringLiteral("Sin empleado");
        else
            texto = FormatearValor(it.key());
        v.anotar({texto, it->cantidad, Redondear(it->importe, decimales)});
    }
    return v;
}

QString FilaDesgloseCierre(const QString& texto, const QString& cantidad, const QString& importe, int ancho)
{
    const auto aDerecha = [](const QString& t, int columna) {
        return t.size() >= columna ? t : QString(columna - t.size(), QLatin1Char(' ')) + t;
    };
    // An amount wider than its column keeps a blank before it, so it never
    // runs into the quantity.
    const QString cifras = (cantidad.isEmpty() ? QString() : aDerecha(cantidad, 6))
                           + (importe.size() > 9 ? QLatin1Char(' ') + importe : aDerecha(importe, 9));
    // With 34 characters, a quantity "3" and an amount "12.50" take 6 + 9, leaving 18 for the
    // text; an amount of ten characters takes 11 with its blank and leaves 17. The floor of 0 is
    // needed because left() returns the whole text for a negative length.
    const int sitio = std::max(0, int(ancho - 1 - cifras.size()));
    return texto.left(sitio).leftJustified(sitio, QLatin1Char(' ')) + QLatin1Char(' ') + cifras;
}

TrabajoTicket TrabajoVentasCierre(const DestinoCierre& d, const OpcionesImpresionCierre& opciones,
                                  const DatosInformeCierre& datos, DesgloseCierre clase, const VentasCierre& ventas)
{
    const MarcoVentasCierre& m = MarcoVentasDe(clase);
    const RutaTicket ruta = d.impresora.ruta;
    // Takes a layout that asks for it, a narrow destination and a print that does not go to a
    // port. It changes the composition width and the title's blanks, while the rows keep the
    // layout's own width.
    const bool estrecho = m.estrechaEnPagina && d.estrecho && !d.enPuerto();
    ComposicionCierre c(d, opciones, estrecho ? 27 : 40);

    QString titulo = QString::fromUtf8(m.titulo);
    int blancos = m.blancosPuerto;
    if (ruta == RutaTicket::Dibujada) {
        blancos = m.blancosDibujada;
        titulo += QString::fromUtf8(m.finTituloDibujada);
    } else if (ruta == RutaTicket::Cruda) {
        blancos = m.blancosCruda;
    }
    // Comes after the choice by route so that it overrides it.
    if (estrecho)
        blancos = 3;
    c.cabecera(datos, blancos, titulo);
    c.linea(ruta == RutaTicket::Cruda ? QStringLiteral(" ") : QString());
    c.linea(QString::fromUtf8(m.columnas));
    c.regla(QLatin1Char('-'));

    const AjustesImportes& aj = ventas.ajustes;
    const int decimales = DecimalesPrincipalVentas(aj);
    // An empty quantity makes the row drop those 6 columns instead of leaving them blank, so an
    // employee's text gets 35 - 1 - 9 = 25 characters.
    const bool conCantidad = clase != DesgloseCierre::Empleados;
    for (const FilaVentasCierre& f : ventas.filas)
        c.linea(FilaDesgloseCierre(f.texto, conCantidad ? TextoCantidadVentas(f.cantidad, aj) : QString(),
                                   FormatearImporte(f.importe, decimales), m.ancho));
    c.linea(LineaTotalCierre(QStringLiteral("Total:"), FormatearImporte(ventas.total, decimales), m.ancho));
    // Adds nothing when the breakdown carries no closing figures; the print then ends with its
    // total.
    for (const LineaConciliacionVentas& l : ConciliacionVentas(ventas))
        c.linea(LineaTotalCierre(l.rotulo, FormatearImporte(l.importe, decimales), m.ancho));
    c.regla(QLatin1Char('-'));
    // Employees feed 16 lines on the device route and 14 on the others; the other two prints feed
    // 12 on every route.
    const int avance = ruta == RutaTicket::Dispositivo ? m.avanceDispositivo : m.avance;
    c.lineas(avance, ruta == RutaTicket::Serie ? QString() : QStringLiteral(" "));
    return c.trabajo();
}

ResultadoImpresion ImprimirVentasArticulos(dao::Database& bd, const ModeloCierreCaja& modelo, const QString& caja,
                                           const OpcionesImpresionCierre& opciones)
{
    // The class picks only the frame and the function only the rows, so the two must be passed as
    // a pair: a mismatch would compile and print one breakdown under the title of another.
    return ImprimirVentasDeCierre(bd, modelo, caja, opciones, DesgloseCierre::Articulos, &VentasArticulosCierre);
}

ResultadoImpresion ImprimirVentasFamilias(dao::Database& bd, const ModeloCierreCaja& modelo, const QString& caja,
                                          const OpcionesImpresionCierre& opciones)
{
    return ImprimirVentasDeCierre(bd, modelo, caja, opciones, DesgloseCierre::Familias, &VentasFamiliasCierre);
}

ResultadoImpresion ImprimirVentasEmpleados(dao::Database& bd, const ModeloCierreCaja& modelo, const QString& caja,
                                           const OpcionesImpresionCierre& opciones)
{
    return ImprimirVentasDeCierre(bd, modelo, caja, opciones, DesgloseCierre::Empleados, &VentasEmpleadosCierre);
}

} // namespace brv
