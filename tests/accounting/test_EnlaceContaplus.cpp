// The ContaPlus link without its window: the subaccount rule, pesetas, the
// settings, and the transfer run over a worked company (three receipts,
// two payments, two sales invoices with 21 % and 10 % and a surcharge, a
// purchase invoice): the journal and subaccount files compared byte for
// byte with files built from rows worked out by hand, their copies in the
// link folder, the invoices' marks; and the failures that leave files,
// copies and marks as they were.

#include "ApoyoContabilidad.h"
#include "accounting/contaplus/EnlaceContaplus.h"
#include "core/Reloj.h"
#include "apoyo/ProcesosHijos.h"
#include "platform/CerrojoProceso.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

using namespace brv;
using namespace brv::contaplus;
using pruebas::RegistroDbf;

namespace {

// The fixed day of the runs. It goes into the date bytes of the files written, so expected files
// can be compared byte for byte whatever the real date is.
const QDate kHoy(2024, 5, 6);

// A journal row of the examples: the fields in the file's order, as they stand.
QByteArray diario(const QStringList& textos) { return RegistroDbf(pruebas::CamposDiarioPrueba(), textos); }
QByteArray subcuenta(const QStringList& textos) { return RegistroDbf(pruebas::CamposSubcuentasPrueba(), textos); }
// The date defaults to the day of the run because a transfer stamps its files with it. Files meant
// to be older pass their own date, which makes an untouched file differ from a rewritten one even
// in its header.
QByteArray ficheroDiario(const std::vector<QByteArray>& filas, const QDate& fecha = kHoy)
{
    return pruebas::FicheroDbf(pruebas::CamposDiarioPrueba(), filas, fecha);
}
QByteArray ficheroSubcuentas(const std::vector<QByteArray>& filas, const QDate& fecha = kHoy)
{
    return pruebas::FicheroDbf(pruebas::CamposSubcuentasPrueba(), filas, fecha);
}

// The subaccount rows of the examples' customers and supplier.
QByteArray cliente7()
{
    // The expected texts are those of the company's customer cut to the field widths: 30
    // characters of the name and 35 of the address.
    return subcuenta({"4300007", QStringLiteral("Peluquería y Estética Lola Pér"), "B46123456",
                      "Avenida del Puerto 123, bajo, local", "Valencia", "Valencia", "46001"});
}
QByteArray cliente12()
{
    return subcuenta({"4300012", QStringLiteral("Estética Ana"), "12345678Z", "Calle Mayor 1", "Alzira", "Valencia", "46600"});
}
QByteArray proveedor3()
{
    // The company's table holds the postal code as the number 8001; the row must bring back the
    // leading zero.
    return subcuenta({"4000003", QStringLiteral("Cosméticos del Norte S.A."), "A08000111",
                      QStringLiteral("Carrer de la Indústria 5"), "Barcelona", "Barcelona", "08001"});
}
// A row for an account that is not a person's, such as sales, VAT or treasury: only the code and
// the title are filled, the five other fields stay blank.
QByteArray fija(const QString& cod, const QString& titulo) { return subcuenta({cod, titulo, "", "", "", "", ""}); }

// Gives each test a company, a working folder and a link folder, both already holding journal and
// subaccount files of an earlier run. The old bytes stay in antesDiario and antesSubcuentas, so a
// test can show either that a run replaced the four files or that a failed one left them alone.
// Tests fill the tables with ejemplo() or the single insert helpers, run traspasar() and then read
// the files back from disk.
class EnlaceContaplus : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        // The clock is fixed before any transfer runs, because the date in the headers is compared
        // with kHoy.
        FijarReloj(QDateTime(kHoy, QTime(9, 30)));
        pruebas::EmpresaContable(*empresa);
        trabajo = empresa->carpeta();
        enlace = empresa->ruta(QStringLiteral("enlace"));
        // The link folder has to exist: a transfer to one that is missing is refused, as a later
        // test checks.
        QDir().mkpath(enlace);
        // The package's working files as it leaves them: rows of an earlier run.
        antesDiario = ficheroDiario({diario({"1", "20231231", "9999999", "", "1.00", "ANTERIOR", "0.00", "", "", "", "",
                                             "X", "", "2", "1.00", "0.00", ""})},
                                    QDate(2024, 1, 2));
        // The old row uses account 9999999 and the date 2 January 2024, neither of which appears
        // in the worked examples, so leftovers of the earlier run cannot pass for new rows.
        antesSubcuentas = ficheroSubcuentas({fija("9999999", "ANTERIOR")}, QDate(2024, 1, 2));
        pruebas::EscribirFichero(QDir(trabajo).filePath(kDiario), antesDiario);
        pruebas::EscribirFichero(QDir(trabajo).filePath(kSubcuentas), antesSubcuentas);
        pruebas::EscribirFichero(QDir(enlace).filePath(kDiarioEnlace), antesDiario);
        pruebas::EscribirFichero(QDir(enlace).filePath(kSubcuentasEnlace), antesSubcuentas);
    }
    void TearDown() override
    {
        // The fixed time is replaced by an empty one so that it does not carry over to tests that
        // run later in the same process.
        FijarReloj({});
        ConEmpresa::TearDown();
    }

    // The clauses are a QVariant because their content decides the treasury account: receipt 102
    // names one there, while a null or blank text leaves the configured one.
    void recibo(int numero, int cliente, const QDate& vencimiento, double importe, const QVariant& clausulas)
    {
        empresa->insertar("Recibos de Clientes", {{"Numero Recibo", numero}, {"Cliente", cliente},
                                                  {"Vencimiento", QDateTime(vencimiento, QTime())}, {"Importe", importe},
                                                  {"Moneda", 2}, {"Clausulas", clausulas}, {"Estado", "Pendiente"}});
    }
    void pago(int numero, int proveedor, const QDate& vencimiento, double importe)
    {
        empresa->insertar("Pagos a Proveedores", {{"Numero Pago", numero}, {"Proveedor", proveedor},
                                                  {"Vencimiento", QDateTime(vencimiento, QTime())}, {"Importe", importe},
                                                  {"Moneda", 2}, {"Estado", "Pagado"}});
    }
    // Quantity and unit price of an invoice line, with its VAT and surcharge as percentages: {2,
    // 50, 21, 5.2} is a base of 100, 21 of VAT and 5.20 of surcharge.
    struct Linea {
        double cantidad, precio, iva, re;
    };
    void factura(const QString& clase, int numero, const QDate& fecha, int persona, const std::vector<Linea>& lineas,
                 double portes = 0)
    {
        // The class text is part of both table names and also decides which column takes the
        // person: Proveedor for a purchase, Cliente for a sale.
        const bool compra = clase == QLatin1String("Facturas de Compra");
        empresa->insertar("Cabecera " + clase, {{"Numero", numero}, {"Fecha", QDateTime(fecha, QTime())},
                                                {compra ? "Proveedor" : "Cliente", persona}, {"Moneda", 2},
                                                {"Portes", portes}});
        // Lines are numbered from 1 within the invoice; the increment happens while each row is
        // being put together.
        int n = 0;
        for (const Linea& l : lineas)
            empresa->insertar("Lineas " + clase, {{"Numero", numero}, {"Linea", ++n}, {"Articulo", "A"},
                                                  {"Cantidad", l.cantidad}, {"Precio", l.precio}, {"IVA", l.iva},
                                                  {"RE", l.re}});
    }
    // The data the tests share. The receipts cover null clauses, clauses with leading blanks
    // before an account, and blank clauses with a customer who does not exist and an amount of 0.
    // The sales invoices total 121.00 and 159.20 (130 + 21 + 5.20 + 3), the purchase 54.45 (45 +
    // 9.45). A sale and the purchase share the number 2400001, in different tables.
    void ejemplo()
    {
        recibo(101, 7, QDate(2024, 3, 1), 50, QString());
        recibo(102, 7, QDate(2024, 3, 15), 12.34, QStringLiteral("  5720001"));
        recibo(103, 99, QDate(2024, 3, 31), 0, QStringLiteral(" "));
        pago(201, 3, QDate(2024, 4, 30), 100);
        pago(202, 3, QDate(2024, 5, 31), 25.5);
        factura("Facturas de Venta", 2400001, QDate(2024, 3, 15), 12, {{1, 100, 21, 0}});
        factura("Facturas de Venta", 2400002, QDate(2024, 3, 20), 7, {{2, 50, 21, 5.2}, {1, 30, 10, 0}});
        factura("Facturas de Compra", 2400001, QDate(2024, 4, 2), 3, {{10, 4.5, 21, 0}});
    }
    // Runs one transfer over the inclusive range of numbers and gives back how many documents it
    // passed on, not how many rows it wrote: three receipts give 3 although the journal gets six
    // rows. The working folder is fixed here, so a test that needs another one builds its own
    // request.
    int traspasar(ClaseEnlace clase, qint32 desde, qint32 hasta, const QString& carpeta)
    {
        PeticionEnlace p;
        p.clase = clase;
        p.desde = desde;
        p.hasta = hasta;
        p.carpetaEnlace = carpeta;
        p.carpetaTrabajo = trabajo;
        return TraspasarContaplus(empresa->bd(), ajustes, p);
    }
    int traspasar(ClaseEnlace clase, qint32 desde, qint32 hasta) { return traspasar(clase, desde, hasta, enlace); }
    // The four readers go to the disk at each call, so the same expression gives the old content
    // before a run and the new content after it.
    QByteArray trabajoDiario() const { return pruebas::LeerFichero(QDir(trabajo).filePath(kDiario)); }
    QByteArray trabajoSubcuentas() const { return pruebas::LeerFichero(QDir(trabajo).filePath(kSubcuentas)); }
    QByteArray enlaceDiario() const { return pruebas::LeerFichero(QDir(enlace).filePath(kDiarioEnlace)); }
    QByteArray enlaceSubcuentas() const { return pruebas::LeerFichero(QDir(enlace).filePath(kSubcuentasEnlace)); }
    // The check after a failed run: both pairs of files hold their earlier bytes, and no temporary
    // file is left beside them.
    void siguenComoEstaban()
    {
        EXPECT_EQ(trabajoDiario(), antesDiario);
        EXPECT_EQ(trabajoSubcuentas(), antesSubcuentas);
        EXPECT_EQ(enlaceDiario(), antesDiario);
        EXPECT_EQ(enlaceSubcuentas(), antesSubcuentas);
        // QDir::Files leaves directories out. One test blocks a name with a directory ending in
        // .anterior, and that obstacle must not count as a leftover here.
        EXPECT_EQ(QDir(trabajo).entryList({"*.nuevo", "*.anterior"}, QDir::Files), QStringList());
        EXPECT_EQ(QDir(enlace).entryList({"*.nuevo", "*.anterior"}, QDir::Files), QStringList());
    }
    // Gives one text per invoice with the three fields joined by bars, so "2400001||" is an
    // invoice without a mark.
    QStringList marcas(const QString& tabla)
    {
        return empresa->filas(tabla, {"Numero", "Facturado", "Documento"});
    }
    // The files of the receipts 101 to 103 of the example: 50 € (8.319 pesetas:
    // 50 × 166,386 = 8.319,3), 12,34 € (2.053 pesetas: 12,34 × 166,386 =
    // 2.053,2) booked against the subaccount of its clauses, and 0 € of a
    // customer who is not there.
    static QByteArray diarioRecibos()
    {
        // Each receipt is one entry of two mirrored rows: the customer's account on the credit
        // side, the treasury account on the debit side, each naming the other in CONTRA. Pesetas
        // and euros stand in separate columns of the same row, and the invoice and tax fields stay
        // blank.
        return ficheroDiario({
            diario({"1", "20240301", "4300007", "5700001", "0.00", "Mi Recibo n. 101", "8319.00", "", "", "", "", "Rec.101", "", "2", "0.00", "50.00", ""}),
            diario({"1", "20240301", "5700001", "4300007", "8319.00", "Mi Recibo n. 101", "0.00", "", "", "", "", "Rec.101", "", "2", "50.00", "0.00", ""}),
            diario({"2", "20240315", "4300007", "5720001", "0.00", "Mi Recibo n. 102", "2053.00", "", "", "", "", "Rec.102", "", "2", "0.00", "12.34", ""}),
            diario({"2", "20240315", "5720001", "4300007", "2053.00", "Mi Recibo n. 102", "0.00", "", "", "", "", "Rec.102", "", "2", "12.34", "0.00", ""}),
            diario({"3", "20240331", "4300099", "5700001", "0.00", "Mi Recibo n. 103", "0.00", "", "", "", "", "Rec.103", "", "2", "0.00", "0.00", ""}),
            diario({"3", "20240331", "5700001", "4300099", "0.00", "Mi Recibo n. 103", "0.00", "", "", "", "", "Rec.103", "", "2", "0.00", "0.00", ""}),
        });
    }
    static QByteArray subcuentasRecibos()
    {
        // There is one row per receipt and duplicates are not merged, so customer 7 appears twice.
        // Customer 99 is not on file and gets only the account formed from the code.
        return ficheroSubcuentas({cliente7(), cliente7(), subcuenta({"4300099", "", "", "", "", "", ""})});
    }
    // The four names the run replaces, each with its file as it was before
    // and as the run of the receipts leaves it.
    struct NombreSustituido {
        QString ruta;
        QByteArray antes, despues;
    };
    // Pairs each path with its two permitted contents. The crash tests also use the list to put
    // the old files back before a new attempt.
    std::vector<NombreSustituido> nombresRecibos() const
    {
        return {{QDir(trabajo).filePath(kDiario), antesDiario, diarioRecibos()},
                {QDir(trabajo).filePath(kSubcuentas), antesSubcuentas, subcuentasRecibos()},
                {QDir(enlace).filePath(kDiarioEnlace), antesDiario, diarioRecibos()},
                {QDir(enlace).filePath(kSubcuentasEnlace), antesSubcuentas, subcuentasRecibos()}};
    }
    // Every name holds its old file or its new one, whole.
    void cadaNombreConSuFichero(const char* cuando) const
    {
        // A missing file reads as empty, which equals neither content, so a name left without its
        // file fails too; the message then says it is missing instead of different.
        for (const NombreSustituido& n : nombresRecibos()) {
            const QByteArray hay = pruebas::LeerFichero(n.ruta);
            EXPECT_TRUE(hay == n.antes || hay == n.despues)
                << cuando << ": " << n.ruta.toStdString() << (QFileInfo::exists(n.ruta) ? " differs" : " is missing");
        }
    }

    AjustesImportes ajustes; // 166.386 pesetas to the euro, whole pesetas, cents
    QString trabajo, enlace;
    QByteArray antesDiario, antesSubcuentas;
};

