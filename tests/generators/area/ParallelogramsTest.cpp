#include "core/drawing/MPoint.h"
#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPolygon.h"
#include "generators/area/MParallelogramsGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace parallelograms_test {

using namespace zvtest;

namespace {

using Fields = ParallelogramsFields;

class Parallelograms : public TopicTest
{
};

MParallelogramsOptions* dialogOf(MParallelogramsGenerator& set)
{
    return static_cast<MParallelogramsOptions*>(set.optionsDialog());
}

std::array<int, 8> asArray(const Fields& f)
{
    return { f.sizeIndex, f.provide, f.tickMarks, f.hardDecompose, f.integersOnly, f.rotation, f.extraSide, f.find };
}

TEST_F(Parallelograms, DialogRangeLabelWordingEnablingAndPresets)
{
    MParallelogramsGenerator set;
    MParallelogramsOptions* d = dialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Area of Parallelograms"));
    EXPECT_EQ(asArray(d->fields), (std::array<int, 8> { 3, 0, 0, 0, 1, 0, 0, 0 }));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideDiagram")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFindArea")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxIntegersOnly")->isChecked());
    EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("7"));
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxAllowHardDecompose")->text(),
        QStringLiteral("Allow parallelograms that aren't easily decomposed"));

    // The slider runs 0..8 and shows the largest number of each size.
    auto* slider = widget<QSlider>(d, "numRange");
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 8);
    const int largest[] = { 4, 5, 6, 7, 8, 10, 15, 25, 50 };
    for (int i = 0; i <= 8; ++i) {
        slider->setValue(i);
        d->optionsChanged();
        EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QString::number(largest[i])) << i;
    }

    // Wording greys the tick-mark and rotation boxes out without clearing them.
    clickIndicator(widget<QCheckBox>(d, "checkBoxAllowSpecial"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxAllowRotation"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideWording"));
    for (const char* name : { "checkBoxAllowSpecial", "checkBoxAllowRotation" }) {
        EXPECT_FALSE(widget<QCheckBox>(d, name)->isEnabled()) << name;
        EXPECT_TRUE(widget<QCheckBox>(d, name)->isChecked()) << name;
    }
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxLabelExtraSide")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideDiagram"));
    for (const char* name : { "checkBoxAllowSpecial", "checkBoxAllowRotation" }) {
        EXPECT_TRUE(widget<QCheckBox>(d, name)->isEnabled()) << name;
        EXPECT_TRUE(widget<QCheckBox>(d, name)->isChecked()) << name;
    }

    // Each preset sets every topic field; the answer format survives them.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxLabelExtraSide"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxIntegersOnly"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideWording"));
    struct Preset
    {
        const char* button;
        std::array<int, 8> expected;
    };
    for (const Preset& p : { Preset { "medium", { 3, 0, 1, 1, 1, 1, 0, 0 } },
             Preset { "hard", { 3, 0, 0, 0, 1, 0, 0, 1 } }, Preset { "easy", { 3, 0, 0, 0, 1, 0, 0, 0 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(asArray(d->fields), p.expected) << p.button;
        EXPECT_EQ(widget<QCheckBox>(d, "checkBoxAllowHardDecompose")->isChecked(), p.expected[3] != 0) << p.button;
        EXPECT_EQ(widget<QRadioButton>(d, "radioButtonFindMissingValue")->isChecked(), p.expected[7] != 0) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideDiagram")->isChecked()) << p.button;
        EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("7")) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());

    // The generator takes the dialog's values over, and gives its own back.
    QTest::mouseClick(widget<QPushButton>(d, "medium"), Qt::LeftButton);
    set.optionsFromDialog();
    EXPECT_EQ(asArray(set.fields), (std::array<int, 8> { 3, 0, 1, 1, 1, 1, 0, 0 }));
    EXPECT_TRUE(set.isMultipleChoice());
    set.fields.sizeIndex = 8;
    set.fields.find = 1;
    set.optionsToDialog();
    d->updateData(false);
    EXPECT_EQ(slider->value(), 8);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFindMissingValue")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(Parallelograms, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    MParallelogramsGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 5, 1, 1, 0, 0, 1, 1, 1 };
    // Every field is a 32-bit int, check boxes too.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(5).i32(1).i32(1).i32(0).i32(0).i32(1).i32(1).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Values no control can hold come back in range, and questions come.
    MParallelogramsGenerator clamped;
    loadSet(clamped,
        withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(12).i32(-4).i32(7).i32(2).i32(-1).i32(9).i32(3).i32(5)));
    EXPECT_EQ(asArray(clamped.fields), (std::array<int, 8> { 8, 0, 1, 1, 0, 1, 1, 1 }));
    EXPECT_FALSE(clamped.isMultipleChoice());
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    EXPECT_TRUE(q);

    expectNewerAndCutRecordsRefused<MParallelogramsGenerator>(record, tail);
}

// The smallest size with whole numbers and easy figures admits three figures only, whatever
// the unit, mirror or turn; they are the ones the signatures name.
TEST_F(Parallelograms, TheSmallestSizeHasThreeFigures)
{
    zvSrand(3);
    MParallelogramsGenerator set;
    set.fields.sizeIndex = 0;
    set.fields.rotation = 1;
    QSet<QList<qint32>> seen;
    for (int i = 0; i < 60; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        seen.insert({ q->signature()[3], q->signature()[2], q->signature()[1] }); // base, height, side
    }
    EXPECT_EQ(seen, (QSet<QList<qint32>> { { 30, 30, 40 }, { 40, 30, 40 }, { 40, 40, 50 } }));
}

TEST_F(Parallelograms, DirectionsFollowTheSettings)
{
    MParallelogramsGenerator set;
    struct Row
    {
        int find, provide, ticks;
        const char* description;
        const char* directions;
    };
    for (const Row& r : { Row { 0, 0, 0, "Finding Areas of Parallelograms", "Find the area of each parallelogram." },
             Row { 0, 0, 1, "Finding Areas of Parallelograms", "Find the area of each shape." },
             Row { 0, 1, 1, "Finding Areas of Parallelograms", "Solve each problem." },
             Row { 1, 0, 0, "Finding Missing Values of Parallelograms", "Find the missing value for each parallelogram." },
             Row { 1, 0, 1, "Finding Missing Values of Parallelograms", "Find the missing value for each shape." },
             Row { 1, 1, 0, "Finding Missing Values of Parallelograms", "Solve each problem." } }) {
        set.fields.find = r.find;
        set.fields.provide = r.provide;
        set.fields.tickMarks = r.ticks;
        set.setDirections();
        EXPECT_STREQ(set.getDescription().data(), r.description);
        EXPECT_STREQ(set.directions().data(), r.directions);
    }
}

TEST_F(Parallelograms, UsualSpaceAfterAndAnAnsweredSheet)
{
    zvSrand(12);
    MParallelogramsGenerator set;
    QList<Fields> forms { set.fields, set.fields, set.fields, set.fields };
    forms[1].find = 1;
    forms[1].tickMarks = 1;
    forms[1].rotation = 1;
    forms[2].provide = 1;
    forms[2].extraSide = 1;
    forms[3].find = 1;
    forms[3].integersOnly = 0;
    forms[3].extraSide = 1;
    forms[3].hardDecompose = 1;
    expectUsualSpaceAndAnsweredSheet(set, forms, QStringLiteral("parallelograms-answered.png"), 2);

}

} // namespace

} // namespace parallelograms_test
