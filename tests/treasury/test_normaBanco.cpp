// The bank file's texts: cleaning, right padding, the SEPA character set,
// and the IBAN and creditor-identifier check digits against the MOD 97-10
// rule worked by hand.

#include "apoyo/ImprimirQt.h"
#include "platform/Errores.h"
#include "schema/iban.h"
#include "treasury/normaBanco.h"

#include <gtest/gtest.h>

using namespace brv;

// The number under the remainder has 26 digits (20 of account, 4 for ES, 2 zeros), more than a
// 64-bit integer holds, so it cannot be computed in one plain integer division.
TEST(ControlIbanIso, MatchesTheMod97RuleWorkedByHand)
{
    // ISO 13616: account, then the country's letters (E=14, S=28) and "00";
    // the whole number mod 97, then 98 minus it.
    struct Caso { const char* nombre; const char* cuenta; const char* prefijo; };
    const Caso casos[] = {
        // 21000418450200051332142800 mod 97 = 7; 98 - 7 = 91
        {"caixabank account", "21000418450200051332", "ES91"},
        // 00000000000000000010142800 mod 97 = 92; 98 - 92 = 6, written 06
        {"check below ten", "00000000000000000010", "ES06"},
        // 20770024003102575766142800 mod 97 = 22; 98 - 22 = 76
        {"other entity", "20770024003102575766", "ES76"},
        // 21000813610123456789142800 mod 97 = 19; 98 - 19 = 79
        {"other branch", "21000813610123456789", "ES79"},
        // 00491500051234567892142800 mod 97 = 38; 98 - 38 = 60
        {"leading zeros of the entity", "00491500051234567892", "ES60"},
    };
    // The whole prefix is compared, so a check under ten must keep its zero: ES6 in place of ES06
    // would fail here. The row's name goes into the message because the rows share one assertion.
    for (const Caso& c : casos)
        EXPECT_EQ(CalcularControlIban(c.cuenta, "ES"), QString(c.prefijo)) << c.nombre;
}

