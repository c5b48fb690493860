// The figures of a shown document: its lines read into the line model by
// their numbers without losing one, shown in the document's currency, typed
// back as values; a delivery note shown under its reference line without
// becoming lines of the document; and list columns that show a code with
// its name and a legal series with its number.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "printing/modLineasAlbaran.h"

#include <QFont>
#include "ui/ModeloDocumento.h"
#include "ui/ModeloListaFichero.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Drives the line model and the list model against a test company's database, from stored rows to
// the texts a grid shows. The fixture sets the model's columns and currency, linea() stores lines
// of document 7, and cargar() reads them back, so a test stores its lines before loading. Further
// tests fold delivery notes into the grid and check which rows still count as lines of the
// document. The last two use the same database but fill a ModeloListaFichero instead.
const QString kLineas = QStringLiteral("Lineas Presupuestos de Venta");

// Returns the columns in a fixed order that the tests rely on by index: 0 is the article, 2 the
// quantity, 3 the price and 5 the amount. Moving a column means changing those indexes and the
// expected rows.
std::vector<ColumnaLinea> columnas()
{
    using P = PapelColumna;
    using F = FormatoCampo;
    // Importe has no field name because it is not read from the table: the model works it out from
    // quantity, price and discount. The other columns name the field they are read from.
    return {{QStringLiteral("Artículo"), 1300, true, P::Articulo, F::Texto, QStringLiteral("Articulo")},
            {QStringLiteral("Descripción"), 3000, true, P::Descripcion, F::Texto, QStringLiteral("Descripcion")},
            {QStringLiteral("Cantidad"), 800, false, P::Cantidad, F::Cantidad, QStringLiteral("Cantidad")},
            {QStringLiteral("Precio"), 950, false, P::Precio, F::Moneda, QStringLiteral("Precio")},
            {QStringLiteral("Dto."), 600, false, P::Descuento, F::Descuento, QStringLiteral("Descuento")},
            {QStringLiteral("Importe"), 1000, false, P::Importe, F::Moneda, QString()},
            {QStringLiteral("IVA"), 400, false, P::IVA, F::Plano, QStringLiteral("IVA")},
            {QStringLiteral("RE"), 400, false, P::RE, F::Plano, QStringLiteral("RE")}};
}

class ModeloDocumento : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since it prepares the company that linea() and
        // cargar() use.
        ConEmpresa::SetUp();
        aj.NumDecimalesEuros = 2;
        aj.NumDecimalesPesetas = 0;
        aj.NumDecimalesDescuento = 2;
        modelo.fijarColumnas(columnas());
        // Currency 2 shows two decimals and currency 1 none, following the decimals set above for
        // euros and pesetas.
        modelo.fijarMoneda(2, aj);
    }
    // Stores one line of document 7 with fixed rates, 21 for VAT and 5.2 for the surcharge. The
    // description is not stored, so its column shows empty in the expected rows.
    void linea(int numero, const QString& articulo, double cantidad, double precio, double dto = 0)
    {
        empresa->insertar(kLineas, {{QStringLiteral("Numero"), 7},
                                    {QStringLiteral("Linea"), numero},
                                    {QStringLiteral("Articulo"), articulo},
                                    {QStringLiteral("Cantidad"), cantidad},
                                    {QStringLiteral("Precio"), precio},
                                    {QStringLiteral("Descuento"), dto},
                                    {QStringLiteral("IVA"), 21},
                                    {QStringLiteral("RE"), 5.2}});
    }
    // Reads the lines of document 7 in the order of their numbers. The order matters when a number
    // has no row of its own, because that line goes after those already read.
    void cargar()
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT * FROM [") + kLineas + QStringLiteral("] WHERE [Numero]=7 ORDER BY [Linea]"));
        modelo.cargar(rs);
    }
    // Gives a whole row as the texts the grid shows, already formatted. valor() is used instead
    // where a test needs the value behind the text.
    QStringList fila(int f) const
    {
        QStringList r;
        for (int c = 0; c < modelo.columnCount(); ++c)
            r << modelo.index(f, c).data().toString();
        return r;
    }
    AjustesImportes aj;
    ModeloLineasDocumento modelo;
};

TEST_F(ModeloDocumento, EachLineGoesToTheRowOfItsNumberAndNoneIsLeftOut)
{
    linea(1, QStringLiteral("A"), 1, 10);
    linea(2, QStringLiteral("B"), 1, 20);
    linea(5, QStringLiteral("E"), 1, 50);
    cargar();
    ASSERT_EQ(modelo.rowCount(), 5);
    EXPECT_EQ(modelo.index(1, 0).data().toString(), QStringLiteral("B"));
    EXPECT_TRUE(modelo.filaVacia(2));
    EXPECT_TRUE(modelo.filaVacia(3));
    EXPECT_EQ(modelo.index(4, 0).data().toString(), QStringLiteral("E"));
    double neto = 0;
    for (const LineaTotales& l : modelo.lineasTotales())
        neto += l.Cantidad * l.Precio;
    EXPECT_DOUBLE_EQ(neto, 80);
}

