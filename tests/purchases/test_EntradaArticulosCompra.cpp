// The article entry of the purchase documents' lines, worked by hand: the
// supplier's slot price or the last purchase price, the discount of the
// supplier's row and the article's column, the taxes of the supplier's
// regime, bar codes, the minimum purchase quantity and what is refused;
// and how a delivery note and an order are written.

#include "ApoyoCompras.h"

#include "core/ModGlobales.h"
#include "platform/Errores.h"
#include "purchases/EntradaArticulosCompra.h"
#include "purchases/modDocCompras.h"
#include "ui/EscrituraDocumento.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

class EntradaCompra : public pruebas::ConDocCompras {
protected:
    void SetUp() override
    {
        ConDocCompras::SetUp();
        // TINTE: supplier 7 in slots 1 and 3, supplier 9 in slot 2.
        articulo({"TINTE", "Tinte castaño 60 ml", 4.10, 12, {7, 9, 7}, {3.80, 3.95, 3.60}, 5, 1, 12});
        // CHAMPU: supplier 7 in slots 1 (at 0) and 2.
        articulo({"CHAMPU", "Champú 500 ml", 2.50, 0, {7, 7, 0}, {0, 2.20, 0}, 2, 2, 6});
        // LACA: a tax type that does not exist.
        articulo({"LACA", "Laca fuerte", 3, 0, {0, 0, 0}, {0, 0, 0}, 0, 9, 0});
        // One bar code shared by two articles, in the table the bar-code upgrade adds.
        empresa->bd().Execute(QStringLiteral("CREATE TABLE [Articulos por Codigos de Barras] ([Articulo] varchar(25), "
                                             "[Linea] long, [Codigo Barras] varchar(25))"));
        articulo({"B2", "Bálsamo", 5, 0, {0, 0, 0}, {0, 0, 0}, 0, 1, 0});
        articulo({"A1", "Aceite de argán", 6, 0, {0, 0, 0}, {0, 0, 0}, 0, 1, 0});
        for (const char* ref : {"B2", "A1"})
            empresa->insertar(QStringLiteral("Articulos por Codigos de Barras"),
                              {{QStringLiteral("Codigo Barras"), QStringLiteral("8412345678905")},
                               {QStringLiteral("Articulo"), QString::fromLatin1(ref)}});
    }
    static ContextoPreciosDocumento contexto(qint32 tabla, const char* regimen, qint32 proveedor)
    {
        ContextoPreciosDocumento c;
        c.TablaDescuentoCliente = tabla;
        c.RegimenImpuestosCliente = QString::fromLatin1(regimen);
        c.CodigoParte = proveedor;
        return c;
    }
    EntradaArticulosCompra entrada;
};

