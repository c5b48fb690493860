// The closing window's run and prints: the Z closing of the list shown, the
// X and Z reports, the cash diary and the summaries, the sales breakdowns
// and the reprint of the listed tickets, each over the closing the window's
// model holds. The window prints the Z report and asks for the
// LROE batch itself once the run has stored the closing, so the run is given
// neither.

#include "cash/CerrarCaja.h"
#include "cash/ImprimirCierreCaja.h"
#include "cash/ReimprimirTicketsCierre.h"
#include "cash/ResumenCaja.h"
#include "cash/VentasCierre.h"
#include "cash/ventanas/frmCierreCaja.h"
#include "compliance/ServicioLroe.h"
#include "core/Dialogos.h"
#include "core/ImprimirListas.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace brv {

namespace {

// A print that did not go out is said, never passed over (a ticket port
// that failed its check has said so already), under `aviso` and with why.
bool AvisarImpresionCierre(const ResultadoImpresion& r,
                           const QString& aviso = QStringLiteral("No se ha podido imprimir."))
{
    if (r.correcta()) {
        if (!r.fichero.isEmpty())
            Mensaje(TextoImpresoEnPdf(r.fichero, r.sinImpresora), Botones::Aceptar, Icono::Informacion);
        return true;
    }
    if (r.avisado || r.error == AvisoImpresoraTicketDesconectada)
        return false;
    Mensaje(aviso + QLatin1Char('\n') + r.error, Botones::Aceptar, Icono::Exclamacion);
    return false;
}

} // namespace

void frmCierreCaja::ConectarProcesosCierre()
{
    // The printer's font and size as the window's printer box sets them.
    const auto opcionesImpresion = [this] {
        OpcionesImpresionCierre o;
        if (comFuente)
            o.fuente = comFuente->currentText();
        if (updownTamano)
            o.tamano = updownTamano->value();
        o.archivoPdf = enArchivoPdf();
        return o;
    };
    const auto caja = [this] { return etiNombre.count(0) && etiNombre[0] ? etiNombre[0]->text() : QString::number(CajaActual); };

    ejecutarCierreZ = [this] {
        OpcionesCierre o;
        o.leerAjustes();
        o.txtImporteCaja = txtImporteCaja->text();
        o.txtEmpleado = txtEmpleado->text();
        o.titulo = windowTitle();
        o.lroe = false; // the window asks for the batch after the run
        const ResultadoCierre r = CerrarCaja(BaseDatosEmpresaAbierta, modelo_, o);
        if (!r.ok)
            return false;
        NumeroCierre = r.NumeroCierre;
        txtImporteCaja->setText(r.txtImporteCaja);
        return true;
    };
    imprimirInformeCierre = [this, opcionesImpresion, caja](bool esZ) {
        return AvisarImpresionCierre(ImprimirCierreCaja(BaseDatosEmpresaAbierta, modelo_, caja(), opcionesImpresion(),
                                                        false, esZ ? QStringLiteral("Z") : QStringLiteral("X"),
                                                        esZ ? NumeroCierre : 0));
    };
    const auto informeX = [this, opcionesImpresion, caja](bool soloResumen) {
        return [this, opcionesImpresion, caja, soloResumen] {
            AvisarImpresionCierre(ImprimirCierreCaja(BaseDatosEmpresaAbierta, modelo_, caja(), opcionesImpresion(),
                                                     soloResumen, QStringLiteral("X")));
        };
    };
    const auto resumen = [this, opcionesImpresion, caja](bool soloResumen, bool completo) {
        return [this, opcionesImpresion, caja, soloResumen, completo] {
            AvisarImpresionCierre(ImprimirResumenCaja(BaseDatosEmpresaAbierta, modelo_, caja(), opcionesImpresion(),
                                                      soloResumen, completo));
        };
    };
    imprimirListado[3] = informeX(false);
    imprimirListado[6] = informeX(true);
    imprimirListado[4] = resumen(false, false); // the cash diary
    imprimirListado[7] = resumen(true, false);  // the daily summary
    imprimirListado[10] = resumen(true, true);  // the full summary
    using Desglose = ResultadoImpresion (*)(dao::Database&, const ModeloCierreCaja&, const QString&,
                                            const OpcionesImpresionCierre&);
    const auto desglose = [this, opcionesImpresion, caja](Desglose imprimir) {
        return [this, opcionesImpresion, caja, imprimir] {
            AvisarImpresionCierre(imprimir(BaseDatosEmpresaAbierta, modelo_, caja(), opcionesImpresion()),
                                  QStringLiteral("Error de impresora. Por favor, revise la configuración de impresora."));
        };
    };
    imprimirListado[5] = desglose(&ImprimirVentasArticulos);
    imprimirListado[9] = desglose(&ImprimirVentasFamilias);
    imprimirListado[11] = desglose(&ImprimirVentasEmpleados);
    imprimirListado[8] = [this] {
        // A ticket that did not print is named; the others went out.
        ResultadoVolcadoTickets r;
        try {
            r = ReimprimirTicketsCierre(BaseDatosEmpresaAbierta, modelo_);
        } catch (const std::exception& e) {
            MostrarError(e);
            return;
        }
        if (!r.correcto())
            Mensaje(QStringLiteral("No se ha podido imprimir.\n%1")
                        .arg(r.motivo.isEmpty() ? r.fallos.join(QLatin1Char('\n')) : r.motivo),
                    Botones::Aceptar, Icono::Exclamacion);
        else if (!r.ficheros.isEmpty())
            Mensaje(TextoImpresoEnPdf(r.ficheros, r.sinImpresora), Botones::Aceptar, Icono::Informacion);
    };
    prepararLoreTickets = [] { ServicioLroeActual().prepararLore(true); };
}

} // namespace brv
