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

std::optional<char> windows1252Byte(char16_t character) noexcept
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == character)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

// UTF-8 with each byte that is part of no well-formed sequence shown as
// U+FFFD, the replacement character.
QString utf8TextOf(std::string_view bytes)
{
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    const char* run = at; // the start of the well-formed bytes not yet added
    while (at < end) {
        if (static_cast<unsigned char>(*at) < 0x80) {
            ++at;
            continue;
        }
        if (const std::size_t sequence = utf8SequenceBytes(at, end); sequence != 0) {
            at += sequence;
            continue;
        }
        text += QString::fromUtf8(run, at - run);
        text += QChar(QChar::ReplacementCharacter);
        run = ++at;
    }
    text += QString::fromUtf8(run, at - run);
    return text;
}

} // namespace

// A Windows-1252 list almost never holds a well-formed UTF-8 sequence by
// chance: it takes an accented capital followed by a symbol such as a curly
// quote or the copyright sign, or rarer runs, which words do not have; so
// nearly every byte above 0x7F of such a list is part of no sequence. A UTF-8
// list has one well-formed sequence for each of its accented letters, and a
// stray byte or two (a line pasted from elsewhere) should not make it show
// each of those letters as two Windows-1252 characters throughout. At least
// twice as many sequences as stray bytes tells the two apart with room to
// spare; a list with the two mixed half and half, which no choice shows
// right, stays Windows-1252, where every byte shows as some character.
ListEncoding encodingOf(std::string_view listBytes) noexcept
{
    std::size_t sequences = 0;
    std::size_t strayBytes = 0;
    const char* at = listBytes.data();
    const char* const end = at + listBytes.size();
    while (at < end) {
        const std::size_t plain = findHighByte(std::string_view(at, static_cast<std::size_t>(end - at)), 0);
        if (plain == std::string_view::npos)
            break;
        at += plain;
        if (const std::size_t sequence = utf8SequenceBytes(at, end); sequence != 0) {
            ++sequences;
            at += sequence;
        } else {
            ++strayBytes;
            ++at;
        }
    }
    return sequences >= 2 * strayBytes ? ListEncoding::Utf8 : ListEncoding::Windows1252;
}

QString textOf(std::string_view bytes, ListEncoding encoding)
{
    if (encoding == ListEncoding::Utf8)
        return utf8TextOf(bytes);
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(windows1252Character(static_cast<unsigned char>(byte)));
    return text;
}

std::optional<QByteArray> bytesOf(const QString& text, ListEncoding encoding)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (text[i].isSurrogate() && !pair)
            return std::nullopt;
        if (pair)
            ++i;
        if (encoding == ListEncoding::Utf8)
            continue;
        // A character beyond the first plane (two UTF-16 units) has no byte.
        const std::optional<char> byte = pair ? std::nullopt : windows1252Byte(text[i].unicode());
        if (!byte)
            return std::nullopt;
        bytes += *byte;
    }
    if (encoding == ListEncoding::Utf8)
        return text.toUtf8();
    return bytes;
}

std::optional<std::string> queryOf(const QString& typed, ListEncoding encoding)
{
    const std::optional<QByteArray> bytes = bytesOf(typed, encoding);
    if (!bytes)
        return std::nullopt;
    return std::string(
        trimControlAndBlank(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size()))));
}

QString trimmedLikeFind(const QString& typed)
{
    qsizetype begin = 0;
    qsizetype end = typed.size();
    while (begin < end && typed[begin].unicode() <= 32)
        ++begin;
    while (end > begin && typed[end - 1].unicode() <= 32)
        --end;
    return typed.mid(begin, end - begin);
}

} // namespace vededa::window
