// Dynasets and table-type recordsets: moves, counts, edits, seeks, finds
// and bookmarks, as the program's routines use them.

#include "BaseDePrueba.h"

using namespace pruebas;

class Recordsets : public ConBase {};

TEST_F(Recordsets, DynasetCuentaExactaTrasMoveLastYRecorreEnOrden)
{
    dao::Recordset rs = bd.OpenRecordset("SELECT * FROM [Clientes] ORDER BY [Codigo]");
    EXPECT_EQ(rs.RecordCount(), 1); // rows visited so far, as DAO
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), 5);
    EXPECT_EQ(rs("Codigo").toInt(), 5);
    rs.MoveFirst();
    QStringList nombres;
    for (; !rs.Eof(); rs.MoveNext())
        nombres << rs("nombre").toString(); // names in any case
    EXPECT_EQ(nombres, QStringList({"GARCÍA", "Muñoz", "Nuñez", "O'Brien", "Álvarez"}));
    EXPECT_THROW(rs.MoveNext(), dao::ErrorDao);
    rs.MovePrevious();
    EXPECT_EQ(rs("Codigo").toInt(), 5);
    EXPECT_EQ(rs.FieldNames(), QStringList({"Codigo", "Nombre", "Alta", "Activo", "Saldo", "Notas"}));
}

TEST_F(Recordsets, TiposDeLosValoresLeidos)
{
    dao::Recordset rs = bd.OpenRecordset("SELECT * FROM [Clientes] WHERE [Codigo]=1");
    EXPECT_EQ(rs("Codigo").typeId(), QMetaType::Int);
    EXPECT_EQ(rs("Nombre").typeId(), QMetaType::QString);
    EXPECT_EQ(rs("Alta").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(rs("Activo"), QVariant(true));
    EXPECT_EQ(rs("Saldo").typeId(), QMetaType::Double);
    const dao::Field f = rs.FieldInfo("Nombre");
    EXPECT_EQ(f.Type, dao::dbText);
    EXPECT_EQ(f.Size, 20);
    EXPECT_EQ(rs.FieldInfo("Activo").Type, dao::dbBoolean);
    EXPECT_EQ(rs.FieldInfo("Saldo").Type, dao::dbCurrency);
    EXPECT_EQ(rs.FieldInfo("Notas").Type, dao::dbMemo);
    dao::Recordset nulo = bd.OpenRecordset("SELECT * FROM [Clientes] WHERE [Codigo]=2");
    EXPECT_TRUE(nulo("Notas").isNull());
}

TEST_F(Recordsets, ResultadoVacioYMoveLastQueFalla)
{
    dao::Recordset rs = bd.OpenRecordset("SELECT * FROM [Clientes] WHERE [Codigo]=99");
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    try {
        rs.MoveLast();
        FAIL() << "MoveLast on an empty result";
    } catch (const dao::ErrorDao& e) {
        EXPECT_EQ(e.numero(), dao::errNoHayRegistroActual);
    }
    EXPECT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.RecordCount(), 0);
}

TEST_F(Recordsets, DynasetEditaAnadeYBorra)
{
    dao::Recordset rs = bd.OpenRecordset("SELECT * FROM [Clientes] WHERE [Activo] ORDER BY [Codigo]");
    // Edit every row while walking: each is visited once.
    int vistos = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        rs.Edit();
        rs.setValue("Activo", false);
        rs.setValue("Saldo", rs("Saldo").toDouble() + 1);
        rs.Update();
        ++vistos;
    }
    EXPECT_EQ(vistos, 3);
    EXPECT_EQ(columna("SELECT * FROM [Clientes] WHERE [Activo]", "Codigo"), QVariantList());
    EXPECT_DOUBLE_EQ(columna("SELECT * FROM [Clientes] WHERE [Codigo]=3", "Saldo").value(0).toDouble(), -2.25);

    rs.AddNew();
    rs.setValue("Codigo", 9);
    rs.setValue("Nombre", "Nueva");
    rs.setValue("Alta", QDate(2024, 7, 1));
    rs.Update();
    rs.setBookmark(rs.LastModified());
    EXPECT_EQ(rs("Nombre").toString(), QString("Nueva"));
    EXPECT_EQ(rs("Alta").toDateTime(), QDateTime(QDate(2024, 7, 1), QTime(0, 0)));
    EXPECT_EQ(rs.RecordCount(), 4);

    rs.MoveFirst();
    const int borrado = rs("Codigo").toInt();
    rs.Delete();
    EXPECT_THROW(rs("Nombre"), dao::ErrorDao); // the deleted row has no values
    rs.MoveNext();
    EXPECT_NE(rs("Codigo").toInt(), borrado);
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(columna("SELECT * FROM [Clientes] WHERE [Codigo]=" + QString::number(borrado), "Codigo"), QVariantList());
}

