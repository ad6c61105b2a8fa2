#include "core/util/SystemPages.h"

#include <QtCore/QtGlobal>
#include <array>
#include <bit>
#include <cstdint>

#ifdef Q_OS_UNIX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace SystemPages {

#ifdef Q_OS_UNIX
namespace {

// Mappings come in powers of two, so that a released block fits the next read of that size
// class; the pages past what a reader touches are never faulted in.
std::size_t mappedSize(std::size_t bytes) { return std::bit_ceil(bytes); }

// The last released block of each size class, kept for the next read on this thread while
// the kept ones stay within kKeptBytes: a block handed back is faulted in again page by page
// at the next open, and a fault costs more than reading what lands on that page.
constexpr std::size_t kKeptBytes = 16 * 1024 * 1024;
constexpr int kSizeClasses = 64;

struct KeptBlocks
{
    std::array<void*, kSizeClasses> blocks {};
    std::size_t bytes = 0;

    ~KeptBlocks()
    {
        for (int i = 0; i < kSizeClasses; ++i) {
            if (blocks[std::size_t(i)])
                munmap(blocks[std::size_t(i)], std::size_t(1) << i);
        }
    }
};

thread_local KeptBlocks t_kept;

} // namespace
#endif

void* allocate(std::size_t bytes)
{
#ifdef Q_OS_UNIX
    if (bytes >= kLeastBytes) {
        const std::size_t size = mappedSize(bytes);
        void*& kept = t_kept.blocks[std::size_t(std::countr_zero(size))];
        if (kept) {
            void* block = kept;
            kept = nullptr;
            t_kept.bytes -= size;
            return block;
        }
        void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        // The pages asked for are put in place at once (the rest of the size class only when
        // touched): a reader fills the block from the start, and one call that supplies every
        // page costs far less than a fault for each. A kernel without it faults them as usual.
#ifdef MADV_POPULATE_WRITE
        madvise(block, bytes, MADV_POPULATE_WRITE);
#endif
        return block;
    }
#endif
    return ::operator new(bytes);
}

void release(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
#ifdef Q_OS_UNIX
    if (bytes >= kLeastBytes) {
        const std::size_t size = mappedSize(bytes);
        void*& kept = t_kept.blocks[std::size_t(std::countr_zero(size))];
        if (!kept && t_kept.bytes + size <= kKeptBytes) {
            kept = block;
            t_kept.bytes += size;
            return;
        }
        munmap(block, size);
        return;
    }
#endif
    ::operator delete(block);
}

void populate(void* data, std::size_t bytes) noexcept
{
#if defined(Q_OS_UNIX) && defined(MADV_POPULATE_WRITE)
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

} // namespace SystemPages
