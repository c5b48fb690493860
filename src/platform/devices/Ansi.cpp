#include "platform/devices/Ansi.h"

#include <QStringEncoder>

namespace brv {

QByteArray CodificarAnsi(const QString& texto)
{
    constexpr auto sinEstado = QStringConverter::Flag::Stateless;
    QStringEncoder ansi("windows-1252", sinEstado);
    QByteArray bytes;
    if (!ansi.isValid()) {
        // Without the code page at hand, Latin-1 holds every letter of Spanish.
        bytes.reserve(texto.size());
        for (const QChar c : texto)
            bytes += c.unicode() < 256 ? char(c.unicode()) : '?';
        return bytes;
    }
    bytes = ansi.encode(texto);
    if (!ansi.hasError() && bytes.size() == texto.size())
        return bytes;
    // Some character does not fit: one by one, so only that one is lost.
    bytes.clear();
    for (const QChar c : texto) {
        QStringEncoder uno("windows-1252", sinEstado);
        const QByteArray b = uno.encode(QString(c));
        bytes += (!uno.hasError() && b.size() == 1) ? b : QByteArray("?");
    }
    return bytes;
}

} // namespace brv
