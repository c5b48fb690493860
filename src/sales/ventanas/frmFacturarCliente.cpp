/*
 * Turns the chosen delivery notes into sales invoices inside one call of the base's Escribir.
 * CrearFactura reads the number and header from the form first, then writes either one invoice
 * with the typed number or one per article, and hands the list of written invoices to TrasCrear.
 */
#include "sales/ventanas/frmFacturarCliente.h"

#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "printing/modImportes.h"
#include "ui/EscrituraDocumento.h"

#include <QCheckBox>
#include <QLineEdit>

namespace brv {

frmFacturarCliente::frmFacturarCliente(QWidget* padre)
    : VentanaFacturarVentas(QStringLiteral("frmFacturarCliente"), QStringLiteral("Facturar un cliente"),
                            QStringLiteral("C72"), padre)
{
    // Called from this constructor and not from the base's, because virtual calls reach this
    // class's construirCentro only once the base part is constructed; cargar comes after the
    // controls exist.
    construir();
    cargar();
}

void frmFacturarCliente::construirCentro(QVBoxLayout* centro)
{
    chkArticulo = new QCheckBox(QStringLiteral("&Hacer una Factura por cada Artículo"), this);
    chkArticulo->setObjectName(QStringLiteral("chkArticulo"));
    construirDosRejillas(centro, QStringLiteral("Albaranes Disponibles"), QStringLiteral("Albaranes Seleccionados"),
                         chkArticulo);
}

bool frmFacturarCliente::CrearFactura()
{
    // While escribiendo_ is set nothing is checked or written, so a second call during a write
    // ends here.
    if (escribiendo_ || !ComprobarAntesDeCrear())
        return false;
    const qint32 numero = ConvertirTextoALong(bdCampo[0]->text());
    const CabeceraFacturaAlbaranes cabecera = Cabecera();
    const bool porArticulo = chkArticulo->checkState() != Qt::Unchecked;
    std::vector<FacturaEscrita> escritas;
    if (!Escribir([&] {
            dao::Database& bd = BaseDatosEmpresaAbierta;
            const AjustesImportes aj = AjustesImportesEmpresa();
            if (!porArticulo) {
                escritas.push_back(CrearFacturaDesdeAlbaranes(bd, aj, numero, cabecera, AlbaranesElegidos()));
                return;
            }
            // The number typed is only checked for being free; each invoice
            // takes the next free number.
            if (bd.PrimeraFila(QStringLiteral("SELECT [Numero] FROM [") + TextosDocumento[1]
                                   + QStringLiteral("] WHERE [Numero]=?"),
                               {numero}, [](const dao::FilaLeida&) {}))
                throw NumeroDocumentoOcupado();
            // This may return several invoices, which is why both branches fill a list.
            escritas = CrearFacturasPorArticulo(bd, aj, cabecera, AlbaranesElegidos());
        }))
        return false;
    TrasCrear(escritas, cabecera.cliente);
    return true;
}

} // namespace brv
