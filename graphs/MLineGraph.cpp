/*
 * Draws a number line with ticks, labels and shaded intervals, and copies, stores and compares the
 * intervals on it. The layout works out a tick step from the range and the length, draws axis and
 * labels, then paints the intervals on top using the same mapping from values to twips. The list
 * holds plain pointers that the line owns, so copies clone the intervals, and assignment, loading
 * and destruction delete the old ones. Construction and loading accept a range or length that
 * cannot be drawn; isDrawable must therefore pass before any tick or position is computed.
 */
#include "graphs/MLineGraph.h"

#include "core/model/CArchive.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/TextMeasure.h"
#include "graphs/MInterval.h"
#include "graphs/TickSteps.h"
#include "core/model/ArchiveChecks.h"

#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>

#include <algorithm>
#include <cmath>
#include <limits>

ZV_IMPLEMENT_SERIAL(MLineGraph, "CObject", 1)

namespace {

constexpr qint32 kLineGraphSchema = 1;
constexpr int kTwipsPerInch = 1440;
// Room beyond min and beyond max, on each side of the drawn length.
constexpr int kEndRoom = 250;
constexpr double kFineTickGap = 0.12;
constexpr double kCoarseTickGap = 0.18;
// A thousand inches is far beyond any page; the bound keeps the twips arithmetic and the
// tick loop of a line read from a file within limits.
constexpr int kMaxDrawnLength = 1000 * kTwipsPerInch;
// Powers of ten tried for the tick step (10^18 still fits 64 bits).

struct LineColors
{
    QColor axis;
    QColor intervals;
};

LineColors colorsFor(int mode)
{
    switch (mode) {
    case MLineGraph::AllRed:
        return { QColor(210, 4, 4), QColor(250, 10, 10) };
    case MLineGraph::RedIntervals:
        return { QColor(Qt::black), QColor(250, 10, 10) };
    // Mode numbers come unchecked from stored records, so any other value ends up with these
    // colours.
    default:
        return { QColor(Qt::black), QColor(10, 10, 240) };
    }
}

QPen squarePen(const QColor& color, int width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// Floor and ceiling of a / b for b > 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    // Integer division truncates toward zero, so a negative a with a remainder comes out one too
    // high: -7 / 5 is -1, the floor is -2.
    const qint64 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

qint64 ceilDiv(qint64 a, qint64 b)
{
    // Only a positive a with a remainder needs raising: 7 / 5 is 1 and becomes 2, while -7 / 5 is
    // already -1.
    const qint64 q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

// An open arrowhead whose tip is at (tipX, tipY), pointing left (dir -1) or right (dir 1).
void addArrowhead(QPainterPath& path, int tipX, int tipY, int dir, int back, int halfHeight)
{
    path.moveTo(tipX - dir * back, tipY + halfHeight);
    path.lineTo(tipX, tipY);
    path.lineTo(tipX - dir * back, tipY - halfHeight);
}

const MInterval* intervalOf(ListPosition pos)
{
    // The cast is unchecked. It relies on the list holding nothing but intervals, which is why
    // Serialize tests the type of each element before letting it in.
    return static_cast<const MInterval*>(pos->data);
}

} // namespace

// ---------------------------------------------------------------- construction

MLineGraph::MLineGraph() = default;

MLineGraph::MLineGraph(int min, int max, double lengthInches)
    : m_min(min)
    , m_max(max)
    , m_lengthInches(lengthInches)
{
}

MLineGraph::MLineGraph(const MLineGraph& other)
    : CObject()
    , MPrintable()
{
    copyFrom(other);
}

MLineGraph& MLineGraph::operator=(const MLineGraph& other)
{
    // Without this test, self-assignment would delete the intervals it is about to copy.
    if (this != &other) {
        deleteIntervals();
        copyFrom(other);
    }
    return *this;
}

MLineGraph::~MLineGraph()
{
    deleteIntervals();
}

void MLineGraph::deleteIntervals()
{
    while (!m_intervals.IsEmpty())
        delete m_intervals.RemoveHead();
}

// Appends to the list rather than replacing it, so the caller must have emptied it first.
void MLineGraph::copyFrom(const MLineGraph& other)
{
    m_min = other.m_min;
    m_max = other.m_max;
    m_lengthInches = other.m_lengthInches;
    m_colorMode = other.m_colorMode;
    addIntervals(other);
}

void MLineGraph::addInterval(const MInterval& interval)
{
    m_intervals.AddTail(new MInterval(interval));
}

void MLineGraph::addIntervals(const MLineGraph& other)
{
    // Counted first: adding a line's intervals to itself doubles them once.
    const int count = other.m_intervals.GetCount();
    ListPosition pos = other.m_intervals.GetHeadPosition();
    // A line with two intervals added to itself ends up with four; following pos alone would run
    // on into the fresh copies without end.
    for (int i = 0; i < count && pos; ++i, pos = pos->next)
        addInterval(*intervalOf(pos));
}

bool MLineGraph::setRange(int min, int max, double lengthInches)
{
    // The negated comparison also turns away a NaN length, which lengthInches <= 0 would let
    // through. On failure the old range and length stay.
    if (min >= max || !(lengthInches > 0))
        return false;
    m_min = min;
    m_max = max;
    m_lengthInches = lengthInches;
    return true;
}

const MInterval* MLineGraph::intervalAt(int index) const
{
    // The line keeps ownership, so the returned pointer is good only until its intervals are
    // deleted, as by assignment or loading.
    const ListPosition pos = m_intervals.FindIndex(index);
    return pos ? intervalOf(pos) : nullptr;
}

// ---------------------------------------------------------------- stored form

void MLineGraph::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kLineGraphSchema << m_min << m_max << m_lengthInches << m_colorMode;
        m_intervals.Serialize(ar);
        return;
    }
    readSchema(ar, kLineGraphSchema);
    requireArchiveBytes(ar, 4 + 4 + 8 + 4);
    // Locals take the values first, so a record rejected further down leaves this line as it was.
    qint32 min = 0, max = 0, colorMode = 0;
    double lengthInches = 0;
    ar >> min >> max >> lengthInches >> colorMode;

