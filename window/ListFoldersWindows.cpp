#include "window/ListFolders.h"

namespace vededa::window {

std::vector<std::filesystem::path> systemWordListFolders()
{
    // Windows keeps no word lists of its own: the lists folder beside the
    // program holds those the zip brings.
    return {};
}

} // namespace vededa::window
