/*
 * Tests the dialog of the topic that asks how much is in each group, without a generator behind
 * it. The tests click its controls and compare the dialog's fields with what the buttons show,
 * since both must change together. A choice that would leave no possible problem is corrected at
 * once and its button greyed out. The last test applies the same rules to plain fields through the
 * clamp of the settings table, with no dialog open. Tests that show the dialog end by waiting for
 * its samples.
 */
#include "generators/fraction-division/MFractionDivisionHowMuchEachGroupOptions.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using zvtest::clickIndicator;
using zvtest::widget;
using EachGroupDialogFields = FractionDivisionWordFields;

// Adds nothing to TopicTest beyond a suite name of its own.
class FdEachGroupOptions : public zvtest::TopicTest
{
};

// A comparison of bytes takes in all the fields at once, as long as the struct has no gaps between
// them.
bool fdEachSameFields(const EachGroupDialogFields& a, const EachGroupDialogFields& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(FdEachGroupOptions, OpensWithItsDefaultsCaptionsAndTheComplexityAsADivision)
{
    MFractionDivisionHowMuchEachGroupOptions d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("How Much in Each Group/Time?"));
    EXPECT_EQ(d.width(), 972);
    EXPECT_GE(d.height(), 622);
    // In field order: provide, multiplication, division, wording, representation, fraction form,
    // common denominators, groups, amount, total. So the dialog opens with a work area, word
    // problems, no diagram and whole-number kinds.
    EXPECT_TRUE(fdEachSameFields(d.fields, EachGroupDialogFields { 1, 0, 0, 2, 0, 0, 0, 0, 0, 0 }));
    zvtest::showAndExpose(&d);
    EXPECT_TRUE(widget<QRadioButton>(&d, "radioButtonProvideWorkArea")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(&d, "radioButtonWordingWordProblems")->isChecked());
    EXPECT_EQ(widget<QRadioButton>(&d, "radioButtonWordingJustMath")->text(), QStringLiteral("X÷Y"));
    EXPECT_EQ(widget<QGroupBox>(&d, "groupBox_3")->title(), QStringLiteral("Provide"));
    EXPECT_EQ(widget<QGroupBox>(&d, "groupBox_4")->title(), QStringLiteral("Also find"));

    // The complexity row reads total ÷ number of groups = amount in each group, left to right.
    QWidget* complexity = widget<QGroupBox>(&d, "groupBoxComplexity");
    const char* order[] = { "groupBox_10", "label", "groupBox_6", "label_2", "groupBox_9" };
    // Starts below zero so that a first box at the very left edge still counts as further right.
    int lastX = -1;
    for (const char* name : order) {
        // Names such as label are looked up inside the complexity box, so a widget of the same
        // name elsewhere in the dialog is not taken.
        QWidget* w = widget<QWidget>(complexity, name);
        ASSERT_NE(w, nullptr);
        // A widget's own x is relative to its direct parent. Mapping to the shared box makes the
        // positions comparable however deeply each one is nested.
        const int x = w->mapTo(complexity, QPoint(0, 0)).x();
        EXPECT_GT(x, lastX) << name;
        lastX = x;
    }
    EXPECT_TRUE(zvtest::waitForSamplesOf(&d));
    EXPECT_TRUE(zvtest::saveSheet(d.grab().toImage(), QStringLiteral("fraction-division-each-group-dialog.png")));
}

