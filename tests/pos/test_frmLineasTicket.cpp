// The ticket screen's line entry as a window, offscreen: the grids set up,
// a stored ticket totalled, articles pressed in, accumulated, refused and
// deleted, and the finish button following the lines.

#include "ApoyoPantallaTicket.h"

#include "apoyo/Pseudoterminal.h"
#include "cash/devices/Visor.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"
#include "pos/LineasTicket.h"
#include "pos/ventanas/EntradaLineasPos.h"
#include "pos/ventanas/RegistroPos.h"
#include "pos/ventanas/frmTicket1024.h"
#include "ui/TobrelButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace brv;

namespace {

// Fixture for the line-entry tests. It saves the global money format and the dual-currency flag,
// sets its own, stores the article CHAMPU (10 before tax, tax type 1), and restores both globals
// at the end. The tests build the window themselves and call its methods directly, then read the
// results back from the grid models, the amount labels and the recorded dialogues.
class LineasVentanaTicket : public pruebas::ConPantallaTicket {
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so everything this fixture changes lies
        // inside the base's own set-up.
        ConPantallaTicket::SetUp();
        // A company in euros with two decimals for amounts and totals.
        formato_ = AjustesFormato();
        dual_ = MonedaDual;
        MonedaPrincipal = 2;
        NumDecimalesEuros = 2;
        NumDecimalesTotalDocumento = 2;
        NumDecimalesDescuento = 2;
        NumDecimalesCantidadTicket = 2;
        // The registry is emptied before the point of sale's windows are registered, so names left
        // by an earlier test do not mix with these.
        OlvidarVentanas();
        RegistrarVentanasPos();
        // The order matters: an article's tax type picks its entry by position, counted from 1.
        // CHAMPU has type 1, which is 21 %, so its 10 is sold at 12.10. Only four types exist,
        // which a later test relies on.
        empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
        empresa->insertar(QStringLiteral("Articulos"), {{"Referencia", "CHAMPU"},
                                                        {"Descripcion", "Champú suave"},
                                                        {"Descripcion Corta", "Champú"},
                                                        {"Tipo Impuesto", 1},
                                                        {"PVP 1", 10},
                                                        {"Stock", 100}});
    }
    void TearDown() override
    {
        // These are globals shared by every test in the program; left changed, they would alter
        // how later tests format and round amounts.
        AjustesFormato() = formato_;
        MonedaDual = dual_;
        ConPantallaTicket::TearDown();
    }
    // Cells and labels hold formatted text with a decimal comma, so the checks compare the amounts
    // read from it and not its exact spelling.
    static double v(const QString& texto) { return ConvertirTextoASingle(texto); }
    // A new ticket on the screen, ready for lines.
    static void abrir(frmTicket1024& p)
    {
        // The fields have to be filled before Form_Load, and Form_Activate follows it.
        // CodigoBusqueda stays unset, which is what makes this a new ticket and not a stored one.
        p.NombreDocumento = QStringLiteral("Tickets de Venta");
        p.CajaActual = 2;
        p.Form_Load();
        p.Form_Activate();
    }

private:
    // The reference is stripped from the type so that this is a copy. A reference would follow the
    // changes made in SetUp, and TearDown would then restore nothing.
    std::remove_reference_t<decltype(AjustesFormato())> formato_;
    bool dual_ = false;
};

