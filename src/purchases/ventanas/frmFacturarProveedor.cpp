/*
 * Turns a supplier's unbilled delivery notes into one purchase invoice. A design table describes
 * the fields and texts to the shared base window; leaving one supplier for another reads that
 * supplier's terms and open notes, fills the grids and totals the selection. Totals feed the
 * payment schedule, and header, typed number and chosen notes go together to the write.
 * proveedorCargado_ remembers whose notes the grids hold and must change together with them.
 */
#include "purchases/ventanas/frmFacturarProveedor.h"

#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "ui/EscrituraDocumento.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <algorithm>

namespace brv {

namespace {

const QString kAlbaranesDeCompra = QStringLiteral("Albaranes de Compra");

DisenoFacturar DisenoCompras()
{
    using C = CampoFacturar;
    DisenoFacturar d;
    d.nombre = QStringLiteral("frmFacturarProveedor");
    d.titulo = QStringLiteral("Registrar Albaranes de un Proveedor");
    d.documento = kFacturasDeCompra;
    // The first figure of a row is the index the rest of the code uses to reach the field: the row
    // starting with 4 is bdCampo[4], the supplier, and the one starting with 5 is txtCampo[5], the
    // remarks. Renumbering a row means changing those uses too.
    d.campos = {
        {0, 0, "Nº Factura:", 0, C::Numero, 9},
        {1, 1, "Fecha:", 0, C::Fecha, 10},
        {3, 5, "Su Num. Factura:", 0, C::Texto, 25},
        {4, 4, "Proveedor:", 0, C::Numero, 9, 0, "Proveedores", "Razon Social", "Razon Social", false,
         "  F4 Buscar Proveedor ", "Busca un proveedor"},
        {5, 22, "Observaciones:", 0, C::Multilinea},
        {8, 6, "Forma de Pago:", 1, C::Numero, 9, 0, "Formas de Pago", "Nombre", nullptr, true,
         "  F4 Buscar Forma de Pago ", "Busca una forma de pago"},
        {kCampoPortes, 3, "Portes:", 1, C::Portes},
        {19, 12, "Transportista:", 1, C::Texto, 40},
    };
    d.pestanas = {QStringLiteral("Datos &Generales"), QStringLiteral("Datos &Comerciales"), QStringLiteral("&Pagos")};
    d.listaPlazos = QStringLiteral("lvPagos");
    d.pendiente = QStringLiteral("Pte. Pago:");
    d.columnaReferencia = QStringLiteral("Su Alb.");
    d.derechoNuevo = QStringLiteral("C82");
    d.ningunAlbaran = QStringLiteral("No hay ningún albarán de compra seleccionado para registrar.");
    d.tablaTercero = QStringLiteral("Proveedores");
    d.palabraTercero = QStringLiteral("Proveedor");
    return d;
}

} // namespace

frmFacturarProveedor::frmFacturarProveedor(QWidget* padre)
    : VentanaFacturarAlbaranes(DisenoCompras(), padre)
{
    // The controls must exist before txtObservaciones can point at one of them. Running this in
    // the constructor's body, after the base is complete, lets virtual calls reach this class's
    // own versions; from the base's constructor they would not.
    construir();
    txtObservaciones = txtCampo[5];
    cargar();
}

void frmFacturarProveedor::construirCentro(QVBoxLayout* centro)
{
    construirDosRejillas(centro, QStringLiteral("Albaranes de Compra Disponibles"),
                         QStringLiteral("Albaranes de Compra Seleccionados"));
}

// Reads everything about the new supplier into locals first and touches the grids and terms only
// afterwards, so a failed read cannot leave them half changed.
void frmFacturarProveedor::ComprobarProveedor()
{
    if (!CreandoFactura)
        return;
    QLineEdit* campo = bdCampo[4];
    const qint32 proveedor = ConvertirTextoALong(campo->text());
    // Leaving the field with the same code keeps the grids, and so the notes already chosen.
    if (proveedor == proveedorCargado_)
        return;
    // Another supplier's notes never join the chosen ones: changing the
    // supplier with notes chosen asks first.
    if (gridAlbaranesSeleccionados->rowCount() > 0
        && !PreguntaSiNo(QStringLiteral("Se quitarán los albaranes seleccionados del proveedor anterior. ¿Desea continuar?"))) {
        // On a refusal the field goes back to the supplier whose notes are still listed; 0 means
        // none is loaded and shows as an empty field.
        campo->setText(proveedorCargado_ ? QString::number(proveedorCargado_) : QString());
        return;
    }
    dao::Database& bd = BaseDatosEmpresaAbierta;
    // Holds the supplier's terms until all reads have succeeded. nombreFormaPago starts as
    // kNoExiste, so a payment method without a row shows that text.
    struct {
        QString aviso;
        double riesgo = 0;
        bool portesPagados = false;
        qint32 formaPago = 0;
        QString nombreFormaPago = kNoExiste;
    } p;
    std::vector<AlbaranFacturable> notas;
    QString nombre;
    try {
        // The name label is read after this call, and it decides what follows: an empty name or
        // kNoExiste counts as no supplier and skips the reads below.
        OfrecerAltaCodigo(bd, campo, etiNombre[4], QStringLiteral("Proveedores"), QStringLiteral("Razon Social"));
        nombre = etiNombre[4]->text();
        if (!campo->text().isEmpty() && !nombre.isEmpty() && nombre != kNoExiste) {
            bd.PrimeraFila(QStringLiteral("SELECT [Aviso], [Riesgo], [Portes], [Forma de Pago] FROM [Proveedores] "
                                          "WHERE [Codigo]=?"),
                           {proveedor}, [&p](const dao::FilaLeida& f) {
                               p.aviso = f.texto(0);
                               p.riesgo = f.doble(1);
                               p.portesPagados = f.texto(2) == QLatin1String("P");
                               p.formaPago = f.value(3).toInt();
                           });
            // Depends on the read before it, which fills p.formaPago.
            bd.PrimeraFila(QStringLiteral("SELECT [Nombre] FROM [Formas de Pago] WHERE [Codigo]=?"), {p.formaPago},
                           [&p](const dao::FilaLeida& f) { p.nombreFormaPago = f.texto(0); });
            // The supplier's unbilled notes, totalled in one pass.
            SeleccionDocumentos s;
            s.donde = QStringLiteral("M.[Proveedor]=? AND ") + CondicionSinFacturar(LadoFacturacionCompras());
            s.parametros = {proveedor};
            // The order matters: columna(0) below is the date and columna(1) the supplier's own
            // note number.
            s.columnas = {QStringLiteral("Fecha"), QStringLiteral("Su Albaran")};
            CalcularTotalesDocumentos(bd, kAlbaranesDeCompra, AjustesImportesEmpresa(), s,
                                      [&notas](const TotalesSeleccionado& t) {
                                          notas.push_back({t.numero, t.columna(0), FormatearValor(t.columna(1)),
                                                           t.totales.moneda_documento, t.totales.imp_total});
                                      });
        } else {
            nombre.clear();
        }
    } catch (const std::exception& e) {
        // A failed read is told and loads nothing.
        MostrarError(e);
        return;
    }
    std::sort(notas.begin(), notas.end(), [](const auto& a, const auto& b) { return a.numero < b.numero; });
    vaciarRejillas();
    // Set only once the reads are done. After a failure the old value stays, so leaving the field
    // again with the new code tries the load again.
    proveedorCargado_ = nombre.isEmpty() ? 0 : proveedor;
    if (nombre.isEmpty()) {
        comPortes->setCurrentIndex(0);
        bdCampo[8]->clear();
        etiNombre[8]->clear();
    } else {
        // Has its own try because the warning is not essential: if it fails, the error is shown
        // and the terms and notes are still loaded.
        try {
            AvisarTercero(proveedor, nombre, p.aviso, p.riesgo);
        } catch (const std::exception& e) {
            MostrarError(e);
        }
        // Index 1 stands for "P" and 0 for the rest; Cabecera() turns the index back into "P" or
        // "D" by the same rule.
        comPortes->setCurrentIndex(p.portesPagados ? 1 : 0);
        bdCampo[8]->setText(p.formaPago ? FormatearValor(p.formaPago) : QString());
        etiNombre[8]->setText(p.nombreFormaPago);
        cargarAlbaranes(notas);
    }
    // Also runs when no supplier was found, so the totals follow the emptied grids.
    CalcularTotalesSeleccion();
}

// Read afresh from the controls on each call. The date may come back invalid, so callers check it:
// plazos() then gives no payments and CrearFactura() stops with a message.
CabeceraFacturaProveedor frmFacturarProveedor::Cabecera() const
{
    CabeceraFacturaProveedor c;
    c.fecha = ConvertirTextoAFecha(bdCampo[1]->text()).date();
    c.proveedor = ConvertirTextoALong(bdCampo[4]->text());
    c.suFactura = bdCampo[3]->text();
    c.observaciones = txtObservaciones->toPlainText();
    c.formaPago = ConvertirTextoALong(bdCampo[8]->text());
    c.transportista = bdCampo[19]->text();
    c.tipoPortes = comPortes->currentIndex() == 1 ? QStringLiteral("P") : QStringLiteral("D");
    return c;
}

TotalesFacturaAlbaranes frmFacturarProveedor::totalizar(const std::vector<qint32>& elegidos)
{
    return CalcularTotalesSeleccionCompra(BaseDatosEmpresaAbierta, AjustesImportesEmpresa(), elegidos);
}

// Works from totales_, so the selection must have been totalled before this is called; otherwise
// the payments would be split from an earlier total.
RecibosFormaPago frmFacturarProveedor::plazos()
{
    const CabeceraFacturaProveedor c = Cabecera();
    // No date, no due dates.
    if (!c.fecha.isValid())
        return {};
    return PagosFacturaCompra(BaseDatosEmpresaAbierta, AjustesImportesEmpresa(), c, totales_.totales);
}

// Checks first, then writes, then reports. escribiendo_ turns away a second call while a write is
// still under way, which could otherwise bill the same notes twice.
bool frmFacturarProveedor::CrearFactura()
{
    if (escribiendo_ || !ComprobarAntesDeCrear())
        return false;
    const CabeceraFacturaProveedor c = Cabecera();
    if (!c.fecha.isValid()) {
        Mensaje(QStringLiteral("La fecha de la factura no es válida."), Botones::Aceptar, Icono::Exclamacion,
                windowTitle());
        bdCampo[1]->setFocus();
        return false;
    }
    const qint32 numero = ConvertirTextoALong(bdCampo[0]->text());
    FacturaCompraEscrita escrita;
    // The lambda fills escrita by reference, so its contents count only when Escribir returns
    // true. The number reported afterwards is the one the write returned, not the one read from
    // the field.
    if (!Escribir([&] {
            escrita = EscribirFacturaCompra(BaseDatosEmpresaAbierta, AjustesImportesEmpresa(), numero, c,
                                            AlbaranesElegidos(), {CodigoCajaPagos, EstadoInicialRecibos});
        }))
        return false;
    // Told after the commit.
    TrasCrear({escrita.numero});
    return true;
}

void frmFacturarProveedor::informarFactura(qint32 numero)
{
    Mensaje(TextoFacturaCompraCreada(numero), Botones::Aceptar, Icono::Informacion, windowTitle());
}

} // namespace brv
