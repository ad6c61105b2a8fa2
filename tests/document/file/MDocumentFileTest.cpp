/*
 * Checks how an assignment document becomes bytes and comes back. A document filled by the fixture
 * is saved, loaded into a freshly reset MDocument and compared set by set and setting by setting.
 * Damaged containers and hand-built payloads then show which error, prompt or fallback value a bad
 * input gives. Three layers are exercised: readPayload takes plain bytes, loadPayload takes
 * compressed ones, and loadFromBytes takes the whole container. A PromptRecorder has to be alive
 * before the load whose messages it counts.
 */
#include "core/model/CArchive.h"
#include "core/model/MSerializeHelper.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MReadOnlyGenerator.h"
#include "document/assignment/MDocument.h"
#include "document/file/AssignmentFile.h"
#include "tests/document/assignment/DocumentTestSupport.h"
#include "tests/document/file/AssignmentTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QtEndian>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace zvtest;

namespace {

// Helpers that build documents under one edition name and load them into separate ones, so that
// the document under test and the loaded result share no sets.
class AssignmentFileTest : public EditionDocumentTest
{
protected:
    // A document of its own, reset like the application's, for loading into.
    static std::unique_ptr<MDocument> freshDocument()
    {
        auto other = std::make_unique<MDocument>();
        other->reset();
        return other;
    }

    // A read-only set made by another edition, appended to the document.
    void addForeignSet(int count)
    {
        // The edition name is global and marks the copy made under it: the round trip later finds
        // the description "[Alg1] Sums". It must change before makeReadOnlyCopy and be put back
        // before anything else is built, or later sets would be made under the other name.
        theGlobalObject.productInfo.fullName = "Quintara Algebra 1";
        auto source = makeSumSet(count, 77);
        source->setDescription("Sums");
        doc().questionSets.AddTail(source->makeReadOnlyCopy());
        theGlobalObject.productInfo.fullName = "Quintara Grade 6 Math";
        doc().renumber();
    }

    void fillDocument()
    {
        // One live set, one with edited directions and one read-only set of another edition, so a
        // round trip meets all three kinds. The settings are given particular values so that a
        // load which dropped one has a chance to show.
        addSet(3, "Add.");
        addSet(2, "Add these.")->setEditedDirections("Find the sums.");
        addForeignSet(2);
        doc().setPageSizeCode(7);
        doc().setOrientation(1);
        doc().setDesiredMargins(MIntRect(1000, 800, 600, 400));
        doc().setColumnCount(1);
        doc().setStartNumber(5);
        doc().setAnswersRevealed(false);
        MHeading heading = doc().heading();
        heading.title = "Unit 3 Review";
        heading.version = 4;
        heading.includeVersion = true;
        doc().setHeading(heading);
        // Numbers depend on the start number set above, so they are worked out again last: 5 to 7,
        // 8 to 9, then 10 to 11 for the foreign set.
        doc().renumber();
    }
};

// A payload written by the byte builder: schema, a default heading from the writer, then
// the keyed list with the given INT and STRING data.
QByteArray craftedPayload(qint32 schema, const QList<std::pair<const char*, int>>& ints,
    const QList<std::pair<const char*, const char*>>& strings)
{
    // The heading comes from the real writer, so these payloads keep matching its layout and tests
    // need to craft the schema and the keyed list alone.
    MHeading heading;
    QByteArray headingBytes;
    {
        CArchive ar(&headingBytes, CArchive::store);
        heading.Serialize(ar);
        ar.Close();
    }
    Bytes b;
    // The last number is the count of keyed entries and must equal what the two loops below
    // append; one INT and one STRING give 2.
    b.i32(schema).raw(headingBytes).i32(1).i32(static_cast<qint32>(ints.size() + strings.size()));
    // INT entries go before STRING entries whatever the caller lists first, so a PageSize stands
    // ahead of the ProductVersion that decides its meaning.
    for (const auto& [name, value] : ints)
        keyedEntry(b, 12001, name).i32(value);
    for (const auto& [name, value] : strings)
        shortString(keyedEntry(b, 12002, name), value);
    return b.bytes();
}

} // namespace

