// The a3 and ContaSol sheets without their window, over a worked company:
// customer 15 (postal code 8001, a tab in its name) and customer 2,
// supplier 5, a sales invoice with 21 % and surcharge and 10 %, a purchase
// invoice with 21 % and 10 % and 15 % withheld, receipts and a payment.
// Every sheet is read back from its file cell by cell (the .xls made by a
// converter in LibreOffice's place that hands the workbook over as it is,
// and by LibreOffice itself when this computer has it) and compared with
// rows worked out by hand.

#include "ApoyoContabilidad.h"
#include "apoyo/ImprimirQt.h"
#include "accounting/sheets/HojasEnlace.h"
#include "core/Reloj.h"
#include "platform/Errores.h"
#include "platform/office/ConvertirPdf.h"
#include "platform/office/LibroXlsx.h"
#include "platform/settings/Configuracion.h"
#include "platform/zip/Zip.h"
#include "apoyo/Azar.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace brv;
using namespace brv::hojas;

namespace {

// The fixture fixes the clock to this day. It is also the last day of the range in datos(), and
// the instalment sheets are expected to carry it in column M, so changing it means changing those
// rows too.
const QDate kHoyHojas(2024, 3, 10);

// A cell as read back: "" empty, "n:<number>", "d:<yyyy-mm-dd>", or the text.
QString celdaComoTexto(const xlsx::Celda& c)
{
    // Fifteen significant digits hide the binary noise of a double: 181.2 reads back as "n:181.2"
    // even if the file held a longer text. Comparisons made through this function therefore say
    // nothing about how a number is written; the sweep of invoices reads the raw XML for that.
    switch (c.tipo) {
    case xlsx::Celda::Tipo::Vacia: return QString();
    case xlsx::Celda::Tipo::Numero: return QStringLiteral("n:") + QString::number(c.valor.toDouble(), 'g', 15);
    case xlsx::Celda::Tipo::Fecha: return QStringLiteral("d:") + c.valor.toDateTime().date().toString(Qt::ISODate);
    default: return c.valor.toString();
    }
}

// Only the first sheet of the workbook is read. Row 0 is the title row, so a sheet with two data
// rows gives a size of 3.
std::vector<QStringList> leerLibroHoja(const QString& ruta)
{
    const xlsx::LibroXlsx libro = xlsx::LibroXlsx::Abrir(ruta);
    std::vector<QStringList> filas;
    const xlsx::CeldasHoja hoja = libro.leerHoja(libro.hojas().value(0));
    for (int i = 0; i < hoja.filas(); ++i) {
        QStringList f;
        for (const xlsx::Celda& c : hoja.fila(i))
            f << celdaComoTexto(c);
        filas.push_back(f);
    }
    return filas;
}

// The same row with its empty cells after the last one dropped.
QStringList filaRecortada(QStringList f)
{
    // Only the tail is cut. Empty cells between two filled ones stay, so positions still match the
    // columns, and "n:0" counts as a value and is kept.
    while (!f.isEmpty() && f.back().isEmpty())
        f.removeLast();
    return f;
}

// Each test starts from the same small company and writes its sheets into the company's own
// "enlace" folder. Numbers, dates and amounts inserted in SetUp are repeated by hand in the
// expected rows below, so a change here has to be carried through to them.
class HojasEnlace : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        // Both settings sections are emptied before the test as well as after it: the expected
        // rows contain the default level and accounts (8 digits, 70000001, 47510001), which a
        // leftover setting would replace.
        BorrarConfiguracion("a3");
        BorrarConfiguracion("ContaSol");
        FijarReloj(QDateTime(kHoyHojas, QTime(9, 30)));
        pruebas::FijarEurosYPesetas();
        enlace = empresa->ruta(QStringLiteral("enlace"));
        QDir().mkpath(enlace);
        // A fatal failure in SetUp keeps the test body from running, so no sheet is attempted
        // without the copying converter.
        ASSERT_TRUE(pruebas::ConvertidorQueCopia(empresa->ruta("convertidor.sh")));