TEST(FormarSubcuenta, LlenaDeCerosHastaElNivel)
{
    struct Caso {
        const char* raiz;
        const char* nivel;
        const char* codigo;
        const char* subcuenta;
    };
    // The code is pushed to the right end and zeros fill the gap up to the level: 430 and 12 at
    // level 7 have five digits, so two zeros go between them, giving 4300012. With 1234 the seven
    // digits are complete and no zero is added; an empty code gives zeros only.
    const Caso casos[] = {
        {"430", "7", "12", "4300012"},   {"430", "7", "7", "4300007"},       {"430", "7", "25", "4300025"},
        {"477", "7", "21", "4770021"},   {"475", "7", "1", "4750001"},       {"430", "7", "1234", "4301234"},
        {"43", "7", "25", "4300025"},    {"4300", "10", "12", "4300000012"}, {"430", "8", "12", "43000012"},
        {"430", "7", "", "4300000"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormarSubcuenta(c.raiz, c.nivel, c.codigo), QString::fromUtf8(c.subcuenta)) << c.raiz << " " << c.codigo;
    // These must be refused and not cut: 430 with 12345 and 4300 with 1234 both need eight digits
    // at level 7, and a level that is empty or not a number gives no length at all.
    for (const auto& [raiz, nivel, codigo] : {std::tuple{"430", "7", "12345"}, {"4300", "7", "1234"}, {"430", "", "1"},
                                             {"430", "siete", "1"}})
        EXPECT_THROW(FormarSubcuenta(raiz, nivel, codigo), ErrorNumerado) << raiz << " " << nivel << " " << codigo;
}

TEST(Pesetas, ElImporteAlCambioRedondeadoALosDecimalesDePesetas)
{
    // With the default settings the result is rounded to whole pesetas: 10 × 166.386 = 1663.86
    // becomes 1664, and 21 × 166.386 = 3494.106 becomes 3494. A negative amount gives the same
    // figure as the positive one, with its sign.
    AjustesImportes aj;
    for (const auto& [euros, pesetas] : {std::pair{50.0, 8319.0}, {10.0, 1664.0}, {121.0, 20133.0}, {100.0, 16639.0},
                                        {21.0, 3494.0}, {0.0, 0.0}, {-10.0, -1664.0}})
        EXPECT_EQ(Pesetas(euros, aj), pesetas) << euros;
    // With two decimals the 1663.86 stays as it is. It is no longer a whole number, so the
    // comparison allows for the last bits of a double.
    aj.NumDecimalesPesetas = 2;
    EXPECT_DOUBLE_EQ(Pesetas(10, aj), 1663.86);
}

TEST_F(EnlaceContaplus, LaConfiguracionDaSusValoresPorDefectoYSeGuardaTalCual)
{
    // Starts from a section without values and then stores an empty level, so both ways of having
    // no setting, absent and blank, have to lead to the default.
    BorrarConfiguracion(kSeccionEnlace);
    GuardarConfiguracion(kSeccionEnlace, "Nivel", "");
    const std::array<QString, 10> v = LeerOpcionesEnlace();
    EXPECT_EQ(v[0], CarpetaEnlacePorDefecto());
    EXPECT_TRUE(v[0].endsWith(QDir::separator()));
    EXPECT_EQ((QStringList{v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]}),
              (QStringList{"430", "400", "477", "472", "475", "7", "7000001", "6000001", "5700001"}));
    // Changes the level and blanks the last option, leaving the others as they were read; the
    // checks below then show that position 6 is stored under "Nivel" and that an untouched value
    // is written too.
    std::array<QString, 10> nuevos = v;
    nuevos[6] = "8";
    nuevos[9] = "";
    EscribirOpcionesEnlace(nuevos);
    EXPECT_EQ(LeerConfiguracion(kSeccionEnlace, "Nivel"), "8");
    EXPECT_EQ(LeerConfiguracion(kSeccionEnlace, "IVA Repercutido"), "477");
    EXPECT_EQ(LeerOpcionesEnlace()[9], "5700001") << "an empty setting reads as its default";
    // Removes the section so that the level 8 stored above does not remain in the settings, where
    // it would change the length of the subaccounts.
    BorrarConfiguracion(kSeccionEnlace);
}

