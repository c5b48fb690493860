#pragma once
// Two company files with the documents of customer 7, every figure worked
// out by hand. Euros are the main currency (two decimals), pesetas the other
// (no decimals, 166,386 to the euro); every line is at 0 % VAT so each total
// is quantity × price. The clock is on 15-03-2024.
//
// 01.MDB, the open company ("1 - Primera"), customer 7 "Ana López":
//   invoice 1       10-01-2024  100,00
//   invoice 2       20-02-2024   50,00
//   note 1          05-02-2024   40,00
//   quote 1         01-03-2024   50,00 (listed, never owed)
//   ticket 1        15-12-2023   30,00  handed 50 (the change went back): paid 30
//   ticket 2        10-01-2024   30,00  handed 10: paid 10, owes 20
//   ticket 3        02-03-2024   30,00  handed nothing (no value stored): owes 30
//   ticket 4        03-03-2024   1.664 pts = 10,00 €, handed 1.664 pts = 10,00 €: paid
//   receipt 1       due 10-02-2024  100,00 paid
//   receipt 2       due 20-03-2024   50,00 pending
//   note payment 1  due 05-02-2024  6.655 pts = 40,00 € paid
//   ticket 5 of customer 8, 01-03-2024, 99,00 (never the customer's)
// 02.MDB ("2 - Segunda"), customer 7:
//   invoice 5       01-03-2024   20,00
//   ticket 9        11-11-2023   12,00  handed 12: paid

#include "apoyo/EmpresaPrueba.h"

#include <QDate>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pruebas {

// The open company of the histories' fixtures: the clock on 15-03-2024,
// euros with two decimals and pesetas without, the four VAT rates, and the
// company record "1 - Primera".
void EmpresaHistorialEuros(EmpresaPrueba& empresa);
// How many rows the table holds.
qint64 FilasTabla(dao::Database& bd, const QString& tabla);

// A value that the customer and supplier records refuse to store: the
// field (by its index in bdCampo, the same in both windows), what is typed
// and a part of the refusal. The account is 2100 0418 45 0200051332.
struct CasoRechazoPersona {
    const char* nombre;
    int campo;
    const char* valor;
    const char* mensaje;
};
const std::vector<CasoRechazoPersona>& CasosRechazoPersona();
std::string NombreCasoRechazo(const ::testing::TestParamInfo<CasoRechazoPersona>& caso);

class ConClientes : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    // A document of one line at 0 % VAT.
    static void Documento(dao::Database& bd, const QString& clase, int numero, int cliente, const QDate& fecha,
                          double cantidad, double precio, int moneda = 2, const QVariant& entrega = QVariant(0.0));
    static void Efecto(dao::Database& bd, const QString& tabla, int numero, int cliente, const QDate& vencimiento,
                       const QString& estado, double importe, int moneda = 2);
    static void Cliente(dao::Database& bd, int codigo, const QString& nombre, const QString& nif = QString());
    void segundaEmpresa();
    // How many rows the table holds.
    qint64 filas(const QString& tabla);
};

} // namespace pruebas
