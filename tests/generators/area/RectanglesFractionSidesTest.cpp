/*
 * Makes questions on rectangles with fraction side lengths and checks them against exact fractions
 * worked out from the question's own text and drawing, so the expected answer does not come from
 * the generator. Reading goes through rfsMeasure, called by rfsReadFigure or rfsReadWords, which
 * fill an RfsReading; rfsCheckQuestion then derives the third measure and compares sides, area,
 * style, signature, choices and worked solution with the settings. These readers and checks report
 * a fault as a string, and an empty string means success. The other tests cover random values, the
 * options dialog, the stored record, the directions and the form of the choices. The random draws
 * start from fixed seeds, so a failure can be repeated.
 */
#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MShape.h"
#include "generators/area/AreaFigureSteps.h"
#include "generators/area/FractionSideSteps.h"
#include "generators/area/MRectanglesFractionSidesGenerator.h"
#include "graphs/MMathList.h"
#include "math/tree/MExpression.h"
#include "tests/generators/ChoiceChecks.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/PresetSweep.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/area/FractionSideExact.h"
#include "tests/support/NamedWidget.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace rectangles_fraction_sides_test {

using namespace zvtest;

namespace {

using RFS = MRectanglesFractionSidesGenerator;
using Fields = RectanglesFractionSidesFields;

class RectanglesFractionSides : public TopicTest
{
};

// The values come out in the order in which brace lists fill the fields, so a test can compare a
// whole set of settings with a list written the same way. A field added or moved must be changed
// here and in those lists together.
std::array<int, 7> asArray(const Fields& f)
{
    return { f.numRange, f.provide, f.fractions, f.lengthWidth, f.area, f.showWork, f.complexity };
}

TEST_F(RectanglesFractionSides, LargestDenominatorOfEachSizeAndOfStoredOddities)
{
    // The slider's positions 0 to 6 give the denominators 3 to 9.
    for (int position = 0; position <= 6; ++position)
        EXPECT_EQ(RFS::maxDenominator(position), position + 3) << position;
    // A position outside the slider's range gets 5, the value of position 2, and not that of the
    // nearest end: 7 and 100 do not give 9, nor does -1 give 3.
    for (int odd : { -1, 7, 100 })
        EXPECT_EQ(RFS::maxDenominator(odd), 5) << odd;
}

// Every side length is a whole part of 1..M with a proper fraction of denominator 2..M, in
// lowest terms; at the smallest size exactly nine values can come, and all of them do.
TEST_F(RectanglesFractionSides, RandomSideLengthsStayInTheirRange)
{
    zvSrand(5);
    // Position 9 lies past the slider's last one, so the draw is also tried with a size that no
    // control can set; its limit is taken from maxDenominator like the others.
    for (int position : { 0, 3, 6, 9 }) {
        const qint64 largest = RFS::maxDenominator(position);
        QSet<QString> seen;
        for (int i = 0; i < 600; ++i) {
            const ExactRational side = fractionSideExact(RFS::randomSideLength(position));
            ASSERT_FALSE(side.whole()) << side.text().toStdString();
            ASSERT_GT(side, ExactRational(1));
            // The largest value is M and (M-1)/M, just under M + 1: for M = 3 that is 3 2/3 =
            // 11/3, below 4.
            ASSERT_LT(side, ExactRational(largest + 1));
            ASSERT_LE(side.den, largest);
            seen.insert(side.text());
        }
        if (position == 0) {
            // The whole parts 1, 2 and 3 each join 1/2, 1/3 and 2/3, which makes the nine values.
            // Comparing the sets finds a value that is missing as well as one that should not
            // come.
            EXPECT_EQ(seen, (QSet<QString> { "3/2", "4/3", "5/3", "5/2", "7/3", "8/3", "7/2", "10/3", "11/3" }));
        }
    }
}

TEST_F(RectanglesFractionSides, MeasureAnswersFollowTheFractionsSetting)
{
    // Setting 0 writes 7/2 as a mixed number and setting 1 leaves it improper.
    const MExpression value = fractionSideValue(7, 2);
    EXPECT_EQ(RFS::measureAnswer(value, CString("cm"), 0).toInputText().ToQString().simplified(),
        QStringLiteral("3 1 / 2 cm"));
    EXPECT_EQ(RFS::measureAnswer(value, CString("cm"), 1).toInputText().ToQString().simplified(),
        QStringLiteral("7 / 2 cm"));
    // The fraction is given unreduced: 12/2 has to come out as the whole number 6, with the unit
    // squared because this is an area.
    EXPECT_EQ(RFS::measureAreaAnswer(fractionSideValue(12, 2), CString("ft"), 0).toInputText().ToQString().simplified(),
        QStringLiteral("6 ft²"));
}

// The wrong values lie k steps of the answer's denominator away, k from -6 to 4 but never -1,
// and above 1/2; 0 gives the answer back (the framework refuses it). An answer that is not
// whole gets no whole wrong value, which would leave it the only fraction among the choices.
TEST_F(RectanglesFractionSides, WrongValuesAreFewStepsAwayAndAboveOneHalf)
{
    struct Row
    {
        ExactRational answer;
        QSet<QString> values;
    };
    // For 7/2 the steps are halves: -6 gives 1/2, which is not above 1/2; -5, -3, 1 and 3 give the
    // whole numbers 1, 2, 4 and 5, which are dropped; -4, -2, 0, 2 and 4 leave 3/2, 5/2, 7/2, 9/2
    // and 11/2. For the answer 1 every step below 0 falls to 0 or less, so only 1 to 5 remain.
    for (const Row& r : { Row { ExactRational(6), { "1", "2", "3", "4", "6", "7", "8", "9", "10" } },
             Row { ExactRational(7, 2), { "3/2", "5/2", "7/2", "9/2", "11/2" } },
             Row { ExactRational(20, 3), { "14/3", "16/3", "17/3", "20/3", "22/3", "23/3" } },
             Row { ExactRational(1), { "1", "2", "3", "4", "5" } } }) {
        // Seeding inside the loop keeps a row's draws independent of the rows before it, so rows
        // can be added or reordered without changing the results of the others.
        zvSrand(17);
        QSet<QString> seen;
        for (int i = 0; i < 500; ++i)
            seen.insert(fractionSideExact(wrongFractionMeasure(fractionSideValue(r.answer.num, r.answer.den))).text());
        // Both sides are complete sets, so 500 draws must be enough to meet each listed value at
        // least once; a longer list may need more draws.
        EXPECT_EQ(seen, r.values) << r.answer.text().toStdString();
    }
}

MRectanglesFractionSidesOptions* dialogOf(MRectanglesFractionSidesGenerator& set)
{
    // The cast is unchecked, so it holds only while this generator's options dialog is a
    // MRectanglesFractionSidesOptions.
    return static_cast<MRectanglesFractionSidesOptions*>(set.optionsDialog());
}

TEST_F(RectanglesFractionSides, DialogRangeLabelEnablingPresetsAndExchange)
{
    MRectanglesFractionSidesGenerator set;
    MRectanglesFractionSidesOptions* d = dialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Rectangles with Fraction Side Lengths"));
    // The settings a new dialog opens with: size position 1, which the range label shows as 4, one
    // fraction side, a fraction area, and the area asked for on a diagram.
    EXPECT_EQ(asArray(d->fields), (std::array<int, 7> { 1, 0, 0, 1, 1, 0, 0 }));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLengthWidthOneFraction")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonAreaFraction")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFindArea")->isChecked());
    EXPECT_EQ(widget<QLabel>(d, "labelSizeOfDenominators")->text(), QStringLiteral("Size of numbers:"));
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonFindMissingSide")->text(), QStringLiteral("Find the missing measure"));
    EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("4"));

    auto* slider = widget<QSlider>(d, "numRange");
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 6);
    for (int i = 0; i <= 6; ++i) {
        slider->setValue(i);
        // Called directly after the slider is moved, so that the label is up to date when the next
        // line reads it. The loop ends with the slider at 6, which matters for the presets below.
        d->optionsChanged();
        EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QString::number(i + 3)) << i;
    }

    // Two whole sides make a whole area: choosing them selects Integer and greys Fraction out;
    // another choice offers Fraction again without choosing it.
    auto* integer = widget<QRadioButton>(d, "radioButtonAreaInteger");
    auto* fraction = widget<QRadioButton>(d, "radioButtonAreaFraction");
    clickIndicator(widget<QRadioButton>(d, "radioButtonLengthWidthBothIntegers"));
    EXPECT_TRUE(integer->isChecked());
    EXPECT_FALSE(fraction->isEnabled());
    EXPECT_EQ(d->fields.area, 0);
    clickIndicator(widget<QRadioButton>(d, "radioButtonLengthWidthTwoFractions"));
    EXPECT_TRUE(fraction->isEnabled());
    // Integer stays chosen although Fraction can be picked again, so the area setting does not
    // jump back by itself when the sides change.
    EXPECT_TRUE(integer->isChecked());

    // The presets leave Fractions, Show work and the answer format as they were.
    clickIndicator(widget<QRadioButton>(d, "radioButtonFractionsImproper"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxShowWork"));
    // Unlike the three other controls clicked here, this one is not left alone by the presets:
    // wording is chosen so that the return to the diagram can be seen after the first click.
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideWording"));
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    struct Preset
    {
        const char* button;
        std::array<int, 7> expected;
    };
    // In this order each preset differs from the one before it, so a button that did nothing would
    // be noticed: medium to hard changes the area from 0 to 1, hard to easy changes the sides from
    // 2 to 1 and the last field from 1 to 0.
    for (const Preset& p : { Preset { "medium", { 1, 0, 1, 2, 0, 1, 1 } }, Preset { "hard", { 1, 0, 1, 2, 1, 1, 1 } },
             Preset { "easy", { 1, 0, 1, 1, 1, 1, 0 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(asArray(d->fields), p.expected) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideDiagram")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFractionsImproper")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowWork")->isChecked()) << p.button;
        EXPECT_EQ(fraction->isChecked(), p.expected[4] == 1) << p.button;
        // The slider was left at position 6, labelled 9, so a 4 here means that the preset has put
        // the size back to position 1.
        EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("4")) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());

    // The generator takes the dialog's values over, and gives its own back.
    QTest::mouseClick(widget<QPushButton>(d, "hard"), Qt::LeftButton);
    set.optionsFromDialog();
    EXPECT_EQ(asArray(set.fields), (std::array<int, 7> { 1, 0, 1, 2, 1, 1, 1 }));
    EXPECT_TRUE(set.isMultipleChoice());
    // These values differ from the dialog's in size, wording, sides and show work, the controls
    // checked below, so none of those checks can pass on what the dialog held before.
    set.fields = { 6, 1, 0, 0, 0, 0, 0 };
    set.optionsToDialog();
    // The controls are read only after both calls: optionsToDialog hands the generator's settings
    // to the dialog, and this step brings them to the controls.
    d->updateData(false);
    EXPECT_EQ(slider->value(), 6);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideWording")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLengthWidthBothIntegers")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxShowWork")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(RectanglesFractionSides, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    MRectanglesFractionSidesGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 4, 1, 1, 2, 0, 1, 1 };
    // Show work is one byte; every other field a 32-bit int.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(4).i32(1).i32(1).i32(2).i32(0).u8(1).i32(1);
    // The record is the base for the altered ones below, so the test stops here if it comes back
    // empty.
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Values no control can hold come back in range; two whole sides take a whole area (no
    // pair of whole sides has any other), and questions come.
    MRectanglesFractionSidesGenerator clamped;
    // The replacement tail has the same layout and length as the first. Its second number, 0,
    // reads back as free response. Then 9 becomes 6, 3 becomes 1, -2 becomes 0, the show work byte
    // 5 becomes 1 and the last 7 becomes 1. The area 1 is in range by itself but turns into 0
    // because the sides setting is 0, two whole sides.
    loadSet(clamped,
        withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(9).i32(3).i32(-2).i32(0).i32(1).u8(5).i32(7)));
    EXPECT_EQ(asArray(clamped.fields), (std::array<int, 7> { 6, 1, 0, 0, 0, 1, 1 }));
    EXPECT_FALSE(clamped.isMultipleChoice());
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    EXPECT_TRUE(q);

    expectNewerAndCutRecordsRefused<MRectanglesFractionSidesGenerator>(record, tail);
}

TEST_F(RectanglesFractionSides, DirectionsFollowTheSettings)
{
    MRectanglesFractionSidesGenerator set;
    struct Row
    {
        int provide, complexity;
        const char* directions;
    };
    // The fourth row shows that a word problem has the same directions whether the area or a side
    // is asked for; only the diagram questions tell the two apart.
    for (const Row& r : { Row { 0, 0, "Find the area of each rectangle." },
             Row { 0, 1, "Find the missing measure for each rectangle." }, Row { 1, 0, "Solve each problem." },
             Row { 1, 1, "Solve each problem." } }) {
        set.fields.provide = r.provide;
        set.fields.complexity = r.complexity;
        // The directions are set from the current fields by this call, so it has to follow the
        // changes to them.
        set.setDirections();
        EXPECT_STREQ(set.getDescription().data(), "Rectangles with Fraction Side Lengths");
        EXPECT_STREQ(set.directions().data(), r.directions);
    }
}

TEST_F(RectanglesFractionSides, UsualSpaceAfterAndAnAnsweredSheet)
{
    zvSrand(784);
    MRectanglesFractionSidesGenerator set;
    // The first form stays as the generator's own starting settings; the other three are replaced
    // below by one word-problem set and two diagram sets of other sizes.
    QList<Fields> forms { set.fields, set.fields, set.fields, set.fields };
    forms[1] = { 2, 0, 1, 2, 0, 1, 1 };
    forms[2] = { 3, 1, 0, 1, 1, 1, 0 };
    forms[3] = { 6, 0, 0, 2, 1, 0, 1 };
    expectUsualSpaceAndAnsweredSheet(set, forms, QStringLiteral("rectangles-fraction-sides-answered.png"), 2);
}

// --- reading a question back: the numbers it shows, worked again with exact fractions

struct RfsReading
{
    // A measure without a value was not stated in the question. There is no flag for an area asked
    // for, because a question that states both sides and no area asks for it; rfsCheckQuestion
    // fills in the missing measure once it has been worked out.
    std::optional<ExactRational> length, width, area;
    bool lengthAsked = false, widthAsked = false;
    QString unit;
    // Each number shown, with the form it was written in.
    QList<std::pair<ExactRational, WrittenForm>> shown;
};

// "<number> <unit>" (or "? <unit>", asked) with the unit squared when squared.
QString rfsMeasure(const QString& text, bool squared, std::optional<ExactRational>& value, bool& asked, RfsReading& r)
{
    // The parts are the number or question mark, the unit in small letters and an optional ². "3
    // 1/2 cm" gives "3 1/2", "cm" and nothing.
    static const QRegularExpression measure(QStringLiteral("^(.+) ([a-z]+)(²?)$"));
    const QRegularExpressionMatch m = measure.match(text);
    // The two booleans are equal in just the faulty cases: a square is expected and there is no ²,
    // or none is expected and there is one.
    if (!m.hasMatch() || m.captured(3).isEmpty() == squared)
        return QStringLiteral("measure '%1'").arg(text);
    // The first measure read fixes the unit, and each later one read into the same RfsReading must
    // agree with it, the choices included.
    if (!r.unit.isEmpty() && r.unit != m.captured(2))
        return QStringLiteral("units %1 and %2").arg(r.unit, m.captured(2));
    r.unit = m.captured(2);
    asked = isUnknownMeasure(m.captured(1));
    // For a question mark the value stays empty and nothing is added to the numbers shown; only
    // the flag and the unit are kept.
    if (asked)
        return {};
    WrittenForm form;
    value = readExactMixedNumber(m.captured(1), form);
    if (!value)
        return QStringLiteral("number '%1'").arg(m.captured(1));
    r.shown.append({ *value, form });
    return {};
}

// The clamp keeps the nearest point on the segment itself. For a = (0, 0), b = (4, 0) and p = (6,
// 3), t is 24/16 = 1.5 and becomes 1, giving the distance from the end point, about 3.6, and not 3
// from the endless line. The two ends must differ, since the squared length is the divisor.
double rfsDistanceToSegment(const MPoint& p, const MPoint& a, const MPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The figure: a rectangle whose longer sides carry the length's label and shorter sides the
// width's, an area caption for a missing side, and a drawing to scale.
QString rfsReadFigure(MExpQuestion& q, RfsReading& r, double& drawnRatio)
{
    MMathList shown = q.getQuestion();
    QList<MShape*> figures;
    for (MShape* f : questionFigures(q, shown)) {
        // The answer's and the work's shapes can be among the question's figures, but they are not
        // the rectangle, so they must not count towards the single figure expected below.
        if (f != q.answerShape() && f != q.workShape())
            figures << f;
    }
    if (figures.size() != 1)
        return QStringLiteral("%1 figures").arg(figures.size());
    MShape* figure = figures.first();
    std::array<std::pair<MPoint, MPoint>, 4> sides;
    std::array<double, 4> lengths {};
    for (int i = 0; i < 4; ++i) {
        // The first four elements of the figure must be its sides, in order round the rectangle,
        // because the checks below pair them by index. The cast gives null for an element of
        // another kind, and the count is tested first so that no element past the end is asked
        // for.
        auto* side = i < int(figure->elementCount()) ? dynamic_cast<MLineSegment*>(figure->elementAt(i)) : nullptr;
        if (!side)
            return QStringLiteral("side %1 is not drawn").arg(i + 1);
        sides[i] = { side->startPoint(), side->endPoint() };
        lengths[i] = std::hypot(sides[i].second.x - sides[i].first.x, sides[i].second.y - sides[i].first.y);
    }
    for (int i = 0; i < 4; ++i) {
        const auto& s = sides[i];
        const auto& n = sides[(i + 1) % 4];
        const double dot = (s.second.x - s.first.x) * (n.second.x - n.first.x) + (s.second.y - s.first.y) * (n.second.y - n.first.y);
        // Neighbouring sides must be at right angles and opposite ones equally long. Both
        // tolerances are scaled by the side lengths, so they mean the same for a small drawing and
        // a large one.
        if (std::abs(dot) > 1e-6 * lengths[i] * lengths[(i + 1) % 4] || std::abs(lengths[i] - lengths[(i + 2) % 4]) > 1e-6 * lengths[i])
            return QStringLiteral("the drawing is not a rectangle");
    }
    // Sides 0 and 1 are neighbours, so between them they give both dimensions.
    const double longer = std::max(lengths[0], lengths[1]);
    const double shorter = std::min(lengths[0], lengths[1]);
    drawnRatio = longer / shorter;

    for (const MLabel* l : figure->labelList()) {
        const QString text = plainPageText(l->content().accessibleText(1).ToQString());
        if (text.startsWith(QLatin1String("Area = "))) {
            bool asked = false;
            // "Area = " has seven characters, so the rest is the bare measure, such as "35/4 ft²".
            // A question mark in the caption is refused: a question that asks for the area carries
            // no caption.
            const QString read = rfsMeasure(text.mid(7), true, r.area, asked, r);
            if (!read.isEmpty() || asked)
                return QStringLiteral("caption '%1'").arg(text);
            continue;
        }
        // The side the label stands beside is the nearest one.
        int nearest = 0;
        for (int i = 1; i < 4; ++i) {
            if (rfsDistanceToSegment(l->position, sides[i].first, sides[i].second)
                < rfsDistanceToSegment(l->position, sides[nearest].first, sides[nearest].second))
                nearest = i;
        }
        // Comparing with the middle of the two lengths avoids a test for equal doubles: with sides
        // of 120 and 80, anything above 100 is a longer side.
        const bool onLength = lengths[nearest] > (longer + shorter) / 2;
        std::optional<ExactRational>& value = onLength ? r.length : r.width;
        bool& asked = onLength ? r.lengthAsked : r.widthAsked;
        // Opposite sides share one entry, so a second label is refused even when it stands on the
        // other side of the same length.
        if (value || asked)
            return QStringLiteral("two labels on the %1").arg(onLength ? "length" : "width");
        const QString read = rfsMeasure(text, false, value, asked, r);
        if (!read.isEmpty())
            return read;
    }
    return {};
}

// The sentence of a word problem.
QString rfsReadWords(MExpQuestion& q, RfsReading& r)
{
    static const QRegularExpression area(QStringLiteral(
        "^A rectangle has a length of (.+) and a width of (.+)\\. What is the area of the rectangle\\?$"));
    static const QRegularExpression missing(QStringLiteral(
        "^A rectangle has a (length|width) of (.+) and an area of (.+)\\. What is the (length|width) of the rectangle\\?$"));
    const QString text = plainPageText(q.getQuestion().accessibleText(1).ToQString());
    // A question mark in the sentence is not refused here. It leaves the measure empty, and
    // rfsCheckQuestion then reports that the question states the wrong values or lacks a measure.
    bool asked = false;
    QRegularExpressionMatch m = area.match(text);
    if (m.hasMatch()) {
        QString read = rfsMeasure(m.captured(1), false, r.length, asked, r);
        if (read.isEmpty())
            read = rfsMeasure(m.captured(2), false, r.width, asked, r);
        return read;
    }
    if (!(m = missing.match(text)).hasMatch())
        return QStringLiteral("sentence '%1'").arg(text);
    const bool lengthGiven = m.captured(1) == QLatin1String("length");
    // The pattern accepts either word in both places, so a sentence that gives the length and then
    // asks for the length has to be caught separately.
    if (m.captured(4) == m.captured(1))
        return QStringLiteral("asks for the given %1").arg(m.captured(1));
    QString read = rfsMeasure(m.captured(2), false, lengthGiven ? r.length : r.width, asked, r);
    if (read.isEmpty())
        read = rfsMeasure(m.captured(3), true, r.area, asked, r);
    (lengthGiven ? r.widthAsked : r.lengthAsked) = true;
    return read;
}

// "A = l × w", "A = 7/2 × 3", ...: the lines of the worked solution.
QStringList rfsWorkLines(const MExpQuestion& q)
{
    // A missing shape, or one without exactly one label, gives an empty list. The expected
    // solution has at least two lines, so the comparison in rfsCheckQuestion fails in that case.
    if (!q.answerShape() || q.answerShape()->labelList().size() != 1)
        return {};
    QStringList lines;
    for (const QString& line : spokenLines(q.answerShape()->labelList().first()->content()))
        lines << plainPageText(line);
    return lines;
}

// A choice "<number> <unit>" or "<number> <unit>²".
std::optional<ExactRational> rfsChoice(MExpQuestion& q, int i, bool squared, RfsReading& r)
{
    std::optional<ExactRational> value;
    bool asked = false;
    // Reading the choice with the question's own RfsReading makes a choice in another unit fail,
    // and squared makes a plain unit fail for an area. The result is empty for these, for an
    // unreadable number and for a question mark.
    const QString read = rfsMeasure(q.choice(i).toInputText().ToQString().simplified(), squared, value, asked, r);
    return read.isEmpty() && !asked ? value : std::nullopt;
}

// What the settings allow of a side: a whole number 2..M, or a fraction with a denominator up
// to M strictly between 1 and M + 1.
bool rfsSideAllowed(const ExactRational& side, qint64 largest, bool whole)
{
    if (whole)
        return side.whole() && side.num >= 2 && side.num <= largest;
    // With M = 4, 19/4 is allowed because it is below 5, while 7/5 is not, its denominator being
    // too large.
    return !side.whole() && side.den <= largest && side > ExactRational(1) && side < ExactRational(largest + 1);
}

// Checks one question; signatures maps each signature seen in the sweep to its two sides.
QString rfsCheckQuestion(const Fields& f, MExpQuestion& q, QHash<QList<qint32>, QString>& signatures)
{
    RfsReading r;
    double drawnRatio = 0;
    const QString read = f.provide == 1 ? rfsReadWords(q, r) : rfsReadFigure(q, r, drawnRatio);
    if (!read.isEmpty())
        return read;
    const bool findArea = f.complexity == 0;
    // This works in both directions: an area question must state both sides and nothing else, and
    // a question for a missing side must not look like one.
    if (findArea != (r.length && r.width && !r.area && !r.lengthAsked && !r.widthAsked))
        return QStringLiteral("the question states the wrong values");
    // Equal flags mean that neither side or both are asked for. After this check the area and the
    // side not asked for have values, which the division below relies on.
    if (!findArea && (!r.area || r.lengthAsked == r.widthAsked || (r.lengthAsked ? !r.width : !r.length)))
        return QStringLiteral("the missing measure is not one of length and width");

    // The answer, worked from the question's own numbers.
    ExactRational expected;
    // Whichever measure the question leaves out is worked out and stored in the reading, so that
    // the later checks have all three. An area of 35/4 with a width of 5/2 gives a length of 7/2.
    if (findArea) {
        expected = *r.length * *r.width;
        r.area = expected;
    } else {
        expected = *r.area / (r.lengthAsked ? *r.width : *r.length);
        (r.lengthAsked ? r.length : r.width) = expected;
    }
    const ExactRational length = *r.length, width = *r.width, area = *r.area;

    // The sides the settings ask for, the length the longer one, never nearly square nor more
    // than four times as long, and an area of the asked kind.
    const qint64 largest = RFS::maxDenominator(f.numRange);
    const int wholeSides = int(length.whole()) + int(width.whole());
    // The sides setting is the number of fraction sides: 0, 1 or 2 of them leave 2, 1 or 0 whole
    // ones.
    if (wholeSides != 2 - f.lengthWidth)
        return QStringLiteral("%1 whole sides: %2 by %3").arg(wholeSides).arg(length.text(), width.text());
    if (!rfsSideAllowed(length, largest, length.whole()) || !rfsSideAllowed(width, largest, width.whole()))
        return QStringLiteral("side out of range: %1 by %2").arg(length.text(), width.text());
    const ExactRational ratio = length / width;
    // The lower limit also makes the length the longer side. 4 by 3 passes with 4/3, about 1.33,
    // while 5 by 4 fails with 1.25.
    if (ratio < ExactRational(13, 10) || ratio > ExactRational(4))
        return QStringLiteral("ratio %1 of %2 by %3").arg(ratio.text(), length.text(), width.text());
    // A fraction area must also keep its numerator below 100: 7/2 × 5/3 = 35/6 passes, 19/3 × 8/3
    // = 152/9 does not.
    if (f.area == 0 ? !area.whole() : (area.whole() || area.num >= 100))
        return QStringLiteral("area %1").arg(area.text());
    // Only the figure reader sets the drawn ratio; for a word problem it is still 0 and must not
    // be compared.
    if (f.provide == 0 && std::abs(drawnRatio - double(ratio.num) / double(ratio.den)) > 1e-6)
        return QStringLiteral("not drawn to scale");

    // The numbers are written in the chosen style.
    for (const auto& [value, form] : r.shown) {
        // A mixed number is expected exactly when the setting is 0 and the value is above 1: 7/2
        // is then "3 1/2". A value below 1 has no whole part and must not be read as mixed in
        // either style. The choices have not been read yet, so these are the question's own
        // numbers.
        if (!value.whole() && (form == WrittenForm::Mixed) != (f.fractions == 0 && value > ExactRational(1)))
            return QStringLiteral("%1 written in the wrong style").arg(value.text());
    }

    // The signature names the two sides, which measure is asked for and the unit, and only them.
    const auto& sig = q.signature();
    // The entry at index 3 is 0 when the area is asked for and 1 or 2 for a missing side, index 4
    // holds the unit and the last two are 0. Indexes 1 and 2 are not compared with a value here;
    // the map below shows whether they tell the rectangles apart.
    if (sig.size() != 7 || sig[0] != RFS::kKindCode || (findArea ? sig[3] != 0 : sig[3] != 1 && sig[3] != 2)
        || sig[4] != unitSignature(CString(r.unit)) || sig[5] != 0 || sig[6] != 0)
        return QStringLiteral("signature");
    const QString pair = length.text() + QLatin1String(" by ") + width.text() + QLatin1Char(' ') + QString::number(sig[3])
        + QLatin1Char(' ') + r.unit;
    const QList<qint32> key(sig.begin(), sig.end());
    // This finds two different questions under one signature. The opposite, one question under
    // several signatures, is checked in TheSmallestSizeLeavesFewRectangles.
    if (signatures.contains(key) && signatures.value(key) != pair)
        return QStringLiteral("%1 and %2 share a signature").arg(signatures.value(key), pair);
    signatures.insert(key, pair);

    const std::optional<ExactRational> answer = rfsChoice(q, q.answerIndex(), findArea, r);
    if (!answer || !(*answer == expected))
        return QStringLiteral("answer '%1', expected %2").arg(q.choice(q.answerIndex()).toInputText().ToQString(), expected.text());

    if (q.choiceCount() > 1) {
        const QString distinct = choicesDistinct(q, q.choiceCount());
        if (!distinct.isEmpty())
            return distinct;
        for (int i = 0; i < q.choiceCount(); ++i) {
            if (i == q.answerIndex())
                continue;
            const std::optional<ExactRational> wrong = rfsChoice(q, i, findArea, r);
            if (!wrong || *wrong == expected || *wrong <= ExactRational(1, 2))
                return QStringLiteral("wrong choice '%1'").arg(q.choice(i).toInputText().ToQString());
            // Multiplying by the answer's denominator turns the distance into steps: for 20/3, the
            // choice 16/3 lies -4/3 × 3 = -4 steps away. A choice of 13/2 would give -1/2, which
            // is not whole, and is refused.
            const ExactRational steps = (*wrong - expected) * ExactRational(expected.den);
            if (!steps.whole() || steps < ExactRational(-6) || steps > ExactRational(4) || steps == ExactRational(-1))
                return QStringLiteral("wrong choice %1 for %2").arg(wrong->text(), expected.text());
        }
    }

    // The worked solution, in improper fractions, red, only when asked for.
    const QStringList work = rfsWorkLines(q);
    if (!f.showWork)
        return q.answerShape() ? QStringLiteral("a worked solution nobody asked for") : QString();
    // The lines use improper fractions whatever style the question is written in. The final value
    // is not among them; it is checked through the answer choice above.
    QStringList expectedWork { QStringLiteral("A = l × w") };
    if (findArea) {
        expectedWork << QStringLiteral("A = %1 × %2").arg(length.text(), width.text());
    } else {
        const QString missingName = r.lengthAsked ? QStringLiteral("l") : QStringLiteral("w");
        const ExactRational known = r.lengthAsked ? width : length;
        const ExactRational reciprocal = ExactRational(1) / known;
        // The known side keeps its place in l × w, so it stands on the right when the length is
        // missing and on the left when the width is. For an area of 35/4 and a width of 5/2 the
        // lines are "35/4 = l × 5/2", "l = 35/4 ÷ 5/2" and "l = 35/4 × 2/5".
        expectedWork << (r.lengthAsked ? QStringLiteral("%1 = l × %2").arg(area.text(), known.text())
                                       : QStringLiteral("%1 = %2 × w").arg(area.text(), known.text()))
                     << QStringLiteral("%1 = %2 ÷ %3").arg(missingName, area.text(), known.text())
                     << QStringLiteral("%1 = %2 × %3").arg(missingName, area.text(), reciprocal.text());
    }
    if (work != expectedWork)
        return QStringLiteral("worked solution '%1', expected '%2'").arg(work.join(" | "), expectedWork.join(" | "));
    // The shape and its label can be used without a further test, because the lines could only
    // match if rfsWorkLines had found both.
    if (!q.answerShape()->labelList().first()->content().delimitedText(2).ToQString().contains(QLatin1String("color:red")))
        return QStringLiteral("the worked solution is not red");
    return {};
}

TEST_F(RectanglesFractionSides, SweepAnswersFromTheQuestionsOwnNumbers)
{
    MRectanglesFractionSidesGenerator set;
    const QList<Fields> combos = sampleSettings(kRectanglesFractionSidesTable, 28, 784);
    // One map serves the whole sweep and is captured by reference, so questions made under
    // different settings are compared with each other as well.
    QHash<QList<qint32>, QString> signatures;
    sweepQuestions<MRectanglesFractionSidesGenerator, Fields>(set, combos, 785,
        [&signatures](const Fields& f, MExpQuestion& q) { return rfsCheckQuestion(f, q, signatures); });
}

// The rules leave few rectangles at the smallest size: with two whole sides only 3 by 2 (2 by 2
// and 3 by 3 are nearly square), and with two fractions and a whole area only 8/3 by 3/2 and
// 10/3 by 3/2.
TEST_F(RectanglesFractionSides, TheSmallestSizeLeavesFewRectangles)
{
    struct Row
    {
        int lengthWidth, area;
        QSet<QString> pairs;
    };
    // With halves and thirds of whole parts 1 to 3, a whole product needs 3/2 times 4/3, 8/3 or
    // 10/3. The first pair has a ratio of only 9/8 and is refused; the others have 16/9 and 20/9,
    // with areas of 4 and 5.
    for (const Row& row : { Row { 0, 0, { "3 by 2" } }, Row { 2, 0, { "8/3 by 3/2", "10/3 by 3/2" } } }) {
        zvSrand(9);
        MRectanglesFractionSidesGenerator set;
        // Word problems that ask for the area state both sides, which is why the length and width
        // can be read straight from the sentence below.
        set.fields = { 0, 1, 1, row.lengthWidth, row.area, 0, 0 };
        QSet<QString> pairs;
        QHash<QList<qint32>, QString> signatures;
        for (int i = 0; i < 40; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            RfsReading r;
            ASSERT_EQ(rfsReadWords(*q, r), QString());
            pairs.insert(r.length->text() + QLatin1String(" by ") + r.width->text());
            EXPECT_EQ(rfsCheckQuestion(set.fields, *q, signatures), QString());
        }
        // An exact match asks that each allowed rectangle turns up within the 40 questions and
        // that no other one does.
        EXPECT_EQ(pairs, row.pairs);
        // One signature for each rectangle in each unit.
        EXPECT_EQ(QSet<QString>(signatures.cbegin(), signatures.cend()).size(), signatures.size());
    }
}

// A short set names a larger size, and at the largest one fractions for two whole sides.
TEST_F(RectanglesFractionSides, AShortSetNamesTheSettingThatWidensIt)
{
    struct Case
    {
        qint32 numRange;
        qint32 sides;
        const char* setting;
    };
    const Case cases[] = {
        { 1, 2, "choose a larger \"Size of numbers\"" },
        { 6, 0, "choose \"Both fractions\" under \"Length and width\"" },
        { 6, 1, "" },
    };
    for (const Case& c : cases) {
        MRectanglesFractionSidesGenerator set;
        // Only the size and the sides change between the cases; all of them ask for a missing side
        // on a diagram with a whole area.
        set.fields = { c.numRange, 0, 0, c.sides, 0, 0, 1 };
        EXPECT_EQ(set.widerChoiceSetting(), QString::fromUtf8(c.setting)) << c.numRange << " " << c.sides;
    }
}

// The three topics with fraction side lengths, in multiple choice as the dialog opens and in
// each preset: no choice stands out by its form, as an answer of 6 2/3 among the whole
// numbers 7, 8 and 6 would. The first few of the default set are kept as an answered sheet.
TEST_F(RectanglesFractionSides, ChoicesOfEveryFractionSideTopicTakeTheAnswersForm)
{
    zvSrand(120);
    for (const char* name :
        { "MRectanglesFractionSidesGenerator", "MTrianglesFractionSidesGenerator", "MRectangularPrismFractionSidesGenerator" }) {
        for (TopicPreset preset : kTopicPresets) {
            std::unique_ptr<MGenerator> set = makeTopicSet(name);
            ASSERT_NE(set, nullptr) << name;
            applyPreset(*set, preset, true);
            int faults = 0;
            QList<MExpQuestion*> shown;
            // This owns the questions, while the list of shown ones holds plain pointers to them.
            // Both belong to a single preset, so the answered sheet has to be made before the loop
            // moves on.
            std::vector<std::unique_ptr<MExpQuestion>> made;
            for (int i = 0; i < 60; ++i) {
                made.emplace_back(set->generateQuestion());
                MExpQuestion* q = made.back().get();
                ASSERT_NE(q, nullptr) << name;
                const QStringList found = choiceFormFaults(choiceTexts(*q), q->answerIndex());
                // Each faulty question is counted, but only the first three of a preset are
                // written out in full, which keeps the output readable when a whole topic is
                // wrong. The total is checked after the loop.
                if (!found.isEmpty() && ++faults <= 3)
                    ADD_FAILURE() << name << ", " << presetName(preset).toStdString() << ": "
                                  << found.join(QLatin1String("; ")).toStdString() << "\n  "
                                  << choiceTexts(*q).join(QLatin1String(" | ")).toStdString();
                if (preset == TopicPreset::Default && shown.size() < 4)
                    shown << q;
            }
            EXPECT_EQ(faults, 0) << name << ", " << presetName(preset).toStdString();
            if (preset == TopicPreset::Default)
                expectAnsweredSheet(shown, QStringLiteral("%1-choices.png").arg(QLatin1String(name)));
        }
    }
}

} // namespace

} // namespace rectangles_fraction_sides_test
