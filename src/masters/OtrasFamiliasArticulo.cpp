/*
 * Reads, checks and replaces the extra family codes of an article. The save calls the check and
 * then writes, both inside one transaction, and the check can also be called by itself. A refusal
 * travels as a text, and an empty text means the codes were accepted. Check and save must agree on
 * what a blank entry is (empty after trimming), because the save converts the other entries
 * without testing them again.
 */
#include "masters/OtrasFamiliasArticulo.h"

#include "core/FilasHijas.h"

#include <QRegularExpression>
#include <QSet>

namespace brv {

namespace {

QString NombreFamiliaExtra(dao::Database& bd, qint32 codigo)
{
    dao::Recordset rs =
        bd.OpenRecordset(QStringLiteral("SELECT [Nombre] FROM [Familias] WHERE [Codigo]=?"), {codigo}, dao::dbOpenForwardOnly);
    return rs.Eof() ? QString() : rs.texto(QStringLiteral("Nombre"));
}

} // namespace

std::vector<FamiliaExtra> LeerFamiliasArticulo(dao::Database& bd, const QString& referencia)
{
    std::vector<FamiliaExtra> r;
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Familia] FROM [Articulos por Familias] "
                                                        "WHERE [Articulo]=? ORDER BY [Familia]"),
                                         {referencia}, dao::dbOpenSnapshot);
    while (!rs.Eof()) {
        r.push_back({rs.entero(QStringLiteral("Familia")), QString()});
        rs.MoveNext();
    }
    for (FamiliaExtra& f : r)
        f.nombre = NombreFamiliaExtra(bd, f.codigo);
    return r;
}

QString MotivoFamiliasRechazadas(dao::Database& bd, const QString& referencia, const QStringList& codigos)
{
    // Nine digits at most, so the largest code, 999999999, fits a qint32 and toInt cannot
    // overflow. Signs and decimals are refused here too.
    static const QRegularExpression entero(QStringLiteral("^[0-9]{1,9}$"));
    dao::Recordset art = bd.OpenRecordset(QStringLiteral("SELECT [Familia] FROM [Articulos] WHERE [Referencia]=?"),
                                          {referencia}, dao::dbOpenForwardOnly);
    // -1 stands for an article not stored yet. The pattern lets no sign through, so no typed code
    // can equal it.
    const qint32 propia = art.Eof() ? -1 : art.entero(QStringLiteral("Familia"));
    // Holds numbers, not texts, so "7" and "007" count as the same family.
    QSet<qint32> vistos;
    for (int i = 0; i < codigos.size(); ++i) {
        const QString texto = codigos[i].trimmed();
        if (texto.isEmpty())
            continue;
        // Blank entries count in the row number: with "" and "x", the message names row 2, as the
        // grid shows it.
        const QString fila = QStringLiteral("Fila %1: ").arg(i + 1);
        if (!entero.match(texto).hasMatch())
            return fila + QStringLiteral("\"") + texto + QString::fromUtf8("\" no es un código de familia.");
        const qint32 codigo = texto.toInt();
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [Familias] WHERE [Codigo]=?"),
                                             {codigo}, dao::dbOpenForwardOnly);
        if (rs.value(0).toLongLong() == 0)
            return fila + QStringLiteral("Esta Familia no existe.");
        if (codigo == propia)
            return fila + QString::fromUtf8("la familia ") + texto + QString::fromUtf8(" ya es la propia del artículo.");
        if (vistos.contains(codigo))
            return fila + QString::fromUtf8("la familia ") + texto + QStringLiteral(" ya está en la lista.");
        vistos.insert(codigo);
    }
    return QString();
}

QString GuardarFamiliasArticulo(dao::Database& bd, const QString& referencia, const QStringList& codigos)
{
    return bd.Transaccion([&] {
        // A refusal leaves before anything is written.
        const QString motivo = MotivoFamiliasRechazadas(bd, referencia, codigos);
        if (!motivo.isEmpty())
            return motivo;
        std::vector<ValoresFila> filas;
        // The conversion relies on the check above having accepted each entry that is not blank.
        for (const QString& c : codigos)
            if (!c.trimmed().isEmpty())
                filas.push_back({{QStringLiteral("Familia"), c.trimmed().toInt()}});
        ReemplazarFilasHijas(bd, kTablaArticulosPorFamilias, {{QStringLiteral("Articulo"), referencia}}, filas);
        return QString();
    });
}

} // namespace brv
