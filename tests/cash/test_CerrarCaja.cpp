// The Z closing run on a small day of till 1 (15-03-2024, euros with two
// decimals), worked out by hand:
//  ticket 1  cash, 2 × 12,10 at 21 % = 24,20
//  ticket 2  card, 11,00 at 10 %
//  ticket 3  parked, cash 5,50: not paid, in no figure, listed or left out
//            of the list (chkAplazados), and left pending by the closing
//  ticket 4  taken (and stamped) by closing 5 on the 14th
//  ticket 5  of till 2
//  receipt 1 paid 15,00; income 1 20,00 (remark "Banco"); expense 1 8,40;
//  expense 2 30,00 stamped by closing 5; collections of sales notes 1
//  (7,00, not stamped) and 2 (9,00, closing 5), both paid on the 15th;
//  income 2 of till 2. Shift 2 opened with 150,50.
// The list: cash 24,20, card 11,00, receipts 15,00, income 20,00, the
// collection of a note 7,00, expenses 8,40; total 15 + 24,20 + 20 + 7 −
// 8,40 + 150,50 = 208,30. The closing stored is number 6 (closing 5 is the
// last one).

#include "cash/CerrarCaja.h"
#include "cash/CierreCaja.h"
#include "cash/ModeloCierreCaja.h"
#include "compliance/ServicioLroe.h"

#include "apoyo/EmpresaPrueba.h"
#include "apoyo/PlanConsulta.h"
#include "apoyo/ServidorHttp.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/Secretos.h"
#include "masters/SmtpFalso.h"
#include "platform/dao/Interno.h"
#include "platform/net/Descarga.h"
#include "platform/settings/Configuracion.h"
#include "schema/Pasos.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>

using namespace brv;

namespace {

// Builds a small day in a company database, computes its list with calcula_cierre_caja, holds it
// in ModeloCierreCaja and hands that to CerrarCaja. Good runs are checked column by column;
// refused, failed and killed ones by comparing estado() before and after. The Z report, the LROE
// batch, the SMS and the mail must follow a stored closing only. The clock, the settings and the
// company's globals belong to the whole process, so the fixtures set them and clear them again;
// the settings in this first list are the ones blanked after each test.
const QStringList kAjustesResumen[] = {
    {"OpcionesTPV", "EnvioDelSms"},  {"OpcionesTPV", "EnvioDelCorreo"}, {"OpcionesTPV", "UsuarioDelCorreo"},
    {"Opciones", "ServidorSMS"},     {"Opciones", "UsuarioSMS"},        {"Opciones", "RemitenteSMS"},
    {"Opciones", "DestinoSMS"},      {"Opciones", "ContraseñaSMS"},     {"Opciones", "TextoMonedaPrincipal"},
};

// Runs DDL the layer does not speak (a trigger that plays a full disk) on
// the company file through a connection of its own.
void EjecutarCrudo(const QString& fichero, const char* sql) { pruebas::EjecutarSqlCrudo(fichero, QString::fromUtf8(sql)); }

// Fixture with the day described at the top. A run has three parts that a test can alter
// separately: pendientes() says what to list, modelo() computes and keeps that list, and
// opciones() says how to close it. Changing the database between modelo() and CerrarCaja gives a
// list that has gone stale.
class CerrarCajaZ : public pruebas::ConEmpresa {
protected:
    AjustesImportes aj;
    // Filled by the callback that opciones() sets, so it shows how many Z reports were asked for
    // and with which closing number.
    std::vector<qint32> informesZ;

    void SetUp() override
    {
        ConEmpresa::SetUp();
        // These run before any row is inserted. A fatal failure in SetUp keeps the test body from
        // running on a database that is not ready.
        ASSERT_TRUE(comprueba_campos4());
        ASSERT_TRUE(CamposNumeroTBAI());
        // The fixed moment shows up in the ticket's document text, in the date and hour of the
        // shift and in the SMS and mail, so those can be compared exactly.
        FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(20, 0)));
        aj.MonedaPrincipal = 2;
        aj.NumDecimalesEuros = 2;
        aj.TiposIVA = {0, 21, 10, 4, 5};

