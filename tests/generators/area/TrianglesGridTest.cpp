/*
 * Tests the triangles-on-a-grid generator through its options dialog, its stored record, its
 * directions and the figures of the questions it makes. The figure checks work from the drawing
 * back: the grid lines give the origin, the origin turns each drawn point into whole squares, and
 * the area comes from those points before the answer, the wrong choices and the key's caption are
 * held against it. The question's signature serves as a second witness, since placing its triangle
 * on the grid must give the one drawn. Most of the reading and checking helpers return an empty
 * string on success and otherwise a text describing the first mismatch.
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
#include "generators/area/MTrianglesGridGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace triangles_grid_test {

using namespace zvtest;

namespace {

using Fields = TrianglesGridFields;

class TrianglesGrid : public TopicTest
{
};

// The cast is unchecked, so it holds only while optionsDialog() gives this generator's own dialog
// type.
MTrianglesGridOptions* tgDialogOf(MTrianglesGridGenerator& set)
{
    return static_cast<MTrianglesGridOptions*>(set.optionsDialog());
}

// Puts the fields in the order used by the brace lists in these tests, so {1, 0, 1, 3} reads:
// integer answers, base free, strategy 1, triangle type 3.
std::array<int, 4> tgArray(const Fields& f) { return { f.integerAnswers, f.baseOnBottom, f.work, f.triangleType }; }

TEST_F(TrianglesGrid, DialogTextsPresetsEnclosingRuleAndExchange)
{
    MTrianglesGridGenerator set;
    MTrianglesGridOptions* d = tgDialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Triangles, Understanding Area Formula"));
    EXPECT_EQ(tgArray(d->fields), (std::array<int, 4> { 1, 1, 0, 0 }));
    struct Caption
    {
        const char* name;
        const char* text;
    };
    for (const Caption& c : { Caption { "groupBox", "Answer key strategy" }, Caption { "groupBox_Complexity", "Triangle type" },
             Caption { "groupBox_Options", "Options" } })
        EXPECT_EQ(widget<QGroupBox>(d, c.name)->title(), QLatin1String(c.text)) << c.name;
    for (const Caption& c : { Caption { "radioButtonWorkNone", "Any strategy" },
             Caption { "radioButtonWorkCopy", "Copy, rotate, and attach the triangle" },
             Caption { "radioButtonWorkEnclose", "Enclose the triangle in rectangles" },
             Caption { "radioButtonTriangleTypeRight", "Right triangle" },
             Caption { "radioButtonTriangleTypeOppositeVertexOverBase", "Opposite vertex is over base" },
             Caption { "radioButtonTriangleTypeOppositeVertexNotOverBase", "Opposite vertex is not over base" },
             Caption { "radioButtonTriangleTypeAny", "Any" } })
        EXPECT_EQ(widget<QRadioButton>(d, c.name)->text(), QLatin1String(c.text)) << c.name;
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxIntegerAnswers")->text(), QStringLiteral("Integer answers only"));
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxBaseOnBottom")->text(), QStringLiteral("Base always on bottom"));
    // The widgets must agree with the field values 1, 1, 0, 0 checked above.
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxIntegerAnswers")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxBaseOnBottom")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWorkNone")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonTriangleTypeRight")->isChecked());

    // Enclosing needs the foot of the altitude on the base: a type that may put the vertex
    // beside the base takes the choice back to any strategy and offers it no more, until a
    // type with the vertex over the base comes back.
    auto* enclose = widget<QRadioButton>(d, "radioButtonWorkEnclose");
    auto* anyStrategy = widget<QRadioButton>(d, "radioButtonWorkNone");
    // Choosing enclosing first gives the coming type change something to take back: without it the
    // strategy would be 0 from the start and the reset would go unnoticed.
    clickIndicator(enclose);
    ASSERT_EQ(d->fields.work, 2);
    struct Step
    {
        const char* type;
        bool encloseOffered;
    };
    // The types alternate between ones that withdraw enclosing and ones that offer it, so each
    // click crosses the rule's border: off, on, off, on.
    for (const Step& s : { Step { "radioButtonTriangleTypeOppositeVertexNotOverBase", false },
             Step { "radioButtonTriangleTypeOppositeVertexOverBase", true }, Step { "radioButtonTriangleTypeAny", false },
             Step { "radioButtonTriangleTypeRight", true } }) {
        clickIndicator(widget<QRadioButton>(d, s.type));
        EXPECT_EQ(enclose->isEnabled(), s.encloseOffered) << s.type;
        // Taken back, the choice stays with any strategy until the teacher makes it again.
        EXPECT_TRUE(anyStrategy->isChecked()) << s.type;
        EXPECT_EQ(d->fields.work, 0) << s.type;
        // Choosing it again here arms the next withdrawing step, and after the last step leaves
        // strategy 2 in place for the presets below.
        if (s.encloseOffered) {
            clickIndicator(enclose);
            EXPECT_TRUE(enclose->isChecked()) << s.type;
            EXPECT_EQ(d->fields.work, 2) << s.type;
        }
    }

    // The presets set the three fields and leave the strategy; Hard's any type drops enclosing.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    // Unticks integer answers, so that the 1 expected in first place after Medium shows the preset
    // setting it and not a leftover value.
    clickIndicator(widget<QCheckBox>(d, "checkBoxIntegerAnswers"));
    clickIndicator(enclose);
    struct Preset
    {
        const char* button;
        std::array<int, 4> expected;
    };
    // Hard comes last because its type 3 drops enclosing; run earlier, it would leave strategy 0
    // and the 2 expected after Medium and Easy could not show that they keep the strategy.
    for (const Preset& p : { Preset { "medium", { 1, 1, 2, 1 } }, Preset { "easy", { 1, 1, 2, 0 } },
             Preset { "hard", { 1, 0, 0, 3 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(tgArray(d->fields), p.expected) << p.button;
        EXPECT_EQ(widget<QCheckBox>(d, "checkBoxBaseOnBottom")->isChecked(), p.expected[1] != 0) << p.button;
        EXPECT_EQ(enclose->isEnabled(), p.expected[3] < 2) << p.button;
    }
    // The presets leave the question type alone: multiple choice, clicked before them, is still
    // checked.
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonTriangleTypeAny")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());

    // The generator takes the dialog's values over, and gives its own back.
    clickIndicator(widget<QRadioButton>(d, "radioButtonWorkCopy"));
    // Hard left 1, 0 and type 3, and the click just above made the strategy 1, which gives the {1,
    // 0, 1, 3} expected in the generator.
    set.optionsFromDialog();
    EXPECT_EQ(tgArray(set.fields), (std::array<int, 4> { 1, 0, 1, 3 }));
    EXPECT_TRUE(set.isMultipleChoice());
    // Now the other way, with values that differ from the dialog's in all four places. Enclosing
    // was withdrawn under type 3, so finding it enabled afterwards shows that the rule was applied
    // again for type 1, not just the buttons checked.
    set.fields = { 0, 1, 2, 1 };
    set.optionsToDialog();
    d->updateData(false);
    d->optionsChanged();
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxIntegerAnswers")->isChecked());
    EXPECT_TRUE(enclose->isChecked());
    EXPECT_TRUE(enclose->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonTriangleTypeOppositeVertexOverBase")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(TrianglesGrid, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    MTrianglesGridGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 0, 1, 2, 1 };
    // Schema, question type, the two check boxes as one byte each, then the two radio groups.
    const QByteArray tail = Bytes().i32(1).i32(1).u8(0).u8(1).i32(2).i32(1);
    // The tail is 18 bytes: two 32-bit numbers, two single bytes and two more 32-bit numbers. The
    // rows below keep this layout and length, so they can stand in its place in the same record.
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Row
    {
        QByteArray stored;
        // Expected fields in tgArray order.
        std::array<int, 4> loaded;
    };
    // Any nonzero byte is a ticked box; out-of-range radios come back in range, and a file
    // asking to enclose a triangle whose vertex may lie beside the base gets any strategy.
    for (const Row& r : { Row { Bytes().i32(1).i32(0).u8(7).u8(0).i32(2).i32(3), { 1, 0, 0, 3 } },
             Row { Bytes().i32(0).i32(0).u8(1).u8(255).i32(9).i32(-5), { 1, 1, 2, 0 } },
             Row { Bytes().i32(1).i32(0).u8(0).u8(1).i32(-1).i32(4), { 0, 1, 0, 3 } } }) {
        // First row: byte 7 becomes 1, and strategy 2 falls to 0 because type 3 may put the vertex
        // beside the base. Second row: strategy 9 comes down to 2 and type -5 up to 0, a right
        // triangle, so enclosing stays. Third row: strategy -1 becomes 0 and type 4 becomes 3.
        MTrianglesGridGenerator clamped;
        loadSet(clamped, withTail(record, tail.size(), r.stored));
        EXPECT_EQ(tgArray(clamped.fields), r.loaded) << toHex(r.stored);
        EXPECT_FALSE(clamped.isMultipleChoice());
        // The corrected settings must also be usable: a question has to come out of them.
        std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
        EXPECT_TRUE(q);
    }

    expectNewerAndCutRecordsRefused<MTrianglesGridGenerator>(record, tail);
}

TEST_F(TrianglesGrid, DirectionsWhateverTheSettings)
{
    MTrianglesGridGenerator set;
    // One setting for each strategy, with different triangle types and base rules, must give the
    // same wording.
    for (const Fields& f : { Fields { 1, 1, 0, 0 }, Fields { 0, 0, 1, 3 }, Fields { 1, 0, 2, 1 } }) {
        set.fields = f;
        set.setDirections();
        EXPECT_STREQ(set.getDescription().data(), "Triangles, Understanding Area Formula");
        // Two spaces stand between the sentences here; a comparison with text passed through
        // simplified() needs one.
        EXPECT_STREQ(set.directions().data(),
            "Find the area of each triangle.  Each square on the grid represents one square unit.");
    }
}

TEST_F(TrianglesGrid, UsualSpaceAfterAndAnAnsweredSheet)
{
    // Seeds the random numbers so that the same questions are drawn on each run.
    zvSrand(770);
    MTrianglesGridGenerator set;
    // The forms cover the key without a drawing, the copy for a right triangle and for any type,
    // and the enclosing rectangle with the vertex over the base.
    const QList<Fields> forms { { 1, 1, 0, 0 }, { 1, 1, 1, 0 }, { 1, 0, 2, 1 }, { 0, 0, 1, 3 } };
    expectUsualSpaceAndAnsweredSheet(set, forms, QStringLiteral("triangles-grid-answered.png"), 2);
}

// --- the correctness sweep: every answer worked again from what the figures show

constexpr int kTgSquares = 10;
// Ten squares of 280 make the 2,800 twips that tgReadFigure requires of the grid both ways; a twip
// is 1/1440 inch.
constexpr double kTgSquareTwips = 280;

// A grid point in whole squares, with y growing upward. Integers let points be compared exactly
// once tgPointsOf has rounded them.
struct TgPoint
{
    int x = 0, y = 0;
    bool operator==(const TgPoint&) const = default;
    TgPoint operator+(const TgPoint& o) const { return { x + o.x, y + o.y }; }
    TgPoint operator-(const TgPoint& o) const { return { x - o.x, y - o.y }; }
};

// The page's figures read back in grid squares, counted from the grid's bottom-left corner.
struct TgFigure
{
    // Kept in drawing order, which the copy check reads as near end of the base, third vertex, far
    // end of the base.
    QList<TgPoint> triangle;
    QList<TgPoint> copy;      // the attached copy of the copy strategy
    QList<TgPoint> rectangle; // the enclosing rectangle of the other strategy
    QList<TgPoint> vertical;  // and its line through the third vertex
    QStringList caption;
};

// Appends the points to out as grid squares and returns an empty string, or stops at the first
// point off the grid. On failure out keeps the points read before it, so callers must look at the
// result first.
QString tgPointsOf(const MPointList& points, double left, double bottom, QList<TgPoint>& out)
{
    for (int i = 0; i < points.count(); ++i) {
        const double gx = (points.at(i)->x - left) / kTgSquareTwips;
        const double gy = (points.at(i)->y - bottom) / kTgSquareTwips;
        // The tolerance takes up floating-point error only: 840 twips from the left is 3 squares,
        // while 850 gives about 3.036 and is refused.
        if (std::abs(gx - std::round(gx)) > 1e-6 || std::abs(gy - std::round(gy)) > 1e-6)
            return QStringLiteral("a vertex off the grid's points: %1, %2").arg(gx).arg(gy);
        out << TgPoint { int(std::lround(gx)), int(std::lround(gy)) };
    }
    return {};
}

bool tgStyled(const MGeometryElement& e, int packed, int alpha, int width)
{
    return e.style.packedColor() == packed && e.style.color.alpha() == alpha && e.style.width == width;
}

// A triangle as the page draws it: a shading at a quarter alpha under an opaque outline of
// width 20, both through the same three points.
QString tgShadedTriangle(const MShape& shape, int from, int colour, double left, double bottom, QList<TgPoint>& out)
{
    // Reads two elements in a row, the filled one first. The out list must come in empty, because
    // the later check wants exactly three points in it.
    const auto* shading = dynamic_cast<const MSimplePolygon*>(shape.elementAt(from));
    const auto* outline = dynamic_cast<const MSimplePolygon*>(shape.elementAt(from + 1));
    if (!shading || !outline || !shading->filled || outline->filled)
        return QStringLiteral("no shaded triangle");
    if (!tgStyled(*shading, colour, 64, 0) || !tgStyled(*outline, colour, 255, 20))
        return QStringLiteral("triangle styled %1 / %2")
            .arg(shading->style.describe().ToQString(), outline->style.describe().ToQString());
    QList<TgPoint> shaded;
    QString failure = tgPointsOf(shading->points, left, bottom, shaded);
    if (failure.isEmpty())
        failure = tgPointsOf(outline->points, left, bottom, out);
    // The lists are compared in order, so the shading and the outline must start at the same
    // vertex and run the same way round.
    if (failure.isEmpty() && (out.size() != 3 || shaded != out))
        failure = QStringLiteral("the shading and the outline differ");
    return failure;
}

// Fills fig from the question's shapes. The grid has to be read first, because its left and bottom
// edges are the origin for the triangle, the key's drawing and the caption. An empty result with
// nothing but the triangle filled in means that the question has no answer figure.
QString tgReadFigure(MExpQuestion& q, TgFigure& fig)
{
    MShape* work = q.workShape();
    if (!work || work->elementCount() == 0 || !q.alwaysShowWorkShape() || !q.stillShowAnswerWithWorkShape())
        return QStringLiteral("no grid shown in every form");
    auto* grid = dynamic_cast<MShape*>(work->elementAt(0));
    if (!grid || grid->name != CString("Shape Grid") || work->elementAt(1))
        return QStringLiteral("the work figure is not the grid alone");
    // The outer lines of the grid are 2,800 twips apart both ways, whatever the turn.
    const QList<MSimpleLineSegment*> lines = grid->simpleSegmentList();
    // Ten squares need eleven lines each way, 22 in all.
    if (lines.size() != 2 * (kTgSquares + 1))
        return QStringLiteral("%1 grid lines").arg(lines.size());
    double left = lines.first()->startPoint.x, right = left, bottom = lines.first()->startPoint.y, top = bottom;
    for (const MSimpleLineSegment* l : lines) {
        // Both ends of each line are taken, so the bounds do not depend on which way a line was
        // drawn or how the grid was turned.
        for (const MPoint& p : { l->startPoint, l->endPoint }) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    }
    if (std::abs(right - left - kTgSquares * kTgSquareTwips) > 1e-6 || std::abs(top - bottom - kTgSquares * kTgSquareTwips) > 1e-6)
        return QStringLiteral("the grid prints %1 by %2 twips").arg(right - left).arg(top - bottom);
    // The triangle's shading is expected right after the 22 lines, at index 22, with its outline
    // at 23.
    if (const QString failure = tgShadedTriangle(*grid, lines.size(), 0xFF0000, left, bottom, fig.triangle); !failure.isEmpty())
        return failure;

    // No answer figure is a valid reading here; tgCheckQuestion decides whether the strategy
    // allows it.
    MShape* answer = q.answerShape();
    if (!answer)
        return {};
    auto* key = dynamic_cast<MShape*>(answer->elementAt(0));
    auto* caption = dynamic_cast<MLabel*>(answer->elementAt(1));
    if (!key || !caption || answer->elementAt(2))
        return QStringLiteral("the answer figure is not a drawing and a caption");
    // The first element tells the strategies apart: an unfilled polygon is the enclosing
    // rectangle, while the copy starts with its filled shading and goes to the other branch.
    if (auto* dashed = dynamic_cast<MSimplePolygon*>(key->elementAt(0)); dashed && !dashed->filled) {
        auto* vertical = dynamic_cast<MSimplePolyLine*>(key->elementAt(1));
        if (!vertical || key->elementAt(2))
            return QStringLiteral("the enclosing drawing is not a rectangle and a line");
        for (const MGeometryElement* e : { static_cast<MGeometryElement*>(dashed), static_cast<MGeometryElement*>(vertical) }) {
            if (!tgStyled(*e, 255, 255, 20) || (e->style.styleBits & 0xF) != 1)
                return QStringLiteral("enclosing lines styled %1").arg(e->style.describe().ToQString());
        }
        QString failure = tgPointsOf(dashed->points, left, bottom, fig.rectangle);
        if (failure.isEmpty())
            failure = tgPointsOf(vertical->points, left, bottom, fig.vertical);
        if (!failure.isEmpty())
            return failure;
    } else if (const QString failure = tgShadedTriangle(*key, 0, 255, left, bottom, fig.copy); !failure.isEmpty()) {
        return failure;
    }
    // The caption hangs under the grid's bottom-left corner, in red like the drawing.
    const MPoint at = caption->position;
    // The offset is 144 twips, a tenth of an inch, to the right of the corner and below it; y
    // grows upward, so below means subtracting.
    if (std::abs(at.x - (left + 144)) > 1 || std::abs(at.y - (bottom - 144)) > 1)
        return QStringLiteral("caption at %1, %2").arg(at.x - left).arg(at.y - bottom);
    // Tags become spaces rather than nothing, so that words on either side of a tag do not run
    // together; simplified() then squeezes the extra spaces.
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    for (int l = 0; l < caption->content().lineCount(); ++l) {
        // A null line is recorded as an empty string, which tgCheckCaption passes over.
        MMathList* line = caption->content().line(l);
        fig.caption << (line ? line->accessibleText(1).ToQString().replace(markup, QStringLiteral(" ")).remove(QLatin1Char('`')).simplified() : QString());
    }
    // Content that reports no lines is read whole, as a single caption line.
    if (caption->content().lineCount() == 0)
        fig.caption << caption->content().accessibleText(1).ToQString().replace(markup, QStringLiteral(" ")).remove(QLatin1Char('`')).simplified();
    return {};
}

// Twice the area of the polygon, by the shoelace formula.
qint64 tgTwiceArea(const QList<TgPoint>& p)
{
    qint64 sum = 0;
    for (int i = 0; i < p.size(); ++i) {
        const TgPoint& a = p[i];
        const TgPoint& b = p[(i + 1) % p.size()];
        sum += qint64(a.x) * b.y - qint64(b.x) * a.y;
    }
    // The sum is negative when the points run clockwise, as a mirrored triangle's may, so the sign
    // is dropped. For (1,1), (1,5), (5,1) the terms are 4, -24 and 4, giving 16 and an area of 8.
    return std::abs(sum);
}

// "12", "7.5", "7 1/2": a number as an answer or a caption writes it, exactly.
std::optional<ExactRational> tgNumber(const QString& text)
{
    // A whole part is required, so a bare "1/2" gives no number; tgCaptionLine handles that factor
    // itself.
    static const QRegularExpression form(QStringLiteral("^(\\d+)(?:\\.(\\d+)| (\\d+)/(\\d+))?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    ExactRational value(m.captured(1).toLongLong());
    // The digits after the point are put over the matching power of ten: "7.5" is 7 + 5/10, and
    // "7.05" is 7 + 5/100 because the leading zero still counts as a digit.
    if (!m.captured(2).isEmpty()) {
        qint64 den = 1;
        for (int i = 0; i < m.captured(2).size(); ++i)
            den *= 10;
        value = value + ExactRational(m.captured(2).toLongLong(), den);
    } else if (!m.captured(3).isEmpty()) {
        value = value + ExactRational(m.captured(3).toLongLong(), m.captured(4).toLongLong());
    }
    return value;
}

// Reads a choice such as "7 1/2 units²" as an exact number. A choice without the unit gives no
// value, so a missing unit fails the question just as a wrong number does.
std::optional<ExactRational> tgChoiceArea(MExpQuestion& q, int i)
{
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    QString text = q.choice(i).toInputText().ToQString().replace(markup, QStringLiteral(" ")).simplified();
    const QString suffix = QStringLiteral(" units²");
    if (!text.endsWith(suffix))
        return std::nullopt;
    return tgNumber(text.chopped(suffix.size()));
}

// The signature's triangle (x0, y0, b, h, d) mirrored left to right and turned by quarter
// turns counter-clockwise on the grid.
QList<TgPoint> tgPlaced(const MQuestion::Signature& sig, bool mirrored, int quarterTurns)
{
    // The points are the near end of the base, the third vertex at offset d from it, and the far
    // end. That order survives the mirror and the turns, which lets callers compare in order or
    // pick out single corners.
    const int x0 = sig[1], y0 = sig[2], b = sig[3], h = sig[4], d = sig[5];
    QList<TgPoint> p { { x0, y0 }, { x0 + d, y0 + h }, { x0 + b, y0 } };
    for (TgPoint& v : p) {
        // The mirror comes before the turns; in the other order an odd number of quarter turns
        // would give a different placement.
        if (mirrored)
            v.x = kTgSquares - v.x;
        // A quarter turn sends (2,1) to (9,2). The new point is built whole from the old x and y
        // before it is assigned, so neither is overwritten too early.
        for (int t = 0; t < quarterTurns; ++t)
            v = { kTgSquares - v.y, v.x };
    }
    return p;
}

// Compares points without regard to order, for outlines that may start at another corner or run
// the other way round. The lists are taken by value because they are sorted here.
bool tgSameSet(QList<TgPoint> a, QList<TgPoint> b)
{
    const auto less = [](const TgPoint& p, const TgPoint& q) { return std::pair(p.x, p.y) < std::pair(q.x, q.y); };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    return a == b;
}

// "left rectangle area = 3 × 4 = 12" → name "left rectangle" and the numbers after "=".
struct TgLine
{
    // The numbers hold the operands and then the result, without the factor 1/2: "1/2 × 12 = 6"
    // keeps 12 and 6, while "3 × 4 = 12" keeps all three. The shape is stored as the word "half",
    // "sum" or "product".
    QString name;
    QList<ExactRational> numbers;
    QString shape; // "a × b = c", "1/2 × a = c" or "a + b = c"
};

std::optional<TgLine> tgCaptionLine(const QString& text)
{
    // Only digits and points are accepted as operands, so a caption has to write 7.5 and not 7
    // 1/2.
    static const QRegularExpression form(QStringLiteral(
        "^((?:left |right |top |bottom )?(?:rectangle|parallelogram|triangle)) area = (1/2|[\\d.]+) (×|\\+) ([\\d.]+) = ([\\d.]+)$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    TgLine line { m.captured(1), {}, {} };
    const bool half = m.captured(2) == QLatin1String("1/2");
    line.shape = half ? QStringLiteral("half") : m.captured(3) == QLatin1String("+") ? QStringLiteral("sum") : QStringLiteral("product");
    // One half may only multiply; a line adding to 1/2 is refused.
    if (half && m.captured(3) != QStringLiteral("×"))
        return std::nullopt;
    // Groups 2, 4 and 5 are the two operands and the result; 1 is the name and 3 the sign.
    for (int c : { 2, 4, 5 }) {
        if (c == 2 && half)
            continue;
        const std::optional<ExactRational> v = tgNumber(m.captured(c));
        if (!v)
            return std::nullopt;
        line.numbers << *v;
    }
    return line;
}

// Each caption line computes right, names what it should and uses the measures of the drawing.
QString tgCheckCaption(const TgFigure& fig, const ExactRational& area)
{
    QList<TgLine> lines;
    for (const QString& text : fig.caption) {
        if (text.isEmpty())
            continue;
        const std::optional<TgLine> line = tgCaptionLine(text);
        if (!line)
            return QStringLiteral("caption line '%1'").arg(text);
        const QList<ExactRational>& n = line->numbers;
        // Recomputes the line from its own operands. With "half" the only operand is n[0], so 12
        // and 6 pass because 12 × 1/2 is 6.
        const ExactRational result = line->shape == QLatin1String("half") ? n[0] * ExactRational(1, 2)
            : line->shape == QLatin1String("sum")                     ? n[0] + n[1]
                                                                       : n[0] * n[1];
        if (!(result == n.last()))
            return QStringLiteral("caption line '%1' computes wrong").arg(text);
        lines << *line;
    }
    // Whatever the strategy, the last line must be named plainly "triangle", without a side, and
    // give the area worked out from the drawing.
    if (lines.isEmpty() || lines.last().name != QLatin1String("triangle") || !(lines.last().numbers.last() == area))
        return QStringLiteral("the caption does not end with the area");
    // A product line of a rectangle gives its across measure first and its up measure second.
    const auto extent = [](const QList<TgPoint>& p, bool across) {
        // The distance between the smallest and largest coordinate, across or up, which for an
        // upright rectangle is its side.
        int low = across ? p[0].x : p[0].y, high = low;
        for (const TgPoint& v : p) {
            low = std::min(low, across ? v.x : v.y);
            high = std::max(high, across ? v.x : v.y);
        }
        return ExactRational(high - low);
    };
    // The copy needs two lines: a product for the joined figure, then half of it. When the figure
    // is called a rectangle its sides are measured on both triangles together; for a parallelogram
    // only the arithmetic and the final area are checked.
    if (!fig.copy.isEmpty()) {
        if (lines.size() != 2 || lines[0].shape != QLatin1String("product"))
            return QStringLiteral("%1 caption lines for the copy").arg(lines.size());
        QList<TgPoint> all = fig.triangle + fig.copy;
        if (lines[0].name == QLatin1String("rectangle")
            && !(lines[0].numbers[0] == extent(all, true) && lines[0].numbers[1] == extent(all, false)))
            return QStringLiteral("the rectangle's measures are not across, then up");
        return {};
    }
    // Two lines mean that the rectangle is not split, which fits a right triangle, being half of
    // its rectangle.
    if (lines.size() == 2) {
        if (lines[0].name != QLatin1String("rectangle")
            || !(lines[0].numbers[0] == extent(fig.rectangle, true) && lines[0].numbers[1] == extent(fig.rectangle, false)))
            return QStringLiteral("the enclosing rectangle's line does not match it");
        return {};
    }
    // The split form has a rectangle and a triangle line for each of the two parts, then the line
    // that adds them.
    if (lines.size() != 5)
        return QStringLiteral("%1 caption lines for enclosing rectangles").arg(lines.size());
    // The line through the third vertex splits the rectangle in two, each part named by where
    // it lies on the page: left and right of an upright line, above and below a level one.
    if (fig.vertical.size() != 2)
        return QStringLiteral("the splitting line has %1 points").arg(fig.vertical.size());
    const bool baseUpright = fig.vertical[0].y == fig.vertical[1].y; // the line lies level
    const int split = baseUpright ? fig.vertical[0].y : fig.vertical[0].x;
    // The rectangle's two ends along the direction of the base; the split coordinate lies between
    // them.
    int low = baseUpright ? fig.rectangle[0].y : fig.rectangle[0].x, high = low;
    for (const TgPoint& v : fig.rectangle) {
        low = std::min(low, baseUpright ? v.y : v.x);
        high = std::max(high, baseUpright ? v.y : v.x);
    }
    // The height is measured square to the base, so it runs across the page when the base stands
    // upright.
    const ExactRational height = baseUpright ? extent(fig.rectangle, true) : extent(fig.rectangle, false);
    const struct
    {
        const char* name;
        // The widths of the parts lie along the base: a rectangle from x = 2 to 8 split at 4 has a
        // left part 2 wide and a right part 4 wide.
        int width;
    } parts[2] = { { baseUpright ? "top" : "left", baseUpright ? high - split : split - low },
        { baseUpright ? "bottom" : "right", baseUpright ? split - low : high - split } };
    for (int p = 0; p < 2; ++p) {
        const TgLine& rectangle = lines[2 * p];
        const TgLine& triangle = lines[2 * p + 1];
        const ExactRational w(parts[p].width);
        const QString name = QLatin1String(parts[p].name);
        // Measures are written across first, then up, so the height leads when the base is upright
        // and the width leads otherwise.
        const bool measures = baseUpright ? rectangle.numbers[0] == height && rectangle.numbers[1] == w
                                      : rectangle.numbers[0] == w && rectangle.numbers[1] == height;
        if (rectangle.name != name + QStringLiteral(" rectangle") || !measures || triangle.name != name + QStringLiteral(" triangle")
            || !(triangle.numbers[0] == w * height))
            return QStringLiteral("the %1 part reads '%2' / '%3'").arg(name, fig.caption[2 * p], fig.caption[2 * p + 1]);
        if (!(lines[4].numbers[p] == w * height * ExactRational(1, 2)))
            return QStringLiteral("the sum's %1 part").arg(name);
    }
    return {};
}

// Checks one question against the settings it was made with and returns the first mismatch. The
// figure is read before anything else, and the area taken from it is the reference for the
// signature, the caption and the choices.
QString tgCheckQuestion(const Fields& f, MExpQuestion& q)
{
    TgFigure fig;
    if (const QString failure = tgReadFigure(q, fig); !failure.isEmpty())
        return failure;
    // One free square is kept along each edge of the ten, leaving 1 to 9 for the vertices.
    for (const TgPoint& v : fig.triangle) {
        if (v.x < 1 || v.x > 9 || v.y < 1 || v.y > 9)
            return QStringLiteral("a vertex at %1, %2 touches the grid's edge").arg(v.x).arg(v.y);
    }
    const ExactRational area(tgTwiceArea(fig.triangle), 2);
    // Both limits are allowed values. Points on the grid can give halves, such as 15 / 2 = 7.5,
    // which is refused when integer answers are asked for.
    if (area < ExactRational(7) || area > ExactRational(32) || (f.integerAnswers && !area.whole()))
        return QStringLiteral("area %1").arg(area.text());

    // The signature names the triangle before its mirror and turn, which must give the drawing.
    const MQuestion::Signature& sig = q.signature();
    if (sig[0] != MTrianglesGridGenerator::kKindCode || sig[6] != 0)
        return QStringLiteral("signature kind %1, last %2").arg(sig[0]).arg(sig[6]);
    const int x0 = sig[1], y0 = sig[2], b = sig[3], h = sig[4], d = sig[5];
    // A triangle with a symmetry is drawn alike by more than one mirror and turn.
    QList<int> placements;
    // Tries the eight placements: p / 2 is the number of quarter turns and an odd p means
    // mirrored, so 5 is mirrored and turned twice. With the base on the bottom only 0 and 1 are
    // tried.
    for (int p = 0; p < 8; ++p) {
        if ((!f.baseOnBottom || p / 2 == 0) && tgSameSet(tgPlaced(sig, p % 2 != 0, p / 2), fig.triangle))
            placements << p;
    }
    if (placements.isEmpty())
        return QStringLiteral("the signature's triangle is not the one drawn");
    if (!(ExactRational(b * h, 2) == area))
        return QStringLiteral("base %1 and height %2 for area %3").arg(b).arg(h).arg(area.text());
    // The type, and the copy's parallelogram kept inside the grid's free border.
    const bool right = d == 0, over = d >= 1 && 2 * d <= b, beside = d < 0;
    const bool typeOk = f.triangleType == 0 ? right : f.triangleType == 1 ? over : f.triangleType == 2 ? beside : right || over || beside;
    // The attached copy's fourth corner lies at x0 + d + b, beyond the triangle itself. With x0 =
    // 3, b = 5 and d = 2 the triangle ends at 8 but that corner at 10, so the placement is
    // refused.
    if (!typeOk || std::min(x0, x0 + d) < 1 || std::max(x0, x0 + d) + b > 9 || y0 < 1 || y0 + h > 9)
        return QStringLiteral("x0 %1, y0 %2, b %3, h %4, d %5 out of bounds").arg(x0).arg(y0).arg(b).arg(h).arg(d);
    // The altitude cuts the area into h·d / 2 and h·(b - d) / 2, and both must be whole, not just
    // their sum. With b = 6, h = 3 and d = 1 the area is 9, but the parts are 1.5 and 7.5, so it
    // fails.
    if (f.integerAnswers && ((h * d) % 2 != 0 || ((b - d) * h) % 2 != 0))
        return QStringLiteral("a partial triangle of half a square");

    // The key: nothing, the attached copy, or the enclosing rectangles, with its caption.
    if ((f.work == 0) != (q.answerShape() == nullptr) || (f.work == 1) != !fig.copy.isEmpty()
        || (f.work == 2) != !fig.rectangle.isEmpty())
        return QStringLiteral("the key's drawing does not follow the strategy");
    if (f.work == 1) {
        // The copy shares the side from the third vertex to the base's far end and turns the
        // triangle half a turn about that side's middle: a parallelogram of twice the area.
        const TgPoint apex = fig.triangle[1], far = fig.triangle[2], near = fig.triangle[0];
        if (!tgSameSet(fig.copy, { apex, far, apex + far - near }))
            return QStringLiteral("the copy does not complete a parallelogram");
    }
    if (f.work == 2) {
        // Rebuilds the rectangle and the altitude for placement p. Single points go through
        // tgPlaced as a triangle with zero base, height and offset, of which only the first vertex
        // is used.
        const auto enclosesAsPlaced = [&](int p) {
            const bool mirrored = p % 2 != 0;
            const QList<TgPoint> base = tgPlaced({ 0, x0, y0, b, h, d, 0 }, mirrored, p / 2);
            const TgPoint overNear = tgPlaced({ 0, x0, y0 + h, 0, 0, 0, 0 }, mirrored, p / 2)[0];
            const TgPoint overFar = tgPlaced({ 0, x0 + b, y0 + h, 0, 0, 0, 0 }, mirrored, p / 2)[0];
            const TgPoint foot = tgPlaced({ 0, x0 + d, y0, 0, 0, 0, 0 }, mirrored, p / 2)[0];
            return tgSameSet(fig.rectangle, { base[0], overNear, overFar, base[2] }) && tgSameSet(fig.vertical, { foot, base[1] });
        };
        // A symmetric triangle may fit several placements, and the drawing need match only one of
        // them.
        if (std::none_of(placements.begin(), placements.end(), enclosesAsPlaced))
            return QStringLiteral("the rectangle and line are not the ones over the base and through the third vertex");
    }
    if (f.work != 0) {
        if (const QString failure = tgCheckCaption(fig, area); !failure.isEmpty())
            return failure;
    }

    const std::optional<ExactRational> answer = tgChoiceArea(q, q.answerIndex());
    // An answer that cannot be read counts as wrong, the same as one with another value.
    if (!answer || !(*answer == area))
        return QStringLiteral("answer '%1', expected %2").arg(q.choice(q.answerIndex()).toInputText().ToQString(), area.text());
    // A single choice is the answer itself, so there are no wrong ones to check.
    if (q.choiceCount() > 1) {
        if (const QString distinct = choicesDistinct(q, q.choiceCount()); !distinct.isEmpty())
            return distinct;
        for (int i = 0; i < q.choiceCount(); ++i) {
            if (i == q.answerIndex())
                continue;
            const std::optional<ExactRational> wrong = tgChoiceArea(q, i);
            // A wrong choice must be above 6, no more than 6 below or 4 above the area, and not
            // exactly 1 below it. For area 10 that lets 8 and 14 pass and refuses 6, 9 and 15.
            if (!wrong || *wrong == area || *wrong <= ExactRational(6) || *wrong == area - ExactRational(1)
                || *wrong < area - ExactRational(6) || *wrong > area + ExactRational(4))
                return QStringLiteral("wrong choice '%1'").arg(q.choice(i).toInputText().ToQString());
        }
    }
    return {};
}

TEST_F(TrianglesGrid, SweepAnswersAndKeysFromTheFiguresThemselves)
{
    MTrianglesGridGenerator set;
    const QList<Fields> combos = sampleSettings(kTrianglesGridTable, 24, 770);
    // The settings go along with each question to tgCheckQuestion, which needs them to know which
    // types, turns and key drawings are allowed.
    sweepQuestions<MTrianglesGridGenerator, Fields>(set, combos, 771, tgCheckQuestion);
}

// Every turn and mirror is reached when the base may leave the bottom; a triangle whose third
// vertex stands over the base's middle is never mirrored, and with the base kept on the bottom
// nothing is turned.
TEST_F(TrianglesGrid, TurnsAndMirrorsAsTheSettingsAllow)
{
    // The fixed seed makes the placements found below the same on each run, so the exact counts
    // can be expected.
    zvSrand(2);
    MTrianglesGridGenerator set;
    for (const int baseOnBottom : { 0, 1 }) {
        set.fields = { 1, baseOnBottom, 2, 1 };
        QSet<int> placements;
        // Twenty draws for each placement to be found: 160 for eight, 40 for two.
        for (int i = 0; i < (baseOnBottom ? 40 : 160); ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            TgFigure fig;
            ASSERT_EQ(tgReadFigure(*q, fig), QString());
            const MQuestion::Signature& sig = q->signature();
            // The third vertex stands over the middle of the base when twice its offset equals the
            // base, as with d = 3 and b = 6.
            const bool isosceles = 2 * sig[5] == sig[3];
            for (int p = 0; p < 8; ++p) {
                // Compared in order and not with tgSameSet: mirroring (2,1), (5,5), (8,1) gives
                // the same three points in reverse, so only their order tells a mirrored isosceles
                // triangle from a plain one.
                if (tgPlaced(sig, p % 2 != 0, p / 2) == fig.triangle) {
                    EXPECT_FALSE(isosceles && p % 2 != 0) << "a mirrored isosceles triangle";
                    placements.insert(p);
                }
            }
        }
        EXPECT_EQ(placements.size(), baseOnBottom ? 2 : 8) << baseOnBottom;
        // The count alone would also accept two other placements; these must be the unturned ones,
        // plain and mirrored.
        if (baseOnBottom)
            EXPECT_EQ(placements, (QSet<int> { 0, 1 }));
    }
}

} // namespace

} // namespace triangles_grid_test
