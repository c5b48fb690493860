/*
 * Checks how stock figures move through three functions: one for a size-and-colour row, one for
 * the components of a composite article, and one for a whole document line, which covers both
 * along with the article's own stock. The tests fill tables through the fixture's insert helpers,
 * call the function and read the figures back with SQL. The direction travels as text, "menos" to
 * subtract and "mas" to add. The first two functions report a failure in a dialog, so answers are
 * queued before the call and the recorded questions counted after it; the third throws inside the
 * caller's transaction.
 */
#include "core/ModStock.h"

#include "apoyo/EmpresaPrueba.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Rows are inserted directly, so a test can build states such as a component list under an article
// that is not marked composite.
class Stock : public pruebas::ConEmpresa {
protected:
    // Does not write "No Actualizar Stock"; the tests that depend on that mark insert their own
    // row.
    void articulo(const QString& ref, double stock, bool compuesto = false)
    {
        empresa->insertar(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), ref},
                                                       {QStringLiteral("Stock"), stock},
                                                       {QStringLiteral("Compuesto"), compuesto}});
    }
    // The line number tells apart rows that share size and colour, and cantidad() finds a row by
    // article and line.
    void talla(const QString& art, int linea, const QString& t, const QString& c, double cantidad)
    {
        empresa->insertar(QStringLiteral("Articulos por Tallas"),
                          {{QStringLiteral("Articulo"), art}, {QStringLiteral("Linea"), linea}, {QStringLiteral("Talla"), t},
                           {QStringLiteral("Color"), c}, {QStringLiteral("Cantidad"), cantidad}});
    }
    // The quantity is a QVariant so that a test can store Null in it.
    void componente(const QString& art, int linea, const QString& ref, const QVariant& cantidad)
    {
        empresa->insertar(QStringLiteral("Articulos Compuestos"),
                          {{QStringLiteral("Articulo"), art}, {QStringLiteral("Linea"), linea},
                           {QStringLiteral("Referencia"), ref}, {QStringLiteral("Cantidad"), cantidad}});
    }
    // Gives -999 when no row matches, a figure no test stores, so a missing row is not mistaken
    // for zero stock. A Null field comes back as 0, so a test that cares about Null has to look at
    // the recordset itself.
    double leer(const QString& sql, const QVariantList& p)
    {
        auto rs = empresa->bd().OpenRecordset(sql, p);
        return rs.Eof() ? -999 : rs.value(0).toDouble();
    }
    double stock(const QString& ref)
    {
        return leer(QStringLiteral("SELECT [Stock] FROM [Articulos] WHERE [Referencia]=?"), {ref});
    }
    double cantidad(const QString& art, int linea)
    {
        return leer(QStringLiteral("SELECT [Cantidad] FROM [Articulos por Tallas] WHERE [Articulo]=? AND [Linea]=?"),
                    {art, linea});
    }
};

