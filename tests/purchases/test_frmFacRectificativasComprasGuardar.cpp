// The rectifying purchase invoice window's commands on whole documents,
// offscreen, on rectifying invoice 3 and purchase invoice 3, which share
// their number and their payments table: deleting either with its payments
// leaves the other whole, and takes its stock, averages and last purchase
// prices back; a new rectifying invoice stored with its number, stock,
// prices and payments worked by hand; a document with a delivery-note
// reference line saved again unchanged keeps its lines, the stock and the
// averages; a failure in the middle of a save or a deletion leaves
// everything as it was, the edit on screen.

#include "ApoyoCompras.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "purchases/modFacCompras.h"
#include "purchases/ventanas/frmFacRectificativasCompras.h"
#include "schema/ClasesDocumento.h"

#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace brv;
using pruebas::kAlbaranesCompra;

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Named: the unity build joins this file with the other window tests.
namespace guardar_rectificativas_compra {

// A window with every right and a failure inside its write that a test can switch on.
template <class V>
class ConFallo : public V {
public:
    pruebas::FalloEscritura fallo = std::make_shared<std::optional<AccionEscritura>>();

protected:
    bool tienePermiso(const QString&) override { return true; }
    DescripcionDocumento descripcion(const QString& clase) override
    {
        DescripcionDocumento d = V::descripcion(clase);
        pruebas::InyectarFallo(d, fallo);
        return d;
    }
};
using Rectificativa = ConFallo<frmFacRectificativasCompras>;
using Factura = ConFallo<frmFacCompras>;

// Supplier 7's documents, dated March 2024; TINTE and LACA keep stock, 10
// units each, at averages of 5,00 and 2,00:
// - delivery note 2400001 (05-03-2024): 2 × LACA at 1,95, invoiced by
//   rectifying invoice 3;
// - purchase invoice 3 (10-03-2024): 4 × TINTE at 4,50; its payment 303;
// - rectifying invoice 3 (12-03-2024): the delivery note by its reference
//   line, a return of 2 × TINTE at 7,00 and 10 × LACA at 2,00, all at 21 %;
//   its payments 301 and 302.
// Payment method 5 pays half at 30 days and half at 60.
struct CasoBorrado;

class GuardarRectificativasCompra : public pruebas::ConDocCompras {
protected:
    void borrarNumeroTres(const CasoBorrado& c);
    void SetUp() override
    {
        ConDocCompras::SetUp();
        articulo({"TINTE", "Tinte castaño 60 ml", 7.00, 0, {7, 0, 0}, {3.50, 0, 0}, 0, 1, 0});
        articulo({"LACA", "Laca fijación fuerte", 2.00, 0, {0, 0, 0}, {0, 0, 0}, 0, 1, 0});
        empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [No Actualizar Stock]=False, [Precio Medio "
                                             "Compra]=IIf([Referencia]='TINTE', 5, 2)"));
        empresa->insertar(QStringLiteral("Formas de Pago"),
                          {{QStringLiteral("Codigo"), 5}, {QStringLiteral("Nombre"), QStringLiteral("30 y 60 días")},
                           {QStringLiteral("Numero Pagos"), 2}, {QStringLiteral("Dias Pago 1"), 30},
                           {QStringLiteral("Porcentaje Pago 1"), 50}, {QStringLiteral("Dias Pago 2"), 60},
                           {QStringLiteral("Porcentaje Pago 2"), 50}});
        empresa->insertar(QStringLiteral("Datos Empresa"), {{QStringLiteral("Poblacion"), QStringLiteral("Getxo")}});
        documento(kAlbaranesCompra, 2400001,
                  {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-05 00:00:00")},
                   {QStringLiteral("Facturado"), true},
                   {QStringLiteral("Documento"), QStringLiteral("Facturas Rectificativas de Compra nº 3")}},
                  {{QStringLiteral("LACA"), 2, 1.95, 0, 21, 0, QStringLiteral("Laca fijación fuerte")}});
        documento(kFacturasCompra, 3,
                  {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-10 00:00:00")}},
                  {{QStringLiteral("TINTE"), 4, 4.50, 0, 21, 0, QStringLiteral("Tinte castaño 60 ml")}});
        documento(kRectificativasCompra, 3,
                  {{QStringLiteral("Proveedor"), 7}, {QStringLiteral("Fecha"), QStringLiteral("2024-03-12 00:00:00")},
                   {QStringLiteral("Forma de Pago"), 5}, {QStringLiteral("Su Factura"), QStringLiteral("R-12")},
                   {QStringLiteral("Tipo Portes"), QStringLiteral("D")}},
                  {{QStringLiteral("ALBARAN2400001"), 0, 0, 0, 0, 0, QString()},
                   {QStringLiteral("TINTE"), -2, 7, 0, 21, 0, QStringLiteral("Tinte castaño 60 ml")},
                   {QStringLiteral("LACA"), 10, 2, 0, 21, 0, QStringLiteral("Laca fijación fuerte")}});
        pago(301, kRectificativasCompra, 5.99);
        pago(302, kRectificativasCompra, 5.99);
        pago(303, kFacturasCompra, 21.78);
    }
    void TearDown() override
    {
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ModificarFacturasAlbaranes"), QString());
        ventana.reset();
        OlvidarVentanas();
        ConDocCompras::TearDown();
    }
    void pago(qint32 numero, const QString& clase, double importe)
    {
        empresa->insertar(QStringLiteral("Pagos a Proveedores"),
                          {{QStringLiteral("Numero Pago"), numero}, {QStringLiteral("Factura"), 3},
                           {kCampoClaseFactura, clase}, {QStringLiteral("Proveedor"), 7},
                           {QStringLiteral("Importe"), importe}, {QStringLiteral("Moneda"), 2},
                           {QStringLiteral("Estado"), QStringLiteral("Pendiente")}});
    }
    // What document 3 of a kind holds: header, lines and its own payments.
    QStringList documento3(const QString& clase)
    {
        return filas(QStringLiteral("SELECT * FROM [%1] WHERE [Numero]=3").arg(CabeceraDocumento(clase)))
               + filas(QStringLiteral("SELECT * FROM [%1] WHERE [Numero]=3 ORDER BY [Linea]").arg(LineaDocumento(clase)))
               + filas(QStringLiteral("SELECT * FROM [Pagos a Proveedores] WHERE [Factura]=3 AND [%1]=? "
                                      "ORDER BY [Numero Pago]")
                           .arg(kCampoClaseFactura),
                       {clase});
    }
    // Everything a save or a deletion can change.
    QStringList volcado()
    {
        QStringList r;
        for (const QString& t :
             {CabeceraDocumento(kRectificativasCompra), LineaDocumento(kRectificativasCompra),
              CabeceraDocumento(kFacturasCompra), LineaDocumento(kFacturasCompra), QStringLiteral("Pagos a Proveedores"),
              QStringLiteral("Cabecera Albaranes de Compra"), QStringLiteral("Articulos")})
            r << filas(QStringLiteral("SELECT * FROM [%1]").arg(t));
        return r;
    }
    // Each article's stock and last purchase price, "TINTE|10|7".
    QString existencias()
    {
        return filas(QStringLiteral("SELECT [Referencia], [Stock], [Ultimo Precio Compra] FROM [Articulos] "
                                    "ORDER BY [Referencia]"))
            .join(QLatin1Char(' '));
    }
    double medio(const char* referencia)
    {
        return filas(QStringLiteral("SELECT [Precio Medio Compra] FROM [Articulos] WHERE [Referencia]=?"),
                     {QString::fromLatin1(referencia)})
            .value(0)
            .toDouble();
    }
};

// Deleting document 3 of a kind with its payments, from its own window,
// worked by hand (the average taken back as (s + q) × m − a over the stock
// s left, 0 when none is left):
// - rectifying invoice 3: TINTE's return goes back in, 10 + 2 = 12, at
//   ((12 − 2) × 5 + 14) / 12 = 5,3333; LACA 10 − 10 = 0 at 0; TINTE's last
//   purchase is purchase invoice 3's 4,50, LACA's the delivery note's 1,95;
//   the delivery note can be invoiced again;
// - purchase invoice 3: TINTE 10 − 4 = 6 at ((6 + 4) × 5 − 18) / 6 =
//   5,3333; its last purchase is the rectifying invoice's 7,00.
// Deletes document 3 of `clase` with its payments, from its own window.
struct CasoBorrado {
    QString clase, otra;
    QString confirmacion;
    QString existencias;
    double medioTinte, medioLaca;
    QStringList albaran;
};

void GuardarRectificativasCompra::borrarNumeroTres(const CasoBorrado& c)
{
    const QStringList otra = documento3(c.otra);
    ASSERT_EQ(otra.size(), c.otra == kFacturasCompra ? 1 + 1 + 1 : 1 + 3 + 2); // header, lines, payments
    VentanaDocumento& v = c.clase == kFacturasCompra
                              ? static_cast<VentanaDocumento&>(abrir<Factura>(c.clase, QStringLiteral("3")))
                              : abrir<Rectificativa>(c.clase, QStringLiteral("3"));
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
    dialogos().responder(Respuesta::Si); // the deletion
    dialogos().responder(Respuesta::Si); // with its payments
    v.EliminarDocumento();
    EXPECT_EQ(dialogos().textos(),
              QStringList({c.confirmacion, QStringLiteral("¿Desea eliminar también los pagos de la factura?")}));
    EXPECT_TRUE(documento3(c.clase).isEmpty());
    EXPECT_EQ(documento3(c.otra), otra);
    EXPECT_EQ(existencias(), c.existencias);
    EXPECT_NEAR(medio("TINTE"), c.medioTinte, 1e-9);
    EXPECT_NEAR(medio("LACA"), c.medioLaca, 1e-9);
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero], [Facturado], [Documento] FROM [Cabecera Albaranes de Compra]")),
              c.albaran);
}

