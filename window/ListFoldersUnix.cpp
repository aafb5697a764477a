#include "window/ListFolders.h"

namespace vededa::window {

std::vector<std::filesystem::path> systemWordListFolders()
{
    // Where Debian's word list packages (wamerican, wbritish, ...) and most
    // other systems' put them.
    return {"/usr/share/dict"};
}

} // namespace vededa::window
