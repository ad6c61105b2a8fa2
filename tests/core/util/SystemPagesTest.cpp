/*
 * Checks a block allocator from the outside: by the bytes a block holds, by its address and by the
 * resident memory of the process. A block is released with the byte count it was requested with.
 * The last test puts a growing byte buffer through pushes and resizes.
 */
#include "core/util/SystemPages.h"
#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Takes the second field of statm, the count of resident pages, times the page size: 512 pages of
// 4096 bytes give 2. An unreadable file or a single field gives -1, which the caller must rule out
// before it compares.
double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : -1;
}

TEST(SystemPagesTest, SmallAndLargeBlocksHoldWhatIsWritten)
{
    for (const std::size_t bytes : { std::size_t(24), SystemPages::kLeastBytes - 1, SystemPages::kLeastBytes, std::size_t(3 << 20) }) {
        auto* block = static_cast<unsigned char*>(SystemPages::allocate(bytes));
        std::memset(block, 0xA5, bytes);
        EXPECT_EQ(block[0], 0xA5) << bytes;
        EXPECT_EQ(block[bytes - 1], 0xA5) << bytes;
        // The page boundary is asked for only from kLeastBytes on; the size one byte below is
        // checked for its content alone.
        if (bytes >= SystemPages::kLeastBytes)
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % std::uintptr_t(sysconf(_SC_PAGESIZE)), 0u) << "not taken from the system";
        SystemPages::release(block, bytes);
    }
}

TEST(SystemPagesTest, ALargeBlockIsKeptForTheNextReadOfItsSize)
{
    void* first = SystemPages::allocate(1 << 20);
    SystemPages::release(first, 1 << 20);
    // Another request of the same size class gets the same pages without faulting new ones in.
    void* again = SystemPages::allocate((1 << 20) - 4096);
    EXPECT_EQ(again, first);
    SystemPages::release(again, (1 << 20) - 4096);
}

TEST(SystemPagesTest, ABlockBeyondWhatIsKeptGoesBackToTheSystem)
{
    constexpr std::size_t kBytes = std::size_t(24) << 20;
    const double before = residentMb();
    ASSERT_GE(before, 0);
    auto* block = static_cast<char*>(SystemPages::allocate(kBytes));
    // Writing to the block makes its pages resident; merely allocating it need not. The checks ask
    // for 20 of the 24 MB, which leaves room for other changes in the process.
    std::memset(block, 1, kBytes);
    const double touched = residentMb();
    EXPECT_GE(touched - before, 20);
    SystemPages::release(block, kBytes);
    EXPECT_LT(residentMb(), touched - 20) << "the freed block stayed resident";
}

TEST(SystemPagesTest, TransientBytesGrowAndShrinkLikeAVector)
{
    MTransientBytes bytes;
    bytes.reserve(200 * 1024);
    for (int i = 0; i < 150 * 1024; ++i)
        bytes.push_back(char(i % 251));
    bytes.resize(300 * 1024);
    // Cuts the buffer back below the 153600 bytes pushed, so the 1000 left must be the first ones
    // pushed.
    bytes.resize(1000);
    ASSERT_EQ(bytes.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(bytes[std::size_t(i)], char(i % 251));
}

} // namespace
