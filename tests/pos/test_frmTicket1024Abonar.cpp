// The ticket screen's refund and the taking in of another ticket, driven
// through the window offscreen: quantities turned and the lowered ones
// logged; a closed ticket refused; a ticket taken in copied onto the screen
// and reduced only by the save of the ticket on screen, in its transaction.

#include "ApoyoPantallaTicket.h"

#include "compliance/v10.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "platform/settings/Configuracion.h"
#include "pos/GuardarTicket.h"
#include "pos/LineasTicket.h"
#include "compliance/ServicioTicketBai.h"
#include "pos/ventanas/RegistroPos.h"
#include "pos/ventanas/frmTicket1024.h"
#include "ui/TobrelButton.h"
#include "schema/Pasos.h"

#include <QLabel>
#include <QLineEdit>

#include <stdexcept>

using namespace brv;

namespace {

class TicketBaiSinConexion : public ServicioTicketBai {
public:
    void FacturaEmitida(dao::Database&, qint32, const QString&) override
    {
        throw std::runtime_error("sin conexión con el registro");
    }
};

// The ticket-screen company in euros with two decimals (quantities too),
// "T24" the default series of tickets, the user "jefe" with the rights to
// open and change tickets, the questions of finishing and continuing
// switched off. Articles CORTE, TINTE and PEINADO of the stored ticket
// 20000003 (lines 1 CORTE 1 × 15, 2 TINTE 1 × 30, 5 PEINADO 2 × 12,50) with
// the stock left after that ticket took its goods: 49, 19 and 8.
class AbonarVentanaTicket : public pruebas::ConPantallaTicket {
protected:
    void SetUp() override
    {
        ConPantallaTicket::SetUp();
        formato_ = AjustesFormato();
        MonedaPrincipal = 2;
        NumDecimalesEuros = 2;
        NumDecimalesTotalDocumento = 2;
        NumDecimalesCantidadTicket = 2;
        OlvidarVentanas();
        RegistrarVentanasPos();
        crearHistoricoLey();
        crearBaseHistoricoLog();
        empresa->usuario(QStringLiteral("jefe"), QString(), {"C62", "C63"});
        UsuarioActual = QStringLiteral("jefe");
        empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
        const std::pair<const char*, double> articulos[] = {{"CORTE", 49}, {"TINTE", 19}, {"PEINADO", 8}};
        for (const auto& [referencia, stock] : articulos)
            empresa->insertar(QStringLiteral("Articulos"), {{"Referencia", referencia}, {"Descripcion", referencia},
                                                            {"Tipo Impuesto", 1}, {"PVP 1", 10}, {"Stock", stock}});
        empresa->insertar(kTablaSeries, {{"SerieE", "T24"}, {"Descripcion", "Tickets 2024"},
                                         {"Documento", kTicketsDeVenta}, {"Predeterminada", true}});
        for (const char* clave : {"NoPreguntarFinalizarTickets", "NoPreguntarContinuarTickets",
                                  "NoMostrarMensajesAplazados"})
            GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QString::fromUtf8(clave), QStringLiteral("Si"));
    }
    void TearDown() override
    {
        RegistrarServicioTicketBai(nullptr);
        AjustesFormato() = formato_;
        UsuarioActual.clear();
        ConPantallaTicket::TearDown();
    }
    // The screen on a till, showing a stored ticket or, on till 1 without a
    // number, a new ticket (10000002); the payment
    // answers `pago` and nothing prints.
    void abrir(frmTicket1024& p, const QString& numero = QString(), qint32 caja = 1)
    {
        p.NombreDocumento = QStringLiteral("Tickets de Venta");
        p.CajaActual = caja;
        p.CodigoBusqueda = numero;
        p.Form_Load();
        p.Form_Activate();
        p.PedirPago = [this](frmTicket1024&) {
            ++pagos;
            return pago;
        };
        p.ImprimirTicket = [](qint32, qint64) {};
    }
    QVariant valor(const QString& sql)
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(sql, dao::dbOpenSnapshot);
        const QVariant v = rs.Eof() ? QVariant() : rs.value(0);
        rs.Close();
        return v;
    }
    int cuenta(const QString& sql) { return valor(QStringLiteral("SELECT COUNT(*) FROM ") + sql).toInt(); }
    double stock(const char* referencia)
    {
        return valor(QStringLiteral("SELECT [Stock] FROM [Articulos] WHERE [Referencia]='%1'").arg(QLatin1String(referencia)))
            .toDouble();
    }
    // The stored lines of a ticket as "Linea Articulo Cantidad Precio".
    QStringList lineas(qint64 numero)
    {
        QStringList r;
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT [Linea], [Articulo], [Cantidad], [Precio] FROM [Lineas Tickets de Venta] "
                           "WHERE [Numero]=? ORDER BY [Linea]"),
            {numero}, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1 %2 %3 %4").arg(rs.value(0).toInt()).arg(rs.value(1).toString())
                     .arg(rs.value(2).toDouble()).arg(rs.value(3).toDouble());
        rs.Close();
        return r;
    }
    static QStringList columna(const frmTicket1024& p, int col)
    {
        QStringList r;
        for (int f = 1; f < p.modeloLineas->Rows(); ++f)
            r << p.modeloLineas->Celda(f, col);
        return r;
    }
    // The picked ticket 20000003 as the fixture stores it.
    const QStringList lineasPicked{"1 CORTE 1 15", "2 TINTE 1 30", "5 PEINADO 2 12.5"};

    PagoPantallaTicket pago = [] {
        PagoPantallaTicket p;
        p.Eleccion = true;
        p.FormaPago = QStringLiteral("Efectivo");
        p.Resultado1 = QStringLiteral("1");
        return p;
    }();
    int pagos = 0;

