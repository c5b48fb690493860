/*
 * Keeps one shared set of format settings, which the separator loading writes and the decimal
 * lookup reads.
 */
#include "core/AjustesFormato.h"

#include "platform/settings/Configuracion.h"

#include <QLocale>

namespace brv {

AjustesFormatoEmpresa& AjustesFormato()
{
    // Created with its defaults on the first call; callers share this object, so a change reaches
    // them all.
    static AjustesFormatoEmpresa ajustes;
    return ajustes;
}

void CargarSeparadoresRegionales()
{
    AjustesFormatoEmpresa& a = AjustesFormato();
    if (LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("NoConfiguracionRegional")) == QLatin1String("Si")) {
        const QLocale local = QLocale::system();
        a.separadorDecimal = local.decimalPoint().at(0);
        // A locale may have no grouping sign; at(0) on an empty text would be out of range, so a
        // null QChar stands for none.
        a.separadorMiles = local.groupSeparator().isEmpty() ? QChar() : local.groupSeparator().at(0);
    } else {
        a.separadorDecimal = QLatin1Char(',');
        a.separadorMiles = QLatin1Char('.');
    }
}

int DecimalesDeTipo(int tipo)
{
    const AjustesFormatoEmpresa& a = AjustesFormato();
    switch (tipo) {
    // Kind 4 gives 2 until the settings change; kind 7 gives -1.
    case 1: return a.NumDecimalesPesetas;
    case 2: return a.NumDecimalesEuros;
    case 3: return a.NumDecimalesCantidades;
    case 4: return a.NumDecimalesDescuento;
    case 5: return a.NumDecimalesTotalDocumento;
    case 6: return a.NumDecimalesCantidadTicket;
    default: return -1;
    }
}

} // namespace brv