TEST_F(EnlaceContaplus, TresRecibosDanAsientos112233YUnaSubcuentaPorRecibo)
{
    ejemplo();
    // The clauses of 102 have blanks before the account and those of 103 are nothing but a blank;
    // the expected rows show the first trimmed to 5720001 and the second treated as no account,
    // falling back to 5700001.
    EXPECT_EQ(traspasar(ClaseEnlace::RecibosClientes, 101, 103), 3);
    const QByteArray esperado = diarioRecibos();
    EXPECT_EQ(trabajoDiario(), esperado);
    const QByteArray esperadas = subcuentasRecibos();
    EXPECT_EQ(trabajoSubcuentas(), esperadas);
    // The header: rows counted, stamped with the day of the run.
    EXPECT_EQ(quint8(trabajoDiario()[1]), 124);
    EXPECT_EQ(quint8(trabajoDiario()[2]), 5);
    EXPECT_EQ(quint8(trabajoDiario()[3]), 6);
    // Three receipts of two rows give 6. Only the low byte of the four-byte count is looked at
    // here; the comparison of the whole file covers the others.
    EXPECT_EQ(quint8(trabajoDiario()[4]), 6);
    EXPECT_EQ(enlaceDiario(), esperado);
    EXPECT_EQ(enlaceSubcuentas(), esperadas);
}

