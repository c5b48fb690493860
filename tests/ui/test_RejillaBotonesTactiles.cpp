// The touch button grid on a tab control, offscreen: every button of a long
// list reached by touching the arrows, a smaller second load, the look of a
// painted button (caption of its own, pictures that load, are missing or are
// no pictures), the arrow's pressed look, and a load asked for during a load.

#include "apoyo/DialogosGuion.h"
#include "ui/RejillaBotonesTactiles.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

using namespace brv;

namespace {

std::vector<AspectoBotonTactil> Lista(int n, const QString& prefijo = QStringLiteral("A"))
{
    std::vector<AspectoBotonTactil> v;
    for (int k = 1; k <= n; ++k) {
        AspectoBotonTactil a;
        a.etiqueta = prefijo + QString::number(k);
        a.texto = QStringLiteral("Artículo ") + QString::number(k);
        v.push_back(a);
    }
    return v;
}

class RejillaTactil : public pruebas::ConDialogos {
protected:
    // A tab control of `paginas` pages, as the ticket screen builds it.
    void Crear(const GeometriaRejillaTactil& g, int paginas)
    {
        pestanas = std::make_unique<QTabWidget>();
        pestanas->resize(800, 600);
        for (int i = 0; i < paginas; ++i)
            pestanas->addTab(new QWidget, QString::number(i + 1));
        pestanas->show();
        rejilla = std::make_unique<RejillaBotonesTactiles>(pestanas.get(), g, QStringLiteral("btnX"),
                                                           QStringLiteral("btnSig"), QStringLiteral("btnAnt"));
    }
    // The tags of the buttons shown on the page on view.
    std::vector<QString> EnPagina() const
    {
        std::vector<QString> tags;
        for (BotonTactil* b : pestanas->currentWidget()->findChildren<BotonTactil*>())
            if (!b->isHidden() && b->objectName().startsWith(QLatin1String("btnX")))
                tags.push_back(b->Tag());
        return tags;
    }
    // Touches a cell as a finger does.
    static void Tocar(BotonTactil* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }

    // Walks the pages with the "Siguiente" cells, collecting every tag shown.
    std::set<QString> RecorrerConFlechas()
    {
        std::set<QString> vistos;
        for (;;) {
            for (const QString& t : EnPagina())
                vistos.insert(t);
            const int pagina = pestanas->currentIndex();
            BotonTactil* siguiente = rejilla->FlechaSiguiente(pagina);
            if (!siguiente || siguiente->isHidden())
                return vistos;
            Tocar(siguiente);
            if (!QTest::qWaitFor([&] { return pestanas->currentIndex() == pagina + 1; }, 1000))
                return vistos;
        }
    }

    std::unique_ptr<QTabWidget> pestanas;
    std::unique_ptr<RejillaBotonesTactiles> rejilla;
};

TEST_F(RejillaTactil, FourHundredArticlesAreAllReachedWithTheArrows)
{
    Crear(kRejillaArticulos, 13);
    ASSERT_TRUE(rejilla->Cargar([] { return Lista(400); }));
    EXPECT_EQ(pestanas->count(), 16);
    EXPECT_EQ(pestanas->currentIndex(), 0);
    const std::set<QString> vistos = RecorrerConFlechas();
    EXPECT_EQ(vistos.size(), 400u);
    EXPECT_EQ(pestanas->currentIndex(), 15);
    // The last page has a way back and no way on.
    ASSERT_NE(rejilla->FlechaAnterior(15), nullptr);
    EXPECT_FALSE(rejilla->FlechaAnterior(15)->isHidden());
    EXPECT_EQ(rejilla->FlechaSiguiente(15), nullptr);
    // Button 340 has its own cell on the fourteenth page, not over button 314's.
    EXPECT_EQ(rejilla->Boton(340)->parentWidget(), pestanas->widget(13));
    EXPECT_EQ(rejilla->Boton(340)->geometry(), rejilla->CajaPixeles(0, 2));
    EXPECT_EQ(rejilla->Boton(340)->objectName(), QStringLiteral("btnX340"));
}

TEST_F(RejillaTactil, EightyFamiliesAreAllReachedWithTheArrows)
{
    Crear(kRejillaFamilias, 7);
    ASSERT_TRUE(rejilla->Cargar([] { return Lista(80, QStringLiteral("F")); }));
    EXPECT_EQ(pestanas->count(), 8);
    EXPECT_EQ(RecorrerConFlechas().size(), 80u);
    // Going back with "Anterior" from page 1 shows page 0 again.
    pestanas->setCurrentIndex(1);
    Tocar(rejilla->FlechaAnterior(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pestanas->currentIndex() == 0; }, 1000));
}

