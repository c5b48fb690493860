/*
 * Answers the program's dialog requests from a queue that the test fills beforehand. Each request
 * is recorded, may put a real modal window on screen, and then takes the answer at the front. A
 * single instance serves the whole binary, so its queue and record carry over between tests until
 * reiniciar() runs.
 */
#include "apoyo/DialogosGuion.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace pruebas {
namespace {
DialogosGuion* instalado = nullptr;

// Takes the box down once it has become the active window.
class CerrarAlActivar : public QObject {
public:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // The zero timer leaves the accept to the event loop, so the box does not close inside its
        // own activation event. The cast holds because the filter is only installed on a QDialog.
        if (evento->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, static_cast<QDialog*>(objeto), &QDialog::accept);
        return false;
    }
};

void CuadroModal()
{
    QWidget* antes = QApplication::activeWindow();
    QDialog cuadro(antes);
    cuadro.setWindowModality(Qt::ApplicationModal);
    cuadro.resize(300, 120);
    CerrarAlActivar cerrar;
    cuadro.installEventFilter(&cerrar);
    QTimer::singleShot(2000, &cuadro, &QDialog::reject); // a platform that activates nothing
    cuadro.exec();
    // The window under the box is active again once it is gone.
    if (antes)
        antes->activateWindow();
}
} // namespace

DialogosGuion& DialogosGuion::instalar()
{
    if (!instalado) {
        auto d = std::make_unique<DialogosGuion>();
        // Taken before the move below, which gives the ownership away and leaves `d` empty.
        instalado = d.get();
        brv::InstalarProveedorDialogos(std::move(d));
    }
    return *instalado;
}

DialogosGuion& DialogosGuion::actual() { return instalar(); }

brv::RespuestaDialogo DialogosGuion::mostrar(const brv::PeticionDialogo& p)
{
    // Recorded before an answer is looked for, so a request that fails the test is still listed.
    preguntas_.push_back(p);
    if (enPantalla_)
        CuadroModal();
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
    // EXPECT does not return on failure, so the leftovers are still cleared and cannot answer a
    // later test's dialogs.
    EXPECT_TRUE(respuestas_.empty()) << respuestas_.size() << " respuestas preparadas sin usar";
    respuestas_.clear();
    preguntas_.clear();
    enPantalla_ = false;
}

} // namespace pruebas
