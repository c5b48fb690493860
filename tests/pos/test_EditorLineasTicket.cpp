// The ticket screen's line editor: its rules by column as a table, then the
// editor on the screen, offscreen: the keys that open it and what they put
// in it, the commit when code moves the current cell, Enter's follow-ups
// (totals, the employee's name), and F4 and F9 through their dialogs.

#include "ApoyoEurosTicket.h"
#include "ApoyoPantallaTicket.h"

#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/modFormatos.h"
#include "pos/ColumnasEditorTicket.h"
#include "pos/LineasTicket.h"
#include "pos/ventanas/EditorLineasTicket.h"
#include "pos/ventanas/RegistroPos.h"
#include "pos/ventanas/frmTicket1024.h"
#include "platform/settings/Configuracion.h"
#include "ui/TobrelButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace brv;

namespace {

// One column's expected rule: what Enter does, what the other keys do, how many characters the
// editor takes when a key or a double click opens it, and which characters its filter lets
// through.
struct CasoRegla {
    const char* nombre;
    int columna;
    bool preguntarPrecio;
    TeclaRejillaTicket enter, otras;
    int largoTecla, largoDoble;
    FiltroEditorTicket filtro;
};

class ReglaEditor : public ::testing::TestWithParam<CasoRegla> {};

// Asks for the rule alone, without a screen, so a failure here points to the column table and not
// to focus or key handling.
TEST_P(ReglaEditor, EachColumnOpensFiltersAndLimitsAsItsRuleSays)
{
    const CasoRegla& c = GetParam();
    const ReglaColumnaTicket r = ReglaColumnaEditorTicket(c.columna, c.preguntarPrecio);
    EXPECT_EQ(r.enter, c.enter);
    EXPECT_EQ(r.otras, c.otras);
    EXPECT_EQ(r.largoTecla, c.largoTecla);
    EXPECT_EQ(r.largoDoble, c.largoDoble);
    EXPECT_EQ(r.filtro, c.filtro);
}

using T = TeclaRejillaTicket;
using F = FiltroEditorTicket;
// The price column appears twice because its rule depends on preguntarPrecio: it opens only when
// the price is to be asked for. The reference is the one column with two limits, 13 by key and 25
// by double click. A limit of 0 goes with the columns that no key opens. The tax column treats
// Enter as the amount column does, yet opens on other keys. Each nombre becomes part of a test
// name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Columnas, ReglaEditor,
    ::testing::Values(CasoRegla{"referencia", ColArticulo, false, T::Abre, T::Abre, 13, 25, F::Todas},
                      CasoRegla{"descripcion", ColDescripcion, false, T::Derecha, T::Nada, 0, 0, F::Todas},
                      CasoRegla{"coste", ColCoste, false, T::Derecha, T::Nada, 0, 0, F::Todas},
                      CasoRegla{"empleado", ColEmpleado, false, T::Abre, T::Abre, 6, 6, F::Digitos},
                      CasoRegla{"nombre", ColNombre, false, T::Abre, T::Abre, 40, 40, F::Todas},
                      CasoRegla{"cantidad", ColCantidad, false, T::Abre, T::Abre, 14, 14, F::Decimal},
                      CasoRegla{"precioSinPreguntar", ColPrecio, false, T::Nada, T::Nada, 0, 0, F::Decimal},
                      CasoRegla{"precioPreguntado", ColPrecio, true, T::Abre, T::Abre, 14, 14, F::Decimal},
                      CasoRegla{"descuento", ColDescuento, false, T::Abre, T::Abre, 14, 14, F::Decimal},
                      CasoRegla{"importe", ColImporte, false, T::BotonNuevo, T::Nada, 0, 0, F::Todas},
                      CasoRegla{"iva", ColIva, false, T::BotonNuevo, T::Abre, 14, 14, F::Decimal}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Adds to the ticket screen's fixture the tax rates and three articles at 5 each, and keeps the
// editor's dialog functions so that a test may replace them.
class EditorTicket : public pruebas::ConPantallaTicket {
protected:
    void SetUp() override
    {
        ConPantallaTicket::SetUp();
        // Held in an optional so that it starts after the base has been set up and ends before the
        // base is taken down, rather than living as long as the fixture object.
        euros_.emplace();
        // The articles below use tax type 1, the first rate here, 21 %. One unit at 5 therefore
        // adds 6,05 to a ticket's total, the figure behind the totals checked in these tests.
        empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
        for (const char* ref : {"LACA", "CERA", "GEL"})
            empresa->insertar(QStringLiteral("Articulos"), {{"Referencia", ref},
                                                            {"Descripcion", QString::fromLatin1(ref).toLower()},
                                                            {"Descripcion Corta", QString::fromLatin1(ref).toLower()},
                                                            {"Tipo Impuesto", 1},
                                                            {"PVP 1", 5},
                                                            {"Stock", 100}});
        // SelectoresEditor() hands out one shared object. The tests put lambdas in it that refer
        // to their own local variables, so TearDown must put this copy back before another test
        // could call them.
        selectores_ = SelectoresEditor();
    }
    void TearDown() override
    {
        SelectoresEditor() = selectores_;
        euros_.reset();
        ConPantallaTicket::TearDown();
    }
    // The screen with a new ticket holding one line of LACA, on the quantity cell.
    void Abrir(frmTicket1024& p)
    {
        // The document name and the till are set before Form_Load, which the tests call by hand,
        // followed by Form_Activate.
        p.NombreDocumento = QStringLiteral("Tickets de Venta");
        p.CajaActual = 2;
        p.show();
        p.Form_Load();
        p.Form_Activate();
        p.activateWindow();
        // The key tests depend on keyboard focus, which a widget only gets in the active window.
        // ASSERT_TRUE returns from the function it stands in, so Abrir has to return void.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
        p.AgregarArticuloTicket(QStringLiteral("LACA"));
        Ir(p, 1, ColCantidad);
    }
    // Rows are counted from 1 here, as Celda counts them, with row 0 for the headings. The model's
    // index counts from 0, hence fila - 1.
    static void Ir(frmTicket1024& p, int fila, int columna)
    {
        p.gridArticulos->setFocus();
        p.gridArticulos->setCurrentIndex(p.modeloLineas->index(fila - 1, columna));
    }
    static int Columna(const frmTicket1024& p) { return p.gridArticulos->currentIndex().column(); }
    // Looks at the editor's own hidden flag. isVisible would also depend on the windows around it.
    static bool Abierto(const frmTicket1024& p) { return !p.txtEdit->isHidden(); }
    static double v(const QString& t) { return ConvertirTextoASingle(t); }

private:
    std::optional<pruebas::EurosTicket> euros_;
    SelectoresEditorTicket selectores_;
};

TEST_F(EditorTicket, AKeyOnTheGridOpensTheEditorByItsColumnsRule)
{
    frmTicket1024 p;
    Abrir(p);
    struct Caso {
        const char* nombre;
        int columna;
        Qt::Key tecla;
        char caracter;
        bool abre;
        const char* texto;
        int largo;
    };
    // A character that the column's filter accepts replaces the cell's text: 7 on a quantity of
    // 1,00 gives "7". A refused one, like Enter, opens the editor with the text the cell had: x on
    // the quantity leaves "1,00". Price and amount do not open at all, so their text and length
    // are not looked at.
    const Caso casos[] = {
        {"digitoSustituye", ColCantidad, Qt::Key_7, '7', true, "7", 14},
        {"letraRechazadaAbreConLaCelda", ColCantidad, Qt::Key_X, 'x', true, "1,00", 14},
        {"enterAbreConLaCelda", ColCantidad, Qt::Key_Return, '\r', true, "1,00", 14},
        {"referencia", ColArticulo, Qt::Key_C, 'c', true, "c", 13},
        {"empleadoSoloDigitos", ColEmpleado, Qt::Key_A, 'a', true, "", 6},
        {"precioQueNoSePregunta", ColPrecio, Qt::Key_5, '5', false, "", 0},
        {"importeNoSeEdita", ColImporte, Qt::Key_5, '5', false, "", 0},
    };
    for (const Caso& c : casos) {
        Ir(p, 1, c.columna);
        // The refused letter opens the editor with the cell's text, so the cell is emptied first
        // to make the expected text empty whatever employee the line had.
        if (c.columna == ColEmpleado)
            p.modeloLineas->setCelda(1, ColEmpleado, QString());
        QTest::keyClick(p.gridArticulos, c.tecla, Qt::NoModifier);
        ASSERT_EQ(Abierto(p), c.abre) << c.nombre;
        if (c.abre) {
            EXPECT_EQ(p.txtEdit->text(), QString::fromLatin1(c.texto)) << c.nombre;
            EXPECT_EQ(p.txtEdit->maxLength(), c.largo) << c.nombre;
            // Escape drops what was typed. The next quantity cases rely on this: they still find
            // 1,00 in the cell after the 7 of the first one.
            QTest::keyClick(p.txtEdit, Qt::Key_Escape);
            EXPECT_FALSE(Abierto(p)) << c.nombre;
        }
    }
    // A double click lets a longer reference be typed than a key does.
    Ir(p, 1, ColArticulo);
    // The click goes to the viewport because visualRect gives its coordinates there, and a table
    // view takes its mouse events through it.
    QTest::mouseDClick(p.gridArticulos->viewport(), Qt::LeftButton, {},
                       p.gridArticulos->visualRect(p.gridArticulos->currentIndex()).center());
    ASSERT_TRUE(Abierto(p));
    EXPECT_EQ(p.txtEdit->maxLength(), 25);
    EXPECT_EQ(p.txtEdit->text(), QStringLiteral("LACA"));
}

TEST_F(EditorTicket, AnOpenEditIsCommittedWhenCodeMovesTheCurrentCell)
{
    frmTicket1024 p;
    Abrir(p);
    QTest::keyClick(p.gridArticulos, Qt::Key_3);
    ASSERT_TRUE(Abierto(p));
    // A routine moves the cell, as the totals and line routines do.
    p.gridArticulos->setCurrentIndex(p.modeloLineas->index(0, ColDescripcion));
    // Neither Enter nor Escape is pressed: the change of current cell alone closes the editor. The
    // value must go to the quantity being left, not to the description moved to, and in the cell's
    // format, so "3" becomes "3,00".
    EXPECT_FALSE(Abierto(p));
    EXPECT_EQ(p.modeloLineas->Celda(1, ColCantidad), QStringLiteral("3,00"));
}

// A figure typed into a cell that is no number within its bound is said,
// naming the line, and the cell keeps the value it had.
TEST_F(EditorTicket, AFigureOutOfBoundsIsSaidAndTheCellKeepsItsValue)
{
    struct Caso {
        int columna;
        QString tecleado, mensaje;
    };
    // "1,2,3" is made only of characters a decimal column accepts and still is no number, so the
    // check at commit has to catch it. The others are numbers, but beyond what their column
    // allows.
    const Caso casos[] = {
        {ColCantidad, "99999999999999", "La cantidad de la línea 1 no es válida."},
        {ColCantidad, "1,2,3", "La cantidad de la línea 1 no es válida."},
        {ColDescuento, "150", "El descuento de la línea 1 no es válido."},
        {ColIva, "999", "El IVA de la línea 1 no es válido."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString());
        // Each case opens its own screen, so the line always starts from the article's values.
        frmTicket1024 p;
        Abrir(p);
        const QString antes = p.modeloLineas->Celda(1, c.columna);
        Ir(p, 1, c.columna);
        // This key only opens the editor; its text is then replaced whole by setText, without a
        // key press for each character.
        QTest::keyClick(p.gridArticulos, Qt::Key_1);
        ASSERT_TRUE(Abierto(p));
        p.txtEdit->setText(c.tecleado);
        // The answer is queued first because the message appears while setCurrentIndex is still
        // running, and nothing after that call could answer it.
        dialogos().responder(Respuesta::Aceptar);
        p.gridArticulos->setCurrentIndex(p.modeloLineas->index(0, ColDescripcion));
        EXPECT_FALSE(Abierto(p));
        // The whole list is compared, so a second message would fail too. That is why the dialogs
        // are reset at the end of each round.
        EXPECT_EQ(dialogos().textos(), QStringList{c.mensaje});
        EXPECT_EQ(p.modeloLineas->Celda(1, c.columna), antes);
        dialogos().reiniciar();
    }
}

TEST_F(EditorTicket, EnterTakesTheQuantityIntoTheTotalsAndBringsBackTheReferenceColumn)
{
    frmTicket1024 p;
    Abrir(p);
    QTest::keyClick(p.gridArticulos, Qt::Key_3);
    QTest::keyClick(p.txtEdit, Qt::Key_Return);
    EXPECT_FALSE(Abierto(p));
    EXPECT_TRUE(p.EdicionConfirmada);
    EXPECT_EQ(p.modeloLineas->Celda(1, ColCantidad), QStringLiteral("3,00"));
    // 3 × 5 plus 21 % VAT.
    EXPECT_NEAR(v(p.etiImportes[8]->text()), 18.15, 1e-9);
    // Enter on a quantity leads back to the reference column, whereas an edit committed by a move
    // stays where the move went.
    EXPECT_EQ(Columna(p), ColArticulo);
}

TEST_F(EditorTicket, AQuantityLeftInTheEditorIsRaisedToTheMinimumSaleBeforeTheTotals)
{
    // An article that is sold from 4 units up, so that the quantity of 1 typed below is too small.
    empresa->insertar(QStringLiteral("Articulos"), {{"Referencia", "TINTE"},
                                                    {"Descripcion", "tinte"},
                                                    {"Descripcion Corta", "tinte"},
                                                    {"Tipo Impuesto", 1},
                                                    {"PVP 1", 5},
                                                    {"Stock", 100},
                                                    {"Minimo Vender", 4}});
    frmTicket1024 p;
    Abrir(p);
    p.AgregarArticuloTicket(QStringLiteral("TINTE"));
    Ir(p, 2, ColCantidad);
    QTest::keyClick(p.gridArticulos, Qt::Key_1);
    QTest::keyClick(p.txtEdit, Qt::Key_Return);
    // The order matters as much as the value: if the totals ran before the quantity was raised,
    // the line would show 4 but the total would be that of 10 × 1,21, which is 12,10.
    EXPECT_NEAR(v(p.modeloLineas->Celda(2, ColCantidad)), 4, 1e-9);
    // LACA 1 × 5 and TINTE 4 × 5, plus 21 % VAT: 25 × 1,21.
    EXPECT_NEAR(v(p.etiImportes[8]->text()), 30.25, 1e-9);
}

TEST_F(EditorTicket, AnF9QuantityIsRaisedToTheMinimumSaleBeforeTheTotals)
{
    empresa->insertar(QStringLiteral("Articulos"), {{"Referencia", "TINTE"},
                                                    {"Descripcion", "tinte"},
                                                    {"Descripcion Corta", "tinte"},
                                                    {"Tipo Impuesto", 1},
                                                    {"PVP 1", 5},
                                                    {"Stock", 100},
                                                    {"Minimo Vender", 4}});
    struct Caso {
        const char* nombre;
        int columna; // where the editor is open when F9 is pressed
    };
    // From the reference no editor is open and F9 goes to the grid. From the quantity an edit is
    // under way, and its text must not win over the quantity F9 asks for.
    for (const Caso c : {Caso{"fromTheReference", ColArticulo}, Caso{"fromTheQuantityBeingEdited", ColCantidad}}) {
        frmTicket1024 p;
        Abrir(p);
        p.AgregarArticuloTicket(QStringLiteral("TINTE"));
        Ir(p, 2, c.columna);
        // Leaves a 2 waiting in the editor. The cell must end at 4, the minimum that replaces the
        // 1 answered to F9, and not at this 2.
        if (c.columna == ColCantidad)
            QTest::keyClick(p.gridArticulos, Qt::Key_2);
        dialogos().responderTexto(QStringLiteral("1"));
        // The key is sent to the widget that has the keyboard in each case. The cast is needed
        // because the two pointers have different types and the conditional needs a common one.
        QTest::keyClick(c.columna == ColCantidad ? static_cast<QWidget*>(p.txtEdit) : p.gridArticulos, Qt::Key_F9);
        EXPECT_NEAR(v(p.modeloLineas->Celda(2, ColCantidad)), 4, 1e-9) << c.nombre;
        // LACA 1 × 5 and TINTE 4 × 5, plus 21 % VAT: 25 × 1,21.
        EXPECT_NEAR(v(p.etiImportes[8]->text()), 30.25, 1e-9) << c.nombre;
    }
}

TEST_F(EditorTicket, AnEmployeeCodeConfirmedFillsOrEmptiesTheName)
{
    frmTicket1024 p;
    Abrir(p);
    // The order counts: 9 belongs to no employee and comes after 2, so the empty name proves that
    // Luis was removed and not that the cell had been empty all along.
    const std::pair<const char*, const char*> casos[] = {{"2", "Luis"}, {"9", ""}};
    for (const auto& [codigo, nombre] : casos) {
        Ir(p, 1, ColEmpleado);
        // Both codes are a single digit, so the key that opens the editor already types the whole
        // code.
        QTest::keyClick(p.gridArticulos, QLatin1Char(codigo[0]).toLatin1());
        QTest::keyClick(p.txtEdit, Qt::Key_Return);
        // An unknown code stays in its cell; only the name is emptied.
        EXPECT_EQ(p.modeloLineas->Celda(1, ColEmpleado), QString::fromLatin1(codigo));
        EXPECT_EQ(p.modeloLineas->Celda(1, ColNombre), QString::fromLatin1(nombre)) << codigo;
    }
}

TEST_F(EditorTicket, F4OnTheReferenceEntersSeveralArticlesOrOfferedOne)
{
    frmTicket1024 p;
    Abrir(p);
    p.nuevo_articulo(false);
    // The lambda below holds this list by reference, so assigning it again later changes what the
    // same selector answers.
    QStringList respuesta{QStringLiteral("CERA"), QStringLiteral("GEL"), QStringLiteral("LACA")};
    SelectoresEditor().articulos = [&](QWidget*) { return std::optional<QStringList>(respuesta); };
    QTest::keyClick(p.gridArticulos, Qt::Key_F4);
    EXPECT_FALSE(p.EdicionConfirmada);
    // LACA was on the ticket already: it adds to its line.
    ASSERT_EQ(p.modeloLineas->Rows(), 4);
    EXPECT_EQ(p.modeloLineas->Celda(2, ColArticulo), QStringLiteral("CERA"));
    EXPECT_EQ(p.modeloLineas->Celda(3, ColArticulo), QStringLiteral("GEL"));
    EXPECT_NEAR(v(p.modeloLineas->Celda(1, ColCantidad)), 2, 1e-9);
    // Four units in all, two of LACA and one each of CERA and GEL, at 5 plus 21 % VAT: 24,20.
    EXPECT_NEAR(v(p.etiImportes[8]->text()), 4 * 6.05, 1e-9);

    // One article chosen: offered in the editor, entered when the edit ends.
    p.nuevo_articulo(false);
    respuesta = {QStringLiteral("GEL")};
    QTest::keyClick(p.gridArticulos, Qt::Key_F4);
    ASSERT_TRUE(Abierto(p));
    EXPECT_EQ(p.txtEdit->text(), QStringLiteral("GEL"));
    EXPECT_EQ(p.modeloLineas->Rows(), 5);
    QTest::keyClick(p.txtEdit, Qt::Key_Return);
    EXPECT_NEAR(v(p.modeloLineas->Celda(3, ColCantidad)), 2, 1e-9);

    // Cancelled: nothing changes.
    SelectoresEditor().articulos = [](QWidget*) { return std::optional<QStringList>(); };
    const int filas = p.modeloLineas->Rows();
    QTest::keyClick(p.gridArticulos, Qt::Key_F4);
    EXPECT_EQ(p.modeloLineas->Rows(), filas);
}

TEST_F(EditorTicket, F4OnPriceDiscountAndEmployeeOffersTheirLists)
{
    frmTicket1024 p;
    Abrir(p);
    std::vector<std::tuple<int, QString, qint32>> pedidos;
    // Notes each request and answers by its modelo: 1 comes from the price column and gets a
    // price, 2 from the discount column and gets a percentage.
    SelectoresEditor().tarifa = [&](QWidget*, int modelo, const QString& ref, qint32 cliente) {
        pedidos.emplace_back(modelo, ref, cliente);
        return std::optional(std::pair{QStringLiteral("PVP 2"), modelo == 1 ? QStringLiteral("7,50") : QStringLiteral("15")});
    };
    SelectoresEditor().empleado = [](QWidget*) { return std::optional<qint32>(2); };

    Ir(p, 1, ColPrecio);
    // F4 opens the price editor even though an ordinary key on this column does not when the price
    // is not to be asked for.
    QTest::keyClick(p.gridArticulos, Qt::Key_F4);
    ASSERT_TRUE(Abierto(p));
    EXPECT_EQ(p.txtEdit->text(), QStringLiteral("7,50"));
    QTest::keyClick(p.txtEdit, Qt::Key_Return);
    EXPECT_EQ(p.modeloLineas->Celda(1, ColPrecio), QStringLiteral("7,50"));

    // The customer's code passed to the selector is read from this panel's text. The price request
    // above was made without it and so carries customer 0.
    p.setPanel(6, QStringLiteral("Cliente: 777"));
    Ir(p, 1, ColDescuento);
    QTest::keyClick(p.gridArticulos, Qt::Key_F4);
    EXPECT_EQ(p.txtEdit->text(), QStringLiteral("15"));
    QTest::keyClick(p.txtEdit, Qt::Key_Escape);
    // Stops the test here if a request is lacking, since the next two lines index into the vector.
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0], std::make_tuple(1, QStringLiteral("LACA"), qint32(0)));
    EXPECT_EQ(pedidos[1], std::make_tuple(2, QStringLiteral("LACA"), qint32(777)));

