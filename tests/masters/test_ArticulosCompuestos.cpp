// Composite articles: lines and options stored together and read back in
// line order with their gaps, components that are the composite itself or
// another composite refused before anything is written, and the totals in
// both currencies.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "masters/modArticulos.h"
#include "masters/modArticulosCompuestos.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace brv;

namespace {

// The single and double quotes make every save and read through this reference depend on the value
// reaching SQL bound or properly escaped. The length sits exactly on the 25 limit that a case
// below exceeds by one.
const QString kCompuesto = QStringLiteral("PACK'\"25-CARACTERES-XXXXX"); // 25 characters, quotes included

class ArticulosCompuestos : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        // These are globals that outlive a test, and the totals test further down changes them, so
        // they are set again before each case.
        MonedaPrincipal = 2;
        NumDecimalesEuros = 2;
        NumDecimalesPesetas = 0;
        articulo(kCompuesto, true);
        articulo(QStringLiteral("CHAMPU"), false);
        articulo(QStringLiteral("MASCARILLA-0123456789-ABC"), false);
        articulo(QStringLiteral("OTRO-PACK"), true);
    }

    // Writes the article row straight into the table, without going through GuardarCompuesto, so
    // the starting data does not depend on the function being tested.
    void articulo(const QString& ref, bool compuesto)
    {
        empresa->insertar(kTablaArticulos, {{QStringLiteral("Referencia"), ref},
                                            {QStringLiteral("Descripcion"), ref.toLower()},
                                            {QStringLiteral("Compuesto"), compuesto}});
    }

    // Reduces each stored line to its number and one text: the reference, or the description when
    // there is no reference, so that text-only lines can be compared too. Quantities and prices
    // are left out. The order is the one LeerLineasCompuesto returns, so comparing the result also
    // checks the sorting.
    std::vector<std::pair<int, QString>> guardadas()
    {
        std::vector<std::pair<int, QString>> r;
        for (const auto& l : LeerLineasCompuesto(empresa->bd(), kCompuesto))
            r.emplace_back(l.linea, l.datos.referencia.isEmpty() ? l.datos.descripcion : l.datos.referencia);
        return r;
    }
};

using Lineas = std::vector<std::pair<int, QString>>;

} // namespace

TEST_F(ArticulosCompuestos, LineasYOpcionesSeGuardanJuntasConSusHuecos)
{
    const OpcionesCompuesto opciones{true, false, true};
    ASSERT_EQ(GuardarCompuesto(empresa->bd(), kCompuesto,
                               {{QStringLiteral("CHAMPU"), QStringLiteral("Champú"), 2, 3.5},
                                {},
                                {QString(), QStringLiteral("Solo texto"), 0, 0},
                                {QStringLiteral("MASCARILLA-0123456789-ABC"), QStringLiteral("Mascarilla"), 1, 4}},
                               opciones),
              QString());
    EXPECT_EQ(guardadas(), (Lineas{{1, "CHAMPU"}, {3, "Solo texto"}, {4, "MASCARILLA-0123456789-ABC"}}));
    EXPECT_EQ(LeerOpcionesCompuesto(empresa->bd(), kCompuesto), opciones);

    // Saving again replaces the lines: nothing of the former ones stays.
    ASSERT_EQ(GuardarCompuesto(empresa->bd(), kCompuesto, {{QStringLiteral("CHAMPU"), QString(), 1, 1}}, {}), QString());
    EXPECT_EQ(guardadas(), (Lineas{{1, "CHAMPU"}}));
    // Options are replaced as a whole as well: the empty braces passed above reset the true values
    // of the first save.
    EXPECT_EQ(LeerOpcionesCompuesto(empresa->bd(), kCompuesto), OpcionesCompuesto{});
}

