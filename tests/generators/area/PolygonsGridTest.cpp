/*
 * Checks the polygon area questions from the dialog and stored settings through to the finished
 * question. Most tests set a Fields record, let the generator make a question, and read the
 * vertices back with pgVertices from the drawn figure or the listed text, so the expected area
 * comes from what the pupil sees. pgCheckQuestion and pgKindFault then judge those vertices by
 * exact integer and rational arithmetic. Shape kinds are numbered 0 to 11, and asArray, onlyKind,
 * kShapeBoxes and pgKindFault must all keep the same numbering.
 */
#include "core/drawing/MPoint.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MPolygon.h"
#include "figures/MSimplePolygon.h"
#include "generators/area/MPolygonsGridGenerator.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace polygons_grid_test {

using namespace zvtest;

namespace {

using Fields = PolygonsGridFields;

class PolygonsGrid : public TopicTest
{
};

// The cast is unchecked, so this relies on the generator's options dialog being an
// MPolygonsGridOptions.
MPolygonsGridOptions* dialogOf(MPolygonsGridGenerator& set)
{
    return static_cast<MPolygonsGridOptions*>(set.optionsDialog());
}

// The twelve shape fields in shape-kind order, then integer answers, quadrant 1, shading and
// the question kind.
std::array<int, 16> asArray(const Fields& f)
{
    // The expected arrays in the tests are written by position: 0 to 11 are shapes, 12 whole
    // areas, 13 the quadrant, 14 shading and 15 the question kind. Moving an entry here means
    // moving it in each of those arrays.
    return { f.squaresRectangles, f.parallelograms, f.triangles, f.trapezoids, f.rhombuses, f.kites,
        f.quadrilateralsDecomposing, f.quadrilateralsEnclosing, f.fiveVertices, f.sixVertices, f.sevenVertices,
        f.eightVertices, f.integerAnswers, f.verticesInQuadrant1, f.polygonIsShaded, f.complexity };
}

// Settings that allow the one shape kind only.
Fields onlyKind(int kind, Fields f)
{
    // Pointers to members let a kind number pick a field. Rhombuses are kind 4 and kites kind 5,
    // which is the reverse of their order in the stored record.
    qint32 Fields::*const shapes[] = { &Fields::squaresRectangles, &Fields::parallelograms, &Fields::triangles,
        &Fields::trapezoids, &Fields::rhombuses, &Fields::kites, &Fields::quadrilateralsDecomposing,
        &Fields::quadrilateralsEnclosing, &Fields::fiveVertices, &Fields::sixVertices, &Fields::sevenVertices,
        &Fields::eightVertices };
    // Since f is a copy, the caller's settings stay as they were, and its whole-area, quadrant,
    // shading and question-kind values carry over into the result. A kind outside 0 to 11 would
    // clear all twelve shapes.
    for (int k = 0; k < 12; ++k)
        f.*shapes[k] = k == kind ? 1 : 0;
    return f;
}

// Object names of the shape boxes, indexed by shape kind. The names differ from the field names in
// places: entry 6, the "Easy" box, belongs to quadrilateralsDecomposing, and entry 7 to
// quadrilateralsEnclosing.
const char* const kShapeBoxes[] = { "checkBoxShapeSquaresRectangles", "checkBoxShapeParallelograms",
    "checkBoxShapeTriangles", "checkBoxShapeTrapezoids", "checkBoxShapeRhombuses", "checkBoxShapeKites",
    "checkBoxShapeQuadrilateralEasy", "checkBoxShapeQuadrilaterals", "checkBoxShapeFiveVertices",
    "checkBoxShapeSixVertices", "checkBoxShapeSevenVertices", "checkBoxShapeEightVertices" };

// One dialog is carried through the whole test, so each block starts from the state the block
// before it left. Reordering the clicks changes what the later expectations mean.
TEST_F(PolygonsGrid, DialogDefaultsShapeFallbackEnablingAndPresets)
{
    MPolygonsGridGenerator set;
    MPolygonsGridOptions* d = dialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Areas of Polygons on a Grid or Coordinate Plane"));
    const std::array<int, 16> defaults { 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0 };
    EXPECT_EQ(asArray(d->fields), defaults);
    // Stops at 12 because the last four entries of the array are not shape boxes.
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(widget<QCheckBox>(d, kShapeBoxes[k])->isChecked(), defaults[k] != 0) << kShapeBoxes[k];
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxShapeQuadrilateralEasy")->text(),
        QStringLiteral("Quadrilaterals (can solve by decomposing)"));
    EXPECT_EQ(widget<QRadioButton>(d, "radioButton")->text(), QStringLiteral("Given vertices, find area"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityGivenShape")->isChecked());

    // The grid has no axes: the quadrant box is greyed out there, keeping its state.
    auto* quadrant = widget<QCheckBox>(d, "checkBoxVerticesAlwaysInQuadrant1");
    EXPECT_FALSE(quadrant->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonGivenShapeOnPlane"));
    EXPECT_TRUE(quadrant->isEnabled());
    // The box starts ticked, so one click clears it, and the field follows at once without the
    // dialog being closed.
    clickIndicator(quadrant);
    EXPECT_EQ(d->fields.verticesInQuadrant1, 0);
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityGivenShape"));
    EXPECT_FALSE(quadrant->isEnabled());
    // Still clear after being greyed out: disabling the box must not tick it again or lose the
    // choice just made.
    EXPECT_FALSE(quadrant->isChecked());
    clickIndicator(widget<QRadioButton>(d, "radioButton"));
    EXPECT_TRUE(quadrant->isEnabled());
    EXPECT_FALSE(quadrant->isChecked());
    EXPECT_EQ(d->fields.complexity, 2);

    // Clearing the last ticked shape, whichever it is, ticks the rectangles at once.
    for (const char* name : { "checkBoxShapeParallelograms", "checkBoxShapeTriangles", "checkBoxShapeTrapezoids",
             "checkBoxShapeRhombuses" })
        clickIndicator(widget<QCheckBox>(d, name));
    // Four of the five default shapes are now cleared and the kites still stand, so the fallback
    // must not have acted yet.
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxShapeSquaresRectangles")->isChecked());
    clickIndicator(widget<QCheckBox>(d, "checkBoxShapeKites"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShapeSquaresRectangles")->isChecked());
    EXPECT_EQ(d->fields.squaresRectangles, 1);
    // Here the rectangles are themselves the last ticked shape, so clearing them has to bring back
    // the same box.
    clickIndicator(widget<QCheckBox>(d, "checkBoxShapeSquaresRectangles"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShapeSquaresRectangles")->isChecked()) << "never an empty choice";

    // The presets set shapes, whole areas and the grid; the answer format, the quadrant and the
    // shading survive them, and Hard clears the rectangles ticked above.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    // Shading and whole areas both start on, so these clicks turn them off. The presets must leave
    // shading at 0 but put whole areas back to 1, which entries 14 and 12 of the expected arrays
    // tell apart.
    clickIndicator(widget<QCheckBox>(d, "checkBoxPolygonIsShaded"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxIntegerAnswers"));
    struct Preset
    {
        const char* button;
        std::array<int, 16> expected;
    };
    // Hard runs first, while the rectangles are still ticked from the fallback, so its leading 0
    // proves that a preset clears shapes as well as setting them.
    for (const Preset& p : { Preset { "hard", { 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0 } },
             Preset { "medium", { 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0 } },
             Preset { "easy", { 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0 } } }) {
        // Moves off the grid before each preset; otherwise the question kind would already be 0
        // and the check that the preset selects the grid would prove nothing.
        clickIndicator(widget<QRadioButton>(d, "radioButtonGivenShapeOnPlane"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(asArray(d->fields), p.expected) << p.button;
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(widget<QCheckBox>(d, kShapeBoxes[k])->isChecked(), p.expected[k] != 0) << p.button << k;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityGivenShape")->isChecked()) << p.button;
        EXPECT_FALSE(quadrant->isEnabled()) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());

    // The generator takes the dialog's values over, and gives its own back.
    set.optionsFromDialog();
    // These are the values of the last preset pressed, Easy, together with the cleared quadrant
    // and shading.
    EXPECT_EQ(asArray(set.fields), (std::array<int, 16> { 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0 }));
    EXPECT_TRUE(set.isMultipleChoice());
    // Two values that differ from the dialog's present state, so the checks below can pass only if
    // the generator's fields reached the controls.
    set.fields.eightVertices = 1;
    set.fields.complexity = 1;
    set.optionsToDialog();
    d->updateData(false);
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShapeEightVertices")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonGivenShapeOnPlane")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

// Kites are stored before rhombuses, each flag in one byte; the question kind is a 32-bit int.
TEST_F(PolygonsGrid, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    MPolygonsGridGenerator set;
    set.setMultipleChoice(true);
    set.fields = onlyKind(5, set.fields);
    set.fields.eightVertices = 1;
    set.fields.integerAnswers = 0;
    set.fields.polygonIsShaded = 0;
    set.fields.complexity = 2;
    // The tail is 27 bytes: two 32-bit ints, the second being the multiple-choice flag, then
    // fifteen one-byte flags and the 32-bit question kind. The fifth flag is the kites and the
    // twelfth the eight vertices; whole areas, the quadrant and shading come last, here 0, 1 and
    // 0.
    const QByteArray tail
        = Bytes().i32(1).i32(1).u8(0).u8(0).u8(0).u8(0).u8(1).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(1).u8(0).u8(1).u8(0).i32(2);
    // The record is kept because the checks below build their altered records from it.
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Rhombuses alone land in their own field, not in the kites'.
    MPolygonsGridGenerator rhombuses;
    // The sixth flag is the one set in this tail. With the two shapes swapped on both writing and
    // reading, a round trip alone would still agree, so the expected bytes are spelled out.
    rhombuses.fields = onlyKind(4, rhombuses.fields);
    storedRoundTrip(rhombuses,
        Bytes().i32(1).i32(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(1).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(1).u8(1).u8(1).i32(0));

    // No shape at all and a question kind no control offers: rectangles, and the last kind.
    MPolygonsGridGenerator clamped;
    // The replacement tail has the same 27-byte layout, with twelve zero shape flags and question
    // kind 9. Loading must turn these into rectangles and kind 2, while the other flags arrive as
    // stored.
    loadSet(clamped,
        withTail(record, tail.size(),
            Bytes().i32(1).i32(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(1).u8(0).u8(1).i32(9)));
    EXPECT_EQ(asArray(clamped.fields), (std::array<int, 16> { 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 2 }));
    EXPECT_FALSE(clamped.isMultipleChoice());
    // Settings repaired on loading must also be usable, so a question is made from them.
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    EXPECT_TRUE(q);

    expectNewerAndCutRecordsRefused<MPolygonsGridGenerator>(record, tail);
}

// Pins down which vertex is tested against which side. The answer depends on the order of the
// vertices as well as on the outline, so the rows must not be rotated or reversed.
TEST_F(PolygonsGrid, VertexNearASideLine)
{
    struct Row
    {
        QList<MPoint> vertices;
        bool near;
        const char* why;
    };
    // In the last row, side 4 runs from (5, 9) to (2, 1), a step of (-3, -8). Vertex 2 is (1, 1)
    // away from its end, so the cross product is 5 and the distance 5/sqrt(73), about 0.59, which
    // counts as near. A distance of exactly 0 does not.
    const Row rows[] = {
        { { { 1, 1 }, { 1, 5 }, { 5, 5 }, { 5, 1 } }, false, "a square" },
        { { { 1, 1 }, { 5, 9 }, { 9, 1 } }, false, "a triangle has no far vertex" },
        { { { 1, 1 }, { 1, 5 }, { 5, 5 }, { 5, 1 }, { 3, 1 } }, false, "a vertex on the line does not count" },
        { { { 1, 1 }, { 5, 2 }, { 9, 9 }, { 1, 5 } }, false, "far from every side line" },
        // Vertex 4 lies 4/sqrt(65) (about 0.5) from the line of side 1.
        { { { 1, 1 }, { 9, 2 }, { 9, 8 }, { 5, 1 } }, true, "side 1 and vertex 4" },
        // Vertex 2 lies about 0.5 from the line of side 3, which tests vertex 1 only.
        { { { 1, 8 }, { 5, 1 }, { 9, 2 }, { 1, 1 } }, false, "a side's neighbour is not tested" },
        // Side 4 (vertex 4 to 1) tests vertex 2 only.
        { { { 2, 1 }, { 3, 2 }, { 9, 5 }, { 5, 9 } }, true, "the last side tests vertex 2" },
    };
    for (const Row& r : rows) {
        MPolygon polygon;
        for (const MPoint& v : r.vertices)
            polygon.addVertex(v);
        EXPECT_EQ(MPolygonsGridGenerator::hasVertexNearSideLine(polygon), r.near) << r.why;
    }
}

// --- what the question shows, read back independently

// The vertices the question gives: drawn on the grid or the plane, or listed in the text (and
// drawn in the answer).
struct PgShown
{
    // Kept in the order drawn or listed, since the signature and several shape checks depend on
    // which vertex comes first. They are to be used only when fault is empty.
    QList<QPoint> vertices;
    QString fault;
};

// Reads the polygon in the way each question kind presents it, and also faults a figure that
// belongs to another kind.
PgShown pgVertices(const Fields& f, MExpQuestion& q)
{
    PgShown shown;
    const MShape* work = q.workShape();
    if (!work) {
        shown.fault = QStringLiteral("no work figure");
        return shown;
    }
    // Ten squares over 2800 twips make 280 twips a square, so the factor 1/280 turns drawing
    // positions into grid units. A coordinate plane is refused here even if it carries the grid's
    // name.
    if (f.complexity == 0) {
        // The grid is printed 2800 twips wide over its ten squares.
        if (work->name != CString("Shape Grid") || dynamic_cast<const MGeometryGraph*>(work))
            shown.fault = QStringLiteral("the grid kind shows no grid");
        else if (!polygonVertices(*work, 1.0 / 280, shown.vertices))
            shown.fault = QStringLiteral("no polygon on the grid");
        return shown;
    }
    const auto* plane = dynamic_cast<const MGeometryGraph*>(work);
    if (!plane) {
        shown.fault = QStringLiteral("no coordinate plane");
        return shown;
    }
    int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    plane->getWindow(xmin, xmax, ymin, ymax);
    // The window is ten units wide either way: 0 to 10 for the first quadrant and -5 to 5 for the
    // centred plane.
    const int low = f.verticesInQuadrant1 ? 0 : -5;
    if (xmin != low || ymin != low || xmax != low + 10 || ymax != low + 10) {
        shown.fault = QStringLiteral("window %1..%2").arg(xmin).arg(xmax);
        return shown;
    }
    if (f.complexity == 1) {
        if (!polygonVertices(*work, 1.0 / 288, shown.vertices))
            shown.fault = QStringLiteral("no polygon on the plane");
        return shown;
    }
    QList<QPoint> drawn;
    // For listed vertices, finding a polygon on the work plane is the fault, because it would give
    // the sketch away.
    if (polygonVertices(*work, 1.0 / 288, drawn))
        shown.fault = QStringLiteral("the plane to sketch on shows the polygon");
    shown.vertices = pairsInText(q.getQuestion());
    // The lists are compared in order, so the answer must start at the first listed vertex and go
    // round the same way, not merely draw the same outline.
    if (!q.answerShape() || !polygonVertices(*q.answerShape(), 1.0 / 288, drawn) || drawn != shown.vertices)
        shown.fault = QStringLiteral("the answer does not draw the listed polygon");
    return shown;
}

// Twice the area by the shoelace formula, so that half squares stay whole.
qint64 pgTwiceArea(const QList<QPoint>& v)
{
    // For (1, 1), (1, 4), (6, 1) the terms are 3, -23 and 5, which sum to -15. The result is 15,
    // an area of 7.5.
    qint64 twice = 0;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QPoint& a = v[i];
        // The remainder joins the last vertex back to the first, closing the outline.
        const QPoint& b = v[(i + 1) % v.size()];
        twice += qint64(a.x()) * b.y() - qint64(b.x()) * a.y();
    }
    // The sign tells only whether the vertices run clockwise or anticlockwise, and both are
    // allowed.
    return std::abs(twice);
}

// "24 units²", "12.5 units²".
std::optional<ExactRational> pgChoiceArea(MExpQuestion& q, int i)
{
    // Only whole numbers and a single ".5" are accepted, since a polygon with integer vertices has
    // an area that is a multiple of one half. Any other text gives no value, which the callers
    // treat as a fault.
    static const QRegularExpression form(QStringLiteral("^(\\d+)(\\.5)? units²$"));
    const QRegularExpressionMatch m = form.match(q.choice(i).toInputText().ToQString().simplified());
    if (!m.hasMatch())
        return std::nullopt;
    // Counted in halves to stay exact: "12.5" becomes 2 * 12 + 1 = 25, over 2.
    return ExactRational(2 * m.captured(1).toLongLong() + (m.captured(2).isEmpty() ? 0 : 1), 2);
}

// Returns the first fault found, or an empty string when the question is right. The vertices are
// checked before the area, because everything after them is computed from them.
QString pgCheckQuestion(const Fields& f, MExpQuestion& q)
{
    const PgShown shown = pgVertices(f, q);
    if (!shown.fault.isEmpty())
        return shown.fault;
    const QList<QPoint>& v = shown.vertices;
    if (v.size() < 3 || v.size() > 8)
        return QStringLiteral("%1 vertices").arg(v.size());
    // The grid and the first quadrant keep to 1..9, the centred plane to -4..4.
    const int low = f.complexity != 0 && !f.verticesInQuadrant1 ? -4 : 1;
    for (const QPoint& p : v) {
        if (p.x() < low || p.x() > low + 8 || p.y() < low || p.y() > low + 8)
            return QStringLiteral("vertex (%1, %2) outside the box").arg(p.x()).arg(p.y());
    }
    // An area below 7 is a fault under any settings, while a half square such as 25/2 is one only
    // when whole areas are asked for.
    const ExactRational area(pgTwiceArea(v), 2);
    if (area < ExactRational(7) || (f.integerAnswers && !area.whole()))
        return QStringLiteral("area %1").arg(area.text());

    const auto& sig = q.signature();
    // The signature is the kind code and six coordinates, so polygons that share their first three
    // vertices count as the same question even if the rest differ.
    const MQuestion::Signature expected { MPolygonsGridGenerator::kKindCode, v[0].x(), v[0].y(), v[1].x(), v[1].y(), v[2].x(),
        v[2].y() };
    if (sig != expected)
        return QStringLiteral("the signature does not name the first three vertices");

    const std::optional<ExactRational> answer = pgChoiceArea(q, q.answerIndex());
    if (!answer || !(*answer == area))
        return QStringLiteral("answer '%1', expected %2")
            .arg(q.choice(q.answerIndex()).toInputText().ToQString(), area.text());
    // A free-response question holds a single choice, the answer, and has no wrong choices to
    // check.
    if (q.choiceCount() > 1) {
        const QString distinct = choicesDistinct(q, q.choiceCount());
        if (!distinct.isEmpty())
            return distinct;
        for (int i = 0; i < q.choiceCount(); ++i) {
            if (i == q.answerIndex())
                continue;
            const std::optional<ExactRational> wrong = pgChoiceArea(q, i);
            // Wrong choices must be above 6. For an area of 12.5, the choice 6.5 passes, but 5.5
            // fails here although its offset of -7 is within the range below.
            if (!wrong || !(*wrong > ExactRational(6)))
                return QStringLiteral("wrong choice '%1'").arg(q.choice(i).toInputText().ToQString());
            // A wrong choice keeps the same fraction as the answer and lies 7 below to 5 above it,
            // but not 1 below. For 12.5, 13.5 is allowed, while 13 fails for its half offset and
            // 11.5 for being 1 below.
            const ExactRational offset = *wrong - area;
            if (!offset.whole() || offset < ExactRational(-7) || offset > ExactRational(5) || offset == ExactRational(-1)
                || offset == ExactRational(0))
                return QStringLiteral("wrong choice %1 for area %2").arg(wrong->text(), area.text());
        }
    }
    return {};
}

TEST_F(PolygonsGrid, SweepAnswersFromTheShownVertices)
{
    MPolygonsGridGenerator set;
    const QList<Fields> combos = sampleSettings(kPolygonsGridTable, 24, 774);
    // The check is given the settings along with each question, because the vertex box and the
    // whole-area rule depend on them.
    sweepQuestions<MPolygonsGridGenerator, Fields>(set, combos, 775, pgCheckQuestion);
}

// --- the shape kinds, told from their vertices

QPoint pgSide(const QList<QPoint>& v, int i) { return v[(i + 1) % v.size()] - v[i % v.size()]; }
// Horizontal or vertical, so either kind of side along the grid lines counts.
bool pgLevel(const QPoint& d) { return d.x() == 0 || d.y() == 0; }
// A zero cross product, which holds for sides running in opposite directions too, as the opposite
// sides of a closed outline do.
bool pgParallel(const QPoint& a, const QPoint& b) { return qint64(a.x()) * b.y() == qint64(a.y()) * b.x(); }
// Squared lengths stay whole, so equal sides can be compared exactly without a root.
qint64 pgSquare(const QPoint& d) { return qint64(d.x()) * d.x() + qint64(d.y()) * d.y(); }

// Every corner must turn the same way, whichever way round the outline is listed.
bool pgConvex(const QList<QPoint>& v)
{
    int sign = 0;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QPoint a = pgSide(v, int(i));
        const QPoint b = pgSide(v, int(i + 1));
        const qint64 cross = qint64(a.x()) * b.y() - qint64(a.y()) * b.x();
        // A straight corner gives 0 and fails, so three neighbouring vertices on one line are not
        // accepted as convex.
        const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (s == 0 || (sign != 0 && s != sign))
            return false;
        sign = s;
    }
    return true;
}

// Whether the vertices make the shape of the kind; empty when they do.
QString pgKindFault(int kind, const QList<QPoint>& v)
{
    // Triangles have 3 vertices, and kinds 8 to 11 have 5 to 8, which is the kind less 3. The
    // other kinds have 4.
    const int count = kind == 2 ? 3 : (kind >= 8 ? kind - 3 : 4);
    if (v.size() != count)
        return QStringLiteral("%1 vertices").arg(v.size());
    const auto s = [&](int i) { return pgSide(v, i); };
    bool ok = true;
    switch (kind) {
    case 0: ok = pgLevel(s(0)) && pgLevel(s(1)) && pgLevel(s(2)) && pgLevel(s(3)); break;
    // Opposite sides must cancel as vectors, which makes them equal and parallel; one pair must
    // also lie along the grid, so the base and height can be counted in squares.
    case 1: ok = s(0) == -s(2) && (pgLevel(s(1)) || pgLevel(s(0))); break;
    case 2: ok = pgLevel(s(0)) || pgLevel(s(1)) || pgLevel(s(2)); break;
    // The parallel sides must be the second and fourth, so the generator's starting vertex
    // matters. The other two must not be parallel, or a parallelogram would pass.
    case 3: ok = pgParallel(s(1), s(3)) && pgLevel(s(1)) && !pgParallel(s(0), s(2)) ; break;
    case 4:
        // Four equal sides with both diagonals along the grid lines. A square standing on its
        // corner also meets this.
        ok = pgSquare(s(0)) == pgSquare(s(1)) && pgSquare(s(1)) == pgSquare(s(2)) && pgSquare(s(2)) == pgSquare(s(3))
            && pgLevel(v[2] - v[0]) && pgLevel(v[3] - v[1]);
        break;
    case 5:
        // The equal sides meet at the first and third vertices. The two pairs must differ in
        // length, which keeps rhombuses out.
        ok = pgSquare(s(0)) == pgSquare(s(3)) && pgSquare(s(1)) == pgSquare(s(2)) && pgSquare(s(0)) != pgSquare(s(1))
            && pgLevel(v[2] - v[0]) && pgLevel(v[3] - v[1]);
        break;
    case 6: {
        // The two sides that meet at the first vertex lie along the grid and have a zero dot
        // product, so the quadrilateral has a right angle there.
        const QPoint in = s(3), out = s(0);
        ok = pgLevel(in) && pgLevel(out) && qint64(in.x()) * out.x() + qint64(in.y()) * out.y() == 0;
        break;
    }
    case 7:
        // No two vertices share a column or a row, so no side and no diagonal lies along a grid
        // line. This sets the kind apart from the one above it.
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < i; ++j)
                ok = ok && v[i].x() != v[j].x() && v[i].y() != v[j].y();
        }
        ok = ok && pgConvex(v) && !pgParallel(s(0), s(2)) && !pgParallel(s(1), s(3));
        break;
    // For five or more vertices the count is the whole test.
    default: break;
    }
    return ok ? QString() : QStringLiteral("not of kind %1").arg(kind);
}

// Each shape box alone draws its own shape, on the grid, the plane and from listed vertices;
// with whole areas off, half squares come only where the shape allows them (never for
// rhombuses and kites, whose horizontal diagonal is even).
TEST_F(PolygonsGrid, EachShapeKindDrawsItsShape)
{
    // A fixed seed matters here: the half-square check below needs at least one odd doubled area
    // to turn up among a kind's 36 questions.
    zvSrand(7);
    MPolygonsGridGenerator set;
    for (int kind = 0; kind < 12; ++kind) {
        bool halfSeen = false;
        for (int form = 0; form < 3; ++form) {
            Fields f = onlyKind(kind, kPolygonsGridTable.defaults());
            f.complexity = form;
            f.integerAnswers = 0;
            // Odd kinds use the first quadrant and even kinds the centred plane, so both windows
            // are covered without another loop.
            f.verticesInQuadrant1 = kind % 2;
            set.fields = f;
            for (int i = 0; i < 12; ++i) {
                std::unique_ptr<MExpQuestion> q(set.makeQuestion());
                ASSERT_TRUE(q) << "kind " << kind;
                const PgShown shown = pgVertices(f, *q);
                ASSERT_TRUE(shown.fault.isEmpty()) << shown.fault.toStdString();
                EXPECT_EQ(pgKindFault(kind, shown.vertices).toStdString(), "") << "kind " << kind;
                halfSeen = halfSeen || pgTwiceArea(shown.vertices) % 2 != 0;
            }
        }
        // Rectangles, and parallelograms with a side along the grid, have a whole base times a
        // whole height. Together with rhombuses and kites, that leaves kinds 0, 1, 4 and 5 without
        // halves.
        const bool halvesPossible = kind == 2 || kind == 3 || kind >= 6;
        EXPECT_EQ(halfSeen, halvesPossible) << "kind " << kind;
    }
}

// The polygon is blue with a translucent fill when shaded; in the given-vertices kind it is
// drawn, lettered, only in the red answer.
TEST_F(PolygonsGrid, FiguresOfEachQuestionKind)
{
    zvSrand(33);
    MPolygonsGridGenerator set;
    for (int shaded : { 1, 0 }) {
        for (int form = 0; form < 3; ++form) {
            set.fields.polygonIsShaded = shaded;
            set.fields.complexity = form;
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q && q->workShape());
            EXPECT_TRUE(q->alwaysShowWorkShape() && q->stillShowAnswerWithWorkShape());
            QList<const MSimplePolygon*> fills;
            // Figures can hold other figures, so the search calls itself for nested ones; a
            // std::function is used because a plain lambda cannot name itself.
            std::function<void(const MShape&)> collect = [&](const MShape& s) {
                for (ListPosition pos = s.elements.GetHeadPosition(); pos; pos = pos->next) {
                    auto* e = static_cast<CObject*>(pos->data);
                    // The plane's own arrow heads are filled too, but black.
                    auto* p = dynamic_cast<const MSimplePolygon*>(e);
                    // The low 24 bits hold the colour with red in the lowest byte, so 0xFF0000 is
                    // blue and 0x0000FF is red. Masking drops any bits above them.
                    const int color = p ? p->style.packedColor() & 0xFFFFFF : 0;
                    if (p && p->filled && (color == 0xFF0000 || color == 0x0000FF))
                        fills << p;
                    else if (auto* inner = dynamic_cast<const MShape*>(e))
                        collect(*inner);
                }
            };
            // Fills from the work figure and the answer go into one list, so a shaded question
            // must have exactly one between them, and an unshaded question none.
            collect(*q->workShape());
            if (q->answerShape())
                collect(*q->answerShape());
            EXPECT_EQ(fills.size(), shaded) << "form " << form;
            for (const MSimplePolygon* fill : fills)
                EXPECT_EQ(fill->style.color.alpha(), 64) << "the fill is translucent";
            if (form == 0) {
                // Ten squares printed 2800 twips wide.
                EXPECT_NEAR(q->workShape()->size().cx, 2800, 30);
                EXPECT_EQ(q->answerShape(), nullptr);
            } else if (form == 1) {
                EXPECT_EQ(q->workShape()->name, CString("Work Graph"));
                EXPECT_TRUE(q->workShape()->description(0).ToQString().contains(QLatin1String("polygon")));
            } else {
                ASSERT_TRUE(q->answerShape());
                EXPECT_FALSE(italicLettersInText(q->getQuestion()).isEmpty());
                EXPECT_TRUE(shownText(q->getQuestion()).startsWith(QLatin1String("Vertices: A")));
                EXPECT_TRUE(q->workShape()->description(0).StartsWith("An empty coordinate plane"));
                bool allRed = true;
                // Only the answer's top-level elements are looked at, and each one must be red,
                // not just the polygon.
                for (ListPosition pos = q->answerShape()->elements.GetHeadPosition(); pos; pos = pos->next)
                    allRed = allRed
                        && (static_cast<MGeometryElement*>(pos->data)->style.packedColor() & 0xFFFFFF) == 0x0000FF;
                EXPECT_TRUE(allRed);
            }
        }
    }
}

TEST_F(PolygonsGrid, DirectionsFollowTheQuestionKind)
{
    MPolygonsGridGenerator set;
    const char* const directions[] = {
        "Find the area of each polygon.  Each square on the grid represents one square unit.",
        "Find the area of each polygon.",
        "For each problem, find the area of the polygon described by the set of vertices.  Use the coordinate plane "
        "to sketch the polygon.",
    };
    for (int form = 0; form < 3; ++form) {
        set.fields.complexity = form;
        // The directions are rebuilt after each change of kind, before they are compared. The
        // texts match in full, down to the two spaces between sentences.
        set.setDirections();
        EXPECT_STREQ(set.getDescription().data(), "Areas of Polygons on a Grid or Coordinate Plane");
        EXPECT_STREQ(set.directions().data(), directions[form]);
    }
}

// A set never holds two questions of one signature, and each question keeps its place.
TEST_F(PolygonsGrid, UsualSpaceAfterDistinctSetAndAnAnsweredSheet)
{
    zvSrand(12);
    MPolygonsGridGenerator set;
    // Kind 11 is the polygon of eight vertices, alone.
    set.fields = onlyKind(11, set.fields);
    fillSet(set, 30);
    ASSERT_EQ(set.questionCount(), 30);
    QSet<QList<qint32>> signatures;
    for (int i = 0; i < set.questionCount(); ++i) {
        const auto& sig = set.questionAt(i)->signature();
        // Copied into a list of integers so that the set can hash it; a repeated signature would
        // leave fewer than 30 entries.
        signatures.insert(QList<qint32>(sig.begin(), sig.end()));
    }
    EXPECT_EQ(signatures.size(), 30);

    MPolygonsGridGenerator sheet;
    // The three forms cover the three question kinds: the default shapes on the grid, kind 7 on
    // the centred plane, and seven listed vertices.
    QList<Fields> forms { sheet.fields, sheet.fields, sheet.fields };
    forms[1] = onlyKind(7, forms[1]);
    forms[1].complexity = 1;
    forms[1].verticesInQuadrant1 = 0;
    forms[2] = onlyKind(10, forms[2]);
    forms[2].complexity = 2;
    expectUsualSpaceAndAnsweredSheet(sheet, forms, QStringLiteral("polygons-grid-answered.png"), 2);
}

} // namespace

} // namespace polygons_grid_test
