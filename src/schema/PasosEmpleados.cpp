// Upgrade steps of the employees: the clock codes, whose column is widened
// to hold the salted one-way form and every code an earlier version kept in
// the clear replaced by that form, in the step's one transaction, so that no
// clock code stays readable in the company file; the old code column
// "Contra", which an earlier version filled with the installation's initial
// code in the clear and nothing reads, emptied; and the indexes through
// which an employee's ticket lines (by employee, then ticket) and the
// tickets of a period (by date) are found for the employee's figures.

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

void VaciarContraEmpleados(dao::Database& bd)
{
    if (pasos::HayColumna(bd, QStringLiteral("Empleados"), QStringLiteral("Contra")))
        bd.Execute(QStringLiteral("UPDATE [Empleados] SET [Contra] = Null WHERE [Contra] IS NOT NULL"));
}

void AnadirIndicesEmpleados(dao::Database& bd)
{
    AnadirIndicesEsquema(bd, [](const dao::Index& x) {
        return x.Name.compare(QLatin1String("LTV_EMP"), Qt::CaseInsensitive) == 0 ||
               x.Name.compare(QLatin1String("CTV_FEC"), Qt::CaseInsensitive) == 0;
    });
}

bool indicesEmpleados()
{
    return EjecutarPaso({QStringLiteral("indicesEmpleados"), ModoPaso::Seguir, true, AnadirIndicesEmpleados});
}

bool cifrarCodigosFichaje()
{
    return EjecutarPaso({QStringLiteral("cifrarCodigosFichaje"), ModoPaso::Seguir, true,
                         [](dao::Database& bd) { CifrarCodigosFichaje(bd); }});
}

bool vaciarContraEmpleados()
{
    return EjecutarPaso({QStringLiteral("vaciarContraEmpleados"), ModoPaso::Seguir, true, VaciarContraEmpleados});
}

} // namespace brv
