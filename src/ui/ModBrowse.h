#pragma once
// The folder picker of the settings and export windows: opens the program's
// folder dialog at the caller's folder and answers the chosen folder's full
// path, or "" when the user cancels (the caller then leaves its field as it
// was). It goes through the one dialog module, so tests script it.

#include <QString>

namespace brv {

QString ExaminarCarpeta(const QString& carpetaInicial, const QString& indicacion);

} // namespace brv
