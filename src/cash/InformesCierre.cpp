/*
 * Gathers what the closing window shows as plain texts, chooses where a closing report goes,
 * composes its lines and sends it out. DatosDeCierre takes the texts from the model and the
 * company record, DestinoCierre::De reads the settings, ComposicionCierre collects the lines, and
 * ImprimirInformeCierre delivers the finished job. The program's printer is state they share: De
 * may replace it, ComposicionCierre takes its default font from it, and a drawn report is drawn on
 * it. De must therefore run before a report is composed.
 */
#include "cash/InformesCierre.h"

#include "cash/ModeloCierreCaja.h"
#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/Reloj.h"
#include "core/modFormatos.h"
#include "platform/Errores.h"
#include "platform/dao/Dao.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "platform/settings/Configuracion.h"
#include "printing/ControlImpresora.h"

#include <algorithm>
#include <cmath>

namespace brv {
namespace {

// The captions the window gives its figures before a list is built.
const char* const kCaptionsCierreDiseno[kEtiquetasInformeCierre] = {"Caja:",
                                                                   "Fecha:",
                                                                   "Suma Tickets Efectivo:",
                                                                   "Suma Tickets Tarjeta:",
                                                                   "Suma Recibos Clientes:",
                                                                   "Suma Ingresos:",
                                                                   "Suma Pagos Proveed.:",
                                                                   "Suma Pagos Repre.:",
                                                                   "Suma Pagos Empl.:",
                                                                   "Suma Gastos:",
                                                                   "Saldo Inicial Caja:",
                                                                   "Total:",
                                                                   "Total Personas:",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "Suma Cobros N. Venta:",
                                                                   "Suma Pagos N. Compra:"};

// Makes the last installed printer whose name begins `buscado` the
// program's printer; none matching leaves the program's printer as it is.
// Answers whether one matched.
bool elegirImpresoraCierre(const QString& buscado)
{
    // The installed name has to be a prefix of `buscado`, not the reverse: "Caja 2 extra" matches
    // an installed "Caja 2". Empty names are skipped because an empty prefix would match
    // everything.
    QString elegida;
    for (const QString& nombre : ImpresorasInstaladas())
        if (!nombre.isEmpty() && buscado.left(nombre.size()) == nombre)
            elegida = nombre;
    // When the match is already the program's printer, its surface is kept instead of being opened
    // again; the answer is still true.
    if (!elegida.isEmpty() && elegida != ImpresoraPrograma().nombre())
        FijarImpresoraPrograma(SuperficieImpresion::EnImpresora(elegida));
    return !elegida.isEmpty();
}

// The company's lines of the heading, from its first record.
QStringList empresaDeCierre(dao::Database& bd)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Razon Social],[Domicilio],[Codigo Postal],[Poblacion],"
                                                        "[Provincia],[NIF] FROM [Datos Empresa]"),
                                         {}, dao::dbOpenSnapshot);
    // With no company record the heading simply has no company lines; cabecera still prints both
    // of its rules.
    if (rs.Eof())
        return {};
    // The list is in print order, one entry per line, with the postal code and the town sharing
    // the third.
    return {FormatearValor(rs.value(0)), FormatearValor(rs.value(1)),
            FormatearValor(rs.value(2), 99) + QStringLiteral("  ") + FormatearValor(rs.value(3)),
            FormatearValor(rs.value(4)), FormatearValor(rs.value(5))};
}

} // namespace

