#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace vededa::window {

// How the window turns a word list's bytes into text to show them, and typed
// text into bytes to match them. Matching itself stays byte for byte; only
// what is shown and typed is converted. One rule on every system: a list that
// is well-formed UTF-8 (the default of today's editors, Notepad's included)
// is UTF-8; any other is Windows-1252, the ANSI code page of the Western
// Windows systems such lists come from. The query is encoded as the list it
// searches is, so "café" typed into the window finds "café" in either.
enum class ListEncoding { Utf8, Windows1252 };

ListEncoding encodingOf(std::string_view listBytes) noexcept;

QString textOf(std::string_view bytes, ListEncoding encoding);
// A character Windows-1252 has no byte for becomes '?', as Windows' own
// conversion makes it.
QByteArray bytesOf(const QString& text, ListEncoding encoding);

} // namespace vededa::window
