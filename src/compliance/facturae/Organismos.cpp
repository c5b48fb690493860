/*
 * Looks up, lists and stores the rows of ORGANISMOS. The leerDatoOrganismo overloads fetch a
 * single column and turn database errors into an empty text, while LeerOrganismo and
 * ListaOrganismos let them reach the caller. GuardarOrganismo chooses between update and insert
 * inside a transaction. The queries, the Organismo members and the bound values match by position
 * alone, so a new column must take the same place in each of them.
 */
#include "compliance/facturae/Organismos.h"

#include "core/ModGlobales.h"
#include "platform/Errores.h"

namespace brv {

// Doubles as the list of names leerDatoOrganismo lets into its SQL text. The comparison there is
// case sensitive, so "Name" is accepted and "name" gives an empty text.
const QStringList& ColumnasOrganismo()
{
    static const QStringList columnas = {QStringLiteral("CentreCode"), QStringLiteral("Name"),
                                         QStringLiteral("Address"),    QStringLiteral("PostCode"),
                                         QStringLiteral("Town"),       QStringLiteral("Province"),
                                         QStringLiteral("CountryCode")};
    return columnas;
}

QString leerDatoOrganismo(const QString& codigo, const QString& columna)
{
    if (!BaseDatosEmpresaAbierta.isOpen())
        return QString();
    return leerDatoOrganismo(BaseDatosEmpresaAbierta, codigo, columna);
}

QString leerDatoOrganismo(dao::Database& bd, const QString& codigo, const QString& columna)
{
    // Only a column of the table is ever named in the query.
    if (!ColumnasOrganismo().contains(columna))
        return QString();
    try {
        // A column name cannot be bound as a parameter, so it is placed in the text after the
        // check above; the code is bound.
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT [%1] FROM [ORGANISMOS] WHERE [CentreCode]=?").arg(columna), {codigo},
            dao::dbOpenSnapshot);
        if (rs.Eof())
            return QString();
        return rs.value(0).toString().toUpper();
    } catch (const std::exception&) {
        return QString();
    }
}

std::optional<Organismo> LeerOrganismo(dao::Database& bd, const QString& codigo)
{
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [CentreCode],[Name],[Address],[PostCode],[Town],[Province],[CountryCode] "
                       "FROM [ORGANISMOS] WHERE [CentreCode]=?"),
        {codigo}, dao::dbOpenSnapshot);
    if (rs.Eof())
        return std::nullopt;
    return Organismo{rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(4), rs.texto(5), rs.texto(6)};
}

std::vector<std::pair<QString, QString>> ListaOrganismos(dao::Database& bd)
{
    std::vector<std::pair<QString, QString>> r;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [CentreCode],[Name] FROM [ORGANISMOS]"),
                                         dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString codigo = rs.texto(0);
        if (codigo.isEmpty() || codigo == QLatin1String("0"))
            continue;
        r.emplace_back(codigo, rs.texto(1));
    }
    return r;
}

void GuardarOrganismo(dao::Database& bd, const Organismo& o)
{
    if (o.CentreCode.isEmpty())
        throw ErrorNumerado(5, QStringLiteral("Escriba el código del centro antes de guardarlo."));
    // Same order as the placeholders of both statements below.
    const QVariantList valores = {o.CentreCode, o.Name, o.Address, o.PostCode, o.Town, o.Province, o.CountryCode};
    // The existence test and the write share one transaction, so the choice between UPDATE and
    // INSERT still holds when the write runs.
    bd.Transaccion([&] {
        // Only whether a row came back matters, hence the callback that does nothing.
        const bool existe = bd.PrimeraFila(QStringLiteral("SELECT [CentreCode] FROM [ORGANISMOS] WHERE [CentreCode]=?"),
                                           {o.CentreCode}, [](const dao::FilaLeida&) {});
        if (existe) {
            QVariantList parametros = valores;
            // The UPDATE has eight placeholders: seven new values, then the code its WHERE looks
            // for.
            parametros << o.CentreCode;
            bd.Execute(QStringLiteral("UPDATE [ORGANISMOS] SET [CentreCode]=?,[Name]=?,[Address]=?,[PostCode]=?,"
                                      "[Town]=?,[Province]=?,[CountryCode]=? WHERE [CentreCode]=?"),
                       parametros);
        } else {
            bd.Execute(QStringLiteral("INSERT INTO [ORGANISMOS] ([CentreCode],[Name],[Address],[PostCode],[Town],"
                                      "[Province],[CountryCode]) VALUES (?,?,?,?,?,?,?)"),
                       valores);
        }
    });
}

} // namespace brv