TEST_F(RejillaTactil, ArrowsAppearOnlyWhenAButtonLiesBeyondThePage)
{
    Crear(kRejillaArticulos, 13);
    rejilla->Cargar([] { return Lista(27); });
    EXPECT_EQ(rejilla->FlechaSiguiente(0), nullptr);
    rejilla->Cargar([] { return Lista(28); });
    ASSERT_NE(rejilla->FlechaSiguiente(0), nullptr);
    EXPECT_FALSE(rejilla->FlechaSiguiente(0)->isHidden());
    EXPECT_EQ(rejilla->FlechaSiguiente(0)->geometry(), rejilla->CajaPixeles(3, 7));
    EXPECT_EQ(rejilla->FlechaSiguiente(0)->Tag(), QStringLiteral("Siguiente"));
    EXPECT_EQ(rejilla->FlechaAnterior(1)->geometry(), rejilla->CajaPixeles(0, 1));
    EXPECT_EQ(rejilla->FlechaAnterior(1)->objectName(), QStringLiteral("btnAnt01"));
    EXPECT_EQ(rejilla->Boton(28)->geometry(), rejilla->CajaPixeles(0, 2));
    EXPECT_EQ(rejilla->Boton(28)->parentWidget(), pestanas->widget(1));
}

TEST_F(RejillaTactil, ASmallerLoadHidesTheRestAndStartsOnThefirstPage)
{
    Crear(kRejillaArticulos, 13);
    rejilla->Cargar([] { return Lista(60); });
    BotonTactil* boton5 = rejilla->Boton(5);
    pestanas->setCurrentIndex(2);
    rejilla->Cargar([] { return Lista(10, QStringLiteral("B")); });
    EXPECT_EQ(pestanas->currentIndex(), 0);
    EXPECT_EQ(rejilla->Mostrados(), 10);
    // The same button is reused for the new article.
    EXPECT_EQ(rejilla->Boton(5), boton5);
    EXPECT_EQ(boton5->Tag(), QStringLiteral("B5"));
    EXPECT_FALSE(boton5->isHidden());
    EXPECT_TRUE(rejilla->Boton(11)->isHidden());
    EXPECT_TRUE(rejilla->Boton(60)->isHidden());
    EXPECT_TRUE(rejilla->FlechaSiguiente(0)->isHidden());
    EXPECT_TRUE(rejilla->FlechaAnterior(2)->isHidden());
}

// A read that fails is told and shows no button, never a list that looks
// merely empty.
TEST_F(RejillaTactil, AFailedReadIsToldAndShowsNoButton)
{
    Crear(kRejillaArticulos, 13);
    rejilla->Cargar([] { return Lista(30); });
    pestanas->setCurrentIndex(1);
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_TRUE(rejilla->Cargar([]() -> std::vector<AspectoBotonTactil> { throw std::runtime_error("sin tabla"); }));
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].contains(QStringLiteral("sin tabla"))) << dialogos().textos()[0].toStdString();
    EXPECT_EQ(rejilla->Mostrados(), 0);
    EXPECT_TRUE(rejilla->Boton(1)->isHidden());
    EXPECT_TRUE(rejilla->FlechaSiguiente(0)->isHidden());
    EXPECT_EQ(pestanas->currentIndex(), 0);
}