// A prefix passes with two capital letters followed by two digits. Length alone is not enough:
// ZZZZ also has four characters, and accepting it would let a failed calculation be stored as if
// it were a real check.
TEST(ControlIbanIso, OnlyAWholePrefixMayBeStored)
{
    struct Caso { const char* nombre; const char* prefijo; bool valido; };
    const Caso casos[] = {
        {"country and check", "ES91", true},
        {"failure mark", "ZZZZ", false},
        {"check without its country", "91", false},
        {"country with a blank", "ES 9", false},
        {"lower-case country", "es91", false},
        {"empty", "", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(EsPrefijoIban(c.prefijo), c.valido) << c.nombre;
}

// The result is the country, two check digits, the business code and the tax number filled with
// one zero when short. Only the tax number and the country enter the check, with letters turned
// into numbers from A=10 to Z=35; that is why the codes 000 and ABC both give 97.
TEST(IdentificadorAcreedor, BuildsTheCheckOverTheTaxNumberAndCountry)
{
    struct Caso { const char* nombre; const char* nif; const char* comercial; const char* pais; bool separadores; const char* esperado; };
    // Empty input gives an empty answer, but a number that is empty only after cleaning still goes
    // through the calculation, so the two cases must stay apart. A character outside the plain
    // letters and digits that survives the cleaning gives ZZZZ, with no partial identifier.
    const Caso casos[] = {
        // B=11: 1112345678 + 142800; mod 97 = 1; 98 - 1 = 97
        {"compact form", "B12345678", "000", "ES", false, "ES97000B12345678"},
        {"display form", "B12345678", "000", "ES", true, "ES97-000-B12345678"},
        {"punctuation and case cleaned", "b-12.345.678", "000", "es", false, "ES97000B12345678"},
        // 01234567L -> 01234567 21 142800; mod 97 = 9; 98 - 9 = 89
        {"short number gets one zero", "1234567L", "000", "ES", false, "ES8900001234567L"},
        {"business code outside the check", "B12345678", "ABC", "ES", true, "ES97-ABC-B12345678"},
        // 12345678 35 142800 mod 97 = 40; 98 - 40 = 58
        {"personal tax number", "12345678Z", "000", "ES", false, "ES5800012345678Z"},
        // 10 58818501 142800 mod 97 = 68; 98 - 68 = 30
        {"company tax number", "A58818501", "000", "ES", false, "ES30000A58818501"},
        {"empty tax number", "", "000", "ES", false, ""},
        // Cleans to "", becomes "0": 0142800 mod 97 = 16 (97 x 1472 = 142784); 98 - 16 = 82
        {"only removable characters", "-.-", "000", "ES", false, "ES820000"},
        {"accented letter refused", "B1234567Ñ", "000", "ES", false, "ZZZZ"},
        {"underscore refused", "B1234_678", "000", "ES", false, "ZZZZ"},
    };
    // The tax number is decoded from UTF-8 so that Ñ arrives as one letter; the refusal is then
    // about that letter and not about two stray bytes.
    for (const Caso& c : casos)
        EXPECT_EQ(CalcularIdentificadorAcreedor(QString::fromUtf8(c.nif), c.comercial, c.pais, c.separadores),
                  QString(c.esperado))
            << c.nombre;
}

// The substitution list is read in pairs, the character to find and then its replacement. With the
// list abc, abcab first becomes bbcbb through the pair a, b; the c left without a partner is then
// removed, which gives bbbb.
TEST(NormalizarTexto, RemovesSubstitutesFoldsAndTrims)
{
    struct Caso { const char* nombre; const char* texto; qint16 modo; const char* quitar; const char* sustituir; const char* esperado; };
    const Caso casos[] = {
        {"n-tilde before upper case", "Piñón", kMayusculas, "", "ÑNñnÇCçc", "PINÓN"},
        {"typed identifier", "ES97-000-B12345678", kMismoCaso, " -/", "", "ES97000B12345678"},
        {"odd list removes its last", "abcab", kMismoCaso, "", "abc", "bbbb"},
        {"case kept, outer blanks trimmed", "  Salón  Ana  ", kMismoCaso, "", "", "Salón  Ana"},
        {"lower case", "SALÓN", kMinusculas, "", "", "salón"},
        {"tax number list", " b-12.345.678 ", kMayusculas, " ?/-?:().,'+?.", "", "B12345678"},
    };
    // Only the outer blanks are trimmed, so the two blanks inside a name stay unless the removal
    // list contains a blank.
    for (const Caso& c : casos)
        EXPECT_EQ(NormalizarTexto(QString::fromUtf8(c.texto), c.modo, QString::fromUtf8(c.quitar),
                                  QString::fromUtf8(c.sustituir)),
                  QString::fromUtf8(c.esperado))
            << c.nombre;
}

// The í has no pair in this list, so it keeps its accent and comes out as Í. Plain letters for the
// bank need TextoSepa as well.
TEST(NormalizarTexto, LegalNameWithTheCallersList)
{
    // The list changes ñ to n before the upper case, so the Ñ never appears.
    EXPECT_EQ(NormalizarTexto(QString::fromUtf8("Peluquería Muñoz"), kMayusculas, "", QString::fromUtf8("ÑNñnÇCçc")),
              QString::fromUtf8("PELUQUERÍA MUNOZ"));
}

// The filler is repeated once per missing character, whatever its own length. AB to width 5 lacks
// 3, so xy is added three times and the result has 8 characters; the width is exact only with a
// one-character filler.
TEST(RellenarDerecha, PadsWithTheWholeFillerAndNeverCuts)
{
    struct Caso { const char* nombre; const char* texto; qint16 largo; const char* relleno; const char* esperado; };
    const Caso casos[] = {
        {"two blanks", "ABC", 5, " ", "ABC  "},
        {"longer text kept", "ABCDEFG", 5, " ", "ABCDEFG"},
        {"two-character filler", "AB", 5, "xy", "ABxyxyxy"},
        {"empty filler", "AB", 5, "", "AB"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RellenarDerecha(c.texto, c.largo, c.relleno), QString(c.esperado)) << c.nombre;
}

TEST(RellenarDerecha, ADifferenceBeyondSixteenBitsIsAnError)
{
    // The width less the length is 0 - 40000 = -40000, below the -32768 that sixteen bits can
    // hold. A small negative difference, such as 5 - 7 = -2, is no error and returns the text as
    // it was.
    const QString largo(40000, QLatin1Char('a'));
    EXPECT_THROW(RellenarDerecha(largo, 0, " "), ErrorNumerado);
}

// Accented letters are replaced by their plain letter, while symbols outside the set vanish
// without a blank in their place. Removing the & from "Salón & Co." therefore leaves its two
// blanks side by side. The width is an upper limit: shorter texts are not padded.
TEST(TextoSepa, KeepsTheBankCharacterSetAndTheWidth)
{
    struct Caso { const char* nombre; const char* texto; int ancho; const char* esperado; };
    const Caso casos[] = {
        {"accents and tildes lose their marks", "Peluquería Muñoz Çà", 70, "Peluqueria Munoz Ca"},
        {"other symbols left out", "Salón & Co. 50% «Ana»", 70, "Salon  Co. 50 Ana"},
        {"allowed punctuation kept", "A/B-C?D:E(F).G,H'I+J", 70, "A/B-C?D:E(F).G,H'I+J"},
        {"cut to the width", "Remesa 20240305", 6, "Remesa"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoSepa(QString::fromUtf8(c.texto), c.ancho), QString::fromUtf8(c.esperado)) << c.nombre;
}
