// How a purchase delivery note sets its articles' stock and prices, worked
// by hand: the last purchase price, the supplier's slot prices, the
// weighted average, the sale prices from their margins; a note saved again
// or deleted taking its lines back out; an order that changes nothing; a
// converted purchase and a typed one giving the same prices; a failure part
// of the way through leaving everything as it was.

#include "ApoyoCompras.h"

#include "apoyo/EmpresaPrueba.h"

#include "core/ModGlobales.h"
#include "printing/modConversion.h"
#include "printing/modPreciosCompra.h"
#include "purchases/modDocCompras.h"
#include "ui/EscrituraDocumento.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

struct LineaNota {
    const char* articulo;
    double cantidad;
    double precio;
    double descuento;
};

class EscrituraCompra : public pruebas::ConDocCompras {
protected:
    void SetUp() override
    {
        ConDocCompras::SetUp();
        // TINTE: supplier 7 in slots 1 and 3, supplier 9 in slot 2; stock 5 at an average of 8.
        articulo({"TINTE", "Tinte castaño 60 ml", 7, 0, {7, 9, 7}, {3.80, 3.95, 3.60}, 0, 1, 0});
        articulo({"CHAMPU", "Champú 500 ml", 2.50, 0, {0, 0, 0}, {0, 0, 0}, 0, 1, 0});
        // Both keep stock, at 5 units at an average of 8.
        empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Stock]=5, [Precio Medio Compra]=8, "
                                             "[No Actualizar Stock]=False, [Beneficio PVP 1]=50, [Beneficio PVP 2]=0, [Beneficio PVP 9]=10, "
                                             "[PVP 1]=99, [PVP 2]=99, [PVP 9]=99"));
        precios.importes.MonedaPrincipal = 2;
        precios.importes.NumDecimalesEuros = 2;
        precios.preciosVenta = true;
    }

    DocumentoAEscribir nota(qint32 numero, const std::vector<LineaNota>& lineas, qint32 proveedor = 7,
                            const QString& clase = pruebas::kAlbaranesCompra, QDate fecha = QDate(2024, 3, 5))
    {
        DocumentoAEscribir d;
        d.clase = clase;
        d.numero = numero;
        d.nuevo = true;
        d.cabecera = {{QStringLiteral("Fecha"), QDateTime(fecha, QTime())},
                      {QStringLiteral("Proveedor"), proveedor},
                      {QStringLiteral("Moneda"), 2}};
        for (const LineaNota& l : lineas)
            d.lineas.push_back({{QStringLiteral("Articulo"), QString::fromLatin1(l.articulo)},
                                {QStringLiteral("Cantidad"), l.cantidad},
                                {QStringLiteral("Precio"), l.precio},
                                {QStringLiteral("Descuento"), l.descuento},
                                {QStringLiteral("IVA"), 21.0}});
        return d;
    }
    void guardar(const DocumentoAEscribir& d)
    {
        EscribirDocumentoEnBase(empresa->bd(), d, EscrituraDocCompras(d.clase, precios));
    }
    void eliminar(qint32 numero, const QString& clase = pruebas::kAlbaranesCompra)
    {
        EliminarDocumentoDeBase(empresa->bd(), clase, numero, EscrituraDocCompras(clase, precios));
    }
    double campo(const char* referencia, const char* columna)
    {
        double r = 0;
        empresa->bd().PrimeraFila(QStringLiteral("SELECT [%1] FROM [Articulos] WHERE [Referencia]=?")
                                      .arg(QString::fromLatin1(columna)),
                                  {QString::fromLatin1(referencia)},
                                  [&r](const dao::FilaLeida& f) { r = f.doble(0); });
        return r;
    }
    // Stock, last, slot 1, 2, 3, average, PVP 1, 2, 9 of an article.
    std::vector<double> cifras(const char* referencia)
    {
        std::vector<double> r;
        for (const char* c : {"Stock", "Ultimo Precio Compra", "Precio Compra Proveedor", "Precio Compra Proveedor 2",
                              "Precio Compra Proveedor 3", "Precio Medio Compra", "PVP 1", "PVP 2", "PVP 9"})
            r.push_back(campo(referencia, c));
        return r;
    }

    AjustesPreciosCompra precios;
};

using Cifras = std::vector<double>;

