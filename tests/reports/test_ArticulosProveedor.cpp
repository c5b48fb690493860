// The articles of one supplier sold at the point of sale, worked out by
// hand: the range's first and last days in, the days around them out; only
// the first supplier counts; a reference matched exactly; the description
// of the line read last; an article whose sales and refunds add up to zero
// left out of the rows and the totals; the total quantity the exact sum of
// the rows; a supplier without articles and one without sales.

#include "ApoyoListados.h"

#include "reports/ArticulosProveedor.h"

using namespace brv;

namespace {

class ArticulosProveedor : public pruebas::ConListados {
protected:
    void articulo(const char* referencia, int proveedor1, int proveedor2 = 0)
    {
        empresa->insertar("Articulos", {{"Referencia", referencia}, {"Proveedor 1", proveedor1}, {"Proveedor 2", proveedor2}});
    }
    void ticket(int numero, const QDate& fecha,
                const std::vector<std::tuple<const char*, const char*, double, double, double>>& lineas)
    {
        empresa->insertar("Cabecera Tickets de Venta", {{"Numero", numero}, {"Fecha", fecha}});
        int n = 1;
        for (const auto& [art, desc, cantidad, precio, descuento] : lineas)
            empresa->insertar("Lineas Tickets de Venta", {{"Numero", numero},     {"Linea", n++},
                                                          {"Articulo", art},      {"Descripcion", desc},
                                                          {"Cantidad", cantidad}, {"Precio", precio},
                                                          {"Descuento", descuento}});
    }
    QList<QStringList> marzo(int proveedor)
    {
        return RejillaArticulosVendidos(
            ListarArticulosVendidos(empresa->bd(), proveedor, QDate(2025, 3, 1), QDate(2025, 3, 31)));
    }
};

TEST_F(ArticulosProveedor, TheSuppliersArticlesSoldInTheRange)
{
    articulo("A1", 6);
    articulo("A2", 6);
    articulo("A3", 7, 6); // supplier 6 only second
    articulo("A4", 6);
    articulo("A5", 6);
    ticket(1, QDate(2025, 2, 28), {{"A1", "Champú", 5, 10, 0}});
    ticket(2, QDate(2025, 3, 1), {{"A1", "Champú", 1.5, 10, 0}, {"A3", "Acondicionador", 1, 5, 0}, {"a1", "otro", 1, 99, 0}});
    ticket(3, QDate(2025, 3, 15), {{"A4", "Laca", 2, 10, 25}, {"A5", "Cera", 1, 8, 0}});
    ticket(4, QDate(2025, 3, 16), {{"A5", "Cera", -1, 8, 0}});
    ticket(5, QDate(2025, 3, 20), {{"A2", "Mascarilla 2", 0.5, 10, 0}});
    ticket(6, QDate(2025, 3, 31), {{"A2", "Mascarilla", 1, 10, 0}});
    ticket(7, QDate(2025, 4, 1), {{"A2", "Mascarilla", 9, 10, 0}});
    const QList<QStringList> esperada = {
        {"Referencia", "Descripción", "Cantidad", "Base Imponible"},
        {"A1", "Champú", "1,5", "15,00"},
        {"A2", "Mascarilla", "1,5", "15,00"},
        // 2 × 10 less 25 % adds 15.
        {"A4", "Laca", "2", "15,00"},
        {"TOTAL", "-", "5", "45,00"},
    };
    EXPECT_EQ(marzo(6), esperada);
}

TEST_F(ArticulosProveedor, WithoutArticlesOrWithoutSales)
{
    EXPECT_EQ(marzo(6), QList<QStringList>({{"Referencia", "Descripción", "Cantidad", "Base Imponible"}}));
    articulo("A1", 6);
    ticket(1, QDate(2025, 4, 1), {{"A1", "Champú", 1, 10, 0}});
    EXPECT_EQ(marzo(6), QList<QStringList>({{"Referencia", "Descripción", "Cantidad", "Base Imponible"},
                                            {"TOTAL", "-", "0", "0,00"}}));
}

TEST_F(ArticulosProveedor, TheProposedDaysAndThePlainQuantity)
{
    EXPECT_EQ(FechaInicialPropuesta(QDate(2025, 3, 14)), QStringLiteral("01/3/2025"));
    EXPECT_EQ(FechaFinalPropuesta(QDate(2025, 3, 14)), QStringLiteral("31/3/2025"));
    EXPECT_EQ(FechaFinalPropuesta(QDate(2024, 2, 1)), QStringLiteral("29/2/2024"));
    EXPECT_EQ(CantidadSinFormato(1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(CantidadSinFormato(3), QStringLiteral("3"));
}

} // namespace
