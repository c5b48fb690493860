// The search's rules against a small company: each way of narrowing the
// rows, sorting by value, the catalogue's cells and the special variants.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "platform/settings/Configuracion.h"
#include "printing/TotalesEmpresaAbierta.h"
#include "ui/modBuscar.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Each test seeds an empty company through the base fixture, runs a fill with buscar() and
// compares what the rows show as text. The entry and the model are members, so columna() and
// filas() always read the latest fill, in the model's current row order.
class Busqueda : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        // Set before each test because these are globals another test may have changed. The rows
        // of ingresos() carry the same currency number, and the expected amounts have two
        // decimals.
        MonedaPrincipal = 2;
        NumDecimalesEuros = 2;
    }

    // Runs one fill as the dialog would and gives the rows' shown texts.
    std::vector<QStringList> buscar(CriteriosBusqueda k)
    {
        // The defaults are columns of Clientes, so criteria for any other table must name both
        // fields. Campo2 is replaced too when only Campo1 is empty. The criteria come by value, so
        // the caller's copy stays as it was.
        if (k.Campo1.isEmpty()) {
            k.Campo1 = QStringLiteral("Codigo");
            k.Campo2 = QStringLiteral("Razon Social");
        }
        // One entry serves all three steps: its columns shape the model, then it goes into the
        // query and the load. Kept as a member so that a test can look at it after the fill.
        entrada = EntradaBusqueda(k.tabla, k.modelo, k.Campo1, k.Campo2);
        modelo.Preparar(entrada.columnas, false);
        dao::Database& bd = empresa->bd();
        modelo.Cargar(bd, entrada, PrepararConsultaBusqueda(bd.TableDefinition(k.tabla), entrada, k));
        return filas();
    }
    std::vector<QStringList> filas() const
    {
        std::vector<QStringList> r;
        for (int i = 0; i < modelo.rowCount(); ++i) {
            QStringList f;
            for (int c = 0; c < modelo.columnCount(); ++c)
                f << modelo.texto(i, c);
            r.push_back(f);
        }
        return r;
    }
    // Reads through the model, not from the result of buscar(), so a call after modelo.sort()
    // gives the sorted order.
    QStringList columna(int c) const
    {
        QStringList r;
        for (int i = 0; i < modelo.rowCount(); ++i)
            r << modelo.texto(i, c);
        return r;
    }
    void clientes()
    {
        // The codes run from 1 to 4 in this order. Two names share a surname in different case, so
        // a search that ignores case and accents must find both.
        const char* nombres[] = {"GARCÍA LÓPEZ", "García Pérez", "Martínez", "O'Brien"};
        int codigo = 1;
        for (const char* n : nombres)
            empresa->insertar("Clientes", {{"Codigo", codigo++}, {"Razon Social", QString::fromUtf8(n)}});
    }
    void ingresos()
    {
        struct I {
            int numero;
            QDate fecha;
            double importe;
        };
        // Number, date and amount each give a different order: by date 2, 3, 1, 4 and by amount 2,
        // 3, 4, 1. A sort or range on the wrong field therefore shows up.
        const I filas[] = {{1, {2026, 2, 1}, 100}, {2, {2025, 3, 5}, 9}, {3, {2026, 1, 15}, 10},
                           {4, {2026, 2, 28}, 15.5}};
        // A valid date with a null QTime becomes midnight, so the stored value is the bare day.
        for (const I& f : filas)
            empresa->insertar("Ingresos", {{"Numero Ingreso", f.numero}, {"Fecha", QDateTime(f.fecha, QTime())},
                                           {"Moneda", 2}, {"Importe", f.importe}, {"Causante", "caja"}});
    }
    // Stores a header without lines; a test that needs an amount adds the lines itself.
    void ticket(int numero, int caja, bool aplazado, bool facturado, int cliente = 1)
    {
        // The issue series and number come with the invoice series' own upgrade.
        dao::Database& bd = empresa->bd();
        // Tests call this several times on one company, and adding a column that already exists
        // would fail, so the definition is looked up first.
        if (!bd.TableDefinition("Cabecera Tickets de Venta").campo("SerieE")) {
            bd.Execute("ALTER TABLE [Cabecera Tickets de Venta] ADD COLUMN [SerieE] TEXT(10)");
            bd.Execute("ALTER TABLE [Cabecera Tickets de Venta] ADD COLUMN [NumeroE] LONG");
        }
        // Day zero of Access dates is 30 December 1899, so Hora holds a time of day and no real
        // date.
        empresa->insertar("Cabecera Tickets de Venta",
                          {{"Numero", numero}, {"Fecha", QDateTime(QDate(2026, 3, 2), QTime())},
                           {"Hora", QDateTime(QDate(1899, 12, 30), QTime(9, 45))}, {"Cliente", cliente},
                           {"Caja", caja}, {"Aplazado", aplazado}, {"Facturado", facturado}});
    }

    // Tests that call PrepararConsultaBusqueda directly, without buscar(), must fill this
    // themselves first.
    EntradaCatalogo entrada;
    ModeloBusqueda modelo;
};

