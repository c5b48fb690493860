#pragma once
// The predefined notes master: short texts under a numeric code of at most
// four digits, which the on-screen keyboard offers through its pick-list.
// A record window with two fields and the list beside them; note 0 is
// never deleted.

#include "ui/VentanaFichero.h"

namespace brv {

class frmNotas : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmNotas(QWidget* padre = nullptr);
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionNotas();

} // namespace brv
