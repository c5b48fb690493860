// The one-row read of a query without a recordset: the same values a
// recordset over the query reads, nothing for no row, and a kept statement
// that follows what is written and how the tables are defined meanwhile.

#include "BaseDePrueba.h"

#include <sqlite3.h>

using namespace pruebas;

class PrimeraFila : public ConBase {
protected:
    // Every column of the first row, as the reader's values; nothing for no row.
    std::optional<std::vector<QVariant>> fila(const QString& sql, const QVariantList& parametros = {})
    {
        std::optional<std::vector<QVariant>> r;
        bd.PrimeraFila(sql, parametros, [&r](const dao::FilaLeida& f) {
            r.emplace();
            for (int i = 0; i < f.FieldCount(); ++i)
                r->push_back(f.value(i));
        });
        return r;
    }

    // The first row of the query as a forward-only recordset reads it.
    std::vector<QVariant> porRecordset(const QString& sql, const QVariantList& parametros)
    {
        dao::Recordset rs = bd.OpenRecordset(sql, parametros, dao::dbOpenForwardOnly);
        std::vector<QVariant> r;
        for (int i = 0; !rs.Eof() && i < rs.FieldCount(); ++i)
            r.push_back(rs.value(i));
        return r;
    }
};

TEST_F(PrimeraFila, ReadsTheValuesARecordsetReads)
{
    struct Caso {
        const char* nombre;
        QString sql;
        QVariantList parametros;
    };
    const Caso casos[] = {
        {"one table by its key", "SELECT * FROM [Clientes] WHERE [Codigo]=?", {2}},
        {"a null memo, a date with its time, a no", "SELECT [Notas], [Alta], [Activo] FROM [Clientes] WHERE [Codigo]=?",
         {2}},
        {"a join with an expression", "SELECT C.[Nombre], T.[Importe] * 2 AS Doble, T.[Fecha] FROM [Clientes] AS C "
                                       "INNER JOIN [Tickets] AS T ON T.[Cliente] = C.[Codigo] WHERE C.[Codigo]=? "
                                       "ORDER BY T.[Fecha] DESC", {1}},
        {"a text key in Spanish order", "SELECT [Codigo], [Saldo] FROM [Clientes] WHERE [Nombre]=?", {"garcia"}},
        {"every kind, a null and an expression", "SELECT [Codigo], [Nombre], [Alta], [Activo], [Saldo], [Notas], "
                                                 "Null AS Nada, [Codigo] & 'x' AS Texto FROM [Clientes] WHERE [Codigo]=?",
         {3}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto valores = fila(c.sql, c.parametros);
        ASSERT_TRUE(valores.has_value());
        EXPECT_EQ(*valores, porRecordset(c.sql, c.parametros));
        // Read in place, each column gives what its value gives.
        bool leida = false;
        EXPECT_TRUE(bd.PrimeraFila(c.sql, c.parametros, [&](const dao::FilaLeida& f) {
            leida = true;
            ASSERT_EQ(f.FieldCount(), int(valores->size()));
            for (int i = 0; i < f.FieldCount(); ++i) {
                SCOPED_TRACE(i);
                const QVariant& v = valores->at(size_t(i));
                EXPECT_EQ(f.value(i), v);
                EXPECT_EQ(f.esNulo(i), v.isNull());
                EXPECT_EQ(f.texto(i), v.toString());
                EXPECT_EQ(f.doble(i), v.toDouble());
                EXPECT_EQ(f.siNo(i), v.toBool());
            }
        }));
        EXPECT_TRUE(leida);
    }
    // Customer 2 as stored: no notes, registered 06-03-2024 at 10:30, not active.
    const auto cliente = fila("SELECT [Notas], [Alta], [Activo] FROM [Clientes] WHERE [Codigo]=?", {2});
    ASSERT_TRUE(cliente.has_value());
    EXPECT_TRUE(cliente->at(0).isNull());
    EXPECT_EQ(cliente->at(1).toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(10, 30)));
    EXPECT_EQ(cliente->at(2).typeId(), QMetaType::Bool);
    EXPECT_FALSE(cliente->at(2).toBool());
    // Customer 1's latest ticket, of 6-3-2024: 7.5 × 2 = 15.
    const auto unida = fila(casos[2].sql, {1});
    ASSERT_TRUE(unida.has_value());
    EXPECT_EQ(unida->at(1).toDouble(), 15.0);
}

