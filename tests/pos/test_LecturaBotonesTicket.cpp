// What the ticket screen's touch grids read: a family's own articles and
// those listed under it as a further family, once each, filtered by stock
// and ordered over the whole list as the settings say; the families shown
// on tickets by code; and the keypad's keys.

#include "ApoyoPantallaTicket.h"

#include "platform/settings/Configuracion.h"
#include "pos/LecturaBotonesTicket.h"
#include "pos/TecladoTicket.h"

using namespace brv;

namespace {

// Family 5 is reached in both ways: A1, A2 and A3 name it as their own, B1 belongs to 7 and is
// only listed under 5, and A3 is both its own and listed. The stocks run from −1 to 4, so the
// stock filter has something to drop on each route.
class BotonesDeFamilia : public pruebas::ConPantallaTicket {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below already go through empresa, which
        // this class doesn't create.
        ConPantallaTicket::SetUp();
        auto articulo = [this](const char* ref, const char* desc, int familia, double stock) {
            empresa->insertar(QStringLiteral("Articulos"), {{"Referencia", ref},
                                                            {"Descripcion", QString::fromUtf8(desc)},
                                                            {"Descripcion Corta", QString::fromUtf8(desc)},
                                                            {"Familia", familia},
                                                            {"Stock", stock}});
        };
        articulo("A1", "Tinte", 5, 3);
        articulo("A2", "Champú", 5, 0);
        articulo("A3", "Laca", 5, 2);
        articulo("B1", "Acondicionador", 7, -1);
        articulo("C1", "Cera", 7, 4);
        // A3 also listed under its own family; B1 under family 5 as a further one.
        empresa->insertar(QStringLiteral("Articulos por Familias"), {{"Articulo", "A3"}, {"Familia", 5}});
        empresa->insertar(QStringLiteral("Articulos por Familias"), {{"Articulo", "B1"}, {"Familia", 5}});
    }
    // Only the tags are kept, in the order returned, so one list comparison covers the filter, the
    // order and an article given twice.
    QStringList Tags(const QString& familia, const OpcionesBotonesArticulos& o)
    {
        QStringList tags;
        for (const AspectoBotonTactil& a : LeerBotonesArticulos(empresa->bd(), familia, o))
            tags << a.etiqueta;
        return tags;
    }
};

TEST_F(BotonesDeFamilia, OwnAndFurtherArticlesOnceEachInTheChosenOrder)
{
    struct Caso {
        const char* nombre;
        const char* stock;
        const char* alfabetico;
        QStringList esperadas;
    };
    // By description the whole list runs Acondicionador, Champú, Laca, Tinte, that is B1, A2, A3,
    // A1: the listed article is sorted among the family's own and not put after them. With the
    // stock filter on, A2 (0) and B1 (−1) go. Only the exact text "Si" switches a setting on;
    // "si", "SI" and "1" leave it off.
    const Caso casos[] = {
        {"porReferencia", "", "", {"A1", "A2", "A3", "B1"}},
        {"porDescripcionEnTodaLaLista", "", "Si", {"B1", "A2", "A3", "A1"}},
        {"conStockTambienLasDeOtraFamilia", "Si", "", {"A1", "A3"}},
        {"otraMayusculaNoActiva", "si", "SI", {"A1", "A2", "A3", "B1"}},
        {"unUnoNoActiva", "1", "1", {"A1", "A2", "A3", "B1"}},
    };
    for (const Caso& c : casos) {
        // Both settings are written on each pass, empty ones too, so no case inherits the values
        // of the one before it.
        GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("ArticulosStockTickets"), QLatin1String(c.stock));
        GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("OrdenAlfabeticoTickets"),
                             QLatin1String(c.alfabetico));
        EXPECT_EQ(Tags(QStringLiteral("5"), LeerOpcionesBotonesArticulos()), c.esperadas) << c.nombre;
    }
}

TEST_F(BotonesDeFamilia, TheFamilyCodeNeverBecomesPartOfTheQuery)
{
    // A code that isn't a plain number gives no buttons, and neither does 99, a number no article
    // uses.
    for (const char* codigo : {"", "5 OR 1=1", "5; DELETE FROM Articulos", "abc", "99"})
        EXPECT_TRUE(Tags(QString::fromLatin1(codigo), {}).isEmpty()) << codigo;
    // Read after the codes above, this also shows the articles are still there. B1 appears in
    // spite of its negative stock because default options don't filter.
    EXPECT_EQ(Tags(QStringLiteral("7"), {}), (QStringList{"B1", "C1"}));
}

