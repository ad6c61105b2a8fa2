/*
 * Tests a generator of parallelogram area questions through its options dialog, its stored record,
 * its directions and the figures it draws. The central check reads a question back from its
 * picture: the grid lines give a frame, the frame turns polygon corners from twips into grid
 * squares, and the squares give the base, height, lean and an exact area. The signature, the
 * answer, the work drawings, the caption and the wrong choices are then compared with those
 * measures. The reading steps depend on each other in that order. They return an empty string on
 * success and otherwise a message naming the first mismatch.
 */
#include "core/drawing/MPoint.h"
#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "generators/area/MParallelogramsGridGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QPoint>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace parallelograms_grid_test {

using namespace zvtest;

namespace {

using Fields = ParallelogramsGridFields;

// Adds nothing to TopicTest; the separate type is needed because TEST_F takes the suite name from
// its fixture class.
class ParallelogramsGrid : public TopicTest
{
};

// The cast is unchecked, so it holds only while this generator's optionsDialog() returns an
// MParallelogramsGridOptions. Callers borrow the pointer and do not delete it.
MParallelogramsGridOptions* dialogOf(MParallelogramsGridGenerator& set)
{
    return static_cast<MParallelogramsGridOptions*>(set.optionsDialog());
}

// Puts the options in the order base, work, type, so that one EXPECT_EQ compares all three and
// prints them on a mismatch. The expected triples in these tests rely on that order.
std::array<int, 3> asArray(const Fields& f)
{
    return { f.baseOnBottom, f.showWork, f.parallelogramType };
}

// Works the dialog by clicking its controls, then reads both the widgets and d->fields, so a
// control that changes on screen without reaching the stored value is caught as well.
TEST_F(ParallelogramsGrid, DialogTextsDefaultsEnablingAndPresets)
{
    MParallelogramsGridGenerator set;
    MParallelogramsGridOptions* d = dialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Parallelograms, Understanding Area Formula"));
    // The defaults are base on the bottom, no work shown and the type that one moved triangle
    // turns into a rectangle; the three isChecked() tests further down expect the same from the
    // controls.
    EXPECT_EQ(asArray(d->fields), (std::array<int, 3> { 1, 0, 0 }));
    const struct
    {
        const char* name;
        const char* text;
    } texts[] = {
        { "radioButtonWorkAreaNone", "Instructions do not state \"show your work\"" },
        { "radioButtonWorkAreaDecompose", "Decompose parallelogram and move a triangle" },
        { "radioButtonWorkAreaEnclose", "Enclose parallelogram in rectangle, find smaller rectangle, and subtract" },
        { "radioButtonWorkAreaAny", "Any strategy" },
        { "checkBoxBaseOnBottom", "Base always on bottom" },
        { "radioButtonComplexityDecompose", "Decomposing and moving one triangle forms rectangle" },
        { "radioButtonComplexityEnclose", "Not easily decomposed" },
        { "radioButton_5", "Either" },
    };
    // Widgets are found by object name, so renaming one in the form means changing this table too.
    // The name is streamed so that a failure tells which row it was.
    for (const auto& t : texts)
        EXPECT_EQ(widget<QAbstractButton>(d, t.name)->text(), QString::fromUtf8(t.text)) << t.name;
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox")->title(), QStringLiteral("Show work"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_Complexity")->title(), QStringLiteral("Parallelogram type"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxBaseOnBottom")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWorkAreaNone")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityDecompose")->isChecked());

    auto* decompose = widget<QRadioButton>(d, "radioButtonWorkAreaDecompose");
    auto* none = widget<QRadioButton>(d, "radioButtonWorkAreaNone");
    // A type that cannot be decomposed takes the decompose work away and greys it out; going
    // back enables it without choosing it again. The other work choices stay for every type.
    for (const char* type : { "radioButtonComplexityEnclose", "radioButton_5" }) {
        // The decompose work can be clicked only while the type is decomposable, so the type is
        // chosen first.
        clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityDecompose"));
        clickIndicator(decompose);
        // Stops here if the click did not take; otherwise the later check that the choice was
        // cleared would pass without having tested anything.
        ASSERT_TRUE(decompose->isChecked());
        clickIndicator(widget<QRadioButton>(d, type));
        EXPECT_FALSE(decompose->isEnabled()) << type;
        EXPECT_FALSE(decompose->isChecked()) << type;
        EXPECT_TRUE(none->isChecked()) << type;
        // The stored value must follow the buttons: greying out the choice while leaving showWork
        // at 1 would keep a combination the rule forbids.
        EXPECT_EQ(d->fields.showWork, 0) << type;
        for (const char* other : { "radioButtonWorkAreaEnclose", "radioButtonWorkAreaAny" })
            EXPECT_TRUE(widget<QRadioButton>(d, other)->isEnabled()) << type << " " << other;
        clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityDecompose"));
        EXPECT_TRUE(decompose->isEnabled()) << type;
        EXPECT_FALSE(decompose->isChecked()) << type;
        EXPECT_TRUE(none->isChecked()) << type;
    }

