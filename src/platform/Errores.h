#pragma once
// Errors with a number and a description, as the database engine and the
// rest of the program raise them; the standard error box shows both.

#include <QString>
#include <stdexcept>

namespace brv {

class ErrorNumerado : public std::runtime_error {
public:
    ErrorNumerado(int numero, const QString& descripcion)
        : std::runtime_error(descripcion.toStdString()), numero_(numero), descripcion_(descripcion) {}
    int numero() const noexcept { return numero_; }
    const QString& descripcion() const noexcept { return descripcion_; }

private:
    int numero_;
    QString descripcion_;
};

} // namespace brv
