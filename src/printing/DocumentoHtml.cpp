// The HTML page of a stored record, laid out by its print format. The page is
// built in memory and written in one go: a page that cannot be written whole
// leaves no file. A step that fails (a table, column or row that is not there,
// a database error) is left out, named in the answer, and the page goes on.

#include "printing/DocumentoHtml.h"

#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "platform/CaracteresTexto.h"
#include "platform/print/Superficie.h"
#include "platform/settings/Configuracion.h"
#include "printing/CabeceraDocumento.h"
#include "printing/CanalTicket.h"
#include "printing/ControlImpresora.h"
#include "printing/FormatosImpresion.h"
#include "printing/ImprimirDocumento.h"
#include "printing/TextosHtml.h"
#include "printing/modLineasAlbaran.h"
#include "schema/ClasesDocumento.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <utility>

namespace brv {
namespace {

constexpr double TwipsPorCm = 567.0;
constexpr double PasoFila = 28.0 / 567.0; // row pitch, cm per point of the font size
const QString PartesAsistencia = QStringLiteral("Partes de Asistencia");

// The kinds whose records live in a table named by the kind itself (the
// tickets too, as an HTML page reads them): they have a header and no lines.
const QStringList& clasesDeRegistro()
{
    static const QStringList k = QStringList{kTicketsVenta} + ClasesRegistroFormato();
    return k;
}

// A kind that has lines, detail and footer: the documents, less the tickets,
// and the work parts.
bool tieneLineas(const QString& fichero)
{
    return (BuscarClaseDocumento(fichero) && fichero != kTicketsVenta) || fichero == PartesAsistencia;
}

// The header table of a format's kind; nothing for a text that names no kind,
// so that no other table is ever read.
std::optional<QString> tablaCabeceraHtml(const QString& fichero)
{
    if (tieneLineas(fichero))
        return CabeceraDocumento(fichero);
    if (clasesDeRegistro().contains(fichero))
        return fichero;
    return std::nullopt;
}

// A file name made of letters, digits, hyphens and its ".htm".
bool nombreSencillo(const QString& nombre)
{
    const QString raiz = nombre.chopped(4);
    for (const QChar c : raiz)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            return false;
    return nombre.endsWith(QLatin1String(".htm"));
}

// Six upper-case hexadecimal digits: red, green, blue.
QString colorHtml(const QString& nombre)
{
    const quint32 c = ColorImpresionPorNombre(nombre);
    const quint32 rgb = ((c & 0xff) << 16) | (c & 0xff00) | ((c >> 16) & 0xff);
    return QString::number(rgb, 16).toUpper().rightJustified(6, QLatin1Char('0'));
}

QString numero(double v) { return FormatearNumeroHtml(QVariant(v)); }
QByteArray numeroUtf8(double v)
{
    QByteArray texto;
    NumeroConPuntoDecimalUtf8(v, texto);
    return texto;
}

// What stands between an element's LEFT and its TOP.
const QString HastaTop = QStringLiteral(" cm; POSITION: absolute; TOP: ");

const QString AperturaTabla = QStringLiteral(
    "<table border=1 style='border-collapse:collapse;border:none;mso-border-alt:solid windowtext .5pt'><tr>");

// What the page reads of a document's lines, as the list of a SELECT: the
// line's number and article and what the detail elements read
// (CamposDetalleLineas::Columnas), those of them the table has, in its
// order; every column ("*") when it has none of them.
QString columnasLineas(const QString& tabla, const std::vector<ElementoImpresion>& detalle)
{
    const std::shared_ptr<const dao::TableDef> def = BaseDatosEmpresaAbierta.Definicion(tabla);
    QStringList leidas = CamposDetalleLineas::Columnas(detalle);
    leidas << QStringLiteral("Linea") << QStringLiteral("Articulo");
    QStringList lista;
    for (const dao::Field& f : def->Fields)
        if (leidas.contains(f.Name, Qt::CaseInsensitive))
            lista << QLatin1Char('[') + f.Name + QLatin1Char(']');
    return lista.isEmpty() ? QStringLiteral("*") : lista.join(QLatin1Char(','));
}

QString anchoPixeles(double desde, double hasta)
{
    return numero((hasta - desde) * TwipsPorCm / EscritorHtml::TwipsPorPixel);
}

} // namespace

namespace {
// The entity of one of the five marks the page escapes; nothing for any other character.
const char* entidadHtml(char16_t c)
{
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return nullptr;
    }
}

// Appends the text to `bytes` in UTF-8, the five marks as entities.
void anadirEscapado(std::string& bytes, const QString& texto)
{
    // Most values are plain ASCII, most without a mark: written straight;
    // any other goes through the escaping and the UTF-8 conversion whole.
    const char16_t* const u = reinterpret_cast<const char16_t*>(texto.constData());
    const qsizetype n = texto.size();
    bool marcas = false;
    for (qsizetype i = 0; i < n; ++i) {
        if (u[i] >= 0x80) {
            const QByteArray escapado = EscaparHtml(texto).toUtf8();
            bytes.append(escapado.constData(), size_t(escapado.size()));
            return;
        }
        marcas = marcas || entidadHtml(u[i]);
    }
    if (!marcas) {
        const size_t inicio = bytes.size();
        bytes.resize(inicio + size_t(n));
        char* d = bytes.data() + inicio;
        for (qsizetype i = 0; i < n; ++i)
            d[i] = char(u[i]);
        return;
    }
    for (qsizetype i = 0; i < n; ++i) {
        if (const char* entidad = entidadHtml(u[i]))
            bytes += entidad;
        else
            bytes += char(u[i]);
    }
}

} // namespace

