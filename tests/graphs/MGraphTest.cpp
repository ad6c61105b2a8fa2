#include "graphs/MGraph.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/TextMeasure.h"
#include "figures/MGraphFeature.h"
#include "figures/MLinearEquation.h"
#include "graphs/MGraphRegion.h"
#include "math/tree/MExpression.h"
#include "math/objects/MOrderedPair.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/graphs/GraphsTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainterPath>
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using graphtest::classRecord;
using graphtest::load;
using graphtest::stored;
using Call = RecordingPaintSink::Call;

namespace {

constexpr int kBlueish = 0xD20000;

MGraphFunction curve(const char* text, int code, int color = kBlueish)
{
    return MGraphFunction(MExpression(text), color, 25, 10, code);
}

MGraphPoint point(int x, int y)
{
    return MGraphPoint(MOrderedPair(MExpression(x), MExpression(y)), kBlueish, 18, 10);
}

// Everything the graph draws with its pen at (0, 0), recorded without a device.
RecordingPaintSink drawn(MGraph& graph)
{
    RecordingPaintSink sink;
    MDrawContext context;
    context.setPaintSink(&sink);
    MIntPoint pen(0, 0);
    MLayoutBox box;
    graph.layout(&box, &context, &pen, 0);
    EXPECT_EQ(pen, MIntPoint(0, 0)) << "the holder advances the pen, not the graph";
    return sink;
}

template <class T> T* head(const CObList& list)
{
    return static_cast<T*>(list.GetAt(list.GetHeadPosition()));
}

std::vector<const Call*> callsOf(const RecordingPaintSink& sink, Call::Kind kind)
{
    std::vector<const Call*> out;
    for (const Call& c : sink.calls)
        if (c.kind == kind)
            out.push_back(&c);
    return out;
}

std::vector<const Call*> gridLines(const RecordingPaintSink& sink, QColor color)
{
    std::vector<const Call*> out;
    for (const Call* c : callsOf(sink, Call::Line))
        if (c->pen.color() == color && c->pen.width() == 8)
            out.push_back(c);
    return out;
}

// Whether the plane point (u, v) lies inside the shaded region of a graph drawn at (0, 0).
bool shaded(const MGraph& g, double u, double v)
{
    const double w = g.widthInches * 1440, h = g.heightInches * 1440;
    const double px = 250 + (u - g.xMin) * w / (g.xMax - g.xMin);
    const double py = -250 - (g.yMax - v) * h / (g.yMax - g.yMin);
    const MGraphRegion region = g.inequalityRegion(0, 0);
    return std::any_of(region.rects().cbegin(), region.rects().cend(),
        [&](const MIntRect& r) { return r.left < px && px < r.right && r.bottom < py && py < r.top; });
}

} // namespace

TEST(MGraph, DefaultGraphMeasuresAndSteps)
{
    MGraph g;
    MLayoutBox box;
    MDrawContext context;
    MIntPoint pen(100, 200);
    g.layout(&box, &context, &pen, 1);
    EXPECT_EQ(box, MLayoutBox(4820, 4820, 4820));
    EXPECT_EQ(pen, MIntPoint(100, 200));
    qint64 xStep = 0, yStep = 0;
    g.tickSteps(xStep, yStep);
    EXPECT_EQ(xStep, 1);
    EXPECT_EQ(yStep, 1);

    struct Steps
    {
        int xMin, xMax;
        double inches;
        qint64 step;
    };
    // 0.12 inch is the least spacing; a fifth or a half of a power of ten where it fits.
    for (const Steps& s : { Steps { -10, 10, 2.0, 2 }, Steps { -50, 50, 3.0, 5 }, Steps { -100, 100, 3.0, 10 },
             Steps { -1000, 1000, 3.0, 100 }, Steps { -2, 2, 3.0, 1 } }) {
        MGraph sized(s.xMin, s.xMax, -1, 1, 1.0, s.inches);
        sized.tickSteps(xStep, yStep);
        EXPECT_EQ(xStep, s.step) << s.xMin << ".." << s.xMax << " on " << s.inches;
    }
}

