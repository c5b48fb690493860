// A data folder on a network share: which file system types lie on the
// network, and a file opened in a folder of such a type (through the seam
// that names the type) keeping a rollback journal and no memory map, while
// a folder on this machine keeps the write-ahead log and the map; a file
// that was in write-ahead mode leaves it when it is opened from a share.

#include "apoyo/Entorno.h"
#include "platform/dao/Dao.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

TEST(CarpetaEnRed, TheNetworkFileSystemsAreToldFromTheLocalOnes)
{
    struct Caso {
        const char* tipo;
        bool enRed;
    };
    const Caso casos[] = {
        {"nfs", true},        {"nfs4", true},        {"cifs", true},         {"smb2", true},
        {"smbfs", true},      {"SMB3", true},        {"9p", true},           {"fuse.sshfs", true},
        {"fuse.gvfsd-fuse", true}, {"fuse.rclone", true}, {"remote", true},  {"afpfs", true},
        {"ext4", false},      {"btrfs", false},      {"tmpfs", false},       {"overlay", false},
        {"fuseblk", false},   {"fuse.gocryptfs", false}, {"NTFS", false},     {"", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(dao::SistemaFicherosEnRed(QString::fromLatin1(c.tipo)), c.enRed) << c.tipo;
    // This machine's temporary folder is no share.
    pruebas::CarpetaTemporal aqui;
    const QString tipo = dao::TipoSistemaFicheros(aqui.ruta());
    EXPECT_FALSE(tipo.isEmpty());
    EXPECT_FALSE(dao::SistemaFicherosEnRed(tipo)) << tipo.toStdString();
}

class AbrirEnCarpeta : public ::testing::Test {
protected:
    void TearDown() override { dao::FijarTipoSistemaFicheros({}); }
    // The journal the file's header names: 1 a rollback journal, 2 the write-ahead log.
    int modoEnCabecera() const
    {
        QFile f(ruta);
        const QByteArray cabecera = f.open(QIODevice::ReadOnly) ? f.read(20) : QByteArray();
        return cabecera.size() == 20 ? int(quint8(cabecera.at(18))) : 0;
    }
    // Whether this process maps the file into its memory (Linux tells it).
    bool mapeado() const
    {
        QFile mapas(QStringLiteral("/proc/self/maps"));
        return mapas.open(QIODevice::ReadOnly) && mapas.readAll().contains(QFile::encodeName(ruta));
    }
    pruebas::CarpetaTemporal carpeta;
    QString ruta = carpeta.ruta(QStringLiteral("01.MDB"));
};

TEST_F(AbrirEnCarpeta, OnAShareTheFileKeepsARollbackJournalAndNoMemoryMap)
{
    struct Caso {
        const char* tipo;
        bool enRed;
    };
    for (const Caso& c : {Caso{"ext4", false}, Caso{"nfs4", true}, Caso{"fuse.sshfs", true}, Caso{"btrfs", false}}) {
        SCOPED_TRACE(c.tipo);
        QStringList carpetas;
        dao::FijarTipoSistemaFicheros([&carpetas, &c](const QString& carpeta) {
            carpetas << carpeta;
            return QString::fromLatin1(c.tipo);
        });
        {
            // Made in write-ahead mode on this machine the first time; opened
            // from the share afterwards, it leaves that mode.
            const bool nueva = !QFile::exists(ruta);
            dao::Database bd = nueva ? dao::Database::CreateDatabase(ruta) : dao::Database::OpenDatabase(ruta);
            if (nueva)
                bd.Execute("CREATE TABLE [Clientes] ([Codigo] long, [Nombre] text(20))");
            bd.Execute("INSERT INTO [Clientes] VALUES (1, 'GARCÍA')");
            dao::Recordset rs = bd.OpenRecordset("SELECT [Nombre] FROM [Clientes]");
            EXPECT_EQ(rs("Nombre").toString(), QStringLiteral("GARCÍA"));
            EXPECT_EQ(modoEnCabecera(), c.enRed ? 1 : 2);
            EXPECT_EQ(QFile::exists(ruta + "-wal"), !c.enRed);
            EXPECT_EQ(QFile::exists(ruta + "-shm"), !c.enRed);
#ifdef Q_OS_LINUX
            EXPECT_EQ(mapeado(), !c.enRed);
#endif
            rs.Close();
            bd.Close();
        }
        EXPECT_TRUE(carpetas.contains(carpeta.ruta())) << "the folder of the file is the one asked";
    }
}

} // namespace
