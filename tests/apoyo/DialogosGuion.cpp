#include "apoyo/DialogosGuion.h"

#include <gtest/gtest.h>

namespace pruebas {
namespace {
DialogosGuion* instalado = nullptr;
}

DialogosGuion& DialogosGuion::instalar()
{
    if (!instalado) {
        auto d = std::make_unique<DialogosGuion>();
        instalado = d.get();
        brv::InstalarProveedorDialogos(std::move(d));
    }
    return *instalado;
}

DialogosGuion& DialogosGuion::actual() { return instalar(); }

brv::RespuestaDialogo DialogosGuion::mostrar(const brv::PeticionDialogo& p)
{
    preguntas_.push_back(p);
    if (respuestas_.empty()) {
        ADD_FAILURE() << "Diálogo sin respuesta preparada: \"" << p.titulo.toStdString() << "\": "
                      << p.texto.toStdString();
        return {brv::Respuesta::Cancelar, QString()};
    }
    brv::RespuestaDialogo r = respuestas_.front();
    respuestas_.pop_front();
    return r;
}

void DialogosGuion::responder(brv::Respuesta boton, const QString& texto)
{
    respuestas_.push_back({boton, texto});
}

QStringList DialogosGuion::textos() const
{
    QStringList r;
    for (const auto& p : preguntas_)
        r << p.texto;
    return r;
}

void DialogosGuion::reiniciar()
{
    EXPECT_TRUE(respuestas_.empty()) << respuestas_.size() << " respuestas preparadas sin usar";
    respuestas_.clear();
    preguntas_.clear();
}

} // namespace pruebas
