#include "search/WordListFile.h"

#include "search/Platform.h"
#include "search/TextOps.h"

namespace vededa {

namespace {

// As UTF-8 on every system: on Windows path.string() would convert through
// the ANSI code page, losing (or refusing) what it cannot hold.
std::string quoted(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    std::string out = "\"";
    out.append(text.begin(), text.end());
    out += '"';
    return out;
}

} // namespace

std::filesystem::path defaultWordListPath()
{
    return platform::executableDirectory() / std::filesystem::path(kWordListFileName);
}

std::string cannotOpenMessage(const std::filesystem::path& path, std::string_view reason)
{
    return messageWithReason("Cannot open file " + quoted(path), reason);
}

std::string cannotReadStandardInputMessage(std::string_view reason)
{
    return messageWithReason("Cannot read standard input", reason);
}

std::string cannotHoldMatchesMessage(const std::filesystem::path& folder, std::string_view reason)
{
    return messageWithReason("Cannot keep the matches in a temporary file in " + quoted(folder), reason);
}

std::string missingFileMessage(const std::filesystem::path& path)
{
    return "File " + quoted(path) + " does not exist.";
}

std::filesystem::path defaultLevelTablePath()
{
    return platform::executableDirectory() / std::filesystem::path(kLevelTableFileName);
}

std::string malformedLevelTableMessage(const std::filesystem::path& path, std::size_t line, std::string_view what)
{
    return messageWithReason("Cannot read the levels in " + quoted(path),
                             "Line " + std::to_string(line) + ": " + std::string(what));
}

} // namespace vededa
