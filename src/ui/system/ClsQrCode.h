#pragma once
// QR-code pictures of a text, and the text read back out of a QR-code
// picture. Everything happens on this computer: no text (ticket or tax data
// included) is sent anywhere.
//
// Colours are 32-bit values: an RGB colour with red in the low byte, or with
// the top bit set a system colour named by its low byte.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace brv {

class ClsQrCode {
public:
    // The defaults stand for the usual look: ForeColor 16777215 gives black
    // modules, BackColor 0 a white ground, Margin 0 or less the standard
    // quiet zone of 4 modules. The text is coded in Encoding ("UTF-8"
    // unless told; "ISO-8859-1" and the other names Qt knows); the
    // error-correction level is L, M, Q or H in either case. The picture is
    // Width × Height pixels with whole-pixel modules, centred. A null
    // picture when the text is empty or cannot be coded, a value is not
    // valid, or the symbol does not fit.
    QImage GetPictureQrCode(const QString& sText, int Width, int Height, const QString& Encoding = QStringLiteral("UTF-8"),
                            const QString& ErrCorrectionLevel = QStringLiteral("L"), quint32 ForeColor = 16777215,
                            quint32 BackColor = 0, int Margin = 0) const;

    // The text of the QR code in a picture (PNG or any format Qt reads), in
    // a file, or in the bytes of a picture file: true and the text in
    // OutStrDecode when a code was read; false, OutStrDecode untouched,
    // otherwise.
    bool DecodeFromStream(const QByteArray& InBytes, QString& OutStrDecode) const;
    bool DecodeFromPicture(const QImage& oPicture, QString& OutStrDecode) const;
    bool DecodeFromFile(const QString& sFile, QString& OutStrDecode) const;
};

// The colour a 32-bit colour value stands for; nothing for a system colour
// index that names none.
std::optional<QColor> ColorDeValor(quint32 valor);

} // namespace brv