private:
    std::remove_reference_t<decltype(AjustesFormato())> formato_;
};

TEST_F(AbonarVentanaTicket, RefundTurnsEveryLineAndLogsOnlyTheLoweredQuantity)
{
    frmTicket1024 p;
    abrir(p);
    // Lines 2 × 12,10 and -1 × 15, and an empty row.
    p.modeloLineas->setRows(4);
    p.modeloLineas->setCelda(1, ColArticulo, QStringLiteral("CORTE"));
    p.modeloLineas->setCelda(1, ColDescripcion, QStringLiteral("Corte"));
    p.modeloLineas->setCelda(1, ColCantidad, QStringLiteral("2"));
    p.modeloLineas->setCelda(1, ColPrecio, QStringLiteral("12,10"));
    p.modeloLineas->setCelda(2, ColArticulo, QStringLiteral("TINTE"));
    p.modeloLineas->setCelda(2, ColDescripcion, QStringLiteral("Tinte"));
    p.modeloLineas->setCelda(2, ColCantidad, QStringLiteral("-1"));
    p.modeloLineas->setCelda(2, ColPrecio, QStringLiteral("15,00"));

    p.btnAbono->click();

    EXPECT_EQ(columna(p, ColCantidad), (QStringList{"-2,00", "1,00", ""}));
    EXPECT_EQ(columna(p, ColPrecio), (QStringList{"12,10", "15,00", ""}));
    // -2 × 12,10 + 1 × 15 = -24,20 + 15 = -9,20
    EXPECT_EQ(p.etiImportes[8]->text(), QStringLiteral("-9,20"));
    // One row: CORTE lowered from 2 to -2, 4 units at 12,10 = 48,40; TINTE went up.
    ASSERT_EQ(cuenta("[Logusuarios]"), 1);
    EXPECT_EQ(valor("SELECT [Operacion] FROM [Logusuarios]").toInt(), 3);
    EXPECT_EQ(valor("SELECT [Ticket] FROM [Logusuarios]").toLongLong(), 10000002);
    EXPECT_EQ(valor("SELECT [Referencia] FROM [Logusuarios]").toString(), QStringLiteral("CORTE"));
    EXPECT_DOUBLE_EQ(valor("SELECT [Cantidad] FROM [Logusuarios]").toDouble(), 4);
    EXPECT_DOUBLE_EQ(valor("SELECT [pvp] FROM [Logusuarios]").toDouble(), 12.1);
    EXPECT_DOUBLE_EQ(valor("SELECT [Total] FROM [Logusuarios]").toDouble(), 48.4);
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(AbonarVentanaTicket, RefundOfAClosedTicketOnlySaysSo)
{
    frmTicket1024 p;
    abrir(p, QStringLiteral("20000003"), 2);
    ASSERT_EQ(p.Panel(4), QStringLiteral("Cerrado"));
    const QStringList antes = columna(p, ColCantidad);
    dialogos().responder(Respuesta::Aceptar);

    p.AbonarTicket();

    EXPECT_EQ(dialogos().textos(), QStringList{"Imposible hacer abono a un ticket cerrado."});
    EXPECT_EQ(columna(p, ColCantidad), antes);
    EXPECT_EQ(cuenta("[Logusuarios]"), 0);
}

TEST_F(AbonarVentanaTicket, AnIssuedTicketIsNotTakenInAndNothingChanges)
{
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [SerieE]='T24', [NumeroE]=1 "
                                         "WHERE [Numero]=20000003"));
    frmTicket1024 p;
    abrir(p);
    p.ElegirTicketIncluir = [](frmTicket1024&) { return QStringLiteral("20000003"); };
    dialogos().responder(Respuesta::Aceptar);

    p.btnAnadir->click();

    EXPECT_EQ(dialogos().textos(), QStringList{"Este documento ya ha sido emitido, no se puede alterar"});
    EXPECT_EQ(pagos, 0);
    EXPECT_EQ(columna(p, ColArticulo), QStringList{""});
    EXPECT_EQ(lineas(20000003), lineasPicked);
    EXPECT_EQ(cuenta("[Cabecera Tickets de Venta] WHERE [Numero]=10000002"), 0);
    EXPECT_EQ(cuenta("[Logusuarios]"), 0);
    EXPECT_EQ(stock("TINTE"), 19);
}