        // Titular and Razon Social differ on purpose of the checks: the customer sheet has the
        // first as NOMBRE and the second as NOMBRE COMERCIAL, while the master, the registers and
        // the instalments show the second. Customer 15 goes in before customer 2, and the sheets
        // are expected to list them in that order, not by code.
        empresa->insertar("Clientes", {{"Codigo", 15}, {"Titular", "Lola\tPérez"}, {"Razon Social", "Peluquería\tLola S.L."},
                                       {"NIF", "B08000001"}, {"Domicilio", "Carrer Gran 1"}, {"Codigo Postal", 8001},
                                       {"Poblacion", "Barcelona"}, {"Provincia", "Barcelona"}, {"Telefono 1", "934000000"},
                                       {"Fax", "934000001"}, {"Telefono 2", "600000000"}, {"Banco", "Banco Uno"},
                                       {"Entidad", "2100"}, {"Sucursal", "0001"}, {"DC", "23"}, {"Cuenta", "0123456789"},
                                       {"Persona Contacto", "Lola"}, {"E-Mail", "lola@ejemplo.es"}, {"IBAN", "ES12"},
                                       {"BIC", "CAIXESBBXXX"}});
        // A customer with most fields unset, which must come out as empty cells. Its name, 1-2-3,
        // is one a spreadsheet could take for a date, and it is expected back as text.
        empresa->insertar("Clientes", {{"Codigo", 2}, {"Titular", "1-2-3 Estética"}, {"Razon Social", "1-2-3"},
                                       {"Codigo Postal", 28001}});
        empresa->insertar("Proveedores", {{"Codigo", 5}, {"Titular", "Cosméticos del Norte"},
                                          {"Razon Social", "Cosméticos del Norte S.A."}, {"NIF", "A08000111"},
                                          {"Domicilio", "Carrer de la Indústria 5"}, {"Codigo Postal", 8001},
                                          {"Poblacion", "Barcelona"}, {"Provincia", "Barcelona"}, {"Pais", "España"},
                                          {"Banco", "Banco Dos"}, {"Entidad", "0049"}, {"Sucursal", "1500"}, {"DC", "05"},
                                          {"Cuenta", "1234567890"}, {"IBAN", "ES34"}, {"BIC", "BSCHESMMXXX"}});
        // The purchase headers' withholding percentage.
        empresa->bd().Execute("ALTER TABLE [Cabecera Facturas de Compra] ADD COLUMN [Retencion] SINGLE");
        // Both invoices fall inside the 1 to 10 March range of datos(). The trailing 15 of the
        // purchase is its withholding percentage; the sale leaves that argument out.
        factura("Facturas de Venta", 100, QDate(2024, 3, 5), 15, {{1, 100, 21, 5.2}, {1, 50, 10, 0}});
        factura("Facturas de Compra", 200, QDate(2024, 3, 6), 5, {{1, 100, 21, 0}, {1, 50, 10, 0}}, 15);
        // The amount is the whole total of sale 100: 150 of base, 26 of VAT and 5.20 of surcharge.
        empresa->insertar("Recibos de Clientes", {{"Numero Recibo", 301}, {"Cliente", 15}, {"Descripcion", "Factura 100"},
                                                  {"Factura", 100}, {"Vencimiento", QDateTime(QDate(2024, 4, 5), QTime())},
                                                  {"Importe", 181.2}, {"Moneda", 2}});
        // The awkward receipt: customer 99 is not in the table, there is no invoice number, the
        // description has 60 characters where the sheet keeps 50, and it falls due in another
        // year.
        empresa->insertar("Recibos de Clientes", {{"Numero Recibo", 302}, {"Cliente", 99}, {"Descripcion", QString(60, 'x')},
                                                  {"Vencimiento", QDateTime(QDate(2025, 1, 31), QTime())},
                                                  {"Importe", 10}, {"Moneda", 2}});
        // What supplier 5 is owed for purchase 200 once the withholding is taken off: 176 - 22.50.
        empresa->insertar("Pagos a Proveedores", {{"Numero Pago", 401}, {"Proveedor", 5}, {"Descripcion", "Factura 200"},
                                                  {"Factura", 200}, {"Vencimiento", QDateTime(QDate(2024, 4, 6), QTime())},
                                                  {"Importe", 153.5}, {"Moneda", 2}});
    }
    void TearDown() override
    {
        // An empty program name undoes the choice of the copying converter, so a later test does
        // not inherit a path inside this company's folder. The base class is torn down last
        // because it owns the company.
        FijarProgramaConversionPdf(QString());
        BorrarConfiguracion("a3");
        BorrarConfiguracion("ContaSol");
        FijarReloj({});
        ConEmpresa::TearDown();
    }
    // The field order is what the brace lists in the tests rely on: quantity, unit price, VAT
    // percentage, surcharge percentage. {1, 100, 21, 5.2} is one unit at 100 with 21 % VAT and 5.2
    // % surcharge.
    struct Linea {
        double cantidad, precio, iva, re;
    };
    // Inserts a header and its lines. The text in clase completes both table names, "Cabecera "
    // and "Lineas ", so it has to match them to the letter. The withholding is stored for
    // purchases alone; a sale ignores the argument.
    void factura(const QString& clase, int numero, const QDate& fecha, int persona, const std::vector<Linea>& lineas,
                 const QVariant& retencion = QVariant())
    {
        // Any text other than the purchase one takes the sales branch.
        const bool compra = clase == QLatin1String("Facturas de Compra");
        QVariantMap cabecera{{"Numero", numero}, {"Fecha", QDateTime(fecha, QTime())},
                             {compra ? "Proveedor" : "Cliente", persona}, {"Moneda", 2}, {"Observaciones", "obs"}};
        if (compra) {
            cabecera["Su Factura"] = "F-1-2";
            cabecera["Retencion"] = retencion;
        } else {
            // Sales headers carry their own name and postal code, and these are customer 15's
            // whoever is passed as persona. An invoice made out to customer 2 has them as well.
            cabecera["Razon Social"] = "Peluquería\tLola S.L.";
            cabecera["Codigo Postal"] = 8001;
        }
        empresa->insertar("Cabecera " + clase, cabecera);
        // Incremented before use, so the lines of each invoice are numbered from 1 in the order of
        // the list.
        int n = 0;
        for (const Linea& l : lineas)
            empresa->insertar("Lineas " + clase, {{"Numero", numero}, {"Linea", ++n}, {"Articulo", "A"},
                                                  {"Cantidad", l.cantidad}, {"Precio", l.precio}, {"IVA", l.iva},
                                                  {"RE", l.re}});
    }
    // Builds the input of a sheet from the package's settings, then replaces what a test must
    // control: the folder, the number intervals and the dates. Callers change the returned copy
    // when they need another interval.
    DatosHojas datos(Paquete p) const
    {
        DatosHojas d;
        d.paquete = p;
        const std::array<QString, 11> v = LeerOpcionesHojas(p);
        for (size_t i = 0; i < v.size(); ++i)
            d.campo[i] = v[i];
        // Has to come after the loop, which has just filled position 0 with the folder from the
        // settings; without this the sheets would go there instead of into the test's folder.
        d.campo[0] = enlace;
        // Positions 11 to 14 lie past the eleven stored options and hold invoice numbers as text,
        // from 1 to 999. The purchase listing is bounded by 13 and 14.
        d.campo[11] = d.campo[13] = QStringLiteral("1");
        d.campo[12] = d.campo[14] = QStringLiteral("999");
        d.desde = QDate(2024, 3, 1);
        d.hasta = QDate(2024, 3, 10);
        return d;
    }
    // Writes the sheet (over the file of an earlier one) and reads its file back.
    std::vector<QStringList> hoja(Hoja h, const DatosHojas& d, TablaHoja* celdas = nullptr)
    {
        // The question about replacing a file is answered yes, so one test can write the same
        // sheet for a3 and then for ContaSol. When celdas is given it receives the built table,
        // whose cell formats are lost in the read-back rows.
        const ResultadoHoja r = GenerarHoja(empresa->bd(), h, d, [](const QString&) { return true; }, celdas);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(r.escrito) << r.motivo.toStdString();
        EXPECT_EQ(r.ruta, QDir::toNativeSeparators(QDir(enlace).filePath(FicheroHoja(h))));
        // After a failed write the result is empty, even if an older file is still there to be
        // read. Tests that index into the rows check the size first, so they stop there.
        return r.escrito ? leerLibroHoja(r.ruta) : std::vector<QStringList>{};
    }
    std::vector<QStringList> hoja(Hoja h, Paquete p) { return hoja(h, datos(p)); }
    QString enlace;
};

// ---- Subaccounts and settings ------------------------------------------------------

TEST(SubcuentasHojas, LaRaizLosCerosYElCodigoLlenanElNivel)
{
    // The code is padded with zeros to the digits the root leaves free: level 8 less the three of
    // 430 leaves five, so 15 becomes 00015 and the account 43000015. "8 dígitos" shows that text
    // after the number is tolerated. 123456 needs six digits and is refused, as is any code under
    // an empty level.
    struct Caso {
        const char* nivel;
        const char* raiz;
        const char* codigo;
        const char* esperado; // nullptr: refused
    } casos[] = {
        {"8", "430", "15", "43000015"},     {"10", "430", "15", "4300000015"},  {"8", "430", "7", "43000007"},
        {"8", "430", "12345", "43012345"},  {"8 dígitos", "477", "1", "47700001"}, {"8", "430", "123456", nullptr},
        {"", "430", "1", nullptr},
    };
    for (const Caso& c : casos) {
        if (c.esperado) {
            EXPECT_EQ(calSubcu(c.nivel, c.raiz, c.codigo), QString::fromUtf8(c.esperado)) << c.codigo;
        } else {
            // Caught by hand instead of with EXPECT_THROW because the message matters too: it must
            // name the code that does not fit. Reaching ADD_FAILURE means the call returned
            // normally.
            try {
                calSubcu(c.nivel, c.raiz, c.codigo);
                ADD_FAILURE() << "accepted " << c.codigo;
            } catch (const ErrorNumerado& e) {
                EXPECT_TRUE(e.descripcion().contains(QStringLiteral("con el código %1 no cabe").arg(c.codigo)))
                    << e.descripcion().toStdString();
            }
        }
    }
    // The listing's rule pads the caller's code, and leaves one that does not fit.
    QString codigo = "15";
    // The code is passed by reference and comes back padded, so the variable is checked after the
    // call as well as the result.
    EXPECT_EQ(rellenarSub("8", "430", codigo), "43000015");
    EXPECT_EQ(codigo, "00015");
    codigo = "123456";
    // Unlike calSubcu, this one does not throw: root and code are simply joined, giving nine
    // digits where the level asks for eight.
    EXPECT_EQ(rellenarSub("8", "430", codigo), "430123456");
    EXPECT_EQ(codigo, "123456");
}

