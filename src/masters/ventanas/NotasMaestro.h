#pragma once
// The notes of the record windows. The notes field: Enter inside written
// notes starts a new line (outside a quick add); Enter on empty notes asks
// whether to save a record being added or changed when the notes are the
// record's last field, and moves on otherwise. The notes attached to a
// record (frmAnotaciones), kept apart from the record itself.

#include <QString>

class QKeyEvent;
class QPlainTextEdit;
class QWidget;

namespace brv {

class VentanaFichero;

// True when the key was used.
bool TeclaNotasMaestro(VentanaFichero& ventana, QPlainTextEdit* notas, QKeyEvent* evento, bool ultimoCampo = true);
// Enter in a record's last field: a record being added or changed asks
// whether to save it; Yes saves and turns back to the first page. True
// when the answer was Yes.
bool PreguntarGuardarUltimoCampo(VentanaFichero& ventana);
// The notes attached to the record of `tabla` with that code, modally.
void AbrirAnotacionesFicha(QWidget* padre, const QString& tabla, const QString& codigo);

} // namespace brv
