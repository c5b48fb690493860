#include "cash/ImprimirCierreCaja.h"

#include "core/Reloj.h"
#include "core/modFormatos.h"

namespace brv {
namespace {

// The label of a document kind in its column: on a page printer in the
// normal (12 characters) and the narrow layout (8), and on the port (12).
struct EtiquetaDocumentoCierre {
    const char* documento;
    const char* normal;
    const char* estrecha;
    const char* puerto;
};
const EtiquetaDocumentoCierre kEtiquetaTicketEfectivo{"Ticket de Venta", "FS Efectivo.", " FS. Efe", "Ticket Efec."};
const EtiquetaDocumentoCierre kEtiquetasDocumentoCierre[] = {
    {"Ticket de Venta", " FS Tarjeta.", " FS. Tar", "Tarjeta     "},
    {"Recibo de Cliente", "Recibo      ", " Recibo ", "Recibo      "},
    {"Ingreso", "Ingreso     ", " Ingreso", "Ingreso     "},
    {"Pago a Proveedor", "Pago Prov.  ", " Pag Pro", "Pago Prov.  "},
    {"Pago a Representante", "Pago Repr.  ", " Pag Rep", "Pago Repr.  "},
    {"Pago a Empleado", "Pago Cam.   ", " Pag Cam", "Pago Cam.   "},
    {"Gasto", "Gasto       ", " Gasto  ", "Gasto       "},
    {"Cobro de Nota de Venta", "Cobro N.Vta.", " Cob NV ", "Cobro N.Vta."},
    {"Pago de Nota de Compra", "Pago N.Comp.", " Pag NC ", "Pago N.Comp."},
    {"Tarjeta", " FS Tarjeta.", " FS. Tar", "Tarjeta     "},
};

// The label of a row; empty for a kind not in the table (the comparisons
// are exact, letter case included).
QString etiquetaDocumentoCierre(const FilaInformeCierre& fila, bool puerto, bool estrecho)
{
    const auto elegir = [puerto, estrecho](const EtiquetaDocumentoCierre& e) {
        return QString::fromUtf8(puerto ? e.puerto : estrecho ? e.estrecha : e.normal);
    };
    if (fila.documento == QLatin1String("Ticket de Venta") && fila.formaPago == QLatin1String("Efectivo"))
        return elegir(kEtiquetaTicketEfectivo);
    for (const EtiquetaDocumentoCierre& e : kEtiquetasDocumentoCierre)
        if (fila.documento == QLatin1String(e.documento))
            return elegir(e);
    return QString();
}

} // namespace

TrabajoTicket TrabajoCierreCaja(const DestinoCierre& d, const OpcionesImpresionCierre& opciones,
                                const DatosInformeCierre& datos, bool SoloResumen, const QString& TipoCierre,
                                qint32 NumeroCierre)
{
    const RutaTicket ruta = d.impresora.ruta;
    const bool puerto = d.enPuerto();
    const bool serie = ruta == RutaTicket::Serie;
    // On the port only the rules and the totals follow the narrow layout.
    const bool estrecho = d.estrecho && !puerto;
    ComposicionCierre c(d, opciones, d.anchoRegla());

    const QString titulo = QStringLiteral("Cierre de Caja ") + TipoCierre;
    c.cabecera(datos, estrecho ? 3 : 13, titulo);
    if (TipoCierre != QLatin1String("X")) {
        const QString numero = QStringLiteral("Numero de Cierre :") + QString::number(NumeroCierre);
        // The serial port sends it after a blank, and its line end is the
        // one that follows every heading.
        c.linea(serie ? QLatin1Char(' ') + numero : numero);
    }
    if (!serie || TipoCierre == QLatin1String("X"))
        c.linea(ruta == RutaTicket::Cruda ? QStringLiteral(" ") : QString());
    if (!SoloResumen) {
        c.linea(estrecho ? QStringLiteral("Documento Numero   Importe") : QStringLiteral("Documento      Numero     Importe"));
        c.regla(QLatin1Char('-'));
    }
    const bool conFilas = !datos.filas.empty();
    if (conFilas) {
        if (!SoloResumen)
            for (const FilaInformeCierre& f : datos.filas)
                c.linea(FilaDocumentoCierre(etiquetaDocumentoCierre(f, puerto, estrecho), f, estrecho ? 8 : 11));
        c.regla(QLatin1Char('-'));
        c.linea(QStringLiteral("Totales:"));
        const auto total = [&](int k) {
            c.linea(LineaTotalCierre(datos.etiCampo[size_t(k)], QuitarParentesisFinal(datos.etiNombre[size_t(k)]),
                                     d.anchoCuerpo()));
        };
        for (const int k : kTotalesTicketsCierre)
            total(k);
        for (const int k : kTotalesRegistrosCierre)
            total(k);
        c.regla(QLatin1Char('-'));
    }
    switch (ruta) {
    case RutaTicket::Serie:
        // Thirteen line ends in all; the last rule's own is the first of them.
        c.lineas(conFilas ? 12 : 13, QString());
        break;
    case RutaTicket::Dispositivo:
    case RutaTicket::Dibujada:
        c.lineas(12, QStringLiteral(" "));
        break;
    case RutaTicket::Cruda:
        c.lineas(11, QStringLiteral(" "));
        break;
    }
    return c.trabajo();
}

ResultadoImpresion ImprimirCierreCaja(const DatosInformeCierre& datos, const OpcionesImpresionCierre& opciones,
                                      bool SoloResumen, const QString& TipoCierre, qint32 NumeroCierre)
{
    const DestinoCierre d = DestinoCierre::De(opciones);
    // A Z report is named by its closing, an X report by its till and moment.
    const QString documento = TipoCierre != QLatin1String("X")
                                  ? QStringLiteral("Cierre Z %1").arg(NumeroCierre)
                                  : QStringLiteral("Cierre X caja %1 %2")
                                        .arg(ExtraerCodigo(datos.etiNombre[0]))
                                        .arg(Ahora().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")));
    return ImprimirInformeCierre(d, TrabajoCierreCaja(d, opciones, datos, SoloResumen, TipoCierre, NumeroCierre),
                                 documento);
}

ResultadoImpresion ImprimirCierreCaja(dao::Database& bd, const ModeloCierreCaja& modelo, const QString& caja,
                                      const OpcionesImpresionCierre& opciones, bool SoloResumen,
                                      const QString& TipoCierre, qint32 NumeroCierre)
{
    return ImprimirDesdeCierre(bd, modelo, caja, [&](const DatosInformeCierre& datos) {
        return ImprimirCierreCaja(datos, opciones, SoloResumen, TipoCierre, NumeroCierre);
    });
}

} // namespace brv
