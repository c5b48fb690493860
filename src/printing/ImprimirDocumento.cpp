/*
 * Prints one document or record by its print format, on a page surface, a ticket printer or into a
 * PDF file, and reports what went out and what failed. ImprimirDocumento reads the format first,
 * since it decides the device, then opens the header records and prints header, lines and footer
 * in that order. The sections share one Run: surface, row counter, ticket printer, open records
 * and the state returned. Pages are placed in centimetres, while tickets are built as rows of
 * characters in which a QR travels behind a marker until it becomes a picture or raster codes. The
 * closing functions give one footer text alone, let another function take over printing, and
 * choose a ticket's format.
 */
#include "printing/ImprimirDocumento.h"

#include "core/Dialogos.h"
#include "core/ImprimirListas.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "platform/qr/CodigoQr.h"
#include "platform/settings/Configuracion.h"
#include "printing/CabeceraDocumento.h"
#include "printing/CamposDocumento.h"
#include "printing/CanalTicket.h"
#include "printing/ControlImpresora.h"
#include "printing/PaginaTicket.h"
#include "printing/TotalesEmpresaAbierta.h"
#include "printing/modLineasAlbaran.h"
#include "schema/ClasesDocumento.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace brv {
namespace {

// A 10 point element gets rows about 0.494 cm apart (10 * 28 / 567).
constexpr double PasoFilaPorPunto = 28.0 / 567.0; // detail row pitch, cm per point of the font size
constexpr int PausaLineaTicketMs = 100;
// Both markers must stay five characters long, because qrEnTrabajo removes them with mid(5), and
// neither may begin an ordinary row, which would then be taken for a QR.
const QString MarcaQrTicketBai = QStringLiteral("QrTba");
const QString MarcaQrLibre = QStringLiteral("QrImp");
const QString TextoContinua = QStringLiteral("Continua en la siguiente pagina ....");

QString opcionTpv(const QString& clave) { return LeerConfiguracion(QStringLiteral("OpcionesTPV"), clave); }

bool soloArticulosNuevos() { return opcionTpv(QStringLiteral("SoloArticulosNuevos")) == QLatin1String("Si"); }

// A column the table lacks gives a null value, which later reads as 0 or false, so line tables
// without the second printer's columns go through the same code.
QVariant valorDe(const dao::Recordset& rs, const QString& campo)
{
    return rs.hasField(campo) ? rs(campo) : QVariant();
}

// Everything one run shares between its sections.
struct Run {
    qint32 codigoFormato = 0;
    qint32 numero = 0;
    bool segunda = false;
    bool sinCortePapel = false;
    FormatoImpresion formato;
    QString clase;                        // the document kind, empty for another table
    RegistrosCabecera registros;          // company and header records
    SuperficieImpresion* s = nullptr;
    ImpresoraTicket impresora;
    // The detail row to print next, counted from 1 just below the header; cambiarPagina puts it
    // back to 1.
    int fila = 1;
    // Set when the lines of a purchase delivery note are printed and kept for the rest of the run,
    // so the detail texts made afterwards receive it too.
    qint32 proveedorRecordado = 0;
    // Starts as the format's urlQr, and a TicketBAI code turns it on for the rest of the run, so
    // such a code on a ticket gets its caption even when the format asks for none.
    bool imprimirTextoQr = false;
    EstadoImpresionDocumento estado;

    const dao::Recordset* cabecera() const { return registros.cabecera ? &*registros.cabecera : nullptr; }
    int monedaDocumento() const { return registros.moneda(); }

    void fallo(const QString& donde, const QString& error)
    {
        estado.fallos << donde + QStringLiteral(": ") + error;
        AnotarFalloImpresion(donde, error);
    }
    void anotar(const ResultadoImpresion& r, const QString& donde)
    {
        // A print that opened its document counts as printed even when it also brought an error,
        // so impreso and fallos can both be set for the same run.
        if (r.abierta)
            estado.impreso = true;
        if (!r.error.isEmpty())
            fallo(donde, r.error);
    }

    // ---- QR elements ----------------------------------------------------
    QString textoQr(const ElementoImpresion& e)
    {
        // The optional is read without a test, so callers first check that the element is "Qr
        // Tbai" or "Qr". The result is the marker followed by the content to encode, or an empty
        // text when there is nothing to encode, and then no QR row arises.
        const QrElemento q = *QrDeElemento(e, registros);
        if (q.ticketBai)
            imprimirTextoQr = true;
        qrEtiqueta = q.leyenda;
        return q.contenido.isEmpty() ? QString() : (q.ticketBai ? MarcaQrTicketBai : MarcaQrLibre) + q.contenido;
    }
    // The caption of the last QR that textoQr handled. The ticket row has room for the encoded
    // content alone, so qrEnTrabajo fetches a TicketBAI caption from here.
    QString qrEtiqueta;

    // The text of a footer element: a ticket's QR, or the catalogue's value.
    QString textoPie(CatalogoPie& catalogo, const ElementoImpresion& e)
    {
        if (formato.ticket && (e.campo == QLatin1String("Qr Tbai") || e.campo == QLatin1String("Qr")))
            return textoQr(e);
        return catalogo.Texto(e).texto;
    }