TEST_F(ModeloDocumento, ANumberOutOfReachFollowsTheLinesBeforeIt)
{
    linea(0, QStringLiteral("CERO"), 1, 1);
    linea(1, QStringLiteral("A"), 1, 10);
    linea(40000, QStringLiteral("LEJOS"), 1, 5);
    cargar();
    ASSERT_EQ(modelo.rowCount(), 3);
    EXPECT_EQ(modelo.index(0, 0).data().toString(), QStringLiteral("CERO"));
    EXPECT_EQ(modelo.index(1, 0).data().toString(), QStringLiteral("A"));
    EXPECT_EQ(modelo.index(2, 0).data().toString(), QStringLiteral("LEJOS"));
}

TEST_F(ModeloDocumento, FiguresShowInTheDocumentsCurrencyAndTheAmountFollowsThem)
{
    linea(1, QStringLiteral("TINTE"), 3, 8.95, 10);
    cargar();
    // 3 × 8.95 = 26.85, less 10 %: 24.165.
    EXPECT_EQ(fila(0), QStringList({"TINTE", "", "3,00", "8,95", "10,00", "24,17", "21", "5,2"}));
    // Changing the currency formats and recalculates the loaded lines without reading them again.
    // The amount comes from the rounded price, 9, and not from 8.95.
    modelo.fijarMoneda(1, aj);
    // In pesetas the price has no decimals: 3 × 9 less 10 % is 24.3.
    EXPECT_EQ(fila(0), QStringList({"TINTE", "", "3,00", "9", "10,00", "24", "21", "5,2"}));
    modelo.fijarMoneda(2, aj);
    // Typed text follows the Spanish form, with a dot for thousands and a comma for decimals, so
    // "1.234,5" is stored as 1234.5. The amount follows at once: 3 × 1234.5 = 3703.5, less 10 % is
    // 3333.15.
    EXPECT_TRUE(modelo.setData(modelo.index(0, 3), QStringLiteral("1.234,5")));
    EXPECT_DOUBLE_EQ(modelo.valor(0, 3).toDouble(), 1234.5);
    // 3 × 1234.50 less 10 %.
    EXPECT_EQ(modelo.index(0, 5).data().toString(), QStringLiteral("3.333,15"));
    // The amount is calculated, so typing over it is refused.
    EXPECT_FALSE(modelo.setData(modelo.index(0, 5), QStringLiteral("1")));
}

TEST_F(ModeloDocumento, TheGridAlwaysKeepsOneRow)
{
    // No line was stored, so the load finds nothing and the model supplies a blank row for the
    // user to type in.
    cargar();
    ASSERT_EQ(modelo.rowCount(), 1);
    EXPECT_EQ(fila(0), QStringList({"", "", "", "", "", "", "", ""}));
    modelo.setData(modelo.index(0, 0), QStringLiteral("X"));
    // Removing the last row leaves a blank one in its place, so the count stays at 1 but the "X"
    // is gone.
    modelo.quitarFila(0);
    EXPECT_EQ(modelo.rowCount(), 1);
    EXPECT_TRUE(modelo.filaVacia(0));
}

