/*
 * Composes the cash diary and its two summaries as one ticket job and prints it.
 * TrabajoResumenCaja turns the closing's data into lines for a given destination; the first
 * ImprimirResumenCaja resolves that destination and prints the job, and the second obtains the
 * data from the closing's model and calls the first.
 */
#include "cash/ResumenCaja.h"

#include "core/Reloj.h"

#include "core/modFormatos.h"

namespace brv {

TrabajoTicket TrabajoResumenCaja(const DestinoCierre& destino, const OpcionesImpresionCierre& opciones,
                                 const DatosInformeCierre& datos, bool SoloResumen, bool Completo)
{
    DestinoCierre d = destino;
    const RutaTicket ruta = d.impresora.ruta;
    // The port keeps the normal widths.
    if (d.enPuerto())
        d.estrecho = false;
    const bool cruda = ruta == RutaTicket::Cruda;
    // A raw job narrows the title, the header and the rows; the port and a
    // drawn page keep their normal forms.
    const bool filasEstrechas = cruda && d.estrecho;
    const bool diario = !SoloResumen;
    // Completo counts only together with SoloResumen; with SoloResumen false the result is the
    // diary whatever Completo holds.
    const bool completo = SoloResumen && Completo;
    // Built from the adjusted copy d, so the composer and the rule width see the same estrecho as
    // the rows below.
    ComposicionCierre c(d, opciones, d.anchoRegla());

    // Only the full summary changes the title; the daily summary is headed like the diary.
    const QString titulo = completo ? QStringLiteral("Resumen Completo") : QStringLiteral("Diario de Caja");
    int blancos = completo ? 11 : 13;
    if (cruda)
        blancos = d.estrecho ? (completo ? 3 : 4) : (completo ? 12 : 14);
    c.cabecera(datos, blancos, titulo);
    c.linea(cruda ? QStringLiteral(" ") : QString());
    if (diario) {
        c.linea(filasEstrechas ? QStringLiteral("Docum.  Numero      Imp") : QStringLiteral("Documento      Numero     Importe"));
        c.regla(QLatin1Char('-'));
    }
    // Without rows the totals are left out too: the report is then the heading, in a diary the
    // column titles, and the closing blank lines.
    if (!datos.filas.empty()) {
        if (diario) {
            for (const FilaInformeCierre& f : datos.filas) {
                // The kind is matched by its exact text. A closing with only other kinds of row
                // still prints its totals, because filas is not empty.
                if (f.documento != QLatin1String("Ticket de Venta"))
                    continue;
                // Any form of payment other than the exact text Efectivo is labelled as card.
                const bool efectivo = f.formaPago == QLatin1String("Efectivo");
                QString etiqueta = efectivo ? QStringLiteral("Ticket Efec.") : QStringLiteral("Ticket Tarj.");
                if (cruda)
                    etiqueta = d.estrecho ? (efectivo ? QStringLiteral(" FS. Efe") : QStringLiteral(" FS. Tar"))
                                          : (efectivo ? QStringLiteral("FS Efectivo.") : QStringLiteral(" FS Tarjeta."));
                // The width given here follows filasEstrechas: 8 goes with the short raw labels,
                // and 11 with both the wide raw labels and the normal ones.
                c.linea(FilaDocumentoCierre(etiqueta, f, filasEstrechas ? 8 : 11));
            }
        }
        const int b = d.anchoCuerpo();
        c.regla(QLatin1Char('-'));
        c.linea(QStringLiteral("Totales:"));
        // The caption and the amount share the index k, and a closing parenthesis is taken off the
        // amount's text; entry 12 is printed without this helper to keep its text whole.
        const auto total = [&](int k) {
            c.linea(LineaTotalCierre(datos.etiCampo[size_t(k)], QuitarParentesisFinal(datos.etiNombre[size_t(k)]), b));
        };
        for (const int k : kTotalesTicketsCierre)
            total(k);
        c.linea(LineaTotalCierre(QStringLiteral("Total Tickets:"), datos.totalTickets, b));
        if (completo) {
            for (const int k : kTotalesRegistrosCierre)
                total(k);
            // A count: printed as it reads.
            c.linea(LineaTotalCierre(datos.etiCampo[12], datos.etiNombre[12], b));
        }
        c.regla(QLatin1Char('-'));
    }
    c.lineas(12, ruta == RutaTicket::Serie ? QString() : QStringLiteral(" "));
    return c.trabajo();
}

ResultadoImpresion ImprimirResumenCaja(const DatosInformeCierre& datos, const OpcionesImpresionCierre& opciones,
                                       bool SoloResumen, bool Completo)
{
    // One destination serves both the composition and the printing, so the layout fits the device
    // that receives it.
    const DestinoCierre d = DestinoCierre::De(opciones);
    return ImprimirInformeCierre(d, TrabajoResumenCaja(d, opciones, datos, SoloResumen, Completo),
                                 QStringLiteral("Diario de caja ") + Ahora().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")));
}

ResultadoImpresion ImprimirResumenCaja(dao::Database& bd, const ModeloCierreCaja& modelo, const QString& caja,
                                       const OpcionesImpresionCierre& opciones, bool SoloResumen, bool Completo)
{
    return ImprimirDesdeCierre(bd, modelo, caja, [&](const DatosInformeCierre& datos) {
        return ImprimirResumenCaja(datos, opciones, SoloResumen, Completo);
    });
}

} // namespace brv
