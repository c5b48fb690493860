// The splash and about windows and the painted tab backgrounds, offscreen.

#include "apoyo/DialogosGuion.h"
#include "apoyo/ServidorHttp.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "platform/Errores.h"
#include "shell/ApoyoShell.h"
#include "shell/DialogoDescarga.h"
#include "shell/guardainet.h"
#include "shell/frmAcercaFinal.h"
#include "shell/frmInicio.h"
#include "shell/modInicio.h"
#include "shell/modRutinasSSTab.h"
#include "ui/TobrelButton.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace brv;
using pruebas::AjusteTemporal;

namespace {

// Tests that touch the settings, the data folder or the errors flag share this fixture, whose
// teardown undoes what they leave behind, so that no case starts from the state of another.
class VentanasInicio : public pruebas::ConShell {
protected:
    void TearDown() override
    {
        IgnorarErrores = false;
        // Removing a file that does not exist just returns false, so tests that never wrote a
        // picture can share this teardown.
        QFile::remove(RutaEnDatos("inicio.png"));
        QFile::remove(RutaEnDatos("roto.png"));
        ConShell::TearDown();
    }
};

TEST_F(VentanasInicio, TheSplashShowsTheVersionAndClosesOnAClickAKeyOrItsTimer)
{
    struct Caso {
        const char* nombre;
        // Runs while the splash is inside exec(), and has to bring that call to its end; otherwise
        // the test would hang.
        std::function<void(frmInicio&)> cerrar;
    };
    // The timer case shortens the interval to 10 ms, so the test need not wait the five seconds
    // checked below.
    const Caso casos[] = {
        {"a click", [](frmInicio& v) { QTest::mouseClick(&v, Qt::LeftButton); }},
        {"a character key", [](frmInicio& v) { QTest::keyClick(&v, Qt::Key_A); }},
        {"the timer's tick", [](frmInicio& v) { v.Timer1->setInterval(10); v.Timer1->start(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmInicio v;
        v.Form_Load();
        EXPECT_EQ(v.lblVersion->text(), TextoVersionInicio(VersionActual()));
        EXPECT_TRUE(v.windowTitle().isEmpty());
        EXPECT_TRUE(v.TienePicture());
        EXPECT_TRUE(v.Timer1->isActive());
        EXPECT_EQ(v.Timer1->interval(), 5000);
        // exec() blocks, so the closing action is queued beforehand and runs once the dialog's own
        // event loop turns. With v as context, the call is dropped if the window is destroyed
        // first.
        QTimer::singleShot(0, &v, [&] { c.cerrar(v); });
        v.exec();
        EXPECT_FALSE(v.isVisible());
        EXPECT_FALSE(v.Timer1->isActive()); // no later tick
    }
}

TEST_F(VentanasInicio, TheStartPictureSettingChoosesThePicture)
{
    QImage roja(20, 10, QImage::Format_RGB32);
    roja.fill(Qt::red);
    ASSERT_TRUE(roja.save(RutaEnDatos("inicio.png")));
    QFile roto(RutaEnDatos("roto.png"));
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    // The file exists but cannot be decoded as an image, which sets this case apart from the
    // missing file.
    roto.write("esto no es una imagen");
    roto.close();
    struct Caso {
        const char* nombre;
        const char* grafico;
        const char* oern;
        // Compared only when falla is false, because a Form_Load that throws leaves no loaded
        // window to ask.
        bool picture;
        bool falla;
    };
    const Caso casos[] = {
        {"an existing picture", "inicio.png", "", true, false},
        {"a missing file: no picture, no message", "no-existe.png", "", false, false},
        {"a file that is no picture ends the start", "roto.png", "", false, true},
        {"the same with errors ignored: logged, the splash goes on", "roto.png", "1", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both settings have to be in place before Form_Load runs, and they stay in scope until
        // the end of the iteration.
        AjusteTemporal g("Instalación", "GraficoInicio", c.grafico);
        AjusteTemporal o("Opciones", "OERN", c.oern);
        // A log left by an earlier case would spoil the existence check below.
        QFile::remove(RutaEnDatos("LOG"));
        frmInicio v;
        bool fallo = false;
        try {
            v.Form_Load();
        } catch (const ErrorNumerado& e) {
            fallo = true;
            EXPECT_EQ(e.numero(), 481);
        }
        // Compared after the try block, so a missing exception fails the test just as an
        // unexpected one does.
        EXPECT_EQ(fallo, c.falla);
        if (!c.falla)
            EXPECT_EQ(v.TienePicture(), c.picture);
        QFile log(RutaEnDatos("LOG"));
        EXPECT_EQ(log.exists(), *c.oern == '1');
        if (*c.oern == '1' && log.open(QIODevice::ReadOnly))
            EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("roto.png"));
    }
}

TEST_F(VentanasInicio, TheAboutBoxTellsTitleVersionContactAndSystem)
{
    AjusteTemporal d("Instalación", "DireccionProveedor", "Calle Mayor 1, Donostia");
    AjusteTemporal t("Instalación", "ContactoProveedor", "Tlf 943 000 000 - soporte@proveedor.example");
    frmAcercaFinal v;
    v.Form_Load();
    EXPECT_EQ(v.windowTitle(), QString("Acerca de ") + TituloAplicacion());
    EXPECT_EQ(v.lblVersion->text(), TextoVersionAcerca(VersionActual()));
    EXPECT_TRUE(v.lblVersion->text().endsWith('.'));
    EXPECT_EQ(v.Text1->text(), QString("Calle Mayor 1, Donostia"));
    // The window has not been shown yet, so isVisible() would be false for every child;
    // isVisibleTo() tells whether the label would appear once its parent does.
    EXPECT_FALSE(v.Label1->isVisibleTo(&v)); // no web site set: no empty line
    EXPECT_TRUE(v.lblSistema->text().contains(QSysInfo::kernelType()));
    EXPECT_FALSE(v.lblDescription->text().isEmpty());
    QTimer::singleShot(0, &v, [&] { v.cmdSalir->click(); });
    EXPECT_EQ(v.exec(), int(QDialog::Accepted));
}

TEST_F(VentanasInicio, ADownloadWithItsProgressWindowArrivesAndCanBeCancelled)
{
    pruebas::ServidorHttp servidor;
    servidor.fichero("/multi.bin", QByteArray(200000, 'x'));
    net::PermitirHttpLocalEnPruebas(true);
    // The setting outlives the test, so the former executor is kept and put back at the end. The
    // checks in between are EXPECT, not ASSERT, so a failed one does not skip that restoring.
    const EjecutorDescarga anterior = FijarEjecutorDescarga({});
    InstalarDialogoDescarga();
    net::PeticionDescarga p;
    p.url = QUrl(servidor.url("/multi.bin"));
    p.destino = RutaEnDatos("multi.bin");
    const net::ResultadoDescarga r = DescargarConAvance(p, "Descargando...");
    EXPECT_TRUE(r.descargado) << r.descripcion.toStdString();
    EXPECT_EQ(QFileInfo(p.destino).size(), 200000);
    // Without this the file of the first download would still be there when the cancelled one is
    // checked for leaving nothing.
    QFile::remove(p.destino);
    // "Cancelar" on the progress window stops the transfer: nothing is kept.
    QTimer::singleShot(0, [] {
        // The progress window is created inside DescargarConAvance and never handed to the test,
        // so it is looked up among the top-level widgets while that call is running.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(w))
                if (auto* boton = w->findChild<QPushButton*>())
                    boton->click();
    });
    // One mebibyte with a pause between chunks keeps the transfer going long enough for the click
    // to land in the middle of it.
    servidor.fichero("/multi.bin", QByteArray(1 << 20, 'x'));
    servidor.pausaEntreTrozos(20);
    const net::ResultadoDescarga cancelada = DescargarConAvance(p, "Descargando...");
    EXPECT_FALSE(cancelada.descargado);
    EXPECT_FALSE(QFileInfo::exists(p.destino));
    FijarEjecutorDescarga(anterior);
    net::PermitirHttpLocalEnPruebas(false);
}

// ---- Painted tab backgrounds ----------------------------------------------------

// A tab control with a button on its page, shown offscreen.
struct Pestanas {
    QTabWidget tab;
    // Not owned here: the button belongs to its page, and addTab gives the page to the tab
    // control, which deletes both.
    QPushButton* boton;
    Pestanas()
    {
        auto* pagina = new QWidget;
        boton = new QPushButton("Artículo", pagina);
        boton->setGeometry(10, 10, 120, 60);
        tab.addTab(pagina, "Champús");
        tab.addTab(new QWidget, "Tintes");
        tab.resize(400, 300);
        tab.show();
    }
    // Takes a point in the tab control's coordinates, so callers map from a page or button first.
    // grab() renders the control with its children, hence the pixel is what a user would see.
    QColor color(QPoint p) { return tab.grab().toImage().pixelColor(p); }
};

TEST(PestanasPintadas, ASolidFillColoursThePagesAndLeavesTheControlsOnThem)
{
    Pestanas p;
    AsignarEstiloSSTab(&p.tab, 0);
    // The lowest byte is red: 0xC0 gives 192, and the next two, 0xFF each, give green and blue.
    AsignarColorSSTab(&p.tab, 0x00FFFFC0u); // red 192, green 255, blue 255
    SubclasificarSSTab(&p.tab);
    QApplication::processEvents();
    // The button covers x 10 to 130 and y 10 to 70 of the page, so (300, 200) is bare background,
    // while (60, 30) on the button falls inside it.
    const QPoint enPagina = p.tab.currentWidget()->mapTo(&p.tab, QPoint(300, 200));
    EXPECT_EQ(p.color(enPagina), QColor(192, 255, 255));
    const QPoint enBoton = p.boton->mapTo(&p.tab, QPoint(60, 30));
    EXPECT_NE(p.color(enBoton), QColor(192, 255, 255));
    // A later change of the setting shows at once.
    AsignarColorSSTab(&p.tab, 0x00FFFFFFu);
    QApplication::processEvents();
    EXPECT_EQ(p.color(enPagina), QColor(255, 255, 255));
}

TEST(PestanasPintadas, InstalledOnceAndASystemColourIsTakenAsItIsNow)
{
    Pestanas p;
    SubclasificarSSTab(&p.tab);
    // The second call must add nothing: the watcher is counted by object name among the direct
    // children.
    SubclasificarSSTab(&p.tab);
    EXPECT_EQ(p.tab.findChildren<QObject*>("VigilanteSSTab", Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(p.tab.property("Hooked").toInt(), -1);

    QPalette paleta = p.tab.palette();
    // Three different channel values, so that a swapped red and blue would show.
    paleta.setColor(QPalette::Button, QColor(10, 20, 30));
    p.tab.setPalette(paleta);
    // The high bit marks a system colour index instead of an RGB value. It is resolved on
    // assignment, here to 10 + 5120 + 1966080 = 1971210, and the later palette change does not
    // move the stored number.
    AsignarColorSSTab(&p.tab, 0x8000000Fu); // the button face
    EXPECT_EQ(p.tab.property("MySolidColor").toUInt(), 10u + 20u * 256u + 30u * 65536u);
    paleta.setColor(QPalette::Button, QColor(200, 200, 200));
    p.tab.setPalette(paleta);
    EXPECT_EQ(p.tab.property("MySolidColor").toUInt(), 10u + 20u * 256u + 30u * 65536u);
}

TEST(PestanasPintadas, ThePulseRunsUpAndDownByItsStep)
{
    FundidoSSTab f;
    QList<int> niveles;
    // Thirty steps reach past the top: 25 rising to 250, the capped 255, and four falling to 215.
    for (int i = 0; i < 30; ++i) {
        f = AvanzarFundido(f, 10);
        niveles << f.nivel;
    }
    // 10, 20 ... 250, then 255 (capped), 245 ... 5, 0 (floored), 10.
    QList<int> esperados;
    for (int n = 10; n <= 250; n += 10)
        esperados << n;
    esperados << 255 << 245 << 235 << 225 << 215;
    EXPECT_EQ(niveles, esperados);
    // Starts near the bottom and falling: 5 - 10 is floored to 0 and the direction turns, so the
    // next step gives 10.
    FundidoSSTab bajando{5, false};
    bajando = AvanzarFundido(bajando, 10);
    EXPECT_EQ(bajando.nivel, 0);
    EXPECT_TRUE(bajando.subiendo);
    EXPECT_EQ(AvanzarFundido(bajando, 10).nivel, 10);
}

TEST(PestanasPintadas, BrighteningRaisesRedAndGreenByTheLevelAndBlueByItsShare)
{
    struct Caso {
        const char* nombre;
        std::uint32_t color;
        int nivel;
        std::uint32_t esperado;
    };
    // Each channel is capped on its own. In the second case red would be 300, and without the cap
    // it would carry into the green byte.
    const Caso casos[] = {
        // R 100 + 96, G 50 + 96, B 96 + 96 * 96 / 192 = 144.
        {"within range", 100u + 50u * 256u + 96u * 65536u, 96, 196u + 146u * 256u + 144u * 65536u},
        // R 200 + 100 capped, G 0 + 100, B 250 + 130 capped.
        {"capped at 255", 200u + 0u * 256u + 250u * 65536u, 100, 255u + 100u * 256u + 255u * 65536u},
        {"level 0 leaves it", 1u + 2u * 256u + 3u * 65536u, 0, 1u + 2u * 256u + 3u * 65536u},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(AclararColorSSTab(c.color, c.nivel), c.esperado) << c.nombre;
}

TEST(PestanasPintadas, AStyleOutsideTheFourLeavesTheControlPlain)
{
    Pestanas p;
    AsignarEstiloSSTab(&p.tab, 7);
    SubclasificarSSTab(&p.tab);
    EXPECT_TRUE(p.tab.styleSheet().isEmpty());
    // The control is already hooked, so changing the style and the properties must rebuild the
    // sheet with no second SubclasificarSSTab call. It is read without processing events, so the
    // rebuild has to happen within these calls.
    AsignarEstiloSSTab(&p.tab, 2);
    p.tab.setProperty("MyGradientColor1", 0x000000FFu);
    p.tab.setProperty("MyGradientColor2", 0x00FF0000u);
    // Direction 1 runs from top to bottom: x stays at 0 while y goes from 0 to 1, with the first
    // colour at the top.
    p.tab.setProperty("MyGradientDir", 1);
    EXPECT_TRUE(p.tab.styleSheet().contains("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(255, 0, 0), "
                                            "stop:1 rgb(0, 0, 255))"));
}

} // namespace