        // The till opens with 100 and the shift with 150,50 on purpose: the two values tell which
        // balance a figure was taken from.
        empresa->insertar(QStringLiteral("Cajas"), {{"Codigo", 1}, {"Nombre", "Mostrador"}, {"Saldo Inicial", 100}});
        empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 7}, {"Razon Social", "Lucía Pérez"}});
        empresa->insertar(QStringLiteral("Turnos"), {{"Codigo", 2},
                                                     {"Nombre", "Mañana"},
                                                     {"Estado", "Abierto"},
                                                     {"Empleado", "0 - [Ninguno]"},
                                                     {"Saldo inicial", 150.5}});
        ticket(1, {{"Forma de Pago", "Efectivo"}}, 2, 12.10, 21);
        ticket(2, {{"Forma de Pago", "Tarjeta"}}, 1, 11.00, 10);
        ticket(3, {{"Forma de Pago", "Efectivo"}, {"Aplazado", -1}}, 1, 5.50, 10);
        ticket(4, {{"Forma de Pago", "Efectivo"}, {"Facturado", -1}, {"Documento", "Cierre caja 14-03-2024"}, {"Historico", 5}},
               1, 3.30, 10);
        ticket(5, {{"Forma de Pago", "Efectivo"}, {"Caja", 2}}, 1, 50, 21);
        efecto("Recibos de Clientes", "Numero Recibo", 1, 15, -1);
        efecto("Cobros de Notas de Venta", "Numero Cobro", 1, 7, -1);
        efecto("Cobros de Notas de Venta", "Numero Cobro", 2, 9, 5);
        movimiento("Ingresos", "Numero Ingreso", 1, 20, 1, -1, QStringLiteral("Banco"));
        movimiento("Ingresos", "Numero Ingreso", 2, 50, 2, -1);
        movimiento("Gastos", "Numero Gasto", 1, 8.4, 1, -1);
        movimiento("Gastos", "Numero Gasto", 2, 30, 1, 5);
        // Gives the history a last number of 5, so the next closing must be 6. Its total is 3,30 -
        // 30 = -26,70.
        empresa->insertar(QStringLiteral("Histórico Cierres Caja"),
                          {{"Numero", 5}, {"Caja", 1}, {"Fecha", dia(14)}, {"Suma Tickets Efectivo", 3.3},
                           {"Suma Gastos", 30}, {"Total", -26.7}, {"Ticket Inicial Efectivo", "4"},
                           {"Ticket Final Efectivo", "4"}});
    }

    void TearDown() override
    {
        for (const QStringList& a : kAjustesResumen)
            GuardarConfiguracion(a[0], a[1], QString());
        UsuarioActual.clear();
        FijarReloj(QDateTime());
        ConEmpresa::TearDown();
    }

    // An invalid QTime with a valid date gives midnight, so these are dates without an hour.
    static QDateTime dia(int d) { return QDateTime(QDate(2024, 3, d), QTime()); }

    // Inserts a ticket with one line, so that its amount is simply quantity by price. The header
    // is taken by value because the missing columns are filled in on the copy; what the caller
    // gives wins over the defaults, as Caja 2 does for ticket 5.
    void ticket(int numero, QVariantMap cabecera, double cantidad, double precio, double iva)
    {
        const QVariantMap porDefecto{{"Numero", numero}, {"Fecha", dia(15)},  {"Caja", 1},    {"Moneda", 2},
                                     {"Cliente", 7},     {"Facturado", 0},    {"Aplazado", 0}, {"Cuenta", 0}};
        for (auto it = porDefecto.cbegin(); it != porDefecto.cend(); ++it)
            if (!cabecera.contains(it.key()))
                cabecera.insert(it.key(), it.value());
        empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"), cabecera);
        empresa->insertar(QStringLiteral("Lineas Tickets de Venta"), {{"Numero", numero}, {"Linea", 1}, {"Articulo", "A"},
                                                                      {"Cantidad", cantidad}, {"Precio", precio},
                                                                      {"IVA", iva}});
    }
    // Inserts a record already paid. In historico, -1 means that no closing has taken it, and a
    // positive number is the closing that did.
    void efecto(const char* tabla, const char* clave, int numero, double importe, int historico)
    {
        empresa->insertar(QString::fromUtf8(tabla), {{QString::fromUtf8(clave), numero}, {"Vencimiento", dia(15)},
                                                     {"Importe", importe}, {"Moneda", 2}, {"Cliente", 7}, {"Caja", 1},
                                                     {"Estado", "Pagado"}, {"Descripcion", "Cuota"},
                                                     {"Historico", historico}});
    }
    // Income and expense rows have the same columns apart from the key. Without a remark the
    // column gets a null value, which the closing must cope with when it adds its own text.
    void movimiento(const char* tabla, const char* clave, int numero, double importe, int caja, int historico,
                    const QVariant& observaciones = {})
    {
        empresa->insertar(QString::fromUtf8(tabla), {{QString::fromUtf8(clave), numero}, {"Fecha", dia(15)},
                                                     {"Importe", importe}, {"Moneda", 2}, {"Caja", caja},
                                                     {"Causante", "Banco"}, {"Historico", historico},
                                                     {"Observaciones", observaciones}});
    }

    // Asks for what is still to be closed at till 1, on the 15th and in shift 2. With chkAplazados
    // true the parked ticket is left out of the list; false brings it in.
    EntradaCierreCaja pendientes() const
    {
        EntradaCierreCaja e;
        e.CajaActual = 1;
        e.dia = QDate(2024, 3, 15);
        e.turno = QStringLiteral("2");
        e.chkAplazados = true;
        return e;
    }
    // The figures are computed at this moment and kept, so the entry must be complete before the
    // call, and later changes in the database do not reach the model.
    std::unique_ptr<ModeloCierreCaja> modelo(const EntradaCierreCaja& e)
    {
        auto m = std::make_unique<ModeloCierreCaja>();
        m->mostrar(calcula_cierre_caja(empresa->bd(), e, aj), aj, false);
        return m;
    }
    // Default options for a run that should succeed: the counted cash equals the total of 208,30.
    // The callback holds a pointer to the fixture, so the options must not outlive the test.
    OpcionesCierre opciones()
    {
        OpcionesCierre o;
        o.txtImporteCaja = QStringLiteral("208,30");
        o.txtEmpleado = QStringLiteral("Marta");
        o.turno = QStringLiteral("2");
        o.empleadoTurno = QStringLiteral("4");
        o.imprimirZ = [this](qint32 n) { informesZ.push_back(n); };
        return o;
    }

    // Returns the first column of the first row, or a null value when there is no row. Converted,
    // that null reads as 0 or as an empty text, so a missing row looks the same as one holding
    // zero.
    QVariant valor(const QString& sql, const QVariantList& parametros = {})
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(sql, parametros, dao::dbOpenSnapshot);
        return rs.Eof() ? QVariant() : rs.value(0);
    }
    // Everything a closing writes, as one text: a refused or failed run must leave it as it was.
    QString estado()
    {
        QStringList partes;
        // The stamps of the SetUp rows add up to -1 for receipts, 4 for collections (-1 + 5), -2
        // for incomes and 4 for expenses. A good closing turns them into 6, 11, 5 and 11. A new
        // table or column written by the closing needs its own query here, or a partial write to
        // it would go unseen.
        const char* const consultas[] = {
            "SELECT COUNT(*) FROM [Histórico Cierres Caja]",
            "SELECT COUNT(*) FROM [Tickets en Facturas de Venta]",
            "SELECT SUM([Numero]*([Facturado]<>0)) FROM [Cabecera Tickets de Venta]",
            "SELECT SUM([Historico]) FROM [Recibos de Clientes]",
            "SELECT SUM([Historico]) FROM [Cobros de Notas de Venta]",
            "SELECT SUM([Historico]) FROM [Ingresos]",
            "SELECT SUM([Historico]) FROM [Gastos]",
            "SELECT [Estado] FROM [Turnos] WHERE [Codigo]=2",
            "SELECT [Observaciones] FROM [Ingresos] WHERE [Numero Ingreso]=1",
        };
        for (const char* c : consultas)
            partes << valor(QString::fromUtf8(c)).toString();
        return partes.join(QLatin1Char('|'));
    }
};

// Compares rounded cents, so the tail of a binary fraction does not matter: 24.2 * 100 rounds to
// 2420 whichever way the sum was reached.
void ExpectCentimos(double real, double esperado, const char* que)
{
    EXPECT_EQ(std::llround(real * 100), std::llround(esperado * 100)) << que << ": " << real;
}