// Saves the filled document, checks the first bytes against fixed values, and compares the loaded
// document both field by field and as exported bytes.
TEST_F(AssignmentFileTest, RoundTripKeepsEverySetQuestionAndSetting)
{
    fillDocument();
    QByteArray bytes;
    ASSERT_TRUE(doc().saveToBytes(bytes));
    // Six little-endian 32-bit numbers open the file. The fifth, at byte 16, is the 3 that the
    // failed-load test raises to 4 to get the newer-format error.
    EXPECT_EQ(toHex(bytes.left(24)), "E6 40 7A 00 67 CA 2F 00 C8 63 7C 00 5A 49 3E 00 03 00 00 00 02 00 00 00");

    auto back = freshDocument();
    PromptRecorder prompts;
    ASSERT_TRUE(back->loadFromBytes(bytes));
    EXPECT_TRUE(prompts.messages.isEmpty());
    ASSERT_EQ(back->questionSetCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(questionSignatures(*back->questionSetAt(i)), questionSignatures(*doc().questionSetAt(i))) << i;
    // A live set returns as its own class, although saving writes it through a read-only copy.
    EXPECT_NE(dynamic_cast<SumGenerator*>(back->questionSetAt(0)), nullptr);
    EXPECT_EQ(back->questionSetAt(1)->effectiveDirections(), CString("Find the sums."));
    auto* foreign = dynamic_cast<MReadOnlyGenerator*>(back->questionSetAt(2));
    ASSERT_NE(foreign, nullptr);
    // The qualified call skips any override in MReadOnlyGenerator and reads what the base class
    // holds, edition prefix included.
    EXPECT_EQ(foreign->MGenerator::getDescription(), CString("[Alg1] Sums"));
    // Numbering starts at 5 and the first two sets hold 3 and 2 questions, so the third set opens
    // at 5 + 3 + 2 = 10.
    EXPECT_EQ(back->questionSetAt(2)->questionAt(0)->number(), 10);
    EXPECT_EQ(back->pageSizeId(), 7);
    EXPECT_EQ(back->orientation(), 1);
    EXPECT_EQ(back->desiredMargins(), MIntRect(1000, 800, 600, 400));
    EXPECT_EQ(back->columnCount(), 1);
    EXPECT_EQ(back->startNumber(), 5);
    EXPECT_EQ(back->answersRevealed(), 0);
    EXPECT_EQ(back->heading(), doc().heading());
    EXPECT_EQ(back->pageSizeMm(), doc().pageSizeMm());

    // Everything read is written again to the same bytes, read-only sets included.
    EXPECT_EQ(toHex(back->exportBytes()), toHex(doc().exportBytes()));
}

// Saving writes each set through a read-only copy that holds the set's own questions for the
// length of the write: the file is what copies holding duplicates give, and the sets keep
// their very questions.
TEST_F(AssignmentFileTest, SavingWritesWhatReadOnlyCopiesWouldAndKeepsTheQuestions)
{
    fillDocument();
    // Addresses are kept, not contents: a save that swapped in equal duplicates would pass a
    // comparison of signatures but fail this one.
    std::vector<const MExpQuestion*> before;
    for (int s = 0; s < doc().questionSetCount(); ++s)
        for (int q = 0; q < doc().questionSetAt(s)->questionCount(); ++q)
            before.push_back(doc().questionSetAt(s)->questionAt(q));

    auto copies = freshDocument();
    for (int s = 0; s < doc().questionSetCount(); ++s)
        copies->questionSets.AddTail(doc().questionSetAt(s)->makeReadOnlyCopy());
    // The settings repeat those of fillDocument, since the byte comparison below covers the whole
    // file and not just the sets.
    copies->setPageSizeCode(7);
    copies->setOrientation(1);
    copies->setDesiredMargins(MIntRect(1000, 800, 600, 400));
    copies->setColumnCount(1);
    copies->setStartNumber(5);
    copies->setAnswersRevealed(false);
    copies->setHeading(doc().heading());
    // exportBytes is used because it leaves out the save time, which could differ between two
    // writes.
    EXPECT_EQ(toHex(doc().exportBytes()), toHex(copies->exportBytes()));

    std::vector<const MExpQuestion*> after;
    for (int s = 0; s < doc().questionSetCount(); ++s)
        for (int q = 0; q < doc().questionSetAt(s)->questionCount(); ++q)
            after.push_back(doc().questionSetAt(s)->questionAt(q));
    EXPECT_EQ(after, before);
}

// Compares the normal payload with the exported one, then loads the export to show that the reader
// does not need the SaveTime entry.
TEST_F(AssignmentFileTest, ExportModeLeavesOutTheSaveTimeAndStillLoads)
{
    addSet(2);
    const QByteArray normal = doc().writePayload();
    EXPECT_TRUE(normal.contains("SaveTime"));
    const QByteArray exported = doc().exportBytes();
    // Export mode lasts for the call alone; left on, it would drop the time from later ordinary
    // saves.
    EXPECT_FALSE(doc().exportMode());
    QByteArray payload;
    {
        QByteArray copy = exported;
        CArchive ar(&copy, CArchive::load);
        ASSERT_EQ(AssignmentFile::readContainer(ar, payload), AssignmentFile::NoError);
    }
    // The container holds the payload compressed, so it is unpacked before the search; the key's
    // absence from compressed bytes would prove nothing.
    EXPECT_FALSE(qUncompress(payload).contains("SaveTime"));
    auto back = freshDocument();
    EXPECT_TRUE(back->loadFromBytes(exported));
    EXPECT_EQ(back->questionCount(), 2);
}

// Each bad input must give its error code and exactly one prompt, and leave the three questions
// already open as they were. Code 1 is a wrong file start, 2 something this reader cannot read as
// its own version, 3 damaged data; 1 and 3 share a title.
TEST_F(AssignmentFileTest, FailedLoadsGiveTheirErrorAndKeepTheOpenDocument)
{
    addSet(3);
    QByteArray good;
    doc().saveToBytes(good);
    QByteArray badMagic = good;
    badMagic[0] = 0x00;
    QByteArray flipped = good;
    // Flipping one bit changes the byte whatever its value, which writing a fixed value would not
    // guarantee.
    flipped[40] = static_cast<char>(flipped[40] ^ 0x20);
    QByteArray newer = good;
    newer[16] = 4;
    // A payload begins with its schema as an int32, and the four characters "not " make a very
    // large one, which agrees with the expected error 2 instead of 3.
    const QByteArray garbagePayload = containerBytes(qCompress(QByteArray("not a payload at all")));
    QByteArray newerHeading = doc().writePayload();
    // The heading follows the four schema bytes, so its own schema sits at offset 4. It is changed
    // in the plain payload, which is compressed and wrapped afterwards so that the checksums
    // match.
    qToLittleEndian<qint32>(2, newerHeading.data() + 4);

    struct Row
    {
        const char* name;
        QByteArray bytes;
        int loadError;
        const char* title;
    };
    const Row rows[] = {
        { "bad magic", badMagic, 1, "Corrupted File" },
        { "flipped payload byte", flipped, 3, "Corrupted File" },
        { "newer format", newer, 2, "Unable to Open Assignment" },
        { "cut file", good.left(good.size() / 2), 3, "Corrupted File" },
        { "payload that does not read", garbagePayload, 2, "Unable to Open Assignment" },
        { "payload that does not unpack", containerBytes("\x00\x00\x01\x00garbage"), 3, "Corrupted File" },
        // Checksums that match a payload cut inside its records, or one whose heading is of
        // a newer schema: only the second is a newer version's file.
        { "payload cut inside its records", containerBytes(qCompress(doc().writePayload().left(60))), 3,
            "Corrupted File" },
        { "heading of a newer schema", containerBytes(qCompress(newerHeading)), 2, "Unable to Open Assignment" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PromptRecorder prompts;
        const std::string before = questionSignatures(*doc().questionSetAt(0));
        EXPECT_FALSE(doc().loadFromBytes(row.bytes));
        EXPECT_EQ(doc().loadError(), row.loadError);
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].title, QString::fromUtf8(row.title));
        ASSERT_EQ(doc().questionSetCount(), 1);
        EXPECT_EQ(questionSignatures(*doc().questionSetAt(0)), before);
    }
}

