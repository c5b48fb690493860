// The save of the touch screen's ticket without a window: header, lines and
// stock of a new and of a changed ticket, the parked ticket whose printed
// lines stay in place, the legal series and the snapshot, the refusals that
// leave the database as it was, a number taken meanwhile, the account-limit
// invoice, a failure that rolls everything back, two processes on one till,
// and the deletion that never removes a sale on the record.

#include "ApoyoFacturarTicket.h"
#include "apoyo/ProcesosHijos.h"
#include "compliance/ModControlLog.h"
#include "core/ModNumeracion.h"
#include "pos/EliminarTicket.h"
#include "pos/GuardarTicket.h"
#include "compliance/ServicioTicketBai.h"
#include "schema/Pasos.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <functional>
#include <limits>

#include <set>
#include <unistd.h>
#include <stdexcept>

using namespace brv;

namespace {

const QString kCab = QStringLiteral("Cabecera Tickets de Venta");
const QString kLin = QStringLiteral("Lineas Tickets de Venta");

class TicketBaiAnotado : public ServicioTicketBai {
public:
    void FacturaEmitida(dao::Database&, qint32 numero, const QString& clase) override
    {
        emitidos << clase + QLatin1Char(' ') + QString::number(numero);
        if (fallar)
            throw std::runtime_error("el registro TicketBAI falló");
        if (morir)
            ::_exit(3); // the workstation dies in the middle of the save
    }
    QStringList emitidos;
    bool fallar = false;
    bool morir = false;
};

// A company for the ticket save, clock on 15-03-2024 10:30: default series
// "T24" of tickets and "F24" of invoices; employee 1 Ana with 10 %
// commission; articles CORTE (a service: no stock), CHAMPU (stock 10),
// MASC (stock 8), TINTE (stock 5, sizes: "M"/"" 4 units) and KIT, composite
// of 2 CHAMPU and 1 MASC (own stock 3); customer 25 "Ane Goñi" in
// Donostia; tills 1 and 2; tickets 10000001 and 10000002 of till 1 and
// 20000009 of till 2.
class GuardadoTicket : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        pruebas::PrepararFacturacion(*empresa);
        crearBaseHistoricoLog();
        empresa->datosEmpresa({{QStringLiteral("Poblacion"), QStringLiteral("Donostia")}});
        empresa->insertar(kTablaSeries, {{"SerieE", "T24"}, {"Descripcion", "Tickets 2024"},
                                         {"Documento", kTicketsDeVenta}, {"Predeterminada", true}});
        empresa->insertar("Empleados", {{"Codigo", 1}, {"Nombre", "Ana"}, {"Comision", 10}});
        empresa->insertar("Cajas", {{"Codigo", 1}, {"Nombre", "Caja Principal"}});
        empresa->insertar("Cajas", {{"Codigo", 2}, {"Nombre", "Cabina"}});
        articulo("CORTE", 0, true);
        articulo("CHAMPU", 10);
        articulo("MASC", 8);
        articulo("TINTE", 5);
        articulo("KIT", 3, false, true);
        empresa->insertar("Articulos por Tallas", {{"Articulo", "TINTE"}, {"Linea", 1}, {"Talla", "M"}, {"Cantidad", 4}});
        empresa->insertar("Articulos Compuestos", {{"Articulo", "KIT"}, {"Linea", 1}, {"Referencia", "CHAMPU"}, {"Cantidad", 2}});
        empresa->insertar("Articulos Compuestos", {{"Articulo", "KIT"}, {"Linea", 2}, {"Referencia", "MASC"}, {"Cantidad", 1}});
        empresa->insertar("Clientes", {{"Codigo", 25}, {"Razon Social", QStringLiteral("Ane Goñi")},
                                       {"Domicilio", "Kale Nagusia 3"}, {"Poblacion", "Donostia"}});
        for (qint64 n : {10000001LL, 10000002LL, 20000009LL})
            empresa->insertar(kCab, {{"Numero", n}, {"Caja", qint32(n / 10000000)}});
        reglas.ImporteMinimoFactura = 3000;
        reglas.PermisoModificar = true;
        reglas.Importes.TiposIVA = {0, 21, 10, 4, 0};
    }

    void articulo(const char* ref, double stock, bool sinStock = false, bool compuesto = false)
    {
        empresa->insertar("Articulos", {{"Referencia", ref}, {"Descripcion", ref}, {"Stock", stock},
                                        {"No Actualizar Stock", sinStock}, {"Compuesto", compuesto}});
    }

    static LineaTicketAGuardar linea(int fila, const QString& ref, double cantidad, double precio, qint32 guardada = 0)
    {
        LineaTicketAGuardar l;
        l.Fila = fila;
        l.LineaGuardada = guardada;
        l.Articulo = ref;
        l.Descripcion = ref + QStringLiteral(" servicio");
        l.Empleado = 1;
        l.Nombre = QStringLiteral("Ana");
        l.Cantidad = cantidad;
        l.Precio = precio;
        l.IVA = 21;
        return l;
    }

    // A new ticket of till 1 for customer 25 on station 2, paid in cash.
    TicketAGuardar nuevo(qint64 numero, std::vector<LineaTicketAGuardar> lineas, double total = 50)
    {
        TicketAGuardar t;
        t.Numero = numero;
        t.Nuevo = true;
        t.Momento = QDateTime(QDate(2024, 3, 15), QTime(10, 30, 12));
        t.Cliente = 25;
        t.Caja = 1;
        t.Puesto = 2;
        t.FormaPago = QStringLiteral("Efectivo");
        t.Entrega = 50;
        t.FormasPago = {QStringLiteral("Efectivo con vuelta larga"), QString(), QString()};
        t.Entregas = {50, 0, 0};
        t.Notas = QStringLiteral("Cliente habitual, prefiere la tarde");
        t.PorcentajePropina = 10;
        t.ImportePropina = 4.5;
        t.Total = total;
        t.Lineas = std::move(lineas);
        return t;
    }

    ResultadoGuardarTicket guardar(const TicketAGuardar& t) { return GuardarTicket(empresa->bd(), t, reglas, tbai); }

    QVariant valor(const QString& sql, const QVariantList& parametros = {})
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(sql, parametros, dao::dbOpenSnapshot);
        const QVariant v = rs.Eof() ? QVariant() : rs.value(0);
        rs.Close();
        return v;
    }
    double stock(const char* ref)
    {
        return valor(QStringLiteral("SELECT [Stock] FROM [Articulos] WHERE [Referencia]=?"), {ref}).toDouble();
    }
    int cuantos(const QString& tabla, const QString& donde = QStringLiteral("1=1"))
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM [") + tabla + QStringLiteral("] WHERE ") + donde).toInt();
    }
    // Every row of the tables a save or a deletion touches, as text.
    QString foto()
    {
        QString s;
        for (const char* tabla : {"Cabecera Tickets de Venta", "Lineas Tickets de Venta", "Articulos",
                                  "Articulos por Tallas", "Cabecera Facturas de Venta", "Lineas Facturas de Venta",
                                  "Recibos de Clientes", "Tickets en Facturas de Venta", "Historico_Cabecera",
                                  "Logusuarios"}) {
            dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT * FROM [") + tabla + QLatin1Char(']'),
                                                            dao::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext())
                for (int i = 0; i < rs.FieldCount(); ++i)
                    s += rs.value(i).toString() + QLatin1Char('|');
            rs.Close();
            s += QLatin1Char('\n');
        }
        return s;
    }

    ReglasGuardarTicket reglas;
    TicketBaiAnotado tbai;
};