TEST_F(CerrarCajaZ, StoresTheFiguresOfTheListAndTakesExactlyItsTicketsAndRecords)
{
    // The parked ticket is listed: it carries nothing and is not taken.
    EntradaCierreCaja e = pendientes();
    e.chkAplazados = false;
    const auto m = modelo(e);
    dialogos().responder(Respuesta::Aceptar); // "Proceso finalizado"
    const ResultadoCierre r = CerrarCaja(empresa->bd(), *m, opciones());
    ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
    EXPECT_EQ(r.NumeroCierre, 6);
    EXPECT_EQ(dialogos().textos(), QStringList({"Proceso finalizado"}));
    EXPECT_EQ(dialogos().preguntas().front().titulo, QStringLiteral("Cierre de Caja"));
    EXPECT_EQ(informesZ, std::vector<qint32>({6})); // after the commit, with its number

    dao::Recordset h = empresa->bd().OpenRecordset(QStringLiteral("SELECT * FROM [Histórico Cierres Caja] WHERE [Numero]=6"),
                                                   {}, dao::dbOpenSnapshot);
    ASSERT_FALSE(h.Eof());
    EXPECT_EQ(h(QStringLiteral("Caja")).toInt(), 1);
    EXPECT_EQ(h(QStringLiteral("Fecha")).toDate(), QDate(2024, 3, 15));
    // The opening balance is the shift's 150,50; with the till's 100 the total would be 157,80.
    // Card money has its own column and is not part of the total, which counts cash only.
    const std::pair<const char*, double> sumas[] = {
        {"Suma Tickets Efectivo", 24.20}, {"Suma Tickets Tarjeta", 11.00}, {"Suma Recibos Clientes", 15.00},
        {"Suma Ingresos", 20.00},         {"Suma Pagos Proveed", 0},       {"Suma Pagos Repre", 0},
        {"Suma Pagos Empleados", 0},      {"Suma Gastos", 8.40},           {"Cobros N Venta", 7.00},
        {"Pagos N Compra", 0},            {"Saldo Inicial Caja", 150.50},  {"Total", 208.30},
        {"Importe caja", 208.30},
    };
    for (const auto& [campo, esperado] : sumas)
        ExpectCentimos(h(QString::fromUtf8(campo)).toDouble(), esperado, campo);
    // First, last and count are stored as text. With one paid ticket for each way of paying, both
    // ends of the range are the same number; the parked ticket 3 does not stretch the cash range.
    const std::pair<const char*, const char*> textos[] = {
        {"Empleado", "Marta"},
        {"Ticket Inicial Efectivo", "1"},
        {"Ticket Final Efectivo", "1"},
        {"Ticket Inicial Tarjeta", "2"},
        {"Ticket Final Tarjeta", "2"},
        {"N Tickets Incluidos Efectivo", "1"},
        {"N Tickets Incluidos Tarjeta", "1"},
    };
    for (const auto& [campo, esperado] : textos)
        EXPECT_EQ(h(QString::fromUtf8(campo)).toString(), QString::fromUtf8(esperado)) << campo;
    h.Close();

    // The paid tickets of the list are closed, stamped with the closing and
    // linked; the parked one, the one of the earlier closing and the other
    // till's are as they were.
    struct CasoTicket {
        int numero;
        bool facturado;
        const char* documento;
        int enlaces;
        int historico;
    };
    // Ticket 4 has no link because SetUp inserts it already closed, without running a closing.
    // Tickets 3 and 5 were inserted without a stamp, so the -1 expected there is the value the
    // column takes by itself.
    const CasoTicket tickets[] = {{1, true, "Cierre caja 15-03-2024", 1, 6},
                                  {2, true, "Cierre caja 15-03-2024", 1, 6},
                                  {3, false, "", 0, -1},
                                  {4, true, "Cierre caja 14-03-2024", 0, 5},
                                  {5, false, "", 0, -1}};
    for (const CasoTicket& c : tickets) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(valor(QStringLiteral("SELECT [Facturado] FROM [Cabecera Tickets de Venta] WHERE [Numero]=?"),
                        {c.numero})
                      .toInt() != 0,
                  c.facturado);
        EXPECT_EQ(valor(QStringLiteral("SELECT [Documento] FROM [Cabecera Tickets de Venta] WHERE [Numero]=?"),
                        {c.numero})
                      .toString(),
                  QString::fromUtf8(c.documento));
        // The closing links a ticket with invoice number 0, which is how these links are told from
        // those of a real invoice.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM [Tickets en Facturas de Venta] WHERE [Numero Ticket]=? "
                                       "AND [Numero Factura]=0"),
                        {c.numero})
                      .toInt(),
                  c.enlaces);
        EXPECT_EQ(valor(QStringLiteral("SELECT [Historico] FROM [Cabecera Tickets de Venta] WHERE [Numero]=?"),
                        {c.numero})
                      .toInt(),
                  c.historico);
    }

    // Stamps: the listed records (the paid collection of a note among them)
    // get 6; an earlier closing's stamp and the other till's records stay.
    struct CasoSello {
        const char* tabla;
        const char* clave;
        int numero;
        int historico;
    };
    // The list pairs a record to be taken with its neighbours that must stay: income 2 belongs to
    // till 2 and keeps -1, while expense 2 and collection 2 keep the 5 of the earlier closing.
    const CasoSello sellos[] = {{"Recibos de Clientes", "Numero Recibo", 1, 6},
                                {"Ingresos", "Numero Ingreso", 1, 6},
                                {"Ingresos", "Numero Ingreso", 2, -1},
                                {"Gastos", "Numero Gasto", 1, 6},
                                {"Gastos", "Numero Gasto", 2, 5},
                                {"Cobros de Notas de Venta", "Numero Cobro", 1, 6},
                                {"Cobros de Notas de Venta", "Numero Cobro", 2, 5}};
    for (const CasoSello& c : sellos) {
        SCOPED_TRACE(std::string(c.tabla) + " " + std::to_string(c.numero));
        // Table and key names cannot be bound as parameters, so they are put into the text from
        // the constants above; only the number is bound.
        EXPECT_EQ(valor(QStringLiteral("SELECT [Historico] FROM [%1] WHERE [%2]=?").arg(c.tabla, c.clave), {c.numero})
                      .toInt(),
                  c.historico);
    }
    // The closing adds its note after the existing remark, with two spaces between them, instead
    // of replacing it. An empty remark therefore ends up starting with those two spaces, as the
    // expense shows.
    EXPECT_EQ(valor(QStringLiteral("SELECT [Observaciones] FROM [Ingresos] WHERE [Numero Ingreso]=1")).toString(),
              QStringLiteral("Banco  Incluido en cierre caja con fecha 15-03-2024"));
    EXPECT_EQ(valor(QStringLiteral("SELECT [Observaciones] FROM [Gastos] WHERE [Numero Gasto]=1")).toString(),
              QStringLiteral("  Incluido en cierre caja con fecha 15-03-2024"));

    // The shift is closed by the employee last chosen, at the clock's moment.
    dao::Recordset t = empresa->bd().OpenRecordset(QStringLiteral("SELECT * FROM [Turnos] WHERE [Codigo]=2"), {},
                                                   dao::dbOpenSnapshot);
    EXPECT_EQ(t(QStringLiteral("Estado")).toString(), QStringLiteral("Cerrado"));
    // The 4 comes from empleadoTurno in the options and replaces the "0 - [Ninguno]" the shift was
    // opened with. It is not the name in txtEmpleado, which goes to the history row.
    EXPECT_EQ(t(QStringLiteral("Empleado")).toString(), QStringLiteral("4"));
    EXPECT_EQ(t(QStringLiteral("Fecha")).toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(t(QStringLiteral("Hora")).toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(20, 0)));
    t.Close();

    // Shown again from the history, the closing has the figures it stored.
    EntradaCierreCaja pasado = pendientes();
    // A closing number here selects a stored closing in place of the pending tickets. The model m
    // still holds the figures from before the run, so they can be compared with what was read
    // back.
    pasado.ResultadoSeleccion = 6;
    const ResultadoCierreCaja visto = calcula_cierre_caja(empresa->bd(), pasado, aj);
    const CifrasCierreCaja& antes = m->resultado().cifras;
    ExpectCentimos(visto.cifras.SumaTicketsEfectivo, antes.SumaTicketsEfectivo, "efectivo");
    ExpectCentimos(visto.cifras.SumaTicketsTarjeta, antes.SumaTicketsTarjeta, "tarjeta");
    // The sums are matched by position, so both results must keep their kinds of record in the
    // same order.
    for (size_t i = 0; i < visto.cifras.registros.size(); ++i)
        ExpectCentimos(visto.cifras.registros[i].suma, antes.registros[i].suma, "registros");
    ExpectCentimos(visto.cifras.Total, antes.Total, "total");
}

