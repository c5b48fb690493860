#include "purchases/EscrituraFacCompras.h"

#include "core/LimitesValores.h"
#include "platform/settings/Configuracion.h"
#include "printing/modLineasAlbaran.h"
#include "purchases/modDocCompras.h"
#include "purchases/modFacCompras.h"
#include "schema/ClasesDocumento.h"
#include "ui/EfectosDocumento.h"
#include "ui/FacturaDeAlbaranes.h"

namespace brv {

namespace {

// "la factura", "la nota": the document as its refusals name it.
QString elDocumento(const QString& clase)
{
    return clase == kNotasCompra ? QStringLiteral("la nota") : QStringLiteral("la factura");
}

// The stored document carries a date a document may carry (LimitesValores.h):
// whoever wrote its header, an invoice without one is refused, inside the
// transaction, so that nothing of it stays.
void ComprobarFechaDocumento(dao::Database& bd, const QString& clase, qint32 numero)
{
    QDate fecha;
    bd.PrimeraFila(QStringLiteral("SELECT [Fecha] FROM [") + CabeceraDocumento(clase) + QStringLiteral("] WHERE [Numero]=?"),
                   {numero}, [&fecha](const dao::FilaLeida& f) { fecha = f.value(0).toDateTime().date(); });
    if (!FechaValida(fecha))
        throw DatoNoValido(QStringLiteral("La fecha de ") + elDocumento(clase) + QStringLiteral(" no es válida."));
}

// The payments of the schedule under the document's number, each taking the
// next free payment number as it is written. Each amount and due date is
// held to the program's bounds first, as the payments window holds them: a
// payment of no amount (NaN, stored as nothing), of an infinite one or past
// the bound of an amount, or without a due date, is refused naming it.
void EscribirPagos(dao::Database& bd, const QString& clase, qint32 numero, EstadoEscrituraFacCompras& e)
{
    if (e.pagos.rechazado())
        throw EscrituraRechazada(e.pagos.motivo, 5);
    if (!e.pagos.plazos.empty() && !FechaValida(e.emision.fechaLibramiento))
        throw DatoNoValido(QStringLiteral("La fecha de libramiento de los pagos no es válida."));
    for (size_t i = 0; i < e.pagos.plazos.size(); ++i) {
        const PlazoRecibo& p = e.pagos.plazos[i];
        const QString pago = QStringLiteral(" del pago %1").arg(i + 1);
        ExigirCifra(p.importe, ClaseCifra::Importe, QStringLiteral("El importe") + pago, false);
        if (!FechaValida(p.vencimiento))
            throw DatoNoValido(QStringLiteral("El vencimiento") + pago + QStringLiteral(" no es válido."));
    }
    EmisionRecibos emision = e.emision;
    emision.columnaTitular = QStringLiteral("Proveedor");
    emision.descripcion = DescripcionPagosFacCompras(clase, numero, e.fechaTexto);
    GrabarRecibosDocumento(bd, clase, numero, e.pagos, emision);
    e.pagosEscritos = true;
}

} // namespace

QString DescripcionPagosFacCompras(const QString& clase, qint32 numero, const QString& fecha)
{
    const QString palabra = clase == kNotasCompra ? QStringLiteral("Nota") : QStringLiteral("Factura");
    // A rectifying invoice's number has no series: its plain digits.
    const QString texto = clase == kRectificativasCompra ? QString::number(numero)
                                                         : QString::number(numero).rightJustified(7, QLatin1Char('0'));
    return QStringLiteral("Pago ") + palabra + QStringLiteral(" nº ") + texto + QStringLiteral(" del ") + fecha;
}

QString TextoCompraConAlbaranes() { return QStringLiteral("Imposible modificar una factura hecha a partir de albaranes."); }

QString TextoPagosNoCoinciden(const QString& clase)
{
    const QString de = elDocumento(clase);
    return QStringLiteral("Algún pago de ") + de
           + QStringLiteral(" ya está pagado o remesado: los pagos se conservan como estaban y ya no coinciden con ")
           + de + QStringLiteral(". Revíselos en la ventana de pagos.");
}

bool ReescrituraPermitida(dao::Database& bd, const QString& clase, qint32 numero, std::optional<bool> permitir)
{
    // The setting is read only when the caller does not say.
    if (permitir ? *permitir
                 : LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ModificarFacturasAlbaranes"))
                       == QLatin1String("Si"))
        return true;
    return AlbaranesReferenciados(bd, LineaDocumento(clase), numero).empty();
}

OpcionesEscrituraDocumento EscrituraFacCompras(const QString& clase, std::shared_ptr<EstadoEscrituraFacCompras> estado,
                                               const AjustesPreciosCompra& precios)
{
    OpcionesEscrituraDocumento op = EscrituraDocCompras(clase, precios);
    // Checked inside the transaction, so a delivery note registered into
    // the document meanwhile is not missed: such a document is rewritten
    // whole only where the company allows it, whoever writes it.
    op.comprobar = [clase, estado](dao::Database& bd, qint32 numero, AccionEscritura accion) {
        if (accion == AccionEscritura::Modificacion
            && !ReescrituraPermitida(bd, clase, numero, estado->modificarConAlbaranes))
            throw EscrituraRechazada(TextoCompraConAlbaranes());
    };
    op.ademas = [clase, estado](dao::Database& bd, qint32 numero, AccionEscritura accion) {
        EstadoEscrituraFacCompras& e = *estado;
        if (accion != AccionEscritura::Eliminada)
            ComprobarFechaDocumento(bd, clase, numero);
        switch (accion) {
        case AccionEscritura::Creada:
            EscribirPagos(bd, clase, numero, e);
            break;
        case AccionEscritura::Modificacion:
            // The payments follow the document while none has been paid or
            // remitted; after that they are the payments window's.
            if (ContarRecibosDocumento(bd, clase, numero).todosPendientes()) {
                BorrarRecibosDocumento(bd, clase, numero);
                EscribirPagos(bd, clase, numero, e);
            } else {
                e.pagosNoCoinciden = !RecibosCoincidenConPlazos(bd, clase, numero, e.pagos);
            }
            break;
        case AccionEscritura::Eliminada:
            LiberarAlbaranes(bd, LadoFacturacionCompras(), clase, numero);
            // This kind's payments of this number only: a rectifying
            // purchase invoice of the same number keeps its own.
            if (e.borrarPagos)
                BorrarRecibosDocumento(bd, clase, numero);
            break;
        }
    };
    return op;
}

void GuardarCabeceraConAlbaranes(dao::Database& bd, const QString& clase, qint32 numero, const CabeceraConAlbaranes& c)
{
    const QString columnaNumero = PalabrasFacCompras(clase)[15];
    // The texts as the whole save would take them: refused before anything is written.
    ValoresFila textos{{QStringLiteral("Transportista"), c.transportista}};
    if (!columnaNumero.isEmpty())
        textos.prepend({columnaNumero, c.suNumero});
    ComprobarTextosCabecera(bd, clase, textos);
    bd.Transaccion([&] {
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [") + CabeceraDocumento(clase)
                                                 + QStringLiteral("] WHERE [Numero]=?"),
                                             {numero}, dao::dbOpenDynaset);
        if (rs.Eof())
            throw EscrituraRechazada(QStringLiteral("El documento ya no existe: otro puesto lo ha eliminado."), 3021);
        rs.Edit();
        if (!columnaNumero.isEmpty())
            rs.setValue(columnaNumero, c.suNumero);
        rs.setValue(QStringLiteral("Forma de Pago"), c.formaPago);
        rs.setValue(QStringLiteral("Transportista"), c.transportista);
        rs.setValue(QStringLiteral("Tipo Portes"), c.tipoPortes);
        rs.Update();
        rs.Close();
    });
}

} // namespace brv
