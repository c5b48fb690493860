// The ticket screen's finishing, parking and recall, navigation and
// deletion as a window, offscreen: articles pressed in, paid through the
// payment seam, stored with their stock and series and printed; a save that
// fails prints nothing and keeps the sale on screen; a parked ticket
// recalled by its station; moves over the till's tickets; a deletion that
// shows the neighbour and a refused one that changes nothing.

#include "ApoyoPantallaTicket.h"

#include "compliance/v10.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "ui/TobrelButton.h"
#include "core/modFormatos.h"
#include "platform/settings/Configuracion.h"
#include "pos/GuardarTicket.h"
#include "pos/LineasTicket.h"
#include "compliance/ServicioTicketBai.h"
#include "pos/ventanas/RegistroPos.h"
#include "pos/ventanas/frmTicket1024.h"
#include "printing/ApoyoImpresion.h"
#include "schema/Pasos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <stdexcept>

using namespace brv;

namespace {

// Stands in for the TicketBAI service and throws for each document handed to it. With TbaiActivo
// on, saving a ticket reaches this call, so the exception makes the save fail partway and lets a
// test check that nothing of the sale remains stored.
class TicketBaiQueFalla : public ServicioTicketBai {
public:
    void FacturaEmitida(dao::Database&, qint32, const QString&) override
    {
        // The save puts its own words before this text, so the test compares only how the message
        // begins.
        throw std::runtime_error("sin conexión con el registro");
    }
};

// The ticket-screen company in euros with two decimals, VAT 21 % as the
// first tax type, the article CHAMPU at 10 + VAT (12,10) with 100 in stock,
// "T24" the default series of tickets, the user "jefe" with the rights to
// open, change and delete tickets, and the questions of finishing and
// parking switched off.
class GuardarVentanaTicket : public pruebas::ConPantallaTicket {
protected:
    // The base SetUp runs first because everything below works on `empresa`. What is set here is
    // shared by every test of the class: one article, one default series, one user. A test that
    // needs invoices or a print format inserts those rows itself.
    void SetUp() override
    {
        ConPantallaTicket::SetUp();
        // A copy taken before the settings below are changed; TearDown writes it back, so this has
        // to stay ahead of them.
        formato_ = AjustesFormato();
        MonedaPrincipal = 2;
        NumDecimalesEuros = 2;
        NumDecimalesTotalDocumento = 2;
        NumDecimalesDescuento = 2;
        NumDecimalesCantidadTicket = 2;
        // The registry is emptied before the windows of the till are registered; in the other
        // order it would be left without them.
        OlvidarVentanas();
        RegistrarVentanasPos();
        crearHistoricoLey();
        compruLogUser();
        crearBaseHistoricoLog();
        empresa->usuario(QStringLiteral("jefe"), QString(), {"C62", "C63", "C64"});
        UsuarioActual = QStringLiteral("jefe");
        empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
        // Tipo Impuesto 1 points at the first pair above, 21 %, so the price on screen is 10 ×
        // 1,21 = 12,10. The stock of 100 is the start of every count below: 98 after two units, 99
        // after one.
        empresa->insertar(QStringLiteral("Articulos"), {{"Referencia", "CHAMPU"},
                                                        {"Descripcion", "Champú suave"},
                                                        {"Descripcion Corta", "Champú"},
                                                        {"Tipo Impuesto", 1},
                                                        {"PVP 1", 10},
                                                        {"Stock", 100}});
        // Finishing a sale takes the default series of its kind of document. Only tickets have one
        // here; the tests that end in an invoice add their own for invoices.
        empresa->insertar(kTablaSeries, {{"SerieE", "T24"}, {"Descripcion", "Tickets 2024"},
                                         {"Documento", kTicketsDeVenta}, {"Predeterminada", true}});
        // Each question left on would need an answer queued by every test that finishes or parks a
        // ticket, and would add to the messages the tests count.
        for (const char* clave : {"NoPreguntarFinalizarTickets", "NoPreguntarContinuarTickets",
                                  "NoMostrarMensajesAplazados"})
            tpv(clave, QStringLiteral("Si"));
        // Tests of this class write some of these: finishing stores the printer in TicketModelo
        // and ConexionTicket1, and the deletion test switches NoAñadirAplazados on. Emptying them
        // here keeps one test's choice out of the next.
        for (const char* clave : {"NoAñadirAplazados", "SoloArticulosNuevos", "TicketModelo", "ConexionTicket1"})
            tpv(clave, QString());
    }
    void TearDown() override
    {
        // The failing service is a local of a test body and is already destroyed when this runs,
        // so the registered pointer has to be cleared.
        RegistrarServicioTicketBai(nullptr);
        AjustesFormato() = formato_;
        UsuarioActual.clear();
        // Last, as the counterpart of SetUp: the base takes down what the lines above may still
        // rely on.
        ConPantallaTicket::TearDown();
    }
    // Writes one option of the till. The key is read as UTF-8 because NoAñadirAplazados has a
    // letter outside ASCII; read as Latin-1 it would name another key.
    static void tpv(const char* clave, const QString& valor)
    {
        GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QString::fromUtf8(clave), valor);
    }
    // The screen on a till, showing a stored ticket or (no number) with a new ticket open.
    static void abrirEnTicket(frmTicket1024& p, qint32 caja, const QString& numero)
    {
        // These three are the screen's input and must be in place before it loads. Form_Activate
        // is the step that looks up CodigoBusqueda: the test of failing reads calls it a second
        // time to ask for another ticket.
        p.NombreDocumento = QStringLiteral("Tickets de Venta");
        p.CajaActual = caja;
        p.CodigoBusqueda = numero;
        p.Form_Load();
        p.Form_Activate();
    }
    // The screen on till 1, a new ticket open, with the payment and the
    // print going through the seams.
    void abrir(frmTicket1024& p)
    {
        // The fixture already holds ticket 10000001 on till 1, so the new ticket gets 10000002,
        // the number most tests below look for.
        abrirEnTicket(p, 1, QString());
        // `pago` is read when the screen asks for the payment, not when the seam is set, so a test
        // may still change it after abrir().
        p.PedirPago = [this](frmTicket1024&) {
            ++pagos;
            return pago;
        };
        // Recorded as format:number, so "3:10000002" is ticket 10000002 sent to format 3.
        p.ImprimirTicket = [this](qint32 formato, qint64 numero) { impresos << QStringLiteral("%1:%2").arg(formato).arg(numero); };
    }
    // Gives the first column of the first row, or a null QVariant when no row matches. Tests use
    // isNull() to show that a document was not stored. A null also turns into 0, false or an empty
    // text, so a check for one of those does not prove by itself that the row exists.
    QVariant valor(const QString& sql)
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(sql, dao::dbOpenSnapshot);
        const QVariant v = rs.Eof() ? QVariant() : rs.value(0);
        rs.Close();
        return v;
    }
    // Reads the stored article, not the screen, so it shows only what a save has really written.
    double stock() { return valor(QStringLiteral("SELECT [Stock] FROM [Articulos] WHERE [Referencia]='CHAMPU'")).toDouble(); }

    // The answer the payment seam gives unless a test changes it: accepted, by card, for 24,20,
    // which is two CHAMPU at 12,10. Amounts are texts with a decimal comma, as typed on screen.
    // The 3 that opens ImprimirFormato1 is the format number that reaches the print seam.
    PagoPantallaTicket pago = [] {
        PagoPantallaTicket p;
        p.Eleccion = true;
        p.FormaPago = QStringLiteral("Tarjeta");
        p.ImporteEntrega = QStringLiteral("24,20");
        p.NombreFP[0] = QStringLiteral("Tarjeta");
        p.ImporteFP[0] = QStringLiteral("24,20");
        p.Resultado1 = QStringLiteral("2");
        p.ImprimirTicket1 = true;
        p.ImprimirModelo1 = QStringLiteral("[Windows]. Termica en USB001");
        p.ImprimirFormato1 = QStringLiteral("3 - Ticket");
        return p;
    }();
    // Counts how often the screen asked for a payment.
    int pagos = 0;
    // The prints asked for, in order; an empty list shows that nothing was sent to print.
    QStringList impresos;

