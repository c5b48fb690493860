/*
 * Tests figures, dates and texts against fixed limits before they are stored, and words the
 * refusal when one fails. CifraValida and TextoValido only answer; ExigirCifra and ExigirTexto run
 * those same tests and throw DatoNoValido with the message built here. LeerCifraTecleada parses
 * first and then applies CifraValida, so typed and computed figures meet the same limits. Nothing
 * is kept between calls, and only ExisteCodigo reads the database.
 */
#include "core/LimitesValores.h"

#include "core/modFormatos.h"
#include "platform/CaracteresTexto.h"
#include "platform/dao/Dao.h"

#include <cmath>

namespace brv {

QDate FechaMinimaValida() { return QDate(1900, 1, 1); }

QDate FechaMaximaValida() { return QDate(9999, 12, 31); }

bool FechaValida(const QDate& fecha)
{
    return fecha.isValid() && fecha >= FechaMinimaValida() && fecha <= FechaMaximaValida();
}

bool CifraValida(double valor, ClaseCifra clase)
{
    if (!std::isfinite(valor))
        return false;
    switch (clase) {
    case ClaseCifra::Importe:
        return std::fabs(valor) <= kImporteMaximo;
    case ClaseCifra::Cantidad:
        return std::fabs(valor) <= kCantidadMaxima;
    case ClaseCifra::Porcentaje:
        return valor >= 0 && valor <= kPorcentajeMaximo;
    }
    // Reached only by a value outside the three enumerators, which counts as not valid.
    return false;
}

std::optional<double> LeerCifraTecleada(const QString& texto, ClaseCifra clase)
{
    if (texto.trimmed().isEmpty())
        return 0.0;
    const std::optional<double> v = LeerNumeroRegional(texto);
    // Unreadable text and a number out of bounds give the same empty result: as a quantity,
    // "1000001" is refused just like "12abc".
    if (!v || !CifraValida(*v, clase))
        return std::nullopt;
    return v;
}

QString TextoCifraNoValida(const QString& campo, bool femenino, int linea)
{
    QString t = campo;
    if (linea != 0)
        t += QStringLiteral(" de la línea %1").arg(linea);
    return t + (femenino ? QStringLiteral(" no es válida.") : QStringLiteral(" no es válido."));
}

void ExigirCifra(double valor, ClaseCifra clase, const QString& campo, bool femenino, int linea)
{
    if (!CifraValida(valor, clase))
        throw DatoNoValido(TextoCifraNoValida(campo, femenino, linea));
}

bool TextoValido(const QString& texto, bool memo) { return CaracterNoValido(texto, memo) < 0; }

QString TextoConCaracterNoValido(const QString& campo, int linea)
{
    QString t = campo;
    if (linea != 0)
        t += QStringLiteral(" de la línea %1").arg(linea);
    return t + QStringLiteral(" tiene un carácter que no se puede guardar.");
}

void ExigirTexto(const QString& texto, const QString& campo, bool memo, int linea)
{
    if (!TextoValido(texto, memo))
        throw DatoNoValido(TextoConCaracterNoValido(campo, linea));
}

bool ExisteCodigo(dao::Database& bd, const QString& tabla, qint64 codigo)
{
    // A table name cannot be a parameter, so tabla becomes part of the SQL text; only codigo
    // travels as a value.
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Codigo] FROM [") + tabla
                                             + QStringLiteral("] WHERE [Codigo]=?"),
                                         {codigo}, dao::dbOpenForwardOnly);
    const bool hay = !rs.Eof();
    rs.Close();
    return hay;
}

} // namespace brv