TEST_F(HojasEnlace, CadaPaqueteGuardaSusCuentasEnSuSeccion)
{
    // With the section emptied in SetUp these are the defaults. Position 6 is the level, 7 the
    // sales account and 10 the withholding account, the same ones the journal test expects in its
    // rows.
    std::array<QString, 11> a3 = LeerOpcionesHojas(Paquete::A3);
    EXPECT_EQ(a3[6], "8");
    EXPECT_EQ(a3[7], "70000001");
    EXPECT_EQ(a3[10], "47510001");
    EXPECT_FALSE(a3[0].isEmpty());
    // The folder comes without a closing separator.
    EXPECT_FALSE(a3[0].endsWith(QDir::separator()));
    a3[1] = "   ";
    a3[7] = "70500000";
    EscribirOpcionesHojas(Paquete::A3, a3);
    EXPECT_EQ(LeerConfiguracion("a3", "Ventas"), "70500000");
    // Spaces are a value, not an empty setting.
    EXPECT_EQ(LeerOpcionesHojas(Paquete::A3)[1], "   ");
    // ContaSol still has its default sales account after a3's was changed, which shows that the
    // two sections do not share values.
    EXPECT_EQ(LeerOpcionesHojas(Paquete::ContaSol)[7], "70000001");
}

// ---- Customers, suppliers and the master ---------------------------------------------

TEST_F(HojasEnlace, ClientesEnA3Y44ColumnasEnContasol)
{
    // Titles made only of letters are the spreadsheet's own name for that column: D is the fourth,
    // AR the forty-fourth. A new title has to keep that alignment. The list is the ContaSol one,
    // and a3 takes its first 42.
    const QStringList cabecera =
        QString("CODIGO|NOMBRE|CIF|D|DOMICILIO|F|CP|POBLACION|PROVINCIA|TELEFONO|FAX|MOVIL|BANCO|ENTIDAD|OFICINA|DC|"
                "CUENTA|R|S|PAIS|PERSONA CONTACTO|E-MAIL|W|X|Y|Z|AA|AB|AC|AD|NOMBRE COMERCIAL|AF|AG|AH|IBAN|AJ|AK|AL|"
                "AM|AN|AO|AP|AQ|AR")
            .split('|');
    // The numeric postal code 8001 is padded here to the five digits of "08001". Bank codes stay
    // text, so "0001" keeps its zeros, and the tab inside the names must survive the trip through
    // the file.
    const QStringList lola{"43000015", "Lola\tPérez", "B08000001", "", "Carrer Gran 1", "", "08001", "Barcelona",
                           "Barcelona", "934000000", "934000001", "600000000", "Banco Uno", "2100", "0001", "23",
                           "0123456789", "", "n:0", "", "Lola", "lola@ejemplo.es", "", "", "", "", "", "", "", "",
                           "Peluquería\tLola S.L.", "", "", "n:0", "ES12", "", "n:1", "n:0", "n:1", "n:1", "n:0", "n:0",
                           "n:0", "CAIXESBBXXX"};
    // The same constants appear in S, AH and AK to AQ as for customer 15, so they do not depend on
    // the customer's data; fields that are not set come out empty.
    const QStringList dos{"43000002", "1-2-3 Estética", "", "", "", "", "28001", "", "", "", "", "", "", "", "", "",
                          "", "", "n:0", "", "", "", "", "", "", "", "", "", "", "", "1-2-3", "", "", "n:0", "", "",
                          "n:1", "n:0", "n:1", "n:1", "n:0", "n:0", "n:0", ""};
    struct Caso {
        Paquete paquete;
        int columnas;
    } casos[] = {{Paquete::A3, 42}, {Paquete::ContaSol, 44}};
    // Both packages write the same file name, the second over the first. Comparing whole rows also
    // proves that a3's sheet ends at column 42 and so has no BIC, which is in AR.
    for (const Caso& c : casos) {
        const std::vector<QStringList> filas = hoja(Hoja::Clientes, c.paquete);
        ASSERT_EQ(filas.size(), 3u);
        EXPECT_EQ(filas[0], cabecera.mid(0, c.columnas));
        EXPECT_EQ(filas[1], lola.mid(0, c.columnas));
        EXPECT_EQ(filas[2], dos.mid(0, c.columnas));
    }
}

// Here the postal code stays as "8001", without the zero that the customer sheet adds. The
// supplier sheet also has its own layout: the bank's name is in column 23, not 13, though the
// trade name and the IBAN are still in 31 and 35.
TEST_F(HojasEnlace, ProveedoresConSuCodigoPostalComoEsta)
{
    const std::vector<QStringList> filas = hoja(Hoja::Proveedores, Paquete::ContaSol);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].size(), 43);
    EXPECT_EQ(filas[0].back(), "BIC");
    EXPECT_EQ(filas[1], (QStringList{"40000005", "Cosméticos del Norte", "A08000111", "", "Carrer de la Indústria 5", "",
                                     "8001", "Barcelona", "Barcelona", "", "", "", "", "n:0", "España", "", "", "", "",
                                     "", "", "", "Banco Dos", "0049", "1500", "05", "1234567890", "", "", "",
                                     "Cosméticos del Norte S.A.", "n:0", "", "n:0", "ES34", "", "n:1", "n:0", "n:1",
                                     "n:1", "n:0", "n:0", ""}));
    // Suppliers have one layout for both packages, unlike customers, so the a3 sheet must equal
    // the ContaSol one cell by cell.
    EXPECT_EQ(hoja(Hoja::Proveedores, Paquete::A3), filas);
}

