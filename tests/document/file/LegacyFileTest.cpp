#include "core/model/CArchive.h"
#include "core/model/CObList.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MReadOnlyGenerator.h"
#include "document/assignment/MDocument.h"
#include "document/file/AssignmentFile.h"
#include "document/file/MMFCDocument.h"
#include "tests/document/assignment/DocumentTestSupport.h"
#include "tests/document/file/AssignmentTestSupport.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

// Files of the two older layouts, put together field by field from their description. Only
// the stored question sets come from the object writer: their own form is checked elsewhere.
// The one element of the list of sets is usually a set.
struct LegacyFields
{
    int physicalWidth = 12240;
    int physicalHeight = 15840;
    int orientation = 1;
    int startNumber = 1;
    const char* subtitle = "Period 4";
    const char* title = "Old Quiz";
};

QByteArray version1File(const LegacyFields& f, const CObject* set)
{
    Bytes b;
    b.u16(set ? 1 : 0);
    if (set)
        b.raw(writeObject(set));
    b.i32(1).i32(f.startNumber);
    b.i32(f.physicalWidth - 1440).i32(f.physicalHeight - 1440).i32(f.physicalWidth).i32(f.physicalHeight);
    b.u16(1).u16(static_cast<unsigned>(f.orientation));
    shortString(b, f.subtitle);
    shortString(b, f.title);
    b.i32(6).i32(1).i32(0).i32(1).i32(1);         // version 6; name and period lines; version shown
    b.i32(500).i32(600).i32(700).i32(800);        // desired margins
    b.i32(360).i32(360).i32(360).i32(360);        // smallest margins
    return b.bytes();
}

QByteArray version2File(const CObject* set, bool withOrientation)
{
    Bytes b;
    b.u32(8012006).u32(3132007).u32(8152008).u32(4082010).i32(1);
    b.i32(1).i32((set ? 1 : 0) + 5 + (withOrientation ? 1 : 0));
    if (set) {
        CObList list;
        list.AddTail(const_cast<CObject*>(set));
        const QByteArray payload = Bytes().i32(1).raw(writeObject(&list)).bytes();
        list.RemoveAll();
        keyedEntry(b, 12007, "GenericList").u64(static_cast<quint64>(payload.size())).raw(payload);
    }
    keyedEntry(b, 12001, "StartNum").i32(3);
    shortString(keyedEntry(b, 12002, "AdditionalLabel"), "Seat");
    keyedEntry(b, 12001, "IncludeAdditionalField").i32(1);
    keyedEntry(b, 12005, "PhysicalPageSize").i32(12240).i32(20160);
    keyedEntry(b, 12004, "DesiredMargins").i32(720).i32(720).i32(1080).i32(1080); // top, bottom, left, right
    if (withOrientation)
        keyedEntry(b, 12001, "Orientation").i32(2);
    return b.bytes();
}

class LegacyFileTest : public DocumentTest
{
protected:
    bool loadInto(MDocument& target, QByteArray bytes)
    {
        CArchive ar(&bytes, CArchive::load);
        return target.Serialize(ar);
    }
};

} // namespace

TEST_F(LegacyFileTest, VersionOneOpensWithItsPaperHeadingAndSets)
{
    theGlobalObject.preferences.AdditionalLineLabel = "Table";
    theGlobalObject.preferences.AdditionalLine = 1;
    auto set = makeSumSet(3, 4);
    set->setAnswersRevealed(0);
    struct Row
    {
        int width;
        int height;
        int pageSizeId;
    };
    for (const Row& row : { Row { 12240, 20160, 1 }, Row { 11900, 16840, 7 }, Row { 12000, 15000, 0 },
             Row { 12240, 15840, 0 } }) {
        SCOPED_TRACE(row.width);
        LegacyFields fields;
        fields.physicalWidth = row.width;
        fields.physicalHeight = row.height;
        fields.orientation = 2;
        fields.startNumber = 7;
        PromptRecorder prompts;
        ASSERT_TRUE(loadInto(doc(), version1File(fields, set.get())));
        EXPECT_TRUE(prompts.messages.isEmpty());
        EXPECT_EQ(doc().pageSizeId(), row.pageSizeId);
        EXPECT_EQ(doc().orientation(), 1);
        EXPECT_EQ(doc().startNumber(), 7);
        EXPECT_EQ(doc().desiredMargins(), MIntRect(500, 600, 700, 800));
        EXPECT_EQ(doc().columnCount(), 2);
        EXPECT_EQ(doc().heading().title, CString("Old Quiz"));
        EXPECT_EQ(doc().heading().subtitle, CString("Period 4"));
        EXPECT_EQ(doc().heading().version, 6);
        EXPECT_TRUE(doc().heading().includeName);
        EXPECT_FALSE(doc().heading().includeDate);
        EXPECT_TRUE(doc().heading().includeVersion);
        // The additional field is not in this layout: the preferred one stays.
        EXPECT_EQ(doc().heading().additionalLabel, CString("Table"));
        EXPECT_TRUE(doc().heading().includeAdditional);
        ASSERT_EQ(doc().questionSetCount(), 1);
        EXPECT_EQ(questionSignatures(*doc().questionSetAt(0)), questionSignatures(*set));
        EXPECT_EQ(doc().answersRevealed(), 0);
    }
}

