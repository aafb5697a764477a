/*
 * Takes one block from the platform for each non-empty buffer; a move passes it on and leaves the
 * source null, so only the last owner's destructor releases it.
 */
#include "search/LargeBuffer.h"

#include "search/internal/PlatformMemory.h"

#include <utility>

namespace vededa {

template <class T>
LargeBuffer<T>::LargeBuffer(std::size_t count)
{
    if (count == 0)
        return;
    data_ = static_cast<T*>(platform::allocateLarge(count * sizeof(T)));
    size_ = count;
    capacity_ = count;
}

template <class T>
LargeBuffer<T>::LargeBuffer(LargeBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0))
{
}

template <class T>
LargeBuffer<T>& LargeBuffer<T>::operator=(LargeBuffer&& other) noexcept
{
    if (this != &other) {
        // The old block goes to a local, which releases it on leaving this scope.
        LargeBuffer old(std::move(*this));
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

template <class T>
LargeBuffer<T>::~LargeBuffer()
{
    // Released by capacity_, the count allocated, because shrink() lowers size_ alone.
    if (data_ != nullptr)
        platform::releaseLarge(data_, capacity_ * sizeof(T));
}

template class LargeBuffer<char>;
template class LargeBuffer<std::uint32_t>;

} // namespace vededa
