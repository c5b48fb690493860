// The ticket screen's family and article grids and its keypad, offscreen: the
// screen comes up with the families and the first family's articles, a
// touched article becomes a line, a touched family shows its own articles,
// and the keypad composes its number without touching the lines.

#include "ApoyoEurosTicket.h"
#include "ApoyoPantallaTicket.h"

#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/modFormatos.h"
#include "pos/LineasTicket.h"
#include "pos/ventanas/RegistroPos.h"
#include "pos/ventanas/frmTicket1024.h"
#include "ui/RejillaBotonesTactiles.h"
#include "ui/TobrelButton.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>

using namespace brv;

namespace {

// Drives the till's sales screen through its own buttons and reads the outcome from button tags,
// tab pages and line cells. SetUp stores the families and articles before a test builds its
// window, because the grids are filled from them, and Abrir then runs the load and activation
// steps by hand. From there a test finds a button by control name with Boton and clicks it with
// Tocar, so a touch travels from the grid to the rows of modeloLineas. Each test builds its own
// window on freshly stored data.
class BotonesPantallaTicket : public pruebas::ConPantallaTicket {
protected:
    void SetUp() override
    {
        // The base goes first because the inserts below need the empresa it provides. TearDown
        // undoes the two steps in the opposite order.
        ConPantallaTicket::SetUp();
        euros_.emplace();
        empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
        // Thirteen families (two pages); family 1 has 30 articles, family 2 one.
        for (int f = 1; f <= 13; ++f)
            empresa->insertar(QStringLiteral("Familias"),
                              {{"Codigo", f}, {"Nombre", QStringLiteral("Familia %1").arg(f)}, {"No Mostrar en Tickets", false}});
        // References are padded to two digits, so k = 2 gives R02 and k = 30 gives R30. Text order
        // and numeric order therefore agree, and button 30 can be expected to hold R30.
        for (int k = 1; k <= 30; ++k)
            empresa->insertar(QStringLiteral("Articulos"), {{"Referencia", QStringLiteral("R%1").arg(k, 2, 10, QLatin1Char('0'))},
                                                            {"Descripcion", QStringLiteral("Servicio %1").arg(k)},
                                                            {"Descripcion Corta", QStringLiteral("Servicio %1").arg(k)},
                                                            {"Familia", 1},
                                                            {"Tipo Impuesto", 1},
                                                            {"PVP 1", 10},
                                                            {"Stock", 100}});
        empresa->insertar(QStringLiteral("Articulos"), {{"Referencia", "LACA"},
                                                        {"Descripcion", "Laca fuerte"},
                                                        {"Descripcion Corta", "Laca"},
                                                        {"Familia", 2},
                                                        {"Tipo Impuesto", 1},
                                                        {"PVP 1", 5},
                                                        {"Stock", 100}});
    }
    void TearDown() override
    {
        euros_.reset();
        ConPantallaTicket::TearDown();
    }
    // Gives null when the control found is not a BotonTactil, so a misspelt name shows up as a
    // null pointer. Tocar and the tag checks dereference the result without testing it.
    static BotonTactil* Boton(frmTicket1024& p, const QString& nombre)
    {
        return qobject_cast<BotonTactil*>(p.Control(nombre));
    }
    static void Tocar(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }
    // The screen of till 2 shown with a new ticket, as the till opens it.
    static void Abrir(frmTicket1024& p)
    {
        // The document name and the till are set before Form_Load, so that loading already works
        // with them.
        p.NombreDocumento = QStringLiteral("Tickets de Venta");
        p.CajaActual = 2;
        p.show();
        p.Form_Load();
        p.Form_Activate();
    }

private:
    // Optional so that its lifetime can start after the base SetUp and end before the base
    // TearDown, instead of following the fixture object.
    std::optional<pruebas::EurosTicket> euros_;
};

TEST_F(BotonesPantallaTicket, TheScreenComesUpWithFamiliesAndTheFirstFamilysArticles)
{
    frmTicket1024 p;
    Abrir(p);

    BotonTactil* familia1 = Boton(p, QStringLiteral("btnFamilia001"));
    ASSERT_NE(familia1, nullptr);
    EXPECT_EQ(familia1->Tag(), QStringLiteral("1"));
    EXPECT_FALSE(familia1->isHidden());
    EXPECT_EQ(familia1->toolTip(), QStringLiteral("Artículos de la familia Familia 1"));
    ASSERT_NE(Boton(p, QStringLiteral("btnFamSiguiente00")), nullptr);
    // Button 12 already sits on the second page, whose index is 1, so the first page holds fewer
    // than twelve families.
    EXPECT_EQ(Boton(p, QStringLiteral("btnFamilia012"))->parentWidget(), p.tabFamilias->widget(1));

    BotonTactil* articulo30 = Boton(p, QStringLiteral("btnArticulo030"));
    ASSERT_NE(articulo30, nullptr);
    EXPECT_EQ(articulo30->Tag(), QStringLiteral("R30"));
    EXPECT_EQ(articulo30->parentWidget(), p.tabArticulos->widget(1));
    EXPECT_FALSE(Boton(p, QStringLiteral("btnFlechaSiguiente00"))->isHidden());
    // Both article pages are filled during loading, but the first one stays in front.
    EXPECT_EQ(p.tabArticulos->currentIndex(), 0);
}

TEST_F(BotonesPantallaTicket, ATouchedArticleBecomesALineAndATouchedFamilyShowsItsArticles)
{
    frmTicket1024 p;
    Abrir(p);
    // The touches below are expected to add lines, so the test stops here if the ticket is not
    // open.
    ASSERT_EQ(p.Panel(4), QStringLiteral("Abierto"));

    Tocar(Boton(p, QStringLiteral("btnArticulo002")));
    // The first article lands in row 1 and the next one, further down, in row 2.
    EXPECT_EQ(p.modeloLineas->Celda(1, ColArticulo), QStringLiteral("R02"));
    EXPECT_EQ(p.modeloLineas->Celda(1, ColDescripcion), QStringLiteral("Servicio 2"));

    // The article grid on its second page; family 2 starts again on the first.
    p.tabArticulos->setCurrentIndex(1);
    Tocar(Boton(p, QStringLiteral("btnFamilia002")));
    EXPECT_EQ(p.tabArticulos->currentIndex(), 0);
    // Buttons keep their names and change their contents: btnArticulo001 carried an article of
    // family 1 and now carries LACA. Read the tag after the family touch, not before it.
    BotonTactil* primero = Boton(p, QStringLiteral("btnArticulo001"));
    EXPECT_EQ(primero->Tag(), QStringLiteral("LACA"));
    EXPECT_FALSE(primero->isHidden());
    // Family 2 has one article, so the second button and the arrow to a further page must
    // disappear rather than keep what family 1 left there.
    EXPECT_TRUE(Boton(p, QStringLiteral("btnArticulo002"))->isHidden());
    EXPECT_TRUE(Boton(p, QStringLiteral("btnFlechaSiguiente00"))->isHidden());

    Tocar(primero);
    EXPECT_EQ(p.modeloLineas->Celda(2, ColArticulo), QStringLiteral("LACA"));
}

TEST_F(BotonesPantallaTicket, TheKeypadComposesItsNumberAndLeavesTheLinesAlone)
{
    frmTicket1024 p;
    Abrir(p);
    p.AgregarArticuloTicket(QStringLiteral("LACA"));
    // Taken after the article is added, so that any later difference could come only from the
    // keypad.
    const QString total = p.etiImportes[8]->text();

    // Index 10 is the separator key. The presses are 1, separator, 5, separator, and the second
    // separator is ignored, which leaves 1,5 and not "1,5,".
    for (int i : {1, 10, 5, 10})
        p.btnNumero[size_t(i)]->click();
    // The application's separator ("," unless the company chose otherwise).
    EXPECT_EQ(p.etiNumero->text(), QStringLiteral("1") + AjustesFormato().separadorDecimal + QStringLiteral("5"));
    // This key puts a minus sign in front of the composed number; it removes no ticket line, as
    // the row count below confirms.
    p.btnBorrar->click();
    EXPECT_TRUE(p.etiNumero->text().startsWith(QLatin1Char('-')));
    // Two rows is the count with a single article, the one in row 1.
    EXPECT_EQ(p.modeloLineas->Rows(), 2);
    EXPECT_EQ(p.etiImportes[8]->text(), total);
    p.btnLimpiar->click();
    EXPECT_TRUE(p.etiNumero->text().isEmpty());
}

} // namespace