// Copies the window's state into texts, so the report can be composed without the model or the
// database. Reading the company record may throw; ImprimirDesdeCierre turns a numbered error into
// a failed result.
DatosInformeCierre DatosDeCierre(dao::Database& bd, const ModeloCierreCaja& modelo, const QString& caja)
{
    DatosInformeCierre d;
    d.empresa = empresaDeCierre(bd);
    const ResultadoCierreCaja& r = modelo.resultado();
    const TextosCierreCaja textos = TextosEtiquetasCierre(r, modelo.ajustes(), modelo.dual());
    for (int k = 0; k < kEtiquetasInformeCierre; ++k) {
        // An index with no caption of its own falls back to the design caption, while a missing
        // figure stays an empty text.
        d.etiCampo[size_t(k)] = textos.etiCampo.value(k, QString::fromUtf8(kCaptionsCierreDiseno[k]));
        d.etiNombre[size_t(k)] = textos.etiNombre.value(k);
    }
    // The test is for a missing entry, not an empty one: `caja` fills in only when the texts have
    // nothing at index 0.
    if (!textos.etiNombre.contains(0))
        d.etiNombre[0] = caja;
    d.etiNombre[1] = textos.TxtFecha;
    // The texts come from the model's row i and the deferred mark from r.filas[i], so both must
    // keep the same rows in the same order.
    for (int i = 0; i < modelo.rowCount(); ++i)
        d.filas.push_back({modelo.texto(i, ccDocumento), modelo.texto(i, ccFormaPago), modelo.texto(i, ccNumero),
                           modelo.texto(i, ccImporte), r.filas[size_t(i)].aplazado});
    d.totalTickets = TextoImporteCierre(r.cifras.efectivoMasTarjeta(), modelo.ajustes(), false);
    return d;
}

ResultadoImpresion ImprimirDesdeCierre(dao::Database& bd, const ModeloCierreCaja& modelo, const QString& caja,
                                       const std::function<ResultadoImpresion(const DatosInformeCierre&)>& imprimir)
{
    DatosInformeCierre datos;
    // Only the gathering is guarded. On a numbered error the failure is noted, `imprimir` is never
    // called and the caller gets the error's text; whatever `imprimir` itself throws passes
    // through.
    try {
        datos = DatosDeCierre(bd, modelo, caja);
    } catch (const ErrorNumerado& e) {
        ResultadoImpresion r;
        r.error = e.descripcion();
        AnotarFalloImpresion(QStringLiteral("cierre de caja"), r.error);
        return r;
    }
    return imprimir(datos);
}

bool DestinoCierre::enPuerto() const
{
    return impresora.ruta == RutaTicket::Serie || impresora.ruta == RutaTicket::Dispositivo;
}

DestinoCierre DestinoCierre::De(const OpcionesImpresionCierre& opciones)
{
    DestinoCierre d;
    // Read before the early return, since the narrow layout applies to the port as well as to
    // printers.
    d.estrecho = LeerConfiguracion(SeccionTpv, QStringLiteral("cierre58")) == QLatin1String("1");
    const QString conexion = LeerConfiguracion(SeccionTpv, QStringLiteral("ConexionTicket1"));
    // With no connection set the report goes to the port, and the program's printer is left
    // untouched.
    if (conexion.isEmpty()) {
        d.impresora = ImpresoraTicket::DelPuerto(false);
        return d;
    }
    // "[Windows]. " and the name: eleven characters before it.
    const bool hallada = EsConexionWindows(conexion) && elegirImpresoraCierre(conexion.mid(11));
    // Drawn, or a raw job when the settings ask for control codes (never to the PDF file).
    d.impresora = ImpresoraTicket::De(false);
    // The program's printer, as just chosen. A PDF file stays one, and a
    // named printer that is not installed keeps its name, so the print says
    // it is missing instead of going to whichever printer was last used.
    if (!EsImpresoraPdf(d.impresora) && (hallada || !EsConexionWindows(conexion)))
        d.impresora.impresora.clear();
    // Nothing needs a printer: with none to print on, the report is drawn
    // into a PDF file, as the PDF printer draws it.
    if (d.impresora.ruta == RutaTicket::Dibujada && d.impresora.impresora.isEmpty()) {
        // Asking for a PDF file is not a missing printer, so no reason is recorded then. Otherwise
        // a non-empty answer is both the reason to fall back to the PDF file and the text
        // ImprimirInformeCierre later passes on in its result.
        d.sinImpresora = opciones.archivoPdf ? QString() : ImpresoraPrograma().impresoraAusente();
        if (opciones.archivoPdf || !d.sinImpresora.isEmpty())
            d.impresora.impresora = ImpresoraArchivoPdf;
    }
    return d;
}

