/*
 * Prints tickets and invoices stored in a test company's database and checks what comes out: raw
 * printer bytes, the file behind a port, the marks left on the lines, or text read back from a
 * PDF. The base fixture fills in ticket 7 and invoice 7, and its helpers insert print formats and
 * printer settings as data, because the print call receives a format code and a document number.
 * Output is caught through global hooks (ticket output factory, port wait, printer list, program
 * printer), which have to be set before printing. The footer and line figure tests skip printing
 * and ask for the text of a single field. Tests that read a PDF run pdftotext or pdftoppm, so
 * those tools must be installed.
 */
#include "apoyo/Azar.h"
#include "ApoyoImpresion.h"
#include "apoyo/EmpresaPrueba.h"
#include "apoyo/Entorno.h"
#include "core/ModGlobales.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "platform/qr/CodigoQr.h"
#include "printing/CamposCabecera.h"
#include "printing/CamposDocumento.h"
#include "printing/ImprimirDocumento.h"
#include "printing/TotalesEmpresaAbierta.h"
#include "core/Rutas.h"
#include "schema/DatosIniciales.h"

#include <QFile>
#include <QProcess>

using namespace pruebas;

namespace {

// Stored as the ticket's QR content and compared whole with what is decoded from the printed
// image, so a single lost or altered character fails the test.
const QString UrlTbai = "https://batuz.eus/QRTBAI/?id=TBAI-12345678Z-171224-ABCDEFGHIJ-123&s=T&nf=7&i=22.10&cr=042";

// Base fixture: its rows are the starting point for the hand-worked figures further down, so
// changing a price, rate or quantity here changes expected texts in many tests.
class ConDocumentos : public ConAjustesImpresora {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the company and the settings written below are built on
        // top of it.
        ConAjustesImpresora::SetUp();
        empresa = std::make_unique<EmpresaPrueba>();
        empresa->datosEmpresa();
        FijarCifrasEuros();
        // The rows inserted below use the two QR columns, and a second-printer test uses the
        // article flag, so they must exist before any insert.
        columna("Cabecera Tickets de Venta", "QrContenido", "text(250)");
        columna("Cabecera Tickets de Venta", "QrLabel", "text(250)");
        columna("Articulos", "No Segunda Impresora", "yesno");
        empresa->insertar("Formas de Pago", {{"Codigo", 1}, {"Nombre", "Contado"}});

        // A ticket of two lines, 22,10 in all, paid with 50.
        empresa->insertar("Cabecera Tickets de Venta",
                          {{"Numero", 7}, {"Moneda", 2}, {"Entrega", 50}, {"Cuenta", false},
                           {"QrContenido", UrlTbai}, {"QrLabel", "TBAI-12345678Z-171224"}});
        // The ticket's prices already include VAT: 1 x 12,10 + 2 x 5,00 = 22,10 is the total
        // expected in print, with nothing added for the 21 %.
        empresa->insertar("Lineas Tickets de Venta", {{"Numero", 7}, {"Linea", 1}, {"Articulo", "C1"},
                                                      {"Descripcion", "Corte de pelo caballero"},
                                                      {"Cantidad", 1}, {"Precio", 12.10}, {"IVA", 21}});
        empresa->insertar("Lineas Tickets de Venta", {{"Numero", 7}, {"Linea", 2}, {"Articulo", "T2"},
                                                      {"Descripcion", "Tinte"}, {"Cantidad", 2}, {"Precio", 5},
                                                      {"IVA", 21}});
        // The same number as an invoice: it has no TicketBAI QR of its own.
        empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 7}, {"Moneda", 2}, {"Forma de Pago", 1}});
        // Unlike the ticket's, these prices are net: 2 x 50 gives a base of 100,00, and VAT and
        // surcharge are added on top of it.
        empresa->insertar("Lineas Facturas de Venta", {{"Numero", 7}, {"Linea", 1}, {"Articulo", "A"},
                                                       {"Cantidad", 2}, {"Precio", 50}, {"IVA", 21}, {"RE", 5.2}});
        // A second VAT rate on the same invoice, so that the numbered footer fields (\"IVA 1\",
        // \"IVA 2\") each have a different band to show.
        empresa->insertar("Lineas Facturas de Venta", {{"Numero", 7}, {"Linea", 2}, {"Articulo", "B"},
                                                       {"Cantidad", 1}, {"Precio", 30}, {"IVA", 10}, {"RE", 1.4}});
        // Replaces the wait before ticket lines with one that returns at once, so the tests do not
        // sleep. The test that checks the waits installs its own recorder after this.
        brv::FijarEsperaPuertoTicket([](int) {});
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the company is released while the base fixture's environment is
        // still in place.
        empresa.reset();
        ConAjustesImpresora::TearDown();
    }
    // Adds the column only if the table lacks it, since ALTER TABLE ADD COLUMN fails on a column
    // that already exists. The helper can thus be called whatever the starting schema holds.
    void columna(const QString& tabla, const QString& nombre, const QString& tipo)
    {
        const dao::TableDef t = empresa->bd().TableDefinition(tabla);
        for (const dao::Field& f : t.Fields)
            if (f.Name == nombre)
                return;
        empresa->bd().Execute("ALTER TABLE [" + tabla + "] ADD COLUMN [" + nombre + "] " + tipo);
    }
    // Inserts the header row of a print format. `fichero` is the document kind, such as \"Tickets
    // de Venta\", and also serves as the description; tests pass it the same names that the footer
    // functions take as their class.
    void formato(int codigo, const QString& fichero, bool ticket, const QVariantMap& mas = {})
    {
        QVariantMap fila = {{"Codigo", codigo}, {"Descripcion", fichero}, {"Fichero", fichero}, {"Ticket", ticket}};
        // Entries in `mas` are written last, so they replace a default with the same key as well
        // as add new columns.
        for (auto it = mas.cbegin(); it != mas.cend(); ++it)
            fila[it.key()] = it.value();
        empresa->insertar("Formatos Impresion Documentos", fila);
    }
    // Inserts one printed field of a format. `ubicacion` is the band (Cabecera, Detalle or Pie)
    // and `linea` numbers the fields inside it. On a raw ticket `h` is a character column:
    // left-aligned text starts there and right-aligned text ends there.
    void elemento(int codigo, const QString& ubicacion, int linea, const QString& campo, double h, double v,
                  const QVariantMap& mas = {})
    {
        QVariantMap fila = {{"Codigo", codigo}, {"Ubicacion", ubicacion}, {"Linea", linea}, {"Campo", campo},
                            {"Horizontal", h}, {"Vertical", v}, {"Fuente", "DejaVu Sans"}, {"Tamaño", 8},
                            {"Color", "Negro"}, {"Alineacion", "Izquierda"}};
        // As in formato(), the caller wins: passing \"Alineacion\" as \"Derecha\" replaces the
        // left alignment set above.
        for (auto it = mas.cbegin(); it != mas.cend(); ++it)
            fila[it.key()] = it.value();
        empresa->insertar("Campos Impresion Documentos", fila);
    }
    // A ticket format: "SALON" above, description and amount on each line,
    // the total and the TicketBAI QR below.
    void formatoTicket(int codigo, const QString& fichero)
    {
        formato(codigo, fichero, true, {{"urlQr", false}});
        elemento(codigo, "Cabecera", 1, "Texto Fijo", 1, 1, {{"Texto", "SALON"}});
        elemento(codigo, "Detalle", 1, "Descripcion", 1, 1);
        // Right-aligned at 30, so \"12,10\" takes columns 26 to 30 and amounts of different
        // lengths line up on their last digit.
        elemento(codigo, "Detalle", 2, "Importe", 30, 1, {{"Alineacion", "Derecha"}});
        elemento(codigo, "Pie", 1, "Texto Fijo", 1, 1, {{"Texto", "TOTAL"}});
        elemento(codigo, "Pie", 2, "Total", 30, 1, {{"Alineacion", "Derecha"}});
        elemento(codigo, "Pie", 3, "Qr Tbai", 1, 2);
    }
    // Configures the first or second ticket printer to receive control codes instead of a drawn
    // page. The settings are not named alike: some end in 1 or 2, while the code sequences start
    // with Ticket or Ticket2, hence the two name parts.
    void impresoraCruda(bool segunda = false)
    {
        const QString n = segunda ? "2" : "1";
        const QString t = segunda ? "Ticket2" : "Ticket";
        tpv("ConexionTicket" + n, "[Windows]. Termica");
        tpv("UsarCodigosControlTicket" + n, "Si");
        // Codes are written as decimal numbers with commas; 27,64 is the byte pair 1B 40 held in
        // Inicio. The three settings must stay in step with the constants Inicio, Fin and Corte,
        // which the tests compare against.
        tpv(t + "InicioDatos", "27,64");
        tpv(t + "FinDatos", "27,100,3");
        tpv(t + "CortePapel", "29,86,0");
    }
    std::unique_ptr<EmpresaPrueba> empresa;
    CarpetaTemporal carpeta;
};

