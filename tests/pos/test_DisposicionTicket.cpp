// The ticket screen's layout by screen size: the worked figures of the
// design size, 1024 x 768 and a tall screen, and every touch control inside
// its panel at the full-HD size.

#include "pos/modDisposicionTicket.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

struct CasoMedida {
    const char* nombre;
    double ancho, alto; // screen, twips
    const char* control;
    double izquierda, arriba, anchoControl, altoControl; // NAN: not checked
};

class MedidasDisposicion : public ::testing::TestWithParam<CasoMedida> {};

TEST_P(MedidasDisposicion, PlacesTheControlAsWorkedOut)
{
    const CasoMedida& c = GetParam();
    const DisposicionTicket d = ajustarDimensiones(c.ancho, c.alto);
    const CajaTwips& r = d[QString::fromLatin1(c.control)];
    if (!std::isnan(c.izquierda))
        EXPECT_EQ(r.izquierda, c.izquierda);
    if (!std::isnan(c.arriba))
        EXPECT_EQ(r.arriba, c.arriba);
    if (!std::isnan(c.anchoControl))
        EXPECT_EQ(r.ancho, c.anchoControl);
    if (!std::isnan(c.altoControl))
        EXPECT_EQ(r.alto, c.altoControl);
}

constexpr double X = NAN;
constexpr double D_W = 15165, D_H = 10410, P_W = 15360, P_H = 11520;

INSTANTIATE_TEST_SUITE_P(
    Pantallas, MedidasDisposicion,
    ::testing::Values(
        CasoMedida{"DesignLineCommandPanel", D_W, D_H, "tabLineas", 8115, X, X, X},
        CasoMedida{"DesignKeypadPanel", D_W, D_H, "tabNumeros", 9240, X, X, X},
        // Moved left so that it ends at the screen's edge rather than 45 twips past it.
        CasoMedida{"DesignCommandPanelEndsAtTheEdge", D_W, D_H, "tabComandos", 15165 - 2025, X, 2025, X},
        CasoMedida{"Xga1024CommandPanelEndsAtTheEdge", P_W, P_H, "tabComandos", 15360 - 2051, X, 2051, X},
        CasoMedida{"FullHdCommandPanelKeepsItsGap", 28800, 16200, "tabComandos", 17412 + 7406 + 45, X, X, X},
        CasoMedida{"DesignArticlePanel", D_W, D_H, "tabArticulos", 4770, 4540, X, X},
        CasoMedida{"DesignFamilyPanel", D_W, D_H, "tabFamilias", X, 4540, X, X},
        CasoMedida{"DesignFirstLineButton", D_W, D_H, "btnArtEliminar", X, -10, X, X},
        CasoMedida{"DesignKey", D_W, D_H, "btnNumero(8)", X, X, 895, 891},
        CasoMedida{"DesignCommandButton", D_W, D_H, "btnTerminar", X, 2138, 940, 1080},
        CasoMedida{"Xga1024LineButtonHeight", P_W, P_H, "btnEmpleado", X, X, X, 902},
        CasoMedida{"Xga1024Key", P_W, P_H, "btnNumero(5)", X, X, 907, 990},
        CasoMedida{"Xga1024CommandButton", P_W, P_H, "btnImprimir", X, 2384, 952, 1198},
        CasoMedida{"Xga1024Logo", P_W, P_H, "ImgVelnor", -173, X, X, X},
        CasoMedida{"Xga1024FirstLineButtonAboveItsPanel", P_W, P_H, "btnArtEliminar", X, -3, X, X},
        CasoMedida{"Sxga1280TallLineButton", 19200, 15360, "btnSubirLinea", X, X, X, 1153},
        CasoMedida{"ZeroKeySpansTwoColumns", D_W, D_H, "btnNumero(0)", 90, X, 2 * (975 - 50) - 50, 891 - 30}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(DisposicionTicket, FactorsAndScreenClasses)
{
    const DisposicionTicket xga = ajustarDimensiones(15360, 11520);
    EXPECT_NEAR(xga.FactorAncho, 1.01286, 1e-5);
    EXPECT_NEAR(xga.FactorAlto, 1.10663, 1e-5);
    EXPECT_FALSE(xga.alta);
    EXPECT_FALSE(xga.estrecha);
    // The family panel 100 under the total labels, 300 on a tall screen.
    EXPECT_EQ(xga[QStringLiteral("tabFamilias")].arriba, xga[QStringLiteral("etiImportes(20)")].abajo() + 100);
    const DisposicionTicket alta = ajustarDimensiones(19200, 15360);
    EXPECT_TRUE(alta.alta);
    EXPECT_EQ(alta[QStringLiteral("tabFamilias")].arriba, alta[QStringLiteral("etiImportes(20)")].abajo() + 300);
    EXPECT_FALSE(ajustarDimensiones(15360, 12960).alta);
    EXPECT_TRUE(ajustarDimensiones(12000, 9000).estrecha);
    // Every key has the keypad font, the digit keys twice the function keys'.
    EXPECT_FLOAT_EQ(float(xga.tamanoFuente.at(QStringLiteral("btnNumero(1)"))), 24 * xga.FactorAlto);
    EXPECT_FLOAT_EQ(float(xga.tamanoFuente.at(QStringLiteral("btnBorrar"))), 12 * xga.FactorAlto);
}

// In pixels, as the window places them: every control inside its panel and
// every panel inside the window, and no touch button under 40 pixels a side.
// The logo is a picture centred on its band and is left out.
TEST(DisposicionTicket, EveryControlInsideAndTouchButtonsFullSize)
{
    for (auto [ancho, alto] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(ancho) + "x" + std::to_string(alto));
        const DisposicionTicket d = ajustarDimensiones(ancho * 15.0, alto * 15.0);
        auto px = [](double t) { return qRound(t / 15.0); };
        for (const auto& [nombre, c] : d.controles) {
            if (nombre == QLatin1String("ImgVelnor"))
                continue;
            SCOPED_TRACE(nombre.toStdString());
            const auto it = d.contenedor.find(nombre);
            const CajaTwips marco = it == d.contenedor.end() ? d[QStringLiteral("frmTicket1024")] : d[it->second];
            const double anchoMarco = it == d.contenedor.end() ? marco.ancho : marco.ancho;
            EXPECT_GE(px(c.izquierda), 0);
            EXPECT_GE(px(c.arriba), 0);
            EXPECT_LE(px(c.derecha()), px(anchoMarco));
            EXPECT_LE(px(c.abajo()), px(marco.alto));
            if (nombre.startsWith(QLatin1String("btn"))) {
                EXPECT_GE(px(c.ancho), 40);
                EXPECT_GE(px(c.alto), 40);
            }
        }
    }
}

} // namespace
