#pragma once
// A figure field of the masters windows: decimal keys with the minus sign
// (a typed point is a comma unless the user keeps his own regional
// settings), and, once the field is left with some text, that text shown as
// the formatter shows its number: 12,50 becomes 12,5 with no kind and 12,50
// with the discounts' kind; a lone "-" becomes 0.

#include <optional>

class QLineEdit;
class QObject;

namespace brv {

void InstalarCampoCifra(QObject* dueno, QLineEdit* campo, std::optional<int> tipo = std::nullopt);

} // namespace brv