TEST_F(HojasEnlace, MaestrosListaClientesYProveedoresAunSinProveedores)
{
    // Customers come first and suppliers after them, each with its subaccount (root 430 or 400)
    // and its Razon Social, not its Titular.
    const std::vector<QStringList> filas = hoja(Hoja::Maestros, Paquete::A3);
    EXPECT_EQ(filas, (std::vector<QStringList>{{"CODIGO", "NOMBRE"},
                                                {"43000015", "Peluquería\tLola S.L."},
                                                {"43000002", "1-2-3"},
                                                {"40000005", "Cosméticos del Norte S.A."}}));
    // An empty supplier table must not suppress the customers: the sheet is still written, with
    // the titles and the two customer rows.
    empresa->bd().Execute("DELETE * FROM [Proveedores]");
    EXPECT_EQ(hoja(Hoja::Maestros, Paquete::A3), (std::vector<QStringList>{filas[0], filas[1], filas[2]}));
    // Neither table with rows: no file, an older one left as it was.
    empresa->bd().Execute("DELETE * FROM [Clientes]");
    const ResultadoHoja r = GenerarHoja(empresa->bd(), Hoja::Maestros, datos(Paquete::A3), {});
    EXPECT_TRUE(r.sinDatos);
    EXPECT_FALSE(r.escrito);
    // The path is filled in even though nothing was written. The three rows are those of the
    // previous sheet, the titles and two customers, so the file was not touched.
    EXPECT_EQ(leerLibroHoja(r.ruta).size(), 3u);
}

// ---- Journal ---------------------------------------------------------------------------

TEST_F(HojasEnlace, ApuntesDeUnaVentaConRecargoYUnaCompraConRetencionCuadran)
{
    // Sale 100: 100 at 21 % with 5,2 % surcharge and 50 at 10 %: base 150,
    // VAT 21 + 5 = 26, surcharge 5,20, total 181,20.
    // Purchase 200: 100 at 21 % and 50 at 10 %, 15 % withheld of 150 = 22,50:
    // the supplier is owed 176 - 22,50 = 153,50.
    const QStringList cabecera{"DIARIO", "FECHA", "ASIENTO", "ORDEN", "CUENTA", "F", "COMENTARIO", "DOCUMENTO",
                               "IMPORTE DEBE", "IMPORTE HABER", "MONEDA", "PUNTEO"};
    // Fills in the cells that are the same in every journal line (journal 1, entry number 0, an
    // empty F, currency E and PUNTEO 0), leaving the ones that vary as arguments.
    auto linea = [](const char* fecha, const char* orden, const char* cuenta, const char* comentario, const char* doc,
                    const char* debe, const char* haber) {
        return QStringList{"n:1", fecha, "n:0", orden, cuenta, "", comentario, doc, debe, haber, "E", "n:0"};
    };
    // The sale debits the customer and credits VAT, sales and surcharge; the purchase is the
    // mirror image, with the withholding on the credit side next to the supplier: 26 + 150 =
    // 153.50 + 22.50. VAT of both rates goes into a single line. Texts are compared exactly, and
    // the withholding line has no space after its colon while the other purchase lines do.
    const std::vector<QStringList> esperado{
        cabecera,
        linea("d:2024-03-05", "n:1", "43000015", "Ntra. Fra. Num:100", "n:100", "n:181.2", "n:0"),
        linea("d:2024-03-05", "n:2", "47700001", "Ntra. Fra. Num:100", "n:100", "n:0", "n:26"),
        linea("d:2024-03-05", "n:3", "70000001", "Ntra. Fra. Num:100", "n:100", "n:0", "n:150"),
        linea("d:2024-03-05", "n:4", "47500001", "Ntra. Fra. Num:100", "n:100", "n:0", "n:5.2"),
        linea("d:2024-03-06", "n:1", "40000005", "Su Fra. Num: 200", "n:200", "n:0", "n:153.5"),
        linea("d:2024-03-06", "n:2", "47200001", "Su Fra. Num: 200", "n:200", "n:26", "n:0"),
        linea("d:2024-03-06", "n:3", "60000001", "Su Fra. Num: 200", "n:200", "n:150", "n:0"),
        linea("d:2024-03-06", "n:4", "47510001", "Su Fra. Num:200", "n:200", "n:0", "n:22.5"),
    };
    for (const Paquete p : {Paquete::A3, Paquete::ContaSol}) {
        const std::vector<QStringList> filas = hoja(Hoja::Apuntes, p);
        EXPECT_EQ(filas, esperado);
        // Each invoice's entry balances.
        std::map<QString, double> saldo;
        // Starts at 1 to skip the titles. Column 7 is the document, 8 the debit and 9 the credit,
        // and mid(2) drops the "n:" mark. Sale 100 gives 181.2 - 26 - 150 - 5.2 = 0, within the
        // tolerance that sums of doubles need.
        for (size_t i = 1; i < filas.size(); ++i)
            saldo[filas[i][7]] += filas[i][8].mid(2).toDouble() - filas[i][9].mid(2).toDouble();
        for (const auto& [doc, s] : saldo)
            EXPECT_NEAR(s, 0, 1e-9) << doc.toStdString();
    }
}