TEST_F(EntradaCompra, TheLineOfAnArticleForTheDocumentsSupplier)
{
    struct Caso {
        const char* nombre;
        const char* codigo;
        qint32 tabla;
        const char* regimen;
        qint32 proveedor;
        const char* referencia;
        double coste, cantidad, precio, descuento, iva, recargo;
        const char* aviso;
    };
    const Caso casos[] = {
        // Slots 3 and 1 name supplier 7: the first slot's price wins. Cell C35.
        {"proveedor_en_huecos_1_y_3", "TINTE", 3, "R", 7, "TINTE", 4.10, 12, 3.80, 12.5, 21, 5.2, ""},
        // Slot 2; a supplier without a discount row reads no grid.
        {"proveedor_en_hueco_2", "TINTE", 0, "I", 9, "TINTE", 4.10, 12, 3.95, 0, 21, 0, ""},
        // No slot names the supplier, or there is none: the last purchase price.
        {"proveedor_sin_hueco", "TINTE", 1, "E", 5, "TINTE", 4.10, 12, 4.10, 0, 0, 0, ""},
        {"sin_proveedor", "TINTE", 1, "I", 0, "TINTE", 4.10, 12, 4.10, 0, 21, 0, ""},
        // Slot 1 names the supplier at 0: the last purchase price, not slot 2's.
        // No minimum: 1 unit. Cell C32.
        {"precio_de_hueco_cero", "CHAMPU", 3, "I", 7, "CHAMPU", 2.50, 1, 2.50, 4, 10, 0, ""},
        // Supplier row 2 and article column 5: cell C25.
        {"celda_C25", "TINTE", 2, "R", 9, "TINTE", 4.10, 12, 3.95, 20, 21, 5.2, ""},
        // A row that names no cell gives no discount, and the user is told.
        {"fila_fuera_de_la_rejilla", "TINTE", 12, "I", 7, "TINTE", 4.10, 12, 3.80, 0, 21, 0,
         "La tabla de descuento 12 del proveedor no existe (van de 0 a 9): la línea queda sin descuento."},
        // A bar code of two articles: the lowest reference.
        {"codigo_de_barras", "8412345678905", 1, "I", 0, "A1", 6, 1, 6, 0, 21, 0, ""},
        // An exempt supplier buys without taxes, whatever the tax type.
        {"exento_sin_tipo", "LACA", 1, "E", 0, "LACA", 3, 1, 3, 0, 0, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::optional<ArticuloLineaDocumento> l =
            entrada.Introducir(empresa->bd(), QString::fromLatin1(c.codigo), contexto(c.tabla, c.regimen, c.proveedor));
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->referencia, QString::fromLatin1(c.referencia));
        EXPECT_DOUBLE_EQ(l->coste, c.coste);
        EXPECT_DOUBLE_EQ(l->cantidad, c.cantidad);
        EXPECT_DOUBLE_EQ(l->precio, c.precio);
        EXPECT_DOUBLE_EQ(l->descuento, c.descuento);
        EXPECT_DOUBLE_EQ(l->iva, c.iva);
        EXPECT_DOUBLE_EQ(l->recargo, c.recargo);
        EXPECT_EQ(l->aviso, QString::fromUtf8(c.aviso));
        EXPECT_FALSE(l->avisoStock);
    }
    EXPECT_EQ(entrada.Introducir(empresa->bd(), QStringLiteral("TINTE"), contexto(1, "I", 0))->descripcion,
              QStringLiteral("Tinte castaño 60 ml"));
}

TEST_F(EntradaCompra, WhatIsNoLine)
{
    EXPECT_FALSE(entrada.Introducir(empresa->bd(), QStringLiteral("NADA"), contexto(1, "I", 7)).has_value());
    EXPECT_FALSE(entrada.Introducir(empresa->bd(), QString(), contexto(1, "I", 7)).has_value());
    // An article whose tax type is missing is not bought at made-up rates.
    for (const char* regimen : {"I", "R"}) {
        SCOPED_TRACE(regimen);
        try {
            entrada.Introducir(empresa->bd(), QStringLiteral("LACA"), contexto(1, regimen, 0));
            ADD_FAILURE() << "the line was priced";
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.descripcion(), QStringLiteral("El artículo LACA no tiene un tipo de impuesto válido (9): revise "
                                                      "su ficha antes de comprarlo."));
        }
    }
    // An article's column outside the grid is told as the supplier's row is.
    articulo({"PEINE", "Peine", 1, 0, {0, 0, 0}, {0, 0, 0}, 15, 1, 0});
    EXPECT_EQ(entrada.Introducir(empresa->bd(), QStringLiteral("PEINE"), contexto(3, "I", 0))->aviso,
              QStringLiteral("La tabla de descuento 15 del artículo PEINE no existe (van de 0 a 9): la línea queda sin "
                             "descuento."));
}

TEST_F(EntradaCompra, AQuantityBelowTheMinimumPurchaseIsRaisedToIt)
{
    struct Caso {
        const char* referencia;
        const char* cantidad;
        bool articulo;
        std::optional<double> nueva;
    };
    const Caso casos[] = {
        {"TINTE", "5", true, 12},    {"TINTE", "-2", true, 12},    {"TINTE", "12", true, std::nullopt},
        {"TINTE", "20", true, std::nullopt}, {"CHAMPU", "3", true, std::nullopt}, {"NADA", "3", false, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.referencia) + " " + c.cantidad);
        const CantidadLineaDocumento r = entrada.ComprobarCantidad(
            empresa->bd(), QString::fromLatin1(c.referencia), QString::fromLatin1(c.cantidad), contexto(1, "I", 7));
        EXPECT_EQ(r.stock.has_value(), c.articulo);
        EXPECT_EQ(r.cantidad, c.nueva);
        EXPECT_FALSE(r.precio.has_value());
        EXPECT_FALSE(r.avisoStock);
    }
}