TEST_F(LineasVentanaTicket, AStoredTicketIsTotalledIntoTheLabelsAndBases)
{
    frmTicket1024 p;
    p.NombreDocumento = QStringLiteral("Tickets de Venta");
    p.CajaActual = 2;
    // Set before Form_Load, this code makes the screen open the stored ticket with its lines in
    // place of an empty one.
    p.CodigoBusqueda = QStringLiteral("20000003");
    p.Form_Load();
    p.Form_Activate();
    EXPECT_EQ(p.modeloLineas->columnCount(), kColumnasLineaTicket);
    // Row 0 of both models holds the headings, so lines and tax bases start at row 1 throughout
    // these tests.
    EXPECT_EQ(p.modeloBases->Celda(0, ColTipoIva), QStringLiteral("%IVA"));
    // The tax column is hidden in the view only. The model still carries its values, and another
    // test reads them from there.
    EXPECT_TRUE(p.gridArticulos->isColumnHidden(ColIva));
    // Texts to the left, figures to the right, in both grids.
    const auto alineacion = [](const ModeloRejillaTicket& m, int columna) {
        // Asks the model for the alignment just as the view would, at row 0, so the headings are
        // covered by the same rule.
        return m.data(m.index(0, columna), Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    EXPECT_EQ(alineacion(*p.modeloLineas, ColDescripcion), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(alineacion(*p.modeloLineas, ColEmpleado), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(alineacion(*p.modeloLineas, ColImporte), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(alineacion(*p.modeloBases, ColTipoIva), Qt::AlignRight | Qt::AlignVCenter);
    // 1 × 15 + 1 × 30 + 2 × 12.50 at rate 0: 70.00, all of it base.
    EXPECT_NEAR(v(p.modeloLineas->Celda(3, ColImporte)), 25, 1e-9);
    EXPECT_NEAR(v(p.etiImportes[1]->text()), 70, 1e-9);
    EXPECT_NEAR(v(p.modeloBases->Celda(1, ColBaseImponible)), 70, 1e-9);
    EXPECT_NEAR(v(p.etiImportes[8]->text()), 70, 1e-9);
}

// The employee of a pressed article whose name cannot be read is told and
// the article is not entered, never stored on a line without its name.
TEST_F(LineasVentanaTicket, AnEmployeeNameThatCannotBeReadStopsTheEntry)
{
    // Saved before the window opens, so that the setting is already in place when Form_Load runs.
    GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleado"), QStringLiteral("2"));
    frmTicket1024 p;
    abrir(p);
    ASSERT_EQ(p.Panel(4), QStringLiteral("Abierto"));
    // The names are taken away only once the ticket is open. Opening therefore succeeds, and the
    // failure falls on the read made when the article is pressed.
    empresa->bd().Execute(QStringLiteral("DROP INDEX [EMP_NOM] ON [Empleados]"));
    empresa->bd().Execute(QStringLiteral("ALTER TABLE [Empleados] DROP COLUMN [Nombre]"));
    // Answers are queued before the call that will need them, because the dialogue is shown and
    // answered inside that call.
    dialogos().responder(Respuesta::Aceptar);
    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Se ha producido el error")))
        << dialogos().textos()[0].toStdString();
    // Goes through every row under the headings, so a half-entered article would be found wherever
    // it had been put.
    for (int fila = 1; fila < p.modeloLineas->Rows(); ++fila)
        EXPECT_TRUE(p.modeloLineas->Celda(fila, ColArticulo).isEmpty()) << fila;
    EXPECT_FALSE(p.btnTerminar->isEnabled());

    // Choosing the line's employee reads the name the same way.
    dialogos().reiniciar();
    // Noted beforehand, because a failed read of the name must leave the line with the employee it
    // already had.
    const QString empleado = p.modeloLineas->Celda(1, ColEmpleado);
    dialogos().responder(Respuesta::Aceptar);
    p.comEmpleado->setCurrentIndex(0);
    p.on_comEmpleado_Click();
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Se ha producido el error")));
    EXPECT_EQ(p.modeloLineas->Celda(1, ColEmpleado), empleado);
}

TEST_F(LineasVentanaTicket, PressedArticlesAccumulateUnknownOnesAreRefusedAndLinesGo)
{
    frmTicket1024 p;
    p.NombreDocumento = QStringLiteral("Tickets de Venta");
    p.CajaActual = 2;
    p.Form_Load();
    p.Form_Activate();
    ASSERT_EQ(p.Panel(4), QStringLiteral("Abierto"));
    EXPECT_FALSE(p.btnTerminar->isEnabled());

    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    // The line takes the short description, \"Champú\", and not the full \"Champú suave\" that the
    // pole display shows.
    EXPECT_EQ(p.modeloLineas->Celda(1, ColDescripcion), QStringLiteral("Champú"));
    // The price on the line includes tax: 10 plus 21 % is 12.10.
    EXPECT_NEAR(v(p.modeloLineas->Celda(1, ColPrecio)), 12.10, 1e-9);
    EXPECT_TRUE(p.btnTerminar->isEnabled());

    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    // Two rows are the headings and one line: the second press raised the quantity of the existing
    // line and added none.
    EXPECT_EQ(p.modeloLineas->Rows(), 2);
    EXPECT_NEAR(v(p.modeloLineas->Celda(1, ColCantidad)), 2, 1e-9);
    // 2 × 12.10 is 24.20 to pay, and 24.20 / 1.21 gives back the base of 20.
    EXPECT_NEAR(v(p.etiImportes[8]->text()), 24.20, 1e-9);
    EXPECT_NEAR(v(p.modeloBases->Celda(1, ColBaseImponible)), 20, 1e-9);

    dialogos().responder(Respuesta::Aceptar);
    p.AgregarArticuloTicket(QStringLiteral("NOHAY"));
    EXPECT_TRUE(dialogos().textos().contains(QStringLiteral("Este Artículo no existe.")));
    // The unknown article still leaves its mark on the grid: a third row was opened for it and
    // stays there, blank, after the refusal.
    EXPECT_EQ(p.modeloLineas->Rows(), 3);
    EXPECT_TRUE(p.modeloLineas->Celda(2, ColArticulo).isEmpty());

    // The first call brings three rows down to two, but the second leaves two. The grid never
    // falls below the headings and one line, which is kept blank for the next entry, and with no
    // article left the total returns to 0 and the finish button is disabled.
    p.eliminar_articulo(0);
    EXPECT_EQ(p.modeloLineas->Rows(), 2);
    p.eliminar_articulo(0);
    EXPECT_EQ(p.modeloLineas->Rows(), 2);
    EXPECT_TRUE(p.modeloLineas->Celda(1, ColArticulo).isEmpty());
    EXPECT_NEAR(v(p.etiImportes[8]->text()), 0, 1e-9);
    EXPECT_FALSE(p.btnTerminar->isEnabled());
}

// An article that cannot be priced is not entered: the line it was pressed
// on is emptied, the user is told why, and the ticket keeps only its real
// sale (no line of nothing reaches the save).
TEST_F(LineasVentanaTicket, AnArticleWithoutAValidTaxTypeLeavesNoLineAndSaysWhy)
{
    // Tax type 9 lies outside the four types set up by the fixture, so there is no rate with which
    // to price this article.
    empresa->insertar(QStringLiteral("Articulos"), {{"Referencia", "LACA"},
                                                    {"Descripcion", "Laca fuerte"},
                                                    {"Descripcion Corta", "Laca"},
                                                    {"Tipo Impuesto", 9},
                                                    {"PVP 1", 8},
                                                    {"Stock", 10}});
    frmTicket1024 p;
    abrir(p);
    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    dialogos().responder(Respuesta::Aceptar);
    p.AgregarArticuloTicket(QStringLiteral("LACA"));
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("No se ha añadido el artículo LACA:\n")))
        << dialogos().textos()[0].toStdString();
    EXPECT_TRUE(dialogos().textos()[0].contains(QStringLiteral("tipo de impuesto"))) << dialogos().textos()[0].toStdString();
    // Row 1 is the shampoo, so the refused article was on row 2. Every cell listed must be blank,
    // the employee's included, and EsLineaTicket must also say that the row is no sale.
    for (int c : {ColArticulo, ColDescripcion, ColPrecio, ColIva, ColEmpleado, ColNombre})
        EXPECT_TRUE(p.modeloLineas->Celda(2, c).isEmpty()) << c;
    EXPECT_FALSE(EsLineaTicket(*p.modeloLineas, 2));
    // The ticket is the shampoo alone: 12,10.
    EXPECT_NEAR(v(p.etiImportes[8]->text()), 12.10, 1e-9);
}

TEST_F(LineasVentanaTicket, ATypedQuantityIsRaisedRepricedByTheOfferAndWarnedOfLowStock)
{
    // Three units are taken and two are paid. The offer is tied to the article below by its code,
    // 5.
    empresa->insertar(QStringLiteral("Ofertas"), {{"Codigo", 5}, {"Nombre", "3x2"}, {"Validez", false},
                                                  {"Dia Semana", 0}, {"Cantidad 1", 3}, {"Cantidad 2", 2}});
    // The figures are chosen so that each quantity typed later crosses one limit: the minimum is
    // 2, the offer starts at 3 and the stock is also 3.
    empresa->insertar(QStringLiteral("Articulos"), {{"Referencia", "TINTE"},
                                                    {"Descripcion", "Tinte rubio"},
                                                    {"Descripcion Corta", "Tinte"},
                                                    {"Tipo Impuesto", 1},
                                                    {"PVP 1", 10},
                                                    {"Oferta", 5},
                                                    {"Minimo Vender", 2},
                                                    {"Stock", 3}});
    frmTicket1024 p;
    abrir(p);
    p.AgregarArticuloTicket(QStringLiteral("TINTE"));
    ASSERT_EQ(p.modeloLineas->Celda(1, ColArticulo), QStringLiteral("TINTE"));
    // A press enters the minimum of 2 and not a single unit. That is still short of the three the
    // offer needs, so the usual price of 12.10 applies.
    EXPECT_NEAR(v(p.modeloLineas->Celda(1, ColCantidad)), 2, 1e-9);
    EXPECT_NEAR(v(p.modeloLineas->Celda(1, ColPrecio)), 12.10, 1e-9);

    // One typed quantity with the quantity, price and warning expected after it. The cases share
    // one line and run in order: the last one needs the offer price left by the case before it, to
    // show that the usual price returns.
    struct Caso {
        const char* nombre;
        QString tecleado;
        double cantidad, precio;
        bool aviso;
    };
    const Caso casos[] = {
        {"below the minimum the quantity rises to it", "1", 2, 12.10, false},
        // 2 × 10 / 3 plus 21 %: 8.07; the stock of 3 runs out, which is not below 0.
        {"three for two with VAT", "3", 3, 8.07, false},
        {"one more than the stock warns", "4", 4, 8.07, true},
        {"back to two the usual price comes back", "2", 2, 12.10, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Forgets the dialogues of the previous case, so the count below belongs to this quantity
        // alone.
        dialogos().reiniciar();
        if (c.aviso)
            dialogos().responder(Respuesta::Aceptar);
        // The typed text goes both into the cell and to busca_stock, which may then overwrite the
        // cell: a typed 1 comes back as 2.
        p.modeloLineas->setCelda(1, ColCantidad, c.tecleado);
        p.busca_stock(c.tecleado);
        EXPECT_NEAR(v(p.modeloLineas->Celda(1, ColCantidad)), c.cantidad, 1e-9);
        EXPECT_NEAR(v(p.modeloLineas->Celda(1, ColPrecio)), c.precio, 1e-9);
        EXPECT_EQ(p.gridArticulos->currentIndex().column(), int(ColCantidad));
        ASSERT_EQ(dialogos().preguntas().size(), c.aviso ? 1u : 0u);
        if (c.aviso) {
            EXPECT_EQ(dialogos().preguntas()[0].texto, QStringLiteral("Stock inferior al mínimo."));
            EXPECT_EQ(dialogos().preguntas()[0].titulo, QStringLiteral("Artículo TINTE - Tinte rubio"));
        }
        // These hold the article's own figures and do not move with the quantity typed. The stock
        // is still 3 after asking for 4, since nothing has been sold yet.
        EXPECT_NEAR(p.MinimoVenderArticulo, 2, 1e-9);
        EXPECT_NEAR(p.StockArticulo, 3, 1e-9);
        EXPECT_TRUE(p.AvisarStockArticulo);
    }
    // A line without a reference is not looked up and keeps what it holds.
    p.nuevo_articulo(false);
    p.modeloLineas->setCelda(2, ColCantidad, QStringLiteral("1"));
    p.busca_stock(QStringLiteral("1"));
    EXPECT_EQ(p.modeloLineas->Celda(2, ColCantidad), QStringLiteral("1"));
    // Still the 2 of TINTE: a lookup for the blank line would have replaced it.
    EXPECT_NEAR(p.MinimoVenderArticulo, 2, 1e-9);
}

TEST_F(LineasVentanaTicket, TheEntryActsOnlyOnAConfirmedEditAndAPressKeepsTheFlag)
{
    frmTicket1024 p;
    abrir(p);
    ASSERT_FALSE(p.EdicionConfirmada);
    EntradaLineasPos entrada;
    // The cells are filled by hand so that the unconfirmed call has something to clear; on a blank
    // line its effect could not be seen.
    p.modeloLineas->setCelda(1, ColEmpleado, QStringLiteral("1"));
    p.modeloLineas->setCelda(1, ColNombre, QStringLiteral("Ana"));
    p.modeloLineas->setCelda(1, ColArticulo, QStringLiteral("CHAMPU"));
    entrada.CargarArticuloEnLinea(p, QStringLiteral("CHAMPU"));
    EXPECT_TRUE(p.modeloLineas->Celda(1, ColDescripcion).isEmpty());
    EXPECT_TRUE(p.modeloLineas->Celda(1, ColEmpleado).isEmpty());
    EXPECT_TRUE(p.modeloLineas->Celda(1, ColNombre).isEmpty());

    // Same call and same article: only the flag differs, and now the line is loaded.
    p.EdicionConfirmada = true;
    entrada.CargarArticuloEnLinea(p, QStringLiteral("CHAMPU"));
    EXPECT_EQ(p.modeloLineas->Celda(1, ColDescripcion), QStringLiteral("Champú"));

    // Tried from both values, because a press has to enter its article whatever the flag says and
    // then leave the flag as it found it.
    for (bool antes : {false, true}) {
        p.EdicionConfirmada = antes;
        p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
        EXPECT_EQ(p.EdicionConfirmada, antes);
    }
    // Both presses went in: the line holds three.
    EXPECT_NEAR(v(p.modeloLineas->Celda(1, ColCantidad)), 3, 1e-9);
}

TEST_F(LineasVentanaTicket, TheTicketTakesTheRegimeOfTheGenericCustomer)
{
    // Changed before the window opens, since the ticket already has its regime before any article
    // is entered. Under E the same CHAMPU costs 10 with 0 tax, and not 12.10.
    empresa->bd().Execute(QStringLiteral("UPDATE [Clientes] SET [Impuestos]='E' WHERE [Codigo]=1"));
    frmTicket1024 p;
    abrir(p);
    EXPECT_EQ(p.RegimenImpuestos, QStringLiteral("E"));
    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    EXPECT_NEAR(v(p.modeloLineas->Celda(1, ColPrecio)), 10, 1e-9);
    EXPECT_NEAR(v(p.modeloLineas->Celda(1, ColIva)), 0, 1e-9);
}

TEST_F(LineasVentanaTicket, AnEnteredArticleShowsItsNameAndPriceOnThePoleDisplay)
{
    // The display of two lines of 20 characters on a pseudo-terminal: each
    // text goes after the positioning frame of its line.
    const auto marco = [](int fila) {
        QByteArray b;
        for (int c : {4, 1, 80, fila, 23})
            b += char(c);
        return b;
    };
    struct Caso {
        const char* nombre;
        bool dual;
        // The second row as sent, 20 bytes long. In the first case the leading newline counts as
        // one of them; in the second the closing bracket falls outside and is lost.
        QByteArray segunda;
    };
    const Caso casos[] = {
        {"one currency", false, QByteArray("\nPVP: 12,10 euros   ")},
        // 12.10 × 166.386 = 2,013.27, shown with no decimals; cut at 20.
        {"both currencies", true, QByteArray("12,10 eu. (2.013 pts")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case has its own terminal, so no bytes are left over from the one before. It is
        // declared ahead of the window and is therefore destroyed after it, which keeps the port
        // there for as long as the window exists.
        pruebas::Pseudoterminal pty;
        ASSERT_TRUE(pty.valido());
        ASSERT_TRUE(AplicarModeloVisor(QString::fromUtf8("Visor BPM 2 líneas")));
        // The display's port is pointed at the pseudo-terminal. This and the switch below must be
        // stored before the window opens, as VisorActivo is already expected once it has.
        GuardarConfiguracion(QStringLiteral("Puertos"), QStringLiteral("COM 2"), pty.nombre());
        GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("ActivarVisor"), QStringLiteral("Si"));
        MonedaDual = c.dual;
        frmTicket1024 p;
        abrir(p);
        ASSERT_TRUE(p.VisorActivo);
        // The start of the display and the greeting of the new ticket.
        const QByteArray saludo = marco(49) + "Gracias             " + marco(69) + "Siguiente cliente   ";
        // Eleven bytes come before the greeting. Each greeting row is a frame of 5 and a text of
        // 20, 50 bytes in all, so 61 are read and the last 50 compared. Reading them also leaves
        // the terminal empty for the article's text.
        ASSERT_EQ(pty.leer(11 + saludo.size()).right(saludo.size()), saludo);

        p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
        // The display gets one byte per character, so ú is the single byte FA, as in Latin-1.
        // \"Champú suave\" is 12 characters, padded with 8 spaces to fill the row of 20.
        const QByteArray esperado = marco(49) + QByteArray("Champ\xfa suave        ") + marco(69) + c.segunda;
        EXPECT_EQ(pty.leer(esperado.size()), esperado);
    }
    // The setting is stored outside the window, so it is cleared here to keep later tests from
    // opening a display.
    GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("ActivarVisor"), QString());
}

} // namespace
