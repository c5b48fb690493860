// QR pictures made from texts and read back, all on this computer.

#include "apoyo/Entorno.h"
#include "apoyo/ImprimirQt.h"
#include "ui/system/ClsQrCode.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// A TicketBAI verification address of about 200 characters with query keys.
const QString UrlTicketBai = QStringLiteral(
    "https://batuz.eus/QRTBAI/?id=TBAI-B12345678-150324-QoXyVjxRnmP5Q-1A8&s=TK2024&nf=000123"
    "&i=1234.56&cr=123&zona=araba&prueba=ninguna&mas=datos-de-relleno-para-llegar-a-doscientos"
    "-caracteres-1234567890");

// Makes QR pictures with GetPictureQrCode and reads them back, checking text, pixels and bad
// input. The round trip sends each picture through three readers: directly, as PNG bytes from the
// png helper, and as a file in a temporary folder. Failure shows as a null QImage when no picture
// can be made and as false when nothing can be read.
QByteArray png(const QImage& imagen)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "PNG");
    return bytes;
}

TEST(ClsQrCode, ElTextoVuelveExacto)
{
    struct Caso {
        const char* nombre;
        QString texto;
        int lado;
        QString codificacion;
        QString nivel;
    };
    // Charset and level names are accepted in lower case too. The two accent cases carry the same
    // text in different charsets; the readers are not told which was used and must still return it
    // exactly.
    const std::vector<Caso> casos{
        {"TextoCorto", "ABC 1", 130, "UTF-8", "L"},
        {"UrlTicketBai", UrlTicketBai, 300, "UTF-8", "M"},
        {"UrlTicketBaiEnMinusculas", UrlTicketBai, 300, "utf-8", "m"},
        {"AcentosEnUtf8", QStringLiteral("Peluquería Ñandú é"), 200, "UTF-8", "L"},
        {"AcentosEnIso88591", QStringLiteral("Peluquería Ñandú é"), 200, "iso-8859-1", "Q"},
    };
    const ClsQrCode qr;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QImage imagen = qr.GetPictureQrCode(c.texto, c.lado, c.lado, c.codificacion, c.nivel);
        ASSERT_FALSE(imagen.isNull());
        EXPECT_EQ(imagen.size(), QSize(c.lado, c.lado));

        QString desdeImagen, desdeBytes, desdeFichero;
        EXPECT_TRUE(qr.DecodeFromPicture(imagen, desdeImagen));
        EXPECT_EQ(desdeImagen, c.texto);
        EXPECT_TRUE(qr.DecodeFromStream(png(imagen), desdeBytes));
        EXPECT_EQ(desdeBytes, c.texto);
        pruebas::CarpetaTemporal carpeta;
        ASSERT_TRUE(imagen.save(carpeta.ruta("qr.png")));
        EXPECT_TRUE(qr.DecodeFromFile(carpeta.ruta("qr.png"), desdeFichero));
        EXPECT_EQ(desdeFichero, c.texto);
    }
}

TEST(ClsQrCode, ValoresQueNoDanImagen)
{
    struct Caso {
        const char* nombre;
        QString texto;
        int ancho, alto;
        QString codificacion, nivel;
    };
    // ISO-8859-1 has no euro sign, so that text is refused rather than losing a character.
    // UrlTicketBai has 198 characters, which need 53 modules a side at level L; with 4 of quiet
    // zone at both ends that is 61, too many for 60 pixels.
    const std::vector<Caso> casos{
        {"TextoVacio", "", 130, 130, "UTF-8", "L"},
        {"NivelDesconocido", "ABC", 130, 130, "UTF-8", "X"},
        {"CodificacionDesconocida", "ABC", 130, 130, "NO-EXISTE", "L"},
        {"CaracterQueLaCodificacionNoTiene", QStringLiteral("€ 5"), 130, 130, "ISO-8859-1", "L"},
        {"DemasiadoPequena", UrlTicketBai, 60, 60, "UTF-8", "L"},
        {"TamanoNegativo", "ABC", -130, 130, "UTF-8", "L"},
    };
    const ClsQrCode qr;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_TRUE(qr.GetPictureQrCode(c.texto, c.ancho, c.alto, c.codificacion, c.nivel).isNull());
    }
}