private:
    // AjustesFormato() hands out a reference. Removing it makes this member a real copy; a
    // reference would follow the changes and leave nothing to restore.
    std::remove_reference_t<decltype(AjustesFormato())> formato_;
};

// Follows one sale through TerminarTicket: payment asked once, header, line and stock stored,
// ticket printed, next ticket opened. Each check reads the database or a seam, except the last
// ones, which look at the screen.
TEST_F(GuardarVentanaTicket, FinishingStoresTheSaleWithItsStockAndSeriesPrintsItAndOpensTheNext)
{
    frmTicket1024 p;
    abrir(p);
    ASSERT_EQ(p.bdCampo[0]->text(), QStringLiteral("10000002"));
    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    p.TerminarTicket();

    EXPECT_EQ(pagos, 1);
    EXPECT_EQ(valor("SELECT [Forma de Pago] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").toString(),
              QStringLiteral("Tarjeta"));
    // The text "24,20" from the payment has to arrive as the number 24.2, with its comma read as
    // the decimal mark.
    EXPECT_DOUBLE_EQ(valor("SELECT [Entrega] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").toDouble(), 24.2);
    EXPECT_EQ(valor("SELECT [Cliente] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").toInt(), 2);
    EXPECT_EQ(valor("SELECT [SerieE] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").toString(),
              QStringLiteral("T24"));
    EXPECT_FALSE(valor("SELECT [Aplazado] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").toBool());
    EXPECT_DOUBLE_EQ(valor("SELECT [Cantidad] FROM [Lineas Tickets de Venta] WHERE [Numero]=10000002 AND [Linea]=1").toDouble(), 2);
    // The line stores the price with VAT, 12.1, and not the 10 of the article.
    EXPECT_DOUBLE_EQ(valor("SELECT [Precio] FROM [Lineas Tickets de Venta] WHERE [Numero]=10000002 AND [Linea]=1").toDouble(), 12.1);
    // 100 - 2 = 98: the stock goes down by the quantity of the line, not by the number of lines.
    EXPECT_EQ(stock(), 98);
    EXPECT_EQ(impresos, QStringList{"3:10000002"});
    // The printer picked in the payment is remembered in both settings.
    EXPECT_EQ(LeerConfiguracion("OpcionesTPV", "TicketModelo"), QStringLiteral("[Windows]. Termica en USB001"));
    EXPECT_EQ(LeerConfiguracion("OpcionesTPV", "ConexionTicket1"), QStringLiteral("[Windows]. Termica en USB001"));
    // The next ticket is open.
    EXPECT_TRUE(p.CreandoTicket);
    EXPECT_EQ(p.Panel(4), QStringLiteral("Abierto"));
    EXPECT_EQ(p.bdCampo[0]->text(), QStringLiteral("10000003"));
}

