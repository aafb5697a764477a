#pragma once

// Text between UTF-8, which the program works in, and the UTF-16 of Windows'
// own calls: for the platform layer's Windows file, PlatformWindows.cpp, where
// it is defined (a Windows build only).

#include <string>
#include <string_view>

namespace vededa::platform {

std::string toUtf8(std::wstring_view text);
std::wstring fromUtf8(std::string_view text);

} // namespace vededa::platform