// One delivery-note line of TINTE (stock 5 at an average of 8; supplier 7
// in slots 1 and 3, supplier 9 in slot 2; margins 50, 0 and 10).
TEST_F(EscrituraCompra, ALineSetsTheStockAndThePricesOfItsArticle)
{
    struct Caso {
        const char* que;
        LineaNota linea;
        qint32 proveedor;
        bool preciosVenta;
        const char* preparar; // an UPDATE of TINTE before the save, or nullptr
        Cifras esperadas;     // stock, last, slots 1-3, average, PVP 1, 2, 9
    };
    const Caso casos[] = {
        // Net 10 - 10 % = 9; (5 × 8 + 5 × 9) / 10 = 8.5; 9 + 50 % = 13.5, 9 + 10 % = 9.9.
        {"5 at 10 less 10 %", {"TINTE", 5, 10, 10}, 7, true, nullptr, {10, 9, 9, 3.95, 9, 8.5, 13.5, 9, 9.9}},
        // Margin 50 on 10 gives 15; supplier 9 sets only its slot 2.
        {"supplier in slot 2", {"TINTE", 5, 10, 0}, 9, true, nullptr, {10, 10, 3.80, 10, 3.60, 9, 15, 10, 11}},
        // A supplier in no slot fills none; sale prices not asked keep theirs.
        {"supplier in no slot", {"TINTE", 5, 12, 0}, 3, false, nullptr, {10, 12, 3.80, 3.95, 3.60, 10, 99, 99, 99}},
        // First purchase: the average is the net price.
        {"first purchase", {"TINTE", 4, 6, 0}, 7, true, "[Stock]=0, [Precio Medio Compra]=0",
         {4, 6, 6, 3.95, 6, 6, 9, 6, 6.6}},
        // A line that brings the stock to 0 sets the average to 0.
        {"stock to zero", {"TINTE", 5, 6, 0}, 7, true, "[Stock]=-5", {0, 6, 6, 3.95, 6, 0, 9, 6, 6.6}},
        // Discount 100: net 0 sets last and slot prices to 0, no sale price; (5 × 8 + 0) / 10 = 4.
        {"discount 100", {"TINTE", 5, 10, 100}, 7, true, nullptr, {10, 0, 0, 3.95, 0, 4, 99, 99, 99}},
        // An article that keeps no stock: prices but no stock and no average.
        {"keeps no stock", {"TINTE", 5, 10, 0}, 7, true, "[No Actualizar Stock]=True",
         {5, 10, 10, 3.95, 10, 8, 15, 10, 11}},
    };
    qint32 numero = 2400001;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Stock]=5, [Precio Medio Compra]=8, "
                                             "[Ultimo Precio Compra]=7, [Precio Compra Proveedor]=3.80, "
                                             "[Precio Compra Proveedor 2]=3.95, [Precio Compra Proveedor 3]=3.60, "
                                             "[PVP 1]=99, [PVP 2]=99, [PVP 9]=99, [No Actualizar Stock]=False"));
        if (c.preparar)
            empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET %1 WHERE [Referencia]='TINTE'")
                                      .arg(QString::fromLatin1(c.preparar)));
        precios.preciosVenta = c.preciosVenta;
        guardar(nota(numero++, {c.linea}, c.proveedor));
        const Cifras r = cifras("TINTE");
        ASSERT_EQ(r.size(), c.esperadas.size());
        for (size_t i = 0; i < r.size(); ++i)
            EXPECT_NEAR(r[i], c.esperadas[i], 1e-9) << "figure " << i;
    }
}

// An order is stored with its lines and changes no article, whatever the
// company asks of sale prices.
TEST_F(EscrituraCompra, AnOrderChangesNoArticle)
{
    const Cifras antes = cifras("TINTE");
    guardar(nota(2400001, {{"TINTE", 5, 10, 10}}, 7, pruebas::kPedidosProveedor));
    EXPECT_EQ(cifras("TINTE"), antes);
    EXPECT_EQ(filas(QStringLiteral("SELECT [Articulo], [Cantidad] FROM [Lineas Pedidos a Proveedores]")),
              QStringList{"TINTE|5"});
}

