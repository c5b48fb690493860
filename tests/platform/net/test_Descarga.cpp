// Downloads over HTTPS: the file lands complete or not at all, redirects are
// followed, a missing file is a failure, plain HTTP is refused outside the
// tests' loopback seam, and a digest tells the file that was expected.

#include "apoyo/Entorno.h"
#include "apoyo/ServidorHttp.h"
#include "platform/net/Descarga.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace brv::net;

namespace {

// SHA-256 of "abc", the standard's own example.
const QString kHuellaAbc = QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same
// here; tests that care about the difference ask QFileInfo::exists.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening with WriteOnly truncates, so earlier content is gone, and the bytes reach the disk when
// f is destroyed on return. A failed ASSERT_TRUE leaves this helper only: the test is marked as
// failed, but the caller carries on. ASSERT_ macros also need a function returning void.
void escribir(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

class Descargas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loopback server speaks plain HTTP, which DescargarFichero refuses unless this switch
        // is on. It is set through a free function and not held by the fixture, so TearDown has to
        // turn it off again.
        PermitirHttpLocalEnPruebas(true);
        servidor.fichero("/programa.bin", "abc");
        servidor.redirigir("/ultimo", "/programa.bin");
        destino = carpeta.ruta("programa.bin");
    }
    // Also undoes whatever value a test left, as OnlyHttpsLeavesTheComputer sets the switch once
    // per case.
    void TearDown() override { PermitirHttpLocalEnPruebas(false); }

    // Each call gives a fresh request for a path of the loopback server, with the fixture's
    // destination and short time limits, so a test can change one field without touching the next
    // request.
    PeticionDescarga peticion(const QString& ruta)
    {
        PeticionDescarga p;
        p.url = QUrl(servidor.url(ruta));
        p.destino = destino;
        p.segundosConexion = 5;
        p.segundosSinAvance = 5;
        return p;
    }

    pruebas::ServidorHttp servidor;
    pruebas::CarpetaTemporal carpeta;
    QString destino;
};

struct CasoDescarga {
    const char* nombre;
    const char* ruta;
    bool descargado;
    int codigoHttp;
};

TEST_F(Descargas, AFileArrivesWholeOrTheOneBeforeStays)
{
    const CasoDescarga casos[] = {
        {"the file itself", "/programa.bin", true, 200},
        {"a redirect to it", "/ultimo", true, 200},
        {"a missing file", "/no-existe.bin", false, 404},
    };
    for (const CasoDescarga& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Written again in each round, because a successful case leaves "abc" behind. With known
        // old content, success must replace it and failure must keep it.
        escribir(destino, "anterior");
        const ResultadoDescarga r = DescargarFichero(peticion(c.ruta));
        EXPECT_EQ(r.descargado, c.descargado) << r.descripcion.toStdString();
        EXPECT_EQ(r.codigoHttp, c.codigoHttp);
        EXPECT_EQ(leer(destino), c.descargado ? QByteArray("abc") : QByteArray("anterior"));
        // The description is the reason for a failure, so it must be empty exactly when the file
        // was downloaded.
        EXPECT_EQ(r.descripcion.isEmpty(), c.descargado);
        EXPECT_FALSE(QFileInfo::exists(destino + ".descargando"));
    }
}

TEST_F(Descargas, ACancelledTransferLeavesNothingNew)
{
    escribir(destino, "anterior");
    // The progress callback returns whether to go on; false at its first call cancels the
    // transfer. The old content must survive, as after any other failure.
    const ResultadoDescarga r = DescargarFichero(peticion("/programa.bin"), [](qint64, qint64) { return false; });
    EXPECT_FALSE(r.descargado);
    EXPECT_EQ(leer(destino), QByteArray("anterior"));
    EXPECT_FALSE(QFileInfo::exists(destino + ".descargando"));
}

TEST_F(Descargas, OnlyHttpsLeavesTheComputer)
{
    struct Caso {
        const char* nombre;
        bool seam;
        QString url;
    };
    const Caso casos[] = {
        {"plain HTTP without the test seam", false, servidor.url("/programa.bin")},
        {"plain HTTP to a name rather than 127.0.0.1", true,
         QStringLiteral("http://localhost:%1/programa.bin").arg(servidor.puerto())},
        {"a file address", true, QUrl::fromLocalFile(destino).toString()},
        {"no address at all", true, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PermitirHttpLocalEnPruebas(c.seam);
        PeticionDescarga p = peticion("/programa.bin");
        p.url = QUrl(c.url);
        const ResultadoDescarga r = DescargarFichero(p);
        EXPECT_FALSE(r.descargado);
        EXPECT_TRUE(r.descripcion.contains("HTTPS")) << r.descripcion.toStdString();
    }
    // Counted over all the cases together: a refused address must not cause even one request.
    // Nothing was written to the destination beforehand, so its absence shows that no case created
    // it.
    EXPECT_EQ(servidor.peticiones(), 0);
    EXPECT_FALSE(QFileInfo::exists(destino));
}

TEST_F(Descargas, ARedirectToPlainHttpElsewhereIsNotFollowed)
{
    // The first request is allowed by the switch; it is the redirect's target, localhost by name,
    // that falls outside it. The address rule must therefore hold at each hop and not just for the
    // address asked for.
    servidor.redirigir("/fuera", "http://localhost:1/programa.bin");
    const ResultadoDescarga r = DescargarFichero(peticion("/fuera"));
    EXPECT_FALSE(r.descargado);
    EXPECT_FALSE(QFileInfo::exists(destino));
}

TEST(Huellas, TheDigestTellsTheExpectedFile)
{
    pruebas::CarpetaTemporal carpeta;
    const QString f = carpeta.ruta("p.bin");
    escribir(f, "abc");
    EXPECT_EQ(HuellaSha256(f), kHuellaAbc);
    struct Caso {
        const char* nombre;
        QString fichero;
        QString esperada;
        bool coincide;
    };
    // The digest begins with "b". Putting "c" there keeps 64 valid hex digits but names another
    // file, while "g" makes it no digest at all. An empty or 63-digit expectation must count as a
    // mismatch, never as nothing to check.
    const Caso casos[] = {
        {"the right digest", f, kHuellaAbc, true},
        {"the right digest in capitals, with blanks", f, "  " + kHuellaAbc.toUpper() + " ", true},
        {"another file's digest", f, QString(kHuellaAbc).replace(0, 1, "c"), false},
        {"no digest set", f, QString(), false},
        {"a digest cut short", f, kHuellaAbc.left(63), false},
        {"a digest with a letter that is no hex digit", f, QString(kHuellaAbc).replace(0, 1, "g"), false},
        {"a missing file", carpeta.ruta("no.bin"), kHuellaAbc, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(HuellaCoincide(c.fichero, c.esperada), c.coincide) << c.nombre;
}

TEST(Huellas, TheFileNameComesFromTheAddressesLastSegment)
{
    // The query is not part of the name, so "multi.exe?v=2" gives "multi.exe". An address ending
    // in a slash has no last segment and gives an empty name, which callers must be ready for.
    EXPECT_EQ(NombreFicheroDeUrl("https://soporte.example/descargas/asistencia.bin"), QString("asistencia.bin"));
    EXPECT_EQ(NombreFicheroDeUrl("https://soporte.example/descargas/multi.exe?v=2"), QString("multi.exe"));
    EXPECT_EQ(NombreFicheroDeUrl("https://soporte.example/"), QString());
}

} // namespace
