#include "core/util/ByteUtils.h"
#include "core/model/CString.h"
#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <gtest/gtest.h>

namespace {

TEST(ByteUtilsTest, Crc16IsX25)
{
    struct Case
    {
        QByteArray bytes;
        quint16 expected;
    };
    const Case cases[] = {
        { QByteArray(), 0x0000 },
        { QByteArray("123456789"), 0x906E },
        { QByteArray("A"), 0xA3F5 },
        { QByteArray(1, '\0'), 0xF078 },
        { QByteArray("\xFF\xFF", 2), 0xFFFF },
    };
    for (const Case& c : cases)
        EXPECT_EQ(crc16(c.bytes.constData(), c.bytes.size()), c.expected) << c.bytes.toHex().constData();
    EXPECT_EQ(crc16(nullptr, 5), 0);
}

// Long runs go eight bytes at a time: every length and starting offset around that step
// gives Qt's own X-25 checksum of the same bytes.
TEST(ByteUtilsTest, Crc16OfLongRunsIsQtsChecksum)
{
    QByteArray bytes(300, Qt::Uninitialized);
    quint32 state = 12345;
    for (char& c : bytes) {
        state = state * 214013u + 2531011u;
        c = char(state >> 16);
    }
    for (int offset = 0; offset < 9; ++offset) {
        for (int length : { 1, 7, 8, 9, 15, 16, 17, 63, 64, 65, 290 }) {
            const QByteArrayView run(bytes.constData() + offset, length);
            EXPECT_EQ(crc16(run.data(), run.size()), qChecksum(run, Qt::ChecksumIso3309))
                << "offset " << offset << ", length " << length;
        }
    }
}

TEST(ByteUtilsTest, PermuteBytesCyclicMovesAlongTheCycle)
{
    struct Case
    {
        const char* input;
        int a, b, s;
        const char* expected;
    };
    const Case cases[] = {
        { "ABCDE", 1, 1, 0, "BCDEA" },
        { "ABCDE", 2, 0, 1, "ACEBD" },
        { "ABCDE", 1, 0, 2, "ABCDE" }, // the identity map: a cycle of one
        { "ABCDE", 1, 1, 7, "ABCDE" },   // start outside: untouched
        { "", 1, 1, 0, "" },
    };
    for (const Case& c : cases) {
        QByteArray bytes(c.input);
        permuteBytesCyclic(bytes, c.a, c.b, c.s);
        EXPECT_EQ(bytes, QByteArray(c.expected)) << c.input << " a=" << c.a << " b=" << c.b << " s=" << c.s;
    }
    // 3 and 6 share a factor: the walk 0, 1, 4, 1, 4 ... never comes back, and must still end.
    QByteArray bytes("ABCDEF");
    permuteBytesCyclic(bytes, 3, 1, 0);
    EXPECT_EQ(bytes.size(), 6);
    // Negative parameters still index inside the array.
    QByteArray negative("ABCDE");
    permuteBytesCyclic(negative, -1, 0, 1); // 1 -> 4 -> 1
    EXPECT_EQ(negative, QByteArray("AECDB"));
}

TEST(ByteUtilsTest, WipingOverwritesOnlyItsOwnBuffer)
{
    QByteArray secret("hunter2-secret");
    const char* const before = secret.constData();
    QByteArray shared = secret; // implicitly shared until one side writes
    wipeBytes(secret);
    EXPECT_TRUE(secret.isEmpty());
    EXPECT_EQ(shared, QByteArray("hunter2-secret"));
    EXPECT_EQ(shared.constData(), before); // the copy kept the original buffer intact

    QString text = QStringLiteral("p\u00E4ssword");
    QString copy = text;
    wipeString(text);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(copy, QStringLiteral("p\u00E4ssword"));
}

} // namespace