TEST_F(Stock, TallasMueveLaPrimeraFilaDeEsaTallaYColor)
{
    // Expected quantities of rows 2 and 3 after moving 2 units: "menos" leaves 5 - 2 = 3 in row 2,
    // "mas" leaves 5 + 2 = 7, and XL matches no row, so both stay at 5.
    const struct {
        const char* talla;
        const char* direccion;
        double primera, segunda;
    } casos[] = {
        {"M", "menos", 3, 5}, {"M", "mas", 7, 5}, {"XL", "menos", 5, 5},
    };
    for (const auto& c : casos) {
        // Without this the moves would pile up from one case to the next instead of starting again
        // from 5, 9 and 5.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Articulos por Tallas]"));
        talla(QStringLiteral("BATA"), 2, QStringLiteral("M"), QStringLiteral("Rojo"), 5);
        // Lowest line number and the same size but another colour: it must stay at 9, which shows
        // that colour takes part in the match.
        talla(QStringLiteral("BATA"), 1, QStringLiteral("M"), QStringLiteral("Azul"), 9);
        talla(QStringLiteral("BATA"), 3, QStringLiteral("M"), QStringLiteral("Rojo"), 5);
        ActualizarStockTallas(QStringLiteral("BATA"), 2, QString::fromLatin1(c.talla), QStringLiteral("Rojo"),
                              QString::fromLatin1(c.direccion));
        EXPECT_DOUBLE_EQ(cantidad(QStringLiteral("BATA"), 2), c.primera) << c.talla << c.direccion;
        EXPECT_DOUBLE_EQ(cantidad(QStringLiteral("BATA"), 3), c.segunda) << c.talla << c.direccion;
        EXPECT_DOUBLE_EQ(cantidad(QStringLiteral("BATA"), 1), 9);
    }
    // A size that is not in the table is passed over silently, with no dialog.
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(Stock, UnaTallaConComillasSeBuscaComoTexto)
{
    // An apostrophe in the article and in the size would end a quoted SQL literal early if the
    // values were pasted into the statement. The row has to be found all the same: 5 - 1 = 4.
    talla(QStringLiteral("O'NEIL"), 1, QStringLiteral("L'"), QStringLiteral("Rojo"), 5);
    ActualizarStockTallas(QStringLiteral("O'NEIL"), 1, QStringLiteral("L'"), QStringLiteral("Rojo"), QStringLiteral("menos"));
    EXPECT_DOUBLE_EQ(cantidad(QStringLiteral("O'NEIL"), 1), 4);
}

TEST_F(Stock, CompuestoMueveSusComponentes)
{
    articulo(QStringLiteral("PACK"), 10, true);
    articulo(QStringLiteral("A"), 20);
    articulo(QStringLiteral("B"), 20);
    componente(QStringLiteral("PACK"), 1, QStringLiteral("A"), 2);
    componente(QStringLiteral("PACK"), 2, QStringLiteral("FALTA"), 1);
    componente(QStringLiteral("PACK"), 3, QStringLiteral("B"), 0.5);

    // Units moved are the quantity per pack times 4: A goes 20 - 2 × 4 = 12 and B goes 20 - 0.5 ×
    // 4 = 18. The pack's own stock is not this function's concern and stays at 10.
    ActualizarStockCompuesto(QStringLiteral("PACK"), 4, QStringLiteral("menos"));
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 12);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("B")), 18);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("PACK")), 10);

    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(Stock, UnaDireccionDesconocidaSeRechazaYNoTocaNada)
{
    articulo(QStringLiteral("PACK"), 10, true);
    // A starts with Null stock, so writing any number to it, even 0, would show up as a change.
    empresa->insertar(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("A")},
                                                   {QStringLiteral("Stock"), QVariant()}});
    articulo(QStringLiteral("B"), 20);
    componente(QStringLiteral("PACK"), 1, QStringLiteral("A"), 2);
    componente(QStringLiteral("PACK"), 2, QStringLiteral("B"), 1);
    talla(QStringLiteral("BATA"), 1, QStringLiteral("M"), QStringLiteral("Rojo"), 5);

    // The words are matched with their case, so "Mas" and "MENOS" are refused just like an
    // unrelated word or an empty one.
    for (const char* palabra : {"Mas", "MENOS", "otra", ""}) {
        const QString direccion = QString::fromLatin1(palabra);
        // Clears the questions of the previous word, so the count of 2 below holds in each round;
        // the two answers queued next are one for each call.
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        dialogos().responder(Respuesta::Aceptar);
        ActualizarStockTallas(QStringLiteral("BATA"), 2, QStringLiteral("M"), QStringLiteral("Rojo"), direccion);
        ActualizarStockCompuesto(QStringLiteral("PACK"), 4, direccion);

        // Stops the test here if the count is wrong, as the checks below rely on both calls having
        // been refused.
        ASSERT_EQ(dialogos().preguntas().size(), 2u) << palabra;
        // The message must quote the rejected word as it was given; for the empty word that means
        // two quotation marks side by side.
        for (const PeticionDialogo& p : dialogos().preguntas())
            EXPECT_TRUE(p.texto.contains(QLatin1Char('"') + direccion + QLatin1Char('"'))) << p.texto.toStdString();
        EXPECT_DOUBLE_EQ(cantidad(QStringLiteral("BATA"), 1), 5) << palabra;
        // Read without stock(), which would turn Null into 0 and hide the difference being tested.
        auto rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT [Stock] FROM [Articulos] WHERE [Referencia]='A'"));
        EXPECT_TRUE(rs.value(0).isNull()) << palabra;
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("B")), 20) << palabra;
        EXPECT_DOUBLE_EQ(stock(QStringLiteral("PACK")), 10) << palabra;
    }
}