    // ---- detail ----------------------------------------------------------------
    // The text of a detail element: a ticket's QR, or the catalogue's value.
    QString textoDetalle(const ElementoImpresion& e, const dao::Recordset& l, int m, bool enTicket, bool lineaAlbaran,
                         float pendiente)
    {
        if (enTicket && (e.campo == QLatin1String("Qr Tbai") || e.campo == QLatin1String("Qr")))
            return textoQr(e);
        OpcionesDetalle o = OpcionesCatalogo::Impresora(enTicket).detalle;
        o.longitudDescripcion = formato.longitudDescripcion;
        return TextoCampoDetalle(e, LineaImpresa{l, m, proveedorRecordado, lineaAlbaran, double(pendiente)}, o);
    }

    // ---- page rows ---------------------------------------------------------
    void aplicarFuente(const ElementoImpresion& e)
    {
        // An element without a font name or size keeps what the surface already has, that is, the
        // previous element's; colour, bold, italic and underline are set anew each time.
        if (!e.fuente.isEmpty())
            s->setFuenteNombre(e.fuente);
        if (e.tamano > 0)
            s->setFuenteTamano(e.tamano);
        s->setColor(ColorQtImpresion(e.color));
        s->setFuenteNegrita(e.negrita);
        s->setFuenteCursiva(e.cursiva);
        s->setFuenteSubrayada(e.subrayado);
    }
    void colocarTexto(const ElementoImpresion& e, const QString& texto)
    {
        // The width is measured with the surface's current font, so the position and the font must
        // both be set before this call; the text then moves left from its anchor.
        if (e.alineacion == QLatin1String("Derecha"))
            s->setX(s->x() - FactorDerechaImpresion * s->anchoTexto(texto));
        s->imprimir(texto);
    }
    void elementoDetalle(const ElementoImpresion& e, const QString& texto)
    {
        // With an 8 cm header and a 10 point element, row 3 stands at 8 + 2 * 0.494 = 8.99 cm. The
        // pitch follows the element's own size, not one fixed for the line.
        s->setPosicion(e.horizontal, formato.altoCabecera + (fila - 1) * (e.tamano * PasoFilaPorPunto));
        aplicarFuente(e);
        colocarTexto(e, texto);
    }
    // An ordinary line of a page: each element's text on the line's row,
    // the description in rows of its column (it ends where the next text of
    // the row starts), the next line below its last row.
    void lineaPagina(const std::vector<ElementoImpresion>& detalle, const std::vector<QString>& textos)
    {
        // Counts the rows the longest description needs beyond the first, so that the next line
        // starts below it.
        int extra = 0;
        for (size_t i = 0; i < detalle.size(); ++i) {
            const ElementoImpresion& e = detalle[i];
            if (e.campo != QLatin1String("Descripcion")) {
                elementoDetalle(e, textos[i]);
                continue;
            }
            std::vector<ValorEnFila> otros;
            for (size_t j = 0; j < detalle.size(); ++j) {
                const ElementoImpresion& o = detalle[j];
                // An empty text takes no room on the row, so it does not narrow the description;
                // other description elements are left out as well.
                if (j == i || textos[j].isEmpty() || o.campo == QLatin1String("Descripcion"))
                    continue;
                // Each neighbour is measured in its own font, because a right-aligned one begins
                // at its anchor less its width, and that left edge is where the description has to
                // stop.
                aplicarFuente(o);
                // Every element of a page line stands on the line's row.
                otros.push_back({0, o.derecha() ? o.horizontal - FactorDerechaImpresion * s->anchoTexto(textos[j])
                                                 : o.horizontal});
            }
            // The neighbours' fonts were set just above, so the description's font must come back
            // before PartirDescripcion measures the text through the lambda.
            aplicarFuente(e);
            const double ancho =
                AnchoColumnaDescripcion(e.horizontal, 0, e.tamano * PasoFilaPorPunto, otros, formato.ancho);
            // The row limit is the largest int, so the description is wrapped to the column's
            // width but not cut after a number of rows.
            const QStringList filas = PartirDescripcion(textos[i], std::numeric_limits<int>::max(), ancho,
                                                        [this](const QString& t) { return s->anchoTexto(t); });
            for (int k = 0; k < filas.size(); ++k) {
                s->setPosicion(e.horizontal, formato.altoCabecera + (fila - 1 + k) * (e.tamano * PasoFilaPorPunto));
                aplicarFuente(e);
                colocarTexto(e, filas[k]);
            }
            extra = std::max(extra, int(filas.size()) - 1);
        }
        // A description of three rows begun on row 4 gives extra = 2: fila becomes 6, and
        // terminarFila moves on to 7 or to a new page.
        fila += extra;
        terminarFila();
    }
    void terminarFila()
    {
        // Compares the height the last print left with the top of the footer: with a page of 29.7
        // cm and a footer of 5, anything below 24.7 changes the page. The test comes after the
        // line is drawn, once per line.
        if (s->y() > formato.alto - formato.altoPie)
            cambiarPagina();
        else
            ++fila;
    }
    // "Continua..." at the foot, then a new page with the header again.
    void cambiarPagina()
    {
        // The notice must be written before nuevaPagina, while the old page is still the current
        // one. The page number and the row counter change before the header is printed again, and
        // that header is the full one even when the run began with a reduced header or none.
        s->setY(s->y() + 2);
        s->setX(s->ancho() - 8);
        s->imprimir(TextoContinua);
        ++PaginaActual;
        ++estado.paginas;
        fila = 1;
        s->nuevaPagina();
        anotar(ImprimirCabeceraDocumento(codigoFormato, numero, segunda, false, s), QStringLiteral("cabecera"));
    }

