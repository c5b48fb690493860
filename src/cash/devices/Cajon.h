#pragma once
// The cash drawer of the counter: one opening command sent through the
// connection that OpcionesTPV\ConexionCajon and OpcionesTPV\PuertoCajon
// name (an outside program, a printer, a serial port or a device file).
// Settings are read afresh at each call; nothing is kept.

#include <QList>
#include <QString>

namespace brv {

// Sends the opening command as configured. Shows its own messages and
// never raises an error; every port it opens is closed again. It does not
// wait afterwards: callers that need the drawer to settle wait themselves.
void AbrirCajon();

// The program a "[Programa]" connection names (after the prefix and its
// point, trimmed); "" for any other connection.
QString ProgramaCajon(const QString& conexion);
// Whether the drawer may start that program: an executable file given by
// its full path inside the folder this program is installed in (which holds
// nothing a user writes), so settings text alone cannot run anything else.
bool ProgramaCajonPermitido(const QString& programa);

// A drawer model of the general options: its port and opening command.
struct ModeloCajon {
    QString nombre, puerto, texto;
};
const QList<ModeloCajon>& ModelosCajon();
// Stores the port and command of the named model; false for an unknown name.
bool AplicarModeloCajon(const QString& nombre);

// The message of a drawer that could not be driven.
inline const QString MensajeErrorCajon =
    QStringLiteral("Error de cajón, por favor, revise la configuración de su cajón portamonedas.");

} // namespace brv