    // On the employee's code only the employee's fields change.
    Ir(p, 1, ColEmpleado);
    // Enter opens the editor first, so that F4 is pressed inside it and not on the grid as in the
    // two cases above.
    QTest::keyClick(p.gridArticulos, Qt::Key_Return);
    QTest::keyClick(p.txtEdit, Qt::Key_F4);
    EXPECT_EQ(p.txtEdit->text(), QStringLiteral("2"));
    // The name is already in the line while the code is still in the open editor, before any Enter
    // confirms it.
    EXPECT_EQ(p.modeloLineas->Celda(1, ColNombre), QStringLiteral("Luis"));
    EXPECT_EQ(p.modeloLineas->Celda(1, ColArticulo), QStringLiteral("LACA"));
    EXPECT_EQ(p.modeloLineas->Celda(1, ColPrecio), QStringLiteral("7,50"));
}

TEST_F(EditorTicket, F9AsksUntilTheQuantityIsANumberAndKeepsNineCharacters)
{
    frmTicket1024 p;
    Abrir(p);
    Ir(p, 1, ColArticulo);
    // Answers are used up in the order they are queued, so each refused quantity is followed by
    // the Aceptar that closes its message: "dos" is no number, 2000000 is too large, and the third
    // answer is taken.
    dialogos().responderTexto(QStringLiteral("dos"));
    dialogos().responder(Respuesta::Aceptar);
    // A number past the bound of a quantity is asked again too.
    dialogos().responderTexto(QStringLiteral("2000000"));
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responderTexto(QStringLiteral("12345,6789"));
    // Enough stock for the quantity: the check has nothing to warn of.
    empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Stock] = 1000000000 WHERE [Referencia] = 'LACA'"));
    QTest::keyClick(p.gridArticulos, Qt::Key_F9);
    EXPECT_TRUE(dialogos().textos().contains(QStringLiteral("Solo se permiten números")));
    EXPECT_TRUE(dialogos().textos().contains(QStringLiteral("La cantidad no es válida.")));
    // Nine characters are kept: 12345,678, shown with the ticket's quantity
    // decimals after the stock check, which reads it in single precision.
    EXPECT_NEAR(v(p.modeloLineas->Celda(1, ColCantidad)), 12345.678, 0.01);
    // The line's reference is not entered a second time.
    EXPECT_EQ(p.modeloLineas->Rows(), 2);
    // F9 pressed on the reference leaves the current cell there with the editor closed, ready for
    // the next article.
    EXPECT_FALSE(Abierto(p));
    EXPECT_EQ(Columna(p), ColArticulo);

    // An empty answer writes nothing.
    dialogos().responderTexto(QString());
    QTest::keyClick(p.gridArticulos, Qt::Key_F9);
    // An empty answer ends the question without a message and without setting the quantity to
    // zero.
    EXPECT_NEAR(v(p.modeloLineas->Celda(1, ColCantidad)), 12345.678, 0.01);
}

