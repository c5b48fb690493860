// Totals, named totals and calculated fields of documents stored in a small
// company database that holds only the document tables. Expected figures are
// worked out by hand.

#include "apoyo/DialogosGuion.h"
#include "apoyo/Entorno.h"
#include "printing/AjustesPrueba.h"
#include "printing/modCamposCalculados.h"
#include "printing/modLineasAlbaran.h"
#include "printing/modTotalesDocumento.h"
#include "printing/TotalesEmpresaAbierta.h"
#include "core/AjustesFormato.h"
#include "core/ModGlobales.h"
#include "schema/ClasesDocumento.h"
#include "schema/Esquema.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace brv;

namespace {

AjustesImportes Euros() { return pruebas::AjustesEuros(); }

// Everything but the main currency stays as in Euros(), so a figure that differs between the two
// comes from the currency alone. Currency code 1 stands for pesetas and 2 for euros, here and in
// the Moneda columns below.
AjustesImportes Pesetas()
{
    AjustesImportes a = Euros();
    a.MonedaPrincipal = 1;
    return a;
}

// Filled by position, so the field order is part of every literal below. {"A1", 3, 10, 10, 21, 0,
// 4} means 3 units at 10,00 less 10 %, 21 % IVA, no surcharge and a cost of 4,00 per unit.
struct Linea {
    QString articulo;
    double cantidad, precio, descuento, iva, re, coste;
};

// Writes one header row with its number and only the fields named in campos; a column left out is
// not mentioned in the INSERT. The map hands its keys over sorted, not as written in the literal,
// which does no harm because name, mark and value are appended together.
void Cabecera(dao::Database& bd, const QString& clase, qint32 numero, const QVariantMap& campos)
{
    // The three lists must grow in step: the position of a column name decides which value is
    // bound to it.
    QStringList nombres{"[Numero]"};
    QStringList marcas{"?"};
    QVariantList valores{numero};
    for (auto it = campos.begin(); it != campos.end(); ++it) {
        nombres << "[" + it.key() + "]";
        marcas << "?";
        valores << it.value();
    }
    // Table and column names cannot be bound as parameters, so they go into the text in brackets,
    // which names with spaces such as Descuento PP need. The values are bound.
    bd.Execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                   .arg(CabeceraDocumento(clase), nombres.join(','), marcas.join(',')),
               valores);
}

// Lines are written in the order given, with the Linea numbers given.
void Lineas(dao::Database& bd, const QString& clase, qint32 numero, const std::vector<std::pair<int, Linea>>& lineas)
{
    // One INSERT per line, so the order of the vector is the order of storage and may differ from
    // the Linea numbers.
    for (const auto& [n, l] : lineas)
        bd.Execute(QStringLiteral("INSERT INTO [%1] ([Numero],[Linea],[Articulo],[Cantidad],[Precio],[Descuento],"
                                  "[IVA],[RE],[Coste]) VALUES (?,?,?,?,?,?,?,?,?)")
                       .arg(LineaDocumento(clase)),
                   {numero, n, l.articulo, l.cantidad, l.precio, l.descuento, l.iva, l.re, l.coste});
}

// Serves both receipts and payments, whose tables differ in the name of the key column, passed as
// clave. The invoice number is not checked here, so an effect may point to an invoice that has no
// header. The amount is in the currency given, euros by default.
void Efecto(dao::Database& bd, const QString& tabla, const QString& clave, qint32 numero, qint32 factura,
            double importe, const QString& estado, int moneda = 2)
{
    bd.Execute(QStringLiteral("INSERT INTO [%1] ([%2],[Factura],[Importe],[Estado],[Moneda]) VALUES (?,?,?,?,?)")
                   .arg(tabla, clave),
               {numero, factura, importe, estado, moneda});
}