// Leaves Campo1 and Campo2 empty for buscar() to fill in. A test on another table changes tabla
// and sets both fields afterwards.
CriteriosBusqueda texto(const QString& campo, const QString& t, Coincidencia c)
{
    CriteriosBusqueda k;
    k.tabla = QStringLiteral("Clientes");
    k.modo = ModoBusqueda::Busqueda;
    k.campoBusqueda = campo;
    k.texto = t;
    k.coincidencia = c;
    return k;
}

} // namespace

TEST_F(Busqueda, TextSearchMatchesAsTyped)
{
    clientes();
    struct Caso {
        const char* nombre;
        const char* texto;
        Coincidencia como;
        QStringList codigos;
    };
    // "PÉREZ" must end the name, so LÓPEZ does not count. "g*z" needs a g with a z somewhere after
    // it: both Garcías have that, while Martínez has only the z. The apostrophe would close a
    // quoted SQL text if it were pasted in as typed.
    const Caso casos[] = {
        {"contains, without accents or case", "garcia", Coincidencia::Contiene, {"1", "2"}},
        {"starts with", "mar", Coincidencia::Empieza, {"3"}},
        {"ends with, accented", "PÉREZ", Coincidencia::Termina, {"2"}},
        {"an apostrophe is searched for literally", "o'b", Coincidencia::Contiene, {"4"}},
        {"a typed star matches anything", "g*z", Coincidencia::Contiene, {"1", "2"}},
        {"nothing matches", "zzz", Coincidencia::Contiene, {}},
        {"SQL typed as text is only text", "' OR 1=1 --", Coincidencia::Contiene, {}},
    };
    // All cases run on the same model, so an expected list also shows that no rows of the previous
    // fill are left over.
    for (const Caso& c : casos) {
        buscar(texto(QStringLiteral("Razon Social"), QString::fromUtf8(c.texto), c.como));
        EXPECT_EQ(columna(0), c.codigos) << c.nombre;
    }
}

TEST_F(Busqueda, RangeIsTakenByTheFieldsType)
{
    ingresos();
    struct Caso {
        const char* nombre;
        const char* campo;
        const char* desde;
        const char* hasta;
        QStringList numeros;
    };
    // Limits are typed as the user writes them, day first and with a decimal comma. Rows 3 and 4
    // lie exactly on the date limits and are kept. Compared as texts, "9" comes after "15,5" and
    // the second range would be empty; as numbers it takes 9, 10 and 15.5 and drops 100.
    const Caso casos[] = {
        {"dates, both ends included", "Fecha", "15-01-2026", "28-02-2026", {"1", "3", "4"}},
        {"numbers, not texts", "Importe", "9", "15,5", {"2", "3", "4"}},
        {"a decimal amount range", "Importe", "10,5", "100", {"1", "4"}},
    };
    for (const Caso& c : casos) {
        CriteriosBusqueda k;
        k.tabla = QStringLiteral("Ingresos");
        k.Campo1 = QStringLiteral("Numero Ingreso");
        k.Campo2 = QStringLiteral("Fecha");
        // In this mode the rows are narrowed by campoSeleccion with desde and hasta, so no search
        // text is set.
        k.modo = ModoBusqueda::Seleccion;
        k.campoSeleccion = QString::fromUtf8(c.campo);
        k.desde = QString::fromUtf8(c.desde);
        k.hasta = QString::fromUtf8(c.hasta);
        buscar(k);
        EXPECT_EQ(columna(0), c.numeros) << c.nombre;
    }
}

