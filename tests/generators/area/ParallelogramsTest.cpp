#include "core/drawing/MPoint.h"
#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPolygon.h"
#include "figures/MSimpleLineSegment.h"
#include "generators/area/MParallelogramsGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "generators/area/AreaFigureSteps.h"
#include "tests/generators/ExactRational.h"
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
#include <numbers>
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


// --- the correctness sweep: every answer worked again from the numbers the question shows

// The numbers a question states, whether in the figure's labels or in its sentence; a
// missing value is unknown.
struct PgReading
{
    std::optional<ExactRational> base, height, side, area;
    QString unit;
    bool baseAsked = false, heightAsked = false;
};

// "7.5 cm" or "? cm": the number (unknown for "?") and its unit.
bool pgMeasure(const QString& text, std::optional<ExactRational>& value, bool& asked, QString& unit)
{
    static const QRegularExpression measure(QStringLiteral("^(\\?|[\\d.]+) ([a-z]+)$"));
    const QRegularExpressionMatch m = measure.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    unit = m.captured(2);
    asked = m.captured(1) == QLatin1String("?");
    value = asked ? std::nullopt : readExactDecimal(m.captured(1));
    return asked || value.has_value();
}

QString pgLabelText(const MLabel& label) { return label.content().toInputText().ToQString(); }

bool pgLabelRed(const MLabel& label)
{
    for (int i = 0; MMathObject* item = label.content().itemAt(i); ++i) {
        if (item->textColor() == 255 || (item->fancyText() && item->fancyText()->textColor == 255))
            return true;
    }
    return false;
}

