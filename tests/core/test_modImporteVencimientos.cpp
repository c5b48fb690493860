/*
 * Pins two routines by tables of inputs and exact results: one spells an amount in Spanish words,
 * the other shifts a due date onto agreed payment days. Each loop prints the failing row's inputs.
 * Expected texts are compared character by character, so leading and double blanks count.
 */
#include "apoyo/ImprimirQt.h"
#include "core/modImporteVencimientos.h"

#include <gtest/gtest.h>

using namespace brv;

TEST(ImporteEnLetra, WordsAcrossTheBoundaries)
{
    // "UN" and "MIL" bring their own leading blank, so 101 reads "CIENTO  UN" with two. At 1e12
    // the words give way to digits grouped by dots.
    const struct {
        // A double holds 16777217 (2^24 + 1) exactly, which a float cannot. 1.005 is stored
        // slightly below its written value and must still round up to one cent.
        double importe;
        // Millions stay masculine even in currency 1: 1000000 gives "UN MILLON", while 200 gives
        // "DOSCIENTAS".
        int moneda;
        const char* esperado;
    } casos[] = {
        {0, 2, "CERO EUROS"},
        {1, 2, " UN EUROS"},
        {12, 2, "DOCE EUROS"},
        {15, 2, "QUINCE EUROS"},
        {16, 2, "DIECISEIS EUROS"},
        {10, 2, "DIEZ EUROS"},
        {20, 2, "VEINTE EUROS"},
        {21, 2, "VEINTI UN EUROS"},
        {35, 2, "TREINTA Y CINCO EUROS"},
        {99, 2, "NOVENTA Y NUEVE EUROS"},
        {100, 2, "CIEN EUROS"},
        {101, 2, "CIENTO  UN EUROS"},
        {115, 2, "CIENTO QUINCE EUROS"},
        {999, 2, "NOVECIENTOS NOVENTA Y NUEVE EUROS"},
        {1000, 2, " MIL  EUROS"},
        {1001, 2, " MIL  UN EUROS"},
        {2500, 2, "DOS MIL QUINIENTOS  EUROS"},
        {21000, 2, "VEINTIUN MIL  EUROS"},
        {100000, 2, "CIEN MIL  EUROS"},
        {1000000, 2, "UN MILLON  EUROS"},
        {2000000, 2, "DOS MILLONES  EUROS"},
        {1001000, 2, "UN MILLON  MIL  EUROS"},
        {1000000000, 2, " MIL  MILLONES  EUROS"},
        {21000000000.0, 2, "VEINTIUN MIL  MILLONES  EUROS"},
        // Whole parts past single precision keep every unit.
        {16777217, 2, "DIECISEIS MILLONES SETECIENTOS SETENTA Y SIETE MIL DOSCIENTOS DIECISIETE EUROS"},
        // Cents.
        {12.50, 2, "DOCE EUROS CINCUENTA CENTIMOS"},
        {0.50, 2, "CERO EUROS CINCUENTA CENTIMOS"},
        {12.01, 2, "DOCE EUROS  UN CENTIMOS"},
        {1000.16, 2, " MIL  EUROS DIECISEIS CENTIMOS"},
        {5.001, 2, "CINCO EUROS CERO CENTIMOS"},
        {1.005, 2, " UN EUROS  UN CENTIMOS"},
        // A fraction that rounds up to a whole unit raises the whole part.
        {5.999, 2, "SEIS EUROS CERO CENTIMOS"},
        // Currency 1 takes feminine hundreds and units.
        {200, 1, "DOSCIENTAS  PESETAS"},
        {1, 1, " UNA PESETAS"},
        {1000000, 1, "UN MILLON  PESETAS"},
        {-5, 2, "MENOS CINCO EUROS"},
        {1e12, 2, "1.000.000.000.000 EUROS"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ImporteEnLetra(c.importe, c.moneda), QString::fromUtf8(c.esperado)) << c.importe;
}

// The date moves forward, never back, and stays put if it already falls on a payment day.
TEST(AjustarVencimientoDiasPago, MovesOntoThePaymentDays)
{
    // Zero means the day is unused. Once both days have passed, dia1 of the next month is taken,
    // so 25 March gives 5 April for 5 and 20, but 20 April for 20 and 5.
    const struct {
        QDate vence;
        int dia1, dia2;
        QDate esperada;
    } casos[] = {
        {{2024, 3, 5}, 5, 20, {2024, 3, 5}},
        {{2024, 3, 10}, 5, 20, {2024, 3, 20}},
        {{2024, 3, 25}, 5, 20, {2024, 4, 5}},
        {{2024, 12, 25}, 5, 20, {2025, 1, 5}},
        {{2024, 3, 10}, 20, 5, {2024, 3, 20}},
        {{2024, 3, 25}, 20, 5, {2024, 4, 20}},
        {{2024, 3, 10}, 15, 0, {2024, 3, 15}},
        {{2024, 3, 10}, 0, 15, {2024, 3, 15}},
        {{2024, 3, 20}, 0, 15, {2024, 4, 15}},
        // A day the month lacks gives the 28th, in a leap year too.
        {{2024, 4, 10}, 31, 0, {2024, 4, 28}},
        {{2024, 2, 10}, 30, 0, {2024, 2, 28}},
        {{2023, 2, 10}, 30, 0, {2023, 2, 28}},
        {{2024, 1, 31}, 30, 0, {2024, 2, 28}},
        {{2024, 3, 10}, 0, 0, {2024, 3, 10}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AjustarVencimientoDiasPago(c.vence, c.dia1, c.dia2), c.esperada)
            << c.vence.toString(Qt::ISODate).toStdString() << ' ' << c.dia1 << ' ' << c.dia2;
}
