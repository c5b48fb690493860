// The records the print-format catalogue reads (elements, format row) and the
// presets of the engines' switches. The names themselves are in
// CamposCabecera.cpp, CamposDetalle.cpp and CamposPie.cpp.

#include "printing/CamposDocumento.h"

#include "core/modFormatos.h"
#include "platform/qr/CodigoQr.h"
#include "platform/settings/Configuracion.h"
#include "printing/PaginaTicket.h"

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

// Reads the row the recordset stands on without moving it, so the caller's loop owns the cursor.
// Columns are read directly, with no hasField test as in LeerFormatoImpresion; a null number
// becomes 0 and a null flag false.
ElementoImpresion elementoDe(const dao::Recordset& rs)
{
    ElementoImpresion e;
    e.campo = rs(QStringLiteral("Campo")).toString();
    e.texto = FormatearValor(rs(QStringLiteral("Texto")));
    e.alineacion = rs(QStringLiteral("Alineacion")).toString();
    e.color = FormatearValor(rs(QStringLiteral("Color")));
    e.fuente = FormatearValor(rs(QStringLiteral("Fuente")));
    e.tamano = rs(QStringLiteral("Tamaño")).toDouble();
    e.horizontal = rs(QStringLiteral("Horizontal")).toDouble();
    e.vertical = rs(QStringLiteral("Vertical")).toDouble();
    e.finHorizontal = rs(QStringLiteral("FinHorizontal")).toDouble();
    e.finVertical = rs(QStringLiteral("FinVertical")).toDouble();
    e.negrita = rs(QStringLiteral("Negrita")).toBool();
    e.cursiva = rs(QStringLiteral("Cursiva")).toBool();
    e.subrayado = rs(QStringLiteral("Subrayado")).toBool();
    return e;
}

} // namespace

// Here the database matches the section, whereas LeerSeccionesFormato compares it in code. A
// format or section without rows gives an empty vector. The recordset is forward-only, so the rows
// are copied out in a single pass.
std::vector<ElementoImpresion> LeerElementosFormato(dao::Database& bd, qint32 codigoFormato, const QString& ubicacion)
{
    std::vector<ElementoImpresion> elementos;
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT * FROM [Campos Impresion Documentos] WHERE [Codigo]=? AND [Ubicacion]=? "
                       "ORDER BY [Linea]"),
        {codigoFormato, ubicacion}, dao::dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext())
        elementos.push_back(elementoDe(rs));
    return elementos;
}

// Sorts one forward pass into three vectors. Since rows arrive ordered by Linea and are appended,
// each section keeps that order even when sections are interleaved. A row whose Ubicacion is none
// of the three names is dropped.
SeccionesFormato LeerSeccionesFormato(dao::Database& bd, qint32 codigoFormato)
{
    SeccionesFormato s;
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT * FROM [Campos Impresion Documentos] WHERE [Codigo]=? ORDER BY [Linea]"),
        {codigoFormato}, dao::dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString ubicacion = rs(QStringLiteral("Ubicacion")).toString();
        // The section names compare as the database compares text: whatever the letter case.
        auto es = [&](const char* nombre) { return ubicacion.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0; };
        if (es("Cabecera"))
            s.cabecera.push_back(elementoDe(rs));
        else if (es("Detalle"))
            s.detalle.push_back(elementoDe(rs));
        else if (es("Pie"))
            s.pie.push_back(elementoDe(rs));
    }
    return s;
}

// The text comes from the caller because e.texto holds only the element's fixed text, not the
// value its campo resolves to. The end coordinates finHorizontal and finVertical are not carried
// over.
ElementoTicket ElementoTicketDe(const ElementoImpresion& e, const QString& texto)
{
    ElementoTicket t;
    t.texto = texto;
    t.horizontal = e.horizontal;
    t.vertical = e.vertical;
    t.alineacion = e.alineacion;
    t.fuente = e.fuente;
    t.tamano = e.tamano;
    t.negrita = e.negrita;
    t.cursiva = e.cursiva;
    t.subrayado = e.subrayado;
    t.color = e.color;
    return t;
}

