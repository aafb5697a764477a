#pragma once

#include <filesystem>
#include <vector>

namespace vededa::window {

// The folders where the system keeps its plain-text word lists (on Linux
// /usr/share/dict; none on Windows). A file per system says which.
std::vector<std::filesystem::path> systemWordListFolders();

} // namespace vededa::window
