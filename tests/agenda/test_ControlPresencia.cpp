// The staff time clock and its report without their windows: the pages of
// employee buttons, the operation each employee may record, the clocking
// with the moment of identification, the pause after wrong codes, and the
// report's pairs and total worked out by hand.

#include "ApoyoAgenda.h"

#include "agenda/modControlPresencia.h"
#include "agenda/modInformeControlPersonal.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"

using namespace brv;

namespace {

std::vector<std::pair<qint32, QString>> plantilla(int n)
{
    std::vector<std::pair<qint32, QString>> r;
    for (int i = 1; i <= n; ++i)
        r.emplace_back(i, QStringLiteral("E%1").arg(i));
    return r;
}

// A page as "E1 E2 … >": the employees by name and the arrows.
QStringList paginas(const PaginasEmpleados& p)
{
    QStringList r;
    for (qsizetype i = 0; i < p.TextosBotones.size(); i += kBotonesPaginaFichaje) {
        QStringList pagina;
        for (const QString& t : p.TextosBotones.mid(i, kBotonesPaginaFichaje))
            pagina << (t.contains(QStringLiteral(" - ")) ? t.mid(t.indexOf(QStringLiteral(" - ")) + 3) : t);
        r << pagina.join(QLatin1Char(' '));
    }
    return r;
}

QString nombres(int desde, int hasta)
{
    QStringList r;
    for (int i = desde; i <= hasta; ++i)
        r << QStringLiteral("E%1").arg(i);
    return r.join(QLatin1Char(' '));
}

TEST(PaginasFichaje, FourteenFitOnOnePageAndMoreSpreadWithArrows)
{
    struct Caso {
        int empleados;
        QStringList paginas;
    };
    const Caso casos[] = {
        {0, {}},
        {1, {"E1"}},
        {2, {"E1 E2"}},
        {13, {nombres(1, 13)}},
        {14, {nombres(1, 14)}},
        {15, {nombres(1, 13) + " >", "< E14 E15"}},
        {26, {nombres(1, 13) + " >", "< " + nombres(14, 26)}},
        {27, {nombres(1, 13) + " >", "< " + nombres(14, 25) + " >", "< E26 E27"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empleados);
        const PaginasEmpleados p = PrepararPaginasEmpleados(plantilla(c.empleados));
        EXPECT_EQ(paginas(p), c.paginas);
        EXPECT_EQ(p.paginas(), c.paginas.size());
        ASSERT_EQ(p.CodigosBotones.size(), p.TextosBotones.size());
        for (qsizetype i = 0; i < p.TextosBotones.size(); ++i) {
            const bool flecha = p.TextosBotones[i] == QLatin1String("<") || p.TextosBotones[i] == QLatin1String(">");
            EXPECT_EQ(p.CodigosBotones[i].isEmpty(), flecha);
        }
    }
    const PaginasEmpleados p = PrepararPaginasEmpleados({{12, QStringLiteral("Ana")}});
    EXPECT_EQ(p.TextosBotones, QStringList{"12 - Ana"});
    EXPECT_EQ(p.CodigosBotones, QStringList{"12"});
}

TEST(IntentosFichaje, TheFifthWrongCodeInARowPausesThatEmployeeForThirtySeconds)
{
    const QDateTime inicio(QDate(2024, 3, 15), QTime(9, 0));
    FijarReloj(inicio);
    IntentosFichaje intentos;
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(intentos.fallo(7));
    intentos.acierto(7); // a right code starts again
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(intentos.fallo(7));
    EXPECT_FALSE(intentos.pausado(7));
    EXPECT_TRUE(intentos.fallo(7));
    EXPECT_TRUE(intentos.pausado(7));
    EXPECT_FALSE(intentos.pausado(8));
    EXPECT_EQ(intentos.segundosPausa(7), 30);
    FijarReloj(inicio.addSecs(29));
    EXPECT_TRUE(intentos.pausado(7));
    FijarReloj(inicio.addSecs(30));
    EXPECT_FALSE(intentos.pausado(7));
    // The count starts afresh after a pause.
    EXPECT_FALSE(intentos.fallo(7));
    FijarReloj({});
}

class Fichajes : public pruebas::ConAgenda {
protected:
    void TearDown() override
    {
        FijarReloj({});
        pruebas::ConAgenda::TearDown();
    }
    void fichar(const QString& accion, qint32 empleado, const QDate& dia, const QTime& hora,
                const QString& observaciones = QString())
    {
        RegistrarFichaje(empresa->bd(), accion, empleado, QDateTime(dia, hora), observaciones);
    }
    QStringList registros()
    {
        QStringList r;
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT * FROM [ControlPersonal] ORDER BY [ID]"), {}, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << rs(QStringLiteral("accion")).toString() + QLatin1Char('|') + rs(QStringLiteral("Personal")).toString() +
                     QLatin1Char('|') + rs(QStringLiteral("fecha")).toDateTime().toString(QStringLiteral("yyyy-MM-dd")) +
                     QLatin1Char('|') + rs(QStringLiteral("Hora")).toDateTime().time().toString(QStringLiteral("HH:mm:ss")) +
                     QLatin1Char('|') + rs(QStringLiteral("Observaciones")).toString();
        rs.Close();
        return r;
    }
    // The report's rows as "Accion|Nombre|fecha|Hora|Calculo".
    QStringList informe(const FiltroInformePersonal& f)
    {
        QStringList r;
        for (const FilaInformePersonal& fila : LeerInformePersonal(empresa->bd(), f).filas) {
            const QStringList t = TextosFilaInformePersonal(fila);
            r << QStringList{t[1], t[2], t[3], t[4], t[5]}.join(QLatin1Char('|'));
        }
        return r;
    }
};

TEST_F(Fichajes, EntriesAndExitsAlternateAndEachKeepsTheMomentOfIdentification)
{
    empleado(3, QStringLiteral("Marta"));
    EXPECT_EQ(OperacionPermitida(UltimaAccionFichaje(empresa->bd(), 3)), kAccionEntrada);
    // Identified one second before midnight, recorded after it: the day and
    // the time are those of the identification.
    fichar(kAccionEntrada, 3, QDate(2024, 3, 15), QTime(23, 59, 59), QStringLiteral("Llega \"tarde\", l'hora"));
    EXPECT_EQ(UltimaAccionFichaje(empresa->bd(), 3), kAccionEntrada);
    EXPECT_EQ(OperacionPermitida(UltimaAccionFichaje(empresa->bd(), 3)), kAccionSalida);
    fichar(kAccionSalida, 3, QDate(2024, 3, 16), QTime(6, 0, 0));
    EXPECT_EQ(OperacionPermitida(UltimaAccionFichaje(empresa->bd(), 3)), kAccionEntrada);
    EXPECT_EQ(registros(), QStringList({"Entrada|3|2024-03-15|23:59:59|Llega \"tarde\", l'hora",
                                        "Salida|3|2024-03-16|06:00:00|"}));
    EXPECT_EQ(TextoFichajeRealizado(kAccionSalida),
              QStringLiteral("Ha Realizado la Salida\r\n              Con Exito"));
    EXPECT_EQ(TextoFichajeRealizado(kAccionEntrada),
              QStringLiteral("Ha Realizado la Entrada\r\n              Con Exito"));
}

TEST_F(Fichajes, TheReportPairsEachExitWithTheEntryOfTheSameEmployee)
{
    empleado(1, QStringLiteral("Ana"));
    empleado(2, QStringLiteral("Ana"));   // same name, another employee
    empleado(3, QStringLiteral("Luis"));
    const QDate d(2024, 2, 12);
    // Ana (1): 09:00:59 to 17:00:00, seconds dropped: 480 minutes = 8 hours.
    fichar(kAccionEntrada, 1, d, QTime(9, 0, 59));
    fichar(kAccionSalida, 1, d, QTime(17, 0, 0));
    // Ana (2): an exit of her own, which Ana (1)'s entry must not take, then
    // a night shift, 22:00 to 06:00 of the next day: 8 hours.
    fichar(kAccionSalida, 2, d, QTime(7, 0));
    fichar(kAccionEntrada, 2, d, QTime(22, 0));
    fichar(kAccionSalida, 2, d.addDays(1), QTime(6, 0));
    // Luis: an exit whose entry lies before the range, then one entry and two exits.
    fichar(kAccionEntrada, 3, d.addDays(-1), QTime(8, 0));
    fichar(kAccionSalida, 3, d, QTime(7, 30));
    fichar(kAccionEntrada, 3, d, QTime(10, 0));
    fichar(kAccionSalida, 3, d, QTime(10, 30));  // 0,5
    fichar(kAccionSalida, 3, d, QTime(11, 15));  // 1,25 from the same entry
    // A clocking of an employee who is no longer on file.
    fichar(kAccionEntrada, 9, d, QTime(9, 0));
    // Total: 8 + 8 + 0,5 + 1,25 = 17,75.
    FiltroInformePersonal f{d, d.addDays(1)};
    EXPECT_EQ(informe(f), QStringList({"Entrada|Ana|12-02-2024|09:00:59|",
                                       "Salida|Ana|12-02-2024|17:00:00|8,00",
                                       "Salida|Ana|12-02-2024|07:00:00|",
                                       "Entrada|Ana|12-02-2024|22:00:00|",
                                       "Salida|Ana|13-02-2024|06:00:00|8,00",
                                       "Salida|Luis|12-02-2024|07:30:00|",
                                       "Entrada|Luis|12-02-2024|10:00:00|",
                                       "Salida|Luis|12-02-2024|10:30:00|0,50",
                                       "Salida|Luis|12-02-2024|11:15:00|1,25",
                                       "||||--------",
                                       "||||17,75"}));
    EXPECT_DOUBLE_EQ(LeerInformePersonal(empresa->bd(), f).total, 17.75);

    // One employee, one kind, a range without records.
    f.empleado = 3;
    EXPECT_EQ(informe(f).size(), 6);
    f.accion = kAccionSalida;
    EXPECT_EQ(informe(f), QStringList({"Salida|Luis|12-02-2024|07:30:00|", "Salida|Luis|12-02-2024|10:30:00|",
                                       "Salida|Luis|12-02-2024|11:15:00|"}));
    EXPECT_TRUE(informe({QDate(2024, 3, 1), QDate(2024, 3, 31)}).isEmpty());
}

TEST_F(Fichajes, TheHoursOfAPairDropTheSecondsOfBothMoments)
{
    struct Caso {
        QDate d1;
        QTime h1;
        QDate d2;
        QTime h2;
        double horas;
    };
    const QDate d(2024, 2, 12);
    const Caso casos[] = {
        {d, QTime(9, 0, 59), d, QTime(17, 0, 0), 8.0},
        {d, QTime(22, 0), d.addDays(1), QTime(6, 0), 8.0},
        {d, QTime(9, 0, 0), d, QTime(9, 0, 59), 0.0},
        {d, QTime(9, 59, 59), d, QTime(10, 0, 0), 1.0 / 60.0},
        {d, QTime(13, 0), d.addDays(2), QTime(13, 0), 48.0},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(HorasEntreFichajes(c.d1, c.h1, c.d2, c.h2), c.horas);
}

TEST_F(Fichajes, TheReasonsListKeepsDuplicatesAndRemovesByNumber)
{
    AnadirMotivoSalida(empresa->bd(), QStringLiteral("Médico"));
    AnadirMotivoSalida(empresa->bd(), QStringLiteral("Médico"));
    AnadirMotivoSalida(empresa->bd(), QStringLiteral("Recado 'urgente'"));
    BorrarMotivoSalida(empresa->bd(), 1);
    QStringList motivos;
    dao::Recordset rs = empresa->bd().OpenRecordset(QStringLiteral("SELECT [ID], [Motivo] FROM [MotivoSalidas] ORDER BY [ID]"),
                                                    {}, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        motivos << rs.value(0).toString() + QStringLiteral(" - ") + rs.value(1).toString();
    rs.Close();
    EXPECT_EQ(motivos, QStringList({"2 - Médico", "3 - Recado 'urgente'"}));
}

} // namespace