TEST(MGraph, GraphsThatCannotBeDrawnAreEmpty)
{
    const MGraph cases[] = {
        MGraph(1, 10, -5, 5, 3, 3), // origin left of the window
        MGraph(-5, 5, 2, 9, 3, 3), // origin below it
        MGraph(0, 0, -5, 5, 3, 3), // no width of window
        MGraph(-5, 5, 5, -5, 3, 3), // reversed
        MGraph(-5, 5, -5, 5, 0, 3), // no height
        MGraph(-5, 5, -5, 5, 3, -1), // negative width
        MGraph(-5, 5, -5, 5, 3, 1e9), // far beyond any page
        MGraph(-5, 5, -5, 5, NAN, 3),
    };
    for (const MGraph& c : cases) {
        MGraph g(c);
        g.addFunction(curve("x", MGraph::Greater));
        g.addPoint(point(1, 1));
        EXPECT_FALSE(g.isDrawable());
        EXPECT_EQ(g.measure(), MLayoutBox());
        EXPECT_TRUE(drawn(g).calls.empty());
    }
}

TEST(MGraph, GridAxesAndNumbers)
{
    MGraph g;
    const RecordingPaintSink sink = drawn(g);

    // Grid lines at every integer but 0, 432 twips apart, across the whole window.
    const auto grid = gridLines(sink, QColor(130, 130, 130));
    ASSERT_EQ(grid.size(), 20u);
    std::vector<double> xs;
    for (const Call* c : grid) {
        if (c->points[0].x() == c->points[1].x()) {
            xs.push_back(c->points[0].x());
            EXPECT_EQ(std::min(c->points[0].y(), c->points[1].y()), -4570);
            EXPECT_EQ(std::max(c->points[0].y(), c->points[1].y()), -250);
        }
    }
    ASSERT_EQ(xs.size(), 10u);
    EXPECT_EQ(xs.front(), 250);
    EXPECT_EQ(xs[1] - xs[0], 432);
    EXPECT_EQ(std::count(xs.cbegin(), xs.cend(), 2410.0), 0) << "no grid line on the y axis";

    // The axes span the margins, black, 14 twips.
    int axes = 0;
    for (const Call* c : callsOf(sink, Call::Line)) {
        if (c->pen.width() != 14)
            continue;
        ++axes;
        EXPECT_EQ(c->pen.color(), QColor(Qt::black));
        if (c->points[0].y() == c->points[1].y()) {
            EXPECT_EQ(c->points[0].y(), -2410);
        } else {
            EXPECT_EQ(c->points[0].x(), 2410);
        }
    }
    EXPECT_EQ(axes, 2);

    // x numbers include 0, set left of the y axis; y numbers never show 0.
    std::vector<const Call*> texts = callsOf(sink, Call::TextAt);
    ASSERT_EQ(texts.size(), 21u);
    int zeros = 0;
    for (const Call* t : texts) {
        EXPECT_EQ(t->pen.color(), QColor(60, 60, 60));
        if (t->text == "0") {
            ++zeros;
            const QPointF at = t->transform.map(t->points[0]);
            EXPECT_LT(at.x(), 2410 - 35);
            EXPECT_LT(at.y(), -2410) << "below the x axis";
        }
    }
    EXPECT_EQ(zeros, 1);

    // Without grid and numbers only the axes remain.
    g.showGrid = 0;
    g.showNumbers = 0;
    const RecordingPaintSink bare = drawn(g);
    EXPECT_TRUE(gridLines(bare, QColor(130, 130, 130)).empty());
    EXPECT_TRUE(callsOf(bare, Call::TextAt).empty());
}