TEST_F(BotonesDeFamilia, AButtonCarriesItsReferenceTooltipAndLook)
{
    const auto botones = LeerBotonesArticulos(empresa->bd(), QStringLiteral("5"), {});
    // Stops the test here, as front() on an empty list is undefined.
    ASSERT_FALSE(botones.empty());
    const AspectoBotonTactil& a = botones.front();
    EXPECT_EQ(a.etiqueta, QStringLiteral("A1"));
    EXPECT_EQ(a.texto, QStringLiteral("Tinte"));
    EXPECT_EQ(a.ayuda, QStringLiteral("A1 - Tinte"));
    // The stored defaults: the button face, black text, Arial 9.
    EXPECT_EQ(a.colorFondo, std::optional<quint32>(0x8000000Fu));
    // Black is the value 0, which differs from an empty optional: a colour left unset would fail
    // here.
    EXPECT_EQ(a.colorTexto, std::optional<quint32>(0));
    EXPECT_EQ(a.fuente, std::optional<QString>(QStringLiteral("Arial")));
    EXPECT_EQ(a.tamano, std::optional<double>(9));
    EXPECT_FALSE(a.centrada);
}

TEST_F(BotonesDeFamilia, FamiliesHiddenFromTicketsTakeNoButton)
{
    auto familia = [this](int codigo, const char* nombre, bool oculta) {
        empresa->insertar(QStringLiteral("Familias"),
                          {{"Codigo", codigo}, {"Nombre", QString::fromUtf8(nombre)}, {"No Mostrar en Tickets", oculta}});
    };
    // Stored as 9, 5, 6, so the expected 5, 9 can't come from the order of insertion, and the
    // hidden 6 would fall between them.
    familia(9, "Peinados", false);
    familia(5, "Color", false);
    familia(6, "Interna", true);
    const auto botones = LeerBotonesFamilias(empresa->bd());
    ASSERT_EQ(botones.size(), 2u);
    EXPECT_EQ(botones[0].etiqueta, QStringLiteral("5"));
    EXPECT_EQ(botones[0].texto, QStringLiteral("Color"));
    EXPECT_EQ(botones[0].ayuda, QStringLiteral("Artículos de la familia Color"));
    EXPECT_EQ(botones[1].etiqueta, QStringLiteral("9"));
}

TEST(TecladoTicket, KeysComposeTheNumberWithTheSeparatorGiven)
{
    struct Caso {
        const char* nombre;
        QChar separador;
        std::vector<int> teclas; // 0–9 digits, 10 decimal, -1 minus
        const char* esperado;
    };
    const Caso casos[] = {
        {"comaDeLaAplicacion", QLatin1Char(','), {1, 10, 5}, "1,5"},
        {"puntoDeLaAplicacion", QLatin1Char('.'), {1, 10, 5}, "1.5"},
        {"decimalDosVecesUnaSola", QLatin1Char(','), {1, 10, 10, 5}, "1,5"},
        {"decimalAlEmpezar", QLatin1Char(','), {10, 5}, ",5"},
        {"menosEnVacio", QLatin1Char(','), {-1}, "-"},
        {"menosAntes", QLatin1Char(','), {-1, 5}, "-5"},
        {"menosDespues", QLatin1Char(','), {5, -1}, "-5"},
        {"menosDosVeces", QLatin1Char(','), {-1, 5, -1}, "--5"},
        {"cerosSinTocar", QLatin1Char(','), {0, 0, 7}, "007"},
    };
    for (const Caso& c : casos) {
        // The text on display is the only state: each key takes it and returns the new one. Keys
        // −1, 5, −1 give "-", "-5", "--5", as minus goes in front of whatever is there and doesn't
        // toggle.
        QString pantalla;
        for (int t : c.teclas)
            pantalla = t < 0 ? TeclaMenosTicket(pantalla) : TeclaNumeroTicket(pantalla, t, c.separador);
        EXPECT_EQ(pantalla, QString::fromLatin1(c.esperado)) << c.nombre;
    }
}

} // namespace