TEST_F(EnlaceContaplus, LosPagosVanAlDebeDelProveedorConSuSubcuentaDeTesoreria)
{
    ejemplo();
    // The supplier is deleted after the payments were entered, so the run finds payments whose
    // supplier has no record.
    empresa->bd().Execute("DELETE * FROM [Proveedores] WHERE [Codigo]=3");
    // Payment 203 lies just outside the range asked for below, and must show up neither in the
    // count nor in the files.
    pago(203, 3, QDate(2024, 6, 30), 10);
    EXPECT_EQ(traspasar(ClaseEnlace::PagosProveedores, 201, 202), 2);
    // Here the person's account is debited and treasury credited, the reverse of a receipt. 25.5 ×
    // 166.386 = 4242.843 gives the 4243 pesetas of the second entry.
    EXPECT_EQ(trabajoDiario(),
              ficheroDiario({
                  diario({"1", "20240430", "4000003", "5700001", "16639.00", "Mi Pago n. 201", "0.00", "", "", "", "", "Pago201", "", "2", "100.00", "0.00", ""}),
                  diario({"1", "20240430", "5700001", "4000003", "0.00", "Mi Pago n. 201", "16639.00", "", "", "", "", "Pago201", "", "2", "0.00", "100.00", ""}),
                  diario({"2", "20240531", "4000003", "5700001", "4243.00", "Mi Pago n. 202", "0.00", "", "", "", "", "Pago202", "", "2", "25.50", "0.00", ""}),
                  diario({"2", "20240531", "5700001", "4000003", "0.00", "Mi Pago n. 202", "4243.00", "", "", "", "", "Pago202", "", "2", "0.00", "25.50", ""}),
              }));
    // A supplier no longer on file still has its row, with the subaccount alone.
    const QByteArray sinFicha = subcuenta({"4000003", "", "", "", "", "", ""});
    // A payment writes a subaccount row for each of its two journal rows, treasury included, while
    // a receipt writes only the customer's.
    EXPECT_EQ(trabajoSubcuentas(), ficheroSubcuentas({sinFicha, fija("5700001", "TESORERIA"), sinFicha,
                                                      fija("5700001", "TESORERIA")}));
}

// The rows of invoice 2400001 (entry 1) and of invoice 2400002 under its entry number.
std::vector<QByteArray> filasFactura1()
{
    // This invoice needs no adjustment: 16639 + 3494 is exactly the 20133 pesetas of the total.
    // The invoice number, the rate and the taxable base stand on the VAT row; the other two rows
    // carry zeros there.
    return {
        diario({"1", "20240315", "4300012", "7000001", "20133.00", "Mi Factura n. 2400001", "0.00", "0", "0.00", "0.00", "0.00", "Fac.2400001", "", "2", "121.00", "0.00", "0.00"}),
        diario({"1", "20240315", "7000001", "4300012", "0.00", "Mi Factura n. 2400001", "16639.00", "0", "0.00", "0.00", "0.00", "Fac.2400001", "", "2", "0.00", "100.00", "0.00"}),
        diario({"1", "20240315", "4770021", "4300012", "0.00", "Mi Factura n. 2400001", "3494.00", "2400001", "16639.00", "21.00", "0.00", "Fac.2400001", "", "2", "0.00", "21.00", "100.00"}),
    };
}
// The entry number is a parameter because it depends on the run: this invoice is entry 2 after
// 2400001, and entry 1 when it is transferred alone.
std::vector<QByteArray> filasFactura2(const QString& asiento)
{
    // 159.20 in pesetas is 26489, one more than its rows rounded one by one
    // (21630 + 3494 + 865 + 499): the last row takes the peseta. The
    // surcharge row's base is that of the lines that carry it (100).
    return {
        diario({asiento, "20240320", "4300007", "7000001", "26489.00", "Mi Factura n. 2400002", "0.00", "0", "0.00", "0.00", "0.00", "Fac.2400002", "", "2", "159.20", "0.00", "0.00"}),
        diario({asiento, "20240320", "7000001", "4300007", "0.00", "Mi Factura n. 2400002", "21630.00", "0", "0.00", "0.00", "0.00", "Fac.2400002", "", "2", "0.00", "130.00", "0.00"}),
        diario({asiento, "20240320", "4770001", "4300007", "0.00", "Mi Factura n. 2400002", "3494.00", "2400002", "16639.00", "21.00", "5.20", "Fac.2400002", "", "2", "0.00", "21.00", "100.00"}),
        diario({asiento, "20240320", "4750001", "4300007", "0.00", "Mi Factura n. 2400002", "865.00", "2400002", "16639.00", "0.00", "5.20", "Fac.2400002", "", "2", "0.00", "5.20", "100.00"}),
        diario({asiento, "20240320", "4770010", "4300007", "0.00", "Mi Factura n. 2400002", "500.00", "2400002", "4992.00", "10.00", "0.00", "Fac.2400002", "", "2", "0.00", "3.00", "30.00"}),
    };
}

