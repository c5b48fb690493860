#pragma once
// A sales invoice to a public body for the Facturae tests, worked out by hand.
//
// Invoice 100001, series "F24" number 7 of 15-03-2024, in euros, for the
// town council (customer 5, NIF P4800000J), 2 % prompt-payment discount,
// expenses 5.00 and carriage 12.50, three administrative centres:
//
//   line 1  "Tinte profesional"   2 × 10.00, 10 % off   21 % VAT, 5.2 % surcharge
//   line 2  (blank separator line, 0 % VAT)
//   line 3  "Champú reparador"    3 × 15.60             21 % VAT, 5.2 % surcharge
//   line 4  "Curso de formación"  1 × 935.20            10 % VAT, 1.4 % surcharge
//
//   line nets 18.00 + 46.80 + 935.20 = 1000.00; prompt-payment discount 20.00;
//   net 980.00; bases 64.80 × 0.98 = 63.504 (63.50) and 935.20 × 0.98 =
//   916.496 (916.50); VAT 13.335 (13.34) and 91.65; surcharge 3.302 (3.30)
//   and 12.831 (12.83); before taxes 980.00 + 5.00 + 12.50 = 997.50;
//   taxes 121.12; total 1118.62.

#include "apoyo/EmpresaPrueba.h"

namespace pruebas {

inline constexpr qint32 kFacturaFace = 100001;

// The Facturae columns and tables on the test company, the company record
// (post code 48005), the customer, the three centres in ORGANISMOS and the
// invoice with its lines.
void PrepararFacturaFace(EmpresaPrueba& empresa);

// Adds a line to the fixture invoice.
void AnadirLineaFace(EmpresaPrueba& empresa, int linea, const QString& articulo, const QString& descripcion,
                     double cantidad, double precio, double descuento, double iva, double re);

// Sets one column of the fixture invoice's header.
void CambiarCabeceraFace(EmpresaPrueba& empresa, const QString& columna, const QVariant& valor);

// Fixture: a fresh company holding the invoice, and the settings of the
// sections face and Firma cleared before and after.
class ConFacturaFace : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;
    static void limpiarAjustes();
};

} // namespace pruebas
