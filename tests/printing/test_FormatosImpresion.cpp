// The designer's rules without its window: the names the field picker
// offers by kind and section, the value lists, the conversions of a grid
// line into an element row and back, the stored description length, what
// a stored format holds, and the sample document of a kind.

#include "apoyo/EmpresaPrueba.h"
#include "apoyo/ImprimirQt.h"
#include "core/modFormatos.h"
#include "printing/CamposDocumento.h"
#include "printing/ControlImpresora.h"
#include "printing/FormatosImpresion.h"
#include "schema/Esquema.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// ---- the field picker --------------------------------------------------------------

// A place in the list and the name found there.
struct Lugar {
    int posicion;
    const char* nombre;
};

// One row of the picker test: a kind and a section go in, and the rest is what the list must then
// hold. The total is written as a sum of group sizes in the table, so a group that grows or
// shrinks shows which term to change. Places of groups further down shift by the same amount.
struct CasoPicker {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores only; GoogleTest rejects spaces and accents here.
    const char* caso;
    const char* clase;
    SeccionFormato seccion;
    int total;                       // with the two columns of the fixture table
    std::vector<Lugar> lugares;      // names at places worked out from the groups' sizes
    // Names that belong to other kinds or sections and must not leak into this list. The total
    // alone would not notice one name swapped for another.
    std::vector<const char*> ausentes;
};

// The fixture's table columns come first: "Numero" and "Fecha".
const QStringList kColumnas{QStringLiteral("Numero"), QStringLiteral("Fecha")};

// Holds no state of its own; each row of the table below reaches the test body through GetParam().
class Picker : public ::testing::TestWithParam<CasoPicker> {};

// Checks the order of the list: table columns, then the groups for the kind and section, then the
// two drawing names. For the footer of a ticket, 2 columns and 44 footer names fill places 0 to
// 45, "Total con Propina" is at 46, and "Texto Fijo" and "Línea" close the list at 47 and 48,
// which makes 49.
TEST_P(Picker, OffersTheColumnsTheKindsNamesAndTheDrawingNames)
{
    const CasoPicker& c = GetParam();
    const QStringList n = CamposOfrecidos(QString::fromUtf8(c.clase), c.seccion, kColumnas);
    // Stops the test when the size is wrong, because the at() calls below would otherwise read
    // past the end of a shorter list. The joined names are printed so the extra or lost one can be
    // found.
    ASSERT_EQ(n.size(), c.total) << n.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(n.at(0), QStringLiteral("Numero"));
    EXPECT_EQ(n.at(1), QStringLiteral("Fecha"));
    // The drawing names are located from the end, so this holds whatever groups come between them
    // and the columns.
    EXPECT_EQ(n.at(c.total - 2), QStringLiteral("Texto Fijo"));
    EXPECT_EQ(n.at(c.total - 1), QStringLiteral("Línea"));
    // The places checked are mostly the first and last of a group. With the company's names at 2
    // to 18, a name missing from that group would move "Razon Social Cliente" from 19 to 18.
    for (const Lugar& l : c.lugares)
        EXPECT_EQ(n.at(l.posicion), QString::fromUtf8(l.nombre)) << l.posicion;
    for (const char* a : c.ausentes)
        EXPECT_FALSE(n.contains(QString::fromUtf8(a))) << a;
}

