/*
 * Checks the byte container around an assignment's compressed payload, the compression itself and
 * the unpacking of stored question sets. Most tests build or write bytes, alter chosen offsets and
 * pass them to readBack, which runs the reader over an archive. Offsets follow the layout: magic
 * numbers from 0, version at 16, header count at 20, checksum at 24, then, with the usual count of
 * 2, length at 26 and payload at 30. Expected bytes and checksums come from the support helpers'
 * own code, so a mistake shared by writer and reader still shows.
 */
#include "core/model/CArchive.h"
#include "core/model/CObList.h"
#include "core/model/MException.h"
#include "core/util/SystemPages.h"
#include "document/file/AssignmentFile.h"
#include "tests/document/GeneratorTestSupport.h"
#include "tests/document/file/AssignmentTestSupport.h"

#include <QtCore/QtEndian>
#include <gtest/gtest.h>
#include <thread>

using namespace zvtest;

namespace {

// Everything one read leaves behind, so a test can check the error, the payload and how far the
// archive was consumed.
struct ContainerRead
{
    AssignmentFile::LoadError error;
    QByteArray payload;
    qint64 position;
};

// Takes the bytes by value because the archive needs a modifiable array; the caller's copy stays
// usable for further comparisons.
ContainerRead readBack(QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::load);
    ContainerRead result;
    result.error = AssignmentFile::readContainer(ar, result.payload);
    result.position = ar.GetPosition();
    return result;
}

} // namespace

TEST(AssignmentFileContainer, HeaderMatchesGoldenBytesAndReadsBack)
{
    const QByteArray payload = AssignmentFile::compressPayload(QByteArray("payload bytes"), false);
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::store);
        AssignmentFile::writeContainer(ar, payload);
        ar.Close();
    }
    // Each number is stored low byte first: 8012006 is 0x7A40E6, hence E6 40 7A 00. The last eight
    // bytes are version 3 and a header count of 2, which covers just the checksum.
    EXPECT_EQ(toHex(bytes.left(24)), "E6 40 7A 00 67 CA 2F 00 C8 63 7C 00 5A 49 3E 00 03 00 00 00 02 00 00 00");
    EXPECT_EQ(toHex(bytes), toHex(containerBytes(payload)));

    const ContainerRead back = readBack(bytes);
    EXPECT_EQ(back.error, AssignmentFile::NoError);
    EXPECT_EQ(back.payload, payload);
    // Stopping exactly at the end shows that the reader neither left payload bytes behind nor ran
    // past them.
    EXPECT_EQ(back.position, bytes.size());
}

TEST(AssignmentFileContainer, ChecksumIsX25OverThePayloadOnly)
{
    // 0x906E is the published check value of this CRC for the digits 1 to 9, so the reference
    // itself is proved before other tests rely on it.
    EXPECT_EQ(referenceCrc("123456789"), 0x906E);
    const QByteArray bytes = containerBytes("123456789");
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 24), 0x906E);
    // With no payload the stored checksum is 0, and the reader must take that as a match.
    const QByteArray empty = containerBytes(QByteArray());
    EXPECT_EQ(readBack(empty).error, AssignmentFile::NoError);
}

TEST(AssignmentFileContainer, ExtraHeaderBytesAndOlderVersionsAreAccepted)
{
    const QByteArray payload("abc");
    // A header count of 6 is the two checksum bytes plus the four of WXYZ. The reader has to skip
    // those four to find the length, or the payload would come back wrong.
    const ContainerRead extra = readBack(containerBytes(payload, 3, 6, "WXYZ"));
    EXPECT_EQ(extra.error, AssignmentFile::NoError);
    EXPECT_EQ(extra.payload, payload);
    // Zero and negative versions pass as well; version 1 is the exception and is refused in the
    // failure table below.
    for (qint32 version : { 2, 0, -5 })
        EXPECT_EQ(readBack(containerBytes(payload, version)).error, AssignmentFile::NoError) << version;
}

