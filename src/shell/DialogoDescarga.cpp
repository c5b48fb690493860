/*
 * Plugs a modal progress dialog into the download routine: the transfer callback and a 100 ms
 * timer exchange byte counts and the cancel flag through three atomics local to each run, so the
 * callback touches no widget.
 */
#include "shell/DialogoDescarga.h"

#include "core/Dialogos.h"
#include "shell/guardainet.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>

namespace brv {

void InstalarDialogoDescarga()
{
    FijarEjecutorDescarga([](const net::PeticionDescarga& peticion, const QString& texto) {
        std::atomic<qint64> recibidos{0}, total{0};
        std::atomic<bool> cancelar{false};
        QProgressDialog progreso(texto, QStringLiteral("Cancelar"), 0, 0, QApplication::activeWindow());
        progreso.setWindowTitle(TituloAplicacion());
        progreso.setWindowModality(Qt::ApplicationModal);
        progreso.setMinimumDuration(0);
        progreso.setMinimumWidth(420);
        QObject::connect(&progreso, &QProgressDialog::canceled, [&cancelar] { cancelar = true; });
        QTimer refresco;
        QObject::connect(&refresco, &QTimer::timeout, &progreso, [&] {
            if (progreso.wasCanceled())
                cancelar = true;
            const qint64 t = total, r = recibidos;
            // Until a total is known the range stays 0 to 0, which Qt shows as a busy bar;
            // afterwards 250 of 2000 bytes gives 125 of 1000.
            if (t > 0) {
                progreso.setMaximum(1000);
                progreso.setValue(int(r * 1000 / t));
            }
        });
        refresco.start(100);
        progreso.show();
        const net::ResultadoDescarga r = DescargarEnHilo(peticion, [&](qint64 llegados, qint64 esperados) {
            recibidos = llegados;
            total = esperados;
            // Turns false once the user has cancelled, the signal for the transfer to stop.
            return !cancelar.load();
        });
        refresco.stop();
        return r;
    });
}

} // namespace brv
