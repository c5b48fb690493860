#pragma once
// Sales invoices whose every printed figure is worked out by hand, for the
// tests of each reader of an invoice's totals (the window, the print
// catalogue, the receipts, the TicketBAI record, the Facturae file): each
// base in cents after the line and prompt-payment discounts, the cents its
// rounding leaves against the net on the largest base, each VAT and
// surcharge in cents from its rounded base, and the total the net plus
// every row, charges and carriage.

#include <QString>

#include <vector>

namespace pruebas {

struct LineaCalculada {
    const char* articulo;
    const char* descripcion;
    double cantidad, precio, descuento, iva, re;
};

// One row of the tax breakdown: base, VAT rate and amount, surcharge rate
// and amount (0 without surcharge). Amounts in cents.
struct FilaCalculada {
    double tipoIva;
    long long base, iva;
    double tipoRe;
    long long re;
};

struct FacturaCalculada {
    const char* nombre;
    std::vector<LineaCalculada> lineas;
    double descuentoPP, gastos, portes;
    // In cents.
    long long bruto, dtoPP, neto;
    std::vector<FilaCalculada> filas;
    long long iva, re, total;
};

inline const std::vector<FacturaCalculada>& FacturasCalculadas()
{
    static const std::vector<FacturaCalculada> f = {
        // VAT 0,2058 and 0,098: 0,21 + 0,10; 1,96 + 0,31 = 2,27.
        {"two rates",
         {{"CERA", "Cera", 1, 0.98, 0, 21, 0}, {"LACA", "Laca", 1, 0.98, 0, 10, 0}},
         0, 0, 0, 196, 0, 196,
         {{21, 98, 21, 0, 0}, {10, 98, 10, 0, 0}},
         31, 0, 227},
        // VAT 0,105 and surcharge 0,026: 0,50 + 0,11 + 0,03 = 0,64.
        {"surcharge",
         {{"GEL", "Gel", 1, 0.50, 0, 21, 5.2}},
         0, 0, 0, 50, 0, 50,
         {{21, 50, 11, 5.2, 3}},
         11, 3, 64},
        // 5,25 less 2 % (0,105 → 0,11) is 5,14; bases 0,98 and 4,165 → 4,17
        // make 5,15, so the larger gives a cent: 4,16. VAT 0,2058 and 0,416.
        {"prompt payment over two rates",
         {{"PEINE", "Peine", 1, 1.00, 0, 21, 0}, {"CHAMPU", "Champú", 1, 4.25, 0, 10, 0}},
         2, 0, 0, 525, 11, 514,
         {{21, 98, 21, 0, 0}, {10, 416, 42, 0, 0}},
         63, 0, 577},
        // 2 × 22,54 = 45,08 and 43,00 less 10 % = 38,70 (lines 83,78), 2 %
        // prompt payment (1,6756 → 1,68): 82,10. Bases 44,1784 → 44,18 and
        // 37,926 → 37,93 make 82,11, so 44,17. VAT 9,2757 and 3,793.
        {"the 82,10 invoice",
         {{"TINTE", "Tinte", 2, 22.54, 0, 21, 0}, {"CURSO", "Curso", 1, 43.00, 10, 10, 0}},
         2, 0, 0, 8808, 168, 8210,
         {{21, 4417, 928, 0, 0}, {10, 3793, 379, 0, 0}},
         1307, 0, 9517},
        // A customer with surcharge: 3 × 12,40 = 37,20 at 21 % + 5,2 % and
        // 2 × 8,35 less 4 % = 16,032 at 10 % + 1,4 %, 2 % prompt payment
        // (53,232 × 2 % = 1,06464 → 1,06: net 52,17), carriage 4,50. Bases
        // 36,456 → 36,46 and 15,71136 → 15,71; VAT 7,6566 and 1,571;
        // surcharges 1,89592 and 0,21994. 52,17 + 9,23 + 2,12 + 4,50.
        {"surcharge customer with carriage",
         {{"TINTE", "Tinte", 3, 12.40, 0, 21, 5.2}, {"CURSO", "Curso", 2, 8.35, 4, 10, 1.4}},
         2, 0, 4.50, 5390, 106, 5217,
         {{21, 3646, 766, 5.2, 190}, {10, 1571, 157, 1.4, 22}},
         923, 212, 6802},
    };
    return f;
}

// Cents of an amount as a document stores or a file writes it: "1.234,56",
// "1234.56" or 1234.56.
inline long long Centimos(double importe) { return importe < 0 ? -(long long)(-importe * 100 + 0.5) : (long long)(importe * 100 + 0.5); }
inline long long Centimos(const QString& texto)
{
    QString t = texto;
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return Centimos(t.toDouble());
}

} // namespace pruebas