TEST_F(EditorTicket, ASupplierReferenceIsEnteredUnderTheArticlesOwnWhenSwitchedOn)
{
    empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Referencia Proveedor]='PRV-9' WHERE [Referencia]='GEL'"));
    frmTicket1024 p;
    Abrir(p);
    // With the setting empty the text is looked up as the article's own reference, and no article
    // has PRV-9. With "Si" it finds GEL through its supplier reference, and the line must show
    // GEL, not the text typed.
    const std::pair<const char*, const char*> casos[] = {{"", "PRV-9"}, {"Si", "GEL"}};
    for (const auto& [ajuste, esperada] : casos) {
        GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("UsarRefProveedor"), QLatin1String(ajuste));
        p.nuevo_articulo(false);
        // The first letter goes to the grid and opens the editor with it; the other characters are
        // typed into the editor, which then holds PRV-9.
        QTest::keyClick(p.gridArticulos, 'P');
        QTest::keyClicks(p.txtEdit, QStringLiteral("RV-9"));
        if (QLatin1String(esperada) == QLatin1String("PRV-9"))
            dialogos().responder(Respuesta::Aceptar); // no article has that reference
        QTest::keyClick(p.txtEdit, Qt::Key_Return);
        // Rows() counts the headings as row 0, so the last line is one less.
        const int fila = p.modeloLineas->Rows() - 1;
        if (QLatin1String(esperada) == QLatin1String("GEL"))
            EXPECT_EQ(p.modeloLineas->Celda(fila, ColArticulo), QStringLiteral("GEL")) << ajuste;
        else
            EXPECT_TRUE(dialogos().textos().contains(QStringLiteral("Este Artículo no existe."))) << ajuste;
    }
}