    // Presets set the base and the type only: Easy keeps a decompose choice, Medium and Hard
    // clear it through the rule; the answer format survives them.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    // workBefore indexes the list of work buttons below, so it must stay within 0 to 3; expected
    // is in the order asArray() gives.
    struct Preset
    {
        const char* button;
        int workBefore;
        std::array<int, 3> expected;
    };
    // Medium sets type 1, so decompose work (1) falls back to 0 and gives { 1, 0, 1 }, while
    // enclose work (2) is allowed there and gives { 1, 2, 1 }.
    for (const Preset& p :
        { Preset { "easy", 1, { 1, 1, 0 } }, Preset { "medium", 1, { 1, 0, 1 } }, Preset { "hard", 1, { 0, 0, 2 } },
            Preset { "medium", 2, { 1, 2, 1 } }, Preset { "easy", 3, { 1, 3, 0 } } }) {
        // The row before may have left a type that greys out the decompose button, and a click on
        // a disabled button does nothing, so the type is reset before the work is chosen.
        clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityDecompose"));
        clickIndicator(widget<QRadioButton>(d,
            std::array<const char*, 4> { "radioButtonWorkAreaNone", "radioButtonWorkAreaDecompose",
                "radioButtonWorkAreaEnclose", "radioButtonWorkAreaAny" }[p.workBefore]));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(asArray(d->fields), p.expected) << p.button << " after work " << p.workBefore;
        EXPECT_EQ(widget<QCheckBox>(d, "checkBoxBaseOnBottom")->isChecked(), p.expected[0] != 0) << p.button;
        EXPECT_EQ(decompose->isEnabled(), p.expected[2] == 0) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << p.button;
    }

    // The generator takes the dialog's values over, and gives its own back.
    QTest::mouseClick(widget<QPushButton>(d, "hard"), Qt::LeftButton);
    set.optionsFromDialog();
    // Work 3 is left over from the last preset row, and Hard sets only base 0 and type 2, which
    // makes { 0, 3, 2 }.
    EXPECT_EQ(asArray(set.fields), (std::array<int, 3> { 0, 3, 2 }));
    EXPECT_TRUE(set.isMultipleChoice());
    // These values differ from what the dialog now shows in all three options, so the checks below
    // cannot pass on leftover widget states.
    set.fields = { 1, 2, 1 };
    set.optionsToDialog();
    d->updateData(false);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWorkAreaEnclose")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityEnclose")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxBaseOnBottom")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(ParallelogramsGrid, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    MParallelogramsGridGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 0, 2, 1 };
    // The base flag is one byte; the rest are 32-bit ints.
    const QByteArray tail = Bytes().i32(1).i32(1).u8(0).i32(2).i32(1);
    // The expected tail is 17 bytes: four 32-bit ints and the one-byte base flag. Its second int
    // is 1 because the set is multiple choice; the rows below store 0 there and expect free
    // response.
    const QByteArray record = storedRoundTrip(set, tail);
    // The rows below are built from this record, so there is no point in going on without one.
    ASSERT_FALSE(record.isEmpty());

    // Values no control can hold come back in range, a decompose work that the type forbids
    // falls back to none, and questions come.
    struct Row
    {
        QByteArray stored;
        std::array<int, 3> expected;
    };
    // In the first row 7 becomes 1, 9 comes down to 3 and -3 comes up to 0. In the third row each
    // number is in range, but work 1 is not allowed with type 1 and becomes 0; the fourth shows
    // that work 1 stays with type 0.
    const Row rows[] = {
        { Bytes().i32(1).i32(0).u8(7).i32(9).i32(-3), { 1, 3, 0 } },
        { Bytes().i32(1).i32(0).u8(1).i32(-1).i32(5), { 1, 0, 2 } },
        { Bytes().i32(1).i32(0).u8(0).i32(1).i32(1), { 0, 0, 1 } },
        { Bytes().i32(1).i32(0).u8(1).i32(1).i32(0), { 1, 1, 0 } },
    };
    for (const Row& r : rows) {
        // A new generator for each row keeps values loaded by one row from hiding a failure in the
        // next.
        MParallelogramsGridGenerator clamped;
        loadSet(clamped, withTail(record, tail.size(), r.stored));
        EXPECT_EQ(asArray(clamped.fields), r.expected) << toHex(r.stored);
        EXPECT_FALSE(clamped.isMultipleChoice());
        // The caller owns the question that makeQuestion() returns, hence the unique_ptr.
        std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
        EXPECT_TRUE(q);
    }

    expectNewerAndCutRecordsRefused<MParallelogramsGridGenerator>(record, tail);
}

TEST_F(ParallelogramsGrid, DirectionsAreTheSameWhateverTheOptions)
{
    MParallelogramsGridGenerator set;
    for (const Fields& f : { Fields { 1, 0, 0 }, Fields { 0, 2, 1 }, Fields { 0, 3, 2 } }) {
        set.fields = f;
        // The directions are set again after each change of fields, so the text compared is the
        // one made under those options.
        set.setDirections();
        EXPECT_STREQ(set.getDescription().data(), "Parallelograms, Understanding Area Formula");
        EXPECT_STREQ(set.directions().data(),
            "Find the area of each parallelogram.  Each square on the grid represents one square unit.");
    }
}

