// An entry taken out of an archive a block at a time: into a file that
// ends up byte for byte the entry, its start checked before the rest is
// taken, and refused with no file left behind when its start is refused,
// when it declares or yields more than the bound, or when it yields less
// than it declares; read into memory under a bound the same way.

#include "apoyo/ZipAMano.h"
#include "platform/Errores.h"
#include "platform/zip/Zip.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace brv;

namespace {

class EntradaZip : public ::testing::Test {
protected:
    // An archive at `nombre` holding `bytes` as the entry "01.MDB".
    QString archivo(const QString& nombre, const QByteArray& bytes)
    {
        const QString fichero = dir.filePath(nombre + QStringLiteral(".dat"));
        QFile f(fichero);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const QString zip = dir.filePath(nombre + QStringLiteral(".zip"));
        zip::CrearZip(zip, {{QStringLiteral("01.MDB"), fichero}});
        return zip;
    }
    QByteArray leer(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

constexpr qint64 kMiB = 1 << 20;

TEST_F(EntradaZip, SeExtraeEnteraOSeRechazaSinDejarFichero)
{
    const QByteArray tresMegas(3 * kMiB, 'x');
    const QByteArray corta("SQLite"); // shorter than the start that is checked
    struct Caso {
        const char* que;
        QByteArray bytes;
        qint64 maximo;
        qint64 declarado; // what the archive says the entry holds; -1 as it is
        bool aceptarInicio;
        const char* dice; // the refusal; empty: extracted
    };
    const Caso casos[] = {
        {"exactly the bound", tresMegas, 3 * kMiB, -1, true, ""},
        {"shorter than its start", corta, kMiB, -1, true, ""},
        {"declares more than the bound", tresMegas, kMiB, -1, true, "demasiado grande"},
        {"declares less and yields more than the bound", tresMegas, kMiB, kMiB / 2, true, "demasiado grande"},
        {"declares 2 GiB and holds 3 MiB", tresMegas, qint64(4) << 30, qint64(2) << 30, true, "está dañada"},
        {"its start refused", tresMegas, 4 * kMiB, -1, false, "no empieza bien"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const QString zip = archivo(QStringLiteral("caso%1").arg(&c - casos), c.bytes);
        if (c.declarado >= 0)
            ASSERT_TRUE(pruebas::DeclararTamanoEntrada(zip, quint32(c.declarado)));
        const QString destino = dir.filePath(QStringLiteral("destino"));
        {
            QFile antes(destino); // a file of that name is replaced, or gone after a refusal
            ASSERT_TRUE(antes.open(QIODevice::WriteOnly));
            antes.write("antes");
        }
        zip::LimitesExtraccion l;
        l.maximo = c.maximo;
        l.motivoExceso = QStringLiteral("La entrada es demasiado grande");
        l.bytesInicio = 16;
        QByteArray inicio;
        l.comprobarInicio = [&](const QByteArray& b) {
            inicio = b;
            if (!c.aceptarInicio)
                throw ErrorNumerado(3343, QStringLiteral("La entrada no empieza bien"));
        };
        try {
            zip::ExtraerEntradaZip(zip, QStringLiteral("01.MDB"), destino, l);
            EXPECT_EQ(*c.dice, '\0') << "extracted";
            EXPECT_EQ(leer(destino), c.bytes);
            EXPECT_EQ(inicio, c.bytes.left(16));
        } catch (const ErrorNumerado& e) {
            EXPECT_TRUE(*c.dice && e.descripcion().contains(QString::fromUtf8(c.dice))) << e.descripcion().toStdString();
            EXPECT_FALSE(QFile::exists(destino));
        }
    }
}

TEST_F(EntradaZip, SeLeeEnMemoriaHastaSuLimite)
{
    const QByteArray dosMegas(2 * kMiB, 'y');
    const QString zip = archivo(QStringLiteral("memoria"), dosMegas);
    EXPECT_EQ(zip::LeerEntradaZip(zip, QStringLiteral("01.MDB")), dosMegas);
    EXPECT_EQ(zip::LeerEntradaZip(zip, QStringLiteral("01.MDB"), 2 * kMiB), dosMegas);
    try {
        zip::LeerEntradaZip(zip, QStringLiteral("01.MDB"), kMiB);
        ADD_FAILURE() << "read past its bound";
    } catch (const ErrorNumerado& e) {
        EXPECT_TRUE(e.descripcion().contains(QStringLiteral("ocupa más de 1 MB"))) << e.descripcion().toStdString();
    }
}

} // namespace