// Two lines of one article work one after the other; saving the note again
// unchanged leaves every figure as it was; a changed save takes the stored
// lines back first; the delete takes them out of the stock and the average.
TEST_F(EscrituraCompra, SavingAgainAndDeletingTakeTheLinesBackOut)
{
    empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Stock]=0, [Precio Medio Compra]=0"));
    DocumentoAEscribir d = nota(2400001, {{"TINTE", 5, 8, 0}, {"TINTE", 5, 10, 0}, {"CHAMPU", 2, 3, 0}});
    guardar(d);
    // First line: average 8; second: (5 × 8 + 5 × 10) / 10 = 9.
    EXPECT_DOUBLE_EQ(campo("TINTE", "Stock"), 10);
    EXPECT_DOUBLE_EQ(campo("TINTE", "Precio Medio Compra"), 9);
    EXPECT_DOUBLE_EQ(campo("TINTE", "Ultimo Precio Compra"), 10);
    // CHAMPU: none at 0 takes 2 at 3: the average is the net price.
    EXPECT_DOUBLE_EQ(campo("CHAMPU", "Stock"), 2);
    EXPECT_DOUBLE_EQ(campo("CHAMPU", "Precio Medio Compra"), 3);
    const Cifras tinte = cifras("TINTE");
    const Cifras champu = cifras("CHAMPU");

    d.nuevo = false;
    guardar(d);
    EXPECT_EQ(cifras("TINTE"), tinte);
    EXPECT_EQ(cifras("CHAMPU"), champu);

    // The second line goes to 5 at 12: the stored lines go out (stock 0,
    // average 0), then 5 at 8 (average 8) and 5 at 12: (40 + 60) / 10 = 10.
    d.lineas[1][2].second = 12.0;
    guardar(d);
    EXPECT_DOUBLE_EQ(campo("TINTE", "Stock"), 10);
    EXPECT_DOUBLE_EQ(campo("TINTE", "Precio Medio Compra"), 10);
    EXPECT_DOUBLE_EQ(campo("TINTE", "Ultimo Precio Compra"), 12);

    // Another, older note of TINTE at 7.50 less 20 % (net 6): stock 12, (10 × 10 + 2 × 6) / 12.
    guardar(nota(2400002, {{"TINTE", 2, 7.50, 20}}, 7, pruebas::kAlbaranesCompra, QDate(2024, 1, 10)));
    EXPECT_DOUBLE_EQ(campo("TINTE", "Precio Medio Compra"), 112.0 / 12);
    EXPECT_DOUBLE_EQ(campo("TINTE", "Ultimo Precio Compra"), 6);

    // Deleting the first note: stock 2 at the older note's 6, and the last
    // purchase price from that note's line.
    eliminar(2400001);
    EXPECT_DOUBLE_EQ(campo("TINTE", "Stock"), 2);
    EXPECT_NEAR(campo("TINTE", "Precio Medio Compra"), 6, 1e-9);
    EXPECT_DOUBLE_EQ(campo("TINTE", "Ultimo Precio Compra"), 6);
    // CHAMPU had no other purchase: no stock at an average of 0, its last price kept.
    EXPECT_DOUBLE_EQ(campo("CHAMPU", "Stock"), 0);
    EXPECT_DOUBLE_EQ(campo("CHAMPU", "Precio Medio Compra"), 0);
    EXPECT_DOUBLE_EQ(campo("CHAMPU", "Ultimo Precio Compra"), 3);

    // The last note goes: stock 0 sets the average to 0.
    eliminar(2400002);
    EXPECT_DOUBLE_EQ(campo("TINTE", "Stock"), 0);
    EXPECT_DOUBLE_EQ(campo("TINTE", "Precio Medio Compra"), 0);
    EXPECT_DOUBLE_EQ(campo("TINTE", "Ultimo Precio Compra"), 6);
}

