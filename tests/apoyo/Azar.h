#pragma once
// The seeded sequence of the sweeps: a linear congruential generator, so
// that a sweep draws the same cases on every machine and every run.

#include <QtGlobal>

namespace pruebas {

class Azar {
public:
    explicit Azar(quint32 semilla) : semilla_(semilla) {}
    // The next number from 0 to n − 1.
    quint32 operator()(quint32 n)
    {
        semilla_ = semilla_ * 1664525u + 1013904223u;
        return (semilla_ >> 8) % n;
    }

private:
    quint32 semilla_;
};

} // namespace pruebas
