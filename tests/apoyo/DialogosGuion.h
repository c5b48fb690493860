#pragma once
// Scripted dialogs for tests: answers are queued before the code under test
// runs, and every request is kept so the test can read what was asked.
// A dialog that finds no answer waiting fails the test and answers
// "Cancelar", so nothing ever blocks.

#include "core/Dialogos.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace pruebas {

class DialogosGuion : public brv::ProveedorDialogos {
public:
    // Installs the scripted dialogs (once per binary) and returns them.
    static DialogosGuion& instalar();
    static DialogosGuion& actual();

    brv::RespuestaDialogo mostrar(const brv::PeticionDialogo& peticion) override;

    // Queue the next answers.
    void responder(brv::Respuesta boton, const QString& texto = QString());
    void responderTexto(const QString& texto) { responder(brv::Respuesta::Aceptar, texto); }

    // While set, each request first puts up a real modal window over the
    // active one and takes it down again, so the focus and the activation
    // leave the program's windows and come back as they do on the screen.
    void enPantalla(bool si) { enPantalla_ = si; }

    // What was asked since the last reiniciar().
    const std::vector<brv::PeticionDialogo>& preguntas() const { return preguntas_; }
    QStringList textos() const;
    // Forgets queued answers and requests; fails if answers were left unused.
    void reiniciar();

private:
    std::deque<brv::RespuestaDialogo> respuestas_;
    std::vector<brv::PeticionDialogo> preguntas_;
    bool enPantalla_ = false;
};

// Resets the scripted dialogs around each test of a fixture.
class ConDialogos : public ::testing::Test {
protected:
    void SetUp() override { dialogos().reiniciar(); }
    void TearDown() override { dialogos().reiniciar(); }
    static DialogosGuion& dialogos() { return DialogosGuion::actual(); }
};

} // namespace pruebas