TEST_F(CerrarCajaZ, ACountedCashThatIsNoNumberIsStoredAsZeroAndShownAsZero)
{
    const auto m = modelo(pendientes());
    OpcionesCierre o = opciones();
    // A text without digits, like this prompt, counts as nothing typed: the closing goes on with
    // zero. The next test covers texts with digits that are not valid amounts, which stop it.
    o.txtImporteCaja = QStringLiteral("Introduzca importe caja");
    dialogos().responder(Respuesta::Aceptar);
    const ResultadoCierre r = CerrarCaja(empresa->bd(), *m, o);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.txtImporteCaja, QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT [Importe caja] FROM [Histórico Cierres Caja] WHERE [Numero]=6")).toDouble(), 0);
}

// A counted cash typed with digits that is no amount within bounds stops
// the closing with its reason: nothing is written, no Z is printed.
TEST_F(CerrarCajaZ, ACountedCashThatIsNoAmountWithinBoundsStopsTheClosing)
{
    const QString antes = estado();
    // The grouped amount is one cent over a thousand million. The 308 nines and 1e308 still fit in
    // a double, whose limit is near 1.8e308, so a conversion that succeeds is not enough: the
    // bound itself has to be checked.
    for (const QString& contado : {QStringLiteral("12abc"), QString(308, QLatin1Char('9')),
                                   QStringLiteral("1.000.000.000,01"), QStringLiteral("1e308")}) {
        SCOPED_TRACE(contado.left(20).toStdString());
        // The same day serves every round, because a refused closing leaves its tickets pending.
        const auto m = modelo(pendientes());
        OpcionesCierre o = opciones();
        o.txtImporteCaja = contado;
        dialogos().responder(Respuesta::Aceptar);
        const ResultadoCierre r = CerrarCaja(empresa->bd(), *m, o);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(dialogos().textos(),
                  QStringList{"El importe contado en caja no es válido. La caja no se ha cerrado."});
        EXPECT_EQ(estado(), antes);
        dialogos().reiniciar();
    }
}

TEST_F(CerrarCajaZ, ASecondCloseTakesNothingAndChangesNothing)
{
    const auto m = modelo(pendientes());
    dialogos().responder(Respuesta::Aceptar);
    ASSERT_TRUE(CerrarCaja(empresa->bd(), *m, opciones()).ok);
    // The reference is taken after the good closing, since that is the state the two refused ones
    // have to keep.
    const QString despues = estado();
    dialogos().reiniciar();

    struct Caso {
        const char* nombre;
        bool listaNueva; // the list shown again, or the same list closed twice
        const char* mensaje;
    };
    const Caso casos[] = {
        {"list shown again: nothing pending", true, "No existe ningún ticket pendiente"},
        {"the same list closed twice", false, "ya no está pendiente de cierre"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The new list is empty, because the first closing took its tickets. With nullptr the
        // original model is used again, whose tickets are no longer pending; so each case is
        // refused for a different reason.
        const auto otra = c.listaNueva ? modelo(pendientes()) : nullptr;
        dialogos().responder(Respuesta::Aceptar);
        const ResultadoCierre r = CerrarCaja(empresa->bd(), c.listaNueva ? *otra : *m, opciones());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.NumeroCierre, 0);
        EXPECT_TRUE(r.mensaje.contains(QString::fromUtf8(c.mensaje))) << r.mensaje.toStdString();
        EXPECT_EQ(estado(), despues);
        dialogos().reiniciar();
    }
    EXPECT_EQ(informesZ, std::vector<qint32>({6})); // one Z report, of the one closing
}

