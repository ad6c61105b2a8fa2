/*
 * Checks how a generated question set survives as a read-only copy: stored and read back, then
 * turned into its source generator again or kept read-only. The outcome depends on the edition
 * name in theGlobalObject, so EditionGuard sets it both for making a copy and for restoring one.
 * Sets come either from makeReadOnlyCopy by way of storedAndRead, or from craftedReadOnlySet,
 * which builds the bytes by hand so that a test can choose the class, settings and options. The
 * remaining tests cover edition names, answer formats and the schema check.
 */
#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MReadOnlyGenerator.h"
#include "tests/document/GeneratorTestSupport.h"
#include "tests/document/file/AssignmentTestSupport.h"

#include <QtCore/QCryptographicHash>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

// Keeps the running edition's name for the test's own choice and puts it back.
class EditionGuard
{
public:
    // The old name is saved before the body overwrites it, so nested guards unwind in reverse,
    // each putting back the name it found.
    explicit EditionGuard(const char* name)
        : m_saved(theGlobalObject.productInfo.fullName)
    {
        theGlobalObject.productInfo.fullName = name;
    }
    ~EditionGuard() { theGlobalObject.productInfo.fullName = m_saved; }

private:
    CString m_saved;
};

// Sends the set through bytes and back. Ownership moves to the result only if the object read is
// an MReadOnlyGenerator; otherwise back still deletes it and the caller gets null, so tests assert
// the result before using it.
std::unique_ptr<MReadOnlyGenerator> storedAndRead(MReadOnlyGenerator& set)
{
    std::unique_ptr<CObject> back = readObject(writeObject(&set));
    auto* readOnly = dynamic_cast<MReadOnlyGenerator*>(back.get());
    EXPECT_NE(readOnly, nullptr);
    if (readOnly)
        back.release();
    return std::unique_ptr<MReadOnlyGenerator>(readOnly);
}

// A stored read-only set: the base record of an empty set from the writer, then the
// read-only part as the byte builder states it (null pointers leave keys out).
QByteArray craftedReadOnlySet(const char* importedFrom, const char* originalClass, const QByteArray* settings,
    const QByteArray* options)
{
    MReadOnlyGenerator empty;
    QByteArray head = writeObject(&empty);
    Bytes emptyTail;
    // These bytes must match what the writer appends for an empty set; 5 is the number of keyed
    // entries below, each zero or empty. If the format changes, the endsWith check reports it, and
    // the chop would then cut at the wrong place.
    emptyTail.i32(1).i32(1).i32(5);
    keyedEntry(emptyTail, 12001, "ProblemType").i32(0);
    keyedEntry(emptyTail, 12002, "ImportedFrom").u8(0);
    keyedEntry(emptyTail, 12002, "OriginalDescription").u8(0);
    keyedEntry(emptyTail, 12002, "OriginalClass").u8(0);
    keyedEntry(emptyTail, 12006, "OriginalSettingsForNimbra").u64(0);
    EXPECT_TRUE(head.endsWith(emptyTail.bytes()));
    head.chop(emptyTail.bytes().size());

    Bytes tail;
    // The count has to agree with what follows: four fixed entries plus one for each pointer
    // given, so 6 with settings and options, 5 with options alone.
    tail.i32(1).i32(1).i32(4 + (settings ? 1 : 0) + (options ? 1 : 0));
    keyedEntry(tail, 12001, "ProblemType").i32(0);
    shortString(keyedEntry(tail, 12002, "ImportedFrom"), importedFrom);
    shortString(keyedEntry(tail, 12002, "OriginalDescription"), "Sums");
    shortString(keyedEntry(tail, 12002, "OriginalClass"), originalClass);
    if (settings)
        keyedEntry(tail, 12006, "OriginalSettingsForNimbra").u64(static_cast<quint64>(settings->size())).raw(*settings);
    if (options)
        keyedEntry(tail, 12006, "OriginalOptions").u64(static_cast<quint64>(options->size())).raw(*options);
    return head + tail.bytes();
}

QByteArray sumOptions()
{
    auto source = makeSumSet(0, 1);
    Bytes b;
    b.i32(1).raw(writeObject(source.get()));
    return b.bytes();
}

} // namespace

