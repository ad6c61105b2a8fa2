/*
 * Tests the generator of coordinate plane word problems through its dialog, its questions and its
 * stored record. The question tests don't ask the generator what it meant: readStory takes the
 * vertices, letters and unit from the shown text, and the expected length and the drawn path are
 * checked against those. Random tests seed the generator first, so a failure can be repeated. A
 * setting written to set.fields acts on the questions made after it, while a choice made in the
 * dialog reaches the set through optionsFromDialog.
 */
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "generators/rational-numbers/MCoordinatePlaneWordProblemsGenerator.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "tests/document/GeneratorTestSupport.h"
#include "tests/figures/FigureLegibility.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtCore/QPoint>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtGui/QPageSize>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace coordinate_plane_word_problems_test {

using namespace zvtest;

namespace {

using Fields = CoordinatePlaneWordProblemsFields;

class CoordinatePlaneWordProblems : public TopicTest
{
};

// The set hands its dialog out under a more general type; the cast gives the tests the dialog's
// own fields.
MCoordinatePlaneWordProblemsOptions* dialogOf(MCoordinatePlaneWordProblemsGenerator& set)
{
    return static_cast<MCoordinatePlaneWordProblemsOptions*>(set.optionsDialog());
}

TEST_F(CoordinatePlaneWordProblems, DialogDefaultsPresetsAndTheLastVertexCount)
{
    MCoordinatePlaneWordProblemsGenerator set;
    MCoordinatePlaneWordProblemsOptions* d = dialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Coordinate Plane Word Problems"));
    // This dialog offers no shading choice, so a null result is the expected one.
    EXPECT_EQ(d->findChild<QCheckBox*>(QStringLiteral("checkBoxPolygonIsShaded")), nullptr);
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxVerticesFour")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxVerticesSix")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSizeTen")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonGivenShapeOnPlane")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxVerticesAlwaysInQuadrant1")->isChecked());

    // "8" alone, then unchecked: "4" comes back.
    QTest::mouseClick(widget<QPushButton>(d, "medium"), Qt::LeftButton);
    // The Medium preset leaves 8 and 10 checked. Unchecking 10 makes 8 the only count, and
    // unchecking 8 would then leave none, which the dialog doesn't allow.
    clickIndicator(widget<QCheckBox>(d, "checkBoxVerticesTen"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxVerticesEight"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxVerticesFour")->isChecked());
    EXPECT_EQ((std::array<int, 4> { d->fields.verticesFour, d->fields.verticesSix, d->fields.verticesEight,
                  d->fields.verticesTen }),
        (std::array<int, 4> { 1, 0, 0, 0 }));

    // Medium and Hard differ only in the complexity.
    clickIndicator(widget<QRadioButton>(d, "radioButtonSizeTwenty"));
    // The plane size and the quadrant box are moved off their preset values first, so that the
    // zeros expected below show that the preset resets them.
    clickIndicator(widget<QCheckBox>(d, "checkBoxVerticesAlwaysInQuadrant1"));
    QTest::mouseClick(widget<QPushButton>(d, "hard"), Qt::LeftButton);
    const Fields hard = d->fields;
    QTest::mouseClick(widget<QPushButton>(d, "medium"), Qt::LeftButton);
    const Fields medium = d->fields;
    EXPECT_EQ((std::array<int, 7> { hard.verticesFour, hard.verticesSix, hard.verticesEight, hard.verticesTen,
                  hard.planeSize, hard.verticesAlwaysInQuadrant1, hard.complexity }),
        (std::array<int, 7> { 0, 0, 1, 1, 0, 0, 1 }));
    EXPECT_EQ(medium.complexity, 0);
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxVerticesAlwaysInQuadrant1")->isChecked());
    // The dialog has its own fields; this call carries them over to the set.
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.verticesEight, 1);
    EXPECT_TRUE(waitForSamplesOf(d));
}

// What a question says: its situation, unit, lettered vertices in path order.
struct Story
{
    QString unit;
    QString letters;
    QList<QPoint> vertices;
    QString text;
};

