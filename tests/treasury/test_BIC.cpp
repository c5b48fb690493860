// The lookups by entity code on the table the upgrade step fills, and the
// forms an entity code and a BIC must have to be stored.

#include "apoyo/EmpresaPrueba.h"
#include "apoyo/ImprimirQt.h"
#include "core/ModGlobales.h"
#include "platform/Errores.h"
#include "schema/Pasos.h"
#include "treasury/BIC.h"

#include <gtest/gtest.h>

using namespace brv;

// Checks the two lookups against a real company database, and the two form checks on plain strings
// with no database. The fixture opens the company and then runs the upgrade step, so its tests
// read the rows every company receives and add their own only where needed. A separate test opens
// a company without that step, to tell a missing table from an unknown code. The form tests share
// no state and can run in any order.
class BuscarEntidad : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        comprueba_campos7(); // the table as every company gets it
    }
};

TEST_F(BuscarEntidad, FindsTheBicAndNameByTheWholeCode)
{
    struct Caso { const char* nombre; const char* codigo; bool conX; const char* bic; const char* banco; };
    // The flag only decides what BuscarBic gives for a code it doesn't find: eleven X or an empty
    // string. Codes are matched as given, so "49" is not padded to "0049".
    const Caso casos[] = {
        {"known entity, trailing blank kept", "2100", false, "CAIXESBBXXX", "CAIXABANK, S.A. "},
        {"unknown entity with placeholder", "9999", true, "XXXXXXXXXXX", ""},
        {"unknown entity without placeholder", "9999", false, "", ""},
        {"code without its leading zeros", "49", false, "", ""},
        {"empty code", "", true, "XXXXXXXXXXX", ""},
        {"quote in the code", "21'0", false, "", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(BuscarBic(c.codigo, c.conX), QString(c.bic)) << c.nombre;
        EXPECT_EQ(NombreBanco(c.codigo), QString::fromUtf8(c.banco)) << c.nombre;
    }
    EXPECT_EQ(BuscarBic("0049", false).size(), 11); // the four-digit code does find it
}

TEST_F(BuscarEntidad, ABankKeptWithoutNameHasNoName)
{
    empresa->bd().Execute("INSERT INTO [BIC] ([NRBE],[Bic]) VALUES ('9998','ABCDESMMXXX')");
    EXPECT_EQ(NombreBanco("9998"), "");
    EXPECT_EQ(BuscarBic("9998", true), "ABCDESMMXXX");
}

TEST(BuscarEntidadSinTabla, AMissingTableIsAnErrorNotAnEmptyAnswer)
{
    // Without the upgrade step there is no table; an empty answer here would pass for an unknown
    // entity.
    pruebas::EmpresaPrueba empresa;
    EXPECT_THROW(BuscarBic("2100", false), std::exception);
    EXPECT_THROW(NombreBanco("2100"), std::exception);
}

TEST(FormaBancaria, EntityCodesAreFourDigits)
{
    struct Caso { const char* nombre; const char* codigo; bool valido; };
    const Caso casos[] = {
        {"four digits", "0049", true},
        {"short", "49", false},
        {"long", "00049", false},
        {"letter", "004A", false},
        {"blank", "004 ", false},
        {"empty", "", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(EsEntidadBancaria(c.codigo), c.valido) << c.nombre;
}

TEST(FormaBancaria, BicsFollowIso9362)
{
    // Bank: 4 letters; country: 2 letters; location: 2 letters or digits;
    // branch: 3 letters or digits, optional.
    struct Caso { const char* nombre; const char* bic; bool valido; };
    // The placeholder has eleven letters and so fits the pattern: it needs a refusal of its own.
    const Caso casos[] = {
        {"eleven characters", "CAIXESBBXXX", true},
        {"eight characters", "CAIXESBB", true},
        {"digit in the location", "UCJAES2MXXX", true},
        {"digits in the branch", "BCOEESMM056", true},
        {"placeholder", "XXXXXXXXXXX", false},
        {"lower case", "caixesbbxxx", false},
        {"ten characters", "CAIXESBBXX", false},
        {"digit in the bank", "CA1XESBBXXX", false},
        {"digit in the country", "CAIXE5BBXXX", false},
        {"punctuation", "CAIXESBB-XX", false},
        {"empty", "", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(EsBic(c.bic), c.valido) << c.nombre;
}
