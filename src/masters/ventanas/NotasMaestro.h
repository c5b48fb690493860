#pragma once
// The notes field of the stations and salons windows, their last field:
// Enter inside written notes starts a new line (outside a quick add); Enter
// on empty notes asks whether to save a record being added or changed.

class QKeyEvent;
class QPlainTextEdit;

namespace brv {

class VentanaFichero;

// True when the key was used.
bool TeclaNotasMaestro(VentanaFichero& ventana, QPlainTextEdit* notas, QKeyEvent* evento);
// Enter in a record's last field: a record being added or changed asks
// whether to save it; Yes saves and turns back to the first page. True
// when the answer was Yes.
bool PreguntarGuardarUltimoCampo(VentanaFichero& ventana);

} // namespace brv