TEST_F(EnlaceContaplus, LasFacturasDeVentaSeAsientanDesdeElDesgloseYSeMarcan)
{
    ejemplo();
    EXPECT_EQ(traspasar(ClaseEnlace::FacturasVenta, 2400001, 2400002), 2);
    // The expected journal is the rows of both invoices in number order, the second under entry 2.
    std::vector<QByteArray> filas = filasFactura1();
    for (const QByteArray& f : filasFactura2("2"))
        filas.push_back(f);
    EXPECT_EQ(trabajoDiario(), ficheroDiario(filas));
    // One row per row of the journal; the second type of 21 % books nothing.
    EXPECT_EQ(trabajoSubcuentas(),
              ficheroSubcuentas({cliente12(), fija("7000001", "VENTAS"), fija("4770021", "IVA REPERCUTIDO AL 21 %"),
                                 cliente7(), fija("7000001", "VENTAS"), fija("4770001", "IVA REPERCUTIDO AL 21 %"),
                                 fija("4750001", "IVA REPERCUTIDO AL 21 %"), fija("4770010", "IVA REPERCUTIDO AL 10 %")}));
    EXPECT_EQ(enlaceDiario(), trabajoDiario());
    EXPECT_EQ(enlaceSubcuentas(), trabajoSubcuentas());
    // The date in the mark is that of the invoice, 15 or 20 March, and not the day of the run, 6
    // May.
    EXPECT_EQ(marcas("Cabecera Facturas de Venta"),
              (QStringList{"2400001|Si|En ContaPlus con fecha 15-03-2024", "2400002|Si|En ContaPlus con fecha 20-03-2024"}));

    // Run again: the confirmation counts the marked ones; entries start from 1 again.
    EXPECT_EQ(FacturasYaTraspasadas(empresa->bd(), ClaseEnlace::FacturasVenta, 2400001, 2400002), 2);
    // The range reaches past the last invoice; numbers that do not exist add nothing, so only
    // 2400002 is counted.
    EXPECT_EQ(FacturasYaTraspasadas(empresa->bd(), ClaseEnlace::FacturasVenta, 2400002, 2400009), 1);
    EXPECT_EQ(PreguntaInicioEnlace(ClaseEnlace::FacturasVenta, 2),
              "¿Confirma el inicio del proceso?\n\n2 de las facturas de este intervalo ya se pasaron a ContaPlus y se "
              "pasarán de nuevo.");
    // With no invoice marked, the question leaves out the warning and the blank line before it.
    EXPECT_EQ(PreguntaInicioEnlace(ClaseEnlace::FacturasVenta, 0), "¿Confirma el inicio del proceso?");
    // Being marked does not keep an invoice out of a run. The journal is replaced and not
    // extended, so afterwards it holds this invoice alone.
    EXPECT_EQ(traspasar(ClaseEnlace::FacturasVenta, 2400002, 2400002), 1);
    EXPECT_EQ(trabajoDiario(), ficheroDiario(filasFactura2("1")));
}

TEST_F(EnlaceContaplus, LaFacturaDeCompraVaAlHaberDelProveedorYCuadraSusPesetas)
{
    ejemplo();
    // The number 2400001 also belongs to a sales invoice; the class alone picks the table, and the
    // rows expected below are those of the purchase.
    EXPECT_EQ(traspasar(ClaseEnlace::FacturasCompra, 2400001, 2400001), 1);
    // 54.45 is 9060 pesetas; 45 and 9.45 give 7487 and 1572: the VAT row takes
    // the missing peseta and keeps its 9.45 euros.
    EXPECT_EQ(trabajoDiario(),
              ficheroDiario({
                  diario({"1", "20240402", "4000003", "6000001", "0.00", "Entrada n. 2400001", "9060.00", "0", "0.00", "0.00", "0.00", "Ent.2400001", "", "2", "0.00", "54.45", "0.00"}),
                  diario({"1", "20240402", "6000001", "4000003", "7487.00", "Entrada n. 2400001", "0.00", "0", "0.00", "0.00", "0.00", "Ent.2400001", "", "2", "45.00", "0.00", "0.00"}),
                  diario({"1", "20240402", "4720021", "4000003", "1573.00", "Entrada n. 2400001", "0.00", "2400001", "7487.00", "21.00", "0.00", "Ent.2400001", "", "2", "9.45", "0.00", "45.00"}),
              }));
    // The three rows follow the order of the journal: supplier, purchases and input VAT, whose
    // account 4720021 ends in the rate.
    EXPECT_EQ(trabajoSubcuentas(), ficheroSubcuentas({proveedor3(), fija("6000001", "COMPRAS"),
                                                      fija("4720021", "IVA SOPORTADO AL 21 %")}));
    // The mark goes to the purchase table, again with the invoice's own date.
    EXPECT_EQ(marcas("Cabecera Facturas de Compra"), QStringList{"2400001|Si|En ContaPlus con fecha 02-04-2024"});
}

