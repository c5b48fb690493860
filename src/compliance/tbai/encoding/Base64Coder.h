#pragma once
// Base64 of texts and bytes: the standard alphabet with "=" padding, on one
// line, as the LROE batches carry each signed TicketBAI record and as the
// LROE window reads them back.
//
// Text becomes bytes one per character, as ISO 8859-1 (Latin-1): "ñ" is
// the byte F1, and a character beyond U+00FF becomes "?". Decoded bytes
// become text the same way back, one character per byte.
//
// Decoding is strict: an input whose length is not a multiple of four, or
// that holds any character outside the alphabet (a line break, a blank, an
// "=" before the end), is refused with ErrorNumerado kErrorBase64 and one of
// the two texts below; nothing is returned then. Encoding never fails.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace brv {

// The first error number an application defines for itself (0x80040000).
inline constexpr int kErrorBase64 = -2147221504;
inline const QString kBase64LargoIncorrecto =
    QStringLiteral("Length of Base64 encoded input string is not a multiple of 4.");
inline const QString kBase64CaracterIlegal = QStringLiteral("Illegal character in Base64 encoded data.");

QString Base64FromText(const QString& texto);
QString Base64FromBytes(QByteArrayView bytes);
// The first `cuenta` bytes only (all of them when the array is shorter).
QString Base64FromBytesCount(QByteArrayView bytes, qint32 cuenta);
// "" for ""; otherwise the decoded bytes as Latin-1 text.
QString TextFromBase64(const QString& base64);
QByteArray BytesFromBase64(const QString& base64);

// The encoding as ASCII bytes, for documents written as bytes (the LROE
// request holds thousands of records: no text is made in between).
QByteArray Base64Ascii(QByteArrayView bytes);
// The same, appended to `destino`.
void Base64Anadir(QByteArray& destino, QByteArrayView bytes);

} // namespace brv