TEST_F(Recordsets, ConsultaDeVariasTablasEsDeSoloLectura)
{
    dao::Recordset rs = bd.OpenRecordset(
        "SELECT C.[Nombre], T.[Importe] FROM [Clientes] AS C INNER JOIN [Tickets] AS T ON C.[Codigo]=T.[Cliente] ORDER BY T.[Id]");
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs("Nombre").toString(), QString("Nuñez"));
    try {
        rs.Edit();
        FAIL();
    } catch (const dao::ErrorDao& e) {
        EXPECT_EQ(e.numero(), dao::errSoloLectura);
    }
}

// A query over several tables opened forward-only reads its rows as it
// moves: the same values as a snapshot, the rows of the moment it was opened
// even when the connection writes halfway, and only forward moves.
TEST_F(Recordsets, ConsultaDeVariasTablasSoloHaciaDelante)
{
    const QString sql = "SELECT C.[Nombre], T.[Importe], T.[Fecha] FROM [Clientes] AS C INNER JOIN [Tickets] AS T "
                        "ON C.[Codigo]=T.[Cliente] ORDER BY T.[Id]";
    auto filas = [&](dao::TipoRecordset tipo) {
        QList<QVariantList> r;
        for (dao::Recordset rs = bd.OpenRecordset(sql, tipo); !rs.Eof(); rs.MoveNext())
            r << QVariantList{rs.value(0), rs.value(1), rs.value(2)};
        return r;
    };
    const QList<QVariantList> esperadas = {
        {"GARCÍA", 12.5, dao::FechaHora(QDate(2024, 3, 5))},
        {"GARCÍA", 7.5, dao::FechaHora(QDate(2024, 3, 6))},
        {"Nuñez", 20.0, dao::FechaHora(QDate(2024, 3, 6))},
    };
    EXPECT_EQ(filas(dao::dbOpenSnapshot), esperadas);
    EXPECT_EQ(filas(dao::dbOpenForwardOnly), esperadas);

    dao::Recordset rs = bd.OpenRecordset(sql, dao::dbOpenForwardOnly);
    rs.MoveFirst(); // still on the first row: allowed
    EXPECT_EQ(rs("Importe").toDouble(), 12.5);
    rs.MoveNext();
    bd.Execute("UPDATE [Tickets] SET [Importe]=99");
    bd.Execute("DELETE FROM [Tickets] WHERE [Id]=3");
    QVariantList importes{rs("Importe")};
    for (rs.MoveNext(); !rs.Eof(); rs.MoveNext())
        importes << rs("Importe");
    EXPECT_EQ(importes, QVariantList({7.5, 20.0}));
    EXPECT_EQ(rs.RecordCount(), 3);

    // Two walks of the same statement at once, each at its own row.
    dao::Recordset otro = bd.OpenRecordset(sql, dao::dbOpenForwardOnly);
    rs = bd.OpenRecordset(sql, dao::dbOpenForwardOnly);
    rs.MoveNext();
    EXPECT_EQ(otro.AbsolutePosition(), 0);
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    const QByteArray marca = rs.Bookmark();
    const std::pair<const char*, std::function<void()>> noAdmitidas[] = {
        {"MovePrevious", [&] { rs.MovePrevious(); }},
        {"MoveFirst lejos del primero", [&] { rs.MoveFirst(); }},
        {"MoveLast", [&] { rs.MoveLast(); }},
        {"FindFirst", [&] { rs.FindFirst("[Importe]>0"); }},
        {"Bookmark", [&] { rs.setBookmark(marca); }},
        {"AbsolutePosition", [&] { rs.setAbsolutePosition(0); }},
        {"PercentPosition", [&] { rs.PercentPosition(); }},
    };
    for (const auto& [caso, fn] : noAdmitidas)
        EXPECT_EQ(numeroDe(fn), dao::errNoEsDynaset) << caso;
    EXPECT_EQ(rs("Importe").toDouble(), 99.0); // it stays where it was

    dao::Recordset vacio = bd.OpenRecordset("SELECT C.[Nombre], T.[Importe] FROM [Clientes] AS C INNER JOIN [Tickets] "
                                            "AS T ON C.[Codigo]=T.[Cliente] WHERE T.[Importe]<0",
                                            dao::dbOpenForwardOnly);
    EXPECT_TRUE(vacio.Eof() && vacio.Bof());
    EXPECT_EQ(numeroDe([&] { vacio.MoveFirst(); }), dao::errNoHayRegistroActual);
    EXPECT_EQ(numeroDe([&] { vacio.MoveNext(); }), dao::errNoHayRegistroActual);
}