TEST_F(Busqueda, RangeValueOfTheWrongTypeIsRefused)
{
    ingresos();
    CriteriosBusqueda k;
    k.tabla = QStringLiteral("Ingresos");
    k.Campo1 = QStringLiteral("Numero Ingreso");
    k.Campo2 = QStringLiteral("Fecha");
    k.modo = ModoBusqueda::Seleccion;
    k.campoSeleccion = QStringLiteral("Fecha");
    k.desde = QStringLiteral("ayer");
    k.hasta = QStringLiteral("hoy");
    // Only the preparation of the query is under test, so the entry is built by hand and no model
    // is loaded.
    entrada = EntradaBusqueda(k.tabla, 0, k.Campo1, k.Campo2);
    try {
        PrepararConsultaBusqueda(empresa->bd().TableDefinition(k.tabla), entrada, k);
        // Reached only if nothing was thrown; without it, a query that accepted the word would
        // pass unnoticed.
        FAIL() << "a word taken as a date";
    } catch (const ErrorNumerado& e) {
        EXPECT_EQ(e.numero(), 13);
    }
}

TEST_F(Busqueda, NamesOutsideTheTableNeverReachTheQuery)
{
    clientes();
    // The first name is merely absent. The second holds a closing bracket, which would end a
    // bracketed SQL name and turn the rest into query text. Both must fail in the same way, as
    // names the table does not have.
    for (const char* campo : {"No Existe", "Razon Social] FROM [Clientes] --"}) {
        const CriteriosBusqueda k = texto(QString::fromUtf8(campo), QStringLiteral("a"), Coincidencia::Contiene);
        entrada = EntradaBusqueda(k.tabla, 0, QStringLiteral("Codigo"), QStringLiteral("Razon Social"));
        CriteriosBusqueda conBase = k;
        // buscar() is bypassed, so its default fields are set here. That leaves the searched field
        // as the only name foreign to Clientes, and the error can come from nothing else.
        conBase.Campo1 = QStringLiteral("Codigo");
        conBase.Campo2 = QStringLiteral("Razon Social");
        try {
            PrepararConsultaBusqueda(empresa->bd().TableDefinition(k.tabla), entrada, conBase);
            FAIL() << campo;
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.numero(), dao::errElementoNoEncontrado) << campo;
        }
    }
}

TEST_F(Busqueda, AllRowsAndTheFirstFillIgnoreTheSearchText)
{
    clientes();
    // No customer contains "zzz", so getting all four rows proves that the text was not applied.
    CriteriosBusqueda k = texto(QStringLiteral("Razon Social"), QStringLiteral("zzz"), Coincidencia::Contiene);
    k.modo = ModoBusqueda::Todos;
    EXPECT_EQ(buscar(k).size(), 4u);
    // Back to text search, so that primeraCarga alone explains why every row still comes.
    k.modo = ModoBusqueda::Busqueda;
    k.primeraCarga = true;
    EXPECT_EQ(buscar(k).size(), 4u);
}

TEST_F(Busqueda, AmountsAndDatesSortByValue)
{
    ingresos();
    CriteriosBusqueda k;
    k.tabla = QStringLiteral("Ingresos");
    k.Campo1 = QStringLiteral("Numero Ingreso");
    k.Campo2 = QStringLiteral("Fecha");
    k.modo = ModoBusqueda::Todos;
    buscar(k);
    // The sorts below address columns by position; this stops the test if position 2 is no longer
    // the amount.
    ASSERT_EQ(modelo.columnas()[2].titulo, QStringLiteral("Importe"));
    modelo.sort(2, Qt::AscendingOrder);
    // Sorted as shown texts these would come out as 10,00, 100,00, 15,50, 9,00, so this order
    // needs the values behind the cells.
    EXPECT_EQ(columna(2), (QStringList{"9,00", "10,00", "15,50", "100,00"}));
    modelo.sort(2, Qt::DescendingOrder);
    EXPECT_EQ(columna(2), (QStringList{"100,00", "15,50", "10,00", "9,00"}));
    modelo.sort(1, Qt::AscendingOrder);
    // The day comes first in the shown text, so a text sort would start with 01-02-2026; by value
    // the 2025 date leads.
    EXPECT_EQ(columna(1), (QStringList{"05-03-2025", "15-01-2026", "01-02-2026", "28-02-2026"}));
}

