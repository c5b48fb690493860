#pragma once
// The tax types window: the company's four tax types on one screen, each a
// name, a VAT percent and an equivalence-surcharge percent, saved together;
// once saved, every document and ticket uses the new rates at once.

#include "masters/modTiposImpuestos.h"
#include "masters/ventanas/VentanaGuardarSalir.h"

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brv {

class frmTiposImpuestos : public VentanaGuardarSalir {
public:
    explicit frmTiposImpuestos(QWidget* padre = nullptr);
    ~frmTiposImpuestos() override;

    std::vector<QLineEdit*> bdCampoNombre, bdCampoIVA, bdCampoRE; // rows 1 to 4, indexes 0 to 3
    std::vector<QLabel*> etiCampo; // the title, the three headings, then the "%" labels
    QPushButton* btnTeclado = nullptr;

    // The field that had the focus last (the keyboard types into it).
    QLineEdit* UltimoCampo() const { return ultimoCampo_; }

    // Shows the four stored rows; a read that fails is told, the fields stay
    // as they were and the answer is false.
    bool CargarTiposImpuestos();
    // Saves the four rows and the shared rates, then shows them again; false
    // (after telling why) when nothing was stored.
    bool GuardarTiposImpuestos();
    void CancelarTiposImpuestos();
    void SalirTiposImpuestos();
    void on_btnTeclado_clicked();

protected:
    bool guardar() override { return GuardarTiposImpuestos(); }
    void cancelar() override { CancelarTiposImpuestos(); }
    void alActivar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLineEdit* ultimoCampo_ = nullptr;
    TiposImpuestos filas() const;
};

} // namespace brv
