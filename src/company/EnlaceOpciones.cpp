/*
 * Moves option values between the settings store or the company record and the plain values a
 * page's controls show, driven by the page's table of rows. Loading, checking and saving walk the
 * rows and branch on the row's rule; a row that names no section goes to a column of the record. A
 * caller loads, lets the user edit the values, asks for the first refusal and saves if there is
 * none, because saving itself does not check. The ratio in force, CambioMonedaSecundaria, is
 * shared state that loading shows and saving changes.
 */
#include "company/EnlaceOpciones.h"

#include "core/Contrasenas.h"
#include "core/ModGlobales.h"
#include "core/Secretos.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "platform/devices/PuertoSerie.h"
#include "platform/settings/Configuracion.h"
#include "printing/ControlImpresora.h"

#include <QRegularExpression>

#include <limits>
#include <optional>

namespace brv {
namespace {

using R = ReglaOpcion;

// The ratio format: grouped, two to six decimals (166,386).
constexpr int kFormatoRelacion = 9;
// A connection through a printer: the prefix (11 characters), then the printer's entry.
const QString kPrefijoWindows = QStringLiteral("[Windows]. ");

bool esInterruptor(R r) { return r == R::Si || r == R::No || r == R::Uno || r == R::Lleno || r == R::Campo; }

// A whole number written as such (blanks around allowed); nothing for any other text.
std::optional<qint64> numeroEntero(const QString& texto)
{
    bool ok = false;
    // toLongLong takes the whole text or fails, and knows no group separators: « 12 » gives 12,
    // while «1.000», «12a» and an empty text give nothing.
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The ratio typed or stored, when it is a number above 0.
std::optional<double> relacionValida(const QString& texto)
{
    const std::optional<double> v = LeerNumeroRegional(texto);
    return v && *v > 0 ? v : std::nullopt;
}

// How a refusal names the value: its own name, else the field by its caption.
QString nombreDe(const ClaveOpcion& c)
{
    if (!c.nombre.isEmpty())
        return c.nombre;
    QString rotulo = c.rotulo.trimmed();
    while (rotulo.endsWith(QLatin1Char(':')) || rotulo.endsWith(QLatin1Char('.')))
        rotulo.chop(1);
    return QStringLiteral("El campo «%1»").arg(rotulo);
}

// The stored value of a row as text: its setting, or its column formatted
// for display (null as "").
QString almacenado(const ClaveOpcion& c, const dao::Recordset* empresa)
{
    if (!c.esCampo())
        return LeerConfiguracion(c.seccion, c.clave);
    return empresa ? FormatearValor((*empresa)(c.clave)) : QString();
}

ValorOpcion cargarClave(const ClaveOpcion& c, const dao::Recordset* empresa)
{
    ValorOpcion v;
    switch (c.regla) {
    case R::Si: v.marcado = almacenado(c, empresa) == QLatin1String("Si"); break;
    case R::No: v.marcado = almacenado(c, empresa) != QLatin1String("No"); break;
    case R::Uno: v.marcado = almacenado(c, empresa) == QLatin1String("1"); break;
    case R::Lleno: v.marcado = !almacenado(c, empresa).isEmpty(); break;
    case R::Campo: {
        // Read as a value and not as formatted text; a null column and a missing record both leave
        // the box unticked.
        const QVariant x = empresa ? (*empresa)(c.clave) : QVariant();
        v.marcado = !x.isNull() && x.toBool();
        break;
    }
    case R::Texto:
    case R::TalCual: {
        const QString s = almacenado(c, empresa);
        v.texto = s.isEmpty() ? c.porDefecto : s;
        break;
    }
    case R::Entero: {
        const std::optional<qint64> n = numeroEntero(almacenado(c, empresa));
        // With a range of 1 to 10, a stored «07» is shown as «7», while «11» or «x» shows the
        // default, which is itself not checked against the range.
        v.texto = n && *n >= c.minimo && *n <= c.maximo ? QString::number(*n) : c.porDefecto;
        break;
    }
    case R::Relacion: {
        const QString s = almacenado(c, empresa);
        v.texto = s.isEmpty() ? FormatearValor(CambioMonedaSecundaria, kFormatoRelacion) : s;
        break;
    }
    case R::Secreto: {
        const QString crudo = LeerConfiguracion(c.seccion, c.clave);
        v.guardado = !crudo.isEmpty();
        if (v.guardado && !EsSecretoSellado(crudo)) {
            // Stored in the clear by an earlier version: reading it seals it.
            QString claro = LeerSecreto(c.seccion, c.clave);
            // Overwrites the clear text once the read has done its work; v carries just the fact
            // that a secret is stored.
            claro.fill(QChar(0));
        }
        break;
    }
    case R::Posicion: {
        const std::optional<qint64> n = numeroEntero(almacenado(c, empresa));
        // In a list of three entries «2» selects the second, while «0», «4» or «x» takes the
        // default; a default that is not a number becomes 0, no entry chosen.
        v.posicion = n && *n >= 1 && *n <= c.opciones.size() ? int(*n) : c.porDefecto.toInt();
        break;
    }
    case R::Lista: {
        const QString s = almacenado(c, empresa);
        v.texto = c.opciones.contains(s) ? s : c.porDefecto;
        break;
    }
    case R::CampoByte:
    case R::CampoLargo:
    case R::CampoTexto: v.texto = almacenado(c, empresa); break;
    case R::Contrasena:
        v.marcado = !almacenado(c, empresa).isEmpty();
        v.guardado = v.marcado;
        break;
    case R::Conexion: {
        QString s = almacenado(c, empresa);
        if (s.isEmpty() && !c.claveAlternativa.isEmpty())
            s = LeerConfiguracion(c.seccion, c.claveAlternativa);
        // Nine characters decide and eleven are cut: «[Windows]. Cocina» gives «Cocina». A bare
        // «[Windows]» has nine characters, misses the minimum of ten and selects the direct
        // option.
        v.marcado = s.size() >= 10 && s.left(9) == kPrefijoWindows.left(9);
        v.texto = v.marcado ? s.mid(kPrefijoWindows.size()) : QString();
        break;
    }
    }
    return v;
}

// Why a typed text cannot be what its row's check asks for; "" when it can.
QString comprobarTexto(const ClaveOpcion& c, const QString& texto)
{
    using C = ComprobacionOpcion;
    // Tested before trimming, so a box holding only blanks is still checked here, whereas
    // comprobarClave takes blanks as empty for its number rules.
    if (c.comprobacion == C::Ninguna || texto.isEmpty())
        return QString();
    const QString t = texto.trimmed();
    // Lets the serial port's own check judge one part: the typed value takes its place in
    // 9600,N,8,1 and the other three stay as they are. Typing «E» as the parity tests 9600,E,8,1.
    // The four rows are therefore not checked as a combination.
    const auto linea = [](const QString& velocidad, const QString& paridad, const QString& datos,
                          const QString& parada) {
        return AjustesPuertoSerieValidos(velocidad + QLatin1Char(',') + paridad + QLatin1Char(',') + datos
                                         + QLatin1Char(',') + parada);
    };
    const QString v = QStringLiteral("9600"), p = QStringLiteral("N"), d = QStringLiteral("8"), s = QStringLiteral("1");
    QString motivo;
    switch (c.comprobacion) {
    case C::Ninguna: break;
    case C::Codigos:
        if (!CodigosControlValidos(texto))
            motivo = QStringLiteral("%1 debe ser una lista de códigos del 0 al 255 separados por comas (por ejemplo "
                                    "27,112,48)");
        break;
    case C::Velocidad:
        if (!linea(t, p, d, s))
            motivo = QStringLiteral("%1 debe ser la velocidad del puerto en baudios (por ejemplo 9600)");
        break;
    case C::Paridad:
        if (!linea(v, t, d, s))
            motivo = QStringLiteral("%1 debe ser N, E, O, M o S");
        break;
    case C::BitsDatos:
        if (!linea(v, p, t, s))
            motivo = QStringLiteral("%1 debe ser un número de bits de datos de 5 a 8");
        break;
    case C::BitsParada:
        if (!linea(v, p, d, t))
            motivo = QStringLiteral("%1 debe ser 1, 1.5 o 2 bits de parada");
        break;
    case C::Entero: {
        const std::optional<qint64> n = numeroEntero(t);
        if (!n || *n < c.minimo || *n > c.maximo)
            motivo = QStringLiteral("%1 debe ser un número entero de ") + QString::number(c.minimo)
                     + QStringLiteral(" a ") + QString::number(c.maximo);
        break;
    }
    case C::Equipo: {
        static const QRegularExpression nombre(QStringLiteral(
            "^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
        static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]*:[0-9A-Fa-f:.]*$"));
        // Blanks around the name are refused and not trimmed off, because the text rules store the
        // box as typed.
        if (t != texto || t.size() > 253 || !(nombre.match(t).hasMatch() || ipv6.match(t).hasMatch()))
            motivo = QStringLiteral("%1 debe ser el nombre o la dirección de un equipo (por ejemplo 127.0.0.1)");
        break;
    }
    case C::PuertoRed: {
        const std::optional<qint64> n = numeroEntero(t);
        if (!n || *n < 1 || *n > 65535)
            motivo = QStringLiteral("%1 debe ser un número de puerto de 1 a 65535");
        break;
    }
    }
    // The two halves are filled separately, so a %1 inside a caption is not taken as the place for
    // the typed text.
    return motivo.isEmpty() ? QString() : motivo.arg(nombreDe(c)) + QStringLiteral(": «%1» no lo es.").arg(texto);
}

QString comprobarClave(const ClaveOpcion& c, const ValorOpcion& v)
{
    if (const QString motivo = comprobarTexto(c, v.texto); !motivo.isEmpty())
        return motivo;
    const QString texto = v.texto.trimmed();
    switch (c.regla) {
    case R::Entero: {
        if (texto.isEmpty())
            return QString();
        const std::optional<qint64> n = numeroEntero(texto);
        if (!n || *n < c.minimo || *n > c.maximo)
            return QStringLiteral("%1 debe ser un número entero de %2 a %3: «%4» no lo es.")
                .arg(nombreDe(c))
                .arg(c.minimo)
                .arg(c.maximo)
                .arg(v.texto);
        return QString();
    }
    case R::Relacion:
        if (!texto.isEmpty() && !relacionValida(texto))
            return QStringLiteral("%1 debe ser un número mayor que 0: «%2» no lo es.").arg(nombreDe(c), v.texto);
        return QString();
    case R::CampoByte:
    case R::CampoLargo: {
        if (texto.isEmpty())
            return QString();
        const std::optional<qint64> n = numeroEntero(texto);
        // Keeps the number within what the column holds: 255 passes and 256 fails for CampoByte,
        // and CampoLargo ends at 2147483647. Parsing as 64 bits lets 3000000000 be read and
        // refused as too large.
        const qint64 maximo = c.regla == R::CampoByte ? 255 : std::numeric_limits<qint32>::max();
        if (!n || *n < 0 || *n > maximo)
            return QStringLiteral("%1 debe ser un número entero de 0 a %2: «%3» no lo es.")
                .arg(nombreDe(c))
                .arg(maximo)
                .arg(v.texto);
        return QString();
    }
    default: return QString();
    }
}

const ValorOpcion& valorDe(const ValoresOpciones& valores, const QString& control)
{
    // A control missing from the map reads as unticked, empty and position 0. Saving takes that as
    // a real answer: a missing password switch would clear the stored password, so pass a map with
    // every row of the page. Static, because a reference to it is returned.
    static const ValorOpcion vacio;
    const auto i = valores.find(control);
    return i == valores.end() ? vacio : i->second;
}

QString textoInterruptor(R r, bool marcado)
{
    switch (r) {
    case R::Uno: return marcado ? QStringLiteral("1") : QStringLiteral("0");
    // Unticked has to write the empty text, as any text, «No» included, loads as ticked.
    case R::Lleno: return marcado ? QStringLiteral("Si") : QString();
    default: return marcado ? QStringLiteral("Si") : QStringLiteral("No");
    }
}

// The text a setting row writes; nothing when it writes nothing.
std::optional<QString> textoAjuste(const ClaveOpcion& c, const ValorOpcion& v)
{
    if (esInterruptor(c.regla))
        return textoInterruptor(c.regla, v.marcado);
    switch (c.regla) {
    case R::Texto: return v.texto.isEmpty() ? c.porDefecto : v.texto;
    case R::Entero: return v.texto.trimmed().isEmpty() ? c.porDefecto : v.texto.trimmed();
    case R::TalCual:
    case R::Lista: return v.texto;
    // Takes the ratio in force and not v.texto, so GuardarOpciones must have set
    // CambioMonedaSecundaria from the box before this call.
    case R::Relacion: return FormatearValor(CambioMonedaSecundaria, kFormatoRelacion);
    case R::Posicion:
        if (v.posicion < 1)
            return std::nullopt;
        return QString::number(v.posicion);
    case R::Conexion: return v.marcado ? kPrefijoWindows + v.texto : QString();
    default: return std::nullopt;
    }
}

// Needs an edit already open on the record; the caller's Update stores the columns together.
void escribirCampo(const ClaveOpcion& c, const ValorOpcion& v, dao::Recordset& empresa)
{
    switch (c.regla) {
    case R::Campo: empresa.setValue(c.clave, v.marcado); break;
    case R::CampoByte: empresa.setValue(c.clave, ConvertirTextoAByte(v.texto.trimmed())); break;
    case R::CampoLargo: empresa.setValue(c.clave, ConvertirTextoALong(v.texto.trimmed())); break;
    case R::CampoTexto:
    case R::Lista: empresa.setValue(c.clave, v.texto); break;
    case R::Posicion:
        if (v.posicion >= 1)
            empresa.setValue(c.clave, v.posicion);
        break;
    case R::Contrasena:
        // The tick is tested first, so a password typed before unticking is dropped.
        if (!v.marcado)
            empresa.setValue(c.clave, QString());
        else if (v.tecleado)
            empresa.setValue(c.clave, CifrarContrasena(v.texto));
        break;
    // Rules meant for settings reach this case when the row names no section; the column then gets
    // the text the setting would have had.
    default: empresa.setValue(c.clave, textoAjuste(c, v).value_or(QString())); break;
    }
}

} // namespace

// The pointer leads into claves and stops being valid once that vector is changed or destroyed;
// null means no such control.
const ClaveOpcion* PaginaOpciones::clave(const QString& control) const
{
    for (const ClaveOpcion& c : claves)
        if (c.control == control)
            return &c;
    return nullptr;
}

bool PaginaOpciones::tieneCampos() const
{
    for (const ClaveOpcion& c : claves)
        if (c.esCampo())
            return true;
    return false;
}

ValoresOpciones CargarOpciones(const PaginaOpciones& pagina, const dao::Recordset* empresa)
{
    ValoresOpciones valores;
    // Control names must be unique within a page: with two rows of one name the later row wins
    // here, while clave returns the earlier.
    for (const ClaveOpcion& c : pagina.claves)
        valores[c.control] = cargarClave(c, empresa);
    return valores;
}

// Stops at the first refusal in table order; the page's joint check runs after every row has
// passed, so it need not repeat the rows' limits.
QString ComprobarOpciones(const PaginaOpciones& pagina, const ValoresOpciones& valores)
{
    for (const ClaveOpcion& c : pagina.claves)
        if (const QString motivo = comprobarClave(c, valorDe(valores, c.control)); !motivo.isEmpty())
            return motivo;
    return pagina.comprobar ? pagina.comprobar(valores) : QString();
}

// Expects values that ComprobarOpciones has accepted. A failure in the record is thrown on before
// the settings and secrets are touched.
void GuardarOpciones(const PaginaOpciones& pagina, const ValoresOpciones& valores, dao::Recordset* empresa)
{
    if (empresa && pagina.tieneCampos()) {
        empresa->Edit();
        try {
            for (const ClaveOpcion& c : pagina.claves)
                if (c.esCampo())
                    escribirCampo(c, valorDe(valores, c.control), *empresa);
            empresa->Update();
        } catch (...) {
            if (empresa->EditMode() != 0)
                empresa->CancelUpdate();
            throw;
        }
    }
    // The settings in one write, then the secrets, each sealed on its own.
    QList<ValorConfiguracion> ajustes;
    for (const ClaveOpcion& c : pagina.claves) {
        if (c.esCampo() || c.regla == R::Secreto)
            continue;
        const ValorOpcion& v = valorDe(valores, c.control);
        // The ratio in force changes at once; an empty box stores it as it is.
        if (c.regla == R::Relacion)
            if (const std::optional<double> r = relacionValida(v.texto))
                CambioMonedaSecundaria = *r;
        if (const std::optional<QString> texto = textoAjuste(c, v))
            ajustes.append({c.seccion, c.clave, *texto});
    }
    if (!ajustes.isEmpty())
        GuardarValoresConfiguracion(ajustes);
    // An untouched box is empty, so without the tecleado test a save would overwrite the stored
    // secret with nothing.
    for (const ClaveOpcion& c : pagina.claves)
        if (c.regla == R::Secreto && valorDe(valores, c.control).tecleado)
            GuardarSecreto(c.seccion, c.clave, valorDe(valores, c.control).texto);
}

} // namespace brv