// The figure's labels: the base in black, the height in red beside the altitude, the slanted
// side in black again (told from the base by the drawn lengths), and an area caption.
// Also checks that the labels fit the drawing: one scale takes every labelled length to its
// drawn length, and the drawn area (shoelace over the vertices) is base × height at that scale.
QString pgReadFigure(MExpQuestion& q, MMathList& shown, PgReading& r)
{
    const QList<MShape*> figures = questionFigures(q, shown);
    if (figures.size() != 1)
        return QStringLiteral("%1 figures").arg(figures.size());
    // The page holds a plain copy of the figure: its first four elements are the sides, which
    // must join end to end (in either direction each) round a closed outline.
    MShape* figure = figures.first();
    std::array<std::pair<MPoint, MPoint>, 4> segments;
    for (int i = 0; i < 4; ++i) {
        auto* side = i < int(figure->elementCount()) ? dynamic_cast<MLineSegment*>(figure->elementAt(i)) : nullptr;
        if (!side)
            return QStringLiteral("side %1 is not drawn").arg(i + 1);
        segments[i] = { side->startPoint(), side->endPoint() };
    }
    const auto same = [](const MPoint& a, const MPoint& b) { return std::hypot(a.x - b.x, a.y - b.y) <= 1e-6; };
    std::array<MPoint, 4> v;
    std::array<bool, 4> used { true, false, false, false };
    v[0] = segments[0].first;
    MPoint at = segments[0].second;
    for (int i = 1; i < 4; ++i) {
        v[i] = at;
        int found = -1;
        for (int j = 1; j < 4 && found < 0; ++j) {
            if (!used[j] && (same(segments[j].first, at) || same(segments[j].second, at)))
                found = j;
        }
        if (found < 0)
            return QStringLiteral("the outline is open after side %1").arg(i);
        used[found] = true;
        at = same(segments[found].first, at) ? segments[found].second : segments[found].first;
    }
    if (!same(at, v[0]))
        return QStringLiteral("the outline does not close");
    double twiceArea = 0;
    std::array<double, 4> sides {};
    for (int i = 0; i < 4; ++i) {
        const MPoint& a = v[i];
        const MPoint& b = v[(i + 1) % 4];
        twiceArea += a.x * b.y - b.x * a.y;
        sides[i] = std::hypot(b.x - a.x, b.y - a.y);
    }
    const double drawnArea = std::abs(twiceArea) / 2;
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b)) + 1e-9; };
    if (!near(sides[0], sides[2]) || !near(sides[1], sides[3]) || drawnArea <= 0)
        return QStringLiteral("the drawing is not a parallelogram");

    QList<std::pair<ExactRational, bool>> blackMeasures;
    for (const MLabel* l : figures.first()->labelList()) {
        const QString text = pgLabelText(*l);
        if (text.trimmed().isEmpty())
            continue;
        if (text.startsWith(QLatin1String("Area = "))) {
            static const QRegularExpression caption(QStringLiteral("^Area = ([\\d.]+) ([a-z]+)\\s*²$"));
            const QRegularExpressionMatch m = caption.match(text.trimmed());
            if (!m.hasMatch() || !(r.area = readExactDecimal(m.captured(1))))
                return QStringLiteral("caption '%1'").arg(text);
            if (m.captured(2) != r.unit && !r.unit.isEmpty())
                return QStringLiteral("caption unit in '%1'").arg(text);
            continue;
        }
        std::optional<ExactRational> value;
        bool asked = false;
        QString unit;
        if (!pgMeasure(text, value, asked, unit))
            return QStringLiteral("label '%1'").arg(text);
        if (!r.unit.isEmpty() && unit != r.unit)
            return QStringLiteral("units %1 and %2").arg(r.unit, unit);
        r.unit = unit;
        if (pgLabelRed(*l)) {
            if (r.height || r.heightAsked)
                return QStringLiteral("two red labels");
            r.height = value;
            r.heightAsked = asked;
        } else {
            blackMeasures.append({ value.value_or(ExactRational(-1)), asked });
        }
    }
    if (!r.height && !r.heightAsked)
        return QStringLiteral("no height label");
    // Which black label is the base: the drawn lengths pair each with its side.
    if (blackMeasures.isEmpty() || blackMeasures.size() > 2)
        return QStringLiteral("%1 black measures").arg(blackMeasures.size());
    // The base is the pair of sides the altitude, the longest segment square on a side, stands
    // on; it is as long as the drawn height.
    int baseSide = -1;
    double altitudeLength = 0;
    for (const MSimpleLineSegment* segment : figure->simpleSegmentList()) {
        const MPoint a = segment->startPoint, b = segment->endPoint;
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // Tick marks and the bracket's legs are square on sides too, but shorter.
        for (int pair = 0; pair < 2; ++pair) {
            const MPoint& p = v[pair];
            const MPoint& q = v[pair + 1];
            const double dot = (b.x - a.x) * (q.x - p.x) + (b.y - a.y) * (q.y - p.y);
            if (std::abs(dot) <= 1e-6 * length * sides[pair] && length > altitudeLength) {
                baseSide = pair;
                altitudeLength = length;
            }
        }
    }
    if (baseSide < 0)
        return QStringLiteral("no altitude");
    {
        const double baseLength = sides[baseSide];
        const double slantLength = sides[1 - baseSide];
        const double heightLength = drawnArea / baseLength;
        if (!near(altitudeLength, heightLength))
            return QStringLiteral("the altitude is not the height");
        // The first black measure is the base unless the lengths say otherwise.
        for (int b = 0; b < blackMeasures.size(); ++b) {
            const bool baseAsked = blackMeasures[b].second;
            const std::optional<ExactRational> base = baseAsked ? std::nullopt : std::optional(blackMeasures[b].first);
            std::optional<ExactRational> side;
            if (blackMeasures.size() == 2) {
                if (blackMeasures[1 - b].second)
                    continue;
                side = blackMeasures[1 - b].first;
            }
            // The scale from a known label, then every other known label must fit it.
            double scale = 0;
            if (base)
                scale = baseLength / (double(base->num) / base->den);
            else if (r.height)
                scale = heightLength / (double(r.height->num) / r.height->den);
            const auto fits = [&](const std::optional<ExactRational>& value, double length) {
                return !value || near(length, scale * double(value->num) / value->den);
            };
            if (!fits(base, baseLength) || !fits(r.height, heightLength) || !fits(side, slantLength))
                continue;
            if (r.area && !near(drawnArea, scale * scale * double(r.area->num) / r.area->den))
                return QStringLiteral("the area caption does not fit the drawing");
            if (!side && blackMeasures.size() == 1 && slantLength < heightLength)
                continue;
            r.base = base;
            r.baseAsked = baseAsked;
            r.side = side;
            return {};
        }
    }
    return QStringLiteral("the labels do not fit the drawing");
}