TEST_F(GuardadoTicket, ANewTicketStoresItsHeaderItsLinesTheirStockItsSeriesAndItsSnapshot)
{
    reglas.TbaiActivo = true;
    // Grid rows 1, 2 and 4 hold lines; row 3 was left empty.
    const auto r = guardar(nuevo(10000003, {linea(1, "CORTE", 1, 15), linea(2, "CHAMPU", 2, 8.5),
                                            linea(4, "KIT", 1, 20)}));
    ASSERT_TRUE(r.guardado());
    EXPECT_EQ(r.camino, CaminoTicket::Ticket);
    EXPECT_EQ(r.Numero, 10000003);
    EXPECT_FALSE(r.NumeroCambiado);
    EXPECT_EQ(r.SerieE, QStringLiteral("T24"));
    EXPECT_EQ(r.NumeroE, 1);
    EXPECT_EQ(r.UltimoEmpleado, 1);

    dao::Recordset c = empresa->bd().OpenRecordset(QStringLiteral("SELECT * FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000003"),
                                                   dao::dbOpenSnapshot);
    ASSERT_FALSE(c.Eof());
    EXPECT_EQ(c("Fecha").toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    EXPECT_EQ(c("Hora").toDateTime().time(), QTime(10, 30, 12));
    EXPECT_EQ(c("Cliente").toInt(), 25);
    EXPECT_EQ(c("Caja").toInt(), 1);
    EXPECT_EQ(c("Puesto").toInt(), 2);
    EXPECT_EQ(c("Personas").toInt(), 1);
    EXPECT_EQ(c("Forma de Pago").toString(), QStringLiteral("Efectivo"));
    EXPECT_EQ(c("FormaPago1").toString(), QStringLiteral("Efectivo c")); // ten characters
    EXPECT_EQ(c("Entrega1").toDouble(), 50);
    EXPECT_EQ(c("Notas").toString(), QStringLiteral("Cliente habitual, prefier")); // 25 characters
    EXPECT_EQ(c("Porcentaje Propina").toDouble(), 10);
    EXPECT_EQ(c("Importe Propina").toDouble(), 4.5);
    EXPECT_FALSE(c("Aplazado").toBool());
    EXPECT_EQ(c("SerieE").toString(), QStringLiteral("T24"));
    EXPECT_TRUE(c("Emitida").toBool());
    c.Close();

    dao::Recordset l = empresa->bd().OpenRecordset(
        QStringLiteral("SELECT [Linea], [Articulo], [Cantidad], [Precio], [Empleado], [Comision] FROM [Lineas Tickets de Venta] "
                       "WHERE [Numero]=10000003 ORDER BY [Linea]"),
        dao::dbOpenSnapshot);
    QStringList lineas;
    for (; !l.Eof(); l.MoveNext())
        lineas << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(l.value(0).toInt()).arg(l.value(1).toString())
                      .arg(l.value(2).toDouble()).arg(l.value(3).toDouble()).arg(l.value(4).toInt()).arg(l.value(5).toDouble());
    l.Close();
    EXPECT_EQ(lineas, (QStringList{"1 CORTE 1 15 1 10", "2 CHAMPU 2 8.5 1 10", "4 KIT 1 20 1 10"}));

    // CORTE keeps no stock; CHAMPU −2 and −2 for the kit; MASC −1; KIT −1.
    EXPECT_EQ(stock("CORTE"), 0);
    EXPECT_EQ(stock("CHAMPU"), 6);
    EXPECT_EQ(stock("MASC"), 7);
    EXPECT_EQ(stock("KIT"), 2);

    EXPECT_EQ(cuantos("Historico_Cabecera", "[Numero]=10000003 AND [Accion]='Creada'"), 1);
    EXPECT_EQ(tbai.emitidos, QStringList{"Tickets de Venta 10000003"});
}

TEST_F(GuardadoTicket, ATicketOfManyLinesStoresEveryLineWithItsStockAndItsSnapshot)
{
    // New lines are written in batches: 120 lines span more than two of them.
    std::vector<LineaTicketAGuardar> lineas;
    for (int fila = 1; fila <= 120; ++fila)
        lineas.push_back(linea(fila, "CHAMPU", 1, 8.5));
    ASSERT_TRUE(guardar(nuevo(10000003, lineas)).guardado());
    EXPECT_EQ(cuantos(kLin, "[Numero]=10000003"), 120);
    // Lines 1 to 120, each once: 120 × 121 / 2.
    EXPECT_EQ(valor("SELECT Sum([Linea]) FROM [Lineas Tickets de Venta] WHERE [Numero]=10000003").toInt(), 7260);
    EXPECT_EQ(stock("CHAMPU"), 10 - 120);
    const qint32 id = valor("SELECT Max([ID]) FROM [Historico_Cabecera] WHERE [Numero]=10000003").toInt();
    EXPECT_EQ(cuantos("Historico_Lineas", QStringLiteral("[ID]=%1").arg(id)), 120);
}

TEST_F(GuardadoTicket, AChangedTicketLeavesTheStockAsIfOnlyTheNewLinesWereSold)
{
    reglas.TbaiActivo = true;
    TicketAGuardar t = nuevo(10000003, {linea(1, "CHAMPU", 2, 8.5), linea(2, "TINTE", 1, 30)});
    t.Aplazado = true;
    ASSERT_TRUE(guardar(t).guardado());
    EXPECT_EQ(stock("CHAMPU"), 8);
    EXPECT_EQ(stock("TINTE"), 4);
    EXPECT_TRUE(tbai.emitidos.isEmpty()); // a parked ticket is not issued

    // Recalled and finished: 3 CHAMPU instead of 2, TINTE gone, 1 MASC added.
    t.Nuevo = false;
    t.Modificado = true;
    t.Aplazado = false;
    t.Lineas = {linea(1, "CHAMPU", 3, 8.5, 1), linea(2, "MASC", 1, 12)};
    const auto r = guardar(t);
    ASSERT_TRUE(r.guardado());
    EXPECT_EQ(stock("CHAMPU"), 10 - 3);
    EXPECT_EQ(stock("TINTE"), 5);
    EXPECT_EQ(stock("MASC"), 8 - 1);
    EXPECT_EQ(cuantos(kLin, "[Numero]=10000003"), 2);
    EXPECT_EQ(valor("SELECT [Articulo] FROM [Lineas Tickets de Venta] WHERE [Numero]=10000003 AND [Linea]=2").toString(),
              QStringLiteral("MASC"));
    EXPECT_EQ(r.SerieE, QStringLiteral("T24"));
    EXPECT_EQ(cuantos("Historico_Cabecera", "[Numero]=10000003"), 2);
    EXPECT_EQ(tbai.emitidos, QStringList{"Tickets de Venta 10000003"});
}

TEST_F(GuardadoTicket, AParkedTicketPrintedLineByLineKeepsItsStoredLinesInPlace)
{
    reglas.SoloArticulosNuevos = true;
    TicketAGuardar t = nuevo(10000003, {linea(1, "CHAMPU", 2, 8.5), linea(2, "TINTE", 1, 30), linea(3, "MASC", 1, 12)});
    t.Aplazado = true;
    ASSERT_TRUE(guardar(t).guardado());
    empresa->bd().Execute(QStringLiteral("UPDATE [Lineas Tickets de Venta] SET [Impreso2]=True WHERE [Numero]=10000003"));

    // TINTE removed on screen, so MASC moved up to row 2; a new KIT on row 3.
    t.Nuevo = false;
    t.Modificado = true;
    t.Lineas = {linea(1, "CHAMPU", 2, 8.5, 1), linea(2, "MASC", 1, 12, 3), linea(3, "KIT", 1, 20)};
    ASSERT_TRUE(guardar(t).guardado());
    dao::Recordset l = empresa->bd().OpenRecordset(
        QStringLiteral("SELECT [Linea], [Articulo], [Impreso2] FROM [Lineas Tickets de Venta] WHERE [Numero]=10000003 "
                       "ORDER BY [Linea]"),
        dao::dbOpenSnapshot);
    QStringList lineas;
    for (; !l.Eof(); l.MoveNext())
        lineas << QStringLiteral("%1 %2 %3").arg(l.value(0).toInt()).arg(l.value(1).toString()).arg(l.value(2).toBool());
    l.Close();
    // The kit takes the next free number: row 3 is still MASC's stored line.
    EXPECT_EQ(lineas, (QStringList{"1 CHAMPU 1", "3 MASC 1", "4 KIT 0"}));
    // The removed TINTE went back to stock once; the rest as sold now.
    EXPECT_EQ(stock("TINTE"), 5);
    EXPECT_EQ(stock("CHAMPU"), 10 - 2 - 2);
    EXPECT_EQ(stock("MASC"), 8 - 1 - 1);
    EXPECT_EQ(stock("KIT"), 2);
}

TEST_F(GuardadoTicket, TwoArticlesJoinedByPlusBothMoveAndTheSizeRowOnlyForAPlainCode)
{
    ASSERT_TRUE(guardar(nuevo(10000003, {linea(1, "CHAMPU+TINTE", 2, 10)})).guardado());
    EXPECT_EQ(stock("CHAMPU"), 8);
    EXPECT_EQ(stock("TINTE"), 3);
    // A stored line of size M gives back to its size row when deleted.
    empresa->insertar(kCab, {{"Numero", 10000010}, {"Caja", 1}, {"Aplazado", true}});
    empresa->insertar(kLin, {{"Numero", 10000010}, {"Linea", 1}, {"Articulo", "TINTE"}, {"Talla", "M"}, {"Cantidad", 1.5}});
    const auto hecho = EliminarTicketGuardado(empresa->bd(), 10000010, 1, 0, 30);
    ASSERT_TRUE(hecho.permitido());
    // 1,5 shown with no decimals is 2.
    EXPECT_EQ(stock("TINTE"), 5);
    EXPECT_EQ(valor("SELECT [Cantidad] FROM [Articulos por Tallas] WHERE [Articulo]='TINTE'").toDouble(), 6);
}

TEST_F(GuardadoTicket, EveryStoredLineGivesItsOwnQuantityBackToItsArticlesAndSizeRow)
{
    // A parked ticket stored with TINTE of size M twice, a KIT, CHAMPU+MASC
    // and a CORTE (no stock kept), changed on screen to one plain TINTE and
    // two KITs.
    empresa->insertar(kCab, {{"Numero", 10000010}, {"Caja", 1}, {"Aplazado", true}});
    empresa->insertar(kLin, {{"Numero", 10000010}, {"Linea", 1}, {"Articulo", "TINTE"}, {"Talla", "M"}, {"Cantidad", 1}});
    empresa->insertar(kLin, {{"Numero", 10000010}, {"Linea", 2}, {"Articulo", "TINTE"}, {"Talla", "M"}, {"Cantidad", 2}});
    empresa->insertar(kLin, {{"Numero", 10000010}, {"Linea", 3}, {"Articulo", "KIT"}, {"Cantidad", 1}});
    empresa->insertar(kLin, {{"Numero", 10000010}, {"Linea", 4}, {"Articulo", "CHAMPU+MASC"}, {"Cantidad", 1}});
    empresa->insertar(kLin, {{"Numero", 10000010}, {"Linea", 5}, {"Articulo", "CORTE"}, {"Cantidad", 1}});
    TicketAGuardar t = nuevo(10000010, {linea(1, "TINTE", 1, 30), linea(2, "KIT", 2, 20)});
    t.Nuevo = false;
    t.Modificado = true;
    t.Aplazado = true;
    ASSERT_TRUE(guardar(t).guardado());
    // TINTE: 5 + 1 + 2 given back - 1 sold = 7; its size row M: 4 + 1 + 2 = 7
    // (the plain line has no size row).
    EXPECT_EQ(stock("TINTE"), 7);
    EXPECT_EQ(valor("SELECT [Cantidad] FROM [Articulos por Tallas] WHERE [Articulo]='TINTE'").toDouble(), 7);
    // One KIT given back and two sold: KIT 3 + 1 - 2 = 2; its components
    // (2 CHAMPU and 1 MASC a kit) and CHAMPU+MASC given back:
    // CHAMPU 10 + 2 - 4 + 1 = 9, MASC 8 + 1 - 2 + 1 = 8.
    EXPECT_EQ(stock("KIT"), 2);
    EXPECT_EQ(stock("CHAMPU"), 9);
    EXPECT_EQ(stock("MASC"), 8);
    EXPECT_EQ(stock("CORTE"), 0);
}

TEST_F(GuardadoTicket, ANumberTakenMeanwhileGivesTheNextFreeNumberOfItsOwnTill)
{
    // The other workstation's ticket was issued: this sale is not refused for it.
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [SerieE]='T24', [NumeroE]=3 "
                                         "WHERE [Numero]=10000002"));
    const auto r = guardar(nuevo(10000002, {linea(1, "CORTE", 1, 15)}));
    ASSERT_TRUE(r.guardado());
    EXPECT_TRUE(r.NumeroCambiado);
    EXPECT_EQ(r.Numero, 10000003); // not 20000010, the highest of all tills plus one
    EXPECT_EQ(cuantos(kLin, "[Numero]=10000003"), 1);
    EXPECT_EQ(cuantos(kLin, "[Numero]=10000002"), 0);
}

