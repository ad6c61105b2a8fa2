/*
 * Tests the option groups and the figure placement that ratio topics share, using a small dialog
 * built only for this purpose. RatioStepsFields, the option table and RatioStepsOptions form the
 * least that the shared groups need: the table ties each field to its radio group, and updateData
 * moves values between the two. The figure tests call placeRatioRepresentation directly and then
 * look at where each figure ended up, in the content or on the question.
 */
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "generators/frame/MTopicOptions.h"
#include "generators/ratios/RatioTopicSteps.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/TopicTestSupport.h"
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

namespace ratio_topic_steps_test {

using namespace zvtest;

// Each field holds the index of the checked radio button in its group, counted from 0.
struct RatioStepsFields
{
    qint32 representation;
    qint32 provide;
};

// The last argument is the default index: 1 checks "Batch diagram" and 2 checks "Full
// representation" when the dialog first shows its fields.
const MOptionTable<RatioStepsFields> kRatioStepsTable {
    ratioRepresentationOption(&RatioStepsFields::representation, 1),
    ratioProvideOption(&RatioStepsFields::provide, 2),
};

// The two shared groups side by side, as the ratio dialogs declare them.
class RatioStepsOptions : public MTopicOptions<RatioStepsFields>
{
public:
    // The widgets don't exist until buildTopic runs. The second group is given its object name
    // here, and the test looks it up by that same name.
    RatioStepsOptions() : MTopicOptions(kRatioStepsTable)
    {
        buildTopic(QStringLiteral("RatioStepsOptions"), QStringLiteral("Ratio Steps"), QSize(900, 500),
            { zvform::row({ ratioRepresentationsGroup(), ratioProvideGroup(QStringLiteral("groupBox_5")) }) }, {});
    }
};

class RatioTopicSteps : public TopicTest
{
};

TEST_F(RatioTopicSteps, SharedGroupsExchangeTheirFieldsAsTheCheckedIndex)
{
    RatioStepsOptions dialog;
    EXPECT_EQ(widget<QGroupBox>(&dialog, "groupBox")->title(), QStringLiteral("Representations"));
    EXPECT_EQ(widget<QGroupBox>(&dialog, "groupBox_5")->title(), QStringLiteral("Provide"));
    // The names stand in index order, so a position in these arrays is also the field value that
    // the button stands for.
    const char* const provideRadios[] = { "radioButtonProvideBlank", "radioButtonProvideWorkArea",
        "radioButtonProvideFullRepresentation" };
    const QStringList provideTexts { "Nothing", "Work area to be completed", "Full representation" };
    const char* const representationRadios[] = { "radioButtonUseAny", "radioButtonUseBatch",
        "radioButtonUseBarDiagram", "radioButtonUseDoubleNumberLine", "radioButtonUseTable", "radioButtonUseGraph" };
    const QStringList representationTexts { "None", "Batch diagram", "Tape diagram", "Double number line", "Table",
        "Graph" };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(widget<QRadioButton>(&dialog, provideRadios[i])->text(), provideTexts[i]);
        EXPECT_EQ(dialog.node(QLatin1String(provideRadios[i]))->radioGroup(), QStringLiteral("buttonGroupProvide"));
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(widget<QRadioButton>(&dialog, representationRadios[i])->text(), representationTexts[i]);
        EXPECT_EQ(dialog.node(QLatin1String(representationRadios[i]))->radioGroup(),
            QStringLiteral("buttonGroupRepresentation"));
    }

    // false writes the fields to the widgets. Nothing has changed the fields yet, so the defaults
    // of the table show.
    dialog.updateData(false);
    EXPECT_TRUE(widget<QRadioButton>(&dialog, "radioButtonUseBatch")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(&dialog, "radioButtonProvideFullRepresentation")->isChecked());

    widget<QRadioButton>(&dialog, "radioButtonUseGraph")->setChecked(true);
    widget<QRadioButton>(&dialog, "radioButtonProvideBlank")->setChecked(true);
    // true reads the widgets back into the fields: "Graph" is the sixth button and gives 5,
    // "Nothing" is the first and gives 0.
    dialog.updateData(true);
    EXPECT_EQ(dialog.fields.representation, 5);
    EXPECT_EQ(dialog.fields.provide, 0);

    // Out of range values from a file come back within the groups.
    RatioStepsFields loaded { 9, -1 };
    kRatioStepsTable.clamp(loaded);
    EXPECT_EQ(loaded.representation, 5);
    EXPECT_EQ(loaded.provide, 0);
}

// An empty figure known only by its name, which is enough to tell afterwards which of the two was
// placed where.
std::unique_ptr<MShape> ratioStepsFigure(const char* name)
{
    auto shape = std::make_unique<MShape>(CString(name));
    return shape;
}

TEST_F(RatioTopicSteps, FullRepresentationJoinsTheQuestionOtherModesGiveWorkAndAnswerFigures)
{
    {
        MExpQuestion question;
        MMathList content(MMathObject("Question"));
        placeRatioRepresentation(question, content, 2, ratioStepsFigure("work"), ratioStepsFigure("answer"));
        ASSERT_EQ(content.lineCount(), 3);
        EXPECT_EQ(content.line(1)->count(), 1);
        EXPECT_FALSE(content.line(1)->hasLineArt());
        MShape* shown = content.line(2)->singleShape();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name, CString("work"));
        EXPECT_EQ(question.workShape(), nullptr);
        // The answer figure was passed in as well, but with the full representation in the text
        // the question keeps neither figure.
        EXPECT_EQ(question.answerShape(), nullptr);
        EXPECT_EQ(question.alwaysShowWorkShape(), 0);
    }
    for (int provide : { 0, 1 }) {
        MExpQuestion question;
        MMathList content(MMathObject("Question"));
        // Under "Nothing" the kit makes no work figure: an empty one stands for it.
        placeRatioRepresentation(question, content, provide, provide == 0 ? nullptr : ratioStepsFigure("work"),
            ratioStepsFigure("answer"));
        // The content stays at its one line: in these modes the figures go to the question itself.
        EXPECT_EQ(content.lineCount(), 1) << provide;
        ASSERT_NE(question.workShape(), nullptr) << provide;
        ASSERT_NE(question.answerShape(), nullptr) << provide;
        EXPECT_EQ(question.workShape()->name, CString(provide == 0 ? "" : "work"));
        EXPECT_EQ(question.answerShape()->name, CString("answer"));
        EXPECT_EQ(question.alwaysShowWorkShape(), 1);
        EXPECT_EQ(question.stillShowAnswerWithWorkShape(), 1);
    }
}

} // namespace ratio_topic_steps_test