// The error code is set with or without messages; the flag decides just whether a prompt appears.
// Its ending names the schema this reader knows, 1, and then the one found, 2.
TEST_F(AssignmentFileTest, NewerPayloadSchemaSpeaksOnlyWithMessages)
{
    const QByteArray payload = qCompress(craftedPayload(2, {}, {}));
    for (bool messages : { true, false }) {
        PromptRecorder prompts;
        EXPECT_FALSE(doc().loadPayload(payload, messages));
        EXPECT_EQ(doc().loadError(), 2);
        ASSERT_EQ(prompts.messages.size(), messages ? 1 : 0);
        if (messages)
            EXPECT_TRUE(prompts.messages[0].text.endsWith("(1 loading 2)"));
    }
}

TEST_F(AssignmentFileTest, OlderPageSizeKeyDependsOnTheSavingVersion)
{
    struct Row
    {
        const char* version;
        int stored;
        int pageSizeId;
    };
    // A saving version of 2.50, or text that is no version, has its stored number translated: 3
    // becomes 1, 0 becomes 7, and the unknown 9 falls back to 0. From 3.00 on the number is the id
    // itself, so 3 stays 3, but 31 needs a custom size that is absent here and gives 0.
    const Row rows[] = { { "2.50", 3, 1 }, { "2.50", 0, 7 }, { "2.50", 9, 0 }, { "3.00", 3, 3 },
        { "not a version", 3, 1 }, { "3.07", 31, 0 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.version) + " " + std::to_string(row.stored));
        auto back = freshDocument();
        ASSERT_TRUE(back->readPayload(craftedPayload(1, { { "PageSize", row.stored } }, { { "ProductVersion", row.version } }), true));
        EXPECT_EQ(back->pageSizeId(), row.pageSizeId);
    }
    auto back = freshDocument();
    // PageSize2 wins over the older key: 1002 gives id 1, whereas a PageSize of 0 would give 7 or
    // 0 under the rules above.
    ASSERT_TRUE(back->readPayload(craftedPayload(1, { { "PageSize2", 1002 }, { "PageSize", 0 } }, {}), true));
    EXPECT_EQ(back->pageSizeId(), 1);
}