TEST_F(LegacyFileTest, VersionTwoOpensAndKeepsDefaultsForMissingKeys)
{
    auto set = makeSumSet(2, 9);
    for (bool withOrientation : { false, true }) {
        ASSERT_TRUE(loadInto(doc(), version2File(set.get(), withOrientation)));
        EXPECT_EQ(doc().orientation(), withOrientation ? 1 : 0);
        EXPECT_EQ(doc().pageSizeId(), 1);
        EXPECT_EQ(doc().startNumber(), 3);
        EXPECT_EQ(doc().desiredMargins(), MIntRect(1080, 720, 1080, 720));
        EXPECT_EQ(doc().heading().additionalLabel, CString("Seat"));
        EXPECT_TRUE(doc().heading().includeAdditional);
        EXPECT_EQ(doc().heading().title, theGlobalObject.preferences.Title);
        ASSERT_EQ(doc().questionSetCount(), 1);
        EXPECT_NE(dynamic_cast<SumGenerator*>(doc().questionSetAt(0)), nullptr);
        EXPECT_EQ(doc().questionCount(), 2);
    }
}

TEST_F(LegacyFileTest, ReadOnlyNoticeOnlyForNamedFiles)
{
    theGlobalObject.preferences.ShowReadOnlyNotice = 1;
    const CString edition = theGlobalObject.productInfo.fullName;
    theGlobalObject.productInfo.fullName = "Quintara Geometry";
    auto source = makeSumSet(1, 3);
    std::unique_ptr<MReadOnlyGenerator> foreign(source->makeReadOnlyCopy());
    theGlobalObject.productInfo.fullName = "Quintara Grade 6 Math";
    const QByteArray bytes = version2File(foreign.get(), true);

    PromptRecorder prompts;
    ASSERT_TRUE(loadInto(doc(), bytes));
    EXPECT_EQ(prompts.readOnlyNotices, 0);
    EXPECT_NE(dynamic_cast<MReadOnlyGenerator*>(doc().questionSetAt(0)), nullptr);

    const QString path = testTempDir() + QStringLiteral("/old.zva");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    CArchive ar(&file, CArchive::load);
    ASSERT_TRUE(doc().Serialize(ar));
    EXPECT_EQ(prompts.readOnlyNotices, 1);
    theGlobalObject.productInfo.fullName = edition;
}

TEST_F(LegacyFileTest, CurrentFilesAreDeclinedFirstAndShortFilesTriedAsVersionOne)
{
    addSet(2);
    QByteArray current;
    doc().saveToBytes(current);
    const QString path = testTempDir() + QStringLiteral("/current.zva");
    ASSERT_TRUE(doc().saveToFile(path));
    // A newer container version than this build reads: a real failure.
    QByteArray newer = current;
    newer[16] = char(AssignmentFile::kFormatVersion + 1);

    // The log of one read of the bytes, from a file or from memory (undo, restore after
    // printing versions), and whether the read succeeded.
    auto logOfRead = [&](const QByteArray& bytes, bool fromFile, bool& read) {
        const QString logPath = testTempDir() + QStringLiteral("/load.log");
        QFile::remove(logPath);
        theGlobalObject.log.setPath(CString(logPath));
        PromptRecorder prompts;
        auto other = std::make_unique<MDocument>();
        other->reset();
        if (fromFile) {
            QFile file(testTempDir() + QStringLiteral("/read.zva"));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            file.close();
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            CArchive ar(&file, CArchive::load);
            read = other->Serialize(ar);
        } else {
            read = other->loadFromBytes(bytes);
        }
        read = read && other->questionCount() == 2;
        theGlobalObject.log.setPath(CString());
        QFile log(logPath);
        EXPECT_TRUE(log.open(QIODevice::ReadOnly));
        return log.readAll();
    };
    for (bool fromFile : { true, false }) {
        // The older layout's reader looks first and declines the current file without a word
        // of failure: only a read that fails says so.
        bool read = false;
        const QByteArray lines = logOfRead(current, fromFile, read);
        EXPECT_TRUE(read) << fromFile;
        EXPECT_FALSE(lines.contains("(W) ")) << lines.constData();
        EXPECT_FALSE(lines.contains("(!) ")) << lines.constData();
        EXPECT_FALSE(lines.contains("Fail")) << lines.constData();
        if (fromFile) {
            const qsizetype v2 = lines.indexOf("Loading from file - Using v2 logic");
            EXPECT_GE(v2, 0);
            EXPECT_GT(lines.indexOf("Loading from file - Using v3 logic"), v2);
        }

        const QByteArray failed = logOfRead(newer, fromFile, read);
        EXPECT_FALSE(read) << fromFile;
        EXPECT_TRUE(failed.contains("(W) Loading error - Serialize version unknown")) << failed.constData();
    }

    // Sixteen bytes are too few for the older layouts' magic test; the current reader finds
    // its magic numbers but no header: a file cut short, and the document keeps its sets.
    PromptRecorder prompts;
    auto other = std::make_unique<MDocument>();
    other->reset();
    EXPECT_FALSE(loadInto(*other, current.left(16)));
    EXPECT_EQ(other->loadError(), 3);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].title, QStringLiteral("Corrupted File"));
    EXPECT_TRUE(prompts.messages[0].text.contains("is incomplete"));
    EXPECT_EQ(doc().questionCount(), 2);
}