TEST_F(PrimeraFila, NoRowIsNothingAndAFailureIsRaised)
{
    bool llamado = false;
    EXPECT_FALSE(bd.PrimeraFila("SELECT [Nombre] FROM [Clientes] WHERE [Codigo]=?", {99},
                                [&](const dao::FilaLeida&) { llamado = true; }));
    EXPECT_FALSE(llamado);
    EXPECT_EQ(numeroDe([&] {
                  bd.PrimeraFila("SELECT [Nombre] FROM [Clientes]", {}, [](const dao::FilaLeida& f) { f.texto(1); });
              }),
              dao::errElementoNoEncontrado);
    EXPECT_TRUE(fila("SELECT [Nombre] FROM [Clientes] WHERE [Codigo]=?", {3}).has_value());
    EXPECT_NE(numeroDe([&] { fila("SELECT [Falta] FROM [Clientes]"); }), 0);
    EXPECT_EQ(numeroDe([&] { fila("DELETE FROM [Tickets]"); }), dao::errOperacionNoValida);
    EXPECT_EQ(bd.OpenRecordset("SELECT Count(*) FROM [Tickets]").value(0).toInt(), 3);
}

TEST_F(PrimeraFila, TextParametersReachTheFileWhole)
{
    // Each text is written through a parameter, found again by an equal
    // parameter and read back as it was: short ASCII texts are bound from a
    // buffer of their own, the rest through their UTF-8 conversion.
    struct Caso {
        const char* nombre;
        QString texto;
    };
    const Caso casos[] = {
        {"a reference", QStringLiteral("A00025")},
        {"empty, which is not null", QString(QLatin1String(""))},
        {"accents and ñ", QStringLiteral("Muñoz Peñalver")},
        {"the euro sign", QStringLiteral("5 €")},
        {"outside the basic plane", QString::fromUtf8("peine \xF0\x9F\x92\x87")},
        {"128 ASCII characters", QString(128, QLatin1Char('x'))},
        {"129 ASCII characters", QString(129, QLatin1Char('y'))},
        {"ASCII ending in a ñ", QString(127, QLatin1Char('z')) + QStringLiteral("ñ")},
    };
    int codigo = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ++codigo;
        bd.Execute("INSERT INTO [Clientes] ([Codigo], [Notas]) VALUES (?, ?)", {codigo, c.texto});
        std::optional<QString> leido;
        bd.PrimeraFila("SELECT [Notas] FROM [Clientes] WHERE [Codigo]=?", {codigo},
                       [&](const dao::FilaLeida& f) { leido = f.esNulo(0) ? QString() : f.texto(0); });
        ASSERT_TRUE(leido.has_value());
        EXPECT_EQ(*leido, c.texto);
        EXPECT_FALSE(leido->isNull());
        std::optional<int> encontrado;
        bd.PrimeraFila("SELECT [Codigo] FROM [Clientes] WHERE [Notas]=? AND [Codigo]=?", {c.texto, codigo},
                       [&](const dao::FilaLeida& f) { encontrado = int(f.doble(0)); });
        EXPECT_EQ(encontrado, codigo);
    }
}

