#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MElementStyle.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MSimpleLineSegment.h"
#include "generators/area/AreaFigureSteps.h"
#include "generators/area/MTrianglesGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/PresetSweep.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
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
#include <numbers>
#include <optional>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace triangles_test {

using namespace zvtest;

namespace {

using Fields = TrianglesFields;

class Triangles : public TopicTest
{
};

MTrianglesOptions* dialogOf(MTrianglesGenerator& set) { return static_cast<MTrianglesOptions*>(set.optionsDialog()); }

std::array<int, 7> asArray(const Fields& f)
{
    return { f.numRange, f.provide, f.integersOnly, f.allowOppositeNotOverBase, f.allowRotation, f.labelExtraSide, f.find };
}

TEST_F(Triangles, DialogRangeLabelWordingEnablingAndPresets)
{
    MTrianglesGenerator set;
    MTrianglesOptions* d = dialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Area of Triangles"));
    EXPECT_EQ(asArray(d->fields), (std::array<int, 7> { 3, 0, 1, 0, 0, 0, 0 }));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideDiagram")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFindArea")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxIntegersOnly")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowOppositeNotOverBase")->isChecked());
    EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("7"));
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxAllowOppositeNotOverBase")->text(),
        QStringLiteral("Allow triangles where opposite vertex is not over base"));
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonFindMissingValue")->text(), QStringLiteral("Find the missing base or height"));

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

    // Wording greys the rotation box out without clearing it, and nothing else.
    clickIndicator(widget<QCheckBox>(d, "checkBoxAllowRotation"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideWording"));
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowRotation")->isEnabled());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAllowRotation")->isChecked());
    for (const char* name : { "checkBoxIntegersOnly", "checkBoxAllowOppositeNotOverBase", "checkBoxLabelExtraSide" })
        EXPECT_TRUE(widget<QCheckBox>(d, name)->isEnabled()) << name;
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideDiagram"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAllowRotation")->isEnabled());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAllowRotation")->isChecked());

    // Each preset sets every topic field; the answer format survives them.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxLabelExtraSide"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxIntegersOnly"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideWording"));
    struct Preset
    {
        const char* button;
        std::array<int, 7> expected;
    };
    for (const Preset& p : { Preset { "medium", { 3, 0, 1, 1, 1, 0, 0 } }, Preset { "hard", { 3, 0, 1, 1, 0, 0, 1 } },
             Preset { "easy", { 3, 0, 1, 0, 0, 0, 0 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(asArray(d->fields), p.expected) << p.button;
        EXPECT_EQ(widget<QCheckBox>(d, "checkBoxAllowOppositeNotOverBase")->isChecked(), p.expected[3] != 0) << p.button;
        EXPECT_EQ(widget<QCheckBox>(d, "checkBoxAllowRotation")->isChecked(), p.expected[4] != 0) << p.button;
        EXPECT_EQ(widget<QRadioButton>(d, "radioButtonFindMissingValue")->isChecked(), p.expected[6] != 0) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideDiagram")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAllowRotation")->isEnabled()) << p.button;
        EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("7")) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());

    // The generator takes the dialog's values over, and gives its own back.
    QTest::mouseClick(widget<QPushButton>(d, "medium"), Qt::LeftButton);
    set.optionsFromDialog();
    EXPECT_EQ(asArray(set.fields), (std::array<int, 7> { 3, 0, 1, 1, 1, 0, 0 }));
    EXPECT_TRUE(set.isMultipleChoice());
    set.fields.numRange = 8;
    set.fields.find = 1;
    set.fields.provide = 1;
    set.optionsToDialog();
    d->updateData(false);
    d->optionsChanged();
    EXPECT_EQ(slider->value(), 8);
    EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("50"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFindMissingValue")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideWording")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowRotation")->isEnabled());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(Triangles, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    MTrianglesGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 6, 1, 0, 1, 0, 1, 1 };
    // Every field is a 32-bit int, check boxes too.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(6).i32(1).i32(0).i32(1).i32(0).i32(1).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Values no control can hold come back in range, and questions come.
    MTrianglesGenerator clamped;
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(-3).i32(4).i32(9).i32(-1).i32(2).i32(7).i32(-5)));
    EXPECT_EQ(asArray(clamped.fields), (std::array<int, 7> { 0, 1, 1, 0, 1, 1, 0 }));
    EXPECT_FALSE(clamped.isMultipleChoice());
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    EXPECT_TRUE(q);

    expectNewerAndCutRecordsRefused<MTrianglesGenerator>(record, tail);
}