// Runs the program's own printing down to the bytes, with only the output port and its waiting
// time replaced. It covers the way from the stored ticket through the print format to the control
// codes of the printer.
TEST_F(GuardarVentanaTicket, TheStoredTicketIsWhatThePrinterReceives)
{
    // A raw ticket printer and a format of a header text, one line per
    // article (description, amount ending in column 30) and the total.
    empresa->insertar(QStringLiteral("Articulos"), {{"Referencia", "CORTE"}, {"Descripcion", "Corte"},
                                                    {"Descripcion Corta", "Corte"}, {"Tipo Impuesto", 1},
                                                    {"PVP 1", 10}, {"Stock", 50}});
    // Codigo 3 is the number in the "3 - Ticket" that the payment answers, so this is the format
    // the print picks.
    empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                      {{"Codigo", 3}, {"Descripcion", "Ticket"}, {"Fichero", "Tickets de Venta"}, {"Ticket", true},
                       {"urlQr", false}});
    // Adds one element to format 3. The row starts from common values, and `mas` adds keys or
    // replaces them: {"Alineacion", "Derecha"} takes the place of "Izquierda".
    auto elemento = [&](const char* ubicacion, int linea, const char* campo, double h, const QVariantMap& mas) {
        QVariantMap fila = {{"Codigo", 3}, {"Ubicacion", ubicacion}, {"Linea", linea}, {"Campo", campo},
                            {"Horizontal", h}, {"Vertical", 1}, {"Fuente", "DejaVu Sans"}, {"Tamaño", 8},
                            {"Color", "Negro"}, {"Alineacion", "Izquierda"}};
        for (auto it = mas.cbegin(); it != mas.cend(); ++it)
            fila[it.key()] = it.value();
        empresa->insertar(QStringLiteral("Campos Impresion Documentos"), fila);
    };
    elemento("Cabecera", 1, "Texto Fijo", 1, {{"Texto", "SALON"}});
    elemento("Detalle", 1, "Descripcion", 1, {});
    // Aligned to the right, Horizontal is the column where the text ends. "Corte" takes 5 columns
    // and "12,10" the last 5 of 30, so 20 blanks stand between them in the expected bytes.
    elemento("Detalle", 2, "Importe", 30, {{"Alineacion", "Derecha"}});
    elemento("Pie", 1, "Texto Fijo", 1, {{"Texto", "TOTAL"}});
    elemento("Pie", 2, "Total", 30, {{"Alineacion", "Derecha"}});
    tpv("UsarCodigosControlTicket1", QStringLiteral("Si"));
    // Control codes are written as decimal byte values split by commas: "27,64" becomes the bytes
    // 1B 40 compared below, "27,100,3" becomes 1B 64 03 and "29,86,0" becomes 1D 56 00.
    tpv("TicketInicioDatos", QStringLiteral("27,64"));
    tpv("TicketFinDatos", QStringLiteral("27,100,3"));
    tpv("TicketCortePapel", QStringLiteral("29,86,0"));
    QByteArray bytes;
    // Every output opened for the printer writes into `bytes` instead of a port. The lambda holds
    // references to locals of this test, so it must be taken out again before the test ends.
    FijarFabricaSalidaTicket([&](const ImpresoraTicket&) { return std::make_unique<pruebas::SalidaMemoria>(&bytes); });
    // Waiting for the port does nothing here, so the test does not depend on time.
    FijarEsperaPuertoTicket([](int) {});

    frmTicket1024 p;
    abrir(p);
    p.ImprimirTicket = nullptr; // the program's own print
    pago.ImprimirModelo1 = QStringLiteral("[Windows]. Termica");
    // One CORTE costs 10 × 1,21 = 12,10, so the default payment of 24,20 is replaced in both
    // places by the exact amount.
    pago.ImporteEntrega = pago.ImporteFP[0] = QStringLiteral("12,10");
    p.AgregarArticuloTicket(QStringLiteral("CORTE"));
    p.TerminarTicket();
    // Empty functions take out the replacements set above, ahead of the checks.
    FijarFabricaSalidaTicket({});
    FijarEsperaPuertoTicket({});
    // SetUp does not clear these four settings, so they are emptied here, where no failed check
    // can skip it.
    for (const char* clave : {"UsarCodigosControlTicket1", "TicketInicioDatos", "TicketFinDatos", "TicketCortePapel"})
        tpv(clave, QString());

    const QByteArray inicio("\x1b\x40");
    const QByteArray fin("\x1b\x64\x03");
    // The length is given because the code ends in a zero byte; without it the array would stop
    // before that byte and hold only two.
    const QByteArray corte("\x1d\x56\x00", 3);
    // Header, detail and footer go out as three blocks, each opened by the start codes and closed
    // by the end codes. The paper cut comes only in the last one, between its text and the end
    // codes. Each text line ends in line feed and then carriage return, in that order.
    EXPECT_EQ(bytes, inicio + "SALON\n\r" + fin                            //
                         + inicio + "Corte                    12,10\n\r" + fin //
                         + inicio + "TOTAL                    12,10\n\r" + corte + fin);
    EXPECT_EQ(valor("SELECT [SerieE] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").toString(),
              QStringLiteral("T24"));
}

