#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MReadOnlyGenerator.h"
#include "document/assignment/MDocument.h"
#include "figures/MTriangle.h"
#include "graphs/MGraph.h"
#include "graphs/MLineGraph.h"
#include "graphs/MMathList.h"
#include "tests/document/assignment/DocumentTestSupport.h"
#include "tests/document/file/AssignmentTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

// An assignment holding every kind of stored content a question set carries today: a live
// set, a read-only set of another edition, questions with a plane, a number line, a drawn
// figure and a described one, and a heading with every line.
class StoredClassesTest : public DocumentTest
{
protected:
    void build()
    {
        SumGenerator* live = addSet(3, "Add.");
        live->setMultipleChoice(true);
        doc().setAnswerFormat(MQuestion::MultipleChoice);
        MExpQuestion* withFigures = live->questionAt(1);
        withFigures->questionGraph = std::make_unique<MGraph>(-5, 5, -5, 5, 2.0, 2.0);
        withFigures->numberLine = std::make_unique<MLineGraph>();
        withFigures->setWorkShape(new MTriangle(0.0, 0.0, 4.0, 0.0, 1.0, 3.0, CString("ABC")));
        withFigures->setAnswerShape(MLineGraph().toShape(0, 255, 7, 0, 0, 0));

        const CString edition = theGlobalObject.productInfo.fullName;
        theGlobalObject.productInfo.fullName = "Quintara Statistics";
        auto source = makeSumSet(2, 61);
        source->setDescription("Sums From Elsewhere");
        doc().questionSets.AddTail(source->makeReadOnlyCopy());
        theGlobalObject.productInfo.fullName = edition;

        MHeading heading = doc().heading();
        heading.title = "Chapter 2";
        heading.subtitle = "Practice";
        heading.includeName = heading.includeDate = heading.includePeriod = heading.includeVersion = true;
        heading.includeAdditional = true;
        heading.additionalLabel = "Seat";
        doc().setHeading(heading);
        doc().renumber();
    }
};

} // namespace

TEST_F(StoredClassesTest, AssignmentWithEveryStoredClassRoundTrips)
{
    build();
    const QByteArray exported = doc().exportBytes();
    auto back = std::make_unique<MDocument>();
    back->reset();
    ASSERT_TRUE(back->loadFromBytes(exported));
    const MExpQuestion* q = back->questionSetAt(0)->questionAt(1);
    EXPECT_NE(q->questionGraph, nullptr);
    EXPECT_NE(q->numberLine, nullptr);
    // The triangle comes back as the triangle it was, through the saved read-only copy too.
    ASSERT_NE(q->workShape(), nullptr);
    EXPECT_STREQ(q->workShape()->GetRuntimeClass()->className(), "MTriangle");
    EXPECT_EQ(q->workShape()->ToByteArray(), doc().questionSetAt(0)->questionAt(1)->workShape()->ToByteArray());
    // So does what the number line figure says of itself.
    ASSERT_NE(q->answerShape(), nullptr);
    EXPECT_EQ(q->answerShape()->description(1), CString("A blank number line from -10 to 10, tick marks every 2 units."));
    EXPECT_NE(dynamic_cast<MReadOnlyGenerator*>(back->questionSetAt(1)), nullptr);
    EXPECT_EQ(toHex(back->exportBytes()), toHex(exported));
    // The undo form: the compressed payload alone.
    auto undone = std::make_unique<MDocument>();
    undone->reset();
    ASSERT_TRUE(undone->loadPayload(doc().compressedPayload(), false));
    EXPECT_EQ(toHex(undone->exportBytes()), toHex(exported));

    // Maintainers refresh the fuzz program's seeds with ZV_FUZZ_SEED_DIR set to
    // fuzz/corpus/assignment_file: a saved file, and an uncompressed payload (first byte
    // 'P', which the fuzz program reads as the payload reader's input).
    const QByteArray seedDir = qgetenv("ZV_FUZZ_SEED_DIR");
    if (!seedDir.isEmpty()) {
        QDir().mkpath(QString::fromUtf8(seedDir));
        QFile file(QString::fromUtf8(seedDir) + QStringLiteral("/every-class.zva"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(exported);
        QFile payload(QString::fromUtf8(seedDir) + QStringLiteral("/every-class.payload"));
        ASSERT_TRUE(payload.open(QIODevice::WriteOnly));
        payload.write("P" + doc().writePayload());
        MDocument empty;
        empty.reset();
        QFile emptyFile(QString::fromUtf8(seedDir) + QStringLiteral("/empty.zva"));
        ASSERT_TRUE(emptyFile.open(QIODevice::WriteOnly));
        emptyFile.write(empty.exportBytes());
    }
}
