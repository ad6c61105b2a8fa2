#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/fraction-division/MFractionDivisionHowManyGroupsGenerator.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

using HowManyGroupsPrint = FileWindowTest;

// A set of four with the given settings, added as a teacher's accepted dialog adds it; the
// words its first question opens with, up to its first number (one run of the printed text).
QString appendHowManyGroupsSet(const FractionDivisionWordFields& fields, bool multipleChoice)
{
    auto* set = new MFractionDivisionHowManyGroupsGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, 4);
    if (set->questionCount() == 0)
        return {};
    const QString asked = set->questionAt(0)->getQuestion().toDescriptionText().ToQString();
    return asked.left(asked.indexOf(QRegularExpression(QStringLiteral(R"([\[\d])")))).simplified();
}

// Sets of each diagram and provide setting, printed with the answers in context to a PDF and
// to pictures beside the test program for a person to look at: diagrams under their
// questions, the answer parts and the equations in red under the figures, nothing cut off.
TEST_F(HowManyGroupsPrint, SetsPrintWithTheirDiagramsAndAnswers)
{
    MainWindow window;
    zvSrand(713);
    // provide, equations (multiplication, division), wording, representation, fraction form,
    // common denominators, number of groups, amount in each group, total amount
    const QString story = appendHowManyGroupsSet({ 1, 1, 1, 3, 1, 0, 0, 0, 1, 1 }, false);
    appendHowManyGroupsSet({ 1, 0, 0, 0, 3, 0, 0, 1, 2, 1 }, false);
    appendHowManyGroupsSet({ 0, 1, 0, 3, 2, 1, 0, 0, 0, 0 }, false);
    appendHowManyGroupsSet({ 2, 0, 1, 3, 1, 0, 0, 1, 1, 1 }, true);
    appendHowManyGroupsSet({ 1, 0, 0, 4, 0, 0, 0, 0, 1, 0 }, true);

    // Words only, one blank between them: the directions wrap across lines.
    const QString text = printedText(window, 0, 2, QStringLiteral("generators-how-many-groups-page")).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("complete the tape diagram, and then solve.")));
    EXPECT_TRUE(text.contains(QStringLiteral("A tape diagram is provided.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Express your answer as a mixed number.")));
    ASSERT_FALSE(story.isEmpty());
    EXPECT_TRUE(text.contains(story)) << "word problems print: " << story.toStdString();

    // The dialog as a teacher meets it, with its samples.
    MFractionDivisionHowManyGroupsGenerator set;
    ASSERT_NE(set.dialog(), nullptr);
    set.fields.representation = 1;
    set.fields.totalAmount = 1;
    set.fields.amountInEachGroup = 2;
    set.optionsToDialog();
    showAndExpose(set.dialog());
    EXPECT_TRUE(waitForSamplesOf(set.dialog()));
    QCoreApplication::processEvents();
    saveSheet(set.dialog()->grab().toImage(), QStringLiteral("generators-how-many-groups-dialog.png"));
}

} // namespace
