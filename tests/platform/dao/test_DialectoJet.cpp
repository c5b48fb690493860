// The Jet SQL that the program writes, run on a small fixture: each query
// with the rows (or the value) it must give.

#include "BaseDePrueba.h"
#include "platform/dao/Interno.h" // the count of translations made

#include <QDateTime>
#include <QThread>

using namespace pruebas;

namespace {

struct Consulta {
    const char* sql;
    const char* campo;
    QVariantList esperado;
    QVariantList parametros = {};
};

QVariantList L(std::initializer_list<QVariant> v) { return QVariantList(v); }

} // namespace

class DialectoJet : public ConBase {};

TEST_F(DialectoJet, ConsultasDevuelvenLasFilasQueJetDevolveria)
{
    const Consulta casos[] = {
        // Text compares without regard to case or accents, ñ apart from n.
        {"SELECT * FROM [Clientes] WHERE [Nombre]='garcia'", "Codigo", L({1})},
        {"SELECT * FROM Clientes WHERE Nombre = 'MUÑOZ'", "Codigo", L({2})},
        {"SELECT * FROM [Clientes] WHERE [Nombre]='munoz'", "Codigo", L({})},
        {"SELECT * FROM [Clientes] WHERE [Nombre]=\"nuñez\"", "Codigo", L({3})},
        {"SELECT * FROM [Clientes] ORDER BY [Nombre]", "Codigo", L({5, 1, 2, 3, 4})},
        // LIKE: * ? # [list], and no wildcard at all as equality without case.
        {"SELECT * FROM [Clientes] WHERE [Nombre] LIKE 'g*' ORDER BY [Codigo]", "Codigo", L({1})},
        {"SELECT * FROM [Clientes] WHERE [Nombre] LIKE '?u?o*'", "Codigo", L({2})},
        {"SELECT * FROM [Clientes] WHERE [Nombre] LIKE 'GARCIA'", "Codigo", L({1})},
        {"SELECT * FROM [Clientes] WHERE [Nombre] NOT LIKE '*ez' ORDER BY [Codigo]", "Codigo", L({1, 2, 4})},
        {"SELECT * FROM [Clientes] WHERE [Nombre] LIKE '[m-n]*' ORDER BY [Codigo]", "Codigo", L({2, 3})},
        {"SELECT * FROM [Clientes] WHERE [Nombre] LIKE '[!m-n]*' ORDER BY [Codigo]", "Codigo", L({1, 4, 5})},
        {"SELECT * FROM [Clientes] WHERE [Codigo]=1 AND '2024a' LIKE '####a'", "Codigo", L({1})},
        {"SELECT * FROM [Clientes] WHERE [Codigo]=1 AND '20x4' LIKE '####'", "Codigo", L({})},
        // A * # ? inside a quoted value is text, never a wildcard or a date.
        {"SELECT * FROM [Clientes] WHERE [Notas] = 'nota * con # y ?'", "Codigo", L({1})},
        {"SELECT * FROM [Clientes] WHERE [Notas] LIKE 'nota [*] con [#] y [?]'", "Codigo", L({1})},
        // A date pattern in LIKE never matches a stored date (the agenda slot check).
        {"SELECT * FROM [Clientes] WHERE [Alta] LIKE '#03/05/2024#'", "Codigo", L({})},
        // Dates month first; times.
        {"SELECT * FROM [Clientes] WHERE [Alta] = #03/05/2024#", "Codigo", L({1})},
        {"SELECT * FROM [Clientes] WHERE [Alta] BETWEEN #1/1/2024# AND #2/29/2024# ORDER BY [Codigo]", "Codigo", L({4, 5})},
        {"SELECT * FROM [Clientes] WHERE [Alta] > #03/06/2024 10:00:00#", "Codigo", L({2})},
        // Yes/no: True, Yes, -1.
        {"SELECT * FROM [Clientes] WHERE [Activo] = True ORDER BY [Codigo]", "Codigo", L({1, 3, 5})},
        {"SELECT * FROM [Clientes] WHERE [Activo]=-1 ORDER BY [Codigo]", "Codigo", L({1, 3, 5})},
        {"SELECT * FROM [Clientes] WHERE [Activo]=Yes ORDER BY [Codigo]", "Codigo", L({1, 3, 5})},
        {"SELECT * FROM [Clientes] WHERE Not [Activo] ORDER BY [Codigo]", "Codigo", L({2, 4})},
        {"SELECT * FROM [Clientes] WHERE [Activo]=false ORDER BY [Codigo]", "Codigo", L({2, 4})},
        // TOP, DISTINCTROW, DISTINCT, joins, aliases, Mod, comments, parameters.
        {"SELECT TOP 2 * FROM [Clientes] ORDER BY [Saldo] DESC", "Codigo", L({4, 1})},
        {"SELECT * FROM [Clientes] WHERE [Codigo] IN (SELECT TOP 1 [Cliente] FROM [Tickets] ORDER BY [Importe] DESC)", "Codigo", L({3})},
        {"SELECT DISTINCTROW [Codigo] FROM [Clientes] WHERE [Codigo] IN (2,4) ORDER BY [Codigo]", "Codigo", L({2, 4})},
        {"SELECT DISTINCT [Cliente] FROM [Tickets] ORDER BY [Cliente]", "Cliente", L({1, 3})},
        {"SELECT C.[Codigo] FROM [Clientes] AS C INNER JOIN [Tickets] AS T ON C.[Codigo]=T.[Cliente] "
         "WHERE T.[Importe]>10 ORDER BY C.[Codigo]", "Codigo", L({1, 3})},
        {"SELECT [Clientes].* From [Clientes] WHERE ((([Clientes].Codigo)=4))", "Nombre", L({"O'Brien"})},
        {"SELECT * FROM [Clientes] WHERE [Codigo] Mod 2 = 0 ORDER BY [Codigo]", "Codigo", L({2, 4})},
        {"SELECT * FROM [Clientes] -- a comment\n WHERE /* another */ [Codigo]=2;", "Codigo", L({2})},
        {"SELECT * FROM [Clientes] WHERE [Nombre]=? AND [Alta]>=?", "Codigo", L({1}), L({"garcía", QDate(2024, 1, 1)})},
        {"SELECT * FROM [Clientes] WHERE [Activo]=?", "Codigo", L({1, 3, 5}), L({true})},
        // Expressions and functions.
        {"SELECT [Nombre] & '-' & [Codigo] AS X FROM [Clientes] WHERE [Codigo]=4", "X", L({"O'Brien-4"})},
        {"SELECT Max([Codigo])+1 AS N FROM [Clientes]", "N", L({6})},
        {"SELECT Count(*) AS N FROM [Clientes] WHERE [Nombre] LIKE '*ez'", "N", L({2})},
        {"SELECT Sum([Importe]) AS S FROM [Tickets] WHERE [Cliente]=1", "S", L({20.0})},
        {"SELECT IIf([Saldo]>0,'si','no') AS X FROM [Clientes] WHERE [Codigo]=3", "X", L({"no"})},
        {"SELECT Nz([Notas],'vacío') AS X FROM [Clientes] WHERE [Codigo]=2", "X", L({"vacío"})},
        {"SELECT Year([Alta]) AS A, Month([Alta]) AS M FROM [Clientes] WHERE [Codigo]=3", "A", L({2023})},
        {"SELECT Month([Alta]) AS M FROM [Clientes] WHERE [Codigo]=3", "M", L({12})},
        {"SELECT Day([Alta]) AS D FROM [Clientes] WHERE [Codigo]=3", "D", L({31})},
        {"SELECT Format([Alta],'dd/mm/yyyy') AS F FROM [Clientes] WHERE [Codigo]=2", "F", L({"06/03/2024"})},
        {"SELECT Format([Saldo],'0.00') AS F FROM [Clientes] WHERE [Codigo]=3", "F", L({"-3.25"})},
        {"SELECT Format([Codigo],'00000') AS F FROM [Clientes] WHERE [Codigo]=3", "F", L({"00003"})},
        {"SELECT Val('12abc') AS V FROM [Clientes] WHERE [Codigo]=1", "V", L({12})},
        {"SELECT Left([Nombre],3) AS X FROM [Clientes] WHERE [Codigo]=5", "X", L({"Álv"})},
        {"SELECT Right([Nombre],3) AS X FROM [Clientes] WHERE [Codigo]=5", "X", L({"rez"})},
        {"SELECT Mid([Nombre],2,3) AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({"ARC"})},
        {"SELECT Len([Nombre]) AS X FROM [Clientes] WHERE [Codigo]=5", "X", L({7})},
        {"SELECT UCase([Nombre]) AS X FROM [Clientes] WHERE [Codigo]=2", "X", L({"MUÑOZ"})},
        {"SELECT LCase(Trim('  ÁB ')) AS X FROM [Clientes] WHERE [Codigo]=2", "X", L({"áb"})},
        {"SELECT CStr([Codigo]) & CLng('7') & CDbl('2.5') AS X FROM [Clientes] WHERE [Codigo]=2", "X", L({"272.5"})},
        {"SELECT Int(-2.5) AS X FROM [Clientes] WHERE [Codigo]=2", "X", L({-3})},
        {"SELECT Abs([Saldo]) AS X FROM [Clientes] WHERE [Codigo]=3", "X", L({3.25})},
        // "/" divides as real numbers even between whole numbers, in its place among * and -;
        // "\\" rounds both sides half to even, truncates, and binds more loosely than * and /.
        {"SELECT [Codigo]/10 AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({0.1})},
        {"SELECT 7 - [Codigo]/2*3 AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({5.5})},
        {"SELECT 100*[Codigo]/8/5 AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({2.5})},
        {"SELECT * FROM [Clientes] WHERE [Codigo]/2 > 2", "Codigo", L({5})},
        {"SELECT [Codigo]+5\\2*2 AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({2})},
        {"SELECT 7+[Codigo]*5\\2 AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({9})},
        {"SELECT [Codigo]/2\\1 AS X FROM [Clientes] WHERE [Codigo]=5", "X", L({2})},
        {"SELECT 7.5\\2 & ' ' & 6.5\\2 & ' ' & Abs(-7\\2) AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({"4 3 3"})},
        {"SELECT 100\\Len(C.[Nombre])\\2 AS X FROM [Clientes] AS C WHERE C.[Codigo]=5", "X", L({7})},
        {"SELECT [Codigo] Mod 3\\2 AS X FROM [Clientes] WHERE [Codigo]=5", "X", L({0})},
        // "&" binds more loosely than any arithmetic and more tightly than comparisons;
        // Mod more loosely than *, / and \\, more tightly than + and -.
        {"SELECT 'x' & 1+2 AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({"x3"})},
        {"SELECT 2-1 & 5-1 AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({"14"})},
        {"SELECT -[Codigo] & [Codigo]*2+1 & 7/2 AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({"-133.5"})},
        {"SELECT [Nombre] & ' ' & 1+C.[Codigo] & Len([Nombre])\\2 AS X FROM [Clientes] AS C WHERE [Codigo]=4", "X",
         L({"O'Brien 53"})},
        {"SELECT * FROM [Clientes] WHERE 'a' & [Codigo]+1 = 'a3' AND [Nombre] LIKE '*' & 'Ñ' & '*'", "Codigo", L({2})},
        // "&" takes Null as an empty text, and gives Null only from two Nulls.
        {"SELECT * FROM [Clientes] WHERE [Notas] & 'x' = 'x' ORDER BY [Codigo]", "Codigo", L({2, 3})},
        {"SELECT * FROM [Clientes] WHERE [Notas] & Null IS NULL", "Codigo", L({2})},
        {"SELECT 10 Mod 4*2 AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({2})},
        {"SELECT 1 + 10 Mod [Codigo]*4 - 1 AS X FROM [Clientes] WHERE [Codigo]=2", "X", L({2})},
        {"SELECT 20 Mod 7 Mod 4 & 'x' AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({"2x"})},
        {"SELECT 9 Mod 10/2 AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({4})},
        // Mod rounds both sides to whole numbers half to even before it divides;
        // the remainder keeps the sign of the left side.
        {"SELECT 7.6 Mod 2 AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({0})},
        {"SELECT 6.5 Mod 4 AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({2})},
        {"SELECT 5.5 Mod 4 AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({2})},
        {"SELECT 9 Mod 2.5 AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({1})},
        {"SELECT -7 Mod 2 AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({-1})},
        {"SELECT [Saldo] Mod 2 AS X FROM [Clientes] WHERE [Codigo]=1", "X", L({0})},
        {"SELECT [Notas] Mod 2 AS X FROM [Clientes] WHERE [Codigo]=2", "X", L({QVariant()})},
        // An expression over a date column is a date again.
        {"SELECT Max([Alta]) AS X FROM [Clientes]", "X", L({dao::FechaHora(QDate(2024, 3, 6), QTime(10, 30))})},
    };
    for (const Consulta& c : casos) {
        SCOPED_TRACE(c.sql);
        QVariantList r;
        try {
            r = columna(QString::fromUtf8(c.sql), QString::fromUtf8(c.campo), c.parametros);
        } catch (const dao::ErrorDao& e) {
            ADD_FAILURE() << e.numero() << " " << e.descripcion().toStdString();
            continue;
        }
        ASSERT_EQ(r.size(), c.esperado.size());
        for (int i = 0; i < r.size(); ++i) {
            if (c.esperado[i].typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(r[i].toDouble(), c.esperado[i].toDouble());
            else
                EXPECT_EQ(r[i].toString(), c.esperado[i].toString()) << "row " << i;
        }
    }
}

// Long chains of one operator, worked left to right as Jet works them.
TEST_F(DialectoJet, CadenasLargasDeOperadores)
{
    QString concatenar = "SELECT 1";
    QString esperado = "1";
    for (int i = 2; i <= 400; ++i) {
        concatenar += QString(" & %1").arg(i);
        esperado += QString::number(i);
    }
    EXPECT_EQ(columna(concatenar + " AS X FROM [Clientes] WHERE [Codigo]=1", "X"), QVariantList({esperado}));

    // 1000000 \ 2 ten times, truncated at each step: 500000, 250000, 125000, 62500,
    // 31250, 15625, 7812, 3906, 1953, 976.
    QString dividir = "SELECT 1000000";
    for (int i = 0; i < 10; ++i)
        dividir += " \\ 2";
    EXPECT_EQ(columna(dividir + " AS X FROM [Clientes] WHERE [Codigo]=1", "X"), QVariantList({976}));
    // 1000 Mod 999 Mod 998 ... Mod 900: 1 from the first step on.
    QString resto = "SELECT 1000";
    for (int i = 999; i >= 900; --i)
        resto += QString(" Mod %1").arg(i);
    EXPECT_EQ(columna(resto + " AS X FROM [Clientes] WHERE [Codigo]=1", "X"), QVariantList({1}));

    // 4000 links, 4001 operands: one call of at most 100 operands, each further call
    // taking the one before as its first: 100 + 39 × 99 + 40 = 4001, so 41 calls.
    QString largo = "[A]";
    for (int i = 0; i < 4000; ++i)
        largo += " & [A]";
    const QString a = "\"A\"";
    const QString otra = "," + a;
    QString traducido = QString("jet_concat(").repeated(41) + a + otra.repeated(99) + ")";
    for (int i = 0; i < 39; ++i)
        traducido += otra.repeated(99) + ")";
    traducido += otra.repeated(40) + ")";
    EXPECT_EQ(dao::interno::traducirExpresion(largo), traducido);
}

// Brackets, calls and operators nested as deep as the translator accepts
// are translated on a thread whose stack holds 1 MB (a small worker's, or
// any thread of a build with sanitizers, gets no more); one level deeper is
// refused as a syntax error before anything runs.
TEST_F(DialectoJet, AnidamientoAcotadoCabeEnUnMegaDePila)
{
    const int n = dao::interno::kAnidamientoMaximoJet;
    struct Forma {
        const char* nombre;
        QString abre, cierra;
    };
    const Forma formas[] = {
        {"parentesis", "(", ")"},
        {"llamadas", "Nz(", ",0)"},
        {"sumas", "1+(", ")"},
        {"concatenaciones", "'a' & (", ")"},
        {"restos", "7 Mod (", ")"},
    };
    auto consulta = [](const Forma& f, int profundidad) {
        return "SELECT " + f.abre.repeated(profundidad) + "1" + f.cierra.repeated(profundidad)
               + " AS X FROM [Clientes] WHERE [Codigo]=1";
    };
    auto traducir = [](const QString& sql) { return dao::interno::traducir(sql, {}).sql; };
    for (const Forma& f : formas) {
        SCOPED_TRACE(f.nombre);
        QString traducida, fallo;
        QThread* hilo = QThread::create([&] {
            try {
                traducida = traducir(consulta(f, n));
            } catch (const std::exception& e) {
                fallo = QString::fromUtf8(e.what());
            }
        });
        hilo->setStackSize(1024 * 1024);
        hilo->start();
        ASSERT_TRUE(hilo->wait(60000));
        delete hilo;
        EXPECT_EQ(fallo, QString());
        // Every level is there, balanced.
        EXPECT_GE(traducida.count('('), n);
        EXPECT_EQ(traducida.count('('), traducida.count(')'));

        try {
            traducir(consulta(f, n + 1));
            ADD_FAILURE() << "a statement nested " << n + 1 << " deep was translated";
        } catch (const dao::ErrorDao& e) {
            EXPECT_EQ(e.numero(), dao::errSintaxis);
            EXPECT_EQ(e.descripcion(), "Error de sintaxis en la consulta: expresión demasiado anidada");
        }
    }
}

TEST_F(DialectoJet, InstruccionesDeAccionDevuelvenLasFilasAfectadas)
{
    struct Accion {
        const char* sql;
        long afectadas;
        const char* comprobacion;
        const char* campo;
        QVariantList esperado;
    };
    const Accion casos[] = {
        {"UPDATE [Clientes] SET [Activo]=True WHERE [Nombre] LIKE 'o*'", 1,
         "SELECT * FROM [Clientes] WHERE [Activo] ORDER BY [Codigo]", "Codigo", L({1, 3, 4, 5})},
        {"DELETE [Tickets].* FROM [Clientes] INNER JOIN [Tickets] ON [Clientes].[Codigo]=[Tickets].[Cliente] "
         "WHERE ((([Clientes].Codigo)=3))", 1,
         "SELECT * FROM [Tickets] ORDER BY [Id]", "Cliente", L({1, 1})},
        {"DELETE * FROM [Tickets] WHERE [Cliente]=1", 2, "SELECT * FROM [Tickets]", "Cliente", L({})},
        {"INSERT INTO [Tickets] ([Cliente],[Fecha],[Texto]) VALUES (2, #1/2/2024#, 'it''s')", 1,
         "SELECT * FROM [Tickets]", "Fecha", L({dao::FechaHora(QDate(2024, 1, 2))})},
        {"INSERT INTO [Clientes] ([Codigo],[Nombre]) SELECT [Codigo]+10, [Nombre] FROM [Clientes] WHERE [Activo]", 4,
         "SELECT * FROM [Clientes] WHERE [Codigo]>10 ORDER BY [Codigo]", "Nombre",
         L({"GARCÍA", "Nuñez", "O'Brien", "Álvarez"})},
    };
    for (const Accion& a : casos) {
        SCOPED_TRACE(a.sql);
        EXPECT_EQ(bd.Execute(QString::fromUtf8(a.sql)), a.afectadas);
        EXPECT_EQ(bd.RecordsAffected(), a.afectadas);
        const QVariantList r = columna(QString::fromUtf8(a.comprobacion), QString::fromUtf8(a.campo));
        ASSERT_EQ(r.size(), a.esperado.size());
        for (int i = 0; i < r.size(); ++i)
            EXPECT_EQ(r[i].toString(), a.esperado[i].toString());
    }
}

TEST_F(DialectoJet, InstruccionPreparadaCorreComoExecuteConCadaJuegoDeParametros)
{
    dao::InstruccionPreparada cambiar =
        bd.Preparar("UPDATE [Clientes] SET [Saldo]=?, [Activo]=?, [Alta]=? WHERE [Codigo]=? OR [Nombre]=?");
    struct Ejecucion {
        const char* nombre;
        QVariantList parametros;
        long afectadas;
    } ejecuciones[] = {
        {"PorCodigo", L({1.25, true, dao::FechaHora(QDate(2024, 3, 7)), 2, QVariant()}), 1},
        // Names compare as the column does, without case or accents; "nunez" is not Nuñez (ñ is a letter of its own).
        {"NingunaFila", L({5.0, true, dao::FechaHora(QDate(2024, 3, 8)), 99, "nunez"}), 0},
        {"PorNombreSinAcentos", L({-1.0, false, dao::FechaHora(QDate(2024, 3, 9)), 99, "alvarez"}), 1},
    };
    for (const Ejecucion& e : ejecuciones) {
        SCOPED_TRACE(e.nombre);
        EXPECT_EQ(cambiar.Execute(e.parametros), e.afectadas);
        EXPECT_EQ(bd.RecordsAffected(), e.afectadas);
    }
    // A ticked box is stored as -1, as Execute binds it; the date reads back as written.
    EXPECT_EQ(columna("SELECT * FROM [Clientes] WHERE [Activo]=-1 ORDER BY [Codigo]", "Codigo"), L({1, 2, 3}));
    EXPECT_EQ(columna("SELECT * FROM [Clientes] WHERE [Codigo]=2", "Alta"), L({dao::FechaHora(QDate(2024, 3, 7))}));
    EXPECT_EQ(columna("SELECT * FROM [Clientes] WHERE [Codigo]=5", "Saldo"), L({-1.0}));

    // A failed run raises what Execute raises and leaves the statement ready for the next one.
    dao::InstruccionPreparada alta = bd.Preparar("INSERT INTO [Clientes] ([Codigo],[Nombre]) VALUES (?,?)");
    EXPECT_EQ(numeroDe([&] { alta.Execute({1, "Repetido"}); }), dao::errClaveDuplicada);
    EXPECT_EQ(alta.Execute({6, "Nuevo"}), 1);
    EXPECT_EQ(columna("SELECT * FROM [Clientes] WHERE [Codigo]>5", "Nombre"), L({"Nuevo"}));

    // Queries and definitions are not prepared; once the handle is closed its statements no longer run.
    EXPECT_EQ(numeroDe([&] { bd.Preparar("SELECT * FROM [Clientes]"); }), dao::errNoEjecutable);
    EXPECT_EQ(numeroDe([&] { bd.Preparar("DROP TABLE [Tickets]"); }), dao::errOperacionNoValida);
    bd.Close();
    EXPECT_EQ(numeroDe([&] { alta.Execute({7, "Tarde"}); }), dao::errObjetoNoValido);
}

TEST_F(DialectoJet, UnTextoDadoEnUtf8SeGuardaComoElMismoTexto)
{
    // Stored as text: Len counts letters (a blob would count bytes), the
    // Spanish comparison finds it, and it reads back as the text it was.
    const QString notas = QString::fromUtf8("Peluquería Muñoz · 25 €");
    EXPECT_EQ(bd.Execute("UPDATE [Clientes] SET [Notas]=? WHERE [Codigo]=?", {dao::ParametroUtf8(notas.toUtf8()), 2}), 1);
    EXPECT_EQ(columna("SELECT Len([Notas]) AS N FROM [Clientes] WHERE [Codigo]=2", "N"), L({int(notas.size())}));
    EXPECT_EQ(columna("SELECT * FROM [Clientes] WHERE [Notas]=?", "Codigo", {notas.toUpper()}), L({2}));
    EXPECT_EQ(columna("SELECT * FROM [Clientes] WHERE [Codigo]=2", "Notas"), L({notas}));

    // A text column's size counts letters too; Quote writes the text.
    EXPECT_EQ(bd.Execute("UPDATE [Clientes] SET [Nombre]=? WHERE [Codigo]=2",
                         {dao::ParametroUtf8(QString(20, QChar(u'ñ')).toUtf8())}),
              1);
    EXPECT_EQ(numeroDe([&] {
                  bd.Execute("UPDATE [Clientes] SET [Nombre]=? WHERE [Codigo]=2",
                             {dao::ParametroUtf8(QString(21, QChar(u'ñ')).toUtf8())});
              }),
              dao::errCampoDemasiadoPequeno);
    EXPECT_EQ(dao::Database::Quote(dao::ParametroUtf8("O'Brien")), QString("'O''Brien'"));

    // The bytes are not copied, and not kept either: a later run that leaves
    // the parameter out stores Null, not what the bytes of the last run were.
    dao::InstruccionPreparada alta = bd.Preparar("INSERT INTO [Clientes] ([Codigo],[Notas]) VALUES (?,?)");
    EXPECT_EQ(alta.Execute({6, dao::ParametroUtf8(QByteArray(100000, 'x'))}), 1);
    EXPECT_EQ(numeroDe([&] { alta.Execute({6, dao::ParametroUtf8("repetido")}); }), dao::errClaveDuplicada);
    EXPECT_EQ(alta.Execute({7}), 1);
    EXPECT_EQ(columna("SELECT Len([Notas]) AS N FROM [Clientes] WHERE [Codigo]>5 ORDER BY [Codigo]", "N"),
              L({100000, QVariant()}));
}

// A text parameter is stored as the same text whatever its letters or its
// length (a long one does not fit the encoder's buffer on the stack).
TEST_F(DialectoJet, UnTextoComoParametroSeGuardaTalCual)
{
    const QString textos[] = {QString(), QString(""), QString::fromUtf8("Muñoz"),
                              QString::fromUtf8("Tinte \U0001F487 y €"), QString::fromUtf8("ñ").repeated(300),
                              QString("x").repeated(5000)};
    int codigo = 10;
    for (const QString& t : textos) {
        SCOPED_TRACE(t.left(20).toStdString());
        ASSERT_EQ(bd.Execute("INSERT INTO [Clientes] ([Codigo],[Notas]) VALUES (?,?)", {codigo, t}), 1);
        const QVariantList leido = columna("SELECT [Notas] FROM [Clientes] WHERE [Codigo]=?", "Notas", {codigo});
        ASSERT_EQ(leido.size(), 1);
        EXPECT_EQ(leido[0].toString(), t); // a null text is stored as the empty one
        EXPECT_EQ(columna("SELECT Len([Notas]) AS N FROM [Clientes] WHERE [Codigo]=?", "N", {codigo}),
                  L({int(t.size())}));
        ++codigo;
    }
}

TEST_F(DialectoJet, TablaDeOtraBaseConInFichero)
{
    // A bare file name resolves against the data folder.
    dao::Database otra = dao::Database::CreateDatabase("02.MDB");
    otra.Execute("CREATE TABLE [Clientes] ([Codigo] long, [Nombre] text(20))");
    otra.Execute("INSERT INTO [Clientes] VALUES (7, 'De la otra')");
    otra.Close();
    EXPECT_EQ(columna("SELECT * FROM [Clientes] IN '02.MDB' WHERE [Codigo]=7", "Nombre"), L({"De la otra"}));
    // The name in quotes keeps its own spelling: the same query with this file's table.
    EXPECT_EQ(columna("SELECT C.[Nombre] FROM [Clientes] AS C WHERE C.[Codigo] IN (SELECT [Codigo]-6 FROM [Clientes] IN '02.MDB')", "Nombre"),
              L({"GARCÍA"}));
}

TEST_F(DialectoJet, UnaInstruccionSeTraduceUnaVezMientrasSuTraduccionSigaValiendo)
{
    const int antes = dao::interno::traduccionesHechas;
    for (int codigo = 1; codigo <= 3; ++codigo)
        EXPECT_EQ(columna("SELECT * FROM [Clientes] WHERE [Codigo]=? AND [Saldo]/2 >= -2", "Codigo", {codigo}).size(), 1);
    dao::Recordset rs = bd.OpenRecordset("SELECT * FROM [Clientes] ORDER BY [Codigo]");
    rs.FindFirst("[Nombre] Like 'n*'");
    rs.FindNext("[Nombre] Like 'n*'");
    EXPECT_TRUE(rs.NoMatch());
    rs.Close();
    EXPECT_EQ(dao::interno::traduccionesHechas - antes, 3);

    // IN '<file>' becomes an alias of the connection: on another connection the
    // same text names the file again, whatever that connection attached before.
    for (const char* f : {"12.MDB", "13.MDB"}) {
        dao::Database otra = dao::Database::CreateDatabase(f);
        otra.Execute("CREATE TABLE [Clientes] ([Codigo] long, [Nombre] text(20))");
        otra.Execute("INSERT INTO [Clientes] VALUES (1, ?)", {QString::fromLatin1(f)});
        otra.Close();
    }
    const QString en12 = "SELECT * FROM [Clientes] IN '12.MDB'";
    EXPECT_EQ(columna(en12, "Nombre"), L({"12.MDB"}));
    bd.Close();
    bd = dao::Database::CreateDatabase(carpeta.ruta("04.MDB"));
    EXPECT_EQ(columna("SELECT * FROM [Clientes] IN '13.MDB'", "Nombre"), L({"13.MDB"}));
    EXPECT_EQ(columna(en12, "Nombre"), L({"12.MDB"}));
}

TEST_F(DialectoJet, OrdenEspanolConEneDespuesDeNYSinDistinguirAcentos)
{
    bd.Execute("DELETE FROM [Clientes]");
    const char* nombres[] = {"nuzo", "Nuñez", "NUNEZ", "núñoz", "Nava", "Ñandú", "oca", "Ángel", "zeta", "árbol"};
    int codigo = 0;
    for (const char* n : nombres)
        bd.Execute("INSERT INTO [Clientes] ([Codigo],[Nombre]) VALUES (?, ?)", {++codigo, QString::fromUtf8(n)});
    QStringList orden;
    for (const QVariant& v : columna("SELECT * FROM [Clientes] ORDER BY [Nombre], [Codigo]", "Nombre"))
        orden << v.toString();
    // ñ comes after n and before o: NUNEZ, Nuñez, then nuzo; Ñandú after every n.
    EXPECT_EQ(orden, QStringList({"Ángel", "árbol", "Nava", "NUNEZ", "Nuñez", "núñoz", "nuzo", "Ñandú", "oca", "zeta"}));
}

TEST_F(DialectoJet, FechaYHoraDelRelojDelPrograma)
{
    dao::FijarFuenteHora([] { return QDateTime(QDate(2024, 5, 17), QTime(9, 15, 42)); });
    EXPECT_EQ(columna("SELECT Date() AS H FROM [Clientes] WHERE [Codigo]=1", "H"),
              L({QDateTime(QDate(2024, 5, 17), QTime(0, 0))}));
    EXPECT_EQ(columna("SELECT Now() AS H FROM [Clientes] WHERE [Codigo]=1", "H"),
              L({QDateTime(QDate(2024, 5, 17), QTime(9, 15, 42))}));
    dao::FijarFuenteHora(nullptr);
}

TEST_F(DialectoJet, QuoteEscribeLiteralesQueElDialectoLeeIgual)
{
    const QVariant valores[] = {QVariant("O'Brien * # ?"), QVariant(42), QVariant(-3.25), QVariant(true),
                                QVariant(QDate(2024, 3, 5)), QVariant(QDateTime(QDate(2024, 3, 6), QTime(10, 30)))};
    for (const QVariant& v : valores) {
        SCOPED_TRACE(dao::Database::Quote(v).toStdString());
        const QVariantList r = columna("SELECT " + dao::Database::Quote(v) + " AS X FROM [Clientes] WHERE [Codigo]=1", "X");
        ASSERT_EQ(r.size(), 1);
        if (v.typeId() == QMetaType::Bool)
            EXPECT_EQ(r[0].toInt(), -1);
        else if (v.typeId() == QMetaType::QDate)
            EXPECT_EQ(r[0].toDateTime(), QDateTime(v.toDate(), QTime(0, 0)));
        else
            EXPECT_EQ(r[0], v);
    }
    EXPECT_EQ(dao::Database::Quote(QVariant()), QString("Null"));
}