TEST_F(Triangles, DirectionsFollowTheSettings)
{
    MTrianglesGenerator set;
    struct Row
    {
        int find, provide;
        const char* description;
        const char* directions;
    };
    for (const Row& r : { Row { 0, 0, "Finding Areas of Triangles", "Find the area of each triangle." },
             Row { 0, 1, "Finding Areas of Triangles", "Solve each problem." },
             Row { 1, 0, "Finding Missing Values of Triangles", "Find the missing value for each triangle." },
             Row { 1, 1, "Finding Missing Values of Triangles", "Solve each problem." } }) {
        set.fields.find = r.find;
        set.fields.provide = r.provide;
        set.setDirections();
        EXPECT_STREQ(set.getDescription().data(), r.description);
        EXPECT_STREQ(set.directions().data(), r.directions);
    }
}

TEST_F(Triangles, UsualSpaceAfterAndAnAnsweredSheet)
{
    zvSrand(771);
    MTrianglesGenerator set;
    QList<Fields> forms { set.fields, set.fields, set.fields, set.fields };
    forms[1].find = 1;
    forms[1].allowRotation = 1;
    forms[1].allowOppositeNotOverBase = 1;
    forms[2].provide = 1;
    forms[2].labelExtraSide = 1;
    forms[3].find = 1;
    forms[3].integersOnly = 0;
    forms[3].labelExtraSide = 1;
    forms[3].numRange = 6;
    expectUsualSpaceAndAnsweredSheet(set, forms, QStringLiteral("triangles-answered.png"), 2);
}

// --- the correctness sweep: every answer worked again from the numbers the question shows

double triDouble(const ExactRational& x) { return double(x.num) / double(x.den); }

// The numbers a question states, in its figure or its sentence; the one asked for is unknown.
struct TriReading
{
    std::optional<ExactRational> base, height, side, area;
    QString unit;
    bool baseAsked = false, heightAsked = false;
};

bool triNear(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b)) + 1e-9; }

double triAngleAt(const MPoint& a, const MPoint& at, const MPoint& b)
{
    const double ux = a.x - at.x, uy = a.y - at.y, vx = b.x - at.x, vy = b.y - at.y;
    return std::atan2(std::abs(ux * vy - uy * vx), ux * vx + uy * vy) * 180 / std::numbers::pi;
}

bool triInside(const MPoint& p, const std::array<MPoint, 3>& v)
{
    double sign = 0;
    for (int i = 0; i < 3; ++i) {
        const MPoint& a = v[i];
        const MPoint& b = v[(i + 1) % 3];
        const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (sign == 0)
            sign = cross;
        else if (cross * sign < 0)
            return false;
    }
    return true;
}

QString triLabelText(const MLabel& label) { return label.content().toInputText().ToQString(); }

bool triLabelRed(const MLabel& label)
{
    for (int i = 0; MMathObject* item = label.content().itemAt(i); ++i) {
        if (item->textColor() == 255 || (item->fancyText() && item->fancyText()->textColor == 255))
            return true;
    }
    return false;
}

struct TriLabel
{
    std::optional<ExactRational> value; // empty for "?"
    bool red = false;
    MPoint at;
};