// The sentences: "A parallelogram has a base of 7 m[, sides of 9 m,] and a height of 4 m.
// What is the area …" or "… has a height of 4 m[, sides of 9 m,] and an area of 28 m².  What is
// the base …".
QString pgReadWords(const QString& text, PgReading& r)
{
    static const QRegularExpression area(QStringLiteral(
        "^A parallelogram has a base of ([\\d.]+) ([a-z]+)(?:, sides of ([\\d.]+) ([a-z]+),)? and a height of ([\\d.]+) ([a-z]+)\\.  "
        "What is the area of the parallelogram\\?$"));
    static const QRegularExpression missing(QStringLiteral(
        "^A parallelogram has an? (base|height) of ([\\d.]+) ([a-z]+)(?:, sides of ([\\d.]+) ([a-z]+),)? and an area of ([\\d.]+) ([a-z]+)²\\.  "
        "What is the (base|height) of the parallelogram\\?$"));
    // The page's lines joined again, the markup and the sentence gap's hard space dropped.
    const QString flat = joinedPageText(text).simplified().replace(QLatin1String(". "), QLatin1String(".  "));
    QRegularExpressionMatch m = area.match(flat);
    QStringList units;
    if (m.hasMatch()) {
        r.base = readExactDecimal(m.captured(1));
        r.side = m.captured(3).isEmpty() ? std::nullopt : readExactDecimal(m.captured(3));
        r.height = readExactDecimal(m.captured(5));
        units << m.captured(2) << m.captured(6);
        if (!m.captured(4).isEmpty())
            units << m.captured(4);
    } else if ((m = missing.match(flat)).hasMatch()) {
        const bool baseGiven = m.captured(1) == QLatin1String("base");
        if (m.captured(8) == m.captured(1))
            return QStringLiteral("asks for the given %1").arg(m.captured(1));
        (baseGiven ? r.base : r.height) = readExactDecimal(m.captured(2));
        r.baseAsked = !baseGiven;
        r.heightAsked = baseGiven;
        r.side = m.captured(4).isEmpty() ? std::nullopt : readExactDecimal(m.captured(4));
        r.area = readExactDecimal(m.captured(6));
        units << m.captured(3) << m.captured(7);
        if (!m.captured(5).isEmpty())
            units << m.captured(5);
    } else {
        return QStringLiteral("sentence '%1'").arg(flat);
    }
    r.unit = units.first();
    if (units.count(r.unit) != units.size())
        return QStringLiteral("mixed units");
    return {};
}

// "28 m²" or "7.5 m": the number and unit of a choice.
QString pgChoiceText(MExpQuestion& q, int i) { return q.choice(i).toInputText().ToQString().simplified(); }

bool pgChoiceValue(const QString& text, const QString& unit, bool squared, ExactRational& value)
{
    const QString suffix = QLatin1Char(' ') + unit + (squared ? QStringLiteral("²") : QString());
    if (!text.endsWith(suffix))
        return false;
    const std::optional<ExactRational> v = readExactDecimal(text.chopped(suffix.size()));
    if (!v)
        return false;
    value = *v;
    return true;
}