// The kinds that admit no division are switched away from at once, and the buttons that would
// choose them are greyed out; the common-denominator box is offered only where it can matter.
TEST_F(FdEachGroupOptions, KindsAdmittingNoProblemCannotBeChosen)
{
    MFractionDivisionHowMuchEachGroupOptions d;
    zvtest::showAndExpose(&d);
    auto* amountWhole = widget<QRadioButton>(&d, "radioButtonAmountInEachGroupWholeNumber");
    auto* amountUnit = widget<QRadioButton>(&d, "radioButtonAmountInEachGroupUnitFraction");
    auto* amountNonUnit = widget<QRadioButton>(&d, "radioButtonAmountInEachGroupNonUnitFraction");
    auto* common = widget<QCheckBox>(&d, "checkBoxAllowCommonDenominators");

    // Whole ÷ whole: every amount is open, the common-denominator box is not.
    EXPECT_TRUE(amountWhole->isEnabled() && amountUnit->isEnabled() && amountNonUnit->isEnabled());
    EXPECT_FALSE(common->isEnabled());

    // Fraction ÷ whole with a whole amount: the amount becomes a unit fraction.
    clickIndicator(widget<QRadioButton>(&d, "radioButtonProductFraction"));
    // A whole amount in a whole number of groups cannot add up to a fraction. The amount is the
    // result of this division, so it gives way and the two clicked kinds stay; 3/4 ÷ 3 = 1/4 shows
    // that a unit fraction fits.
    EXPECT_EQ(d.fields.amountInEachGroup, 1);
    EXPECT_TRUE(amountUnit->isChecked());
    EXPECT_FALSE(amountWhole->isEnabled());
    EXPECT_FALSE(common->isEnabled());

    // Fraction ÷ fraction: the whole amount is open again, and so is the box (not with a
    // non-unit amount).
    clickIndicator(widget<QRadioButton>(&d, "radioButtonNumberOfGroupsFraction"));
    // For example 3/4 ÷ 1/4 = 3, so dividing by a fraction can give a whole amount again.
    EXPECT_TRUE(amountWhole->isEnabled());
    EXPECT_TRUE(common->isEnabled());
    clickIndicator(common);
    EXPECT_EQ(d.fields.allowCommonDenominators, 1);
    clickIndicator(amountNonUnit);
    // Greying out the box also clears it and its field, so no setting stays on that the dialog
    // does not show.
    EXPECT_FALSE(common->isEnabled());
    EXPECT_FALSE(common->isChecked());
    EXPECT_EQ(d.fields.allowCommonDenominators, 0);

    // Whole ÷ fraction with a unit-fraction amount: the amount becomes whole; a non-unit
    // amount stays possible.
    clickIndicator(amountUnit);
    clickIndicator(widget<QRadioButton>(&d, "radioButtonProductWholeNumber"));
    // Amounts of 1/d that add up to a whole number need a whole number of groups: 2 with 1/3 in
    // each makes 6 groups. A fractional number of groups therefore excludes the unit fraction. 3 ÷
    // 3/4 = 4 gives a whole amount and 2 ÷ 5/2 = 4/5 a non-unit one.
    EXPECT_EQ(d.fields.amountInEachGroup, 0);
    EXPECT_TRUE(amountWhole->isChecked());
    EXPECT_FALSE(amountUnit->isEnabled());
    EXPECT_TRUE(amountNonUnit->isEnabled());
    clickIndicator(amountNonUnit);
    EXPECT_EQ(d.fields.amountInEachGroup, 2);
    EXPECT_TRUE(zvtest::waitForSamplesOf(&d));
}

TEST_F(FdEachGroupOptions, WordingAndRepresentationRuleTheirDependentControls)
{
    MFractionDivisionHowMuchEachGroupOptions d;
    zvtest::showAndExpose(&d);
    auto* multiplication = widget<QCheckBox>(&d, "checkBoxMultiplicationEquation");
    auto* division = widget<QCheckBox>(&d, "checkBoxDivisionEquation");
    clickIndicator(multiplication);
    clickIndicator(division);
    EXPECT_EQ(d.fields.multiplicationEquation + d.fields.divisionEquation, 2);

    clickIndicator(widget<QRadioButton>(&d, "radioButtonWordingJustMath"));
    // The bare division has the value 3 in this topic, while in the how-many-groups topic it is 4.
    // The two topics number their wordings differently, so a value cannot be carried from one to
    // the other.
    EXPECT_EQ(d.fields.wording, 3);
    for (QCheckBox* box : { multiplication, division }) {
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(box->isEnabled());
    }
    EXPECT_EQ(d.fields.multiplicationEquation + d.fields.divisionEquation, 0);
    clickIndicator(widget<QRadioButton>(&d, "radioButtonWordingXTimesWhatEqualsY"));
    EXPECT_EQ(d.fields.wording, 1);
    // Leaving the bare division makes the boxes available again but does not bring back the ticks
    // it removed.
    for (QCheckBox* box : { multiplication, division }) {
        EXPECT_TRUE(box->isEnabled());
        EXPECT_FALSE(box->isChecked());
    }

    // With nothing to draw the provide choice is greyed out but keeps its value.
    auto* full = widget<QRadioButton>(&d, "radioButtonProvideFullRepresentation");
    // The dialog starts without a diagram, so the button is grey before a representation is
    // chosen.
    EXPECT_FALSE(full->isEnabled());
    clickIndicator(widget<QRadioButton>(&d, "radioButtonRepresentDoubleNumberLine"));
    EXPECT_TRUE(full->isEnabled());
    clickIndicator(full);
    clickIndicator(widget<QRadioButton>(&d, "radioButtonRepresentAny"));
    EXPECT_FALSE(full->isEnabled());
    EXPECT_TRUE(full->isChecked());
    // The kept value has no effect while the representation is 0 and applies again once a diagram
    // is chosen.
    EXPECT_EQ(d.fields.provide, 2);
    EXPECT_EQ(d.fields.representation, 0);
    EXPECT_TRUE(zvtest::waitForSamplesOf(&d));
}