TEST_F(HojasEnlace, ASweepOfInvoicesWhoseCellsHoldCentsAndWhoseEntriesBalanceAsWritten)
{
    // Sales invoices with line and prompt-payment discounts at the three
    // rates, some with surcharge, and purchase invoices with withholdings:
    // every number written in the workbooks of both packages is an amount
    // in cents (or a rate, a code or a date), as its text reads, and each
    // journal entry's debit and credit cells add up to the same amount.
    struct Par {
        double iva, re;
    };
    // Each VAT rate goes with its own surcharge rate, so the two are drawn together and not
    // independently.
    const Par pares[] = {{21, 5.2}, {10, 1.4}, {4, 0.5}};
    const double descuentos[] = {0, 5, 12.5, 15, 33};
    const double prontoPago[] = {0, 2, 3, 5};
    const double retenciones[] = {0, 7, 15, 19};
    // The seed is fixed, and the order of the draws is part of the data: adding or removing a call
    // to azar changes the invoices that follow.
    pruebas::Azar azar(42);
    for (int n = 0; n < 42; ++n) {
        // One invoice in three is a purchase: n = 2, 5, 8 and so on, 14 of the 42.
        const bool compra = n % 3 == 2;
        const QString clase = compra ? QStringLiteral("Facturas de Compra") : QStringLiteral("Facturas de Venta");
        // Numbers run from 1000 to 1041 across sales and purchases together, because the balance
        // check below groups lines by document number alone; a repeated number would merge two
        // entries.
        const int numero = 1000 + n;
        // The dates go from 2 to 9 March, inside the range of datos(), so the journal takes in
        // every one of these invoices.
        QVariantMap cabecera{{"Numero", numero}, {"Fecha", QDateTime(QDate(2024, 3, 2 + n % 8), QTime())},
                             {compra ? "Proveedor" : "Cliente", compra ? 5 : 15}, {"Moneda", 2},
                             {"Descuento PP", prontoPago[azar(4)]}};
        if (compra) {
            cabecera["Su Factura"] = QStringLiteral("S-%1").arg(n);
            cabecera["Retencion"] = retenciones[azar(4)];
        } else {
            cabecera["Razon Social"] = "Peluquería Lola S.L.";
        }
        empresa->insertar("Cabecera " + clase, cabecera);
        // Decided once for the invoice, so its lines either all carry the surcharge of their rate
        // or none does. For a purchase the draw is not made at all.
        const bool recargo = !compra && azar(3) == 0;
        for (int l = 1, lineas = 1 + int(azar(4)); l <= lineas; ++l) {
            const Par& par = pares[azar(3)];
            // Half units, prices in cents and fractional discounts force rounding. Half a unit at
            // 33.33 is 16.665, and 12.5 % off leaves 14.581875, which the sheets must still show
            // as whole cents.
            empresa->insertar("Lineas " + clase, {{"Numero", numero}, {"Linea", l}, {"Articulo", "A"},
                                                  {"Cantidad", 0.5 * double(1 + azar(6))},
                                                  {"Precio", double(1 + azar(9999)) / 100},
                                                  {"Descuento", descuentos[azar(5)]}, {"IVA", par.iva},
                                                  {"RE", recargo ? par.re : 0}});
        }
    }
    // The cells of the written sheet as the file holds them: column and row,
    // and the text of each number.
    struct Numero {
        QString columna;
        int fila;
        QString texto;
    };
    // Opens the written .xls as a zip, which works only because the fixture's converter hands the
    // .xlsx over unchanged. Reading the raw text matters: passing it through a double and back
    // would hide something like 0.30000000000000004.
    const auto numeros = [](const QString& ruta) {
        const QString xml = QString::fromUtf8(zip::LeerEntradaZip(ruta, QStringLiteral("xl/worksheets/sheet1.xml")));
        static const QRegularExpression celda(QStringLiteral("<c r=\"([A-Z]+)([0-9]+)\"([^>]*)><v>([^<]*)</v>"));
        std::vector<Numero> r;
        for (auto it = celda.globalMatch(xml); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // A cell with a type attribute holds a text or another kind that is not a plain
            // number, so it is skipped. This leaves out the titles as well, and style attributes
            // do not get in the way.
            if (!m.captured(3).contains(QLatin1String("t=")))
                r.push_back({m.captured(1), m.captured(2).toInt(), m.captured(4)});
        }
        return r;
    };
    // At most two decimals and no exponent: "26", "5.2" and "259.25" pass, "26.000000000000004"
    // and "1e-05" do not. Dates pass too, as they are stored as whole day numbers.
    static const QRegularExpression centimos(QStringLiteral("^-?[0-9]+(\\.[0-9]{1,2})?$"));
    // Turns the text into whole cents without going through a double: "181.2" is 18100 + 20 =
    // 18120, the single decimal being padded on the right to "20". The sign of the decimals is
    // taken from the text because "-0" converts to 0: "-0.05" must give -5.
    const auto enCentimos = [](const QString& t) {
        const QStringList p = t.split(QLatin1Char('.'));
        const qint64 c = p[0].toLongLong() * 100 + (t.startsWith(QLatin1Char('-')) ? -1 : 1) * p.value(1).leftJustified(2, QLatin1Char('0')).toLongLong();
        return c;
    };
    for (const Paquete p : {Paquete::A3, Paquete::ContaSol}) {
        std::vector<Hoja> hojas{Hoja::Apuntes, Hoja::IvaRepercutido, Hoja::IvaSoportado};
        // The invoice listings are tried with a3 only; the journal and the two registers with both
        // packages.
        if (p == Paquete::A3)
            hojas.insert(hojas.end(), {Hoja::ListadoVentas, Hoja::ListadoCompras});
        for (const Hoja h : hojas) {
            // Adds the file name and the package to any failure inside the loop, since the same
            // checks run for eight sheets.
            SCOPED_TRACE(FicheroHoja(h).toStdString() + (p == Paquete::A3 ? " a3" : " ContaSol"));
            const ResultadoHoja r = GenerarHoja(empresa->bd(), h, datos(p), [](const QString&) { return true; });
            // Stops here on a failed write, since the second package uses the same file names and
            // the older file would be read in its place.
            ASSERT_TRUE(r.escrito) << r.motivo.toStdString();
            const std::vector<Numero> celdas = numeros(r.ruta);
            ASSERT_FALSE(celdas.empty());
            for (const Numero& c : celdas)
                EXPECT_TRUE(centimos.match(c.texto).hasMatch()) << (c.columna + QString::number(c.fila) + " " + c.texto).toStdString();
            if (h != Hoja::Apuntes)
                continue;
            // DOCUMENTO in H, IMPORTE DEBE in I, IMPORTE HABER in J.
            std::map<int, QString> documento;
            std::map<QString, qint64> saldo;
            // A first pass notes the document of each row, so the sums in the second do not depend
            // on the order of the cells in the file.
            for (const Numero& c : celdas)
                if (c.columna == QLatin1String("H"))
                    documento[c.fila] = c.texto;
            for (const Numero& c : celdas)
                if (c.columna == QLatin1String("I") || c.columna == QLatin1String("J"))
                    saldo[documento[c.fila]] += (c.columna == QLatin1String("I") ? 1 : -1) * enCentimos(c.texto);
            EXPECT_EQ(saldo.size(), 44u); // the 42 and the fixture's sale 100 and purchase 200
            // Exact equality is possible because the sums are integers in cents, with no tolerance
            // to hide a missing one.
            for (const auto& [doc, s] : saldo)
                EXPECT_EQ(s, 0) << doc.toStdString();
        }
    }
}

TEST_F(HojasEnlace, ApuntesDelIntervaloDeFechasConSusDosExtremos)
{
    // Two invoices sit on the ends of the range, 101 on 1 March and 201 on 10 March, and must be
    // included. 102 is weeks after it and 202 is on 29 February, the day just before it, and both
    // must be left out.
    factura("Facturas de Venta", 101, QDate(2024, 3, 1), 2, {{1, 10, 21, 0}});
    factura("Facturas de Venta", 102, QDate(2024, 5, 3), 2, {{1, 10, 21, 0}});
    factura("Facturas de Compra", 201, QDate(2024, 3, 10), 5, {{1, 10, 21, 0}}, 0);
    factura("Facturas de Compra", 202, QDate(2024, 2, 29), 5, {{1, 10, 21, 0}}, 0);
    QStringList documentos;
    for (const QStringList& f : hoja(Hoja::Apuntes, Paquete::ContaSol))
        documentos << f[7];
    // Keeps the first appearance of each number, so the order of the entries is still checked:
    // sales before purchases, and 101 after 100 although its date is earlier. The first item is
    // the title of the column.
    documentos.removeDuplicates();
    // 201 has no withholding: three lines.
    EXPECT_EQ(documentos, (QStringList{"DOCUMENTO", "n:100", "n:101", "n:200", "n:201"}));
    DatosHojas d = datos(Paquete::A3);
    // A range of a single day is valid. Sale 102 has neither surcharge nor withholding, so its
    // entry has three lines: customer, VAT and sales.
    d.desde = d.hasta = QDate(2024, 5, 3);
    const std::vector<QStringList> filas = hoja(Hoja::Apuntes, d);
    ASSERT_EQ(filas.size(), 4u);
    EXPECT_EQ(filas[1][7], "n:102");
}