// Two CHAMPU make 24,20, which is over the limit of 20, so the same TerminarTicket stores an
// invoice with its receipt in place of the ticket.
TEST_F(GuardarVentanaTicket, AtTheAccountLimitTheSaleIsStoredAndPrintedAsAnInvoice)
{
    // A global that neither SetUp nor TearDown resets. It goes back to 0 right after the sale,
    // before the first ASSERT, which could leave the test early.
    ImporteMinimoFactura = 20;
    empresa->insertar(kTablaSeries, {{"SerieE", "F24"}, {"Descripcion", "Facturas 2024"},
                                     {"Documento", kFacturasVenta}, {"Predeterminada", true}});
    empresa->insertar(QStringLiteral("Formas de Pago"), {{"Codigo", 1}, {"Nombre", "Contado"}});
    // The payment still names format 3. The print seam receives 5, the format made for invoices,
    // so the choice follows the document that was stored.
    empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                      {{"Codigo", 5}, {"Descripcion", "Factura"}, {"Fichero", "Facturas de Venta"}});
    frmTicket1024 p;
    abrir(p);
    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    // Answers the notice that an invoice will be made; it is queued before the call that shows it.
    dialogos().responder(Respuesta::Aceptar);
    p.TerminarTicket();
    ImporteMinimoFactura = 0;

    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QStringLiteral("La Cuenta excede de: 20. Se creará una factura."));
    EXPECT_EQ(valor("SELECT [SerieE] FROM [Cabecera Facturas de Venta] WHERE [Numero]=100001").toString(),
              QStringLiteral("F24"));
    EXPECT_DOUBLE_EQ(valor("SELECT [Importe] FROM [Recibos de Clientes] WHERE [Factura]=100001").toDouble(), 24.2);
    // The sale is stored once: the number the ticket had on screen does not appear among the
    // stored tickets.
    EXPECT_TRUE(valor("SELECT [Numero] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").isNull());
    EXPECT_EQ(impresos, QStringList{"5:100001"});
}

// A sale is stored whatever the print lacks; a missing format is named with
// its kind and with where formats are made.
TEST_F(GuardarVentanaTicket, WithoutAFormatOfItsKindTheSaleIsStoredAndTheMessageSaysWhereFormatsAreMade)
{
    const QString donde = QStringLiteral(" Los formatos se hacen en Utilidades > Formatos de Impresión de Documentos.");
    // `guardado` is a query that finds a row only if the document was stored, and `aviso` is the
    // whole text of the last message.
    struct Caso {
        const char* nombre;
        double limite;  // the amount from which a sale is stored as an invoice; 0 none
        const char* guardado;
        QString aviso;
    } casos[] = {
        {"ticket_sin_formato", 0, "SELECT [Numero] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002",
         "No hay ningún formato de impresión de Tickets de Venta." + donde},
        {"factura_al_limite_sin_formato_de_facturas", 20,
         "SELECT [Numero] FROM [Cabecera Facturas de Venta] WHERE [Numero]=100001",
         "La factura nº 100001 se ha guardado. No hay ningún formato de impresión de Facturas de Venta." + donde},
    };
    empresa->insertar(kTablaSeries, {{"SerieE", "F24"}, {"Descripcion", "Facturas 2024"},
                                     {"Documento", kFacturasVenta}, {"Predeterminada", true}});
    empresa->insertar(QStringLiteral("Formas de Pago"), {{"Codigo", 1}, {"Nombre", "Contado"}});
    // With no format named in the payment and no format row in the database, the print has nothing
    // to fall back on.
    pago.ImprimirFormato1.clear();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ImporteMinimoFactura = c.limite;
        frmTicket1024 p;
        abrir(p);
        p.ImprimirTicket = nullptr; // the program's own print
        p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
        p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
        // The invoice case shows two messages, the notice of the limit and then the missing
        // format, so it needs one answer more than the ticket case.
        if (c.limite > 0)
            dialogos().responder(Respuesta::Aceptar); // "Se creará una factura."
        dialogos().responder(Respuesta::Aceptar);
        p.TerminarTicket();
        ImporteMinimoFactura = 0;
        // Guards the next line, since last() must not be called on an empty list.
        ASSERT_FALSE(dialogos().textos().isEmpty());
        EXPECT_EQ(dialogos().textos().last(), c.aviso);
        EXPECT_FALSE(valor(QString::fromUtf8(c.guardado)).isNull());
        // Clears messages and answers, so the next case sees only its own.
        dialogos().reiniciar();
    }
}

