/*
 * Wraps the opening of databases and recordsets, and answers whether a table or column exists. The
 * existence checks that take a file open a connection through abrirBaseDatos, ask, and close it
 * again; the shorter forms pass them FicheroEmpresa. Refused queries come back as an empty
 * optional and failed checks as false, while abrirBaseDatos and fechaMesDiaAnio throw.
 */
#include "core/ModBasedatos.h"

#include "core/ModGlobales.h"
#include "core/modFormatos.h"

namespace brv {

std::optional<dao::Recordset> abrirRecordset(dao::Database& bd, const QString& sql, dao::TipoRecordset tipo)
{
    return abrirRecordset(bd, sql, QVariantList(), tipo);
}

std::optional<dao::Recordset> abrirRecordset(dao::Database& bd, const QString& sql,
                                             const QVariantList& parametros, dao::TipoRecordset tipo)
{
    dao::Recordset rs;
    try {
        // Only an engine error raised here becomes the empty result; one raised while moving
        // through the rows below reaches the caller.
        rs = bd.OpenRecordset(sql, parametros, tipo);
    } catch (const dao::ErrorDao&) {
        return std::nullopt;
    }
    // An empty recordset has no last row to move to, so it is returned as opened.
    if (!rs.Eof()) {
        rs.MoveLast();
        rs.MoveFirst();
    }
    return rs;
}

dao::Database abrirBaseDatos(const QString& fichero, bool& exclusivo, bool soloLectura, const QString& conectar)
{
    // Cleared before the first attempt, so the caller's variable is false even when both opens
    // fail.
    exclusivo = false;
    try {
        return dao::Database::OpenDatabase(fichero, false, soloLectura, conectar);
    } catch (const dao::ErrorDao&) {
        return dao::Database::OpenDatabase(fichero);
    }
}

bool existeCampo(const QString& fichero, const QString& tabla, const QString& campo)
{
    try {
        bool exclusivo = false;
        dao::Database bd = abrirBaseDatos(fichero, exclusivo);
        // SELECT * brings the column names even when the table has no rows, so an empty table
        // still answers correctly.
        auto rs = abrirRecordset(bd, QStringLiteral("SELECT * FROM [") + tabla + QStringLiteral("]"));
        const bool hay = rs && rs->hasField(campo);
        if (rs)
            rs->Close();
        bd.Close();
        return hay;
    } catch (const std::exception&) {
        return false;
    }
}

bool existeTabla(const QString& fichero, const QString& tabla)
{
    try {
        bool exclusivo = false;
        dao::Database bd = abrirBaseDatos(fichero, exclusivo);
        const bool hay = bd.existeTabla(tabla, Qt::CaseSensitive);
        bd.Close();
        return hay;
    } catch (const std::exception&) {
        return false;
    }
}

bool existeCampo(const QString& tabla, const QString& campo)
{
    return !FicheroEmpresa.isEmpty() && existeCampo(FicheroEmpresa, tabla, campo);
}

bool existeTabla(const QString& tabla) { return !FicheroEmpresa.isEmpty() && existeTabla(FicheroEmpresa, tabla); }

QString fechaMesDiaAnio(const QString& fecha)
{
    // The day-first text "05-03-2024" comes out as "03/05/2024".
    const std::optional<QDateTime> d = LeerFechaRegional(fecha);
    if (!d)
        throw ErrorNumerado(13, QStringLiteral("No coinciden los tipos"));
    return d->date().toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace brv
