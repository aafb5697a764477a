#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

namespace vededa {

// A fixed block of plain values for the word list's big arrays (its text and
// its entry table). The memory comes from the system through
// platform::allocateLarge (PlatformMemory.h), which lets big blocks be backed by
// huge pages; how is no concern of the users of this type. The values are
// not zeroed, so a block that is about to be filled by a file read is not
// written twice. Move-only.
template <class T>
class LargeBuffer {
    static_assert(std::is_trivially_copyable_v<T>, "the values are copied as bytes and never constructed");

public:
    LargeBuffer() noexcept = default;
    // `count` values, not initialised. Throws std::bad_alloc when the memory
    // is not there.
    explicit LargeBuffer(std::size_t count);
    template <class Iterator>
    LargeBuffer(Iterator first, Iterator last) : LargeBuffer(static_cast<std::size_t>(std::distance(first, last)))
    {
        for (T* out = data_; first != last; ++first, ++out)
            *out = *first;
    }
    LargeBuffer(LargeBuffer&& other) noexcept;
    LargeBuffer& operator=(LargeBuffer&& other) noexcept;
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;
    ~LargeBuffer();

    T* data() noexcept { return data_; }
    const T* data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    // Values the memory holds: what it was made with, whatever shrink() did.
    std::size_t capacity() const noexcept { return capacity_; }
    // Keeps the first `count` values (no more than there are); the memory
    // stays as it is.
    void shrink(std::size_t count) noexcept
    {
        if (count < size_)
            size_ = count;
    }

private:
    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Made in LargeBuffer.cpp for these two only.
extern template class LargeBuffer<char>;
extern template class LargeBuffer<std::uint32_t>;

using ByteBuffer = LargeBuffer<char>;

} // namespace vededa
