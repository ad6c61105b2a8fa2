// Assignment files that earlier builds of the program wrote, kept as they were written:
// each opens with what it holds, and the set read back stores and reads again unchanged.
#include "core/drawing/MDrawContext.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MLabelClearance.h"
#include "figures/MShape.h"
#include "tests/document/assignment/DocumentTestSupport.h"
#include "tests/document/file/AssignmentTestSupport.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

QString fixturePath(const char* name)
{
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../fixtures/")
        + QString::fromUtf8(name);
}

// The first page, answers shown, at 96 dpi on white.
QImage firstPageWithAnswers(MDocument& doc)
{
    constexpr double kPixelsPerTwip = 96.0 / 1440;
    QImage page(int(12240 * kPixelsPerTwip), int(15840 * kPixelsPerTwip), QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    doc.setAnswersRevealed(true);
    MDrawContext dc(&page);
    dc.setTwipsMapping(0, 1.0);
    doc.renderPage(dc, 1, false, false, nullptr);
    dc.end();
    return page;
}

class EarlierSaves : public EditionDocumentTest
{
};

} // namespace

// Written by a build whose net questions kept, for the answer, the sides of the net without
// their lines but with their measurements: the reader refused those sides, so the file was
// called corrupted although nothing in it was damaged. The same build placed the measurements
// where they crossed the net's lines.
TEST_F(EarlierSaves, NetMeasurementsOpenWithTheirLabels)
{
    const QByteArray bytes = fileBytes(fixturePath("nets-measurements-unreadable.zv-qg6"));
    ASSERT_FALSE(bytes.isEmpty());
    PromptRecorder prompts;
    ASSERT_TRUE(doc().loadFromBytes(bytes)) << "load error " << doc().loadError();
    EXPECT_TRUE(prompts.messages.isEmpty());
    ASSERT_EQ(doc().questionSetCount(), 1);
    MGenerator* set = doc().questionSetAt(0);
    EXPECT_EQ(set->GetRuntimeClass()->GetClassName(), CString("MNetsAndSurfaceAreaOfPolyhedraGenerator"));
    ASSERT_EQ(set->questionCount(), 2);
    for (int i = 0; i < set->questionCount(); ++i) {
        SCOPED_TRACE(i);
        MExpQuestion* q = set->questionAt(i);
        ASSERT_NE(q->workShape(), nullptr);
        ASSERT_NE(q->answerShape(), nullptr);
        // The answer is the measurements drawn over the bare net: labels, and sides without lines.
        EXPECT_GE(q->answerShape()->labelList().size(), 4);
        EXPECT_TRUE(q->workShape()->labelList().isEmpty());
        // That build left them where, at the size stored, they met the lines and each other
        // ("5 in" on a slanted edge and on "4 in"), and on leaders that crossed the net (the
        // height "4 in" out over its triangle's apex, "6 in" across a face's side): they open
        // placed clear, each leader meeting no line but its own.
        MShape drawn;
        drawn.addShapeCopy(*q->workShape());
        drawn.addShapeCopy(*q->answerShape());
        const MLabelClearance clearance(drawn);
        EXPECT_EQ((clearance.faults() + clearance.leaderLineFaults()).join(QLatin1Char('\n')).toStdString(), "");
    }

    // What was read stores and reads again to the same bytes.
    const QByteArray again = doc().exportBytes();
    MDocument reopened;
    reopened.reset();
    ASSERT_TRUE(reopened.loadFromBytes(again));
    EXPECT_EQ(toHex(reopened.exportBytes()), toHex(again));

    EXPECT_TRUE(saveSheet(firstPageWithAnswers(doc()), QStringLiteral("earlier-save-net-measurements.png")));
}