// The numbers lie over the curves, each on a place cleared to paper white before any number
// is written, and the points lie over the numbers.
TEST(MGraph, NumbersLieOnPaperOverCurvesAndUnderPoints)
{
    MGraph g;
    // Half a unit below the x axis: through every x number.
    g.addFunction(curve("-1/2", MGraph::Plain));
    g.addPoint(point(3, 0));
    const RecordingPaintSink sink = drawn(g);
    const auto indexOf = [&](const Call* c) { return c - sink.calls.data(); };

    std::vector<const Call*> places;
    for (const Call* c : callsOf(sink, Call::FillPath))
        if (c->brush.color() == QColor(Qt::white))
            places.push_back(c);
    const std::vector<const Call*> texts = callsOf(sink, Call::TextAt);
    ASSERT_EQ(texts.size(), 21u);
    ASSERT_EQ(places.size(), texts.size());
    // The curve crosses the window; the point is a small disc.
    const Call* line = nullptr;
    const Call* disc = nullptr;
    for (const Call* c : callsOf(sink, Call::Path)) {
        if (c->pen.color() != QColor(0, 0, 0xD2))
            continue;
        (c->path.boundingRect().width() > 1000 ? line : disc) = c;
    }
    ASSERT_TRUE(line && disc);
    EXPECT_LT(indexOf(line), indexOf(places.front())) << "the curve is drawn first";
    EXPECT_LT(indexOf(places.back()), indexOf(texts.front())) << "every place is cleared before any number";
    EXPECT_GT(indexOf(disc), indexOf(texts.back())) << "the point lies over the numbers";
    for (const Call* t : texts) {
        const QPointF at = t->transform.map(t->points[0]);
        const bool onPlace = std::any_of(places.cbegin(), places.cend(),
            [&](const Call* p) { return p->transform.map(p->path).boundingRect().contains(at); });
        EXPECT_TRUE(onPlace) << t->text.toStdString();
    }
}

// A number's place is cleared of grid lines and curves but not of the shading: the shade is
// laid again over every place before the numbers are written.
TEST(MGraph, NumbersOverShadingKeepTheShadeUnderThem)
{
    MGraph g;
    // Above the window: the whole window is shaded.
    g.addFunction(curve("20", MGraph::Less));
    const RecordingPaintSink sink = drawn(g);
    const QColor shade((g.shadeColor >> 16) & 0xFF, (g.shadeColor >> 8) & 0xFF, g.shadeColor & 0xFF);
    std::vector<const Call*> places;
    std::vector<const Call*> shading;
    for (const Call* c : callsOf(sink, Call::FillPath))
        (c->brush.color() == QColor(Qt::white) ? places : shading).push_back(c);
    const std::vector<const Call*> texts = callsOf(sink, Call::TextAt);
    ASSERT_FALSE(texts.empty());
    ASSERT_EQ(places.size(), texts.size());
    ASSERT_FALSE(shading.empty());
    const Call* relaid = shading.back();
    EXPECT_EQ(relaid->brush.color(), shade);
    EXPECT_GT(relaid - sink.calls.data(), places.back() - sink.calls.data()) << "the shade is laid after the clearing";
    EXPECT_LT(relaid - sink.calls.data(), texts.front() - sink.calls.data()) << "and under the numbers";
    // Every place, as far as it lies in the shaded window, is shaded again.
    const QPainterPath window = shading.front()->transform.map(shading.front()->path);
    const QPainterPath covered = relaid->transform.map(relaid->path);
    int inside = 0;
    for (const Call* p : places) {
        const QRectF place = p->transform.map(p->path).boundingRect();
        const QRectF shaded = place & window.boundingRect();
        if (shaded.width() < 2 || shaded.height() < 2)
            continue;
        ++inside;
        EXPECT_TRUE(covered.contains(shaded.adjusted(1, 1, -1, -1)))
            << place.x() << "," << place.y() << " is left white";
    }
    EXPECT_GT(inside, static_cast<int>(places.size()) / 2);
}

TEST(MGraph, CrowdedNumbersAreThinned)
{
    // Steps of 500 on one inch leave too little room for "-1000" beside "-500" on the x axis;
    // the y axis needs only the numbers' height and keeps every step.
    MGraph g(-1000, 1000, -1000, 1000, 1.0, 1.0);
    qint64 xStep = 0, yStep = 0;
    g.tickSteps(xStep, yStep);
    ASSERT_EQ(xStep, 500);
    std::vector<QString> shown;
    const RecordingPaintSink sink = drawn(g);
    for (const Call* t : callsOf(sink, Call::TextAt))
        shown.push_back(t->text);
    auto count = [&](const char* text) { return std::count(shown.cbegin(), shown.cend(), QString(text)); };
    EXPECT_EQ(count("0"), 1);
    EXPECT_EQ(count("1000"), 2);
    EXPECT_EQ(count("-1000"), 2);
    EXPECT_EQ(count("500"), 1);
    EXPECT_EQ(count("-500"), 1);
}

