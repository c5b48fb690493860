// Finding files by wildcard and opening targets with the desktop.

#include "apoyo/DialogosGuion.h"
#include "apoyo/Entorno.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Checks the search for files by wildcard, a timed wait and the opening of files and addresses.
// For the opening, this object takes the place of the desktop: Qt calls its slot by name for each
// registered scheme, and the URLs collect in a list. The last test replaces the opener itself with
// a function that refuses each target, to check what the user is told.
class Receptor : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abiertas;
public slots:
    void abrir(const QUrl& url) { abiertas << url; }
};

} // namespace

TEST(UtilidadesSistema, BuscarFichero)
{
    pruebas::CarpetaTemporal carpeta;
    // "Listado B" is created before "Listado A", so finding A shows that the order of creation
    // does not decide. The result is the bare file name, and upper or lower case in the pattern
    // makes no difference.
    for (const char* n : {"Listado B.lst", "Listado A.lst", "otro.txt"}) {
        QFile f(carpeta.ruta(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(BuscarFichero(carpeta.ruta("*.lst")), "Listado A.lst");
    EXPECT_EQ(BuscarFichero(carpeta.ruta("*.LST")), "Listado A.lst");
    EXPECT_EQ(BuscarFichero(carpeta.ruta("otro.???")), "otro.txt");
    EXPECT_EQ(BuscarFichero(carpeta.ruta("*.doc")), "");
    EXPECT_EQ(BuscarFichero(carpeta.ruta("no/hay/*.lst")), "");
}

TEST(UtilidadesSistema, EsperarDetieneElTiempoPedido)
{
    QElapsedTimer reloj;
    reloj.start();
    Esperar(60);
    // There is no upper limit, because a busy machine may wake the program later.
    EXPECT_GE(reloj.elapsed(), 60);
}

class EjecutarShellTest : public pruebas::ConDialogos {};

TEST_F(EjecutarShellTest, DireccionesCorreoYFicheros)
{
    Receptor r;
    for (const char* esquema : {"http", "mailto", "file"})
        QDesktopServices::setUrlHandler(esquema, &r, "abrir");
    // The file must exist in the data folder: "manual.pdf" is a relative name that is resolved
    // there, and a missing file is reported instead of opened.
    QFile f(RutaEnDatos("manual.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EjecutarShell("www.example.com", "open");
    EjecutarShell("mailto:salon@example.com", "open");
    EjecutarShell("manual.pdf", "open");
    EXPECT_TRUE(dialogos().preguntas().empty());
    dialogos().responder(Respuesta::Aceptar);
    EjecutarShell("no-existe.pdf", "open"); // nothing opens: said

    // The handlers are registered for the whole process and point to a local object, so they are
    // removed before it is destroyed.
    for (const char* esquema : {"http", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(esquema);
    // Three URLs for four calls: the missing file never reached the handler.
    ASSERT_EQ(r.abiertas.size(), 3);
    EXPECT_EQ(r.abiertas[0], QUrl("http://www.example.com"));
    EXPECT_EQ(r.abiertas[1], QUrl("mailto:salon@example.com"));
    EXPECT_EQ(r.abiertas[2], QUrl::fromLocalFile(RutaEnDatos("manual.pdf")));
    EXPECT_EQ(dialogos().textos(), QStringList{"No existe el fichero:\n" + QDir::toNativeSeparators(RutaEnDatos("no-existe.pdf"))});
}

// When no program of the system opens what was asked, the user is told
// where a written file is, so it can be found and opened by hand.
TEST_F(EjecutarShellTest, WhenNothingOpensATargetTheUserIsToldWhereTheFileIs)
{
    QFile f(RutaEnDatos("Impresiones/Vista previa.pdf"));
    // The folder has to exist before the file is opened for writing, which does not create it.
    QDir().mkpath(RutaEnDatos("Impresiones"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QStringList pedidos;
    // Returning false means that nothing opened the target.
    FijarEjecutarShell([&pedidos](const QString& destino, const QString& verbo) {
        pedidos << verbo + ": " + destino;
        return false;
    });
    // The full path and the relative one must give the same text with the full path; an address
    // has no file to point to and gets a text of its own.
    const struct {
        QString destino;
        QString texto;
    } casos[] = {
        {RutaEnDatos("Impresiones/Vista previa.pdf"),
         "Ningún programa del sistema ha abierto el fichero. Está guardado en:\n" +
             QDir::toNativeSeparators(RutaEnDatos("Impresiones/Vista previa.pdf"))},
        {"Impresiones/Vista previa.pdf",
         "Ningún programa del sistema ha abierto el fichero. Está guardado en:\n" +
             QDir::toNativeSeparators(RutaEnDatos("Impresiones/Vista previa.pdf"))},
        {"www.example.com", "No se ha podido abrir «www.example.com»: ningún programa del sistema lo abre."},
        {"", "No hay ningún fichero ni dirección que abrir."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.destino.toStdString());
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        EjecutarShell(c.destino, "open");
        EXPECT_EQ(dialogos().textos(), QStringList{c.texto});
    }
    // The function holds a reference to the local list, so it is removed before the test ends.
    FijarEjecutarShell({});
    // The empty target is counted too: it reaches the opener like the other three.
    EXPECT_EQ(pedidos.size(), 4);
}

#include "test_UtilidadesSistema.moc"
