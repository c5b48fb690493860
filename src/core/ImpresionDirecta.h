#pragma once
// Direct printing: text and control codes sent as they are to the current
// printer, as one print job per open-close pair. One direct print serves the
// whole program, so a caller finishes its print before another starts one.
//
// A caller opens with AbrirImpresoraDirecta(false), writes with
// ImprimirDirecto as often as it needs and closes with
// CerrarImpresoraDirecta. In raw mode the text goes out in the ANSI code
// page exactly as composed; in text mode each piece is one line, ended by
// CR LF. Changing mode closes the job and opens another.

#include "platform/devices/Salida.h"

#include <QString>

#include <functional>
#include <memory>

namespace brv {

// Number of the open direct-print job, 0 when the last open failed or none
// is open.
long ImpresoraDirecta();
// True while the direct print is in text mode (false at program start).
bool ModoTextoImpresoraDirecta();

// Opens a job on the current printer; when the printer cannot be opened,
// says "Controlador de Impresora no reconocido." and leaves the direct print
// closed, so later writes go nowhere.
void AbrirImpresoraDirecta(bool modoTexto);
// Writes one piece of output; false when it did not reach the printer.
bool ImprimirDirecto(const QString& texto, bool modoTexto);
// Ends the job, which the printer then prints; false when it failed.
bool CerrarImpresoraDirecta();

// Where the direct print goes: by default a raw job on the program's
// printer. Tests give a channel of their own; an empty function restores
// the default.
using DestinoImpresoraDirecta = std::function<std::unique_ptr<SalidaBruta>()>;
void FijarDestinoImpresoraDirecta(DestinoImpresoraDirecta destino);

} // namespace brv
