#pragma once

// Shared by the fuzz targets: a failed check prints what disagreed, with the
// bytes written out readably, and aborts. libFuzzer then keeps the input as a
// crash artifact; the corpus replay test fails.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace vededa::fuzzing {

inline std::string printable(std::string_view bytes)
{
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127 && c != '"' && c != '\\') {
            out += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out + "\"";
}

inline void fuzzCheck(bool ok, const char* what, std::string_view first = {}, std::string_view second = {})
{
    if (ok)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n  %s\n  %s\n", what, printable(first).c_str(),
                 printable(second).c_str());
    std::abort();
}

} // namespace vededa::fuzzing