// Delivery note 2400001 (05-03-2024, in pesetas) with two lines and note
// 2400002 with none; a document of one line, a reference to each note, a
// reference to a note that does not exist, and a line of its own numbered 6
// (line 5 is missing).
TEST_F(ModeloDocumento, ADeliveryNoteShowsUnderItsReferenceAndStaysOneLine)
{
    const QString albaranes = QStringLiteral("Albaranes de Venta");
    // This note is in currency 1 while the document is in currency 2, so the test can tell which
    // of the two formats the note's lines.
    empresa->insertar(QStringLiteral("Cabecera Albaranes de Venta"),
                      {{QStringLiteral("Numero"), 2400001}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-05 00:00:00")},
                       {QStringLiteral("Moneda"), 1}});
    empresa->insertar(QStringLiteral("Cabecera Albaranes de Venta"),
                      {{QStringLiteral("Numero"), 2400002}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-06 00:00:00")}});
    for (int n = 1; n <= 2; ++n)
        empresa->insertar(QStringLiteral("Lineas Albaranes de Venta"),
                          {{QStringLiteral("Numero"), 2400001}, {QStringLiteral("Linea"), n},
                           {QStringLiteral("Articulo"), QStringLiteral("N%1").arg(n)},
                           {QStringLiteral("Descripcion"), QStringLiteral("Nota %1").arg(n)},
                           {QStringLiteral("Cantidad"), n}, {QStringLiteral("Precio"), 100.0 * n},
                           {QStringLiteral("IVA"), 21}});
    linea(1, QStringLiteral("PROPIA"), 1, 10);
    // A reference is a stored line whose article is "ALBARAN" followed by the note's number, with
    // quantity and price at zero so that it adds nothing by itself.
    linea(2, QStringLiteral("ALBARAN2400001"), 0, 0);
    linea(3, QStringLiteral("ALBARAN2400002"), 0, 0);
    linea(4, QStringLiteral("ALBARAN2400009"), 0, 0);
    linea(6, QStringLiteral("SEXTA"), 2, 5);
    dao::Recordset rs = empresa->bd().OpenRecordset(
        QStringLiteral("SELECT * FROM [") + kLineas + QStringLiteral("] WHERE [Numero]=7 ORDER BY [Linea]"));
    // The model does not look for notes on its own: the function passed here takes an article,
    // extracts the note's number and reads that note from the sales delivery notes.
    modelo.cargar(rs, [&](const QVariant& articulo) {
        return LeerAlbaranReferenciado(empresa->bd(), albaranes, NumeroAlbaranReferenciado(articulo.toString()));
    });
    using C = ClaseFilaLinea;
    const std::vector<C> clases = {C::Linea, C::Referencia, C::Detalle, C::Detalle, C::Referencia, C::Referencia,
                                   C::Linea, C::Linea};
    ASSERT_EQ(modelo.rowCount(), int(clases.size()));
    for (int f = 0; f < modelo.rowCount(); ++f)
        EXPECT_EQ(modelo.claseFila(f), clases[size_t(f)]) << f;
    // The heading in bold where the description goes; the note's lines in its own currency.
    EXPECT_EQ(fila(1), QStringList({"", "Albarán nº 2400001 del 05-03-2024", "", "", "", "", "", ""}));
    EXPECT_TRUE(modelo.index(1, 1).data(Qt::FontRole).value<QFont>().bold());
    // Price and amount show without decimals, 200 and 2 × 200 = 400, because the note is in
    // currency 1. The surcharge was not stored for the note, and it shows as 0.
    EXPECT_EQ(fila(3), QStringList({"N2", "Nota 2", "2,00", "200", "0,00", "400", "21", "0"}));
    // A note without lines, and one that does not exist, leave their rows empty.
    EXPECT_EQ(fila(4), QStringList({"", "", "", "", "", "", "", ""}));
    EXPECT_EQ(fila(5), QStringList({"", "", "", "", "", "", "", ""}));
    // The missing line 5 leaves its blank row; line 6 follows it.
    EXPECT_TRUE(modelo.filaVacia(6));
    EXPECT_EQ(modelo.index(7, 0).data().toString(), QStringLiteral("SEXTA"));

    // Only the document's own lines are stored and totalled: each reference
    // as its article alone (the engine brings the note's lines through it).
    QStringList guardadas, totalizadas;
    // filaGuardada() leaves out the two detail rows and the blank row, so 8 rows give 5 stored
    // lines. Storing the detail rows would turn the note's lines into lines of the document.
    for (int f = 0; f < modelo.rowCount(); ++f)
        if (modelo.filaGuardada(f))
            guardadas << modelo.valor(f, 0).toString();
    // Each total is written as article/amount. The references give 0 and SEXTA gives 2 × 5 = 10,
    // so the note's amounts are not added here.
    for (const LineaTotales& l : modelo.lineasTotales())
        totalizadas << l.Articulo.toString() + QLatin1Char('/') + QString::number(l.Cantidad * l.Precio);
    EXPECT_EQ(guardadas, QStringList({"PROPIA", "ALBARAN2400001", "ALBARAN2400002", "ALBARAN2400009", "SEXTA"}));
    EXPECT_EQ(totalizadas, QStringList({"PROPIA/10", "ALBARAN2400001/0", "ALBARAN2400002/0", "ALBARAN2400009/0",
                                        "SEXTA/10"}));

    // Nothing of a note is typed over; a note goes away with its reference.
    EXPECT_FALSE(modelo.setData(modelo.index(2, 2), QStringLiteral("9")));
    EXPECT_FALSE(modelo.setData(modelo.index(1, 0), QStringLiteral("X")));
    // A group is its first row and the row after its last. Row 3 belongs to the note that covers
    // rows 1 to 3, which gives (1, 4), and an ordinary line is a group of one, (0, 1).
    EXPECT_EQ(modelo.grupoDeFila(3), std::make_pair(1, 4));
    EXPECT_EQ(modelo.grupoDeFila(0), std::make_pair(0, 1));
    // Removing by a detail row takes the reference and both details, three rows in all, so 8
    // become 5 and the next reference moves up to row 1.
    modelo.quitarGrupo(2);
    ASSERT_EQ(modelo.rowCount(), 5);
    EXPECT_EQ(modelo.claseFila(1), C::Referencia);
    EXPECT_EQ(modelo.valor(1, 0).toString(), QStringLiteral("ALBARAN2400002"));
    // The new row goes in before the reference and can be typed in. The reference moves down to
    // row 2 and keeps its class.
    modelo.insertarFila(1);
    EXPECT_TRUE(modelo.filaEditable(1));
    EXPECT_EQ(modelo.claseFila(2), C::Referencia);
}

TEST_F(ModeloDocumento, AListColumnShowsACodeWithItsNameOrTheMissingMark)
{
    empresa->insertar(QStringLiteral("Clientes"),
                      {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), QStringLiteral("Ana S.L.")}});
    const QString cabecera = QStringLiteral("Cabecera Presupuestos de Venta");
    empresa->insertar(cabecera, {{QStringLiteral("Numero"), 500043}, {QStringLiteral("Cliente"), 1}});
    // Customer 9 is not in the customers table, so this row must show the missing mark beside its
    // code instead of a name.
    empresa->insertar(cabecera, {{QStringLiteral("Numero"), 2600001}, {QStringLiteral("Cliente"), 9}});
    ColumnaFichero cliente{QStringLiteral("Cliente"), QStringLiteral("Cliente"), 2400};
    // With a name table and a name field set, the column shows the stored code followed by the
    // name found for it.
    cliente.tablaNombre = QStringLiteral("Clientes");
    cliente.campoNombre = QStringLiteral("Razon Social");
    ModeloListaFichero lista;
    // The 7 after the width is the number of digits shown: 500043 becomes "0500043".
    lista.fijarColumnas({{QStringLiteral("Num."), QStringLiteral("Numero"), 900, 7}, cliente});
    lista.cargar(empresa->bd(), cabecera, QStringLiteral("Numero"));
    ASSERT_EQ(lista.rowCount(), 2);
    EXPECT_EQ(lista.texto(0, 0), QStringLiteral("0500043"));
    EXPECT_EQ(lista.texto(0, 1), QStringLiteral("1. Ana S.L."));
    EXPECT_EQ(lista.texto(1, 1), QStringLiteral("9.  ¡¡ NO EXISTE !! "));
    // The key is the stored number itself, not the padded text, so it can be used to find the
    // record.
    EXPECT_EQ(lista.clave(1).toInt(), 2600001);
}

