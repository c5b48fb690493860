// The checks of a customer's (or an employee's) record before it is stored:
// tax identifications by the Spanish rules, the bank account's control
// digits, the IBAN prefix against its account and the form of a BIC. The
// valid examples are worked out by hand from the rules (or are the
// published examples of the rules); each invalid one changes one character.

#include "masters/ComprobacionesFicha.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

struct CasoIdentificacion {
    const char* nombre;
    const char* identificacion;
    ClaseIdentificacion clase;
    bool valida;
};

class Identificaciones : public ::testing::TestWithParam<CasoIdentificacion> {};

TEST_P(Identificaciones, AreToldApartAndCheckedByTheirControlCharacter)
{
    const CasoIdentificacion& c = GetParam();
    EXPECT_EQ(ClasificarIdentificacion(QString::fromUtf8(c.identificacion)), c.clase);
    EXPECT_EQ(ErrorIdentificacionFiscal(QString::fromUtf8(c.identificacion)).isEmpty(), c.valida);
}

// 12345678 mod 23 = 14 → Z; 1234567 mod 23 = 19 → L; X1234567: 01234567
// mod 23 = 19 → L; Y1234567: 11234567 mod 23 = 10 → X.
// B1234567: odd places 1,3,5,7 doubled 2,6,10,14 → 2+6+1+5 = 14, even 2+4+6
// = 12, 26 → control 4 (letter D); A58818501: 1+7+7+0 + 8+1+5 = 29 → 1.
INSTANTIATE_TEST_SUITE_P(
    Espanolas, Identificaciones,
    ::testing::Values(
        CasoIdentificacion{"NifConSuLetra", "12345678Z", ClaseIdentificacion::Nif, true},
        CasoIdentificacion{"NifEnMinusculasConGuion", "12345678-z", ClaseIdentificacion::Nif, true},
        CasoIdentificacion{"NifConOtraLetra", "12345678A", ClaseIdentificacion::Nif, false},
        CasoIdentificacion{"NifCortoSeRellena", "1234567L", ClaseIdentificacion::Nif, true},
        CasoIdentificacion{"NieX", "X1234567L", ClaseIdentificacion::Nie, true},
        CasoIdentificacion{"NieY", "Y1234567X", ClaseIdentificacion::Nie, true},
        CasoIdentificacion{"NieConOtraLetra", "X1234567T", ClaseIdentificacion::Nie, false},
        CasoIdentificacion{"CifSociedadLimitadaConCifra", "B12345674", ClaseIdentificacion::Cif, true},
        CasoIdentificacion{"CifSociedadLimitadaConLetra", "B1234567D", ClaseIdentificacion::Cif, false},
        CasoIdentificacion{"CifSociedadAnonima", "A58818501", ClaseIdentificacion::Cif, true},
        CasoIdentificacion{"CifConOtraCifra", "A58818502", ClaseIdentificacion::Cif, false},
        CasoIdentificacion{"CifOrganismoConLetra", "P1234567D", ClaseIdentificacion::Cif, true},
        CasoIdentificacion{"CifOrganismoConCifra", "P12345674", ClaseIdentificacion::Cif, false},
        CasoIdentificacion{"CifAsociacionDeCualquierForma", "G12345674", ClaseIdentificacion::Cif, true},
        CasoIdentificacion{"DocumentoExtranjeroNoSeComprueba", "FR12345678901", ClaseIdentificacion::Otra, true},
        CasoIdentificacion{"Vacio", "", ClaseIdentificacion::Vacia, true}),
    [](const ::testing::TestParamInfo<CasoIdentificacion>& i) { return std::string(i.param.nombre); });

// The account 2100 0418 45 0200051332 and its IBAN ES91 are the published
// example of both rules. By hand: 00 2100 0418 with the weights 1, 2, 4, 8,
// 5, 10, 9, 7, 3, 6 adds 95, 11 − 95 mod 11 = 4; 0200051332 adds 105, 11 −
// 105 mod 11 = 5: DC 45.
const CuentaBancaria kCuentaEjemplo{QStringLiteral("2100"), QStringLiteral("0418"), QStringLiteral("45"),
                                    QStringLiteral("0200051332")};