TEST(MGraph, CurvesAreDashedForStrictRelationsAndBreakWhereUndefined)
{
    struct Case
    {
        int code;
        Qt::PenStyle style;
    };
    for (const Case& c : { Case { MGraph::Plain, Qt::SolidLine }, Case { MGraph::Less, Qt::DashLine },
             Case { MGraph::Greater, Qt::DashLine }, Case { MGraph::LessOrEqual, Qt::SolidLine },
             Case { MGraph::GreaterOrEqual, Qt::SolidLine } }) {
        MGraph g;
        g.addFunction(curve("x + 2", c.code));
        std::vector<const Call*> paths;
        const RecordingPaintSink sink = drawn(g);
        for (const Call* p : callsOf(sink, Call::Path))
            if (p->pen.width() == 25)
                paths.push_back(p);
        ASSERT_EQ(paths.size(), 1u) << c.code;
        EXPECT_EQ(paths[0]->pen.style(), c.style) << c.code;
        EXPECT_EQ(paths[0]->pen.color(), QColor(0, 0, 0xD2));
        // From (-5, -3) until it leaves through the top edge, which it reaches.
        EXPECT_EQ(paths[0]->path.boundingRect().top(), -250 - 8 * 432);
        EXPECT_EQ(paths[0]->path.boundingRect().bottom(), -250);
    }

    // No value for -2 < x < 2: the curve stops there and starts afresh, never joining the
    // last value before the gap to the first one after it.
    MGraph g;
    g.addFunction(curve("sqrt(x^2 - 4)", MGraph::Plain));
    QPainterPath path;
    const RecordingPaintSink sink = drawn(g);
    for (const Call* p : callsOf(sink, Call::Path))
        if (p->pen.width() == 25)
            path = p->path;
    int moves = 0;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        EXPECT_FALSE(e.x > 250 + 3 * 432 && e.x < 250 + 7 * 432) << "nothing drawn where there is no value";
        if (e.isMoveTo())
            ++moves;
        else
            EXPECT_LT(e.x - path.elementAt(i - 1).x, 30) << "a line across the gap at " << i;
    }
    EXPECT_EQ(moves, 2);
}

