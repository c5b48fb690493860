#include "sales/modFacVentas.h"

#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "sales/EntradaArticulosVenta.h"
#include "sales/modDocVentas.h"
#include "schema/ClasesDocumento.h"

namespace brv {

namespace {

const QString kFacturas = QStringLiteral("Facturas de Venta");

bool EsClaseFactura(const QString& clase)
{
    return clase == kFacturas || clase == kNotasVenta || clase == kRectificativasVenta;
}

} // namespace

std::array<QString, 12> PalabrasFacVentas(const QString& clase)
{
    const TextosClaseDocumento t = TextosDocumento(clase);
    std::array<QString, 12> p;
    for (int n = 0; n < 10; ++n)
        p[size_t(n)] = t.texto(n + 1);
    // Only the kinds of the invoice windows have their receipts or collections.
    if (EsClaseFactura(clase))
        if (const ClaseDocumento* c = BuscarClaseDocumento(clase)) {
            p[10] = c->tablaEfectos;
            p[11] = c->claveEfectos;
        }
    return p;
}

QString PreguntaModificadoFacVentas(const QString& sustantivo)
{
    return QStringLiteral("La ") + sustantivo + QStringLiteral(" actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
}

DescripcionDocumento DescripcionFacVentas(const QString& clase)
{
    if (!EsClaseFactura(clase))
        throw ErrorNumerado(5, QStringLiteral("«") + clase + QStringLiteral("» no es una factura ni una nota de venta"));
    const bool rectificativa = clase == kRectificativasVenta;
    // A rectifying invoice has receipts as an invoice has.
    const bool factura = clase == kFacturas || rectificativa;
    DescripcionDocumento d;
    d.nombreVentana = rectificativa ? QStringLiteral("frmFacRectificativasVentas") : QStringLiteral("frmFacVentas");
    d.preguntaModificado = PreguntaModificadoFacVentas(PalabrasFacVentas(clase)[1]);
    d.campos = CamposCabeceraVentas(clase);
    d.pestanas = {QStringLiteral("&1.Datos de Envío"), QStringLiteral("&2.Datos Comerciales"),
                  QStringLiteral("&3.Varios"), QStringLiteral("&4.Cierre Caja"),
                  factura ? QStringLiteral("&5.Recibos") : QStringLiteral("&5.Cobros")};
    d.paginaMoneda = 2;
    // Five pages: they take the larger share of the width above the lines.
    d.anchoCampos = 1;
    d.anchoPaginas = 2;
    d.campoJuntoNumero = false;
    d.columnas = ColumnasLineasVentas();
    d.sufijoAnchos = QStringLiteral("FacVentas");
    // Invoices and rectifying invoices carry a legal series; a note's column
    // stays empty. A rectifying invoice lists its own after its date, which
    // names the row of a document that is gone.
    ColumnaFichero emitida{QStringLiteral("Emitida"), factura ? QStringLiteral("SerieE") : QString(), 1100};
    if (factura)
        emitida.campoUnido = QStringLiteral("NumeroE");
    d.columnasLista = ColumnasListaVentas(rectificativa ? std::nullopt : std::optional<ColumnaFichero>(emitida));
    if (rectificativa)
        d.columnasLista.insert(d.columnasLista.begin() + 2, emitida);
    // Every kind of this window costs a line at the article's last purchase
    // price. A rectifying invoice's lines are entered by the article's
    // reference alone (no bar codes); F4 on a line's size or colour picks
    // them from the article's.
    d.entrada = std::make_shared<EntradaArticulosVenta>(OpcionesEntradaVenta{rectificativa, true});
    d.tallaColorConF4 = rectificativa;
    // A rectifying invoice's own number is the next of its table (its legal
    // number comes with its issue).
    if (rectificativa)
        d.serieFija = QStringLiteral("00");
    d.escritura = EscrituraDocVentas(clase);
    d.expandirAlbaranes = true;
    d.preciosDelCliente = true;
    return d;
}

std::vector<TicketFactura> TicketsFactura(dao::Database& bd, qint32 factura, const AjustesImportes& ajustes,
                                          const QString& clase)
{
    const FilasDeDocumento filas = TicketsDeFactura(clase, factura, QStringLiteral("E"));
    struct Enlace {
        qint32 numero;
        QVariant fecha;
        bool existe, cuenta;
        double entrega;
    };
    std::vector<Enlace> enlaces;
    bd.CadaFila(QStringLiteral("SELECT E.[Numero Ticket], T.[Numero], T.[Fecha], T.[Cuenta], T.[Entrega] "
                               "FROM [Tickets en Facturas de Venta] AS E LEFT JOIN [Cabecera Tickets de Venta] AS T "
                               "ON T.[Numero]=E.[Numero Ticket] WHERE ")
                    + filas.donde + QStringLiteral(" ORDER BY E.[Numero Ticket]"),
                filas.parametros, [&enlaces](const dao::FilaLeida& f) {
                    enlaces.push_back({f.value(0).toInt(), f.value(2), !f.value(1).isNull(),
                                       f.value(3).toBool() || f.value(3).toInt() != 0, f.value(4).toDouble()});
                });
    std::vector<TicketFactura> r;
    r.reserve(enlaces.size());
    for (const Enlace& e : enlaces) {
        TicketFactura t;
        t.numero = e.numero;
        t.fecha = e.existe ? FormatearValor(e.fecha) : QString();
        // On account the customer handed over part of it: that is what the invoice took.
        t.importe = e.cuenta ? e.entrega
                             : (e.existe ? ValorTotalDocumento(bd, ajustes, e.numero, kTicketsVenta, QString(),
                                                               QStringLiteral("Total"))
                                         : 0.0);
        r.push_back(t);
    }
    return r;
}

QString TextoFacturaRectificada(const QString& serie, qint32 numero, const QVariant& fecha)
{
    return serie + QStringLiteral(" - ") + QString::number(numero) + QStringLiteral(" del ") + FormatearValor(fecha);
}

QString TextoBotonTbai(const QString& clase, bool ticketBaiActivo, const QString& qrLabel, bool emitido)
{
    if (ticketBaiActivo && (clase == kFacturas || clase == kRectificativasVenta))
        return qrLabel.left(100).isEmpty() ? QStringLiteral("Mandar Tbai") : QStringLiteral("Mostrar Tbai");
    return emitido ? QStringLiteral("Factura Emitida") : QStringLiteral("Emitir Factura");
}

} // namespace brv