// The paper codes name Letter, A4 and Legal only; other papers go by their id, a custom
// one by its size, and what does not fit Qt's table or a sane size leaves the coded paper.
TEST_F(AssignmentFileTest, PapersBeyondTheCodesRoundTripAndBadOnesAreIgnored)
{
    // The coded paper 1001 is id 0, which is what remains when PaperId is outside the table (999,
    // -3) or is 31 without a size.
    const std::pair<int, int> crafted[] = { { 8, 8 }, { 6, 6 }, { 999, 0 }, { -3, 0 }, { 31, 0 } };
    for (const auto& [stored, expected] : crafted) {
        auto back = freshDocument();
        ASSERT_TRUE(back->readPayload(craftedPayload(1, { { "PageSize2", 1001 }, { "PaperId", stored } }, {}), true));
        EXPECT_EQ(back->pageSizeId(), expected) << stored;
    }

    struct Paper
    {
        int id;
        QSizeF customMm;
        int expectedId;
    } papers[] = {
        { 8, {}, 8 },                            // A5
        { 31, QSizeF(150, 250), 31 },            // custom
        { 31, QSizeF(5, 250), 0 },               // narrower than a centimetre: Letter
        { 7, {}, 7 },                            // A4 keeps the old bytes
    };
    for (const Paper& paper : papers) {
        // The document is reused from row to row, so the custom size is set each time; the empty
        // size in the A4 row replaces the one left by the narrow paper.
        doc().setCustomPageSize(paper.customMm);
        doc().setPageSizeCode(paper.id);
        QByteArray bytes;
        ASSERT_TRUE(doc().saveToBytes(bytes));
        // The 5 mm paper is written with its PaperId like the others, so it is the loader that
        // turns it into Letter.
        EXPECT_EQ(doc().writePayload().contains("PaperId"), paper.id != 7) << paper.id;
        auto back = freshDocument();
        ASSERT_TRUE(back->loadFromBytes(bytes));
        EXPECT_EQ(back->pageSizeId(), paper.expectedId) << paper.id;
        if (paper.expectedId == 31)
            EXPECT_EQ(back->pageSizeMm(), paper.customMm);
    }
}

