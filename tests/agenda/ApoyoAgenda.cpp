/*
 * Prepares the agenda tests: set-up adds an AGENDA.MDB database to the test company and keeps it
 * open, and the helpers read its rows back as text and add employees to the company's own
 * database.
 */
#include "ApoyoAgenda.h"

#include "masters/modEmpleados.h"
#include "schema/Esquema.h"
#include "schema/Pasos.h"

namespace pruebas {

void ConAgenda::SetUp()
{
    ConEmpresa::SetUp();
    ASSERT_TRUE(brv::ControlAcceso());
    CrearBaseDatos(QStringLiteral("AGENDA.MDB"), brv::esquema::TablasAgenda());
    agenda = dao::Database::OpenDatabase(QStringLiteral("AGENDA.MDB"));
}

void ConAgenda::TearDown()
{
    // Set-up can stop before the database is opened, so only an open one is closed, ahead of the
    // base class.
    if (agenda.isOpen())
        agenda.Close();
    ConEmpresa::TearDown();
}

QStringList ConAgenda::filas()
{
    QStringList r;
    dao::Recordset rs = agenda.OpenRecordset(
        QStringLiteral("SELECT [Fecha], [Empleado], [Linea], [Texto] FROM [Agenda] ORDER BY [Fecha], [Empleado], [Linea]"),
        {}, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        r << rs.value(0).toDateTime().date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('|') +
                 rs.value(1).toString() + QLatin1Char('|') + rs.value(2).toString() + QLatin1Char('|') +
                 rs.value(3).toString();
    rs.Close();
    return r;
}

void ConAgenda::empleado(qint32 codigo, const QString& nombre, const QString& codigoFichaje)
{
    // The code is converted first, so the row holds its stored form and not the text given.
    empresa->insertar(QStringLiteral("Empleados"),
                      {{QStringLiteral("Codigo"), codigo},
                       {QStringLiteral("Nombre"), nombre},
                       {QStringLiteral("Contrados"), brv::FormaGuardadaCodigoFichaje(codigoFichaje)}});
}

} // namespace pruebas
