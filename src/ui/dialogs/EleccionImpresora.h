#pragma once
// The printer and settings a user chose for one print, and how they are put
// on a Qt printer. A choice never changes the program's printer: the print
// that asked for it uses it and the next print starts again from the
// program's printer.

#include <QPageSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;

namespace brv {

enum class DobleCara { No, BordeLargo, BordeCorto };

// What the dialog opens on.
struct PropuestaImpresora {
    QString impresora; // "" when no printer is known
    bool apaisada = false;
    DobleCara dobleCara = DobleCara::No;
    int copias = 1;
};

struct EleccionImpresora {
    QString impresora;
    int copias = 1;
    DobleCara dobleCara = DobleCara::No;
    bool apaisada = false;
    QPageSize papel;   // invalid: the printer's own
    int calidad = 0;   // dots per inch; 0: the printer's own
};

// The dialog seam: answers the choice, or nothing when the user cancelled
// or no dialog could open.
using DialogoImpresora = std::function<std::optional<EleccionImpresora>(const PropuestaImpresora&)>;

// Puts the choice on the printer, setting by setting; answers the names of
// the settings the printer did not take ("copias", "doble cara",
// "orientación", "papel", "calidad"), which are then left as they were.
QStringList AplicarEleccionImpresora(QPrinter& impresora, const EleccionImpresora& eleccion);

} // namespace brv
