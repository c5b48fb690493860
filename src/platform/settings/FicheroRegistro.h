#pragma once
// Registry files (".reg"): the text format in which the Windows registry
// editor and its REG tool export keys and import them back. The program
// writes and reads it itself, so that its settings are saved as a registry
// file and loaded from one without either tool.
//
// A file is the header line "Windows Registry Editor Version 5.00" (or
// "REGEDIT4"), then each key as its full path between brackets followed by
// its values, one a line: "name"="text", with "\" and a double quote
// escaped by a backslash. The writer gives UTF-16LE text with a byte-order
// mark and CRLF line ends, as REG EXPORT does; a text holding a line break
// or another control character is written as its REG_SZ bytes (hex(1)),
// which a quoted string cannot hold. The reader takes UTF-16 or UTF-8 with
// or without a mark (Latin-1 when the text is no UTF-8), comments (";"),
// hex lines continued with "\", and text values in either form; anything
// else (another kind of value, a deletion, a value outside a key, a line it
// cannot read) is refused with the line's number.

#include "platform/settings/Configuracion.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace brv {

// One key of a registry file: its full path and its text values in order
// (the unnamed default value, "@", has the empty name).
struct ClaveRegistro {
    QString ruta;
    QList<QPair<QString, QString>> valores;
    bool operator==(const ClaveRegistro&) const = default;
};

// The text of a registry file holding these keys, in this order.
QByteArray TextoFicheroRegistro(const QList<ClaveRegistro>& claves);
// The keys of a registry file's text. Throws brv::ErrorNumerado naming the
// line of the first thing it does not take; nothing is given then.
QList<ClaveRegistro> LeerTextoFicheroRegistro(const QByteArray& texto);

// The program's settings as registry keys below `raiz`, the full path of
// the key that stands for them ("HKEY_CURRENT_USER\...\Brinvaloto"): the
// root with the values of the top level, then each section as a key below
// it (a nested section below the key of the section that holds it), every
// value as its text.
QList<ClaveRegistro> ClavesDeConfiguracion(const QString& raiz);
// The settings that keys read from a file stand for: each key must be the
// root itself or lie below it (the root given whole or with "HKCU" for
// HKEY_CURRENT_USER, letter case aside), and each value have a name that a
// settings key can hold. Throws brv::ErrorNumerado naming the first key or
// value that does not, before anything is given.
QList<ValorConfiguracion> ValoresDeClaves(const QList<ClaveRegistro>& claves, const QString& raiz);

} // namespace brv
