#pragma once
// The window of the Spanish bank entities (table "BIC"): the four-digit
// entity code, its BIC and the bank's name, with the list of entities beside
// the fields. Only whole entity codes and well-formed BICs are stored, so the
// lookups by entity code always find what the window shows.

#include "ui/VentanaFichero.h"

namespace brv {

class frmBic : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmBic(QWidget* padre = nullptr);

protected:
    void valoresPorDefecto() override;
    bool comprobarAntesDeGuardar() override;
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionBic();

} // namespace brv