TEST_F(HojasEnlace, UnaFacturaCuyoAsientoNoCuadraNoDejaFicheroYSeNombra)
{
    // Carriage of 10 is added to a header that balanced before, an amount that no taxed line
    // covers.
    empresa->bd().Execute("UPDATE [Cabecera Facturas de Venta] SET [Portes]=10 WHERE [Numero]=100");
    try {
        // An entry that does not balance is reported by throwing, not through the motivo of the
        // result. The message must name the invoice and give the carriage as the cause.
        GenerarHoja(empresa->bd(), Hoja::Apuntes, datos(Paquete::A3), {});
        ADD_FAILURE() << "written";
    } catch (const ErrorNumerado& e) {
        EXPECT_TRUE(e.descripcion().startsWith("La factura de venta 100: El asiento de la factura 100 no cuadra"))
            << e.descripcion().toStdString();
        EXPECT_TRUE(e.descripcion().contains("los gastos y portes, 10,00, no llevan impuesto")) << e.descripcion().toStdString();
    }
    // Purchase 200 is correct, yet it is not written either: one bad entry stops the whole sheet.
    EXPECT_FALSE(QFile::exists(QDir(enlace).filePath("APU.xls")));
}

// ---- Instalments -------------------------------------------------------------------------

TEST_F(HojasEnlace, EfectosACobrarYAPagarDeTodaLaTabla)
{
    // The titles of these sheets are just the column letters, eighteen of them.
    const QStringList letras = QString("A|B|C|D|E|F|G|H|I|J|K|L|M|N|O|P|Q|R").split('|');
    // The date range of datos() does not apply here: both receipts fall due after 10 March and are
    // still listed.
    const std::vector<QStringList> cobrar = hoja(Hoja::EfectosCobrar, Paquete::ContaSol);
    ASSERT_EQ(cobrar.size(), 3u);
    EXPECT_EQ(cobrar[0], letras);
    EXPECT_EQ(filaRecortada(cobrar[1]), (QStringList{"n:301", "d:2024-04-05", "43000015", "Peluquería\tLola S.L.", "Factura 100",
                                                 "n:100", "70000001", "", "d:2024-04-05", "n:181.2", "", "", "d:2024-03-10"}));
    // A customer missing from the table still gets a subaccount, 43000099, with the mark in place
    // of the name. The 60 characters are cut to 50, and the absent invoice number becomes 0.
    EXPECT_EQ(filaRecortada(cobrar[2]), (QStringList{"n:302", "d:2025-01-31", "43000099", " ¡¡ NO EXISTE !! ", QString(50, 'x'),
                                                 "n:0", "70000001", "", "d:2025-01-31", "n:10", "", "", "d:2024-03-10"}));
    const std::vector<QStringList> pagar = hoja(Hoja::EfectosPagar, Paquete::A3);
    ASSERT_EQ(pagar.size(), 2u);
    // The payments follow the same layout, with the supplier's subaccount in C and 57000001 in G.
    EXPECT_EQ(filaRecortada(pagar[1]), (QStringList{"n:401", "d:2024-04-06", "40000005", "Cosméticos del Norte S.A.",
                                                "Factura 200", "n:200", "57000001", "", "d:2024-04-06", "n:153.5", "",
                                                "", "d:2024-03-10"}));
    // No payments: no file.
    empresa->bd().Execute("DELETE * FROM [Pagos a Proveedores]");
    // The file written a few lines above is removed first, because a sheet without data leaves an
    // older file in place and the check below would find it.
    QFile::remove(QDir(enlace).filePath("EFP.xls"));
    EXPECT_TRUE(GenerarHoja(empresa->bd(), Hoja::EfectosPagar, datos(Paquete::A3), {}).sinDatos);
    EXPECT_FALSE(QFile::exists(QDir(enlace).filePath("EFP.xls")));
}

// The customer's name comes with each receipt: the rows keep the table's
// order (not the receipts' numbers), a customer without a name leaves D
// empty while a code no customer has gives the mark, and a receipt without
// a customer is refused by its number.
TEST_F(HojasEnlace, EfectosEnElOrdenDeLaTablaConElNombreDeCadaCliente)
{
    // Has a Titular but no Razon Social, so the expected empty name also shows that the first is
    // not used in place of the second.
    empresa->insertar("Clientes", {{"Codigo", 7}, {"Titular", "Sin razón social"}});
    // Numbers 250 and 260 are lower than 301 and 302 but inserted later, so sorting by number
    // would change the rows. The second one repeats customer 15, whose name must appear again.
    empresa->insertar("Recibos de Clientes", {{"Numero Recibo", 250}, {"Cliente", 7}, {"Importe", 5}, {"Moneda", 2}});
    empresa->insertar("Recibos de Clientes", {{"Numero Recibo", 260}, {"Cliente", 15}, {"Importe", 6}, {"Moneda", 2}});
    // Builds the rows in memory without writing a file, so this test needs no converter.
    const std::optional<TablaHoja> t = ConstruirHoja(empresa->bd(), Hoja::EfectosCobrar, datos(Paquete::A3));
    ASSERT_TRUE(t.has_value());
    struct Fila {
        double numero;
        const char* subcuenta;
        QString nombre;
    };
    const Fila esperadas[] = {{301, "43000015", "Peluquería\tLola S.L."},
                              {302, "43000099", " ¡¡ NO EXISTE !! "},
                              {250, "43000007", ""},
                              {260, "43000015", "Peluquería\tLola S.L."}};
    // One more than the receipts, for the title row. It is an ASSERT because the loop below
    // indexes as many rows as it expects.
    ASSERT_EQ(t->size(), qsizetype(std::size(esperadas)) + 1);
    for (size_t i = 0; i < std::size(esperadas); ++i) {
        const QList<QVariant>& f = (*t)[qsizetype(i) + 1];
        EXPECT_EQ(f[0].toDouble(), esperadas[i].numero) << i;
        EXPECT_EQ(f[2].toString(), QString::fromUtf8(esperadas[i].subcuenta)) << i;
        EXPECT_EQ(f[3].toString(), esperadas[i].nombre) << i;
    }

    // A null customer is a different case from the unknown code 99: there is no code to build a
    // subaccount from, so the whole sheet is refused instead of the row being marked.
    empresa->insertar("Recibos de Clientes", {{"Numero Recibo", 270}, {"Cliente", QVariant()}, {"Importe", 1}, {"Moneda", 2}});
    try {
        ConstruirHoja(empresa->bd(), Hoja::EfectosCobrar, datos(Paquete::A3));
        ADD_FAILURE() << "a receipt without a customer was written";
    } catch (const ErrorNumerado& e) {
        EXPECT_EQ(e.descripcion(), QStringLiteral("El recibo 270: no tiene cliente"));
    }
}

// ---- VAT registers -------------------------------------------------------------------------

