#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

// Large transient blocks taken straight from the system and handed back whole when freed.
// A reader's buffers (an inflated file, the table of the objects read) live only while it
// reads, but a heap block freed at the end stays resident wherever longer-lived objects were
// placed above it, and the C library stops taking large blocks from the system once one large
// block has been freed. So blocks from kLeastBytes up never enter the heap; smaller ones do.
// A thread keeps the last released block of each size (a bounded few megabytes) for its next
// read: pages handed back are faulted in again one by one, which made repeated opens slower.
namespace SystemPages {

inline constexpr std::size_t kLeastBytes = 64 * 1024;

// Throws std::bad_alloc when the system refuses.
void* allocate(std::size_t bytes);
// The size must be the one the block was allocated with.
void release(void* block, std::size_t bytes) noexcept;
// Puts in place at once the pages lying wholly inside a range that is about to be written
// from its start (a fresh heap block of megabytes): one call costs far less than a fault for
// each page. Does nothing where the system cannot.
void populate(void* data, std::size_t bytes) noexcept;

} // namespace SystemPages

// A standard allocator over SystemPages. Elements a container makes without a value are left
// uninitialised (a char buffer resized for a read is not cleared first).
template <class T>
class MSystemPageAllocator
{
public:
    using value_type = T;

    MSystemPageAllocator() noexcept = default;
    template <class U>
    MSystemPageAllocator(const MSystemPageAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(SystemPages::allocate(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { SystemPages::release(block, n * sizeof(T)); }

    template <class U>
    void construct(U* at)
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const MSystemPageAllocator<U>&) const noexcept
    {
        return true;
    }
};

// Bytes of a read that are gone when it ends.
using MTransientBytes = std::vector<char, MSystemPageAllocator<char>>;
