/*
 * Turns article and family rows into the looks of touch buttons. Each reader fills the label, text
 * and tooltip from its own columns and leaves the shared look fields to LeerAspectoRegistro, which
 * looks them up by name and so needs kCamposAspecto in the SELECT. The article options are read
 * separately and passed in, so the query depends on its arguments and the database, not on the
 * settings.
 */
#include "pos/LecturaBotonesTicket.h"

#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"

namespace brv {
namespace {

// The look fields shared by articles and families; `fondo` names the back
// colour's field. A field without a value stays absent.
const char* const kCamposAspecto = "[Color Texto], [Fuente], [Tamaño], [Negrita], [Cursiva], [Subrayado], "
                                   "[Archivo Imagen], [Descripcion Centrada]";

// Keeps "no value" apart from a stored zero or false: a null Negrita gives an empty optional, a
// stored False gives an optional holding false.
template <typename T>
std::optional<T> SiHayValor(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.value<T>();
}

// A null colour leaves the field of `a` untouched. Colours go through a 64-bit integer and keep
// their low 32 bits, so a stored -1 becomes 4294967295. Image and centring have no absent state:
// null reads as empty text and false.
void LeerAspectoRegistro(const dao::Recordset& rs, const QString& campoFondo, AspectoBotonTactil& a)
{
    if (const QVariant f = rs(campoFondo); !f.isNull())
        a.colorFondo = quint32(f.toLongLong());
    if (const QVariant t = rs(QStringLiteral("Color Texto")); !t.isNull())
        a.colorTexto = quint32(t.toLongLong());
    a.fuente = SiHayValor<QString>(rs(QStringLiteral("Fuente")));
    a.tamano = SiHayValor<double>(rs(QStringLiteral("Tamaño")));
    a.negrita = SiHayValor<bool>(rs(QStringLiteral("Negrita")));
    a.cursiva = SiHayValor<bool>(rs(QStringLiteral("Cursiva")));
    a.subrayado = SiHayValor<bool>(rs(QStringLiteral("Subrayado")));
    a.archivoImagen = rs(QStringLiteral("Archivo Imagen")).toString();
    a.centrada = rs(QStringLiteral("Descripcion Centrada")).toBool();
}

} // namespace

OpcionesBotonesArticulos LeerOpcionesBotonesArticulos()
{
    const auto si = [](const char* clave) {
        return LeerConfiguracion(QStringLiteral("OpcionesTPV"), QLatin1String(clave)) == QLatin1String("Si");
    };
    // Filled by position: stock first, then order. Both are bool, so swapping them would compile
    // and exchange the two options.
    return {si("ArticulosStockTickets"), si("OrdenAlfabeticoTickets")};
}

std::vector<AspectoBotonTactil> LeerBotonesArticulos(dao::Database& bd, const QString& familia,
                                                     const OpcionesBotonesArticulos& opciones)
{
    // Spaces around the code are accepted (" 12 " is 12); an empty text or "12a" returns an empty
    // list before any query.
    bool numero = false;
    const qint64 codigo = familia.trimmed().toLongLong(&numero);
    if (!numero)
        return {};
    const QString campos = QStringLiteral("[Referencia], [Descripcion], [Descripcion Corta], [Color Fondo], ")
                           + QString::fromUtf8(kCamposAspecto);
    // Every column gets the alias, "[Referencia]" becoming "A.[Referencia]", as the second SELECT
    // joins two tables. Deriving it from the first list keeps the same columns in the same order,
    // which UNION requires.
    const QString camposA = QString(campos).replace(QLatin1String("["), QLatin1String("A.["));
    const QString stock = opciones.soloConStock ? QStringLiteral(" AND [Stock]>0") : QString();
    const QString stockA = opciones.soloConStock ? QStringLiteral(" AND A.[Stock]>0") : QString();
    // A company file from before the further families has only the own family.
    const bool otrasFamilias = bd.existeTabla(QStringLiteral("Articulos por Familias"));
    QString sql = QStringLiteral("SELECT ") + campos + QStringLiteral(" FROM [Articulos] WHERE [Familia]=?") + stock;
    QVariantList parametros{codigo};
    if (otrasFamilias) {
        // UNION drops equal rows, and both halves read the same columns of [Articulos]. An article
        // of family 5 that is also listed under 5 thus appears once; UNION ALL would show it
        // twice.
        sql += QStringLiteral(" UNION SELECT ") + camposA
               + QStringLiteral(" FROM [Articulos] AS A INNER JOIN [Articulos por Familias] AS F"
                                " ON A.[Referencia] = F.[Articulo] WHERE F.[Familia]=?")
               + stockA;
        // The second SELECT has its own placeholder, so the code is bound twice; without that
        // table a single value must be passed.
        parametros << codigo;
    }
    // Added after the UNION so that it sorts the joined result. The reference settles the order of
    // equal descriptions.
    sql += opciones.ordenDescripcion ? QStringLiteral(" ORDER BY [Descripcion], [Referencia]")
                                     : QStringLiteral(" ORDER BY [Referencia]");
    std::vector<AspectoBotonTactil> botones;
    dao::Recordset rs = bd.OpenRecordset(sql, parametros, dao::dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        AspectoBotonTactil a;
        a.etiqueta = rs(QStringLiteral("Referencia")).toString();
        // The button shows the short description; the tooltip carries the reference and the full
        // one.
        a.texto = rs(QStringLiteral("Descripcion Corta")).toString();
        a.ayuda = a.etiqueta + QStringLiteral(" - ") + rs(QStringLiteral("Descripcion")).toString();
        LeerAspectoRegistro(rs, QStringLiteral("Color Fondo"), a);
        botones.push_back(std::move(a));
    }
    return botones;
}

std::vector<AspectoBotonTactil> LeerBotonesFamilias(dao::Database& bd)
{
    std::vector<AspectoBotonTactil> botones;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Codigo], [Nombre], [Color Fondo 2], ")
                                             + QString::fromUtf8(kCamposAspecto)
                                             + QStringLiteral(" FROM [Familias] WHERE [No Mostrar en Tickets]=0"
                                                              " ORDER BY [Codigo]"),
                                         dao::dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        AspectoBotonTactil a;
        // The code is written as plain digits, a form LeerBotonesArticulos can parse back when it
        // is given as the family.
        a.etiqueta = QString::number(rs(QStringLiteral("Codigo")).toLongLong());
        a.texto = rs(QStringLiteral("Nombre")).toString();
        a.ayuda = QStringLiteral("Artículos de la familia ") + FormatearValor(rs(QStringLiteral("Nombre")));
        // Families keep their button colour in a differently named column, which is why the field
        // name is a parameter.
        LeerAspectoRegistro(rs, QStringLiteral("Color Fondo 2"), a);
        botones.push_back(std::move(a));
    }
    return botones;
}

} // namespace brv