// A ticket parked again after the list was shown (its money counted in the
// list) is not closed with that money: the whole run is refused.
TEST_F(CerrarCajaZ, ATicketParkedAfterTheListWasShownRefusesTheRun)
{
    const auto m = modelo(pendientes());
    // Must come after modelo(): the list already counts the 24,20 of ticket 1, and closing the
    // rest alone would store a total that does not match its tickets.
    empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Aplazado]=-1 WHERE [Numero]=1"));
    const QString antes = estado();
    dialogos().responder(Respuesta::Aceptar);
    const ResultadoCierre r = CerrarCaja(empresa->bd(), *m, opciones());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensaje.contains(QStringLiteral("ya no está pendiente de cierre"))) << r.mensaje.toStdString();
    EXPECT_EQ(estado(), antes);
    EXPECT_TRUE(informesZ.empty());
}

TEST_F(CerrarCajaZ, RefusedListsLeaveTheDatabaseAsItWas)
{
    const QString antes = estado();
    struct Caso {
        const char* nombre;
        std::function<void(EntradaCierreCaja&)> cambiar;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"a read-only list of the day", [](EntradaCierreCaja& e) { e.chkFacturado = true; },
         "no es la de los tickets pendientes"},
        {"counted cash that does not match while it must",
         [](EntradaCierreCaja& e) {
             // The count is compared through the entry behind the list, 200,00 against 208,30.
             // opciones() still says 208,30, so the refusal cannot come from there.
             e.figurasOcultas = true;
             e.obligaCuadre = true;
             e.txtImporteCaja = QStringLiteral("200,00");
         },
         "Dinero en caja distinto al contabilizado"},
        {"a parked ticket while closing with one is forbidden",
         [](EntradaCierreCaja& e) {
             // Both flags are needed: the parked ticket has to be in the list before the ban on
             // closing with one can act on it.
             e.chkAplazados = false;
             e.impedirAplazados = true;
         },
         "Imposible Cerrar Caja con Tickets Aplazados"},
        {"another till without tickets", [](EntradaCierreCaja& e) { e.CajaActual = 9; }, "No existe ningún ticket pendiente"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntradaCierreCaja e = pendientes();
        c.cambiar(e);
        // Built after cambiar, as the model computes from the entry at once and would not see a
        // later change.
        const auto m = modelo(e);
        dialogos().responder(Respuesta::Aceptar);
        const ResultadoCierre r = CerrarCaja(empresa->bd(), *m, opciones());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.mensaje.contains(QString::fromUtf8(c.mensaje))) << r.mensaje.toStdString();
        // The message returned is also the only one shown, so a refusal is told once.
        EXPECT_EQ(dialogos().textos(), QStringList({r.mensaje}));
        EXPECT_EQ(estado(), antes);
        dialogos().reiniciar();
    }
    EXPECT_TRUE(informesZ.empty());
}

TEST_F(CerrarCajaZ, AFailureInTheLastWriteRollsEverythingBackAndPrintsNoZ)
{
    const QString antes = estado();
    const auto m = modelo(pendientes());
    // The disk refuses the link of the last ticket, after every other write.
    EjecutarCrudo(empresa->ruta(QStringLiteral("01.MDB")),
                  "CREATE TRIGGER falla_enlace BEFORE INSERT ON [Tickets en Facturas de Venta] "
                  "WHEN NEW.[Numero Ticket]=2 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    dialogos().responder(Respuesta::Aceptar);
    const ResultadoCierre r = CerrarCaja(empresa->bd(), *m, opciones());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.NumeroCierre, 0);
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().front().contains(QStringLiteral("no se imprime el informe Z")));
    EXPECT_EQ(estado(), antes);
    EXPECT_TRUE(informesZ.empty());
}

