#pragma once
// The desk calculator, a child window of the main window: four operations,
// percent, clear, clear entry, backspace and, for companies with two
// currencies, the display turned from pesetas to euros and back.

#include "ui/modCalculadora.h"

#include <QWidget>

#include <vector>

class QAction;
class QKeyEvent;
class QLabel;
class QPushButton;
class QToolBar;

namespace brv {

class frmUtiCalculadora : public QWidget {
    Q_OBJECT
public:
    explicit frmUtiCalculadora(QWidget* padre = nullptr);

    QLabel* Readout;
    std::vector<QPushButton*> Number;     // element n has the caption n
    std::vector<QPushButton*> Operator;   // 0 "/", 1 "+", 2 "X", 3 "-", 4 "="
    QPushButton* Decimal;
    QPushButton* Percent;
    QPushButton* Cancel;
    QPushButton* CancelEntry;
    QPushButton* Borrar;
    QPushButton* btnSalir;
    QToolBar* toolFichero;
    QAction* accPesetas;
    QAction* accEuros;

    const Calculadora& Estado() const { return calc_; }

public slots:
    void on_Number_clicked(int n);
    void on_Operator_clicked(int i);
    void on_Decimal_clicked();
    void on_Percent_clicked();
    void on_Cancel_clicked();
    void on_CancelEntry_clicked();
    void on_Borrar_clicked();
    void convierte_euros();
    void convierte_pesetas();
    void salir();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Mostrar();
    void Avisar(const std::optional<QString>& aviso);
    bool teclaPrevia(QKeyEvent* tecla);

    Calculadora calc_;
};

} // namespace brv