// Places count from 0 with the two columns first: the company's 17 names
// take 2 to 18, the customer's 23 follow at 19, the supplier's 12 likewise.
INSTANTIATE_TEST_SUITE_P(
    PorClaseYSeccion, Picker,
    ::testing::Values(
        CasoPicker{"CabeceraTicket", "Tickets de Venta", SeccionFormato::Cabecera, 2 + 17 + 23 + 5 + 2,
                   {{2, "Nombre Empresa"}, {18, "Observaciones Empresa"}, {19, "Razon Social Cliente"},
                    {41, "Cuenta Banco Cliente"}, {42, "Numero (3 digitos)"}, {43, "Nombre Representante"},
                    {44, "Nombre Puesto"}, {45, "Nombre Forma de Pago"}, {46, "Numero Pagina"}},
                   {"Razon Social Proveedor"}},
        CasoPicker{"CabeceraRectificativaCompra", "Facturas Rectificativas de Compra", SeccionFormato::Cabecera,
                   2 + 17 + 2, {{2, "Nombre Empresa"}, {18, "Observaciones Empresa"}},
                   {"Razon Social Proveedor", "Razon Social Cliente"}},
        CasoPicker{"CabeceraPedidoProveedor", "Pedidos a Proveedores", SeccionFormato::Cabecera, 2 + 17 + 12 + 3 + 2,
                   {{19, "Razon Social Proveedor"}, {30, "NIF Proveedor"}, {31, "Nombre Obra"},
                    {32, "Nombre Forma de Pago"}, {33, "Numero Pagina"}},
                   {"Razon Social Cliente"}},
        CasoPicker{"CabeceraParte", "Partes de Trabajo", SeccionFormato::Cabecera, 2 + 17 + 4 + 2,
                   {{19, "Nombre Empleado"}, {20, "Nombre Obra"}, {21, "Nombre Tipo de Trabajo"}, {22, "Importe Parte"}},
                   {}},
        CasoPicker{"CabeceraRecibo", "Recibos de Clientes", SeccionFormato::Cabecera, 2 + 17 + 4 + 23 + 2,
                   {{19, "Importe en Letra"}, {20, "Importe en Euros"}, {21, "Nombre Obra"}, {22, "Nombre Caja"},
                    {23, "Razon Social Cliente"}},
                   {}},
        CasoPicker{"CabeceraPagoNotaCompra", "Pagos de Notas de Compra", SeccionFormato::Cabecera,
                   2 + 17 + 4 + 12 + 2, {{22, "Nombre Caja"}, {23, "Razon Social Proveedor"}}, {}},
        CasoPicker{"CabeceraPagoRepresentante", "Pagos a Representantes", SeccionFormato::Cabecera, 2 + 17 + 5 + 2,
                   {{23, "Nombre Representante"}}, {}},
        CasoPicker{"CabeceraPagoEmpleado", "Pagos a Empleados", SeccionFormato::Cabecera, 2 + 17 + 5 + 2,
                   {{23, "Nombre Empleado"}}, {}},
        CasoPicker{"CabeceraIngreso", "Ingresos", SeccionFormato::Cabecera, 2 + 17 + 3 + 2,
                   {{19, "Importe en Letra"}, {20, "Importe en Euros"}, {21, "Nombre Caja"}}, {"Nombre Obra"}},
        CasoPicker{"DetalleAlbaran", "Albaranes de Venta", SeccionFormato::Detalle, 2 + 6 + 14 + 2,
                   {{2, "Articulo"}, {7, "Importe"}, {8, "Familia Articulo"}, {9, "Nombre Familia Articulo"},
                    {14, "Ref. Proveedor Actual"}, {21, "Unidades Bulto Articulo"}},
                   {"Precio Base", "Nombre Empresa"}},
        CasoPicker{"DetalleTicket", "Tickets de Venta", SeccionFormato::Detalle, 2 + 6 + 4 + 14 + 2,
                   {{7, "Importe"}, {8, "Detalle"}, {9, "Precio Base"}, {10, "Importe Base"}, {11, "Nombre Empleado"},
                    {12, "Familia Articulo"}},
                   {}},
        CasoPicker{"PieTicket", "Tickets de Venta", SeccionFormato::Pie, 2 + 44 + 1 + 2,
                   {{2, "Suma Bruto"}, {12, "Base Imponible 1"}, {16, "Base Imponible 5"}, {17, "IVA 1"},
                    {22, "Importe IVA 1"}, {27, "RE 1"}, {32, "Importe RE 1"}, {36, "Importe RE 5"},
                    {37, "Total Base Imponible"}, {44, "Qr"}, {45, "Qr Tbai"}, {46, "Total con Propina"}},
                   {"Razon Social Cliente"}},
        CasoPicker{"PieFactura", "Facturas de Venta", SeccionFormato::Pie, 2 + 44 + 23 + 2,
                   {{45, "Qr Tbai"}, {46, "Razon Social Cliente"}}, {"Total con Propina"}},
        CasoPicker{"PiePedidoProveedor", "Pedidos a Proveedores", SeccionFormato::Pie, 2 + 44 + 2,
                   {{45, "Qr Tbai"}}, {"Razon Social Cliente", "Razon Social Proveedor"}}),
    [](const auto& info) { return std::string(info.param.caso); });