TEST_F(Recordsets, AutonumericoVisibleAntesDeUpdate)
{
    dao::Recordset rs = bd.OpenRecordset("Tickets", dao::dbOpenTable);
    rs.AddNew();
    const int id = rs("Id").toInt();
    EXPECT_EQ(id, 4);
    rs.setValue("Cliente", 2);
    rs.Update();
    rs.setBookmark(rs.LastModified());
    EXPECT_EQ(rs("Id").toInt(), id);
    // A deleted last number is not given again.
    bd.Execute("DELETE FROM [Tickets] WHERE [Id]=4");
    rs.AddNew();
    EXPECT_EQ(rs("Id").toInt(), 5);
    rs.CancelUpdate();
}

TEST_F(Recordsets, TablaConIndicePorPosicionYPorNombreYSeek)
{
    dao::Recordset rs = bd.OpenRecordset("Clientes", dao::dbOpenTable);
    rs.setIndex(1); // second index: by name
    EXPECT_EQ(rs.Index(), QString("Nombre"));
    QVariantList orden;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        orden << rs("Codigo");
    EXPECT_EQ(orden, QVariantList({5, 1, 2, 3, 4}));

    rs.Seek("=", QVariant("garcia"));
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs("Codigo").toInt(), 1);
    rs.MoveNext(); // goes on in index order
    EXPECT_EQ(rs("Codigo").toInt(), 2);

    rs.Seek("=", QVariant("nadie"));
    EXPECT_TRUE(rs.NoMatch());

    rs.setIndex("PrimaryKey");
    struct Caso { const char* op; int clave; int esperado; };
    const Caso casos[] = {{"=", 3, 3}, {">=", 3, 3}, {">", 3, 4}, {"<=", 3, 3}, {"<", 3, 2},
                          {">", 5, 0}, {"<", 1, 0}, {">=", 0, 1}, {"<=", 99, 5}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.op) + std::to_string(c.clave));
        rs.Seek(c.op, QVariant(c.clave));
        EXPECT_EQ(rs.NoMatch(), c.esperado == 0);
        if (c.esperado) {
            EXPECT_EQ(rs("Codigo").toInt(), c.esperado);
        }
    }
    // A key typed as text still finds a numeric key.
    rs.Seek("=", QVariant("4"));
    EXPECT_EQ(rs("Nombre").toString(), QString("O'Brien"));
    rs.MoveLast();
    EXPECT_EQ(rs("Codigo").toInt(), 5);
    rs.MovePrevious();
    EXPECT_EQ(rs("Codigo").toInt(), 4);
    EXPECT_EQ(rs.RecordCount(), 5);
}

TEST_F(Recordsets, SeekSobreClaveDeVariasColumnasConDescendenteYNulos)
{
    bd.Execute("CREATE TABLE [Precios] ([Articulo] text(10), [Fecha] date, [Precio] double)");
    bd.Execute("CREATE UNIQUE INDEX [ArtFecha] ON [Precios] ([Articulo], [Fecha] DESC)");
    const char* filas[] = {"'A', #1/1/2024#, 1", "'A', #2/1/2024#, 2", "'A', #3/1/2024#, 3",
                           "'b', #1/1/2024#, 10", "'B2', Null, 20", "Null, #1/1/2024#, 0"};
    for (const char* f : filas)
        bd.Execute(QString("INSERT INTO [Precios] VALUES (%1)").arg(f));
    dao::Recordset rs = bd.OpenRecordset("Precios", dao::dbOpenTable);
    rs.setIndex("ArtFecha");
    QVariantList orden;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        orden << rs("Precio");
    EXPECT_EQ(orden, QVariantList({0.0, 3.0, 2.0, 1.0, 10.0, 20.0}));
    orden.clear();
    for (rs.MoveLast(); !rs.Bof(); rs.MovePrevious())
        orden << rs("Precio");
    EXPECT_EQ(orden, QVariantList({20.0, 10.0, 1.0, 2.0, 3.0, 0.0}));
    // The latest price on or before a date: the first row >= (article, date) in this order.
    rs.Seek(">=", QVariantList{"a", QDate(2024, 2, 15)});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs("Precio").toDouble(), 2.0);
    rs.Seek("=", QVariantList{"B"});
    EXPECT_EQ(rs("Precio").toDouble(), 10.0);
    rs.MoveNext();
    EXPECT_EQ(rs("Precio").toDouble(), 20.0);
}