TEST(MGraph, InequalityRegions)
{
    // y > x - 2: above the curve, and whole columns where the curve passes below the window.
    MGraph above;
    above.addFunction(curve("x - 2", MGraph::Greater));
    EXPECT_TRUE(shaded(above, 2, 1));
    EXPECT_FALSE(shaded(above, 2, -1));
    EXPECT_TRUE(shaded(above, -4.5, -4.9));
    EXPECT_FALSE(shaded(above, 4.5, -4.9));

    // y <= -x: below; where the curve is above the window the whole column is shaded.
    MGraph below;
    below.addFunction(curve("-x - 7", MGraph::GreaterOrEqual));
    below.addFunction(curve("-x", MGraph::LessOrEqual));
    EXPECT_TRUE(shaded(below, -4.9, 4.9));
    EXPECT_FALSE(shaded(below, 1, 1));
    EXPECT_FALSE(shaded(below, 0, -4.9)) << "outside the second";

    // A system shades only where every inequality holds.
    MGraph system;
    system.addFunction(curve("0", MGraph::Greater));
    system.addFunction(curve("x", MGraph::Less));
    system.addFunction(curve("x^2", MGraph::Plain)); // drawn, never shaded
    EXPECT_TRUE(shaded(system, 3, 1));
    EXPECT_TRUE(shaded(system, 0.8, 0.3));
    EXPECT_FALSE(shaded(system, 1, 2));
    EXPECT_FALSE(shaded(system, -1, 1));
    EXPECT_FALSE(shaded(system, 3, -1));
    system.addVerticalLine(MVerticalLine(1, kBlueish, 25, 10, MGraph::Greater));
    EXPECT_TRUE(shaded(system, 3, 1));
    EXPECT_FALSE(shaded(system, 0.8, 0.3));

    // Vertical lines alone; one beyond the window shades all of it or none of it.
    struct Line
    {
        double x;
        int kind;
        bool leftShaded, rightShaded;
    };
    for (const Line& l : { Line { 1, MGraph::Less, true, false }, Line { 1, MGraph::GreaterOrEqual, false, true },
             Line { -10, MGraph::Less, false, false }, Line { -10, MGraph::Greater, true, true },
             Line { 10, MGraph::LessOrEqual, true, true }, Line { 10, MGraph::Greater, false, false },
             Line { 1, MGraph::Plain, false, false } }) {
        MGraph g;
        g.addVerticalLine(MVerticalLine(l.x, kBlueish, 25, 10, l.kind));
        EXPECT_EQ(shaded(g, -4, 0), l.leftShaded) << l.x << " " << l.kind;
        EXPECT_EQ(shaded(g, 4, 0), l.rightShaded) << l.x << " " << l.kind;
        const MGraphRegion region = g.inequalityRegion(0, 0);
        for (const MIntRect& r : region.rects()) {
            EXPECT_GE(r.left, 250);
            EXPECT_LE(r.right, 4570);
        }
    }

    // An inequality that holds nowhere in the window keeps a line's region from showing.
    MGraph nowhere;
    nowhere.addFunction(curve("10", MGraph::Greater));
    nowhere.addVerticalLine(MVerticalLine(1, kBlueish, 25, 10, MGraph::Greater));
    EXPECT_TRUE(nowhere.inequalityRegion(0, 0).isEmpty());

    // The region is filled first, in the shade read as 0xRRGGBB.
    const RecordingPaintSink sink = drawn(above);
    ASSERT_FALSE(sink.calls.empty());
    EXPECT_EQ(sink.calls.front().kind, Call::FillPath);
    EXPECT_EQ(sink.calls.front().brush.color(), QColor(220, 220, 220));
    EXPECT_EQ(sink.calls.front().path.fillRule(), Qt::WindingFill);
}

TEST(MGraph, PointsAndVerticalLines)
{
    MGraph g;
    g.addPoint(point(1, 2));
    g.addPoint(MGraphPoint(MOrderedPair(MExpression("x"), MExpression(1)), kBlueish, 18, 10)); // no value
    g.addVerticalLine(MVerticalLine(-3, 0x00FF00, 20, 10, MGraph::Less));
    const RecordingPaintSink sink = drawn(g);

    std::vector<const Call*> dots;
    for (const Call* c : callsOf(sink, Call::Path))
        if (c->pen.width() == 18)
            dots.push_back(c);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0]->path.boundingRect(), QRectF(2843 - 50, -1547 - 50, 100, 100));

    std::vector<const Call*> lines;
    for (const Call* c : callsOf(sink, Call::Line))
        if (c->pen.color() == QColor(0, 0xFF, 0))
            lines.push_back(c);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->points[0], QPointF(250 + 2 * 432, -250));
    EXPECT_EQ(lines[0]->points[1], QPointF(250 + 2 * 432, -4570));
    EXPECT_EQ(lines[0]->pen.style(), Qt::DashLine);
}

