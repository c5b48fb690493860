#pragma once
// An article's reference printed as a Code 39 symbol on a label: a row of
// filled rectangles painted on the print surface, measured in twips, from
// the one pattern table of the program (masters/Codigo39.h, the same
// notation: each digit a bar, "1" narrow, "2" wide, with a narrow gap module
// before it; a blank one more gap module).
//
// A module is 20 twips, a wide element two modules, every bar and gap 645
// twips high. Each encoded character, start and stop included, takes 13
// modules (260 twips) with its leading gap, and one closing gap module
// follows the stop: 20 + 260 × n twips for n characters. A quiet zone of
// ten white modules lies on each side of that, so that scanners read it.

#include <QString>

namespace brv {

class SuperficieImpresion;

inline constexpr double kModuloCodigo39 = 20;
inline constexpr double kAltoCodigo39 = 645;
inline constexpr double kZonaSilencioCodigo39 = 10 * kModuloCodigo39;

// The pattern of a character code 0 to 90: the published pattern for the
// digits, the capitals, the blank and "-", ".", "$", "/", "+", "%"; the
// start/stop pattern for the codes 1 (start) and 2 (stop); empty for every
// other code ("*" itself, "#", "@" and the rest) and for codes above 90.
QString PatronesCodigo39(int codigo);

// Whether every character of the reference, in capitals, has a pattern, so
// that the symbol stands for this reference and no other. The empty
// reference does (start and stop alone).
bool ReferenciaCodificable(const QString& referencia);

// The width of the symbol with its quiet zones, in twips.
double AnchoCodigo39(const QString& referencia);

// Paints the reference in capitals between start and stop, the quiet zone's
// left edge at (x, y) in twips, white gaps and black bars 645 twips high.
// A reference that is not codable gets no bars at all and the answer is
// false: dropping its odd characters would encode another reference.
bool dibuja_codigo39(SuperficieImpresion& superficie, const QString& referencia, double x, double y);

} // namespace brv
