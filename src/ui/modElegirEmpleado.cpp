/*
 * Reads the employees to offer and computes a grid of buttons for them, split into pages, with the
 * window size that encloses it. DisponerEmpleados works only from a count and an optional ticket
 * screen geometry, so the button at index i belongs to the employee at index i of the list read.
 * The geometry comes through a function registered beforehand and asked anew at each call.
 */
#include "ui/modElegirEmpleado.h"

#include "core/modFormatos.h"

namespace brv {
namespace {

ProveedorGeometriaTicket& Proveedor()
{
    static ProveedorGeometriaTicket p;
    return p;
}

constexpr int kMargen = 100;

} // namespace

QString EmpleadoTactil::CodigoTexto() const { return FormatearValor(codigo); }

QString EmpleadoTactil::Etiqueta() const { return CodigoTexto() + QStringLiteral(" - ") + nombre; }

std::vector<EmpleadoTactil> LeerEmpleadosTactiles(dao::Database& bd)
{
    std::vector<EmpleadoTactil> r;
    // A row whose flag is null fails the =0 test as well, so it gets no button.
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Codigo],[Nombre],[Archivo Imagen] FROM [Empleados] "
                       "WHERE [No Mostrar en Tickets]=0 ORDER BY [Codigo]"),
        dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs.value(0), FormatearValor(rs.value(1)), rs.value(2).toString()});
    return r;
}

void RegistrarGeometriaPantallaTicket(ProveedorGeometriaTicket proveedor) { Proveedor() = std::move(proveedor); }

std::optional<GeometriaPantallaTicket> GeometriaPantallaTicketActual()
{
    // Calling an empty std::function throws, so with no provider registered the answer is simply
    // no geometry.
    return Proveedor() ? Proveedor()() : std::nullopt;
}

DisposicionEmpleados DisponerEmpleados(int cantidad, const std::optional<GeometriaPantallaTicket>& ticket,
                                       int anchoDiseno, int filasPorPagina)
{
    DisposicionEmpleados d;
    const int paso = kMargen + kAnchoBotonEmpleado;
    const int pasoFila = kMargen + kAltoBotonEmpleado;
    // As many buttons per row as end inside the window.
    const int porFila = std::max(1, anchoDiseno / paso);
    // With the default sizes 10170 / 1105 gives 9 buttons a row and 45 a page; employee index 50
    // falls on page 1, sixth in the top row, at x 5625.
    const int porPagina = porFila * std::max(1, filasPorPagina);
    for (int i = 0; i < cantidad; ++i) {
        const int enPagina = i % porPagina;
        d.botones.emplace_back(kMargen + (enPagina % porFila) * paso, kMargen + (enPagina / porFila) * pasoFila,
                               kAnchoBotonEmpleado, kAltoBotonEmpleado);
        d.pagina.push_back(i / porPagina);
    }
    d.paginas = cantidad == 0 ? 1 : (cantidad + porPagina - 1) / porPagina;
    if (cantidad == 0) {
        // No employee: the designed size, centred, and the ticket screen is not consulted.
        d.cliente = QSize(anchoDiseno, 3930);
        return d;
    }
    // The height follows the fullest page: 50 employees need six rows, but the window is sized for
    // five.
    const int filas = std::min(filasPorPagina, (cantidad + porFila - 1) / porFila);
    d.cliente.setHeight(kMargen + filas * pasoFila + kAltoBarraEmpleados);
    const bool unaFila = cantidad <= porFila;
    d.cliente.setWidth(unaFila ? cantidad * paso + 2 * kMargen : anchoDiseno);
    if (ticket) {
        d.arriba = ticket->arriba + ticket->arribaBotonEmpleado;
        // A single row narrower than the article tabs is widened to them and lined up with their
        // left edge; otherwise izquierda stays unset.
        if (unaFila && ticket->anchoPestanas > d.cliente.width()) {
            d.cliente.setWidth(ticket->anchoPestanas);
            d.izquierda = ticket->izquierda + ticket->izquierdaPestanas;
        }
    }
    return d;
}

} // namespace brv