// The column and the calculated value share a name but are separate entries, and the list is not
// stripped of duplicates. The single column passed here gives one "Cantidad" and the line's own
// calculated names give the other.
TEST(Picker, AColumnNamedLikeACalculatedNameIsListedTwice)
{
    const QStringList n =
        CamposOfrecidos(QStringLiteral("Albaranes de Venta"), SeccionFormato::Detalle, {QStringLiteral("Cantidad")});
    EXPECT_EQ(n.count(QStringLiteral("Cantidad")), 2);
}

// Kinds with header, lines and footer read a table called "Cabecera " plus the kind's name; the
// header-only kinds listed here read the table that bears their own name. The three flags are
// independent answers, each given by its own function.
TEST(ClasesFormato, SourceTablesAndTheKindsThatFollowThem)
{
    struct Caso {
        const char* clase;
        const char* tabla;
        // Expected answers, in order, of ClaseSoloCabecera, ClaseConDetalleAlbaranes and
        // ClaseConLongitudDescripcion. Among these rows only sales invoices have the second and
        // only sales tickets the third.
        bool soloCabecera, detalleAlbaranes, longitud;
    };
    const Caso casos[] = {
        {"Tickets de Venta", "Cabecera Tickets de Venta", false, false, true},
        {"Facturas de Venta", "Cabecera Facturas de Venta", false, true, false},
        {"Facturas Rectificativas de Venta", "Cabecera Facturas Rectificativas de Venta", false, false, false},
        {"Notas de Compra", "Cabecera Notas de Compra", false, false, false},
        {"Partes de Trabajo", "Partes de Trabajo", true, false, false},
        {"Recibos de Clientes", "Recibos de Clientes", true, false, false},
        {"Gastos", "Gastos", true, false, false},
    };
    for (const Caso& c : casos) {
        const QString clase = QString::fromUtf8(c.clase);
        EXPECT_EQ(TablaOrigenFormato(clase), QString::fromUtf8(c.tabla)) << c.clase;
        EXPECT_EQ(ClaseSoloCabecera(clase), c.soloCabecera) << c.clase;
        EXPECT_EQ(ClaseConDetalleAlbaranes(clase), c.detalleAlbaranes) << c.clase;
        EXPECT_EQ(ClaseConLongitudDescripcion(clase), c.longitud) << c.clase;
    }
    EXPECT_EQ(ClasesFormatoImpresion().size(), 22);
    // Putting the kinds in a set drops repeats, so 22 here as well means that no kind is listed
    // twice. The range takes begin and end from separate calls, which needs the function to hand
    // back the same list object each time.
    EXPECT_EQ(QSet<QString>(ClasesFormatoImpresion().begin(), ClasesFormatoImpresion().end()).size(), 22);
}

TEST(ValoresFormato, TheListsTheDesignerOffers)
{
    // Order and spelling are both compared, capitals included: "Azul Claro" has a capital C while
    // the other light colours are written with a small one. Changing either breaks this test.
    EXPECT_EQ(NombresColoresImpresion(),
              QStringList({"Negro", "Azul", "Verde", "Aguamarina", "Rojo", "Fucsia", "Amarillo", "Blanco", "Gris",
                           "Azul Claro", "Verde claro", "Aguamarina claro", "Rojo claro", "Fucsia claro",
                           "Amarillo claro", "Blanco brillante"}));
    EXPECT_EQ(kAlineacionesFormato, QStringList({"Izquierda", "Derecha"}));
    // The same order indexes the sections read back from the database: further down, the elements
    // of "Cabecera" are found at 0 and those of "Pie" at 2.
    EXPECT_EQ(kSeccionesFormato, QStringList({"Cabecera", "Detalle", "Pie"}));
}

// ---- a grid line and its element row ------------------------------------------------

QVariant valor(const ValoresFila& fila, const char* columna)
{
    for (const auto& [c, v] : fila)
        if (c == QString::fromUtf8(columna))
            return v;
    // Records a failure without stopping the test. It is needed because the invalid QVariant
    // returned next also counts as null, so a column missing from the row would otherwise pass for
    // one stored as null.
    ADD_FAILURE() << "no column " << columna;
    return {};
}

// Builds a grid line with only the field name filled in. It has to have all kColumnasElemento
// cells, since the tests below write to cells by index, up to 12.
LineaFormato linea(const char* campo)
{
    LineaFormato l;
    l << QString::fromUtf8(campo);
    for (int i = 1; i < kColumnasElemento; ++i)
        l << QString();
    return l;
}

