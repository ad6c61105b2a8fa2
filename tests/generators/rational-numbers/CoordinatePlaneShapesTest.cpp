/*
 * Checks the generator of perimeter questions on right-angled polygons with four, six, eight or
 * ten vertices, along with its dialog, its stored record and how its vertex lists wrap on the
 * page. The polygon builder is tested by itself first, then whole questions are made from seeded
 * random settings. For these, shownVertices reads the polygon back from the figure that carries
 * it, and the sweep adds up its sides to compare with the printed answer. Complexity decides where
 * the polygon is: 0 puts it on the question's plane, 1 lists its vertices in the text and draws it
 * in the answer.
 */
#include "core/drawing/MPoint.h"
#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MPolygon.h"
#include "generators/rational-numbers/MCoordinatePlaneShapesGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QSet>
#include <QtGui/QPageSize>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <memory>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace coordinate_plane_shapes_test {

using namespace zvtest;

namespace {

using Fields = CoordinatePlaneShapesFields;

class CoordinatePlaneShapes : public TopicTest
{
};

// As with any static downcast, nothing checks the type here; optionsDialog() must return this
// generator's own dialog.
MCoordinatePlaneShapesOptions* dialogOf(MCoordinatePlaneShapesGenerator& set)
{
    return static_cast<MCoordinatePlaneShapesOptions*>(set.optionsDialog());
}

TEST_F(CoordinatePlaneShapes, DialogDefaultsPresetsAndTheLastVertexCount)
{
    MCoordinatePlaneShapesGenerator set;
    MCoordinatePlaneShapesOptions* d = dialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Shapes and Perimeter on the Coordinate Plane"));
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonSizeTen")->text(), QStringLiteral("10\u00D710 (grid size 1)"));
    for (const char* name : { "checkBoxVerticesFour", "checkBoxVerticesSix", "checkBoxPolygonIsShaded" })
        EXPECT_TRUE(widget<QCheckBox>(d, name)->isChecked()) << name;
    for (const char* name : { "checkBoxVerticesEight", "checkBoxVerticesTen", "checkBoxVerticesAlwaysInQuadrant1" })
        EXPECT_FALSE(widget<QCheckBox>(d, name)->isChecked()) << name;
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSizeTen")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonGivenShapeOnPlane")->isChecked());

    // Unchecking every count brings "4" back at once.
    clickIndicator(widget<QCheckBox>(d, "checkBoxVerticesFour"));
    // Four is already off at this point, so this click removes the last remaining count and
    // triggers the fallback.
    clickIndicator(widget<QCheckBox>(d, "checkBoxVerticesSix"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxVerticesFour")->isChecked());
    EXPECT_EQ(d->fields.verticesFour, 1);
    EXPECT_EQ(d->fields.verticesSix, 0);

    // Presets set the counts, the small plane around the origin and the complexity; the
    // shading and the first quadrant box before them do not survive or matter.
    clickIndicator(widget<QCheckBox>(d, "checkBoxPolygonIsShaded"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxVerticesAlwaysInQuadrant1"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonSizeTwenty"));
    struct Preset
    {
        const char* button;
        std::array<int, 7> expected; // 4, 6, 8, 10, size, quadrant 1, complexity
    };
    // Hard and medium differ only in complexity, and easy swaps the large vertex counts for the
    // small ones. The size and first quadrant box clicked above must both be back at 0 after the
    // first preset.
    for (const Preset& p : { Preset { "hard", { 0, 0, 1, 1, 0, 0, 1 } }, Preset { "medium", { 0, 0, 1, 1, 0, 0, 0 } },
             Preset { "easy", { 1, 1, 0, 0, 0, 0, 0 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        const Fields& f = d->fields;
        EXPECT_EQ((std::array<int, 7> { f.verticesFour, f.verticesSix, f.verticesEight, f.verticesTen, f.planeSize,
                      f.verticesAlwaysInQuadrant1, f.complexity }),
            p.expected)
            << p.button;
        EXPECT_EQ(f.polygonIsShaded, 0) << p.button;
    }
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxPolygonIsShaded")->isChecked());
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.polygonIsShaded, 0);
    EXPECT_EQ(set.fields.verticesFour, 1);
    EXPECT_TRUE(waitForSamplesOf(d));
}

// Draws 150 outlines of each type and measures every one again from its vertices, so the returned
// perimeter is checked independently.
TEST_F(CoordinatePlaneShapes, BuilderMakesClosedRightAngledOutlinesInTheBox)
{
    zvSrand(5);
    MCoordinatePlaneShapesGenerator caller;
    for (int type = 0; type < 4; ++type) {
        for (int i = 0; i < 150; ++i) {
            MPolygon polygon;
            const int perimeter = MCoordinatePlaneShapesGenerator::makeRectilinearPolygon(caller, type, polygon);
            // Type is an index, not a vertex count: 0, 1, 2 and 3 stand for 4, 6, 8 and 10
            // vertices.
            ASSERT_EQ(polygon.count, 4 + 2 * type);
            int sum = 0;
            for (int v = 1; v <= polygon.count; ++v) {
                // Vertices are numbered from 1, so the modulo comes before adding 1. With four
                // vertices, v = 4 gives 4 % 4 + 1 = 1 and the last side closes the outline.
                const MPoint p = polygon.vertex(v), n = polygon.vertex(v % polygon.count + 1);
                EXPECT_TRUE(p.x == n.x || p.y == n.y) << "a side off the grid lines";
                // The builder works in a box from 1 to 9 before any scaling or shifting to the
                // question's plane.
                EXPECT_TRUE(p.x >= 1 && p.x <= 9 && p.y >= 1 && p.y <= 9);
                sum += int(std::abs(n.x - p.x) + std::abs(n.y - p.y));
            }
            EXPECT_EQ(sum, perimeter) << type;
            EXPECT_GE(perimeter, 14);
            EXPECT_FALSE(polygon.isSelfIntersecting());
        }
    }

    // A repeated vertex adds nothing and asks for a new question.
    MPolygon square;
    // A new generator is needed because the restart flag is what is checked, and the one above may
    // have set it while building.
    MCoordinatePlaneShapesGenerator fresh;
    addPolygonVertex(fresh, square, 1, 1);
    addPolygonVertex(fresh, square, 1, 4);
    EXPECT_FALSE(fresh.restartRequested());
    // Equal to the first vertex and not to the one just before it, so the comparison has to reach
    // back over the whole polygon.
    addPolygonVertex(fresh, square, 1, 1);
    EXPECT_EQ(square.count, 2);
    EXPECT_TRUE(fresh.restartRequested());
}

// Reads the polygon the question shows (on the plane, or in the answer when the student
// draws it) and, when listed, the vertices of the text; both must agree.
bool shownVertices(const MExpQuestion& q, const Fields& f, QList<QPoint>& vertices)
{
    // The full span of the axes in units. Divided by the plane's 2880 twips it gives units per
    // twip: on the small plane 10 / 2880 = 1 / 288, so 1440 twips are 5 units.
    const int reach = f.planeSize == 1 ? 20 : 10;
    const MShape* figure = f.complexity == 0 ? q.workShape() : q.answerShape();
    if (!figure || !polygonVertices(*figure, reach / 2880.0, vertices))
        return false;
    // The lists are compared in order, so the text must name the vertices in the same sequence in
    // which the polygon is drawn.
    if (f.complexity == 1 && pairsInText(q.getQuestion()) != vertices)
        return false;
    return true;
}

// A fixed-seed sample of the settings the dialog allows, in eight parts
// that the test shards share: the answer is the sum of the side lengths of the polygon the
// question shows.
class CoordinatePlaneShapesSweep : public CoordinatePlaneShapes, public testing::WithParamInterface<int>
{
};

// Each part draws its own settings at random from its seed, so the eight parts together sample the
// combinations and do not cover them all.
TEST_P(CoordinatePlaneShapesSweep, EveryPerimeterIsTheSumOfTheShownSides)
{
    zvSrand(31337 + GetParam());
    const int runs = 5;
    for (int run = 0; run < runs; ++run) {
        MCoordinatePlaneShapesGenerator set;
        Fields& f = set.fields;
        // Four bits, one for each vertex count. Starting at 1 keeps at least one count enabled.
        const int counts = randomInt(1, 15);
        // The values in a braced list are evaluated from left to right, so the random draws come
        // in a fixed order and a seed gives the same settings with every compiler.
        f = { counts & 1, (counts >> 1) & 1, (counts >> 2) & 1, (counts >> 3) & 1, randomInt(0, 1), randomInt(0, 1),
            randomInt(0, 1), randomInt(0, 1) };
        set.setAnswerType(run % 2);
        // On the large plane the vertices lie on even coordinates, so every bound below doubles
        // with it.
        const int scale = f.planeSize == 1 ? 2 : 1;
        for (int i = 0; i < sweepQuestionsPerSetting(); ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q) << run;
            QList<QPoint> v;
            ASSERT_TRUE(shownVertices(*q, f, v)) << run;
            ASSERT_TRUE(v.size() == 4 || v.size() == 6 || v.size() == 8 || v.size() == 10);
            // Maps a vertex count back to its bit. With counts = 6 only six and eight are enabled:
            // six vertices test bit 1, which is set, while ten test bit 3, which is not.
            EXPECT_TRUE((counts >> ((v.size() - 4) / 2)) & 1) << "a vertex count that is not enabled";
            int perimeter = 0;
            for (int k = 0; k < v.size(); ++k) {
                const QPoint a = v[k], b = v[(k + 1) % v.size()];
                EXPECT_TRUE(a.x() == b.x() || a.y() == b.y());
                perimeter += std::abs(b.x() - a.x()) + std::abs(b.y() - a.y());
                EXPECT_EQ(a.x() % scale, 0);
                EXPECT_EQ(a.y() % scale, 0);
                // In the first quadrant the builder's range of 1 to 9 is kept. Otherwise the
                // polygon lies around the origin, with no vertex on an axis and none beyond 4 grid
                // steps.
                if (f.verticesAlwaysInQuadrant1) {
                    EXPECT_TRUE(a.x() >= scale && a.x() <= 9 * scale && a.y() >= scale && a.y() <= 9 * scale);
                } else {
                    EXPECT_TRUE(a.x() != 0 && a.y() != 0 && std::abs(a.x()) <= 4 * scale && std::abs(a.y()) <= 4 * scale);
                }
            }
            EXPECT_GE(perimeter, 14 * scale);
            // The plural is fixed, as no perimeter is below 14.
            EXPECT_EQ(shownText(q->choice(q->answerIndex())), QStringLiteral("%1 units").arg(perimeter));
            EXPECT_EQ(q->signature()[0], 743);
            // Only the first three vertices enter the signature, in the order in which they are
            // shown.
            EXPECT_EQ((std::array<int, 6> { q->signature()[1], q->signature()[2], q->signature()[3], q->signature()[4],
                          q->signature()[5], q->signature()[6] }),
                (std::array<int, 6> { v[0].x(), v[0].y(), v[1].x(), v[1].y(), v[2].x(), v[2].y() }));
            if (set.answerType() == 0)
                continue;
            QSet<QString> seen;
            for (int k = 0; k < 5; ++k) {
                const QString text = shownText(q->choice(k));
                EXPECT_FALSE(seen.contains(text)) << text.toStdString();
                seen.insert(text);
                // Takes the part before the first space, so "18 units" gives 18; text that is not
                // a number would give 0 and fail the lower bound below.
                const int value = text.section(QLatin1Char(' '), 0, 0).toInt();
                EXPECT_TRUE(text.endsWith(QLatin1String(" units")));
                // A wrong perimeter stays close to the right one, at most 6 away. With the
                // smallest possible perimeter of 14 that still leaves it at 8 or more.
                if (k != q->answerIndex()) {
                    EXPECT_NE(value, perimeter);
                    EXPECT_GE(value, 7);
                    EXPECT_LE(std::abs(value - perimeter), 6);
                }
            }
        }
    }
}

// Eight parts, 0 to 7; the number is used only to vary the seed, so changing it alters the size of
// the sample and nothing else.
INSTANTIATE_TEST_SUITE_P(Parts, CoordinatePlaneShapesSweep, testing::Range(0, 8));

TEST_F(CoordinatePlaneShapes, TheQuestionOrTheAnswerCarriesTheLetteredPolygon)
{
    zvSrand(12);
    MCoordinatePlaneShapesGenerator set;
    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
    ASSERT_TRUE(q && q->workShape() && q->answerShape());
    EXPECT_TRUE(q->alwaysShowWorkShape() && q->stillShowAnswerWithWorkShape());
    // The question already shows the polygon, so there is nothing left to draw in the answer.
    EXPECT_EQ(q->answerShape()->elements.GetCount(), 0);
    QList<QPoint> shown;
    EXPECT_TRUE(polygonVertices(*q->workShape(), 1.0 / 288, shown)) << "the plane carries the polygon";
    // A reader who cannot see the plane hears what it shows.
    QStringList vertices;
    // Rebuilds the spoken list from the vertices read back, each as a letter and a pair like "A
    // (1, 2)", with "and " put before the last one once the loop is done.
    for (qsizetype i = 0; i < shown.size(); ++i)
        vertices << QStringLiteral("%1 (%2, %3)").arg(QChar(char16_t('A' + i))).arg(shown[i].x()).arg(shown[i].y());
    vertices.last().prepend(QStringLiteral("and "));
    EXPECT_EQ(q->workShape()->description(0).ToQString(),
        QStringLiteral("A coordinate plane with both axes from -5 to 5, gridlines every 1 unit.  Showing a shaded "
                       "polygon with vertices at %1.")
            .arg(vertices.join(QStringLiteral(", "))));

    set.fields.complexity = 1;
    // Only ten stays enabled, which makes the vertex count certain and lets the letters A to J be
    // checked exactly.
    set.fields.verticesFour = set.fields.verticesSix = 0;
    set.fields.verticesTen = 1;
    q.reset(set.makeQuestion());
    ASSERT_TRUE(q);
    // Success is the return value alone; the scale of 1 does not matter when there is no polygon
    // to convert.
    EXPECT_FALSE(polygonVertices(*q->workShape(), 1, shown)) << "the plane is blank";
    EXPECT_TRUE(q->workShape()->description(0).StartsWith("An empty coordinate plane"));
    EXPECT_EQ(italicLettersInText(q->getQuestion()), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_TRUE(shownText(q->getQuestion()).startsWith(QLatin1String("Vertices: A")));
    bool allRed = true;
    // The mask keeps the three colour bytes and drops whatever the top byte holds; red is the
    // lowest of them.
    for (ListPosition pos = q->answerShape()->elements.GetHeadPosition(); pos; pos = pos->next)
        allRed = allRed && (static_cast<MGeometryElement*>(pos->data)->style.packedColor() & 0xFFFFFF) == 0x0000FF;
    EXPECT_TRUE(allRed);

    set.setDirections();
    EXPECT_STREQ(set.directions().data(),
        "For each problem, draw the shape described by the set of vertices.  Then, find the perimeter.");
    set.fields.complexity = 0;
    set.setDirections();
    EXPECT_STREQ(set.directions().data(), "Find the perimeter of each shape.");
    EXPECT_STREQ(set.getDescription().data(), "Shapes and Perimeter on the Coordinate Plane");
}

// The Hard preset lists the vertices for the student to draw: wrapped to the column of pages
// of every kind, each vertex keeps its letter and its coordinates on one line, on the small
// plane and on the large one (two-digit coordinates). A page of such questions, answers
// hidden and shown, is left for a person to look at.
TEST_F(CoordinatePlaneShapes, EachListedVertexKeepsItsLetterAndCoordinatesOnOneLine)
{
    zvSrand(4711);
    MCoordinatePlaneShapesGenerator set;
    MCoordinatePlaneShapesOptions* d = dialogOf(set);
    showAndExpose(d);
    QTest::mouseClick(widget<QPushButton>(d, "hard"), Qt::LeftButton);
    set.optionsFromDialog();
    ASSERT_EQ(set.fields.complexity, 1);
    EXPECT_TRUE(waitForSamplesOf(d));
    // An empty result means that no fault was found. It is compared as a standard string so that a
    // failure prints the fault's text.
    EXPECT_EQ(namedPointFaultAtPageWidths(set, 12).toStdString(), "");
    set.fields.planeSize = 1;
    EXPECT_EQ(namedPointFaultAtPageWidths(set, 12).toStdString(), "");

    const DocumentPage letter(QPageSize::Letter, 0, 720);
    // This question is made before the fields change, so it lists vertices for the large plane,
    // while the next one shows its polygon on the small plane. Both stay owned here while the
    // sheet is drawn from plain pointers.
    std::unique_ptr<MExpQuestion> listed(set.makeQuestion());
    set.fields.complexity = 0;
    set.fields.planeSize = 0;
    std::unique_ptr<MExpQuestion> shown(set.makeQuestion());
    ASSERT_TRUE(listed && shown);
    EXPECT_TRUE(saveQuestionSheet({ listed.get(), shown.get() }, QStringLiteral("coordinate-plane-shapes.png")));
}

TEST_F(CoordinatePlaneShapes, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    MCoordinatePlaneShapesGenerator set;
    set.fields = { 0, 1, 1, 0, 1, 1, 0, 1 };
    // After the leading number and the answer type come four bytes for the vertex counts, a 32-bit
    // plane size, one byte each for the first quadrant and the shading, and a 32-bit complexity.
    const QByteArray tail = Bytes().i32(1).i32(0).u8(0).u8(1).u8(1).u8(0).i32(1).u8(1).u8(0).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // No vertex count and sizes out of range: four vertices, in range, and questions come.
    MCoordinatePlaneShapesGenerator clamped;
    // Plane size 5 is brought down to 1 and complexity -1 up to 0, while the flag byte 2 is read
    // as 1. With all four counts off, four vertices are switched on, since a polygon needs some
    // count to be drawn from.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(1).u8(0).u8(0).u8(0).u8(0).i32(5).u8(2).u8(1).i32(-1)));
    const Fields& f = clamped.fields;
    EXPECT_EQ((std::array<int, 8> { f.verticesFour, f.verticesSix, f.verticesEight, f.verticesTen, f.planeSize,
                  f.verticesAlwaysInQuadrant1, f.polygonIsShaded, f.complexity }),
        (std::array<int, 8> { 1, 0, 0, 0, 1, 1, 1, 0 }));
    EXPECT_TRUE(clamped.isMultipleChoice());
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    EXPECT_TRUE(q);

    expectNewerAndCutRecordsRefused<MCoordinatePlaneShapesGenerator>(record, tail);
}

} // namespace

} // namespace coordinate_plane_shapes_test