// The read of the till's last number fails while the ticket's own number
// still reads: the save stops with that failure and stores nothing, rather
// than going on with the till's first number (10000001, free here).
// The headers are read through a view that fails on ticket 10000005, the
// till's highest, which only the search for the last number reaches.
TEST_F(GuardadoTicket, ANumberTakenMeanwhileWhoseNextNumberCannotBeReadStopsTheSave)
{
    empresa->bd().Execute(QStringLiteral("DELETE FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000001"));
    empresa->insertar(kCab, {{"Numero", 10000005}, {"Caja", 1}});
    QStringList columnas, nuevas;
    for (const dao::Field& f : empresa->bd().TableDefinition(kCab).Fields) {
        columnas << QLatin1Char('"') + f.Name + QLatin1Char('"');
        nuevas << QStringLiteral("NEW.\"") + f.Name + QLatin1Char('"');
    }
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    pruebas::RenombrarTabla(fichero, kCab, QStringLiteral("Cabeceras guardadas"));
    pruebas::EjecutarSqlCrudo(fichero, QStringLiteral("CREATE VIEW \"Cabecera Tickets de Venta\" AS SELECT * FROM "
                                                      "\"Cabeceras guardadas\" WHERE CASE WHEN \"Numero\"=10000005 "
                                                      "THEN abs(-9223372036854775807 - 1) ELSE 1 END"));
    pruebas::EjecutarSqlCrudo(fichero, QStringLiteral("CREATE TRIGGER \"Guardar cabecera\" INSTEAD OF INSERT ON "
                                                      "\"Cabecera Tickets de Venta\" BEGIN INSERT INTO "
                                                      "\"Cabeceras guardadas\" (%1) VALUES (%2); END")
                                           .arg(columnas.join(QLatin1Char(',')), nuevas.join(QLatin1Char(','))));
    TicketAGuardar t = nuevo(10000002, {linea(1, "CORTE", 1, 15)});
    t.Aplazado = true;
    try {
        const auto r = guardar(t);
        ADD_FAILURE() << "stored as " << r.Numero;
    } catch (const std::exception& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("overflow")), -1) << e.what();
    }
    EXPECT_EQ(cuantos(QStringLiteral("Cabeceras guardadas")), 3);
    EXPECT_EQ(cuantos(kLin), 0);
    EXPECT_EQ(cuantos(QStringLiteral("Historico_Cabecera")), 0);
}