// The figure: three sides joined end to end (side 1 slanted, side 3 the base, vertex 3 where
// sides 2 and 3 meet), its labels, and the area caption of a missing-value question. The labels
// must fit the drawing at one scale: base to side 3, height to the apex's distance from side 3
// (twice the shoelace area over the base), side to side 1. The altitude is drawn red with a red
// label, unless the apex stands over vertex 3: then only a red bracket at vertex 3 marks side 2
// as the height, whose black label stands outside the triangle.
QString triReadFigure(MExpQuestion& q, MMathList& shown, TriReading& r, bool& rightAngle)
{
    const QList<MShape*> figures = questionFigures(q, shown);
    if (figures.size() != 1)
        return QStringLiteral("%1 figures").arg(figures.size());
    MShape* figure = figures.first();
    std::array<std::pair<MPoint, MPoint>, 3> sides;
    for (int i = 0; i < 3; ++i) {
        auto* side = i < int(figure->elementCount()) ? dynamic_cast<MLineSegment*>(figure->elementAt(i)) : nullptr;
        if (!side)
            return QStringLiteral("side %1 is not drawn").arg(i + 1);
        sides[i] = { side->startPoint(), side->endPoint() };
    }
    const auto same = [](const MPoint& a, const MPoint& b) { return std::hypot(a.x - b.x, a.y - b.y) <= 1e-6; };
    // The end two sides share.
    const auto shared = [&](int i, int j, MPoint& out) {
        for (const MPoint& a : { sides[i].first, sides[i].second })
            for (const MPoint& b : { sides[j].first, sides[j].second })
                if (same(a, b)) {
                    out = a;
                    return true;
                }
        return false;
    };
    MPoint v1, apex, v3;
    if (!shared(0, 2, v1) || !shared(0, 1, apex) || !shared(1, 2, v3) || same(v1, v3) || same(v1, apex) || same(apex, v3))
        return QStringLiteral("the outline is not a triangle");
    const std::array<MPoint, 3> v { v1, apex, v3 };
    const double drawnArea
        = std::abs((apex.x - v1.x) * (v3.y - v1.y) - (apex.y - v1.y) * (v3.x - v1.x)) / 2; // shoelace
    const double baseLength = std::hypot(v3.x - v1.x, v3.y - v1.y);
    const double slantLength = std::hypot(apex.x - v1.x, apex.y - v1.y);
    const double heightLength = 2 * drawnArea / baseLength;
    rightAngle = std::abs(triAngleAt(apex, v3, v1) - 90) < 1e-6;

    QList<TriLabel> measures;
    for (const MLabel* l : figure->labelList()) {
        const QString text = triLabelText(*l).trimmed();
        if (text.isEmpty())
            continue;
        if (text.startsWith(QLatin1String("Area = "))) {
            static const QRegularExpression caption(QStringLiteral("^Area = ([\\d.]+) ([a-z]+)\\s*²$"));
            const QRegularExpressionMatch m = caption.match(text);
            if (r.area || !m.hasMatch() || !(r.area = readExactDecimal(m.captured(1))))
                return QStringLiteral("caption '%1'").arg(text);
            if (!r.unit.isEmpty() && m.captured(2) != r.unit)
                return QStringLiteral("caption unit in '%1'").arg(text);
            r.unit = m.captured(2);
            continue;
        }
        static const QRegularExpression measure(QStringLiteral("^(\\?|[\\d.]+) ([a-z]+)$"));
        const QRegularExpressionMatch m = measure.match(text);
        if (!m.hasMatch())
            return QStringLiteral("label '%1'").arg(text);
        if (!r.unit.isEmpty() && m.captured(2) != r.unit)
            return QStringLiteral("units %1 and %2").arg(r.unit, m.captured(2));
        r.unit = m.captured(2);
        TriLabel label;
        label.red = triLabelRed(*l);
        label.at = l->position;
        if (m.captured(1) != QLatin1String("?") && !(label.value = readExactDecimal(m.captured(1))))
            return QStringLiteral("label '%1'").arg(text);
        measures << label;
    }
    if (measures.size() < 2 || measures.size() > 3)
        return QStringLiteral("%1 measures").arg(measures.size());

    // The height is marked in red, as work: the altitude and its label, or only a bracket at
    // vertex 3 when side 2 is the height.
    double longestRed = 0;
    for (const MSimpleLineSegment* segment : figure->simpleSegmentList()) {
        if (segment->style.packedColor() != 255)
            continue;
        const double length = std::hypot(segment->endPoint.x - segment->startPoint.x, segment->endPoint.y - segment->startPoint.y);
        longestRed = std::max(longestRed, length);
        if (rightAngle
            && std::max(std::hypot(segment->startPoint.x - v3.x, segment->startPoint.y - v3.y),
                   std::hypot(segment->endPoint.x - v3.x, segment->endPoint.y - v3.y))
                > 400)
            return QStringLiteral("a red line away from the right angle's bracket");
    }
    const auto colourProblem = [&](int heightLabel) -> QString {
        const TriLabel& h = measures[heightLabel];
        if (rightAngle) {
            if (longestRed == 0 || h.red || triInside(h.at, v))
                return QStringLiteral("the right angle's height is not marked by a bracket with a black label outside");
        } else if (!h.red || !(longestRed >= heightLength * (1 - 1e-6))) {
            return QStringLiteral("the height is not drawn red");
        }
        for (int i = 0; i < measures.size(); ++i) {
            if (i != heightLabel && measures[i].red)
                return QStringLiteral("a red label other than the height");
        }
        return {};
    };

    // Which label is which: the assignment whose values fit the drawn lengths at one scale (and
    // colours, when a base and a height of one value fit either way).
    QString colourFault;
    std::array<int, 3> roles { 0, 1, 2 }; // the labels taken for base, height, side
    int heightLabel = -1;
    do {
        if (roles[2] < measures.size() && measures.size() == 2)
            continue;
        const auto value = [&](int role) { return roles[role] < measures.size() ? measures[roles[role]].value : std::nullopt; };
        const std::optional<ExactRational> base = value(0), height = value(1),
                                           side = measures.size() == 3 ? value(2) : std::nullopt;
        if (measures.size() == 3 && !side)
            continue;
        if (!base && !height)
            continue;
        const double scale = base ? baseLength / triDouble(*base) : heightLength / triDouble(*height);
        // One known measure fits any role on its own: the caption's area settles the scale then.
        if ((base && !triNear(baseLength, scale * triDouble(*base))) || (height && !triNear(heightLength, scale * triDouble(*height)))
            || (side && !triNear(slantLength, scale * triDouble(*side)))
            || (r.area && !triNear(drawnArea, scale * scale * triDouble(*r.area))))
            continue;
        if (const QString fault = colourProblem(roles[1]); !fault.isEmpty()) {
            colourFault = fault;
            continue;
        }
        r.base = base;
        r.height = height;
        r.side = side;
        r.baseAsked = !base;
        r.heightAsked = !height;
        heightLabel = roles[1];
        // Without a label the drawn slanted side, at the labels' scale, is a whole number.
        if (!r.side) {
            const double drawnSide = slantLength / scale;
            if (std::abs(drawnSide - std::round(drawnSide)) > 1e-6)
                return QStringLiteral("the slanted side is %1 units").arg(drawnSide);
            r.side = ExactRational(qint64(std::round(drawnSide)));
        }
        break;
    } while (std::next_permutation(roles.begin(), roles.end()));
    if (heightLabel < 0)
        return colourFault.isEmpty() ? QStringLiteral("the labels do not fit the drawing") : colourFault;
    return {};
}

