/*
 * Adds to the saving of sales documents what invoices need, and issues them under a legal series.
 * EscrituraFacVentas supplies two callbacks for the save: one refuses changes to issued documents,
 * the other writes or removes receipts, links and rectification data, both sharing one
 * EstadoEscrituraFactura with the caller. EmitirFacturaEnSerie works on a stored document,
 * checking it before it takes a number and recording it afterwards. AvisoEnvioFacturaTbai turns
 * the stored TicketBAI record into a message for the user.
 */
#include "sales/EscrituraFacVentas.h"

#include "compliance/historicoLey.h"
#include "compliance/tbai/AlmacenTbai.h"
#include "compliance/v10.h"
#include "core/LimitesValores.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "printing/CifrasDocumento.h"
#include "printing/modImportes.h"
#include "printing/modLineasAlbaran.h"
#include "sales/modDocVentas.h"
#include "sales/modFacVentas.h"
#include "schema/ClasesDocumento.h"
#include "ui/FacturaDeAlbaranes.h"

#include <cmath>

namespace brv {

namespace {

// A stored document of the window's kinds is numbered with seven digits on
// screen: its series and its counter.
QString NumeroEnTexto(qint32 numero) { return QString::number(numero).rightJustified(7, QLatin1Char('0')); }

void EscribirRecibos(dao::Database& bd, const QString& clase, qint32 numero, EstadoEscrituraFactura& e)
{
    // The description needs the document's number, which arrives with the save, so it is set on a
    // copy and the shared emision stays as the caller left it. Number 123 is passed to the
    // description as 0000123.
    EmisionRecibos emision = e.emision;
    emision.descripcion = DescripcionRecibos(clase, NumeroEnTexto(numero), e.fechaTexto);
    GrabarRecibosDocumento(bd, clase, numero, e.recibos, emision);
    e.recibosEscritos = true;
}

// The invoice a rectifying invoice names, checked inside the save, with its
// legal series, number and date kept beside it; naming none clears them.
void GuardarFacturaRectificada(dao::Database& bd, qint32 numero)
{
    const QString cabecera = CabeceraDocumento(kRectificativasVenta);
    // Stays 0 when the row is missing or the column is null, and 0 means that no invoice is named.
    qint32 factura = 0;
    bd.PrimeraFila(QStringLiteral("SELECT [%1] FROM [%2] WHERE [Numero]=?").arg(kColFacturaRectificada, cabecera),
                   {numero}, [&factura](const dao::FilaLeida& f) { factura = f.value(0).toInt(); });
    const QString poner = QStringLiteral("UPDATE [%1] SET [%2]=?, [%3]=?, [%4]=? WHERE [Numero]=?")
                              .arg(cabecera, kColSerieFacturaRectificada, kColNumeroEFacturaRectificada,
                                   kColFechaFacturaRectificada);
    if (factura == 0) {
        bd.Execute(poner, {QVariant(), QVariant(), QVariant(), numero});
        return;
    }
    const FacturaRectificada f = LeerFacturaRectificada(bd, factura);
    // Throwing before the update stops the save with the reason, with no legal data written.
    if (!f.valida())
        throw EscrituraRechazada(f.motivo);
    bd.Execute(poner, {f.emision.serie, f.emision.numero, f.emision.fecha, numero});
}

// Why a stored rectifying invoice cannot be issued: it names no issued
// invoice, or no reason. "" when it can.
QString MotivoRectificativaNoEmitible(dao::Database& bd, qint32 numero)
{
    qint32 factura = 0;
    QString motivo;
    bd.PrimeraFila(QStringLiteral("SELECT [%1], [%2] FROM [%3] WHERE [Numero]=?")
                       .arg(kColFacturaRectificada, kColMotivoRectificacion, CabeceraDocumento(kRectificativasVenta)),
                   {numero}, [&](const dao::FilaLeida& f) {
                       factura = f.value(0).toInt();
                       // Trimmed so that padding in the column does not make a listed reason fail
                       // the check below.
                       motivo = f.texto(1).trimmed();
                   });
    const FacturaRectificada f = LeerFacturaRectificada(bd, factura);
    if (!f.valida())
        return f.motivo;
    if (!MotivosRectificacion().contains(motivo))
        return QStringLiteral("Elija el motivo de la rectificación (R1 a R4) antes de emitirla.");
    return QString();
}

} // namespace

QString TextoDocumentoEmitido() { return QStringLiteral("Este documento ya ha sido emitido, no se puede alterar"); }

QString TextoFacturaConAlbaranes() { return QStringLiteral("Imposible modificar una factura hecha a partir de albaranes."); }

QString TextoRecibosNoCoinciden(const QString& clase)
{
    const bool nota = clase == kNotasVenta;
    return nota ? QStringLiteral("Algún cobro de la nota ya está cobrado o remesado: los cobros se conservan como "
                                 "estaban y ya no coinciden con la nota. Revíselos en la ventana de cobros.")
                : QStringLiteral("Algún recibo de la factura ya está cobrado o remesado: los recibos se conservan "
                                 "como estaban y ya no coinciden con la factura. Revíselos en la ventana de recibos.");
}

// The callbacks run after this function has returned, so they hold clase by copy and estado by
// shared pointer; what they note in it, such as recibosNoCoinciden, is there for the caller to
// read.
OpcionesEscrituraDocumento EscrituraFacVentas(const QString& clase, std::shared_ptr<EstadoEscrituraFactura> estado)
{
    OpcionesEscrituraDocumento op = EscrituraDocVentas(clase);
    // Checked inside the transaction, so what another workstation did
    // meanwhile (an issue, a delivery note invoiced) is not missed.
    op.comprobar = [clase, estado](dao::Database& bd, qint32 numero, AccionEscritura accion) {
        // A document just created has no earlier state to protect.
        if (accion == AccionEscritura::Creada)
            return;
        if (serieDocumento(bd, numero, clase))
            throw EscrituraRechazada(TextoDocumentoEmitido());
        // Deleting is let through here, since the delete branch below releases the delivery notes.
        // For a change, a value in modificarConAlbaranes overrides the stored setting; without
        // one, anything but "Si" refuses an invoice that has delivery notes.
        if (accion == AccionEscritura::Modificacion
            && !estado->modificarConAlbaranes.value_or(
                LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ModificarFacturasAlbaranes"))
                == QLatin1String("Si"))
            && !AlbaranesReferenciados(bd, LineaDocumento(clase), numero).empty())
            throw EscrituraRechazada(TextoFacturaConAlbaranes());
    };
    op.ademas = [clase, estado](dao::Database& bd, qint32 numero, AccionEscritura accion) {
        EstadoEscrituraFactura& e = *estado;
        switch (accion) {
        case AccionEscritura::Creada:
            if (clase == kRectificativasVenta)
                GuardarFacturaRectificada(bd, numero);
            EscribirRecibos(bd, clase, numero, e);
            break;
        case AccionEscritura::Modificacion:
            if (clase == kRectificativasVenta)
                GuardarFacturaRectificada(bd, numero);
            // The receipts follow the document while none has been collected
            // or remitted; after that they are the receipts window's.
            if (ContarRecibosDocumento(bd, clase, numero).todosPendientes()) {
                // With three receipts pending, the old set is deleted and a new one written from
                // e.recibos. If one of them has been collected, none is touched, and the branch
                // below just notes whether they still match the plan.
                BorrarRecibosDocumento(bd, clase, numero);
                EscribirRecibos(bd, clase, numero, e);
            } else {
                e.recibosNoCoinciden = !RecibosCoincidenConPlazos(bd, clase, numero, e.recibos);
            }
            break;
        case AccionEscritura::Eliminada:
            LiberarAlbaranesYTickets(bd, clase, numero);
            if (e.borrarRecibos)
                BorrarRecibosDocumento(bd, clase, numero);
            break;
        }
    };
    return op;
}

// Undoes the invoicing of the delivery notes and tickets behind a document. The ticket numbers
// come from the link rows, which is why those rows are deleted last.
void LiberarAlbaranesYTickets(dao::Database& bd, const QString& clase, qint32 numero)
{
    LiberarAlbaranes(bd, LadoFacturacionVentas(), clase, numero);
    const FilasDeDocumento enlaces = TicketsDeFactura(clase, numero);
    // Collected first, so that the updates run after the query has finished reading.
    std::vector<qint32> tickets;
    bd.CadaFila(QStringLiteral("SELECT [Numero Ticket] FROM [%1] WHERE %2").arg(enlaces.tabla, enlaces.donde),
                enlaces.parametros, [&tickets](const dao::FilaLeida& f) { tickets.push_back(f.value(0).toInt()); });
    for (qint32 ticket : tickets)
        bd.Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Facturado]=False, [Documento]='' WHERE [Numero]=?"),
                   {ticket});
    bd.Execute(QStringLiteral("DELETE FROM [%1] WHERE %2").arg(enlaces.tabla, enlaces.donde), enlaces.parametros);
}

