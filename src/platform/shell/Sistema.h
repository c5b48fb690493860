#pragma once
// Opening a file, folder, program, web address or mail address the way the
// desktop opens it.

#include <QString>

namespace brv {

// A web address ("http://…", "www.…"), a "mailto:" address, or a path
// (a relative path is taken inside the data folder given). A program file
// is started; anything else opens with the program the desktop assigns to
// it. False when nothing could be opened.
bool AbrirConSistema(const QString& destino, const QString& carpetaBase = QString());

} // namespace brv