// The sentences: "A triangle has a base of 7 m[, a height of 4 m, and a side length of 5 m| and
// a height of 4 m].  What is the area …", or "… has a height of 4 m[, a side length of 5 m,] and an
// area of 14 m².  What is the base …".
QString triReadWords(const QString& text, TriReading& r)
{
    static const QRegularExpression area(QStringLiteral(
        "^A triangle has a base of ([\\d.]+) ([a-z]+)(?: and a height of ([\\d.]+) ([a-z]+)|, a height of ([\\d.]+) ([a-z]+), "
        "and a side length of ([\\d.]+) ([a-z]+))\\.  What is the area of the triangle\\?$"));
    static const QRegularExpression missing(QStringLiteral(
        "^A triangle has a (base|height) of ([\\d.]+) ([a-z]+)(?:, a side length of ([\\d.]+) ([a-z]+),)? and an area of "
        "([\\d.]+) ([a-z]+)²\\.  What is the (base|height) of the triangle\\?$"));
    // The page's lines joined again, the markup and the sentence gap's hard space dropped.
    const QString flat = joinedPageText(text).simplified().replace(QLatin1String(". "), QLatin1String(".  "));
    QStringList units;
    QRegularExpressionMatch m = area.match(flat);
    if (m.hasMatch()) {
        r.base = readExactDecimal(m.captured(1));
        units << m.captured(2);
        const bool withSide = m.captured(3).isEmpty();
        r.height = readExactDecimal(m.captured(withSide ? 5 : 3));
        units << m.captured(withSide ? 6 : 4);
        if (withSide) {
            r.side = readExactDecimal(m.captured(7));
            units << m.captured(8);
        }
    } else if ((m = missing.match(flat)).hasMatch()) {
        if (m.captured(8) == m.captured(1))
            return QStringLiteral("asks for the given %1").arg(m.captured(1));
        const bool baseGiven = m.captured(1) == QLatin1String("base");
        (baseGiven ? r.base : r.height) = readExactDecimal(m.captured(2));
        r.baseAsked = !baseGiven;
        r.heightAsked = baseGiven;
        units << m.captured(3) << m.captured(7);
        if (!m.captured(4).isEmpty()) {
            r.side = readExactDecimal(m.captured(4));
            units << m.captured(5);
        }
        r.area = readExactDecimal(m.captured(6));
    } else {
        return QStringLiteral("sentence '%1'").arg(flat);
    }
    r.unit = units.first();
    if (units.count(r.unit) != units.size())
        return QStringLiteral("mixed units");
    return {};
}