TEST_F(GuardadoTicket, RefusalsLeaveTheDatabaseAsItWas)
{
    empresa->insertar(kCab, {{"Numero", 10000020}, {"Caja", 1}, {"SerieE", "T24"}, {"NumeroE", 7}});
    empresa->insertar(kCab, {{"Numero", 10000021}, {"Caja", 1}, {"Facturado", true}});
    empresa->insertar(kCab, {{"Numero", 10000022}, {"Caja", 1}, {"Aplazado", true}});
    struct Caso {
        const char* nombre;
        qint64 numero;
        bool nuevo, modificado, permiso;
        RechazoTicket esperado;
    };
    const Caso casos[] = {
        {"new ticket without a number", 0, true, false, true, RechazoTicket::SinNumero},
        {"issued ticket changed", 10000020, false, true, true, RechazoTicket::Emitido},
        {"issued ticket, even without the right", 10000020, false, true, false, RechazoTicket::Emitido},
        {"change without the right", 10000022, false, true, false, RechazoTicket::SinPermiso},
        {"invoiced ticket changed", 10000021, false, true, true, RechazoTicket::Facturado},
        {"neither new nor changed", 10000022, false, false, true, RechazoTicket::NadaQueGuardar},
    };
    const QString antes = foto();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TicketAGuardar t = nuevo(c.numero, {linea(1, "CHAMPU", 1, 8.5)});
        t.Nuevo = c.nuevo;
        t.Modificado = c.modificado;
        reglas.PermisoModificar = c.permiso;
        EXPECT_EQ(guardar(t).rechazo, c.esperado);
        EXPECT_EQ(foto(), antes);
    }
}