MedidorTextoHtml MedidorTextoPagina()
{
    // The same text in the same font measures the same: each is measured once
    // for the whole program (a bounded store), on a PDF page that is never
    // drawn on and so makes no file, opened on the first text not yet measured.
    static QHash<QString, double> hechas;
    constexpr qsizetype MaximoMedidas = 100000;
    auto pagina = std::make_shared<std::unique_ptr<SuperficieImpresion>>();
    return [pagina](const QString& texto, const ElementoImpresion& e) {
        const QString clave = e.fuente + QLatin1Char('\x1f') + QString::number(e.tamano) + QLatin1Char(e.negrita ? 'b' : '-')
                              + QLatin1Char(e.subrayado ? 'u' : '-') + QLatin1Char('\x1f') + texto;
        const auto it = hechas.constFind(clave);
        if (it != hechas.cend())
            return *it;
        if (!*pagina)
            *pagina = SuperficieImpresion::EnPdf(QString());
        const double ancho = (*pagina)->medirTexto(texto, e.fuente, e.tamano, e.negrita, e.subrayado);
        if (hechas.size() >= MaximoMedidas)
            hechas.clear();
        hechas.insert(clave, ancho);
        return ancho;
    };
}

namespace {
// The largest page written so far (up to 8 MB): a page takes that much at
// once, so that a long one is not copied each time it outgrows its memory.
std::atomic<size_t> mayorPagina{size_t(1) << 17};
constexpr size_t kReservaMaxima = size_t(8) << 20;
} // namespace

EscritorHtml::EscritorHtml(MedidorTextoHtml medir) : medir_(medir ? std::move(medir) : MedidorTextoPagina())
{
    bytes_.reserve(mayorPagina.load(std::memory_order_relaxed));
}

EscritorHtml::~EscritorHtml()
{
    const size_t tamano = std::min(bytes_.size(), kReservaMaxima);
    size_t mayor = mayorPagina.load(std::memory_order_relaxed);
    while (tamano > mayor && !mayorPagina.compare_exchange_weak(mayor, tamano, std::memory_order_relaxed)) {
    }
}

void EscritorHtml::Linea(const QString& linea)
{
    anadir(linea.toUtf8());
    bytes_ += "\r\n";
}

EstiloHtml EscritorHtml::Estilo(const ElementoImpresion& e)
{
    QString apertura = QStringLiteral("<font face='") + EscaparHtml(e.fuente) + QStringLiteral("'>");
    if (e.negrita)
        apertura += QLatin1String("<b>");
    if (e.cursiva)
        apertura += QLatin1String("<i>");
    if (e.subrayado)
        apertura += QLatin1String("<u>");
    apertura += QLatin1String("<div style='LEFT: ");
    QString cierre = QStringLiteral("</div>");
    if (e.subrayado)
        cierre += QLatin1String("</u>");
    if (e.cursiva)
        cierre += QLatin1String("</i>");
    if (e.negrita)
        cierre += QLatin1String("</b>");
    cierre += QLatin1String("</font>\r\n");
    EstiloHtml s;
    s.apertura = apertura.toUtf8();
    s.izquierda = (numero(e.horizontal) + HastaTop).toUtf8();
    s.cola = (QStringLiteral(" cm; font-size: ") + EscaparHtml(FormatearValor(QVariant(e.tamano)))
              + QStringLiteral(" pt; color:#") + colorHtml(e.color) + QStringLiteral("'>\r\n"))
                 .toUtf8();
    s.cierre = cierre.toUtf8();
    s.derecha = e.derecha();
    return s;
}

