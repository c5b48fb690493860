#pragma once
// The error box of a company command that could not be carried out: the
// error, then what stayed as it was ("la empresa abierta sigue como estaba").

#include <QString>

#include <exception>

namespace brv {

void MostrarFalloEmpresa(const std::exception& error, const QString& queda);

} // namespace brv
