// The backup archive of the company and its restore: the archive's name, an
// archive that gives the company back, a backup failing half way that keeps
// the archive before it whole, and archives that are no copy of this
// company (a path, a folder, two files, another company, no database, a
// database that is no company's, a damaged entry, no archive at all)
// refused with nothing changed and saying why; an archive of kilobytes
// whose entry declares gigabytes refused by a process whose memory is held.

#include "apoyo/LimiteMemoria.h"
#include "apoyo/ProcesosHijos.h"
#include "apoyo/ZipAMano.h"
#include "company/ApoyoEmpresa.h"
#include "company/modRutinasUnZip.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "platform/zip/Zip.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brv;
using pruebas::Bytes;
using pruebas::Filas;

namespace {

TEST(NombreCopia, IsTheFolderThenTheFileNameWithZip)
{
    const struct {
        const char* carpeta;
        const char* fichero;
        const char* archivo;
    } casos[] = {
        {"/copias", "01.MDB", "/copias/01.ZIP"},
        {"/copias/", "01.MDB", "/copias/01.ZIP"},
        {"D:\\Copias\\", "12.MDB", "D:\\Copias\\12.ZIP"},
        {"/nube/salon", "07.MDB", "/nube/salon/07.ZIP"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NombreArchivoCopia(c.carpeta, c.fichero), QString(c.archivo)) << c.carpeta;
}

// `unzip -t`: the archive reads whole, every entry with its checksum.
bool PasaUnzip(const QString& archivo)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), archivo});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

class CopiaEmpresa : public pruebas::ConEmpresaActual {
protected:
    void SetUp() override
    {
        ConEmpresaActual::SetUp();
        empresa->insertar("Clientes", {{"Codigo", 10}, {"Razon Social", "Ana Ruiz"}});
        archivo = copias.filePath("01.ZIP");
    }
    void TearDown() override
    {
        FijarPasoTrasEscribirArchivo({});
        ConEmpresaActual::TearDown();
    }
    QStringList clientes() { return Filas(RutaEnDatos("01.MDB"), "SELECT [Razon Social] FROM [Clientes] ORDER BY [Codigo]"); }
    QTemporaryDir copias;
    QString archivo;
};

TEST_F(CopiaEmpresa, TheArchiveHoldsTheCompanyAndARestoreGivesItBack)
{
    ArchivarEmpresa("01.MDB", archivo);
    EXPECT_EQ(zip::EntradasZip(archivo), QStringList({"01.MDB"}));
    EXPECT_TRUE(PasaUnzip(archivo));
    EXPECT_FALSE(QFile::exists(archivo + ".tmp"));

    // A second backup into the same folder replaces the archive with the company as it is now.
    empresa->insertar("Clientes", {{"Codigo", 11}, {"Razon Social", "Luis Gil"}});
    ArchivarEmpresa("01.MDB", archivo);
    empresa->insertar("Clientes", {{"Codigo", 12}, {"Razon Social", "Después de la copia"}});
    ASSERT_EQ(clientes(), QStringList({"Ana Ruiz", "Luis Gil", "Después de la copia"}));

    DescomprimirZip(archivo, "01.MDB");
    EXPECT_FALSE(BaseDatosEmpresaAbierta.isOpen());
    EXPECT_EQ(clientes(), QStringList({"Ana Ruiz", "Luis Gil"}));
    EXPECT_FALSE(pruebas::HayFichero("01.MDB.restaurando"));
    // The restored company opens and takes writes again.
    empresa->insertar("Clientes", {{"Codigo", 13}, {"Razon Social", "Tras restaurar"}});
    EXPECT_EQ(clientes().size(), 3);
}

