// The article list page: each row's family text and price 1 with VAT as the
// record page computes it, the window's order, and header clicks that sort by
// the value (a stock of 10 after one of 9) and turn the order mark.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "masters/ListaArticulos.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Loads three seeded articles into ModeloListaArticulos and checks what the list shows and how it
// orders its rows. SetUp fills the company database with one tax type, one family and the
// articles; a test then builds its own model, calls CargarListaArticulos on that database and
// reads cells back as text through texto or columna. The articles are chosen so that ordering by
// reference, description, stock or price can be told from the order of insertion, and so that A1
// points at a family and a tax type without a row.
class ListaArticulos : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        // Expected texts such as 9,00 and 12,10 rest on these globals, so they are set before the
        // data instead of being left as another test had them.
        MonedaPrincipal = 2;
        NumDecimalesEuros = 2;
        NumDecimalesCantidades = 2;
        empresa->insertar(QStringLiteral("Tipos de Impuestos"),
                          {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("General")},
                           {QStringLiteral("IVA"), 21}});
        empresa->insertar(QStringLiteral("Familias"),
                          {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Tintes")}});
        articulo(QStringLiteral("B2"), QStringLiteral("Champú"), 1, 1, 10, 9, 4.5);
        articulo(QStringLiteral("A1"), QStringLiteral("Tinte rubio"), 7, 9, 10, 10, 3);
        articulo(QStringLiteral("C3"), QStringLiteral("Acondicionador"), 1, 1, 1, 100, 0);
    }

    // The last three arguments are all doubles, so swapping price, stock and purchase price would
    // still compile and only show as wrong cell texts.
    void articulo(const QString& ref, const QString& desc, int familia, int tipo, double pvp, double stock, double compra)
    {
        empresa->insertar(QStringLiteral("Articulos"),
                          {{QStringLiteral("Referencia"), ref},
                           {QStringLiteral("Descripcion"), desc},
                           {QStringLiteral("Familia"), familia},
                           {QStringLiteral("Tipo Impuesto"), tipo},
                           {QStringLiteral("PVP 1"), pvp},
                           {QStringLiteral("Stock"), stock},
                           {QStringLiteral("Ultimo Precio Compra"), compra}});
    }

    // Reads the displayed texts from the first row down, so comparing the result for column 0 with
    // a list of references checks the row order.
    QStringList columna(const ModeloListaArticulos& m, int c)
    {
        QStringList r;
        for (int i = 0; i < m.rowCount(); ++i)
            r << m.texto(i, c);
        return r;
    }
};

} // namespace

TEST_F(ListaArticulos, CadaFilaMuestraFamiliaStockYPrecioConIva)
{
    ModeloListaArticulos m;
    m.CargarListaArticulos(empresa->bd(), false);
    ASSERT_EQ(m.rowCount(), 3);
    const struct {
        const char* nombre;
        int fila;
        QStringList textos;
    } casos[] = {
        // Family 7 and tax type 9 do not exist: the code with the mark, and the price itself.
        {"sin familia ni tipo", 0, {"A1", "Tinte rubio", "7 -  ¡¡ NO EXISTE !! ", "10,00", "3,00", "10,00"}},
        // 10 + 10 × 21 / 100 = 12,10.
        {"con familia y tipo", 1, {"B2", "Champú", "1 - Tintes", "9,00", "4,50", "12,10"}},
        {"precio pequeño", 2, {"C3", "Acondicionador", "1 - Tintes", "100,00", "0,00", "1,21"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QStringList textos;
        // The whole row is compared as one list, so column order counts too, and a new column
        // fails these cases until its text is added to them.
        for (int col = 0; col < ModeloListaArticulos::NumColumnas; ++col)
            textos << m.texto(c.fila, col);
        EXPECT_EQ(textos, c.textos);
    }
    EXPECT_EQ(m.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Precio 1 con IVA"));
}

TEST_F(ListaArticulos, FilasEnElOrdenDeLaVentana)
{
    // Loading with true gives the references in descending order, so B2 is in row 1. The search
    // finds it from lower case b2 and answers -1 for a reference that is not listed.
    ModeloListaArticulos m;
    m.CargarListaArticulos(empresa->bd(), true);
    EXPECT_EQ(columna(m, 0), (QStringList{"C3", "B2", "A1"}));
    EXPECT_EQ(m.filaDeReferencia(QStringLiteral("b2")), 1);
    EXPECT_EQ(m.filaDeReferencia(QStringLiteral("Z9")), -1);
}

TEST_F(ListaArticulos, EmpresaSinArticulosSoloCabeceras)
{
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Articulos]"));
    ModeloListaArticulos m;
    // A loaded list without articles differs from one not loaded yet: both have no rows, but
    // cargada turns true.
    EXPECT_FALSE(m.cargada());
    m.CargarListaArticulos(empresa->bd(), false);
    EXPECT_TRUE(m.cargada());
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 6);
}

TEST_F(ListaArticulos, ClicEnCabeceraOrdenaPorElValorYGiraLaMarca)
{
    // One model goes through all the steps, so each click starts from the column and direction the
    // previous one left. A click on the current column reverses it, and a click on another starts
    // ascending.
    ModeloListaArticulos m;
    m.CargarListaArticulos(empresa->bd(), false);
    const struct {
        const char* nombre;
        int columna;
        Qt::SortOrder orden;
        QStringList referencias;
    } pasos[] = {
        // The reference column starts with the ascending mark.
        {"referencia ya ascendente baja", ModeloListaArticulos::Referencia, Qt::DescendingOrder, {"C3", "B2", "A1"}},
        {"descripcion sube", ModeloListaArticulos::Descripcion, Qt::AscendingOrder, {"C3", "B2", "A1"}},
        {"descripcion otra vez baja", ModeloListaArticulos::Descripcion, Qt::DescendingOrder, {"A1", "B2", "C3"}},
        // 9 < 10 < 100 as numbers, not as texts.
        {"stock por valor", ModeloListaArticulos::Stock, Qt::AscendingOrder, {"B2", "A1", "C3"}},
        {"precio con iva por valor", ModeloListaArticulos::PVP1ConIva, Qt::AscendingOrder, {"C3", "A1", "B2"}},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.nombre);
        m.ordenarPorColumna(p.columna);
        EXPECT_EQ(m.columnaOrden(), p.columna);
        EXPECT_EQ(m.orden(), p.orden);
        EXPECT_EQ(columna(m, 0), p.referencias);
    }
}