    // Read aside and put in place only when every element is an interval. A record cut
    // before its count would otherwise read as a line without intervals.
    requireArchiveBytes(ar, 2);
    CObList read;
    read.SerializeOwned(ar);
    bool allIntervals = true;
    // A null element fails the cast too, so it is rejected like an object of another class.
    for (ListPosition pos = read.GetHeadPosition(); pos; pos = pos->next)
        allIntervals = allIntervals && dynamic_cast<MInterval*>(static_cast<CObject*>(pos->data)) != nullptr;
    if (!allIntervals) {
        // The elements belong to this function until they are handed over, so they are freed
        // before raising.
        while (!read.IsEmpty())
            delete read.RemoveHead();
        MArchiveCorruptData().raise();
    }
    deleteIntervals();
    // The pointers move across without cloning, which leaves the temporary list empty and the line
    // as sole owner.
    while (!read.IsEmpty())
        m_intervals.AddTail(read.RemoveHead());
    m_min = min;
    m_max = max;
    m_lengthInches = lengthInches;
    m_colorMode = colorMode;
}

// ---------------------------------------------------------------- ticks

int MLineGraph::drawnLength() const
{
    return toInt32(m_lengthInches * kTwipsPerInch);
}

bool MLineGraph::isDrawable() const
{
    if (m_min >= m_max || !(m_lengthInches > 0))
        return false;
    // A positive length can still come to no twips: 0.0001 inch is 0.144 twip.
    const int length = drawnLength();
    return length > 0 && length <= kMaxDrawnLength;
}

qint64 MLineGraph::stepFor(double threshold) const
{
    // Widened before subtracting, since a range from -2000000000 to 2000000000 spans more than an
    // int holds.
    return decimalTickStep(m_lengthInches, qint64(m_max) - m_min, threshold);
}

int MLineGraph::tickStep() const
{
    if (!isDrawable())
        return 1;
    // Clamped to fit the return type; layout uses the 64-bit step directly.
    return int(std::min<qint64>(stepFor(kFineTickGap), std::numeric_limits<int>::max()));
}

int MLineGraph::coarseTickStep(int) const
{
    if (!isDrawable())
        return 1;
    return int(std::min<qint64>(stepFor(kCoarseTickGap), std::numeric_limits<int>::max()));
}

// ---------------------------------------------------------------- layout

int MLineGraph::valueX(double value, int x, int length) const
{
    // With a range of -10 to 10 and a length of 7200, the value 2.5 gives 12.5 * 7200 / 20 = 4500,
    // so x + 4750.
    if (value >= m_min && value <= m_max) {
        const qint64 range = qint64(m_max) - m_min;
        return x + kEndRoom + int(qint64(std::trunc((value - m_min) * length)) / range);
    }
    // Values off the range get exactly x or the far end. Values in range stay at least kEndRoom
    // away from both, so drawIntervals can recognise an end that runs off the line by its
    // position.
    if (value < m_min)
        return x;
    return x + length + 2 * kEndRoom;
}

