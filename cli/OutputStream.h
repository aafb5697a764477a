#pragma once

#include <cstdio>
#include <string_view>

namespace vededa::cli {

// Standard output or standard error, with every failure kept: a program
// whose output was lost (a full disk, a closed descriptor) must not end as if
// it had succeeded. After the first failure nothing more is written.
class OutputStream {
public:
    explicit OutputStream(std::FILE* file) noexcept : file_(file) {}

    void write(std::string_view bytes) noexcept;
    void flush() noexcept;
    // Flushes and closes the stream; returns the error number of the first
    // failure, 0 when every byte went out. A descriptor that was already
    // closed when the program started counts only if something was to be
    // written to it.
    int close() noexcept;

    bool failed() const noexcept { return error_ != 0; }

private:
    void fail() noexcept;

    std::FILE* file_;
    int error_ = 0;
    bool wrote_ = false;
};

} // namespace vededa::cli