QString EscritorHtml::LineaApertura(const ElementoImpresion& e, const QString& left, const QString& top)
{
    return LineaApertura(e, left, top, e.negrita, e.cursiva, e.subrayado);
}

QString EscritorHtml::LineaApertura(const ElementoImpresion& e, const QString& left, const QString& top, bool negrita,
                                    bool cursiva, bool subrayado)
{
    ElementoImpresion conEstilos = e;
    conEstilos.negrita = negrita;
    conEstilos.cursiva = cursiva;
    conEstilos.subrayado = subrayado;
    const EstiloHtml s = Estilo(conEstilos);
    return QString::fromUtf8(s.apertura) + left + HastaTop + top + QString::fromUtf8(s.cola).chopped(2);
}

QString EscritorHtml::LineaCierre(const ElementoImpresion& e, const QString& valor, bool marcado)
{
    return (marcado ? valor : EscaparHtml(valor)) + QString::fromUtf8(Estilo(e).cierre).chopped(2);
}

void EscritorHtml::EscribirElementoHtml(const ElementoImpresion& e, const QString& valor, const QString& top, bool marcado)
{
    if (std::exchange(YaEscrito, false))
        return;
    const EstiloHtml estilo = Estilo(e);
    // Written once: a right-aligned value's LEFT is not kept for another.
    if (estilo.derecha && !marcado) {
        if (escribible(e, valor))
            escribir(estilo, valor, IzquierdaDerecha(e, medir_(valor, e)), top.toUtf8(), false);
        return;
    }
    EscribirElementoHtml(estilo, e, valor, top.toUtf8(), marcado);
}

bool EscritorHtml::escribible(const ElementoImpresion& e, const QString& valor)
{
    if (CaracterNoValido(valor, true) < 0)
        return true;
    if (rechazo_.isEmpty())
        rechazo_ = QStringLiteral("El campo «%1»").arg(e.campo)
                   + (LineaActual != 0 ? QStringLiteral(" de la línea %1").arg(LineaActual) : QString())
                   + QStringLiteral(" tiene un carácter que no se puede escribir en la página HTML.");
    return false;
}

void EscritorHtml::EscribirElementoHtml(const EstiloHtml& estilo, const ElementoImpresion& e, const QString& valor,
                                        const QByteArray& top, bool marcado)
{
    if (std::exchange(YaEscrito, false))
        return;
    if (!marcado && !escribible(e, valor))
        return;
    // Only a text has a width to end at Horizontal; a line or a box starts there.
    if (estilo.derecha && !marcado) {
        auto it = estilo.izquierdaDe.constFind(valor);
        if (it == estilo.izquierdaDe.cend())
            it = estilo.izquierdaDe.insert(valor, IzquierdaDerecha(e, medir_(valor, e)));
        escribir(estilo, valor, *it, top, false);
    } else {
        escribir(estilo, valor, estilo.izquierda, top, marcado);
    }
}

QByteArray EscritorHtml::IzquierdaDerecha(const ElementoImpresion& e, double ancho)
{
    return (numero(e.horizontal - ancho * FactorDerechaImpresion) + HastaTop).toUtf8();
}

void EscritorHtml::EscribirTextoHtml(const EstiloHtml& estilo, const ElementoImpresion& e, const QString& valor,
                                     const QByteArray& izquierda, const QByteArray& top)
{
    if (std::exchange(YaEscrito, false))
        return;
    if (escribible(e, valor))
        escribir(estilo, valor, izquierda, top, false);
}

void EscritorHtml::escribir(const EstiloHtml& estilo, const QString& valor, const QByteArray& izquierda,
                            const QByteArray& top, bool marcado)
{
    anadir(estilo.apertura);
    anadir(izquierda);
    anadir(top);
    anadir(estilo.cola);
    if (marcado)
        anadir(valor.toUtf8());
    else
        anadirEscapado(bytes_, valor);
    anadir(estilo.cierre);
}

std::optional<PiezasHtml> EscritorHtml::Piezas(const EstiloHtml& estilo, const QString& valor,
                                               const QByteArray& izquierda)
{
    if (CaracterNoValido(valor, true) >= 0)
        return std::nullopt;
    std::string despues(estilo.cola.constData(), size_t(estilo.cola.size()));
    anadirEscapado(despues, valor);
    despues.append(estilo.cierre.constData(), size_t(estilo.cierre.size()));
    return PiezasHtml{estilo.apertura + izquierda, QByteArray::fromStdString(despues)};
}