const QByteArray Inicio("\x1b\x40");
const QByteArray Fin("\x1b\x64\x03");
// The length is given because the last byte is zero: built from the bare literal, the array would
// stop before it and hold two bytes.
const QByteArray Corte("\x1d\x56\x00", 3);

// Splits the footer's raster image out of the bytes sent; the rest is compared as it stands.
QByteArray sacarRaster(QByteArray& bytes)
{
    // Four bytes with an explicit length, again because the last one is zero.
    const int i = bytes.indexOf(QByteArray("\x1d\x76\x30\x00", 4));
    if (i < 0)
        return {};
    // Width in bytes and height in rows are stored low byte first: 20 00 gives 32 bytes, or 256
    // dots. The cast to uchar keeps a byte of 80 hex or more from turning negative and spoiling
    // the sum.
    const int anchoBytes = uchar(bytes[i + 4]) | (uchar(bytes[i + 5]) << 8);
    const int alto = uchar(bytes[i + 6]) | (uchar(bytes[i + 7]) << 8);
    // Takes the 8 header bytes along with the picture data, as the decoder needs the size. A
    // picture of 32 bytes by 200 rows makes a block of 8 + 6400 bytes.
    const QByteArray raster = bytes.mid(i, 8 + anchoBytes * alto);
    bytes.remove(i, raster.size());
    return raster;
}

class TicketImpreso : public ConDocumentos {};

TEST_F(TicketImpreso, CrudoConSusLineasElTotalYElQrDeTicketBai)
{
    formatoTicket(10, "Tickets de Venta");
    impresoraCruda();
    QByteArray bytes;
    // The factory may be called more than once during a print, and each output it makes is given
    // the same buffer, so `bytes` ends up with the whole job in order. It is captured by reference
    // and must outlive the print.
    brv::FijarFabricaSalidaTicket([&](const brv::ImpresoraTicket&) { return std::make_unique<SalidaMemoria>(&bytes); });

    const brv::EstadoImpresionDocumento e = brv::ImprimirDocumento(10, 7);
    EXPECT_TRUE(e.correcto()) << e.fallos.join('\n').toStdString() << e.motivo.toStdString();

    // Removing the image first leaves text and control codes that can be compared byte by byte,
    // while the QR is judged by its decoded content and not by its dots.
    const QByteArray raster = sacarRaster(bytes);
    ASSERT_FALSE(raster.isEmpty());
    const auto leido = brv::LeerCodigoQr(brv::ImagenRasterEscPos(raster));
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(QString::fromUtf8(*leido), UrlTbai);

    // Description cut to 16 characters, amounts ending in column 30.
    const QByteArray esperado = Inicio + "SALON\n\r" + Fin                                  //
                                + Inicio + "Corte de pelo ca         12,10\n\r" + Fin       //
                                + Inicio + "Tinte                    10,00\n\r" + Fin       //
                                + Inicio + "TOTAL                    22,10\n\r"             //
                                + "TBAI-12345678Z-171224\n\r" + Corte + Fin;
    // Pins the framing too: header, each detail line and footer go out as separate blocks between
    // Inicio and Fin, and the cut comes once, before the last Fin. The QR's label follows the
    // total because the image between them was taken out.
    EXPECT_EQ(bytes, esperado);
}