MLayoutBox* MLineGraph::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    if (!result)
        return result;
    *result = MLayoutBox();
    if (!context || !position || !isDrawable())
        return result;

    const int length = drawnLength();
    const qint64 range = qint64(m_max) - m_min;
    const qint64 step = stepFor(kFineTickGap);
    // At least 1, because a spacing of 0 would keep the label thinning loop below running forever.
    const qint64 spacing = std::max<qint64>(step * length / range, 1);
    // Ticks are multiples of the step inside the range: from -7 to 12 with step 5 they run from -5
    // to 10.
    const qint64 firstTick = ceilDiv(m_min, step) * step;
    const qint64 lastTick = floorDiv(m_max, step) * step;

    const QFont labelFont = symbolFontAt140();
    MIntPoint scratch(0, 0);
    const MLayoutBox firstLabel = layoutText(*context, labelFont, QString::number(firstTick), scratch, true);
    const MLayoutBox lastLabel = layoutText(*context, labelFont, QString::number(lastTick), scratch, true);
    const int labelHeight = lastLabel.height();
    *result = MLayoutBox(length + 2 * kEndRoom, labelHeight + 104, labelHeight * 3 / 4);
    // Measuring ends here with the box filled in and the pen position unmoved.
    if (measureOnly)
        return result;

    const int x = position->x;
    const int y = position->y;
    const int end = x + length + 2 * kEndRoom;
    const int axisY = y - 72;
    const LineColors colors = colorsFor(m_colorMode);

    context->save();
    // Labels are thinned to every m-th tick so that neighbours keep a third of a label apart.
    const qint64 widest = std::max(firstLabel.width(), lastLabel.width());
    qint64 every = 1;
    // With ticks 360 twips apart and labels 450 wide, 600 are needed, so every second tick is
    // labelled.
    while (every * spacing < widest * 4 / 3)
        every *= 2;

    const QPen axisPen = squarePen(colors.axis, 24);
    context->setPen(axisPen);
    context->drawLine(x, axisY, end, axisY);
    QPainterPath arrows;
    addArrowhead(arrows, end + 20, axisY, 1, 80, 72);
    addArrowhead(arrows, x - 20, axisY, -1, 80, 72);
    context->strokePath(arrows, axisPen);

    const QPen tickPen = squarePen(colors.axis, 16);
    for (qint64 t = firstTick; t <= lastTick; t += step) {
        // Same mapping as valueX, so an interval ending on a whole number meets its tick.
        const int px = x + kEndRoom + int((t - m_min) * length / range);
        context->setPen(tickPen);
        context->drawLine(px, y - 24, px, y - 120);
        // Counted from zero, not from the first tick, so 0 keeps its label whenever it is in
        // range.
        if (t % (every * step) != 0)
            continue;
        const QString label = QString::number(t);
        MIntPoint at(px, 0);
        const MLayoutBox box = layoutText(*context, labelFont, label, at, true);
        // Centres the label on its tick and starts it 16 twips past the tick's end.
        at = MIntPoint(px - box.width() / 2, y - 136 - box.ascent());
        context->setPen(QPen(colors.axis));
        layoutText(*context, labelFont, label, at, false);
    }
    context->restore();

    // Comes after the axis so that the shading and the end circles cover it.
    drawIntervals(*context, x, y, length);
    position->x += length + 2 * kEndRoom;
    return result;
}

void MLineGraph::drawIntervals(MDrawContext& context, int x, int y, int length)
{
    if (m_intervals.IsEmpty())
        return;
    const LineColors colors = colorsFor(m_colorMode);
    const QPen shadingPen = squarePen(colors.intervals, 56);
    const QPen circlePen = squarePen(colors.intervals, 8);
    const QBrush closedBrush(colors.intervals);
    const QBrush openBrush(Qt::white);
    const int axisY = y - 72;
    const int end = x + length + 2 * kEndRoom;

    // Must follow the shading line, as the white fill of an open end hides the line beneath it.
    // For a point both circles coincide and the right end's, drawn last, is the one seen.
    auto endCircle = [&](int at, bool closed) {
        context.setPen(circlePen);
        context.setBrush(closed ? closedBrush : openBrush);
        context.drawEllipse(QPointF(at, axisY), 72, 72);
    };

    context.save();
    for (ListPosition pos = m_intervals.GetHeadPosition(); pos; pos = pos->next) {
        const MInterval& interval = *intervalOf(pos);
        const int xa = valueX(interval.left(), x, length);
        const int xb = valueX(interval.right(), x, length);
        // Wholly beyond one end of the axis: nothing of it is on the line.
        if (xa == xb && (xa == x || xa == end))
            continue;
        context.setPen(shadingPen);
        context.drawLine(xa, axisY, xb, axisY);
        // Any interval reaching below the range gets an arrow here instead of a circle, even if
        // its end is finite.
        if (xa == x) {
            QPainterPath arrow;
            addArrowhead(arrow, x - 20, axisY, -1, 80, 72);
            context.strokePath(arrow, shadingPen);
        } else {
            endCircle(xa, interval.leftClosed() != 0);
        }
        if (xb == end) {
            QPainterPath arrow;
            addArrowhead(arrow, end + 20, axisY, 1, 80, 72);
            context.strokePath(arrow, shadingPen);
        } else {
            endCircle(xb, interval.rightClosed() != 0);
        }
    }
    context.restore();
}

// ---------------------------------------------------------------- equality

bool MLineGraph::operator==(const MLineGraph& other) const
{
    // Only the intervals are compared, in any order; range, length and colour mode play no part.
    // Two lines without intervals are equal.
    if (m_intervals.GetCount() != other.m_intervals.GetCount())
        return false;
    for (ListPosition pos = m_intervals.GetHeadPosition(); pos; pos = pos->next) {
        bool found = false;
        for (ListPosition o = other.m_intervals.GetHeadPosition(); o && !found; o = o->next)
            found = *intervalOf(pos) == *intervalOf(o);
        if (!found)
            return false;
    }
    return true;
}