std::optional<FormatoImpresion> LeerFormatoImpresion(dao::Database& bd, qint32 codigo)
{
    const dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT * FROM [Formatos Impresion Documentos] WHERE [Codigo]=?"), {codigo}, dao::dbOpenSnapshot);
    if (rs.Eof())
        return std::nullopt;
    // Tests for the column before reading it, so a missing column and a null value both arrive as
    // a null QVariant, which converts to empty text, 0 or false. That overwrites the struct's
    // initial values: paginaPredeterminada starts true but ends false here. Only the fields
    // guarded below can keep their defaults.
    auto leer = [&](const char* campo) {
        const QString n = QString::fromUtf8(campo);
        return rs.hasField(n) ? rs(n) : QVariant();
    };
    FormatoImpresion f;
    f.fichero = leer("Fichero").toString();
    f.ticket = leer("Ticket").toBool();
    f.paginaPredeterminada = leer("Pagina Predeterminada").toBool();
    f.ancho = leer("Ancho").toDouble();
    f.alto = leer("Alto").toDouble();
    f.altoCabecera = leer("Alto Cabecera").toDouble();
    f.altoPie = leer("Alto Pie").toDouble();
    f.detalle = leer("Detalle").toBool();
    f.sinCabecera = leer("Sin Cabecera").toBool();
    // Only a positive length replaces the default of 16; null, 0 and negative values leave it.
    const int longitud = ConvertirTextoAInteger(FormatearValor(leer("Longitud Descripcion")));
    if (longitud > 0)
        f.longitudDescripcion = longitud;
    f.archivoImagen = FormatearValor(leer("Archivo Imagen"));
    f.horizontalImagen = leer("Horizontal Imagen").toDouble();
    f.verticalImagen = leer("Vertical Imagen").toDouble();
    f.urlQr = leer("urlQr").toBool();
    // Rounded to the nearest whole pixel, where a plain cast would truncate: 99.6 gives 100.
    f.urlQrSize = int(std::lround(leer("urlQrSize").toDouble()));
    f.urlQrMargen = leer("urlQrmargen").toDouble();
    // Unlike the description length, only null keeps the default of 35. A stored 0 is accepted and
    // makes FilasLeyendaQr split any caption that is not empty.
    const QVariant corte = leer("urlQrCorte");
    if (!corte.isNull())
        f.urlQrCorte = corte.toInt();
    return f;
}

// Two kinds of "nothing" must stay apart: nullopt means the element is not a QR code, while a
// QrElemento with empty contenido means it is one but has nothing to draw.
std::optional<QrElemento> QrDeElemento(const ElementoImpresion& e, const RegistrosCabecera& r)
{
    QrElemento q;
    if (e.campo == QLatin1String("Qr Tbai")) {
        q.ticketBai = true;
        // cabeceraEncontrada() must come first, since the next test dereferences the optional
        // recordset.
        if (r.cabeceraEncontrada() && r.cabecera->hasField(QStringLiteral("QrContenido"))) {
            q.contenido = FormatearValor(r.campo(QStringLiteral("QrContenido")));
            q.leyenda = FormatearValor(r.campo(QStringLiteral("QrLabel")));
        }
        return q;
    }
    if (e.campo != QLatin1String("Qr"))
        return std::nullopt;
    q.contenido = e.texto.isEmpty() ? LeerConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("TextoQrPredeterminado"))
                                    : e.texto;
    q.leyenda = q.contenido;
    return q;
}

// Blanks alone do not count as a record, because the content is trimmed before the test.
bool DocumentoConRegistroTbai(const RegistrosCabecera& r)
{
    return r.cabeceraEncontrada() && r.cabecera->hasField(QStringLiteral("QrContenido"))
           && !FormatearValor(r.campo(QStringLiteral("QrContenido"))).trimmed().isEmpty();
}

