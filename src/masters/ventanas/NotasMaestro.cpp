/*
 * Answers Enter in the notes box of a record window and opens the separate annotations of a
 * record. TeclaNotasMaestro takes a plain Enter while the notes have the focus; it breaks the
 * line, hands over to PreguntarGuardarUltimoCampo or moves on, and answers false to leave the key
 * to its caller.
 */
#include "masters/ventanas/NotasMaestro.h"

#include "core/Dialogos.h"
#include "core/ventanas/frmAnotaciones.h"
#include "ui/VentanaFichero.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace brv {

bool TeclaNotasMaestro(VentanaFichero& v, QPlainTextEdit* notas, QKeyEvent* evento, bool ultimoCampo)
{
    // The keypad's Enter carries KeypadModifier, so that flag is masked out; Enter with Shift,
    // Ctrl or Alt is left alone.
    if ((evento->key() != Qt::Key_Return && evento->key() != Qt::Key_Enter) || QApplication::focusWidget() != notas
        || (evento->modifiers() & ~Qt::KeypadModifier))
        return false;
    if (!notas->toPlainText().isEmpty() && v.AltaRapida.isEmpty()) {
        notas->insertPlainText(QStringLiteral("\n"));
        return true;
    }
    if (ultimoCampo)
        PreguntarGuardarUltimoCampo(v);
    else
        v.moverFocoFicha(notas, true);
    return true;
}

bool PreguntarGuardarUltimoCampo(VentanaFichero& v)
{
    if (!v.EnAlta() && !v.Modificado())
        return false;
    if (Mensaje(PreguntaGuardarDatos(v.descripcion().palabras), Botones::SiNo, Icono::Pregunta, v.descripcion().titulo)
        != Respuesta::Si)
        return false;
    v.guarda_registro();
    v.tabFichero->setCurrentIndex(0);
    return true;
}

void AbrirAnotacionesFicha(QWidget* padre, const QString& tabla, const QString& codigo)
{
    frmAnotaciones notas(padre);
    notas.fichero = tabla;
    notas.codigo = codigo;
    notas.exec();
}

} // namespace brv