// "14 m²" or "7.5 m": the number of a choice in the question's unit.
QString triChoiceText(MExpQuestion& q, int i) { return q.choice(i).toInputText().ToQString().simplified(); }

std::optional<ExactRational> triChoiceValue(const QString& text, const QString& unit, bool squared)
{
    const QString suffix = QLatin1Char(' ') + unit + (squared ? QStringLiteral("²") : QString());
    if (!text.endsWith(suffix))
        return std::nullopt;
    return readExactDecimal(text.chopped(suffix.size()));
}

bool triTenths(const ExactRational& x) { return 10 % x.den == 0; }

// A positive value rounded to a whole number or to tenths: both neighbours when it lies
// halfway, since the program rounds the nearest double, which may lie on either side.
QList<ExactRational> triRounded(const ExactRational& x, bool whole)
{
    const qint64 per = whole ? 1 : 10;
    const ExactRational scaled = x * ExactRational(per);
    const qint64 down = scaled.num / scaled.den;
    const ExactRational fraction = scaled - ExactRational(down);
    if (fraction == ExactRational(1, 2))
        return { ExactRational(down, per), ExactRational(down + 1, per) };
    return { ExactRational(fraction > ExactRational(1, 2) ? down + 1 : down, per) };
}

QString triCheckQuestion(const Fields& f, MExpQuestion& q)
{
    MMathList shown = q.getQuestion();
    TriReading r;
    bool drawnRightAngle = false;
    const QString read = f.provide == 1 ? triReadWords(shown.accessibleText(1).ToQString(), r)
                                        : triReadFigure(q, shown, r, drawnRightAngle);
    if (!read.isEmpty())
        return read;
    static const QStringList units { "cm", "m", "km", "in", "ft", "yd", "mi" };
    if (!units.contains(r.unit))
        return QStringLiteral("unit %1").arg(r.unit);
    const bool findArea = f.find != 1;
    if (findArea != (r.base && r.height && !r.area))
        return QStringLiteral("the question states the wrong values");
    if (!findArea && (!r.area || r.baseAsked == r.heightAsked))
        return QStringLiteral("the missing value is not one of base and height");
    if (f.provide == 1 && (f.labelExtraSide != 0) != r.side.has_value())
        return QStringLiteral("the side length is %1").arg(r.side ? "given" : "not given");

    // The answer, from the question's own numbers; a missing value solved back from the area.
    const ExactRational expected = findArea ? *r.base * *r.height / ExactRational(2)
                                            : *r.area * ExactRational(2) / (r.baseAsked ? *r.height : *r.base);
    if (!findArea)
        (r.baseAsked ? r.base : r.height) = expected;
    const ExactRational b = *r.base, h = *r.height;
    const ExactRational a = b * h / ExactRational(2);

    // Sizes: base and height from 2.1 up to the slider's largest number in tenths, at most one
    // of them not whole, never more than 3 times the other; the area in tenths; all whole when
    // integers only is set.
    const qint64 limit = largestNumberForSize(f.numRange);
    for (const ExactRational& value : { b, h }) {
        if (value > ExactRational(limit) || value < ExactRational(21, 10) || !triTenths(value) || (f.integersOnly && !value.whole()))
            return QStringLiteral("measure %1 out of bounds (base %2, height %3)").arg(value.text(), b.text(), h.text());
    }
    if (!b.whole() && !h.whole())
        return QStringLiteral("base %1 and height %2 both decimal").arg(b.text(), h.text());
    if (b > h * ExactRational(3) || b * ExactRational(100) < h * ExactRational(33))
        return QStringLiteral("base %1 and height %2 out of proportion").arg(b.text(), h.text());
    if (!triTenths(a) || (f.integersOnly && !a.whole()))
        return QStringLiteral("area %1").arg(a.text());

    // The slanted side: whole, from trunc(h + 1) to trunc(1.5 h), at 23 to 63 degrees to the
    // base. The apex stands over vertex 3 exactly when base, height and side form a right
    // triangle; else the angle at vertex 3 stays clear of 81..99, and above 90 only when allowed.
    if (r.side) {
        const ExactRational s = *r.side;
        const ExactRational low = h + ExactRational(1), high = h * ExactRational(3, 2);
        if (!s.whole() || s.num < low.num / low.den || s.num > high.num / high.den)
            return QStringLiteral("side %1 for height %2").arg(s.text(), h.text());
        const double baseAngle = std::asin(triDouble(h) / triDouble(s)) * 180 / std::numbers::pi;
        if (baseAngle < 23 || baseAngle > 63)
            return QStringLiteral("base angle %1").arg(baseAngle);
        const bool right = b * b + h * h == s * s;
        if (f.provide == 0 && right != drawnRightAngle)
            return QStringLiteral("the drawn right angle and the numbers disagree");
        const double foot = std::sqrt(triDouble(s * s - h * h));
        const double angle3 = std::atan2(triDouble(h), triDouble(b) - foot) * 180 / std::numbers::pi;
        if (!right && angle3 > 81 && angle3 < 99)
            return QStringLiteral("a near-right angle of %1 at vertex 3").arg(angle3);
        if (!f.allowOppositeNotOverBase && !right && angle3 > 90)
            return QStringLiteral("the apex lies beyond the base");
    }

    // The signature names the question's own numbers, the side only where the question shows it,
    // which measure is asked for (the base, when base and height are equal) and the unit.
    const auto tenths = [](const ExactRational& x) { return (x * ExactRational(10)).num; };
    const bool sideShown = f.provide == 0 || f.labelExtraSide;
    const int asked = findArea ? 0 : (r.baseAsked || b == h) ? 1 : 2;
    const auto& sig = q.signature();
    if (sig.size() != 7 || sig[0] != MTrianglesGenerator::kKindCode || sig[1] != tenths(h) || sig[2] != tenths(b)
        || sig[3] != (sideShown ? tenths(*r.side) : 0) || sig[4] != asked || sig[5] != unitSignature(CString(r.unit)) || sig[6] != 0)
        return QStringLiteral("signature does not name base %1, height %2").arg(b.text(), h.text());

    const QString answerText = triChoiceText(q, q.answerIndex());
    const std::optional<ExactRational> answer = triChoiceValue(answerText, r.unit, findArea);
    if (!answer)
        return QStringLiteral("answer '%1' in %2").arg(answerText, r.unit);
    if (!(*answer == expected))
        return QStringLiteral("answer %1, expected %2").arg(answerText, expected.text());

    if (q.choiceCount() > 1) {
        const QString distinct = choicesDistinct(q, q.choiceCount());
        if (!distinct.isEmpty())
            return distinct;
        QList<ExactRational> wrong;
        for (int i = 0; i < q.choiceCount(); ++i) {
            if (i == q.answerIndex())
                continue;
            const std::optional<ExactRational> value = triChoiceValue(triChoiceText(q, i), r.unit, findArea);
            if (!value)
                return QStringLiteral("choice '%1'").arg(triChoiceText(q, i));
            if (*value == expected)
                return QStringLiteral("wrong choice %1 is right").arg(i);
            if (*value < ExactRational(1, 2) || !triTenths(*value) || (f.integersOnly && !value->whole()))
                return QStringLiteral("wrong choice %1").arg(value->text());
            wrong << *value;
        }
        if (!findArea) {
            // A missing value's wrong choices lie near it.
            const qint64 spread = std::max<qint64>(5, (expected.num + 5 * expected.den) / (10 * expected.den));
            for (const ExactRational& w : wrong) {
                if (w > expected + ExactRational(spread + 1))
                    return QStringLiteral("wrong choice %1 far from %2").arg(w.text(), expected.text());
            }
        } else {
            // The usual slips come first: the product not halved, or the side taken for the height.
            QList<QList<ExactRational>> slips;
            if (f.labelExtraSide)
                slips << triRounded(b * *r.side / ExactRational(2), f.integersOnly) << triRounded(h * *r.side / ExactRational(2), f.integersOnly);
            else
                slips << QList<ExactRational> { a * ExactRational(2) };
            for (const QList<ExactRational>& slip : slips) {
                const bool offered = std::any_of(slip.begin(), slip.end(),
                    [&](const ExactRational& x) { return x == expected || wrong.contains(x); });
                if (!offered)
                    return QStringLiteral("the slip %1 is not offered").arg(slip.first().text());
            }
        }
    }
    return {};
}

