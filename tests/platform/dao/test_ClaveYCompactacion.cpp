// The database password (checked on open, changed only on an exclusive
// open), exclusive opens, and compaction into a new file.

#include "BaseDePrueba.h"
#include "platform/dao/Interno.h" // the count of slow password checks

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace pruebas;

class ClaveYCompactacion : public ConBase {};

TEST_F(ClaveYCompactacion, LaClaveSeCompruebaAlAbrirYSeCambiaEnExclusiva)
{
    bd.Close();
    EXPECT_EQ(numeroDe([&] { dao::Database::OpenDatabase(ruta, true).NewPassword("", "Secreta1"); }), 0);
    // The password is not in the file as written.
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("Secreta1"));
    f.close();

    struct Caso { const char* conectar; int numero; };
    const Caso casos[] = {{"", dao::errClaveNoValida}, {";PWD=secreta1", dao::errClaveNoValida},
                          {";PWD=Secreta1", 0}, {";pwd=Secreta1", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conectar);
        EXPECT_EQ(numeroDe([&] { dao::Database::OpenDatabase(ruta, false, false, c.conectar).Close(); }), c.numero);
    }
    // A shared open cannot change it; an exclusive one needs the old password.
    dao::Database compartida = dao::Database::OpenDatabase(ruta, false, false, ";PWD=Secreta1");
    EXPECT_EQ(numeroDe([&] { compartida.NewPassword("Secreta1", "Otra"); }), dao::errClaveSinExclusivo);
    EXPECT_EQ(numeroDe([&] { dao::Database::OpenDatabase(ruta, true, false, ";PWD=Secreta1"); }), dao::errEnUso);
    compartida.Close();
    dao::Database exclusiva = dao::Database::OpenDatabase(ruta, true, false, ";PWD=Secreta1");
    EXPECT_EQ(numeroDe([&] { dao::Database::OpenDatabase(ruta, false, false, ";PWD=Secreta1"); }), dao::errEnUso);
    EXPECT_EQ(numeroDe([&] { exclusiva.NewPassword("mal", "Otra"); }), dao::errClaveNoValida);
    exclusiva.NewPassword("Secreta1", "Otra");
    exclusiva.Close();
    EXPECT_EQ(numeroDe([&] { dao::Database::OpenDatabase(ruta, false, false, ";PWD=Secreta1"); }), dao::errClaveNoValida);
    bd = dao::Database::OpenDatabase(ruta, false, false, ";PWD=Otra");
    EXPECT_EQ(columna("SELECT Count(*) AS N FROM [Clientes]", "N"), QVariantList({5}));
}