Story readStory(const MExpQuestion& q)
{
    Story s;
    s.text = shownText(q.getQuestion());
    s.letters = italicLettersInText(q.getQuestion());
    s.vertices = pairsInText(q.getQuestion());
    static const QRegularExpression unit(QStringLiteral("How many (\\w+)"));
    // Taken from the shown text, so the text must be read first. If the question has no "How
    // many", the capture is empty and the sweep's check against the known units fails.
    s.unit = unit.match(s.text).captured(1);
    return s;
}

// A fixed-seed sample of the settings, in eight parts that the test shards
// share: the answer is the length of the path whose vertices the text lists, in the unit
// the text asks for.
class CoordinatePlaneWordProblemsSweep : public CoordinatePlaneWordProblems, public testing::WithParamInterface<int>
{
};

TEST_P(CoordinatePlaneWordProblemsSweep, EveryLengthIsTheSumOfTheListedLegs)
{
    SettingsGuard guard;
    // Each part adds its own number to the seed, so the eight parts try different settings and
    // each one repeats exactly when run alone.
    zvSrand(2718 + GetParam());
    const int runs = 5;
    const QSet<QString> units { "meters", "yards", "blocks", "kilometers", "miles" };
    for (int run = 0; run < runs; ++run) {
        MCoordinatePlaneWordProblemsGenerator set;
        Fields& f = set.fields;
        // One bit for each vertex count, from 1 up so that at least one count is allowed. For
        // example 5, binary 0101, allows 4 and 8 vertices.
        const int counts = randomInt(1, 15);
        f = { counts & 1, (counts >> 1) & 1, (counts >> 2) & 1, (counts >> 3) & 1, randomInt(0, 1), randomInt(0, 1),
            randomInt(0, 1) };
        // The five runs alternate between answer types 0 and 1; the checks on the five choices
        // below apply only to the second.
        set.setAnswerType(run % 2);
        // On the larger plane coordinates go in steps of 2, so the limits below are written for
        // the smaller plane and multiplied by this.
        const int scale = f.planeSize == 1 ? 2 : 1;
        for (int i = 0; i < sweepQuestionsPerSetting(); ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q) << run;
            const Story story = readStory(*q);
            const QList<QPoint>& v = story.vertices;
            ASSERT_TRUE(v.size() == 4 || v.size() == 6 || v.size() == 8 || v.size() == 10) << story.text.toStdString();
            // Turns the number of vertices back into its bit: 4, 6, 8 and 10 give shifts 0, 1, 2
            // and 3. A path of 8 vertices therefore needs bit 2 of counts.
            EXPECT_TRUE((counts >> ((v.size() - 4) / 2)) & 1);
            EXPECT_EQ(story.letters, QStringLiteral("ABCDEFGHIJ").left(v.size()));
            EXPECT_TRUE(units.contains(story.unit)) << story.text.toStdString();
            if (story.text.startsWith(QLatin1String("A city's"))) {
                EXPECT_EQ(story.unit, QStringLiteral("blocks"));
            }
            int length = 0;
            for (int k = 0; k < v.size(); ++k) {
                // The remainder closes the path: after the last vertex comes the first, so the leg
                // back to the start counts too.
                const QPoint a = v[k], b = v[(k + 1) % v.size()];
                EXPECT_TRUE(a.x() == b.x() || a.y() == b.y());
                // One of the two differences is 0 on a level or upright leg, so the sum is the
                // leg's length. A path (1,1), (5,1), (5,4), (1,4) adds 4 + 3 + 4 + 3 = 14.
                length += std::abs(b.x() - a.x()) + std::abs(b.y() - a.y());
                EXPECT_EQ(a.x() % scale, 0);
                if (f.verticesAlwaysInQuadrant1) {
                    // With all vertices in the first quadrant they run from 1 to 9 steps, which is
                    // 2 to 18 on the larger plane.
                    EXPECT_TRUE(a.x() >= scale && a.x() <= 9 * scale && a.y() >= scale && a.y() <= 9 * scale);
                } else {
                    // Otherwise no vertex may stand on an axis, and each stays within 4 steps of
                    // both: up to 4 on the smaller plane, up to 8 on the larger.
                    EXPECT_TRUE(a.x() != 0 && a.y() != 0 && std::abs(a.x()) <= 4 * scale && std::abs(a.y()) <= 4 * scale);
                }
            }
            EXPECT_GE(length, 14 * scale);
            EXPECT_EQ(shownText(q->choice(q->answerIndex())), QStringLiteral("%1 %2").arg(length).arg(story.unit));
            // The drawn path is the listed one.
            QList<QPoint> drawn;
            // With complexity 0 the path is given on the work figure; with 1 the student draws it,
            // so it is found on the answer figure. 2880 twips stand for 10 or 20 units, which
            // makes a unit 288 or 144 twips.
            ASSERT_TRUE(polygonVertices(f.complexity == 0 ? *q->workShape() : *q->answerShape(),
                (f.planeSize == 1 ? 20 : 10) / 2880.0, drawn));
            // Compares order as well as position: the polygon must start at vertex A and run the
            // same way round as the text.
            EXPECT_EQ(drawn, v);
            if (set.answerType() == 0)
                continue;
            QSet<QString> seen;
            for (int k = 0; k < 5; ++k) {
                const QString text = shownText(q->choice(k));
                EXPECT_FALSE(seen.contains(text)) << text.toStdString();
                seen.insert(text);
                EXPECT_TRUE(text.endsWith(QLatin1Char(' ') + story.unit));
                // The number before the first space. Text that doesn't start with a number reads
                // as 0, which is more than 6 away from any length of 14 or more and so fails
                // below.
                const int value = text.section(QLatin1Char(' '), 0, 0).toInt();
                if (k != q->answerIndex()) {
                    EXPECT_NE(value, length);
                    // Wrong choices must be near misses: for a length of 20 they lie from 14 to
                    // 26, without 20 itself.
                    EXPECT_LE(std::abs(value - length), 6);
                }
            }
        }
    }
}