TEST(AssignmentFileContainer, EveryFailureGivesItsErrorAndMessage)
{
    const QByteArray good = containerBytes("some payload");
    QByteArray badMagic = good;
    // Offset 13 is the second byte of the fourth magic number, 0x49 in a good file, so a single
    // wrong bit is enough to reject it.
    badMagic[13] = 0x48;
    QByteArray flipped = good;
    // Offset 30 is the first payload byte. The length still fits, so only the checksum can reveal
    // the change.
    flipped[30] = static_cast<char>(flipped[30] ^ 0x01);
    QByteArray lyingLength = good;
    // The length at offset 26 is also far more than the bytes present, yet the row expects the
    // corrupted text, not the incomplete one: the cap decides before the shortage does.
    qToLittleEndian<quint32>(0x7FFFFFF0u, lyingLength.data() + 26);

    const QString corrupted = QStringLiteral("Corrupted File");
    const QString unable = QStringLiteral("Unable to Open Assignment");
    struct Row
    {
        const char* name;
        QByteArray bytes;
        AssignmentFile::LoadError error;
        QString title;
        QString textPart;
    };
    // Rows differ in both error and wording. An empty file is not an assignment, while ten bytes
    // of correct magic count as a damaged one; a header count of 1 cannot hold the two-byte
    // checksum and is reported as an unreadable version.
    const Row rows[] = {
        { "bad magic", badMagic, AssignmentFile::NotAnAssignment, corrupted, "does not appear to be a valid" },
        { "empty file", QByteArray(), AssignmentFile::NotAnAssignment, corrupted, "does not appear to be a valid" },
        { "newer version", containerBytes("x", 4), AssignmentFile::UnreadableVersion, unable, "(Error D2-3 <-- 4)" },
        { "header count 1", containerBytes("x", 3, 1), AssignmentFile::UnreadableVersion, unable, "(Error D3-1 B)" },
        { "flipped payload byte", flipped, AssignmentFile::DamagedFile, corrupted, "has been corrupted" },
        { "payload length beyond the cap", lyingLength, AssignmentFile::DamagedFile, corrupted, "has been corrupted" },
        { "older layout's version", containerBytes("x", 1), AssignmentFile::DamagedFile, corrupted,
            "has been corrupted" },
        // Cut short anywhere: the file says what it lacks, never that it is newer.
        { "cut inside the magic", good.left(10), AssignmentFile::DamagedFile, corrupted, "is incomplete" },
        { "cut after the magic", good.left(16), AssignmentFile::DamagedFile, corrupted, "is incomplete" },
        { "cut after the version", good.left(20), AssignmentFile::DamagedFile, corrupted, "is incomplete" },
        { "cut after the header count", good.left(24), AssignmentFile::DamagedFile, corrupted, "is incomplete" },
        { "cut inside the length", good.left(28), AssignmentFile::DamagedFile, corrupted, "is incomplete" },
        { "cut payload", good.left(good.size() - 3), AssignmentFile::DamagedFile, corrupted, "is incomplete" },
        { "header count beyond the file", containerBytes("x", 3, 4000000000u), AssignmentFile::DamagedFile, corrupted,
            "is incomplete" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, so the count of one message below belongs to that row alone.
        PromptRecorder prompts;
        const ContainerRead back = readBack(row.bytes);
        EXPECT_EQ(back.error, row.error);
        EXPECT_TRUE(back.payload.isEmpty());
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].kind, DocumentPrompts::Warning);
        EXPECT_EQ(prompts.messages[0].title, row.title);
        EXPECT_TRUE(prompts.messages[0].text.contains(row.textPart)) << prompts.messages[0].text.toStdString();
    }
}

