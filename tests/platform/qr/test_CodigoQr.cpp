// QR symbols made with libqrencode and read back with ZXing.

#include "platform/qr/CodigoQr.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// A TicketBAI verification address: about 200 characters with query keys.
const QByteArray UrlTicketBai =
    "https://batuz.eus/QRTBAI/?id=TBAI-B12345678-150324-QoXyVjxRnmP5Q-1A8&s=TK2024&nf=000123"
    "&i=1234.56&cr=123&zona=araba&prueba=ninguna&mas=datos-de-relleno-para-llegar-a-doscientos"
    "-caracteres-1234567890";

struct CasoLectura {
    const char* nombre;
    QByteArray datos;
    CorreccionQr nivel;
    int lado;
    int margen;
};

class LecturaQr : public ::testing::TestWithParam<CasoLectura> {};

TEST_P(LecturaQr, LaImagenSeLeeConElTextoExacto)
{
    const CasoLectura& c = GetParam();
    const QImage imagen = ImagenCodigoQr(c.datos, c.lado, c.lado, c.nivel, c.margen);
    ASSERT_FALSE(imagen.isNull());
    EXPECT_EQ(imagen.size(), QSize(c.lado, c.lado));
    const auto leido = LeerCodigoQr(imagen);
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(*leido, c.datos);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LecturaQr,
    ::testing::Values(CasoLectura{"TextoCorto", "ABC 1", CorreccionQr::L, 130, 4},
                      CasoLectura{"AcentosEnUtf8", QStringLiteral("Peluquería Ñandú").toUtf8(), CorreccionQr::M, 200, 4},
                      CasoLectura{"UrlTicketBai", UrlTicketBai, CorreccionQr::M, 300, 4},
                      CasoLectura{"UrlTicketBaiNivelAlto", UrlTicketBai, CorreccionQr::H, 400, 2}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(CodigoQr, MatrizDeUnTextoCortoEsDeVersionUno)
{
    // Version 1 (21 × 21 modules) holds up to 17 bytes at level L; its three
    // finder patterns have dark corners at the top left, top right and
    // bottom left, and the module next to the bottom right corner of the
    // top left pattern's separator is light.
    const MatrizQr m = MatrizCodigoQr("ABC 1", CorreccionQr::L);
    ASSERT_EQ(m.lado, 21);
    EXPECT_TRUE(m.oscuro(0, 0));
    EXPECT_TRUE(m.oscuro(20, 0));
    EXPECT_TRUE(m.oscuro(0, 20));
    EXPECT_FALSE(m.oscuro(7, 7));
    EXPECT_FALSE(m.oscuro(1, 1));
    EXPECT_TRUE(m.oscuro(3, 3));
}

TEST(CodigoQr, DieciochoBytesPasanAVersionDos)
{
    EXPECT_EQ(MatrizCodigoQr(QByteArray(17, 'x'), CorreccionQr::L).lado, 21);
    EXPECT_EQ(MatrizCodigoQr(QByteArray(18, 'x'), CorreccionQr::L).lado, 25);
}

TEST(CodigoQr, SinDatosOConDemasiadosNoHaySimbolo)
{
    EXPECT_TRUE(MatrizCodigoQr(QByteArray(), CorreccionQr::L).vacia());
    // The largest symbol holds 2953 bytes at level L.
    EXPECT_TRUE(MatrizCodigoQr(QByteArray(2954, 'x'), CorreccionQr::L).vacia());
    EXPECT_FALSE(MatrizCodigoQr(QByteArray(2953, 'x'), CorreccionQr::L).vacia());
}

TEST(CodigoQr, LosModulosSonCuadradosEnterosCentrados)
{
    // 21 modules + 2 × 4 of quiet zone = 29; 100 px / 29 = 3 px per module;
    // the symbol is 63 px wide, starting at (100 − 63) / 2 = 18.
    const QImage imagen = ImagenCodigoQr("ABC 1", 100, 100, CorreccionQr::L, 4, qRgb(0, 0, 0), qRgb(255, 255, 255));
    ASSERT_FALSE(imagen.isNull());
    EXPECT_EQ(imagen.pixel(17, 18), qRgb(255, 255, 255));
    EXPECT_EQ(imagen.pixel(18, 18), qRgb(0, 0, 0));
    EXPECT_EQ(imagen.pixel(20, 20), qRgb(0, 0, 0));
    EXPECT_EQ(imagen.pixel(18 + 62, 18), qRgb(0, 0, 0));
    EXPECT_EQ(imagen.pixel(18 + 63, 18), qRgb(255, 255, 255));
}

TEST(CodigoQr, ColoresPropios)
{
    const QRgb rojo = qRgb(255, 0, 0), amarillo = qRgb(255, 255, 0);
    const QImage imagen = ImagenCodigoQr("ABC 1", 100, 100, CorreccionQr::L, 4, rojo, amarillo);
    EXPECT_EQ(imagen.pixel(0, 0), amarillo);
    EXPECT_EQ(imagen.pixel(18, 18), rojo);
}

TEST(CodigoQr, ImagenDemasiadoPequenaNoSeDibuja)
{
    // 29 modules with the quiet zone do not fit in 28 pixels.
    EXPECT_TRUE(ImagenCodigoQr("ABC 1", 28, 28, CorreccionQr::L, 4).isNull());
    EXPECT_FALSE(ImagenCodigoQr("ABC 1", 29, 29, CorreccionQr::L, 4).isNull());
}

TEST(CodigoQr, UnaImagenSinCodigoNoSeLee)
{
    QImage blanca(200, 200, QImage::Format_RGB32);
    blanca.fill(Qt::white);
    EXPECT_FALSE(LeerCodigoQr(blanca).has_value());
    EXPECT_FALSE(LeerCodigoQr(QImage()).has_value());
}

} // namespace