TEST(MGraph, AnswerColoursAndMode)
{
    MGraph g;
    g.addFunction(curve("x", MGraph::Greater));
    g.addVerticalLine(MVerticalLine(1, kBlueish, 25, 10, MGraph::Plain));
    g.addPoint(point(1, 1));

    MGraph colored(g);
    colored.setAnswerColors();
    EXPECT_EQ(colored.answerMode, 0);
    EXPECT_EQ(colored.shadeColor, 0xC8C8FF);
    EXPECT_EQ(head<MGraphFunction>(colored.functions)->color, 0x0A0AFF);
    EXPECT_EQ(head<MVerticalLine>(colored.verticalLines)->color, 0x0505F0);
    EXPECT_EQ(head<MGraphPoint>(colored.points)->color, 0x0000FF);
    RecordingPaintSink sink = drawn(colored);
    EXPECT_EQ(sink.calls.front().brush.color(), QColor(200, 200, 255));
    EXPECT_EQ(gridLines(sink, QColor(130, 130, 130)).size(), 20u) << "the grid stays grey";
    for (const Call* c : callsOf(sink, Call::Line)) {
        if (c->pen.width() == 14) {
            EXPECT_EQ(c->pen.color(), QColor(Qt::black)) << "the axes stay black";
        }
    }

    // Answer mode also turns grid, axes and numbers red.
    MGraph emphasised(g);
    emphasised.setRedMode();
    EXPECT_EQ(emphasised.answerMode, 1);
    EXPECT_EQ(emphasised.shadeColor, 0xC8C8FF);
    sink = drawn(emphasised);
    EXPECT_EQ(gridLines(sink, QColor(180, 4, 4)).size(), 20u);
    for (const Call* c : callsOf(sink, Call::Line)) {
        if (c->pen.width() == 14) {
            EXPECT_EQ(c->pen.color(), QColor(240, 10, 10));
        }
    }
    for (const Call* t : callsOf(sink, Call::TextAt))
        EXPECT_EQ(t->pen.color(), QColor(200, 10, 10));

    // Setting the mode it already has recolours nothing.
    head<MGraphPoint>(emphasised.points)->color = 0x00FF00;
    emphasised.setAnswerMode(1);
    EXPECT_EQ(head<MGraphPoint>(emphasised.points)->color, 0x00FF00);
    emphasised.setAnswerMode(0);
    EXPECT_EQ(emphasised.answerMode, 0);
    EXPECT_EQ(head<MGraphPoint>(emphasised.points)->color, 0x00FF00);
}

TEST(MGraph, CopiesFeaturesAndEquality)
{
    MGraph a(-3, 8, -2, 6, 2, 4);
    a.addFunction(curve("x^2", MGraph::Plain));
    a.addFunction(curve("2x + 1", MGraph::Less));
    a.addVerticalLine(MVerticalLine(2, kBlueish, 25, 10, MGraph::Plain));
    a.addPoint(point(1, 2));
    a.addPoint(point(-1, 0));
    a.setAnswerMode(1);

    const MGraph copy(a);
    EXPECT_EQ(copy.xMin, -3);
    EXPECT_EQ(copy.yMax, 6);
    EXPECT_EQ(copy.widthInches, 4);
    EXPECT_EQ(copy.answerMode, 1);
    EXPECT_EQ(copy.shadeColor, 0xC8C8FF);
    EXPECT_NE(head<MGraphFunction>(copy.functions), head<MGraphFunction>(a.functions));
    EXPECT_TRUE(copy == a);

    // The same features in other orders on another window are the same graph.
    MGraph b;
    b.addPoint(point(-1, 0));
    b.addPoint(point(1, 2));
    b.addFunction(curve("1 + 2x", MGraph::Less, 0));
    b.addFunction(curve("t^2", MGraph::Plain));
    b.addVerticalLine(MVerticalLine(2, 0, 10, 10, MGraph::Plain));
    EXPECT_TRUE(b == a);
    EXPECT_TRUE(a == b);

    MGraph otherRelation(b);
    head<MGraphFunction>(otherRelation.functions)->mode = MGraph::Greater;
    MGraph otherPoint(b);
    otherPoint.addPoint(point(5, 5));
    MGraph movedLine(b);
    head<MVerticalLine>(movedLine.verticalLines)->x = 3;
    for (const MGraph* other : { &otherRelation, &otherPoint, &movedLine })
        EXPECT_TRUE(*other != a);

    // Features and shade come across; window, size and flags stay.
    MGraph target(-10, 10, -10, 10, 5, 5);
    target.addPoint(point(9, 9));
    target.replaceFeatures(a);
    EXPECT_EQ(target.xMin, -10);
    EXPECT_EQ(target.answerMode, 0);
    EXPECT_EQ(target.shadeColor, 0xC8C8FF);
    EXPECT_TRUE(target == a);
    target.replaceFeatures(target);
    EXPECT_TRUE(target == a);
}

