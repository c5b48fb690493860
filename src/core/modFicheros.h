#pragma once
// Small file and text helpers shared by many modules. A relative path is
// taken inside the data folder, never the process's current folder.

#include <QString>
#include <QVariant>

namespace brv {

// True when the path names an existing file or folder; a name with "*" or
// "?" counts when anything in its folder matches it.
bool ExisteFichero(const QString& ruta);
// True only for ordinary files: folders and hidden files do not count.
bool ExisteFicheroDir(const QString& ruta);

// A value whose text holds exactly two "-" (a date shown dd-mm-yyyy) comes
// back written "MM/dd/yyyy" for a spreadsheet; dates are written so too;
// anything else comes back unchanged.
QVariant FechaParaExcel(const QVariant& valor);

// The number of separators in the text; -1 for an empty text.
int ContarSeparadores(const QString& texto, const QString& separador);

// The text without any of the given characters.
QString quitarCaracteres(const QString& texto, const QString& caracteres);

// Shows the text in a message box when Opciones\Debug is "1".
void MensajeDepuracion(const QString& texto);

} // namespace brv