// The end of the range is left out, so the parts are 0 to 7.
INSTANTIATE_TEST_SUITE_P(Parts, CoordinatePlaneWordProblemsSweep, testing::Range(0, 8));

TEST_F(CoordinatePlaneWordProblems, UnitsAxisLabelsAndTheStoryTexts)
{
    SettingsGuard guard;
    // The flags at the end need each kind of story at least once in the 60 questions, and the
    // fixed seed keeps that outcome the same from run to run.
    zvSrand(3);
    MCoordinatePlaneWordProblemsGenerator set;
    bool sawDrone = false, sawGarden = false, sawCity = false;
    for (int i = 0; i < 60; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        const Story story = readStory(*q);
        auto* plane = dynamic_cast<MGeometryGraph*>(q->workShape());
        ASSERT_NE(plane, nullptr);
        int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        plane->getWindow(xmin, xmax, ymin, ymax);
        EXPECT_EQ((std::array<int, 4> { xmin, xmax, ymin, ymax }), (std::array<int, 4> { -5, 5, -5, 5 }));
        // Kilometers are the one unit shortened on the axes; the others stand there in full, as in
        // the text.
        const CString axisUnit = story.unit == QLatin1String("kilometers") ? "km" : CString(story.unit);
        EXPECT_STREQ(plane->yAxisLabel.data(), ("y (" + axisUnit + ")").data());
        // The leading spaces are part of the stored label, so the comparison counts them.
        EXPECT_STREQ(plane->xAxisLabel.data(), ("          x (" + axisUnit + ")").data());
        if (story.text.startsWith(QLatin1String("A drone"))) {
            sawDrone = true;
            EXPECT_TRUE(story.text.endsWith(QStringLiteral("How many %1 will the drone fly?").arg(story.unit)));
        } else if (story.text.startsWith(QLatin1String("A city's"))) {
            sawCity = true;
            EXPECT_TRUE(story.text.contains(QLatin1String("How many blocks did ")));
        } else {
            // Any text with neither of the other openings is taken for a garden story, so a new
            // kind of story would fail on the next check until it gets a branch of its own.
            sawGarden = true;
            EXPECT_TRUE(story.text.contains(QLatin1String("needs to enclose a garden with a fence.")));
        }
    }
    EXPECT_TRUE(sawDrone && sawCity && sawGarden);
    set.setDirections();
    EXPECT_STREQ(set.directions().data(), "Solve each problem.");
    EXPECT_STREQ(set.getDescription().data(), "Coordinate Plane Word Problems");
}