// Out-of-range numbers are not errors. The start number rises from -40 to 1, columns drop from 7
// to 2 and AnswersRevealed 9 becomes 1, while orientation 5 goes to the default 0 and not to the
// nearest valid value, 1.
TEST_F(AssignmentFileTest, LoadedValuesAreKeptInTheirRanges)
{
    auto back = freshDocument();
    ASSERT_TRUE(back->readPayload(craftedPayload(1,
        { { "StartNum", -40 }, { "NumColumns", 7 }, { "Orientation", 5 }, { "AnswersRevealed", 9 } }, {}), false));
    EXPECT_EQ(back->startNumber(), 1);
    EXPECT_EQ(back->columnCount(), 2);
    EXPECT_EQ(back->orientation(), 0);
    EXPECT_EQ(back->answersRevealed(), 1);
}

TEST_F(AssignmentFileTest, ReadOnlyNoticeFollowsThePreference)
{
    addForeignSet(2);
    QByteArray bytes;
    doc().saveToBytes(bytes);
    const QByteArray payload = doc().compressedPayload();
    for (int notice : { 0, 1 }) {
        theGlobalObject.preferences.ShowReadOnlyNotice = notice;
        PromptRecorder prompts;
        auto back = freshDocument();
        ASSERT_TRUE(back->loadFromBytes(bytes));
        back->deleteQuestionSets();
        ASSERT_TRUE(back->loadPayload(payload, false));
        // Both loads, from the file and from the bare payload with messages off, show the notice
        // when the preference is 1, hence two; with 0 there are none.
        EXPECT_EQ(prompts.readOnlyNotices, 2 * notice);
    }
}

TEST_F(AssignmentFileTest, SaveToFileKeepsTheOldFileWhenItCannotWrite)
{
    addSet(2);
    const QString folder = testTempDir() + QStringLiteral("/locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/review.zva");
    ASSERT_TRUE(doc().saveToFile(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray old = saved.readAll();
    saved.close();
    auto back = freshDocument();
    ASSERT_TRUE(back->loadFromBytes(old));
    EXPECT_EQ(back->questionCount(), 2);

    // A further question set makes the document differ from the file, so a second save that did
    // write would be seen in the bytes.
    addSet(1);
    // Without write permission on the folder no new file can be created in it or renamed over the
    // old one. Others keep read and enter rights so that the substitute user below can still reach
    // the path.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    // The superuser writes anywhere; act as an ordinary user while saving.
    const bool root = geteuid() == 0;
    // Changing just the effective id leaves the process able to return to 0 afterwards.
    if (root)
        ASSERT_EQ(seteuid(65534), 0);
    // The result is held and checked after the id and the folder's permissions are restored, so a
    // failed expectation does not leave them changed.
    const bool savedAgain = doc().saveToFile(path);
    if (root)
        ASSERT_EQ(seteuid(0), 0);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(savedAgain);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), old);
    // Saving does not create absent parent folders; it reports failure.
    EXPECT_FALSE(doc().saveToFile(testTempDir() + QStringLiteral("/missing/folder/x.zva")));
}