// The service fails after the sale was handed to the save. The missing header and the stock still
// at 100 show that the save is all or nothing.
TEST_F(GuardarVentanaTicket, AFailedSaveSaysSoPrintsNothingAndKeepsTheSaleOnScreen)
{
    TicketBaiQueFalla falla;
    RegistrarServicioTicketBai(&falla);
    frmTicket1024 p;
    // Switches on the step of the save that calls the service; set before the screen loads, like
    // the other inputs.
    p.TbaiActivo = true;
    abrir(p);
    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    dialogos().responder(Respuesta::Aceptar);
    p.TerminarTicket();

    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas()[0].texto.startsWith(QStringLiteral("No se ha guardado el ticket: ")))
        << dialogos().preguntas()[0].texto.toStdString();
    EXPECT_TRUE(impresos.isEmpty());
    EXPECT_TRUE(p.CreandoTicket);
    // The ticket keeps its number and its line, so the user can try to finish it again.
    EXPECT_EQ(p.bdCampo[0]->text(), QStringLiteral("10000002"));
    EXPECT_EQ(p.modeloLineas->Celda(1, ColArticulo), QStringLiteral("CHAMPU"));
    EXPECT_TRUE(valor("SELECT [Numero] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").isNull());
    EXPECT_EQ(stock(), 100);
}

// A line whose quantity is no number reaches the save as such (not as 0):
// the sale is refused with the line named and stays on screen, unstored.
TEST_F(GuardarVentanaTicket, ALineThatIsNoNumberIsNamedAndTheSaleStaysOnScreen)
{
    frmTicket1024 p;
    abrir(p);
    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    // A text that begins with digits: a lenient conversion would take it as 12 and sell twelve
    // units.
    p.modeloLineas->setCelda(1, ColCantidad, QStringLiteral("12abc"));
    dialogos().responder(Respuesta::Aceptar);
    p.TerminarTicket();

    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QStringLiteral("La cantidad de la línea 1 no es válida."));
    EXPECT_TRUE(impresos.isEmpty());
    EXPECT_TRUE(p.CreandoTicket);
    // The cell keeps what was typed, so the line named in the message can be found and corrected.
    EXPECT_EQ(p.modeloLineas->Celda(1, ColCantidad), QStringLiteral("12abc"));
    EXPECT_TRUE(valor("SELECT [Numero] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").isNull());
    EXPECT_EQ(stock(), 100);
}

// Parking already takes the goods from stock, so finishing later must only settle the ticket. The
// stock is 98 after parking and still 98 at the end; taking the goods twice would leave 96.
TEST_F(GuardarVentanaTicket, AParkedTicketIsRecalledByItsStationAndFinishedWithoutTakingStockTwice)
{
    frmTicket1024 p;
    abrir(p);
    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    p.AplazarTicket();
    EXPECT_TRUE(valor("SELECT [Aplazado] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").toBool());
    // A parked ticket gets no series yet; T24 is given only when it is finished.
    EXPECT_TRUE(valor("SELECT [SerieE] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").toString().isEmpty());
    EXPECT_EQ(stock(), 98);
    ASSERT_TRUE(p.CreandoTicket);
    EXPECT_EQ(p.bdCampo[0]->text(), QStringLiteral("10000003"));

    // The station is typed on the keypad, whose text is this label. Station 1 is the one the
    // ticket was parked on.
    p.etiNumero->setText(QStringLiteral("1"));
    p.RecuperarPuestoTecleado();
    EXPECT_EQ(p.bdCampo[0]->text(), QStringLiteral("10000002"));
    EXPECT_EQ(p.Panel(4), QStringLiteral("Aplazado"));
    // A recalled ticket counts as changed, although none of its lines was touched.
    EXPECT_TRUE(p.TicketModificado);
    EXPECT_TRUE(p.etiNumero->text().isEmpty());

    p.TerminarTicket();
    EXPECT_FALSE(valor("SELECT [Aplazado] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").toBool());
    EXPECT_EQ(valor("SELECT [SerieE] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").toString(),
              QStringLiteral("T24"));
    EXPECT_EQ(stock(), 98);
    // One print in all: parking prints nothing, and finishing prints under the number the ticket
    // was parked with.
    EXPECT_EQ(impresos, QStringList{"3:10000002"});
}

TEST_F(GuardarVentanaTicket, AStationWithoutAParkedTicketOpensANewTicketOnIt)
{
    frmTicket1024 p;
    abrir(p);
    p.etiNumero->setText(QStringLiteral("7"));
    p.RecuperarPuestoTecleado();
    EXPECT_TRUE(p.CreandoTicket);
    EXPECT_EQ(p.comPuesto->currentText(), QStringLiteral("7 - Puesto 7"));
    // An empty keypad asks for the station.
    dialogos().responder(Respuesta::Aceptar);
    // The call before emptied the keypad, so this one finds no station and asks for it.
    p.RecuperarPuestoTecleado();
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QStringLiteral("Escriba en el teclado numérico el puesto"));
}

