/*
 * Decides what the ticket screen's print and view buttons do, moves a stored ticket to another
 * station and pays expenses out of the cash machine. An expense goes one way: typed text to cents,
 * cents to the machine, and a record only once the machine has accepted.
 */
#include "pos/UtilidadesTicket.h"

#include "cash/ModIngresosGastos.h"
#include "cash/devices/ModCashGuard.h"
#include "core/LimitesValores.h"
#include "core/ModGlobales.h"
#include "core/ModNumeracion.h"
#include "core/Reloj.h"
#include "core/modFormatos.h"

#include <cmath>
#include <limits>

namespace brv {

ImpresionBoton DecidirImpresionBoton(EstadoTicket estado, bool imprimirAplazados)
{
    if (estado == EstadoTicket::Cerrado)
        return ImpresionBoton::Imprimir;
    if (estado == EstadoTicket::Aplazado)
        return imprimirAplazados ? ImpresionBoton::Imprimir : ImpresionBoton::Nada;
    return ImpresionBoton::SoloCerrados;
}

VistaMasDatos SiguienteVistaMasDatos(const QString& tagActual)
{
    // An empty tag counts as "0". The caption names the view the next press brings, so tag "1"
    // hides the articles and offers them back.
    if (tagActual.isEmpty() || tagActual == QLatin1String("0"))
        return {QStringLiteral("1"), QStringLiteral("Ver TPV Táctil"), false};
    return {QStringLiteral("0"), QStringLiteral("Ver Otros Datos"), true};
}

bool CambiarPuestoTicketGuardado(dao::Database& bd, const QString& tablaCabecera, qint64 numero, qint32 puesto)
{
    // The number of rows changed is the answer; a NULL series and an empty one both count as not
    // issued.
    return bd.Transaccion([&] {
        return bd.Execute(QStringLiteral("UPDATE [") + tablaCabecera
                              + QStringLiteral("] SET [Puesto] = ? WHERE [Numero] = ? AND ([SerieE] IS NULL OR [SerieE] = '')"),
                          {puesto, numero})
               > 0;
    });
}

std::optional<qint32> CentimosGasto(const QString& importe)
{
    // The leading "0" makes empty text read as 0, which the next test rejects; written negated, it
    // rejects NaN too. The 32-bit bound comes before the cast, which could otherwise overflow.
    // 1.125 gives 112.5, hence 112 cents.
    const double valor = ConvertirTextoASingle(QStringLiteral("0") + importe);
    // Within the bound of an amount and of the machine's whole cents.
    if (!(valor > 0) || !CifraValida(valor, ClaseCifra::Importe)
        || valor * 100 > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    // Whole cents, halves to the even one as the program's conversions round.
    return static_cast<qint32>(std::nearbyint(valor * 100));
}

std::optional<QString> PagarGastoCashGuard(dao::Database& bd, frmCashGuard& maquina, const GastoCashGuard& gasto)
{
    const std::optional<qint32> centimos = CentimosGasto(gasto.Importe);
    if (!centimos)
        return std::nullopt;
    // Filled before the click, which takes no arguments: 1250 cents go in as "-1250".
    maquina.TxtDeuda = QStringLiteral("-") + QString::number(*centimos);
    maquina.txtNumFactura = QStringLiteral("Gasto");
    maquina.txtMensaje = gasto.Texto;
    if (!maquina.cmdPagar_Click())
        return std::nullopt;
    const QDateTime ahora = Ahora();
    const ClaseMovimientoCaja& clase = ClaseGastos();
    return TomarNumeroSerie(bd, clase.tabla, 99, [&](dao::Recordset& rs) {
        rs.setValue(QStringLiteral("Fecha"), QDateTime(ahora.date(), QTime(0, 0)));
        rs.setValue(QStringLiteral("Moneda"), MonedaPrincipal);
        // Taken from the cents asked of the machine, so record and pay-out agree.
        rs.setValue(QStringLiteral("Importe"), *centimos / 100.0);
        rs.setValue(QStringLiteral("Caja"), gasto.Caja);
        rs.setValue(QStringLiteral("Causante"), gasto.Causante.left(40));
        rs.setValue(QStringLiteral("Descripcion"), gasto.Texto.left(40));
        rs.setValue(QStringLiteral("Observaciones"), gasto.Texto);
        rs.setValue(QStringLiteral("Historico"), kMovimientoAbierto);
    });
}

} // namespace brv