    // A QR element on a page: its code at (x, y) cm, its caption under it in
    // the element's font, as the PDF draws it; false for any other element.
    bool qrEnPagina(const ElementoImpresion& e, double x, double y)
    {
        const std::optional<QrElemento> q = QrDeElemento(e, registros);
        if (!q)
            return false;
        // True means the element has been dealt with, not that something was drawn: a QR without
        // content, or one that failed, must not fall through to the caller and be printed as text.
        if (q->contenido.isEmpty())
            return true;
        const ImagenQr codigo = ImagenQrElemento(*q, formato);
        if (codigo.imagen.isNull()) {
            fallo(e.campo, QStringLiteral("el texto no cabe en un código QR"));
            return true;
        }
        s->dibujarImagen(codigo.imagen, QRectF(x, y, codigo.ladoCm, codigo.ladoCm));
        estado.impreso = true;
        // A TicketBAI code has its caption in any case; another QR shows it only when the format's
        // urlQr is on.
        if (!q->ticketBai && !formato.urlQr)
            return true;
        aplicarFuente(e);
        s->setY(y + codigo.ladoCm);
        // This fila is a row of the caption and hides the member of the same name, so the detail
        // row counter stays as it was.
        for (const QString& fila : FilasLeyendaQr(q->leyenda, CorteLeyendaQr(q->ticketBai, formato))) {
            s->setX(x);
            s->imprimir(fila);
        }
        return true;
    }

    // ---- ticket lines ------------------------------------------------------
    static void colocarEnLinea(QString& linea, const ElementoImpresion& e, QString texto)
    {
        // On a ticket the horizontal position is a character column. With 20 characters in the
        // row, a right-aligned "12.50" at 40 gets 15 blanks and ends on column 40; with 10 in the
        // row, a left-aligned text at 21 gets 10 blanks and starts on column 21.
        const double h = e.horizontal;
        const bool derecha = e.alineacion == QLatin1String("Derecha");
        if (derecha) {
            const double relleno = std::nearbyint(h - linea.size() - texto.size());
            if (relleno > 0)
                texto = QString(int(relleno), QLatin1Char(' ')) + texto;
        }
        // Text is only ever added at the end of the row, so an element whose column is already
        // covered is left out. The elements therefore have to come in the order of their columns.
        if (linea.size() >= h)
            return;
        const double blancos = std::nearbyint(derecha ? h - linea.size() - texto.size() : h - linea.size() - 1);
        // A right-aligned text longer than the room left is dropped whole, not cut: 25 characters
        // with 20 free give -5.
        if (blancos < 0)
            return;
        linea += QString(int(blancos), QLatin1Char(' ')) + texto;
    }

    // The ESC/POS control codes are in use when the printer's own codes begin with ESC or GS.
    bool usaEscPos() const
    {
        for (const QByteArray& c : {impresora.inicio, impresora.fin, impresora.cortePapel})
            if (!c.isEmpty() && (c.at(0) == '\x1b' || c.at(0) == '\x1d'))
                return true;
        return false;
    }

    // A QR row of a ticket: the picture on a drawn ticket, the raster on an
    // ESC/POS printer, the text otherwise; then its caption.
    void qrEnTrabajo(TrabajoTicket& trabajo, const LineaTicket& fila, std::vector<std::pair<int, QImage>>& imagenes)
    {
        const bool tba = fila.texto.startsWith(MarcaQrTicketBai);
        const QString texto = fila.texto.mid(5);
        const int tamano = LadoQrPixeles(tba, formato);
        const int corte = CorteLeyendaQr(tba, formato);
        if (impresora.ruta == RutaTicket::Dibujada) {
            // The picture is stored with the number of pieces already in the job, which tells
            // enviar how many of them to print before drawing it.
            imagenes.emplace_back(int(trabajo.piezas().size()),
                                  ImagenCodigoQr(texto.toUtf8(), tamano, tamano, CorreccionQr::L, 4));
        } else if (usaEscPos()) {
            // The module size is the wanted side divided by the code's modules plus a margin of
            // four on each side: 200 dots for a code of 29 modules give 200 / 37 = 5 dots per
            // module. The result is at least 1, since RasterQrEscPos divides by it.
            const MatrizQr m = MatrizCodigoQr(texto.toUtf8());
            trabajo.codigos(RasterQrEscPos(texto.toUtf8(), std::max(1, tamano / std::max(1, m.lado + 8))));
        } else {
            trabajo.linea(fila);
            return;
        }
        if (!imprimirTextoQr)
            return;
        // A TicketBAI code shows the caption kept by textoQr, any other QR the encoded text
        // itself, cut into rows in the style of the row it replaces.
        for (const QString& trozo : FilasLeyendaQr(tba ? qrEtiqueta : texto, corte))
            trabajo.linea(LineaTicket{trozo, fila.fuente, fila.tamano});
    }

