// The folder picker of the settings and export windows, scripted.

#include "apoyo/DialogosGuion.h"
#include "apoyo/Entorno.h"
#include "ui/ModBrowse.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace brv;

// Runs ExaminarCarpeta against scripted dialogs, which return the answers queued beforehand and
// record the questions asked. Each answer must be queued before the call it serves, and
// reiniciar() separates the two cases so that front() is the question of the second one.
class Carpeta : public pruebas::ConDialogos {};

TEST_F(Carpeta, ChosenFolderOrNothing)
{
    pruebas::CarpetaTemporal t;
    QDir(t.ruta()).mkpath(QStringLiteral("COPIAS"));
    const QString copias = QDir::toNativeSeparators(t.ruta(QStringLiteral("COPIAS")));

    // The scripted answer ends in two blanks, and the returned path must come without them.
    dialogos().responder(Respuesta::Aceptar, copias + QStringLiteral("  "));
    EXPECT_EQ(ExaminarCarpeta(copias, QStringLiteral("Seleccione una carpeta:")), copias);
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas().front().valorInicial, copias) << "opens at the caller's folder";
    EXPECT_EQ(dialogos().preguntas().front().texto, QStringLiteral("Seleccione una carpeta:"));
    dialogos().reiniciar();

    dialogos().responder(Respuesta::Cancelar, QString());
    EXPECT_EQ(ExaminarCarpeta(QStringLiteral("/no/existe"), QStringLiteral("Seleccione una carpeta:")), QString());
    EXPECT_EQ(dialogos().preguntas().front().valorInicial, QString()) << "a missing folder is not offered";
}
