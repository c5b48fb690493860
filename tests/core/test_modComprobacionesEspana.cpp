/*
 * Table-driven checks of three calculations on Spanish identifiers: the province of a postal code,
 * the letter of a NIF and the two control digits of a bank account. The functions are called with
 * plain values and need no fixture, settings or order of calls. Unusable postal codes and NIFs
 * give an empty optional.
 */
#include "apoyo/ImprimirQt.h"
#include "core/modComprobacionesEspana.h"

#include <gtest/gtest.h>

using namespace brv;

TEST(ComprobacionesEspana, ProvinceFromPostalCode)
{
    // A code that lost its leading zero still works: "8001" reads as 08001, Barcelona. Prefixes
    // 00, 51 and 52 give no province.
    const struct {
        const char* cp;
        std::optional<QString> provincia;
    } casos[] = {
        {"08001", QStringLiteral("Barcelona")}, {"8001", QStringLiteral("Barcelona")},
        {"01001", QStringLiteral("Alava")},     {"15001", QStringLiteral("A Coruña")},
        {"28080", QStringLiteral("Madrid")},    {"50001", QStringLiteral("Zaragoza")},
        {"51001", std::nullopt},                {"52001", std::nullopt},
        {"00100", std::nullopt},                {"", std::nullopt},
        {"abc", std::nullopt},                  {"-8001", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ProvinciaCodigoPostal(QString::fromUtf8(c.cp)), c.provincia) << c.cp;
}

TEST(ComprobacionesEspana, NifLetter)
{
    // The letter comes from the remainder of dividing by 23: 12345678 leaves 14, which is Z, while
    // 0 and 22 are the two ends of the letter table.
    EXPECT_EQ(LetraNif(12345678), QChar('Z'));
    EXPECT_EQ(LetraNif(0), QChar('T'));
    EXPECT_EQ(LetraNif(22), QChar('E'));
    const struct {
        const char* nif;
        std::optional<QString> esperado;
    } casos[] = {
        {"12345678Z", QStringLiteral("12345678Z")},
        {"12345678a", QStringLiteral("12345678Z")},
        {"12345678", QStringLiteral("12345678Z")},
        {"1234567L", QStringLiteral("01234567L")},
        {"01234567L", QStringLiteral("01234567L")},
        {"B12345678", std::nullopt},
        {"x1234567l", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NifEsperado(QString::fromUtf8(c.nif)), c.esperado) << c.nif;
}

TEST(ComprobacionesEspana, AccountControlDigits)
{
    // In "2100 418" the weights 4, 8, 5, 10, 9, 7, 3, 6 give 8+8+28+3+48 = 95. That leaves 7
    // modulo 11, and 11-7 = 4.
    const struct {
        const char* bancoSucursal;
        const char* cuenta;
        const char* dc;
    } casos[] = {
        {"21000418", "0200051332", "45"},
        {"12345678", "1234567890", "06"},
        {"00000000", "0000000000", "00"},
        {"00000002", "0000000000", "10"},  // a first digit of 10 is written 1, of 11 as 0
        {"2100 418", "", "40"},            // blanks and missing digits add nothing
    };
    for (const auto& c : casos)
        EXPECT_EQ(DigitosControlCuenta(QString::fromUtf8(c.bancoSucursal), QString::fromUtf8(c.cuenta)),
                  QString::fromUtf8(c.dc))
            << c.bancoSucursal << ' ' << c.cuenta;
}