// Till 2 has 20000001 and 20000003 to move between. The moves step over the unused number, and
// going back from the first does not cross to ticket 10000001 of till 1.
TEST_F(GuardarVentanaTicket, MovesStayWithinTheTillsTicketsAndStopAtEitherEnd)
{
    frmTicket1024 p;
    abrirEnTicket(p, 2, QStringLiteral("20000003"));
    struct Caso {
        const char* nombre;
        void (frmTicket1024::*mover)();
        const char* esperado;
    };
    // The order matters: all moves run on one window, and each starts from the ticket where the
    // one before it stopped.
    const Caso casos[] = {
        {"first", &frmTicket1024::MoverPrimero, "20000001"},
        {"back from the first", &frmTicket1024::MoverAnterior, "20000001"},
        {"next", &frmTicket1024::MoverSiguiente, "20000003"},
        {"on from the last", &frmTicket1024::MoverSiguiente, "20000003"},
        {"back", &frmTicket1024::MoverAnterior, "20000001"},
        {"last", &frmTicket1024::MoverUltimo, "20000003"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        (p.*c.mover)();
        EXPECT_EQ(p.bdCampo[0]->text(), QString::fromLatin1(c.esperado));
    }
}

// The new ticket is opened from 20000003 and never stored, so cancelling it has to bring that
// ticket back to the screen.
TEST_F(GuardarVentanaTicket, CancellingANewTicketShowsTheTicketBefore)
{
    frmTicket1024 p;
    abrirEnTicket(p, 2, QStringLiteral("20000003"));
    p.CrearTicket();
    ASSERT_TRUE(p.CreandoTicket);
    p.CancelarTicket();
    EXPECT_FALSE(p.CreandoTicket);
    EXPECT_EQ(p.bdCampo[0]->text(), QStringLiteral("20000003"));
}

// Each read of the screen made to fail (its table renamed) is told with the
// standard error box and stops what read it: nothing is shown from it, the
// ticket on screen stays as it was, and no row changes. So does a sale that
// cannot be parked before another ticket takes the screen: the save says
// why, and the sale stays.
TEST_F(GuardarVentanaTicket, AReadThatFailsIsToldAndStopsTheAction)
{
    const QString cabecera = QStringLiteral("Cabecera Tickets de Venta");
    const QString lineas = QStringLiteral("Lineas Tickets de Venta");
    const QString error = QStringLiteral("Se ha producido el error");
    const QString sinGuardar = QStringLiteral("No se ha guardado el ticket: ");
    enum class Pantalla { NuevoConLinea, NuevoVacio, Guardado }; // Guardado: ticket 10000001 shown
    // One read made to fail: `tabla` is the table taken away, `pantalla` how the screen starts,
    // `hacer` the action that needs the table, and `comprobar` what must still be on screen
    // afterwards.
    struct Caso {
        const char* accion;
        QString tabla;
        Pantalla pantalla;
        std::function<void(frmTicket1024&)> hacer;
        QString aviso; // how the one message shown begins
        std::function<void(frmTicket1024&)> comprobar;
    };
    // The usual outcome: the sale being rung up is still there, with its number and its line.
    const auto sigueLaVenta = [](frmTicket1024& p) {
        EXPECT_TRUE(p.CreandoTicket);
        EXPECT_EQ(p.bdCampo[0]->text(), QStringLiteral("10000002"));
        EXPECT_EQ(p.modeloLineas->Celda(1, ColArticulo), QStringLiteral("CHAMPU"));
    };
    // Ticket 10000001 is picked through the seam, so no selection window opens. With a line
    // already on screen, that sale has to be parked first.
    const auto elegir = [](frmTicket1024& p) {
        p.ElegirAplazado = [](frmTicket1024&) { return QStringLiteral("10000001"); };
        p.ElegirTicketAplazado();
    };
    const auto puesto = [](frmTicket1024& p) {
        p.etiNumero->setText(QStringLiteral("1"));
        p.RecuperarPuestoTecleado();
    };
    // The same action appears with different tables to stop it at different steps. Recalling a
    // station fails at its own read without the headers, but at the parking of the current sale
    // without the lines, and the start of the message tells the two apart. For a new ticket, the
    // number is read before the customer: without Clientes the number is already on screen and the
    // customer is blank.
    const Caso casos[] = {
        {"the ticket asked for when the screen opens", cabecera, Pantalla::NuevoConLinea,
         [](frmTicket1024& p) {
             p.CodigoBusqueda = QStringLiteral("10000001");
             p.Form_Activate();
         },
         error, sigueLaVenta},
        {"the number of a new ticket", cabecera, Pantalla::Guardado, [](frmTicket1024& p) { p.CrearTicket(); }, error,
         [](frmTicket1024& p) { EXPECT_EQ(p.bdCampo[0]->text(), QString()); }},
        {"the customer's block of a new ticket", QStringLiteral("Clientes"), Pantalla::Guardado,
         [](frmTicket1024& p) { p.CrearTicket(); }, error,
         [](frmTicket1024& p) {
             EXPECT_EQ(p.etiCliente->text(), QString());
             EXPECT_EQ(p.bdCampo[0]->text(), QStringLiteral("10000002"));
         }},
        {"the parked ticket of a station", cabecera, Pantalla::NuevoConLinea, puesto, error, sigueLaVenta},
        {"the parking before a station's ticket", lineas, Pantalla::NuevoConLinea, puesto, sinGuardar, sigueLaVenta},
        {"the parked ticket chosen", cabecera, Pantalla::NuevoVacio, elegir, error,
         [](frmTicket1024& p) { EXPECT_EQ(p.bdCampo[0]->text(), QStringLiteral("10000002")); }},
        {"the parking before the ticket chosen", cabecera, Pantalla::NuevoConLinea, elegir, sinGuardar, sigueLaVenta},
        {"the ticket to go back to on cancelling", cabecera, Pantalla::NuevoConLinea,
         [](frmTicket1024& p) { p.CancelarTicket(); }, error, sigueLaVenta},
        {"the number typed", cabecera, Pantalla::NuevoConLinea,
         [](frmTicket1024& p) {
             p.bdCampo[0]->setText(QStringLiteral("10000001"));
             p.bdCampo_LostFocus(0);
         },
         error, [](frmTicket1024& p) { EXPECT_TRUE(p.CreandoTicket); }},
    };
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    // Flattens headers, lines and stock into one list of texts. Headers and lines are sorted, so
    // two calls can be compared directly.
    const auto guardado = [this] {
        QStringList filas;
        for (const char* sql : {"SELECT * FROM [Cabecera Tickets de Venta] ORDER BY [Numero]",
                                "SELECT * FROM [Lineas Tickets de Venta] ORDER BY [Numero], [Linea]",
                                "SELECT [Referencia], [Stock] FROM [Articulos]"}) {
            dao::Recordset rs = empresa->bd().OpenRecordset(QString::fromLatin1(sql), dao::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext())
                for (int i = 0; i < rs.FieldCount(); ++i)
                    filas << rs.value(i).toString();
            rs.Close();
        }
        return filas;
    };
    // Taken once for all cases: each one must leave the data exactly as it was before the first.
    const QStringList antes = guardado();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.accion);
        frmTicket1024 p;
        // The opening checks make sure the case starts from the state it names; otherwise the
        // action could fail for another reason.
        if (c.pantalla == Pantalla::Guardado) {
            abrirEnTicket(p, 1, QStringLiteral("10000001"));
            ASSERT_FALSE(p.CreandoTicket);
            ASSERT_EQ(p.bdCampo[0]->text(), QStringLiteral("10000001"));
        } else {
            abrir(p);
            ASSERT_TRUE(p.CreandoTicket);
            ASSERT_EQ(p.bdCampo[0]->text(), QStringLiteral("10000002"));
            if (c.pantalla == Pantalla::NuevoConLinea)
                p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
        }
        p.PrimeraVez = false;
        ASSERT_TRUE(dialogos().preguntas().empty());
        // Only now, after the screen has opened: opening reads these same tables and would fail
        // before the action under test.
        pruebas::RenombrarTabla(empresa->bd(), fichero, c.tabla, c.tabla + QStringLiteral(" fuera"));
        dialogos().responder(Respuesta::Aceptar);
        c.hacer(p);
        // Exactly one message: an action that went on after the failed read would run into the
        // next one and report again.
        ASSERT_EQ(dialogos().textos().size(), 1) << dialogos().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dialogos().textos()[0].startsWith(c.aviso)) << dialogos().textos()[0].toStdString();
        c.comprobar(p);
        // The table gets its name back before guardado() reads it, and before the next case opens
        // its window.
        pruebas::RenombrarTabla(empresa->bd(), fichero, c.tabla + QStringLiteral(" fuera"), c.tabla);
        EXPECT_EQ(guardado(), antes);
        // Parking here would store 10000002, so the comparison with `antes` would fail in the
        // later cases and their new ticket would get another number.
        p.CreandoTicket = p.TicketModificado = false; // closes without parking the sale
        dialogos().reiniciar();
    }
}

