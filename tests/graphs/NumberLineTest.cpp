/*
 * Checks intervals and number lines from their values through to their drawing and their stored
 * bytes. The drawing tests lay a line out into a recording sink, and a helper sorts the recorded
 * calls by pen width into ticks, shading, arrows and circles, so they depend on each part keeping
 * its own width. Positions are in twips and follow from one scale, with the axis starting 250
 * twips in. The storage tests write the expected records by hand, compare them with what is saved,
 * and then load them whole, cut short and altered.
 */
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "graphs/MInterval.h"
#include "graphs/MLineGraph.h"
#include "math/objects/MBinaryRelation.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/graphs/GraphsTestSupport.h"

#include <QtGui/QColor>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using graphtest::classRecord;
using graphtest::load;
using graphtest::stored;

namespace {

constexpr double kInf = MInterval::kPlusInfinity;
constexpr double kNegInf = MInterval::kMinusInfinity;

// Compares all four parts; the last argument only names the case in a failure message.
void expectEnds(const MInterval& i, int leftClosed, double left, double right, int rightClosed, const char* what)
{
    EXPECT_EQ(i.leftClosed(), leftClosed) << what;
    EXPECT_DOUBLE_EQ(i.left(), left) << what;
    EXPECT_DOUBLE_EQ(i.right(), right) << what;
    EXPECT_EQ(i.rightClosed(), rightClosed) << what;
}

} // namespace

TEST(Interval, ConstructorsKeepTheInvariant)
{
    // An interval that cannot be built falls back to this same value, open at both ends with both
    // at 20. The reversed and NaN cases below rely on it.
    expectEnds(MInterval(), 0, 20, 20, 0, "default");
    expectEnds(MInterval(1, 3, 2, 1), 0, 20, 20, 0, "reversed");
    // Equal ends are allowed: this is the single point 4 and not a reversed interval.
    expectEnds(MInterval(1, 4, 4, 1), 1, 4, 4, 1, "closed point");
    expectEnds(MInterval(1, std::nan(""), 2, 1), 0, 20, 20, 0, "NaN left");
    expectEnds(MInterval(1, 2, std::nan(""), 1), 0, 20, 20, 0, "NaN right");

    int lc = 0, rc = 0;
    double l = 0, r = 0;
    MInterval(1, -8.5, kInf, 0).getEnds(lc, l, r, rc);
    EXPECT_EQ(lc, 1);
    EXPECT_EQ(l, -8.5);
    EXPECT_EQ(r, kInf);
    EXPECT_EQ(rc, 0);
}

TEST(Interval, FromOneSidedInequalities)
{
    struct Row
    {
        const char* inequality;
        int leftClosed;
        double left, right;
        int rightClosed;
    };
    // The ray comes from solving for the variable: 2x + 1 > 6 gives x > 5/2, an open left end at
    // 2.5 and no right end. What cannot be solved to one ray comes back as the default interval
    // from 20 to 20.
    const Row rows[] = {
        { "x >= 2", 1, 2, kInf, 0 },
        { "x < 7", 0, kNegInf, 7, 0 },
        { "x <= 7", 0, kNegInf, 7, 1 },
        { "2x + 1 > 6", 0, 2.5, kInf, 0 },
        // Dividing by a negative number turns the relation round.
        { "-3x >= 6", 0, kNegInf, -2, 1 },
        { "5 < x", 0, 5, kInf, 0 },
        // Not one ray, two variables, no variable: no interval.
        { "x <> 3", 0, 20, 20, 0 },
        { "x + y < 3", 0, 20, 20, 0 },
        { "2 < 3", 0, 20, 20, 0 },
    };
    for (const Row& row : rows)
        expectEnds(MInterval(MInequality(row.inequality)), row.leftClosed, row.left, row.right, row.rightClosed,
            row.inequality);
}

