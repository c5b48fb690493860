#pragma once
// Company database files in the data folder ("NN.MDB"), their codes and
// descriptions, and the main menus by company state.

#include <QString>
#include <QVariant>

namespace brv {

// True for a company file name: two characters, a point and "MDB" in any case.
bool EsNombreBaseEmpresa(const QString& nombre);
// Fills ListaBasesEmpresa afresh from the data folder.
void CargarListaBasesEmpresa();
// The next company file name, "" after the last one. Callers set
// IndiceBasesEmpresa to 0 first.
QString SiguienteBaseEmpresa();
// Whether the file of that code (07.MDB for 7) exists in the data folder.
bool ExisteBaseEmpresa(const QVariant& codigo);
// The lowest code 1 to 99 without a file, in plain digits; "1" when all exist.
QString SiguienteCodigoEmpresa();
// Code (campo 1), name (2), year (3) or description (any other) of a company
// file. With clausulaDada the text is a complete IN clause whose last word
// is the file and the query runs on the shared connection, which stays open;
// otherwise the text is the file name, and the shared connection is opened
// on it for the query and closed afterwards. Never fails: a file that cannot
// be read gives "(" + file + ")".
QString LeerDescripcionEmpresa(const QString& texto, bool clausulaDada, qint16 campo);

// Main menus: hidden until a company is open.
void OcultarMenusPrincipales();
void MostrarMenusPrincipales();
// Menus of the notes documents.
void MostrarMenusNotas();

} // namespace brv