// A delivery note brings its lines' stock in; an order moves none.
TEST_F(EntradaCompra, ADeliveryNoteBringsItsStockInAndAnOrderNone)
{
    struct Caso {
        const QString& clase;
        double stock;
    };
    const Caso casos[] = {{pruebas::kAlbaranesCompra, 15}, {pruebas::kPedidosProveedor, 10}};
    qint32 numero = 2400001;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase.toStdString());
        empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Stock]=10 WHERE [Referencia]='TINTE'"));
        DocumentoAEscribir d;
        d.clase = c.clase;
        d.numero = numero++;
        d.nuevo = true;
        d.cabecera = {{QStringLiteral("Fecha"), QDateTime(QDate(2024, 3, 5), QTime())},
                      {QStringLiteral("Proveedor"), 7},
                      {QStringLiteral("Moneda"), MonedaPrincipal}};
        d.lineas.push_back({{QStringLiteral("Articulo"), QStringLiteral("TINTE")},
                            {QStringLiteral("Cantidad"), 5.0},
                            {QStringLiteral("Precio"), 3.80},
                            {QStringLiteral("IVA"), 21.0}});
        OpcionesEscrituraDocumento op = EscrituraDocCompras(c.clase);
        EscribirDocumentoEnBase(empresa->bd(), d, op);
        EXPECT_EQ(empresa->filas(QStringLiteral("Articulos"), {QStringLiteral("Referencia"), QStringLiteral("Stock")})
                      .filter(QStringLiteral("TINTE")),
                  QStringList{QStringLiteral("TINTE|%1").arg(c.stock)});
    }
}

// A purchase invoice that names a delivery note keeps it as it is, whoever
// writes or deletes it: nothing is changed and its stock stays in.
TEST_F(EntradaCompra, ADeliveryNoteThatAnInvoiceNamesIsRefusedByItsWriter)
{
    const OpcionesEscrituraDocumento op = EscrituraDocCompras(pruebas::kAlbaranesCompra);
    DocumentoAEscribir d;
    d.clase = pruebas::kAlbaranesCompra;
    d.numero = 2400001;
    d.nuevo = true;
    d.cabecera = {{QStringLiteral("Fecha"), QDateTime(QDate(2024, 3, 5), QTime())},
                  {QStringLiteral("Proveedor"), 7},
                  {QStringLiteral("Moneda"), MonedaPrincipal}};
    d.lineas.push_back({{QStringLiteral("Articulo"), QStringLiteral("TINTE")}, {QStringLiteral("Cantidad"), 5.0}});
    EscribirDocumentoEnBase(empresa->bd(), d, op); // TINTE: 10 + 5
    documento(QStringLiteral("Facturas de Compra"), 3, {{QStringLiteral("Proveedor"), 7}},
              {{QStringLiteral("ALBARAN2400001"), 0, 0}});
    d.nuevo = false;
    d.lineas.front()[1].second = 8.0;
    EXPECT_THROW(EscribirDocumentoEnBase(empresa->bd(), d, op), EscrituraRechazada);
    EXPECT_THROW(EliminarDocumentoDeBase(empresa->bd(), pruebas::kAlbaranesCompra, 2400001, op), EscrituraRechazada);
    EXPECT_EQ(filas(QStringLiteral("SELECT [Stock] FROM [Articulos] WHERE [Referencia]='TINTE'")), QStringList{"15"});
    EXPECT_EQ(filas(QStringLiteral("SELECT [Cantidad] FROM [Lineas Albaranes de Compra]")), QStringList{"5"});
}

} // namespace
