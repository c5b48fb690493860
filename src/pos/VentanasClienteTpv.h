#pragma once
// The customer windows that the point of sale opens but the customer
// master owns: a new customer taken at the counter. The customer area
// registers the opener at start-up; until it does, asking for it says so.

#include <QString>

#include <functional>
#include <optional>

namespace brv {

// Opens the customer window modally on a new customer; gives the code of
// the customer saved, or nothing when the window was closed without saving.
using AltaClienteTpv = std::function<std::optional<QString>()>;
void RegistrarAltaClienteTpv(AltaClienteTpv abridor);
// Without an opener registered, tells the user the window is not available.
std::optional<QString> AbrirAltaClienteTpv();

} // namespace brv