// The result is exactly `ancho` characters: "123" at width 9 gets six blanks before it, and a
// longer text keeps only its first `ancho` characters.
QString ADerechaCierre(const QString& texto, int ancho)
{
    if (texto.size() > ancho)
        return texto.left(ancho);
    return QString(ancho - texto.size(), QLatin1Char(' ')) + texto;
}

// The figure takes its room first and the label is cut to what remains, so a long label never
// pushes the amount out of its column. At width 20, "Total:" and "12,50" are parted by nine
// blanks.
QString LineaTotalCierre(const QString& etiqueta, const QString& valor, int ancho)
{
    const QString figura = valor.left(ancho);
    const QString texto = etiqueta.left(ancho - figura.size());
    return texto + QString(ancho - texto.size() - figura.size(), QLatin1Char(' ')) + figura;
}

QString FilaDocumentoCierre(const QString& etiqueta, const FilaInformeCierre& fila, int anchoImporte)
{
    // The blank in front keeps number and amount apart even when the amount fills its whole width.
    const QString importe = QLatin1Char(' ') + ADerechaCierre(QuitarParentesisFinal(fila.importe), anchoImporte);
    if (fila.aplazado) {
        const QString marca = QStringLiteral("APLAZADO. ");
        // The mark replaces the label, and the number's field widens to keep the amounts aligned:
        // a 12-character label plus 9 is 21, and the 10-character mark plus 11 is 21 too. A number
        // longer than that field widens the row instead of being cut.
        const int ancho = std::max(int(etiqueta.size() + 9 - marca.size()), int(fila.numero.size()));
        return marca + ADerechaCierre(fila.numero, ancho) + importe;
    }
    return etiqueta + ADerechaCierre(fila.numero, 9) + importe;
}

ComposicionCierre::ComposicionCierre(const DestinoCierre& destino, const OpcionesImpresionCierre& opciones,
                                     int anchoRegla)
    : ruta_(destino.impresora.ruta), anchoRegla_(anchoRegla)
{
    // Only a drawn report needs a font. An empty name or a size of zero or less in the options
    // means the program's printer's own, with its size rounded to a whole number.
    if (ruta_ == RutaTicket::Dibujada) {
        const SuperficieImpresion& s = ImpresoraPrograma();
        fuente_ = opciones.fuente.isEmpty() ? s.fuenteNombre() : opciones.fuente;
        tamano_ = opciones.tamano > 0 ? opciones.tamano : int(std::lround(s.fuenteTamano()));
    }
}

LineaTicket ComposicionCierre::fila(const QString& texto) const
{
    LineaTicket l{texto};
    l.sinCodigos = true;
    // On the other routes the line's font and size keep their defaults.
    if (ruta_ == RutaTicket::Dibujada) {
        l.fuente = fuente_;
        l.tamano = tamano_;
    }
    return l;
}

void ComposicionCierre::linea(const QString& texto)
{
    t_.linea(fila(texto));
}

void ComposicionCierre::lineas(int cuantas, const QString& texto)
{
    for (int i = 0; i < cuantas; ++i)
        linea(texto);
}

// Every rule takes the width given at construction, so the rules of one report are equally long.
void ComposicionCierre::regla(QChar caracter)
{
    linea(QString(anchoRegla_, caracter));
}

void ComposicionCierre::titulo(int blancos, const QString& texto)
{
    const QString sangria(blancos, QLatin1Char(' '));
    if (ruta_ == RutaTicket::Serie || ruta_ == RutaTicket::Dispositivo) {
        // The blanks go before the underline codes, which frame the words only.
        t_.codigos(sangria.toLatin1());
        // This line is not built with fila(), which would set sinCodigos; on the port the title
        // needs its underline codes.
        LineaTicket l{texto};
        l.subrayado = true;
        t_.linea(l);
        return;
    }
    // Off the port the indentation is part of the text itself. Bold is set only when the report is
    // drawn, so a raw job gets a plain title.
    LineaTicket l = fila(sangria + texto);
    l.negrita = ruta_ == RutaTicket::Dibujada;
    t_.linea(l);
}

