#pragma once
// Saved configurations: the whole of the program's settings kept under a
// name as a registry file ("<name>.reg") in the folder "cnfg" of the data
// folder, listed, loaded back and deleted (the options window's page
// "Configuracion"). The file is the text the registry tool would export
// for the program's key (platform/settings/FicheroRegistro.h), written and
// read here without the tool. Sealed secrets travel as the sealed text they
// are stored as; the installation's own section ("Instalación": the users
// database's password, the program's name and updater) is written with the
// rest but never loaded over the installation's own values, which only
// this installation can open.

#include <QString>
#include <QStringList>

namespace brv {

// The folder of saved configurations: "cnfg" in the data folder.
QString CarpetaConfiguraciones();
// The key of a registry file that stands for the program's settings.
QString RaizConfiguracion();
// The names ("name.reg") of the saved configurations, in name order; none
// while the folder does not exist.
QStringList ConfiguracionesGuardadas();
// Why the text cannot name a configuration ("" when it can): a character
// that a file name cannot hold (\ / : * ? " < > | or a control character),
// or a name made of dots and blanks only.
QString MotivoNombreConfiguracion(const QString& nombre);
// The file a name is saved as, in the folder.
QString FicheroConfiguracionGuardada(const QString& nombre);
// Writes the settings as the file of that name (the folder made when
// missing, a file of the name replaced), reads it back and checks that it
// holds every value; gives its path. Throws brv::ErrorNumerado when it
// cannot, leaving no file under the name.
QString GuardarConfiguracionComo(const QString& nombre);
// Reads the file whole and checks every key before anything is stored:
// each must be the program's (RaizConfiguracion). Then stores every value
// in one write, the installation's own section aside. The agenda's hours
// it brings are stored as a change of the hours (GuardarHorasAgenda): the
// appointments move to the rows of their times, or the load is refused,
// naming them. Throws brv::ErrorNumerado, with nothing stored, when the
// file cannot be read or holds anything else, or the agenda refuses.
void CargarConfiguracionGuardada(const QString& fichero);
// Deletes the file; throws brv::ErrorNumerado when it cannot.
void EliminarConfiguracionGuardada(const QString& fichero);

} // namespace brv