TEST(Interval, EqualityAndUnboundedEnds)
{
    // The closed flags count as yes or no, so 5 and 1 both mean closed.
    EXPECT_TRUE(MInterval(1, 2, 3, 0) == MInterval(5, 2, 3, 0));
    EXPECT_FALSE(MInterval(1, 2, 3, 0) == MInterval(1, 2, 3, 1));
    EXPECT_FALSE(MInterval(1, 2, 3, 0) == MInterval(1, 2, 3.5, 0));
    const MInterval whole(1, kNegInf, kInf, 0);
    EXPECT_TRUE(whole.isLeftUnbounded());
    EXPECT_TRUE(whole.isRightUnbounded());
    // A finite end is never unbounded, however far out it lies.
    EXPECT_FALSE(MInterval(1, -9999999.0, 9999999.0, 0).isLeftUnbounded());
    EXPECT_FALSE(MInterval(1, -9999999.0, 9999999.0, 0).isRightUnbounded());

    // A NaN end read from a file never matches, not even itself.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The constructor turns a NaN end into the default interval, but loading does not, so this is
    // the way to get one. Had it been replaced on loading, the interval would equal itself.
    QByteArray bytes = zvtest::Bytes().i32(1).f64(nan).f64(1).i32(0).i32(0);
    MInterval odd;
    load(odd, bytes);
    EXPECT_FALSE(odd == odd);
}

TEST(Interval, StoredForm)
{
    MInterval ray(1, -8.5, kInf, 0);
    // The record holds a version, the left and right ends, then the left and right closed flags: 4
    // + 8 + 8 + 4 + 4 = 28 bytes. Both ends come before both flags, unlike the order of the
    // constructor's arguments.
    const QByteArray golden = zvtest::Bytes().i32(1).f64(-8.5).f64(kInf).i32(1).i32(0);
    EXPECT_EQ(zvtest::toHex(stored(ray)), zvtest::toHex(golden));
    MInterval back;
    load(back, golden);
    EXPECT_TRUE(back == ray);

    QByteArray future = golden;
    // Integers are stored low byte first, so this alone turns version 1 into version 2.
    future[0] = 2;
    EXPECT_THROW(load(back, future), MLoadingFutureVersionException);
    // The cuts fall inside the version, right after it, right after the left end, and one byte
    // short of the end.
    for (int cut : { 2, 4, 12, int(golden.size()) - 1 })
        EXPECT_THROW(load(back, golden.left(cut)), MArchiveException) << "cut at " << cut;
}

TEST(NumberLine, TickSteps)
{
    struct Row
    {
        int min, max;
        double inches;
        int fine, coarse;
    };
    // The step grows until the ticks have room. From 0 to 20 on 3 inches a step of 1 leaves 4320 /
    // 20 = 216 twips and is kept, while from -10 to 10 on 2 inches it would leave only 144 and
    // becomes 2. The coarse step may be larger than the fine one, as in the fifth row.
    const Row rows[] = {
        { -10, 10, 2.0, 2, 2 },
        { 3, 97, 2.0, 10, 10 },
        { 0, 5, 2.0, 1, 1 },
        { 0, 100, 6.0, 5, 5 },
        { 0, 20, 3.0, 1, 2 },
        { 0, 1000, 2.0, 100, 100 },
        // Far more range than inches: the step grows past the int32 range and is clamped.
        { std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0.001, std::numeric_limits<int>::max(),
            std::numeric_limits<int>::max() },
    };
    for (const Row& row : rows) {
        const MLineGraph line(row.min, row.max, row.inches);
        EXPECT_EQ(line.tickStep(), row.fine) << row.min << ".." << row.max << " on " << row.inches;
        EXPECT_EQ(line.coarseTickStep(7), row.coarse) << row.min << ".." << row.max << " on " << row.inches;
    }
    // A line that cannot be drawn steps by 1 rather than dividing by zero or looping.
    EXPECT_EQ(MLineGraph(5, 5, 2.0).tickStep(), 1);
    EXPECT_EQ(MLineGraph(0, 10, -1).coarseTickStep(), 1);
}

TEST(NumberLine, SetRangeRefusesBadRanges)
{
    MLineGraph line;
    // A refused call changes nothing, not even the values that were valid in themselves; the
    // defaults are checked after all four.
    EXPECT_FALSE(line.setRange(5, 5, 2.0));
    EXPECT_FALSE(line.setRange(6, 5, 2.0));
    EXPECT_FALSE(line.setRange(0, 10, 0));
    // NaN compares false with everything, so a plain test for a length of zero or less would let
    // it through.
    EXPECT_FALSE(line.setRange(0, 10, std::nan("")));
    EXPECT_EQ(line.min(), -10);
    EXPECT_EQ(line.max(), 10);
    EXPECT_EQ(line.lengthInches(), 2.0);
    EXPECT_TRUE(line.setRange(0, 10, 3.5));
    EXPECT_EQ(line.min(), 0);
    EXPECT_EQ(line.max(), 10);
    EXPECT_EQ(line.lengthInches(), 3.5);
}

