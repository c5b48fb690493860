/*
 * Checks how the next number of a document, ticket or master record is worked out, and how it is
 * taken by storing a record with it. The "Siguiente" functions just read the last key of a range
 * and add one, so the same number can be given twice; the "Tomar" functions store the record too,
 * filling it through a callback, and undo everything if that fails. The last tests start several
 * processes on one file and examine the stored keys for repeats and gaps. Those processes get
 * their orders through environment variables and run a disabled test of this same program.
 */
#include "core/ModNumeracion.h"

#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "schema/Esquema.h"
#include "apoyo/ProcesosHijos.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace brv;
namespace es = brv::esquema;

namespace {

// A document header and a ticket header with a whole-number key, and a
// master table keyed by text.
void crearTablasPrueba(dao::Database& bd)
{
    // Nota is limited to 20 characters, and the tests of failed takes depend on that limit to make
    // a record impossible to store.
    es::CrearTablas(bd, {
        es::Tabla(QStringLiteral("Cabecera Prueba"), {es::Largo(QStringLiteral("Numero")), es::Texto(QStringLiteral("Nota"), 20)},
                  {es::Clave(QStringLiteral("CPR_NUM"), {QStringLiteral("Numero")})}),
        es::Tabla(QStringLiteral("Cabecera Tickets de Venta"), {es::Largo(QStringLiteral("Numero")), es::Largo(QStringLiteral("Caja"))},
                  {es::Clave(QStringLiteral("CTV_NUM"), {QStringLiteral("Numero")})}),
        es::Tabla(QStringLiteral("Maestro Prueba"), {es::Texto(QStringLiteral("Codigo"), 10), es::Texto(QStringLiteral("Nombre"), 20)},
                  {es::Clave(QStringLiteral("MPR_COD"), {QStringLiteral("Codigo")})}),
    });
}

class Numeracion : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        crearTablasPrueba(empresa->bd());
    }
    // Both ends are included: 2400001 to 2400013 stores thirteen records.
    void documentos(qint64 desde, qint64 hasta)
    {
        for (qint64 n = desde; n <= hasta; ++n)
            empresa->insertar(QStringLiteral("Cabecera Prueba"), {{QStringLiteral("Numero"), n}});
    }
    void codigos(const QStringList& lista)
    {
        for (const QString& c : lista)
            empresa->insertar(QStringLiteral("Maestro Prueba"), {{QStringLiteral("Codigo"), c}});
    }
};

TEST_F(Numeracion, ContadorDeSerie)
{
    const QString tabla = QStringLiteral("Cabecera Prueba");
    // A series occupies the keys from series * 100000 + 1 upwards, and the result is the counter
    // alone, padded to five digits.
    EXPECT_EQ(SiguienteNumeroSerie(tabla, 0, 24), QStringLiteral("00001"));
    documentos(2300001, 2300040);
    documentos(2400001, 2400013);
    documentos(2500001, 2500002);
    // The last key of series 24 is 2400013, so the counter is 14. The higher keys of series 25
    // must not count.
    EXPECT_EQ(SiguienteNumeroSerie(tabla, 0, 24), QStringLiteral("00014"));
    EXPECT_EQ(SiguienteNumeroSerie(tabla, 0, 26), QStringLiteral("00001"));
    // Series 99 has no range of its own: the last key of the whole table plus one is returned
    // complete, 2500002 + 1.
    EXPECT_EQ(SiguienteNumeroSerie(tabla, 0, 99), QStringLiteral("2500003"));
    // Any documents stored are ignored here: with 5 in place of 0 as the second argument the
    // answer is "1".
    EXPECT_EQ(SiguienteNumeroSerie(tabla, 5, 24), QStringLiteral("1"));
    EXPECT_THROW(SiguienteNumeroSerie(QStringLiteral("No Existe"), 0, 24), std::exception);
}

TEST_F(Numeracion, SerieNoventaYNueveEsLaUltimaClaveMasUno)
{
    documentos(2400001, 2400013);
    EXPECT_EQ(SiguienteNumeroSerie(QStringLiteral("Cabecera Prueba"), 0, 99), QStringLiteral("2400014"));
}