// What is no sale is refused before anything is written, naming the field
// and the line: figures that are no numbers or pass the bounds (an infinite
// quantity would leave the stock infinite, an infinite total would be
// issued), a date that is none or in the year 100, a customer, employee or
// till that does not exist, a negative number, a finished ticket without a
// line. A parked ticket may be empty; a sound ticket is stored.
TEST_F(GuardadoTicket, ATicketThatIsNoSaleIsRefusedWithItsReasonAndNothingWritten)
{
    empresa->insertar(kCab, {{"Numero", 10000022}, {"Caja", 1}, {"Aplazado", true}});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        const char* mensaje;
        std::function<void(TicketAGuardar&)> estropear;
    };
    auto enLinea = [](int i, std::function<void(LineaTicketAGuardar&)> f) {
        return [i, f](TicketAGuardar& t) { f(t.Lineas[size_t(i)]); };
    };
    const Caso casos[] = {
        {"La cantidad de la línea 1 no es válida.", enLinea(0, [&](auto& l) { l.Cantidad = nan; })},
        {"La cantidad de la línea 2 no es válida.", enLinea(1, [&](auto& l) { l.Cantidad = inf; })},
        {"La cantidad de la línea 2 no es válida.", enLinea(1, [&](auto& l) { l.Cantidad = -1e308; })},
        {"El precio de la línea 1 no es válido.", enLinea(0, [&](auto& l) { l.Precio = 1e308; })},
        {"El precio de la línea 2 no es válido.", enLinea(1, [&](auto& l) { l.Precio = -inf; })},
        {"El descuento de la línea 1 no es válido.", enLinea(0, [&](auto& l) { l.Descuento = nan; })},
        {"El descuento de la línea 2 no es válido.", enLinea(1, [&](auto& l) { l.Descuento = 120; })},
        {"El IVA de la línea 1 no es válido.", enLinea(0, [&](auto& l) { l.IVA = 1e308; })},
        {"El IVA de la línea 2 no es válido.", enLinea(1, [&](auto& l) { l.IVA = -21; })},
        {"El coste de la línea 1 no es válido.", enLinea(0, [&](auto& l) { l.Coste = inf; })},
        {"El importe de la línea 2 no es válido.", enLinea(1, [&](auto& l) { l.Cantidad = 1e6; l.Precio = 1e4; })},
        {"La entrega no es válida.", [&](TicketAGuardar& t) { t.Entrega = inf; }},
        {"El importe de la forma de pago 2 no es válido.", [&](TicketAGuardar& t) { t.Entregas[1] = nan; }},
        {"El descuento por pronto pago no es válido.", [&](TicketAGuardar& t) { t.DescuentoPP = -1; }},
        {"El porcentaje de propina no es válido.", [&](TicketAGuardar& t) { t.PorcentajePropina = nan; }},
        {"El importe de la propina no es válido.", [&](TicketAGuardar& t) { t.ImportePropina = 1e308; }},
        {"El total del ticket no es válido.", [&](TicketAGuardar& t) { t.Total = inf; }},
        {"El total del ticket no es válido.", [&](TicketAGuardar& t) { t.Total = 1e9 + 1; }},
        {"La fecha del ticket no es válida.", [](TicketAGuardar& t) { t.Momento = QDateTime(); }},
        {"La fecha del ticket no es válida.",
         [](TicketAGuardar& t) { t.Momento = QDateTime(QDate(100, 3, 15), QTime(10, 30)); }},
        {"El cliente 99 no existe.", [](TicketAGuardar& t) { t.Cliente = 99; }},
        {"El empleado 7 de la línea 2 no existe.", enLinea(1, [](auto& l) { l.Empleado = 7; })},
        {"La caja 5 no existe.", [](TicketAGuardar& t) { t.Caja = 5; }},
        {"El número de ticket -5 no es válido.", [](TicketAGuardar& t) { t.Numero = -5; }},
        {"El ticket no tiene ninguna línea: solo se puede aplazar.", [](TicketAGuardar& t) { t.Lineas.clear(); }},
        // A NUL would cut a description; a control character breaks the
        // ticket's TicketBAI record and every page it is printed to.
        {"La descripción de la línea 2 tiene un carácter que no se puede guardar.",
         enLinea(1, [](auto& l) { l.Descripcion = QStringLiteral("antes") + QChar(0) + QStringLiteral("después"); })},
        {"El artículo de la línea 1 tiene un carácter que no se puede guardar.",
         enLinea(0, [](auto& l) { l.Articulo = QStringLiteral("CHAMPU\x02"); })},
        {"La nota del ticket tiene un carácter que no se puede guardar.",
         [](TicketAGuardar& t) { t.Notas = QStringLiteral("mechas\x1b"); }},
        // A stored parked ticket changed and finished goes through the same checks.
        {"La cantidad de la línea 1 no es válida.",
         [&](TicketAGuardar& t) {
             t.Numero = 10000022;
             t.Nuevo = false;
             t.Modificado = true;
             t.Lineas[0].Cantidad = inf;
         }},
    };
    reglas.TbaiActivo = true;
    const QString antes = foto();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        TicketAGuardar t = nuevo(10000003, {linea(1, "CHAMPU", 1, 8.5), linea(2, "MASC", 2, 6)});
        c.estropear(t);
        const ResultadoGuardarTicket r = guardar(t);
        EXPECT_EQ(r.rechazo, RechazoTicket::DatoNoValido);
        EXPECT_EQ(r.Motivo, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(foto(), antes);
    }
    EXPECT_TRUE(tbai.emitidos.isEmpty());
    EXPECT_EQ(stock("CHAMPU"), 10);

    // An empty ticket may be parked; the sound ticket is stored and takes its stock.
    TicketAGuardar vacio = nuevo(10000003, {});
    vacio.Aplazado = true;
    EXPECT_TRUE(guardar(vacio).guardado());
    EXPECT_EQ(cuantos(kCab, "[Numero]=10000003 AND [Aplazado]=True"), 1);
    const ResultadoGuardarTicket r = guardar(nuevo(10000004, {linea(1, "CHAMPU", 1, 8.5), linea(2, "MASC", 2, 6)}));
    ASSERT_TRUE(r.guardado());
    EXPECT_EQ(stock("CHAMPU"), 9);
    EXPECT_EQ(stock("MASC"), 6);
    EXPECT_EQ(tbai.emitidos, QStringList{"Tickets de Venta 10000004"});
}

TEST_F(GuardadoTicket, TheAccountLimitChoosesTheInvoiceFromTheLimitOnAndNeverWithTheSpanishRuleOff)
{
    struct Caso {
        const char* nombre;
        double total;
        bool limite;
        CaminoTicket esperado;
    };
    const Caso casos[] = {
        {"exactly the limit", 3000, true, CaminoTicket::Factura},
        {"one cent below", 2999.99, true, CaminoTicket::Ticket},
        {"above, rule switched off", 5000, false, CaminoTicket::Ticket},
        {"a refund", -3500, true, CaminoTicket::Ticket},
        {"no total", 0, true, CaminoTicket::Ticket},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TicketAGuardar t;
        t.Total = c.total;
        reglas.LimiteFactura = c.limite;
        EXPECT_EQ(CaminoDelTicket(t, reglas), c.esperado);
    }
}