TEST_F(ArticulosCompuestos, ComponenteRechazadoNoEscribeNada)
{
    // This starting state differs from what the refused saves carry, in both component and
    // options, so any partial write would show up in the checks inside the loop.
    ASSERT_EQ(GuardarCompuesto(empresa->bd(), kCompuesto, {{QStringLiteral("CHAMPU"), QString(), 1, 1}}, {true, true, true}),
              QString());
    // The lower-case entry requires the composite to be recognised as its own component whatever
    // the letter case. The last reference has 26 characters, one more than the article created in
    // SetUp.
    const struct {
        const char* nombre;
        QString referencia;
    } casos[] = {
        {"el propio compuesto", kCompuesto},
        {"el propio compuesto en minusculas", kCompuesto.toLower()},
        {"otro compuesto", QStringLiteral("OTRO-PACK")},
        {"referencia de mas de 25", QStringLiteral("MASCARILLA-0123456789-ABCD")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A refusal comes back as a non-empty text, not as an exception. The valid component goes
        // first on purpose: a save that wrote each line as it checked it would already have
        // replaced CHAMPU when it reached the bad one.
        EXPECT_FALSE(GuardarCompuesto(empresa->bd(), kCompuesto,
                                      {{QStringLiteral("MASCARILLA-0123456789-ABC"), QString(), 1, 1},
                                       {c.referencia, QString(), 1, 1}},
                                      {})
                         .isEmpty());
        EXPECT_EQ(guardadas(), (Lineas{{1, "CHAMPU"}}));
        EXPECT_EQ(LeerOpcionesCompuesto(empresa->bd(), kCompuesto), (OpcionesCompuesto{true, true, true}));
    }
    EXPECT_TRUE(MotivoComponenteRechazado(empresa->bd(), kCompuesto, QStringLiteral("CHAMPU")).isEmpty());
    EXPECT_FALSE(MotivoComponenteRechazado(empresa->bd(), kCompuesto, QStringLiteral("OTRO-PACK")).isEmpty());
}

TEST_F(ArticulosCompuestos, CompuestoInexistenteSinOpcionesGuardaSusLineas)
{
    // An article that does not exist reads as default options instead of failing.
    EXPECT_EQ(LeerOpcionesCompuesto(empresa->bd(), QStringLiteral("NO-HAY")), OpcionesCompuesto{});
    ASSERT_EQ(GuardarCompuesto(empresa->bd(), QStringLiteral("NO-HAY"), {{QStringLiteral("CHAMPU"), QString(), 1, 1}},
                               {true, true, true}),
              QString());
    EXPECT_EQ(LeerLineasCompuesto(empresa->bd(), QStringLiteral("NO-HAY")).size(), 1u);
}

TEST(TotalesCompuesto, ImportesYTotalesEnAmbasMonedas)
{
    // With currency 2 the rate multiplies to give the second amount, and with 1 it divides. In the
    // pesetas case, 1 × 1000 + 2 × 332 = 1.664 and the quantity is 1 + 2 = 3.
    const struct {
        const char* nombre;
        int moneda;
        std::vector<LineaCompuesto> filas;
        QString cantidad, importe, segunda;
    } casos[] = {
        // 2 × 3,5 = 7,00; 7 × 166,386 = 1.164,702 pesetas, shown without decimals.
        {"una linea en euros", 2, {{"A", "", 2, 3.5}}, "2,0000", "7,00", "1.165"},
        // 10 × 166,386 = 1.663,86.
        {"diez euros", 2, {{"A", "", 4, 2.5}, {"", "texto", 0, 0}}, "4,0000", "10,00", "1.664"},
        // 1.664 / 166,386 = 10,0008 euros.
        {"en pesetas", 1, {{"A", "", 1, 1000}, {"B", "", 2, 332}}, "3,0000", "1.664", "10,00"},
        {"sin lineas", 2, {}, "0,0000", "0,00", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // This test has no fixture to prepare the globals, so each case sets all those its result
        // depends on.
        MonedaPrincipal = c.moneda;
        NumDecimalesEuros = 2;
        NumDecimalesPesetas = 0;
        CambioMonedaSecundaria = 166.386;
        const TotalesCompuesto t = CalcularTotalesCompuesto(c.filas);
        EXPECT_EQ(t.textoCantidad, c.cantidad);
        EXPECT_EQ(t.textoImporte, c.importe);
        EXPECT_EQ(t.textoSegundaMoneda, c.segunda);
    }
}

// The third line cannot be written: the options and the lines stored before
// stay exactly as they were, and the failure reaches the caller.
TEST_F(ArticulosCompuestos, UnFalloAMitadNoDejaNadaEscrito)
{
    ASSERT_EQ(GuardarCompuesto(empresa->bd(), kCompuesto, {{QStringLiteral("CHAMPU"), QStringLiteral("Champú"), 1, 2}},
                               {true, false, false}),
              QString());
    // The fault is put in by another connection to the same file, as a disk or lock failure would come.
    sqlite3* otra = nullptr;
    // Opened without the create flag, so a wrong path fails here instead of producing a new empty
    // database.
    ASSERT_EQ(sqlite3_open_v2(empresa->ruta(QStringLiteral("01.MDB")).toUtf8().constData(), &otra, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(otra,
                           "CREATE TRIGGER falla_tercera BEFORE INSERT ON \"Articulos Compuestos\" "
                           "WHEN NEW.\"Linea\" = 3 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(otra);
    sqlite3_close_v2(otra);
    // Unlike a refused component, a database failure arrives as an exception. The three options
    // are the opposite of the stored ones, so a change to any of them would be noticed.
    EXPECT_ANY_THROW(GuardarCompuesto(empresa->bd(), kCompuesto,
                                      {{QStringLiteral("MASCARILLA-0123456789-ABC"), QString(), 1, 1},
                                       {QStringLiteral("CHAMPU"), QString(), 2, 2},
                                       {QString(), QStringLiteral("Texto"), 0, 0}},
                                      {false, true, true}));
    // Getting CHAMPU back as the only line requires the replacement of the old lines and the new
    // inserts to be undone together.
    EXPECT_EQ(guardadas(), (Lineas{{1, "CHAMPU"}}));
    EXPECT_EQ(LeerOpcionesCompuesto(empresa->bd(), kCompuesto), (OpcionesCompuesto{true, false, false}));
}
