// Dynasets and table-type recordsets: moves, counts, edits, seeks, finds
// and bookmarks, as the program's routines use them.

#include "BaseDePrueba.h"

#include <sqlite3.h>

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

// MoveLast on a dynaset still being read stands on the last row for
// whatever looks at it next, and after MoveFirst the count stays exact; the
// rows are those of the open even when rows are added meanwhile, through
// the same connection or by another program.
TEST_F(Recordsets, MoveLastSeCumpleAlMirarLaFila)
{
    const QString sql = "SELECT * FROM [Clientes] ORDER BY [Codigo]";
    const std::pair<const char*, std::function<QVariant(dao::Recordset&)>> miradas[] = {
        {"valor", [](dao::Recordset& rs) { return rs("Codigo"); }},
        {"valor por posicion", [](dao::Recordset& rs) { return rs.value(0); }},
        {"entero", [](dao::Recordset& rs) { return QVariant(rs.entero("Codigo")); }},
        {"cuenta", [](dao::Recordset& rs) { return QVariant(qlonglong(rs.RecordCount())); }},
        {"posicion", [](dao::Recordset& rs) { return QVariant(qlonglong(rs.AbsolutePosition() + 1)); }},
        {"anterior", [](dao::Recordset& rs) { rs.MovePrevious(); return QVariant(rs("Codigo").toInt() + 1); }},
        {"marcador", [](dao::Recordset& rs) { rs.setBookmark(rs.Bookmark()); return rs("Codigo"); }},
        {"edicion", [](dao::Recordset& rs) { rs.Edit(); return rs("Codigo"); }},
        {"siguiente", [](dao::Recordset& rs) { rs.MoveNext(); return QVariant(rs.Eof() ? 5 : 0); }},
    };
    for (const auto& [caso, mirar] : miradas) {
        dao::Recordset rs = bd.OpenRecordset(sql);
        rs.MoveLast();
        EXPECT_FALSE(rs.Eof()) << caso;
        EXPECT_EQ(mirar(rs).toInt(), 5) << caso;
    }

    // Nothing looked at the last row: the walk starts again from the first, counted whole.
    auto recorrer = [](dao::Recordset& rs) {
        QVariantList codigos;
        for (; !rs.Eof(); rs.MoveNext())
            codigos << rs("Codigo");
        return codigos;
    };
    const QVariantList cinco{1, 2, 3, 4, 5};
    dao::Recordset rs = bd.OpenRecordset(sql);
    rs.MoveLast();
    rs.MoveFirst();
    EXPECT_EQ(rs.RecordCount(), 5);
    EXPECT_EQ(recorrer(rs), cinco);

    // A row added through the connection after MoveLast is not one of the dynaset's.
    rs = bd.OpenRecordset(sql);
    rs.MoveLast();
    rs.MoveFirst();
    bd.Execute("INSERT INTO [Clientes] ([Codigo],[Nombre]) VALUES (6, 'Nuevo')");
    EXPECT_EQ(recorrer(rs), cinco);
    EXPECT_EQ(rs.RecordCount(), 5);

    // Nor one added by another program while the dynaset is read.
    rs = bd.OpenRecordset("SELECT * FROM [Tickets] ORDER BY [Id]");
    rs.MoveLast();
    rs.MoveFirst();
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open_v2(ruta.toUtf8().constData(), &otra, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(otra, 5000);
    EXPECT_EQ(sqlite3_exec(otra, "INSERT INTO \"Tickets\" (\"Cliente\",\"Importe\") VALUES (2, 1.5)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(otra);
    sqlite3_close_v2(otra);
    EXPECT_EQ(rs.RecordCount(), 3);
    QVariantList ids;
    for (; !rs.Eof(); rs.MoveNext())
        ids << rs("Id");
    EXPECT_EQ(ids, QVariantList({1, 2, 3}));
    rs.Close(); // the connection's view of the file moves on once nothing reads it
    EXPECT_EQ(bd.OpenRecordset("SELECT Count(*) FROM [Tickets]").value(0).toInt(), 4);
}

// The typed reads give what the value gives converted, on every way a row
// is read: from the running statement, again by its row id, through an
// index, from a result read whole or as it is walked, and while edited.
TEST_F(Recordsets, LecturasConTipoComoElValorConvertido)
{
    struct Caso {
        const char* nombre;
        std::function<dao::Recordset(dao::Database&)> abrir;
        QString nombreCliente;
        int codigo;
        double saldo;
        QDateTime alta;
        bool activo;
        QString notas;
    };
    const QString join = "SELECT C.[Codigo], C.[Nombre], C.[Alta], C.[Activo], C.[Saldo], C.[Notas], T.[Importe] FROM "
                         "[Clientes] AS C INNER JOIN [Tickets] AS T ON C.[Codigo]=T.[Cliente] WHERE T.[Id]=3";
    const Caso casos[] = {
        {"dynaset, fila en curso", [](dao::Database& b) { return b.OpenRecordset("SELECT * FROM [Clientes] WHERE [Codigo]=2"); },
         "Muñoz", 2, 0.0, QDateTime(QDate(2024, 3, 6), QTime(10, 30), Qt::UTC), false, QString()},
        {"dynaset, fila releida",
         [](dao::Database& b) {
             dao::Recordset rs = b.OpenRecordset("SELECT * FROM [Clientes] ORDER BY [Codigo]");
             rs.MoveLast();
             rs.MovePrevious();
             return rs;
         },
         "O'Brien", 4, 100.0, QDateTime(QDate(2024, 1, 15), QTime(0, 0), Qt::UTC), false, "x"},
        {"tabla por indice",
         [](dao::Database& b) {
             dao::Recordset rs = b.OpenRecordset("Clientes", dao::dbOpenTable);
             rs.setIndex("PrimaryKey");
             rs.Seek("=", 1);
             return rs;
         },
         "GARCÍA", 1, 10.5, QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC), true, "nota * con # y ?"},
        {"varias tablas, instantanea", [join](dao::Database& b) { return b.OpenRecordset(join, dao::dbOpenSnapshot); },
         "Nuñez", 3, -3.25, QDateTime(QDate(2023, 12, 31), QTime(0, 0), Qt::UTC), true, ""},
        {"varias tablas, solo hacia delante",
         [join](dao::Database& b) { return b.OpenRecordset(join, dao::dbOpenForwardOnly); }, "Nuñez", 3, -3.25,
         QDateTime(QDate(2023, 12, 31), QTime(0, 0), Qt::UTC), true, ""},
        {"en edicion",
         [](dao::Database& b) {
             dao::Recordset rs = b.OpenRecordset("SELECT * FROM [Clientes] WHERE [Codigo]=5");
             rs.Edit();
             rs.setValue("Saldo", 8.75);
             rs.setValue("Notas", "cambiada");
             return rs;
         },
         "Álvarez", 5, 8.75, QDateTime(QDate(2024, 2, 29), QTime(0, 0), Qt::UTC), true, "cambiada"},
    };
    for (const Caso& c : casos) {
        dao::Recordset rs = c.abrir(bd);
        EXPECT_EQ(rs.texto("Nombre"), c.nombreCliente) << c.nombre;
        EXPECT_EQ(rs.entero("Codigo"), c.codigo) << c.nombre;
        EXPECT_EQ(rs.doble("Saldo"), c.saldo) << c.nombre;
        EXPECT_EQ(rs.fecha("Alta"), c.alta) << c.nombre;
        EXPECT_EQ(rs.siNo("Activo"), c.activo) << c.nombre;
        EXPECT_EQ(rs.texto("Notas"), c.notas) << c.nombre;
        // Read as another kind, a column converts as its value does.
        EXPECT_EQ(rs.texto("Codigo"), QString::number(c.codigo)) << c.nombre;
        EXPECT_EQ(rs.entero("Saldo"), qRound(c.saldo)) << c.nombre;
        EXPECT_EQ(rs.siNo("Codigo"), true) << c.nombre;
        // By position, each read gives what it gives by name.
        const QStringList campos = rs.FieldNames();
        const auto en = [&campos](const char* campo) { return int(campos.indexOf(QLatin1String(campo))); };
        EXPECT_EQ(rs.texto(en("Nombre")), c.nombreCliente) << c.nombre;
        EXPECT_EQ(rs.entero(en("Codigo")), c.codigo) << c.nombre;
        EXPECT_EQ(rs.doble(en("Saldo")), c.saldo) << c.nombre;
        EXPECT_EQ(rs.fecha(en("Alta")), c.alta) << c.nombre;
        EXPECT_EQ(rs.dia(en("Alta")), c.alta.date()) << c.nombre;
        EXPECT_EQ(rs.siNo(en("Activo")), c.activo) << c.nombre;
        EXPECT_EQ(rs.texto(en("Codigo")), QString::number(c.codigo)) << c.nombre;
        EXPECT_EQ(rs.entero(en("Saldo")), qRound(c.saldo)) << c.nombre;
        EXPECT_EQ(numeroDe([&] { rs.doble(int(campos.size())); }), dao::errElementoNoEncontrado) << c.nombre;
        EXPECT_EQ(numeroDe([&] { rs.texto(-1); }), dao::errElementoNoEncontrado) << c.nombre;
    }
    // A null reads as nothing of each kind.
    bd.Execute("UPDATE [Clientes] SET [Alta]=Null, [Saldo]=Null, [Activo]=Null WHERE [Codigo]=2");
    dao::Recordset rs = bd.OpenRecordset("SELECT * FROM [Clientes] WHERE [Codigo]=2");
    EXPECT_TRUE(rs.texto("Notas").isNull());
    EXPECT_EQ(rs.doble("Saldo"), 0.0);
    EXPECT_FALSE(rs.fecha("Alta").isValid());
    EXPECT_FALSE(rs.dia(int(rs.FieldNames().indexOf("Alta"))).isValid());
    EXPECT_FALSE(rs.siNo("Activo"));
    // Which columns hold nothing, told as the values tell it.
    for (int i = 0; i < rs.FieldCount(); ++i)
        EXPECT_EQ(rs.esNulo(i), rs.value(i).isNull()) << rs.FieldName(i).toStdString();
    EXPECT_TRUE(rs.esNulo(int(rs.FieldNames().indexOf("Saldo"))));
    EXPECT_FALSE(rs.esNulo(int(rs.FieldNames().indexOf("Nombre"))));
    EXPECT_EQ(numeroDe([&] { rs.esNulo(rs.FieldCount()); }), dao::errElementoNoEncontrado);
    EXPECT_EQ(numeroDe([&] { rs.entero("NoExiste"); }), dao::errElementoNoEncontrado);
    rs.Delete();
    EXPECT_EQ(numeroDe([&] { rs.texto("Nombre"); }), dao::errRegistroBorrado);
}

// Date texts as another program may have stored them: each reads as the
// date it spells, by a typed read and as a value alike, or as no date.
TEST_F(Recordsets, TextosGuardadosEnUnaColumnaDeFecha)
{
    struct Caso {
        const char* nombre;
        const char* guardado;
        QDateTime leida; // invalid: no date
    };
    const Caso casos[] = {
        {"dia y hora", "2024-03-05 10:30:15", dao::FechaHora(QDate(2024, 3, 5), QTime(10, 30, 15))},
        {"solo el dia", "2024-03-05", dao::FechaHora(QDate(2024, 3, 5))},
        {"sin segundos", "2024-03-05 10:30", dao::FechaHora(QDate(2024, 3, 5), QTime(10, 30))},
        {"ultimo instante del año", "1999-12-31 23:59:59", dao::FechaHora(QDate(1999, 12, 31), QTime(23, 59, 59))},
        {"mes 13", "2024-13-05", {}},
        {"30 de febrero", "2024-02-30 00:00:00", {}},
        {"letra en el año", "20a4-03-05", {}},
        {"hora 25", "2024-03-05 25:00:00", {}},
        {"minutos a medias", "2024-03-05 10:3x", {}},
        {"otros separadores", "2024/03/05", {}},
        {"demasiado corta", "2024-03", {}},
    };
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open_v2(ruta.toUtf8().constData(), &otra, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(otra, 5000);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(otra, "UPDATE \"Clientes\" SET \"Alta\"=?1 WHERE \"Codigo\"=1", -1, &st, nullptr),
              SQLITE_OK);
    for (const Caso& c : casos) {
        sqlite3_bind_text(st, 1, c.guardado, -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE) << c.nombre;
        sqlite3_reset(st);
        dao::Recordset rs = bd.OpenRecordset("SELECT * FROM [Clientes] WHERE [Codigo]=1");
        EXPECT_EQ(rs.fecha("Alta"), c.leida) << c.nombre;
        // The day alone: a text whose time of day is no time spells no day either.
        EXPECT_EQ(rs.dia(int(rs.FieldNames().indexOf("Alta"))), c.leida.date()) << c.nombre;
        EXPECT_EQ(rs("Alta").toDateTime(), c.leida) << c.nombre;
        EXPECT_EQ(rs("Alta").isNull(), !c.leida.isValid()) << c.nombre;
        EXPECT_EQ(rs.esNulo(int(rs.FieldNames().indexOf("Alta"))), !c.leida.isValid()) << c.nombre;
        rs.Close();
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(otra);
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

// A table stands on its first record once opened or given an index, also
// when rows were added through it before anything looked at the position:
// those rows were not there, so the first record is the first of the others.
TEST_F(Recordsets, TablaAbiertaSeQuedaEnSuPrimerRegistroAunqueSeLeAnadanFilas)
{
    struct Caso {
        const char* nombre;
        std::vector<int> presentes; // keys in the table when it is opened
        bool conIndice;             // setIndex(0) after the open
        std::vector<int> anadidos;
        int primero; // 0: no current record (Bof and Eof)
    };
    const Caso casos[] = {
        {"nothing added", {1, 2, 3}, false, {}, 1},
        {"a row that sorts first", {1, 2, 3}, true, {0}, 1},
        {"rows before and after", {1, 2, 3}, true, {-5, 9, 0}, 1},
        {"rows added to an empty table", {}, true, {7, 3}, 0},
        {"one row there, one added before it", {4}, false, {0}, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bd.Execute("DELETE FROM [Clientes]");
        for (int codigo : c.presentes)
            bd.Execute("INSERT INTO [Clientes] ([Codigo]) VALUES (?)", {codigo});
        dao::Recordset rs = bd.OpenRecordset("Clientes", dao::dbOpenTable);
        if (c.conIndice)
            rs.setIndex(0);
        for (int codigo : c.anadidos) {
            rs.AddNew();
            rs.setValue("Codigo", codigo);
            rs.Update();
        }
        if (c.primero == 0) {
            EXPECT_TRUE(rs.Bof() && rs.Eof());
        } else {
            ASSERT_FALSE(rs.Eof());
            EXPECT_EQ(rs("Codigo").toInt(), c.primero);
        }
        // The rows added are there for what moves afterwards.
        size_t filas = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            ++filas;
        EXPECT_EQ(filas, c.presentes.size() + c.anadidos.size());
        rs.Close();
    }
}

// MoveLast on a table that was never positioned goes to its last record;
// on an empty table it fails with no current record and leaves Bof and Eof.
TEST_F(Recordsets, MoveLastDeUnaTablaRecienAbierta)
{
    dao::Recordset rs = bd.OpenRecordset("Clientes", dao::dbOpenTable);
    rs.setIndex("Nombre");
    rs.MoveLast();
    EXPECT_EQ(rs("Codigo").toInt(), 4); // "O'Brien" sorts last
    rs.Close();
    bd.Execute("DELETE FROM [Clientes]");
    dao::Recordset vacia = bd.OpenRecordset("Clientes", dao::dbOpenTable);
    vacia.setIndex(0);
    EXPECT_EQ(pruebas::numeroDe([&] { vacia.MoveLast(); }), dao::errNoHayRegistroActual);
    EXPECT_TRUE(vacia.Bof() && vacia.Eof());
}

// The texts of a row added or edited are stored as they were set, several
// in one row and whatever their length.
TEST_F(Recordsets, LosTextosDeUnaFilaSeGuardanComoSeDieron)
{
    const QString largo = QString::fromUtf8("Mechas, corte y peinado · ").repeated(200);
    struct Caso {
        int codigo;
        QString nombre, notas;
    };
    const Caso casos[] = {{6, "Zapata", "nota"}, {7, QString::fromUtf8("Ibáñez"), largo}, {8, "", QString()},
                          {9, QString::fromUtf8("Ñ\U0001F487"), QString::fromUtf8("€")}};
    dao::Recordset rs = bd.OpenRecordset("Clientes", dao::dbOpenTable);
    for (const Caso& c : casos) {
        rs.AddNew();
        rs.setValue("Codigo", c.codigo);
        rs.setValue("Nombre", c.nombre);
        rs.setValue("Notas", c.notas);
        rs.Update();
    }
    rs.Close();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(columna("SELECT [Nombre] FROM [Clientes] WHERE [Codigo]=?", "Nombre", {c.codigo}), L({c.nombre}));
        EXPECT_EQ(columna("SELECT [Notas] FROM [Clientes] WHERE [Codigo]=?", "Notas", {c.codigo}).value(0).toString(),
                  c.notas);
    }
    // Edited in place: the new text, the other one kept.
    dao::Recordset editar = bd.OpenRecordset("SELECT * FROM [Clientes] WHERE [Codigo]=7", {});
    editar.Edit();
    editar.setValue("Nombre", QString::fromUtf8("Ibáñez Ruiz"));
    editar.Update();
    editar.Close();
    EXPECT_EQ(columna("SELECT [Nombre] FROM [Clientes] WHERE [Codigo]=7", "Nombre"), L({QString::fromUtf8("Ibáñez Ruiz")}));
    EXPECT_EQ(columna("SELECT [Notas] FROM [Clientes] WHERE [Codigo]=7", "Notas"), L({largo}));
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