// A workstation switched off in the middle of a closing: a process of its
// own runs the closing on this company's file and is killed while the
// transaction is open (the link of the tickets is made to take seconds);
// the file then holds nothing of it.
TEST_F(CerrarCajaZ, AProcessKilledMidRunLeavesNothing)
{
    const QString antes = estado();
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    // The trigger counts the product of lastre with itself three times, 1000 * 1000 * 1000 rows,
    // for each link inserted. That keeps the transaction open long enough to be cut; the SELECT 1
    // in its body changes nothing.
    EjecutarCrudo(fichero, "CREATE TABLE lastre (n INTEGER);"
                           "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000) "
                           "INSERT INTO lastre SELECT x FROM c;"
                           "CREATE TRIGGER lento BEFORE INSERT ON [Tickets en Facturas de Venta] "
                           "WHEN (SELECT count(*) FROM lastre a, lastre b, lastre c) > 0 BEGIN SELECT 1; END");
    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // The folder of this test's company travels in the environment, since the other process does
    // not run the fixture and could not find the file otherwise.
    entorno.insert(QStringLiteral("BRV_CIERRE_HIJO"), empresa->carpeta());
    hijo.setProcessEnvironment(entorno);
    hijo.setProcessChannelMode(QProcess::MergedChannels);
    // Runs this same executable on a single test. That test is disabled so that a normal run skips
    // it, which is why the first flag is needed as well as the filter.
    hijo.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=CerrarCajaProceso.DISABLED_CierraHastaQueLoMatan")});
    ASSERT_TRUE(hijo.waitForStarted());

    // Waits until the other process holds the file's write lock: its closing has begun.
    sqlite3* sonda = nullptr;
    ASSERT_EQ(sqlite3_open_v2(fichero.toUtf8().constData(), &sonda, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Without a wait the probe gets SQLITE_BUSY at once instead of sitting until the lock is free.
    sqlite3_busy_timeout(sonda, 0);
    bool escribiendo = false;
    // At 20 ms a turn, 3000 turns give the other process about a minute to begin. The loop also
    // ends if that process stops early, and the assertion below then prints its output.
    for (int i = 0; i < 3000 && !escribiendo && hijo.state() == QProcess::Running; ++i) {
        // BEGIN IMMEDIATE asks for the write lock without writing. If it is granted, the closing
        // has not begun, and the lock must be given back at once or the probe would itself hold
        // the closing up.
        if (sqlite3_exec(sonda, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_BUSY)
            escribiendo = true;
        else
            sqlite3_exec(sonda, "ROLLBACK", nullptr, nullptr, nullptr);
        if (!escribiendo)
            QThread::msleep(20);
    }
    // Closed before the assertion, which leaves the test on failure and would otherwise keep the
    // connection open.
    sqlite3_close(sonda);
    ASSERT_TRUE(escribiendo) << hijo.readAll().toStdString();
    QThread::sleep(1); // well inside the slow link, after every other write
    // Ends the process with no chance to roll back or run destructors, as a power cut would. The
    // crash status below confirms that it was still at work and had not finished by itself.
    hijo.kill();
    ASSERT_TRUE(hijo.waitForFinished(30000));
    EXPECT_EQ(hijo.exitStatus(), QProcess::CrashExit) << hijo.readAll().toStdString();

    // SQLite does not keep a transaction that has no commit: the next connection to read the file
    // sees the state before it.
    EXPECT_EQ(estado(), antes);
}

// The other process of the test above.
TEST(CerrarCajaProceso, DISABLED_CierraHastaQueLoMatan)
{
    const QByteArray carpeta = qgetenv("BRV_CIERRE_HIJO");
    // Stops here when the test is started by hand, before any database is opened.
    ASSERT_FALSE(carpeta.isEmpty());
    qputenv("BRINVALOTO_DATA", carpeta);
    FicheroEmpresa = QStringLiteral("01.MDB");
    BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(QString::fromUtf8(carpeta) + QStringLiteral("/01.MDB"));
    FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(20, 0)));
    // Repeats the clock, the amounts and the entry of CerrarCajaZ, which this process does not
    // have. A change to SetUp or pendientes() has to be made here too, or the child would close
    // another list.
    AjustesImportes aj;
    aj.MonedaPrincipal = 2;
    aj.NumDecimalesEuros = 2;
    aj.TiposIVA = {0, 21, 10, 4, 5};
    EntradaCierreCaja e;
    e.CajaActual = 1;
    e.dia = QDate(2024, 3, 15);
    e.turno = QStringLiteral("2");
    e.chkAplazados = true;
    ModeloCierreCaja m;
    m.mostrar(calcula_cierre_caja(BaseDatosEmpresaAbierta, e, aj), aj, false);
    OpcionesCierre o;
    o.turno = QStringLiteral("2");
    CerrarCaja(BaseDatosEmpresaAbierta, m, o);
    // Reached only if the links took less time than the parent needs to kill this process; the
    // parent would then see a normal exit too.
    ADD_FAILURE() << "the closing ended before it was killed";
}

// The LROE batch of the tickets follows a stored closing only, where the
// setting asks for it.
class LroeContado : public ServicioLroe {
public:
    // One element for each call, holding its argument; an empty list means that the batch was
    // never asked for.
    std::vector<bool> pedidos;
    void prepararLore(bool tickets) override { pedidos.push_back(tickets); }
};

TEST_F(CerrarCajaZ, TheTicketsLroeBatchFollowsAStoredClosingOnly)
{
    LroeContado lroe;
    // The registry gets a pointer to a local object, so it must be set back to null before the
    // test returns.
    RegistrarServicioLroe(&lroe);
    struct Caso {
        const char* nombre;
        bool lroe, fallo;
        std::vector<bool> pedidos;
    };
    // (Not asked for: every other closing of this file runs without the setting.)
    // In this order: the failed run leaves the day open for the next.
    const Caso casos[] = {
        {"a failed closing", true, true, {}},
        {"asked for", true, false, {true}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        lroe.pedidos.clear();
        const auto m = modelo(pendientes());
        // The trigger has no condition, so the first link already fails and the whole closing is
        // undone. It is dropped at the end of the round, or the next case could not store its
        // closing.
        if (c.fallo)
            EjecutarCrudo(empresa->ruta(QStringLiteral("01.MDB")),
                          "CREATE TRIGGER falla_lroe BEFORE INSERT ON [Tickets en Facturas de Venta] "
                          "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
        OpcionesCierre o = opciones();
        o.lroe = c.lroe;
        dialogos().responder(Respuesta::Aceptar);
        const ResultadoCierre r = CerrarCaja(empresa->bd(), *m, o);
        EXPECT_EQ(r.ok, !c.fallo);
        EXPECT_EQ(lroe.pedidos, c.pedidos);
        dialogos().reiniciar();
        if (c.fallo)
            EjecutarCrudo(empresa->ruta(QStringLiteral("01.MDB")), "DROP TRIGGER falla_lroe");
    }
    RegistrarServicioLroe(nullptr);
}

TEST(LroeDeTickets, OnlyTheValueOneOfTheSettingSelectsIt)
{
    // The setting is compared with exactly "1": neither another number nor a text that is merely
    // not empty turns it on.
    const std::pair<const char*, bool> casos[] = {{"", false}, {"0", false}, {"1", true}, {"2", false}, {"x", false}};
    for (const auto& [valor, activo] : casos) {
        GuardarConfiguracion(QStringLiteral("tBai"), QStringLiteral("foral"), QString::fromUtf8(valor));
        EXPECT_EQ(LroeDeTicketsActivo(), activo) << valor;
    }
    GuardarConfiguracion(QStringLiteral("tBai"), QStringLiteral("foral"), QString());
}

// ---- The summary by SMS and mail ----------------------------------------------

class ResumenCierreZ : public CerrarCajaZ {
protected:
    pruebas::ServidorHttp pasarela;
    pruebas::SmtpFalso correo;

    void SetUp() override
    {
        CerrarCajaZ::SetUp();
        // The gateway of the test speaks plain HTTP on this machine, which needs this permission.
        // It holds for the whole process, so TearDown withdraws it.
        net::PermitirHttpLocalEnPruebas(true);
        pasarela.fichero("/APIv2/sendsms.php", "OK");
        // The name carries <, > and & so that the mail shows whether values are escaped before
        // they go into its HTML.
        EmpresaRazonSocial = QStringLiteral("Peluquería <Ana> & Co");
        EmpresaNombre = QStringLiteral("Ana");
        EmpresaDomicilio = QStringLiteral("Mayor 1");
        EmpresaProvincia = QStringLiteral("Soria");
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("caja"), QString(), {});
        empresa->usuario(QStringLiteral("jefa"), QString(), {QStringLiteral("C151")});
        {
            // The account is written straight into the users' database, with its password sealed
            // because that is the form in which it is stored. The block closes this connection
            // before a closing needs the file.
            dao::Database u = dao::Database::OpenDatabase(QStringLiteral("USUARIOS.MDB"), false, false,
                                                          QStringLiteral(";PWD=") + ClaveBaseUsuarios);
            u.Execute(QStringLiteral("UPDATE [Usuarios] SET [SMTP]='127.0.0.1', [PUERTO]=?, [AUTH]=2, "
                                     "[USUARIO CORREO]=?, [PASS CORREO]=?, [SSL]=0, [MAIL]='duena@salon.test' "
                                     "WHERE [Nombre]='jefa'"),
                      {correo.puerto(), correo.usuarioValido, SellarSecreto(correo.claveValida)});
            u.Close();
        }
        // The mail goes out from this user's account whoever is closing the till; in the first
        // test below that is "caja".
        GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("UsuarioDelCorreo"), QStringLiteral("jefa"));
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ServidorSMS"), pasarela.url(QString()));
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("UsuarioSMS"), QStringLiteral("salon"));
        // The equals sign and the space, like the signs in the password below, would break a query
        // string put together without encoding each value.
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("RemitenteSMS"), QStringLiteral("Salón A=B"));
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("DestinoSMS"), QStringLiteral("600111222"));
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaPrincipal"), QStringLiteral("€"));
        GuardarSecreto(QStringLiteral("Opciones"), QStringLiteral("ContraseñaSMS"), QStringLiteral("p&ss=1 2"));
        GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("EnvioDelSms"), QStringLiteral("Si"));
        GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("EnvioDelCorreo"), QStringLiteral("Si"));
    }
    void TearDown() override
    {
        net::PermitirHttpLocalEnPruebas(false);
        EmpresaRazonSocial.clear();
        EmpresaNombre.clear();
        EmpresaDomicilio.clear();
        EmpresaProvincia.clear();
        CerrarCajaZ::TearDown();
    }
    // The user is set before leerAjustes(), since the right he holds decides whether an SMS is
    // sent. The shift and the employee are given after it, so that reading the settings cannot
    // replace them.
    OpcionesCierre opcionesResumen(const QString& usuario)
    {
        UsuarioActual = usuario;
        OpcionesCierre o = opciones();
        o.leerAjustes();
        o.turno = QStringLiteral("2");
        o.empleadoTurno = QStringLiteral("4");
        o.txtEmpleado = QStringLiteral("Marta & Co");
        return o;
    }
    // The body starts after the first blank line, four bytes of CR LF CR LF, and is in base64. The
    // decoder skips the line breaks inside it. This works for a mail of one part, as the summary
    // is.
    QString cuerpoCorreo() const
    {
        const QByteArray m = correo.mensaje;
        const qsizetype inicio = m.indexOf("\r\n\r\n");
        return QString::fromUtf8(QByteArray::fromBase64(m.mid(inicio + 4)));
    }
};