TEST_F(AbonarVentanaTicket, ADeclinedPaymentLeavesThePickedTicketAsItWas)
{
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Aplazado]=True WHERE [Numero]=20000003"));
    pago.Eleccion = false;
    frmTicket1024 p;
    abrir(p);
    p.ElegirTicketIncluir = [](frmTicket1024&) { return QStringLiteral("20000003"); };

    dialogos().responder(Respuesta::Aceptar); // the ticket is said to be still unpaid
    p.IncluirTicket();

    EXPECT_EQ(pagos, 1);
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].endsWith(QStringLiteral(" no se ha cobrado: sigue en pantalla, pendiente de pago.")));
    // The copy is on screen, waiting for a payment.
    EXPECT_EQ(columna(p, ColArticulo), (QStringList{"CORTE", "TINTE", "PEINADO"}));
    EXPECT_EQ(columna(p, ColCantidad), (QStringList{"1,00", "1,00", "2,00"}));
    EXPECT_EQ(columna(p, ColPrecio), (QStringList{"15,00", "30,00", "12,50"}));
    // 15 + 30 + 2 × 12,50 = 70
    EXPECT_EQ(p.etiImportes[8]->text(), QStringLiteral("70,00"));
    EXPECT_EQ(lineas(20000003), lineasPicked);
    EXPECT_TRUE(valor("SELECT [Aplazado] FROM [Cabecera Tickets de Venta] WHERE [Numero]=20000003").toBool());
    EXPECT_EQ(valor("SELECT [Forma de Pago] FROM [Cabecera Tickets de Venta] WHERE [Numero]=20000003").toString(),
              QStringLiteral("Tarjeta"));
    EXPECT_EQ(cuenta("[Logusuarios]"), 0);
    EXPECT_EQ(stock("TINTE"), 19);

    // Clearing the screen (a new ticket, another ticket shown) takes the
    // ticket taken in away with the copied lines.
    ASSERT_EQ(p.TicketsIncluidos.size(), 1u);
    p.LimpiarTicket();
    EXPECT_TRUE(p.TicketsIncluidos.empty());
}