TEST(NumberLine, EqualityCopiesAndIntervalLists)
{
    MLineGraph a;
    a.addInterval(MInterval(1, 2, 2, 1));
    a.addInterval(MInterval(1, kNegInf, -3, 1));
    MLineGraph b(0, 50, 5.0);
    // A closed flag of 5 stands for the same as 1 in the other line.
    b.addInterval(MInterval(5, kNegInf, -3, 1));
    b.addInterval(MInterval(1, 2, 2, 1));
    // Same intervals in another order, on another range.
    EXPECT_TRUE(a == b);
    // Repeats are kept and count in the comparison: three intervals against two are unequal,
    // though no new value was added.
    b.addInterval(MInterval(1, 2, 2, 1));
    EXPECT_FALSE(a == b);
    MLineGraph c;
    c.addInterval(MInterval(1, 2, 2, 1));
    // The same ends as in the other line, but the flag at -3 differs, which is enough to make the
    // lines unequal.
    c.addInterval(MInterval(1, kNegInf, -3, 0));
    EXPECT_FALSE(a == c);

    MLineGraph copy(b);
    EXPECT_EQ(copy.min(), 0);
    EXPECT_EQ(copy.lengthInches(), 5.0);
    EXPECT_TRUE(copy == b);
    // Assignment replaces the range and the interval list together; the three intervals copied
    // before are gone.
    copy = a;
    EXPECT_EQ(copy.intervalCount(), 2);
    EXPECT_EQ(copy.min(), -10);

    // The question's line gets the answer's intervals and keeps its own settings.
    MLineGraph question(-5, 5, 3.0);
    question.addIntervals(a);
    EXPECT_EQ(question.intervalCount(), 2);
    EXPECT_EQ(question.max(), 5);
    // Adding a line's intervals to itself must stop at the two it had at the start. A loop that
    // asked for the count again each time round would never catch up with the growing list.
    question.addIntervals(question);
    EXPECT_EQ(question.intervalCount(), 4);
    EXPECT_TRUE(*question.intervalAt(3) == *a.intervalAt(1));
    EXPECT_EQ(question.intervalAt(4), nullptr);
}

namespace {

// The drawing of a line as the sink saw it, sorted by pen width: axis 24, ticks 16,
// interval shading 56, end circles 8.
struct BrushRecordingSink : RecordingPaintSink
{
    void drawPath(MDrawContext& c, const QPainterPath& p) override
    {
        // The base class has to record the call first, since the brush is written into the entry
        // it has just added.
        RecordingPaintSink::drawPath(c, p);
        calls.back().brush = c.brush();
    }
};

struct Drawing
{
    std::vector<QLineF> ticks;
    std::vector<QLineF> shading;
    std::vector<QString> labels;
    std::vector<double> arrowTips; // of the interval arrows
    struct Circle
    {
        QPointF centre;
        QColor fill;
    };
    std::vector<Circle> circles;
    std::vector<QColor> axisColors;
    MLayoutBox box;
    int penAfter = 0;
};

// Draws the line at the origin and sorts what was recorded. Calls of another kind or pen width are
// dropped without a word, so a changed width shows up in the tests as missing ticks or circles.
Drawing drawLine(MLineGraph& line)
{
    BrushRecordingSink sink;
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    context.setPaintSink(&sink);
    MIntPoint pen(0, 0);
    Drawing d;
    line.layout(&d.box, &context, &pen, 0);
    d.penAfter = pen.x;
    for (const auto& call : sink.calls) {
        const int width = call.pen.width();
        if (call.kind == RecordingPaintSink::Call::TextAt) {
            // Text is taken whatever its pen, so every string the line draws counts as a label.
            d.labels.push_back(call.text);
        } else if (call.kind == RecordingPaintSink::Call::Line) {
            const QLineF l(call.points[0], call.points[1]);
            if (width == 16)
                d.ticks.push_back(l);
            else if (width == 56)
                d.shading.push_back(l);
            else if (width == 24)
                d.axisColors.push_back(call.pen.color());
        } else if (call.kind == RecordingPaintSink::Call::Path) {
            if (width == 56)
                d.arrowTips.push_back(call.path.elementAt(1).x);
            else if (width == 8)
                d.circles.push_back({ call.path.boundingRect().center(), call.brush.color() });
        }
    }
    return d;
}

} // namespace

