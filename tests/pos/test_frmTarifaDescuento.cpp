// The picker of an article's prices, discounts and sizes: the rows of each
// list, the row selected in advance, the choice and the cancel, the sort by
// a column, and references that hold quotes.

#include "ApoyoPos.h"
#include "pos/ventanas/frmTarifaDescuento.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// The apostrophe is deliberate: pasted unescaped into a query it would end the text early, so
// every test that finds this article also shows that such references work.
const QString RefTinte = QStringLiteral("O'BRIEN-1");

// Fixture for the picker. It stores one article with nine prices, three sizes and discount type 4,
// another with no sizes and type 8, and a discount grid whose values tell which field they came
// from. The helpers open the window for one of its three lists and turn its rows into text that
// can be compared.
class TarifaDescuento : public pruebas::ConPuntoVenta {
protected:
    void SetUp() override
    {
        ConPuntoVenta::SetUp();
        dao::Database& bd = empresa->bd();
        QVariantMap tinte = {{QStringLiteral("Referencia"), RefTinte},
                             {QStringLiteral("Descripcion"), QStringLiteral("Tinte cobrizo")},
                             {QStringLiteral("Tabla Descuento"), 4}};
        // Price n is simply n, so a row out of place shows at once. PVP 3 is 12.5 instead, to
        // bring decimals into the list.
        for (int n = 1; n <= 9; ++n)
            tinte[QStringLiteral("PVP %1").arg(n)] = n == 3 ? 12.5 : double(n);
        empresa->insertar(QStringLiteral("Articulos"), tinte);
        // Type 8 is outside the five types the list shows, so no row can be selected in advance
        // for this article.
        empresa->insertar(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("CHAMPU")},
                                                        {QStringLiteral("Descripcion"), QStringLiteral("Champú")},
                                                        {QStringLiteral("Tabla Descuento"), 8}});
        // Stored in the order M, L, XL, which is not the order by text, L, M, XL, so the list
        // cannot pass by just keeping the order of the lines.
        const std::tuple<int, const char*, const char*, double, const char*> tallas[] = {
            {1, "M", "Rojo", 3, ""}, {2, "L", "Azul", 1.5, "Última"}, {3, "XL", "Rojo", 0, ""}};
        for (const auto& [linea, talla, color, cantidad, notas] : tallas)
            empresa->insertar(QStringLiteral("Articulos por Tallas"),
                              {{QStringLiteral("Articulo"), RefTinte},
                               {QStringLiteral("Linea"), linea},
                               {QStringLiteral("Talla"), QLatin1String(talla)},
                               {QStringLiteral("Color"), QLatin1String(color)},
                               {QStringLiteral("Cantidad"), cantidad},
                               {QStringLiteral("Notas"), QString::fromUtf8(notas)}});
        // The discount grid: field Cgn holds g * 10 + n, plus a half.
        QStringList campos, valores;
        QVariantList datos;
        // One row of 100 fields. Name, placeholder and value are added in the same step because
        // the values are matched to the fields by position. For example, g = 7 and n = 4 give C74
        // = 74.5, the discount of table 7 for type 4.
        for (int g = 0; g <= 9; ++g)
            for (int n = 0; n <= 9; ++n) {
                campos << QStringLiteral("[C%1%2] DOUBLE").arg(g).arg(n);
                valores << QStringLiteral("?");
                datos << g * 10 + n + 0.5;
            }
        // Any table of that name is replaced, since the insert below needs exactly these 100
        // fields in this order.
        if (bd.existeTabla(QStringLiteral("Tabla Descuentos")))
            bd.Execute(QStringLiteral("DROP TABLE [Tabla Descuentos]"));
        bd.Execute(QStringLiteral("CREATE TABLE [Tabla Descuentos] (") + campos.join(QLatin1Char(',')) +
                   QLatin1Char(')'));
        bd.Execute(QStringLiteral("INSERT INTO [Tabla Descuentos] VALUES (") + valores.join(QLatin1Char(',')) +
                       QLatin1Char(')'),
                   datos);
        // Customer 25 reads table 7. Customer 37 has table 0, for which the picker falls back to
        // table 1.
        bd.Execute(QStringLiteral("UPDATE [Clientes] SET [Tabla Descuento]=7 WHERE [Codigo]=25"));
        bd.Execute(QStringLiteral("UPDATE [Clientes] SET [Tabla Descuento]=0 WHERE [Codigo]=37"));
    }
    // The fields are set before show(), as the rows are expected to be loaded by the time this
    // returns. The default customer 0 stands for no customer, and the discounts then come from
    // table 1.
    std::unique_ptr<frmTarifaDescuento> abrir(const char* modelo, const QString& ref, qint32 cliente = 0)
    {
        auto v = std::make_unique<frmTarifaDescuento>();
        v->modelo = QLatin1String(modelo);
        v->RefArticulo = ref;
        v->CodCliente = cliente;
        v->show();
        return v;
    }
    // One text per row with the cells joined by bars. Empty cells still count: a size without
    // notes ends in a bar, as in \"M|Rojo|3,00|\".
    static QStringList filas(const frmTarifaDescuento& v)
    {
        QStringList r;
        for (int i = 0; i < v.lvRegistros->topLevelItemCount(); ++i) {
            QStringList celdas;
            for (int c = 0; c < v.lvRegistros->columnCount(); ++c)
                celdas << v.lvRegistros->topLevelItem(i)->text(c);
            r << celdas.join(QLatin1Char('|'));
        }
        return r;
    }
    // First cell of the current row, or an empty text when there is none, so both outcomes can be
    // compared in the same way.
    static QString seleccionada(const frmTarifaDescuento& v)
    {
        const QTreeWidgetItem* i = v.lvRegistros->currentItem();
        return i ? i->text(0) : QString();
    }
};