TEST_F(Busqueda, ArticlesShowThePriceWithItsVat)
{
    empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
    // Tax type 1 picks the first pair above: 10.00 plus 21% is 12.10. The pair's second figure is
    // not added, as that would give 12.62.
    empresa->insertar("Articulos", {{"Referencia", "A1"}, {"Descripcion", "Champú"}, {"PVP 1", 10.0},
                                    {"Tipo Impuesto", 1}, {"Stock", 3.0}, {"Ubicacion", "Estante 2"}});
    // Type 9 lies beyond the four pairs given, so the price stays at 10.00 and the row is still
    // listed.
    empresa->insertar("Articulos", {{"Referencia", "A2"}, {"Descripcion", "Tinte"}, {"PVP 1", 10.0},
                                    {"Tipo Impuesto", 9}});
    CriteriosBusqueda k;
    k.tabla = QStringLiteral("Articulos");
    k.Campo1 = QStringLiteral("Referencia");
    k.Campo2 = QStringLiteral("Descripcion");
    k.modo = ModoBusqueda::Todos;
    const auto r = buscar(k);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], (QStringList{"A1", "Champú", "12,10", "3,00", "Estante 2"}));
    EXPECT_EQ(r[1][2], QStringLiteral("10,00")) << "a tax type that does not exist counts as 0";
}

TEST_F(Busqueda, CompositeFlagsActOnlyInTextSearch)
{
    empresa->insertar("Articulos", {{"Referencia", "C1"}, {"Descripcion", "Pack corte"}, {"Compuesto", true}});
    empresa->insertar("Articulos", {{"Referencia", "P1"}, {"Descripcion", "Peine"}, {"Compuesto", false}});
    // The search text is empty, so the composite flags alone decide which rows remain.
    CriteriosBusqueda k = texto(QStringLiteral("Descripcion"), QString(), Coincidencia::Contiene);
    k.tabla = QStringLiteral("Articulos");
    k.Campo1 = QStringLiteral("Referencia");
    k.Campo2 = QStringLiteral("Descripcion");
    k.NoCompuestos = true;
    buscar(k);
    EXPECT_EQ(columna(0), QStringList{"P1"});
    k.NoCompuestos = false;
    k.SoloCompuestos = true;
    buscar(k);
    EXPECT_EQ(columna(0), QStringList{"C1"});
    // SoloCompuestos is still set here, yet both articles come back because the mode is no longer
    // text search.
    k.modo = ModoBusqueda::Todos;
    buscar(k);
    EXPECT_EQ(columna(0), (QStringList{"C1", "P1"}));
}

TEST_F(Busqueda, DocumentsShowCustomerTotalAndIssue)
{
    empresa->insertar("Clientes", {{"Codigo", 1}, {"Razon Social", "Ana Ruiz"}});
    ticket(2600001, 1, false, false, 1);
    // Customer 7 is never inserted; the row must still be listed, with its code and the not-found
    // text in place of a name.
    ticket(2600002, 1, false, false, 7);
    empresa->insertar("Lineas Tickets de Venta", {{"Numero", 2600001}, {"Linea", 1}, {"Articulo", "A1"},
                                                 {"Cantidad", 2.0}, {"Precio", 10.0}, {"IVA", 21.0}});
    // Must follow the ticket() calls, which add these two columns when the table lacks them. The
    // second ticket keeps them unset for the empty cell checked below.
    empresa->bd().Execute("UPDATE [Cabecera Tickets de Venta] SET [SerieE]='T26', [NumeroE]=5 WHERE [Numero]=2600001");
    CriteriosBusqueda k;
    k.tabla = QStringLiteral("Cabecera Tickets de Venta");
    k.Campo1 = QStringLiteral("Numero");
    k.Campo2 = QStringLiteral("Fecha");
    k.modo = ModoBusqueda::Todos;
    const auto r = buscar(k);
    ASSERT_EQ(r.size(), 2u);
    // The shown name drops the "Cabecera " of the table name, and TotalDocumento below is called
    // with that shorter name.
    EXPECT_EQ(entrada.nombreMostrado, QStringLiteral("Tickets de Venta"));
    EXPECT_EQ(r[0][2], QStringLiteral("1 - Ana Ruiz"));
    EXPECT_EQ(r[1][2], QStringLiteral("7 - ") + kNoExiste);
    // The one-pass totals agree with the totals of one document.
    EXPECT_EQ(r[0][3], TotalDocumento(2600001, QStringLiteral("Tickets de Venta"), QString(), QStringLiteral("Total")));
    EXPECT_EQ(r[1][3], TotalDocumento(2600002, QStringLiteral("Tickets de Venta"), QString(), QStringLiteral("Total")));
    EXPECT_EQ(r[0][4], QStringLiteral("T26 - 5"));
    EXPECT_EQ(r[1][4], QString()) << "no series yet: empty issue cell";
}