TEST_F(CopiaEmpresa, ABackupFailingHalfWayKeepsTheArchiveBeforeIt)
{
    ArchivarEmpresa("01.MDB", archivo);
    const QByteArray buena = Bytes(archivo);
    const struct {
        const char* nombre;
        std::function<void(const QString&)> paso;
    } casos[] = {
        {"the archive written is damaged",
         [](const QString& t) {
             QFile f(t);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(f.size() / 2);
             const QByteArray b = f.read(1);
             f.seek(f.size() / 2);
             f.write(QByteArray(1, char(b.at(0) ^ 0x5A)));
         }},
        {"the writing stops", [](const QString&) { throw ErrorNumerado(61, "El disco está lleno"); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        empresa->insertar("Clientes", {{"Codigo", 20 + int(&c - casos)}, {"Razon Social", "Nueva"}});
        FijarPasoTrasEscribirArchivo(c.paso);
        EXPECT_THROW(ArchivarEmpresa("01.MDB", archivo), std::exception);
        EXPECT_EQ(Bytes(archivo), buena);
        EXPECT_TRUE(PasaUnzip(archivo));
        EXPECT_FALSE(QFile::exists(archivo + ".tmp"));
    }
}

TEST_F(CopiaEmpresa, AnArchiveThatIsNoCopyOfThisCompanyChangesNothing)
{
    empresa->baseUsuarios();
    ArchivarEmpresa("01.MDB", archivo);
    // The pieces the crafted archives are made of: this company's copy, another company's.
    const QString propia = copias.filePath("propia.MDB");
    ASSERT_TRUE(zip::LeerEntradaZip(archivo, "01.MDB").size() > 0);
    {
        QFile f(propia);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zip::LeerEntradaZip(archivo, "01.MDB"));
    }
    const QString otra = copias.filePath("otra.MDB");
    ASSERT_TRUE(QFile::copy(propia, otra));
    {
        dao::Database bd = dao::Database::OpenDatabase(otra);
        bd.Execute("UPDATE [Datos Empresa] SET [Codigo]=2, [Nombre]='Salón Norte'");
        bd.Close();
    }
    const QString texto = copias.filePath("texto.txt");
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es una base de datos");
    }
    // Databases of the program that are no company's: the users' file (which
    // has a password of its own) and an empty one.
    const QString usuarios = copias.filePath("usuarios.MDB");
    dao::Database::OpenDatabase("USUARIOS.MDB", false, true, ";PWD=" + ClaveBaseUsuarios).CopiaConsistente(usuarios);
    const QString vacia = copias.filePath("vacia.MDB");
    dao::Database::CreateDatabase(vacia).Close();
    const char* const soloElFichero = "debe contener solo el fichero 01.MDB";
    const char* const noEsEmpresa = "no es una copia de una empresa: el fichero 01.MDB que contiene es una base de datos "
                                    "del programa, pero no la de una empresa";
    const struct {
        const char* nombre;
        std::function<void(const QString&)> hacer; // writes the archive at the path
        const char* dice;
    } casos[] = {
        {"an entry with a path", [&](const QString& a) { zip::CrearZip(a, {{"../USUARIOS.MDB", propia}}); }, soloElFichero},
        {"a folder entry", [&](const QString& a) { zip::CrearZip(a, {{"01.MDB/", propia}}); }, soloElFichero},
        {"two files", [&](const QString& a) { zip::CrearZip(a, {{"01.MDB", propia}, {"USUARIOS.MDB", propia}}); },
         soloElFichero},
        {"another company", [&](const QString& a) { zip::CrearZip(a, {{"01.MDB", otra}}); },
         "La copia es de la empresa 2, no de la empresa 1"},
        {"another company's name", [&](const QString& a) { zip::CrearZip(a, {{"02.MDB", otra}}); }, soloElFichero},
        {"no database", [&](const QString& a) { zip::CrearZip(a, {{"01.MDB", texto}}); },
         "no es una copia de una empresa: el fichero 01.MDB que contiene no es una base de datos del programa"},
        {"the users' file", [&](const QString& a) { zip::CrearZip(a, {{"01.MDB", usuarios}}); }, noEsEmpresa},
        {"an empty database", [&](const QString& a) { zip::CrearZip(a, {{"01.MDB", vacia}}); }, noEsEmpresa},
        {"a damaged entry",
         [&](const QString& a) {
             zip::CrearZip(a, {{"01.MDB", propia}});
             QFile f(a);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(f.size() / 2);
             const QByteArray b = f.read(1);
             f.seek(f.size() / 2);
             f.write(QByteArray(1, char(b.at(0) ^ 0x5A)));
         },
         "está dañada"},
        {"no archive", [&](const QString& a) { ASSERT_TRUE(QFile::copy(texto, a)); }, "No se puede leer el archivo ZIP"},
    };
    BaseDatosEmpresaAbierta.Close();
    const QByteArray empresaAntes = Bytes(RutaEnDatos("01.MDB"));
    const QByteArray usuariosAntes = Bytes(RutaEnDatos("USUARIOS.MDB"));
    // What the data folder holds, journals aside (reading the company makes and drops them).
    const auto ficheros = [] {
        QStringList r;
        for (const QString& f : QDir(CarpetaDatos()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            if (!f.endsWith("-wal") && !f.endsWith("-shm"))
                r << f;
        return r;
    };
    const QStringList ficherosAntes = ficheros();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString falso = copias.filePath(QStringLiteral("falso.ZIP"));
        QFile::remove(falso);
        c.hacer(falso);
        try {
            DescomprimirZip(falso, "01.MDB");
            ADD_FAILURE() << "restored";
        } catch (const ErrorNumerado& e) {
            EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(c.dice))) << e.descripcion().toStdString();
        }
        EXPECT_EQ(Bytes(RutaEnDatos("01.MDB")), empresaAntes);
        EXPECT_EQ(Bytes(RutaEnDatos("USUARIOS.MDB")), usuariosAntes);
        EXPECT_EQ(ficheros(), ficherosAntes);
        EXPECT_FALSE(QFile::exists(QDir(CarpetaDatos()).filePath("../USUARIOS.MDB")));
    }
}