// Fixture whose database is built once and shared by all its tests. Rows that a test adds to bd_
// stay there for the tests that run after it, so a new ticket or invoice must not fall inside the
// selections and ranges that other tests count.
class DocumentosGuardados : public pruebas::ConDialogos {
protected:
    // Runs once, before the first test of the suite. The expected figures in the tests are derived
    // from these rows, so changing one here means working out those figures again.
    static void SetUpTestSuite()
    {
        carpeta_ = std::make_unique<pruebas::CarpetaTemporal>();
        bd_ = dao::Database::CreateDatabase(carpeta_->ruta("01.MDB"));
        esquema::CrearTablas(bd_, esquema::TablasDocumentos());
        auto& bd = bd_;

        // Worked invoice: 3 × 10,00 less 10 % at 21 %, 2 % prompt payment, carriage 5,00.
        Cabecera(bd, "Facturas de Venta", 2400001,
                 {{"Moneda", 2}, {"Descuento PP", 2}, {"Portes", 5}, {"Comision", 10}});
        // 30,00 less 3,00 leaves 27,00; less 2 % (0,54) leaves 26,46; 21 % of that is 5,56; with
        // the carriage the total is 37,02. The cost is 3 × 4 = 12,00.
        Lineas(bd, "Facturas de Venta", 2400001, {{1, {"A1", 3, 10, 10, 21, 0, 4}}});
        // The two receipts add up to the invoice total, 20,00 + 17,02 = 37,02, of which only the
        // first is collected.
        Efecto(bd, "Recibos de Clientes", "Numero Recibo", 1, 2400001, 20, "Pagado");
        Efecto(bd, "Recibos de Clientes", "Numero Recibo", 2, 2400001, 17.02, "Pendiente");

        // Delivery notes and an invoice made from them, lines stored out of order.
        Cabecera(bd, "Albaranes de Venta", 2400010, {{"Moneda", 2}});
        // B1 is worth 50 less 10 % = 45 and B2 is worth 50, so the net is 95. The cost is 10 × 2 +
        // 2 × 9 = 38, which leaves a profit of 57.
        Lineas(bd, "Albaranes de Venta", 2400010,
               {{2, {"B2", 2, 25, 0, 10, 0, 9}}, {1, {"B1", 10, 5, 10, 21, 0, 2}}});
        Cabecera(bd, "Albaranes de Venta", 2400011, {{"Moneda", 2}});
        // The only line here with a surcharge that is added to a total: 5,2 % of 100 = 5,20.
        Lineas(bd, "Albaranes de Venta", 2400011, {{1, {"C1", 1, 100, 0, 21, 5.2, 60}}});
        Cabecera(bd, "Facturas de Venta", 2400002, {{"Moneda", 2}, {"Gastos", 1.5}});
        // An article of ALBARAN plus a number stands for the lines of that delivery note. The
        // reference lines carry amounts, a 4 % rate and a cost of their own on purpose: none of
        // these may show up in the totals. Note 2400010 is referenced twice and counts twice.
        Lineas(bd, "Facturas de Venta", 2400002,
               {{3, {"ALBARAN2400011", 1, 1, 0, 4, 0, 0}},
                {1, {"S1", 1, 10, 0, 21, 0, 3}},
                {2, {"ALBARAN2400010", 7, 7, 0, 4, 0, 50}},
                {4, {"ALBARAN2400010", 1, 1, 0, 4, 0, 0}}});

        // Tickets: 2 × 12,10 at 21 %; one paid with 30,00 (change given), one
        // on account with 30,00, one with 20,00.
        for (auto [numero, entrega, cuenta] : {std::tuple{24000001, 30.0, 0}, std::tuple{24000002, 30.0, -1},
                                               std::tuple{24000003, 20.0, 0}}) {
            // Cuenta is a yes/no value in the Access manner, -1 for yes and 0 for no, which
            // matters to selections that compare it with a number.
            Cabecera(bd, "Tickets de Venta", numero, {{"Moneda", 2}, {"Entrega", entrega}, {"Cuenta", cuenta}});
            // The ticket total is 24,20, so the 21 % is not added on top of the price. The cost, 2
            // × 3,333 = 6,666, shows as 6,67 and so tests the rounding.
            Lineas(bd, "Tickets de Venta", numero, {{1, {"T1", 2, 12.10, 0, 21, 0, 3.333}}});
        }
        // The higher ticket number is stored first, so the ascending list expected from Tickets
        // Incluidos cannot come from the order of storage.
        bd.Execute("INSERT INTO [Tickets en Facturas de Venta] ([Numero Factura],[Numero Ticket]) VALUES (?,?)",
                   {2400001, 24000003});
        bd.Execute("INSERT INTO [Tickets en Facturas de Venta] ([Numero Factura],[Numero Ticket]) VALUES (?,?)",
                   {2400001, 24000001});

        // A purchase invoice of 100,00 + 21 %, half paid; a peseta quote.
        Cabecera(bd, "Facturas de Compra", 2400005, {{"Moneda", 2}});
        // The total is 121,00, covered by two payments of 60,50.
        Lineas(bd, "Facturas de Compra", 2400005, {{1, {"P1", 1, 100, 0, 21, 0, 0}}});
        Efecto(bd, "Pagos a Proveedores", "Numero Pago", 1, 2400005, 60.5, "Pagado");
        Efecto(bd, "Pagos a Proveedores", "Numero Pago", 2, 2400005, 60.5, "Pendiente");
        Cabecera(bd, "Presupuestos de Venta", 2400007, {{"Moneda", 1}});
        Lineas(bd, "Presupuestos de Venta", 2400007, {{1, {"Q1", 3, 333.4, 0, 16, 0, 100}}});
        // This receipt's invoice has no header, so it can be read as an amount without adding a
        // document to any range of invoices.
        Efecto(bd, "Recibos de Clientes", "Numero Recibo", 3, 2400099, 100, "Pendiente", 2);

        // A euro invoice of 100,00 collected partly in pesetas: 20,00 €,
        // 1.663,86 pts (10,00 €) paid, 5.000 pts pending; and a peseta
        // ticket of 1.000 pts (6,01 €) paid with exactly that.
        Cabecera(bd, "Facturas de Venta", 2300003, {{"Moneda", 2}});
        // With no IVA the total is exactly 100,00, which keeps the currency conversion the only
        // arithmetic in the collected and pending figures.
        Lineas(bd, "Facturas de Venta", 2300003, {{1, {"M1", 1, 100, 0, 0, 0, 0}}});
        Efecto(bd, "Recibos de Clientes", "Numero Recibo", 4, 2300003, 20, "Pagado", 2);
        Efecto(bd, "Recibos de Clientes", "Numero Recibo", 5, 2300003, 1663.86, "Pagado", 1);
        // 5.000 pts are about 30,05 €, yet the pending figure expected below is 70,00: what is
        // pending is the total less what was collected, not the sum of the pending receipts.
        Efecto(bd, "Recibos de Clientes", "Numero Recibo", 6, 2300003, 5000, "Pendiente", 1);
        Cabecera(bd, "Tickets de Venta", 23000004, {{"Moneda", 1}, {"Entrega", 1000}, {"Cuenta", 0}});
        Lineas(bd, "Tickets de Venta", 23000004, {{1, {"T1", 1, 1000, 0, 21, 0, 0}}});
    }
    // The order matters: the database file lies inside the temporary folder, so the connection is
    // closed and its object replaced by an empty one before the folder object is destroyed.
    static void TearDownTestSuite()
    {
        bd_.Close();
        bd_ = dao::Database();
        carpeta_.reset();
    }

