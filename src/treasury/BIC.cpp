/*
 * Looks up bank entities in the company file and tests the written form of entity codes and BICs.
 * campoEntidad opens a connection for each lookup and keeps a missing row (no value) apart from a
 * null field, a difference that BuscarBic and NombreBanco each answer in their own way.
 */
#include "treasury/BIC.h"

#include "core/ModBasedatos.h"
#include "core/ModGlobales.h"
#include "platform/Errores.h"

#include <QRegularExpression>

namespace brv {
namespace {

// The field of the entity's row, or nothing when no row has that code.
std::optional<QVariant> campoEntidad(const QString& entidad, const QString& campo)
{
    bool exclusivo = false;
    dao::Database bd = abrirBaseDatos(FicheroEmpresa, exclusivo);
    // A parameter cannot name a column, so the field is joined into the text; both callers pass a
    // fixed name, and the entity code travels as a parameter.
    std::optional<dao::Recordset> rs =
        abrirRecordset(bd, QStringLiteral("SELECT [") + campo + QStringLiteral("] FROM [BIC] WHERE [NRBE] = ?"),
                       {entidad});
    if (!rs)
        throw ErrorNumerado(3078, QStringLiteral("No se puede leer la tabla de entidades bancarias \"BIC\"."));
    std::optional<QVariant> valor;
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        valor = (*rs)(campo);
    }
    rs->Close();
    bd.Close();
    return valor;
}

} // namespace

QString BuscarBic(const QString& entidad, bool rellenarConX)
{
    const std::optional<QVariant> bic = campoEntidad(entidad, QStringLiteral("Bic"));
    // A missing row is an ordinary answer, while a row whose BIC is null throws below.
    if (!bic)
        return rellenarConX ? kBicDesconocido : QString();
    if (bic->isNull())
        throw ErrorNumerado(94, QStringLiteral("La entidad ") + entidad + QStringLiteral(" no tiene BIC."));
    return bic->toString();
}

QString NombreBanco(const QString& entidad)
{
    const std::optional<QVariant> nombre = campoEntidad(entidad, QStringLiteral("Nombre"));
    // A bank kept without a name has none to give, which is not a failure.
    return nombre && !nombre->isNull() ? nombre->toString() : QString();
}

bool EsEntidadBancaria(const QString& codigo)
{
    static const QRegularExpression forma(QStringLiteral("^[0-9]{4}$"));
    return forma.match(codigo).hasMatch();
}

bool EsBic(const QString& bic)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Z]{4}[A-Z]{2}[A-Z0-9]{2}([A-Z0-9]{3})?$"));
    // Eleven X fit the pattern, so the placeholder has to be excluded by name.
    return bic != kBicDesconocido && forma.match(bic).hasMatch();
}

} // namespace brv
