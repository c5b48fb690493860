#pragma once
// The cash-count window: fifteen rows of euro coins and notes, each with a
// "+" button, its count and its amount; a keypad for the current row; the
// total; Aceptar hands the total back as text, Cancelar hands back nothing.

#include "cash/Arqueo.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brv {

class frmArqueo : public QDialog {
    Q_OBJECT

public:
    explicit frmArqueo(QWidget* padre = nullptr);

    // Inputs: "1" shows the masking label, "2" starts the total with TextoInicial.
    QString modelo, RefArticulo, TextoInicial;
    bool VerDetalles = false;
    // Outputs.
    QString Resultado1, Resultado2;
    bool Eleccion = false;

    std::array<QPushButton*, Arqueo::kFilas> cmdSuma{};
    std::array<QLineEdit*, Arqueo::kFilas> txtCantidad{};
    std::array<QLabel*, Arqueo::kFilas> lblCantidad{};
    std::array<QPushButton*, 10> btnNumero{};
    QPushButton* btnBorrar = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QLabel* etiNumero = nullptr;
    QLabel* etiContrasena = nullptr;

    int filaActual() const { return actual_; }
    const Arqueo& cuenta() const { return cuenta_; }

    void Aceptar();
    void Cancelar();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void hacerActual(int fila);
    void cambioFila(int fila);
    void mostrarTotal(const QString& texto);
    Arqueo cuenta_;
    int actual_ = 0;
};

} // namespace brv