TEST_F(ModeloDocumento, AListColumnShowsALegalSeriesWithItsNumberOnlyOnceIssued)
{
    const QString cabecera = QStringLiteral("Cabecera Facturas de Venta");
    // Three cases: series and number both stored, a number with an empty series, and neither
    // stored. Just the first shows as issued; the 7 of the second stays hidden because it has no
    // series.
    empresa->insertar(cabecera, {{QStringLiteral("Numero"), 1}, {QStringLiteral("SerieE"), QStringLiteral("F25")},
                                 {QStringLiteral("NumeroE"), 1234}});
    empresa->insertar(cabecera, {{QStringLiteral("Numero"), 2}, {QStringLiteral("SerieE"), QString()},
                                 {QStringLiteral("NumeroE"), 7}});
    empresa->insertar(cabecera, {{QStringLiteral("Numero"), 3}});
    ColumnaFichero emitida{QStringLiteral("Emitida"), QStringLiteral("SerieE"), 1100};
    // Joins a second field to the column's own, so that "F25" and 1234 show as "F25 - 1234".
    emitida.campoUnido = QStringLiteral("NumeroE");
    // A kind without the column shows it empty.
    ModeloListaFichero lista;
    lista.fijarColumnas({{QStringLiteral("Num."), QStringLiteral("Numero"), 900, 7}, emitida,
                         {QStringLiteral("Vacía"), QString(), 900}});
    lista.cargar(empresa->bd(), cabecera, QStringLiteral("Numero"));
    ASSERT_EQ(lista.rowCount(), 3);
    // Each row is compared as its three column texts joined by bars, so an empty column still
    // shows as nothing between or after them.
    const QStringList esperadas = {"0000001|F25 - 1234|", "0000002||", "0000003||"};
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(lista.texto(f, 0) + QLatin1Char('|') + lista.texto(f, 1) + QLatin1Char('|') + lista.texto(f, 2),
                  esperadas.at(f));
}

} // namespace
