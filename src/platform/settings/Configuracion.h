#pragma once
// Per-user settings by section and key, stored as text under the
// organisation and application "Brinvaloto".
//
// A section may hold nested parts separated by "\" ("Formatos\Tickets").
// Sections and keys match whatever their case, so "opciones\debug" reads the
// value written as "Opciones\Debug"; the spelling first written is kept.
// An absent key reads as the given default ("" unless one is given).

#include <QString>
#include <QStringList>

namespace brv {

// Points the settings at a file inside this folder instead of the user's
// own settings. Tests call it before anything reads a setting.
void UsarCarpetaConfiguracion(const QString& carpeta);
// The folder of the settings file (created when missing), and the file in
// use, which is created readable and writable by its owner alone.
QString CarpetaConfiguracion();
QString FicheroConfiguracion();

// Reading a settings file that exists but cannot be read, and a write that
// does not reach the file (a read-only folder, a full disk), throw
// brv::ErrorNumerado: nothing goes on as if it had been stored.
QString LeerConfiguracion(const QString& seccion, const QString& clave, const QString& porDefecto = QString());
void GuardarConfiguracion(const QString& seccion, const QString& clave, const QString& valor);
// Deletes one key, or the whole section when the key is empty.
void BorrarConfiguracion(const QString& seccion, const QString& clave = QString());

// The keys of a section and their values, in the order stored.
QList<QPair<QString, QString>> LeerSeccionConfiguracion(const QString& seccion);
// The sections directly below a section ("" for the top level).
QStringList SubseccionesConfiguracion(const QString& seccion = QString());

// One value of the settings: its section ("" for the top level, nested
// parts joined by "\"), its key and its text.
struct ValorConfiguracion {
    QString seccion;
    QString clave;
    QString valor;
    bool operator==(const ValorConfiguracion&) const = default;
};
// Every value of the settings: the top level first, then each section
// followed by the sections inside it, keys in the order stored.
QList<ValorConfiguracion> LeerTodaConfiguracion();
// Stores the values in one write: either every one reaches the file or,
// when the write fails (brv::ErrorNumerado), none does. Sections and keys
// match whatever their case, as GuardarConfiguracion does.
void GuardarValoresConfiguracion(const QList<ValorConfiguracion>& valores);

// The settings of another application title kept beside the program's own,
// in the same folder (the program's former title). Read only. A title that
// could name another folder ("/", "\", "." or "..") has no settings.
QString FicheroConfiguracionTitulo(const QString& titulo);
// True when the title's settings exist and hold the section ("" for the
// title itself).
bool ExisteSeccionConfiguracionTitulo(const QString& titulo, const QString& seccion);
QList<QPair<QString, QString>> LeerSeccionConfiguracionTitulo(const QString& titulo, const QString& seccion);
QStringList SubseccionesConfiguracionTitulo(const QString& titulo, const QString& seccion);

} // namespace brv
