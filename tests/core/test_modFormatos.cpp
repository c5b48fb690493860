/*
 * Checks how values become text and text becomes values under the company's format settings.
 * Formatting, rounding, amounts in words and reading back are tested against each other, because a
 * figure must mean the same on each of these paths. The settings are one shared object that tests
 * change in place, so the fixture restores it before and after each test. Further tables cover
 * dates, typed figures with bounds, numbers taken out of display texts and the order of values in
 * a sorted column.
 */
#include "apoyo/ImprimirQt.h"
#include "core/AjustesFormato.h"
#include "core/LimitesValores.h"
#include "core/Reloj.h"
#include "core/modFormatos.h"
#include "core/modImporteVencimientos.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"

#include <QCollator>
#include <QLocale>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <optional>

using namespace brv;

namespace {

// Puts the program's default format settings back around each test.
class Formatos : public ::testing::Test {
protected:
    void SetUp() override { reiniciar(); }
    void TearDown() override { reiniciar(); }
    static void reiniciar()
    {
        // The order matters: the separators are loaded according to this saved setting, so it is
        // deleted first. The default object is assigned before loading, as it would otherwise
        // overwrite the separators just loaded.
        BorrarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("NoConfiguracionRegional"));
        AjustesFormato() = AjustesFormatoEmpresa();
        CargarSeparadoresRegionales();
    }
};

struct CasoFormato {
    // The type held here decides as much as the kind does: int 5 with kind 3 shows "5", while
    // double 1.5 with the same kind shows "1,500".
    QVariant valor;
    // Empty means that no kind was given, which is not the same as kind 0: 1234.56 with kind 0
    // shows "1.235".
    std::optional<int> tipo;
    // Minimum number of digits for whole-number types, with 0 for no request. Kind 99 then pads to
    // five, so 42 gives "00042". The sign is not counted, as -42 gives "-00042", and longer
    // numbers are never cut.
    int digitos;
    QString esperado;
};

// GoogleTest finds this overload by argument lookup and uses it in failure messages, where the
// type and kind tell apart rows with equal values.
void PrintTo(const CasoFormato& c, std::ostream* os)
{
    *os << c.valor.typeName() << ' ' << c.valor.toString().toStdString() << " tipo "
        << (c.tipo ? std::to_string(*c.tipo) : std::string("-")) << " digitos " << c.digitos;
}

} // namespace

