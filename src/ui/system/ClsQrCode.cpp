/*
 * Makes a QR picture from a text and reads the text back out of one. GetPictureQrCode converts the
 * level, the encoding and the two colours separately, and a single test turns a failure of one of
 * them into a null picture before ImagenCodigoQr draws. On the way back, the stream and file
 * readers only load an image and hand it to DecodeFromPicture, which writes its output argument
 * once a code has been read. The class holds no state, so calls need no order.
 */
#include "ui/system/ClsQrCode.h"

#include "ui/DibujoTobrelButton.h"

#include "platform/qr/CodigoQr.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStringDecoder>
#include <QStringEncoder>

namespace brv {
namespace {

constexpr quint32 BlancoPorDefecto = 16777215;
constexpr quint32 NegroPorDefecto = 0;
constexpr int ZonaTranquila = 4;

std::optional<CorreccionQr> nivelDe(const QString& texto)
{
    const QString n = texto.toUpper();
    if (n == QLatin1String("L"))
        return CorreccionQr::L;
    if (n == QLatin1String("M"))
        return CorreccionQr::M;
    if (n == QLatin1String("Q"))
        return CorreccionQr::Q;
    if (n == QLatin1String("H"))
        return CorreccionQr::H;
    return std::nullopt;
}

std::optional<QByteArray> codificar(const QString& texto, const QString& codificacion)
{
    if (codificacion.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        return texto.toUtf8();
    // Qt looks the converter up by name; a name it does not know gives an invalid encoder, and so
    // no bytes.
    QStringEncoder codificador(codificacion.toUpper().toLatin1().constData());
    if (!codificador.isValid())
        return std::nullopt;
    QByteArray bytes = codificador.encode(texto);
    // The error flag is set only once the conversion above has run. A character the encoding
    // lacks, such as € in ISO-8859-1, gives no code instead of a substitute character.
    if (codificador.hasError())
        return std::nullopt;
    return bytes;
}

// The text of the bytes: UTF-8 when they are valid UTF-8, else ISO-8859-1,
// the code's own default.
QString textoDe(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes: a lone 0xE9 is read as Latin-1 é.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : texto;
}

} // namespace

std::optional<QColor> ColorDeValor(quint32 valor)
{
    return ColorOleConocido(valor, QGuiApplication::palette());
}

QImage ClsQrCode::GetPictureQrCode(const QString& sText, int Width, int Height, const QString& Encoding,
                                   const QString& ErrCorrectionLevel, quint32 ForeColor, quint32 BackColor,
                                   int Margin) const
{
    const auto nivel = nivelDe(ErrCorrectionLevel);
    const auto datos = codificar(sText, Encoding);
    // The two default values act as markers, so passing 16777215 explicitly also gives black
    // modules, and passing 0 as BackColor a white ground.
    const auto oscuro = ForeColor == BlancoPorDefecto ? std::optional<QColor>(Qt::black) : ColorDeValor(ForeColor);
    const auto claro = BackColor == NegroPorDefecto ? std::optional<QColor>(Qt::white) : ColorDeValor(BackColor);
    if (!nivel || !datos || !oscuro || !claro)
        return {};
    return ImagenCodigoQr(*datos, Width, Height, *nivel, Margin > 0 ? Margin : ZonaTranquila, oscuro->rgb(),
                          claro->rgb());
}

bool ClsQrCode::DecodeFromPicture(const QImage& oPicture, QString& OutStrDecode) const
{
    const auto bytes = LeerCodigoQr(oPicture);
    if (!bytes)
        return false;
    OutStrDecode = textoDe(*bytes);
    return true;
}

bool ClsQrCode::DecodeFromStream(const QByteArray& InBytes, QString& OutStrDecode) const
{
    return DecodeFromPicture(QImage::fromData(InBytes), OutStrDecode);
}

bool ClsQrCode::DecodeFromFile(const QString& sFile, QString& OutStrDecode) const
{
    return DecodeFromPicture(QImage(sFile), OutStrDecode);
}

} // namespace brv