QString pgCheckQuestion(const Fields& f, MExpQuestion& q)
{
    MMathList shown = q.getQuestion();
    PgReading r;
    const QString read = f.provide == 1 ? pgReadWords(shown.accessibleText(1).ToQString(), r) : pgReadFigure(q, shown, r);
    if (!read.isEmpty())
        return read;
    const bool findArea = f.find != 1;
    if (findArea != (r.base && r.height && !r.area))
        return QStringLiteral("the question states the wrong values");
    if (!findArea && (!r.area || r.baseAsked == r.heightAsked || (r.baseAsked ? !r.height : !r.base)))
        return QStringLiteral("the missing value is not one of base and height");
    if ((f.extraSide != 0) != r.side.has_value())
        return QStringLiteral("the slanted side is %1").arg(r.side ? "labelled" : "not labelled");

    const ExactRational expected = findArea ? *r.base * *r.height : *r.area / (r.baseAsked ? *r.height : *r.base);
    if (!findArea)
        (r.baseAsked ? r.base : r.height) = expected;

    // Sizes: base and height (the missing one too) short decimals from 2 up to the slider's
    // largest number, whole when asked; the slanted side whole, from the height + 1 to twice the
    // height, at 23 to 63 degrees to the base.
    const qint64 limit = largestNumberForSize(f.sizeIndex);
    for (const ExactRational& value : { *r.base, *r.height }) {
        if (value > ExactRational(limit) || value < ExactRational(2) || 10 % value.den != 0 || (f.integersOnly && !value.whole()))
            return QStringLiteral("measure %1 out of bounds (base %2, height %3, side %4, area %5)")
                .arg(value.text(), r.base->text(), r.height->text(), r.side ? r.side->text() : QString("-"), r.area ? r.area->text() : QString("-"));
    }
    if (r.side) {
        const qint64 low = (*r.height + ExactRational(1)).num / (*r.height + ExactRational(1)).den;
        const ExactRational twice = *r.height * ExactRational(2);
        const qint64 high = std::max(twice.num / twice.den, low);
        const double angle = std::asin(double(r.height->num) / r.height->den / double(r.side->num)) * 180 / std::numbers::pi;
        if (!r.side->whole() || r.side->num < low || r.side->num > high || angle < 23 || angle > 63)
            return QStringLiteral("side %1 for height %2").arg(r.side->text(), r.height->text());
    }

    // The signature names the question's own numbers, so questions of a set that differ in
    // them never share one (those alike in them are the framework's duplicates).
    const auto tenths = [](const ExactRational& x) { return (x * ExactRational(10)).num; };
    const auto& sig = q.signature();
    if (sig.size() != 7 || sig[0] != MParallelogramsGenerator::kKindCode || sig[2] != tenths(*r.height) || sig[3] != tenths(*r.base)
        || (r.side && sig[1] != tenths(*r.side)))
        return QStringLiteral("signature does not name base %1, height %2").arg(r.base->text(), r.height->text());

    ExactRational answer;
    const QString answerText = pgChoiceText(q, q.answerIndex());
    if (!pgChoiceValue(answerText, r.unit, findArea, answer))
        return QStringLiteral("answer '%1' in %2").arg(answerText, r.unit);
    if (!(answer == expected))
        return QStringLiteral("answer %1, expected %2").arg(answerText, expected.text());

    if (q.choiceCount() > 1) {
        const QString distinct = choicesDistinct(q, q.choiceCount());
        if (!distinct.isEmpty())
            return distinct;
        for (int i = 0; i < q.choiceCount(); ++i) {
            ExactRational value;
            if (i == q.answerIndex())
                continue;
            if (!pgChoiceValue(pgChoiceText(q, i), r.unit, findArea, value))
                return QStringLiteral("choice '%1'").arg(pgChoiceText(q, i));
            if (value == expected)
                return QStringLiteral("wrong choice %1 is right").arg(i);
        }
    }
    return {};
}

TEST_F(Parallelograms, SweepAnswersFromTheQuestionsOwnNumbers)
{
    MParallelogramsGenerator set;
    const QList<Fields> combos = sampleSettings(kParallelogramsTable, 24, 71);
    sweepQuestions<MParallelogramsGenerator, Fields>(set, combos, 72, pgCheckQuestion);
}

} // namespace

} // namespace parallelograms_test