TEST_F(GuardarRectificativasCompra, DeletingRectifyingInvoiceThreeWithItsPaymentsLeavesPurchaseInvoiceThreeWhole)
{
    borrarNumeroTres({kRectificativasCompra, kFacturasCompra,
                      "Confirma la eliminación  del Factura Rectificativa de Compra\n nº 0000003 de fecha 12-03-2024",
                      "LACA|0|1.95 TINTE|12|4.5", 16.0 / 3, 0, {"2400001|false|"}});
}

TEST_F(GuardarRectificativasCompra, DeletingPurchaseInvoiceThreeWithItsPaymentsLeavesRectifyingInvoiceThreeWhole)
{
    // As though the purchase invoice had set TINTE's last price: the
    // deletion takes it from the rectifying invoice's later line.
    empresa->bd().Execute(QStringLiteral("UPDATE [Articulos] SET [Ultimo Precio Compra]=4.5 WHERE [Referencia]='TINTE'"));
    borrarNumeroTres({kFacturasCompra, kRectificativasCompra,
                      "Confirma la eliminación  del Factura de Compra\n nº 0000003 de fecha 10-03-2024",
                      "LACA|10|2 TINTE|6|7", 16.0 / 3, 2, {"2400001|true|Facturas Rectificativas de Compra nº 3"}});
}

