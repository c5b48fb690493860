#include "apoyo/ImprimirQt.h"
#include "schema/iban.h"

#include <gtest/gtest.h>

using brv::CalcularControlIban;

TEST(ControlIban, ChecksDigitsAsTheBanksDo)
{
    struct Caso { const char* cuenta; const char* pais; const char* control; };
    const Caso casos[] = {
        {"21000418450200051332", "ES", "ES91"},
        {"2100 0418 4502 0005 1332", "es", "ES91"},   // blanks and letter case do not matter
        {"00000000000000000010", "ES", "ES06"},       // a check below 10 keeps its zero
        {"", "ES", ""},                               // no account, no check
        {"    ", "ES", "ES82"},                       // blanks only: the country alone
        {"1E20", "ES", "ZZZZ"},                       // an exponent overflows the reading
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CalcularControlIban(c.cuenta, c.pais), QString(c.control)) << c.cuenta << " " << c.pais;
}

TEST(ControlIban, NoCountryGivesTheTwoDigitsAlone)
{
    const QString r = CalcularControlIban("21000418450200051332", "");
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].isDigit() && r[1].isDigit());
    EXPECT_NE(r, "91"); // the country's letters count in the check
}

TEST(ControlIban, ATrailingBlankOfTheCountryCountsAsACharacter)
{
    const QString r = CalcularControlIban("21000418450200051332", "ES ");
    EXPECT_TRUE(r.startsWith("ES ")) << r.toStdString();
    EXPECT_NE(r, "ES 91");
}
