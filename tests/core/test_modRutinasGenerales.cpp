/*
 * Checks small general helpers: key filters, SQL date literals, month lengths, Spanish noun forms,
 * codes joined by a plus sign and family colours. The helpers are plain functions called with
 * literal values. The decimal key filter also depends on a stored setting, so its test clears that
 * setting before and after use.
 */
#include "apoyo/ImprimirQt.h"
#include "core/modRutinasGenerales.h"
#include "platform/settings/Configuracion.h"

#include <gtest/gtest.h>

using namespace brv;

// A filter returns the key to accept it and 0 to swallow it. Codes 8 and 13, Backspace and Enter,
// pass both filters; the colon passes only the one for hours.
TEST(RutinasGenerales, KeyFilters)
{
    const struct {
        int tecla, numerica, hora;
    } casos[] = {
        {'5', '5', '5'}, {'a', 0, 0}, {':', 0, ':'}, {',', 0, 0}, {8, 8, 8}, {13, 13, 13}, {' ', 0, 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(FiltrarTeclaNumerica(c.tecla), c.numerica) << c.tecla;
        EXPECT_EQ(FiltrarTeclaHora(c.tecla), c.hora) << c.tecla;
    }
}

// The answer depends on the text already typed: a dot after "12" becomes a comma, but after "1,2"
// it gives 0 because one separator is present. A minus sign needs the flag.
TEST(RutinasGenerales, DecimalKeyFilter)
{
    // A value left in the settings would change the separator expected in the table.
    BorrarConfiguracion("Opciones", "NoConfiguracionRegional");
    const struct {
        int tecla;
        bool menos;
        const char* texto;
        int queda;
    } casos[] = {
        {'7', false, "", '7'},    {'.', false, "12", ','}, {'.', false, "1,2", 0},  {',', false, "1,2", 0},
        {',', false, "12", ','},  {'-', false, "", 0},     {'-', true, "", '-'},    {'+', true, "", 0},
        {'/', true, "", 0},       {'a', true, "", 0},      {'e', true, "", 0},      {8, false, "1,2", 8},
        {' ', true, "", 0},       {'*', true, "", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FiltrarTeclaDecimal(c.tecla, c.menos, QString::fromUtf8(c.texto)), c.queda)
            << char(c.tecla) << ' ' << c.texto;

    // With this setting the typed dot stays a dot.
    GuardarConfiguracion("Opciones", "NoConfiguracionRegional", "Si");
    EXPECT_EQ(FiltrarTeclaDecimal('.', false, "12"), '.');
    BorrarConfiguracion("Opciones", "NoConfiguracionRegional");
}

TEST(RutinasGenerales, SqlDateLiterals)
{
    // Input is read day first and written month first: 5 March becomes 03/05.
    EXPECT_EQ(FormatearFechaSQL("05-03-2024"), QStringLiteral("#03/05/2024#"));
    EXPECT_EQ(FormatearFechaSQL("5/3/24"), QStringLiteral("#03/05/2024#"));
    // This one wraps text that is already month first, without swapping anything.
    EXPECT_EQ(DelimitarFechaSQL("03/05/2024"), QStringLiteral("#03/05/2024#"));
    // Text that is no date can never close the literal.
    EXPECT_EQ(FormatearFechaSQL("1#' OR 1=1 --"), QStringLiteral("#1  11 --#"));
    EXPECT_EQ(DelimitarFechaSQL("#1'#"), QStringLiteral("#1#"));
}

// Months outside 1 to 12 give 30. Of the century years only 2000 is leap, being divisible by 400.
TEST(RutinasGenerales, DaysOfTheMonth)
{
    const struct {
        int mes, anio, dias;
    } casos[] = {
        {1, 2024, 31}, {4, 2024, 30}, {12, 2023, 31}, {2, 2024, 29}, {2, 2023, 28},
        {2, 2000, 29}, {2, 1900, 28}, {2, 2100, 28},  {13, 2024, 30}, {0, 2024, 30},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DiasDelMes(c.mes, c.anio), c.dias) << c.mes << '/' << c.anio;
}

TEST(RutinasGenerales, SpanishNouns)
{
    // The ending is judged by spelling: "Albaranes" loses "es", "Facturas" only its "s". An empty
    // word counts as masculine.
    const struct {
        const char* palabra;
        const char* singular;
        bool masculino;
    } casos[] = {
        {"Articulos", "Articulo", true}, {"Albaranes", "Albaran", true}, {"Proveedores", "Proveedor", true},
        {"Clientes", "Client", true},    {"Facturas", "Factura", false}, {"FAMILIAS", "FAMILIA", false},
        {"", "", true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(QuitarPlural(QString::fromUtf8(c.palabra)), QString::fromUtf8(c.singular)) << c.palabra;
        EXPECT_EQ(EsMasculino(QString::fromUtf8(c.palabra)), c.masculino) << c.palabra;
    }
    // Only the word before the first blank changes; a text with no blank gives an empty result.
    EXPECT_EQ(PasarASingular("Facturas de Venta"), QStringLiteral("Factura de Venta"));
    EXPECT_EQ(PasarASingular("Albaranes de Compra"), QStringLiteral("Albaran de Compra"));
    EXPECT_EQ(PasarASingular("Facturas"), QString());
}

TEST(RutinasGenerales, CodesJoinedByPlus)
{
    EXPECT_TRUE(TieneSignoMas("12+34"));
    EXPECT_FALSE(TieneSignoMas("1234"));
    // The split is at the first plus, so later ones stay in the second half. Without a plus both
    // halves are empty.
    EXPECT_EQ(ExtraerAntesDeMas("12+34+5"), QStringLiteral("12"));
    EXPECT_EQ(ExtraerDespuesDeMas("12+34+5"), QStringLiteral("34+5"));
    EXPECT_EQ(ExtraerAntesDeMas("1234"), QString());
    EXPECT_EQ(ExtraerDespuesDeMas("1234"), QString());
}

TEST(RutinasGenerales, FamilyColoursByExactName)
{
    const std::optional<ColorFamilia> claro = ColorFamiliaDeNombre("Azul Claro");
    // ASSERT stops the test here, before an empty optional could be dereferenced.
    ASSERT_TRUE(claro);
    EXPECT_EQ(claro->numero, 9);
    EXPECT_EQ(std::tie(claro->rojo, claro->verde, claro->azul), std::make_tuple(0, 0, 255));
    EXPECT_EQ(ColorFamiliaDeNombre("Blanco")->azul, 192);
    EXPECT_EQ(ColorFamiliaDeNombre("Amarillo claro")->numero, 14);
    // Names match case included: "Amarillo claro" is known with its small c, "azul claro" is not.
    EXPECT_FALSE(ColorFamiliaDeNombre("azul claro"));
    EXPECT_FALSE(ColorFamiliaDeNombre("Naranja"));
}