TEST_F(GuardadoTicket, AtTheLimitAParkedTicketBecomesAnIssuedInvoiceWithItsReceiptAndItsLink)
{
    reglas.TbaiActivo = true;
    reglas.ImporteMinimoFactura = 100;
    TicketAGuardar t = nuevo(10000003, {linea(1, "CHAMPU", 2, 60.5), linea(2, "TINTE", 1, 12.1)}, 133.1);
    t.Aplazado = true;
    t.Total = 0; // parked before the last line reached the limit
    ASSERT_TRUE(guardar(t).guardado());
    const double champuAparcado = stock("CHAMPU");
    t.Total = 133.1;

    t.Nuevo = false;
    t.Modificado = true;
    t.Aplazado = false;
    t.Entrega = 140; // 133,10 and the tip 4,50 paid in cash
    t.Entregas = {140, 0, 0};
    const auto r = guardar(t);
    ASSERT_TRUE(r.guardado());
    EXPECT_EQ(r.camino, CaminoTicket::Factura);
    EXPECT_EQ(r.Factura, 100001); // till 1, first of its series
    EXPECT_EQ(r.DocumentoImpreso(), 100001);
    EXPECT_EQ(r.SerieE, QStringLiteral("F24"));
    EXPECT_EQ(r.NumeroE, 1);

    dao::Recordset f = empresa->bd().OpenRecordset(QStringLiteral("SELECT * FROM [Cabecera Facturas de Venta] WHERE [Numero]=100001"),
                                                   dao::dbOpenSnapshot);
    ASSERT_FALSE(f.Eof());
    EXPECT_EQ(f("Cliente").toInt(), 25);
    EXPECT_EQ(f("Razon Social").toString(), QStringLiteral("Ane Goñi"));
    EXPECT_EQ(f("Domicilio").toString(), QStringLiteral("Kale Nagusia 3"));
    EXPECT_EQ(f("Tipo Portes").toString(), QStringLiteral("D"));
    EXPECT_TRUE(f("Emitida").toBool());
    f.Close();
    // Prices without VAT: 60,50 / 1,21 = 50 and 12,10 / 1,21 = 10.
    EXPECT_EQ(valor("SELECT [Precio] FROM [Lineas Facturas de Venta] WHERE [Numero]=100001 AND [Linea]=1").toDouble(), 50);
    EXPECT_EQ(valor("SELECT [Precio] FROM [Lineas Facturas de Venta] WHERE [Numero]=100001 AND [Linea]=2").toDouble(), 10);
    // The receipt of 2 × 50 + 10 = 110 plus 21 % = 133,10, paid in till 1.
    dao::Recordset rc = empresa->bd().OpenRecordset(QStringLiteral("SELECT * FROM [Recibos de Clientes] WHERE [Factura]=100001"),
                                                    dao::dbOpenSnapshot);
    ASSERT_FALSE(rc.Eof());
    EXPECT_DOUBLE_EQ(rc("Importe").toDouble(), 133.1);
    EXPECT_EQ(rc("Caja").toInt(), 1);
    EXPECT_EQ(rc("Estado").toString(), QStringLiteral("Pagado"));
    rc.Close();
    // The parked ticket is the same sale: linked and marked, not recalled again.
    EXPECT_EQ(cuantos("Tickets en Facturas de Venta", "[Numero Factura]=100001 AND [Numero Ticket]=10000003"), 1);
    EXPECT_TRUE(valor("SELECT [Facturado] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000003").toBool());
    EXPECT_EQ(valor("SELECT [Documento] FROM [Cabecera Tickets de Venta] WHERE [Numero]=10000003").toString(),
              QStringLiteral("En Factura nº 100001"));
    EXPECT_FALSE(TicketAplazadoDelPuesto(empresa->bd(), 2).has_value());
    // The invoice moves no stock of its own.
    EXPECT_EQ(stock("CHAMPU"), champuAparcado);
    EXPECT_EQ(cuantos("Historico_Cabecera", "[Numero]=100001"), 1);
    EXPECT_EQ(tbai.emitidos, QStringList{"Facturas de Venta 100001"});
}

// A sale stored as an invoice at the limit: its receipts say what it
// brought in (paid for that, pending for the rest), and its tip goes on a
// ticket of its own in the till, with what was paid of it and by which
// method. Invoices of 2 × 60,50 + 12,10 = 133,10 with a tip of 4,50: 137,60
// asked for.
TEST_F(GuardadoTicket, AtTheLimitTheReceiptsSayWhatTheSaleBroughtInAndTheTipGoesOnATicketOfItsOwn)
{
    reglas.ImporteMinimoFactura = 100;
    struct Caso {
        const char* nombre;
        std::function<void(TicketAGuardar&)> pago;
        QStringList recibos; // "state amount method", in their order
        QString propina;     // the tip's ticket: "tip given on-account method:amount…", "" for none
    };
    const Caso casos[] = {
        {"paid in cash with change", [](TicketAGuardar& t) { t.Entrega = 140; },
         {"Pagado 133.10 Efectivo"}, "4.50 4.50 no"},
        {"on account, nothing paid", [](TicketAGuardar& t) { t.Cuenta = true; t.Entrega = 0; },
         {"Pendiente 133.10"}, "4.50 0.00 si"},
        {"on account, 100,00 paid", [](TicketAGuardar& t) { t.Cuenta = true; t.Entrega = 100; },
         {"Pagado 100.00 Efectivo", "Pendiente 33.10"}, "4.50 0.00 si"},
        // 100 + 40 = 140: 2,40 change out of the cash leaves cash 97,60 and
        // card 40; the 4,50 beyond the sale in proportion: cash 4,50 ×
        // 97,60 / 137,60 = 3,19, the card the remaining 1,31. The sale's
        // receipts: cash 97,60 − 3,19 = 94,41, card 40,00 − 1,31 = 38,69.
        {"split in cash and card with change",
         [](TicketAGuardar& t) {
             t.FormaPago = QStringLiteral("Mixta");
             t.Entrega = 140;
             t.FormasPago = {QStringLiteral("Efectivo"), QStringLiteral("Tarjeta"), QString()};
             t.Entregas = {100, 40, 0};
         },
         {"Pagado 94.41 Efectivo", "Pagado 38.69 Tarjeta"}, "4.50 4.50 no Efectivo:3.19 Tarjeta:1.31"},
        {"paid by card", [](TicketAGuardar& t) { t.FormaPago = QStringLiteral("Tarjeta"); t.Entrega = 137.6; },
         {"Pagado 133.10 Tarjeta"}, "4.50 4.50 no"},
        {"parked, never paid", [](TicketAGuardar& t) { t.Aplazado = true; }, {"Pendiente 133.10"}, "4.50 0.00 si"},
        {"no tip, paid exactly", [](TicketAGuardar& t) { t.ImportePropina = 0; t.Entrega = 133.1; },
         {"Pagado 133.10 Efectivo"}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TicketAGuardar t = nuevo(10000003, {linea(1, "CHAMPU", 2, 60.5), linea(2, "TINTE", 1, 12.1)}, 137.6);
        t.FormasPago = {};
        t.Entregas = {};
        c.pago(t);
        const auto r = guardar(t);
        ASSERT_TRUE(r.guardado());
        ASSERT_EQ(r.camino, CaminoTicket::Factura);

        QStringList recibos;
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT [Estado], [Importe], [Caja], [Forma de Cobro] FROM [Recibos de Clientes] "
                           "WHERE [Factura]=? ORDER BY [Orden]"),
            {r.Factura}, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            recibos << (rs.value(0).toString() + QLatin1Char(' ') + QString::number(rs.value(1).toDouble(), 'f', 2) +
                        QLatin1Char(' ') + rs.value(3).toString())
                           .trimmed();
            EXPECT_EQ(rs.value(2).toInt(), 1) << "in the sale's till";
        }
        rs.Close();
        EXPECT_EQ(recibos, c.recibos);
        EXPECT_NE(r.Recibo, 0);

        if (c.propina.isEmpty()) {
            EXPECT_EQ(r.TicketPropina, 0);
            continue;
        }
        ASSERT_GT(r.TicketPropina, 10000002);
        ASSERT_LT(r.TicketPropina, 20000000) << "in the sale's till's range";
        dao::Recordset p = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT * FROM [Cabecera Tickets de Venta] WHERE [Numero]=?"), {r.TicketPropina},
            dao::dbOpenSnapshot);
        ASSERT_FALSE(p.Eof());
        QString propina = QStringLiteral("%1 %2 %3")
                              .arg(p("Importe Propina").toDouble(), 0, 'f', 2)
                              .arg(p("Entrega").toDouble(), 0, 'f', 2)
                              .arg(p("Cuenta").toBool() ? "si" : "no");
        for (int i = 1; i <= 3; ++i)
            if (!p(QStringLiteral("FormaPago%1").arg(i)).toString().isEmpty())
                propina += QStringLiteral(" %1:%2")
                               .arg(p(QStringLiteral("FormaPago%1").arg(i)).toString())
                               .arg(p(QStringLiteral("Entrega%1").arg(i)).toDouble(), 0, 'f', 2);
        EXPECT_EQ(propina, c.propina);
        EXPECT_EQ(p("Caja").toInt(), 1);
        EXPECT_EQ(p("Cliente").toInt(), 25);
        EXPECT_FALSE(p("Facturado").toBool()) << "the closing counts it";
        EXPECT_FALSE(p("Aplazado").toBool());
        EXPECT_EQ(p("Observaciones").toString(), QStringLiteral("Propina de la venta (factura nº %1).").arg(r.Factura));
        p.Close();
        EXPECT_EQ(cuantos(kLin, QStringLiteral("[Numero]=%1").arg(r.TicketPropina)), 0) << "it sells nothing";
    }
}