TEST_F(ParallelogramsGrid, UsualSpaceAfterAndAnAnsweredSheet)
{
    // A fixed seed gives the same figures on each run, so the saved picture can be compared from
    // run to run.
    zvSrand(768);
    MParallelogramsGridGenerator set;
    // Together the four forms cover the work values 0 to 3 and the three types.
    const QList<Fields> forms { { 1, 1, 0 }, { 0, 2, 2 }, { 0, 0, 1 }, { 1, 3, 0 } };
    expectUsualSpaceAndAnsweredSheet(set, forms, QStringLiteral("parallelograms-grid-answered.png"), 2);
}

// --- the correctness sweep: every answer worked again from the figure the question draws

constexpr double kGridSquareTwips = 280;

// A grid picture as the page shows it: its lower-left corner in twips, and the points of
// the grid (in squares from that corner) that the elements drawn over it pass through.
struct PgGridFrame
{
    // Both stay zero until pgReadGrid() succeeds, so points must not be looked up in the frame
    // before that.
    double left = 0, bottom = 0;

    // The grid point at p, or nothing when p is not on one.
    std::optional<QPoint> at(const MPoint& p) const
    {
        // y counts upward from the bottom edge. With the corner at (100, 50), the point (660, 330)
        // is 560 / 280 = 2 squares across and 280 / 280 = 1 up, so it becomes (2, 1).
        const double x = (p.x - left) / kGridSquareTwips, y = (p.y - bottom) / kGridSquareTwips;
        // The tolerance is a millionth of a square, enough for floating-point error but not for a
        // misplaced corner. The range is not checked: a point beyond the grid still comes back,
        // below 0 or above 10.
        if (std::abs(x - std::round(x)) > 1e-6 || std::abs(y - std::round(y)) > 1e-6)
            return std::nullopt;
        return QPoint(int(std::lround(x)), int(std::lround(y)));
    }
};

// The grid's frame, when it is a 10 by 10 grid of 280-twip squares, read from its lines' own
// end points (whole-twip bounds would round a mirrored line's -0.0000001 the other way).
QString pgReadGrid(const MShape& grid, PgGridFrame& frame)
{
    if (grid.name != CString("Shape Grid"))
        return QStringLiteral("a figure named '%1' for the grid").arg(grid.name.ToQString());
    int lines = 0;
    // The starting values lie beyond any page coordinate, so the first line replaces them. With no
    // lines at all, the count test below returns before they are used.
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    for (int i = 0; i < int(grid.elements.GetCount()); ++i) {
        auto* line = dynamic_cast<const MSimpleLineSegment*>(grid.elementAt(i));
        // Grid 1 also holds the parallelogram's polygons, which must not count as grid lines or
        // widen the bounds.
        if (!line)
            continue;
        ++lines;
        for (const MPoint& p : { line->startPoint, line->endPoint }) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    }
    // Ten squares each way need 11 lines in each direction, 22 in all.
    if (lines != 22)
        return QStringLiteral("%1 grid lines").arg(lines);
    // Ten squares of 280 twips make 2800. The frame is written only after this test, so a refused
    // grid leaves the caller's frame as it was.
    if (std::abs(right - left - 2800) > 1e-6 || std::abs(top - bottom - 2800) > 1e-6)
        return QStringLiteral("grid of %1 by %2 twips").arg(right - left).arg(top - bottom);
    frame = { left, bottom };
    return {};
}

// Converts a list of twip points to grid points and stops at the first one off the grid. After a
// failure, out holds only the points before it, so callers must test the message before using the
// list.
QString pgPoints(const MPointList& points, const PgGridFrame& frame, QList<QPoint>& out)
{
    out.clear();
    for (int i = 0; i < points.count(); ++i) {
        MPoint p;
        points.get(i, p);
        const std::optional<QPoint> g = frame.at(p);
        if (!g)
            return QStringLiteral("a vertex off the grid points");
        out << *g;
    }
    return {};
}

// Adds the cross products of neighbouring corners, which gives twice the signed area; the absolute
// value makes the direction of travel irrelevant. Whole numbers keep it exact. For (1,1), (5,1),
// (7,4), (3,4) the terms are -4, 13, 16 and -1, so 24 / 2 = 12, which is base 4 times height 3.
ExactRational pgShoelace(const QList<QPoint>& v)
{
    qint64 twice = 0;
    for (int i = 0; i < v.size(); ++i) {
        const QPoint& a = v[i];
        const QPoint& b = v[(i + 1) % v.size()];
        twice += qint64(a.x()) * b.y() - qint64(b.x()) * a.y();
    }
    return ExactRational(std::abs(twice), 2);
}

// Takes copies because it sorts them. Sorting makes the starting corner and the direction
// irrelevant, and a repeated corner still counts, since the lists must match in length and
// content.
bool pgSameCorners(QList<QPoint> a, QList<QPoint> b)
{
    const auto less = [](const QPoint& p, const QPoint& q) { return p.x() != q.x() ? p.x() < q.x() : p.y() < q.y(); };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    return a == b;
}

