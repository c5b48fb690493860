#pragma once
// The customer pole display on the serial port comVisor of the host
// window. Every byte of a command frame comes from the settings
// (OpcionesTPV\Visor*), so other models are set up without code changes:
// a frame is the opening bytes, the command and the closing bytes in one
// write; the text shown is a write of its own after a positioning frame.
//
// The routines do not ask whether a display is in use (the callers do,
// through OpcionesTPV\ActivarVisor). A port that fails stops the routine
// with ErrorVisor, after closing the port; nothing is shown here.

#include <QString>

#include <stdexcept>

namespace brv {

class ErrorVisor : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// n for a port named exactly "COM n" (1 to 9, with the blank), else 0.
int NumeroPuertoCom(const QString& puerto);
// The port number of OpcionesTPV\PuertoVisor: that n, otherwise 2.
int NumeroPuertoVisor(const QString& puerto);
// The text fitted to the line width: cut, or padded with blanks.
QString AjustarTextoVisor(const QString& texto, int ancho);

// Selects the character set, then clears the display.
void IniciarVisor();
// Writes a line (1 = first; any other value = the second line on a display
// of two or more lines, the first otherwise).
void MostrarEnVisor(const QString& texto, int linea);
// IniciarVisor, then the two test texts.
void ProbarVisor();

// A display model of the general options and what it stores: the port and
// the eight code and composition settings (an empty text stores an empty
// value: a one-line display has no second-line position).
struct ModeloVisor {
    QString nombre;
    QString puerto;
    QString inicioDatos, finDatos, borrado, juegoCaracteres;
    QString numLineas, caracteresLinea, posicionar1, posicionar2;
};
const QList<ModeloVisor>& ModelosVisor();
// Stores the settings of the named model (port "COM 2"); false for an
// unknown name.
bool AplicarModeloVisor(const QString& nombre);

} // namespace brv