TEST_F(TicketImpreso, DibujadoLlevaElQrComoImagen)
{
    formatoTicket(10, "Tickets de Venta");
    // Only the connection is set here, not the use of control codes, so the ticket is drawn on the
    // surface passed to the print call.
    tpv("ConexionTicket1", "[Windows]. Termica");
    const QString ruta = carpeta.ruta("ticket.pdf");
    auto pdf = brv::SuperficieImpresion::EnPdf(ruta);
    // The surface is lent as a raw pointer; `pdf` keeps ownership and must stay alive during the
    // call.
    EXPECT_TRUE(brv::ImprimirDocumento(10, 7, false, false, false, false, pdf.get()).correcto());
    QProcess p;
    // Turns the page into a picture at 200 dpi so the QR can be read as a scanner would. With
    // -singlefile the tool writes ticket.png with no page number in the name, which is the name
    // loaded below.
    p.start("pdftoppm", {"-r", "200", "-png", "-singlefile", ruta, carpeta.ruta("ticket")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const auto leido = brv::LeerCodigoQr(QImage(carpeta.ruta("ticket.png")));
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(QString::fromUtf8(*leido), UrlTbai);
}

// Two detail lines give two waits of 100; the header and footer blocks add none.
TEST_F(TicketImpreso, CadaLineaEsperaUnMomentoAntes)
{
    formatoTicket(10, "Tickets de Venta");
    impresoraCruda();
    QByteArray bytes;
    brv::FijarFabricaSalidaTicket([&](const brv::ImpresoraTicket&) { return std::make_unique<SalidaMemoria>(&bytes); });
    std::vector<int> esperas;
    brv::FijarEsperaPuertoTicket([&](int ms) { esperas.push_back(ms); });
    brv::ImprimirDocumento(10, 7);
    EXPECT_EQ(esperas, std::vector<int>({100, 100}));
}

TEST_F(TicketImpreso, SinCortePapelNoSeCorta)
{
    formatoTicket(10, "Tickets de Venta");
    impresoraCruda();
    QByteArray bytes;
    brv::FijarFabricaSalidaTicket([&](const brv::ImpresoraTicket&) { return std::make_unique<SalidaMemoria>(&bytes); });
    // The fifth argument, true here, leaves out the paper cut, although the printer has a cut
    // sequence configured. The closing codes are still sent.
    brv::ImprimirDocumento(10, 7, false, false, true);
    EXPECT_FALSE(bytes.contains(Corte));
    EXPECT_TRUE(bytes.endsWith(Fin));
}

// Here the ticket goes to a port instead of a Windows printer: the port name is mapped to a file
// in the temporary folder, and that file is read back afterwards.
TEST_F(TicketImpreso, PorElPuertoDelDispositivoLlevaElMismoQr)
{
    formatoTicket(10, "Tickets de Venta");
    tpv("TicketPuerto", "LPT1");
    tpv("TicketCortePapel", "29,86,0");
    tpv("RetardoPuertoImpresion", "0");
    puerto("LPT1", carpeta.ruta("lp0"));
    ASSERT_TRUE(brv::ImprimirDocumento(10, 7).correcto());
    QFile f(carpeta.ruta("lp0"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    const QByteArray raster = sacarRaster(bytes);
    const auto leido = brv::LeerCodigoQr(brv::ImagenRasterEscPos(raster));
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(QString::fromUtf8(*leido), UrlTbai);
    // Text on this route ends its lines with CR LF, not with the LF CR of the raw Windows route,
    // and no start codes precede it because none were configured.
    EXPECT_TRUE(bytes.startsWith("SALON\r\nCorte de pelo ca         12,10\r\n"));
}

// Tickets and invoices are numbered separately, so number 7 exists in both. Looking up the QR by
// number alone would put the ticket's code on the invoice; the checks cover the image and its
// label.
TEST_F(TicketImpreso, UnaFacturaConElMismoNumeroNoLlevaElQrDelTicket)
{
    formatoTicket(11, "Facturas de Venta");
    impresoraCruda();
    QByteArray bytes;
    brv::FijarFabricaSalidaTicket([&](const brv::ImpresoraTicket&) { return std::make_unique<SalidaMemoria>(&bytes); });
    brv::ImprimirDocumento(11, 7);
    EXPECT_FALSE(bytes.contains(QByteArray("\x1d\x76\x30", 3)));
    EXPECT_FALSE(bytes.contains("TBAI"));
    EXPECT_FALSE(bytes.contains("QrTba"));
}

TEST_F(TicketImpreso, FormatoQueNoExisteNoImprimeNada)
{
    impresoraCruda();
    QByteArray bytes;
    brv::FijarFabricaSalidaTicket([&](const brv::ImpresoraTicket&) { return std::make_unique<SalidaMemoria>(&bytes); });
    // No format 99 has been inserted. The call must report this through `impreso` and `motivo` and
    // leave the output untouched, without even the start codes.
    const brv::EstadoImpresionDocumento e = brv::ImprimirDocumento(99, 7);
    EXPECT_FALSE(e.impreso);
    EXPECT_FALSE(e.motivo.isEmpty());
    EXPECT_TRUE(bytes.isEmpty());
}

TEST_F(TicketImpreso, ImportesDeLineaConLosValoresVisibles)
{
    // 3 x 1,236 shown as 1,24 less 10 %: 3,348, printed 3,35 (not 3,3372).
    // 121 with 21 % VAT is 100 without it.
    empresa->insertar("Cabecera Tickets de Venta", {{"Numero", 9}, {"Moneda", 2}});
    // The price has three decimals on purpose. Rounded first, 1,24 x 3 x 0,90 = 3,348; unrounded,
    // 1,236 x 3 x 0,90 = 3,3372. The two print as 3,35 and 3,34, so the result shows which one was
    // used.
    empresa->insertar("Lineas Tickets de Venta", {{"Numero", 9}, {"Linea", 1}, {"Articulo", "P"}, {"Cantidad", 3},
                                                  {"Precio", 1.236}, {"Descuento", 10}, {"IVA", 21}});
    empresa->insertar("Lineas Tickets de Venta", {{"Numero", 9}, {"Linea", 2}, {"Articulo", "Q"}, {"Cantidad", 2},
                                                  {"Precio", 121}, {"Descuento", 10}, {"IVA", 21}});
    formato(13, "Tickets de Venta", true);
    elemento(13, "Detalle", 1, "Importe", 10, 1, {{"Alineacion", "Derecha"}});
    elemento(13, "Detalle", 2, "Precio Base", 20, 1, {{"Alineacion", "Derecha"}});
    // The base amount also starts from the rounded unit figure: 1,24 / 1,21 prints as 1,02, and
    // 1,02 x 3 x 0,90 = 2,754 gives 2,75. Taking the VAT off 3,348 instead would give 2,77.
    elemento(13, "Detalle", 3, "Importe Base", 30, 1, {{"Alineacion", "Derecha"}});
    impresoraCruda();
    QByteArray bytes;
    brv::FijarFabricaSalidaTicket([&](const brv::ImpresoraTicket&) { return std::make_unique<SalidaMemoria>(&bytes); });
    EXPECT_TRUE(brv::ImprimirDocumento(13, 9).correcto());
    // The format has no header or footer fields, so the output is just the two detail blocks, with
    // no cut after them.
    EXPECT_EQ(bytes, Inicio + "      3,35      1,02      2,75\n\r" + Fin + Inicio + "    217,80    100,00    180,00\n\r" + Fin);
}

// The second printer prints what it has not printed yet, and marks it only
// after the write went out.
class SegundaImpresora : public ConDocumentos {
protected:
    void SetUp() override
    {
        ConDocumentos::SetUp();
        formato(12, "Tickets de Venta", true);
        // Right-aligned at column 3, with the description from column 5, so a quantity of 1 prints
        // as two spaces, the digit, a space and the text.
        elemento(12, "Detalle", 1, "Cantidad", 3, 1, {{"Alineacion", "Derecha"}});
        elemento(12, "Detalle", 2, "Descripcion", 5, 1);
        impresoraCruda(true);
        // Limits the second printer to quantities not yet sent to it; the tests rely on this to
        // get empty or partial output on a repeat print.
        tpv("SoloArticulosNuevos", "Si");
    }
    // Reads the marks of one line of ticket 7 back from the database: whether it was printed on
    // the second printer, and how many units in all. It queries afresh on each call, so it sees
    // what the last print stored.
    std::pair<bool, double> marcas(int linea)
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(
            "SELECT [Impreso2], [CantidadImpresa2] FROM [Lineas Tickets de Venta] WHERE [Numero]=7 AND [Linea]=?",
            {linea});
        return {rs("Impreso2").toBool(), rs("CantidadImpresa2").toDouble()};
    }
};

TEST_F(SegundaImpresora, UnaEscrituraFallidaNoMarcaNadaYLaSiguienteSi)
{
    brv::FijarFabricaSalidaTicket([](const brv::ImpresoraTicket&) {
        // Static because the output keeps a pointer to the buffer after the factory has returned;
        // a plain local would be gone by then.
        static QByteArray nada;
        // The false argument makes the write fail, which is the case under test.
        return std::make_unique<SalidaMemoria>(&nada, false);
    });
    // Replies are queued before printing, so that a message shown about the failure finds an
    // answer waiting.
    dialogos().responder(brv::Respuesta::Aceptar);
    dialogos().responder(brv::Respuesta::Aceptar);
    const brv::EstadoImpresionDocumento fallida = brv::ImprimirDocumento(12, 7, true, true);
    EXPECT_FALSE(fallida.correcto());
    EXPECT_EQ(fallida.lineasSegunda, 0);
    // Nothing may be marked after a failed write. Otherwise the next print would take these units
    // as done and they would never reach the second printer.
    EXPECT_EQ(marcas(1), std::make_pair(false, 0.0));
    EXPECT_EQ(marcas(2), std::make_pair(false, 0.0));

    QByteArray bytes;
    brv::FijarFabricaSalidaTicket([&](const brv::ImpresoraTicket&) { return std::make_unique<SalidaMemoria>(&bytes); });
    // The same call with a working output prints both lines in full, which shows that the failure
    // left them pending.
    EXPECT_TRUE(brv::ImprimirDocumento(12, 7, true, true).correcto());
    EXPECT_EQ(bytes, Inicio + "  1 Corte de pelo ca\n\r" + Fin + Inicio + "  2 Tinte\n\r" + Fin);
    EXPECT_EQ(marcas(1), std::make_pair(true, 1.0));
    EXPECT_EQ(marcas(2), std::make_pair(true, 2.0));

    // Nothing new: nothing printed. One more unit of dye: only that unit.
    bytes.clear();
    brv::ImprimirDocumento(12, 7, true, true);
    EXPECT_TRUE(bytes.isEmpty());
    // Raises the quantity from 2 to 3 with 2 already printed, so the next print must show 3 - 2 =
    // 1.
    empresa->bd().Execute("UPDATE [Lineas Tickets de Venta] SET [Cantidad]=3 WHERE [Numero]=7 AND [Linea]=2");
    brv::ImprimirDocumento(12, 7, true, true);
    EXPECT_EQ(bytes, Inicio + "  1 Tinte\n\r" + Fin);
    // The mark holds the running total, 3, and not the 1 unit just printed; the next difference is
    // worked out from it.
    EXPECT_EQ(marcas(2), std::make_pair(true, 3.0));
}

TEST_F(SegundaImpresora, ArticuloQueNoVaALaSegundaNiSeImprimeNiSeMarca)
{
    empresa->insertar("Articulos", {{"Referencia", "T2"}, {"No Segunda Impresora", true}});
    QByteArray bytes;
    brv::FijarFabricaSalidaTicket([&](const brv::ImpresoraTicket&) { return std::make_unique<SalidaMemoria>(&bytes); });
    brv::ImprimirDocumento(12, 7, true, true);
    EXPECT_EQ(bytes, Inicio + "  1 Corte de pelo ca\n\r" + Fin);
    EXPECT_EQ(marcas(2), std::make_pair(false, 0.0));
}

// Footer figures, worked out by hand: the invoice holds 2 x 50 at 21 % with a
// 5,2 % surcharge and 1 x 30 at 10 % with 1,4 %.
struct CasoPie {
    // Becomes the end of the test's name, so it must be unique in the list and made of letters and
    // digits, as GoogleTest requires.
    const char* nombre;
    const char* clase;
    const char* campo;
    // Whether the figure is asked for a ticket format: the same invoice field \"IVA 1\" is \"21\"
    // on a page and empty on a ticket.
    bool ticket;
    const char* esperado;
};

class FigurasDelPie : public ConDocumentos, public ::testing::WithParamInterface<CasoPie> {};

TEST_P(FigurasDelPie, Texto)
{
    const CasoPie& c = GetParam();
    // The result is compared as printed text, so thousands points, decimal commas and the number
    // of decimals count: \"0\" and \"0,00\" are different answers.
    EXPECT_EQ(brv::TextoCampoPie(c.clase, 7, c.campo, c.ticket), QString::fromUtf8(c.esperado));
}

const char* FV = "Facturas de Venta";
const char* TV = "Tickets de Venta";

// The total is 130,00 + 24,00 + 5,62 = 159,62. Fields ending in \"Euros\" give the peseta value
// for these documents, at 166,386 per euro: 159,62 becomes 26.558,5 and prints as 26.559. Change
// is 50,00 - 22,10 = 27,90. A rate slot with no band, such as \"IVA 3\" here, prints as empty text
// and not as zero.
INSTANTIATE_TEST_SUITE_P(
    Catalogo, FigurasDelPie,
    ::testing::Values(CasoPie{"SumaBruto", FV, "Suma Bruto", false, "130,00"},
                      CasoPie{"BasePrimerTipo", FV, "Base Imponible 1", false, "100,00"},
                      CasoPie{"PrimerTipo", FV, "IVA 1", false, "21"},
                      CasoPie{"CuotaPrimerTipo", FV, "Importe IVA 1", false, "21,00"},
                      CasoPie{"BaseSegundoTipo", FV, "Base Imponible 2", false, "30,00"},
                      CasoPie{"SegundoTipo", FV, "IVA 2", false, "10"},
                      CasoPie{"CuotaSegundoTipo", FV, "Importe IVA 2", false, "3,00"},
                      CasoPie{"TramoLibreSinTipo", FV, "IVA 3", false, ""},
                      CasoPie{"RecargoPrimero", FV, "RE 1", false, "5,2"},
                      CasoPie{"CuotaRecargoPrimero", FV, "Importe RE 1", false, "5,20"},
                      CasoPie{"CuotaRecargoSegundo", FV, "Importe RE 2", false, "0,42"},
                      CasoPie{"TotalIva", FV, "Total IVA", false, "24,00"},
                      CasoPie{"TotalRecargo", FV, "Total RE", false, "5,62"},
                      CasoPie{"Total", FV, "Total", false, "159,62"},
                      CasoPie{"TotalEnPesetas", FV, "Total Euros", false, "26.559"},
                      CasoPie{"FormaDePago", FV, "Nombre Forma de Pago", false, "Contado"},
                      CasoPie{"FacturaSinCuentaNoDaCambio", FV, "Cambio", false, "0"},
                      CasoPie{"TicketSinDesgloseEnTicket", FV, "IVA 1", true, ""},
                      CasoPie{"Entrega", TV, "Entrega", true, "50,00"},
                      CasoPie{"EntregaEnPesetas", TV, "Entrega Euros", true, "8.319"},
                      CasoPie{"Cambio", TV, "Cambio", true, "27,90"},
                      CasoPie{"CambioEnPesetas", TV, "Cambio Euros", true, "4.642"},
                      CasoPie{"TotalDelTicket", TV, "Total", true, "22,10"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Ties the printed footer to the totals calculation, so the two cannot drift apart even if the
// hand-worked figures change. The footer counts bands from 1 and the lists from 0, hence at(1) for
// \"IVA 2\" and \"Importe RE 2\".
TEST_F(ConDocumentos, LasFigurasDelPieSonLasDelMotorDeTotales)
{
    const brv::TotalesDocumento t = brv::CalcularTotalesDocumento(7, FV);
    EXPECT_EQ(brv::TextoCampoPie(FV, 7, "Total", false), brv::FormatearValor(t.imp_total, 2));
    EXPECT_EQ(brv::TextoCampoPie(FV, 7, "Importe IVA 2", false), brv::FormatearValor(t.desglose.iva.at(1).cuota, 2));
    EXPECT_EQ(brv::TextoCampoPie(FV, 7, "Importe RE 2", false), brv::FormatearValor(t.desglose.recargo.at(1).cuota, 2));
}

TEST_F(ConDocumentos, ASweepOfPrintedFootersWhoseSumsGoFromTheGrossToTheNetAsPrinted)
{
    // Invoices of one to four lines with half-cent amounts (quantities of
    // halves, line discounts of 5 to 33 %) and a prompt-payment discount:
    // "Suma Bruto" − "Dtos. Lineales" − "Importe Dto. PP." is "Suma Neto"
    // as printed, to the cent, and the lines' "Importe" add up to the gross
    // less the line discounts.
    const auto c = [](const QString& texto) {
        QString t = texto;
        // Thousands points go before the comma becomes a point; the other way round, the decimal
        // point would be removed too. \"1.234,56\" becomes 1234.56 and then 123456 cents.
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        // Whole cents allow exact comparison. Rounding is needed because a product such as 1234.56
        // * 100 can fall just under the integer, and plain truncation would lose a cent.
        return std::llround(t.toDouble() * 100);
    };
    // The sizes of these two lists are repeated as the arguments 6 and 5 of the draws that index
    // them, so adding a value means changing the draw as well.
    const double descuentos[] = {0, 5, 12.5, 15, 33, 7.5};
    const double prontoPago[] = {0, 2, 3, 5, 7.5};
    pruebas::Azar azar(220);
    formato(60, FV, false);
    elemento(60, "Detalle", 1, "Importe", 10, 0);
    // Numbers start at 1000 to keep clear of the fixture's invoice 7.
    for (qint32 numero = 1000; numero < 1220; ++numero) {
        SCOPED_TRACE(numero);
        empresa->insertar("Cabecera Facturas de Venta",
                          {{"Numero", numero}, {"Moneda", 2}, {"Descuento PP", prontoPago[azar(5)]}});
        // The number of lines is drawn once, in the loop's initialiser, and stays fixed for the
        // invoice. Half quantities with cent prices produce the half cents: 0,5 x 12,35 = 6,175.
        for (int l = 1, n = 1 + int(azar(4)); l <= n; ++l)
            empresa->insertar("Lineas Facturas de Venta",
                              {{"Numero", numero}, {"Linea", l}, {"Articulo", "A"},
                               {"Cantidad", 0.5 * double(1 + azar(6))}, {"Precio", double(1 + azar(9999)) / 100},
                               {"Descuento", descuentos[azar(6)]}, {"IVA", 21}});
        const auto pie = [numero, &c](const char* campo) {
            return c(brv::TextoCampoPie(FV, numero, QString::fromUtf8(campo), false));
        };
        // Works on the figures after rounding to print, as a customer adding up the paper would,
        // and allows no difference of even a cent.
        EXPECT_EQ(pie("Suma Bruto") - pie("Dtos. Lineales") - pie("Importe Dto. PP."), pie("Suma Neto"));
        // Each line's "Importe" on a printer, in the e-mail page and in the PDF.
        for (const brv::OpcionesCatalogo& o :
             {brv::OpcionesCatalogo::Impresora(false), brv::OpcionesCatalogo::Html(), brv::OpcionesCatalogo::Pdf()}) {
            // Opened again for each kind of output, because the loop below leaves the recordset at
            // its end.
            dao::Recordset rs = empresa->bd().OpenRecordset(
                "SELECT * FROM [Lineas Facturas de Venta] WHERE [Numero]=? ORDER BY [Linea]", {numero});
            brv::ElementoImpresion e;
            e.campo = QStringLiteral("Importe");
            long long lineas = 0;
            for (; !rs.Eof(); rs.MoveNext())
                lineas += c(brv::TextoCampoDetalle(e, brv::LineaImpresa{rs, 2}, o.detalle));
            // The lines are added up as rounded texts, so this fails if the footer rounds the sum
            // instead of each line, or if one kind of output rounds differently from the others.
            EXPECT_EQ(lineas, pie("Suma Bruto") - pie("Dtos. Lineales"));
        }
        // Holds because every line in the sweep is at 21 %: there is a single band, and its base
        // is the whole net sum. With no surcharge on the lines, base plus VAT is also the total.
        EXPECT_EQ(pie("Suma Neto"), pie("Base Imponible 1"));
        EXPECT_EQ(pie("Base Imponible 1") + pie("Importe IVA 1"), pie("Total"));
    }
}

// The ticket still records 50 handed over against 22,10, which would give 27,90 back; the account
// flag alone must bring the change down to \"0\".
TEST_F(ConDocumentos, TicketPagadoACuentaNoDaCambio)
{
    empresa->bd().Execute("UPDATE [Cabecera Tickets de Venta] SET [Cuenta]=? WHERE [Numero]=7", {true});
    EXPECT_EQ(brv::TextoCampoPie(TV, 7, "Cambio", true), "0");
}

// A long invoice on a page format: it goes on on a second page under a new header.
TEST_F(ConDocumentos, FacturaDeDosPaginasEnPdf)
{
    // Adds 58 lines to the fixture's two, enough to overflow the page: with the sizes below, 29,7
    // - 4 - 5 = 20,7 of height is left for the lines.
    for (int n = 3; n <= 60; ++n)
        empresa->insertar("Lineas Facturas de Venta", {{"Numero", 7}, {"Linea", n}, {"Articulo", "X"},
                                                       {"Descripcion", QString("Servicio %1").arg(n)},
                                                       {"Cantidad", 1}, {"Precio", 1}, {"IVA", 21}});
    formato(20, FV, false,
            {{"Pagina Predeterminada", true}, {"Alto", 29.7}, {"Alto Pie", 5}, {"Alto Cabecera", 4}, {"Ancho", 21}});
    elemento(20, "Cabecera", 1, "Texto Fijo", 1, 1, {{"Texto", "FACTURA"}});
    elemento(20, "Detalle", 1, "Descripcion", 1, 0, {{"Tamaño", 10}});
    elemento(20, "Detalle", 2, "Importe", 18, 0, {{"Tamaño", 10}, {"Alineacion", "Derecha"}});
    elemento(20, "Pie", 1, "Texto Fijo", 12, 1, {{"Texto", "TOTAL"}});
    elemento(20, "Pie", 2, "Total", 18, 1, {{"Alineacion", "Derecha"}});

    const QString ruta = carpeta.ruta("factura.pdf");
    auto pdf = brv::SuperficieImpresion::EnPdf(ruta);
    const brv::EstadoImpresionDocumento e = brv::ImprimirDocumento(20, 7, false, false, false, false, pdf.get());
    EXPECT_TRUE(e.correcto()) << e.fallos.join('\n').toStdString();
    EXPECT_EQ(e.paginas, 2);

    // Extracts the text of a single page: first and last page are the same number, and the final
    // dash sends the result to standard output instead of a file.
    auto texto = [&](int pagina) {
        QProcess p;
        p.start("pdftotext", {"-layout", "-f", QString::number(pagina), "-l", QString::number(pagina), ruta, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString uno = texto(1), dos = texto(2);
    EXPECT_TRUE(uno.contains("FACTURA"));
    // On a page that is not the last, the continuation notice appears and the footer fields do
    // not; page two is checked for the reverse.
    EXPECT_TRUE(uno.contains("Continua en la siguiente pagina ...."));
    EXPECT_FALSE(uno.contains("TOTAL"));
    EXPECT_TRUE(dos.contains("FACTURA"));
    EXPECT_TRUE(dos.contains("Servicio 60"));
    // 2 x 50 at 21 % with 5,2 %, 30 at 10 % with 1,4 %, 58 x 1 at 21 %: 188 + 36,18 + 5,62.
    EXPECT_TRUE(dos.contains("229,80")) << dos.toStdString();
    EXPECT_FALSE(dos.contains("Continua"));
}

// An invoice of delivery notes: one summary row per note, or the note's own
// lines under a bold title.
class LineasDeAlbaran : public ConDocumentos, public ::testing::WithParamInterface<bool> {};

TEST_P(LineasDeAlbaran, EnPagina)
{
    const bool detalle = GetParam();
    // Creates the delivery note and the invoice that bills it, printed below as document 8.
    FacturaDeAlbaran123(empresa->bd());
    // The format's \"Detalle\" flag chooses between the note's own lines and one summary row; the
    // test runs once with each value.
    formato(21, FV, false, {{"Alto", 29.7}, {"Alto Pie", 5}, {"Alto Cabecera", 4}, {"Detalle", detalle}});
    elemento(21, "Detalle", 1, "Descripcion", 1, 0, {{"Tamaño", 10}});
    elemento(21, "Detalle", 2, "Cantidad", 10, 0, {{"Tamaño", 10}});
    elemento(21, "Detalle", 3, "Importe", 15, 0, {{"Tamaño", 10}});

    const QString ruta = carpeta.ruta("albaran.pdf");
    auto pdf = brv::SuperficieImpresion::EnPdf(ruta);
    EXPECT_TRUE(brv::ImprimirDocumento(21, 8, false, false, false, false, pdf.get()).correcto());
    QProcess p;
    p.start("pdftotext", {"-layout", ruta, "-"});
    p.waitForFinished(30000);
    QStringList filas;
    // Blank lines are dropped and runs of spaces reduced to one, so the comparison does not depend
    // on how pdftotext spaces the columns.
    for (const QString& f : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (!f.trimmed().isEmpty())
            filas << f.simplified();
    // With detail, the title carries no amount and the line shows its net 2 x 10 = 20,00. In the
    // summary the note's amount includes VAT: 20,00 + 21 % = 24,20.
    if (detalle)
        EXPECT_EQ(filas, QStringList({QString::fromUtf8("Albarán nº 123 del 14-03-2023"), "Lavado 2,00 20,00"}));
    else
        EXPECT_EQ(filas, QStringList({QString::fromUtf8("Albarán nº 123 del 14-03-2023 24,20")}));
}

// A plain TEST_F on a parameterised fixture: it runs once and must not call GetParam().
TEST_F(LineasDeAlbaran, EnTicketUnaLineaDeResumen)
{
    empresa->insertar("Cabecera Albaranes de Venta",
                      {{"Numero", 123}, {"Fecha", QDateTime(QDate(2023, 3, 14), QTime())}, {"Moneda", 2}});
    empresa->insertar("Lineas Albaranes de Venta", {{"Numero", 123}, {"Linea", 1}, {"Articulo", "L"},
                                                   {"Cantidad", 2}, {"Precio", 10}, {"IVA", 21}});
    empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 8}, {"Moneda", 2}});
    // The invoice line has no quantity, price or VAT of its own. Its article code, ALBARAN123,
    // leads to note 123, from which the date and the 24,20 are taken.
    empresa->insertar("Lineas Facturas de Venta", {{"Numero", 8}, {"Linea", 1}, {"Articulo", "ALBARAN123"}});
    formato(22, FV, true);
    elemento(22, "Detalle", 1, "Descripcion", 1, 1);
    elemento(22, "Detalle", 2, "Importe", 40, 1, {{"Alineacion", "Derecha"}});
    impresoraCruda();
    QByteArray bytes;
    brv::FijarFabricaSalidaTicket([&](const brv::ImpresoraTicket&) { return std::make_unique<SalidaMemoria>(&bytes); });
    // Accented characters are expected as one byte each (E1 and BA), not as UTF-8 pairs, so bytes
    // and columns agree: 29 characters, 6 spaces and the 5 of \"24,20\" make 40.
    EXPECT_TRUE(brv::ImprimirDocumento(22, 8).correcto());
    // "Albarán nº 123 del 14-03-2023" is 29 characters; the total ends in column 40.
    EXPECT_EQ(bytes, Inicio + QByteArray("Albar\xe1n n\xba 123 del 14-03-2023      24,20\n\r") + Fin);
}

// The generated names show which form failed: \"Resumen\" for false, \"TituloYLineas\" for true.
INSTANTIATE_TEST_SUITE_P(Formas, LineasDeAlbaran, ::testing::Values(false, true),
                         [](const auto& i) { return std::string(i.param ? "TituloYLineas" : "Resumen"); });

} // namespace

namespace {

// The receipt of a new company, printed with its starting ticket format on
// the PDF printer and read back: the salon by name, legal name and NIF; ticket 7 (T26 - 3) of 12,10 + 2 × 5,00 =
// 22,10 at 21 %, each line with its rate. Paid with 50,00 in cash: 27,90
// back. Paid as the ticket screen stores a split, 20,00 in cash and 15,25
// by card: 35,25 given, 13,15 back, and both methods with their amounts.
TEST_F(ConDocumentos, UnReciboConElFormatoInicialSaleEnPdfConCadaFormaDePagoYElCambio)
{
    // Supplies the starting formats that a new company gets, so this test checks the shipped
    // layout and not one built with formato().
    brv::esquema::AnadirDatosIniciales(empresa->bd());
    // Issued in series T26 with legal number 3: the number the customer reads.
    empresa->bd().Execute("UPDATE [Cabecera Tickets de Venta] SET [SerieE]='T26', [NumeroE]=3 WHERE [Numero]=7");
    tpv("ConexionTicket1", "[Windows]. Archivo PDF");
    // Control codes asked for the ticket printer are not sent to a file: the receipt is drawn all the same.
    tpv("UsarCodigosControlTicket1", "Si");
    // This local hides the fixture's formato() method for the rest of the test. Zero means that no
    // format was found, so it is checked before use.
    const qint32 formato = brv::ElegirFormatoTicket(empresa->bd(), "Tickets de Venta", QString());
    ASSERT_NE(formato, 0);
    struct Caso {
        const char* nombre;
        const char* pago;
        QStringList lineas;
    } casos[] = {
        {"una forma", "[Entrega]=50, [FormaPago1]='Efectivo', [Entrega1]=50, [FormaPago2]='', [Entrega2]=0",
         {"Entregado 50,00", "Cambio 27,90", "Forma de pago: Efectivo 50,00"}},
        {"dos formas", "[Entrega]=35.25, [FormaPago1]='Efectivo', [Entrega1]=20, [FormaPago2]='Tarjeta', [Entrega2]=15.25",
         {"Entregado 35,25", "Cambio 13,15", "Forma de pago: Efectivo 20,00", "Tarjeta 15,25"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // `pago` is a piece of the SET clause, pasted into the statement as text. Both cases write
        // all the payment fields, so nothing is left over from the one before.
        empresa->bd().Execute(QString("UPDATE [Cabecera Tickets de Venta] SET [Forma de Pago]='Efectivo', %1 "
                                      "WHERE [Numero]=7")
                                  .arg(QString::fromUtf8(c.pago)));
        const brv::EstadoImpresionDocumento e = brv::ImprimirDocumento(formato, 7);
        ASSERT_TRUE(e.correcto()) << e.motivo.toStdString() << e.fallos.join('\n').toStdString();
        // No surface is passed, so the program chooses the file itself and reports its path. Only
        // the beginning of the name is fixed here.
        EXPECT_TRUE(e.fichero.startsWith(brv::RutaEnDatos("Impresiones/Tickets de Venta 7"))) << e.fichero.toStdString();

        QProcess p;
        p.start("pdftotext", {"-layout", e.fichero, "-"});
        ASSERT_TRUE(p.waitForFinished(30000));
        QStringList leidas;
        for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
            if (!l.trimmed().isEmpty())
                leidas << l.simplified();
        // The issuer as a simplified invoice names it: the salon's legal name
        // and NIF under its trade name. The description is cut to the
        // format's 22 characters; each line shows its rate.
        QStringList esperadas = {"Salon Centro", "Peluquería Centro S.L.", "NIF: B12345678",
                                 "Ticket nº: T26 - 3", "Descripción Cant. IVA Importe",
                                 "Corte de pelo caballer 1 21% 12,10", "Tinte 2 21% 10,00", "TOTAL 22,10"};
        // Change in each case is the sum given less 22,10: 50,00 leaves 27,90, and 20,00 + 15,25 =
        // 35,25 leaves 13,15.
        esperadas += c.lineas;
        for (const QString& linea : esperadas)
            EXPECT_TRUE(leidas.contains(linea)) << linea.toStdString() << "\n" << leidas.join('\n').toStdString();
        // A method the ticket was not paid with leaves no amount behind.
        EXPECT_FALSE(leidas.contains("0,00")) << leidas.join('\n').toStdString();
        // Removed so that the next case starts without the receipt of this one.
        QFile::remove(e.fichero);
    }
}

// A computer without any printer: the new company's own invoice format is
// written to a PDF file under "Impresiones" named by the kind and number, as
// the PDF ticket printer's receipt is, so the salon can still hand it over.
// Invoice 7: 2 × 50 at 21 % with 5,2 % and 30 at 10 % with 1,4 %:
// 130 + 24 + 5,62 = 159,62.
TEST_F(ConDocumentos, AnInvoiceOnAComputerWithoutPrintersGoesToAPdfFile)
{
    brv::esquema::AnadirDatosIniciales(empresa->bd());
    // The [Ticket]=False condition picks the page format, as a ticket format may exist for the
    // same kind of document.
    dao::Recordset f = empresa->bd().OpenRecordset(
        "SELECT [Codigo] FROM [Formatos Impresion Documentos] WHERE [Fichero]='Facturas de Venta' AND [Ticket]=False");
    ASSERT_FALSE(f.Eof());
    const qint32 formato = f.value(0).toInt();
    f.Close();
    struct Caso {
        const char* nombre;
        QStringList instaladas;
        QString impresora; // the program's printer ("" the default one)
        // The reason expected in the result: printing succeeds into a file, and this text tells
        // the caller why no printer was used.
        QString sinImpresora;
    } casos[] = {
        {"NoPrinterAtAll", {}, "",
         "No se puede imprimir en la impresora predeterminada: no hay ninguna impresora instalada en este equipo."},
        // The program's printer was taken away since it was chosen.
        {"ThePrintersPrinterIsGone", {"Oficina"}, "Recepcion",
         "No se puede imprimir en la impresora «Recepcion»: no está instalada en este equipo."},
    };
    const QString esperado = brv::RutaEnDatos("Impresiones/Facturas de Venta 7.pdf");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Stands in for the computer's list of printers, so the test gives the same result on a
        // machine that has some. The list is copied into the lambda, which is called later, during
        // the print.
        brv::FijarConsultaImpresoras([l = c.instaladas] { return l; });
        brv::FijarImpresoraPrograma(brv::SuperficieImpresion::EnImpresora(c.impresora));
        // An old file with this name could otherwise be taken for the one printed now.
        QFile::remove(esperado);

        const brv::EstadoImpresionDocumento e = brv::ImprimirDocumento(formato, 7);
        // Both global hooks are put back before the first ASSERT, because a failed ASSERT leaves
        // the test at once and would carry them over to later tests.
        brv::FijarImpresoraPrograma(nullptr);
        brv::FijarConsultaImpresoras({});
        ASSERT_TRUE(e.correcto()) << e.motivo.toStdString() << e.fallos.join('\n').toStdString();
        // The switch to a file must not stop the user with a message; the reason travels only in
        // the returned state.
        EXPECT_TRUE(dialogos().textos().isEmpty()) << dialogos().textos().join('\n').toStdString();
        EXPECT_EQ(e.fichero, esperado);
        EXPECT_EQ(e.sinImpresora, c.sinImpresora);
        QProcess p;
        p.start("pdftotext", {"-layout", e.fichero, "-"});
        ASSERT_TRUE(p.waitForFinished(30000));
        // The page is flattened into one line of text, so the checks ask only whether the words
        // and the total are present, not where.
        const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        EXPECT_TRUE(texto.contains("FACTURA")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("TOTAL")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("159,62")) << texto.toStdString();
        QFile::remove(e.fichero);
    }
}

} // namespace