TEST_F(Recordsets, TablaEditaAnadeYBorraSinPerderLaPosicion)
{
    dao::Recordset rs = bd.OpenRecordset("Clientes", dao::dbOpenTable);
    rs.setIndex(0);
    rs.Seek("=", QVariant(2));
    rs.Edit();
    rs.setValue("Nombre", "Muñoz Pérez");
    rs.Update();
    EXPECT_EQ(rs("Nombre").toString(), QString("Muñoz Pérez"));
    rs.MoveNext();
    EXPECT_EQ(rs("Codigo").toInt(), 3);
    rs.AddNew();
    rs.setValue("Codigo", 6);
    rs.setValue("Nombre", "Zapata");
    rs.Update();
    EXPECT_EQ(rs("Codigo").toInt(), 3); // back on the row that was current
    rs.Delete();
    rs.MoveNext();
    EXPECT_EQ(rs("Codigo").toInt(), 4);
    rs.MoveLast();
    EXPECT_EQ(rs("Nombre").toString(), QString("Zapata"));
    EXPECT_EQ(rs.RecordCount(), 5);
}

TEST_F(Recordsets, FindMarcadoresYPosicion)
{
    dao::Recordset rs = bd.OpenRecordset("SELECT * FROM [Clientes] ORDER BY [Codigo]");
    rs.FindFirst("[Activo] = True");
    EXPECT_EQ(rs("Codigo").toInt(), 1);
    rs.FindNext("[Activo] = True");
    EXPECT_EQ(rs("Codigo").toInt(), 3);
    const QByteArray marca = rs.Bookmark();
    rs.FindLast("[Nombre] LIKE 'm*'");
    EXPECT_EQ(rs("Codigo").toInt(), 2);
    rs.FindPrevious("[Saldo] > 50");
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(rs("Codigo").toInt(), 2); // unchanged after a failed find
    rs.setBookmark(marca);
    EXPECT_EQ(rs("Codigo").toInt(), 3);
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_DOUBLE_EQ(rs.PercentPosition(), 60.0);
    rs.setAbsolutePosition(4);
    EXPECT_EQ(rs("Codigo").toInt(), 5);
    rs.Move(-2);
    EXPECT_EQ(rs("Codigo").toInt(), 3);
    rs.Move(10);
    EXPECT_TRUE(rs.Eof());

    dao::Recordset suma = bd.OpenRecordset("SELECT [Cliente], Sum([Importe]) AS Total FROM [Tickets] GROUP BY [Cliente]");
    suma.FindFirst("Total > 15");
    EXPECT_EQ(suma("Cliente").toInt(), 1);
    suma.FindNext("Total > 15");
    EXPECT_EQ(suma("Cliente").toInt(), 3);
}

TEST_F(Recordsets, ContadoresDeObjetosAbiertos)
{
    const int bases = dao::Database::OpenDatabases();
    const int recordsets = dao::Database::OpenRecordsets();
    dao::Database otra = dao::Database::OpenDatabase(ruta);
    dao::Recordset rs = otra.OpenRecordset("Clientes");
    EXPECT_EQ(dao::Database::OpenDatabases(), bases + 1);
    EXPECT_EQ(dao::Database::OpenRecordsets(), recordsets + 1);
    rs.Close();
    otra.Close();
    EXPECT_EQ(dao::Database::OpenDatabases(), bases);
    EXPECT_EQ(dao::Database::OpenRecordsets(), recordsets);
    EXPECT_THROW(rs.MoveFirst(), dao::ErrorDao);
}

// The type of a recordset is never taken from a bare number: a braced list
// is always the parameters, and a number where the type goes does not compile.
template <typename T>
concept AbreConTipo = requires(dao::Database& b, T tipo) { b.OpenRecordset(QString(), tipo); };
static_assert(AbreConTipo<dao::TipoRecordset>);
static_assert(!AbreConTipo<int>);

TEST_F(Recordsets, UnaListaEntreLlavesSonSiempreLosParametros)
{
    const QString sql = "SELECT * FROM [Clientes] WHERE [Codigo]=? ORDER BY [Codigo]";
    const int codigo = 3;
    EXPECT_EQ(columna(sql, "Nombre", {codigo}), QVariantList({"Nuñez"}));
    EXPECT_EQ(bd.OpenRecordset(sql, {codigo})("Nombre").toString(), QString("Nuñez"));
    EXPECT_EQ(bd.OpenRecordset(sql, {2}, dao::dbOpenSnapshot)("Nombre").toString(), QString("Muñoz"));
    // No parameters between braces: an updatable dynaset, as without them.
    dao::Recordset rs = bd.OpenRecordset("SELECT * FROM [Clientes] ORDER BY [Codigo]", {});
    rs.Edit();
    rs.setValue("Nombre", "Ana");
    rs.Update();
    EXPECT_EQ(columna(sql, "Nombre", {1}), QVariantList({"Ana"}));
}