TEST(MGraph, LinearEquations)
{
    MLinearEquation slanted;
    slanted.a = 2;
    slanted.b = 3;
    slanted.c = 6;
    MLinearEquation vertical;
    vertical.a = 2;
    vertical.c = 5;
    MLinearEquation none;
    none.c = 4;

    MGraph g;
    g.addLinearEquation(slanted);
    g.addLinearEquation(vertical);
    g.addLinearEquation(none);
    ASSERT_EQ(g.functions.GetCount(), 1);
    ASSERT_EQ(g.verticalLines.GetCount(), 1);

    const auto* f = head<MGraphFunction>(g.functions);
    double y = 0;
    ASSERT_TRUE(f->evaluate(3, y));
    EXPECT_NEAR(y, 0, 1e-12);
    ASSERT_TRUE(f->evaluate(0, y));
    EXPECT_NEAR(y, 2, 1e-12);
    EXPECT_EQ(f->mode, MGraph::Plain);
    EXPECT_EQ(f->color, 0xD20000);
    EXPECT_EQ(f->width, 25);
    const auto* line = head<MVerticalLine>(g.verticalLines);
    EXPECT_EQ(line->x, 2.5);
    EXPECT_EQ(line->kind, MGraph::Plain);
    EXPECT_EQ(line->lineStyle, 10);
}

namespace {

MGraph storedSample()
{
    MGraph g(-4, 6, -3, 7, 2.5, 3.5);
    g.showGrid = 0;
    g.addVerticalLine(MVerticalLine(1.5, 0xD20000, 25, 10, MGraph::Plain));
    g.addVerticalLine(MVerticalLine(-2, 0x123456, 18, 10, MGraph::Less));
    return g;
}

zvtest::Bytes storedSampleBytes(qint32 schema = 1)
{
    zvtest::Bytes b;
    b.i32(schema).i32(-4).i32(6).i32(-3).i32(7).f64(2.5).f64(3.5).i32(0).i32(1);
    b.u16(0); // no functions
    b.u16(2);
    classRecord(b, "MVerticalLine");
    b.i32(1).i32(0xD20000).i32(25).i32(10).i32(1).f64(1.5).i32(90);
    // The second line names its class by index; a strict kind is stored dashed.
    b.u16(0x8001);
    b.i32(1).i32(0x123456).i32(18).i32(20).i32(1).f64(-2).i32(40);
    b.u16(0); // no points
    return b;
}

} // namespace

TEST(MGraphStoredForm, GoldenBytesAndRoundTrip)
{
    MGraph g = storedSample();
    EXPECT_EQ(zvtest::toHex(stored(g)), zvtest::toHex(storedSampleBytes()));

    MGraph loaded;
    loaded.addPoint(point(3, 3));
    loaded.setAnswerMode(1);
    load(loaded, storedSampleBytes());
    EXPECT_EQ(loaded.xMin, -4);
    EXPECT_EQ(loaded.xMax, 6);
    EXPECT_EQ(loaded.yMin, -3);
    EXPECT_EQ(loaded.yMax, 7);
    EXPECT_EQ(loaded.heightInches, 2.5);
    EXPECT_EQ(loaded.widthInches, 3.5);
    EXPECT_EQ(loaded.showGrid, 0);
    EXPECT_EQ(loaded.showNumbers, 1);
    EXPECT_EQ(loaded.answerMode, 0) << "answer mode is not stored";
    EXPECT_EQ(loaded.shadeColor, 0xDCDCDC);
    EXPECT_EQ(loaded.points.GetCount(), 0);
    EXPECT_TRUE(loaded == g);
    EXPECT_EQ(stored(loaded), storedSampleBytes().bytes());

    // Functions and points survive a round trip as well.
    MGraph full;
    full.addFunction(curve("x^2 - 3", MGraph::LessOrEqual));
    full.addFunction(curve("1/x", MGraph::Plain));
    full.addPoint(point(2, -1));
    full.setAnswerMode(1);
    MGraph back;
    load(back, stored(full));
    EXPECT_TRUE(back == full);
    EXPECT_EQ(back.answerMode, 0);
    EXPECT_EQ(head<MGraphFunction>(back.functions)->mode, MGraph::LessOrEqual);
    EXPECT_EQ(head<MGraphPoint>(back.points)->color, 0x0000FF);
}

