// How the purchase invoice window's writer stores and deletes purchase
// invoices, worked by hand: a new invoice brings its stock in, moves the
// average and writes the payments of its terms on the supplier's payment
// days, numbered and described as the invoice's; a stored one has them
// replaced while every one is pending and kept once one is paid or
// remitted; more than 12 payments are refused; deleting gives the stock and
// the average back, takes the last purchase price again from the latest
// remaining purchase, releases exactly the delivery notes the invoice names
// and deletes its own payments only, never a rectifying invoice's of the
// same number; a document made from delivery notes is rewritten whole only
// where allowed, else only its four header fields; a failure on the way
// leaves everything as it was; an invoice without a date, and payments of
// no amount, of an amount past the bound or without a due date, are
// refused by the writer itself, naming the field, with nothing written.

#include "ApoyoCompras.h"

#include "apoyo/EmpresaPrueba.h"

#include "core/LimitesValores.h"
#include "core/ModGlobales.h"
#include "platform/Errores.h"
#include "printing/modRecibosFormaPago.h"
#include "purchases/EscrituraFacCompras.h"
#include "purchases/modFacCompras.h"
#include "ui/EscrituraDocumento.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace brv;

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

constexpr qint32 kFactura = 2400005;

class EscrituraFacCompra : public pruebas::ConDocCompras {
protected:
    void SetUp() override
    {
        ConDocCompras::SetUp();
        // TINTE keeps stock: 10 units at an average of 5,00.
        articulo({"TINTE", "Tinte castaño 60 ml", 4.50, 0, {7, 0, 0}, {4.50, 0, 0}, 0, 1, 0});
        empresa->bd().Execute(QStringLiteral(
            "UPDATE [Articulos] SET [Stock]=10, [Precio Medio Compra]=5, [No Actualizar Stock]=False"));
        // Supplier 7 is paid on the 5th, from its bank.
        empresa->bd().Execute(QStringLiteral("UPDATE [Proveedores] SET [Dia Pago 1]=5, [Dia Pago 2]=0, "
                                             "[Banco]='Banco Norte', [Entidad]='2095', [Cuenta]='1234567890' "
                                             "WHERE [Codigo]=7"));
        empresa->insertar(QStringLiteral("Datos Empresa"), {{QStringLiteral("Poblacion"), QStringLiteral("Getxo")}});
        empresa->insertar(QStringLiteral("Formas de Pago"),
                          {{QStringLiteral("Codigo"), 6}, {QStringLiteral("Nombre"), QStringLiteral("Tres tercios")},
                           {QStringLiteral("Numero Pagos"), 3}, {QStringLiteral("Dias Pago 1"), 30},
                           {QStringLiteral("Porcentaje Pago 1"), 33.33}, {QStringLiteral("Dias Pago 2"), 60},
                           {QStringLiteral("Porcentaje Pago 2"), 33.33}, {QStringLiteral("Dias Pago 3"), 90},
                           {QStringLiteral("Porcentaje Pago 3"), 33.33}});
        empresa->insertar(QStringLiteral("Formas de Pago"),
                          {{QStringLiteral("Codigo"), 8}, {QStringLiteral("Nombre"), QStringLiteral("Trece plazos")},
                           {QStringLiteral("Numero Pagos"), 13}});
        // The latest earlier purchase of TINTE: a delivery note of 01-03-2024 at 4,50.
        documento(pruebas::kAlbaranesCompra, 2400001,
                  {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-01 00:00:00")}},
                  {{QStringLiteral("TINTE"), 2, 4.50, 0, 21}});
        // Another document's payment holds number 40.
        pago(40, 2400009, kFacturasCompra, QStringLiteral("Pendiente"));
        precios.importes.MonedaPrincipal = 2;
        precios.importes.NumDecimalesEuros = 2;
    }
    void pago(qint32 numero, qint32 factura, const QString& clase, const QString& estado, double importe = 50)
    {
        empresa->insertar(QStringLiteral("Pagos a Proveedores"), {{QStringLiteral("Numero Pago"), numero},
                                                                 {QStringLiteral("Factura"), factura},
                                                                 {QStringLiteral("Proveedor"), 7},
                                                                 {QStringLiteral("Importe"), importe},
                                                                 {QStringLiteral("Moneda"), 2},
                                                                 {QStringLiteral("Estado"), estado},
                                                                 {QStringLiteral("Clase Documento"), clase}});
    }
    // An invoice of supplier 7 of 15-03-2024 with payment method 6.
    DocumentoAEscribir factura(qint32 numero, const std::vector<std::pair<QString, double>>& lineas, bool nueva = true)
    {
        DocumentoAEscribir d;
        d.clase = kFacturasCompra;
        d.numero = numero;
        d.nuevo = nueva;
        d.cabecera = {{QStringLiteral("Fecha"), QDateTime(QDate(2024, 3, 15), QTime())},
                      {QStringLiteral("Proveedor"), 7},
                      {QStringLiteral("Moneda"), 2},
                      {QStringLiteral("Forma de Pago"), 6}};
        for (const auto& [articulo, cantidad] : lineas)
            d.lineas.push_back({{QStringLiteral("Articulo"), articulo},
                                {QStringLiteral("Cantidad"), cantidad},
                                {QStringLiteral("Precio"), articulo == QLatin1String("TINTE") ? 7.0 : 0.0},
                                {QStringLiteral("IVA"), 0.0}});
        return d;
    }
    // What the window hands the writer: the payments of `formaPago` for `total`.
    std::shared_ptr<EstadoEscrituraFacCompras> estado(double total, qint32 formaPago = 6)
    {
        auto e = std::make_shared<EstadoEscrituraFacCompras>();
        PeticionRecibosFormaPago p;
        p.formaPago = formaPago;
        p.cliente = 7;
        p.tablaTitular = QStringLiteral("Proveedores");
        p.fecha = QDate(2024, 3, 15);
        p.total = total;
        e->pagos = GenerarRecibosFormaPago(empresa->bd(), p);
        e->fechaTexto = QStringLiteral("15-03-2024");
        e->emision.cliente = 7;
        e->emision.caja = 4;
        e->emision.lugar = QStringLiteral("Getxo");
        e->emision.fechaLibramiento = p.fecha;
        e->emision.estado = QStringLiteral("Pendiente");
        return e;
    }
    void guardar(const DocumentoAEscribir& d, std::shared_ptr<EstadoEscrituraFacCompras> e)
    {
        EscribirDocumentoEnBase(empresa->bd(), d, EscrituraFacCompras(d.clase, std::move(e), precios));
    }
    void eliminar(qint32 numero, bool borrarPagos, const QString& clase = kFacturasCompra)
    {
        auto e = std::make_shared<EstadoEscrituraFacCompras>();
        e->borrarPagos = borrarPagos;
        EliminarDocumentoDeBase(empresa->bd(), clase, numero, EscrituraFacCompras(clase, e, precios));
    }
    // Stock, average and last purchase price of TINTE.
    QStringList tinte()
    {
        return filas(QStringLiteral("SELECT [Stock], [Precio Medio Compra], [Ultimo Precio Compra] FROM [Articulos] "
                                    "WHERE [Referencia]='TINTE'"));
    }
    QStringList pagos(qint32 factura)
    {
        return filas(QStringLiteral("SELECT [Numero Pago], [Orden], [Importe], [Estado], [Clase Documento] "
                                    "FROM [Pagos a Proveedores] WHERE [Factura]=? ORDER BY [Numero Pago]"),
                     {factura});
    }
    // Everything a save or a deletion may write.
    QStringList todo()
    {
        QStringList r = tinte();
        for (const char* sql : {"SELECT [Numero], [Proveedor], [Su Factura], [Forma de Pago] FROM [Cabecera Facturas de Compra]",
                                "SELECT [Numero], [Linea], [Articulo], [Cantidad] FROM [Lineas Facturas de Compra]",
                                "SELECT [Numero], [Facturado], [Documento] FROM [Cabecera Albaranes de Compra]",
                                "SELECT [Numero Pago], [Factura], [Importe], [Clase Documento] FROM [Pagos a Proveedores]"})
            r << filas(QString::fromLatin1(sql));
        return r;
    }

    AjustesPreciosCompra precios;
};

// 10 TINTE at 7,00 onto 10 at 5,00: stock 20, average (10 × 5 + 10 × 7) / 20
// = 6,00, last price 7,00. Payments of 33,33 % of 100,00: 33,33, 33,33 and
// the last 100 - 66,66 = 33,34; due 30, 60 and 90 days after 15-03-2024
// (14-04, 14-05, 13-06), each after the 5th, so on the 5th of the next month.
TEST_F(EscrituraFacCompra, AnInvoiceAddedChangedAndDeletedMovesStockAverageAndPayments)
{
    guardar(factura(kFactura, {{QStringLiteral("TINTE"), 10}}), estado(100));
    EXPECT_EQ(tinte(), QStringList{"20|6|7"});
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero Pago], [Orden], [Proveedor], [Caja], [Lugar Libramiento], "
                                   "[Fecha Libramiento], [Descripcion], [Clausulas], [Vencimiento], [Importe], "
                                   "[Estado], [Banco], [Entidad], [Cuenta], [Clase Documento] "
                                   "FROM [Pagos a Proveedores] WHERE [Factura]=? ORDER BY [Orden]"),
                    {kFactura}),
              (QStringList{
                  "41|1|7|4|Getxo|2024-03-15T00:00:00.000Z|Pago Factura nº 2400005 del 15-03-2024| |2024-05-05T00:00:00.000Z|"
                  "33.33|Pendiente|Banco Norte|2095|1234567890|Facturas de Compra",
                  "42|2|7|4|Getxo|2024-03-15T00:00:00.000Z|Pago Factura nº 2400005 del 15-03-2024| |2024-06-05T00:00:00.000Z|"
                  "33.33|Pendiente|Banco Norte|2095|1234567890|Facturas de Compra",
                  "43|3|7|4|Getxo|2024-03-15T00:00:00.000Z|Pago Factura nº 2400005 del 15-03-2024| |2024-07-05T00:00:00.000Z|"
                  "33.34|Pendiente|Banco Norte|2095|1234567890|Facturas de Compra"}));

    // Changed to 4 units: the 10 go back out (stock 10, average 5,00) and 4
    // come in: stock 14, average (10 × 5 + 4 × 7) / 14 = 78 / 14.
    guardar(factura(kFactura, {{QStringLiteral("TINTE"), 4}}, false), estado(28));
    EXPECT_EQ(filas(QStringLiteral("SELECT [Stock] FROM [Articulos] WHERE [Referencia]='TINTE'")), QStringList{"14"});
    double medio = 0;
    empresa->bd().PrimeraFila(QStringLiteral("SELECT [Precio Medio Compra] FROM [Articulos] WHERE [Referencia]='TINTE'"),
                              {}, [&medio](const dao::FilaLeida& f) { medio = f.doble(0); });
    EXPECT_NEAR(medio, 78.0 / 14.0, 1e-9);

    // Deleting: stock 10, average (78 / 14 × 14 - 28) / 10 = 5,00, and the
    // last price of the remaining delivery note, 4,50.
    eliminar(kFactura, true);
    EXPECT_EQ(tinte(), QStringList{"10|5|4.5"});
    EXPECT_TRUE(pagos(kFactura).isEmpty());
    EXPECT_EQ(pagos(2400009).size(), 1); // another document's payment stays
}

