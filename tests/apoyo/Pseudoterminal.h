#pragma once
// A pseudo-terminal standing in for a serial device: the code under test
// opens nombre() as its port, and the test reads what arrived.

#include <QByteArray>
#include <QString>

namespace pruebas {

class Pseudoterminal {
public:
    Pseudoterminal();
    ~Pseudoterminal();
    Pseudoterminal(const Pseudoterminal&) = delete;
    Pseudoterminal& operator=(const Pseudoterminal&) = delete;

    bool valido() const { return maestro_ >= 0; }
    // The device path of the port side.
    QString nombre() const { return nombre_; }
    // Reads until cuantos bytes arrived or nothing more comes within 2 s.
    QByteArray leer(int cuantos);

private:
    int maestro_ = -1;
    int esclavo_ = -1;
    QString nombre_;
};

} // namespace pruebas
