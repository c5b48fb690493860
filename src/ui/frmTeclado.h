#pragma once
// The on-screen touch keyboard. The caller sets `modelo` ("1" password,
// "2" text starting from `TextoInicial`), optionally `VerDetalles` (a button
// that puts a predefined note in the text), runs exec() and, when
// `Eleccion` is true, takes `Resultado1`.

#include "ui/DialogoEleccion.h"
#include "ui/modTeclado.h"

#include <vector>

class QKeyEvent;
class QLabel;
class QPushButton;
class QToolButton;

namespace brv {

class frmTeclado : public DialogoEleccion {
    Q_OBJECT
public:
    explicit frmTeclado(QWidget* padre = nullptr);

    // Inputs.
    QString modelo;
    QString RefArticulo;   // kept for callers; the keyboard does not use it
    QString TextoInicial;
    bool VerDetalles = false;

    // Controls.
    QLabel* etiNumero;
    QLabel* etiContrasena;
    QPushButton* btnDetalles;
    std::vector<QPushButton*> btnNumero;   // 0 "Espacio", then the keys by row
    QPushButton* btnLimpiar;
    QPushButton* btnBorrar;
    QToolButton* toolMayus;
    QPushButton* btnCancelar;
    QPushButton* btnAceptar;

    // The text being edited.
    QString Texto() const { return estado_.texto; }

public slots:
    void on_btnNumero_clicked(int indice);
    void on_btnBorrar_clicked();
    void on_btnLimpiar_clicked();
    void on_btnAceptar_clicked();
    void on_btnCancelar_clicked();
    void on_btnDetalles_clicked();
    void on_toolMayus_toggled(bool pulsado);

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    bool teclaPrevia(QKeyEvent* tecla);
    void Mostrar();

    EstadoTeclado estado_;
    bool abierto_ = false;
};

} // namespace brv