TEST(ReadOnlyGenerator, SetOfThisEditionComesBackAsItsSourceWithItsQuestions)
{
    EditionGuard edition("Quintara Grade 6 Math");
    auto source = makeSumSet(4, 21, true);
    source->setAnswersRevealed(1);
    source->setDescription("Adding Numbers");
    std::unique_ptr<MReadOnlyGenerator> copy(source->makeReadOnlyCopy());
    EXPECT_EQ(copy->problemType(), 1);
    EXPECT_EQ(copy->getClassName(), CString("SumGenerator"));
    EXPECT_EQ(copy->getSettings(), source->getSettings());
    // Making the copy leaves the source its four questions; restoring, further down, moves them
    // and leaves loaded with none.
    EXPECT_EQ(source->questionCount(), 4);

    auto loaded = storedAndRead(*copy);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getDescription(), CString("Adding Numbers"));
    EXPECT_EQ(loaded->GetRuntimeClass()->GetClassName(), CString("MReadOnlyGenerator"));
    // Stored again, a read-only set writes the bytes it was read with.
    std::unique_ptr<MReadOnlyGenerator> again(loaded->makeReadOnlyCopy());
    EXPECT_EQ(toHex(writeObject(again.get())), toHex(writeObject(copy.get())));

    std::unique_ptr<MGenerator> restored(loaded->restoreSourceGenerator());
    ASSERT_TRUE(restored);
    auto* sum = dynamic_cast<SumGenerator*>(restored.get());
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->high, 500);
    EXPECT_EQ(questionSignatures(*sum), questionSignatures(*source));
    EXPECT_EQ(sum->answersRevealed(), 1);
    EXPECT_TRUE(sum->questionAt(3)->answersRevealed());
    EXPECT_EQ(loaded->questionCount(), 0);
}

TEST(ReadOnlyGenerator, SetOfAnotherEditionStaysReadOnly)
{
    std::unique_ptr<MReadOnlyGenerator> copy;
    {
        // The maker's name is in force only while the copy is made. The inner scope ends before
        // the running edition is set, so the copy carries one edition and is restored under
        // another.
        EditionGuard maker("Quintara Algebra 1");
        auto source = makeSumSet(2, 5);
        source->setDescription("Sums");
        copy.reset(source->makeReadOnlyCopy());
        EXPECT_EQ(copy->problemType(), 0);
    }
    EditionGuard running("Quintara Grade 6 Math");
    auto loaded = storedAndRead(*copy);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->restoreSourceGenerator(), nullptr);
    EXPECT_EQ(loaded->questionCount(), 2);
    EXPECT_EQ(loaded->getOriginalProduct(), CString("A1"));
    EXPECT_EQ(loaded->getDescription(), CString("Sums"));
    MGenerator& base = *loaded;
    // The qualified call bypasses the override: the set itself answers the plain "Sums", while the
    // base text has the edition's abbreviation in front.
    EXPECT_EQ(base.MGenerator::getDescription(), CString("[Alg1] Sums"));
}

TEST(ReadOnlyGenerator, CustomQuestionSetOfAnotherEditionIsTurnedBack)
{
    EditionGuard running("Quintara Grade 6 Math");
    const QByteArray options = sumOptions();
    const QByteArray settings("s");
    auto set = readObject(craftedReadOnlySet("Quintara Geometry", "MCustomQuestionGenerator", &settings, &options));
    auto* readOnly = dynamic_cast<MReadOnlyGenerator*>(set.get());
    ASSERT_NE(readOnly, nullptr);
    EXPECT_EQ(readOnly->getClassName(), CString("MCustomQuestionGenerator"));
    EXPECT_EQ(readOnly->getSettings(), settings);
    // What comes back is the generator stored in the options, hence a SumGenerator although the
    // recorded class is MCustomQuestionGenerator.
    std::unique_ptr<MGenerator> restored(readOnly->restoreSourceGenerator());
    EXPECT_NE(dynamic_cast<SumGenerator*>(restored.get()), nullptr);
}