TEST_F(Numeracion, CodigoSinSerie)
{
    const QString tabla = QStringLiteral("Maestro Prueba");
    // A numeric key loses its leading zeros when one is added, so "0012" gives "13". A key that is
    // not a number cannot be increased and comes back as it is. With a step other than 0, as in
    // the last case, the answer is "1" whatever is stored.
    const struct {
        QStringList claves;
        qint32 salto;
        const char* esperado;
    } casos[] = {
        {{}, 0, "1"},
        {{QStringLiteral("57")}, 0, "58"},
        {{QStringLiteral("0012")}, 0, "13"},
        {{QStringLiteral("A10")}, 0, "A10"},
        {{QStringLiteral("57")}, 3, "1"},
    };
    for (const auto& c : casos) {
        // The table is emptied on each pass, since the keys of an earlier case could otherwise be
        // the last one.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Maestro Prueba]"));
        codigos(c.claves);
        EXPECT_EQ(SiguienteNumeroDocumento(tabla, c.salto), QString::fromLatin1(c.esperado))
            << c.claves.join(QLatin1Char(',')).toStdString();
    }
    // An unreadable table gives "1" without a box, whereas the function for series throws in the
    // same situation.
    EXPECT_EQ(SiguienteNumeroDocumento(QStringLiteral("No Existe"), 0), QStringLiteral("1"));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(Numeracion, Ticket)
{
    // A ticket number is the prefix followed by seven digits, so prefix 24 starts at 240000001.
    EXPECT_EQ(SiguienteNumeroTicket(QStringLiteral("24")), QStringLiteral("240000001"));
    // The keys of 23 and 25 lie on both sides of the range of 24, so a search without both limits
    // would give a wrong number.
    for (qint64 n : {230000500LL, 240000001LL, 240000127LL, 250000001LL})
        empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"), {{QStringLiteral("Numero"), n}});
    EXPECT_EQ(SiguienteNumeroTicket(QStringLiteral("24")), QStringLiteral("240000128"));
    EXPECT_EQ(SiguienteNumeroTicket(QStringLiteral("5")), QStringLiteral("50000001"));
    // A prefix that is not a number matches no stored key and still gives the first number of its
    // form.
    EXPECT_EQ(SiguienteNumeroTicket(QStringLiteral("x")), QStringLiteral("x0000001"));
}

TEST_F(Numeracion, TomarGuardaElRegistroConElNumero)
{
    dao::Database& bd = empresa->bd();
    documentos(2400001, 2400002);
    // The callback sets the other fields of the record; the key is put in by the function. What is
    // returned is the complete key, 2400003, and not the short counter "00003".
    const QString n = TomarNumeroSerie(bd, QStringLiteral("Cabecera Prueba"), 24,
                                       [](dao::Recordset& rs) { rs.setValue(QStringLiteral("Nota"), QStringLiteral("nueva")); });
    EXPECT_EQ(n, QStringLiteral("2400003"));
    EXPECT_EQ(TomarNumeroTicket(bd, QStringLiteral("3"), {}), QStringLiteral("30000001"));
    // The same call gives the following number because the first one stored its record, even with
    // an empty callback.
    EXPECT_EQ(TomarNumeroTicket(bd, QStringLiteral("3"), {}), QStringLiteral("30000002"));
    codigos({QStringLiteral("9")});
    EXPECT_EQ(TomarNumeroDocumento(bd, QStringLiteral("Maestro Prueba"), {}), QStringLiteral("10"));

    auto rs = bd.OpenRecordset(QStringLiteral("SELECT [Nota] FROM [Cabecera Prueba] WHERE [Numero]=2400003"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("nueva"));
}

// Several records at once take the keys after the last one, one after the
// other, each filled by its place; a failure on any of them stores none.
TEST_F(Numeracion, VariosRegistrosTomanNumerosSeguidos)
{
    dao::Database& bd = empresa->bd();
    const QString tabla = QStringLiteral("Cabecera Prueba");
    documentos(41, 42);
    const QStringList notas{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // The index counts from 0 within the group, so record 43 gets note "a" and record 45 gets "c".
    const auto rellenar = [&notas](dao::Recordset& rs, int i) { rs.setValue(QStringLiteral("Nota"), notas[i]); };
    EXPECT_EQ(TomarNumerosDocumento(bd, tabla, 3, rellenar),
              (std::vector<QString>{QStringLiteral("43"), QStringLiteral("44"), QStringLiteral("45")}));
    QStringList guardadas;
    bd.CadaFila(QStringLiteral("SELECT [Numero], [Nota] FROM [Cabecera Prueba] WHERE [Numero]>42 ORDER BY [Numero]"), {},
                [&guardadas](const dao::FilaLeida& f) { guardadas << f.value(0).toString() + QLatin1Char('|') + f.texto(1); });
    EXPECT_EQ(guardadas, (QStringList{QStringLiteral("43|a"), QStringLiteral("44|b"), QStringLiteral("45|c")}));

    EXPECT_THROW(TomarNumerosDocumento(bd, tabla, 2,
                                       [](dao::Recordset& rs, int i) {
                                           // The first note fits and the second, with 30
                                           // characters, does not. The failure therefore comes
                                           // when one record has already been filled, and the next
                                           // number must still be 46.
                                           rs.setValue(QStringLiteral("Nota"), QString(i == 0 ? 1 : 30, QLatin1Char('x')));
                                       }),
                 std::exception);
    EXPECT_EQ(SiguienteNumeroDocumento(tabla, 0), QStringLiteral("46"));
    // Asking for no records is valid and gives an empty list.
    EXPECT_TRUE(TomarNumerosDocumento(bd, tabla, 0, rellenar).empty());
}

TEST_F(Numeracion, UnFalloAlRellenarNoDejaNada)
{
    dao::Database& bd = empresa->bd();
    // The note of 30 characters exceeds the 20 allowed, so the take fails, and the next counter is
    // still "00001".
    EXPECT_THROW(TomarNumeroSerie(bd, QStringLiteral("Cabecera Prueba"), 24,
                                  [](dao::Recordset& rs) { rs.setValue(QStringLiteral("Nota"), QString(30, QLatin1Char('x'))); }),
                 std::exception);
    EXPECT_EQ(SiguienteNumeroSerie(QStringLiteral("Cabecera Prueba"), 0, 24), QStringLiteral("00001"));
}

// A full range is refused with a clear message, by the routines that only
// read as by those that store: its next number would be the first of the
// next series' range (a till's invoices in another till's).
TEST_F(Numeracion, UnaSerieLlenaNoPasaALaSiguiente)
{
    dao::Database& bd = empresa->bd();
    // 2499999 is the last key of series 24; adding one would give 2500000, outside its range. In
    // the same way 39999999 is the last ticket of prefix 3.
    empresa->insertar(QStringLiteral("Cabecera Prueba"), {{QStringLiteral("Numero"), 2499999}});
    empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"), {{QStringLiteral("Numero"), 39999999}});
    const QString serieLlena =
        QStringLiteral("La serie 24 de Cabecera Prueba ya tiene 99999 documentos: no cabe ninguno más en su numeración.");
    const QString ticketsLlenos =
        QStringLiteral("La serie de tickets 3 ya tiene 9999999 tickets: no cabe ninguno más en su numeración.");
    const struct {
        const char* nombre;
        std::function<QString()> siguiente;
        QString mensaje;
    } casos[] = {
        {"next of a series", [] { return SiguienteNumeroSerie(QStringLiteral("Cabecera Prueba"), 0, 24); }, serieLlena},
        {"taking one of a series", [&] { return TomarNumeroSerie(bd, QStringLiteral("Cabecera Prueba"), 24, {}); },
         serieLlena},
        {"next ticket", [] { return SiguienteNumeroTicket(QStringLiteral("3")); }, ticketsLlenos},
        {"taking a ticket", [&] { return TomarNumeroTicket(bd, QStringLiteral("3"), {}); }, ticketsLlenos},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        try {
            const QString n = c.siguiente();
            // Getting a number at all is the failure here, so the test records it and goes on to
            // the next case.
            ADD_FAILURE() << "gave " << n.toStdString();
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.descripcion(), c.mensaje);
        }
    }
    // Nothing was stored, and the next ranges are free.
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [Cabecera Prueba]"));
    EXPECT_EQ(rs.value(0).toInt(), 1);
    rs.Close();
    // Series 25 and prefix 4 are the ranges that an overflow would have entered, and both still
    // start at their first number.
    EXPECT_EQ(SiguienteNumeroSerie(QStringLiteral("Cabecera Prueba"), 0, 25), QStringLiteral("00001"));
    EXPECT_EQ(SiguienteNumeroTicket(QStringLiteral("4")), QStringLiteral("40000001"));
}

// Two processes take numbers of one series in one file at the same time:
// every number is stored once and none is skipped.
constexpr int kPorProceso = 40;
// A test takes no arguments, so the parent process passes the file, the number of takes and the
// wait through the environment.
const char* const kVariableFichero = "BRV_PRUEBA_NUMERACION_FICHERO";

const char* const kVariableTomas = "BRV_PRUEBA_NUMERACION_TOMAS";
const char* const kVariableEspera = "BRV_PRUEBA_NUMERACION_ESPERA_MS";

// Body of the child processes. The DISABLED_ prefix keeps it out of a normal run, and without a
// file name in the environment it skips itself even when disabled tests are run.
TEST(NumeracionProcesos, DISABLED_TomaNumerosParaOtroProceso)
{
    const QString fichero = qEnvironmentVariable(kVariableFichero);
    if (fichero.isEmpty())
        GTEST_SKIP();
    const int tomas = qEnvironmentVariableIsSet(kVariableTomas) ? qEnvironmentVariableIntValue(kVariableTomas) : kPorProceso;
    // How long each take keeps the file to itself after taking its number, as
    // a till saving a ticket's lines does.
    const int espera = qEnvironmentVariableIntValue(kVariableEspera);
    dao::Database bd = dao::Database::OpenDatabase(fichero);
    for (int i = 0; i < tomas; ++i)
        TomarNumeroSerie(bd, QStringLiteral("Cabecera Prueba"), 24, [&](dao::Recordset& rs) {
            // The process number goes into the note, so the parent can later count how many
            // records each child stored.
            rs.setValue(QStringLiteral("Nota"), QString::number(QCoreApplication::applicationPid()));
            // The wait is inside the callback, while the take is still unfinished, so the other
            // processes have to queue behind it.
            if (espera > 0)
                QThread::msleep(espera);
        });
    bd.Close();
}

// Processes taking numbers of one series of one file at once, back to back:
// every take succeeds, every number is stored once and none is skipped.
void tomarEnProcesos(const QString& fichero, int procesos, int tomas, int esperaMs)
{
    const pruebas::VariablesEntorno entorno{{QString::fromLatin1(kVariableFichero), fichero},
                                            {QString::fromLatin1(kVariableTomas), QString::number(tomas)},
                                            {QString::fromLatin1(kVariableEspera), QString::number(esperaMs)}};
    // Every child gets the same environment, so they all work on the same file with the same
    // number of takes and the same wait.
    pruebas::EjecutarEnProcesos(QStringLiteral("NumeracionProcesos.DISABLED_TomaNumerosParaOtroProceso"),
                                std::vector<pruebas::VariablesEntorno>(size_t(procesos), entorno));
}

// Four tills taking numbers at once, each take holding the file for a few
// milliseconds: none waits behind the others until it gives up.
TEST_F(Numeracion, CuatroCajasALaVezNiFallanNiRepitenNumero)
{
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    // The test closes its own connection before the children start, so that it does not compete
    // with them for the file.
    empresa->bd().Close();
    constexpr int kCajas = 4;
    constexpr int kTomas = 120;
    // The 480 takes hold the file for 15 ms each, about 7 seconds in total when they go one after
    // another, so a till whose turn came too late could run out of patience.
    tomarEnProcesos(fichero, kCajas, kTomas, 15);

    auto rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT [Numero], [Nota] FROM [Cabecera Prueba] ORDER BY [Numero]"));
    std::set<qint64> numeros;
    std::map<QString, int> porCaja;
    int filas = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++filas;
        numeros.insert(rs.value(0).toLongLong());
        ++porCaja[rs.value(1).toString()];
    }
    // Rows and distinct numbers must both be 4 * 120 = 480. Together with a first key of 2400001
    // and a last one of 2400480, that leaves no room for a repeat or a gap.
    EXPECT_EQ(filas, kCajas * kTomas);
    EXPECT_EQ(numeros.size(), size_t(kCajas * kTomas));
    EXPECT_EQ(*numeros.begin(), 2400001);
    EXPECT_EQ(*numeros.rbegin(), 2400000 + kCajas * kTomas);
    // Four different process numbers, with 120 records each, show that no till lost a take.
    EXPECT_EQ(porCaja.size(), size_t(kCajas));
    for (const auto& [caja, tomas] : porCaja)
        EXPECT_EQ(tomas, kTomas) << caja.toStdString();
}

TEST_F(Numeracion, DosProcesosNuncaTomanElMismoNumero)
{
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    empresa->bd().Close();
    // Without a wait the takes follow each other as fast as possible, which gives the two
    // processes many chances to read the same last key.
    tomarEnProcesos(fichero, 2, kPorProceso, 0);

    auto rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT [Numero], [Nota] FROM [Cabecera Prueba] ORDER BY [Numero]"));
    std::set<qint64> numeros;
    std::set<QString> autores;
    for (; !rs.Eof(); rs.MoveNext()) {
        numeros.insert(rs.value(0).toLongLong());
        autores.insert(rs.value(1).toString());
    }
    // This check is fatal because the lines below read the first and last element, which an empty
    // set does not have. The 80 numbers must run from 2400001 to 2400080.
    ASSERT_EQ(numeros.size(), size_t(2 * kPorProceso));
    EXPECT_EQ(*numeros.begin(), 2400001);
    EXPECT_EQ(*numeros.rbegin(), 2400000 + 2 * kPorProceso);
    EXPECT_EQ(autores.size(), 2u);
}

} // namespace