    // Held by pointer so that the folder comes into being in SetUpTestSuite and goes in
    // TearDownTestSuite, rather than with the program's static objects.
    static std::unique_ptr<pruebas::CarpetaTemporal> carpeta_;
    static dao::Database bd_;
};

std::unique_ptr<pruebas::CarpetaTemporal> DocumentosGuardados::carpeta_;
dao::Database DocumentosGuardados::bd_;

} // namespace

TEST_F(DocumentosGuardados, TotalesNombradosDeLaFacturaDelEjemplo)
{
    struct Caso {
        const char* nombre;
        const char* texto;
    };
    // The carriage is left out of the taxable base: the IVA is 26,46 × 0,21 = 5,5566, so 5,56, and
    // the 5,00 is added only to the total. A rate the document does not use, such as Base 10%,
    // gives 0,00 rather than an empty text.
    const Caso casos[] = {
        {"Suma Bruto", "30,00"},     {"Dtos. Lineales", "3,00"}, {"Importe Dto. PP", "0,54"},
        {"Suma Neto", "26,46"},      {"Base Imponible", "26,46"}, {"Importe IVA", "5,56"},
        {"Base 21%", "26,46"},       {"IVA 21%", "5,56"},         {"Base 10%", "0,00"},
        {"Portes", "5,00"},          {"Gastos", "0,00"},          {"Total", "37,02"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TotalDocumento(bd_, Euros(), 2400001, "Facturas de Venta", {}, c.nombre), c.texto) << c.nombre;
    // Commission: 10 % of the taxable base.
    EXPECT_EQ(ComisionDocumentoMonedaPrincipal(bd_, Euros(), 2400001, "Facturas de Venta", {}), "2,65");
    // A peseta company sees the euro invoice converted: 37,02 × 166,386 = 6.159,61.
    EXPECT_EQ(TotalDocumento(bd_, Pesetas(), 2400001, "Facturas de Venta", {}, "Total"), "6.159,61");
    // 26,46 × 166,386 = 4.402,57, shown here in whole pesetas, while the converted Total above
    // keeps its two decimals.
    EXPECT_EQ(TotalDocumento(bd_, Pesetas(), 2400001, "Facturas de Venta", {}, "Suma Neto"), "4.403");
}

// The text form gives 0,00 for a document that is not there, the same as for one worth nothing.
// Only the existe flag of the full result tells the two apart.
TEST_F(DocumentosGuardados, DocumentoQueNoExiste)
{
    EXPECT_EQ(TotalDocumento(bd_, Euros(), 999, "Facturas de Venta", {}, "Total"), "0,00");
    // The invoice does exist; it is not found because the class name is matched with its capitals.
    EXPECT_EQ(TotalDocumento(bd_, Euros(), 2400001, "facturas de venta", {}, "Total"), "0,00");
    EXPECT_FALSE(CalcularTotalesDocumento(bd_, 999, "Facturas de Venta", Euros()).existe);
}

TEST_F(DocumentosGuardados, FacturaHechaDeAlbaranes)
{
    const TotalesDocumento t = CalcularTotalesDocumento(bd_, 2400002, "Facturas de Venta", Euros());
    // Own line 10; note 10 (50 less 5, and 50) twice; note 11 (100 + 5,2 %).
    EXPECT_NEAR(t.imp_bruto, 10 + 100 + 100 + 100, 1e-9);
    // The 5,00 discount of line B1, once for each time its note is referenced.
    EXPECT_NEAR(t.imp_dtoslin, 10, 1e-9);
    // Must stop the test on failure, since the two entries are read by index next. A third entry
    // would mean that the 4 % of the reference lines had been counted.
    ASSERT_EQ(t.desglose.iva.size(), 2u);
    EXPECT_EQ(t.desglose.iva[0].tipo, 21);
    EXPECT_NEAR(t.desglose.iva[0].base, 10 + 45 + 45 + 100, 1e-9);
    // The 50,00 of line B2, twice.
    EXPECT_NEAR(t.desglose.iva[1].base, 100, 1e-9);
    EXPECT_NEAR(t.imp_re, 5.2, 1e-9);
    // Net amount, expenses, IVA at both rates and surcharge: 300 + 1,5 + 42 + 10 + 5,2 = 358,70.
    const double total = 300 + 1.5 + 200 * 0.21 + 100 * 0.10 + 5.2;
    EXPECT_EQ(TotalDocumento(bd_, Euros(), 2400002, "Facturas de Venta", {}, "Total"),
              QString::number(total, 'f', 2).replace('.', ','));

    // This function takes the name of the lines table, not the document class that the totals
    // take. A document without lines simply has no delivery notes, so 999 answers false.
    EXPECT_TRUE(DocumentoTieneAlbaranes(bd_, "Lineas Facturas de Venta", 2400002));
    EXPECT_FALSE(DocumentoTieneAlbaranes(bd_, "Lineas Facturas de Venta", 2400001));
    EXPECT_FALSE(DocumentoTieneAlbaranes(bd_, "Lineas Facturas de Venta", 999));
    // None of the calls above may have shown a message; the test below covers the case that does.
    EXPECT_TRUE(dialogos().preguntas().empty());
}

// Here a database error is not thrown to the caller: it is shown to the user in a message, and the
// answer is false.
TEST_F(DocumentosGuardados, TablaDeLineasQueNoExisteMuestraElError)
{
    // The answer has to be lined up before the call, because the message is shown and answered
    // inside it.
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(DocumentoTieneAlbaranes(bd_, "Lineas Partes de Asistencia", 1));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas()[0].texto.startsWith("Se ha producido el error nº "));
}