std::optional<ElementoImpresion> QrTbaiAlPie(const FormatoImpresion& f, const SeccionesFormato& secciones,
                                             const RegistrosCabecera& r)
{
    // The list holds pointers so that the three vectors are not copied. All sections are searched
    // before the header record is consulted.
    for (const auto* seccion : {&secciones.cabecera, &secciones.detalle, &secciones.pie})
        for (const ElementoImpresion& e : *seccion)
            if (e.campo == QLatin1String("Qr Tbai"))
                return std::nullopt;
    if (!DocumentoConRegistroTbai(r))
        return std::nullopt;
    ElementoImpresion q;
    q.campo = QStringLiteral("Qr Tbai");
    q.alineacion = QStringLiteral("Izquierda");
    q.color = QStringLiteral("Negro");
    q.tamano = 8;
    // On a ticket, vertical counts rows, so positions are rounded before the lowest is taken.
    // Footer elements at 1, 2 and 3.4 give a last row of 3 and put the code on row 5; an empty
    // footer puts it on row 2.
    if (f.ticket) {
        double ultima = 0;
        for (const ElementoImpresion& e : secciones.pie)
            ultima = std::max(ultima, std::nearbyint(e.vertical));
        q.fuente = QStringLiteral("Courier New");
        q.horizontal = 1;
        q.vertical = ultima + 2;
        return q;
    }
    // A page without a size of its own is an A4 sheet's printable part.
    const double ancho = f.ancho > 0 ? f.ancho : 20;
    q.fuente = QStringLiteral("Arial");
    // A page with no width uses 20, giving 20 - 4.5 = 15.5 cm. The floor of 0.4 keeps the block on
    // a narrow page: a width of 4 would otherwise give -0.5.
    q.horizontal = std::max(0.4, ancho - 4.5);
    // Negative because the position is measured from the top of the footer, and the block stands
    // above it.
    q.vertical = -AltoBloqueQrTbai;
    return q;
}

// The format's size applies only to a plain "Qr"; a size of 0, as from a missing column, becomes
// 21.
int LadoQrPixeles(bool ticketBai, const FormatoImpresion& f) { return ticketBai ? 130 : std::max(f.urlQrSize, 21); }

ImagenQr ImagenQrElemento(const QrElemento& q, const FormatoImpresion& f)
{
    const MatrizQr matriz = MatrizCodigoQr(q.contenido.toUtf8());
    // Four quiet modules on each side add 8 to the matrix.
    const int modulos = matriz.lado + 8;
    const int lado = std::max(LadoQrPixeles(q.ticketBai, f), modulos);
    // Rounds the side up to a whole multiple of the module count, so that modules stay equally
    // wide. A matrix of 33 gives 41 modules; for a side of 130, (130 + 40) / 41 is 4 in integer
    // division, hence 164 pixels.
    const int pixeles = modulos * ((lado + modulos - 1) / modulos);
    // The drawn size comes from lado, not from the enlarged pixel count: 130 / 96 * 2.54 is about
    // 3.44 cm, although the picture has 164 pixels.
    return {ImagenMatrizQr(matriz, pixeles, pixeles, 4, qRgb(0, 0, 0), qRgb(255, 255, 255)), lado / 96.0 * 2.54};
}

int CorteLeyendaQr(bool ticketBai, const FormatoImpresion& f) { return ticketBai ? 22 : f.urlQrCorte; }

// The threshold is tested again on what remains after each row, so the last row may be longer than
// 22. With a corte of 35, 57 characters give rows of 22 and 35, and 30 characters stay in one row.
QStringList FilasLeyendaQr(const QString& leyenda, int corte)
{
    QStringList filas;
    QString resto = leyenda;
    // The floor of 0 guarantees an end: with a negative corte, an empty remainder would still be
    // longer than the limit and the loop would never stop.
    while (resto.size() > std::max(corte, 0)) {
        filas << resto.left(22);
        resto = resto.mid(22);
    }
    filas << resto;
    return filas;
}

