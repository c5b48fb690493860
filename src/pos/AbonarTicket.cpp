/*
 * Turns a ticket into its refund in two steps. AbonarLineasTicket only reads the grid and works
 * out new quantities and log rows; AplicarAbonoLineas then stores the rows and changes the grid.
 * The plan refers to lines by row number, so no row may be added, removed or moved between the two
 * calls.
 */
#include "pos/AbonarTicket.h"

#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "pos/LineasTicket.h"

#include <cmath>

namespace brv {

namespace {
// The kind of FormatearValor for a ticket quantity.
constexpr int kTipoCantidadAbono = 6;
} // namespace

QString CantidadAbonada(const QString& cantidad)
{
    const double q = ConvertirTextoASingle(cantidad);
    const QString magnitud = FormatearValor(std::fabs(q), kTipoCantidadAbono);
    // A negative quantity is already reversed by dropping its sign: -3 gives 3.
    if (q < 0)
        return magnitud;
    // The value as shown, made negative; a zero stays a plain zero.
    const double negativa = -ConvertirTextoASingle(magnitud);
    return FormatearValor(negativa == 0 ? 0.0 : negativa, kTipoCantidadAbono);
}

AbonoLineasTicket AbonarLineasTicket(const ModeloRejillaTicket& lineas, qint32 camarero, qint32 ticket)
{
    AbonoLineasTicket abono;
    // Starts at 1, so row 0 is never treated as a line.
    for (int fila = 1; fila < lineas.Rows(); ++fila) {
        if (!EsLineaTicket(lineas, fila))
            continue;
        const QString anterior = lineas.Celda(fila, ColCantidad);
        const QString nueva = CantidadAbonada(anterior);
        abono.cantidades.emplace_back(fila, nueva);
        // Both quantities are read back from cell text, so the log compares the figures as the
        // grid holds them. No row comes back when the change needs none.
        if (auto registro = LogUnidadesCambiadas(camarero, ticket, lineas.Celda(fila, ColArticulo),
                                                 lineas.Celda(fila, ColDescripcion), ConvertirTextoASingle(anterior),
                                                 ConvertirTextoASingle(nueva),
                                                 ConvertirTextoADouble(lineas.Celda(fila, ColPrecio))))
            abono.registros.push_back(*registro);
    }
    return abono;
}

void AplicarAbonoLineas(dao::Database& bd, ModeloRejillaTicket& lineas, const AbonoLineasTicket& abono)
{
    bd.Transaccion([&] {
        for (const FilaLogTicket& registro : abono.registros)
            registrarLogTicket(registro);
    });
    // Reached only if the transaction did not throw.
    for (const auto& [fila, cantidad] : abono.cantidades)
        lineas.setCelda(fila, ColCantidad, cantidad);
}

} // namespace brv