// Presets set the wording and the kinds only; what is drawn, provided, written and how
// fractions look keep the values the controls held.
TEST_F(FdEachGroupOptions, PresetsSetTheKindsAndKeepTheTeachersChoices)
{
    MFractionDivisionHowMuchEachGroupOptions d;
    zvtest::showAndExpose(&d);
    // Each of these choices differs from the dialog's defaults, so a preset that reset one would
    // be noticed. The wording is moved away from word problems for the opposite reason: the
    // presets must bring it back to 2.
    for (const char* name : { "radioButtonRepresentTapeDiagram", "radioButtonProvideBlank", "radioButtonFractionsImproper",
             "checkBoxDivisionEquation", "radioButtonWordingHowManyInEachGroupIfSplit" })
        clickIndicator(widget<QAbstractButton>(&d, name));
    struct Preset
    {
        const char* button;
        EachGroupDialogFields expected;
    };
    // Only the last three values differ: groups, amount and total. Hard is a fraction ÷ a fraction
    // with a non-unit amount, medium a fraction ÷ a whole number with a unit fraction, and easy is
    // whole throughout.
    const Preset presets[] = {
        { "hard", { 0, 0, 1, 2, 1, 1, 0, 1, 2, 1 } },
        { "medium", { 0, 0, 1, 2, 1, 1, 0, 0, 1, 1 } },
        { "easy", { 0, 0, 1, 2, 1, 1, 0, 0, 0, 0 } },
    };
    for (const Preset& p : presets) {
        QTest::mouseClick(widget<QPushButton>(&d, p.button), Qt::LeftButton);
        EXPECT_TRUE(fdEachSameFields(d.fields, p.expected)) << p.button;
        // The box is grey for hard because of the non-unit amount, and for medium and easy because
        // the number of groups is whole.
        EXPECT_FALSE(widget<QCheckBox>(&d, "checkBoxAllowCommonDenominators")->isEnabled()) << p.button;
    }
    // Easy was the last preset clicked, so the buttons must show its whole total while the
    // improper form chosen before is still there.
    EXPECT_TRUE(widget<QRadioButton>(&d, "radioButtonProductWholeNumber")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(&d, "radioButtonFractionsImproper")->isChecked());
    EXPECT_TRUE(zvtest::waitForSamplesOf(&d));
}

// The rules are one function of the fields, applied to what a file holds as to the controls.
TEST_F(FdEachGroupOptions, RulesSettleEveryCombinationOfKinds)
{
    for (qint32 total = 0; total <= 1; ++total) {
        for (qint32 groups = 0; groups <= 1; ++groups) {
            for (qint32 amount = 0; amount <= 2; ++amount) {
                // Both equations and the common denominators start switched on, so the checks show
                // when the rules take them away and when they leave them. The loops cover all 12
                // combinations of the three kinds.
                EachGroupDialogFields f { 1, 1, 1, 0, 1, 0, 1, groups, amount, total };
                kFractionDivisionHowMuchEachGroupTable.clamp(f);
                const QString where = QStringLiteral("%1 / %2 = %3").arg(total).arg(groups).arg(amount);
                // This and the next line are the two impossible combinations: a fractional total
                // from whole groups of a whole amount, and a whole total from a fractional number
                // of unit fractions.
                EXPECT_FALSE(f.totalAmount == 1 && f.numberOfGroups == 0 && f.amountInEachGroup == 0) << qPrintable(where);
                EXPECT_FALSE(f.totalAmount == 0 && f.numberOfGroups == 1 && f.amountInEachGroup == 1) << qPrintable(where);
                const bool commonMatters = total == 1 && groups == 1 && amount != 2;
                EXPECT_EQ(f.allowCommonDenominators, commonMatters ? 1 : 0) << qPrintable(where);
                // Total and groups must come out as they went in, so that a correction only ever
                // falls on the amount.
                EXPECT_EQ(f.totalAmount, total);
                EXPECT_EQ(f.numberOfGroups, groups);
                EXPECT_EQ(f.multiplicationEquation + f.divisionEquation, 2);
            }
        }
    }
    // Wording 3 is the bare division, so the same clamp that kept both equations above must now
    // clear them.
    EachGroupDialogFields bare { 1, 1, 1, 3, 1, 0, 0, 0, 0, 0 };
    kFractionDivisionHowMuchEachGroupTable.clamp(bare);
    EXPECT_EQ(bare.multiplicationEquation + bare.divisionEquation, 0);
}

} // namespace