TEST_F(HojasEnlace, IvaRepercutidoYSoportadoPorGruposSegunElPaquete)
{
    // IVR, sale 100: group 1 the 21 % (base 100, VAT 21, surcharge 5,2 and
    // 5,20), group 2 the 10 % (base 50, VAT 5), group 3 free.
    struct Caso {
        Paquete paquete;
        Hoja hoja;
        // For an unused group a3 expects empty cells and ContaSol zeros. The same goes for a used
        // group without surcharge, such as the 10 % one.
        QStringList grupos; // BASE1..3, %IVA1..3, %RE1..3, IMPIVA1..3, IMPRE1..3
    } casos[] = {
        {Paquete::A3, Hoja::IvaRepercutido,
         {"n:100", "n:50", "", "n:21", "n:10", "", "n:5.2", "", "", "n:21", "n:5", "", "n:5.2", "", ""}},
        {Paquete::ContaSol, Hoja::IvaRepercutido,
         {"n:100", "n:50", "n:0", "n:21", "n:10", "n:0", "n:5.2", "n:0", "n:0", "n:21", "n:5", "n:0", "n:5.2", "n:0", "n:0"}},
        {Paquete::A3, Hoja::IvaSoportado,
         {"n:100", "n:50", "", "n:21", "n:10", "", "", "", "", "n:21", "n:5", "", "", "", ""}},
        {Paquete::ContaSol, Hoja::IvaSoportado,
         {"n:100", "n:50", "n:0", "n:21", "n:10", "n:0", "n:0", "n:0", "n:0", "n:21", "n:5", "n:0", "n:0", "n:0", "n:0"}},
    };
    for (const Caso& c : casos) {
        const bool compra = c.hoja == Hoja::IvaSoportado;
        // Receives the table as it was built, since the date formats checked at the end do not
        // come through in the rows read back.
        TablaHoja celdas;
        const std::vector<QStringList> filas = hoja(c.hoja, datos(c.paquete), &celdas);
        ASSERT_EQ(filas.size(), 2u);
        ASSERT_EQ(filas[0].size(), 61);
        const QStringList& f = filas[1];
        // The purchase register has one more column before the bases, the empty one at position 8,
        // so everything after it is shifted by one.
        const int g = compra ? 9 : 8; // BASE1
        EXPECT_EQ(f.mid(0, g), compra ? (QStringList{"n:1", "n:1", "d:2024-03-06", "40000005", "n:200",
                                                     "Cosméticos del Norte S.A.", "A08000111", "n:0", ""})
                                      : (QStringList{"n:1", "n:1", "d:2024-03-05", "43000015", "n:100",
                                                     "Peluquería\tLola S.L.", "B08000001", "n:0"}));
        EXPECT_EQ(f.mid(g, 15), c.grupos);
        // The invoice total follows the five blocks of three. For the purchase it is 150 + 26 =
        // 176, before the withholding, which has its own columns further on.
        EXPECT_EQ(f[g + 15], compra ? "n:176" : "n:181.2");
        // These columns are looked up by title because their positions differ between the two
        // registers. Some titles are also spelled differently in each, and the search needs the
        // exact text.
        const int i347 = int(filas[0].indexOf("347"));
        EXPECT_EQ(f[i347], "n:1");
        if (compra) {
            // In purchases the two columns after 347 hold the withholding percentage and its
            // amount, 15 % of 150.
            EXPECT_EQ(f[i347 + 1], "n:15");
            EXPECT_EQ(f[i347 + 2], "n:22.5");
        }
        const int fecha = int(filas[0].indexOf(compra ? "IFAFECHA.FAC" : "IVAFECHA.FAC"));
        EXPECT_EQ(f[fecha], f[2]);
        EXPECT_EQ(f[int(filas[0].indexOf(compra ? "CALAVE_OP" : "CLAVE_OP"))], "n:0");
        EXPECT_EQ(f[int(filas[0].indexOf("ID_FISCAL"))], "n:1");
        // The date as each package reads it: day first for a3, month first for ContaSol.
        const CeldaConFormato dia = celdas[1][2].value<CeldaConFormato>();
        EXPECT_EQ(QString::fromLatin1(dia.formato), c.paquete == Paquete::A3 ? "dd/mm/yyyy" : "mm/dd/yyyy");
    }
}

TEST_F(HojasEnlace, UnTipoCeroEnPrimerLugarNoEsGrupoYLaPrimeraBaseDeContasolVaSinAgrupar)
{
    // The zero-rate line comes first on purpose, to show that it does not take up group 1: its
    // base of 40 appears in none of the three.
    factura("Facturas de Venta", 103, QDate(2024, 3, 7), 2, {{1, 40, 0, 0}, {1, 1234.5, 21, 0}});
    TablaHoja celdas;
    const std::vector<QStringList> filas = hoja(Hoja::IvaRepercutido, datos(Paquete::ContaSol), &celdas);
    ASSERT_EQ(filas.size(), 3u);
    // Group 1 is the 21 %: 1.234,50 and 259,25 (1234,5 × 21 % = 259,245, to the cent away from zero).
    EXPECT_EQ(filas[2].mid(8, 15), (QStringList{"n:1234.5", "n:0", "n:0", "n:21", "n:0", "n:0", "n:0", "n:0", "n:0",
                                                "n:259.25", "n:0", "n:0", "n:0", "n:0", "n:0"}));
    // The first column counts the rows of the register; it is not the invoice number.
    EXPECT_EQ(filas[2][0], "n:2");
    // Position 8 is the first base, shown without thousands separators, and 17 is the first VAT
    // amount, which does have them.
    EXPECT_EQ(QString::fromLatin1(celdas[2][8].value<CeldaConFormato>().formato), "General");
    EXPECT_EQ(QString::fromLatin1(celdas[2][17].value<CeldaConFormato>().formato), "#,##0.00");
}

// ---- Invoice listings (a3) -------------------------------------------------------------------