// An order converted into a delivery note sets the same prices as the same
// note typed in the window.
TEST_F(EscrituraCompra, AConvertedPurchaseSetsThePricesOfATypedOne)
{
    const char* articulos = "SELECT [Referencia], [Stock], [Ultimo Precio Compra], [Precio Compra Proveedor], "
                            "[Precio Compra Proveedor 3], [Precio Medio Compra], [PVP 1], [PVP 9] FROM [Articulos] "
                            "ORDER BY [Referencia]";
    const std::vector<LineaNota> lineas = {{"TINTE", 5, 10, 10}, {"CHAMPU", 3, 4.20, 0}};
    guardar(nota(2400001, lineas));
    const QStringList tecleada = filas(QString::fromLatin1(articulos));
    eliminar(2400001);

    // The same lines as an order, converted.
    empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Stock]=5, [Precio Medio Compra]=8, "
                                         "[Ultimo Precio Compra]=7, [Precio Compra Proveedor]=3.80, "
                                         "[Precio Compra Proveedor 3]=3.60, [PVP 1]=99, [PVP 9]=99 "
                                         "WHERE [Referencia]='TINTE'"));
    empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Stock]=5, [Precio Medio Compra]=8, "
                                         "[Ultimo Precio Compra]=2.50, [PVP 1]=99, [PVP 9]=99 "
                                         "WHERE [Referencia]='CHAMPU'"));
    guardar(nota(2400001, lineas, 7, pruebas::kPedidosProveedor));
    AjustesConversion aj;
    aj.importes = precios.importes;
    aj.ActualizarPreciosVenta = true;
    const ResultadoConversion r = EscribirConversion(empresa->bd(), pruebas::kPedidosProveedor, 2400001,
                                                     pruebas::kAlbaranesCompra, 0, aj);
    ASSERT_EQ(r.estado, ResultadoConversion::Estado::Escrito);
    EXPECT_EQ(filas(QString::fromLatin1(articulos)), tecleada);
    // By hand, TINTE: stock 10, last 9, slots 9, average (5 × 8 + 5 × 9) / 10 = 8.5, PVP 13.5, 9, 9.9;
    // CHAMPU: stock 8, last 4.20, average (5 × 8 + 3 × 4.20) / 8 = 6.575, PVP 6.30, 4.20, 4.62.
    const Cifras tinte{10, 9, 9, 3.95, 9, 8.5, 13.5, 9, 9.9};
    const Cifras champu{8, 4.20, 0, 0, 0, 6.575, 6.30, 4.20, 4.62};
    for (const auto& [referencia, esperadas] : {std::pair{"TINTE", tinte}, std::pair{"CHAMPU", champu}}) {
        const Cifras r = cifras(referencia);
        for (size_t i = 0; i < r.size(); ++i)
            EXPECT_NEAR(r[i], esperadas[i], 1e-9) << referencia << " figure " << i;
    }
}

// A write that fails part of the way through the articles leaves the
// stock, the prices and the documents as they were, on a save and on a
// delete.
TEST_F(EscrituraCompra, AFailureOnTheWayLeavesEverythingAsItWas)
{
    guardar(nota(2400001, {{"TINTE", 5, 10, 10}, {"CHAMPU", 2, 3, 0}}));
    const Cifras tinte = cifras("TINTE");
    const Cifras champu = cifras("CHAMPU");
    const QStringList lineas = filas(QStringLiteral("SELECT [Articulo], [Cantidad] FROM [Lineas Albaranes de Compra]"));
    // CHAMPU's average cannot be written: the second line's prices fail,
    // after TINTE's stock, lines and prices were written.
    pruebas::EjecutarSqlCrudo(empresa->ruta(QStringLiteral("01.MDB")), QStringLiteral(
        "CREATE TRIGGER falla BEFORE UPDATE OF [Precio Medio Compra] ON [Articulos] "
        "WHEN NEW.[Referencia]='CHAMPU' BEGIN SELECT RAISE(ABORT, 'falla'); END"));
    DocumentoAEscribir d = nota(2400001, {{"TINTE", 8, 11, 0}, {"CHAMPU", 4, 3, 0}});
    d.nuevo = false;
    EXPECT_ANY_THROW(guardar(d));
    EXPECT_ANY_THROW(eliminar(2400001));
    EXPECT_ANY_THROW(guardar(nota(2400002, {{"TINTE", 1, 1, 0}, {"CHAMPU", 1, 1, 0}})));
    EXPECT_EQ(cifras("TINTE"), tinte);
    EXPECT_EQ(cifras("CHAMPU"), champu);
    EXPECT_EQ(filas(QStringLiteral("SELECT [Articulo], [Cantidad] FROM [Lineas Albaranes de Compra]")), lineas);
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero] FROM [Cabecera Albaranes de Compra]")), QStringList{"2400001"});
}

} // namespace
