// Finding files by wildcard and opening targets with the desktop.

#include "apoyo/DialogosGuion.h"
#include "apoyo/Entorno.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

using namespace brv;

namespace {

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
    EXPECT_GE(reloj.elapsed(), 60);
}

class EjecutarShellTest : public pruebas::ConDialogos {};

TEST_F(EjecutarShellTest, DireccionesCorreoYFicheros)
{
    Receptor r;
    for (const char* esquema : {"http", "mailto", "file"})
        QDesktopServices::setUrlHandler(esquema, &r, "abrir");
    QFile f(RutaEnDatos("manual.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EjecutarShell("www.example.com", "open");
    EjecutarShell("mailto:salon@example.com", "open");
    EjecutarShell("manual.pdf", "open");
    EjecutarShell("no-existe.pdf", "open"); // nothing opens, and no message

    for (const char* esquema : {"http", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(esquema);
    ASSERT_EQ(r.abiertas.size(), 3);
    EXPECT_EQ(r.abiertas[0], QUrl("http://www.example.com"));
    EXPECT_EQ(r.abiertas[1], QUrl("mailto:salon@example.com"));
    EXPECT_EQ(r.abiertas[2], QUrl::fromLocalFile(RutaEnDatos("manual.pdf")));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

#include "test_UtilidadesSistema.moc"