TEST_F(RejillaTactil, ALoadAskedForDuringALoadIsNotStartedOnTopOfIt)
{
    Crear(kRejillaArticulos, 13);
    rejilla->Cargar([] { return Lista(5); });
    QSignalSpy pulsados(rejilla.get(), &RejillaBotonesTactiles::Pulsado);
    bool segunda = true;
    ASSERT_TRUE(rejilla->Cargar([&] {
        // A touch on a family while this one reads: refused, and a touch on
        // an article of the grid being rebuilt is not handed on.
        segunda = rejilla->Cargar([] { return Lista(50, QStringLiteral("Z")); });
        emit rejilla->Boton(1)->Pulsado();
        return Lista(30, QStringLiteral("C"));
    }));
    EXPECT_FALSE(segunda);
    EXPECT_EQ(pulsados.count(), 0);
    EXPECT_EQ(rejilla->Mostrados(), 30);
    EXPECT_EQ(rejilla->Boton(30)->Tag(), QStringLiteral("C30"));
    EXPECT_EQ(rejilla->Boton(31), nullptr);
    // Once done, a touch hands the article on.
    Tocar(rejilla->Boton(3));
    ASSERT_EQ(pulsados.count(), 1);
    EXPECT_EQ(pulsados.at(0).at(0).toString(), QStringLiteral("C3"));
}

TEST_F(RejillaTactil, AnArrowShowsItsPressedLookUntilThePageTurns)
{
    Crear(kRejillaArticulos, 13);
    rejilla->Cargar([] { return Lista(30); });
    BotonTactil* siguiente = rejilla->FlechaSiguiente(0);
    Tocar(siguiente);
    // No blocking wait: the touch returns at once with the border drawn.
    EXPECT_EQ(siguiente->BorderStyle(), 1);
    EXPECT_EQ(pestanas->currentIndex(), 0);
    Tocar(siguiente); // a second touch while the first is turning
    ASSERT_TRUE(QTest::qWaitFor([&] { return pestanas->currentIndex() == 1; }, 1000));
    EXPECT_EQ(siguiente->BorderStyle(), 0);
    QTest::qWait(150);
    EXPECT_EQ(pestanas->currentIndex(), 1);
}

class BotonPintado : public RejillaTactil {
protected:
    void SetUp() override
    {
        Crear(kRejillaArticulos, 13);
        QImage imagen(20, 20, QImage::Format_RGB32);
        imagen.fill(Qt::red);
        imagen.save(dir.filePath(QStringLiteral("rojo.png")));
        QFile roto(dir.filePath(QStringLiteral("roto.png")));
        roto.open(QIODevice::WriteOnly);
        roto.write("no es una imagen");
        roto.close();
        rejilla->setCarpetaImagenes(dir.path());
    }
    QTemporaryDir dir;
};

TEST_F(BotonPintado, PicturesDecideWhereTheCaptionSits)
{
    struct Caso {
        const char* nombre;
        QString archivo;
        bool centradaRegistro;
        bool centrada;
        bool rojo; // the picture is drawn
    };
    const Caso casos[] = {
        {"sinImagen", QString(), false, true, false},
        {"imagenQueCarga", QStringLiteral("rojo.png"), false, false, true},
        {"imagenQueCargaCentrada", QStringLiteral("rojo.png"), true, true, true},
        {"ficheroQueFalta", QStringLiteral("no-esta.png"), false, true, false},
        {"carpetaQueFalta", QStringLiteral("nada/rojo.png"), false, true, false},
        {"ficheroQueNoEsImagen", QStringLiteral("roto.png"), false, false, false},
    };
    for (const Caso& c : casos) {
        AspectoBotonTactil a;
        a.texto = QStringLiteral("Tinte");
        a.etiqueta = QStringLiteral("T1");
        a.archivoImagen = c.archivo;
        a.centrada = c.centradaRegistro;
        a.colorFondo = 0xFFFFFF; // white
        rejilla->Cargar([&] { return std::vector<AspectoBotonTactil>{a}; });
        BotonTactil* b = rejilla->Boton(1);
        EXPECT_EQ(b->TextoCentrado(), c.centrada) << c.nombre;
        EXPECT_EQ(b->Cara().pixelColor(2, 2) == QColor(Qt::red), c.rojo) << c.nombre;
    }
}