// A new rectifying invoice numbered 7 of 15-03-2012, supplier 9 (exempt),
// payment method 5: a return of 2 × TINTE at 7,00 (−14,00) and 3 × LACA at
// 10,00 (30,00) total 16,00, paid 8,00 on 14-04-2012 and 8,00 on
// 14-05-2012. TINTE goes from 10 to 8 at (10 × 5 − 2 × 7) / 8 = 4,50, LACA
// from 10 to 13 at (10 × 2 + 3 × 10) / 13 = 3,8462; each takes the line's
// price as its last purchase price.
TEST_F(GuardarRectificativasCompra, ANewDocumentIsStoredWithItsNumberStockPricesAndPayments)
{
    auto& v = abrir<Rectificativa>(kRectificativasCompra);
    v.NuevoDocumento();
    ASSERT_TRUE(v.AnadiendoDocumento());
    // The next number of its own table, whatever purchase invoices there are.
    EXPECT_EQ(v.textoCampo(24) + v.textoCampo(0), QStringLiteral("0000004"));
    escribir(v, 0, QStringLiteral("00007"));
    escribir(v, 1, QStringLiteral("15-03-2012"));
    escribir(v, 4, QStringLiteral("9"));
    escribir(v, 8, QStringLiteral("5"));
    escribir(v, 3, QStringLiteral("AB-17"));
    ModeloLineasDocumento& l = v.lineas();
    const auto linea = [&](int fila, const char* articulo, const char* cantidad, const char* precio) {
        for (const auto& [columna, texto] :
             {std::pair{0, articulo}, std::pair{5, cantidad}, std::pair{6, precio}, std::pair{9, "0"}})
            l.setData(l.index(fila, columna), QString::fromUtf8(texto));
    };
    linea(0, "TINTE", "-2", "7");
    v.gridArticulos->setCurrentIndex(l.index(0, 0));
    v.nuevo_articulo();
    linea(1, "LACA", "3", "10");
    v.CalcularTotalesVentana();
    EXPECT_EQ(importes(v, {8}), QStringLiteral("16,00"));
    ASSERT_TRUE(v.GuardarDocumento());
    EXPECT_FALSE(v.AnadiendoDocumento());
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero], [Proveedor], [Forma de Pago], [Su Factura] FROM [Cabecera "
                                   "Facturas Rectificativas de Compra] WHERE [Numero]=7")),
              QStringList{"7|9|5|AB-17"});
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero], [Linea], [Articulo], [Cantidad], [Precio] FROM [Lineas Facturas "
                                   "Rectificativas de Compra] WHERE [Numero]=7 ORDER BY [Linea]")),
              QStringList({"7|1|TINTE|-2|7", "7|2|LACA|3|10"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT [Factura], [%1], [Importe], [Vencimiento], [Descripcion] FROM [Pagos a "
                                   "Proveedores] WHERE [Numero Pago]>303 ORDER BY [Numero Pago]")
                        .arg(kCampoClaseFactura)),
              QStringList({"7|Facturas Rectificativas de Compra|8|2012-04-14T00:00:00.000Z|Pago Factura nº 7 del "
                           "15-03-2012",
                           "7|Facturas Rectificativas de Compra|8|2012-05-14T00:00:00.000Z|Pago Factura nº 7 del "
                           "15-03-2012"}));
    EXPECT_EQ(existencias(), QStringLiteral("LACA|13|10 TINTE|8|7"));
    EXPECT_NEAR(medio("TINTE"), 4.5, 1e-9);
    EXPECT_NEAR(medio("LACA"), 50.0 / 13, 1e-9);
    // Supplier 9 fills none of TINTE's slots: supplier 7's price stays.
    EXPECT_EQ(filas(QStringLiteral("SELECT [Precio Compra Proveedor] FROM [Articulos] WHERE [Referencia]='TINTE'")),
              QStringList{"3.5"});
    // Shown as stored, with its payments.
    EXPECT_EQ(v.lvPagos->topLevelItemCount(), 2);
    EXPECT_EQ(importes(v, {9, 10}), QStringLiteral("16,00|0,00"));
    // Purchase invoice 3 and rectifying invoice 3 are as they were.
    EXPECT_EQ(documento3(kFacturasCompra).size(), 3);
    EXPECT_EQ(documento3(kRectificativasCompra).size(), 6);
}