// A purchase note's payments go to its own table, described as a note's.
TEST_F(EscrituraFacCompra, APurchaseNotesPaymentsAreDescribedAsANotes)
{
    DocumentoAEscribir d = factura(kFactura, {{QStringLiteral("TINTE"), 1}});
    d.clase = kNotasCompra;
    guardar(d, estado(30));
    EXPECT_EQ(filas(QStringLiteral("SELECT [Factura], [Descripcion], [Importe] FROM [Pagos de Notas de Compra] "
                                   "ORDER BY [Orden]")),
              (QStringList{"2400005|Pago Nota nº 2400005 del 15-03-2024|10", "2400005|Pago Nota nº 2400005 del 15-03-2024|10",
                           "2400005|Pago Nota nº 2400005 del 15-03-2024|10"}));
    EXPECT_TRUE(pagos(kFactura).isEmpty());
}

// A stored invoice saved again with a total of 60,00: its payments become
// 20,00 each while all are pending; once one is paid or remitted they stay
// as they were and the save says they no longer match. An unchanged save
// again leaves the article as it was.
TEST_F(EscrituraFacCompra, PaymentsFollowTheInvoiceWhileAllArePending)
{
    struct Caso {
        const char* que;
        const char* estadoPrimero;
        QStringList esperados;
        bool noCoinciden;
    };
    const Caso casos[] = {
        // Replaced: the stored ones go first, so the new ones take their numbers again.
        {"all pending", "Pendiente",
         {"41|1|20|Pendiente|Facturas de Compra", "42|2|20|Pendiente|Facturas de Compra",
          "43|3|20|Pendiente|Facturas de Compra"},
         false},
        {"one paid", "Pagado",
         {"41|1|33.33|Pagado|Facturas de Compra", "42|2|33.33|Pendiente|Facturas de Compra",
          "43|3|33.34|Pendiente|Facturas de Compra"},
         true},
        {"one remitted", "Remesa",
         {"41|1|33.33|Remesa|Facturas de Compra", "42|2|33.33|Pendiente|Facturas de Compra",
          "43|3|33.34|Pendiente|Facturas de Compra"},
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Pagos a Proveedores] WHERE [Factura]=?"), {kFactura});
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Cabecera Facturas de Compra]"));
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Lineas Facturas de Compra]"));
        empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Stock]=10, [Precio Medio Compra]=5"));
        guardar(factura(kFactura, {{QStringLiteral("TINTE"), 10}}), estado(100));
        empresa->bd().Execute(QStringLiteral("UPDATE [Pagos a Proveedores] SET [Estado]=? WHERE [Numero Pago]=41"),
                              {QString::fromLatin1(c.estadoPrimero)});
        const QStringList articulo = tinte();
        auto e = estado(60);
        guardar(factura(kFactura, {{QStringLiteral("TINTE"), 10}}, false), e);
        EXPECT_EQ(pagos(kFactura), c.esperados);
        EXPECT_EQ(e->pagosNoCoinciden, c.noCoinciden);
        EXPECT_EQ(tinte(), articulo);
    }
}