// Default series lead and the rest follow by name: with B as the default, the order is B, A, C.
std::vector<SerieFacturacion> SeriesFacturasVenta(dao::Database& bd, const QString& clase)
{
    std::vector<SerieFacturacion> r;
    bd.CadaFila(QStringLiteral("SELECT [SerieE], [Descripcion], [Predeterminada] FROM [") + kTablaSeries
                    + QStringLiteral("] WHERE [Documento]=? ORDER BY IIf([Predeterminada],0,1), [SerieE]"),
                {clase}, [&r](const dao::FilaLeida& f) {
                    // The flag may arrive as a Boolean or as a number, where any nonzero value
                    // such as -1 means true.
                    r.push_back({FormatearValor(f.value(0)), FormatearValor(f.value(1)),
                                 f.value(2).toBool() || f.value(2).toInt() != 0});
                });
    return r;
}

// Takes what precedes the first hyphen: "A - General" gives "A". Text without a hyphen gives "",
// as does text that starts with one.
QString SerieDeEntrada(const QString& entrada)
{
    const qsizetype guion = entrada.indexOf(QLatin1Char('-'));
    return guion < 0 ? QString() : entrada.left(guion).trimmed();
}

// Outcomes the user can act on are returned as an Estado with its motivo, not thrown. The order
// matters: the checks on the rectified invoice and on the figures come before the numbering, so a
// document that fails them uses up no legal number.
ResultadoEmisionFactura EmitirFacturaEnSerie(dao::Database& bd, const QString& clase, qint32 numero,
                                             const QString& serie, ServicioTicketBai& tbai)
{
    using Estado = ResultadoEmisionFactura::Estado;
    ResultadoEmisionFactura r;
    if (!ClaseConSerieEmision(clase))
        return r;
    return bd.Transaccion([&]() -> ResultadoEmisionFactura {
        const QString cabecera = CabeceraDocumento(clase);
        // Used twice: to see whether the document is already issued, and after the numbering to
        // fetch what it wrote. False means there is no such row.
        const auto leer = [&] {
            return bd.PrimeraFila(QStringLiteral("SELECT [SerieE], [NumeroE] FROM [") + cabecera
                                      + QStringLiteral("] WHERE [Numero]=?"),
                                  {numero}, [&r](const dao::FilaLeida& f) {
                                      r.serieE = f.value(0).toString().trimmed();
                                      r.numeroE = f.value(1).toInt();
                                  });
        };
        if (!leer())
            return r; // no such document
        // A repeated request gets the existing series and number back and takes no new one.
        if (!r.serieE.isEmpty()) {
            r.estado = Estado::YaEmitida;
            return r;
        }
        // A rectifying invoice is issued naming the issued invoice it
        // rectifies and why.
        if (clase == kRectificativasVenta) {
            if (const QString motivo = MotivoRectificativaNoEmitible(bd, numero); !motivo.isEmpty()) {
                r.estado = Estado::Rechazada;
                r.motivo = motivo;
                return r;
            }
            // Issued, it keeps the legal name of the invoice it rectifies.
            GuardarFacturaRectificada(bd, numero);
        }
        // A document whose figures no sale can have takes no legal number.
        try {
            ExigirCifrasDocumentoGuardado(bd, numero, clase, AjustesImportesEmpresa());
        } catch (const DatoNoValido& e) {
            r.estado = Estado::Rechazada;
            r.motivo = e.descripcion();
            return r;
        }
        // The return value alone is not enough: the comma operator reads the row again, and a
        // series still blank counts as failure too. If asignarNumeroSerie returns false, that
        // second read is skipped.
        if (!asignarNumeroSerie(bd, numero, clase, serie) || (leer(), r.serieE.isEmpty())) {
            // The numbering wrote nothing: it says why only in its log.
            r.estado = Estado::Rechazada;
            r.motivo = serie.isEmpty() ? TextoSinSeriePredeterminada(clase)
                                       : QStringLiteral("No se ha podido emitir el documento en la serie ") + serie
                                             + QStringLiteral(".");
            return r;
        }
        // The history and the TicketBAI record describe the numbered document, so they follow the
        // numbering, inside the same transaction. Kinds other than sales and rectifying invoices
        // get the history entry alone.
        guardarHistoricoLey(bd, numero, clase, AccionHistorico::Modificacion, AjustesImportesEmpresa());
        if (clase == kFacturasVenta || clase == kRectificativasVenta)
            tbai.FacturaEmitida(bd, numero, clase);
        r.estado = Estado::Emitida;
        return r;
    });
}