struct CasoCuenta {
    const char* nombre;
    CuentaBancaria cuenta;
    bool valida;
};

class Cuentas : public ::testing::TestWithParam<CasoCuenta> {};

TEST_P(Cuentas, NeedEveryPartAndTheirControlDigits)
{
    EXPECT_EQ(ErrorCuentaBancaria(GetParam().cuenta).isEmpty(), GetParam().valida);
}

INSTANTIATE_TEST_SUITE_P(
    Bancarias, Cuentas,
    ::testing::Values(
        CasoCuenta{"Ejemplo", kCuentaEjemplo, true},
        CasoCuenta{"DigitosCambiados", {"2100", "0418", "54", "0200051332"}, false},
        CasoCuenta{"SinNumeroNiDigitos", {"2100", "0418", "", ""}, true},
        CasoCuenta{"NumeroCorto", {"2100", "0418", "45", "020005133"}, false},
        CasoCuenta{"DigitosSinNumero", {"2100", "0418", "45", ""}, false},
        CasoCuenta{"LetrasEnLaSucursal", {"2100", "04A8", "45", "0200051332"}, false}),
    [](const ::testing::TestParamInfo<CasoCuenta>& i) { return std::string(i.param.nombre); });

TEST(DigitosDeControl, TypedDigitsAreNeverReplacedUnasked)
{
    EXPECT_EQ(DigitosControlDe(kCuentaEjemplo), QStringLiteral("45"));
    EXPECT_EQ(DecidirDigitosControl(QString(), QStringLiteral("45")), AccionDigitosControl::Escribir);
    EXPECT_EQ(DecidirDigitosControl(QStringLiteral("45"), QStringLiteral("45")), AccionDigitosControl::Correctos);
    EXPECT_EQ(DecidirDigitosControl(QStringLiteral("54"), QStringLiteral("45")), AccionDigitosControl::Distintos);
    // An account that is not whole gives nothing to compare with.
    EXPECT_EQ(DigitosControlDe({"2100", "0418", "", "123"}), QString());
    EXPECT_EQ(DecidirDigitosControl(QStringLiteral("54"), QString()), AccionDigitosControl::SinCalculo);
}

struct CasoIban {
    const char* nombre;
    const char* iban;
    CuentaBancaria cuenta;
    bool valido;
};

class Ibanes : public ::testing::TestWithParam<CasoIban> {};

TEST_P(Ibanes, AreAWholePrefixOfTheirOwnAccount)
{
    EXPECT_EQ(ErrorIban(QString::fromUtf8(GetParam().iban), GetParam().cuenta).isEmpty(), GetParam().valido);
}

INSTANTIATE_TEST_SUITE_P(
    Prefijos, Ibanes,
    ::testing::Values(CasoIban{"Ejemplo", "ES91", kCuentaEjemplo, true},
                      CasoIban{"Vacio", "", kCuentaEjemplo, true},
                      CasoIban{"OtrosDigitos", "ES92", kCuentaEjemplo, false},
                      CasoIban{"MarcaDeFallo", "ZZZZ", kCuentaEjemplo, false},
                      CasoIban{"DigitosSinPais", "91", kCuentaEjemplo, false},
                      CasoIban{"SinCuenta", "ES91", {"2100", "0418", "", ""}, false}),
    [](const ::testing::TestParamInfo<CasoIban>& i) { return std::string(i.param.nombre); });

TEST(Bics, TakeTheFormOfIso9362AndNeverThePlaceholder)
{
    const std::pair<const char*, bool> casos[] = {
        {"CAIXESBBXXX", true}, {"CAIXESBB", true},   {"", true},          {"XXXXXXXXXXX", false},
        {"CAIXES", false},     {"CAIXESBBXX", false}, {"1AIXESBBXXX", false}};
    for (const auto& [bic, valido] : casos)
        EXPECT_EQ(ErrorBic(QString::fromLatin1(bic)).isEmpty(), valido) << bic;
}

} // namespace