// The fallback depends on the text being empty, not on the number, so a setting that holds "0"
// does not become 70.
int CaracteresLineaPartida(const QString& clave)
{
    const QString texto = LeerConfiguracion(QStringLiteral("Opciones"), clave);
    return texto.isEmpty() ? 70 : ConvertirTextoAInteger(texto);
}

// The header options have no ticket switch; the header's ticket state travels in
// RegistrosCabecera. No preset sets longitudDescripcion, so it stays 16 until an engine copies in
// its format's value.
OpcionesCatalogo OpcionesCatalogo::Impresora(bool ticket)
{
    OpcionesCatalogo o;
    o.detalle.ticket = ticket;
    o.pie.ticket = ticket;
    return o;
}

// Starts from the printers' defaults and lists only the differences, so changing a default in the
// header also changes this preset unless it is assigned here.
OpcionesCatalogo OpcionesCatalogo::Html()
{
    OpcionesCatalogo o;
    o.cabecera.numeroYHora = false;
    o.cabecera.nombresTicket = false;
    o.cabecera.titularCliente = true;
    o.cabecera.obra = true;
    o.cabecera.aliasRegistroMercantil = true;
    o.cabecera.aliasRegMercantil = true;
    o.cabecera.importeEnEurosDesdeSuMoneda = true;
    o.detalle.nombreEmpleado = false;
    o.detalle.precioVacioSinCantidad = true;
    o.detalle.importesEnDoble = true;
    o.detalle.importesBase = false;
    o.detalle.cantidadCajas = true;
    o.detalle.importeConIva = true;
    o.detalle.notasArticulo = true;
    o.detalle.horas = true;
    // With this off, names such as "Entrega" and "Cambio" fall through to the header record's
    // columns.
    o.pie.cobro = false;
    o.pie.sumasPartes = true;
    o.pie.brutoMenosDtoLin = true;
    o.pie.dtoPPCalculado = true;
    o.pie.irpf = true;
    o.pie.tipoPortes = true;
    o.pie.nombreRepresentante = true;
    o.pie.ceroEnTextoFijo = true;
    return o;
}

OpcionesCatalogo OpcionesCatalogo::Pdf()
{
    OpcionesCatalogo o;
    // This and the two below must be references; a copy would leave o unchanged.
    OpcionesCabecera& c = o.cabecera;
    c.nombresTicket = false;
    c.nombreEmpleado = false;
    c.titularCliente = true;
    c.aliasRegistroMercantil = true;
    c.importeEnEurosDesdeSuMoneda = true;
    c.blanquearNinguno = true;
    c.cuentaBancaria = true;
    c.camposLibresCliente = true;
    c.saldoFidelizacion = true;
    c.titularProveedor = true;
    c.nombreDependiente = true;
    c.imagenes = true;
    OpcionesDetalle& d = o.detalle;
    d.nombreEmpleado = false;
    d.cantidadCajas = true;
    d.importeConIva = true;
    d.notasArticulo = true;
    d.horas = true;
    // importesBase keeps its default of true; this switch changes what the two base names show.
    d.baseComoImporte = true;
    d.preciosConIvaYDto = true;
    // Already implies double precision, so importesEnDoble is left at its default.
    d.importesComoGuardados = true;
    d.familiaNingunaVacia = true;
    d.referenciaOCodigo = true;
    OpcionesPie& p = o.pie;
    p.sumasPartes = true;
    p.brutoMenosDtoLin = true;
    p.totalValeSinSigno = true;
    p.tramosConSuRecargo = true;
    p.dtoPPCalculado = true;
    p.irpf = true;
    p.importeRetencion = true;
    p.contadoresYRecibos = true;
    p.numeroInterno = true;
    p.tipoPortes = true;
    p.nombreRepresentante = true;
    // Refines the payment names, which need cobro to stay at its default of true.
    p.cobroEnDoble = true;
    p.empresa = true;
    p.partesComoCabecera = true;
    p.razonSocialEntera = true;
    return o;
}

} // namespace brv
