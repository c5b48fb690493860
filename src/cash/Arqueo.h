#pragma once
// The cash count: how many pieces of each euro coin and note are in the
// drawer, each row's amount and the total. The total is always the sum of
// the rows, so the text handed back to the cash closing is a clean number.

#include <QString>

#include <array>

namespace brv {

class Arqueo {
public:
    static constexpr int kFilas = 15;
    // The pieces, in cents: 1, 2, 5, 10, 20, 50 cent; 1, 2 euro; 5 to 500 euro.
    static constexpr std::array<qint64, kFilas> kCentimos{1, 2, 5, 10, 20, 50, 100, 200,
                                                         500, 1000, 2000, 5000, 10000, 20000, 50000};
    // The most pieces a row takes (six digits).
    static constexpr qint64 kMaximo = 999999;

    // Sets a row's count from the text of its box: the digits at the start,
    // "" or no digits giving 0; a count above the maximum keeps the maximum.
    void fijarTexto(int fila, const QString& texto);
    void sumarUno(int fila);
    qint64 cantidad(int fila) const { return cantidades_[size_t(fila)]; }
    bool tocado(int fila) const { return tocados_[size_t(fila)]; }
    bool algunoTocado() const;
    qint64 centimosFila(int fila) const { return cantidades_[size_t(fila)] * kCentimos[size_t(fila)]; }
    qint64 totalCentimos() const;

    // An amount in its shortest form with the comma: 0,15 · 0,7 · 1 · 888,88.
    static QString TextoImporte(qint64 centimos);
    // The count's reading of a box text, bounded.
    static qint64 LeerCantidad(const QString& texto);

private:
    std::array<qint64, kFilas> cantidades_{};
    std::array<bool, kFilas> tocados_{};
};

} // namespace brv
