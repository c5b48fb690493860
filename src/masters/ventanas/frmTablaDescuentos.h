#pragma once
// The default discount grid window: ten by ten discount percents, one box
// for each pairing of a customer's or supplier's discount table (columns 0
// to 9) with an article's (rows 0 to 9), all saved at once. The line
// lookups of the ticket screen and of the documents read the cell of the
// customer's or supplier's table and the article's.

#include "masters/modTablaDescuentos.h"
#include "masters/ventanas/VentanaGuardarSalir.h"

#include <vector>

class QLabel;
class QLineEdit;

namespace brv {

class frmTablaDescuentos : public VentanaGuardarSalir {
public:
    explicit frmTablaDescuentos(QWidget* padre = nullptr);
    ~frmTablaDescuentos() override;

    QLabel* etiAyuda = nullptr;
    QLabel* Label4 = nullptr; // "CLIENTES / PROVEEDORES"
    std::vector<QLineEdit*> bdCampo;    // 100 boxes: box i holds CampoCasillaDescuento(i)
    std::vector<QLabel*> etiPorcentaje; // the "%" after each box
    std::vector<QLabel*> etiNumero;     // 0 to 9 the column numbers, 10 to 19 the row numbers

    // Shows the stored grid; false (after telling why) when it cannot be read.
    bool lee_registro();
    // Writes the hundred boxes into the grid; a failure reaches the caller.
    void escribe_registro();
    // The save command: true when everything typed is stored.
    bool guarda_registro();
    void cierra_ventana();

protected:
    bool guardar() override { return guarda_registro(); }
    void cancelar() override { lee_registro(); }
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool tecla(QKeyEvent* evento);
};

} // namespace brv
