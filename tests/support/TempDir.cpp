/*
 * Creates, fills and deletes a test's temporary folder; an empty path_ marks an object that owns
 * none, the state a move leaves behind, and makes its destructor do nothing.
 */
#include "tests/support/TempDir.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <utility>

namespace vededa::testing_support {

TempDir::TempDir()
{
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() / ("vededa-test-" + std::to_string(seed()) + std::to_string(seed()));
    // create_directories returns false when the folder already exists, so a name already taken is
    // refused rather than shared and later deleted.
    if (!std::filesystem::create_directories(path_))
        throw std::runtime_error("temporary folder already there: " + path_.string());
}

TempDir::~TempDir()
{
    remove();
}

TempDir::TempDir(TempDir&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TempDir& TempDir::operator=(TempDir&& other) noexcept
{
    if (this != &other) {
        // The old folder goes first, as its path is about to be overwritten; without the self
        // check this would delete the object's own folder.
        remove();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

void TempDir::remove() noexcept
{
    if (path_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::write(const std::string& name, std::string_view bytes) const
{
    const auto file = path_ / name;
    writeWholeFile(file, bytes);
    return file;
}

std::string readWholeFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeWholeFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace vededa::testing_support
