#pragma once
// The offers window: each offer that articles point to (code, name) with
// its one kind, chosen by the field typed into: a fixed price ("Importe:",
// shown also in the other currency), a discount ("% Dto:") or units for the
// price of fewer ("Por cantidades:"); optionally held to a period of days
// ("Validez desde" ... "hasta") or, without one, to a day of the week. No
// tabs and no duplicate. Deleting an offer that articles name says how many
// do and takes it off them.
//
// The record-window base (ui/VentanaFichero.h) runs the commands; the
// record's own routines map onto its hooks: lee_registro is leerExtra,
// escribe_registro escribirExtra, limpia_campos limpiarExtra,
// habilita_controles and deshabilita_controles habilitarExtra.

#include "masters/modOfertas.h"
#include "ui/VentanaFichero.h"

#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace brv {

class frmOfertas : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmOfertas(QWidget* padre = nullptr);
    ~frmOfertas() override;

    QRadioButton* optImporte = nullptr;
    QRadioButton* optDto = nullptr;
    QRadioButton* optCantidades = nullptr;
    QCheckBox* chkValidez = nullptr;
    QCheckBox* chkDiaSemana = nullptr;
    QComboBox* comDiaSemana = nullptr;
    // Beside the amount, index 2: the amount in the other currency and the currency pictures.
    std::vector<QLabel*> etiEuro, picEuro, picPts;

    // The kind selected (none for a stored offer whose three values are 0).
    ClaseOferta claseElegida() const;
    // The offer as the controls hold it.
    PantallaOferta pantalla() const;

    void optImporte_Click();
    void optDto_Click();
    void optCantidades_Click();
    void chkValidez_Click();
    void chkDiaSemana_Click();
    void comDiaSemana_Click();

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    bool comprobarAntesDeGuardar() override;
    void escribirExtra(dao::Recordset& rs) override;
    QString avisoEliminar(const QVariant& clave) override;
    void antesDeEliminar(dao::Database& bd, const QVariant& clave) override;

private:
    QButtonGroup* grupoClase_ = nullptr;
    int rellenando_ = 0; // the record is being shown, not typed
    void inicia_textos();
    void elegirClase(ClaseOferta clase);
    void bdCampo_Change(int indice);
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionOfertas();

} // namespace brv
