#pragma once
// A Word document (.docx) holding one table: row 0 of the rows given is the
// table's first row. Written through the ZIP layer as the four parts a
// word processor needs; every text is escaped, so "<" or "&" in a cell shows
// as it is and never changes the document.

#include <QList>
#include <QString>
#include <QStringList>

namespace brv {

// Writes the document at `ruta`, replacing a file of that name. Throws
// brv::ErrorNumerado when it cannot be written, or when a cell holds a
// character no document can hold (CaracterNoValido, naming its row and
// column: nothing is written then).
void EscribirDocxTabla(const QString& ruta, const QList<QStringList>& filas);

} // namespace brv