// Every story lists lettered path corners: wrapped to the column of pages of every kind, each
// keeps its letter and its coordinates on one line, with the path given or to be drawn, on
// both planes. A page of such questions, answers hidden and shown, is left for a person to
// look at.
TEST_F(CoordinatePlaneWordProblems, EachListedCornerKeepsItsLetterAndCoordinatesOnOneLine)
{
    zvSrand(5150);
    MCoordinatePlaneWordProblemsGenerator set;
    MCoordinatePlaneWordProblemsOptions* d = dialogOf(set);
    showAndExpose(d);
    QTest::mouseClick(widget<QPushButton>(d, "hard"), Qt::LeftButton);
    set.optionsFromDialog();
    ASSERT_EQ(set.fields.complexity, 1);
    EXPECT_TRUE(waitForSamplesOf(d));
    // Comparing the fault text with an empty string, not just testing for one, makes a failure
    // print the fault itself.
    EXPECT_EQ(namedPointFaultAtPageWidths(set, 12).toStdString(), "");
    // The second round turns both settings round: the larger plane, with the path given.
    set.fields.planeSize = 1;
    set.fields.complexity = 0;
    EXPECT_EQ(namedPointFaultAtPageWidths(set, 12).toStdString(), "");

    // Stays in force to the end of the test, so both questions are made and printed for the same
    // page.
    const DocumentPage letter(QPageSize::Letter, 0, 720);
    std::unique_ptr<MExpQuestion> given(set.makeQuestion());
    // Changed only after the first question is made: "given" shows its path on the larger plane,
    // and "drawn" leaves the path to be drawn on the smaller one.
    set.fields.complexity = 1;
    set.fields.planeSize = 0;
    std::unique_ptr<MExpQuestion> drawn(set.makeQuestion());
    ASSERT_TRUE(given && drawn);
    EXPECT_TRUE(saveQuestionSheet({ drawn.get(), given.get() }, QStringLiteral("coordinate-plane-word-problems.png")));
}