    // Sends a ticket print; on a drawn ticket the QR pictures go between its rows.
    ResultadoImpresion enviar(const TrabajoTicket& trabajo, const std::vector<std::pair<int, QImage>>& imagenes,
                              double margenQr)
    {
        // Without pictures, or on a printer that takes codes, the job goes out in one piece; only
        // a drawn ticket with pictures has to be split around them.
        if (imagenes.empty() || impresora.ruta != RutaTicket::Dibujada)
            return ImprimirTicket(impresora, trabajo, s);
        ResultadoImpresion total;
        int desde = 0;
        // Prints the rows from desde up to hasta, without hasta, and moves desde on, so
        // consecutive calls cover each row once. An empty stretch sends nothing; of several errors
        // the last one is kept.
        auto tramo = [&](int hasta) {
            TrabajoTicket parte;
            for (int i = desde; i < hasta; ++i)
                parte.linea(trabajo.piezas()[i].linea);
            if (!parte.vacio()) {
                const ResultadoImpresion r = ImprimirTicket(impresora, parte, s);
                total.abierta = total.abierta || r.abierta;
                total.lineas += r.lineas;
                if (!r.error.isEmpty())
                    total.error = r.error;
            }
            desde = hasta;
        };
        for (const auto& [posicion, imagen] : imagenes) {
            tramo(posicion);
            s->dibujarImagen(imagen, margenQr, s->y() + 0.5);
            // Moves the following rows below the picture: one of 100 pixels in height takes 3.5
            // cm.
            s->setY(s->y() + imagen.height() * 3.5 / 100.0);
            total.abierta = true;
        }
        // The rows after the last picture still have to be printed.
        tramo(int(trabajo.piezas().size()));
        return total;
    }
};

QString tablaLineas(const QString& clase) { return LineaDocumento(clase); }

} // namespace

QByteArray RasterQrEscPos(const QByteArray& texto, int modulo)
{
    // Builds the ESC/POS raster command GS v 0. A code of 29 modules at 5 dots gives a side of (29
    // + 8) * 5 = 185 dots, so 24 bytes per row and 24 * 185 = 4440 bytes of data after the 8
    // header bytes. The module size must be at least 1; a text that yields no code gives an empty
    // array.
    const MatrizQr m = MatrizCodigoQr(texto);
    if (m.vacia())
        return {};
    const int margen = 4;
    const int lado = (m.lado + 2 * margen) * modulo;
    const int anchoBytes = (lado + 7) / 8;
    // The length is given because the fourth byte is zero and would otherwise end the literal
    // after three.
    QByteArray r("\x1d\x76\x30\x00", 4);
    // Width in bytes and then height in dots, each with its low byte first, as the command
    // expects.
    r.append(char(anchoBytes & 0xff)).append(char(anchoBytes >> 8)).append(char(lado & 0xff)).append(char(lado >> 8));
    for (int y = 0; y < lado; ++y) {
        QByteArray fila(anchoBytes, '\0');
        // Turns a dot into a module, negative within the margin: at 5 dots per module, dot 19
        // gives 3 - 4 = -1 and stays white, while dot 20 gives module 0.
        const int my = y / modulo - margen;
        for (int x = 0; x < lado; ++x) {
            const int mx = x / modulo - margen;
            // The leftmost dot is the highest bit of its byte, so dot 10 sets 0x20 in byte 1. The
            // bits that fill up the last byte of a row stay white.
            if (mx >= 0 && my >= 0 && mx < m.lado && my < m.lado && m.oscuro(mx, my))
                fila[x / 8] = char(uchar(fila[x / 8]) | (0x80 >> (x % 8)));
        }
        r += fila;
    }
    return r;
}

