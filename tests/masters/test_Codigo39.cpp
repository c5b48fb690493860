// The reference drawn as a Code 39 bar code: the bars and gaps of each
// character against the symbology's own table, the module width, the texts
// that cannot be drawn, and a symbol read back by a bar-code reader.

#include "masters/Codigo39.h"

#include <gtest/gtest.h>

#include <ZXing/ReadBarcode.h>

#include <QPainter>

#include <map>
#include <string>
#include <vector>

namespace {

using brv::DibujarCodigo39;
using brv::ModuloCodigo39;

const QColor kFondo(255, 255, 255);

// The symbology's table: nine elements, bar and space in turn starting with
// a bar, "1" for a wide element and "0" for a narrow one.
const std::map<QChar, std::string> kEstandar = {
    {u'0', "000110100"}, {u'1', "100100001"}, {u'2', "001100001"}, {u'3', "101100000"},
    {u'4', "000110001"}, {u'5', "100110000"}, {u'6', "001110000"}, {u'7', "000100101"},
    {u'8', "100100100"}, {u'9', "001100100"}, {u'A', "100001001"}, {u'B', "001001001"},
    {u'C', "101001000"}, {u'D', "000011001"}, {u'E', "100011000"}, {u'F', "001011000"},
    {u'G', "000001101"}, {u'H', "100001100"}, {u'I', "001001100"}, {u'J', "000011100"},
    {u'K', "100000011"}, {u'L', "001000011"}, {u'M', "101000010"}, {u'N', "000010011"},
    {u'O', "100010010"}, {u'P', "001010010"}, {u'Q', "000000111"}, {u'R', "100000110"},
    {u'S', "001000110"}, {u'T', "000010110"}, {u'U', "110000001"}, {u'V', "011000001"},
    {u'W', "111000000"}, {u'X', "010010001"}, {u'Y', "110010000"}, {u'Z', "011010000"},
    {u'-', "010000101"}, {u'.', "110000100"}, {u' ', "011000100"}, {u'$', "010101000"},
    {u'/', "010100010"}, {u'+', "010001010"}, {u'%', "000101010"}, {u'*', "010010100"},
};

enum class Tono { Fondo, Hueco, Barra };

struct Tramo {
    Tono tono;
    int ancho;
    bool operator==(const Tramo&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Tramo& t)
{
    return os << (t.tono == Tono::Barra ? "barra " : t.tono == Tono::Hueco ? "hueco " : "fondo ") << t.ancho;
}

Tono TonoDe(QRgb p)
{
    if (p == qRgb(0, 0, 0))
        return Tono::Barra;
    if (p == qRgb(192, 192, 192))
        return Tono::Hueco;
    EXPECT_EQ(p, kFondo.rgb());
    return Tono::Fondo;
}

// The runs of one row of the picture, left to right, the background at the
// right end left out.
std::vector<Tramo> Tramos(const QImage& imagen, int fila)
{
    std::vector<Tramo> tramos;
    for (int x = 0; x < imagen.width(); ++x) {
        const Tono t = TonoDe(imagen.pixel(x, fila));
        if (!tramos.empty() && tramos.back().tono == t)
            ++tramos.back().ancho;
        else
            tramos.push_back({t, 1});
    }
    if (!tramos.empty() && tramos.back().tono == Tono::Fondo)
        tramos.pop_back();
    return tramos;
}

// What the symbology gives for the characters, with a narrow gap before each
// one and modules of w pixels.
std::vector<Tramo> TramosEsperados(const QString& caracteres, int w)
{
    std::vector<Tramo> tramos;
    for (const QChar c : caracteres) {
        tramos.push_back({Tono::Hueco, w});
        const std::string& patron = kEstandar.at(c);
        for (std::size_t i = 0; i < patron.size(); ++i)
            tramos.push_back({i % 2 == 0 ? Tono::Barra : Tono::Hueco, patron[i] == '1' ? 2 * w : w});
    }
    return tramos;
}

QImage Lienzo(int ancho, int alto)
{
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    imagen.fill(Qt::red); // whatever was shown before must go
    return imagen;
}

} // namespace

TEST(Codigo39, CadaCaracterDibujaLasBarrasYEspaciosDelEstandar)
{
    for (const auto& [caracter, patron] : kEstandar) {
        if (caracter == u'*')
            continue;
        SCOPED_TRACE(QString(caracter).toStdString());
        QImage imagen = Lienzo(100, 40);
        ASSERT_TRUE(DibujarCodigo39(QString(caracter), imagen, kFondo).isEmpty());
        EXPECT_EQ(Tramos(imagen, 0), TramosEsperados(QStringLiteral("*%1*").arg(caracter), 1));
        EXPECT_EQ(Tramos(imagen, 39), Tramos(imagen, 0)); // bars take the whole height
    }
}

TEST(Codigo39, TextoCortoTrabajadoAMano)
{
    // "123" on a picture 100 pixels high: modules of 2 pixels, 5 characters of
    // 13 modules, so the symbol ends at pixel 130 with the stop character's bar.
    QImage imagen = Lienzo(200, 100);
    ASSERT_TRUE(DibujarCodigo39(QStringLiteral("123"), imagen, kFondo).isEmpty());
    EXPECT_EQ(Tramos(imagen, 50), TramosEsperados(QStringLiteral("*123*"), 2));
    EXPECT_EQ(imagen.pixel(129, 99), qRgb(0, 0, 0));
    EXPECT_EQ(imagen.pixel(130, 0), kFondo.rgb());
    // Start character by hand: gap, narrow bar, wide gap, narrow bar, gap,
    // wide bar, gap, wide bar, gap, narrow bar, in modules 1 1 2 1 1 2 1 2 1 1.
    const std::vector<Tramo> fila = Tramos(imagen, 0);
    const std::vector<Tramo> inicio(fila.begin(), fila.begin() + 10);
    EXPECT_EQ(inicio, (std::vector<Tramo>{{Tono::Hueco, 2}, {Tono::Barra, 2}, {Tono::Hueco, 4}, {Tono::Barra, 2},
                                          {Tono::Hueco, 2}, {Tono::Barra, 4}, {Tono::Hueco, 2}, {Tono::Barra, 4},
                                          {Tono::Hueco, 2}, {Tono::Barra, 2}}));
}

TEST(Codigo39, MinusculasYMayusculasDibujanLoMismo)
{
    QImage minusculas = Lienzo(120, 40);
    QImage mayusculas = Lienzo(120, 40);
    DibujarCodigo39(QStringLiteral("abc"), minusculas, kFondo);
    DibujarCodigo39(QStringLiteral("ABC"), mayusculas, kFondo);
    EXPECT_EQ(minusculas, mayusculas);
}

TEST(Codigo39, AnchoDeModuloSegunLaAltura)
{
    const struct {
        const char* nombre;
        int alto;
        int modulo;
    } casos[] = {
        {"mitad hacia el par de arriba", 60, 2}, {"mitad hacia el par de abajo", 100, 2},
        {"mitad de 3,5 a 4", 140, 4},            {"nunca cero", 20, 1},
        {"redondeo normal hacia arriba", 70, 2}, {"redondeo normal hacia abajo", 50, 1},
        {"exacto", 80, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(ModuloCodigo39(c.alto), c.modulo);
    }
}

TEST(Codigo39, TextoVacioOConCaracteresAjenosDejaElDibujoLimpio)
{
    const QImage limpio = [] {
        QImage i(150, 40, QImage::Format_RGB32);
        i.fill(kFondo);
        return i;
    }();
    const struct {
        const char* nombre;
        QString texto;
        bool avisa;
    } casos[] = {
        {"vacio", QString(), false},
        {"almohadilla entre letras", QStringLiteral("A#B"), true},
        {"arroba", QStringLiteral("@"), true},
        {"eñe", QStringLiteral("CAÑA"), true},
        {"letra acentuada", QStringLiteral("café"), true},
        {"asterisco dentro", QStringLiteral("A*B"), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QImage imagen = Lienzo(150, 40);
        const QString aviso = DibujarCodigo39(c.texto, imagen, kFondo);
        EXPECT_EQ(!aviso.isEmpty(), c.avisa) << aviso.toStdString();
        EXPECT_EQ(imagen, limpio);
    }
}

TEST(Codigo39, UnLectorDeCodigosLeeLaReferencia)
{
    const QString referencia = QStringLiteral("CHAMPU-500 ML/2+$%.");
    QImage simbolo = Lienzo(13 * (referencia.size() + 2) * 2, 80);
    ASSERT_TRUE(DibujarCodigo39(referencia, simbolo, kFondo).isEmpty());

    // The screen drawing has no quiet zone; a printed label would.
    QImage etiqueta(simbolo.width() + 80, simbolo.height() + 20, QImage::Format_RGB32);
    etiqueta.fill(Qt::white);
    QPainter(&etiqueta).drawImage(40, 10, simbolo);

    const QImage gris = etiqueta.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView vista(gris.constBits(), gris.width(), gris.height(), ZXing::ImageFormat::Lum,
                                 int(gris.bytesPerLine()));
    ZXing::DecodeHints pistas;
    pistas.setFormats(ZXing::BarcodeFormat::Code39);
    const ZXing::Result leido = ZXing::ReadBarcode(vista, pistas);
    ASSERT_TRUE(leido.isValid());
    EXPECT_EQ(QString::fromStdWString(leido.text()), referencia);
}