// A path's corner next to the origin, at (-1, -1), with one side up across the x-axis along
// x = -1 and the other right across the y-axis along y = -1: both sides run along the grid
// lines of the axes' "-1" numbers. The path stays whole where it passes the axes (no paper
// ground over it), and no number is crossed. The plane is left as a picture for a person to
// look at.
TEST_F(CoordinatePlaneWordProblems, APathCornerBesideTheOriginKeepsBothSidesWhole)
{
    SettingsGuard guard;
    MCoordinatePlaneWordProblemsGenerator set;
    // Paths of 4 or 6 vertices on the smaller plane, free to cross the axes, and given on the work
    // figure, where the search below reads them.
    set.fields = { 1, 1, 0, 0, 0, 0, 0 };
    const double unitsPerTwip = 10 / 2880.0;
    std::unique_ptr<MExpQuestion> found;
    QList<QPoint> path;
    // Reseeding before each question ties a found path to one seed. The search ends at the first
    // match, and running out of seeds fails the assertion after the loop.
    for (int seed = 1; seed < 4000 && !found; ++seed) {
        zvSrand(seed);
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        ASSERT_TRUE(polygonVertices(*q->workShape(), unitsPerTwip, path));
        const int n = int(path.size());
        for (int k = 0; k < n && !found; ++k) {
            if (path[k] != QPoint(-1, -1))
                continue;
            // The neighbours on either side, wrapping at the ends: in a path of 4, the corner at
            // index 0 has neighbours 3 and 1.
            const QPoint a = path[(k + n - 1) % n], b = path[(k + 1) % n];
            const auto up = [](const QPoint& p) { return p.x() == -1 && p.y() > 0; };
            const auto right = [](const QPoint& p) { return p.y() == -1 && p.x() > 0; };
            // The path may be listed either way round, so either neighbour may be the upper one.
            if ((up(a) && right(b)) || (up(b) && right(a)))
                found = std::move(q);
        }
    }
    ASSERT_TRUE(found) << "no path turns at (-1, -1) across both axes";
    MShape& plane = *found->workShape();
    EXPECT_EQ(figurelegibility::faults(plane).join(QStringLiteral("\n")).toStdString(), "");

    // Drawn at 384 dots an inch, the path's pixels where it crosses each axis.
    const double scale = 4;
    const int span = 4400;
    // Puts the plane's origin at the middle of the picture. Logical y is negative down the page,
    // hence the minus sign.
    const MIntPoint offset(span / 2, -span / 2);
    // At 96 dots an inch a pixel is 15 twips, so at scale 4 the 4400 twips take 1173 pixels each
    // way.
    QImage image(int(span * scale / 15), int(span * scale / 15), QImage::Format_RGB32);
    image.fill(Qt::white);
    MDrawContext dc(&image);
    dc.setTwipsMapping(0, scale);
    MIntSize size;
    plane.draw(&size, &dc, &offset, 0);
    // Goes from plane units to twips and then to a pixel: a unit is 288 twips, so (-1, 0) lies 288
    // twips left of the offset. The limits on the colour parts leave room for smoothed edges.
    const auto blue = [&](double x, double y) {
        MIntPoint p(int(std::lround(offset.x + x / unitsPerTwip)), int(std::lround(offset.y + y / unitsPerTwip)));
        dc.logicalToDevice(p);
        const QRgb pixel = image.pixel(p.x, p.y);
        return qBlue(pixel) > 200 && qRed(pixel) < 80 && qGreen(pixel) < 80;
    };
    // Both sides start at -1 and end at a whole number above 0, so they reach at least 1 and each
    // of these samples lies on them. 0.0 is the crossing with the axis itself.
    for (const double t : { -0.9, -0.6, -0.3, 0.0, 0.3, 0.6 }) {
        EXPECT_TRUE(blue(-1, t)) << "the side along x = -1 is cut at y = " << t;
        EXPECT_TRUE(blue(t, -1)) << "the side along y = -1 is cut at x = " << t;
    }
    dc.end();
    EXPECT_TRUE(saveSheet(image, QStringLiteral("coordinate-plane-word-problem-corner.png")));
}

TEST_F(CoordinatePlaneWordProblems, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    MCoordinatePlaneWordProblemsGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 1, 0, 0, 1, 1, 1, 1 };
    // The last seven values are the fields set above, in the same order: four vertex flags, plane
    // size, quadrant flag and complexity.
    const QByteArray tail = Bytes().i32(1).i32(1).u8(1).u8(0).u8(0).u8(1).i32(1).u8(1).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    MCoordinatePlaneWordProblemsGenerator clamped;
    // A tail of the same layout with values the dialog can't give: no vertex count at all, plane
    // size -2 and complexity 3. Loading brings back 4 vertices, raises -2 to 0 and lowers 3 to 1.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).u8(0).u8(0).u8(0).u8(0).i32(-2).u8(0).i32(3)));
    const Fields& f = clamped.fields;
    EXPECT_EQ((std::array<int, 7> { f.verticesFour, f.verticesSix, f.verticesEight, f.verticesTen, f.planeSize,
                  f.verticesAlwaysInQuadrant1, f.complexity }),
        (std::array<int, 7> { 1, 0, 0, 0, 0, 0, 1 }));
    // The corrected settings must also be good enough to make a question from.
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    EXPECT_TRUE(q);

    expectNewerAndCutRecordsRefused<MCoordinatePlaneWordProblemsGenerator>(record, tail);
}

} // namespace

} // namespace coordinate_plane_word_problems_test
