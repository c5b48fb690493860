#pragma once
// The employee record without its window: the clock code. It is kept in the
// company file only in its salted one-way form (an earlier version's code in
// the clear keeps working until the upgrade converts it), so nothing can
// show it back; the time clock asks this module whether a typed code is the
// employee's, and nothing else reads the column. The older four-digit code
// column is read by nothing and accepted as a code by nothing.

#include "platform/dao/Dao.h"

#include <QString>
#include <QVariant>

namespace brv {

inline const QString kTablaEmpleados = QStringLiteral("Empleados");

// The form the code is stored in; the empty code is stored empty.
QString FormaGuardadaCodigoFichaje(const QString& codigo);
// Whether a stored value holds a code (in either form): the window shows
// only this, never the value.
bool HayCodigoFichaje(const QVariant& almacenado);

// The one check of the time clock: whether `tecleado` is the clock code of
// employee `empleado`. An employee without a code accepts only the empty
// entry; an unknown employee accepts nothing.
bool CodigoFichajeCorrecto(dao::Database& bd, qint32 empleado, const QString& tecleado);

// The sales tickets that carry the employee (on the header or on any line)
// and the payments made to the employee, so deleting the employee can say
// how many stay behind, still counting under the code.
struct DocumentosEmpleado {
    qint64 tickets = 0;
    qint64 pagos = 0;
};
DocumentosEmpleado DocumentosDelEmpleado(dao::Database& bd, qint32 empleado);
// The warning under the delete question ("" when nothing carries the employee).
QString AvisoDocumentosEmpleado(const DocumentosEmpleado& d);

} // namespace brv
