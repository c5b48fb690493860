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

// Raises error 9 when an index lies outside its collection.
inline void ComprobarSubindice(bool dentro)
{
    if (!dentro)
        throw ErrorNumerado(9, QStringLiteral("El subíndice está fuera del intervalo"));
}

} // namespace brv