// Deletes the same way twice: a parked ticket, which goes away and returns its goods, and then a
// ticket with an issued number, which must stay.
TEST_F(GuardarVentanaTicket, DeletingAParkedTicketShowsThePreviousAndAnIssuedOneIsRefused)
{
    frmTicket1024 p;
    abrir(p);
    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    // With this option on, parking leaves the parked ticket on screen instead of opening the next
    // one, so EliminarTicket acts on 10000002.
    tpv("NoAñadirAplazados", QStringLiteral("Si"));
    p.AplazarTicket();
    ASSERT_EQ(p.bdCampo[0]->text(), QStringLiteral("10000002"));
    ASSERT_EQ(stock(), 99);

    dialogos().responder(Respuesta::Si);
    p.EliminarTicket();
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QStringLiteral("¿Confirma la eliminación  del Ticket de Venta\n nº 10000002?"));
    EXPECT_TRUE(valor("SELECT [Numero] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").isNull());
    // Parking took one unit, 100 - 1 = 99, and the deletion gives it back.
    EXPECT_EQ(stock(), 100);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM [Logusuarios] WHERE [Operacion]=1 AND [Ticket]=10000002").toInt(), 1);
    EXPECT_EQ(p.bdCampo[0]->text(), QStringLiteral("10000001"));

    // Ticket 10000001 issued meanwhile: refused, still there.
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [SerieE]='T24', [NumeroE]=9 WHERE [Numero]=10000001"));
    // Drops the question answered before, so the count below covers only the second deletion.
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    // The screen showed 10000001 before the row was changed behind it, so the refusal has to come
    // from the stored ticket as it is now.
    p.EliminarTicket();
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QStringLiteral("Este documento ya ha sido emitido, no se puede alterar"));
    EXPECT_FALSE(valor("SELECT [Numero] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000001").isNull());
}