// Linea is the place in the grid counted from 1, blank lines included, and not a count of the rows
// stored. Of four lines with the second and fourth blank, two rows come out, numbered 1 and 3, so
// the gap survives saving.
TEST(FilasElementos, BlankLinesAreSkippedAndTheOthersKeepTheirNumbers)
{
    const std::vector<LineaFormato> lineas = {linea("Nombre Empresa"), linea(""), linea("Texto Fijo"), linea("")};
    const std::vector<ValoresFila> filas = FilasElementos(lineas);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(valor(filas[0], "Linea").toInt(), 1);
    EXPECT_EQ(valor(filas[1], "Linea").toInt(), 3);
    EXPECT_TRUE(FilasElementos({linea("")}).empty());
}

// Follows one cell at a time into its column. Texts are cut to a fixed length (25 for Campo and
// Fuente, 255 for Texto, 10 for Alineacion), decimals are read with a comma and dots as thousands,
// and only the exact text "Si" gives true.
TEST(FilasElementos, EachCellIsStoredAsItsColumnTakesIt)
{
    struct Caso {
        int celda;
        QString texto;
        const char* columna;
        QVariant guardado; // an invalid QVariant: stored as null
    };
    const QString treinta(30, QLatin1Char('c'));
    const QString trescientos(300, QLatin1Char('t'));
    // Bad input differs by column. A coordinate that is blank or unreadable becomes 0, and "--5"
    // becomes 5. For Tamaño a blank is 0, but "abc", "-" and "300" are stored as null. A colour
    // outside the designer's list is kept as typed.
    const Caso casos[] = {
        {0, QStringLiteral("Razon Social Cliente Largo 30"), "Campo", QStringLiteral("Razon Social Cliente Larg")},
        {1, trescientos, "Texto", trescientos.left(255)},
        {2, QStringLiteral("1.500"), "Horizontal", 1500.0},
        {2, QStringLiteral("12,5"), "Horizontal", 12.5},
        {2, QString(), "Horizontal", 0.0},
        {3, QStringLiteral("-"), "Vertical", 0.0},
        {3, QStringLiteral("--5"), "Vertical", 5.0},
        {4, QStringLiteral("Izquierdaaaa"), "Alineacion", QStringLiteral("Izquierdaa")},
        {5, treinta, "Fuente", treinta.left(25)},
        {6, QStringLiteral("12"), "Tamaño", 12},
        {6, QString(), "Tamaño", 0},
        {6, QStringLiteral("300"), "Tamaño", QVariant()},
        {6, QStringLiteral("abc"), "Tamaño", QVariant()},
        {6, QStringLiteral("-"), "Tamaño", QVariant()},
        {7, QStringLiteral("Si"), "Negrita", true},
        {7, QStringLiteral("si"), "Negrita", false},
        {8, QStringLiteral("SI"), "Cursiva", false},
        {9, QString(), "Subrayado", false},
        {10, QStringLiteral("3,25"), "FinHorizontal", 3.25},
        {11, QStringLiteral("x"), "FinVertical", 0.0},
        {12, QStringLiteral("Azul Claro"), "Color", QStringLiteral("Azul Claro")},
        {12, QStringLiteral("color que no existe"), "Color", QStringLiteral("color que no existe")},
    };
    for (const Caso& c : casos) {
        // The field name keeps the line from being skipped as blank, so a row comes out even when
        // the cell under test is empty.
        LineaFormato l = linea("Texto Fijo");
        if (c.celda == 0)
            l[0] = c.texto;
        else
            l[c.celda] = c.texto;
        const std::vector<ValoresFila> filas = FilasElementos({l});
        ASSERT_EQ(filas.size(), 1u);
        const QVariant v = valor(filas[0], c.columna);
        // Nulls are asked for by isNull() and doubles compared with a tolerance for rounding;
        // everything else must be equal as a QVariant. The order matters, as an invalid expected
        // value has no type to look at.
        if (!c.guardado.isValid())
            EXPECT_TRUE(v.isNull()) << c.columna << " " << c.texto.toStdString();
        else if (c.guardado.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(v.toDouble(), c.guardado.toDouble()) << c.columna << " " << c.texto.toStdString();
        else
            EXPECT_EQ(v, c.guardado) << c.columna << " " << c.texto.toStdString() << " gave "
                                     << v.toString().toStdString();
    }
}

TEST(FormatoGuardado, DescriptionLengthAndQrDefaults)
{
    // When the length applies to the kind it is held between 1 and 40: "0" and blank give 1, "41"
    // and "99" give 40, "12" stays. When it does not apply, 16 is stored whatever the text says.
    const std::tuple<bool, const char*, int> longitudes[] = {
        {true, "0", 1}, {true, "", 1}, {true, "41", 40}, {true, "99", 40}, {true, "12", 12}, {false, "12", 16},
        {false, "", 16},
    };
    for (const auto& [aplica, texto, guardada] : longitudes)
        EXPECT_EQ(LongitudDescripcionAGuardar(aplica, QString::fromUtf8(texto)), guardada) << texto;
    EXPECT_EQ(TextoQr(QVariant(), QStringLiteral("35")), QStringLiteral("35"));
    // A stored 0 is a value and is shown as "0"; only a null takes the default text.
    EXPECT_EQ(TextoQr(QVariant(0), QStringLiteral("35")), QStringLiteral("0"));
    EXPECT_EQ(TextoQr(QVariant(12), QStringLiteral("35")), QStringLiteral("12"));
}

// The text is read as a number and written back with a decimal comma and dots for thousands:
// "12,50" loses its last zero, "1500" becomes "1.500", and blank, "-" or letters become "0". The
// sign is kept.
TEST(FormatoGuardado, NumbersAreShownAgainAsTheyAreRead)
{
    const std::pair<const char*, const char*> casos[] = {
        {"12,50", "12,5"}, {"", "0"}, {"-", "0"}, {"1500", "1.500"}, {"abc", "0"}, {"-2,25", "-2,25"},
    };
    for (const auto& [texto, normal] : casos)
        EXPECT_EQ(NumeroNormalizado(QString::fromUtf8(texto)), QString::fromUtf8(normal)) << texto;
}

// ---- against a company database ---------------------------------------------------

class FormatosGuardados : public pruebas::ConEmpresa {
protected:
    // Stores one element of a format with the least it needs, as a "Texto Fijo". Columns not named
    // in mas are left out of the insert, which is how the tests obtain elements with values never
    // set.
    void elemento(qint32 codigo, const char* ubicacion, int linea, const QVariantMap& mas = {})
    {
        QVariantMap v{{QStringLiteral("Codigo"), codigo},
                      {QStringLiteral("Ubicacion"), QString::fromUtf8(ubicacion)},
                      {QStringLiteral("Linea"), linea},
                      {QStringLiteral("Campo"), QStringLiteral("Texto Fijo")}};
        // Inserted last on purpose: a key already in the map is replaced, so a test can give its
        // own Campo, for instance "Total".
        v.insert(mas);
        empresa->insertar(kTablaCamposImpresion, v);
    }
};

TEST_F(FormatosGuardados, AStoredElementShowsItsThirteenTexts)
{
    empresa->insertar(kTablaFormatosImpresion, {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Descripcion"), "F"}});
    elemento(3, "Pie", 7,
             {{QStringLiteral("Campo"), QStringLiteral("Total")}, {QStringLiteral("Texto"), QString()},
              {QStringLiteral("Horizontal"), 1500.0}, {QStringLiteral("Vertical"), 2.5},
              {QStringLiteral("Alineacion"), QStringLiteral("Derecha")}, {QStringLiteral("Fuente"), QStringLiteral("Arial")},
              {QStringLiteral("Tamaño"), 10}, {QStringLiteral("Negrita"), true}, {QStringLiteral("Cursiva"), false},
              {QStringLiteral("FinHorizontal"), 0.0}, {QStringLiteral("Color"), QString()}});
    elemento(3, "Pie", 2, {{QStringLiteral("Color"), QStringLiteral("Rojo")}});
    elemento(3, "Cabecera", 1);
    const LineasSecciones l = LeerLineasFormato(empresa->bd(), 3);
    ASSERT_EQ(l[0].size(), 1u);
    EXPECT_TRUE(l[1].empty());
    ASSERT_EQ(l[2].size(), 2u);
    EXPECT_EQ(l[2][0].at(12), QStringLiteral("Rojo")); // Linea 2 before Linea 7
    // Subrayado and FinVertical were not given, and show as blanks rather than "No" or "0";
    // FinHorizontal was stored as 0 and shows "0". An empty colour is shown as "Negro".
    EXPECT_EQ(l[2][1], QStringList({"Total", "", "1.500", "2,5", "Derecha", "Arial", "10", "Si", "No", "", "0", "",
                                    "Negro"}));
}

// The content is a text that can be compared to tell whether a stored format has changed. It is
// empty as an optional when the format does not exist, and covers both the format's row and its
// elements.
TEST_F(FormatosGuardados, WhatIsStoredChangesWithAnyValueOfTheFormatOrItsElements)
{
    EXPECT_FALSE(ContenidoFormatoGuardado(empresa->bd(), 4).has_value());
    empresa->insertar(kTablaFormatosImpresion, {{QStringLiteral("Codigo"), 4}, {QStringLiteral("Descripcion"), "F"}});
    elemento(4, "Cabecera", 1);
    const std::optional<QString> antes = ContenidoFormatoGuardado(empresa->bd(), 4);
    ASSERT_TRUE(antes.has_value());
    // Two reads with nothing changed in between must give the same text, or the comparisons below
    // would prove nothing.
    EXPECT_EQ(ContenidoFormatoGuardado(empresa->bd(), 4), antes);
    empresa->bd().Execute(QStringLiteral("UPDATE [Campos Impresion Documentos] SET [Negrita]=True WHERE [Codigo]=4"));
    const std::optional<QString> estilo = ContenidoFormatoGuardado(empresa->bd(), 4);
    EXPECT_NE(estilo, antes);
    empresa->bd().Execute(QStringLiteral("UPDATE [Formatos Impresion Documentos] SET [urlQrSize]=100 WHERE [Codigo]=4"));
    // Compared with the text taken after the first update, not with the original one, which
    // already differs because of Negrita and would hide a format row left out of the content.
    EXPECT_NE(ContenidoFormatoGuardado(empresa->bd(), 4), estilo);
}

// The last document is the one with the highest number, not the latest inserted: 7, 31 and 12 go
// in, in that order, and 31 is the sample. An existing table with no rows gives no number instead
// of an error.
TEST_F(FormatosGuardados, TheSampleIsTheLastDocumentOfTheKindsTable)
{
    const QString rectificativas = QStringLiteral("Cabecera Facturas Rectificativas de Venta");
    EXPECT_FALSE(NumeroMuestraFormato(empresa->bd(), QStringLiteral("Facturas Rectificativas de Venta")).has_value());
    for (int n : {7, 31, 12})
        empresa->insertar(rectificativas, {{QStringLiteral("Numero"), n}});
    EXPECT_EQ(NumeroMuestraFormato(empresa->bd(), QStringLiteral("Facturas Rectificativas de Venta")), 31);
    // A kind that is not a document reads the table of its own name.
    empresa->insertar(QStringLiteral("Recibos de Clientes"), {{QStringLiteral("Numero Recibo"), 5}});
    // The number's column is called "Numero Recibo" in this table and not "Numero", so the
    // function cannot rely on one column name for all kinds.
    EXPECT_EQ(NumeroMuestraFormato(empresa->bd(), QStringLiteral("Recibos de Clientes")), 5);
    // The work parts' table is never created: the read fails and says so.
    EXPECT_THROW(NumeroMuestraFormato(empresa->bd(), QStringLiteral("Partes de Trabajo")), std::exception);
}

// Columns come in the order of the table, which is the order the picker lists them in. For the
// rectifying sales invoices the first two are the same "Numero" and "Fecha" that the picker tests
// above pass in by hand.
TEST_F(FormatosGuardados, ThePickersColumnsComeFromTheKindsTableWhenThereIsOne)
{
    const QStringList recibos = ColumnasTablaOrigen(empresa->bd(), QStringLiteral("Recibos de Clientes"));
    ASSERT_GE(recibos.size(), 3);
    EXPECT_EQ(recibos.mid(0, 3), QStringList({"Numero Recibo", "Factura", "Orden"}));
    EXPECT_EQ(ColumnasTablaOrigen(empresa->bd(), QStringLiteral("Facturas Rectificativas de Venta")).mid(0, 2),
              QStringList({"Numero", "Fecha"}));
    // The work parts' table is never created: the picker then offers the catalogue alone.
    EXPECT_TRUE(ColumnasTablaOrigen(empresa->bd(), QStringLiteral("Partes de Trabajo")).isEmpty());
}

} // namespace
