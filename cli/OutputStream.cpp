/*
 * Wraps a C stream so that the first error number sticks in error_ and turns later writes and
 * flushes into no-ops.
 */
#include "cli/OutputStream.h"

#include <cerrno>

namespace vededa::cli {

void OutputStream::fail() noexcept
{
    if (error_ == 0)
        error_ = errno != 0 ? errno : EIO;
}

void OutputStream::write(std::string_view bytes) noexcept
{
    if (bytes.empty() || failed())
        return;
    wrote_ = true;
    // Cleared so that fail() cannot pick up a stale number; a failure that sets none becomes EIO.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        fail();
}

void OutputStream::flush() noexcept
{
    if (failed())
        return;
    errno = 0;
    if (std::fflush(file_) != 0)
        fail();
}

int OutputStream::close() noexcept
{
    flush();
    errno = 0;
    const bool closed = std::fclose(file_) == 0;
    if (!closed && !failed() && (wrote_ || errno != EBADF))
        fail();
    return error_;
}

} // namespace vededa::cli
