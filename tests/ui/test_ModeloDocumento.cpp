// The figures of a shown document: its lines read into the line model by
// their numbers without losing one, shown in the document's currency, typed
// back as values; and a list column that shows a code with its name.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "ui/ModeloDocumento.h"
#include "ui/ModeloListaFichero.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

const QString kLineas = QStringLiteral("Lineas Presupuestos de Venta");

std::vector<ColumnaLinea> columnas()
{
    using P = PapelColumna;
    using F = FormatoCampo;
    return {{QStringLiteral("Artículo"), 1300, true, P::Articulo, F::Texto, QStringLiteral("Articulo")},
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
        ConEmpresa::SetUp();
        aj.NumDecimalesEuros = 2;
        aj.NumDecimalesPesetas = 0;
        aj.NumDecimalesDescuento = 2;
        modelo.fijarColumnas(columnas());
        modelo.fijarMoneda(2, aj);
    }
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
    void cargar()
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT * FROM [") + kLineas + QStringLiteral("] WHERE [Numero]=7 ORDER BY [Linea]"));
        modelo.cargar(rs);
    }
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
    EXPECT_EQ(fila(0), QStringList({"TINTE", "3,00", "8,95", "10,00", "24,17", "21", "5,2"}));
    modelo.fijarMoneda(1, aj);
    // In pesetas the price has no decimals: 3 × 9 less 10 % is 24.3.
    EXPECT_EQ(fila(0), QStringList({"TINTE", "3,00", "9", "10,00", "24", "21", "5,2"}));
    modelo.fijarMoneda(2, aj);
    EXPECT_TRUE(modelo.setData(modelo.index(0, 2), QStringLiteral("1.234,5")));
    EXPECT_DOUBLE_EQ(modelo.valor(0, 2).toDouble(), 1234.5);
    // 3 × 1234.50 less 10 %.
    EXPECT_EQ(modelo.index(0, 4).data().toString(), QStringLiteral("3.333,15"));
    EXPECT_FALSE(modelo.setData(modelo.index(0, 4), QStringLiteral("1")));
}

TEST_F(ModeloDocumento, TheGridAlwaysKeepsOneRow)
{
    cargar();
    ASSERT_EQ(modelo.rowCount(), 1);
    EXPECT_EQ(fila(0), QStringList({"", "", "", "", "", "", ""}));
    modelo.setData(modelo.index(0, 0), QStringLiteral("X"));
    modelo.quitarFila(0);
    EXPECT_EQ(modelo.rowCount(), 1);
    EXPECT_TRUE(modelo.filaVacia(0));
}

TEST_F(ModeloDocumento, AListColumnShowsACodeWithItsNameOrTheMissingMark)
{
    empresa->insertar(QStringLiteral("Clientes"),
                      {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), QStringLiteral("Ana S.L.")}});
    const QString cabecera = QStringLiteral("Cabecera Presupuestos de Venta");
    empresa->insertar(cabecera, {{QStringLiteral("Numero"), 500043}, {QStringLiteral("Cliente"), 1}});
    empresa->insertar(cabecera, {{QStringLiteral("Numero"), 2600001}, {QStringLiteral("Cliente"), 9}});
    ColumnaFichero cliente{QStringLiteral("Cliente"), QStringLiteral("Cliente"), 2400};
    cliente.tablaNombre = QStringLiteral("Clientes");
    cliente.campoNombre = QStringLiteral("Razon Social");
    ModeloListaFichero lista;
    lista.fijarColumnas({{QStringLiteral("Num."), QStringLiteral("Numero"), 900, 7}, cliente});
    lista.cargar(empresa->bd(), cabecera, QStringLiteral("Numero"));
    ASSERT_EQ(lista.rowCount(), 2);
    EXPECT_EQ(lista.texto(0, 0), QStringLiteral("0500043"));
    EXPECT_EQ(lista.texto(0, 1), QStringLiteral("1. Ana S.L."));
    EXPECT_EQ(lista.texto(1, 1), QStringLiteral("9.  ¡¡ NO EXISTE !! "));
    EXPECT_EQ(lista.clave(1).toInt(), 2600001);
}

} // namespace
