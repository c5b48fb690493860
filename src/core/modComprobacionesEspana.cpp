/*
 * Computes Spanish check values from text: a province from a postal code, the letter of a NIF, and
 * the control digits of a bank account. The functions keep no state and report nothing to the
 * user. NifEsperado and DigitosControlCuenta return the correct form, and comparing it with what
 * was typed is left to the caller.
 */
#include "core/modComprobacionesEspana.h"

#include "core/modFormatos.h"

#include <QStringList>

#include <cstdlib>

namespace brv {
namespace {

// The position is the official code minus one, so the order must not change: code 08 reads entry
// 7, "Barcelona".
const char* const kProvincias[50] = {
    "Alava", "Albacete", "Alicante", "Almeria", "Avila", "Badajoz", "Baleares", "Barcelona", "Burgos",
    "Cáceres", "Cadiz", "Castellón", "Ciudad Real", "Córdoba", "A Coruña", "Cuenca", "Girona", "Granada",
    "Guadalajara", "Guipuzcoa", "Huelva", "Huesca", "Jaen", "León", "Lleida", "La Rioja", "Lugo", "Madrid",
    "Málaga", "Murcia", "Navarra", "Ourense", "Asturias", "Palencia", "Las Palmas", "Pontevedra", "Salamanca",
    "Santa Cruz de Tenerife", "Cantabria", "Segovia", "Sevilla", "Soria", "Tarragona", "Teruel", "Toledo",
    "Valencia", "Valladolid", "Vizcaya", "Zamora", "Zaragoza"};

const int kPesosCuenta[10] = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};

// One control digit: digits read from the right, weight i for the i-th.
int digitoControl(const QString& texto, int longitud)
{
    int suma = 0;
    for (int i = 0; i < longitud; ++i) {
        // Positions count from the left within the fixed length, so a text that is too short loses
        // the places at its right end and is not shifted.
        const int posicion = longitud - 1 - i;
        if (posicion < texto.size() && texto.at(posicion).isDigit())
            suma += texto.at(posicion).digitValue() * kPesosCuenta[i];
    }
    // For "21000418" the sum is 95, the remainder 7 and the digit 4. The remainders 0 and 1 would
    // give 11 and 10, which the next step turns into 0 and 1.
    int d = 11 - suma % 11;
    if (d > 9)
        d = 1 - d % 10;
    return d;
}

} // namespace

std::optional<QString> ProvinciaCodigoPostal(const QString& codigoPostal)
{
    if (codigoPostal.isEmpty() || !LeerNumeroRegional(codigoPostal))
        return std::nullopt;
    // Formatting first restores a lost leading zero: "8001" becomes "08001", and its first two
    // digits give 8.
    const QString cinco = FormatearValor(ConvertirTextoALong(codigoPostal), 99);
    bool ok = false;
    const int codigo = cinco.left(2).toInt(&ok);
    if (!ok || codigo < 1 || codigo > 50 || cinco.at(0) == QLatin1Char('-'))
        return std::nullopt;
    return QString::fromUtf8(kProvincias[codigo - 1]);
}

QChar LetraNif(qint64 numero)
{
    static const char kLetras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    // The absolute value keeps the index from being negative. For 12345678 the remainder is 14,
    // which gives "Z".
    return QLatin1Char(kLetras[std::llabs(numero) % 23]);
}

std::optional<QString> NifEsperado(const QString& nif)
{
    const QString t = nif.toUpper();
    if (t.isEmpty() || !t.at(0).isDigit())
        return std::nullopt;
    // A last character that is not a digit is dropped without being compared. "1234567X" is read
    // as 1234567, whose remainder 19 gives "L", so the result is "01234567L".
    const qint64 n = t.back().isDigit() ? ConvertirTextoALong(t) : std::llabs(ConvertirTextoALong(t.chopped(1)));
    return FormatearValor(n, {}, 8) + LetraNif(n);
}

QString DigitosControlCuenta(const QString& bancoSucursal, const QString& cuenta)
{
    const int d1 = digitoControl(bancoSucursal, 8);
    const int d2 = digitoControl(cuenta, 10);
    // The two-figure width keeps a leading zero: digits 0 and 6 make the number 6, which is
    // written "06".
    return FormatearValor(d1 * 10 + d2, {}, 2);
}

} // namespace brv