// A payment a cash closing counted (stamped with closing 3) keeps the
// closing's figures: deleting the invoice with its payments is refused and
// writes nothing; deleted keeping its payments, the invoice goes and every
// payment stays.
TEST_F(EscrituraFacCompra, APaymentACashClosingCountedIsNotDeletedWithItsInvoice)
{
    guardar(factura(kFactura, {{QStringLiteral("TINTE"), 10}}), estado(100));
    empresa->bd().Execute(QStringLiteral("UPDATE [Pagos a Proveedores] SET [Estado]='Pagado', [Caja]=4, [Historico]=3 "
                                         "WHERE [Factura]=? AND [Orden]=1"),
                          {kFactura});
    const QStringList antes = todo();
    const QStringList susPagos = pagos(kFactura);
    try {
        eliminar(kFactura, true);
        FAIL() << "a payment a closing counted was deleted";
    } catch (const ErrorNumerado& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("cierre de caja nº 3"))) << e.what();
    }
    EXPECT_EQ(todo(), antes);

    eliminar(kFactura, false);
    EXPECT_TRUE(filas(QStringLiteral("SELECT [Numero] FROM [Cabecera Facturas de Compra] WHERE [Numero]=?"), {kFactura})
                    .isEmpty());
    EXPECT_EQ(pagos(kFactura), susPagos);
}

