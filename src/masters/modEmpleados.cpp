/*
 * Prepares and checks the employee's clock code and counts the documents that carry an employee.
 * FormaGuardadaCodigoFichaje gives the form to store, and CodigoFichajeCorrecto reads the stored
 * value anew at each check and leaves the comparison to ContrasenaCorrecta. The document counts
 * feed the text of AvisoDocumentosEmpleado.
 */
#include "masters/modEmpleados.h"

#include "core/Contrasenas.h"

namespace brv {

QString FormaGuardadaCodigoFichaje(const QString& codigo) { return CifrarContrasena(codigo); }

bool HayCodigoFichaje(const QVariant& almacenado)
{
    return !almacenado.isNull() && !almacenado.toString().isEmpty();
}

bool CodigoFichajeCorrecto(dao::Database& bd, qint32 empleado, const QString& tecleado)
{
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT [Contrados] FROM [Empleados] WHERE [Codigo] = ?"),
                                         {empleado}, dao::dbOpenSnapshot);
    // An unknown employee has to leave here; treated as one without a code, it would accept an
    // empty entry.
    if (rs.Eof())
        return false;
    const QVariant almacenado = rs.value(0);
    rs.Close();
    // A row without a value is an employee without a code.
    return ContrasenaCorrecta(almacenado.isNull() ? QString() : almacenado.toString(), tecleado);
}

namespace {

qint64 ContarDocumentosEmpleado(dao::Database& bd, const QString& sql, const QVariantList& parametros)
{
    dao::Recordset rs = bd.OpenRecordset(sql, parametros, dao::dbOpenSnapshot);
    return rs.Eof() ? 0 : rs.value(0).toLongLong();
}

} // namespace

DocumentosEmpleado DocumentosDelEmpleado(dao::Database& bd, qint32 empleado)
{
    DocumentosEmpleado d;
    // One query with OR counts a ticket once, even when its header and several of its lines carry
    // the employee. The code is passed twice, once for each placeholder.
    d.tickets = ContarDocumentosEmpleado(
        bd,
        QStringLiteral("SELECT Count(*) FROM [Cabecera Tickets de Venta] WHERE [Empleado]=? OR [Numero] IN "
                       "(SELECT [Numero] FROM [Lineas Tickets de Venta] WHERE [Empleado]=?)"),
        {empleado, empleado});
    d.pagos = ContarDocumentosEmpleado(bd, QStringLiteral("SELECT Count(*) FROM [Pagos a Empleados] WHERE [Empleado]=?"),
                                       {empleado});
    return d;
}

QString AvisoDocumentosEmpleado(const DocumentosEmpleado& d)
{
    // One count above zero is enough for the warning, so the other may appear in it as 0.
    if (d.tickets == 0 && d.pagos == 0)
        return QString();
    return QStringLiteral("\n\n%1 ticket(s) de venta y %2 pago(s) llevan este empleado; seguirán guardados y "
                          "contando en sus cifras.")
        .arg(d.tickets)
        .arg(d.pagos);
}

} // namespace brv