TEST_F(Formatos, ValuesShowByTypeKindAndDigitCount)
{
    AjustesFormato().NumDecimalesCantidades = 3;
    // Kind 9 shows from two to six decimals: 2 gives "2,00" and 0.1234567 gives "0,123457". A
    // float must be read by its own short decimal form; widened to double, 166.386f would show as
    // "166,386002". A negative that rounds to nothing loses its sign, so -0.004 gives "0,00".
    // Dates drop their time, and the zero date, invalid dates and null values give an empty text.
    // Text passes through untouched, even with a numeric kind.
    const CasoFormato casos[] = {
        // The worked examples.
        {1234.5, 2, 0, "1.234,50"},
        {1234.5, 1, 0, "1.235"},
        {1234.0f, {}, 0, "1.234"},
        {0.75f, {}, 0, "0,75"},
        {166.386, 9, 0, "166,386"},
        {166.386f, 9, 0, "166,386"},
        {2.0f, 9, 0, "2,00"},
        {42, 99, 0, "00042"},
        {123456, 99, 0, "123456"},
        {-42, 99, 0, "-00042"},
        {42, 99, 3, "042"},
        {5, 3, 0, "5"},
        {1234.6f, 99, 0, "1.235"},
        // Whole-number types: plain digits, padded only when asked.
        {0, {}, 0, "0"},
        {-1234567, {}, 0, "-1234567"},
        {qint64(7), {}, 3, "007"},
        {12, 2, 6, "000012"},
        // Fractions: company decimals, halves away from zero at the digits shown.
        {2.675, 2, 0, "2,68"},
        {1.005, 2, 0, "1,01"},
        {-2.5, 1, 0, "-3"},
        {-0.004, 2, 0, "0,00"},
        {999.995, 2, 0, "1.000,00"},
        {-1234567.891, 2, 0, "-1.234.567,89"},
        {1.5, 3, 0, "1,500"},
        {2.5, 6, 0, "3"},
        {1234.56, 0, 0, "1.235"},
        {0.1234567, 9, 0, "0,123457"},
        {1e15, 2, 0, "1.000.000.000.000.000,00"},
        // No kind: shortest form of a fraction, grouped whole values.
        {0.1 + 0.2, {}, 0, "0,3"},
        {1.0 / 3.0, {}, 0, "0,333333333333333"},
        {1234567.25, {}, 0, "1234567,25"},
        {0.001234f, {}, 0, "0,001234"},
        {33.339996f, 2, 0, "33,34"},
        {2500000.0, {}, 0, "2.500.000"},
        // Dates, text, flags, nothing.
        {QDate(2024, 3, 5), {}, 0, "05-03-2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(10, 30)), 2, 4, "05-03-2024"},
        {FechaCero(), {}, 0, ""},
        {QDateTime(FechaCero(), QTime(0, 0)), {}, 0, ""},
        {QDate(), {}, 0, ""},
        {QStringLiteral("1234.5"), 2, 0, "1234.5"},
        {true, {}, 0, "Si"},
        {false, 2, 0, "No"},
        {QVariant(), 2, 0, ""},
        {QVariant(QMetaType::fromType<int>()), 99, 0, ""},  // an empty whole-number field
        {QVariant(QMetaType::fromType<double>()), 2, 0, ""},
        {QDate(987, 12, 31), {}, 0, "31-12-0987"},
        {QVariant::fromValue<uchar>(200), 99, 0, "200"},
    };
    for (const CasoFormato& c : casos)
        EXPECT_EQ(FormatearValor(c.valor, c.tipo, c.digitos), c.esperado) << ::testing::PrintToString(c);
}

TEST_F(Formatos, CompanyWithoutPesetaDecimalsShowsNoSeparator)
{
    // Kind 1 takes its decimals from this setting at each call. With 0 the decimal separator goes
    // too, so the text is "1.235" and not "1.235,".
    AjustesFormato().NumDecimalesPesetas = 0;
    EXPECT_EQ(FormatearValor(1234.5, 1), QStringLiteral("1.235"));
    AjustesFormato().NumDecimalesPesetas = 2;
    EXPECT_EQ(FormatearValor(1234.5, 1), QStringLiteral("1.234,50"));
}

TEST_F(Formatos, FormattedAmountsReadBackAsShown)
{
    AjustesFormato().NumDecimalesCantidades = 3;
    AjustesFormato().NumDecimalesCantidadTicket = 1;
    const double valores[] = {0.0, 0.005, 1.005, 12.345, -987654.321, 1234567.891, 2.675};
    // For kind 2, 1.005 shows as "1,01" and must read back as 1.01, the same value Redondear gives
    // for that kind's decimals.
    for (int tipo = 1; tipo <= 6; ++tipo)
        for (double v : valores)
            EXPECT_DOUBLE_EQ(ConvertirTextoADouble(FormatearValor(v, tipo)), Redondear(v, DecimalesDeTipo(tipo)))
                << v << " tipo " << tipo;
}

TEST_F(Formatos, UsersOwnLocaleWhenRegionalSettingsAreKept)
{
    // "Si" keeps the user's locale, while "No" goes back to the Spanish point and comma. The saved
    // value takes effect through CargarSeparadoresRegionales, so that call follows each save.
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("NoConfiguracionRegional"), QStringLiteral("Si"));
    CargarSeparadoresRegionales();
    const QLocale local = QLocale::system();
    EXPECT_EQ(AjustesFormato().separadorDecimal, local.decimalPoint().at(0));
    // A null separator stands for no grouping. It needs its own branch because a QString made from
    // a null QChar is one character long, not empty.
    const QString miles = AjustesFormato().separadorMiles.isNull() ? QString() : QString(AjustesFormato().separadorMiles);
    const QString texto = QStringLiteral("1") + miles + QStringLiteral("234") + local.decimalPoint() + QStringLiteral("50");
    EXPECT_EQ(FormatearValor(1234.5, 2), texto);
    EXPECT_DOUBLE_EQ(ConvertirTextoADouble(texto), 1234.5);

    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("NoConfiguracionRegional"), QStringLiteral("No"));
    CargarSeparadoresRegionales();
    EXPECT_EQ(FormatearValor(1234.5, 2), QStringLiteral("1.234,50"));
}