TEST_F(CopiaEmpresa, ARestoreWhileAnotherHandleUsesTheFileChangesNothing)
{
    ArchivarEmpresa("01.MDB", archivo);
    empresa->insertar("Clientes", {{"Codigo", 12}, {"Razon Social", "Después de la copia"}});
    dao::Database otro = dao::Database::OpenDatabase("01.MDB");
    dao::Recordset rs = otro.OpenRecordset("Clientes", dao::dbOpenTable);
    try {
        DescomprimirZip(archivo, "01.MDB");
        ADD_FAILURE() << "the restore went through while the file was in use";
    } catch (const dao::ErrorDao& e) {
        EXPECT_EQ(e.numero(), dao::errEnUso);
    }
    rs.Close();
    otro.Close();
    EXPECT_EQ(clientes(), QStringList({"Ana Ruiz", "Después de la copia"}));
    EXPECT_FALSE(pruebas::HayFichero("01.MDB.restaurando"));
}

// Archives of a few kilobytes whose entry declares 2 GiB, restored by a
// process whose memory may grow by 256 MiB: the entry goes to its file a
// block at a time, so a start that is no database's stops the restore after
// its first bytes, and a database's start followed by less than was
// declared is found damaged; either way the company stays as it was.
TEST_F(CopiaEmpresa, AnEntryThatDeclaresGigabytesIsRefusedWithLittleMemory)
{
    pruebas::EjecutarEnProcesos(QStringLiteral("CopiaEmpresaHijo.DISABLED_RestoresCraftedArchivesWithItsMemoryHeld"),
                                {{{QStringLiteral("BRV_COPIA_HIJO"), QStringLiteral("1")}}});
}

class CopiaEmpresaHijo : public CopiaEmpresa {};

TEST_F(CopiaEmpresaHijo, DISABLED_RestoresCraftedArchivesWithItsMemoryHeld)
{
    if (qEnvironmentVariableIsEmpty("BRV_COPIA_HIJO"))
        GTEST_SKIP();
    ArchivarEmpresa("01.MDB", archivo);
    const QByteArray inicio = zip::LeerEntradaZip(archivo, "01.MDB").left(dao::Database::kBytesCabecera);
    const struct {
        const char* nombre;
        QByteArray bytes;
        const char* dice;
    } casos[] = {
        {"zeros", QByteArray(64 * 1024, '\0'),
         "el fichero 01.MDB que contiene no es una base de datos del programa"},
        {"a database's start, then zeros", inicio + QByteArray(64 * 1024, '\0'), "está dañada"},
    };
    std::vector<QString> bombas;
    for (const auto& c : casos) {
        const QString fichero = copias.filePath(QStringLiteral("bomba%1.MDB").arg(bombas.size()));
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        bombas.push_back(copias.filePath(QStringLiteral("bomba%1.ZIP").arg(bombas.size())));
        zip::CrearZip(bombas.back(), {{"01.MDB", fichero}});
        ASSERT_TRUE(pruebas::DeclararTamanoEntrada(bombas.back(), quint32(1) << 31));
    }
    BaseDatosEmpresaAbierta.Close();
    const QByteArray antes = Bytes(RutaEnDatos("01.MDB"));
    ASSERT_TRUE(pruebas::LimitarMemoria(qint64(256) << 20)) << "the memory of this process cannot be held";
    for (size_t i = 0; i < bombas.size(); ++i) {
        SCOPED_TRACE(casos[i].nombre);
        try {
            DescomprimirZip(bombas[i], "01.MDB");
            ADD_FAILURE() << "restored";
        } catch (const ErrorNumerado& e) {
            EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(casos[i].dice))) << e.descripcion().toStdString();
        } catch (const std::bad_alloc&) {
            ADD_FAILURE() << "the restore took more than 256 MiB";
        }
        EXPECT_EQ(Bytes(RutaEnDatos("01.MDB")), antes);
        EXPECT_FALSE(pruebas::HayFichero("01.MDB.restaurando"));
    }
}

} // namespace