TEST_F(EditorTicket, AParkedTicketIsMarkedChangedAtTheFirstEditAndAClosedOneIsNotEdited)
{
    ticket(20000005, 1, true);
    linea(20000005, 1, QStringLiteral("LACA"), 1, 5);
    struct Caso {
        const char* nombre;
        const char* numero;
        bool abre;
    };
    // Abrir is not used here because it starts a new ticket and adds a line to it. These two
    // tickets are already stored and must open as they are.
    for (const Caso& c : {Caso{"aplazado", "20000005", true}, Caso{"cerrado", "20000003", false}}) {
        frmTicket1024 p;
        p.NombreDocumento = QStringLiteral("Tickets de Venta");
        p.CajaActual = 2;
        // The ticket to open is named before Form_Load runs.
        p.CodigoBusqueda = QString::fromLatin1(c.numero);
        p.show();
        p.Form_Load();
        p.Form_Activate();
        // Both tickets must start unchanged and with the button disabled, or the checks after the
        // key would say nothing about what the key did.
        ASSERT_FALSE(p.TicketModificado) << c.nombre;
        ASSERT_FALSE(p.btnTerminar->isEnabled()) << c.nombre;
        Ir(p, 1, ColCantidad);
        const QString antes = p.modeloLineas->Celda(1, ColCantidad);
        QTest::keyClick(p.gridArticulos, Qt::Key_7);
        EXPECT_EQ(Abierto(p), c.abre) << c.nombre;
        // One key decides all three: on the parked ticket it opens the editor, marks the ticket
        // changed and enables the button, before any value is confirmed. On the closed one it does
        // none of this.
        EXPECT_EQ(p.TicketModificado, c.abre) << c.nombre;
        EXPECT_EQ(p.btnTerminar->isEnabled(), c.abre) << c.nombre;
        if (!c.abre)
            EXPECT_EQ(p.modeloLineas->Celda(1, ColCantidad), antes) << c.nombre;
    }
}

TEST(CantidadTicket, OnlyNumbersInTheApplicationsFormatPass)
{
    // The format settings are shared by the whole program, so the separator is put back at the
    // end. The loop uses EXPECT_EQ, which goes on after a failure, so that last line is still
    // reached.
    const QChar anterior = AjustesFormato().separadorDecimal;
    AjustesFormato().separadorDecimal = QLatin1Char(',');
    // The refused texts are a word, a second separator, a letter after the digits, and a sign or a
    // separator with no digit. A negative quantity passes.
    const std::pair<const char*, bool> casos[] = {{"2", true},     {"1,5", true},  {"-3", true},
                                                  {"dos", false},  {"1,5,3", false}, {"12a", false},
                                                  {"-", false},    {",", false}};
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(EsCantidadTicket(QString::fromLatin1(texto)), esperado) << texto;
    AjustesFormato().separadorDecimal = anterior;
}

} // namespace
