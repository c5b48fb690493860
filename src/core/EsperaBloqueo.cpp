/*
 * Retries a locked write until it succeeds, fails for another reason or runs out of time, showing
 * the wait window from the first refusal on.
 */
#include "core/EsperaBloqueo.h"

#include "core/DialogosComunes.h"
#include "platform/dao/Dao.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace brv {

void EsperarBloqueo(const std::function<void()>& escritura, std::chrono::milliseconds espera)
{
    QElapsedTimer reloj;
    reloj.start();
    bool avisado = false;
    // Hides the window only if this call showed it; each way out runs it before returning or
    // rethrowing.
    auto terminar = [&] {
        if (avisado)
            OcultarMensajeEspera();
    };
    for (;;) {
        try {
            const dao::EsperaBloqueoCorta intento(kIntentoBloqueo);
            escritura();
            terminar();
            return;
        } catch (const dao::ErrorDao& e) {
            // Checked only after a refusal, so there is at least one attempt, even with a wait of
            // zero.
            if (e.numero() != dao::errBloqueado || reloj.elapsed() >= espera.count()) {
                terminar();
                throw;
            }
        } catch (...) {
            terminar();
            throw;
        }
        if (!avisado) {
            MostrarMensajeEspera(QString::fromUtf8(kTextoEsperaBloqueo));
            avisado = true;
        }
        // Nothing of the refused attempt is open now: timers and painting run
        // while the user's keys and clicks wait.
        QEventLoop bucle;
        // Pauses 50 ms between attempts.
        QTimer::singleShot(50, &bucle, &QEventLoop::quit);
        bucle.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace brv