TEST_F(GuardarRectificativasCompra, ADocumentWithAReferenceLineSavedAgainUnchangedKeepsItsLinesStockAndAverages)
{
    auto& v = abrir<Rectificativa>(kRectificativasCompra, QStringLiteral("3"));
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
    const QString lineas = QStringLiteral("SELECT [Linea], [Articulo], [Descripcion], [Cantidad], [Precio], [IVA] FROM "
                                          "[Lineas Facturas Rectificativas de Compra] WHERE [Numero]=3 ORDER BY [Linea]");
    const QStringList lineasAntes = filas(lineas);
    ASSERT_EQ(lineasAntes.size(), 3);
    const QStringList albaran = filas(QStringLiteral("SELECT * FROM [Lineas Albaranes de Compra] ORDER BY [Numero], [Linea]"));
    const QString cabeceraAlbaran = QStringLiteral("SELECT [Numero], [Facturado], [Documento] FROM [Cabecera Albaranes "
                                                   "de Compra]");
    const QStringList marca = filas(cabeceraAlbaran);
    const QString stockAntes = existencias();
    const QStringList antes = volcado();
    const auto marcar = [&v] {
        // Marked changed, with every value as it was.
        v.campo(19)->setText(QStringLiteral("Transportes Ruiz"));
        v.campo(19)->setText(QString());
        ASSERT_TRUE(v.DocumentoModificado());
    };

    // By default a document of delivery notes is not rewritten: said, and
    // only its four header fields stored, as they were.
    marcar();
    dialogos().responder(Respuesta::Aceptar);
    v.GuardarDocumento();
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Imposible modificar una factura hecha a partir de albaranes.")});
    EXPECT_EQ(volcado(), antes);
    dialogos().reiniciar();

    // Allowed, the reference stays one line, the note's lines are not stored
    // with it, and stock and averages end where they were.
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ModificarFacturasAlbaranes"), QStringLiteral("Si"));
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        marcar();
        ASSERT_TRUE(v.GuardarDocumento());
        EXPECT_TRUE(dialogos().textos().isEmpty()) << dialogos().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(v.DocumentoModificado());
        EXPECT_EQ(filas(lineas), lineasAntes);
        EXPECT_EQ(existencias(), stockAntes);
        EXPECT_NEAR(medio("TINTE"), 5, 1e-9);
        EXPECT_NEAR(medio("LACA"), 2, 1e-9);
        EXPECT_EQ(filas(QStringLiteral("SELECT * FROM [Lineas Albaranes de Compra] ORDER BY [Numero], [Linea]")), albaran);
        EXPECT_EQ(filas(cabeceraAlbaran), marca);
        // Shown again as before: the heading with the note's line under it, then its own two.
        EXPECT_EQ(rejilla(v).size(), 4);
    }
}