TEST_F(GuardadoTicket, AFailureInTheMiddleRollsEverythingBack)
{
    reglas.TbaiActivo = true;
    tbai.fallar = true;
    const QString antes = foto();
    EXPECT_THROW(guardar(nuevo(10000003, {linea(1, "CHAMPU", 2, 8.5), linea(2, "KIT", 1, 20)})), std::exception);
    EXPECT_EQ(foto(), antes);
    // The next save takes the same numbers: nothing of the failed one was kept.
    tbai.fallar = false;
    const auto r = guardar(nuevo(10000003, {linea(1, "CHAMPU", 2, 8.5)}));
    EXPECT_EQ(r.Numero, 10000003);
    EXPECT_EQ(r.NumeroE, 1);
}

TEST_F(GuardadoTicket, AParkedTicketOfTheStationIsTheNewestNotInvoiced)
{
    auto aparcado = [&](qint64 n, int dia, bool facturado) {
        empresa->insertar(kCab, {{"Numero", n}, {"Caja", 1}, {"Puesto", 4}, {"Aplazado", true},
                                 {"Facturado", facturado}, {"Fecha", QDateTime(QDate(2024, 3, dia), QTime())}});
    };
    aparcado(10000030, 3, false);
    aparcado(10000031, 5, false);
    aparcado(10000032, 7, true);
    EXPECT_EQ(TicketAplazadoDelPuesto(empresa->bd(), 4), std::optional<qint64>(10000031));
    EXPECT_FALSE(TicketAplazadoDelPuesto(empresa->bd(), 3).has_value());
}

// A sale that cannot take its number is refused whole: a finished ticket
// once tickets have been issued and no default series is left, and a sale
// at the limit whose till's invoice range is full (its next number would be
// another till's).
TEST_F(GuardadoTicket, ASaleThatCannotTakeItsNumberIsNotStored)
{
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        double total;
        QString mensaje;
    };
    const Caso casos[] = {
        {"the till's invoice range full",
         [this] {
             reglas.ImporteMinimoFactura = 100;
             empresa->insertar(QStringLiteral("Cabecera Facturas de Venta"), {{"Numero", 199999}});
         },
         133.1,
         QStringLiteral("La serie 1 de Cabecera Facturas de Venta ya tiene 99999 documentos: no cabe ninguno más en su "
                        "numeración.")},
        {"tickets issued before, no default series left",
         [this] {
             empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [SerieE]='T24', [NumeroE]=1, "
                                                  "[Emitida]=True WHERE [Numero]=10000001"));
             empresa->bd().Execute(QStringLiteral("UPDATE [SeriesFacturacion] SET [Predeterminada]=False "
                                                  "WHERE [Documento]='Tickets de Venta'"));
         },
         50,
         QStringLiteral("No hay una serie predeterminada de Tickets de Venta: el documento no se puede emitir sin "
                        "número legal.\nMarque una serie predeterminada en Serie Facturación.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TearDown();
        SetUp();
        c.preparar();
        const QString antes = foto();
        try {
            guardar(nuevo(10000003, {linea(1, "CHAMPU", 2, 60.5), linea(2, "TINTE", 1, 12.1)}, c.total));
            ADD_FAILURE() << "the sale was stored";
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.descripcion(), c.mensaje);
        }
        EXPECT_EQ(foto(), antes);
    }
    // Parked, a ticket needs no number yet and is stored all the same.
    TicketAGuardar aparcado = nuevo(10000003, {linea(1, "CHAMPU", 2, 8.5)});
    aparcado.Aplazado = true;
    EXPECT_TRUE(guardar(aparcado).guardado());
}

// --- deletion ---------------------------------------------------------------