TEST(NumberLine, LayoutBoxAndTicks)
{
    MLineGraph line;
    MLayoutBox measured;
    MDrawContext context;
    MIntPoint pen(0, 0);
    // With 1 as the last argument layout only measures: the box is filled in, but the pen stays at
    // 0. With 0 it also draws and moves the pen on by the width, as the second half shows.
    line.layout(&measured, &context, &pen, 1);
    MIntPoint scratch(0, 0);
    // The label height is measured here rather than written down, because it depends on the fonts
    // of the machine that runs the test.
    const int labelHeight = layoutText(context, symbolFontAt140(), QStringLiteral("10"), scratch, true).height();
    EXPECT_EQ(measured, MLayoutBox(3380, labelHeight + 104, labelHeight * 3 / 4));
    EXPECT_EQ(pen.x, 0);

    // -10..10 step 2: eleven ticks 288 twips apart from 250 on; the box is the measured one.
    const Drawing d = drawLine(line);
    EXPECT_EQ(d.box, measured);
    EXPECT_EQ(d.penAfter, 3380);
    ASSERT_EQ(d.ticks.size(), 11u);
    for (size_t i = 0; i < d.ticks.size(); ++i) {
        // 10 steps of 288 cover the 2880 twips of the axis, so the last tick lies at 3130, 250
        // short of the box's right edge.
        EXPECT_EQ(d.ticks[i].x1(), 250 + 288 * int(i));
        EXPECT_EQ(d.ticks[i].y1(), -24);
        EXPECT_EQ(d.ticks[i].y2(), -120);
    }
    // "-10" is wider than three quarters of the 288-twip spacing: every other step is labelled.
    EXPECT_EQ(d.labels, (std::vector<QString> { "-8", "-4", "0", "4", "8" }));

    // 3..97 steps by 10: the ticks are the multiples inside the range only.
    MLineGraph wide(3, 97, 2.0);
    const Drawing w = drawLine(wide);
    ASSERT_EQ(w.ticks.size(), 9u);
    // The first multiple of 10 is 7 units above 3: 250 + 7 * 2880 / 94 = 464 in whole twips. The
    // product is taken before the division, which drops the remainder only once.
    EXPECT_EQ(w.ticks.front().x1(), 250 + 7 * 2880 / 94);
    EXPECT_EQ(w.ticks.back().x1(), 250 + 87 * 2880 / 94);
    for (const QString& label : w.labels)
        EXPECT_TRUE(label.toInt() % 10 == 0 && label.toInt() >= 10 && label.toInt() <= 90) << label.toStdString();

    // Crowded labels are thinned to every other tick and beyond, never below one per step.
    MLineGraph crowded(-1000, 1000, 2.0);
    const Drawing c = drawLine(crowded);
    // The exact number depends on the width of the font, so only its bounds are checked.
    EXPECT_LT(c.labels.size(), c.ticks.size());
    EXPECT_GE(c.labels.size(), 2u);
}

