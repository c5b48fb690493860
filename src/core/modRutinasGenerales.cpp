/*
 * Does small key, text and calendar work for forms without keeping state between calls. Date
 * literals are built from a parsed date or from text passed through textoDeFecha, the noun
 * routines all rest on QuitarPlural, and both colour functions read one constant table. The
 * decimal key filter also depends on a user setting, which it reads when a point is typed.
 */
#include "core/modRutinasGenerales.h"

#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"

namespace brv {
namespace {

bool esCifra(int tecla)
{
    return tecla >= '0' && tecla <= '9';
}

// A text put between "#" signs keeps only what a date or time can hold.
QString textoDeFecha(const QString& texto)
{
    QString r;
    for (const QChar c : texto)
        if (c.isDigit() || c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char(':')
            || c == QLatin1Char('.') || c == QLatin1Char(' '))
            r += c;
    return r;
}

} // namespace

int FiltrarTeclaNumerica(int tecla)
{
    return tecla < 32 || esCifra(tecla) ? tecla : 0;
}

int FiltrarTeclaHora(int tecla)
{
    return tecla < 32 || esCifra(tecla) || tecla == ':' ? tecla : 0;
}

int FiltrarTeclaDecimal(int tecla, bool permitirMenos, const QString& textoSinSeleccion)
{
    if (tecla < 32)
        return tecla;
    // Codes 32 to 43 run from the blank to "+". What gets past this test is ",", "-", "." and the
    // digits.
    if (tecla <= 43 || tecla == '/' || tecla > '9')
        return 0;
    if (tecla == '-' && !permitirMenos)
        return 0;
    // The point must turn into a comma before the test for a second comma, or typing "." in "1,5"
    // would add another one.
    if (tecla == '.'
        && LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("NoConfiguracionRegional")) != QLatin1String("Si"))
        tecla = ',';
    if (tecla == ',' && textoSinSeleccion.contains(QLatin1Char(',')))
        return 0;
    return tecla;
}

// "5-3-2024" is read day first and gives "#03/05/2024#"; a time of day typed behind it is dropped.
QString FormatearFechaSQL(const QString& texto)
{
    const std::optional<QDateTime> f = LeerFechaRegional(texto);
    return QLatin1Char('#') + (f ? f->date().toString(QStringLiteral("MM/dd/yyyy")) : textoDeFecha(texto))
           + QLatin1Char('#');
}

// Day and month stay in the order received, unlike in FormatearFechaSQL, so the caller must
// already have them as the database expects.
QString DelimitarFechaSQL(const QString& texto)
{
    return QLatin1Char('#') + textoDeFecha(texto) + QLatin1Char('#');
}

int DiasDelMes(int mes, int anio)
{
    switch (mes) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return EsAnioBisiesto(anio) ? 29 : 28;
    default:
        return 30;
    }
}

// 2024 and 2000 are leap years, 1900 is not.
bool EsAnioBisiesto(int anio)
{
    return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
}

QString QuitarPlural(const QString& palabra)
{
    // chopped(1) needs at least one character.
    if (palabra.isEmpty())
        return QString();
    QString r = palabra.chopped(1);
    if (r.endsWith(QLatin1Char('e'), Qt::CaseInsensitive))
        r.chop(1);
    return r;
}

// Expects a plural, because QuitarPlural cuts the last letter whatever it is: "Facturas" becomes
// "Factura" and gives false. The empty word gives true.
bool EsMasculino(const QString& palabra)
{
    return !QuitarPlural(palabra).endsWith(QLatin1Char('a'), Qt::CaseInsensitive);
}

QString PasarASingular(const QString& frase)
{
    const qsizetype p = frase.indexOf(QLatin1Char(' '));
    if (p < 0)
        return QString();
    // The rest is taken from the blank itself, so the spacing survives. A phrase that starts with
    // a blank has an empty first word and comes back unchanged.
    return QuitarPlural(frase.left(p)) + frase.mid(p);
}

bool TieneSignoMas(const QString& texto)
{
    return texto.contains(QLatin1Char('+'));
}

// The first "+" divides the codes: "12+34+5" gives "12" here and "34+5" from ExtraerDespuesDeMas.
// An empty result can also mean there is no "+", which TieneSignoMas tells apart.
QString ExtraerAntesDeMas(const QString& texto)
{
    const qsizetype p = texto.indexOf(QLatin1Char('+'));
    return p < 0 ? QString() : texto.left(p);
}

QString ExtraerDespuesDeMas(const QString& texto)
{
    const qsizetype p = texto.indexOf(QLatin1Char('+'));
    return p < 0 ? QString() : texto.mid(p + 1);
}

namespace {

struct FilaColorFamilia {
    const char* nombre;
    ColorFamilia color;
};
// Rows stand in the order of their colour number, and NombresColoresFamilia returns the names in
// row order, so a new row must keep to it.
constexpr FilaColorFamilia kColoresFamilia[] = {
    {"Negro", {0, 0, 0, 0}},          {"Azul", {1, 0, 0, 128}},
    {"Verde", {2, 0, 128, 0}},        {"Aguamarina", {3, 0, 128, 128}},
    {"Rojo", {4, 128, 0, 0}},         {"Fucsia", {5, 128, 0, 128}},
    {"Amarillo", {6, 128, 128, 0}},   {"Blanco", {7, 192, 192, 192}},
    {"Gris", {8, 128, 128, 128}},     {"Azul Claro", {9, 0, 0, 255}},
    {"Verde claro", {10, 0, 255, 0}}, {"Aguamarina claro", {11, 0, 255, 255}},
    {"Rojo claro", {12, 255, 0, 0}},  {"Fucsia claro", {13, 255, 0, 255}},
    {"Amarillo claro", {14, 255, 255, 0}},
};

} // namespace

std::optional<ColorFamilia> ColorFamiliaDeNombre(const QString& nombre)
{
    for (const FilaColorFamilia& f : kColoresFamilia)
        if (nombre == QLatin1String(f.nombre))
            return f.color;
    return std::nullopt;
}

QStringList NombresColoresFamilia()
{
    QStringList r;
    for (const FilaColorFamilia& f : kColoresFamilia)
        r << QString::fromLatin1(f.nombre);
    return r;
}

} // namespace brv