TEST_F(EnlaceContaplus, UnIntervaloVacioDejaLosFicherosVaciosYSinCarpetaNoSeCopian)
{
    ejemplo();
    // The lower bound is above the upper one. This counts as an empty range and not as an error:
    // the run succeeds with 0 documents and still replaces the old files with ones that hold no
    // rows.
    EXPECT_EQ(traspasar(ClaseEnlace::RecibosClientes, 500, 400), 0);
    EXPECT_EQ(trabajoDiario(), ficheroDiario({}));
    EXPECT_EQ(enlaceSubcuentas(), ficheroSubcuentas({}));
    EXPECT_EQ(TextoFinEnlace(0, ClaseEnlace::RecibosClientes), "Proceso teminado con éxito.\n0  Recibos de Clientes traspasados.");

    // Without a link folder the working files take the rows and the copies stay.
    EXPECT_EQ(traspasar(ClaseEnlace::RecibosClientes, 101, 101, QString()), 1);
    // One receipt gives two rows, so the working journal did change in this run.
    EXPECT_EQ(quint8(trabajoDiario()[4]), 2);
    // The copy is still the empty journal of the previous run, dated today, and not the file SetUp
    // placed there.
    EXPECT_EQ(enlaceDiario(), ficheroDiario({}));
    // A folder typed with a final separator, either one, is the same folder.
    for (const QString& carpeta : {enlace + "/", enlace + "\\"}) {
        // Two receipts are passed on this time, so the new journal differs from the empty copy. A
        // path that was not recognised would raise the error for a missing link folder.
        EXPECT_EQ(traspasar(ClaseEnlace::RecibosClientes, 101, 102, carpeta), 2);
        EXPECT_EQ(enlaceDiario(), trabajoDiario());
    }
}

TEST_F(EnlaceContaplus, UnFalloEnLaTerceraFacturaNoCambiaFicherosCopiasNiMarcas)
{
    ejemplo();
    struct Caso {
        const char* falla;
        int cliente;
        Linea linea;
        double portes;
        const char* dice;
    };
    // The causes, in order: 430 and 12345 need eight digits where the level allows seven; a total
    // of 126 includes 5 of carriage, while base and VAT credit only 121; and 7 % matches none of
    // the company's tax types, so its 7 euros have no row and 100 stands against 107.
    const Caso casos[] = {
        {"código largo", 12345, {1, 10, 21, 0}, 0, "La subcuenta de la cuenta 430 con el código 12345 no cabe"},
        {"portes", 12, {1, 100, 21, 0}, 5, "no cuadra: el debe suma 126,00 y el haber 121,00 (los gastos y portes (5,00) no llevan impuesto)"},
        {"IVA sin tipo", 12, {1, 100, 7, 0}, 0, "no cuadra: el debe suma 107,00 y el haber 100,00 (el IVA del 7 % no es de ningún tipo de impuesto)"},
    };
    const QStringList sinMarcas{"2400001||", "2400002||"};
    for (const Caso& c : casos) {
        // The faulty invoice has the highest number, so two good ones come before it in the range.
        // Whatever the run had prepared for them must be dropped as well.
        factura("Facturas de Venta", 2400003, QDate(2024, 3, 25), c.cliente, {c.linea}, c.portes);
        try {
            traspasar(ClaseEnlace::FacturasVenta, 2400001, 2400003);
            ADD_FAILURE() << c.falla;
        } catch (const ErrorNumerado& e) {
            // The message has to begin with the invoice at fault, so the user knows which of the
            // range to correct.
            EXPECT_TRUE(e.descripcion().startsWith("La factura de venta 2400003: ")) << e.descripcion().toStdString();
            EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(c.dice))) << e.descripcion().toStdString();
        }
        siguenComoEstaban();
        // The faulty invoice is still in the table at this point; mid() limits the comparison to
        // the two good ones.
        EXPECT_EQ(marcas("Cabecera Facturas de Venta").mid(0, 2), sinMarcas) << c.falla;
        // Header and lines are both removed, because the next case enters its own invoice under
        // the same number.
        empresa->bd().Execute("DELETE * FROM [Cabecera Facturas de Venta] WHERE [Numero]=2400003");
        empresa->bd().Execute("DELETE * FROM [Lineas Facturas de Venta] WHERE [Numero]=2400003");
    }
}

TEST_F(EnlaceContaplus, LoQueImpideElTraspasoNoCambiaNada)
{
    ejemplo();
    // No link folder where the field says.
    try {
        // The working folder is in order here, so nothing but the link folder can stop the run;
        // even so, the working files must not change.
        traspasar(ClaseEnlace::RecibosClientes, 101, 103, empresa->ruta("no-existe"));
        ADD_FAILURE() << "a missing link folder";
    } catch (const ErrorNumerado& e) {
        EXPECT_TRUE(e.descripcion().contains("No existe la carpeta de enlace")) << e.descripcion().toStdString();
    }
    siguenComoEstaban();

    // Another run holds the files.
    {
        // The test takes the lock file of the working folder itself, playing the part of the other
        // run. The enclosing block ends the life of this object, so the cases after it do not run
        // into the lock.
        CerrojoProceso otro(QDir(trabajo).filePath("ENLACE-CONTAPLUS.LCK"));
        // An assertion that stops the test: without the lock in hand, the transfer below would go
        // through and change the files the later checks rely on.
        ASSERT_EQ(otro.tomar(), CerrojoProceso::Resultado::Tomado);
        try {
            traspasar(ClaseEnlace::RecibosClientes, 101, 103);
            ADD_FAILURE() << "two runs at once";
        } catch (const ErrorNumerado& e) {
            EXPECT_TRUE(e.descripcion().contains("Ya se está haciendo un traspaso")) << e.descripcion().toStdString();
        }
        siguenComoEstaban();
    }

    // A folder of the working files where nothing can be written is not a
    // run in progress: the message says what is wrong.
    {
        // The request is built by hand because traspasar() always uses the fixture's working
        // folder.
        PeticionEnlace p;
        p.clase = ClaseEnlace::RecibosClientes;
        p.desde = 101;
        p.hasta = 103;
        p.carpetaEnlace = enlace;
        p.carpetaTrabajo = empresa->ruta("no-existe");
        try {
            TraspasarContaplus(empresa->bd(), ajustes, p);
            ADD_FAILURE() << "a working folder that is not there";
        } catch (const ErrorNumerado& e) {
            EXPECT_TRUE(e.descripcion().startsWith("No se puede escribir en la carpeta")) << e.descripcion().toStdString();
        }
        siguenComoEstaban();
    }

    // The last copy cannot take its place: every file swapped before goes
    // back, and the marks of the invoices are not kept.
    QDir().mkpath(QDir(enlace).filePath(kSubcuentasEnlace + ".anterior/dentro"));
    // The directory just made occupies the name under which the old copy would be set aside, and
    // having something inside, it cannot be removed like a file. It concerns the last of the four
    // names, so the three others have already been swapped when the run fails.
    EXPECT_THROW(traspasar(ClaseEnlace::FacturasVenta, 2400001, 2400002), ErrorNumerado);
    siguenComoEstaban();
    // Empty marks show that the changes to the database are undone together with the files.
    EXPECT_EQ(marcas("Cabecera Facturas de Venta"), (QStringList{"2400001||", "2400002||"}));
}