// The same right password is checked once per file and stored hash, also across
// opens; a wrong one is checked, and refused, every time.
TEST_F(ClaveYCompactacion, LaClaveCorrectaNoSeVuelveACalcularParaElMismoFichero)
{
    bd.Close();
    dao::Database::OpenDatabase(ruta, true).NewPassword("", "Secreta1");
    struct Paso { const char* conectar; int numero; int calculos; };
    // The password just set is known: its first open derives nothing either.
    const Paso pasos[] = {{";PWD=Secreta1", 0, 0},    {";PWD=Secreta1", 0, 0},   {";PWD=secreta1", dao::errClaveNoValida, 1},
                          {";PWD=Mala", dao::errClaveNoValida, 1}, {";PWD=Mala", dao::errClaveNoValida, 1},
                          {"", dao::errClaveNoValida, 0}, {";PWD=Secreta1", 0, 0}};
    std::vector<dao::Database> abiertas;
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.conectar);
        const int antes = dao::interno::verificacionesDeClave;
        EXPECT_EQ(numeroDe([&] { abiertas.push_back(dao::Database::OpenDatabase(ruta, false, false, p.conectar)); }),
                  p.numero);
        EXPECT_EQ(dao::interno::verificacionesDeClave - antes, p.calculos);
    }
    // Once every handle is closed the connection goes, but the file and its
    // hash are the same: opened and closed at every check, it is not derived again.
    for (dao::Database& a : abiertas)
        a.Close();
    const auto calculosAlAbrir = [&](const QString& fichero, const char* conectar, int numero) {
        const int antes = dao::interno::verificacionesDeClave;
        EXPECT_EQ(numeroDe([&] { dao::Database::OpenDatabase(fichero, false, false, conectar).Close(); }), numero);
        return dao::interno::verificacionesDeClave - antes;
    };
    EXPECT_EQ(calculosAlAbrir(ruta, ";PWD=Secreta1", 0), 0);
    EXPECT_EQ(calculosAlAbrir(ruta, ";PWD=Mala", dao::errClaveNoValida), 1);

    // Re-keyed: the old password is refused, the new one known from the change.
    dao::Database::OpenDatabase(ruta, true, false, ";PWD=Secreta1").NewPassword("Secreta1", "Otra");
    EXPECT_EQ(calculosAlAbrir(ruta, ";PWD=Secreta1", dao::errClaveNoValida), 1);
    EXPECT_EQ(calculosAlAbrir(ruta, ";PWD=Otra", 0), 0);

    // Replaced by another file under the same name, even a copy with the same
    // hash: verified again, then remembered.
    const QString copia = carpeta.ruta("copia.MDB");
    ASSERT_TRUE(QFile::copy(ruta, copia));
    ASSERT_TRUE(QFile::remove(ruta));
    ASSERT_TRUE(QFile::rename(copia, ruta));
    EXPECT_EQ(calculosAlAbrir(ruta, ";PWD=Otra", 0), 1);
    EXPECT_EQ(calculosAlAbrir(ruta, ";PWD=Otra", 0), 0);
    dao::Database otra = dao::Database::CreateDatabase(carpeta.ruta("otra.MDB"), "Otra");
    otra.Close();
    ASSERT_TRUE(QFile::remove(ruta));
    ASSERT_TRUE(QFile::rename(carpeta.ruta("otra.MDB"), ruta));
    EXPECT_EQ(calculosAlAbrir(ruta, ";PWD=Otra", 0), 1);
    EXPECT_EQ(calculosAlAbrir(ruta, ";PWD=Mala", dao::errClaveNoValida), 1);
    bd = dao::Database::OpenDatabase(ruta, false, false, ";PWD=Otra");
}

