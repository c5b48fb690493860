#pragma once
// Two company files for an article's history, every figure worked out by
// hand (euros with two decimals, two quantity decimals, 166,386 pesetas to
// the euro), the clock on 15-03-2024. The article is TINTE.
//
// 01.MDB, the open company ("1 - Primera"); customer 5 "Lucía", supplier 9
// missing. KIT is a composite holding TINTE × 2 at 3,00.
//   Tickets de Venta   1 20-02-2024  0,5 × 12,10 VAT 21            = 5,00
//                        (taken by a cash closing: it counts)
//                      2 29-02-2024  1 × 12,10 VAT 21, invoiced (linked to invoice 3)
//                      3 10-03-2024  KIT 2 × 20,00
//   Albaranes de Venta 1 05-01-2024  2 × 10,00                      = 20,00
//                      2 06-01-2024  3 × 10,00, invoiced (invoice 2)
//   Facturas de Venta  1 10-01-2024  1,5 × 10,00 less 10 %, customer 5 = 13,50
//                      2 15-01-2024  3 × 10,00                      = 30,00
//                      3 29-02-2024  1 × 10,00                      = 10,00
//                      4 01-03-2024  1 × 1.663,86 pesetas           = 10,00
//   Presupuestos de Venta 1 08-01-2024  4 × 10,00 (listed only)
//   Facturas de Compra 1 02-01-2024  10 × 4,00, supplier 9          = 40,00
//   Albaranes de Compra 1 03-01-2024  2,25 × 4,00                   = 9,00
//                       2 04-01-2024  1 × 4,00, invoiced
//   Notas de Venta     1 12-02-2024  1 × 8,00                       = 8,00
//   Notas de Compra    1 13-02-2024  0,5 × 4,00                     = 2,00
// 02.MDB ("2 - Segunda"), TINTE among its articles:
//   Facturas de Venta  7 20-11-2023  2 × 9,00                       = 18,00
//   Facturas de Compra 7 14-03-2024  4 × 5,00                       = 20,00

#include "apoyo/EmpresaPrueba.h"

#include <QDate>

#include <array>
#include <map>
#include <vector>

namespace pruebas {

// Makes every write of that article's row in the database file fail, as a
// full disk would (through a second connection, behind the layer's back).
void FallarEscrituraArticulo(const QString& fichero, const QString& referencia);

// Every article's stock by reference.
std::map<QString, double> StocksArticulos(dao::Database& bd);
// An article with its description "Artículo " + reference and its stock.
void ArticuloConStock(dao::Database& bd, const QString& ref, bool compuesto, double stock);

class ConHistorialArticulos : public ConEmpresa {
public:
    // A document of a kind with its lines (other histories' fixtures use it too).
    struct LineaDoc {
        QString articulo;
        double cantidad, precio, descuento, iva;
    };
    static void Documento(dao::Database& bd, const QString& clase, int numero, const QDate& fecha,
                          const std::vector<LineaDoc>& lineas, int parte = 0, bool facturado = false, int moneda = 2);

protected:
    void SetUp() override;
    void TearDown() override;
    static void Articulo(dao::Database& bd, const QString& ref, bool compuesto = false);
    // Creates 02.MDB with its rows.
    void segundaEmpresa();
};

} // namespace pruebas