// The database gets the invoice headers but no lines table, so each header can be read and its
// lines cannot. Every form of the calculation must then fail rather than return what the header
// alone would give.
TEST_F(DocumentosGuardados, UnDocumentoCuyasLineasNoSePuedenLeerEsUnError)
{
    const QString ruta = carpeta_->ruta("sinlineas.mdb");
    dao::Database bd = dao::Database::CreateDatabase(ruta);
    for (const dao::TableDef& t : esquema::TablasDocumentos())
        if (t.Name == "Cabecera Facturas de Venta")
            bd.AppendTableDef(t);
    Cabecera(bd, "Facturas de Venta", 1, {{"Moneda", 2}, {"Gastos", 1}, {"Portes", 5}});
    Cabecera(bd, "Facturas de Venta", 2, {{"Moneda", 2}});

    // Never a total of expenses and carriage alone (6,00).
    EXPECT_THROW(CalcularTotalesDocumento(bd, 1, "Facturas de Venta", Euros()), std::exception);
    EXPECT_THROW(TotalDocumento(bd, Euros(), 1, "Facturas de Venta", {}, "Total"), std::exception);
    // Neither all the documents nor a silent part of them.
    try {
        // The form for a range of numbers raises a numbered error whose text names the class being
        // totalled.
        CalcularTotalesDocumentos(bd, "Facturas de Venta", Euros(), 1, 2);
        // Reached only when nothing was thrown, which makes a silent success fail the test.
        ADD_FAILURE() << "no error";
    } catch (const ErrorNumerado& e) {
        EXPECT_TRUE(e.descripcion().contains("Facturas de Venta")) << e.descripcion().toStdString();
    }
    bd.Close();
}

// The invoice and its own lines can be read; the failure comes one level down, in the lines of the
// delivery note it refers to. The error must still name the invoice being totalled.
TEST_F(DocumentosGuardados, UnaNotaReferenciadaQueNoSePuedeLeerDiceQueDocumentoFallo)
{
    const QString ruta = carpeta_->ruta("notarota.mdb");
    dao::Database bd = dao::Database::CreateDatabase(ruta);
    esquema::CrearTablas(bd, esquema::TablasDocumentos());
    Cabecera(bd, "Facturas de Venta", 7, {{"Moneda", 2}});
    Lineas(bd, "Facturas de Venta", 7, {{1, {"ALBARAN3", 0, 0, 0, 0, 0, 0}}});
    Cabecera(bd, "Albaranes de Venta", 3, {{"Moneda", 2}});
    // Dropped after the note's header is written, so the note exists but its lines cannot be read.
    bd.DeleteTableDef("Lineas Albaranes de Venta");
    try {
        // The range is much wider than the one invoice in it, so the 7 in the message has to come
        // from the document that failed and not from the limits asked for.
        CalcularTotalesDocumentos(bd, "Facturas de Venta", Euros(), 1, 99);
        ADD_FAILURE() << "no error";
    } catch (const ErrorNumerado& e) {
        EXPECT_TRUE(e.descripcion().contains("Facturas de Venta nº 7")) << e.descripcion().toStdString();
    }
    bd.Close();
}

// A document can be read from another file through an Access IN clause, while bd_ remains the
// connection used.
TEST_F(DocumentosGuardados, OtraBaseDeDatos)
{
    const QString otra = carpeta_->ruta("02.MDB");
    {
        dao::Database bd2 = dao::Database::CreateDatabase(otra);
        esquema::CrearTablas(bd2, esquema::TablasDocumentos());
        // The same number as the worked invoice in bd_, so the total tells which file was read:
        // 100 + 10 % = 110,00 there, 37,02 here.
        Cabecera(bd2, "Facturas de Venta", 2400001, {{"Moneda", 2}});
        Lineas(bd2, "Facturas de Venta", 2400001, {{1, {"Z", 1, 100, 0, 10, 0, 0}}});
        bd2.Close();
    }
    const QString clausula = " IN '" + otra + "' ";
    EXPECT_EQ(TotalDocumento(bd_, Euros(), 2400001, "Facturas de Venta", clausula, "Total"), "110,00");
    // Asked again without the clause, to show that the other file was used for that one call only.
    EXPECT_EQ(TotalDocumento(bd_, Euros(), 2400001, "Facturas de Venta", {}, "Total"), "37,02");
    // Anything that is not such a clause finds nothing.
    EXPECT_EQ(TotalDocumento(bd_, Euros(), 2400001, "Facturas de Venta", " WHERE 1=1 ", "Total"), "0,00");
}

// The apostrophe is also the quote that encloses the path in the clause, so a path containing one
// tests where the name is taken to end.
TEST_F(DocumentosGuardados, UnaCarpetaConApostrofoSirveParaTotalesYRecibos)
{
    ASSERT_TRUE(QDir().mkpath(carpeta_->ruta("O'Donnell")));
    const QString fichero = carpeta_->ruta("O'Donnell/03.MDB");
    {
        dao::Database bd3 = dao::Database::CreateDatabase(fichero);
        esquema::CrearTablas(bd3, esquema::TablasDocumentos());
        Cabecera(bd3, "Facturas de Venta", 2400001, {{"Moneda", 2}});
        Lineas(bd3, "Facturas de Venta", 2400001, {{1, {"Z", 1, 200, 0, 10, 0, 0}}});
        Efecto(bd3, "Recibos de Clientes", "Numero Recibo", 1, 2400001, 55.5, "Pagado", 2);
        bd3.Close();
    }
    // In SQL a quote inside a quoted text is written twice. Both spellings, the plain path and the
    // doubled one, must lead to the same file.
    QString doblado = fichero;
    doblado.replace("'", "''");
    for (const QString& nombre : {fichero, doblado}) {
        const QString clausula = " IN '" + nombre + "' ";
        // 200,00 + 10 % = 220,00, a figure that no invoice in bd_ has, so it can only come from
        // the other file.
        EXPECT_EQ(TotalDocumento(bd_, Euros(), 2400001, "Facturas de Venta", clausula, "Total"), "220,00")
            << nombre.toStdString();
        EXPECT_EQ(ImporteEnMonedaPrincipal(bd_, Euros(), 1, "Recibos de Clientes", clausula), "55,50")
            << nombre.toStdString();
    }
}

