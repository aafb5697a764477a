#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vededa::testing_support {

// A fresh folder under the system's temporary directory, removed with
// everything in it when the object goes away. Movable, so a result that owns
// its files can be returned.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(TempDir&& other) noexcept;
    TempDir& operator=(TempDir&& other) noexcept;
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `bytes` exactly (no newline translation) as `name` in the folder
    // and returns the file's path.
    std::filesystem::path write(const std::string& name, std::string_view bytes) const;

private:
    void remove() noexcept;

    std::filesystem::path path_;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string readWholeFile(const std::filesystem::path& file);

// Writes `bytes` exactly as `file`, replacing what was there.
void writeWholeFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace vededa::testing_support
