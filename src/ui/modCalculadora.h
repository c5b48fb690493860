#pragma once
// The desk calculator's rules, apart from its window: four operations
// worked strictly left to right, percent, clear, clear entry, backspace and
// the peseta/euro conversion of the display.
//
// An operand that is no number (a display holding only a minus sign) or a
// result out of range is refused with a message; the calculator keeps its
// first operand and goes on.

#include <QString>
#include <QVariant>

#include <optional>

namespace brv {

class Calculadora {
public:
    Calculadora() { Iniciar(); }

    // The display as shown.
    const QString& Pantalla() const { return pantalla_; }
    bool PantallaEnEuros() const { return enEuros_; }

    void Digito(int d);
    void Decimal();
    // "+", "-", "X", "/" or "=". Gives the warning to show, if any.
    std::optional<QString> Operador(const QString& op);
    std::optional<QString> Porcentaje();
    void BorrarEntrada();   // "CE"
    void Borrar();          // "C"
    void Retroceso();       // "Borrar"
    // Display from pesetas to euros and back with the exchange rate.
    void Euros();
    void Pesetas();

    // The warnings.
    static QString TextoDivisionCero() { return QStringLiteral("Imposible dividir entre cero"); }
    static QString TextoNoNumero() { return QStringLiteral("La pantalla no contiene un número: la operación no se hace."); }
    static QString TextoFueraRango() { return QStringLiteral("El resultado es demasiado grande: la operación no se hace."); }

private:
    void Iniciar();
    QChar ds() const;
    QString Texto(double v) const;
    std::optional<double> Numero(const QVariant& v) const;
    QString TextoOperando(const QVariant& v) const;

    QVariant primero_, segundo_;
    QString pantalla_, anterior_;
    bool hayDecimales_ = false;
    int operandos_ = 0;
    QString ultima_ = QStringLiteral("NONE");
    QString pendiente_ = QStringLiteral(" ");
    bool enEuros_ = false;
};

} // namespace brv