TEST_F(ResumenCierreZ, SmsAndMailLeaveOnceAfterTheCommit)
{
    const auto m = modelo(pendientes());
    const OpcionesCierre o = opcionesResumen(QStringLiteral("caja"));
    ASSERT_TRUE(o.enviarSms);
    ASSERT_TRUE(o.enviarCorreo);
    // The order counts: the outcome of the SMS is told before the end of the run. The mail has no
    // dialog of its own when it goes well.
    dialogos().responder(Respuesta::Aceptar); // "Mensaje Enviado"
    dialogos().responder(Respuesta::Aceptar); // "Proceso finalizado"
    const ResultadoCierre r = CerrarCaja(empresa->bd(), *m, o);
    ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
    EXPECT_EQ(dialogos().textos(), QStringList({"Mensaje Enviado", "Proceso finalizado"}));
    ASSERT_TRUE(r.sms && r.correo);
    EXPECT_TRUE(r.sms->enviado);
    EXPECT_TRUE(r.correo->enviado) << r.correo->descripcion.toStdString();

    // One request, every value whole under its own key.
    EXPECT_EQ(pasarela.peticiones(), 1);
    const QByteArray destino = pasarela.ultimaPeticion();
    EXPECT_TRUE(destino.startsWith("/APIv2/sendsms.php?username="));
    // The query is split while still encoded and decoded afterwards. Decoding first would turn the
    // signs inside the password into separators and give more pairs than were sent.
    const QUrlQuery q(QString::fromLatin1(destino.mid(destino.indexOf('?') + 1)));
    const QList<std::pair<QString, QString>> esperado = {
        {"username", "salon"},
        {"password", "p&ss=1 2"},
        {"remitente", "Salón A=B"},
        {"mensaje", "Cierre Caja 15-03-2024/20:00:00 importe caja: 208,30 recuento cajón: 208,30 Efectivo: 24,20 "
                    "Tarjeta: 11,00 por: Marta & Co"},
        {"destino", "600111222"}};
    const auto pares = q.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(pares.size(), esperado.size());
    for (qsizetype i = 0; i < pares.size(); ++i) {
        EXPECT_EQ(pares[i].first, esperado[i].first);
        EXPECT_EQ(pares[i].second, esperado[i].second);
    }

    // One mail from the account to its own address, every value escaped.
    EXPECT_EQ(correo.conexiones, 1);
    EXPECT_EQ(correo.destinatarios, QStringList({"<duena@salon.test>"}));
    EXPECT_TRUE(QString::fromUtf8(correo.mensaje).contains(QStringLiteral("Content-Type: text/html")));
    const QString html = cuerpoCorreo();
    // The total of this mail is 24,20 + 11,00 = 35,20, card included, unlike the stored Total of
    // cash. Its change line shows the till's own 100,00, not the 150,50 of the shift. The pieces
    // are matched to the letter, including the space that some amounts have after the tag.
    const QString trozos[] = {
        "<h1>Peluquería &lt;Ana&gt; &amp; Co</h1>",
        "<h4>Mayor 1 - Soria</h4>",
        // cash 24,20 + card 11,00
        "<strong>Total Caja: </strong></td><td class=\"linea\" width=\"204\"><strong>35,20&nbsp;€</strong>",
        "<td class=\"linea\" width=\"204\">15-03-2024 / 20:00:00</td>",
        "<td class=\"linea\" >1 Tickets Efectivo:</td><td class=\"linea\">24,20&nbsp;€</td>",
        "<td class=\"linea\" >1 Tickets Tarjeta:</td><td class=\"linea\"> 11,00&nbsp;€</td>",
        "<td class=\"linea\" >Total Tickets:</td><td class=\"linea\"> 35,20&nbsp;€</td>",
        "<td class=\"linea\" >Cambio:</td><td class=\"linea\"> 100,00&nbsp;€</td>",
        "<td class=\"linea\" >Recuento de caj&oacute;n: </td><td class=\"linea\"> 208,30&nbsp;€</td>",
        "<td class=\"linea\" >Realizado por:</td><td class=\"linea\"> Marta &amp; Co</td>",
    };
    for (const QString& t : trozos)
        EXPECT_TRUE(html.contains(t)) << t.toStdString() << "\n" << html.toStdString();
    EXPECT_TRUE(QString::fromUtf8(correo.mensaje).contains(QStringLiteral("Subject: ")));
}

