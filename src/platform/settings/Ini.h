#pragma once
// INI files read and written by the rules of the Windows private-profile
// routines, which the custom list definitions rely on:
// - sections and keys match whatever their case, and the first of two equal
//   sections or keys wins;
// - blanks around names and values are ignored, and a value held between a
//   matching pair of quotes loses them;
// - a value is read into a 255-character buffer, so at most 254 characters
//   come back;
// - lines starting with ";" are comments;
// - writing keeps every other line of the file as it was, adds a missing
//   section at the end and a missing key after the last key of its section.
//
// Files are written as UTF-8 with CR LF line ends; a file that is not valid
// UTF-8 is read in the Windows ANSI code page (files written by older
// versions).

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace brv {

// The longest value LeerIni gives back.
inline constexpr int LongitudMaximaValorIni = 254;

// The value of the key, or the default when the value is empty or the key,
// the section or the file does not exist. Throws brv::ErrorNumerado when
// the file exists but cannot be read or is not a text file.
QString LeerIni(const QString& fichero, const QString& seccion, const QString& clave,
                const QString& porDefecto = QString());

// Writes the value under the key, creating file, section or key as needed,
// under a lock file ("<file>.lock") so that processes writing at once lose
// none of each other's keys. Throws brv::ErrorNumerado when the file cannot
// be read or written, is not a text file, when the section, the key or the
// value holds a line break (it would make a line of its own), or when the
// section or the key could not be read back: a section holding "]", a key
// holding "=" or starting with ";" or "[".
void EscribirIni(const QString& fichero, const QString& seccion, const QString& clave, const QString& valor);

// The keys of a section in the order the file holds them, each once (the
// first of two equal keys, as a read finds it) and as it is spelt there;
// none when the section or the file does not exist. Throws as LeerIni.
QStringList ClavesIni(const QString& fichero, const QString& seccion);

// One section of a file written whole: its name and its keys with their
// values, in order.
struct SeccionIni {
    QString nombre;
    std::vector<std::pair<QString, QString>> claves;
};
// Writes the file anew with these sections alone (a section without keys
// is left out), in one go: until the new file is complete the old one
// stays as it was, and nothing of it survives afterwards. The names and
// values are checked as EscribirIni checks them, before anything is written.
void EscribirIniCompleto(const QString& fichero, const std::vector<SeccionIni>& secciones);

} // namespace brv
