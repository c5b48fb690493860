#include "pos/ventanas/RegistroPos.h"

namespace brv {

void RegistrarVentanasPos()
{
}

} // namespace brv
