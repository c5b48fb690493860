#pragma once
// The header names are part of the one catalogue of print-format values.
#include "printing/CamposDocumento.h"
