#include "pos/BotonesLineaTicket.h"

#include "core/LimitesValores.h"
#include "core/modFormatos.h"

#include <cmath>

namespace brv {
namespace {

// An empty cell counts as 0; a cell that holds anything else must be a number.
std::optional<double> numeroDeCeldaLinea(const QString& celda)
{
    if (celda.trimmed().isEmpty())
        return 0.0;
    return LeerNumeroRegional(celda);
}

// Whole units for the log: to the nearest, halves to the even neighbour.
double unidadesEnterasLinea(double valor) { return std::nearbyint(valor); }

// The typed number and the line's quantity and price, all numbers; nothing
// when the typed text is empty or no number within the bound of its kind,
// or the line's cells are no numbers.
struct NumerosLinea {
    double tecleado, cantidad, precio;
};
std::optional<NumerosLinea> leerNumerosLinea(const LineaEnPantalla& linea, const QString& tecleado, ClaseCifra clase)
{
    const std::optional<double> t = tecleado.isEmpty() ? std::nullopt : LeerCifraTecleada(tecleado, clase);
    const std::optional<double> cantidad = numeroDeCeldaLinea(linea.Cantidad);
    const std::optional<double> precio = numeroDeCeldaLinea(linea.Precio);
    if (!t || !cantidad || !precio)
        return std::nullopt;
    return NumerosLinea{*t, *cantidad, *precio};
}

// The cell's new text and the log row, its quantity in whole units.
CambioLinea cambioLinea(QString celda, std::optional<FilaLogTicket> log)
{
    if (log)
        log->Cantidad = unidadesEnterasLinea(log->Cantidad);
    return {std::move(celda), std::move(log)};
}

} // namespace

std::optional<CambioLinea> CambiarCantidadLinea(const LineaEnPantalla& linea, const QString& tecleado,
                                                const ContextoLogLinea& contexto)
{
    const std::optional<NumerosLinea> n = leerNumerosLinea(linea, tecleado, ClaseCifra::Cantidad);
    if (!n)
        return std::nullopt;
    return cambioLinea(FormatearValor(n->tecleado, 3),
                       LogUnidadesCambiadas(contexto.Camarero, contexto.Ticket, linea.Referencia, linea.Descripcion,
                                            n->cantidad, n->tecleado, n->precio));
}

std::optional<CambioLinea> CambiarPrecioLinea(const LineaEnPantalla& linea, const QString& tecleado,
                                              const ContextoLogLinea& contexto, int monedaPrincipal)
{
    const std::optional<NumerosLinea> n = leerNumerosLinea(linea, tecleado, ClaseCifra::Importe);
    if (!n)
        return std::nullopt;
    return cambioLinea(FormatearValor(n->tecleado, monedaPrincipal),
                       LogPrecioCambiado(contexto.Camarero, contexto.Ticket, linea.Referencia, linea.Descripcion,
                                         n->cantidad, n->precio, n->tecleado));
}

FilaLogTicket LogLineaBorrada(const LineaEnPantalla& linea, const ContextoLogLinea& contexto)
{
    return LogLineaEliminada(contexto.Camarero, contexto.Ticket, linea.Referencia, linea.Descripcion,
                             numeroDeCeldaLinea(linea.Precio).value_or(0), numeroDeCeldaLinea(linea.Importe).value_or(0));
}

std::optional<int> FilaAlSubir(int filas, int actual)
{
    if (filas > 1 && actual >= 2)
        return actual - 1;
    return std::nullopt;
}

std::optional<int> FilaAlBajar(int filas, int actual)
{
    if (filas > 1 && actual + 1 < filas)
        return actual + 1;
    return std::nullopt;
}

bool CampoConTeclado(int campoActual) { return campoActual >= 20 && campoActual <= 23; }

} // namespace brv
