// Upgrade step of the employees' clock codes: the column is widened to hold
// the salted one-way form, and every code an earlier version kept in the
// clear is replaced by that form, in the step's one transaction, so that no
// clock code stays readable in the company file.

#include "core/Contrasenas.h"
#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

namespace brv {

void CifrarCodigosFichaje(dao::Database& bd)
{
    const QString empleados = QStringLiteral("Empleados");
    if (!pasos::HayColumna(bd, empleados, QStringLiteral("Contrados")))
        return;
    pasos::CambiarAnchoColumna(bd, empleados, QStringLiteral("Contrados"), esquema::kAnchoCodigoFichaje);
    // Read every code first, then rewrite: the rows change under no open
    // recordset. A code already in its one-way form is left as it is.
    std::vector<std::pair<QVariant, QString>> claros;
    {
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT [Codigo], [Contrados] FROM [Empleados] WHERE [Contrados] IS NOT NULL AND [Contrados] <> ''"),
            {}, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString codigo = rs.value(1).toString();
            if (!EsContrasenaCifrada(codigo))
                claros.emplace_back(rs.value(0), codigo);
        }
        rs.Close();
    }
    for (const auto& [empleado, codigo] : claros)
        bd.Execute(QStringLiteral("UPDATE [Empleados] SET [Contrados] = ? WHERE [Codigo] = ?"),
                   {CifrarContrasena(codigo), empleado});
}

bool cifrarCodigosFichaje()
{
    return EjecutarPaso({QStringLiteral("cifrarCodigosFichaje"), ModoPaso::Seguir, true,
                         [](dao::Database& bd) { CifrarCodigosFichaje(bd); }});
}

} // namespace brv