TEST_F(EnlaceContaplus, UnFicheroDeTrabajoSinLosCamposQueHacenFaltaSeRechazaSinCambiarNada)
{
    ejemplo();
    // Both helpers take the list by value and return the changed copy, so each case departs from
    // the full set of fields with a single difference.
    auto sin = [](std::vector<pruebas::CampoDbf> c, const char* quitar) {
        std::erase_if(c, [quitar](const pruebas::CampoDbf& f) { return QByteArray(f.nombre) == quitar; });
        return c;
    };
    auto cambiar = [](std::vector<pruebas::CampoDbf> c, const char* nombre, char tipo, int longitud) {
        for (pruebas::CampoDbf& f : c)
            if (QByteArray(f.nombre) == nombre) {
                f.tipo = tipo;
                f.longitud = longitud;
            }
        return c;
    };
    struct Caso {
        const char* fichero;
        std::vector<pruebas::CampoDbf> campos; // empty: the file is missing
        const char* dice;
    };
    // "Mi Recibo n. 101" has 16 characters, one more than the narrowed CONCEPTO holds. The
    // customer's name is cut to 30 characters by design, but a TITULO of 20 is refused instead of
    // cutting further. Changing ASIEN from number to text shows that the type matters even when
    // the width is right.
    const Caso casos[] = {
        {"XDIARIO.DBF", sin(pruebas::CamposDiarioPrueba(), "CONTRA"), "El fichero XDIARIO.DBF no tiene el campo CONTRA"},
        {"XDIARIO.DBF", cambiar(pruebas::CamposDiarioPrueba(), "CONCEPTO", 'C', 15),
         "El recibo 101: El campo CONCEPTO del fichero XDIARIO.DBF (15 caracteres) no es bastante ancho para «Mi Recibo n. 101»"},
        {"XDIARIO.DBF", cambiar(pruebas::CamposDiarioPrueba(), "ASIEN", 'C', 6), "El campo ASIEN del fichero XDIARIO.DBF es de tipo C"},
        {"XSUBCTA.DBF", cambiar(pruebas::CamposSubcuentasPrueba(), "TITULO", 'C', 20), "El campo TITULO del fichero XSUBCTA.DBF (20 caracteres)"},
        {"XSUBCTA.DBF", {}, "No se encuentra el fichero XSUBCTA.DBF"},
    };
    for (const Caso& c : casos) {
        const QString ruta = QDir(trabajo).filePath(QString::fromUtf8(c.fichero));
        // The bytes put in place are kept for the comparison after the run; for the case without a
        // file they stay empty.
        const QByteArray puesto = c.campos.empty() ? QByteArray() : pruebas::FicheroDbf(c.campos, {}, QDate(2024, 1, 2));
        // The file from SetUp or from the case before goes first, so that with an empty field list
        // the name really is vacant.
        QFile::remove(ruta);
        if (!puesto.isEmpty())
            pruebas::EscribirFichero(ruta, puesto);
        try {
            traspasar(ClaseEnlace::RecibosClientes, 101, 103);
            ADD_FAILURE() << c.dice;
        } catch (const ErrorNumerado& e) {
            EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(c.dice))) << e.descripcion().toStdString();
        }
        // For the missing file both sides are empty, which shows that the failed run did not leave
        // rows under that name. siguenComoEstaban() would not serve here, since the working file
        // was changed on purpose.
        EXPECT_EQ(pruebas::LeerFichero(ruta), puesto) << c.dice;
        EXPECT_EQ(enlaceDiario(), antesDiario) << c.dice;
        EXPECT_EQ(enlaceSubcuentas(), antesSubcuentas) << c.dice;
        // Puts back the file this case replaced, so that the next one has a single thing wrong.
        // The QByteArray makes the comparison one of contents and not of pointers.
        pruebas::EscribirFichero(ruta, QByteArray(c.fichero) == "XDIARIO.DBF" ? antesDiario : antesSubcuentas);
    }
    EXPECT_THROW(ComprobarFicherosTrabajo(empresa->ruta("no-existe")), ErrorNumerado);
    EXPECT_NO_THROW(ComprobarFicherosTrabajo(trabajo));
}

// ------------------------------------------------------------------ after a crash

// The swap of the four files at the end of a run, stopped after each of its
// steps: at every step, and while a failure there puts the old files back,
// each name holds its old file or its new one, whole; a failure at any
// step leaves everything as it was, and the next run makes every file new.
TEST_F(EnlaceContaplus, LaSustitucionParadaEnCadaPasoDejaCadaFicheroEnSuNombre)
{
    ejemplo();
    QStringList pasos;
    // The first run only records the steps and checks the four names at each; the list gives the
    // second part its stopping points.
    FijarPasoSustitucion([&](const QString& paso) {
        pasos << paso;
        cadaNombreConSuFichero(qPrintable(paso));
    });
    traspasar(ClaseEnlace::RecibosClientes, 101, 103);
    // A copy, because pasos is emptied and filled again in each round below.
    const QStringList todos = pasos;
    // A copy kept aside and the new file put in place, for each of the four.
    ASSERT_EQ(todos.size(), 8);
    for (const NombreSustituido& n : nombresRecibos())
        EXPECT_EQ(pruebas::LeerFichero(n.ruta), n.despues);

    for (int parada = 0; parada < todos.size(); ++parada) {
        SCOPED_TRACE(todos[parada].toStdString());
        // The run before this loop left new files in place, so the old ones are written back
        // first; otherwise a restored file could not be told from one never touched.
        for (const NombreSustituido& n : nombresRecibos())
            pruebas::EscribirFichero(n.ruta, n.antes);
        pasos.clear();
        FijarPasoSustitucion([&](const QString& paso) {
            pasos << paso;
            cadaNombreConSuFichero(qPrintable(paso));
            // Throws on equality only, so the run fails once. Steps reported later, while the old
            // files are put back, find a larger count: they are still checked but not interrupted.
            if (pasos.size() == parada + 1)
                throw ErrorNumerado(dbase::kErrorEscritura, QStringLiteral("disco lleno"));
        });
        EXPECT_THROW(traspasar(ClaseEnlace::RecibosClientes, 101, 103), ErrorNumerado);
        siguenComoEstaban();
    }
    // The handler refers to local variables of this test, so it has to be removed before they go;
    // the run that follows also needs to finish unhindered.
    FijarPasoSustitucion({});
    traspasar(ClaseEnlace::RecibosClientes, 101, 103);
    for (const NombreSustituido& n : nombresRecibos())
        EXPECT_EQ(pruebas::LeerFichero(n.ruta), n.despues);
}