TEST(MGraphStoredForm, RefusesBadInput)
{
    MGraph kept;
    kept.addPoint(point(1, 1));
    const MGraph original(kept);

    EXPECT_THROW(load(kept, storedSampleBytes(2)), MLoadingFutureVersionException);
    EXPECT_TRUE(kept == original);
    EXPECT_EQ(kept.xMin, -5);

    // Cut inside the class record, before the second line, and inside the second line's tag.
    const QByteArray good = storedSampleBytes();
    const int second = int(good.indexOf(QByteArray::fromHex("0180")));
    ASSERT_GT(second, 0);
    // The fixed fields too: a header cut short must not load as zeros.
    for (int cut : { 0, 2, 4, 20, 36, 43, 50, 60, second, second + 1 }) {
        EXPECT_THROW(load(kept, good.left(cut)), MArchiveException) << cut;
        EXPECT_TRUE(kept == original) << cut;
        EXPECT_EQ(kept.xMin, -5) << cut;
    }

    // A feature of another class in a list is refused.
    zvtest::Bytes wrong;
    wrong.i32(1).i32(-5).i32(5).i32(-5).i32(5).f64(3).f64(3).i32(1).i32(1);
    wrong.u16(1);
    classRecord(wrong, "MVerticalLine");
    wrong.i32(1).i32(0).i32(18).i32(10).i32(1).f64(1).i32(90);
    wrong.u16(0).u16(0);
    EXPECT_THROW(load(kept, wrong), MArchiveException);
    EXPECT_TRUE(kept == original);

    // A count the stream cannot hold is refused before anything is read.
    zvtest::Bytes huge;
    huge.i32(1).i32(-5).i32(5).i32(-5).i32(5).f64(3).f64(3).i32(1).i32(1).u16(0xFFFF).u32(0x10000000);
    EXPECT_THROW(load(kept, huge), MArchiveException);
    EXPECT_TRUE(kept == original);
}

// Draws a few function graphs into the build folder for a person to look at.
TEST(MGraph, DrawsSampleGraphsToPng)
{
    MGraph parabola;
    parabola.addFunction(curve("x^2/2 - 3", MGraph::Plain));
    parabola.addVerticalLine(MVerticalLine(-3, 0x008000, 20, 10, MGraph::Plain));
    parabola.addPoint(point(2, -1));
    parabola.addPoint(point(0, -3));

    MGraph system;
    system.addFunction(curve("x - 2", MGraph::Greater));
    system.addFunction(curve("-x/2 + 3", MGraph::LessOrEqual, 0x0080FF));
    system.addVerticalLine(MVerticalLine(-3, 0x008000, 20, 10, MGraph::GreaterOrEqual));

    MGraph answer(-2, 8, -3, 3, 3, 4);
    MLinearEquation line;
    line.a = 1;
    line.b = 2;
    line.c = 4;
    answer.addLinearEquation(line);
    answer.addFunction(curve("1/(x - 3)", MGraph::Plain, 0x808080));
    answer.addPoint(point(4, 0));
    answer.setRedMode();

    MGraph* graphs[] = { &parabola, &system, &answer };
    const int margin = 360;
    int width = margin;
    int height = 0;
    for (MGraph* g : graphs) {
        const MLayoutBox box = g->measure();
        width += box.width() + margin;
        height = std::max(height, box.height());
    }
    height += 2 * margin;
    const double scale = 1.5;
    QImage image(int(width * scale / 15), int(height * scale / 15), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        MDrawContext context(&image);
        context.setTwipsMapping(0, scale);
        MIntPoint pen(margin, -margin);
        for (MGraph* g : graphs) {
            MLayoutBox box;
            g->layout(&box, &context, &pen, 0);
            pen.x += box.width() + margin;
        }
        context.end();
    }
    int top = 0, bottom = 0, left = 0, right = 0;
    imageInkMargins(image, top, bottom, left, right, 0xFFFFFFFFu);
    EXPECT_LT(top, image.height() / 4);
    EXPECT_LT(left, image.width() / 10);

    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("function-graphs.png")));
}