TEST_F(HojasEnlace, ListadosDeVentasYComprasPorTipoDeIva)
{
    // One row for each VAT rate of the invoice, so purchase 200 takes two.
    const std::vector<QStringList> compras = hoja(Hoja::ListadoCompras, Paquete::A3);
    ASSERT_EQ(compras.size(), 3u);
    EXPECT_EQ(compras[0].size(), 13); // the used range: the titles only (N to BI stay empty)
    EXPECT_EQ(compras[0], (QStringList{"FECHA ", "NUMERO ", "Su Factura ", "DNI/CIF ", "CODIGO POSTAL ", "PROVEEDOR ",
                                       "BASE IMPONIBLE ", "%IVA ", "IVA ", " %RETENION ", " RETENCION ", "TOTAL ",
                                       " OBSERVACIONES"}));
    // Withholding and total are worked out for each rate: 100 + 21 - 15 = 106 here and 50 + 5 -
    // 7.50 = 47.50 in the next row. Together they make the 153.50 owed to the supplier.
    EXPECT_EQ(compras[1], (QStringList{"d:2024-03-06", "n:200", "F-1-2", "A08000111", "8001", "Cosméticos del Norte S.A.",
                                       "n:100", "n:21", "n:21", "n:15", "n:15", "n:106", "obs"}));
    EXPECT_EQ(compras[2], (QStringList{"d:2024-03-06", "n:200", "F-1-2", "A08000111", "8001", "Cosméticos del Norte S.A.",
                                       "n:50", "n:10", "n:5", "n:15", "n:7.5", "n:47.5", "obs"}));
    const std::vector<QStringList> ventas = hoja(Hoja::ListadoVentas, Paquete::A3);
    ASSERT_EQ(ventas.size(), 3u);
    EXPECT_EQ(ventas[0], (QStringList{"FECHA   ", "NUMERO   ", "DNI/CIF ", "CODIGO POSTAL ", "CLIENTE    ",
                                      "Cod Cliente    ", "BASE IMPONIBLE   ", "%IVA   ", "IVA   ", "TOTAL ",
                                      "Observaciones"}));
    // Unlike the purchase listing, TOTAL is that of the whole invoice and is repeated in each of
    // its rows, so adding up the column would count it twice.
    EXPECT_EQ(ventas[1], (QStringList{"d:2024-03-05", "n:100", "B08000001", "8001", "Peluquería\tLola S.L.", "43000015",
                                      "n:100", "n:21", "n:21", "n:181.2", "obs"}));
    EXPECT_EQ(ventas[2], (QStringList{"d:2024-03-05", "n:100", "B08000001", "8001", "Peluquería\tLola S.L.", "43000015",
                                      "n:50", "n:10", "n:5", "n:181.2", "obs"}));
}

TEST_F(HojasEnlace, ElListadoSigueElIntervaloDeNumerosYUnTipoCero)
{
    // Supplier 77 is not in the table, and the only line has a zero rate. Such a line does get a
    // row here, though it forms no group in the VAT registers.
    factura("Facturas de Compra", 201, QDate(2024, 3, 7), 77, {{1, 40, 0, 0}}, 0);
    DatosHojas d = datos(Paquete::A3);
    // Both ends of the interval are 201, which leaves out purchase 200 although its date is in
    // range.
    d.campo[13] = d.campo[14] = "201";
    const std::vector<QStringList> filas = hoja(Hoja::ListadoCompras, d);
    ASSERT_EQ(filas.size(), 2u);
    // Exempt: no VAT amount; the supplier missing from the table; 40 + 0 - 0.
    EXPECT_EQ(filaRecortada(filas[1]), (QStringList{"d:2024-03-07", "n:201", "F-1-2", " ¡¡ NO EXISTE !! ", " ¡¡ NO EXISTE !! ",
                                                " ¡¡ NO EXISTE !! ", "n:40", "n:0", "", "n:0", "n:0", "n:40", "obs"}));
    d.campo[13] = d.campo[14] = "300";
    EXPECT_TRUE(GenerarHoja(empresa->bd(), Hoja::ListadoCompras, d, {}).sinDatos);
    // An empty bound is an error and does not mean "no limit".
    d.campo[13] = "";
    EXPECT_THROW(GenerarHoja(empresa->bd(), Hoja::ListadoCompras, d, {}), ErrorNumerado);
}

// ---- The output ----------------------------------------------------------------------------

TEST_F(HojasEnlace, UnFicheroQueNoSeEscribeSeNombraConSuMotivo)
{
    DatosHojas d = datos(Paquete::ContaSol);
    // The missing folder is not created. It comes back as a reason in the result and not as an
    // exception.
    d.campo[0] = empresa->ruta("no-existe");
    ResultadoHoja r = GenerarHoja(empresa->bd(), Hoja::Clientes, d, {});
    EXPECT_FALSE(r.escrito);
    EXPECT_TRUE(r.motivo.startsWith("No se ha escrito CLI.xls: no existe la carpeta")) << r.motivo.toStdString();

    // An existing file is replaced only when the user says so.
    d = datos(Paquete::ContaSol);
    // Nothing is there to replace yet, so the sheet is written without a question function.
    ASSERT_TRUE(GenerarHoja(empresa->bd(), Hoja::Clientes, d, {}).escrito);
    QStringList preguntado;
    r = GenerarHoja(empresa->bd(), Hoja::Proveedores, d, [&](const QString& ruta) { preguntado << ruta; return false; });
    // Written although the function answers no: it is consulted only when the file already exists.
    EXPECT_TRUE(r.escrito); // PRO.xls was not there
    r = GenerarHoja(empresa->bd(), Hoja::Clientes, d, [&](const QString& ruta) { preguntado << ruta; return false; });
    EXPECT_FALSE(r.escrito);
    EXPECT_TRUE(r.motivo.contains("ya existe y no se ha reemplazado")) << r.motivo.toStdString();
    // A single question in the two calls, with the path of CLI.xls, confirms that nothing was
    // asked about PRO.xls.
    EXPECT_EQ(preguntado, QStringList{r.ruta});
    EXPECT_TRUE(GenerarHoja(empresa->bd(), Hoja::Clientes, d, [](const QString&) { return true; }).escrito);

    // Without a converter the .xls cannot be made: said, naming it, nothing left.
    FijarProgramaConversionPdf(empresa->ruta("sin-libreoffice"));
    QFile::remove(QDir(enlace).filePath("MAE.xls"));
    r = GenerarHoja(empresa->bd(), Hoja::Maestros, d, {});
    EXPECT_FALSE(r.escrito);
    // This reason gives the full path, while the one for a missing folder gives only the file
    // name.
    EXPECT_TRUE(r.motivo.startsWith("No se ha escrito " + r.ruta)) << r.motivo.toStdString();
    EXPECT_FALSE(QFile::exists(r.ruta));
}

TEST_F(HojasEnlace, ConLibreOfficeElXlsSeLeeDeNuevo)
{
    // Drops the fixture's copying converter, so that the program looked for is the LibreOffice
    // installed here; without one the test is skipped, not failed.
    FijarProgramaConversionPdf(QString());
    if (ProgramaConversionPdf().isEmpty())
        GTEST_SKIP() << "LibreOffice no está instalado en este equipo: no se prueba el .xls real.";
    const ResultadoHoja r = GenerarHoja(empresa->bd(), Hoja::Maestros, datos(Paquete::A3), {});
    ASSERT_TRUE(r.escrito) << r.motivo.toStdString();
    QString motivo;
    const QString vuelta = empresa->ruta("MAE-vuelta.xlsx");
    // The real .xls is not a zip of XML, so it is converted back to .xlsx before leerLibroHoja can
    // read it. The row compared holds the name with a tab, which must survive both conversions.
    ASSERT_TRUE(convertirHojaXlsx(r.ruta, vuelta, &motivo)) << motivo.toStdString();
    EXPECT_EQ(leerLibroHoja(vuelta)[1], (QStringList{"43000015", "Peluquería\tLola S.L."}));
}

} // namespace