TEST_F(Formatos, RoundingTakesHalvesAwayFromZero)
{
    // The double nearest to 2.675 lies slightly below it, so rounding the stored value strictly
    // would give 2.67. The routine must treat it as the half that was written.
    EXPECT_DOUBLE_EQ(Redondear(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(Redondear(-2.675, 2), -2.68);
    EXPECT_DOUBLE_EQ(Redondear(0.5, 0), 1.0);
    EXPECT_DOUBLE_EQ(Redondear(-0.5, 0), -1.0);
    // This half is exact in binary, so .13 shows that halves do not go to the even digit, which
    // would be .12.
    EXPECT_DOUBLE_EQ(Redondear(1234567.125, 2), 1234567.13);
    EXPECT_DOUBLE_EQ(Redondear(0.0049, 2), 0.0);
    EXPECT_DOUBLE_EQ(Redondear(99.996, 2), 100.0);
}

// One table for the three routines that must agree on what a half is: the
// rounded value, the figure the formatter shows and the amount in words
// (always to the cent, in euros).
struct CasoRedondeo {
    // Becomes part of the test name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* nombre;
    double valor;
    int ulpsPorDebajo; // the value moved that many units of its last place down
    // Applies to the rounded value and the figure, not to the words: 0.5 with no decimals shows
    // "1" but reads "CERO EUROS CINCUENTA CENTIMOS".
    int decimales;
    double redondeado;
    const char* texto;
    const char* letra;
};

class Redondeo : public Formatos, public ::testing::WithParamInterface<CasoRedondeo> {};

TEST_P(Redondeo, ValorCifraYLetraDicenLoMismo)
{
    const CasoRedondeo& c = GetParam();
    double v = c.valor;
    // Each step moves to the next lower double. Near 2.675 a step is about 4.4e-16, so eight steps
    // stay within 4e-15 of the half and must still round up, while 2.6749 must not.
    for (int i = 0; i < c.ulpsPorDebajo; ++i)
        v = std::nextafter(v, -INFINITY);
    // Kind 2 reads its decimals from this setting, which is why FormatearValor and
    // FormatearDecimales must give the same text below.
    AjustesFormato().NumDecimalesEuros = c.decimales;
    // Compared exactly, so the result must be the very double of the expected literal. Zero and
    // minus zero do compare equal, so a stray sign would only be caught by the text.
    EXPECT_EQ(Redondear(v, c.decimales), c.redondeado);
    EXPECT_EQ(FormatearValor(v, 2), QString::fromUtf8(c.texto));
    EXPECT_EQ(FormatearDecimales(v, c.decimales), QString::fromUtf8(c.texto));
    EXPECT_EQ(ImporteEnLetra(v, 2), QString::fromUtf8(c.letra));
}

// Two groups need care when changing the words. The rows from 1e12 up are written in figures, and
// whole amounts there have no decimals even when the figure shows three. A negative that rounds to
// zero also loses its "MENOS": -0.001 gives "CERO EUROS". The last argument names each test after
// its row.
INSTANTIATE_TEST_SUITE_P(
    Casos, Redondeo,
    ::testing::Values(
        CasoRedondeo{"MitadExacta", 0.125, 0, 2, 0.13, "0,13", "CERO EUROS TRECE CENTIMOS"},
        CasoRedondeo{"MitadGuardadaPorDebajo", 2.675, 0, 2, 2.68, "2,68", "DOS EUROS SESENTA Y OCHO CENTIMOS"},
        CasoRedondeo{"OchoUnidadesBajoLaMitad", 2.675, 8, 2, 2.68, "2,68", "DOS EUROS SESENTA Y OCHO CENTIMOS"},
        CasoRedondeo{"OtraMitadPorDebajo", 0.285, 0, 2, 0.29, "0,29", "CERO EUROS VEINTINUEVE CENTIMOS"},
        CasoRedondeo{"JustoBajoLaMitad", 2.6749, 0, 2, 2.67, "2,67", "DOS EUROS SESENTA Y SIETE CENTIMOS"},
        CasoRedondeo{"JustoSobreLaMitad", 2.6751, 0, 2, 2.68, "2,68", "DOS EUROS SESENTA Y OCHO CENTIMOS"},
        CasoRedondeo{"MitadNegativa", -2.675, 0, 2, -2.68, "-2,68", "MENOS DOS EUROS SESENTA Y OCHO CENTIMOS"},
        CasoRedondeo{"LaMitadSubeLaUnidad", 99.995, 0, 2, 100.0, "100,00", "CIEN EUROS CERO CENTIMOS"},
        CasoRedondeo{"MitadSinDecimales", 0.5, 0, 0, 1.0, "1", "CERO EUROS CINCUENTA CENTIMOS"},
        CasoRedondeo{"MitadNegativaSinDecimales", -0.5, 0, 0, -1.0, "-1", "MENOS CERO EUROS CINCUENTA CENTIMOS"},
        CasoRedondeo{"NegativoQueSeQuedaEnNada", -0.001, 0, 2, 0.0, "0,00", "CERO EUROS"},
        CasoRedondeo{"BillonEnteroAMilesimas", 1e12, 0, 3, 1e12, "1.000.000.000.000,000", "1.000.000.000.000 EUROS"},
        CasoRedondeo{"BillonConMitad", 1234567890123.455, 0, 2, 1234567890123.46, "1.234.567.890.123,46",
                     "1.234.567.890.123,46 EUROS"},
        CasoRedondeo{"BillonNegativoConMitad", -1234567890123.455, 0, 2, -1234567890123.46, "-1.234.567.890.123,46",
                     "MENOS 1.234.567.890.123,46 EUROS"},
        CasoRedondeo{"DiezBillonesConCentimos", 10000000000000.125, 0, 2, 10000000000000.13,
                     "10.000.000.000.000,13", "10.000.000.000.000,13 EUROS"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Formatos, RoundedValuesAndShownFiguresAgreeAcrossThousandsOfHalves)
{
    // Every thousandth from 0 to 50, and a few units of the last place either
    // side of each: the rounded value is always what the figure shows.
    for (int k = 0; k <= 50000; ++k) {
        // The division gives the double nearest to the written thousandth, so for k = 2675 it is
        // the same value as the literal 2.675.
        const double exacto = k / 1000.0;
        double v = std::nextafter(exacto, -INFINITY);
        v = std::nextafter(v, -INFINITY);
        // Starting two doubles below, the five passes cover offsets -2 to +2. For k = 0 the first
        // values are tiny negatives, which must also come out as zero.
        for (int paso = 0; paso < 5; ++paso, v = std::nextafter(v, INFINITY)) {
            // ASSERT stops at the first mismatch; with half a million comparisons, a broken rule
            // would otherwise flood the output.
            ASSERT_EQ(Redondear(v, 2), ConvertirTextoADouble(FormatearDecimales(v, 2))) << k << " " << paso;
            ASSERT_EQ(Redondear(-v, 2), ConvertirTextoADouble(FormatearDecimales(-v, 2))) << k << " " << paso;
        }
    }
}

TEST_F(Formatos, TextConvertsToNumbersOrToZero)
{
    // Whole conversions take halves to the even number, unlike Redondear: "2,5" gives 2 and "-3,5"
    // gives -4. A number outside the target range gives 0 and not the nearest limit: 40000 is too
    // big for the 16-bit range of ConvertirTextoAInteger, and 2147483648 for 32 bits. The last
    // column keeps double precision, since 12345678.91 would not survive in a float. A doubled
    // minus sign is where the readers differ: "--5" is 5 for ConvertirTextoASingle and 0 for the
    // others.
    struct {
        const char* texto;
        double doble;
        qint32 largo;
        int entero;
        double simple;
    } const casos[] = {
        {"", 0, 0, 0, 0},
        {"1.234,50", 1234.5, 1234, 1234, 1234.5},
        {" -3,5 ", -3.5, -4, -4, -3.5},
        {"2,5", 2.5, 2, 2, 2.5},
        {"+7", 7, 7, 7, 7},
        {"letras", 0, 0, 0, 0},
        {"1,2,3", 0, 0, 0, 0},
        {"-", 0, 0, 0, 0},
        {"--3,5", 0, 0, 0, 3.5},
        {"--5", 0, 0, 0, 5},
        {"40000", 40000, 40000, 0, 40000},
        {"-32768", -32768, -32768, -32768, -32768},
        {"2147483648", 2147483648.0, 0, 0, 2147483648.0},
        {"12345678,91", 12345678.91, 12345679, 0, 12345678.91},
        // "." groups thousands by the regional rules; the amount key filter turns a typed "." into ",".
        {"3.5", 35, 35, 35, 35},
    };
    for (const auto& c : casos) {
        const QString t = QString::fromUtf8(c.texto);
        EXPECT_DOUBLE_EQ(ConvertirTextoADouble(t), c.doble) << c.texto;
        EXPECT_EQ(ConvertirTextoALong(t), c.largo) << c.texto;
        EXPECT_EQ(ConvertirTextoAInteger(t), c.entero) << c.texto;
        EXPECT_DOUBLE_EQ(ConvertirTextoASingle(t), c.simple) << c.texto;
    }
}

TEST_F(Formatos, TextsReadAsTheNearestDouble)
{
    // Each text must read as exactly the double its decimal literal is,
    // whether it has few digits or more than fifteen.
    struct {
        const char* texto;
        double valor;
    } const casos[] = {
        {"12,10", 12.10},
        {"0,1", 0.1},
        {"-0,3", -0.3},
        {"5,55", 5.55},
        {"1.234.567,891", 1234567.891},
        {"123456789012345", 123456789012345.0},
        {"0,00000000000123", 0.00000000000123},
        {"99999999,9999999", 99999999.9999999},
        {"0,30000000000000004", 0.30000000000000004},
        {"9007199254740993", 9007199254740993.0},
        {"1234567890,123456789", 1234567890.123456789},
    };
    for (const auto& c : casos) {
        const std::optional<double> v = LeerNumeroRegional(QString::fromUtf8(c.texto));
        ASSERT_TRUE(v.has_value()) << c.texto;
        // Comparing the bits allows no tolerance and also tells 0 from -0, which == does not.
        EXPECT_EQ(std::bit_cast<quint64>(*v), std::bit_cast<quint64>(c.valor)) << c.texto;
    }
    // Reading keeps the sign of a negative zero; it is the formatter that drops it when showing
    // the figure.
    EXPECT_TRUE(std::signbit(*LeerNumeroRegional(QStringLiteral("-0"))));
}

TEST_F(Formatos, AFigureShownAgainFollowsTheSeparatorsAndDecimalsInForce)
{
    // A reference to the live settings, so each assignment below must show in the very next call.
    // A formatter that remembered separators or decimals from an earlier call would fail here.
    AjustesFormatoEmpresa& a = AjustesFormato();
    EXPECT_EQ(FormatearDecimales(1234.5, 2), QStringLiteral("1.234,50"));
    a.separadorDecimal = QLatin1Char('.');
    a.separadorMiles = QLatin1Char(',');
    EXPECT_EQ(FormatearDecimales(1234.5, 2), QStringLiteral("1,234.50"));
    // A null character turns grouping off; the decimal separator stays as it was.
    a.separadorMiles = QChar();
    EXPECT_EQ(FormatearDecimales(1234.5, 2), QStringLiteral("1234.50"));
    a.separadorDecimal = QLatin1Char(',');
    a.separadorMiles = QLatin1Char('.');
    EXPECT_EQ(FormatearDecimales(1234.5, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(FormatearDecimales(1234.5, 0), QStringLiteral("1.235"));
    EXPECT_EQ(FormatearDecimales(1234.5, 3), QStringLiteral("1.234,500"));
    EXPECT_EQ(FormatearValor(1234.5, 9), QStringLiteral("1.234,50"));
    EXPECT_EQ(FormatearDecimales(-0.0, 2), QStringLiteral("0,00"));
    EXPECT_EQ(FormatearDecimales(-1234.5, 2), QStringLiteral("-1.234,50"));
}

TEST_F(Formatos, ByteConversionPassesItsErrorsOn)
{
    EXPECT_EQ(ConvertirTextoAByte(""), 0);
    EXPECT_EQ(ConvertirTextoAByte("255"), 255);
    EXPECT_EQ(ConvertirTextoAByte("12,5"), 12);
    // ConvertirTextoAInteger turns bad input into 0, but this conversion throws: 13 for text that
    // is no number, 6 for a number outside 0 to 255.
    for (const char* t : {"abc", "256", "-1"}) {
        try {
            ConvertirTextoAByte(QString::fromUtf8(t));
            // Reached only when nothing was thrown. The try block is used because the error number
            // has to be checked as well as the type.
            ADD_FAILURE() << t << " should not convert";
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.numero(), QString::fromUtf8(t) == "abc" ? 13 : 6) << t;
        }
    }
}

TEST_F(Formatos, DatesAreReadDayFirst)
{
    // A date without a year takes it from the clock, so "15-03" is in 2025 only while this time is
    // fixed.
    FijarReloj(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
    // Two-digit years split between 29 and 30: "29" is 2029 and "30" is 1930. Hyphen, slash and
    // point all separate, and leading zeros may be missing.
    const struct {
        const char* texto;
        QDate fecha;
    } casos[] = {
        {"05-03-2024", {2024, 3, 5}},
        {"5/3/24", {2024, 3, 5}},
        {"5.3.1999", {1999, 3, 5}},
        {"1-1-30", {1930, 1, 1}},
        {"31-12-29", {2029, 12, 31}},
        {"15-03", {2025, 3, 15}},
        {"29-02-2000", {2000, 2, 29}},
        {"05-03-2024 10:30", {2024, 3, 5}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ConvertirTextoAFecha(QString::fromUtf8(c.texto)).date(), c.fecha) << c.texto;
    EXPECT_EQ(ConvertirTextoAFecha("05-03-2024 10:30").time(), QTime(10, 30));

    // Empty text is no error: it gives the zero date, which shows as empty text again, so an empty
    // field survives a round trip.
    const QDateTime cero = ConvertirTextoAFecha("");
    EXPECT_EQ(cero.date(), FechaCero());
    EXPECT_EQ(FormatearValor(cero), QString());

    // 1900 was no leap year; a date before 1900 or past four digits of year is out of range.
    for (const char* t : {"31-02-2024", "29-02-1900", "1503", "hoy", "05-03/2024", "05-03-2024 25:00", "31-12-1899",
                          "01-01-0100", "01-01-10000"}) {
        // The two readers refuse the same texts in different ways: this one returns nothing, the
        // other throws. Mixed separators, as in "05-03/2024", and an impossible hour refuse the
        // whole text.
        EXPECT_FALSE(LeerFechaRegional(QString::fromUtf8(t))) << t;
        EXPECT_THROW(ConvertirTextoAFecha(QString::fromUtf8(t)), ErrorNumerado) << t;
    }
    // The fixture does not reset the clock, so the test does it here.
    FijarReloj(QDateTime());
}

// A typed amount, quantity or rate keeps the reader's forms and its kind's
// bound; anything else is refused, and the field keeps its old value.
TEST_F(Formatos, TypedFiguresAreNumbersWithinTheirBounds)
{
    using C = ClaseCifra;
    // 308 nines are still a finite double, so this text has to be refused by the bound and not by
    // an overflow while reading.
    const QString nueves(308, QLatin1Char('9'));
    struct {
        QString texto;
        C clase;
        std::optional<double> valor;
    } const casos[] = {
        {"1.000,5", C::Importe, 1000.5},
        {" 7 ", C::Cantidad, 7},
        {"-12,30", C::Importe, -12.3},
        {"", C::Importe, 0},
        {"1.000.000.000", C::Importe, 1e9},
        {"-1.000.000", C::Cantidad, -1e6},
        {"100", C::Porcentaje, 100},
        {"0", C::Porcentaje, 0},
        {"12abc", C::Importe, std::nullopt},
        {"nan", C::Importe, std::nullopt},
        {"inf", C::Cantidad, std::nullopt},
        {"-inf", C::Importe, std::nullopt},
        {"1e308", C::Importe, std::nullopt},
        {nueves, C::Importe, std::nullopt},
        {nueves, C::Cantidad, std::nullopt},
        {"1.000.000.000,01", C::Importe, std::nullopt},
        {"1.000.001", C::Cantidad, std::nullopt},
        {"100,5", C::Porcentaje, std::nullopt},
        {"-1", C::Porcentaje, std::nullopt},
        {"1,2,3", C::Importe, std::nullopt},
        {"-", C::Importe, std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.left(20).toStdString());
        EXPECT_EQ(LeerCifraTecleada(c.texto, c.clase), c.valor);
        if (c.valor) {
            // Reader and validator must share their bounds, so a figure accepted from text is also
            // valid as a number.
            EXPECT_TRUE(CifraValida(*c.valor, c.clase));
        }
    }
    // A NaN compares false with any limit, so a check that only looked for values beyond a bound
    // would let it through.
    for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e308})
        for (C clase : {C::Importe, C::Cantidad, C::Porcentaje})
            EXPECT_FALSE(CifraValida(v, clase)) << v;

    // The flag chooses the ending that agrees with the noun, "válida" or "válido". The line number
    // is mentioned only when it is given.
    EXPECT_EQ(TextoCifraNoValida("La cantidad", true, 1), QString("La cantidad de la línea 1 no es válida."));
    EXPECT_EQ(TextoCifraNoValida("El total", false), QString("El total no es válido."));
}

TEST_F(Formatos, NumbersComeOutOfDisplayTexts)
{
    // The code is the number before the separator, which needs its blank: "7-Tinte" gives 0. So do
    // texts with no number there, which makes 0 the sign that no code was found.
    EXPECT_EQ(ExtraerCodigo("12 - Peluquería"), 12);
    EXPECT_EQ(ExtraerCodigo("1 - Corte"), 1);
    EXPECT_EQ(ExtraerCodigo("Sin guion"), 0);
    EXPECT_EQ(ExtraerCodigo("- Nada"), 0);
    EXPECT_EQ(ExtraerCodigo("7-Tinte"), 0);
    EXPECT_EQ(ExtraerCodigo("12 / Nombre", "/"), 12);

    EXPECT_EQ(ExtraerNumeroTrasDosPuntos("Ticket: 45"), 45);
    // Without a colon the whole text is read as the number.
    EXPECT_EQ(ExtraerNumeroTrasDosPuntos("45"), 45);
    EXPECT_EQ(ExtraerNumeroTrasDosPuntos("Mesa:x"), 0);

    EXPECT_EQ(QuitarParentesisFinal(""), QString());
    // The blank before the parenthesis goes too, leaving a text that converts to a number.
    EXPECT_EQ(QuitarParentesisFinal("1.234,50 (205.402)"), QStringLiteral("1.234,50"));
    EXPECT_EQ(QuitarParentesisFinal("1.234,50"), QStringLiteral("1.234,50"));
    // Nothing is cut unless the text ends in a closing parenthesis. If it does but none was
    // opened, as in the next case, the result is empty.
    EXPECT_EQ(QuitarParentesisFinal("a (b) c"), QStringLiteral("a (b) c"));
    EXPECT_EQ(QuitarParentesisFinal("sin abrir)"), QString());
    EXPECT_DOUBLE_EQ(ConvertirTextoADouble(QuitarParentesisFinal("1.234,50 (205.402)")), 1234.5);
}

TEST_F(Formatos, ValuesOfASortedColumnComeInTheirOwnOrder)
{
    // Spanish collation puts ñ after n and before o, which comparing character codes would not do.
    // "Nuño" follows "núñez" because accent and case weigh less than the final letters, o against
    // e.
    QCollator espanol(QLocale(QLocale::Spanish, QLocale::Spain));
    espanol.setCaseSensitivity(Qt::CaseInsensitive);
    const struct {
        QVariant a, b;
        int signo; // of CompararValores(a, b)
    } casos[] = {
        {QVariant(), 5, -1},                                   // null first
        {10, 9.5, 1},                                          // numbers by value, not "10" < "9,5"
        {qint64(3), 3.0, 0},
        {QDate(2024, 2, 29), QDate(2024, 3, 1), -1},           // days by day, not by their texts
        {QDateTime(QDate(2024, 1, 1), QTime(10, 0)), QDateTime(QDate(2024, 1, 1), QTime(9, 0)), 1},
        {QStringLiteral("Nuño"), QStringLiteral("núñez"), 1},  // texts in Spanish order, whatever the case
        {QStringLiteral("ñame"), QStringLiteral("oca"), -1},
        {false, true, -1},
    };
    for (const auto& c : casos) {
        const int r = CompararValores(c.a, c.b, espanol);
        // Only the sign of the result counts, so it is reduced to -1, 0 or 1 before comparing.
        EXPECT_EQ((r > 0) - (r < 0), c.signo) << c.a.toString().toStdString() << " / " << c.b.toString().toStdString();
    }
}
