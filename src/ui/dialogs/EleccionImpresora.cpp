/*
 * Puts a chosen set of print settings on a QPrinter one at a time and collects the names of those
 * refused, so one refusal does not hold back the rest.
 */
#include "ui/dialogs/EleccionImpresora.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace brv {
namespace {

QPrinter::DuplexMode modoQt(DobleCara d)
{
    switch (d) {
    case DobleCara::No: return QPrinter::DuplexNone;
    case DobleCara::BordeLargo: return QPrinter::DuplexLongSide;
    case DobleCara::BordeCorto: return QPrinter::DuplexShortSide;
    }
    return QPrinter::DuplexNone;
}

} // namespace

QStringList AplicarEleccionImpresora(QPrinter& p, const EleccionImpresora& e)
{
    // Each setting is put and read back: a printer that cannot take it
    // keeps what it had.
    QStringList rechazadas;
    // A count below 1 is skipped and not reported as refused, so the printer keeps its own.
    if (e.copias >= 1) {
        p.setCopyCount(e.copias);
        if (p.copyCount() != e.copias)
            rechazadas << QStringLiteral("copias");
    }
    p.setDuplex(modoQt(e.dobleCara));
    if (p.duplex() != modoQt(e.dobleCara))
        rechazadas << QStringLiteral("doble cara");
    if (!p.setPageOrientation(e.apaisada ? QPageLayout::Landscape : QPageLayout::Portrait))
        rechazadas << QStringLiteral("orientación");
    if (e.papel.isValid() && !p.setPageSize(e.papel))
        rechazadas << QStringLiteral("papel");
    if (e.calidad > 0) {
        // The resolution is checked before it is set. An empty list says nothing about what is
        // supported, so the value is then set unchecked.
        const QList<int> admitidas = QPrinterInfo(p).supportedResolutions();
        if (!admitidas.isEmpty() && !admitidas.contains(e.calidad))
            rechazadas << QStringLiteral("calidad");
        else
            p.setResolution(e.calidad);
    }
    return rechazadas;
}

} // namespace brv
