#include "masters/ventanas/NotasMaestro.h"

#include "core/Dialogos.h"
#include "ui/VentanaFichero.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace brv {

bool TeclaNotasMaestro(VentanaFichero& v, QPlainTextEdit* notas, QKeyEvent* evento)
{
    if ((evento->key() != Qt::Key_Return && evento->key() != Qt::Key_Enter) || QApplication::focusWidget() != notas
        || (evento->modifiers() & ~Qt::KeypadModifier))
        return false;
    if (!notas->toPlainText().isEmpty() && v.AltaRapida.isEmpty()) {
        notas->insertPlainText(QStringLiteral("\n"));
        return true;
    }
    PreguntarGuardarUltimoCampo(v);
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

} // namespace brv