TEST(ClsQrCode, Colores)
{
    struct Caso {
        const char* nombre;
        quint32 delante, fondo;
        QColor oscuro, claro;
    };
    const QPalette paleta = QGuiApplication::palette();
    // Red is in the low byte: 0xFF000A is red 10, green 0, blue 255. The pair 16777215 and 0 is an
    // exception and gives black on white, as 0 and 16777215 do. Numbers with the top bit set pick
    // a system colour, so they are compared with the current palette.
    const std::vector<Caso> casos{
        {"PorDefectoNegroSobreBlanco", 16777215, 0, Qt::black, Qt::white},
        {"NegroYBlancoPedidos", 0, 16777215, Qt::black, Qt::white},
        {"RojoEnElByteBajo", 0xFF000A, 0x0000FF, QColor(10, 0, 255), QColor(255, 0, 0)},
        {"ColoresDelSistema", 0x80000012, 0x8000000F, paleta.color(QPalette::ButtonText), paleta.color(QPalette::Button)},
    };
    const ClsQrCode qr;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // 21 modules and 4 of quiet zone at each side in 116 pixels: 4 px
        // per module; the symbol starts at (116 − 84) / 2 = 16 with the dark
        // corner of a finder pattern.
        const QImage imagen = qr.GetPictureQrCode("ABC 1", 116, 116, "UTF-8", "L", c.delante, c.fondo);
        ASSERT_FALSE(imagen.isNull());
        EXPECT_EQ(QColor(imagen.pixel(16, 16)), c.oscuro);
        EXPECT_EQ(QColor(imagen.pixel(0, 0)), c.claro);
    }
    // A system colour index with no match yields no picture rather than a substitute colour.
    EXPECT_TRUE(qr.GetPictureQrCode("ABC 1", 116, 116, "UTF-8", "L", 0x800000FF).isNull());
}

TEST(ClsQrCode, ElMargenPedidoEnModulos)
{
    // 21 modules + 2 × 2 = 25: 4 px per module in 100 px, from (100 − 84) / 2 = 8.
    const QImage imagen = ClsQrCode().GetPictureQrCode("ABC 1", 100, 100, "UTF-8", "L", 16777215, 0, 2);
    ASSERT_FALSE(imagen.isNull());
    // With 4 modules of margin there would be 29 modules of 3 px, and the symbol would start at
    // (100 − 63) / 2 = 18. The change from light to dark between 7 and 8 shows that the 2 was
    // used.
    EXPECT_EQ(QColor(imagen.pixel(8, 8)), QColor(Qt::black));
    EXPECT_EQ(QColor(imagen.pixel(7, 8)), QColor(Qt::white));
}

TEST(ClsQrCode, SinCodigoQueLeerNoSeTocaElResultado)
{
    const ClsQrCode qr;
    QImage blanca(200, 200, QImage::Format_RGB32);
    blanca.fill(Qt::white);
    struct Caso {
        const char* nombre;
        std::function<bool(QString&)> leer;
    };
    const std::vector<Caso> casos{
        {"SinImagen", [&](QString& s) { return qr.DecodeFromPicture(QImage(), s); }},
        {"ImagenSinCodigo", [&](QString& s) { return qr.DecodeFromPicture(blanca, s); }},
        {"BytesQueNoSonImagen", [&](QString& s) { return qr.DecodeFromStream("no es una imagen", s); }},
        {"FicheroQueNoExiste", [&](QString& s) { return qr.DecodeFromFile("/no/existe.png", s); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Starting from a known value tells an untouched string from one cleared on failure.
        QString resultado = "anterior";
        EXPECT_FALSE(c.leer(resultado));
        EXPECT_EQ(resultado, "anterior");
    }
}

} // namespace