TEST_F(ResumenCierreZ, NothingLeavesWhenTheRunFailsOrTheUserHoldsTheRight)
{
    struct Caso {
        const char* nombre;
        const char* usuario;
        bool fallo;
        int peticionesSms;
        int correos;
        QStringList textos;
    };
    // The failed run goes first: it leaves the day open and both counters at zero. The counters
    // are not reset between rounds, so a mail sent in the first would spoil the second.
    const Caso casos[] = {
        {"a failed run", "caja", true, 0, 0, {}},
        {"a user with right C151 sends no SMS, the mail still goes", "jefa", false, 0, 1, {"Proceso finalizado"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto m = modelo(pendientes());
        if (c.fallo)
            EjecutarCrudo(empresa->ruta(QStringLiteral("01.MDB")),
                          "CREATE TRIGGER falla_cierre BEFORE INSERT ON [Tickets en Facturas de Venta] "
                          "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
        dialogos().responder(Respuesta::Aceptar);
        const ResultadoCierre r = CerrarCaja(empresa->bd(), *m, opcionesResumen(QString::fromUtf8(c.usuario)));
        EXPECT_EQ(r.ok, !c.fallo);
        EXPECT_EQ(pasarela.peticiones(), c.peticionesSms);
        EXPECT_EQ(correo.conexiones, c.correos);
        // For the failed run only the absence of messages matters here; its dialog is checked in
        // the test of the last write.
        if (!c.fallo) {
            EXPECT_EQ(dialogos().textos(), c.textos);
        }
        dialogos().reiniciar();
        if (c.fallo)
            EjecutarCrudo(empresa->ruta(QStringLiteral("01.MDB")), "DROP TRIGGER falla_cierre");
    }
}

TEST_F(ResumenCierreZ, AGatewayThatRefusesOrCannotBeReachedIsNotReportedAsSent)
{
    pruebas::ServidorHttp sinServicio; // answers 404 to the gateway's path
    pruebas::ServidorHttp desvio;      // sends the request, password and all, elsewhere
    // The redirection leads to the gateway that would answer OK, so following it would appear as a
    // request there. The final count of 0 rules that out.
    desvio.redirigir("/APIv2/sendsms.php", pasarela.url(QStringLiteral("/APIv2/sendsms.php")).toUtf8());
    struct Caso {
        const char* nombre;
        QString servidor;
        const char* motivo;
    };
    const Caso casos[] = {
        {"the gateway answers 404", sinServicio.url(QString()), "respondió con el código 404"},
        {"the gateway redirects: not followed", desvio.url(QString()), "respondió con el código 302"},
        {"an address that is not HTTPS", QStringLiteral("ftp://127.0.0.1"), "no es válida"},
        {"no address configured", QString(), "no es válida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ServidorSMS"), c.servidor);
        const auto m = modelo(pendientes());
        OpcionesCierre o = opcionesResumen(QStringLiteral("caja"));
        // With the mail off, only the SMS notice and the end of the run raise dialogs, which makes
        // the size of 2 exact.
        o.enviarCorreo = false;
        dialogos().responder(Respuesta::Aceptar);
        dialogos().responder(Respuesta::Aceptar);
        const ResultadoCierre r = CerrarCaja(empresa->bd(), *m, o);
        // Each case closes its own day: the list of the next is empty otherwise.
        ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
        // The run is a success although the SMS was not sent: it leaves after the commit, and its
        // failure is reported without undoing the closing.
        ASSERT_TRUE(r.sms);
        EXPECT_FALSE(r.sms->enviado);
        ASSERT_EQ(dialogos().textos().size(), 2);
        const QString aviso = dialogos().textos()[0];
        EXPECT_TRUE(aviso.startsWith(QStringLiteral("No se ha enviado el mensaje SMS."))) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QString::fromUtf8(c.motivo))) << aviso.toStdString();
        EXPECT_FALSE(aviso.contains(QStringLiteral("p&ss"))); // the password is never shown
        EXPECT_EQ(dialogos().textos()[1], QStringLiteral("Proceso finalizado"));
        dialogos().reiniciar();
        // Reopen the day for the next case.
        empresa->bd().Execute(QStringLiteral("UPDATE [Cabecera Tickets de Venta] SET [Facturado]=False, [Documento]='' "
                                             "WHERE [Numero] IN (1, 2)"));
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Tickets en Facturas de Venta]"));
        // Each round stores one more closing, so the stamps to clear are 6 and upwards; the
        // condition keeps the 5 of the earlier closing.
        for (const char* t : {"Recibos de Clientes", "Ingresos", "Gastos"})
            empresa->bd().Execute(QStringLiteral("UPDATE [%1] SET [Historico]=-1 WHERE [Historico]>5").arg(t));
    }
    EXPECT_EQ(pasarela.peticiones(), 0);
    // One request each for the 404 and the redirection. The two unusable addresses are turned down
    // before anything is sent.
    EXPECT_EQ(sinServicio.peticiones(), 1);
    EXPECT_EQ(desvio.peticiones(), 1);
}

} // namespace

namespace {

// The run closes the pending tickets in groups by their numbers: each group
// finds its tickets through the ticket-number index, never by walking the
// till's index (every ticket the till ever had, once per group).
TEST_F(CerrarCajaZ, TheTicketsAreClosedThroughTheirNumbersIndex)
{
    // The statement is written for the data layer, so it is translated first: SQLite can only
    // explain the SQL that it will really run.
    const dao::interno::Traduccion t =
        dao::interno::traducir(SentenciaCierreTickets(3), [](const QString&) { return QString(); });
    const QString plan = pruebas::PlanDeConsulta(empresa->ruta(QStringLiteral("01.MDB")), t.sql);
    // The plan must show a search by equality on the ticket number. A plan through CTV_CAJ would
    // give the same rows, so no other test here would notice the difference; only the time would
    // grow with the tickets of the till.
    EXPECT_TRUE(plan.contains(QStringLiteral("CTV_NUM (Numero=?)"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("CTV_CAJ"))) << plan.toStdString();
}

} // namespace
