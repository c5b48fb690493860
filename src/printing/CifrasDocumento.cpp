/*
 * Checks the figures of a document against the bound of their class and words the refusal of the
 * first one that fails. Figures come either from a callback that answers by column name or from
 * the fields of a DocumentoTotales, and both ways share the column tables and RechazoCifra. The
 * Motivo functions return the refusal, or nothing when the figures pass, while
 * ExigirCifrasDocumentoGuardado throws it as DatoNoValido and also checks the calculated total.
 */
#include "printing/CifrasDocumento.h"

#include "core/LimitesValores.h"
#include "platform/dao/Dao.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"

#include <initializer_list>
#include <utility>

namespace brv {
namespace {

// A figure column, named as its refusal names it.
struct CifraColumna {
    const char* columna;
    const char* nombre;
    bool femenino;
    ClaseCifra clase;
};

// MotivoCifrasDocumento refers to these rows by index, 0 to 3, so a change of order here must be
// matched there.
constexpr CifraColumna kCabecera[] = {
    {"Descuento PP", "El descuento por pronto pago", false, ClaseCifra::Porcentaje},
    {"Comision", "La comisión", true, ClaseCifra::Porcentaje},
    {"Gastos", "El importe de los gastos", false, ClaseCifra::Importe},
    {"Portes", "El importe de los portes", false, ClaseCifra::Importe},
};

// The same index rule holds here: the document check uses 0, 1, 3, 4 and 5, and leaves out 2, the
// cost.
constexpr CifraColumna kLinea[] = {
    {"Cantidad", "La cantidad", true, ClaseCifra::Cantidad},
    {"Precio", "El precio", false, ClaseCifra::Importe},
    {"Coste", "El coste", false, ClaseCifra::Importe},
    {"Descuento", "El descuento", false, ClaseCifra::Porcentaje},
    {"IVA", "El tipo de impuesto", false, ClaseCifra::Porcentaje},
    {"RE", "El recargo", false, ClaseCifra::Porcentaje},
};

QString RechazoCifra(const char* nombre, bool femenino, int linea, const QString& documento)
{
    QString campo = QString::fromUtf8(nombre);
    if (linea == 0 && !documento.isEmpty())
        campo += QLatin1Char(' ') + documento;
    QString t = TextoCifraNoValida(campo, femenino, linea);
    if (linea != 0 && !documento.isEmpty())
        t.insert(t.lastIndexOf(QStringLiteral(" no es ")), QLatin1Char(' ') + documento);
    return t;
}

// The value as a number: null is 0, a text that is no number is nothing.
std::optional<double> NumeroCifra(const QVariant& v)
{
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// A column for which `valor` answers nothing is skipped, while a null value is checked as 0. Text
// that is no number is refused like a figure out of bounds. The optional outputs stay empty when
// their column was skipped.
template <size_t N>
std::optional<QString> ComprobarCifrasColumnas(const CifraColumna (&columnas)[N], const ValorColumnaCifras& valor, int linea,
                                 const QString& documento, std::optional<double>* cantidad = nullptr,
                                 std::optional<double>* precio = nullptr)
{
    for (const CifraColumna& c : columnas) {
        const std::optional<QVariant> v = valor(QString::fromLatin1(c.columna));
        if (!v)
            continue;
        const std::optional<double> n = NumeroCifra(*v);
        if (!n || !CifraValida(*n, c.clase))
            return RechazoCifra(c.nombre, c.femenino, linea, documento);
        if (cantidad && c.clase == ClaseCifra::Cantidad)
            *cantidad = n;
        if (precio && QLatin1String(c.columna) == QLatin1String("Precio"))
            *precio = n;
    }
    return std::nullopt;
}

// The first figure of `valores` (each the value of the column of `columnas`
// at its index) outside its bound, refused; nothing when they all are within.
std::optional<QString> PrimeraNoValida(std::initializer_list<std::pair<size_t, double>> valores,
                                       const CifraColumna* columnas, int linea, const QString& documento)
{
    for (const auto& [k, v] : valores)
        if (!CifraValida(v, columnas[k].clase))
            return RechazoCifra(columnas[k].nombre, columnas[k].femenino, linea, documento);
    return std::nullopt;
}

QString NombreAlbaranCifras(qint32 numero) { return QStringLiteral("del albarán nº ") + QString::number(numero); }

} // namespace

std::optional<QString> MotivoCifrasCabecera(const ValorColumnaCifras& valor, const QString& documento)
{
    return ComprobarCifrasColumnas(kCabecera, valor, 0, documento);
}

std::optional<QString> MotivoCifrasLinea(const ValorColumnaCifras& valor, int linea, const QString& documento)
{
    std::optional<double> cantidad, precio;
    if (std::optional<QString> m = ComprobarCifrasColumnas(kLinea, valor, linea, documento, &cantidad, &precio))
        return m;
    // What the line sells for, before its discount.
    if (cantidad && precio && !CifraValida(*cantidad * *precio, ClaseCifra::Importe))
        return RechazoCifra("El importe", false, linea, documento);
    return std::nullopt;
}

std::optional<QString> MotivoCifrasDocumento(const DocumentoTotales& d, const QString& nombre)
{
    // The figures as the engine holds them, straight from their fields.
    const CabeceraTotales& c = d.cabecera;
    if (std::optional<QString> m =
            PrimeraNoValida({{0, c.DescuentoPP}, {1, c.Comision}, {2, c.Gastos}, {3, c.Portes}}, kCabecera, 0, nombre))
        return m;
    int linea = 0;
    for (const LineaTotales& l : d.lineas) {
        // Counts from 1, because 0 would make RechazoCifra word the refusal as one of the header.
        ++linea;
        if (std::optional<QString> m = PrimeraNoValida(
                {{0, l.Cantidad}, {1, l.Precio}, {3, l.Descuento}, {4, l.IVA}, {5, l.RE}}, kLinea, linea, nombre))
            return m;
        if (!CifraValida(l.Cantidad * l.Precio, ClaseCifra::Importe))
            return RechazoCifra("El importe", false, linea, nombre);
    }
    return std::nullopt;
}

// A document that cannot be read gives empty totals and no exception. Otherwise its figures are
// checked before the calculation uses them, and the total afterwards, since figures that each pass
// can still add up to too much.
TotalesDocumento ExigirCifrasDocumentoGuardado(dao::Database& bd, qint32 numero, const QString& clase,
                                               const AjustesImportes& ajustes)
{
    const std::optional<DocumentoTotales> d = LeerDocumentoTotales(bd, numero, clase);
    if (!d)
        return {};
    if (const std::optional<QString> m = MotivoCifrasDocumento(*d))
        throw DatoNoValido(*m);
    // Each delivery note the engine reads in place of a reference line is
    // checked as it is read.
    const FuenteAlbaranes albaranes = [&bd](const QString& claseNota, qint32 n) {
        std::optional<DocumentoTotales> nota = LeerDocumentoTotales(bd, n, claseNota);
        if (nota)
            if (const std::optional<QString> m = MotivoCifrasDocumento(*nota, NombreAlbaranCifras(n)))
                throw DatoNoValido(*m);
        return nota;
    };
    TotalesDocumento t = CalcularTotales(*d, clase, ajustes, {}, albaranes);
    if (!CifraValida(t.imp_total, ClaseCifra::Importe))
        throw DatoNoValido(TextoCifraNoValida(QStringLiteral("El total del documento"), false));
    return t;
}

} // namespace brv
