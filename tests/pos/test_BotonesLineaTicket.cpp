// The rules behind the ticket screen's keys and buttons, without the
// window: the percentage derived from a discount or tip amount, the
// quantity and price set from the keypad with the operation-log row a
// lowering leaves, the highlight moves, the print decision, the other-data
// switch, the station move of a stored ticket, and an expense paid out of
// the CashGuard machine against the simulator.

#include "ApoyoPantallaTicket.h"

#include "apoyo/MaquinasFalsas.h"
#include "cash/devices/ModCashGuard.h"
#include "core/ModGlobales.h"
#include "pos/BotonesLineaTicket.h"
#include "pos/TeclasTicket.h"
#include "pos/UtilidadesTicket.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// --- percentages of the header ---------------------------------------------

struct CasoPorcentaje {
    const char* nombre;
    double importe, base;
    std::optional<double> esperado;
};

TEST(PorcentajeCabeceraTicket, AnAmountBecomesThePercentageOfItsBase)
{
    const CasoPorcentaje casos[] = {
        // 10 of a gross sum of 200 less 0 of line discounts: 10 × 100 / 200 = 5.
        {"discount over 200", 10, 200 - 0, 5.0},
        // 10 of 250 less 50: 10 × 100 / 200 = 5.
        {"discount over 250 less 50", 10, 250 - 50, 5.0},
        // A tip of 3 on a total of 60: 3 × 100 / 60 = 5.
        {"tip over 60", 3, 60, 5.0},
        // Nothing to take a percentage of: the field keeps its text.
        {"zero base", 10, 0, std::nullopt},
        {"lines that cancel out", 4, 12.5 - 12.5, std::nullopt},
    };
    for (const CasoPorcentaje& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::optional<double> p = PorcentajeDeImporte(c.importe, c.base);
        ASSERT_EQ(p.has_value(), c.esperado.has_value());
        if (p)
            EXPECT_NEAR(*p, *c.esperado, 1e-6);
    }
}

// --- quantity and price from the keypad -------------------------------------

// A line of the reference TINTE ("Tinte rubio") for employee 7 on ticket
// 10000012. Quantities and prices show two decimals (the defaults).
struct CasoLinea {
    const char* nombre;
    bool precio; // the price button, else the quantity button
    const char* cantidad;
    const char* pvp;
    const char* tecleado;
    const char* celda;
    std::optional<FilaLogTicket> log;
};

FilaLogTicket filaLog(OperacionTicket op, double cantidad, double pvp, double modificado, double total)
{
    return {op, 7, 10000012, QStringLiteral("TINTE"), QStringLiteral("Tinte rubio"), cantidad, pvp, modificado, total};
}