TEST_F(GuardarVentanaTicket, WithTicketBaiOnTheDeleteButtonOpensTheTicketsSubmissions)
{
    std::vector<AperturaVentana> abiertas;
    // Records the request to open the window instead of opening one. The function refers to
    // `abiertas`, a local, which is why the registry is emptied at the end of the test.
    RegistrarVentana(QStringLiteral("frmTbaiHistorico"), [&](const AperturaVentana& d) { abiertas.push_back(d); });
    frmTicket1024 p;
    p.TbaiActivo = true;
    abrirEnTicket(p, 1, QStringLiteral("10000001"));
    p.btnEliminar->click();
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0].CodigoBusqueda, QStringLiteral("10000001"));
    EXPECT_EQ(abiertas[0].NombreDocumento, QStringLiteral("Tickets de Venta"));
    // The submissions open as a modal window, with the number and kind of the ticket on screen
    // passed as its search.
    EXPECT_TRUE(abiertas[0].modal);
    EXPECT_TRUE(dialogos().preguntas().empty()) << "nothing is asked about deleting";
    EXPECT_FALSE(valor("SELECT [Numero] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000001").isNull());
    OlvidarVentanas();
}

} // namespace

// Turning the payment down differs from parking: the sale stays on screen, no row is stored and
// the stock is not touched. The class comes from the unnamed namespace closed above, which stays
// visible in the rest of the file.
TEST_F(GuardarVentanaTicket, LeavingThePaymentUnpaidSaysTheTicketIsStillOwedAndKeepsIt)
{
    pago.Eleccion = false;
    frmTicket1024 p;
    abrir(p);
    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    dialogos().responder(Respuesta::Aceptar);
    p.TerminarTicket();

    EXPECT_EQ(dialogos().textos(),
              QStringList{"El ticket nº 10000002 no se ha cobrado: sigue en pantalla, pendiente de pago."});
    EXPECT_TRUE(valor("SELECT [Numero] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").isNull());
    EXPECT_TRUE(impresos.isEmpty());
    EXPECT_TRUE(p.CreandoTicket);
    EXPECT_EQ(p.modeloLineas->Celda(1, ColArticulo), QStringLiteral("CHAMPU"));
    EXPECT_EQ(stock(), 100);
}

// Both ways of leaving must park a ticket with lines. The option for messages silences only the
// notice, not the parking, and an empty ticket is dropped without a word.
TEST_F(GuardarVentanaTicket, LeavingTheScreenParksAPendingTicketAndSaysSo)
{
    const QString aviso =
        QStringLiteral("Ticket nº 10000002 aplazado: sigue pendiente de cobro y se recupera desde su puesto.");
    struct Caso {
        const char* nombre;
        bool conLinea;
        bool cajaDeCierre;   // the window's close box rather than its exit button
        const char* sinMensajes;
        QStringList dichos;
        bool aplazado;
    } casos[] = {
        {"ExitButton", true, false, "", {aviso}, true},
        {"CloseBox", true, true, "", {aviso}, true},
        {"MessagesSwitchedOff", true, false, "Si", {}, true},
        {"NothingRungUp", false, false, "", {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The case before may have stored 10000002. With it gone, the new ticket gets that number
        // again, as the expected notice and the last query need.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002"));
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Lineas Tickets de Venta] WHERE [Numero]=10000002"));
        // SetUp switches these messages off; the cases with an empty text switch them on again.
        tpv("NoMostrarMensajesAplazados", QString::fromUtf8(c.sinMensajes));
        frmTicket1024 p;
        abrir(p);
        if (c.conLinea)
            p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
        // One answer for each message expected, so the silent cases queue none.
        for (int i = 0; i < c.dichos.size(); ++i)
            dialogos().responder(Respuesta::Aceptar);
        if (c.cajaDeCierre)
            p.close();
        else
            p.CerrarPantallaTicket();
        EXPECT_EQ(dialogos().textos(), c.dichos);
        // When nothing was rung up there is no row at all, and the null read from it counts as
        // false.
        EXPECT_EQ(valor("SELECT [Aplazado] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").toBool(),
                  c.aplazado);
        dialogos().reiniciar();
    }
}

// The question comes before anything is stored. No leaves the sale as it was, so the same ticket
// can be asked about again; Yes parks it and opens the next number.
TEST_F(GuardarVentanaTicket, NewWithARungUpTicketAsksAndParksItOnlyWhenTheUserAgrees)
{
    frmTicket1024 p;
    abrir(p);
    p.AgregarArticuloTicket(QStringLiteral("CHAMPU"));
    const QString pregunta =
        QStringLiteral("El ticket nº 10000002 está abierto y sin cobrar. ¿Aplazarlo y empezar un ticket nuevo?");

    dialogos().responder(Respuesta::No);
    p.on_btnNuevo_Click();
    EXPECT_EQ(dialogos().textos(), QStringList{pregunta});
    EXPECT_EQ(p.bdCampo[0]->text(), QStringLiteral("10000002"));
    EXPECT_TRUE(valor("SELECT [Numero] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").isNull());
    // Clears the first question, so the list compared after the second click holds one text again.
    dialogos().reiniciar();

    dialogos().responder(Respuesta::Si);
    p.on_btnNuevo_Click();
    EXPECT_EQ(dialogos().textos(), QStringList{pregunta});
    EXPECT_TRUE(valor("SELECT [Aplazado] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000002").toBool());
    EXPECT_TRUE(p.CreandoTicket);
    EXPECT_EQ(p.bdCampo[0]->text(), QStringLiteral("10000003"));
}