TEST_F(Stock, UnArticuloNoCompuestoOInexistenteNoMueveNada)
{
    articulo(QStringLiteral("SIMPLE"), 10);
    articulo(QStringLiteral("A"), 20);
    // The component row exists but SIMPLE is not marked composite, so the mark decides and not the
    // presence of components. NADA, below, has no article row at all.
    componente(QStringLiteral("SIMPLE"), 1, QStringLiteral("A"), 2);
    ActualizarStockCompuesto(QStringLiteral("SIMPLE"), 4, QStringLiteral("menos"));
    ActualizarStockCompuesto(QStringLiteral("NADA"), 4, QStringLiteral("menos"));
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 20);
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(Stock, UnFalloAMitadDeshaceTodoElCompuesto)
{
    articulo(QStringLiteral("PACK"), 10, true);
    articulo(QStringLiteral("A"), 20);
    articulo(QStringLiteral("B"), 20);
    componente(QStringLiteral("PACK"), 1, QStringLiteral("A"), 2);
    componente(QStringLiteral("PACK"), 2, QStringLiteral("B"), QVariant()); // no quantity
    // The failure is shown in a single dialog, which needs an answer waiting for it.
    dialogos().responder(Respuesta::Aceptar);

    ActualizarStockCompuesto(QStringLiteral("PACK"), 4, QStringLiteral("menos"));

    EXPECT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 20);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("B")), 20);
}

// One document line's move inside the caller's transaction: the article's
// own stock, its components when composite, and the first row of its size
// and colour, each in place; what keeps no stock moves nothing.
TEST_F(Stock, UnaLineaDeDocumentoMueveArticuloComponentesYTalla)
{
    articulo(QStringLiteral("PACK"), 10, true);
    articulo(QStringLiteral("A"), 20);
    componente(QStringLiteral("PACK"), 1, QStringLiteral("A"), 2);
    articulo(QStringLiteral("BATA"), 8);
    talla(QStringLiteral("BATA"), 2, QStringLiteral("M"), QStringLiteral("Rojo"), 5);
    talla(QStringLiteral("BATA"), 3, QStringLiteral("M"), QStringLiteral("Rojo"), 5);
    // Stored from null strings, while mover passes empty ones; both have to count as "no size, no
    // colour" for this row to be found.
    talla(QStringLiteral("BATA"), 1, QString(), QString(), 4);
    empresa->insertar(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("FIJO")},
                                                   {QStringLiteral("Stock"), 7},
                                                   {QStringLiteral("No Actualizar Stock"), true}});
    // The mark is Null here rather than false, and the stock must still move: 7 - 5 = 2.
    empresa->insertar(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("SINMARCA")},
                                                   {QStringLiteral("Stock"), 7},
                                                   {QStringLiteral("No Actualizar Stock"), QVariant()}});
    dao::Database& bd = empresa->bd();
    // MoverStockArticulo takes the database from its caller, so the call is wrapped in a
    // transaction, as a document being saved would do. An exception passes out through Transaccion
    // to the test.
    const auto mover = [&bd](const char* art, double q, const char* t, const char* c, const char* dir) {
        bd.Transaccion([&] {
            MoverStockArticulo(bd, QString::fromLatin1(art), q, QString::fromLatin1(t), QString::fromLatin1(c),
                               QString::fromLatin1(dir));
        });
    };
    mover("PACK", 3, "", "", "menos");     // 10 - 3; component A 20 - 2 × 3
    mover("BATA", 2, "M", "Rojo", "menos"); // 8 - 2; row 2 of M/Rojo 5 - 2
    mover("BATA", 1, "", "", "mas");       // 6 + 1; the row without size 4 + 1
    mover("BATA", 1, "XL", "Verde", "menos"); // no such row: 7 - 1 only
    mover("FIJO", 5, "", "", "menos");
    mover("SINMARCA", 5, "", "", "menos");
    mover("NOHAY", 5, "", "", "menos");
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("PACK")), 7);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("A")), 14);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("BATA")), 6);
    EXPECT_DOUBLE_EQ(cantidad(QStringLiteral("BATA"), 2), 3);
    EXPECT_DOUBLE_EQ(cantidad(QStringLiteral("BATA"), 3), 5);
    EXPECT_DOUBLE_EQ(cantidad(QStringLiteral("BATA"), 1), 5);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("FIJO")), 7);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("SINMARCA")), 2); // an empty mark is an unset one
    // -999 means there is still no row: moving an unknown article neither creates it nor fails.
    EXPECT_EQ(stock(QStringLiteral("NOHAY")), -999);
    // Here an unknown direction throws instead of opening a dialog, which leaves the caller to
    // undo its transaction. BATA stays at the 6 it had reached, from 8 - 2 + 1 - 1.
    EXPECT_THROW(mover("BATA", 1, "", "", "otra"), std::exception);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("BATA")), 6);
    EXPECT_TRUE(dialogos().preguntas().empty());
}

} // namespace