TEST_F(BotonPintado, AButtonWithoutCaptionShowsNoneAndKeepsLookFieldsWithoutValue)
{
    AspectoBotonTactil primero;
    primero.texto = QStringLiteral("CORTE DE PELO");
    primero.etiqueta = QStringLiteral("C1");
    primero.ayuda = QStringLiteral("C1 - Corte");
    primero.colorFondo = 0x0000FF; // red, stored with red in the low byte
    primero.tamano = 11;
    rejilla->Cargar([&] { return std::vector<AspectoBotonTactil>{primero}; });
    BotonTactil* b = rejilla->Boton(1);
    EXPECT_EQ(b->Linea1(), QStringLiteral("CORTE DE "));
    EXPECT_EQ(b->Linea2(), QStringLiteral("PELO"));
    EXPECT_EQ(b->toolTip(), QStringLiteral("C1 - Corte"));
    EXPECT_EQ(b->Tag(), QStringLiteral("C1"));

    AspectoBotonTactil sinTexto; // no caption, no colour, no size
    sinTexto.etiqueta = QStringLiteral("X9");
    rejilla->Cargar([&] { return std::vector<AspectoBotonTactil>{sinTexto}; });
    EXPECT_TRUE(b->Linea1().isEmpty());
    EXPECT_TRUE(b->Linea2().isEmpty());
    EXPECT_EQ(b->Tag(), QStringLiteral("X9"));
    EXPECT_EQ(b->Cara().pixelColor(1, 1), QColor(Qt::red));
}

TEST_F(BotonPintado, ALongCaptionTakesASmallerTypeRatherThanBeingCut)
{
    AspectoBotonTactil a;
    a.texto = QStringLiteral("MECHAS RUBIO");
    a.tamano = 14;
    rejilla->Cargar([&] { return std::vector<AspectoBotonTactil>{a}; });
    BotonTactil* b = rejilla->Boton(1);
    EXPECT_LE(QFontMetrics(b->FuenteTexto()).horizontalAdvance(b->Linea1()), b->width());
    EXPECT_LT(b->FuenteTexto().pointSizeF(), 14);
}

} // namespace

namespace {

TEST_F(RejillaTactil, OnAPageSmallerThanTheScaledCellsNoRowOrColumnIsCut)
{
    Crear(kRejillaFamilias, 7);
    // Four columns of 1160 twips and three rows of 1280 at factor 1.2 need
    // about 5500 × 4900 twips; the pages are about 300 × 230 pixels.
    pestanas->resize(300, 260);
    rejilla->setFactores(1.2, 1.2);
    rejilla->Cargar([] { return Lista(12, QStringLiteral("F")); });
    const QSize pagina = pestanas->widget(0)->size();
    for (int k : {11, 12}) {
        const QRect caja = rejilla->Boton(k)->geometry();
        EXPECT_LE(caja.right(), pagina.width()) << k;
        EXPECT_LE(caja.bottom(), pagina.height()) << k;
    }
    EXPECT_LE(rejilla->FlechaSiguiente(0)->geometry().bottom(), pagina.height());
    // Room enough: the screen's scale is kept as it is.
    pestanas->resize(1200, 900);
    rejilla->setFactores(1.0, 1.0);
    rejilla->Cargar([] { return Lista(12, QStringLiteral("F")); });
    EXPECT_EQ(rejilla->Boton(8)->geometry(), QRect(qRound(3540 / 15.0), qRound(1340 / 15.0), qRound(1100 / 15.0), 80));
}

} // namespace
