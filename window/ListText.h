#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace vededa::window {

// How the window turns a word list's bytes into text to show them, and typed
// text into bytes to match them. Matching itself stays on the list's bytes;
// only what is shown and typed is converted. One rule on every system: a list
// whose well-formed UTF-8 sequences clearly outnumber its bytes that form
// none (the default of today's editors, Notepad's included, even with a stray
// byte or two in it) is UTF-8, and those stray bytes show as U+FFFD; any
// other is Windows-1252, the ANSI code page of the Western Windows systems
// such lists come from. The query is encoded as the list it searches is, so
// "café" typed into the window finds "café" in either.
enum class ListEncoding { Utf8, Windows1252 };

ListEncoding encodingOf(std::string_view listBytes) noexcept;

QString textOf(std::string_view bytes, ListEncoding encoding);
// Nothing when the text holds a character the encoding has no bytes for (or
// half a UTF-16 pair): no entry of the list can hold it, so a search for it
// must find nothing.
std::optional<QByteArray> bytesOf(const QString& text, ListEncoding encoding);

// The query Find searches for: `typed` encoded as the list is, blanks and
// control characters trimmed from both ends; nothing when it holds a
// character the encoding cannot hold (which no entry holds either).
std::optional<std::string> queryOf(const QString& typed, ListEncoding encoding);

// `typed` trimmed as Find trims it: characters up to U+0020 off both ends.
QString trimmedLikeFind(const QString& typed);

} // namespace vededa::window