TEST_F(AbonarVentanaTicket, AnAcceptedPaymentStoresBothTicketsTogetherWithTheStockMovedOnce)
{
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Aplazado]=True WHERE [Numero]=20000003"));
    frmTicket1024 p;
    abrir(p);
    p.ElegirTicketIncluir = [](frmTicket1024&) { return QStringLiteral("20000003"); };

    p.IncluirTicket();

    EXPECT_EQ(pagos, 1);
    EXPECT_EQ(lineas(10000002), (QStringList{"1 CORTE 1 15", "2 TINTE 1 30", "3 PEINADO 2 12.5"}));
    // The picked ticket keeps its number, header and first line, at 0.
    EXPECT_EQ(lineas(20000003), QStringList{"1 CORTE 0 0"});
    EXPECT_FALSE(valor("SELECT [Aplazado] FROM [Cabecera Tickets de Venta] WHERE [Numero]=20000003").toBool());
    EXPECT_EQ(valor("SELECT [Forma de Pago] FROM [Cabecera Tickets de Venta] WHERE [Numero]=20000003").toString(),
              QStringLiteral("Efectivo"));
    // Given back by the picked ticket and taken by the new one: 49 + 1 - 1,
    // 19 + 1 - 1, 8 + 2 - 2.
    EXPECT_EQ(stock("CORTE"), 49);
    EXPECT_EQ(stock("TINTE"), 19);
    EXPECT_EQ(stock("PEINADO"), 8);
    ASSERT_EQ(cuenta("[Logusuarios]"), 1);
    EXPECT_EQ(valor("SELECT [Operacion] FROM [Logusuarios]").toInt(), 5);
    EXPECT_EQ(valor("SELECT [Ticket] FROM [Logusuarios]").toLongLong(), 20000003);
    EXPECT_EQ(valor("SELECT [Descripcion] FROM [Logusuarios]").toString(),
              QStringLiteral("Incluido en el ticket nº 10000002"));
    EXPECT_TRUE(p.TicketsIncluidos.empty());
}

TEST_F(AbonarVentanaTicket, AtTheAccountLimitThePickedTicketJoinsTheInvoiceWithItsLinesAndStock)
{
    ImporteMinimoFactura = 20;
    empresa->insertar(kTablaSeries, {{"SerieE", "F24"}, {"Descripcion", "Facturas 2024"},
                                     {"Documento", kFacturasVenta}, {"Predeterminada", true}});
    empresa->insertar(QStringLiteral("Formas de Pago"), {{"Codigo", 1}, {"Nombre", "Contado"}});
    frmTicket1024 p;
    abrir(p);
    p.ElegirTicketIncluir = [](frmTicket1024&) { return QStringLiteral("20000003"); };
    dialogos().responder(Respuesta::Aceptar);

    p.IncluirTicket();
    ImporteMinimoFactura = 0;

    // 70 reaches the limit of 20: the sale is the invoice 100001, which moves no stock.
    EXPECT_EQ(dialogos().textos(), QStringList{"La Cuenta excede de: 20. Se creará una factura."});
    EXPECT_EQ(valor("SELECT COUNT(*) FROM [Lineas Facturas de Venta] WHERE [Numero]=100001").toInt(), 3);
    // The picked ticket keeps its lines and the stock they took, and is now part of the invoice.
    EXPECT_EQ(lineas(20000003), lineasPicked);
    EXPECT_TRUE(valor("SELECT [Facturado] FROM [Cabecera Tickets de Venta] WHERE [Numero]=20000003").toBool());
    EXPECT_EQ(valor("SELECT [Numero Factura] FROM [Tickets en Facturas de Venta] WHERE [Numero Ticket]=20000003")
                  .toInt(),
              100001);
    EXPECT_EQ(stock("CORTE"), 49);
    EXPECT_EQ(stock("TINTE"), 19);
    EXPECT_EQ(stock("PEINADO"), 8);
    EXPECT_EQ(valor("SELECT [Descripcion] FROM [Logusuarios]").toString(),
              QStringLiteral("Incluido en la factura nº 100001"));
}

TEST_F(AbonarVentanaTicket, ASaveThatFailsLeavesThePickedTicketWhole)
{
    TicketBaiSinConexion falla;
    RegistrarServicioTicketBai(&falla);
    frmTicket1024 p;
    p.TbaiActivo = true;
    abrir(p);
    p.ElegirTicketIncluir = [](frmTicket1024&) { return QStringLiteral("20000003"); };
    dialogos().responder(Respuesta::Aceptar);

    p.IncluirTicket();

    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas()[0].texto.startsWith(QStringLiteral("No se ha guardado el ticket: ")));
    EXPECT_EQ(cuenta("[Cabecera Tickets de Venta] WHERE [Numero]=10000002"), 0);
    EXPECT_EQ(lineas(20000003), lineasPicked);
    EXPECT_EQ(stock("TINTE"), 19);
    EXPECT_EQ(cuenta("[Logusuarios]"), 0);
    // Still waiting for the save of the ticket on screen.
    ASSERT_EQ(p.TicketsIncluidos.size(), 1u);
    EXPECT_EQ(p.TicketsIncluidos[0].Numero, 20000003);
}

} // namespace