TEST(NumberLine, DrawsIntervalEnds)
{
    const QColor blue(10, 10, 240);
    const QColor white(Qt::white);
    struct Row
    {
        const char* what;
        MInterval interval;
        size_t shading; // shading lines drawn
        std::vector<double> tips; // interval arrowheads
        std::vector<QColor> fills;
    };
    // A finite end beyond the axis is drawn like an infinite one: -15 gets an arrow and no circle,
    // though its flag says closed. Arrow tips stand 20 twips outside the box, at -20 and at 3380 +
    // 20 = 3400. An interval wholly off the axis draws nothing.
    const Row rows[] = {
        { "wholly below min", MInterval(1, -20, -15, 1), 0, {}, {} },
        { "wholly above max", MInterval(1, 12, kInf, 0), 0, {}, {} },
        { "crossing min", MInterval(1, -15, 3, 0), 1, { -20 }, { white } },
        { "ray to plus infinity", MInterval(1, 2, kInf, 0), 1, { 3400 }, { blue } },
        { "closed point", MInterval(1, 3, 3, 1), 1, {}, { blue, blue } },
        { "whole line", MInterval(1, kNegInf, kInf, 0), 1, { -20, 3400 }, {} },
        { "open segment", MInterval(0, -4, 6, 0), 1, {}, { white, white } },
    };
    for (const Row& row : rows) {
        MLineGraph line;
        line.addInterval(row.interval);
        const Drawing d = drawLine(line);
        ASSERT_EQ(d.shading.size(), row.shading) << row.what;
        ASSERT_EQ(d.arrowTips, row.tips) << row.what;
        // The sizes must match before the loop below uses one index for both lists.
        ASSERT_EQ(d.circles.size(), row.fills.size()) << row.what;
        for (size_t i = 0; i < d.circles.size(); ++i)
            EXPECT_EQ(d.circles[i].fill, row.fills[i]) << row.what;
    }

    // The closed point: a zero-length shading line under its circle, at 3 on the axis.
    MLineGraph point;
    point.addInterval(MInterval(1, 3, 3, 1));
    const Drawing p = drawLine(point);
    // 3 lies 13 units from -10, so the point is at 250 + 1872 = 2122. The height of -72 used below
    // is the middle of the ticks, which run from -24 to -120.
    const double x3 = 250 + 13 * 2880 / 20;
    EXPECT_EQ(p.shading[0], QLineF(x3, -72, x3, -72));
    EXPECT_EQ(p.circles[0].centre, QPointF(x3, -72));
}

TEST(NumberLine, ColourModes)
{
    struct Row
    {
        int mode;
        QColor axis, interval;
    };
    // A mode outside the known ones, such as 7, draws in the same colours as 0.
    const Row rows[] = {
        { 0, QColor(Qt::black), QColor(10, 10, 240) },
        { 1, QColor(210, 4, 4), QColor(250, 10, 10) },
        { 2, QColor(Qt::black), QColor(250, 10, 10) },
        { 7, QColor(Qt::black), QColor(10, 10, 240) },
    };
    for (const Row& row : rows) {
        MLineGraph line;
        line.setColorMode(row.mode);
        // A closed point is the smallest interval that still draws circles, and their fill shows
        // the interval colour.
        line.addInterval(MInterval(1, 0, 0, 1));
        const Drawing d = drawLine(line);
        ASSERT_FALSE(d.axisColors.empty());
        EXPECT_EQ(d.axisColors[0], row.axis) << row.mode;
        ASSERT_EQ(d.circles.size(), 2u);
        EXPECT_EQ(d.circles[0].fill, row.interval) << row.mode;
    }
}

namespace {

// Writes version, range, length, colour mode and count, 26 bytes in all, then the intervals. Any
// count above zero is followed by exactly two of them, so only 0 and 2 give a record that agrees
// with itself.
zvtest::Bytes lineBytes(qint32 schema, int count)
{
    zvtest::Bytes b;
    b.i32(schema).i32(-5).i32(5).f64(3.0).i32(2).u16(unsigned(count));
    if (count > 0) {
        // The first object of a class is preceded by the class name; later ones refer back to it
        // by a number with the high bit set, so 0x8001 means the first class in the record.
        classRecord(b, "MInterval").i32(1).f64(-2).f64(1).i32(1).i32(0);
        // The second interval names its class by index.
        b.u16(0x8001).i32(1).f64(kNegInf).f64(-3).i32(0).i32(1);
    }
    return b;
}

} // namespace

