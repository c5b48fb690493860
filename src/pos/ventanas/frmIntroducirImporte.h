#pragma once
// The starting-cash entry: asks the cash a till holds when a shift is
// opened. One instance serves the whole run (Compartida): "&Aceptar" hides
// it, so the next opening finds the amount accepted last time in the field,
// while the close box unloads it and the next showing starts from "0".

#include <QDialog>

#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;

namespace brv {

class frmIntroducirImporte : public QDialog {
    Q_OBJECT
public:
    explicit frmIntroducirImporte(QWidget* padre = nullptr);

    // The instance that the shift opening shows every time.
    static frmIntroducirImporte& Compartida();

    // The last accepted amount; 0 until one has been accepted.
    double Resultado() const { return resultado_; }
    // Whether the last showing ended with "&Aceptar".
    bool Eleccion = false;

    // Shows the window modally: the amount accepted this time, nothing
    // when it was left through its close box.
    std::optional<double> Pedir();

    std::vector<QLineEdit*> bdCampo; // the amount, bdCampo(0)
    QPushButton* btnTeclado;
    QPushButton* btnAceptar;

public slots:
    void on_btnTeclado_clicked();
    void on_btnAceptar_clicked();

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    void on_bdCampo_textChanged(const QString& texto);
    double resultado_ = 0;
    bool descargada_ = false;
};

} // namespace brv
