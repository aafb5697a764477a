#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace vededa {

namespace platform {
// Memory for large buffers, released with the same size it was asked for
// (defined with the other system calls in Platform.cpp). Blocks of a few
// megabytes are placed so that the system can back them with huge pages:
// filling one then takes a handful of page faults instead of one per 4 KiB,
// and scanning it misses the address translation cache far less. Throws
// std::bad_alloc when the memory is not there.
void* allocateLarge(std::size_t bytes);
void releaseLarge(void* block, std::size_t bytes) noexcept;
} // namespace platform

// Allocator for the word list's big arrays. Memory comes from
// platform::allocateLarge, which lets the system back big blocks with huge
// pages, and elements are default-initialised rather than zeroed, so a buffer
// that is about to be filled by a file read is not written twice.
template <class T>
class LargeAllocator {
public:
    using value_type = T;

    LargeAllocator() noexcept = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n) { return static_cast<T*>(platform::allocateLarge(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { platform::releaseLarge(block, n * sizeof(T)); }

    template <class U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const LargeAllocator<U>&) const noexcept
    {
        return true;
    }
};

using ByteBuffer = std::vector<char, LargeAllocator<char>>;

} // namespace vededa