TEST_F(DocumentosGuardados, ImportesDeRecibosEnMonedaPrincipal)
{
    struct Caso {
        AjustesImportes ajustes;
        qint32 numero;
        const char* texto;
    };
    // 100 × 166,386 = 16.638,6, shown as 16.639. A missing receipt gives a zero written with the
    // decimals of the main currency: 0,00 for euros and 0 for pesetas.
    const Caso casos[] = {
        {Euros(), 1, "20,00"},
        {Pesetas(), 3, "16.639"},   // 100,00 € in a peseta company
        {Euros(), 77, "0,00"},      // no such receipt
        {Pesetas(), 77, "0"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ImporteEnMonedaPrincipal(bd_, c.ajustes, c.numero, "Recibos de Clientes", {}), c.texto)
            << c.numero;
    // A table that is not there also gives a zero, with no error thrown.
    EXPECT_EQ(ImporteEnMonedaPrincipal(bd_, Euros(), 1, "No Existe", {}), "0,00");
}

// Calculated fields are asked for by header table, document number and field name, and come back
// as text ready to show.
TEST_F(DocumentosGuardados, CamposCalculadosDeDocumentos)
{
    const AjustesImportes a = Euros();
    struct Caso {
        const char* tabla;
        qint32 clave;
        const char* campo;
        const char* texto;
    };
    // Two kinds of nothing are told apart. A table and field that do not go together give an empty
    // text, and so does a name with other capitals or a trailing space. A valid field of a
    // document that is not there gives 0,00. The profit is the taxable base less the cost, 26,46 −
    // 12,00 = 14,46. A ticket that is not on account never counts more than its total, 24,20 of
    // the 30,00 handed over.
    const Caso casos[] = {
        {"Cabecera Facturas de Venta", 2400001, "Coste", "12,00"},
        {"Cabecera Facturas de Venta", 2400001, "Beneficio", "14,46"},
        {"Cabecera Facturas de Venta", 2400001, "Total Cantidad", "3,00"},
        {"Cabecera Facturas de Venta", 2400001, "Total Cobrado", "20,00"},
        {"Cabecera Facturas de Venta", 2400001, "Pendiente Cobro", "17,02"},
        {"Cabecera Facturas de Venta", 2400001, "Tickets Incluidos", "24000001,24000003"},
        {"Cabecera Facturas de Venta", 2400002, "Tickets Incluidos", ""},
        // Own line 3; note 10 (10 × 2 + 2 × 9 = 38) twice; note 11 (60).
        {"Cabecera Facturas de Venta", 2400002, "Coste", "139,00"},
        {"Cabecera Albaranes de Venta", 2400010, "Coste", "38,00"},
        {"Cabecera Albaranes de Venta", 2400010, "Beneficio", "57,00"},
        {"Cabecera Tickets de Venta", 24000001, "Coste", "6,67"},
        {"Cabecera Tickets de Venta", 24000001, "Total Cobrado", "24,20"},  // change was given
        {"Cabecera Tickets de Venta", 24000002, "Total Cobrado", "30,00"},  // on account
        {"Cabecera Tickets de Venta", 24000003, "Total Cobrado", "20,00"},
        {"Cabecera Tickets de Venta", 24000003, "Pendiente Cobro", "4,20"},
        // Amounts in pesetas count in euros.
        {"Cabecera Facturas de Venta", 2300003, "Total Cobrado", "30,00"},
        {"Cabecera Facturas de Venta", 2300003, "Pendiente Cobro", "70,00"},
        {"Cabecera Tickets de Venta", 23000004, "Total Cobrado", "6,01"},
        {"Cabecera Tickets de Venta", 23000004, "Pendiente Cobro", "0,00"},
        {"Cabecera Facturas de Compra", 2400005, "Total Pagado", "60,50"},
        {"Cabecera Facturas de Compra", 2400005, "Pendiente Pago", "60,50"},
        {"Cabecera Facturas de Compra", 2400005, "Coste", ""},
        {"Cabecera Albaranes de Compra", 2400005, "Coste", ""},
        {"Cabecera Facturas de venta", 2400001, "Coste", ""},
        {"Cabecera Facturas de Venta", 2400001, "Coste ", ""},
        {"Cabecera Facturas de Venta", 2400001, "Numero Lineas", ""},
        {"Cabecera Facturas de Venta", 999, "Coste", "0,00"},
        {"Cabecera Facturas de Venta", 999, "Total Cantidad", "0,00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CalcularCampoCalculado(bd_, a, c.tabla, c.clave, c.campo), c.texto)
            << c.tabla << " " << c.clave << " " << c.campo;

    // A ticket that does not exist has no row to read.
    try {
        // Unlike the cost of invoice 999 above, the amount collected on a missing ticket is an
        // error, the one for having no current record.
        CalcularCampoCalculado(bd_, a, "Cabecera Tickets de Venta", 1, "Total Cobrado");
        ADD_FAILURE() << "no error";
    } catch (const ErrorNumerado& e) {
        EXPECT_EQ(e.numero(), dao::errNoHayRegistroActual);
    }
}

// Tickets come back in ascending number: 23000004 is first although it was stored last. Totals
// stay in each document's own currency, so the peseta ticket gives 1000 and not 6,01.
TEST_F(DocumentosGuardados, UnaSeleccionDaSusDocumentosEnOrdenConLasColumnasPedidas)
{
    // The tickets not on account: 2 × 12,10 each, and 1.000 pts.
    std::vector<std::tuple<qint32, double, QVariant>> vistos;
    // A selection is a condition on the header, known as M, the values for its marks, and the
    // extra header columns wanted, which arrive in columnas in the order asked for.
    CalcularTotalesDocumentos(bd_, "Tickets de Venta", Euros(), {"M.[Cuenta]=?", {0}, {"Entrega"}},
                              [&](const TotalesSeleccionado& t) {
                                  vistos.emplace_back(t.numero, t.totales.imp_total, t.columnas.value(0));
                              });
    ASSERT_EQ(vistos.size(), 3u);
    const std::tuple<qint32, double, double> esperados[] = {
        {23000004, 1000, 1000}, {24000001, 24.20, 30}, {24000003, 24.20, 20}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(std::get<0>(vistos[i]), std::get<0>(esperados[i]));
        EXPECT_NEAR(std::get<1>(vistos[i]), std::get<1>(esperados[i]), 1e-9);
        EXPECT_NEAR(std::get<2>(vistos[i]).toDouble(), std::get<2>(esperados[i]), 1e-9);
    }
    // A selection of nothing hands nothing over.
    CalcularTotalesDocumentos(bd_, "Tickets de Venta", Euros(), {"M.[Cuenta]=?", {1}, {}},
                              [](const TotalesSeleccionado&) { ADD_FAILURE() << "a document of no selection"; });
}

// Read in one walk (each header joined to its lines) a selection gives the
// same documents, lines and columns as the two walks; a header without lines
// is there with none; without totals only the documents are handed over.
TEST_F(DocumentosGuardados, UnaSeleccionLeidaEnUnaLecturaDaLosMismosDocumentos)
{
    // Stays in the shared database after this test, and is not on account, so any later selection
    // on Cuenta = 0 finds it too.
    Cabecera(bd_, "Tickets de Venta", 24000009, {{"Moneda", 2}, {"Entrega", 5}, {"Cuenta", 0}});
    struct Visto {
        qint32 numero;
        double total;
        double entrega;
        size_t lineas;
        bool operator<(const Visto& o) const { return numero < o.numero; }
    };
    struct Caso {
        const char* nombre;
        bool enUnaLectura, sinTotales;
    };
    // Each way of reading is checked against the same expected list, so the results are compared
    // with one another as well.
    const Caso casos[] = {{"two walks", false, false}, {"one walk", true, false}, {"one walk, no totals", true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SeleccionDocumentos s{"M.[Cuenta]=?", {0}, {"Entrega"}};
        s.enUnaLectura = c.enUnaLectura;
        s.sinTotales = c.sinTotales;
        std::vector<Visto> vistos;
        // The assertion leaves only this callback, not the test; a document skipped that way shows
        // up later as a wrong count. Everything compared afterwards is copied out here, so no
        // pointer to the document is kept.
        CalcularTotalesDocumentos(bd_, "Tickets de Venta", Euros(), s, [&](const TotalesSeleccionado& t) {
            ASSERT_NE(t.documento, nullptr);
            vistos.push_back({t.numero, t.totales.imp_total, t.columna(0).toDouble(), t.documento->lineas.size()});
        });
        // Sorted before comparing, so this test does not depend on the order in which any of the
        // ways hands the documents over.
        std::sort(vistos.begin(), vistos.end());
        // The three tickets not on account (2 × 12,10 each, and 1.000 pts) and the one without lines.
        const Visto esperados[] = {
            {23000004, 1000, 1000, 1}, {24000001, 24.20, 30, 1}, {24000003, 24.20, 20, 1}, {24000009, 0, 5, 0}};
        ASSERT_EQ(vistos.size(), std::size(esperados));
        for (size_t i = 0; i < vistos.size(); ++i) {
            EXPECT_EQ(vistos[i].numero, esperados[i].numero);
            // Without totals the amount stays at zero, while the number, the columns and the lines
            // must still be right.
            EXPECT_NEAR(vistos[i].total, c.sinTotales ? 0.0 : esperados[i].total, 1e-9);
            EXPECT_NEAR(vistos[i].entrega, esperados[i].entrega, 1e-9);
            EXPECT_EQ(vistos[i].lineas, esperados[i].lineas);
        }
    }
}

// However thinly a selection spreads over the numbers (the lines walked
// through, or looked up by the selected numbers once more are passed over
// than taken), each selected document gets its own lines and no other's.
// Ticket n (1 to 600) has a line of 1 × n and, when odd, a line of 1 × 0,50
// stored before it: total n, or n + 0,50 with two lines.
TEST(SeleccionesDeDocumentos, CadaDocumentoTieneSusLineasPorEsparcidaQueEsteLaSeleccion)
{
    // A database of its own, since this is not a fixture test. The folder is declared before the
    // database and therefore outlives it.
    pruebas::CarpetaTemporal carpeta;
    dao::Database bd = dao::Database::CreateDatabase(carpeta.ruta("01.MDB"));
    esquema::CrearTablas(bd, esquema::TablasDocumentos());
    // The three rules choose 540, 150 and 200 of the 600 tickets. The last takes the first 100 in
    // full and then one in five, so the density changes in the middle of a single selection.
    const auto espesa = [](int n) { return n % 10 != 0; };
    const auto rala = [](int n) { return n % 4 == 0; };
    const auto espesaLuegoRala = [](int n) { return n <= 100 || n % 5 == 0; };
    // All 600 headers and 900 lines go into one transaction instead of one for each INSERT.
    bd.Transaccion([&] {
        for (int n = 1; n <= 600; ++n) {
            // Each rule marks its tickets with a 1 in a column of its own, so one set of tickets
            // serves all three selections.
            Cabecera(bd, "Tickets de Venta", n,
                     {{"Moneda", 2}, {"Cliente", espesa(n) ? 1 : 2}, {"Puesto", rala(n) ? 1 : 2},
                      {"Caja", espesaLuegoRala(n) ? 1 : 2}});
            if (n % 2)
                Lineas(bd, "Tickets de Venta", n, {{2, {"T2", 1, 0.5, 0, 21, 0, 0}}});
            Lineas(bd, "Tickets de Venta", n, {{1, {"T1", 1, double(n), 0, 21, 0, 0}}});
        }
    });
    struct Caso {
        const char* nombre;
        const char* donde;
        std::function<bool(int)> elegido;
    };
    const Caso casos[] = {{"nine in ten", "M.[Cliente]=?", espesa},
                          {"one in four", "M.[Puesto]=?", rala},
                          {"all, then one in five", "M.[Caja]=?", espesaLuegoRala}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both ways of totalling are run on each selection, as each must match lines to documents
        // correctly.
        for (const bool soloTotal : {false, true}) {
            SeleccionDocumentos s{c.donde, {1}, {}};
            s.soloTotal = soloTotal;
            std::vector<qint32> numeros;
            // The total identifies the lines: ticket 7 must give 7,50 from two lines and ticket 8
            // must give 8,00 from one. A line taken from a neighbour would change the figure.
            CalcularTotalesDocumentos(bd, "Tickets de Venta", Euros(), s, [&](const TotalesSeleccionado& t) {
                numeros.push_back(t.numero);
                EXPECT_NEAR(t.totales.imp_total, t.numero + (t.numero % 2 ? 0.5 : 0.0), 1e-9) << t.numero;
                // The document may be absent when only totals are asked for, so its lines are
                // counted only if it is there.
                if (t.documento)
                    EXPECT_EQ(t.documento->lineas.size(), size_t(1 + t.numero % 2)) << t.numero;
            });
            std::vector<qint32> esperados;
            for (int n = 1; n <= 600; ++n)
                if (c.elegido(n))
                    esperados.push_back(n);
            // Comparing whole lists catches a missing, repeated or misplaced document at once.
            EXPECT_EQ(numeros, esperados);
        }
    }
    bd.Close();
}

// A caller of the totals alone gets each ticket's total as the whole engine
// gives it (line and prompt-payment discounts, a surcharge line, a peseta
// ticket, a ticket without lines); any other kind is totalled whole.
TEST_F(DocumentosGuardados, UnaSeleccionDeSoloTotalesDaLosTotalesDelMotor)
{
    // 2 × 12,10 and 9,99 less 10 % with surcharge: 24,20 + 8,991 = 33,191.
    Cabecera(bd_, "Tickets de Venta", 24000020, {{"Moneda", 2}});
    // The second line is 9,99 × 0,9 = 8,991. Neither IVA nor surcharge is added on top, and the
    // sum of 33,191 is rounded to 33,19 only at the end.
    Lineas(bd_, "Tickets de Venta", 24000020, {{1, {"T1", 2, 12.10, 0, 21, 0, 0}}, {2, {"T2", 1, 9.99, 10, 10, 1.4, 0}}});
    // 20,00 less 5 % prompt payment.
    Cabecera(bd_, "Tickets de Venta", 24000021, {{"Moneda", 2}, {"Descuento PP", 5}});
    Lineas(bd_, "Tickets de Venta", 24000021, {{1, {"T1", 1, 20, 0, 21, 0, 0}}});
    // 3 × 333,4 pts, the price rounded to whole pesetas: 3 × 333.
    Cabecera(bd_, "Tickets de Venta", 24000022, {{"Moneda", 1}});
    Lineas(bd_, "Tickets de Venta", 24000022, {{1, {"T1", 3, 333.4, 0, 21, 0, 0}}});
    // A header without lines must still be handed over, with a total of 0 and marked as existing.
    Cabecera(bd_, "Tickets de Venta", 24000023, {{"Moneda", 2}});
    struct Caso {
        const char* clase;
        qint32 desde, hasta;
        std::vector<std::pair<qint32, double>> totales;
    };
    const Caso casos[] = {
        {"Tickets de Venta", 24000020, 24000029, {{24000020, 33.19}, {24000021, 19.00}, {24000022, 999}, {24000023, 0}}},
        // 27,00 net less 2 %, 5,00 carriage and 21 % of the base (see the worked invoice).
        {"Facturas de Venta", 2400001, 2400001, {{2400001, 37.02}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        // The same selection is run twice with only soloTotal changed, so any difference between
        // the two lists comes from that setting.
        std::vector<std::pair<qint32, TotalesDocumento>> enteros, solos;
        SeleccionDocumentos s{"M.[Numero] BETWEEN ? AND ?", {c.desde, c.hasta}, {}};
        CalcularTotalesDocumentos(bd_, c.clase, Euros(), s,
                                  [&](const TotalesSeleccionado& t) { enteros.emplace_back(t.numero, t.totales); });
        s.soloTotal = true;
        CalcularTotalesDocumentos(bd_, c.clase, Euros(), s,
                                  [&](const TotalesSeleccionado& t) { solos.emplace_back(t.numero, t.totales); });
        ASSERT_EQ(solos.size(), c.totales.size());
        ASSERT_EQ(enteros.size(), c.totales.size());
        for (size_t i = 0; i < solos.size(); ++i) {
            EXPECT_EQ(solos[i].first, c.totales[i].first);
            EXPECT_TRUE(solos[i].second.existe);
            EXPECT_NEAR(solos[i].second.imp_total, c.totales[i].second, 1e-9) << solos[i].first;
            // Compared exactly, with no tolerance: both ways must arrive at the identical number,
            // not merely one that rounds alike. The line above allows for the figure worked out by
            // hand.
            EXPECT_EQ(solos[i].second.imp_total, enteros[i].second.imp_total) << solos[i].first;
            EXPECT_EQ(solos[i].second.moneda_documento, enteros[i].second.moneda_documento) << solos[i].first;
        }
    }
}

// The header table is created without its commission columns, so reading one of them by name would
// fail. The total must not depend on them.
TEST_F(DocumentosGuardados, UnaCabeceraAntiguaSinLaComisionSeTotalizaIgual)
{
    // An older file whose invoice headers lack the agent commission columns.
    dao::Database bd = dao::Database::CreateDatabase(carpeta_->ruta("antigua.mdb"));
    // Taken by value because the fields are removed from the copy.
    for (dao::TableDef t : esquema::TablasDocumentos()) {
        if (t.Name == "Cabecera Facturas de Venta")
            std::erase_if(t.Fields, [](const dao::Field& f) { return f.Name.contains("Comision"); });
        if (t.Name == "Cabecera Facturas de Venta" || t.Name == "Lineas Facturas de Venta")
            bd.AppendTableDef(t);
    }
    Cabecera(bd, "Facturas de Venta", 1, {{"Moneda", 2}, {"Portes", 5}});
    Lineas(bd, "Facturas de Venta", 1, {{1, {"A1", 3, 10, 10, 21, 0, 4}}});
    const auto totales = CalcularTotalesDocumentos(bd, "Facturas de Venta", Euros(), 1, 1);
    ASSERT_EQ(totales.size(), 1u);
    // 27,00 net + 5,00 carriage, + 21 % of 27,00.
    EXPECT_NEAR(totales[0].second.imp_total, 37.67, 1e-9);
    // A missing commission column counts as no commission.
    EXPECT_EQ(totales[0].second.imp_comision, 0);
    bd.Close();
}

// Both ends of the range are included. Invoice 2300003 lies below it, and 2400099 has a receipt
// but no header, so two documents remain.
TEST_F(DocumentosGuardados, TotalesDeVariosDocumentosALaVez)
{
    const auto totales = CalcularTotalesDocumentos(bd_, "Facturas de Venta", Euros(), 2400001, 2400099);
    ASSERT_EQ(totales.size(), 2u);
    EXPECT_EQ(totales[0].first, 2400001);
    EXPECT_DOUBLE_EQ(totales[0].second.imp_total, 37.02);
    EXPECT_EQ(totales[1].first, 2400002);
    EXPECT_NEAR(totales[1].second.imp_bruto, 310, 1e-9);  // its delivery notes included
    EXPECT_DOUBLE_EQ(totales[1].second.imp_total, 358.70);
    // A class name with other capitals gives an empty list, not an error.
    EXPECT_TRUE(CalcularTotalesDocumentos(bd_, "facturas de venta", Euros(), 1, 9999999).empty());
}

// The forms the windows call: the open company's shared connection, opened
// when needed, and the company figures of the shared state.
TEST_F(DocumentosGuardados, FormasDeLaEmpresaAbierta)
{
    const AjustesImportes euros = Euros();
    // These settings are shared by the whole program, so they are saved here and put back at the
    // end for the tests that follow.
    const auto ivaAntes = TiposIVA, recargoAntes = TiposRecargo;
    const AjustesFormatoEmpresa formatoAntes = AjustesFormato();
    const bool dualAntes = MonedaDual;
    TiposIVA = euros.TiposIVA;
    TiposRecargo = euros.TiposRecargo;
    MonedaPrincipal = 2;
    NumDecimalesEuros = 2;
    NumDecimalesPesetas = 0;
    CambioMonedaSecundaria = 166.386;
    MonedaDual = true;
    // Only the path is set. The connection must still be closed at this point, so that the next
    // call shows it being opened on demand.
    FicheroEmpresa = carpeta_->ruta("01.MDB");
    ASSERT_FALSE(BaseDatosEmpresaAbierta.isOpen());

    EXPECT_EQ(TotalDocumento(2400001, "Facturas de Venta", {}, "Total"), "37,02");
    EXPECT_TRUE(BaseDatosEmpresaAbierta.isOpen());
    EXPECT_EQ(TotalDocumento(2400001, "Facturas de Venta", {}, "IVA 21%"), "5,56"); // the rates came through
    EXPECT_NEAR(CalcularTotalesDocumento(2400002, "Facturas de Venta").imp_re, 5.2, 1e-9);
    EXPECT_EQ(ComisionDocumentoMonedaPrincipal(2400001, "Facturas de Venta", {}), "2,65");
    EXPECT_EQ(ImporteEnMonedaPrincipal(1, "Recibos de Clientes", {}), "20,00");
    EXPECT_EQ(CalcularCampoCalculado("Cabecera Facturas de Venta", 2400001, "Pendiente Cobro"), "17,02");
    // With the dual currency on, the amount is followed by its value in the other one: 100 ×
    // 166,386 = 16.638,6, shown as 16.639.
    EXPECT_EQ(FormatearImporteMonedas(100), "100,00 (16.639 pts.)");

    // No company open: an error, never a figure of 0.
    BaseDatosEmpresaAbierta.Close();
    // Closing the connection is not enough: with a path still set, the next call would open the
    // company again.
    FicheroEmpresa.clear();
    EXPECT_THROW(TotalDocumento(2400001, "Facturas de Venta", {}, "Total"), std::exception);
    EXPECT_THROW(CalcularTotalesDocumento(2400001, "Facturas de Venta"), std::exception);
    EXPECT_THROW(CalcularCampoCalculado("Cabecera Facturas de Venta", 2400001, "Pendiente Cobro"), std::exception);

    TiposIVA = ivaAntes;
    TiposRecargo = recargoAntes;
    AjustesFormato() = formatoAntes;
    MonedaDual = dualAntes;
}