// The record's state is tested before porLotes, so a rejected record in batch mode still gives the
// rejection text. The two pending texts are left for records neither accepted nor rejected, and
// aceptado is set to true in the accepted branch alone.
AvisoEnvioFactura AvisoEnvioFacturaTbai(dao::Database& bd, qint32 numero, bool porLotes, const QString& clase)
{
    AvisoEnvioFactura a;
    const std::optional<RegistroTbaiGuardado> registro = LeerRegistroTbai(bd, clase, numero);
    if (!registro) {
        a.texto = QStringLiteral("Ha ocurrido un error con en el envio: la factura no tiene registro TicketBAI.");
        return a;
    }
    if (registro->estado == kTbaiAceptado) {
        a.aceptado = true;
        a.texto = QStringLiteral("Envio Realizado Correctamente.");
    } else if (registro->estado == kTbaiRechazado) {
        a.texto = QStringLiteral("Ha ocurrido un error con en el envio: Hacienda ha rechazado la factura.\n") + registro->motivo;
    } else if (porLotes) {
        a.texto = QStringLiteral("La factura queda emitida y su registro TicketBAI irá en el próximo envío del lote LROE.");
    } else {
        a.texto = QStringLiteral("La factura queda emitida, pero su registro TicketBAI no se ha podido enviar todavía; "
                                 "se enviará con el próximo envío.");
        if (!registro->motivo.isEmpty())
            a.texto += QLatin1Char('\n') + registro->motivo;
    }
    return a;
}

} // namespace brv