TEST(BotonesLineaTicket, TheTypedNumberSetsTheCellAndALoweringIsLogged)
{
    using O = OperacionTicket;
    const CasoLinea casos[] = {
        // 3 to 1: 2 removed at 10, 2 × 10 = 20.
        {"quantity lowered", false, "3,00", "10,00", "1", "1,00", filaLog(O::CambiarUnidades, 2, 10, 10, 20)},
        {"quantity raised", false, "1,00", "10,00", "2", "2,00", std::nullopt},
        {"quantity unchanged", false, "2,00", "10,00", "2", "2,00", std::nullopt},
        // 2 to 0,5: 1,5 removed, logged as 2 (halves to the even one); 1,5 × 10 = 15.
        {"half a unit rounds to even upwards", false, "2,00", "10,00", "0,5", "0,50",
         filaLog(O::CambiarUnidades, 2, 10, 10, 15)},
        // 3 to 0,5: 2,5 removed, logged as 2; 2,5 × 10 = 25.
        {"half a unit rounds to even downwards", false, "3,00", "10,00", "0,5", "0,50",
         filaLog(O::CambiarUnidades, 2, 10, 10, 25)},
        {"empty quantity", false, "", "10,00", "1", "1,00", std::nullopt},
        // 10 to 8 on 3 units: (10 − 8) × 3 = 6.
        {"price lowered", true, "3,00", "10,00", "8", "8,00", filaLog(O::CambiarPrecio, 3, 10, 8, 6)},
        {"price raised", true, "3,00", "10,00", "12", "12,00", std::nullopt},
        {"empty price", true, "3,00", "", "5", "5,00", std::nullopt},
        // 10 to 9,5 on 2,5 units: logged as 2 units; (10 − 9,5) × 2,5 = 1,25.
        {"price lowered on a fractional quantity", true, "2,50", "10,00", "9,5", "9,50",
         filaLog(O::CambiarPrecio, 2, 10, 9.5, 1.25)},
    };
    const ContextoLogLinea contexto{7, 10000012};
    for (const CasoLinea& c : casos) {
        SCOPED_TRACE(c.nombre);
        const LineaEnPantalla linea{QStringLiteral("TINTE"), QStringLiteral("Tinte rubio"),
                                    QString::fromUtf8(c.cantidad), QString::fromUtf8(c.pvp), QString()};
        const QString tecleado = QString::fromUtf8(c.tecleado);
        const std::optional<CambioLinea> r =
            c.precio ? CambiarPrecioLinea(linea, tecleado, contexto, 2) : CambiarCantidadLinea(linea, tecleado, contexto);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Celda, QString::fromUtf8(c.celda));
        ASSERT_EQ(r->Log.has_value(), c.log.has_value());
        if (!c.log)
            continue;
        EXPECT_EQ(r->Log->Operacion, c.log->Operacion);
        EXPECT_EQ(r->Log->Camarero, 7);
        EXPECT_EQ(r->Log->Ticket, 10000012);
        EXPECT_EQ(r->Log->Referencia, QStringLiteral("TINTE"));
        EXPECT_EQ(r->Log->Descripcion, QStringLiteral("Tinte rubio"));
        EXPECT_DOUBLE_EQ(r->Log->Cantidad, c.log->Cantidad);
        EXPECT_DOUBLE_EQ(r->Log->pvp, c.log->pvp);
        EXPECT_DOUBLE_EQ(r->Log->Modificado, c.log->Modificado);
        EXPECT_DOUBLE_EQ(r->Log->Total, c.log->Total);
    }
}

TEST(BotonesLineaTicket, NothingTypedOrNoNumberLeavesTheLineAlone)
{
    const LineaEnPantalla linea{QStringLiteral("TINTE"), QString(), QStringLiteral("3,00"), QStringLiteral("10,00"), {}};
    for (const char* tecleado : {"", ",", "-"}) {
        SCOPED_TRACE(tecleado);
        EXPECT_FALSE(CambiarCantidadLinea(linea, QString::fromUtf8(tecleado), {}));
        EXPECT_FALSE(CambiarPrecioLinea(linea, QString::fromUtf8(tecleado), {}, 2));
    }
    // The keypad composes any number of digits: past a quantity's or an
    // amount's bound the line is left alone too.
    const QString nueves(308, QLatin1Char('9'));
    EXPECT_FALSE(CambiarCantidadLinea(linea, nueves, {}));
    EXPECT_FALSE(CambiarPrecioLinea(linea, nueves, {}, 2));
    EXPECT_FALSE(CambiarCantidadLinea(linea, QStringLiteral("1000001"), {}));
    EXPECT_TRUE(CambiarPrecioLinea(linea, QStringLiteral("1000001"), {}, 2));
    EXPECT_FALSE(CambiarPrecioLinea(linea, QStringLiteral("1000000001"), {}, 2));
}

TEST(BotonesLineaTicket, ADeletedLineIsLoggedWithItsPriceAndAmount)
{
    // 2 × 12,50 = 25,00.
    const FilaLogTicket f = LogLineaBorrada(
        {QStringLiteral("PEINADO"), QStringLiteral("Peinado"), QStringLiteral("2,00"), QStringLiteral("12,50"),
         QStringLiteral("25,00")},
        {1, 20000003});
    EXPECT_EQ(f.Operacion, OperacionTicket::EliminarLinea);
    EXPECT_EQ(f.Camarero, 1);
    EXPECT_EQ(f.Ticket, 20000003);
    EXPECT_EQ(f.Referencia, QStringLiteral("PEINADO"));
    EXPECT_DOUBLE_EQ(f.Cantidad, 0);
    EXPECT_DOUBLE_EQ(f.pvp, 12.5);
    EXPECT_DOUBLE_EQ(f.Modificado, 25);
    EXPECT_DOUBLE_EQ(f.Total, 25);
}

