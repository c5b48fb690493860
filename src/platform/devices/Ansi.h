#pragma once
// Text as the Windows ANSI code page (Windows-1252) holds it, one byte per
// character: the form in which printers, ticket printers and exported text
// files receive it. A character the code page lacks becomes "?".

#include <QByteArray>
#include <QString>

namespace brv {

QByteArray CodificarAnsi(const QString& texto);

} // namespace brv