TEST(ReadOnlyGenerator, OptionsThatDoNotReadLeaveTheSetReadOnly)
{
    EditionGuard running("Quintara Grade 6 Math");
    // mid(4) drops the leading 1 and a 2 takes its place, so the stored set behind it is intact
    // and only the version is wrong. The second sample keeps that 1 but at most the first 16 bytes
    // of the set.
    const QByteArray wrongVersion = Bytes().i32(2).raw(sumOptions().mid(4));
    const QByteArray cutShort = sumOptions().left(20);
    for (const QByteArray& options : { wrongVersion, cutShort }) {
        auto set = readObject(craftedReadOnlySet("Quintara Geometry", "MCustomQuestionGenerator", nullptr, &options));
        auto* readOnly = dynamic_cast<MReadOnlyGenerator*>(set.get());
        ASSERT_NE(readOnly, nullptr);
        EXPECT_EQ(readOnly->restoreSourceGenerator(), nullptr);
        // Without settings it goes by "RO-" and the digest of its options.
        EXPECT_EQ(readOnly->getClassName(), CString("RO-MCustomQuestionGenerator"));
        EXPECT_EQ(readOnly->getSettings(), QCryptographicHash::hash(options, QCryptographicHash::Sha256));
    }
}

TEST(ReadOnlyGenerator, EditionAbbreviationsAndCodes)
{
    struct Row
    {
        const char* importedFrom;
        const char* abbreviation;
        const char* code;
    };
    // Matching ignores case, as the grade 7 row shows. A name without a code of its own yields its
    // first 16 characters, so "Quintara Pre-Calculus" becomes "Quintara Pre-Cal" although its
    // abbreviation is known; an empty name yields "?".
    const Row rows[] = {
        { "Quintara Algebra 1", "Alg1", "A1" },
        { "quintara grade 7 math", "Grade7", "G7" },
        { "Quintara Pre-Calculus", "Precalc", "Quintara Pre-Cal" },
        { "Quintara Precalculus", "Precalc", "PC" },
        { "Quintara Calculus 3", "Calc3", "C3" },
        { "Some Other Program", "Unknown", "Some Other Progr" },
        { "", "Unknown", "?" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.importedFrom);
        EXPECT_EQ(MReadOnlyGenerator::editionAbbreviation(row.importedFrom), QString::fromUtf8(row.abbreviation));
        EXPECT_EQ(MReadOnlyGenerator::editionCode(row.importedFrom), CString(row.code));
    }
}

TEST(ReadOnlyGenerator, AnswerFormatFollowsTheQuestionsThatAcceptIt)
{
    auto source = makeSumSet(2, 3);
    std::unique_ptr<MReadOnlyGenerator> copy(source->makeReadOnlyCopy());
    copy->setAnswerFormat(MQuestion::MultipleChoice);
    EXPECT_EQ(copy->problemType(), 1);
    copy->setAnswerFormat(MQuestion::FreeResponse);
    EXPECT_EQ(copy->problemType(), 0);

    MReadOnlyGenerator bare;
    CObList one;
    // This question has no choices, so it does not take the multiple choice format and the set's
    // type stays 0 with it. The pointer is kept to look at the question after bare has adopted it.
    auto* noChoices = new MExpQuestion;
    noChoices->setAnswerFormat(MQuestion::FreeResponse);
    one.AddTail(noChoices);
    bare.adoptQuestions(one);
    bare.setAnswerFormat(MQuestion::MultipleChoice);
    EXPECT_EQ(bare.problemType(), 0);
    EXPECT_EQ(noChoices->answerFormat(), MQuestion::FreeResponse);
    bare.setAnswerFormat(10);
    EXPECT_EQ(bare.problemType(), 0);
    std::unique_ptr<MExpQuestion> made(bare.makeQuestion());
    EXPECT_EQ(made->answerFormat(), MQuestion::FreeResponse);
}

TEST(ReadOnlyGenerator, FutureSchemaIsRefused)
{
    MReadOnlyGenerator empty;
    QByteArray bytes = writeObject(&empty);
    // The read-only schema follows the base record; the keyed list after it is 5 entries.
    const QByteArray tailStart = Bytes().i32(1).i32(1).i32(5).bytes();
    // The search runs from the end because the read-only part comes last, and an earlier match
    // inside the base record would be the wrong place. The byte changed below is the first of the
    // schema number.
    const qsizetype at = bytes.lastIndexOf(tailStart);
    ASSERT_GT(at, 0);
    bytes[at] = 2;
    EXPECT_THROW(readObject(bytes), MArchiveException);
}
