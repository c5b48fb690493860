/*
 * Answers registry-style queries from the settings store. A key path is first split into root and
 * remainder by ParseKeyPath, then abrirClave maps it to a title and section, and the public
 * methods list or look up what lies there. Nothing is cached between calls: each query parses its
 * path and asks the store again. The methods differ in the default root they pass on, which
 * decides whether a path without a root can open at all.
 */
#include "ui/cQueryReg.h"

#include "core/modErrores.h"
#include "platform/settings/Configuracion.h"

#include <optional>

namespace brv {
namespace {

struct Raiz {
    const char* nombre;
    const char* prefijo;
    std::uint32_t valor;
};

// The roots by name, and the short prefixes in the order they are tested.
constexpr Raiz kRaices[] = {
    {"HKEY_CLASSES_ROOT", "HKCR\\", cQueryReg::HKEY_CLASSES_ROOT},
    {"HKEY_CURRENT_USER", "HKCU\\", cQueryReg::HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE", "HKLM\\", cQueryReg::HKEY_LOCAL_MACHINE},
    {"HKEY_USERS", "HKU\\", cQueryReg::HKEY_USERS},
    {"HKEY_CURRENT_CONFIG", "HKCC\\", cQueryReg::HKEY_CURRENT_CONFIG},
    {"HKEY_DYN_DATA", "HKDD\\", cQueryReg::HKEY_DYN_DATA},
    {"HKEY_PERFORMANCE_DATA", "HKPD\\", cQueryReg::HKEY_PERFORMANCE_DATA},
};

bool esRaiz(std::uint32_t h)
{
    // The roots are consecutive numbers, 0x80000000 to 0x80000006, so a range test covers them
    // all.
    return h >= cQueryReg::HKEY_CLASSES_ROOT && h <= cQueryReg::HKEY_DYN_DATA;
}

// Where a key lies in the settings store: the application title and the
// section below it ("" for the title itself).
struct ClaveAlmacen {
    QString titulo;
    QString seccion;
};

// The store's place of a key that exists there; nothing for every other key.
std::optional<ClaveAlmacen> abrirClave(const QString& sKey, std::uint32_t raizPorDefecto)
{
    QString ruta = sKey;
    // ParseKeyPath strips the root from ruta in place, so it must run before the split below. Only
    // the current user's root leads into the store.
    if (cQueryReg::ParseKeyPath(ruta, raizPorDefecto) != cQueryReg::HKEY_CURRENT_USER)
        return std::nullopt;
    const QStringList partes = ruta.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    const QStringList rama = cQueryReg::RamaConfiguracion().split(QLatin1Char('\\'));
    // The branch has two parts, and at least one more is needed for the title; the branch alone
    // does not open. This check also keeps the indexing below within bounds.
    if (partes.size() <= rama.size())
        return std::nullopt;
    for (qsizetype i = 0; i < rama.size(); ++i)
        if (partes[i].compare(rama[i], Qt::CaseInsensitive) != 0)
            return std::nullopt;
    // For "HKCU\Software\VB and VBA Program Settings\App\Red\Proxy" the parts number five: part 2,
    // "App", is the title and the rest joins again to the section "Red\Proxy". With nothing after
    // the title the section is "".
    ClaveAlmacen c{partes[rama.size()], partes.mid(rama.size() + 1).join(QLatin1Char('\\'))};
    if (!ExisteSeccionConfiguracionTitulo(c.titulo, c.seccion))
        return std::nullopt;
    return c;
}

std::optional<QString> leerValor(const QString& sKey, const QString& sValue, std::uint32_t hKey)
{
    const auto clave = abrirClave(sKey, hKey);
    if (!clave)
        return std::nullopt;
    const auto valores = LeerSeccionConfiguracionTitulo(clave->titulo, clave->seccion);
    // Names are compared without regard to case, and the first match wins.
    for (const auto& [nombre, texto] : valores)
        if (nombre.compare(sValue, Qt::CaseInsensitive) == 0)
            return texto;
    return std::nullopt;
}

} // namespace

QString cQueryReg::RamaConfiguracion()
{
    return QStringLiteral("Software\\VB and VBA Program Settings");
}

cQueryReg::cQueryReg()
    : sUserName_(NombreUsuarioWindows())
{
}

std::uint32_t cQueryReg::ParseKeyPath(QString& ruta, std::uint32_t raizPorDefecto)
{
    ruta = ruta.trimmed();
    if (ruta.endsWith(QLatin1Char('\\')))
        ruta.chop(1);

    QString nombreRaiz;
    // A long root name is cut at the first backslash, and without one the whole text is the root
    // and the path below becomes empty. The short prefixes are tried only when no "HKEY_" occurs.
    if (ruta.contains(QLatin1String("HKEY_"))) {
        const qsizetype barra = ruta.indexOf(QLatin1Char('\\'));
        if (barra < 0) {
            nombreRaiz = ruta;
            ruta.clear();
        } else {
            nombreRaiz = ruta.left(barra);
            ruta = ruta.mid(barra + 1);
        }
    } else {
        for (const Raiz& r : kRaices) {
            const QLatin1String prefijo(r.prefijo);
            if (ruta.startsWith(prefijo)) {
                ruta = ruta.mid(prefijo.size());
                return r.valor;
            }
        }
        return esRaiz(raizPorDefecto) ? raizPorDefecto : HKEY_CLASSES_ROOT;
    }
    for (const Raiz& r : kRaices)
        if (nombreRaiz == QLatin1String(r.nombre))
            return r.valor;
    return HKEY_CLASSES_ROOT;
}

bool cQueryReg::ExistKey(const QString& sKey) const
{
    // A path without a root gets HKEY_LOCAL_MACHINE here, which abrirClave does not open, so
    // callers must name the current user's root.
    return abrirClave(sKey, HKEY_LOCAL_MACHINE).has_value();
}

bool cQueryReg::EnumKeys(QStringList& colKeys, const QString& sKey) const
{
    colKeys = QStringList{QString()};
    const auto clave = abrirClave(sKey, HKEY_CLASSES_ROOT);
    if (!clave)
        return false;
    colKeys << SubseccionesConfiguracionTitulo(clave->titulo, clave->seccion);
    return true;
}

bool cQueryReg::EnumValues(QStringList& colKeys, const QString& sKey) const
{
    return listarValores(colKeys, sKey, REG_NONE, false);
}

bool cQueryReg::EnumValuesByType(QStringList& colKeys, const QString& sKey, std::uint32_t tDT) const
{
    return listarValores(colKeys, sKey, tDT, true);
}

bool cQueryReg::listarValores(QStringList& colKeys, const QString& sKey, std::uint32_t filtro, bool filtrar) const
{
    QString ruta = sKey;
    const std::uint32_t raiz = ParseKeyPath(ruta, HKEY_CLASSES_ROOT);
    colKeys = QStringList{QString(), QStringLiteral("(Default)"), QueryRegBase(ruta, raiz)};
    // abrirClave takes the original sKey, since ruta has already lost its root and would be given
    // the default one.
    const auto clave = abrirClave(sKey, HKEY_CLASSES_ROOT);
    if (!clave)
        return false;
    // Every value of the store is plain text: a filter on REG_SZ takes them
    // all, a filter on any other type none.
    if (filtrar && filtro != REG_SZ)
        return true;
    const auto valores = LeerSeccionConfiguracionTitulo(clave->titulo, clave->seccion);
    for (const auto& [nombre, texto] : valores)
        colKeys << nombre << texto;
    return true;
}

QVariant cQueryReg::GetReg(const QString& sKey, const QString& sValue, std::uint32_t hKey, bool) const
{
    // A value whose text is empty gives a valid QVariant holding "", which tells it apart from a
    // missing value; GetRegString gives "" for both.
    const auto texto = leerValor(sKey, sValue, hKey);
    return texto ? QVariant(*texto) : QVariant();
}

QString cQueryReg::GetRegString(const QString& sKey, const QString& sValue, std::uint32_t hKey) const
{
    return leerValor(sKey, sValue, hKey).value_or(QString());
}

std::uint32_t cQueryReg::GetRegType(const QString& sKey, const QString& sValue, std::uint32_t hKey) const
{
    return leerValor(sKey, sValue, hKey) ? REG_SZ : REG_NONE;
}

QString cQueryReg::QueryRegBase(const QString&, std::uint32_t) const
{
    return QString();
}

} // namespace brv