TEST_F(GuardadoTicket, OnlyAParkedTicketNeverIssuedNorInvoicedIsDeleted)
{
    empresa->insertar(kCab, {{"Numero", 10000020}, {"Caja", 1}, {"SerieE", "T24"}, {"NumeroE", 7}});
    empresa->insertar(kCab, {{"Numero", 10000021}, {"Caja", 1}, {"Facturado", true}});
    empresa->insertar(kCab, {{"Numero", 10000023}, {"Caja", 1}});
    empresa->insertar(kCab, {{"Numero", 10000024}, {"Caja", 1}, {"Aplazado", false}});
    empresa->insertar(kLin, {{"Numero", 10000024}, {"Linea", 1}, {"Articulo", "CHAMPU"}, {"Cantidad", 1}});
    empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 100007}, {"Fecha", QDateTime(QDate(2024, 3, 1), QTime())}});
    empresa->insertar("Tickets en Facturas de Venta", {{"Numero Factura", 100007}, {"Numero Ticket", 10000023}});
    struct Caso {
        const char* nombre;
        qint64 numero;
        RechazoEliminarTicket esperado;
        QString texto;
    };
    const Caso casos[] = {
        {"issued", 10000020, RechazoEliminarTicket::Emitido, "Este documento ya ha sido emitido, no se puede alterar"},
        {"marked invoiced", 10000021, RechazoEliminarTicket::Facturado, "Imposible eliminar un ticket ya facturado."},
        {"in an invoice of a closing", 10000023, RechazoEliminarTicket::EnFactura,
         QStringLiteral("Este ticket está incluído en la factura de venta nº 100007\ncorrespondiente a un cierre de caja "
                        "del día 01-03-2024.\nPara poder eliminar este ticket ha de eliminar primero dicha factura.")},
        {"finished and paid, with no series", 10000024, RechazoEliminarTicket::Terminado,
         "Este ticket está terminado y cobrado: no se puede eliminar.\nPara corregirlo, haga un ticket de devolución."},
        {"gone", 10000099, RechazoEliminarTicket::NoExiste, "El ticket ya no existe."},
    };
    const QString antes = foto();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto r = EliminarTicketGuardado(empresa->bd(), c.numero, 1, 0, 10);
        EXPECT_EQ(r.rechazo, c.esperado);
        EXPECT_EQ(TextoRechazoEliminarTicket(r), c.texto);
        EXPECT_EQ(foto(), antes);
    }
}

TEST_F(GuardadoTicket, DeletingAParkedTicketGivesItsStockBackAndLogsItInOneGo)
{
    TicketAGuardar t = nuevo(10000003, {linea(1, "CHAMPU", 2, 8.5), linea(2, "KIT", 1, 20)});
    t.Aplazado = true;
    ASSERT_TRUE(guardar(t).guardado());
    const auto r = EliminarTicketGuardado(empresa->bd(), 10000003, 1, 0, 37);
    ASSERT_TRUE(r.permitido());
    EXPECT_EQ(cuantos(kCab, "[Numero]=10000003"), 0);
    EXPECT_EQ(cuantos(kLin, "[Numero]=10000003"), 0);
    EXPECT_EQ(stock("CHAMPU"), 10);
    EXPECT_EQ(stock("MASC"), 8);
    EXPECT_EQ(stock("KIT"), 3);
    EXPECT_EQ(cuantos("Logusuarios", "[Operacion]=1 AND [Ticket]=10000003 AND [Total]=37"), 1);
}

// --- several workstations -----------------------------------------------------

constexpr int kTicketsPorProceso = 15;
constexpr const char* kFicheroProceso = "BRV_PRUEBA_GUARDAR_TICKET";

// A new ticket of till 1 selling `cantidad` CHAMPU.
TicketAGuardar ticketDeProceso(qint64 numero, double cantidad)
{
    TicketAGuardar t;
    t.Numero = numero;
    t.Nuevo = true;
    t.Caja = 1;
    t.Momento = QDateTime::currentDateTime();
    LineaTicketAGuardar l;
    l.Fila = 1;
    l.Articulo = QStringLiteral("CHAMPU");
    l.Cantidad = cantidad;
    t.Lineas = {l};
    return t;
}

// Saves tickets on till 1, each starting from the number the screen would
// offer (read before the save): the other process takes the same numbers.
TEST(GuardadoTicketProcesos, DISABLED_GuardaTicketsParaOtroProceso)
{
    dao::Database bd = dao::Database::OpenDatabase(qEnvironmentVariable(kFicheroProceso));
    ReglasGuardarTicket reglas;
    reglas.LimiteFactura = false;
    TicketBaiAnotado tbai;
    for (int i = 0; i < kTicketsPorProceso; ++i)
        ASSERT_TRUE(GuardarTicket(bd, ticketDeProceso(SiguienteNumeroTicket(bd, QStringLiteral("1")).toLongLong(), 1),
                                  reglas, tbai)
                        .guardado());
    bd.Close();
}

// Dies inside the save, after the header and lines are written.
TEST(GuardadoTicketProcesos, DISABLED_MuereAMitadDeGuardar)
{
    dao::Database bd = dao::Database::OpenDatabase(qEnvironmentVariable(kFicheroProceso));
    ReglasGuardarTicket reglas;
    reglas.TbaiActivo = true;
    TicketBaiAnotado tbai;
    tbai.morir = true;
    GuardarTicket(bd, ticketDeProceso(10000050, 4), reglas, tbai);
    FAIL() << "the process should have died inside the save";
}

TEST_F(GuardadoTicket, TwoProcessesOnOneTillStoreDistinctNumbers)
{
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    empresa->bd().Close();
    pruebas::EjecutarEnProcesos(QStringLiteral("GuardadoTicketProcesos.DISABLED_GuardaTicketsParaOtroProceso"),
                                {{{QString::fromLatin1(kFicheroProceso), fichero}},
                                 {{QString::fromLatin1(kFicheroProceso), fichero}}});
    // Tickets 10000001 and 10000002 were there; 30 more follow without a gap.
    std::set<qint64> numeros;
    dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT [Numero] FROM [Cabecera Tickets de Venta] "
                                                                   "WHERE [Caja]=1"),
                                                    dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        numeros.insert(rs.value(0).toLongLong());
    rs.Close();
    EXPECT_EQ(numeros.size(), size_t(2 + 2 * kTicketsPorProceso));
    EXPECT_EQ(*numeros.rbegin(), 10000002 + 2 * kTicketsPorProceso);
    EXPECT_EQ(stock("CHAMPU"), 10 - 2 * kTicketsPorProceso);
    EXPECT_EQ(cuantos(kLin), 2 * kTicketsPorProceso);
}

TEST_F(GuardadoTicket, AWorkstationKilledInTheMiddleOfASaveLeavesNothing)
{
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    const QString antes = foto();
    empresa->bd().Close();
    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(kFicheroProceso), fichero);
    p.setProcessEnvironment(entorno);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"),
             QStringLiteral("--gtest_filter=GuardadoTicketProcesos.DISABLED_MuereAMitadDeGuardar")});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 3) << p.readAll().toStdString();
    EXPECT_EQ(foto(), antes);
}

} // namespace
