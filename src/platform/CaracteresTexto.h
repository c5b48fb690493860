#pragma once
// The characters that a name, a description or a note may not hold, stated
// once for the program's writers: what windows and imports store, and what
// every file (XML, HTML, PDF, Word) writes. A control character (U+0000 to
// U+001F) breaks an XML file, reaches an HTML page raw and cuts a text at a
// NUL; U+FFFE and U+FFFF are no characters; half a surrogate pair is no
// text. Tab, line feed and carriage return are a multi-line text's own and
// stay where lines are allowed (memo columns, the files).

#include <QString>

namespace brv {

// The position of the first character `texto` may not hold, or -1 when it
// holds none; `saltos` allows tab, line feed and carriage return.
inline qsizetype CaracterNoValido(const QString& texto, bool saltos)
{
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = texto.at(i).unicode();
        if (c < 0x20) {
            if (saltos && (c == u'\t' || c == u'\n' || c == u'\r'))
                continue;
            return i;
        }
        if (c == 0xFFFE || c == 0xFFFF)
            return i;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(texto.at(i + 1).unicode())) {
                ++i;
                continue;
            }
            return i;
        }
        if (QChar::isLowSurrogate(c))
            return i;
    }
    return -1;
}

} // namespace brv