TEST_F(EscrituraFacCompra, MoreThanTwelvePaymentsAreRefusedAndNothingIsWritten)
{
    const QStringList antes = todo();
    try {
        guardar(factura(kFactura, {{QStringLiteral("TINTE"), 10}}), estado(100, 8));
        FAIL() << "thirteen payments were written";
    } catch (const EscrituraRechazada& e) {
        EXPECT_TRUE(e.descripcion().contains(QStringLiteral("13"))) << e.descripcion().toStdString();
    }
    EXPECT_EQ(todo(), antes);
}

// What another caller may hand the writer, on a new invoice of 1 TINTE at
// 10,00 (a total of 10,00) and on the stored one saved again: each bad
// value is refused naming its field, and nothing is written.
TEST_F(EscrituraFacCompra, AnInvoiceWithoutADateOrPaymentsPastTheBoundsIsRefused)
{
    guardar(factura(kFactura, {{QStringLiteral("TINTE"), 10}}), estado(70));
    const QStringList antes = todo();
    const auto sinFecha = [](DocumentoAEscribir& d, EstadoEscrituraFacCompras&) {
        d.cabecera.removeIf([](const auto& c) { return c.first == QLatin1String("Fecha"); });
    };
    const auto fecha = [](const QVariant& v) {
        return [v](DocumentoAEscribir& d, EstadoEscrituraFacCompras&) {
            for (auto& c : d.cabecera)
                if (c.first == QLatin1String("Fecha"))
                    c.second = v;
        };
    };
    const auto importe = [](double v) {
        return [v](DocumentoAEscribir&, EstadoEscrituraFacCompras& e) { e.pagos.plazos[1].importe = v; };
    };
    struct Caso {
        const char* que;
        bool nueva;
        std::function<void(DocumentoAEscribir&, EstadoEscrituraFacCompras&)> cambiar;
        const char* dice;
    };
    const Caso casos[] = {
        {"a new invoice without a date", true, sinFecha, "La fecha de la factura no es válida."},
        {"a new invoice of a null date", true, fecha(QVariant()), "La fecha de la factura no es válida."},
        {"a new invoice of the zero date", true, fecha(QDateTime(QDate(1899, 12, 30), QTime(0, 0))),
         "La fecha de la factura no es válida."},
        {"the stored invoice given a null date", false, fecha(QVariant()), "La fecha de la factura no es válida."},
        {"a payment of no amount", true, importe(std::nan("")), "El importe del pago 2 no es válido."},
        {"a payment of 10^12 for 10,00", true, importe(1e12), "El importe del pago 2 no es válido."},
        {"a payment of an infinite amount", true, importe(std::numeric_limits<double>::infinity()),
         "El importe del pago 2 no es válido."},
        {"a payment without a due date", true,
         [](DocumentoAEscribir&, EstadoEscrituraFacCompras& e) { e.pagos.plazos[0].vencimiento = QDate(); },
         "El vencimiento del pago 1 no es válido."},
        {"payments without the date they are drawn on", true,
         [](DocumentoAEscribir&, EstadoEscrituraFacCompras& e) { e.emision.fechaLibramiento = QDate(); },
         "La fecha de libramiento de los pagos no es válida."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        DocumentoAEscribir d = factura(c.nueva ? 2400006 : kFactura, {{QStringLiteral("TINTE"), 1}}, c.nueva);
        for (auto& [columna, valor] : d.lineas.front())
            if (columna == QLatin1String("Precio"))
                valor = 10.0;
        auto e = estado(10);
        c.cambiar(d, *e);
        try {
            guardar(d, e);
            ADD_FAILURE() << "stored";
        } catch (const DatoNoValido& error) {
            EXPECT_EQ(error.descripcion(), QString::fromUtf8(c.dice));
        }
        EXPECT_EQ(todo(), antes);
    }
}

// Purchase invoice 5 and rectifying purchase invoice 5, each with its
// payments in the one payments table: deleting either with its payments
// leaves the other and its payments whole.
TEST_F(EscrituraFacCompra, DeletingAnInvoiceLeavesTheRectifyingInvoiceOfItsNumberWhole)
{
    const QString rectificativas = QStringLiteral("Facturas Rectificativas de Compra");
    documento(rectificativas, 5, {{QStringLiteral("Proveedor"), 7}}, {{QStringLiteral("TINTE"), -1, 7, 0, 21}});
    pago(50, 5, rectificativas, QStringLiteral("Pendiente"), -8.47);
    guardar(factura(5, {{QStringLiteral("TINTE"), 10}}), estado(100));
    ASSERT_EQ(pagos(5).size(), 4);
    const QStringList rectificativa = filas(
        QStringLiteral("SELECT C.[Numero], C.[Proveedor], L.[Articulo], L.[Cantidad] FROM [Cabecera Facturas "
                       "Rectificativas de Compra] AS C INNER JOIN [Lineas Facturas Rectificativas de Compra] AS L "
                       "ON L.[Numero]=C.[Numero]"));

    // Deleted the other way round, the invoice keeps its own.
    {
        auto e = std::make_shared<EstadoEscrituraFacCompras>();
        e->borrarPagos = true;
        const QStringList todos = pagos(5);
        EliminarDocumentoDeBase(empresa->bd(), rectificativas, 5, EscrituraFacCompras(rectificativas, e, precios));
        QStringList sinRectificativa = todos;
        sinRectificativa.removeIf([](const QString& f) { return f.endsWith(QLatin1String("Rectificativas de Compra")); });
        EXPECT_EQ(pagos(5), sinRectificativa);
        EXPECT_EQ(sinRectificativa.size(), 3);
    }
    // The rectifying invoice again, for the deletion of the invoice.
    documento(rectificativas, 5, {{QStringLiteral("Proveedor"), 7}}, {{QStringLiteral("TINTE"), -1, 7, 0, 21}});
    pago(50, 5, rectificativas, QStringLiteral("Pendiente"), -8.47);

    eliminar(5, true);
    EXPECT_EQ(pagos(5), QStringList{"50|0|-8.47|Pendiente|Facturas Rectificativas de Compra"});
    EXPECT_EQ(filas(QStringLiteral("SELECT C.[Numero], C.[Proveedor], L.[Articulo], L.[Cantidad] FROM [Cabecera "
                                   "Facturas Rectificativas de Compra] AS C INNER JOIN [Lineas Facturas "
                                   "Rectificativas de Compra] AS L ON L.[Numero]=C.[Numero]")),
              rectificativa);
    EXPECT_TRUE(filas(QStringLiteral("SELECT [Numero] FROM [Cabecera Facturas de Compra]")).isEmpty());
}

// Invoice 2400007 made from delivery notes 301 and 305 by a reference line
// each; note 309 is another invoice's.
class FacturaDeAlbaranesCompra : public EscrituraFacCompra {
protected:
    void SetUp() override
    {
        EscrituraFacCompra::SetUp();
        for (qint32 n : {301, 305, 309})
            documento(pruebas::kAlbaranesCompra, n,
                      {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Facturado"), true},
                       {QStringLiteral("Documento"), QStringLiteral("Facturas de Compra nº %1").arg(n == 309 ? 2400008 : 2400007)}},
                      {{QStringLiteral("TINTE"), 3, 4, 0, 21}});
        documento(kFacturasCompra, 2400007,
                  {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Su Factura"), QStringLiteral("F-1")},
                   {QStringLiteral("Forma de Pago"), 6}, {QStringLiteral("Observaciones"), QStringLiteral("marzo")}},
                  {{QStringLiteral("ALBARAN301"), 0, 0, 0, 0}, {QStringLiteral("ALBARAN305"), 0, 0, 0, 0}});
        documento(kFacturasCompra, 2400008, {{QStringLiteral("Proveedor"), 7}},
                  {{QStringLiteral("ALBARAN309"), 0, 0, 0, 0}});
    }
    DocumentoAEscribir deAlbaranes()
    {
        DocumentoAEscribir d = factura(2400007, {{QStringLiteral("ALBARAN301"), 0}, {QStringLiteral("ALBARAN305"), 0}}, false);
        d.cabecera.push_back({QStringLiteral("Su Factura"), QStringLiteral("F-2")});
        return d;
    }
    QStringList albaranes()
    {
        return filas(QStringLiteral("SELECT [Numero], [Facturado], [Documento] FROM [Cabecera Albaranes de Compra] "
                                    "WHERE [Numero] IN (301, 305, 309)"));
    }
};

TEST_F(FacturaDeAlbaranesCompra, ItIsRewrittenWholeOnlyWhereAllowedAndItsReferencesMoveNoStock)
{
    const QStringList antes = todo();
    // The writer refuses it whoever calls it.
    try {
        guardar(deAlbaranes(), estado(24));
        FAIL() << "a document made from delivery notes was rewritten";
    } catch (const EscrituraRechazada& e) {
        EXPECT_EQ(e.descripcion(), QStringLiteral("Imposible modificar una factura hecha a partir de albaranes."));
    }
    EXPECT_EQ(todo(), antes);

    auto e = estado(24);
    e->modificarConAlbaranes = true;
    guardar(deAlbaranes(), e);
    EXPECT_EQ(tinte(), QStringList{"10|5|4.5"});
    EXPECT_EQ(albaranes(), (QStringList{"301|true|Facturas de Compra nº 2400007", "305|true|Facturas de Compra nº 2400007",
                                        "309|true|Facturas de Compra nº 2400008"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT [Su Factura] FROM [Cabecera Facturas de Compra] WHERE [Numero]=2400007")),
              QStringList{"F-2"});
}

TEST_F(FacturaDeAlbaranesCompra, DeletingItFreesExactlyTheNotesItNames)
{
    eliminar(2400007, true);
    EXPECT_EQ(albaranes(), (QStringList{"301|false|", "305|false|", "309|true|Facturas de Compra nº 2400008"}));
    EXPECT_EQ(tinte(), QStringList{"10|5|4.5"});
}

// Only the supplier's number, the payment method, the carrier and the
// carriage change; the date, the notes, the lines and the payments stay.
TEST_F(FacturaDeAlbaranesCompra, TheHeaderOnlySaveStoresItsFourFieldsAndNothingElse)
{
    pago(60, 2400007, kFacturasCompra, QStringLiteral("Pendiente"), 24);
    const auto resto = [this] {
        return filas(QStringLiteral("SELECT [Fecha], [Proveedor], [Observaciones] FROM [Cabecera Facturas de Compra] "
                                    "WHERE [Numero]=2400007"))
               + filas(QStringLiteral("SELECT [Articulo] FROM [Lineas Facturas de Compra] WHERE [Numero]=2400007"))
               + pagos(2400007) + albaranes() + tinte();
    };
    const QStringList antes = resto();
    GuardarCabeceraConAlbaranes(empresa->bd(), kFacturasCompra, 2400007,
                                {QStringLiteral("F-9"), 2, QStringLiteral("Seur"), QStringLiteral("P")});
    EXPECT_EQ(filas(QStringLiteral("SELECT [Su Factura], [Forma de Pago], [Transportista], [Tipo Portes] FROM "
                                   "[Cabecera Facturas de Compra] WHERE [Numero]=2400007")),
              QStringList{"F-9|2|Seur|P"});
    EXPECT_EQ(resto(), antes);

    // A supplier's number longer than its column writes none of the four;
    // a document deleted meanwhile is refused.
    EXPECT_ANY_THROW(GuardarCabeceraConAlbaranes(empresa->bd(), kFacturasCompra, 2400007,
                                                 {QString(26, QLatin1Char('X')), 3, QStringLiteral("MRW"),
                                                  QStringLiteral("D")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT [Su Factura], [Forma de Pago], [Transportista], [Tipo Portes] FROM "
                                   "[Cabecera Facturas de Compra] WHERE [Numero]=2400007")),
              QStringList{"F-9|2|Seur|P"});
    // A text the whole save refuses (a tab in either of them) is refused
    // here too, naming its field, and none of the four is written.
    struct Caso {
        QString suNumero, transportista, campo;
    };
    for (const Caso& c : {Caso{QStringLiteral("F-10"), QStringLiteral("Seur\tNorte"), QStringLiteral("Transportista")},
                          Caso{QStringLiteral("F\t10"), QStringLiteral("MRW"), QStringLiteral("Su Factura")}}) {
        SCOPED_TRACE(c.campo.toStdString());
        try {
            GuardarCabeceraConAlbaranes(empresa->bd(), kFacturasCompra, 2400007,
                                        {c.suNumero, 3, c.transportista, QStringLiteral("D")});
            ADD_FAILURE() << "a text with a tab was stored";
        } catch (const DatoNoValido& e) {
            EXPECT_EQ(e.descripcion(),
                      QStringLiteral("El campo «%1» tiene un carácter que no se puede guardar.").arg(c.campo));
        }
        EXPECT_EQ(filas(QStringLiteral("SELECT [Su Factura], [Forma de Pago], [Transportista], [Tipo Portes] FROM "
                                       "[Cabecera Facturas de Compra] WHERE [Numero]=2400007")),
                  QStringList{"F-9|2|Seur|P"});
    }
    try {
        GuardarCabeceraConAlbaranes(empresa->bd(), kFacturasCompra, 2400099, {});
        FAIL() << "a missing document was written";
    } catch (const EscrituraRechazada& e) {
        EXPECT_EQ(e.numero(), 3021);
    }
}

TEST_F(FacturaDeAlbaranesCompra, AFailureOnTheWayLeavesEverythingAsItWas)
{
    guardar(factura(kFactura, {{QStringLiteral("TINTE"), 10}}), estado(100));
    const QStringList antes = todo();
    // The third payment of a save cannot be written; nor can a delivery note be released.
    pruebas::EjecutarSqlCrudo(empresa->ruta(QStringLiteral("01.MDB")),
                              QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON [Pagos a Proveedores] "
                                             "WHEN NEW.[Orden]=3 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    pruebas::EjecutarSqlCrudo(empresa->ruta(QStringLiteral("01.MDB")),
                              QStringLiteral("CREATE TRIGGER falla2 BEFORE UPDATE ON [Cabecera Albaranes de Compra] "
                                             "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    EXPECT_ANY_THROW(guardar(factura(2400006, {{QStringLiteral("TINTE"), 5}}), estado(100)));
    EXPECT_ANY_THROW(guardar(factura(kFactura, {{QStringLiteral("TINTE"), 4}}, false), estado(80)));
    EXPECT_ANY_THROW(eliminar(2400007, true));
    EXPECT_EQ(todo(), antes);
}

} // namespace
