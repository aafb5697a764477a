#include "window/ListText.h"

#include "search/TextOps.h"

#include <array>

namespace vededa::window {

namespace {

// Windows-1252's bytes 0x80 to 0x9F; the rest are Latin-1's. The five bytes
// it leaves undefined stand for the C1 controls of the same value, as
// Windows' own conversion has them, so every byte has a character and back.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t windows1252Character(unsigned char byte) noexcept
{
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte;
}

char windows1252Byte(char16_t character) noexcept
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == character)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

ListEncoding encodingOf(std::string_view listBytes) noexcept
{
    return isValidUtf8(listBytes) ? ListEncoding::Utf8 : ListEncoding::Windows1252;
}

QString textOf(std::string_view bytes, ListEncoding encoding)
{
    if (encoding == ListEncoding::Utf8)
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(windows1252Character(static_cast<unsigned char>(byte)));
    return text;
}

QByteArray bytesOf(const QString& text, ListEncoding encoding)
{
    if (encoding == ListEncoding::Utf8)
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond the first plane is two UTF-16 units, one '?'.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes += windows1252Byte(text[i].unicode());
    }
    return bytes;
}

} // namespace vededa::window