TEST_F(TarifaDescuento, FilasDeCadaLista)
{
    // One list to open, by modelo, article and customer, with the title, headings, rows and
    // selected row it must show.
    struct Caso {
        const char* nombre;
        const char* modelo;
        QString ref;
        qint32 cliente;
        QString titulo;
        QStringList columnas;
        QStringList filas;
        QString seleccionada;
    };
    const QStringList precios = {"PVP 1|1,00", "PVP 2|2,00", "PVP 3|12,50", "PVP 4|4,00", "PVP 5|5,00",
                                 "PVP 6|6,00", "PVP 7|7,00", "PVP 8|8,00", "PVP 9|9,00"};
    // Discounts are traced through the grid: customer 25 and type 1 give C71, shown as 71,50, and
    // table 0 gives C11, shown as 11,50. The row of the article's type, 4, is selected in advance.
    // The last reference would match every article if its quotes were read as part of the query;
    // it has to be taken as plain text and not found.
    const Caso casos[] = {
        {"precios", "1", RefTinte, 0, QStringLiteral("Tarifa del artículo O'BRIEN-1 - Tinte cobrizo"),
         {QStringLiteral("Tarifa"), QStringLiteral("Precio")}, precios, QString()},
        {"descuentos_de_la_tabla_7", "2", RefTinte, 25, QStringLiteral("Descuentos del artículo O'BRIEN-1 - Tinte cobrizo"),
         {QStringLiteral("Tipo"), QStringLiteral("% Descuento")},
         {"1|71,50", "2|72,50", "3|73,50", "4|74,50", "5|75,50"}, QStringLiteral("4")},
        {"tabla_0_lee_la_tabla_1", "2", RefTinte, 37, QStringLiteral("Descuentos del artículo O'BRIEN-1 - Tinte cobrizo"),
         {QStringLiteral("Tipo"), QStringLiteral("% Descuento")},
         {"1|11,50", "2|12,50", "3|13,50", "4|14,50", "5|15,50"}, QStringLiteral("4")},
        {"tipo_8_sin_fila_elegida", "2", QStringLiteral("CHAMPU"), 0, QString::fromUtf8("Descuentos del artículo CHAMPU - Champú"),
         {QStringLiteral("Tipo"), QStringLiteral("% Descuento")},
         {"1|11,50", "2|12,50", "3|13,50", "4|14,50", "5|15,50"}, QString()},
        {"tallas_por_texto_de_la_talla", "3", RefTinte, 0,
         QStringLiteral("Tallas y Colores del artículo O'BRIEN-1 - Tinte cobrizo"),
         {QStringLiteral("Talla"), QStringLiteral("Color"), QStringLiteral("Cantidad"), QStringLiteral("Notas")},
         {QString::fromUtf8("L|Azul|1,50|Última"), "M|Rojo|3,00|", "XL|Rojo|0,00|"}, QString()},
        {"articulo_sin_tallas", "3", QStringLiteral("CHAMPU"), 0, QString::fromUtf8("Tallas y Colores del artículo CHAMPU - Champú"),
         {QStringLiteral("Talla"), QStringLiteral("Color"), QStringLiteral("Cantidad"), QStringLiteral("Notas")},
         {"[Ninguno]|||"}, QString()},
        {"articulo_que_no_existe", "1", QStringLiteral("X' OR '1'='1"), 0,
         QString::fromUtf8("Tarifa del artículo X' OR '1'='1 -  ¡¡ NO EXISTE !! "),
         {QStringLiteral("Tarifa"), QStringLiteral("Precio")}, {"[Ninguno]|"}, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto v = abrir(c.modelo, c.ref, c.cliente);
        EXPECT_EQ(v->windowTitle(), c.titulo);
        QStringList columnas;
        for (int i = 0; i < v->lvRegistros->columnCount(); ++i)
            columnas << v->lvRegistros->headerItem()->text(i);
        EXPECT_EQ(columnas, c.columnas);
        EXPECT_EQ(filas(*v), c.filas);
        EXPECT_EQ(seleccionada(*v), c.seleccionada);
        // An article that does not exist or has no sizes is shown in the title or the rows, never
        // by a message.
        EXPECT_TRUE(dialogos().textos().isEmpty());
    }
}

TEST_F(TarifaDescuento, DescuentosConLaTablaDelProveedor)
{
    // The supplier has the same code, 25, as a customer whose table is 7. Rows starting at 31,50
    // and not 71,50 therefore prove that the supplier's table 3 was read.
    empresa->insertar(QStringLiteral("Proveedores"),
                      {{QStringLiteral("Codigo"), 25}, {QStringLiteral("Tabla Descuento"), 3}});
    auto v = std::make_unique<frmTarifaDescuento>();
    v->modelo = QStringLiteral("2");
    v->RefArticulo = RefTinte;
    v->CodCliente = 25;
    // The flag must be set before show(), like the other fields, which is why the window is built
    // here and not through abrir.
    v->CodigoProveedor = true;
    v->show();
    EXPECT_EQ(filas(*v), (QStringList{"1|31,50", "2|32,50", "3|33,50", "4|34,50", "5|35,50"}));
}

TEST_F(TarifaDescuento, ElegirYCancelar)
{
    {
        auto v = abrir("1", RefTinte);
        // Index 2 is the third row, PVP 3, the one price with decimals, and its text is returned
        // just as the list shows it.
        v->lvRegistros->setCurrentItem(v->lvRegistros->topLevelItem(2));
        QTest::keyClick(v->lvRegistros, Qt::Key_Return);
        EXPECT_TRUE(v->Eleccion);
        EXPECT_EQ(v->Resultado1, QStringLiteral("PVP 3"));
        EXPECT_EQ(v->Resultado2, QStringLiteral("12,50"));
        EXPECT_FALSE(v->isVisible());
    }
    {
        // The article's own discount type is chosen by Enter at once.
        auto v = abrir("2", RefTinte, 25);
        // No row is picked first: the key acts on the one selected in advance.
        QTest::keyClick(v->lvRegistros, Qt::Key_Return);
        EXPECT_TRUE(v->Eleccion);
        EXPECT_EQ(v->Resultado1, QStringLiteral("4"));
        EXPECT_EQ(v->Resultado2, QStringLiteral("74,50"));
    }
    {
        // With no sizes the only row is \"[Ninguno]\". Choosing it counts as a choice, but both
        // results stay empty, so the caller never receives the placeholder as if it were a size.
        auto v = abrir("3", QStringLiteral("CHAMPU"));
        v->lvRegistros->setCurrentItem(v->lvRegistros->topLevelItem(0));
        v->btnSeleccionar->click();
        EXPECT_TRUE(v->Eleccion);
        EXPECT_EQ(v->Resultado1, QString());
        EXPECT_EQ(v->Resultado2, QString());
    }
    {
        auto v = abrir("1", RefTinte);
        // A row is made current first, to show that Escape returns nothing even when there is
        // something to return.
        v->lvRegistros->setCurrentItem(v->lvRegistros->topLevelItem(0));
        QTest::keyClick(v->lvRegistros, Qt::Key_Escape);
        EXPECT_FALSE(v->Eleccion);
        EXPECT_EQ(v->Resultado1, QString());
        EXPECT_FALSE(v->isVisible());
    }
    auto v = abrir("1", RefTinte);
    // Closing the window by other means counts as a cancel too.
    v->close();
    EXPECT_FALSE(v->Eleccion);
    EXPECT_EQ(v->Resultado1, QString());
}

TEST_F(TarifaDescuento, OrdenPorColumnaYRecargaConF5)
{
    auto v = abrir("3", RefTinte);
    // Only size and colour, which are enough to tell the rows apart in the sort checks.
    auto primeraColumna = [&] {
        QStringList r;
        for (const QString& f : filas(*v))
            r << f.section(QLatin1Char('|'), 0, 1);
        return r;
    };
    // Clicks the middle of a heading with the mouse. The event goes to the header's viewport, the
    // part that receives mouse input, and the column's position is asked for in viewport
    // coordinates.
    auto clicCabecera = [&](int columna) {
        QHeaderView* h = v->lvRegistros->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(columna) + h->sectionSize(columna) / 2, h->height() / 2));
    };
    // The list opens sorted upwards by its first column, so the first click on that column already
    // reverses it, and the next one turns it back.
    clicCabecera(0);
    EXPECT_EQ(primeraColumna(), (QStringList{"XL|Rojo", "M|Rojo", "L|Azul"}));
    clicCabecera(0);
    EXPECT_EQ(primeraColumna(), (QStringList{"L|Azul", "M|Rojo", "XL|Rojo"}));
    // A click on a different column starts upwards again, whatever the direction of the last one:
    // Azul comes before Rojo.
    clicCabecera(1);
    EXPECT_EQ(v->ColumnaOrden(), 1);
    EXPECT_FALSE(v->OrdenDescendente());
    EXPECT_EQ(primeraColumna().first(), QStringLiteral("L|Azul"));
    clicCabecera(1);
    // Two sizes are Rojo and tie for first place, so only the colour is checked and not which of
    // the two leads.
    EXPECT_EQ(primeraColumna().first().section(QLatin1Char('|'), 1), QStringLiteral("Rojo"));
    // F5 loads the rows again and keeps the chosen sort.
    empresa->insertar(QStringLiteral("Articulos por Tallas"), {{QStringLiteral("Articulo"), RefTinte},
                                                               {QStringLiteral("Linea"), 4},
                                                               {QStringLiteral("Talla"), QStringLiteral("S")},
                                                               {QStringLiteral("Color"), QStringLiteral("Verde")}});
    QTest::keyClick(v->lvRegistros, Qt::Key_F5);
    EXPECT_EQ(filas(*v).size(), 4);
    // The sort was left on colour, downwards, and Verde comes after Rojo, so the new row must
    // lead. Without the kept sort, L would be first.
    EXPECT_EQ(primeraColumna().first(), QStringLiteral("S|Verde"));
}

// A grid that cannot be read is told and leaves nothing to choose: no
// "[Ninguno]" stands in for its discounts, so no line is priced without
// them; only Cancel is left.
TEST_F(TarifaDescuento, RejillaDeDescuentosQueFalta)
{
    // Removed before the window opens, so the failure happens while its rows are being loaded.
    empresa->bd().Execute(QStringLiteral("DROP TABLE [Tabla Descuentos]"));
    dialogos().responder(Respuesta::Aceptar);
    auto v = abrir("2", RefTinte, 25);
    // An ASSERT, because the next line reads the first message and there would be none to read if
    // nothing had been shown.
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Se ha producido el error")));
    EXPECT_TRUE(filas(*v).isEmpty());
    EXPECT_FALSE(v->btnSeleccionar->isEnabled());
    v->on_btnSeleccionar_clicked(); // the Enter key's way in
    EXPECT_FALSE(v->Eleccion);
    // The refused choice must not close the window either, or the caller would take it for
    // finished.
    EXPECT_TRUE(v->isVisible());
}

} // namespace