TEST_F(Triangles, SweepAnswersFromTheQuestionsOwnNumbers)
{
    MTrianglesGenerator set;
    const QList<Fields> combos = sampleSettings(kTrianglesTable, 24, 771);
    sweepQuestions<MTrianglesGenerator, Fields>(set, combos, 772, triCheckQuestion);
}

// A base of 3, a height of 4 and a side of 5 stand the apex over vertex 3: such triangles are
// drawn (not refused as near-right), and with the Easy settings no apex ever lies beyond the base.
TEST_F(Triangles, RightAnglesAtVertexThreeAreDrawn)
{
    zvSrand(345);
    MTrianglesGenerator set;
    set.fields.numRange = 1;
    int rightAngles = 0;
    for (int i = 0; i < 200 && rightAngles < 3; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        ASSERT_EQ(triCheckQuestion(set.fields, *q), QString());
        if (q->signature()[1] == 40 && q->signature()[2] == 30 && q->signature()[3] == 50)
            ++rightAngles;
    }
    EXPECT_EQ(rightAngles, 3);
}

// Asked for the base or for the height, one triangle makes two questions, and its measures in
// each of the seven length units make seven: with sides up to 5 and apexes beyond the base,
// 6 triangles make 11 questions in each unit (a triangle whose base equals its height makes
// one). A short set names the size that widens the choice.
TEST_F(Triangles, MissingBaseAndMissingHeightAreTwoQuestionsAndAShortSetNamesTheSize)
{
    zvSrand(771);
    MTrianglesGenerator set;
    set.fields = { 1, 0, 1, 1, 0, 0, 1 };
    fillTopicSet(set, 100);
    EXPECT_EQ(set.questionCount(), 11 * 7);

    struct Case
    {
        qint32 numRange;
        qint32 integersOnly;
        const char* setting;
    };
    for (const Case& c : { Case { 3, 1, "choose a larger \"Size of numbers\"" },
             Case { 8, 1, "uncheck \"Integers only\"" }, Case { 8, 0, "" } }) {
        set.fields.numRange = c.numRange;
        set.fields.integersOnly = c.integersOnly;
        EXPECT_EQ(set.widerChoiceSetting(), QString::fromUtf8(c.setting)) << c.numRange;
    }
}

} // namespace

} // namespace triangles_test
