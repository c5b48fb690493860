/*
 * Runs the checks of a ticket in a fixed order and returns the message of the first that fails, so
 * the user sees one reason at a time. Checks on the ticket's own values come first; the lookups of
 * till, customer and employees in the database come last and run only for a ticket that passed the
 * rest. Figures go through small tables pairing each value with its Spanish name, gender and kind
 * of bound, which supply both the test and the wording.
 */
#include "pos/ComprobarTicket.h"

#include "core/LimitesValores.h"
#include "platform/dao/Dao.h"

#include <cmath>
#include <limits>

namespace brv {

namespace {

// A figure of the ticket: its name with its article, whether that is
// feminine, and its kind of bound.
struct Cifra {
    const char* campo;
    bool femenino;
    ClaseCifra clase;
};

// Header figures leave the line at its default of 0; line figures pass their grid row so that the
// message can name it.
std::optional<QString> comprobar(double valor, const Cifra& c, int linea = 0)
{
    if (CifraValida(valor, c.clase))
        return std::nullopt;
    return TextoCifraNoValida(QString::fromUtf8(c.campo), c.femenino, linea);
}

std::optional<QString> comprobarCifras(const TicketAGuardar& t)
{
    using C = ClaseCifra;
    const std::pair<double, Cifra> cabecera[] = {
        {t.Entrega, {"La entrega", true, C::Importe}},
        {t.DescuentoPP, {"El descuento por pronto pago", false, C::Porcentaje}},
        {t.PorcentajePropina, {"El porcentaje de propina", false, C::Porcentaje}},
        {t.ImportePropina, {"El importe de la propina", false, C::Importe}},
        {t.Total, {"El total del ticket", false, C::Importe}},
    };
    for (const auto& [valor, c] : cabecera)
        if (auto m = comprobar(valor, c))
            return m;
    // Payment amounts are named by their place counted from 1, so the entry at index 0 is reported
    // as number 1.
    for (size_t i = 0; i < t.Entregas.size(); ++i)
        if (!CifraValida(t.Entregas[i], C::Importe))
            return QStringLiteral("El importe de la forma de pago %1 no es válido.").arg(i + 1);
    for (const LineaTicketAGuardar& l : t.Lineas) {
        // The product is tested as well because a quantity and a price can each be within bounds
        // while their product is not. It comes last, so a bad factor is reported under its own
        // name first.
        const std::pair<double, Cifra> cifras[] = {
            {l.Cantidad, {"La cantidad", true, C::Cantidad}},
            {l.Precio, {"El precio", false, C::Importe}},
            {l.Descuento, {"El descuento", false, C::Porcentaje}},
            {l.IVA, {"El IVA", false, C::Porcentaje}},
            {l.Coste, {"El coste", false, C::Importe}},
            // What the line sells for, before its discount.
            {l.Cantidad * l.Precio, {"El importe", false, C::Importe}},
        };
        for (const auto& [valor, c] : cifras)
            if (auto m = comprobar(valor, c, l.Fila))
                return m;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> MotivoTicketNoValido(dao::Database& bd, const TicketAGuardar& t)
{
    // The number must fit a signed 32-bit integer: 0 and anything above 2147483647 are refused.
    if (t.Numero < 1 || t.Numero > std::numeric_limits<qint32>::max())
        return QStringLiteral("El número de ticket %1 no es válido.").arg(t.Numero);
    if (!t.Momento.isValid() || !FechaValida(t.Momento.date()))
        return QStringLiteral("La fecha del ticket no es válida.");
    if (auto m = comprobarCifras(t))
        return m;
    if (!TextoValido(t.Notas))
        return TextoConCaracterNoValido(QStringLiteral("La nota del ticket"));
    for (const LineaTicketAGuardar& l : t.Lineas) {
        if (!TextoValido(l.Articulo))
            return TextoConCaracterNoValido(QStringLiteral("El artículo"), l.Fila);
        if (!TextoValido(l.Descripcion))
            return TextoConCaracterNoValido(QStringLiteral("La descripción"), l.Fila);
    }
    // A parked ticket may be empty.
    if (!t.Aplazado && t.Lineas.empty())
        return QStringLiteral("El ticket no tiene ninguna línea: solo se puede aplazar.");
    if (!ExisteCodigo(bd, QStringLiteral("Cajas"), t.Caja))
        return QStringLiteral("La caja %1 no existe.").arg(t.Caja);
    // Customer 0 means none and skips the lookup; the same holds for a line's employee below.
    if (t.Cliente != 0 && !ExisteCodigo(bd, QStringLiteral("Clientes"), t.Cliente))
        return QStringLiteral("El cliente %1 no existe.").arg(t.Cliente);
    for (const LineaTicketAGuardar& l : t.Lineas)
        if (l.Empleado != 0 && !ExisteCodigo(bd, QStringLiteral("Empleados"), l.Empleado))
            return QStringLiteral("El empleado %1 de la línea %2 no existe.").arg(l.Empleado).arg(l.Fila);
    return std::nullopt;
}

} // namespace brv