TEST(AssignmentFileContainer, PayloadUncompressesOnlyAsDeclaredAndWithinTheCap)
{
    const QByteArray text = QByteArray("The quick brown fox. ").repeated(500);
    MTransientBytes out;
    const auto bytesOf = [](const MTransientBytes& b) { return QByteArray(b.data(), qsizetype(b.size())); };
    // The small text, and one large enough to be inflated outside the heap.
    for (const QByteArray& whole : { text, text.repeated(40) }) {
        for (bool smallest : { false, true }) {
            const QByteArray packed = AssignmentFile::compressPayload(whole, smallest);
            EXPECT_EQ(qUncompress(packed), whole);
            ASSERT_TRUE(AssignmentFile::uncompressPayload(packed, out));
            EXPECT_EQ(bytesOf(out), whole);
        }
    }
    // Success with an empty result: callers must tell failure by the return value, not by the size
    // of the output.
    EXPECT_TRUE(AssignmentFile::uncompressPayload(qCompress(QByteArray()), out));
    EXPECT_TRUE(out.empty());

    const QByteArray packed = qCompress(text);
    // The first four bytes declare the unpacked size, high byte first. The text has 21 * 500 =
    // 10500 bytes, so declaring 100 or 10501 must fail although the stream is intact.
    QByteArray understated = packed;
    qToBigEndian<quint32>(100, understated.data());
    QByteArray overstated = packed;
    qToBigEndian<quint32>(static_cast<quint32>(text.size() + 1), overstated.data());
    QByteArray beyondCap = packed;
    qToBigEndian<quint32>(static_cast<quint32>(AssignmentFile::kMaxPayloadBytes + 1), beyondCap.data());
    QByteArray broken = packed;
    // Offset 10 lies past the four size bytes and the two-byte zlib header, inside the deflated
    // data.
    broken[10] = static_cast<char>(broken[10] ^ 0x5A);
    // A stream that expands far beyond what it declares stops at the declared size.
    QByteArray bomb = qCompress(QByteArray(8 << 20, 'a'));
    qToBigEndian<quint32>(1000, bomb.data());
    // Cutting four bytes removes the zlib checksum at the end, and two bytes are too few even for
    // the declared size.
    for (const QByteArray& bad : { understated, overstated, beyondCap, broken, packed.left(packed.size() - 4),
             QByteArray("\0\0", 2), bomb }) {
        EXPECT_FALSE(AssignmentFile::uncompressPayload(bad, out));
        EXPECT_TRUE(out.empty());
    }
}

// The payload is deflated by a state each thread keeps and resets: every call, at either level,
// in any order and on any thread, must give exactly the bytes of qCompress.
TEST(AssignmentFileContainer, CompressedPayloadIsQCompressBytesEveryTime)
{
    // Noise does not pack: its output outgrows the first output array more than once.
    QByteArray noise(300000, Qt::Uninitialized);
    quint32 x = 12345;
    for (char& c : noise) {
        x = x * 1103515245u + 12345u;
        // The top byte is used because the low bits of such a generator repeat after short periods
        // and would pack too well.
        c = static_cast<char>(x >> 24);
    }
    const QByteArray payloads[] = { QByteArray(), QByteArray("a"), QByteArray("The quick brown fox. ").repeated(3000),
        noise.left(70000), noise, noise.left(9) + QByteArray(200000, 'z') };
    const auto checkAll = [&payloads] {
        // The second round begins with the empty payload right after a large one at level 9, so
        // anything left over from the earlier call would show.
        for (int round = 0; round < 2; ++round) {
            for (const QByteArray& payload : payloads) {
                for (bool smallest : { false, true }) {
                    SCOPED_TRACE(testing::Message() << "size " << payload.size() << " smallest " << smallest);
                    EXPECT_EQ(AssignmentFile::compressPayload(payload, smallest), qCompress(payload, smallest ? 9 : -1));
                }
            }
        }
    };
    checkAll();
    // A new thread starts with a state of its own, while this one's has already been used.
    std::thread other(checkAll);
    other.join();
}

TEST(AssignmentFileContainer, StoredListsGiveOnlyQuestionSets)
{
    CObList target;
    auto* list = new CObList;
    list->AddTail(new SumGenerator);
    // Cast to CObject*, the inner list goes in as one element, which is the wrong type for a
    // question set.
    list->AddTail(static_cast<CObject*>(new CObList));
    // The valid set ahead of the bad element must not reach the target either. Nothing here
    // deletes the refused objects, so the test relies on the call to dispose of them even when it
    // throws.
    EXPECT_THROW(AssignmentFile::takeQuestionSets(list, target), MArchiveException);
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_THROW(AssignmentFile::takeQuestionSets(new SumGenerator, target), MArchiveException);
    // A null list counts as no sets at all and is not an error.
    AssignmentFile::takeQuestionSets(nullptr, target);
    EXPECT_TRUE(target.IsEmpty());
}
