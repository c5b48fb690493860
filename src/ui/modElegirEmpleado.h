#pragma once
// The touch employee picker's rules, apart from its window: which employees
// get a button, where each button goes (pages when they do not all fit),
// and where the window stands against the ticket screen.
//
// Positions are in twips (15 to the pixel). A button is 1005 by 1095 with a
// 100 margin, so a row holds as many as fit inside the window's width; rows
// beyond the page's height go to the next page, so every employee has a
// button whatever his code.

#include "platform/dao/Dao.h"

#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace brv {

struct EmpleadoTactil {
    QVariant codigo;
    QString nombre;
    QString archivoImagen;   // as stored; "" when none
    // "code - name", the button's tooltip.
    QString Etiqueta() const;
    // The code as plain digits: what a press hands back.
    QString CodigoTexto() const;
};

// Employees shown on the point of sale, in code order.
std::vector<EmpleadoTactil> LeerEmpleadosTactiles(dao::Database& bd);

// Where the ticket screen's parts stand, in twips: its window, the top of
// its employee button and its article tabs. The ticket screen (or a
// setting) provides them; the picker never opens a ticket screen for this.
struct GeometriaPantallaTicket {
    int izquierda = 0, arriba = 0;
    int arribaBotonEmpleado = 0;
    int izquierdaPestanas = 0, anchoPestanas = 0;
};
using ProveedorGeometriaTicket = std::function<std::optional<GeometriaPantallaTicket>()>;
void RegistrarGeometriaPantallaTicket(ProveedorGeometriaTicket proveedor);
std::optional<GeometriaPantallaTicket> GeometriaPantallaTicketActual();

inline constexpr int kAnchoBotonEmpleado = 1005;
inline constexpr int kAltoBotonEmpleado = 1095;
inline constexpr int kAnchoDisenoEmpleados = 10170;
inline constexpr int kAltoBarraEmpleados = 690;
inline constexpr int kFilasPorPaginaEmpleados = 5;

struct DisposicionEmpleados {
    std::vector<QRect> botones;   // one per employee, inside its page
    std::vector<int> pagina;      // page of each, from 0
    int paginas = 1;
    QSize cliente;                // the window's inner size
    // Where the window stands, when the ticket screen says so (else centred).
    std::optional<int> arriba;
    std::optional<int> izquierda;
};

DisposicionEmpleados DisponerEmpleados(int cantidad, const std::optional<GeometriaPantallaTicket>& ticket,
                                       int anchoDiseno = kAnchoDisenoEmpleados,
                                       int filasPorPagina = kFilasPorPaginaEmpleados);

} // namespace brv