void EscritorHtml::EscribirPiezas(const PiezasHtml& piezas, const QByteArray& top)
{
    if (std::exchange(YaEscrito, false))
        return;
    anadir(piezas.antes);
    anadir(top);
    anadir(piezas.despues);
}

bool EscritorHtml::EscribirImagen(const QString& ruta, double izquierda, double arriba)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray datos = f.readAll();
    const QString tipo = QMimeDatabase().mimeTypeForData(datos).name();
    if (!tipo.startsWith(QLatin1String("image/")))
        return false;
    Linea(QStringLiteral("<div style='LEFT: ") + numero(izquierda) + QStringLiteral(" cm; POSITION: absolute; TOP: ")
          + numero(arriba) + QStringLiteral(" cm'><img src='data:") + tipo + QStringLiteral(";base64,")
          + QString::fromLatin1(datos.toBase64()) + QStringLiteral("' alt='")
          + EscaparHtml(QFileInfo(ruta).fileName()) + QStringLiteral("'></div>"));
    return true;
}

void EscritorHtml::EscribirValorPartido(const ElementoImpresion& e, const QString& texto, int caracteres,
                                        const std::function<QString(int)>& top)
{
    YaEscrito = true;
    if (!escribible(e, texto))
        return;
    YaEscrito = false;
    const QStringList piezas = PartirTextoMemo(texto, caracteres);
    for (int j = 1; j <= piezas.size(); ++j)
        EscribirElementoHtml(e, piezas[j - 1], top(j));
    YaEscrito = true;
}

std::optional<ValorHtml> ValorElementoComun(const ElementoImpresion& e)
{
    const QString& c = e.campo;
    if (c == QLatin1String("Texto Fijo"))
        return ValorHtml{e.texto, false};
    if (c == QStringLiteral("Línea")) {
        if (e.finVertical == e.vertical)
            return ValorHtml{AperturaTabla + QStringLiteral("<td width=") + anchoPixeles(e.horizontal, e.finHorizontal)
                                 + QStringLiteral(" style='border:none;border-top:solid windowtext .5pt'></td></tr></table>"),
                             true};
        if (e.finHorizontal == e.horizontal)
            return ValorHtml{AperturaTabla + QStringLiteral("<td height=") + anchoPixeles(e.vertical, e.finVertical)
                                 + QStringLiteral(" style='border:none;border-left:solid windowtext .5pt'></td></tr></table>"),
                             true};
        return ValorHtml{QString(), true}; // a sloping line cannot be drawn with a table
    }
    if (c == QLatin1String("Cuadro") || c == QLatin1String("Cuadro Sombreado")) {
        const QString fondo = c == QLatin1String("Cuadro") ? QString() : QStringLiteral("background:#CCCCCC;");
        return ValorHtml{QStringLiteral("<table border=1 style='") + fondo
                             + QStringLiteral("border-collapse:collapse;mso-border-alt:solid windowtext .5pt'><tr>"
                                              "<td width=")
                             + anchoPixeles(e.horizontal, e.finHorizontal) + QStringLiteral(" height=")
                             + anchoPixeles(e.vertical, e.finVertical)
                             + QStringLiteral(" style='border:solid windowtext .5pt'></td></tr></table>"),
                         true};
    }
    return std::nullopt;
}

namespace {

// One page being written: the format, the records, the row counter.
class PaginaHtml {
public:
    PaginaHtml(qint32 codigoFormato, qint32 numero, FormatoImpresion formato, const MedidorTextoHtml& medir)
        : codigo_(codigoFormato), numero_(numero), formato_(std::move(formato)),
          medir_(medir ? medir : MedidorTextoPagina()), html_(medir_)
    {
    }

    ResultadoDocumentoHtml Generar();

private:
    bool DocumentoEncontrado() const { return registros_.cabeceraEncontrada(); }
    void omitir(const QString& donde, const std::exception& e)
    {
        omitidos_ << donde + QStringLiteral(": ") + DescripcionError(e);
    }

    void GenerarCabeceraHtml();
    void detalle();
    void lineaOrdinaria(const std::vector<ElementoImpresion>& detalle, const CamposDetalleLineas& campos,
                        const LineaImpresa& linea);
    const EstiloHtml& estiloDetalle(size_t i, const std::vector<ElementoImpresion>& detalle);
    // What each detail element is, told once for the page's lines.
    struct ClaseDetalle {
        bool descripcion; // the description, in rows of its column
        bool derecha;     // right-aligned
    };
    const std::vector<ClaseDetalle>& clasesDetalle(const std::vector<ElementoImpresion>& detalle);
    void lineaAlbaran(const std::vector<ElementoImpresion>& detalle, const dao::Recordset& linea);
    void encabezadoPartes(const ElementoImpresion& primero, bool materiales);
    void pie();