TEST(BotonesLineaTicket, TheHighlightMovesWithinTheLinesOnly)
{
    struct Caso {
        const char* nombre;
        int filas, actual;
        std::optional<int> arriba, abajo;
    };
    const Caso casos[] = {
        {"middle of three lines", 4, 2, 1, 3},
        {"first line", 4, 1, std::nullopt, 2},
        {"last line", 4, 3, 2, std::nullopt},
        {"a single line", 2, 1, std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(FilaAlSubir(c.filas, c.actual), c.arriba);
        EXPECT_EQ(FilaAlBajar(c.filas, c.actual), c.abajo);
    }
}

// --- utility buttons ---------------------------------------------------------

TEST(UtilidadesTicket, PrintButtonByState)
{
    struct Caso {
        const char* nombre;
        EstadoTicket estado;
        bool aplazados;
        ImpresionBoton esperado;
    };
    const Caso casos[] = {
        {"closed", EstadoTicket::Cerrado, false, ImpresionBoton::Imprimir},
        {"parked, parked tickets printed", EstadoTicket::Aplazado, true, ImpresionBoton::Imprimir},
        {"parked, setting absent", EstadoTicket::Aplazado, false, ImpresionBoton::Nada},
        {"new ticket", EstadoTicket::Abierto, true, ImpresionBoton::SoloCerrados},
        {"empty screen", EstadoTicket::Ninguno, false, ImpresionBoton::SoloCerrados},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(DecidirImpresionBoton(c.estado, c.aplazados), c.esperado);
    }
}

TEST(UtilidadesTicket, OtherDataSwitchNamesWhatTheNextPressShows)
{
    const VistaMasDatos primera = SiguienteVistaMasDatos(QString());
    EXPECT_EQ(primera.Tag, QStringLiteral("1"));
    EXPECT_EQ(primera.Caption, QStringLiteral("Ver TPV Táctil"));
    EXPECT_FALSE(primera.ArticulosVisibles);
    const VistaMasDatos segunda = SiguienteVistaMasDatos(primera.Tag);
    EXPECT_EQ(segunda.Tag, QStringLiteral("0"));
    EXPECT_EQ(segunda.Caption, QStringLiteral("Ver Otros Datos"));
    EXPECT_TRUE(segunda.ArticulosVisibles);
    EXPECT_FALSE(SiguienteVistaMasDatos(segunda.Tag).ArticulosVisibles);
}

TEST(UtilidadesTicket, ExpenseAmountInCents)
{
    EXPECT_EQ(CentimosGasto(QStringLiteral("12,50")), 1250);
    EXPECT_EQ(CentimosGasto(QStringLiteral("0,01")), 1);
    EXPECT_EQ(CentimosGasto(QStringLiteral("0")), std::nullopt);
    // Past what the cents of the machine hold: nothing, never a wrapped amount.
    EXPECT_EQ(CentimosGasto(QStringLiteral("21474836,47")), 2147483647);
    EXPECT_EQ(CentimosGasto(QStringLiteral("21474836,48")), std::nullopt);
    EXPECT_EQ(CentimosGasto(QString(308, QLatin1Char('9'))), std::nullopt);
    EXPECT_EQ(CentimosGasto(QString()), std::nullopt);
}

// The ticket-screen company: tickets 20000001 and 20000003 of till 2 on
// station 2.
class UtilidadesTicketEmpresa : public pruebas::ConPantallaTicket {
protected:
    QVariant valor(const QString& sql, const QVariantList& p = {})
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(sql, p, dao::dbOpenSnapshot);
        const QVariant v = rs.Eof() ? QVariant() : rs.value(0);
        rs.Close();
        return v;
    }
    qint32 puesto(qint64 numero)
    {
        return valor(QStringLiteral("SELECT [Puesto] FROM [Cabecera Tickets de Venta] WHERE [Numero]=?"), {numero}).toInt();
    }
    qint32 gastos() { return valor(QStringLiteral("SELECT COUNT(*) FROM [Gastos]")).toInt(); }
};

