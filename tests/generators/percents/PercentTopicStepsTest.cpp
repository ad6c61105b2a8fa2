/*
 * Exercises the percent-range and scenario groups shared by percent dialogs through a minimal
 * topic built just for that, then the draw of wrong-answer offsets and the range check on wrong
 * percents. One option table feeds both paths: the dialog takes it for its live controls, and the
 * load test calls its clamp directly. The same settling function is therefore expected to give the
 * same field values whether they come from clicks or from stored data.
 */
#include "core/util/RandomHelpers.h"
#include "generators/frame/MTopicOptions.h"
#include "generators/percents/PercentTopicSteps.h"
#include "math/tree/MExpression.h"
#include "tests/generators/TopicTestSupport.h"
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <set>

namespace percent_topic_steps_test {

using namespace zvtest;

// Member order matters: the load cases below fill this struct by position, four scenario flags
// first and the range last. percentScenarioOptions receives only the type, with no member
// pointers, so the scenario names have to stay as the shared helpers expect them.
struct PercentStepsFields
{
    qint32 scenarioJustNumbers;
    qint32 scenarioMoney;
    qint32 scenarioSurveys;
    qint32 scenarioAttempts;
    qint32 percentRange;
};

// As the percent dialogs declare it: word problems only for 1% to 100%.
void settlePercentSteps(PercentStepsFields& values)
{
    // The flag says whether word problems are allowed. With range 0, scenarios 0,1,0,1 settle to
    // 1,0,0,0: the stories go and bare numbers take their place.
    settlePercentScenarios(values, values.percentRange == PercentOneToHundred);
}

// The four booleans are the scenarios' start values in field order, so a fresh dialog has bare
// numbers off and the three stories on.
const MOptionTable<PercentStepsFields> kPercentStepsTable {
    percentScenarioOptions<PercentStepsFields>(false, true, true, true)
        + QList { percentRangeOption(&PercentStepsFields::percentRange) },
    settlePercentSteps
};

class PercentStepsOptions : public MTopicOptions<PercentStepsFields>
{
public:
    PercentStepsOptions() : MTopicOptions(kPercentStepsTable)
    {
        buildTopic(QStringLiteral("PercentStepsOptions"), QStringLiteral("Percent Steps"), QSize(900, 500),
            { zvform::row({ percentRangeGroup(), percentScenariosGroup() }) }, {});
    }

protected:
    void updateEnabling() override
    {
        // This governs only whether the boxes can be clicked; clearing their checks is the work of
        // settlePercentSteps. The bare-numbers box is not in this list, so it stays usable in
        // every range.
        enableNodes(percentWordProblemBoxes(), fields.percentRange == PercentOneToHundred);
    }
};

class PercentTopicSteps : public TopicTest
{
};

TEST_F(PercentTopicSteps, SharedGroupsExchangeTheirFieldsAndWordProblemsNeedTheMiddleRange)
{
    PercentStepsOptions dialog;
    EXPECT_EQ(widget<QGroupBox>(&dialog, "groupBox")->title(), QStringLiteral("Percent range"));
    EXPECT_EQ(widget<QGroupBox>(&dialog, "groupBox_2")->title(), QStringLiteral("Scenarios"));
    const char* const rangeRadios[] = { "radioButtonPercentLessThan1", "radioButtonPercent1To100",
        "radioButtonPercentGreaterThan100" };
    const QStringList rangeTexts { "Less than 1%", "1% to 100%", "Greater than 100%" };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(widget<QRadioButton>(&dialog, rangeRadios[i])->text(), rangeTexts[i]);
        // All three radios must report the same group key, since sharing a group is what makes
        // them exclusive.
        EXPECT_EQ(dialog.node(QLatin1String(rangeRadios[i]))->radioGroup(), QStringLiteral("auto:groupBox#0"));
    }
    const char* const scenarioBoxes[] = { "checkBoxScenarioJustNumbers", "checkBoxScenarioMoney",
        "checkBoxScenarioSurveys", "checkBoxScenarioAttempts" };
    const QStringList scenarioTexts { "Just numbers", "Coupons", "Surveys", "Attempts" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(widget<QCheckBox>(&dialog, scenarioBoxes[i])->text(), scenarioTexts[i]);

    showAndExpose(&dialog);
    EXPECT_TRUE(widget<QRadioButton>(&dialog, "radioButtonPercent1To100")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(&dialog, "checkBoxScenarioJustNumbers")->isChecked());

    // Leaving the middle range clears and disables the word problems; bare numbers stand in.
    clickIndicator(widget<QRadioButton>(&dialog, "radioButtonPercentGreaterThan100"));
    EXPECT_EQ(dialog.fields.percentRange, PercentAboveHundred);
    for (const QString& box : percentWordProblemBoxes()) {
        EXPECT_FALSE(widget<QCheckBox>(&dialog, box.toLatin1().constData())->isEnabled()) << box.toStdString();
        EXPECT_FALSE(widget<QCheckBox>(&dialog, box.toLatin1().constData())->isChecked()) << box.toStdString();
    }
    EXPECT_TRUE(widget<QCheckBox>(&dialog, "checkBoxScenarioJustNumbers")->isChecked());
    EXPECT_EQ(dialog.fields.scenarioJustNumbers, 1);
    EXPECT_EQ(dialog.fields.scenarioMoney + dialog.fields.scenarioSurveys + dialog.fields.scenarioAttempts, 0);

    // Back in the middle range they are offered again, still unchecked.
    clickIndicator(widget<QRadioButton>(&dialog, "radioButtonPercent1To100"));
    EXPECT_TRUE(widget<QCheckBox>(&dialog, "checkBoxScenarioMoney")->isEnabled());
    EXPECT_FALSE(widget<QCheckBox>(&dialog, "checkBoxScenarioMoney")->isChecked());

    // Unchecking the last scenario checks bare numbers again at once.
    clickIndicator(widget<QCheckBox>(&dialog, "checkBoxScenarioSurveys"));
    EXPECT_EQ(dialog.fields.scenarioSurveys, 1);
    // Surveys has to be on before this click: if bare numbers were the sole scenario, unchecking
    // it would bring it straight back and the next click would test nothing.
    clickIndicator(widget<QCheckBox>(&dialog, "checkBoxScenarioJustNumbers"));
    clickIndicator(widget<QCheckBox>(&dialog, "checkBoxScenarioSurveys"));
    EXPECT_TRUE(widget<QCheckBox>(&dialog, "checkBoxScenarioJustNumbers")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(&dialog));
}

TEST_F(PercentTopicSteps, LoadedSettingsAreSettledByTheSameRules)
{
    struct Case
    {
        PercentStepsFields stored, settled;
    };
    // A range outside 0 to 2 moves to the nearer end, 7 to 2 and -3 to 0, and neither end allows
    // stories. An empty scenario set gains bare numbers even in the middle range.
    const Case cases[] = {
        { { 0, 1, 1, 1, 1 }, { 0, 1, 1, 1, 1 } },
        { { 0, 1, 0, 1, 0 }, { 1, 0, 0, 0, 0 } },
        { { 1, 0, 1, 0, 2 }, { 1, 0, 0, 0, 2 } },
        { { 0, 0, 0, 0, 1 }, { 1, 0, 0, 0, 1 } },
        { { 0, 0, 0, 0, 7 }, { 1, 0, 0, 0, 2 } },
        { { 0, 0, 1, 0, -3 }, { 1, 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        PercentStepsFields values = c.stored;
        kPercentStepsTable.clamp(values);
        EXPECT_EQ(values.scenarioJustNumbers, c.settled.scenarioJustNumbers);
        EXPECT_EQ(values.scenarioMoney, c.settled.scenarioMoney);
        EXPECT_EQ(values.scenarioSurveys, c.settled.scenarioSurveys);
        EXPECT_EQ(values.scenarioAttempts, c.settled.scenarioAttempts);
        EXPECT_EQ(values.percentRange, c.settled.percentRange);
    }
    // Four scenario flags of one byte each, then the range as a 32-bit integer.
    EXPECT_EQ(kPercentStepsTable.storedSize(), 4 + 4);
}

TEST_F(PercentTopicSteps, OffsetsAreTheTenNonZeroStepsUpToFive)
{
    zvSrand(66);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int offset = drawPercentOffset();
        ASSERT_GE(offset, -5);
        ASSERT_LE(offset, 5);
        ASSERT_NE(offset, 0);
        seen.insert(offset);
    }
    // The bounds and the ban on zero leave just ten possible values, so ten distinct ones mean
    // that each was drawn.
    EXPECT_EQ(seen.size(), 10u);
}

TEST_F(PercentTopicSteps, WrongPercentsStayInsideTheirRange)
{
    struct Case
    {
        const char* percent;
        int range;
        bool fits;
    };
    // Range 0 accepts values strictly between 0 and 1, and range 1 those strictly between 0 and
    // 100. Range 2 refuses 100 itself but accepts 97, because a true 102% with offset -5 lands
    // there and is still a usable wrong choice.
    const Case cases[] = {
        { "0", 1, false }, { "-3", 1, false }, { "100", 1, false }, { "100", 2, false }, { "100", 0, false },
        { "99", 1, true }, { "101", 1, false }, { "2", 1, true }, { "0.9", 0, true }, { "1", 0, false },
        { "1.1", 0, false }, { "0.05", 0, true }, { "-0.1", 0, false }, { "97", 2, true }, { "150", 2, true },
        { "0", 2, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrongPercentFitsRange(MExpression(c.percent), c.range), c.fits) << c.percent << " " << c.range;
}

} // namespace percent_topic_steps_test