TEST_F(LegacyFileTest, BrokenLegacyFilesAreDeclinedWithoutChangingTheDocument)
{
    addSet(1);
    auto set = makeSumSet(1, 2);
    QByteArray wrongSchema = version1File(LegacyFields(), set.get());
    const QByteArray setBytes = writeObject(set.get());
    wrongSchema[2 + setBytes.size()] = 2;
    const QByteArray cut = version2File(set.get(), true).left(120);
    for (const QByteArray& bytes : { wrongSchema, cut }) {
        MMFCDocument record;
        QByteArray copy = bytes;
        CArchive ar(&copy, CArchive::load);
        EXPECT_FALSE(record.load(ar));
        EXPECT_TRUE(record.questionSets.IsEmpty());
        // The current reader then says once that the file is damaged, never that it is newer.
        PromptRecorder prompts;
        EXPECT_FALSE(loadInto(doc(), bytes));
        EXPECT_EQ(doc().questionCount(), 1);
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].title, QStringLiteral("Corrupted File"));
    }
}

TEST_F(LegacyFileTest, ListsInsideTheListOfSetsAreDeclinedWithTheSetsTheyHold)
{
    // Only sets belong in the list of sets. A list there, holding sets of its own, is refused
    // as damage, and the sets and questions read inside it go with it (the leak checker
    // watches), in both layouts and however deep the lists nest.
    addSet(1);
    auto set = makeSumSet(3, 2);
    auto other = makeSumSet(2, 5);
    CObList inner;
    inner.AddTail(set.get());
    CObList outer;
    outer.AddTail(other.get());
    outer.AddTail(&inner);
    struct Case
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        { "version 1, list of a set", version1File(LegacyFields(), &inner) },
        { "version 1, list of a set and a list", version1File(LegacyFields(), &outer) },
        { "version 2, list of a set", version2File(&inner, true) },
        { "version 2, list of a set and a list", version2File(&outer, true) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MMFCDocument record;
        QByteArray copy = c.bytes;
        CArchive ar(&copy, CArchive::load);
        EXPECT_FALSE(record.load(ar));
        EXPECT_TRUE(record.questionSets.IsEmpty());
        PromptRecorder prompts;
        EXPECT_FALSE(loadInto(doc(), c.bytes));
        EXPECT_EQ(doc().questionCount(), 1);
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].title, QStringLiteral("Corrupted File"));
    }
    inner.RemoveAll();
    outer.RemoveAll();
}

TEST_F(LegacyFileTest, ListsInsideTheQuestionsOfASetAreDeclinedWithTheQuestionsTheyHold)
{
    // Questions belong only in the list of a set. A list of questions in the list of sets, or
    // inside the questions of a set, is refused as damage and nothing read inside it stays
    // behind (the leak checker watches).
    addSet(1);
    auto set = makeSumSet(3, 2);
    auto extra = makeSumSet(2, 9);
    CObList held;
    extra->detachQuestions(held);
    CObList questions;
    set->detachQuestions(questions);
    CObList nestedFirst;
    nestedFirst.AddTail(static_cast<CObject*>(&held));
    nestedFirst.AddTail(&questions);
    CObList nestedLast;
    nestedLast.AddTail(&questions);
    nestedLast.AddTail(static_cast<CObject*>(&held));
    // The list of sets holding a list of questions, and the questions of a set holding one.
    QList<QByteArray> files { version1File(LegacyFields(), &held), version2File(&held, true) };
    for (CObList* order : { &nestedFirst, &nestedLast }) {
        set->adoptQuestions(*order);
        files << version1File(LegacyFields(), set.get());
        files << version2File(set.get(), true);
        CObList back;
        set->detachQuestions(back);
        back.RemoveAll();
    }
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(files.indexOf(bytes));
        MMFCDocument record;
        QByteArray copy = bytes;
        CArchive ar(&copy, CArchive::load);
        EXPECT_FALSE(record.load(ar));
        EXPECT_TRUE(record.questionSets.IsEmpty());
        EXPECT_FALSE(loadInto(doc(), bytes));
        EXPECT_EQ(doc().questionCount(), 1);
    }
    set->adoptQuestions(questions);
    extra->adoptQuestions(held);
}