// A run killed halfway (in its own process, after the new journal took its
// place and before the rest): while it runs, another is refused; once it is
// gone, every name still holds a whole file, and the next run, and the one
// after it with the empty lock file an earlier version left, go through.
TEST_F(EnlaceContaplus, UnTraspasoMatadoAMitadNoImpideElSiguiente)
{
    ejemplo();
    // The child process creates this file when it reaches its stop, which is how this process
    // learns that the swap is halfway.
    const QString marca = empresa->ruta("hijo-parado");
    const QString cerrojo = QDir(trabajo).filePath("ENLACE-CONTAPLUS.LCK");
    // The stop text has to equal the step's name exactly, "puesto " and the full path of the
    // working journal, or the child never halts there. The last argument runs while the child is
    // stopped and still alive, so the attempt inside it meets a lock held by another process.
    pruebas::MatarAlLlegar(QStringLiteral("EnlaceContaplusProceso.DISABLED_TraspasaHastaQueLoMatan"),
                           {{"BRV_CONTAPLUS_HIJO", empresa->carpeta()},
                            {"BRV_CONTAPLUS_PARADA", "puesto " + QDir(trabajo).filePath(kDiario)},
                            {"BRV_CONTAPLUS_MARCA", marca}},
                           marca, [&] {
                               try {
                                   traspasar(ClaseEnlace::RecibosClientes, 101, 103);
                                   ADD_FAILURE() << "a second run while the first one lives";
                               } catch (const ErrorNumerado& e) {
                                   EXPECT_TRUE(e.descripcion().contains("espere a que termine"))
                                       << e.descripcion().toStdString();
                               }
                           });
    // Killed with the new journal in its place and the rest still old.
    EXPECT_EQ(pruebas::LeerFichero(QDir(trabajo).filePath(kDiario)), diarioRecibos());
    // The working journal was checked above against its new content alone; this accepts old or new
    // for all four names, but neither a missing file nor a partial one.
    cadaNombreConSuFichero("after the kill");

    // The lock of the killed process must not stand in the way, and files left by the interrupted
    // swap must be dealt with: the two listings below find none.
    EXPECT_EQ(traspasar(ClaseEnlace::RecibosClientes, 101, 103), 3);
    for (const NombreSustituido& n : nombresRecibos())
        EXPECT_EQ(pruebas::LeerFichero(n.ruta), n.despues);
    EXPECT_EQ(QDir(trabajo).entryList({"*.nuevo", "*.anterior"}, QDir::Files), QStringList());
    EXPECT_EQ(QDir(enlace).entryList({"*.nuevo", "*.anterior"}, QDir::Files), QStringList());

    // The lock file exists here without any process behind it and without content; its mere
    // presence must not be taken for a run in progress.
    pruebas::EscribirFichero(cerrojo, QByteArray());
    EXPECT_EQ(traspasar(ClaseEnlace::RecibosClientes, 101, 103), 3);
}

// The other process of the test above: runs the transfer of the receipts
// and waits at the step it is told, where it is killed.
TEST(EnlaceContaplusProceso, DISABLED_TraspasaHastaQueLoMatan)
{
    // This process has no fixture: the company, the stopping step and the marker file reach it
    // through the environment that the parent test sets.
    const QString carpeta = qEnvironmentVariable("BRV_CONTAPLUS_HIJO");
    // Without that environment there is no company to work on, so a direct start of this disabled
    // test ends here.
    ASSERT_FALSE(carpeta.isEmpty());
    qputenv("BRINVALOTO_DATA", carpeta.toUtf8());
    // The same fixed day as in the parent, which compares the journal left behind byte for byte,
    // date included.
    FijarReloj(QDateTime(kHoy, QTime(9, 30)));
    dao::Database bd = dao::Database::OpenDatabase(QDir(carpeta).filePath("01.MDB"));
    const QString parada = qEnvironmentVariable("BRV_CONTAPLUS_PARADA");
    // Other steps return at once. At the chosen one the marker is written first, and only then
    // does the process sleep, holding its lock and the half-finished swap.
    FijarPasoSustitucion([&](const QString& paso) {
        if (paso != parada)
            return;
        pruebas::EscribirFichero(qEnvironmentVariable("BRV_CONTAPLUS_MARCA"), "parado");
        // The minute leaves the parent time for its own attempt and for the kill. If nobody ends
        // the process, the run goes on and reaches the failure at the end.
        QThread::sleep(60);
    });
    // The range and the two folders are those the parent uses, so both runs compete for the same
    // lock and the files can be compared with the same expected receipts.
    PeticionEnlace p;
    p.clase = ClaseEnlace::RecibosClientes;
    p.desde = 101;
    p.hasta = 103;
    p.carpetaEnlace = QDir(carpeta).filePath("enlace");
    p.carpetaTrabajo = carpeta;
    TraspasarContaplus(bd, AjustesImportes(), p);
    ADD_FAILURE() << "the run was to be killed before it ended";
}

} // namespace
