/*
 * Asks the user for a printer and settings, and can make the answer the program's printer.
 * mostrarDialogoImpresora builds a proposal, hands it to the dialog put in place through
 * FijarDialogoImpresora or else to Qt's own, and tries the answer on a temporary QPrinter.
 * Settings refused there go back to their defaults before the choice reaches the caller.
 * ElegirImpresoraPrograma then wraps the choice in a print surface.
 */
#include "ui/dialogs/ModCmnDlg.h"

#include "core/Dialogos.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"

#include <QPrintDialog>
#include <QPrinter>

namespace brv {
namespace {

DobleCara dobleCaraDe(QPrinter::DuplexMode modo)
{
    switch (modo) {
    case QPrinter::DuplexLongSide: return DobleCara::BordeLargo;
    case QPrinter::DuplexShortSide: return DobleCara::BordeCorto;
    // Any other mode, DuplexAuto included, counts as single-sided, because DobleCara has no value
    // for it.
    default: return DobleCara::No;
    }
}

QPrinter::DuplexMode modoDe(DobleCara d)
{
    switch (d) {
    case DobleCara::BordeLargo: return QPrinter::DuplexLongSide;
    case DobleCara::BordeCorto: return QPrinter::DuplexShortSide;
    case DobleCara::No: break;
    }
    return QPrinter::DuplexNone;
}

// The system's print dialog.
std::optional<EleccionImpresora> dialogoQt(const PropuestaImpresora& propuesta)
{
    if (!HayImpresorasInstaladas())
        return std::nullopt;
    QPrinter impresora(QPrinter::HighResolution);
    if (!propuesta.impresora.isEmpty())
        impresora.setPrinterName(propuesta.impresora);
    impresora.setPageOrientation(propuesta.apaisada ? QPageLayout::Landscape : QPageLayout::Portrait);
    impresora.setDuplex(modoDe(propuesta.dobleCara));
    impresora.setCopyCount(propuesta.copias);
    QPrintDialog dialogo(&impresora);
    // The dialog writes the user's changes into impresora, so the choice is read back from that
    // printer after acceptance.
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    EleccionImpresora e;
    e.impresora = impresora.printerName();
    e.copias = impresora.copyCount();
    e.dobleCara = dobleCaraDe(impresora.duplex());
    e.apaisada = impresora.pageLayout().orientation() == QPageLayout::Landscape;
    e.papel = impresora.pageLayout().pageSize();
    e.calidad = impresora.resolution();
    return e;
}

DialogoImpresora& dialogoFijado()
{
    // The static lives inside the function, so it is built on first use and exists even for a
    // caller that runs during static initialisation.
    static DialogoImpresora d;
    return d;
}

} // namespace

DialogoImpresora FijarDialogoImpresora(DialogoImpresora dialogo)
{
    // After the swap the parameter holds the former dialog, which the caller can keep and put back
    // later. Passing an empty function brings back Qt's dialog.
    std::swap(dialogoFijado(), dialogo);
    return dialogo;
}

bool mostrarDialogoImpresora(int /*flags*/, int copias, EleccionImpresora& eleccion)
{
    PropuestaImpresora propuesta;
    const QString actual = ImpresoraPrograma().nombre();
    propuesta.impresora = actual.isEmpty() ? ImpresoraPredeterminada() : actual;
    propuesta.copias = copias;
    const std::optional<EleccionImpresora> elegida =
        dialogoFijado() ? dialogoFijado()(propuesta) : dialogoQt(propuesta);
    // On cancel the caller's eleccion stays untouched, since it is assigned only at the end.
    if (!elegida)
        return false;

    // Tried on the chosen printer: what it refuses stays out of the choice.
    EleccionImpresora e = *elegida;
    QPrinter prueba(QPrinter::HighResolution);
    prueba.setPrinterName(e.impresora);
    const QStringList rechazadas = AplicarEleccionImpresora(prueba, e);
    if (!rechazadas.isEmpty()) {
        // The names tested here must match, letter for letter, those AplicarEleccionImpresora
        // reports. If 3 copies and the paper are refused, copias returns to 1 and papel becomes
        // invalid, which a later application skips.
        const EleccionImpresora porDefecto;
        if (rechazadas.contains(QStringLiteral("copias")))
            e.copias = porDefecto.copias;
        if (rechazadas.contains(QStringLiteral("doble cara")))
            e.dobleCara = porDefecto.dobleCara;
        if (rechazadas.contains(QStringLiteral("orientación")))
            e.apaisada = porDefecto.apaisada;
        if (rechazadas.contains(QStringLiteral("papel")))
            e.papel = porDefecto.papel;
        if (rechazadas.contains(QStringLiteral("calidad")))
            e.calidad = porDefecto.calidad;
        Mensaje(QStringLiteral("La impresora %1 no admite y no se aplicará: %2.")
                    .arg(e.impresora, rechazadas.join(QStringLiteral(", "))),
                Botones::Aceptar, Icono::Exclamacion);
    }
    eleccion = e;
    return true;
}

bool ElegirImpresoraPrograma()
{
    EleccionImpresora eleccion;
    eleccion.impresora = ImpresoraPrograma().nombre();
    if (!mostrarDialogoImpresora(0, 1, eleccion))
        return false;
    // The lambda holds its own copy of eleccion, so it stays usable after this function returns.
    // Its list of refusals can be dropped because the trial has already reset and reported them.
    FijarImpresoraPrograma(SuperficieImpresion::EnImpresora(
        eleccion.impresora, [eleccion](QPrinter& p) { AplicarEleccionImpresora(p, eleccion); }));
    return true;
}

} // namespace brv