void ComposicionCierre::cabecera(const DatosInformeCierre& d, int blancosTitulo, const QString& texto)
{
    regla(QLatin1Char('*'));
    for (const QString& l : d.empresa)
        linea(l);
    regla(QLatin1Char('*'));
    titulo(blancosTitulo, texto);
    linea(d.etiCampo[0] + QLatin1Char(' ') + d.etiNombre[0]);
    // The date is the one the window shows, but the time is the moment the report is composed.
    linea(d.etiCampo[1] + QLatin1Char(' ') + d.etiNombre[1] + QLatin1Char(' ')
          + Ahora().time().toString(QStringLiteral("HH:mm:ss")));
}

// The checks run from the cheapest refusal to the actual printing: a missing printer, then the PDF
// file, then the port, then raw and drawn jobs. Each branch returns its own result, with `error`
// set on failure.
ResultadoImpresion ImprimirInformeCierre(const DestinoCierre& destino, const TrabajoTicket& trabajo,
                                         const QString& documento)
{
    // A printer that is not there is named in one sentence, before anything is tried.
    if (const QString problema = ProblemaImpresoraTicket(destino.impresora); !problema.isEmpty()) {
        Mensaje(problema, Botones::Aceptar, Icono::Exclamacion);
        ResultadoImpresion r;
        r.error = problema;
        // Tells the caller that the user has already seen this problem.
        r.avisado = true;
        return r;
    }
    if (EsImpresoraPdf(destino.impresora)) {
        CursorEspera espera;
        const QString ruta = RutaPdfImpresion(documento);
        // The PDF file gets a surface of its own, so the program's printer and its font are not
        // involved.
        const std::unique_ptr<SuperficieImpresion> pdf = SuperficieImpresion::EnPdf(ruta);
        ResultadoImpresion r = ImprimirTicket(destino.impresora, trabajo, pdf.get());
        // The document is finished only if drawing succeeded, and the file's path is reported only
        // if finishing succeeded too. A failed drawing is cancelled instead.
        if (r.correcta() && pdf->terminarDocumento()) {
            r.fichero = ruta;
            r.sinImpresora = destino.sinImpresora;
        }
        else if (r.correcta())
            r.error = QStringLiteral("No se ha podido escribir el archivo ") + ruta;
        else
            pdf->cancelarDocumento();
        return r;
    }
    // Only the port is tested here, and before the wait cursor below is created.
    if (destino.enPuerto() && !ComprobarPuertoTicket()) {
        Mensaje(AvisoImpresoraTicketDesconectada);
        ResultadoImpresion r;
        r.error = AvisoImpresoraTicketDesconectada;
        return r;
    }
    CursorEspera espera;
    // Port and raw jobs are not drawn, so they need no surface and no document to close.
    if (destino.impresora.ruta != RutaTicket::Dibujada)
        return ImprimirTicket(destino.impresora, trabajo);

    // This surface is shared by the whole program and printing changes its font, so the settings
    // are noted first and put back after both success and failure.
    SuperficieImpresion& s = ImpresoraPrograma();
    const QString fuente = s.fuenteNombre();
    const double tamano = std::round(s.fuenteTamano());
    const bool negrita = s.fuenteNegrita(), subrayada = s.fuenteSubrayada();
    ResultadoImpresion r = ImprimirTicket(destino.impresora, trabajo, &s);
    if (r.correcta()) {
        // A drawing that went well can still fail when the document is closed; that turns the
        // result into an error and is noted under the printer's name.
        if (!s.terminarDocumento()) {
            r.error = QStringLiteral("La impresora no terminó el documento.");
            AnotarFalloImpresion(s.nombre(), r.error);
        }
    } else {
        // After a failed drawing the open document is dropped rather than finished half drawn.
        s.cancelarDocumento();
    }
    s.setFuenteNombre(fuente);
    s.setFuenteTamano(tamano);
    s.setFuenteNegrita(negrita);
    s.setFuenteSubrayada(subrayada);
    s.setFuenteCursiva(false);
    return r;
}

} // namespace brv
