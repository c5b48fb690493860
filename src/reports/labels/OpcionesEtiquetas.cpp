/*
 * Reads the label settings and works out how many labels a sheet holds. LeerTexto fetches the
 * stored text, and the measure and flag readers turn it into numbers, with a default for the
 * listed keys, or into yes and no. HojaEtiquetas::Leer gathers what the drawing needs into one
 * object, while the row and column counts read the settings afresh at each call.
 */
#include "reports/labels/OpcionesEtiquetas.h"

#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace brv {

// A key must be spelled here exactly as the callers write it, since the lookup by name compares
// the bytes; a key that is not found loses its default.
const std::array<ClaveEtiquetas, 15> kClavesEtiquetas{{
    {"EtiTamañoPagAncho", 210, 1, 999},
    {"EtiTamañoPagAlto", 297, 1, 999},
    {"EtiMargenPagSuperior", 9, 0, 99},
    {"EtiMargenPagIzquierdo", 0, 0, 99},
    {"EtiMargenPagDerecho", 0, 0, 99},
    {"EtiMargenPagInferior", 8, 0, 99},
    {"EtiTamañoEtiAncho", 70, 1, 999},
    {"EtiTamañoEtiAlto", 35, 1, 999},
    {"EtiMargenEtiSuperior", 1, 0, 99},
    {"EtiMargenEtiIzquierdo", 1, 0, 99},
    {"EtiMargenEtiDerecho", 1, 0, 99},
    {"EtiMargenEtiInferior", 1, 0, 99},
    {"EtiDistanciaHorizontal", 0, 0, 999},
    {"EtiDistanciaVertical", 0, 0, 999},
    {"EtiTamañoFuente", 10, 6, 99},
}};

namespace {

QString LeerTexto(const char* clave)
{
    return LeerConfiguracion(kSeccionEtiquetas, QString::fromUtf8(clave));
}

// The whole number of labels that fit: the quotient of two single-precision
// figures, floored, kept within a 16-bit count.
qint16 Cuantas(double util, double etiqueta)
{
    const float cociente = float(util) / float(etiqueta);
    const double entero = std::floor(double(cociente));
    // Infinity and NaN, as a division by zero gives, become 0 labels.
    if (!std::isfinite(entero))
        return 0;
    // Limited before the cast, because converting a floating value outside the 16-bit range is
    // undefined behaviour.
    if (entero > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    if (entero < std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    return qint16(entero);
}

} // namespace

double LeerMedidaEtiquetas(const ClaveEtiquetas& clave)
{
    const double valor = ConvertirTextoASingle(LeerTexto(clave.clave));
    // A value that reads as 0 counts as not set: a top page margin of 0 gives the default of 9.
    return valor == 0 ? clave.defecto : valor;
}

double LeerMedidaEtiquetas(const char* clave)
{
    for (const ClaveEtiquetas& c : kClavesEtiquetas)
        if (std::strcmp(c.clave, clave) == 0)
            return LeerMedidaEtiquetas(c);
    // A key outside the table has no default, so 0 can come back here.
    return ConvertirTextoASingle(LeerTexto(clave));
}

bool LeerMarcaEtiquetas(const char* clave)
{
    // Only the exact text "Si" switches a flag on; a different case or an empty entry means no.
    return LeerTexto(clave) == QLatin1String("Si");
}

// With the defaults, 210 − 0 − 0 = 210 mm hold 210 / 70 = 3 columns. A remainder narrower than a
// label is dropped, so 200 mm would hold 2.
qint16 calcula_columnas_hoja()
{
    const float util = float(LeerMedidaEtiquetas("EtiTamañoPagAncho")) - float(LeerMedidaEtiquetas("EtiMargenPagIzquierdo"))
                       - float(LeerMedidaEtiquetas("EtiMargenPagDerecho"));
    return Cuantas(util, LeerMedidaEtiquetas("EtiTamañoEtiAncho"));
}

// With the defaults, 297 − 9 − 8 = 280 mm hold 280 / 35 = 8 rows.
qint16 calcula_filas_hoja()
{
    const float util = float(LeerMedidaEtiquetas("EtiTamañoPagAlto")) - float(LeerMedidaEtiquetas("EtiMargenPagSuperior"))
                       - float(LeerMedidaEtiquetas("EtiMargenPagInferior"));
    return Cuantas(util, LeerMedidaEtiquetas("EtiTamañoEtiAlto"));
}

// The object is a copy of the settings at this moment, so labels drawn from it keep the same
// layout even if the options change meanwhile.
HojaEtiquetas HojaEtiquetas::Leer()
{
    HojaEtiquetas h;
    h.margenPagSuperior = LeerMedidaEtiquetas("EtiMargenPagSuperior");
    h.margenPagIzquierdo = LeerMedidaEtiquetas("EtiMargenPagIzquierdo");
    h.anchoEtiqueta = LeerMedidaEtiquetas("EtiTamañoEtiAncho");
    h.altoEtiqueta = LeerMedidaEtiquetas("EtiTamañoEtiAlto");
    h.margenEtiSuperior = LeerMedidaEtiquetas("EtiMargenEtiSuperior");
    h.margenEtiIzquierdo = LeerMedidaEtiquetas("EtiMargenEtiIzquierdo");
    h.margenEtiInferior = LeerMedidaEtiquetas("EtiMargenEtiInferior");
    h.fuente = LeerTexto("EtiNombreFuente");
    if (h.fuente.isEmpty())
        h.fuente = QStringLiteral("Arial");
    h.tamanoFuente = LeerMedidaEtiquetas("EtiTamañoFuente");
    h.negrita = LeerMarcaEtiquetas("EtiNegritaFuente");
    h.cursiva = LeerMarcaEtiquetas("EtiCursivaFuente");
    h.subrayado = LeerMarcaEtiquetas("EtiSubrayadoFuente");
    return h;
}

} // namespace brv
