#pragma once
// A write that another till's lock holds up, waited for where the user can
// see it. Each attempt waits for the lock only a moment inside the database
// layer; between attempts the wait window says that the till is waiting,
// and the screen keeps painting, though it takes no key or click meanwhile.
// Once the whole wait has run out, the last refusal (errBloqueado) reaches
// the caller as it did before.

#include <chrono>
#include <functional>

namespace brv {

// The whole wait, and the wait of one attempt inside the database layer.
inline constexpr std::chrono::milliseconds kEsperaBloqueo{30000};
inline constexpr std::chrono::milliseconds kIntentoBloqueo{200};

// Runs `escritura` until it is no longer refused for a lock, or until
// `espera` has passed. `escritura` must be a whole transaction, so that a
// refused attempt has written nothing and can run again. Any other failure
// reaches the caller at once.
void EsperarBloqueo(const std::function<void()>& escritura, std::chrono::milliseconds espera = kEsperaBloqueo);

// The text of the wait window meanwhile.
inline constexpr const char* kTextoEsperaBloqueo = "Otra caja está guardando. Esperando para guardar...";

} // namespace brv