// The work of the stored hash follows where the password comes from: a
// chosen one keeps the interactive factor (64 MiB, two passes), a generated
// key gets the least; either opens with its own password only, and a key
// too short to be a generated one is refused.
TEST_F(ClaveYCompactacion, ElTrabajoDelHashSigueAlOrigenDeLaClave)
{
    bd.Close();
    struct Caso { const char* nombre; const char* clave; dao::OrigenClave origen; int numero; const char* parametros; };
    const Caso casos[] = {
        {"elegida", "Secreta1", dao::OrigenClave::Elegida, 0, "$argon2id$v=19$m=65536,t=2,p=1$"},
        {"generada", "Ab3dEf6hJk9mNp2qRs5t", dao::OrigenClave::Generada, 0, "$argon2id$v=19$m=8,t=1,p=1$"},
        {"generada corta", "Ab3dEf6hJk9mNp2", dao::OrigenClave::Generada, dao::errArgumentoNoValido, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString fichero = carpeta.ruta(QString(c.nombre) + ".MDB");
        ASSERT_TRUE(QFile::copy(ruta, fichero));
        EXPECT_EQ(numeroDe([&] { dao::Database::OpenDatabase(fichero, true).NewPassword("", c.clave, c.origen); }),
                  c.numero);
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray contenido = f.readAll();
        if (!c.parametros) {
            EXPECT_FALSE(contenido.contains("$argon2id$"));
            continue;
        }
        EXPECT_TRUE(contenido.contains(c.parametros));
        EXPECT_EQ(numeroDe([&] { dao::Database::OpenDatabase(fichero, false, false, ";PWD=otra").Close(); }),
                  dao::errClaveNoValida);
        EXPECT_EQ(numeroDe([&] { dao::Database::OpenDatabase(fichero, false, false, QString(";PWD=") + c.clave).Close(); }),
                  0);
    }
}

// A check started ahead runs the slow derivation once: the open that follows
// waits for it and derives nothing more when the password matched; a wrong
// password is still refused by the open itself, and one checked ahead for
// another password or file is not taken for this one.
TEST_F(ClaveYCompactacion, LaComprobacionAdelantadaSirveSoloParaSuClaveYSuFichero)
{
    bd.Close();
    dao::Database::OpenDatabase(ruta, true).NewPassword("", "Secreta1");
    enum Donde { ElMismo, OtraCopia, Inexistente };
    struct Caso { const char* nombre; const char* adelantada; Donde donde; const char* conectar; int numero; int calculos; };
    const Caso casos[] = {
        {"la misma clave", "Secreta1", ElMismo, ";PWD=Secreta1", 0, 1},
        {"una clave mala", "Mala", ElMismo, ";PWD=Mala", dao::errClaveNoValida, 2},
        {"otra clave que la abierta", "Mala", ElMismo, ";PWD=Secreta1", 0, 2},
        {"otro fichero", "Secreta1", OtraCopia, ";PWD=Secreta1", 0, 2},
        {"un fichero que no existe", "Secreta1", Inexistente, ";PWD=Secreta1", 0, 1},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A copy is another file: nothing checked for the others counts for it.
        const QString fichero = carpeta.ruta(QStringLiteral("copia%1.MDB").arg(++n));
        const QString otro = carpeta.ruta(QStringLiteral("otro%1.MDB").arg(n));
        ASSERT_TRUE(QFile::copy(ruta, fichero));
        ASSERT_TRUE(QFile::copy(ruta, otro));
        const int antes = dao::interno::verificacionesDeClave;
        const QString adelantado[] = {fichero, otro, carpeta.ruta("no existe.MDB")};
        dao::AdelantarComprobacionClave(adelantado[c.donde], c.adelantada);
        EXPECT_EQ(numeroDe([&] { dao::Database::OpenDatabase(fichero, false, false, c.conectar).Close(); }), c.numero);
        EXPECT_EQ(dao::interno::verificacionesDeClave - antes, c.calculos);
    }
}

// A recordset outlives the handles it was opened from and keeps the file in
// use; once closed, an exclusive open gets a connection of its own.
TEST_F(ClaveYCompactacion, LaAperturaExclusivaEsExclusivaOFallaSiAlgoUsaElFichero)
{
    dao::Recordset rs = bd.OpenRecordset("SELECT * FROM [Clientes] ORDER BY [Codigo]");
    bd.Close();
    EXPECT_EQ(numeroDe([&] { dao::Database::OpenDatabase(ruta, true); }), dao::errEnUso);
    EXPECT_EQ(rs("Nombre").toString(), QString("GARCÍA"));
    rs.MoveNext();
    EXPECT_EQ(rs("Codigo").toInt(), 2);

    rs.Close(); // the object remains, closed
    dao::Database exclusiva = dao::Database::OpenDatabase(ruta, true);
    EXPECT_EQ(numeroDe([&] { dao::Database::OpenDatabase(ruta); }), dao::errEnUso);
    EXPECT_EQ(numeroDe([&] { exclusiva.NewPassword("", "Secreta1"); }), 0);
    EXPECT_EQ(numeroDe([&] { rs.MoveFirst(); }), dao::errObjetoNoValido);

    // The same after an exclusive open: a closed recordset does not keep others out.
    dao::Recordset otro = exclusiva.OpenRecordset("Clientes", dao::dbOpenTable);
    otro.Close();
    exclusiva.Close();
    bd = dao::Database::OpenDatabase(ruta, false, false, ";PWD=Secreta1");
    EXPECT_EQ(columna("SELECT Count(*) AS N FROM [Clientes]", "N"), QVariantList({5}));
}

TEST_F(ClaveYCompactacion, UnaBaseSinClaveAbreConCualquierTextoDeConexion)
{
    EXPECT_EQ(numeroDe([&] { dao::Database::OpenDatabase(ruta, false, false, ";PWD=loquesea").Close(); }), 0);
}

TEST_F(ClaveYCompactacion, CompactarEnFicheroNuevoConservaDatosYEsquema)
{
    bd.Execute("DELETE FROM [Tickets]");
    // The source must be closed first.
    EXPECT_EQ(numeroDe([&] { dao::Database::CompactDatabase(ruta, carpeta.ruta("c.mdb")); }), dao::errEnUso);
    bd.Close();
    dao::Database::CompactDatabase(ruta, carpeta.ruta("c.mdb"), "Nueva");
    EXPECT_FALSE(QFile::exists(carpeta.ruta("c.mdb.compactando")));
    // The destination must not exist.
    EXPECT_EQ(numeroDe([&] { dao::Database::CompactDatabase(ruta, carpeta.ruta("c.mdb")); }), dao::errBaseYaExiste);

    EXPECT_EQ(numeroDe([&] { dao::Database::OpenDatabase(carpeta.ruta("c.mdb")); }), dao::errClaveNoValida);
    dao::Database c = dao::Database::OpenDatabase(carpeta.ruta("c.mdb"), false, false, ";PWD=Nueva");
    EXPECT_EQ(c.TableDefinition("Clientes").Indexes.size(), 2u);
    dao::Recordset rs = c.OpenRecordset("Clientes", dao::dbOpenTable);
    rs.setIndex("Nombre");
    rs.Seek("=", QVariant("garcia"));
    EXPECT_FALSE(rs.NoMatch());
    rs.Close();
    // The counter goes on from the highest number ever given.
    dao::Recordset t = c.OpenRecordset("Tickets", dao::dbOpenTable);
    t.AddNew();
    EXPECT_GE(t("Id").toInt(), 4);
    t.CancelUpdate();
    t.Close();
    c.Close();
    // The caller then replaces the original.
    ASSERT_TRUE(QFile::remove(ruta));
    ASSERT_TRUE(QFile::rename(carpeta.ruta("c.mdb"), ruta));
    bd = dao::Database::OpenDatabase(ruta, false, false, ";PWD=Nueva");
    EXPECT_EQ(columna("SELECT Count(*) AS N FROM [Clientes]", "N"), QVariantList({5}));
}

TEST_F(ClaveYCompactacion, FicherosQueNoSePuedenAbrir)
{
    EXPECT_EQ(numeroDe([&] { dao::Database::OpenDatabase(carpeta.ruta("no.mdb")); }), dao::errFicheroNoEncontrado);
    QFile basura(carpeta.ruta("basura.mdb"));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write(QByteArray(4096, 'x'));
    basura.close();
    EXPECT_EQ(numeroDe([&] { dao::Database::OpenDatabase(carpeta.ruta("basura.mdb")); }), dao::errFormatoNoReconocido);
    EXPECT_EQ(numeroDe([&] { dao::Database::CreateDatabase(ruta); }), dao::errBaseYaExiste);
}

// An empty file is a damaged database, never a new empty one: it is
// refused and left as it was, whatever way it is opened.
TEST_F(ClaveYCompactacion, UnFicheroVacioEstaDanadoYNoSeConvierteEnUnaBaseVacia)
{
    const QString vacio = carpeta.ruta("03.MDB");
    QFile f(vacio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Caso { const char* nombre; bool exclusivo; bool soloLectura; };
    for (const Caso& c : {Caso{"compartido", false, false}, Caso{"exclusivo", true, false}, Caso{"solo lectura", false, true}}) {
        SCOPED_TRACE(c.nombre);
        try {
            dao::Database::OpenDatabase(vacio, c.exclusivo, c.soloLectura);
            ADD_FAILURE() << "opened";
        } catch (const dao::ErrorDao& e) {
            EXPECT_EQ(e.numero(), dao::errFormatoNoReconocido);
            EXPECT_TRUE(e.descripcion().contains("dañada")) << e.descripcion().toStdString();
        }
        EXPECT_EQ(QFileInfo(vacio).size(), 0);
        EXPECT_FALSE(QFile::exists(vacio + "-wal"));
    }
}

TEST_F(ClaveYCompactacion, UnaClaveDeMasDeVeinteCaracteresSeRechazaAlCrearYAlCambiar)
{
    const QString veinte(dao::LongitudMaximaClave, QLatin1Char('a'));
    EXPECT_EQ(numeroDe([&] { dao::Database::CreateDatabase(carpeta.ruta("larga.mdb"), veinte + "b"); }),
              dao::errArgumentoNoValido);
    EXPECT_EQ(numeroDe([&] { dao::Database::CreateDatabase(carpeta.ruta("justa.mdb"), veinte).Close(); }), 0);
    dao::Database justa = dao::Database::OpenDatabase(carpeta.ruta("justa.mdb"), true, false, ";PWD=" + veinte);
    EXPECT_EQ(numeroDe([&] { justa.NewPassword(veinte, veinte + "b"); }), dao::errArgumentoNoValido);
    justa.Close();
    EXPECT_EQ(numeroDe([&] { dao::Database::OpenDatabase(carpeta.ruta("justa.mdb"), false, false, ";PWD=" + veinte).Close(); }), 0);
}

// A database made complete or not at all: nothing under its name until it
// is filled, nothing left anywhere when filling it fails.
TEST_F(ClaveYCompactacion, CrearCompletaSoloDejaElFicheroTerminado)
{
    const QString nueva = carpeta.ruta("USUARIOS.MDB");
    EXPECT_THROW(dao::Database::CrearCompleta(nueva, "clave",
                                              [&](dao::Database& b) {
                                                  b.Execute("CREATE TABLE [Usuarios] ([Usuario] text(20))");
                                                  EXPECT_FALSE(QFile::exists(nueva));
                                                  throw dao::ErrorDao(dao::errDisco, "disco lleno");
                                              }),
                 dao::ErrorDao);
    EXPECT_EQ(QDir(carpeta.ruta()).entryList({"USUARIOS*"}, QDir::Files), QStringList());

    // A temporary file left by a process killed part-way is replaced.
    QFile resto(nueva + ".creando");
    ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
    resto.write("a medias");
    resto.close();
    dao::Database::CrearCompleta(nueva, "clave", [](dao::Database& b) {
        b.Execute("CREATE TABLE [Usuarios] ([Usuario] text(20))");
        b.Execute("INSERT INTO [Usuarios] VALUES ('Ana')");
    });
    EXPECT_EQ(QDir(carpeta.ruta()).entryList({"USUARIOS*"}, QDir::Files), QStringList({"USUARIOS.MDB"}));
    dao::Database hecha = dao::Database::OpenDatabase(nueva, false, false, ";PWD=clave");
    dao::Recordset rs = hecha.OpenRecordset("SELECT [Usuario] FROM [Usuarios]");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.value(0).toString(), QString("Ana"));
    rs.Close();
    hecha.Close();
    EXPECT_EQ(numeroDe([&] { dao::Database::CrearCompleta(nueva, "clave", {}); }), dao::errBaseYaExiste);
}

// A backup of a file in use: what is committed, never what a transaction
// still has pending; the file goes on being used meanwhile and after.
TEST_F(ClaveYCompactacion, CopiaConsistenteDeUnFicheroAbierto)
{
    auto clientesEn = [](const QString& fichero) {
        dao::Database b = dao::Database::OpenDatabase(fichero);
        const int n = b.OpenRecordset("SELECT Count(*) AS N FROM [Clientes]")("N").toInt();
        b.Close();
        return n;
    };
    dao::Recordset abierto = bd.OpenRecordset("Clientes", dao::dbOpenTable);
    bd.BeginTrans();
    bd.Execute("INSERT INTO [Clientes] ([Codigo],[Nombre]) VALUES (6,'Pendiente')");
    bd.CopiaConsistente(carpeta.ruta("copia.mdb"));
    EXPECT_FALSE(QFile::exists(carpeta.ruta("copia.mdb.copiando")));
    bd.CommitTrans();
    abierto.MoveLast();
    EXPECT_EQ(abierto("Codigo").toInt(), 6);
    EXPECT_EQ(clientesEn(carpeta.ruta("copia.mdb")), 5);
    // The copy is a whole database: definitions and indexes too.
    dao::Database copia = dao::Database::OpenDatabase(carpeta.ruta("copia.mdb"));
    EXPECT_EQ(copia.TableDefinition("Clientes").Indexes.size(), 2u);
    copia.Close();
    // An existing destination is left alone.
    EXPECT_EQ(numeroDe([&] { bd.CopiaConsistente(carpeta.ruta("copia.mdb")); }), dao::errBaseYaExiste);
    EXPECT_EQ(clientesEn(carpeta.ruta("copia.mdb")), 5);

    // A file opened exclusively is copied through its own connection, outside a transaction.
    abierto = dao::Recordset();
    bd.Close();
    bd = dao::Database::OpenDatabase(ruta, true);
    bd.BeginTrans();
    EXPECT_EQ(numeroDe([&] { bd.CopiaConsistente(carpeta.ruta("exclusiva.mdb")); }), dao::errOperacionNoValida);
    EXPECT_FALSE(QFile::exists(carpeta.ruta("exclusiva.mdb")));
    bd.Rollback();
    bd.CopiaConsistente(carpeta.ruta("exclusiva.mdb"));
    bd.Close();
    EXPECT_EQ(clientesEn(carpeta.ruta("exclusiva.mdb")), 6);
}