    // The top of row fila_ for an element of that size, and the row's end
    // kept as the lowest point the detail reaches.
    double topFila(const ElementoImpresion& e) const { return formato_.altoCabecera + (fila_ - 1) * e.tamano * PasoFila; }
    const QByteArray& enFila(const ElementoImpresion& e)
    {
        const double top = topFila(e);
        finDetalle_ = std::max(finDetalle_, top + e.tamano * PasoFila);
        // The elements of a row mostly share their size, and so their top.
        if (top != ultimoTop_ || textoTop_.isEmpty()) {
            ultimoTop_ = top;
            NumeroConPuntoDecimalUtf8(top, textoTop_);
        }
        return textoTop_;
    }

    qint32 codigo_, numero_;
    FormatoImpresion formato_;
    // The page and its writer measure with one measurer, which opens at most
    // one surface to measure on.
    MedidorTextoHtml medir_;
    EscritorHtml html_;
    OpcionesCatalogo opciones_ = OpcionesCatalogo::Html();
    RegistrosCabecera registros_;
    SeccionesFormato elementos_;
    // Characters per line of a wrapped text: the setting, read on the first
    // text that is wrapped (reading settings costs more than a page's row).
    int caracteres()
    {
        if (!caracteres_)
            caracteres_ = CaracteresLineaPartida();
        return *caracteres_;
    }
    std::optional<int> caracteres_;
    // The width of a right-aligned detail element's value and the LEFT it
    // is written at, worked out once a page for each value (quantities and
    // prices repeat from line to line); and a width no character of its
    // font passes, measured once.
    struct MedidaDetalle {
        double ancho = 0;
        QByteArray izquierda;
        std::optional<PiezasHtml> piezas; // the element's lines but for TOP
    };
    const MedidaDetalle& medidaDetalle(size_t i, const std::vector<ElementoImpresion>& detalle, const QString& valor)
    {
        auto it = medidasDetalle_[i].constFind(valor);
        if (it == medidasDetalle_[i].cend()) {
            MedidaDetalle m;
            m.ancho = medir_(valor, detalle[i]);
            m.izquierda = EscritorHtml::IzquierdaDerecha(detalle[i], m.ancho);
            m.piezas = EscritorHtml::Piezas(estiloDetalle(i, detalle), valor, m.izquierda);
            it = medidasDetalle_[i].insert(valor, std::move(m));
        }
        return *it;
    }
    double anchoCaracter(size_t i, const std::vector<ElementoImpresion>& detalle)
    {
        anchosCaracter_.resize(detalle.size(), -1);
        if (anchosCaracter_[i] < 0)
            anchosCaracter_[i] = AnchoCaracterMayor([&](const QString& t) { return medir_(t, detalle[i]); });
        return anchosCaracter_[i];
    }
    std::vector<QHash<QString, MedidaDetalle>> medidasDetalle_;
    std::vector<const MedidaDetalle*> medidasFila_; // the line's, null for a value that is not right-aligned
    std::vector<double> anchosCaracter_;
    std::vector<QString> valores_;  // the values of the line being written
    std::vector<ValorEnFila> otros_; // the values beside its description
    int fila_ = 1;
    double finDetalle_ = 0;
    double ultimoTop_ = 0;
    QByteArray textoTop_;
    std::vector<EstiloHtml> estilosDetalle_;
    std::vector<ClaseDetalle> clasesDetalle_;
    QStringList omitidos_;
};

const EstiloHtml& PaginaHtml::estiloDetalle(size_t i, const std::vector<ElementoImpresion>& detalle)
{
    if (estilosDetalle_.size() != detalle.size()) {
        estilosDetalle_.clear();
        for (const ElementoImpresion& e : detalle)
            estilosDetalle_.push_back(EscritorHtml::Estilo(e));
    }
    return estilosDetalle_[i];
}

const std::vector<PaginaHtml::ClaseDetalle>& PaginaHtml::clasesDetalle(const std::vector<ElementoImpresion>& detalle)
{
    if (clasesDetalle_.size() != detalle.size()) {
        clasesDetalle_.clear();
        for (const ElementoImpresion& e : detalle)
            clasesDetalle_.push_back({e.campo == QLatin1String("Descripcion"), e.derecha()});
    }
    return clasesDetalle_;
}


ResultadoDocumentoHtml PaginaHtml::Generar()
{
    ResultadoDocumentoHtml r;
    PaginaActual = 1;
    const QString nombre = NombreFicheroHtml(formato_.fichero, numero_);
    if (!nombreSencillo(nombre)) {
        r.motivo = QStringLiteral("El tipo de documento del formato (%1) no da un nombre de fichero válido.")
                       .arg(formato_.fichero);
        return r;
    }
    html_.Linea(QStringLiteral("<html>"));
    html_.Linea(QStringLiteral("<head>"));
    html_.Linea(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"));
    html_.Linea(QStringLiteral("<title>") + EscaparHtml(nombre) + QStringLiteral("</title>"));
    html_.Linea(QStringLiteral("</head>"));
    html_.Linea(QStringLiteral("<body>"));
    registros_ = AbrirRegistrosCabecera(formato_.fichero, false, numero_, tablaCabeceraHtml(formato_.fichero));
    try {
        elementos_ = LeerSeccionesFormato(BaseDatosEmpresaAbierta, codigo_);
    } catch (const std::exception& e) {
        omitir(QStringLiteral("elementos del formato"), e);
    }
    GenerarCabeceraHtml();
    if (tieneLineas(formato_.fichero)) {
        detalle();
        pie();
    }
    html_.Linea(QStringLiteral("</body>"));
    html_.Linea(QStringLiteral("</html>"));
    if (!html_.Rechazo().isEmpty()) {
        r.motivo = html_.Rechazo();
        return r;
    }

    // The page is written in one go; a write that fails takes the file away
    // rather than leave part of a page (or the page before) behind.
    const QString ruta = RutaEnImpresiones(nombre);
    const std::string& bytes = html_.Bytes();
    QFile f(ruta);
    const bool abierto = f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const bool escrito =
        abierto && f.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && f.flush();
    const QString error = f.errorString();
    f.close();
    if (!escrito || f.error() != QFileDevice::NoError) {
        if (abierto)
            f.remove();
        r.motivo = QStringLiteral("No se pudo escribir el fichero %1: %2").arg(ruta, error);
        return r;
    }
    r.ruta = ruta;
    r.omitidos = omitidos_;
    return r;
}

void PaginaHtml::GenerarCabeceraHtml()
{
    if (!formato_.archivoImagen.isEmpty()) {
        const QString ruta = RutaEnDatos(formato_.archivoImagen);
        if (QFileInfo(ruta).isFile()
            && !html_.EscribirImagen(ruta, formato_.horizontalImagen, formato_.verticalImagen))
            omitidos_ << QStringLiteral("imagen del formato: no se pudo leer %1").arg(ruta);
    }
    for (const ElementoImpresion& e : elementos_.cabecera) {
        ValorHtml v;
        try {
            if (const std::optional<ValorHtml> comun = ValorElementoComun(e)) {
                v = *comun;
            } else {
                const TextoCampo t = TextoCampoCabecera(registros_, e.campo, opciones_.cabecera);
                if (t.memo)
                    html_.EscribirValorPartido(e, t.texto, caracteres(), [&](int j) {
                        return numero(e.vertical + (j - 1) * e.tamano * PasoFila);
                    });
                v.texto = t.texto;
            }
        } catch (const std::exception& err) {
            omitir(QStringLiteral("cabecera: ") + e.campo, err);
            v = ValorHtml();
        }
        html_.EscribirElementoHtml(e, v.texto, numero(e.vertical), v.marcado);
    }
}

void PaginaHtml::detalle()
{
    if (!DocumentoEncontrado())
        return;
    const std::vector<ElementoImpresion>& detalle = elementos_.detalle;
    const bool partes = formato_.fichero == PartesAsistencia;
    const QString& clase = formato_.fichero;
    const int moneda = registros_.moneda();
    const qint32 proveedor = registros_.campo(QStringLiteral("Proveedor")).toInt();
    fila_ = 1;
    const QStringList pasadas = partes ? QStringList{QStringLiteral("Trabajo"), QStringLiteral("Material")}
                                       : QStringList{QString()};
    for (const QString& tipo : pasadas) {
        try {
            const QString clave =
                BaseDatosEmpresaAbierta.TableDefinition(CabeceraDocumento(clase)).Indexes.at(0).Fields.at(0);
            const QString tabla = LineaDocumento(clase);
            QString sql =
                QStringLiteral("SELECT %1 FROM [%2] WHERE [%3]=?").arg(columnasLineas(tabla, detalle), tabla, clave);
            QVariantList parametros{numero_};
            if (partes) {
                sql += QStringLiteral(" AND [Tipo]=?");
                parametros << tipo;
            }
            dao::Recordset lineas = BaseDatosEmpresaAbierta.OpenRecordset(sql + QStringLiteral(" ORDER BY [Linea]"),
                                                                          parametros, dao::dbOpenForwardOnly);
            // The two columns every line is looked at for, found once.
            const QStringList nombres = lineas.FieldNames();
            const int cLinea = int(nombres.indexOf(QStringLiteral("Linea"))),
                      cArticulo = int(nombres.indexOf(QStringLiteral("Articulo")));
            const CamposDetalleLineas campos(detalle, lineas, opciones_.detalle);
            for (bool primera = true; !lineas.Eof(); lineas.MoveNext(), primera = false) {
                try {
                    html_.LineaActual = cLinea >= 0 ? lineas.entero(cLinea) : lineas(QStringLiteral("Linea")).toInt();
                    if (EsLineaAlbaran(cArticulo >= 0 ? lineas.value(cArticulo) : lineas(QStringLiteral("Articulo")))) {
                        lineaAlbaran(detalle, lineas);
                        html_.LineaActual = 0;
                        continue;
                    }
                    if (partes && primera && !detalle.empty())
                        encabezadoPartes(detalle.front(), tipo == QLatin1String("Material"));
                    lineaOrdinaria(detalle, campos, LineaImpresa{lineas, moneda, proveedor, false});
                    html_.LineaActual = 0;
                } catch (const std::exception& e) {
                    html_.LineaActual = 0;
                    omitir(QStringLiteral("línea %1").arg(FormatearValor(lineas(QStringLiteral("Linea")))), e);
                }
            }
        } catch (const std::exception& e) {
            omitir(QStringLiteral("líneas del documento"), e);
        }
    }
}

void PaginaHtml::lineaOrdinaria(const std::vector<ElementoImpresion>& detalle, const CamposDetalleLineas& campos,
                                const LineaImpresa& linea)
{
    // Every value of the line first: the description's column ends where
    // the next value of its row starts.
    valores_.resize(detalle.size());
    for (size_t i = 0; i < detalle.size(); ++i) {
        try {
            valores_[i] = QuitarSaltosLinea(campos.Texto(i, linea));
        } catch (const std::exception& err) {
            valores_[i].clear();
            omitir(QStringLiteral("detalle: ") + detalle[i].campo, err);
        }
    }
    // The right-aligned values' widths and places, found once for the line.
    const std::vector<ClaseDetalle>& clases = clasesDetalle(detalle);
    medidasDetalle_.resize(detalle.size());
    medidasFila_.assign(detalle.size(), nullptr);
    for (size_t i = 0; i < detalle.size(); ++i)
        if (clases[i].derecha)
            medidasFila_[i] = &medidaDetalle(i, detalle, valores_[i]);
    int filasExtra = 0;
    for (size_t i = 0; i < detalle.size(); ++i) {
        const ElementoImpresion& e = detalle[i];
        if (!clases[i].descripcion) {
            if (medidasFila_[i] && medidasFila_[i]->piezas)
                html_.EscribirPiezas(*medidasFila_[i]->piezas, enFila(e));
            else
                html_.EscribirTextoHtml(estiloDetalle(i, detalle), e, valores_[i],
                                        medidasFila_[i] ? medidasFila_[i]->izquierda : estiloDetalle(i, detalle).izquierda,
                                        enFila(e));
            continue;
        }
        // The description in rows of its column, one under the other.
        otros_.clear();
        for (size_t j = 0; j < detalle.size(); ++j)
            if (j != i && !valores_[j].isEmpty() && !clases[j].descripcion)
                otros_.push_back({detalle[j].vertical,
                                  medidasFila_[j] ? detalle[j].horizontal - medidasFila_[j]->ancho * FactorDerechaImpresion
                                                  : detalle[j].horizontal});
        const double ancho =
            AnchoColumnaDescripcion(e.horizontal, e.vertical, e.tamano * PasoFila, otros_, formato_.ancho);
        const QString& valor = valores_[i];
        // A description whose characters fit however wide they are is one row.
        if (double(valor.size()) * anchoCaracter(i, detalle) <= ancho) {
            html_.EscribirElementoHtml(estiloDetalle(i, detalle), e, valor, enFila(e));
            continue;
        }
        // A page has no character limit of its own: only the column's width.
        const QStringList filas = PartirDescripcion(valor, std::numeric_limits<int>::max(), ancho,
                                                    [&](const QString& t) { return medir_(t, e); });
        for (int k = 0; k < filas.size(); ++k) {
            if (k == 0) {
                html_.EscribirElementoHtml(estiloDetalle(i, detalle), e, filas[k], enFila(e));
                continue;
            }
            const double top = topFila(e) + k * e.tamano * PasoFila;
            finDetalle_ = std::max(finDetalle_, top + e.tamano * PasoFila);
            html_.EscribirElementoHtml(estiloDetalle(i, detalle), e, filas[k], numeroUtf8(top));
        }
        filasExtra = std::max(filasExtra, int(filas.size()) - 1);
    }
    fila_ += 1 + filasExtra;
}

void PaginaHtml::encabezadoPartes(const ElementoImpresion& primero, bool materiales)
{
    const bool sinTexto = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("NoEncabezadosPartesAsistencia"))
                          == QLatin1String("Si");
    const QString texto = sinTexto ? QString() : materiales ? QStringLiteral("MATERIALES") : QStringLiteral("TRABAJOS");
    html_.Linea(EscritorHtml::LineaApertura(primero, numero(formato_.ancho / 3), QString::fromUtf8(enFila(primero))));
    html_.Linea(EscritorHtml::LineaCierre(primero, texto));
    ++fila_;
}

void PaginaHtml::lineaAlbaran(const std::vector<ElementoImpresion>& detalle, const dao::Recordset& linea)
{
    const std::optional<AlbaranReferido> albaran = LeerAlbaranReferido(formato_.fichero, linea);
    if (!albaran)
        return;
    if (!formato_.detalle) {
        for (const ElementoImpresion& e : detalle) {
            QString valor;
            try {
                valor = TextoResumenAlbaran(e, albaran->titulo, albaran->numero, albaran->clase);
            } catch (const std::exception& err) {
                omitir(QStringLiteral("albarán %1: ").arg(albaran->numero) + e.campo, err);
            }
            html_.EscribirElementoHtml(e, valor, QString::fromUtf8(enFila(e)));
        }
        ++fila_;
        return;
    }
    dao::Recordset lineas = LeerLineasAlbaran(*albaran);
    if (lineas.Eof())
        return;
    if (!formato_.sinCabecera) {
        for (const ElementoImpresion& e : detalle)
            if (e.campo == QLatin1String("Descripcion")) {
                // The note's title: bold, never italic or underlined, from Horizontal.
                ElementoImpresion titular = e;
                titular.negrita = true;
                titular.cursiva = titular.subrayado = false;
                html_.Linea(EscritorHtml::LineaApertura(titular, numero(e.horizontal), QString::fromUtf8(enFila(e))));
                html_.Linea(EscaparHtml(albaran->titulo));
                html_.Linea(QStringLiteral("</div></b></font>"));
                ++fila_;
                break;
            }
    }
    const CamposDetalleLineas campos(detalle, lineas, opciones_.detalle);
    for (; !lineas.Eof(); lineas.MoveNext())
        lineaOrdinaria(detalle, campos, LineaImpresa{lineas, albaran->moneda, albaran->proveedor, true});
}

void PaginaHtml::pie()
{
    const std::vector<ElementoImpresion>& pie = elementos_.pie;
    if (pie.empty())
        return;
    // The footer band's top, moved below the last detail row when the rows
    // would run into it.
    const double base = std::max(formato_.alto - formato_.altoPie, finDetalle_);
    CatalogoPie catalogo(registros_, formato_.fichero, opciones_);
    for (const ElementoImpresion& e : pie) {
        ValorHtml v;
        try {
            if (const std::optional<ValorHtml> comun = ValorElementoComun(e)) {
                v = *comun;
            } else {
                const TextoCampo t = catalogo.Texto(e);
                if (t.memo)
                    html_.EscribirValorPartido(e, t.texto, caracteres(), [&](int j) {
                        return numero(base + e.vertical + (j - 1) * e.tamano * PasoFila);
                    });
                v.texto = t.texto;
            }
        } catch (const std::exception& err) {
            omitir(QStringLiteral("pie: ") + e.campo, err);
            v = ValorHtml();
        }
        if (!v.marcado)
            v.texto = ConReglaCero(e, v.texto, opciones_.pie);
        html_.EscribirElementoHtml(e, v.texto, numero(base + e.vertical), v.marcado);
    }
}

} // namespace

ResultadoDocumentoHtml GenerarDocumentoHtml(qint32 codigoFormato, qint32 codigoRegistro, const MedidorTextoHtml& medir)
{
    std::optional<FormatoImpresion> formato;
    try {
        formato = LeerFormatoImpresion(BaseDatosEmpresaAbierta, codigoFormato);
    } catch (const std::exception& e) {
        return {QString(), DescripcionError(e), {}};
    }
    if (!formato)
        return {QString(), TextoFaltaFormato(QString(), codigoFormato), {}};
    return PaginaHtml(codigoFormato, codigoRegistro, std::move(*formato), medir).Generar();
}

} // namespace brv