TEST_F(Busqueda, TicketsListWithoutTheIssueColumnsOfALaterUpgrade)
{
    // Inserted directly because ticket() would add the very columns whose absence is tested.
    empresa->insertar("Cabecera Tickets de Venta", {{"Numero", 2600001}, {"Fecha", QDateTime(QDate(2026, 3, 2), QTime())}});
    // Once the base schema has the column, the case cannot be set up, so the test is skipped and
    // not reported as passed.
    if (empresa->bd().TableDefinition("Cabecera Tickets de Venta").campo("SerieE"))
        GTEST_SKIP() << "the base schema holds the issue columns now";
    CriteriosBusqueda k;
    k.tabla = QStringLiteral("Cabecera Tickets de Venta");
    k.Campo1 = QStringLiteral("Numero");
    k.Campo2 = QStringLiteral("Fecha");
    k.modo = ModoBusqueda::Todos;
    const auto r = buscar(k);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0], QStringLiteral("2600001"));
    EXPECT_EQ(r[0][4], QString());
}

TEST_F(Busqueda, ParkedTicketsByTill)
{
    // Only the first three are parked, and the third is already invoiced. It appears in no
    // expected list, although the preset range is on Aplazado alone, so variant 100 must leave out
    // invoiced tickets by itself.
    ticket(2600001, 1, true, false);
    ticket(2600002, 2, true, false);
    ticket(2600003, 2, true, true);
    ticket(2600004, 2, false, false);
    struct Caso {
        const char* nombre;
        bool soloCaja;
        const char* ultimaCaja;
        QStringList tickets;
    };
    // The till counts only when soloCaja is set and a last till is known. With till 2 only 2600002
    // remains; with the box cleared, or no last till, ticket 2600001 of till 1 comes back.
    const Caso casos[] = {
        {"this workstation's till", true, "2", {"2600002"}},
        {"every till when the box is cleared", false, "2", {"2600001", "2600002"}},
        {"a workstation that never used a till lists them all", true, "", {"2600001", "2600002"}},
    };
    for (const Caso& c : casos) {
        CriteriosBusqueda k;
        k.tabla = QStringLiteral("Cabecera Tickets de Venta");
        k.Campo1 = QStringLiteral("Numero");
        k.Campo2 = QStringLiteral("Fecha");
        k.modelo = 100;
        k.primeraCarga = true;
        // The variant's preset range is read from the entry and copied into the criteria; buscar()
        // does not do that by itself.
        const EntradaCatalogo e = EntradaBusqueda(k.tabla, 100, k.Campo1, k.Campo2);
        // With a range, primeraCarga does not lift the narrowing as it does in text search: ticket
        // 2600004, not parked, stays out.
        k.modo = ModoBusqueda::Seleccion;
        k.campoSeleccion = e.campoRango;
        k.desde = e.desde;
        k.hasta = e.hasta;
        k.soloCajaActual = c.soloCaja;
        k.ultimaCaja = QString::fromUtf8(c.ultimaCaja);
        const auto r = buscar(k);
        EXPECT_EQ(columna(0), c.tickets) << c.nombre;
        // Stops before r[0] is read, since indexing an empty vector is undefined behaviour.
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r[0][1], QStringLiteral("02-03-26")) << "short date";
        EXPECT_EQ(r[0][2], QStringLiteral("09:45")) << "short time";
    }
}