// An upright rectangle of grid points: its corners' bounds, or nothing.
std::optional<QRect> pgUprightRectangle(const QList<QPoint>& v)
{
    if (v.size() != 4)
        return std::nullopt;
    int x0 = v[0].x(), x1 = x0, y0 = v[0].y(), y1 = y0;
    for (const QPoint& p : v) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    // A box with no width or height is refused first; then the four points must be exactly the
    // four corners of their bounds, which rules out slanted figures.
    if (x0 == x1 || y0 == y1 || !pgSameCorners(v, { { x0, y0 }, { x0, y1 }, { x1, y1 }, { x1, y0 } }))
        return std::nullopt;
    // QRect counts its right and bottom edges as inside, so 1 is taken off: corners from x = 2 to
    // x = 6 give left() 2, right() 5 and width() 4. Code that needs the far edge must add the 1
    // back. As y grows upward here, top() is the lower edge on the page.
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

// The measures of the drawn parallelogram as the question set names them: lower-left corner
// (u, y0), base b, height h and the lean s of the top to the right, once a turn that stood the
// base up and a mirror top to bottom are undone.
struct PgMeasures
{
    // With the turn and mirror undone, the corners are (u, y0), (u + b, y0), (u + s + b, y0 + h)
    // and (u + s, y0 + h).
    int u = 0, y0 = 0, b = 0, h = 0, s = 0;
    bool standing = false; // the base is vertical on the page
};

// Takes the corners by value because it turns and mirrors them while measuring; the caller's list
// keeps the positions on the page.
QString pgMeasure(QList<QPoint> v, PgMeasures& m)
{
    // Opposite corners of a parallelogram have equal sums, as its diagonals share a midpoint. This
    // needs the corners in order round the figure.
    if (v.size() != 4 || v[0] + v[2] != v[1] + v[3])
        return QStringLiteral("not a parallelogram");
    // The list may start at any corner, so the level sides can be either pair of opposite sides.
    // The lambda reads v by reference, so calling it again after the turn tests the turned
    // corners.
    const auto horizontalPair = [&] {
        return (v[0].y() == v[1].y() && v[2].y() == v[3].y()) || (v[1].y() == v[2].y() && v[3].y() == v[0].y());
    };
    m.standing = !horizontalPair();
    // Swapping x and y lays a standing base flat, so one set of formulas serves both positions.
    if (m.standing) {
        for (QPoint& p : v)
            p = QPoint(p.y(), p.x());
        if (!horizontalPair())
            return QStringLiteral("no side lies along a grid line");
    }
    // Finds the leftmost corner on a row. The starting value 1000 is far beyond the grid's 0 to
    // 10, so a corner on that row replaces it.
    const auto leftOf = [&](int y) {
        int x = 1000;
        for (const QPoint& p : v)
            x = p.y() == y ? std::min(x, p.x()) : x;
        return x;
    };
    int low = std::min({ v[0].y(), v[1].y(), v[2].y(), v[3].y() });
    int high = std::max({ v[0].y(), v[1].y(), v[2].y(), v[3].y() });
    // Leaning left means it was mirrored top to bottom: mirror it back.
    if (leftOf(high) < leftOf(low)) {
        for (QPoint& p : v)
            p.setY(10 - p.y());
        // Mirroring also exchanges the rows. With low 2 and high 5 the corners move to 8 and 5;
        // the swap gives 5 and 2, and taking each from 10 gives low 5 and high 8.
        std::swap(low, high);
        low = 10 - low;
        high = 10 - high;
    }
    // For example, (3,2), (7,2), (5,5), (1,5) leans left and is mirrored to (3,8), (7,8), (5,5),
    // (1,5), which gives u = 1, y0 = 5, h = 3, s = 2 and b = 4.
    m.u = leftOf(low);
    m.y0 = low;
    m.h = high - low;
    m.s = leftOf(high) - m.u;
    int right = m.u;
    for (const QPoint& p : v)
        right = p.y() == low ? std::max(right, p.x()) : right;
    m.b = right - m.u;
    return {};
}

// Every primitive of the figure, at any depth.
void pgPrimitives(const MShape& shape, QList<const MGeometryElement*>& out)
{
    for (int i = 0; i < int(shape.elements.GetCount()); ++i) {
        const MGeometryElement* e = shape.elementAt(i);
        // Nested shapes are opened instead of listed. The list is never cleared, so the recursive
        // calls add to the same one; the pointers stay owned by the shape.
        if (auto* sub = dynamic_cast<const MShape*>(e))
            pgPrimitives(*sub, out);
        else
            out << e;
    }
}

// The polygons (filled or not) and polylines of a drawing, as grid points of the frame.
struct PgDrawing
{
    // Outlines are closed polygons, while dashedLines holds open polylines; there is no list for
    // solid polylines because the reader refuses them.
    QList<QList<QPoint>> dashedOutlines, solidOutlines, fills, dashedLines;
};

QString pgReadDrawing(const MShape& drawing, const PgGridFrame& frame, PgDrawing& out)
{
    for (int i = 0; i < int(drawing.elements.GetCount()); ++i) {
        const MGeometryElement* e = drawing.elementAt(i);
        // Only the low four bits decide the dash, so other style bits do not affect the sorting.
        const bool dashed = (e->style.styleBits & 0xF) == 1;
        QList<QPoint> points;
        if (auto* polygon = dynamic_cast<const MSimplePolygon*>(e)) {
            if (QString bad = pgPoints(polygon->points, frame, points); !bad.isEmpty())
                return bad;
            if (polygon->filled) {
                // Alpha 64 of 255 is about a quarter opaque, so the grid shows through, and width
                // 0 leaves the edge to a separate outline polygon.
                if (e->style.color.alpha() != 64 || e->style.width != 0)
                    return QStringLiteral("a fill that is not see-through");
                out.fills << points;
            } else {
                if (e->style.width != 20)
                    return QStringLiteral("a work line %1 twips wide").arg(e->style.width);
                (dashed ? out.dashedOutlines : out.solidOutlines) << points;
            }
        } else if (auto* line = dynamic_cast<const MSimplePolyLine*>(e)) {
            if (QString bad = pgPoints(line->points, frame, points); !bad.isEmpty())
                return bad;
            if (!dashed)
                return QStringLiteral("a solid polyline");
            out.dashedLines << points;
        } else {
            // Unknown elements fail instead of being skipped, so a new kind of mark in the work
            // must be handled here first.
            return QStringLiteral("an unexpected element in the work");
        }
    }
    return {};
}

// "rectangle area = 4 × 3 = 12" and the like: the numbers in order.
QList<qint64> pgNumbersOf(const QString& line)
{
    // Matches runs of digits only, so the minus in a subtraction is not read as a sign: "20 - 8 =
    // 12" gives 20, 8 and 12.
    static const QRegularExpression number(QStringLiteral("\\d+"));
    QList<qint64> numbers;
    for (auto it = number.globalMatch(line); it.hasNext();)
        numbers << it.next().captured(0).toLongLong();
    return numbers;
}

QStringList pgCaptionLines(MLabel& caption)
{
    QStringList lines;
    MMathList& content = caption.content();
    // An empty caption gives an empty list, which the any-strategy check relies on.
    if (content.isEmpty())
        return lines;
    // Backticks are removed and runs of spaces reduced to one, so lines can be compared by their
    // opening words.
    for (int i = 0; i < content.lineCount(); ++i)
        lines << content.line(i)->toInputText().ToQString().remove(QLatin1Char('`')).simplified();
    return lines;
}

// The work the key shows, checked against the parallelogram read from grid 1.
QString pgCheckWork(const Fields& f, MExpQuestion& q, const PgMeasures& m, const QList<QPoint>& outline,
    const ExactRational& area, const PgGridFrame& frame1)
{
    // The caller has already made sure that the work figure exists; the answer figure may be null,
    // and must be when no work is asked for.
    MShape* work = q.workShape();
    MShape* answer = q.answerShape();
    if (f.showWork == 0)
        return answer ? QStringLiteral("an answer figure without work") : QString();
    if (!answer || work->elements.GetCount() != 2 || answer->elements.GetCount() != 3)
        return QStringLiteral("the work and answer figures are not two grids and two drawings with a caption");
    PgGridFrame frame2;
    auto* grid2 = dynamic_cast<MShape*>(work->elementAt(1));
    if (!grid2)
        return QStringLiteral("no second grid");
    if (QString bad = pgReadGrid(*grid2, frame2); !bad.isEmpty())
        return QStringLiteral("grid 2: ") + bad;
    // pgReadGrid() has already found 22 lines, so a total of 22 elements leaves room for nothing
    // else.
    if (grid2->elements.GetCount() != 22)
        return QStringLiteral("grid 2 is not blank");
    // Taking grid 1's 2800-twip width from the distance between the left edges leaves the space
    // between the grids, which must be 200 to 201 twips.
    const double gap = frame2.left - frame1.left - 2800;
    if (std::abs(frame2.bottom - frame1.bottom) > 1e-6 || gap < 200 || gap > 201 + 1e-6)
        return QStringLiteral("grid 2 is %1 twips beside grid 1").arg(gap);

    QList<const MGeometryElement*> primitives;
    pgPrimitives(*answer, primitives);
    for (const MGeometryElement* e : primitives) {
        // The packed colour keeps red in its low byte, so 255 is pure red here and 0xFF0000 is the
        // blue tested on the question's figure.
        if (e->style.packedColor() != 255)
            return QStringLiteral("answer ink that is not red");
    }
    auto* d1 = dynamic_cast<MShape*>(answer->elementAt(0));
    auto* d2 = dynamic_cast<MShape*>(answer->elementAt(1));
    auto* caption = dynamic_cast<MLabel*>(answer->elementAt(2));
    if (!d1 || !d2 || !caption)
        return QStringLiteral("the answer figure's parts");
    // Each drawing is read against its own grid's frame. That puts both in the same square
    // coordinates, so marks on grid 2 can be compared directly with the outline from grid 1.
    PgDrawing w1, w2;
    if (QString bad = pgReadDrawing(*d1, frame1, w1); !bad.isEmpty())
        return QStringLiteral("drawing 1: ") + bad;
    if (QString bad = pgReadDrawing(*d2, frame2, w2); !bad.isEmpty())
        return QStringLiteral("drawing 2: ") + bad;
    const QStringList lines = pgCaptionLines(*caption);
    int left, right, bottom, top;
    work->getBounds(MIntPoint(0, 0), left, right, bottom, top, 1);
    // The caption starts 144 twips, a tenth of an inch, in from the left edge and below the bottom
    // of the two grids.
    if (caption->position.x != left + 144 || caption->position.y != bottom - 144)
        return QStringLiteral("the caption is not under the grids");

    // A product line names base and height, the height first when the base stands up.
    const auto product = [&](const QString& line, const char* name, qint64 along, qint64 across) -> QString {
        // With base 4 and height 3, a lying figure must say 4 × 3 = 12 and a standing one 3 × 4 =
        // 12. The multiplication itself is checked too.
        const QList<qint64> n = pgNumbersOf(line);
        if (!line.startsWith(QLatin1String(name)) || n.size() != 3 || n[0] * n[1] != n[2])
            return QStringLiteral("line '%1'").arg(line);
        const bool heightFirst = n[0] == across && n[1] == along;
        const bool baseFirst = n[0] == along && n[1] == across;
        if (!(m.standing ? heightFirst : baseFirst))
            return QStringLiteral("factors in '%1' for a %2 base").arg(line, m.standing ? "standing" : "lying");
        return {};
    };

    // Any strategy keeps the two grids and the three answer parts, but the parts must be empty,
    // leaving the second grid free for the student's own work.
    if (f.showWork == 3) {
        if (d1->elements.GetCount() || d2->elements.GetCount() || !lines.isEmpty())
            return QStringLiteral("any strategy shows work");
        return {};
    }
    if (f.showWork == 1) {
        // The moved triangle leaves a rectangle of the same area over the parallelogram's outline.
        if (!w1.dashedOutlines.isEmpty() || !w1.fills.isEmpty() || w2.dashedOutlines.size() != 1 || w2.fills.size() != 1
            || w2.solidOutlines.size() != 1 || !w2.dashedLines.isEmpty())
            return QStringLiteral("the decompose drawing's parts");
        if (!pgSameCorners(w2.dashedOutlines[0], outline))
            return QStringLiteral("the dashed outline is not the parallelogram");
        // The fill and the solid outline must be the same upright rectangle, and its area is
        // worked out from its corners, not taken from the caption.
        const std::optional<QRect> rect = pgUprightRectangle(w2.fills[0]);
        if (!rect || !pgSameCorners(w2.solidOutlines[0], w2.fills[0]) || !(pgShoelace(w2.fills[0]) == area))
            return QStringLiteral("the rectangle formed does not have the parallelogram's area");
        if (lines.size() != 2)
            return QStringLiteral("%1 work lines").arg(lines.size());
        if (QString bad = product(lines[0], "rectangle area", m.b, m.h); !bad.isEmpty())
            return bad;
        // The closing line may hold just one number, the area; an extra factor or a repeated
        // product fails.
        const QList<qint64> last = pgNumbersOf(lines[1]);
        if (!lines[1].startsWith(QLatin1String("parallelogram area = rectangle area ="))
            || last != QList<qint64> { area.num })
            return QStringLiteral("line '%1'").arg(lines[1]);
        return {};
    }
    // Enclose and subtract: the big rectangle holds the parallelogram, the small one is the two
    // triangles left over, put together.
    if (w1.dashedOutlines.size() != 1 || !w1.fills.isEmpty() || w2.dashedOutlines.size() != 1 || !w2.fills.isEmpty()
        || w2.dashedLines.size() != 1)
        return QStringLiteral("the enclose drawing's parts");
    const std::optional<QRect> big = pgUprightRectangle(w1.dashedOutlines[0]);
    const std::optional<QRect> small = pgUprightRectangle(w2.dashedOutlines[0]);
    if (!big || !small)
        return QStringLiteral("the enclosing rectangles are not upright");
    // The 1 added to right() and bottom() brings back the true far edges, so a corner lying on the
    // rectangle's border counts as enclosed.
    for (const QPoint& p : outline) {
        if (p.x() < big->left() || p.x() > big->right() + 1 || p.y() < big->top() || p.y() > big->bottom() + 1)
            return QStringLiteral("the big rectangle does not enclose the parallelogram");
    }
    const ExactRational bigArea = pgShoelace(w1.dashedOutlines[0]);
    const ExactRational smallArea = pgShoelace(w2.dashedOutlines[0]);
    // With base 3, lean 2 and height 4 the big rectangle is 5 × 4 = 20 and the small one 2 × 4 =
    // 8, leaving 12, which is 3 × 4.
    if (!(bigArea - smallArea == area))
        return QStringLiteral("big %1 - small %2 is not the area").arg(bigArea.text(), smallArea.text());
    // The dashed line is where the two triangles meet. Either diagonal is accepted, since its
    // direction depends on how the figure was mirrored or turned.
    const QList<QPoint>& diagonal = w2.dashedLines[0];
    const bool rising = diagonal.size() == 2
        && pgSameCorners({ diagonal[0], diagonal[1] },
            { QPoint(small->left(), small->top()), QPoint(small->right() + 1, small->bottom() + 1) });
    const bool falling = diagonal.size() == 2
        && pgSameCorners({ diagonal[0], diagonal[1] },
            { QPoint(small->left(), small->bottom() + 1), QPoint(small->right() + 1, small->top()) });
    if (!rising && !falling)
        return QStringLiteral("the small rectangle's diagonal");
    if (lines.size() != 3)
        return QStringLiteral("%1 work lines").arg(lines.size());
    // The enclosing rectangle is as long as the base and lean together; the small one, made of the
    // two triangles, is as long as the lean alone.
    if (QString bad = product(lines[0], "big rectangle area", m.s + m.b, m.h); !bad.isEmpty())
        return bad;
    if (QString bad = product(lines[1], "small rectangle area", m.s, m.h); !bad.isEmpty())
        return bad;
    // product() compares the lines with the measures; this ties them to the rectangles really
    // drawn as well. value(2) gives 0 if a number is absent, which then fails the comparison.
    if (pgNumbersOf(lines[0]).value(2) != bigArea.num || pgNumbersOf(lines[1]).value(2) != smallArea.num)
        return QStringLiteral("the rectangle lines do not match the drawing");
    const QList<qint64> last = pgNumbersOf(lines[2]);
    if (!lines[2].startsWith(QLatin1String("parallelogram area ="))
        || last != QList<qint64> { bigArea.num, smallArea.num, area.num })
        return QStringLiteral("line '%1'").arg(lines[2]);
    return {};
}

// "24 units²": the number of a choice.
std::optional<qint64> pgChoiceUnits(MExpQuestion& q, int i)
{
    // The pattern is anchored at both ends, so a missing unit, a sign or a decimal gives nothing
    // instead of a partly read number.
    static const QRegularExpression form(QStringLiteral("^(\\d+) units²$"));
    const QRegularExpressionMatch match = form.match(q.choice(i).toInputText().ToQString().simplified());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

// Runs the whole check on one question and returns at the first mismatch. The figure is measured
// before the signature, answer and work are looked at, because those are judged by the measures.
QString pgCheckQuestion(const Fields& f, MExpQuestion& q)
{
    // The directions carry the wording, so the question itself must have no text.
    if (!q.getQuestion().toInputText().ToQString().trimmed().isEmpty())
        return QStringLiteral("a question text");
    if (!q.alwaysShowWorkShape() || !q.stillShowAnswerWithWorkShape())
        return QStringLiteral("the figure flags");
    MShape* work = q.workShape();
    if (!work)
        return QStringLiteral("no figure");
    // Without work the figure is the grid itself; with work it is a shape whose first element is
    // that grid.
    auto* grid1 = f.showWork == 0 ? work : dynamic_cast<MShape*>(work->elementAt(0));
    PgGridFrame frame;
    if (!grid1)
        return QStringLiteral("no grid");
    if (QString bad = pgReadGrid(*grid1, frame); !bad.isEmpty())
        return bad;

    // The blue outline over its see-through shading.
    const MSimplePolygon* outline = nullptr;
    const MSimplePolygon* shading = nullptr;
    for (int i = 0; i < int(grid1->elements.GetCount()); ++i) {
        if (auto* p = dynamic_cast<const MSimplePolygon*>(grid1->elementAt(i)))
            (p->filled ? shading : outline) = p;
    }
    if (!outline || !shading || outline->style.packedColor() != 0xFF0000 || shading->style.packedColor() != 0xFF0000
        || shading->style.color.alpha() != 64 || outline->style.color.alpha() != 255 || outline->style.width != 20)
        return QStringLiteral("the blue parallelogram");
    QList<QPoint> corners, shaded;
    if (QString bad = pgPoints(outline->points, frame, corners); !bad.isEmpty())
        return bad;
    if (QString bad = pgPoints(shading->points, frame, shaded); !bad.isEmpty() || !pgSameCorners(corners, shaded))
        return QStringLiteral("the shading is not the parallelogram");
    // The border test below uses the measures after turning and mirroring. That is sound because
    // swapping x and y, or taking y from 10, maps the band from 1 to 9 onto itself.
    PgMeasures m;
    if (QString bad = pgMeasure(corners, m); !bad.isEmpty())
        return bad;
    if (f.baseOnBottom && m.standing)
        return QStringLiteral("a standing base while the base stays on the bottom");
    // A square free on every side, and the lean the type asks for.
    if (m.u < 1 || m.y0 < 1 || m.u + m.s + m.b > 9 || m.y0 + m.h > 9 || m.s < 1)
        return QStringLiteral("the figure reaches the grid's border");
    // With base 3, a lean of 3 still belongs to type 0 and a lean of 4 to type 1. Type 2 allows
    // both, so it has no test.
    if ((f.parallelogramType == 0 && m.s > m.b) || (f.parallelogramType == 1 && m.s <= m.b))
        return QStringLiteral("lean %1 for base %2 in type %3").arg(m.s).arg(m.b).arg(f.parallelogramType);

    // The upper limit follows from the border and the lean: the base is at most 9 - 1 - 1 = 7 and
    // the height at most 9 - 1 = 8, so the area is at most 56.
    const ExactRational area = pgShoelace(corners);
    if (!area.whole() || area.num < 7 || area.num > 56)
        return QStringLiteral("area %1").arg(area.text());
    // The signature holds the measures after turning and mirroring, so a flipped or turned copy of
    // a figure has the same signature as the original.
    const auto& sig = q.signature();
    if (sig.size() != 7 || sig[0] != 768 || sig[1] != m.u || sig[2] != m.y0 || sig[3] != m.b || sig[4] != m.h
        || sig[5] != m.s || sig[6] != 0)
        return QStringLiteral("the signature does not name the figure");

    const std::optional<qint64> answer = pgChoiceUnits(q, q.answerIndex());
    if (!answer || *answer != area.num)
        return QStringLiteral("answer '%1' for area %2")
            .arg(q.choice(q.answerIndex()).toInputText().ToQString(), area.text());
    if (QString bad = pgCheckWork(f, q, m, corners, area, frame); !bad.isEmpty())
        return bad;

    // A question with a single choice has no wrong answers to examine.
    if (q.choiceCount() > 1) {
        if (QString distinct = choicesDistinct(q, q.choiceCount()); !distinct.isEmpty())
            return distinct;
        for (int i = 0; i < q.choiceCount(); ++i) {
            if (i == q.answerIndex())
                continue;
            // Wrong choices lie from 6 below the area to 4 above it, stay over 6, and may not be
            // the area or one less. For area 12 that allows 7 to 10 and 13 to 16.
            const std::optional<qint64> wrong = pgChoiceUnits(q, i);
            if (!wrong || *wrong == area.num || *wrong <= 6 || *wrong == area.num - 1 || *wrong < area.num - 6
                || *wrong > area.num + 4)
                return QStringLiteral("wrong choice '%1' for area %2")
                    .arg(q.choice(i).toInputText().ToQString(), area.text());
        }
    }
    return {};
}

TEST_F(ParallelogramsGrid, SweepAnswersAndWorkFromTheDrawnFigure)
{
    MParallelogramsGridGenerator set;
    // Every combination the dialog allows: twelve, the rule folding decompose work away from
    // the other types.
    QList<Fields> combos;
    // Clamping makes some combinations equal: { 0, 1, 1 } becomes { 0, 0, 1 }, which the loop
    // already added at work 0. This set keeps such a form from being swept twice.
    QSet<QList<int>> taken;
    for (int base : { 1, 0 })
        for (int work = 0; work <= 3; ++work)
            for (int type = 0; type <= 2; ++type) {
                Fields f { base, work, type };
                // clamp() changes f in place, so the key below must be built after it.
                kParallelogramsGridTable.clamp(f);
                if (!taken.contains({ f.baseOnBottom, f.showWork, f.parallelogramType })) {
                    taken.insert({ f.baseOnBottom, f.showWork, f.parallelogramType });
                    combos << f;
                }
            }
    sweepQuestions<MParallelogramsGridGenerator, Fields>(set, combos, 768, pgCheckQuestion);
}

// Both orientations turn up once the base may stand, and a set's questions never share a
// signature: the framework turns a repeat of the same figure down, flipped or turned.
TEST_F(ParallelogramsGrid, StandingBasesAndDistinctQuestionsInASet)
{
    // The fixed seed makes the 40 draws repeatable, so finding both orientations does not depend
    // on luck from run to run.
    zvSrand(7);
    MParallelogramsGridGenerator set;
    set.fields = { 0, 2, 2 };
    QSet<bool> standing;
    for (int i = 0; i < 40; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        PgGridFrame frame;
        // Work 2 is set, so the figure holds two grids and the first element is the one with the
        // parallelogram.
        auto* grid = dynamic_cast<MShape*>(q->workShape()->elementAt(0));
        ASSERT_TRUE(grid && pgReadGrid(*grid, frame).isEmpty());
        for (int k = 0; k < int(grid->elements.GetCount()); ++k) {
            auto* p = dynamic_cast<MSimplePolygon*>(grid->elementAt(k));
            QList<QPoint> corners;
            PgMeasures m;
            // The order of the conditions matters: pgPoints() fills the corners that pgMeasure()
            // reads. The filled polygon is passed over because it repeats the outline's corners.
            if (p && !p->filled && pgPoints(p->points, frame, corners).isEmpty() && pgMeasure(corners, m).isEmpty())
                standing.insert(m.standing);
        }
    }
    EXPECT_EQ(standing, (QSet<bool> { false, true }));

    // A set of figures that lean past their base (few fit the grid) fills with no repeats.
    set.fields = { 1, 0, 1 };
    // The lean must exceed the base and both must fit in 8 squares, so the base is at most 3,
    // which makes repeats likely without a check.
    QSet<QList<qint32>> signatures;
    for (int i = 0; i < 30; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr) << i;
        // The signature is copied while the question is still held here, before it is handed over.
        const QList<qint32> sig(q->signature().begin(), q->signature().end());
        ASSERT_EQ(set.acceptQuestion(q.get()), 1) << i;
        // The set keeps the question once it is accepted, so the unique_ptr lets go to avoid a
        // second delete. If the assertion above fails, the test returns and the unique_ptr still
        // frees it.
        q.release();
        signatures.insert(sig);
    }
    EXPECT_EQ(signatures.size(), 30);
}

} // namespace

} // namespace parallelograms_grid_test