TEST_F(UtilidadesTicketEmpresa, AStationMoveChangesOnlyAStoredUnissuedTicket)
{
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [SerieE]='T24', [NumeroE]=1 "
                                         "WHERE [Numero]=20000001"));
    const QString tabla = QStringLiteral("Cabecera Tickets de Venta");
    EXPECT_TRUE(CambiarPuestoTicketGuardado(empresa->bd(), tabla, 20000003, 1));
    EXPECT_EQ(puesto(20000003), 1);
    EXPECT_FALSE(CambiarPuestoTicketGuardado(empresa->bd(), tabla, 20000001, 1));
    EXPECT_EQ(puesto(20000001), 2);
    EXPECT_FALSE(CambiarPuestoTicketGuardado(empresa->bd(), tabla, 20000099, 1));
}

// A simulator that refuses every amount, as a machine out of cash does.
class CashGuardQueRechaza : public pruebas::SimuladorCashGuard {
public:
    void amountDueCG(qint32 centimos, const QString& numero, qint32 valor, const QString& mensaje) override
    {
        SimuladorCashGuard::amountDueCG(centimos, numero, valor, mensaje);
        throw ErrorCashGuard(3, QStringLiteral("Sin cambio"), QStringLiteral("CashGuard"));
    }
};

TEST_F(UtilidadesTicketEmpresa, ACashGuardPayOutIsOneExpenseAndARefusedOneNone)
{
    auto simulador = std::make_unique<pruebas::SimuladorCashGuard>();
    pruebas::SimuladorCashGuard* s = simulador.get();
    frmCashGuard maquina(std::move(simulador));
    const std::optional<QString> numero =
        PagarGastoCashGuard(empresa->bd(), maquina, {QStringLiteral("12,50"), QStringLiteral("Café"), 2, QStringLiteral("Ana")});
    ASSERT_TRUE(numero);
    // -12,50 in cents, the reference "Gasto" and the text; the message is emptied afterwards.
    ASSERT_EQ(s->llamadas.size(), 1);
    EXPECT_TRUE(s->llamadas.at(0).startsWith(QStringLiteral("amountDueCG(-1250,Gasto,0,Café)")));
    EXPECT_TRUE(maquina.txtMensaje.isEmpty());
    EXPECT_EQ(gastos(), 1);
    dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT * FROM [Gastos]"), dao::dbOpenSnapshot);
    EXPECT_EQ(rs(QStringLiteral("Numero Gasto")).toString(), *numero);
    EXPECT_DOUBLE_EQ(rs(QStringLiteral("Importe")).toDouble(), 12.5);
    EXPECT_EQ(rs(QStringLiteral("Caja")).toInt(), 2);
    EXPECT_EQ(rs(QStringLiteral("Descripcion")).toString(), QStringLiteral("Café"));
    EXPECT_EQ(rs(QStringLiteral("Historico")).toInt(), -1);
    EXPECT_EQ(rs(QStringLiteral("Fecha")).toDate(), QDate(2024, 3, 15));
    rs.Close();

    // Nothing typed: the machine is not asked and nothing is written.
    EXPECT_FALSE(PagarGastoCashGuard(empresa->bd(), maquina, {QStringLiteral("0"), QString(), 2, QString()}));
    EXPECT_EQ(s->llamadas.size(), 1);

    dialogos().responder(Respuesta::Aceptar); // the machine's error box
    frmCashGuard sinCambio(std::make_unique<CashGuardQueRechaza>());
    EXPECT_FALSE(PagarGastoCashGuard(empresa->bd(), sinCambio, {QStringLiteral("5"), QString(), 2, QString()}));
    EXPECT_EQ(gastos(), 1);
}

} // namespace
