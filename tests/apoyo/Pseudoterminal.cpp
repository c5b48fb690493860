/*
 * Opens a pseudo-terminal pair, holds both ends until destruction and collects from the master
 * side what is written to the port.
 */
#include "apoyo/Pseudoterminal.h"

#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace pruebas {

Pseudoterminal::Pseudoterminal()
{
    char nombre[256] = {};
    if (openpty(&maestro_, &esclavo_, nombre, nullptr, nullptr) != 0) {
        // At -1, valido() gives false and the destructor closes nothing.
        maestro_ = esclavo_ = -1;
        return;
    }
    nombre_ = QString::fromLocal8Bit(nombre);
}

Pseudoterminal::~Pseudoterminal()
{
    if (esclavo_ >= 0)
        close(esclavo_);
    if (maestro_ >= 0)
        close(maestro_);
}

QByteArray Pseudoterminal::leer(int cuantos)
{
    QByteArray leido;
    while (leido.size() < cuantos) {
        pollfd p{maestro_, POLLIN, 0};
        // The two seconds start again after each piece received.
        if (poll(&p, 1, 2000) <= 0)
            break;
        char buf[256];
        const ssize_t n = read(maestro_, buf, sizeof buf);
        if (n <= 0)
            break;
        leido.append(buf, int(n));
    }
    return leido;
}

} // namespace pruebas