TEST_F(PrimeraFila, TheKeptStatementSeesWritesAndNewDefinitions)
{
    const QString saldo = "SELECT [Saldo] FROM [Clientes] WHERE [Codigo]=?";
    EXPECT_EQ(fila(saldo, {1})->at(0).toDouble(), 10.5);
    bd.Execute("UPDATE [Clientes] SET [Saldo] = 20 WHERE [Codigo] = 1");
    EXPECT_EQ(fila(saldo, {1})->at(0).toDouble(), 20.0);
    // Inside a transaction the read sees the transaction's own write, and
    // after a rollback the stored value again.
    bd.BeginTrans();
    bd.Execute("UPDATE [Clientes] SET [Saldo] = 30 WHERE [Codigo] = 1");
    EXPECT_EQ(fila(saldo, {1})->at(0).toDouble(), 30.0);
    bd.Rollback();
    EXPECT_EQ(fila(saldo, {1})->at(0).toDouble(), 20.0);

    // A column added through this connection shows in the same statement text.
    const QString todo = "SELECT * FROM [Tickets] WHERE [Id]=?";
    EXPECT_EQ(fila(todo, {1})->size(), 5u);
    bd.Execute("ALTER TABLE [Tickets] ADD COLUMN [Extra] text(5)");
    bd.Execute("UPDATE [Tickets] SET [Extra] = 'x'");
    const auto conExtra = fila(todo, {1});
    ASSERT_EQ(conExtra->size(), 6u);
    EXPECT_EQ(conExtra->at(5).toString(), QString("x"));

    // Another program makes the table again with [Importe] as a date: the
    // value reads as a date, as a recordset opened now reads it.
    const QString importe = "SELECT [Importe] FROM [Tickets] WHERE [Id]=?";
    EXPECT_EQ(fila(importe, {1})->at(0).typeId(), QMetaType::Double);
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open_v2(ruta.toUtf8().constData(), &otra, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(otra, 5000);
    const char* rehacer = "DROP TABLE \"Tickets\"; CREATE TABLE \"Tickets\" (\"Id\" LONG, \"Importe\" DATETIME); "
                          "INSERT INTO \"Tickets\" VALUES (1, '2024-03-05 00:00:00');";
    EXPECT_EQ(sqlite3_exec(otra, rehacer, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(otra);
    sqlite3_close_v2(otra);
    const auto fecha = fila(importe, {1});
    ASSERT_TRUE(fecha.has_value());
    EXPECT_EQ(fecha->at(0).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(*fecha, porRecordset(importe, {1}));
}

TEST_F(PrimeraFila, AQueryOnAnotherFileReadsItsRowEachTime)
{
    dao::Database otra = dao::Database::CreateDatabase("02.MDB");
    otra.Execute("CREATE TABLE [Clientes] ([Codigo] long, [Nombre] text(20))");
    otra.Execute("INSERT INTO [Clientes] VALUES (7, 'De la otra')");
    const QString sql = "SELECT [Nombre] FROM [Clientes] IN '02.MDB' WHERE [Codigo]=?";
    EXPECT_EQ(fila(sql, {7})->at(0).toString(), QString("De la otra"));
    otra.Execute("UPDATE [Clientes] SET [Nombre] = 'Cambiado' WHERE [Codigo] = 7");
    otra.Close();
    EXPECT_EQ(fila(sql, {7})->at(0).toString(), QString("Cambiado"));
    EXPECT_FALSE(fila(sql, {8}).has_value());
}

TEST_F(PrimeraFila, AReaderMayReadAgainMeanwhile)
{
    // Inside the read of customer 1, the same query for customer 3 and thirty
    // other queries (more than the connection keeps): the outer row still
    // reads as customer 1's afterwards.
    const QString nombre = "SELECT [Nombre], [Saldo] FROM [Clientes] WHERE [Codigo]=?";
    QString interior, exterior;
    double sumaInterior = 0;
    ASSERT_TRUE(bd.PrimeraFila(nombre, {1}, [&](const dao::FilaLeida& f) {
        bd.PrimeraFila(nombre, {3}, [&](const dao::FilaLeida& g) { interior = g.texto(0); });
        for (int k = 0; k < 30; ++k)
            bd.PrimeraFila(QString("SELECT [Saldo] + %1 FROM [Clientes] WHERE [Codigo]=?").arg(k), {4},
                           [&](const dao::FilaLeida& g) { sumaInterior += g.doble(0); });
        exterior = f.texto(0);
    }));
    EXPECT_EQ(interior, QString("Nuñez"));
    EXPECT_EQ(exterior, QString("GARCÍA"));
    // 30 × 100 + (0 + 1 + … + 29) = 3000 + 435.
    EXPECT_EQ(sumaInterior, 3435.0);
    EXPECT_EQ(fila(nombre, {5})->at(0).toString(), QString("Álvarez"));
}

TEST_F(PrimeraFila, EveryRowIsHandedOnInOrderWithItsTextsAsStored)
{
    const QString sql = "SELECT [Codigo], [Nombre], [Notas] FROM [Clientes] WHERE [Codigo]<=? ORDER BY [Codigo]";
    QStringList nombres;
    QList<QByteArray> bytes;
    QStringList interiores;
    const long filas = bd.CadaFila(sql, {4}, [&](const dao::FilaLeida& f) {
        nombres << f.texto(1);
        bytes << f.textoUtf8(1).toByteArray();
        // The same query may be read again meanwhile, whole.
        if (f.doble(0) == 2)
            bd.CadaFila(sql, {1}, [&](const dao::FilaLeida& g) { interiores << g.texto(1); });
    });
    EXPECT_EQ(filas, 4);
    EXPECT_EQ(nombres, QStringList({"GARCÍA", "Muñoz", "Nuñez", "O'Brien"}));
    ASSERT_EQ(bytes.size(), 4);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], nombres[i].toUtf8()) << i;
    EXPECT_EQ(interiores, QStringList({"GARCÍA"}));

    // No row: nothing handed on. A column that is no text has no text bytes.
    bool llamado = false;
    EXPECT_EQ(bd.CadaFila(sql, {0}, [&](const dao::FilaLeida&) { llamado = true; }), 0);
    EXPECT_FALSE(llamado);
    EXPECT_EQ(numeroDe([&] { bd.CadaFila(sql, {1}, [](const dao::FilaLeida& f) { f.textoUtf8(0); }); }), 13);
    // A null text gives no bytes.
    bd.CadaFila("SELECT [Notas] FROM [Clientes] WHERE [Codigo]=2", {},
                [](const dao::FilaLeida& f) { EXPECT_TRUE(f.textoUtf8(0).isEmpty()); });
    // The statement is free again afterwards.
    EXPECT_EQ(fila(sql, {4})->at(1).toString(), QString("GARCÍA"));
}
