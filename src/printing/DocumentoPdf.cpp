// The PDF run of stored documents. One element is drawn the same way in
// every section: its set-up (position, font, style, its colour for texts,
// lines and fills), then its value (a kind it draws itself, or the
// catalogue's text for its name), then the common end that draws the value
// text in a 1 × 1 mm box at the position (a right-aligned text ends 1 mm
// right of it). A step that fails is left out, named in the answer, and the
// run goes on with the next one.

#include "printing/DocumentoPdf.h"

#include "core/ImprimirListas.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "platform/CaracteresTexto.h"
#include "platform/print/EscritorPdf.h"
#include "platform/settings/Configuracion.h"
#include "printing/CabeceraDocumento.h"
#include "printing/CanalTicket.h"
#include "printing/CamposDocumento.h"
#include "printing/DocumentoHtml.h"
#include "printing/ImprimirDocumento.h"
#include "printing/TextosHtml.h"
#include "printing/TextosPdf.h"
#include "printing/modLineasAlbaran.h"
#include "schema/ClasesDocumento.h"

#include <QFileInfo>
#include <QImage>

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace brv {
namespace {

constexpr double PasoFilaPdf = 28.0 / 567.0; // cm of a row per point of the font size
// The ticket grid is sized at 15 twips per pixel, so that a file does not
// depend on the screen it was made on: a column is 12 twips per point of the
// font size, a row 18.
constexpr double TwipsPorPixel = 15;
constexpr double AnchoColumnaTicket = (TwipsPorPixel - 3) / 567.0; // cm per point
constexpr double AltoFilaTicket = (TwipsPorPixel + 3) / 567.0;
// Lines and boxes sit 1.5 mm above their place, level with the texts beside them.
constexpr double SubidaFormas = 1.5;
// A picture without a resolution of its own is shown at 96 dots per inch.
constexpr double PuntosPorMetroPredeterminados = 96 / 0.0254;
constexpr double A4Ancho = 21, A4Alto = 29.7;
const QString TextoContinuaPdf = QStringLiteral("Continua en la siguiente pagina ....");
const QString PartesAsistenciaPdf = QStringLiteral("Partes de Asistencia");

// The kinds whose documents have lines, and so a detail and a footer.
bool tieneLineasPdf(const QString& fichero) { return BuscarClaseDocumento(fichero) || fichero == PartesAsistenciaPdf; }

std::optional<QString> tablaCabeceraPdf(const QString& fichero)
{
    if (tieneLineasPdf(fichero))
        return CabeceraDocumento(fichero);
    return TablaCabeceraFormato(fichero);
}

QString estiloPdf(const ElementoImpresion& e)
{
    QString estilo;
    if (e.negrita)
        estilo += QLatin1Char('B');
    if (e.cursiva)
        estilo += QLatin1Char('I');
    if (e.subrayado)
        estilo += QLatin1Char('U');
    return estilo;
}

int alineacionPdf(const ElementoImpresion& e) { return e.derecha() ? AlineacionPdfDerecha : AlineacionPdfIzquierda; }

QString mensajeDe(const std::exception& e)
{
    return DescripcionError(e);
}

bool& runPdfEnCurso()
{
    static bool b = false;
    return b;
}

// One run: the format, its elements and the writer, and the state of the
// document being drawn.
class RunPdf {
public:
    RunPdf(const FormatoImpresion& formato, SeccionesFormato elementos, PdfWriter& w, float altoPie, int filasCabecera,
           ResultadoDocumentoPdf& r)
        : f_(formato), el_(std::move(elementos)), w_(w), altoPie_(altoPie),
          filasCabecera_(filasCabecera), tablaCabecera_(tablaCabeceraPdf(formato.fichero)),
          conLineas_(tieneLineasPdf(formato.fichero)), r_(r)
    {
        caracteresLinea_ = CaracteresLineaPartida();
        caracteresArticulos_ = CaracteresLineaPartida(QStringLiteral("ImprimirCaracteresArticulos"));
        opcionesDetalle_ = o_.detalle;
        opcionesDetalle_.longitudDescripcion = f_.longitudDescripcion;
        opcionesDetalle_.descripcionCortada = f_.ticket;
        // The row each detail element reaches, as a whole number (halves to even).
        for (const ElementoImpresion& e : el_.detalle)
            filaElemento_.push_back(ConvertirTextoAInteger(FormatearValor(QVariant(e.vertical))));
    }

    void documento(qint32 numero);

private:
    void omitir(const QString& que)
    {
        if (!r_.omitidos.contains(que))
            r_.omitidos << que;
    }
    void omitir(const QString& donde, const std::exception& e) { omitir(donde + QStringLiteral(": ") + mensajeDe(e)); }

    // ---- one element -----------------------------------------------------------
    void preparar(const ElementoImpresion& e, double x, double y, const QString& fuente, bool arial)
    {
        w_.SetPosition(x, y);
        const QString estilo = estiloPdf(e);
        w_.DeclareFont(fuente);
        w_.SelectFont(fuente, estilo, e.tamano);
        if (arial)
            w_.SelectFont(QStringLiteral("Arial"), estilo, e.tamano);
        const ColorPdf c = ColorPdfPorNombre(e.color);
        w_.SetFirstColour(c.rojo, c.verde, c.azul);
        w_.SetSecondColour(c.rojo, c.verde, c.azul);
        w_.SetThirdColour(c.rojo, c.verde, c.azul);
    }
    // The common end: the value text in its 1 × 1 mm box at the current
    // position. A text that holds a character no file can show is not
    // drawn, and the run saves no file (`rechazo`).
    void texto(const ElementoImpresion& e, const QString& valor)
    {
        if (!escribible(e, valor))
            return;
        w_.DrawTextBox(1, 1, valor, BordePdfNinguno, alineacionPdf(e), false);
    }
    bool escribible(const ElementoImpresion& e, const QString& valor)
    {
        if (CaracterNoValido(valor, true) < 0)
            return true;
        if (rechazo.isEmpty())
            rechazo = QStringLiteral("El campo «%1»").arg(e.campo)
                      + (linea_ != 0 ? QStringLiteral(" de la línea %1").arg(linea_) : QString())
                      + QStringLiteral(" del documento %1 tiene un carácter que no se puede escribir en el PDF.")
                            .arg(reg_.numeroDocumento);
        return false;
    }

public:
    // The first text that could not be drawn whole; empty while none.
    QString rechazo;

private:
    // "Línea", "Cuadro" and "Cuadro Sombreado", in centimetres below `origen`
    // (cm); false for any other name.
    bool forma(const ElementoImpresion& e, double origen, bool posicionLinea);
    // A long text in rows of at most `caracteres` characters, one row
    // (1.4 × its size) below the other, from the element's place below `origen`.
    void partido(const ElementoImpresion& e, const QString& texto, int caracteres, double origen);
    // "Qr Tbai" and "Qr": the code at (x, y) and its caption under it; false
    // for any other name.
    bool qr(const ElementoImpresion& e, double x, double y);
    double xTicket(const ElementoImpresion& e) const { return (e.horizontal - 1) * AnchoColumnaTicket * e.tamano * 10; }

    // ---- sections ------------------------------------------------------------------
    void imprimirCabeceraPdf();
    void logo();
    // The picture file at (x, y) mm at its natural size; nothing when there
    // is no such file, and `que` named among the steps left out when it is
    // no picture.
    void imagen(const QString& archivo, double x, double y, const QString& que);
    void elementoCabecera(const ElementoImpresion& e, bool primero);
    void detalle();
    // A line's elements, on the ticket grid or placed in centimetres.
    void lineaOrdinaria(const LineaImpresa& linea, const OpcionesDetalle& opciones, bool rejillaTicket);
    // The delivery note an invoice line stands for: one summary row, or
    // its title and its lines (the format's "Detalle").
    void albaran(const dao::Recordset& linea);
    void descripcion(const ElementoImpresion& e, const QString& valor, double ancho);
    // The width of description `d`'s column on a row whose detail elements
    // show `valores` (in the detail's order).
    double anchoDescripcion(const ElementoImpresion& d, const std::vector<QString>& valores) const;
    void finLinea();
    double topFila(const ElementoImpresion& e) const
    {
        return f_.altoCabecera + e.vertical + (fila_ - 1) * e.tamano * PasoFilaPdf;
    }
    void saltoPagina();
    void pie();

    const FormatoImpresion& f_;
    SeccionesFormato el_;
    PdfWriter& w_;
    float altoPie_;       // Opciones\ALTO_PIE: cm kept free for the footer below the lines
    int filasCabecera_;   // rows of a ticket's header section
    std::optional<QString> tablaCabecera_;
    bool conLineas_;
    ResultadoDocumentoPdf& r_;
    OpcionesCatalogo o_ = OpcionesCatalogo::Pdf();
    OpcionesDetalle opcionesDetalle_;
    int caracteresLinea_ = 70, caracteresArticulos_ = 70;
    std::vector<int> filaElemento_;
    std::map<QString, std::optional<QSizeF>> tamanos_; // each picture's natural size in mm, once read
    MedidorTextoHtml medir_ = MedidorTextoPagina();    // a text's width in cm, in its element's font

    // The document being drawn.
    RegistrosCabecera reg_;
    int linea_ = 0;          // the document line being drawn (0 outside the detail)
    int fila_ = 1;           // the detail row the next line is drawn at
    int filaMaxima_ = 0;     // the highest row a detail element reached
    int filasExtra_ = 0;     // rows a wrapped description drew above its last
    bool partida_ = false;   // the line's description was wrapped
};

bool RunPdf::forma(const ElementoImpresion& e, double origen, bool posicionLinea)
{
    const bool linea = e.campo == QStringLiteral("Línea");
    const bool sombreado = e.campo == QLatin1String("Cuadro Sombreado");
    if (!linea && !sombreado && e.campo != QLatin1String("Cuadro"))
        return false;
    const double x1 = e.horizontal * 10;
    const double y1 = (origen + e.vertical) * 10 - SubidaFormas;
    if (linea) {
        if (posicionLinea)
            w_.SetPosition(x1, y1);
        w_.SetLinePoints(x1, e.finHorizontal * 10, y1, (origen + e.finVertical) * 10 - SubidaFormas);
        w_.DrawLinePath();
    } else {
        w_.SetPosition(x1, y1);
        w_.DrawTextBox((e.finHorizontal - e.horizontal) * 10, (e.finVertical - e.vertical) * 10, QString(),
                       BordePdfContorno, AlineacionPdfIzquierda, sombreado);
    }
    return true;
}

void RunPdf::partido(const ElementoImpresion& e, const QString& texto, int caracteres, double origen)
{
    const QStringList filas = PartirTextoMemo(texto, caracteres);
    for (int k = 0; k < filas.size(); ++k) {
        w_.SetPosition(e.horizontal * 10, (origen + e.vertical + k * e.tamano * PasoFilaPdf) * 10);
        this->texto(e, filas[k]);
    }
}

bool RunPdf::qr(const ElementoImpresion& e, double x, double y)
{
    const std::optional<QrElemento> q = QrDeElemento(e, reg_);
    if (!q)
        return false;
    if (q->contenido.isEmpty())
        return true;
    const ImagenQr codigo = ImagenQrElemento(*q, f_);
    if (codigo.imagen.isNull()) {
        omitir(QStringLiteral("%1: el texto no cabe en un código QR").arg(e.campo));
        return true;
    }
    const double mm = codigo.ladoCm * 10;
    w_.DrawPicture(codigo.imagen, x, y, mm, mm);
    if (!q->ticketBai && !f_.urlQr)
        return true;
    const QStringList filas = FilasLeyendaQr(q->leyenda, CorteLeyendaQr(q->ticketBai, f_));
    for (int k = 0; k < filas.size(); ++k) {
        w_.SetPosition(x, y + mm + k * e.tamano * PasoFilaPdf * 10);
        w_.DrawTextBox(1, 1, filas[k], BordePdfNinguno, AlineacionPdfIzquierda, false);
    }
    return true;
}

void RunPdf::documento(qint32 numero)
{
    ++r_.documentos;
    w_.NewPage();
    ++r_.paginas;
    // Everything of the document before is dropped: a document that is not
    // found shows none of its fields.
    reg_ = AbrirRegistrosCabecera(f_.fichero, f_.ticket, numero, tablaCabecera_);
    fila_ = 1;
    filaMaxima_ = 0;
    if (!reg_.cabeceraEncontrada())
        omitir(QStringLiteral("El documento %1 no existe.").arg(numero));
    imprimirCabeceraPdf();
    if (!conLineas_)
        return;
    if (reg_.cabeceraEncontrada())
        detalle();
    pie();
}

// ---- header ------------------------------------------------------------------------

void RunPdf::imprimirCabeceraPdf()
{
    logo();
    for (size_t i = 0; i < el_.cabecera.size(); ++i) {
        const ElementoImpresion& e = el_.cabecera[i];
        try {
            elementoCabecera(e, i == 0);
        } catch (const std::exception& err) {
            omitir(QStringLiteral("cabecera: ") + e.campo, err);
        }
    }
}

void RunPdf::logo()
{
    if (!f_.archivoImagen.isEmpty())
        imagen(f_.archivoImagen, f_.horizontalImagen * 10, f_.verticalImagen * 10, QStringLiteral("imagen del formato"));
}

void RunPdf::imagen(const QString& archivo, double x, double y, const QString& que)
{
    const QString ruta = RutaEnDatos(archivo);
    if (!QFileInfo(ruta).isFile())
        return;
    auto it = tamanos_.find(ruta);
    if (it == tamanos_.end()) {
        // Its natural size, read once for every page.
        const QImage leida(ruta);
        std::optional<QSizeF> tamano;
        if (!leida.isNull()) {
            const double pmX = leida.dotsPerMeterX() > 0 ? leida.dotsPerMeterX() : PuntosPorMetroPredeterminados;
            const double pmY = leida.dotsPerMeterY() > 0 ? leida.dotsPerMeterY() : PuntosPorMetroPredeterminados;
            tamano = QSizeF(leida.width() / pmX * 1000, leida.height() / pmY * 1000);
        }
        it = tamanos_.emplace(ruta, tamano).first;
    }
    if (!it->second || !w_.DrawImage(ruta, x, y, it->second->width(), it->second->height()))
        omitir(QStringLiteral("%1: %2 no es una imagen que se pueda leer").arg(que, ruta));
}

void RunPdf::elementoCabecera(const ElementoImpresion& e, bool primero)
{
    QString fuente = e.fuente;
    if (f_.ticket && fuente == QLatin1String("Courier New"))
        fuente = QStringLiteral("Courier");
    double x = e.horizontal * 10, y = e.vertical * 10;
    if (f_.ticket) {
        x = xTicket(e);
        y = (e.vertical - 1) * AltoFilaTicket * e.tamano * 10;
    }
    // The first element of a header in a "Times…" font is drawn in Arial.
    preparar(e, x, y, fuente, primero && fuente.size() > 5 && fuente.startsWith(QLatin1String("Times")));
    QString valor;
    if (e.campo == QLatin1String("Texto Fijo")) {
        valor = e.texto;
    } else if (forma(e, 0, true)) {
    } else if (qr(e, x, y)) {
        return;
    } else {
        const TextoCampo t = TextoCampoCabecera(reg_, e.campo, o_.cabecera);
        if (t.imagen) {
            // A party's picture at the element's place in centimetres, also on a ticket format.
            if (!t.imagen->isEmpty())
                imagen(*t.imagen, e.horizontal * 10, e.vertical * 10, e.campo);
            return;
        }
        if (t.memo) {
            partido(e, t.texto, caracteresLinea_, 0);
            return;
        }
        valor = t.texto;
    }
    texto(e, valor);
}

// ---- detail ------------------------------------------------------------------------

void RunPdf::detalle()
{
    const std::vector<ElementoImpresion>& det = el_.detalle;
    try {
        const QString clave = BaseDatosEmpresaAbierta.TableDefinition(*tablaCabecera_).Indexes.at(0).Fields.at(0);
        dao::Recordset lineas = BaseDatosEmpresaAbierta.OpenRecordset(
            QStringLiteral("SELECT * FROM [%1] WHERE [%2]=? ORDER BY [Linea]").arg(LineaDocumento(f_.fichero), clave),
            {reg_.numeroDocumento}, dao::dbOpenForwardOnly);
        const dao::Recordset& cabecera = *reg_.cabecera;
        LineaImpresa base{lineas, reg_.moneda()};
        base.sinProveedor = !cabecera.hasField(QStringLiteral("Proveedor"));
        base.proveedor = reg_.campo(QStringLiteral("Proveedor")).toInt();
        // The first check of a page break measures with the first element,
        // every later one with the last.
        const ElementoImpresion* medida = det.empty() ? nullptr : &det.front();
        for (; !lineas.Eof(); lineas.MoveNext()) {
            linea_ = lineas(QStringLiteral("Linea")).toInt();
            if (EsLineaAlbaran(lineas(QStringLiteral("Articulo")))) {
                // The delivery note the line stands for, in place of the line.
                try {
                    albaran(lineas);
                } catch (const std::exception& e) {
                    omitir(QStringLiteral("albarán de la línea %1").arg(FormatearValor(lineas(QStringLiteral("Linea")))), e);
                }
            } else {
                if (medida && !f_.ticket && topFila(*medida) > f_.alto - double(altoPie_))
                    saltoPagina();
                lineaOrdinaria(base, opcionesDetalle_, f_.ticket);
                finLinea();
            }
            if (medida)
                medida = &det.back();
        }
    } catch (const std::exception& e) {
        omitir(QStringLiteral("líneas del documento %1").arg(reg_.numeroDocumento), e);
    }
    linea_ = 0;
}

void RunPdf::albaran(const dao::Recordset& linea)
{
    const std::optional<AlbaranReferido> a = LeerAlbaranReferido(f_.fichero, linea);
    if (!a)
        return;
    const std::vector<ElementoImpresion>& det = el_.detalle;
    if (!f_.detalle) {
        // One summary row: the title under "Descripcion", the note's total
        // under "Importe", the fixed texts, and nothing under the rest.
        filasExtra_ = 0;
        partida_ = false;
        std::vector<QString> valores;
        for (const ElementoImpresion& e : det)
            valores.push_back(
                copiarCadena(QuitarSaltosLinea(TextoResumenAlbaran(e, a->titulo, a->numero, a->clase)), e.campo));
        for (size_t i = 0; i < det.size(); ++i) {
            const ElementoImpresion& e = det[i];
            const QString& valor = valores[i];
            if (e.campo == QLatin1String("Descripcion")) {
                descripcion(e, valor, anchoDescripcion(e, valores));
                continue;
            }
            filaMaxima_ = std::max(filaMaxima_, filaElemento_[i]);
            preparar(e, e.horizontal * 10, topFila(e) * 10, e.fuente, false);
            texto(e, valor);
        }
        if (!det.empty() && topFila(det.back()) > f_.alto - double(altoPie_ + 1.0f))
            saltoPagina();
        // The row and the rows a wrapped title took.
        fila_ += 1 + (partida_ ? filasExtra_ : 0);
        partida_ = false;
        return;
    }
    dao::Recordset lineas = LeerLineasAlbaran(*a);
    if (lineas.Eof())
        return;
    // The title, one row in the first description element's style.
    for (const ElementoImpresion& e : det)
        if (e.campo == QLatin1String("Descripcion")) {
            preparar(e, e.horizontal * 10, (f_.altoCabecera + (fila_ - 1) * e.tamano * PasoFilaPdf) * 10, e.fuente,
                     false);
            texto(e, a->titulo);
            ++fila_;
            break;
        }
    LineaImpresa nota{lineas, a->moneda};
    nota.deAlbaran = true;
    nota.proveedor = a->proveedor;
    nota.sinProveedor = a->clase == QLatin1String("Albaranes de Venta");
    // A note's description is never cut, not even on a ticket format.
    OpcionesDetalle opciones = opcionesDetalle_;
    opciones.descripcionCortada = false;
    for (; !lineas.Eof(); lineas.MoveNext()) {
        lineaOrdinaria(nota, opciones, false);
        finLinea();
    }
}

double RunPdf::anchoDescripcion(const ElementoImpresion& d, const std::vector<QString>& valores) const
{
    // A ticket format keeps its character columns; a page's description
    // ends where the next value of its row starts (a right-aligned text
    // ends 1 mm right of its place).
    if (f_.ticket)
        return std::numeric_limits<double>::infinity();
    std::vector<ValorEnFila> otros;
    const std::vector<ElementoImpresion>& det = el_.detalle;
    for (size_t i = 0; i < det.size() && i < valores.size(); ++i) {
        const ElementoImpresion& e = det[i];
        if (&e == &d || valores[i].isEmpty() || e.campo == QLatin1String("Descripcion"))
            continue;
        otros.push_back({e.vertical, e.derecha() ? e.horizontal + 0.1 - medir_(valores[i], e) : e.horizontal});
    }
    return AnchoColumnaDescripcion(d.horizontal, d.vertical, d.tamano * PasoFilaPdf, otros, f_.ancho);
}

void RunPdf::lineaOrdinaria(const LineaImpresa& linea, const OpcionesDetalle& opciones, bool rejillaTicket)
{
    filasExtra_ = 0;
    partida_ = false;
    const std::vector<ElementoImpresion>& det = el_.detalle;
    // Every value of the line first: the description's column ends where
    // the next value starts.
    std::vector<QString> valores(det.size());
    std::vector<bool> leidos(det.size(), false);
    for (size_t i = 0; i < det.size(); ++i) {
        try {
            valores[i] = copiarCadena(QuitarSaltosLinea(TextoCampoDetalle(det[i], linea, opciones)), det[i].campo);
            leidos[i] = true;
        } catch (const std::exception& err) {
            omitir(QStringLiteral("detalle: ") + det[i].campo, err);
        }
    }
    for (size_t i = 0; i < det.size(); ++i) {
        const ElementoImpresion& e = det[i];
        if (!leidos[i])
            continue;
        try {
            const QString& valor = valores[i];
            if (e.campo == QLatin1String("Descripcion")) {
                descripcion(e, valor, anchoDescripcion(e, valores));
                continue;
            }
            filaMaxima_ = std::max(filaMaxima_, filaElemento_[i]);
            double x = e.horizontal * 10, y = topFila(e) * 10;
            if (rejillaTicket) {
                x = xTicket(e);
                y = (e.vertical + filasCabecera_ + fila_ + 2) * e.tamano * AltoFilaTicket * 10;
            }
            preparar(e, x, y, e.fuente, false);
            if (!qr(e, x, y))
                texto(e, valor);
        } catch (const std::exception& err) {
            omitir(QStringLiteral("detalle: ") + e.campo, err);
        }
    }
}

// The description in rows of ImprimirCaracteresArticulos characters, and of
// its column's width, each in the element's own font and colour, one row
// under the other from the line's row, placed in centimetres also on a
// ticket format.
void RunPdf::descripcion(const ElementoImpresion& e, const QString& valor, double ancho)
{
    const QStringList filas =
        PartirDescripcion(valor, caracteresArticulos_, ancho, [&](const QString& t) { return medir_(t, e); });
    for (int k = 0; k < filas.size(); ++k) {
        preparar(e, e.horizontal * 10, (f_.altoCabecera + (fila_ + k - 1) * e.tamano * PasoFilaPdf) * 10, e.fuente, false);
        texto(e, filas[k]);
    }
    filasExtra_ = int(filas.size()) - 1;
    partida_ = filas.size() > 1;
}

void RunPdf::finLinea()
{
    if (partida_) {
        fila_ += filasExtra_;
        partida_ = false;
    }
    // A line whose last element passes the limit ends the page (the limit
    // is 1 cm above the footer's space, summed in single precision).
    if (!el_.detalle.empty() && topFila(el_.detalle.back()) > f_.alto - double(altoPie_ + 1.0f))
        saltoPagina();
    fila_ += 1 + filaMaxima_;
}

void RunPdf::saltoPagina()
{
    w_.SetPosition((f_.ancho - 8) * 10, (f_.alto - 3.5 + 1) * 10);
    w_.DrawTextBox(1, 1, TextoContinuaPdf, BordePdfNinguno, AlineacionPdfIzquierda, false);
    ++PaginaActual;
    fila_ = 1;
    w_.NewPage();
    ++r_.paginas;
    imprimirCabeceraPdf();
}

// ---- footer ------------------------------------------------------------------------

void RunPdf::pie()
{
    ++fila_;
    // A receipt issued under TicketBAI whose format has no QR gets its own.
    std::vector<ElementoImpresion> elementos = el_.pie;
    const std::optional<ElementoImpresion> qrTbai = QrTbaiAlPie(f_, el_, reg_);
    if (qrTbai && f_.ticket)
        elementos.push_back(*qrTbai);
    if (elementos.empty() && !qrTbai)
        return;
    const double base = f_.alto - f_.altoPie;
    const bool encontrado = reg_.cabeceraEncontrada();
    std::optional<CatalogoPie> catalogo;
    if (encontrado)
        catalogo.emplace(reg_, f_.fichero, o_);
    for (const ElementoImpresion& e : elementos) {
        try {
            double x = e.horizontal * 10, y = (base + e.vertical) * 10;
            if (f_.ticket) {
                x = xTicket(e);
                y = e.tamano * AltoFilaTicket * (filasCabecera_ + fila_ + 2 + e.vertical) * 10;
            }
            preparar(e, x, y, e.fuente, false);
            QString valor;
            if (e.campo == QStringLiteral("Fidelización x Importe")) {
            } else if (e.campo == QLatin1String("Texto Fijo")) {
                valor = e.texto;
            } else if (forma(e, base, false)) {
            } else if (qr(e, x, y)) {
                continue;
            } else if (catalogo) {
                // A document that is not found shows only the fixed elements.
                const TextoCampo t = catalogo->Texto(e);
                if (t.memo) {
                    partido(e, t.texto, caracteresLinea_, base);
                    continue;
                }
                valor = t.texto;
            }
            texto(e, ConReglaCero(e, valor, o_.pie));
        } catch (const std::exception& err) {
            omitir(QStringLiteral("pie: ") + e.campo, err);
        }
    }
    if (qrTbai && !f_.ticket) {
        // Above the footer, on a page of its own when the lines reach there.
        const double pasoFila = (el_.detalle.empty() ? 10 : el_.detalle.back().tamano) * PasoFilaPdf;
        if (f_.altoCabecera + (fila_ - 1) * pasoFila > base + qrTbai->vertical)
            saltoPagina();
        const double x = qrTbai->horizontal * 10, y = (base + qrTbai->vertical) * 10;
        preparar(*qrTbai, x, y, qrTbai->fuente, false);
        qr(*qrTbai, x, y);
    }
}

// The first part of the name must be a plain word: a kind such as "../x"
// names no file of the data folder.
bool raizValida(const QString& fichero)
{
    for (const QChar c : RaizNombreFichero(fichero))
        if (!c.isLetterOrNumber())
            return false;
    return true;
}

} // namespace

QString TextoAltoPieNoNumerico(const QString& valor)
{
    return QStringLiteral("El ajuste Opciones\\ALTO_PIE («%1») no es un número. Escriba en él los centímetros que "
                          "se dejan para el pie, o déjelo vacío para usar 3.")
        .arg(valor);
}

ResultadoDocumentoPdf imprimirDocumentoPdf(qint32 codigoFormato, qint32 numeroFichero, const QStringList& marcadas,
                                           PdfWriter* escritor)
{
    ResultadoDocumentoPdf r;
    if (runPdfEnCurso()) {
        r.motivo = QStringLiteral("Ya se está generando un documento PDF. Espere a que termine.");
        return r;
    }
    runPdfEnCurso() = true;
    struct Fin {
        ~Fin() { runPdfEnCurso() = false; }
    } fin;

    float altoPie = 3;
    const QString altoPieTexto = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ALTO_PIE"));
    if (!altoPieTexto.isEmpty()) {
        const std::optional<double> v = LeerNumeroRegional(altoPieTexto);
        if (!v) {
            r.motivo = TextoAltoPieNoNumerico(altoPieTexto);
            return r;
        }
        altoPie = float(*v);
    }
    PaginaActual = 1;

    std::optional<FormatoImpresion> formato;
    SeccionesFormato elementos;
    int filasCabecera = 1;
    QString nombre;
    std::vector<qint32> numeros;
    try {
        formato = LeerFormatoImpresion(BaseDatosEmpresaAbierta, codigoFormato);
        if (!formato) {
            r.motivo = TextoFaltaFormato(QString(), codigoFormato);
            return r;
        }
        // A format without a width or height is drawn on A4, and measured so.
        if (formato->ancho <= 0 || formato->alto <= 0) {
            formato->ancho = A4Ancho;
            formato->alto = A4Alto;
        }
        for (const QString& clave : marcadas) {
            bool ok = false;
            const qlonglong n = clave.trimmed().toLongLong(&ok);
            if (ok && n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
                numeros.push_back(qint32(n));
            else
                r.omitidos << QStringLiteral("«%1» no es un número de documento.").arg(clave);
        }
        if (numeros.empty()) {
            r.motivo = marcadas.isEmpty() ? QStringLiteral("No hay ningún documento marcado.")
                                          : QStringLiteral("Ninguno de los documentos marcados tiene un número válido.");
            return r;
        }
        if (!raizValida(formato->fichero)) {
            r.motivo = QStringLiteral("El tipo de documento del formato (%1) no da un nombre de fichero válido.")
                           .arg(formato->fichero);
            return r;
        }
        nombre = nombreFicheroPdf(formato->fichero, QString::number(numeroFichero));
        elementos = LeerSeccionesFormato(BaseDatosEmpresaAbierta, codigoFormato);
        if (formato->ticket)
            filasCabecera = ContarLineasVerticales(
                BaseDatosEmpresaAbierta,
                QStringLiteral("SELECT * FROM [Campos Impresion Documentos] WHERE [Codigo]=%1 AND [Ubicacion]='Cabecera'")
                    .arg(codigoFormato));
    } catch (const std::exception& e) {
        r.motivo = mensajeDe(e);
        return r;
    }

    std::unique_ptr<EscritorPdfArchivo> propio;
    if (!escritor) {
        propio = std::make_unique<EscritorPdfArchivo>(formato->ancho * 10, formato->alto * 10);
        escritor = propio.get();
    }
    RunPdf run(*formato, std::move(elementos), *escritor, altoPie, filasCabecera, r);
    for (const qint32 numero : numeros)
        run.documento(numero);
    if (!run.rechazo.isEmpty()) {
        r.motivo = run.rechazo;
        return r;
    }

    const QString ruta = RutaEnImpresiones(nombre);
    if (!escritor->SaveToFile(ruta)) {
        r.motivo = QStringLiteral("No se pudo guardar el fichero PDF %1: %2").arg(ruta, escritor->error());
        return r;
    }
    r.ruta = ruta;
    return r;
}

} // namespace brv
