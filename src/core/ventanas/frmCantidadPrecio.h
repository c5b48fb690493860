#pragma once
// The numeric touch keypad. The caller creates it, sets `modelo` and
// `RefArticulo` (and may preset the display `etiNumero`, and name what is
// typed with `Titulo`), shows it modally and reads `Eleccion` and
// `Resultado1` after it closes.

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace brv {

class VistaPreviaTeclado;

class frmCantidadPrecio : public QDialog {
    Q_OBJECT
public:
    explicit frmCantidadPrecio(QWidget* padre = nullptr);

    // Inputs.
    QString modelo;
    QString RefArticulo;
    QString Titulo; // the caption when set; otherwise the model's own ("Cantidad. ...", "Precio. ...")
    // Outputs.
    QString Resultado1;
    QString Resultado2;
    bool Eleccion = false;

    // Controls.
    QLabel* etiNumero;
    std::vector<QPushButton*> btnNumero; // 0 to 9 the digits, 10 the decimal separator
    QPushButton* btnLimpiar;
    QPushButton* btnBorrar;
    QPushButton* btnAceptar;
    QPushButton* btnCancelar;

public slots:
    void on_btnNumero_clicked(int indice);
    void on_btnLimpiar_clicked();
    void on_btnBorrar_clicked();
    void on_btnAceptar_clicked();
    void on_btnCancelar_clicked();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool teclaPrevia(QKeyEvent* tecla);
    bool abierto_ = false;
    QString inicial_; // the display when the keypad opened: a refused figure goes back to it
};

// Opens the keypad modally in that model, showing `inicial`: the figure
// typed when the user accepts, nothing when cancelled.
std::optional<QString> PedirCifraTeclado(QWidget* padre, const QString& modelo, const QString& inicial);

} // namespace brv