TEST_F(Busqueda, VariantsPresetTheirRange)
{
    struct Caso {
        int modelo;
        const char* tabla;
        const char* titulo;
        const char* campo;
        const char* valor;
        bool ampliada;
    };
    // Each preset is a range of a single value, the same in desde and hasta. Access stores True as
    // -1 and False as 0, hence the texts. The last row is the plain search, with no title and no
    // range.
    const Caso casos[] = {
        {100, "Cabecera Tickets de Venta", "Puestos Ocupados", "Aplazado", "-1", true},
        {101, "Cabecera Tickets de Venta", "Incluir Ticket", "Facturado", "0", true},
        {200, "Articulos", "Asignar Artículo", "Mostrar en Agenda", "-1", true},
        {0, "Articulos", "", "", "", false},
    };
    for (const Caso& c : casos) {
        // The entry is built from names and a number, without a database, so "Numero" and "Fecha"
        // can be passed even for Articulos.
        const EntradaCatalogo e = EntradaBusqueda(QString::fromUtf8(c.tabla), c.modelo, "Numero", "Fecha");
        EXPECT_EQ(e.tituloVariante, QString::fromUtf8(c.titulo)) << c.modelo;
        EXPECT_EQ(e.campoRango, QString::fromUtf8(c.campo)) << c.modelo;
        EXPECT_EQ(e.desde, QString::fromUtf8(c.valor)) << c.modelo;
        EXPECT_EQ(e.hasta, QString::fromUtf8(c.valor)) << c.modelo;
        EXPECT_EQ(e.ampliada, c.ampliada) << c.modelo;
    }
    const EntradaCatalogo tickets = EntradaBusqueda("Cabecera Tickets de Venta", 101, "Numero", "Fecha");
    QStringList titulos;
    for (const ColumnaBusqueda& col : tickets.columnas)
        titulos << col.titulo;
    EXPECT_EQ(titulos, (QStringList{"Ticket", "Fecha", "Hora", "Puesto", "Cliente", "Total", "Notas"}));
    // The agenda variant shows only the two base fields, while the plain article search has five
    // columns.
    EXPECT_EQ(EntradaBusqueda("Articulos", 200, "Referencia", "Descripcion").columnas.size(), 2u);
}

TEST_F(Busqueda, AgendaVariantListsArticlesShownInTheAgenda)
{
    empresa->insertar("Articulos", {{"Referencia", "A1"}, {"Descripcion", "Corte"}, {"Mostrar en Agenda", true}});
    empresa->insertar("Articulos", {{"Referencia", "A2"}, {"Descripcion", "Laca"}, {"Mostrar en Agenda", false}});
    const EntradaCatalogo e = EntradaBusqueda("Articulos", 200, "Referencia", "Descripcion");
    CriteriosBusqueda k;
    k.tabla = QStringLiteral("Articulos");
    k.Campo1 = QStringLiteral("Referencia");
    k.Campo2 = QStringLiteral("Descripcion");
    k.modelo = 200;
    k.primeraCarga = true;
    k.modo = ModoBusqueda::Seleccion;
    k.campoSeleccion = e.campoRango;
    k.desde = e.desde;
    k.hasta = e.hasta;
    // Checks rows and columns together: A2 is filtered out by the preset "-1", and the row has
    // just the two cells.
    EXPECT_EQ(buscar(k), (std::vector<QStringList>{{"A1", "Corte"}}));
}

// Needs no company, as the catalogue entry does not depend on stored data, so it runs without the
// fixture.
TEST(CatalogoBusqueda, CaptionsFollowTheTablesGender)
{
    struct Caso {
        const char* tabla;
        bool masculino;
        const char* nombre;
    };
    // The ending does not settle the gender: "Notas" is feminine here, while the sales invoices
    // count as masculine.
    const Caso casos[] = {
        {"Notas", false, "Notas"},
        {"Zonas", false, "Zonas"},
        {"Cajas", false, "Cajas"},
        {"Clientes", true, "Clientes"},
        {"Cabecera Facturas de Venta", true, "Facturas de Venta"},
        {"Telefonos", true, "Telefonos"},
    };
    for (const Caso& c : casos) {
        const EntradaCatalogo e = EntradaBusqueda(QString::fromUtf8(c.tabla), 0, "Codigo", "Nombre");
        EXPECT_EQ(e.masculino, c.masculino) << c.tabla;
        EXPECT_EQ(e.nombreMostrado, QString::fromUtf8(c.nombre)) << c.tabla;
    }
}
