/*
 * Checks the scripted dialogs that stand in for real ones: answers are queued beforehand, dialogs
 * take them in order, and the questions are kept for inspection.
 */
#include "apoyo/DialogosGuion.h"
#include "core/Dialogos.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace brv;
using pruebas::ConDialogos;

class Dialogos : public ConDialogos {};

TEST_F(Dialogos, AnswersComeFromTheQueueAndQuestionsAreKept)
{
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::Cancelar);
    dialogos().responderTexto("1234");
    EXPECT_TRUE(PreguntaSiNo("¿Seguir?"));
    EXPECT_EQ(PedirTextoDialogo("Nombre:"), std::nullopt);
    EXPECT_EQ(PedirTextoDialogo("Clave:", {}, {}, true), std::optional<QString>("1234"));
    ASSERT_EQ(dialogos().preguntas().size(), 3u);
    EXPECT_EQ(dialogos().preguntas()[0].titulo, QString("Brinvaloto"));
    EXPECT_EQ(dialogos().preguntas()[0].botones, Botones::SiNo);
    EXPECT_TRUE(dialogos().preguntas()[2].oculto);
}

TEST_F(Dialogos, CancelledFileDialogGivesEmptyPath)
{
    // The path queued with a cancel must be ignored, so the caller sees an empty one.
    dialogos().responder(Respuesta::Cancelar, "/tmp/x");
    dialogos().responder(Respuesta::Aceptar, "/tmp/y.txt");
    EXPECT_EQ(ElegirFicheroAbrir("Abrir"), QString());
    EXPECT_EQ(ElegirFicheroGuardar("Guardar"), QString("/tmp/y.txt"));
}

TEST_F(Dialogos, UnansweredDialogFailsInsteadOfBlocking)
{
    // The macro expects exactly one non-fatal failure containing this text, and that failure then
    // counts as a pass.
    EXPECT_NONFATAL_FAILURE(Mensaje("Nadie responde"), "sin respuesta preparada");
}
