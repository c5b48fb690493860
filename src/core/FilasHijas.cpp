/*
 * Swaps the stored rows of a group for a new set: a DELETE built from the group's columns runs
 * first, then the new rows are appended through a table recordset, all inside one transaction.
 */
#include "core/FilasHijas.h"

#include <QStringList>

namespace brv {

int ReemplazarFilasHijas(dao::Database& bd, const QString& tabla, const ValoresFila& grupo,
                         const std::vector<ValoresFila>& filas)
{
    QStringList condiciones;
    QVariantList parametros;
    for (const auto& [campo, valor] : grupo) {
        condiciones << QStringLiteral("[") + campo + QStringLiteral("]=?");
        parametros << valor;
    }
    QString borrar = QStringLiteral("DELETE * FROM [") + tabla + QStringLiteral("]");
    // With an empty group there is no WHERE, so the whole table is cleared.
    if (!condiciones.isEmpty())
        borrar += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));

    return bd.Transaccion([&] {
        bd.Execute(borrar, parametros);
        dao::Recordset rs = bd.OpenRecordset(tabla, dao::dbOpenTable);
        int escritas = 0;
        try {
            for (const ValoresFila& fila : filas) {
                rs.AddNew();
                for (const auto& [campo, valor] : grupo)
                    rs.setValue(campo, valor);
                // Set after the group's values, so a row that names a group column itself
                // overrides them.
                for (const auto& [campo, valor] : fila)
                    rs.setValue(campo, valor);
                rs.Update();
                ++escritas;
            }
        } catch (...) {
            // Drops the half-filled record before closing; the rethrow lets Transaccion see the
            // failure.
            if (rs.EditMode() != 0)
                rs.CancelUpdate();
            rs.Close();
            throw;
        }
        rs.Close();
        return escritas;
    });
}

} // namespace brv
