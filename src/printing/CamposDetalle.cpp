// The detail names of the print-format catalogue (CamposDocumento.h): what
// each element of a document line shows, and the summary row of a delivery
// note that an invoice lists by reference.

#include "printing/CamposDocumento.h"

#include "core/AjustesFormato.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"
#include "printing/ImportesLinea.h"
#include "printing/TotalesEmpresaAbierta.h"
#include "printing/modImportes.h"
#include "schema/ClasesDocumento.h"

#include <QHash>

#include <array>
#include <utility>

namespace brv {
namespace {

// The columns of a line the catalogue reads, beside the element's own
// (the column of the element's name).
enum Columna { cCantidad, cPrecio, cDescuento, cIva, cRe, cArticulo, cNombre, cPropia, kColumnas };
using PosicionesLinea = std::array<int, kColumnas>;

const QString& nombreColumna(Columna c)
{
    static const QString nombres[] = {QStringLiteral("Cantidad"), QStringLiteral("Precio"),
                                      QStringLiteral("Descuento"), QStringLiteral("IVA"),
                                      QStringLiteral("RE"), QStringLiteral("Articulo"),
                                      QStringLiteral("Nombre")};
    return nombres[c];
}

// A line's columns, by the positions found beforehand for its recordset, or
// by name; a column the line does not have reads as null (0 as a number,
// the empty text).
class LectorLinea {
public:
    LectorLinea(const dao::Recordset& rs, const QString& propia, const PosicionesLinea* posiciones = nullptr)
        : rs_(rs), propia_(propia), posiciones_(posiciones)
    {
    }
    QVariant valor(Columna c) const
    {
        if (posiciones_) {
            const int i = (*posiciones_)[c];
            return i >= 0 ? rs_.value(i) : QVariant();
        }
        const QString& n = nombre(c);
        return rs_.hasField(n) ? rs_(n) : QVariant();
    }
    double numero(Columna c) const
    {
        if (posiciones_) {
            const int i = (*posiciones_)[c];
            return i >= 0 ? rs_.doble(i) : 0.0;
        }
        const QString& n = nombre(c);
        return rs_.hasField(n) ? rs_.doble(n) : 0.0;
    }
    QString texto(Columna c) const
    {
        if (posiciones_) {
            const int i = (*posiciones_)[c];
            return i >= 0 ? FormatearValor(rs_.value(i)) : QString();
        }
        const QString& n = nombre(c);
        return rs_.hasField(n) ? FormatearValor(rs_(n)) : QString();
    }

private:
    const QString& nombre(Columna c) const { return c == cPropia ? propia_ : nombreColumna(c); }
    const dao::Recordset& rs_;
    const QString& propia_;
    const PosicionesLinea* posiciones_;
};

// A record's column; null when it has no such column.
QVariant valorLinea(const dao::Recordset& rs, const QString& campo)
{
    return rs.hasField(campo) ? rs(campo) : QVariant();
}

// The position of the column a read by that name finds (the first whose
// name matches, whatever its case); -1 when there is none.
int posicionColumna(const QStringList& columnas, const QString& nombre)
{
    for (int i = 0; i < int(columnas.size()); ++i)
        if (columnas[i].size() == nombre.size() && columnas[i].compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool imprimirSoloPendiente()
{
    return LeerConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("SoloArticulosNuevos")) == QLatin1String("Si");
}

QVariant numeroOCero(const QVariant& v) { return v.isNull() ? QVariant(0.0) : QVariant(v.toDouble()); }

// ValorVisible in double precision: the value rounded as the formatter shows
// it with that kind (the one rounding both share), without making the text.
double visibleDoble(double v, int tipo)
{
    return Redondear(v, std::max(0, DecimalesDeTipo(tipo)));
}

// The text of an amount, empty when it shows as 0.
QString textoImporte(double importe, int moneda)
{
    return Redondear(importe, std::max(0, DecimalesDeTipo(moneda))) == 0 ? QString()
                                                                          : FormatearValor(QVariant(importe), moneda);
}

// The line's amount after its discount as the totals engine works it (the
// gross and the net each rounded to the currency), from the quantity, price
// and discount as stored or as they are shown; `sinIva` takes the price
// without its VAT, as shown.
double importeLinea(const LectorLinea& l, int m, bool sinIva, const OpcionesDetalle& o)
{
    LineaTotales v;
    v.Cantidad = l.numero(cCantidad);
    v.Precio = l.numero(cPrecio);
    v.Descuento = l.numero(cDescuento);
    if (!o.importesComoGuardados) {
        v.Cantidad = visibleDoble(v.Cantidad, 3);
        v.Precio = visibleDoble(v.Precio, m);
        v.Descuento = visibleDoble(v.Descuento, 4);
    }
    if (sinIva)
        v.Precio = visibleDoble(v.Precio / (l.numero(cIva) / 100 + 1), m);
    return CalcularImportesLinea(v, std::max(0, DecimalesDeTipo(m)), AjustesCifrasEmpresa()).neto;
}

// A time of day in hours and minutes; the empty text when there is none.
QString horaCorta(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time().toString(QStringLiteral("HH:mm"));
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("HH:mm"));
    if (const std::optional<QTime> h = LeerHoraRegional(v.toString()))
        return h->toString(QStringLiteral("HH:mm"));
    return FormatearValor(v);
}

QString textoArticulo(const QVariant& articulo, const QString& campo)
{
    return LeerCampoTabla(QStringLiteral("Articulos"), articulo, campo, false, false);
}

// The names of the detail catalogue. An article's field names its column of
// "Articulos"; any name not here is a column of the line.
enum class Nombre {
    TextoFijo, Hora, NombreEmpleado, Cantidad, CantidadCajas, Precio, Descuento, Importe, ImporteConIva,
    ImporteBase, PrecioBase, PrecioConIva, PrecioConDto, CampoArticulo, NotasArticulo, NombreFamilia,
    RefProveedorActual
};
struct EntradaDetalle {
    Nombre nombre;
    QString campoArticulo;
};

// The article's names: each reads its column of "Articulos", but for the
// family's name and the supplier's current reference. The names a format
// designer offers stand first, in its order.
struct NombreArticulo {
    const char* nombre;
    Nombre tipo;
    const char* campo;
};
constexpr NombreArticulo kArticuloOfrecido[] = {
    {"Familia Articulo", Nombre::CampoArticulo, "Familia"},
    {"Nombre Familia Articulo", Nombre::NombreFamilia, ""},
    {"Ubicacion Articulo", Nombre::CampoArticulo, "Ubicacion"},
    {"Ref. Proveedor Articulo", Nombre::CampoArticulo, "Referencia Proveedor"},
    {"Ref. Proveedor 2 Articulo", Nombre::CampoArticulo, "Referencia Proveedor 2"},
    {"Ref. Proveedor 3 Articulo", Nombre::CampoArticulo, "Referencia Proveedor 3"},
    {"Ref. Proveedor Actual", Nombre::RefProveedorActual, ""},
    {"Medida Articulo", Nombre::CampoArticulo, "Medida"},
    {"Unidad Medida Articulo", Nombre::CampoArticulo, "Unidad Medida"},
    {"Peso Articulo", Nombre::CampoArticulo, "Peso"},
    {"Fecha Alta Articulo", Nombre::CampoArticulo, "Fecha Alta"},
    {"Fecha Caducidad Articulo", Nombre::CampoArticulo, "Fecha Caducidad"},
    {"Dias Garantia Articulo", Nombre::CampoArticulo, "Dias Garantia"},
    {"Unidades Bulto Articulo", Nombre::CampoArticulo, "Unidades Bulto"},
};
// Names older formats hold that the designer no longer offers.
constexpr NombreArticulo kArticuloAntiguo[] = {
    {"Ref. Proveedor 1 Articulo", Nombre::CampoArticulo, "Referencia Proveedor"},
    {"Color Articulo", Nombre::CampoArticulo, "Color"},
    {"Talla Articulo", Nombre::CampoArticulo, "Talla"},
    {"Notas Articulo", Nombre::NotasArticulo, "Notas"},
};

// The line's own names a designer offers, in its order ("Articulo" and
// "Descripcion" are the line's columns).
constexpr const char* kLineaOfrecida[] = {"Articulo", "Descripcion", "Cantidad", "Precio", "Descuento", "Importe"};

const QHash<QString, EntradaDetalle>& catalogoDetalle()
{
    static const QHash<QString, EntradaDetalle> c = [] {
        QHash<QString, EntradaDetalle> t = {
            {QStringLiteral("Texto Fijo"), {Nombre::TextoFijo, {}}},
            {QStringLiteral("Hora Inicio"), {Nombre::Hora, {}}},
            {QStringLiteral("Hora Fin"), {Nombre::Hora, {}}},
            {QStringLiteral("Nombre Empleado"), {Nombre::NombreEmpleado, {}}},
            {QStringLiteral("Cantidad"), {Nombre::Cantidad, {}}},
            {QStringLiteral("Cantidad Cajas"), {Nombre::CantidadCajas, {}}},
            {QStringLiteral("Precio"), {Nombre::Precio, {}}},
            {QStringLiteral("Descuento"), {Nombre::Descuento, {}}},
            {QStringLiteral("Importe"), {Nombre::Importe, {}}},
            {QStringLiteral("Importe con IVA"), {Nombre::ImporteConIva, {}}},
            {QStringLiteral("Importe Base"), {Nombre::ImporteBase, {}}},
            {QStringLiteral("Precio Base"), {Nombre::PrecioBase, {}}},
            {QStringLiteral("Precio con IVA"), {Nombre::PrecioConIva, {}}},
            {QStringLiteral("Precio con DTO"), {Nombre::PrecioConDto, {}}},
        };
        auto anadir = [&t](const NombreArticulo& a) {
            t.insert(QString::fromUtf8(a.nombre), {a.tipo, QString::fromUtf8(a.campo)});
        };
        for (const NombreArticulo& a : kArticuloOfrecido)
            anadir(a);
        for (const NombreArticulo& a : kArticuloAntiguo)
            anadir(a);
        return t;
    }();
    return c;
}

// Whether the engine knows the name; a name it does not know reads the line's column.
bool conocido(Nombre n, const LineaImpresa& l, const OpcionesDetalle& o)
{
    switch (n) {
    case Nombre::Hora: return o.horas && !l.deAlbaran;
    case Nombre::NombreEmpleado: return o.nombreEmpleado;
    case Nombre::CantidadCajas: return o.cantidadCajas;
    case Nombre::ImporteConIva: return o.importeConIva;
    case Nombre::ImporteBase:
    case Nombre::PrecioBase: return (o.importesBase && !l.deAlbaran) || o.baseComoImporte;
    case Nombre::PrecioConIva:
    case Nombre::PrecioConDto: return o.preciosConIvaYDto;
    case Nombre::NotasArticulo: return o.notasArticulo && !o.ticket;
    case Nombre::CampoArticulo:
    case Nombre::NombreFamilia: return !o.ticket;
    // A delivery note's line, where the PDF takes it as the line's column.
    case Nombre::RefProveedorActual: return !o.ticket && !(o.referenciaOCodigo && l.deAlbaran);
    default: return true;
    }
}

// The reference under which the document's supplier lists the article: the
// first of the article's supplier slots that holds the supplier (the first
// slot when the document has none), or the article's code when there is no
// such reference.
QString referenciaOCodigo(const QVariant& articulo, const LineaImpresa& l)
{
    const std::pair<const char*, const char*> pares[] = {{"Proveedor 1", "Referencia Proveedor"},
                                                         {"Proveedor 2", "Referencia Proveedor 2"},
                                                         {"Proveedor 3", "Referencia Proveedor 3"}};
    QString texto;
    for (const auto& [prov, ref] : pares)
        if (l.sinProveedor
            || (l.proveedor != 0 && ConvertirTextoALong(textoArticulo(articulo, QString::fromUtf8(prov))) == l.proveedor)) {
            texto = textoArticulo(articulo, QString::fromUtf8(ref));
            break;
        }
    return texto.isEmpty() ? FormatearValor(articulo) : texto;
}

// The reference under which the supplier lists the article: the first of
// the article's supplier slots that holds it wins.
QString referenciaProveedor(const QVariant& articulo, qint32 proveedor)
{
    QString texto;
    if (proveedor != 0) {
        const std::pair<const char*, const char*> pares[] = {{"Proveedor 3", "Referencia Proveedor 3"},
                                                             {"Proveedor 2", "Referencia Proveedor 2"},
                                                             {"Proveedor 1", "Referencia Proveedor"}};
        for (const auto& [prov, ref] : pares)
            if (ConvertirTextoALong(textoArticulo(articulo, QString::fromUtf8(prov))) == proveedor)
                texto = textoArticulo(articulo, QString::fromUtf8(ref));
    }
    return texto;
}

// The text of element e for the line: `it` is the catalogue's entry for its
// name (null for a name it does not know), `linea` reads the line's columns.
QString textoDetalle(const EntradaDetalle* it, const ElementoImpresion& e, const LectorLinea& linea,
                     const LineaImpresa& l, const OpcionesDetalle& o)
{
    if (!it || !conocido(it->nombre, l, o)) {
        QString texto = linea.texto(cPropia);
        if ((o.ticket || o.descripcionCortada) && e.campo == QLatin1String("Descripcion")
            && texto.size() > o.longitudDescripcion)
            texto = texto.left(o.longitudDescripcion);
        return texto;
    }
    const int m = l.moneda;
    const auto cantidad = [&] { return linea.valor(cCantidad); };
    const auto precio = [&] { return linea.valor(cPrecio); };
    const auto articulo = [&] { return linea.valor(cArticulo); };
    switch (it->nombre) {
    case Nombre::TextoFijo:
        return e.texto;
    case Nombre::Hora:
        return horaCorta(linea.valor(cPropia));
    case Nombre::NombreEmpleado:
        return o.ticket ? linea.texto(cNombre) : QString();
    case Nombre::Cantidad: {
        if (o.ticket && imprimirSoloPendiente())
            return FormatearValor(QVariant(l.pendiente), 6);
        const QVariant q = cantidad();
        return q.toDouble() == 0 ? QString() : FormatearValor(q, o.ticket ? 6 : 3);
    }
    case Nombre::CantidadCajas: {
        const double q = cantidad().toDouble();
        const qint32 unidades = ConvertirTextoALong(textoArticulo(articulo(), QStringLiteral("Unidades Bulto")));
        if (q == 0 || unidades == 0)
            return QString();
        return FormatearValor(QVariant(q / unidades), 3);
    }
    case Nombre::Precio: {
        const QVariant p = precio();
        return (o.precioVacioSinCantidad ? cantidad() : p).toDouble() == 0 ? QString() : FormatearValor(p, m);
    }
    case Nombre::Descuento: {
        if (cantidad().toDouble() == 0 && precio().toDouble() == 0)
            return {};
        const QString t = FormatearValor(linea.valor(cDescuento), 4);
        return ConvertirTextoASingle(t) == 0 ? QString() : t;
    }
    case Nombre::Importe:
        return textoImporte(importeLinea(linea, m, false, o), m);
    case Nombre::ImporteConIva: {
        // A delivery note's line takes its amount from the values as shown,
        // also where the document's own lines take them as stored.
        OpcionesDetalle deNota = o;
        if (l.deAlbaran && o.importesComoGuardados) {
            deNota.importesComoGuardados = false;
            deNota.importesEnDoble = true;
        }
        const double n = importeLinea(linea, m, false, deNota);
        const double tipos = linea.numero(cIva) + linea.numero(cRe);
        return textoImporte(n + n * tipos / 100.0, m);
    }
    case Nombre::ImporteBase:
        if (o.baseComoImporte)
            return textoImporte(importeLinea(linea, m, false, o), m);
        return textoImporte(importeLinea(linea, m, true, OpcionesDetalle{}), m);
    case Nombre::PrecioConIva:
    case Nombre::PrecioConDto: {
        // From the price as it is shown, in double precision.
        const double p = visibleDoble(linea.numero(cPrecio), m);
        const double tipo = linea.numero(it->nombre == Nombre::PrecioConIva ? cIva : cDescuento);
        const double v = it->nombre == Nombre::PrecioConIva ? p + p * tipo / 100.0 : p - p * tipo / 100.0;
        return v == 0 ? QString() : FormatearValor(QVariant(v), m);
    }
    case Nombre::PrecioBase: {
        if (o.baseComoImporte) {
            const QVariant p = precio();
            return p.toDouble() == 0 ? QString() : FormatearValor(p, m);
        }
        const float b = ValorVisible(precio(), m) / (ValorVisible(linea.valor(cIva), std::nullopt) / 100.0f + 1.0f);
        return b == 0 ? QString() : FormatearValor(QVariant(double(b)), m);
    }
    case Nombre::CampoArticulo:
    case Nombre::NotasArticulo:
        return textoArticulo(articulo(), it->campoArticulo);
    case Nombre::NombreFamilia: {
        const QString nombre =
            LeerCampoTabla(QStringLiteral("Familias"), ConvertirTextoALong(textoArticulo(articulo(), QStringLiteral("Familia"))),
                           QStringLiteral("Nombre"), false, false);
        if (o.familiaNingunaVacia && (nombre == QLatin1String("[Ninguno]") || nombre == QLatin1String("[Ninguna]")))
            return QString();
        return nombre;
    }
    case Nombre::RefProveedorActual:
        return o.referenciaOCodigo ? referenciaOCodigo(articulo(), l) : referenciaProveedor(articulo(), l.proveedor);
    }
    return QString();
}

} // namespace

float ValorVisible(const QVariant& v, std::optional<int> tipo)
{
    return float(ConvertirTextoASingle(FormatearValor(numeroOCero(v), tipo)));
}

QString TextoCampoDetalle(const ElementoImpresion& e, const LineaImpresa& l, const OpcionesDetalle& o)
{
    const auto it = catalogoDetalle().constFind(e.campo);
    return textoDetalle(it == catalogoDetalle().cend() ? nullptr : &*it, e, LectorLinea(l.linea, e.campo), l, o);
}

struct CamposDetalleLineas::Elemento {
    const EntradaDetalle* entrada; // null: a name the catalogue does not know
    PosicionesLinea posiciones;
};

CamposDetalleLineas::CamposDetalleLineas(const std::vector<ElementoImpresion>& detalle, const dao::Recordset& lineas,
                                         const OpcionesDetalle& opciones)
    : detalle_(detalle), opciones_(opciones)
{
    const QStringList columnas = lineas.FieldNames();
    PosicionesLinea comunes{};
    for (int c = 0; c < cPropia; ++c)
        comunes[size_t(c)] = posicionColumna(columnas, nombreColumna(Columna(c)));
    elementos_.reserve(detalle.size());
    for (const ElementoImpresion& e : detalle) {
        const auto it = catalogoDetalle().constFind(e.campo);
        Elemento el{it == catalogoDetalle().cend() ? nullptr : &*it, comunes};
        el.posiciones[cPropia] = posicionColumna(columnas, e.campo);
        elementos_.push_back(el);
    }
}

CamposDetalleLineas::~CamposDetalleLineas() = default;

QStringList CamposDetalleLineas::Columnas(const std::vector<ElementoImpresion>& detalle)
{
    QStringList n;
    for (int c = 0; c < cPropia; ++c)
        n << nombreColumna(Columna(c));
    for (const ElementoImpresion& e : detalle)
        n << e.campo;
    return n;
}

QString CamposDetalleLineas::Texto(size_t i, const LineaImpresa& l) const
{
    const ElementoImpresion& e = detalle_[i];
    return textoDetalle(elementos_[i].entrada, e, LectorLinea(l.linea, e.campo, &elementos_[i].posiciones), l, opciones_);
}

QString ClaseAlbaranDeFormato(const QString& fichero)
{
    return fichero.endsWith(QLatin1String("ta")) ? QStringLiteral("Albaranes de Venta") : QStringLiteral("Albaranes de Compra");
}

QString TituloAlbaran(qint32 nota, const QVariant& fecha)
{
    return QStringLiteral("Albarán nº ") + FormatearValor(QVariant(nota)) + QStringLiteral(" del ") + FormatearValor(fecha);
}

std::optional<AlbaranReferido> LeerAlbaranReferido(const QString& ficheroFormato, const dao::Recordset& linea)
{
    AlbaranReferido a;
    a.numero = ConvertirTextoALong(linea(QStringLiteral("Articulo")).toString().mid(7));
    a.clase = ClaseAlbaranDeFormato(ficheroFormato);
    a.cabecera = BaseDatosEmpresaAbierta.OpenRecordset(CabeceraDocumento(a.clase), dao::dbOpenTable);
    a.cabecera.setIndex(0);
    a.cabecera.Seek(QStringLiteral("="), a.numero);
    if (a.cabecera.NoMatch())
        return std::nullopt;
    a.titulo = TituloAlbaran(a.numero, a.cabecera(QStringLiteral("Fecha")));
    a.moneda = valorLinea(a.cabecera, QStringLiteral("Moneda")).toInt();
    if (a.clase == QLatin1String("Albaranes de Compra"))
        a.proveedor = valorLinea(a.cabecera, QStringLiteral("Proveedor")).toInt();
    return a;
}

dao::Recordset LeerLineasAlbaran(const AlbaranReferido& a)
{
    const QString tabla = LineaDocumento(a.clase);
    const QString clave = BaseDatosEmpresaAbierta.TableDefinition(tabla).Indexes.at(0).Fields.at(0);
    return BaseDatosEmpresaAbierta.OpenRecordset(
        QStringLiteral("SELECT * FROM [%1] WHERE [%2]=? ORDER BY [Linea]").arg(tabla, clave), {a.numero},
        dao::dbOpenForwardOnly);
}

QString TextoResumenAlbaran(const ElementoImpresion& e, const QString& titulo, qint32 nota, const QString& claseAlbaran)
{
    if (e.campo == QLatin1String("Texto Fijo"))
        return e.texto;
    if (e.campo == QLatin1String("Descripcion"))
        return titulo;
    if (e.campo == QLatin1String("Importe"))
        return TotalDocumento(nota, claseAlbaran, QString(), QStringLiteral("Total"));
    return QString();
}

QStringList NombresCamposArticulo()
{
    QStringList n;
    for (const NombreArticulo& a : kArticuloOfrecido)
        n << QString::fromUtf8(a.nombre);
    return n;
}

QStringList NombresCamposLinea()
{
    QStringList n;
    for (const char* c : kLineaOfrecida)
        n << QString::fromUtf8(c);
    return n;
}

} // namespace brv