TEST_F(GuardarRectificativasCompra, AFailureInTheMiddleOfASaveOrADeletionLeavesEverythingAsItWas)
{
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ModificarFacturasAlbaranes"), QStringLiteral("Si"));
    auto& v = abrir<Rectificativa>(kRectificativasCompra, QStringLiteral("3"));
    ASSERT_EQ(v.textoCampo(0), QStringLiteral("00003"));
    const QStringList antes = volcado();

    const auto ahora = [this] { return volcado(); };
    // A deletion that fails once its stock, prices, delivery note and
    // payments are done, before its lines and header go.
    pruebas::ComprobarEliminacionFallida(v, v.fallo, ahora, antes);
    EXPECT_EQ(v.lvPagos->topLevelItemCount(), 2);
    // A save that fails once its header, stock, prices, lines and payments
    // are written: nothing stays written, and the edit stays on screen.
    pruebas::ComprobarGuardadoFallido(v, v.fallo, ahora, antes, 19, QStringLiteral("Transportes Ruiz"));

    // Once the failure is gone the same save goes through.
    v.fallo->reset();
    ASSERT_TRUE(v.GuardarDocumento());
    EXPECT_EQ(filas(QStringLiteral("SELECT [Transportista] FROM [Cabecera Facturas Rectificativas de Compra] WHERE "
                                   "[Numero]=3")),
              QStringList{"Transportes Ruiz"});
}

} // namespace guardar_rectificativas_compra