TEST(NumberLine, StoredForm)
{
    MLineGraph line(-5, 5, 3.0);
    line.setColorMode(2);
    line.addInterval(MInterval(1, -2, 1, 0));
    line.addInterval(MInterval(0, kNegInf, -3, 1));
    const QByteArray golden = lineBytes(1, 2);
    EXPECT_EQ(zvtest::toHex(stored(line)), zvtest::toHex(golden));

    MLineGraph back;
    // Loading replaces the list, so this interval must be gone afterwards; if loading appended,
    // the count would be 3.
    back.addInterval(MInterval(1, 9, 9, 1));
    load(back, golden);
    EXPECT_EQ(back.min(), -5);
    EXPECT_EQ(back.max(), 5);
    EXPECT_EQ(back.lengthInches(), 3.0);
    EXPECT_EQ(back.colorMode(), 2);
    ASSERT_EQ(back.intervalCount(), 2);
    EXPECT_TRUE(*back.intervalAt(0) == MInterval(1, -2, 1, 0));
    EXPECT_TRUE(*back.intervalAt(1) == MInterval(0, kNegInf, -3, 1));

    // Refused records leave the line as it was.
    MLineGraph kept;
    kept.addInterval(MInterval(1, 9, 9, 1));
    EXPECT_THROW(load(kept, lineBytes(2, 2)), MLoadingFutureVersionException);
    // 0x8001 is stored low byte first as 01 80, so this finds where the second interval begins. A
    // cut there leaves the first one complete, and it must still not reach the line.
    const int second = int(golden.indexOf(QByteArray::fromHex("0180")));
    for (int cut : { 2, 10, 24, 30, second, int(golden.size()) - 4 }) {
        EXPECT_THROW(load(kept, golden.left(cut)), MArchiveException) << "cut at " << cut;
        // The line keeps its one interval after every cut, so what is read must be held apart
        // until the whole record has been accepted.
        ASSERT_EQ(kept.intervalCount(), 1) << "cut at " << cut;
        EXPECT_EQ(kept.min(), -10);
    }
    zvtest::Bytes notAnInterval;
    notAnInterval.i32(1).i32(-5).i32(5).f64(3.0).i32(0).u16(1);
    // A well-formed object of another class: the element's type has to be checked as well as its
    // bytes.
    classRecord(notAnInterval, "MPoint").i32(1).f64(1).f64(2);
    EXPECT_THROW(load(kept, notAnInterval), MArchiveException);
    zvtest::Bytes nullElement;
    // A class tag of 0 stands for a null object, which the list does not accept.
    nullElement.i32(1).i32(-5).i32(5).f64(3.0).i32(0).u16(1).u16(0);
    EXPECT_THROW(load(kept, nullElement), MArchiveCorruptData);
    zvtest::Bytes hugeCount;
    // 0xFFFF as a count says that a 32-bit count follows. The record ends right after it, so over
    // two thousand million promised elements must be refused without making room for them.
    hugeCount.i32(1).i32(-5).i32(5).f64(3.0).i32(0).u16(0xFFFF).u32(0x7FFFFFFF);
    EXPECT_THROW(load(kept, hugeCount), MArchiveCorruptData);
    EXPECT_EQ(kept.intervalCount(), 1);
}

TEST(NumberLine, LinesThatCannotBeDrawnLayOutEmpty)
{
    struct Row
    {
        const char* what;
        qint32 min, max;
        double inches;
    };
    // setRange refuses the first four rows, but the last two are positive lengths that fail only
    // when drawn: 1e-5 inches is 0.0144 twips.
    const Row rows[] = {
        { "empty range", 4, 4, 2.0 },
        { "reversed range", 5, -5, 2.0 },
        { "no length", 0, 10, 0 },
        { "NaN length", 0, 10, std::nan("") },
        { "length beyond any page", 0, 10, 1e9 },
        { "length under a twip", 0, 10, 1e-5 },
    };
    for (const Row& row : rows) {
        // Read from a file, where nothing checks the range.
        zvtest::Bytes bytes;
        // The interval written after this header gives the line something to shade, so empty lists
        // below mean that drawing was refused and not that there was nothing to draw.
        bytes.i32(1).i32(row.min).i32(row.max).f64(row.inches).i32(0).u16(1);
        classRecord(bytes, "MInterval").i32(1).f64(-2).f64(1).i32(1).i32(0);
        MLineGraph line;
        load(line, bytes);
        EXPECT_FALSE(line.isDrawable()) << row.what;
        const Drawing d = drawLine(line);
        EXPECT_EQ(d.box, MLayoutBox()) << row.what;
        EXPECT_EQ(d.penAfter, 0) << row.what;
        EXPECT_TRUE(d.ticks.empty() && d.shading.empty() && d.circles.empty()) << row.what;
    }
    // The widest range there is still draws, with few ticks.
    MLineGraph widest(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 2.0);
    // The width of this range, 4294967295, does not fit in an int, so the scale and the ticks have
    // to be worked out in a wider type.
    const Drawing d = drawLine(widest);
    EXPECT_EQ(d.box.width(), 3380);
    EXPECT_LE(d.ticks.size(), 20u);
}