QImage ImagenRasterEscPos(const QByteArray& b)
{
    // Reads back what RasterQrEscPos writes and gives a null image for a shorter or different
    // command. The width comes in whole bytes, so a code 185 dots wide returns as an image of 192
    // pixels whose last 7 columns are white.
    if (b.size() < 8 || !b.startsWith(QByteArray("\x1d\x76\x30", 3)))
        return {};
    const int anchoBytes = uchar(b[4]) | (uchar(b[5]) << 8);
    const int alto = uchar(b[6]) | (uchar(b[7]) << 8);
    // Checked before any dot is read, because the sizes come from the data itself; bytes after the
    // picture are ignored.
    if (b.size() < 8 + anchoBytes * alto)
        return {};
    QImage img(anchoBytes * 8, alto, QImage::Format_RGB32);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < anchoBytes * 8; ++x) {
            const bool negro = uchar(b[8 + y * anchoBytes + x / 8]) & (0x80 >> (x % 8));
            img.setPixel(x, y, negro ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    return img;
}

namespace {

// ---- the run ------------------------------------------------------------------

void imprimirLineaAlbaran(Run& run, const std::vector<ElementoImpresion>& detalle, const dao::Recordset& linea)
{
    // A line that refers to a delivery note prints in one of three ways: a single summary row on a
    // ticket, the same summary on a page whose format has no detail, or the title and the note's
    // own lines. When the reference cannot be read, nothing is printed.
    const std::optional<AlbaranReferido> albaran = LeerAlbaranReferido(run.formato.fichero, linea);
    if (!albaran)
        return;
    const QString& titulo = albaran->titulo;
    auto textoResumen = [&](const ElementoImpresion& e) {
        return TextoResumenAlbaran(e, titulo, albaran->numero, albaran->clase);
    };
    if (run.formato.ticket) {
        // A ticket has no page to draw the note on: the summary row goes to
        // the ticket printer as a line of its own.
        QString texto;
        for (const ElementoImpresion& e : detalle)
            Run::colocarEnLinea(texto, e, textoResumen(e));
        if (detalle.empty())
            return;
        TrabajoTicket trabajo;
        trabajo.linea(LineaTicket{texto});
        EsperarTicket(PausaLineaTicketMs);
        run.anotar(ImprimirTicket(run.impresora, trabajo, run.s), QStringLiteral("línea de albarán"));
        return;
    }
    if (!run.formato.detalle) {
        for (const ElementoImpresion& e : detalle)
            run.elementoDetalle(e, textoResumen(e));
        run.terminarFila();
        return;
    }
    dao::Recordset lineas = LeerLineasAlbaran(*albaran);
    // Tested before the title is printed, so a note without lines leaves no heading alone on the
    // page.
    if (lineas.Eof())
        return;
    if (!detalle.empty()) {
        for (const ElementoImpresion& e : detalle)
            if (e.campo == QLatin1String("Descripcion")) {
                // The title borrows the first description element, in bold and without its
                // alignment so that it starts at the column's left edge. It goes through
                // elementoDetalle, so it takes one row and is not wrapped.
                ElementoImpresion negrita = e;
                negrita.negrita = true;
                negrita.alineacion.clear();
                run.elementoDetalle(negrita, titulo);
                run.terminarFila();
                break;
            }
    }
    // Must come before the loop, whose textoDetalle calls hand the supplier to each detail text.
    if (albaran->clase == QLatin1String("Albaranes de Compra"))
        run.proveedorRecordado = albaran->proveedor;
    for (; !lineas.Eof(); lineas.MoveNext()) {
        std::vector<QString> textos;
        // The note's own currency is used here, not that of the document being printed.
        for (const ElementoImpresion& e : detalle)
            textos.push_back(run.textoDetalle(e, lineas, albaran->moneda, false, true, 0));
        run.lineaPagina(detalle, textos);
    }
}

void imprimirLineaTicket(Run& run, const std::vector<ElementoImpresion>& detalle, dao::Recordset& linea, const QString& tablaL,
                         const QString& clave)
{
    // What the second printer has still to print: with 5 in the line and 3 already printed, 2.
    const float pendiente = ValorVisible(valorDe(linea, QStringLiteral("Cantidad")), 6)
                            - ValorVisible(valorDe(linea, QStringLiteral("CantidadImpresa2")), 3);
    const bool nuevos = soloArticulosNuevos();
    if (run.segunda) {
        if (LeerCampoTabla(QStringLiteral("Articulos"), linea(QStringLiteral("Articulo")),
                           QStringLiteral("No Segunda Impresora"), false, false)
            == QLatin1String("Si"))
            return;
        // A line is skipped only when it is marked and its whole quantity is printed. If 3 were
        // printed and the line has since gone up to 5, it prints again.
        if (nuevos && valorDe(linea, QStringLiteral("Impreso2")).toBool()
            && valorDe(linea, QStringLiteral("Cantidad")).toDouble()
                   == valorDe(linea, QStringLiteral("CantidadImpresa2")).toDouble())
            return;
    }
    QString texto;
    for (const ElementoImpresion& e : detalle)
        Run::colocarEnLinea(texto, e, run.textoDetalle(e, linea, run.monedaDocumento(), true, false, pendiente));
    // The row leaves as one text, so it can have one style only, that of the last element. The
    // detail must not be empty here, which ImprimirDocumento checks before calling.
    const ElementoImpresion& estilo = detalle.back();
    LineaTicket fila{texto, estilo.fuente.isEmpty() ? QStringLiteral("Courier New") : estilo.fuente,
                     estilo.tamano > 0 ? int(std::lround(estilo.tamano)) : 8, estilo.negrita, estilo.cursiva,
                     estilo.subrayado};
    if (run.impresora.ruta != RutaTicket::Dibujada) {
        fila.subrayado = false;
        fila.color = false;
    }
    TrabajoTicket trabajo;
    std::vector<std::pair<int, QImage>> imagenes;
    // The marker counts only at the very start of the row, which it reaches when its element is
    // the first placed and needs no blanks before it.
    if (texto.startsWith(MarcaQrTicketBai) || texto.startsWith(MarcaQrLibre))
        run.qrEnTrabajo(trabajo, fila, imagenes);
    else
        trabajo.linea(fila);
    // A slow ticket printer gets a moment before every line.
    EsperarTicket(PausaLineaTicketMs);
    const ResultadoImpresion r = run.enviar(trabajo, imagenes, run.formato.urlQrMargen);
    run.anotar(r, QStringLiteral("línea de documento"));
    // The marks of the second printer follow only a write that went out, so a
    // line that did not reach it is printed again next time.
    if (run.segunda && nuevos && r.correcta() && linea.hasField(QStringLiteral("Impreso2"))
        && linea.hasField(QStringLiteral("CantidadImpresa2"))) {
        const QVariant n = linea(clave), numLinea = linea(QStringLiteral("Linea"));
        // The pending quantity is added to what was already printed, 3 + 2 = 5, so the test at the
        // top of this function skips the line next time.
        const double marcada = valorDe(linea, QStringLiteral("CantidadImpresa2")).toDouble() + double(pendiente);
        BaseDatosEmpresaAbierta.Execute(
            QStringLiteral("UPDATE [%1] SET [Impreso2]=?, [CantidadImpresa2]=? WHERE [%2]=? AND [Linea]=?").arg(tablaL, clave),
            {true, marcada, n, numLinea});
        ++run.estado.lineasSegunda;
    }
}

// The footer; `finLineas` is where the lines ended on the page (cm).
void imprimirPie(Run& run, const std::vector<ElementoImpresion>& detalle, double finLineas)
{
    std::vector<ElementoImpresion> pie =
        LeerElementosFormato(BaseDatosEmpresaAbierta, run.codigoFormato, QStringLiteral("Pie"));
    // A receipt issued under TicketBAI whose format has no QR gets its own;
    // what the second printer prints (the lines for the work) is no receipt.
    const std::optional<ElementoImpresion> qrTbai =
        run.segunda ? std::nullopt
                    : QrTbaiAlPie(run.formato,
                                  {LeerElementosFormato(BaseDatosEmpresaAbierta, run.codigoFormato,
                                                        QStringLiteral("Cabecera")),
                                   detalle, pie},
                                  run.registros);
    // On a ticket the added QR becomes one more footer element and takes its place among the rows;
    // on a page it is drawn apart, after the footer, because it may need another page.
    if (qrTbai && run.formato.ticket)
        pie.push_back(*qrTbai);
    if (pie.empty() && !qrTbai)
        return;
    CatalogoPie catalogo(run.registros, run.clase, OpcionesCatalogo::Impresora(run.formato.ticket));
    // The height where the footer starts; the vertical positions of page elements count from here.
    const double base = run.formato.alto - run.formato.altoPie;
    if (!run.formato.ticket) {
        for (const ElementoImpresion& e : pie) {
            // Each element has its own try, so one that cannot be worked out is noted and the
            // remaining footer still prints.
            try {
                if (run.qrEnPagina(e, e.horizontal, base + e.vertical))
                    continue;
                run.s->setPosicion(e.horizontal, base + e.vertical);
                run.aplicarFuente(e);
                QString t;
                if (e.campo == QStringLiteral("Línea"))
                    run.s->dibujarLinea(e.horizontal, base + e.vertical, e.finHorizontal, base + e.finVertical);
                else if (e.campo == QLatin1String("Cuadro") || e.campo == QLatin1String("Cuadro Sombreado"))
                    run.s->dibujarCuadro(e.horizontal, base + e.vertical, e.finHorizontal, base + e.finVertical,
                                         ColorQtImpresion(e.color), e.campo == QLatin1String("Cuadro Sombreado"));
                else
                    t = catalogo.Texto(e).texto;
                // An amount of zero is left blank on a page footer; the ticket branch below does
                // not do this.
                if (EsTextoCero(t))
                    t.clear();
                run.colocarTexto(e, t);
                run.estado.impreso = true;
            } catch (const ErrorNumerado& err) {
                run.fallo(QStringLiteral("pie: ") + e.campo, err.descripcion());
            }
        }
        if (qrTbai) {
            // Above the footer, on a page of its own when the lines reach
            // there; right after the lines on a page of the printer's size.
            double y = base + qrTbai->vertical;
            if (run.formato.alto <= 0)
                y = finLineas + 0.5;
            else if (finLineas > y) {
                // cambiarPagina writes its notice 2 cm below the current height, so the height
                // first goes back to the top of the footer. The footer itself is already on the
                // page left behind; the new page gets the header and this code.
                run.s->setY(base);
                run.cambiarPagina();
            }
            run.qrEnPagina(*qrTbai, qrTbai->horizontal, y);
        }
        return;
    }
    int filas = 1;
    // On a ticket the vertical position is a row number, so the highest one, rounded, gives the
    // rows to prepare: elements at 2 and 7.4 need 7.
    for (const ElementoImpresion& e : pie)
        filas = std::max(filas, int(std::nearbyint(e.vertical)));
    PaginaTicket pagina(filas);
    for (const ElementoImpresion& e : pie) {
        QString texto;
        try {
            texto = run.textoPie(catalogo, e);
        } catch (const ErrorNumerado& err) {
            run.fallo(QStringLiteral("pie: ") + e.campo, err.descripcion());
        }
        // An element whose text failed is still placed, with an empty text.
        pagina.Colocar(ElementoTicketDe(e, texto));
    }
    TrabajoTicket trabajo;
    std::vector<std::pair<int, QImage>> imagenes;
    const TrabajoTicket filasPie = pagina.Trabajo();
    // Copies the footer into a new job, because a QR row has to be replaced by codes or a picture,
    // while control codes and other rows pass unchanged and in order.
    for (const TrabajoTicket::Pieza& p : filasPie.piezas()) {
        if (!p.esLinea)
            trabajo.codigos(p.codigos);
        else if (p.linea.texto.startsWith(MarcaQrTicketBai) || p.linea.texto.startsWith(MarcaQrLibre))
            run.qrEnTrabajo(trabajo, p.linea, imagenes);
        else
            trabajo.linea(p.linea);
    }
    // The cut goes in last, after all the footer rows; a drawn ticket takes no control codes.
    if (!run.sinCortePapel && run.impresora.ruta != RutaTicket::Dibujada && !run.impresora.cortePapel.isEmpty())
        trabajo.codigos(run.impresora.cortePapel);
    double margen = run.formato.urlQrMargen;
    // One margin serves all pictures of the job, and a TicketBAI code anywhere in the footer sets
    // it to 1 in place of the format's.
    for (const TrabajoTicket::Pieza& p : filasPie.piezas())
        if (p.esLinea && p.linea.texto.startsWith(MarcaQrTicketBai))
            margen = 1;
    run.anotar(run.enviar(trabajo, imagenes, margen), QStringLiteral("pie del ticket"));
}

bool& runEnCurso()
{
    static bool b = false;
    return b;
}

} // namespace

EstadoImpresionDocumento ImprimirDocumento(qint32 codigoFormato, qint32 numeroDocumento, bool sinCabecera,
                                           bool segundaImpresora, bool sinCortePapel, bool cabeceraReducida,
                                           SuperficieImpresion* pagina)
{
    Run run;
    run.codigoFormato = codigoFormato;
    run.numero = numeroDocumento;
    run.segunda = segundaImpresora;
    run.sinCortePapel = sinCortePapel;
    if (runEnCurso()) {
        run.estado.motivo = QStringLiteral("Ya se está imprimiendo un documento.");
        return run.estado;
    }
    // The flag is raised, and the object that lowers it created, only after the test above. A
    // refused run therefore leaves the flag of the run in progress alone, while every later return
    // or exception lowers it.
    runEnCurso() = true;
    struct Fin {
        ~Fin() { runEnCurso() = false; }
    } fin;
    PaginaActual = 1;

    try {
        const std::optional<FormatoImpresion> formato = LeerFormatoImpresion(BaseDatosEmpresaAbierta, codigoFormato);
        if (!formato) {
            run.estado.motivo = TextoFaltaFormato(QString(), codigoFormato);
            return run.estado;
        }
        run.formato = *formato;
    } catch (const ErrorNumerado& e) {
        // A database error is also written down as a print failure, unlike a format that does not
        // exist, which is only reported to the caller.
        run.estado.motivo = e.descripcion();
        AnotarFalloImpresion(QStringLiteral("formato de impresión"), e.descripcion());
        return run.estado;
    }

    // The device.
    if (run.formato.ticket) {
        run.impresora = ImpresoraTicket::De(segundaImpresora);
        const ClavesImpresoraTicket c = ClavesImpresoraTicket::De(segundaImpresora);
        const QString conexion = opcionTpv(c.conexion);
        // The port is tested only when no connection is set, the model is not a Windows one and
        // the option is on; otherwise the ticket goes out untested.
        if (conexion.isEmpty() && !EsConexionWindows(opcionTpv(c.modelo))
            && opcionTpv(QStringLiteral("ActivarControlPuerto")) == QLatin1String("Si") && !ComprobarPuertoTicket()) {
            Mensaje(QStringLiteral("Impresora de tickets no conectada o fuera de línea."), Botones::Aceptar,
                    Icono::Informacion);
            run.estado.motivo = QStringLiteral("Impresora de tickets no conectada o fuera de línea.");
            // The user has just seen the message, and this tells the caller not to show it again.
            run.estado.motivoMostrado = true;
            return run.estado;
        }
    }
    // True when something is drawn on a surface, as for any page format and for a drawn ticket. A
    // ticket sent as codes needs neither a PDF in its place nor a document to close.
    const bool dibuja = !run.formato.ticket || run.impresora.ruta == RutaTicket::Dibujada;
    std::unique_ptr<SuperficieImpresion> propia;
    // The PDF printer writes a PDF file named by the document's kind and
    // number; so does a document drawn on a page printer that cannot print
    // (none installed, or no longer there), so that the salon still gets its
    // invoice or receipt and is told which printer it wanted and where it is.
    std::optional<PdfEnLugarDeImpresora> pdf;
    if (dibuja) {
        const QString documento = run.formato.fichero + QLatin1Char(' ') + QString::number(numeroDocumento);
        // The ticket's own PDF printer counts only when the caller gave no surface. The second
        // case checks the surface that would be used, and is skipped for a ticket with a printer
        // of its own name.
        if (!pagina && run.formato.ticket && EsImpresoraPdf(run.impresora))
            pdf = PdfEnLugarDeImpresora{RutaPdfImpresion(documento), QString()};
        else if (!run.formato.ticket || run.impresora.impresora.isEmpty())
            pdf = PdfSiFaltaImpresora(pagina ? *pagina : ImpresoraPrograma(), documento);
    }
    const bool aPdf = pdf.has_value();
    if (aPdf) {
        run.estado.fichero = pdf->ruta;
        run.estado.sinImpresora = pdf->sinImpresora;
        // From here on the PDF replaces even a surface given by the caller. propia owns it and
        // lives until the function returns, as run.s needs.
        pagina = (propia = SuperficieImpresion::EnPdf(run.estado.fichero)).get();
    } else if (!pagina && dibuja && run.formato.ticket && !run.impresora.impresora.isEmpty()) {
        pagina = (propia = SuperficieImpresion::EnImpresora(run.impresora.impresora)).get();
    }
    run.s = pagina ? pagina : &ImpresoraPrograma();

    const bool esDocumento = BuscarClaseDocumento(run.formato.fichero) != nullptr;
    // Stays empty for a table that is not a document; then only the header section is printed,
    // without lines or footer.
    run.clase = esDocumento ? run.formato.fichero : QString();
    run.registros = AbrirRegistrosCabecera(run.formato.fichero, run.formato.ticket, numeroDocumento);
    run.imprimirTextoQr = run.formato.urlQr;

    if (!sinCabecera)
        run.anotar(ImprimirCabeceraDocumento(codigoFormato, numeroDocumento, segundaImpresora, cabeceraReducida, run.s),
                   QStringLiteral("cabecera"));

    if (esDocumento) {
        try {
            const std::vector<ElementoImpresion> detalle =
                LeerElementosFormato(BaseDatosEmpresaAbierta, codigoFormato, QStringLiteral("Detalle"));
            if (run.registros.cabecera) {
                const QString tablaL = tablaLineas(run.clase);
                // The key is the first field of the header table's first index; the lines table is
                // filtered by a column of the same name.
                const QString clave =
                    BaseDatosEmpresaAbierta.TableDefinition(CabeceraDocumento(run.clase)).Indexes.at(0).Fields.at(0);
                dao::Recordset lineas = BaseDatosEmpresaAbierta.OpenRecordset(
                    QStringLiteral("SELECT * FROM [%1] WHERE [%2]=? ORDER BY [Linea]").arg(tablaL, clave),
                    {numeroDocumento});
                run.fila = 1;
                for (; !lineas.Eof(); lineas.MoveNext()) {
                    // A line that fails is noted with its number and the next one follows.
                    try {
                        if (EsLineaAlbaran(lineas(QStringLiteral("Articulo")))) {
                            imprimirLineaAlbaran(run, detalle, lineas);
                        } else if (!run.formato.ticket) {
                            // All texts of the line are gathered before drawing, since lineaPagina
                            // needs its neighbours' widths to wrap the description.
                            std::vector<QString> textos;
                            for (const ElementoImpresion& e : detalle)
                                textos.push_back(run.textoDetalle(e, lineas, run.monedaDocumento(), false, false, 0));
                            run.lineaPagina(detalle, textos);
                            run.estado.impreso = true;
                        } else if (!detalle.empty()) {
                            imprimirLineaTicket(run, detalle, lineas, tablaL, clave);
                        }
                    } catch (const ErrorNumerado& e) {
                        run.fallo(QStringLiteral("línea %1").arg(lineas(QStringLiteral("Linea")).toString()), e.descripcion());
                    }
                }
            }
            // The footer is printed even when the header record was not found. The height passed
            // is where the last line ended, and imprimirPie uses it to place an added QR.
            imprimirPie(run, detalle, run.s->y());
        } catch (const ErrorNumerado& e) {
            run.fallo(QStringLiteral("documento"), e.descripcion());
        }
    }

    // This also ends the document on a surface the caller passed in, so each call closes a
    // document of its own.
    if (dibuja && run.s->documentoAbierto() && !run.s->terminarDocumento())
        run.fallo(QStringLiteral("fin del documento"), QStringLiteral("La impresora no terminó el documento."));
    // When no file came out, both texts are emptied, so that callers do not announce a PDF that is
    // not there.
    if (aPdf && !QFileInfo::exists(run.estado.fichero)) {
        run.estado.fichero.clear();
        run.estado.sinImpresora.clear();
    }
    return run.estado;
}

QString TextoCampoPie(const QString& clase, qint32 numero, const QString& campo, bool ticket)
{
    // Fills in only what textoPie reads, with no printer and no run flag, so it can be called
    // while a document prints. A ticket's QR comes back with its marker in front of the content.
    Run run;
    run.numero = numero;
    run.clase = clase;
    run.formato.fichero = clase;
    run.formato.ticket = ticket;
    run.registros = AbrirRegistrosCabecera(clase, ticket, numero);
    CatalogoPie pie(run.registros, clase, OpcionesCatalogo::Impresora(ticket));
    ElementoImpresion e;
    e.campo = campo;
    return run.textoPie(pie, e);
}

namespace {
ImpresorDocumentos& impresor()
{
    // Created on first use, so a function can be registered from start-up code in any order. It
    // begins empty, which means the default printing.
    static ImpresorDocumentos i;
    return i;
}
} // namespace

void RegistrarImpresorDocumentos(ImpresorDocumentos nuevo) { impresor() = std::move(nuevo); }

void ImprimirDocumento(const PeticionImpresionDocumento& peticion)
{
    // A registered function takes the request over completely, including any message to the user;
    // registering an empty one brings the default back.
    if (impresor()) {
        impresor()(peticion);
        return;
    }
    const EstadoImpresionDocumento estado =
        ImprimirDocumento(peticion.CodigoFormato, ConvertirTextoALong(peticion.CodigoRegistro));
    // A run that printed nothing has already said why where there is something to tell.
    if (estado.motivo.isEmpty() && !estado.fallos.isEmpty())
        Mensaje(QStringLiteral("No se pudo imprimir todo el documento:\n") + estado.fallos.join(QLatin1Char('\n')),
                Botones::Aceptar, Icono::Exclamacion);
    else if (!estado.fichero.isEmpty())
        Mensaje(TextoImpresoEnPdf(estado.fichero, estado.sinImpresora), Botones::Aceptar, Icono::Informacion);
}

QString TextoFaltaFormato(const QString& clase, qint32 codigo)
{
    const QString donde = QStringLiteral(" Los formatos se hacen en Utilidades > Formatos de Impresión de Documentos.");
    // A code other than 0 decides the sentence and the document kind is then ignored; 0 means that
    // no format was chosen or found.
    if (codigo != 0)
        return QStringLiteral("No existe el formato de impresión %1.").arg(codigo) + donde;
    return (clase.isEmpty() ? QStringLiteral("No se ha elegido ningún formato de impresión.")
                            : QStringLiteral("No hay ningún formato de impresión de ") + clase + QLatin1Char('.'))
           + donde;
}

qint32 ElegirFormatoTicket(dao::Database& bd, const QString& nombreDocumento, const QString& formatoAjustes)
{
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Codigo] FROM [Formatos Impresion Documentos] WHERE [Fichero] = ? ORDER BY [Codigo]"),
        QVariantList{nombreDocumento}, dao::dbOpenSnapshot);
    if (rs.Eof())
        return 0;
    // With formats 3, 8 and 12, a setting that asks for 8 gives 8, while an empty setting or one
    // that asks for 5 gives 3, the lowest code. 0 means that the document has no format at all.
    const qint32 primero = rs.value(0).toInt();
    if (formatoAjustes.isEmpty())
        return primero;
    const qint32 pedido = ExtraerCodigo(formatoAjustes);
    for (; !rs.Eof(); rs.MoveNext())
        if (rs.value(0).toInt() == pedido)
            return pedido;
    return primero;
}

} // namespace brv
